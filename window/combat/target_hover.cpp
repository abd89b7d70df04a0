// Whether the tile under the mouse is a target of the selected unit: an enemy unit or town it may
// strike, or (bombers and carriers under the fog) a tile to fly a reconnaissance over. A target shows
// the cursor with the attack line, the defender's or the town's box and the estimated losses.
#include "engine/game.h"
#include "platform/ui/input.h"
#include "platform/ui/messages.h"
#include "turn/turn_guard.h"

namespace qz7 {

namespace {

// False for a unit of another class whatever mode is asked for, because the cast then gives null.
bool carrier_in_mode(const Ref<Unit>& u, int32_t mode) {
    const Ref<Carrier> c = u.as<Carrier>();
    return c && c->mode == mode;
}

}  // namespace

// Works out two flags, target and recon, from the selected unit and the tile, then draws once at
// the end. Target is tested first there, so it wins when both are set. The handler of this
// function try block comes from the guard macro after the body.
void MainWindow::hover_target_rule(const MapPosition& p) try {
    Game& g = *game;
    Campaign& c = *g.campaign;
    // The unit is looked up where it stands now: on its destination once it has moved, otherwise
    // on the selected tile. The same choice gives sp, the start of the attack line and of the
    // combat tests.
    const Ref<Unit> s = unit_moved ? g.unit_at(unit_moved_to_position)
                                   : (unit_position_selected ? g.unit_at(last_unit_position_selected) : Ref<Unit>());
    // An amphibious transport passes even when it can no longer move. Leaving here touches neither
    // the cursor flags nor the screen.
    if (!unit_position_selected || !s || s->strikes == 0 ||
        !(selected_unit_is_moveable || unit_moved || s->id == Game::amphibious_transport_id))
        return;
    const MapPosition sp = unit_moved ? unit_moved_to_position : last_unit_position_selected;
    const Ref<Tile> t = g.tile_at(p);
    const Ref<Resource> r = g.resource_at(p);
    const Ref<Fortification> fort = r.as<Fortification>();
    const Ref<Unit> u = g.unit_at(p);
    const bool fog = g.options->fog_of_war;
    // A unit on a hidden tile is still found in u, so the rules below test this flag beside it and
    // treat the tile as if no unit were seen there.
    const bool fogged = fog && c.fog_of_war_map->item(p) == Game::hidden_fog;
    const bool in_strike_range = unit_strike_range_list && unit_strike_range_list->has(p);
    const bool in_movement_range = g.edge_list_has_map_position(unit_movement_list, p);
    // The key state is negative while the key is held down.
    const bool shift = plat::ui::key_state(plat::ui::VK_SHIFT) < 0;
    const int32_t id = s->id;
    const bool hostile_tile = g.enemy_tile_of_country(t, s->country_id);
    const bool sided_tile = g.country(t->control_id)->alignment != Game::neutral_alignment;
    // Works that an overrun would raze are no target before the later era.
    const bool works_ok = r && (c.tuvo || r->id != Game::fortification_id || !fort || !fort->destroy_on_overrun);
    bool target = false, recon = false;

    if ((id == Game::tactical_bombers_id || id == Game::carrier_id) && !c.tuvo) {
        // A reconnaissance needs a tile in strike range with no visible unit, that is
        // uncontrolled, hostile, or not land and without a resource. Inside movement range the
        // hover means a move, so nothing is offered there unless a carrier is selected and Shift
        // is held.
        recon = fog && (!in_movement_range || (id == Game::carrier_id && shift)) &&
                (t->control_id == 0 || hostile_tile || (t->type_id != Game::land_tile_type_id && !r)) &&
                in_strike_range && (!u || fogged);
        if (u) {
            // A carrier strikes units only in mode 1, while tactical bombers need no mode.
            target = (id != Game::carrier_id || carrier_in_mode(s, 1)) && g.combatable_units(sp, p) && !fogged;
            if (target && u->type_id == Game::naval_type_id && s->type_id == Game::land_type_id &&
                carrier_in_mode(s, 1))
                target = (r && r->id == Game::port_id) || t->type_id == 3;
        }
        // Replaces the unit rule instead of adding to it. For a fogged unit that rule has already
        // given false, so only the works on the tile can make it a target.
        if (!u || fogged)
            target = works_ok && hostile_tile && (id == Game::tactical_bombers_id || carrier_in_mode(s, 1)) && sided_tile;
        target = target && in_strike_range;
    } else {
        // Serves the other units in every era, and tactical bombers and carriers too once tuvo is
        // set.
        if (u) {
            target = g.combatable_units(sp, p) && !fogged;
            const bool gunner = id == Game::artillery_id || id == Game::rail_gun_id || id == Game::airships_id ||
                                (id >= Game::air_fleet_id && id <= Game::strategic_bombers_id);
            // A land unit that is no gunner reaches a ship only in a port or on a tile of type 3.
            // Gunners skip this and may hit it on any tile that combatable_units allows.
            if (target && u->type_id == Game::naval_type_id && s->type_id == Game::land_type_id && !gunner)
                target = (r && r->id == Game::port_id) || t->type_id == 3;
        }
        if (!u || fogged) {
            // Guns can also move, so an enemy town inside their movement range is a target only
            // with Shift held. Outside that range no key is needed. Aircraft and ships are not
            // bound by this.
            const bool guns = (id >= Game::artillery_id && id <= Game::airships_id) && (!in_movement_range || shift);
            const bool fliers_and_ships = id >= Game::air_fleet_id && id <= Game::carrier_id;
            target = works_ok && hostile_tile && (guns || fliers_and_ships) && sided_tile;
        }
        const Ref<Paratroops> para = s.as<Paratroops>();
        const Ref<Engineers> engineers = s.as<Engineers>();
        // These bars hold for units and towns alike: prepared paratroops, engineers with a
        // fortification begun and anti-air never strike, and a submarine strikes neither another
        // submarine nor a land unit.
        target = target && !(para && para->prepared) && !(engineers && engineers->fortification_start_date) &&
                 id != Game::anti_air_id && !(id == Game::sub_id && u && u->id == Game::sub_id) &&
                 !(id == Game::sub_id && u && u->type_id == Game::land_type_id) && in_strike_range;
        if (id == Game::amphibious_transport_id) target = target && s->supply > 0;
    }
    // Aircraft stay grounded in rain, snow and sandstorms.
    const bool air = (id == Game::airships_id && !c.tuvo) ||
                     (id >= Game::air_fleet_id && id <= Game::strategic_bombers_id) || id == Game::carrier_id;
    // Clearing both flags sends control to the last branch below, which also takes away a cursor
    // left from the tile before.
    if (air && g.sky_grounds_aircraft_at(p)) target = recon = false;

    if (target) {
        target_cursor_set = true;
        recon_target_cursor_set = false;
        change_cursor_to_default();
        // The map surface goes into the buffer first, which paints over the cursor and line of the
        // previous tile. The new cursor is drawn on top, and only then is the buffer shown.
        draw_map_surface_to_buffer();
        draw_target_cursor_to_buffer(sp, p, false);
        draw_map_to_screen_from_buffer();
        // The same ids as in plan_cursor, so the box shown describes the town whenever the cursor
        // aims at the town and not at the unit in it.
        const bool bombarded = r && r->id != Game::fortification_id &&
                               (id == Game::rail_gun_id || id == Game::airships_id ||
                                (id >= Game::strategic_bombers_id && id <= Game::destroyer_id));
        if (!u || bombarded)
            draw_resource_text_to_screen(p.x, p.y);
        else
            draw_defender_text_to_screen(p.x, p.y);
        if (unit_moved)
            draw_estimated_combat_losses_text_to_screen(unit_moved_to_position, p, true);
        else
            draw_estimated_combat_losses_text_to_screen(last_unit_position_selected, p, false);
    } else if (recon) {
        // No losses are estimated for a reconnaissance. The date area and the resource box are put
        // back instead, as when a target is left.
        draw_date_area_to_buffer_dc();
        draw_buffered_date_area_to_screen();
        draw_resource_box_to_screen();
        target_cursor_set = true;
        recon_target_cursor_set = true;
        change_cursor_to_default();
        draw_map_surface_to_buffer();
        draw_target_cursor_to_buffer(sp, p, true);
        draw_map_to_screen_from_buffer();
    } else if (target_cursor_set) {
        // Runs once on leaving a target. The flag is cleared here, so moving on over plain tiles
        // repaints nothing.
        draw_date_area_to_buffer_dc();
        draw_buffered_date_area_to_screen();
        draw_resource_box_to_screen();
        target_cursor_set = false;
        recon_target_cursor_set = false;
        draw_map_to_screen();
    }
}
QZ7_TURN_GUARD("hover_target_rule")

}  // namespace qz7
