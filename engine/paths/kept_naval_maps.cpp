// The kept sea region maps: which cells can change them, and what those cells answer now.
#include "engine/paths/kept_naval_maps.h"

#include <string>
#include <utility>

#include "engine/core/failure.h"
#include "engine/game.h"

namespace qz7 {

void KeptNavalMaps::find_cells(Game& game) {
    const Campaign& c = *game.campaign;
    if (game.campaign != campaign_ || c.tile_map != tiles_ || game.map_width != width_ ||
        game.map_height != height_) {
        campaign_ = game.campaign;
        tiles_ = c.tile_map;
        width_ = game.map_width;
        height_ = game.map_height;
        surfaces_.clear();
    }
    // The tiles' own facts, read in one pass: surface, edges, whether the sea country owns it and, for
    // open sea, a resource. A game never changes them; a change (an edited map) forgets every kept map.
    // They are kept as runs: the open sea is one fact over wide stretches.
    const Map<Ref<Tile>>& tiles = *c.tile_map;
    const Map<Ref<Resource>>& resources = *c.resource_map;
    const bool rows = tiles.width() == width_ && tiles.height() == height_ && resources.width() == width_ &&
                      resources.height() == height_;
    const Map<Ref<Resource>>::Cells resource_cells = resources.data();
    auto surface = [&](int32_t x, int32_t y) {
        const size_t i = static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x);
        const Tile* tile = rows ? tiles.cells()[i].get() : game.tile_at({x, y}).get();
        if (!tile) return Surface{-1, -1, 0};
        const bool water = tile->type_id == Game::water_tile_type_id;
        const bool resource = water && (rows ? !resource_cells[i].is_void() : game.has_resource({x, y}));
        return Surface{tile->type_id, tile->edge_id,
                       (tile->country_id == Game::sea_country_id ? 1 : 0) | (resource ? 2 : 0)};
    };
    scratch_surfaces_.clear();
    for (int32_t y = 0; y < height_; ++y)
        for (int32_t x = 0; x < width_; ++x) scratch_surfaces_.push(surface(x, y));
    if (scratch_surfaces_ == surfaces_) return;
    std::swap(surfaces_, scratch_surfaces_);
    scratch_surfaces_.clear();
    for (Variant& v : variants_) v = Variant{};
    // Open sea without a resource lets a ship through whoever holds what; only the coasts and the sea
    // cells with a resource answer otherwise as the sides and the holders change.
    cells_.clear();
    for (int32_t x = 0; x < width_; ++x)
        for (int32_t y = 0; y < height_; ++y) {
            const Surface s = surface(x, y);
            const bool sea_resource = s.type_id == Game::water_tile_type_id && (s.flags & 2) != 0;
            if (s.type_id == Game::land_and_water_tile_type_id || sea_resource) cells_.push_back({x, y});
        }
}

// Per cell of change, what the step test and the seeds read of it under these rules: its surface and
// owner, a neutral holder, a resource, and an enemy holder where the rules ask about one.
void KeptNavalMaps::answers(Game& game, bool blocking, bool ports, std::vector<uint8_t>& out) {
    out.clear();
    out.reserve(cells_.size());
    for (const MapPosition& p : cells_) {
        const Ref<Tile>& tile = game.tile_at(p);
        const bool coast = tile->type_id == Game::land_and_water_tile_type_id;
        const bool water = tile->type_id == Game::water_tile_type_id;
        const bool resource = game.has_resource(p);
        const bool asks_enemy = (ports && resource) || (blocking && coast);
        uint8_t a = uint8_t((coast ? 1 : 0) | (water ? 2 : 0) | (resource ? 4 : 0));
        if (tile->control_id == Game::neutral_country_id) a |= 8;
        if (tile->country_id == Game::sea_country_id) a |= 16;
        if (asks_enemy && game.enemy_tile(tile)) a |= 32;
        out.push_back(a);
    }
}

bool KeptNavalMaps::side_to_move(const Game& game) {
    return game.campaign->axis_turn;
}

int32_t KeptNavalMaps::game_width(const Game& game) {
    return game.map_width;
}

int32_t KeptNavalMaps::game_height(const Game& game) {
    return game.map_height;
}

void KeptNavalMaps::hand_out(Variant& v, Ref<Map<int32_t>>& attribute) {
    if (!attribute.is_void() && attribute.get() == v.handed_out.lock().get() && v.map.holds(attribute->cells()))
        return;
    auto fresh = Map<int32_t>::make(width_, height_);
    v.map.write(fresh->data());
    attribute = fresh;
    v.handed_out = attribute.shared();
}

void KeptNavalMaps::stale(bool blocking, bool ports) {
    throw RuntimeFailure(std::string("the kept sea region map") + (blocking ? " with blocking tiles" : "") +
                         (ports ? " and ports" : "") + " is out of date: a cell that changes it was missed");
}

}  // namespace qz7
