#pragma once
// What the opponent of the side to move sees (the computer's fog-of-war map), kept from one rebuild to the
// next. The computer's moves are played back one at a time and the map is rebuilt after each, while a
// move changes what stands on a few cells. Each rebuild reads the facts its views depend on, cell by cell
// (who stands there and on which side, the resource, the tile's control, the trench, the weather), and
// compares them with those of the last rebuild; while the game reported every change at its place
// (MovementGrids' places of change), it reads only those places and the cells that held a unit, resource
// or trench, not the whole map. Only the cells that changed, and the views of the
// openers near them (within their widest spotting range and one more, for the units next to a tile in
// view), are worked out again; a change that only the cell's own views read (its unit's strength, the
// spotting ranges there) leaves the openers near it as they were. A change of anything the whole map reads (the side to move, the options,
// the countries' alignments, the weather zones, another campaign or map) works everything out again.
// Debug builds work every rebuild out afresh as well and throw when the kept answer differs.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/grid.h"
#include "engine/records/small_records.h"

namespace qz7 {

class Game;

class KeptAiFog {
  public:
    KeptAiFog() = default;
    // One that answers a single rebuild from nothing and keeps nothing for a next one: it leaves out the
    // facts of the cells and the views of the openers, which only a next rebuild reads.
    struct Once {};
    explicit KeptAiFog(Once) : once_(true) {}

    // The value of every cell (row after row) that a rebuild from an unknown map leaves; at least
    // hidden everywhere.
    const std::vector<int8_t>& levels(Game& game);

    // What one cell holds that the views read; unreadable parts are left at their defaults.
    struct CellFacts {
        const void* unit = nullptr;
        const void* resource = nullptr;
        const void* tile = nullptr;
        const void* trench = nullptr;
        const void* resource_entry = nullptr;
        int32_t unit_id = -1, unit_type = -1, unit_control = -1, unit_country = -1, unit_strength = -1;
        int32_t sub_mode = -1, unit_land_range = -1, unit_naval_range = -1;
        int32_t resource_id = -1, resource_land_range = -1, resource_naval_range = -1;
        int32_t tile_type = -1, tile_country = -1, tile_control = -1, tile_edge = -1;
        int32_t trench_id = -1, weather = -1;
        bool operator==(const CellFacts&) const = default;
    };
    // What every view reads.
    struct WholeFacts {
        const void* campaign = nullptr;
        const void* options = nullptr;
        const void* layers[8] = {};
        int32_t width = 0, height = 0, difficulty = 0;
        bool axis_turn = false, tuvo = false, ai = false, weather = false, axis_ai = false;
        std::vector<int32_t> alignments;
        std::vector<int32_t> zones;
        bool operator==(const WholeFacts&) const = default;
    };

    // The answers of "a unit of the viewing side next to it" of the last rebuilds, each marked with the
    // number of its round, so that the grid is not made and cleared for every rebuild. An answer reads
    // the units on the cell's neighbours (their kinds and sides) and the tiles there and on the cell:
    // a rebuild that follows the changes from the last one (keep_round) keeps that round's answers and
    // clears those on and next to a changed cell; any other starts a new round.
    struct AdjacencyMarks {
        // One mark a cell, row after row: the round times two, and one more for a unit next to it.
        class Grid {
          public:
            Grid() = default;
            Grid(int32_t width, int32_t height)
                : width_(width), height_(height), cells_(static_cast<size_t>(width) * static_cast<size_t>(height)) {}
            int32_t width() const { return width_; }
            int32_t height() const { return height_; }
            int16_t& item(int32_t x, int32_t y) {
                if (x < 0 || x >= width_) raise_index_failure("Map x", x, 0, width_ - 1);
                if (y < 0 || y >= height_) raise_index_failure("Map y", y, 0, height_ - 1);
                return cells_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)];
            }

          private:
            int32_t width_ = 0;
            int32_t height_ = 0;
            std::vector<int16_t> cells_;
        };
        Grid marks;
        int32_t round = 0;
        bool keep_round = false;
    };

    // What the scan of the cells compares first, one small record a cell: the facts of its tile and the
    // weather it saw, and whether the cell held anything else (a unit, resource or trench), whose whole
    // facts are kept apart, in the slot held - 1, as are those of a cell without a tile or with a fact
    // that does not fit here. Most cells of a map hold nothing but their tile. The views read a tile
    // only for these facts, so a bare cell's tile object is not kept: the game puts none on the map
    // once the campaign is made (the tiles' own layers, kept_fills.h), and one with the same facts
    // would show the same.
    struct TileFacts {
        int16_t weather = -1;
        int16_t tile_type = -1, tile_country = -1, tile_control = -1;
        int32_t tile_edge = -1;  // a mask of the sides, with high bits for land
        uint32_t held = 0;
    };
    static_assert(sizeof(TileFacts) == 16);

    // The lists of one opener's views at a time (list_into empties each before it fills it).
    struct ViewLists {
        std::vector<MapPosition> units, resources, land, sea;
    };

  private:
    // The cells an opener's views raise, with the value each raises them to.
    struct Views {
        int32_t reach = 0;
        std::vector<std::pair<MapPosition, int32_t>> seen;
    };

    // For each cell, how many entries of the openers' views raise it to the own and to the spotted
    // value (the only two a view raises to), in pages of cells made where a view first reaches: the
    // views cover the land and sea around the openers, not the whole map.
    struct Seen {
        uint32_t own = 0;
        uint32_t spotted = 0;
    };
    class SeenCounts {
      public:
        static constexpr size_t kPageBits = 6;
        static constexpr size_t kPageCells = size_t{1} << kPageBits;
        void reset(size_t cells) {
            pages_.clear();
            pages_.resize((cells + kPageCells - 1) >> kPageBits);
        }
        Seen at(size_t i) const {
            const std::unique_ptr<Seen[]>& page = pages_[i >> kPageBits];
            return page ? page[i & (kPageCells - 1)] : Seen{};
        }
        // Whether a view reached a cell of page k (cells k * kPageCells on); the others count none.
        bool page_made(size_t k) const { return pages_[k] != nullptr; }
        Seen& operator[](size_t i) {
            std::unique_ptr<Seen[]>& page = pages_[i >> kPageBits];
            if (!page) page = std::make_unique<Seen[]>(kPageCells);
            return page[i & (kPageCells - 1)];
        }

      private:
        std::vector<std::unique_ptr<Seen[]>> pages_;
    };

    // The facts kept of cell i, whose tile is now t: a bare cell's tile object is not kept.
    CellFacts kept_facts(size_t i, const void* t) const;
    void keep_facts(size_t i, const CellFacts& f);

    bool once_ = false;
    bool valid_ = false;
    WholeFacts whole_;
    WholeFacts whole_now_;  // read at each rebuild, then compared with those kept
    std::vector<TileFacts> tiles_;
    // The whole facts of the cells that hold more than a tile, in slots used again once their cell holds
    // nothing more (free_slots_), and those cells in the order of the map.
    std::vector<CellFacts> held_;
    std::vector<uint32_t> free_slots_;
    std::vector<size_t> held_cells_;
    // The count of the game's reported changes of anything (a new fog map of the side to move aside,
    // which writes none of the layers read here), of sides and of places when the cells were last read:
    // while none of anything, only the places of change and the cells that held something are
    // read again, and while none of sides either, a bare cell that still holds nothing is told unchanged
    // without reading its tile.
    const void* heard_grids_ = nullptr;
    uint32_t heard_generation_ = 0;
    uint32_t heard_sides_ = 0;
    uint64_t heard_places_ = 0;  // the places of change heard (MovementGrids::places_heard())
    std::vector<int8_t> own_;         // what each cell's own unit and resource raise it to
    std::vector<uint8_t> opener_;     // the cell opens views
    std::unordered_map<size_t, Views> views_;  // of the openers
    Views views_once_;                         // of each opener in turn, when nothing is kept
    std::vector<size_t> openers_;     // the cells that open views
    // The counts let a rebuild work out again only the cells whose views or own values changed.
    SeenCounts seen_;
    std::vector<int8_t> levels_;
    AdjacencyMarks adjacency_;
    // The working lists of a rebuild, emptied at its start, their room kept from one to the next.
    struct Work {
        std::vector<size_t> reads;                 // the cells to read
        std::vector<MapPosition> changed;          // the cells that changed
        std::vector<MapPosition> seen_changed;     // those whose change other cells' views read
        std::vector<MapPosition> redo;             // the cells worked out again
        std::vector<size_t> touched;               // the cells whose level is worked out again
        ViewLists lists;
    };
    Work work_;
};

}  // namespace qz7
