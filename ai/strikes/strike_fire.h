#pragma once
// The fire a striking flyer meets before it reaches its target: the enemy anti-air covering the
// target (or the target itself, when it is anti-air), else an enemy air unit intercepting it, which a
// friendly escort may meet instead. The strengths the fights leave are put on the units as working
// values, so that the strike is fought with them; put_back() restores them before the records are
// played, and the playback brings the units to what the records carry.
#include <cstdint>
#include <optional>

#include "engine/core/ref.h"
#include "engine/records/small_records.h"

namespace qz7 {

class MainWindow;
class Unit;

// Which of the defences a kind of striker meets.
struct StrikeFireSwitches {
    bool anti_air = true;               // covering anti-air, or a target that is anti-air itself
    bool interception_by_range = true;  // enemy air units within range of the target
    bool target_intercepts = true;      // a target air unit ready to intercept
    bool escort = true;                 // a friendly air unit meets the interceptor
};

// One defender that fired, with its strength before the fight.
struct FiringUnit {
    MapPosition position;
    Ref<Unit> unit;
    int32_t strength_before = 0;
};

struct StrikeFire {
    std::optional<FiringUnit> anti_air;
    std::optional<FiringUnit> interceptor;
    Ref<Unit> escort;

    // Whether the strike itself may still be fought at `target`: the striker lives, and a target that
    // fired first (anti-air always, the interceptor when `interceptor_counts`) was not destroyed.
    bool strike_goes_on(const Unit& striker, const MapPosition& target, bool interceptor_counts) const;
    void put_back() const;
    // The defenders' strikes and intercepts spent once the records are played.
    void spend() const;
};

// Plays the fire before the strike of the unit on `striker_at` at `target` into the window's replay
// list (not yet played).
StrikeFire fire_before_strike(MainWindow& w, const MapPosition& striker_at, const MapPosition& target,
                              const StrikeFireSwitches& switches);

}  // namespace qz7
