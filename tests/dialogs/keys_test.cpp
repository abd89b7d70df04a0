/*
 * Opens skinned dialogs one after another, presses Enter or Esc in them and compares the result
 * they end with to a table. A table row names the modal window to wait for, the expected results
 * and a callable that prepares a game where one is needed and runs the dialog. The script is
 * queued before the callable runs, because a modal run returns only once the dialog has closed and
 * the script acts inside it. A second test gives the same keys to the boxes that open over another
 * dialog.
 */
#include <gtest/gtest.h>

#include "dialogs/diplomacy/diplomacy_dialog.h"
#include "dialogs/messages/decision_message_main_dialog.h"
#include "dialogs/messages/message_boxes.h"
#include "dialogs/fortify/fortify_dialog.h"
#include "dialogs/map_overview/map_dialog.h"
#include "dialogs/messages/rename_dialog.h"
#include "dialogs/production/production_dialog.h"
#include "dialogs/properties/properties_dialog.h"
#include "dialogs/reports/reports_dialog.h"
#include "dialogs/upgrade/upgrade_dialog.h"
#include "engine/game.h"
#include "platform/ui/messages.h"
#include "tests/dialogs/test_heir.h"
#include "tests/fixtures/campaign_builder.h"
#include "tests/fixtures/dialogs/dialog_fixture.h"

namespace qz7::test {
namespace {

using plat::ui::Window;
using qz7::testing::CampaignBuilder;

// Makes the two fixture members public, because the table's lambdas and `run_main_box` reach them
// from outside, through a plain `Keys&`.
class Keys : public DialogTest {
  public:
    using DialogTest::main;
    using DialogTest::start_game;
};

// What Enter and Esc do in each skinned dialog: the result it ends with, or 0 when the key does
// nothing (the dialog then ends by a click on its button `fallback_button`, with `fallback_result`).
struct KeyRow {
    // The window name the script waits for. It also labels failures and picks out the row with the
    // extra check on commands.
    const char* dialog;
    // 0 is a marker for "stays open", not a result to compare, so a dialog that really ended with
    // 0 could not be described here.
    int enter, escape;
    // Opens the dialog and returns its result.
    std::function<int(Keys&, TwoButtonDialog&)> run;
    // Rows may leave both values out. The defaults then matter only where a key is expected to do
    // nothing, which among such rows is `two_button_dialog`: button 1, result 7.
    int32_t fallback_button = 1;
    int fallback_result = 7;
};

// The result is read from the box after `activate_dialog` has come back, so the key must already
// have closed it.
int run_main_box(Keys&, MessageDialog& box, MainWindow& main) {
    box.activate_dialog(main, white, "T", "", "", "M");
    return box.result_id();
}

// Each row runs twice, once per key. Its set-up sits inside the lambda, so the second key meets a
// newly built game and not what the first run left.
TEST_F(Keys, EnterAndEscapeByDialog) {
    const KeyRow rows[] = {
        {"information_message_main_dialog", 1, 2,
         [](Keys& t, TwoButtonDialog&) { return run_main_box(t, t.main().information_message_main_dialog(), t.main()); }},
        {"question_message_main_dialog", 6, 2,
         [](Keys& t, TwoButtonDialog&) { return run_main_box(t, t.main().question_message_main_dialog(), t.main()); }},
        {"two_button_dialog", 0, 0, [](Keys&, TwoButtonDialog& d) { return d.run(); }},
        {"rename_dialog", 1, 2,
         [](Keys& t, TwoButtonDialog&) {
             CampaignBuilder b;
             b.unit<LandUnit>(2, 1, {2, 2});
             t.start_game(b.build(), false);
             // `run` takes no unit, so the position of the one just built is selected on the
             // window first.
             t.main().last_unit_position_selected = {2, 2};
             return t.main().rename_dialog().run();
         }},
        {"upgrade_dialog", 1, 2,
         [](Keys& t, TwoButtonDialog&) {
             CampaignBuilder b;
             b.unit<LandUnit>(2, 1, {2, 2});
             t.start_game(b.build(), false);
             t.main().last_unit_position_selected = {2, 2};
             return t.main().upgrade_dialog().activate_dialog(t.main().game->unit_at({2, 2}));
         }},
        {"game_production_dialog", 1, 2,
         [](Keys& t, TwoButtonDialog&) {
             t.start_game(CampaignBuilder().build(), false);
             return t.main().game_production_dialog().activate_dialog(t.main(), 2);
         }},
        {"decision_message_dialog", 6, 2,
         [](Keys& t, TwoButtonDialog&) {
             t.start_game(CampaignBuilder().build(), false);
             std::string image, sound;
             return t.main().decision_message_main_dialog().activate_dialog(t.main(), "Q", image, sound, 2, white,
                                                                            black);
         }},
        {"properties_dialog", 1, 0,
         [](Keys& t, TwoButtonDialog&) {
             t.start_game(CampaignBuilder().build(), false);
             PropertiesDialog& d = t.main().properties_dialog();
             // Opened with a default-constructed `Ref`: the keys are tested without an object to
             // show.
             d.activate_dialog(Ref<Object>());
             return d.result_id();
         },
         0, 1},
        {"map_dialog", 0, 0,
         [](Keys& t, TwoButtonDialog&) {
             CampaignBuilder b;
             t.start_game(b.build(), false);
             // The window's map size is copied from the builder before the overview runs, so that
             // it matches the campaign just started.
             t.main().map_width = b.width();
             t.main().map_height = b.height();
             return t.main().map_dialog().run();
         },
         2, 2},
        {"fortify_dialog", 0, 0,
         [](Keys& t, TwoButtonDialog&) {
             CampaignBuilder b;
             b.unit<LandUnit>(2, 1, {2, 2});
             t.start_game(b.build(), false);
             t.main().last_unit_position_selected = {2, 2};
             FortifyDialog& d = t.main().fortify_dialog();
             d.activate_dialog(t.main().game->unit_at({2, 2}), true);
             return d.result_id();
         },
         1, 2},
        {"diplomacy_dialog", 1, 0,
         [](Keys& t, TwoButtonDialog&) {
             t.start_game(CampaignBuilder().build(), true);
             return t.main().diplomacy_dialog().run();
         },
         0, 1},
        {"reports_dialog", 1, 0,
         [](Keys& t, TwoButtonDialog&) {
             t.start_game(CampaignBuilder().build(), true);
             return t.main().reports_dialog().run();
         },
         0, 1},
    };
    for (const KeyRow& row : rows)
        for (int vk : {plat::ui::VK_RETURN, plat::ui::VK_ESCAPE}) {
            SCOPED_TRACE(std::string(row.dialog) + (vk == plat::ui::VK_RETURN ? " Enter" : " Esc"));
            const int expected = vk == plat::ui::VK_RETURN ? row.enter : row.escape;
            // A new heir for each run, so that `commands` below holds what this run caused and
            // nothing from an earlier key.
            TwoButtonDialog heir(main());
            // The key comes first and the inspection second. If the key ended the dialog, the
            // inspection must not touch the window, hence its test for 0; otherwise the click is
            // what lets `row.run` return.
            nb->script.expect_modal(row.dialog)
                .key(vk)
                .inspect([&](Window& w) {
                    // A key that does nothing leaves the dialog open: its last button closes it.
                    if (expected == 0) DialogDriver(*nb, w).click_button(row.fallback_button);
                });
            const int result = row.run(*this, heir);
            EXPECT_EQ(result, expected == 0 ? row.fallback_result : expected);
            // The dialog received a key and then a click, yet exactly one command may be recorded.
            // A key that was turned into a command would add an entry and fail here.
            if (expected == 0 && std::string(row.dialog) == "two_button_dialog") {
                EXPECT_EQ(heir.commands, std::vector<int>{40002});
            }
        }
}

// The boxes over another dialog answer the keys as the main boxes do.
TEST_F(Keys, TheBoxesOverADialogAnswerAsTheMainOnes) {
    for (int vk : {plat::ui::VK_RETURN, plat::ui::VK_ESCAPE}) {
        TwoButtonDialog owner(main());
        // Filled inside the owner's modal run and checked after it. 0 is none of the expected
        // answers, so a step that never ran fails too.
        int information = 0, question = 0;
        // The inner boxes open while the owner is still running, so their expectations are queued
        // inside its inspection, each just before its box. The keys go to the boxes, and the owner
        // itself is closed by `end_with`.
        nb->script.expect_modal("two_button_dialog")
            .inspect([&](Window&) {
                InformationMessageDialog box(owner);
                nb->script.expect_modal("information_message_dialog").key(vk);
                box.activate_dialog(main(), white, "T", "", "", "M");
                information = box.result_id();
                nb->script.expect_modal("question_message_dialog").key(vk);
                owner.question().activate_dialog(main(), white, "T", "", "", "Q");
                question = owner.question().result_id();
            })
            .end_with(1);
        owner.run();
        EXPECT_EQ(information, vk == plat::ui::VK_RETURN ? 1 : 2);
        // Enter answers yes (6) here, while Esc gives 2 in both kinds of box.
        EXPECT_EQ(question, vk == plat::ui::VK_RETURN ? 6 : 2);
    }
}

}  // namespace
}  // namespace qz7::test
