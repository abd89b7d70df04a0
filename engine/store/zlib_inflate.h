#pragma once
// The decompressor of compressed stored files: one zlib stream (zlib header, no gzip wrapper) from an
// input file into an output file, a chunk at a time.
#include <cstdint>
#include <cstdio>
#include <vector>

namespace qz7 {

class Zlib {
public:
    // Both buffers get the same size; the stored-file fallback uses 1024 bytes.
    explicit Zlib(int32_t buffer_size, size_t output_limit = 64u << 20);

    // Inflates the stream read from input into output and leaves the outcome in status: 0 only when the
    // stream reached its proper end. A stream that is cut short, asks for a preset dictionary, is damaged
    // or would inflate past the output limit leaves a zlib error code.
    void inflate_file(std::FILE* input, std::FILE* output);

    int32_t status = 0;
    int32_t compression = -1;  // never read: nothing is ever compressed

private:
    std::vector<unsigned char> input_buffer_;
    std::vector<unsigned char> output_buffer_;
    size_t output_limit_;
};

}  // namespace qz7
