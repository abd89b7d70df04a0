/*
 * Drives the settings dialog with scripted mouse input and checks what it leaves behind: the ini
 * text, the main window's fields, the recorded sounds and timers, and the pixels and labels drawn.
 * Many tests set ini lines first and then hand their steps to with_settings, which queues them as
 * a modal script and opens the dialog, so the steps run while that call is still in progress. The
 * effect of a click is therefore read in the next step or after the dialog has closed. Later tests
 * reach the dialog through the main screen or the options dialog, and one covers the arrows of the
 * side choice.
 */
#include <gtest/gtest.h>

#include <functional>

#include "dialogs/front_end/choose_side_dialog.h"
#include "dialogs/front_end/options_dialog.h"
#include "dialogs/front_end/settings_dialog.h"
#include "engine/game.h"
#include "platform/gfx/window_dc.h"
#include "tests/dialogs/ini_file.h"
#include "tests/fixtures/campaign_builder.h"
#include "tests/fixtures/dialogs/dialog_fixture.h"

namespace qz7::test {
namespace {

using plat::ui::Window;
using qz7::testing::CampaignBuilder;
using SettingsStep = std::function<void(DialogDriver&, SettingsDialog&)>;

class SettingsDialogTest : public DialogTest {
  protected:
    // Opens the main window's settings over the main screen, runs each step in turn (the input of one
    // step is handled before the next) and closes the dialog with its button.
    void with_settings(const std::vector<SettingsStep>& steps) {
        SettingsDialog& s = main().settings_dialog();
        // The script has to be queued before activate_dialog, because the steps can act only while
        // the dialog is open and that call returns once it is closed.
        plat::test::ModalExpectation& modal = nb->script.expect_modal("settings_dialog");
        for (const SettingsStep& step : steps)
            modal.inspect([&s, this, step](Window& w) {
                DialogDriver d(*nb, w);
                step(d, s);
            });
        // Appended after the caller's steps so that it runs last; the result of 1 checked below
        // belongs to this button. With an empty list the dialog would simply open and close.
        modal.inspect([this](Window& w) { DialogDriver(*nb, w).click_button(0); });
        s.activate_dialog(main());
        EXPECT_EQ(s.result_id(), 1);
    }
    static void click(DialogDriver& d, const plat::gfx::Rect& r) {
        const plat::gfx::Point p = centre_of(r);
        d.click(p.x, p.y);
    }
    // The colour of the last label drawn with this text.
    plat::gfx::ColorRef label_colour(const std::string& text) {
        // Searches from the newest entry backwards, since each repaint records the same label
        // again and an older entry may hold an outdated colour. A label that was never drawn is
        // reported as a failure without ending the test, and 0 is returned.
        for (auto it = nb->texts.rbegin(); it != nb->texts.rend(); ++it)
            if (it->text == text) return it->color;
        ADD_FAILURE() << "no label " << text;
        return 0;
    }
};

TEST_F(SettingsDialogTest, SwitchesRewriteTheirLinesAndApplyAtOnce) {
    struct Row {
        SettingsDialog::Switch which;
        const char* key;
        const char* before;  // the whole line as it stands
        const char* after;   // the line the click leaves
        bool on_at_start;    // the value read is 1
        bool applied;        // the main window's flag afterwards
    };
    // Each of the first four rows flips its value: "#SOUND_EFFECTS= 1" is read as on, the click
    // writes "= 0" and the main window's flag turns false. In the last two the click changes
    // nothing: "#MUSIC=1" lacks the space but still reads as on and stays on, while "= 2" counts
    // as off because only 1 means on.
    const Row rows[] = {
        {SettingsDialog::sound_effects, "#SOUND_EFFECTS=", "#SOUND_EFFECTS= 1", "#SOUND_EFFECTS= 0", true, false},
        {SettingsDialog::music, "#MUSIC=", "#MUSIC= 0", "#MUSIC= 1", false, true},
        {SettingsDialog::tool_tips, "#TOOL_TIPS=", "#TOOL_TIPS= 1", "#TOOL_TIPS= 0", true, false},
        {SettingsDialog::quick_animation, "#MULTIPLAYER_QUICK_ANIMATION=", "#MULTIPLAYER_QUICK_ANIMATION= 0",
         "#MULTIPLAYER_QUICK_ANIMATION= 1", false, true},
        // Lines in another form are never rewritten; the window keeps what the file says.
        {SettingsDialog::music, "#MUSIC=", "#MUSIC=1", "#MUSIC=1", true, true},
        {SettingsDialog::tool_tips, "#TOOL_TIPS=", "#TOOL_TIPS= 2", "#TOOL_TIPS= 2", false, false},
    };
    IniFile ini(main());
    for (const Row& row : rows) {
        SCOPED_TRACE(row.before);
        ini.put(row.key, row.before);
        // Built before the dialog opens and compared with the whole file afterwards, so a change
        // to any other line fails the row too.
        const std::string expected = ini.with(row.key, row.after);
        bool checked_at_start = true;
        with_settings({[&](DialogDriver& d, SettingsDialog& s) {
            checked_at_start = s.checked[row.which];
            click(d, s.switch_rect(row.which));
        }});
        EXPECT_EQ(checked_at_start, row.on_at_start);
        EXPECT_EQ(ini.text(), expected);
        // Indexed by the Switch value, so the order here must match the enumerators: effects 0,
        // music 1, tool tips 2, quick animation 3.
        const bool flags[4] = {main().sound_effects, main().music, main().tool_tips, main().multiplayer_quick_animation};
        EXPECT_EQ(flags[row.which], row.applied);
    }
}

TEST_F(SettingsDialogTest, WithoutASoundDeviceEffectsAndMusicCannotChange) {
    sound->device = false;
    IniFile ini(main());
    ini.set("#SOUND_EFFECTS=", "1");
    ini.set("#MUSIC=", "0");
    const std::string before = ini.text();
    with_settings({[&](DialogDriver& d, SettingsDialog& s) {
                       EXPECT_FALSE(s.enabled[SettingsDialog::sound_effects]);
                       EXPECT_TRUE(s.enabled[SettingsDialog::tool_tips]);
                       // Samples a point two pixels inside the switch's corner and compares it
                       // with the colour of the expected picture. The two locked switches look
                       // different: effects, stored as 1, show the disabled picture, while music,
                       // stored as 0, shows the ordinary off picture.
                       auto shows = [&](int32_t n) { return d.pixel(s.switch_rect(n).left + 2, s.switch_rect(n).top + 2); };
                       EXPECT_EQ(shows(SettingsDialog::sound_effects),
                                 profile_color(InterfaceFolder::plain, "switch_disabled.bmp"));
                       EXPECT_EQ(shows(SettingsDialog::music), profile_color(InterfaceFolder::plain, "switch_off.bmp"));
                       EXPECT_EQ(label_colour(" SETTINGS_MENU_TEXT_2"), medium_grey_font_color);
                       EXPECT_EQ(label_colour(" SETTINGS_MENU_TEXT_3"), medium_grey_font_color);
                       EXPECT_EQ(label_colour(" SETTINGS_MENU_TEXT_4"), gold_font_color);
                       // Both clicks land on locked switches. The next step finds the stored
                       // states unchanged, and after closing, the file is the same and no
                       // selection sound was counted.
                       click(d, s.switch_rect(SettingsDialog::sound_effects));
                       click(d, s.switch_rect(SettingsDialog::music));
                   },
                   [&](DialogDriver&, SettingsDialog& s) {
                       EXPECT_TRUE(s.checked[SettingsDialog::sound_effects]);
                       EXPECT_FALSE(s.checked[SettingsDialog::music]);
                   }});
    EXPECT_EQ(ini.text(), before);
    EXPECT_EQ(sound->selections, 0);
}

TEST_F(SettingsDialogTest, MusicRestartsItsTimerBothWaysAndEffectsOffStillSoundsOnce) {
    IniFile ini(main());
    ini.set("#SOUND_EFFECTS=", "1");
    ini.set("#MUSIC=", "1");
    with_settings({[&](DialogDriver& d, SettingsDialog& s) {
                       // Timer 6 is removed before each music click, so finding it in the
                       // following step proves that the click itself set it again, whether music
                       // went off or on.
                       main().kill_timer(6);
                       click(d, s.switch_rect(SettingsDialog::music));
                   },
                   [&](DialogDriver& d, SettingsDialog& s) {
                       EXPECT_TRUE(main().has_timer(6)) << "music off";
                       main().kill_timer(6);
                       click(d, s.switch_rect(SettingsDialog::music));
                   },
                   [&](DialogDriver& d, SettingsDialog& s) {
                       EXPECT_TRUE(main().has_timer(6)) << "music on";
                       // The count follows the clicks: music off makes 1, music on 2, effects off
                       // 3. The tool tips click in the last step leaves it at 3, because the
                       // effects are already off by then.
                       EXPECT_EQ(sound->selections, 2);
                       click(d, s.switch_rect(SettingsDialog::sound_effects));
                   },
                   [&](DialogDriver& d, SettingsDialog& s) {
                       // The click that switched the effects off sounded; the next one is silent.
                       EXPECT_EQ(sound->selections, 3);
                       click(d, s.switch_rect(SettingsDialog::tool_tips));
                   }});
    EXPECT_EQ(sound->selections, 3);
    EXPECT_TRUE(ini.has("#SOUND_EFFECTS= 0"));
    EXPECT_FALSE(main().sound_effects);
}

TEST_F(SettingsDialogTest, WindowSizesAreTheLargeModesAtTheScreenDepthInTheirOrder) {
    // Four of the seven modes survive. 800x600 and 1024x700 are too small and the first 1024x768
    // has depth 16, not 32. The repeated 1280x1024 stays, so duplicates are not merged and nothing
    // is sorted.
    nb->modes = {{1280, 1024, 32}, {800, 600, 32},   {1024, 768, 16},  {1024, 768, 32},
                 {1600, 1200, 32}, {1024, 700, 32}, {1280, 1024, 32}};
    with_settings({[&](DialogDriver&, SettingsDialog& s) {
        std::vector<std::string> shown;
        // The list counts from 1, and so does last_item_selected: the 2 expected below is the
        // 1024x768 entry.
        for (int32_t i = 1; i <= s.video_mode_list.count(); ++i) shown.push_back(s.video_mode_list.i_th(i));
        EXPECT_EQ(shown, (std::vector<std::string>{"1280x1024", "1024x768", "1600x1200", "1280x1024"}));
        EXPECT_EQ(s.last_item_selected, 2);
    }});
}

TEST_F(SettingsDialogTest, CurrentSizeAmongTheLastOpensOnTheSixthRow) {
    nb->modes.clear();
    // Ten widths from 1024 to 1168 in steps of 16, more than the visible rows hold, so the list
    // has to scroll.
    for (int w = 1024; w <= 1024 + 9 * 16; w += 16) nb->modes.push_back({w, 768, 32});
    IniFile ini(main());
    ini.set("#WINDOW_WIDTH=", "1152");  // the ninth of ten
    with_settings({[&](DialogDriver& d, SettingsDialog& s) {
                       // The chosen entry is the offset plus the row: 3 + 6 = 9, and 1024 + 8 * 16
                       // = 1152. The down arrow then raises the offset to 4 and keeps row 6, which
                       // gives the tenth entry, 1168.
                       EXPECT_EQ(s.video_mode_offset, 3);
                       EXPECT_EQ(s.last_item_selected, 6);
                       // The outline of row 6 is drawn on the screen.
                       const plat::gfx::Rect r = moved_down(s.highlight_box_rect(), 5 * SettingsDialog::kRowHeight);
                       EXPECT_EQ(d.pixel(r.left, r.top + 5), yellow_font_color);
                       click(d, s.down_arrow_rect());
                   },
                   [&](DialogDriver& d, SettingsDialog& s) {
                       // The rows scroll with the selection.
                       EXPECT_EQ(s.video_mode_offset, 4);
                       EXPECT_EQ(s.last_item_selected, 6);
                       EXPECT_TRUE(ini.has("#WINDOW_WIDTH= 1168"));
                       // Moving the box by 0 hits the first visible row. With the offset at 4 that
                       // is the fifth entry, 1024 + 4 * 16 = 1088, which shows that a click on a
                       // row takes the scroll offset into account.
                       click(d, moved_down(s.highlight_box_rect(), 0));
                   }});
    EXPECT_TRUE(ini.has("#WINDOW_WIDTH= 1088"));
    EXPECT_TRUE(ini.has("#WINDOW_HEIGHT= 768"));
}

TEST_F(SettingsDialogTest, SizeNotListedSelectsPastTheEndUntilTheUpArrow) {
    struct Row {
        int32_t modes;
        int32_t offset, row;
    };
    // An unlisted size selects the place just after the last entry: 3 modes give 0 + 4, 8 modes
    // give 3 + 6 = 9, and an empty list gives 0 + 1.
    for (const Row& row : {Row{3, 0, 4}, Row{8, 3, 6}, Row{0, 0, 1}}) {
        SCOPED_TRACE(row.modes);
        nb->modes.clear();
        for (int32_t i = 0; i < row.modes; ++i) nb->modes.push_back({1280 + 16 * i, 1024, 32});
        IniFile ini(main());
        ini.set("#WINDOW_WIDTH=", "1024");
        ini.set("#WINDOW_HEIGHT=", "768");
        // Differs from the depth of 32 of the listed modes, so the check at the end can tell that
        // the up arrow wrote the depth as well as the size.
        ini.set("#BIT_DEPTH=", "16");
        const std::string before = ini.text();
        with_settings({[&](DialogDriver& d, SettingsDialog& s) {
                           EXPECT_EQ(s.video_mode_offset, row.offset);
                           EXPECT_EQ(s.last_item_selected, row.row);
                           click(d, s.down_arrow_rect());
                       },
                       [&](DialogDriver& d, SettingsDialog& s) {
                           EXPECT_EQ(ini.text(), before) << "down past the end does nothing";
                           EXPECT_FALSE(s.down_arrow_down);
                           click(d, s.up_arrow_rect());
                       }});
        // With an empty list there is no last entry to step up to, so the up arrow must leave the
        // file alone too, and the width computed below would have no meaning.
        if (row.modes == 0) {
            EXPECT_EQ(ini.text(), before);
            continue;
        }
        // Up chooses the last entry and writes it with the screen's depth.
        const std::string last = std::to_string(1280 + 16 * (row.modes - 1));
        // For 3 modes the last width is 1280 + 32 = 1312, for 8 modes 1280 + 112 = 1392.
        EXPECT_TRUE(ini.has("#WINDOW_WIDTH= " + last));
        EXPECT_TRUE(ini.has("#WINDOW_HEIGHT= 1024"));
        EXPECT_TRUE(ini.has("#BIT_DEPTH= 32"));
    }
}

TEST_F(SettingsDialogTest, AnArrowReleasedElsewhereStaysPressedUntilReleasedOverIt) {
    nb->modes = {{1024, 768, 32}, {1280, 1024, 32}};
    IniFile ini(main());
    with_settings({[&](DialogDriver& d, SettingsDialog& s) {
                       const plat::gfx::Point p = centre_of(s.down_arrow_rect());
                       d.press(p.x, p.y);
                       // Letting go 100 pixels to the left makes no step, so the width is still
                       // 1024 in the next step, yet the pressed flag remains set.
                       d.release(p.x - 100, p.y);
                   },
                   [&](DialogDriver& d, SettingsDialog& s) {
                       EXPECT_TRUE(s.down_arrow_down);
                       EXPECT_TRUE(ini.has("#WINDOW_WIDTH= 1024"));
                       // A press elsewhere, released over the arrow, still steps.
                       const plat::gfx::Point p = centre_of(s.down_arrow_rect());
                       // The place of the release decides, not that of the press. This release
                       // makes the step to 1280 and also clears the flag left over from the first
                       // step.
                       d.press(p.x - 100, p.y);
                       d.release(p.x, p.y);
                   }});
    EXPECT_TRUE(ini.has("#WINDOW_WIDTH= 1280"));
    EXPECT_FALSE(main().settings_dialog().down_arrow_down);
}

TEST_F(SettingsDialogTest, MainScreenSettingsButtonOpensTheDialogAndAppliesANewSize) {
    EXPECT_EQ(main().main_window_width, 1024);
    bool over_main_screen = false;
    nb->script.expect_modal("settings_dialog")
        .inspect([&](Window& w) {
            DialogDriver d(*nb, w);
            SettingsDialog& s = main().settings_dialog();
            // The dialog covers the main screen, whose help line names it.
            over_main_screen = w.client_rect().width() == main().client_rect().width();
            // Row 2 is one row height below the first. The new size is checked on the main window
            // only after the dialog has closed.
            click(d, moved_down(s.highlight_box_rect(), SettingsDialog::kRowHeight));
        })
        .inspect([&](Window& w) { DialogDriver(*nb, w).click_button(0); });
    const plat::gfx::Rect button = main().main_screen_button_rects()[5];
    // The script above must already be waiting, since the queued click opens the dialog while pump
    // handles it.
    nb->input.click(main(), button.left + 20, button.top + 20);
    pump();
    EXPECT_TRUE(over_main_screen);
    EXPECT_EQ(main().main_window_width, 1280);
    EXPECT_EQ(main().main_window_height, 1024);
    EXPECT_EQ(main().client_rect().width(), 1280);
}

// The options dialog of a running game closes itself after the settings only when they changed
// the display.
TEST_F(SettingsDialogTest, OptionsCloseAfterTheSettingsOnlyForANewDisplay) {
    struct Row {
        const char* name;
        std::function<void(DialogDriver&, SettingsDialog&)> act;
        int result;
    };
    // A result of 1 means that the options were closed by their own button, 2 that they closed
    // themselves. "size and back" expects 1 although the size was changed twice, so what counts is
    // the display at the end compared with the start, not whether a size was clicked.
    const Row rows[] = {
        {"nothing", [](DialogDriver&, SettingsDialog&) {}, 1},
        {"a switch", [](DialogDriver& d, SettingsDialog& s) { click(d, s.switch_rect(SettingsDialog::tool_tips)); }, 1},
        {"size and back",
         [](DialogDriver& d, SettingsDialog& s) {
             click(d, s.down_arrow_rect());
             click(d, s.up_arrow_rect());
         },
         1},
        {"a size", [](DialogDriver& d, SettingsDialog& s) { click(d, s.down_arrow_rect()); }, 2},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        start_game(CampaignBuilder().build(), false);
        main().show_main_screen = false;
        OptionsDialog& o = main().options_dialog();
        nb->script.expect_modal("options_dialog")
            .inspect([&](Window& w) {
                // Queued from inside the options step, just before button 3 opens the settings.
                // The two dialogs are nested, so this inner script runs to its end within that
                // click.
                nb->script.expect_modal("settings_dialog")
                    .inspect([&](Window& sw) {
                        DialogDriver d(*nb, sw);
                        row.act(d, o.settings_dialog());
                    })
                    .inspect([&](Window& sw) { DialogDriver(*nb, sw).click_button(0); });
                DialogDriver(*nb, w).click_button(3);
            })
            .inspect([&](Window& w) {
                // Only a row expecting 1 still has an open dialog to close here; for 2 the step
                // does nothing.
                if (row.result == 1) DialogDriver(*nb, w).click_button(0);
            });
        EXPECT_EQ(o.run(), row.result);
        IniFile(main()).set("#WINDOW_WIDTH=", "1024");
    }
    // Only the colour depth differs.
    IniFile(main()).set("#BIT_DEPTH=", "16");
    // The script has no step that closes the options, so the run ends with 2 only if they close by
    // themselves.
    nb->script.expect_modal("options_dialog").inspect([&](Window& w) {
        nb->script.expect_modal("settings_dialog").inspect([&](Window& sw) {
            SettingsDialog& s = main().options_dialog().settings_dialog();
            DialogDriver d(*nb, sw);
            click(d, moved_down(s.highlight_box_rect(), 0));
        }).inspect([&](Window& sw) { DialogDriver(*nb, sw).click_button(0); });
        DialogDriver(*nb, w).click_button(3);
    });
    EXPECT_EQ(main().options_dialog().run(), 2);
}

// The lower arrow of every small pair has an area of its own: the side choice steps down with it.
TEST_F(SettingsDialogTest, TheLowerArrowOfAPairSteps) {
    start_game(CampaignBuilder().build(), false);
    main().show_main_screen = true;
    ChooseSideDialog& c = main().choose_side_dialog();
    nb->script.expect_modal("choose_side_dialog")
        .inspect([&](Window& w) {
            DialogDriver d(*nb, w);
            const plat::gfx::Rect down = c.arrows.down_rect(c.first_arrows_corner());
            // A failed ASSERT leaves only this lambda, so the click is skipped but the next step
            // still closes the dialog.
            ASSERT_GT(down.height(), 2);
            EXPECT_GT(down.top, c.arrows.up_rect(c.first_arrows_corner()).top);
            click(d, down);
        })
        .inspect([&](Window& w) { DialogDriver(*nb, w).click_button(0); });
    c.activate_dialog(main(), false);
    // One click on the lower arrow of the first pair leaves the difficulty at -1, one step down.
    EXPECT_EQ(main().game->options->difficulty, -1);
}

}  // namespace
}  // namespace qz7::test
