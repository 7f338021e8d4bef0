// Resolving a screen place to the server's asset, with late answers checked against the
// placement as it stands when they arrive.
#include "menus/widgets/RemoteAssetPlacementImage.h"

#include "backend/RemoteAssetManager.h"
#include "backend/RemoteAssetVideoPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/ImageLibrary.h"

// Fills one image from the server's placement table. Enabling the object or a change in the
// placements runs ApplyPlacement, which looks up the asset id and asks for a sprite or a video
// file. The answer comes through a callback carrying the id it was asked for, and StillWanted
// compares that id with the placement's current one before anything is shown. A missing id or a
// failed load leads back to the picture recorded in Awake.
void RemoteAssetPlacementImage::Awake() {
    if (!targetImage) targetImage = GetComponent<engine::ui::Image>();
    _aspectFitter = GetComponent<engine::ui::RatioFitter>();
    // Recorded before a server picture can replace it, since RestoreDefault has no other source
    // for the template's picture.
    if (targetImage) _defaultSprite = targetImage->sprite();
}

void RemoteAssetPlacementImage::OnEnable() {
    // Enabling can happen many times; the flag keeps one subscription, so a change in the
    // placements does not run ApplyPlacement several times over.
    if (!_subscribed) {
        _placementsChanged =
            RemoteAssetManager::Instance().PlacementsChanged.Subscribe([this] { ApplyPlacement(); });
        _subscribed = true;
    }
    // Runs on every enable, not just the first, so the image is brought up to date each time it
    // shows.
    ApplyPlacement();
}

void RemoteAssetPlacementImage::Log(const std::string& message) const {
    if (RemoteAssetManager::HasInstance()) RemoteAssetManager::Instance().Log(message);
}

void RemoteAssetPlacementImage::ApplyPlacement() {
    if (!targetImage) {
        engine::Log::Info("SplashBinder SKIP — targetImage null");
        return;
    }
    RemoteAssetManager& assets = RemoteAssetManager::Instance();
    const std::string state = assets.DescribePlacementState(placementId);
    const auto id = assets.TryGetRemotePlacementAssetId(placementId);
    if (!id) {
        Log("SplashBinder '" + placementId + "' → default (" + state + ")");
        RestoreDefault();
        return;
    }
    Log("SplashBinder '" + placementId + "' resolve asset_id=" + *id + " cached=" +
        (assets.GetCachedPath(*id) ? "True" : "False") + " state=" + state);
    // The answer may arrive after this component is gone, so the callbacks hold a reference they
    // can test instead of a bare this.
    const engine::Ref<RemoteAssetPlacementImage> self(this);
    if (assets.IsVideoAsset(*id)) {
        // The id is copied into the callback because the placement may name another asset by the
        // time the file arrives.
        assets.GetLocalFile(*id, [self, requested = *id](std::optional<std::filesystem::path> file) {
            if (self) self->ShowVideo(requested, std::move(file));
        });
    } else {
        assets.GetSprite(*id, [self, requested = *id](RemoteAssetManager::Sprite picture) {
            if (self) self->ShowPicture(requested, std::move(picture));
        });
    }
}

bool RemoteAssetPlacementImage::StillWanted(const std::string& requested) {
    if (!targetImage) return false;
    const RemoteAssetManager& assets = RemoteAssetManager::Instance();
    const auto now = assets.TryGetRemotePlacementAssetId(placementId);
    // An empty optional never equals a string, so this is true only when the placement still names
    // that very asset.
    if (now == requested) return true;
    Log("SplashBinder stale cb request=" + requested + " now=" + assets.DescribePlacementState(placementId));
    // Another asset's own answer will show it.
    if (!now) RestoreDefault();
    return false;
}

void RemoteAssetPlacementImage::ShowPicture(const std::string& requested,
                                            std::shared_ptr<const engine::render::Image> picture) {
    // Checked before the picture itself, so that a late failure for an old asset does not wipe out
    // what the current one shows.
    if (!StillWanted(requested)) return;
    if (!picture) {
        Log("SplashBinder FAIL asset_id=" + requested + " → default");
        RestoreDefault();
        return;
    }
    // The placement may have held a video before, and its player has to stop before the still
    // picture takes over.
    StopVideo();
    targetImage->SetPicture(picture);
    // RestoreDefault disables the image when there is no default picture, so it has to be enabled
    // again here.
    targetImage->SetEnabled(true);
    UpdateAspect(picture.get());
    Log("SplashBinder OK asset_id=" + requested + " size=" + std::to_string(picture->width()) + "x" +
        std::to_string(picture->height()));
}

void RemoteAssetPlacementImage::ShowVideo(const std::string& requested,
                                          std::optional<std::filesystem::path> file) {
    if (!StillWanted(requested)) return;
    // No file means the download failed, which is handled like a missing picture.
    if (!file) {
        Log("SplashBinder FAIL asset_id=" + requested + " → default");
        RestoreDefault();
        return;
    }
    RemoteAssetVideoPlayer::PlayOn(&gameObject(), file->string(), true);
    Log("SplashBinder OK video asset_id=" + requested);
}

void RemoteAssetPlacementImage::StopVideo() {
    if (GetComponent<RemoteAssetVideoPlayer>()) RemoteAssetVideoPlayer::StopOn(&gameObject());
}

void RemoteAssetPlacementImage::RestoreDefault() {
    if (!targetImage) return;
    StopVideo();
    // Without a recorded default the image is emptied and disabled, so the place shows nothing
    // until ShowPicture enables it.
    if (_defaultSprite.empty()) {
        targetImage->SetSprite({});
        targetImage->SetEnabled(false);
        return;
    }
    targetImage->SetSprite(_defaultSprite);
    UpdateAspect(engine::render::ImageLibrary::Find(_defaultSprite).get());
}

void RemoteAssetPlacementImage::UpdateAspect(const engine::render::Image* picture) {
    // The library lookup may give no picture, and a height of zero would divide by zero. A picture
    // of 1920 by 1080 sets a ratio of about 1.78.
    if (!updateAspectRatio || !_aspectFitter || !picture || picture->height() <= 0.01f) return;
    _aspectFitter->SetAspectRatio(static_cast<float>(picture->width()) /
                                  static_cast<float>(picture->height()));
}
