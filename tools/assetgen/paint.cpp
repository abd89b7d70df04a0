/*
 * Software drawing on bitmaps: colour arithmetic, shapes, text and whole-picture transforms.
 * Rectangles, frames, bevels, lines, gradients and text all end in fill_rect, which clips to the
 * bitmap, while circles, triangles and diamonds set single pixels. Colours computed by shade, mix,
 * lighten and scaled's averaging are kept off the key colour, so blending cannot open holes in a
 * keyed picture. The drawing functions write the colour they are given unchanged, so the key
 * itself can be painted on purpose. Nothing here keeps state between calls.
 */
#include "tools/assetgen/paint.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#define STB_EASY_FONT_IMPLEMENTATION
#include <stb_easy_font.h>

namespace qz7::assetgen {

using plat::gfx::blue_of;
using plat::gfx::green_of;
using plat::gfx::red_of;

// Hashes seed and position to a value from 0 to 255. The same arguments give the same value, so
// textures are repeatable and independent of painting order. Negative coordinates are fine, as the
// arithmetic is unsigned and wraps.
uint32_t noise(uint32_t seed, int x, int y) {
    uint32_t h = seed * 0x9E3779B1u ^ static_cast<uint32_t>(x) * 0x85EBCA77u ^ static_cast<uint32_t>(y) * 0xC2B2AE3Du;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    return h & 0xFF;
}

namespace {
int clamp8(int v) { return std::clamp(v, 0, 255); }
ColorRef avoid_key(ColorRef c) { return c == key_color ? rgb(254, 0, 254) : c; }
}  // namespace

// percent is the brightness that remains, not the amount removed: a channel of 200 at 45 becomes
// 90. Values above 100 brighten until the channel clamps at 255.
ColorRef shade(ColorRef c, int percent) {
    return avoid_key(rgb(clamp8(red_of(c) * percent / 100), clamp8(green_of(c) * percent / 100),
                         clamp8(blue_of(c) * percent / 100)));
}

ColorRef lighten(ColorRef c, int percent) { return mix(c, rgb(255, 255, 255), percent); }

// p runs from 0 for a to 100 for b. Division truncates toward zero, so going from 100 to 50 at 25
// percent gives 100 - 12 = 88.
ColorRef mix(ColorRef a, ColorRef b, int p) {
    auto m = [p](int x, int y) { return clamp8(x + (y - x) * p / 100); };
    return avoid_key(rgb(m(red_of(a), red_of(b)), m(green_of(a), green_of(b)), m(blue_of(a), blue_of(b))));
}

// The clipped bounds make an empty, negative or fully outside rectangle draw nothing, so callers
// may pass shapes that overhang the bitmap.
void fill_rect(Bitmap& b, int x, int y, int w, int h, ColorRef c) {
    const int x0 = std::max(x, 0), y0 = std::max(y, 0);
    const int x1 = std::min(x + w, b.width()), y1 = std::min(y + h, b.height());
    for (int yy = y0; yy < y1; ++yy) {
        uint32_t* row = b.row(yy);
        for (int xx = x0; xx < x1; ++xx) row[xx] = c;
    }
}

void frame_rect(Bitmap& b, int x, int y, int w, int h, ColorRef c, int t) {
    fill_rect(b, x, y, w, t, c);
    fill_rect(b, x, y + h - t, w, t, c);
    fill_rect(b, x, y, t, h, c);
    fill_rect(b, x + w - t, y, t, h, c);
}

void bevel_rect(Bitmap& b, int x, int y, int w, int h, ColorRef face, bool sunken, int depth) {
    fill_rect(b, x, y, w, h, face);
    const ColorRef light = lighten(face, 45), dark = shade(face, 45);
    const ColorRef tl = sunken ? dark : light, br = sunken ? light : dark;
    // Each pass draws a ring one pixel further in, hence the lengths shrink by 2 * i. The bottom
    // and right edges come last and so own the top-right and bottom-left corner pixels.
    for (int i = 0; i < depth; ++i) {
        fill_rect(b, x + i, y + i, w - 2 * i, 1, tl);
        fill_rect(b, x + i, y + i, 1, h - 2 * i, tl);
        fill_rect(b, x + i, y + h - 1 - i, w - 2 * i, 1, br);
        fill_rect(b, x + w - 1 - i, y + i, 1, h - 2 * i, br);
    }
}

// Bresenham's algorithm with dy held negative, so one error term serves every direction. Both ends
// are drawn: (0,0) to (3,1) visits (0,0), (1,0), (2,1), (3,1).
void draw_line(Bitmap& b, int x0, int y0, int x1, int y1, ColorRef c, int t) {
    const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
    const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    // Centres the square brush for odd t; an even t reaches one pixel further right and down.
    const int off = (t - 1) / 2;
    while (true) {
        fill_rect(b, x0 - off, y0 - off, t, t, c);
        // Tested after drawing and before stepping, so a line of zero length still leaves one
        // brush mark.
        if (x0 == x1 && y0 == y1) break;
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y0 += sy;
        }
    }
}

void fill_circle(Bitmap& b, int cx, int cy, int r, ColorRef c) {
    for (int y = -r; y <= r; ++y)
        for (int x = -r; x <= r; ++x)
            if (x * x + y * y <= r * r) b.set_pixel(cx + x, cy + y, c);
}

void fill_triangle(Bitmap& b, int x0, int y0, int x1, int y1, int x2, int y2, ColorRef c) {
    const int minx = std::min({x0, x1, x2}), maxx = std::max({x0, x1, x2});
    const int miny = std::min({y0, y1, y2}), maxy = std::max({y0, y1, y2});
    auto edge = [](int ax, int ay, int bx, int by, int px, int py) {
        return (bx - ax) * (py - ay) - (by - ay) * (px - ax);
    };
    for (int y = miny; y <= maxy; ++y)
        for (int x = minx; x <= maxx; ++x) {
            const int e0 = edge(x0, y0, x1, y1, x, y), e1 = edge(x1, y1, x2, y2, x, y),
                      e2 = edge(x2, y2, x0, y0, x, y);
            // The three signs agree inside the triangle, all positive or all negative depending on
            // the corner order, so either order works. Zero counts as inside, so pixels on an edge
            // are painted, and triangles sharing an edge overlap there.
            if ((e0 >= 0 && e1 >= 0 && e2 >= 0) || (e0 <= 0 && e1 <= 0 && e2 <= 0)) b.set_pixel(x, y, c);
        }
}

void vertical_gradient(Bitmap& b, int x, int y, int w, int h, ColorRef top, ColorRef bottom) {
    // Dividing by h - 1 makes the last row exactly bottom: five rows use 0, 25, 50, 75 and 100
    // percent. A single row takes top and avoids dividing by zero.
    for (int i = 0; i < h; ++i) fill_rect(b, x, y + i, w, 1, mix(top, bottom, h > 1 ? i * 100 / (h - 1) : 0));
}

// Measures from pixel centres, in doubled coordinates. In a 4 by 2 box, pixel (0,0) gives 3*2 +
// 1*4 = 10 > 8 and is out, while (1,0) gives 6 and is in.
bool in_diamond(int x, int y, int w, int h) {
    // |2x+1-w|/w + |2y+1-h|/h <= 1, kept in integers.
    const int64_t ax = std::abs(2 * x + 1 - w), ay = std::abs(2 * y + 1 - h);
    return ax * h + ay * w <= int64_t{w} * h;
}

void fill_diamond(Bitmap& b, int x, int y, int w, int h, ColorRef c) {
    for (int yy = 0; yy < h; ++yy)
        for (int xx = 0; xx < w; ++xx)
            if (in_diamond(xx, yy, w, h)) b.set_pixel(x + xx, y + yy, c);
}

void diamond_outline(Bitmap& b, int x, int y, int w, int h, ColorRef c) {
    for (int yy = 0; yy < h; ++yy)
        for (int xx = 0; xx < w; ++xx) {
            if (!in_diamond(xx, yy, w, h)) continue;
            // Neighbours beyond the box fail in_diamond as well, so pixels touching the box border
            // count as edge. The outline lies within the area fill_diamond covers.
            const bool edge = !in_diamond(xx - 1, yy, w, h) || !in_diamond(xx + 1, yy, w, h) ||
                              !in_diamond(xx, yy - 1, w, h) || !in_diamond(xx, yy + 1, w, h);
            if (edge) b.set_pixel(x + xx, y + yy, c);
        }
}

namespace {
struct Quad {
    int x0, y0, x1, y1;
};

std::vector<Quad> text_quads(std::string_view text) {
    // stb reads up to a terminating zero, which a string_view need not have.
    std::string copy(text);
    // The font stops at the first quad that no longer fits, and a single character may need a dozen
    // (an "8" drawn in five would read "?"): grow the buffer until a quad's worth stays free.
    constexpr size_t quad_bytes = 64;
    std::vector<char> buffer(copy.size() * 16 * quad_bytes + quad_bytes);
    int n = 0;
    for (;;) {
        n = stb_easy_font_print(0, 0, copy.data(), nullptr, buffer.data(), static_cast<int>(buffer.size()));
        // One character starts with 1088 bytes, enough for 16 quads plus a spare. A 17th would use
        // up the spare, so the buffer doubles and the text is laid out again from the start.
        if (static_cast<size_t>(n) * quad_bytes + quad_bytes <= buffer.size()) break;
        buffer.resize(buffer.size() * 2);
    }
    std::vector<Quad> quads;
    quads.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        const float* v = reinterpret_cast<const float*>(buffer.data() + static_cast<size_t>(i) * 64);
        // Four vertices of 16 bytes: x, y, z, colour; the first and third are opposite corners.
        const float* v2 = reinterpret_cast<const float*>(buffer.data() + static_cast<size_t>(i) * 64 + 32);
        quads.push_back({static_cast<int>(v[0]), static_cast<int>(v[1]), static_cast<int>(v2[0]),
                         static_cast<int>(v2[1])});
    }
    return quads;
}
}  // namespace

int text_width(std::string_view text, int scale) {
    std::string copy(text);
    return stb_easy_font_width(copy.data()) * scale;
}

int text_height(int scale) { return 7 * scale; }

void draw_text(Bitmap& b, int x, int y, std::string_view text, ColorRef c, int scale) {
    for (const Quad& q : text_quads(text))
        fill_rect(b, x + std::min(q.x0, q.x1) * scale, y + std::min(q.y0, q.y1) * scale,
                  std::abs(q.x1 - q.x0) * scale, std::abs(q.y1 - q.y0) * scale, c);
}

// Text wider or taller than the box overhangs it on both sides, since only the bitmap's edges
// clip. The outline is eight copies shifted by one pixel at any scale, drawn first so the text
// stays on top.
void draw_text_centered(Bitmap& b, int x, int y, int w, int h, std::string_view text, ColorRef c, int scale,
                        ColorRef outline) {
    const int tx = x + (w - text_width(text, scale)) / 2;
    const int ty = y + (h - text_height(scale)) / 2;
    if (outline != c_no_outline())
        for (int oy = -1; oy <= 1; ++oy)
            for (int ox = -1; ox <= 1; ++ox)
                if (ox || oy) draw_text(b, tx + ox, ty + oy, text, outline, scale);
    draw_text(b, tx, ty, text, c, scale);
}

void blit(Bitmap& dst, const Bitmap& src, int dx, int dy) { dst.copy_from(src, dx, dy); }

Bitmap mirrored(const Bitmap& b) {
    Bitmap out(b.width(), b.height());
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x) out.set_pixel(b.width() - 1 - x, y, b.pixel(x, y));
    return out;
}

Bitmap lightened(const Bitmap& b, int percent) {
    Bitmap out = b;
    // Key pixels are skipped and lighten never returns the key, so the transparent shape stays
    // exactly the same.
    for (uint32_t& p : out.pixels())
        if (p != key_color) p = lighten(p, percent);
    return out;
}

Bitmap scaled(const Bitmap& b, int w, int h, bool keyed) {
    Bitmap out(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Averages a block of source pixels per target pixel. Shrinking 10 columns to 4 reads
            // 0-1, 2-4, 5-6 and 7-9; when enlarging, the max keeps at least one column in the
            // block.
            const int sx0 = x * b.width() / w, sx1 = std::max(sx0 + 1, (x + 1) * b.width() / w);
            const int sy0 = y * b.height() / h, sy1 = std::max(sy0 + 1, (y + 1) * b.height() / h);
            int r = 0, g = 0, bl = 0, n = 0, keys = 0;
            for (int yy = sy0; yy < sy1; ++yy)
                for (int xx = sx0; xx < sx1; ++xx) {
                    const ColorRef p = b.pixel(xx, yy);
                    // Key pixels are counted but kept out of the sums, otherwise their colour
                    // would bleed into the sprite's rim.
                    if (keyed && p == key_color) {
                        ++keys;
                        continue;
                    }
                    r += red_of(p);
                    g += green_of(p);
                    bl += blue_of(p);
                    ++n;
                }
            // The key wins only with a strict majority: two key and two coloured pixels give the
            // average of the coloured ones. The n == 0 test also guards the division below.
            if (n == 0 || keys > n)
                out.set_pixel(x, y, key_color);
            else
                out.set_pixel(x, y, avoid_key(rgb(r / n, g / n, bl / n)));
        }
    return out;
}

}  // namespace qz7::assetgen
