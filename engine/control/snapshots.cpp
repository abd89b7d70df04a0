// Presence grids of the side to move's warships and transports. The computer's turn compares an old
// and a new grid to see whether a naval pass moved anything.
#include "engine/core/error_log.h"
#include "engine/game.h"
#include "engine/game/unit_index.h"

namespace qz7 {

namespace {

enum class ShipKind { warship, transport };

// The grid goes onto the game before the walk, so a failed walk leaves a partial grid behind.
void take_snapshot(Game& game, Ref<PagedIntegerMap>& snapshot, ShipKind kind) {
    snapshot = PagedIntegerMap::make(game.map_width, game.map_height);
    // The tiles that hold a unit, in the column order of a walk over the map.
    for (const MapPosition& p : game.prepared_unit_index().units(game)) {
        const Ref<Unit> u = game.unit_at(p);
        if (u.is_void() || u->type_id != Game::naval_type_id) continue;
        if (Game::is_transport_id(u->id) != (kind == ShipKind::transport)) continue;
        if (game.friendly_unit(u)) snapshot->put(1, p);
    }
}

}  // namespace

void Game::calculate_naval_map_snapshot_old() try {
    take_snapshot(*this, naval_map_snapshot_old, ShipKind::warship);
} QZ7_ENGINE_GUARD("calculate_naval_map_snapshot_old")

void Game::calculate_naval_map_snapshot_new() try {
    take_snapshot(*this, naval_map_snapshot_new, ShipKind::warship);
} QZ7_ENGINE_GUARD("calculate_naval_map_snapshot_new")

void Game::calculate_transport_map_snapshot_old() try {
    take_snapshot(*this, transport_map_snapshot_old, ShipKind::transport);
} QZ7_ENGINE_GUARD("calculate_transport_map_snapshot_old")

void Game::calculate_transport_map_snapshot_new() try {
    take_snapshot(*this, transport_map_snapshot_new, ShipKind::transport);
} QZ7_ENGINE_GUARD("calculate_transport_map_snapshot_new")

}  // namespace qz7
