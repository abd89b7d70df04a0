/*
 * Drives the production queue dialog through the scripted null platform and compares its lists,
 * arrows, pictures and texts with values worked out by hand. A test starts a fresh game, changes
 * its countries, files entries with queue() and passes its inputs and checks to open() as steps.
 * The dialog runs modally, so those steps are stored first and run inside activate_dialog(), with
 * the click on the close button last. The purchase dialog test scripts its modals itself because
 * one is nested in the other. Entries have to be queued before the dialog opens, since it sorts
 * them into its lists for the chosen major.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "dialogs/production/production_dialog.h"
#include "dialogs/purchase/purchase_unit_dialog.h"
#include "engine/game.h"
#include "platform/null/script.h"
#include "platform/ui/messages.h"
#include "tests/fixtures/campaign_builder.h"
#include "tests/fixtures/dialogs/dialog_fixture.h"
#include "tools/assetgen/interface_art.h"

namespace qz7::test {
namespace {

using plat::gfx::Rect;
using plat::ui::Window;
using qz7::testing::CampaignBuilder;
using qz7::testing::make_unit;

// Type numbers for make_unit: queue() files type 2 unless told otherwise, and the drawing test
// adds type 12 to check a second picture offset.
constexpr int32_t kQueuedCorps = 2;
constexpr int32_t kQueuedTank = 12;

using QueueStep = std::function<void(DialogDriver&)>;

// Copies the engine's list into a vector so that it can be compared with a braced list of expected
// ids, order included.
std::vector<int32_t> ids_of(const List<int32_t>& list) {
    return {list.begin(), list.end()};
}

// Majors 1, 2, 5 Axis and the others Allied unless a case says otherwise; the Axis side moves.
class Production : public DialogTest {
  protected:
    // Builds a new campaign on each call, so a loop over cases starts from the same state every
    // time. `prepare` runs after the game has started and before any dialog is opened, which is
    // why its changes show in the lists.
    void start(const std::function<void(Game&)>& prepare = {}) {
        start_game(CampaignBuilder().build(), true);
        if (prepare) prepare(game());
    }
    Game& game() { return *main().game; }
    GameProductionDialog& dialog() { return main().game_production_dialog(); }
    // A corps (or another type) of `country`, controlled by the major it belongs to, due on the date.
    Ref<ProductionStruct> queue(int32_t country, const Date& due, int32_t type = kQueuedCorps) {
        Ref<Unit> u = make_unit<LandUnit>(type, country);
        // Countries 1 to 8 are majors and control their own units; a higher id takes its parent.
        // Country 12 with parent 3 gives control 3, so `prepare` must have set the parent before
        // an entry is queued.
        u->set_control_id(country <= 8 ? country : game().country(country)->parent_id);
        const Ref<ProductionStruct> e = ProductionStruct::make(u, due, false, std::nullopt);
        // The caller gets the same entry that goes into the country's queue, so tests can check
        // the dialog's lists by pointer and tell apart two entries with equal dates.
        game().country(country)->production_list->extend(e);
        return e;
    }
    // Opens the in-game queue on `country`, runs the steps and closes it with its button.
    void open(int32_t country, const std::vector<QueueStep>& steps) {
        auto& e = nb->script.expect_modal("game_production_dialog");
        // Each step becomes an inspection of its own, run in the order given. Tests put an input
        // in one step and its check in the next. The step is captured by value because the lambda
        // is stored and run later.
        for (const QueueStep& step : steps) e.inspect([this, step](Window& w) {
            DialogDriver d(*nb, w);
            step(d);
        });
        e.inspect([this](Window& w) { DialogDriver(*nb, w).click_button(0); });
        // Blocks until the scripted click on button 0 closes the dialog, so locals captured by
        // reference in the steps are still alive. Closing by that button gives the result 1.
        EXPECT_EQ(dialog().activate_dialog(main(), country), 1);
    }
    static plat::gfx::Point centre(const Rect& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }
    // The entries of list k, as the dialog filed them.
    std::vector<ProductionStruct*> list(int32_t k) {
        std::vector<ProductionStruct*> v;
        for (const Ref<ProductionStruct>& e : dialog().production_list[k]) v.push_back(e.get());
        return v;
    }
    // The picture list k's arrow pair shows: "small_arrows.bmp", "...a.bmp", "...b.bmp" or "".
    std::string arrow_picture(DialogDriver& d, int32_t k) {
        // One pixel, half way across the arrow pair and three below its top, tells the pictures
        // apart. It is matched against the profile colours of the three candidates in turn, and an
        // empty string means that none of them fits.
        const Rect r = dialog().list_arrows_rect(k);
        const plat::gfx::ColorRef upper = d.pixel(r.left + r.width() / 2, r.top + 3);
        for (const char* name : {"small_arrows.bmp", "small_arrowsa.bmp", "small_arrowsb.bmp"})
            if (profile_frame(upper, skin_folder(), name, 2) == 1) return name;
        return "";
    }
};

// `prepare` changes the game before the dialog opens, and `flags` is the whole expected selector,
// in order.
struct SelectorCase {
    const char* what;
    std::function<void(Game&)> prepare;
    std::vector<int32_t> flags;
};

// The selector puts Allied majors before Axis ones, each group by rising id. A neutral major is
// left out, fog leaves the side to move, and a surrendered major drops out when the campaign has
// objectives.
TEST_F(Production, SelectorListsTheMajorsBySideAndSurrender) {
    auto sides = [](Game& g) {
        // Alignment 1 is the Axis and 2 the Allies. All eight majors are set, so the cases do not
        // depend on the builder's own alignments; with 2 and 5 on the Axis the order is 1, 3, 4,
        // 6, 7, 8, 2, 5.
        for (int32_t i = 1; i <= 8; ++i) g.country(i)->alignment = i == 2 || i == 5 ? 1 : 2;
    };
    const SelectorCase cases[] = {
        {"fog off: the Allied majors, then the Axis", [&](Game& g) { sides(g); }, {1, 3, 4, 6, 7, 8, 2, 5}},
        {"fog on, Axis to move",
         [&](Game& g) {
             sides(g);
             g.options->fog_of_war = true;
         },
         {2, 5}},
        {"fog on, Allies to move",
         [&](Game& g) {
             sides(g);
             g.options->fog_of_war = true;
             // start() has put the Axis on the move, so this case has to turn the side round
             // before the dialog opens.
             g.campaign->set_axis_turn(false);
         },
         {1, 3, 4, 6, 7, 8}},
        {"a surrendered major with objectives",
         [&](Game& g) {
             sides(g);
             g.country(3)->surrendered = true;
             g.campaign->objectives = true;
         },
         {1, 4, 6, 7, 8, 2, 5}},
        {"a surrendered major without objectives",
         [&](Game& g) {
             sides(g);
             g.country(3)->surrendered = true;
             g.campaign->objectives = false;
         },
         {1, 3, 4, 6, 7, 8, 2, 5}},
        {"a neutral major",
         [&](Game& g) {
             sides(g);
             g.country(4)->alignment = 0;
         },
         {1, 3, 6, 7, 8, 2, 5}},
    };
    for (const SelectorCase& c : cases) {
        SCOPED_TRACE(c.what);
        start(c.prepare);
        // Every case opens on major 2, even where fog hides its flag; the selector is built from
        // the game's state and need not contain the major asked for.
        open(2, {[this, &c](DialogDriver&) { EXPECT_EQ(ids_of(dialog().major_country_list), c.flags); }});
    }
}

// The list number follows from the month alone, (month + 1) / 2 in whole numbers: February gives
// 1, March 2, October 5, November and December 6. Inside a list the full date decides, so 3
// January 1916 comes after 1 February 1915.
TEST_F(Production, ListsFileByTwoMonthBandInDateOrder) {
    start([](Game& g) {
        // The three minors first get all that is needed to appear in major 1's lists. Then 13
        // loses one point of mobilization and 14 its parent, so each is kept out by a single
        // condition.
        for (int32_t minor : {12, 13, 14}) {
            g.country(minor)->alignment = 1;
            g.country(minor)->parent_id = 1;
            g.country(minor)->mobilization = 100;
        }
        g.country(13)->mobilization = 99;
        g.country(14)->parent_id = 2;
    });
    // The entries are queued out of date order on purpose: had the dialog kept the queue's order,
    // February 1916 would come first in list 1.
    const auto feb16 = queue(1, Date::make(1916, 2, 1));
    const auto feb15 = queue(1, Date::make(1915, 2, 1));
    const auto jan16 = queue(1, Date::make(1916, 1, 3));
    const auto mar = queue(1, Date::make(1915, 3, 9));
    const auto oct = queue(1, Date::make(1915, 10, 31));
    const auto nov = queue(1, Date::make(1915, 11, 2));
    const auto dec = queue(1, Date::make(1915, 12, 2));
    const auto minor_feb15 = queue(12, Date::make(1915, 2, 1));
    queue(13, Date::make(1915, 2, 1));  // a minor at 99
    queue(14, Date::make(1915, 2, 1));  // another major's minor
    open(1, {[&](DialogDriver&) {
        // Of two entries due the same day, the minor's, filed later, stands first.
        EXPECT_EQ(list(1), (std::vector<ProductionStruct*>{minor_feb15.get(), feb15.get(), jan16.get(), feb16.get()}));
        EXPECT_EQ(list(2), std::vector<ProductionStruct*>{mar.get()});
        EXPECT_TRUE(list(3).empty());
        EXPECT_TRUE(list(4).empty());
        EXPECT_EQ(list(5), std::vector<ProductionStruct*>{oct.get()});
        EXPECT_EQ(list(6), (std::vector<ProductionStruct*>{nov.get(), dec.get()}));
        // The queues themselves stay as they were.
        EXPECT_EQ(game().country(1)->production_list->count(), 7);
    }});
}

struct QueuePagingCase {
    // The number of entries put into list 1, and again into list 2.
    int32_t entries;
    // After each click on the down arrow of list 1: its offset and arrow picture; first at opening.
    std::vector<int32_t> offsets;
    std::vector<std::string> pictures;
};

// A click on the down arrow adds 7 as long as entries remain beyond the page. With 14 entries the
// offset goes from 0 to 7 and stays, as 7 + 7 is not below 14; with 15 it reaches 14. The plain
// picture stands both for a single page and for a middle page, the "a" one for a first page with
// more below, the "b" one for the last.
TEST_F(Production, ListsPageBySevenWithTheirOwnArrows) {
    const QueuePagingCase cases[] = {
        {7, {0, 0}, {"small_arrows.bmp", "small_arrows.bmp"}},
        {8, {0, 7, 7}, {"small_arrowsa.bmp", "small_arrowsb.bmp", "small_arrowsb.bmp"}},
        {14, {0, 7, 7}, {"small_arrowsa.bmp", "small_arrowsb.bmp", "small_arrowsb.bmp"}},
        {15, {0, 7, 14, 14}, {"small_arrowsa.bmp", "small_arrows.bmp", "small_arrowsb.bmp", "small_arrowsb.bmp"}},
    };
    for (const QueuePagingCase& c : cases) {
        SCOPED_TRACE(c.entries);
        start();
        for (int32_t n = 0; n < c.entries; ++n) queue(1, Date::make(1915, 1, 1 + n));
        // List 2 has as many: paging list 1 never moves it.
        for (int32_t n = 0; n < c.entries; ++n) queue(1, Date::make(1915, 3, 1 + n));
        std::vector<int32_t> offsets;
        std::vector<std::string> pictures;
        std::vector<QueueStep> steps;
        // Records the state at opening and after each click. The vectors are captured by reference
        // and compared after open() has returned.
        auto look = [&](DialogDriver& d) {
            offsets.push_back(dialog().list_offset[1]);
            pictures.push_back(arrow_picture(d, 1));
            EXPECT_EQ(dialog().list_offset[2], 0);
        };
        steps.push_back(look);
        // Starts at 1 because offset 0 belongs to the opening, which no click comes before.
        for (size_t k = 1; k < c.offsets.size(); ++k) {
            steps.push_back([this](DialogDriver& d) {
                const plat::gfx::Point p = centre(dialog().list_down_arrow_rect(1));
                d.click(p.x, p.y);
            });
            steps.push_back(look);
        }
        // And back up to the first page.
        steps.push_back([this](DialogDriver& d) {
            const plat::gfx::Point p = centre(dialog().list_up_arrow_rect(1));
            // The longest case stands at 14 and needs two clicks to get back to 0; the third shows
            // that the offset does not go below it.
            for (int32_t n = 0; n < 3; ++n) d.click(p.x, p.y);
        });
        steps.push_back([this](DialogDriver&) { EXPECT_EQ(dialog().list_offset[1], 0); });
        open(1, steps);
        EXPECT_EQ(offsets, c.offsets);
        EXPECT_EQ(pictures, c.pictures);
    }
}

// The wheel turns the list under the pointer a page a notch and leaves the others; off the lists it
// turns none.
TEST_F(Production, TheWheelTurnsTheListUnderThePointer) {
    start();
    for (int32_t n = 0; n < 15; ++n) queue(1, Date::make(1915, 1, 1 + n));
    for (int32_t n = 0; n < 15; ++n) queue(1, Date::make(1915, 3, 1 + n));
    // The rolls run one after another in the same open dialog, so the expected offsets build on
    // those of the roll before.
    struct Roll {
        int32_t list;  // the row the pointer is on; 0: the flags above the lists
        int delta;
        int32_t first, second;  // the two lists' offsets after the roll
        const char* second_arrows;
    };
    // A notch is 120, and a negative delta turns forward. From 0, -240 gives two pages, 14; from
    // 7, -360 asks for three but stops at 14, the last page of 15 entries; 480 from there stops at
    // 0.
    const Roll rolls[] = {
        {2, -120, 0, 7, "small_arrows.bmp"},   {1, -240, 14, 7, "small_arrows.bmp"},
        {0, 120, 14, 7, "small_arrows.bmp"},   {2, -360, 14, 14, "small_arrowsb.bmp"},
        {2, 480, 14, 0, "small_arrowsa.bmp"},
    };
    std::vector<QueueStep> steps;
    for (const Roll& r : rolls) {
        steps.push_back([this, r](DialogDriver& d) {
            const Rect row = dialog().list_row_rect(1);
            // The point lies 60 right of and 40 below the corner of the first row, and one row
            // height further down for list 2. For 0 it is the middle of a flag, outside the lists.
            const plat::gfx::Point p =
                r.list == 0 ? centre(dialog().major_flag_rect(1))
                            : plat::gfx::Point{row.left + 60, row.top + 40 + (r.list - 1) * row.height()};
            d.wheel(p.x, p.y, r.delta);
        });
        steps.push_back([this, r](DialogDriver& d) {
            EXPECT_EQ(dialog().list_offset[1], r.first) << r.list << " " << r.delta;
            EXPECT_EQ(dialog().list_offset[2], r.second) << r.list << " " << r.delta;
            EXPECT_EQ(arrow_picture(d, 2), r.second_arrows) << r.list << " " << r.delta;
        });
    }
    open(1, steps);
}

TEST_F(Production, DoubleClickOnDownTurnsTwoPages) {
    start();
    // May falls into list 3. With 21 entries there are three pages, so the second half of the
    // double click still has a page to turn to.
    for (int32_t n = 0; n < 21; ++n) queue(1, Date::make(1915, 5, 1 + n));
    open(1, {[this](DialogDriver& d) {
                 const plat::gfx::Point p = centre(dialog().list_down_arrow_rect(3));
                 d.double_click(p.x, p.y);
             },
             [this](DialogDriver&) { EXPECT_EQ(dialog().list_offset[3], 14); }});
}

TEST_F(Production, AnotherFlagRebuildsTheListsOnTheirFirstPages) {
    start([](Game& g) { g.country(3)->alignment = 1; });
    for (int32_t n = 0; n < 9; ++n) queue(1, Date::make(1915, 1, 1 + n));
    queue(3, Date::make(1915, 7, 4));
    open(1, {[this](DialogDriver& d) {
                 const plat::gfx::Point p = centre(dialog().list_down_arrow_rect(1));
                 d.click(p.x, p.y);
             },
             [this](DialogDriver& d) {
                 EXPECT_EQ(dialog().list_offset[1], 7);
                 // Major 3 is in the list because it was put on the Axis side; major 2 comes first
                 // as the Allied one. The assertion makes sure the flag exists before it is
                 // clicked.
                 ASSERT_EQ(ids_of(dialog().major_country_list), (std::vector<int32_t>{2, 1, 3}));
                 const plat::gfx::Point p = centre(dialog().major_flag_rect(3));
                 d.click(p.x, p.y);
             },
             [this](DialogDriver&) {
                 EXPECT_EQ(dialog().last_major_selected, 3);
                 // List 1 stood at 7 when the flag was clicked. Major 3 has nothing there, so an
                 // offset kept from major 1 would point past the end. Its July entry lands in list
                 // 4.
                 EXPECT_EQ(dialog().list_offset[1], 0);
                 EXPECT_TRUE(list(1).empty());
                 EXPECT_EQ(list(4).size(), 1u);
                 // One sound for the page, one for the flag; the flag already selected does nothing.
                 EXPECT_EQ(sound->selections, 2);
             },
             [this](DialogDriver& d) {
                 const plat::gfx::Point p = centre(dialog().major_flag_rect(3));
                 d.click(p.x, p.y);
             },
             [this](DialogDriver&) {
                 EXPECT_EQ(sound->selections, 2);
                 EXPECT_EQ(dialog().last_major_selected, 3);
             }});
}

TEST_F(Production, DrawingSetsEachPictureOnceAndWritesTheDate) {
    start([](Game& g) {
        g.country(3)->alignment = 1;
        g.country(12)->alignment = 2;
        g.country(12)->parent_id = 3;
        g.country(12)->mobilization = 100;
    });
    // Two entries of the major at level 4 and one of its minor at the default level cover three
    // ways to reach a picture number.
    const auto corps = queue(3, Date::make(1915, 6, 5));
    corps->unit->set_level_1(4);
    const auto tank = queue(3, Date::make(1915, 6, 5), kQueuedTank);
    tank->unit->set_level_1(4);
    const auto minor = queue(12, Date::make(2015, 6, 5));
    std::vector<int32_t> first, second;
    open(3, {[&](DialogDriver&) {
                 for (const auto& e : {corps, tank, minor}) first.push_back(e->unit->index);
                 dialog().draw_unit_to_screen();
                 for (const auto& e : {corps, tank, minor}) second.push_back(e->unit->index);
             }});
    // Major 3's block starts after 106 pictures; an Allied minor's units come from block 9.
    EXPECT_EQ(first, (std::vector<int32_t>{111, 129, 8 * 53 + 3}));
    // Drawing again has to work the number out afresh. If it added the block's start to the stored
    // index, 111 would grow with each paint.
    EXPECT_EQ(second, first);
    // The day, the month's short name and the year's last two digits, for 1915 and 2015 alike.
    int dates = 0;
    // Three entries drawn twice, at opening and by the direct call, make six. The filter on black
    // counts one drawing of the text for each date.
    for (const auto& t : nb->texts) dates += t.text == "5 JUN '15" && t.color == black ? 1 : 0;
    EXPECT_EQ(dates, 6);
}

TEST_F(Production, PurchaseDialogOpensTheQueueOnItsMajor) {
    start([](Game& g) { g.country(3)->alignment = 1; });
    queue(1, Date::make(1915, 4, 1));
    auto& purchase = nb->script.expect_modal("purchase_unit_dialog");
    purchase.inspect([this](Window& w) { DialogDriver(*nb, w).click_button(1); });
    // Button 1 of the purchase dialog opens this modal inside the first one. Enter closes it, and
    // the purchase dialog's next step then runs.
    nb->script.expect_modal("production_dialog").inspect([this](Window& w) {
        ProductionDialog& queue_dialog = *main().purchase_unit_dialog().production_dialog();
        EXPECT_EQ(queue_dialog.last_major_selected, main().purchase_unit_dialog().last_major_selected);
        // The one entry is major 1's and due in April, which is list 2, so the queue was opened on
        // major 1.
        EXPECT_EQ(queue_dialog.production_list[2].count(), 1);
        EXPECT_EQ(queue_dialog.main_window, &main());
        DialogDriver(*nb, w).key(plat::ui::VK_RETURN);
    });
    purchase.inspect([this](Window& w) {
        // Closing with Enter gives the same result, 1, as the button does in open().
        EXPECT_EQ(main().purchase_unit_dialog().production_dialog()->result_id(), 1);
        DialogDriver(*nb, w).click_button(2);
    });
    main().purchase_unit_dialog().run();
}

// The generated skin has its button well under the close button and room for the lists and flags.
TEST_F(Production, SkinFitsTheLayout) {
    start();
    open(1, {[this](DialogDriver&) {
        GameProductionDialog& d = dialog();
        const assetgen::SkinSpec* skin = assetgen::find_skin("production_dialog.bmp");
        ASSERT_TRUE(skin);
        ASSERT_EQ(skin->buttons.size(), 1u);
        // The skin's rectangle in the dialog's coordinates: button positions in the skin are
        // relative to its corner, so x0 and y0 have to be added before they are compared.
        const Rect face{d.x0(), d.y0(), d.x0() + skin->width, d.y0() + skin->height};
        const assetgen::SkinButton& b = skin->buttons[0];
        EXPECT_EQ(d.close_button_rect(),
                  (Rect{face.left + b.x, face.top + b.y, face.left + b.x + b.w, face.top + b.y + b.h}));
        // The eighth flag and the sixth arrow pair are the last of their rows, so they are the
        // ones to run over the edge first.
        for (const Rect& r : {d.production_lists_rect(), d.major_flag_rect(8), d.list_arrows_rect(6)})
            EXPECT_TRUE(face.left <= r.left && r.right <= face.right && face.top <= r.top && r.bottom <= face.bottom);
        EXPECT_LE(d.production_lists_rect().bottom, d.close_button_rect().top);
    }});
}

}  // namespace
}  // namespace qz7::test
