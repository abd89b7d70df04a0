// Production points at the end of a turn: the moving side's majors collect their income, the convoys
// deliver what the raiders left of their cargo, the timed changes of decisions apply, and a new turn of
// statistics begins.
#include <algorithm>
#include <array>

#include "app/main_window.h"
#include "engine/game.h"
#include "engine/records/history_steps.h"
#include "turn/turn_guard.h"

namespace qz7 {

// The order matters: income, convoys and timed changes are booked first, and the new history steps
// open last. Opened earlier, they would receive this turn's convoy gains, losses and collected
// points.
void MainWindow::handle_mpp_collection() try {
    turn_ui().handler_called("handle_mpp_collection", 0);
    Campaign& c = *game->campaign;
    const int32_t side = c.axis_turn ? Game::axis_alignment : Game::allied_alignment;
    auto collecting = [&](int32_t m) {
        const Country& country = *game->country(m);
        // A surrendered major still appears in the summary while it has an active minor.
        return country.alignment == side && (!country.surrendered || game->has_active_minor(m));
    };

    ConvoyMppSummary summary;
    // Balances are taken just before and just after the income calculation, so their difference is
    // income alone; convoys and timed changes come later and are not in it.
    for (int32_t m = 1; m <= 8; ++m)
        if (collecting(m)) summary.old_mpp_array[size_t(m)] = game->country(m)->mpp;
    if (c.axis_turn)
        game->calculate_axis_military_production_points();
    else
        game->calculate_allied_military_production_points();
    for (int32_t m = 1; m <= 8; ++m)
        if (collecting(m)) summary.new_mpp_array[size_t(m)] = game->country(m)->mpp;

    // Convoys: the sender pays, the receiver gains what arrived, and its people feel what was sunk.
    std::array<int32_t, 9> convoy_income{};
    for (const Ref<ConvoyEvent>& event : *game->active_convoy_event_list) {
        const int32_t sender = event->country_id;
        const int32_t receiver = event->transfer_id;
        if (!Game::is_major_country_id(receiver)) continue;  // refused when the campaign is read
        Country& to = *game->country(receiver);
        const Country& from = *game->country(sender);
        // The receiver must belong to the moving side, and the sender must too unless it has
        // surrendered.
        if (to.alignment != side || !(from.alignment == side || from.surrendered)) continue;
        const int32_t sent = convoy_mpp_sent_array.item(sender);
        const int32_t lost = convoy_mpp_lost_array.item(sender);
        const auto r = size_t(receiver);
        // The four lists grow together, so one index describes the same convoy in each of them.
        summary.convoy_mpp_array[r].push_back(sent);
        summary.lost_convoy_mpp_array[r].push_back(lost);
        summary.convoy_season_decrease_array[r].push_back(event->season_decrease_array->item(c.season));
        summary.convoy_country_id_array[r].push_back(sender);
        // Only a major that has not surrendered pays, and it pays for the full cargo, sunk or not.
        if (Game::is_major_country_id(sender) && !from.surrendered) {
            Country& payer = *game->country(sender);
            payer.set_mpp(payer.mpp - sent);
        }
        // With 30 sent and 10 lost, the payer gives 30, the receiver gains 20 and its morale drops
        // by 10.
        convoy_income[r] += sent - lost;
        LossesStruct& losses = *to.losses;
        // Gains are written as the running total, while losses are added convoy by convoy.
        // Deliveries of 20 and then 15 leave 35 as the last gains entry.
        history::set_last(*losses.mpp_convoy_gains_list, convoy_income[r]);
        history::add_to_last(*losses.mpp_convoy_losses_list, lost);
        to.change_morale(-int64_t{lost});
        history::set_last(*losses.national_morale_list, morale_percentage(to.morale, to.initial_morale));
    }
    for (int32_t m = 1; m <= 8; ++m) {
        Country& country = *game->country(m);
        const int32_t income = convoy_income[size_t(m)];
        if (income == 0) continue;
        country.set_mpp(country.mpp + income);
        history::add_to_last(*country.losses->mpp_collected_list, income);
    }

    for (int32_t m = 1; m <= 8; ++m) {
        Country& country = *game->country(m);
        if (country.alignment != side) continue;
        List<Ref<MppTurnsStruct>>& timed = *country.mpp_turns_list;
        // The index advances only past entries that stay, because a removal brings the next entry
        // to the same position.
        for (int32_t i = 1; i <= timed.count();) {
            MppTurnsStruct& change = *timed.i_th(i);
            // The floor of zero applies after each change, so list order counts: from 5 points,
            // -10 then +8 ends at 8, but +8 then -10 ends at 3.
            country.set_mpp(std::max(0, country.mpp + change.mpp));
            change.set_turns(change.turns - 1);
            if (change.turns > 0)
                ++i;
            else
                timed.remove_i_th(i);
        }
    }

    // Every major steps its history at every side's collection; the convoy lists step only with the
    // collections of the major's own side.
    for (int32_t m = 1; m <= 8; ++m) {
        Country& country = *game->country(m);
        LossesStruct& l = *country.losses;
        if (country.alignment == side) {
            history::open_step(*l.mpp_convoy_gains_list, 0);
            history::open_step(*l.mpp_convoy_losses_list, 0);
        }
        for (List<int32_t>* list :
             {&*l.mpp_collected_list, &*l.mpp_units_spent_list, &*l.mpp_units_lost_list, &*l.mpp_naval_losses_list,
              &*l.mpp_sub_losses_list, &*l.mpp_resource_losses_list, &*l.mpp_bomber_losses_list,
              &*l.mpp_research_spent_list, &*l.mpp_diplomacy_spent_list, &*l.mpp_plunder_list})
            history::open_step(*list, 0);
        // Morale opens at its present percentage rather than 0, since it is a level and not a sum
        // for the turn; later changes overwrite this entry.
        history::open_step(*l.national_morale_list, morale_percentage(country.morale, country.initial_morale));
    }

    // Only the sound, the summary and the redraw are skipped for an AI turn under fog of war; the
    // points are already booked.
    if (!(ai_turn && game->options->fog_of_war)) {
        if (sound_effects) turn_ui().play_mpp_collection();
        turn_ui().splash_convoy_mpp_summary(15000, summary);
        turn_ui().draw_map_to_screen();
    }
} QZ7_TURN_GUARD("handle_mpp_collection")

}  // namespace qz7
