#pragma once
// Unit: a land, air or naval unit on the map.
#include "engine/records/game_object.h"

namespace qz7 {

class Unit : public GameObject {
    QZ7_OBJECT(Unit, "UNIT")
};

}  // namespace qz7
