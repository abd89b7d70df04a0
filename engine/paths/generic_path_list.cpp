// The searches that ignore what a unit would meet: the generic one for what flies, over any tile, and
// the convoy one, over the tiles and crossings a ship may use. Every step weighs one.
#include <cstddef>
#include <vector>

#include "engine/core/error_log.h"
#include "engine/core/failure.h"
#include "engine/core/query_counters.h"
#include "engine/core/shortcuts.h"
#include "engine/game.h"
#include "engine/movement/range_codes.h"
#include "engine/paths/path_search.h"

namespace qz7 {

namespace {

template <class Queueable, class Listable>
Ref<List<Ref<MapEdge>>> whole_step_search(Game& game, const MapPosition& start, const MapPosition& goal,
                                          PathSearchMaps<int32_t>& maps, Queueable&& queueable,
                                          Listable&& listable) {
    auto record = make_ref<List<Ref<MapEdge>>>();
    const int32_t w = game.map_width;
    const int32_t h = game.map_height;
    run_path_search(
        maps, start, goal,
        [&](const MapPosition& a, const MapPosition& b) {
            return game.calculate_distance_between_positions(a, b);
        },
        [w, h](const MapPosition& c, auto&& visit) { for_each_generic_path_neighbour(c, w, h, visit); },
        [](const MapPosition&, const MapPosition&, int32_t) { return 1; }, queueable, listable,
        [&](const MapPosition& c, const MapPosition& predecessor, int32_t cost) {
            record->extend(MapEdge::make(predecessor, c, static_cast<float>(cost)));
        });
    return record;
}

Ref<List<Ref<MapEdge>>> generic_search(Game& game, const MapPosition& start, const MapPosition& goal) {
    PathSearchMaps<int32_t> maps(game.map_width, game.map_height);
    return whole_step_search(
        game, start, goal, maps,
        [&](int32_t weight, const MapPosition& c, const MapPosition& next) {
            return game.queueable_generic_path_tile(weight, c, next, goal, maps.visited, maps.costs,
                                                    maps.estimates);
        },
        [&](int32_t weight, const MapPosition& c, const MapPosition& next) {
            return game.listable_generic_path_tile(weight, c, next, maps.visited, maps.costs);
        });
}

// The generic search reads nothing of the game but the size of its map, so its record for one start
// and goal is the same every time it is asked. Flyers ask it again and again on their way to the same
// goal (in each strike phase of a turn, and turn after turn), so the records of the latest searches
// are kept, a few hundred edges each, and handed out as copies the caller may change. The records
// belong to the thread, like the flood nodes, and know no game: the map's size is part of the key.
class KeptGenericRecords {
  public:
    struct Edge {
        MapPosition from;
        MapPosition to;
        float weight;
    };
    struct Record {
        int32_t width = 0;
        int32_t height = 0;
        MapPosition start;
        MapPosition goal;
        std::vector<Edge> edges;
    };

    const Record* find(int32_t width, int32_t height, const MapPosition& start, const MapPosition& goal) const {
        for (const Record& r : records_)
            if (r.width == width && r.height == height && r.start == start && r.goal == goal) return &r;
        return nullptr;
    }

    void keep(int32_t width, int32_t height, const MapPosition& start, const MapPosition& goal,
              const List<Ref<MapEdge>>& record) {
        const auto edges = static_cast<size_t>(record.count());
        // A longer record stays out, so that what is kept stays small on the largest maps too.
        if (edges > kLongestRecord) return;
        Record r{width, height, start, goal, {}};
        r.edges.reserve(edges);
        for (const Ref<MapEdge>& e : record) r.edges.push_back({e->node1, e->node2, e->weight});
        if (records_.size() < kMostRecords) {
            records_.push_back(std::move(r));
        } else {
            records_[next_] = std::move(r);
            next_ = (next_ + 1) % kMostRecords;
        }
    }

  private:
    static constexpr size_t kMostRecords = 48;
    static constexpr size_t kLongestRecord = 2048;
    std::vector<Record> records_;
    size_t next_ = 0;  // the oldest record, replaced next once all places are taken
};

KeptGenericRecords& kept_generic_records() {
    thread_local KeptGenericRecords kept;
    return kept;
}

Ref<List<Ref<MapEdge>>> copy_of(const KeptGenericRecords::Record& r) {
    auto record = make_ref<List<Ref<MapEdge>>>();
    for (const KeptGenericRecords::Edge& e : r.edges) record->extend(MapEdge::make(e.from, e.to, e.weight));
    return record;
}

}  // namespace

Ref<List<Ref<MapEdge>>> Game::calculate_generic_path_list(const MapPosition& start,
                                                          const MapPosition& goal) try {
    QZ7_COUNT_QUERY("calculate_generic_path_list");
    if (!shortcuts_on()) return generic_search(*this, start, goal);
    KeptGenericRecords& kept = kept_generic_records();
    if (const KeptGenericRecords::Record* r = kept.find(map_width, map_height, start, goal)) {
        Ref<List<Ref<MapEdge>>> record = copy_of(*r);
#ifndef NDEBUG
        if (!same_range(*record, *generic_search(*this, start, goal)))
            throw RuntimeFailure("a kept record of the generic path search differs from the search");
#endif
        return record;
    }
    Ref<List<Ref<MapEdge>>> record = generic_search(*this, start, goal);
    kept.keep(map_width, map_height, start, goal, *record);
    return record;
}
QZ7_ENGINE_GUARD("calculate_generic_path_list")

bool Game::queueable_generic_path_tile(int32_t weight, const MapPosition& current, const MapPosition& next,
                                       const MapPosition& goal, const Ref<IntegerMap>& visited,
                                       const Ref<IntegerMap>& costs, const Ref<RealMap>& estimates) try {
    return calculate_distance_between_positions(next, goal) < estimates->item(current) &&
           unreached_or_cheaper(*visited, *costs, current, next, weight);
}
QZ7_ENGINE_GUARD("queueable_generic_path_tile")

bool Game::listable_generic_path_tile(int32_t weight, const MapPosition& current, const MapPosition& next,
                                      const Ref<IntegerMap>& visited, const Ref<IntegerMap>& costs) try {
    return unreached_or_cheaper(*visited, *costs, current, next, weight);
}
QZ7_ENGINE_GUARD("listable_generic_path_tile")

Ref<List<Ref<MapEdge>>> Game::calculate_naval_convoy_path_list(const MapPosition& start,
                                                               const MapPosition& goal) try {
    QZ7_COUNT_QUERY("calculate_naval_convoy_path_list");
    // A convoy turns aside for nothing it meets: every avoidance switch of the naval tests is off.
    PathSearchMaps<int32_t> maps(map_width, map_height);
    return whole_step_search(
        *this, start, goal, maps,
        [&](int32_t weight, const MapPosition& c, const MapPosition& next) {
            return queueable_naval_path_tile(weight, c, next, goal, maps.visited, maps.costs, maps.estimates,
                                             false, false, false, false);
        },
        [&](int32_t weight, const MapPosition& c, const MapPosition& next) {
            return listable_naval_path_tile(weight, c, next, maps.visited, maps.costs, false, false, false,
                                            false);
        });
}
QZ7_ENGINE_GUARD("calculate_naval_convoy_path_list")

}  // namespace qz7
