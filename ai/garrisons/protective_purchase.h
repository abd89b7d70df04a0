#pragma once
// A corps bought on the spot for a position that no unit can cover: paid by the country that controls
// the tile, placed at once (never queued), shown with its line and, without fog of war, announced.
#include <string>

#include "engine/core/ref.h"
#include "engine/records/small_records.h"

namespace qz7 {

class LandUnit;
class MainWindow;

struct ProtectivePurchase {
    std::string key;    // the line's first words
    std::string label;  // "(E): "
    // A garrison's corps shows the counter of its first research level.
    bool level_counter = false;
};

// The corps placed on the position, or none when the tile, the placement list, the MPP or the build
// limits refuse it. Leaves the window's unit_purchase_placement_list as the test computed it.
Ref<LandUnit> purchase_protective_corps(MainWindow& w, const MapPosition& position,
                                        const ProtectivePurchase& purchase);

}  // namespace qz7
