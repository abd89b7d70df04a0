#pragma once
// A block of pixels in the common format, row after row from the top. Window backing stores are
// bitmaps; device contexts draw into them.
#include <cstdint>
#include <vector>

#include "platform/gfx/color.h"
#include "platform/gfx/geometry.h"

namespace plat::gfx {

class Bitmap {
  public:
    Bitmap() = default;
    Bitmap(int width, int height, ColorRef fill = 0)
        : width_(width > 0 ? width : 0),
          height_(height > 0 ? height : 0),
          pixels_(static_cast<size_t>(width_) * height_, fill) {}

    int width() const { return width_; }
    int height() const { return height_; }
    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
    ColorRef pixel(int x, int y) const { return contains(x, y) ? pixels_[index(x, y)] : CLR_INVALID; }
    void set_pixel(int x, int y, ColorRef c) {
        if (contains(x, y)) pixels_[index(x, y)] = c;
    }
    void fill(const Rect& r, ColorRef c);
    // Changes the size, keeping the pixels of the common top-left part.
    void resize(int width, int height, ColorRef fill = 0);
    // Copies src over this bitmap at (x, y), clipped to both.
    void copy_from(const Bitmap& src, int x, int y);

    uint32_t* row(int y) { return pixels_.data() + static_cast<size_t>(y) * width_; }
    const uint32_t* row(int y) const { return pixels_.data() + static_cast<size_t>(y) * width_; }
    const std::vector<uint32_t>& pixels() const { return pixels_; }

  private:
    size_t index(int x, int y) const { return static_cast<size_t>(y) * width_ + x; }
    int width_ = 0, height_ = 0;
    std::vector<uint32_t> pixels_;
};

}  // namespace plat::gfx
