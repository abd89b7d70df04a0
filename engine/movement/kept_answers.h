#pragma once
// The questions a movement flood asks of a tile, answered from the kept grids (movement_grids.h) or
// worked out and kept there. Each answer is worked out only where the flood first needs it, in the
// order the step rules ask, so a damaged map fails where it fails without the grids. Every answer
// also goes into the tile's step record for the kind of unit, which a flood reads directly once the
// record holds all that a step asks.
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/failure.h"
#include "engine/game.h"
#include "engine/hex/coastline.h"
#include "engine/movement/movement_grids.h"
#include "engine/movement/movement_rules.h"

namespace qz7 {

class KeptAnswers {
  public:
    // other_side: the unit is seen from the side not to move, as the computer's estimates see it.
    // weather_counts: the unit pays for the weather of the tiles it enters.
    KeptAnswers(Game& game, const Ref<Unit>& a_unit, bool other_side, bool weather_counts = false)
        : game_(game),
          unit_(a_unit),
          other_side_(other_side),
          weather_counts_(weather_counts),
          naval_(a_unit->type_id == Game::naval_type_id),
          grids_(game.prepared_movement_grids()),
          flood_(grids_.begin_flood(game)),
          generation_(grids_.generation()),
          kept_records_(grids_.side(SideKey{other_side, game.options->fog_of_war, game.options->weather,
                                            a_unit->type_id, a_unit->country_id, a_unit->control_id,
                                            weather_counts})),
          records_(*kept_records_) {}

    // The surface of a tile: its type and coastline edges.
    const TileCell& surface(const MapPosition& p) {
        const TileCell& t = tile(p, TileCell::surface);
        if (StepRecord* r = record_to_fill(p, StepRecord::surface)) note_surface(*r, t);
        return t;
    }
    // Its own cost, road and terrain.
    const TileCell& costs(const MapPosition& p) {
        const TileCell& t = tile(p, TileCell::costs);
        if (StepRecord* r = record_to_fill(p, StepRecord::costs)) note_costs(*r, t);
        return t;
    }
    const TileCell& river(const MapPosition& p) {
        const TileCell& t = tile(p, TileCell::river_bit);
        if (StepRecord* r = record_to_fill(p, StepRecord::river)) note_river(*r, t);
        return t;
    }
    // What the weather of its zone adds to a land unit's step onto it. The flood asks it after the
    // tile's costs, for the steps that pay it.
    int32_t weather_cost(const MapPosition& p) {
        const int32_t w = tile(p, TileCell::weather).weather_cost;
        StepRecord& r = record(p);
        if ((r.have & (StepRecord::costs | StepRecord::plain)) == StepRecord::costs) {
            r.plain_cost = plain_with_weather(tile(p, TileCell::costs), w);
            r.have |= StepRecord::plain;
        }
        return w;
    }

    // Whether enemy units hold the tile in their zone of control.
    bool zone(const MapPosition& p) { return answer(p, StepRecord::zone); }
    // Whether a river on the tile costs the unit its crossing: not frozen, not on ground of its side.
    bool river_counts(const MapPosition& p) { return answer(p, StepRecord::river_counts); }
    // Whether a ground unit may enter the tile at all, and pass what stands on it.
    bool open(const MapPosition& p) { return answer(p, StepRecord::open); }
    bool passes(const MapPosition& p) { return answer(p, StepRecord::passes); }

    // The step record of the tile at a row-major index, when it holds answers of this state of the
    // game; null when the flood has to ask. Debug builds check it against fresh answers the first
    // time a flood reads it.
    [[gnu::always_inline]] const StepRecord* known(size_t i) {
        StepRecord& r = records_[i];
        if (r.stamp != generation_) return nullptr;
        hear_changes(r, i);
#ifndef NDEBUG
        if (r.checked != flood_) check_record(records_[i], position_of(i));
#endif
        return &r;
    }

  private:
    size_t index(const MapPosition& p) const {
        return static_cast<size_t>(p.y) * static_cast<size_t>(grids_.width()) + static_cast<size_t>(p.x);
    }
    MapPosition position_of(size_t i) const {
        const auto w = static_cast<size_t>(grids_.width());
        return MapPosition{static_cast<int32_t>(i % w), static_cast<int32_t>(i / w)};
    }

    // The record of a tile, emptied when it holds answers of an earlier state of the game.
    StepRecord& record(const MapPosition& p) {
        StepRecord& r = records_[index(p)];
        if (r.stamp != generation_) {
            r = StepRecord{};
            r.stamp = generation_;
            r.checked = flood_;
            r.heard = grids_.changes();
            r.sides = grids_.side_changes();
        }
        return r;
    }
    // Drops the record's zone and passage answers when a unit came, left or changed on its tile or next
    // to it since it last heard (MovementGrids::changed_at), and its river, entry and passage answers
    // when tiles changed sides since (MovementGrids::sides_changed).
    [[gnu::always_inline]] void hear_changes(StepRecord& r, size_t i) {
        if (r.sides != grids_.side_changes()) {
            r.have &= static_cast<uint8_t>(~(StepRecord::river_counts | StepRecord::open | StepRecord::passes));
            r.sides = grids_.side_changes();
        }
        if (r.heard >= grids_.last_change(i)) return;
        r.have &= static_cast<uint8_t>(~(StepRecord::zone | StepRecord::passes));
        r.heard = grids_.changes();
    }
    // The record of a tile, when the part is not in it yet.
    [[gnu::always_inline]] StepRecord* record_to_fill(const MapPosition& p, uint8_t part) {
        StepRecord& r = records_[index(p)];
        if (r.stamp == generation_ && (r.have & part) != 0) return nullptr;
        return &record(p);
    }

    // A step's own cost, before its road, terrain or weather: ships pay one for any tile.
    float first_cost(const TileCell& t) const { return naval_ ? 1.0f : static_cast<float>(t.movement_cost); }

    static void note_surface(StepRecord& r, const TileCell& t) {
        r.kind = t.type_id == Game::land_tile_type_id    ? StepRecord::land_surface
                 : t.type_id == Game::water_tile_type_id ? StepRecord::water_surface
                                                         : 0;
        r.coast = 0;
        for (Direction d : walk_order) {
            if (coastline_blocks(CoastlineTable::land, d, t.edge_id))
                r.coast = static_cast<uint8_t>(r.coast | (1u << static_cast<int32_t>(d)));
        }
        r.have |= StepRecord::surface;
    }
    // The costs of a step onto the tile, as the flood forms them: along a road the road's saving,
    // otherwise the terrain's cost or, for a unit of the side to move, the weather's.
    void note_costs(StepRecord& r, const TileCell& t) const {
        r.road_cost = first_cost(t) - 0.01f;
        r.road_edges = t.road ? static_cast<uint8_t>(t.road_edge) : 0;
        r.have |= StepRecord::costs;
        if (const std::optional<float> c = plain_without_weather(t)) {
            r.plain_cost = *c;
            r.have |= StepRecord::plain;
        }
    }
    // Known from the costs alone unless the unit pays for the weather of a tile without terrain costs.
    std::optional<float> plain_without_weather(const TileCell& t) const {
        const float c = first_cost(t);
        if (t.ground_costs) return static_cast<float>(t.ground_cost) + c;
        if (other_side_) return c;
        if (!weather_counts_) return 0.0f + c;
        return std::nullopt;
    }
    float plain_with_weather(const TileCell& t, int32_t weather) const {
        return static_cast<float>(weather_counts_ ? weather : 0) + first_cost(t);
    }
    static void note_river(StepRecord& r, const TileCell& t) {
        r.river_edges = t.river ? static_cast<uint8_t>(t.river_edge) : 0;
        r.have |= StepRecord::river;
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
        StepRecord& r = records_[index(p)];
        if (r.stamp == generation_) hear_changes(r, index(p));
#ifdef NDEBUG
        if (r.stamp == generation_ && (r.have & bit) != 0) return (r.yes & bit) != 0;
#endif
        return learn(r, bit, p);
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

    [[gnu::noinline]] bool learn(StepRecord& r, uint8_t bit, const MapPosition& p) {
        if (r.stamp != generation_) {
            record(p);
        } else {
            check_record(r, p);
        }
        if ((r.have & bit) == 0) {
            const bool yes = work_out(bit, p);
            r.have |= bit;
            r.yes = static_cast<uint8_t>(yes ? r.yes | bit : r.yes & ~bit);
        }
        return (r.yes & bit) != 0;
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

    void check_record([[maybe_unused]] StepRecord& r, [[maybe_unused]] const MapPosition& p) {
#ifndef NDEBUG
        if (r.checked == flood_) return;
        r.checked = flood_;
        for (uint8_t bit = 1; bit <= StepRecord::passes; bit = static_cast<uint8_t>(bit << 1)) {
            if ((r.have & bit) == 0) continue;
            if (work_out(bit, p) != ((r.yes & bit) != 0)) stale(p);
        }
        // The tile's facts as the record holds them, worked out afresh.
        StepRecord fresh = r;
        TileCell facts;
        if ((r.have & StepRecord::surface) != 0) {
            work_out(facts, TileCell::surface, p);
            note_surface(fresh, facts);
        }
        if ((r.have & StepRecord::costs) != 0) {
            work_out(facts, TileCell::costs, p);
            note_costs(fresh, facts);
            if ((r.have & StepRecord::plain) != 0 && !plain_without_weather(facts))
                fresh.plain_cost = plain_with_weather(facts, zone_weather_cost(p));
        }
        if ((r.have & StepRecord::river) != 0) {
            work_out(facts, TileCell::river_bit, p);
            note_river(fresh, facts);
        }
        if (fresh.kind != r.kind || fresh.coast != r.coast || !same_bits(fresh.road_cost, r.road_cost) ||
            !same_bits(fresh.plain_cost, r.plain_cost) || fresh.road_edges != r.road_edges ||
            fresh.river_edges != r.river_edges) {
            stale(p);
        }
#endif
    }

    static bool same_bits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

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
            case StepRecord::zone:
                return in_zone_of_control(p);
            case StepRecord::river_counts:
                return !river_frozen_at(game_, p) && !game_.unit_tile_alignment_match(unit_, tile_cell(game_, p));
            case StepRecord::open:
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
    bool weather_counts_;
    bool naval_;
    MovementGrids& grids_;
    uint32_t flood_;
    uint32_t generation_;
    std::shared_ptr<StepRecords> kept_records_;
    StepRecords& records_;
};

}  // namespace qz7
