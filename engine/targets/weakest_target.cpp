// The target chooser every attacking move of the computer asks: which of the positions a unit could
// strike it attacks, by the first of its group's rules that accepts one.
#include "engine/core/error_log.h"
#include "engine/core/query_counters.h"
#include "engine/targets/target_choice.h"

namespace qz7 {

std::optional<MapPosition> Game::calculate_weakest_attackable_enemy_position(
    const MapPosition& attacker_position, const Ref<PositionList>& candidate_list, bool attacker_moved) try {
    QZ7_COUNT_QUERY("calculate_weakest_attackable_enemy_position");
    combat_mode = 0;
    TargetChoice choice(*this, attacker_position, candidate_list, attacker_moved);
    choice.filter_by_weather();
    const int32_t k = choice.attacker->id;
    if (TargetChoice::air_or_ranged_kind(k))
        choose_target_by_air_and_ranged_rules(choice);
    else if (choice.attacker->type_id == land_type_id)
        choose_target_by_land_rules(choice);
    else if (choice.attacker->type_id == naval_type_id)
        choose_target_by_naval_rules(choice);
    return choice.result;
} QZ7_ENGINE_GUARD("calculate_weakest_attackable_enemy_position")

}  // namespace qz7
