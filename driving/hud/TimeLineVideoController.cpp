// The intro clip's start, skip and end.
#include "driving/hud/TimeLineVideoController.h"

namespace {
constexpr double kPlayDelay = 0.5;
}  // namespace

void TimeLineVideoController::Awake() { instance = this; }

void TimeLineVideoController::OnDestroy() {
    if (instance.Get() == this) instance.Reset();
}

bool TimeLineVideoController::PlayVideo(std::function<void()> OnWatchDone) {
    // Opened now, so a file that cannot play is known before anything shows.
    if (!_videoPlayer || !_videoPlayer->Prepare()) return false;
    _picture->SetTexture(_videoPlayer->texture());
    _canvas->SetActive(true);
    _skipBtn->gameObject().SetActive(false);
    _onDoneWatch = std::move(OnWatchDone);
    _endOfClip = _videoPlayer->loopPointReached.Subscribe([this] { Stop(); });
    _overBtn->onClick().RemoveAllListeners();
    _overBtn->onClick().AddListener([this] {
        if (!_skipBtn->gameObject().activeSelf()) _skipBtn->gameObject().SetActive(true);
    });
    _skipBtn->onClick().RemoveAllListeners();
    _skipBtn->onClick().AddListener([this] { Stop(); });
    Invoke("PlayVideo", kPlayDelay, [this] { _videoPlayer->Play(); });
    return true;
}

void TimeLineVideoController::Stop() {
    // Playback ends with the layer, so the end of the clip cannot call the done action again.
    CancelInvoke("PlayVideo");
    _endOfClip = {};
    _videoPlayer->Stop();
    _canvas->SetActive(false);
    if (auto done = std::exchange(_onDoneWatch, nullptr)) done();
}
