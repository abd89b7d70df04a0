#pragma once
// The questions a movement flood asks of a tile, answered from the kept grids (movement_grids.h) or
// worked out and kept there. Each answer is worked out only where the flood first needs it, in the
// order the step rules ask, so a damaged map fails where it fails without the grids.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/failure.h"
#include "engine/game.h"
#include "engine/movement/movement_grids.h"
#include "engine/movement/movement_rules.h"

namespace qz7 {

class KeptAnswers {
  public:
    // other_side: the unit is seen from the side not to move, as the computer's estimates see it.
    KeptAnswers(Game& game, const Ref<Unit>& a_unit, bool other_side)
        : game_(game),
          unit_(a_unit),
          other_side_(other_side),
          grids_(game.prepared_movement_grids()),
          flood_(grids_.begin_flood(game)),
          generation_(grids_.generation()),
          kept_sides_(grids_.side(SideKey{other_side, game.options->fog_of_war, game.options->weather,
                                          a_unit->type_id, a_unit->country_id, a_unit->control_id})),
          sides_(*kept_sides_) {}

    // The surface of a tile: its type and coastline edges.
    const TileCell& surface(const MapPosition& p) { return tile(p, TileCell::surface); }
    // Its own cost, road and terrain.
    const TileCell& costs(const MapPosition& p) { return tile(p, TileCell::costs); }
    const TileCell& river(const MapPosition& p) { return tile(p, TileCell::river_bit); }
    // What the weather of its zone adds to a land unit's step onto it.
    int32_t weather_cost(const MapPosition& p) { return tile(p, TileCell::weather).weather_cost; }

    // Whether enemy units hold the tile in their zone of control.
    bool zone(const MapPosition& p) { return answer(p, SideCell::zone); }
    // Whether a river on the tile costs the unit its crossing: not frozen, not on ground of its side.
    bool river_counts(const MapPosition& p) { return answer(p, SideCell::river_counts); }
    // Whether a ground unit may enter the tile at all, and pass what stands on it.
    bool open(const MapPosition& p) { return answer(p, SideCell::open); }
    bool passes(const MapPosition& p) { return answer(p, SideCell::passes); }

  private:
    size_t index(const MapPosition& p) const {
        return static_cast<size_t>(p.y) * static_cast<size_t>(grids_.width()) + static_cast<size_t>(p.x);
    }

    // The floods ask these for every neighbour of every tile they take, and nearly always find the
    // answer kept: that path stays inline, the rest does not.
    [[gnu::always_inline]] const TileCell& tile(const MapPosition& p, uint8_t bit) {
        TileCell& t = grids_.tile(p);
#ifdef NDEBUG
        if (t.stamp == generation_ && (t.have & bit) != 0) return t;
#endif
        return learn(t, bit, p);
    }

    [[gnu::always_inline]] bool answer(const MapPosition& p, uint8_t bit) {
        SideCell& s = sides_[index(p)];
#ifdef NDEBUG
        if (s.stamp == generation_ && (s.have & bit) != 0) return (s.yes & bit) != 0;
#endif
        return learn(s, bit, p);
    }

    [[gnu::noinline]] const TileCell& learn(TileCell& t, uint8_t bit, const MapPosition& p) {
        if (t.stamp != generation_) {
            t.stamp = generation_;
            t.have = 0;
        } else {
            check_tile(t, p);
        }
        if ((t.have & bit) == 0) {
            work_out(t, bit, p);
            t.have |= bit;
        }
        return t;
    }

    [[gnu::noinline]] bool learn(SideCell& s, uint8_t bit, const MapPosition& p) {
        if (s.stamp != generation_) {
            s.stamp = generation_;
            s.have = 0;
            s.yes = 0;
        } else {
            check_side(s, p);
        }
        if ((s.have & bit) == 0) {
            const bool yes = work_out(bit, p);
            s.have |= bit;
            s.yes = static_cast<uint8_t>(yes ? s.yes | bit : s.yes & ~bit);
        }
        return (s.yes & bit) != 0;
    }

    // Debug builds hold every kept answer against a fresh one the first time a flood reads it: a change
    // of the game that was not reported fails here instead of giving a wrong range.
    void check_tile([[maybe_unused]] TileCell& t, [[maybe_unused]] const MapPosition& p) {
#ifndef NDEBUG
        if (t.checked == flood_) return;
        t.checked = flood_;
        TileCell fresh;
        for (uint8_t bit = 1; bit <= TileCell::weather; bit = static_cast<uint8_t>(bit << 1)) {
            if ((t.have & bit) == 0) continue;
            work_out(fresh, bit, p);
            if (!same(t, fresh, bit)) stale(p);
        }
#endif
    }

    void check_side([[maybe_unused]] SideCell& s, [[maybe_unused]] const MapPosition& p) {
#ifndef NDEBUG
        if (s.checked == flood_) return;
        s.checked = flood_;
        for (uint8_t bit = 1; bit <= SideCell::passes; bit = static_cast<uint8_t>(bit << 1)) {
            if ((s.have & bit) == 0) continue;
            if (work_out(bit, p) != ((s.yes & bit) != 0)) stale(p);
        }
#endif
    }

    [[noreturn]] static void stale(const MapPosition& p) {
        throw RuntimeFailure("the kept movement answers of " + std::to_string(p.x) + "," + std::to_string(p.y) +
                             " are out of date: a change of the game was not reported");
    }

    static bool same(const TileCell& a, const TileCell& b, uint8_t bit) {
        switch (bit) {
            case TileCell::surface:
                return a.type_id == b.type_id && a.edge_id == b.edge_id;
            case TileCell::costs:
                return a.movement_cost == b.movement_cost && a.road == b.road && a.road_edge == b.road_edge &&
                       a.ground_costs == b.ground_costs && a.ground_cost == b.ground_cost;
            case TileCell::river_bit:
                return a.river == b.river && a.river_edge == b.river_edge;
            default:
                return a.weather_cost == b.weather_cost;
        }
    }

    void work_out(TileCell& t, uint8_t bit, const MapPosition& p) {
        switch (bit) {
            case TileCell::surface: {
                const Tile& tile = *tile_cell(game_, p);
                t.type_id = tile.type_id;
                t.edge_id = tile.edge_id;
                return;
            }
            case TileCell::costs: {
                t.movement_cost = tile_cell(game_, p)->movement_cost;
                const Terrain* road = overlay_at(*game_.campaign->road_map, p);
                t.road = road != nullptr;
                t.road_edge = road != nullptr ? road->edge_id : 0;
                const Terrain* ground = game_.campaign->terrain_map->item(p).get();
                t.ground_costs = ground != nullptr && ground->movement_cost != 0;
                t.ground_cost = t.ground_costs ? ground->movement_cost : 0;
                return;
            }
            case TileCell::river_bit: {
                const Terrain* river = overlay_at(*game_.campaign->river_map, p);
                t.river = river != nullptr;
                t.river_edge = river != nullptr ? river->edge_id : 0;
                return;
            }
            default:
                t.weather_cost = zone_weather_cost(p);
                return;
        }
    }

    bool work_out(uint8_t bit, const MapPosition& p) {
        switch (bit) {
            case SideCell::zone:
                return in_zone_of_control(p);
            case SideCell::river_counts:
                return !river_frozen_at(game_, p) && !game_.unit_tile_alignment_match(unit_, tile_cell(game_, p));
            case SideCell::open:
                return land_entry_open(game_, unit_, p);
            default:
                return land_entry_passes_unit(game_, other_side_, p);
        }
    }

    // Mud, frozen ground, rain or fog, snow, sandstorms: the first that blows at p and costs something.
    int32_t zone_weather_cost(const MapPosition& p) {
        const Weather* z = weather_zone_at(game_, p);
        if (z == nullptr) return 0;
        const struct {
            bool blows;
            int32_t entry;
        } rules[] = {{z->primary == Game::mud_ground, Game::mud_cost_entry},
                     {z->primary == Game::frozen_ground, Game::frozen_cost_entry},
                     {z->secondary == Game::rain_weather, Game::rain_cost_entry},
                     {z->secondary == Game::snow_weather, Game::snow_cost_entry},
                     {z->secondary == Game::sandstorm_weather, Game::sandstorm_cost_entry}};
        for (const auto& r : rules) {
            if (!r.blows) continue;
            const int32_t value = movement_rule(game_, r.entry);
            if (value != 0) return value;
        }
        return 0;
    }

    bool in_zone_of_control(const MapPosition& n) {
        const Unit& u = *unit_;
        if (country_record(game_, u.country_id).mobilization != Game::full_mobilization) return false;
        const bool held = other_side_
                              ? game_.adjacent_units(2, n, u.type_id, u.type_id, 0, false, false, true)
                              : game_.adjacent_units(2, n, u.type_id, u.type_id, u.country_id, true, true, true);
        if (!held) return false;
        // An unseen unit next to the tile may be one of the holders, so the player is not told.
        return !(game_.options->fog_of_war && game_.adjacent_hidden_unit(n, u.type_id, Game::hidden_fog));
    }

    Game& game_;
    Ref<Unit> unit_;
    bool other_side_;
    MovementGrids& grids_;
    uint32_t flood_;
    uint32_t generation_;
    std::shared_ptr<std::vector<SideCell>> kept_sides_;
    std::vector<SideCell>& sides_;
};

}  // namespace qz7
