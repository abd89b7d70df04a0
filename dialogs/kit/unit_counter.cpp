/*
 * Works out which frame of a sheet stands for a unit and copies plates and markers into a dialog's
 * buffer. The frame functions are plain arithmetic on the unit, the options and the campaign, and
 * return no value where nothing fits. The draw functions ask them first, then check that the
 * sheet's surface and sprite array exist, and otherwise leave the buffer untouched.
 */
#include "dialogs/kit/unit_counter.h"

#include "app/main_window.h"
#include "dialogs/kit/frame_copy.h"
#include "engine/game.h"

namespace qz7 {

namespace {

constexpr int32_t kStylesPerRow = 9;
constexpr int32_t kMarkersPerLine = 50;
constexpr int32_t kMarkersPerLevel = 10;
constexpr int32_t kPicturesPerColumn = 53;
constexpr int32_t kPicturesPerWeather = 530;

}  // namespace

std::optional<int32_t> counter_plate_frame(int32_t land_style, int32_t naval_style, const Unit& unit) {
    int32_t style = 0;
    if (unit.type_id == 1)
        style = land_style;
    else if (unit.type_id == 2)
        style = naval_style;
    else
        return std::nullopt;
    if (style > 1) return std::nullopt;
    // Each style is a row of nine plates, picked by the controlling country: style 1 and
    // controller 3 give 1 * 9 + 3 = 12.
    return style * kStylesPerRow + unit.control_id;
}

int32_t marker_column(Game& game, int32_t country_id, int32_t control_id) {
    // For a major the controller's id is used, not the country's own; a minor's column depends on
    // its alignment alone.
    if (Game::is_major_country_id(country_id)) return control_id;
    return game.country(country_id)->alignment == 1 ? 10 : 9;
}

std::optional<int32_t> level_marker_frame(Game& game, const Unit& unit, int32_t line,
                                          std::optional<int32_t> level_given) {
    // A level passed in replaces the unit's own, so a caller can show a level the unit does not
    // have. Any line other than 1 or 2 reads level_3.
    const int32_t level =
        level_given ? *level_given : line == 1 ? unit.level_1 : line == 2 ? unit.level_2 : unit.level_3;
    if (level < 1) return std::nullopt;
    return kMarkersPerLine * (line - 1) + kMarkersPerLevel * (level - 1) +
           marker_column(game, unit.country_id, unit.control_id);
}

int32_t unit_zoomless_picture_frame(MainWindow& window, const Unit& unit, const MapPosition& at) {
    Game& game = *window.game;
    int32_t frame = unit.index;
    if (window.three_d_units) {
        const int32_t z = game.campaign->weather_map->item(at.x, at.y);
        // Outside every zone, or in a zone the campaign does not list, the plain picture.
        if (z < 1 || z > game.campaign->weather_zone_list->count()) return frame;
        const Weather& w = *game.campaign->weather_zone_list->i_th(z);
        // Zones 1 and 2 shift the picture by whole blocks whatever the weather option says: index
        // 7 becomes 537 in zone 1 and 1067 in zone 2.
        if (w.zone == 1 || w.zone == 2) return frame + kPicturesPerWeather * w.zone;
        // Elsewhere primary weather 2 borrows the block of zone 1, but only while the weather
        // option is on.
        if (game.options->weather && w.primary == 2) return frame + kPicturesPerWeather;
        return frame;
    }
    if (!Game::is_minor_country_id(unit.country_id)) return frame;
    const Country& minor = *game.country(unit.country_id);
    // Only a mobilization of exactly 100 changes the symbol; at 99 the minor still has its plain
    // picture.
    if (minor.mobilization != 100) return frame;
    // The two alignments count their blocks differently. With index 7 and parent 3, alignment 2
    // gives 7 + 53 * 3 = 166 and alignment 1 gives 7 + 53 * 2 = 113.
    if (minor.alignment == 2) return frame + kPicturesPerColumn * minor.parent_id;
    if (minor.alignment == 1) return frame + kPicturesPerColumn * (minor.parent_id - 1);
    return frame;
}

void draw_counter_plate(MainWindow& window, plat::gfx::Dc& buffer, const Unit& unit, int32_t x, int32_t y) {
    const std::optional<int32_t> frame =
        counter_plate_frame(window.land_counter_style, window.naval_counter_style, unit);
    if (!frame || !window.counter_zoomless_surface || !window.counter_zoomless_sprite_array) return;
    copy_sheet_frame(window, *window.counter_zoomless_surface, *window.counter_zoomless_sprite_array, *frame, 128, 64,
                     buffer, x, y);
}

void draw_level_marker(MainWindow& window, plat::gfx::Dc& buffer, const Unit& unit, int32_t line, int32_t x,
                       int32_t y, std::optional<int32_t> level) {
    const std::optional<int32_t> frame = level_marker_frame(*window.game, unit, line, level);
    if (!frame || !window.unit_level_surface || !window.unit_level_sprite_array) return;
    copy_sheet_frame(window, *window.unit_level_surface, *window.unit_level_sprite_array, *frame, 10, 9, buffer, x, y);
}

void draw_activation_marker(MainWindow& window, plat::gfx::Dc& buffer, const Unit& unit, int32_t x, int32_t y) {
    if (!window.activation_surface || !window.activation_sprite_array) return;
    // The frame is the unit's own country, while the plate goes by the controlling one.
    copy_sheet_frame(window, *window.activation_surface, *window.activation_sprite_array, unit.country_id, 18, 21,
                     buffer, x, y);
}

}  // namespace qz7
