#pragma once
// Working grids of the supply and spotting flood fills and of the path searches. Every fill must start
// from all-zero grids and an empty queue; clearing two full map grids per fill would cost more than most
// fills themselves, since a fill touches a few dozen cells of a map of thousands. So a fill borrows a
// set of grids and hands it back clean: only the cells it marked are cleared. Sets are kept per thread
// and per map size, and a fill that runs while another holds a set simply borrows another one. The
// grids only the path searches use (real costs, the way back, the fallback list's marks) are made the
// first time a search borrows the set.
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/grid.h"
#include "engine/core/ref.h"
#include "engine/core/values.h"
#include "engine/movement/flood_nodes.h"

namespace qz7 {

class FloodGrids {
  public:
    FloodGrids(int32_t width, int32_t height);
    ~FloodGrids();
    FloodGrids(const FloodGrids&) = delete;
    FloodGrids& operator=(const FloodGrids&) = delete;

    const Ref<Map<int32_t>>& visited() const { return set_->visited; }
    const Ref<Map<int32_t>>& costs() const { return set_->costs; }
    const Ref<Map<float>>& distances() const { return set_->distances; }

    // The cells at a position on the map, unchecked: the fills only ask for the seed, whose tile they
    // have read, and for neighbours within the map's bounds.
    int32_t& visited_at(const MapPosition& p) { return set_->visited_cells[cell(p)]; }
    int32_t& cost_at(const MapPosition& p) { return set_->cost_cells[cell(p)]; }
    float& distance_at(const MapPosition& p) { return set_->distance_cells[cell(p)]; }

    // The queue of the fill, first in first out.
    void push(const MapPosition& p) { set_->queue.push_back(p); }
    bool queue_empty() const { return set_->head == set_->queue.size(); }
    MapPosition pop() { return set_->queue[set_->head++]; }

    // Queues the seed of a fill; a seed off the map fails here, before any unchecked cell.
    void start(const MapPosition& seed) {
        visited()->item(seed);
        push(seed);
    }
    // The next tile of the fill, marked as taken.
    MapPosition take() {
        const MapPosition p = pop();
        mark(p);
        return p;
    }

    // Sets the visited mark of a cell to 1. Costs and distances may only be written on marked cells,
    // which is what lets the release clear just these.
    void mark(const MapPosition& p) {
        visited_at(p) = 1;
        set_->touched.push_back(p);
    }
    // Lists a cell the caller writes through the grids themselves for clearing at the release; the
    // path searches write every grid only on cells they list here.
    void touch(const MapPosition& p) { set_->touched.push_back(p); }

    // The path searches' own grids, made on first use and cleared at the touched cells as the others.
    const Ref<Map<float>>& real_costs();
    Map<MapPosition>& predecessors();
    const Ref<Map<int32_t>>& listed();

    struct Set {
        Ref<Map<int32_t>> visited;
        Ref<Map<int32_t>> costs;
        Ref<Map<float>> distances;
        int32_t* visited_cells = nullptr;
        int32_t* cost_cells = nullptr;
        float* distance_cells = nullptr;
        int32_t width = 0;
        std::vector<MapPosition> queue;
        size_t head = 0;
        std::vector<MapPosition> touched;
        Ref<Map<float>> real_costs;
        Ref<Map<MapPosition>> predecessors;
        Ref<Map<int32_t>> listed;
    };

  private:
    size_t cell(const MapPosition& p) const {
        return static_cast<size_t>(p.y) * static_cast<size_t>(set_->width) + static_cast<size_t>(p.x);
    }

    Set* set_;
};

// The floods that need no grids of the game's: one node array per thread, marked by a rising number,
// so a flood neither allocates nor clears anything. A seed off the map fails here, before any
// unchecked node.
template <class Nodes>
void start_flood(Nodes& nodes, const MapPosition& seed) {
    nodes.new_flood();
    nodes.checked(seed);
    nodes.push(seed);
}

// The next tile of the flood, marked as taken, and its node; the seed, taken before anything reached
// it, starts at nothing.
template <class Nodes>
std::pair<MapPosition, typename Nodes::Node*> take_next(Nodes& nodes) {
    const MapPosition p = nodes.pop();
    auto& node = nodes.at(p);
    if (!nodes.reached(node)) nodes.set_cost(node, typename Nodes::CostType{});
    nodes.reach(node);
    return {p, &node};
}

// The nodes of the supply and spotting floods, which need no way back.
using SupplyNodes = FloodNodes<int32_t, false>;
using SpottingNodes = FloodNodes<float, false>;
static_assert(sizeof(SupplyNodes::Node) == 8 && sizeof(SpottingNodes::Node) == 8);

}  // namespace qz7
