#pragma once
// Drawing primitives for the generated pictures. Everything is integer or fixed-seed arithmetic so the
// same call gives the same pixels on every machine.
#include <cstdint>
#include <string_view>

#include "platform/gfx/bitmap.h"

namespace qz7::assetgen {

using plat::gfx::Bitmap;
using plat::gfx::ColorRef;
using plat::gfx::rgb;

// The colour key of every keyed sheet: pixel (0,0) holds it, and no artwork may use it.
constexpr ColorRef key_color = rgb(255, 0, 255);

constexpr ColorRef c_no_outline() { return 0xFFFFFFFFu; }

// Deterministic per-pixel noise in 0..255.
uint32_t noise(uint32_t seed, int x, int y);
// Multiplies each channel by percent / 100, clamped; never lands on the key colour.
ColorRef shade(ColorRef c, int percent);
// Moves a colour toward white by percent.
ColorRef lighten(ColorRef c, int percent);
ColorRef mix(ColorRef a, ColorRef b, int percent_of_b);

void fill_rect(Bitmap& b, int x, int y, int w, int h, ColorRef c);
void frame_rect(Bitmap& b, int x, int y, int w, int h, ColorRef c, int thickness = 1);
// A raised (or sunken) bevelled panel.
void bevel_rect(Bitmap& b, int x, int y, int w, int h, ColorRef face, bool sunken = false, int depth = 2);
void draw_line(Bitmap& b, int x0, int y0, int x1, int y1, ColorRef c, int thickness = 1);
void fill_circle(Bitmap& b, int cx, int cy, int r, ColorRef c);
void fill_triangle(Bitmap& b, int x0, int y0, int x1, int y1, int x2, int y2, ColorRef c);
void vertical_gradient(Bitmap& b, int x, int y, int w, int h, ColorRef top, ColorRef bottom);

// The map tile: a diamond touching the middles of the cell's sides.
bool in_diamond(int x, int y, int w, int h);
void fill_diamond(Bitmap& b, int x, int y, int w, int h, ColorRef c);
void diamond_outline(Bitmap& b, int x, int y, int w, int h, ColorRef c);

// Text in the generator's own stroke font (no system fonts, so the pixels are the same everywhere).
int text_width(std::string_view text, int scale = 1);
int text_height(int scale = 1);
void draw_text(Bitmap& b, int x, int y, std::string_view text, ColorRef c, int scale = 1);
// Centred in the box, with a one-pixel outline when outline differs from c.
void draw_text_centered(Bitmap& b, int x, int y, int w, int h, std::string_view text, ColorRef c,
                        int scale = 1, ColorRef outline = c_no_outline());

// Copies a cell of src, in frame coordinates, into dst.
void blit(Bitmap& dst, const Bitmap& src, int dx, int dy);
Bitmap mirrored(const Bitmap& b);
// Every non-key pixel brightened by percent.
Bitmap lightened(const Bitmap& b, int percent);
// Box-filter scaling of a whole sheet to another size; key pixels stay key where they dominate.
Bitmap scaled(const Bitmap& b, int w, int h, bool keyed);

}  // namespace qz7::assetgen
