/*
 * Compares the layout constants of the map with fixed tables, one value for each zoom from 0 to 4,
 * and checks the shared fonts and font colours. A single holder object answers the constants for
 * whatever zoom was last assigned to it, while the dialog variant needs no zoom and gives the
 * full-size values. Zooms outside the range must answer 0.
 */
#include <gtest/gtest.h>

#include "window/tile_constants.h"

namespace qz7 {
namespace {

// Each template takes Holder itself as its argument, so one object with one zoom answers the
// queries of all the groups.
struct Holder : ZoomedTileConstants,
                FlagConstants<Holder>,
                UnitConstants<Holder>,
                UnitLevelConstants<Holder>,
                ModeConstants<Holder>,
                StrengthConstants<Holder>,
                ActivationConstants<Holder>,
                ExplosionConstants<Holder> {};

using Query = int32_t (*)(const Holder&);
struct Row {
    const char* name;
    Query query;
    // The last column follows no single rule: it may repeat zoom 0 (tile_width, 128), be 0
    // (strength_x_offset) or have a value of its own (mode_y_offset, 41 against 37). Values need
    // not fall steadily either: activation_x_offset does, but activation_alternate_x_offset goes
    // 22, 19, 10, 13.
    int32_t values[5];  // zoom 0 to 4
};

// Expands to the first two initialisers of a Row, the name as text and a lambda calling the method
// of that name. The lambda captures nothing, which is what lets it convert to the plain function
// pointer Query.
#define Q(name) #name, [](const Holder& h) { return h.name(); }

// Rows of the published tables, chosen where a formula has a correction term, a truncation or a
// zoom-4 rule of its own.
const Row rows[] = {
    {Q(tile_width), {128, 112, 96, 80, 128}},
    {Q(half_tile_height), {32, 28, 24, 20, 32}},
    {Q(flag_sprite_width), {37, 28, 28, 28, 37}},
    {Q(three_d_flag_alternate_x_offset), {60, 52, 45, 37, 60}},
    {Q(three_d_flag_y_offset), {-17, -14, -12, -10, -17}},
    {Q(military_flag_x_offset), {48, 41, 35, 29, 48}},
    {Q(military_flag_y_offset), {-1, 0, 0, 0, -1}},
    {Q(three_d_unit_x_offset), {24, 20, 17, 14, 24}},
    {Q(three_d_unit_alternate_x_offset), {26, 23, 20, 17, 26}},
    {Q(three_d_unit_y_offset), {-17, -15, -13, -11, -17}},
    {Q(military_unit_y_offset), {-16, -14, -12, -10, -16}},
    {Q(unit_level_x_offset_row_3), {29, 22, 16, 10, 0}},
    {Q(unit_level_alternate_x_offset_row_3), {89, 80, 70, 60, 0}},
    {Q(unit_level_y_offset_row_1), {40, 36, 31, 26, 40}},
    {Q(unit_level_y_offset_row_3), {31, 26, 22, 18, 31}},
    {Q(carrier_level_x_offset_row_2), {28, 21, 14, 6, 0}},
    {Q(carrier_level_alternate_x_offset_row_3), {96, 86, 77, 68, 0}},
    {Q(carrier_level_y_offset_row_3), {31, 26, 22, 18, 0}},
    {Q(mode_x_offset), {75, 67, 57, 51, 0}},
    {Q(mode_alternate_x_offset), {39, 30, 25, 15, 0}},
    {Q(mode_y_offset), {37, 32, 28, 25, 41}},
    {Q(carrier_mode_alternate_x_offset_2), {33, 25, 17, 9, 0}},
    {Q(carrier_mode_y_offset), {39, 35, 31, 27, 0}},
    {Q(carrier_mode_y_offset_2), {27, 23, 19, 15, 0}},
    {Q(strength_x_offset), {55, 47, 39, 31, 0}},
    {Q(carrier_strength_x_offset), {47, 39, 31, 23, 0}},
    {Q(resource_strength_x_offset), {53, 46, 39, 33, 53}},
    {Q(activation_x_offset), {88, 77, 68, 55, 88}},
    {Q(activation_alternate_x_offset), {22, 19, 10, 13, 22}},
    {Q(activation_y_offset), {25, 21, 18, 15, 25}},
    {Q(carrier_activation_x_offset), {94, 82, 78, 58, 94}},
    {Q(carrier_activation_alternate_x_offset), {17, 14, 1, 10, 17}},
    {Q(explosion_sprite_height), {64, 56, 48, 40, 64}},
    {Q(explosion_y_offset), {-5, -4, -3, -3, -5}},
};

#undef Q

TEST(ZoomConstants, EveryZoomAnswersItsPublishedRow) {
    Holder h;
    for (const Row& row : rows) {
        for (int32_t zoom = 0; zoom < 5; ++zoom) {
            // The holder is reused and only its zoom changes, so the constants have to be worked
            // out at each call and not kept from an earlier one.
            h.zoom = zoom;
            // Negative offsets round towards zero: explosion_y_offset is -5 at full size, and six
            // eighths of it, -3.75, gives -3 at zoom 2.
            EXPECT_EQ(row.query(h), row.values[zoom]) << row.name << " at zoom " << zoom;
        }
    }
}

TEST(ZoomConstants, ZoomsOutsideTheRangeHaveNoTile) {
    Holder h;
    // Just past the last zoom; -1 below tests the other end.
    h.zoom = 5;
    EXPECT_EQ(h.tile_width(), 0);
    EXPECT_EQ(h.mode_x_offset(), 0);
    h.zoom = -1;
    EXPECT_EQ(h.tile_height(), 0);
}

// The expected numbers are those of zoom 0 in the table above, and a change there has to be made
// here too.
TEST(ZoomConstants, ADialogAnswersTheFullSizeRow) {
    const DialogZoomConstants dialog;
    EXPECT_EQ(dialog.tile_width(), 128);
    EXPECT_EQ(dialog.flag_sprite_width(), 37);
    EXPECT_EQ(dialog.activation_alternate_x_offset(), 22);
    EXPECT_EQ(dialog.explosion_y_offset(), -5);
}

}  // namespace
}  // namespace qz7

#include "window/graphics_services.h"

namespace qz7 {
namespace {

TEST(Fonts, TwelveSharedFontsWithTheirFacesAndWeights) {
    using F = const plat::gfx::FontRef& (*)();
    // The accessor names carry the expected values: the number is the height, and the weight is
    // 600 for semibold, 700 for bold and 400 where none is named.
    struct Case {
        F font;
        const char* face;
        int height, weight;
        bool italic;
    };
    const Case cases[] = {
        {Fonts::arial_12_font, "Arial", 12, 400, false},
        {Fonts::arial_14_semibold_font, "Arial", 14, 600, false},
        {Fonts::arial_black_16_font, "Arial Black", 16, 400, false},
        {Fonts::times_new_roman_15_font, "Times New Roman", 15, 400, false},
        {Fonts::arial_14_semibold_italic_font, "Arial", 14, 600, true},
        {Fonts::arial_15_semibold_font, "Arial", 15, 600, false},
        {Fonts::arial_16_semibold_font, "Arial", 16, 600, false},
        {Fonts::arial_36_font, "Arial", 36, 400, false},
        {Fonts::arial_36_bold_font, "Arial", 36, 700, false},
        {Fonts::courier_new_14_font, "Courier New", 14, 400, false},
        {Fonts::courier_new_16_font, "Courier New", 16, 400, false},
        {Fonts::arial_15_bold_font, "Arial", 15, 700, false},
    };
    for (const Case& c : cases) {
        const plat::gfx::LogFont& lf = c.font()->log_font();
        EXPECT_EQ(lf.face, c.face);
        EXPECT_EQ(lf.height, c.height) << c.face;
        EXPECT_EQ(lf.weight, c.weight) << c.face << " " << c.height;
        EXPECT_EQ(lf.italic, c.italic);
        // Compares addresses, not contents: two calls must hand out the same font object, not
        // equal copies.
        EXPECT_EQ(c.font().get(), c.font().get()) << "one object for the run";
    }
    // Colours are packed with red in the low byte, then green times 256 and blue times 65536. Gold
    // is (235, 195, 0) and light gold (255, 221, 53).
    EXPECT_EQ(gold_font_color, 235u + 195u * 256u);
    EXPECT_EQ(light_gold_font_color, 255u + 221u * 256u + 53u * 65536u);
}

}  // namespace
}  // namespace qz7
