// What a country's surrender brings about by script: its listed positions handed to another country,
// with the units there moved out or surrendering and capitals and production centres reassigned, and
// the mobilization of third countries moved by the fall.
#include "app/main_window.h"
#include "engine/game.h"
#include "turn/scripts/mobilization.h"
#include "turn/scripts/script_conditions.h"
#include "turn/surrender/surrender_common.h"
#include "turn/turn_guard.h"

namespace qz7 {

namespace {

constexpr ScriptParameters kSurrender1{"surrender 1", FailsafeField::none, LinkForm::with_argument};

// Who holds a position given to the country: its parent once it is at war, else nobody.
int32_t new_holder(Game& g, int32_t to) {
    const Country& t = *g.country(to);
    return Game::is_major_country_id(to) || t.mobilization == Game::full_mobilization ? t.parent_id
                                                                                       : Game::neutral_country_id;
}

// The side of whoever holds the fallen country's capital; none when it has lost every capital.
std::optional<int32_t> capital_holder_side(Game& g, int32_t country_id) {
    const Country& s = *g.country(country_id);
    if (s.capitals_list->is_empty()) return std::nullopt;
    return g.country(g.tile_at(s.capitals_list->first())->control_id)->alignment;
}

// The three lists receive the same position together, and being first is what makes it the main
// capital for code that calls first().
void put_front_of_lists(Country& t, const MapPosition& p) {
    t.capitals_list->put_front(p);
    t.industrial_centers_list->put_front(p);
    t.supply_centers_list->put_front(p);
}

// Alternates go behind the main capital, in the order in which the event lists them.
void append_to_lists(Country& t, const MapPosition& p) {
    t.capitals_list->extend(p);
    t.industrial_centers_list->extend(p);
    t.supply_centers_list->extend(p);
}

}  // namespace

void MainWindow::handle_surrender_1_scripts(int32_t decision_id) try {
    turn_ui().handler_called("handle_surrender_1_scripts", decision_id);
    Game& g = *game;
    TurnUi& ui = turn_ui();
    const ScriptConditions tests(g, kSurrender1, decision_id);
    // The list stays void until a scripted surrender creates it, so with no surrender only the
    // tool tips are refreshed.
    if (!surrender_list.is_void()) {
        // The list may grow while it is walked (a decision rerun adds to it), so it is walked by index.
        for (int32_t i = 1; i <= surrender_list->count(); ++i) {
            // Positions in this list count from 1, which is why the loop starts there and includes
            // the count itself.
            const int32_t s = surrender_list->i_th(i);
            walk_events(*g.campaign->surrender_1_event_list, tests.parameters(), [&](Surrender1Event& e) {
                // A country without a capital has no holder side, which equals no event's side, so
                // each of its events is held back. Events that transfer a country to itself are
                // left to relocate_government_by_script.
                if (!e.flag || e.country_id != s || capital_holder_side(g, s) != e.surrendered_to ||
                    e.transfer_id == s || !tests.side_filter(e.ai) || !tests.level_variable_and_link(e))
                    return EventOutcome::held_back;
                if (!tests.trigger_roll(e.trigger)) return EventOutcome::missed;
                fire_surrender_1_event(e);
                return EventOutcome::fired;
            });
            // Walked after the surrender events of the same country, so the capital's holder is
            // read from the map as those events left it.
            walk_events(*g.campaign->mobilization_1_event_list, tests.parameters(), [&](Mobilization1Event& m) {
                const Mobilization1ConditionEventStruct& k = *m.condition;
                const Country& c = *g.country(m.country_id);
                // A condition country of 0 matches any surrendered country. Countries already
                // fully mobilized, annexed or without a capital have nothing to gain from the
                // shift and are passed over.
                if (!m.flag || (k.country_id != s && k.country_id != 0) || k.political_event != 0 ||
                    capital_holder_side(g, s) != k.alignment || c.mobilization == Game::full_mobilization ||
                    c.annexed || c.capitals_list->is_empty() || !tests.side_filter(m.ai) ||
                    !tests.level_variable_and_link(m))
                    return EventOutcome::held_back;
                if (!tests.trigger_roll(m.trigger)) return EventOutcome::missed;
                fire_surrender_mobilization_event(m);
                return EventOutcome::fired;
            });
            ui.wait_milliseconds(500);
        }
    }
    ui.set_flag_tool_tips();
}
QZ7_TURN_GUARD("handle_surrender_1_scripts")

void MainWindow::fire_surrender_1_event(const Surrender1Event& e) {
    Game& g = *game;
    TurnUi& ui = turn_ui();
    const List<MapPosition>& cells = subject_list_of<List<MapPosition>>(e);
    Country& t = *g.country(e.transfer_id);
    // False only for a receiver that has taken a side and is fully mobilized. In that case the
    // units on the listed positions stay where they are, and neither of the two unit loops touches
    // them.
    const bool movable = t.alignment == 0 || t.mobilization != Game::full_mobilization;
    auto listed = [&](const MapPosition& q) { return cells.has(q); };

    // The searches for a new place see the settlements as handed over; the tiles are put back after.
    const TileOwnership kept(g);
    // Only settlements are handed over for the moment, which lets the placement searches count
    // them as the receiver's. Other listed tiles keep their owners until the last loop.
    for (const MapPosition& p : cells) {
        const Ref<Resource> r = g.resource_at(p);
        if (!r || !Game::is_city_resource_id(r->id)) continue;
        g.set_new_tile_country_id(p, e.transfer_id);
        g.set_new_tile_control(p, new_holder(g, e.transfer_id));
        ui.draw_update_mini_map_dc(p);
    }
    for (const MapPosition& p : cells) {
        const Ref<LandUnit> u = g.unit_at(p).as<LandUnit>();
        if (!u || !g.friendly_unit(u) || !movable) continue;
        // Listed positions are refused, as a unit moved onto one would stand again on ground that
        // is being given away. The unit is still at its old position during the search, which
        // looks it up there, and is removed only after it has been added at the new one.
        if (const auto q = new_place_for_unit(*this, p, [&](const MapPosition& at) { return !listed(at); })) {
            add_unit_and_update_fog_of_war_map(u, *q);
            remove_unit_and_update_fog_of_war_map(p);
        } else {
            surrender_unit(*this, p, UnitSurrender::paced);
        }
    }
    // The last loop needs the former owners back. Say country 9 falls and country 4 receives a
    // city owned by 7: without this step the tile would already read 4, and the lists of 4 would
    // be wiped instead of those of 7.
    kept.restore(g);

    if (!e.popup.empty() && !cells.is_empty()) {
        announce(*this, {.text = e.popup,
                         .country_id = e.transfer_id,
                         .image = e.image,
                         .sound = e.sound,
                         .centre = cells.first()});
    }
    // The units left to the second round are the ones friendly_unit rejects. They get no search
    // for a new place and surrender after the announcement, each with its own redraw.
    for (const MapPosition& p : cells) {
        const Ref<LandUnit> u = g.unit_at(p).as<LandUnit>();
        if (u && !g.friendly_unit(u) && movable) surrender_unit(*this, p, UnitSurrender::redrawn);
        ui.change_cursot_to_wait();
    }

    // Set by the first position and kept while settlements follow it directly. Given capital,
    // city, bare tile, city, the receiver gets a capital and one alternate, and the last city
    // changes hands without entering its lists.
    bool new_capital = false;
    for (const MapPosition& p : cells) {
        const Ref<Tile> tile = g.tile_at(p);
        const Ref<Resource> r = g.resource_at(p);
        // A position without a resource gets -1 and falls to the last branch, so r is used only
        // where it exists.
        const int32_t kind = r ? r->id : -1;
        // Only the first position can become a capital, and only for a receiver that has none. A
        // receiver with a capital takes every listed settlement as a city, former capitals
        // included.
        const bool head = p == cells.first() && t.capitals_list->is_empty();
        if ((kind == Game::capital_id || kind == Game::city_id) && head) {
            if (kind == Game::city_id) r->set_id(Game::capital_id);
            // A third country that owned the new capital loses all three lists. The test depends
            // on the tile's old owner and therefore stands before the reassignment below.
            if (tile->country_id != e.country_id) {
                Country& owner = *g.country(tile->country_id);
                owner.capitals_list->wipe_out();
                owner.industrial_centers_list->wipe_out();
                owner.supply_centers_list->wipe_out();
            }
            put_front_of_lists(t, p);
            new_capital = true;
        } else if ((kind == Game::capital_id || kind == Game::city_id) && new_capital) {
            if (kind == Game::capital_id) r->set_id(Game::city_id);
            append_to_lists(t, p);
        } else {
            if (kind == Game::capital_id) r->set_id(Game::city_id);
            new_capital = false;
        }
        g.set_new_tile_country_id(p, e.transfer_id);
        g.set_new_tile_control(p, new_holder(g, e.transfer_id));
        const Ref<LandUnit> u = g.unit_at(p).as<LandUnit>();
        // Where the receiver is fully mobilized, a land unit of another alignment still standing
        // here keeps the ground: its control replaces the holder set just above.
        if (u && t.mobilization == Game::full_mobilization && g.country(u->country_id)->alignment != t.alignment)
            g.set_new_tile_control(p, u->control_id);
        ui.draw_update_mini_map_dc(p);
    }

    update_connection_maps();
    ui.verify_mirror_status_of_unit_map();
    ui.draw_map_layers_on_background();
    ui.draw_map_to_screen();
    ui.draw_mini_map_to_screen();
    ui.draw_scroll_box_to_screen(map_offset_x, map_offset_y);
    ui.wait_milliseconds(500);
}

void MainWindow::fire_surrender_mobilization_event(const Mobilization1Event& m) {
    Game& g = *game;
    // The announcement comes before the shift, so it appears even when the country does not join
    // and the function ends at the next test.
    announce(*this, {.text = m.popup, .country_id = m.country_id, .image = m.image, .sound = m.sound});
    const MobilizationEventStruct& change = *m.mobilization;
    // The amount is drawn between the event's two limits. Everything below happens only if the
    // shift reports success.
    if (!shift_mobilization(g, m.country_id, change.alignment, g.random_integer(change.min, change.max))) return;
    g.country(m.country_id)->set_mobilization(99);
    handle_country_join(m.country_id, change.alignment);
    // Unit scripts for the new member are skipped while a replay is playing, unless it is the
    // computer's turn.
    if (!playing_replay || ai_turn) handle_unit_script_for_country_join(false);
    const std::string joined = join_message(*this, m.country_id);
    if (!joined.empty()) activity_summary_list.push_back({joined, m.country_id});
}

}  // namespace qz7
