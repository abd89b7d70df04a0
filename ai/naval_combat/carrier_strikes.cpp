// The computer's carriers strike: the mode of their air group chosen for the action, the anti-air
// and fighters about the target met first, what the flight passed over spotted.
#include "ai/naval_combat/naval_combat_pass.h"
#include "app/main_window.h"
#include "engine/game.h"
#include "turn/turn_guard.h"

namespace qz7 {

namespace {

const NavalPassRules& carrier_rules() {
    static const NavalPassRules rules = [] {
        NavalPassRules r{" I)", [](const Unit& u) { return u.id == Game::carrier_id; }};
        r.carrier = true;
        r.submarine_ambush_rule = false;
        r.return_range = ReturnRange::carrier_draws;
        return r;
    }();
    return rules;
}

}  // namespace

void MainWindow::animate_carrier_unit_combat() try { run_naval_combat_passes(*this, carrier_rules()); }
QZ7_TURN_GUARD("animate_carrier_unit_combat")

}  // namespace qz7
