#pragma once
// The unit templates of the stored sprite list and the picture of a unit: 53 pictures per set, one
// set per major (1 to 8), 9 for the Allied minors and 10 for the Axis minors; within a set a unit
// type's place, moved on by its first research level for the kinds drawn at several levels.
#include <cstdint>

#include "engine/game.h"

namespace qz7 {

// The set of a country's pictures: a major's own id, 9 for an Allied minor, 10 for an Axis minor, 0
// for a minor on no side.
int32_t unit_picture_column(Game& game, int32_t country_id);
// A unit type's place in its set (from 1) at a first research level.
int32_t unit_picture_slot(int32_t unit_type, int32_t level_1);
// How far the first research level moves a type's picture on: corps, armies and cavalry up to two
// steps, tank groups, air fleets and bombers one step a level, every other kind none.
int32_t unit_level_picture_offset(int32_t unit_type, int32_t level_1);
// The unit's picture frame: (set - 1) x 53 + slot.
int32_t unit_sprite_index(Game& game, const Unit& unit);

// The template set a country's new units come from; a minor on no side has none: a failure.
int32_t unit_template_set(Game& game, int32_t country_id);
// A copy of the template of the kind in the country's set, owned by the country and commanded by its
// parent. A kind the set does not hold is a failure.
Ref<Unit> unit_template_copy(Game& game, int32_t country_id, int32_t kind);

}  // namespace qz7
