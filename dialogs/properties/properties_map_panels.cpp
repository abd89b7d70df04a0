// The properties sheet's terrain and resource panels: the tile with its piece on it, the level badge
// of a resource where the side to move may see it, the description and level lines, and the defence
// tables. They only read the game.
#include "app/main_window.h"
#include "dialogs/frame/dialog_guard.h"
#include "dialogs/kit/number_texts.h"
#include "dialogs/kit/tile_status.h"
#include "dialogs/kit/unit_counter.h"
#include "dialogs/properties/properties_dialog.h"
#include "engine/game.h"

namespace qz7 {

using plat::gfx::Rect;

namespace {

// This is a terrain id, while the next two are resource ids. The two sets are numbered separately,
// so they must not be compared with each other.
constexpr int32_t kRiver = 0;
constexpr int32_t kFortification = 6;
constexpr int32_t kFortress = 7;
// The number serves both as the entry of the research category names and as the entry of a
// country's research levels, so both tables must keep the same order.
constexpr int32_t kRadarCategory = 12;
// Resource entries of a country's combat target table start here: resource id 6 reads entry 30.
constexpr int32_t kResourceTargets = 24;
constexpr int32_t kSeen = 3;
// The national sheet holds one run of 72 tile frames for each country, in order of country number
// starting from 1.
constexpr int32_t kNationalTilesPerCountry = 72;

// The defence bonuses of rows 1 to 7, in the order of their label keys.
constexpr int32_t TerrainStruct::*kBonuses[7] = {&TerrainStruct::sdb, &TerrainStruct::tdb, &TerrainStruct::adb,
                                                 &TerrainStruct::bdb, &TerrainStruct::ndb, &TerrainStruct::cdb,
                                                 &TerrainStruct::udb};
// Entry n is the label of entry n in kBonuses, and the loops use one index for both. The key
// numbers do not run in order, so a change to one array needs the same change in the other.
constexpr const char* kBonusKeys[7] = {"#TERRAIN_TEXT_4=", "#TERRAIN_TEXT_3=", "#TERRAIN_TEXT_5=", "#TERRAIN_TEXT_6=",
                                       "#TERRAIN_TEXT_7=", "#TERRAIN_TEXT_8=", "#TERRAIN_TEXT_9="};

// A named piece reads "name (kind)"; without a name the kind stands alone, with no empty brackets.
std::string kind_text(const std::string& name, const std::string& kind) {
    return name.empty() ? kind : name + " (" + kind + ")";
}

}  // namespace

// The tile must be set, so this is for the terrain and resource panels only. It goes through main_
// because guard_window is not const.
std::string PropertiesDialog::status_text() const {
    MainWindow& main = *main_;
    return tile_status_text(main, *tile, main.political_alignment_names());
}

// ---- Terrain

void PropertiesDialog::draw_terrain_to_buffer() try {
    MainWindow& main = guard_window();
    const Rect c = counter_rect();
    const int32_t x = c.left - 5, y = c.top - 112;
    draw_frame(main.tile_surface, main.tile_sprite_array, tile->index, 128, 64, x, y);
    // The run of frames follows the controlling country, not the one the tile belongs to. With
    // tile index 5 and control id 2 the frame is 5 + 72 * 1 = 77.
    if (main.national_colors)
        draw_frame(main.national_tile_surface, main.national_tile_sprite_array,
                   tile->index + kNationalTilesPerCountry * (tile->control_id - 1), 128, 64, x, y);
    // Rivers have a sheet of their own, so terrain->index counts within whichever sheet the id
    // selects.
    if (terrain->id == kRiver)
        draw_frame(main.river_surface, main.river_sprite_array, terrain->index, 128, 64, x, y);
    else
        draw_frame(main.terrain_surface, main.terrain_sprite_array, terrain->index, 128, 64, x, y);
}
QZ7_DIALOG_GUARD("draw_terrain_to_buffer")

void PropertiesDialog::draw_terrain_text_to_buffer() try {
    MainWindow& main = guard_window();
    // White marks a tile friendly to the player's view of the game and gold any other; the one
    // colour is used for all lines of this text.
    const plat::gfx::ColorRef color = main.game->friendly_tile(tile) ? white : gold_font_color;
    draw_text(" " + kind_text(terrain->name, main.terrain_type_names().item(terrain->id)), terrain_text_rect(1),
              color, TEXT_LEFT);
    draw_text(" " + main.country_names().item(tile->country_id), terrain_text_rect(2), color, TEXT_LEFT);
    draw_text(" " + status_text(), terrain_text_rect(3), color, TEXT_LEFT);
    // The compass line appears for rivers only, and only when at least one of the bits is set.
    // Other terrain leaves the bottom line empty.
    const std::string along = direction_text(terrain->edge_id);
    if (terrain->id == kRiver && !along.empty())
        draw_text(main.localized_text("#GAME_PROPERTIES_TEXT_2=") + " " + along, bottom_text_rect(), color, TEXT_LEFT);
    // The stored cost counts the steps beyond the first.
    draw_text(main.localized_text("#MOVEMENT_COST=") + " = " + integer_text(terrain->movement_cost + 1),
              level_text_rect(1), color, TEXT_LEFT);
}
QZ7_DIALOG_GUARD("draw_terrain_text_to_buffer")

void PropertiesDialog::draw_terrain_properties_text_to_buffer() try {
    MainWindow& main = guard_window();
    const Campaign& campaign = *main.game->campaign;
    // Terrain and resources share this list: terrain id n is at n + 2 and resource id n at n + 16.
    // River, id 0, therefore reads i_th(2), and a terrain id above 13 would run into the resource
    // entries.
    const TerrainStruct& e = *campaign.terrain_defence_list->i_th(terrain->id + 2);
    const std::string bonus = " " + main.localized_text("#GAME_PROPERTIES_TEXT_1=");
    for (int32_t r = 1; r <= 7; ++r)
        draw_text(main.localized_text(kBonusKeys[r - 1]) + bonus, terrain_properties_label_rect(r), gold_font_color,
                  TEXT_RIGHT);
    // The rule set changes only the label of the lower row; the number under it is e.me in both
    // cases.
    draw_text(main.localized_text(campaign.tuvo ? "#TERRAIN_TEXT_10=" : "#TERRAIN_TEXT_13="),
              terrain_properties_lower_label_rect(), gold_font_color, TEXT_RIGHT);
    for (int32_t r = 1; r <= 7; ++r)
        draw_text(integer_text(e.*kBonuses[r - 1]), terrain_properties_value_rect(r), gold_font_color, TEXT_LEFT);
    draw_text(integer_text(e.me), terrain_properties_lower_value_rect(), gold_font_color, TEXT_LEFT);
}
QZ7_DIALOG_GUARD("draw_terrain_properties_text_to_buffer")

// ---- Resource

void PropertiesDialog::draw_resource_to_buffer() try {
    MainWindow& main = guard_window();
    const Rect c = counter_rect();
    const int32_t x = c.left - 5;
    draw_frame(main.tile_surface, main.tile_sprite_array, tile->index, 128, 64, x, c.top - 111);
    if (main.national_colors)
        draw_frame(main.national_tile_surface, main.national_tile_sprite_array,
                   tile->index + kNationalTilesPerCountry * (tile->control_id - 1), 128, 64, x, c.top - 111);
    // The picture is 13 pixels taller than the tile and starts 13 higher, -124 against -111, so
    // both end 47 above the box's top. A change to one height or offset needs the other adjusted.
    draw_frame(main.resource_surface, main.resource_sprite_array, resource->index, 128, 77, x, c.top - 124);
    draw_resource_level_to_buffer();
}
QZ7_DIALOG_GUARD("draw_resource_to_buffer")

bool PropertiesDialog::resource_level_visible() {
    MainWindow& main = guard_window();
    Game& game = *main.game;
    if (!game.options->fog_of_war) return true;
    if (game.campaign->axis_turn ? game.axis_tile(tile) : game.allied_tile(tile)) return true;
    // The four pairs cover every combination of 1 and 2 for the two arguments, and the first hit
    // is enough.
    for (auto [mode, kind] : {std::pair{1, 1}, std::pair{2, 2}, std::pair{1, 2}, std::pair{2, 1}})
        if (game.adjacent_units(1, main.last_resource_position_selected, mode, kind, 0, false, false, false))
            return true;
    return false;
}

int32_t PropertiesDialog::resource_level_badge_frame() {
    Game& game = *guard_window().game;
    // An occupied tile takes the controlling country's number directly as the frame; in other
    // cases the column is worked out from both the owner and the controller.
    if (game.occupied_tile(tile)) return tile->control_id;
    return marker_column(game, tile->country_id, tile->control_id);
}

void PropertiesDialog::draw_resource_level_to_buffer() try {
    MainWindow& main = guard_window();
    // Level 0 gets no badge at all. As the number is drawn from here too, it is held back by the
    // same test and can never appear without its badge.
    if (!resource_level_visible() || resource->level <= 0) return;
    const Rect c = counter_rect();
    draw_frame(main.resource_level_surface, main.resource_level_sprite_array, resource_level_badge_frame(), 14, 12,
               c.left + 70, c.top - 62);
    draw_resource_level_value_to_buffer();
} catch (...) {
    handle_routine_failure(guard_window(), "draw_resource_level_to_buffer", std::current_exception());
}

// It makes no visibility check of its own and relies on the caller for it. The text box has the
// badge's size, 14 by 12, but sits one pixel further right and one higher.
void PropertiesDialog::draw_resource_level_value_to_buffer() try {
    const Rect c = counter_rect();
    DrawingRoutines::draw_outlined_text(*client_buffer_dc, client_buffer_dc.get(), integer_text(resource->level),
                                        {c.left + 71, c.top - 63, c.left + 85, c.top - 51}, TEXT_CENTRED,
                                        Fonts::arial_14_semibold_font(), white, black, false, false, true);
} catch (...) {
    handle_routine_failure(guard_window(), "draw_resource_level_value_to_buffer", std::current_exception());
}

void PropertiesDialog::draw_resource_text_to_buffer() try {
    MainWindow& main = guard_window();
    Game& game = *main.game;
    const MapPosition& at = main.last_resource_position_selected;
    // Friendliness is asked for the resource at its position here, not for the tile as in the
    // terrain panel.
    const plat::gfx::ColorRef color = game.friendly_resource(resource, at) ? white : gold_font_color;
    draw_text(" " + kind_text(resource->name, main.resource_type_names().item(resource->id)), terrain_text_rect(1),
              color, TEXT_LEFT);
    draw_text(" " + main.country_names().item(tile->country_id), terrain_text_rect(2), color, TEXT_LEFT);
    draw_text(" " + status_text(), terrain_text_rect(3), color, TEXT_LEFT);
    // Fortifications name the sides they cover, even when they cover none.
    if (resource->id == kFortification || resource->id == kFortress)
        draw_text(main.localized_text("#GAME_PROPERTIES_TEXT_2=") + " " + direction_text(resource->edge_id),
                  bottom_text_rect(), color, TEXT_LEFT);
    // Only a major country has morale at stake; for others the line is still written, with 0. The
    // value comes from the resource's list entry, at id + 1, and the country is the tile's owner,
    // not its controller.
    const int32_t morale = Game::is_major_country_id(tile->country_id)
                               ? game.campaign->resource_list->i_th(resource->id + 1)->national_morale_value
                               : 0;
    draw_text(" " + main.localized_text("#NATIONAL_MORALE_VALUE=") + " " + integer_text(morale), terrain_text_rect(4),
              color, TEXT_LEFT);
}
QZ7_DIALOG_GUARD("draw_resource_text_to_buffer")

void PropertiesDialog::draw_resource_level_text_to_buffer() try {
    MainWindow& main = guard_window();
    Game& game = *main.game;
    const MapPosition& at = main.last_resource_position_selected;
    const bool friendly = game.friendly_resource(resource, at);
    const std::string name = main.research_category_names().item(kRadarCategory) + " " + integer_text(resource->level);
    const plat::gfx::ColorRef color = friendly ? white : gold_font_color;
    if (friendly || !game.options->fog_of_war) {
        // The researched level is that of the controlling country. A resource at level 2 whose
        // controller has researched 4 ends in "2 (4)".
        const int32_t researched = game.country(tile->control_id)->research->level_array->item(kRadarCategory);
        draw_text(name + " (" + integer_text(researched) + ")", level_text_rect(1), color, TEXT_LEFT);
    } else if (game.campaign->resource_fog_of_war_map->item(at) == kSeen) {
        draw_text(name, level_text_rect(1), color, TEXT_LEFT);
    }
}
QZ7_DIALOG_GUARD("draw_resource_level_text_to_buffer")

void PropertiesDialog::draw_resource_properties_text_to_buffer() try {
    MainWindow& main = guard_window();
    Game& game = *main.game;
    const Campaign& campaign = *game.campaign;
    const Options& options = *game.options;
    const MapPosition& at = main.last_resource_position_selected;
    const TerrainStruct& e = *campaign.terrain_defence_list->i_th(resource->id + 16);
    // The combat values come from the country that owns the tile, even while another one controls
    // it, whereas the bonuses above come from the campaign's shared list.
    const CombatTargetStruct& s =
        *game.country(tile->country_id)->combat_target_info->item(kResourceTargets + resource->id);
    auto label = [&](const Rect& r, const std::string& text) { draw_text(text, r, gold_font_color, TEXT_RIGHT); };
    auto value = [&](const Rect& r, const std::string& text) { draw_text(text, r, gold_font_color, TEXT_LEFT); };

    for (int32_t r = 1; r <= 7; ++r)
        label(resource_properties_label_rect(1, r), main.localized_text(kBonusKeys[r - 1]) + " Bonus");
    // The label of row 8 changes only when all four conditions hold: not the tuvo rules, neither
    // kind of fortification, and no trench entry at this position. The value, e.me, is the same
    // under either label.
    const bool entrenchment_limit = !campaign.tuvo && resource->id != kFortification && resource->id != kFortress &&
                                    !campaign.trench_map->item(at);
    label(resource_properties_label_rect(1, 8),
          main.localized_text(entrenchment_limit ? "#TERRAIN_TEXT_13=" : "#TERRAIN_TEXT_10="));
    for (int32_t r = 1; r <= 7; ++r) value(resource_properties_value_rect(1, r), integer_text(e.*kBonuses[r - 1]));
    value(resource_properties_value_rect(1, 8), integer_text(e.me));

    // A fortification has no second column in its upper rows; its two lower values are still
    // written below.
    if (resource->id != kFortification) {
        // Friendly here means belonging to the side whose turn it is, as in
        // resource_level_visible.
        const bool friendly = campaign.axis_turn ? game.axis_tile(tile) : game.allied_tile(tile);
        // The bracket would reveal the resource's level, so under fog it needs a level above 0 and
        // a friendly or seen resource. Without fog it is shown even at level 0, where it repeats
        // the plain value.
        const bool bracket = !options.fog_of_war ||
                             (resource->level > 0 && (friendly || campaign.resource_fog_of_war_map->item(at) == kSeen));
        std::string bomber = real_text(s.bd);
        // The bracket holds the base value raised by the level: a base of 1.5 at level 2 gives 3.5
        // inside it.
        if (bracket) bomber += "[" + real_text(static_cast<float>(resource->level) + s.bd) + "]";
        // The order must match the label keys, which the loop below numbers from 20 for row 1 to
        // 26 for row 7; the lower row carries on with 27 and 28.
        const std::string values[7] = {real_text(s.sd), real_text(s.td), real_text(s.ad), bomber,
                                       real_text(s.nd), real_text(s.cd), real_text(s.ud)};
        for (int32_t r = 1; r <= 7; ++r)
            label(resource_properties_label_rect(2, r),
                  main.localized_text("#PROPERTIES_TEXT_" + std::to_string(19 + r) + "="));
        for (int32_t r = 1; r <= 7; ++r) value(resource_properties_value_rect(2, r), values[r - 1]);
    }

    // The bonus is meant for the computer's tiles only: axis_ai picks which side's test is used.
    // Without a computer player, or at difficulty 0, there is no bracket.
    const bool computer_side = options.ai && options.difficulty > 0 &&
                               (options.axis_ai ? game.axis_tile(tile) : game.allied_tile(tile));
    // The bonus is written beside the value and not added to it: a value of 5 at difficulty 2
    // reads "5[+2]".
    const std::string bonus = computer_side ? "[+" + integer_text(options.difficulty) + "]" : "";
    label(resource_properties_lower_label_rect(1), main.localized_text("#PROPERTIES_TEXT_27="));
    label(resource_properties_lower_label_rect(2), main.localized_text("#PROPERTIES_TEXT_28="));
    value(resource_properties_lower_value_rect(1), integer_text(s.sl) + bonus);
    value(resource_properties_lower_value_rect(2), integer_text(s.sn) + bonus);
}
QZ7_DIALOG_GUARD("draw_resource_properties_text_to_buffer")

}  // namespace qz7
