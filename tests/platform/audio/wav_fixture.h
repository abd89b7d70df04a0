/*
 * Builds WAV files in memory from a short description and writes them to a folder that lives as
 * long as one test. wav_bytes() assembles the format and sample bytes first, because each chunk's
 * size has to be written ahead of its contents.
 */
#pragma once
// Small WAV files written by the tests.
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace plat::testing_support {

// The tests fill this by position, as in {2, 22050, 16, 11025}, so the order of the fields
// matters.
struct WavFormat {
    uint16_t channels = 1;
    uint32_t rate = 11025;
    uint16_t bits = 8;
    uint32_t frames = 11025;  // one second at the default rate
    bool extensible = false;
    uint16_t coding = 1;  // PCM
};

// Writes the low byte first, as WAV files need, whatever the byte order of the machine; put32()
// likewise writes the low half first.
inline void put16(std::string& s, uint32_t v) {
    s += static_cast<char>(v & 0xFF);
    s += static_cast<char>(v >> 8 & 0xFF);
}
inline void put32(std::string& s, uint32_t v) {
    put16(s, v & 0xFFFF);
    put16(s, v >> 16);
}

inline std::string wav_bytes(const WavFormat& w) {
    // Bytes in a frame: 2 * 16 / 8 = 4. Mono at 4 bits gives 0, and with it an empty data chunk.
    uint16_t align = static_cast<uint16_t>(w.channels * w.bits / 8);
    std::string fmt;
    put16(fmt, w.extensible ? 0xFFFE : w.coding);
    put16(fmt, w.channels);
    put32(fmt, w.rate);
    put32(fmt, w.rate * align);
    put16(fmt, align);
    put16(fmt, w.bits);
    if (w.extensible) {
        // Counts the extension bytes that follow: 2 + 4 + 2 + 14. The real coding moves in here,
        // as the first field only marks the header as extensible.
        put16(fmt, 22);
        put16(fmt, w.bits);
        put32(fmt, w.channels == 2 ? 3 : 4);
        put16(fmt, w.coding);
        // The length is given because the bytes include zeros, at which a plain literal would end.
        fmt += std::string("\x00\x00\x00\x00\x10\x00\x80\x00\x00\xAA\x00\x38\x9B\x71", 14);
    }
    std::string data(static_cast<size_t>(w.frames) * align, '\x10');
    std::string body = "WAVE";
    body += "fmt ";
    put32(body, static_cast<uint32_t>(fmt.size()));
    body += fmt;
    body += "LIST";  // a chunk the readers must step over
    put32(body, 3);
    // The size says 3, but chunks start at even offsets, so a fourth byte pads it. A reader that
    // skips only 3 bytes misses the data chunk.
    body += std::string("abc\0", 4);
    body += "data";
    put32(body, static_cast<uint32_t>(data.size()));
    body += data;
    std::string file = "RIFF";
    // Counts from "WAVE" on, without the 8 bytes of "RIFF" and the size itself.
    put32(file, static_cast<uint32_t>(body.size()));
    return file + body;
}

inline std::string write_file(const std::filesystem::path& path, const std::string& bytes) {
    // The temporary stream closes at the end of this statement, so the file is complete before its
    // path is returned.
    std::ofstream(path, std::ios::binary) << bytes;
    return path.string();
}

// A folder of its own for one test, removed afterwards.
struct TempFolder {
    TempFolder() {
        // The process id keeps test programs running side by side apart, and the counter keeps
        // folders within one process apart.
        path = std::filesystem::temp_directory_path() /
               ("qz7_audio_" + std::to_string(::getpid()) + "_" + std::to_string(counter()++));
        std::filesystem::create_directories(path);
    }
    ~TempFolder() { std::filesystem::remove_all(path); }
    static int& counter() {
        static int n = 0;
        return n;
    }
    std::filesystem::path path;
};

}  // namespace plat::testing_support
