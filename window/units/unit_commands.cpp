// The commands of the unit context menu that hand the selected unit, resource or terrain to a dialog or
// act on it where it stands: reinforce and upgrade, unload, disband, rename, the properties sheets and
// entrench. Each starts with the click and the closed menu's image wiped, and ends with the selection
// dropped and the map and boxes redrawn.
#include "app/main_window.h"
#include "dialogs/fortify/fortify_dialog.h"
#include "dialogs/messages/message_boxes.h"
#include "dialogs/messages/rename_dialog.h"
#include "dialogs/properties/properties_dialog.h"
#include "dialogs/purchase/reinforce_unit_dialog.h"
#include "dialogs/upgrade/upgrade_dialog.h"
#include "engine/attributes/research_country.h"
#include "engine/game.h"
#include "sound/sound.h"
#include "window/units/command_ids.h"
#include "window/units/unit_command_rules.h"

namespace qz7 {

namespace {

// The research category of trench warfare, which deepens an entrenchment.
constexpr int32_t kTrenchWarfare = 14;
// The terrain defence table lists the resource kinds after the sixteen terrain types.
constexpr int32_t kResourceDefenceOffset = 16;

}  // namespace

// True means the id belonged to one of these commands, even if the command found nothing to act
// on; false means it was not recognised. Single ids are settled in the switch first, so the range
// tests below see only what the switch left over.
bool MainWindow::unit_command(int32_t id) {
    namespace cmd = command;
    switch (id) {
        case cmd::reinforce: reinforce_unit_command(false, false); return true;
        case cmd::elite_reinforce: reinforce_unit_command(true, false); return true;
        case cmd::carrier_reinforce: reinforce_unit_command(false, true); return true;
        case cmd::carrier_elite_reinforce: reinforce_unit_command(true, true); return true;
        case cmd::upgrade_resource: upgrade_command(true); return true;
        case cmd::upgrade_unit: upgrade_command(false); return true;
        case cmd::operate: operate_command(); return true;
        case cmd::transport: transport_command(false); return true;
        case cmd::amphibious_transport: transport_command(true); return true;
        case cmd::unload: unload_command(); return true;
        case cmd::disband: disband_command(); return true;
        case cmd::rename: rename_command(); return true;
        // The four properties ids share one handler and pass the id on, because it decides which
        // map the object is read from.
        case cmd::river_properties:
        case cmd::terrain_properties:
        case cmd::resource_properties:
        case cmd::unit_properties: properties_command(id); return true;
        case cmd::entrench: entrench_command(); return true;
        case cmd::attach: attach_detach_command(true); return true;
        case cmd::detach: attach_detach_command(false); return true;
        case cmd::sleep: sleep_command(); return true;
        case cmd::cancel: cancel_command(); return true;
        default: break;
    }
    // These tests depend on the numbering of the command ids: whatever lies from hunt to fortify,
    // or from carrier_fighter to carrier_mix, is sent on as a mode command. A new id placed inside
    // either range ends up there unless the switch handles it first.
    if ((id >= cmd::hunt && id <= cmd::fortify) || (id >= cmd::carrier_fighter && id <= cmd::carrier_mix)) {
        unit_mode_command(id);
        return true;
    }
    // The helper counts commanders from 1, so first_sack becomes 1 and first_sack + 2 becomes 3.
    // It checks the number against the current candidates itself.
    if (id >= cmd::first_sack && id <= cmd::last_sack) {
        hq_sack_replace_menu_helper(id - cmd::first_sack + 1);
        return true;
    }
    return false;
}

// Null when effects are switched off, and also when the sound object is absent or not a Sound, so
// callers test the result before playing.
Sound* MainWindow::effect_sound() { return sound_effects ? dynamic_cast<Sound*>(sound.get()) : nullptr; }

// Wipes the menu unconditionally. A command that can also come without a menu has to do the two
// halves itself, as unload_command does.
void MainWindow::open_unit_command() {
    if (Sound* s = effect_sound()) s->play_click();
    turn_ui().draw_client_buffer_to_screen();
}

// The selection is dropped before the drawing, so the map and boxes are painted without it.
// Whatever a command needs from the selected positions must therefore be read before this call.
// With buttons false the game menu buttons are left as they are, which rename and cancel use.
void MainWindow::end_unit_command(bool buttons) {
    TurnUi& ui = turn_ui();
    ui.change_cursot_to_wait();
    reset_lists_and_flags();
    ui.draw_map_layers_on_background();
    ui.draw_map_to_screen();
    ui.draw_unit_box_to_screen();
    ui.draw_mpp_text_to_screen();
    if (buttons) ui.draw_all_game_menu_buttons_to_screen();
    ui.draw_logo_to_screen();
    start_delay_timer();
    ui.change_cursor_to_default();
    track_menu_popped_up = false;
}

// The two flags are independent, giving four commands. The dialog receives the window rather than
// a unit, so the selection must still stand when it opens.
void MainWindow::reinforce_unit_command(bool elite, bool carrier) {
    open_unit_command();
    turn_ui().change_cursot_to_wait();
    stop_active_units_flashing(true);
    reinforce_unit_dialog().activate_dialog(*this, elite, carrier);
    turn_ui().change_cursor_to_default();
    end_unit_command(true);
}

void MainWindow::upgrade_command(bool resource) {
    open_unit_command();
    Campaign& c = *game->campaign;
    // Resources and units are selected at separate positions, so each map is read with its own.
    // Both come out as a plain Object, which lets one dialog serve the two.
    const Ref<Object> object = resource ? Ref<Object>(c.resource_map->item(last_resource_position_selected))
                                        : Ref<Object>(c.unit_map->item(last_unit_position_selected));
    turn_ui().change_cursot_to_wait();
    stop_active_units_flashing(true);
    upgrade_dialog().activate_dialog(object);
    turn_ui().change_cursor_to_default();
    end_unit_command(true);
}

// Unlike its neighbours this command does not finish with end_unit_command: the selection stays,
// and the unloading state with its list of tiles is left in place for the choice that follows.
void MainWindow::unload_command() {
    if (Sound* s = effect_sound()) s->play_click();
    // Issued by the left click, no menu was shown and there is no image to wipe.
    if (track_menu_popped_up) turn_ui().draw_client_buffer_to_screen();
    const Ref<Unit> transport = game->unit_at(last_unit_position_selected);
    // Cleared only after the test above has read it, and before the early return, so the flag is
    // down even when no unit stands at the position.
    track_menu_popped_up = false;
    if (!transport) return;
    unloading_unit = true;
    unit_unload_list = game->calculate_unit_unload_list(last_unit_position_selected, transport, true, false);
    TurnUi& ui = turn_ui();
    ui.draw_map_layers_on_background();
    ui.draw_map_to_screen();
    ui.draw_unit_box_to_screen();
    ui.draw_resource_box_to_screen();
    draw_message_text_to_screen(localized_text("#OPERATIONAL_MOVEMENT_TEXT_3="));
    ui.draw_blank_game_menu_buttons_to_screen();
}

void MainWindow::disband_command() {
    open_unit_command();
    Game& g = *game;
    const MapPosition p = last_unit_position_selected;
    const Ref<Unit> u = g.unit_at(p);
    if (u) {
        // Worked out once, so the sum in the question is the sum paid. A unit costing 200 with
        // strength 8 and supply 5 gives 200 / 10 * 5 * 0.2 = 20, or 5 if its type_id is 2.
        const int32_t refund = disband_refund(*u);
        QuestionMessageMainDialog& box = question_message_main_dialog();
        box.activate_dialog(*this, white, localized_text("#DISBAND_UNIT="), "", "",
                            localized_text("#DISBAND_UNIT_TEXT_1=") + " " + std::to_string(refund) + " " +
                                localized_text("#MPP=") + localized_text("#DISBAND_UNIT_TEXT_2="));
        track_menu_popped_up = false;
        // Any other answer leaves the unit, the treasury and the replay list untouched.
        if (box.result_id() == plat::ui::IDYES) {
            // The refund goes to the owner, whoever commands the unit.
            Country& owner = *g.country(u->country_id);
            owner.set_mpp(owner.mpp + refund);
            // The reference u outlives the removal from the map, since the owner's id is still
            // needed on the next line. Headquarters list their units by position, so the emptied
            // tile must leave those lists too, or they would go on naming a tile the unit no
            // longer holds.
            remove_unit_and_update_fog_of_war_map(p);
            g.clear_hq_attached_unit_list_of_old_unit_position(p, u->country_id);
            if (g.options->records_player_actions())
                replay_list->extend(ReplayStruct::make(p, std::nullopt, 0, 0, 0, 0, 7, 0, Ref<List<MapPosition>>(),
                                                       Ref<Unit>(), false, false));
        }
    }
    end_unit_command(true);
}

void MainWindow::rename_command() {
    open_unit_command();
    rename_dialog().run();
    track_menu_popped_up = false;
    end_unit_command(false);
}

void MainWindow::properties_command(int32_t id) {
    open_unit_command();
    Campaign& c = *game->campaign;
    Ref<Object> object;
    // The object is fetched while the selection still stands. Rivers and terrain share one
    // selected position; the default serves unit_properties, the one other id that unit_command
    // sends here.
    switch (id) {
        case command::river_properties: object = c.river_map->item(last_terrain_position_selected); break;
        case command::terrain_properties: object = c.terrain_map->item(last_terrain_position_selected); break;
        case command::resource_properties: object = c.resource_map->item(last_resource_position_selected); break;
        default: object = c.unit_map->item(last_unit_position_selected); break;
    }
    turn_ui().change_cursot_to_wait();
    stop_active_units_flashing(true);
    properties_dialog().activate_dialog(object);
    turn_ui().change_cursor_to_default();
    end_unit_command(true);
}

void MainWindow::entrench_command() {
    open_unit_command();
    Game& g = *game;
    Campaign& c = *g.campaign;
    const MapPosition p = last_unit_position_selected;
    // Void when the selected unit is not a land unit; the command then only redraws the screen.
    const Ref<LandUnit> u = g.unit_at(p).as<LandUnit>();
    turn_ui().change_cursot_to_wait();
    stop_active_units_flashing(true);
    if (u) {
        FortifyDialog& dialog = fortify_dialog();
        // The engineers' fortify order opens the same dialog with false and merely notes the sides
        // and a start date. Here the work is placed on the map at once.
        dialog.activate_dialog(u, true);
        if (dialog.result_id() == 1) {
            const Ref<Fortification> f =
                g.fortification_template(Game::fortification_id, dialog.fortification_edge_id);
            // Without a fortification for the chosen sides there is nothing to build: nothing changes.
            if (f) {
                // The template itself goes on the map, shared by every tile that takes it.
                f->set_destroy_on_overrun(true);
                // Bare ground, or an existing fortification, takes the new work as the tile's
                // resource. Any other resource must keep its place, so the work is laid there as a
                // trench instead.
                const Ref<Resource> r = c.resource_map->item(p);
                if (!r || r->id == Game::fortification_id)
                    g.put_resource(f, p);
                else
                    g.put_trench(f, p);
                // Digging in uses up the unit's turn, both movement and strikes.
                u->set_action_points(0);
                u->set_strikes(0);
                const int32_t me = c.terrain_defence_list->i_th(f->id + kResourceDefenceOffset)->me;
                const int32_t level = attribute_research_of(g, u->country_id)->level_array->item(kTrenchWarfare);
                // Integer division drops the half: a research level of 3 and a table value of 4
                // give 7 / 2 = 3. The result is only a floor, so a unit already entrenched at 4
                // stays at 4.
                const int32_t depth = (level + me) / 2;
                if (u->entrenchment < depth) u->set_entrenchment(depth);
            }
        }
    }
    // Reached on every path, including a cancelled dialog, so the wait cursor and the selection
    // never outlast the command.
    end_unit_command(true);
}

}  // namespace qz7
