#pragma once
// Attacks on a small map at war: the Axis major west of column 10, the Allies east of it, every tile
// costing one action point, fog of war off unless a test turns it on. The units a test places strike
// hard or not at all by their combat values, so that the outcome of a fight is known.
#include <memory>
#include <string>
#include <vector>

#include "dialogs/splash/splash_message_dialog.h"
#include "platform/ui/messages.h"
#include "tests/window/map_painting_fixture.h"
#include "window/map_painting.h"

namespace qz7::test {

class CombatTest : public MapPaintingTest {
  protected:
    static constexpr int32_t kAxis = qz7::testing::CampaignBuilder::kAxisMajor;
    static constexpr int32_t kAllied = qz7::testing::CampaignBuilder::kAlliedMajor;

    // The builder's map with the HUD of a game screen; `b` holds the units and resources of the test.
    void start_fight(qz7::testing::CampaignBuilder& b) {
        MapPaintingTest::SetUp();
        start_painting(b, [](Campaign& c) {
            for (int32_t x = 0; x < c.tile_map->width(); ++x)
                for (int32_t y = 0; y < c.tile_map->height(); ++y) c.tile_map->item(x, y)->movement_cost = 1;
            for (int32_t x = 0; x < c.unit_map->width(); ++x)
                for (int32_t y = 0; y < c.unit_map->height(); ++y)
                    if (const Ref<Unit> u = c.unit_map->item(x, y)) ready(*u);
            // Nobody fires unless a test makes it: every base value of every country is 0.
            for (const Ref<Country>& country : *c.country_array)
                for (const Ref<CombatTargetStruct>& t : *country->combat_target_info) {
                    t->sa = t->ta = t->aa = t->ba = t->na = t->ca = t->ua = t->ra = 0.0f;
                    t->sd = t->td = t->ad = t->bd = t->nd = t->cd = t->ud = 0.0f;
                }
            // The two majors at war.
            c.country_array->item(kAxis)->belligerence_list->extend(BelligerenceStruct::make(kAllied, 100));
            // No spread: an estimate is what the fight takes.
            c.combat_list->put_i_th(0.0f, 13);
            c.combat_list->put_i_th(0.0f, 14);
        });
        MainWindow& w = main();
        w.show_main_screen = false;
        w.initialize_mini_map_dc();
        w.initialize_mini_tile_dc();
        w.initialize_game_menu_buttons_dc();
        w.initialize_flag_sprite_dc();
        w.initialize_industry_dc();
        w.initialize_background_bitmap();
        w.initialize_info_bar_dc();
        w.initialize_unit_box_bitmap();
        w.initialize_resource_box_bitmap();
        w.initialize_date_mini_map_box_bitmap();
        w.initialize_combat_box_bitmap();
        w.initialize_interceptor_escort_dc();
        w.initialize_flag_mpp_box_bitmap();
        w.initialize_logo_image();
        w.messages_popups = false;
        w.sound_effects = false;
        Game& g = game();
        g.options->fog_of_war = false;
        g.calculate_land_connection_map_without_neutral_tiles();
        g.calculate_naval_connection_map_with_blocking_tiles_and_ports();
        g.set_land_connection_map(g.land_connection_map_without_neutral_tiles);
        g.set_naval_connection_map(g.naval_connection_map_with_blocking_tiles_and_ports);
    }
    static void ready(Unit& u, int32_t action_points = 3) {
        u.action_points = action_points;
        u.combat_target_info->ap = action_points;
        u.combat_target_info->srk = 1;
        u.combat_target_info->sr = 1.0f;
        u.strikes = 1;
        u.supply = 10;
    }
    // A unit whose fire takes every strength point of a soft target; one that does no harm at all.
    void hits_hard(Unit& u) {
        for (CombatTargetStruct* t : {u.combat_target_info.get(), game().country(u.country_id)->combat_target_info->item(u.id).get()})
            t->sa = t->ta = t->aa = t->ba = t->na = t->ca = t->ua = t->ra = 50.0f;
    }
    Game& game() { return *main().game; }
    Ref<Unit> unit(int32_t x, int32_t y) { return game().unit_at({x, y}); }
    void click(int32_t x, int32_t y) {
        const plat::gfx::Point p = tile_client_point(x, y);
        main().on_left_button_down(0, p.x, p.y);
        main().on_left_button_up(0, p.x, p.y);
    }
    void hover(int32_t x, int32_t y) {
        const plat::gfx::Point p = tile_client_point(x, y);
        nb->cursor = p;
        // From elsewhere: the hover looks again only when the tile under the mouse changes.
        main().last_map_position = MapPosition{0, 0};
        main().on_mouse_move(0, p.x, p.y);
    }
    // Hover the target, then click it: the attack as the player makes it.
    void attack(int32_t x, int32_t y) {
        hover(x, y);
        click(x, y);
    }
    // The texts that the splash message dialog showed, while the test lets it close itself.
    void expect_splashes(int n) {
        auto shown = std::make_shared<std::vector<std::string>>();
        for (int i = 0; i < n; ++i)
            nb->script.expect_modal("splash_message_dialog")
                .inspect([this, shown](plat::ui::Window&) { shown->push_back(main().splash_message_dialog().message); })
                .idle();
        splash_texts_ = shown;
    }
    void expect_script_done() { EXPECT_TRUE(nb->script.all_expectations_met()) << nb->script.unmet(); }
    std::vector<std::string> splashes() const { return splash_texts_ ? *splash_texts_ : std::vector<std::string>{}; }

  private:
    std::shared_ptr<std::vector<std::string>> splash_texts_;
};

}  // namespace qz7::test
