// Counting a country's units of one type and keeping the name lists its new units take names from.
#include "engine/core/error_log.h"
#include "engine/game.h"
#include "engine/game/unit_index.h"

namespace qz7 {

namespace {

// The unit that stands for u in counts and name tests: a transport of the country stands for the
// unit it carries when that is of the type asked for. An empty transport stands for itself.
Ref<Unit> matching_unit(const Ref<Unit>& u, int32_t country_id, int32_t unit_type_id) {
    if (!u) return Ref<Unit>();
    if (const Ref<Transport> transport = u.as<Transport>();
        transport && transport->country_id == country_id && transport->unit &&
        transport->unit->id == unit_type_id) {
        return transport->unit;
    }
    if (u->country_id == country_id && u->id == unit_type_id) return u;
    return Ref<Unit>();
}

// Every unit of the country and type: on the map, in the production queue, in the sea loops. visit
// returns true to stop. Its callers count or look for a name, so the order on the map is free: the
// tiles that hold a unit, from the index of the units.
template <class Visit>
void each_unit_of_type(Game& game, int32_t country_id, int32_t unit_type_id, Visit visit) {
    for (const MapPosition& p : game.prepared_unit_index().units(game)) {
        if (const Ref<Unit> u = matching_unit(game.unit_at(p), country_id, unit_type_id); u && visit(u)) return;
    }
    for (const Ref<ProductionStruct>& entry : *game.country(country_id)->production_list) {
        if (entry->unit->country_id == country_id && entry->unit->id == unit_type_id && visit(entry->unit))
            return;
    }
    for (const Ref<LoopCircuit>& circuit : *game.campaign->loop_list) {
        for (const Ref<LoopStruct>& entry : *circuit->unit_list) {
            if (const Ref<Unit> u = matching_unit(entry->unit, country_id, unit_type_id); u && visit(u))
                return;
        }
    }
}

}  // namespace

int32_t Game::number_of_unit_type(int32_t country_id, int32_t unit_type_id) try {
    int32_t count = 0;
    each_unit_of_type(*this, country_id, unit_type_id, [&](const Ref<Unit>&) {
        ++count;
        return false;
    });
    return count;
} QZ7_ENGINE_GUARD("number_of_unit_type")

bool Game::has_unit_name(int32_t country_id, int32_t unit_type_id, const std::string& name) try {
    bool found = false;
    each_unit_of_type(*this, country_id, unit_type_id, [&](const Ref<Unit>& u) {
        found = u->name == name;
        return found;
    });
    return found;
} QZ7_ENGINE_GUARD("has_unit_name")

bool Game::build_list_has_unit_name(int32_t country_id, int32_t unit_type_id, const std::string& name) try {
    const Ref<UnitBuildStruct> build = country(country_id)->unit_build_info;
    if (unit_type_id == hq_id) {
        for (const Ref<HqStruct>& entry : *build->hq_list) {
            if (entry->name == name) return true;
        }
        return false;
    }
    return build->name_array->item(unit_type_id)->has(name);
} QZ7_ENGINE_GUARD("build_list_has_unit_name")

void Game::remove_build_list_name(int32_t country_id, int32_t unit_type_id, const std::string& name) try {
    const Ref<UnitBuildStruct> build = country(country_id)->unit_build_info;
    if (unit_type_id == hq_id) {
        auto& list = *build->hq_list;
        for (int32_t i = 1; i <= list.count(); ++i) {
            if (list.i_th(i)->name == name) {
                list.remove_i_th(i);
                return;
            }
        }
        return;
    }
    build->name_array->item(unit_type_id)->prune(name);
} QZ7_ENGINE_GUARD("remove_build_list_name")

void Game::replace_build_list_name(int32_t country_id, int32_t unit_type_id, const std::string& old_name,
                                   const std::string& new_name) try {
    const Ref<UnitBuildStruct> build = country(country_id)->unit_build_info;
    if (unit_type_id == hq_id) {
        for (const Ref<HqStruct>& entry : *build->hq_list) {
            if (entry->name == old_name) {
                entry->set_name(new_name);
                return;
            }
        }
        return;
    }
    // The entry keeps its place: the list is not sorted again.
    auto& names = *build->name_array->item(unit_type_id);
    const int32_t i = names.index_of(old_name);
    if (i != 0) names.i_th(i) = new_name;
} QZ7_ENGINE_GUARD("replace_build_list_name")

void Game::add_build_list_name(int32_t country_id, int32_t unit_type_id, const std::string& name) try {
    const Ref<UnitBuildStruct> build = country(country_id)->unit_build_info;
    if (unit_type_id == hq_id) {
        build->hq_list->extend(HqStruct::make(name, new_commander_rating));
    } else {
        build->name_array->item(unit_type_id)->extend(name);
    }
} QZ7_ENGINE_GUARD("add_build_list_name")

int32_t Game::build_list_hq_rating(int32_t country_id, int32_t, const std::string& name) try {
    int32_t result = 0;
    for (const Ref<HqStruct>& entry : *country(country_id)->unit_build_info->hq_list) {
        if (result != 0) break;
        if (entry->name == name) result = entry->rating;
    }
    return result;
} QZ7_ENGINE_GUARD("build_list_hq_rating")

}  // namespace qz7
