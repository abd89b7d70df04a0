// What a land unit's move does to the control of the tiles it enters and of the tiles beside them:
// captures, liberations, overrun fortifications, scorched earth, the summary lines and honours of the
// towns taken. Only the map state and the mini map's cells change; the caller repaints the map.
#include <optional>

#include "app/main_window.h"
#include "engine/game.h"
#include "engine/hex/hex_grid.h"
#include "turn/land_takers.h"
#include "turn/turn_guard.h"

namespace qz7 {

namespace {

// The rules that the tiles entered and the tiles beside them share. The mover's country decides the
// side and the wars; its controller takes what is captured.
class MoveControl {
  public:
    MoveControl(MainWindow& window, int32_t mover_country)
        : w(window), g(*window.game), mover(mover_country) {}

    int32_t side(int32_t id) { return g.country(id)->alignment; }
    bool surrendered(int32_t id) { return g.country(id)->surrendered; }

    // Own-side land freed, or land of a surrendered country taken: control goes back to its own rules.
    bool returns(int32_t owner) {
        return surrendered(owner) ? side(owner) != side(mover) : side(owner) == side(mover);
    }

    void scorch(const Ref<Resource>& r, int32_t owner) {
        if (!r || r->strength == 0) return;
        const int32_t flag = g.country(owner)->scorched_earth_flag;
        const bool same_side = side(mover) == side(owner);
        if (flag == 3 || (flag == 1 && !same_side) || (flag == 2 && same_side)) r->set_strength(0);
    }

    // Who holds what the move takes (land_takers.h).
    std::optional<int32_t> taker() { return land_taker(g, mover_control, mover); }

    void assign(const MapPosition& p, int32_t control_id, int32_t auxiliary_id) {
        g.set_new_tile_control(p, control_id);
        g.set_auxilary_control_id(p, auxiliary_id);
    }

    // Freed land goes back to the country commanding its owner's army, land of a fallen country to its
    // occupier, while that one is in the war; a commander or an occupier that has left it, by an
    // armistice of its own or by its own fall, takes no land by it, and the land stays with the one who
    // took it.
    void control_on_return(const MapPosition& p, int32_t owner) {
        const Country& c = *g.country(owner);
        if (c.surrendered && g.in_the_war(c.occupier_id))
            assign(p, c.occupier_id, mover);
        else if (c.surrendered)
            assign(p, *taker(), mover);
        else if (g.in_the_war(c.parent_id))
            assign(p, c.parent_id, owner);
        else
            assign(p, *taker(), mover);
    }

    void summary_entry(const Ref<Resource>& r, int32_t owner) {
        if (w.playing_replay) return;
        const std::string key = side(owner) == side(mover) ? "#LIBERATED=" : "#CAPTURED=";
        const std::string kind = w.resource_type_names().item(r->id);
        const std::string text = r->name.empty() ? kind + " " + w.localized_text(key)
                                                 : r->name + " (" + kind + ") " + w.localized_text(key);
        w.activity_summary_list.push_back({text, owner});
    }

    // A tile the mover's side holds: enemy-owned land passes to the mover when `taken` says so, own-side
    // land of a surrendered owner when `at_war` says so, and a minor's land back to the minor's parent
    // while the minor's capital is lost (and the parent is in the war). True when the tile changed hands.
    bool settle_held_tile(const MapPosition& p, const Tile& t, bool taken, bool at_war) {
        const int32_t owner = t.country_id;
        if (side(owner) != side(mover)) {
            if (!taken) return false;
            assign(p, *taker(), mover);
            return true;
        }
        if (surrendered(owner)) {
            if (!at_war) return false;
            assign(p, *taker(), mover);
            return true;
        }
        const Country& c = *g.country(owner);
        if (c.capitals_list->is_empty() || !Game::is_minor_country_id(owner)) return false;
        if (!g.occupied_tile(g.tile_at(c.capitals_list->first())) || !g.in_the_war(c.parent_id)) return false;
        assign(p, c.parent_id, owner);
        return true;
    }

    MainWindow& w;
    Game& g;
    int32_t mover;
    int32_t mover_control = 0;
};

// The neighbours of the walk after a move, in walk order. Below a tile of the last row's odd columns
// the map has no tile.
bool walk_reaches(const MapPosition& p, Direction d, const MapPosition& n, int32_t width, int32_t height) {
    if (n.x < 0 || n.x > width - 1 || n.y < 0 || n.y > height - 1) return false;
    if (d == Direction::s) return p.y + 1 < height - 1 || p.x % 2 == 0;
    return true;
}

}  // namespace

void MainWindow::animate_adjacent_tile_control_after_land_unit_move_on_map_surface(
    int32_t control_id, int32_t country_id, const MapPosition& position) try {
    Game& g = *game;
    MoveControl m(*this, country_id);
    m.mover_control = control_id;
    if (!m.taker()) return;
    const Ref<Tile> t = g.tile_at(position);
    const Ref<Resource> r = g.resource_at(position);
    const int32_t owner = t->country_id;
    const auto eligible = [&] {
        if (owner == 0 || m.side(owner) == 0) return false;
        if (g.country(owner)->mobilization != Game::full_mobilization ||
            g.country(country_id)->mobilization != Game::full_mobilization)
            return false;
        if (g.has_unit(position)) return t->type_id == Game::water_tile_type_id && !r;
        // An enemy land unit beside a port guards it.
        return !r || (r->id == Game::port_id &&
                      !g.adjacent_units(1, position, 2, Game::land_type_id, country_id, true, true, true));
    };
    if (eligible()) {
        const bool at_war = g.enemy_tile_of_country(t, country_id) || owner == country_id;
        const bool hostile = m.side(t->control_id) != m.side(country_id) && at_war;
        if (!hostile) {
            m.settle_held_tile(position, *t,
                               at_war && (!m.surrendered(owner) || m.surrendered(t->control_id)), at_war);
        } else {
            const bool port = r && r->id == Game::port_id;
            if (!m.returns(owner)) {
                m.assign(position, *m.taker(), country_id);
                m.scorch(r, owner);
                if (port) m.summary_entry(r, owner);
            } else {
                if (port) m.summary_entry(r, owner);
                m.scorch(r, owner);
                m.control_on_return(position, owner);
            }
            if (r) r->set_level(0);
        }
    }
    turn_ui().draw_update_mini_map_dc(position);
}
QZ7_TURN_GUARD("animate_adjacent_tile_control_after_land_unit_move_on_map_surface")

void MainWindow::animate_tile_control_update_after_land_unit_move(const Ref<List<MapPosition>>& path) try {
    Game& g = *game;
    Campaign& c = *g.campaign;
    const Ref<Unit> mover_unit = g.unit_at(path->last());
    const int32_t mover = mover_unit->country_id;
    MoveControl m(*this, mover);
    m.mover_control = mover_unit->control_id;
    if (!m.taker()) {
        path->go_i_th(path->count() + 1);
        return;
    }
    const int32_t last = path->count();
    for (int32_t i = 2; i <= last; ++i) {
        const MapPosition p = path->i_th(i);
        const Ref<Tile> t = g.tile_at(p);
        const Ref<Resource> r = g.resource_at(p);
        const int32_t owner = t->country_id;
        if (m.side(t->control_id) == m.side(m.mover_control)) {
            // Enemy-owned land already held: a resource tile another unit guards passes only at the end
            // of the move, or when its controller has given up.
            const bool taken = (!m.surrendered(owner) && (!r || !g.has_unit(p) || i == last)) ||
                               m.surrendered(t->control_id);
            if (m.settle_held_tile(p, *t, taken, true)) turn_ui().draw_update_mini_map_dc(p);
        } else {
            const bool returning = m.returns(owner);
            const auto overrun = [&](bool fortification_form) {
                const Ref<Fortification> f = r.as<Fortification>();
                const bool fortified = r && (r->id == Game::fortress_id || r->id == Game::fortification_id);
                if (fortified && fortification_form) {
                    if (f && f->destroy_on_overrun && (c.tuvo || r->id == Game::fortress_id))
                        g.put_resource(Ref<Resource>(), p);
                    else if (r->strength != 0)
                        r->set_strength(0);
                } else {
                    m.scorch(r, owner);
                }
            };
            const auto town_entry = [&] {
                if (playing_replay || !r || r->id < Game::village_id || r->id > Game::capital_id) return;
                m.summary_entry(r, owner);
                if (m.side(owner) == m.side(mover)) return;
                const std::string kind = resource_type_names().item(r->id);
                std::string year = std::to_string(c.date.year());
                if (year.size() > 2) year = year.substr(year.size() - 2);
                mover_unit->battle_honours->extend((r->name.empty() ? kind : r->name) + " (" +
                                                   country_names().item(owner) + ")\t'" + year);
            };
            if (!returning) {
                overrun(true);
                town_entry();
                m.assign(p, *m.taker(), mover);
            } else {
                town_entry();
                overrun(m.surrendered(owner) || g.occupied_tile(t));
                m.control_on_return(p, owner);
            }
            turn_ui().draw_update_mini_map_dc(p);
            if (r) r->set_level(0);
        }
        for (const Direction d : walk_order) {
            const MapPosition n = neighbour(p, d);
            if (!walk_reaches(p, d, n, map_width, map_height)) continue;
            if (g.valid_adjacent_tile(p, n, 1, g.tile_at(n)->type_id))
                animate_adjacent_tile_control_after_land_unit_move_on_map_surface(m.mover_control, mover, n);
        }
    }
    path->go_i_th(last + 1);
}
QZ7_TURN_GUARD("animate_tile_control_update_after_land_unit_move")

}  // namespace qz7
