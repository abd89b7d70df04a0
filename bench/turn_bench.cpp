// One end of turn of each side on Europe 1914, headless with the recorded seam (its waits are counted,
// not waited), and the groups of steps that weigh most on their own. Target: under 100 ms an end of turn.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/once.h"
#include "tests/fixtures/turn/headless_game.h"
#include "tests/turn/sea_campaign.h"

namespace {

using qz7::testing::HeadlessGame;

// The player turns down every proposal the campaign puts to it, however many turns the run plays.
class DecliningTurnUi final : public qz7::RecordingTurnUi {
  public:
    int32_t decision_box(const std::string& message, const std::string& image, const std::string& sound,
                         int32_t country_id, uint32_t text_colour, uint32_t shadow_colour) override {
        decision_answers.push_back(qz7::decision_no);
        return RecordingTurnUi::decision_box(message, image, sound, country_id, text_colour, shadow_colour);
    }
};

// A game the player plays as the Allies, so an Axis end of turn hands over to a human turn start and
// an Allied one to the computer's (which passes).
std::unique_ptr<HeadlessGame> europe() {
    auto g = std::make_unique<HeadlessGame>();
    g->install_ui(std::make_unique<DecliningTurnUi>());
    qz7::testing::HeadlessStart how;
    how.axis_ai = true;
    how.settings.weather = true;
    how.settings.research = true;
    how.settings.diplomacy = true;
    how.settings.fog_of_war = true;
    g->ui->keep_trace = false;
    g->start(qz7::testing::europe_1914_campaign(), how);
    return g;
}

// Runs ends of turn untimed until the given side is to move.
void bring_to(HeadlessGame& g, bool axis) {
    while (g.campaign().axis_turn != axis) {
        if (!g.tick()) g.window.handle_end_turn();
    }
}

void end_of_turn(benchmark::State& state, bool axis) {
    auto g = europe();
    for (auto _ : state) {
        state.PauseTiming();
        bring_to(*g, axis);
        state.ResumeTiming();
        g->window.handle_end_turn();
    }
}

void AxisEndOfTurn(benchmark::State& state) { end_of_turn(state, true); }
void AlliedEndOfTurn(benchmark::State& state) { end_of_turn(state, false); }

// Steps 7 and 8: the surrender values and the control upkeep of the ending side.
void ControlUpkeep(benchmark::State& state) {
    auto g = europe();
    qz7::MainWindow& w = g->window;
    for (auto _ : state) {
        w.game->calculate_maximum_surrender_mpp();
        w.handle_control_update_of_ports_from_adjacent_friendly_units();
        w.handle_control_update_of_empty_tiles_around_resources();
        w.handle_control_update_of_abandoned_tiles();
        w.handle_resource_occupation_national_morale_increments();
    }
}

// Step 23: the new side's resource strength, supply, entrenchment, action points, morale, strikes and
// fog of war.
void NewSideRecalculation(benchmark::State& state) {
    auto g = europe();
    qz7::Game& game = g->game();
    for (auto _ : state) {
        game.calculate_axis_resource_strength();
        game.calculate_allied_resource_strength();
        game.calculate_map_supply(game.campaign->axis_turn);
        game.calculate_axis_supply();
        game.calculate_allied_supply();
        game.calculate_allied_entrenchment();
        game.calculate_axis_action_points();
        game.calculate_allied_action_points();
        game.calculate_unit_morale();
        game.calculate_unit_strikes();
        game.calculate_fog_of_war(true);
        game.calculate_ai_fog_of_war(true);
    }
}

// Steps 25 and 26: the fog of war rebuilt again for the side to move, and the turn start.
void TurnStart(benchmark::State& state) {
    auto g = europe();
    qz7::MainWindow& w = g->window;
    for (auto _ : state) {
        w.game->calculate_fog_of_war(true);
        w.game->calculate_ai_fog_of_war(true);
        w.handle_splash_summaries();
        w.handle_update_of_production_queue_items_flagged_for_max_research();
    }
}

// The Axis end of turn in which France falls: Paris in German hands, no alternate capital left and too
// few troops at home to fight on. Each round starts from a fresh game.
void FranceSurrenders(benchmark::State& state) {
    constexpr int32_t france = 2;
    constexpr int32_t germany = 6;
    for (auto _ : state) {
        state.PauseTiming();
        auto g = europe();
        bring_to(*g, true);
        qz7::Game& game = g->game();
        qz7::Country& c = *game.country(france);
        const qz7::MapPosition paris = c.capitals_list->first();
        while (c.capitals_list->count() > 1) c.capitals_list->remove_i_th(2);
        game.set_new_tile_control(paris, germany);
        for (int32_t x = 0; x < g->window.map_width; ++x)
            for (int32_t y = 0; y < g->window.map_height; ++y) {
                const qz7::Ref<qz7::Unit> u = game.unit_at({x, y});
                if (u && u->country_id == france && u->type_id == qz7::Game::land_type_id &&
                    game.tile_at({x, y})->country_id == france)
                    game.remove_unit({x, y});
            }
        state.ResumeTiming();
        g->window.handle_end_turn();
        state.PauseTiming();
        if (!c.surrendered) state.SkipWithError("France did not surrender");
        g.reset();
        state.ResumeTiming();
    }
}

// The convoy route lists with their path searches, and the convoys' voyage with its raiders, on the
// small sea campaign.
std::unique_ptr<HeadlessGame> sea() {
    auto g = std::make_unique<HeadlessGame>();
    g->ui->keep_trace = false;
    g->start(qz7::testing::stormy_convoy_campaign(), {});
    return g;
}

void ConvoyLists(benchmark::State& state) {
    auto g = sea();
    for (auto _ : state) {
        g->window.handle_active_convoy_event_list(true);
        g->window.handle_inactive_convoy_event_list(true);
    }
}

void ConvoyRaids(benchmark::State& state) {
    auto g = sea();
    for (auto _ : state) g->window.handle_convoy_scripts();
}

}  // namespace

BENCHMARK(ConvoyLists)->Unit(benchmark::kMicrosecond);
BENCHMARK(ConvoyRaids)->Unit(benchmark::kMicrosecond);
BENCHMARK(AxisEndOfTurn)->Unit(benchmark::kMillisecond)->Iterations(qz7::bench::iterations(30));
BENCHMARK(AlliedEndOfTurn)->Unit(benchmark::kMillisecond)->Iterations(qz7::bench::iterations(30));
BENCHMARK(FranceSurrenders)->Unit(benchmark::kMillisecond)->Iterations(qz7::bench::iterations(10));
BENCHMARK(ControlUpkeep)->Unit(benchmark::kMillisecond);
BENCHMARK(NewSideRecalculation)->Unit(benchmark::kMillisecond);
BENCHMARK(TurnStart)->Unit(benchmark::kMillisecond);
