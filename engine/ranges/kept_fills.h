#pragma once
// The tiles a range fill takes up from a position, kept from one ask to the next. The computer's
// assessment weighs the same places against their surroundings in every pass of a turn, and its reach
// tests fill the same ranges around the same targets, turn after turn, while these fills read only the
// tiles' own layers (surface, edges, costs, terrain features), which the game itself never writes once
// the campaign is made. A kept fill goes when a change of anything is reported
// (movement_state_changed(); the movement answers hear the same, movement_grids.h), for another
// campaign or map, or when too many tiles are kept; it stays through a change of anything but those
// layers (movement_state_changed_beside_tiles(): the hand-over of the turn, a new fog, and
// movement_neutral_ground_changed()) and through a stretch of fresh movement answers, during which
// none is used or kept. A change of
// sides alone (movement_sides_changed(): control, ownership) keeps them too. Debug builds hold a kept
// fill against a fresh one at every use, so a change that was not reported fails a test instead of
// giving a wrong range.
//
// The land and sea distances below also read what changes in play: whether a tile is neutral, and the
// regions map they are worked out on. A region map is known by what it holds, not by the object: the
// computer makes its region maps afresh every turn, mostly the same as the last. So they stay through
// the hand-over of the turn, a new fog and a stretch of fresh answers, and go at a change of anything
// (movement_state_changed()) and when a tile turns neutral or stops being so
// (movement_neutral_ground_changed()). The distance fields alone, a whole-map grid each, still go at
// every change of anything but the tiles' own layers and at the start of a stretch of fresh answers.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/cell_runs.h"
#include "engine/core/grid.h"
#include "engine/core/ref.h"
#include "engine/paths/land_distance_field.h"
#include "engine/records/campaign.h"
#include "engine/records/small_records.h"

namespace qz7 {

class Game;

class KeptFills {
  public:
    // The step costs of a fill: one a step, or the tiles' own costs with or without terrain features.
    enum class Rule : uint8_t { unit_steps, tile_and_terrain_costs, tile_costs };
    struct Key {
        MapPosition start;
        int32_t range = 0;
        int32_t mode = 0;
        Rule rule = Rule::unit_steps;
        bool any_tile = false;
        bool operator==(const Key&) const = default;
    };
    using Tiles = std::vector<MapPosition>;

    // The tiles of the fill in the order it takes them up, start first; fill(tiles) works them out
    // when they are not kept.
    template <class Fill>
    std::shared_ptr<const Tiles> tiles(Game& game, const Key& key, Fill&& fill) {
        if (!usable(game)) return made(fill);
        const auto at = kept_.find(key);
        if (at == kept_.end()) {
            std::shared_ptr<const Tiles> fresh = made(fill);
            if (kept_.size() >= kMostKept || kept_tiles_ + fresh->size() > kMostKeptTiles) {
                kept_.clear();
                kept_tiles_ = 0;
            }
            kept_tiles_ += fresh->size();
            return kept_.emplace(key, std::move(fresh)).first->second;
        }
#ifndef NDEBUG
        if (*made(fill) != *at->second) stale(key);
#endif
        return at->second;
    }

    // The land distances (engine/paths/land_distance.cpp) read the tiles' own layers too, and the
    // roads, the land regions and whether a tile is neutral. One distance from a start to a goal, every
    // distance from a start, and the tiles from which a goal can be reached (LandDistanceFloor), each
    // worked out by make() when not kept.
    struct LandKey {
        enum Kind : uint8_t { distance, field, walk_back, naval_distance };
        MapPosition from;
        MapPosition to;
        Kind kind = distance;
        bool add_terrain_cost = false;
        bool allow_neutral_tiles = false;
        uint64_t regions = 0;  // what the regions map holds, set here (region_maps_)
        bool operator==(const LandKey&) const = default;
    };
    struct LandWalkBack {
        // Row by row over the least box that holds every tile reaching the goal (a region of land is
        // a small part of a map of wide seas): 1 where the fill from the tile reaches it. The same
        // form holds the tiles the fill from the goal reaches (land_walk_back's ahead).
        std::vector<uint8_t> reaches;
        int32_t left = 0;
        int32_t top = 0;
        int32_t width = 0;
        int32_t height = 0;
        double cheapest_step = 0.0;  // the least cost of a step onto one of those tiles
        bool operator==(const LandWalkBack&) const = default;
        bool reaches_goal(const MapPosition& q) const {
            const int32_t x = q.x - left;
            const int32_t y = q.y - top;
            if (x < 0 || y < 0 || x >= width || y >= height) return false;
            return reaches[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] != 0;
        }
    };

    template <class Make>
    int32_t land_distance(Game& game, const LandKey& key, Make&& make) {
        return *land(game, land_regions(game), distances_, kMostDistances, key, make,
                     [](const int32_t& a, const int32_t& b) { return a == b; });
    }
    // The distance at sea (Game::calculate_naval_distance) reads the tiles' surface, edges and whether a
    // coast is neutral, and the sea regions: kept as the land distances.
    template <class Make>
    int32_t naval_distance(Game& game, const LandKey& key, Make&& make) {
        return *land(game, sea_regions(game), distances_, kMostDistances, key, make,
                     [](const int32_t& a, const int32_t& b) { return a == b; });
    }
    template <class Make>
    std::shared_ptr<const LandDistanceField> land_field(Game& game, const LandKey& key, Make&& make) {
        return land(game, land_regions(game), fields_, kMostFields, key, make, [&](const LandDistanceField& a, const LandDistanceField& b) {
            for (int32_t y = 0; y < game_height(); ++y)
                for (int32_t x = 0; x < game_width(); ++x)
                    if (a.to(MapPosition{x, y}) != b.to(MapPosition{x, y})) return false;
            return true;
        });
    }
    // The tiles from which key's goal can be reached. Two goals that reach each other are reached from
    // the same tiles, so a walk kept for one goal serves every goal of the tiles it both reaches and
    // is reached from: ahead() gives the tiles the fill from a goal reaches, worked out beside every
    // walk that is made. Debug builds walk back from every goal served so and compare.
    template <class Make, class Ahead>
    std::shared_ptr<const LandWalkBack> land_walk_back(Game& game, LandKey key, Make&& make, Ahead&& ahead) {
        if (!land_usable(game, land_regions(game))) return std::make_shared<const LandWalkBack>(make());
        key.regions = regions_id_;
        const auto at = walks_.find(key);
        if (at != walks_.end()) {
#ifndef NDEBUG
            if (!(make() == *at->second)) stale_land(key);
#endif
            return at->second;
        }
        if (walks_.size() >= kMostWalks) walks_.clear();
        for (const LandComponent& c : components_) {
            if (c.regions != key.regions || c.add_terrain_cost != key.add_terrain_cost ||
                c.allow_neutral_tiles != key.allow_neutral_tiles || !c.walk->reaches_goal(key.from) ||
                !c.ahead.reaches_goal(key.from))
                continue;
#ifndef NDEBUG
            if (!(make() == *c.walk)) stale_land(key);
#endif
            return walks_.emplace(key, c.walk).first->second;
        }
        std::shared_ptr<const LandWalkBack> made = std::make_shared<const LandWalkBack>(make());
        if (components_.size() >= kMostComponents) components_.clear();
        components_.push_back(LandComponent{key.regions, key.add_terrain_cost, key.allow_neutral_tiles, made, ahead()});
        return walks_.emplace(key, std::move(made)).first->second;
    }

    void changed() {
        kept_.clear();
        kept_tiles_ = 0;
        clear_land();
    }
    void changed_beside_tiles() {
        fields_.clear();
    }
    void neutral_ground_changed() {
        clear_land();
    }
    void begin_fresh() {
        ++fresh_;
        fields_.clear();
    }
    void end_fresh() {
        --fresh_;
    }

  private:
    static constexpr size_t kMostKept = 16384;
    // The tiles of all kept fills together (8 bytes each): a few turns of the computer's asks.
    static constexpr size_t kMostKeptTiles = size_t{1} << 17;
    static constexpr size_t kMostDistances = 16384;
    static constexpr size_t kMostFields = 64;
    static constexpr size_t kMostWalks = 256;
    static constexpr size_t kMostComponents = 64;

    struct LandKeyHash {
        size_t operator()(const LandKey& k) const {
            uint64_t h = static_cast<uint32_t>(k.from.x);
            for (const uint64_t v : {uint64_t(uint32_t(k.from.y)), uint64_t(uint32_t(k.to.x)), uint64_t(uint32_t(k.to.y)),
                                     k.regions,
                                     uint64_t(k.kind), uint64_t(k.add_terrain_cost), uint64_t(k.allow_neutral_tiles)})
                h = h * 0x100000001b3ull ^ v;
            return static_cast<size_t>(h);
        }
    };
    template <class T>
    using LandKept = std::unordered_map<LandKey, std::shared_ptr<const T>, LandKeyHash>;

    template <class T, class Make, class Same>
    std::shared_ptr<const T> land(Game& game, const Ref<Map<int32_t>>& regions, LandKept<T>& kept, size_t most,
                                  LandKey key, Make& make, Same&& same) {
        if (!land_usable(game, regions)) return std::make_shared<const T>(make());
        key.regions = regions_id_;
        const auto at = kept.find(key);
        if (at == kept.end()) {
            if (kept.size() >= most) kept.clear();
            return kept.emplace(key, std::make_shared<const T>(make())).first->second;
        }
#ifndef NDEBUG
        if (!same(make(), *at->second)) stale_land(key);
#else
        static_cast<void>(same);
#endif
        return at->second;
    }
    // Whether land distances may be kept now: as the fills, on the same roads. What the regions map
    // they are worked out on holds goes into regions_id_.
    bool land_usable(Game& game, const Ref<Map<int32_t>>& regions);
    static const Ref<Map<int32_t>>& land_regions(Game& game);
    static const Ref<Map<int32_t>>& sea_regions(Game& game);
    void clear_land() {
        distances_.clear();
        fields_.clear();
        walks_.clear();
        components_.clear();
        regions_.clear();
    }
    int32_t game_width() const { return width_; }
    int32_t game_height() const { return height_; }
    [[noreturn]] static void stale_land(const LandKey& key);

    struct KeyHash {
        size_t operator()(const Key& k) const {
            uint64_t h = static_cast<uint32_t>(k.start.x);
            for (const uint64_t v : {uint64_t(uint32_t(k.start.y)), uint64_t(uint32_t(k.range)),
                                     uint64_t(uint32_t(k.mode)), uint64_t(k.rule), uint64_t(k.any_tile)})
                h = h * 0x100000001b3ull ^ v;
            return static_cast<size_t>(h);
        }
    };

    template <class Fill>
    static std::shared_ptr<const Tiles> made(Fill& fill) {
        auto tiles = std::make_shared<Tiles>();
        fill(*tiles);
        return tiles;
    }
    // Whether fills may be kept now: none in a fresh stretch, and those of another campaign or map go.
    bool usable(Game& game);
    [[noreturn]] static void stale(const Key& key);

    // What the kept fills were worked out on, held so that no other map takes its place in memory.
    Ref<Campaign> campaign_;
    Ref<Map<Ref<Tile>>> tiles_;
    Ref<Map<Ref<Terrain>>> terrain_;
    int32_t width_ = 0;
    int32_t height_ = 0;
    int32_t fresh_ = 0;
    std::unordered_map<Key, std::shared_ptr<const Tiles>, KeyHash> kept_;
    size_t kept_tiles_ = 0;
    // The last few region maps the kept distances were asked on (the game switches between them and
    // makes them afresh), each with what it held when first seen, as runs of one region and a hash, and
    // the number that stands for what it holds: maps that hold the same have the same number. A map is
    // held weakly, so that one the game replaced goes; the weak reference tells it from another map
    // made later at the same address.
    struct HeldRegions {
        std::weak_ptr<Map<int32_t>> map;
        int32_t width = 0;
        int32_t height = 0;
        uint64_t hash = 0;
        CellRuns<int32_t> cells;
        uint64_t id = 0;
    };
    std::vector<HeldRegions> regions_;
    uint64_t regions_id_ = 0;    // the number of the map last asked on
    uint64_t last_regions_id_ = 0;  // the last number given
    Ref<ObjectLayer> roads_;
    LandKept<int32_t> distances_;
    LandKept<LandDistanceField> fields_;
    LandKept<LandWalkBack> walks_;
    // The walks made, each with the tiles its goal reaches, for the goals they serve as well.
    struct LandComponent {
        uint64_t regions = 0;
        bool add_terrain_cost = false;
        bool allow_neutral_tiles = false;
        std::shared_ptr<const LandWalkBack> walk;
        LandWalkBack ahead;
    };
    std::vector<LandComponent> components_;
};

}  // namespace qz7
