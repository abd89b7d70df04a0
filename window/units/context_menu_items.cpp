// What the unit context menu offers for the clicked tile: the reinforcement, upgrade and unit commands
// of a friendly unit, the properties of everything the player can see there, the entrenchment, the
// mode submenu of the unit's kind, sleep and cancel. Whether an item may be chosen now is decided
// afterwards by the availability rules.
#include "app/main_window.h"
#include "engine/game.h"
#include "turn/turn_guard.h"
#include "window/units/command_ids.h"
#include "window/units/unit_command_rules.h"

namespace qz7 {

using plat::ui::MenuRef;

namespace {

// Swaps the last two arguments of append, so that calls read label first and command second.
void item(const MenuRef& menu, const std::string& label, int32_t id) {
    menu->append(plat::ui::MF_STRING, id, label);
}

void separator(const MenuRef& menu) {
    menu->append(plat::ui::MF_SEPARATOR, 0, "");
}

// Appends the submenu and returns its place in the menu.
int32_t submenu(const MenuRef& menu, const MenuRef& sub, const std::string& title) {
    menu->append_submenu(sub, title);
    return menu->item_count() - 1;
}

// Removes place 0 each time, since the remaining items move up; counting upward would skip every
// second one.
void empty(const MenuRef& menu) {
    while (menu->item_count() > 0) menu->remove(0, plat::ui::MF_BYPOSITION);
}

// The range test takes in the rail gun and airships, so they are excluded by name, while partisans
// are added from outside it.
bool transportable(int32_t id) {
    return (id >= Game::hq_id && id <= Game::tank_group_id && id != Game::rail_gun_id && id != Game::airships_id) ||
           id == Game::partisans_id;
}

}  // namespace

// Gathers what the menu builder and the availability rules need to know about one tile, so that
// both judge the same unit, resource and visibility.
MainWindow::ClickedTile MainWindow::clicked_tile(const MapPosition& p) try {
    Game& g = *game;
    Campaign& c = *g.campaign;
    const bool fog = g.options->fog_of_war;
    ClickedTile t;
    t.position = p;
    t.river = c.river_map->item(p).as<Terrain>();
    t.terrain = c.terrain_map->item(p);
    t.resource = c.resource_map->item(p);
    t.unit = c.unit_map->item(p);
    // The unit is tested first, so an empty tile gives false and friendly_unit can stand for
    // "there is a unit and it is friendly".
    t.friendly_unit = t.unit && g.friendly_unit(t.unit);
    t.friendly_resource = t.resource && g.friendly_resource(t.resource, p);
    // Depends on the fog alone and can be true on a tile without a unit, so it must be read
    // together with t.unit.
    t.unit_hidden = fog && c.fog_of_war_map->item(p) == Game::hidden_fog;
    if (t.resource) {
        const Ref<Fortification> f = t.resource.as<Fortification>();
        // Only a fortification that is destroyed on overrun can be hidden, and only with fog on
        // outside a tuvo campaign. Anything but own_fog in the resource fog map then conceals it.
        t.fortification_hidden = !c.tuvo && t.resource->id == Game::fortification_id && f && f->destroy_on_overrun &&
                                 fog && c.resource_fog_of_war_map->item(p) != Game::own_fog;
        t.resource_shown = visible_resource(t.resource, p);
    }
    return t;
}
QZ7_TURN_GUARD("clicked_tile")

void MainWindow::build_context_menu(const ClickedTile& t) try {
    Game& g = *game;
    const Campaign& c = *g.campaign;
    const MenuRef& menu = context_menu();
    // The menus are kept from click to click, so without this the items of the last tile would
    // pile up under the new ones. The submenus filled below must be emptied as well as the top
    // menu.
    for (const MenuRef& m : {menu, upgrade_menu(), properties_menu(), sack_menu()}) empty(m);
    // Clears the places of the last menu, so a submenu that is not offered this time leaves no
    // stale place for the availability rules.
    context_submenu_positions = {};
    ContextSubmenuPositions& at = context_submenu_positions;
    const Ref<Unit>& u = t.unit;
    const int32_t id = u ? u->id : -1;

    // Reinforcement.
    if (t.friendly_unit && !Game::is_transport_id(id)) {
        if (c.reinforcement) {
            // A carrier gets a submenu because ship and aircraft are reinforced separately; its
            // place is recorded so that the rules can gray it as a whole.
            if (id == Game::carrier_id)
                at.carrier_reinforce = submenu(menu, carrier_reinforce_menu(), localized_text("#CMD_REINFORCE="));
            else
                item(menu, localized_text("#CMD_REINFORCE="), command::reinforce);
        }
        if (c.elite_reinforcement) {
            if (id == Game::carrier_id)
                at.carrier_elite_reinforce = submenu(menu, carrier_elite_reinforce_menu(),
                                                     localized_text("#CMD_ELITE_REINFORCEMENTS="));
            else
                item(menu, localized_text("#CMD_ELITE_REINFORCEMENTS="), command::elite_reinforce);
        }
    }

    // Upgrade: the unit and the resource under it share a submenu.
    if (t.friendly_resource && t.friendly_unit && id != Game::hq_id) {
        if (c.upgrades) {
            // The items are named after the unit and the resource, since both lead to an upgrade
            // and the title alone would not tell them apart.
            item(upgrade_menu(), unit_type_names()[id], command::upgrade_unit);
            item(upgrade_menu(), resource_type_names()[t.resource->id], command::upgrade_resource);
            at.upgrade = submenu(menu, upgrade_menu(), localized_text("#CMD_UPGRADE="));
        }
    } else if (t.friendly_unit && id != Game::hq_id) {
        if (c.upgrades) item(menu, localized_text("#CMD_UPGRADE="), command::upgrade_unit);
    } else if (t.friendly_resource && c.upgrades) {
        item(menu, localized_text("#CMD_UPGRADE="), command::upgrade_resource);
    }

    // The unit's own commands.
    const bool some_reinforcement = c.reinforcement || c.elite_reinforcement || c.upgrades;
    if (t.friendly_unit && u->type_id == Game::land_type_id) {
        const bool operational = c.operational_movement_land || c.operational_movement_air;
        // Repeats the conditions of the two sea items, so that the separator below is added only
        // if a command was placed above it.
        const bool by_sea = (c.transports || c.amphibious_transports) && transportable(id);
        if (some_reinforcement) separator(menu);
        if (operational) item(menu, localized_text("#CMD_OPERATE="), command::operate);
        if (transportable(id)) {
            if (c.transports) item(menu, localized_text("#CMD_TRANSPORT="), command::transport);
            if (c.amphibious_transports)
                item(menu, localized_text("#CMD_AMPHIBIOUS_TRANSPORT="), command::amphibious_transport);
        }
        if (c.disbanding) item(menu, localized_text("#CMD_DISBAND="), command::disband);
        if (operational || by_sea || c.disbanding) separator(menu);
        if (id == Game::hq_id) {
            const List<int32_t>& ids = sack_command_ids();
            int32_t k = 0;
            // Counts from 1 to match i_th: the first name gets id 70 and the fortieth 109, and a
            // forty-first would end the loop. An id thus carries a place in the candidate list,
            // not a particular headquarters.
            for (const Ref<HqStruct>& hq : sack_candidates(g, *u)) {
                // The submenu has room for as many names as there are sack ids.
                if (++k > ids.count()) break;
                item(sack_menu(), hq->name + " (" + std::to_string(hq->rating) + ")", ids.i_th(k));
            }
            // Attached after it has been filled, and also when there are no candidates, so its
            // title is still shown.
            at.sack = submenu(menu, sack_menu(), localized_text("#CMD_SACK="));
            separator(menu);
        }
        item(menu, localized_text("#CMD_RENAME="), command::rename);
    } else if (t.friendly_unit && Game::is_transport_id(id)) {
        // Transports skipped the reinforcement items, so an upgrade is the one command that can
        // stand above this separator.
        if (c.upgrades) separator(menu);
        item(menu, localized_text("#CMD_UNLOAD="), command::unload);
        separator(menu);
        item(menu, localized_text("#CMD_RENAME="), command::rename);
    } else if (t.friendly_unit) {
        if (some_reinforcement) separator(menu);
        item(menu, localized_text("#CMD_RENAME="), command::rename);
    }

    // Properties: one item when one thing can be described, else a submenu naming each.
    const bool unit_switches = some_reinforcement || c.operational_movement_land || c.operational_movement_air ||
                               c.transports || c.amphibious_transports || c.disbanding;
    // A hidden fortification counts as no resource, so the menu for its tile looks like that of a
    // bare one and does not give it away.
    const bool no_resource = !t.resource || t.fortification_hidden;
    const bool no_unit = !u || t.unit_hidden;
    // The opposite of no_unit; the fog flag alone would not do, since it says nothing about
    // whether a unit is there.
    const bool unit_seen = u && !t.unit_hidden;
    // Each of these four branches requires that nothing else can be described. A hidden unit on
    // plain terrain still gives the single terrain item, while terrain crossed by a river goes to
    // the submenu.
    if (t.river && !t.terrain && no_resource && no_unit) {
        item(menu, localized_text("#CMD_PROPERTIES="), command::river_properties);
    } else if (t.terrain && !t.river && no_resource && no_unit) {
        item(menu, localized_text("#CMD_PROPERTIES="), command::terrain_properties);
    } else if (!t.river && !t.terrain && t.resource_shown && no_unit) {
        if (t.friendly_resource && c.upgrades) separator(menu);
        item(menu, localized_text("#CMD_PROPERTIES="), command::resource_properties);
    } else if (!t.river && !t.terrain && no_resource && unit_seen) {
        if (t.friendly_unit && unit_switches) separator(menu);
        item(menu, localized_text("#CMD_PROPERTIES="), command::unit_properties);
    } else {
        // Reached with several things to describe, but also with none. The submenu is therefore
        // attached only if something was put into it.
        if ((t.friendly_unit && unit_switches) || (t.friendly_resource && c.upgrades)) separator(menu);
        const MenuRef& props = properties_menu();
        // The visibility tests are repeated for each entry, because this branch may hold a
        // mixture: a visible resource beneath a hidden unit lists the resource and leaves the unit
        // out.
        if (unit_seen) item(props, unit_type_names()[id], command::unit_properties);
        if (t.resource_shown) item(props, resource_type_names()[t.resource->id], command::resource_properties);
        if (t.terrain) item(props, terrain_type_names()[t.terrain->id], command::terrain_properties);
        if (t.river) item(props, terrain_type_names()[t.river->id], command::river_properties);
        if (props->item_count() > 0) submenu(menu, props, localized_text("#CMD_PROPERTIES="));
    }

    // Entrenchment, the mode of the unit's kind and sleep.
    if (t.friendly_unit) {
        const bool fortress = t.resource && t.resource->id == Game::fortress_id;
        // Offered from corps to cavalry outside a tuvo campaign, but not in a fortress.
        if (!c.tuvo && id >= Game::corps_id && id <= Game::cavalry_id && !fortress) {
            separator(menu);
            item(menu, localized_text("#CMD_ENTRENCH="), command::entrench);
        }
        const std::string set_mode = localized_text("#CMD_SET_MODE=");
        if (id == Game::sub_id) {
            separator(menu);
            at.submarine_mode = submenu(menu, submarine_mode_menu(), set_mode);
        } else if (id >= Game::strategic_bombers_id && id <= Game::destroyer_id) {
            separator(menu);
            submenu(menu, raider_mode_menu(), set_mode);
        } else if (id == Game::air_fleet_id) {
            separator(menu);
            submenu(menu, air_mode_menu(), set_mode);
        } else if (id == Game::carrier_id) {
            separator(menu);
            submenu(menu, raider_mode_menu(), localized_text("#CMD_SET_CONVOY_MODE="));
            separator(menu);
            // Both submenus carry ids 63 and 64 under different labels; just one is attached, so a
            // lookup by id finds the right item.
            submenu(menu, c.tuvo ? carrier_mode_menu() : carrier_recon_mode_menu(), set_mode);
            if (c.tuvo) submenu(menu, air_mode_menu(), localized_text("#CMD_SET_CAP_MODE="));
        } else if (id == Game::artillery_id || id == Game::rail_gun_id) {
            separator(menu);
            submenu(menu, artillery_mode_menu(), set_mode);
        } else if (id == Game::paratroops_id) {
            separator(menu);
            submenu(menu, paratroops_mode_menu(), set_mode);
        } else if (id == Game::engineers_id) {
            separator(menu);
            submenu(menu, engineers_mode_menu(), set_mode);
        } else if (id == Game::hq_id) {
            separator(menu);
            submenu(menu, hq_mode_menu(), set_mode);
        }
        separator(menu);
        item(menu, localized_text("#CMD_SLEEP="), command::sleep);
    }

    // Cancel is added only to a menu that has something to cancel, so a tile with nothing to offer
    // leaves the menu empty.
    if (menu->item_count() > 0) {
        separator(menu);
        item(menu, localized_text("#CMD_CANCEL="), command::cancel);
    }
}
QZ7_TURN_GUARD("build_context_menu")

}  // namespace qz7
