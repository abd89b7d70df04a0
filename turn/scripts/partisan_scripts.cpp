// Partisan events: a rising in occupied land, with or without a partisans unit, that wears down the
// occupied resources of its country around it.
#include "app/main_window.h"
#include "engine/core/deep.h"
#include "engine/game.h"
#include "engine/purchasing/unit_templates.h"
#include "engine/records/replay_types.h"
#include "turn/land_takers.h"
#include "turn/scripts/event_units.h"
#include "turn/scripts/script_conditions.h"
#include "turn/turn_guard.h"

namespace qz7 {

namespace {

// Raises partisans in occupied land and wears down the occupied resources of their country. An
// event needs a suitable tile among its listed positions, and that one tile then serves as the
// place of the rising and the centre of the damage. With add_unit a partisans unit is built,
// placed and may take the tile; without it the resource on the tile itself is also hit, and
// explosions are shown. The unit and any change of control come before the damage, which therefore
// works on the changed map.
constexpr int32_t kPartisans = 21;
constexpr int32_t kPort = 0;
constexpr int32_t kLandStep = 1;

// Flag 1 asks for a country that has not surrendered, 2 for one that has, and 3 takes either; any
// other value never holds.
bool surrender_condition_holds(int32_t partisan_flag, bool surrendered) {
    if (partisan_flag == 3) return true;
    return partisan_flag == (surrendered ? 2 : 1);
}

}  // namespace

void MainWindow::handle_partisan_scripts(int32_t decision_id) try {
    turn_ui().handler_called("handle_partisan_scripts", decision_id);
    Game& g = *game;
    Campaign& c = *g.campaign;
    TurnUi& ui = turn_ui();
    const ScriptConditions tests(g, script_parameters::kPartisan, decision_id);

    // Occupied land of the event's country, empty, with no hostile land unit beside it.
    const auto rising_place = [&](const PartisanEvent& e, const MapPosition& p) {
        const Ref<Tile> tile = g.tile_at(p);
        if (tile->country_id != e.country_id) return false;
        // Occupied means that the controller's side differs from that of the event's country; a
        // tile held by an ally does not count.
        if (g.alignment_of(tile->control_id) == g.alignment_of(e.country_id)) return false;
        if (g.has_unit(p)) return false;
        return !g.adjacent_units(1, p, kLandStep, Game::land_type_id, 0, g.friendly_country(tile->country_id), false,
                                 false);
    };
    // The list order is the order of preference: the first suitable tile is taken, without chance
    // or distance.
    const auto first_rising_place = [&](const PartisanEvent& e) -> std::optional<MapPosition> {
        for (const MapPosition& p : subject_list_of<List<MapPosition>>(e))
            if (rising_place(e, p)) return p;
        return std::nullopt;
    };

    walk_events(*c.partisan_event_list, tests.parameters(), [&](PartisanEvent& e) {
        const Country& country = *g.country(e.country_id);
        if (!e.flag || !surrender_condition_holds(e.partisan_flag, country.surrendered) || country.mobilization != 100 ||
            country.annexed || country.capitals_list->is_empty() || !tests.side_filter(e.ai))
            return EventOutcome::held_back;
        const std::optional<MapPosition> place = first_rising_place(e);
        if (!place) return EventOutcome::held_back;
        // These two tests matter only when a unit is to be raised; a rising without one goes ahead
        // even at the unit limit.
        if (e.add_unit) {
            // A minor on neither side has no partisans to raise.
            if (!Game::is_major_country_id(e.country_id) && country.alignment != Game::axis_alignment &&
                country.alignment != Game::allied_alignment)
                return EventOutcome::held_back;
            // A firm limit: with 2 allowed and 2 present the event is held back, whereas
            // make_event_unit can count units in excess.
            if (g.number_of_unit_type(e.country_id, kPartisans) >= country.unit_build_info->limit_array->item(kPartisans))
                return EventOutcome::held_back;
        }
        if (!tests.level_variable_and_link(e)) return EventOutcome::held_back;
        if (!tests.trigger_roll(e.trigger)) return EventOutcome::missed;

        const MapPosition p = *place;
        ui.center_map_on_map_position(p, true);
        ui.wait_milliseconds(500);
        announce(*this, {.text = e.popup, .country_id = e.country_id, .image = e.image, .sound = e.sound});

        if (e.add_unit) {
            const Ref<Unit> u = unit_template_copy(g, e.country_id, kPartisans);
            // Strength and experience are fixed for every rising and do not come from the event.
            u->set_strength(5);
            u->set_morale(static_cast<float>(c.morale->initial_morale / 10.0));
            u->set_experience(1.0f);
            // Copied before the summary is written, which would otherwise go into the country's
            // own table.
            u->combat_target_info = deep_copy(country.combat_target_info->item(u->id));
            set_offence_and_defence_summary(g, *u);
            u->cost = country.unit_build_info->cost_array->item(u->id);
            add_unit_and_update_fog_of_war_map(u, p);
            if (g.options->email || g.options->network) {
                replay_list->extend(ReplayStruct::make(p, std::nullopt, 0, 0, 0, 0, replay_type::arrival, 0,
                                                       Ref<List<MapPosition>>(), deep_copy(u), false, false));
            }
            // The rising holds its tile for the country commanding it, unless no one it fights for
            // is in the war any more (land_takers.h).
            if (const std::optional<int32_t> holder = land_taker(g, u->control_id, u->country_id)) {
                g.set_new_tile_control(p, *holder);
                ui.draw_update_mini_map_dc(p);
            }
        }

        // True when the side to move is the side of the rising country; it is handed on to both
        // port lookups.
        const bool own_side = c.axis_turn ? country.alignment == Game::axis_alignment
                                          : country.alignment == Game::allied_alignment;
        // Wears down one resource and tells whether it did, which damage_with_port uses to decide
        // about the port.
        const auto damage = [&](const MapPosition& q) {
            const Ref<Tile> tile = g.tile_at(q);
            const Ref<Resource> r = g.resource_at(q);
            // The test for strength 0 also keeps the draw below from being asked for a range of 1
            // to 0.
            if (tile->country_id != e.country_id || !r || r->strength == 0 || !g.occupied_tile(tile)) return false;
            // At least one point is lost and at most all: a strength of 6 ends between 5 and 0.
            r->set_strength(r->strength - g.random_integer(1, r->strength));
            ui.draw_map_layers_on_background();
            if (!e.add_unit) ui.animate_explosion(q);
            return true;
        };
        // A port suffers only along with a damaged resource beside it, and must itself pass the
        // tests in damage. A port next to two damaged resources can be hit twice.
        const auto damage_with_port = [&](const MapPosition& q) {
            if (!damage(q)) return;
            if (!g.adjacent_resource_type(q, kLandStep, kPort, 1, own_side)) return;
            if (const auto port = g.adjacent_resource_type_position(q, kLandStep, kPort, 1, own_side)) damage(*port);
        };
        const Ref<PositionList> around = g.calculate_range_list_from_position(p, e.range, Game::land_tile_type_id, false, false);
        for (const MapPosition& q : *around) damage_with_port(q);
        // Without a unit the place of the rising is hit as well; with one, this extra step is left
        // out.
        if (!e.add_unit) damage_with_port(p);

        show_changed_map(*this);
        return EventOutcome::fired;
    });
} QZ7_TURN_GUARD("handle_partisan_scripts")

}  // namespace qz7
