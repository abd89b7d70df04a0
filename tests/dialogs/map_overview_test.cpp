#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "dialogs/map_overview/map_dialog.h"
#include "engine/game.h"
#include "platform/null/script.h"
#include "platform/ui/messages.h"
#include "platform/ui/window_system.h"
#include "tests/fixtures/campaign_builder.h"
#include "tests/fixtures/dialogs/dialog_fixture.h"
#include "tests/fixtures/shipped_fonts.h"

namespace qz7::test {
namespace {

using plat::gfx::ColorRef;
using plat::gfx::Point;
using plat::gfx::Rect;
using plat::ui::Window;
using qz7::testing::CampaignBuilder;
using qz7::testing::make_unit;

using OverviewStep = std::function<void(DialogDriver&)>;

constexpr ColorRef kProbeKey = plat::gfx::rgb(255, 0, 255);

// Marker n of the probe sheet: one flat colour per frame.
ColorRef probe_marker(int32_t frame) {
    return plat::gfx::rgb(frame, 100, 200);
}

// The Axis side (major 1, west half) moves on the builder's 10 x 8 map.
class MapOverview : public DialogTest {
  protected:
    void start(const std::function<void(Campaign&)>& prepare = {}) {
        CampaignBuilder b;
        Ref<Campaign> c = b.build();
        c->show_war_map = true;
        c->show_convoy_map = true;
        if (prepare) prepare(*c);
        start_game(c, true);
        main().map_width = b.width();
        main().map_height = b.height();
    }
    Game& game() { return *main().game; }
    Campaign& campaign() { return *game().campaign; }
    MapDialog& dialog() { return main().map_dialog(); }

    Ref<Unit> place(int32_t type, int32_t country, MapPosition at) {
        Ref<Unit> u = make_unit<LandUnit>(type, country);
        game().add_unit(u, at);
        return u;
    }
    // Runs the overview with the steps; `close` ends it with its close button afterwards.
    int open(const std::vector<OverviewStep>& steps, bool close = true) {
        auto& e = nb->script.expect_modal("map_dialog");
        for (const OverviewStep& step : steps) e.inspect([this, step](Window& w) {
            DialogDriver d(*nb, w);
            step(d);
        });
        if (close) e.inspect([this](Window& w) { DialogDriver(*nb, w).click_button(2); });
        const int result = dialog().run();
        EXPECT_TRUE(nb->script.all_expectations_met()) << nb->script.unmet();
        return result;
    }
    // Swaps the marker sheet for the probe sheet and clears the map area of the buffer.
    void use_probe_markers() {
        MapDialog& m = dialog();
        const int32_t frames = 130;
        m.activation_sprite_dc = plat::gfx::create_compatible_dc(m.client_dc.get());
        m.activation_sprite_bitmap = plat::gfx::create_compatible_bitmap(*m.client_dc, 18 * frames, 21);
        m.activation_sprite_dc->select(m.activation_sprite_bitmap);
        for (int32_t f = 1; f <= frames; ++f)
            for (int32_t x = 0; x < 18; ++x)
                for (int32_t y = 0; y < 21; ++y) m.activation_sprite_dc->set_pixel(18 * (f - 1) + x, y, probe_marker(f));
        m.activation_sprite_dc->set_pixel(0, 0, kProbeKey);
        m.activation_sprite_array = SpriteArray::make(18 * frames, 21, 18, 21);
        clear_map_area();
    }
    void clear_map_area() {
        const Rect a = dialog().map_rect();
        for (int32_t x = a.left - 20; x < a.right + 20; x += 1)
            for (int32_t y = a.top - 20; y < a.bottom + 20; ++y) dialog().client_buffer_dc->set_pixel(x, y, black);
    }
    // The marker frame the buffer shows at map position (x, y), 0 for none.
    int32_t marker_at(int32_t x, int32_t y) {
        const Point c = dialog().marker_corner(x, y);
        const ColorRef p = dialog().client_buffer_dc->get_pixel(c.x + 9, c.y + 10);
        for (int32_t f = 1; f <= 130; ++f)
            if (p == probe_marker(f)) return f;
        return 0;
    }
    int count_question_marks() const {
        int n = 0;
        for (const auto& t : nb->texts) n += t.text == "?" && t.color == dark_grey_font_color;
        return n;
    }
    int32_t menu_button_frame(const DialogDriver& d, int32_t button) const {
        const Point p = d.button_face(button);
        return profile_frame(d.pixel(p.x, p.y), skin_folder(), "menu_buttons.bmp", 4);
    }
};

TEST_F(MapOverview, AClickInTheMapPicksThePositionAndCloses) {
    struct Case {
        const char* what;
        int dx, dy;  // from the map area's top-left corner; negative from the bottom-right
        bool closes;
        MapPosition picked;
    } cases[] = {
        {"the top-left corner itself is outside", 0, 0, false, {}},
        {"just inside the corner", 1, 1, true, {0, 0}},
        {"the middle", 501, 292, true, {5, 4}},
        {"the last column and row", -1, -1, true, {9, 7}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        start();
        sound->clicks.clear();
        const int result = open({[&](DialogDriver& d) {
                                    const Rect a = dialog().map_rect();
                                    const int x = c.dx >= 0 ? a.left + c.dx : a.right + c.dx;
                                    const int y = c.dy >= 0 ? a.top + c.dy : a.bottom + c.dy;
                                    d.press(x, y);
                                },
                                [&](DialogDriver&) {
                                    EXPECT_EQ(dialog().exists(), !c.closes);
                                    if (!c.closes) {
                                        EXPECT_FALSE(dialog().center_position);
                                    }
                                }},
                                !c.closes);
        EXPECT_EQ(result, 2);
        if (c.closes) {
            ASSERT_TRUE(dialog().center_position);
            EXPECT_EQ(*dialog().center_position, c.picked);
            EXPECT_EQ(sound->clicks.size(), 1u);
        } else {
            EXPECT_FALSE(dialog().center_position);
        }
    }
}

// Closing the program with the overview open (the window's close box, SIGTERM) ends it as a quit does:
// status 0 and nothing in the error log, not the failure of the drawing that follows the dialog.
TEST_F(MapOverview, ACloseRequestWithTheOverviewOpenEndsTheProgramAsAQuit) {
    start();
    EXPECT_EXIT(
        {
            nb->script.expect_modal("map_dialog").inspect([&](Window&) {
                plat::ui::windows().post(main(), plat::ui::WM_CLOSE);
            });
            main().map_command();
            std::_Exit(3);  // the command came back
        },
        ::testing::ExitedWithCode(0), "");
    EXPECT_TRUE(error_log().empty()) << error_log().front();
}

TEST_F(MapOverview, WarAndConvoyMapButtonsFollowTheCampaign) {
    start([](Campaign& c) {
        c.show_war_map = false;
        c.show_convoy_map = true;
    });
    sound->clicks.clear();
    open({[&](DialogDriver& d) {
              EXPECT_EQ(menu_button_frame(d, 0), 4);
              EXPECT_EQ(menu_button_frame(d, 1), 1);
              EXPECT_EQ(menu_button_frame(d, 2), 1);
              d.hover_button(0);
          },
          [&](DialogDriver& d) {
              EXPECT_EQ(menu_button_frame(d, 0), 4);
              // The disabled button stays recorded: the close button does not light up.
              EXPECT_EQ(dialog().last_button_highlighted, 0);
              d.hover_button(2);
          },
          [&](DialogDriver& d) {
              EXPECT_EQ(menu_button_frame(d, 2), 1);
              d.press_button(0);
          },
          [&](DialogDriver& d) {
              EXPECT_EQ(menu_button_frame(d, 0), 4);
              EXPECT_TRUE(sound->clicks.empty());
              d.release_button(0);
          },
          [&](DialogDriver&) { EXPECT_TRUE(dialog().exists()); }});
}

TEST_F(MapOverview, MarkersFollowTheFogAndRaidersShowAsQuestionMarks) {
    start([](Campaign& c) {
        for (auto [type, country, x] : {std::tuple{15, 2, 6}, std::tuple{18, 2, 7}, std::tuple{2, 2, 8},
                                       std::tuple{15, 1, 3}}) {
            Ref<Unit> raider = make_unit<Unit>(type, country);
            c.raider_map->put(raider, x, 5);
        }
    });
    game().options->set_fog_of_war(true);
    place(2, 2, {6, 2});  // an enemy hidden by the fog
    place(2, 2, {7, 2});  // an enemy in sight
    place(2, 1, {3, 2});  // the side to move's own
    campaign().fog_of_war_map->fill(2);
    campaign().fog_of_war_map->put(1, 6, 2);
    campaign().fog_of_war_map->put(1, 6, 5);  // fog does not hide the raider marks
    open({[&](DialogDriver&) {
        use_probe_markers();
        nb->texts.clear();
        dialog().draw_activation_sprites_to_buffer();
        EXPECT_EQ(marker_at(6, 2), 0);
        EXPECT_EQ(marker_at(7, 2), 2);
        EXPECT_EQ(marker_at(3, 2), 1);
        // Two passes mark each of the enemy's bombers and destroyers twice; neither the infantry
        // raider nor the side to move's own bombers are marked.
        EXPECT_EQ(count_question_marks(), 4);
        game().options->set_fog_of_war(false);
        clear_map_area();
        dialog().draw_activation_sprites_to_buffer();
        EXPECT_EQ(marker_at(6, 2), 2);
    }});
}

// In the player's fonts a raider's "?" stands whole in its box.
TEST_F(MapOverview, ARaidersQuestionMarkFitsItsBoxInThePlayersFonts) {
    const qz7::testing::ShippedFonts fonts;
    if (!fonts.available()) GTEST_SKIP() << "Liberation fonts are not installed";
    start([](Campaign& c) { c.raider_map->put(make_unit<Unit>(18, 2), 6, 5); });
    open({[&](DialogDriver&) {
        nb->texts.clear();
        dialog().draw_activation_sprites_to_buffer();
        ASSERT_GT(count_question_marks(), 0);
        for (const auto& t : nb->texts) {
            if (t.text == "?") {
                EXPECT_LE(qz7::testing::needed_width(t), t.rect.width());
            }
        }
    }});
}

TEST_F(MapOverview, UnitsThatCanStillActFlash) {
    struct Case {
        const char* what;
        int32_t action_points, type_ap, strikes;
        bool asleep;
        bool flashes;
    } cases[] = {
        {"action points left", 2, 3, 0, false, true},
        {"strikes without action points to spend", 0, 0, 1, false, true},
        {"strikes but action points spent", 0, 3, 1, false, false},
        {"nothing left", 0, 0, 0, false, false},
        {"asleep", 2, 3, 0, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto u = make_unit<LandUnit>(2, 1);
        u->set_action_points(c.action_points);
        u->combat_target_info->ap = c.type_ap;
        u->set_strikes(c.strikes);
        u->set_asleep(c.asleep);
        EXPECT_EQ(MapDialog::active_unit(*u), c.flashes);
    }
}

TEST_F(MapOverview, FlashStepsAlternateEveryHalfSecondAndIgnoreTheFog) {
    start();
    game().options->set_fog_of_war(true);
    Ref<Unit> own = place(2, 1, {3, 2});
    own->set_action_points(2);
    campaign().fog_of_war_map->fill(1);
    open({[&](DialogDriver&) {
        use_probe_markers();
        MapDialog& m = dialog();
        m.flash_timer.stop();
        m.start_flash_timer();
        m.active_units_flashing = true;
        m.animate_flashing();
        EXPECT_EQ(marker_at(3, 2), 0) << "no step before 500 ms";
        nb->advance(500);
        m.animate_flashing();
        EXPECT_EQ(marker_at(3, 2), 66) << "highlighted";
        EXPECT_FALSE(m.active_units_flashing);
        // Once in sight, the next step's normal marker covers the highlight.
        campaign().fog_of_war_map->fill(2);
        nb->advance(500);
        m.animate_flashing();
        EXPECT_EQ(marker_at(3, 2), 1);
        EXPECT_TRUE(m.active_units_flashing);
        m.stop_flashing();
        EXPECT_FALSE(m.active_units_flashing);
        EXPECT_TRUE(m.flash_timer.stopped());
    }});
}

TEST_F(MapOverview, AOneColumnMapDrawsItsMarkersOnTheEdge) {
    start();
    place(2, 1, {0, 0});
    main().map_width = 1;
    main().map_height = 1;
    open({[&](DialogDriver&) {
        use_probe_markers();
        dialog().draw_activation_sprites_to_buffer();
        const Rect a = dialog().map_rect();
        EXPECT_EQ(dialog().marker_corner(0, 0), (Point{a.left - 9, a.top - 10}));
        EXPECT_EQ(marker_at(0, 0), 1);
    }});
    EXPECT_TRUE(error_log().empty());
}

TEST_F(MapOverview, MarkersSpreadOverTheMapArea) {
    start();
    open({[&](DialogDriver&) {
        const Rect a = dialog().map_rect();
        // Column centres run from the left edge to the right edge; odd columns sit half a row lower.
        EXPECT_EQ(dialog().marker_corner(0, 0), (Point{a.left - 9, a.top - 10}));
        EXPECT_EQ(dialog().marker_corner(9, 0).x, a.right - 9);
        EXPECT_EQ(dialog().marker_corner(1, 0).y - dialog().marker_corner(0, 0).y, 41);
        EXPECT_EQ(dialog().marker_corner(0, 7).y, a.bottom - 10);
    }});
}

TEST_F(MapOverview, TheWarMapIsShrunkIntoTheMapArea) {
    start();
    MainWindow& w = main();
    // Without the campaign's strategic map picture, and with the window's own map surfaces.
    w.map_bitmap.reset();
    w.map_dc.reset();
    w.initialize_map_surface();
    w.initialize_war_map_buffer_surface();
    open({[&](DialogDriver&) {
        ASSERT_TRUE(w.war_map_buffer_surface && w.map_surface);
        // A war map of known colours: the left half red, the right half blue.
        plat::gfx::Bitmap& war = w.war_map_buffer_surface->pixels();
        for (int32_t y = 0; y < war.height(); ++y)
            for (int32_t x = 0; x < war.width(); ++x) war.set_pixel(x, y, x < war.width() / 2 ? red : blue);
        w.war_map_undrawable_width = 0;
        w.war_map_undrawable_height = 0;
        dialog().draw_map_to_buffer();
        const Rect a = dialog().map_rect();
        EXPECT_EQ(dialog().client_buffer_dc->get_pixel(a.left + 10, a.top + 10), red);
        EXPECT_EQ(dialog().client_buffer_dc->get_pixel(a.right - 10, a.bottom - 10), blue);
    }});
}

}  // namespace
}  // namespace qz7::test
