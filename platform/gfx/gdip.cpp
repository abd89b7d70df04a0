#include "platform/gfx/gdip.h"

#include <algorithm>
#include <cmath>
#include <fstream>

#include "platform/fs.h"

namespace plat::gdip {

std::shared_ptr<Image> Image::from_file(const std::string& path) {
    if (!std::ifstream(fs::native(path), std::ios::binary))
        throw GdiplusError(FileNotFound, "cannot open " + fs::display_path(path));
    try {
        return std::make_shared<Image>(gfx::load_image_file(path));
    } catch (const gfx::ImageError& e) {
        throw GdiplusError(UnknownImageFormat, e.what());
    }
}

ColorMatrix ColorMatrix::identity() {
    ColorMatrix c;
    for (int i = 0; i < 5; ++i) c.m[i][i] = 1.0f;
    return c;
}

Status Graphics::draw_image(const Image& image, int x, int y) {
    return draw_image(image, gfx::rect_from_size(x, y, image.width(), image.height()), 0, 0, image.width(),
                      image.height(), UnitPixel, nullptr);
}

namespace {

int to_byte(float v) {
    return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

Status Graphics::draw_image(const Image& image, const gfx::Rect& dest, int sx, int sy, int sw, int sh,
                            int unit, const ImageAttributes* attributes) {
    if (unit != UnitPixel || sw <= 0 || sh <= 0) return InvalidParameter;
    const gfx::Bitmap& src = image.pixels();
    gfx::Bitmap& dst = dc_->target();
    const bool own_alpha = src.has_alpha();
    const ColorMatrix* cm = attributes ? attributes->color_matrix() : nullptr;
    const gfx::Rect clipped = gfx::intersect(dest, dst.bounds());
    const int dw = dest.width(), dh = dest.height();
    for (int y = clipped.top; y < clipped.bottom; ++y) {
        const int syy = sy + static_cast<int>(int64_t{y - dest.top} * sh / dh);
        if (syy < 0 || syy >= src.height()) continue;
        uint32_t* out = dst.row(y);
        const uint32_t* in = src.row(syy);
        for (int x = clipped.left; x < clipped.right; ++x) {
            const int sxx = sx + static_cast<int>(int64_t{x - dest.left} * sw / dw);
            if (sxx < 0 || sxx >= src.width()) continue;
            const uint32_t p = in[sxx];
            int r = gfx::red_of(p), g = gfx::green_of(p), b = gfx::blue_of(p);
            int a = own_alpha ? static_cast<int>(p >> 24) : 255;
            if (cm) {
                const float v[5] = {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f, 1.0f};
                float o[4];
                for (int j = 0; j < 4; ++j) {
                    // Summed in a local, not in o[j]: the same sums in the same order, without a
                    // store and load of each partial sum.
                    float sum = 0;
                    for (int i = 0; i < 5; ++i) sum += v[i] * cm->m[i][j];
                    o[j] = sum;
                }
                r = to_byte(o[0]), g = to_byte(o[1]), b = to_byte(o[2]), a = to_byte(o[3]);
            }
            if (a == 0) continue;
            if (a == 255) {
                out[x] = gfx::rgb(r, g, b);
                continue;
            }
            const uint32_t d = out[x];
            auto mix = [a](int s, int t) { return (s * a + t * (255 - a) + 127) / 255; };
            out[x] = gfx::rgb(mix(r, gfx::red_of(d)), mix(g, gfx::green_of(d)), mix(b, gfx::blue_of(d)));
        }
    }
    dst.touch();
    return Ok;
}

}  // namespace plat::gdip
