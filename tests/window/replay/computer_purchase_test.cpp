// A purchase script given to the computer's side of Europe 1914: one End turn later the corps it buys
// stands on the map near its capital, arrived through the playback.
#include "engine/game.h"
#include "tests/fixtures/turn/headless_game.h"
#include "tests/fixtures/turn/replay_log.h"
#include "tests/fixtures/turn/scripted_events.h"
#include "tests/window/game_screen_fixture.h"

namespace qz7::test {
namespace {

constexpr int32_t kBuyingFrance = 2;

using ComputerPurchaseWindowTest = GameScreenTest;

TEST_F(ComputerPurchaseWindowTest, TheCorpsTheComputerBuysStandsOnTheMapAfterItsTurn) {
    start_europe();
    MainWindow& w = main();
    ASSERT_TRUE(w.game);
    Game& g = *w.game;
    g.options->production_delay = false;
    // First in the list: only the first purchase of a country that passes fires in a turn, and the
    // campaign's own scripts buy for France too.
    g.campaign->master_purchase_event_list->put_front(
        qz7::testing::due_scripted_event<PurchaseEvent>(*g.campaign, kBuyingFrance, {{Game::corps_id, 100, 1}}));
    const int32_t queued_before = g.country(kBuyingFrance)->production_list->count();
    qz7::testing::ReplayLog log;
    log.attach(w);
    answer_question(true);
    nb->script.expect_modal("splash_convoy_summary_dialog").idle();
    click_at(centre_of(w.game_menu_button_rect(1)));
    qz7::testing::ReplayLog::detach(w);
    std::optional<MapPosition> arrived;
    for (const qz7::testing::ReplayEntry& e : log.entries)
        if (e.type == 13 && e.unit_id == Game::corps_id && e.start_position && g.unit_at(*e.start_position) &&
            g.unit_at(*e.start_position)->country_id == kBuyingFrance)
            arrived = e.start_position;
    ASSERT_TRUE(arrived) << "no corps arrived";
    const Ref<Unit> corps = g.unit_at(*arrived);
    ASSERT_TRUE(corps);
    EXPECT_EQ(corps->id, Game::corps_id);
    EXPECT_EQ(corps->country_id, kBuyingFrance);
    EXPECT_LE(g.calculate_distance_between_positions(*arrived, g.country(kBuyingFrance)->capitals_list->first()),
              3.0f);
    EXPECT_EQ(g.country(kBuyingFrance)->production_list->count(), queued_before);
    expect_script_done();
    EXPECT_TRUE(error_log().empty()) << error_log().front();
}

}  // namespace
}  // namespace qz7::test
