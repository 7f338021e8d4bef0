// The placement picture's default.
#include "menus/widgets/RemoteAssetPlacementImage.h"

#include "engine/core/Log.h"
#include "engine/render/ImageLibrary.h"

void RemoteAssetPlacementImage::Awake() {
    if (!targetImage) targetImage = GetComponent<engine::ui::Image>();
    _aspectFitter = GetComponent<engine::ui::RatioFitter>();
    if (targetImage) _defaultSprite = targetImage->sprite();
}

void RemoteAssetPlacementImage::OnEnable() { ApplyPlacement(); }

void RemoteAssetPlacementImage::ApplyPlacement() {
    if (!targetImage) {
        engine::Log::Info("SplashBinder SKIP — targetImage null");
        return;
    }
    // No remote pictures are fetched yet: every placement resolves to its default.
    RestoreDefault();
}

void RemoteAssetPlacementImage::RestoreDefault() {
    if (!targetImage) return;
    if (!_defaultSprite.empty()) targetImage->SetSprite(_defaultSprite);
    UpdateAspect(_defaultSprite);
}

void RemoteAssetPlacementImage::UpdateAspect(const std::string& sprite) {
    if (!updateAspectRatio || !_aspectFitter) return;
    const auto picture = engine::render::ImageLibrary::Find(sprite);
    if (picture && picture->height() > 0.01f)
        _aspectFitter->SetAspectRatio(static_cast<float>(picture->width()) /
                                      static_cast<float>(picture->height()));
}
