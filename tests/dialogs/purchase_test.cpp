/*
 * Drives the purchase dialog through scripted modal windows and checks both what it shows and what
 * it changes in the game. A test builds a campaign with start(), adjusts it in the function passed
 * in, and hands open() a list of steps that run while the dialog is up. Steps act by clicks, wheel
 * rolls or commands and then read the dialog's fields, the recorded texts or the pixels. Whatever
 * follows open() sees the state after the dialog has closed. The start() call has to come first,
 * because the dialog reads its lists from the current game.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "dialogs/messages/message_boxes.h"
#include "engine/purchasing/purchased_units.h"
#include "dialogs/purchase/new_units_dialog.h"
#include "dialogs/purchase/purchase_unit_dialog.h"
#include "engine/game.h"
#include "platform/null/script.h"
#include "platform/ui/messages.h"
#include "tests/fixtures/campaign_builder.h"
#include "tests/fixtures/dialogs/dialog_fixture.h"

namespace qz7::test {
namespace {

using plat::ui::Window;
using qz7::testing::CampaignBuilder;
using qz7::testing::make_unit;

// Type numbers index the per-country arrays from 0, as in item(type) and put(value, type). i_th()
// counts from 1, so the same type is found there at i_th(type + 1).
constexpr int32_t kHqType = 0;
constexpr int32_t kCorpsType = 2;
constexpr int32_t kTankType = 12;

using PurchaseStep = std::function<void(DialogDriver&)>;

// Copies in list order, so comparisons against a vector check the order of the items as well as
// their presence.
std::vector<int32_t> items_of(const List<int32_t>& list) {
    return {list.begin(), list.end()};
}

// The Axis side moves: major 1 and, where a case makes it so, major 3 and minors of theirs.
class Purchase : public DialogTest {
  protected:
    // The states are reached without a dialog object and so outlive a single test. Position 0 is
    // set to 4 here, which means a case that later finds 0 there sees a change made since, not a
    // leftover of an earlier test.
    void SetUp() override {
        DialogTest::SetUp();
        // The first button's state is kept for the class from one opening to the next.
        PurchaseUnitDialog::button_states().put(4, 0);
    }
    // Puts a newly built campaign in place and lets `prepare` change it before a dialog opens.
    // Tests with several cases call it once per case, so that limits, units and MPP set for one
    // case don't carry over into the next.
    void start(const std::function<void(Game&)>& prepare = {}) {
        start_game(CampaignBuilder().build(), true);
        if (prepare) prepare(game());
    }
    // Looks the game up on each call, so it follows the latest start(). A reference kept from
    // before another start() should not be used after it.
    Game& game() { return *main().game; }
    PurchaseUnitDialog& dialog() { return main().purchase_unit_dialog(); }
    Country& country(int32_t id) { return *game().country(id); }
    // The full list of names for the type, including those the dialog does not offer because a
    // unit bears them.
    SortedList<std::string>& names(int32_t id, int32_t type) {
        return *country(id).unit_build_info->name_array->item(type);
    }
    // Opens the dialog, runs the steps in turn and closes it with its third button.
    void open(const std::vector<PurchaseStep>& steps) {
        // The script has to be complete before run(), since run() is modal and returns only when
        // the window has closed. Steps are queued in order, and the closing click is queued last.
        auto& e = nb->script.expect_modal("purchase_unit_dialog");
        for (const PurchaseStep& step : steps) e.inspect([this, step](Window& w) {
            DialogDriver d(*nb, w);
            step(d);
        });
        // Button numbers count from 0, so 2 is the third button. This click also sets
        // main().new_units_dialog_popup, which tests that look at that flag after open() rely on.
        e.inspect([this](Window& w) { DialogDriver(*nb, w).click_button(2); });
        dialog().run();
    }
    // The centre of row n (from 1) of a pane whose first row is `first`.
    static plat::gfx::Point row_centre(const plat::gfx::Rect& first, int32_t n) {
        // With a first row from top 100 to bottom 120, row 3 has its centre at 100 + 20 * 2 + 10 =
        // 150. The row is not checked against the end of the pane, and n counts visible rows, not
        // items of a list that has been paged.
        return {(first.left + first.right) / 2, first.top + first.height() * (n - 1) + first.height() / 2};
    }
    void click_unit_row(DialogDriver& d, int32_t n) {
        const plat::gfx::Point p = row_centre(dialog().unit_row_rect(), n);
        d.click(p.x, p.y);
    }
    void click_name_row(DialogDriver& d, int32_t n) {
        const plat::gfx::Point p = row_centre(dialog().name_row_rect(), n);
        d.click(p.x, p.y);
    }
    // The last cost line drawn.
    const plat::gfx::TextDrawn* cost_line() const {
        // Runs through all the recorded texts without stopping, so a later drawing replaces an
        // earlier one. The result is null if no such line was drawn, and it points into nb->texts,
        // so it must be used before that list changes.
        const plat::gfx::TextDrawn* found = nullptr;
        for (const auto& t : nb->texts)
            if (t.text.rfind("REINFORCE_UNIT_DIALOG_TEXT_3 = ", 0) == 0) found = &t;
        return found;
    }
    // Selects the unit type `type` in the unit pane.
    void select_type(DialogDriver& d, int32_t type) { click_unit_row(d, dialog().unit_list.index_of(type)); }
    // Buys what the dialog shows, answering the question with `answer`.
    void buy(DialogDriver& d, int answer) {
        // The question is scripted before the command is sent, because it opens and must be
        // answered while the command is being handled. For the same reason this must be called
        // from inside a step, with the purchase dialog still up.
        nb->script.expect_modal("question_message_dialog")
            .inspect([this](Window&) {
                const QuestionMessageDialog& q = dialog().question_message_dialog();
                // rfind with position 0 tests for a prefix, so the amount that follows the equals
                // sign is left open.
                EXPECT_EQ(q.title.rfind("REINFORCE_UNIT_DIALOG_TEXT_3 = ", 0), 0u);
                EXPECT_EQ(q.message_3, "PURCHASE_UNIT_TEXT_2");
            })
            .end_with(answer);
        d.command(40001);
    }
};

// `prepare` changes the game before the dialog opens. `majors` and `countries` are the expected
// lists in their expected order, and the first major is also the one expected to be selected.
struct ListCase {
    const char* what;
    std::function<void(Game&)> prepare;
    std::vector<int32_t> majors, countries;
};

TEST_F(Purchase, MajorAndCountryListsFollowTheSideSurrenderAndMobilization) {
    // Makes a country a minor of major 1 for alignment 1 and of major 2 otherwise. The parent
    // matters because the country list holds the minors of the selected major.
    auto minor = [](Game& g, int32_t id, int32_t alignment, int32_t mobilization) {
        Country& c = *g.country(id);
        c.alignment = alignment;
        c.mobilization = mobilization;
        c.parent_id = alignment == 1 ? 1 : 2;
    };
    // Some of the functions below hold a reference to the local `minor`, so the cases may only be
    // used within this test body.
    const ListCase cases[] = {
        {"the side to move", [](Game&) {}, {1}, {1}},
        {"a second Axis major", [](Game& g) { g.country(3)->alignment = 1; }, {1, 3}, {1}},
        {"a surrendered major without a minor", [](Game& g) { g.country(1)->surrendered = true; }, {}, {}},
        {"a surrendered major with a mobilised minor",
         [&](Game& g) {
             // The surrendered major stays in the list of majors, because it still has a minor
             // that can buy. It is missing from the country list, which starts with country 12
             // instead.
             g.country(1)->surrendered = true;
             minor(g, 12, 1, 100);
         },
         {1},
         {12}},
        {"minors at 99 and 100", [&](Game& g) { minor(g, 12, 1, 99), minor(g, 14, 1, 100); }, {1}, {1, 14}},
        {"a surrendered minor", [&](Game& g) { minor(g, 12, 1, 100), g.country(12)->surrendered = true; }, {1}, {1}},
        {"game over: Allied majors first, every major listed",
         [&](Game& g) {
             // Country 3 is moved to alignment 2 so that the order shows: 2 and 3 come first, then
             // 1. Country 1 is listed although it has surrendered, which would remove it during
             // play.
             g.campaign->game_over = true;
             g.country(1)->surrendered = true;
             g.country(3)->alignment = 2;
         },
         {2, 3, 1},
         {2}},
    };
    for (const ListCase& c : cases) {
        SCOPED_TRACE(c.what);
        start(c.prepare);
        open({[&](DialogDriver&) {
            EXPECT_EQ(items_of(dialog().major_country_list), c.majors);
            EXPECT_EQ(items_of(dialog().country_list), c.countries);
            // With no major to choose from the selection is 0, which is not the number of a
            // country in these cases.
            EXPECT_EQ(dialog().last_major_selected, c.majors.empty() ? 0 : c.majors.front());
        }});
    }
}

TEST_F(Purchase, UnitListLeavesOutNegativeLimitsAndTheLastThreeTypes) {
    start([](Game& g) {
        Array<int32_t>& limits = *g.country(1)->unit_build_info->limit_array;
        // The value comes first and the position second: type 5 gets the limit -1 and type 6 the
        // limit 0. Only the negative limit takes a type off the list; type 6 must still appear.
        limits.put(-1, 5);
        limits.put(0, 6);
    });
    open({[this](DialogDriver&) {
        std::vector<int32_t> expected;
        for (int32_t t = 0; t <= 20; ++t)
            if (t != 5) expected.push_back(t);
        EXPECT_EQ(items_of(dialog().unit_list), expected);
        EXPECT_EQ(dialog().last_unit_selected, 0);
    }});

    // With each limit at -1 there is nothing left to buy. last_unit_selected is 0 here as well,
    // the same value as for a selected HQ, so it can't be used to tell an empty list from a
    // selection.
    start([](Game& g) { g.country(1)->unit_build_info->limit_array->fill(-1); });
    open({[this](DialogDriver& d) {
        EXPECT_TRUE(dialog().unit_list.is_empty());
        EXPECT_EQ(dialog().last_unit_selected, 0);
        EXPECT_EQ(PurchaseUnitDialog::button_states().item(0), 4);
        // Finds which frame of the button bitmap is on the screen by one pixel of its face. State
        // 4 shows as frame 4, but state 0 shows as frame 1, so states and frames must not be taken
        // for the same numbers.
        EXPECT_EQ(profile_frame(d.pixel(d.button_face(0).x, d.button_face(0).y), skin_folder(),
                                "menu_buttons.bmp", 4),
                  4);
    }});
}

TEST_F(Purchase, TheUnitListsTipSaysWhatItsNumberCounts) {
    start();
    open({[this](DialogDriver&) {
        // The assertion guards the dereference below. On failure it leaves only this step; the
        // steps after it and the code after open() still run.
        ASSERT_TRUE(dialog().limit_tip);
        const std::vector<plat::ui::ToolInfo>& tools = dialog().limit_tip->tools();
        ASSERT_EQ(tools.size(), 1u);
        EXPECT_EQ(tools[0].rect, dialog().unit_list_rect());
        EXPECT_EQ(tools[0].text, "PURCHASE_LIMIT_TIP");
    }});
    EXPECT_FALSE(dialog().limit_tip) << "the tip goes with the dialog";
}

TEST_F(Purchase, NamesInUseAreNotOfferedAndHqsComeByRating) {
    start([](Game& g) {
        // The names go in unsorted and the list sorts them: Alpha 1, Bravo 2, Charlie 3, Delta 4.
        SortedList<std::string>& corps = *g.country(1)->unit_build_info->name_array->item(kCorpsType);
        for (const char* n : {"Delta", "Alpha", "Charlie", "Bravo"}) corps.extend(n);
        auto taken = make_unit<LandUnit>(kCorpsType, 1);
        taken->set_name("Bravo");
        // A unit on the map that bears the name is enough to make "Bravo" unavailable, though the
        // name itself stays in the country's list.
        g.add_unit(taken, {2, 2});
        SortedList<Ref<HqStruct>>& hqs = *g.country(1)->unit_build_info->hq_list;
        hqs.extend(HqStruct::make("Low", 3));
        hqs.extend(HqStruct::make("High", 5));
        hqs.extend(HqStruct::make("Mid", 4));
    });
    open({[this](DialogDriver& d) {
              // The HQ is the first type: its names by rating, each with its rating.
              std::vector<std::string> rows;
              // Picks the name rows out of the recorded texts by position and colour: 4 pixels
              // inside the pane, white, and below the entry field. Earlier drawings are still
              // recorded, which is why only the last three rows are compared.
              for (const auto& t : nb->texts)
                  if (t.rect.left == dialog().name_row_rect().left + 4 && t.color == white &&
                      t.rect.top > dialog().name_entry_rect().bottom)
                      rows.push_back(t.text);
              // Without three rows, rows.end() - 3 would point before the start of the vector.
              ASSERT_GE(rows.size(), 3u);
              EXPECT_EQ(std::vector<std::string>(rows.end() - 3, rows.end()),
                        (std::vector<std::string>{" High (5)", " Mid (4)", " Low (3)"}));
              EXPECT_EQ(dialog().name, "High_");
              select_type(d, kCorpsType);
          },
          [this](DialogDriver&) {
              // The list holds positions in the country's name list, counted from 1, and not the
              // names. Position 2 is Bravo, which is in use, so 1, 3 and 4 remain.
              EXPECT_EQ(items_of(dialog().name_data_list), (std::vector<int32_t>{1, 3, 4}));
              EXPECT_EQ(dialog().name, "Alpha_");
              // `name` ends in an underscore that the text of the editor does not have, so the two
              // can't be compared directly.
              EXPECT_EQ(dialog().edit->get_text(), "Alpha");
          }});
}

TEST_F(Purchase, TwentyFiveNamesMakeThreePages) {
    start([](Game& g) {
        SortedList<std::string>& corps = *g.country(1)->unit_build_info->name_array->item(kCorpsType);
        // Gives "Na" to "Ny", which sort in the order they are added.
        for (int i = 0; i < 25; ++i) corps.extend("N" + std::string(1, static_cast<char>('a' + i)));
    });
    auto page_down = [this](DialogDriver& d) {
        const plat::gfx::Rect r = dialog().name_page_down_arrow_rect();
        d.click((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    };
    auto page_up = [this](DialogDriver& d) {
        const plat::gfx::Rect r = dialog().name_page_up_arrow_rect();
        d.click((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    };
    open({[this](DialogDriver& d) { select_type(d, kCorpsType); },
          [&](DialogDriver& d) {
              // All 25 names are in the list at once; paging moves only the offset. At 12 names a
              // page the offsets are 0, 12 and 24, and the last page holds one name.
              EXPECT_EQ(dialog().name_data_list.count(), 25);
              page_up(d);
          },
          [&](DialogDriver& d) {
              // Paging up on the first page left the offset at 0 and did not make it negative.
              EXPECT_EQ(dialog().name_list_offset, 0);
              page_down(d);
          },
          [&](DialogDriver& d) {
              EXPECT_EQ(dialog().name_list_offset, 12);
              // Turning a page selects its first name. Selections count from 1 and offsets from 0,
              // so offset 12 goes with name 13.
              EXPECT_EQ(dialog().last_name_selected, 13);
              page_down(d);
          },
          [&](DialogDriver& d) {
              EXPECT_EQ(dialog().name_list_offset, 24);
              page_down(d);
          },
          [&](DialogDriver& d) {
              // Another step down would be 36, beyond the 25 names, so the offset stays at 24.
              EXPECT_EQ(dialog().name_list_offset, 24);
              page_up(d);
          },
          [&](DialogDriver&) { EXPECT_EQ(dialog().name_list_offset, 12); }});
}

// The wheel over the names turns their pages as the page arrows do, though the keys go to the name's
// editor; over the unit types it turns nothing.
TEST_F(Purchase, TheWheelTurnsTheNamesUnderThePointer) {
    start([](Game& g) {
        SortedList<std::string>& corps = *g.country(1)->unit_build_info->name_array->item(kCorpsType);
        for (int i = 0; i < 25; ++i) corps.extend("N" + std::string(1, static_cast<char>('a' + i)));
    });
    // `offset` is the one expected after the roll. The rolls act on one open dialog, so each
    // starts where the one before it ended.
    struct Roll {
        bool on_names;
        int delta;
        int32_t offset;
    };
    // A delta of -120 goes one page on: 0, 12, 24, and then it stops at the last page. The roll
    // over the unit types leaves 24 as it is, and 240 over the names goes back two pages at once,
    // to 0.
    const Roll rolls[] = {{true, -120, 12}, {true, -120, 24}, {true, -120, 24}, {false, 240, 24}, {true, 240, 0}};
    std::vector<PurchaseStep> steps{[this](DialogDriver& d) { select_type(d, kCorpsType); }};
    for (const Roll& r : rolls) {
        // `r` is copied into the step, because the steps run only in open(), after this loop has
        // ended.
        steps.push_back([this, r](DialogDriver& d) {
            const plat::gfx::Point p = row_centre(r.on_names ? dialog().name_row_rect() : dialog().unit_row_rect(), 3);
            d.wheel(p.x, p.y, r.delta);
        });
        steps.push_back([this, r](DialogDriver&) {
            EXPECT_EQ(dialog().name_list_offset, r.offset) << r.on_names << " " << r.delta;
            EXPECT_EQ(dialog().last_name_selected, r.offset + 1) << r.on_names << " " << r.delta;
        });
    }
    open(steps);
}

struct CostCase {
    const char* what;
    std::function<void(Game&)> prepare;
    int32_t type;
    int32_t original_cost;
};

TEST_F(Purchase, BaseCostOfHqRatingsAndDestroyedNames) {
    // Sets the free HQ names with their ratings and the base cost of the HQ type. An empty list
    // leaves the country with no HQ name to offer.
    auto hq_names = [](Game& g, std::vector<std::pair<const char*, int32_t>> hqs, int32_t base) {
        for (auto [n, r] : hqs) g.country(1)->unit_build_info->hq_list->extend(HqStruct::make(n, r));
        g.country(1)->unit_build_info->cost_array->put(base, kHqType);
    };
    // The expected HQ costs fit a surcharge of 5 percent per rating point: 100 + 25 = 125 for
    // rating 5, and 110 + 16.5 = 126.5, rounded to 127, for rating 3. Without a free name the
    // surcharge is 30 percent.
    const CostCase cases[] = {
        {"HQ of rating 5 at 100", [&](Game& g) { hq_names(g, {{"A", 5}}, 100); }, kHqType, 125},
        {"HQ of rating 3 at 110", [&](Game& g) { hq_names(g, {{"A", 3}}, 110); }, kHqType, 127},
        {"no free HQ name", [&](Game& g) { hq_names(g, {}, 100); }, kHqType, 130},
        {"a destroyed corps at half of 75",
         [](Game& g) {
             // The asterisk marks the name of a destroyed unit, which is rebuilt at the
             // reformation percentage: 50 percent of 75 is 37.5, rounded up to 38.
             g.country(1)->unit_build_info->name_array->item(kCorpsType)->extend("Gone*");
             g.country(1)->unit_build_info->cost_array->put(75, kCorpsType);
             g.campaign->reinforce_reformation_list->i_th(kCorpsType + 1)->reformation_cost = 50;
         },
         kCorpsType, 38},
    };
    for (const CostCase& c : cases) {
        SCOPED_TRACE(c.what);
        start(c.prepare);
        open({[&](DialogDriver& d) {
                  // The HQ type is already selected when the dialog opens, so only other types
                  // need a click.
                  if (c.type != kHqType) select_type(d, c.type);
              },
              [&](DialogDriver&) { EXPECT_EQ(dialog().original_cost, c.original_cost); }});
    }
}

TEST_F(Purchase, ExceededBuildsWithSoftLimits) {
    // The unit about to be bought counts too. With a limit of 4, three units give 3 + 1 - 4 = 0,
    // four give 1 and six give 3.
    for (auto [units, exceeded] : {std::pair{3, 0}, {4, 1}, {6, 3}}) {
        SCOPED_TRACE(units);
        // The names come from a structured binding, which a C++17 lambda can't capture directly,
        // hence the copy under the same name.
        start([units = units](Game& g) {
            g.options->soft_build_limits = true;
            g.country(1)->unit_build_info->limit_array->put(4, kCorpsType);
            // Spreads the units over rows of three so that no two share a position: the first goes
            // to {1, 1} and the sixth to {3, 2}.
            for (int i = 0; i < units; ++i) g.add_unit(make_unit<LandUnit>(kCorpsType, 1), {1 + i % 3, 1 + i / 3});
        });
        open({[this](DialogDriver& d) { select_type(d, kCorpsType); },
              [&, exceeded = exceeded](DialogDriver&) { EXPECT_EQ(dialog().unit->exceeded_builds, exceeded); }});
    }
}

struct ColorCase {
    const char* what;
    std::function<void(Game&)> prepare;
    plat::gfx::ColorRef color;
};

TEST_F(Purchase, CostLineColour) {
    const ColorCase cases[] = {
        {"affordable", [](Game& g) { g.country(1)->mpp = 500; }, white},
        {"more than the payer has", [](Game& g) { g.country(1)->mpp = 50; }, light_red_font_color},
        {"at the build limit",
         [](Game& g) {
             g.country(1)->mpp = 500;
             // One corps against a limit of 1 greys the line, although 500 MPP would pay for it.
             g.country(1)->unit_build_info->limit_array->put(1, kCorpsType);
             g.add_unit(make_unit<LandUnit>(kCorpsType, 1), {2, 2});
         },
         medium_grey_font_color},
        {"past the build limit: the MPP rule",
         [](Game& g) {
             g.country(1)->mpp = 500;
             // One corps against a limit of 0 is over the limit, not at it. Grey depends on the
             // two being equal, so here the colour follows the MPP again.
             g.country(1)->unit_build_info->limit_array->put(0, kCorpsType);
             g.add_unit(make_unit<LandUnit>(kCorpsType, 1), {2, 2});
         },
         white},
        {"the game is over",
         [](Game& g) {
             g.country(1)->mpp = 500;
             // Once the game is over, majors of alignment 2 are listed first. Swapping the sides
             // of countries 1 and 2 therefore keeps country 1 as the selected major, and with its
             // 500 MPP the red can't come from a lack of funds.
             g.campaign->game_over = true;
             g.country(1)->alignment = 2;
             g.country(2)->alignment = 1;
         },
         light_red_font_color},
    };
    for (const ColorCase& c : cases) {
        SCOPED_TRACE(c.what);
        start(c.prepare);
        open({[this](DialogDriver& d) { select_type(d, kCorpsType); },
              [&](DialogDriver&) {
                  const plat::gfx::TextDrawn* line = cost_line();
                  ASSERT_NE(line, nullptr);
                  EXPECT_EQ(line->color, c.color);
                  // The price is the same in each case; limits and the end of the game change the
                  // colour only.
                  EXPECT_EQ(line->text, "REINFORCE_UNIT_DIALOG_TEXT_3 = 100 MPP");
              }});
    }
}

TEST_F(Purchase, BuyingQueuesTheUnitByDateAndChargesTheMajor) {
    // Must be the current date of the campaign that start() builds, because the due dates below
    // are counted from it.
    const Date today = Date::make(1914, 8, 1);
    start([&](Game& g) {
        g.options->production_delay = true;
        g.country(1)->mpp = 300;
        g.country(1)->unit_build_info->delay_array->put(2, kCorpsType);
        g.country(1)->unit_build_info->name_array->item(kCorpsType)->extend("Alpha");
        // Two queued units: one due before the new one's date, one the same day.
        for (int32_t days : {30, 60}) {
            // The queued units are HQs, so the new corps can be recognised in the queue by its
            // type alone.
            auto queued = make_unit<LandUnit>(kHqType, 1);
            g.country(1)->production_list->extend(ProductionStruct::make(queued, today.plus_days(days), false, {}));
        }
    });
    open({[this](DialogDriver& d) { select_type(d, kCorpsType); },
          [&](DialogDriver& d) { buy(d, plat::ui::IDYES); },
          [&](DialogDriver&) {
              EXPECT_EQ(country(1).mpp, 200);
              // The cost is also entered in the record of spending, at its last entry, and must
              // match what was taken from the major: 300 - 100 = 200.
              EXPECT_EQ(country(1).losses->mpp_units_spent_list->last(), 100);
              const SortedList<Ref<ProductionStruct>>& queue = *country(1).production_list;
              ASSERT_EQ(queue.count(), 3);
              // Delay 2 is 60 days: the new record goes before the one of the same date.
              EXPECT_EQ(queue.i_th(2)->unit->id, kCorpsType);
              EXPECT_EQ(queue.i_th(2)->date, today.plus_days(60));
              EXPECT_EQ(queue.i_th(2)->unit->name, "Alpha");
              EXPECT_EQ(queue.i_th(2)->unit->control_id, 1);
              EXPECT_FALSE(queue.i_th(2)->destination_position.has_value());
              // "Alpha" was the only name and the queued unit now bears it, so a unit in
              // production takes a name just as one on the map does. What is left of `name` is the
              // underscore alone.
              EXPECT_TRUE(dialog().name_data_list.is_empty());
              EXPECT_EQ(dialog().name, "_");
          }});
}

// The unit gets the name picked in the list, not the list's first: names sort by their characters, so
// "10e" comes before "6e".
TEST_F(Purchase, TheUnitBoughtBearsTheNamePicked) {
    start([](Game& g) {
        // Enough for both purchases of this test at 100 each.
        g.country(1)->mpp = 300;
        auto& names = *g.country(1)->unit_build_info->name_array->item(kCorpsType);
        // Sorted, these are "10e", "1re" and "6e", since '0' comes before 'r' in the second
        // character. The third row is therefore "6e Korps".
        for (const char* n : {"6e Korps", "10e Korps", "1re Korps"}) names.extend(n);
    });
    open({[this](DialogDriver& d) { select_type(d, kCorpsType); },
          [this](DialogDriver& d) { click_name_row(d, 3); },
          [this](DialogDriver& d) {
              EXPECT_EQ(dialog().name, "6e Korps_");
              buy(d, plat::ui::IDYES);
          },
          [this](DialogDriver& d) {
              ASSERT_EQ(country(1).production_list->count(), 1);
              EXPECT_EQ(country(1).production_list->first()->unit->name, "6e Korps");
              // The next purchase offers the first free name again.
              EXPECT_EQ(dialog().name, "10e Korps_");
              buy(d, plat::ui::IDYES);
          },
          [this](DialogDriver&) {
              // A record of the same date goes before the ones queued earlier.
              ASSERT_EQ(country(1).production_list->count(), 2);
              EXPECT_EQ(country(1).production_list->first()->unit->name, "10e Korps");
          }});
}

// The question copies the screen into the back buffer for its background; once it is answered the
// buffer is the dialog at rest again, so the texts drawn on the screen only (the available MPP, the
// name entry) are redrawn over their clean background, not over the texts they replace.
TEST_F(Purchase, TheBufferIsAtRestAgainOnceTheQuestionIsAnswered) {
    start([](Game& g) { g.country(1)->mpp = 300; });
    // Filled by one step and compared by a later one, so it has to live outside them; open()
    // returns only after both have run.
    std::vector<plat::gfx::ColorRef> at_rest;
    auto buffer_under_the_screen_texts = [this] {
        std::vector<plat::gfx::ColorRef> pixels;
        for (const plat::gfx::Rect& r : {dialog().available_mpp_value_rect(), dialog().name_entry_rect()})
            for (int y = r.top; y < r.bottom; ++y)
                for (int x = r.left; x < r.right; ++x)
                    pixels.push_back(dialog().client_buffer_dc->get_pixel(x, y));
        return pixels;
    };
    open({[&](DialogDriver& d) {
              select_type(d, kCorpsType);
              at_rest = buffer_under_the_screen_texts();
          },
          [&](DialogDriver& d) { buy(d, plat::ui::IDYES); },
          [&](DialogDriver&) {
              // Shows that the purchase went through. The available MPP has changed from 300 to
              // 200, so text left in the buffer would make the pixels differ.
              EXPECT_EQ(country(1).mpp, 200);
              EXPECT_EQ(buffer_under_the_screen_texts(), at_rest);
          }});
}

TEST_F(Purchase, ADestroyedNameIsRebuiltWithoutItsMark) {
    start([](Game& g) {
        g.country(1)->mpp = 300;
        g.country(1)->unit_build_info->name_array->item(kCorpsType)->extend("Gone*");
        g.campaign->reinforce_reformation_list->i_th(kCorpsType + 1)->reformation_cost = 50;
    });
    open({[this](DialogDriver& d) { select_type(d, kCorpsType); },
          [&](DialogDriver& d) { buy(d, plat::ui::IDYES); },
          [&](DialogDriver&) {
              // Half of the cost of 100 was charged: 300 - 50 = 250.
              EXPECT_EQ(country(1).mpp, 250);
              EXPECT_EQ(country(1).production_list->first()->unit->name, "Gone");
              // The mark is gone from the country's own list too, and the name is still there
              // once, not added a second time.
              EXPECT_EQ(std::vector<std::string>(names(1, kCorpsType).begin(), names(1, kCorpsType).end()),
                        std::vector<std::string>{"Gone"});
          }});
}

TEST_F(Purchase, NothingIsBoughtWithoutYesMppOrAGame) {
    // "No" to the question.
    start([](Game& g) { g.country(1)->mpp = 300; });
    open({[this](DialogDriver& d) { select_type(d, kCorpsType); }, [&](DialogDriver& d) { buy(d, plat::ui::IDNO); },
          [&](DialogDriver&) {
              EXPECT_EQ(country(1).mpp, 300);
              EXPECT_TRUE(country(1).production_list->is_empty());
          }});
    // Short of MPP: the warning and nothing else.
    start([](Game& g) { g.country(1)->mpp = 99; });
    open({[this](DialogDriver& d) { select_type(d, kCorpsType); },
          [&](DialogDriver& d) {
              // Only the warning is scripted, since the question must not come up when the MPP are
              // too few.
              nb->script.expect_modal("information_message_dialog")
                  .inspect([this](Window&) {
                      const InformationMessageDialog& box = dialog().information_message_dialog();
                      EXPECT_EQ(box.title, "WARNING");
                      EXPECT_EQ(box.message_3, "GAME_RESEARCH_WARNING_1");
                  })
                  .end_with(1);
              d.command(40001);
          },
          [&](DialogDriver&) {
              EXPECT_EQ(country(1).mpp, 99);
              EXPECT_TRUE(country(1).production_list->is_empty());
          }});
    // The game is over: no question at all.
    start([](Game& g) {
        // The MPP would be enough, so the empty queue is due to the end of the game alone. No
        // message box is scripted for this command.
        g.country(1)->mpp = 300;
        g.campaign->game_over = true;
    });
    open({[](DialogDriver& d) { d.command(40001); },
          [&](DialogDriver&) { EXPECT_TRUE(country(1).production_list->is_empty()); }});
}

TEST_F(Purchase, AMinorsUnitIsPaidByItsMajorAndArrivesInTheNewUnitsDialog) {
    start([](Game& g) {
        Country& minor = *g.country(12);
        minor.alignment = 1;
        // 100 is the lowest mobilization that puts a minor in the country list; at 99 it would be
        // missing and the click on row 2 would not select it.
        minor.mobilization = 100;
        minor.parent_id = 1;
        g.country(1)->mpp = 300;
        // With nothing of its own, the minor could not pay, which shows that the 100 MPP come from
        // its major.
        minor.mpp = 0;
    });
    open({[this](DialogDriver& d) {
              // Row 1 is the major itself and its minors follow, so row 2 is country 12.
              const plat::gfx::Point p = row_centre(dialog().country_row_rect(), 2);
              d.click(p.x, p.y);
          },
          [this](DialogDriver& d) {
              EXPECT_EQ(dialog().last_country_selected, 12);
              EXPECT_EQ(PurchaseUnitDialog::button_states().item(0), 0);
              select_type(d, kTankType);
          },
          [&](DialogDriver& d) { buy(d, plat::ui::IDYES); }});
    EXPECT_EQ(country(1).mpp, 200);
    // The unit is queued with the minor that bought it, although the major has paid.
    ASSERT_EQ(country(12).production_list->count(), 1);
    EXPECT_TRUE(main().new_units_dialog_popup);
    // No production delay was set up, and the unit is available as soon as the purchase dialog has
    // closed.
    EXPECT_TRUE(game().new_units_available());
    nb->script.expect_modal("new_units_dialog")
        .inspect([this](Window& w) {
            EXPECT_EQ(main().new_units_dialog().production_list.count(), 1);
            EXPECT_EQ(main().new_units_dialog().production_list.first()->id, kTankType);
            DialogDriver(*nb, w).click_button(1);
        });
    main().new_units_dialog().run();
}

TEST_F(Purchase, LevelArrowsStayBetweenTheInitialLevelAndTheResearchedOne) {
    // Level 2 at position 0 of the research levels is what limits the first level of a corps.
    start([](Game& g) { g.country(1)->research->level_array->put(2, 0); });
    auto click_rect = [](DialogDriver& d, const plat::gfx::Rect& r) { d.click((r.left + r.right) / 2, (r.top + r.bottom) / 2); };
    // Holds the index of the unit at its initial level. It rises and falls by one with the level,
    // so the later steps compare against it.
    int32_t index = 0;
    open({[this](DialogDriver& d) { select_type(d, kCorpsType); },
          [&](DialogDriver& d) {
              EXPECT_EQ(dialog().max_level_1, 2);
              index = dialog().unit->index;
              click_rect(d, dialog().level_1_up_arrow_rect());
          },
          [&](DialogDriver& d) {
              EXPECT_EQ(dialog().unit->level_1, 1);
              EXPECT_EQ(dialog().unit->index, index + 1);
              click_rect(d, dialog().level_1_up_arrow_rect());
          },
          [&](DialogDriver& d) {
              EXPECT_EQ(dialog().unit->level_1, 2);
              EXPECT_EQ(dialog().unit->index, index + 2);
              click_rect(d, dialog().level_1_up_arrow_rect());
          },
          [&](DialogDriver& d) {
              // The third click upwards had no effect, as level 2 is the researched one.
              EXPECT_EQ(dialog().unit->level_1, 2);
              click_rect(d, dialog().level_1_down_arrow_rect());
              click_rect(d, dialog().level_1_down_arrow_rect());
              // Three clicks down from level 2 are one more than needed: 2, 1, 0, and the last
              // must change nothing.
              click_rect(d, dialog().level_1_down_arrow_rect());
          },
          [&](DialogDriver&) {
              EXPECT_EQ(dialog().unit->level_1, 0);
              EXPECT_EQ(dialog().unit->index, index);
          }});
}

TEST_F(Purchase, TheThirdButtonAsksForTheNewUnitsDialogAndEscDoesNot) {
    start();
    // Cleared first, so that finding it set later can only be due to a way of closing the dialog.
    main().new_units_dialog_popup = false;
    nb->script.expect_modal("purchase_unit_dialog").key(plat::ui::VK_ESCAPE);
    // Esc gives the same result as the third button, 2. The result alone can't tell them apart;
    // only the flag for the new units dialog does.
    EXPECT_EQ(dialog().run(), 2);
    EXPECT_FALSE(main().new_units_dialog_popup);
    // Without steps, open() does nothing but click the third button.
    open({});
    EXPECT_EQ(dialog().result_id(), 2);
    EXPECT_TRUE(main().new_units_dialog_popup);
}


TEST_F(Purchase, LevelLinesNameTheCategoryAndSetTheBounds) {
    // `lines` holds the expected texts with their colours from top to bottom, and `max_level_1`
    // the upper bound that drawing them sets for the first level.
    struct LevelCase {
        const char* what;
        int32_t type;
        bool disable_first;
        std::vector<std::pair<std::string, plat::gfx::ColorRef>> lines;
        int32_t max_level_1;
    };
    // A line reads as the category, the unit's level and, in brackets, the highest level open to
    // it. It is white if that is above 0 and grey if it is 0.
    const LevelCase cases[] = {
        {"a garrison has no lines", 1, false, {}, 0},
        {"tank group", kTankType, false,
         {{"ARMORED_WARFARE 0 (3)", white}, {"ANTI_AIRCRAFT_RADAR 0 (0)", grey}, {"MOTORIZATION 0 (0)", grey}}, 3},
        {"a disabled first line", kTankType, true,
         {{"ANTI_AIRCRAFT_RADAR 0 (0)", grey}, {"MOTORIZATION 0 (0)", grey}}, 0},
    };
    for (const LevelCase& c : cases) {
        SCOPED_TRACE(c.what);
        start([&](Game& g) {
            g.country(1)->research->level_array->put(3, 1);
            // Puts 1 at position 1 of the type's disable list. The first line then disappears, the
            // others move up, and max_level_1 is 0 in spite of the researched level 3.
            if (c.disable_first) g.country(1)->research->upgrade_disable_list->i_th(c.type + 1)->put(1, 1);
        });
        open({[&](DialogDriver& d) {
                  select_type(d, c.type);
                  nb->texts.clear();
              },
              [&](DialogDriver&) {
                  // Opening the dialog and selecting the type have already drawn these lines.
                  // Clearing the record and drawing once more leaves exactly one set to compare.
                  nb->texts.clear();
                  dialog().draw_unit_level_text_to_buffer();
                  std::vector<std::pair<std::string, plat::gfx::ColorRef>> lines;
                  for (const auto& t : nb->texts)
                      if (t.color != black) lines.emplace_back(t.text, t.color);
                  EXPECT_EQ(lines, c.lines);
                  EXPECT_EQ(dialog().max_level_1, c.max_level_1);
              }});
    }
}

TEST_F(Purchase, BuyingIsOpenFromTheStartAndAFlagClickSelectsTheMajor) {
    // Gives the side to move a second major and with it a second flag to click.
    start([](Game& g) { g.country(3)->alignment = 1; });
    open({[this](DialogDriver& d) {
              // The first country of the first major counts as chosen.
              EXPECT_EQ(PurchaseUnitDialog::button_states().item(0), 0);
              EXPECT_EQ(profile_frame(d.pixel(d.button_face(0).x, d.button_face(0).y), skin_folder(),
                                      "menu_buttons.bmp", 4),
                        1);
              // The selected major's flag again: nothing changes.
              const plat::gfx::Rect first = dialog().flag_rect(1);
              d.click((first.left + first.right) / 2, (first.top + first.bottom) / 2);
          },
          [this](DialogDriver& d) {
              EXPECT_EQ(PurchaseUnitDialog::button_states().item(0), 0);
              const plat::gfx::Rect second = dialog().flag_rect(2);
              d.click((second.left + second.right) / 2, (second.top + second.bottom) / 2);
          },
          [this](DialogDriver& d) {
              // Choosing another major rebuilds what depends on it: the country list holds country
              // 3 alone, the unit type goes back to the first, and the unit on offer belongs to
              // the new country.
              EXPECT_EQ(dialog().last_major_selected, 3);
              EXPECT_EQ(items_of(dialog().country_list), std::vector<int32_t>{3});
              EXPECT_EQ(dialog().last_unit_selected, 0);
              EXPECT_EQ(dialog().unit->country_id, 3);
              EXPECT_EQ(PurchaseUnitDialog::button_states().item(0), 0);
              EXPECT_EQ(profile_frame(d.pixel(d.button_face(0).x, d.button_face(0).y), skin_folder(),
                                      "menu_buttons.bmp", 4),
                        1);
          }});
}

}  // namespace
}  // namespace qz7::test
