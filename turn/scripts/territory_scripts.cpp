// Territory events: listed tiles of one country pass to another. The units on them move away,
// surrender or stay by the two countries' war, the ceding country's centres there go, and a receiving
// country without a capital gains one.
#include "app/main_window.h"
#include "engine/game.h"
#include "turn/land_takers.h"
#include "turn/scripts/event_units.h"
#include "turn/scripts/script_conditions.h"
#include "turn/turn_guard.h"

namespace qz7 {

namespace {

// Tags the replay entry recorded after an event has fired in an email or network game.
constexpr int32_t kTerritoryReplay = 17;
// Written as controller of a ceded tile when the receiver is a minor below mobilization 100. The
// receiver still becomes the tile's country, so country and controller differ there.
constexpr int32_t kNeutralControl = 9;
constexpr int32_t kPartisans = 21;
constexpr int32_t kPort = 0;
constexpr int32_t kVillage = 3;
constexpr int32_t kCity = 4;
constexpr int32_t kCapital = 5;

// The fate is a wish, not yet the outcome: a unit that relocates still surrenders when no
// destination is found, and a naval unit marked to surrender is moved to sea instead. A unit that
// stays can go on to decide who controls the tile.
enum class Fate { relocates, surrenders, stays };

// What becomes of a land unit of country u on a tile passing from c to t.
Fate land_fate(Game& g, int32_t u, int32_t c, int32_t t) {
    const bool t_mobilized = g.country(t)->mobilization == 100;
    const bool c_mobilized = g.country(c)->mobilization == 100;
    const int32_t side = g.alignment_of(u);
    // With both countries mobilized, a unit of the receiver's alignment leaves only if it has no
    // common belligerent with the receiver, and a unit of another alignment surrenders only if it
    // is not at full belligerence with the receiver. The rest stay put.
    if (t_mobilized && c_mobilized) {
        if (side == g.alignment_of(t) && !g.common_belligerent(u, t)) return Fate::relocates;
        if (side != g.alignment_of(t) && !g.at_full_belligerence(u, t)) return Fate::surrenders;
        return Fate::stays;
    }
    // With only the ceding country mobilized no unit stays: those of its alignment move away and
    // the others surrender.
    if (!t_mobilized && c_mobilized) return side == g.alignment_of(c) ? Fate::relocates : Fate::surrenders;
    // Reached whenever the ceding country is not mobilized, whatever the receiver's state. The
    // unit's own alignment plays no part here; a major's land is cleared and a minor's is not.
    return Game::is_major_country_id(c) ? Fate::relocates : Fate::stays;
}

}  // namespace

// Each event passes through the hold tests, then the chance roll, and only then changes the map,
// tile by tile. The two lambdas before the walk do the removal of units; move falls back on
// surrender, so both must stay in this order.
void MainWindow::handle_territory_scripts(int32_t decision_id) try {
    turn_ui().handler_called("handle_territory_scripts", decision_id);
    Game& g = *game;
    Campaign& c = *g.campaign;
    TurnUi& ui = turn_ui();
    const ScriptConditions tests(g, script_parameters::kTerritory, decision_id);
    const Array<std::string> type_names = unit_type_names();

    // A unit that gives itself up where it stands: told, counted, its name kept for a later unit.
    const auto surrender = [&](const Ref<Unit>& u, const MapPosition& p) {
        // With fog on, a tile at fog value 1 is raised to 2 first, so the highlight and redraw
        // that follow use the changed fog map.
        if (g.options->fog_of_war && c.fog_of_war_map->item(p) == 1) c.fog_of_war_map->put(2, p);
        ui.draw_unit_selection_highlight_on_map_surface(p);
        ui.draw_map_to_screen();
        const std::string& name = type_names.item(u->id);
        if (messages_shown(*this)) {
            ui.splash_message(3000, name + " " + localized_text("#UNIT_SURRENDERS="), u->country_id, "", "");
            ui.draw_map_to_screen();
            ui.wait_milliseconds(500);
        }
        ui.change_cursot_to_wait();
        // Stands outside the message test, so the surrender reaches the activity summary even when
        // messages are switched off.
        activity_summary_list.push_back({name + " " + localized_text("#UNIT_SURRENDERED="), u->country_id});
        // The loss is booked to the country controlling the unit, while the message and the kept
        // name go by the unit's own country. The two ids can differ.
        Array<int32_t>& losses = *g.country(u->control_id)->losses->unit_losses_array;
        losses.put(losses.item(u->id) + 1, u->id);
        if (u->id != kPartisans) {
            const std::string& n = u->name;
            // A unit named X leaves the name X* behind: it replaces X if the build list already
            // has that name, otherwise it is added as a new entry.
            if (g.build_list_has_unit_name(u->country_id, u->id, n))
                g.replace_build_list_name(u->country_id, u->id, n, n + "*");
            else
                g.add_build_list_name(u->country_id, u->id, n + "*");
        }
        remove_unit_and_update_fog_of_war_map(p);
    };
    // An empty destination means surrender on the spot. Otherwise the unit is put on its new tile
    // first, and the old tile is then cleared by position.
    const auto move = [&](const Ref<Unit>& u, const MapPosition& from, const std::optional<MapPosition>& to) {
        if (!to) return surrender(u, from);
        add_unit_and_update_fog_of_war_map(u, *to);
        remove_unit_and_update_fog_of_war_map(from);
    };

    walk_events(*c.territory_event_list, tests.parameters(), [&](TerritoryEvent& e) {
        const int32_t ceding = e.country_id;
        const int32_t receiving = e.transfer_id;
        if (!e.flag || c.date < e.date || g.country(ceding)->annexed || !tests.side_filter(e.ai) ||
            !tests.country_conditions(*e.variable_condition_list) || !tests.level_variable_and_link(e))
            return EventOutcome::held_back;
        // The roll comes after the other tests, so an event that is held back uses no roll.
        if (!tests.trigger_roll(e.trigger)) return EventOutcome::missed;
        const List<MapPosition>& cells = subject_list_of<List<MapPosition>>(e);
        // The first tile is needed below to centre the view and to seat a capital, so an empty
        // list stops here with the event's name.
        if (cells.is_empty()) throw std::runtime_error("the territory event \"" + e.name + "\" lists no tile");
        const MapPosition first = cells.first();

        ui.center_map_on_map_position(first, true);
        ui.wait_milliseconds(500);
        announce(*this, {.text = e.popup, .country_id = receiving, .image = e.image, .sound = e.sound});

        Country& giver = *g.country(ceding);
        Country& taker = *g.country(receiving);
        for (const MapPosition& p : cells) {
            const Ref<Tile> tile = g.tile_at(p);
            // A listed tile that no longer belongs to the ceding country keeps its units, control
            // and centres; only the capital check and the mini map update below still run for it.
            if (tile->country_id == ceding) {
                const Ref<Resource> resource = g.resource_at(p);
                // Naval units are looked at only on a tile with a resource, so a ship on open
                // water is left alone, as is a unit of any type other than land or naval.
                if (const Ref<Unit> u = g.unit_at(p); u && (u->type_id == Game::land_type_id ||
                                                           (u->type_id == Game::naval_type_id && resource))) {
                    const Fate fate = land_fate(g, u->country_id, ceding, receiving);
                    if (fate == Fate::surrenders && u->type_id == Game::land_type_id) {
                        surrender(u, p);
                    } else if (fate != Fate::stays && u->type_id == Game::naval_type_id) {
                        // For a naval unit surrender and relocation come to the same thing: it
                        // goes to a free sea position and gives up only if there is none.
                        move(u, p, free_sea_position_near(g, p));
                    } else if (fate == Fate::relocates) {
                        // The operate list is tried first, with the ceded tiles handed to the
                        // search. If that finds nothing, the purchase placement list is searched
                        // with a limit of 10000 instead of 1000 and without them. Both lists
                        // overwrite what the window's members held.
                        unit_operate_list = g.calculate_unit_event_operate_list(p);
                        std::optional<MapPosition> to = nearest_position_of(g, p, *unit_operate_list, 1000.0f, &cells);
                        if (!to) {
                            unit_purchase_placement_list = g.calculate_unit_purchase_placement_list(u);
                            to = nearest_position_of(g, p, *unit_purchase_placement_list, 10000.0f, nullptr);
                        }
                        move(u, p, to);
                    }
                }
                // Control must not be written before the holder is worked out below, because the
                // holder may fall back on the tile's present controller.
                g.set_new_tile_country_id(p, receiving);
                if (!Game::is_major_country_id(receiving) && taker.mobilization != 100) {
                    g.set_new_tile_control(p, kNeutralControl);
                } else {
                    // A receiver still fighting passes the tile to its parent, a surrendered one
                    // to its occupier.
                    int32_t holder = taker.surrendered ? taker.occupier_id : taker.parent_id;
                    // An occupier or a commander that has left the war by an armistice of its own
                    // takes no land by the cession: the tile stays with the country holding it.
                    if (!g.in_the_war(holder)) holder = tile->control_id;
                    // Looked up again because the unit found earlier may have moved or surrendered
                    // since; what stands here now is what stayed.
                    const Ref<Unit> standing = g.unit_at(p);
                    int32_t controller = holder;
                    // Troops of the other side keep the tile for their commander, or for their own
                    // country once the commander has left the war; for nobody out of the war.
                    const auto kept_for = [&](const Unit& u) {
                        return land_taker(g, u.control_id, u.country_id).value_or(holder);
                    };
                    if (standing && !(tile->type_id == Game::water_tile_type_id && !resource) &&
                        g.alignment_of(standing->country_id) != g.alignment_of(holder)) {
                        controller = kept_for(*standing);
                        // On a port a land unit beside it overrides the standing unit's claim.
                        // Both calls take the same arguments from the position on, which is why
                        // first() can expect an entry; change them together.
                        if (resource && resource->id == kPort &&
                            g.adjacent_units(1, p, 2, Game::land_type_id, holder, true, true, true)) {
                            const MapPosition beside =
                                g.adjacent_unit_position_list(p, 2, Game::land_type_id, holder, true, true, true)->first();
                            controller = kept_for(*g.unit_at(beside));
                        }
                    }
                    g.set_new_tile_control(p, controller);
                    if (resource) resource->set_strength(5);
                }
                // Only the ceding country's lists shrink here, and only for tiles that have just
                // changed hands. The receiver does not inherit the centres.
                for (List<MapPosition>* centres :
                     {giver.capitals_list.get(), giver.industrial_centers_list.get(), giver.supply_centers_list.get()}) {
                    if (centres->has(p)) centres->remove_i_th(centres->index_of(p));
                }
            }
            // A receiving country without a capital takes the first listed town, once it holds it.
            if (const Ref<Resource> seat = g.resource_at(first);
                seat && (seat->id == kCity || seat->id == kVillage) && taker.capitals_list->is_empty() &&
                g.tile_at(first)->country_id == receiving) {
                // The check runs once per listed tile but can add the seat only once, since this
                // makes the capitals list non-empty. A first tile owned by a third country never
                // qualifies.
                taker.capitals_list->extend(first);
                taker.industrial_centers_list->extend(first);
                taker.supply_centers_list->extend(first);
                seat->set_id(kCapital);
            }
            ui.draw_update_mini_map_dc(p);
        }

        // Done once after the last tile, so the connection maps see the finished cession rather
        // than a half-ceded country.
        update_connection_maps();
        show_changed_map(*this);
        if (g.options->email || g.options->network) {
            replay_list->extend(ReplayStruct::make(std::nullopt, std::nullopt, receiving, 0, 0, 0, kTerritoryReplay,
                                                   ceding, e.list.as<List<MapPosition>>(), Ref<Unit>(), false, false));
        }
        return EventOutcome::fired;
    });
} QZ7_TURN_GUARD("handle_territory_scripts")

}  // namespace qz7
