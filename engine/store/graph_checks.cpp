#include "engine/store/graph_checks.h"

#include <unordered_set>
#include <vector>

#include "engine/records/campaign.h"
#include "engine/store/reference_visitor.h"

namespace qz7 {

const GraphChecks& GraphChecks::instance() {
    static const GraphChecks checks = [] {
        GraphChecks c;
        register_graph_checks(c);
        return c;
    }();
    return checks;
}

void GraphChecks::add(std::string_view root_class, Check check) { checks_.emplace(std::string(root_class), check); }

bool GraphChecks::accepts(Object& root) const {
    auto [first, last] = checks_.equal_range(std::string_view(root.class_name()));
    for (auto it = first; it != last; ++it) {
        if (!it->second(root)) return false;
    }
    return true;
}

// What the rules take for granted about a campaign, so that a file breaking it is refused on reading
// instead of failing (or indexing out of range) somewhere in the middle of a turn.
namespace {

constexpr int32_t kLastCountry = 65;
constexpr int32_t kLastMajor = 8;
constexpr int32_t kLastUnitType = 23;
constexpr int32_t kLastResourceKind = 7;
constexpr int32_t kGlobalVariables = 10;
constexpr int32_t kDecisions = 1000;

bool country_id(int32_t id) { return id >= 0 && id <= kLastCountry; }

Campaign& campaign_of(Object& root) { return static_cast<Campaign&>(root); }

// References of the campaign that are not grids have no size to compare.
template <class T>
bool sized_like(const Ref<T>&, const Map<Ref<Tile>>&) {
    return true;
}
template <class T>
bool sized_like(const Ref<Map<T>>& grid, const Map<Ref<Tile>>& tiles) {
    return !grid.is_void() && grid->width() == tiles.width() && grid->height() == tiles.height();
}

template <class T>
bool array_bounds(const Ref<Array<T>>& a, int32_t lower, int32_t upper) {
    return !a.is_void() && a->lower() == lower && a->upper() == upper;
}

bool positions_on_map(const Ref<List<MapPosition>>& list, const Map<Ref<Tile>>& tiles) {
    if (list.is_void()) return false;
    for (const auto& p : list->items()) {
        if (!tiles.valid(p)) return false;
    }
    return true;
}

// Every record of countries 0 .. 65, with the parts the rules read without testing for void.
bool countries_complete(Object& root) {
    const auto& countries = campaign_of(root).country_array;
    if (!array_bounds(countries, 0, kLastCountry)) return false;
    for (const auto& c : *countries) {
        if (c.is_void() || c->belligerence_list.is_void() || c->losses.is_void() || c->unit_build_info.is_void() ||
            c->research.is_void() || c->diplomacy.is_void() || c->combat_target_info.is_void() ||
            c->capitals_list.is_void() || c->industrial_centers_list.is_void() || c->supply_centers_list.is_void() ||
            c->initial_units_list.is_void() || c->production_list.is_void()) {
            return false;
        }
    }
    return true;
}

// A TILE in every cell, every other grid of the map's size.
bool map_complete(Object& root) {
    auto& c = campaign_of(root);
    if (c.tile_map.is_void() || c.tile_map->width() < 1 || c.tile_map->height() < 1) return false;
    for (const auto& tile : c.tile_map->cells()) {
        if (tile.is_void()) return false;
    }
    const auto& tiles = *c.tile_map;
#define QZ7_SIZED(Type, f) \
    if (!sized_like(c.f, tiles)) return false;
    QZ7_CAMPAIGN_REFERENCES(QZ7_SIZED)
#undef QZ7_SIZED
    return true;
}

// Country ids, alignments, unit and resource kinds and positions within their ranges.
bool ids_and_positions_in_range(Object& root) {
    auto& c = campaign_of(root);
    const auto& tiles = *c.tile_map;
    if (!tiles.valid(c.center_position)) return false;
    for (const auto& country : *c.country_array) {
        if (country->alignment < 0 || country->alignment > 2 || !country_id(country->parent_id) ||
            !country_id(country->allied_parent_id) || !country_id(country->axis_parent_id) ||
            !country_id(country->occupier_id)) {
            return false;
        }
        if (!positions_on_map(country->capitals_list, tiles) || !positions_on_map(country->industrial_centers_list, tiles) ||
            !positions_on_map(country->supply_centers_list, tiles)) {
            return false;
        }
    }
    for (const auto& tile : tiles.cells()) {
        if (!country_id(tile->country_id) || !country_id(tile->control_id)) return false;
    }
    for (const auto* units : {&c.unit_map, &c.raider_map}) {
        for (const auto& unit : (*units)->cells()) {
            if (unit.is_void()) continue;
            if (unit->id < 0 || unit->id > kLastUnitType || !country_id(unit->country_id) ||
                !country_id(unit->control_id)) {
                return false;
            }
        }
    }
    for (const auto& resource : c.resource_map->cells()) {
        if (!resource.is_void() && (resource->id < 0 || resource->id > kLastResourceKind)) return false;
    }
    return true;
}

bool initial_morale_positive(Object& root) {
    for (const auto& country : *campaign_of(root).country_array) {
        if (country->initial_morale < 1) return false;
    }
    return true;
}

// A major country in the war (on a side, neither surrendered nor annexed) has a capital: the rules
// take the first entry of its capital list as the place its supply and morale hang on.
bool capitals_where_needed(Object& root) {
    const auto& countries = *campaign_of(root).country_array;
    for (int32_t id = 1; id <= kLastMajor; ++id) {
        const auto& country = countries.item(id);
        if (country->alignment != 0 && !country->surrendered && !country->annexed && country->capitals_list->is_empty()) {
            return false;
        }
    }
    return true;
}

// Every object of the campaign once, whatever list or record holds it.
std::vector<Object*> reachable(Object& root) {
    struct Walk final : ReferenceVisitor {
        std::unordered_set<const Object*> seen;
        std::vector<Object*> order;
        void add(Object* o) {
            if (seen.insert(o).second) order.push_back(o);
        }
        void reference(RefField& v) override {
            if (auto target = v.get()) add(target.get());
        }
    } walk;
    walk.add(&root);
    for (size_t i = 0; i < walk.order.size(); ++i) walk.order[i]->visit_fields(walk);
    return std::move(walk.order);
}

// Script variables: the two arrays at their sizes, and every event naming a variable, a decision or a
// convoy receiver within them.
bool script_references_in_range(Object& root) {
    auto& c = campaign_of(root);
    if (!array_bounds(c.global_variables_array, 1, kGlobalVariables) ||
        !array_bounds(c.decision_variables_array, 1, kDecisions)) {
        return false;
    }
    auto decision = [](int32_t d) { return d >= 1 && d <= kDecisions; };
    for (Object* o : reachable(root)) {
        if (auto* v = dynamic_cast<GlobalVariableStruct*>(o); v && (v->v < 1 || v->v > kGlobalVariables)) return false;
        if (auto* l = dynamic_cast<LinkStruct*>(o); l && !decision(l->decision)) return false;
        if (auto* d = dynamic_cast<DecisionEvent*>(o); d && !decision(d->decision)) return false;
        if (auto* convoy = dynamic_cast<ConvoyEvent*>(o)) {
            if (convoy->transfer_id < 1 || convoy->transfer_id > kLastMajor || !country_id(convoy->country_id) ||
                !c.tile_map->valid(convoy->source_position) || !c.tile_map->valid(convoy->destination_position)) {
                return false;
            }
        }
    }
    return true;
}

}  // namespace

void register_graph_checks(GraphChecks& checks) {
    // In this order: each check may rely on what the ones before it established.
    for (GraphChecks::Check check : campaign_checks()) checks.add(Campaign::kClassName, check);
}

std::vector<GraphChecks::Check> campaign_checks() {
    return {countries_complete, map_complete, ids_and_positions_in_range, initial_morale_positive,
            capitals_where_needed, script_references_in_range};
}

}  // namespace qz7
