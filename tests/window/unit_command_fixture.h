#pragma once
// The commands of the unit context menu, given as the menu gives them: the right click's selection, then
// the command id posted to the window, with the dialogs answered by their class names; and the coast
// where units go aboard and ashore.
#include <functional>
#include <string>
#include <vector>

#include "dialogs/messages/message_boxes.h"
#include "platform/ui/window_system.h"
#include "tests/fixtures/dialogs/dialog_driver.h"
#include "tests/window/combat_fixture.h"

namespace qz7::test {

class UnitCommandTest : public CombatTest {
  protected:
    void start(qz7::testing::CampaignBuilder& b) {
        start_fight(b);
        Campaign& c = campaign();
        c.movement_cost_list->put_i_th(25, 23);
        c.movement_cost_list->put_i_th(30, 24);
        c.movement_cost_list->put_i_th(40, 25);
        c.morale->operational_min_loss = 10;
        c.morale->operational_max_loss = 10;
        for (int32_t id : {kAxis, kAllied}) country(id).mpp = 500;
        for (int32_t x = 0; x < c.unit_map->width(); ++x)
            for (int32_t y = 0; y < c.unit_map->height(); ++y)
                if (const Ref<Unit> u = c.unit_map->item(x, y)) u->cost = 100;
        // Records are kept for the other player only in games by e-mail or network.
        game().options->email = true;
    }
    // What the right click leaves for a command: the tile's unit and resource selected, the menu open.
    void select(int32_t x, int32_t y) {
        MainWindow& w = main();
        w.unit_position_selected = true;
        w.last_unit_position_selected = {x, y};
        if (game().resource_at({x, y})) {
            w.resource_position_selected = true;
            w.last_resource_position_selected = {x, y};
        }
        w.last_terrain_position_selected = {x, y};
        w.track_menu_popped_up = true;
    }
    // The menu's choice: the id posted to the window.
    void command(int32_t id) {
        plat::ui::windows().post(main(), plat::ui::WM_COMMAND, static_cast<uintptr_t>(id));
        pump();
    }
    // Answers the next question box; its text is kept.
    void answer(bool yes) {
        nb->script.expect_modal("question_message_main_dialog").inspect([this, yes](plat::ui::Window& box) {
            question = main().question_message_main_dialog().message_3;
            DialogDriver(*nb, box).click_button(yes ? 0 : 1);
        });
    }
    // A map click once the timer has cleared the mark of the last dialog, as it does before the player
    // can click again.
    void map_click(int32_t x, int32_t y) {
        main().dialog_popped_up = false;
        click(x, y);
    }
    std::string text(const char* key) { return main().localized_text(key); }
    Country& country(int32_t id) { return *game().country(id); }
    void expect_command_ended() {
        const MainWindow& w = main();
        EXPECT_FALSE(w.unit_position_selected);
        EXPECT_FALSE(w.resource_position_selected);
        EXPECT_FALSE(w.track_menu_popped_up);
        EXPECT_FALSE(w.operating_unit);
        EXPECT_FALSE(w.unloading_unit);
    }
    std::vector<int32_t> record_types() {
        std::vector<int32_t> out;
        for (const Ref<ReplayStruct>& r : *main().replay_list) out.push_back(r->type);
        return out;
    }

    std::string question;
};

// Units on the west coast: the sea in columns 0 and 1, land from x = 2, a port at (2, 4).
class TransportTest : public UnitCommandTest {
  protected:
    void start_coast(int32_t port_strength,
                     const std::function<void(qz7::testing::CampaignBuilder&)>& more = {}) {
        qz7::testing::CampaignBuilder b(20, 14);
        b.unit<LandUnit>(Game::corps_id, kAxis, {3, 4});
        b.resource(Game::port_id, {2, 4});
        if (more) more(b);
        start(b);
        make_sea_column(1);
        campaign().resource_map->item({2, 4})->strength = port_strength;
    }
    void make_sea_column(int32_t x) {
        for (int32_t y = 0; y < campaign().tile_map->height(); ++y) {
            Tile& t = *game().tile_at({x, y});
            t.type_id = 2;
            t.country_id = t.control_id = 0;
        }
    }
    Ref<Transport> transport_at(const MapPosition& p) { return game().unit_at(p).as<Transport>(); }
};

// A transport with a corps aboard at the port, and an amphibious one off the enemy coast in the east.
class UnloadTest : public TransportTest {
  protected:
    Ref<LandUnit> aboard(const MapPosition& p, int32_t kind, int32_t supply) {
        auto t = qz7::testing::make_unit<Transport>(kind, kAxis);
        t->type_id = 2;
        t->strength = 7;
        t->supply = supply;
        t->set_moved(true);
        ready(*t);
        t->supply = supply;
        auto corps = qz7::testing::make_unit<LandUnit>(Game::corps_id, kAxis);
        corps->strength = 10;
        t->set_unit(corps);
        main().add_unit_and_update_fog_of_war_map(t, p);
        return corps;
    }
};

}  // namespace qz7::test
