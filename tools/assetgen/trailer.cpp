/*
 * Draws a short film frame by frame and encodes it as an MPEG-4 AVI held in memory.
 * trailer_avi_file() runs the sequence: open the encoder, write the header, then for each frame
 * draw with trailer_frame(), convert with to_yuv420(), send it and drain the packets, and finally
 * flush and close the container. Encoding owns the FFmpeg objects, so a throw from check() still
 * releases them, while MemoryFile receives the bytes through the write and seek callbacks.
 */
#include "tools/assetgen/trailer.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include <cstring>
#include <stdexcept>

#include "tools/assetgen/paint.h"

namespace qz7::assetgen {

namespace {

// The muxer writes into memory; it seeks back to fill in the header's sizes at the end.
struct MemoryFile {
    Bytes bytes;
    int64_t at = 0;
};

// The write callback's buffer became const in later FFmpeg versions.
#if LIBAVFORMAT_VERSION_MAJOR >= 61
using WrittenBytes = const uint8_t*;
#else
using WrittenBytes = uint8_t*;
#endif

// Writes at the current position and grows the buffer only when the end is passed. With 100 bytes
// stored and at = 4, a 4-byte write replaces bytes 4 to 7 and the size stays 100, which is how
// header sizes are patched.
int write_packet(void* opaque, WrittenBytes data, int size) {
    auto* file = static_cast<MemoryFile*>(opaque);
    const size_t end = static_cast<size_t>(file->at) + static_cast<size_t>(size);
    if (file->bytes.size() < end) file->bytes.resize(end);
    std::memcpy(file->bytes.data() + file->at, data, static_cast<size_t>(size));
    file->at = static_cast<int64_t>(end);
    return size;
}

int64_t seek(void* opaque, int64_t offset, int whence) {
    auto* file = static_cast<MemoryFile*>(opaque);
    const auto size = static_cast<int64_t>(file->bytes.size());
    // AVSEEK_FORCE is a flag that may be combined with whence, so it is masked off before the
    // comparison. AVSEEK_SIZE only asks for the length and must not move the position.
    switch (whence & ~AVSEEK_FORCE) {
        case AVSEEK_SIZE:
            return size;
        case SEEK_SET:
            file->at = offset;
            break;
        case SEEK_CUR:
            file->at += offset;
            break;
        case SEEK_END:
            file->at = size + offset;
            break;
        default:
            return -1;
    }
    return file->at;
}

// FFmpeg reports errors as negative numbers; zero and positive results pass.
void check(int result, const char* what) {
    if (result < 0) throw std::runtime_error(std::string("trailer: ") + what + " failed");
}

// Owns the FFmpeg objects of one encoding, whatever way it ends.
struct Encoding {
    // The free functions accept null, so this works however far the setup got. The I/O context was
    // made by hand, and avformat_free_context() does not release it. Its buffer is freed through
    // pb->buffer, because the library may have replaced the one first passed in. The stream
    // belongs to the format and goes with it.
    ~Encoding() {
        av_frame_free(&frame);
        av_packet_free(&packet);
        avcodec_free_context(&codec);
        if (format) {
            if (format->pb) {
                av_freep(&format->pb->buffer);
                avio_context_free(&format->pb);
            }
            avformat_free_context(format);
        }
    }
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    AVFrame* frame = nullptr;
    AVPacket* packet = nullptr;
    AVStream* stream = nullptr;
};

void write_packets(Encoding& e) {
    for (;;) {
        int got = avcodec_receive_packet(e.codec, e.packet);
        // EAGAIN means the encoder wants another frame, EOF that it is fully drained; both end
        // this round normally.
        if (got == AVERROR(EAGAIN) || got == AVERROR_EOF) return;
        check(got, "encoding a frame");
        // Timestamps arrive in the encoder's time base, but the muxer may have chosen another for
        // the stream when the header was written.
        av_packet_rescale_ts(e.packet, e.codec->time_base, e.stream->time_base);
        e.packet->stream_index = e.stream->index;
        // This call takes over the packet's data and leaves the packet blank, so the same one can
        // be used again in the next round.
        check(av_interleaved_write_frame(e.format, e.packet), "writing a frame");
    }
}

// Full-range RGB to the encoder's studio-range 4:2:0.
void to_yuv420(const Bitmap& picture, AVFrame* frame) {
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const ColorRef c = picture.pixel(x, y);
            // ColorRef keeps red in the lowest byte and blue in the third.
            const int r = c & 0xFF, g = c >> 8 & 0xFF, b = c >> 16 & 0xFF;
            // Scales 0..255 to 16..235: black gives 16, and white gives (56228 >> 8) + 16 = 235.
            // Rows are addressed by linesize because they may be padded beyond the width.
            frame->data[0][y * frame->linesize[0] + x] = static_cast<uint8_t>(((66 * r + 129 * g + 25 * b + 128) >> 8) + 16);
            // One colour sample serves each 2x2 block and is taken from its upper left pixel,
            // without averaging. Greys come out as 128 in both planes, since each set of weights
            // adds up to 0.
            if (x % 2 == 0 && y % 2 == 0) {
                frame->data[1][y / 2 * frame->linesize[1] + x / 2] =
                    static_cast<uint8_t>(((-38 * r - 74 * g + 112 * b + 128) >> 8) + 128);
                frame->data[2][y / 2 * frame->linesize[2] + x / 2] =
                    static_cast<uint8_t>(((112 * r - 94 * g - 18 * b + 128) >> 8) + 128);
            }
        }
    }
}

}  // namespace

Bitmap trailer_frame(int n) {
    Bitmap b(trailer_width, trailer_height);
    // Dawn over a front line: the sky brightens, a biplane crosses, shells burst over the trenches.
    const int light = n * 100 / (trailer_frames - 1);
    vertical_gradient(b, 0, 0, trailer_width, 80, mix(rgb(20, 24, 60), rgb(120, 150, 200), light),
                      mix(rgb(80, 50, 40), rgb(230, 190, 130), light));
    // The sun climbs one pixel every three frames. It is drawn before the ground, which then hides
    // whatever lies below y = 80.
    fill_circle(b, 130, 78 - n / 3, 10, rgb(250, 220, 120));
    fill_rect(b, 0, 80, trailer_width, 40, rgb(70, 80, 45));
    for (int x = 0; x < trailer_width; x += 16) draw_line(b, x, 96, x + 10, 100, rgb(50, 40, 30), 2);
    // Starts left of the picture at -20, where the 18-pixel body is still out of sight, and heads
    // past the right edge.
    const int plane_x = -20 + n * (trailer_width + 40) / trailer_frames;
    // The height bobs through 0, 1, 2, 3, 4, 3, 2, 1 over eight frames.
    const int plane_y = 30 + (n % 8 < 4 ? n % 4 : 4 - n % 4);
    fill_rect(b, plane_x, plane_y, 18, 3, rgb(90, 70, 40));
    fill_rect(b, plane_x + 4, plane_y - 5, 3, 13, rgb(110, 90, 50));
    fill_triangle(b, plane_x - 4, plane_y - 3, plane_x, plane_y + 1, plane_x - 4, plane_y + 3, rgb(90, 70, 40));
    // Three frames lit, three dark. The radius grows 3, 5, 7 while the burst is lit, and x stays
    // within 40..129.
    if (n % 6 < 3) fill_circle(b, 40 + n * 7 % 90, 88, 3 + n % 6 * 2, rgb(255, 200, 80));
    if (n >= trailer_frames / 2)
        draw_text_centered(b, 0, 100, trailer_width, 18, "1914", rgb(240, 230, 200), 2, rgb(20, 20, 20));
    return b;
}

Bytes trailer_avi_file() {
    Encoding e;
    MemoryFile file;
    const AVOutputFormat* avi = av_guess_format("avi", nullptr, nullptr);
    const AVCodec* encoder = avcodec_find_encoder(AV_CODEC_ID_MPEG4);
    if (!avi || !encoder) throw std::runtime_error("trailer: no AVI muxer or MPEG-4 encoder");
    check(avformat_alloc_output_context2(&e.format, avi, nullptr, nullptr), "making the container");
    // Same input, same bytes: no version strings, no clocks, no threads.
    e.format->flags |= AVFMT_FLAG_BITEXACT;
    constexpr int io_size = 1 << 16;
    // Must come from av_malloc(), since libavformat may free or replace this buffer itself.
    auto* io_buffer = static_cast<unsigned char*>(av_malloc(io_size));
    if (!io_buffer) throw std::runtime_error("trailer: out of memory");
    e.format->pb = avio_alloc_context(io_buffer, io_size, 1, &file, nullptr, write_packet, seek);
    if (!e.format->pb) {
        // Without a context, the Encoding destructor has no way to reach the buffer, so it is
        // freed here.
        av_free(io_buffer);
        throw std::runtime_error("trailer: out of memory");
    }
    e.codec = avcodec_alloc_context3(encoder);
    if (!e.codec) throw std::runtime_error("trailer: out of memory");
    e.codec->width = trailer_width;
    e.codec->height = trailer_height;
    e.codec->time_base = AVRational{1, trailer_fps};
    e.codec->framerate = AVRational{trailer_fps, 1};
    e.codec->pix_fmt = AV_PIX_FMT_YUV420P;
    e.codec->gop_size = trailer_fps;
    e.codec->max_b_frames = 0;
    e.codec->thread_count = 1;
    // QSCALE selects a constant quantizer instead of a target bit rate; global_quality is given in
    // lambda units, hence the factor for quantizer 4.
    e.codec->flags |= AV_CODEC_FLAG_BITEXACT | AV_CODEC_FLAG_QSCALE;
    e.codec->global_quality = FF_QP2LAMBDA * 4;
    // Has to be set before avcodec_open2(), which is when the encoder prepares its global header.
    if (e.format->oformat->flags & AVFMT_GLOBALHEADER) e.codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    check(avcodec_open2(e.codec, encoder, nullptr), "opening the encoder");
    e.stream = avformat_new_stream(e.format, nullptr);
    if (!e.stream) throw std::runtime_error("trailer: out of memory");
    e.stream->time_base = e.codec->time_base;
    // Copied after opening, so that the stream also receives the header data the encoder made.
    check(avcodec_parameters_from_context(e.stream->codecpar, e.codec), "describing the stream");
    check(avformat_write_header(e.format, nullptr), "writing the header");

    e.frame = av_frame_alloc();
    e.packet = av_packet_alloc();
    if (!e.frame || !e.packet) throw std::runtime_error("trailer: out of memory");
    // Format and size must be set before av_frame_get_buffer(), which works out the planes from
    // them.
    e.frame->format = AV_PIX_FMT_YUV420P;
    e.frame->width = trailer_width;
    e.frame->height = trailer_height;
    check(av_frame_get_buffer(e.frame, 0), "making a frame");
    for (int n = 0; n < trailer_frames; ++n) {
        // The encoder may still hold a reference to the last picture; this gives the frame its own
        // buffer in that case, so drawing cannot alter it.
        check(av_frame_make_writable(e.frame), "making a frame writable");
        to_yuv420(trailer_frame(n), e.frame);
        // Counted in units of the codec's time base, so frame n is shown at n / trailer_fps
        // seconds.
        e.frame->pts = n;
        e.frame->quality = e.codec->global_quality;
        check(avcodec_send_frame(e.codec, e.frame), "encoding a frame");
        write_packets(e);
    }
    // A null frame tells the encoder that no more input follows, and the drain after it collects
    // whatever was held back.
    check(avcodec_send_frame(e.codec, nullptr), "ending the encoding");
    write_packets(e);
    check(av_write_trailer(e.format), "ending the container");
    // Pushes what is left in the I/O buffer through write_packet(); the bytes must be complete
    // before they are moved out.
    avio_flush(e.format->pb);
    return std::move(file.bytes);
}

}  // namespace qz7::assetgen
