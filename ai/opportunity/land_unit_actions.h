#pragma once
// What the moves of the computer's land units share: a move that may run into a hidden enemy, and the
// one attack the unit makes when the enemy it met lets it. Each records what it does, plays the
// records on the map at once and leaves the replay list empty. The attack with defensive artillery
// fire is the main window's animate_land_unit_attack (ai/land_combat/).
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/list.h"
#include "engine/core/ref.h"
#include "engine/records/small_records.h"

namespace qz7 {

class MainWindow;

// What came of a move with surprise contact.
struct LandUnitMove {
    MapPosition destination;             // where the unit stands now
    std::optional<MapPosition> contact;  // the hidden enemy met there, when the meeting was fought out
    bool contact_passed = false;         // a hidden enemy was met, but the draw let the meeting pass
    bool ambushed = false;               // the hidden enemy struck first
};

// How a move meets a hidden enemy beside the tile where it ends.
struct ContactRule {
    // The chance in 100 that a meeting is fought out, drawn once per meeting; none: every meeting is,
    // without a draw.
    std::optional<int32_t> chance;
    // A way cut short by a hidden enemy steps back to the last tile with none beside it.
    bool step_back = true;
    // The chance in 100 that it does, drawn once per way cut short; none: it always does.
    std::optional<int32_t> step_back_chance;
};

// Moves the land unit standing on `from` towards `target` over `range`, its movement range from there.
// With fog of war the way ends next to the first hidden enemy on it; short of the target, under
// step_back, the unit steps back to the last tile of its way with no hidden enemy beside it and no
// unit on it, else it meets the enemy where it stopped (on its own tile, too). A meeting is fought
// out by the rule's chance: the enemy is shown and announced, and strikes first when its estimated
// loss is no greater than the unit's.
LandUnitMove move_land_unit_with_surprise_contact(MainWindow& w, const MapPosition& from,
                                                  const MapPosition& target,
                                                  const Ref<List<Ref<MapEdge>>>& range,
                                                  const ContactRule& rule);
// The same with a drawn chance and the step back.
LandUnitMove move_land_unit_with_surprise_contact(MainWindow& w, const MapPosition& from,
                                                  const MapPosition& target,
                                                  const Ref<List<Ref<MapEdge>>>& range,
                                                  int32_t contact_chance);

// The meeting with the hidden enemy on `hidden` beside the unit on `at`: the enemy is shown and
// announced, and strikes first when its estimated loss is no greater than the unit's. Answers whether
// it struck.
bool meet_hidden_enemy(MainWindow& w, const MapPosition& hidden, const MapPosition& at);

// After a meeting the hidden enemy did not exploit: the unit on `position` attacks once, as after a
// move, the weakest enemy it can strike, without defensive fire and without spending a strike.
// Answers the position attacked.
std::optional<MapPosition> attack_once_after_contact(MainWindow& w, const MapPosition& position);

// The attack line: "#COMBAT=(rule): " and the name of the attacker's kind.
std::string land_attack_text(MainWindow& w, int32_t unit_kind, const std::string& rule);

}  // namespace qz7
