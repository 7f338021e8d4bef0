// The intro clip layer of a mission scene: plays the clip over the level before the player gets
// control, with a skip button that shows after the first tap on the picture.
#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/video/VideoPlayer.h"

class TimeLineVideoController : public engine::Component {
public:
    static inline engine::Ref<TimeLineVideoController> instance;

    /// The layer the clip shows on; hidden while no clip plays.
    engine::Ref<engine::GameObject> _canvas;
    engine::Ref<engine::video::VideoPlayer> _videoPlayer;
    /// Shows the player's texture.
    engine::Ref<engine::ui::RawImage> _picture;
    /// Covers the picture; its first tap shows the skip button.
    engine::Ref<engine::ui::Button> _overBtn;
    engine::Ref<engine::ui::Button> _skipBtn;

    /// Shows the layer and starts the clip 0.5 s of game time later; `OnWatchDone` runs once,
    /// when the clip ends or is skipped. A clip that cannot be played shows nothing, never
    /// calls `OnWatchDone` and returns false, so the caller starts as without a clip.
    bool PlayVideo(std::function<void()> OnWatchDone);

    void Awake() override;
    void OnDestroy() override;

private:
    /// Hides the layer, ends playback and its notification, then runs the done action.
    void Stop();

    std::function<void()> _onDoneWatch;
    engine::Subscription _endOfClip;
};
