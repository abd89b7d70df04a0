#pragma once
// The six ways a click attacks, and what the enemy's reactions tell the strike that follows. Only the
// attack routines of window/ use it.
#include "app/main_window.h"
#include "engine/game.h"

namespace qz7 {

// Moved or not (M, S) and what the target cursor designates.
enum class Attack { m_unit, m_resource, m_recon, s_unit, s_resource, s_recon };

inline bool moved_attack(Attack a) { return a == Attack::m_unit || a == Attack::m_resource || a == Attack::m_recon; }
inline bool unit_attack(Attack a) { return a == Attack::m_unit || a == Attack::s_unit; }
inline bool recon_attack(Attack a) { return a == Attack::m_recon || a == Attack::s_recon; }

struct ReactionResult {
    bool intercepted = false;
};

// The defender's side reacts before the strike lands: artillery, anti-air fire or interceptors (with
// the attacker's escorts), and an attacked submarine dives away. tu is the unit the click found on t.
ReactionResult react_to_attack(MainWindow& w, Attack kind, const MapPosition& ap, const MapPosition& t,
                               const Ref<Unit>& tu);

}  // namespace qz7
