/*
 * Drives the war map dialog through scripted sessions on the null platform and checks what it
 * selects, draws, zooms, counts and declares. A test builds a small campaign with start(), may
 * change it further, then gives open() a list of steps. Input sent in one step is as a rule
 * checked in the next, once the dialog has handled it. Boxes that a step raises are answered by
 * expectations queued on the script. Results are read from the dialog's fields and device
 * contexts, from the recorded texts and sounds, and from the campaign itself after the dialog has
 * closed.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "dialogs/map_overview/map_dialog.h"
#include "dialogs/war_map/war_map_dialog.h"
#include "engine/game.h"
#include "platform/null/script.h"
#include "platform/ui/cursor.h"
#include "platform/ui/messages.h"
#include "tests/fixtures/campaign_builder.h"
#include "tools/campaign/campaign_defaults.h"
#include "tests/fixtures/dialogs/dialog_fixture.h"
#include "tests/dialogs/overview_map_fixture.h"

namespace qz7::test {
namespace {

using plat::gfx::ColorRef;
using plat::gfx::Rect;
using plat::ui::Window;
using qz7::testing::CampaignBuilder;

using WarMapStep = OverviewMapTest<WarMapDialog>::Step;

// Background of the probe sheet. frames_at() can find two frames on one flag only because drawing
// a frame leaves this colour out; otherwise the second frame would wipe the pixel of the first.
constexpr ColorRef kHighlightKey = plat::gfx::rgb(255, 0, 255);

// The pixel that highlight frame f of the probe sheet sets, 3 pixels above a flag's top edge.
ColorRef probe_frame_color(int32_t f) {
    // Frames 1 to 16 give sixteen different reds, so a colour read back names its frame. The fixed
    // green and blue keep it apart from both the key colour and the black of a cleared map.
    return plat::gfx::rgb(f, 7, 9);
}

// Axis major 1 (capital 1, 1) moves. Allied major 2 at (8, 6) and Axis major 4 at (3, 5); minors 10
// (Allied), 11 (Axis, mobilized), 12 (neutral) and 13 (Allied, half mobilized).
class WarMap : public OverviewMapTest<WarMapDialog> {
  public:
    // prepare runs after the standard countries are set and before the game starts, so it can add
    // to them or change them. Wars and other later changes are made through at_war() and country()
    // once this has returned.
    void start(const std::function<void(Campaign&)>& prepare = {}) {
        CampaignBuilder b;
        Ref<Campaign> c = b.build();
        c->show_war_map = true;
        // The arguments after the campaign are the country id, its side (1 Axis, 2 Allied, 0
        // neutral), its mobilization in percent and its capital's tile. Country 13 below is thus
        // Allied, 50 percent mobilized, with its capital at (6, 4).
        set_country(*c, 1, 1, 100, {1, 1});
        set_country(*c, 2, 2, 100, {8, 6});
        set_country(*c, 4, 1, 100, {3, 5});
        set_country(*c, 10, 2, 40, {5, 2});
        set_country(*c, 11, 1, 100, {2, 3});
        set_country(*c, 12, 0, 0, {7, 2});
        set_country(*c, 13, 2, 50, {6, 4});
        if (prepare) prepare(*c);
        start_on(b, c);
    }
    // One-sided: only a's list gains an entry, for b. A test that needs b to be at war with a has
    // to add that separately.
    void at_war(int32_t a, int32_t b) { country(a).belligerence_list->extend(BelligerenceStruct::make(b, 100)); }

    // Opens the overview, its war map button, the steps in the war map, then closes both.
    void open(const std::vector<WarMapStep>& steps, const std::function<void()>& later_modals = {}) {
        // later_modals is where a test queues its answers to boxes that the steps themselves
        // raise. Tests whose steps raise none leave it out.
        open_through({0, "war_map_dialog", 2}, steps, later_modals);
    }
    // A highlight sheet whose frame f only sets one pixel of its own colour.
    static void use_probe_highlights(WarMapDialog& wm) {
        // Overwrites the dialog's own sheet in place, so it must run before redraw() for the probe
        // frames to reach the buffer.
        SkinSheet& s = wm.flag_highlights;
        s.dc = plat::gfx::create_compatible_dc(wm.client_dc.get());
        // Sixteen frames side by side. A frame of 47 by 34 is a flag of 35 by 22 with a border of
        // 6 pixels on each side.
        s.bitmap = plat::gfx::create_compatible_bitmap(*wm.client_dc, 47 * 16, 34);
        // Selected before any pixel is set, because the pixels are written through the device
        // context into the bitmap it holds.
        s.dc->select(s.bitmap);
        for (int32_t x = 0; x < 47 * 16; ++x)
            for (int32_t y = 0; y < 34; ++y) s.dc->set_pixel(x, y, kHighlightKey);
        // Frame f starts at column 47 * (f - 1) and sets its pixel 3 + f columns in and 3 rows
        // down. As the frame begins 6 pixels left of and above the flag, the pixel lands at left -
        // 3 + f, top - 3. For f = 10 that is sheet column 436 and map column left + 7. Each frame
        // has its own column, so frames drawn over each other stay readable.
        for (int32_t f = 1; f <= 16; ++f) s.dc->set_pixel(47 * (f - 1) + 3 + f, 3, probe_frame_color(f));
        s.sprites = SpriteArray::make(47 * 16, 34, 47, 34);
    }
    // The map area cleared, then its flags and frames drawn again.
    static void redraw(WarMapDialog& wm) {
        // Clearing comes first because a pixel from an earlier drawing would otherwise stay in the
        // buffer and be reported by frames_at(). Only the buffer changes here, not the screen.
        const Rect a = wm.map_rect();
        for (int32_t x = a.left; x < a.right; ++x)
            for (int32_t y = a.top; y < a.bottom; ++y) wm.client_buffer_dc->set_pixel(x, y, black);
        wm.draw_map_flags_to_buffer();
    }
    // Needs use_probe_highlights() and redraw() first. It tests one pixel per frame number, so it
    // reports every frame drawn on the flag and returns an empty set for a flag without any. The
    // id is the country id, which indexes the flag rectangles directly.
    static std::set<int32_t> frames_at(WarMapDialog& wm, int32_t id) {
        const Rect r = wm.flag_rect_array[static_cast<size_t>(id)];
        std::set<int32_t> frames;
        for (int32_t f = 1; f <= 16; ++f)
            if (wm.client_buffer_dc->get_pixel(r.left - 3 + f, r.top - 3) == probe_frame_color(f)) frames.insert(f);
        return frames;
    }
};

// Each row starts a new campaign, so a war declared in one row cannot turn the next into a
// refusal. Four rows expect a warning and the others a question, and just one box is queued per
// row.
TEST_F(WarMap, DeclaringWarRefusesAllButALegalTargetAndAsksFirst) {
    struct Case {
        const char* what;
        int32_t target;  // -1: nothing selected
        const char* refusal;  // the box's text, or null for the question
        int answer = 0;       // 6 yes, 7 no
        // An accepted declaration also leaves a replay entry in an e-mail game, but none in a game
        // against the computer.
        bool email = false;
        // Given to country 1, the declaring major. The values 99 and 100 lie on either side of the
        // limit: 99 is refused, 100 gets as far as the question.
        int32_t major_mobilization = 100;
    } cases[] = {
        {"nothing selected", -1, "WAR_MAP_DIALOG_TEXT_9"},
        {"an own major", 4, "WAR_MAP_DIALOG_TEXT_1"},
        {"an own minor at full mobilization", 11, "WAR_MAP_DIALOG_TEXT_1"},
        {"already at war", 2, "WAR_MAP_DIALOG_TEXT_2 UK"},
        {"the declaring major not mobilized", 12, "UK WAR_MAP_DIALOG_TEXT_8", 0, false, 99},
        {"yes in a game against the computer", 12, nullptr, 6},
        {"yes in an e-mail game", 12, nullptr, 6, true},
        {"no", 12, nullptr, 7, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        start();
        at_war(1, 2);
        country(1).set_mobilization(c.major_mobilization);
        game().options->email = c.email;
        // Both counts are taken after the setup and before the dialog opens, so the comparisons at
        // the end see only what the session added.
        const size_t summaries = main().activity_summary_list.size();
        const int32_t replays_before = main().replay_list->count();
        std::string question;
        // The war map's steps, then the box that its declare button opens.
        open({[&](DialogDriver& d, WarMapDialog& wm) {
                  // With -1 no flag is clicked. The dialog uses the same -1 for no selection, so
                  // the next step can compare the two directly.
                  if (c.target != -1) click_flag(d, wm, c.target);
              },
              [&](DialogDriver& d, WarMapDialog& wm) {
                  EXPECT_EQ(wm.last_flag_highlighted, c.target);
                  d.click_button(0);
              },
              [&](DialogDriver&, WarMapDialog& wm) {
                  // A refusal keeps the selection; the question clears it whatever the answer.
                  EXPECT_EQ(wm.last_flag_highlighted, c.refusal ? c.target : -1);
              }},
             [&] {
                 if (c.refusal) {
                     nb->script.expect_modal("information_message_dialog").inspect([&](Window& w) {
                         auto& box = static_cast<MessageDialog&>(w);
                         EXPECT_EQ(box.title, "WARNING");
                         EXPECT_EQ(box.message_3, c.refusal);
                         EXPECT_TRUE(box.message_1.empty() && box.message_2.empty());
                     }).end_with(1);
                 } else {
                     nb->script.expect_modal("question_message_dialog").inspect([&](Window& w) {
                         auto& box = static_cast<MessageDialog&>(w);
                         EXPECT_EQ(box.title, "WAR_MAP_DIALOG_TEXT_3");
                         // Kept for the check after open() returns. It stays empty if the question
                         // was never asked, so that check covers this too.
                         question = box.message_3;
                     }).end_with(c.answer);
                 }
             });
        // Refusal rows keep the default answer 0 and so count as not declared, like an answer of
        // 7.
        const bool declared = c.answer == 6;
        if (!c.refusal) {
            // The last two literals are joined by the compiler, so the expected text has no space
            // between ARABIA and the key after it.
            EXPECT_EQ(question, "WAR_MAP_DIALOG_TEXT_4 UK WAR_MAP_DIALOG_TEXT_5 ARABIA" "WAR_MAP_DIALOG_TEXT_6");
        }
        EXPECT_EQ(game().at_full_belligerence(1, 12), declared);
        EXPECT_EQ(main().activity_summary_list.size(), summaries + (declared ? 1 : 0));
        std::vector<Ref<ReplayStruct>> declarations;
        // The list counts from 1: with 3 entries beforehand, the first new one is number 4.
        // Filtering by type lets other new entries exist, while the last check below still
        // requires the declaration to come first among them.
        for (int32_t i = replays_before + 1; i <= main().replay_list->count(); ++i)
            if (main().replay_list->i_th(i)->type == 11) declarations.push_back(main().replay_list->i_th(i));
        ASSERT_EQ(declarations.size(), declared && c.email ? 1u : 0u);
        if (!declarations.empty()) {
            EXPECT_EQ(declarations[0]->value_1, 1);
            EXPECT_EQ(declarations[0]->country_id, 12);
            EXPECT_EQ(main().replay_list->i_th(replays_before + 1), declarations[0]) << "recorded before the war";
        }
    }
}

// Country 12 is a legal target while the game runs, so only the end of the game can explain that
// no question appears. Selecting a flag still works.
TEST_F(WarMap, OnceTheGameIsOverTheDeclareButtonIsInert) {
    start([](Campaign& c) { c.set_game_over(true); });
    open({[&](DialogDriver& d, WarMapDialog& wm) {
              click_flag(d, wm, 12);
              // Drops the sounds made so far, so that the empty list checked at the end speaks for
              // the declare button alone.
              sound->clicks.clear();
              d.hover_button(0);
          },
          [&](DialogDriver& d, WarMapDialog&) {
              // The cursor has been on the button since the step before, and the face must show
              // frame 4 all the same.
              EXPECT_EQ(profile_frame(d.pixel(d.button_face(0).x, d.button_face(0).y), skin_folder(),
                                      "menu_buttons.bmp", 4),
                        4);
              d.click_button(0);
          },
          [&](DialogDriver&, WarMapDialog& wm) {
              // No click sound, no box (an unanswered box would fail the script), nothing declared.
              EXPECT_TRUE(sound->clicks.empty());
              EXPECT_EQ(wm.last_flag_highlighted, 12);
              EXPECT_FALSE(game().at_full_belligerence(1, 12));
          }});
}

TEST_F(WarMap, TheZoomCentresOnTheClickedTileInsideThePicture) {
    struct Case {
        // In whole numbers, a centred view has offset 1000 * clicked / tiles - 250 and position
        // clicked - tiles / 4. For tile 25 of 101, 25000 / 101 gives 247, hence offset -3, while
        // 25 - 25 gives position 0. Clicks in the outer quarters take the ends instead: 0 on the
        // left, and half the picture and half the tiles on the right.
        int32_t tiles, clicked, offset, position;
    } cases[] = {
        {100, 50, 250, 25},  // the middle
        {100, 25, 0, 0},     // W div 4: still centred, which here lands on 0
        {100, 24, 0, 0},     // the left quarter
        {100, 75, 500, 50},  // W - W div 4: still centred
        {100, 76, 500, 50},  // the right quarter
        {101, 25, -3, 0},    // centring is not clamped: truncations can leave the picture
        {101, 76, 502, 51},
    };
    start();
    open({[&](DialogDriver&, WarMapDialog& wm) {
        main().war_map_undrawable_width = 2;  // a picture 1000 pixels wide
        main().war_map_undrawable_height = 84;
        for (const Case& c : cases) {
            SCOPED_TRACE(::testing::Message() << c.tiles << " tiles, clicked " << c.clicked);
            main().map_width = c.tiles;
            main().map_height = 100;
            // Input and output share this field: it holds the clicked tile before the call and the
            // first tile in view after it. It must be set anew for each row, or a row would start
            // from the result of the last.
            wm.map_position = {c.clicked, 50};
            wm.adjust_offset_and_position();
            EXPECT_EQ(wm.zoom_offset.x, c.offset);
            EXPECT_EQ(wm.map_position.x, c.position);
            // The height and the clicked row are the same in every case: 250 - 125 gives an offset
            // of 125, and 50 - 25 gives row 25.
            EXPECT_EQ(wm.zoom_offset.y, 500 * 50 / 100 - 500 / 4);
            EXPECT_EQ(wm.map_position.y, 25);
        }
        // Back to the 10 by 8 tiles of the test map, as the dialog is still open and has yet to be
        // closed.
        main().map_width = 10;
        main().map_height = 8;
    }});
}

TEST_F(WarMap, AClickBesideTheFlagsZoomsAndTheCursorFollows) {
    start();
    // Declared outside the steps because the first one fills it and a later one compares against
    // it. The 7 tips of the whole map match the seven countries that start() gives a capital.
    int32_t tip_tools = 0;
    open({[&](DialogDriver& d, WarMapDialog& wm) {
              const Rect a = wm.map_rect();
              tip_tools = static_cast<int32_t>(wm.country_tip->tools().size());
              EXPECT_EQ(tip_tools, 7);
              d.hover(a.left + 500, a.top + 560);
          },
          [&](DialogDriver& d, WarMapDialog& wm) {
              EXPECT_EQ(plat::ui::current_cursor(), plat::ui::ZOOM_IN_CURSOR);
              const Rect f = wm.flag_rect_array[12];
              d.hover(f.left + 3, f.top + 3);
          },
          [&](DialogDriver& d, WarMapDialog& wm) {
              EXPECT_EQ(plat::ui::current_cursor(), plat::ui::IDC_ARROW);
              click_flag(d, wm, 12);
          },
          [&](DialogDriver& d, WarMapDialog& wm) {
              EXPECT_EQ(wm.zoom_scale, 1) << "a flag selects and never zooms";
              EXPECT_EQ(wm.last_flag_highlighted, 12);
              // The bottom-right part of the map: tile (8, 7) lies in the right and bottom quarters.
              const Rect a = wm.map_rect();
              d.click(a.right - 20, a.bottom - 5);
          },
          [&](DialogDriver& d, WarMapDialog& wm) {
              EXPECT_EQ(wm.zoom_scale, 2);
              // Half of the 10 by 8 tiles, the same limit that the right quarter reaches at 50 of
              // 100 tiles in the zoom test.
              EXPECT_EQ(wm.map_position, (MapPosition{5, 4}));
              EXPECT_EQ(wm.zoom_offset, (MapPosition{501, 292}));
              EXPECT_EQ(plat::ui::current_cursor(), plat::ui::ZOOM_OUT_CURSOR);
              // Only the capitals in view keep a flag and a tip: major 2's (8, 6) and minor 12's
              // (7, 2) is out above; the selection stays with no frame to show.
              EXPECT_EQ(wm.flag_rect_array[12], Rect{});
              EXPECT_NE(wm.flag_rect_array[2], Rect{});
              EXPECT_EQ(wm.last_flag_highlighted, 12);
              EXPECT_LT(static_cast<int32_t>(wm.country_tip->tools().size()), tip_tools);
              const Rect a = wm.map_rect();
              // Just left of the map, where the arrow must return although the map is still zoomed
              // in.
              d.hover(a.left - 5, a.top + 100);
          },
          [&](DialogDriver& d, WarMapDialog& wm) {
              EXPECT_EQ(plat::ui::current_cursor(), plat::ui::IDC_ARROW);
              const Rect a = wm.map_rect();
              d.double_click(a.left + 50, a.top + 300);
          },
          [&](DialogDriver&, WarMapDialog& wm) {
              // A double click is two presses: back to the whole map and in again.
              EXPECT_EQ(wm.zoom_scale, 2);
              // The scale alone would also be 2 if nothing had happened. Column 0 instead of the
              // earlier 5 shows that the second press zoomed in on its own tile, near the left
              // edge.
              EXPECT_EQ(wm.map_position.x, 0);
          }});
}

TEST_F(WarMap, FlagsStayInsideTheMapAndAreFramedByTheirRelationToTheChosenMajor) {
    start([](Campaign& c) {
        // Capitals in the corners.
        c.country_array->item(14)->capitals_list->extend(MapPosition{0, 0});
        // One past the last column and row is still "in view": the clamp keeps its flag inside.
        c.country_array->item(15)->capitals_list->extend(MapPosition{10, 8});
        // The capital lies well inside the map, so only the surrender can explain why this country
        // has no flag.
        c.country_array->item(16)->capitals_list->extend(MapPosition{5, 5});
        c.country_array->item(16)->set_surrendered(true);
    });
    // Wars of country 1, the major chosen when the dialog opens, with a major, an Allied minor and
    // a neutral minor. Each kind has its own war frame.
    at_war(1, 2);
    at_war(1, 10);
    at_war(1, 12);
    open({[&](DialogDriver&, WarMapDialog& wm) {
        const Rect a = wm.map_rect();
        // A flag is 35 by 22 and keeps 8 pixels from the map's edge. That gives 8 to 43 and 8 to
        // 30 here, and the same 43 and 30 counted back from the right and bottom edges below.
        EXPECT_EQ(wm.flag_rect_array[14], (Rect{a.left + 8, a.top + 8, a.left + 43, a.top + 30}));
        EXPECT_EQ(wm.flag_rect_array[15].left, a.right - 43);
        EXPECT_EQ(wm.flag_rect_array[15].top, a.bottom - 30);
        EXPECT_EQ(wm.flag_rect_array[16], Rect{}) << "surrendered";
        EXPECT_EQ(wm.flag_rect_array[20], Rect{}) << "no capital";
        for (const Rect& f : wm.flag_rect_array) {
            EXPECT_LE(f.left, a.right - 43);
            EXPECT_LE(f.top, a.bottom - 30);
        }
        use_probe_highlights(wm);
        redraw(wm);
        // The lower number shows the side and state, the higher one (10, 15 or 16) appears only
        // for a country that major 1 is at war with. Country 10 has frame 1 at 40 percent because
        // it is at war, while 13, at 50 percent and not at war, has frame 3.
        EXPECT_EQ(frames_at(wm, 2), (std::set<int32_t>{1, 10})) << "Allied major at war";
        EXPECT_EQ(frames_at(wm, 10), (std::set<int32_t>{1, 15})) << "Allied minor at war";
        EXPECT_EQ(frames_at(wm, 12), (std::set<int32_t>{2, 16})) << "neutral minor at war";
        EXPECT_EQ(frames_at(wm, 13), (std::set<int32_t>{3})) << "Allied, not at war, half mobilized";
        EXPECT_EQ(frames_at(wm, 11), (std::set<int32_t>{2})) << "Axis, mobilized";
        EXPECT_EQ(frames_at(wm, 14), (std::set<int32_t>{})) << "neutral at peace";
        // With no major chosen there is no side to judge from, so even country 2, which just had
        // two frames, must have none.
        wm.major_bar.last_major_selected = 0;
        redraw(wm);
        EXPECT_EQ(frames_at(wm, 2), (std::set<int32_t>{}));
    }});
}

TEST_F(WarMap, ActivationsShowTheMobilizationOnTheNeutralFlag) {
    start();
    open({[&](DialogDriver& d, WarMapDialog&) {
              // Forgets the texts drawn so far, so that the numbers found in the next step come
              // from the drawing that this click causes.
              nb->texts.clear();
              d.click_button(1);
          },
          [&](DialogDriver&, WarMapDialog& wm) {
              EXPECT_TRUE(wm.show_activations);
              // Finds a text by its content and its place, at the flag's left edge and 4 pixels
              // below its top. The odd colour at the end marks a text that was not found, so an
              // absent number fails the comparison.
              auto color_of = [&](const std::string& text, const Rect& flag) {
                  for (const auto& t : nb->texts)
                      if (t.text == text && t.rect.left == flag.left && t.rect.top == flag.top + 4) return t.color;
                  return plat::gfx::ColorRef{0x01010101};
              };
              // The colour follows the side and the number is the mobilization: Axis 11 is blue,
              // Allied 10 red, neutral 12 black.
              EXPECT_EQ(color_of("100", wm.flag_rect_array[11]), blue);
              EXPECT_EQ(color_of("40", wm.flag_rect_array[10]), red_font_color);
              EXPECT_EQ(color_of("0", wm.flag_rect_array[12]), black);
          }});
}

TEST_F(WarMap, ASecondSelectionTakesTheFirstFrameAwayCompletely) {
    start();
    open({[&](DialogDriver& d, WarMapDialog& wm) { click_flag(d, wm, 10); },
          [&](DialogDriver& d, WarMapDialog& wm) {
              const Rect r = wm.flag_rect_array[10];
              EXPECT_NE(wm.client_dc->get_pixel(r.left - 5, r.top - 5),
                        wm.client_buffer_dc->get_pixel(r.left - 5, r.top - 5))
                  << "the frame is on the screen only";
              click_flag(d, wm, 13);
          },
          [&](DialogDriver& d, WarMapDialog& wm) {
              const Rect r = wm.flag_rect_array[10];
              // Covers the whole 47 by 34 area of a frame, 6 pixels beyond the flag on each side.
              // Screen and buffer must agree on every pixel, because the buffer never held the
              // selection frame.
              for (int32_t x = r.left - 6; x < r.left + 41; ++x)
                  for (int32_t y = r.top - 6; y < r.top + 28; ++y) {
                      ASSERT_EQ(wm.client_dc->get_pixel(x, y), wm.client_buffer_dc->get_pixel(x, y)) << x << "," << y;
                  }
              EXPECT_EQ(wm.last_flag_highlighted, 13);
              d.right_click(10, 10);
          },
          [&](DialogDriver&, WarMapDialog& wm) {
              EXPECT_EQ(wm.last_flag_highlighted, -1) << "a right click anywhere clears the selection";
          }});
}

TEST_F(WarMap, TheBoxCountsTheResourcesOfTheSelectedCountry) {
    start();
    Campaign& c = *game().campaign;
    // Pairs of resource type and column, all placed in row 2: two cities (type 4), one port (type
    // 6) and one fortification (type 0).
    for (auto [type, x] : {std::pair{4, 2}, std::pair{4, 3}, std::pair{6, 4}, std::pair{0, 1}})
        c.resource_map->put(campaign::make_resource(type, 10), x, 2);
    open({[&](DialogDriver& d, WarMapDialog& wm) {
              nb->texts.clear();
              click_flag(d, wm, 1);
          },
          [&](DialogDriver&, WarMapDialog& wm) {
              // White texts in the order they were drawn. The indexes below rely on that order:
              // heading first, then cities, then ports, with fortresses at 5.
              std::vector<std::string> lines;
              for (const auto& t : nb->texts)
                  if (t.color == white) lines.push_back(t.text);
              ASSERT_GE(lines.size(), 6u);
              EXPECT_EQ(lines[0], "UK (PA_AXIS:100%)");
              EXPECT_EQ(lines[1], "x 2") << "two cities";
              EXPECT_EQ(lines[2], "x 1") << "one port";
              EXPECT_EQ(lines[5], "x 0") << "fortifications are not fortresses";
              EXPECT_EQ(wm.last_flag_highlighted, 1);
          }});
}

TEST_F(WarMap, TheMajorTipsTellIndustryAndWhomTheMajorFights) {
    struct Case {
        const char* what;
        // Below 100 the tip ends after the industry line. At 100 the belligerence part is added,
        // even when the major is at war with no one.
        int32_t mobilization;
        float increment;
        std::function<void(WarMap&)> prepare;
        std::string expected;
    } cases[] = {
        {"industry with a whole rating", 99, 7.5f, {}, "UK: 99%\r\nINDUSTRIAL: 25%"},
        {"industry with a fraction", 99, 2.25f, {}, "UK: 99%\r\nINDUSTRIAL: 14.5%"},
        {"at war with no one", 100, 7.5f, {},
         "UK: 100%\r\nINDUSTRIAL: 25%\r\n\r\nBELLIGERENCE: \r\nCHOOSE_SIDE_MENU_TEXT_8"},
        {"at war with a major", 100, 7.5f, [](WarMap& t) { t.at_war(1, 2); },
         "UK: 100%\r\nINDUSTRIAL: 25%\r\n\r\nBELLIGERENCE: \r\nFRANCE"},
        {"a minor whose parent is mobilized is not listed", 100, 7.5f,
         [](WarMap& t) {
             // Country 13 fights country 1 but has the mobilized country 2 as its parent, so it is
             // folded into the MINORS after its parent's name. The war is entered on the minor's
             // own list, hence the reversed order in the second at_war() call.
             t.at_war(1, 2);
             t.country(13).set_mobilization(100);
             t.country(13).set_parent_id(2);
             t.at_war(13, 1);
         },
         "UK: 100%\r\nINDUSTRIAL: 25%\r\n\r\nBELLIGERENCE: \r\nFRANCE & MINORS"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        start();
        Country& uk = country(1);
        uk.set_mobilization(c.mobilization);
        // The industry figure is this modifier plus level times increment: 10 + 2 * 7.5 = 25, and
        // 10 + 2 * 2.25 = 14.5. Both research arrays take the value first and then the slot, 19.
        uk.industrial_modifier = 10;
        uk.research->level_array->put(2, 19);
        uk.research->increment_array->put(c.increment, 19);
        // Runs after the common setup so that it can build on it. The first rows carry no
        // function, and calling an empty one would throw.
        if (c.prepare) c.prepare(*this);
        open({[&](DialogDriver&, WarMapDialog& wm) {
            ASSERT_TRUE(wm.flag_tip);
            ASSERT_EQ(wm.flag_tip->tools().size(), 2u) << "majors 1 and 4 of the moving side";
            EXPECT_EQ(wm.flag_tip->tools()[0].text, c.expected);
            EXPECT_EQ(wm.flag_tip->tools()[0].rect, wm.major_flag_rect(1));
            EXPECT_EQ(wm.flag_tip->tip_style(), NoprefixTooltip::default_style);
        }});
    }
}

// Both keys go out in one step, and the window must still exist in the next.
TEST_F(WarMap, EnterAndEscapeDoNothing) {
    start();
    open({[&](DialogDriver& d, WarMapDialog&) {
              d.key(plat::ui::VK_RETURN);
              d.key(plat::ui::VK_ESCAPE);
          },
          [&](DialogDriver&, WarMapDialog& wm) { EXPECT_TRUE(wm.exists()); }});
}

TEST_F(WarMap, ChoosingAnotherMajorRedrawsTheFrames) {
    start();
    // Only major 4 is at war with country 12, so the war frame checked at the end can come only
    // from the change of major.
    at_war(4, 12);
    open({[&](DialogDriver& d, WarMapDialog& wm) {
              EXPECT_EQ(wm.major_bar.last_major_selected, 1);
              EXPECT_FALSE(game().at_full_belligerence(1, 12));
              // The argument is a slot and not a country id. Slots count from 1 along the moving
              // side's majors, so slot 2 is country 4.
              const Rect slot = wm.major_flag_rect(2);
              d.click(slot.left + 5, slot.top + 5);
          },
          [&](DialogDriver&, WarMapDialog& wm) {
              EXPECT_EQ(wm.major_bar.last_major_selected, 4);
              EXPECT_EQ(sound->selections, 1);
              // Swapped in after the choice, so the frames read below are drawn with major 4
              // already selected.
              use_probe_highlights(wm);
              redraw(wm);
              EXPECT_EQ(frames_at(wm, 12), (std::set<int32_t>{2, 16}));
          }});
}

}  // namespace
}  // namespace qz7::test
