#pragma once
// Where a frame of a sheet lands around its tile, shared by the placement on the map surface and in
// the buffer of the current zoom: the sheet tells the kind of frame, which decides the offset from the
// tile corner, the rows cut off at the view's edges, the weather and season variant, the parent's
// symbols of a mobilized minor country and the mirrored twin of a unit that faces left.
#include <optional>

#include "app/main_window.h"

namespace qz7 {

// How the two targets differ in fitting a frame at the view's edges.
struct FrameFit {
    // The map surface decides by the row (an even column of the top row is cut); the buffer by the
    // pixel (only what would start above the buffer is cut).
    bool by_row = true;
    // The tile height a picture is stopped at in the last visible row.
    int32_t tile_height = 64;
    // The buffer stops a unit picture that reaches below this height.
    int32_t visible_height = 0;
    // The map surface finds a raider's unit among the raiders where the unit map is empty.
    bool raider_fallback = false;
    // Only the buffer shows explosions.
    bool explosion_rule = false;
};

struct FramePlacement {
    SpriteFrame frame;
    int32_t px = 0, py = 0;
    // The sheet the frame is copied from: the mirrored twin of a left-facing 3D unit or flag.
    plat::ddraw::SurfaceRef source;
    bool keyed = true;
};

// The frame placed by its kind with its tile corner at (px, py); none when a variant names a frame
// its sheet does not have.
std::optional<FramePlacement> place_frame(MainWindow& w, const plat::ddraw::SurfaceRef& surface,
                                          const SpriteFrame& sprite, int32_t x, int32_t y, int32_t px, int32_t py,
                                          const FrameFit& fit);

}  // namespace qz7
