/*
 * Drives the convoy map dialog with scripted clicks and keys and checks what reaches the engine
 * and what is drawn. Each test that opens the dialog calls start() for a small campaign, puts the
 * convoys it needs into the engine's lists with add(), and passes steps to open(), which plays
 * them in order while the dialog is up. Arrow tests click a flag first, because the arrows act on
 * the selected country's convoy. Drawing tests clear the recorded shapes or texts before the call
 * they examine, so that earlier painting is not counted.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "dialogs/convoy_map/convoy_map_dialog.h"
#include "dialogs/map_overview/map_dialog.h"
#include "engine/game.h"
#include "platform/null/script.h"
#include "platform/ui/messages.h"
#include "tests/fixtures/campaign_builder.h"
#include "tools/campaign/campaign_defaults.h"
#include "tests/fixtures/dialogs/dialog_fixture.h"
#include "tests/dialogs/overview_map_fixture.h"

namespace qz7::test {
namespace {

using plat::gfx::Point;
using plat::gfx::Rect;
using plat::ui::Window;
using qz7::testing::CampaignBuilder;

using ConvoyStep = OverviewMapTest<ConvoyMapDialog>::Step;

// A convoy between two ports, every season at `factor` per cent.
Ref<ConvoyEvent> make_convoy(int32_t from, int32_t to, MapPosition source, MapPosition destination, int32_t share,
                             int32_t max_share, int32_t factor = 100) {
    auto e = make_ref<ConvoyEvent>();
    // The two leading blanks do not reach the screen: the text box test expects "Convoy 11" as its
    // first line.
    e->name = "  Convoy " + std::to_string(from);
    e->flag = true;
    e->country_id = from;
    e->transfer_id = to;
    e->source_position = source;
    e->destination_position = destination;
    e->percentage = share;
    e->max_percentage = max_share;
    // The bounds 0 and 4 are inclusive, so the loop fills all five entries and the factor holds
    // whatever the season.
    e->season_decrease_array = make_ref<Array<int32_t>>(0, 4);
    for (int32_t s = 0; s <= 4; ++s) e->season_decrease_array->put(factor, s);
    // Holds the waypoints between the two ports. It starts empty, and the route tests extend it;
    // the ports themselves stay in their own fields.
    e->list = make_ref<PositionList>();
    return e;
}

// The Axis side moves. Majors 1 and 4 (Axis) and 2 (Allied) are fully mobilized; minor 11 is Axis.
// Ports stand on the sea frame's inner edge, all in one sea.
class ConvoyMap : public OverviewMapTest<ConvoyMapDialog> {
  protected:
    // The default 10 by 8 map suits the port positions below. A test that needs more room on
    // screen passes its own size and places its own ports.
    void start(int32_t width = 10, int32_t height = 8) {
        CampaignBuilder b(width, height);
        for (MapPosition p : {MapPosition{1, 2}, MapPosition{2, 1}, MapPosition{7, 1}, MapPosition{8, 5},
                              MapPosition{3, 6}})
            b.resource(0, p);
        Ref<Campaign> c = b.build();
        c->show_convoy_map = true;
        set_country(*c, 1, 1, 100, {1, 1});
        set_country(*c, 2, 2, 100, {8, 6});
        set_country(*c, 4, 1, 100, {3, 5});
        set_country(*c, 11, 1, 60, {2, 3});
        start_on(b, c);
        // The calculation must come before the fill, or its result would replace the ones. With 1
        // everywhere, two tiles belong to different seas only if a test writes another number.
        game().calculate_naval_connection_map_without_blocking_tiles_and_ports();
        game().naval_connection_map_without_blocking_tiles_and_ports->fill(1);
    }
    // Returns the very object put into the list, so a test can watch the engine's convoy while the
    // dialog is open.
    Ref<ConvoyEvent> add(const Ref<ConvoyEvent>& e, bool active = true) {
        (active ? game().active_convoy_event_list : game().inactive_convoy_event_list)->extend(e);
        return e;
    }

    void open(const std::vector<ConvoyStep>& steps) { open_through({1, "convoy_map_dialog", 0}, steps); }
    static Point inside(const Rect& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }
};

// The share starts at 1 with a maximum of 2, so both bounds are reached within a few clicks: up to
// 2, a second click ignored, then down to 0.
TEST_F(ConvoyMap, TheArrowsMoveTheEnginesOwnShareByOneWithinItsBounds) {
    start();
    const Ref<ConvoyEvent> own = add(make_convoy(1, 4, {1, 2}, {3, 6}, 1, 2));
    open({[&](DialogDriver& d, ConvoyMapDialog& cm) { click_flag(d, cm, 1); },
          [&](DialogDriver& d, ConvoyMapDialog& cm) {
              ASSERT_EQ(cm.last_flag_highlighted, 1);
              const Point up = inside(cm.up_arrow_rect());
              d.click(up.x, up.y);
              d.click(up.x, up.y);  // at the maximum: ignored
          },
          [&](DialogDriver& d, ConvoyMapDialog& cm) {
              EXPECT_EQ(own->percentage, 2);
              EXPECT_FALSE(cm.up_arrow_down) << "a press at the maximum sets no flag";
              // Three clicks from 2 give 1, then 0, and the third meets the lower bound.
              const Point down = inside(cm.down_arrow_rect());
              for (int n = 0; n < 3; ++n) d.click(down.x, down.y);
          },
          [&](DialogDriver&, ConvoyMapDialog& cm) {
              EXPECT_EQ(own->percentage, 0);
              EXPECT_FALSE(cm.down_arrow_down);
              // The snapshot follows the engine.
              EXPECT_EQ(cm.convoy_event_list.first()->percentage, 0);
              // The dialog lists a separate object, so equal shares here mean that a click changed
              // the engine's convoy and its copy alike.
              EXPECT_NE(cm.convoy_event_list.first().get(), own.get());
          }});
    // The change outlives the dialog: the next opening shows it.
    open({[&](DialogDriver&, ConvoyMapDialog& cm) { EXPECT_EQ(cm.convoy_event_list.first()->percentage, 0); }});
    EXPECT_EQ(game().active_convoy_event_list->first()->percentage, 0);
}

// Each case starts at share 5 of 10, far from both bounds, so a share that stays put can only be
// due to who sends, who receives or whether the convoy runs.
TEST_F(ConvoyMap, ConvoysThePlayerMayNotChangeStayAsTheyAre) {
    struct Case {
        const char* what;
        int32_t from, to;
        bool active;
        // The receiver's trigger. The value 101 lies above full mobilization, so even country 4 at
        // 100 stays below it.
        int32_t mobilization_trigger = 0;
        bool changes = false;
    } cases[] = {
        {"the other side's major", 2, 2, true},
        {"a minor of the side to move", 11, 1, true},
        {"a convoy that is not running", 4, 1, false},
        {"a receiver below its trigger", 1, 4, true, 101},
        {"a major of the side to move", 1, 4, true, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh campaign for each case keeps the previous convoy and its changed share out of
        // the lists.
        start();
        const Ref<ConvoyEvent> e = add(make_convoy(c.from, c.to, {1, 2}, {7, 1}, 5, 10), c.active);
        e->transfer_id_trigger = c.mobilization_trigger;
        open({[&](DialogDriver& d, ConvoyMapDialog& cm) {
                  click_flag(d, cm, c.from);
              },
              [&](DialogDriver& d, ConvoyMapDialog& cm) {
                  ASSERT_EQ(cm.last_flag_highlighted, c.from);
                  const Point up = inside(cm.up_arrow_rect());
                  d.click(up.x, up.y);
              },
              [&](DialogDriver& d, ConvoyMapDialog& cm) {
                  EXPECT_EQ(e->percentage, c.changes ? 6 : 5);
                  // A press flag left from a press elsewhere: the release on the arrow acts only for
                  // a convoy that may change.
                  cm.up_arrow_down = true;
                  // Only a release is sent, with the flag set by hand. A convoy that may change
                  // goes from 6 to 7; the others must refuse here as well as on the press.
                  const Point up = inside(cm.up_arrow_rect());
                  d.release(up.x, up.y);
              },
              [&](DialogDriver&, ConvoyMapDialog&) { EXPECT_EQ(e->percentage, c.changes ? 7 : 5); }});
    }
}

// Sender 1 and receiver 4 are both Axis in every case, so red for {7, 1} shows that the port's
// tile decides the colour and not the receiving country.
TEST_F(ConvoyMap, ARunningConvoyIsColouredByTheSideOfItsPort) {
    struct Case {
        const char* what;
        MapPosition destination;
        int32_t port_strength;
        int32_t source_mobilization;
        plat::gfx::ColorRef color;
    } cases[] = {
        {"into an Axis port", {2, 1}, 10, 100, blue},
        {"into an Allied port", {7, 1}, 10, 100, red},
        {"a port too weak", {7, 1}, 4, 100, grey},
        {"a sender below its trigger", {2, 1}, 10, 40, grey},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        start();
        const Ref<ConvoyEvent> e = add(make_convoy(1, 4, {1, 2}, c.destination, 5, 10));
        // With the trigger at 50, a sender at 100 passes and one at 40 turns the route grey,
        // although its port is strong enough.
        e->country_id_trigger = 50;
        game().campaign->resource_map->item(c.destination)->strength = c.port_strength;
        country(1).set_mobilization(c.source_mobilization);
        open({[&](DialogDriver&, ConvoyMapDialog& cm) { EXPECT_EQ(cm.route_color(*e), c.color); }});
    }
}

// Angles run counter-clockwise from 0 at the right, while screen y grows downwards. Going from
// (60, 50) to (60, 90) is therefore down the screen and gives 270.
TEST_F(ConvoyMap, ArrowheadsPointAlongTheWay) {
    EXPECT_EQ(ConvoyMapDialog::arrow_angle(100, 50, 60, 50), 180);
    EXPECT_EQ(ConvoyMapDialog::arrow_angle(60, 50, 100, 50), 0);
    EXPECT_EQ(ConvoyMapDialog::arrow_angle(60, 50, 60, 90), 270);
    EXPECT_EQ(ConvoyMapDialog::arrow_angle(60, 90, 60, 50), 90);
    EXPECT_EQ(ConvoyMapDialog::arrow_angle(0, 0, 10, -10), 45);
    EXPECT_EQ(ConvoyMapDialog::arrow_angle(0, 0, 10, 10), 315);
    EXPECT_EQ(ConvoyMapDialog::arrow_angle(10, 0, 0, 10), 225);
    EXPECT_EQ(ConvoyMapDialog::arrow_angle(10, 10, 0, 0), 135);
    // The tip is rounded to whole pixels, (50.4, 20.5) to (50, 21). The two barbs lie 3 pixels
    // behind it and 3 to either side, and the tip is repeated to close the outline.
    EXPECT_EQ(ConvoyMapDialog::arrowhead(50.4f, 20.5f, 180), (std::vector<Point>{{50, 21}, {53, 24}, {53, 18}, {50, 21}}));
    EXPECT_EQ(ConvoyMapDialog::arrowhead(50, 20, 0), (std::vector<Point>{{50, 20}, {47, 17}, {47, 23}, {50, 20}}));
}

TEST_F(ConvoyMap, TheSelectedRouteIsYellowWithArrowheadsSpacedAlongIt) {
    // A wide map: two columns are about 20 pixels, two rows 20 pixels.
    start(100, 60);
    // Three waypoints on the diagonal cut the way into four equal legs of two columns and two rows
    // each.
    const Ref<ConvoyEvent> e = add(make_convoy(1, 4, {10, 10}, {18, 18}, 5, 10));
    e->list.as<PositionList>()->extend({12, 12});
    e->list.as<PositionList>()->extend({14, 14});
    e->list.as<PositionList>()->extend({16, 16});
    // start() places no ports at these two positions, so the ends of this route get theirs here.
    game().campaign->resource_map->put(campaign::make_resource(0, 10), 10, 10);
    game().campaign->resource_map->put(campaign::make_resource(0, 10), 18, 18);
    open({[&](DialogDriver&, ConvoyMapDialog& cm) {
        // Selecting by the field instead of a click leaves a single draw call to record.
        cm.last_flag_highlighted = 1;
        nb->shapes.clear();
        cm.draw_highlighted_convoy_to_buffer();
        std::vector<Point> ends, heads;
        for (const auto& s : nb->shapes) {
            if (s.polygon) {
                // An arrowhead's first point is its tip, which can be compared directly with the
                // end of the leg it sits on.
                heads.push_back(s.points.front());
            } else {
                EXPECT_EQ(s.pen_color, yellow);
                EXPECT_EQ(s.pen_width, 2);
                ends.push_back(s.points.back());
            }
        }
        ASSERT_EQ(ends.size(), 4u);
        // The second leg ends too close to the first arrowhead; the third, measured from nothing,
        // gets one again, and the last always does.
        EXPECT_EQ(heads, (std::vector<Point>{ends[0], ends[2], ends[3]}));
    }});
}

TEST_F(ConvoyMap, LegsBetweenSeasOrAlongTheEdgeAreLeftOut) {
    start();
    const Ref<ConvoyEvent> e = add(make_convoy(1, 4, {1, 2}, {2, 1}, 5, 10));
    e->list.as<PositionList>()->extend({0, 4});
    e->list.as<PositionList>()->extend({0, 6});
    e->list.as<PositionList>()->extend({5, 3});
    // Tile (5, 3) alone becomes sea 2, so both legs that touch it join different seas.
    game().naval_connection_map_without_blocking_tiles_and_ports->put(2, 5, 3);
    open({[&](DialogDriver&, ConvoyMapDialog& cm) {
        nb->shapes.clear();
        cm.draw_convoys_to_buffer();
        // (1,2)-(0,4) is drawn; (0,4)-(0,6) runs along the edge; (0,6)-(5,3) and (5,3)-(2,1) cross seas.
        ASSERT_EQ(nb->shapes.size(), 1u);
        // The one line left has the blue of the Axis port (2, 1), and nothing is selected that
        // would make it yellow.
        EXPECT_EQ(nb->shapes[0].pen_width, 2);
        EXPECT_EQ(nb->shapes[0].pen_color, blue);
    }});
}

// The check waits for the following step, so that a close caused by either key would show.
TEST_F(ConvoyMap, EnterAndEscapeDoNothing) {
    start();
    open({[&](DialogDriver& d, ConvoyMapDialog&) {
              d.key(plat::ui::VK_RETURN);
              d.key(plat::ui::VK_ESCAPE);
          },
          [&](DialogDriver&, ConvoyMapDialog& cm) { EXPECT_TRUE(cm.exists()); }});
}

TEST_F(ConvoyMap, TheBoxTellsTheMppTheConvoyCarries) {
    start();
    // Minor 11 at 60 % is worked for nobody: its tile counts for the neutral controller, 30 MPP.
    Campaign& c = *game().campaign;
    c.tile_map->item(4, 4)->country_id = 11;
    c.tile_map->item(4, 4)->control_id = 9;
    c.resource_map->put(campaign::make_resource(4, 10), 4, 4);
    // Value 3 times the tile's 10 gives the 30 MPP.
    c.resource_list->i_th(5)->value = 3;
    // Share and season factor are both 50 per cent: 30 MPP becomes 15 and then 7.5, shown as 7.
    add(make_convoy(11, 1, {1, 2}, {2, 1}, 50, 100, 50));
    open({[&](DialogDriver& d, ConvoyMapDialog& cm) {
              nb->texts.clear();
              click_flag(d, cm, 11);
          },
          [&](DialogDriver&, ConvoyMapDialog& cm) {
              std::vector<std::string> lines;
              // White text from the top of the box downwards is taken as the box's lines; other
              // text drawn by the same click is passed over.
              for (const auto& t : nb->texts)
                  if (t.rect.top >= cm.text_box_rect().top && t.color == white) lines.push_back(t.text);
              ASSERT_EQ(lines.size(), 2u) << "a minor's box has no share line";
              EXPECT_EQ(lines[0], "Convoy 11");
              // Position 0 as the search limit makes this a test of the beginning only; what
              // follows the bracket is left open.
              EXPECT_EQ(lines[1].rfind("CONVOY_MAP_TEXT_3:  7 MPP @ 50% (", 0), 0u) << lines[1];
          }});
}

}  // namespace
}  // namespace qz7::test
