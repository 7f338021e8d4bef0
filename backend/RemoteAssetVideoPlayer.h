// Turns an interface object that shows a static banner into a video banner: the video plays
// silently, looped by default, into a raw image stretched over the object (the child
// "RemoteAssetVideoSurface", behind its siblings), while the object's own image stays visible
// until the video shows. A ready texture of the prepare cache is used when there is one, else a
// decoder of its own; the static image comes back when stopped or when the video cannot play.
// A request made while the object is hidden waits until it is shown.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine::ui {
class Image;
class RawImage;
}  // namespace engine::ui
namespace engine::video {
class VideoPlayer;
}

class RemoteAssetVideoPlayer : public engine::Component {
public:
    static constexpr const char* SurfaceName = "RemoteAssetVideoSurface";

    /// Finds or adds the player on the host and plays (always silently); null without a host
    /// or path.
    static RemoteAssetVideoPlayer* PlayOn(engine::GameObject* host, std::string_view pathOrUrl,
                                          bool loop);
    /// Stops the host's player, if any, and forgets its request.
    static void StopOn(engine::GameObject* host);
    /// Stops the own decoders of every live player (a full-screen video is about to play).
    static void SuspendLocalDecoders();
    /// Plays again every live, shown player that has a request.
    static void ResumeLocalDecoders();

    void Play(std::string_view pathOrUrl, bool loop);
    void StopPlayback() { StopPlaybackInternal(true); }

    /// A video is shown (the static image is hidden).
    bool playing() const { return _playing; }
    /// The texture shown belongs to the prepare cache.
    bool usingCacheTexture() const { return _usingCacheRt; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void BeginPlay(const std::string& pathOrUrl, bool loop);
    engine::Routine PlayLocalRoutine(std::string url, bool loop, int generation, bool retry);
    void PlayOwnDecoder();
    void BindCacheTexture(std::uint64_t texture, int generation);
    void StopPlaybackInternal(bool clearPending);
    void ShowPoster();
    void ShowVideoSurface(std::uint64_t texture);
    void RestoreStaticBanner();
    bool EnsureComponents();
    bool EnsureVideoSurface();
    void StopOwnDecoder();

    static inline std::vector<engine::Ref<RemoteAssetVideoPlayer>> LivePlayers;

    engine::Ref<engine::video::VideoPlayer> _videoPlayer;
    engine::Ref<engine::ui::RawImage> _rawImage;
    engine::Ref<engine::ui::Image> _image;
    engine::Ref<engine::GameObject> _surfaceGo;
    bool _imageWasEnabled = true;
    bool _capturedImageState = false;
    bool _createdSurface = false;
    /// The URL form of what plays or is being prepared.
    std::string _activePath;
    std::string _sourcePath;
    std::string _cacheRetainKey;
    std::string _pendingPath;
    bool _pendingLoop = true;
    engine::RoutineHandle _playRoutine;
    bool _playing = false;
    bool _usingCacheRt = false;
    /// Raised by every request and stop; a routine or binding of an older value does nothing.
    int _bindGeneration = 0;
};
