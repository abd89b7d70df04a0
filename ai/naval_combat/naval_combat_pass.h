#pragma once
// The pass every fighting ship of the computer makes, twice per call of its phase: find the best
// attack in reach, sail to it when there is reason to or fire from where it lies, meet what hides
// at the end of the way, and after firing in place head back to the patrol point or a port. The
// surface warships, the destroyers' hunt for submarines and the carriers' strikes are this pass with
// the rules of their own NavalPassRules.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/core/ref.h"
#include "engine/records/small_records.h"

namespace qz7 {

class MainWindow;
class Unit;

// The movement range a return sail is planned over, and the draws that choose it.
enum class ReturnRange {
    // Without fog of war, and for submarines and destroyers, the range that keeps off enemy ships
    // and resources; else one or two even draws pick it, the range that keeps off enemy resources
    // only, or the plain range.
    warship_draws,
    // Destroyers draw like any warship, but without fog of war keep to the careful range.
    destroyer_draws,
    // Without fog of war, or three times in four, the range that keeps off enemy ships only.
    carrier_draws,
};

struct NavalPassRules {
    const char* letter;  // the phase's letter on its working line
    std::function<bool(const Unit&)> takes;
    bool carrier = false;             // mode choice, fire before strikes, recon, the relaxed thresholds
    bool submarines_only = false;     // only a best attack on a submarine is followed
    bool clear_operate_list = false;  // once the movement range is known
    // The hidden submarine's rule of the ambush: only in its attack mode and never against a destroyer.
    bool submarine_ambush_rule = true;
    ReturnRange return_range = ReturnRange::warship_draws;
};

// The working line's base text of a naval phase.
std::string naval_phase_text(MainWindow& w, const char* letter);

// Runs both passes of the phase over sorted_offensive_naval_unit_list; the working line is the
// caller's (it shows the base text with "..." first).
void run_naval_combat_passes(MainWindow& w, const NavalPassRules& rules);

// ---- Steps the raider hunt shares with the pass.

// The ship's way from `from` to `to` over the window's unit_movement_list, recorded with `range_code`
// and played; the hidden enemy beside its end, when fog of war is on.
struct NavalSail {
    MapPosition end;
    std::optional<MapPosition> contact;
};
NavalSail sail_ship(MainWindow& w, const MapPosition& from, const MapPosition& to, int32_t range_code);

// Shows the hidden enemy met and announces it.
void show_naval_contact(MainWindow& w, const MapPosition& contact);

// Whether the hidden enemy at `contact` fires first at the ship on `end`, and the fight when it does.
// Under submarine_rule a diving submarine holds its fire, and none fires at a destroyer; under
// carrier_rule a carrier without strength holds its fire (the sea lift's voyages know no such rule).
bool naval_ambush(MainWindow& w, const MapPosition& contact, const MapPosition& end, bool submarine_rule,
                  bool carrier_rule = true);

// After a contact the enemy did not exploit: the ship strikes the weakest enemy in reach once.
void naval_counter_strike(MainWindow& w, const MapPosition& end);

// The "#COMBAT=(n): kind -> " line of a ship's strike.
std::string naval_strike_text(MainWindow& w, const Unit& u, const std::string& number);

}  // namespace qz7
