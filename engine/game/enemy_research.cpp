// The research of the other side, as it is and as it looks through both sides' intelligence.
#include "engine/core/error_log.h"
#include "engine/core/numeric.h"
#include "engine/game.h"

namespace qz7 {

namespace {

// The enemy is the alignment opposite the side to move, so the answer flips with axis_turn. A
// country of any other alignment is never an enemy.
bool enemy_major(Game& game, int32_t id) {
    const int32_t enemy = game.campaign->axis_turn ? Game::allied_alignment : Game::axis_alignment;
    return game.country(id)->alignment == enemy;
}

}  // namespace

// Takes the maximum per category, so the result can mix countries: enemies at levels 3, 1 and 2, 4
// give 3, 4.
Ref<Array<int32_t>> Game::calculate_highest_enemy_research_level_values() try {
    auto result = Array<int32_t>::make(0, research_category_count - 1);
    for (int32_t id = first_major_country_id; id <= last_major_country_id; ++id) {
        if (!enemy_major(*this, id)) continue;
        const Array<int32_t>& levels = *country(id)->research->level_array;
        for (int32_t c = 0; c < research_category_count; ++c) {
            if (levels.item(c) > result->item(c)) result->put(levels.item(c), c);
        }
    }
    return result;
} QZ7_ENGINE_GUARD("calculate_highest_enemy_research_level_values")

Ref<Array<Ref<NormalizationStruct>>> Game::calculate_highest_enemy_research_levels(
    const Ref<NormalizationStruct>& asking) try {
    auto result = Array<Ref<NormalizationStruct>>::make(0, research_category_count - 1);
    // A category where no enemy qualifies keeps this 0, 0 entry, so callers never meet a null one.
    for (auto& entry : *result) entry = NormalizationStruct::make(0, 0);
    int32_t best[research_category_count] = {};
    for (int32_t id = first_major_country_id; id <= last_major_country_id; ++id) {
        if (!enemy_major(*this, id)) continue;
        const Research& research = *country(id)->research;
        // The increment is rounded before multiplying: level 3 with increment 1.6 gives 3 * 2 = 6,
        // not 5.
        const int32_t intelligence_value = research.level_array->item(intelligence) *
                                           round_half_away(research.increment_array->item(intelligence));
        for (int32_t j = 0; j < research_category_count; ++j) {
            const int32_t level = research.level_array->item(j);
            if (level <= asking->level) continue;
            // Enemy intelligence hides levels and the asker's uncovers them. With asking
            // intelligence 1, level 5 behind 2 looks like 4, and loses to level 4 behind 0, which
            // looks like 5.
            const int32_t apparent = level - intelligence_value + asking->intelligence;
            // Ties go to the higher country id, and an apparent level below 0 never counts.
            if (apparent >= best[j]) {
                // Stores the real level; the apparent one only picks the country.
                result->put(NormalizationStruct::make(level, intelligence_value), j);
                best[j] = apparent;
            }
        }
    }
    return result;
} QZ7_ENGINE_GUARD("calculate_highest_enemy_research_levels")

}  // namespace qz7
