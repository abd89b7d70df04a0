// Which way each unit on the map faces: its country's default, turned toward the nearest threat or
// objective, then in line with the majority of its friendly neighbours. Only bits 8 (right) and 32
// (left, drawn mirrored) of a unit's edge_id are written.
#include <cmath>

#include "window/map/unit_facing.h"

#include "app/failure_handling.h"
#include "window/map_painting.h"

namespace qz7 {

namespace {

constexpr int32_t faces_right_bit = 8;
constexpr int32_t faces_left_bit = 32;
constexpr int32_t land = 1;
constexpr int32_t naval = 2;

void turn_left(Unit& u) {
    u.set_edge_id(u.edge_id & ~faces_right_bit);
    u.set_edge_id(u.edge_id | faces_left_bit);
}
void turn_right(Unit& u) {
    u.set_edge_id(u.edge_id | faces_right_bit);
    u.set_edge_id(u.edge_id & ~faces_left_bit);
}

// Every search walks a list of its own, so that none moves the cursor of another walk.
Ref<PositionList> copy_of(const Ref<PositionList>& list) { return make_ref<PositionList>(*list); }

// The positions of a column-ordered list that may lie within `steps` steps of p, in list order. A step
// moves at most two columns and one row, so nothing farther can be in reach; every search below
// bounds its reach, so it finds in this short list what it would find in the whole one.
Ref<PositionList> within_reach(const PositionList& list, const MapPosition& p, int32_t steps) {
    const int32_t x0 = p.x - 2 * steps - 1, x1 = p.x + 2 * steps + 1;
    const int32_t y0 = p.y - steps - 1, y1 = p.y + steps + 1;
    int32_t lo = 1, hi = list.count() + 1;
    while (lo < hi) {
        const int32_t mid = (lo + hi) / 2;
        if (list.i_th(mid).x < x0)
            lo = mid + 1;
        else
            hi = mid;
    }
    auto near = make_ref<PositionList>();
    for (int32_t i = lo; i <= list.count() && list.i_th(i).x <= x1; ++i) {
        const MapPosition& q = list.i_th(i);
        if (q.y >= y0 && q.y <= y1) near->extend(q);
    }
    return near;
}

class Facing {
  public:
    Facing(MainWindow& w, bool whole_lists)
        : w_(w), whole_lists_(whole_lists), game_(*w.game), c_(*game_.campaign), units_(game_.unit_position_list()),
          cities_(copy_of(game_.city_position_list())), ports_(copy_of(game_.port_position_list())) {}

    void run() {
        if (!w_.three_d_units && c_.tuvo) {
            // Flat counters of this era all face right.
            for (int32_t i = 1; i <= units_->count(); ++i) {
                const MapPosition p = units_->i_th(i);
                Unit& u = *c_.unit_map->item(p);
                turn_right(u);
                copy_to_raider(p, u);
            }
            return;
        }
        for (int32_t i = 1; i <= units_->count(); ++i) first_pass(units_->i_th(i));
        for (int32_t i = 1; i <= units_->count(); ++i) second_pass(units_->i_th(i));
    }

  private:
    void copy_to_raider(const MapPosition& p, const Unit& u) {
        if (const Ref<Unit>& raider = c_.raider_map->item(p)) raider->set_edge_id(u.edge_id);
    }

    // The list a search of the given reach walks.
    Ref<PositionList> searched(const Ref<PositionList>& list, const MapPosition& p, int32_t steps) {
        return whole_lists_ ? copy_of(list) : within_reach(*list, p, steps);
    }

    int32_t weighted_direction(const MapPosition& p, int32_t country, float range) {
        return game_.weighted_enemy_unit_direction(p, country, searched(units_, p, static_cast<int32_t>(range)),
                                                   range);
    }

    // A unit found by a nearest-unit search that the side has not spotted is no target.
    std::optional<MapPosition> unless_hidden(const std::optional<MapPosition>& t) {
        if (!t || !game_.options->fog_of_war) return t;
        const IntLayer& fog = w_.playing_replay ? *c_.ai_fog_of_war_map : *c_.fog_of_war_map;
        return fog.item(*t) == 1 ? std::nullopt : t;
    }

    // The first diagonal enemy on the side where the enemies around weigh more.
    std::optional<MapPosition> diagonal_target(const MapPosition& p, int32_t kind, int32_t country) {
        const Ref<PositionList> diagonal = game_.adjacent_diagonal_unit_position_list(p, kind, country, true);
        const int32_t direction = weighted_direction(p, country, std::sqrt(2.0f));
        for (int32_t i = 1; i <= diagonal->count(); ++i) {
            const MapPosition& q = diagonal->i_th(i);
            if ((q.x < p.x && direction == 6) || (q.x > p.x && direction == 2)) return q;
        }
        return std::nullopt;
    }

    std::optional<MapPosition> straight_target(const MapPosition& p, int32_t kind, int32_t country) {
        return game_.adjacent_true_unit_position_list(p, kind, country, true)->first();
    }

    std::optional<MapPosition> land_target(const MapPosition& p, int32_t country) {
        if (game_.adjacent_diagonal_unit(1, p, land, country, true)) return diagonal_target(p, land, country);
        if (game_.adjacent_true_unit(1, p, land, country, true)) return straight_target(p, land, country);
        auto nearest = [&](bool same_area) {
            return unless_hidden(game_.calculate_nearest_land_unit_position(p, country, searched(units_, p, 5), same_area,
                                                                           true, false, false, true, false, 0, 5));
        };
        std::optional<MapPosition> t = nearest(true);
        if (!t) t = game_.calculate_nearest_city_position_within_range(p, country, searched(cities_, p, 5), true, true,
                                                                   5.0f);
        if (!t) t = nearest(false);
        return t;
    }

    std::optional<MapPosition> naval_target(const MapPosition& p, int32_t country) {
        if (game_.adjacent_true_unit(1, p, naval, country, true)) return straight_target(p, naval, country);
        if (game_.adjacent_diagonal_unit(1, p, naval, country, true)) return diagonal_target(p, naval, country);
        auto nearest = [&](bool same_area) {
            return unless_hidden(game_.calculate_nearest_naval_unit_position(p, country, searched(units_, p, 8), same_area,
                                                                            true, true, true, true, 8));
        };
        std::optional<MapPosition> t = nearest(true);
        if (!t) t = game_.calculate_nearest_port_position_within_range(p, country, searched(ports_, p, 5), true, true,
                                                                   5.0f);
        if (!t) t = nearest(false);
        return t;
    }

    void first_pass(const MapPosition& p) {
        const Tile& tile = *c_.tile_map->item(p);
        Unit& u = *c_.unit_map->item(p);
        const int32_t country = u.country_id;
        const Country& own = country_of(w_, country);
        std::optional<MapPosition> t;
        if (u.type_id == land)
            t = land_target(p, country);
        else if (u.type_id == naval)
            t = naval_target(p, country);

        bool left = own.mirrored_units;
        if (!left && tile.type_id == 1) {
            const Country& ground = country_of(w_, tile.country_id);
            left = ground.mirrored_units && ground.alignment == own.alignment;
        }
        left ? turn_left(u) : turn_right(u);

        if (t) {
            // A target in the unit's own column turns it only toward its capital, with the enemy pressing
            // from the other side.
            const List<MapPosition>& capitals = *own.capitals_list;
            auto pressed_toward = [&](int32_t direction) {
                return game_.adjacent_true_unit(1, p, land, country, true) ||
                       weighted_direction(p, country, 5.0f) == direction;
            };
            if (!left) {
                if (t->x < p.x ||
                    (t->x == p.x && !capitals.is_empty() && capitals.first().x > p.x && pressed_toward(6)))
                    turn_left(u);
            } else if (t->x > p.x ||
                       (t->x == p.x && !capitals.is_empty() && capitals.first().x < p.x && pressed_toward(2))) {
                turn_right(u);
            }
        }
        copy_to_raider(p, u);
    }

    void second_pass(const MapPosition& p) {
        Unit& u = *c_.unit_map->item(p);
        const int32_t kind = u.type_id;
        const int32_t country = u.country_id;
        if (kind == land || kind == naval) {
            const bool crowded = game_.adjacent_diagonal_unit(2, p, kind, country, false) ||
                                 game_.adjacent_true_unit(2, p, kind, country, false) ||
                                 (game_.adjacent_diagonal_unit(1, p, kind, country, false) &&
                                  game_.adjacent_true_unit(1, p, kind, country, false));
            if (crowded) {
                int32_t right = 0, left = 0;
                auto count = [&](const Ref<PositionList>& neighbours) {
                    for (int32_t i = 1; i <= neighbours->count(); ++i) {
                        const Unit& n = *c_.unit_map->item(neighbours->i_th(i));
                        if (n.edge_id & faces_right_bit) ++right;
                        if (n.edge_id & faces_left_bit) ++left;
                    }
                };
                count(game_.adjacent_diagonal_unit_position_list(p, kind, country, false));
                count(game_.adjacent_true_unit_position_list(p, kind, country, false));
                if (right > left && faces_left(u))
                    turn_right(u);
                else if (left > right && !faces_left(u))
                    turn_left(u);
            }
        }
        copy_to_raider(p, u);
    }

    MainWindow& w_;
    const bool whole_lists_;
    Game& game_;
    Campaign& c_;
    Ref<PositionList> units_;
    Ref<PositionList> cities_;
    Ref<PositionList> ports_;
};

}  // namespace

void compute_unit_facing(MainWindow& window, bool whole_lists) { Facing(window, whole_lists).run(); }

void MainWindow::verify_mirror_status_of_unit_map() try {
    compute_unit_facing(*this, false);
}
QZ7_WINDOW_GUARD("verify_mirror_status_of_unit_map")

}  // namespace qz7
