// Control recomputed in bulk: anchored territory first, then every unanchored piece of equal control
// (a pocket) goes to the major country that borders it with the most tiles.
#include <array>
#include <vector>

#include "engine/control/control_flood.h"
#include "engine/core/error_log.h"

namespace qz7 {

namespace {

enum class PocketKind { whole_map, by_country };

// The working grids of one recalculation, made once for it. A flood clears the visited cells it took
// and a pocket the cells it counted, so each starts on grids of zeros as if they were new, and the
// recalculation costs in proportion to the map's cells however many pockets and seeds it meets.
struct ControlGrids {
    ControlGrids(int32_t width, int32_t height)
        : visited(IntegerMap::make(width, height)), counted(width, height) {}
    Ref<IntegerMap> visited;
    IntegerMap counted;
    std::vector<MapPosition> taken;
    std::vector<MapPosition> counted_cells;
};

// run_flood on the shared visited grid; grids.taken lists the positions it took, in order.
template <class Take, class Offer>
void clearing_flood(const Game& game, const MapPosition& start, ControlGrids& grids, Take&& take,
                    Offer&& offer) {
    grids.taken.clear();
    run_flood(
        game, start, grids.visited,
        [&](const MapPosition& p) {
            grids.taken.push_back(p);
            take(p);
        },
        offer);
    // Every position marked joined the queue and was taken, so this clears every mark.
    for (const MapPosition& p : grids.taken) grids.visited->put(0, p);
}

// Gathers the pocket that starts at s, keeps the tiles that hold what may not change hands, counts
// the enemy majors along its border and hands the rest to the strongest of them.
void clean_pocket(Game& game, const MapPosition& s, PocketKind kind, ControlGrids& grids,
                  int32_t surrendered_id = 0) {
    IntegerMap& control_values = *game.control_values_map;
    const Ref<Tile> start_tile = game.tile_at(s);

    const Ref<IntegerMap>& visited = grids.visited;
    const auto gather = [&](const MapPosition& p) { control_values.put(-1, p); };
    if (kind == PocketKind::whole_map) {
        const int32_t id = start_tile->control_id;
        // An earlier pocket handed back to its holder's side can join this piece to that side's
        // anchored territory. Anchored tiles keep the controller they were anchored under, so a piece
        // that reaches one is anchored through it and no pocket: it keeps its control, and the
        // anchored land behind it is never gathered.
        bool anchored = false;
        clearing_flood(game, s, grids, gather, [&](const MapPosition&, Direction, const MapPosition& q) {
            if (!game.queueable_map_control_tile(id, q, visited)) return false;
            if (control_values.item(q) > 0) {
                anchored = true;
                return false;
            }
            return true;
        });
        if (anchored) {
            for (const MapPosition& p : grids.taken) control_values.put(id, p);
            return;
        }
    } else {
        // The pocket is what the surrendered country itself still held. Flooding by the start tile's
        // owner instead would run over every tile of a major that was ceded one of these tiles, since
        // every tile starts with its owner as auxiliary control, and hand the major's whole land away.
        clearing_flood(game, s, grids, gather, [&](const MapPosition&, Direction, const MapPosition& q) {
            return game.queueable_map_country_tile(surrendered_id, q, visited);
        });
    }
    std::vector<MapPosition>& pocket = grids.taken;

    std::erase_if(pocket, [&](const MapPosition& p) {
        return game.has_unit(p) || (kind == PocketKind::whole_map && game.has_resource(p));
    });

    // A border tile next to several pocket tiles counts once.
    std::array<int32_t, 9> border{};
    IntegerMap& counted = grids.counted;
    grids.counted_cells.clear();
    for (const MapPosition& p : pocket) {
        const Ref<Tile> u = game.tile_at(p);
        for_each_neighbour(p, game.map_width, game.map_height, Bounds::map, flood_order,
                           [&](Direction, const MapPosition& q) {
                               const Ref<Tile> n = game.tile_at(q);
                               if (n->control_id < Game::first_major_country_id ||
                                   n->control_id > Game::last_major_country_id)
                                   return;
                               if (game.country(n->country_id)->mobilization != Game::full_mobilization)
                                   return;
                               // A holder out of the war wins no pocket.
                               if (!game.in_the_war(n->control_id)) return;
                               if (n->control_id == u->control_id) return;
                               if (!game.enemy_tile_of_country(u, n->country_id)) return;
                               if (counted.item(q) != 0) return;
                               ++border[static_cast<size_t>(n->control_id)];
                               counted.put(-1, q);
                               grids.counted_cells.push_back(q);
                           });
    }
    for (const MapPosition& q : grids.counted_cells) counted.put(0, q);

    int32_t best = 0;
    int32_t winner = 0;
    for (int32_t c = Game::first_major_country_id; c <= Game::last_major_country_id; ++c) {
        if (border[static_cast<size_t>(c)] > best) {
            best = border[static_cast<size_t>(c)];
            winner = c;
        }
    }
    if (winner == 0) return;

    const int32_t winner_alignment = game.alignment_of(winner);
    for (const MapPosition& p : pocket) {
        const Ref<Tile> u = game.tile_at(p);
        if (u->control_id == winner) continue;
        // A pocket won by the owner's own side goes back to the owner's major, while that one fights.
        const Ref<Country> owner = game.country(u->country_id);
        const int32_t controller = !owner->surrendered && owner->alignment == winner_alignment &&
                                           game.in_the_war(owner->parent_id)
                                       ? owner->parent_id
                                       : winner;
        game.set_new_tile_control(p, controller);
        game.set_auxilary_control_id(p, controller);
    }
}

}  // namespace

bool Game::queueable_map_control_tile(int32_t id, const MapPosition& position, const Ref<IntegerMap>& visited) try {
    return tile_at(position)->control_id == id && visited->item(position) == 0;
} QZ7_ENGINE_GUARD("queueable_map_control_tile")

bool Game::queueable_map_country_tile(int32_t id, const MapPosition& position, const Ref<IntegerMap>& visited) try {
    return campaign->control_map->item(position) == id && visited->item(position) == 0;
} QZ7_ENGINE_GUARD("queueable_map_country_tile")

Ref<PositionList> Game::resource_position_list() try {
    auto list = make_ref<PositionList>();
    for (int32_t y = 0; y < map_height; ++y) {
        for (int32_t x = 0; x < map_width; ++x) {
            const Ref<Resource> r = resource_at({x, y});
            if (!r.is_void() && r->id >= 1 && r->id != fortification_id) list->extend({x, y});
        }
    }
    return list;
} QZ7_ENGINE_GUARD("resource_position_list")

void Game::calculate_and_clean_map_control() try {
    control_values_map = IntegerMap::make(map_width, map_height);
    IntegerMap& control_values = *control_values_map;
    const Ref<PositionList> resources = resource_position_list();
    ControlGrids grids(map_width, map_height);

    for (int32_t c = 1; c <= last_minor_country_id; ++c) {
        if (c == neutral_country_id) continue;
        const Ref<Country> candidate = country(c);
        if (candidate->mobilization != 100 || candidate->surrendered || candidate->annexed) continue;
        for (const MapPosition& r : *resources) {
            if (tile_at(r)->control_id != c || control_values.item(r) != 0) continue;
            clearing_flood(
                *this, r, grids,
                [&](const MapPosition& p) {
                    if (control_values.item(p) == 0) control_values.put(c, p);
                },
                [&](const MapPosition&, Direction, const MapPosition& q) {
                    return queueable_map_control_tile(c, q, grids.visited);
                });
        }
    }

    for (int32_t y = 0; y < map_height; ++y) {
        for (int32_t x = 0; x < map_width; ++x) {
            if (control_values.item(x, y) != 0) continue;
            const Ref<Tile> t = tile_at({x, y});
            if (t->country_id == sea_country_id || t->control_id == neutral_country_id || t->edge_id == 0) continue;
            if (country(t->country_id)->mobilization != 100) continue;
            clean_pocket(*this, {x, y}, PocketKind::whole_map, grids);
        }
    }
} QZ7_ENGINE_GUARD("calculate_and_clean_map_control")

void Game::calculate_and_clean_map_control_by_country_id(int32_t country_id) try {
    control_values_map = IntegerMap::make(map_width, map_height);
    ControlGrids grids(map_width, map_height);
    for (int32_t y = 0; y < map_height; ++y) {
        for (int32_t x = 0; x < map_width; ++x) {
            if (control_values_map->item(x, y) != 0 || campaign->control_map->item(x, y) != country_id) continue;
            if (has_unit({x, y})) continue;
            clean_pocket(*this, {x, y}, PocketKind::by_country, grids, country_id);
        }
    }
} QZ7_ENGINE_GUARD("calculate_and_clean_map_control_by_country_id")

}  // namespace qz7
