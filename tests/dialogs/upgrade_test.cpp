/*
 * Drives the upgrade dialog for units and resources through scripted clicks and keys, then
 * compares the campaign with what the clicks should have bought. A test builds a campaign with one
 * object at (2, 2), then hands that object and a list of steps to a helper that queues the steps
 * and activates the dialog. The steps run while the dialog is open and can read its working state;
 * the result is 1 after a commit and 2 after Cancel or Esc. Each build starts a new campaign, so
 * cases in a loop share no MPP, levels or bookings.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "dialogs/upgrade/upgrade_dialog.h"
#include "engine/core/deep.h"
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

constexpr int32_t kUpgradedCorps = 2;
constexpr int32_t kUpgradedArtillery = 9;
constexpr int32_t kMinor = 12;
constexpr int32_t kCity = 4;
constexpr int32_t kFortificationKind = 6;

using UpgradeStep = std::function<void(DialogDriver&)>;

// The Axis side moves. Majors 1 and 2 and the Axis minor 12 (of major 1) have reached level 2 in
// every research category; every level of every unit type costs 10 % of its base cost of 100.
class Upgrade : public DialogTest {
  protected:
    void SetUp() override {
        DialogTest::SetUp();
        // The button states are static and outlive a dialog, so a test could otherwise start with
        // the 4 that button 0 has when the cost is out of reach. The value comes first in put,
        // then the index.
        UpgradeDialog::button_states().put(0, 0);
    }
    Game& game() { return *main().game; }
    UpgradeDialog& dialog() { return main().upgrade_dialog(); }

    void start_campaign(const CampaignBuilder& b) {
        start_game(b.build(), true);
        Game& g = game();
        g.map_width = b.width();
        g.map_height = b.height();
        for (int32_t c : {1, 2, kMinor}) {
            Country& country = *g.country(c);
            country.research->level_array->fill(2);
            country.research->relative_cost = 100;
            for (const Ref<Array<int32_t>>& prices : *country.research->upgrade_list) prices->fill(10);
            country.mpp = 500;
        }
        Country& minor = *g.country(kMinor);
        minor.alignment = 1;
        minor.parent_id = 1;
        minor.mobilization = 100;
        // Replaces the 2 filled in by the loop: the minor's own research stands at 0, so its unit
        // can rise only where its major's levels count for it.
        minor.research->level_array->fill(0);
    }
    // A unit of `type` owned by `country` (controlled by major 1) at (2, 2) with 3 action points and 2
    // strikes, its values already those of its research.
    Ref<Unit> start(int32_t type, int32_t country = 1, const std::function<void(Game&)>& prepare = {}) {
        CampaignBuilder b;
        start_campaign(b);
        Game& g = game();
        // Runs before the unit is made, so changes to research are in place when
        // set_updated_unit_research_values works out the unit's values. Calling an empty function
        // would throw, hence the test.
        if (prepare) prepare(g);
        Ref<Unit> u = make_unit<LandUnit>(type, country);
        u->set_control_id(1);
        u->set_action_points(3);
        u->set_strikes(2);
        g.set_updated_unit_research_values(u, false, false, 100);
        g.add_unit(u, {2, 2});
        main().last_unit_position_selected = {2, 2};
        return u;
    }
    // A city of major 1 at (2, 2), controlled by `controller`.
    Ref<Resource> start_resource(int32_t kind, int32_t controller) {
        CampaignBuilder b;
        b.resource(kind, {2, 2});
        start_campaign(b);
        // Only control_id changes here, so owner and controller can differ; tests that need
        // another owner set the tile's country_id afterwards.
        game().tile_at({2, 2})->control_id = controller;
        main().last_resource_position_selected = {2, 2};
        return game().resource_at({2, 2});
    }
    // Runs the dialog on `object` with the steps in turn; `cancel` ends it with Cancel afterwards.
    int open(const Ref<Object>& object, const std::vector<UpgradeStep>& steps, bool cancel) {
        // The script has to be queued before activate_dialog, which returns only once the dialog
        // is closed. Steps that neither commit nor press Esc must therefore come with `cancel`, or
        // nothing would close it.
        auto& e = nb->script.expect_modal("upgrade_dialog");
        for (const UpgradeStep& step : steps) e.inspect([this, step](Window& w) {
            DialogDriver d(*nb, w);
            step(d);
        });
        if (cancel) e.inspect([this](Window& w) { DialogDriver(*nb, w).click_button(1); });
        return dialog().activate_dialog(object);
    }
    static plat::gfx::Point centre(const Rect& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }
    UpgradeStep arrow(int32_t row, bool up) {
        // The rect is looked up when the step runs, with the dialog open, not when the list of
        // steps is built.
        return [this, row, up](DialogDriver& d) {
            const plat::gfx::Point p =
                centre(up ? dialog().level_up_arrow_rect(row) : dialog().level_down_arrow_rect(row));
            d.click(p.x, p.y);
        };
    }
    UpgradeStep upgrade() {
        return [](DialogDriver& d) { d.click_button(0); };
    }
    // The last text drawn in `r` in a colour other than the shadow's.
    const plat::gfx::TextDrawn* text_in(const Rect& r) const {
        // Later matches replace earlier ones, so after a redraw this gives the newest text. The
        // rect has to be equal, not just overlap, and null means that no such text was drawn
        // there.
        const plat::gfx::TextDrawn* found = nullptr;
        for (const auto& t : nb->texts)
            if (t.rect == r && t.color != black) found = &t;
        return found;
    }
};

struct CommitCase {
    const char* what;
    int32_t type, country;
    std::function<void(Game&)> prepare;
    // (row, +1 up or -1 down) arrow clicks; a click past a ceiling or below the start does nothing.
    std::vector<std::pair<int32_t, int32_t>> clicks;
    // What the map's unit should have after the commit. The charge is 10 per level gained, so 2, 2
    // and 2 from 0 cost 60, and levels clicked away again cost nothing.
    int32_t level_1, level_2, level_3, charge;
    bool strikes_kept;
};

// Each case clicks the levels, checks the cost while the dialog still holds its own unit, commits,
// and then looks at the map, the MPP and the list of spent MPP. In the first case nine clicks
// raise only six levels, as each row stops at research level 2. In the second the click on row 2
// is lost, and levels 1, 0, 1 cost 20.
TEST_F(Upgrade, CommitReplacesTheUnitAndChargesItsController) {
    const CommitCase cases[] = {
        {"every row to its ceiling", kUpgradedCorps, 1, {},
         {{1, 1}, {1, 1}, {1, 1}, {2, 1}, {2, 1}, {2, 1}, {3, 1}, {3, 1}, {3, 1}}, 2, 2, 2, 60, false},
        {"a disabled second level",
         kUpgradedCorps, 1, [](Game& g) { g.country(1)->research->upgrade_disable_list->i_th(3)->put(1, 2); },
         {{1, 1}, {2, 1}, {3, 1}}, 1, 0, 1, 20, false},
        {"a minor at 100 with upgradeable minors takes its major's levels", kUpgradedCorps, kMinor,
         [](Game& g) { g.country(kMinor)->research->upgradeable_minors = true; }, {{1, 1}, {1, 1}, {1, 1}}, 2, 0, 0,
         20, false},
        {"a minor at 99 keeps its own levels",
         kUpgradedCorps, kMinor,
         [](Game& g) {
             g.country(kMinor)->research->upgradeable_minors = true;
             // One point below the 100 set by start_campaign. The major's levels then do not count
             // for the minor, whose own are 0, so the click finds nothing to raise.
             g.country(kMinor)->mobilization = 99;
         },
         {{1, 1}}, 0, 0, 0, 0, false},
        {"a minor without upgradeable minors keeps its own levels", kUpgradedCorps, kMinor, {}, {{1, 1}}, 0, 0, 0, 0,
         false},
        {"stepped back to the start", kUpgradedCorps, 1, {}, {{1, 1}, {2, 1}, {1, -1}, {2, -1}, {2, -1}}, 0, 0, 0, 0,
         false},
        {"artillery keeps its strikes", kUpgradedArtillery, 1, {}, {{1, 1}}, 1, 0, 0, 10, true},
    };
    for (const CommitCase& c : cases) {
        SCOPED_TRACE(c.what);
        const Ref<Unit> original = start(c.type, c.country, c.prepare);
        std::vector<UpgradeStep> steps;
        for (auto [row, step] : c.clicks) steps.push_back(arrow(row, step > 0));
        steps.push_back([this, &c](DialogDriver&) {
            EXPECT_EQ(dialog().unit->cost - dialog().original_cost, c.charge);
            EXPECT_EQ(dialog().shown_cost(), c.charge);
        });
        steps.push_back(upgrade());
        const List<int32_t>& spent = *game().country(1)->losses->mpp_upgrades_spent_list;
        const std::vector<int32_t> spent_before(spent.begin(), spent.end());
        EXPECT_EQ(open(original, steps, false), 1);
        const Ref<Unit> now = game().unit_at({2, 2});
        EXPECT_EQ(std::vector<int32_t>({now->level_1, now->level_2, now->level_3}),
                  std::vector<int32_t>({c.level_1, c.level_2, c.level_3}));
        // Country 1 controls the unit in each case, so it pays for the minor's corps too.
        EXPECT_EQ(game().country(1)->mpp, 500 - c.charge);
        // The charge is booked on the running total, the list's last element.
        std::vector<int32_t> spent_after = spent_before;
        // An empty list gains its first element with the first charge. With a charge of 0 the list
        // must stay as it was, without even a new 0, so the copy is put back.
        if (spent_after.empty()) spent_after.push_back(0);
        spent_after.back() += c.charge;
        if (c.charge == 0) spent_after = spent_before;
        EXPECT_EQ(std::vector<int32_t>(spent.begin(), spent.end()), spent_after);
        if (c.charge == 0) {
            // Nothing changed: the map keeps its own unit, action points and strikes.
            EXPECT_EQ(now.get(), original.get());
            EXPECT_EQ(now->action_points, 3);
            EXPECT_EQ(now->strikes, 2);
        } else {
            // A paid upgrade puts a new unit on the map instead of changing the old one, and the
            // new one has no action points left. Its strikes go to 0 as well, except for the
            // artillery, which keeps its 2.
            EXPECT_NE(now.get(), original.get());
            EXPECT_EQ(now->action_points, 0);
            EXPECT_EQ(now->strikes, c.strikes_kept ? 2 : 0);
        }
    }
}

TEST_F(Upgrade, ShortOfMppTheUpgradeIsRefusedAndTheDialogStays) {
    const Ref<Unit> original = start(kUpgradedCorps);
    game().country(1)->mpp = 9;
    const int result = open(original,
                            {arrow(1, true),
                             [this](DialogDriver& d) {
                                 EXPECT_EQ(UpgradeDialog::button_states().item(0), 4);
                                 EXPECT_EQ(button_frame_at(d, 0), 4);
                                 EXPECT_EQ(text_in(dialog().cost_rect())->color, light_red_font_color);
                                 // With 9 MPP against a cost of 10, neither the OK command nor a
                                 // click on button 0 may commit. The next step confirms it, as it
                                 // finds the dialog open and the original unit on the map.
                                 d.command(plat::ui::IDOK);
                                 d.click_button(0);
                             },
                             [this, &original](DialogDriver& d) {
                                 EXPECT_TRUE(dialog().exists());
                                 EXPECT_EQ(game().unit_at({2, 2}).get(), original.get());
                                 // A cost equal to the MPP is affordable.
                                 game().country(1)->mpp = 10;
                                 // The new MPP is picked up by this call, which compares it with
                                 // the cost again and updates the button's state and frame and the
                                 // colour of the cost line.
                                 dialog().draw_cost_to_screen();
                                 EXPECT_EQ(UpgradeDialog::button_states().item(0), 0);
                                 EXPECT_EQ(button_frame_at(d, 0), 1);
                                 EXPECT_EQ(text_in(dialog().cost_rect())->color, white);
                                 // Back to 9, so that the check after Cancel can tell that nothing
                                 // was charged.
                                 game().country(1)->mpp = 9;
                             }},
                            true);
    EXPECT_EQ(result, 2);
    EXPECT_EQ(game().country(1)->mpp, 9);
    EXPECT_EQ(game().unit_at({2, 2}).get(), original.get());
}

TEST_F(Upgrade, CancelAndEscapeLeaveTheWholeCampaignAsItWas) {
    for (bool escape : {false, true}) {
        SCOPED_TRACE(escape ? "Esc" : "Cancel");
        const Ref<Unit> original = start(kUpgradedCorps);
        // The copy is of the whole campaign, so the comparison afterwards finds a change anywhere
        // in it, not just in the unit or the MPP. The three raised levels give the dialog
        // something to discard.
        const Ref<Campaign> before = deep_copy(game().campaign);
        std::vector<UpgradeStep> steps = {arrow(1, true), arrow(2, true), arrow(3, true)};
        if (escape) steps.push_back([](DialogDriver& d) { d.key(plat::ui::VK_ESCAPE); });
        // Esc closes the dialog by itself, so no click on Cancel is queued after it.
        EXPECT_EQ(open(original, steps, !escape), 2);
        EXPECT_TRUE(deep_equal(*game().campaign, *before));
    }
}

// Rows 1 to 3 of each type: the line's text, or "" for none, and its ceiling.
struct LevelLineCase {
    const char* what;
    int32_t type;
    std::vector<std::string> lines;
    std::vector<int32_t> ceilings;
};

TEST_F(Upgrade, LevelLinesNameTheirResearchAndSetTheCeilings) {
    // Research levels 1, 2, 3 by category number modulo 3; every unit starts at level 1 in each row.
    const LevelLineCase cases[] = {
        {"garrison", 1, {"", "", ""}, {0, 0, 0}},
        {"transport", 22, {"", "", ""}, {0, 0, 0}},
        {"HQ", 0, {"ANTI_AIRCRAFT_RADAR 1 (1)", "MOTORIZATION 1 (2)", ""}, {1, 2, 0}},
        {"anti-air", 8, {"ANTI_AIRCRAFT_RADAR 1 (1)", "MOTORIZATION 1 (2)", ""}, {1, 2, 0}},
        {"paratroops", 6, {"INFANTRY_WEAPONS 1 (1)", "ANTI_AIRCRAFT_RADAR 1 (1)", "LONG_RANGE_AIRCRAFT 1 (3)"},
         {1, 1, 3}},
        {"rail gun", 10, {"ARTILLERY_WEAPONS 1 (2)", "ANTI_AIRCRAFT_RADAR 1 (1)", "INFANTRY_WEAPONS 1 (1)"}, {2, 1, 1}},
    };
    for (const LevelLineCase& c : cases) {
        SCOPED_TRACE(c.what);
        const Ref<Unit> u = start(c.type, 1, [](Game& g) {
            Array<int32_t>& levels = *g.country(1)->research->level_array;
            // Category 3 gets level 1, category 4 gets 2 and category 5 gets 3. Neighbouring
            // categories differ, so a line that read its neighbour's research would show another
            // ceiling.
            for (int32_t k = levels.lower(); k <= levels.upper(); ++k) levels.put(k % 3 + 1, k);
        });
        // Set on the map's unit after its values are worked out, so the dialog opens with level 1
        // in each row and a ceiling of 1 leaves nothing to buy.
        u->set_level_1(1), u->set_level_2(1), u->set_level_3(1);
        open(u,
             {[this, &c](DialogDriver&) {
                 for (int32_t row = 1; row <= 3; ++row) {
                     SCOPED_TRACE(row);
                     const plat::gfx::TextDrawn* t = text_in(dialog().level_text_rect(row));
                     EXPECT_EQ(t ? t->text : "", c.lines[static_cast<size_t>(row - 1)]);
                     // Grey where the row starts at its ceiling: nothing to raise.
                     if (t) {
                         EXPECT_EQ(t->color, dialog().max_level[row] == 1 ? grey : white);
                     }
                     // The ceiling is also the number in brackets, as in "MOTORIZATION 1 (2)" with
                     // a max_level of 2. A row without text has the ceiling 0.
                     EXPECT_EQ(dialog().max_level[row], c.ceilings[static_cast<size_t>(row - 1)]);
                 }
             }},
             true);
    }
}

TEST_F(Upgrade, PictureIndexFollowsTheFirstLevelOfSomeKinds) {
    // A corps shows its first two levels; a tank group every level.
    for (auto [type, indexes] : {std::pair{kUpgradedCorps, std::vector<int32_t>{1, 2, 2, 2, 1}},
                                 std::pair{12, std::vector<int32_t>{1, 2, 3, 2, 1}}}) {
        SCOPED_TRACE(type);
        // Research at 3 lets the third click up count. The levels run 1, 2, 3, 2, 1, and the corps
        // has index 2 at both level 2 and level 3, where type 12 goes on to 3.
        const Ref<Unit> u = start(type, 1, [](Game& g) { g.country(1)->research->level_array->fill(3); });
        std::vector<int32_t> seen;
        auto record = [this, &seen](DialogDriver&) { seen.push_back(dialog().unit->index); };
        open(u,
             {arrow(1, true), record, arrow(1, true), record, arrow(1, true), record, arrow(1, false), record,
              arrow(1, false), record},
             true);
        EXPECT_EQ(seen, indexes);
    }
}

// The press sets a flag for the arrow, and a release elsewhere leaves it set. The flag lives in
// the dialog object, which serves both openings, so it survives the Cancel between them. The
// second opening has no press at all, yet its release takes level 1 from 0 to 1 and clears the
// flag.
TEST_F(Upgrade, ArrowPressedAndReleasedElsewhereStepsAtTheNextOpeningsRelease) {
    const Ref<Unit> u = start(kUpgradedCorps);
    const auto up = [this] { return centre(dialog().level_up_arrow_rect(1)); };
    open(u,
         {[&](DialogDriver& d) {
             d.press(up().x, up().y);
             d.release(5, 5);
         }},
         true);
    EXPECT_TRUE(dialog().up_arrow_down[1]);
    open(u,
         {[&](DialogDriver& d) { d.release(up().x, up().y); },
          [this](DialogDriver&) {
              EXPECT_EQ(dialog().unit->level_1, 1);
              EXPECT_FALSE(dialog().up_arrow_down[1]);
          }},
         true);
    // Both openings end with Cancel, so the raised level never reaches the map.
    EXPECT_EQ(game().unit_at({2, 2})->level_1, 0);
}

TEST_F(Upgrade, ResourceChargesTheControllerWhatTheCostLineShows) {
    const Ref<Resource> city = start_resource(kCity, 2);
    // The controller alone has level 3 in category 12, while country 1 has 2 there, so the ceiling
    // of 3 checked below shows whose research counts.
    game().country(2)->research->level_array->put(3, 12);
    // The two countries' prices differ, 30 against 10, so the total tells which list was read: two
    // levels cost 60 at the controller's price and would cost 20 at the other.
    game().country(2)->research->upgrade_list->i_th(kCity + 22)->put(30, 1);
    game().country(1)->research->upgrade_list->i_th(kCity + 22)->put(10, 1);
    const int result = open(city,
                            {arrow(1, true), arrow(1, true),
                             [this](DialogDriver&) {
                                 EXPECT_EQ(dialog().max_level[1], 3);
                                 EXPECT_EQ(text_in(dialog().cost_rect())->text, "REINFORCE_UNIT_DIALOG_TEXT_3 = 60 MPP");
                             },
                             upgrade()},
                            false);
    EXPECT_EQ(result, 1);
    EXPECT_EQ(game().resource_at({2, 2})->level, 2);
    EXPECT_NE(game().resource_at({2, 2}).get(), city.get());
    EXPECT_EQ(game().country(2)->mpp, 440);
    EXPECT_EQ(game().country(1)->mpp, 500);
    EXPECT_EQ(game().country(2)->losses->mpp_upgrades_spent_list->last(), 60);
    EXPECT_EQ(game().country(1)->losses->mpp_upgrades_spent_list->last(), 0);
}

// A resource on a tile owned by `owner` and held by `controller`. The cost is that of one click
// up, so it is 0 where the ceiling is 0 and the click does nothing.
struct ResourceCeilingCase {
    const char* what;
    int32_t kind, owner, controller;
    bool upgradeable_minors;
    int32_t price, ceiling, cost_of_one;
};

TEST_F(Upgrade, ResourceCeilingsAndPrices) {
    const ResourceCeilingCase cases[] = {
        {"a major's city", kCity, 1, 1, false, 10, 2, 10},
        {"price 0 counts 1", kCity, 1, 1, false, 0, 2, 1},
        {"a fortification never rises", kFortificationKind, 1, 1, false, 10, 0, 0},
        {"a minor's city, not occupied", kCity, kMinor, kMinor, false, 10, 0, 0},
        {"a minor's city with upgradeable minors", kCity, kMinor, kMinor, true, 10, 2, 10},
        {"a minor's city occupied by the other side", kCity, kMinor, 2, false, 10, 2, 10},
    };
    for (const ResourceCeilingCase& c : cases) {
        SCOPED_TRACE(c.what);
        const Ref<Resource> r = start_resource(c.kind, c.controller);
        game().tile_at({2, 2})->country_id = c.owner;
        // Lifts the minor from the 0 of start_campaign, so the ceiling of 0 for its unoccupied
        // city comes from the rules on minors and not from missing research.
        game().country(kMinor)->research->level_array->fill(2);
        game().country(kMinor)->research->upgradeable_minors = c.upgradeable_minors;
        // The price goes into the controller's list; the row with price 0 expects a cost of 1.
        game().country(c.controller)->research->upgrade_list->i_th(c.kind + 22)->put(c.price, 1);
        open(r,
             {arrow(1, true),
              [this, &c](DialogDriver&) {
                  EXPECT_EQ(dialog().max_level[1], c.ceiling);
                  EXPECT_EQ(dialog().shown_cost(), c.cost_of_one);
                  const plat::gfx::TextDrawn* line = text_in(dialog().level_text_rect(1));
                  ASSERT_TRUE(line);
                  EXPECT_EQ(line->color, c.ceiling == 0 ? medium_grey_font_color : white);
              }},
             true);
    }
}

struct StatusCase {
    const char* what;
    std::function<void(Game&)> prepare;
    int32_t owner, controller;
    std::string status;
    int32_t badge;
};

// A surrendered owner reads LIBERATED when country 3, set to the Axis side, holds the city, and
// SURRENDERED when its occupier 2 does. Where a major controls the city the badge is that major's
// number, so owner 1 with controller 2 gives 2. A minor in its own hands gives 10 when Axis and 9
// when Allied or neutral.
TEST_F(Upgrade, ResourceStatusLineAndBadgeByOwnerAndController) {
    const StatusCase cases[] = {
        {"a major's own", [](Game& g) { g.country(1)->mobilization = 75; }, 1, 1, "Axis:75%", 1},
        {"occupied", {}, 1, 2, "OCCUPIED -> FRANCE", 2},
        {"surrendered", [](Game& g) { g.country(1)->surrendered = true, g.country(1)->occupier_id = 2; }, 1, 2,
         "SURRENDERED -> FRANCE", 2},
        {"liberated", [](Game& g) { g.country(1)->surrendered = true, g.country(3)->alignment = 1; }, 1, 3,
         "LIBERATED -> ITALY", 3},
        {"a neutral minor", [](Game& g) { g.country(20)->alignment = 0; }, 20, 20, "Neutral", 9},
        {"a neutral minor held by the neutral country", [](Game& g) { g.country(20)->alignment = 0; }, 20, 9,
         "Neutral", 9},
        {"an Axis minor", {}, kMinor, kMinor, "Axis:100%", 10},
        {"an Allied minor", [](Game& g) { g.country(20)->alignment = 2, g.country(20)->mobilization = 40; }, 20, 20,
         "Allied:40%", 9},
    };
    for (const StatusCase& c : cases) {
        SCOPED_TRACE(c.what);
        const Ref<Resource> r = start_resource(kCity, c.controller);
        game().tile_at({2, 2})->country_id = c.owner;
        // Runs after start_resource, because start_campaign would overwrite some of these values,
        // such as a mobilization set for the minor. Rows with an empty function are skipped.
        if (c.prepare) c.prepare(game());
        open(r,
             {[this, &c](DialogDriver&) {
                 EXPECT_EQ(dialog().resource_status_text(), c.status);
                 EXPECT_EQ(text_in(dialog().resource_text_rect(3))->text, " " + c.status);
                 EXPECT_EQ(dialog().resource_level_badge_frame(), c.badge);
             }},
             true);
    }
}

// The generated skin has its button wells under the dialog's buttons and room for every panel.
TEST_F(Upgrade, SkinFitsTheLayout) {
    const Ref<Unit> u = start(kUpgradedCorps);
    open(u,
         {[this](DialogDriver&) {
             UpgradeDialog& d = dialog();
             const assetgen::SkinSpec* skin = assetgen::find_skin("upgrade_dialog.bmp");
             ASSERT_TRUE(skin);
             ASSERT_EQ(skin->buttons.size(), 2u);
             const Rect face{d.x0(), d.y0(), d.x0() + skin->width, d.y0() + skin->height};
             const std::vector<Rect> buttons = d.button_rect_array();
             for (size_t i = 0; i < 2; ++i) {
                 const assetgen::SkinButton& b = skin->buttons[i];
                 // The skin gives each well as an offset from its own corner and a size, so both
                 // are turned into left, top, right and bottom at the place of the face.
                 EXPECT_EQ(buttons[i], (Rect{face.left + b.x, face.top + b.y, face.left + b.x + b.w, face.top + b.y + b.h}));
             }
             for (const Rect& r : {d.object_box_rect(), d.properties_box_rect(), d.available_mpp_rect(),
                                   d.level_text_rect(3), d.resource_text_rect(3), d.level_arrows_rect(3)}) {
                 EXPECT_TRUE(face.left <= r.left && r.right <= face.right && face.top <= r.top && r.bottom <= face.bottom)
                     << r.left << "," << r.top << "," << r.right << "," << r.bottom;
             }
             // The MPP line stays above the buttons.
             EXPECT_LE(d.available_mpp_rect().bottom, buttons[0].top);
         }},
         true);
}

}  // namespace
}  // namespace qz7::test
