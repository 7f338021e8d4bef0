// A video file decoded through FFmpeg: its sound track whole at open, its pictures ahead on a
// worker thread into a small queue the main thread takes them from in order.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/video/VideoError.h"

namespace engine::video {

/// One decoded picture, RGBA rows of the clip's width.
struct VideoFrame {
    /// When it is due, seconds from the start of the first pass.
    double seconds = 0.0;
    /// Its number within its pass, from 0.
    long index = 0;
    /// How many times the clip had been played through before it (looping).
    int pass = 0;
    std::vector<std::uint8_t> rgba;
};

class VideoDecoder {
public:
    /// The widest and tallest picture a clip may hold, in pixels.
    static constexpr int kMaxSide = 4096;

    /// Opens the file, decodes its sound track and its first picture, and starts the worker.
    /// Throws VideoError naming the file and what is wrong with it.
    explicit VideoDecoder(const std::filesystem::path& file);
    /// Stops the worker.
    ~VideoDecoder();
    VideoDecoder(const VideoDecoder&) = delete;
    VideoDecoder& operator=(const VideoDecoder&) = delete;

    int width() const;
    int height() const;
    /// How long each picture shows.
    double frameSeconds() const;
    /// The sound track as one mono clip; null when the file has none, or it cannot be decoded.
    const audio::ClipRef& sound() const { return sound_; }

    /// Whether the worker starts the clip again after its last picture.
    void SetLooping(bool looping);

    /// The next picture in order. While none is decoded yet and the clip goes on this waits
    /// for the worker, so what shows at a given time never depends on the worker's speed.
    /// Null once the clip has ended (or a damaged part ended it early).
    const VideoFrame* Peek();
    /// Drops the picture Peek returned.
    void Pop();

private:
    struct Stream;

    void Work();

    std::unique_ptr<Stream> stream_;
    audio::ClipRef sound_;

    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<VideoFrame> queue_;
    bool ended_ = false;
    bool stopping_ = false;
    bool looping_ = false;
    std::thread worker_;
};

}  // namespace engine::video
