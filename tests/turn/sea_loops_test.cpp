// Units under way in sea loops: their count of turns, their arrival at an exit and their return when
// the loop fails them.
#include "tests/turn/map_units.h"

namespace qz7::testing {
namespace {

// Puts units straight into a loop with a chosen count of turns, so that a test can begin at any
// point of the journey without playing the entry.
class SeaLoopTest : public ScriptTest {
  protected:
    // A German loop from the west coast's sea to the east's, with a unit under way.
    Ref<LoopStruct> under_way(const Ref<Unit>& u, int32_t turns, std::vector<MapPosition> exits = {{9, 2}},
                              int32_t country_id = kGermany) {
        // Only the first call builds the circuit. Later calls add their unit to it and their exits
        // and country_id go unused, so a French unit added second travels in the German loop.
        // After SetUp() the next call builds a new one.
        if (campaign().loop_list->is_empty()) {
            auto e = make_ref<LoopEvent>();
            e->country_id = country_id;
            auto circuit = make_ref<LoopCircuit>();
            circuit->unit_list = make_ref<List<Ref<LoopStruct>>>();
            circuit->loop_event = e;
            circuit->start_list = make_ref<List<MapPosition>>();
            circuit->start_list->extend({0, 2});
            circuit->finish_list = make_ref<List<MapPosition>>();
            for (const MapPosition& p : exits) circuit->finish_list->extend(p);
            // Together these set the arrival window: a unit may come out after 2, 3 or 4 turns,
            // and at 5 it has failed and goes back.
            circuit->delay = 2;
            circuit->failed_delay = 4;
            campaign().loop_list->extend(circuit);
        }
        auto s = make_ref<LoopStruct>();
        s->unit = u;
        s->turns_passed = turns;
        circuit().unit_list->extend(s);
        return s;
    }
    // Needs an earlier under_way(), and cannot be used once the last unit has left, because the
    // finished circuit is taken off the list.
    LoopCircuit& circuit() { return *campaign().loop_list->first(); }
    // A unit made from the templates and taken off the map again.
    Ref<Unit> travelling(int32_t country_id, int32_t type) {
        // The corner tile is only borrowed to create the unit, so it must be free at the time of
        // the call.
        const Ref<Unit> u = put_unit(game(), country_id, type, {0, 0});
        game().remove_unit({0, 0});
        return u;
    }
    MapPosition where_is(const Ref<Unit>& u) {
        // Searches for the very same object, not an equal one. A unit still in its loop is on no
        // tile and gives {-1, -1}.
        for (int32_t x = 0; x < window().map_width; ++x)
            for (int32_t y = 0; y < window().map_height; ++y)
                if (game().unit_at({x, y}).get() == u.get()) return {x, y};
        return {-1, -1};
    }
};

TEST_F(SeaLoopTest, TheArrivalWindowIncludesBothDelays) {
    struct Case {
        int32_t turns;
        bool arrives;
        bool returns;
    };
    const Case cases[] = {{1, false, false}, {2, true, false}, {4, true, false}, {5, false, true}};
    for (const Case& k : cases) {
        SCOPED_TRACE("after " + std::to_string(k.turns) + " turns");
        SetUp();
        const Ref<Unit> u = travelling(kGermany, Game::destroyer_id);
        under_way(u, k.turns);
        window().handle_loop_arrivals();
        const MapPosition at = where_is(u);
        EXPECT_EQ(at == MapPosition::make(9, 2), k.arrives);
        // The entry is {0, 2}, so a returning unit lands in column 0 or 1. One still waiting has x
        // = -1 and matches neither this nor the exit.
        EXPECT_EQ(at.x == 0 || at.x == 1, k.returns) << "beside the entry";
        EXPECT_EQ(campaign().loop_list->is_empty(), k.arrives || k.returns);
    }
}

// Both units share the one German loop, so the count must go by the country of the unit and not by
// that of the loop. The expectations cover either side having the turn.
TEST_F(SeaLoopTest, IncrementsCountTheSideWhoseTurnBegins) {
    const auto german = under_way(travelling(kGermany, Game::destroyer_id), 0);
    const auto french = under_way(travelling(kFrance, Game::destroyer_id), 0);
    window().handle_loop_increments();
    EXPECT_EQ(german->turns_passed, campaign().axis_turn ? 1 : 0);
    EXPECT_EQ(french->turns_passed, campaign().axis_turn ? 0 : 1);
}

TEST_F(SeaLoopTest, ALostControlTileFailsTheUnitsAndOnlyTheLoopsSideBringsThemBack) {
    const Ref<Unit> u = travelling(kGermany, Game::destroyer_id);
    const auto s = under_way(u, 3);
    circuit().loop_event->map_position = MapPosition{7, 2};  // Paris, French
    campaign().axis_turn = false;
    window().handle_loop_arrivals();
    // After 3 turns the unit would have been in time. Losing the control tile moves its count to
    // 5, one past the failed delay of 4, which makes it fail like a late unit.
    EXPECT_EQ(s->turns_passed, 5);
    EXPECT_EQ(where_is(u).x, -1) << "not the loop's side: it waits";

    campaign().axis_turn = true;
    window().messages_popups = true;
    window().handle_loop_arrivals();
    const MapPosition back = where_is(u);
    EXPECT_TRUE(back.x == 0 || back.x == 1) << back.x << "," << back.y;
    ASSERT_EQ(ui().dialogs.size(), 1u);
    EXPECT_EQ(ui().dialogs[0].texts.front(), window().localized_text("#LOOP_FAILED="));
    EXPECT_TRUE(campaign().loop_list->is_empty());
}

TEST_F(SeaLoopTest, TwoFailedUnitsShowOneMessageAndNoneAfterAnArrival) {
    window().messages_popups = true;
    under_way(travelling(kGermany, Game::destroyer_id), 5);
    under_way(travelling(kGermany, Game::cruiser_id), 5);
    window().handle_loop_arrivals();
    EXPECT_EQ(ui().dialogs.size(), 1u);
    EXPECT_EQ(ui().centred_positions.size(), 1u);

    SetUp();
    window().messages_popups = true;
    under_way(travelling(kGermany, Game::destroyer_id), 3);
    // One unit is in time at 3 and the other has failed at 5, so a single call handles both an
    // arrival and a return and leaves the loop empty.
    under_way(travelling(kGermany, Game::cruiser_id), 5);
    window().handle_loop_arrivals();
    EXPECT_TRUE(ui().dialogs.empty()) << "the arrival centred the map first";
    EXPECT_TRUE(campaign().loop_list->is_empty());
}

TEST_F(SeaLoopTest, ArrivingUnitsAreReadiedAsTheyComeOut) {
    struct Case {
        const char* what;
        int32_t type;
        std::function<void(Unit&)> setting;
        std::function<void(const Unit&)> check;
        MapPosition exit;
    };
    const Case cases[] = {
        {"a unit arriving in ice", Game::destroyer_id,
         [this](Unit&) {
             // Puts the exit tile in zone 1, the first in the list, so the sea state set on that
             // zone is the one the unit meets.
             campaign().weather_map->put(1, 9, 2);
             campaign().weather_zone_list->first()->set_sea(2);
         },
         [](const Unit& u) { EXPECT_EQ(u.action_points, 1); }, {9, 2}},
        {"a submerged submarine", Game::sub_id,
         [](Unit& u) {
             dynamic_cast<Sub&>(u).set_mode(1);
             u.combat_target_info->ap = 6;
         },
         [](const Unit& u) { EXPECT_EQ(u.action_points, 5); }, {9, 2}},
        {"artillery with shells to spare", Game::artillery_id,
         [this](Unit& u) {
             u.set_strikes(2);
             u.combat_target_info->srk = 1;
             u.combat_target_info->opr = 3;
             country(kGermany).research->level_array->put(1, Game::shell_production);
         },
         [](const Unit& u) {
             EXPECT_EQ(u.strikes, 3);
             EXPECT_EQ(u.intercepts, 3);
             EXPECT_EQ(u.supply, 5);
         },
         {3, 1}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        SetUp();
        const Ref<Unit> u = travelling(kGermany, k.type);
        // Starts low so that a refresh shows: the artillery row expects 5 on arrival. The row's
        // own setting runs afterwards and before the unit joins the loop.
        u->set_supply(1);
        k.setting(*u);
        under_way(u, 2, {k.exit});
        window().handle_loop_arrivals();
        ASSERT_TRUE(where_is(u) == k.exit);
        k.check(*u);
    }
}

TEST_F(SeaLoopTest, NoExitNoArrivalAndTheComputerUnderFogIsNotShown) {
    const Ref<Unit> u = travelling(kGermany, Game::destroyer_id);
    // The empty braces make an empty list of exits and do not fall back on the default {9, 2}. Two
    // turns is within the window, so only the missing exit keeps the unit waiting, and its count
    // stays at 2.
    const auto s = under_way(u, 2, {});
    window().handle_loop_arrivals();
    EXPECT_EQ(where_is(u).x, -1);
    EXPECT_EQ(s->turns_passed, 2);
    EXPECT_EQ(u->supply >= 5, true) << "refreshed while it waits";

    SetUp();
    // A computer turn under fog must not move the view, yet the arrival is still recorded in the
    // replay list.
    window().ai_turn = true;
    game().options->fog_of_war = true;
    game().options->network = true;
    const Ref<Unit> v = travelling(kGermany, Game::destroyer_id);
    under_way(v, 2);
    window().handle_loop_arrivals();
    EXPECT_TRUE(where_is(v) == MapPosition::make(9, 2));
    EXPECT_TRUE(ui().centred_positions.empty());
    ASSERT_EQ(window().replay_list->count(), 1);
    EXPECT_EQ(window().replay_list->first()->type, 13);
    EXPECT_NE(window().replay_list->first()->unit.get(), v.get()) << "a copy of the unit";
}

TEST_F(SeaLoopTest, AnArrivingUnitRejoinsItsPlan) {
    auto goals = make_ref<List<MapPosition>>();
    goals->extend({7, 2});
    const Ref<PlanEvent> plan = PlanEvent::make(
        Ref<Object>(), "", "", 0, true, 0, kGermany, 0, 8, 0, 0, 0, 0, 0, 0, goals, Date(), 0, false,
        make_ref<List<MapPosition>>(), Ref<TacticalConditionList>(), Ref<Mobilization2ConditionList>(),
        Ref<Mobilization2ConditionList>(), Ref<GlobalVariableStruct>(), Ref<LinkStruct>());
    // The plan is tied only to the travelling unit and is not put on the campaign's list here. The
    // arrival itself has to add it there, count the unit in its size and mark the exit tile on the
    // plan map.
    under_way(travelling(kGermany, Game::destroyer_id), 2)->plan = plan;
    window().handle_loop_arrivals();
    ASSERT_EQ(campaign().plan_event_list->count(), 1);
    EXPECT_EQ(campaign().plan_event_list->first()->size, 1);
    EXPECT_EQ(campaign().plan_map->item(9, 2).get(), plan.get());
}

}  // namespace
}  // namespace qz7::testing
