#pragma once
// The two passes of the primary assignment over the plans: the templates that become plans, each
// with its first units, and the plans in force that gather more.
#include "engine/game.h"

namespace qz7 {

class MainWindow;

namespace scripted_plans {

// Every template of the side to move whose conditions hold and whose trigger roll succeeds becomes a
// plan in force and takes its first units; the template stays or goes by its type.
void run_activation_pass(MainWindow& window);
// The refill of one plan of the side to move by its kind; special_count is the special units the
// plan held before. A Fortify or build-up plan left short of what it wants is given up.
void refill_plan(Game& game, const Ref<PlanEvent>& plan, int32_t special_count);

}  // namespace scripted_plans
}  // namespace qz7
