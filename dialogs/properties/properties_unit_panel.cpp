// The properties sheet's unit panel: the unit as the map shows it (counter plate, picture, a minor
// headquarters' flag, level pips), its title line, its experience as medals or a number, and the
// research lines behind its levels.
#include <cmath>
#include <cstdio>

#include "app/main_window.h"
#include "dialogs/frame/dialog_guard.h"
#include "dialogs/kit/number_texts.h"
#include "dialogs/kit/unit_counter.h"
#include "dialogs/properties/properties_dialog.h"
#include "dialogs/purchase/reinforce_unit_dialog.h"
#include "engine/game.h"
#include "engine/game/level_categories.h"

namespace qz7 {

using plat::gfx::Rect;

namespace {

constexpr int32_t kMinorMedals = 9;

// The pip routines report under their bare names.
#define QZ7_BARE_GUARD(routine)                                                                        \
    catch (...) {                                                                                      \
        handle_routine_failure(guard_window(), routine, std::current_exception());                     \
    }

// A positive experience in fixed point: one decimal while "%g" needs at most three characters for
// it, else two; halves go up.
std::string fixed_experience(float e) {
    // The length of the short text picks the decimals: 2 is written "2.0" and 1.5 stays "1.5",
    // while 1.25 has four characters and keeps both decimals.
    const int decimals = real_text(e).size() <= 3 ? 1 : 2;
    const double scale = decimals == 1 ? 10.0 : 100.0;
    // Rounding here and not in snprintf settles the ties: 0.125 * 100 + 0.5 is 13, so the text is
    // 0.13, where printf may give 0.12 for the same value.
    const double rounded = std::floor(static_cast<double>(e) * scale + 0.5) / scale;
    char text[48];
    std::snprintf(text, sizeof text, "%.*f", decimals, rounded);
    return text;
}

}  // namespace

// Paints back to front, so each step may cover the one before: plate, 3D flag, picture, military
// flag, level pips, medals. The plate and the picture are drawn here without a test of the view;
// the pips and medals make their own.
void PropertiesDialog::draw_unit_to_buffer() try {
    MainWindow& main = guard_window();
    const Rect c = counter_rect();
    // Half the counter's width: the x positions below are offsets from its middle, and the y
    // positions count up from its top edge, so the picture stands above the rectangle.
    const int32_t h = c.width() / 2;
    const bool minor_hq = unit->id == Game::hq_id && Game::is_minor_country_id(unit->country_id);
    draw_unit_counter_to_buffer();
    if (main.three_d_units && minor_hq)
        draw_frame(main.three_d_flag_zoomless_surface, main.three_d_flag_zoomless_sprite_array, unit->country_id, 37,
                   36, c.left + h - 13, c.top - 122);
    draw_frame(main.unit_zoomless_surface, main.unit_zoomless_sprite_array, unit_picture_frame(), 77, 71,
               c.left + h - 19, c.top - 121);
    // The military symbol's flag sits over the picture, the 3D flag under it.
    if (!main.three_d_units && minor_hq)
        draw_frame(main.military_flag_zoomless_surface, main.military_flag_zoomless_sprite_array, unit->country_id, 34,
                   22, c.left + h + 4, c.top - 107, false);
    draw_unit_level_to_buffer();
    draw_unit_secondary_level_to_buffer();
    draw_unit_tertiary_level_to_buffer();
    draw_unit_experience_medals_to_buffer();
}
QZ7_DIALOG_GUARD("draw_unit_to_buffer")

int32_t PropertiesDialog::unit_picture_frame() {
    MainWindow& main = guard_window();
    return unit_zoomless_picture_frame(main, *unit, main.last_unit_position_selected);
}

void PropertiesDialog::draw_unit_counter_to_buffer() try {
    const Rect c = counter_rect();
    draw_counter_plate(guard_window(), *client_buffer_dc, *unit, c.left + c.width() / 2 - 43, c.top - 105);
}
QZ7_DIALOG_GUARD("draw_unit_counter_to_buffer")

int32_t PropertiesDialog::first_pip_level() {
    // An amphibious transport without a level of its own shows its country's amphibious research.
    if (unit->level_1 < 1 && unit->id == Game::amphibious_transport_id)
        return guard_window()
            .game->country(unit->country_id)
            ->research->level_array->item(Game::amphibious_warfare);
    return unit->level_1;
}

void PropertiesDialog::draw_unit_level_to_buffer() try {
    if (!unit_in_view()) return;
    const Rect c = counter_rect();
    // This marker alone gets its level passed in, because it may come from research and not from
    // the unit; markers 2 and 3 leave the level to draw_level_marker.
    draw_level_marker(guard_window(), *client_buffer_dc, *unit, 1, c.left + c.width() / 2 + 1, c.top - 65,
                      first_pip_level());
}
QZ7_BARE_GUARD("draw_unit_level_to_buffer")

void PropertiesDialog::draw_unit_secondary_level_to_buffer() try {
    if (!unit_in_view()) return;
    const Rect c = counter_rect();
    draw_level_marker(guard_window(), *client_buffer_dc, *unit, 2, c.left + c.width() / 2 - 8, c.top - 68);
}
QZ7_BARE_GUARD("draw_unit_secondary_level_to_buffer")

void PropertiesDialog::draw_unit_tertiary_level_to_buffer() try {
    if (!unit_in_view()) return;
    const Rect c = counter_rect();
    draw_level_marker(guard_window(), *client_buffer_dc, *unit, 3, c.left + c.width() / 2 - 14, c.top - 74);
}
QZ7_BARE_GUARD("draw_unit_tertiary_level_to_buffer")

std::string PropertiesDialog::unit_text() {
    MainWindow& main = guard_window();
    const std::string type = main.unit_type_names().item(unit->id);
    const std::string country = " (" + main.country_names().item(unit->country_id) + ")";
    // A name is news the fog keeps back.
    if (unit->name.empty() || !unit_in_view()) return type + country;
    if (unit->id == Game::transport_id || unit->id == Game::amphibious_transport_id)
        return unit->name + country;
    return unit->name + " " + type + country;
}

void PropertiesDialog::draw_unit_text_to_buffer() try {
    const plat::gfx::ColorRef color = guard_window().game->friendly_unit(unit) ? white : gold_font_color;
    draw_text(" " + unit_text(), unit_text_rect(), color, TEXT_LEFT);
}
QZ7_DIALOG_GUARD("draw_unit_text_to_buffer")

namespace {

// At most one side is played by the computer: with ai off the answer is false, otherwise axis_ai
// picks the side. With ai set and axis_ai clear, the unit is tested against the allied side.
bool computer_played(Game& game, const Ref<Unit>& unit) {
    const Options& options = *game.options;
    return options.ai && (options.axis_ai ? game.axis_unit(unit) : game.allied_unit(unit));
}

}  // namespace

// Experience 1.25 with a computer bonus of 0.5 ends in "=1.25 (0.5)". Out of view the value is a
// dash and the bonus is withheld too. Zero is split off because fixed_experience would write it as
// "0.0".
std::string PropertiesDialog::experience_text() {
    MainWindow& main = guard_window();
    Game& game = *main.game;
    const std::string label = main.localized_text("#EXPERIENCE=");
    if (!unit_in_view()) return label + ": -";
    std::string text = label + (unit->experience == 0.0f ? "=0" : "=" + fixed_experience(unit->experience));
    if (computer_played(game, unit)) text += " (" + real_text(game.options->computer_experience_bonus) + ")";
    return text;
}

void PropertiesDialog::draw_unit_experience_medals_to_buffer() try {
    MainWindow& main = guard_window();
    Game& game = *main.game;
    const Rect r = unit_experience_medals_rect();
    // Medals need both a unit in view and the option; otherwise the text line below is drawn,
    // where a hidden unit shows a dash.
    if (unit_in_view() && main.unit_experience_medals) {
        if (!main.medal_sprite_dc || !main.medal_sprite_array) return;
        // For country ids below 10 the medals follow the country in control, not the unit's own
        // country.
        const int32_t group = unit->country_id < 10 ? unit->control_id : kMinorMedals;
        auto medal = [&](int32_t x, int32_t look) {
            // Frames count from 1 with four looks to a group: group 1 holds 1 to 4, group 2 holds
            // 5 to 8, and the minors' group 9 starts at 33. A frame outside the sheet is skipped
            // by the next test.
            const int32_t frame = look + 4 * group - 4;
            if (frame < 1 || frame > main.medal_sprite_array->count()) return;
            DrawingRoutines::draw_sprite_to_dc(*client_buffer_dc, x, r.top, *main.medal_sprite_dc,
                                               main.medal_sprite_array->item(frame), true);
        };
        for (int32_t k = 1; k <= 5; ++k)
            medal(r.left + 2 + 17 * (k - 1), ReinforceUnitDialog::medal_state(k, unit->experience));
        if (computer_played(game, unit)) {
            // The computer's bonus on two medals of its own: up to one experience point each.
            const float bonus = game.options->computer_experience_bonus;
            medal(r.left + 99, ReinforceUnitDialog::medal_state(1, bonus));
            medal(r.left + 116, ReinforceUnitDialog::medal_state(2, bonus));
        }
        return;
    }
    const plat::gfx::ColorRef color = unit_in_view() && game.friendly_unit(unit) ? white : gold_font_color;
    draw_text(" " + experience_text(), r, color, TEXT_LEFT);
}
QZ7_DIALOG_GUARD("draw_unit_experience_medals_to_buffer")

void PropertiesDialog::draw_unit_level_text_to_buffer() try {
    MainWindow& main = guard_window();
    Game& game = *main.game;
    // Ids 0 to 23 index level_categories and, shifted by one, upgrade_disable_list; another id
    // draws no lines.
    if (unit->id < 0 || unit->id > 23) return;
    int32_t research_country = unit->country_id;
    // A minor shows its own research until it is fully mobilized and its research allows
    // upgradeable_minors; then the parent's levels count.
    if (!Game::is_major_country_id(unit->country_id)) {
        const Country& own = *game.country(unit->country_id);
        if (own.mobilization == 100 && own.research->upgradeable_minors) research_country = own.parent_id;
    }
    const bool friendly = game.friendly_unit(unit);
    // With full knowledge the researched level follows in brackets, as in "1 (3)". Under fog an
    // enemy in view shows its own level alone, and one out of view draws nothing.
    const bool full = friendly || !game.options->fog_of_war;
    if (!full && !unit_in_view()) return;
    const plat::gfx::ColorRef color = friendly ? white : gold_font_color;
    const Research& research = *game.country(research_country)->research;
    // The switched-off lines come from the country in control, while the researched levels come
    // from research_country; the two can differ. i_th counts from 1, so id 0 reads entry 1.
    const Array<int32_t>& disabled =
        *game.country(unit->control_id)->research->upgrade_disable_list->i_th(unit->id + 1);
    const Array<std::string> names = main.research_category_names();
    const int32_t levels[3] = {unit->level_1, unit->level_2, unit->level_3};
    for (int32_t k = 1; k <= 3; ++k) {
        const bool amphibious = unit->id == Game::amphibious_transport_id && k == 1;
        const int32_t category = amphibious ? Game::amphibious_warfare : level_categories[unit->id][k - 1];
        // A category below 0 marks an unused line. Skipping leaves that line blank and does not
        // move the others up, as each keeps the rectangle of its k.
        if (category < 0 || disabled.item(k) != 0) continue;
        const std::string researched = integer_text(research.level_array->item(category));
        const std::string level = amphibious ? researched : integer_text(levels[k - 1]);
        const std::string text = names.item(category) + " " + level + (full ? " (" + researched + ")" : "");
        draw_text(text, level_text_rect(k), color, TEXT_LEFT);
    }
}
QZ7_DIALOG_GUARD("draw_unit_level_text_to_buffer")

}  // namespace qz7
