/*
 * Checks the options dialog in its set-up and in-game variants, and the keys, captions and layout
 * of the dialogs that lead to a new game. The settings live in an ini file: a test writes a line,
 * reloads the settings, clicks in a scripted modal and reads the file again, so what counts is the
 * text that was saved. `make_game` has to run before a dialog opens, because the variant, the
 * opponent, the permission to change options and the campaign's borders decide which clicks take
 * effect.
 */
#include "dialogs/front_end/options_dialog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>

#include "dialogs/front_end/choose_side_dialog.h"
#include "dialogs/front_end/script_dialog.h"
#include "dialogs/front_end/select_campaign_dialog.h"
#include "dialogs/front_end/settings_dialog.h"
#include "engine/game.h"
#include "platform/fs.h"
#include "tests/fixtures/campaign_builder.h"
#include "tests/fixtures/dialogs/dialog_fixture.h"
#include "tools/assetgen/interface_art.h"

namespace qz7::test {
namespace {

using plat::ui::Window;
using qz7::testing::CampaignBuilder;

class OptionsDialogTest : public DialogTest {
  protected:
    void SetUp() override {
        // The base set-up goes first, since the path below is asked of `main()`.
        DialogTest::SetUp();
        ini = main().execution_path() + "qz7.ini";
    }
    // The game being set up (over the main screen) or played.
    void make_game(bool setup, bool ai, bool allow_changes, bool borders = true) {
        Ref<Campaign> c = CampaignBuilder().build();
        c->borders = borders;
        if (setup) {
            // The set-up variant gets a game made directly from the campaign with new options;
            // `show_main_screen` is what tells the two variants apart here.
            main().game = Game::make_at(c, make_ref<Options>(), main().execution_path(), Time{1, 2, 3});
            main().show_main_screen = true;
        } else {
            start_game(c, false);
            main().show_main_screen = false;
        }
        // Set after the branches, because each of them puts a new game in place and options set
        // earlier would be lost with the old one.
        main().game->options->set_ai(ai);
        main().game->options->set_allow_changes(allow_changes);
    }
    // Replaces everything from the key to the end of its line and reloads, so that the dialog sees
    // the value: `#FOG_OF_WAR=` with `1` becomes `#FOG_OF_WAR= 1`. The key must already be in the
    // file, followed by a blank; otherwise `find` gives npos and `replace` throws. On a last line
    // without a newline the replacement runs to the end of the text.
    void set_line(const std::string& key, const std::string& value) {
        std::string text = plat::fs::read_all(ini);
        const size_t at = text.find(key + " ");
        const size_t end = text.find('\n', at);
        text.replace(at, end - at, key + " " + value);
        plat::fs::write_all(ini, text);
        main().load_settings(ini);
    }
    // The line ending is part of the search, so `#BORDER_STYLE= 1` is not found in a line that
    // reads `#BORDER_STYLE= 10`. Both endings are accepted.
    bool has_line(const std::string& line) {
        return plat::fs::read_all(ini).find(line + "\n") != std::string::npos ||
               plat::fs::read_all(ini).find(line + "\r\n") != std::string::npos;
    }
    // Opens the dialog, lets `act` click, and closes it with its close button.
    void with_dialog(const std::function<void(DialogDriver&, OptionsDialog&)>& act) {
        OptionsDialog& o = main().options_dialog();
        // `act` and the closing click are separate inspections, so `act` must leave the dialog
        // open. Capturing by reference works because `run()` plays both before this method
        // returns.
        nb->script.expect_modal("options_dialog")
            .inspect([&](Window& w) {
                DialogDriver d(*nb, w);
                act(d, o);
            })
            .inspect([&](Window& w) { DialogDriver(*nb, w).click_button(0); });
        EXPECT_EQ(o.run(), 1);
    }
    static void click_centre(DialogDriver& d, const plat::gfx::Rect& r) {
        d.click(r.left + r.width() / 2, r.top + r.height() / 2);
    }
    std::string ini;
};

// Fog of war, switch 5, flips during set-up, but in a game only when changes are allowed. Show
// moves (9) and quick animation (10) depend on the opponent instead: without the AI they stay as
// they are, and with it quick animation flips in a game even though changes are not allowed.
TEST_F(OptionsDialogTest, SwitchesFlipByVariantChangesAndOpponent) {
    struct Row {
        bool setup, allow_changes, ai;
        int32_t sw;
        const char* before;
        const char* after;
    };
    const Row rows[] = {
        {true, false, true, 5, "#FOG_OF_WAR= 1", "#FOG_OF_WAR= 0"},
        {false, false, true, 5, "#FOG_OF_WAR= 1", "#FOG_OF_WAR= 1"},
        {false, true, true, 5, "#FOG_OF_WAR= 1", "#FOG_OF_WAR= 0"},
        {true, false, false, 9, "#SHOW_MOVES= 1", "#SHOW_MOVES= 1"},
        {true, false, true, 9, "#SHOW_MOVES= 0", "#SHOW_MOVES= 1"},
        {false, false, true, 10, "#QUICK_ANIMATION= 0", "#QUICK_ANIMATION= 1"},
        {false, true, false, 10, "#QUICK_ANIMATION= 0", "#QUICK_ANIMATION= 0"},
        {true, false, true, 1, "#3D_UNITS= 0", "#3D_UNITS= 1"},
        // A line in another form is left as it stands.
        {true, false, true, 9, "#SHOW_MOVES= 2", "#SHOW_MOVES= 2"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.setup ? "set-up " : "game ") + (row.allow_changes ? "changes " : "") +
                     (row.ai ? "ai " : "") + row.before);
        make_game(row.setup, row.ai, row.allow_changes);
        const std::string before = row.before;
        // Splits `#FOG_OF_WAR= 1` into the key `#FOG_OF_WAR=` and the value `1`; `set_line` puts
        // the blank back between them.
        const size_t blank = before.find(' ');
        set_line(before.substr(0, blank), before.substr(blank + 1));
        // The file lives on through all rows, so show moves is set each time: to the row's own
        // value where the row is about it, otherwise to 1. A value left by an earlier row then
        // cannot affect this one.
        set_line("#SHOW_MOVES=", row.sw == 10 ? "1" : before.substr(0, blank) == "#SHOW_MOVES=" ? before.substr(blank + 1) : "1");
        with_dialog([&](DialogDriver& d, OptionsDialog& o) { click_centre(d, o.switch_rect(row.sw)); });
        EXPECT_TRUE(has_line(row.after)) << plat::fs::read_all(ini);
    }
}

TEST_F(OptionsDialogTest, ShowMovesOffSwitchesQuickAnimationOnAndADoubleClickFlipsTwice) {
    make_game(true, true, false);
    // Starting from 1 and 0, a single click has to change both lines.
    set_line("#SHOW_MOVES=", "1");
    set_line("#QUICK_ANIMATION=", "0");
    with_dialog([&](DialogDriver& d, OptionsDialog& o) { click_centre(d, o.switch_rect(9)); });
    EXPECT_TRUE(has_line("#SHOW_MOVES= 0"));
    EXPECT_TRUE(has_line("#QUICK_ANIMATION= 1"));

    // Taken after the first half, so it already holds the new values. Two flips of switch 2 must
    // bring the whole text back; acting on just one of the two clicks would leave a difference.
    const std::string before = plat::fs::read_all(ini);
    with_dialog([&](DialogDriver& d, OptionsDialog& o) {
        const plat::gfx::Rect r = o.switch_rect(2);
        d.double_click(r.left + r.width() / 2, r.top + r.height() / 2);
    });
    EXPECT_EQ(plat::fs::read_all(ini), before);
}

TEST_F(OptionsDialogTest, StylePickersStepWithinTheirRanges) {
    struct Row {
        bool borders;
        const char* key;
        const char* before;
        int32_t picker;
        bool lower;  // the lower arrow raises the style
        const char* after;
    };
    // The lower arrow adds one and the upper arrow takes one away, stopping at the ends: border
    // style 3 stays 3 and land counter style 0 stays 0. Without campaign borders the border picker
    // does not move, while the naval counter still goes from 2 to 1. The step starts from the
    // stored value, so an out-of-range 7 becomes 6 and is not pulled into the range first.
    const Row rows[] = {
        {true, "#BORDER_STYLE=", "1", 0, true, "#BORDER_STYLE= 2"},
        {true, "#BORDER_STYLE=", "2", 0, false, "#BORDER_STYLE= 1"},
        {true, "#BORDER_STYLE=", "3", 0, true, "#BORDER_STYLE= 3"},
        {false, "#BORDER_STYLE=", "1", 0, true, "#BORDER_STYLE= 1"},
        {true, "#LAND_COUNTER_STYLE=", "0", 1, false, "#LAND_COUNTER_STYLE= 0"},
        {true, "#LAND_COUNTER_STYLE=", "1", 1, true, "#LAND_COUNTER_STYLE= 2"},
        {false, "#NAVAL_COUNTER_STYLE=", "2", 2, false, "#NAVAL_COUNTER_STYLE= 1"},
        // A hand-edited value outside the range: the preview is left out, the arrows keep their rules.
        {true, "#LAND_COUNTER_STYLE=", "7", 1, false, "#LAND_COUNTER_STYLE= 6"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.key) + row.before + (row.lower ? " lower" : " upper"));
        make_game(true, true, false, row.borders);
        set_line(row.key, row.before);
        with_dialog([&](DialogDriver& d, OptionsDialog& o) {
            click_centre(d, row.lower ? o.style_lower_arrow_rect(row.picker) : o.style_upper_arrow_rect(row.picker));
        });
        EXPECT_TRUE(has_line(row.after)) << plat::fs::read_all(ini);
    }
    // The border switches jump by two.
    make_game(true, true, false, true);
    set_line("#BORDER_STYLE=", "3");
    // Switch 13 takes the style from 3 to 1, where one step of the picker would give 2.
    with_dialog([&](DialogDriver& d, OptionsDialog& o) { click_centre(d, o.switch_rect(13)); });
    EXPECT_TRUE(has_line("#BORDER_STYLE= 1"));
}

TEST_F(OptionsDialogTest, SetUpVariantHasTwoButtonsAndTheirHelp) {
    make_game(true, true, false);
    with_dialog([&](DialogDriver& d, OptionsDialog& o) {
        EXPECT_EQ(o.button_rect_array().size(), 2u);
        EXPECT_EQ(o.return_button_menu_constant(3), 40004);
        d.hover_button(1);
    });
    make_game(false, true, false);
    with_dialog([&](DialogDriver&, OptionsDialog& o) {
        EXPECT_EQ(o.button_rect_array().size(), 4u);
        // State 4 here contrasts with 0 in the next test, where a picture file exists: the button
        // follows the presence of the file.
        EXPECT_EQ(o.button_states[2], 4) << "the campaign has no victory conditions picture";
    });
}

// During a game the victory picture of a broken download is said in one line, and the options stay.
TEST_F(OptionsDialogTest, ADamagedVictoryPictureIsSaidInOneLine) {
    make_game(false, true, false);
    // The same folder as `last_path` below, once built from the current directory and once from
    // the execution path; the two have to meet for the dialog to find the picture.
    const std::filesystem::path folder =
        std::filesystem::current_path() / "CAMPAIGNS" / "_Broken" / "Interface";
    std::filesystem::create_directories(folder);
    // The stream is a temporary that closes at the end of this statement, so the bytes are written
    // out before the dialog opens.
    std::ofstream(folder / "victory_conditions.bmp", std::ios::binary) << damaged_bmp_bytes();
    main().last_path = main().execution_path() + "CAMPAIGNS\\_Broken\\";
    OptionsDialog& o = main().options_dialog();
    nb->script.expect_modal("options_dialog")
        .inspect([&](Window& w) {
            // The button is enabled although the picture is damaged: the damage comes to light
            // when the click reads the file, not when the dialog opens.
            EXPECT_EQ(o.button_states[2], 0);
            DialogDriver(*nb, w).click_button(2);
        })
        .inspect([&](Window& w) { DialogDriver(*nb, w).click_button(0); });
    // Registered before `run()`, because the box appears during the click on button 2. Enter
    // dismisses it, and the options must then still be there for the closing click.
    nb->script.expect_message_box("victory_conditions.bmp").key(plat::ui::VK_RETURN);
    EXPECT_EQ(o.run(), 1);
    EXPECT_TRUE(nb->script.all_expectations_met()) << nb->script.unmet();
    // Ends the test when no box was recorded, since `back()` on an empty vector is undefined.
    ASSERT_FALSE(nb->message_boxes.empty());
    EXPECT_EQ(nb->message_boxes.back().text,
              "CAMPAIGNS\\_Broken\\Interface\\victory_conditions.bmp:  BMP file is truncated");
}

}  // namespace
}  // namespace qz7::test

namespace qz7::test {
namespace {

// Enter and Esc do nothing in the dialogs of a new game: each stays open until its own button.
TEST_F(OptionsDialogTest, KeysDoNothingInTheDialogsOfANewGame) {
    make_game(true, true, false);
    struct Row {
        const char* dialog;
        int32_t button;
        int result;
        // Opens the dialog and gives its result. Some dialogs return it from `run()`, others keep
        // it for `result_id()` after `activate_dialog`; the function hides that difference from
        // the loop.
        std::function<int()> run;
    };
    const Row rows[] = {
        {"select_campaign_dialog", 2, 2, [&] { return main().select_campaign_dialog().run(); }},
        {"choose_side_dialog", 1, 2,
         [&] {
             main().choose_side_dialog().activate_dialog(main(), false);
             return main().choose_side_dialog().result_id();
         }},
        {"options_dialog", 0, 1, [&] { return main().options_dialog().run(); }},
        {"settings_dialog", 0, 1,
         [&] {
             main().settings_dialog().activate_dialog(main());
             return main().settings_dialog().result_id();
         }},
        {"script_dialog", 0, 1,
         [&] {
             // This dialog is a local object and lasts for one run, while the other rows use
             // dialogs reached through `main()`. Its result is read before it goes out of scope.
             ScriptDialog scripts(main(), main());
             scripts.activate_dialog(main());
             return scripts.result_id();
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.dialog);
        // Both keys come before the click, so the expected result can only be reached if neither
        // of them has closed the dialog.
        nb->script.expect_modal(row.dialog)
            .key(plat::ui::VK_RETURN)
            .key(plat::ui::VK_ESCAPE)
            .inspect([&](Window& w) { DialogDriver(*nb, w).click_button(row.button); });
        EXPECT_EQ(row.run(), row.result);
    }
}

// Every button of the dialogs of a new game wears its own caption, centred on its face and in its
// skin's well: gold at rest and under the pointer, sunk by a pixel while pressed, grey while disabled.
TEST_F(OptionsDialogTest, EveryButtonOfTheNewGamesDialogsWearsItsCaptionInItsWell) {
    make_game(true, true, false);
    // Index n means the same button in `captions`, in the skin's button list and in the dialog's
    // rectangles. A caption added to or dropped from one of them has to change in the others as
    // well.
    struct Row {
        const char* dialog;
        const char* skin;
        std::vector<const char*> captions;
        int32_t disabled;  // the button drawn disabled, -1 for none
        int32_t closing;
        std::function<void()> run;
    };
    const Row rows[] = {
        {"select_campaign_dialog",
         "select_campaign_dialog.bmp",
         {"#BUTTON_START=", "#BUTTON_VICTORY_CONDITIONS=", "#BUTTON_BACK="},
         1,
         2,
         [&] { main().select_campaign_dialog().run(); }},
        {"choose_side_dialog",
         "choose_side_dialog.bmp",
         {"#BUTTON_AXIS=", "#BUTTON_ALLIES="},
         -1,
         1,
         [&] { main().choose_side_dialog().activate_dialog(main(), false); }},
        {"options_dialog",
         "options_dialog_1.bmp",
         {"#OK=", "#BUTTON_ADVANCED="},
         -1,
         0,
         [&] { main().options_dialog().run(); }},
        {"settings_dialog",
         "settings_dialog.bmp",
         {"#BUTTON_CLOSE="},
         -1,
         0,
         [&] { main().settings_dialog().activate_dialog(main()); }},
    };
    // The colour of the last drawing of `text` in `r` (on `dc` when given); none when never drawn.
    auto caption_color = [&](const std::string& text, const plat::gfx::Rect& r, const plat::gfx::Dc* dc) {
        // Each match overwrites the one before, so the last drawing wins. An empty optional is
        // unequal to every colour, so a caption that was never drawn fails the comparison.
        std::optional<plat::gfx::ColorRef> color;
        for (const plat::gfx::TextDrawn& t : nb->texts)
            if (t.text == text && t.rect == r && (!dc || t.dc == dc)) color = t.color;
        return color;
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.dialog);
        // The log is emptied before each phase, so a drawing from an earlier phase cannot satisfy
        // a later check.
        nb->texts.clear();
        nb->script.expect_modal(row.dialog)
            .inspect([&](Window& w) {
                DialogDriver d(*nb, w);
                const std::vector<plat::gfx::Rect> buttons = d.dialog().button_rect_array();
                // A failed assertion leaves this lambda only; the later inspections still run and
                // close the dialog.
                ASSERT_EQ(buttons.size(), row.captions.size());
                const assetgen::SkinSpec* skin = assetgen::find_skin(row.skin);
                ASSERT_TRUE(skin);
                ASSERT_EQ(skin->buttons.size(), buttons.size());
                for (size_t n = 0; n < buttons.size(); ++n) {
                    const assetgen::SkinButton& b = skin->buttons[n];
                    // The skin's positions are relative to the dialog's corner. With a corner at x
                    // 100, a button at 20 that is 80 wide has to span 120 to 200.
                    const int32_t x = d.dialog().x0() + b.x, y = d.dialog().y0() + b.y;
                    EXPECT_EQ(buttons[n], (plat::gfx::Rect{x, y, x + b.w, y + b.h})) << "well " << n;
                    const bool disabled = static_cast<int32_t>(n) == row.disabled;
                    // At rest a drawing on any device context counts; the hover and pressed checks
                    // ask for the window's own.
                    EXPECT_EQ(caption_color(main().localized_text(row.captions[n]), buttons[n], nullptr),
                              disabled ? medium_grey_font_color : gold_font_color)
                        << "button " << n;
                }
                nb->texts.clear();
                // Button 0 is used for hovering and pressing because no row has it disabled:
                // `disabled` is 1 or -1.
                d.hover_button(0);
            })
            .inspect([&](Window& w) {
                DialogDriver d(*nb, w);
                const plat::gfx::Rect first = d.dialog().button_rect_array()[0];
                EXPECT_EQ(
                    caption_color(main().localized_text(row.captions[0]), first, d.dialog().client_dc.get()),
                    gold_font_color);
                nb->texts.clear();
                // Pressed without a release, so the next inspection sees the button while it is
                // held down.
                d.press_button(0);
            })
            .inspect([&](Window& w) {
                DialogDriver d(*nb, w);
                const plat::gfx::Rect first = d.dialog().button_rect_array()[0];
                // The rectangle must match exactly, so a caption drawn at its resting place during
                // the press is not found.
                EXPECT_EQ(caption_color(main().localized_text(row.captions[0]), first.offset(1, 1),
                                        d.dialog().client_dc.get()),
                          gold_font_color);
                // Released away from the button, so the press does not become a click and the
                // dialog stays open for the closing step.
                d.release(5, 5);
            })
            .inspect([&](Window& w) { DialogDriver(*nb, w).click_button(row.closing); });
        row.run();
    }
}

// A label drawn under a button is wiped by the button's hover look: no label of either variant shares
// a pixel with a button, whatever the screen.
TEST_F(OptionsDialogTest, NoLabelLiesUnderAButton) {
    for (bool setup : {true, false}) {
        SCOPED_TRACE(setup ? "set-up" : "game");
        make_game(setup, true, true);
        with_dialog([&](DialogDriver&, OptionsDialog& o) {
            for (const plat::gfx::Rect& b : o.button_rect_array())
                for (int32_t n = 1; n <= 16; ++n) {
                    const plat::gfx::Rect l = o.option_text_rect(n);
                    // Rectangles that merely touch count as apart, since right and bottom lie just
                    // outside: a label ending at x 100 and a button starting at x 100 share no
                    // pixel. One separating side is enough.
                    const bool apart = l.right <= b.left || b.right <= l.left || l.bottom <= b.top || b.bottom <= l.top;
                    EXPECT_TRUE(apart) << "label " << n;
                }
        });
    }
}

}  // namespace
}  // namespace qz7::test
