#pragma once
// WAV files: the RIFF container with its format chunk and sample data. Both the wave-audio device
// and the sound buffers read files through here.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace plat::audio {

constexpr uint16_t WAVE_FORMAT_PCM = 1;
constexpr uint16_t WAVE_FORMAT_EXTENSIBLE = 0xFFFE;

struct WaveFormat {
    uint16_t format_tag = 0;
    uint16_t channels = 0;
    uint32_t samples_per_sec = 0;
    uint32_t avg_bytes_per_sec = 0;
    uint16_t block_align = 0;
    uint16_t bits_per_sample = 0;
    // The real coding of an extensible file (its sub-format's tag); format_tag otherwise.
    uint16_t coding = 0;
    friend bool operator==(const WaveFormat&, const WaveFormat&) = default;
};

struct WaveFile {
    WaveFormat format;
    std::vector<uint8_t> data;
};

// Larger files are refused before anything is allocated for them.
constexpr size_t kMaxWaveFileBytes = 256u << 20;

// Nothing when the bytes are not a complete RIFF WAVE with a format and a data chunk.
std::optional<WaveFile> parse_wave(std::string_view bytes);
// Reads a game path; nothing when the file is missing, unreadable or damaged.
std::optional<WaveFile> read_wave_file(std::string_view path);

// 8- or 16-bit PCM with one or two channels: what the mixer plays.
bool is_playable_pcm(const WaveFormat& f);

}  // namespace plat::audio
