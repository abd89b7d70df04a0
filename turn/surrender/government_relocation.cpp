// A government that lost its capital moves to a seat its campaign names: a surrender event of the
// country to itself gives the new capital, the alternate capitals after it and the territory listed,
// and a production queue that can no longer be placed there is lost.
#include "app/main_window.h"
#include "engine/game.h"
#include "turn/scripts/script_conditions.h"
#include "turn/surrender/surrender_common.h"
#include "turn/turn_guard.h"

namespace qz7 {

namespace {

constexpr ScriptParameters kRelocation{"relocation", FailsafeField::none, LinkForm::end_of_turn};

bool capital_or_city(const Ref<Resource>& r) {
    return r && (r->id == Game::capital_id || r->id == Game::city_id);
}

}  // namespace

// Fires at most one event and returns true, or returns false with the capital unmoved. It steps
// through the list itself because it must stop at the first event that succeeds.
bool MainWindow::relocate_government_by_script(int32_t country_id, int32_t pass) {
    Game& g = *game;
    Campaign& campaign = *g.campaign;
    const ScriptConditions tests(g, kRelocation, 0);
    Country& c = *g.country(country_id);
    if (c.capitals_list->is_empty()) return false;
    List<Ref<Surrender1Event>>& events = *campaign.surrender_1_event_list;
    // The loop has no step of its own: each path ends in forth, remove or return. After remove
    // there is no forth, since the cursor is relied on to stand on the following event already.
    for (events.start(); !events.after();) {
        const Ref<Surrender1Event> e = events.item();
        // The conqueror is whoever controls the tile of the first capital, which is why an empty
        // capital list has to be turned away above.
        const int32_t conqueror = g.tile_at(c.capitals_list->first())->control_id;
        const LinkStruct& link = *e->link;
        // The second pass asks for the linked answer; an event without a link had its chance in the first.
        const bool linked = pass == 1 ? link.decision == 0
                                      : link.decision != 0 &&
                                            link.matches(campaign.decision_variables_array->item(link.decision));
        const List<MapPosition>& cells = subject_list_of<List<MapPosition>>(*e);
        bool ready = e->flag && e->country_id == country_id && e->transfer_id == country_id &&
                     e->surrendered_to == g.country(conqueror)->alignment && linked && tests.side_filter(e->ai) &&
                     !cells.is_empty();
        // The seat is looked up only once the list is known to hold a position. Its owner may be
        // another country, and it is that owner which must be fully mobilized.
        if (ready) {
            const Ref<Tile> seat = g.tile_at(cells.first());
            ready = !g.occupied_tile(seat) && g.country(seat->country_id)->mobilization == Game::full_mobilization;
        }
        // These tests come before the roll, so an event held back by them stays in the list and
        // keeps its chance.
        if (!ready || !tests.level(e->level) || !tests.global_variable(*e->global_variable)) {
            events.forth();
            continue;
        }
        if (!tests.trigger_roll(e->trigger)) {
            // Type 0 gets a single roll and goes whether it hits or misses. Type 1 stays after a
            // miss and goes once it has fired, and higher types stay in either case.
            if (e->type == 0) events.remove();
            else events.forth();
            continue;
        }
        carry_out_government_relocation(country_id, *e, conqueror);
        if (e->type <= 1) events.remove();
        return true;
    }
    return false;
}

// Expects a non-empty position list and a country that still has its lost capital at the head of
// its list. The caller has also checked that the country and the event's receiver are the same, so
// c and t below are one object.
void MainWindow::carry_out_government_relocation(int32_t country_id, const Surrender1Event& e, int32_t conqueror) {
    Game& g = *game;
    TurnUi& ui = turn_ui();
    Country& c = *g.country(country_id);
    const List<MapPosition>& cells = subject_list_of<List<MapPosition>>(e);
    const MapPosition seat = cells.first();
    // Read before the loop below, which makes the seat's tile belong to the relocating country and
    // so hides its former owner.
    c.set_mirrored_units(g.country(g.tile_at(seat)->country_id)->mirrored_units);
    if (!e.popup.empty()) {
        ui.center_map_on_map_position(seat, true);
        ui.wait_milliseconds(500);
        ui.draw_resource_selection_highlight_on_map_surface(seat);
        ui.draw_map_to_screen();
        if (messages_shown(*this)) ui.splash_message(5000, e.popup, e.transfer_id, e.image, e.sound);
        activity_summary_list.push_back({e.popup, e.transfer_id});
        ui.change_cursot_to_wait();
    }
    // The old capital is turned into a city while it can still be found as the first entry, which
    // is removed a few lines further down.
    if (const Ref<Resource> lost = g.resource_at(c.capitals_list->first())) lost->set_id(Game::city_id);
    surrender_bonus(g, conqueror);
    surrender_loss(g, country_id);
    // Only the first entry goes. If alternates remain, the list is not empty, so the seat below is
    // not made a capital and the listed positions are handed over as plain territory.
    c.capitals_list->remove_i_th(1);

    Country& t = *g.country(e.transfer_id);
    // True while the positions follow the new seat without a gap. With city, city, bare tile,
    // city, the first becomes the capital, the second an alternate, the bare tile ends the run,
    // and the last city is handed over without joining the lists.
    bool chain = false;
    for (const MapPosition& p : cells) {
        const Ref<Tile> tile = g.tile_at(p);
        const Ref<Resource> r = g.resource_at(p);
        if (p == seat && t.capitals_list->is_empty() && capital_or_city(r)) {
            r->set_id(Game::capital_id);
            Country& owner = *g.country(tile->country_id);
            // Another country that owned the seat loses its lists only if its own first capital is
            // among the positions handed over. This reads the tile's owner, so it must precede the
            // change of owner below.
            if (tile->country_id != e.country_id && !owner.capitals_list->is_empty() &&
                cells.has(owner.capitals_list->first())) {
                owner.capitals_list->wipe_out();
                owner.industrial_centers_list->wipe_out();
                owner.supply_centers_list->wipe_out();
            }
            t.capitals_list->put_front(p);
            t.industrial_centers_list->put_front(p);
            t.supply_centers_list->put_front(p);
            chain = true;
        } else if (chain && capital_or_city(r)) {
            r->set_id(Game::city_id);
            t.capitals_list->extend(p);
            t.industrial_centers_list->extend(p);
            t.supply_centers_list->extend(p);
        } else {
            // A capital outside the run is reduced to a city, so the resources never show a
            // capital that no list was given here.
            if (r && r->id == Game::capital_id) r->set_id(Game::city_id);
            chain = false;
        }
        g.set_new_tile_country_id(p, e.transfer_id);
        // Ownership changes for each listed tile, but an occupied one keeps its present holder. A
        // free one goes to the parent if the country is a major or fully mobilized, and otherwise
        // to the neutral country.
        if (!g.occupied_tile(tile)) {
            const bool at_war = Game::is_major_country_id(e.transfer_id) || t.mobilization == Game::full_mobilization;
            g.set_new_tile_control(p, at_war ? t.parent_id : Game::neutral_country_id);
        }
        ui.draw_update_mini_map_dc(p);
    }

    bool lost = false;
    // Land orders are tested against the last listed position only. The first one that cannot be
    // placed there ends the search and costs the whole production list, orders of other types
    // included. A queue without land orders is kept.
    for (const Ref<ProductionStruct>& order : *c.production_list) {
        if (lost) break;
        if (order->unit->type_id != Game::land_type_id) continue;
        lost = !g.calculate_unit_purchase_placement_list(order->unit)->has(cells.last());
    }
    if (lost) {
        if (!t.capitals_list->is_empty()) {
            ui.center_map_on_map_position(t.capitals_list->first(), true);
            ui.wait_milliseconds(500);
            ui.draw_map_to_screen();
        }
        const std::string text = localized_text("#PRODUCTION_LOST=");
        if (messages_shown(*this)) ui.splash_message(3000, text, country_id, "", "");
        activity_summary_list.push_back({text, country_id});
        c.production_list->wipe_out();
        ui.change_cursot_to_wait();
    }
    ui.verify_mirror_status_of_unit_map();
    ui.draw_map_layers_on_background();
    ui.draw_map_to_screen();
    ui.draw_mini_map_to_screen();
    ui.draw_scroll_box_to_screen(map_offset_x, map_offset_y);
    ui.wait_milliseconds(500);
}

}  // namespace qz7
