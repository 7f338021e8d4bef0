// The video banner: requests, the own decoder with its one retry in the other address form, the
// prepare cache's textures, the static image shown around them, and the group suspension.
#include "backend/RemoteAssetVideoPlayer.h"

#include <algorithm>

#include "backend/RemoteAssetVideoPrepareCache.h"
#include "backend/RemoteAssetVideoUrls.h"
#include "core/DebugCanvas.h"
#include "engine/core/Engine.h"
#include "engine/render/ImageLibrary.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/video/VideoPlayer.h"

namespace {

// Puts a video on a banner and falls back to the banner's static image. A request reaches
// BeginPlay at once when the component is enabled, else it is kept and OnEnable starts it.
// BeginPlay drops what played before, then binds a ready texture of the cache or starts
// PlayLocalRoutine, which prepares a decoder of the object's own and looks at the cache once more
// before using it. _bindGeneration ties the steps together: a routine or binding carries the
// number it was started with and gives up when a stop or newer request has raised it.
RemoteAssetVideoPrepareCache& Cache() { return RemoteAssetVideoPrepareCache::Instance(); }

const char* TrueFalse(bool value) { return value ? "True" : "False"; }

// For the log. Each side is raised to at least 16, so a 1280x8 texture reads "1280x16" and an
// unknown one "16x16".
std::string Size(std::uint64_t texture) {
    const auto picture = engine::render::ImageLibrary::FindTexture(texture);
    const int w = picture ? std::max(picture->width(), 16) : 16;
    const int h = picture ? std::max(picture->height(), 16) : 16;
    return std::to_string(w) + "x" + std::to_string(h);
}

}  // namespace

// --- Requests ----------------------------------------------------------------------------------

RemoteAssetVideoPlayer* RemoteAssetVideoPlayer::PlayOn(engine::GameObject* host,
                                                       std::string_view pathOrUrl, bool loop) {
    if (!host || pathOrUrl.empty()) {
        DebugCanvas::AddNv("PlayOn skipped — host or path empty");
        return nullptr;
    }
    DebugCanvas::AddNv("PlayOn host=" + host->name() + " activeInHierarchy=" +
                       TrueFalse(host->activeInHierarchy()) + " path=" + std::string(pathOrUrl));
    // A host keeps one player: a second request finds the first component and replaces what it
    // plays.
    auto* player = host->GetComponent<RemoteAssetVideoPlayer>();
    if (!player) player = &host->AddComponent<RemoteAssetVideoPlayer>();
    player->Play(pathOrUrl, loop);
    return player;
}

void RemoteAssetVideoPlayer::StopOn(engine::GameObject* host) {
    if (auto* player = host ? host->GetComponent<RemoteAssetVideoPlayer>() : nullptr)
        player->StopPlaybackInternal(true);
}

// An empty path acts as a stop. Otherwise the request is stored before anything else, so that it
// survives when the component is not enabled and OnEnable can pick it up.
void RemoteAssetVideoPlayer::Play(std::string_view pathOrUrl, bool loop) {
    if (pathOrUrl.empty()) return StopPlaybackInternal(true);
    _pendingPath = _sourcePath = std::string(pathOrUrl);
    _pendingLoop = loop;
    if (isActiveAndEnabled()) return BeginPlay(_pendingPath, loop);
    // The cache lives on an object of its own, so it can prepare the video while this one is
    // hidden.
    Cache().Prefetch(pathOrUrl);
    DebugCanvas::AddNv("Play DEFERRED go=" + gameObject().name() + " activeSelf=" +
                       TrueFalse(gameObject().activeSelf()) + " inHierarchy=" +
                       TrueFalse(gameObject().activeInHierarchy()) + " path=" + _pendingPath);
}

// Starts the request from a clean state, unless the same URL already plays. An unusable URL
// returns before the stop, so what was playing goes on.
void RemoteAssetVideoPlayer::BeginPlay(const std::string& pathOrUrl, bool loop) {
    if (!EnsureComponents()) {
        DebugCanvas::AddNv(std::string("Play aborted — setup failed. hasImage=") +
                           TrueFalse(static_cast<bool>(_image)) + " hasRaw=" +
                           TrueFalse(static_cast<bool>(_rawImage)) +
                           " hasVP=" + TrueFalse(static_cast<bool>(_videoPlayer)));
        return;
    }
    const std::string url = RemoteAssetVideoUrls::ToVideoUrl(pathOrUrl);
    if (url.empty()) {
        DebugCanvas::AddNv("Play aborted — invalid url");
        return;
    }
    // A repeated request for the URL that plays must not restart it: a cache texture is resumed
    // and a running own decoder is left alone. If neither holds, the code below starts afresh.
    if (_playing && _activePath == url) {
        if (_usingCacheRt && _rawImage->texture() != 0) {
            Cache().Resume(_sourcePath.empty() ? pathOrUrl : _sourcePath);
            DebugCanvas::AddNv("Play resume cache RT");
            _pendingPath = pathOrUrl;
            return;
        }
        if (_videoPlayer->isPlaying()) {
            DebugCanvas::AddNv("Play skipped — already playing");
            _pendingPath.clear();
            return;
        }
    }
    // False keeps the stored request. It must, because pathOrUrl can be a reference to
    // _pendingPath itself, as when Play calls this, and clearing it would empty the path used
    // below.
    StopPlaybackInternal(false);
    _sourcePath = _pendingPath = pathOrUrl;
    _activePath = url;
    _pendingLoop = loop;
    ShowPoster();
    // The stop above raised the number too: from 4 it went to 5 and here to 6, so a routine
    // started with 4 no longer matches.
    const int generation = ++_bindGeneration;
    if (const auto ready = Cache().TryGetReady(pathOrUrl)) {
        // The texture is already in hand, so the callback does nothing, but it must not be empty:
        // Retain takes no reference without one.
        Cache().Retain(pathOrUrl, [](std::uint64_t) {});
        // Remembers that one reference is held; StopPlaybackInternal gives it back under this key.
        _cacheRetainKey = pathOrUrl;
        return BindCacheTexture(*ready, generation);
    }
    // The cache prepares its copy while the own decoder starts, so a later request for the same
    // source can find it ready.
    Cache().Prefetch(pathOrUrl);
    DebugCanvas::AddNv("Play local prepare url=" + url);
    _playRoutine = StartCoroutine(PlayLocalRoutine(url, loop, generation, false));
}

// Prepares the own decoder, then prefers a cache texture that became ready meanwhile. The URL is
// taken by value because the routine outlives the caller's string.
engine::Routine RemoteAssetVideoPlayer::PlayLocalRoutine(std::string url, bool loop, int generation,
                                                         bool retry) {
    _playing = _usingCacheRt = false;
    ShowPoster();
    // A stop or a new request in this frame voids this one before any decoding.
    co_await engine::NextFrame{};
    if (!_videoPlayer || generation != _bindGeneration) co_return;

    engine::video::VideoPlayer& decoder = *_videoPlayer;
    decoder.Stop();
    std::string message = "refused source";
    bool prepared = false;
    if (const auto file = RemoteAssetVideoUrls::PlayableFile(url)) {
        decoder.url = *file;
        decoder.isLooping = loop;
        decoder.SetDirectAudioMute(true);
        auto errors = decoder.errorReceived.Subscribe([&message](const std::string& m) { message = m; });
        prepared = decoder.Prepare();
    }
    if (!prepared) {
        const std::string alternate = RemoteAssetVideoUrls::BuildAlternateUrl(url);
        // The retry flag allows one second try. The first run fails with retry false and starts
        // the other form with true; if that fails too, the static image returns. The generation is
        // passed on unchanged, so a stop still voids the second try.
        if (!retry && !alternate.empty() && alternate != url) {
            DebugCanvas::AddNv("Local prepare fail, retry alt");
            _playRoutine = StartCoroutine(PlayLocalRoutine(alternate, loop, generation, true));
            co_return;
        }
        DebugCanvas::AddNv("Local prepare FAILED err=" + message + " elapsed=0.0");
        // _playing is still false here, so asking for the same URL again makes a new attempt
        // instead of being skipped.
        RestoreStaticBanner();
        co_return;
    }
    const auto ready = _activePath.empty() ? std::nullopt : Cache().TryGetReady(_activePath);
    if (!ready) co_return PlayOwnDecoder();
    Cache().Retain(_activePath, [](std::uint64_t) {});
    _cacheRetainKey = _activePath;
    BindCacheTexture(*ready, generation);
}

// Needs a decoder that has been prepared, since its texture goes on the surface before playback
// starts.
void RemoteAssetVideoPlayer::PlayOwnDecoder() {
    ShowVideoSurface(_videoPlayer->texture());
    _videoPlayer->Play();
    _playing = true;
    _usingCacheRt = false;
    DebugCanvas::AddNv("PLAYING (local) " + Size(_videoPlayer->texture()));
}

// Shows a texture of the cache in place of the own decoder, which is stopped so that one banner
// does not run two. The caller must already hold the cache reference.
void RemoteAssetVideoPlayer::BindCacheTexture(std::uint64_t texture, int generation) {
    if (generation != _bindGeneration || !_rawImage) return;
    StopOwnDecoder();
    ShowVideoSurface(texture);
    _playing = _usingCacheRt = true;
    Cache().Resume(_sourcePath.empty() ? _cacheRetainKey : _sourcePath);
    DebugCanvas::AddNv("PLAYING (cache RT)");
}

// Ends playback in whatever stage it is. With clearPending the request is forgotten as well;
// without it a later enable or BeginPlay can still use it.
void RemoteAssetVideoPlayer::StopPlaybackInternal(bool clearPending) {
    _activePath.clear();
    _playing = false;
    ++_bindGeneration;
    _usingCacheRt = false;
    if (clearPending) {
        _pendingPath.clear();
        _sourcePath.clear();
    }
    StopCoroutine(_playRoutine);
    StopOwnDecoder();
    // Asking for the instance would create the cache if it were gone, for example during shutdown,
    // so its existence is tested first.
    if (!_cacheRetainKey.empty() && RemoteAssetVideoPrepareCache::HasInstance())
        Cache().Release(_cacheRetainKey);
    // Cleared so that a second stop does not give back a reference twice.
    _cacheRetainKey.clear();
    RestoreStaticBanner();
}

void RemoteAssetVideoPlayer::StopOwnDecoder() {
    if (!_videoPlayer) return;
    // The surface is emptied just when it shows this decoder's texture; one from the cache stays
    // in place.
    if (_rawImage && _rawImage->texture() == _videoPlayer->texture()) _rawImage->SetTexture(0);
    _videoPlayer->Stop();
}

// --- What shows --------------------------------------------------------------------------------

void RemoteAssetVideoPlayer::ShowPoster() {
    if (_image) {
        // Captured once, before a video hides the image. A later reading could find it disabled by
        // ShowVideoSurface and the banner would then never come back.
        if (!_capturedImageState) {
            _imageWasEnabled = _image->enabled();
            _capturedImageState = true;
        }
        _image->SetEnabled(_imageWasEnabled);
    }
    // Without a surface child, _surfaceGo is the host itself, and deactivating that would hide the
    // whole banner.
    if (_createdSurface && _surfaceGo) _surfaceGo->SetActive(false);
}

void RemoteAssetVideoPlayer::ShowVideoSurface(std::uint64_t texture) {
    if (_createdSurface && _surfaceGo) {
        _surfaceGo->SetActive(true);
        _surfaceGo->transform().SetAsFirstSibling();
    }
    _rawImage->SetEnabled(true);
    // Pointer input passes through the video to the banner's own elements.
    _rawImage->SetRaycastTarget(false);
    _rawImage->SetColor(engine::render::Color::White());
    _rawImage->SetTexture(texture);
    if (_image) _image->SetEnabled(false);
}

void RemoteAssetVideoPlayer::RestoreStaticBanner() {
    if (_createdSurface && _surfaceGo) _surfaceGo->SetActive(false);
    if (_rawImage) _rawImage->SetTexture(0);
    if (_image && _capturedImageState) _image->SetEnabled(_imageWasEnabled);
}

// The order matters: the image is looked up first because EnsureVideoSurface chooses between the
// host's own raw image and a child by whether there is one.
bool RemoteAssetVideoPlayer::EnsureComponents() {
    if (!_image) {
        _image = GetComponent<engine::ui::Image>();
        if (_image && !_capturedImageState) {
            _imageWasEnabled = _image->enabled();
            _capturedImageState = true;
        }
    }
    EnsureVideoSurface();
    if (!_videoPlayer) {
        _videoPlayer = GetComponent<engine::video::VideoPlayer>();
        if (!_videoPlayer) _videoPlayer = &gameObject().AddComponent<engine::video::VideoPlayer>();
    }
    return _videoPlayer && _rawImage;
}

bool RemoteAssetVideoPlayer::EnsureVideoSurface() {
    if (_rawImage) {
        if (_createdSurface && _surfaceGo) _surfaceGo->transform().SetAsFirstSibling();
        return true;
    }
    // A host with no image but a raw image of its own shows the video there, and no child is made.
    if (!_image) {
        if (auto* own = GetComponent<engine::ui::RawImage>()) {
            _rawImage = own;
            _surfaceGo = &gameObject();
            return true;
        }
    }
    // A child of that name left from earlier is taken over instead of adding a second one.
    engine::Transform* child = transform().Find(SurfaceName);
    engine::GameObject& surface =
        child ? child->gameObject()
              : engine::Engine::Current().CreateObject(SurfaceName, &transform());
    surface.SetLayer(gameObject().layer());
    auto* rect = surface.GetComponent<engine::ui::RectTransform>();
    if (!rect) rect = &surface.AddComponent<engine::ui::RectTransform>();
    // Anchors at opposite corners with no extra size make the surface follow the host: a 600 by
    // 200 banner gets a 600 by 200 video, also after a resize.
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetAnchoredPosition({0, 0});
    rect->SetSizeDelta({0, 0});
    auto* raw = surface.GetComponent<engine::ui::RawImage>();
    if (!raw) raw = &surface.AddComponent<engine::ui::RawImage>();
    raw->SetRaycastTarget(false);
    raw->SetColor(engine::render::Color::White());
    _rawImage = raw;
    _surfaceGo = &surface;
    // Set for a child that was found as well as for a new one; it permits the other methods to
    // switch the surface object on and off.
    _createdSurface = true;
    surface.transform().SetAsFirstSibling();
    surface.SetActive(false);
    return true;
}

// --- Life and the group ------------------------------------------------------------------------

void RemoteAssetVideoPlayer::OnEnable() {
    if (std::ranges::none_of(LivePlayers, [this](const auto& p) { return p.Get() == this; }))
        LivePlayers.emplace_back(this);
    // A copy, since BeginPlay rewrites both members while it still reads the path.
    const std::string request = _pendingPath.empty() ? _sourcePath : _pendingPath;
    if (!request.empty()) {
        DebugCanvas::AddNv("OnEnable resume go=" + gameObject().name() + " path=" + request);
        BeginPlay(request, _pendingLoop);
    } else if (_usingCacheRt && !_cacheRetainKey.empty()) {
        Cache().Resume(_cacheRetainKey);
    }
}

// Keeps the request for the next OnEnable. A held cache reference is kept too while hidden; the
// next BeginPlay or stop returns it.
void RemoteAssetVideoPlayer::OnDisable() {
    std::erase_if(LivePlayers, [this](const auto& p) { return !p || p.Get() == this; });
    StopCoroutine(_playRoutine);
    if (_pendingPath.empty() && !_sourcePath.empty()) {
        _pendingPath = _sourcePath;
        _pendingLoop = true;
        DebugCanvas::AddNv("OnDisable parked go=" + gameObject().name());
    }
    // Otherwise BeginPlay could take the request after re-enabling for one already playing and
    // skip it.
    _playing = false;
}

void RemoteAssetVideoPlayer::OnDestroy() { StopPlaybackInternal(true); }

// Requests and cache references stay as they are, so ResumeLocalDecoders can replay them. Dead
// references are removed first because the loop dereferences each entry.
void RemoteAssetVideoPlayer::SuspendLocalDecoders() {
    std::erase_if(LivePlayers, [](const auto& p) { return !p; });
    for (auto it = LivePlayers.rbegin(); it != LivePlayers.rend(); ++it) {
        RemoteAssetVideoPlayer& player = **it;
        player.StopCoroutine(player._playRoutine);
        player._playing = false;
        if (player._videoPlayer) {
            player.StopOwnDecoder();
            player._videoPlayer->url.clear();
        }
    }
    DebugCanvas::AddNv("Banner SuspendLocalDecoders count=" + std::to_string(LivePlayers.size()));
}

void RemoteAssetVideoPlayer::ResumeLocalDecoders() {
    std::erase_if(LivePlayers, [](const auto& p) { return !p; });
    // OnEnable and OnDisable edit LivePlayers, so the loop runs over a copy whose iterators stay
    // valid if Play leads to either.
    const auto players = LivePlayers;
    for (auto it = players.rbegin(); it != players.rend(); ++it) {
        RemoteAssetVideoPlayer& player = **it;
        const std::string request = player._sourcePath.empty() ? player._pendingPath : player._sourcePath;
        // Hidden players are passed over; their request starts through OnEnable when they are
        // shown.
        if (player.isActiveAndEnabled() && !request.empty()) player.Play(request, player._pendingLoop);
    }
    DebugCanvas::AddNv("Banner ResumeLocalDecoders count=" + std::to_string(LivePlayers.size()));
}
