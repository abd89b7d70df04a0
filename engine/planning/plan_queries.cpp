// What the computer asks of its plans: active operations, kinds, units by kind, landing positions,
// the turn counter and the order by size.
#include "engine/core/error_log.h"
#include "engine/core/failure.h"
#include "engine/game.h"

namespace qz7 {

bool Game::has_active_plan(const Ref<PlanEvent>&) try { throw RuntimeFailure("not built yet"); }
QZ7_ENGINE_GUARD("has_active_plan")

bool Game::has_plan_type(int32_t, int32_t) try { throw RuntimeFailure("not built yet"); }
QZ7_ENGINE_GUARD("has_plan_type")

bool Game::plan_has_unit_type(const Ref<PlanEvent>&, int32_t) try { throw RuntimeFailure("not built yet"); }
QZ7_ENGINE_GUARD("plan_has_unit_type")

int32_t Game::plan_unit_type_count(const Ref<PlanEvent>&, int32_t, bool) try {
    throw RuntimeFailure("not built yet");
}
QZ7_ENGINE_GUARD("plan_unit_type_count")

Ref<PositionList> Game::amphibious_plan_coastal_position_list(int32_t) try {
    throw RuntimeFailure("not built yet");
}
QZ7_ENGINE_GUARD("amphibious_plan_coastal_position_list")

void Game::increment_plans() try { throw RuntimeFailure("not built yet"); }
QZ7_ENGINE_GUARD("increment_plans")

Ref<List<Ref<PlanEvent>>> Game::sorted_plan_list_by_size(const Ref<List<Ref<PlanEvent>>>&) try {
    throw RuntimeFailure("not built yet");
}
QZ7_ENGINE_GUARD("sorted_plan_list_by_size")

}  // namespace qz7
