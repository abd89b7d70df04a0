// The keys and game-menu buttons the manual lists are the ones the window has: each key is read by the
// keyboard handler and stands for the button the manual names, each button starts a command, and no
// key or button of a game is left out of the manual.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "app/main_window.h"
#include "tools/assetgen/manual.h"
#include "window/input/game_keys.h"

namespace qz7::test {
namespace {

using assetgen::ManualButton;
using assetgen::ManualKey;

const GameKeyRow* row_of(int ch) {
    for (const GameKeyRow& row : game_key_rows())
        if (row.ch == ch) return &row;
    return nullptr;
}

TEST(ManualKeys, EveryKeyTheManualNamesIsReadAndStandsForItsButton) {
    for (const ManualKey& key : assetgen::manual_keys()) {
        SCOPED_TRACE(key.label);
        if (key.character == 0) {
            const bool handled = key.virtual_key == kTargetRuleKey ||
                                 std::ranges::find(kScrollKeys, key.virtual_key) != std::end(kScrollKeys);
            EXPECT_TRUE(handled);
            EXPECT_EQ(key.button, 0);
            continue;
        }
        if (const GameKeyRow* row = row_of(key.character)) {
            EXPECT_EQ(row->button, key.button);
            // An accelerator gives the command its button gives.
            if (key.button != 0) {
                EXPECT_EQ(row->command, MainWindow::game_menu_command_id(key.button));
            }
            continue;
        }
        EXPECT_TRUE(key.character == kEscapeChar || key.character == kZoomOutChar ||
                    key.character == kZoomInChar);
        EXPECT_EQ(key.button, 0);
    }
}

TEST(ManualKeys, NoKeyOfAGameAgainstTheComputerIsLeftOut) {
    std::set<int> named;
    for (const ManualKey& key : assetgen::manual_keys())
        named.insert(key.character ? key.character : -key.virtual_key);
    for (const GameKeyRow& row : game_key_rows())
        if (row.gate != KeyGate::network_idle) {
            EXPECT_TRUE(named.count(row.ch)) << "character " << row.ch;
        }
    for (int ch : {kEscapeChar, kZoomOutChar, kZoomInChar})
        EXPECT_TRUE(named.count(ch)) << "character " << ch;
    EXPECT_TRUE(named.count(-kTargetRuleKey));
    EXPECT_TRUE(std::ranges::any_of(kScrollKeys, [&](int vk) { return named.count(-vk) > 0; }));
}

TEST(ManualKeys, EveryButtonOfTheGameMenuIsDescribedAndStartsACommand) {
    std::set<int32_t> described;
    for (const ManualButton& button : assetgen::manual_buttons()) {
        EXPECT_TRUE(button.id >= 1 && button.id <= 15) << button.id;
        EXPECT_NE(MainWindow::game_menu_command_id(button.id), 0) << button.id;
        EXPECT_TRUE(described.insert(button.id).second) << "twice: " << button.id;
    }
    // The first set and the second face of its first button.
    for (int32_t id = 1; id <= 15; ++id)
        if (MainWindow::game_menu_command_id(id) != 0) {
            EXPECT_TRUE(described.count(id)) << id;
        }
}

}  // namespace
}  // namespace qz7::test
