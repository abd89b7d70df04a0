// The strength figures on unit and resource counters (the same sheet serves both unit styles and every
// zoom) must read as their numbers. Each digit of each cell is read back by its strokes, as a
// seven-segment display would show it, and must be the digit the cell stands for.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "tools/assetgen/map_sheets.h"
#include "tools/assetgen/palette.h"

namespace qz7::assetgen {
namespace {

using Glyph = std::vector<std::vector<bool>>;  // rows of ink, cropped to the glyph's box

// Segments a (top), b (upper right), c (lower right), d (bottom), e (lower left), f (upper left),
// g (middle), in that order, of the strokes the glyph has.
std::string segments_of(const Glyph& g) {
    const int h = static_cast<int>(g.size()), w = static_cast<int>(g[0].size()), m = h / 2;
    auto column_ink = [&](int x, int from, int to) {
        for (int y = from; y < to; ++y)
            if (g[y][x]) return true;
        return false;
    };
    // A narrow glyph that is one upright stroke is a one, whatever its serifs.
    for (int x = 0; x < w && w <= 3; ++x) {
        int n = 0;
        for (int y = 0; y < h; ++y) n += g[y][x];
        if (n >= h - 1) return "bc";
    }
    auto row_count = [&](int y) {
        int n = 0;
        for (bool b : g[y]) n += b;
        return n;
    };
    bool top = false, middle = w > 2;
    for (int x = 1; x < w - 1; ++x) top |= g[0][x], middle &= g[m][x];
    std::string s;
    if (top) s += 'a';
    if (column_ink(w - 1, 1, m)) s += 'b';
    if (column_ink(w - 1, m + 1, h - 1)) s += 'c';
    if (row_count(h - 1) >= 2) s += 'd';  // the end of a stroke is no bar
    if (column_ink(0, m + 1, h - 1)) s += 'e';
    if (column_ink(0, 1, m)) s += 'f';
    if (middle) s += 'g';
    return s;
}

// The digits a seven-segment display shows, with the usual variants of 6, 7 and 9.
const std::map<int, std::vector<std::string>>& digit_codes() {
    static const std::map<int, std::vector<std::string>> codes = {
        {0, {"abcdef"}},          {1, {"bc"}},          {2, {"abdeg"}},
        {3, {"abcdg"}},           {4, {"bcfg"}},        {5, {"acdfg"}},
        {6, {"acdefg", "cdefg"}}, {7, {"abc", "abcf"}}, {8, {"abcdefg"}},
        {9, {"abcdfg", "abcfg"}},
    };
    return codes;
}

int distance(const std::string& a, const std::string& b) {
    int d = 0;
    for (char c : std::string("abcdefg"))
        d += (a.find(c) != std::string::npos) != (b.find(c) != std::string::npos);
    return d;
}

// The digit the glyph reads as: the nearest code, at most one stroke off and nearer than any other;
// -1 when it reads as none.
int read_digit(const Glyph& g) {
    const std::string s = segments_of(g);
    int best = -1, best_distance = 99, second = 99;
    for (const auto& [digit, variants] : digit_codes()) {
        int d = 99;
        for (const std::string& v : variants) d = std::min(d, distance(s, v));
        if (d < best_distance)
            second = best_distance, best_distance = d, best = digit;
        else
            second = std::min(second, d);
    }
    return best_distance <= 1 && second > best_distance ? best : -1;
}

// The glyphs of a cell's ink, left to right: runs of inked columns, each cropped to its rows.
std::vector<Glyph> glyphs_of(const std::vector<std::vector<bool>>& ink) {
    const int h = static_cast<int>(ink.size()), w = static_cast<int>(ink[0].size());
    std::vector<Glyph> out;
    for (int x = 0; x < w;) {
        auto inked = [&](int c) {
            for (int y = 0; y < h; ++y)
                if (ink[y][c]) return true;
            return false;
        };
        if (!inked(x)) {
            ++x;
            continue;
        }
        const int left = x;
        while (x < w && inked(x)) ++x;
        int top = h, bottom = -1;
        for (int y = 0; y < h; ++y)
            for (int c = left; c < x; ++c)
                if (ink[y][c]) top = std::min(top, y), bottom = std::max(bottom, y);
        Glyph g;
        for (int y = top; y <= bottom; ++y) g.emplace_back(ink[y].begin() + left, ink[y].begin() + x);
        out.push_back(std::move(g));
    }
    return out;
}

// Frame 1 is the unseen enemy's "?"; frames 2 to 55 are three plates of the values 0 to 17.
TEST(CounterDigits, EveryStrengthFigureReadsAsItsNumber) {
    const std::map<std::string, Bitmap> sheets = build_map_sheets(1);
    const Bitmap& b = sheets.at("strength_values_sprites.bmp");
    constexpr int fw = 18, fh = 17;
    const int columns = b.width() / fw;
    for (int frame = 2; frame <= 55; ++frame) {
        const int value = (frame - 2) % 18;
        SCOPED_TRACE("frame " + std::to_string(frame) + ", value " + std::to_string(value));
        const int x0 = (frame - 1) % columns * fw, y0 = (frame - 1) / columns * fh;
        // The dark ink inside the plate's one-pixel rim.
        std::vector<std::vector<bool>> ink(fh - 2, std::vector<bool>(fw - 2));
        for (int y = 1; y < fh - 1; ++y)
            for (int x = 1; x < fw - 1; ++x) {
                const ColorRef p = b.pixel(x0 + x, y0 + y);
                ink[y - 1][x - 1] =
                    plat::gfx::red_of(p) + plat::gfx::green_of(p) + plat::gfx::blue_of(p) < 180;
            }
        const std::vector<Glyph> glyphs = glyphs_of(ink);
        const std::string digits = std::to_string(value);
        ASSERT_EQ(glyphs.size(), digits.size());
        for (size_t i = 0; i < digits.size(); ++i) {
            EXPECT_EQ(read_digit(glyphs[i]), digits[i] - '0') << "strokes " << segments_of(glyphs[i]);
        }
    }
}

}  // namespace
}  // namespace qz7::assetgen
