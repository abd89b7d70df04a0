/*
 * Drives the advanced options page and the event scripts dialog with scripted clicks, hovers, keys
 * and wheel turns. Opening a dialog blocks until it closes, so the steps are queued as
 * expectations beforehand, and a dialog opened from another gets its expectation just before the
 * click that opens it. What a click has drawn is checked in a later step than the click. Results
 * are read from the settings text, the recorded drawn texts, single pixels and the count of
 * selection sounds.
 */
#include <gtest/gtest.h>

#include <functional>

#include "dialogs/front_end/advanced_dialog.h"
#include "dialogs/front_end/options_dialog.h"
#include "dialogs/front_end/script_dialog.h"
#include "engine/game.h"
#include "tests/dialogs/ini_file.h"
#include "tests/fixtures/campaign_builder.h"
#include "tests/fixtures/dialogs/dialog_fixture.h"

namespace qz7::test {
namespace {

using plat::ui::Window;
using qz7::testing::CampaignBuilder;
using AdvancedStep = std::function<void(DialogDriver&, AdvancedDialog&)>;

// With the defaults a campaign offers all four features. A row of the table turns one off to see
// the matching switch go dead.
struct Features {
    bool borders = true, purchases = true, research = true, diplomacy = true;
};

class AdvancedDialogTest : public DialogTest {
  protected:
    // A game being set up over the main screen, or one being played.
    void make_game(bool setup, bool allow_changes, Features f = {}) {
        // The features are set before the game is made from the campaign. The options follow after
        // both branches, since they belong to the game.
        Ref<Campaign> c = CampaignBuilder().build();
        c->borders = f.borders, c->purchases = f.purchases, c->research = f.research, c->diplomacy = f.diplomacy;
        if (setup) {
            main().game = Game::make_at(c, make_ref<Options>(), main().execution_path(), Time{1, 2, 3});
            main().show_main_screen = true;
            main().show_game = false;
        } else {
            start_game(c, false);
            main().show_main_screen = false;
        }
        main().game->options->set_ai(true);
        main().game->options->set_allow_changes(allow_changes);
    }
    // Opens the options, then the advanced page with its button, runs the steps and closes both.
    void with_advanced(const std::vector<AdvancedStep>& steps) {
        OptionsDialog& o = main().options_dialog();
        // The options dialog gets two steps. The first queues the advanced page's steps and clicks
        // button 1, a click that returns only once that page has closed. The second closes the
        // options, so `run()` can return 1.
        nb->script.expect_modal("options_dialog")
            .inspect([&](Window& w) {
                plat::test::ModalExpectation& modal = nb->script.expect_modal("advanced_dialog");
                for (const AdvancedStep& step : steps)
                    modal.inspect([&o, this, step](Window& aw) {
                        DialogDriver d(*nb, aw);
                        step(d, o.advanced_dialog());
                    });
                // Queued last, after the caller's steps, to close the page. Without it control
                // would not come back to the options dialog.
                modal.inspect([this](Window& aw) { DialogDriver(*nb, aw).click_button(0); });
                DialogDriver(*nb, w).click_button(1);
            })
            .inspect([&](Window& w) { DialogDriver(*nb, w).click_button(0); });
        EXPECT_EQ(o.run(), 1);
    }
    // Tells the pictures apart by one pixel, 2 in from the corner, compared with the colour the
    // test profile gives each file. "none" means that no known picture was drawn there.
    std::string shown(DialogDriver& d, const plat::gfx::Rect& r) {
        const plat::gfx::ColorRef pixel = d.pixel(r.left + 2, r.top + 2);
        for (const char* name : {"switch_on.bmp", "switch_off.bmp", "switch_disabled.bmp"})
            if (pixel == profile_color(InterfaceFolder::plain, name)) return name;
        return "none";
    }
    // Searches from the newest text back, because the page is drawn more than once and an older
    // drawing may carry the colour from before a change. A text that was not drawn fails the test
    // but does not stop it.
    plat::gfx::ColorRef last_colour_of(const std::string& text) {
        for (auto it = nb->texts.rbegin(); it != nb->texts.rend(); ++it)
            if (it->text == text) return it->color;
        ADD_FAILURE() << "no text " << text;
        return 0;
    }
    // Finds the help line by its rectangle and not by its words, again newest first.
    std::string last_help_text() {
        const plat::gfx::Rect help = main().main_menu_help_text_rect();
        for (auto it = nb->texts.rbegin(); it != nb->texts.rend(); ++it)
            if (it->rect == help) return it->text;
        return "none";
    }
};

TEST_F(AdvancedDialogTest, SwitchRulesByCampaignVariantAndChanges) {
    // One switch under one set of conditions: `n` is its number and `value` what the settings hold
    // before the page opens. `picture` and `gold` are what must be drawn before the click.
    struct Row {
        const char* name;
        bool setup, allow_changes;
        Features features;
        int32_t n;
        const char* value;
        const char* picture;
        bool gold;
        const char* after;  // the value after a click
    };
    // A grey label goes with a switch that ignores the click. A rule in force in a fixed game
    // shows the disabled picture, while a feature the campaign lacks shows off even though its
    // stored value is "1", and that value stays. Switch 6 only affects the display, so it can
    // still be changed in a fixed game, from "0" to "1".
    const Row rows[] = {
        {"borders at set-up", true, false, {}, 1, "1", "switch_on.bmp", true, "0"},
        {"no borders", true, false, {false, true, true, true}, 1, "1", "switch_off.bmp", false, "1"},
        {"display switch in a fixed game", false, false, {}, 6, "0", "switch_off.bmp", true, "1"},
        {"rule in force, fixed game", false, false, {}, 11, "1", "switch_disabled.bmp", false, "1"},
        {"rule off, fixed game", false, false, {}, 12, "0", "switch_off.bmp", false, "0"},
        {"rule in a game open to changes", false, true, {}, 13, "0", "switch_off.bmp", true, "1"},
        {"no purchases at set-up", true, false, {true, false, true, true}, 12, "1", "switch_off.bmp", false, "1"},
        {"no diplomacy, fixed game", false, false, {true, true, true, false}, 14, "1", "switch_off.bmp", false, "1"},
        {"research at set-up", true, false, {}, 13, "1", "switch_on.bmp", true, "0"},
        // A value the program never writes shows off and is left alone.
        {"value 2", true, false, {}, 7, "2", "switch_off.bmp", true, "2"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Rows change the game and the settings, so each one builds its own game and writes its
        // own starting value.
        make_game(row.setup, row.allow_changes, row.features);
        IniFile ini(main());
        const std::string key = AdvancedDialog::switch_key(row.n);
        ini.set(key, row.value);
        const std::string label = " ADVANCED_MENU_TEXT_" + std::to_string(row.n);
        with_advanced({[&](DialogDriver& d, AdvancedDialog& a) {
            EXPECT_EQ(shown(d, a.switch_rect(row.n)), row.picture);
            // The label is looked up with its leading blank, since the recorded text has to match
            // in full.
            EXPECT_EQ(last_colour_of(label), row.gold ? gold_font_color : medium_grey_font_color);
            const plat::gfx::Point p = centre_of(a.switch_rect(row.n));
            d.click(p.x, p.y);
        }});
        // The stored form is the key, one blank and the value. The whole settings text is printed
        // if it does not match.
        EXPECT_TRUE(ini.has(key + " " + row.after)) << ini.text();
    }
}

TEST_F(AdvancedDialogTest, ADoubleClickFlipsTwiceAndTheHelpLineFollowsTheButtons) {
    make_game(true, false);
    IniFile ini(main());
    ini.set("#RESEARCH_VALUES=", "0");
    const std::string before = ini.text();
    with_advanced({[&](DialogDriver& d, AdvancedDialog&) {
                       // Keys do nothing here.
                       d.key(plat::ui::VK_RETURN);
                       d.key(plat::ui::VK_ESCAPE);
                   },
                   [&](DialogDriver& d, AdvancedDialog& a) {
                       // The page is still open after Return and Escape, so neither key closes it.
                       EXPECT_TRUE(a.is_visible());
                       EXPECT_EQ(last_help_text(), "ADVANCED_MENU");
                       d.hover_button(1);
                   },
                   [&](DialogDriver& d, AdvancedDialog&) {
                       EXPECT_EQ(last_help_text(), "ADVANCED_BUTTON_TEXT_2");
                       // Moves the pointer off the buttons, which brings back the page's own help
                       // text.
                       d.hover(1, 1);
                   },
                   [&](DialogDriver& d, AdvancedDialog& a) {
                       EXPECT_EQ(last_help_text(), "ADVANCED_MENU");
                       const plat::gfx::Point p = centre_of(a.switch_rect(9));
                       d.double_click(p.x, p.y);
                   }});
    EXPECT_EQ(ini.text(), before);
    // Unchanged settings alone could also mean that nothing was clicked. Two selection sounds show
    // that both halves of the double click were taken, turning the value over and back.
    EXPECT_EQ(sound->selections, 2);
}

TEST_F(AdvancedDialogTest, EventScriptsButtonOpensTheScriptsOverThePage) {
    make_game(true, false);
    // Becomes true only inside the nested dialog, so it also fails the test if that dialog does
    // not open.
    bool covered = false;
    with_advanced({[&](DialogDriver& d, AdvancedDialog& a) {
                       nb->script.expect_modal("script_dialog")
                           .inspect([&](Window& w) {
                               // The scripts have to fill the same area as the page beneath and
                               // work on the game's own campaign object, not on an equal one.
                               covered = w.client_rect() == a.client_rect() &&
                                         a.script_dialog().campaign == main().game->campaign;
                           })
                           .inspect([&](Window& w) { DialogDriver(*nb, w).click_button(0); });
                       d.click_button(1);
                   },
                   [&](DialogDriver&, AdvancedDialog& a) { EXPECT_EQ(a.script_dialog().result_id(), 1); }});
    EXPECT_TRUE(covered);
}

// ---- The event scripts ----

template <class T>
void add_events(const Ref<List<Ref<T>>>& list, int32_t count) {
    // Names run from E1 upwards. Each event starts switched on, so a successful click on its check
    // box shows as a change to off.
    for (int32_t i = 1; i <= count; ++i) {
        Ref<T> e = make_ref<T>();
        e->name = "E" + std::to_string(i);
        e->flag = true;
        list->extend(e);
    }
}

class ScriptDialogTest : public AdvancedDialogTest {
  protected:
    using ScriptStep = std::function<void(DialogDriver&, ScriptDialog&)>;
    // Convoys 22, resources none, supplies 21, units 50.
    Ref<Campaign> events_campaign() {
        // The counts sit around the page size of 21: 22 needs a second page for one event, 21
        // fills exactly one page, and 50 takes three, with 8 on the last. Resources get no events,
        // to cover the empty list.
        Ref<Campaign> c = CampaignBuilder().build();
        add_events(c->convoy_event_list, 22);
        add_events(c->supply_event_list, 21);
        add_events(c->unit_event_list, 50);
        return c;
    }
    // Opens the scripts directly over the main window, without the options and the advanced page.
    // The dialog is a local, which is enough because `activate_dialog()` runs the queued steps
    // before it returns.
    void with_scripts(const std::vector<ScriptStep>& steps) {
        ScriptDialog dialog(main(), main());
        plat::test::ModalExpectation& modal = nb->script.expect_modal("script_dialog");
        for (const ScriptStep& step : steps)
            modal.inspect([&dialog, this, step](Window& w) {
                DialogDriver d(*nb, w);
                step(d, dialog);
            });
        modal.inspect([this](Window& w) { DialogDriver(*nb, w).click_button(0); });
        dialog.activate_dialog(main());
    }
    static void click(DialogDriver& d, const plat::gfx::Rect& r) {
        const plat::gfx::Point p = centre_of(r);
        d.click(p.x, p.y);
    }
    // `kind` counts from 1 and the highlight rectangle is taken as row 1, so supplies, kind 3, lie
    // two row heights below it.
    static plat::gfx::Rect script_row(ScriptDialog& s, int32_t kind) {
        return moved_down(s.script_highlight_rect(), (kind - 1) * ScriptDialog::kRowHeight);
    }
    // An event row away from its check box.
    static plat::gfx::Rect event_row(ScriptDialog& s, int32_t row) {
        // Cut to 100 pixels, so that a click at the centre lands 50 from the left edge.
        plat::gfx::Rect r = moved_down(s.event_highlight_rect(), (row - 1) * ScriptDialog::kRowHeight);
        r.right = r.left + 100;
        return r;
    }
    // An empty result and "none" differ: a list that fits one page draws an empty text here, while
    // "none" means that nothing was drawn in this place.
    std::string page_text(ScriptDialog& s) {
        for (auto it = nb->texts.rbegin(); it != nb->texts.rend(); ++it)
            if (it->rect == s.page_info_text_rect()) return it->text;
        return "none";
    }
    // Names the arrow picture on show: the "a" variant belongs to the first of several pages, the
    // "b" variant to the last. The plain one appears on a middle page and also when there is only
    // one page.
    std::string arrows_shown(DialogDriver& d, ScriptDialog& s) {
        const plat::gfx::Rect r = s.page_arrows_rect();
        const plat::gfx::ColorRef pixel = d.pixel(r.left + 2, r.top + 2);
        for (const char* name : {"small_arrows.bmp", "small_arrowsa.bmp", "small_arrowsb.bmp"})
            if (pixel == profile_color(InterfaceFolder::plain, name)) return name;
        return "none";
    }
};

TEST_F(ScriptDialogTest, EventsComeTwentyOneToAPage) {
    main().game = Game::make_at(events_campaign(), make_ref<Options>(), main().execution_path(), Time{1, 2, 3});
    const std::string page = "SELECT_CAMPAIGN_TEXT_1 ", of = " SELECT_CAMPAIGN_TEXT_2 ";
    with_scripts({
        [&](DialogDriver& d, ScriptDialog& s) {
            EXPECT_EQ(s.script_list.i_th(21), "SCRIPT_DECISION");
            EXPECT_EQ(s.event_count(), 22);
            EXPECT_EQ(page_text(s), page + "1" + of + "2");
            EXPECT_EQ(arrows_shown(d, s), "small_arrowsa.bmp");
            click(d, s.page_up_arrow_rect());  // the first page has none before it
            // Row 21 is the last on the page, so one step down has to turn the page as well as
            // move the selection.
            click(d, event_row(s, 21));
            click(d, s.event_down_arrow_rect());
        },
        [&](DialogDriver& d, ScriptDialog& s) {
            // The offset counts the events before the page, so 21 puts event 22 in the first row.
            EXPECT_EQ(s.event_list_offset, 21);
            EXPECT_EQ(s.last_event_item_selected, 22);
            EXPECT_EQ(page_text(s), page + "2" + of + "2");
            EXPECT_EQ(arrows_shown(d, s), "small_arrowsb.bmp");
            click(d, s.event_up_arrow_rect());
        },
        [&](DialogDriver& d, ScriptDialog& s) {
            // Stepping up from event 22 turns back to the first page and selects its last row, not
            // its first.
            EXPECT_EQ(s.event_list_offset, 0);
            EXPECT_EQ(s.last_event_item_selected, 21);
            click(d, script_row(s, 3));  // supplies: 21
        },
        [&](DialogDriver& d, ScriptDialog& s) {
            EXPECT_EQ(s.event_count(), 21);
            EXPECT_EQ(page_text(s), "");
            EXPECT_EQ(arrows_shown(d, s), "small_arrows.bmp");
            // With exactly 21 events there is no next event and no next page, so both arrows must
            // leave the selection and the offset alone.
            click(d, event_row(s, 21));
            click(d, s.event_down_arrow_rect());
            click(d, s.page_down_arrow_rect());
        },
        [&](DialogDriver& d, ScriptDialog& s) {
            EXPECT_EQ(s.last_event_item_selected, 21);
            EXPECT_EQ(s.event_list_offset, 0);
            click(d, script_row(s, 5));  // units: 50
        },
        [&](DialogDriver& d, ScriptDialog& s) {
            EXPECT_EQ(page_text(s), page + "1" + of + "3");
            click(d, s.page_down_arrow_rect());
        },
        [&](DialogDriver& d, ScriptDialog& s) {
            EXPECT_EQ(s.event_list_offset, 21);
            // Turning the page moves the selection to the first event of the new page, offset + 1.
            EXPECT_EQ(s.last_event_item_selected, 22);
            EXPECT_EQ(page_text(s), page + "2" + of + "3");
            EXPECT_EQ(arrows_shown(d, s), "small_arrows.bmp");
            // Two clicks with one page left: the first goes from 21 to 42, and the second must not
            // go on to 63, beyond the 50 events.
            click(d, s.page_down_arrow_rect());
            click(d, s.page_down_arrow_rect());
        },
        [&](DialogDriver& d, ScriptDialog& s) {
            EXPECT_EQ(s.event_list_offset, 42);
            EXPECT_EQ(page_text(s), page + "3" + of + "3");
            click(d, script_row(s, 2));  // resources: none
        },
        [&](DialogDriver& d, ScriptDialog& s) {
            EXPECT_EQ(s.event_count(), 0);
            EXPECT_EQ(s.event_list_offset, 0);
            EXPECT_EQ(page_text(s), "");
            // Counted after the click that chose the empty list, so only the actions below could
            // add a sound. With no events, a click on a row, the page arrow and a hover are all
            // silent.
            const int before = sound->selections;
            click(d, event_row(s, 1));
            click(d, s.page_down_arrow_rect());
            d.hover(1, 1);
            EXPECT_EQ(sound->selections, before);
        },
    });
}

// The wheel over the events turns their pages and writes the page's number; over the scripts it turns
// nothing.
TEST_F(ScriptDialogTest, TheWheelTurnsTheEventsUnderThePointer) {
    main().game = Game::make_at(events_campaign(), make_ref<Options>(), main().execution_path(), Time{1, 2, 3});
    const std::string page = "SELECT_CAMPAIGN_TEXT_1 ", of = " SELECT_CAMPAIGN_TEXT_2 ";
    // Rolls at the middle of a rectangle, because the position of the pointer decides which list
    // gets the wheel.
    auto roll = [](DialogDriver& d, const plat::gfx::Rect& r, int delta) {
        d.wheel((r.left + r.right) / 2, (r.top + r.bottom) / 2, delta);
    };
    with_scripts({
        [&](DialogDriver& d, ScriptDialog& s) { click(d, script_row(s, 5)); },  // units: 50
        [&](DialogDriver& d, ScriptDialog& s) { roll(d, event_row(s, 3), -240); },
        [&](DialogDriver& d, ScriptDialog& s) {
            // A roll of -240 is two notches of 120 downwards and each turns one page: 0 to 21 to
            // 42. The selection follows to 43, the first event there.
            EXPECT_EQ(s.event_list_offset, 42);
            EXPECT_EQ(s.last_event_item_selected, 43);
            EXPECT_EQ(page_text(s), page + "3" + of + "3");
            EXPECT_EQ(arrows_shown(d, s), "small_arrowsb.bmp");
            roll(d, script_row(s, 2), 120);
        },
        [&](DialogDriver& d, ScriptDialog& s) {
            // The roll over the scripts left the offset alone. The next one, a single notch up
            // over the events, goes back one page to 21.
            EXPECT_EQ(s.event_list_offset, 42);
            roll(d, event_row(s, 1), 120);
        },
        [&](DialogDriver& d, ScriptDialog& s) {
            EXPECT_EQ(s.event_list_offset, 21);
            EXPECT_EQ(page_text(s), page + "2" + of + "3");
            EXPECT_EQ(arrows_shown(d, s), "small_arrows.bmp");
        },
    });
}

TEST_F(ScriptDialogTest, CheckBoxesSwitchTheCampaignsOwnEventsWhereChangesAreAllowed) {
    // A check box can be changed if the main screen is showing or the game's options allow
    // changes. `flag_after` is the state of event 3 after one click, so true means that the click
    // was refused.
    struct Row {
        const char* name;
        bool main_screen, allow_changes;
        bool flag_after;
    };
    const Row rows[] = {{"main screen", true, false, false},
                        {"game open to changes", false, true, false},
                        {"fixed game", false, false, true}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Ref<Campaign> c = events_campaign();
        if (row.main_screen) {
            main().game = Game::make_at(c, make_ref<Options>(), main().execution_path(), Time{1, 2, 3});
            main().show_main_screen = true;
        } else {
            start_game(c, false);
            main().show_main_screen = false;
        }
        main().game->options->set_allow_changes(row.allow_changes);
        // Taken from the running game instead of from `c`, so the test looks at the events the
        // dialog works on. It is held before the click and read again after the dialog has closed.
        const Ref<ConvoyEvent> third = main().game->campaign->convoy_event_list->i_th(3);
        const int sounds = sound->selections;
        with_scripts({[&](DialogDriver& d, ScriptDialog& s) { click(d, s.check_box_rect(3)); },
                      [&](DialogDriver& d, ScriptDialog& s) {
                          EXPECT_EQ(s.last_event_item_selected, 3);
                          // The click selects the row and sounds once even in the fixed game. Only
                          // the switching is refused there.
                          EXPECT_EQ(sound->selections, sounds + 1);
                          const plat::gfx::Rect box = s.check_box_rect(3);
                          // In the fixed game the event is still on, and its box is drawn as
                          // disabled. In the other two rows it has just been switched off.
                          const char* picture = row.flag_after ? "check_disabled.bmp" : "check_off.bmp";
                          // The picture comes from the plain folder on the main screen and from
                          // the skin's folder in a game, so the expected colour depends on the
                          // row.
                          EXPECT_EQ(d.pixel(box.left + 4, box.top + 6),
                                    profile_color(row.main_screen ? InterfaceFolder::plain : skin_folder(), picture));
                          // A double click switches twice.
                          const plat::gfx::Point p = centre_of(s.check_box_rect(4));
                          d.double_click(p.x, p.y);
                      }});
        EXPECT_EQ(third->flag, row.flag_after);
        // True in all three rows: two switches cancel out where changes are allowed, and the fixed
        // game makes none.
        EXPECT_TRUE(main().game->campaign->convoy_event_list->i_th(4)->flag);
    }
}

}  // namespace
}  // namespace qz7::test
