// The plans one run of the amphibious landings has met, and their sizes.
#include "app/main_window.h"
#include "engine/records/events.h"
#include "turn/turn_guard.h"

namespace qz7 {
bool MainWindow::plan_list_has_plan(const Ref<PlanEvent>& plan) try {
    if (!plan_list) return false;
    for (const Ref<PlanEvent>& listed : *plan_list)
        if (listed->same_plan(*plan)) return true;
    return false;
}
QZ7_TURN_GUARD("plan_list_has_plan")

int32_t MainWindow::plan_list_index(const Ref<PlanEvent>& plan) try {
    if (!plan_list) return 0;
    for (int32_t i = 1; i <= plan_list->count(); ++i)
        if (plan_list->i_th(i)->same_plan(*plan)) return i;
    return 0;
}
QZ7_TURN_GUARD("plan_list_index")

}  // namespace qz7
