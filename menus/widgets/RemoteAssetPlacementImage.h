// A named screen place (the splash, a home place) that shows the picture or video the server
// puts there, and its template's own picture otherwise. A place without a picture of its own
// stays hidden until the server fills it.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/Image.h"
#include "engine/ui/RatioFitter.h"

namespace engine::render {
class Image;
}

class RemoteAssetPlacementImage : public engine::Component {
public:
    RemoteAssetPlacementImage() = default;
    explicit RemoteAssetPlacementImage(std::string placement) : placementId(std::move(placement)) {}

    std::string placementId = "splash";
    /// The picture to fill; the one on the same object when the template names none.
    engine::Ref<engine::ui::Image> targetImage;
    bool updateAspectRatio = true;

    /// Shows the placement's picture or video, or the default when the server names none.
    void ApplyPlacement();
    /// Shows the template's own picture again and fits the aspect to it.
    void RestoreDefault();

    void Awake() override;
    void OnEnable() override;

private:
    /// Whether the placement still names the asset a late answer was asked for; restores the
    /// default when it names none any more.
    bool StillWanted(const std::string& requested);
    void ShowPicture(const std::string& requested, std::shared_ptr<const engine::render::Image> picture);
    void ShowVideo(const std::string& requested, std::optional<std::filesystem::path> file);
    void StopVideo();
    void UpdateAspect(const engine::render::Image* picture);
    void Log(const std::string& message) const;

    engine::Ref<engine::ui::RatioFitter> _aspectFitter;
    std::string _defaultSprite;
    engine::Subscription _placementsChanged;
    bool _subscribed = false;
};
