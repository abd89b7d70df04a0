#pragma once
// The keys of a game as the keyboard handlers read them: the table of letters and Ctrl accelerators
// (the first row whose character and gate hold acts), and the keys handled beside it. The manual's
// list of keys is held against these.
#include <cstdint>
#include <span>

#include "platform/ui/messages.h"

namespace qz7 {

// Who may press a key of the table.
enum class KeyGate {
    idle_shown,        // idle, units shown, no replay
    idle_no_replay,    // idle, no replay
    partisans,         // idle, no replay, units shown or the partisans are what hides them
    supply,            // idle, no replay, units shown or the supply values are what hides them
    next_unit,         // no target cursor, no placing, operating or hidden units, no replay
    network_idle,      // a network game, idle, units shown
    idle_shown_replay  // idle, units shown, also during a replay
};

// A letter in either case, or a control character (Ctrl+letter).
struct GameKeyRow {
    int ch;
    KeyGate gate;
    int32_t button;   // the game-menu button of set 0 that must not be disabled; 0 for none
    int32_t command;  // the menu command; 0 for the routine of the letter
};

std::span<const GameKeyRow> game_key_rows();

constexpr int kEscapeChar = 27;     // minimizes the window on every screen
constexpr int kZoomOutChar = '+';   // towards the whole-map view
constexpr int kZoomInChar = '-';    // back towards full-size tiles
constexpr int kBackquoteChar = 96;  // the developer's views of the computer's plans
// Held while a unit is selected, it changes the target rules of carriers, artillery, rail guns and airships.
constexpr int kTargetRuleKey = plat::ui::VK_SHIFT;
// The keys that scroll the view while they are held.
constexpr int kScrollKeys[] = {plat::ui::VK_LEFT, plat::ui::VK_RIGHT, plat::ui::VK_UP, plat::ui::VK_DOWN};

}  // namespace qz7
