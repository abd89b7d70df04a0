// A country leaves the war without surrendering: its wars pass to its minors, every belligerence with
// it ends, it demobilizes with its morale halved, and land units on the wrong side of its borders cross
// them or surrender. Its tiles are then settled as after a surrender.
#include "app/main_window.h"
#include "engine/game.h"
#include "engine/records/history_steps.h"
#include "turn/surrender/surrender_common.h"
#include "turn/turn_guard.h"

namespace qz7 {

void MainWindow::handle_armistice(int32_t country_id, int32_t transfer_id) try {
    Game& g = *game;
    Country& c = *g.country(country_id);
    if (Game::is_major_country_id(country_id) && c.mobilization == Game::full_mobilization) {
        for (const Ref<BelligerenceStruct>& war : *c.belligerence_list) {
            if (war->belligerence != 100) continue;
            for (int32_t k = Game::first_minor_country_id; k <= Game::last_minor_country_id; ++k) {
                Country& minor = *g.country(k);
                if (minor.mobilization == Game::full_mobilization && minor.parent_id == country_id)
                    minor.belligerence_list->extend(BelligerenceStruct::make(war->id, 100));
            }
        }
    }
    for (const Ref<BelligerenceStruct>& b : *c.belligerence_list) b->belligerence = 0;
    for (int32_t m = Game::first_major_country_id; m <= Game::last_major_country_id; ++m)
        for (const Ref<BelligerenceStruct>& b : *g.country(m)->belligerence_list)
            if (b->id == country_id) b->belligerence = 0;
    c.set_mobilization(0);
    c.set_morale(c.initial_morale / 2);
    history::set_last(*c.losses->national_morale_list, morale_percentage(c.morale, c.initial_morale));

    const TileOwnership kept(g);
    for_each_position(map_width, map_height, [&](const MapPosition& p) {
        const Ref<LandUnit> u = g.unit_at(p).as<LandUnit>();
        if (!u) return;
        const bool home_tile = g.tile_at(p)->country_id == country_id;
        const bool own_unit = u->country_id == country_id;
        if (home_tile == own_unit) return;
        const std::optional<MapPosition> q = new_place_for_unit(*this, p, [&](const MapPosition& at) {
            return (g.tile_at(at)->country_id == country_id) == own_unit;
        });
        if (q) {
            add_unit_and_update_fog_of_war_map(u, *q);
            remove_unit_and_update_fog_of_war_map(p);
        } else {
            surrender_unit(*this, p, UnitSurrender::paced);
        }
    });
    kept.restore(g);
    animate_and_update_control_id_for_a_surrendered_country(country_id, transfer_id);
    animate_and_update_auxilary_control_id_for_a_surrendered_country(country_id);
    turn_ui().verify_mirror_status_of_unit_map();
}
QZ7_TURN_GUARD("handle_armistice")

}  // namespace qz7
