// FFmpeg's demuxer, decoders, scaler and resampler behind the decoder.
#include "engine/video/VideoDecoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/imgutils.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <string>

#include "engine/core/Log.h"
#include "engine/video/FfmpegText.h"

namespace engine::video {
namespace {

/// Pictures decoded ahead of the one showing.
constexpr std::size_t kQueuedFrames = 8;
// Used when the file gives no usable frame rate.
constexpr double kDefaultFrameSeconds = 1.0 / 25.0;

// FFmpeg's free functions take the address of a pointer and null it; here that is the deleter's
// own copy.
struct FormatCloser {
    void operator()(AVFormatContext* context) const { avformat_close_input(&context); }
};
struct CodecFreer {
    void operator()(AVCodecContext* context) const { avcodec_free_context(&context); }
};
struct PacketFreer {
    void operator()(AVPacket* packet) const { av_packet_free(&packet); }
};
struct FrameFreer {
    void operator()(AVFrame* frame) const { av_frame_free(&frame); }
};
struct ScalerFreer {
    void operator()(SwsContext* context) const { sws_freeContext(context); }
};
struct ResamplerFreer {
    void operator()(SwrContext* context) const { swr_free(&context); }
};

using Format = std::unique_ptr<AVFormatContext, FormatCloser>;
using Codec = std::unique_ptr<AVCodecContext, CodecFreer>;
using Packet = std::unique_ptr<AVPacket, PacketFreer>;
using Frame = std::unique_ptr<AVFrame, FrameFreer>;

/// One stream of a file, opened with its decoder; every failure is a VideoError.
struct Decoding {
    Format format;
    Codec codec;
    int index = -1;
    Packet packet{av_packet_alloc()};
    Frame frame{av_frame_alloc()};
    // Set once the decoder has been told that no more input comes; from then on Next only collects
    // what is left, until Rewind clears it.
    bool drained = false;

    // Each resource goes into an owning member as soon as it exists, so a throw at any step frees
    // what was opened before it.
    Decoding(const std::filesystem::path& file, AVMediaType type) {
        QuietLibraryLog();
        const std::string name = file.string();
        AVFormatContext* opened = nullptr;
        if (const int error = avformat_open_input(&opened, name.c_str(), nullptr, nullptr); error < 0)
            throw VideoError(name + ": " + Describe(error));
        // Ownership starts only after success: a failed open has already freed its context.
        format.reset(opened);
        if (const int error = avformat_find_stream_info(format.get(), nullptr); error < 0)
            throw VideoError(name + ": " + Describe(error));
        const AVCodec* decoder = nullptr;
        index = av_find_best_stream(format.get(), type, -1, -1, &decoder, 0);
        if (index < 0 || !decoder)
            throw VideoError(name + ": no " + av_get_media_type_string(type) +
                             " stream that can be decoded");
        codec.reset(avcodec_alloc_context3(decoder));
        if (!codec || avcodec_parameters_to_context(codec.get(),
                                                    format->streams[index]->codecpar) < 0 ||
            avcodec_open2(codec.get(), decoder, nullptr) < 0)
            throw VideoError(name + ": the " + std::string(decoder->name) +
                             " decoder does not open");
        // Both were allocated by their member initialisers before this body ran; the check waits
        // until here.
        if (!packet || !frame) throw VideoError(name + ": out of memory");
    }

    AVStream& stream() const { return *format->streams[index]; }

    /// The next frame of the stream in `frame`; false at its end. A damaged packet is passed
    /// over; a read error ends the stream as its end would.
    bool Next() {
        for (;;) {
            // The decoder is asked for a frame before it is fed, since one packet may yield
            // several frames or none. EAGAIN means it needs more input; any other error ends the
            // stream.
            const int received = avcodec_receive_frame(codec.get(), frame.get());
            if (received == 0) return true;
            if (received != AVERROR(EAGAIN) || drained) return false;
            const int read = av_read_frame(format.get(), packet.get());
            if (read < 0) {
                // Flushes what the decoder holds back.
                drained = true;
                // A null packet starts the flush: the next rounds of the loop receive the
                // held-back frames and then the end code.
                avcodec_send_packet(codec.get(), nullptr);
                continue;
            }
            // Packets of the file's other streams are dropped, but each packet read is released
            // before the next one.
            if (packet->stream_index == index) avcodec_send_packet(codec.get(), packet.get());
            av_packet_unref(packet.get());
        }
    }

    /// Back to the first frame; false when the file cannot seek.
    bool Rewind() {
        if (av_seek_frame(format.get(), index, 0, AVSEEK_FLAG_BACKWARD) < 0) return false;
        // Drops frames from before the seek and takes the decoder out of its flushed state;
        // without this it would go on reporting the end.
        avcodec_flush_buffers(codec.get());
        drained = false;
        return true;
    }
};

/// The file's sound track whole, as a mono clip at the synthesizer's rate; null without one.
audio::ClipRef DecodeSound(const std::filesystem::path& file) {
    std::unique_ptr<Decoding> track;
    try {
        // Opens the file a second time, so reading the sound to its end does not move the position
        // of the pictures.
        track = std::make_unique<Decoding>(file, AVMEDIA_TYPE_AUDIO);
    } catch (const VideoError&) {
        return nullptr;  // a clip without sound
    }
    auto clip = std::make_shared<audio::AudioClip>();
    clip->name = file.filename().string();
    AVChannelLayout mono = AV_CHANNEL_LAYOUT_MONO;
    SwrContext* made = nullptr;
    if (swr_alloc_set_opts2(&made, &mono, AV_SAMPLE_FMT_FLT, clip->sampleRate,
                            &track->codec->ch_layout, track->codec->sample_fmt,
                            track->codec->sample_rate, 0, nullptr) < 0 ||
        swr_init(made) < 0) {
        swr_free(&made);
        Log::Warning("Video " + file.string() + ": its sound cannot be converted; it plays silent");
        return nullptr;
    }
    const std::unique_ptr<SwrContext, ResamplerFreer> resampler(made);
    auto convert = [&](const std::uint8_t** input, int count) {
        // An upper bound that includes samples held in the resampler. The clip grows by that much
        // and is then cut to what was written: room for 1100 with 1024 made keeps 1024, and a
        // failed conversion keeps none.
        const int room = swr_get_out_samples(resampler.get(), count);
        if (room <= 0) return;
        const std::size_t at = clip->samples.size();
        clip->samples.resize(at + static_cast<std::size_t>(room));
        auto* out = reinterpret_cast<std::uint8_t*>(clip->samples.data() + at);
        const int made = swr_convert(resampler.get(), &out, room, input, count);
        clip->samples.resize(at + static_cast<std::size_t>(std::max(made, 0)));
    };
    while (track->Next())
        convert(const_cast<const std::uint8_t**>(track->frame->extended_data),
                track->frame->nb_samples);
    // Null input draws out the tail the resampler still holds, which would otherwise be missing
    // from the end of the sound.
    convert(nullptr, 0);
    if (clip->samples.empty()) return nullptr;
    return clip;
}

}  // namespace

struct VideoDecoder::Stream {
    Decoding decoding;
    std::unique_ptr<SwsContext, ScalerFreer> scaler;
    int width = 0;
    int height = 0;
    double frameSeconds = kDefaultFrameSeconds;
    double timeBase = 0.0;
    // Where the running pass starts, and the end of the latest picture.
    double passStart = 0.0;
    double lastEnd = 0.0;
    int pass = 0;
    long index = 0;

    explicit Stream(const std::filesystem::path& file) : decoding(file, AVMEDIA_TYPE_VIDEO) {
        const AVCodecContext& codec = *decoding.codec;
        width = codec.width;
        height = codec.height;
        // Checked before the scaler is made and before any picture buffer is sized from these
        // numbers.
        if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide)
            throw VideoError(file.string() + ": a picture of " + std::to_string(width) + "x" +
                             std::to_string(height) + " pixels is not shown");
        const AVStream& stream = decoding.stream();
        const AVRational rate = av_guess_frame_rate(decoding.format.get(),
                                                    const_cast<AVStream*>(&stream), nullptr);
        // The rate is turned over into a duration: 30000/1001 frames per second gives about 0.0334
        // seconds.
        if (rate.num > 0 && rate.den > 0) frameSeconds = av_q2d(av_inv_q(rate));
        timeBase = av_q2d(stream.time_base);
        // Source and target sizes are the same, so this only converts the pixel format to RGBA.
        scaler.reset(sws_getContext(width, height, codec.pix_fmt, width, height, AV_PIX_FMT_RGBA,
                                    SWS_BILINEAR, nullptr, nullptr, nullptr));
        if (!scaler) throw VideoError(file.string() + ": its pictures cannot be converted");
    }

    /// The next picture, rewinding at the end when looping; false once the clip has ended.
    bool Next(VideoFrame& out, bool looping) {
        if (!decoding.Next()) {
            // A clip that showed nothing in a pass would loop for ever without a picture.
            if (!looping || index == 0 || !decoding.Rewind() || !decoding.Next()) return false;
            // Times keep rising across passes: if the last picture ended at 0.12 seconds, the new
            // pass counts from 0.12, not from 0.
            passStart = lastEnd;
            ++pass;
            index = 0;
        }
        const AVFrame& frame = *decoding.frame;
        const std::int64_t stamp = frame.best_effort_timestamp;
        // Without a timestamp the time comes from the picture's place in the pass; otherwise from
        // the stream's units, so stamp 3600 at 1/90000 is 0.04 seconds.
        const double own = stamp == AV_NOPTS_VALUE ? index * frameSeconds : stamp * timeBase;
        out.seconds = passStart + own;
        out.index = index++;
        out.pass = pass;
        lastEnd = out.seconds + frameSeconds;
        out.rgba.resize(static_cast<std::size_t>(width) * height * 4);
        // RGBA is a packed format, so only the first plane is used, with rows of width * 4 bytes
        // and no padding.
        std::uint8_t* planes[4] = {out.rgba.data(), nullptr, nullptr, nullptr};
        int pitches[4] = {width * 4, 0, 0, 0};
        sws_scale(scaler.get(), frame.data, frame.linesize, 0, height, planes, pitches);
        return true;
    }
};

VideoDecoder::VideoDecoder(const std::filesystem::path& file)
    : stream_(std::make_unique<Stream>(file)) {
    VideoFrame first;
    // The first picture is decoded on the calling thread, so a file without one throws here
    // instead of ending silently in the worker. No lock is needed yet.
    if (!stream_->Next(first, false)) throw VideoError(file.string() + ": no picture decodes");
    queue_.push_back(std::move(first));
    sound_ = DecodeSound(file);
    // Started last: the worker uses the members set up above, and a throw after this point would
    // destroy a thread that is still joinable.
    worker_ = std::thread([this] { Work(); });
}

VideoDecoder::~VideoDecoder() {
    {
        const std::lock_guard lock(mutex_);
        // Set under the lock, so the worker cannot miss it between testing its condition and going
        // to sleep. The join then waits for a picture still being decoded, and only after it may
        // the stream go away.
        stopping_ = true;
    }
    changed_.notify_all();
    worker_.join();
}

// These read without the lock because the stream sets them in its constructor and never changes
// them afterwards.
int VideoDecoder::width() const { return stream_->width; }
int VideoDecoder::height() const { return stream_->height; }
double VideoDecoder::frameSeconds() const { return stream_->frameSeconds; }

void VideoDecoder::SetLooping(bool looping) {
    const std::lock_guard lock(mutex_);
    // The worker reads this before each picture, so a change acts from the next one it decodes.
    // Once the clip has ended and the worker has returned, it has no effect.
    looping_ = looping;
}

const VideoFrame* VideoDecoder::Peek() {
    std::unique_lock lock(mutex_);
    // Blocks until a picture is ready or the clip has ended; null comes only when the end is
    // reached and the queue is used up. The picture stays in the queue, so the pointer is good
    // until the next Pop.
    changed_.wait(lock, [this] { return !queue_.empty() || ended_; });
    return queue_.empty() ? nullptr : &queue_.front();
}

void VideoDecoder::Pop() {
    {
        const std::lock_guard lock(mutex_);
        if (!queue_.empty()) queue_.pop_front();
    }
    // Wakes the worker, which may be waiting for room in the queue.
    changed_.notify_all();
}

void VideoDecoder::Work() {
    for (;;) {
        bool looping = false;
        {
            std::unique_lock lock(mutex_);
            // Sleeps while the queue is full, so at most kQueuedFrames pictures wait in memory.
            changed_.wait(lock, [this] { return stopping_ || queue_.size() < kQueuedFrames; });
            if (stopping_) return;
            looping = looping_;
        }
        VideoFrame frame;
        // Decoded outside the lock, so Peek and Pop are not held up by it. After construction only
        // this thread advances the stream.
        const bool decoded = stream_->Next(frame, looping);
        {
            const std::lock_guard lock(mutex_);
            if (decoded)
                queue_.push_back(std::move(frame));
            else
                ended_ = true;
        }
        // Comes before the return, so that a Peek waiting on an empty queue wakes and sees the
        // end.
        changed_.notify_all();
        if (!decoded) return;
    }
}

}  // namespace engine::video
