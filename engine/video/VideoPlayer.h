// The video player component: plays a clip file into a texture a raw image shows, with its sound
// through the audio system. Its time is the engine's game time, so a headless run on the virtual
// clock shows the same picture at the same frame every time.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace engine::render {
class Image;
}
namespace engine::audio {
class AudioSource;
}

namespace engine::video {

class VideoDecoder;
struct VideoFrame;

class VideoPlayer : public Component {
public:
    VideoPlayer();
    ~VideoPlayer() override;

    /// The clip file.
    std::filesystem::path url;
    /// Plays the clip again from its start after its end.
    bool isLooping = false;

    /// Raised on the main thread each time the clip reaches its end (every pass when looping).
    Event<> loopPointReached;
    /// Raised when the clip cannot be played, with the one-line reason.
    Event<const std::string&> errorReceived;

    /// Opens the clip and decodes its first picture. A file that is missing, damaged or of a
    /// format the libraries cannot decode logs one error line, raises errorReceived and returns
    /// false. Nothing to do when already prepared.
    bool Prepare();
    bool isPrepared() const { return decoder_ != nullptr; }
    /// Prepares when needed and plays from the start (or goes on when already playing).
    void Play();
    /// Ends playback and decoding; the next Play starts at the start.
    void Stop();
    bool isPlaying() const { return playing_; }

    /// Silences the clip's sound; the pictures go on.
    void SetDirectAudioMute(bool mute);
    bool mute() const { return mute_; }

    /// Seconds of game time played since the start of the first pass.
    double time() const { return time_; }
    /// The number of the picture showing within its pass; -1 before the first.
    long frame() const { return frame_; }
    /// The texture the pictures go to (for RawImage); 0 until prepared.
    std::uint64_t texture() const { return textureId_; }
    /// The source that plays the clip's sound; null without sound.
    audio::AudioSource* sound() const;

    void Update() override;
    void OnDisable() override { Stop(); }

private:
    void Show(const VideoFrame& picture);
    void Finish();

    std::unique_ptr<VideoDecoder> decoder_;
    std::shared_ptr<render::Image> picture_;
    std::uint64_t textureId_ = 0;
    Ref<audio::AudioSource> sound_;
    bool playing_ = false;
    bool mute_ = false;
    double time_ = 0.0;
    double shownUntil_ = 0.0;
    long frame_ = -1;
    int pass_ = 0;
    std::int64_t startFrame_ = -1;
};

}  // namespace engine::video
