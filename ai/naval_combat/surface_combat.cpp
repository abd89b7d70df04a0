// The computer's battleships, cruisers, destroyers and submarines attack.
#include "ai/naval_combat/naval_combat_pass.h"
#include "app/main_window.h"
#include "engine/game.h"
#include "turn/turn_guard.h"

namespace qz7 {

namespace {

const NavalPassRules& surface_rules() {
    static const NavalPassRules rules{
        " J)", [](const Unit& u) { return u.id != Game::carrier_id && !Game::is_transport_id(u.id); }};
    return rules;
}

}  // namespace

void MainWindow::animate_naval_combat() try { run_naval_combat_passes(*this, surface_rules()); }
QZ7_TURN_GUARD("animate_naval_combat")

}  // namespace qz7
