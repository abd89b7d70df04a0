#pragma once
// The tiles a range fill takes up from a position, kept from one ask to the next. The computer's
// assessment weighs the same places against their surroundings in every pass of a turn, and its reach
// tests fill the same ranges around the same targets, while these fills read only the tiles' own layers
// (surface, edges, costs, terrain features), which nothing changes as units move. A kept fill goes when
// the game reports a change of anything (movement_state_changed(); the movement answers hear the same,
// movement_grids.h), for another campaign or map, and nothing is kept while a stretch of fresh movement
// answers lasts; a change of sides alone (movement_sides_changed(): control, ownership) keeps them. Debug builds hold a kept fill against a fresh one at every use, so a change that was not
// reported fails a test instead of giving a wrong range.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/grid.h"
#include "engine/core/ref.h"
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
            if (kept_.size() >= kMostKept) kept_.clear();
            return kept_.emplace(key, made(fill)).first->second;
        }
#ifndef NDEBUG
        if (*made(fill) != *at->second) stale(key);
#endif
        return at->second;
    }

    void changed() {
        kept_.clear();
    }
    void begin_fresh() {
        ++fresh_;
        kept_.clear();
    }
    void end_fresh() {
        --fresh_;
    }

  private:
    static constexpr size_t kMostKept = 16384;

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
};

}  // namespace qz7
