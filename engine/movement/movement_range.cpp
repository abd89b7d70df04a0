// The movement ranges of units: where a unit can go this turn, at what cost and by which way. Each is
// a first-in first-out flood that queues a position again whenever a cheaper route to it turns up, so
// costs settle without a priority queue; the step rules decide every step. The floods work on nodes
// kept from one flood to the next (see flood_nodes.h) and on what earlier floods learned of the tiles
// (kept_answers.h).
#include <algorithm>
#include <array>
#include <cmath>
#include <deque>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/deep.h"
#include "engine/core/error_log.h"
#include "engine/core/failure.h"
#include "engine/core/query_counters.h"
#include "engine/core/shortcuts.h"
#include "engine/game.h"
#include "engine/hex/coastline.h"
#include "engine/movement/flood_nodes.h"
#include "engine/movement/kept_answers.h"
#include "engine/movement/movement_rules.h"
#include "engine/movement/range_codes.h"
#include "engine/ranges/range_walk.h"
#include "engine/supply/flood_grids.h"

namespace qz7 {

namespace {

using EdgeList = List<Ref<MapEdge>>;

// The queue of a flood: record(p, predecessor, cost) for every position taken, then the neighbours
// the step rule admits at cost(p) + step_cost(p, n, d) are marked and queued. admit(c, p, n, d, here,
// there) sees the nodes of p and n.
template <class Nodes, class Record, class StepCost, class Admit>
void run_flood(Game& game, Nodes& g, const MapPosition& start, Record&& record, StepCost&& step_cost,
               Admit&& admit) {
    using Node = typename Nodes::Node;
    using Cost = typename Nodes::CostType;
    Node& first = g.checked(start);
    g.set_cost(first, Cost{});
    first.from = start;
    g.push(start);
    while (!g.queue_empty()) {
        const MapPosition p = g.pop();
        Node& here = g.at(p);
        g.reach(here);
        record(p, here.from, g.cost(here));
        for_each_range_neighbour(p, game.map_width, game.map_height, [&](Direction d, const MapPosition& n) {
            Node& there = g.at(n);
            const Cost c = step_cost(p, n, d);
            if (!admit(c, p, n, d, here, there)) return;
            g.reach(there);
            g.push(n);
            g.set_cost(there, static_cast<Cost>(g.cost(here) + c));
            there.from = p;
        });
    }
}

// Excluded positions count as reached before the flood starts. The walk uses the list's own cursor,
// which callers find past the last item afterwards.
template <class Nodes>
void mark_excluded(Nodes& g, PositionList& excluded) {
    for (excluded.start(); !excluded.after(); excluded.forth()) {
        typename Nodes::Node& n = g.checked(excluded.item());
        g.reach(n);
        g.set_cost(n, typename Nodes::CostType{});
        n.from = MapPosition{};
    }
}

// A step never pays less than nothing: a campaign with negative costs would otherwise let a ring of
// steps lower its own costs for ever and the flood would never end.
float no_negative(float c) {
    return c < 0.0f ? 0.0f : c;
}
int32_t no_negative(int64_t c) {
    if (c < 0) return 0;
    return c > std::numeric_limits<int32_t>::max() ? std::numeric_limits<int32_t>::max()
                                                   : static_cast<int32_t>(c);
}

using LandNodes = FloodNodes<float>;

// What one flood learns of a tile that no route to it changes (a ship's entry: the surface, resource and
// unit there), asked the first time the flood looks at the tile. The answers live on flood nodes
// borrowed on the first ask, marked by their search number, so nothing of the map's size is made or
// cleared per flood. Debug builds ask again at every later look.
class TileVerdicts {
  public:
    TileVerdicts(int32_t width, int32_t height) : width_(width), height_(height) {}

    template <class Ask>
    bool get(const MapPosition& p, Ask&& ask) {
        if (!shortcuts_on()) return ask();
        if (!nodes_) {
            nodes_.emplace(width_, height_);
            nodes_->new_flood();
        }
        auto& c = nodes_->at(p);
        if (!nodes_->reached(c)) {
            const bool yes = ask();
            SupplyNodes::set_cost(c, yes ? kYes : kNo);
            nodes_->reach(c);
            return yes;
        }
#ifndef NDEBUG
        if ((SupplyNodes::cost(c) == kYes) != ask())
            throw RuntimeFailure("the step onto " + std::to_string(p.x) + "," + std::to_string(p.y) +
                                 " was answered otherwise earlier in the same flood");
#endif
        return SupplyNodes::cost(c) == kYes;
    }
    void forget() {
        if (nodes_) nodes_->new_flood();
    }

  private:
    static constexpr int32_t kYes = 1;
    static constexpr int32_t kNo = 2;
    int32_t width_;
    int32_t height_;
    std::optional<SupplyNodes> nodes_;
};

// The edges of a range, made in blocks: a range has up to thousands, and an allocation for each would
// cost more than the flood's own work. Every edge keeps its block alive.
class EdgeBlocks {
  public:
    Ref<MapEdge> make(const MapPosition& from, const MapPosition& to, float weight) {
        if (used_ == size_) {
            size_ = size_ == 0 ? 16 : std::min<size_t>(size_ * 2, 512);
            block_ = std::make_shared<MapEdge[]>(size_);
            used_ = 0;
        }
        MapEdge& e = block_[used_++];
        e.node1 = from;
        e.node2 = to;
        e.weight = weight;
        return Ref<MapEdge>(std::shared_ptr<MapEdge>(block_, &e));
    }

  private:
    std::shared_ptr<MapEdge[]> block_;
    size_t size_ = 0;
    size_t used_ = 0;
};

// The compass side of a tile that a step in each walk direction leaves by (turn 0), or the side of
// the next tile it comes in by (turn 4), as bits.
constexpr std::array<uint8_t, 8> compass_bits(int32_t turn) {
    std::array<uint8_t, 8> bits{};
    for (size_t k = 0; k < 8; ++k)
        bits[k] = static_cast<uint8_t>(1u << ((compass_of(static_cast<Direction>(k)) + turn) & 7));
    return bits;
}

// Which side the ranged unit is seen from: the side to move's own unit, or a unit of the other side as
// the computer estimates it.
enum class RangeView { own_side, other_side };

class MovementFlood {
  public:
    MovementFlood(Game& game, RangeView view, const Ref<Unit>& a_unit, const MapPosition& start)
        : game_(game),
          view_(view),
          unit_(a_unit),
          start_(start),
          how_(move_class_of(*a_unit, game.campaign->tuvo)),
          nodes_(game.map_width, game.map_height),
          weather_counts_(view == RangeView::own_side && game.options->weather && a_unit->action_points != 1 &&
                          a_unit->type_id == Game::land_type_id),
          kept_(game, a_unit, view == RangeView::other_side, weather_counts_) {}

    Ref<EdgeList> range(PositionList& excluded) {
        nodes_.new_flood();
        naval_entries_.forget();
        mark_excluded(nodes_, excluded);
        auto result = make_ref<EdgeList>();
        const auto record = [&](const MapPosition& p, const MapPosition& from, float cost) {
            if (recorded(p)) result->extend(edges_.make(from, p, cost));
        };
        if (unit_->type_id == Game::land_type_id) {
            land_flood(record);
        } else if (unit_->type_id == Game::naval_type_id) {
            sea_flood(record);
        } else {
            run_flood(
                game_, nodes_, start_, record,
                [&](const MapPosition& p, const MapPosition& n, Direction d) { return step_cost(p, n, d); },
                [&](float c, const MapPosition& p, const MapPosition& n, Direction d, const Node& here,
                    Node& there) { return admits(unit_, c, p, n, d, here, there); });
        }
        if (goal_taken_) return nullptr;
        if (result->count() == 1 && unit_->action_points != 0 && unit_->combat_target_info->ap != 0 &&
            how_ == MoveClass::ground) {
            result = one_step_range(excluded);
        }
        // Routes are offered in whole action points.
        for (result->start(); !result->after(); result->forth())
            result->item()->set_weight(std::ceil(result->item()->weight));
        return result;
    }

    // The range as range() makes it, or null once the flood of a land unit or a ship queues goal
    // where its range records it: the range then holds goal whatever the rest of the flood finds,
    // and the rest is left out. Queued tiles are all taken and recorded by what they are, never by
    // their cost, so the first queueing settles it.
    Ref<EdgeList> range_unless_reaching(PositionList& excluded, const MapPosition& goal) {
        goal_ = goal;
        goal_taken_ = false;
        Ref<EdgeList> result = range(excluded);
        goal_.reset();
        return result;
    }

  private:
    using Node = LandNodes::Node;

    // Whether the tile just queued is the goal of range_unless_reaching() and recorded there.
    bool goal_queued(const MapPosition& p) {
        if (!goal_ || p != *goal_ || !recorded(p)) return false;
        goal_taken_ = true;
        return true;
    }

    // The flood of a land unit. Every step reads the step records of its two tiles; where they do
    // not yet hold what the step asks, it is asked as the step rules ask it, which fills them.
    template <class Record>
    void land_flood(Record&& record) {
        indexed_flood(record, [&](size_t i, size_t j, int32_t k, const MapPosition& p, const Node& here,
                                  Node& there, float& c) {
            const Known step = known_step(i, j, k, here, there, c);
            if (step == Known::refused) return false;
            if (step == Known::admitted) return true;
            const auto d = static_cast<Direction>(k);
            const MapPosition n = neighbour(p, d);
            c = step_cost(p, n, d);
            return admits(unit_, c, p, n, d, here, there);
        });
    }

    // The flood of a ship: its step costs read from the step records of the two tiles where they hold
    // them, its step test the game's as before.
    template <class Record>
    void sea_flood(Record&& record) {
        indexed_flood(record, [&](size_t i, size_t j, int32_t k, const MapPosition& p, const Node& here,
                                  Node& there, float& c) {
            const auto d = static_cast<Direction>(k);
            const MapPosition n = neighbour(p, d);
            const StepRecord* t = kept_.known(j);
            const StepRecord* s = t != nullptr ? kept_.known(i) : nullptr;
            if (s == nullptr || !known_cost(*s, *t, k, c)) c = step_cost(p, n, d);
            return admits(unit_, c, p, n, d, here, there);
        });
    }

    // A first-in first-out flood that walks the neighbours of a tile by index; step(i, j, k, p, here,
    // there, c) decides the step from the tile p at index i to its neighbour at j in walk direction k
    // and sets its cost c.
    template <class Record, class Step>
    void indexed_flood(Record&& record, Step&& step) {
        Node& first = nodes_.checked(start_);
        LandNodes::set_cost(first, 0.0f);
        first.from = start_;
        nodes_.push(start_);
        if (goal_queued(start_)) return;
        while (!nodes_.queue_empty()) {
            const MapPosition p = nodes_.pop();
            const size_t i = nodes_.index(p);
            Node& here = nodes_.at(i);
            nodes_.reach(here);
            record(p, here.from, LandNodes::cost(here));
            const uint8_t steps = nodes_.steps(i);
            const auto& offsets = nodes_.offsets(p.x);
            for (int32_t k = 0; k < 8; ++k) {
                if (((steps >> k) & 1) == 0) continue;
                const auto d = static_cast<Direction>(k);
                const size_t j = i + static_cast<size_t>(offsets[static_cast<size_t>(k)]);
                Node& there = nodes_.at(j);
                float c = 0.0f;
                if (!step(i, j, k, p, here, there, c)) continue;
                nodes_.reach(there);
                const MapPosition n = neighbour(p, d);
                nodes_.push(n);
                LandNodes::set_cost(there, LandNodes::cost(here) + c);
                there.from = p;
                if (goal_queued(n)) return;
            }
        }
    }

    enum class Known { admitted, refused, unknown };

    // The step from the tile at index i to its neighbour at j in walk direction k, from the step
    // records alone: the same test and cost as step_cost() and admits(), or unknown where a record
    // lacks an answer the step needs.
    [[gnu::always_inline]] Known known_step(size_t i, size_t j, int32_t k, const Node& here, const Node& there,
                                            float& c) {
        const StepRecord* t = kept_.known(j);
        if (t == nullptr) return Known::unknown;
        const StepRecord* s = kept_.known(i);
        if (s == nullptr) return Known::unknown;
        if (airborne(how_)) {
            if ((t->have & StepRecord::surface) == 0) return Known::unknown;
            c = 1.0f;
        } else {
            constexpr uint8_t entry = StepRecord::surface | StepRecord::open;
            if ((t->have & entry) != entry || !known_cost(*s, *t, k, c)) return Known::unknown;
            if ((t->yes & StepRecord::open) == 0) return Known::refused;
        }
        const double route_cost = static_cast<double>(LandNodes::cost(here)) + static_cast<double>(c);
        if (!(points_ >= route_cost)) return Known::refused;
        if (!airborne(how_)) {
            if ((t->have & StepRecord::passes) == 0) return Known::unknown;
            if ((t->yes & StepRecord::passes) == 0) return Known::refused;
        }
        if (rail_gun_ || (s->have & StepRecord::surface) == 0) return Known::unknown;
        if (s->kind != StepRecord::water_surface && t->kind == StepRecord::land_surface &&
            ((s->coast >> k) & 1) != 0) {
            return Known::refused;
        }
        return !nodes_.reached(there) || static_cast<double>(LandNodes::cost(there)) > route_cost ? Known::admitted
                                                                                     : Known::refused;
    }

    // The cost of a step that is not flown, from the records s of the tile it leaves
    // and t of the tile it enters in walk direction k: the same sum as step_cost(), or false where a
    // record lacks a part the step needs.
    [[gnu::always_inline]] bool known_cost(const StepRecord& s, const StepRecord& t, int32_t k,
                                           float& c) const {
        const uint8_t toward = compass_bit_[k];
        const uint8_t back = back_bit_[k];
        constexpr uint8_t every_part = StepRecord::costs | StepRecord::river | StepRecord::zone;
        if ((t.have & every_part) != every_part || (s.have & StepRecord::river) == 0) return false;
        float cost = 0.0f;
        if ((t.road_edges & back) != 0) {
            cost = t.road_cost;
        } else {
            if ((t.have & StepRecord::plain) == 0) return false;
            cost = t.plain_cost;
        }
        if ((t.river_edges & back) != 0) {
            if ((t.have & StepRecord::river_counts) == 0) return false;
            if ((t.yes & StepRecord::river_counts) != 0) {
                if (!river_crossing_) return false;
                cost = cost + *river_crossing_;
            }
        }
        if ((s.river_edges & toward) != 0) {
            if ((s.have & StepRecord::river_counts) == 0) return false;
            if ((s.yes & StepRecord::river_counts) != 0) {
                if (!river_crossing_) return false;
                cost = cost + *river_crossing_;
            }
        }
        float zone_cost = 0.0f;
        if ((t.yes & StepRecord::zone) != 0) {
            if (!zone_cost_) return false;
            zone_cost = *zone_cost_;
        }
        c = no_negative(cost + zone_cost);
        return true;
    }

    static constexpr std::array<uint8_t, 8> compass_bit_ = compass_bits(0);
    static constexpr std::array<uint8_t, 8> back_bit_ = compass_bits(4);

    // A unit boxed in by its step costs still gets one step onto a free neighbour: a copy of it with a
    // single action point is flooded at a flat cost.
    Ref<EdgeList> one_step_range(PositionList& excluded) {
        nodes_.new_flood();
        naval_entries_.forget();
        mark_excluded(nodes_, excluded);
        const Ref<Unit> single = shallow_copy(unit_);
        single->set_action_points(1);
        auto result = make_ref<EdgeList>();
        run_flood(
            game_, nodes_, start_,
            [&](const MapPosition& p, const MapPosition& from, float cost) {
                if (!game_.has_unit(p) || p == start_) result->extend(edges_.make(from, p, cost));
            },
            [&](const MapPosition&, const MapPosition& n, Direction) {
                return no_negative(1.0f + zone_of_control_cost(n));
            },
            [&](float c, const MapPosition& p, const MapPosition& n, Direction d, const Node& here,
                Node& there) { return admits(single, c, p, n, d, here, there); });
        return result;
    }

    // The step test of the game, with what depends on the tile alone kept between floods.
    bool admits(const Ref<Unit>& u, float c, const MapPosition& p, const MapPosition& n, Direction d,
                const Node& here, Node& there) {
        const bool other_side = view_ == RangeView::other_side;
        if (u->type_id == Game::naval_type_id) {
            // The step test of the game in its parts, the entry to the tile asked once a flood.
            const double route_cost = static_cast<double>(LandNodes::cost(here)) + static_cast<double>(c);
            const auto entry = [&] { return naval_entries_.get(n, [&] { return naval_entry_open(game_, other_side, u, n); }); };
            const auto way = [&] { return has_points_for(*u, route_cost) && naval_step_way_open(game_, p, n, d); };
            const bool no_cheaper = nodes_.reached(there) && !(static_cast<double>(LandNodes::cost(there)) > route_cost);
            // Most steps of a flood come back to a tile already reached for no more: the step is
            // refused before its tests, which draw nothing and change nothing. Debug builds ask them.
            if (shortcuts_ && no_cheaper) {
#ifndef NDEBUG
                if (entry()) static_cast<void>(way());
#endif
                return false;
            }
            if (!entry() || !way()) return false;
            return !no_cheaper;
        }
        if (u->type_id != Game::land_type_id) {
            return movement_step_allowed(game_, other_side, u, LandNodes::cost(here), c, p, n, d, LandNodes::cost(there),
                                         nodes_.reached(there));
        }
        // The sum is formed and compared in double, as the game's step test does.
        const double route_cost = static_cast<double>(LandNodes::cost(here)) + static_cast<double>(c);
        const TileCell& target = kept_.surface(n);
        const bool ground = !airborne(how_);
        if (ground && !kept_.open(n)) return false;
        if (!has_points_for(*u, route_cost)) return false;
        if (ground && !kept_.passes(n)) return false;
        if (u->id == Game::rail_gun_id) {
            if (!land_step_direction_allows(game_, u, p, n, d)) return false;
        } else {
            const TileCell& source = kept_.surface(p);
            if (source.type_id != Game::water_tile_type_id && target.type_id == Game::land_tile_type_id &&
                coastline_blocks(CoastlineTable::land, d, source.edge_id)) {
                return false;
            }
        }
        return !nodes_.reached(there) || static_cast<double>(LandNodes::cost(there)) > route_cost;
    }

    bool recorded(const MapPosition& p) {
        switch (how_) {
            case MoveClass::ground:
                return true;
            case MoveClass::fortifying:
                return false;
            case MoveClass::flying:
            case MoveClass::dropping:
                break;
        }
        if (p == start_) return true;
        const Ref<Tile>& tile = tile_cell(game_, p);
        if (tile->type_id == Game::water_tile_type_id) return false;
        if (how_ == MoveClass::flying) {
            return !game_.has_unit(p) && game_.unit_tile_alignment_match(unit_, tile) && passable(p) &&
                   landing_weather_at(game_, p);
        }
        if (!passable(p)) return false;
        // Paratroops may come down on an unseen enemy unit, and on ground they hold or fight for.
        const auto hostile_ground = [&] {
            return view_ == RangeView::own_side ? game_.enemy_tile_of_country(tile, unit_->country_id)
                                                : game_.friendly_tile(tile);
        };
        if (game_.has_unit(p) && !(hostile_ground() && game_.options->fog_of_war &&
                                   game_.campaign->fog_of_war_map->item(p) == Game::hidden_fog)) {
            return false;
        }
        const bool ground_of_theirs =
            view_ == RangeView::own_side
                ? game_.enemy_tile_of_country(tile, unit_->country_id)
                : game_.friendly_tile(tile) &&
                      country_record(game_, tile->country_id).mobilization == Game::full_mobilization;
        return (game_.unit_tile_alignment_match(unit_, tile) || ground_of_theirs) &&
               landing_weather_at(game_, p);
    }

    bool passable(const MapPosition& p) {
        const Terrain* t = game_.campaign->terrain_map->item(p).get();
        return t == nullptr || t->movement_cost != Game::impassable_movement_cost;
    }

    float step_cost(const MapPosition& p, const MapPosition& n, Direction d) {
        if (airborne(how_)) return 1.0f;
        const int32_t towards = compass_of(d);
        const int32_t back = (towards + 4) & 7;  // the side of n the step comes in by
        const TileCell& there = kept_.costs(n);
        // Ships pay one for any tile.
        float c = unit_->type_id == Game::naval_type_id ? 1.0f : static_cast<float>(there.movement_cost);
        if (there.road && has_compass_bit(there.road_edge, back)) {
            c = c - 0.01f;
        } else if (there.ground_costs) {
            c = static_cast<float>(there.ground_cost) + c;
        } else if (view_ == RangeView::own_side) {
            // A unit down to its last point is spared the weather, so it can still make its one step.
            c = static_cast<float>(weather_counts_ ? kept_.weather_cost(n) : 0) + c;
        }
        const TileCell& river_there = kept_.river(n);
        if (river_there.river && has_compass_bit(river_there.river_edge, back) && kept_.river_counts(n)) {
            c = c + river_crossing_cost();
        }
        if (has_compass_bit(river_edges_here(p), towards) && kept_.river_counts(p)) {
            c = c + river_crossing_cost();
        }
        return no_negative(c + zone_of_control_cost(n));
    }

    // The river edges of the tile the flood steps from (none without a river), asked once for all the
    // steps from it.
    int32_t river_edges_here(const MapPosition& p) {
        if (p != river_here_at_) {
            const TileCell& river_here = kept_.river(p);
            river_edges_here_ = river_here.river ? river_here.river_edge : 0;
            river_here_at_ = p;
        }
        return river_edges_here_;
    }

    // The campaign's costs of a river crossing and of a zone of control, read where first needed.
    float river_crossing_cost() { return rule(river_crossing_, Game::river_crossing_cost_entry); }

    float zone_of_control_cost(const MapPosition& n) {
        return kept_.zone(n) ? rule(zone_cost_, Game::adjacent_enemy_cost_entry) : 0.0f;
    }

    float rule(std::optional<float>& kept, int32_t entry) {
        if (!kept) kept = static_cast<float>(movement_rule(game_, entry));
        return *kept;
    }

    Game& game_;
    RangeView view_;
    Ref<Unit> unit_;
    MapPosition start_;
    MoveClass how_;
    LandNodes nodes_;
    bool weather_counts_;
    bool rail_gun_ = unit_->id == Game::rail_gun_id;
    const bool shortcuts_ = shortcuts_on();
    // The unit's action points, which count as a single-precision real (has_points_for).
    double points_ = static_cast<double>(static_cast<float>(unit_->action_points));
    KeptAnswers kept_;
    TileVerdicts naval_entries_{game_.map_width, game_.map_height};
    std::optional<float> river_crossing_;
    std::optional<float> zone_cost_;
    MapPosition river_here_at_{-1, -1};
    int32_t river_edges_here_ = 0;
    EdgeBlocks edges_;
    std::optional<MapPosition> goal_;  // where range_unless_reaching() may stop
    bool goal_taken_ = false;
};

}  // namespace

// A ship's movement range, kept from one ask to the next. The computer asks for the range of every one
// of its ships in each of its naval phases, and again for the rechecks, while hardly any ship moves; in
// between, the trial stands of the best-attack searches put ships on tiles and take them off again,
// which the kept movement answers hear as changes. A kept range is the flood's answer again while the
// game has had no change of everything since, and every place of change reported since (a unit, fog
// mark or side of a tile) that lies near the range (the cells the flood could have read: its tiles,
// their neighbours and theirs) holds the unit, fog mark, owner and holder it held; the resource layer
// has had no write since, and the strengths of the resources near the range, which the game changes
// without reporting, are compared one by one. Debug builds flood again and compare.
class KeptShipRanges {
  public:
    struct Range {
        Ref<Unit> unit;  // held, so its address is not taken by another
        MapPosition start;
        int32_t action_points = 0;
        int32_t id = 0;
        int32_t country_id = 0;
        int32_t control_id = 0;
        bool fog_of_war = false;  // the options the flood read, which change in place
        bool weather = false;
        uint32_t generation = 0;
        uint64_t heard = 0;
        int32_t x0 = 0, y0 = 0, x1 = -1, y1 = -1;  // the cells the flood could read
        // What each cell of that box held, row by row.
        struct Cell {
            const Unit* unit;
            int32_t fog;
            int32_t country_id;  // the tile's owner and holder
            int32_t control_id;
            bool operator==(const Cell&) const = default;
        };
        std::vector<Cell> cells;
        std::vector<Ref<Unit>> units;  // the units of the box, held so that no other takes their address
        // The resource layer and its count of writes, and the resources of the box with their strengths.
        const void* resource_layer = nullptr;
        uint64_t resource_writes = 0;
        std::vector<std::pair<Ref<Resource>, int32_t>> resources;
        struct Edge {
            MapPosition from;
            MapPosition to;
            float weight;
        };
        std::vector<Edge> edges;
    };

    // The kept range of the ship from start, or null.
    const Range* find(Game& g, MovementGrids& grids, const Ref<Unit>& u, const MapPosition& start) {
        for (const Range& r : ranges_) {
            if (r.unit.get() != u.get()) continue;
            if (r.start != start || r.action_points != u->action_points || r.id != u->id ||
                r.country_id != u->country_id || r.control_id != u->control_id ||
                r.fog_of_war != g.options->fog_of_war || r.weather != g.options->weather ||
                r.generation != grids.generation()) {
                return nullptr;
            }
            return holds(g, grids, r) ? &r : nullptr;
        }
        return nullptr;
    }

    void keep(Game& g, MovementGrids& grids, const Ref<Unit>& u, const MapPosition& start, const EdgeList& edges) {
        Range r;
        r.unit = u;
        r.start = start;
        r.action_points = u->action_points;
        r.id = u->id;
        r.country_id = u->country_id;
        r.control_id = u->control_id;
        r.fog_of_war = g.options->fog_of_war;
        r.weather = g.options->weather;
        r.generation = grids.generation();
        r.heard = grids.places_heard();
        int32_t x0 = start.x, y0 = start.y, x1 = start.x, y1 = start.y;
        r.edges.reserve(static_cast<size_t>(edges.count()));
        for (const Ref<MapEdge>& e : edges) {
            r.edges.push_back({e->node1, e->node2, e->weight});
            x0 = std::min(x0, e->node2.x);
            x1 = std::max(x1, e->node2.x);
            y0 = std::min(y0, e->node2.y);
            y1 = std::max(y1, e->node2.y);
        }
        // A step goes up to two columns and one row; the zone of control of a tile entered reads its
        // neighbours, and those are kept wide.
        r.x0 = std::max(0, x0 - kMarginX);
        r.y0 = std::max(0, y0 - kMarginY);
        r.x1 = std::min(g.map_width - 1, x1 + kMarginX);
        r.y1 = std::min(g.map_height - 1, y1 + kMarginY);
        const Campaign& c = *g.campaign;
        r.resource_layer = c.resource_map.get();
        r.resource_writes = c.resource_map->writes();
        r.cells.reserve(static_cast<size_t>(r.x1 - r.x0 + 1) * static_cast<size_t>(r.y1 - r.y0 + 1));
        for (int32_t y = r.y0; y <= r.y1; ++y) {
            for (int32_t x = r.x0; x <= r.x1; ++x) {
                const MapPosition p{x, y};
                r.cells.push_back(cell(g, p));
                if (r.cells.back().unit != nullptr) r.units.push_back(c.unit_map->item(p));
                const Ref<Resource>& res = c.resource_map->item(p);
                if (!res.is_void()) r.resources.emplace_back(res, res->strength);
            }
        }
        for (Range& old : ranges_) {
            if (old.unit.get() == u.get()) {
                old = std::move(r);
                return;
            }
        }
        if (ranges_.size() >= kMostRanges) ranges_.erase(ranges_.begin());
        ranges_.push_back(std::move(r));
    }

  private:
    static constexpr int32_t kMarginX = 4;
    static constexpr int32_t kMarginY = 2;
    static constexpr size_t kMostRanges = 96;

    static Range::Cell cell(Game& g, const MapPosition& p) {
        const Campaign& c = *g.campaign;
        // A missing tile is the flood's to fail on, where it reads it.
        const Ref<Tile>& t = tile_cell(g, p);
        return {c.unit_map->item(p).get(), c.fog_of_war_map->item(p), t.is_void() ? -1 : t->country_id,
                t.is_void() ? -1 : t->control_id};
    }

    static bool holds(Game& g, MovementGrids& grids, const Range& r) {
        const auto width = static_cast<size_t>(g.map_width);
        const auto box_width = static_cast<size_t>(r.x1 - r.x0 + 1);
        bool same = true;
        const bool known = grids.places_since(r.heard, [&](size_t i) {
            if (!same) return;
            const auto x = static_cast<int32_t>(i % width);
            const auto y = static_cast<int32_t>(i / width);
            if (x < r.x0 || x > r.x1 || y < r.y0 || y > r.y1) return;
            const size_t k = static_cast<size_t>(y - r.y0) * box_width + static_cast<size_t>(x - r.x0);
            if (!(cell(g, MapPosition{x, y}) == r.cells[k])) same = false;
        });
        if (!known || !same) return false;
        const Campaign& c = *g.campaign;
        if (c.resource_map.get() != r.resource_layer || c.resource_map->writes() != r.resource_writes) return false;
        for (const auto& [res, strength] : r.resources)
            if (res->strength != strength) return false;
        return true;
    }

    std::vector<Range> ranges_;
};

namespace {

Ref<EdgeList> ship_range(Game& g, const Ref<Unit>& u, const MapPosition& start, PositionList& excluded) {
    MovementGrids& grids = g.prepared_movement_grids();
    grids.begin_flood(g);  // brings the generation up to what the game now is
    if (!grids.ship_ranges) grids.ship_ranges = std::make_shared<KeptShipRanges>();
    KeptShipRanges& kept = *grids.ship_ranges;
    if (!grids.fresh()) {
        if (const KeptShipRanges::Range* r = kept.find(g, grids, u, start)) {
            EdgeBlocks blocks;
            auto result = make_ref<EdgeList>();
            for (const auto& e : r->edges) result->extend(blocks.make(e.from, e.to, e.weight));
#ifndef NDEBUG
            const Ref<EdgeList> fresh = MovementFlood(g, RangeView::own_side, u, start).range(excluded);
            if (!same_range(*fresh, *result))
                throw RuntimeFailure("a ship's kept movement range differs from its flood");
#endif
            return result;
        }
    }
    Ref<EdgeList> result = MovementFlood(g, RangeView::own_side, u, start).range(excluded);
    if (!grids.fresh()) kept.keep(g, grids, u, start, *result);
    return result;
}

}  // namespace

Ref<List<Ref<MapEdge>>> Game::calculate_unit_movement_range_list(const Ref<Unit>& a_unit,
                                                                 const MapPosition& position,
                                                                 const Ref<PositionList>& list) try {
    QZ7_COUNT_QUERY("calculate_unit_movement_range_list");
    if (a_unit->type_id == naval_type_id && list->is_empty() && shortcuts_on())
        return ship_range(*this, a_unit, position, *list);
    return MovementFlood(*this, RangeView::own_side, a_unit, position).range(*list);
}
QZ7_ENGINE_GUARD("calculate_unit_movement_range_list")

Ref<List<Ref<MapEdge>>> Game::calculate_unit_movement_range_list_for_ai_enemy_units(
    const Ref<Unit>& a_unit, const MapPosition& position, const Ref<PositionList>& list) try {
    QZ7_COUNT_QUERY("calculate_unit_movement_range_list_for_ai_enemy_units");
    return MovementFlood(*this, RangeView::other_side, a_unit, position).range(*list);
}
QZ7_ENGINE_GUARD("calculate_unit_movement_range_list_for_ai_enemy_units")

Ref<List<Ref<MapEdge>>> movement_range_unless_reaching(Game& game, const Ref<Unit>& a_unit, bool other_side,
                                                        const MapPosition& start, const MapPosition& goal) {
    // Counted and reported as the range it stands in for.
    const char* routine = other_side ? "calculate_unit_movement_range_list_for_ai_enemy_units"
                                     : "calculate_unit_movement_range_list";
    try {
        if (other_side)
            QZ7_COUNT_QUERY("calculate_unit_movement_range_list_for_ai_enemy_units");
        else
            QZ7_COUNT_QUERY("calculate_unit_movement_range_list");
        const RangeView view = other_side ? RangeView::other_side : RangeView::own_side;
        PositionList excluded;
        Ref<EdgeList> range = MovementFlood(game, view, a_unit, start).range_unless_reaching(excluded, goal);
#ifndef NDEBUG
        if (!range) {
            const Ref<EdgeList> whole = MovementFlood(game, view, a_unit, start).range(excluded);
            if (!game.edge_list_has_map_position(whole, goal))
                throw RuntimeFailure("a movement flood stopped at " + std::to_string(goal.x) + "," +
                                     std::to_string(goal.y) + ", which its whole range does not hold");
        }
#endif
        return range;
    } catch (...) {
        engine_failure(game.execution_path, routine);
    }
}

bool Game::moveable_unit(const Ref<List<Ref<MapEdge>>>& edges) try { return edges->count() != 1; }
QZ7_ENGINE_GUARD("moveable_unit")

Ref<List<Ref<MapEdge>>> Game::calculate_unit_movement_range_list_for_ai_naval_units(
    const Ref<Unit>& a_unit, const MapPosition& start, bool avoid_enemy_resources, bool avoid_seen_ships,
    bool avoid_hidden_ships) try {
    QZ7_COUNT_QUERY("calculate_unit_movement_range_list_for_ai_naval_units");
    const Unit& u = *a_unit;
    using Node = FloodNodes<int32_t>::Node;
    FloodNodes<int32_t> g(map_width, map_height);
    g.new_flood();
    KeptAnswers kept(*this, a_unit, false);
    TileVerdicts entries(map_width, map_height);  // the tests of the tile entered, asked once
    EdgeBlocks edges;
    auto result = make_ref<EdgeList>();
    // The surcharge of a tile does not depend on the side it is entered from.
    const auto surcharge = [&](const MapPosition& n) -> int64_t {
        return kept.zone(n) ? campaign->movement_cost_list->i_th(adjacent_enemy_cost_entry) : 0;
    };
    run_flood(
        *this, g, start,
        [&](const MapPosition& p, const MapPosition& from, int32_t cost) {
            result->extend(edges.make(from, p, static_cast<float>(cost)));
        },
        [&](const MapPosition&, const MapPosition& n, Direction) {
            const int64_t c = u.type_id == naval_type_id ? 1 : tile_cell(*this, n)->movement_cost;
            return no_negative(c + surcharge(n));
        },
        [&](int32_t c, const MapPosition& p, const MapPosition& n, Direction d, const Node& here, Node& there) {
            // Costs of a damaged campaign may be absurd; the sum saturates instead of wrapping.
            const int64_t wide_cost = static_cast<int64_t>(g.cost(here)) + c;
            const bool allowed = entries.get(n,
                                             [&] {
                                                 return naval_range_entry_open(*this, a_unit, start, n,
                                                                               avoid_enemy_resources,
                                                                               avoid_seen_ships, avoid_hidden_ships);
                                             }) &&
                                 static_cast<int64_t>(u.action_points) >= wide_cost &&
                                 naval_step_way_open(*this, p, n, d);
            return allowed && (!g.reached(there) || wide_cost < static_cast<int64_t>(g.cost(there)));
        });
    return result;
}
QZ7_ENGINE_GUARD("calculate_unit_movement_range_list_for_ai_naval_units")

bool same_range(const List<Ref<MapEdge>>& a, const List<Ref<MapEdge>>& b) {
    if (a.count() != b.count()) return false;
    for (int32_t i = 1; i <= a.count(); ++i) {
        const MapEdge& x = *a.i_th(i);
        const MapEdge& y = *b.i_th(i);
        if (x.node1 != y.node1 || x.node2 != y.node2 || x.weight != y.weight) return false;
    }
    return true;
}

Ref<List<Ref<MapEdge>>> movement_range_of_code(Game& g, const Ref<Unit>& u, const MapPosition& start,
                                               int32_t code) {
    switch (code) {
        case 1: return g.calculate_unit_movement_range_list_for_ai_naval_units(u, start, true, true, true);
        case 2: return g.calculate_unit_movement_range_list_for_ai_naval_units(u, start, true, false, false);
        case 3: return g.calculate_unit_movement_range_list_for_ai_naval_units(u, start, false, true, false);
        case 4: return g.calculate_unit_movement_range_list_for_ai_naval_units(u, start, false, true, true);
        case 5: return g.calculate_unit_movement_range_list_for_ai_naval_units(u, start, true, true, false);
        default: return g.calculate_unit_movement_range_list(u, start, make_ref<PositionList>());
    }
}

}  // namespace qz7
