// The purchase dialog's unit box: the unit of the selection built from its country's template, its
// counter, picture and markers, and the level and properties texts beside it.
#include <cstdlib>

#include "app/main_window.h"
#include "dialogs/frame/dialog_guard.h"
#include "dialogs/kit/frame_copy.h"
#include "dialogs/kit/number_texts.h"
#include "dialogs/kit/unit_counter.h"
#include "dialogs/purchase/purchase_unit_dialog.h"
#include "engine/core/deep.h"
#include "engine/core/failure.h"
#include "engine/game.h"
#include "engine/game/level_categories.h"

namespace qz7 {

using plat::gfx::Rect;

namespace {

constexpr int32_t kGarrison = 1;
constexpr int32_t kParatroops = 6;
constexpr int32_t kAirFleet = 13;

// Types for which draw_unit_to_screen takes the o and d values from the aa, ba, ad and bd figures.
bool air_summary(int32_t type) {
    return type == 8 || type == 11 || (type >= 13 && type <= 15);
}

}  // namespace

// Redraws the whole unit box and the texts beside it after a change of type, level or name. The
// unit is built only when needed; everything else is drawn anew on each call.
void PurchaseUnitDialog::draw_unit_to_screen() try {
    MainWindow& main = guard_window();
    Game& game = *main.game;
    const Rect box = unit_box_rect();
    plat::gfx::bit_blt(*client_buffer_dc, box.left, box.top, box.width(), box.height(), unit_box_buffer_dc.get(), 0,
                       0, plat::gfx::SRCCOPY);
    // A country that builds nothing shows an empty unit box.
    if (unit_list.is_empty()) {
        // Dropping the unit also turns off the arrows and the wheel, which do nothing without one.
        unit = Ref<Unit>();
        plat::gfx::bit_blt(*client_dc, box.left, box.top, box.width(), box.height(), client_buffer_dc.get(), box.left,
                           box.top, plat::gfx::SRCCOPY);
        return;
    }
    // Only the type is compared, so a redraw after an arrow or name click keeps the levels already
    // set. A change of country must therefore clear the unit first, as reset_unit_types does.
    if (!unit || unit->id != last_unit_selected) {
        const Ref<Country> country = game.country(last_country_selected);
        const int32_t column = unit_picture_column(game, last_country_selected);
        // Each picture column takes 53 places in the template list: column 3 and slot 7 give 53 *
        // 2 + 7 = 113.
        const int32_t position = 53 * (column - 1) + unit_picture_slot(last_unit_selected, 0);
        const Ref<Object> template_unit = game.unit_sprite_data_list.read()->i_th(position);
        // The copy keeps the campaign's template untouched while the dialog changes strength,
        // levels and picture. An entry that is not a unit leaves the reference empty and raises
        // the failure below.
        unit = template_unit.as<Unit>() ? deep_copy(template_unit.as<Unit>()) : Ref<Unit>();
        if (!unit) throw RuntimeFailure("The campaign has no unit template for the selected type");
        unit->set_strength(unit->id == kGarrison ? 5 : 10);
        unit->set_country_id(last_country_selected);
        // The parent is the controlling country, and draw_unit_level_text_to_buffer reads the list
        // of disabled upgrades from it.
        unit->set_control_id(country->parent_id);
        // A copy of its own is needed: the properties text compares the unit's values with those
        // the country holds, and o and d are written below.
        unit->set_combat_target_info(deep_copy(country->combat_target_info->item(unit->id)));
        CombatTargetStruct& values = *unit->combat_target_info;
        // o and d become plain means of the figures for the unit's kind: two for type_id 1, three
        // otherwise. An sa of 4 and a ta of 3 give an o of 3.5.
        if (unit->type_id == 1 && !air_summary(unit->id)) {
            values.set_o((values.sa + values.ta) / 2.0f);
            values.set_d((values.sd + values.td) / 2.0f);
        } else if (unit->type_id == 1) {
            values.set_o((values.aa + values.ba) / 2.0f);
            values.set_d((values.ad + values.bd) / 2.0f);
        } else {
            values.set_o((values.na + values.ca + values.ua) / 3.0f);
            values.set_d((values.nd + values.cd + values.ud) / 3.0f);
        }
        // Kept as the floor for step_level, so only levels added in this dialog can be taken back.
        initial_level_1 = unit->level_1, initial_level_2 = unit->level_2, initial_level_3 = unit->level_3;
        // draw_unit_level_text_to_buffer fills in only the lines open to this unit. The others
        // stay at 0, and step_level does not raise them.
        max_level_1 = max_level_2 = max_level_3 = 0;
        if (game.options->soft_build_limits) {
            const int32_t limit = country->unit_build_info->limit_array->item(unit->id);
            const int32_t count = game.number_of_unit_type(unit->country_id, unit->id);
            // Counts how far over the limit this purchase would be, itself included. With a limit
            // of 4, having 4 already gives 1 and having 6 gives 3; with 3 the value is left alone.
            if (limit - count <= 0) unit->set_exceeded_builds(std::abs(limit - count) + 1);
        }
    }
    // Drawing order decides what lies on top: the counter plate first, then the pictures, then the
    // level markers.
    draw_unit_counter_to_buffer();
    const plat::gfx::Point c = centre();
    const bool minor_hq = unit->id == 0 && Game::is_minor_country_id(unit->country_id);
    // In the 3D view a minor's type 0 unit gets its flag before the unit picture, which is drawn
    // over it. In the flat view the flag comes after the picture.
    if (main.three_d_units && minor_hq && main.three_d_flag_zoomless_surface && main.three_d_flag_zoomless_sprite_array)
        copy_sheet_frame(main, *main.three_d_flag_zoomless_surface, *main.three_d_flag_zoomless_sprite_array,
                         unit->country_id, 37, 36, *client_buffer_dc, c.x, c.y - 273);
    int32_t frame = unit->index;
    // The flat sheet holds blocks of 53 frames. A fully mobilized minor takes its frame from a
    // block chosen by its parent and side: index 7 with parent 3 becomes 166 for alignment 2 and
    // 113 for alignment 1. Other minors keep the plain index.
    if (!main.three_d_units && Game::is_minor_country_id(unit->country_id)) {
        const Country& minor = *game.country(unit->country_id);
        if (minor.mobilization == 100 && minor.alignment == 2) frame += 53 * minor.parent_id;
        if (minor.mobilization == 100 && minor.alignment == 1) frame += 53 * (minor.parent_id - 1);
    }
    if (main.unit_zoomless_surface && main.unit_zoomless_sprite_array)
        copy_sheet_frame(main, *main.unit_zoomless_surface, *main.unit_zoomless_sprite_array, frame, 77, 71,
                         *client_buffer_dc, c.x - 6, main.three_d_units ? c.y - 272 : c.y - 266);
    if (!main.three_d_units && minor_hq && main.military_flag_zoomless_surface &&
        main.military_flag_zoomless_sprite_array)
        copy_sheet_frame_opaque(main, *main.military_flag_zoomless_surface, *main.military_flag_zoomless_sprite_array,
                                unit->country_id, 34, 22, *client_buffer_dc, c.x + 17, c.y - 252);
    draw_unit_level_to_buffer();
    draw_unit_secondary_level_to_buffer();
    draw_unit_tertiary_level_to_buffer();
    draw_name_list_text_to_buffer();
    draw_name_highlight_box_to_buffer(last_name_selected);
    draw_name_list_to_screen();
    draw_name_to_screen(last_name_selected);
    // Comes after any level step and before the cost and properties texts, so that those are
    // written from the updated unit.
    game.set_updated_unit_research_values(unit, true, true, original_cost);
    draw_cost_text_to_buffer();
    // The box is put together off screen and copied in one piece, so its layers are not seen being
    // drawn.
    plat::gfx::bit_blt(*client_dc, box.left, box.top, box.width(), box.height(), client_buffer_dc.get(), box.left,
                       box.top, plat::gfx::SRCCOPY);
    draw_unit_properties_text_to_buffer();
    draw_unit_properties_to_screen();
    // Writing the level text also sets the maximum levels, so the up arrows have their limits only
    // after this call.
    draw_unit_level_text_to_buffer();
    draw_unit_level_text_to_screen();
}
QZ7_DIALOG_GUARD("draw_unit_to_screen")

void PurchaseUnitDialog::draw_unit_counter_to_buffer() try {
    const plat::gfx::Point c = centre();
    // The 3D view places the plate six pixels higher. The unit picture and the three level markers
    // use the same shift and must move with it.
    draw_counter_plate(guard_window(), *client_buffer_dc, *unit, c.x - 30,
                       guard_window().three_d_units ? c.y - 256 : c.y - 250);
}
QZ7_DIALOG_GUARD("draw_unit_counter_to_buffer")

// The three level markers report under their bare names.
void PurchaseUnitDialog::draw_unit_level_to_buffer() try {
    const plat::gfx::Point c = centre();
    draw_level_marker(guard_window(), *client_buffer_dc, *unit, 1, c.x + 14,
                      guard_window().three_d_units ? c.y - 216 : c.y - 210);
} catch (...) {
    handle_routine_failure(guard_window(), "draw_unit_level_to_buffer", std::current_exception());
}

void PurchaseUnitDialog::draw_unit_secondary_level_to_buffer() try {
    const plat::gfx::Point c = centre();
    // Each further marker sits more to the left and higher than the one before: x offsets of 14, 5
    // and -1, with flat y offsets of -210, -213 and -219.
    draw_level_marker(guard_window(), *client_buffer_dc, *unit, 2, c.x + 5,
                      guard_window().three_d_units ? c.y - 219 : c.y - 213);
} catch (...) {
    handle_routine_failure(guard_window(), "draw_unit_secondary_level_to_buffer", std::current_exception());
}

void PurchaseUnitDialog::draw_unit_tertiary_level_to_buffer() try {
    const plat::gfx::Point c = centre();
    draw_level_marker(guard_window(), *client_buffer_dc, *unit, 3, c.x - 1,
                      guard_window().three_d_units ? c.y - 225 : c.y - 219);
} catch (...) {
    handle_routine_failure(guard_window(), "draw_unit_tertiary_level_to_buffer", std::current_exception());
}

// Besides writing the lines, this sets max_level_1 to max_level_3, which press_arrows and
// step_level use as upper limits.
void PurchaseUnitDialog::draw_unit_level_text_to_buffer() try {
    MainWindow& main = guard_window();
    Game& game = *main.game;
    const Rect box = level_text_box_rect();
    // Puts the empty background back first; otherwise the new text would be drawn over the old.
    plat::gfx::bit_blt(*client_buffer_dc, box.left, box.top, box.width(), box.height(), level_box_buffer_dc.get(), 0,
                       0, plat::gfx::SRCCOPY);
    int32_t research_country = unit->country_id;
    const Country& own = *game.country(unit->country_id);
    // A fully mobilized minor whose own research allows it is measured by its parent's levels; any
    // other country uses its own.
    if (!Game::is_major_country_id(unit->country_id) && own.mobilization == 100 && own.research->upgradeable_minors)
        research_country = own.parent_id;
    const Research& research = *game.country(research_country)->research;
    // The list counts from 1 and type ids from 0, so type 0 is found in entry 1. This comes from
    // the controlling country, which may differ from the one whose levels are used.
    const Array<int32_t>& disabled =
        *game.country(unit->control_id)->research->upgrade_disable_list->i_th(unit->id + 1);
    // Pointers let the loop write each maximum back to its own field.
    int32_t* bounds[3] = {&max_level_1, &max_level_2, &max_level_3};
    const int32_t initials[3] = {initial_level_1, initial_level_2, initial_level_3};
    const int32_t levels[3] = {unit->level_1, unit->level_2, unit->level_3};
    const Rect rects[3] = {level_text_1_rect(), level_text_2_rect(), level_text_3_rect()};
    const Array<std::string> categories = main.research_category_names();
    for (int32_t k = 0; k < 3; ++k) {
        const int32_t category = level_categories[unit->id][k];
        // A negative category means the type has no such level. That line, like a disabled one,
        // stays blank and its maximum is not touched.
        if (category < 0 || disabled.item(k + 1) != 0) continue;
        const int32_t researched = research.level_array->item(category);
        *bounds[k] = researched;
        // Grey means research offers nothing beyond the template. The initial level is compared,
        // not the current one, so the colour stays the same while the arrows are used.
        const plat::gfx::ColorRef color = initials[k] == researched ? grey : white;
        // A line at level 1 with 3 researched reads as the category name followed by "1 (3)".
        const std::string text = categories.item(category) + " " + std::to_string(levels[k]) + " (" +
                                 std::to_string(researched) + ")";
        DrawingRoutines::draw_outlined_text(*client_buffer_dc, client_buffer_dc.get(), text, rects[k], TEXT_LEFT,
                                            Fonts::arial_14_semibold_font(), color, black, true, true, false);
    }
}
QZ7_DIALOG_GUARD("draw_unit_level_text_to_buffer")

void PurchaseUnitDialog::draw_unit_level_text_to_screen() try {
    // Copies what draw_unit_level_text_to_buffer has drawn, so it must run after it.
    const Rect r = level_text_box_rect();
    plat::gfx::bit_blt(*client_dc, r.left, r.top, r.width(), r.height(), client_buffer_dc.get(), r.left, r.top,
                       plat::gfx::SRCCOPY);
}
QZ7_DIALOG_GUARD("draw_unit_level_text_to_screen")

void PurchaseUnitDialog::draw_unit_properties_text_to_buffer() try {
    MainWindow& main = guard_window();
    Game& game = *main.game;
    const Rect box = properties_box_rect();
    plat::gfx::bit_blt(*client_buffer_dc, box.left, box.top, box.width(), box.height(),
                       properties_box_buffer_dc.get(), 0, 0, plat::gfx::SRCCOPY);
    // b holds the country's values for the type and u the unit's own; most rows pass both to
    // changed_value_text.
    const CombatTargetStruct& b = *game.country(unit->country_id)->combat_target_info->item(unit->id);
    const CombatTargetStruct& u = *unit->combat_target_info;
    const int32_t t = unit->id;
    // Writes one row: the localized label right-aligned and the value left-aligned, each in the
    // rectangle for that group and row.
    auto write = [&](int32_t group, int32_t row, const std::string& key, const std::string& value) {
        const auto& font = Fonts::arial_14_semibold_font();
        DrawingRoutines::draw_outlined_text(*client_buffer_dc, client_buffer_dc.get(), main.localized_text(key),
                                            properties_label_rect(group, row), TEXT_RIGHT, font, black,
                                            grey_font_color, true, true, false);
        DrawingRoutines::draw_outlined_text(*client_buffer_dc, client_buffer_dc.get(), value,
                                            properties_value_rect(group, row), TEXT_LEFT, font, black,
                                            grey_font_color, true, true, false);
    };
    write(1, 1, "#PROPERTIES_TEXT_27=", changed_value_text(b.sl, u.sl));
    write(1, 2, "#PROPERTIES_TEXT_28=", changed_value_text(b.sn, u.sn));
    write(1, 3, "#PROPERTIES_TEXT_29=", changed_value_text(b.ap, u.ap));
    // Row 4 is filled for this type only and stays empty for the others; the later rows do not
    // move up.
    if (t == kParatroops) write(1, 4, "#PROPERTIES_TEXT_30=", changed_value_text(b.opr, u.opr));
    write(1, 5, "#PROPERTIES_TEXT_31=", changed_value_text(b.sr, u.sr));
    if (t == Game::artillery_id || t == Game::rail_gun_id) {
        write(1, 6, "#COMBAT_TARGET_TEXT_38=", integer_text(b.opr));
    } else if (t == kAirFleet || t == Game::carrier_id) {
        // Shows the two base values and adds the unit's own srk in brackets if it differs: 5, 10
        // and 6 read as "5/10[6]".
        std::string value = integer_text(b.srk) + "/" + integer_text(b.opr);
        if (u.srk != b.srk) value += "[" + integer_text(u.srk) + "]";
        write(1, 6, "#PROPERTIES_TEXT_39=", value);
    } else {
        write(1, 6, "#PROPERTIES_TEXT_32=", changed_value_text(b.srk, u.srk));
    }
    write(1, 7, "#PROPERTIES_TEXT_33=", changed_value_text(b.de, u.de));
    write(1, 8, "#PROPERTIES_TEXT_34=", changed_value_text(b.dm, u.dm));
    // The order must match the text keys, which run from 12 to 19 here and from 20 to 26 for the
    // defences. Moving an entry would put a value beside the wrong label.
    const float CombatTargetStruct::*attacks[8] = {&CombatTargetStruct::sa, &CombatTargetStruct::ta,
                                                   &CombatTargetStruct::aa, &CombatTargetStruct::ba,
                                                   &CombatTargetStruct::na, &CombatTargetStruct::ca,
                                                   &CombatTargetStruct::ua, &CombatTargetStruct::ra};
    for (int32_t r = 0; r < 8; ++r)
        write(2, r + 1, "#PROPERTIES_TEXT_" + std::to_string(12 + r) + "=",
              changed_value_text(b.*attacks[r], u.*attacks[r]));
    const float CombatTargetStruct::*defences[7] = {&CombatTargetStruct::sd, &CombatTargetStruct::td,
                                                    &CombatTargetStruct::ad, &CombatTargetStruct::bd,
                                                    &CombatTargetStruct::nd, &CombatTargetStruct::cd,
                                                    &CombatTargetStruct::ud};
    for (int32_t r = 0; r < 7; ++r)
        write(3, r + 1, "#PROPERTIES_TEXT_" + std::to_string(20 + r) + "=",
              changed_value_text(b.*defences[r], u.*defences[r]));
    // Indexed by tt, so the order matters. A tt outside 0 to 7 leaves the value empty.
    static const char* const kinds[8] = {"#SOFT=",  "#TANK=",          "#AIR=",       "#BOMBER=",
                                         "#NAVAL=", "#NAVAL_CARRIER=", "#SUBMARINE=", "#STRATEGIC="};
    write(4, 1, "#GAME_PROPERTIES_TEXT_3=", u.tt >= 0 && u.tt <= 7 ? main.localized_text(kinds[u.tt]) : "");
}
QZ7_DIALOG_GUARD("draw_unit_properties_text_to_buffer")

void PurchaseUnitDialog::draw_unit_properties_to_screen() try {
    // Copies only the properties rectangle, which lies outside the copy of the unit box and needs
    // its own.
    const Rect r = properties_box_rect();
    plat::gfx::bit_blt(*client_dc, r.left, r.top, r.width(), r.height(), client_buffer_dc.get(), r.left, r.top,
                       plat::gfx::SRCCOPY);
}
QZ7_DIALOG_GUARD("draw_unit_properties_to_screen")

}  // namespace qz7
