// National morale that changes at every end of turn without a script or a battle: the timed changes
// the scripts leave on the majors, and the morale an occupied resource carries from owner to occupier.
#include "app/main_window.h"
#include "engine/game.h"
#include "engine/records/history_steps.h"
#include "turn/turn_guard.h"

namespace qz7 {

namespace {

// Overwrites the newest history entry instead of adding one, so it can run after each of several
// changes in a turn. handle_mpp_collection opens the entries.
void refresh_morale_percentage(Country& c) {
    history::set_last(*c.losses->national_morale_list, morale_percentage(c.morale, c.initial_morale));
}

}  // namespace

void MainWindow::handle_national_morale_increments() try {
    Game& g = *game;
    for (int32_t m = Game::first_major_country_id; m <= Game::last_major_country_id; ++m) {
        Country& c = *g.country(m);
        List<Ref<NmTurnsStruct>>& changes = *c.nm_turns_list;
        changes.start();
        while (!changes.after()) {
            const Ref<NmTurnsStruct> change = changes.item();
            // The change applies before its countdown, so one with 2 turns left acts at two calls,
            // and one with 1 acts once and is dropped.
            c.change_morale(change->nm);
            change->set_turns(change->turns - 1);
            // The cursor is moved on only when the entry stays; after a removal the loop relies on
            // it already standing at the following entry.
            if (change->turns > 0) changes.forth();
            else changes.remove();
            refresh_morale_percentage(c);
        }
    }
} QZ7_TURN_GUARD("handle_national_morale_increments")

void MainWindow::handle_resource_occupation_national_morale_increments() try {
    Game& g = *game;
    for (int32_t x = 0; x < map_width; ++x) {
        for (int32_t y = 0; y < map_height; ++y) {
            const MapPosition p{x, y};
            const Ref<Resource> r = g.resource_at(p);
            if (r.is_void() || r->id > Game::capital_id) continue;
            const Ref<Tile> tile = g.tile_at(p);
            const int32_t owner = tile->country_id;
            const int32_t controller = tile->control_id;
            // Alignment is not tested, so a major's resource held by an ally shifts morale just as
            // one held by an enemy does.
            if (!Game::is_major_country_id(owner) || controller == Game::neutral_country_id || controller == owner)
                continue;
            // Resource ids count from 0 but the list from 1, so id 3 reads entry 4.
            const int32_t v = g.campaign->resource_list->i_th(r->id + 1)->national_morale_value;
            Country& occupier = *g.country(controller);
            occupier.change_morale(v);
            Country& loser = *g.country(owner);
            // Widened to 64 bits before the sign changes, so the negation cannot overflow.
            loser.change_morale(-int64_t{v});
            refresh_morale_percentage(loser);
        }
    }
} QZ7_TURN_GUARD("handle_resource_occupation_national_morale_increments")

}  // namespace qz7
