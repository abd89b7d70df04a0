#pragma once
// The three sea region maps, kept from one computer's turn to the next. Their floods cross every sea
// cell of the map, while what they depend on changes in few places: open sea of the sea country with
// nothing on it always lets a ship through, and only the coasts (their holders, whether neutral or of
// the enemy, their ports) and the sea cells with a resource can open or close a way. Each side to move
// keeps its own maps, each with the answers those cells gave when it was made; a map is made again
// only when one of them answers otherwise now, or the tiles' own facts (read in one pass, a small part
// of a flood's cost) differ, or the game plays another campaign or map. Debug builds make every map
// afresh and hold the kept one against it, so a cell of change this misses fails a test.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/cell_runs.h"
#include "engine/core/grid.h"
#include "engine/core/shortcuts.h"
#include "engine/core/ref.h"
#include "engine/records/campaign.h"
#include "engine/records/small_records.h"

namespace qz7 {

class Game;

class KeptNavalMaps {
  public:
    // The map of the rules `blocking` and `ports` into `attribute`: the kept one when its cells of
    // change answer as they did, else made(map) fills a fresh grid. A kept map goes back into the
    // attribute as the same grid when that still holds its cells, else as a fresh copy.
    template <class Make>
    void compute(Game& game, Ref<Map<int32_t>>& attribute, bool blocking, bool ports, Make&& make) {
        if (!shortcuts_on()) {
            // The plain way: every map made afresh. What is kept stays true, being held against the
            // cells' answers at every use.
            auto fresh = Map<int32_t>::make(game_width(game), game_height(game));
            make(*fresh);
            attribute = fresh;
            return;
        }
        // Which side moves decides which coasts are the enemy's: each side keeps its own.
        Variant& v = variants_[(side_to_move(game) ? 4 : 0) + (blocking ? 2 : 0) + (ports ? 1 : 0)];
        find_cells(game);
        answers(game, blocking, ports, scratch_);
        if (!v.map.empty() && scratch_ == v.answers) {
#ifndef NDEBUG
            auto fresh = Map<int32_t>::make(width_, height_);
            make(*fresh);
            if (!v.map.holds(fresh->cells())) stale(blocking, ports);
#endif
            hand_out(v, attribute);
            return;
        }
        // Kept only once made whole: a failure of the fill leaves nothing behind. The map made goes
        // into the attribute as it is; what is kept is its runs.
        auto made = Map<int32_t>::make(width_, height_);
        make(*made);
        v.map.assign(made->cells());
        v.answers.swap(scratch_);
        attribute = made;
        v.handed_out = attribute.shared();
    }

  private:
    struct Variant {
        CellRuns<int32_t> map;  // the cells as made, row by row
        // The grid last put in the attribute, while something else holds it.
        std::weak_ptr<Map<int32_t>> handed_out;
        std::vector<uint8_t> answers;  // of each cell of change, in the order of cells_
    };

    // Finds the cells of change, anew when the game plays on another campaign or map than they were
    // found on or its tiles' own facts changed, and then forgets the maps kept.
    void find_cells(Game& game);
    static bool side_to_move(const Game& game);
    static int32_t game_width(const Game& game);
    static int32_t game_height(const Game& game);
    void answers(Game& game, bool blocking, bool ports, std::vector<uint8_t>& out);
    void hand_out(Variant& v, Ref<Map<int32_t>>& attribute);
    [[noreturn]] static void stale(bool blocking, bool ports);

    struct Surface {
        int32_t type_id = 0;
        int32_t edge_id = 0;
        int32_t flags = 0;  // 1 owned by the sea country, 2 open sea with a resource
        bool operator==(const Surface&) const = default;
    };

    Ref<Campaign> campaign_;
    Ref<Map<Ref<Tile>>> tiles_;
    int32_t width_ = 0;
    int32_t height_ = 0;
    CellRuns<Surface> surfaces_, scratch_surfaces_;  // row by row
    std::vector<MapPosition> cells_;  // the coasts and the sea cells with a resource
    Variant variants_[8];
    std::vector<uint8_t> scratch_;
};

}  // namespace qz7
