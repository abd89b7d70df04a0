// The fog-of-war maps: what the side to move sees (its own map and which resources it has identified),
// and what its opponent sees (the computer reads it during its turn; it is then the player's view).
// Cells only ever rise during a rebuild, so the scan order does not matter.
#include <algorithm>
#include <cstdint>
#include <iterator>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/error_log.h"
#include "engine/core/failure.h"
#include "engine/core/shortcuts.h"
#include "engine/fog/kept_ai_fog.h"
#include "engine/fog/spotting_fill.h"
#include "engine/game.h"
#include "engine/hex/hex_grid.h"
#include "engine/hex/unrolled_walk.h"
#include "engine/movement/movement_grids.h"
#include "engine/records/exact_class.h"

namespace qz7 {

namespace {

void raise_fog(IntegerMap& map, const MapPosition& p, int32_t value) {
    const int32_t old = map.item(p);
    if (value == Game::own_fog || (value == Game::spotted_fog && old != Game::own_fog) ||
        (value == Game::hidden_fog && old == Game::unknown_fog))
        map.put(value, p);
}

// Whether a land or naval unit of the viewing side stands next to a position, by any step between land
// and sea. Units do not move during a rebuild, so each position is asked once: its answer is marked on
// a grid with the number of the round, so that a grid kept from one rebuild to the next needs no
// clearing, and the answers away from the changes of the next rebuild hold for it too
// (KeptAiFog::AdjacencyMarks).
class Adjacency {
  public:
    Adjacency(Game& game, bool enemy) : game_(game), enemy_(enemy), own_(game.map_width, game.map_height) {}
    Adjacency(Game& game, bool enemy, KeptAiFog::AdjacencyMarks& kept) : game_(game), enemy_(enemy) {
        if (!shortcuts_on()) {
            own_ = Marks(game.map_width, game.map_height);
            return;
        }
        if (kept.marks.width() != game.map_width || kept.marks.height() != game.map_height ||
            kept.round >= kMostRounds) {
            kept.marks = Marks(game.map_width, game.map_height);
            kept.round = 0;
        }
        if (!kept.keep_round || kept.round == 0) ++kept.round;
        round_ = kept.round;
        marks_ = &kept.marks;
    }

    bool operator()(const MapPosition& p) {
        int16_t& mark = marks_->item(p.x, p.y);
        if (mark / 2 != round_) {
            static constexpr int32_t pairs[4][2] = {{1, 1}, {2, 2}, {1, 2}, {2, 1}};
            // Most positions asked have no unit around them at all, which settles it at a glance.
            const Map<Ref<Unit>>& units = *game_.campaign->unit_map;
            bool any_unit = false;
            for_each_neighbour_unrolled<walk_order, Bounds::map>(
                p, game_.map_width, game_.map_height,
                [&](Direction, const MapPosition& n)
                    __attribute__((always_inline)) { any_unit = any_unit || units.item(n); });
            bool next_to = false;
            for (const auto& pair : pairs) {
                if (!any_unit) break;
                if (game_.adjacent_units(1, p, pair[0], pair[1], 0, enemy_, false, false)) {
                    next_to = true;
                    break;
                }
            }
            mark = static_cast<int16_t>(round_ * 2 + (next_to ? 1 : 0));
        }
        return mark % 2 != 0;
    }

  private:
    using Marks = KeptAiFog::AdjacencyMarks::Grid;
    static constexpr int32_t kMostRounds = 0x3fff;
    Game& game_;
    bool enemy_;
    Marks own_;  // a grid of its own, when none is kept
    Marks* marks_ = &own_;
    int32_t round_ = 1;
};

// What the position's own cell shows the viewing side (the side to move, or its opponent): the values its
// unit and its resource raise the cell to (unknown for none), and whether the position opens a view: a
// unit of the viewing side, or a resource of it that stands alone in a country of a side.
struct OwnCell {
    int32_t unit = Game::unknown_fog;
    int32_t resource = Game::unknown_fog;
    bool opener = false;
};

OwnCell own_cell(Game& game, const MapPosition& p, bool side_to_move_views, Ref<Unit>& u) {
    const Ref<Tile>& tile = game.campaign->tile_map->item(p);
    const Ref<Resource>& resource = game.campaign->resource_map->item(p);
    u = game.campaign->unit_map->item(p);
    auto viewing_unit = [&](const Ref<Unit>& a) {
        return side_to_move_views ? game.friendly_unit(a) : game.enemy_unit(a);
    };
    const bool viewing_resource = resource && (side_to_move_views ? game.friendly_resource(resource, p)
                                                                  : game.enemy_resource(resource, p));
    OwnCell cell;
    cell.opener = (u && viewing_unit(u)) || (!u && viewing_resource &&
                                             game.alignment_of(tile->country_id) != Game::neutral_alignment);
    if (u) cell.unit = viewing_unit(u) ? Game::own_fog : Game::hidden_fog;
    if (resource) cell.resource = viewing_resource ? Game::own_fog : Game::hidden_fog;
    return cell;
}

// The views of one opener of the computer's fog: every cell they raise, with the value, in the order
// of the lists.
class OpponentViews {
  public:
    OpponentViews(Game& game, KeptAiFog::AdjacencyMarks& marks, KeptAiFog::ViewLists& lists)
        : game_(game),
          next_to_own_(game, true, marks),
          run_(game),
          units_(lists.units),
          resources_(lists.resources),
          land_(lists.land),
          sea_(lists.sea) {}

    void of(const MapPosition& p, std::vector<std::pair<MapPosition, int32_t>>& seen) {
        Game& g = game_;
        list_into(g, "calculate_spotted_unit_list", units_, [&] { spotted_units(g, p, false, units_); });
        list_into(g, "calculate_spotted_resource_list", resources_,
                  [&] { spotted_resources(g, p, false, resources_); });
        list_into(g, "calculate_spotting_range_land_list", land_, [&] { watched_land(g, p, false, land_); });
        list_into(g, "calculate_spotting_range_naval_list", sea_, [&] { watched_sea(g, p, false, sea_); });
        for (const MapPosition& q : units_)
            seen.emplace_back(q, next_to_own_(q) ? Game::own_fog : Game::spotted_fog);
        for (const MapPosition& q : resources_) {
            if (next_to_own_(q)) seen.emplace_back(q, Game::own_fog);
        }
        for (const std::vector<MapPosition>* watched : {&land_, &sea_}) {
            for (const MapPosition& q : *watched) {
                if (next_to_own_(q)) {
                    seen.emplace_back(q, Game::own_fog);
                } else {
                    const Ref<Unit>& there = g.campaign->unit_map->item(q);
                    if (!there || !g.enemy_unit(there)) seen.emplace_back(q, Game::spotted_fog);
                }
            }
        }
    }

  private:
    Game& game_;
    Adjacency next_to_own_;
    SpottingRun run_;
    std::vector<MapPosition>& units_;
    std::vector<MapPosition>& resources_;
    std::vector<MapPosition>& land_;
    std::vector<MapPosition>& sea_;
};

template <class T>
T read_or(T otherwise, const auto& read) {
    try {
        return read();
    } catch (...) {
        return otherwise;
    }
}

// What a cell of these holds that the views read: every fact, the unreadable ones at their defaults, to
// field(member, value), in the order of the record.
template <class Field>
void each_cell_fact(const Campaign& c, const Unit* u, const Resource* r, const Tile* t, const GameObject* trench,
                    int32_t weather, Field&& field) {
    using F = KeptAiFog::CellFacts;
    const CombatTargetStruct* info = u ? u->combat_target_info.get() : nullptr;
    const Sub* sub = u ? exact_class<Sub>(*u) : nullptr;
    const CombatTargetStruct* entry = nullptr;
    if (r && t) {
        entry = read_or<const CombatTargetStruct*>(nullptr, [&] {
            const Ref<Country>& owner = c.country_array->item(t->country_id);
            return owner && owner->combat_target_info ? owner->combat_target_info->item(24 + r->id).get() : nullptr;
        });
    }
    const Resource* structure = trench ? dynamic_cast<const Resource*>(trench) : nullptr;
    field(&F::unit, static_cast<const void*>(u));
    field(&F::resource, static_cast<const void*>(r));
    field(&F::tile, static_cast<const void*>(t));
    field(&F::trench, static_cast<const void*>(trench));
    field(&F::resource_entry, static_cast<const void*>(entry));
    field(&F::unit_id, u ? u->id : -1);
    field(&F::unit_type, u ? u->type_id : -1);
    field(&F::unit_control, u ? u->control_id : -1);
    field(&F::unit_country, u ? u->country_id : -1);
    field(&F::unit_strength, u ? u->strength : -1);
    field(&F::sub_mode, sub ? sub->mode : -1);
    field(&F::unit_land_range, info ? info->sl : -1);
    field(&F::unit_naval_range, info ? info->sn : -1);
    field(&F::resource_id, r ? r->id : -1);
    field(&F::resource_land_range, entry ? entry->sl : -1);
    field(&F::resource_naval_range, entry ? entry->sn : -1);
    field(&F::tile_type, t ? t->type_id : -1);
    field(&F::tile_country, t ? t->country_id : -1);
    field(&F::tile_control, t ? t->control_id : -1);
    field(&F::tile_edge, t ? t->edge_id : -1);
    field(&F::trench_id, structure ? structure->id : -1);
    field(&F::weather, weather);
}

KeptAiFog::CellFacts cell_facts(const Campaign& c, const Unit* u, const Resource* r, const Tile* t,
                                const GameObject* trench, int32_t weather) {
    KeptAiFog::CellFacts f;
    each_cell_fact(c, u, r, t, trench, weather, [&](auto member, auto value) { f.*member = value; });
    return f;
}

// Whether the cell's facts are those kept, read in place: most cells read at a rebuild are as they were.
bool same_facts(const KeptAiFog::CellFacts& kept, const Campaign& c, const Unit* u, const Resource* r,
                const Tile* t, const GameObject* trench, int32_t weather) {
    bool same = true;
    each_cell_fact(c, u, r, t, trench, weather,
                   [&](auto member, auto value) { same = same && kept.*member == value; });
#ifndef NDEBUG
    if (same != (cell_facts(c, u, r, t, trench, weather) == kept))
        throw RuntimeFailure("a cell's facts read in place differ from those made");
#endif
    return same;
}

// Whether a tile has the facts kept of a bare cell.
bool same_tile(const KeptAiFog::TileFacts& kept, const Tile& t) {
    return kept.tile_type == t.type_id && kept.tile_country == t.country_id && kept.tile_control == t.control_id &&
           kept.tile_edge == t.edge_id;
}

// Whether two facts of a cell differ only in what no view but the cell's own reads: the strength of its
// unit (a carrier without aircraft sees nothing) and the spotting ranges of its unit and of its resource.
// Another opener's views read of a cell whether a unit stands there, its kind and side and a submarine's
// mode, the resource and the works there, and the tile.
bool own_views_only(const KeptAiFog::CellFacts& was, const KeptAiFog::CellFacts& now) {
    KeptAiFog::CellFacts same = was;
    same.unit_strength = now.unit_strength;
    same.unit_land_range = now.unit_land_range;
    same.unit_naval_range = now.unit_naval_range;
    same.resource_entry = now.resource_entry;
    same.resource_land_range = now.resource_land_range;
    same.resource_naval_range = now.resource_naval_range;
    return same == now;
}

// Fills w, its lists emptied first.
void whole_facts(Game& game, KeptAiFog::WholeFacts& w) {
    w.alignments.clear();
    w.zones.clear();
    const Campaign& c = *game.campaign;
    const Options& o = *game.options;
    w.campaign = &c;
    w.options = &o;
    const void* layers[] = {c.unit_map.get(),     c.resource_map.get(), c.tile_map.get(),
                            c.trench_map.get(),   c.weather_map.get(),  c.weather_zone_list.get(),
                            c.country_array.get(), nullptr};
    std::copy(std::begin(layers), std::end(layers), std::begin(w.layers));
    w.width = game.map_width;
    w.height = game.map_height;
    w.difficulty = o.difficulty;
    w.axis_turn = c.axis_turn;
    w.tuvo = c.tuvo;
    w.ai = o.ai;
    w.weather = o.weather;
    w.axis_ai = o.axis_ai;
    if (c.country_array) {
        for (int32_t i = c.country_array->lower(); i <= c.country_array->upper(); ++i) {
            const Ref<Country>& k = c.country_array->item(i);
            w.alignments.push_back(k ? k->alignment : std::numeric_limits<int32_t>::min());
        }
    }
    if (c.weather_zone_list) {
        for (const Ref<Weather>& z : *c.weather_zone_list) {
            if (!z) {
                w.zones.push_back(std::numeric_limits<int32_t>::min());
                continue;
            }
            w.zones.insert(w.zones.end(), {z->zone, z->primary, z->secondary, z->sea});
        }
    }
}

// The cells that hold a unit or a resource, in the order of the whole passes (column by column): the
// pages of the two layers never made hold neither, and are passed without a look at their cells. Both
// layers have the map's size.
std::vector<MapPosition> held_by_column(const Map<Ref<Unit>>& units, const Map<Ref<Resource>>& resources,
                                        int32_t width, int32_t height) {
    using UnitLayer = Map<Ref<Unit>>;
    static_assert(UnitLayer::kPageCells == Map<Ref<Resource>>::kPageCells);
    constexpr size_t page_cells = UnitLayer::kPageCells;
    const size_t cells = static_cast<size_t>(width) * static_cast<size_t>(height);
    const auto unit_rows = units.data();
    const auto resource_rows = resources.data();
    // Met row by row; a stable count by columns puts them column by column, each column's rows in order.
    std::vector<MapPosition> by_row;
    std::vector<size_t> column_start(static_cast<size_t>(width) + 1, 0);
    for (size_t k = 0; k * page_cells < cells; ++k) {
        if (!units.page_made(k) && !resources.page_made(k)) continue;
        const size_t end = std::min(cells, (k + 1) * page_cells);
        for (size_t i = k * page_cells; i < end; ++i) {
            if (unit_rows[i].is_void() && resource_rows[i].is_void()) continue;
            const MapPosition p{static_cast<int32_t>(i % static_cast<size_t>(width)),
                                static_cast<int32_t>(i / static_cast<size_t>(width))};
            by_row.push_back(p);
            ++column_start[static_cast<size_t>(p.x) + 1];
        }
    }
    for (size_t x = 1; x < column_start.size(); ++x) column_start[x] += column_start[x - 1];
    std::vector<MapPosition> held(by_row.size());
    for (const MapPosition& p : by_row) held[column_start[static_cast<size_t>(p.x)]++] = p;
#ifndef NDEBUG
    size_t counted = 0;
    for (size_t i = 0; i < cells; ++i) counted += unit_rows[i].is_void() && resource_rows[i].is_void() ? 0 : 1;
    if (counted != held.size() || !std::is_sorted(held.begin(), held.end(), before_in_scan))
        throw RuntimeFailure("the pages of the map left out a cell that holds something");
#endif
    return held;
}

}  // namespace

void Game::calculate_fog_of_war(bool reset) try {
    if (reset) {
        // A new map: whatever the movement answers read of the fog may have changed.
        movement_state_changed_by_fog();
        campaign->set_fog_of_war_map(IntLayer::make(map_width, map_height));
        campaign->set_resource_fog_of_war_map(IntLayer::make(map_width, map_height));
    }
    IntLayer& fog = *campaign->fog_of_war_map;
    IntLayer& resource_fog = *campaign->resource_fog_of_war_map;
    // Otherwise the cells only rise, and each cell of the side's own map that does is a change at its
    // place for the movement answers (which read no other fog).
    const auto raise = [&](const MapPosition& q, int32_t value) {
        const int32_t old = fog.item(q);
        raise_fog(fog, q, value);
        if (!reset && fog.item(q) != old) movement_state_changed_at(q);
    };
    Adjacency next_to_own(*this, false);
    SpottingRun views(*this);
    // The lists of one opener at a time, their room kept from one to the next.
    std::vector<MapPosition> units;
    std::vector<MapPosition> resources;
    // A cell without a unit or resource raises nothing and opens no view: where the layers have the
    // map's size, such a cell is passed at a glance.
    const auto rows = [&](auto& layer) {
        return shortcuts_on() && layer.width() == map_width && layer.height() == map_height ? layer.data()
                                                                                            : decltype(layer.data()){};
    };
    const auto unit_rows = rows(*campaign->unit_map);
    const auto resource_rows = rows(*campaign->resource_map);
    const bool bare_at_a_glance = unit_rows && resource_rows;
    const auto visit = [&](const MapPosition& p) {
        Ref<Unit> u;
        const OwnCell cell = own_cell(*this, p, true, u);
        raise(p, cell.unit);
        raise(p, cell.resource);
        if (!cell.opener) return;
        list_into(*this, "calculate_spotted_unit_list", units, [&] { spotted_units(*this, p, true, units); });
        list_into(*this, "calculate_spotted_resource_list", resources,
                  [&] { spotted_resources(*this, p, true, resources); });
        for (const MapPosition& q : units) raise(q, next_to_own(q) ? own_fog : spotted_fog);
        for (const MapPosition& q : resources) {
            if (next_to_own(q)) {
                raise(q, own_fog);
                raise_fog(resource_fog, q, own_fog);
            } else if (u && u->id == strategic_bombers_id) {
                raise_fog(resource_fog, q, own_fog);
            }
        }
    };
    if (bare_at_a_glance) {
        for (const MapPosition& p : held_by_column(*campaign->unit_map, *campaign->resource_map, map_width, map_height))
            visit(p);
        return;
    }
    for (int32_t x = 0; x < map_width; ++x) {
        for (int32_t y = 0; y < map_height; ++y) visit(MapPosition{x, y});
    }
}
QZ7_ENGINE_GUARD("calculate_fog_of_war")

void Game::calculate_ai_fog_of_war(bool reset) try {
    // A new map has every cell set below: one of the map's size that the campaign alone holds is written
    // over in place instead, which no holder can tell apart.
    const Ref<IntLayer>& held = campaign->ai_fog_of_war_map;
    const bool write_over = reset && shortcuts_on() && held && held.shared().use_count() == 1 &&
                            held->width() == map_width && held->height() == map_height;
    if (reset && !write_over) campaign->set_ai_fog_of_war_map(IntLayer::make(map_width, map_height));
    // Without the shortcuts every rebuild starts from nothing kept.
    if (!kept_ai_fog || !shortcuts_on()) kept_ai_fog = std::make_shared<KeptAiFog>();
    const std::vector<int8_t>& levels = kept_ai_fog->levels(*this);
#ifndef NDEBUG
    if (levels != KeptAiFog(KeptAiFog::Once{}).levels(*this))
        throw RuntimeFailure("the computer's fog of war kept from the last rebuild is out of date");
#endif
    IntLayer& fog = *campaign->ai_fog_of_war_map;
    if (reset && fog.width() == map_width && fog.height() == map_height) {
        std::copy(levels.begin(), levels.end(), fog.data());  // raised from unknown, every cell is its level
#ifndef NDEBUG
        if (write_over && !std::equal(levels.begin(), levels.end(), fog.data()))
            throw RuntimeFailure("the computer's fog of war written over in place differs from a new one");
#endif
        return;
    }
    for (int32_t y = 0; y < map_height; ++y) {
        for (int32_t x = 0; x < map_width; ++x)
            raise_fog(fog, MapPosition{x, y}, levels[static_cast<size_t>(y) * static_cast<size_t>(map_width) +
                                                     static_cast<size_t>(x)]);
    }
}
QZ7_ENGINE_GUARD("calculate_ai_fog_of_war")

KeptAiFog::CellFacts KeptAiFog::kept_facts(size_t i, const void* tile) const {
    const TileFacts& t = tiles_[i];
    if (t.held) return held_[t.held - 1];
    CellFacts f;
    f.tile = tile;
    f.weather = t.weather;
    f.tile_type = t.tile_type;
    f.tile_country = t.tile_country;
    f.tile_control = t.tile_control;
    f.tile_edge = t.tile_edge;
    return f;
}

void KeptAiFog::keep_facts(size_t i, const CellFacts& f) {
    const auto fits = [](int32_t v) {
        return v >= std::numeric_limits<int16_t>::min() && v <= std::numeric_limits<int16_t>::max();
    };
    const bool held = f.unit || f.resource || f.trench || !f.tile || !fits(f.weather) || !fits(f.tile_type) ||
                      !fits(f.tile_country) || !fits(f.tile_control);
    uint32_t slot = tiles_[i].held;
    if (held && slot == 0) {
        if (free_slots_.empty()) {
            held_.emplace_back();
            slot = static_cast<uint32_t>(held_.size());
        } else {
            slot = free_slots_.back();
            free_slots_.pop_back();
        }
        // The cells are most often met in the order of the map, which puts the new one last.
        held_cells_.insert(held_cells_.empty() || held_cells_.back() < i
                               ? held_cells_.end()
                               : std::lower_bound(held_cells_.begin(), held_cells_.end(), i),
                           i);
    } else if (!held && slot != 0) {
        free_slots_.push_back(slot);
        held_cells_.erase(std::lower_bound(held_cells_.begin(), held_cells_.end(), i));
        slot = 0;
    }
    if (slot != 0) {
        tiles_[i] = TileFacts{.held = slot};
        held_[slot - 1] = f;
        return;
    }
    tiles_[i] = TileFacts{static_cast<int16_t>(f.weather), static_cast<int16_t>(f.tile_type),
                          static_cast<int16_t>(f.tile_country), static_cast<int16_t>(f.tile_control), f.tile_edge,
                          0};
}

const std::vector<int8_t>& KeptAiFog::levels(Game& game) {
    const int32_t width = game.map_width;
    const int32_t height = game.map_height;
    const size_t cells = static_cast<size_t>(width) * static_cast<size_t>(height);
    const Campaign& c = *game.campaign;
    whole_facts(game, whole_now_);
    const bool afresh = !valid_ || !(whole_now_ == whole_) || tiles_.size() != cells;
    valid_ = false;  // until this rebuild ends
    const MovementGrids* grids = game.movement_grids.get();
    // Every change since the last rebuild was reported at its place: only the places of change and the
    // cells that held something (whose unit, resource or trench may change without a report, as a
    // unit's strength does) can differ from what was kept; while no tile changed sides, a bare cell's
    // tile is as kept as well.
    const bool heard_all = shortcuts_on() && !afresh && grids && grids == heard_grids_ && !grids->fresh() &&
                           grids->layer_generation() == heard_generation_;
    const bool tiles_as_kept = heard_all && grids->side_changes() == heard_sides_;
    std::vector<size_t>& reads = work_.reads;
    reads.clear();
    const bool places_only = heard_all && grids->width() == width && grids->height() == height &&
                             grids->places_since(heard_places_, [&](size_t i) { reads.push_back(i); });
    heard_grids_ = grids && !grids->fresh() ? grids : nullptr;
    if (grids) {
        heard_generation_ = grids->layer_generation();
        heard_sides_ = grids->side_changes();
        heard_places_ = grids->places_heard();
    }
    if (afresh) {
        std::swap(whole_, whole_now_);
        if (!once_) tiles_.assign(cells, TileFacts{});
        held_.clear();
        free_slots_.clear();
        held_cells_.clear();
        own_.assign(cells, static_cast<int8_t>(Game::unknown_fog));
        opener_.assign(cells, 0);
        views_.clear();
        seen_.reset(cells);
    }
    const auto index = [width](const MapPosition& p) {
        return static_cast<size_t>(p.y) * static_cast<size_t>(width) + static_cast<size_t>(p.x);
    };
    // The cells that changed, by their positions (all of them when afresh, and then not listed), and those
    // of them whose change the views of other cells may read.
    std::vector<MapPosition>& changed = work_.changed;
    std::vector<MapPosition>& seen_changed = work_.seen_changed;
    changed.clear();
    seen_changed.clear();
    const auto note_change = [&](size_t i, const CellFacts& f, const CellFacts& was) {
        if (!afresh) {
            const MapPosition p{static_cast<int32_t>(i % static_cast<size_t>(width)),
                                static_cast<int32_t>(i / static_cast<size_t>(width))};
            changed.push_back(p);
            if (!shortcuts_on() || !own_views_only(was, f)) seen_changed.push_back(p);
        }
        keep_facts(i, f);
    };
    // The layers row by row where they have the map's size, as a sound campaign's have; others are read
    // cell by cell, failing where a rebuild from nothing would.
    const auto rows = [&](auto& layer) {
        return layer.width() == width && layer.height() == height ? layer.data() : decltype(layer.data()){};
    };
    const auto unit_rows = rows(*c.unit_map);
    const auto resource_rows = rows(*c.resource_map);
    const Ref<Tile>* tile_rows = rows(*c.tile_map);
    const auto trench_rows = rows(*c.trench_map);
    const int32_t* weather_rows = c.weather_map ? rows(*c.weather_map) : nullptr;
    // A sound campaign's layers all have the map's size: their cells are read in one pass, the
    // unchanged bare cells (nothing but the tile and the weather) told apart first.
    const bool whole_rows = unit_rows && resource_rows && tile_rows && trench_rows && (weather_rows || !c.weather_map);
    const auto read = [&](size_t i) {
        const Unit* u = unit_rows[i].get();
        const Resource* r = resource_rows[i].get();
        const GameObject* trench = trench_rows[i].get();
        const Tile* t = tile_rows[i].get();
        const int32_t weather = weather_rows ? weather_rows[i] : -1;
        const TileFacts& kept = tiles_[i];
        if (!afresh && !kept.held &&
            (reinterpret_cast<uintptr_t>(u) | reinterpret_cast<uintptr_t>(r) | reinterpret_cast<uintptr_t>(trench)) ==
                0 &&
            t && kept.weather == weather && (tiles_as_kept || same_tile(kept, *t)))
            return;
        if (!afresh && kept.held && same_facts(held_[kept.held - 1], c, u, r, t, trench, weather)) return;
        CellFacts f = cell_facts(c, u, r, t, trench, weather);
        const CellFacts was = afresh ? CellFacts{} : kept_facts(i, t);
        if (!afresh && f == was) return;
        note_change(i, f, was);
    };
    if (once_) {
        // Nothing reads the facts of the cells after this rebuild.
    } else if (whole_rows && places_only) {
        // In the order of the whole pass, each once.
        std::sort(reads.begin(), reads.end());
        const size_t places = reads.size();
        reads.insert(reads.end(), held_cells_.begin(), held_cells_.end());
        std::inplace_merge(reads.begin(), reads.begin() + static_cast<std::ptrdiff_t>(places), reads.end());
        reads.erase(std::unique(reads.begin(), reads.end()), reads.end());
        for (const size_t i : reads) read(i);
#ifndef NDEBUG
        // Debug builds read every cell as well, so that a write of the map that did not report its place
        // fails a test: a bare cell compared with its kept tile facts in place, a held one with its facts.
        for (size_t i = 0; i < cells; ++i) {
            const TileFacts& kept = tiles_[i];
            const Tile* t = tile_rows[i].get();
            const int32_t weather = weather_rows ? weather_rows[i] : -1;
            const bool as_kept = kept.held ? same_facts(held_[kept.held - 1], c, unit_rows[i].get(),
                                                        resource_rows[i].get(), t, trench_rows[i].get(), weather)
                                           : unit_rows[i].is_void() && resource_rows[i].is_void() &&
                                                 trench_rows[i].is_void() && t && kept.weather == weather &&
                                                 same_tile(kept, *t);
            if (as_kept) continue;
            throw RuntimeFailure("a change of the map at " + std::to_string(i % static_cast<size_t>(width)) + "," +
                                 std::to_string(i / static_cast<size_t>(width)) + " was not reported");
        }
#endif
    } else if (whole_rows) {
        // A page of cells with no unit, resource or trench on any of the three layers holds only bare
        // cells, and a cell of another page is bare when all three are void there: a bare cell is told
        // from its tile's facts and weather alone, the others read in full.
        using UnitLayer = std::remove_cvref_t<decltype(*c.unit_map)>;
        static_assert(UnitLayer::kPageCells == std::remove_cvref_t<decltype(*c.resource_map)>::kPageCells &&
                      UnitLayer::kPageCells == std::remove_cvref_t<decltype(*c.trench_map)>::kPageCells);
        constexpr size_t page_cells = UnitLayer::kPageCells;
        const auto fits = [](int32_t v) {
            return v >= std::numeric_limits<int16_t>::min() && v <= std::numeric_limits<int16_t>::max();
        };
        for (size_t k = 0; k * page_cells < cells; ++k) {
            const size_t end = std::min(cells, (k + 1) * page_cells);
            const bool bare_page = shortcuts_on() && !c.unit_map->page_made(k) && !c.resource_map->page_made(k) &&
                                   !c.trench_map->page_made(k);
            for (size_t i = k * page_cells; i < end; ++i) {
                const Tile* t = tile_rows[i].get();
                TileFacts& kept = tiles_[i];
                if (t && !kept.held &&
                    (bare_page || (unit_rows[i].is_void() && resource_rows[i].is_void() && trench_rows[i].is_void()))) {
#ifndef NDEBUG
                    if (unit_rows[i] || resource_rows[i] || trench_rows[i])
                        throw RuntimeFailure("a page of the map not made holds something");
#endif
                    const int32_t weather = weather_rows ? weather_rows[i] : -1;
                    if (afresh) {
                        if (fits(weather) && fits(t->type_id) && fits(t->country_id) && fits(t->control_id)) {
                            kept = TileFacts{static_cast<int16_t>(weather), static_cast<int16_t>(t->type_id),
                                             static_cast<int16_t>(t->country_id),
                                             static_cast<int16_t>(t->control_id), t->edge_id, 0};
                            continue;
                        }
                    } else if (kept.weather == weather && same_tile(kept, *t)) {
                        continue;
                    }
                }
                read(i);
            }
        }
    } else {
        for (int32_t y = 0; y < height; ++y) {
            for (int32_t x = 0; x < width; ++x) {
                const MapPosition p{x, y};
                const size_t i = index(p);
                const Unit* u = unit_rows ? unit_rows[i].get() : c.unit_map->item(p).get();
                const Resource* r = resource_rows ? resource_rows[i].get() : c.resource_map->item(p).get();
                const Tile* t = tile_rows ? tile_rows[i].get() : c.tile_map->item(p).get();
                const GameObject* trench = trench_rows                ? trench_rows[i].get()
                                           : c.trench_map->valid(x, y) ? c.trench_map->item(p).get()
                                                                       : nullptr;
                const int32_t weather = weather_rows                                   ? weather_rows[i]
                                        : c.weather_map && c.weather_map->valid(x, y) ? c.weather_map->item(p)
                                                                                       : -1;
                CellFacts f = cell_facts(c, u, r, t, trench, weather);
                const CellFacts was = afresh ? CellFacts{} : kept_facts(i, t);
                if (!afresh && f == was) continue;
                note_change(i, f, was);
            }
        }
    }
    if (!afresh && changed.empty()) {
        valid_ = true;
        return levels_;
    }
    // The cells to work out again, in the order of a whole rebuild, column by column.
    std::vector<MapPosition>& redo = work_.redo;
    redo.clear();
    if (!afresh) {
        redo = changed;
        // An opener's views read the cells within its reach (every step of a view's fill is one hex, and
        // each of its ranges is at most the reach) and, for the units next to a cell in view, the cells
        // one step beyond; a change farther off leaves them as they were.
        for (const size_t i : openers_) {
            const MapPosition o{static_cast<int32_t>(i % static_cast<size_t>(width)),
                                static_cast<int32_t>(i / static_cast<size_t>(width))};
            const int32_t reach = views_.at(i).reach;
            for (const MapPosition& p : seen_changed) {
                if (game.calculate_distance_between_positions(o, p) <= static_cast<float>(reach + 1)) {
                    redo.push_back(o);
                    break;
                }
            }
        }
        std::sort(redo.begin(), redo.end(), before_in_scan);
        redo.erase(std::unique(redo.begin(), redo.end()), redo.end());
    }
    // The answers next to a unit of the viewing side hold but on and next to a changed cell, while the
    // changes since the last rebuild are those listed.
    adjacency_.keep_round = !afresh && shortcuts_on() && adjacency_.marks.width() == width &&
                            adjacency_.marks.height() == height;
    if (adjacency_.keep_round) {
        for (const MapPosition& p : changed) {
            adjacency_.marks.item(p.x, p.y) = 0;
            for_each_neighbour(p, width, height, Bounds::map,
                               [&](Direction, const MapPosition& n) { adjacency_.marks.item(n.x, n.y) = 0; });
        }
    }
    OpponentViews views(game, adjacency_, work_.lists);
    // The cells whose value is to be worked out again: those of the redone cells and of their old and
    // new views (every cell when afresh, and then not listed).
    std::vector<size_t>& touched = work_.touched;
    touched.clear();
    const auto count_views = [&](const Views& v, int32_t step) {
        for (const auto& [q, value] : v.seen) {
            const size_t k = index(q);
            Seen& counts = seen_[k];
            uint32_t& count = value == Game::own_fog ? counts.own : counts.spotted;
            count = static_cast<uint32_t>(static_cast<int64_t>(count) + step);
            if (!afresh) touched.push_back(k);
        }
    };
    const auto work_out = [&](const MapPosition& p) {
        const size_t i = index(p);
        Ref<Unit> u;
        const OwnCell cell = own_cell(game, p, false, u);
        own_[i] = static_cast<int8_t>(std::max({cell.unit, cell.resource, static_cast<int32_t>(Game::hidden_fog)}));
        if (!afresh) touched.push_back(i);
        const uint8_t opens = cell.opener ? 1 : 0;
        if (!afresh && opens != opener_[i]) {
            // The list of the openers follows the cells that stop or start opening views.
            const auto at = std::lower_bound(openers_.begin(), openers_.end(), i);
            if (opens) {
                openers_.insert(at, i);
            } else {
                openers_.erase(at);
            }
        }
        opener_[i] = opens;
        if (const auto kept = views_.find(i); kept != views_.end()) {
            count_views(kept->second, -1);
            if (cell.opener) {
                kept->second.seen.clear();
            } else {
                views_.erase(kept);
            }
        }
        if (!cell.opener) return;
        Views& v = once_ ? views_once_ : views_[i];
        v.seen.clear();
        const SpottingRanges widest = spotting_ranges(game, p, {true, true, true, false});
        v.reach = std::max(widest.land, widest.naval);
        views.of(p, v.seen);
        count_views(v, 1);
    };
    if (afresh) {
        // A cell without a unit or resource shows no more than hidden and opens no view: where the layers
        // have the map's size, such a cell is passed at a glance.
        const bool bare_at_a_glance = shortcuts_on() && unit_rows && resource_rows;
        if (bare_at_a_glance) {
#ifndef NDEBUG
            // Row by row, the order of the layers in memory: nothing here depends on the order.
            for (int32_t y = 0; y < height; ++y) {
                for (int32_t x = 0; x < width; ++x) {
                    const MapPosition p{x, y};
                    if (!unit_rows[index(p)].is_void() || !resource_rows[index(p)].is_void()) continue;
                    Ref<Unit> none;
                    const OwnCell bare = own_cell(game, p, false, none);
                    if (bare.opener || bare.unit != Game::unknown_fog || bare.resource != Game::unknown_fog)
                        throw RuntimeFailure("a bare cell of the computer's fog of war shows something");
                }
            }
#endif
            std::fill(own_.begin(), own_.end(), static_cast<int8_t>(Game::hidden_fog));
            for (const MapPosition& p : held_by_column(*c.unit_map, *c.resource_map, width, height)) work_out(p);
        } else {
            for (int32_t x = 0; x < width; ++x) {
                for (int32_t y = 0; y < height; ++y) work_out(MapPosition{x, y});
            }
        }
    } else {
        for (const MapPosition& p : redo) work_out(p);
    }
    if (afresh) {
        openers_.clear();
        for (size_t i = 0; i < cells; ++i)
            if (opener_[i]) openers_.push_back(i);
    }
    const auto level_of = [&](size_t k) {
        int32_t level = own_[k];
        const Seen counts = seen_.at(k);
        if (counts.spotted != 0) level = std::max(level, static_cast<int32_t>(Game::spotted_fog));
        if (counts.own != 0) level = std::max(level, static_cast<int32_t>(Game::own_fog));
        return static_cast<int8_t>(level);
    };
    if (afresh || levels_.size() != cells) {
        levels_.resize(cells);
        // A page of cells no view reached is at its own values.
        for (size_t page = 0; page * SeenCounts::kPageCells < cells; ++page) {
            const size_t begin = page * SeenCounts::kPageCells;
            const size_t end = std::min(cells, begin + SeenCounts::kPageCells);
            if (!seen_.page_made(page)) {
                std::copy(own_.begin() + static_cast<std::ptrdiff_t>(begin),
                          own_.begin() + static_cast<std::ptrdiff_t>(end),
                          levels_.begin() + static_cast<std::ptrdiff_t>(begin));
                continue;
            }
            for (size_t k = begin; k < end; ++k) levels_[k] = level_of(k);
        }
    } else {
        for (const size_t k : touched) levels_[k] = level_of(k);
    }
    valid_ = !once_;
    return levels_;
}

}  // namespace qz7
