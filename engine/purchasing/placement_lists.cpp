// The tiles where a newly bought unit may be set down: cities (or ports, for ships) of its side found
// by a fill through its country's territory from the capital and the industrial centres, each
// followed by its free neighbours. The order matters to callers that take the first tile.
#include <deque>

#include "engine/core/error_log.h"
#include "engine/core/query_counters.h"
#include "engine/game.h"
#include "engine/hex/hex_grid.h"

namespace qz7 {

namespace {

constexpr int32_t kPort = 0;
constexpr int32_t kVillage = 3;
constexpr int32_t kCapital = 5;
constexpr int32_t kMinimumStrength = 5;
constexpr int32_t kRailGun = 10;

bool land_resource(int32_t id) {
    return id >= kVillage && id <= kCapital;
}

// One call's working state: the fill's frontier and grids and the sources found.
class PlacementSearch {
  public:
    PlacementSearch(Game& game, const Ref<Unit>& unit)
        : game_(game),
          unit_(unit),
          country_(*game.country(unit->country_id)),
          visited_(game.map_width, game.map_height),
          listed_(game.map_width, game.map_height) {}

    // Rules 4 and 5: whose tile it may be.
    bool ownership_allows(const Ref<Tile>& tile) {
        const Country& owner = *game_.country(tile->country_id);
        const bool owned = (owner.cooperative && owner.cooperative_flag == 0 && country_.cooperative) ||
                           game_.occupied_tile(tile) || tile->country_id == unit_->country_id;
        return owned && (country_.build_flag == 0 || tile->country_id == unit_->country_id);
    }

    bool qualifies_as_source(const MapPosition& p) {
        const Ref<Resource> r = game_.resource_at(p);
        if (!r) return false;
        const bool kind = (land_resource(r->id) && unit_->type_id == 1) || (r->id == kPort && unit_->type_id == 2);
        if (!kind || r->strength < kMinimumStrength) return false;
        const Ref<Tile> tile = game_.tile_at(p);
        return tile->control_id == unit_->control_id && ownership_allows(tile);
    }

    // Runs the fill from what the frontier holds; `record` sees each position taken off it.
    template <class Record>
    void flood(Record&& record) {
        while (!frontier_.empty()) {
            const MapPosition p = frontier_.front();
            frontier_.pop_front();
            visited_.put(1, p);
            record(p);
            for_each_neighbour(p, game_.map_width, game_.map_height, Bounds::inner_area,
                               [&](Direction, const MapPosition& n) {
                                   if (!game_.queable_unit_purchase_placement_tile(unit_, p, n, visited_)) return;
                                   visited_.put(1, n);
                                   frontier_.push_back(n);
                               });
        }
    }

    void seed(const MapPosition& p) { frontier_.push_back(p); }

    // The capital's fill: every source it finds, marked as listed.
    void flood_sources() {
        flood([this](const MapPosition& p) {
            if (!qualifies_as_source(p)) return;
            sources_.extend(p);
            listed_.put(1, p);
        });
    }

    // An industrial centre's fill: only sources not listed yet.
    void flood_new_sources() {
        flood([this](const MapPosition& p) {
            if (!qualifies_as_source(p) || listed_.item(p) != 0) return;
            if (!sources_.has(p)) sources_.extend(p);
            listed_.put(1, p);
        });
    }

    // Air units may also start from every further city of their side once two sources are known.
    void scan_for_air_sources() {
        int32_t listed = 0;
        for (int32_t y = 0; y < game_.map_height; ++y)
            for (int32_t x = 0; x < game_.map_width; ++x) listed += listed_.item(x, y) == 1 ? 1 : 0;
        if (listed <= 1) return;
        for (int32_t x = 0; x < game_.map_width; ++x) {
            for (int32_t y = 0; y < game_.map_height; ++y) {
                const MapPosition p{x, y};
                const Ref<Resource> r = game_.resource_at(p);
                if (!r) continue;
                const Ref<Tile> tile = game_.tile_at(p);
                if (!Game::is_major_country_id(unit_->country_id) && tile->country_id != unit_->country_id) continue;
                if (tile->control_id != unit_->control_id || !land_resource(r->id) ||
                    r->strength < kMinimumStrength || listed_.item(p) != 0 || !ownership_allows(tile))
                    continue;
                if (!sources_.has(p)) sources_.extend(p);
            }
        }
    }

    bool neighbour_control_allows(const Tile& tile) {
        if (tile.control_id == unit_->control_id) return true;
        if (tile.control_id != 0) {
            const Country& a = *game_.country(tile.control_id);
            const Country& b = *game_.country(unit_->control_id);
            if (a.cooperative && b.cooperative && a.alignment == b.alignment) return true;
        }
        return unit_->type_id == 2 && tile.type_id == 2;
    }

    // Each source's own tile when free, then its free neighbours, unless the source is captured.
    Ref<PositionList> result() {
        auto list = make_ref<PositionList>();
        for (const MapPosition& s : sources_) {
            if (!game_.has_unit(s)) list->extend(s);
            if (game_.occupied_tile(game_.tile_at(s))) continue;
            for_each_neighbour(s, game_.map_width, game_.map_height, Bounds::inner_area,
                               [&](Direction, const MapPosition& n) {
                                   if (game_.has_unit(n)) return;
                                   const Ref<Tile> tile = game_.tile_at(n);
                                   if (tile->type_id != unit_->type_id && tile->type_id != 3) return;
                                   if (!neighbour_control_allows(*tile)) return;
                                   if (!game_.valid_purchase_placement_tile(unit_, s, n)) return;
                                   if (!list->has(n)) list->extend(n);
                               });
        }
        return list;
    }

    const Country& country() const { return country_; }

  private:
    Game& game_;
    const Ref<Unit>& unit_;
    const Country& country_;
    std::deque<MapPosition> frontier_;
    // Marks on the buyer's territory alone, so paged: the rest of the map makes no page.
    PagedIntegerMap visited_;
    PagedIntegerMap listed_;
    PositionList sources_;
};

}  // namespace

Ref<PositionList> Game::calculate_unit_purchase_placement_list(const Ref<Unit>& a_unit) try {
    QZ7_COUNT_QUERY("calculate_unit_purchase_placement_list");
    PlacementSearch search(*this, a_unit);
    const Country& c = search.country();
    if (!c.capitals_list->is_empty()) {
        search.seed(c.capitals_list->first());
        search.flood_sources();
    }
    for (const MapPosition& centre : *c.industrial_centers_list) {
        const Ref<Resource> r = resource_at(centre);
        if (r && land_resource(r->id) && !enemy_tile(tile_at(centre))) search.seed(centre);
        search.flood_new_sources();
    }
    const bool air = (a_unit->id == 11 && !campaign->tuvo) || (a_unit->id >= 13 && a_unit->id <= 15);
    if (air) search.scan_for_air_sources();
    Ref<PositionList> list = search.result();
    if (a_unit->id == kRailGun) {
        auto on_rail = make_ref<PositionList>();
        for (const MapPosition& p : *list)
            if (campaign->rail_map->item(p)) on_rail->extend(p);
        list = on_rail;
    }
    return list;
}
QZ7_ENGINE_GUARD("calculate_unit_purchase_placement_list")

Ref<PositionList> Game::calculate_unit_purchase_placement_list_from_destination_position(
    const Ref<Unit>& a_unit, const MapPosition& destination) try {
    QZ7_COUNT_QUERY("calculate_unit_purchase_placement_list_from_destination_position");
    PlacementSearch search(*this, a_unit);
    const Country& c = search.country();
    const bool capital = !c.capitals_list->is_empty() && c.capitals_list->first() == destination;
    if (capital || c.industrial_centers_list->has(destination)) search.seed(destination);
    search.flood_sources();
    return search.result();
}
QZ7_ENGINE_GUARD("calculate_unit_purchase_placement_list_from_destination_position")

}  // namespace qz7
