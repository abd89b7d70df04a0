// The unit context menu as the player meets it: what a right click on a tile offers, which items are
// grayed or checked, the headquarters' attach and detach popups, the cancels of the right button, the
// flag strip's production queue, and the choice arriving as a menu command once the menu is gone.
#include <gtest/gtest.h>

#include "dialogs/production/production_dialog.h"
#include "platform/ui/messages.h"
#include "tests/window/combat_fixture.h"
#include "window/units/command_ids.h"

namespace qz7::test {
namespace {

using plat::ui::Menu;
using qz7::testing::CampaignBuilder;

// A menu as one line: ids, "|" for separators, "[TITLE: ...]" for submenus, "~" after a grayed item
// and "*" after a checked one. The test texts echo their keys: "#CMD_SACK=" reads "CMD_SACK".
std::string render(const Menu& m) {
    std::string out;
    for (const Menu::Item& i : m.items()) {
        if (!out.empty()) out += ' ';
        if (i.flags & plat::ui::MF_SEPARATOR) {
            out += '|';
            continue;
        }
        if (i.submenu)
            out += "[" + i.text + ":" + (i.submenu->item_count() ? " " + render(*i.submenu) : "") + "]";
        else
            out += std::to_string(i.id);
        if (i.flags & plat::ui::MF_GRAYED) out += '~';
        if (i.flags & plat::ui::MF_CHECKED) out += '*';
    }
    return out;
}

// Every campaign switch of the unit commands on; the Axis to move.
class ContextMenuTest : public CombatTest {
  protected:
    void start(CampaignBuilder& b, const std::function<void(Campaign&)>& adjust = {}) {
        start_fight(b);
        Campaign& c = campaign();
        c.reinforcement = c.elite_reinforcement = c.upgrades = true;
        c.operational_movement_land = c.operational_movement_air = true;
        c.transports = c.amphibious_transports = c.disbanding = true;
        if (adjust) adjust(c);
    }
    // Right-clicks the tile, which must bring up a menu, and returns the menu shown; `choose` picks an
    // item, 0 leaves the menu without a choice.
    std::string menu_at(int32_t x, int32_t y, int choose = 0) {
        auto shown = std::make_shared<std::string>("none");
        nb->script.expect_popup_menu().inspect_menu([shown](const Menu& m) { *shown = render(m); }).choose(choose);
        right_click(x, y);
        return *shown;
    }
    void right_click(int32_t x, int32_t y) {
        const plat::gfx::Point p = tile_client_point(x, y);
        main().on_right_button_down(0, p.x, p.y);
    }
    // The command the last menu posted, or 0; the waiting messages are taken off the queue.
    int posted_command() {
        plat::ui::Msg m;
        for (int guard = 0; guard < 16 && plat::ui::windows().peek(m, true); ++guard)
            if (m.message == plat::ui::WM_COMMAND) return static_cast<int>(m.wparam);
        return 0;
    }
    // Turns a land tile into open sea, for the ships of a test.
    static void sea(Campaign& c, MapPosition at) {
        c.tile_map->item(at)->type_id = Game::water_tile_type_id;
        c.tile_map->item(at)->country_id = 0;
        c.tile_map->item(at)->control_id = 0;
    }
    static Ref<Terrain> terrain(int32_t id) {
        const Ref<Terrain> t = make_ref<Terrain>();
        t->id = id;
        return t;
    }
};

TEST_F(ContextMenuTest, TheMenuOffersWhatFitsTheUnitResourceAndTerrainOfTheTile) {
    CampaignBuilder b(20, 14);
    b.unit<LandUnit>(Game::corps_id, kAxis, {3, 3});
    b.unit<Hq>(Game::hq_id, kAxis, {3, 5});
    b.unit<Carrier>(Game::carrier_id, kAxis, {2, 9});
    b.unit<Transport>(Game::transport_id, kAxis, {7, 2});
    b.unit<LandUnit>(Game::strategic_bombers_id, kAxis, {5, 3});
    b.unit<LandUnit>(Game::tactical_bombers_id, kAxis, {5, 5});
    b.unit<LandUnit>(Game::army_id, kAxis, {5, 7});
    b.unit<LandUnit>(Game::corps_id, kAllied, {10, 4});
    b.resource(Game::fortress_id, {5, 7});
    start(b, [](Campaign& c) {
        const auto& hqs = c.country_array->item(kAxis)->unit_build_info->hq_list;
        hqs->extend(HqStruct::make("Unit 0", 7));  // the name the headquarters on the map bears
        hqs->extend(HqStruct::make("Marwitz", 5));
        c.river_map->put(terrain(Game::river_terrain_id), 7, 6);
        c.terrain_map->put(terrain(Game::forest_terrain_id), 7, 6);
        c.river_map->put(terrain(Game::river_terrain_id), 10, 4);
        sea(c, {2, 9});
        sea(c, {7, 2});
    });
    // The enemy corps stands on a river under the fog.
    game().options->fog_of_war = true;
    campaign().fog_of_war_map->fill(Game::own_fog);
    campaign().fog_of_war_map->item(10, 4) = Game::hidden_fog;
    // Every item is offered; the availability rules gray some (the corps is next to no port, ...).
    const auto ids = [](const std::string& shown) {
        std::string out;
        for (char ch : shown)
            if (ch != '~' && ch != '*') out += ch;
        return out;
    };
    const struct {
        MapPosition at;
        const char* menu;
    } cases[] = {
        {{3, 3}, "34 35 37 | 38 39 40 42 | 44 | 48 | 49 | 68 | 69"},
        {{3, 5}, "34 35 | 38 39 40 42 | [CMD_SACK: 70] | 44 | 48 | [CMD_SET_MODE: 53 57 58] | 68 | 69"},
        {{2, 9},
         "[CMD_REINFORCE: 66 34] [CMD_ELITE_REINFORCEMENTS: 67 35] 37 | 44 | 48 | [CMD_SET_CONVOY_MODE: 52] | "
         "[CMD_SET_MODE: 63 64] | 68 | 69"},
        {{7, 2}, "37 | 41 | 44 | 48 | 68 | 69"},
        {{5, 3}, "34 35 37 | 38 42 | 44 | 48 | [CMD_SET_MODE: 52] | 68 | 69"},
        {{5, 5}, "34 35 37 | 38 42 | 44 | 48 | 68 | 69"},
        // On a friendly fortress: the upgrade and properties submenus, and no entrenchment.
        {{5, 7}, "34 35 [CMD_UPGRADE: 37 36] | 38 39 40 42 | 44 | [CMD_PROPERTIES: 48 47] | 68 | 69"},
        {{7, 6}, "[CMD_PROPERTIES: 46 45] | 69"},
        {{10, 4}, "45 | 69"},
    };
    for (const auto& c : cases) {
        main().reset_lists_and_flags();
        EXPECT_EQ(ids(menu_at(c.at.x, c.at.y)), c.menu) << c.at.x << "," << c.at.y;
    }
    expect_script_done();
}

TEST_F(ContextMenuTest, ACarrierOfTheLaterEraGetsThreeModeSubmenusWithItsModesChecked) {
    CampaignBuilder b(20, 14);
    b.unit<Carrier>(Game::carrier_id, kAxis, {2, 9});
    start(b, [](Campaign& c) {
        c.tuvo = true;
        sea(c, {2, 9});
    });
    Carrier& carrier = *unit(2, 9).as<Carrier>();
    carrier.mode = 1;
    carrier.cap_mode = 3;
    EXPECT_EQ(menu_at(2, 9),
              "[CMD_REINFORCE: 66~ 34~]~ [CMD_ELITE_REINFORCEMENTS: 67~ 35~]~ 37~ | 44 | 48 | "
              "[CMD_SET_CONVOY_MODE: 52] | [CMD_SET_MODE: 63 64* 65] [CMD_SET_CAP_MODE: 53~ 54~ 55~ 56~*] | 68 | 69");
    expect_script_done();
}

TEST_F(ContextMenuTest, AnEmptyTileShowsNoMenuAndSelectsNothing) {
    CampaignBuilder b(20, 14);
    start(b);
    right_click(4, 4);
    EXPECT_FALSE(main().terrain_position_selected || main().unit_position_selected ||
                 main().resource_position_selected);
    EXPECT_FALSE(main().track_menu_popped_up);
    EXPECT_EQ(main().context_menu()->item_count(), 0);
    expect_script_done();
}

TEST_F(ContextMenuTest, TheSackSubmenuListsTheFreeNamesWithTheirRatingsAndAtMostForty) {
    CampaignBuilder b(20, 14);
    b.unit<Hq>(Game::hq_id, kAxis, {3, 5});
    start(b, [](Campaign& c) {
        const auto& hqs = c.country_array->item(kAxis)->unit_build_info->hq_list;
        // The list keeps the best rated first.
        for (int32_t k = 1; k <= 45; ++k) hqs->extend(HqStruct::make("General " + std::to_string(k), k));
        hqs->extend(HqStruct::make("Unit 0", 50));
    });
    menu_at(3, 5);
    const Menu& sack = *main().sack_menu();
    ASSERT_EQ(sack.item_count(), command::sack_count);
    EXPECT_EQ(sack.items().front().id, command::first_sack);
    EXPECT_EQ(sack.items().back().id, command::last_sack);
    // The name the headquarters bears is not offered; the first free one heads the list.
    EXPECT_EQ(sack.items().front().text, "General 45 (45)");
    EXPECT_EQ(sack.items().back().text, "General 6 (6)");
    expect_script_done();
}

// Which items of a friendly unit may be chosen now, by the state of the unit and its surroundings.
TEST_F(ContextMenuTest, AvailabilityFollowsTheUnitsPointsSupplyAndNeighbours) {
    CampaignBuilder b(20, 14);
    b.unit<Artillery>(Game::artillery_id, kAxis, {3, 3});
    b.unit<LandUnit>(Game::corps_id, kAxis, {3, 6});
    b.unit<LandUnit>(Game::corps_id, kAxis, {9, 4});
    b.unit<LandUnit>(Game::corps_id, kAllied, {10, 4});
    b.unit<LandUnit>(Game::corps_id, 10, {3, 9});
    b.unit<AirFleet>(Game::air_fleet_id, kAxis, {6, 6});
    start(b);
    Game& g = game();
    const auto state = [&](MapPosition at, int32_t id) {
        main().reset_lists_and_flags();
        menu_at(at.x, at.y);
        const int s = main().context_menu()->state(static_cast<uint32_t>(id), plat::ui::MF_BYCOMMAND);
        return s < 0 ? std::string("absent") : (s & plat::ui::MF_GRAYED) ? std::string("grayed") : std::string("on");
    };
    // A gun with only its strikes left is not ready while its kind keeps action points.
    Unit& gun = *unit(3, 3);
    gun.action_points = 0;
    gun.strikes = 1;
    gun.combat_target_info->ap = 3;
    EXPECT_EQ(state({3, 3}, command::disband), "grayed");
    EXPECT_EQ(state({3, 3}, command::automatic), "on");
    // Entrenching needs both points and strikes.
    Unit& corps = *unit(3, 6);
    corps.strikes = 0;
    EXPECT_EQ(state({3, 6}, command::entrench), "grayed");
    corps.strikes = 1;
    EXPECT_EQ(state({3, 6}, command::entrench), "on");
    // An enemy next door refuses the disbanding; without supply too.
    EXPECT_EQ(state({9, 4}, command::disband), "grayed");
    EXPECT_EQ(state({3, 6}, command::disband), "on");
    corps.supply = 0;
    EXPECT_EQ(state({3, 6}, command::disband), "grayed");
    corps.supply = 10;
    // A minor country's unit never disbands (the minor is played by the Axis here).
    g.country(10)->alignment = 1;
    EXPECT_EQ(state({3, 9}, command::disband), "grayed");
    // No friendly port next to the corps: no transport.
    EXPECT_EQ(state({3, 6}, command::transport), "grayed");
    // An air fleet in mode 3 shows ground attack checked.
    unit(6, 6).as<AirFleet>()->mode = 3;
    main().reset_lists_and_flags();
    menu_at(6, 6);
    EXPECT_EQ(main().air_mode_menu()->state(command::ground, plat::ui::MF_BYCOMMAND), int(plat::ui::MF_CHECKED));
    expect_script_done();
}

TEST_F(ContextMenuTest, TheSackSubmenuOfAHeadquartersOfACountryNotAtWarFootingIsGrayed) {
    CampaignBuilder b(20, 14);
    b.unit<Hq>(Game::hq_id, kAxis, {3, 5});
    start(b);
    game().country(kAxis)->mobilization = 80;
    EXPECT_NE(menu_at(3, 5).find("[CMD_SACK:]~"), std::string::npos);
    expect_script_done();
}

TEST_F(ContextMenuTest, TransportNeedsAnUnfrozenPortWithAFreeBerthTheUnitsCountryMayUse) {
    CampaignBuilder b(20, 14);
    b.unit<LandUnit>(Game::corps_id, kAxis, {3, 3});
    b.resource(Game::port_id, {2, 3});
    start(b, [](Campaign& c) {
        for (int32_t y = 1; y < 13; ++y) sea(c, {1, y});
    });
    Game& g = game();
    g.campaign->movement_cost_list->put_i_th(10, 24);
    g.country(kAxis)->mpp = 500;
    const auto transport = [&] {
        main().reset_lists_and_flags();
        menu_at(3, 3);
        return (main().context_menu()->state(command::transport, plat::ui::MF_BYCOMMAND) & plat::ui::MF_GRAYED) == 0;
    };
    // The port is a coastal tile of the Axis: it takes the corps itself.
    g.tile_at({2, 3})->type_id = Game::land_and_water_tile_type_id;
    EXPECT_TRUE(transport());
    // A unit on the port: the water beside it is still free.
    g.add_unit(qz7::testing::make_unit<LandUnit>(Game::garrison_id, kAxis), {2, 3});
    EXPECT_TRUE(transport());
    // The price is entry 24 of the list, paid by the controlling country.
    unit(3, 3)->cost = 100;
    g.country(kAxis)->mpp = 9;
    EXPECT_FALSE(transport());
    g.country(kAxis)->mpp = 10;
    EXPECT_TRUE(transport());
    // Frozen sea: the port is passed over.
    g.options->weather = true;
    g.campaign->weather_map->item(2, 3) = 1;
    g.campaign->weather_zone_list->i_th(1)->sea = 2;
    EXPECT_FALSE(transport());
    g.options->weather = false;
    EXPECT_TRUE(transport()) << "ice counts only with the weather option on";
    expect_script_done();
}

// The right button: the choice reaches on_menu_command after the menu is gone; leaving the menu
// drops the selection at once so that the next left click reaches the map.
TEST_F(ContextMenuTest, TheChoiceIsPostedAndADismissedMenuClosesAtOnce) {
    CampaignBuilder b(20, 14);
    b.unit<LandUnit>(Game::corps_id, kAxis, {3, 3});
    b.unit<LandUnit>(Game::army_id, kAxis, {5, 3});
    start(b);
    MainWindow& w = main();
    menu_at(3, 3, command::sleep);
    EXPECT_TRUE(w.track_menu_popped_up) << "the command clears it";
    EXPECT_TRUE(w.unit_position_selected);
    EXPECT_EQ(posted_command(), command::sleep);

    w.reset_lists_and_flags();
    w.track_menu_popped_up = false;
    menu_at(3, 3);
    EXPECT_FALSE(w.track_menu_popped_up);
    EXPECT_FALSE(w.unit_position_selected);
    EXPECT_EQ(posted_command(), 0);
    click(5, 3);
    EXPECT_TRUE(w.unit_position_selected);
    EXPECT_EQ(w.last_unit_position_selected, (MapPosition{5, 3}));
    expect_script_done();
}

TEST_F(ContextMenuTest, ARightClickWithASelectionDropsItAndTheNextOpensTheMenu) {
    CampaignBuilder b(20, 14);
    b.unit<LandUnit>(Game::corps_id, kAxis, {3, 3});
    start(b);
    MainWindow& w = main();
    click(3, 3);
    ASSERT_TRUE(w.unit_position_selected);
    right_click(3, 3);
    EXPECT_FALSE(w.unit_position_selected);
    EXPECT_NE(menu_at(3, 3), "none");
    expect_script_done();
}

TEST_F(ContextMenuTest, AHeadquartersOffersToAttachOrDetachTheClickedUnit) {
    CampaignBuilder b(20, 14);
    b.unit<Hq>(Game::hq_id, kAxis, {3, 3});
    b.unit<LandUnit>(Game::corps_id, kAxis, {4, 3});
    b.unit<LandUnit>(Game::army_id, kAxis, {5, 3});
    start(b);
    MainWindow& w = main();
    w.hq_attachment_highlights = true;
    Hq& hq = *unit(3, 3).as<Hq>();
    hq.attachment_range_list->extend({4, 3});
    hq.attached_unit_list->extend({5, 3});
    game().country(kAxis)->max_hq_attachments = 2;
    const auto select_hq = [&] {
        w.reset_lists_and_flags();
        w.unit_position_selected = true;
        w.last_unit_position_selected = {3, 3};
    };
    const auto popup = [&](MapPosition at) {
        select_hq();
        return menu_at(at.x, at.y);
    };
    EXPECT_EQ(popup({4, 3}), "61 | 69");
    EXPECT_EQ(w.unit_attach_detach_position, (MapPosition{4, 3}));
    // As many attached as the country allows: attaching is refused.
    hq.attached_unit_list->extend({9, 9});
    EXPECT_EQ(popup({4, 3}), "61~ | 69");
    EXPECT_EQ(popup({5, 3}), "62 | 69");
    // An attached unit that cannot act now only gets the cancel popup.
    unit(5, 3)->action_points = 0;
    w.unit_attach_detach_position = {1, 1};
    EXPECT_EQ(popup({5, 3}), "69");
    EXPECT_EQ(w.unit_attach_detach_position, (MapPosition{1, 1}));
    // The setting off, or the headquarters in automatic mode: the selection is dropped.
    hq.mode = 0;
    select_hq();
    right_click(4, 3);
    EXPECT_FALSE(w.unit_position_selected);
    w.hq_attachment_highlights = false;
    hq.mode = 1;
    select_hq();
    right_click(4, 3);
    EXPECT_FALSE(w.unit_position_selected);
    expect_script_done();
}

TEST_F(ContextMenuTest, RightButtonCancelsPlacementAndOperationButZoomsInAtTheWholeMap) {
    CampaignBuilder b(20, 14);
    b.unit<LandUnit>(Game::corps_id, kAxis, {3, 3});
    start(b);
    MainWindow& w = main();
    // Cancelling a placement asks for the new units again; with none left it only disables their button.
    w.placing_new_unit = true;
    right_click(6, 6);
    EXPECT_FALSE(w.placing_new_unit);
    EXPECT_EQ(w.game_menu_button_states.item(3), 4);
    w.operating_unit = true;
    w.unit_operate_list->extend({4, 4});
    right_click(6, 6);
    EXPECT_FALSE(w.operating_unit);
    EXPECT_TRUE(w.unit_operate_list->is_empty());
    // At the whole map the right button zooms in and cancels nothing.
    w.placing_new_unit = true;
    set_zoom(4);
    const plat::gfx::Rect r = w.game_rect;
    w.on_right_button_down(0, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
    EXPECT_EQ(w.zoom, 0);
    EXPECT_TRUE(w.placing_new_unit);
    expect_script_done();
}

TEST_F(ContextMenuTest, TheFlagStripOpensOnlyTheQueuesTheFogLetsThePlayerSee) {
    CampaignBuilder b(20, 14);
    start(b);
    MainWindow& w = main();
    game().options->fog_of_war = true;
    const std::vector<int32_t> shown = w.flag_strip_countries();
    const std::vector<plat::gfx::Rect> flags = w.flag_rect_array();
    const auto click_flag = [&](int32_t country) {
        for (size_t n = 0; n < shown.size(); ++n)
            if (shown[n] == country) {
                const plat::gfx::Rect r = flags[n + 1];
                w.on_right_button_down(0, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
            }
    };
    int32_t opened = 0;
    nb->script.expect_modal("game_production_dialog").inspect([&](plat::ui::Window&) {
        opened = w.game_production_dialog().last_major_selected;
    }).end_with(2);
    click_flag(kAxis);
    expect_script_done();
    EXPECT_EQ(opened, kAxis);
    click_flag(kAllied);  // an enemy under the fog: nothing opens (an unexpected modal fails the test)
    expect_script_done();
}

}  // namespace
}  // namespace qz7::test
