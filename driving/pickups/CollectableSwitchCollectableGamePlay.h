// The switch that waits above a mission's finish line: when the mission finish collects it, it
// rises into the interface, grows and fades out.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/RectTransform.h"

class CollectableSwitchCollectableGamePlay : public engine::Component {
public:
    static constexpr float kRiseSeconds = 1.0f;
    static constexpr float kFadeDelay = 0.3f;
    static constexpr float kFadeSeconds = 0.5f;

    /// Flies the switch into the interface, once.
    void Collect();
    bool IsCollected() const { return _isCollected; }

    void Awake() override;

private:
    void FadeOut();

    bool _isCollected = false;
    engine::Ref<engine::ui::RectTransform> __targetRect;
    std::vector<engine::Ref<engine::render::SpriteRenderer>> childSpriteRenederObjrcts;
};
