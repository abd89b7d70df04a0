/*
 * Plays the research dialog and the table dialog it opens on a scripted null platform, and checks
 * rules, drawing, layout and keys by what the player would see. A test first calls start, which
 * builds a game with the same research figures for eight majors and then lets the case change
 * them. It then hands open a list of steps, which are queued on the script and run while the
 * dialog's modal run is in progress. A box that a step brings up has to be expected on the script
 * before the click that opens it. The results are read from the game's own data, the recorded
 * texts, the pixels and the count of selection sounds.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "dialogs/messages/message_boxes.h"
#include "dialogs/research/research_dialog.h"
#include "dialogs/research/research_table_dialog.h"
#include "engine/game.h"
#include "platform/null/script.h"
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

using ResearchStep = std::function<void(DialogDriver&)>;

// Copies the list into a vector, so that gtest can compare it with a literal and print both sides
// when they differ.
std::vector<int32_t> research_items(const List<int32_t>& list) {
    return {list.begin(), list.end()};
}

// Takes a copy of the chits of all 20 categories, so that a later state can be compared with an
// earlier one by value.
std::vector<int32_t> research_items_of(const Research& r) {
    std::vector<int32_t> chits;
    for (int32_t i = 0; i < 20; ++i) chits.push_back(r.chit_array->item(i));
    return chits;
}

// Integer division rounds an odd sum: the flag at {138, 156, 173, 178} gives (155, 167), still
// well inside the rectangle.
Point research_centre(const Rect& r) {
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

// One research category as a case sets it.
struct ResearchCategory {
    // A case may give just the leading values and leave the rest at these defaults: {10, 3} is a
    // cost of 10 with 3 chits, at most 5 chits, and level 0 of 5.
    int32_t cost = 10, chits = 0, max_chits = 5, level = 0, max_level = 5;
};

// Major 1 is the Axis major to move, major 2 the Allied one; every other major stands neutral.
class ResearchDialogs : public DialogTest {
  protected:
    // Sets the defaults first and runs prepare last, so a case states just the figures it cares
    // about. Tests with a table of cases call this again for each row, which keeps one row's
    // purchases out of the next.
    void start(const std::function<void(Game&)>& prepare = {}, bool axis_turn = true) {
        start_game(CampaignBuilder().build(), axis_turn);
        // Drops the texts recorded so far, so that the counts and searches in a test don't pick up
        // what an earlier case drew.
        nb->texts.clear();
        for (int32_t id = 1; id <= 8; ++id) {
            Research& r = research(id);
            // The category number passed to set starts at 1, hence i + 1, which covers 1 to 20.
            for (int32_t i = 0; i < 20; ++i) set(id, i + 1, ResearchCategory{});
            r.max_mpp = 500;
            country(id).mpp = 200;
            List<int32_t>& spent = *country(id).losses->mpp_research_spent_list;
            // Leaves exactly two entries, 5 and 7. A purchase adds its price to the last one, so
            // buying for 10 gives {5, 17} and the 5 must stay as it is.
            spent.wipe_out();
            spent.extend(5);
            spent.extend(7);
        }
        // Has to come after the loop, which would otherwise overwrite what the case sets.
        if (prepare) prepare(game());
    }
    // Looked up through the main window at each call, so no reference is kept from one start to
    // the next.
    Game& game() { return *main().game; }
    Country& country(int32_t id) { return *game().country(id); }
    Research& research(int32_t id) { return *country(id).research; }
    ResearchDialog& dialog() { return main().research_dialog(); }
    // Takes k from 1 to 20, while the arrays count from 0. Note the order of put: the value comes
    // first, then the index.
    void set(int32_t id, int32_t k, const ResearchCategory& c) {
        Research& r = research(id);
        r.cost_array->put(c.cost, k - 1);
        r.chit_array->put(c.chits, k - 1);
        r.max_chits_array->put(c.max_chits, k - 1);
        r.level_array->put(c.level, k - 1);
        r.max_level_array->put(c.max_level, k - 1);
    }
    int32_t chits(int32_t id, int32_t k) { return research(id).chit_array->item(k - 1); }
    // Opens the dialog, runs the steps in turn and closes it with its first button.
    void open(const std::vector<ResearchStep>& steps) {
        // The expectation must stand before run is called below, because run does not return until
        // the script has closed the dialog. Each step becomes an inspection of its own, so a step
        // that acts is followed by another that reads the outcome.
        auto& e = nb->script.expect_modal("research_dialog");
        // The step is copied into the lambda since the lambda runs later, inside run. What the
        // step itself captured by reference must live until open returns, which holds for the
        // locals of the calling test.
        for (const ResearchStep& step : steps) e.inspect([this, step](Window& w) {
            DialogDriver d(*nb, w);
            step(d);
        });
        // Queued after all the steps, this click ends the modal run, and the first button gives
        // the result 1 checked below.
        e.inspect([this](Window& w) { DialogDriver(*nb, w).click_button(0); });
        EXPECT_EQ(dialog().run(), 1);
        // Catches a box that a step expected but that never opened, which no check inside the box
        // could report.
        EXPECT_TRUE(nb->script.all_expectations_met()) << nb->script.unmet();
    }
    // Counts whole texts that match exactly, over everything recorded since start cleared the
    // list, including repeated draws of the same text.
    int count_texts(const std::string& text) const {
        int n = 0;
        for (const auto& t : nb->texts) n += t.text == text;
        return n;
    }
    // Counts draws by their rectangle whatever the text, which shows a redraw even when the figure
    // has not changed.
    int count_texts_in(const Rect& r) const {
        int n = 0;
        for (const auto& t : nb->texts) n += t.rect == r;
        return n;
    }
    InterfaceFolder plain() const { return InterfaceFolder::plain; }
};

// ---- Funding

struct FundingCase {
    const char* what;
    ResearchCategory bought;     // category 1, the one clicked
    ResearchCategory other;      // category 2, whose chits make up the rest of the funding
    // The ceiling on funding and the MPP in hand. A purchase is tested against both, the ceiling
    // first.
    int32_t max_mpp, mpp;
    // True clicks the down arrow of category 1, false the up arrow.
    bool sale;
    const char* box;      // the box class that opens
    const char* title;    // its title and message, as the key-echo texts read
    std::string message;
    int answer;           // how the box is closed
    // spent_after is the last entry of the spending list, which starts at 7.
    int32_t chits_after, mpp_after, spent_after;
};

// A purchase is refused when the funding has reached its ceiling, when the price would take it
// past the ceiling, or when the price exceeds the MPP, in that order. With 3 chits at 10 the
// funding is 30: a ceiling of 30 refuses even a price of 0, while a ceiling of 40 lets a price of
// 10 through to the question. A sale pays back half the price rounded down, so 7 gives 3 and 1
// gives 0, and 9998 + 3 is held at 9999. Answer 6 accepts and 7 declines.
TEST_F(ResearchDialogs, FundingRulesAskWarnAndPay) {
    // The price stands between the two keys. One string serves all the rows that ask about a
    // purchase, since in each of them the price is 10.
    const std::string question = "GAME_RESEARCH_TEXT_5 10 GAME_RESEARCH_TEXT_6";
    const FundingCase cases[] = {
        {"funding at its ceiling refuses even a free chit, naming the ceiling", {0, 0}, {10, 3}, 30, 200, false,
         "information_message_dialog", "WARNING", "GAME_RESEARCH_TEXT_7 = 30 MPP. GAME_RESEARCH_WARNING_2", 1, 0,
         200, 7},
        {"reaching the ceiling exactly is asked", {10, 0}, {10, 3}, 40, 200, false, "question_message_dialog",
         "GAME_RESEARCH_TEXT_4", question, 6, 1, 190, 17},
        {"a price equal to the MPP spends them all", {10, 0}, {}, 500, 10, false, "question_message_dialog",
         "GAME_RESEARCH_TEXT_4", question, 6, 1, 0, 17},
        {"short of MPP with the ceiling broken warns of the ceiling only", {50, 0}, {10, 3}, 40, 10, false,
         "information_message_dialog", "WARNING", "GAME_RESEARCH_TEXT_7 = 40 MPP. GAME_RESEARCH_WARNING_2", 1, 0,
         10, 7},
        {"short of MPP", {50, 0}, {}, 500, 10, false, "information_message_dialog", "WARNING",
         "GAME_RESEARCH_WARNING_1", 1, 0, 10, 7},
        {"no to the purchase", {10, 0}, {}, 500, 200, false, "question_message_dialog", "GAME_RESEARCH_TEXT_4",
         question, 7, 0, 200, 7},
        {"a sale of 7 refunds 3 and keeps the spending", {7, 2}, {}, 500, 100, true, "question_message_dialog",
         "GAME_RESEARCH_TEXT_2", "GAME_RESEARCH_TEXT_3", 6, 1, 103, 7},
        {"a sale of 1 refunds nothing", {1, 1}, {}, 500, 100, true, "question_message_dialog",
         "GAME_RESEARCH_TEXT_2", "GAME_RESEARCH_TEXT_3", 6, 0, 100, 7},
        {"a refund stops at 9999", {7, 1}, {}, 500, 9998, true, "question_message_dialog", "GAME_RESEARCH_TEXT_2",
         "GAME_RESEARCH_TEXT_3", 6, 0, 9999, 7},
        {"no to the sale", {7, 1}, {}, 500, 100, true, "question_message_dialog", "GAME_RESEARCH_TEXT_2",
         "GAME_RESEARCH_TEXT_3", 7, 1, 100, 7},
    };
    for (const FundingCase& c : cases) {
        SCOPED_TRACE(c.what);
        // These settings replace the defaults of 500 and 200 that start has just written.
        start([&](Game&) {
            set(1, 1, c.bought);
            set(1, 2, c.other);
            research(1).max_mpp = c.max_mpp;
            country(1).mpp = c.mpp;
        });
        // Written while the box is up and read in the next step, so it has to live outside both
        // lambdas.
        int redraws_before = 0;
        open({[&](DialogDriver& d) {
                  const Point p = research_centre(c.sale ? dialog().down_arrow_rect(1) : dialog().up_arrow_rect(1));
                  // Expected before the click, because the release in that click is what opens the
                  // box.
                  nb->script.expect_modal(c.box)
                      .inspect([&](Window& w) {
                          // A cast to a reference throws when the window is of another type, so a
                          // wrong kind of box cannot pass unnoticed.
                          const auto& box = dynamic_cast<const MessageDialog&>(w);
                          EXPECT_EQ(box.title, c.title);
                          EXPECT_EQ(box.message_1, "");
                          EXPECT_EQ(box.message_3, c.message);
                          EXPECT_EQ(box.text_color, white);
                          // Nothing changes while the player decides.
                          EXPECT_EQ(chits(1, 1), c.bought.chits);
                          // The dialog counts as unpainted while the box is up, and the next step
                          // finds it painted again once the box has closed.
                          EXPECT_FALSE(dialog().painted);
                          // Counted while the box is still open, so any rise seen in the next step
                          // comes from drawing done after that point.
                          redraws_before = count_texts_in(dialog().chits_text_rect(1));
                      })
                      .end_with(c.answer);
                  d.click(p.x, p.y);
              },
              [&](DialogDriver&) {
                  EXPECT_EQ(chits(1, 1), c.chits_after);
                  EXPECT_EQ(country(1).mpp, c.mpp_after);
                  // A sale leaves the spending alone: the refund goes to the MPP, and the last
                  // entry stays at 7.
                  EXPECT_EQ(research_items(*country(1).losses->mpp_research_spent_list),
                            (std::vector<int32_t>{5, c.spent_after}));
                  // Whatever the answer, the research box shows the figures again.
                  EXPECT_GT(count_texts_in(dialog().chits_text_rect(1)), redraws_before);
                  EXPECT_TRUE(dialog().painted);
              }});
    }
}

// A chit changes hands only when press and release fall on the same arrow. No box is expected on
// the script here, so one that opened would fail the test.
TEST_F(ResearchDialogs, AReleaseOffThePressedArrowFundsNothingNowOrLater) {
    start();
    open({[this](DialogDriver& d) {
              const Point up = research_centre(dialog().up_arrow_rect(3));
              // The press just marks the arrow; the question would come at the release.
              d.press(up.x, up.y);
              // Slid off onto the next category's arrow, and released there.
              const Point other = research_centre(dialog().up_arrow_rect(4));
              d.release(other.x, other.y);
          },
          [this](DialogDriver& d) {
              // The marks are indexed from 0, so entry 2 belongs to category 3. Any release clears
              // the mark, wherever it falls.
              EXPECT_FALSE(dialog().up_arrow_down[2]);
              // A later release on the first arrow without a press of its own opens no box.
              const Point up = research_centre(dialog().up_arrow_rect(3));
              d.release(up.x, up.y);
          },
          [this](DialogDriver& d) {
              EXPECT_EQ(chits(1, 3), 0);
              EXPECT_EQ(chits(1, 4), 0);
              EXPECT_EQ(country(1).mpp, 200);
              // The line between the two arrows of a pair hits neither.
              const Rect up = dialog().up_arrow_rect(3);
              // The bottom of the up arrow is also the top of the down arrow, as the layout test
              // checks. The hit test must leave this shared row out of both, or one press could
              // mark two arrows.
              d.press((up.left + up.right) / 2, up.bottom);
          },
          [this](DialogDriver&) {
              EXPECT_FALSE(dialog().up_arrow_down[2]);
              EXPECT_FALSE(dialog().down_arrow_down[2]);
          }});
}

// ---- Presses and the looks of the arrow pairs

struct PairCase {
    const char* what;
    ResearchCategory category;
    // The bitmap in the skin folder from which the pair is drawn.
    const char* look;
    // Whether a press on that half leaves its mark.
    bool up_taken, down_taken;
};

// The down arrow needs at least one chit. The up arrow needs room below the most chits and a level
// that is not the highest. Looks and presses are stated separately because they need not agree:
// with no chits at the highest level the pair still draws small_arrowsb.bmp though neither half
// takes a press, and at level 6 of 5 it draws small_arrowsa.bmp though both do.
TEST_F(ResearchDialogs, ArrowPairsShowAndTakeWhatTheLimitsAllow) {
    const PairCase cases[] = {
        {"no chits", {10, 0, 5, 0, 5}, "small_arrowsb.bmp", true, false},
        {"no chits at the highest level", {10, 0, 5, 5, 5}, "small_arrowsb.bmp", false, false},
        {"no chits and none allowed", {10, 0, 0, 0, 5}, "small_arrowsb.bmp", false, false},
        {"chits at their most", {10, 5, 5, 0, 5}, "small_arrowsa.bmp", false, true},
        {"chits at the highest level", {10, 2, 5, 5, 5}, "small_arrowsa.bmp", false, true},
        {"a level past the highest", {10, 2, 5, 6, 5}, "small_arrowsa.bmp", true, true},
        {"room both ways", {10, 2, 5, 1, 5}, "small_arrows.bmp", true, true},
    };
    for (const PairCase& c : cases) {
        SCOPED_TRACE(c.what);
        start([&](Game&) { set(1, 7, c.category); });
        // Reset after start, so the count covers just the two presses of this case.
        sound->selections = 0;
        open({[&](DialogDriver& d) {
                  const Point up = research_centre(dialog().up_arrow_rect(7));
                  // The expected result is 1 where this bitmap is drawn; the test without a
                  // standing major expects 0 at the same kind of spot, where no arrows appear.
                  EXPECT_EQ(profile_frame(d.pixel(up.x, up.y), skin_folder(), c.look, 2), 1);
                  d.press(up.x, up.y);
              },
              [&](DialogDriver& d) {
                  // Entry 6 is category 7, the one the case sets.
                  EXPECT_EQ(dialog().up_arrow_down[6], c.up_taken);
                  const Point up = research_centre(dialog().up_arrow_rect(7));
                  // A taken press shows the held arrow on the screen.
                  EXPECT_EQ(profile_frame(d.pixel(up.x, up.y), skin_folder(), "small_down_arrowa.bmp", 1) == 1,
                            c.up_taken);
                  // Releasing over the category's name clears the mark without opening the
                  // question, and leaves the mouse free for the press on the other arrow.
                  const Point off = research_centre(dialog().research_text_rect(7));
                  d.release(off.x, off.y);
                  const Point down = research_centre(dialog().down_arrow_rect(7));
                  d.press(down.x, down.y);
              },
              [&](DialogDriver& d) {
                  EXPECT_EQ(dialog().down_arrow_down[6], c.down_taken);
                  // A press that is taken sounds once and a refused one is silent, so the count is
                  // 0, 1 or 2.
                  EXPECT_EQ(sound->selections, int(c.up_taken) + int(c.down_taken));
                  // The down arrow may still be held, and a release on it would ask about a sale
                  // that this test does not expect.
                  const Point off = research_centre(dialog().research_text_rect(7));
                  d.release(off.x, off.y);
              }});
    }
}

// Category 1 funds 60 x 2 = 120 and the others have no chits, so the funding stands exactly at the
// ceiling of 120. Category 12 has none of its chits and its level is the highest, which gives the
// grey and the light red variants beside the white ones.
TEST_F(ResearchDialogs, FiguresAndLinesAsTheyAreDrawn) {
    start([this](Game&) {
        set(1, 1, {60, 2, 5, 2, 5});
        set(1, 12, {25, 0, 5, 5, 5});
        research(1).max_mpp = 120;
        country(1).mpp = 180;
    });
    open({[this](DialogDriver&) {
        // Goes through the whole record without stopping at the first match, so it yields the
        // latest draw of that text, or null when it was never drawn. The pointer refers into the
        // recorded list and holds only while nothing more is drawn.
        auto drawn = [this](const std::string& text) -> const plat::gfx::TextDrawn* {
            const plat::gfx::TextDrawn* found = nullptr;
            for (const auto& t : nb->texts)
                if (t.text == text) found = &t;
            return found;
        };
        const auto* chits = drawn("60 x 2");
        // A failed ASSERT leaves just this lambda. That prevents the null pointer from being used,
        // while the step queued by open can still close the dialog.
        ASSERT_NE(chits, nullptr);
        EXPECT_EQ(chits->color, white);
        EXPECT_EQ(chits->rect, dialog().chits_text_rect(1));
        const auto* none = drawn("25 x 0");
        ASSERT_NE(none, nullptr);
        EXPECT_EQ(none->color, medium_grey_font_color);
        EXPECT_EQ(none->rect, dialog().chits_text_rect(12));
        const auto* level = drawn("2 (5)");
        ASSERT_NE(level, nullptr);
        EXPECT_EQ(level->color, white);
        const auto* top = drawn("5 (5)");
        ASSERT_NE(top, nullptr);
        EXPECT_EQ(top->color, light_red_font_color);
        EXPECT_EQ(top->rect, dialog().levels_text_rect(12));
        // The leading space is part of the drawn text, and the search compares whole strings.
        const auto* name = drawn(" INFANTRY_WEAPONS");
        ASSERT_NE(name, nullptr);
        EXPECT_EQ(name->rect, dialog().research_text_rect(1));
        // The funding at its ceiling greys its line; the other two stay gold.
        const auto* funding = drawn("120 MPP");
        ASSERT_NE(funding, nullptr);
        EXPECT_EQ(funding->rect, dialog().research_funding_mpp_text_rect());
        EXPECT_EQ(funding->color, medium_grey_font_color);
        const auto* available = drawn("180 MPP");
        ASSERT_NE(available, nullptr);
        EXPECT_EQ(available->color, gold_font_color);
        const auto* label = drawn("GAME_RESEARCH_TEXT_7 =");
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->rect, dialog().maximum_funding_mpp_label_rect());
    }});
}

// ---- Countries

struct MajorsCase {
    const char* what;
    std::function<void(Game&)> prepare;
    bool axis_turn;
    // The ids in the order of the flags, which the comparison checks too.
    std::vector<int32_t> majors;
};

// During play the list holds the majors of the side to move that have not surrendered, in order of
// id: with 1, 3, 4 and 5 on the Axis side and 4 surrendered it is {1, 3, 5}. Once the game is over
// both sides are listed, Allied first, and a surrender no longer matters, so 1 comes back at the
// end.
TEST_F(ResearchDialogs, TheDialogListsTheSideToMoveOrEveryMajorOnceTheGameIsOver) {
    const MajorsCase cases[] = {
        {"the Axis majors standing, by id",
         [](Game& g) {
             g.country(5)->alignment = 1;
             g.country(3)->alignment = 1;
             g.country(4)->alignment = 1;
             g.country(4)->surrendered = true;
         },
         true,
         {1, 3, 5}},
        {"the Allied turn", [](Game& g) { g.country(6)->alignment = 2; }, false, {2, 6}},
        {"game over: Allied then Axis, the surrendered too",
         [](Game& g) {
             g.campaign->game_over = true;
             g.country(1)->surrendered = true;
             g.country(3)->alignment = 2;
         },
         true,
         {2, 3, 1}},
    };
    for (const MajorsCase& c : cases) {
        SCOPED_TRACE(c.what);
        start(c.prepare, c.axis_turn);
        open({[&](DialogDriver& d) {
            EXPECT_EQ(research_items(dialog().major_country_list), c.majors);
            // The dialog opens with the first major in its list already chosen.
            EXPECT_EQ(dialog().last_major_selected, c.majors.front());
            // The first flag wears the highlight.
            const Rect f = dialog().flag_rect(1);
            // The highlight reaches beyond the flag, so it is looked for 3 pixels outside the top
            // left corner, where the flag itself cannot cover it.
            EXPECT_EQ(profile_frame(d.pixel(f.left - 3, f.top - 3), plain(), "flag_highlight_sprites.bmp", 8), 7);
        }});
    }
}

// The choice takes effect when the button goes down, unlike the arrows, which act at the release.
TEST_F(ResearchDialogs, AFlagChoosesItsMajorAtThePress) {
    start([this](Game& g) {
        g.country(3)->alignment = 1;
        // An amount that no other major has, so finding it among the texts proves that the figures
        // of major 3 were drawn.
        country(3).mpp = 4321;
        set(3, 1, {60, 2, 5, 2, 5});
    });
    sound->selections = 0;
    open({[this](DialogDriver& d) {
              const Point own = research_centre(dialog().flag_rect(1));
              d.press(own.x, own.y);
              d.release(own.x, own.y);
          },
          [this](DialogDriver& d) {
              // The flag already shown does nothing, not even a sound.
              EXPECT_EQ(sound->selections, 0);
              // The list is {1, 3}, so the second flag belongs to major 3. The press is left
              // without a release until the next step has checked the choice.
              const Point other = research_centre(dialog().flag_rect(2));
              d.press(other.x, other.y);
          },
          [this](DialogDriver& d) {
              EXPECT_EQ(dialog().last_major_selected, 3);
              EXPECT_EQ(sound->selections, 1);
              EXPECT_GT(count_texts("4321 MPP"), 0);
              EXPECT_GT(count_texts("60 x 2"), 0);
              const Rect first = dialog().flag_rect(1), second = dialog().flag_rect(2);
              EXPECT_EQ(profile_frame(d.pixel(second.left - 3, second.top - 3), plain(), "flag_highlight_sprites.bmp", 8),
                        7);
              // The highlight must also be gone from the flag that was chosen before, not merely
              // be added to the new one.
              EXPECT_EQ(profile_frame(d.pixel(first.left - 3, first.top - 3), plain(), "flag_highlight_sprites.bmp", 8),
                        0);
              const Point p = research_centre(second);
              d.release(p.x, p.y);
          }});
    // The next opening starts on the first major again.
    open({[this](DialogDriver&) { EXPECT_EQ(dialog().last_major_selected, 1); }});
}

// Surrendering major 1 empties the list, because it is the only Axis major by default. The dialog
// must still open and give access to the table and to its close button.
TEST_F(ResearchDialogs, WithNoMajorStandingOnlyTheButtonsWork) {
    start([](Game& g) { g.country(1)->surrendered = true; });
    sound->selections = 0;
    open({[this](DialogDriver& d) {
              EXPECT_TRUE(dialog().major_country_list.is_empty());
              // Zero stands for no major, which is why the drawing and the arrows have nothing to
              // work on.
              EXPECT_EQ(dialog().last_major_selected, 0);
              // No figures, no flags, no arrows.
              EXPECT_EQ(count_texts("10 x 0"), 0);
              const Point up = research_centre(dialog().up_arrow_rect(1));
              EXPECT_EQ(profile_frame(d.pixel(up.x, up.y), skin_folder(), "small_arrowsb.bmp", 2), 0);
              // No box is expected for this click, so an arrow that still answered would fail the
              // test.
              d.click(up.x, up.y);
              nb->script.expect_modal("research_table_dialog").inspect([this](Window&) {
                  // The table chooses its majors by rules of its own and finds some here, though
                  // the dialog's list is empty.
                  EXPECT_FALSE(dialog().research_table_dialog().major_country_list.is_empty());
              }).key(plat::ui::VK_RETURN);
              d.click_button(1);
          },
          [this](DialogDriver&) { EXPECT_EQ(sound->selections, 0); }});
}

struct ColumnsCase {
    const char* what;
    bool fog, objectives, axis_turn;
    std::vector<int32_t> columns;
};

// Without fog the table shows both sides, Allied first, and with fog just the side to move.
// Surrendered majors keep their column unless objectives are on: 5 and 2 have surrendered, so {3,
// 5, 1, 2} shrinks to {3, 1}.
TEST_F(ResearchDialogs, TheTableColumnsFollowFogSideAndObjectives) {
    const ColumnsCase cases[] = {
        {"no fog: Allied then Axis", false, false, true, {3, 5, 1, 2}},
        {"no fog, objectives: the surrendered left out", false, true, true, {3, 1}},
        {"fog, Axis to move", true, false, true, {1, 2}},
        {"fog, Allies to move", true, false, false, {3, 5}},
    };
    for (const ColumnsCase& c : cases) {
        SCOPED_TRACE(c.what);
        start(
            [&](Game& g) {
                // Clears the two sides that start sets up, so that the four alignments below are
                // the only ones.
                for (int32_t id = 1; id <= 8; ++id) g.country(id)->alignment = 0;
                g.country(3)->alignment = 2;
                g.country(5)->alignment = 2;
                g.country(1)->alignment = 1;
                g.country(2)->alignment = 1;
                g.country(5)->surrendered = true;
                g.country(2)->surrendered = true;
                g.options->fog_of_war = c.fog;
                g.campaign->objectives = c.objectives;
                // Gives category 1 of major 1 level 3, the one level above 0, so it can be told
                // from the dashes in the table.
                research(1).level_array->put(3, 0);
                // The side to move needs a major standing to open the dialog with figures.
                g.country(c.axis_turn ? 1 : 3)->surrendered = false;
            },
            c.axis_turn);
        open({[&](DialogDriver& d) {
            nb->script.expect_modal("research_table_dialog")
                .inspect([&](Window&) {
                    ResearchTableDialog& table = dialog().research_table_dialog();
                    EXPECT_EQ(research_items(table.major_country_list), c.columns);
                    // Levels below 1 read "-"; the side to move's are white.
                    for (const auto& t : nb->texts)
                        if (t.text == "3" && t.color != black) {
                            EXPECT_EQ(t.color, c.axis_turn ? white : gold_font_color);
                        }
                    EXPECT_GT(count_texts("-"), 0);
                })
                .key(plat::ui::VK_RETURN);
            // The second button opens the table; the Enter key queued above closes it again.
            d.click_button(1);
        }});
    }
}

// ---- Layout

TEST_F(ResearchDialogs, RectanglesFollowTheClientAreaAndTheSkin) {
    // The skin is centred in the client area and the rectangles are offsets from its corner. A
    // client of 1024 x 768 with a skin of 800 x 600 puts the corner at (112, 84).
    start();
    open({[this](DialogDriver&) {
        ResearchDialog& r = dialog();
        // Keeps the real skin alive while blank bitmaps stand in its place, so it can be put back
        // at the end.
        const plat::gfx::BitmapRef skin = r.dialog_bitmap;
        // The rectangles depend on the size of the client area and of the bitmap, so setting these
        // two is enough to try a layout. No redraw is asked for, since the blank bitmap is there
        // for its size alone.
        auto place = [&](int32_t cw, int32_t ch, int32_t bw, int32_t bh) {
            r.set_pos({0, 0}, {cw, ch}, plat::ui::SWP_NOZORDER | plat::ui::SWP_NOREDRAW);
            r.dialog_bitmap = plat::gfx::create_compatible_bitmap(*r.client_dc, bw, bh);
        };
        place(1024, 768, 800, 600);
        EXPECT_EQ(r.research_text_rect(), (Rect{157, 230, 322, 247}));
        EXPECT_EQ(r.flag_rect(1), (Rect{138, 156, 173, 178}));
        // This list counts from 0, so entry 7 is the eighth flag: 138 + 7 x 54 = 516.
        EXPECT_EQ(r.flag_rects().at(7), (Rect{516, 156, 551, 178}));
        EXPECT_EQ(r.available_mpp_label_rect(), (Rect{607, 156, 792, 173}));
        EXPECT_EQ(r.close_button_rect(), (Rect{278, 608, 497, 648}));
        EXPECT_EQ(r.research_table_button_rect(), (Rect{527, 608, 746, 648}));
        EXPECT_EQ(r.research_box_rect(), (Rect{157, 222, 870, 590}));
        // The second column begins with category 11, so category 20 is in its tenth row: 230 + 9 x
        // 32 = 518.
        EXPECT_EQ(r.research_text_rect(20), (Rect{530, 518, 695, 535}));
        EXPECT_EQ(r.levels_text_rect(11).left, 805);
        const Rect pair = r.arrows_rect(11), up = r.up_arrow_rect(11), down = r.down_arrow_rect(11);
        EXPECT_EQ(pair.left, 767);
        EXPECT_EQ(pair.top, 222);
        // The two halves meet without a gap or an overlap and together fill the pair's height.
        EXPECT_EQ(up.bottom, down.top);
        EXPECT_EQ(down.bottom, pair.bottom);
        // Each measure is halved on its own.
        place(1024, 768, 801, 601);
        // 512 - 400 gives 112, whereas halving the difference of 223 would give 111.
        EXPECT_EQ(r.x0(), 112);
        EXPECT_EQ(r.close_button_rect().top, 608);
        // A client area smaller than the skin gives a negative origin, used as it is.
        place(700, 500, 800, 600);
        // 350 - 400 and 250 - 300 both give -50. The first text then starts at -50 + 45 = -5,
        // partly outside the client area.
        EXPECT_EQ(r.x0(), -50);
        EXPECT_EQ(r.y0(), -50);
        EXPECT_EQ(r.research_text_rect(), (Rect{-5, 96, 160, 113}));
        // The corner moves the box but does not change its size: 590 - 222 is 368 here as well.
        EXPECT_EQ(r.research_box_rect().height(), 368);
        // Put back before the step ends, because the dialog still has to be drawn and closed with
        // its own skin.
        r.dialog_bitmap = skin;
    }});
}

TEST_F(ResearchDialogs, TheTableStandsOverTheResearchDialogAsItWasShown) {
    start();
    open({[this](DialogDriver& d) {
              nb->script.expect_modal("research_table_dialog")
                  .inspect([this](Window& w) {
                      ResearchTableDialog& table = dialog().research_table_dialog();
                      // Shows that the window handed over by the script is the table that the
                      // research dialog owns.
                      EXPECT_EQ(table.class_name(), w.class_name());
                      // A narrow table leaves the research dialog's flag row in sight.
                      table.dialog_bitmap = plat::gfx::create_compatible_bitmap(*table.client_dc, 100, 100);
                      // Painted by hand so that the smaller bitmap takes effect at once. The
                      // highlight of the first flag can then be seen only if the table keeps the
                      // picture of the dialog beneath it.
                      table.on_paint();
                      const Rect flag = dialog().flag_rect(1);
                      EXPECT_EQ(profile_frame(DialogDriver(*nb, w).pixel(flag.left - 3, flag.top - 3), plain(),
                                              "flag_highlight_sprites.bmp", 8),
                                7);
                      // The research dialog holds its paint while the table is up.
                      dialog().painted = false;
                      dialog().on_paint();
                      EXPECT_FALSE(dialog().painted);
                  })
                  .inspect([this](Window& w) {
                      // A press that slides off the close button closes nothing.
                      DialogDriver t(*nb, w);
                      const Point p = t.button_centre(0);
                      // Press, slide and release stand in one inspection and the checks in the
                      // next, by which time a table that had wrongly closed would no longer be
                      // visible.
                      t.press(p.x, p.y);
                      t.hover(5, 5);
                      t.release(5, 5);
                  })
                  .inspect([this](Window& w) {
                      ResearchTableDialog& table = dialog().research_table_dialog();
                      // The release has cleared the pressed button, so the real click that follows
                      // starts afresh.
                      EXPECT_EQ(table.last_button_down, -1);
                      EXPECT_TRUE(w.is_visible());
                      DialogDriver(*nb, w).click_button(0);
                  });
              d.click_button(1);
          },
          [this](DialogDriver&) { EXPECT_TRUE(dialog().painted); }});
}

// Written without open, whose closing click would hide whether Enter ends the dialog. Escape is
// sent first in both windows, and the inspection after it shows that the window is still there.
TEST_F(ResearchDialogs, EnterClosesBothDialogsAndEscapeNeither) {
    start();
    nb->script.expect_modal("research_dialog")
        .key(plat::ui::VK_ESCAPE)
        .inspect([this](Window& w) {
            nb->script.expect_modal("research_table_dialog")
                .key(plat::ui::VK_ESCAPE)
                .inspect([](Window& table) { EXPECT_TRUE(table.is_visible()); })
                .key(plat::ui::VK_RETURN);
            DialogDriver(*nb, w).click_button(1);
        })
        .key(plat::ui::VK_RETURN);
    EXPECT_EQ(dialog().run(), 1);
    EXPECT_TRUE(nb->script.all_expectations_met()) << nb->script.unmet();
    // Enter gives the table the same result, 1, as the dialog itself.
    EXPECT_EQ(dialog().research_table_dialog().result_id(), 1);
}

TEST_F(ResearchDialogs, CtrlROpensTheDialogUnlessItsButtonIsDisabled) {
    start();
    // The window's redraws after the dialog are recorded, not painted: this window has no game screen.
    auto recorded = std::make_unique<RecordingTurnUi>();
    // Taken before the pointer is moved away, after which recorded is empty. The object lives on
    // in the main window, so the trace can still be read through this reference.
    RecordingTurnUi& ui = *recorded;
    main().set_turn_ui(std::move(recorded));
    // Entry 5 is the state of the research button: 1 lets the key work, and the 4 written further
    // down disables it.
    main().game_menu_button_states.put(1, 5);
    nb->script.expect_modal("research_dialog").key(plat::ui::VK_RETURN);
    nb->input.key('R', plat::test::CTRL);
    // Handles the key that was just queued; the dialog opens, takes its Enter and closes before
    // this returns.
    pump();
    EXPECT_TRUE(nb->script.all_expectations_met()) << nb->script.unmet();
    const std::vector<std::string> redraws = {"draw_mpp_text_to_screen", "draw_logo_to_buffer_dc",
                                              "draw_client_buffer_to_screen",
                                              "draw_all_game_menu_buttons_to_screen"};
    // Keeps just the four named redraws, in the order they were called. Other calls are ignored,
    // but a redraw that is missing, repeated or out of turn makes the lists differ.
    std::vector<std::string> seen;
    for (const std::string& call : ui.trace)
        if (std::find(redraws.begin(), redraws.end(), call) != redraws.end()) seen.push_back(call);
    EXPECT_EQ(seen, redraws);
    // With the research button disabled the key does nothing: an unexpected dialog would fail here.
    main().game_menu_button_states.put(4, 5);
    nb->input.key('R', plat::test::CTRL);
    pump();
}

// ---- The limits hold whatever the player does

TEST_F(ResearchDialogs, RandomPlayKeepsChitsMppAndLevelsWithinTheirLimits) {
    // The fixed seed makes each run play the same moves. An added or removed call to pick shifts
    // all the choices after it.
    std::mt19937 random(20260517);
    // Gives a number from 0 to n - 1, so n must be above 0.
    auto pick = [&](int32_t n) { return static_cast<int32_t>(random() % static_cast<uint32_t>(n)); };
    // Both Axis majors start within their limits, as the checks demand: chits are drawn from 0 to
    // their maximum and levels from 0 to theirs. Costs run from 0 to 30, so free chits occur too.
    start([&](Game& g) {
        g.country(3)->alignment = 1;
        for (int32_t id : {1, 3}) {
            int32_t total = 0;
            for (int32_t k = 1; k <= 20; ++k) {
                ResearchCategory c;
                c.cost = pick(31);
                c.max_chits = pick(5);
                c.chits = pick(c.max_chits + 1);
                c.max_level = pick(6);
                c.level = pick(c.max_level + 1);
                set(id, k, c);
                total += c.cost * c.chits;
            }
            // The ceiling lies 0 to 39 above the funding already spent, and the MPP run from 0 to
            // 59. Both are tight enough for purchases to be refused now and then.
            research(id).max_mpp = total + pick(40);
            country(id).mpp = pick(60);
        }
    });
    // A failed ASSERT ends this lambda alone, so the play goes on and the dialog is still closed.
    auto check_limits = [this]() {
        for (int32_t id : {1, 3}) {
            const Research& r = research(id);
            for (int32_t k = 1; k <= 20; ++k) {
                ASSERT_GE(chits(id, k), 0);
                ASSERT_LE(chits(id, k), r.max_chits_array->item(k - 1));
                ASSERT_LE(r.level_array->item(k - 1), r.max_level_array->item(k - 1));
            }
            ASSERT_LE(r.total_chit_cost(), r.max_mpp);
            ASSERT_GE(country(id).mpp, 0);
        }
    };
    // Every place a press or release can fall: the arrows, the line between them, the flags and
    // somewhere on the skin.
    auto target = [&]() -> Point {
        ResearchDialog& r = dialog();
        const int32_t k = pick(20) + 1;
        // Arrows get four of the six choices, and a flag and the line between two arrows one each.
        // Flag 3 has no major behind it while the game runs, so a press on an empty place is tried
        // as well.
        switch (pick(6)) {
            case 0: case 1: return research_centre(r.up_arrow_rect(k));
            case 2: case 3: return research_centre(r.down_arrow_rect(k));
            case 4: return research_centre(r.flag_rect(pick(3) + 1));
            default: return {r.up_arrow_rect(k).left + 2, r.up_arrow_rect(k).bottom};
        }
    };
    // The box a release will open, judged from the marks the press left and the funding rules.
    int warnings = 0, questions = 0;
    // Half the releases come back to the last press.
    PointerWalk walk(pick, 2);
    // Must run before the release it is given, because the script has to know the box by then. An
    // arrow counts only if the press marked it and the release falls on it, so at most one box is
    // expected.
    auto expect_box = [&](Point at) {
        ResearchDialog& r = dialog();
        for (int32_t k = 1; k <= 20; ++k) {
            const Research& res = research(r.last_major_selected);
            const int32_t price = res.cost_array->item(k - 1), total = res.total_chit_cost();
            // Drawn for each category whether or not a box opens, which uses up 20 numbers at
            // every call and keeps the count independent of the state.
            const bool yes = pick(2) == 0;
            if (r.up_arrow_down[size_t(k - 1)] && GameDialog::mouse_on_rect(r.up_arrow_rect(k), at.x, at.y)) {
                // The first test is not covered by the second: with a price of 0 and the funding
                // at 30 of 30 the sum is not above the ceiling, yet the purchase is refused.
                const bool refused = total >= res.max_mpp || total + price > res.max_mpp ||
                                     price > country(r.last_major_selected).mpp;
                if (refused)
                    nb->script.expect_modal("information_message_dialog").end_with(1), ++warnings;
                else
                    nb->script.expect_modal("question_message_dialog").end_with(yes ? 6 : 7), ++questions;
            }
            // A sale is never refused, since the down arrow takes a press only when there is a
            // chit to sell.
            if (r.down_arrow_down[size_t(k - 1)] && GameDialog::mouse_on_rect(r.down_arrow_rect(k), at.x, at.y))
                nb->script.expect_modal("question_message_dialog").end_with(yes ? 6 : 7), ++questions;
        }
    };
    auto play = [&](int actions) {
        std::vector<ResearchStep> steps;
        for (int n = 0; n < actions; ++n)
            steps.push_back([&](DialogDriver& d) {
                // Checked at the start of a step, which judges the state left by the step before;
                // the extra step at the end covers the last one.
                check_limits();
                walk.step(d, target(), expect_box);
            });
        steps.push_back([&](DialogDriver& d) {
            const Point off = research_centre(dialog().research_text_rect(1));
            // Lets go of an arrow that the walk may still be holding, at a place where no box can
            // open.
            d.release(off.x, off.y);
            check_limits();
        });
        open(steps);
        EXPECT_TRUE(nb->script.all_expectations_met()) << nb->script.unmet();
    };
    play(2000);
    // The walk met the refusals and the questions often enough to mean something.
    EXPECT_GT(warnings, 5);
    EXPECT_GT(questions, 20);
    // Kept to compare with the sum after the second round, as the counters run on.
    const int asked = questions + warnings;
    // Once the game is over no arrow takes a press, so no box opens and nothing changes.
    game().campaign->game_over = true;
    // Taken after the first round, so they hold whatever the random play has bought and sold.
    const std::vector<int32_t> before_1 = research_items_of(research(1)), before_3 = research_items_of(research(3));
    play(200);
    // A box is counted only when a press has left its mark, so an unchanged sum means that no
    // arrow was held at a release on it.
    EXPECT_EQ(questions + warnings, asked);
    EXPECT_EQ(research_items_of(research(1)), before_1);
    EXPECT_EQ(research_items_of(research(3)), before_3);
}

}  // namespace
}  // namespace qz7::test
