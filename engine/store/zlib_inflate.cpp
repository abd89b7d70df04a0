/*
 * Inflates a zlib stream between two files through two fixed buffers. An outer loop refills the
 * input, an inner one drains the output, and both steer by status, which holds the outcome
 * afterwards.
 */
#include "engine/store/zlib_inflate.h"

#include <zlib.h>

namespace qz7 {

Zlib::Zlib(int32_t buffer_size, size_t output_limit)
    : input_buffer_(static_cast<size_t>(buffer_size)),
      output_buffer_(static_cast<size_t>(buffer_size)),
      output_limit_(output_limit) {}

void Zlib::inflate_file(std::FILE* input, std::FILE* output) {
    const uInt chunk = static_cast<uInt>(input_buffer_.size());
    z_stream stream{};
    status = inflateInit(&stream);
    if (status != Z_OK) return;
    size_t produced = 0;
    // Z_BUF_ERROR is absent here: inflate returns it when it merely needs more input, so the outer
    // loop reads on.
    auto stopped = [this] {
        return status == Z_STREAM_END || status == Z_DATA_ERROR || status == Z_MEM_ERROR ||
               status == Z_STREAM_ERROR || status == Z_ERRNO;
    };
    while (!stopped()) {
        const size_t got = std::fread(input_buffer_.data(), 1, chunk, input);
        if (got == 0) {
            // The input ran out before the stream's end: a cut file, not a success.
            status = std::ferror(input) ? Z_ERRNO : Z_BUF_ERROR;
            break;
        }
        stream.next_in = input_buffer_.data();
        stream.avail_in = static_cast<uInt>(got);
        // One input chunk may fill the output several times: with 1024-byte buffers, 2500 bytes
        // come out as 1024, 1024 and 452, and the partly filled last buffer ends the loop.
        do {
            stream.next_out = output_buffer_.data();
            stream.avail_out = chunk;
            status = inflate(&stream, Z_NO_FLUSH);
            if (status == Z_NEED_DICT) status = Z_DATA_ERROR;
            if (status == Z_DATA_ERROR || status == Z_MEM_ERROR || status == Z_STREAM_ERROR) break;
            const size_t have = chunk - stream.avail_out;
            produced += have;
            // Checked before the write, so output never exceeds the limit; reaching it exactly is
            // allowed.
            if (produced > output_limit_) {
                status = Z_MEM_ERROR;
                break;
            }
            if (have > 0 && std::fwrite(output_buffer_.data(), 1, have, output) != have) {
                status = Z_ERRNO;
                break;
            }
            if (status == Z_STREAM_END) break;
        } while (stream.avail_out == 0);
    }
    inflateEnd(&stream);
    if (status == Z_STREAM_END) status = Z_OK;
}

}  // namespace qz7
