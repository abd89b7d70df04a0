#include "engine/supply/supply_grid.h"

#include <memory>

#include "engine/hex/coastline.h"

namespace qz7 {

namespace {

// One grid a thread is enough for every run but one nested inside the run of another game; the grids
// are kept, since allocating a map's worth of cells costs more than a small fill.
std::vector<std::unique_ptr<SupplyRun::Grid>>& grids() {
    thread_local std::vector<std::unique_ptr<SupplyRun::Grid>> kept;
    return kept;
}

// The page that stands for every page not made: its cells are of generation 0, which no run has. It
// is never written, and never freed, so that no kept grid outlives it.
const SupplyCell* blank_page() {
    static const SupplyCell* const page = new SupplyCell[SupplyRun::kPageCells]();
    return page;
}

}  // namespace

const Country* known_country(Game& game, int32_t id) {
    const Array<Ref<Country>>& countries = *game.campaign->country_array;
    if (!countries.valid_index(id)) return nullptr;
    return countries.item(id).get();
}

SupplyCell supply_cell(Game& game, const MapPosition& p) {
    const Campaign& campaign = *game.campaign;
    const Ref<Tile>& tile = campaign.tile_map->item(p);
    SupplyCell cell;
    cell.type_id = tile->type_id;
    cell.country_id = tile->country_id;
    cell.control_id = tile->control_id;
    // A coastline blocks with two of its bits set, so a tile without one blocks nothing.
    if (const int32_t edges = tile->edge_id; edges != 0) {
        for (Direction d : walk_order) {
            if (coastline_blocks(CoastlineTable::land, d, edges))
                cell.coast_blocks_land =
                    static_cast<uint8_t>(cell.coast_blocks_land | 1u << static_cast<uint32_t>(d));
        }
    }
    cell.tile_cost = tile->movement_cost;
    if (const Terrain* terrain = campaign.terrain_map->item(p).get()) {
        cell.terrain_cost = terrain->movement_cost;
        cell.impassable = terrain->movement_cost == Game::impassable_movement_cost;
    }
    if (const auto* road = dynamic_cast<const Terrain*>(campaign.road_map->item(p).get()))
        cell.road_edges = static_cast<uint8_t>(static_cast<uint32_t>(road->edge_id) & 0xffu);
    if (const Country* controller = known_country(game, cell.control_id)) {
        cell.control_known = true;
        cell.control_alignment = controller->alignment;
    }
    if (const Country* owner = known_country(game, cell.country_id)) {
        cell.owner_known = true;
        cell.owner_fully_mobilized = owner->mobilization == Game::full_mobilization;
    }
    return cell;
}

int32_t looked_up_control_alignment(Game& game, const SupplyCell& cell) {
    return game.campaign->country_array->item(cell.control_id)->alignment;
}

bool looked_up_owner_fully_mobilized(Game& game, const SupplyCell& cell) {
    return game.campaign->country_array->item(cell.country_id)->mobilization == Game::full_mobilization;
}

SupplyRun::SupplyRun(Game& game) : game_(&game), grid_(nullptr), owner_(false) {
    auto& kept = grids();
    for (const auto& g : kept) {
        if (g->game == &game) {
            grid_ = g.get();
            return;
        }
    }
    for (const auto& g : kept) {
        if (g->game == nullptr) {
            grid_ = g.get();
            break;
        }
    }
    if (grid_ == nullptr) grid_ = kept.emplace_back(std::make_unique<Grid>()).get();
    owner_ = true;
    grid_->game = &game;
    grid_->hqs_listed = false;
    grid_->hqs.clear();
    const size_t size = static_cast<size_t>(game.map_width) * static_cast<size_t>(game.map_height);
    const size_t pages = (size + kPageCells - 1) / kPageCells;
    // Generation 0 marks a cell never copied; after a wrap every cell must be forgotten again.
    const bool wrapped = ++grid_->generation == 0;
    if (grid_->width != game.map_width || grid_->height != game.map_height || grid_->pages.size() != pages ||
        wrapped) {
        grid_->width = game.map_width;
        grid_->height = game.map_height;
        grid_->pages.clear();
        grid_->pages.resize(pages);
        grid_->bases.resize(pages);
        for (size_t k = 0; k < pages; ++k)
            grid_->bases[k] = reinterpret_cast<uintptr_t>(blank_page()) - k * kPageCells * sizeof(SupplyCell);
        grid_->generation = 1;
    }
}

SupplyCell& SupplyRun::copy(size_t i, const MapPosition& p) {
    SupplyCell taken = supply_cell(*game_, p);
    taken.generation = grid_->generation;
    const size_t k = i / kPageCells;
    std::unique_ptr<SupplyCell[]>& page = grid_->pages[k];
    if (!page) {
        page = std::make_unique<SupplyCell[]>(kPageCells);
        grid_->bases[k] = reinterpret_cast<uintptr_t>(page.get()) - k * kPageCells * sizeof(SupplyCell);
    }
    SupplyCell& cell = page[i % kPageCells];
    cell = taken;
    return cell;
}

const SupplyCell& SupplyRun::off_map(const MapPosition& p) {
    game_->campaign->tile_map->item(p);
    raise_index_failure("Map x", p.x, 0, grid_->width - 1);
}

const std::vector<MapPosition>* SupplyRun::hq_positions(const Game& game) {
    for (const auto& g : grids()) {
        if (g->game != &game) continue;
        if (!g->hqs_listed) {
            const Map<Ref<Unit>>& units = *game.campaign->unit_map;
            for (int32_t x = 0; x < game.map_width; ++x) {
                for (int32_t y = 0; y < game.map_height; ++y) {
                    if (dynamic_cast<const Hq*>(units.item(x, y).get()) != nullptr) g->hqs.push_back({x, y});
                }
            }
            g->hqs_listed = true;
        }
        return &g->hqs;
    }
    return nullptr;
}

SupplyRun::~SupplyRun() {
    if (owner_) grid_->game = nullptr;
}

}  // namespace qz7
