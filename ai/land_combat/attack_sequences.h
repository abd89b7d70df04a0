#pragma once
// How often a computer land unit attacks, what it attacks next and what its attacks cost: the
// sequences around the main window's animate_land_unit_attack, shared by the land combat pass and the
// phases that attack on their way (regrouping, landings, protective moves). Each answers the unit's
// current target: the last target it attacked, none when it attacked nothing or its next search
// found nothing.
#include <optional>

#include "engine/core/ref.h"
#include "engine/records/small_records.h"

namespace qz7 {

class MainWindow;

// The first walk of the land combat pass attacks while strikes last; the second, and the phases
// outside the pass, make one attack and spend every strike.
enum class AttackRepeat { while_strikes_last, once };

// Once a target has fallen, the weakest enemy in strike range is searched for once; the land combat
// pass asks the search a second time and takes its second answer. The search draws from the game's
// random generator, so the number of asks shifts every later draw of the turn.
enum class NextTargetSearch { once, asked_twice };

// From attack_position, reached by a move: the target while it stands, then the weakest enemy in
// strike range. edge, when given, names the rule in the attack line.
std::optional<MapPosition> attack_after_move(MainWindow& w, const MapPosition& attack_position,
                                             const std::optional<MapPosition>& first_target,
                                             const Ref<MapEdge>& edge, AttackRepeat repeat,
                                             NextTargetSearch search = NextTargetSearch::once);

// From the tile where the unit stands, at the cost of action points: anti-air, artillery, rail guns
// (and cavalry, in an era where cavalry supports) spend them all, the others the attack's entry of
// the movement cost list. A town in reach once the target has fallen ends the attacks, for the
// advance that follows. Only the land combat pass attacks so: the next target is asked twice.
std::optional<MapPosition> attack_from_own_tile(MainWindow& w, const MapPosition& position,
                                                const std::optional<MapPosition>& first_target,
                                                const Ref<MapEdge>& edge, AttackRepeat repeat);

// The one attack after an advance or a step aside, made only while the unit has strikes: the
// weakest enemy in strike range, and every strike spent. current_target is the target until then.
std::optional<MapPosition> single_attack_after_advance(MainWindow& w, const MapPosition& position,
                                                       const std::optional<MapPosition>& current_target);

}  // namespace qz7
