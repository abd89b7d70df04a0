// The menus of the right button, each made once and kept for the whole run. The fixed submenus take
// their labels when they are made; the context menu and the submenus that depend on the clicked tile
// are emptied and filled again at every click, which only detaches the fixed ones.
#include "app/main_window.h"
#include "engine/game.h"
#include "window/units/command_ids.h"

namespace qz7 {

using plat::ui::Menu;
using plat::ui::MenuRef;

// Fills the slot on the first call and returns it unchanged afterwards. The popup flag and the
// items count only that first time, so a label does not follow a later change of language.
const MenuRef& MainWindow::once_menu(MenuRef& slot, bool popup,
                                     std::initializer_list<std::pair<const char*, int32_t>> items) {
    if (slot) return slot;
    MenuRef made = popup ? Menu::create_popup_menu() : Menu::create_menu();
    // An id of 0 stands for a separator and its key is ignored; real commands must therefore have
    // another id.
    for (const auto& [key, id] : items) {
        if (id == 0)
            made->append(plat::ui::MF_SEPARATOR, 0, "");
        else
            made->append(plat::ui::MF_STRING, id, localized_text(key));
    }
    // Stored only once it is complete: if a label or an append throws, the slot stays empty and
    // the next call starts again.
    slot = std::move(made);
    return slot;
}

// These four start without items, because build_context_menu fills them for each tile. Only the
// context menu is made as a popup; the others are attached to it as submenus.
const MenuRef& MainWindow::context_menu() { return once_menu(context_menu_, true, {}); }
const MenuRef& MainWindow::upgrade_menu() { return once_menu(upgrade_menu_, false, {}); }
const MenuRef& MainWindow::properties_menu() { return once_menu(properties_menu_, false, {}); }
const MenuRef& MainWindow::sack_menu() { return once_menu(sack_menu_, false, {}); }

// The aircraft use the same reinforce command as an ordinary unit, while the ship has a command of
// its own.
const MenuRef& MainWindow::carrier_reinforce_menu() {
    return once_menu(carrier_reinforce_menu_, false,
                     {{"#CARRIER=", command::carrier_reinforce}, {"#PROPERTIES_TEXT_6=", command::reinforce}});
}

const MenuRef& MainWindow::carrier_elite_reinforce_menu() {
    return once_menu(carrier_elite_reinforce_menu_, false,
                     {{"#CARRIER=", command::carrier_elite_reinforce},
                      {"#PROPERTIES_TEXT_6=", command::elite_reinforce}});
}

const MenuRef& MainWindow::submarine_mode_menu() {
    return once_menu(submarine_mode_menu_, false, {{"#CMD_HUNT=", command::hunt}, {"#CMD_SILENT=", command::silent}});
}

// A single item that is checked or cleared, since raiding is a yes or no setting.
const MenuRef& MainWindow::raider_mode_menu() {
    return once_menu(raider_mode_menu_, false, {{"#CMD_RAIDER=", command::raider}});
}

// The availability rules add the carrier's mode to carrier_fighter, so modes 0, 1 and 2 match
// these entries through ids 63, 64 and 65. Renumbering one of them would move the check mark.
const MenuRef& MainWindow::carrier_mode_menu() {
    return once_menu(carrier_mode_menu_, false,
                     {{"#CMD_FIGHTER=", command::carrier_fighter},
                      {"#CMD_NAVAL_TACTICAL=", command::carrier_naval_tactical},
                      {"#CMD_MIX=", command::carrier_mix}});
}

// Shares the ids of the fighter and naval tactical items, so modes 0 and 1 are marked by the same
// sum; mix has no counterpart here.
const MenuRef& MainWindow::carrier_recon_mode_menu() {
    return once_menu(carrier_recon_mode_menu_, false,
                     {{"#CMD_RECON=", command::carrier_fighter},
                      {"#CMD_RECON_AND_BOMB=", command::carrier_naval_tactical}});
}

// Serves air fleets and, in a tuvo campaign, carriers' patrols. One menu object is used for both,
// so states and marks must be set anew for each unit.
const MenuRef& MainWindow::air_mode_menu() {
    return once_menu(air_mode_menu_, false,
                     {{"#CMD_AUTO=", command::automatic},
                      {"#CMD_INTERCEPT=", command::intercept},
                      {"#CMD_ESCORT=", command::escort},
                      {"#CMD_GROUND=", command::ground}});
}

const MenuRef& MainWindow::hq_mode_menu() {
    return once_menu(hq_mode_menu_, false,
                     {{"#CMD_HQ_AUTO=", command::automatic},
                      {"#CMD_HQ_AUTO_ASSISTED=", command::hq_auto_assisted},
                      {"#CMD_HQ_MANUAL=", command::hq_manual}});
}

// Both ids also occur elsewhere, automatic for aircraft and headquarters, silent for submarines,
// so the command has to be read together with the unit.
const MenuRef& MainWindow::artillery_mode_menu() {
    return once_menu(artillery_mode_menu_, false,
                     {{"#CMD_AUTO=", command::automatic}, {"#CMD_SILENT=", command::silent}});
}

const MenuRef& MainWindow::paratroops_mode_menu() {
    return once_menu(paratroops_mode_menu_, false, {{"#CMD_PREPARE=", command::prepare}});
}

const MenuRef& MainWindow::engineers_mode_menu() {
    return once_menu(engineers_mode_menu_, false, {{"#CMD_FORTIFY=", command::fortify}});
}

// Made as a popup because the context menu does not include it; it brings its own cancel item for
// the same reason.
const MenuRef& MainWindow::attach_menu() {
    return once_menu(attach_menu_, true,
                     {{"#CMD_ATTACH=", command::attach}, {"", 0}, {"#CMD_CANCEL=", command::cancel}});
}

const MenuRef& MainWindow::detach_menu() {
    return once_menu(detach_menu_, true,
                     {{"#CMD_DETACH=", command::detach}, {"", 0}, {"#CMD_CANCEL=", command::cancel}});
}

const MenuRef& MainWindow::cancel_menu() {
    return once_menu(cancel_menu_, true, {{"#CMD_CANCEL=", command::cancel}});
}

// Built at the first call and then shared. The reference stays valid because the list is not
// replaced once it is set.
const List<int32_t>& MainWindow::sack_command_ids() {
    if (!sack_command_ids_) {
        List<int32_t> ids;
        // The last id is included, which gives 40 entries, 70 to 109; this length is what limits
        // the names in the sack submenu.
        for (int32_t id = command::first_sack; id <= command::last_sack; ++id) ids.extend(id);
        sack_command_ids_ = std::move(ids);
    }
    return *sack_command_ids_;
}

}  // namespace qz7
