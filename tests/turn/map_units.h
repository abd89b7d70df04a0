#pragma once
// Units set down on the map of a script test straight from the templates, and the events of the
// map-changing scripts.
#include "engine/core/deep.h"
#include "engine/records/unit_kinds.h"
#include "tests/turn/event_scripts_test.h"

namespace qz7::testing {

// A unit of the type from its country's set (a minor's by its side), owned and controlled by the
// country, put on the map as it is: no fog, no control change.
inline Ref<Unit> put_unit(Game& g, int32_t country_id, int32_t type, MapPosition at) {
    int32_t set = country_id;
    if (!Game::is_major_country_id(country_id)) set = g.country(country_id)->alignment == 1 ? 10 : 9;
    Ref<Unit> u = deep_copy(g.unit_sprite_data_list.read()->i_th(unit_template_index(set, type)).as<Unit>());
    u->country_id = country_id;
    u->control_id = country_id;
    u->name = "Unit " + std::to_string(at.x) + "," + std::to_string(at.y);
    g.add_unit(u, at);
    return u;
}

inline void give_tile(Game& g, MapPosition at, int32_t owner, int32_t controller) {
    g.tile_at(at)->country_id = owner;
    g.tile_at(at)->control_id = controller;
}

}  // namespace qz7::testing
