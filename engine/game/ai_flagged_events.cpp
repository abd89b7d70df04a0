// Scripted events written for one play mode only leave the game when another mode is chosen.
#include "engine/core/error_log.h"
#include "engine/game.h"

namespace qz7 {

namespace {

// The event's `ai` field against the chosen mode: true when the event does not belong in this game.
bool inapplicable(int32_t event_ai, bool computer_plays, bool computer_plays_axis) {
    // Hotseat drops 1 and 2, a computer Axis drops 2 and 4, a computer on the other side drops 1
    // and 3. So 3 stays both without a computer and with a computer Axis, while 0 or any value
    // outside 1 to 4 stays in every mode.
    if (!computer_plays) return event_ai == 1 || event_ai == 2;
    if (computer_plays_axis) return event_ai == 2 || event_ai == 4;
    return event_ai == 1 || event_ai == 3;
}

template <class EventList>
void filter(const Ref<EventList>& list, bool computer_plays, bool computer_plays_axis) {
    // Walks the list with its own cursor, which ends up past the last event. An empty list falls
    // straight through.
    list->start();
    while (!list->after()) {
        if (inapplicable(list->item()->ai, computer_plays, computer_plays_axis)) {
            // The loop relies on remove() leaving the cursor on the following event; a forth()
            // here as well would skip that event untested.
            list->remove();
        } else {
            list->forth();
        }
    }
}

}  // namespace

// Edits the campaign's lists in place, so a later call with other options cannot bring dropped
// events back.
void Game::remove_inapplicable_ai_flagged_events() try {
    const bool ai = options->ai;
    const bool axis_ai = options->axis_ai;
    Campaign& c = *campaign;
    // Each event kind has its own list, and one not passed here keeps its events for every mode.
    filter(c.convoy_event_list, ai, axis_ai);
    filter(c.resource_event_list, ai, axis_ai);
    filter(c.supply_event_list, ai, axis_ai);
    filter(c.strength_event_list, ai, axis_ai);
    filter(c.unit_event_list, ai, axis_ai);
    filter(c.free_unit_event_list, ai, axis_ai);
    filter(c.partisan_event_list, ai, axis_ai);
    filter(c.surrender_1_event_list, ai, axis_ai);
    filter(c.surrender_2_event_list, ai, axis_ai);
    filter(c.annexation_event_list, ai, axis_ai);
    filter(c.territory_event_list, ai, axis_ai);
    filter(c.war_entry_event_list, ai, axis_ai);
    filter(c.mobilization_1_event_list, ai, axis_ai);
    filter(c.mobilization_2_event_list, ai, axis_ai);
    filter(c.mobilization_3_event_list, ai, axis_ai);
    filter(c.loop_event_list, ai, axis_ai);
    filter(c.victory_event_list, ai, axis_ai);
    filter(c.popup_event_list, ai, axis_ai);
    filter(c.morale_event_list, ai, axis_ai);
    filter(c.decision_event_list, ai, axis_ai);
    filter(c.belligerence_event_list, ai, axis_ai);
} QZ7_ENGINE_GUARD("remove_inapplicable_ai_flagged_events")

}  // namespace qz7
