/*
 * Lends sets of working grids from a per-thread pool. The constructor takes a set of the right
 * size or makes one, and the destructor zeroes the touched cells and returns it. As each thread
 * has its own pool, no lock is taken.
 */
#include "engine/supply/flood_grids.h"

#include <memory>

namespace qz7 {

namespace {

// A handful of sets covers the deepest nesting of fills; more are made on demand and dropped on
// release, so a burst never keeps memory for good.
constexpr size_t kKeptSets = 4;

std::vector<std::unique_ptr<FloodGrids::Set>>& free_sets() {
    thread_local std::vector<std::unique_ptr<FloodGrids::Set>> sets;
    return sets;
}

}  // namespace

FloodGrids::FloodGrids(int32_t width, int32_t height) {
    auto& sets = free_sets();
    std::unique_ptr<Set> set;
    // Searches from the back, so the set released last is reused first.
    for (size_t i = sets.size(); i-- > 0;) {
        if (sets[i]->visited->width() == width && sets[i]->visited->height() == height) {
            set = std::move(sets[i]);
            // The moved-from slot is null and must go, or the next search would dereference it.
            sets.erase(sets.begin() + static_cast<std::ptrdiff_t>(i));
            break;
        }
    }
    if (!set) {
        set = std::make_unique<Set>();
        set->visited = Map<int32_t>::make(width, height);
        set->costs = Map<int32_t>::make(width, height);
        set->distances = Map<float>::make(width, height);
        set->visited_cells = set->visited->data();
        set->cost_cells = set->costs->data();
        set->distance_cells = set->distances->data();
        // The width is the row stride of cell(): at width 100, x 3 and y 2 give index 203.
        set->width = width;
    }
    set_ = set.release();
}

const Ref<Map<float>>& FloodGrids::real_costs() {
    // The grid stays in the set after release, so later borrowers find it made.
    if (!set_->real_costs) set_->real_costs = Map<float>::make(visited()->width(), visited()->height());
    return set_->real_costs;
}

Map<MapPosition>& FloodGrids::predecessors() {
    if (!set_->predecessors)
        set_->predecessors = Map<MapPosition>::make(visited()->width(), visited()->height());
    return *set_->predecessors;
}

const Ref<Map<int32_t>>& FloodGrids::listed() {
    if (!set_->listed) set_->listed = Map<int32_t>::make(visited()->width(), visited()->height());
    return set_->listed;
}

FloodGrids::~FloodGrids() {
    // Takes ownership back; set_ still points to the same set, so cell() works below.
    std::unique_ptr<Set> set(set_);
    // Only cells on the map were marked: the seed was read first, the rest lie within bounds.
    for (const MapPosition& p : set->touched) {
        const size_t i = cell(p);
        set->visited_cells[i] = 0;
        set->cost_cells[i] = 0;
        set->distance_cells[i] = 0.0f;
    }
    if (set->real_costs || set->predecessors || set->listed) {
        for (const MapPosition& p : set->touched) {
            const size_t i = cell(p);
            if (set->real_costs) set->real_costs->data()[i] = 0.0f;
            if (set->predecessors) set->predecessors->data()[i] = MapPosition{};
            if (set->listed) set->listed->data()[i] = 0;
        }
    }
    // Clearing the vectors keeps their capacity for the next fill.
    set->touched.clear();
    set->queue.clear();
    set->head = 0;
    auto& sets = free_sets();
    // When four sets are already kept, this one is freed on leaving the destructor.
    if (sets.size() < kKeptSets) sets.push_back(std::move(set));
}

}  // namespace qz7
