// The upgrade dialog's resource panel: the tile, national colour, resource and level badge, the name,
// owner and status lines, the level line with its ceiling from anti-aircraft research, and the
// resource's defence and spotting values.
#include "app/main_window.h"
#include "dialogs/frame/dialog_guard.h"
#include "dialogs/kit/number_texts.h"
#include "dialogs/kit/tile_status.h"
#include "dialogs/upgrade/upgrade_dialog.h"
#include "engine/game.h"

namespace qz7 {

using plat::gfx::Rect;

namespace {

// The resource id whose level ceiling stays at 0, whatever has been researched.
constexpr int32_t kFortification = 6;
// Index of the research that raises resources; the same number picks the level in level_array and
// the caption in research_category_names, so the two must stay in step.
constexpr int32_t kRadarCategory = 12;
// Offset of the resource entries in combat_target_info. Unit types use ids 0 to 23 there, so
// resource id 6 reads item 30.
constexpr int32_t kResourceTargets = 24;

}  // namespace

// Needs tile and resource to be set. Paints back to front into the client buffer, so each picture
// covers the one before it; the window changes when draw_object_to_screen copies the box.
void UpgradeDialog::draw_resource_to_buffer() try {
    MainWindow& main = guard_window();
    const Rect box = object_box_rect();
    // Puts the box's background back first, which wipes the badge and text of the level shown
    // before. The background bitmap starts at its own 0,0, while the client buffer uses window
    // coordinates.
    plat::gfx::bit_blt(*client_buffer_dc, box.left, box.top, box.width(), box.height(), object_box_buffer_dc.get(), 0,
                       0, plat::gfx::SRCCOPY);
    const int32_t x = x0() + 24;
    draw_sheet(main.tile_surface, main.tile_sprite_array, tile->index, 128, 64, x, y0() + 72, true);
    // The national sheet holds a block of 72 frames per controller, counted from 1: tile index 5
    // under controller 3 gives 5 + 72 * 2 = frame 149.
    if (main.national_colors)
        draw_sheet(main.national_tile_surface, main.national_tile_sprite_array,
                   tile->index + 72 * (tile->control_id - 1), 128, 64, x, y0() + 72, true);
    // The picture is 77 high against the tile's 64, so it starts 13 pixels higher and both end at
    // y0() + 136.
    draw_sheet(main.resource_surface, main.resource_sprite_array, resource->index, 128, 77, x, y0() + 59, true);
    draw_resource_level_to_buffer();
    draw_resource_text_to_buffer();
}
QZ7_DIALOG_GUARD("draw_resource_to_buffer")

void UpgradeDialog::draw_resource_level_to_buffer() try {
    MainWindow& main = guard_window();
    // Level 0 shows neither badge nor number.
    if (resource->level <= 0) return;
    draw_sheet(main.resource_level_surface, main.resource_level_sprite_array, resource_level_badge_frame(), 14, 12,
               x0() + 99, y0() + 121, true);
    draw_resource_level_value_to_buffer();
} catch (...) {
    handle_routine_failure(guard_window(), "draw_resource_level_to_buffer", std::current_exception());
}

// The owner's rank picks the case, but for a major's resource the controller gives the frame: held
// by country 3, it shows frame 3 whoever owns it. A minor's resource keeps the frame of its
// owner's alignment, even under another controller.
int32_t UpgradeDialog::resource_level_badge_frame() {
    if (Game::is_major_country_id(tile->country_id)) return tile->control_id;
    return guard_window().game->country(tile->country_id)->alignment == 1 ? 10 : 9;
}

void UpgradeDialog::draw_resource_level_value_to_buffer() try {
    // The same 14 by 12 size as the badge, shifted one pixel right and one up from it.
    const Rect r{x0() + 100, y0() + 120, x0() + 114, y0() + 132};
    DrawingRoutines::draw_outlined_text(*client_buffer_dc, client_buffer_dc.get(), integer_text(resource->level), r,
                                        TEXT_CENTRED, Fonts::arial_14_semibold_font(), white, black, false, false,
                                        true);
} catch (...) {
    handle_routine_failure(guard_window(), "draw_resource_level_value_to_buffer", std::current_exception());
}

std::string UpgradeDialog::resource_status_text() {
    return tile_status_text(guard_window(), *tile, *alignment_names());
}

void UpgradeDialog::draw_resource_text_to_buffer() try {
    MainWindow& main = guard_window();
    const std::string kind = main.resource_type_names().item(resource->id);
    // A named resource reads "name (kind)", an unnamed one just the kind.
    const std::string first = resource->name.empty() ? kind : resource->name + " (" + kind + ")";
    draw_line(*client_buffer_dc, " " + first, resource_text_rect(1), white, TEXT_LEFT, false);
    draw_line(*client_buffer_dc, " " + main.country_names().item(tile->country_id), resource_text_rect(2), white,
              TEXT_LEFT, false);
    draw_line(*client_buffer_dc, " " + resource_status_text(), resource_text_rect(3), white, TEXT_LEFT, false);
}
QZ7_DIALOG_GUARD("draw_resource_text_to_buffer")

void UpgradeDialog::draw_resource_level_text_to_screen() try {
    MainWindow& main = guard_window();
    Game& game = *main.game;
    // The level comes from the country that controls the tile, which may differ from the owner
    // tested below.
    const int32_t researched = game.country(tile->control_id)->research->level_array->item(kRadarCategory);
    const bool owner_allows = Game::is_major_country_id(tile->country_id) || game.occupied_tile(tile) ||
                              game.country(tile->country_id)->research->upgradeable_minors;
    // Drawing the line also stores the ceiling of row 1, so skipping this call would leave the
    // previous value in max_level. With level 3 researched, a minor's tile that is not occupied,
    // and whose owner lacks upgradeable_minors, still gets 0.
    max_level[1] = resource->id != kFortification && researched > 0 && owner_allows ? researched : 0;
    // Compares the level at opening, not the chosen one: opened at 2 with ceiling 2 the line is
    // grey, while opened at 1 and raised to 2 it stays white.
    const plat::gfx::ColorRef color = initial_level[1] == max_level[1] ? medium_grey_font_color : white;
    const std::string text = main.research_category_names().item(kRadarCategory) + " " +
                             integer_text(resource->level) + " (" + integer_text(max_level[1]) + ")";
    draw_line(*client_dc, text, level_text_rect(1), color, TEXT_LEFT, true);
}
QZ7_DIALOG_GUARD("draw_resource_level_text_to_screen")

void UpgradeDialog::draw_resource_properties_text_to_buffer() try {
    MainWindow& main = guard_window();
    Game& game = *main.game;
    const Rect box = properties_box_rect();
    plat::gfx::bit_blt(*client_buffer_dc, box.left, box.top, box.width(), box.height(),
                       properties_box_buffer_dc.get(), 0, 0, plat::gfx::SRCCOPY);
    // The values come from the owner's table, not the controller's.
    const CombatTargetStruct& t =
        *game.country(tile->country_id)->combat_target_info->item(kResourceTargets + resource->id);
    // The bomber defence shows what the level adds where the side to move can see the resource.
    bool visible = !game.options->fog_of_war || (game.campaign->axis_turn ? game.axis_tile(tile) : game.allied_tile(tile));
    const MapPosition& at = main.last_resource_position_selected;
    // Under fog of war, a tile that is not on the moving side can still become visible through
    // units near it. Once visible is true, the remaining queries are skipped.
    for (auto [mode, kind] : {std::pair{1, 1}, std::pair{2, 2}, std::pair{1, 2}, std::pair{2, 1}})
        visible = visible || game.adjacent_units(1, at, mode, kind, 0, false, false, false);
    // The base value stands first and the total with the level follows in brackets: base 2 at
    // level 3 puts 5 in them. At level 0, or out of sight, the base stands alone.
    std::string bomber = real_text(t.bd);
    if (resource->level > 0 && visible)
        bomber += "[" + real_text(static_cast<float>(resource->level) + t.bd) + "]";
    // The order must match texts 20 to 26, since row r takes values[r - 1] and text 19 + r: row 4
    // pairs text 23 with the bomber value.
    const std::string values[7] = {real_text(t.sd), real_text(t.td), real_text(t.ad), bomber,
                                   real_text(t.nd), real_text(t.cd), real_text(t.ud)};
    auto write = [&](const Rect& r, const std::string& text, uint32_t format) {
        draw_line(*client_buffer_dc, text, r, gold_font_color, format, false);
    };
    for (int32_t r = 1; r <= 7; ++r)
        write(properties_label_rect(2, r), main.localized_text("#PROPERTIES_TEXT_" + std::to_string(19 + r) + "="),
              TEXT_RIGHT);
    for (int32_t r = 1; r <= 7; ++r) write(properties_value_rect(2, r), values[r - 1], TEXT_LEFT);
    // Texts 27 and 28 stand in column 2 here, under the defences; the unit sheet has them in
    // column 1.
    write(properties_lower_label_rect(2, 1), main.localized_text("#PROPERTIES_TEXT_27="), TEXT_RIGHT);
    write(properties_lower_label_rect(2, 2), main.localized_text("#PROPERTIES_TEXT_28="), TEXT_RIGHT);
    write(properties_lower_value_rect(2, 1), integer_text(t.sl), TEXT_LEFT);
    write(properties_lower_value_rect(2, 2), integer_text(t.sn), TEXT_LEFT);
}
QZ7_DIALOG_GUARD("draw_resource_properties_text_to_buffer")

}  // namespace qz7
