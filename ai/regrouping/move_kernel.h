#pragma once
// The one way the computer's move phases carry out a unit's move: the working texts, the move over the
// movement range (with a hidden enemy met at the end of the way) or the operational move over the
// operate range, the attacks that may follow, the plan's mark and the spent unit. Each phase describes
// where it differs in a MoveVariant of its own, defined in its own file, and hands it to the kernel;
// nothing here lists the phases.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/core/ref.h"
#include "engine/records/small_records.h"

namespace qz7 {

class LandUnit;
class MainWindow;
class Unit;

// Keeps the game's quick logic off while a phase runs and gives it back the window's setting however
// the phase ends.
class QuickLogicOff {
  public:
    explicit QuickLogicOff(MainWindow& w);
    ~QuickLogicOff();
    QuickLogicOff(const QuickLogicOff&) = delete;
    QuickLogicOff& operator=(const QuickLogicOff&) = delete;

  private:
    MainWindow& w_;
};

// The phase's working line: its base text with "..." when it starts, then one, two, three, one ...
// dots for every unit it takes up.
class PhaseProgress {
  public:
    PhaseProgress(MainWindow& w, std::string base);
    void unit_taken_up();

  private:
    MainWindow& w_;
    std::string base_;
    std::string dots_ = ".";
};

// Walks the side's sorted_offensive_land_unit_list from its first entry, one pending window message
// per entry, handing on every land unit standing there.
void for_each_listed_land_unit(MainWindow& w,
                               const std::function<void(const MapPosition&, const Ref<LandUnit>&)>& take_up);

// The base text of a phase's working line: "#THINKING= (" the keys' texts joined by a space ")".
std::string phase_line_text(MainWindow& w, const std::string& first_key, const std::string& second_key);

// How a hidden enemy met at the end of the way shortens it.
enum class StopShort {
    never,
    // Three times in four (one draw per way that met one short of its destination) the unit stays
    // back on the last tile of its way with no hidden enemy beside it.
    drawn_step_back,
};

// Which of the moved units attack from where they arrived.
enum class FollowUpAttacker {
    // Fully mobilized, no headquarters, no guns, anti-air or airships, no supporting cavalry.
    fighting_ground_troops,
    // The same; after a quiet move, before the era of trenches, foot soldiers and horsemen attack only
    // from a place (a resource) they arrived at.
    fighting_troops_from_places,
};

// The attacks after an ordinary move.
enum class AttacksAfterMove {
    // A quiet move: attacks while strikes and targets last; after a meeting the enemy did not exploit,
    // one attack.
    series,
    // A quiet move: one attack, and every strike spent; after a meeting the enemy did not exploit, one
    // attack.
    single,
    none,
};

// What becomes of the plan's mark on the start tile.
enum class PlanUpkeep {
    // It follows the unit; a unit lost on its way leaves its plan.
    mark_follows_unit,
    // The phase books the unit itself once the kernel is done.
    by_phase,
};

// How an operational move's morale loss is reckoned; the phases keep the arithmetic they were written
// with, to the last digit.
enum class MoraleLossArithmetic {
    single_precision,
    // The loss worked out in double precision and rounded to single before it is taken off.
    loss_rounded_to_single,
    // The new morale worked out in double precision and rounded to single.
    double_precision,
};

// What the move costs the unit beyond its action points.
enum class UnitSpent {
    guns_keep_strikes,
    all_strikes,
};

struct MoveVariant {
    std::string action_key;    // the first words of the action's line
    std::string step_label;    // what follows them, "(1): "
    bool announced = true;     // the kernel draws the action's line (off: none, or the phase's own)
    bool direct_move = false;  // flyers: straight to the tile, no way and no hidden enemy
    // A direct move overruns the works at the tile that give way, as the player's own flight does.
    bool direct_move_overruns_works = false;
    MoraleLossArithmetic morale_loss = MoraleLossArithmetic::single_precision;
    StopShort stop_short = StopShort::never;
    FollowUpAttacker follow_up = FollowUpAttacker::fighting_ground_troops;
    AttacksAfterMove attacks = AttacksAfterMove::none;
    int32_t range_code = 0;  // the movement range the playback retraces
    PlanUpkeep plan_upkeep = PlanUpkeep::mark_follows_unit;
    UnitSpent unit_spent = UnitSpent::guns_keep_strikes;
    // After a meeting the enemy did not exploit, the one attack asks only that the owner is fully
    // mobilized, whatever the unit's kind.
    bool any_mobilized_kind_attacks_after_contact = false;
};

// What came of one move.
struct KernelMove {
    MapPosition end;            // where the unit is now, when it lived
    bool operational = false;   // it went over the operate range
    bool contact = false;       // it met a hidden enemy there
    bool struck_first = false;  // and the enemy struck first
};

// The action's line: the unit's name (its kind's when it has none) and, without fog of war, the named
// tile's resource or "(x,y)". Drawn only when the player may see the move.
void draw_action_line(MainWindow& w, const MoveVariant& v, const Unit& u, const MapPosition& from,
                      const MapPosition& destination, const MapPosition& named);

// Moves the unit on `from` to `destination`, which lies in the window's unit_movement_list or, for an
// operational move, its unit_operate_list, under the rules of `v`, and spends it; an operational move
// its country cannot pay is refused as a failure before anything is drawn or moved. `named` is the
// tile the action's line names. After a quiet move the attacks begin with the enemy of `planned` (the
// edge the destination was chosen by) when one is given, else with the weakest enemy in reach.
KernelMove move_computer_unit(MainWindow& w, const MoveVariant& v, const MapPosition& from,
                              const MapPosition& destination, const MapPosition& named,
                              const Ref<MapEdge>& planned = Ref<MapEdge>());

// Whether the country controlling the unit has the MPP for its operational move.
bool can_pay_operational_move(MainWindow& w, const Unit& u);

// Whether the unit can get to the tile this turn: over the window's unit_movement_list or, by an
// operational move, its unit_operate_list. The destination search may answer a tile of the unit's
// path that its movement range does not hold.
bool reachable_this_turn(MainWindow& w, const MapPosition& destination);

}  // namespace qz7
