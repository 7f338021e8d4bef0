// The stream of reward icons from where a reward shows to its counter: one icon every few
// hundredths of a second on real time, then the effect removes itself.
#pragma once

#include <random>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "menus/ResourceRewardData.h"

class ResourceCollectingMainMenu : public engine::Component {
public:
    static constexpr const char* kTemplateName = "ResourceCollectingMainMenu";
    static constexpr const char* kItemName = "colectable item ";
    static constexpr float kItemSize = 78;

    /// Makes an effect under `parent` (the top menu canvas) flying the request's icons; none for
    /// a request of no icons.
    static ResourceCollectingMainMenu* Launch(engine::Transform& parent,
                                              const ResourceCollectAnimationRequest& request);

    // Template data.
    // Icons take about 0.8 s across the screen; the effect, and any icon still under it, goes
    // well after that.
    float _destoyAfter = 1.5f;       ///< game seconds after the last icon
    float _timeOfSpwanItem = 0.04f;  ///< real seconds between two icons
    float _itemsMoveSpeed = 0.25f;   ///< each icon's smoothing time, seconds
    std::string _coinSprite = "coin";
    std::string _gemSprite = "gem";
    std::string _moneySprite = "money";
    std::string _itemSprite = "coin";  ///< the picture in use
    int maxCounts = 100;

    /// Flies `counts` icons (at most maxCounts) from `startPoint`, each shifted by up to
    /// `randomOfsetInStartPos` menu world units on each axis, to `endPoint` (screen pixels).
    /// Only the first call on an effect counts.
    void Collect(ResourceType resourceType, int counts, engine::Vector3 startPoint,
                 engine::Vector3 endPoint, float randomOfsetInStartPos);

    bool isCollecting() const { return _isCollecting; }
    const std::vector<engine::Ref<engine::GameObject>>& collectingObjects() const {
        return _collectingObjects;
    }

private:
    engine::Routine Spawn(int counts, engine::Vector3 startPoint, engine::Vector3 endPoint,
                          float randomOfsetInStartPos);
    void SpawnItem(int index, engine::Vector3 at, engine::Vector3 endPoint);

    std::vector<engine::Ref<engine::GameObject>> _collectingObjects;
    bool _isCollecting = false;
    std::mt19937 _random{std::random_device{}()};
};
