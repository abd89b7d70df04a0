// A purchase script given to the computer's side of Europe 1914: one End turn later the corps it buys
// stands on the map near its capital, arrived through the playback.
#include "engine/game.h"
#include "engine/records/events.h"
#include "tests/fixtures/turn/headless_game.h"
#include "tests/fixtures/turn/replay_log.h"
#include "tests/window/game_screen_fixture.h"

namespace qz7::test {
namespace {

// Buys a corps for France by a scripted purchase event, plays one End turn of Europe 1914 and
// looks for the unit on the map. The event joins the campaign's master list before the turn, and a
// replay log attached to the window tells where a corps arrived. That position then leads to the
// unit itself.
constexpr int32_t kFrance = 2;

Ref<PurchaseEvent> corps_for(const Campaign& c, int32_t country_id) {
    auto e = make_ref<PurchaseEvent>();
    e->country_id = country_id;
    e->flag = true;
    e->trigger = 100;
    e->type = 1;
    e->date = c.date;
    e->map_position = c.country_array->item(country_id)->capitals_list->first();
    e->list = make_ref<VariableConditionList>();
    e->friendly_position_list = make_ref<List<MapPosition>>();
    e->tactical_condition_list = make_ref<TacticalConditionList>();
    e->activate_list = make_ref<Mobilization2ConditionList>();
    e->activate_list->extend(make_ref<Mobilization2ConditionEventStruct>());
    e->cancel_list = make_ref<Mobilization2ConditionList>();
    e->unit_array = Array<Ref<Array<int32_t>>>::make(0, 20);
    // Each index from 0 to 20 gets a pair of its own, so the corps entry exists when the two
    // values are written into it below.
    for (int32_t t = 0; t <= 20; ++t) e->unit_array->put(Array<int32_t>::make(0, 1), t);
    e->unit_array->item(Game::corps_id)->item(0) = 100;
    e->unit_array->item(Game::corps_id)->item(1) = 1;
    return e;
}

using ComputerPurchaseWindowTest = GameScreenTest;

TEST_F(ComputerPurchaseWindowTest, TheCorpsTheComputerBuysStandsOnTheMapAfterItsTurn) {
    start_europe();
    MainWindow& w = main();
    ASSERT_TRUE(w.game);
    Game& g = *w.game;
    g.options->production_delay = false;
    g.campaign->master_purchase_event_list->extend(corps_for(*g.campaign, kFrance));
    const int32_t queued_before = g.country(kFrance)->production_list->count();
    qz7::testing::ReplayLog log;
    log.attach(w);
    // Both dialogs are scripted before the click, because the click itself plays the turn in which
    // they open.
    answer_question(true);
    nb->script.expect_modal("splash_convoy_summary_dialog").idle();
    click_at(centre_of(w.game_menu_button_rect(1)));
    qz7::testing::ReplayLog::detach(w);
    std::optional<MapPosition> arrived;
    // The loop does not stop at a match, so the last corps arrival wins. Its country is not looked
    // at here but checked on the unit found there.
    for (const qz7::testing::ReplayEntry& e : log.entries)
        if (e.type == 13 && e.unit_id == Game::corps_id) arrived = e.start_position;
    ASSERT_TRUE(arrived) << "no corps arrived";
    const Ref<Unit> corps = g.unit_at(*arrived);
    ASSERT_TRUE(corps);
    EXPECT_EQ(corps->id, Game::corps_id);
    EXPECT_EQ(corps->country_id, kFrance);
    EXPECT_LE(g.calculate_distance_between_positions(*arrived, g.country(kFrance)->capitals_list->first()), 3.0f);
    EXPECT_EQ(g.country(kFrance)->production_list->count(), queued_before);
    expect_script_done();
    // The streamed text is evaluated only when the expectation fails, so front() is not called on
    // an empty log.
    EXPECT_TRUE(error_log().empty()) << error_log().front();
}

}  // namespace
}  // namespace qz7::test
