#pragma once
// Two actions of a computer land unit that several phases share: a move that may run into a hidden
// enemy, and an attack that enemy artillery may answer first. Each records what it does, plays the
// records on the map at once and leaves the replay list empty.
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

// Moves the land unit standing on `from` towards `target` over `range`, its movement range from there.
// With fog of war the way ends next to the first hidden enemy on it; short of the target the unit
// steps back to the last tile of its way with no hidden enemy beside it and no unit on it, else it
// meets the enemy where it stopped (on its own tile, too). A meeting is fought out with a chance of
// contact_chance in 100: the enemy is shown and announced, and strikes first when its estimated loss
// is no greater than the unit's.
LandUnitMove move_land_unit_with_surprise_contact(MainWindow& w, const MapPosition& from, const MapPosition& target,
                                                  const Ref<List<Ref<MapEdge>>>& range, int32_t contact_chance);

// One attack of the land unit on attacker_position at target, after a move (moved) or from where it
// stood. Enemy artillery covering the attacker, or an artillery target fit to fire, fires on it
// first; the attack is worked out with the strengths that fire leaves, and made only while the unit
// still stands. The attack line names the rule (the game's combat_mode unless one is given). The
// strengths go back to their values before the fire and the playback applies the records in order.
// The artillery that fired loses a strike, and its action points with its last strike. Answers the
// position of the artillery that fired.
std::optional<MapPosition> attack_with_defensive_artillery_fire(MainWindow& w, const MapPosition& attacker_position,
                                                                const MapPosition& target, bool moved,
                                                                std::optional<float> rule = std::nullopt);

// The attack line: "#COMBAT=(rule): " and the name of the attacker's kind.
std::string land_attack_text(MainWindow& w, int32_t unit_kind, const std::string& rule);

}  // namespace qz7
