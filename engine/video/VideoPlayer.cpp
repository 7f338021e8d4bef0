// Presentation of the decoded pictures on the engine's clock, and the clip's sound.
#include "engine/video/VideoPlayer.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Image.h"
#include "engine/render/ImageLibrary.h"
#include "engine/time/Clock.h"
#include "engine/video/VideoDecoder.h"

namespace engine::video {
namespace {
/// A picture stamped within this much past the clock is due (stamps are rounded).
constexpr double kDueSlack = 1e-6;
}  // namespace

VideoPlayer::VideoPlayer() = default;
VideoPlayer::~VideoPlayer() = default;

audio::AudioSource* VideoPlayer::sound() const { return sound_.Get(); }

bool VideoPlayer::Prepare() {
    if (decoder_) return true;
    try {
        decoder_ = std::make_unique<VideoDecoder>(url);
    } catch (const VideoError& error) {
        const std::string reason = error.what();
        Log::Error("Video cannot play: " + reason);
        errorReceived.Invoke(reason);
        return false;
    }
    decoder_->SetLooping(isLooping);
    if (!picture_ || picture_->width() != decoder_->width() ||
        picture_->height() != decoder_->height()) {
        picture_ = std::make_shared<render::Image>(decoder_->width(), decoder_->height());
        textureId_ = render::ImageLibrary::RegisterTexture(picture_);
    }
    if (decoder_->sound()) {
        if (!sound_) {
            audio::AudioSourceSettings silent;
            silent.playOnAwake = false;
            sound_ = &gameObject().AddComponent<audio::AudioSource>(silent);
        }
        sound_->clip = decoder_->sound();
        sound_->SetVolume(mute_ ? 0.0f : 1.0f);
    }
    time_ = 0.0;
    shownUntil_ = 0.0;
    frame_ = -1;
    pass_ = 0;
    return true;
}

void VideoPlayer::Play() {
    if (playing_ || !Prepare()) return;
    playing_ = true;
    startFrame_ = Time::frameCount();
    if (sound_ && decoder_->sound()) sound_->Play();
    // The first picture shows at once.
    Update();
}

void VideoPlayer::Stop() {
    playing_ = false;
    decoder_.reset();
    if (sound_) sound_->Stop();
}

void VideoPlayer::SetDirectAudioMute(bool mute) {
    mute_ = mute;
    if (sound_) sound_->SetVolume(mute ? 0.0f : 1.0f);
}

void VideoPlayer::Update() {
    if (!playing_) return;
    decoder_->SetLooping(isLooping);
    // The sound runs on real time: it holds while game time stands, as the pictures do.
    if (sound_ && decoder_->sound()) {
        if (Time::timeScale() <= 0.0f)
            sound_->Pause();
        else
            sound_->UnPause();
    }
    // The frame playback started in is its time 0.
    if (Time::frameCount() != startFrame_) time_ += Time::deltaTime();
    while (const VideoFrame* next = decoder_->Peek()) {
        if (next->seconds > time_ + kDueSlack) return;
        // The worker may have started the next pass before looping was turned off.
        if (next->pass != pass_ && !isLooping) break;
        if (next->pass != pass_) {
            pass_ = next->pass;
            if (sound_ && decoder_->sound()) sound_->Play();
            Show(*next);
            decoder_->Pop();
            // A listener may stop the clip.
            loopPointReached.Invoke();
            if (!playing_) return;
            continue;
        }
        Show(*next);
        decoder_->Pop();
    }
    if (time_ + kDueSlack >= shownUntil_) Finish();
}

void VideoPlayer::Show(const VideoFrame& picture) {
    picture_->CopyPixels(picture.rgba.data(), picture_->width() * 4);
    frame_ = picture.index;
    shownUntil_ = picture.seconds + decoder_->frameSeconds();
}

void VideoPlayer::Finish() {
    Stop();
    loopPointReached.Invoke();
}

}  // namespace engine::video
