// The kept sea region maps: which cells can change them, and what those cells answer now.
#include "engine/paths/kept_naval_maps.h"

#include <string>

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
    const size_t cells = static_cast<size_t>(width_) * static_cast<size_t>(height_);
    scratch_surfaces_.resize(cells);
    const Map<Ref<Tile>>& tiles = *c.tile_map;
    const Map<Ref<Resource>>& resources = *c.resource_map;
    const bool rows = tiles.width() == width_ && tiles.height() == height_ && resources.width() == width_ &&
                      resources.height() == height_;
    const Map<Ref<Resource>>::Cells resource_cells = resources.data();
    for (int32_t y = 0; y < height_; ++y)
        for (int32_t x = 0; x < width_; ++x) {
            const size_t i = static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x);
            const Tile* tile = rows ? tiles.cells()[i].get() : game.tile_at({x, y}).get();
            Surface& s = scratch_surfaces_[i];
            if (!tile) {
                s = Surface{-1, -1, 0};
                continue;
            }
            const bool water = tile->type_id == Game::water_tile_type_id;
            const bool resource = water && (rows ? !resource_cells[i].is_void() : game.has_resource({x, y}));
            s = Surface{tile->type_id, tile->edge_id,
                        (tile->country_id == Game::sea_country_id ? 1 : 0) | (resource ? 2 : 0)};
        }
    if (scratch_surfaces_ == surfaces_) return;
    surfaces_.swap(scratch_surfaces_);
    for (Variant& v : variants_) v = Variant{};
    // Open sea without a resource lets a ship through whoever holds what; only the coasts and the sea
    // cells with a resource answer otherwise as the sides and the holders change.
    cells_.clear();
    for (int32_t x = 0; x < width_; ++x)
        for (int32_t y = 0; y < height_; ++y) {
            const size_t i = static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x);
            const Surface& s = surfaces_[i];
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
    if (!attribute.is_void() && attribute == v.handed_out && attribute->cells() == v.map->cells()) return;
    attribute = make_ref<Map<int32_t>>(*v.map);
    v.handed_out = attribute;
}

void KeptNavalMaps::stale(bool blocking, bool ports) {
    throw RuntimeFailure(std::string("the kept sea region map") + (blocking ? " with blocking tiles" : "") +
                         (ports ? " and ports" : "") + " is out of date: a cell that changes it was missed");
}

}  // namespace qz7
