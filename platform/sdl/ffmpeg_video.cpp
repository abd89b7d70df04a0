/*
 * Decodes the video stream of an AVI file into 32-bit pictures, each with its time in
 * milliseconds. Opening sets up the demuxer, the decoder and the fixed picture size; after that,
 * each request for a frame pulls packets from the file until the decoder yields a picture, which
 * is then converted and timed. The end of the file, a decoding error and a frame of another size
 * all set the same flag, after which no more frames come.
 */
#include "platform/sdl/ffmpeg_video.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/dict.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

#include <algorithm>

#include "platform/fs.h"

namespace plat::sdl {

namespace {

class FfmpegVideo : public audio::VideoSource {
  public:
    // Also cleans up after an open that stopped halfway: each of these calls accepts a pointer
    // that is still null.
    ~FfmpegVideo() override {
        sws_freeContext(scale_);
        av_frame_free(&frame_);
        av_packet_free(&packet_);
        avcodec_free_context(&codec_);
        avformat_close_input(&format_);
    }

    bool open(const std::string& native_path) {
        // Only plain AVI files from the disk: a file that names other files or addresses (a
        // playlist, a concatenation) is not followed.
        const AVInputFormat* avi = av_find_input_format("avi");
        if (!avi) return false;
        AVDictionary* options = nullptr;
        av_dict_set(&options, "protocol_whitelist", "file", 0);
        av_dict_set(&options, "format_whitelist", "avi", 0);
        // On failure this call frees the context and nulls format_ itself. Entries it did not use
        // stay in options, so the dictionary is freed whatever the result.
        int opened = avformat_open_input(&format_, native_path.c_str(), avi, &options);
        av_dict_free(&options);
        if (opened < 0) return false;
        if (avformat_find_stream_info(format_, nullptr) < 0) return false;
        stream_ = av_find_best_stream(format_, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
        if (stream_ < 0) return false;
        const AVStream* stream = format_->streams[stream_];
        const AVCodec* decoder = avcodec_find_decoder(stream->codecpar->codec_id);
        if (!decoder) return false;
        codec_ = avcodec_alloc_context3(decoder);
        if (!codec_ || avcodec_parameters_to_context(codec_, stream->codecpar) < 0) return false;
        codec_->thread_count = 1;
        if (avcodec_open2(codec_, decoder, nullptr) < 0) return false;
        // Bounds both sides before any picture of this size is allocated.
        if (codec_->width <= 0 || codec_->height <= 0 || codec_->width > audio::kMaxVideoSide ||
            codec_->height > audio::kMaxVideoSide)
            return false;
        size_ = {codec_->width, codec_->height};
        time_base_ = stream->time_base;
        AVRational rate = stream->avg_frame_rate.num > 0 ? stream->avg_frame_rate : stream->r_frame_rate;
        // Length of one frame, rounded down: 30000/1001 frames a second gives 1000 * 1001 / 30000
        // = 33 ms. It is kept within 1 to 1000, and is 40 when the stream tells no rate.
        frame_ms_ = rate.num > 0 && rate.den > 0
                        ? static_cast<uint32_t>(std::clamp<int64_t>(int64_t{1000} * rate.den / rate.num, 1, 1000))
                        : 40;
        frame_ = av_frame_alloc();
        packet_ = av_packet_alloc();
        return frame_ && packet_;
    }

    gfx::Size size() const override { return size_; }
    uint32_t frame_ms() const override { return frame_ms_; }

    bool next_frame(audio::VideoFrame& out) override {
        while (!ended_) {
            // Asks for a picture before feeding more data, since one packet may yield several
            // frames or none. EAGAIN means the decoder wants another packet; other errors, the end
            // of the stream among them, finish the video.
            int got = avcodec_receive_frame(codec_, frame_);
            if (got == 0) return convert(out);
            if (got != AVERROR(EAGAIN)) {
                ended_ = true;
                break;
            }
            if (draining_) {
                ended_ = true;
                break;
            }
            if (av_read_frame(format_, packet_) < 0) {
                // Flush the frames the decoder still holds.
                draining_ = true;
                // A null packet puts the decoder into draining: the following rounds receive the
                // held frames, then the end-of-stream code that sets ended_. A read error is
                // treated like the end of the file.
                avcodec_send_packet(codec_, nullptr);
                continue;
            }
            if (packet_->stream_index == stream_) {
                int sent = avcodec_send_packet(codec_, packet_);
                if (sent < 0 && sent != AVERROR(EAGAIN)) ended_ = true;
            }
            // Each packet read holds a reference, so it is released here for packets of other
            // streams and after a failed send too.
            av_packet_unref(packet_);
        }
        return false;
    }

  private:
    bool convert(audio::VideoFrame& out) {
        // A stream whose frames change size midway is not ours to show.
        if (frame_->width != size_.cx || frame_->height != size_.cy) {
            av_frame_unref(frame_);
            ended_ = true;
            return false;
        }
        // Reuses the converter while size and pixel format stay the same and replaces it when the
        // format changes midway. Source and target sizes are equal, so only the pixel layout
        // changes.
        scale_ = sws_getCachedContext(scale_, frame_->width, frame_->height,
                                      static_cast<AVPixelFormat>(frame_->format), size_.cx, size_.cy,
                                      AV_PIX_FMT_RGB0, SWS_POINT, nullptr, nullptr, nullptr);
        if (!scale_) {
            av_frame_unref(frame_);
            ended_ = true;
            return false;
        }
        out.picture = gfx::Bitmap(size_.cx, size_.cy);
        // RGB0 in memory is the common pixel word 0x00BBGGRR on this little-endian machine.
        uint8_t* planes[4] = {reinterpret_cast<uint8_t*>(out.picture.row(0)), nullptr, nullptr, nullptr};
        int strides[4] = {size_.cx * 4, 0, 0, 0};
        sws_scale(scale_, frame_->data, frame_->linesize, 0, size_.cy, planes, strides);
        int64_t pts = frame_->best_effort_timestamp;
        if (pts == AV_NOPTS_VALUE) {
            // Without a timestamp the frame follows the previous one by one frame length: after 80
            // ms at 40 ms a frame, it gets 120.
            out.time_ms = next_time_;
        } else {
            // Counts from the stream's start time, so the first picture is near 0. With a time
            // base of 1/25 and a start of 10, a timestamp of 60 gives 50 ticks, or 2000 ms. The
            // clamp to 0 through 24 hours keeps the value within 32 bits.
            int64_t ms = av_rescale_q(pts - (format_->streams[stream_]->start_time == AV_NOPTS_VALUE
                                                 ? 0
                                                 : format_->streams[stream_]->start_time),
                                      time_base_, AVRational{1, 1000});
            out.time_ms = static_cast<uint32_t>(std::clamp<int64_t>(ms, 0, int64_t{24} * 3600 * 1000));
        }
        next_time_ = out.time_ms + frame_ms_;
        av_frame_unref(frame_);
        return true;
    }

    AVFormatContext* format_ = nullptr;
    AVCodecContext* codec_ = nullptr;
    AVFrame* frame_ = nullptr;
    AVPacket* packet_ = nullptr;
    SwsContext* scale_ = nullptr;
    int stream_ = -1;
    AVRational time_base_{1, 1000};
    gfx::Size size_;
    uint32_t frame_ms_ = 40;
    uint32_t next_time_ = 0;
    bool draining_ = false, ended_ = false;
};

}  // namespace

std::unique_ptr<audio::VideoSource> open_ffmpeg_video(std::string_view path) {
    // This level holds for FFmpeg logging in the whole process, not just for this video.
    av_log_set_level(AV_LOG_QUIET);
    auto video = std::make_unique<FfmpegVideo>();
    if (!video->open(fs::native(path))) return nullptr;
    return video;
}

}  // namespace plat::sdl
