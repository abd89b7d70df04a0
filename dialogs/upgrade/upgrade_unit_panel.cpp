// The upgrade dialog's unit panel: the counter, picture, flag and level markers of the copy, its name
// and experience, the level lines with their research ceilings, the properties sheet at the chosen
// levels, and the cost and MPP lines shared with the resource panel.
#include <cstdio>

#include "app/main_window.h"
#include "dialogs/frame/dialog_guard.h"
#include "dialogs/kit/frame_copy.h"
#include "dialogs/kit/number_texts.h"
#include "dialogs/kit/unit_counter.h"
#include "dialogs/purchase/reinforce_unit_dialog.h"
#include "dialogs/upgrade/upgrade_dialog.h"
#include "engine/game.h"
#include "engine/game/level_categories.h"

namespace qz7 {

using plat::gfx::Rect;

namespace {

// The unit id that gets a fourth row in the first lower column of the sheet.
constexpr int32_t kParatroops = 6;
// Both transport ids leave the type out of a named unit's text and have no cost row on the sheet.
constexpr int32_t kTransport = 22;
constexpr int32_t kAmphibiousTransport = 23;

// The three level routines report under their bare names.
#define QZ7_BARE_GUARD(routine)                                                                        \
    catch (...) {                                                                                      \
        handle_routine_failure(guard_window(), routine, std::current_exception());                     \
    }

}  // namespace

// The client buffer is passed along whatever the target is. Callers that write into the buffer
// pass restore as false, because they have just put the background back; the level and cost lines,
// which are redrawn straight on the window, pass true.
void UpgradeDialog::draw_line(plat::gfx::Dc& target, const std::string& text, const Rect& r,
                              plat::gfx::ColorRef color, uint32_t format, bool restore) {
    DrawingRoutines::draw_outlined_text(target, client_buffer_dc.get(), text, r, format,
                                        Fonts::arial_14_semibold_font(), color, black, true, restore, false);
}

void UpgradeDialog::draw_sheet(plat::ddraw::SurfaceRef sheet, const std::optional<SpriteArray>& sprites,
                               int32_t frame, int32_t width, int32_t height, int32_t x, int32_t y, bool transparent) {
    // A missing sheet, sprite table or buffer skips the picture, and the rest of the panel is
    // still drawn. Both pointers and the optional are dereferenced below, so this test must come
    // first.
    if (!sheet || !sprites || !client_buffer_dc) return;
    if (transparent)
        copy_sheet_frame(guard_window(), *sheet, *sprites, frame, width, height, *client_buffer_dc, x, y);
    else
        copy_sheet_frame_opaque(guard_window(), *sheet, *sprites, frame, width, height, *client_buffer_dc, x, y);
}

// Works on the client buffer, back to front: background, plate, picture, level markers, then texts
// or medals. It needs unit to be set, and draw_object_to_screen must follow for the result to be
// seen.
void UpgradeDialog::draw_unit_to_buffer() try {
    MainWindow& main = guard_window();
    const Rect box = object_box_rect();
    plat::gfx::bit_blt(*client_buffer_dc, box.left, box.top, box.width(), box.height(), object_box_buffer_dc.get(), 0,
                       0, plat::gfx::SRCCOPY);
    draw_unit_counter_to_buffer();
    // The plate, picture, flags and markers are placed relative to these two values, so they move
    // together with the first row of arrows.
    const int32_t ux = unit_x(), top = level_arrows_rect(1).top;
    // Only unit id 0 of a minor country carries a flag; the country id is its frame in either flag
    // sheet.
    const bool minor_hq = unit->id == 0 && Game::is_minor_country_id(unit->country_id);
    // The 3D flag goes in before the unit's picture, so the picture covers it where they meet.
    if (main.three_d_units && minor_hq)
        draw_sheet(main.three_d_flag_zoomless_surface, main.three_d_flag_zoomless_sprite_array, unit->country_id, 37,
                   36, ux - 13, top - 98, true);
    const int32_t frame = unit_zoomless_picture_frame(main, *unit, main.last_unit_position_selected);
    draw_sheet(main.unit_zoomless_surface, main.unit_zoomless_sprite_array, frame, 77, 71, ux - 19, top - 97, true);
    // The flat flag goes in after the picture and is copied opaque, so it lies on top. Moving it
    // above the picture would hide part of it.
    if (!main.three_d_units && minor_hq)
        draw_sheet(main.military_flag_zoomless_surface, main.military_flag_zoomless_sprite_array, unit->country_id, 34,
                   22, ux + 42, top - 83, false);
    draw_unit_level_to_buffer();
    draw_unit_secondary_level_to_buffer();
    draw_unit_tertiary_level_to_buffer();
    draw_unit_text_to_buffer();
    // Despite its name this call draws into the client buffer, so it belongs before the copy to
    // the window, like the calls above it.
    draw_unit_experience_medals_to_screen();
}
QZ7_DIALOG_GUARD("draw_unit_to_buffer")

void UpgradeDialog::draw_unit_counter_to_buffer() try {
    draw_counter_plate(guard_window(), *client_buffer_dc, *unit, unit_x() - 43, level_arrows_rect(1).top - 81);
}
QZ7_DIALOG_GUARD("draw_unit_counter_to_buffer")

void UpgradeDialog::draw_unit_level_to_buffer() try {
    // The three markers step left and up from row 1 to row 3, at offsets (1, -41), (-8, -44) and
    // (-14, -50) from the unit column and the top of the arrows.
    draw_level_marker(guard_window(), *client_buffer_dc, *unit, 1, unit_x() + 1, level_arrows_rect(1).top - 41);
}
QZ7_BARE_GUARD("draw_unit_level_to_buffer")

void UpgradeDialog::draw_unit_secondary_level_to_buffer() try {
    draw_level_marker(guard_window(), *client_buffer_dc, *unit, 2, unit_x() - 8, level_arrows_rect(1).top - 44);
}
QZ7_BARE_GUARD("draw_unit_secondary_level_to_buffer")

void UpgradeDialog::draw_unit_tertiary_level_to_buffer() try {
    draw_level_marker(guard_window(), *client_buffer_dc, *unit, 3, unit_x() - 14, level_arrows_rect(1).top - 50);
}
QZ7_BARE_GUARD("draw_unit_tertiary_level_to_buffer")

std::string UpgradeDialog::unit_text() {
    MainWindow& main = guard_window();
    const std::string type = main.unit_type_names().item(unit->id);
    const std::string country = main.country_names().item(unit->country_id);
    // Gives " type (country)" without a name and " name type (country)" with one. A named
    // transport becomes " name (country)". The leading space keeps the text off the edge of its
    // rectangle.
    if (unit->name.empty()) return " " + type + " (" + country + ")";
    if (unit->id == kTransport || unit->id == kAmphibiousTransport) return " " + unit->name + " (" + country + ")";
    return " " + unit->name + " " + type + " (" + country + ")";
}

std::string UpgradeDialog::experience_text() {
    return " " + guard_window().localized_text("#EXPERIENCE=") + "=" + real_text(unit->experience);
}

void UpgradeDialog::draw_unit_text_to_buffer() try {
    draw_line(*client_buffer_dc, unit_text(), unit_text_rect(), white, TEXT_LEFT, false);
}
QZ7_DIALOG_GUARD("draw_unit_text_to_buffer")

void UpgradeDialog::draw_unit_experience_medals_to_screen() try {
    MainWindow& main = guard_window();
    // With medals switched off, the experience is written as a number in the same rectangle.
    if (!main.unit_experience_medals) {
        draw_line(*client_buffer_dc, experience_text(), unit_experience_medals_rect(), white, TEXT_LEFT, false);
        return;
    }
    if (!main.medal_sprite_dc || !main.medal_sprite_array) return;
    // Past the campaign's ceiling the medals stay full, as at the ceiling.
    const int32_t g = unit->country_id >= 10 ? 9 : unit->control_id;
    const Rect r = unit_experience_medals_rect();
    for (int32_t n = 1; n <= 5; ++n) {
        // Each group has four frames, one per medal state, counted from 1: state 2 of group 9 is 2
        // + 4 * 8 = frame 34. Units of countries from 10 up share group 9; the others use their
        // controller's.
        const int32_t frame = ReinforceUnitDialog::medal_state(n, unit->experience) + 4 * (g - 1);
        // A frame outside the sheet drops that one medal and the loop goes on, so item is not
        // asked for an index the table lacks.
        if (frame < 1 || frame > main.medal_sprite_array->count()) continue;
        // Medals stand 17 pixels apart, the first 2 pixels in from the left and the fifth 70.
        DrawingRoutines::draw_sprite_to_dc(*client_buffer_dc, r.left + 2 + 17 * (n - 1), r.top, *main.medal_sprite_dc,
                                           main.medal_sprite_array->item(frame), true);
    }
}
QZ7_DIALOG_GUARD("draw_unit_experience_medals_to_screen")

void UpgradeDialog::draw_object_to_screen() try {
    // The client buffer shares the window's coordinates, so source and target positions are the
    // same. Serves the unit and the resource panel alike, once either has filled the buffer.
    const Rect r = object_box_rect();
    plat::gfx::bit_blt(*client_dc, r.left, r.top, r.width(), r.height(), client_buffer_dc.get(), r.left, r.top,
                       plat::gfx::SRCCOPY);
}
QZ7_DIALOG_GUARD("draw_object_to_screen")

void UpgradeDialog::draw_properties_to_screen() try {
    // Copies what draw_unit_properties_text_to_buffer or draw_resource_properties_text_to_buffer
    // left in the buffer, so one of them must run before this.
    const Rect r = properties_box_rect();
    plat::gfx::bit_blt(*client_dc, r.left, r.top, r.width(), r.height(), client_buffer_dc.get(), r.left, r.top,
                       plat::gfx::SRCCOPY);
}
QZ7_DIALOG_GUARD("draw_properties_to_screen")

int32_t UpgradeDialog::resource_level_price() {
    Game& game = *guard_window().game;
    // The prices of resources start at entry 22 of the controller's list, so resource id 6 reads
    // entry 28; item 1 is the price for row 1, the one row a resource has.
    const int32_t price = game.country(tile->control_id)->research->upgrade_list->i_th(resource->id + 22)->item(1);
    // A price of 0 counts as 1, so raising a resource is not free.
    return price == 0 ? 1 : price;
}

int32_t UpgradeDialog::shown_cost() {
    // The copy's cost already includes the chosen levels, so the difference from the cost at
    // opening is the price of the change. With no unit set, the dialog is on a resource: at a
    // price of 30, going from level 1 to 3 costs 60.
    if (unit) return unit->cost - original_cost;
    return resource_level_price() * (resource->level - initial_level[1]);
}

int32_t UpgradeDialog::payer_id() {
    // The controller pays, not the owner. The cost test and the MPP line both ask here, so they
    // speak of the same country.
    return unit ? unit->control_id : tile->control_id;
}

// Besides writing the line, this decides whether Upgrade can be used, so it must run again
// whenever a chosen level changes; otherwise the button would keep the answer for the former cost.
void UpgradeDialog::draw_cost_to_screen() try {
    MainWindow& main = guard_window();
    const int32_t cost = shown_cost();
    const Country& payer = *main.game->country(payer_id());
    const std::string text = main.localized_text("#REINFORCE_UNIT_DIALOG_TEXT_3=") + " = " + integer_text(cost) +
                             " " + main.localized_text("#MPP=");
    plat::gfx::ColorRef color = white;
    // Spending the last MPP is allowed: with 100 in hand a cost of 100 passes, and 101 turns the
    // line red and disables the button.
    if (cost > payer.mpp) {
        color = light_red_font_color;
        // The state is stored as well as drawn, since button_states outlives this call and would
        // otherwise still say available.
        button_states().put(kUnavailable, 0);
        draw_button_to_screen(0, kUnavailable);
    } else {
        // A cost of 0 greys the line but leaves the button available.
        color = cost == 0 ? medium_grey_font_color : white;
        button_states().put(0, 0);
        draw_button_to_screen(0, 1);
    }
    draw_line(*client_dc, text, cost_rect(), color, TEXT_LEFT, true);
}
QZ7_DIALOG_GUARD("draw_cost_to_screen")

void UpgradeDialog::draw_available_mpp_to_screen() try {
    MainWindow& main = guard_window();
    const std::string text = main.localized_text("#REINFORCE_UNIT_DIALOG_TEXT_4=") + " = " +
                             integer_text(main.game->country(payer_id())->mpp) + " " + main.localized_text("#MPP=");
    draw_line(*client_dc, text, available_mpp_rect(), white, TEXT_LEFT, false);
}
QZ7_DIALOG_GUARD("draw_available_mpp_to_screen")

void UpgradeDialog::draw_unit_level_text_to_screen() try {
    MainWindow& main = guard_window();
    Game& game = *main.game;
    // Majors, and minors that fail the test below, are limited by their own research.
    int32_t research_country = unit->country_id;
    if (!Game::is_major_country_id(unit->country_id)) {
        const Country& own = *game.country(unit->country_id);
        // A fully mobilized minor whose research has upgradeable_minors set takes its parent's
        // levels as ceilings: own level 1 and parent level 3 give 3.
        if (own.mobilization == 100 && own.research->upgradeable_minors) research_country = own.parent_id;
    }
    // level_categories is indexed by unit id below, so an id outside 0 to 23 must leave before the
    // loop. It then draws no line and leaves max_level as it was.
    if (unit->id < 0 || unit->id > 23) return;
    const Research& research = *game.country(research_country)->research;
    // The disabled rows come from the controller's list, not from the country whose research sets
    // the ceilings. The list counts from 1, hence id + 1.
    const Array<int32_t>& disabled =
        *game.country(unit->control_id)->research->upgrade_disable_list->i_th(unit->id + 1);
    const Array<std::string> categories = main.research_category_names();
    for (int32_t row = 1; row <= 3; ++row) {
        const int32_t category = level_categories[unit->id][row - 1];
        // A negative category means the unit type has no such row. A row skipped here gets no
        // text, and its max_level keeps the value it had.
        if (category < 0 || disabled.item(row) != 0) continue;
        const int32_t researched = research.level_array->item(category);
        // Like the resource's level line, this one also records the ceiling for its row, so it
        // does more than draw.
        max_level[row] = researched;
        // Grey marks a row that already stood at its ceiling when the dialog opened. Opened at 1
        // and raised to a ceiling of 2, the row reads "2 (2)" and stays white.
        const plat::gfx::ColorRef color = initial_level[row] == researched ? grey : white;
        const std::string text = categories.item(category) + " " + integer_text(level_of(row)) + " (" +
                                 integer_text(researched) + ")";
        draw_line(*client_dc, text, level_text_rect(row), color, TEXT_LEFT, true);
    }
}
QZ7_DIALOG_GUARD("draw_unit_level_text_to_screen")

void UpgradeDialog::draw_unit_properties_text_to_buffer() try {
    MainWindow& main = guard_window();
    Game& game = *main.game;
    const Rect box = properties_box_rect();
    plat::gfx::bit_blt(*client_buffer_dc, box.left, box.top, box.width(), box.height(),
                       properties_box_buffer_dc.get(), 0, 0, plat::gfx::SRCCOPY);
    const Country& country = *game.country(unit->country_id);
    // c holds the values of the type in its owner's table and u those of the copy itself at the
    // chosen levels. Each figure passes both to changed_value_text, the table's first, so swapping
    // them would reverse the comparison.
    const CombatTargetStruct& c = *country.combat_target_info->item(unit->id);
    const CombatTargetStruct& u = *unit->combat_target_info;
    auto label = [&](const Rect& r, const std::string& key) {
        draw_line(*client_buffer_dc, main.localized_text(key), r, gold_font_color, TEXT_RIGHT, false);
    };
    auto value = [&](const Rect& r, const std::string& text) {
        draw_line(*client_buffer_dc, text, r, gold_font_color, TEXT_LEFT, false);
    };
    auto key = [](int32_t n) { return "#PROPERTIES_TEXT_" + std::to_string(n) + "="; };
    // The order must match texts 12 to 19, as the loops pair them by row: row 3 takes text 14 with
    // c.aa and u.aa.
    const float CombatTargetStruct::*attacks[8] = {&CombatTargetStruct::sa, &CombatTargetStruct::ta,
                                                   &CombatTargetStruct::aa, &CombatTargetStruct::ba,
                                                   &CombatTargetStruct::na, &CombatTargetStruct::ca,
                                                   &CombatTargetStruct::ua, &CombatTargetStruct::ra};
    // The same pairing for texts 20 to 26. There are seven entries against eight attacks, since ra
    // has no defence beside it, so the two loops need different limits.
    const float CombatTargetStruct::*defences[7] = {&CombatTargetStruct::sd, &CombatTargetStruct::td,
                                                    &CombatTargetStruct::ad, &CombatTargetStruct::bd,
                                                    &CombatTargetStruct::nd, &CombatTargetStruct::cd,
                                                    &CombatTargetStruct::ud};
    for (int32_t r = 1; r <= 8; ++r) label(properties_label_rect(1, r), key(11 + r));
    for (int32_t r = 1; r <= 8; ++r)
        value(properties_value_rect(1, r), changed_value_text(c.*attacks[r - 1], u.*attacks[r - 1]));
    for (int32_t r = 1; r <= 7; ++r) label(properties_label_rect(2, r), key(19 + r));
    for (int32_t r = 1; r <= 7; ++r)
        value(properties_value_rect(2, r), changed_value_text(c.*defences[r - 1], u.*defences[r - 1]));
    const bool paratroops = unit->id == kParatroops;
    const bool costed = unit->id != kTransport && unit->id != kAmphibiousTransport;
    // Rows 1 to 3 take texts 27 to 29 for every unit; row 4 with text 30 is left out unless the
    // unit is a paratroop, matching the test on its value below.
    for (int32_t r = 1; r <= 4; ++r)
        if (r < 4 || paratroops) label(properties_lower_label_rect(1, r), key(26 + r));
    // Rows 1 to 4 take texts 31 to 34. Row 5 is filled at the end with the target kind, which is
    // why the cost label with text 35 goes to row 6.
    for (int32_t r = 1; r <= 4; ++r) label(properties_lower_label_rect(2, r), key(30 + r));
    if (costed) label(properties_lower_label_rect(2, 6), key(35));
    value(properties_lower_value_rect(1, 1), changed_value_text(c.sl, u.sl));
    value(properties_lower_value_rect(1, 2), changed_value_text(c.sn, u.sn));
    value(properties_lower_value_rect(1, 3), changed_value_text(c.ap, u.ap));
    if (paratroops) value(properties_lower_value_rect(1, 4), changed_value_text(c.opr, u.opr));
    value(properties_lower_value_rect(2, 1), changed_value_text(c.sr, u.sr));
    value(properties_lower_value_rect(2, 2), changed_value_text(c.srk, u.srk));
    value(properties_lower_value_rect(2, 3), changed_value_text(c.de, u.de));
    value(properties_lower_value_rect(2, 4), changed_value_text(c.dm, u.dm));
    // Uses the same test as the cost label, so label and value appear together. The base is the
    // owner's build cost for the type, set against the cost of the copy.
    if (costed)
        value(properties_lower_value_rect(2, 6),
              changed_value_text(country.unit_build_info->cost_array->item(unit->id), unit->cost));
    // Indexed by tt, so the order is fixed: 0 gives "#SOFT=" and 7 gives "#STRATEGIC=".
    static const char* const kinds[8] = {"#SOFT=",  "#TANK=",          "#AIR=",       "#BOMBER=",
                                         "#NAVAL=", "#NAVAL_CARRIER=", "#SUBMARINE=", "#STRATEGIC="};
    label(properties_lower_label_rect(2, 5), "#GAME_PROPERTIES_TEXT_3=");
    // A tt outside 0 to 7 leaves the value blank instead of reading past the table; the label is
    // still drawn.
    value(properties_lower_value_rect(2, 5), u.tt >= 0 && u.tt <= 7 ? main.localized_text(kinds[u.tt]) : "");
}
QZ7_DIALOG_GUARD("draw_unit_properties_text_to_buffer")

}  // namespace qz7
