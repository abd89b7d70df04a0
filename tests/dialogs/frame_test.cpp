/*
 * Checks what a dialog gets from its common frame: button tracking, click sounds, painting,
 * release of its drawing resources, commands and recovery of lost surfaces. A small two-button
 * dialog records the commands, right clicks and paints it receives, and the tests read those
 * records along with pixels and fixture logs. run() returns only once the dialog is closed, so the
 * steps are queued on the script beforehand. Some tests open the same dialog object several times,
 * and its records carry over from one opening to the next.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/gfx/ddraw.h"
#include "platform/ui/cursor.h"
#include "tests/dialogs/test_heir.h"
#include "tests/fixtures/dialogs/dialog_fixture.h"

namespace qz7::test {
namespace {

using plat::ui::Window;

class Frame : public DialogTest {
  protected:
    void SetUp() override {
        DialogTest::SetUp();
        dialog = std::make_unique<TwoButtonDialog>(main());
    }
    void TearDown() override {
        // The dialog was built on main(), so it has to go before the base class tears the fixture
        // down.
        dialog.reset();
        DialogTest::TearDown();
    }
    // Runs the dialog; `steps` act in turn while it is open, then button 1 closes it.
    void run_with(const std::vector<std::function<void(DialogDriver&)>>& steps) {
        auto& e = nb->script.expect_modal("two_button_dialog");
        for (const auto& step : steps) e.inspect([this, step](Window& w) {
            DialogDriver d(*nb, w);
            step(d);
        });
        // The closing click leaves its own traces: command 40002 in the dialog's records and, with
        // sound effects on, one more click sound. Button 1 makes run() return 7.
        e.inspect([this](Window& w) { DialogDriver(*nb, w).click_button(1); });
        EXPECT_EQ(dialog->run(), 7);
    }
    std::unique_ptr<TwoButtonDialog> dialog;
};

// Each row acts on button 0 step by step and checks after every step the look of button 0 (the frame
// a probe pixel shows), both markers and the commands given so far.
struct ButtonStep {
    const char* what;
    std::function<void(DialogDriver&)> act;
    // Frame 1 is the button at rest, 2 highlighted and 3 held down; a marker of -1 stands for no
    // button.
    int32_t frame, down, highlighted;
    std::vector<int> commands;
};

TEST_F(Frame, ButtonStateMachine) {
    const auto edge = [](DialogDriver& d) { return d.dialog().button_rect_array()[0]; };
    // The left and top edge lines do not belong to the button. After a press, the first leave
    // changes nothing because the button is not highlighted yet; hovering sets the highlight, and
    // the next leave clears both markers, so the release gives no command. A double click gives
    // the command twice. A repaint draws frame 1 again but keeps both markers, so the release
    // still counts.
    const std::vector<std::vector<ButtonStep>> rows = {
        {{"hover on the left edge", [&](DialogDriver& d) { d.hover(edge(d).left, edge(d).top + 10); }, 1, -1, -1, {}},
         {"press on the top edge", [&](DialogDriver& d) { d.press(edge(d).left + 10, edge(d).top); }, 1, -1, -1, {}},
         {"release there", [&](DialogDriver& d) { d.release(edge(d).left + 10, edge(d).top); }, 1, -1, -1, {}}},
        {{"press", [](DialogDriver& d) { d.press_button(0); }, 3, 0, -1, {}},
         {"leave", [](DialogDriver& d) { d.hover(5, 5); }, 3, 0, -1, {}},
         {"hover", [](DialogDriver& d) { d.hover_button(0); }, 2, 0, 0, {}},
         {"leave", [](DialogDriver& d) { d.hover(5, 5); }, 1, -1, -1, {}},
         {"return", [](DialogDriver& d) { d.hover_button(0); }, 2, -1, 0, {}},
         {"release", [](DialogDriver& d) { d.release_button(0); }, 2, -1, 0, {}}},
        {{"release without a press", [](DialogDriver& d) { d.release_button(0); }, 1, -1, -1, {}}},
        {{"double click", [](DialogDriver& d) { d.double_click_button(0); }, 1, -1, -1, {40001, 40001}}},
        {{"hover", [](DialogDriver& d) { d.hover_button(0); }, 2, -1, 0, {}},
         {"press", [](DialogDriver& d) { d.press_button(0); }, 3, 0, 0, {}},
         {"repaint", [](DialogDriver& d) { d.dialog().invalidate(); }, 1, 0, 0, {}},
         {"release", [](DialogDriver& d) { d.release_button(0); }, 1, -1, -1, {40001}}},
    };
    for (size_t r = 0; r < rows.size(); ++r) {
        std::vector<std::function<void(DialogDriver&)>> steps;
        for (const ButtonStep& s : rows[r]) {
            steps.push_back(s.act);
            // `s` is held by reference, which works because `rows` outlives run_with and the steps
            // are played before that returns.
            steps.push_back([this, &s, r](DialogDriver& d) {
                SCOPED_TRACE(std::string("row ") + std::to_string(r) + ", after " + s.what);
                EXPECT_EQ(button_frame_at(d, 0), s.frame);
                EXPECT_EQ(d.dialog().last_button_down, s.down);
                EXPECT_EQ(d.dialog().last_button_highlighted, s.highlighted);
                EXPECT_EQ(dialog->commands, s.commands);
            });
        }
        // Removes the 40002 that closing the previous row left behind; with it the first check of
        // the next row would fail.
        dialog->commands.clear();
        run_with(steps);
    }
}

TEST_F(Frame, PressesClickWithTheirWaitOnlyWithSoundEffects) {
    run_with({[](DialogDriver& d) { d.press_button(0); }, [](DialogDriver& d) { d.release(5, 5); }});
    ASSERT_EQ(sound->clicks.size(), 2u);  // the press here and the press of the closing click
    EXPECT_EQ(nb->waits.back(), 200u);
    main().sound_effects = false;
    // Emptied so that the check covers the whole second run, its closing click included.
    sound->clicks.clear();
    run_with({[](DialogDriver& d) { d.press_button(0); }});
    EXPECT_TRUE(sound->clicks.empty());
}

TEST_F(Frame, OpeningPaintsTheBackgroundTheSkinAndTheButtonsAndClosingReleasesEverything) {
    // The main window keeps a buffer context of its own while the dialog comes and goes, so the
    // check is for a return to these counts, not to zero.
    const int64_t dcs = plat::gfx::live_dc_count(), bitmaps = plat::gfx::live_bitmap_count();
    run_with({[this](DialogDriver& d) {
        const GameDialog& g = d.dialog();
        EXPECT_EQ(g.client_width(), 1024);
        EXPECT_EQ(g.client_height(), 768);
        EXPECT_TRUE(main().dialog_popped_up);
        // Outside the skin the main screen shows through; inside, the skin of the base folder.
        EXPECT_EQ(d.pixel(2, 2), plat::gfx::rgb_part(main().client_buffer_dc->get_pixel(2, 2)));
        EXPECT_EQ(d.pixel(g.x0() + 3, g.y0() + 3),
                  profile_color(InterfaceFolder::plain, "yes_no_message_dialog_1.bmp"));
        EXPECT_EQ(button_frame_at(d, 1), 1);
        EXPECT_EQ(nb->cursors.back(), plat::ui::IDC_ARROW);
    }});
    EXPECT_FALSE(dialog->client_dc || dialog->client_buffer_dc || dialog->buttons_sprite_dc ||
                 dialog->dialog_bitmap || dialog->client_buffer_bitmap || dialog->buttons_sprite_bitmap);
    EXPECT_EQ(plat::gfx::live_dc_count(), dcs);
    EXPECT_EQ(plat::gfx::live_bitmap_count(), bitmaps);
    // A second opening makes everything anew.
    run_with({[](DialogDriver& d) { EXPECT_TRUE(d.dialog().client_dc && d.dialog().buttons_sprite_array); }});
}

TEST_F(Frame, ButtonCommandsAndTheRightButton) {
    EXPECT_EQ(dialog->return_button_menu_constant(0), 40001);
    EXPECT_EQ(dialog->return_button_menu_constant(1), 40002);
    // 40001 is a command and not a button number, so it gives 0 like the numbers just outside the
    // range.
    for (int n : {-1, 2, 40001}) EXPECT_EQ(dialog->return_button_menu_constant(n), 0) << n;
    run_with({[](DialogDriver& d) { d.right_click(30, 40); }});
    ASSERT_EQ(dialog->right_clicks.size(), 1u);
    EXPECT_EQ(dialog->right_clicks[0], (plat::gfx::Point{30, 40}));
}

TEST_F(Frame, KeysDoNothingWithoutAFocusedControl) {
    run_with({[](DialogDriver& d) {
                  d.key(plat::ui::VK_RETURN);
                  d.key(plat::ui::VK_ESCAPE);
                  d.type("y");
              },
              [this](DialogDriver&) { EXPECT_TRUE(dialog->commands.empty()); }});
    // The only command is that of the closing click: neither Return nor Escape pressed a button or
    // ended the dialog.
    EXPECT_EQ(dialog->commands, (std::vector<int>{40002}));
}

TEST_F(Frame, CommandTwoEndsTheDialogWithTwoAfterTheDialogSawIt) {
    // Scripted directly because run_with closes with button 1 and expects 7.
    nb->script.expect_modal("two_button_dialog").inspect([this](Window& w) { DialogDriver(*nb, w).command(2); });
    EXPECT_EQ(dialog->run(), 2);
    EXPECT_EQ(dialog->commands, (std::vector<int>{2}));
    EXPECT_FALSE(dialog->client_dc);
}

// A surface of the main window is lost while the dialog is open; the next 75-ms tick restores once
// (wait cursor, restore, arrow cursor) and repaints once, unless the program is dying or the display
// cannot be used yet.
TEST_F(Frame, LostSurfacesAreRestoredOnTheNextTick) {
    struct Row {
        bool dying;
        plat::HResult level;
        int restores;
    };
    for (const Row row : {Row{false, plat::ddraw::DD_OK, 1}, Row{true, plat::ddraw::DD_OK, 0},
                          Row{false, plat::ddraw::DDERR_NOEXCLUSIVEMODE, 0}}) {
        SCOPED_TRACE(std::to_string(row.dying) + " " + std::to_string(row.level));
        plat::ddraw::SurfaceDesc desc;
        desc.flags = plat::ddraw::DDSD_CAPS | plat::ddraw::DDSD_WIDTH | plat::ddraw::DDSD_HEIGHT;
        desc.caps = plat::ddraw::DDSCAPS_OFFSCREENPLAIN;
        desc.width = desc.height = 8;
        const plat::ddraw::SurfaceRef surface = main().dd->create_surface(desc);
        int paints = 0;
        size_t cursors = 0;
        nb->script.expect_modal("two_button_dialog")
            .inspect([&](Window&) {
                EXPECT_TRUE(dialog->has_timer(1));
                main().dd->lose_all_surfaces();
                // The level decides whether the tick may restore: with DDERR_NOEXCLUSIVEMODE there
                // is no restore and no repaint.
                main().dd->set_test_cooperative_level_result(row.level);
                main().die_error_raised = row.dying;
                paints = dialog->paints;
                // Both counts are taken here, so the paints and cursors of the opening do not
                // enter the comparison after the tick.
                cursors = nb->cursors.size();
            })
            .advance(74)
            .inspect([&](Window&) { EXPECT_EQ(dialog->paints, paints) << "before the tick"; })
            .advance(1)
            .inspect([&](Window&) {
                EXPECT_EQ(dialog->paints, paints + row.restores);
                // The restore's own wait and arrow cursors, then those of the repaint.
                EXPECT_EQ(nb->cursors.size(), cursors + 4 * static_cast<size_t>(row.restores));
                // The rows share one main window, so the error mark and the level are put back,
                // and the surface is restored by hand for the rows in which the tick restores
                // nothing.
                main().die_error_raised = false;
                main().dd->set_test_cooperative_level_result(plat::ddraw::DD_OK);
                surface->restore();
            })
            .end_with(1);
        dialog->run();
    }
}

}  // namespace
}  // namespace qz7::test
