// FFmpeg's muxer, MPEG-4 and AAC encoders and the scaler behind the encoder.
#include "engine/video/VideoEncoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Image.h"
#include "engine/video/FfmpegText.h"
#include "engine/video/VideoError.h"

namespace engine::video {
/// One encoder and the stream it writes to.
struct Track {
    AVCodecContext* codec = nullptr;
    AVStream* stream = nullptr;
    AVFrame* frame = nullptr;

    // The stream isn't freed here because it belongs to the format context, which the body of
    // ~Output frees before the two tracks are destroyed.
    ~Track() {
        av_frame_free(&frame);
        avcodec_free_context(&codec);
    }
};

struct VideoEncoder::Output {
    std::string name;
    AVFormatContext* format = nullptr;
    Track video;
    Track sound;
    AVPacket* packet = av_packet_alloc();
    SwsContext* scaler = nullptr;
    // Samples that don't yet fill an encoder frame; fewer than one frame's worth stay here between
    // AddSound calls.
    std::vector<float> pendingSound;
    // Samples encoded so far, padding included. The sound time base is one sample, so this is also
    // the next sound frame's timestamp.
    std::int64_t soundSamples = 0;
    long pictures = 0;
    bool finished = false;

    ~Output() {
        sws_freeContext(scaler);
        av_packet_free(&packet);
        if (format) {
            // Finish leaves pb null once it has closed the file. It is still open here when the
            // constructor threw after avio_open or when Finish failed before its close.
            if (format->pb) avio_closep(&format->pb);
            avformat_free_context(format);
        }
    }

    [[noreturn]] void Fail(const std::string& what, int error) const {
        throw VideoError(name + ": " + what + " (" + Describe(error) + ")");
    }

    // The order matters: setUp and the global header flag must come before avcodec_open2, which
    // reads them, and the parameters are copied to the stream afterwards, when the encoder has
    // filled in its header data.
    void Open(Track& track, AVCodecID id, const std::function<void(AVCodecContext&)>& setUp) {
        const AVCodec* encoder = avcodec_find_encoder(id);
        if (!encoder) throw VideoError(name + ": no " + avcodec_get_name(id) + " encoder");
        track.codec = avcodec_alloc_context3(encoder);
        track.stream = avformat_new_stream(format, nullptr);
        track.frame = av_frame_alloc();
        if (!track.codec || !track.stream || !track.frame) throw VideoError(name + ": out of memory");
        setUp(*track.codec);
        // Such containers keep the codec headers once in the file header, so the encoder must not
        // repeat them in its packets.
        if (format->oformat->flags & AVFMT_GLOBALHEADER)
            track.codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        if (const int error = avcodec_open2(track.codec, encoder, nullptr); error < 0)
            Fail(std::string("the ") + encoder->name + " encoder does not open", error);
        track.stream->time_base = track.codec->time_base;
        avcodec_parameters_from_context(track.stream->codecpar, track.codec);
    }

    /// Hands `frame` (null: the end) to the track's encoder and writes what comes out.
    void Encode(Track& track, const AVFrame* frame) {
        // A null frame starts the drain; after it the encoder refuses further frames, so a picture
        // added after Finish ends in a VideoError.
        if (const int error = avcodec_send_frame(track.codec, frame); error < 0)
            Fail("encoding failed", error);
        for (;;) {
            const int received = avcodec_receive_packet(track.codec, packet);
            // EAGAIN means the encoder wants more input before it gives another packet; EOF comes
            // once a drain has handed out everything.
            if (received == AVERROR(EAGAIN) || received == AVERROR_EOF) return;
            if (received < 0) Fail("encoding failed", received);
            // A picture lasts one tick of its time base; without it the last picture of an
            // MP4 file has no length and readers drop it.
            if (track.codec->codec_type == AVMEDIA_TYPE_VIDEO && packet->duration == 0)
                packet->duration = 1;
            // avformat_write_header may replace the stream's time base. If it picked 1/12800 for a
            // clip at 25 pictures per second, picture 3 would go from timestamp 3 to 3 * 12800 /
            // 25 = 1536.
            av_packet_rescale_ts(packet, track.codec->time_base, track.stream->time_base);
            packet->stream_index = track.stream->index;
            // This call takes over the packet's data and leaves the packet blank, so the next turn
            // can reuse it without an unref.
            if (const int error = av_interleaved_write_frame(format, packet); error < 0)
                Fail("writing failed", error);
        }
    }

    /// Encodes the pending sound in whole encoder frames; at the end the rest padded with silence.
    void EncodeSound(bool end) {
        const auto size = static_cast<std::size_t>(sound.codec->frame_size);
        // Rounds up to whole frames: with a frame of 1024 and 476 samples left, (476 + 1023) /
        // 1024 * 1024 = 1024, so 548 zeros are added.
        if (end && !pendingSound.empty())
            pendingSound.resize((pendingSound.size() + size - 1) / size * size, 0.0f);
        std::size_t at = 0;
        for (; pendingSound.size() - at >= size; at += size) {
            AVFrame& frame = *sound.frame;
            frame.nb_samples = static_cast<int>(size);
            frame.format = sound.codec->sample_fmt;
            av_channel_layout_copy(&frame.ch_layout, &sound.codec->ch_layout);
            frame.sample_rate = sound.codec->sample_rate;
            if (const int error = av_frame_get_buffer(&frame, 0); error < 0)
                Fail("no room for sound", error);
            // The format is planar float and the track is mono, so the one plane holds all the
            // samples.
            std::copy_n(pendingSound.data() + at, size, reinterpret_cast<float*>(frame.data[0]));
            frame.pts = soundSamples;
            soundSamples += static_cast<std::int64_t>(size);
            Encode(sound, &frame);
            // Drops this turn's buffer and resets the fields, which is why they are set anew each
            // time; av_frame_get_buffer needs a frame without a buffer.
            av_frame_unref(&frame);
        }
        pendingSound.erase(pendingSound.begin(), pendingSound.begin() + static_cast<long>(at));
    }
};

VideoEncoder::VideoEncoder(const std::filesystem::path& file, const EncoderSettings& settings)
    : output_(std::make_unique<Output>()) {
    QuietLibraryLog();
    Output& out = *output_;
    out.name = file.string();
    // YUV420P stores colour at half size both ways, hence even sides. A bad size is refused before
    // the file is created.
    if (settings.width <= 0 || settings.height <= 0 || settings.width % 2 || settings.height % 2)
        throw VideoError(out.name + ": the clip's sides must be even and positive");
    if (const int error =
            avformat_alloc_output_context2(&out.format, nullptr, nullptr, out.name.c_str());
        error < 0)
        out.Fail("no container for this file name", error);
    out.Open(out.video, AV_CODEC_ID_MPEG4, [&](AVCodecContext& codec) {
        codec.width = settings.width;
        codec.height = settings.height;
        // The inverse of the rate, so one tick is one picture: 25/1 gives 1/25 of a second.
        codec.time_base = {settings.rateDenominator, settings.rateNumerator};
        codec.framerate = {settings.rateNumerator, settings.rateDenominator};
        codec.pix_fmt = AV_PIX_FMT_YUV420P;
        codec.bit_rate = settings.bitRate;
        codec.gop_size = 12;
        // Without B-frames, packets leave the encoder in the order the pictures were added.
        codec.max_b_frames = 0;
    });
    // Without a rate sound.codec stays null, which AddSound and Finish test. Both streams must
    // exist before the header is written.
    if (settings.soundRate > 0)
        out.Open(out.sound, AV_CODEC_ID_AAC, [&](AVCodecContext& codec) {
            codec.sample_fmt = AV_SAMPLE_FMT_FLTP;
            codec.sample_rate = settings.soundRate;
            codec.ch_layout = AV_CHANNEL_LAYOUT_MONO;
            codec.time_base = {1, settings.soundRate};
            codec.bit_rate = 64'000;
        });
    if (const int error = avio_open(&out.format->pb, out.name.c_str(), AVIO_FLAG_WRITE); error < 0)
        out.Fail("cannot be written", error);
    if (const int error = avformat_write_header(out.format, nullptr); error < 0)
        out.Fail("cannot be written", error);
}

VideoEncoder::~VideoEncoder() {
    if (output_->finished) return;
    try {
        Finish();
    } catch (const VideoError& error) {
        Log::Error(error.what());
    }
}

long VideoEncoder::pictures() const { return output_->pictures; }

void VideoEncoder::AddPicture(const render::Image& picture) {
    Output& out = *output_;
    AVFrame& frame = *out.video.frame;
    frame.format = out.video.codec->pix_fmt;
    frame.width = out.video.codec->width;
    frame.height = out.video.codec->height;
    if (const int error = av_frame_get_buffer(&frame, 0); error < 0) out.Fail("no room", error);
    // Keeps the scaler while the picture size stays the same and rebuilds it otherwise, so
    // pictures of different sizes can follow each other.
    out.scaler = sws_getCachedContext(out.scaler, picture.width(), picture.height(),
                                      AV_PIX_FMT_RGBA, frame.width, frame.height,
                                      AV_PIX_FMT_YUV420P, SWS_AREA, nullptr, nullptr, nullptr);
    if (!out.scaler) throw VideoError(out.name + ": the picture cannot be converted");
    const SDL_Surface& surface = *picture.surface();
    const auto* rows = static_cast<const std::uint8_t*>(surface.pixels);
    const int pitch = surface.pitch;
    sws_scale(out.scaler, &rows, &pitch, 0, picture.height(), frame.data, frame.linesize);
    frame.pts = out.pictures++;
    out.Encode(out.video, &frame);
    av_frame_unref(&frame);
}

void VideoEncoder::AddSound(std::span<const float> samples) {
    Output& out = *output_;
    if (!out.sound.codec) throw VideoError(out.name + ": the clip was made without sound");
    out.pendingSound.insert(out.pendingSound.end(), samples.begin(), samples.end());
    out.EncodeSound(false);
}

void VideoEncoder::Finish() {
    Output& out = *output_;
    if (out.finished) return;
    // Set before the work, so a Finish that throws isn't tried again by the destructor.
    out.finished = true;
    out.Encode(out.video, nullptr);
    if (out.sound.codec) {
        out.EncodeSound(true);
        out.Encode(out.sound, nullptr);
    }
    // The trailer must follow both drains, since no packet may be written after it. The close is
    // checked too, because the last buffered bytes may fail only there.
    if (const int error = av_write_trailer(out.format); error < 0)
        out.Fail("cannot be finished", error);
    if (const int error = avio_closep(&out.format->pb); error < 0)
        out.Fail("cannot be finished", error);
}

}  // namespace engine::video
