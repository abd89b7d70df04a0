// Supply and strength events: a country wears down the enemy's resources, or strikes the units that
// stand around listed positions.
#include <algorithm>
#include <cmath>
#include <set>

#include "app/main_window.h"
#include "engine/game.h"
#include "engine/records/history_steps.h"
#include "turn/scripts/script_conditions.h"
#include "turn/turn_guard.h"

namespace qz7 {

namespace {

// In a source record this id accepts a unit of whatever kind.
constexpr int32_t kAnyUnitKind = 22;
constexpr int32_t kCarrier = 19;

// Date, season and side, the first tests of both kinds.
template <class E>
bool due(Game& g, const ScriptConditions& tests, const E& e) {
    // A season flag of 0 fits every season; another value must equal the current one.
    return e.flag && g.campaign->date >= e.date && (e.season_flag == 0 || e.season_flag == g.campaign->season) &&
           tests.side_filter(e.ai);
}

// A tile of a fully mobilized nation held by a country of another alignment than the acting one.
bool enemy_held(Game& g, const MapPosition& p, int32_t acting_alignment) {
    // The mobilization is that of the country the tile belongs to, the alignment that of its
    // controller. A tile of the acting side that the enemy has taken therefore counts as well.
    const Ref<Tile> t = g.tile_at(p);
    return g.country(t->country_id)->mobilization == 100 && g.country(t->control_id)->alignment != acting_alignment;
}

// An alignment other than 1 or 2 matches no unit. When a country is named, the unit must belong to
// it and the country itself must be on that side now.
bool unit_matches(Game& g, const Ref<Unit>& u, int32_t alignment, int32_t country_id) {
    if (!u) return false;
    const bool side = (alignment == 1 && g.axis_unit(u)) || (alignment == 2 && g.allied_unit(u));
    if (!side) return false;
    return country_id == 0 || (g.country(country_id)->alignment == alignment && u->country_id == country_id);
}

// The tiles within the radius of the position, the position itself last.
Ref<PositionList> strike_range(Game& g, const MapPosition& p, int32_t radius) {
    Ref<PositionList> range = g.calculate_range_list_from_position(p, radius, g.tile_at(p)->type_id, true, false);
    range->extend(p);
    return range;
}

void show_effect(TurnUi& ui) {
    ui.draw_map_layers_on_background();
    ui.draw_map_to_screen();
}

}  // namespace

void MainWindow::handle_supply_scripts(int32_t decision_id) try {
    turn_ui().handler_called("handle_supply_scripts", decision_id);
    Game& g = *game;
    const ScriptConditions tests(g, script_parameters::kSupply, decision_id);
    TurnUi& ui = turn_ui();
    walk_events(*g.campaign->supply_event_list, tests.parameters(), [&](SupplyEvent& e) {
        if (!due(g, tests, e) || !tests.country_conditions(*e.variable_condition_list)) return EventOutcome::held_back;
        const int32_t alignment = g.country(e.country_id)->alignment;
        const Ref<SourceEventStruct>* source = nullptr;
        for (const Ref<SourceEventStruct>& s : *e.source_list) {
            const Ref<Unit> u = s->map_position ? g.unit_at(*s->map_position) : Ref<Unit>();
            // A source with a position needs a unit of the acting country standing there, of the
            // right kind. A source without one asks only that the country be at war strength.
            const bool held = s->map_position ? u && u->country_id == e.country_id &&
                                                    (s->unit_id == kAnyUnitKind || u->id == s->unit_id)
                                              : tests.country_at_war_strength(e.country_id);
            if (held) {
                // The first source that holds is kept, because its position decides below where
                // the map is centred. The pointer refers into the event's own list, which must not
                // change before then.
                source = &s;
                break;
            }
        }
        if (!source) return EventOutcome::held_back;
        const List<Ref<SupplyEventStruct>>& targets = subject_list_of<List<Ref<SupplyEventStruct>>>(e);
        bool target = false;
        // One enemy-held target is enough for the event to go on; which targets are really hit is
        // settled again in the loop below.
        for (const Ref<SupplyEventStruct>& t : targets)
            if ((target = enemy_held(g, t->map_position, alignment))) break;
        if (!target || !tests.level_variable_and_link(e)) return EventOutcome::held_back;
        if (!tests.trigger_roll(e.trigger)) return EventOutcome::missed;

        if (!e.popup.empty()) {
            const std::optional<MapPosition> at = (*source)->map_position;
            // Without a source position the map centres on the first target, which exists because
            // the search above found one. The redraw after the message is left out since
            // show_effect draws the map below.
            announce(*this, {.text = e.popup, .country_id = e.flag_id, .image = e.image, .sound = e.sound,
                             .centre = at ? at : std::optional(targets.first()->map_position), .redraw_after_message = false,
                             .cursor_before_summary = false});
        }
        for (const Ref<SupplyEventStruct>& t : targets) {
            const Ref<Resource> r = g.resource_at(t->map_position);
            // Tested again for each target, since the others may lack a resource or be in friendly
            // hands.
            if (!r || !enemy_held(g, t->map_position, alignment)) continue;
            // Drawn before the loss is applied, so the screen shows the hit before this one; the
            // call after the loop shows the last.
            show_effect(ui);
            const int32_t loss = g.random_integer(t->min, t->max);
            // Strength stops at 0: 8 with a loss of 3 leaves 5, and 3 with a loss of 5 leaves 0.
            r->set_strength(std::max(0, r->strength - loss));
        }
        show_effect(ui);
        ui.wait_milliseconds(500);
        return EventOutcome::fired;
    });
} QZ7_TURN_GUARD("handle_supply_scripts")

void MainWindow::handle_strength_scripts(int32_t decision_id) try {
    turn_ui().handler_called("handle_strength_scripts", decision_id);
    Game& g = *game;
    const ScriptConditions tests(g, script_parameters::kStrength, decision_id);
    TurnUi& ui = turn_ui();
    walk_events(*g.campaign->strength_event_list, tests.parameters(), [&](StrengthEvent& e) {
        const List<Ref<StrengthEventStruct>>& targets = subject_list_of<List<Ref<StrengthEventStruct>>>(e);
        if (!due(g, tests, e) || !tests.country_conditions(*e.variable_condition_list) ||
            !tests.condition_positions(*e.condition_position_list, std::nullopt) ||
            !tests.country_at_war_strength(e.country_id))
            return EventOutcome::held_back;
        bool found = false;
        for (const Ref<StrengthEventStruct>& t : targets) {
            // This radius serves the search alone. The strike draws a new one, so the units hit
            // need not be those found here, and a wider search does not mean a wider strike.
            const int32_t radius = g.random_integer(t->min_distance, t->max_distance);
            const Ref<PositionList> range = strike_range(g, t->map_position, radius);
            for (const MapPosition& p : *range)
                if ((found = unit_matches(g, g.unit_at(p), t->alignment, t->country_id))) break;
            if (found) break;
        }
        if (!found || !tests.level_variable_and_link(e)) return EventOutcome::held_back;
        if (!tests.trigger_roll(e.trigger)) return EventOutcome::missed;

        if (!e.popup.empty()) {
            announce(*this, {.text = e.popup, .country_id = e.flag_id, .image = e.image, .sound = e.sound,
                             .centre = targets.first()->map_position, .redraw_after_message = false,
                             .cursor_before_summary = false});
        }
        // Cells already struck, so that a unit lying in the ranges of two targets loses strength
        // once.
        std::set<std::pair<int32_t, int32_t>> struck;
        for (const Ref<StrengthEventStruct>& t : targets) {
            const int32_t radius = g.random_integer(t->min_distance, t->max_distance);
            const Ref<PositionList> range = strike_range(g, t->map_position, radius);
            for (const MapPosition& p : *range) {
                const Ref<Unit> u = g.unit_at(p);
                // The cell is recorded only after the unit has matched. A unit passed over by one
                // target, for its side or country, can still be struck through a later target.
                if (!unit_matches(g, u, t->alignment, t->country_id) || !struck.insert({p.x, p.y}).second) continue;
                show_effect(ui);
                const int32_t loss = g.random_integer(t->min_strength_loss, t->max_strength_loss);
                // A loss of 0 shows no explosion, but the unit still goes on to the morale
                // adjustment.
                if (loss > 0) ui.animate_explosion(p);
                // Losses and morale are booked to the country that controls the unit, while the
                // match above goes by the country it belongs to.
                Country& k = *g.country(u->control_id);
                // For a carrier the strike works on carrier_strength, both when it is read here
                // and when the result is stored.
                const Ref<Carrier> carrier = u->id == kCarrier ? u.as<Carrier>() : Ref<Carrier>();
                const int32_t strength = carrier ? carrier->carrier_strength : u->strength;
                // A strike leaves at least 1, but raises nothing: a carrier without aircraft keeps none
                // and no negative loss is booked for it.
                const int32_t left = strength <= loss ? std::min(strength, 1) : strength - loss;
                // The value is the cost share of the strength lost, in tenths. At a cost of 200,
                // strength 8 with a loss of 3 leaves 5 and books 60; strength 2 with a loss of 5
                // leaves 1 and books 20.
                const int32_t value = static_cast<int32_t>(std::lround(u->cost * double(strength - left) / 10.0));
                history::add_to_last(*k.losses->mpp_units_lost_list, value);
                // The national morale falls by the same value, and it must do so before the next
                // line, which writes the resulting percentage over the last history entry. The
                // unit losses are added up instead.
                k.change_morale(-int64_t{value});
                history::set_last(*k.losses->national_morale_list, morale_percentage(k.morale, k.initial_morale));
                if (carrier) carrier->set_carrier_strength(left);
                else u->set_strength(left);
                const int32_t change = g.random_integer(t->min_morale_adjustment, t->max_morale_adjustment);
                // The change is a percentage of the unit's present morale, with 0 as the floor: 80
                // with a change of -25 becomes 60.
                u->morale = std::max(0.0f, u->morale + u->morale * static_cast<float>(change) / 100.0f);
            }
        }
        show_effect(ui);
        ui.wait_milliseconds(500);
        return EventOutcome::fired;
    });
} QZ7_TURN_GUARD("handle_strength_scripts")

}  // namespace qz7
