#include "platform/gfx/bitmap.h"

#include <algorithm>

namespace plat::gfx {

void Bitmap::fill(const Rect& r, ColorRef c) {
    Rect clipped = intersect(r, {0, 0, width_, height_});
    for (int y = clipped.top; y < clipped.bottom; ++y)
        std::fill(row(y) + clipped.left, row(y) + clipped.right, c);
}

void Bitmap::resize(int width, int height, ColorRef fill) {
    Bitmap next(width, height, fill);
    next.copy_from(*this, 0, 0);
    *this = std::move(next);
}

void Bitmap::copy_from(const Bitmap& src, int x, int y) {
    Rect target = intersect({x, y, x + src.width_, y + src.height_}, {0, 0, width_, height_});
    for (int ty = target.top; ty < target.bottom; ++ty)
        std::copy(src.row(ty - y) + (target.left - x), src.row(ty - y) + (target.right - x),
                  row(ty) + target.left);
}

}  // namespace plat::gfx
