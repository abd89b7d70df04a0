#pragma once
// File encoders and the folder writer of the generator.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "tools/assetgen/paint.h"

namespace qz7::assetgen {

using Bytes = std::vector<uint8_t>;

// An 8-bit paletted BMP when the picture has at most 256 colours (the big sheets stay small), otherwise
// the platform's 24-bit BMP. The palette is sorted by colour, so the bytes depend on the pixels only.
Bytes encode_bmp_file(const Bitmap& b);
Bytes encode_png_file(const Bitmap& b);
Bytes encode_jpg_file(const Bitmap& b, int quality = 90);

// 22050 Hz, mono, 16-bit PCM.
constexpr int wav_rate = 22050;
Bytes encode_wav_file(const std::vector<int16_t>& samples);

Bytes text_bytes(std::string_view text);

// A program-folder entry ("Interface\A\x.bmp") as a native path under root.
std::filesystem::path native_path(const std::filesystem::path& root, std::string_view entry);
void write_entry(const std::filesystem::path& root, std::string_view entry, const Bytes& bytes);

}  // namespace qz7::assetgen
