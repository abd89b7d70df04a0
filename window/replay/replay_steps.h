#pragma once
// What the branches of the replay playback share besides the window's own steps: the type codes of
// the records, the companion test, the look at the record after the cursor, and the note a record
// that cannot be played leaves in the error log. Only window/replay/replay_*.cpp and
// turn/replay_*.cpp use it.
#include <cstdint>
#include <string_view>

#include "app/main_window.h"
#include "engine/game.h"
#include "engine/records/replay_types.h"
#include "sound/sound.h"

namespace qz7 {

// Thrown out of a branch when the player left the game while a pop-up of the playback was open.
struct ReplayEnded {};

// A record of the type with neither position: it carries a value for the record before it.
bool is_companion(const ReplayStruct& r, int32_t type);
// The record after the cursor's; null when the cursor's is the last.
const ReplayStruct* next_replay_record(MainWindow& w);
// One line in the error log for a record the recorders never write, which the playback passes over.
void note_unplayable_record(MainWindow& w, const ReplayStruct& r, std::string_view what);
// The sound object when sound effects are on, else null.
Sound* replay_sound(MainWindow& w);
// The row of the unit's pictures: its major's, or its side's for a minor; 0 for a minor of no side.
int32_t replay_picture_row(MainWindow& w, const Unit& u);

// The recorded strength of a unit: set with its explosion, or the pause (and the damage-evaded text of
// a suppressed loss) when it did not change; removable units below 1 leave the map.
void replay_unit_strength(MainWindow& w, const Ref<Unit>& u, const MapPosition& p, int32_t value,
                          bool suppressed, bool removable);
// The same for a carrier: its air group first, then its own strength.
void replay_carrier_strength(MainWindow& w, Carrier& c, const MapPosition& p, int32_t value,
                             int32_t carrier_value);
// The target cursor on a tile, with the line from another tile when one is given, and a short pause.
void replay_target_cursor(MainWindow& w, const std::optional<MapPosition>& from, const MapPosition& to);

// Whose view of the map a step opens: the side to move, played by the computer, or the side that
// watches its turn.
enum class ReplayView { mover, watcher };
// A unit the view had not spotted at the position is seen from now on; answers whether it was hidden.
// The mover's fog decides which units a move may pass or must stop beside, so its change goes to the
// kept movement answers; the watcher's view decides no move.
bool spot_in_replay_view(MainWindow& w, ReplayView view, const MapPosition& p);
// The same, and when the step is shown the map is redrawn with the unit, and a short pause follows.
void reveal_in_replay_view(MainWindow& w, ReplayView view, const MapPosition& p);
// The attack about to be played: the attacker centred, shown to the watcher, highlighted and selected,
// and the target centred and under the cursor. The caller puts the selection back. A centring waits
// after it unless the animation is quick, or always when asked to.
void preview_replay_attack(MainWindow& w, const MapPosition& attacker, const MapPosition& target,
                           bool always_wait_after_centring = false);

}  // namespace qz7
