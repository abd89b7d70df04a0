/*
 * Opens the losses, units and production statistics through the reports dialog, and a unit's
 * honours through its sheet, with scripted input, and checks the texts and pixels they leave.
 * Tests call start() first, then set losses or histories in the running game, then hand their
 * steps to open_losses, open_child or open_honours. These helpers nest the expectations: a child
 * is queued while its parent is open, just before the click that opens it, and both are closed by
 * their button 0. A check on the effect of an input stands in a later step than the input.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "dialogs/properties/properties_dialog.h"
#include "dialogs/reports/reports_dialog.h"
#include "dialogs/statistics/honours_dialog.h"
#include "dialogs/statistics/losses_dialog.h"
#include "dialogs/statistics/mpps_dialog.h"
#include "dialogs/statistics/units_dialog.h"
#include "engine/game.h"
#include "platform/ui/messages.h"
#include "tests/fixtures/campaign_builder.h"
#include "tests/fixtures/dialogs/dialog_fixture.h"

namespace qz7::test {
namespace {

using plat::gfx::Point;
using plat::gfx::Rect;
using plat::ui::Window;
using qz7::testing::CampaignBuilder;

using StatisticsStep = std::function<void(DialogDriver&)>;

// The halves are whole numbers: edges at 10 and 31 give 20. For coordinates from 0 up the point
// lies inside a rectangle at least one pixel wide and high, so it can be clicked or sampled.
Point middle_of(const Rect& r) {
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

// Empties the list and refills it in place, so the LossesStruct keeps the list object it had. An
// empty vector leaves a history without entries.
void set_history(List<int32_t>& list, const std::vector<int32_t>& values) {
    list.wipe_out();
    for (int32_t v : values) list.extend(v);
}

// Majors 1 (Axis) and 2 (Allied) of the builder's map, and 3 and 4 Allied as well: the statistics
// list 2, 3, 4, 1.
class StatisticsDialogs : public DialogTest {
  protected:
    // The edit runs after the two alignments are set, so it can change them too, and before
    // start_game, so the game starts with its changes.
    void start(bool axis_turn = true, const std::function<void(Campaign&)>& edit = {}) {
        Ref<Campaign> c = CampaignBuilder().build();
        c->country_array->item(3)->alignment = 2;
        c->country_array->item(4)->alignment = 2;
        if (edit) edit(*c);
        start_game(c, axis_turn);
        // Texts drawn during the set-up would otherwise count in the tests.
        nb->texts.clear();
    }
    Game& game() { return *main().game; }
    // Looks the country up in the game that is running now, so a reference taken before another
    // start() belongs to the earlier game.
    LossesStruct& losses(int32_t id) { return *game().country(id)->losses; }
    LossesDialog& losses_dialog() { return main().reports_dialog().losses_dialog(); }
    MppsDialog& mpps() { return losses_dialog().mpps_dialog(); }
    UnitsDialog& units() { return losses_dialog().units_dialog(); }

    // Reports, then their losses button; the steps run in the losses dialog, which then closes, and
    // the reports with it.
    void open_losses(const std::vector<StatisticsStep>& steps) {
        auto& reports = nb->script.expect_modal("reports_dialog");
        // Holds the steps by value, because the expectation keeps this function and runs it later.
        // The losses dialog has to be expected before button 1 is clicked, since that click opens
        // it and comes back when it has closed.
        reports.inspect([this, steps](Window& w) {
            auto& l = nb->script.expect_modal("losses_dialog");
            // One inspect for each step, so that a step finds the input of the step before it
            // already handled.
            for (const StatisticsStep& step : steps) l.inspect([this, step](Window& lw) {
                DialogDriver d(*nb, lw);
                step(d);
            });
            l.inspect([this](Window& lw) { DialogDriver(*nb, lw).click_button(0); });
            DialogDriver(*nb, w).click_button(1);
        });
        // The second step of the reports runs after the losses dialog has closed, and ends run()
        // with 1.
        reports.inspect([this](Window& w) { DialogDriver(*nb, w).click_button(0); });
        EXPECT_EQ(main().reports_dialog().run(), 1);
        EXPECT_TRUE(nb->script.all_expectations_met()) << nb->script.unmet();
    }
    // A child of the losses dialog through its button (1 units, 2 production statistics).
    void open_child(int32_t button, const char* name, const std::vector<StatisticsStep>& steps) {
        // The whole life of the child is one step of the losses dialog: queue it, add its steps
        // and the closing click, and then press the button that opens it.
        open_losses({[this, button, name, steps](DialogDriver& d) {
            auto& child = nb->script.expect_modal(name);
            for (const StatisticsStep& step : steps) child.inspect([this, step](Window& cw) {
                DialogDriver cd(*nb, cw);
                step(cd);
            });
            child.inspect([this](Window& cw) { DialogDriver(*nb, cw).click_button(0); });
            d.click_button(button);
        }});
    }
    // A label drawn with a shadow is recorded twice, once for each drawing, which is why tests
    // expect 2 for a label that shows once.
    int count_texts(const std::string& text) const {
        int n = 0;
        for (const auto& t : nb->texts) n += t.text == text;
        return n;
    }
    // Compares the rectangle as well, so a shadow, lying one pixel off, is not counted.
    int count_texts_in(const std::string& text, const Rect& r) const {
        int n = 0;
        for (const auto& t : nb->texts) n += t.text == text && t.rect == r;
        return n;
    }
};

// ---- Losses

TEST_F(StatisticsDialogs, LossBarsStopAtTheirScaleWithAPlus) {
    start();
    // One unit below the 150 that fill the scale; the other major gets exactly 150, so the test
    // stands on both sides of the limit.
    losses(2).unit_losses_array->item(2) = 149;  // corps: land
    losses(1).unit_losses_array->item(13) = 150;  // air fleet: air
    open_losses({[&](DialogDriver& d) {
        LossesDialog& l = losses_dialog();
        EXPECT_EQ(l.major_country_list().items(), (std::vector<int32_t>{2, 3, 4, 1}));
        const int oy = l.graph_origin_y();
        // Major 2's land bar (position 1): 149 units are 447 pixels.
        const int land = l.land_bars_x() + 9;
        // A unit is 3 pixels high and a major 18 wide, with + 9 for the middle of the bar. 446
        // pixels up is still inside the 447 of the bar, 448 is above it.
        EXPECT_EQ(d.pixel(land, oy - 446), l.country_color(2));
        EXPECT_NE(d.pixel(land, oy - 448), l.country_color(2));
        // Major 1's air bar (position 4) fills the height and wears the "+".
        const int air = l.air_bars_x() + 18 * 3 + 9;
        EXPECT_EQ(d.pixel(air, oy - 400), l.country_color(1));
        // The sixth pixel left of the middle lies one pixel left of the box of the "+", so the
        // sign cannot cover the colour looked for: the bar starts at 54, its middle is 63, the box
        // starts at 58 and the sample is at 57.
        EXPECT_EQ(d.pixel(air - 6, oy - 449), l.country_color(1));
        int plus = 0;
        for (const auto& t : nb->texts) plus += t.text == "+" && t.rect.left == l.air_bars_x() + 18 * 4 - 14;
        EXPECT_EQ(plus, 1);
        // No other bar may wear the sign, in particular not the land bar with its 149.
        for (const auto& t : nb->texts) {
            if (t.text == "+") {
                EXPECT_EQ(t.rect.left, l.air_bars_x() + 18 * 4 - 14);
            }
        }
        // The pie: two shares, major 2 with 149 of 299 from three o'clock.
        const Rect p = l.pie_rect();
        const int cx = p.left + p.width() / 2 - 1, cy = p.top + p.height() / 2 - 1;
        // The slices run from three o'clock upwards and round. 149 of 299 is a little less than
        // half the circle, so major 2 fills the upper part, where the first point lies, and major
        // 1 the lower part with the second.
        EXPECT_EQ(d.pixel(cx + 30, cy - 30), l.country_color(2));
        EXPECT_EQ(d.pixel(cx - 30, cy + 30), l.country_color(1));
    }});
}

TEST_F(StatisticsDialogs, WithoutLossesThePieIsAnEmptyCircleAndEveryLegendRowStays) {
    start();
    open_losses({[&](DialogDriver& d) {
        LossesDialog& l = losses_dialog();
        const Rect p = l.pie_rect();
        const int cy = p.top + p.height() / 2 - 1;
        // The outline crosses the horizontal through the centre at both sides; the inside is the
        // background the dialog had.
        int outline = 0;
        // Searches the first four columns, as the circle need not touch the very edge of its
        // rectangle.
        for (int x = p.left; x < p.left + 4; ++x) outline += d.pixel(x, cy) == black;
        EXPECT_GT(outline, 0);
        // The middle of an empty pie shows none of the majors' colours.
        for (int32_t id : {1, 2, 3, 4}) {
            EXPECT_NE(d.pixel(p.left + p.width() / 2, cy), l.country_color(id));
        }
        for (int32_t k = 1; k <= 4; ++k) {
            // The legend keeps the order of the list of majors, 2, 3, 4, 1, with a row for each
            // even when its losses are 0.
            const Point box = middle_of(l.legend_rect(k));
            EXPECT_EQ(d.pixel(box.x, box.y), l.country_color(l.major_country_list().i_th(k))) << k;
        }
        const Rect first = l.legend_rect(1);
        // The first row belongs to major 2, and its name stands 8 pixels to the right of the
        // colour box.
        EXPECT_EQ(count_texts_in("FRANCE", {first.right + 8, first.top + 1, first.right + 200, first.bottom + 1}), 1);
    }});
}

TEST_F(StatisticsDialogs, AMajorWithoutLossesKeepsItsLegendButHasNoSlice) {
    start();
    // Both majors lose 4, in different kinds of units, so the pie has two equal slices and none
    // for majors 3 and 4.
    losses(2).unit_losses_array->item(16) = 4;
    losses(1).unit_losses_array->item(2) = 4;
    open_losses({[&](DialogDriver& d) {
        LossesDialog& l = losses_dialog();
        const Rect p = l.pie_rect();
        for (int y = p.top; y < p.bottom; ++y)
            for (int x = p.left; x < p.right; ++x) {
                // An ASSERT rather than an EXPECT, so a wrong slice stops at its first pixel
                // instead of reporting thousands.
                ASSERT_NE(d.pixel(x, y), l.country_color(3)) << x << "," << y;
            }
        // Row 2 of the legend is major 3, whose colour the loop above has just ruled out for the
        // pie.
        const Point box = middle_of(l.legend_rect(2));
        EXPECT_EQ(d.pixel(box.x, box.y), l.country_color(3));
    }});
}

TEST_F(StatisticsDialogs, ThePointerShowsTheFigureOfTheFirstMajorOfThatColour) {
    start();
    // The figures are chosen to tell the places apart: the land bars read 30 and 20, while the
    // whole losses of major 1 are 25.
    losses(2).unit_losses_array->item(2) = 30;
    losses(1).unit_losses_array->item(2) = 20;
    losses(1).unit_losses_array->item(18) = 5;
    // Filled in by the first step and read by the later ones, so they have to outlive the steps.
    Point land_of_1{0, 0}, pie{0, 0};
    // The label stands to the left of the pointer, in a box from 50 to 2 pixels away and 18 high.
    // The colour white and the exact box pass over its shadow; "(none)" means that no label was
    // drawn there.
    auto label_at = [this](Point p) {
        std::string found = "(none)";
        for (const auto& t : nb->texts)
            if (t.rect == Rect{p.x - 50, p.y - 1, p.x - 2, p.y + 17} && t.color == white) found = t.text;
        return found;
    };
    open_losses({[&](DialogDriver& d) {
                     LossesDialog& l = losses_dialog();
                     // Five pixels above the base line, well inside a bar of 20 units, which is 60
                     // pixels high.
                     land_of_1 = {l.land_bars_x() + 18 * 3 + 9, l.graph_origin_y() - 5};
                     const Rect p = l.pie_rect();
                     pie = {p.left + p.width() / 2 + 10, p.top + 20};  // early in major 2's slice
                     // Leaves only what the pointer causes in the record, not the figures drawn at
                     // opening.
                     nb->texts.clear();
                     d.hover(land_of_1.x, land_of_1.y);
                 },
                 [&](DialogDriver& d) {
                     // The label of the hover in the step before; the pointer moves on only after
                     // this check.
                     EXPECT_EQ(label_at(land_of_1), "20");
                     d.hover(pie.x, pie.y);
                 },
                 [&](DialogDriver&) {
                     EXPECT_EQ(label_at(pie), "30");
                     // Major 1 takes major 2's colour: its bar now reads as major 2's.
                     LossesDialog& l = losses_dialog();
                     l.dc->set_pixel(128 * 1 - 64, 32, l.country_color(2));
                     // The graphs have to be drawn again with the new colour, into the buffer
                     // first and from there to the screen. The figure is found by the colour under
                     // the pointer, and the list starts with major 2, so the bar of 20 units now
                     // reads 30.
                     l.draw_losses_graphs_to_buffer();
                     l.draw_losses_graphs_to_screen();
                     nb->texts.clear();
                     l.on_mouse_move(0, land_of_1.x, land_of_1.y);
                     EXPECT_EQ(label_at(land_of_1), "30");
                 }});
}

// ---- Units losses

TEST_F(StatisticsDialogs, TheUnitsTableLeavesOutTransportsAndShowsZeroOnlyInTotals) {
    // Country 5 joins the Axis and becomes a fifth column, at the end behind major 1.
    start(true, [](Campaign& c) { c.country_array->item(5)->alignment = 1; });
    // Corps and partisans are to add up to 7. If the 40 and 50 of the transports were counted, the
    // total would be 97.
    losses(3).unit_losses_array->item(2) = 6;
    losses(3).unit_losses_array->item(21) = 1;
    losses(3).unit_losses_array->item(22) = 40;  // transports are shown nowhere
    losses(3).unit_losses_array->item(23) = 50;
    open_child(1, "units_dialog", {[&](DialogDriver&) {
                   UnitsDialog& u = units();
                   EXPECT_EQ(u.major_country_list().items(), (std::vector<int32_t>{2, 3, 4, 1, 5}));
                   // What the table shows, cell by cell (the shadows lie one pixel off their cells).
                   std::map<std::pair<int32_t, int32_t>, std::string> cells;
                   // Only black text whose rectangle is exactly that of a cell is taken, which
                   // leaves out shadows and headings. The key is the row, then the column.
                   for (const auto& t : nb->texts)
                       for (int32_t i = 0; i <= 22; ++i)
                           for (int32_t j = 1; j <= 8; ++j)
                               if (t.rect == u.cell_rect(i, j) && t.color == black) cells[{i, j}] = t.text;
                   // Major 3 stands in column 2: its corps and partisans, and 7 in all; the transports
                   // are nowhere. Five columns of totals, the others "0"; no "0" above the totals.
                   std::map<std::pair<int32_t, int32_t>, std::string> expected = {
                       {{2, 2}, "6"}, {{21, 2}, "1"}, {{22, 2}, "7"}, {{22, 1}, "0"}, {{22, 3}, "0"},
                       {{22, 4}, "0"}, {{22, 5}, "0"}};
                   // Comparing the whole map also catches a cell too many, such as a "0" above the
                   // row of totals.
                   EXPECT_EQ(cells, expected);
                   EXPECT_EQ(count_texts("REPORTS_TEXT_2"), 2);
               }});
}

TEST_F(StatisticsDialogs, TheUnitsTableListsTheMajorsAnewAtEachOpening) {
    start(true, [](Campaign& c) { c.objectives = true; });
    open_child(1, "units_dialog", {[&](DialogDriver&) {
                   EXPECT_EQ(units().major_country_list().items(), (std::vector<int32_t>{2, 3, 4, 1}));
                   // Set while the table is open and already listed. The next opening uses the
                   // same dialog, so a list kept from the first one would still hold major 3.
                   game().country(3)->surrendered = true;
               }});
    open_child(1, "units_dialog", {[&](DialogDriver&) {
                   EXPECT_EQ(units().major_country_list().items(), (std::vector<int32_t>{2, 4, 1}));
               }});
}

// ---- Production statistics

TEST_F(StatisticsDialogs, TheProductionStatisticsOpenOnConvoysAndTheSideToMove) {
    // A new game in each round, so the choice made in the first round cannot carry over into the
    // second.
    for (bool axis_turn : {true, false}) {
        SCOPED_TRACE(axis_turn ? "Axis turn" : "Allied turn");
        start(axis_turn);
        open_child(2, "mpps_dialog", {[&](DialogDriver& d) {
                       MppsDialog& m = mpps();
                       // The graph opens on the first major of the side to move: 1 for the Axis, 2
                       // for the Allies.
                       EXPECT_EQ(m.last_major_selected(), axis_turn ? 1 : 2);
                       EXPECT_EQ(m.last_selection_item_selected, 1);
                       EXPECT_EQ(count_texts(" MPPS_TEXT_1"), 2);
                       // The flag of the choice wears its frame on the screen.
                       const Rect f = m.flag_rect(m.flag_bar.chosen_position());
                       // A point just outside the flag's corner has to differ from one lower down
                       // in the same column, which tells the frame from the background without
                       // naming a colour.
                       EXPECT_NE(d.pixel(f.left - 3, f.top - 3), d.pixel(f.left - 3, f.top + 40));
                       EXPECT_EQ(count_texts("MPPS_TEXT_5"), 2);
                   }});
    }
}

TEST_F(StatisticsDialogs, ChoosingAStatisticOrAMajorRedrawsTheGraph) {
    start();
    // The three histories are equally long, and the other two hold zeros, so the line of the 500
    // and 300 stands alone at its height.
    set_history(*losses(2).mpp_collected_list, {500, 0, 0, 300});
    set_history(*losses(2).mpp_units_spent_list, {0, 0, 0, 0});
    set_history(*losses(2).mpp_units_lost_list, {0, 0, 0, 0});
    open_child(2, "mpps_dialog",
               {[&](DialogDriver& d) {
                    MppsDialog& m = mpps();
                    // The chosen row again, a point between rows and the row box's top edge: nothing.
                    const Rect row1 = m.selection_box_rect(1), row6 = m.selection_box_rect(6);
                    d.click(row1.left + 10, row1.top + 5);
                    // The top and left edges of a row do not count as part of it, so this click
                    // and the next choose nothing, although they touch row 6.
                    d.click(row6.left + 10, row6.top);
                    d.click(row6.left, row6.top + 5);
                },
                [&](DialogDriver& d) {
                    MppsDialog& m = mpps();
                    EXPECT_EQ(m.last_selection_item_selected, 1);
                    // A click that chooses nothing makes no sound either; the real choices below
                    // make one each, two in all.
                    EXPECT_EQ(sound->selections, 0);
                    const Point production = middle_of(m.selection_box_rect(6));
                    d.click(production.x, production.y);
                    // The first flag is France, major 2, whose histories were set above. The
                    // dialog opened on major 1, as the Axis is to move.
                    const Point france = middle_of(m.flag_rect(1));
                    d.click(france.x, france.y);
                },
                [&](DialogDriver& d) {
                    MppsDialog& m = mpps();
                    EXPECT_EQ(m.last_selection_item_selected, 6);
                    EXPECT_EQ(m.last_major_selected(), 2);
                    EXPECT_EQ(sound->selections, 2);
                    // 500, 0, 0, 300 on a scale of 600, 175 pixels a step: up 333, level twice,
                    // then down to 201 (the re-anchoring goes through the truncated height).
                    const int x0 = m.graph_origin_x(), y0 = m.graph_origin_y();
                    // The middle of the second step, 175 + 87 pixels from the origin. The height
                    // is 500 * 400 / 600 = 333, cut to whole pixels.
                    EXPECT_EQ(d.pixel(x0 + 175 + 87, y0 - 333), dark_green);
                    EXPECT_EQ(d.pixel(x0 + 350 + 87, y0 - 333), dark_green);
                    // Three pixels below the line is not its colour: the graph is a line, not a
                    // filled area.
                    EXPECT_NE(d.pixel(x0 + 350 + 87, y0 - 330), dark_green);
                    EXPECT_EQ(d.pixel(x0 + 699, y0 - 201), dark_green);
                    // The whole history added up, 500 + 300, drawn with its shadow.
                    EXPECT_EQ(count_texts("800 MPPS_TEXT_12"), 2);
                    // "Total" heads the values of the first row the graph draws: the production's first.
                    const Rect row = m.legend_rect(1);
                    EXPECT_GT(count_texts_in("MPPS_TEXT_14", {x0 + 550, row.top + 1, x0 + 700, row.bottom + 1}), 0);
                }});
}

TEST_F(StatisticsDialogs, EmptyHistoriesAndAZeroInitialMoraleDrawWithoutFailing) {
    // With the Allies to move the dialog opens on major 2, the one whose histories are set below,
    // so no flag has to be clicked.
    start(false);
    LossesStruct& l = losses(2);
    set_history(*l.mpp_plunder_list, {0, 0, 0});
    set_history(*l.national_morale_list, {100, 90, 80});
    set_history(*l.mpp_convoy_gains_list, {});
    set_history(*l.mpp_convoy_losses_list, {});
    // A percentage of this value would divide by 0.
    game().country(2)->initial_morale = 0;
    game().country(2)->morale = 500;
    open_child(2, "mpps_dialog",
               {[&](DialogDriver&) {
                    // No convoy entry at all: ten labels of "0" and no line.
                    EXPECT_EQ(count_texts("0"), 20);
                    nb->texts.clear();
                    // Sets the choice directly and draws into the buffer alone; the texts are
                    // recorded all the same, so no click is needed.
                    mpps().last_selection_item_selected = 5;
                    mpps().draw_selected_graph_to_buffer();
                    // Zeros only: the scale is 100, labelled 10 to 100.
                    for (int32_t k = 1; k <= 10; ++k) {
                        // Steps of 10 up to 100, each with its shadow: a history of zeros gets a
                        // scale of its own instead of one of height 0.
                        EXPECT_EQ(count_texts(std::to_string(10 * k)), 2) << k;
                    }
                    nb->texts.clear();
                    mpps().last_selection_item_selected = 7;
                    mpps().draw_selected_graph_to_buffer();
                    // The morale of 500 has no starting value to be measured against, and the
                    // label expected for that is "0 %".
                    EXPECT_EQ(count_texts("0 %"), 2);
                }});
    EXPECT_TRUE(error_log().empty());
}

TEST_F(StatisticsDialogs, ALongHistoryDatesThreeOfItsPositions) {
    // Turns of a fixed 14 days, neither alternating nor seasonal, so a date is the start plus 14
    // days for each turn gone by.
    start(true, [](Campaign& c) {
        c.economy->alternate = false;
        c.economy->seasonal = false;
        c.economy->turn_length = 14;
    });
    // Major 1, because the Axis is to move and the dialog opens on it.
    set_history(*losses(1).mpp_plunder_list, std::vector<int32_t>(12, 5));
    open_child(2, "mpps_dialog", {[&](DialogDriver&) {
                   MppsDialog& m = mpps();
                   nb->texts.clear();
                   m.last_selection_item_selected = 5;
                   m.draw_selected_graph_to_buffer();
                   // Twelve entries: positions 3, 6 and 9, two entries a turn of 14 days.
                   std::vector<std::string> dates;
                   // The dates are told from the other texts of the graph by their font.
                   for (const auto& t : nb->texts)
                       if (t.font == Fonts::arial_12_font()) dates.push_back(t.text);
                   // Position p is entry p - 1, and two entries share a turn, so (p - 1) div 2
                   // turns have gone by: positions 3, 6 and 9 give 1, 2 and 4 turns, which is 14,
                   // 28 and 56 days after the start.
                   EXPECT_EQ(dates, (std::vector<std::string>{"15 AUG '14", "29 AUG '14", "26 SEP '14"}));
                   // Without alternating turns both sides' steps of one turn share its date.
                   EXPECT_EQ(m.history_entry_date(0), Date::make(1914, 8, 1));
                   EXPECT_EQ(m.history_entry_date(1), Date::make(1914, 8, 1));
                   EXPECT_EQ(m.history_entry_date(3), Date::make(1914, 8, 15));
                   // With alternating turns an entry is a turn of its own: entry 3 moves from 14
                   // to 42 days after the start.
                   game().campaign->economy->alternate = true;
                   EXPECT_EQ(m.history_entry_date(3), Date::make(1914, 9, 12));
               }});
}

// ---- Honours

class HonoursLists : public StatisticsDialogs {
  protected:
    // A corps of major 1 at (2, 2) with n honours "Town k\t'15"; the sheet opens on `shown`.
    Ref<Unit> corps_with(int32_t n) {
        const Ref<Unit> u = qz7::testing::make_unit<LandUnit>(2, 1);
        // The unit gets a list of its own, empty when n is 0.
        u->battle_honours = make_ref<List<std::string>>();
        for (int32_t k = 1; k <= n; ++k) u->battle_honours->extend("Town " + std::to_string(k) + "\t'15");
        return u;
    }
    void open_honours(const Ref<Unit>& shown, const std::vector<StatisticsStep>& steps) {
        // The unit is placed and its position selected before the sheet opens on it.
        game().add_unit(shown, {2, 2});
        main().last_unit_position_selected = {2, 2};
        auto& sheet = nb->script.expect_modal("properties_dialog");
        // Nested like the losses dialog: the honours are expected first, then button 1 of the
        // sheet opens them, and the sheet's next step closes it.
        sheet.inspect([this, steps](Window& w) {
            auto& h = nb->script.expect_modal("honours_dialog");
            for (const StatisticsStep& step : steps) h.inspect([this, step](Window& hw) {
                DialogDriver d(*nb, hw);
                step(d);
            });
            h.inspect([this](Window& hw) { DialogDriver(*nb, hw).click_button(0); });
            DialogDriver(*nb, w).click_button(1);
        });
        sheet.inspect([this](Window& w) { DialogDriver(*nb, w).click_button(0); });
        main().properties_dialog().activate_dialog(shown);
        EXPECT_TRUE(nb->script.all_expectations_met()) << nb->script.unmet();
    }
    // The cast is not checked at run time, so it holds only while the sheet's honours dialog
    // really is a HonoursDialog.
    HonoursDialog& honours() { return static_cast<HonoursDialog&>(*main().properties_dialog().honours_dialog()); }
    // Which picture of the pair shows: its name, by the colour of the upper half.
    std::string arrows_shown(const DialogDriver& d) {
        // The middle of the upper half is enough to tell the pictures apart. The first name whose
        // colour is found there wins, and "none" means no picture matched.
        const Point up = middle_of(honours().page_up_rect());
        for (const char* name : {"small_arrows.bmp", "small_arrowsa.bmp", "small_arrowsb.bmp", "small_down_arrowa.bmp"})
            if (profile_frame(d.pixel(up.x, up.y), skin_folder(), name, 2) != 0) return name;
        return "none";
    }
    std::vector<std::string> lines_shown() const {
        std::vector<std::string> lines;
        // A line of the list has one right-aligned text, the date or an entry without a tab, so
        // counting these counts the lines.
        for (const auto& t : nb->texts)
            if (t.color == white && t.format == TEXT_RIGHT) lines.push_back(t.text);
        return lines;
    }
};

// One row of the paging test. The arrows and the lines have an item for each page and must be
// equally long, as the test indexes both by page.
struct HonoursPaging {
    int32_t count;
    std::vector<std::string> arrows;  // page by page
    std::vector<int32_t> lines;       // on each page
};

TEST_F(HonoursLists, FourteenToAPageWithTheArrowsOfThePage) {
    // 14 honours still fit on one page; the fifteenth opens a second with one line. The plain
    // arrows show both on a single page and on a middle one, the "a" pair on the first of several
    // pages and the "b" pair on the last.
    const HonoursPaging cases[] = {
        {0, {"small_arrows.bmp"}, {0}},
        {14, {"small_arrows.bmp"}, {14}},
        {15, {"small_arrowsa.bmp", "small_arrowsb.bmp"}, {14, 1}},
        {30, {"small_arrowsa.bmp", "small_arrows.bmp", "small_arrowsb.bmp"}, {14, 14, 2}},
    };
    for (const HonoursPaging& c : cases) {
        SCOPED_TRACE(std::to_string(c.count) + " honours");
        start();
        std::vector<StatisticsStep> steps;
        for (size_t page = 0; page < c.arrows.size(); ++page) {
            // The page is captured by value, since the step runs after the loop has ended; the row
            // c lives until open_honours returns.
            steps.push_back([&, page](DialogDriver& d) {
                EXPECT_EQ(honours().list_offset, static_cast<int32_t>(14 * page));
                EXPECT_EQ(arrows_shown(d), c.arrows[page]);
                // Later pages are counted in the step after the click that turned to them, so only
                // the first page, drawn at opening, is counted here.
                if (page == 0) {
                    EXPECT_EQ(static_cast<int32_t>(lines_shown().size()), c.lines[page]);
                }
                // Cleared just before the click, so the next step sees only what that click drew.
                nb->texts.clear();
                const Point down = middle_of(honours().page_down_rect());
                d.click(down.x, down.y);
            });
            steps.push_back([&, page](DialogDriver&) {
                const bool last = page + 1 == c.arrows.size();
                if (!last) {
                    EXPECT_EQ(static_cast<int32_t>(lines_shown().size()), c.lines[page + 1]);
                } else {
                    EXPECT_TRUE(lines_shown().empty());  // the last page goes no further
                }
            });
        }
        open_honours(corps_with(c.count), steps);
    }
}

// The wheel turns the honours a page a notch, writing the page's lines and its arrows.
TEST_F(HonoursLists, TheWheelTurnsThePages) {
    start();
    auto roll = [this](DialogDriver& d, int delta) {
        // The pointer has to be over the list for the wheel to reach it, so a row of the list is
        // used.
        const Point row = middle_of(honours().list_item_rect(1));
        d.wheel(row.x, row.y, delta);
    };
    open_honours(corps_with(30), {[&](DialogDriver& d) {
                                      nb->texts.clear();
                                      // A notch of the wheel is 120, so -240 is two notches down:
                                      // from offset 0 past 14 to 28.
                                      roll(d, -240);
                                  },
                                  [&](DialogDriver& d) {
                                      EXPECT_EQ(honours().list_offset, 28);
                                      // 30 honours leave 2 for the third page. Had the page in
                                      // between been written on the way, its 14 lines would be
                                      // counted too.
                                      EXPECT_EQ(static_cast<int32_t>(lines_shown().size()), 2);
                                      EXPECT_EQ(arrows_shown(d), "small_arrowsb.bmp");
                                      roll(d, 120);
                                  },
                                  [&](DialogDriver& d) {
                                      EXPECT_EQ(honours().list_offset, 14);
                                      EXPECT_EQ(arrows_shown(d), "small_arrows.bmp");
                                  }});
}

TEST_F(HonoursLists, ADoubleClickTurnsTwoPagesAndTheFirstArrowGoesBack) {
    start();
    open_honours(corps_with(30), {[&](DialogDriver& d) {
                                      const Point down = middle_of(honours().page_down_rect());
                                      // The two presses of a double click each turn a page, hence
                                      // the offset of 2 * 14 = 28 and the two sounds checked in
                                      // the next step.
                                      d.double_click(down.x, down.y);
                                  },
                                  [&](DialogDriver& d) {
                                      EXPECT_EQ(honours().list_offset, 28);
                                      EXPECT_EQ(sound->selections, 2);
                                      const Point up = middle_of(honours().page_up_rect());
                                      d.click(up.x, up.y);
                                  },
                                  [&](DialogDriver&) { EXPECT_EQ(honours().list_offset, 14); }});
}

TEST_F(HonoursLists, FieldsSplitAtTheTabAndATransportShowsItsCargo) {
    start();
    // Used for its empty list; the corps travels inside the ship and is not placed on the map
    // itself.
    const Ref<Unit> cargo = corps_with(0);
    cargo->battle_honours->extend("Liege\t'14");
    cargo->battle_honours->extend("no tab here");
    const Ref<Transport> ship = qz7::testing::make_unit<Transport>(Game::transport_id, 1);
    ship->battle_honours = make_ref<List<std::string>>();
    // Must not appear: the sheet opens on the ship, but the honours listed are those of its cargo,
    // so "'16" among the dates would show the wrong unit.
    ship->battle_honours->extend("the ship's own\t'16");
    ship->unit = cargo;
    open_honours(ship, {[&](DialogDriver&) {
        std::vector<std::string> left, right;
        for (const auto& t : nb->texts) {
            // Looks at the first three rows by their exact rectangles, which leaves out shadows;
            // the third row would show an entry too many.
            const bool on_a_line = t.rect == honours().list_item_rect(0) || t.rect == honours().list_item_rect(1) ||
                                   t.rect == honours().list_item_rect(2);
            if (t.color != white || !on_a_line) continue;
            (t.format == TEXT_RIGHT ? right : left).push_back(t.text);
        }
        ASSERT_FALSE(left.empty());
        // The part before the tab gets a blank in front of it on the left.
        EXPECT_EQ(left.front(), " Liege");
        // Leaves open whether the entry without a tab also writes a text on the left.
        EXPECT_LE(left.size(), 2u);
        // The part after the tab stands on the right, and an entry without a tab stands there
        // whole.
        EXPECT_EQ(right, (std::vector<std::string>{"'14", "no tab here"}));
    }});
}

// ---- Keys

TEST_F(StatisticsDialogs, EnterAndEscapeDoNothingInTheStatistics) {
    // Each key gets a new game and is tried in both children of the losses dialog.
    for (int vk : {plat::ui::VK_RETURN, plat::ui::VK_ESCAPE}) {
        start();
        open_child(2, "mpps_dialog", {[&](DialogDriver& d) { d.key(vk); }, [&](DialogDriver&) {
                                          // Checked one step after the key. Both the child and the
                                          // losses dialog below it must still be there; the
                                          // helpers then close them by their buttons.
                                          EXPECT_TRUE(mpps().exists());
                                          EXPECT_TRUE(losses_dialog().exists());
                                      }});
        open_child(1, "units_dialog", {[&](DialogDriver& d) { d.key(vk); },
                                       [&](DialogDriver&) { EXPECT_TRUE(units().exists()); }});
    }
}

}  // namespace
}  // namespace qz7::test
