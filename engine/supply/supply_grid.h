#pragma once
// What a land supply fill reads of a tile, copied into one flat cell. A fill tests every tile it meets
// up to eight times and a supply run makes a few hundred fills, so following the tile, terrain, road and
// country objects on each test costs more than all the rest of the fill. The tiles do not change while
// supply is worked out, so a run copies each tile the first time a fill touches it and every later test
// reads the copy.
//
// Country lookups that can fail (an id naming no country in a damaged campaign) are not made when the
// copy is taken: the cell says the answer is unknown and the step makes the lookup itself when it needs
// it, so it fails exactly where and when it would have without the copy.
#include <climits>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/game.h"
#include "engine/hex/hex_grid.h"

namespace qz7 {

// Kept small: a run's cells of a full map are read over and over by every fill.
struct SupplyCell {
    uint32_t generation = 0;  // the run the cell was copied in
    int32_t type_id = 0;
    int32_t country_id = 0;
    int32_t control_id = 0;
    int32_t tile_cost = 0;
    int32_t terrain_cost = 0;  // 0 without terrain
    int32_t control_alignment = 0;
    uint8_t coast_blocks_land = 0;  // bit d: its coastline blocks a step onto land in direction d
    uint8_t road_edges = 0;         // the road's edge bits of the eight compass sides, 0 without a road
    bool control_known = false;     // control_alignment holds the controller's alignment
    bool owner_known = false;       // owner_fully_mobilized holds the owner's mobilization
    bool owner_fully_mobilized = false;
    bool impassable = false;  // terrain no one enters
};
static_assert(sizeof(SupplyCell) <= 36);

// The copy of the tile at p, taken now. Fails as reading the tile itself would when there is none.
SupplyCell supply_cell(Game& game, const MapPosition& p);

// The cost of entering a tile by a step in direction d: the tile's own cost, plus its terrain's unless a
// road on it leads back the way the step came. Never below 0: a damaged campaign with negative costs
// would otherwise let a ring of tiles lower its own costs for ever.
inline int32_t supply_step_cost(const SupplyCell& next, Direction d) {
    const int32_t back = (compass_of(d) + 4) % 8;  // the compass side the step comes in by
    int64_t cost = next.tile_cost;
    if (((static_cast<uint32_t>(next.road_edges) >> back) & 1u) == 0) cost += next.terrain_cost;
    if (cost < 0) return 0;
    return cost > INT32_MAX ? INT32_MAX : static_cast<int32_t>(cost);
}

// The country of that id, or none when the campaign has no country there.
const Country* known_country(Game& game, int32_t id);

// The controller's alignment and the owner's mobilization, looked up in the game when the cell does not
// know them (which fails as the lookup does).
int32_t looked_up_control_alignment(Game& game, const SupplyCell& cell);
bool looked_up_owner_fully_mobilized(Game& game, const SupplyCell& cell);
inline int32_t control_alignment(Game& game, const SupplyCell& cell) {
    return cell.control_known ? cell.control_alignment : looked_up_control_alignment(game, cell);
}
inline bool owner_fully_mobilized(Game& game, const SupplyCell& cell) {
    return cell.owner_known ? cell.owner_fully_mobilized : looked_up_owner_fully_mobilized(game, cell);
}

// The tiles' copies for one supply run. Opening a run while one is open for the same game joins it, so a
// driver opens the run once and every fill it makes shares the copies; a fill called on its own opens a
// run of its own and copies only the tiles it touches.
class SupplyRun {
  public:
    explicit SupplyRun(Game& game);
    ~SupplyRun();
    SupplyRun(const SupplyRun&) = delete;
    SupplyRun& operator=(const SupplyRun&) = delete;

    // The copy of the tile at p; a position off the map fails as reading the tile map there does.
    [[gnu::always_inline]] const SupplyCell& at(const MapPosition& p) {
        if (p.x < 0 || p.y < 0 || p.x >= grid_->width || p.y >= grid_->height) [[unlikely]]
            return off_map(p);
        const size_t i = static_cast<size_t>(p.y) * static_cast<size_t>(grid_->width) + static_cast<size_t>(p.x);
        SupplyCell& cell = *reinterpret_cast<SupplyCell*>(grid_->bases[i / kPageCells] + i * sizeof(SupplyCell));
        if (cell.generation != grid_->generation) [[unlikely]]
            return copy(i, p);
        return cell;
    }

    // Where the HQs of the map stand, in the order of a scan by columns, when a run is open for the game;
    // none otherwise. Units neither move nor leave while supply is worked out (only their supply and
    // commands change), so the list is made once per run.
    static const std::vector<MapPosition>* hq_positions(const Game& game);

    // The copies are kept in pages of 64 cells, made where a fill first touches a tile: the fills go
    // over land and its coasts, and a map of wide seas would otherwise pay for every cell of them.
    static constexpr size_t kPageCells = 64;
    struct Grid {
        const Game* game = nullptr;
        int32_t width = 0;
        int32_t height = 0;
        uint32_t generation = 0;
        // Page k's address less the bytes of the k * kPageCells cells before it, so that a read by
        // row-major index adds the index's bytes to the one base it loads; a page not made is the
        // blank page, whose cells were never copied.
        std::vector<uintptr_t> bases;
        std::vector<std::unique_ptr<SupplyCell[]>> pages;  // the pages made, null where none is
        bool hqs_listed = false;
        std::vector<MapPosition> hqs;
    };

  private:
    [[noreturn]] const SupplyCell& off_map(const MapPosition& p);
    // The first touch of a tile in the run, kept out of the lookup that every step makes: copies the
    // tile at p (index i) into its page, making the page when it is the blank one.
    [[gnu::noinline]] SupplyCell& copy(size_t i, const MapPosition& p);

    Game* game_;
    Grid* grid_;
    bool owner_;  // this run opened the grid and closes it
};

}  // namespace qz7
