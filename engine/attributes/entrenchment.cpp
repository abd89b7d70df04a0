// Land units dig in one step per turn of their side towards the ceiling of what their tile holds; in a
// fortification, helped by trench warfare research, they first jump to half of the higher ceiling.
#include <vector>

#include "engine/attributes/research_country.h"
#include "engine/core/error_log.h"
#include "engine/game.h"
#include "engine/game/unit_index.h"

namespace qz7 {

void Game::calculate_unit_entrenchment(int32_t a_country_id) try {
    const Campaign& c = *campaign;
    const auto ceiling = [&](int32_t record) { return c.terrain_defence_list->i_th(record)->me; };
    // The tiles holding a unit, in the column order of a walk over the map; none comes or goes here.
    const std::vector<MapPosition> held = prepared_unit_index().units(*this);
    for (const MapPosition& p : held) {
        const int32_t x = p.x;
        const int32_t y = p.y;
        const Ref<LandUnit> u = c.unit_map->item(x, y).as<LandUnit>();
        if (!u || u->control_id != a_country_id) continue;
        const Ref<Terrain> terrain = c.terrain_map->item(x, y);
        Ref<Resource> resource = c.resource_map->item(x, y);
        // A trench or fortification built on the tile stands in for whatever resource is there.
        if (const Ref<GameObject>& trench = c.trench_map->item(x, y)) resource = trench.as<Resource>();
        const Ref<Fortification> fortification = resource.as<Fortification>();
        const int32_t e = u->entrenchment;
        if (fortification) {
            const int32_t m = ceiling(fortification->id + 16);
            const int32_t level = attribute_research_of(*this, u->country_id)->level_array->item(trench_warfare);
            if (e < (level + m) / 2) {
                u->set_entrenchment((level + m) / 2);
            } else if (e < level + m) {
                u->set_entrenchment(e + 1);
            }
            continue;
        }
        int32_t record = 1;
        if (resource) {
            record = resource->id + 16;
        } else if (terrain) {
            record = terrain->id + 2;
        }
        if (e < ceiling(record)) u->set_entrenchment(e + 1);
    }
} QZ7_ENGINE_GUARD("calculate_unit_entrenchment")

void Game::calculate_axis_entrenchment() try {
    for (int32_t id = first_major_country_id; id <= last_major_country_id; ++id) {
        if (alignment_of(id) == axis_alignment) calculate_unit_entrenchment(id);
    }
} QZ7_ENGINE_GUARD("calculate_axis_entrenchment")

void Game::calculate_allied_entrenchment() try {
    for (int32_t id = first_major_country_id; id <= last_major_country_id; ++id) {
        if (alignment_of(id) == allied_alignment) calculate_unit_entrenchment(id);
    }
} QZ7_ENGINE_GUARD("calculate_allied_entrenchment")

}  // namespace qz7
