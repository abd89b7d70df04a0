/*
 * Finds the picture and the template of a unit in one numbered scheme of sets and slots. The
 * country picks the set, the unit type and first research level pick the slot, and both combine
 * into a sprite index. New units are deep copies of the template at level offset zero, with the
 * owner filled in. A country without a set gets column 0, which unit_template_set turns into an
 * exception.
 */
#include "engine/purchasing/unit_templates.h"

#include <stdexcept>
#include <string>

#include "engine/core/deep.h"
#include "engine/core/failure.h"
#include "engine/records/unit_kinds.h"

namespace qz7 {

namespace {

constexpr int32_t kPicturesPerSet = 53;
constexpr int32_t kAlliedMinorSet = 9;
constexpr int32_t kAxisMinorSet = 10;

}  // namespace

int32_t unit_picture_column(Game& game, int32_t country_id) {
    if (Game::is_major_country_id(country_id)) return country_id;
    const int32_t alignment = game.country(country_id)->alignment;
    return alignment == Game::allied_alignment ? kAlliedMinorSet
           : alignment == Game::axis_alignment ? kAxisMinorSet
                                               : 0;
}

int32_t unit_level_picture_offset(int32_t unit_type, int32_t level_1) {
    switch (unit_type) {
        case Game::corps_id:
        case Game::army_id:
        case Game::cavalry_id:
            // Levels 0, 1, 2 and 3 give offsets 0, 1, 2 and 2, so higher levels share the last
            // picture.
            return level_1 < 2 ? level_1 : 2;
        case Game::tank_group_id:
        case Game::air_fleet_id:
        case Game::tactical_bombers_id:
        case Game::strategic_bombers_id:
            return level_1;
        default:
            return 0;
    }
}

int32_t unit_picture_slot(int32_t unit_type, int32_t level_1) {
    if (unit_type < 0 || unit_type >= Game::unit_type_count) return 0;
    return unit_template_index(1, unit_type) + unit_level_picture_offset(unit_type, level_1);
}

int32_t unit_sprite_index(Game& game, const Unit& unit) {
    // Sets count from 1, so set 9 with slot 5 gives 8 * 53 + 5 = 429.
    return (unit_picture_column(game, unit.country_id) - 1) * kPicturesPerSet +
           unit_picture_slot(unit.id, unit.level_1);
}

int32_t unit_template_set(Game& game, int32_t country_id) {
    const int32_t set = unit_picture_column(game, country_id);
    if (set == 0)
        throw std::runtime_error("country " + std::to_string(country_id) + " has no side to take units from");
    return set;
}

Ref<Unit> unit_template_copy(Game& game, int32_t country_id, int32_t kind) {
    // This test must come first, because kind later indexes kUnitKinds in the failure message.
    if (kind < 0 || kind >= kUnitTypeCount) raise_index_failure("Unit type", kind, 0, kUnitTypeCount - 1);
    const int32_t set = unit_template_set(game, country_id);
    const Ref<Unit> prototype = game.unit_sprite_data_list.read()->i_th(unit_template_index(set, kind)).as<Unit>();
    // Comparing the template's own id catches a list whose order does not fit the computed index,
    // before a unit of another kind is handed out.
    if (!prototype || prototype->id != kind)
        throw std::runtime_error("the unit templates hold no " +
                                 std::string(kUnitKinds[static_cast<size_t>(kind)].name) + " for set " +
                                 std::to_string(set));
    Ref<Unit> u = deep_copy(prototype);
    u->country_id = country_id;
    u->control_id = game.country(country_id)->parent_id;
    return u;
}

}  // namespace qz7
