/*
 * Answers where and how large to draw map sprites and markers at a given zoom. For each family a
 * row function computes all values from the tile size and the zoom, table() runs it for zooms 0 to
 * 4 at compile time, and row() picks the result. The constant classes are mixins that cast
 * themselves to their holder, read its zoom and return one field of the row. Nothing is cached in
 * a holder, so a new zoom takes effect with the next query.
 */
#pragma once
// Pixel sizes and offsets of tiles, sprite frames and markers for each zoom. Every value is a row of a
// table computed at compile time from the tile size of its zoom; a holder answers the row of its own
// `zoom`. Only the main window's zoom changes; a dialog keeps zoom 0 and so draws with the full sizes.
#include <array>
#include <cstdint>

#include "engine/constants.h"

namespace qz7 {

namespace zoom_tables {

// Covers zooms 0 to 4. The helpers below compare against literal zoom numbers, so raising this
// count also means deciding what full_size, small_zoom and term answer for the new zoom.
constexpr int32_t zoom_count = 5;

constexpr int32_t tile_w(int32_t z) { return TileConstants::tile_width_at(z); }
constexpr int32_t tile_h(int32_t z) { return TileConstants::tile_height_at(z); }
// Zoom 0 and 4 show full-size frames, every other zoom the small ones.
constexpr bool full_size(int32_t z) { return z == 0 || z == 4; }
// The term of zoom 0..3 from a list (t0, t1, t2, t3); zooms outside 0..3 take no term.
constexpr int32_t term(int32_t z, int32_t t0, int32_t t1, int32_t t2, int32_t t3) {
    // Zoom 4 falls through to 0 like any zoom outside the list, so a formula that relies on term
    // alone gets no correction there.
    return z == 0 ? t0 : z == 1 ? t1 : z == 2 ? t2 : z == 3 ? t3 : 0;
}
// Not the opposite of full_size: zoom 0 satisfies both, zooms 1 to 3 only this one, and zoom 4
// only full_size.
constexpr bool small_zoom(int32_t z) { return z >= 0 && z <= 3; }

// The row functions fill this and the following structs by position, and every field is an
// int32_t. Reordering fields here without reordering the matching initialiser still compiles, but
// swaps the values.
struct Tile {
    int32_t tile_width, tile_height, half_tile_width, half_tile_height;
};
struct Flag {
    int32_t flag_sprite_width, flag_sprite_height, military_flag_sprite_width, military_flag_sprite_height,
        three_d_flag_x_offset, three_d_flag_alternate_x_offset, three_d_flag_y_offset, military_flag_x_offset,
        military_flag_y_offset;
};
struct Unit {
    int32_t three_d_unit_sprite_width, three_d_unit_sprite_height, military_unit_sprite_width,
        military_unit_sprite_height, three_d_unit_x_offset, three_d_unit_alternate_x_offset,
        three_d_unit_y_offset, military_unit_x_offset, military_unit_y_offset;
};
struct UnitLevel {
    int32_t unit_level_x_offset_row_1, unit_level_x_offset_row_2, unit_level_x_offset_row_3,
        unit_level_alternate_x_offset_row_1, unit_level_alternate_x_offset_row_2,
        unit_level_alternate_x_offset_row_3, unit_level_y_offset_row_1, unit_level_y_offset_row_2,
        unit_level_y_offset_row_3, carrier_level_x_offset_row_1, carrier_level_x_offset_row_2,
        carrier_level_x_offset_row_3, carrier_level_alternate_x_offset_row_1,
        carrier_level_alternate_x_offset_row_2, carrier_level_alternate_x_offset_row_3,
        carrier_level_y_offset_row_1, carrier_level_y_offset_row_2, carrier_level_y_offset_row_3;
};
struct Mode {
    int32_t mode_x_offset, mode_alternate_x_offset, mode_y_offset, carrier_mode_x_offset, carrier_mode_x_offset_2,
        carrier_mode_alternate_x_offset, carrier_mode_alternate_x_offset_2, carrier_mode_y_offset,
        carrier_mode_y_offset_2;
};
struct Strength {
    int32_t strength_x_offset, strength_y_offset, carrier_strength_x_offset, resource_strength_x_offset,
        resource_strength_y_offset;
};
struct Activation {
    int32_t activation_x_offset, activation_alternate_x_offset, activation_y_offset, carrier_activation_x_offset,
        carrier_activation_alternate_x_offset, carrier_activation_y_offset;
};
struct Explosion {
    int32_t explosion_sprite_width, explosion_sprite_height, explosion_y_offset;
};

constexpr Tile tile_row(int32_t z) {
    const int32_t w = tile_w(z), h = tile_h(z);
    // Integer division drops the half pixel of an odd size: a width of 51 would give a half width
    // of 25.
    return {w, h, w / 2, h / 2};
}

constexpr Flag flag_row(int32_t z) {
    const int32_t w = tile_w(z), h = tile_h(z);
    const bool f = full_size(z);
    // The frame sizes are fixed pixel counts chosen by full_size, while the offsets scale with the
    // tile. Division truncates toward zero, also for negative values: with a tile 48 high, 48 *
    // (-17) / 64 is -12, not -13, and -(h / 64) is 0, whereas a height of 64 gives -17 and -1.
    return {f ? 37 : 28,
            f ? 36 : 27,
            f ? 34 : 26,
            f ? 22 : 17,
            w * 30 / 128,
            w * 60 / 128,
            h * (-17) / 64,
            w * 48 / 128 - (f ? 0 : 1),
            -(h / 64)};
}

constexpr Unit unit_row(int32_t z) {
    const int32_t w = tile_w(z), h = tile_h(z);
    const bool f = full_size(z);
    // Zooms 0 and 4 take literal three-d offsets whatever the tile size; the others scale them and
    // move one pixel further out. For a tile 96 wide at zoom 1, the x offset is 96 * 24 / 128 - 1
    // = 17 and the alternate is 19 + 1 = 20. The military offsets scale at every zoom without such
    // a correction.
    return {f ? 77 : 58,
            f ? 71 : 53,
            f ? 77 : 58,
            f ? 71 : 53,
            f ? 24 : w * 24 / 128 - 1,
            f ? 26 : w * 26 / 128 + 1,
            f ? -17 : -(h * 17 / 64) - 1,
            w * 25 / 128,
            (-h * 16) / 64};
}

constexpr UnitLevel unit_level_row(int32_t z) {
    const int32_t w = tile_w(z), h = tile_h(z);
    const bool f = full_size(z);
    // Zoom 4 has no horizontal level offsets and no carrier offsets at all; only the three unit y
    // offsets are still scaled from the tile.
    if (!small_zoom(z))
        return {0, 0, 0, 0, 0, 0, h * 40 / 64, h * 37 / 64, h * 31 / 64, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    // Corrections are subtracted from the plain x offsets and added to the alternate ones, so the
    // two sides move apart as the zoom number grows. For a tile 64 wide at zoom 2, row 1 gives 22
    // - 4 = 18, and row 3 gives 14 - 4 - 1 = 9 against an alternate of 44 + 4 + 0 = 48. At zoom 0
    // every correction is zero.
    return {w * 44 / 128 - term(z, 0, 1, 4, 6),
            w * 35 / 128 - term(z, 0, 1, 4, 7),
            w * 29 / 128 - 2 * z - term(z, 0, 1, 1, 2),
            w * 74 / 128 + term(z, 0, 1, 2, 3),
            w * 83 / 128 + term(z, 0, 1, 2, 5),
            w * 89 / 128 + 2 * z + term(z, 0, 1, 0, -1),
            h * 40 / 64 + (f ? 0 : 1),
            h * 37 / 64 + (f ? 0 : 1),
            h * 31 / 64 - (f ? 0 : 1),
            w * 37 / 128 - term(z, 0, 3, 6, 10),
            w * 28 / 128 - term(z, 0, 3, 7, 11),
            w * 22 / 128 - 2 * z - term(z, 0, 1, 3, 5),
            w * 81 / 128 + term(z, 0, 3, 5, 7),
            w * 90 / 128 + term(z, 0, 3, 5, 8),
            w * 96 / 128 + 2 * z + term(z, 0, 0, 1, 2),
            h * 40 / 64 + term(z, 0, 0, 1, 2),
            h * 37 / 64 + term(z, 0, 0, 1, 2),
            h * 31 / 64 - term(z, 0, 1, 1, 1)};
}

constexpr Mode mode_row(int32_t z) {
    const int32_t w = tile_w(z), h = tile_h(z);
    const bool f = full_size(z);
    // Computed before the early return because zoom 4 needs it too. The added pixels are 0 at
    // zooms 0 and 1, then 1, 2 and 4 at zooms 2, 3 and 4.
    const int32_t mode_y = h * 37 / 64 + z - (f ? 0 : 1);
    if (!small_zoom(z)) return {0, 0, mode_y, 0, 0, 0, 0, 0, 0};
    const int32_t carrier_x = w * 81 / 128 + 2 * z + term(z, 0, 1, 1, 1);
    // The one list whose zoom 0 term is not zero: a tile 128 wide gives 32 + 1 = 33 there.
    const int32_t carrier_alternate_x = w * 32 / 128 - 2 * z + term(z, 1, -1, -3, -5);
    // Each carrier x value fills two fields, so the first and second carrier positions differ only
    // in y: 39 against 27 for a tile 64 high at zoom 0.
    return {w * 75 / 128 + 2 * z + term(z, 0, 0, -3, -1),
            w * 39 / 128 - 2 * z - term(z, 0, 2, 0, 3),
            mode_y,
            carrier_x,
            carrier_x,
            carrier_alternate_x,
            carrier_alternate_x,
            h * 39 / 64 + z,
            h * 27 / 64 + z - term(z, 0, 1, 3, 4)};
}

constexpr Strength strength_row(int32_t z) {
    const int32_t w = tile_w(z), h = tile_h(z);
    const bool s = small_zoom(z);
    // The small_zoom test clears only the unit and carrier x offsets at zoom 4; the y and resource
    // offsets scale at every zoom. For a tile 64 wide at zoom 2, the unit x is 27 - 2 = 25 and the
    // carrier x is 23 - 4 = 19.
    return {s ? w * 55 / 128 - z : 0, h * 31 / 64, s ? w * 47 / 128 - 2 * z : 0, w * 53 / 128, h * 31 / 64};
}

constexpr Activation activation_row(int32_t z) {
    const int32_t w = tile_w(z), h = tile_h(z);
    const bool f = full_size(z);
    // Acts as a switch: the extra pixels apply at zoom 2 alone, while zooms 1 and 3 use the plain
    // scaled values. For a tile 64 wide at zoom 2, the first offset becomes 44 + 2 = 46, and the
    // alternate carrier offset 8 - 11 = -3, so callers must accept a negative offset.
    const int32_t two = z == 2 ? 1 : 0;
    return {f ? 88 : w * 88 / 128 + 2 * two,   f ? 22 : w * 22 / 128 - 6 * two,  f ? 25 : h * 25 / 64,
            f ? 94 : w * 94 / 128 + 8 * two,   f ? 17 : w * 17 / 128 - 11 * two, f ? 28 : h * 28 / 64};
}

constexpr Explosion explosion_row(int32_t z) {
    const int32_t w = tile_w(z), h = tile_h(z);
    // The frame is exactly as large as the tile at every zoom, with no choice between two frame
    // sizes.
    return {w * 128 / 128, h * 64 / 64, w * (-5) / 128};
}

template <class Row, Row (*make)(int32_t)>
constexpr std::array<Row, zoom_count> table() {
    std::array<Row, zoom_count> rows{};
    // A row function used here has to be computable at compile time for all five zooms, because
    // the results initialise constexpr tables.
    for (int32_t z = 0; z < zoom_count; ++z) rows[static_cast<size_t>(z)] = make(z);
    return rows;
}

// The names matter: the query macro builds both the row function and the table from one word, so
// unit_level leads to unit_level_row and unit_levels. A new family needs the same pair of names.
inline constexpr auto tiles = table<Tile, tile_row>();
inline constexpr auto flags = table<Flag, flag_row>();
inline constexpr auto units = table<Unit, unit_row>();
inline constexpr auto unit_levels = table<UnitLevel, unit_level_row>();
inline constexpr auto modes = table<Mode, mode_row>();
inline constexpr auto strengths = table<Strength, strength_row>();
inline constexpr auto activations = table<Activation, activation_row>();
inline constexpr auto explosions = table<Explosion, explosion_row>();

// The row of a zoom; zooms outside 0..4 answer the computed row of their zero tile size.
template <class Row, Row (*make)(int32_t), const std::array<Row, zoom_count>& rows>
constexpr Row row(int32_t z) {
    // The range test keeps a stray zoom from indexing past the table. The computed row is not all
    // zeros: with a zero tile size at zoom 5, mode_y_offset is still 0 + 5 - 1 = 4 and the flag
    // frame still measures 28 by 27.
    return z >= 0 && z < zoom_count ? rows[static_cast<size_t>(z)] : make(z);
}

}  // namespace zoom_tables

// The tile sizes at a holder's zoom, and the zoom that every constant class of the holder reads.
class ZoomedTileConstants : public TileConstants {
  public:
    // Any value is accepted and may be changed at any time, since each query looks its row up
    // again.
    int32_t zoom = 0;

    int32_t tile_width() const { return tile().tile_width; }
    int32_t tile_height() const { return tile().tile_height; }
    int32_t half_tile_width() const { return tile().half_tile_width; }
    int32_t half_tile_height() const { return tile().half_tile_height; }

  private:
    zoom_tables::Tile tile() const {
        return zoom_tables::row<zoom_tables::Tile, zoom_tables::tile_row, zoom_tables::tiles>(zoom);
    }
};

// The heirs read the holder's zoom: a holder derives from ZoomedTileConstants and from each heir it needs,
// naming itself (class MainWindow : public ZoomedTileConstants, public FlagConstants<MainWindow>, ...).
#define QZ7_ZOOM_QUERY(family, table, name)                                                           \
    int32_t name() const {                                                                          \
        return zoom_tables::row<zoom_tables::family, zoom_tables::table##_row, zoom_tables::table##s>( \
                   static_cast<const Holder&>(*this).zoom)                                          \
            .name;                                                                                  \
    }

// The holder must name itself as the template argument, because the cast to Holder is valid only
// if the object really is one. Its zoom must be accessible and unambiguous, so a holder should
// inherit ZoomedTileConstants just once. At zoom 2, flag_sprite_width() reads flags[2] and answers
// 28.
template <class Holder>
class FlagConstants {
  public:
    QZ7_ZOOM_QUERY(Flag, flag, flag_sprite_width)
    QZ7_ZOOM_QUERY(Flag, flag, flag_sprite_height)
    QZ7_ZOOM_QUERY(Flag, flag, military_flag_sprite_width)
    QZ7_ZOOM_QUERY(Flag, flag, military_flag_sprite_height)
    QZ7_ZOOM_QUERY(Flag, flag, three_d_flag_x_offset)
    QZ7_ZOOM_QUERY(Flag, flag, three_d_flag_alternate_x_offset)
    QZ7_ZOOM_QUERY(Flag, flag, three_d_flag_y_offset)
    QZ7_ZOOM_QUERY(Flag, flag, military_flag_x_offset)
    QZ7_ZOOM_QUERY(Flag, flag, military_flag_y_offset)
};

template <class Holder>
class UnitConstants {
  public:
    QZ7_ZOOM_QUERY(Unit, unit, three_d_unit_sprite_width)
    QZ7_ZOOM_QUERY(Unit, unit, three_d_unit_sprite_height)
    QZ7_ZOOM_QUERY(Unit, unit, military_unit_sprite_width)
    QZ7_ZOOM_QUERY(Unit, unit, military_unit_sprite_height)
    QZ7_ZOOM_QUERY(Unit, unit, three_d_unit_x_offset)
    QZ7_ZOOM_QUERY(Unit, unit, three_d_unit_alternate_x_offset)
    QZ7_ZOOM_QUERY(Unit, unit, three_d_unit_y_offset)
    QZ7_ZOOM_QUERY(Unit, unit, military_unit_x_offset)
    QZ7_ZOOM_QUERY(Unit, unit, military_unit_y_offset)
};

// A holder at zoom 4 gets 0 from the x queries, which is a real answer and not an error signal.
template <class Holder>
class UnitLevelConstants {
  public:
    QZ7_ZOOM_QUERY(UnitLevel, unit_level, unit_level_x_offset_row_1)
    QZ7_ZOOM_QUERY(UnitLevel, unit_level, unit_level_x_offset_row_2)
    QZ7_ZOOM_QUERY(UnitLevel, unit_level, unit_level_x_offset_row_3)
    QZ7_ZOOM_QUERY(UnitLevel, unit_level, unit_level_alternate_x_offset_row_1)
    QZ7_ZOOM_QUERY(UnitLevel, unit_level, unit_level_alternate_x_offset_row_2)
    QZ7_ZOOM_QUERY(UnitLevel, unit_level, unit_level_alternate_x_offset_row_3)
    QZ7_ZOOM_QUERY(UnitLevel, unit_level, unit_level_y_offset_row_1)
    QZ7_ZOOM_QUERY(UnitLevel, unit_level, unit_level_y_offset_row_2)
    QZ7_ZOOM_QUERY(UnitLevel, unit_level, unit_level_y_offset_row_3)
    QZ7_ZOOM_QUERY(UnitLevel, unit_level, carrier_level_x_offset_row_1)
    QZ7_ZOOM_QUERY(UnitLevel, unit_level, carrier_level_x_offset_row_2)
    QZ7_ZOOM_QUERY(UnitLevel, unit_level, carrier_level_x_offset_row_3)
    QZ7_ZOOM_QUERY(UnitLevel, unit_level, carrier_level_alternate_x_offset_row_1)
    QZ7_ZOOM_QUERY(UnitLevel, unit_level, carrier_level_alternate_x_offset_row_2)
    QZ7_ZOOM_QUERY(UnitLevel, unit_level, carrier_level_alternate_x_offset_row_3)
    QZ7_ZOOM_QUERY(UnitLevel, unit_level, carrier_level_y_offset_row_1)
    QZ7_ZOOM_QUERY(UnitLevel, unit_level, carrier_level_y_offset_row_2)
    QZ7_ZOOM_QUERY(UnitLevel, unit_level, carrier_level_y_offset_row_3)
};

template <class Holder>
class ModeConstants {
  public:
    QZ7_ZOOM_QUERY(Mode, mode, mode_x_offset)
    QZ7_ZOOM_QUERY(Mode, mode, mode_alternate_x_offset)
    QZ7_ZOOM_QUERY(Mode, mode, mode_y_offset)
    QZ7_ZOOM_QUERY(Mode, mode, carrier_mode_x_offset)
    QZ7_ZOOM_QUERY(Mode, mode, carrier_mode_x_offset_2)
    QZ7_ZOOM_QUERY(Mode, mode, carrier_mode_alternate_x_offset)
    QZ7_ZOOM_QUERY(Mode, mode, carrier_mode_alternate_x_offset_2)
    QZ7_ZOOM_QUERY(Mode, mode, carrier_mode_y_offset)
    QZ7_ZOOM_QUERY(Mode, mode, carrier_mode_y_offset_2)
};

template <class Holder>
class StrengthConstants {
  public:
    QZ7_ZOOM_QUERY(Strength, strength, strength_x_offset)
    QZ7_ZOOM_QUERY(Strength, strength, strength_y_offset)
    QZ7_ZOOM_QUERY(Strength, strength, carrier_strength_x_offset)
    QZ7_ZOOM_QUERY(Strength, strength, resource_strength_x_offset)
    QZ7_ZOOM_QUERY(Strength, strength, resource_strength_y_offset)
};

template <class Holder>
class ActivationConstants {
  public:
    QZ7_ZOOM_QUERY(Activation, activation, activation_x_offset)
    QZ7_ZOOM_QUERY(Activation, activation, activation_alternate_x_offset)
    QZ7_ZOOM_QUERY(Activation, activation, activation_y_offset)
    QZ7_ZOOM_QUERY(Activation, activation, carrier_activation_x_offset)
    QZ7_ZOOM_QUERY(Activation, activation, carrier_activation_alternate_x_offset)
    QZ7_ZOOM_QUERY(Activation, activation, carrier_activation_y_offset)
};

// At a tile width of 128 the y offset is -5; at 64 it is -2, because -2.5 truncates toward zero.
template <class Holder>
class ExplosionConstants {
  public:
    QZ7_ZOOM_QUERY(Explosion, explosion, explosion_sprite_width)
    QZ7_ZOOM_QUERY(Explosion, explosion, explosion_sprite_height)
    QZ7_ZOOM_QUERY(Explosion, explosion, explosion_y_offset)
};

#undef QZ7_ZOOM_QUERY

// A dialog holder: zoom 0 for good, with every constant class.
class DialogZoomConstants : public ZoomedTileConstants,
                            public FlagConstants<DialogZoomConstants>,
                            public UnitConstants<DialogZoomConstants>,
                            public UnitLevelConstants<DialogZoomConstants>,
                            public ModeConstants<DialogZoomConstants>,
                            public StrengthConstants<DialogZoomConstants>,
                            public ActivationConstants<DialogZoomConstants>,
                            public ExplosionConstants<DialogZoomConstants> {};

}  // namespace qz7
