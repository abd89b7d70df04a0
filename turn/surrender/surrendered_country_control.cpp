// A surrendered country leaves the map: the units it still commands go one by one (and from the sea
// loops), then its tiles pass to the country taking over, except where the other side's troops or ships
// hold them, and last what it still held itself is handed back and its control recomputed.
#include "app/main_window.h"
#include "engine/game.h"
#include "turn/land_takers.h"
#include "turn/surrender/surrender_common.h"
#include "turn/turn_guard.h"

namespace qz7 {

void MainWindow::animate_and_update_unit_map_for_a_country_when_removing_their_units(
    int32_t country_id, const List<MapPosition>& kept_positions) try {
    Game& g = *game;
    TurnUi& ui = turn_ui();
    for_each_position(map_width, map_height, [&](const MapPosition& p) {
        const Ref<Unit> u = g.unit_at(p);
        if (!u || u->country_id != country_id || kept_positions.has(p)) return;
        if (u->control_id != g.country(u->country_id)->parent_id) return;
        remove_unit_and_update_fog_of_war_map(p);
        ui.draw_map_layers_on_background();
        ui.draw_map_entry_to_screen(p);
    });
    // In a loop the test is on the commander: a unit leaves when its commander is its own parent.
    for (const Ref<LoopCircuit>& circuit : *g.campaign->loop_list) {
        List<Ref<LoopStruct>>& travellers = *circuit->unit_list;
        int32_t i = 1;
        while (i <= travellers.count()) {
            const Unit& u = *travellers.i_th(i)->unit;
            if (u.country_id == country_id && u.control_id == g.country(u.control_id)->parent_id)
                travellers.remove_i_th(i);
            else
                ++i;
        }
    }
}
QZ7_TURN_GUARD("animate_and_update_unit_map_for_a_country_when_removing_their_units")

void MainWindow::animate_and_update_control_id_for_a_surrendered_country(int32_t country_id,
                                                                         int32_t transfer_id) try {
    Game& g = *game;
    Campaign& c = *g.campaign;
    TurnUi& ui = turn_ui();
    constexpr int32_t kStep = 2;
    // Troops and ships of the other side keep a tile for the country commanding them, unless that
    // country has left the war: a minor's army whose major signed an armistice earlier takes no land
    // for it at the minor's own armistice, a country signing one now keeps none by the army it leaves
    // at home (its towns pass to the taker on either side's turn), and a fleet lying in a port, or a
    // unit on the town beside one, takes the port for nobody out of the war.
    const auto holds_for_its_commander = [&](const Ref<Unit>& u) {
        return g.in_the_war(u->control_id, u->control_id == u->country_id);
    };
    for_each_position(map_width, map_height, [&](const MapPosition& p) {
        const Ref<Tile> tile = c.tile_map->item(p);
        if (!tile) return;
        if (tile->country_id == country_id) {
            const Ref<Unit> u = g.unit_at(p);
            const Ref<Resource> r = g.resource_at(p);
            if (r && tile->control_id != transfer_id) r->set_level(0);
            const bool port = r && r->id == Game::port_id;
            // The new holder and auxiliary holder; none when a third party's troops keep the tile.
            std::optional<std::pair<int32_t, int32_t>> to;
            auto held_by = [&](const std::optional<MapPosition>& q) -> std::optional<std::pair<int32_t, int32_t>> {
                if (!q) return std::nullopt;
                const Ref<Unit> v = g.unit_at(*q);
                if (!v || !holds_for_its_commander(v)) return std::nullopt;
                return std::pair{v->control_id, v->country_id};
            };
            if (u && g.enemy_unit(u) && u->type_id == Game::naval_type_id && r &&
                transfer_id != Game::neutral_country_id && holds_for_its_commander(u)) {
                to = std::pair{u->control_id, u->control_id};
            }
            for (const int32_t kind : {Game::village_id, Game::city_id}) {
                if (to || !port || !g.adjacent_resource_type(p, kStep, kind, 0, true)) continue;
                to = held_by(g.adjacent_resource_type_position(p, kStep, kind, 0, true));
            }
            if (!to && port && g.adjacent_units(1, p, kStep, Game::land_type_id, transfer_id, true, true, true)) {
                const Ref<PositionList> around = g.adjacent_unit_position_list(p, kStep, Game::land_type_id,
                                                                               transfer_id, true, true, true);
                if (!around->is_empty()) to = held_by(around->first());
            }
            if (!to) {
                if (!u || u->type_id == Game::naval_type_id) {
                    const Ref<Fortification> works = r.as<Fortification>();
                    if (!g.friendly_tile(tile) && works && works->destroy_on_overrun &&
                        (r->id == Game::fortress_id || r->id == Game::fortification_id)) {
                        if (c.trench_map->item(p)) g.put_trench(Ref<GameObject>(), p);
                        else g.put_resource(Ref<Resource>(), p);
                    }
                    to = std::pair{transfer_id, transfer_id};
                } else if (g.friendly_unit(u) || (g.enemy_unit(u) && !holds_for_its_commander(u))) {
                    to = std::pair{transfer_id, transfer_id};
                } else if (g.enemy_unit(u)) {
                    to = std::pair{u->control_id, u->country_id};
                }
            }
            if (to) {
                g.set_new_tile_control(p, to->first);
                g.set_auxilary_control_id(p, to->second);
            }
        }
        ui.draw_update_mini_map_dc(p);
    });
    ui.draw_map_layers_on_background();
    ui.draw_map_to_screen();
    ui.draw_mini_map_to_screen();
    ui.draw_scroll_box_to_screen(map_offset_x, map_offset_y);
}
QZ7_TURN_GUARD("animate_and_update_control_id_for_a_surrendered_country")

void MainWindow::animate_and_update_auxilary_control_id_for_a_surrendered_country(int32_t country_id) try {
    Game& g = *game;
    TurnUi& ui = turn_ui();
    for_each_position(map_width, map_height, [&](const MapPosition& p) {
        const Ref<Tile> tile = g.campaign->tile_map->item(p);
        if (!tile || tile->control_id != country_id) return;
        const Country& owner = *g.country(tile->country_id);
        const Ref<Unit> u = g.unit_at(p);
        int32_t to = owner.parent_id;
        // Land of a country out of the war goes to nobody: a minor below full mobilization, and a major
        // that left by an armistice of its own (its land held by the one falling now is not given back
        // to it; a fallen country's land goes to its occupier's troops or its commander below, and to
        // nobody when its commander is out of the war too: a fallen major commands itself).
        const bool major = Game::is_major_country_id(tile->country_id);
        // A unit on the tile keeps it for its commander, or for its own country, only while that one
        // is in the war (land_takers.h): a fleet or an army left over from an armistice keeps nothing.
        const std::optional<int32_t> keeper =
            u ? land_taker(g, u->control_id, u->country_id) : std::optional<int32_t>{};
        if (!g.in_the_war(tile->country_id, true) && (!major || !owner.surrendered))
            to = Game::neutral_country_id;
        else if (owner.surrendered)
            to = keeper.value_or(g.in_the_war(owner.parent_id) ? owner.parent_id : Game::neutral_country_id);
        else if (u && g.country(u->country_id)->alignment != owner.alignment && keeper)
            to = *keeper;
        g.set_new_tile_control(p, to);
    });
    g.calculate_and_clean_map_control_by_country_id(country_id);
    ui.draw_map_layers_on_background();
    ui.draw_map_to_screen();
    ui.draw_mini_map_to_screen();
    ui.draw_scroll_box_to_screen(map_offset_x, map_offset_y);
}
QZ7_TURN_GUARD("animate_and_update_auxilary_control_id_for_a_surrendered_country")

}  // namespace qz7
