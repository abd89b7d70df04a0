// Whether moving an anti-air unit or an air fleet would strip the cover a friendly city needs.
#include "engine/core/error_log.h"
#include "engine/core/failure.h"
#include "engine/game.h"

namespace qz7 {

bool Game::cancel_anti_air_move(const MapPosition&, const MapPosition&) try {
    throw RuntimeFailure("not built yet");
}
QZ7_ENGINE_GUARD("cancel_anti_air_move")

bool Game::cancel_air_fleet_move(const MapPosition&, const MapPosition&) try {
    throw RuntimeFailure("not built yet");
}
QZ7_ENGINE_GUARD("cancel_air_fleet_move")

}  // namespace qz7
