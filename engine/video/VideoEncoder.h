// Writes pictures (and optionally mono sound) to a clip file: MPEG-4 Visual video with AAC sound,
// in the container the file's extension names (.mp4, .mkv, .avi), through FFmpeg's encoders.
#pragma once

#include <filesystem>
#include <memory>
#include <span>

namespace engine::render {
class Image;
}

namespace engine::video {

struct EncoderSettings {
    int width = 320;
    int height = 180;
    /// Pictures per second, as a fraction.
    int rateNumerator = 25;
    int rateDenominator = 1;
    int bitRate = 400'000;
    /// Samples per second of the mono sound given to AddSound; 0 writes no sound track.
    int soundRate = 0;
};

class VideoEncoder {
public:
    /// Creates the file; throws VideoError when the container or an encoder cannot start.
    VideoEncoder(const std::filesystem::path& file, const EncoderSettings& settings);
    /// Finishes the file when Finish was not called (errors are logged, not thrown).
    ~VideoEncoder();
    VideoEncoder(const VideoEncoder&) = delete;
    VideoEncoder& operator=(const VideoEncoder&) = delete;

    /// Adds the next picture, scaled to the clip's size.
    void AddPicture(const render::Image& picture);
    /// Adds mono samples in -1..1 to the sound track (a clip made with a sound rate only).
    void AddSound(std::span<const float> samples);
    /// Flushes the encoders and writes the file's index; throws VideoError on failure.
    void Finish();

    long pictures() const;

private:
    struct Output;
    std::unique_ptr<Output> output_;
};

}  // namespace engine::video
