#pragma once
// The settings a new game takes from the settings file, as the start command hands them to the game.

namespace qz7 {

struct GameStartSettings {
    // Game options; research and diplomacy only count where the campaign has them.
    bool fog_of_war = false;
    bool weather = false;
    bool undo_moves = false;
    bool retreats = false;
    bool allow_changes = false;
    bool production_delay = false;
    bool soft_build_limits = false;
    bool research = false;
    bool diplomacy = false;
    // Switches of the window that the turn sequence reads.
    bool last_turn_summary = false;
    bool messages_popups = false;
    bool messages_ai_turn = false;
    bool quick_animation = false;
    bool quick_logic = false;
};

}  // namespace qz7
