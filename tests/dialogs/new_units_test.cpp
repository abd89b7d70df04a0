/*
 * Drives the modal dialog that offers a major its due units, from paging through the list to
 * putting a unit on the map. A test builds a small campaign, queues units in a country's
 * production list and passes its steps to `open`, which registers them as inspections of the
 * scripted modal and then runs the dialog. The steps therefore execute inside `run()`, and they
 * check the fields that the clicks before them left behind. The game, the placing flags and the
 * recording turn UI are shared through `main()`, so `start` has to come before anything is queued.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "dialogs/messages/message_boxes.h"
#include "dialogs/purchase/new_units_dialog.h"
#include "engine/game.h"
#include "platform/null/script.h"
#include "platform/ui/messages.h"
#include "tests/fixtures/campaign_builder.h"
#include "tests/fixtures/dialogs/dialog_fixture.h"
#include "turn/recording_turn_ui.h"

namespace qz7::test {
namespace {

using plat::ui::Window;
using qz7::testing::CampaignBuilder;
using qz7::testing::make_unit;

constexpr int32_t kNewCorps = 2;
constexpr int32_t kNewTanks = 12;
constexpr int32_t kNewArtillery = 9;

using NewUnitsStep = std::function<void(DialogDriver&)>;

// The Axis side moves; major 1's capital (1, 1) has a city beside it when `with_city`.
class NewUnits : public DialogTest {
  protected:
    // Puts a fresh game in place, so a loop can call it once per case without units left over from
    // the case before. With the city there are tiles to place a unit on; without it the dialog
    // ends up at its warning.
    void start(bool with_city) {
        CampaignBuilder b;
        if (with_city) b.resource(4, {2, 2});
        start_game(b.build(), true);
        game().map_width = b.width();
        game().map_height = b.height();
        // The window's redraws after a placement are recorded, not painted: this window has no game screen.
        main().set_turn_ui(std::make_unique<RecordingTurnUi>());
    }
    Game& game() { return *main().game; }
    NewUnitsDialog& dialog() { return main().new_units_dialog(); }
    // Queues a unit of `country`, due today unless `days` later.
    Ref<Unit> queue(int32_t country, int32_t type, int32_t days = 0) {
        // The record's date is counted from the campaign's current date. The reference returned is
        // the unit the record holds, so a test may still change its level, name or control after
        // queueing it.
        auto u = make_unit<LandUnit>(type, country);
        game().country(country)->production_list->extend(
            ProductionStruct::make(u, game().campaign->date.plus_days(days), false, {}));
        return u;
    }
    void queue_corps(int32_t n) {
        for (int32_t i = 0; i < n; ++i) queue(1, kNewCorps)->set_name("C" + std::to_string(i + 1));
    }
    // Runs the dialog with the steps, then closes it with its close button unless a step ended it.
    int open(const std::vector<NewUnitsStep>& steps, bool close = true) {
        // The expectation has to be registered before `run()`, which returns only once the dialog
        // has ended.
        auto& e = nb->script.expect_modal("new_units_dialog");
        // `step` is captured by value, so the inspection played later does not depend on the loop
        // variable.
        for (const NewUnitsStep& step : steps) e.inspect([this, step](Window& w) {
            DialogDriver d(*nb, w);
            step(d);
        });
        // Button 1 closes with result 2. A step that ends the dialog itself has to pass `close` as
        // false, or this click would have no window left.
        if (close) e.inspect([this](Window& w) { DialogDriver(*nb, w).click_button(1); });
        return dialog().run();
    }
    static void click_centre(DialogDriver& d, const plat::gfx::Rect& r) {
        d.click((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    }
};

// One run over a list of `units` corps: the clicks are played in order, then the selection,
// counted from 1, and the number of units before the shown page are compared.
struct PagingCase {
    const char* what;
    int32_t units;
    std::vector<const char*> clicks;  // "up", "down", "page up", "page down", "row 4", "wheel on", "wheel back"
    int32_t selected, offset;
};

// A page holds four units, so the offset is 4 * ((selected - 1) / 4) in whole numbers: unit 5
// gives 4 and unit 9 gives 8. Turning a page selects the first unit of the new page. With 9 units,
// three notches on go 1, 5, 9 and stay at 9, and one notch back gives 5.
TEST_F(NewUnits, ItemAndPageArrowsKeepTheSelectionOnTheShownPage) {
    const PagingCase cases[] = {
        {"4 units: page down does nothing", 4, {"page down"}, 1, 0},
        {"4 units: down from the fourth does nothing", 4, {"row 4", "down"}, 4, 0},
        {"5 units: down from the fourth shows page 2", 5, {"row 4", "down"}, 5, 4},
        {"5 units: and up again shows page 1", 5, {"row 4", "down", "up"}, 4, 0},
        {"5 units: page down selects the fifth", 5, {"page down"}, 5, 4},
        {"5 units: page down on the last page does nothing", 5, {"page down", "page down"}, 5, 4},
        {"9 units: three pages", 9, {"page down", "page down"}, 9, 8},
        {"9 units: page up from the third page", 9, {"page down", "page down", "page up"}, 5, 4},
        {"up on the first unit changes nothing", 5, {"up"}, 1, 0},
        {"9 units: the wheel turns a page a notch", 9, {"wheel on", "wheel on"}, 9, 8},
        {"9 units: and a notch back", 9, {"wheel on", "wheel on", "wheel on", "wheel back"}, 5, 4},
        {"4 units: the wheel has no page to turn", 4, {"row 4", "wheel on"}, 4, 0},
    };
    for (const PagingCase& c : cases) {
        SCOPED_TRACE(c.what);
        start(false);
        queue_corps(c.units);
        std::vector<NewUnitsStep> steps;
        for (const char* click : c.clicks) {
            // Held as a string so that the comparisons below go by content; two `const char*`
            // would be compared by address.
            const std::string what = click;
            steps.push_back([this, what](DialogDriver& d) {
                if (what == "up") click_centre(d, dialog().up_arrow_rect());
                if (what == "down") click_centre(d, dialog().down_arrow_rect());
                if (what == "page up") click_centre(d, dialog().small_up_arrow_rect());
                if (what == "page down") click_centre(d, dialog().small_down_arrow_rect());
                if (what == "wheel on" || what == "wheel back") {
                    const plat::gfx::Rect r = dialog().unit_box_header_rect();
                    // One wheel notch is 120, and a negative delta moves on through the list. The
                    // point lies just inside the first row, so the wheel acts over the list.
                    d.wheel(r.left + 10, r.top + 10, what == "wheel on" ? -120 : 120);
                }
                if (what == "row 4") {
                    plat::gfx::Rect r = dialog().unit_box_header_rect();
                    // The header rectangle serves as row 1, so row 4 lies three row heights below
                    // it.
                    r.top += 3 * NewUnitsDialog::kRowHeight, r.bottom += 3 * NewUnitsDialog::kRowHeight;
                    click_centre(d, r);
                }
            });
        }
        // Captures by reference, which holds because `open` plays the step before this iteration
        // ends. Both arrow flags must be false again, as a full click includes the release.
        steps.push_back([&](DialogDriver&) {
            EXPECT_EQ(dialog().last_item_selected, c.selected);
            EXPECT_EQ(dialog().list_offset, c.offset);
            EXPECT_FALSE(dialog().up_arrow_down);
            EXPECT_FALSE(dialog().down_arrow_down);
        });
        EXPECT_EQ(open(steps), 2);
    }
}

// The minor's corps is queued first and still has to come second, so the order follows the
// countries and not the time of queueing. Country 13 is given the parent alone and its corps stays
// out.
TEST_F(NewUnits, ListsTheMajorsOwnDueUnitsThenThoseOfItsMobilisedMinors) {
    start(false);
    Country& minor = *game().country(12);
    minor.alignment = 1;
    minor.parent_id = 1;
    minor.mobilization = 100;
    const Ref<Unit> minor_unit = queue(12, kNewCorps);
    const Ref<Unit> own = queue(1, kNewTanks);
    queue(1, kNewCorps, 10);                       // not due yet
    queue(2, kNewCorps);                           // the other side's
    game().country(13)->parent_id = 1;             // a minor at mobilization 0
    queue(13, kNewCorps);
    open({[&](DialogDriver&) {
        EXPECT_EQ(std::vector<int32_t>(dialog().major_country_list.begin(), dialog().major_country_list.end()),
                  std::vector<int32_t>{1});
        EXPECT_EQ(std::vector<Ref<Unit>>(dialog().production_list.begin(), dialog().production_list.end()),
                  (std::vector<Ref<Unit>>{own, minor_unit}));
    }});
}

// Placement has two halves. Button 0 ends the dialog, raises the two flags and hands control of
// the unit to the major; `place_new_unit` then puts it on a tile, drops the placing flag and
// removes the production record. The unit's own country stays 12 throughout.
TEST_F(NewUnits, PlacingHandsTheUnitToTheMapAndRemovesItsRecord) {
    start(true);
    Country& minor = *game().country(12);
    minor.alignment = 1;
    minor.parent_id = 1;
    minor.mobilization = 100;
    // The minor owns the city and the tiles around it, which its major holds.
    minor.capitals_list->extend(MapPosition{2, 2});
    for (int32_t x = 1; x <= 3; ++x)
        for (int32_t y = 1; y <= 3; ++y) game().tile_at({x, y})->country_id = 12;
    // The minor's corps is controlled by its major once it is placed.
    queue(12, kNewCorps)->set_control_id(12);
    main().placing_new_unit = false;
    main().new_units_dialog_popup = false;
    EXPECT_EQ(open({[](DialogDriver& d) { d.click_button(0); }}, false), 1);
    EXPECT_TRUE(main().placing_new_unit);
    EXPECT_TRUE(main().new_units_dialog_popup);
    EXPECT_EQ(dialog().production_list.first()->control_id, 1);

    main().unit_purchase_placement_list =
        game().calculate_unit_purchase_placement_list(dialog().production_list.first());
    // An assertion that ends the test, because the next line takes the first element.
    ASSERT_FALSE(main().unit_purchase_placement_list->is_empty());
    const MapPosition at = main().unit_purchase_placement_list->first();
    // The refused tile is tried first: a refusal has to leave the unit and the placing state
    // intact for the attempt that follows.
    EXPECT_FALSE(main().place_new_unit({8, 6}, 0, 0));
    EXPECT_TRUE(main().place_new_unit(at, 0, 0));
    const Ref<Unit> placed = game().unit_at(at);
    ASSERT_TRUE(placed);
    EXPECT_EQ(placed->control_id, 1);
    EXPECT_EQ(placed->country_id, 12);
    EXPECT_EQ(placed->morale, 10.0f);
    EXPECT_TRUE(game().country(12)->production_list->is_empty());
    EXPECT_FALSE(main().placing_new_unit);
    EXPECT_TRUE(main().replay_list->is_empty());
    // The line above the map that asked for the tile is cleared.
    EXPECT_EQ(dynamic_cast<RecordingTurnUi&>(main().turn_ui()).count("draw_info_bar_to_screen"), 1);
}

TEST_F(NewUnits, WithoutAPlaceTheWarningShowsAndTheDialogStays) {
    start(false);
    queue(1, kNewCorps);
    // Raised beforehand, so the check at the end shows that the dialog lowers it.
    main().new_units_dialog_popup = true;
    const int result = open({[this](DialogDriver& d) {
                                 // The warning opens inside the click on button 0, so its
                                 // expectation must be registered before that click. The next step
                                 // then finds the dialog still open with its selection kept.
                                 nb->script.expect_modal("information_message_dialog")
                                     .inspect([this](Window&) {
                                         const InformationMessageDialog& box = dialog().information_message_dialog();
                                         EXPECT_EQ(box.title, "WARNING");
                                         EXPECT_EQ(box.message_1, "");
                                         EXPECT_EQ(box.message_3, "PURCHASE_UNIT_TEXT_1");
                                     })
                                     .end_with(1);
                                 d.click_button(0);
                             },
                             [this](DialogDriver&) {
                                 EXPECT_FALSE(main().placing_new_unit);
                                 EXPECT_EQ(dialog().last_item_selected, 1);
                             }});
    EXPECT_EQ(result, 2);
    EXPECT_FALSE(main().new_units_dialog_popup);
    EXPECT_EQ(game().country(1)->production_list->count(), 1);
}

// The two corps share type, country and date and have no names, so a removal by equality matches
// both records; a count of 1 shows that it stops after one.
TEST_F(NewUnits, OnlyTheFirstEqualRecordIsRemoved) {
    start(false);
    queue(1, kNewCorps);
    queue(1, kNewCorps);
    open({[this](DialogDriver&) {
        // The second unit is chosen; the first equal record goes.
        dialog().last_item_selected = 2;
        dialog().remove_deployed_unit();
    }});
    EXPECT_EQ(game().country(1)->production_list->count(), 1);
}

TEST_F(NewUnits, DrawingStoresThePictureOnceAndAgainTheSame) {
    start(false);
    const Ref<Unit> corps = queue(1, kNewCorps);
    corps->set_level_1(3);
    const Ref<Unit> tanks = queue(1, kNewTanks);
    tanks->set_level_1(4);
    const Ref<Unit> artillery = queue(1, kNewArtillery);
    open({[&](DialogDriver&) {
              // The indexes are already set in the first step, before the explicit drawing.
              // Drawing again must give the same numbers, so an index worked out from the previous
              // index would fail in the second step.
              EXPECT_EQ(corps->index, 5);
              EXPECT_EQ(tanks->index, 23);
              EXPECT_EQ(artillery->index, 16);
              dialog().draw_unit_to_screen();
          },
          [&](DialogDriver&) {
              EXPECT_EQ(corps->index, 5);
              EXPECT_EQ(tanks->index, 23);
              EXPECT_EQ(artillery->index, 16);
          }});
}

TEST_F(NewUnits, EnterAndEscapeDoNothing) {
    start(false);
    queue(1, kNewCorps);
    // Result 2 has to come from the close button in `open`, after the keys have left the window
    // visible.
    const int result = open({[](DialogDriver& d) { d.key(plat::ui::VK_RETURN), d.key(plat::ui::VK_ESCAPE); },
                             [](DialogDriver& d) { EXPECT_TRUE(d.dialog().is_visible()); }});
    EXPECT_EQ(result, 2);
}

}  // namespace
}  // namespace qz7::test
