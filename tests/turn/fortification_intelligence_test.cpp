// Engineers' fortification jobs coming due, and the intelligence reports of a turn start.
#include "tests/turn/map_units.h"

namespace qz7::testing {
namespace {

// Puts engineers on the map with a job already under way, so that a test can run the completion
// handler once and look at the tile, the unit and what the player was told.
class FortificationTest : public ScriptTest {
  protected:
    // The edges form a bit set, one bit per edge. The start is counted back from the campaign's
    // own date, so days_ago is the age of the job whatever date the campaign begins on.
    Ref<Engineers> engineers(int32_t country_id, MapPosition at, int32_t edges, int32_t days_ago) {
        const Ref<Engineers> e = put_unit(game(), country_id, Game::engineers_id, at).as<Engineers>();
        e->set_fortification_edge_id(edges);
        e->set_fortification_start_date(campaign().date.plus_days(-days_ago));
        return e;
    }
    // Comes back empty when the tile has no fortification, and the tests use that to show that a
    // job is unfinished.
    Ref<Fortification> placed(MapPosition at) { return game().resource_at(at).as<Fortification>(); }
};

TEST_F(FortificationTest, ABuildingTimeGrowsWithTheEdges) {
    struct Case {
        int32_t delay;
        int32_t edges;
        int32_t days;
    };
    // The time is the delay plus 3 days for each full pair of edges. 0x15 has three edges, so one
    // pair, giving 9 + 3 = 12. 0x3F has six, giving 10 + 9 = 19 with a delay of 10. A delay of 0
    // or less makes the job due at once, however many edges it has.
    const Case cases[] = {{9, 0x01, 9},  {9, 0x03, 12}, {9, 0x15, 12}, {9, 0x0F, 15}, {9, 0x1F, 15},
                          {9, 0x3F, 18}, {9, 0x7F, 18}, {9, 0xFF, 21}, {10, 0x3F, 19}, {0, 0x3F, 0},
                          {-3, 0x01, 0}};
    for (const Case& k : cases) {
        SCOPED_TRACE("delay " + std::to_string(k.delay) + ", edges " + std::to_string(k.edges));
        SetUp();
        country(kGermany).fortification_delay = k.delay;
        const auto due = engineers(kGermany, {3, 1}, k.edges, k.days);
        // One day younger than needed. Where the time is 0 days this puts the start on tomorrow's
        // date, and the job must still wait.
        const auto early = engineers(kGermany, {3, 3}, k.edges, k.days - 1);
        window().handle_fortification_completions();
        ASSERT_TRUE(placed({3, 1}));
        EXPECT_EQ(placed({3, 1})->edge_id, k.edges);
        // A finished job clears both its date and its edges, so the engineers do not build it
        // again at the next call.
        EXPECT_FALSE(due->fortification_start_date);
        EXPECT_EQ(due->fortification_edge_id, 0);
        EXPECT_FALSE(placed({3, 3})) << "one day short";
        EXPECT_TRUE(early->fortification_start_date);
    }
}

// Tiles with the same edge set share one Fortification object taken from the campaign-wide list.
// The checks compare pointers, not contents, because a private copy with equal fields would be
// wrong too. Anything that changes the record on one tile changes it on the others.
TEST_F(FortificationTest, EveryTileOfOneEdgeSetHoldsTheListsOwnRecord) {
    country(kGermany).fortification_delay = 9;
    engineers(kGermany, {3, 1}, 0x1F, 30);
    engineers(kGermany, {1, 3}, 0x1F, 30);
    window().handle_fortification_completions();
    const Ref<Fortification> a = placed({3, 1});
    ASSERT_TRUE(a);
    EXPECT_EQ(a.get(), placed({1, 3}).get());
    EXPECT_EQ(a->id, 7);
    EXPECT_TRUE(a->destroy_on_overrun);
    bool listed = false;
    for (const Ref<GameObject>& o : *game().resource_sprite_data_list) listed = listed || o.get() == a.get();
    EXPECT_TRUE(listed);
}

TEST_F(FortificationTest, TheMovingSideSeesItsJobTheOtherSideReadsAboutIt) {
    window().messages_popups = true;
    country(kGermany).fortification_delay = 3;
    country(kFrance).fortification_delay = 3;
    // With a delay of 3 and a single edge, a job 3 days old is due exactly now, for both sides.
    engineers(kGermany, {3, 1}, 0x01, 3);
    engineers(kFrance, {7, 4}, 0x01, 3);
    window().handle_fortification_completions();
    ASSERT_EQ(ui().dialogs.size(), 1u) << "the Axis job only";
    EXPECT_EQ(ui().dialogs[0].country_id, kGermany);
    EXPECT_EQ(ui().dialogs[0].delay, 3000);
    ASSERT_EQ(ui().centred_positions.size(), 1u);
    EXPECT_EQ(window().activity_summary_list,
              (SummaryList{{window().localized_text("#FORTIFICATION_COMPLETED="), kFrance}}));
    // The job of the other side is completed just the same; only the way it is reported differs.
    EXPECT_TRUE(placed({7, 4}));

    // The computer's turn under fog of war: nothing shown, nothing told.
    SetUp();
    window().ai_turn = true;
    // Messages during the computer's turn are switched on, so this setting cannot be what keeps
    // the screen quiet.
    window().messages_ai_turn = true;
    game().options->fog_of_war = true;
    country(kGermany).fortification_delay = 3;
    country(kFrance).fortification_delay = 3;
    engineers(kGermany, {3, 1}, 0x01, 3);
    engineers(kFrance, {7, 4}, 0x01, 3);
    window().handle_fortification_completions();
    EXPECT_TRUE(ui().dialogs.empty());
    EXPECT_TRUE(ui().centred_positions.empty());
    EXPECT_TRUE(window().activity_summary_list.empty());
    EXPECT_TRUE(placed({3, 1}) && placed({7, 4}));
}

// No fortification record exists for an empty edge set, so nothing can be placed although the job
// is long overdue. The start date is cleared all the same; otherwise the job would fail and be
// logged again at every later call.
TEST_F(FortificationTest, AJobNoRecordCanShowIsLoggedAndDropped) {
    country(kGermany).fortification_delay = 3;
    const auto e = engineers(kGermany, {3, 1}, 0, 10);
    window().handle_fortification_completions();
    EXPECT_FALSE(game().resource_at({3, 1}));
    EXPECT_FALSE(e->fortification_start_date);
    const auto lines = headless.error_log_lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("FAILED(handle_fortification_completions)"), std::string::npos);
    EXPECT_TRUE(ui().dialogs.empty());
}

class IntelligenceTest : public ScriptTest {
  protected:
    void SetUp() override {
        ScriptTest::SetUp();
        game().options->fog_of_war = true;
        window().messages_popups = true;
        // Slot 16 is set to level 0 for majors 1 to 8, so a roll in a test can only come from a
        // major that the test itself raises. The value comes first and the index second.
        for (int32_t m = 1; m <= 8; ++m) country(m).research->level_array->put(0, 16);
    }
    void intelligence(int32_t major, int32_t level, float increment) {
        country(major).research->level_array->put(level, 16);
        country(major).research->increment_array->put(increment, 16);
    }
    // Picks the draws of kind 'b' out of the trace and returns the chance that each was made with,
    // in the order they were rolled.
    std::vector<int32_t> chances() {
        std::vector<int32_t> out;
        for (const RandomDraw& d : headless.draws)
            if (d.kind == 'b') out.push_back(d.a);
        return out;
    }
};

TEST_F(IntelligenceTest, TheChanceIsTheLevelTimesTheRoundedIncrement) {
    // 4.6 rounds to 5 and 2 x 5 gives 10. Cutting it to 4 would give 8, and rounding after the
    // multiplication would give 9.
    intelligence(kGermany, 2, 4.6f);
    campaign().fog_of_war_map->put(1, 5, 2);
    window().handle_unit_intelligence_reports();
    EXPECT_EQ(chances(), std::vector<int32_t>{10}) << "one French unit, one roll at 2 x 5";

    SetUp();
    window().handle_unit_intelligence_reports();
    EXPECT_TRUE(chances().empty()) << "level 0 never rolls";
}

TEST_F(IntelligenceTest, AnEnemyInAThirdMajorsHomelandIsNeverReported) {
    // 10 x 10 makes the chance 100, so a unit that goes unreported was left out by a rule and not
    // by a bad roll.
    intelligence(kGermany, 10, 10.0f);  // every roll succeeds
    // The corps from the campaign is taken away so that the two units placed below are the ones
    // under test.
    game().remove_unit({5, 2});
    give_tile(game(), {6, 1}, kItaly, kItaly);
    put_unit(game(), kFrance, Game::corps_id, {6, 1});  // in Italy
    put_unit(game(), kFrance, Game::destroyer_id, {9, 1});  // at sea
    for (MapPosition p : {MapPosition{6, 1}, MapPosition{9, 1}}) campaign().fog_of_war_map->put(1, p);
    window().handle_unit_intelligence_reports();
    EXPECT_FALSE(campaign().intelligence_map->item(6, 1));
    ASSERT_TRUE(campaign().intelligence_map->item(9, 1));
    ASSERT_EQ(ui().dialogs.size(), 1u);
    EXPECT_EQ(ui().dialogs[0].country_id, kGermany);
    // The report names the unit's type but not its country.
    EXPECT_EQ(ui().dialogs[0].texts.front(),
              window().localized_text("#INTELLIGENCE_REPORT=") + " " + window().unit_type_names().item(Game::destroyer_id) +
                  " " + window().localized_text("#SPOTTED="));
    EXPECT_EQ(ui().count("play_report"), 0) << "the sound switch is off";
}

TEST_F(IntelligenceTest, WithoutFogOfWarOnlyTheMapIsRefreshedAndCopied) {
    game().options->fog_of_war = false;
    intelligence(kGermany, 10, 10.0f);
    const Ref<Unit> stale = put_unit(game(), kFrance, Game::corps_id, {8, 4});
    // Both entries point to the same unit, which stands at {8, 4}. What decides is whether some
    // unit now occupies the reported tile, not where the reported unit has gone.
    campaign().intelligence_map->put(stale, 5, 2);  // a unit stands there now
    campaign().intelligence_map->put(stale, 6, 1);  // an empty tile keeps its report
    // The copy has to exist before the handler runs, because the handler writes the refreshed map
    // into it.
    window().last_campaign = deep_copy(headless.window.game->campaign);
    window().handle_unit_intelligence_reports();
    EXPECT_FALSE(campaign().intelligence_map->item(5, 2));
    EXPECT_TRUE(campaign().intelligence_map->item(6, 1));
    EXPECT_TRUE(chances().empty());
    const Ref<ObjectLayer> copy = window().last_campaign->intelligence_map;
    // The earlier campaign must get its own map and its own unit records, or later changes in the
    // running game would show up in it.
    EXPECT_NE(copy.get(), campaign().intelligence_map.get());
    ASSERT_TRUE(copy->item(6, 1));
    EXPECT_NE(copy->item(6, 1).get(), stale.get()) << "a deep copy";
}

}  // namespace
}  // namespace qz7::testing
