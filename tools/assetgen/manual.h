#pragma once
// "Manuals\Manual.pdf": the player's manual, flowing text and pictures of the real window on A4 pages.
// The names of buttons, commands and options come from the program's own texts; the keys and the
// game-menu buttons it lists are kept here as tables, which the window's tests hold against the
// keyboard handler's and the game menu's own.
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "tools/assetgen/text_files.h"

namespace qz7::assetgen {

// The campaign whose chapter the manual holds.
inline constexpr const char* kManualCampaign = "Europe 1914";

struct ManualSources {
    const TextTable* texts = nullptr;   // the localized texts the program folder is written with
    std::filesystem::path screenshots;  // the pictures of the real window (docs/screenshots)
    // The victory conditions of kManualCampaign in words (victory_text.h), the last line the war's end.
    std::vector<std::string> victory_lines;
};

// The PDF, the same bytes for the same sources. Throws when a text key, a picture or the victory
// conditions are missing.
std::string manual_pdf(const ManualSources& sources);

// A key of a game as the manual lists it: a character the keyboard handler reads (a letter in either
// case, a control character for Ctrl+letter, '+', '-', Esc) or, with `character` 0, a virtual key.
struct ManualKey {
    const char* label;
    int character;
    int virtual_key;
    int32_t button;    // the game-menu button of the first set the key stands for; 0 for none
    const char* what;  // for a key of a button, the button's name says it
};
std::span<const ManualKey> manual_keys();

// A game-menu button the manual describes: its game-menu id (1 to 14 of the first set, 15 the second
// face of the first button) and what it does; its name is the button's tool tip text.
struct ManualButton {
    int32_t id;
    const char* what;
};
std::span<const ManualButton> manual_buttons();

}  // namespace qz7::assetgen
