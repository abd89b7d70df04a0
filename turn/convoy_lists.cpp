// Which of the campaign's convoy routes sail this turn, which stand by and why, and the sea path each
// route follows.
#include "app/main_window.h"
#include "engine/game.h"
#include "turn/scripts/script_conditions.h"
#include "turn/turn_guard.h"

namespace qz7 {

namespace {

using ConvoyList = List<Ref<ConvoyEvent>>;

// The match is on the sender alone, not on the route, so a sender with one route in a list counts
// as present for its other routes too. The handlers below lean on this to list a sender once.
bool has_convoy(const ConvoyList& list, int32_t id) {
    for (const Ref<ConvoyEvent>& e : list)
        if (e->country_id == id) return true;
    return false;
}

// The shared event tests, none of which draws: level, global variable, decision link as the end of turn
// runs it, still active, and the side the route is meant for.
bool passes_common_tests(Game& game, const GameEvent& e) {
    const ScriptConditions tests(game, script_parameters::kConvoy, 0);
    return tests.level_variable_and_link(e) && e.flag && tests.side_filter(e.ai);
}

// One event seen against the present state of the game. It holds references, not copies, so it
// must not outlive the event or the countries. The tests are separate so that the handlers can
// tell which one keeps a route in port.
struct Route {
    Game& game;
    const ConvoyEvent& e;
    Country& sender;
    Country& receiver;
    Ref<Tile> source_tile;
    Ref<Tile> destination_tile;

    Route(Game& g, const ConvoyEvent& event)
        : game(g),
          e(event),
          sender(*g.country(event.country_id)),
          receiver(*g.country(event.transfer_id)),
          source_tile(g.campaign->tile_map->item(event.source_position)),
          destination_tile(g.campaign->tile_map->item(event.destination_position)) {}

    // Asked for only behind a test of sender.surrendered, since occupier_id is used here without a
    // check of its own.
    Country& occupier() { return *game.country(sender.occupier_id); }
    bool trigger() {
        return sender.mobilization >= e.country_id_trigger && receiver.mobilization >= e.transfer_id_trigger;
    }
    // The receiver must stand on side 1 or 2. A surrendered sender passes here whatever its own
    // alignment, because status() then judges it by its occupier's.
    bool alignment() {
        const int32_t a = receiver.alignment;
        return (a == 1 || a == 2) && (sender.alignment == a || sender.surrendered);
    }
    // A surrendered sender still ships when its occupier shares the receiver's alignment; a
    // surrendered or annexed receiver, or an annexed sender, ends the route.
    bool status() {
        if (receiver.surrendered || receiver.annexed || sender.annexed) return false;
        return !(sender.surrendered && occupier().alignment != receiver.alignment);
    }
    // Compares the country the tile belongs to, not the one that controls it; who holds the port
    // is left to ports().
    bool endpoints() {
        return source_tile->country_id == e.country_id && destination_tile->country_id == e.transfer_id;
    }
    // Both positions must carry a resource, as the strengths are read straight away. Strength 4 at
    // either end fails and 5 passes. An occupied source port still serves when its control_id is
    // 9, or when a surrendered sender's occupier is on the receiver's side; an occupied
    // destination serves only with control_id 9.
    bool ports() {
        const Map<Ref<Resource>>& resources = *game.campaign->resource_map;
        if (resources.item(e.source_position)->strength < 5 || resources.item(e.destination_position)->strength < 5)
            return false;
        const bool source_occupied = game.occupied_tile(source_tile);
        if (source_occupied && !(source_tile->control_id == 9 ||
                                 (sender.surrendered && occupier().alignment == receiver.alignment)))
            return false;
        if (sender.surrendered && !source_occupied) return false;  // ships only from a port in other hands
        return !(game.occupied_tile(destination_tile) && destination_tile->control_id != 9);
    }

    // In the top and bottom rows only even columns count as edge: (4, 0) is edge and (5, 0) is
    // not, while columns 0 and map_width - 1 count over their whole height.
    bool edge(const MapPosition& p) {
        const bool even = p.x % 2 == 0;
        return p.x == 0 || p.x == game.map_width - 1 || (p.y == 0 && even) || (p.y == game.map_height - 1 && even);
    }
    // Port, waypoints, port; legs between different sea regions or off the map edge are left out.
    Ref<PositionList> path() {
        // Without waypoints the stops are just the two ports, giving a single leg.
        std::vector<MapPosition> stops{e.source_position};
        if (const Ref<PositionList> waypoints = e.list.as<PositionList>(); !waypoints.is_void())
            for (const MapPosition& p : *waypoints) stops.push_back(p);
        stops.push_back(e.destination_position);
        auto result = make_ref<PositionList>();
        // The regions come from the map RouteMaps has put in place, so path() must be called while
        // a RouteMaps is alive, as both handlers do.
        const IntegerMap& regions = *game.naval_connection_map;
        for (size_t i = 0; i + 1 < stops.size(); ++i) {
            const MapPosition& a = stops[i];
            const MapPosition& b = stops[i + 1];
            // A leg left out does not end the route: the next one starts from its own first stop.
            // With stops P, V, W, Q where V and W are both on the edge, P to V and W to Q are kept
            // and the path jumps from V to W.
            if (regions.item(a) != regions.item(b) || (edge(a) && edge(b))) continue;
            // The stop that ended the last leg is taken off before the next leg is added, so a leg
            // that begins with that stop does not put it in the path twice. A repeated waypoint
            // has its stop taken off here and put back below.
            if (!result->is_empty() && result->last() == a) result->remove_i_th(result->count());
            if (a == b) {  // a waypoint given twice is one stop
                result->extend(a);
                continue;
            }
            const Ref<PositionList> leg =
                game.calculate_shortest_path(a, b, game.calculate_naval_convoy_path_list(a, b));
            for (const MapPosition& p : *leg) result->extend(p);
        }
        return result;
    }
    // A weak port or one held against the receiver's side anywhere on the way stops the convoy.
    bool blocked(const PositionList& path) {
        // Tiles without a resource never block. The test covers whatever the path holds, port
        // tiles included, and an empty path is not blocked.
        const Campaign& c = *game.campaign;
        for (const MapPosition& p : path) {
            const Ref<Resource>& r = c.resource_map->item(p);
            if (r.is_void()) continue;
            const int32_t control = c.tile_map->item(p)->control_id;
            if (r->strength < 5 || (control != 9 && game.alignment_of(control) != receiver.alignment)) return true;
        }
        return false;
    }
};

// The naval map the route paths are found on for the length of a call, and the one left afterwards.
class RouteMaps {
  public:
    // The destructor sets the map with blocking tiles whichever way the handler is left, by an
    // exception too. It does not bring back the map that was set before, so code after a handler
    // finds the blocking one.
    explicit RouteMaps(Game& g) : game_(g) {
        game_.set_naval_connection_map(game_.naval_connection_map_without_blocking_tiles_and_ports);
    }
    ~RouteMaps() { game_.set_naval_connection_map(game_.naval_connection_map_with_blocking_tiles_and_ports); }
    RouteMaps(const RouteMaps&) = delete;
    RouteMaps& operator=(const RouteMaps&) = delete;

  private:
    Game& game_;
};

}  // namespace

bool MainWindow::active_convoy_event_list_has_convoy(int32_t id) try {
    return has_convoy(*game->active_convoy_event_list, id);
} QZ7_TURN_GUARD("active_convoy_event_list_has_convoy")

bool MainWindow::inactive_convoy_event_list_has_convoy(int32_t id) try {
    return has_convoy(*game->inactive_convoy_event_list, id);
} QZ7_TURN_GUARD("inactive_convoy_event_list_has_convoy")

bool MainWindow::inactive_special_convoy_event_list_has_convoy(int32_t id) try {
    return has_convoy(*game->inactive_special_convoy_event_list, id);
} QZ7_TURN_GUARD("inactive_special_convoy_event_list_has_convoy")

void MainWindow::handle_active_convoy_event_list(bool rebuild) try {
    turn_ui().handler_called("handle_active_convoy_event_list", rebuild ? 1 : 0);
    Game& g = *game;
    RouteMaps maps(g);
    ConvoyList& active = *g.active_convoy_event_list;
    List<Ref<PositionList>>& paths = *g.active_convoy_event_path_list;
    // Without a rebuild the routes already listed stay, their senders get no second one, and the
    // reordering at the end takes in old and new alike.
    if (rebuild) {
        active.wipe_out();
        paths.wipe_out();
    }
    ConvoyList& events = *g.campaign->convoy_event_list;
    // The index moves on only when nothing was removed: a removal shifts the next event into place
    // i, and stepping then would skip it.
    for (int32_t i = 1; i <= events.count();) {
        // This reference keeps the event alive once it is removed from the campaign's list, while
        // route still refers to it.
        const Ref<ConvoyEvent> e = events.i_th(i);
        if (!passes_common_tests(g, *e)) {
            ++i;
            continue;
        }
        Route route(g, *e);
        // The first passing route of a sender in list order wins; a later one fails on the last
        // test.
        const bool go = route.trigger() && route.alignment() && route.status() && route.endpoints() &&
                        route.ports() && !active_convoy_event_list_has_convoy(e->country_id);
        if (go) {
            const Ref<PositionList> path = route.path();
            if (route.blocked(*path)) {
                ++i;
                continue;
            }
            // The two lists run in step: entry i of paths is the way of convoy i, and
            // handle_convoy_scripts reads them by the same index.
            active.extend(e);
            paths.extend(path);
            // Types 0 and 1 sail once and leave the campaign's list; higher types stay for later
            // turns.
            if (e->type <= 1)
                events.remove_i_th(i);
            else
                ++i;
        } else if (e->type == 0) {
            // Type 0 gets one chance: failing any test in go drops it, even when the sender merely
            // has another convoy. It stays if the common tests fail or its way is blocked, as
            // those cases moved on earlier.
            events.remove_i_th(i);
        } else {
            ++i;
        }
    }

    // Minor senders first, in random order, then the majors as they stood.
    List<Ref<ConvoyEvent>> held;
    List<Ref<PositionList>> held_paths;
    for (int32_t i = 1; i <= active.count();) {
        if (Game::is_major_country_id(active.i_th(i)->country_id)) {
            held.extend(active.i_th(i));
            held_paths.extend(paths.i_th(i));
            active.remove_i_th(i);
            paths.remove_i_th(i);
        } else {
            ++i;
        }
    }
    // Each minor drawn goes to the front, so the last drawn sails first: with majors M, N held and
    // draws B, A, C the order becomes C, A, B, M, N. The path must be taken with the same k, or
    // the lists fall out of step.
    while (!active.is_empty()) {
        const int32_t k = g.random_integer(1, active.count());
        held.put_front(active.i_th(k));
        held_paths.put_front(paths.i_th(k));
        active.remove_i_th(k);
        paths.remove_i_th(k);
    }
    for (int32_t i = 1; i <= held.count(); ++i) {
        active.extend(held.i_th(i));
        paths.extend(held_paths.i_th(i));
    }
} QZ7_TURN_GUARD("handle_active_convoy_event_list")

void MainWindow::handle_inactive_convoy_event_list(bool rebuild) try {
    turn_ui().handler_called("handle_inactive_convoy_event_list", rebuild ? 1 : 0);
    Game& g = *game;
    RouteMaps maps(g);
    ConvoyList& inactive = *g.inactive_convoy_event_list;
    ConvoyList& special = *g.inactive_special_convoy_event_list;
    List<Ref<PositionList>>& paths = *g.inactive_convoy_event_path_list;
    if (rebuild) {
        inactive.wipe_out();
        special.wipe_out();
        paths.wipe_out();
    }
    // Senders in the active list are passed over here, so that list must be up to date before this
    // runs.
    const ConvoyList& events = *g.campaign->convoy_event_list;
    // Walk 1 waits for mobilization, walk 2 for the ports, walk 3 for a clear sea.
    for (int32_t walk = 1; walk <= 3; ++walk) {
        for (const Ref<ConvoyEvent>& e : events) {
            if (!passes_common_tests(g, *e)) continue;
            Route route(g, *e);
            // The first walk that takes a sender settles its entry, so a sender with one route
            // waiting for mobilization and another for a port is listed for mobilization alone.
            if (!(route.alignment() && route.status() && route.endpoints() &&
                  !active_convoy_event_list_has_convoy(e->country_id) &&
                  !inactive_convoy_event_list_has_convoy(e->country_id)))
                continue;
            const bool ports = route.ports();
            const bool trigger = route.trigger();
            // A route short of both mobilization and a port fits no walk and is not listed.
            const bool waits = (walk == 1 && ports && !trigger) || (walk == 2 && !ports && trigger) ||
                               (walk == 3 && ports && trigger);
            if (!waits) continue;
            const Ref<PositionList> path = route.path();
            // With ports and mobilization in order, only a blocked way is left as a reason to
            // wait; a route with an open way is not listed.
            if (walk == 3 && !route.blocked(*path)) continue;
            inactive.extend(e);
            paths.extend(path);
        }
    }
    // Walk 4: a fully mobilized sender of the other side.
    for (const Ref<ConvoyEvent>& e : events) {
        if (!passes_common_tests(g, *e)) continue;
        Route route(g, *e);
        // These routes get no path, and the sender is looked up in the special list only, so
        // another of its routes may stand in the active or inactive list as well.
        if (!route.sender.surrendered && route.receiver.alignment != route.sender.alignment &&
            route.sender.mobilization == 100 && !route.receiver.surrendered && !route.receiver.annexed &&
            !route.sender.annexed && route.endpoints() && !inactive_special_convoy_event_list_has_convoy(e->country_id))
            special.extend(e);
    }
} QZ7_TURN_GUARD("handle_inactive_convoy_event_list")

}  // namespace qz7
