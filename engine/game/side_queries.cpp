// Who stands on a cell, which side a country, tile or unit is on, and the small writers of the
// cell layers.
#include "engine/core/error_log.h"
#include "engine/game.h"

namespace qz7 {

// Sorts countries, tiles, resources and units by side, and writes single cells of the map layers.
// Each side test comes down to a country id whose alignment is compared with the axis or allied
// value. The friendly and enemy tests choose between those two by campaign->axis_turn, so their
// answers swap when the side to move changes. The unit, resource, trench and tile writers change
// their cell and then report it, so that kept movement answers can follow.
const Ref<Country>& Game::country(int32_t id) {
    return campaign->country_array->item(id);
}

int32_t Game::alignment_of(int32_t id) {
    // Asked for every unit and tile the fills and views meet: read in place, without a reference taken.
    return campaign->country_array->item(id)->alignment;
}

bool Game::guarded_has_unit(const MapPosition& position) try {
    return !unit_cell_at(position).is_void();
} QZ7_ENGINE_GUARD("has_unit")

bool Game::guarded_has_resource(const MapPosition& position) try {
    return !resource_cell_at(position).is_void();
} QZ7_ENGINE_GUARD("has_resource")

void Game::add_unit(const Ref<Unit>& a_unit, const MapPosition& position) try {
    // Whatever stood on the cell is replaced without a check. The report must accompany the write:
    // without it the unit index keeps its old view of this tile, and debug builds throw when the
    // index is next asked.
    campaign->unit_map->put(a_unit, position);
    movement_state_changed_at(position);
} QZ7_ENGINE_GUARD("add_unit")

void Game::remove_unit(const MapPosition& position) try {
    // A void reference is what an empty cell holds; guarded_has_unit tests for exactly that.
    campaign->unit_map->put(Ref<Unit>(), position);
    movement_state_changed_at(position);
} QZ7_ENGINE_GUARD("remove_unit")

void Game::put_resource(const Ref<Resource>& resource, const MapPosition& position) try {
    campaign->resource_map->put(resource, position);
    movement_state_changed_at(position);
} QZ7_ENGINE_GUARD("put_resource")

void Game::put_trench(const Ref<GameObject>& trench, const MapPosition& position) try {
    campaign->trench_map->put(trench, position);
    movement_state_changed_at(position);
} QZ7_ENGINE_GUARD("put_trench")

void Game::set_new_tile_country_id(const MapPosition& position, int32_t id) try {
    tile_at(position)->set_country_id(id);
    movement_sides_changed(position);
} QZ7_ENGINE_GUARD("set_new_tile_country_id")

void Game::set_new_tile_control(const MapPosition& position, int32_t id) try {
    Tile& tile = *tile_at(position);
    // The land distances cross neutral ground or not, as asked: a tile that turns neutral or stops
    // being so changes them.
    const bool neutral_changes = (tile.control_id == neutral_country_id) != (id == neutral_country_id);
    // The test above needs the old control_id. Once this write is done both sides of it would be
    // equal, and neutral_changes would come out false every time.
    tile.set_control_id(id);
    // Neutral to axis, or axis to neutral, takes this branch; axis to allied reports only the one
    // position.
    if (neutral_changes) {
        movement_neutral_ground_changed();
    } else {
        movement_sides_changed(position);
    }
} QZ7_ENGINE_GUARD("set_new_tile_control")

void Game::set_auxilary_control_id(const MapPosition& position, int32_t id) try {
    // This layer is separate from the tile's own control_id, which the side tests here read, so
    // their answers stay the same.
    campaign->control_map->put(id, position);
} QZ7_ENGINE_GUARD("set_auxilary_control_id")

bool Game::axis_country(int32_t id) try {
    // A country of neither alignment fails both this test and the allied one, so a false here does
    // not mean allied.
    return alignment_of(id) == axis_alignment;
} QZ7_ENGINE_GUARD("axis_country")

bool Game::allied_country(int32_t id) try {
    return alignment_of(id) == allied_alignment;
} QZ7_ENGINE_GUARD("allied_country")

bool Game::axis_tile(const Ref<Tile>& tile) try {
    // The controller decides, not country_id, so an occupied tile counts for its occupier.
    return alignment_of(tile->control_id) == axis_alignment;
} QZ7_ENGINE_GUARD("axis_tile")

bool Game::allied_tile(const Ref<Tile>& tile) try {
    return alignment_of(tile->control_id) == allied_alignment;
} QZ7_ENGINE_GUARD("allied_tile")

bool Game::axis_resource(const Ref<Resource>&, const MapPosition& position) try {
    // The resource itself is ignored; its side is that of the tile beneath it.
    return axis_tile(tile_at(position));
} QZ7_ENGINE_GUARD("axis_resource")

bool Game::allied_resource(const Ref<Resource>&, const MapPosition& position) try {
    return allied_tile(tile_at(position));
} QZ7_ENGINE_GUARD("allied_resource")

bool Game::axis_unit(const Ref<Unit>& a_unit) try {
    return alignment_of(a_unit->control_id) == axis_alignment;
} QZ7_ENGINE_GUARD("axis_unit")

bool Game::allied_unit(const Ref<Unit>& a_unit) try {
    return alignment_of(a_unit->control_id) == allied_alignment;
} QZ7_ENGINE_GUARD("allied_unit")

bool Game::friendly_country(int32_t id) try {
    return campaign->axis_turn ? axis_country(id) : allied_country(id);
} QZ7_ENGINE_GUARD("friendly_country")

bool Game::friendly_tile(const Ref<Tile>& tile) try {
    return campaign->axis_turn ? axis_tile(tile) : allied_tile(tile);
} QZ7_ENGINE_GUARD("friendly_tile")

bool Game::friendly_resource(const Ref<Resource>& resource, const MapPosition& position) try {
    return campaign->axis_turn ? axis_resource(resource, position) : allied_resource(resource, position);
} QZ7_ENGINE_GUARD("friendly_resource")

bool Game::friendly_unit(const Ref<Unit>& a_unit) try {
    return campaign->axis_turn ? axis_unit(a_unit) : allied_unit(a_unit);
} QZ7_ENGINE_GUARD("friendly_unit")

bool Game::enemy_tile(const Ref<Tile>& tile) try {
    // Not the negation of friendly_tile: a tile controlled by a country of neither side is neither
    // friendly nor enemy.
    return campaign->axis_turn ? allied_tile(tile) : axis_tile(tile);
} QZ7_ENGINE_GUARD("enemy_tile")

bool Game::enemy_resource(const Ref<Resource>& resource, const MapPosition& position) try {
    return campaign->axis_turn ? allied_resource(resource, position) : axis_resource(resource, position);
} QZ7_ENGINE_GUARD("enemy_resource")

bool Game::enemy_unit(const Ref<Unit>& a_unit) try {
    return campaign->axis_turn ? allied_unit(a_unit) : axis_unit(a_unit);
} QZ7_ENGINE_GUARD("enemy_unit")

bool Game::occupied_tile(const Ref<Tile>& tile) try {
    // Alignments are compared, not ids, so a tile of one axis country held by another axis country
    // is not occupied.
    return alignment_of(tile->control_id) != alignment_of(tile->country_id);
} QZ7_ENGINE_GUARD("occupied_tile")

bool Game::open_stop(const MapPosition& position) try {
    if (has_unit(position)) return false;
    const Ref<Resource> r = resource_at(position);
    // With a resource of neither side both tests fail and the stop is closed, as it is at an enemy
    // port; other enemy resources leave it open.
    return !r || friendly_resource(r, position) || (enemy_resource(r, position) && r->id != port_id);
} QZ7_ENGINE_GUARD("open_stop")

}  // namespace qz7
