#include "platform/gfx/bitmap.h"

#include <algorithm>
#include <fstream>
#include <iterator>

namespace plat::gfx {

Bitmap::Bitmap(int width, int height, ColorRef fill, bool monochrome)
    : width_(width > 0 ? width : 0), height_(height > 0 ? height : 0), monochrome_(monochrome) {
    if (int64_t{width_} * height_ > max_pixels)
        throw ImageError("bitmap size " + std::to_string(width) + "x" + std::to_string(height) + " out of range");
    pixels_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_), fill);
}

void Bitmap::fill(const Rect& r, ColorRef c) {
    const Rect clipped = intersect(r, bounds());
    for (int y = clipped.top; y < clipped.bottom; ++y) std::fill(row(y) + clipped.left, row(y) + clipped.right, c);
    touch();
}

void Bitmap::resize(int width, int height, ColorRef fill) {
    Bitmap next(width, height, fill, monochrome_);
    next.copy_from(*this, 0, 0);
    next.version_ = version_ + 1;
    *this = std::move(next);
}

void Bitmap::copy_from(const Bitmap& src, int x, int y) {
    const Rect target = intersect({x, y, x + src.width_, y + src.height_}, bounds());
    for (int ty = target.top; ty < target.bottom; ++ty)
        std::copy(src.row(ty - y) + (target.left - x), src.row(ty - y) + (target.right - x), row(ty) + target.left);
    touch();
}

namespace {

std::vector<uint8_t> read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ImageError("cannot open " + path);
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    if (size < 0 || size > (int64_t{1} << 30)) throw ImageError("cannot read " + path);
    in.seekg(0);
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    if (size > 0 && !in.read(reinterpret_cast<char*>(bytes.data()), size)) throw ImageError("cannot read " + path);
    return bytes;
}

}  // namespace

Bitmap load_image_file(const std::string& path) {
    const auto bytes = read_file(path);
    try {
        return decode_image(bytes);
    } catch (const ImageError& e) {
        throw ImageError(path + ": " + e.what());
    }
}

Bitmap load_bmp_file(const std::string& path) {
    const auto bytes = read_file(path);
    try {
        return decode_bmp(bytes);
    } catch (const ImageError& e) {
        throw ImageError(path + ": " + e.what());
    }
}

void save_bmp_file(const std::string& path, const Bitmap& bitmap) {
    const auto bytes = encode_bmp(bitmap);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out || !out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size())))
        throw ImageError("cannot write " + path);
}

}  // namespace plat::gfx
