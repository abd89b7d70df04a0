// The power of every unit on its tile, offensive and defensive, and the side to move's units ranked
// by it.
#include "engine/core/error_log.h"
#include "engine/core/failure.h"
#include "engine/game.h"

namespace qz7 {

void Game::calculate_offensive_power_map() try { throw RuntimeFailure("not built yet"); }
QZ7_ENGINE_GUARD("calculate_offensive_power_map")

void Game::calculate_defensive_power_map() try { throw RuntimeFailure("not built yet"); }
QZ7_ENGINE_GUARD("calculate_defensive_power_map")

void Game::calculate_sorted_offensive_land_unit_list() try { throw RuntimeFailure("not built yet"); }
QZ7_ENGINE_GUARD("calculate_sorted_offensive_land_unit_list")

void Game::calculate_sorted_defensive_land_unit_list() try { throw RuntimeFailure("not built yet"); }
QZ7_ENGINE_GUARD("calculate_sorted_defensive_land_unit_list")

void Game::calculate_sorted_offensive_naval_unit_list() try { throw RuntimeFailure("not built yet"); }
QZ7_ENGINE_GUARD("calculate_sorted_offensive_naval_unit_list")

void Game::calculate_sorted_defensive_naval_unit_list() try { throw RuntimeFailure("not built yet"); }
QZ7_ENGINE_GUARD("calculate_sorted_defensive_naval_unit_list")

void Game::calculate_sorted_amphibious_transport_list() try { throw RuntimeFailure("not built yet"); }
QZ7_ENGINE_GUARD("calculate_sorted_amphibious_transport_list")

void Game::calculate_sorted_naval_fleet_list() try { throw RuntimeFailure("not built yet"); }
QZ7_ENGINE_GUARD("calculate_sorted_naval_fleet_list")

}  // namespace qz7
