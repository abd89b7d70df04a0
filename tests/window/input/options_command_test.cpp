// The options in a running game: what the player changes in the dialog (written to "qz7.ini") is taken
// over, the game's rule options only where the game allows changes, and only what changed is redone.
#include <gtest/gtest.h>

#include "engine/game.h"
#include "tests/window/game_screen_fixture.h"

namespace qz7::test {
namespace {

// Runs the options command from start to end with a scripted dialog in place of the player, then
// looks at the window's switches and the game's options.
class OptionsCommandTest : public GameScreenTest {
  protected:
    // Runs command 28 with the dialog changing the settings given, then closing.
    void run_options(std::vector<std::pair<std::string, std::string>> changes) {
        // The script has to be in place before the command is sent, because the dialog opens and
        // closes while the command runs.
        nb->script.expect_modal("options_dialog")
            .inspect([this, changes](plat::ui::Window&) {
                for (const auto& [key, value] : changes) set_setting(key, value);
            })
            .end_with(1);
        main().on_menu_command(28);
        pump();
        // Fails if the command never opened the dialog, in which case no setting would have been
        // written either.
        expect_script_done();
    }
};

TEST_F(OptionsCommandTest, OnlyWhatChangedIsRedone) {
    start_europe();
    MainWindow& w = main();
    Game& g = *w.game;
    // The cases flip a switch to its opposite, so fog and 3D units must start on for the last two
    // checks to hold. Fog is also one of the game's own options and could not change without
    // allow_changes.
    ASSERT_TRUE(g.options->fog_of_war && g.options->allow_changes && w.three_d_units);
    const struct {
        const char* key;
        bool fog_recomputed, sheets_rebuilt;
    } cases[] = {
        {"#FOG_OF_WAR=", true, false},
        {"#3D_UNITS=", false, true},
        {"#GRID=", false, false},
    };
    for (const auto& c : cases) {
        // The layer and the sheet from before the command are kept here, to tell after it whether
        // they were replaced.
        const Ref<IntLayer> fog = g.campaign->fog_of_war_map;
        const plat::ddraw::SurfaceRef sheet = w.unit_surface;
        // The case writes the opposite of the value in force, so it always makes a real change: a
        // switch that is on gets "0".
        const bool on = setting_switch_on(w.real_setting_value(c.key));
        run_options({{c.key, on ? "0" : "1"}});
        EXPECT_EQ(g.campaign->fog_of_war_map != fog, c.fog_recomputed) << c.key;
        EXPECT_EQ(w.unit_surface != sheet, c.sheets_rebuilt) << c.key;
    }
    EXPECT_FALSE(g.options->fog_of_war);
    EXPECT_FALSE(w.three_d_units);
}

TEST_F(OptionsCommandTest, AGameNotAgainstTheComputerNeverWatchesTheOtherSide) {
    start_europe();
    MainWindow& w = main();
    // Set before the command, which looks at it when it takes the settings over.
    w.game->options->ai = false;
    run_options({{"#SHOW_MOVES=", "1"},
                 {"#QUICK_LOGIC=", "1"},
                 {"#MESSAGES_AI_TURN=", "1"},
                 {"#QUICK_ANIMATION=", "0"},
                 {"#MULTIPLAYER_QUICK_ANIMATION=", "1"}});
    EXPECT_FALSE(w.show_moves);
    EXPECT_FALSE(w.quick_logic);
    EXPECT_FALSE(w.messages_ai_turn);
    // The two animation switches are written with opposite values, so a true here can't come from
    // "#QUICK_ANIMATION=", which was set to "0".
    EXPECT_TRUE(w.quick_animation) << "taken from the two-player switch";
    EXPECT_TRUE(w.multiplayer_quick_animation);
}

TEST_F(OptionsCommandTest, TheGameOptionsChangeOnlyWhereTheGameAllowsChanges) {
    start_europe();
    MainWindow& w = main();
    Options& o = *w.game->options;
    ASSERT_TRUE(o.research && o.undo_moves && o.weather);
    const std::vector<std::pair<std::string, std::string>> changes = {
        {"#WEATHER=", "0"}, {"#UNDO_MOVES=", "0"}, {"#RESEARCH=", "0"}, {"#MESSAGES=", "1"}};
    o.allow_changes = false;
    run_options(changes);
    EXPECT_TRUE(o.research && o.undo_moves && o.weather);
    EXPECT_EQ(w.game_menu_button_states.item(5), 0);
    EXPECT_TRUE(w.messages_popups) << "the window's own switches follow the file in any case";

    o.allow_changes = true;
    // The same settings as in the first run, so allow_changes is the only thing that differs
    // between the two.
    run_options(changes);
    EXPECT_FALSE(o.research || o.undo_moves || o.weather);
    EXPECT_EQ(w.game_menu_button_states.item(5), 4) << "the research button follows the option";
}

}  // namespace
}  // namespace qz7::test
