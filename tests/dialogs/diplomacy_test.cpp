/*
 * Plays the diplomacy dialog through a scripted window and checks prices, investments, lists,
 * paging, keys and limits. start() builds a fixed set of countries and lets each test alter it
 * last; open() queues the steps, runs the dialog modally and closes it with its button. Steps
 * share the dialog, the recorded texts and the game, so a click is made in one step and its result
 * read in the next. A box that a click will open must be announced to the script before that
 * click. The last test replaces fixed steps with a long random walk and checks the limits before
 * each action.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "dialogs/diplomacy/diplomacy_dialog.h"
#include "dialogs/messages/message_boxes.h"
#include "engine/game.h"
#include "platform/ui/messages.h"
#include "tests/fixtures/campaign_builder.h"
#include "turn/recording_turn_ui.h"
#include "tests/dialogs/pointer_walk.h"
#include "tests/fixtures/dialogs/dialog_fixture.h"

namespace qz7::test {
namespace {

using plat::gfx::Point;
using plat::gfx::Rect;
using plat::ui::Window;
using qz7::testing::CampaignBuilder;

using DiplomacyStep = std::function<void(DialogDriver&)>;

Point diplomacy_centre(const Rect& r) {
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

// Copies the engine's list into a vector, so that contents and order are compared at once and
// printed when they differ.
std::vector<int32_t> diplomacy_items(const List<int32_t>& list) {
    return {list.begin(), list.end()};
}

// Majors 1 and 3 are the Axis investors, 2 the Allied one, all fully mobilized; 4 is an Allied
// major at 60 %; 5 to 8 stand neutral. Minors 10 to 12 have capitals and are half mobilized: 10
// leans to the Axis, 11 to the Allies, 12 is neutral.
class DiplomacyDialogs : public DialogTest {
  protected:
    // The order matters: all countries are reset, then the majors and minors are set up, and
    // prepare runs last so that its changes are not overwritten. An empty prepare is skipped.
    void start(const std::function<void(Game&)>& prepare = {}, bool axis_turn = true) {
        start_game(CampaignBuilder().build(), axis_turn);
        nb->texts.clear();
        // Full mobilization without a capital keeps a country off the target list. The lists
        // therefore hold just the countries set up below or by prepare.
        for (int32_t id = 1; id <= 65; ++id) {
            Country& c = country(id);
            c.alignment = 0;
            c.mobilization = 100;
            c.capitals_list->wipe_out();
        }
        // Each major gets four different prices, so a wrong choice between friend and enemy or
        // minor and major shows in the number.
        auto major = [&](int32_t id, int32_t side, int32_t mobilization) {
            Country& c = country(id);
            c.alignment = side;
            c.mobilization = mobilization;
            c.parent_id = id;
            c.capitals_list->extend({2, 2});
            c.mpp = 200;
            Diplomacy& d = *c.diplomacy;
            d.max_chits = 10;
            d.minor_friendly_cost = 20;
            d.minor_enemy_cost = 30;
            d.major_friendly_cost = 40;
            d.major_enemy_cost = 50;
            d.influence = 5;
            // The last entry is the one an investment adds to. Starting from 3 and 4, a chit at 30
            // MPP leaves 3 and 34.
            List<int32_t>& spent = *c.losses->mpp_diplomacy_spent_list;
            spent.wipe_out();
            spent.extend(3);
            spent.extend(4);
        };
        major(1, 1, 100);
        major(3, 1, 100);
        major(2, 2, 100);
        major(4, 2, 60);
        for (int32_t id : {10, 11, 12}) minor(id, id == 10 ? 1 : id == 11 ? 2 : 0, 50);
        country(10).axis_parent_id = 3;
        country(11).allied_parent_id = 2;
        if (prepare) prepare(game());
    }
    // Gives the country a capital, which it needs to be a target. The paging tests also use it for
    // majors 5 and 6, since it sets only side, mobilization and capital.
    void minor(int32_t id, int32_t side, int32_t mobilization) {
        Country& c = country(id);
        c.alignment = side;
        c.mobilization = mobilization;
        c.capitals_list->wipe_out();
        c.capitals_list->extend({3, 3});
    }
    Game& game() { return *main().game; }
    Country& country(int32_t id) { return *game().country(id); }
    Diplomacy& diplomacy(int32_t id) { return *country(id).diplomacy; }
    int32_t chits(int32_t investor, int32_t target) { return diplomacy(investor).chit_array->item(target); }
    DiplomacyDialog& dialog() { return main().diplomacy_dialog(); }
    // Opens the dialog, runs the steps in turn and closes it with its button.
    void open(const std::vector<DiplomacyStep>& steps) {
        // Everything is queued before run(), which returns only when the dialog has closed. The
        // steps may hold references to the caller's locals, because they are all played before
        // open() returns.
        auto& e = nb->script.expect_modal("diplomacy_dialog");
        for (const DiplomacyStep& step : steps) e.inspect([this, step](Window& w) {
            DialogDriver d(*nb, w);
            step(d);
        });
        e.inspect([this](Window& w) { DialogDriver(*nb, w).click_button(0); });
        EXPECT_EQ(dialog().run(), 1);
        // A step or box still waiting in the script fails the test here, with its name in the
        // message.
        EXPECT_TRUE(nb->script.all_expectations_met()) << nb->script.unmet();
    }
    // Clicks list position p, which the page shown holds.
    void choose(DialogDriver& d, int32_t p) {
        // Positions count from 1 through the whole list, rows from 1 on the page. With an offset
        // of 29, position 31 is row 2. A failed assertion leaves only this helper, not the calling
        // test.
        DiplomacyDialog& g = dialog();
        ASSERT_GT(p, g.list_offset);
        ASSERT_LE(p, g.list_offset + DiplomacyDialog::kRowsPerPage);
        const Rect row = g.row_text_rect(p - g.list_offset);
        d.click(row.left + 5, row.top + 2);
    }
    // Takes the latest text drawn in exactly this rectangle, since a repaint adds to the record
    // instead of replacing it. Returns null if nothing was drawn there, so callers check before
    // use.
    const plat::gfx::TextDrawn* last_text_in(const Rect& r) const {
        const plat::gfx::TextDrawn* found = nullptr;
        for (const auto& t : nb->texts)
            if (t.rect == r) found = &t;
        return found;
    }
};

// ---- The price of a chit and the investment

struct DiplomacyPriceCase {
    const char* what;
    int32_t investor, target;
    int32_t cost;
};

// A neutral minor costs the enemy price, 30, like one of the other side. Side is judged from the
// investor: minor 11 costs 30 for major 1 but 20 for major 2.
TEST_F(DiplomacyDialogs, AChitCostsByTheTwoAlignments) {
    const DiplomacyPriceCase cases[] = {
        {"a major of the investor's side", 1, 3, 40},
        {"a major of the other side", 1, 4, 50},
        {"a minor of the investor's side", 1, 10, 20},
        {"a minor of the other side", 1, 11, 30},
        {"a neutral minor", 1, 12, 30},
        {"the Allied investor in an Allied minor", 2, 11, 20},
    };
    for (const DiplomacyPriceCase& c : cases) {
        SCOPED_TRACE(c.what);
        start([&](Game& g) {
            // Majors 1 and 3 below full mobilization would not invest; 3 is made a target here.
            if (c.target == 3) g.country(3)->mobilization = 80;
        }, c.investor != 2);
        open({[&](DialogDriver& d) {
            DiplomacyDialog& g = dialog();
            // The dialog opens with the first investor of the side to move selected, so the case
            // needs no click on a flag.
            ASSERT_EQ(g.last_major_selected, c.investor);
            const int32_t p = g.country_list.index_of(c.target);
            // Positions start at 1, so a position above 0 means that the target is in the list.
            ASSERT_GT(p, 0);
            choose(d, p);
        },
              [&](DialogDriver&) {
                  EXPECT_EQ(dialog().cost, c.cost);
                  const auto* line = last_text_in(dialog().cost_text_rect());
                  ASSERT_NE(line, nullptr);
                  EXPECT_EQ(line->text, " GAME_DIPLOMACY_TEXT_5 = " + std::to_string(c.cost) + " MPP");
              }});
    }
}

struct DiplomacyInvestCase {
    const char* what;
    int32_t mpp, placed_elsewhere, chits_in_target;
    bool down;           // the lower arrow is clicked
    const char* box;     // the box that opens, or nullptr
    // The result the box ends with: 6 is yes, 7 is no, and 1 closes the warning, which is how the
    // checks below tell the two boxes apart.
    int answer;
    int32_t chits_after, mpp_after, spent_after;
};

// Major 1 may place 10 chits. Chits put into minor 12 use up that allowance without touching the
// target, so 9 there leave one free and 10 leave none.
TEST_F(DiplomacyDialogs, TheArrowsPlaceAndTakeBackWithinTheLimits) {
    // Target: minor 11, of the other side, 30 MPP a chit.
    const std::string question = "GAME_RESEARCH_TEXT_5 30 GAME_RESEARCH_TEXT_6";
    const DiplomacyInvestCase cases[] = {
        {"MPP equal to the price: asked, and nothing left", 30, 0, 0, false, "question_message_dialog", 6, 1, 0, 34},
        {"one MPP short: warned", 29, 0, 0, false, "information_message_dialog", 1, 0, 29, 4},
        {"no to the question", 200, 0, 0, false, "question_message_dialog", 7, 0, 200, 4},
        {"one free chit left: one more", 200, 9, 0, false, "question_message_dialog", 6, 1, 170, 34},
        {"every chit placed: the arrow does not go down", 200, 10, 0, false, nullptr, 0, 0, 200, 4},
        {"taking back the last chit returns nothing", 200, 0, 1, true, nullptr, 0, 0, 200, 4},
        {"nothing to take back", 200, 0, 0, true, nullptr, 0, 0, 200, 4},
    };
    for (const DiplomacyInvestCase& c : cases) {
        SCOPED_TRACE(c.what);
        start([&](Game&) {
            country(1).mpp = c.mpp;
            diplomacy(1).chit_array->put(c.placed_elsewhere, 12);
            diplomacy(1).chit_array->put(c.chits_in_target, 11);
        });
        int selections = 0;
        open({[&](DialogDriver& d) { choose(d, dialog().country_list.index_of(11)); },
              [&](DialogDriver& d) {
                  // The count is taken just before the press, because choosing the row may already
                  // have added to it.
                  selections = sound->selections;
                  // Press and release are sent apart: the press puts the arrow down, and the
                  // release on it opens the box.
                  const Point at = diplomacy_centre(c.down ? dialog().down_arrow_rect() : dialog().up_arrow_rect());
                  if (c.box)
                      nb->script.expect_modal(c.box)
                          .inspect([&](Window& w) {
                              // While the box is open the chits must still be the old ones, since
                              // nothing may be booked before the answer.
                              const auto& box = dynamic_cast<const MessageDialog&>(w);
                              EXPECT_EQ(box.title, c.answer == 1 ? "WARNING" : "GAME_DIPLOMACY_TEXT_1");
                              EXPECT_EQ(box.message_3, c.answer == 1 ? "GAME_RESEARCH_WARNING_1" : question);
                              EXPECT_FALSE(dialog().painted);
                              EXPECT_EQ(chits(1, 11), c.chits_in_target);
                          })
                          .end_with(c.answer);
                  d.press(at.x, at.y);
                  d.release(at.x, at.y);
              },
              [&](DialogDriver&) {
                  // The sound belongs to an arrow that takes the press. That includes the warned
                  // case, where the price is compared only on release, and leaves out a lower
                  // arrow with no chit to take back.
                  const bool taken = c.box != nullptr || (c.down && c.chits_in_target > 0);
                  EXPECT_EQ(sound->selections, selections + int(taken));
                  EXPECT_EQ(chits(1, 11), c.chits_after);
                  EXPECT_EQ(country(1).mpp, c.mpp_after);
                  // The first entry must stay 3 in every case, so only the newest one may grow.
                  // Taking a chit back does not lower it either.
                  EXPECT_EQ(diplomacy_items(*country(1).losses->mpp_diplomacy_spent_list),
                            (std::vector<int32_t>{3, c.spent_after}));
                  EXPECT_TRUE(dialog().painted);
                  // The boxes show the figures as they now stand.
                  const auto* chit = last_text_in(dialog().chit_rect());
                  ASSERT_NE(chit, nullptr);
                  EXPECT_EQ(chit->text, std::to_string(c.chits_after));
                  // A count of zero is drawn in grey, any other in white.
                  EXPECT_EQ(chit->color, c.chits_after ? white : medium_grey_font_color);
              }});
    }
}

// Major 1 has 3 chits at influence 5, which makes 15%; major 3 has none and shows 0%; the sum is
// 15. Counting the Allied 7 chits at 5 as well would give 50.
TEST_F(DiplomacyDialogs, StatusAndInfluenceLinesOfTheSideToMove) {
    start([&](Game&) {
        diplomacy(1).chit_array->put(3, 10);
        diplomacy(3).chit_array->put(0, 10);
        diplomacy(3).influence = 4;
        // The other side's chits are neither shown nor counted.
        diplomacy(2).chit_array->put(7, 10);
        // Together with the 3 chits in minor 10 these use up all 10 of major 1, which the line of
        // free chits needs below.
        diplomacy(1).chit_array->put(7, 12);
    });
    open({[&](DialogDriver& d) { choose(d, dialog().country_list.index_of(10)); },
          [&](DialogDriver&) {
              DiplomacyDialog& g = dialog();
              const Rect first = g.investment_text_rect();
              // A readable stand-by text instead of a null pointer lets a missing line fail as a
              // plain comparison.
              auto text_at = [&](const Rect& r) {
                  const auto* t = last_text_in(r);
                  return t ? t->text : std::string("(none)");
              };
              EXPECT_EQ(text_at(g.status_text_rect()), " PA_AXIS -> ITALY");
              EXPECT_EQ(text_at(first), " 15%");
              // The second investor's line lies 17 pixels below the first and the total another 17
              // below that. The rectangles must match exactly to be found.
              EXPECT_EQ(text_at({first.left, first.top + 17, first.right, first.bottom + 17}), " 0%");
              EXPECT_EQ(text_at({first.left, first.top + 34, first.right, first.bottom + 34}), " 15GAME_DIPLOMACY_TEXT_4");
              EXPECT_EQ(text_at(g.arrows_value_text_rect()), "@ 5 %");
              // Ten chits placed of ten: none free, in grey, and the upper arrow idle.
              const auto* free = last_text_in(g.total_chits_text_rect());
              ASSERT_NE(free, nullptr);
              EXPECT_EQ(free->text, "0 GAME_DIPLOMACY_TEXT_3");
              EXPECT_EQ(free->color, medium_grey_font_color);
              EXPECT_EQ(text_at(g.available_mpp_text_rect()), "200 MPP");
          }});
}

// ---- The lists

struct DiplomacyListCase {
    const char* what;
    std::function<void(Game&)> prepare;
    bool axis_turn;
    std::vector<int32_t> majors, targets;
};

// Being left out as an investor does not make a major a target. At 99 % major 3 moves to the
// target list, while the surrendered major 1, still at 100 %, is in neither.
TEST_F(DiplomacyDialogs, TheListsHoldInvestorsAndCountriesOpenToChits) {
    const DiplomacyListCase cases[] = {
        {"the Axis turn", {}, true, {1, 3}, {4, 10, 11, 12}},
        {"the Allied turn", {}, false, {2}, {4, 10, 11, 12}},
        {"a major at 99 % or surrendered does not invest",
         [](Game& g) {
             g.country(3)->mobilization = 99;
             g.country(1)->surrendered = true;
         },
         true, {}, {3, 4, 10, 11, 12}},
        {"a minor at 100 % or without a capital is left out, a neutral major too",
         [](Game& g) {
             // Three reasons to be left out, one country each: full mobilization, no capital, and
             // a neutral major that has a capital and is only at 40 %.
             g.country(10)->mobilization = 100;
             g.country(11)->capitals_list->wipe_out();
             g.country(5)->mobilization = 40;
             g.country(5)->capitals_list->extend({1, 1});
         },
         true, {1, 3}, {4, 12}},
        {"game over: every fully mobilized major, Allied first, surrendered too",
         [](Game& g) {
             g.campaign->game_over = true;
             g.country(1)->surrendered = true;
         },
         true, {2, 1, 3}, {4, 10, 11, 12}},
    };
    for (const DiplomacyListCase& c : cases) {
        SCOPED_TRACE(c.what);
        start(c.prepare, c.axis_turn);
        open({[&](DialogDriver&) {
            EXPECT_EQ(diplomacy_items(dialog().major_country_list), c.majors);
            EXPECT_EQ(diplomacy_items(dialog().country_list), c.targets);
            // Without an investor the selection is 0; otherwise it is the first in the list.
            EXPECT_EQ(dialog().last_major_selected, c.majors.empty() ? 0 : c.majors.front());
        }});
    }
}

struct DiplomacyPagingCase {
    int32_t entries;
    // The "a" picture stands for the first of several pages and "b" for the last. The plain one
    // serves a middle page and also a list that fits on a single page.
    std::vector<const char*> looks;  // the page arrows on each page, first to last
};

// The sizes lie on both sides of each page limit: 29 fills one page, 30 starts a second, 58 fills
// two and 59 starts a third.
TEST_F(DiplomacyDialogs, PagesOf29RowsAndTheirArrows) {
    const DiplomacyPagingCase cases[] = {
        {29, {"small_arrows.bmp"}},
        {30, {"small_arrowsa.bmp", "small_arrowsb.bmp"}},
        {58, {"small_arrowsa.bmp", "small_arrowsb.bmp"}},
        {59, {"small_arrowsa.bmp", "small_arrows.bmp", "small_arrowsb.bmp"}},
    };
    for (const DiplomacyPagingCase& c : cases) {
        SCOPED_TRACE(c.entries);
        // Major 4, minors from 10 up and, past 57 entries, majors 5 and 6 make the entries.
        start([&](Game&) {
            // Major 4 and the 56 minors from 10 to 65 give 57 entries. For 59, two majors are
            // added; for 29, the loop stops at minor 37, which makes 28 minors and major 4.
            const int32_t extra_majors = std::max(c.entries - 57, 0);
            for (int32_t id = 5; id < 5 + extra_majors; ++id) minor(id, 2, 50);
            for (int32_t id = 10; id <= 65; ++id)
                if (id - 10 + 1 < c.entries - extra_majors) minor(id, 0, 20);
        });
        const int32_t pages = static_cast<int32_t>(c.looks.size());
        std::vector<DiplomacyStep> steps;
        // Down through every page and once more past the last, which does nothing.
        for (int32_t page = 0; page <= pages; ++page)
            steps.push_back([&, page](DialogDriver& d) {
                SCOPED_TRACE(page);
                DiplomacyDialog& g = dialog();
                ASSERT_EQ(g.country_list.count(), c.entries);
                // The extra step after the last page must find the same page again. With 59
                // entries the offsets seen are 0, 29, 58 and 58.
                const int32_t shown = std::min(page, pages - 1);
                const Point up = diplomacy_centre(g.page_up_arrow_rect());
                EXPECT_EQ(profile_frame(d.pixel(up.x, up.y), skin_folder(), c.looks[static_cast<size_t>(shown)], 2), 1);
                EXPECT_EQ(g.list_offset, 29 * shown);
                // Turning a page also selects its first row, so the selection never stays on a
                // page out of sight.
                EXPECT_EQ(g.last_country_selected, g.list_offset + 1);
                const Point down = diplomacy_centre(g.page_down_arrow_rect());
                d.click(down.x, down.y);
            });
        steps.push_back([&](DialogDriver& d) {
            const Point up = diplomacy_centre(dialog().page_up_arrow_rect());
            d.click(up.x, up.y);
        });
        steps.push_back([&](DialogDriver&) {
            // One click up from the last page: with three pages back to 29, with two back to 0,
            // and with one page nothing moves.
            const int32_t back = 29 * std::max(pages - 2, 0);
            EXPECT_EQ(dialog().list_offset, back);
            EXPECT_EQ(dialog().last_country_selected, back + 1);
        });
        open(steps);
    }
}

// The wheel turns the pages of the list as its page arrows do, and no further than they go.
TEST_F(DiplomacyDialogs, TheWheelTurnsThePages) {
    // Major 4, majors 5 and 6 and 56 minors make 59 entries, three pages with offsets 0, 29 and
    // 58.
    start([&](Game&) {
        for (int32_t id = 5; id < 7; ++id) minor(id, 2, 50);
        for (int32_t id = 10; id <= 65; ++id) minor(id, 0, 20);
    });
    struct Roll {
        int delta;
        int32_t offset;
    };
    // A notch of 120 is one page, negative going down. The roll of -240 from 29 would reach 87 and
    // stops at 58; the roll of 240 from 29 would pass the top and stops at 0.
    const Roll rolls[] = {{-120, 29}, {-240, 58}, {120, 29}, {240, 0}};
    std::vector<DiplomacyStep> steps;
    for (const Roll& r : rolls) {
        // The roll is captured by value, because the loop variable is gone by the time open()
        // plays the steps.
        steps.push_back([&, r](DialogDriver& d) {
            const Point p = diplomacy_centre(dialog().row_text_rect(2));
            d.wheel(p.x, p.y, r.delta);
        });
        steps.push_back([&, r](DialogDriver&) {
            EXPECT_EQ(dialog().country_list.count(), 59);
            EXPECT_EQ(dialog().list_offset, r.offset) << r.delta;
            EXPECT_EQ(dialog().last_country_selected, r.offset + 1) << r.delta;
        });
    }
    open(steps);
}

// The list has 37 entries, 29 on the first page and 8 on the second, so there is a page to come
// back from when the investor changes.
TEST_F(DiplomacyDialogs, AnotherInvestorStartsTheListOnItsFirstPageAndColoursItsChits) {
    start([&](Game&) {
        for (int32_t id = 13; id <= 45; ++id) minor(id, 0, 20);
        diplomacy(1).chit_array->put(1, 4);
    });
    sound->selections = 0;
    open({[&](DialogDriver& d) {
              // Major 4 is the first row, in italics and white for the investor's chit.
              const auto* row = last_text_in(dialog().row_text_rect(1));
              ASSERT_NE(row, nullptr);
              EXPECT_EQ(row->color, white);
              EXPECT_EQ(row->font, Fonts::arial_14_semibold_italic_font());
              const Point down = diplomacy_centre(dialog().page_down_arrow_rect());
              d.click(down.x, down.y);
          },
          [&](DialogDriver& d) {
              EXPECT_EQ(dialog().last_country_selected, 30);
              // Moving to the second row first makes a reset visible: a click that started the
              // list again would not leave 31 selected.
              choose(d, 31);
          },
          [&](DialogDriver& d) {
              EXPECT_EQ(dialog().list_offset, 29);
              EXPECT_EQ(dialog().last_country_selected, 31);
              const Point own = diplomacy_centre(dialog().flag_rect(1));
              d.click(own.x, own.y);
          },
          [&](DialogDriver& d) {
              // The flag already chosen changes nothing.
              EXPECT_EQ(dialog().list_offset, 29);
              const Point other = diplomacy_centre(dialog().flag_rect(2));
              // Clearing the record ensures that the row text found in the next step comes from
              // the repaint after the flag click.
              nb->texts.clear();
              d.click(other.x, other.y);
          },
          [&](DialogDriver&) {
              EXPECT_EQ(dialog().last_major_selected, 3);
              EXPECT_EQ(dialog().list_offset, 0);
              EXPECT_EQ(dialog().last_country_selected, 1);
              const auto* row = last_text_in(dialog().row_text_rect(1));
              ASSERT_NE(row, nullptr);
              // Major 3 has no chit in major 4, so the row that was white for major 1 turns grey.
              EXPECT_EQ(row->color, medium_grey_font_color);
          }});
}

// ---- Keys and the main window

TEST_F(DiplomacyDialogs, CtrlDOpensTheDialogAndEnterClosesIt) {
    start();
    // The window's redraws after the dialog are recorded, not painted: this window has no game screen.
    main().set_turn_ui(std::make_unique<RecordingTurnUi>());
    // The value comes first and the button's index second: 1 lets the key through, 4 disables the
    // button at the same index.
    main().game_menu_button_states.put(1, 6);
    // Escape must leave the dialog visible; Enter then closes it with result 1. The script is in
    // place before the key is sent, since the dialog opens while the messages are pumped.
    nb->script.expect_modal("diplomacy_dialog").key(plat::ui::VK_ESCAPE).inspect([](Window& w) {
        EXPECT_TRUE(w.is_visible());
    }).key(plat::ui::VK_RETURN);
    nb->input.key('D', plat::test::CTRL);
    pump();
    EXPECT_TRUE(nb->script.all_expectations_met()) << nb->script.unmet();
    EXPECT_EQ(dialog().result_id(), 1);
    // With the diplomacy button disabled the key does nothing: an unexpected dialog would fail here.
    main().game_menu_button_states.put(4, 6);
    nb->input.key('D', plat::test::CTRL);
    pump();
}

// ---- The limits hold whatever the player does

TEST_F(DiplomacyDialogs, RandomPlayKeepsChitsWithinTheirLimits) {
    // A fixed seed lets a failing walk be run again. pick(n) gives 0 to n - 1, so n must be above
    // 0.
    std::mt19937 random(20261218);
    auto pick = [&](int32_t n) { return static_cast<int32_t>(random() % static_cast<uint32_t>(n)); };
    start([&](Game&) {
        // Mobilization reaches 99 at most, which keeps all of these minors open to chits. With
        // major 4 and minors 10 to 12 the list has 42 entries on two pages.
        for (int32_t id = 13; id <= 50; ++id) minor(id, pick(3), pick(100));
        for (int32_t id : {1, 3}) {
            diplomacy(id).max_chits = 8 + pick(8);
            country(id).mpp = 60 + pick(200);
            // One chit to begin with gives the lower arrow something to take back from the start.
            diplomacy(id).chit_array->put(1, 10);
        }
    });
    auto check_limits = [this]() {
        for (int32_t id : {1, 3}) {
            const Diplomacy& d = diplomacy(id);
            ASSERT_LE(d.total_chits(), d.max_chits);
            for (int32_t t = 1; t <= 65; ++t) ASSERT_GE(d.chit_array->item(t), 0);
            ASSERT_GE(country(id).mpp, 0);
        }
    };
    auto target = [&]() -> Point {
        DiplomacyDialog& g = dialog();
        // The upper arrow gets three chances in nine and the lower one two, so chits move often.
        // The default aims at the bottom edge of the upper arrow, where a hit is decided by a
        // single pixel.
        switch (pick(9)) {
            case 0: case 1: case 2: return diplomacy_centre(g.up_arrow_rect());
            case 3: case 8: return diplomacy_centre(g.down_arrow_rect());
            case 4: return diplomacy_centre(pick(2) ? g.page_up_arrow_rect() : g.page_down_arrow_rect());
            case 5: return diplomacy_centre(g.flag_rect(pick(2) + 1));
            // The second page holds only 13 of its 29 rows, so some of these clicks land on empty
            // rows.
            case 6: return diplomacy_centre(g.row_text_rect(pick(29) + 1));
            default: return {g.up_arrow_rect().left + 2, g.up_arrow_rect().bottom};
        }
    };
    int questions = 0, warnings = 0;
    PointerWalk walk(pick, 4);
    // The box a release opens, judged from the mark its press left.
    auto expect_box = [&](Point at) {
        DiplomacyDialog& g = dialog();
        // No box is announced unless the arrow is marked down and the point lies on it. A box the
        // dialog opens beyond that, or one announced that never comes, fails the test.
        if (!g.up_arrow_down || !GameDialog::mouse_on_rect(g.up_arrow_rect(), at.x, at.y)) return;
        // The same comparison as in the fixed cases: a price equal to the MPP left still gets the
        // question, and only a higher one the warning.
        if (g.cost > country(g.last_major_selected).mpp)
            nb->script.expect_modal("information_message_dialog").end_with(1), ++warnings;
        else
            nb->script.expect_modal("question_message_dialog").end_with(pick(2) ? 6 : 7), ++questions;
    };
    auto play = [&](int actions) {
        std::vector<DiplomacyStep> steps;
        for (int n = 0; n < actions; ++n)
            steps.push_back([&](DialogDriver& d) {
                check_limits();
                walk.step(d, target(), expect_box);
            });
        steps.push_back([&](DialogDriver& d) {
            // The walk may end with a button held down. Letting go away from the arrows drops that
            // press without a box, before the dialog is closed.
            const Point off = diplomacy_centre(dialog().status_text_rect());
            d.release(off.x, off.y);
            check_limits();
        });
        open(steps);
    };
    play(1500);
    // The walk met the questions and the warnings often enough to mean something.
    EXPECT_GT(questions, 5);
    EXPECT_GT(warnings, 0);
    // Once the game is over no arrow takes a press: no box opens and no chit moves.
    game().campaign->game_over = true;
    // Both investors' chits in all 65 countries are kept one after the other, so a single
    // comparison finds any that moved.
    std::vector<int32_t> before;
    for (int32_t id : {1, 3})
        for (int32_t t = 1; t <= 65; ++t) before.push_back(chits(id, t));
    // The counters rise only when a box is announced, so an unchanged sum after 200 more actions
    // means that the upper arrow was never found down at a release.
    const int asked = questions + warnings;
    play(200);
    std::vector<int32_t> after;
    for (int32_t id : {1, 3})
        for (int32_t t = 1; t <= 65; ++t) after.push_back(chits(id, t));
    EXPECT_EQ(after, before);
    EXPECT_EQ(questions + warnings, asked);
}

}  // namespace
}  // namespace qz7::test
