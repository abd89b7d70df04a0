// Resource events, whose pending hold on resources ends when they fire, and the annexation of minor
// countries that never mobilized.
#include "app/main_window.h"
#include "engine/constants.h"
#include "engine/game.h"
#include "turn/scripts/script_conditions.h"
#include "turn/turn_guard.h"

namespace qz7 {

namespace {

constexpr int32_t kCity = 4;
constexpr int32_t kAnnexationReplay = 16;

}  // namespace

void MainWindow::handle_resource_scripts(int32_t decision_id) try {
    turn_ui().handler_called("handle_resource_scripts", decision_id);
    Game& g = *game;
    const ScriptConditions tests(g, script_parameters::kResource, decision_id);
    walk_events(*g.campaign->resource_event_list, tests.parameters(), [&](ResourceEvent& e) {
        // The date does not gate the event; it is the failsafe of the position test. Before it a
        // record must hold by its units, and from that day on the first record examined holds. An
        // empty position list still fails after the date.
        if (!e.flag || !tests.side_filter(e.ai) || !tests.country_conditions(*e.variable_condition_list) ||
            !tests.condition_positions(*e.condition_position_list, e.date) || !tests.level_variable_and_link(e))
            return EventOutcome::held_back;
        if (!tests.trigger_roll(e.trigger)) return EventOutcome::missed;
        const List<MapPosition>& cells = subject_list_of<List<MapPosition>>(e);
        // A message needs a cell to centre the map on. The throw comes before the announcement and
        // before the walk can remove the event.
        if (!e.popup.empty() && cells.is_empty())
            throw std::runtime_error("the resource event \"" + e.name + "\" has a pop-up but no position");
        // The nullopt arm is reached only with an empty text, when announce returns at once; it
        // keeps first() off an empty list.
        announce(*this, {.text = e.popup, .country_id = e.country_id, .image = e.image, .sound = e.sound,
                         .centre = cells.is_empty() ? std::nullopt : std::optional(cells.first())});
        return EventOutcome::fired;
    });
} QZ7_TURN_GUARD("handle_resource_scripts")

void MainWindow::handle_annexation_scripts(int32_t decision_id) try {
    turn_ui().handler_called("handle_annexation_scripts", decision_id);
    Game& g = *game;
    const ScriptConditions tests(g, script_parameters::kAnnexation, decision_id);
    TurnUi& ui = turn_ui();
    walk_events(*g.campaign->annexation_event_list, tests.parameters(), [&](AnnexationEvent& e) {
        if (!e.flag || g.campaign->date < e.date || !CountryIdConstants::is_minor_country_id(e.country_id))
            return EventOutcome::held_back;
        Country& annexed = *g.country(e.country_id);
        // Asking for a capital here is also what makes first() valid further down.
        if (annexed.mobilization == 100 || annexed.annexed || annexed.capitals_list->is_empty() ||
            !tests.side_filter(e.ai) || !tests.level_variable_and_link(e))
            return EventOutcome::held_back;
        if (!tests.trigger_roll(e.trigger)) return EventOutcome::missed;

        const MapPosition capital = annexed.capitals_list->first();
        // The centring is done here and not through announce, so the map moves to the capital even
        // when the event has no text.
        ui.center_map_on_map_position(capital, true);
        ui.wait_milliseconds(500);
        announce(*this, {.text = e.popup, .country_id = e.transfer_id, .image = e.image, .sound = e.sound});

        annexed.set_annexed(true);
        annexed.set_occupier_id(e.transfer_id);
        const Ref<Resource> seat = g.resource_at(capital);
        if (!seat) throw std::runtime_error("the capital of country " + std::to_string(e.country_id) + " holds no resource");
        // The capitals list is wiped next, so the resource on that cell becomes a city to agree
        // with it.
        seat->set_id(kCity);
        annexed.capitals_list->wipe_out();
        annexed.industrial_centers_list->wipe_out();
        // What the majors hold in chits on the annexed country is cleared. Note the argument order
        // of put: the value first, then the index.
        for (int32_t m = CountryIdConstants::first_major_country_id; m <= CountryIdConstants::last_major_country_id; ++m) {
            Array<int32_t>& chits = *g.country(m)->diplomacy->chit_array;
            if (chits.item(e.country_id) != 0) chits.put(0, e.country_id);
        }
        for (int32_t x = 0; x < map_width; ++x) {
            for (int32_t y = 0; y < map_height; ++y) {
                const MapPosition p{x, y};
                // Tiles are picked by the country they belong to, not by who controls them, so a
                // cell occupied by a third country passes to the transfer country too.
                if (g.tile_at(p)->country_id != e.country_id) continue;
                g.set_new_tile_country_id(p, e.transfer_id);
                g.set_new_tile_control(p, e.transfer_id);
                ui.draw_update_mini_map_dc(p);
                if (const Ref<Resource> r = g.resource_at(p)) r->set_strength(10);
            }
        }
        // This waits until the loops are done, so the maps are rebuilt once, from the new owners
        // and controllers.
        update_connection_maps();
        show_changed_map(*this);
        if (g.options->email || g.options->network) {
            replay_list->extend(ReplayStruct::make(std::nullopt, std::nullopt, e.transfer_id, 0, 0, 0, kAnnexationReplay,
                                                   e.country_id, Ref<List<MapPosition>>(), Ref<Unit>(), false, false));
        }
        return EventOutcome::fired;
    });
} QZ7_TURN_GUARD("handle_annexation_scripts")

}  // namespace qz7
