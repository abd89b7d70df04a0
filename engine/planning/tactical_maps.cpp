// How much enemy strength can reach each assessed place and how much of its own side stands near it,
// by land, air and sea.
#include "engine/core/error_log.h"
#include "engine/core/failure.h"
#include "engine/game.h"

namespace qz7 {

void Game::calculate_tactical_land_maps(bool) try { throw RuntimeFailure("not built yet"); }
QZ7_ENGINE_GUARD("calculate_tactical_land_maps")

void Game::calculate_tactical_air_maps() try { throw RuntimeFailure("not built yet"); }
QZ7_ENGINE_GUARD("calculate_tactical_air_maps")

void Game::calculate_tactical_naval_maps(bool) try { throw RuntimeFailure("not built yet"); }
QZ7_ENGINE_GUARD("calculate_tactical_naval_maps")

}  // namespace qz7
