// The properties sheet's statistics of a unit: attack and defence by target type, spotting, action
// points, range, strikes, losses, target type and cost. Each value is the standard of the unit's type
// in its owner's table, with the unit's own value in brackets where that differs and the unit is in
// view. The unit's research values and cost are brought up to date first.
#include "app/main_window.h"
#include "dialogs/frame/dialog_guard.h"
#include "dialogs/kit/number_texts.h"
#include "dialogs/properties/properties_dialog.h"
#include "engine/core/deep.h"
#include "engine/core/numeric.h"
#include "engine/game.h"

namespace qz7 {

using plat::gfx::Rect;

namespace {

// Type ids matched against unit->id. kBattleship and kSub also serve as the ends of a range, so
// ids 16 to 20 count, both included.
constexpr int32_t kParatroops = 6;
constexpr int32_t kAirFleet = 13;
constexpr int32_t kBattleship = 16;
constexpr int32_t kSub = 20;

using Real = float CombatTargetStruct::*;
using Integer = int32_t CombatTargetStruct::*;

// Rows of the first column in screen order: entry r - 1 is drawn beside text key 11 + r, so moving
// an entry puts its value beside another label.
constexpr Real kAttacks[8] = {&CombatTargetStruct::sa, &CombatTargetStruct::ta, &CombatTargetStruct::aa,
                              &CombatTargetStruct::ba, &CombatTargetStruct::na, &CombatTargetStruct::ca,
                              &CombatTargetStruct::ua, &CombatTargetStruct::ra};
constexpr Real kDefences[7] = {&CombatTargetStruct::sd, &CombatTargetStruct::td, &CombatTargetStruct::ad,
                               &CombatTargetStruct::bd, &CombatTargetStruct::nd, &CombatTargetStruct::cd,
                               &CombatTargetStruct::ud};

std::string key(int32_t n) {
    return "#PROPERTIES_TEXT_" + std::to_string(n) + "=";
}

}  // namespace

void PropertiesDialog::draw_unit_properties_text_to_buffer() try {
    MainWindow& main = guard_window();
    Game& game = *main.game;
    const Options& options = *game.options;
    const Country& owner = *game.country(unit->country_id);
    const int32_t type = unit->id;
    // False for the two transport types, which skip the refresh below and the cost line at the
    // end, so their zero costs are not shown.
    const bool costed = type != Game::transport_id && type != Game::amphibious_transport_id;

    // The unit's own values follow its research, and its cost the build surcharge and the discount;
    // the type's cost has neither. A copy takes the type's refresh so the unit itself keeps its own.
    const int32_t base = owner.unit_build_info->cost_array->item(type);
    int32_t type_cost = 0, unit_cost = 0;
    if (type == Game::hq_id) {
        const Ref<LandUnit> hq = unit.cast<LandUnit>();
        // Each point of rating adds 5% of the base: with a base of 100 and a rating of 6 the cost
        // is 100 + 30 = 130. That sum, not the plain base, then feeds the unit's refresh.
        type_cost = base + round_half_away(static_cast<double>(hq->hq_rating) * 0.05 * static_cast<double>(base));
        game.set_updated_unit_research_values(unit, true, true, type_cost);
        unit_cost = unit->cost;
    } else if (costed) {
        // The copy yields the type's cost alone; the standard combat values come from the owner's
        // table below.
        const Ref<Unit> copy = deep_copy(unit);
        game.set_updated_unit_research_values(copy, false, false, base);
        type_cost = copy->cost;
        game.set_updated_unit_research_values(unit, true, true, base);
        unit_cost = unit->cost;
    }

    // e is the type's standard and u the unit's own values, read after the refresh so that the
    // brackets compare current figures.
    const CombatTargetStruct& e = *owner.combat_target_info->item(type);
    const CombatTargetStruct& u = *unit->combat_target_info;
    const bool in_view = unit_in_view();
    // Out of view the unit's own value is left out, and the text is the type's standard alone.
    auto real = [&](Real f) { return in_view ? changed_value_text(e.*f, u.*f) : real_text(e.*f); };
    auto integer = [&](Integer f) { return in_view ? changed_value_text(e.*f, u.*f) : integer_text(e.*f); };
    auto label = [&](const Rect& r, const std::string& k) {
        draw_text(main.localized_text(k), r, gold_font_color, TEXT_RIGHT, true);
    };
    auto value = [&](const Rect& r, const std::string& text) { draw_text(text, r, gold_font_color, TEXT_LEFT, true); };

    for (int32_t r = 1; r <= 8; ++r) label(unit_properties_label_rect(1, r), key(11 + r));
    for (int32_t r = 1; r <= 8; ++r) value(unit_properties_value_rect(1, r), real(kAttacks[r - 1]));
    for (int32_t r = 1; r <= 7; ++r) label(unit_properties_label_rect(2, r), key(19 + r));
    for (int32_t r = 1; r <= 7; ++r) value(unit_properties_value_rect(2, r), real(kDefences[r - 1]));
    // The seven defence rows leave row 8 free, and types 16 to 20 use it for rm.
    if (type >= kBattleship && type <= kSub) {
        label(unit_properties_label_rect(2, 8), "#ADVANCED_RESEARCH_TEXT_13=");
        value(unit_properties_value_rect(2, 8), integer(&CombatTargetStruct::rm));
    }

    const bool paratroops = type == kParatroops;
    // Follows the same cases as the strikes value below; a type added to one chain needs adding to
    // the other, or label and value disagree.
    const char* strike_key = type == kAirFleet || type == Game::carrier_id ? "#PROPERTIES_TEXT_39="
                             : type == Game::artillery_id || type == Game::rail_gun_id
                                 ? "#PROPERTIES_TEXT_40="
                                 : "#PROPERTIES_TEXT_32=";
    // Row 4 is for paratroops; its value further down has the same condition.
    for (int32_t r = 1; r <= 4; ++r)
        if (r != 4 || paratroops) label(unit_properties_lower_label_rect(1, r), key(26 + r));
    label(unit_properties_lower_label_rect(2, 1), key(31));
    label(unit_properties_lower_label_rect(2, 2), strike_key);
    label(unit_properties_lower_label_rect(2, 3), key(33));
    label(unit_properties_lower_label_rect(2, 4), key(34));
    if (costed) label(unit_properties_lower_label_rect(2, 6), key(35));

    // The computer's units spot further by the difficulty, in view or not.
    const bool computer_side = options.ai && options.difficulty > 0 &&
                               (options.axis_ai ? game.axis_unit(unit) : game.allied_unit(unit));
    // Appended as text to both spotting values and not added to them: at difficulty 2 a standard
    // of 3 reads "3[+2]".
    const std::string spotting_bonus = computer_side ? "[+" + integer_text(options.difficulty) + "]" : "";
    value(unit_properties_lower_value_rect(1, 1), integer(&CombatTargetStruct::sl) + spotting_bonus);
    value(unit_properties_lower_value_rect(1, 2), integer(&CombatTargetStruct::sn) + spotting_bonus);
    std::string action_points = integer(&CombatTargetStruct::ap);
    if (type == Game::amphibious_transport_id) {
        // Amphibious research adds to the transport's own action points.
        const float bonus = owner.research->increment_array->item(Game::amphibious_warfare) *
                            static_cast<float>(owner.research->level_array->item(Game::amphibious_warfare));
        const float total = bonus + static_cast<float>(u.ap);
        action_points = integer_text(e.ap);
        if (in_view && total != static_cast<float>(e.ap)) action_points += "[" + real_text(total) + "]";
    }
    value(unit_properties_lower_value_rect(1, 3), action_points);
    if (paratroops) value(unit_properties_lower_value_rect(1, 4), integer(&CombatTargetStruct::opr));
    value(unit_properties_lower_value_rect(2, 1), real(&CombatTargetStruct::sr));
    std::string strikes;
    if (type == kAirFleet || type == Game::carrier_id) {
        // Strikes and opr of the type, with the brackets for the unit's strikes alone: "2/3"
        // becomes "2/3[4]" for a unit with 4.
        strikes = integer_text(e.srk) + "/" + integer_text(e.opr);
        if (in_view && u.srk != e.srk) strikes += "[" + integer_text(u.srk) + "]";
    } else if (type == Game::artillery_id || type == Game::rail_gun_id) {
        // Here the brackets hold the unit's intercepts, not a changed value; both are the unit's
        // own counts, so out of view a dash stands for them.
        strikes = in_view ? integer_text(unit->strikes) + "[" + integer_text(unit->intercepts) + "]" : "-";
    } else {
        strikes = integer(&CombatTargetStruct::srk);
    }
    value(unit_properties_lower_value_rect(2, 2), strikes);
    value(unit_properties_lower_value_rect(2, 3), real(&CombatTargetStruct::de));
    value(unit_properties_lower_value_rect(2, 4), integer(&CombatTargetStruct::dm));
    if (costed) {
        std::string cost = integer_text(type_cost);
        if (in_view && unit_cost != type_cost) cost += "[" + integer_text(unit_cost) + "]";
        value(unit_properties_lower_value_rect(2, 6), cost);
    }
    label(unit_properties_lower_label_rect(2, 5), "#GAME_PROPERTIES_TEXT_3=");
    // Values 0 to 7 index the names; another leaves the field empty beside its label.
    value(unit_properties_lower_value_rect(2, 5), u.tt >= 0 && u.tt <= 7 ? target_type_names().item(u.tt) : "");
}
QZ7_DIALOG_GUARD("draw_unit_properties_text_to_buffer")

}  // namespace qz7
