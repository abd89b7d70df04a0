/*
 * Maps a country id or an interface set to a fixed colour, with no state, so a picture drawn twice
 * gets equal colours. Majors come from a table indexed by id; minors are computed as a pure hue
 * and then greyed by mix().
 */
#include "tools/assetgen/palette.h"

namespace qz7::assetgen {

namespace {
// The id is the index, so the order matters. Entry 0 repeats the value of sea in palette.h; change
// both together.
constexpr ColorRef majors[9] = {
    rgb(52, 92, 150),    // 0 sea
    rgb(176, 64, 52),    // 1
    rgb(64, 96, 188),    // 2
    rgb(72, 150, 84),    // 3
    rgb(150, 168, 78),   // 4
    rgb(92, 150, 176),   // 5
    rgb(112, 118, 126),  // 6
    rgb(204, 172, 96),   // 7
    rgb(176, 120, 56),   // 8
};
}  // namespace

ColorRef country_color(int id) {
    if (id >= 0 && id <= 8) return majors[id];
    if (id == 9) return rgb(150, 150, 150);
    // Minors: muted hues spread by a fixed step, so neighbours in the id list differ.
    const int h = (id * 47) % 360;
    // f is the position inside a 60-degree sector, scaled to 0..255. Id 10 gives h = 470 % 360 =
    // 110, so sector 1, f = 212 and the colour (43, 255, 0).
    const int sector = h / 60, f = (h % 60) * 255 / 60;
    int r = 0, g = 0, b = 0;
    switch (sector) {
        case 0: r = 255, g = f, b = 0; break;
        case 1: r = 255 - f, g = 255, b = 0; break;
        case 2: r = 0, g = 255, b = f; break;
        case 3: r = 0, g = 255 - f, b = 255; break;
        case 4: r = f, g = 0, b = 255; break;
        default: r = 255, g = 0, b = 255 - f; break;
    }
    const int grey = 140;
    // The grey share is 53, 61 or 45 percent for ids 10, 11 and 12, which helps separate similar
    // hues.
    return mix(rgb(r, g, b), rgb(grey, grey, grey), 45 + (id % 3) * 8);
}

ColorRef skin_face(SkinSet set) {
    switch (set) {
        case SkinSet::allied: return rgb(82, 96, 112);
        case SkinSet::axis: return rgb(104, 96, 80);
        default: return rgb(84, 88, 62);
    }
}

ColorRef skin_accent(SkinSet set) {
    switch (set) {
        case SkinSet::allied: return rgb(168, 188, 212);
        case SkinSet::axis: return rgb(206, 184, 140);
        default: return rgb(206, 196, 140);
    }
}

}  // namespace qz7::assetgen
