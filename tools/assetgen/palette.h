#pragma once
// The colours every picture shares: countries, ground, water and the interface sets.
#include "tools/assetgen/paint.h"

namespace qz7::assetgen {

// Country ids 0 (sea) to 65; majors 1..8 saturated, 9 neutral grey, minors muted.
ColorRef country_color(int id);

constexpr ColorRef black = rgb(0, 0, 0);
constexpr ColorRef white = rgb(255, 255, 255);
constexpr ColorRef grass = rgb(104, 142, 72);
constexpr ColorRef sea = rgb(52, 92, 150);
constexpr ColorRef sand = rgb(214, 190, 128);
constexpr ColorRef mud = rgb(120, 92, 60);
constexpr ColorRef snow = rgb(232, 238, 244);
constexpr ColorRef gold = rgb(222, 186, 72);

// The three interface looks: plain (main screen, front end), A (Allied turn) and B (Axis turn).
enum class SkinSet { plain, allied, axis };
ColorRef skin_face(SkinSet set);
ColorRef skin_accent(SkinSet set);

}  // namespace qz7::assetgen
