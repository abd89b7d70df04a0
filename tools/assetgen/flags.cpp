/*
 * Draws small flags from plain shapes, choosing the drawing by a country number. paint_framed_flag
 * paints a cloth two pixels smaller each way into its own bitmap, copies it inside the frame
 * position and outlines it; paint_flag_cloth picks the drawing for the number. The painters under
 * flag_art take their measures from the size of the bitmap they get, through the rounding helper
 * at(), and some drop or simplify details too small to show. No state is shared beyond constants,
 * but order matters: each painter covers its ground first, and later shapes overwrite earlier
 * ones.
 */
#include "tools/assetgen/flags.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace qz7::assetgen {
namespace flag_art {

// This palette is shared, so changing a value recolours each flag that names it. Shades belonging
// to a single flag are written inline in paint_flag_cloth.
constexpr ColorRef red = rgb(206, 17, 38);
constexpr ColorRef white = rgb(255, 255, 255);
constexpr ColorRef black = rgb(0, 0, 0);
constexpr ColorRef navy = rgb(1, 33, 105);
constexpr ColorRef french_blue = rgb(0, 35, 149);
constexpr ColorRef russian_blue = rgb(0, 57, 166);
constexpr ColorRef dutch_blue = rgb(33, 70, 139);
constexpr ColorRef greek_blue = rgb(13, 94, 175);
constexpr ColorRef swedish_blue = rgb(0, 86, 150);
constexpr ColorRef sky_blue = rgb(0, 161, 222);
constexpr ColorRef green = rgb(0, 140, 69);
constexpr ColorRef dark_green = rgb(0, 102, 0);
constexpr ColorRef yellow = rgb(253, 218, 36);
constexpr ColorRef golden = rgb(250, 200, 20);
constexpr ColorRef orange = rgb(255, 136, 62);
constexpr ColorRef carmine = rgb(158, 48, 57);
constexpr ColorRef brown = rgb(130, 82, 40);
// The plain cloth for a country number that has no drawing of its own.
constexpr ColorRef cloth_grey = rgb(182, 182, 182);
constexpr ColorRef frame = rgb(24, 24, 24);

// size * num / den, rounded to the nearest pixel.
int at(int size, int num, int den) {
    // Adding den / 2 before the truncating division rounds to nearest for sizes of zero and up.
    // For a size of 11, at(11, 1, 3) is 12 / 3 = 4 and at(11, 2, 3) is 23 / 3 = 7. With num equal
    // to den the result is exactly size, so the last edge lands on the border of the cloth.
    return (size * num + den / 2) / den;
}

// A bar thickness that leaves the same margin on both sides of a cloth of this size.
int centred(int size, int want) {
    // The margins are equal when size and thickness are both odd or both even, so a mismatch adds
    // one pixel: 3 on a size of 12 becomes 4, leaving 4 on each side. The result may therefore be
    // one more than asked.
    return (size - want) % 2 ? want + 1 : want;
}

// Stripes across (or, vertical, along) the cloth, in proportion to their weights.
void stripes(Bitmap& c, bool vertical, std::initializer_list<ColorRef> colours,
             std::initializer_list<int> weights = {}) {
    // Either no weights or at least one per colour must be given, since the loop below indexes
    // them without a check.
    std::vector<int> w(weights);
    if (w.empty()) w.assign(colours.size(), 1);
    int total = 0;
    for (int v : w) total += v;
    const int size = vertical ? c.width() : c.height();
    int sum = 0;
    size_t i = 0;
    for (ColorRef colour : colours) {
        // Both edges come from the running sum rather than from a rounded stripe width, so a
        // stripe starts exactly where the previous one ended and the last ends at size. Three
        // equal stripes on 11 pixels have edges 0, 4, 7 and 11, giving 4, 3 and 4. Painters that
        // place something inside a stripe repeat the same at() call to hit the same edge.
        const int from = at(size, sum, total);
        sum += w[i++];
        const int to = at(size, sum, total);
        if (vertical)
            fill_rect(c, from, 0, to - from, c.height(), colour);
        else
            fill_rect(c, 0, from, c.width(), to - from, colour);
    }
}

// A Nordic cross whose upright is centred at num/den of the width; bar is its thickness as a share of
// the height, border (when given) the colour that outlines it.
void nordic_cross(Bitmap& c, ColorRef field, ColorRef cross, int num, int den, int bar_num, int bar_den,
                  const ColorRef* border = nullptr) {
    const int w = c.width(), h = c.height();
    fill_rect(c, 0, 0, w, h, field);
    // At least one pixel thick, and adjusted so that the horizontal bar sits in the middle of the
    // height. For a height of 14 and 4/28, at() gives 70 / 28 = 2, which already fits.
    const int inner = centred(h, std::max(1, at(h, bar_num, bar_den)));
    const int edge = border ? std::max(1, at(h, 1, 16)) : 0;
    const int cx = at(w, num, den);
    auto bars = [&](int t, ColorRef colour) {
        fill_rect(c, cx - t / 2, 0, t, h, colour);
        fill_rect(c, 0, (h - t) / 2, w, t, colour);
    };
    // The border is the same pair of bars, wider by edge on both sides, so its parity matches the
    // inner bars and both stay aligned. Both border bars go down before the cross; drawn bar by
    // bar, one border would cut through the other arm where they meet.
    if (border) bars(inner + 2 * edge, *border);
    bars(inner, cross);
}

// The unit star (radius 1000), outer and inner points alternating from the top.
constexpr int star_points[10][2] = {{0, -1000}, {225, -309}, {951, -309}, {363, 118},   {588, 809},
                                    {0, 382},   {-588, 809}, {-363, 118}, {-951, -309}, {-225, -309}};

// Fills ten triangles that fan out from the centre, one for each side of the outline. A radius of
// 1 gives a plus of five pixels and a radius of 0 or less a single pixel, since the outline has no
// room for points there.
void star(Bitmap& c, int cx, int cy, int r, ColorRef colour) {
    if (r <= 1) {
        c.set_pixel(cx, cy, colour);
        if (r == 1) {
            c.set_pixel(cx - 1, cy, colour);
            c.set_pixel(cx + 1, cy, colour);
            c.set_pixel(cx, cy - 1, colour);
        }
        return;
    }
    auto point = [&](int i, int& x, int& y) {
        // Half a unit is added away from zero because division truncates towards zero; this keeps
        // left and right mirrored. With r = 3, the point at 951 gives 3353 / 1000 = 3 and the one
        // at -951 gives -3. The index wraps at 10, so the last triangle closes on the first point.
        x = cx + (star_points[i % 10][0] * r + (star_points[i % 10][0] < 0 ? -500 : 500)) / 1000;
        y = cy + (star_points[i % 10][1] * r + (star_points[i % 10][1] < 0 ? -500 : 500)) / 1000;
    };
    for (int i = 0; i < 10; ++i) {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        point(i, x0, y0);
        point(i + 1, x1, y1);
        fill_triangle(c, cx, cy, x0, y0, x1, y1, colour);
    }
}

// A pentagram drawn in outline, as on the Moroccan flag.
void pentagram(Bitmap& c, int cx, int cy, int r, ColorRef colour, int thickness) {
    for (int i = 0; i < 5; ++i) {
        // Even indices are the outer points. Each line joins a point to the second one after it,
        // giving 0-4, 2-6, 4-8, 6-0 and 8-2, which crosses into the five-pointed outline without
        // using the inner points.
        const int a = (2 * i) % 10, b = (2 * i + 4) % 10;
        draw_line(c, cx + star_points[a][0] * r / 1000, cy + star_points[a][1] * r / 1000,
                  cx + star_points[b][0] * r / 1000, cy + star_points[b][1] * r / 1000, colour, thickness);
    }
}

// A crescent opening towards the fly, cut out of a disc by one of the ground colour.
void crescent(Bitmap& c, int cx, int cy, int r, ColorRef colour, ColorRef ground) {
    fill_circle(c, cx, cy, r, colour);
    // At this size the proportions below would round too coarsely, so the cut is fixed: one pixel
    // to the right and one pixel smaller.
    if (r <= 2) {
        fill_circle(c, cx + 1, cy, r - 1, ground);
        return;
    }
    // The cutting disc can reach past the first one: with r = 5 it is centred 2 to the right with
    // radius 4, so its edge is at 6. It paints over what is there, so ground must be the colour
    // already surrounding the crescent.
    fill_circle(c, cx + std::max(1, at(r, 2, 5)), cy, at(r, 4, 5), ground);
}

// The crescent with a star before its opening.
void crescent_and_star(Bitmap& c, int cx, int cy, int r, ColorRef colour, ColorRef ground) {
    crescent(c, cx, cy, r, colour, ground);
    // Drawn after the crescent because the cutting disc reaches into the star's place. With r = 5
    // the star is centred 6 to the right with radius 3, and the reverse order would erase part of
    // it.
    star(c, cx + at(r, 11, 10), cy, std::max(1, at(r, 1, 2)), colour);
}

// Mask pictures scaled to the box (nearest pixel); 'X' marks the drawn pixels.
void mask(Bitmap& c, std::initializer_list<const char*> rows, int x, int y, int w, int h, ColorRef colour) {
    const std::vector<const char*> r(rows);
    // The width is read from the first row, so there must be at least one row and the others must
    // be no shorter.
    const int mh = static_cast<int>(r.size()), mw = static_cast<int>(std::char_traits<char>::length(r[0]));
    for (int yy = 0; yy < h; ++yy)
        for (int xx = 0; xx < w; ++xx)
            if (r[static_cast<size_t>(yy * mh / h)][xx * mw / w] == 'X') c.set_pixel(x + xx, y + yy, colour);
}

// The double-headed eagle, heads turned outwards, as small as a flag can hold it.
void double_eagle(Bitmap& c, int cx, int cy, int height, ColorRef colour) {
    // From a height of 10 the detailed 17 by 13 mask is used, keeping its proportions; at a height
    // of 13 it is drawn cell for cell.
    if (height >= 10) {
        const int w = at(height, 17, 13);
        // clang-format off
        mask(c, {"X.X..XX...XX..X.X",
                 "XXX.XXX...XXX.XXX",
                 "XXXX..XX.XX..XXXX",
                 "XXXXX..XXX..XXXXX",
                 ".XXXXXXXXXXXXXXX.",
                 ".XXXXXXXXXXXXXXX.",
                 "..XXXXXXXXXXXXX..",
                 "...XXXXXXXXXXX...",
                 "....XX.XXX.XX....",
                 ".......XXX.......",
                 ".....XXXXXXX.....",
                 "....X.XXXXX.X....",
                 "......X.X.X......"},
             cx - w / 2, cy - height / 2, w, height, colour);
        // clang-format on
        return;
    }
    // Below 10 a coarser 9 by 6 mask takes over. The height is raised to at least 5, so a request
    // for less is drawn taller than asked.
    const int h = std::max(5, height), w = at(h, 9, 6);
    // clang-format off
    mask(c, {"X..X.X..X",
             "XX.XXX.XX",
             "XXXXXXXXX",
             ".XXXXXXX.",
             "...XXX...",
             "..X.X.X.."},
         cx - w / 2, cy - h / 2, w, h, colour);
    // clang-format on
}

// Union Flag: the crosses of St George, St Andrew and St Patrick, the red saltire counterchanged (the
// broad white above the red at the hoist). Each pixel is placed by its centre's distance from the two
// diagonals, so the saltire keeps its width at every size.
void union_flag(Bitmap& c) {
    const int w = c.width(), h = c.height();
    fill_rect(c, 0, 0, w, h, navy);
    const double length = std::sqrt(double(w) * w + double(h) * h);
    // Half the width of the white saltire and the full width of the red one, in pixels. A height
    // of 20 gives 2.0 and about 1.33. The minimums keep thin diagonals from breaking up: at a
    // height of 6 the shares of 0.6 and 0.4 are raised to 0.8 and 0.7.
    const double white_half = std::max(0.8, h / 10.0), red_width = std::max(0.7, h / 15.0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const double px = x + 0.5, py = y + 0.5;
            // Signed distances: positive below the falling diagonal and above the rising one.
            const double falling = (py * w - px * h) / length, rising = (w * h - px * h - py * w) / length;
            const bool hoist = px < w / 2.0;
            // Turns the signs so that a positive value is the side of the diagonal that carries
            // red: below both diagonals in the hoist half and above both in the other. The swap at
            // the middle of the width is what counterchanges the saltire.
            const double red_falling = hoist ? falling : -falling, red_rising = hoist ? -rising : rising;
            // A pixel too far from both diagonals keeps the navy ground.
            if (std::abs(falling) > white_half && std::abs(rising) > white_half) continue;
            const bool on_red =
                (red_falling >= 0 && red_falling < red_width && std::abs(falling) <= white_half) ||
                (red_rising >= 0 && red_rising < red_width && std::abs(rising) <= white_half);
            c.set_pixel(x, y, on_red ? red : white);
        }
    const int edge = std::max(1, at(h, 1, 15));
    // The minimum of 3 leaves a red line at least one pixel wide after the white edge is taken off
    // both sides. On 24 by 15, edge is 1 and across is 5, while upright becomes 6 to sit evenly in
    // the width.
    const int across = centred(h, std::max(3, at(h, 3, 10))), upright = centred(w, across);
    // The upright cross goes over the saltire, and both white bars precede both red ones, so no
    // white edge runs through the middle of the red cross.
    fill_rect(c, 0, (h - across) / 2, w, across, white);
    fill_rect(c, (w - upright) / 2, 0, upright, h, white);
    fill_rect(c, 0, (h - across) / 2 + edge, w, across - 2 * edge, red);
    fill_rect(c, (w - upright) / 2 + edge, 0, upright - 2 * edge, h, red);
}

// An ensign: the Union Flag in the upper hoist quarter of a plain field.
void ensign(Bitmap& c, ColorRef field) {
    fill_rect(c, 0, 0, c.width(), c.height(), field);
    // The canton gets a bitmap of its own because union_flag measures and fills the whole bitmap
    // it is given. A 24 by 16 cloth yields a 12 by 8 canton.
    Bitmap canton(std::max(1, c.width() / 2), std::max(1, c.height() / 2));
    union_flag(canton);
    c.copy_from(canton, 0, 0);
}

// A triangle from the whole hoist to a point apex_x into the cloth.
void hoist_triangle(Bitmap& c, int apex_x, ColorRef colour) {
    const int h = c.height();
    fill_triangle(c, 0, 0, 0, h - 1, apex_x, (h - 1) / 2, colour);
    // An even height has no middle row, so a second triangle points at the row below: a height of
    // 16 uses rows 7 and 8, which keeps the shape symmetrical about the centre.
    if (h % 2 == 0) fill_triangle(c, 0, 0, 0, h - 1, apex_x, h / 2, colour);
}

// A small plain shield: a rectangle with a pointed foot.
void shield(Bitmap& c, int x, int y, int w, int h, ColorRef colour) {
    const int body = std::max(1, h * 2 / 3);
    fill_rect(c, x, y, w, body, colour);
    // The foot starts on the last row of the body, so no gap opens between them. With h = 9 the
    // body covers rows 0 to 5 and the foot runs from row 5 to row 8.
    fill_triangle(c, x, y + body - 1, x + w - 1, y + body - 1, x + (w - 1) / 2, y + h - 1, colour);
}

// Below a height of 5 a shield cannot hold a cross, so a 3 by 3 red square with a white centre
// stands for it.
void savoy_shield(Bitmap& c, int cx, int cy, int h) {
    if (h < 5) {
        fill_rect(c, cx - 1, cy - 1, 3, 3, red);
        c.set_pixel(cx, cy, white);
        return;
    }
    const int w = std::max(4, at(h, 4, 5));
    const int x = cx - w / 2, y = cy - h / 2;
    shield(c, x, y, w, h, french_blue);
    // The red shield is inset by one pixel in the blue one, which leaves the blue as a border.
    shield(c, x + 1, y + 1, w - 2, h - 2, red);
    const int arm = std::max(1, w / 5);
    fill_rect(c, x + (w - arm) / 2, y + 1, arm, h * 2 / 3, white);
    fill_rect(c, x + 1, y + (h * 2 / 3 - arm) / 2 + 1, w - 2, arm, white);
}

// Stars in rows across a canton, every other pixel, the rows staggered.
void star_field(Bitmap& c, int w, int h) {
    // Rows 1, 3 and 5 start at x = 1, 2 and 1. The bounds leave the outermost pixels in the ground
    // colour, and an area narrower or lower than 3 gets no star.
    for (int y = 1; y < h - 1; y += 2)
        for (int x = 1 + (y / 2) % 2; x < w - 1; x += 2) c.set_pixel(x, y, white);
}

void united_states(Bitmap& c) {
    const int w = c.width(), h = c.height();
    // The stripe count falls with the height so that stripes stay visible. It is odd each time, so
    // the first and the last stripe are both red.
    const int n = h >= 18 ? 13 : (h >= 12 ? 7 : 5);
    for (int i = 0; i < n; ++i)
        fill_rect(c, 0, at(h, i, n), w, at(h, i + 1, n) - at(h, i, n), i % 2 ? white : red);
    // The canton's lower edge is computed like a stripe edge, so it ends exactly between two
    // stripes: after 7 of 13, 4 of 7 or 3 of 5. At a height of 26 that is 14 rows. Its width
    // follows the height but is held to half the cloth.
    const int ch = at(h, (n + 1) / 2, n), cw = std::min(w / 2, at(h, 19, 25));
    fill_rect(c, 0, 0, cw, ch, navy);
    star_field(c, cw, ch);
}

void greece(Bitmap& c) {
    const int w = c.width(), h = c.height();
    for (int i = 0; i < 9; ++i)
        fill_rect(c, 0, at(h, i, 9), w, at(h, i + 1, 9) - at(h, i, 9), i % 2 ? white : greek_blue);
    // The same expression as the lower edge of the fifth stripe, so the square canton ends flush
    // with it. At a height of 18 the side is 10 and the bar 2, leaving 4 pixels of blue on either
    // side.
    const int side = at(h, 5, 9);
    fill_rect(c, 0, 0, side, side, greek_blue);
    const int bar = std::max(1, at(h, 1, 9));
    fill_rect(c, (side - bar) / 2, 0, bar, side, white);
    fill_rect(c, 0, (side - bar) / 2, side, bar, white);
}

void egypt(Bitmap& c) {
    const int w = c.width(), h = c.height();
    fill_rect(c, 0, 0, w, h, red);
    // Three crescents, each holding a star where there is room for one.
    const int r = std::max(2, at(h, 1, 5));
    for (const auto& [x, y] : {std::pair{at(w, 3, 10), at(h, 7, 25)}, std::pair{at(w, 3, 10), at(h, 18, 25)},
                               std::pair{at(w, 3, 5), h / 2}}) {
        crescent(c, x, y, r, white, red);
        // Room for the star begins at a height of 18, where r becomes 4. A radius of 1 makes it
        // the five-pixel plus.
        if (r >= 4) star(c, x + r / 2 + 1, y, 1, white);
    }
}

void persia(Bitmap& c) {
    const int w = c.width(), h = c.height();
    stripes(c, false, {green, white, red});
    // The actual height of the middle stripe, from the same rounded edges that stripes() used. At
    // a height of 14 it is 9 - 5 = 4 and the flag stays plain; at 15 it is 5 and the lion is drawn
    // 3 rows high.
    const int band = at(h, 2, 3) - at(h, 1, 3);
    if (band < 5) return;
    // The lion passant with the sun rising behind it.
    const int lw = at(band, 8, 5), lh = band - 2, x = (w - lw) / 2, y = at(h, 1, 3) + 1;
    // The sun is painted first so that the lion covers its lower part.
    fill_circle(c, x + lw * 2 / 3, y + lh / 3, std::max(1, lh / 3), yellow);
    mask(c, {"......XX", "X....XXX", ".XXXXXX.", ".XXXXXX.", ".X.X.X.X"}, x, y, lw, lh, golden);
}

void mexico(Bitmap& c) {
    const int w = c.width(), h = c.height();
    stripes(c, true, {green, white, red});
    const int bw = at(w, 2, 3) - at(w, 1, 3);
    // The eagle keeps two pixels clear on each side of the white stripe, so a stripe of 6 leaves
    // it 2 wide and a narrower one is left plain.
    if (bw < 6) return;
    // The eagle on its cactus.
    const int ew = bw - 4, eh = std::max(3, h * 2 / 5), x = at(w, 1, 3) + 2, y = (h - eh) / 2;
    mask(c, {"..XX..", ".XXXX.", "XXXXXX", ".XXXX.", "..XX.."}, x, y, ew, eh, brown);
    fill_rect(c, x, y + eh, ew, 1, green);
}

void portugal(Bitmap& c) {
    const int w = c.width(), h = c.height();
    stripes(c, true, {dark_green, red}, {2, 3});
    // The centre lies on the seam of the two stripes, since 2/5 is also their weight ratio.
    const int cx = at(w, 2, 5), cy = h / 2, r = std::max(2, at(h, 3, 10));
    // The armillary sphere round the shield.
    fill_circle(c, cx, cy, r, golden);
    // A red disc one pixel smaller turns the golden disc into a ring. The shield comes last and
    // covers the middle of the golden line drawn across.
    fill_circle(c, cx, cy, r - 1, red);
    if (r >= 4) fill_rect(c, cx - r + 1, cy, 2 * r - 1, 1, golden);
    const int sw = std::max(1, r - 1), sh = std::max(2, r);
    shield(c, cx - sw / 2, cy - sh / 2, sw, sh, white);
}

void danzig(Bitmap& c) {
    const int w = c.width(), h = c.height();
    fill_rect(c, 0, 0, w, h, red);
    const int cx = at(w, 1, 4), arm = std::max(1, at(h, 1, 6)), t = std::max(1, at(h, 1, 12));
    for (const int cy : {at(h, 1, 2), at(h, 4, 5)}) {
        // Bars of length 2 * arm + 1 have a middle pixel, so both cross exactly at cx, cy. The
        // crown below takes the same width to line up with them.
        fill_rect(c, cx - arm, cy - t / 2, 2 * arm + 1, t, white);
        fill_rect(c, cx - t / 2, cy - arm, t, 2 * arm + 1, white);
    }
    // The crown above the crosses.
    const int cw = 2 * arm + 1, ch = std::max(2, arm), top = at(h, 1, 5) - ch / 2;
    mask(c, {"X.X.X", "XXXXX", "XXXXX"}, cx - arm, top, cw, ch, golden);
}

void canada(Bitmap& c) {
    ensign(c, red);
    const int w = c.width(), h = c.height();
    const int sw = std::max(3, at(h, 3, 10)), sh = std::max(3, at(h, 2, 5));
    const int x = at(w, 3, 4) - sw / 2, y = at(h, 11, 20) - sh / 2;
    shield(c, x, y, sw, sh, white);
    if (sw >= 5) fill_rect(c, x + 1, y + sh / 2, sw - 2, std::max(1, sh / 5), green);
}

void british_empire(Bitmap& c) {
    ensign(c, navy);
    const int w = c.width(), h = c.height();
    const int r = std::max(1, at(h, 1, 5));
    fill_circle(c, at(w, 3, 4), at(h, 11, 20), r, white);
    // The inner disc is two pixels smaller, leaving a white ring; below a radius of 3 the disc
    // stays plain white.
    if (r >= 3) fill_circle(c, at(w, 3, 4), at(h, 11, 20), r - 2, red);
}

// A tamga: the upright mark with two horns of the peoples of the Crimea and the Volga.
void tamga(Bitmap& c, int cx, int cy, int h, ColorRef colour) {
    const int w = std::max(3, h * 3 / 4);
    mask(c, {"X.X.X", "X.X.X", ".XXX.", "..X..", "..X..", ".XXX."}, cx - w / 2, cy - h / 2, w, h, colour);
}

void morocco_spanish(Bitmap& c) {
    const int w = c.width(), h = c.height();
    fill_rect(c, 0, 0, w, h, red);
    const int cw = at(w, 2, 5), ch = at(h, 1, 2);
    fill_rect(c, 0, 0, cw, ch, white);
    const int s = std::max(1, std::min(cw, ch) * 3 / 8), cx = cw / 2, cy = ch / 2;
    // Two opposed triangles overlap into a six-pointed star. Each has its tip s from the centre
    // and its base s / 2 on the other side: with s = 4, the first spans from 4 above to 2 below.
    fill_triangle(c, cx, cy - s, cx - s, cy + s / 2, cx + s, cy + s / 2, dark_green);
    fill_triangle(c, cx, cy + s, cx - s, cy - s / 2, cx + s, cy - s / 2, dark_green);
}

void montenegro(Bitmap& c) {
    const int w = c.width(), h = c.height();
    fill_rect(c, 0, 0, w, h, white);
    const int edge = std::max(1, at(h, 1, 10));
    fill_rect(c, edge, edge, w - 2 * edge, h - 2 * edge, red);
    // The eagle fits inside the border with a pixel to spare above and below. At a height of 20
    // the border is 2 and the eagle 20 - 4 - 2 = 14 high.
    double_eagle(c, w / 2, h / 2, h - 2 * edge - 2, white);
}

void arabia(Bitmap& c) {
    const int w = c.width(), h = c.height();
    fill_rect(c, 0, 0, w, h, dark_green);
    fill_rect(c, 0, 0, std::max(1, at(w, 1, 6)), h, white);
    // The sword under the line of writing.
    const int x0 = at(w, 3, 10), x1 = at(w, 9, 10);
    draw_line(c, x0, at(h, 7, 10), x1, at(h, 7, 10), white, 1);
    draw_line(c, x0, at(h, 7, 10), x0 + 1, at(h, 7, 10) + 1, white, 1);
    // Every other pixel is set, which suggests writing where letters would not fit.
    for (int x = x0 + 1; x < x1; x += 2) c.set_pixel(x, at(h, 2, 5), white);
}

// Black, green and white (or white and green) with a red triangle at the hoist.
void arab_colours(Bitmap& c, bool white_in_the_middle, int apex_num, int apex_den) {
    if (white_in_the_middle)
        stripes(c, false, {black, white, green});
    else
        stripes(c, false, {black, green, white});
    hoist_triangle(c, at(c.width(), apex_num, apex_den), red);
}

void mesopotamia(Bitmap& c) {
    const int w = c.width(), h = c.height();
    stripes(c, false, {black, white, green});
    const int tw = at(w, 1, 4), y0 = at(h, 1, 3), y1 = at(h, 2, 3) - 1;
    // The triangles together fill a trapezium from the whole hoist to the edge of the white stripe
    // at tw. y1 is that stripe's last row, hence the - 1: at a height of 18 the short side runs
    // from row 6 to row 11.
    fill_triangle(c, 0, 0, tw, y0, 0, h - 1, red);
    fill_triangle(c, tw, y0, tw, y1, 0, h - 1, red);
    fill_triangle(c, 0, 0, tw, y0, tw, y1, red);
    const int r = h >= 18 ? at(h, 1, 12) : 1;
    star(c, at(tw, 2, 5), at(h, 7, 20), r, white);
    star(c, at(tw, 2, 5), at(h, 13, 20), r, white);
}

void tunisia(Bitmap& c) {
    const int w = c.width(), h = c.height();
    fill_rect(c, 0, 0, w, h, red);
    const int r = std::max(2, at(h, 3, 10)), cx = w / 2, cy = h / 2;
    fill_circle(c, cx, cy, r, white);
    // Under a radius of 4 the disc has no room for a crescent, so a single red pixel marks it.
    if (r < 4) {
        c.set_pixel(cx, cy, red);
        return;
    }
    // The ground passed is white, because the crescent lies within the white disc and not on the
    // red cloth.
    crescent(c, cx - 1, cy, r - 1, red, white);
    if (r >= 6) star(c, cx + r / 2, cy, 1, red);
}

void czechoslovakia(Bitmap& c) {
    stripes(c, false, {white, red});
    hoist_triangle(c, c.width() / 2, french_blue);
}

void cuba(Bitmap& c) {
    const int w = c.width(), h = c.height();
    for (int i = 0; i < 5; ++i)
        fill_rect(c, 0, at(h, i, 5), w, at(h, i + 1, 5) - at(h, i, 5), i % 2 ? white : french_blue);
    const int apex = at(w, 9, 20);
    hoist_triangle(c, apex, red);
    // A third of the way to the apex is the centre of gravity of the triangle, where the star
    // looks centred.
    star(c, apex / 3, h / 2, std::max(1, at(h, 1, 6)), white);
}

void northern_caucasus(Bitmap& c) {
    const int w = c.width(), h = c.height();
    stripes(c, false, {green, white, black});
    const int band = at(h, 1, 3);
    if (band < 4) return;
    // Seven single pixels from 3/18 to 15/18 of the width, alternating between two neighbouring
    // rows. On a width of 36 they fall at 6, 10, 14 and so on up to 30.
    for (int i = 0; i < 7; ++i) c.set_pixel(at(w, 2 * i + 3, 18), band / 2 + (i % 2), white);
}

}  // namespace flag_art

// The number selects the drawing and the bitmap's own size sets its scale. The whole cloth is
// overwritten, so the bitmap needs no clearing beforehand.
void paint_flag_cloth(Bitmap& c, int country) {
    using namespace flag_art;
    const int w = c.width(), h = c.height();
    switch (country) {
        case 1:
            union_flag(c);
            break;
        case 2:
            stripes(c, true, {french_blue, white, red});
            break;
        case 3:
            stripes(c, true, {green, white, red});
            // From a height of 10 this gives at least 5, enough for the real shield; smaller
            // cloths get the 3 by 3 mark.
            savoy_shield(c, w / 2, h / 2, std::max(3, at(h, 9, 20)));
            break;
        case 4:
            stripes(c, false, {white, russian_blue, red});
            break;
        case 5:
            united_states(c);
            break;
        case 6:
            stripes(c, false, {black, white, red});
            break;
        case 7:
            // The black eagle of the Habsburgs on their gold.
            fill_rect(c, 0, 0, w, h, golden);
            // Two pixels less than the cloth, so the detailed eagle appears from a height of 12.
            double_eagle(c, w / 2, h / 2, h - 2, black);
            break;
        case 8:
            fill_rect(c, 0, 0, w, h, red);
            crescent_and_star(c, at(w, 2, 5), h / 2, std::max(2, at(h, 3, 10)), white, red);
            break;
        case 10:
            fill_rect(c, 0, 0, w, h, red);
            double_eagle(c, w / 2, h / 2, h - 2, black);
            break;
        case 11:
            stripes(c, true, {green, white});
            crescent_and_star(c, w / 2, h / 2, std::max(2, at(h, 3, 10)), red, white);
            break;
        case 12:
            arabia(c);
            break;
        case 13:
            stripes(c, false, {red, white, red});
            break;
        case 14:
            stripes(c, false, {white, red, white});
            break;
        case 15:
            stripes(c, true, {black, yellow, red});
            break;
        case 16:
            british_empire(c);
            break;
        case 17:
            stripes(c, false, {white, green, red});
            break;
        case 18:
            canada(c);
            break;
        case 19:
            fill_rect(c, 0, 0, w, h, sky_blue);
            tamga(c, at(w, 1, 5), at(h, 3, 10), std::max(4, at(h, 2, 5)), yellow);
            break;
        case 20:
            cuba(c);
            break;
        case 21:
            czechoslovakia(c);
            break;
        case 22:
            danzig(c);
            break;
        case 23:
            nordic_cross(c, red, white, 14, 37, 4, 28);
            break;
        case 24:
            stripes(c, false, {french_blue, yellow, red});
            break;
        case 25:
            egypt(c);
            break;
        case 26:
            stripes(c, false, {rgb(0, 100, 190), black, white});
            break;
        case 27:
            nordic_cross(c, white, french_blue, 13, 36, 3, 11);
            break;
        case 28:
            greece(c);
            break;
        case 29:
            stripes(c, false, {rgb(200, 16, 46), white, dutch_blue});
            break;
        case 30:
            stripes(c, false, {red, white, rgb(67, 111, 77)});
            break;
        case 31:
            nordic_cross(c, rgb(2, 82, 156), red, 9, 25, 2, 18, &white);
            // The last argument turns on the border. At a height of 18 the red bars are 2 thick
            // and the white ones beneath them 4.
            break;
        case 32:
            stripes(c, true, {rgb(22, 155, 98), white, orange});
            break;
        case 33:
            fill_rect(c, 0, 0, w, h, white);
            fill_circle(c, w / 2, h / 2, std::max(1, at(h, 3, 10)), red);
            break;
        case 34:
            fill_rect(c, 0, 0, w, h, russian_blue);
            tamga(c, w / 2, h / 2, std::max(4, at(h, 3, 5)), yellow);
            break;
        case 35:
            stripes(c, false, {carmine, white, carmine}, {2, 1, 2});
            break;
        case 36:
            stripes(c, false, {yellow, rgb(0, 106, 68), red});
            break;
        case 37:
            stripes(c, false, {rgb(237, 41, 57), white, sky_blue});
            break;
        case 38:
            fill_rect(c, 0, 0, w, h, black);
            crescent_and_star(c, at(w, 2, 5), h / 2, std::max(2, at(h, 3, 10)), white, black);
            // The ground argument repeats the fill colour above; if one changes, the other must
            // follow or the cutting disc shows.
            break;
        case 39:
            mesopotamia(c);
            break;
        case 40:
            mexico(c);
            break;
        case 41:
            montenegro(c);
            break;
        case 42:
            fill_rect(c, 0, 0, w, h, rgb(193, 39, 45));
            pentagram(c, w / 2, h / 2, std::max(2, at(h, 2, 5)), green, 1);
            break;
        case 43:
            morocco_spanish(c);
            break;
        case 44:
            northern_caucasus(c);
            break;
        case 45:
            nordic_cross(c, rgb(186, 12, 47), navy, 8, 22, 2, 16, &white);
            break;
        case 46:
            arab_colours(c, true, 2, 5);
            break;
        case 47:
            persia(c);
            break;
        case 48:
            stripes(c, false, {white, rgb(220, 20, 60)});
            break;
        case 49:
            portugal(c);
            break;
        case 50:
            stripes(c, true, {rgb(0, 43, 127), rgb(252, 209, 22), red});
            break;
        case 51:
            stripes(c, false, {red, russian_blue, white});
            break;
        case 52:
            stripes(c, false, {red, rgb(255, 196, 0), red}, {1, 2, 1});
            break;
        case 53:
            nordic_cross(c, swedish_blue, yellow, 6, 16, 2, 10);
            break;
        case 54: {
            // The Swiss cross: arms a sixth longer than they are broad.
            fill_rect(c, 0, 0, w, h, red);
            const int t = std::max(1, h * 3 / 16), span = at(h, 5, 8);
            // Thickness and length are fitted to width and height separately. On 24 by 16, t = 3
            // becomes 4 both ways and the span stays 10, giving two bars of 10 by 4; when one side
            // is odd and the other even, the bars may differ by a pixel.
            const int across = centred(h, t), upright = centred(w, t);
            const int wide = centred(w, span), tall = centred(h, span);
            fill_rect(c, (w - wide) / 2, (h - across) / 2, wide, across, white);
            fill_rect(c, (w - upright) / 2, (h - tall) / 2, upright, tall, white);
            break;
        }
        case 55:
            arab_colours(c, false, 2, 5);
            star(c, at(w, 1, 8), h / 2, std::max(1, at(h, 1, 7)), white);
            break;
        case 56:
            stripes(c, false, {yellow, black, red});
            break;
        case 57:
            tunisia(c);
            break;
        case 58:
            stripes(c, false, {rgb(0, 87, 183), rgb(255, 215, 0)});
            break;
        case 59:
            stripes(c, false, {russian_blue, white, red});
            break;
        case 60:
            // The red flag of the revolution, a gold star in its canton.
            fill_rect(c, 0, 0, w, h, red);
            star(c, at(w, 1, 6), at(h, 1, 4), std::max(1, at(h, 1, 6)), golden);
            break;
        case 61:
            fill_rect(c, 0, 0, w, h, black);
            break;
        // Takes 9 and whatever lies outside 1 to 61, so an unknown number still gives a filled
        // cloth.
        default:
            fill_rect(c, 0, 0, w, h, cloth_grey);
            break;
    }
}

void paint_framed_flag(Bitmap& b, int x, int y, int w, int h, int country) {
    // Up to 2 pixels either way the frame leaves no inside, and the cloth bitmap would have no
    // area, so just the frame is drawn. An 18 by 12 flag gets a 16 by 10 cloth placed one pixel in
    // from the corner.
    if (w > 2 && h > 2) {
        Bitmap cloth(w - 2, h - 2);
        paint_flag_cloth(cloth, country);
        b.copy_from(cloth, x + 1, y + 1);
    }
    frame_rect(b, x, y, w, h, flag_art::frame);
}

}  // namespace qz7::assetgen
