// The computer's land units of landing and transport plans go on board: beside a strong friendly
// port, in the port or on free water by it, with a friendly ship moved aside when none is free;
// commandos of landing plans also straight from an open coast.
#include <array>

#include "ai/regrouping/move_kernel.h"
#include "ai/sea_transport/ship_aside.h"
#include "app/main_window.h"
#include "engine/core/deep.h"
#include "engine/game.h"
#include "engine/records/replay_types.h"
#include "turn/turn_guard.h"

namespace qz7 {
namespace {

// What sets the two kinds of boarding apart.
struct BoardingKind {
    const char* phase_key;
    // Pointer to the campaign's own flag for this kind of boarding, read through the live campaign
    // in may_board; while it is off, neither walk boards anything.
    bool Campaign::*campaign_switch;
    std::array<int32_t, 4> plan_ids;
    // Read only for the port route. The coast walk takes the last goal directly, since it runs for
    // landing plans alone.
    bool sea_route_to_last_goal;  // else to the first
    const char* step;
    int32_t carrier_type;  // named under fog of war
    int32_t record_type;
};

const BoardingKind kAmphibiousBoarding{
    "#SCRIPT_AMPHIBIOUS=",
    &Campaign::amphibious_transports,
    {Game::build_up_amphibious_plan_id, Game::build_up_amphibious_minor_plan_id, Game::amphibious_plan_id,
     Game::amphibious_minor_plan_id},
    true,
    "(1): ",
    Game::amphibious_transport_id,
    replay_type::amphibious_boarding};

const BoardingKind kTransportBoarding{
    "#SCRIPT_TRANSPORT=",
    &Campaign::transports,
    {Game::build_up_transport_plan_id, Game::build_up_transport_minor_plan_id, Game::transport_plan_id,
     Game::transport_minor_plan_id},
    false,
    "(2): ",
    Game::transport_id,
    replay_type::boarding};

// The port test in may_sail_from_port and the port list in from_ports must use the same limit, or
// a unit could pass the test and then find no port to board at.
constexpr int32_t kStrongPort = 5;

// One object serves one walk or two of the same kind: units are filtered by may_board and the
// walk's own tests, a water tile is chosen, and board plays the move and carries the plan mark
// over. Nothing is remembered between units except through the campaign maps, so each unit sees
// the tiles as the earlier boardings left them.
class Boarding {
  public:
    Boarding(MainWindow& w, const BoardingKind& kind)
        : w_(w),
          g_(*w.game),
          kind_(kind),
          progress_(w, w.localized_text("#THINKING=") + " (" + w.localized_text(kind.phase_key) + " )") {}

    // Beside a strong port.
    void from_ports() {
        const Ref<PositionList> listed = g_.sorted_offensive_land_unit_list;
        for (int32_t i = 1; i <= listed->count(); ++i) {
            const MapPosition p = listed->i_th(i);
            const Ref<LandUnit> u = g_.unit_at(p).as<LandUnit>();
            const Ref<PlanEvent> plan = g_.campaign->plan_map->item(p);
            // The order matters: may_board proves that the unit and the plan exist, and the two
            // later tests dereference them.
            if (!may_board(u, plan, p) || !may_sail_from_port(*u, *plan, p) || !can_pay(*u)) continue;
            progress_.unit_taken_up();
            const Ref<PositionList> ports = g_.adjacent_resource_type_position_list(
                p, Game::land_type_id, Game::port_id, kStrongPort, false);
            std::optional<MapPosition> embark = free_tile(ports, *u);
            // One ship is asked to move and the search runs once more. If the tile is still not
            // free, the unit stays ashore with its plan mark untouched.
            if (!embark && bump(ports)) embark = free_tile(ports, *u);
            if (embark) board(p, *embark, *u, kind_.step);
        }
    }

    // Commandos from an open coast, onto water of the goal's sea.
    void commandos_from_coast() {
        // The same list as the port walk. A commando that has already boarded there left no plan
        // mark on its old tile, so may_board turns that entry down.
        const Ref<PositionList> listed = g_.sorted_offensive_land_unit_list;
        for (int32_t i = 1; i <= listed->count(); ++i) {
            const MapPosition p = listed->i_th(i);
            const Ref<LandUnit> u = g_.unit_at(p).as<LandUnit>();
            const Ref<PlanEvent> plan = g_.campaign->plan_map->item(p);
            if (!may_board(u, plan, p) || u->id != Game::commando_id ||
                !g_.adjacent_tile_type(p, Game::land_type_id, Game::naval_type_id, true) || !can_pay(*u))
                continue;
            progress_.unit_taken_up();
            const int32_t sea = g_.naval_connection_map->item(plan->goal_position_list->last());
            const Ref<PositionList> water =
                g_.adjacent_tile_type_list(p, Game::land_type_id, Game::naval_type_id, true);
            for (const MapPosition& y : *water) {
                // Only water with the same connection number as the last goal will do, with no sea
                // loop as an alternative: if the goal has 3, a free tile with 5 is passed over.
                if (g_.naval_connection_map->item(y) != sea || g_.has_unit(y)) continue;
                board(p, y, *u, "(1a): ");
                // The unit has left p by now, so trying a further tile would board it twice.
                break;
            }
        }
    }

  private:
    // What both walks ask of the unit and its plan before anything else.
    bool may_board(const Ref<LandUnit>& u, const Ref<PlanEvent>& plan, const MapPosition& p) {
        if (!(g_.campaign.get()->*kind_.campaign_switch)) return false;
        if (!plan ||
            std::find(kind_.plan_ids.begin(), kind_.plan_ids.end(), plan->id) == kind_.plan_ids.end())
            return false;
        if (!u || !g_.friendly_unit(u)) return false;
        // Engineers with a fortification under way stay to finish it.
        if (const Ref<Engineers> e = u.as<Engineers>();
            e && u->id == Game::engineers_id && e->fortification_start_date)
            return false;
        // Paratroops already prepared are kept out of ships.
        if (const Ref<Paratroops> para = u.as<Paratroops>();
            para && u->id == Game::paratroops_id && para->prepared)
            return false;
        // The lowest strength that may board is 6.
        if (on_ice(p) || u->action_points == 0 || u->unloaded || u->strength <= 5) return false;
        return true;
    }

    bool may_sail_from_port(const LandUnit& u, const PlanEvent& plan, const MapPosition& p) {
        // The range test relies on the unit ids from hq_id to tank_group_id being consecutive;
        // partisans lie outside it and are named separately.
        if (!((u.id >= Game::hq_id && u.id <= Game::tank_group_id) || u.id == Game::partisans_id))
            return false;
        // This must come before the position query with the same arguments, whose result is
        // dereferenced unchecked.
        if (!g_.adjacent_resource_type(p, Game::land_type_id, Game::port_id, kStrongPort, false))
            return false;
        const MapPosition port =
            *g_.adjacent_resource_type_position(p, Game::land_type_id, Game::port_id, kStrongPort, false);
        // Both first() and last() need an entry, so an empty goal list ends the whole walk with an
        // exception rather than skipping one unit.
        if (plan.goal_position_list->is_empty()) throw RuntimeFailure("a plan without a goal");
        const MapPosition goal =
            kind_.sea_route_to_last_goal ? plan.goal_position_list->last() : plan.goal_position_list->first();
        // Either the port and the goal share a connected sea, or a sea loop on the plan's
        // waypoints joins them.
        return g_.naval_connection_map->item(port) == g_.naval_connection_map->item(goal) ||
               g_.waypoint_loop_connection_to_goal_position(u.country_id, plan.goal_position_list, goal);
    }

    bool on_ice(const MapPosition& p) {
        if (!g_.options->weather) return false;
        const int32_t zone = g_.campaign->weather_map->item(p);
        // Zone 0 means the tile has no weather zone. The zone list counts from 1, so the zero test
        // also guards the lookup.
        return zone != 0 && g_.campaign->weather_zone_list->i_th(zone)->sea == Game::ice_sea;
    }

    // The price is only compared: the computer's boarding costs it nothing.
    bool can_pay(const LandUnit& u) {
        // The controlling country's funds count, not those of the unit's own country, and funds
        // equal to the price are enough.
        return g_.country(u.control_id)->mpp >= g_.move_price(u, Game::transport_cost_entry);
    }

    // A land-and-water tile of another country only when both countries are fully mobilized.
    bool acceptable(const MapPosition& y, const LandUnit& u) {
        const Ref<Tile> t = g_.tile_at(y);
        if (t->type_id != Game::land_and_water_tile_type_id || u.country_id == t->country_id) return true;
        return g_.country(t->country_id)->mobilization == Game::full_mobilization &&
               g_.country(u.country_id)->mobilization == Game::full_mobilization;
    }

    // A free port before the free water around it, earlier ports before later ones.
    std::optional<MapPosition> free_tile(const Ref<PositionList>& ports, const LandUnit& u) {
        for (const MapPosition& x : *ports) {
            const Ref<PositionList> tiles =
                g_.adjacent_empty_tile_list(x, Game::naval_type_id, Game::naval_type_id, true);
            // The query returns only the neighbours, so the port itself is added in front to be
            // tried first.
            if (!g_.has_unit(x)) tiles->put_front(x);
            for (const MapPosition& y : *tiles)
                if (acceptable(y, u)) return y;
        }
        return std::nullopt;
    }

    // A friendly ship that may make room: no transport still gathering for a plan of the other kind
    // of build-up, nor one whose build-up has ended.
    bool may_move_aside(const MapPosition& y, const Unit& s) {
        if (s.action_points == 0 || s.type_id == Game::land_type_id) return false;
        const Ref<PlanEvent> mark = g_.campaign->plan_map->item(y);
        // Ids are compared exactly: a ship marked for a minor build-up, or for a plan already past
        // its build-up, stays where it is. An unmarked ship may go.
        const auto gathering = [&](int32_t plan_id) {
            return !mark || (mark->id == plan_id && mark->build_length != 0);
        };
        if (s.id == Game::transport_id) return gathering(Game::build_up_transport_plan_id);
        if (s.id == Game::amphibious_transport_id) return gathering(Game::build_up_amphibious_plan_id);
        // Other ships may be moved whatever plan they serve, since move_aside carries the mark
        // along.
        return true;
    }

    // Moves at most one ship and returns true once it has been ordered away. That does not promise
    // a free tile, so the caller searches again.
    bool bump(const Ref<PositionList>& ports) {
        const auto none = make_ref<PositionList>();
        for (const MapPosition& x : *ports) {
            const Ref<PositionList> tiles =
                g_.adjacent_tile_type_list(x, Game::naval_type_id, Game::naval_type_id, true);
            tiles->put_front(x);
            for (const MapPosition& y : *tiles) {
                const Ref<Unit> s = g_.unit_at(y);
                if (!s || !g_.friendly_unit(s) || !may_move_aside(y, *s)) continue;
                const std::optional<MapPosition> aside = g_.calculate_nearest_unit_bump_position(
                    y, g_.calculate_unit_movement_range_list(s, y, none));
                // A ship with nowhere to go is passed over for the next one.
                if (!aside) continue;
                move_aside(y, *aside, s, none);
                return true;
            }
        }
        return false;
    }

    // The ship keeps its plan. The waypoint list goes with it and stays on its old tile until a
    // boarding there writes its own.
    void move_aside(const MapPosition& y, const MapPosition& aside, const Ref<Unit>& s,
                    const Ref<PositionList>& none) {
        Campaign& c = *g_.campaign;
        // The range is worked out again because the move reads it from the window's list, which
        // bump did not fill.
        w_.unit_movement_list = g_.calculate_unit_movement_range_list(s, y, none);
        const MapPosition end = move_unit_aside_at_sea(w_, y, aside, w_.unit_movement_list);
        // With no unit on the end tile there is no ship to carry the mark, so the entries on the
        // old tile are left alone.
        if (!g_.has_unit(end)) return;
        c.plan_map->put(c.plan_map->item(y), end);
        // When the ship did not move, both tiles are the same and clearing would wipe the mark
        // just written.
        if (end != y) c.plan_map->put(Ref<PlanEvent>(), y);
        // Both tiles now share one list object. Boarding replaces the old tile's entry with a new
        // list instead of editing it, so the moved ship's waypoints are unaffected.
        c.waypoint_map->put(c.waypoint_map->item(y), end);
    }

    void board(const MapPosition& p, const MapPosition& embark, const LandUnit& u, const char* step) {
        Campaign& c = *g_.campaign;
        const bool fog = g_.options->fog_of_war;
        // The text is held back only if both tiles have the value 1 in the fog map; one tile with
        // another value is enough to show it. The move is played either way.
        const bool hidden =
            fog && c.ai_fog_of_war_map->item(p) == 1 && c.ai_fog_of_war_map->item(embark) == 1;
        if (!hidden) {
            // Under fog the text gives the kind of carrier, so the unit on board is not revealed.
            // Otherwise the unit's own name is used, or its type if it has none.
            const std::string who = fog ? w_.unit_type_names()[kind_.carrier_type]
                                        : (u.name.empty() ? w_.unit_type_names()[u.id] : u.name);
            w_.turn_ui().draw_working_text_to_screen(w_.localized_text("#TRANSPORT=") + step + who + " -> ");
        }
        w_.replay_list->extend(ReplayStruct::make(p, embark, 0, 0, 0, 0, kind_.record_type, 0,
                                                  Ref<List<MapPosition>>(), Ref<Unit>(), false, false));
        w_.animate_replay_list();
        // The record is removed once played, or the next boarding would play it again.
        w_.replay_list->wipe_out();
        const Ref<PlanEvent> plan = c.plan_map->item(p);
        c.plan_map->put(plan, embark);
        c.plan_map->put(Ref<PlanEvent>(), p);
        // The ship gets its own copy, so changes to its waypoints during the voyage leave the
        // plan's goals intact.
        c.waypoint_map->put(deep_copy(plan->goal_position_list), embark);
    }

    MainWindow& w_;
    Game& g_;
    // Held by reference, so the kind must outlive the object; both kinds are constants of this
    // namespace.
    const BoardingKind& kind_;
    PhaseProgress progress_;
};

}  // namespace

void MainWindow::animate_amphibious_transport() try {
    Boarding boarding(*this, kAmphibiousBoarding);
    // Ports come first, so a commando that can use one does so, and the coast walk serves those
    // left over.
    boarding.from_ports();
    boarding.commandos_from_coast();
}
QZ7_TURN_GUARD("animate_amphibious_transport")

void MainWindow::animate_sea_transport() try {
    Boarding boarding(*this, kTransportBoarding);
    boarding.from_ports();
}
QZ7_TURN_GUARD("animate_sea_transport")

}  // namespace qz7
