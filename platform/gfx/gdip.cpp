#include "platform/gfx/gdip.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <optional>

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

// Output channel j (red, green, blue, alpha) of the colour matrix for the inputs v: the four channels
// from 0 to 1, then 1.
float matrix_channel(const ColorMatrix& cm, const float (&v)[5], int j) {
    float sum = 0;
    for (int i = 0; i < 5; ++i) sum += v[i] * cm.m[i][j];
    return sum;
}

// The colour matrix over the pixels of one draw. An output channel that takes one input channel alone
// (a fade's matrix, the identity with its alpha scaled, has only such channels) has 256 results, worked
// out once by the same sums in the same order: the inputs it does not take add the same signed zeros. A
// channel that mixes inputs is worked out pixel by pixel.
class MatrixChannels {
public:
    explicit MatrixChannels(const ColorMatrix& cm) : cm_(cm) {
        for (int j = 0; j < 4; ++j) {
            int inputs = 0;
            for (int i = 0; i < 4; ++i) {
                if (cm.m[i][j] != 0.0f) {
                    ++inputs;
                    source_[j] = i;
                }
            }
            if (inputs > 1) {
                source_[j] = -1;
                mixes_ = true;
                continue;
            }
            for (int c = 0; c < 256; ++c) {
                float v[5] = {0.0f, 0.0f, 0.0f, 0.0f, 1.0f};
                v[source_[j]] = c / 255.0f;
                results_[j][c] = static_cast<uint8_t>(to_byte(matrix_channel(cm, v, j)));
            }
        }
    }

    // The pixel's red, green, blue and alpha, replaced by the matrix's.
    void apply(int (&channels)[4]) const {
        int out[4];
        if (!mixes_) {
            for (int j = 0; j < 4; ++j) out[j] = results_[j][channels[source_[j]]];
        } else {
            const float v[5] = {channels[0] / 255.0f, channels[1] / 255.0f, channels[2] / 255.0f, channels[3] / 255.0f,
                                1.0f};
            for (int j = 0; j < 4; ++j)
                out[j] = source_[j] >= 0 ? results_[j][channels[source_[j]]] : to_byte(matrix_channel(cm_, v, j));
        }
        std::copy(std::begin(out), std::end(out), std::begin(channels));
    }

private:
    const ColorMatrix& cm_;
    int source_[4] = {0, 0, 0, 0};  // the one input of each output channel, -1 where it takes several
    bool mixes_ = false;            // a channel takes several inputs
    uint8_t results_[4][256] = {};
};

}  // namespace

Status Graphics::draw_image(const Image& image, const gfx::Rect& dest, int sx, int sy, int sw, int sh,
                            int unit, const ImageAttributes* attributes) {
    if (unit != UnitPixel || sw <= 0 || sh <= 0) return InvalidParameter;
    const gfx::Bitmap& src = image.pixels();
    gfx::Bitmap& dst = dc_->target();
    const bool own_alpha = src.has_alpha();
    const ColorMatrix* cm = attributes ? attributes->color_matrix() : nullptr;
    const std::optional<MatrixChannels> matrix = cm ? std::optional<MatrixChannels>(std::in_place, *cm) : std::nullopt;
    const gfx::Rect clipped = gfx::intersect(dest, dst.bounds());
    const int dw = dest.width(), dh = dest.height();
    // Drawn at its own width, a target column's source column is at the same offset (no division).
    const bool own_width = sw == dw;
    for (int y = clipped.top; y < clipped.bottom; ++y) {
        const int syy = sy + static_cast<int>(int64_t{y - dest.top} * sh / dh);
        if (syy < 0 || syy >= src.height()) continue;
        uint32_t* out = dst.row(y);
        const uint32_t* in = src.row(syy);
        for (int x = clipped.left; x < clipped.right; ++x) {
            const int sxx = own_width ? sx + (x - dest.left) : sx + static_cast<int>(int64_t{x - dest.left} * sw / dw);
            if (sxx < 0 || sxx >= src.width()) continue;
            const uint32_t p = in[sxx];
            int r = gfx::red_of(p), g = gfx::green_of(p), b = gfx::blue_of(p);
            int a = own_alpha ? static_cast<int>(p >> 24) : 255;
            if (matrix) {
                int channels[4] = {r, g, b, a};
                matrix->apply(channels);
                r = channels[0], g = channels[1], b = channels[2], a = channels[3];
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
