// Which items of the unit context menu may be chosen now. The menu offers what fits the tile; these
// rules gray what the unit cannot do this turn (too few action points, too little supply or MPP, an
// enemy next to it, no free berth at a port), check the unit's current modes, and gray whole
// submenus. The commands trust these states and test nothing further.
#include "app/main_window.h"
#include "engine/game.h"
#include "turn/turn_guard.h"
#include "window/units/command_ids.h"
#include "window/units/unit_command_rules.h"

namespace qz7 {

using plat::ui::MF_BYCOMMAND;
using plat::ui::MF_BYPOSITION;
using plat::ui::MF_CHECKED;
using plat::ui::MF_DISABLED;
using plat::ui::MF_ENABLED;
using plat::ui::MF_GRAYED;
using plat::ui::MF_UNCHECKED;

namespace {

// The context menu's items by command id, as the rules read and set them.
struct Items {
    // Refers to the window's own menu slot, which outlives this helper. Items inside the attached
    // submenus are reached through this same top menu by their command ids.
    const plat::ui::MenuRef& menu;
    void enable(int32_t id) const { menu->enable_item(static_cast<uint32_t>(id), MF_ENABLED); }
    void gray(int32_t id) const { menu->enable_item(static_cast<uint32_t>(id), MF_GRAYED); }
    // Writes the state both ways. The fixed submenus are kept between clicks, so an item grayed
    // for one unit would stay gray for the next if only refusals were written.
    void set(int32_t id, bool enabled) const { enabled ? enable(id) : gray(id); }
    void set_all(std::initializer_list<int32_t> ids, bool enabled) const {
        for (int32_t id : ids) set(id, enabled);
    }
    void check(int32_t id, bool checked) const {
        menu->check_item(static_cast<uint32_t>(id), checked ? MF_CHECKED : MF_UNCHECKED);
    }
    // Exactly one of the ids checked.
    void check_one(std::initializer_list<int32_t> ids, int32_t checked) const {
        // Clears the other marks too, because a kept submenu still carries the mode of the unit it
        // was last set for.
        for (int32_t id : ids) check(id, id == checked);
    }
    // Takes a place in the top menu instead of a command id. No call turns a submenu back on: its
    // entry is appended afresh when the top menu is rebuilt.
    void gray_submenu(int32_t position) const {
        menu->enable_item(static_cast<uint32_t>(position), MF_BYPOSITION | MF_GRAYED);
    }
    // A missing id gives the state -1, which has every bit set, so it counts as not enabled here.
    // Where absent and gray must be told apart, exists() has to be asked first.
    bool enabled(int32_t id) const {
        return (menu->state(static_cast<uint32_t>(id), MF_BYCOMMAND) & (MF_GRAYED | MF_DISABLED)) == 0;
    }
    bool exists(int32_t id) const { return menu->state(static_cast<uint32_t>(id), MF_BYCOMMAND) != -1; }
};

// The unit of the clicked tile with its class views and the tests the rules share.
struct Subject {
    // The game, the tile and the unit are held by reference, so a Subject must not outlive any of
    // them.
    Game& g;
    const MainWindow::ClickedTile& t;
    const Unit& u;
    // Each class view is empty when the unit is not of that class, so it must be tested before its
    // members are read.
    Ref<LandUnit> lu;
    Ref<Transport> transport;
    Ref<Carrier> carrier;
    Ref<AirFleet> air_fleet;
    Ref<Hq> hq;
    Ref<Artillery> artillery;
    Ref<Paratroops> para;
    Ref<Engineers> engineers;
    bool friendly;
    // Looks at the unit's own country, while affords() charges the controlling country; the two
    // ids may differ.
    bool mobilized;

    // The tile must hold a unit, since it is dereferenced at once; the caller builds a Subject
    // only after testing t.unit.
    Subject(Game& game, const MainWindow::ClickedTile& tile)
        : g(game), t(tile), u(*tile.unit), lu(tile.unit.as<LandUnit>()), transport(tile.unit.as<Transport>()),
          carrier(tile.unit.as<Carrier>()), air_fleet(tile.unit.as<AirFleet>()), hq(tile.unit.as<Hq>()),
          artillery(tile.unit.as<Artillery>()), para(tile.unit.as<Paratroops>()),
          engineers(tile.unit.as<Engineers>()), friendly(tile.friendly_unit),
          mobilized(game.country(u.country_id)->mobilization == Game::full_mobilization) {}

    // Action points are enough, and so are strikes alone, except for a gun whose
    // combat_target_info->ap is not 0. With 0 action points and 1 strike a corps is ready, but an
    // artillery unit with an ap of 2 there is not.
    bool ready() const {
        const bool gun = u.id == Game::artillery_id || u.id == Game::rail_gun_id;
        return u.action_points != 0 || (u.strikes != 0 && (!gun || u.combat_target_info->ap == 0));
    }
    // Stricter than ready(): both action points and strikes must be left, so a unit that has used
    // up either one fails.
    bool fresh() const { return u.action_points != 0 && u.strikes != 0; }
    bool enemy_next(int32_t step_mode, int32_t domain) const {
        return g.adjacent_units(1, t.position, step_mode, domain, u.country_id, true, true, true);
    }
    // A country that is not fully mobilized is never threatened, and the neighbor search is then
    // skipped. The step mode is the unit's own type, whereas the land test below uses 1 whatever
    // the unit is.
    bool threatened() const { return mobilized && enemy_next(u.type_id, 1); }
    bool threatened_on_land() const { return mobilized && enemy_next(1, 1); }
    bool prepared() const { return para && para->prepared; }
    // The start date doubles as the flag: engineers are building exactly while it holds a value.
    bool building() const { return engineers && engineers->fortification_start_date.has_value(); }
    // False for a unit that is not a land unit, so ships and others pass this test without a
    // special case.
    bool unloaded() const { return lu && lu->unloaded; }
    bool naval() const { return u.type_id == Game::naval_type_id; }
    // The MPP of the controlling country cover the price.
    bool affords(int32_t entry) const { return g.country(u.control_id)->mpp >= g.move_price(u, entry); }
};

}  // namespace

// Needs build_context_menu to have run for the same tile, because the submenu places read here
// from context_submenu_positions are recorded there. The same campaign switches guard the items in
// both methods, so an option that is off is neither offered nor computed.
void MainWindow::set_context_menu_item_states(const ClickedTile& t) try {
    Game& g = *game;
    const Campaign& c = *g.campaign;
    const Items menu{context_menu()};
    const MapPosition& p = t.position;
    const Ref<Resource>& r = t.resource;
    const Ref<Tile> tile = g.tile_at(p);

    // A friendly resource implies that r is set, so its strength can be read. A resource with
    // strength 0 cannot be upgraded.
    if (c.upgrades && t.friendly_resource)
        menu.set(command::upgrade_resource, g.upgradeable_resource(r, tile) && r->strength > 0);

    if (t.unit) {
        const Subject s(g, t);
        const Unit& u = s.u;
        const int32_t id = u.id;
        const bool friendly_resource_here = t.friendly_resource;

        if (c.upgrades && s.friendly) {
            // Ships need a friendly resource of strength 5 or more under them; land units need
            // supply of 5 or more and must not have been unloaded. A ship over a resource of
            // strength 4 is refused whatever its own supply.
            const bool where = (s.naval() && friendly_resource_here && r->strength >= 5) ||
                               (s.lu && !s.lu->unloaded && u.supply >= 5);
            menu.set(command::upgrade_unit, id >= Game::corps_id && id <= Game::sub_id && s.ready() &&
                                                g.upgradeable_unit(t.unit, tile, false) && !s.threatened() && where);
        }

        // Reinforcement: a carrier's own and its aircraft's in a submenu, anything else one item.
        const auto refused = [&](int32_t points) {
            // The naval test comes first: a ship needs a friendly resource, and a transport must
            // not have moved. Transports by id are refused in any case, in line with the menu,
            // which does not offer them reinforcement.
            return (s.naval() && (!friendly_resource_here || (s.transport && s.transport->moved))) || !s.ready() ||
                   s.unloaded() || points == 0 || Game::is_transport_id(id);
        };
        if (c.reinforcement && s.friendly) {
            if (s.carrier) {
                // Both carrier items share these conditions, then each needs points of its own.
                // The ship may therefore be open to reinforcement while its aircraft are not, or
                // the reverse.
                const bool base = friendly_resource_here && s.ready();
                menu.set(command::carrier_reinforce, base && g.calculate_max_carrier_reinforcement_points(p) > 0);
                menu.set(command::reinforce, base && g.calculate_max_reinforcement_points(p) > 0);
                // The submenu is grayed last, from the two states just written: with one choice
                // still open it must stay reachable.
                if (!menu.enabled(command::carrier_reinforce) && !menu.enabled(command::reinforce))
                    menu.gray_submenu(context_submenu_positions.carrier_reinforce);
            } else {
                menu.set(command::reinforce, !refused(g.calculate_max_reinforcement_points(p)));
            }
        }
        if (c.elite_reinforcement && s.friendly) {
            if (s.carrier) {
                // Unlike ordinary reinforcement, the elite kind is also refused next to an enemy.
                const bool base = friendly_resource_here && s.ready() && !s.threatened();
                // Points and value must both be above 0: with 3 points available but a value of 0
                // the item is gray.
                menu.set(command::carrier_elite_reinforce,
                         base && g.calculate_max_carrier_elite_reinforcement_points(p) > 0 &&
                             g.calculate_max_carrier_elite_reinforcement_value(s.carrier) > 0);
                menu.set(command::elite_reinforce, base && g.calculate_max_elite_reinforcement_points(p) > 0 &&
                                                       g.calculate_max_elite_reinforcement_value(t.unit) > 0);
                if (!menu.enabled(command::carrier_elite_reinforce) && !menu.enabled(command::elite_reinforce))
                    menu.gray_submenu(context_submenu_positions.carrier_elite_reinforce);
            } else {
                menu.set(command::elite_reinforce, !refused(g.calculate_max_elite_reinforcement_points(p)) &&
                                                       !s.threatened() &&
                                                       g.calculate_max_elite_reinforcement_value(t.unit) > 0);
            }
        }

        // Operational move by rail or by air.
        if (c.operational_movement_land || c.operational_movement_air) {
            // Refreshes the window's list for a friendly land unit only; for others it keeps its
            // former content. The test below therefore checks s.friendly and s.lu before it
            // touches the list.
            if (s.friendly && s.lu) unit_operate_list = g.calculate_unit_operate_list(p);
            // Airships count as flying only outside a tuvo campaign; the three aircraft kinds
            // count in both.
            const bool flies = (id == Game::airships_id && !c.tuvo) || id == Game::air_fleet_id ||
                               id == Game::tactical_bombers_id || id == Game::strategic_bombers_id;
            const bool air_route = flies && c.operational_movement_air && u.supply >= c.min_air_operational_supply;
            // True on a city resource itself, or beside a village, city, capital or fortress that
            // meets the campaign's supply minimum. Being a lambda, it runs the neighbor searches
            // only if the campaign uses railheads and the cheaper tests have passed.
            const auto railhead = [&] {
                if (r && Game::is_city_resource_id(r->id)) return true;
                for (int32_t kind : {Game::village_id, Game::city_id, Game::capital_id, Game::fortress_id})
                    if (g.adjacent_resource_type(p, 1, kind, c.min_land_connection_operational_supply, false))
                        return true;
                return false;
            };
            // Each rule has the form "switched off, or met". With rail movement on and railheads
            // off, the tile needs a rail but no town nearby.
            const bool land_route = c.operational_movement_land && u.supply >= c.min_land_operational_supply &&
                                    (!c.rail_operational_movement || c.rail_map->item(p)) &&
                                    (!c.railheads || railhead());
            // Either route will do, but the remaining conditions apply to both. An air fleet too
            // low on supply for the air route can still pass by the land route if its supply meets
            // that minimum.
            const bool enabled = s.friendly && s.lu && !unit_operate_list->is_empty() && (air_route || land_route) &&
                                 s.lu->action_points != 0 && !s.lu->unloaded && !s.prepared() && !s.building() &&
                                 s.affords(Game::operational_move_cost_entry);
            if (enabled)
                menu.enable(command::operate);
            else if (s.friendly && u.type_id == Game::land_type_id)
                menu.gray(command::operate);
        }

        // Sea transport: the unit needs a berth at a friendly port beside it that the ice leaves open, a
        // commando without a port a free stretch of water.
        const auto embarks = [&](int32_t entry) {
            // The id test repeats transportable() of the menu builder, so the two must change
            // together: a kind added only there would be offered but stay gray. Partisans are
            // named apart because they lie outside the range.
            return s.friendly && s.lu && s.lu->action_points != 0 && !s.lu->unloaded &&
                   ((id >= Game::hq_id && id <= Game::tank_group_id && id != Game::rail_gun_id &&
                     id != Game::airships_id) ||
                    id == Game::partisans_id) &&
                   !s.prepared() && !s.building() && s.affords(entry);
        };
        // Sea transport asks for a port beside the unit and for an embarkation position;
        // amphibious transport below leaves out the port test and relies on the position alone.
        // Both check the unit first, so the map is not searched for one that cannot embark.
        if (c.transports && s.friendly)
            menu.set(command::transport, embarks(Game::transport_cost_entry) &&
                                             g.adjacent_resource_type(p, 1, Game::port_id, 5, false) &&
                                             embarkation_position(g, p, u, false, true).has_value());
        if (c.amphibious_transports && s.friendly)
            menu.set(command::amphibious_transport, embarks(Game::amphibious_transport_cost_entry) &&
                                                        embarkation_position(g, p, u, true, true).has_value());

        // Unloading a transport: onto a free coast tile next to its port, or anywhere an amphibious
        // transport can land.
        const Ref<PositionList> unload_list = g.calculate_unit_unload_list(p, t.unit, true, false);
        const bool port = r && r->id == Game::port_id;
        // True only on a port that has an empty neighboring tile and is not iced. Elsewhere it is
        // false without a search.
        const bool free_coast = port && g.adjacent_empty_tile(p, 2, 1, false) && !iced(g, p);
        if (s.friendly && id == Game::transport_id && u.action_points != 0 && free_coast) {
            // Starts from gray because the loop uses the item's own state as its flag: it stops as
            // soon as one coast tile has enabled the item.
            menu.gray(command::unload);
            const Ref<PositionList> coast = g.adjacent_empty_tile_list(p, 2, 1, false);
            for (const MapPosition& q : *coast) {
                if (menu.enabled(command::unload)) break;
                const Tile& coast = *g.tile_at(q);
                // A coast tile qualifies if it belongs to the unit's own country, or if both its
                // country and the unit's are fully mobilized. A single such tile is enough.
                if ((g.country(coast.country_id)->mobilization == Game::full_mobilization && s.mobilized) ||
                    coast.country_id == u.country_id)
                    menu.enable(command::unload);
            }
        } else if (s.friendly && id == Game::amphibious_transport_id && u.action_points != 0 &&
                   !unload_list->is_empty() && (!r || free_coast)) {
            // An amphibious transport on open water needs just a non-empty unload list. On a port
            // it must also have a free coast, and on any other resource it is refused, since
            // free_coast is then false.
            menu.enable(command::unload);
        } else if (s.friendly) {
            menu.gray(command::unload);
        }

        if (c.disbanding) {
            // At sea a unit must lie on a resource, and once its country is mobilized both enemy
            // searches must come back empty.
            const bool refused_at_sea =
                s.naval() && (!r || (s.mobilized && s.enemy_next(1, 1)) || (s.mobilized && s.enemy_next(2, 2)));
            // Supply of 0, a recent unloading, a prepared drop or a land enemy beside it each rule
            // out disbanding on land.
            const bool refused_on_land = u.type_id == Game::land_type_id &&
                                         (u.supply == 0 || s.unloaded() || s.prepared() || s.threatened_on_land());
            if (!s.friendly || Game::is_minor_country_id(u.country_id) || u.action_points == 0 || refused_at_sea ||
                refused_on_land)
                menu.gray(command::disband);
            else
                menu.enable(command::disband);
        }

        if (s.friendly && s.hq && (u.action_points == 0 || !s.mobilized))
            menu.gray_submenu(context_submenu_positions.sack);
        // Entrenching takes both action points and strikes, and cannot be combined with building
        // or a prepared drop.
        if (!c.tuvo && (!s.fresh() || s.building() || s.prepared())) menu.gray(command::entrench);

        // A named list set from braces keeps its values alive as long as the variable, so it can
        // be used again for the check marks further down.
        const std::initializer_list<int32_t> patrol_modes = {command::automatic, command::intercept, command::escort,
                                                             command::ground};
        if (s.friendly && s.carrier && c.tuvo) {
            menu.set_all({command::carrier_fighter, command::carrier_naval_tactical, command::carrier_mix}, s.fresh());
            // Carrier mode 1, the one checked as carrier_naval_tactical, rules out the patrol
            // modes; modes 0 and 2 leave them open.
            menu.set_all(patrol_modes, s.carrier->mode != 1);
        } else if (s.friendly && s.carrier) {
            menu.set_all({command::carrier_fighter, command::carrier_naval_tactical}, s.fresh());
        } else if (id == Game::air_fleet_id) {
            // Needed although nothing is refused: air fleets share this submenu with carriers, and
            // a carrier in mode 1 may have left its items gray.
            menu.set_all(patrol_modes, true);
        }
        if (s.friendly && id == Game::sub_id && u.action_points == 0)
            menu.gray_submenu(context_submenu_positions.submarine_mode);

        // Paradrops and fortifications, then the check marks of the current modes.
        if (s.friendly && s.para)
            menu.set(command::prepare,
                     !s.para->unloaded && (s.para->prepared || (!s.threatened_on_land() &&
                                                                u.supply >= g.country(u.country_id)->paratroops_supply)));
        // As with preparing a drop, work already begun keeps the item enabled even when supply
        // falls below 5 or an enemy arrives. The tile conditions still hold in that case.
        if (s.friendly && s.engineers)
            menu.set(command::fortify, !r && tile->type_id != Game::land_and_water_tile_type_id &&
                                           (s.building() || (!s.threatened_on_land() && u.supply >= 5)));
        const Ref<Sub> sub = t.unit.as<Sub>();
        if (s.friendly && sub) menu.check_one({command::hunt, command::silent}, sub->mode != 0 ? command::silent : command::hunt);
        // The flag is marked for the whole range from strategic bombers to carriers, which covers
        // the units whose menu holds the raider item.
        if (s.friendly && id >= Game::strategic_bombers_id && id <= Game::carrier_id) menu.check(command::raider, u.raider);
        if (s.friendly && s.carrier) {
            const int32_t mode = s.carrier->mode;
            // The mode is added to the first id, which works because the ids run on: 63 + 2 = 65,
            // carrier_mix. The range test keeps an unexpected mode from pointing at some other
            // command; outside tuvo only 0 and 1 are accepted.
            if (c.tuvo && mode >= 0 && mode <= 2)
                menu.check_one({command::carrier_fighter, command::carrier_naval_tactical, command::carrier_mix},
                               command::carrier_fighter + mode);
            else if (!c.tuvo && (mode == 0 || mode == 1))
                menu.check_one({command::carrier_fighter, command::carrier_naval_tactical},
                               command::carrier_fighter + mode);
        }
        if (s.friendly && (s.air_fleet || (s.carrier && c.tuvo))) {
            // An air fleet keeps its patrol mode in mode, a carrier in cap_mode, since its own
            // mode already says what its aircraft are set to.
            const int32_t v = s.air_fleet ? s.air_fleet->mode : s.carrier->cap_mode;
            // Modes 0 to 2 give ids 53 to 55, so mode 1 checks intercept; any other value checks
            // ground.
            menu.check_one(patrol_modes, v >= 0 && v <= 2 ? command::automatic + v : command::ground);
        }
        if (s.friendly && s.para) menu.check(command::prepare, s.para->prepared);
        if (s.friendly && s.engineers) menu.check(command::fortify, s.building());
        if (s.friendly && s.hq) {
            const int32_t mode = s.hq->mode;
            // The id 53 is reused in other submenus, but only one that holds it is attached for a
            // given unit, so the mark lands in the headquarters' submenu.
            menu.check_one({command::automatic, command::hq_auto_assisted, command::hq_manual},
                           mode == 0 ? command::automatic : mode == 1 ? command::hq_auto_assisted : command::hq_manual);
        }
        if (s.artillery && (id == Game::artillery_id || id == Game::rail_gun_id))
            menu.check_one({command::automatic, command::silent},
                           s.artillery->mode != 0 ? command::silent : command::automatic);
        if (s.friendly) menu.check(command::sleep, u.asleep);
    }

    // Both items exist together only when unit and resource share the upgrade submenu. Without the
    // exists() tests, a lone gray upgrade item would count as two refusals, and a submenu place
    // that was not set would be used.
    if (resource_position_selected && unit_position_selected && menu.exists(command::upgrade_resource) &&
        menu.exists(command::upgrade_unit) && !menu.enabled(command::upgrade_resource) &&
        !menu.enabled(command::upgrade_unit))
        menu.gray_submenu(context_submenu_positions.upgrade);
}
QZ7_TURN_GUARD("set_context_menu_item_states")

}  // namespace qz7
