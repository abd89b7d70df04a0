// The computer tunes the share of production its convoys carry: twice as much after a voyage that lost
// less than half its cargo, half as much otherwise.
#include <algorithm>

#include "app/main_window.h"
#include "engine/game.h"
#include "turn/turn_guard.h"

namespace qz7 {

void MainWindow::handle_dynamic_convoy_adjustment() try {
    turn_ui().handler_called("handle_dynamic_convoy_adjustment", 0);
    const int32_t side = game->campaign->axis_turn ? Game::axis_alignment : Game::allied_alignment;
    for (const Ref<ConvoyEvent>& e : *game->active_convoy_event_list) {
        const int32_t c = e->country_id;
        if (!Game::is_major_country_id(c)) continue;
        const Country& sender = *game->country(c);
        if (sender.mobilization != 100 || sender.surrendered || sender.alignment != side) continue;
        const int32_t lost = convoy_mpp_lost_array.item(c);
        const int32_t sent = convoy_mpp_sent_array.item(c);
        if (lost < sent / 2)
            e->set_percentage(std::min(2 * e->percentage, e->max_percentage));
        else
            e->set_percentage(e->percentage / 2);  // a share halved to 0 stays 0
    }
} QZ7_TURN_GUARD("handle_dynamic_convoy_adjustment")

}  // namespace qz7
