/*
 * Paints the map's sprite sheets from code, with no picture files as input. map_sheets lists the
 * sheets as specs with cell size, columns, frame count and either a paint function or the name of
 * a twin sheet. build_map_sheets walks that list in order, lets build_sheet paint the frames one
 * cell at a time, and makes the light, mirrored and silhouette pictures from ones already built.
 * The painters take a frame number counted from 1 and split it by division and remainder into set,
 * kind and variant. On a keyed sheet, pixels they leave alone keep the colour key.
 */
#include "tools/assetgen/map_sheets.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "tools/assetgen/flags.h"
#include "tools/assetgen/palette.h"

namespace qz7::assetgen {

namespace {

// Frame sets of the climate variants: 0 plain, 1 frozen, 2 desert, 3 mud, 4 winter or sea ice.
ColorRef climate_tint(ColorRef c, int set) {
    // A set outside 1 to 4 gives the colour back unchanged, so callers can pass 0 for the plain
    // look.
    switch (set) {
        case 1: return mix(c, snow, 55);
        case 2: return mix(c, sand, 60);
        case 3: return mix(c, mud, 55);
        case 4: return mix(c, snow, 80);
        default: return c;
    }
}

// Ground noise in three steps keeps the sheets within a small palette.
ColorRef textured(ColorRef c, uint32_t seed, int x, int y) {
    // Halving the coordinates gives blocks of 2 by 2 pixels one noise value, so the grain is
    // coarser than a pixel. One base colour yields at most three colours: darker below 60, lighter
    // above 200, itself between.
    const uint32_t n = noise(seed, x / 2, y / 2);
    return n < 60 ? shade(c, 90) : (n > 200 ? shade(c, 108) : c);
}

// The 400 frames are five climate sets of 80, of which 1 to 72 are land and 73 to 80 water. Frame
// 233 has 232 / 80 = 2 and 232 % 80 + 1 = 73: the first water tile of the desert set.
void paint_tile(Bitmap& cell, int frame) {
    const int w = cell.width(), h = cell.height();
    const int index = (frame - 1) % 80 + 1, set = (frame - 1) / 80;
    const bool water = index > 72;
    // Water brightens steadily from 92 to 106 over its eight tiles; land runs through nine shades
    // from 84 to 108 and then starts again.
    ColorRef base = water ? shade(sea, 92 + (index - 73) * 2) : shade(grass, 84 + (index % 9) * 3);
    // Water takes a tint in set 4 alone. In the frozen, desert and mud sets it passes 0 and keeps
    // the plain sea colour, while land takes the tint of its own set.
    base = climate_tint(base, water && set == 4 ? 4 : (water ? 0 : set));
    // The noise is seeded with the index within the set, not the frame, so a tile keeps the same
    // grain in all its climates.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (in_diamond(x, y, w, h)) cell.set_pixel(x, y, textured(base, static_cast<uint32_t>(index), x, y));
}

void paint_national_tile(Bitmap& cell, int frame) {
    const int w = cell.width(), h = cell.height();
    // Countries count from 1 and own consecutive runs of frames; all frames within one run come
    // out the same.
    const ColorRef c = country_color((frame - 1) / national_tile_frames_per_country + 1);
    // Half the pixels of the diamond, so the ground shows through the national colour.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (in_diamond(x, y, w, h) && (x + y) % 2 == 0) cell.set_pixel(x, y, c);
}

// The eight directions from the tile centre: N, NE, E, SE, S, SW, W, NW, on the diamond's corners and
// side middles.
void direction_point(int w, int h, int d, int& x, int& y) {
    // The points are held in quarters of the cell. In a cell of 128 by 64, NE is (96, 16), while E
    // would be x = 128 and is held back to 127, the last column.
    static const int fx[8] = {2, 3, 4, 3, 2, 1, 0, 1}, fy[8] = {0, 1, 2, 3, 4, 3, 2, 1};
    x = std::min(w - 1, fx[d] * w / 4);
    y = std::min(h - 1, fy[d] * h / 4);
}

// Bit d of the mask asks for an arm from the centre to direction d of direction_point. Roads,
// rails and rivers all go through here and differ in mask, colour, thickness and ties.
void paint_connections(Bitmap& cell, int mask, ColorRef c, int thickness, bool ties) {
    const int w = cell.width(), h = cell.height();
    for (int d = 0; d < 8; ++d) {
        if (!(mask & (1 << d))) continue;
        int x, y;
        direction_point(w, h, d, x, y);
        draw_line(cell, w / 2, h / 2, x, y, c, thickness);
        if (ties)
            for (int k = 1; k < 4; ++k) {
                // Ties sit at one, two and three quarters of the arm. They are short strokes of
                // one fixed slant, whatever the direction of the arm.
                const int tx = w / 2 + (x - w / 2) * k / 4, ty = h / 2 + (y - h / 2) * k / 4;
                draw_line(cell, tx - 2, ty + 2, tx + 2, ty - 2, shade(c, 60), 1);
            }
    }
    // The disc covers the joint where the arms meet. A mask of 0 draws nothing, which leaves the
    // first road and rail frames empty.
    if (mask) fill_circle(cell, w / 2, h / 2, thickness, c);
}

void paint_river(Bitmap& cell, int frame) {
    // The 168 frames are three sets of 56. The index runs from 1 to 56 and is read as six bits, so
    // it is never 0 and a river frame has at least one arm.
    const int index = (frame - 1) % 56 + 1, set = (frame - 1) / 56;
    const ColorRef water = set == 0 ? rgb(70, 120, 200) : (set == 1 ? rgb(150, 180, 220) : rgb(210, 226, 240));
    // Rivers run along the four side middles and the two lateral corners.
    static const int dirs[6] = {1, 3, 5, 7, 2, 6};
    // The six river bits are moved to the eight direction bits of paint_connections. Index 5 has
    // bits 0 and 2, which stand for directions 1 and 5, so the mask is 2 + 32 = 34: a river from
    // NE to SW.
    int mask = 0;
    for (int b = 0; b < 6; ++b)
        if (index & (1 << b)) mask |= 1 << dirs[b];
    paint_connections(cell, mask, water, std::max(2, cell.width() / 40), false);
}

// The point (x, y) is the middle of the crown's lower edge: the crown rises 2 * s above it and the
// trunk hangs below.
void paint_tree(Bitmap& cell, int x, int y, int s, ColorRef c) {
    fill_triangle(cell, x, y - 2 * s, x - s, y, x + s, y, c);
    fill_rect(cell, x, y, 1, s / 2 + 1, rgb(90, 60, 30));
}

void paint_terrain(Bitmap& cell, int frame) {
    const int w = cell.width(), h = cell.height();
    // Two sets of 208 frames, plain and frozen, in runs of 14 variants per kind. After eight kinds
    // the runs start over: frame 321 has index 113 and set 1, and 112 / 14 % 8 = 0 makes it frozen
    // trees again.
    const int index = (frame - 1) % 208 + 1, set = (frame - 1) / 208;
    const int kind = (index - 1) / 14 % 8, variant = (index - 1) % 14;
    // The seed leaves the set out, so a frozen frame scatters its marks exactly where the plain
    // one does.
    const uint32_t seed = static_cast<uint32_t>(index * 31 + variant);
    const int s = std::max(3, w / 20);
    for (int i = 0; i < 7; ++i) {
        // The noise is scaled by 256 to spread the marks over the middle half of the width; the
        // third argument, 1 or 2, gives x and y separate values.
        const int x = w / 4 + static_cast<int>(noise(seed, i, 1)) * w / 2 / 256;
        const int y = h / 3 + static_cast<int>(noise(seed, i, 2)) * h / 3 / 256 + s;
        // A mark whose anchor point falls outside the diamond is dropped and not moved, so a frame
        // can show fewer than seven.
        if (!in_diamond(x, y, w, h)) continue;
        switch (kind) {
            case 0: paint_tree(cell, x, y, s, climate_tint(rgb(40, 92, 44), set)); break;
            case 1:  // marsh
                draw_line(cell, x - s, y, x + s, y, climate_tint(rgb(70, 110, 110), set), 1);
                draw_line(cell, x, y - s, x, y, climate_tint(rgb(60, 90, 50), set), 1);
                break;
            case 2: fill_triangle(cell, x, y - s, x - 2 * s, y + s / 2, x + 2 * s, y + s / 2, climate_tint(rgb(128, 118, 70), set)); break;
            case 3:  // mountains, snow-capped
                fill_triangle(cell, x, y - 2 * s, x - 2 * s, y + s / 2, x + 2 * s, y + s / 2, climate_tint(rgb(120, 110, 100), set));
                // The cap is plain snow in both sets and does not go through climate_tint. It must
                // come after the mountain, whose peak it covers.
                fill_triangle(cell, x, y - 2 * s, x - s / 2, y - s, x + s / 2, y - s, snow);
                break;
            case 4: draw_line(cell, x - 2 * s, y, x + 2 * s, y - s / 2, climate_tint(rgb(200, 170, 100), set), 2); break;
            case 5: paint_tree(cell, x, y, s, climate_tint(rgb(30, 120, 40), set)); break;
            case 6: frame_rect(cell, x - s, y - s / 2, 2 * s, s, climate_tint(rgb(170, 150, 70), set)); break;
            default: fill_circle(cell, x, y, s / 2, climate_tint(rgb(90, 130, 60), set)); break;
        }
    }
}

// The frame less one is the mask itself, so 256 frames hold all combinations of the eight
// directions. Frame 18 gives 17, bits 0 and 4: a straight road from N to S.
void paint_road(Bitmap& cell, int frame) { paint_connections(cell, frame - 1, rgb(150, 112, 70), std::max(2, cell.width() / 42), false); }
// Rails use the same mask order as roads, with a thinner line and ties across it: at a width of
// 128 the line is 2 thick against 3 for the road.
void paint_rail(Bitmap& cell, int frame) { paint_connections(cell, frame - 1, rgb(58, 52, 50), std::max(1, cell.width() / 64), true); }

// The point (x, y) is the middle of the building's foot. The wall is 2 * s wide and s high, and
// the roof's tip stands 2 * s above the foot.
void paint_building(Bitmap& cell, int x, int y, int s, ColorRef wall, ColorRef roof) {
    fill_rect(cell, x - s, y - s, 2 * s, s, wall);
    fill_triangle(cell, x - s - 1, y - s, x + s, y - s, x, y - 2 * s, roof);
    frame_rect(cell, x - s, y - s, 2 * s, s, shade(wall, 60));
}

void paint_resource(Bitmap& cell, int frame) {
    const int w = cell.width(), h = cell.height();
    // Three sets of 100 frames. In a set, 1 to 50 are places, ten kinds repeated five times, 51 to
    // 75 trenches and 76 to 100 bastions. Frame 163 is index 63 of set 1, a trench in the pale
    // colour.
    const int index = (frame - 1) % 100 + 1, set = (frame - 1) / 100;
    const ColorRef roof = set == 0 ? rgb(160, 60, 40) : snow;
    // The foot line lies a sixth of the height below the middle, which leaves room above it for
    // towers and roofs: in a cell of 128 by 77, cy is 50 and s is 10.
    const int cx = w / 2, cy = h / 2 + h / 6, s = w / 12;
    if (index <= 50) {
        switch ((index - 1) % 10) {
            case 0:  // village
                paint_building(cell, cx - s, cy, s, rgb(200, 190, 160), roof);
                paint_building(cell, cx + s + 2, cy + 2, s - 2, rgb(190, 180, 150), roof);
                break;
            case 1:  // city
            case 2:  // capital
                // Three houses stand side by side, the middle one raised by s. City and capital
                // share this drawing, and the gold disc below is all that tells them apart.
                for (int i = -1; i <= 1; ++i) paint_building(cell, cx + i * 2 * s, cy - (i == 0 ? s : 0), s, rgb(210, 200, 180), roof);
                if ((index - 1) % 10 == 2) fill_circle(cell, cx, cy - 3 * s, s / 2 + 1, gold);
                break;
            case 3:  // port
                fill_rect(cell, cx - 2 * s, cy, 4 * s, s / 2, rgb(120, 90, 60));
                paint_building(cell, cx - s, cy, s, rgb(190, 180, 160), roof);
                // The third set alone lays a white bar in front of the quay, wider than the quay
                // by s on both sides.
                if (set == 2) fill_rect(cell, cx - 3 * s, cy + s / 2, 6 * s, s / 2, snow);
                break;
            case 4:  // oil
                draw_line(cell, cx - s, cy, cx, cy - 3 * s, rgb(40, 40, 40), 2);
                draw_line(cell, cx + s, cy, cx, cy - 3 * s, rgb(40, 40, 40), 2);
                fill_rect(cell, cx - s, cy, 2 * s, 2, black);
                break;
            case 5:  // mine
                fill_rect(cell, cx - 2, cy - 3 * s, 4, 3 * s, rgb(70, 60, 50));
                fill_circle(cell, cx, cy - 3 * s, s / 2 + 1, rgb(90, 80, 70));
                fill_triangle(cell, cx - 2 * s, cy, cx + 2 * s, cy, cx, cy - s, rgb(110, 100, 90));
                break;
            default: paint_building(cell, cx, cy, s, rgb(200, 196, 176), roof); break;
        }
    } else {
        // Fortifications: a zig-zag trench or a bastion along the tile's edges.
        const ColorRef earth = set == 0 ? rgb(96, 76, 50) : rgb(200, 200, 210);
        if (index <= 75) {
            // Eight strokes, each w / 16 wide, cover the middle half of the tile. Even strokes go
            // down and odd ones up, so each starts at the height where the last one ended and the
            // trench has no gaps.
            for (int i = 0; i < 8; ++i)
                draw_line(cell, w / 4 + i * w / 16, cy + (i % 2 ? 4 : -4), w / 4 + (i + 1) * w / 16, cy + (i % 2 ? -4 : 4), earth, 3);
        } else {
            fill_rect(cell, cx - 3 * s, cy - s, 6 * s, 2 * s, rgb(130, 126, 116));
            frame_rect(cell, cx - 3 * s, cy - s, 6 * s, 2 * s, shade(earth, 70), 2);
        }
    }
}

void paint_symbol(Bitmap& cell, int frame) {
    const int w = cell.width(), h = cell.height(), s = w / 10;
    // Colour follows the frame modulo 2 and shape modulo 3, so the sixteen frames repeat every
    // six. Frame 3 is a gold disc, frame 4 a red triangle.
    const ColorRef c = frame % 2 ? gold : rgb(200, 40, 40);
    if (frame % 3 == 0)
        fill_circle(cell, w / 2, h / 2, s, c);
    else
        fill_triangle(cell, w / 2, h / 2 - s, w / 2 - s, h / 2 + s, w / 2 + s, h / 2 + s, c);
    frame_rect(cell, w / 2 - s - 2, h / 2 - s - 2, 2 * s + 4, 2 * s + 4, black);
}

// Wind-blown sand: gusts drawn as the wind's sign (a streak that curls up at its end) over a haze of
// dust, sparse enough that the ground and the units in the zone still show.
void paint_sandstorm(Bitmap& cell) {
    // The scale is w / 64 rounded to the nearest whole number and at least 1. Both the 128 and the
    // 96 wide cells come to 2.
    const int w = cell.width(), h = cell.height(), s = std::max(1, (w + 32) / 64);
    const ColorRef light = rgb(240, 214, 146), dark = rgb(140, 100, 48);
    // All drawing in this function goes through dot, so streaks and curls may run past the tile's
    // side and are simply cut there.
    auto dot = [&](int x, int y, ColorRef c) {
        if (in_diamond(x, y, w, h)) cell.set_pixel(x, y, c);
    };
    for (int y = 0; y < h; y += 3)
        for (int x = 0; x < w; x += 3)
            if (noise(3, x, y) < 36) dot(x, y, light);
    // The curl at a gust's end, a turn and a half of a small spiral, in steps of the frame's scale.
    static const int curl[][2] = {{1, 0}, {2, -1}, {3, -2}, {3, -3}, {2, -4}, {1, -4}, {0, -3}, {0, -2}};
    // A gust is its start, in twelfths of the width and eighths of the height from the centre, and
    // its length in 24ths of the width. At 128 by 64 the first starts at (32, 16) and is 21 long.
    const int gusts[5][3] = {{-3, -2, 4}, {1, -2, 3}, {-4, 0, 5}, {2, 0, 4}, {-1, 2, 4}};
    for (const auto& g : gusts) {
        const int x0 = w / 2 + g[0] * w / 12, y0 = h / 2 + g[1] * h / 8, len = g[2] * w / 24;
        for (int i = 0; i <= len; ++i) {
            // The streak steps down one pixel and back up every 4 * s pixels, which gives it a
            // slight ripple.
            const int y = y0 + ((i / (4 * s)) % 2);
            dot(x0 + i, y, light);
            dot(x0 + i, y - 1, light);
            // Two light rows with a dark one below them make the streak readable on both pale and
            // dark ground.
            dot(x0 + i, y + 1, dark);
        }
        // The curl starts from the streak's end, and px, py hold the last point reached.
        int px = x0 + len, py = y0;
        for (const auto& c : curl) {
            const int x = x0 + len + c[0] * s, y = y0 + c[1] * s;
            for (int k = 1; k <= s; ++k) {
                // The spiral's points lie s pixels apart, so the steps between are filled in; at k
                // == s the dot lands on the point itself, from which the next step starts.
                const int qx = px + (x - px) * k / s, qy = py + (y - py) * k / s;
                dot(qx, qy, light);
                dot(qx + 1, qy, light);
                dot(qx + 1, qy + 1, dark);
            }
            px = x;
            py = y;
        }
    }
}

void paint_weather(Bitmap& cell, int frame) {
    const int w = cell.width(), h = cell.height();
    if (frame == 3) {
        paint_sandstorm(cell);
        return;
    }
    // Frame 1 is rain and frame 2 snow; the sandstorm has already returned.
    const ColorRef c = frame == 1 ? rgb(150, 170, 200) : white;
    // Drops are tried on every third pixel and row, and the frame seeds the noise, so that rain
    // and snow fall in different places.
    for (int y = 0; y < h; y += 3)
        for (int x = 0; x < w; x += 3)
            if (in_diamond(x, y, w, h) && noise(static_cast<uint32_t>(frame), x, y) < 40) {
                // A raindrop's streak, kept on the tile: the neighbours are drawn before it.
                for (int k = 0; k < (frame == 1 ? 4 : 1); ++k)
                    if (in_diamond(x - k / 2, y + k, w, h)) cell.set_pixel(x - k / 2, y + k, c);
            }
}

// A storm at sea: a dark thundercloud over the tile, rain slanting out of it, a lightning bolt edged
// dark so that it reads on every sea, and white crests on the waves. The frames differ in where the
// cloud stands, so that a stormy sea is no copy of one tile.
void paint_storm(Bitmap& cell, int frame) {
    const int w = cell.width(), h = cell.height();
    // The storm is drawn on a picture of its own, where cloud and rain may overrun the tile. The
    // loop at the end copies over just what lies in the diamond.
    Bitmap art(w, h, key_color);
    // The cloud stands left, middle and right in turn: at a width of 128 the shift is -10, 0 and
    // 10 for frames 1, 2 and 3, and frame 4 starts again at the left.
    const int shift = ((frame - 1) % 3 - 1) * w / 12;
    const int cx = w / 2 + shift, cy = h * 5 / 16;
    const int r = std::max(3, h / 9);
    const ColorRef cloud = rgb(62, 66, 78), cloud_top = rgb(112, 118, 132), rain = rgb(176, 194, 218);
    const ColorRef bolt = rgb(255, 232, 80), bolt_edge = rgb(48, 40, 24), crest = rgb(236, 242, 248);
    // The waves first, so that the rain falls over them.
    const int crests[4][2] = {{-w / 4, h / 8}, {w / 5, h / 16}, {-w / 14, h / 4}, {w / 3 - w / 14, h / 5}};
    for (const auto& c : crests) {
        // A crest is three strokes, up, down and up again, spanning 4 * a pixels around its point.
        const int x = w / 2 + c[0], y = h / 2 + c[1], a = std::max(2, w / 32);
        draw_line(art, x - 2 * a, y + a / 2, x, y - a / 2, crest, 1);
        draw_line(art, x, y - a / 2, x + a, y + a / 2, crest, 1);
        draw_line(art, x + a, y + a / 2, x + 2 * a, y, crest, 1);
    }
    // The rain under the cloud, slanting with the wind.
    for (int x = cx - 4 * r + r / 2; x <= cx + 4 * r - r / 2; x += std::max(3, r)) {
        // The streaks start inside the cloud, which is painted later and hides their upper ends.
        // The frame goes into the noise seed, so their lengths change from frame to frame.
        const int top = cy + r / 2, len = h / 4 + static_cast<int>(noise(200 + frame, x, 0)) * h / 8 / 256;
        draw_line(art, x, top, x - len / 3, top + len, rain, 1);
    }
    // The thundercloud: puffs lit from above, a flat dark base.
    const int puffs[5][3] = {{-3, 1, 5}, {-1, -1, 7}, {1, -2, 8}, {3, 0, 6}, {4, 2, 4}};
    // The pale puffs are one pixel larger and sit two pixels higher than the dark ones. All of
    // them must come before the first dark puff, so that just a thin lit rim is left along the
    // cloud's top.
    for (const auto& p : puffs) fill_circle(art, cx + p[0] * r * 2 / 3, cy + p[1] * r / 3 - 1, r * p[2] / 6 + 1, cloud_top);
    for (const auto& p : puffs) fill_circle(art, cx + p[0] * r * 2 / 3, cy + p[1] * r / 3 + 1, r * p[2] / 6, cloud);
    // The bar fills the gaps between the lower puffs and gives the cloud its straight base.
    fill_rect(art, cx - 2 * r - r / 2, cy + r / 3, 5 * r + r / 2, r / 2 + 1, cloud);
    // The bolt out of the cloud's base, a zig-zag with a dark edge.
    const int bx = cx + (frame % 2 ? r / 2 : -r / 2), by = cy + r / 2;
    const int pts[4][2] = {{bx + r / 2, by}, {bx - r / 2, by + h / 6}, {bx + r / 2, by + h / 6}, {bx - r, by + h / 3 + 2}};
    // The dark edge is drawn along the whole bolt before any of the bright line. Done piece by
    // piece, the edge of the next stroke would cut into the bright one at the bends.
    for (int i = 0; i < 3; ++i) draw_line(art, pts[i][0], pts[i][1], pts[i + 1][0], pts[i + 1][1], bolt_edge, 4);
    for (int i = 0; i < 3; ++i) draw_line(art, pts[i][0], pts[i][1], pts[i + 1][0], pts[i + 1][1], bolt, 2);
    // Pixels still holding the key are skipped, so a storm colour equal to the key would vanish
    // from the picture.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (art.pixel(x, y) != key_color && in_diamond(x, y, w, h)) cell.set_pixel(x, y, art.pixel(x, y));
}

// The diamond's four sides: 0 NE, 1 SE, 2 SW, 3 NW, from one corner to the next, clockwise.
void side_segment(Bitmap& cell, int side, int from_eighth, int to_eighth, ColorRef c, int t) {
    // One less than the size, so that the corners fall on the last column and row and not beyond
    // them.
    const int w = cell.width() - 1, h = cell.height() - 1;
    // The first corner is listed again at the end, so that side + 1 is valid for side 3 as well.
    const int cx[5] = {w / 2, w, w / 2, 0, w / 2}, cy[5] = {0, h / 2, h, h / 2, 0};
    // Eighths are measured clockwise from the side's first corner. In a cell of 128 by 64, side 1
    // from 2 to 4 runs from (111, 39) to (95, 47).
    const int x0 = cx[side] + (cx[side + 1] - cx[side]) * from_eighth / 8;
    const int y0 = cy[side] + (cy[side + 1] - cy[side]) * from_eighth / 8;
    const int x1 = cx[side] + (cx[side + 1] - cx[side]) * to_eighth / 8;
    const int y1 = cy[side] + (cy[side + 1] - cy[side]) * to_eighth / 8;
    draw_line(cell, x0, y0, x1, y1, c, t);
}

void paint_border(Bitmap& cell, int frame) {
    // Four styles of ten frames: two whole sides, then eight quarter pieces that alternate between
    // side 0 and side 1. The SW and NW sides have no frames here.
    const int style = (frame - 1) / 10, offset = (frame - 1) % 10 + 1;
    static const ColorRef colours[4] = {rgb(240, 220, 60), rgb(220, 40, 40), rgb(250, 250, 250), rgb(30, 30, 30)};
    const int t = style == 3 ? 1 : 2;
    const int side = (offset % 2 == 1) ? 0 : 1;
    if (offset <= 2)
        side_segment(cell, side, 0, 8, colours[style], t);
    else {
        // Frame 26 is style 2 with offset 6: an even offset means side 1, and (6 - 3) / 2 = 1
        // gives the eighths 2 to 4, the second quarter of the SE side.
        const int part = (offset - 3) / 2;  // four partial pieces per side
        side_segment(cell, side, part * 2, part * 2 + 2, colours[style], t);
    }
}

void paint_weather_border(Bitmap& cell, int frame) {
    // Four groups of 24 frames, one for each colour below: 1 to 4 are whole sides, 5 to 20 quarter
    // pieces, 21 to 24 corners.
    const int group = (frame - 1) / 24, c = (frame - 1) % 24 + 1;
    static const ColorRef colours[4] = {snow, sand, mud, rgb(200, 224, 240)};
    if (c <= 20) {
        // Sides change fastest, pieces after them. Frame 34 is group 1 with c = 10, so side 1 and
        // part 2: the eighths 2 to 4 of the SE side in the sand colour.
        const int side = (c - 1) % 4, part = (c - 1) / 4;  // whole side, then four halves and quarters
        side_segment(cell, side, part == 0 ? 0 : (part - 1) * 2, part == 0 ? 8 : part * 2, colours[group], 4);
    } else {
        const int w = cell.width() - 1, h = cell.height() - 1;
        // The corner discs go top, right, bottom, left, the order in which side_segment starts its
        // sides.
        const int xs[4] = {w / 2, w, w / 2, 0}, ys[4] = {0, h / 2, h, h / 2};
        fill_circle(cell, xs[c - 21], ys[c - 21], 4, colours[group]);
    }
}

// These three sheets have a single frame. The unnamed frame number is there because the painters
// in a SheetSpec all take one.
void paint_outline(Bitmap& cell, int) { diamond_outline(cell, 0, 0, cell.width(), cell.height(), rgb(40, 40, 40)); }
void paint_yellow_outline(Bitmap& cell, int) { diamond_outline(cell, 0, 0, cell.width(), cell.height(), rgb(250, 230, 40)); }
void paint_filled_tile(Bitmap& cell, int) { fill_diamond(cell, 0, 0, cell.width(), cell.height(), black); }

// Sprite-country blocks: 1..8 majors, 9 Allied minors, 10 Axis minors; rows 11..17 of the military
// sheet are minors mobilized under a major.
ColorRef block_color(int block) {
    // Blocks 11 to 17 become countries 1 to 7, mixed with grey so that they stay apart from the
    // major's own units in rows 1 to 8.
    if (block <= 8) return country_color(block);
    if (block == 9) return rgb(120, 140, 168);
    if (block == 10) return rgb(150, 126, 96);
    return mix(rgb(140, 140, 140), country_color(block - 10), 60);
}

// The kind of picture for a unit slot. slot_shape picks it, and both nato_symbol and the figures
// of paint_unit choose their drawing by it; blank leaves the cell empty.
enum class UnitShape { land, armour, artillery, air, naval, sub, transport, blank };

// Slots without a range of their own fall through to land: 1 to 14 and also 48, which lies between
// the submarine and the transports.
UnitShape slot_shape(int slot) {
    if (slot >= 51) return UnitShape::blank;
    if (slot == 16 || slot == 17 || slot == 15) return UnitShape::artillery;
    if (slot >= 19 && slot <= 24) return UnitShape::armour;
    if (slot == 18 || (slot >= 25 && slot <= 42)) return UnitShape::air;
    if (slot >= 43 && slot <= 46) return UnitShape::naval;
    if (slot == 47) return UnitShape::sub;
    if (slot == 49 || slot == 50) return UnitShape::transport;
    return UnitShape::land;
}

// NATO-style symbol inside a box: crossed lines for infantry, an ellipse for armour, a dot for guns.
void nato_symbol(Bitmap& cell, int x, int y, int w, int h, int slot, ColorRef ink) {
    frame_rect(cell, x, y, w, h, ink);
    switch (slot_shape(slot)) {
        case UnitShape::armour:
            // The inner mark is a rectangle, three fifths of the box wide and half of it high.
            frame_rect(cell, x + w / 5, y + h / 4, w * 3 / 5, h / 2, ink);
            break;
        case UnitShape::artillery: fill_circle(cell, x + w / 2, y + h / 2, std::max(1, h / 6), ink); break;
        case UnitShape::air:
            draw_line(cell, x + w / 4, y + h / 2, x + w / 2, y + h / 3, ink);
            draw_line(cell, x + w / 2, y + h / 3, x + 3 * w / 4, y + h / 2, ink);
            break;
        case UnitShape::naval:
        case UnitShape::sub:
        case UnitShape::transport:
            draw_line(cell, x + w / 5, y + h / 2, x + 4 * w / 5, y + h / 2, ink);
            draw_line(cell, x + w / 2, y + h / 4, x + w / 2, y + 3 * h / 4, ink);
            break;
        default:
            // Land units are told apart by slot, since slot_shape gives them all one shape: 1 has
            // the staff, 12 to 14 one diagonal, the rest a cross.
            if (slot == 1) {  // HQ: a flag staff
                draw_line(cell, x + 2, y + h - 2, x + 2, y + 2, ink);
            } else if (slot >= 12 && slot <= 14) {  // cavalry: one diagonal
                draw_line(cell, x, y + h - 1, x + w - 1, y, ink);
            } else {
                draw_line(cell, x, y, x + w - 1, y + h - 1, ink);
                draw_line(cell, x, y + h - 1, x + w - 1, y, ink);
            }
    }
    // Size marks above the box: one to three pips for the unit's size class.
    const int pips = slot >= 6 && slot <= 8 ? 3 : (slot >= 3 && slot <= 5 ? 2 : 1);
    // Pips are 2 wide, 4 apart and centred on the box; three of them start at 6, 2 and -2 left of
    // the middle. They reach three rows above the box, so the caller has to leave that room.
    for (int i = 0; i < pips; ++i) fill_rect(cell, x + w / 2 - pips * 2 + i * 4, y - 3, 2, 2, ink);
}

constexpr ColorRef figure_edge = rgb(28, 28, 24);

// Paints the picture's own border pixels (those next to the key or the cell's edge) in the colour,
// within the picture: nothing is added around it.
void edge_inside(Bitmap& cell, ColorRef edge) {
    const int w = cell.width(), h = cell.height();
    // Positions outside the cell count as empty, so a figure that touches the cell's side is edged
    // there too. The test also keeps the reads within the bitmap.
    const auto empty = [&](int x, int y) { return x < 0 || y < 0 || x >= w || y >= h || cell.pixel(x, y) == key_color; };
    // The border is gathered in full before it is painted, so the tests see the untouched picture.
    // Only the four direct neighbours count, not the diagonal ones.
    std::vector<std::pair<int, int>> border;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (!empty(x, y) && (empty(x - 1, y) || empty(x + 1, y) || empty(x, y - 1) || empty(x, y + 1)))
                border.emplace_back(x, y);
    for (const auto& [x, y] : border) cell.set_pixel(x, y, edge);
}

void paint_unit(Bitmap& cell, int frame, bool military, int climate_sets) {
    const int w = cell.width(), h = cell.height();
    // A climate set is ten rows, one for each sprite-country block. The 3D sheets hold three such
    // sets, the military sheets seventeen rows and no climates.
    const int per_set = unit_row_frames * 10;
    const int set = climate_sets > 1 ? (frame - 1) / per_set : 0;
    // With n frames to a row, 3D frame 12n + 5 is set 1, since (12n + 4) / 10n = 1. The rest, 2n +
    // 4, gives block 3, and the slot is 5. The military sheets count blocks straight through, so
    // theirs can go above 10.
    const int block = military ? (frame - 1) / unit_row_frames + 1 : ((frame - 1) % per_set) / unit_row_frames + 1;
    const int slot = (frame - 1) % unit_row_frames + 1;
    const UnitShape shape = slot_shape(slot);
    // Blank slots leave before anything is drawn, so their cells stay entirely in the key colour.
    if (shape == UnitShape::blank) return;
    const ColorRef body = climate_tint(block_color(block), set == 0 ? 0 : (set == 1 ? 1 : 2));
    const ColorRef ink = black;
    // The map puts the frame's top 17 (3D) or 16 (counters) rows of 71 above the tile's upper corner:
    // the picture keeps below that line and inside the tile's diamond, so that a click on any of it
    // takes its own tile.
    const int tile_half = h * 32 / 71;
    if (military) {
        // The counter's symbol in its upper half; the map writes the strength over its lower half.
        const int top = (h * 16 + 70) / 71;
        const int bw = w * 3 / 5, bh = tile_half * 25 / 32;
        const int bx = (w - bw) / 2, by = top + tile_half * 13 / 32;
        fill_rect(cell, bx, by, bw, bh, body);
        // The symbol takes the upper half of the plate less a margin, and the lower half stays
        // free for the strength.
        nato_symbol(cell, bx + 3, by + 3, bw - 6, bh / 2 - 2, slot, ink);
        frame_rect(cell, bx, by, bw, bh, shade(body, 50));
        return;
    }
    // The 3D look: a shaded figure of the unit's kind standing on the tile, its head inside the tile's
    // upper corner, its feet on the middle of the tile, where the map puts the strength below them.
    const int top = (h * 17 + 70) / 71;
    const int cx = w / 2, s = std::max(3, w / 8);
    // Feet are placed by working down from the corner through the head's radius and three times s.
    // At 77 by 71, s is 9 and base 17 + 6 + 2 + 27 = 52; the head's centre is then at 25 and its
    // top near 20, below the corner at 17.
    const int base = top + (s / 2 + 1) * 5 / 4 + 2 + 3 * s;
    // The uniform a shade darker than the country's colour, which its land and its plate wear.
    const ColorRef uniform = shade(body, 72);
    const ColorRef dark = shade(uniform, 65), light = lighten(uniform, 25);
    // Blank units have returned above, so the default case here means land units.
    switch (shape) {
        case UnitShape::armour:
            fill_rect(cell, cx - 2 * s, base - s, 4 * s, s, uniform);
            fill_rect(cell, cx - s, base - 2 * s, 2 * s, s, light);
            draw_line(cell, cx + s, base - 3 * s / 2, cx + 3 * s, base - 3 * s / 2, dark, 2);
            fill_rect(cell, cx - 2 * s, base, 4 * s, s / 2, rgb(40, 40, 40));
            break;
        case UnitShape::artillery:
            fill_circle(cell, cx - s, base, s / 2 + 1, rgb(60, 50, 40));
            draw_line(cell, cx - s, base, cx + 2 * s, base - 2 * s, dark, 3);
            break;
        case UnitShape::air:
            fill_rect(cell, cx - 3 * s, base - 2 * s, 6 * s, s / 2 + 1, light);
            fill_rect(cell, cx - s / 2, base - 3 * s, s, 3 * s, uniform);
            fill_rect(cell, cx - s, base - s / 2, 2 * s, 2, dark);
            break;
        case UnitShape::naval:
        case UnitShape::transport:
            fill_triangle(cell, cx - 3 * s, base - s, cx + 3 * s, base - s, cx + 2 * s, base, uniform);
            fill_rect(cell, cx - 3 * s, base - s, 5 * s, s / 2 + 1, uniform);
            fill_rect(cell, cx - s, base - 2 * s, 2 * s, s, light);
            // Warships and transports share hull and deckhouse, and the mast marks the warship.
            if (shape == UnitShape::naval) draw_line(cell, cx, base - 2 * s, cx, base - 3 * s, dark, 2);
            break;
        case UnitShape::sub:
            fill_rect(cell, cx - 3 * s, base - s / 2, 6 * s, s / 2 + 1, dark);
            fill_rect(cell, cx - s / 2, base - s, s, s / 2 + 1, uniform);
            break;
        default:
            // An infantry figure: head, body and rifle; cavalry on a horse.
            if (slot >= 12 && slot <= 14) fill_rect(cell, cx - 2 * s, base - s, 4 * s, s, rgb(110, 80, 50));
            fill_circle(cell, cx, base - 3 * s, s / 2 + 1, rgb(220, 190, 160));
            fill_rect(cell, cx - s / 2 - 1, base - 5 * s / 2, s + 2, 2 * s, uniform);
            draw_line(cell, cx + s, base - 3 * s, cx + s, base, dark, 1);
            break;
    }
    // A dark edge inside the figure's outline, so that it stands out from a ground of its own colour.
    edge_inside(cell, figure_edge);
    // The unit's symbol on the tile, left of the figure.
    const int tile_centre = w * 40 / 77, tile_half_width = w * 64 / 77;
    nato_symbol(cell, tile_centre - tile_half_width * 24 / 64, top + tile_half * 20 / 32, w / 5, h / 5, slot,
                body == black ? white : shade(body, 55));
}

void paint_flag(Bitmap& cell, int frame, bool opaque_frame) {
    const int w = cell.width(), h = cell.height();
    // The map's flags fly in the middle of a keyed cell; the counters' flags fill theirs.
    if (opaque_frame) paint_framed_flag(cell, 0, 0, w, h, frame);
    else paint_framed_flag(cell, 1, h / 5, w - 2, h * 3 / 5, frame);
}

void paint_counter(Bitmap& cell, int frame) {
    const int w = cell.width(), h = cell.height();
    // Two styles of nine controllers: frames 1 to 9 are ovals, 10 to 18 square plates. Frame 12 is
    // the square plate of controller 3.
    const int style = (frame - 1) / 9, control = (frame - 1) % 9 + 1;
    const ColorRef c = country_color(control);
    if (style == 0) {
        // An oval plate under the unit, its rim darker and its face lighter than the country's colour,
        // so that it shows on land of that colour (the national colours hatch the land with it).
        const int r = w / 2, rim = std::max(2, w / 24);
        const ColorRef face = lighten(c, 22);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // Doubling x and multiplying y by six makes the circle test an oval. At 128 by 64
                // it reaches 32 pixels to the sides but about 10 up and down, and its centre lies
                // a sixth of the height below the middle.
                const int dx = 2 * x - w, dy = 2 * (y - h / 2 - h / 6) * 3;
                const int d = dx * dx + dy * dy;
                // The same scaling makes the rim about three times as thick at the sides as at the
                // top and bottom.
                if (d <= r * r) cell.set_pixel(x, y, d >= (r - 2 * rim) * (r - 2 * rim) ? shade(c, 45) : face);
            }
    } else {
        fill_rect(cell, w / 5, h / 5, w * 3 / 5, h * 3 / 5, c);
        frame_rect(cell, w / 5, h / 5, w * 3 / 5, h * 3 / 5, shade(c, 50), 2);
    }
}

void paint_silhouette(Bitmap& cell, int frame) {
    // Five outlines first, then the same five colours as a hatch. Frame 8 is s = 1, k = 2: a red
    // hatch that covers one pixel in three.
    const int s = (frame - 1) / 5, k = (frame - 1) % 5;
    static const ColorRef colours[5] = {rgb(250, 250, 250), rgb(240, 220, 60), rgb(220, 60, 60), rgb(80, 200, 240), rgb(120, 240, 120)};
    const ColorRef c = colours[k];
    if (s == 0)
        diamond_outline(cell, 0, 0, cell.width(), cell.height(), c);
    else
        for (int y = 0; y < cell.height(); ++y)
            for (int x = 0; x < cell.width(); ++x)
                if (in_diamond(x, y, cell.width(), cell.height()) && (x + y) % 3 == 0) cell.set_pixel(x, y, c);
}

void paint_selection(Bitmap& cell, int frame) {
    static const ColorRef colours[8] = {rgb(250, 240, 60), rgb(250, 250, 250), rgb(250, 200, 40), rgb(230, 40, 40),
                                        rgb(230, 90, 40), gold, rgb(60, 200, 60), rgb(80, 160, 240)};
    // The frame indexes the table directly, so it has to be 1 to 8; the selection sheets hold
    // exactly eight.
    const ColorRef c = colours[frame - 1];
    const int w = cell.width(), h = cell.height();
    diamond_outline(cell, 0, 0, w, h, c);
    // The second outline is set in by 2 across and 1 down, matching the diamond's slope of two to
    // one, so the two lines run side by side.
    diamond_outline(cell, 2, 1, w - 4, h - 2, c);
    if (frame == 2) fill_circle(cell, w / 2, h / 2, h / 8, c);
    if (frame == 6) fill_triangle(cell, w / 2, h / 4, w / 2 - h / 6, h * 3 / 4, w / 2 + h / 6, h * 3 / 4, c);
}

void paint_explosion(Bitmap& cell, int frame) {
    const int w = cell.width(), h = cell.height();
    // The blast grows with the frame and stays inside the cell: at a height of 64 the radius goes
    // from 9 in frame 1 to 31 in frame 8, against a half height of 32.
    const int r = h / 10 + frame * h / 20;
    fill_circle(cell, w / 2, h / 2, r, frame < 6 ? rgb(250, 150, 40) : rgb(110, 100, 96));
    // The core turns from fire to smoke in frame 5, one frame before the outer ring does.
    fill_circle(cell, w / 2, h / 2, r * 2 / 3, frame < 5 ? rgb(255, 230, 110) : rgb(150, 140, 130));
}

// A plate covers its whole cell, so no pixel is left in the key colour; text has to be drawn after
// it.
void paint_plate(Bitmap& cell, ColorRef c) {
    fill_rect(cell, 0, 0, cell.width(), cell.height(), c);
    frame_rect(cell, 0, 0, cell.width(), cell.height(), shade(c, 45));
}

void paint_strength_value(Bitmap& cell, int frame) {
    if (frame == 1) {
        paint_plate(cell, rgb(80, 80, 80));
        draw_text_centered(cell, 0, 0, cell.width(), cell.height(), "?", white);
        return;
    }
    // After the question mark come three colours of the values 0 to 17, which makes 1 + 3 * 18 =
    // 55 frames. Frame 40 has 38 / 18 = 2 and 38 % 18 = 2: a 2 on the yellow plate.
    const int group = (frame - 2) / 18, v = (frame - 2) % 18;
    paint_plate(cell, group == 0 ? rgb(240, 240, 230) : (group == 1 ? rgb(230, 120, 110) : rgb(250, 220, 120)));
    draw_text_centered(cell, 0, 1, cell.width(), cell.height(), std::to_string(v), black);
}

void paint_unit_level(Bitmap& cell, int frame) {
    const int row = (frame - 1) / 10, g = (frame - 1) % 10;
    const ColorRef c = row < 5 ? rgb(230, 200, 60) : (row < 10 ? rgb(200, 200, 210) : rgb(200, 110, 60));
    // Rows go by colour in fives, and within a colour a row has one pip more than the row before.
    // Frame 37 is row 3: four pips in the first colour.
    const int pips = row % 5 + 1;
    // Every second pip is a pixel taller, but all stand on the bottom row. Five pips with a step
    // of 2 end at x = 9, the last column of the cell of 10.
    for (int i = 0; i < pips && i < 5; ++i) fill_rect(cell, 1 + i * 2 - (g % 2 ? 0 : 0), cell.height() - 2 - (i % 2), 1, 2 + i % 2, c);
    // One pixel in the top row marks the column, so the ten frames of a row differ from each
    // other.
    cell.set_pixel(g % cell.width(), 0, c);
}

void paint_letter_plate(Bitmap& cell, int frame, const char* letters) {
    paint_plate(cell, rgb(40, 40, 40));
    // The index runs over five letters whatever the sheet's frame count, so the string handed in
    // must hold at least five characters.
    const std::string s(1, letters[(frame - 1) % 5]);
    draw_text_centered(cell, 0, 0, cell.width(), cell.height(), s, rgb(250, 230, 120));
}

void paint_activation(Bitmap& cell, int frame) {
    // Frames 66 to 130 repeat the 65 countries with a yellow frame: frame 66 is country 1, lit.
    const int id = (frame - 1) % 65 + 1;
    const bool lit = frame > 65;
    fill_triangle(cell, 2, 2, cell.width() - 3, cell.height() / 3, 2, cell.height() * 2 / 3, country_color(id));
    draw_line(cell, 2, 2, 2, cell.height() - 2, rgb(60, 40, 20), 1);
    if (lit) frame_rect(cell, 0, 0, cell.width(), cell.height(), rgb(250, 240, 60));
}

void paint_national_morale(Bitmap& cell, int frame) {
    if (frame <= 5) {
        fill_rect(cell, 0, 0, 1, cell.height(), frame % 2 ? black : white);
        return;
    }
    if (frame <= 8) {
        fill_rect(cell, 0, 0, 1, cell.height(), rgb(60, 60, 60));
        return;
    }
    // Frames 1 to 8 have returned above, so the group starts at 1, the plain colour. Groups 2 and
    // 3 are darker and lighter, 4 is mixed with black. Frame 27 gives 26 / 8 = 3 and 26 % 8 + 1 =
    // 3: country 3, lightened.
    const int group = (frame - 1) / 8, major = (frame - 1) % 8 + 1;
    ColorRef c = country_color(major);
    if (group == 2) c = shade(c, 70);
    if (group == 3) c = lighten(c, 35);
    if (group >= 4) c = mix(c, black, 40);
    // Every piece but the end caps is copied opaque, so the rim rows are drawn, never left to the key.
    fill_rect(cell, 0, 0, 1, cell.height(), black);
    // The colour stops one row short at both ends and leaves the black rim standing.
    fill_rect(cell, 0, 1, 1, cell.height() - 2, c);
}

// Frames 1 to 65 are the countries by number and 66 is the sea.
void paint_mini_tile(Bitmap& cell, int frame) { fill_rect(cell, 0, 0, cell.width(), cell.height(), frame == 66 ? sea : country_color(frame)); }

// Makes the spec of a sheet that is painted frame by frame. The background is the colour key
// unless keyed is false, which makes it black.
SheetSpec sheet(std::string name, int fw, int fh, int cols, int frames, std::function<void(Bitmap&, int)> paint,
                bool keyed = true) {
    SheetSpec s;
    s.name = std::move(name);
    s.frame_width = fw;
    s.frame_height = fh;
    s.columns = cols;
    s.frames = frames;
    s.paint = std::move(paint);
    s.keyed = keyed;
    return s;
}

// Takes size, columns, frames and keying from the twin, so both sheets have the same layout and
// frame numbers.
SheetSpec derived(std::string name, const SheetSpec& twin, Derivation d) {
    SheetSpec s = twin;
    s.name = std::move(name);
    // An empty paint function is the sign for build_map_sheets to start from the twin's finished
    // picture.
    s.paint = nullptr;
    s.derivation = d;
    s.twin = twin.name;
    return s;
}

}  // namespace

// The order of the list matters: a derived sheet must come after its twin, because
// build_map_sheets looks the twin up among the pictures already built. A new painted sheet needs a
// frame count that fits the sets its painter divides by.
std::vector<SheetSpec> map_sheets(int national_rows) {
    std::vector<SheetSpec> v;
    // The reference points into the vector and the next add may move the elements, so callers that
    // need the spec again store a copy of it.
    auto add = [&v](SheetSpec s) -> const SheetSpec& {
        v.push_back(std::move(s));
        return v.back();
    };
    // These wrappers fix the extra arguments, since a painter in a spec takes just the cell and
    // the frame.
    auto unit3d = [](Bitmap& c, int f) { paint_unit(c, f, false, 3); };
    auto military = [](Bitmap& c, int f) { paint_unit(c, f, true, 1); };
    auto flag = [](Bitmap& c, int f) { paint_flag(c, f, false); };
    auto military_flag = [](Bitmap& c, int f) { paint_flag(c, f, true); };
    const int national = national_tile_frames_per_country * national_rows;

    const SheetSpec tile = add(sheet("tile_sprites.bmp", 128, 64, 10, 400, paint_tile));
    add(derived("light_tile_sprites.bmp", tile, Derivation::light));
    // The plain tile sheet has no zoom file; its light twin is painted at the zoom size directly.
    SheetSpec light_z = sheet("light_tile_sprites_zoom.bmp", 96, 48, 10, 400, paint_tile);
    // With both a paint function and a derivation set, the sheet is first painted and then
    // lightened.
    light_z.derivation = Derivation::light;
    add(light_z);
    add(sheet("national_tile_sprites.bmp", 128, 64, 12, national, paint_national_tile));
    add(sheet("national_tile_sprites_zoom.bmp", 96, 48, 12, national, paint_national_tile));
    const SheetSpec river = add(sheet("river_sprites.bmp", 128, 64, 8, 168, paint_river));
    add(derived("light_river_sprites.bmp", river, Derivation::light));
    const SheetSpec terrain = add(sheet("terrain_sprites.bmp", 128, 64, 16, 416, paint_terrain));
    add(derived("light_terrain_sprites.bmp", terrain, Derivation::light));
    add(sheet("road_sprites.bmp", 128, 64, 16, 256, paint_road));
    add(sheet("rail_sprites.bmp", 128, 64, 16, 256, paint_rail));
    const SheetSpec resource = add(sheet("resource_sprites.bmp", 128, 77, 10, 300, paint_resource));
    add(derived("light_resource_sprites.bmp", resource, Derivation::light));
    add(derived("resource_silhouettes_sprites.bmp", resource, Derivation::silhouette));
    add(sheet("symbol_sprites.bmp", 128, 64, 4, 16, paint_symbol));
    const SheetSpec weather = add(sheet("weather_sprites.bmp", 128, 64, 3, 3, paint_weather));
    const SheetSpec weather_z = add(sheet("weather_sprites_zoom.bmp", 96, 48, 3, 3, paint_weather));
    add(derived("light_weather_sprites.bmp", weather, Derivation::light));
    // The light zoom sheet comes from the painted zoom sheet, not from a scaled large one, so its
    // drops match those of its dark twin.
    add(derived("light_weather_sprites_zoom.bmp", weather_z, Derivation::light));
    add(sheet("storm_sprites.bmp", 128, 64, 8, 8, paint_storm));
    add(sheet("border_sprites.bmp", 128, 64, 10, 40, paint_border));
    const SheetSpec wborder = add(sheet("weather_border_sprites.bmp", 128, 64, 12, 96, paint_weather_border));
    add(derived("light_weather_border_sprites.bmp", wborder, Derivation::light));
    add(sheet("tile_outline.bmp", 128, 64, 1, 1, paint_outline));
    add(sheet("tile_outline_zoom.bmp", 96, 48, 1, 1, paint_outline));
    add(sheet("yellow_tile_outline.bmp", 128, 64, 1, 1, paint_yellow_outline));
    add(sheet("yellow_tile_outline_zoom.bmp", 96, 48, 1, 1, paint_yellow_outline));
    add(sheet("filled_tile.bmp", 128, 64, 1, 1, paint_filled_tile));
    const SheetSpec u3 = add(sheet("unit_sprites_3d.bmp", 77, 71, unit_row_frames, unit_row_frames * 30, unit3d));
    const SheetSpec u3z = add(sheet("unit_sprites_3d_zoom.bmp", 58, 53, unit_row_frames, unit_row_frames * 30, unit3d));
    add(derived("unit_sprites_3d_mirrored.bmp", u3, Derivation::mirrored));
    add(derived("unit_sprites_3d_mirrored_zoom.bmp", u3z, Derivation::mirrored));
    add(sheet("unit_sprites_military.bmp", 77, 71, unit_row_frames, unit_row_frames * 17, military));
    add(sheet("unit_sprites_military_zoom.bmp", 58, 53, unit_row_frames, unit_row_frames * 17, military));
    const SheetSpec fl = add(sheet("flag_sprites.bmp", 37, 36, flag_row_frames, 65, flag));
    const SheetSpec flz = add(sheet("flag_sprites_zoom.bmp", 28, 27, flag_row_frames, 65, flag));
    add(derived("flag_sprites_mirrored.bmp", fl, Derivation::mirrored));
    add(derived("flag_sprites_mirrored_zoom.bmp", flz, Derivation::mirrored));
    add(sheet("military_flag_sprites.bmp", 34, 22, 5, 65, military_flag));
    add(sheet("military_flag_sprites_zoom.bmp", 26, 17, 5, 65, military_flag));
    add(sheet("counter_sprites.bmp", 128, 64, 9, 18, paint_counter));
    add(sheet("counter_sprites_zoom.bmp", 96, 48, 9, 18, paint_counter));
    add(sheet("unit_silhouettes_sprites.bmp", 128, 64, 5, 10, paint_silhouette));
    add(sheet("unit_silhouettes_sprites_zoom.bmp", 96, 48, 5, 10, paint_silhouette));
    add(sheet("selection_sprites.bmp", 128, 64, 8, 8, paint_selection));
    add(sheet("selection_sprites_zoom.bmp", 96, 48, 8, 8, paint_selection));
    add(sheet("explosion_sprites.bmp", 128, 64, 8, 8, paint_explosion));
    add(sheet("explosion_sprites_zoom.bmp", 96, 48, 8, 8, paint_explosion));
    // Frames 1 to 9 by controller; frame 10 the plate of a raider of a smaller Axis country.
    add(sheet("strength_sprites.bmp", 18, 17, 10, 10, [](Bitmap& c, int f) {
        paint_plate(c, f == 10 ? mix(country_color(1), rgb(80, 80, 80), 40) : country_color(f));
    }));
    add(sheet("carrier_strength_sprites.bmp", 34, 19, 9, 9, [](Bitmap& c, int f) { paint_plate(c, country_color(f)); }));
    add(sheet("resource_strength_sprites.bmp", 22, 23, 6, 6, [](Bitmap& c, int f) {
        static const ColorRef cs[3] = {rgb(90, 120, 200), rgb(170, 90, 60), rgb(150, 150, 150)};
        // Three colours in pairs, plain in odd frames and darker in even ones: frame 4 is the
        // second colour, shaded.
        paint_plate(c, f % 2 ? cs[(f - 1) / 2] : shade(cs[(f - 1) / 2], 70));
    }));
    add(sheet("strength_values_sprites.bmp", 18, 17, 11, 55, paint_strength_value));
    add(sheet("unit_level_sprites.bmp", 10, 9, 10, 150, paint_unit_level));
    add(sheet("resource_level_sprites.bmp", 14, 12, 9, 9, [](Bitmap& c, int f) { paint_plate(c, country_color(f)); }));
    add(sheet("mode_sprites.bmp", 14, 12, 5, 5, [](Bitmap& c, int f) { paint_letter_plate(c, f, "IEGSR"); }));
    // The two spaces bring the string to the five letters that paint_letter_plate counts through;
    // three frames use the first three.
    add(sheet("carrier_mode_sprites.bmp", 10, 9, 3, 3, [](Bitmap& c, int f) { paint_letter_plate(c, f, "FNM  "); }));
    add(sheet("activation_sprites.bmp", 18, 21, 10, 130, paint_activation));
    add(sheet("national_morale_sprites.bmp", 1, 18, 40, 40, paint_national_morale));
    add(sheet("morale_flag_sprites.bmp", 18, 10, 8, 8, military_flag, false));
    // The mini map copies its tiles opaque.
    add(sheet("mini_tile_sprites.bmp", 4, 2, 66, 66, paint_mini_tile, false));
    return v;
}

// Paints the frames row by row into one picture. Cells after the last frame keep the background.
Bitmap build_sheet(const SheetSpec& shape) {
    const int w = shape.frame_width * shape.columns, h = shape.frame_height * shape.rows();
    // The product is taken in 64 bits, so that a size too large for an int is reported here and
    // does not wrap round to a small number.
    if (int64_t{w} * h > Bitmap::max_pixels) throw std::runtime_error(shape.name + " is too large");
    Bitmap sheet(w, h, shape.keyed ? key_color : black);
    Bitmap cell(shape.frame_width, shape.frame_height);
    for (int f = 1; f <= shape.frames; ++f) {
        // One cell serves all frames and is cleared before each, or the frame before would show
        // wherever the new one paints nothing.
        cell.fill(cell.bounds(), shape.keyed ? key_color : black);
        shape.paint(cell, f);
        // In a sheet of ten columns and 128 by 64 cells, frame 12 has 11 % 10 = 1 and 11 / 10 = 1
        // and so goes to (128, 64).
        sheet.copy_from(cell, (f - 1) % shape.columns * shape.frame_width, (f - 1) / shape.columns * shape.frame_height);
    }
    // The colour key is read from pixel (0,0); a keyed sheet must keep it there.
    if (shape.keyed) sheet.set_pixel(0, 0, key_color);
    return sheet;
}

// Returns the finished pictures by file name. Pictures made along the way stay in the map, where
// later derived sheets find their twins.
std::map<std::string, Bitmap> build_map_sheets(int national_rows) {
    std::map<std::string, Bitmap> out;
    for (const SheetSpec& shape : map_sheets(national_rows)) {
        Bitmap picture;
        // For a sheet without a painter, at() throws if the twin has not been built yet, so a
        // wrong order in the list stops the run.
        if (shape.paint) picture = build_sheet(shape);
        else picture = out.at(shape.twin);
        switch (shape.derivation) {
            case Derivation::light: picture = lightened(picture, 35); break;
            case Derivation::mirrored: picture = mirrored(picture); break;
            case Derivation::silhouette:
                // Every pixel but the key turns one dark grey, so the outline survives and the
                // inner drawing is lost.
                for (uint32_t& p : picture.pixels())
                    if (p != key_color) p = rgb(30, 30, 30);
                break;
            default: break;
        }
        // The name is the key, and emplace keeps the first entry if a name comes twice, so names
        // in the list have to be unique.
        out.emplace(shape.name, std::move(picture));
    }
    return out;
}

}  // namespace qz7::assetgen
