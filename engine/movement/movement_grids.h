#pragma once
// What the movement floods learn of the map, kept from one flood to the next. The computer asks for
// the ranges of every unit it meets many times over while nothing on the map moves, and most of a
// flood's work is asking the same questions of the same tiles: their surface, roads and rivers, who
// may enter them, whose zone of control covers them. The answers stay until the game changes under
// them, which the game reports by one call at each place of change: movement_state_changed() for
// anything (weather, diplomacy, the turn, a loaded game), movement_sides_changed(p) for the control or
// ownership of the tile at p, movement_state_changed_at(p) for a unit that came, left or changed at p, a
// resource or trench put there or taken away, or a new fog-of-war mark there. Stretches of play that change
// the game in many places at once hold a FreshMovementAnswers instead.
//
// Each cell carries the generation its answers belong to; a change of everything starts a new
// generation, so nothing is cleared. Debug builds check every kept answer against a fresh one the
// first time a flood reads it, so a place of change that forgot its call fails a test.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/records/small_records.h"

namespace qz7 {

class Game;
class UnitIndex;
class KeptFills;
class KeptShipRanges;

// The facts of a tile's own layers, the same for every unit: surface, cost, road, river, weather zone.
struct TileCell {
    enum : uint8_t { surface = 1, costs = 2, river_bit = 4, weather = 8 };
    uint32_t stamp = 0;
    uint32_t checked = 0;
    uint8_t have = 0;
    bool road = false;
    bool ground_costs = false;
    bool river = false;
    int32_t type_id = 0;
    int32_t edge_id = 0;
    int32_t movement_cost = 0;
    int32_t road_edge = 0;
    int32_t ground_cost = 0;
    int32_t river_edge = 0;
    int32_t weather_cost = 0;
};

// Everything a step onto a tile asks, for one kind of unit, in one small record, so that the inner
// loop of a flood reads one record per neighbour: the answers that depend on the unit's side and
// countries, and the tile's own facts as they count for that kind of unit. Each part is known once a
// flood has asked for it; `have` says which are.
struct StepRecord {
    enum : uint8_t {
        zone = 1,
        river_counts = 2,
        open = 4,
        passes = 8,
        surface = 16,
        costs = 32,
        river = 64,
        plain = 128,
    };
    enum : uint8_t { land_surface = 1, water_surface = 2 };
    uint32_t stamp = 0;
    uint32_t checked = 0;
    uint32_t heard = 0;       // the count of places of change the zone and passage answers were last held against
    uint32_t sides = 0;       // the count of changes of sides the river, entry and passage answers were held against
    float road_cost = 0.0f;   // a step onto the tile along a road entering it
    float plain_cost = 0.0f;  // any other step onto it, before rivers and zones of control
    uint8_t have = 0;
    uint8_t yes = 0;          // the answers of zone, river_counts, open and passes
    uint8_t road_edges = 0;   // the compass sides a road enters by
    uint8_t river_edges = 0;  // the compass sides a river runs along
    uint8_t coast = 0;        // the walk directions in which a land step out of the tile meets a closed coast
    uint8_t kind = 0;         // land_surface or water_surface, or neither
};

// The records of the cells, by row-major cell, in pages of cells made on the first ask of one of
// theirs: floods reach the cells around the units, and a map of wide open sea would otherwise carry a
// record of each tile, and of every kind of unit, for every one of its cells.
template <class Record>
class PagedCells {
  public:
    static constexpr size_t kPageBits = 6;
    static constexpr size_t kPageCells = size_t{1} << kPageBits;

    PagedCells() = default;
    explicit PagedCells(size_t cells) : pages_((cells + kPageCells - 1) >> kPageBits) {}

    // The record of a cell; one never asked before is empty.
    [[gnu::always_inline]] Record& operator[](size_t i) {
        std::unique_ptr<Record[]>& page = pages_[i >> kPageBits];
        if (!page) [[unlikely]]
            page = std::make_unique<Record[]>(kPageCells);
        return page[i & (kPageCells - 1)];
    }
    // Every record asked for so far.
    template <class F>
    void for_each(F&& f) {
        for (std::unique_ptr<Record[]>& page : pages_)
            if (page)
                for (size_t k = 0; k < kPageCells; ++k) f(page[k]);
    }

  private:
    std::vector<std::unique_ptr<Record[]>> pages_;
};

// The step records of one kind of unit.
using StepRecords = PagedCells<StepRecord>;

// Everything of a unit and the options that the side answers depend on.
struct SideKey {
    bool other_side = false;
    bool fog_of_war = false;
    bool weather = false;
    int32_t type_id = 0;
    int32_t country_id = 0;
    int32_t control_id = 0;
    bool weather_counts = false;  // the unit pays for the weather of the tiles it enters
    bool operator==(const SideKey&) const = default;
};

class MovementGrids {
  public:
    // Starts a flood on the game: a game of another campaign, options or map starts afresh. Returns
    // the flood's number, which the debug check of the cells goes by.
    uint32_t begin_flood(Game& game);

    // Everything may have changed.
    void changed();
    // A new fog-of-war map of the side to move: everything the floods read may have changed, but the
    // unit, resource, trench, tile and weather layers only where their writes reported it, so the places
    // of change go on for a reader of those layers alone (layer_generation()).
    void fog_renewed();
    // A unit came, left or changed at p: the zones of control around p and the passage of p. Each cell
    // keeps the number of the last such change at or next to it; a step record drops its zone and
    // passage answers when it is read after one (KeptAnswers).
    void changed_at(const MapPosition& p);
    // The control or ownership of the tile at p changed: the answers that depend on whose ground a tile
    // is (a river's crossing, entry, passage) go; the tiles' facts and the zones of control stay.
    void sides_changed(const MapPosition& p);

    uint32_t generation() const { return generation_; }
    // The count of the changes of everything but those of the fog of war alone (fog_renewed()): while it
    // stands, every write of the unit, resource, trench, tile and weather layers since has its place
    // among the places of change.
    uint32_t layer_generation() const { return layer_generation_; }
    uint32_t changes() const { return changes_; }
    uint32_t side_changes() const { return side_changes_; }
    // A stretch of fresh answers is open: the game changes without reporting each change.
    bool fresh() const { return fresh_ > 0; }
    uint32_t last_change(size_t i) const { return last_change_[i]; }
    int32_t width() const { return width_; }
    int32_t height() const { return height_; }

    // The places of change (changed_at and sides_changed), as row-major cells in the order reported,
    // for a reader that works out again only what changed (the computer's kept fog): it keeps the count
    // it had heard, places_heard(), and asks for those after it. A change of everything but a new fog
    // map, or more places than are kept, loses them; places_since() then answers false, and the reader
    // reads everything. A reader of what the fog map changes checks generation() as well.
    uint64_t places_heard() const { return places_lost_ + places_.size(); }
    template <class F>
    bool places_since(uint64_t heard, F&& f) const {
        if (heard < places_lost_ || heard > places_heard()) return false;
        for (size_t k = static_cast<size_t>(heard - places_lost_); k < places_.size(); ++k) f(size_t{places_[k]});
        return true;
    }

    TileCell& tile(const MapPosition& p) { return tiles_[index(p)]; }
    // The ships' movement ranges kept from one ask to the next (movement_range.cpp), made on first use.
    std::shared_ptr<KeptShipRanges> ship_ranges;
    // The cells of one kind of unit, made on the first flood that asks; a flood holds them for its
    // life, so a flood within it may make room for others.
    std::shared_ptr<StepRecords> side(const SideKey& key);

  private:
    size_t index(const MapPosition& p) const {
        return static_cast<size_t>(p.y) * static_cast<size_t>(width_) + static_cast<size_t>(p.x);
    }
    void note_place(const MapPosition& p);
    void lose_places();

    struct Signature {
        const void* campaign = nullptr;
        const void* options = nullptr;
        const void* tiles = nullptr;
        const void* units = nullptr;
        const void* fog = nullptr;
        const void* weather_map = nullptr;
        const void* countries = nullptr;
        bool axis_turn = false;
        int32_t season = 0;
        bool operator==(const Signature&) const = default;
    };

    uint32_t generation_ = 1;
    uint32_t layer_generation_ = 1;
    uint32_t flood_ = 0;
    int32_t width_ = 0;
    int32_t height_ = 0;
    Signature signature_;
    PagedCells<TileCell> tiles_;
    std::vector<std::pair<SideKey, std::shared_ptr<StepRecords>>> sides_;
    uint32_t changes_ = 0;
    uint32_t side_changes_ = 0;
    std::vector<uint32_t> last_change_;
    std::vector<uint32_t> places_;
    uint64_t places_lost_ = 0;  // places reported before places_[0], and one more for each loss
    int32_t fresh_ = 0;
    friend class FreshMovementAnswers;
};

// While one lives, every flood works its answers out afresh, and when the last one ends the game is
// taken as changed: for the phases of an end of turn and the scripts of a turn's start, which change
// units, control, countries and weather in many places. The index of the units on the map
// (engine/game/unit_index.h) works itself out afresh in the same stretches, and no range fill is kept
// (engine/ranges/kept_fills.h).
class FreshMovementAnswers {
  public:
    explicit FreshMovementAnswers(Game& game);
    ~FreshMovementAnswers();
    FreshMovementAnswers(const FreshMovementAnswers&) = delete;
    FreshMovementAnswers& operator=(const FreshMovementAnswers&) = delete;

  private:
    std::shared_ptr<MovementGrids> grids_;  // the game may close before the stretch ends
    std::shared_ptr<UnitIndex> units_;
    std::shared_ptr<KeptFills> fills_;
};

}  // namespace qz7
