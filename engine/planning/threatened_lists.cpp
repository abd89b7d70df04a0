// The side's cities and ports in danger, by land, air and sea.
#include "engine/core/error_log.h"
#include "engine/core/failure.h"
#include "engine/game.h"

namespace qz7 {

void Game::calculate_sorted_threatened_city_by_land_list(bool) try { throw RuntimeFailure("not built yet"); }
QZ7_ENGINE_GUARD("calculate_sorted_threatened_city_by_land_list")

void Game::calculate_sorted_threatened_city_by_air_list(bool) try { throw RuntimeFailure("not built yet"); }
QZ7_ENGINE_GUARD("calculate_sorted_threatened_city_by_air_list")

void Game::calculate_sorted_threatened_city_by_naval_list() try { throw RuntimeFailure("not built yet"); }
QZ7_ENGINE_GUARD("calculate_sorted_threatened_city_by_naval_list")

void Game::calculate_sorted_threatened_port_by_land_list() try { throw RuntimeFailure("not built yet"); }
QZ7_ENGINE_GUARD("calculate_sorted_threatened_port_by_land_list")

void Game::calculate_sorted_threatened_port_by_air_list(bool) try { throw RuntimeFailure("not built yet"); }
QZ7_ENGINE_GUARD("calculate_sorted_threatened_port_by_air_list")

void Game::calculate_sorted_threatened_port_by_naval_list(bool) try { throw RuntimeFailure("not built yet"); }
QZ7_ENGINE_GUARD("calculate_sorted_threatened_port_by_naval_list")

}  // namespace qz7
