// The movement answers kept between floods, and the calls that report a change of the game to them.
#include "engine/movement/movement_grids.h"

#include <algorithm>
#include <limits>

#include "engine/core/error_log.h"
#include "engine/core/shortcuts.h"
#include "engine/game.h"
#include "engine/game/unit_index.h"
#include "engine/ranges/kept_fills.h"
#include "engine/hex/hex_grid.h"

namespace qz7 {

namespace {

// Kinds of unit kept at once; a game meets a few dozen, so more than this means the old ones can go.
constexpr size_t kMostSides = 64;
// Places of change kept for a reader that has not come by; an end of the computer's turn reports a few
// thousand.
constexpr size_t kMostPlaces = size_t{1} << 16;

}  // namespace

// Each prepared call runs first because the game's pointer may still be null. The copies taken
// here let the destructor reach the same three objects that were told to begin.
FreshMovementAnswers::FreshMovementAnswers(Game& game) {
    game.prepared_movement_grids();
    grids_ = game.movement_grids;
    ++grids_->fresh_;
    game.prepared_unit_index();
    units_ = game.unit_index;
    units_->begin_fresh();
    game.prepared_kept_fills();
    fills_ = game.kept_fills;
    fills_->begin_fresh();
}

FreshMovementAnswers::~FreshMovementAnswers() {
    // The count is a number, not a flag, so stretches may nest: with two open, the end of the
    // inner one leaves fresh_ at 1 and floods go on working afresh.
    --grids_->fresh_;
    grids_->changed();
    units_->end_fresh();
    fills_->end_fresh();
}

uint32_t MovementGrids::begin_flood(Game& game) {
    const Campaign& c = *game.campaign;
    const Signature now{game.campaign.get(),  game.options.get(),     c.tile_map.get(),
                        c.unit_map.get(),     c.fog_of_war_map.get(), c.weather_map.get(),
                        c.country_array.get(), c.axis_turn,           c.season};
    if (width_ != game.map_width || height_ != game.map_height) {
        width_ = game.map_width;
        height_ = game.map_height;
        // Tiles, last_change_ and the step records are all indexed by y * width + x, so a new map
        // size replaces them together; a record set of the old size would be indexed wrongly.
        tiles_ = PagedCells<TileCell>(static_cast<size_t>(width_) * static_cast<size_t>(height_));
        last_change_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_), 0);
        changes_ = 0;
        sides_.clear();
        changed();
    }
    // While a stretch is open or shortcuts are off, this holds on every flood, so each one starts
    // a new generation and reads nothing kept by the one before.
    if (!(now == signature_) || fresh_ > 0 || !shortcuts_on()) {
        // A new fog map alone (the side's fog rebuilt, which reported itself) or a new season leaves
        // the layers' places of change standing.
        Signature beside_layers = signature_;
        // The old signature takes over the new fog and season; if it then equals the new one,
        // nothing else differed. A turn passing to the other side still differs in axis_turn and
        // so counts as a change of the layers.
        beside_layers.fog = now.fog;
        beside_layers.season = now.season;
        const bool layers = !(now == beside_layers) || fresh_ > 0 || !shortcuts_on();
        signature_ = now;
        if (layers) {
            changed();
        } else {
            fog_renewed();
        }
    }
    // Flood numbers run from 1, so 0 in checked means that no flood has checked the cell. Before
    // the numbers repeat, the marks go back to 0, or an old mark could equal a new flood's number.
    if (flood_ == std::numeric_limits<uint32_t>::max()) {
        flood_ = 0;
        tiles_.for_each([](TileCell& t) { t.checked = 0; });
        for (auto& [key, cells] : sides_) cells->for_each([](StepRecord& s) { s.checked = 0; });
    }
    return ++flood_;
}

void MovementGrids::lose_places() {
    // The extra one makes every earlier count too old, even that of a reader who had heard
    // everything. With nothing lost and 3 places kept, such a reader holds 3; afterwards
    // places_lost_ is 4, so places_since(3) answers false, while a reader starting now holds 4 and
    // is served.
    places_lost_ += places_.size() + 1;
    places_.clear();
}

void MovementGrids::note_place(const MapPosition& p) {
    if (places_.size() >= kMostPlaces) lose_places();
    places_.push_back(static_cast<uint32_t>(index(p)));
}

void MovementGrids::changed() {
    lose_places();
    // The count wraps to 1, passing over 0.
    layer_generation_ = layer_generation_ == std::numeric_limits<uint32_t>::max() ? 1 : layer_generation_ + 1;
    fog_renewed();
}

void MovementGrids::fog_renewed() {
    if (generation_ != std::numeric_limits<uint32_t>::max()) {
        ++generation_;
        return;
    }
    // When the numbers run out, every cell starts afresh once.
    tiles_.for_each([](TileCell& t) { t = TileCell{}; });
    for (auto& [key, cells] : sides_) cells->for_each([](StepRecord& s) { s = StepRecord{}; });
    // The emptied cells carry stamp 0, which generation 1 does not match.
    generation_ = 1;
}

void MovementGrids::changed_at(const MapPosition& p) {
    // Before the first flood width and height are 0, so every report ends here; that flood sets
    // the size and calls changed() itself.
    if (p.x < 0 || p.x >= width_ || p.y < 0 || p.y >= height_) return;
    if (changes_ == std::numeric_limits<uint32_t>::max()) {
        // When the numbers run out, every answer starts afresh once.
        std::fill(last_change_.begin(), last_change_.end(), 0);
        changes_ = 0;
        changed();
        return;
    }
    ++changes_;
    // Only p itself is listed, though its neighbours are marked below; a reader of the places must
    // widen them itself if its answers reach further.
    note_place(p);
    last_change_[index(p)] = changes_;
    for_each_neighbour(p, width_, height_, Bounds::map,
                       [&](Direction, const MapPosition& n) { last_change_[index(n)] = changes_; });
}

void MovementGrids::sides_changed(const MapPosition& p) {
    if (p.x >= 0 && p.x < width_ && p.y >= 0 && p.y < height_) {
        note_place(p);
    } else {
        // A position off the map has no cell to list, so readers of the places are made to read
        // everything.
        lose_places();
    }
    if (side_changes_ == std::numeric_limits<uint32_t>::max()) {
        // When the numbers run out, every answer starts afresh once.
        side_changes_ = 0;
        changed();
        return;
    }
    ++side_changes_;
}

std::shared_ptr<StepRecords> MovementGrids::side(const SideKey& key) {
    for (auto& [k, cells] : sides_) {
        if (k == key) return cells;
    }
    // All kinds go at once; a flood that holds one keeps it alive through its shared pointer.
    if (sides_.size() >= kMostSides) sides_.clear();
    // The size comes from last_change_, so begin_flood() must have run before the first ask.
    sides_.emplace_back(key, std::make_shared<StepRecords>(last_change_.size()));
    return sides_.back().second;
}

void Game::movement_state_changed() try {
    if (movement_grids) movement_grids->changed();
    if (unit_index) unit_index->changed();
    if (kept_fills) kept_fills->changed();
}
QZ7_ENGINE_GUARD("movement_state_changed")

void Game::movement_state_changed_beside_tiles() try {
    if (movement_grids) movement_grids->changed();
    if (unit_index) unit_index->changed();
    if (kept_fills) kept_fills->changed_beside_tiles();
}
QZ7_ENGINE_GUARD("movement_state_changed_beside_tiles")

void Game::movement_neutral_ground_changed() try {
    movement_state_changed_beside_tiles();
    if (kept_fills) kept_fills->neutral_ground_changed();
}
QZ7_ENGINE_GUARD("movement_neutral_ground_changed")

void Game::movement_state_changed_by_fog() try {
    if (movement_grids) movement_grids->fog_renewed();
    if (unit_index) unit_index->changed();
    if (kept_fills) kept_fills->changed_beside_tiles();
}
QZ7_ENGINE_GUARD("movement_state_changed_by_fog")

void Game::movement_sides_changed(const MapPosition& position) try {
    if (movement_grids) movement_grids->sides_changed(position);
}
QZ7_ENGINE_GUARD("movement_sides_changed")

void Game::movement_state_changed_at(const MapPosition& position) try {
    if (movement_grids) movement_grids->changed_at(position);
    if (unit_index) unit_index->changed_at(position);
}
QZ7_ENGINE_GUARD("movement_state_changed_at")

MovementGrids& Game::prepared_movement_grids() {
    if (!movement_grids) movement_grids = std::make_shared<MovementGrids>();
    return *movement_grids;
}

UnitIndex& Game::prepared_unit_index() {
    if (!unit_index) unit_index = std::make_shared<UnitIndex>();
    return *unit_index;
}

KeptFills& Game::prepared_kept_fills() {
    if (!kept_fills) kept_fills = std::make_shared<KeptFills>();
    return *kept_fills;
}

}  // namespace qz7
