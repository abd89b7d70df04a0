#pragma once
// Working grids of the supply and spotting flood fills. Every fill must start from all-zero grids and
// an empty queue; clearing two full map grids per fill would cost more than most fills themselves, since
// a fill touches a few dozen cells of a map of thousands. So a fill borrows a set of grids and hands it
// back clean: only the cells it marked are cleared. Sets are kept per thread and per map size, and a
// fill that runs while another holds a set simply borrows another one.
#include <cstdint>
#include <deque>
#include <vector>

#include "engine/core/grid.h"
#include "engine/core/ref.h"
#include "engine/core/values.h"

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
    std::deque<MapPosition>& queue() { return set_->queue; }

    // Sets the visited mark of a cell to 1. Costs and distances may only be written on marked cells,
    // which is what lets the release clear just these.
    void mark(const MapPosition& p) {
        set_->visited->put(1, p);
        set_->touched.push_back(p);
    }

    struct Set {
        Ref<Map<int32_t>> visited;
        Ref<Map<int32_t>> costs;
        Ref<Map<float>> distances;
        std::deque<MapPosition> queue;
        std::vector<MapPosition> touched;
    };

  private:
    Set* set_;
};

}  // namespace qz7
