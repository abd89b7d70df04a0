#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "dialogs/reports/reports_dialog.h"
#include "engine/game.h"
#include "engine/store/writer.h"
#include "platform/ui/messages.h"
#include "tests/fixtures/campaign_builder.h"
#include "tests/fixtures/dialogs/dialog_fixture.h"
#include "turn/recording_turn_ui.h"

namespace qz7::test {
namespace {

using plat::gfx::Point;
using plat::gfx::Rect;
using plat::ui::Window;
using qz7::testing::CampaignBuilder;

using ReportsStep = std::function<void(DialogDriver&)>;

constexpr int32_t kReportCity = 4;

// What a report campaign holds: cities under each major's control and land units of each major.
struct ReportForces {
    int32_t axis_cities = 0, allied_cities = 0;
    int32_t axis_land = 0, allied_land = 0, axis_air = 0;
};

// Major 1 (Axis) controls the west half of a 24 x 12 map, major 2 (Allied) the east half; major 3 is
// Allied too, with nothing. The list reads 2, 3, 1.
Ref<Campaign> report_campaign(const ReportForces& f) {
    CampaignBuilder b(24, 12);
    int32_t west = 0, east = 0;
    auto west_cell = [&]() { return MapPosition{1 + west % 11, 1 + west / 11}; };
    auto east_cell = [&]() { return MapPosition{12 + east % 11, 1 + east / 11}; };
    for (int32_t i = 0; i < f.axis_cities; ++i, ++west) b.resource(kReportCity, west_cell());
    for (int32_t i = 0; i < f.allied_cities; ++i, ++east) b.resource(kReportCity, east_cell());
    west = east = 0;
    for (int32_t i = 0; i < f.axis_land; ++i, ++west) b.unit<LandUnit>(Game::corps_id, 1, west_cell());
    for (int32_t i = 0; i < f.allied_land; ++i, ++east) b.unit<LandUnit>(Game::corps_id, 2, east_cell());
    for (int32_t i = 0; i < f.axis_air; ++i, ++west) b.unit<AirFleet>(Game::air_fleet_id, 1, west_cell());
    Ref<Campaign> c = b.build();
    c->country_array->item(3)->alignment = 2;
    return c;
}

Point reports_centre(const Rect& r) {
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

class ReportsDialogs : public DialogTest {
  protected:
    void start(const ReportForces& f, bool axis_turn = true) {
        start_game(report_campaign(f), axis_turn);
        nb->texts.clear();
    }
    ReportsDialog& dialog() { return main().reports_dialog(); }
    Game& game() { return *main().game; }
    void open(const std::vector<ReportsStep>& steps) {
        auto& e = nb->script.expect_modal("reports_dialog");
        for (const ReportsStep& step : steps) e.inspect([this, step](Window& w) {
            DialogDriver d(*nb, w);
            step(d);
        });
        e.inspect([this](Window& w) { DialogDriver(*nb, w).click_button(0); });
        EXPECT_EQ(dialog().run(), 1);
        EXPECT_TRUE(nb->script.all_expectations_met()) << nb->script.unmet();
    }
    // The plain labels "+" drawn with their top-left corner at (x, y).
    int plus_at(int x, int y) const {
        int n = 0;
        for (const auto& t : nb->texts) n += t.text == "+" && t.rect.left == x && t.rect.top == y;
        return n;
    }
    // The label the pointer at (x, y) shows, or "(none)".
    std::string label_at(int x, int y) const {
        std::string found = "(none)";
        for (const auto& t : nb->texts)
            if (t.rect == Rect{x - 50, y - 1, x - 2, y + 17} && t.color == white) found = t.text;
        return found;
    }
};

TEST_F(ReportsDialogs, BarsWearAPlusAboveTheirScale) {
    start({51, 50, 100, 99, 0});
    open({[&](DialogDriver& d) {
              ReportsDialog& r = dialog();
              EXPECT_EQ(std::vector<int32_t>(r.major_country_list.begin(), r.major_country_list.end()),
                        (std::vector<int32_t>{2, 3, 1}));
              // The Axis turn opens on the first Axis major.
              EXPECT_EQ(r.last_major_selected, 1);
              const int top = r.resource_graph_origin_y() - ReportsDialog::resource_graph_height - 1;
              EXPECT_EQ(plus_at(r.resource_bar_rect(1).left + 4, top), 1);
              // A bar of 51 stands as high as one of 50.
              const int x = r.resource_bar_rect(1).left + 10;
              EXPECT_EQ(d.pixel(x, r.resource_graph_origin_y() - 248), dark_grey);
              const int bar_top = r.strength_graph_origin_y() - ReportsDialog::strength_graph_height - 1;
              // Land: 99 for major 2 (first bar), none for 3, 100 for major 1 (third bar).
              EXPECT_EQ(plus_at(r.land_bars_x() + 18 * 3 - 14, bar_top), 1);
              EXPECT_EQ(plus_at(r.land_bars_x() + 18 * 1 - 14, bar_top), 0);
              EXPECT_EQ(d.pixel(r.land_bars_x() + 9, r.strength_graph_origin_y() - 296), r.country_color(2));
              EXPECT_NE(d.pixel(r.land_bars_x() + 9, r.strength_graph_origin_y() - 298), r.country_color(2));
              nb->texts.clear();
              const Point allied = reports_centre(r.flag_rect(1));
              d.click(allied.x, allied.y);
          },
          [&](DialogDriver&) {
              ReportsDialog& r = dialog();
              EXPECT_EQ(r.last_major_selected, 2);
              const int top = r.resource_graph_origin_y() - ReportsDialog::resource_graph_height - 1;
              EXPECT_EQ(plus_at(r.resource_bar_rect(1).left + 4, top), 0);
          }});
}

// A probe of the pie: the list position whose colour the pixel at (dx, dy) from the centre shows, 0
// for none.
struct PieProbe {
    const char* where;
    int dx, dy;
    int32_t position;
};

TEST_F(ReportsDialogs, ThePieClosesAndLeavesOutMajorsWithoutUnits) {
    // Major 2 holds a quarter of the units, major 3 none, major 1 three quarters.
    start({0, 0, 60, 20, 0});
    open({[&](DialogDriver& d) {
        ReportsDialog& r = dialog();
        const Rect p = r.strength_pie_rect();
        const int cx = p.left + p.width() / 2 - 1, cy = p.top + p.height() / 2 - 1;
        const PieProbe probes[] = {
            {"just above three o'clock", 60, -3, 1},
            {"half past one", 30, -40, 1},
            {"just past twelve", -8, -60, 3},
            {"nine o'clock", -60, 0, 3},
            {"six o'clock", 0, 60, 3},
            {"just below three o'clock, where the circle closes", 65, 2, 3},
        };
        for (const PieProbe& probe : probes) {
            SCOPED_TRACE(probe.where);
            const plat::gfx::ColorRef seen = d.pixel(cx + probe.dx, cy + probe.dy);
            EXPECT_EQ(seen, r.country_color(r.major_country_list.i_th(probe.position)));
        }
        // Major 3 has no slice but keeps its legend box, its name and its empty bars.
        for (int y = p.top; y < p.bottom; ++y)
            for (int x = p.left; x < p.right; ++x) {
                ASSERT_NE(d.pixel(x, y), r.country_color(3)) << x << "," << y;
            }
        EXPECT_EQ(d.pixel(reports_centre(r.strength_legend_rect(2)).x, reports_centre(r.strength_legend_rect(2)).y),
                  r.country_color(3));
        int names = 0;
        for (const auto& t : nb->texts) names += t.text == "ITALY" && t.color == black;
        EXPECT_EQ(names, 1);
    }});
}

TEST_F(ReportsDialogs, WithoutAnyUnitThereIsNoSliceButTheLegendStays) {
    start({3, 3, 0, 0, 0});
    open({[&](DialogDriver& d) {
        ReportsDialog& r = dialog();
        const Rect p = r.strength_pie_rect();
        for (int y = p.top; y < p.bottom; ++y)
            for (int x = p.left; x < p.right; ++x)
                for (int32_t id : {1, 2, 3}) {
                    ASSERT_NE(d.pixel(x, y), r.country_color(id)) << x << "," << y;
                }
        for (int32_t i = 1; i <= 3; ++i) {
            const Point box = reports_centre(r.strength_legend_rect(i));
            EXPECT_EQ(d.pixel(box.x, box.y), r.country_color(r.major_country_list.i_th(i)));
        }
    }});
}

TEST_F(ReportsDialogs, ThePointerReadsTheFigureUnderItByColour) {
    start({7, 2, 30, 20, 5});
    Point pie{0, 0}, air{0, 0}, city{0, 0}, shared{0, 0};
    open({[&](DialogDriver& d) {
              ReportsDialog& r = dialog();
              const Rect p = r.strength_pie_rect();
              // Six o'clock lies in major 1's slice, the last one.
              pie = {p.left + p.width() / 2 - 1, p.bottom - 20};
              air = {r.air_bars_x() + 18 * 2 + 9, r.strength_graph_origin_y() - 5};
              city = {r.resource_bar_rect(1).left + 10, r.resource_graph_origin_y() - 10};
              // Moves coalesce: one a step.
              d.hover(pie.x, pie.y);
          },
          [&](DialogDriver& d) { d.hover(air.x, air.y); },
          [&](DialogDriver& d) { d.hover(city.x, city.y); },
          [&](DialogDriver& d) {
              EXPECT_EQ(label_at(pie.x, pie.y), "35");
              EXPECT_EQ(label_at(air.x, air.y), "5");
              EXPECT_EQ(label_at(city.x, city.y), "7");
              // Major 1 takes major 2's colour: its land bar now reads as major 2's, the earlier one.
              ReportsDialog& r = dialog();
              r.dc->set_pixel(128 * 1 - 64, 32, r.country_color(2));
              r.on_paint();
              shared = {r.land_bars_x() + 18 * 2 + 9, r.strength_graph_origin_y() - 5};
              d.hover(shared.x, shared.y);
          },
          [&](DialogDriver&) { EXPECT_EQ(label_at(shared.x, shared.y), "20"); }});
}

TEST_F(ReportsDialogs, TheLossesButtonOpensTheLossesOverTheDialogAndCtrlIOpensIt) {
    start({});
    main().set_turn_ui(std::make_unique<RecordingTurnUi>());
    main().game_menu_button_states.put(1, 7);
    nb->script.expect_modal("reports_dialog")
        .inspect([this](Window& w) {
            nb->script.expect_modal("losses_dialog").inspect([this](Window& l) {
                DialogDriver(*nb, l).click_button(0);
            });
            DialogDriver(*nb, w).click_button(1);
        })
        .inspect([](Window& w) { EXPECT_TRUE(w.is_visible()); })
        .key(plat::ui::VK_ESCAPE)
        .inspect([](Window& w) { EXPECT_TRUE(w.is_visible()); })
        .key(plat::ui::VK_RETURN);
    nb->input.key('I', plat::test::CTRL);
    pump();
    EXPECT_TRUE(nb->script.all_expectations_met()) << nb->script.unmet();
    EXPECT_EQ(dialog().result_id(), 1);
}

// Everything the rules and the computer opponent read, as stored bytes: the campaign, the options,
// the random stream and the game's maps and lists; the tallies of the reports are left out.
std::vector<uint8_t> reports_digest(Game& g) {
    std::vector<uint8_t> all;
    auto add = [&](Object* o) {
        if (!o) return;
        const std::vector<uint8_t> bytes = write_stored_graph(*o);
        all.insert(all.end(), bytes.begin(), bytes.end());
    };
    add(g.campaign.get());
    add(g.options.get());
    for (auto* list : {&g.active_convoy_event_list, &g.inactive_convoy_event_list}) add(list->get());
    for (auto* map : {&g.land_connection_map, &g.naval_connection_map}) add(map->get());
    for (auto* map : {&g.combat_map, &g.supply_map, &g.resource_strength_map}) add(map->get());
    for (auto* map : {&g.offensive_power_map, &g.defensive_power_map, &g.tactical_land_threat_map}) add(map->get());
    for (int32_t v : {g.rnd.item(), static_cast<int32_t>(g.rnd.steps())})
        for (int shift : {0, 8, 16, 24}) all.push_back(static_cast<uint8_t>(v >> shift));
    return all;
}

TEST_F(ReportsDialogs, OpeningChangesNothingButTheTallies) {
    start({4, 3, 6, 5, 2});
    // A stale tally from some earlier count is replaced.
    game().resource_info_array->put(ResourceData::make(), 1);
    game().resource_info_array->item(1)->num_city = 99;
    const std::vector<uint8_t> before = reports_digest(game());
    open({[&](DialogDriver&) { EXPECT_EQ(game().resource_info_array->item(1)->num_city, 4); }});
    EXPECT_EQ(reports_digest(game()), before);
    EXPECT_EQ(game().military_strength_info_array->item(1)->num_land, 6);
    EXPECT_EQ(game().military_strength_info_array->item(1)->num_air, 2);
    EXPECT_EQ(game().military_strength_info_array->item(2)->num_land, 5);
}

}  // namespace
}  // namespace qz7::test
