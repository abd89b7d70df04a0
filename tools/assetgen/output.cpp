/*
 * Builds complete file images in memory from bitmaps, sound samples and text, and writes such byte
 * vectors below a root folder. The encoders return their bytes without touching the disk, so
 * write_entry is the one place that creates folders and files. PNG and JPEG both go through
 * rgb_bytes for their input and append for their output. Failures in those two encoders and in
 * writing surface as std::runtime_error.
 */
#include "tools/assetgen/output.h"

#include <algorithm>
#include <fstream>
#include <stdexcept>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBIW_WINDOWS_UTF8 0
#include <stb_image_write.h>

namespace qz7::assetgen {

using plat::gfx::blue_of;
using plat::gfx::green_of;
using plat::gfx::red_of;

namespace {
void put16(Bytes& v, uint32_t x) {
    v.push_back(static_cast<uint8_t>(x));
    v.push_back(static_cast<uint8_t>(x >> 8));
}
void put32(Bytes& v, uint32_t x) {
    put16(v, x & 0xFFFF);
    put16(v, x >> 16);
}

// Packs the pixels as R, G, B with no padding between rows, which is why the PNG call passes a
// stride of width * 3.
std::vector<uint8_t> rgb_bytes(const Bitmap& b) {
    std::vector<uint8_t> out;
    out.reserve(static_cast<size_t>(b.width()) * b.height() * 3);
    for (uint32_t p : b.pixels()) {
        out.push_back(static_cast<uint8_t>(red_of(p)));
        out.push_back(static_cast<uint8_t>(green_of(p)));
        out.push_back(static_cast<uint8_t>(blue_of(p)));
    }
    return out;
}

// Callback for stb, with the Bytes to fill as its context. It may be called many times for one
// picture, so it adds to the end.
void append(void* context, void* data, int size) {
    auto* out = static_cast<Bytes*>(context);
    const auto* d = static_cast<const uint8_t*>(data);
    out->insert(out->end(), d, d + size);
}
}  // namespace

Bytes encode_bmp_file(const Bitmap& b) {
    if (const auto paletted = plat::gfx::IndexedBitmap::from(b)) return plat::gfx::encode_bmp(*paletted);
    return plat::gfx::encode_bmp(b);
}

Bytes encode_png_file(const Bitmap& b) {
    Bytes out;
    const auto pixels = rgb_bytes(b);
    if (!stbi_write_png_to_func(append, &out, b.width(), b.height(), 3, pixels.data(), b.width() * 3))
        throw std::runtime_error("PNG encoding failed");
    return out;
}

Bytes encode_jpg_file(const Bitmap& b, int quality) {
    Bytes out;
    const auto pixels = rgb_bytes(b);
    if (!stbi_write_jpg_to_func(append, &out, b.width(), b.height(), 3, pixels.data(), quality))
        throw std::runtime_error("JPEG encoding failed");
    return out;
}

Bytes encode_wav_file(const std::vector<int16_t>& samples) {
    const uint32_t data = static_cast<uint32_t>(samples.size() * 2);
    Bytes v;
    v.reserve(44 + data);
    for (char c : std::string_view("RIFF")) v.push_back(static_cast<uint8_t>(c));
    // The RIFF size leaves out its own first 8 bytes: 44 header bytes - 8 = 36. Three samples give
    // data 6, RIFF size 42 and a file of 50 bytes.
    put32(v, 36 + data);
    for (char c : std::string_view("WAVEfmt ")) v.push_back(static_cast<uint8_t>(c));
    put32(v, 16);
    put16(v, 1);  // PCM
    put16(v, 1);  // mono
    put32(v, wav_rate);
    put32(v, wav_rate * 2);
    put16(v, 2);
    put16(v, 16);
    for (char c : std::string_view("data")) v.push_back(static_cast<uint8_t>(c));
    put32(v, data);
    for (int16_t s : samples) put16(v, static_cast<uint16_t>(s));
    return v;
}

Bytes text_bytes(std::string_view text) {
    return Bytes(text.begin(), text.end());
}

std::filesystem::path native_path(const std::filesystem::path& root, std::string_view entry) {
    std::string relative(entry);
    // Outside Windows a backslash is an ordinary file name character, so without this the whole
    // entry would become one file name.
    std::replace(relative.begin(), relative.end(), '\\', '/');
    return root / relative;
}

void write_entry(const std::filesystem::path& root, std::string_view entry, const Bytes& bytes) {
    const auto path = native_path(root, entry);
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A failed open also leaves the stream in a failed state, so this test covers it too.
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace qz7::assetgen
