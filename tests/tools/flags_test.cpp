// The national flags as a player knows them: every flag cell of every sheet that holds flags is read
// back and its colours are named and weighed against what the country's flag is made of.
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <string>
#include <vector>

#include "tools/assetgen/interface_art.h"
#include "tools/assetgen/map_sheets.h"

namespace qz7::assetgen {
namespace {

enum Hue { black, white, red, blue, light_blue, green, yellow, orange, carmine, grey, hue_count };

const char* const hue_names[hue_count] = {"black", "white",  "red",    "blue",    "light blue",
                                          "green", "yellow", "orange", "carmine", "grey"};

// What each colour looks like on a flag; a pixel is named after the nearest.
constexpr std::array<ColorRef, hue_count> hue_looks = {
    rgb(0, 0, 0),    rgb(255, 255, 255), rgb(210, 20, 40),  rgb(0, 50, 150),  rgb(70, 170, 230),
    rgb(0, 140, 70), rgb(250, 210, 30),  rgb(250, 130, 50), rgb(150, 40, 50), rgb(170, 170, 170)};

Hue hue_of(ColorRef c) {
    int best = 0;
    long best_distance = -1;
    for (int h = 0; h < hue_count; ++h) {
        const long dr = long{plat::gfx::red_of(c)} - plat::gfx::red_of(hue_looks[h]);
        const long dg = long{plat::gfx::green_of(c)} - plat::gfx::green_of(hue_looks[h]);
        const long db = long{plat::gfx::blue_of(c)} - plat::gfx::blue_of(hue_looks[h]);
        const long d = dr * dr + dg * dg + db * db;
        if (best_distance < 0 || d < best_distance) best = h, best_distance = d;
    }
    return static_cast<Hue>(best);
}

struct FlagFacts {
    int country;
    const char* name;
    std::vector<Hue> colours;  // every colour that covers a good part of the cloth
    char stripes = 0;          // 'h' bands across the flag from the top, 'v' from the hoist; 0 none
    std::vector<Hue> bands = {};
    int hoist = -1;  // the colour in the middle of the hoist edge, where that tells the flag apart
};

// The flags of 1914, and for the countries born in the war the flags they flew.
const std::vector<FlagFacts>& flag_facts() {
    static const std::vector<FlagFacts> facts = {
        {1, "United Kingdom", {blue, white, red}},
        {2, "France", {blue, white, red}, 'v', {blue, white, red}},
        {3, "Italy", {green, white, red}, 'v', {green, white, red}},
        {4, "Russia", {white, blue, red}, 'h', {white, blue, red}},
        {5, "United States", {red, white, blue}},
        {6, "Germany", {black, white, red}, 'h', {black, white, red}},
        {7, "Austria-Hungary", {yellow, black}},
        {8, "Ottoman Empire", {red, white}},
        {9, "neutral", {grey}},
        {10, "Albania", {red, black}},
        {11, "Algeria", {green, white, red}, 'v', {green, white}},
        {12, "Arabia", {green, white}, 0, {}, white},
        {13, "Austria", {red, white}, 'h', {red, white, red}},
        {14, "Belarus", {white, red}, 'h', {white, red, white}},
        {15, "Belgium", {black, yellow, red}, 'v', {black, yellow, red}},
        {16, "British Empire", {blue, white, red}},
        {17, "Bulgaria", {white, green, red}, 'h', {white, green, red}},
        {18, "Canada", {red, blue, white}},
        {19, "Crimea", {light_blue, yellow}},
        {20, "Cuba", {blue, white, red}, 0, {}, red},
        {21, "Czechoslovakia", {white, red, blue}, 0, {}, blue},
        {22, "Danzig", {red, white}},
        {23, "Denmark", {red, white}},
        {24, "Don Republic", {blue, yellow, red}, 'h', {blue, yellow, red}},
        {25, "Egypt", {red, white}},
        {26, "Estonia", {blue, black, white}, 'h', {blue, black, white}},
        {27, "Finland", {white, blue}},
        {28, "Greece", {blue, white}},
        {29, "Holland", {red, white, blue}, 'h', {red, white, blue}},
        {30, "Hungary", {red, white, green}, 'h', {red, white, green}},
        {31, "Iceland", {blue, white, red}},
        {32, "Ireland", {green, white, orange}, 'v', {green, white, orange}},
        {33, "Japan", {white, red}},
        {34, "Kazan", {blue, yellow}},
        {35, "Latvia", {carmine, white}, 'h', {carmine, white, carmine}},
        {36, "Lithuania", {yellow, green, red}, 'h', {yellow, green, red}},
        {37, "Luxembourg", {red, white, light_blue}, 'h', {red, white, light_blue}},
        {38, "Libya", {black, white}},
        {39, "Mesopotamia", {black, white, green, red}, 0, {}, red},
        {40, "Mexico", {green, white, red}, 'v', {green, white, red}},
        {41, "Montenegro", {red, white}},
        {42, "French Morocco", {red, green}},
        {43, "Spanish Morocco", {red, white}},
        {44, "Northern Caucasus", {green, white, black}, 'h', {green, white, black}},
        {45, "Norway", {red, white, blue}},
        {46, "Palestine", {black, white, green, red}, 0, {}, red},
        {47, "Persia", {green, white, red}, 'h', {green, white, red}},
        {48, "Poland", {white, red}, 'h', {white, red}},
        {49, "Portugal", {green, red, yellow}, 'v', {green, red}},
        {50, "Romania", {blue, yellow, red}, 'v', {blue, yellow, red}},
        {51, "Serbia", {red, blue, white}, 'h', {red, blue, white}},
        {52, "Spain", {red, yellow}, 'h', {red, yellow, red}},
        {53, "Sweden", {blue, yellow}},
        {54, "Switzerland", {red, white}},
        {55, "Syria", {black, green, white, red}, 0, {}, red},
        {56, "Transcaucasia", {yellow, black, red}, 'h', {yellow, black, red}},
        {57, "Tunisia", {red, white}},
        {58, "Ukraine", {blue, yellow}, 'h', {blue, yellow}},
        {59, "Yugoslavia", {blue, white, red}, 'h', {blue, white, red}},
        {60, "the Reds", {red}},
        {61, "the Blacks", {black}},
        {62, "vacant", {grey}},
        {63, "vacant", {grey}},
        {64, "vacant", {grey}},
        {65, "vacant", {grey}},
    };
    return facts;
}

struct FlagSheet {
    std::string name;
    Bitmap picture;
    int frame_width, frame_height, columns, frames;
    bool keyed;
};

std::vector<FlagSheet> flag_sheets() {
    std::vector<FlagSheet> out;
    for (const SheetSpec& s : map_sheets(1)) {
        if (s.name.find("flag") == std::string::npos || !s.paint) continue;
        out.push_back({s.name, build_sheet(s), s.frame_width, s.frame_height, s.columns, s.frames, s.keyed});
    }
    const auto interface_flags = interface_file("flag_sprites.bmp", SkinSet::plain);
    if (interface_flags)
        out.push_back(
            {"Interface flag_sprites.bmp", plat::gfx::decode_image(*interface_flags), 35, 22, 5, 65, true});
    return out;
}

// The cloth of one cell: inside the dark frame of the part that is not the colour key.
struct ClothView {
    const Bitmap* sheet;
    int x0, y0, w, h;
    Hue at(int x, int y) const { return hue_of(sheet->pixel(x0 + x, y0 + y)); }
};

ClothView cloth_of(const FlagSheet& s, int frame) {
    const int cx = (frame - 1) % s.columns * s.frame_width, cy = (frame - 1) / s.columns * s.frame_height;
    int left = s.frame_width, top = s.frame_height, right = -1, bottom = -1;
    for (int y = 0; y < s.frame_height; ++y)
        for (int x = 0; x < s.frame_width; ++x)
            if (!s.keyed || s.picture.pixel(cx + x, cy + y) != key_color) {
                left = std::min(left, x), right = std::max(right, x);
                top = std::min(top, y), bottom = std::max(bottom, y);
            }
    return {&s.picture, cx + left + 1, cy + top + 1, right - left - 1, bottom - top - 1};
}

Hue dominant(const std::array<int, hue_count>& counts) {
    int best = 0;
    for (int h = 1; h < hue_count; ++h)
        if (counts[h] > counts[best]) best = h;
    return static_cast<Hue>(best);
}

TEST(NationalFlags, EveryFlagCellShowsItsCountrysColours) {
    const std::vector<FlagSheet> sheets = flag_sheets();
    ASSERT_GE(sheets.size(), 6u);  // two map sizes, two counter sizes, the morale flags, the interface's
    for (const FlagSheet& s : sheets) {
        for (const FlagFacts& f : flag_facts()) {
            if (f.country > s.frames) continue;
            SCOPED_TRACE(s.name + ", " + f.name);
            const ClothView cloth = cloth_of(s, f.country);
            ASSERT_GE(cloth.w, 14);
            ASSERT_GE(cloth.h, 7);
            std::array<int, hue_count> counts{};
            for (int y = 0; y < cloth.h; ++y)
                for (int x = 0; x < cloth.w; ++x) ++counts[cloth.at(x, y)];
            const int area = cloth.w * cloth.h;
            int others = area;
            for (Hue h : f.colours) {
                EXPECT_GE(counts[h] * 100, area * 3) << hue_names[h] << " covers too little";
                others -= counts[h];
            }
            // Emblems may add a little of other colours, never a colour the flag has not.
            EXPECT_LE(others * 100, area * 10) << "the flag shows colours it does not have";
            if (f.stripes) {
                const bool across = f.stripes == 'h';
                const int n = static_cast<int>(f.bands.size());
                for (int i = 0; i < n; ++i) {
                    std::array<int, hue_count> line{};
                    const int at = ((2 * i + 1) * (across ? cloth.h : cloth.w)) / (2 * n);
                    for (int k = 0; k < (across ? cloth.w : cloth.h); ++k)
                        ++line[across ? cloth.at(k, at) : cloth.at(at, k)];
                    EXPECT_EQ(dominant(line), f.bands[static_cast<size_t>(i)]) << "band " << i + 1;
                }
            }
            if (f.hoist >= 0) {
                EXPECT_EQ(cloth.at(0, cloth.h / 2), f.hoist) << "at the hoist";
            }
        }
    }
}

TEST(NationalFlags, NoTwoCountriesShareAFlagEvenAtTheSmallestSize) {
    // Flags of one colour set (the crosses of Denmark and Switzerland, the crescents of the Ottoman
    // Empire and Egypt, the emblems on the tricolours of Italy and Mexico) must still differ in one
    // pixel of twenty.
    const std::vector<FlagSheet> sheets = flag_sheets();
    for (const FlagSheet& s : sheets) {
        if (s.frames < 61) continue;
        SCOPED_TRACE(s.name);
        std::vector<std::pair<int, std::vector<Hue>>> pictures;
        for (int id = 1; id <= 61; ++id) {
            if (id == 9) continue;  // the neutral cloth is as blank as the vacant slots'
            const ClothView cloth = cloth_of(s, id);
            std::vector<Hue> picture;
            for (int y = 0; y < cloth.h; ++y)
                for (int x = 0; x < cloth.w; ++x) picture.push_back(cloth.at(x, y));
            pictures.emplace_back(id, std::move(picture));
        }
        for (size_t i = 0; i < pictures.size(); ++i)
            for (size_t j = i + 1; j < pictures.size(); ++j) {
                const auto& a = pictures[i].second;
                const auto& b = pictures[j].second;
                size_t differ = 0;
                for (size_t k = 0; k < a.size(); ++k) differ += a[k] != b[k];
                EXPECT_GE(differ * 20, a.size())
                    << "the flags of " << pictures[i].first << " and " << pictures[j].first << " look alike";
            }
    }
}

}  // namespace
}  // namespace qz7::assetgen
