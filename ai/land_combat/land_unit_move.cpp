// Every move of the land combat pass: the way to the tile, and a hidden enemy beside the tile where
// the unit stops, which is always met (there is no draw) and strikes first when that pays.
#include "ai/opportunity/land_unit_actions.h"
#include "app/main_window.h"
#include "engine/game.h"

namespace qz7 {

MainWindow::LandUnitMoveResult MainWindow::animate_land_unit_move(const MapPosition& from,
                                                                  const MapPosition& destination,
                                                                  bool attack_after_contact) {
    // A way that ends beside a hidden enemy ends there: no step back.
    const LandUnitMove move =
        move_land_unit_with_surprise_contact(*this, from, destination, unit_movement_list, ContactRule{{}, false, {}});
    LandUnitMoveResult result;
    result.destination = move.destination;
    if (!move.contact) return result;
    result.contact = true;
    result.current_target = move.contact;
    if (!move.ambushed && attack_after_contact)
        result.current_target = attack_once_after_contact(*this, move.destination);
    return result;
}

}  // namespace qz7
