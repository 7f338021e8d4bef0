// A picture of a named screen place (the splash) that the server may replace with a downloaded
// one. Until remote pictures are fetched it shows the template's own picture.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/ui/Image.h"
#include "engine/ui/RatioFitter.h"

class RemoteAssetPlacementImage : public engine::Component {
public:
    std::string placementId = "splash";
    /// The picture to fill; the one on the same object when the template names none.
    engine::Ref<engine::ui::Image> targetImage;
    bool updateAspectRatio = true;

    /// Shows the placement's picture; for now always the template's own.
    void ApplyPlacement();
    /// Shows the template's own picture again and fits the aspect to it.
    void RestoreDefault();

    void Awake() override;
    void OnEnable() override;

private:
    void UpdateAspect(const std::string& sprite);

    engine::Ref<engine::ui::RatioFitter> _aspectFitter;
    std::string _defaultSprite;
};
