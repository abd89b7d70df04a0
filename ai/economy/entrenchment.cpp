// At the end of its turn every foot unit of the computer with actions left and an enemy land unit
// within five steps digs a trench on its tile, on the side it faces, and spends the rest of its turn
// there; its entrenchment jumps to half of what trench warfare and the trench allow together. Works
// and fortresses need none, and a tile already trenched is left as it is.
#include "ai/economy/economy_display.h"
#include "app/main_window.h"
#include "engine/attributes/research_country.h"
#include "engine/core/error_log.h"
#include "engine/fog/computer_visibility.h"
#include "engine/game.h"
#include "turn/turn_guard.h"

namespace qz7 {

namespace {

constexpr int32_t kFacesRight = 8;
constexpr int32_t kFacesLeft = 32;
constexpr int32_t kTrenchFacingRight = 0x1F;
constexpr int32_t kTrenchFacingLeft = 0xF1;
constexpr int32_t kEnemyReach = 5;
constexpr int32_t kFortificationDefenceOffset = 16;

bool digs_in(Game& g, const Ref<LandUnit>& u, const Ref<Resource>& r, const MapPosition& p) {
    return u && g.friendly_unit(u) && (u->action_points != 0 || u->strikes != 0) && u->id >= Game::corps_id &&
           u->id <= Game::cavalry_id && (!r || r->id < Game::fortification_id) &&
           !g.campaign->trench_map->item(p);
}

// The units a trench is dug against: ground troops, not ships and not aircraft, which also move as land
// units.
Ref<PositionList> enemies_to_dig_against(Game& g) {
    auto out = make_ref<PositionList>();
    const Ref<PositionList> all = g.unit_position_list();
    for (const MapPosition& p : *all) {
        const int32_t id = g.unit_at(p)->id;
        if (id != Game::airships_id && (id < Game::air_fleet_id || id > Game::strategic_bombers_id))
            out->extend(p);
    }
    return out;
}

int32_t trench_mask(const Unit& u) {
    if (u.edge_id & kFacesRight) return kTrenchFacingRight;
    if (u.edge_id & kFacesLeft) return kTrenchFacingLeft;
    return 0;
}

}  // namespace

void MainWindow::animate_entrenchment() try {
    show_economy_thinking(*this);
    Game& g = *game;
    Campaign& c = *g.campaign;
    TurnUi& ui = turn_ui();
    // The side a trench faces comes from the units' facing, which the playback brings up to date only
    // for what it shows: the trenches must not depend on what the player watches.
    verify_mirror_status_of_unit_map();
    const Ref<PositionList> candidates = enemies_to_dig_against(g);
    std::vector<MapPosition> listed;
    if (g.sorted_defensive_land_unit_list)
        for (const MapPosition& p : *g.sorted_defensive_land_unit_list) listed.push_back({p.x, p.y});
    for (const MapPosition& p : listed) {
        if (c.tuvo) break;
        const Ref<LandUnit> u = g.unit_at(p).as<LandUnit>();
        const Ref<Resource> r = g.resource_at(p);
        if (!digs_in(g, u, r, p)) continue;
        const Ref<PositionList> search = make_ref<PositionList>(*candidates);
        if (!g.calculate_nearest_land_unit_position(p, u->country_id, search, true, true, false, false, true,
                                                    false, 0, kEnemyReach))
            continue;
        const int32_t mask = trench_mask(*u);
        if (mask == 0) continue;
        const Ref<Fortification> trench = g.fortification_template(Game::fortification_id, mask);
        if (!trench) {
            write_error_log(g.execution_path, "animate_entrenchment",
                            "no trench for edges " + std::to_string(mask) + " at " + std::to_string(p.x) +
                                "," + std::to_string(p.y));
            continue;
        }
        trench->set_destroy_on_overrun(true);
        if (r)
            c.trench_map->put(trench, p);
        else
            c.resource_map->put(trench, p);
        u->set_action_points(0);
        u->set_strikes(0);
        const int32_t level =
            attribute_research_of(g, u->country_id)->level_array->item(Game::trench_warfare);
        const int32_t ceiling = c.terrain_defence_list->i_th(trench->id + kFortificationDefenceOffset)->me;
        if (u->entrenchment < (level + ceiling) / 2) u->set_entrenchment((level + ceiling) / 2);
        g.movement_state_changed_at(p);
        if (!computer_action_shown(g, p) || quick_animation) continue;
        show_economy_action(*this, p, false);
        ui.draw_map_layers_on_background();
        ui.draw_map_to_screen();
        ui.wait_milliseconds(500);
    }
}
QZ7_TURN_GUARD("animate_entrenchment")

}  // namespace qz7
