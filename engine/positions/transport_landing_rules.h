#pragma once
// The tests the searches for a transport's landing share: whether it may put troops ashore from a
// tile, and whether a friendly unit in the way can step aside.
#include "engine/game.h"

namespace qz7 {

// Open sea, or a port with a free landing neighbour and no ice there; never another resource.
bool transport_may_unload_here(Game& game, const MapPosition& position);
// A friendly land or air unit on the tile with action points and somewhere to step aside to; an air
// unit only where rebasing is played and the sky above it is clear.
bool movable_land_unit_at(Game& game, const MapPosition& position);
// A friendly ship other than a transport, with action points and somewhere to step aside to.
bool movable_ship_at(Game& game, const MapPosition& position);

}  // namespace qz7
