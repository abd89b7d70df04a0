/*
 * Reads WAV data into a format and a copy of its samples. read_wave_file loads the whole file and
 * hands it to parse_wave, which walks the chunks and skips those it doesn't know. is_playable_pcm
 * is a separate test: a file can parse well and still be in a format it turns down.
 */
#include "platform/audio/wave.h"

#include <cstring>
#include <fstream>

#include "platform/fs.h"

namespace plat::audio {

namespace {

// RIFF numbers are little-endian; putting them together byte by byte works at any alignment and on
// any host.
uint16_t u16(const unsigned char* p) {
    return static_cast<uint16_t>(p[0] | p[1] << 8);
}
uint32_t u32(const unsigned char* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
           static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

}  // namespace

std::optional<WaveFile> parse_wave(std::string_view bytes) {
    if (bytes.size() < 12 || bytes.size() > kMaxWaveFileBytes) return std::nullopt;
    auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    if (std::memcmp(p, "RIFF", 4) != 0 || std::memcmp(p + 8, "WAVE", 4) != 0) return std::nullopt;
    // The RIFF size may overstate what is there; the chunks themselves must fit.
    size_t end = std::min<size_t>(bytes.size(), static_cast<size_t>(u32(p + 4)) + 8);
    std::optional<WaveFormat> format;
    const unsigned char* data = nullptr;
    size_t data_size = 0;
    size_t at = 12;
    // Room for the 8-byte chunk header is checked first, so the subtraction in the size check
    // below can't go under zero.
    while (at + 8 <= end) {
        const unsigned char* chunk = p + at;
        size_t size = u32(chunk + 4);
        if (size > end - at - 8) return std::nullopt;  // a chunk cut short
        const unsigned char* body = chunk + 8;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (size < 16) return std::nullopt;
            WaveFormat f;
            f.format_tag = u16(body);
            f.channels = u16(body + 2);
            f.samples_per_sec = u32(body + 4);
            f.avg_bytes_per_sec = u32(body + 8);
            f.block_align = u16(body + 12);
            f.bits_per_sample = u16(body + 14);
            f.coding = f.format_tag;
            // WAVEFORMATEXTENSIBLE: cbSize 22, then valid bits, channel mask and the sub-format GUID,
            // whose first two bytes are the coding's tag.
            if (f.format_tag == WAVE_FORMAT_EXTENSIBLE) {
                // The sub-format GUID starts at byte 24 of the body and takes 16 bytes, hence at
                // least 40.
                if (size < 40) return std::nullopt;
                f.coding = u16(body + 24);
            }
            format = f;
        } else if (std::memcmp(chunk, "data", 4) == 0 && !data) {
            // The first data chunk counts, even an empty one, while a later format chunk replaces
            // an earlier one.
            data = body;
            data_size = size;
        }
        // Chunks start at even offsets, so an odd size is followed by a pad byte: size 5 moves on
        // by 14. If that byte is absent at the end of the file, the loop simply stops.
        at += 8 + size + (size & 1);
    }
    if (!format || !data) return std::nullopt;
    WaveFile w;
    w.format = *format;
    w.data.assign(data, data + data_size);
    return w;
}

std::optional<WaveFile> read_wave_file(std::string_view path) {
    std::ifstream in(fs::native(path), std::ios::binary);
    if (!in) return std::nullopt;
    in.seekg(0, std::ios::end);
    std::streamoff size = in.tellg();
    if (size < 0 || static_cast<uint64_t>(size) > kMaxWaveFileBytes) return std::nullopt;
    in.seekg(0);
    std::string bytes(static_cast<size_t>(size), '\0');
    if (!in.read(bytes.data(), size)) return std::nullopt;
    return parse_wave(bytes);
}

bool is_playable_pcm(const WaveFormat& f) {
    // Tests coding, not format_tag, so extensible files holding PCM pass too. 16-bit stereo needs
    // a block_align of 4.
    return f.coding == WAVE_FORMAT_PCM && (f.channels == 1 || f.channels == 2) &&
           (f.bits_per_sample == 8 || f.bits_per_sample == 16) &&
           f.block_align == f.channels * f.bits_per_sample / 8 && f.samples_per_sec >= 100 &&
           f.samples_per_sec <= 200000;
}

}  // namespace plat::audio
