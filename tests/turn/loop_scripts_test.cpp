// Loop events: which units leave the map and the circuit they travel in.
#include "tests/turn/map_units.h"

namespace qz7::testing {
namespace {

class LoopScriptTest : public ScriptTest {
  protected:
    // Returns the same object that it adds to the campaign's list, so a test can still change the
    // event after this call and before the scripts run. The two delays differ, 2 and 4, so that a
    // circuit which mixed them up would show it.
    Ref<LoopEvent> loop(std::vector<MapPosition> entries, int32_t country_id = kGermany) {
        auto e = new_event<LoopEvent>("passage");
        e->country_id = country_id;
        for (const MapPosition& p : entries) e->list.as<List<MapPosition>>()->extend(p);
        e->finish_list = make_ref<List<MapPosition>>();
        e->finish_list->extend({0, 2});
        e->delay = 2;
        e->failed_delay = 4;
        campaign().loop_event_list->extend(e);
        return e;
    }
};

// The entries cover a German unit, an empty cell, a second German unit and a French one. Only the
// first and third may travel, and the circuit lists them in the order of the entries.
TEST_F(LoopScriptTest, TheCountrysUnitsOnTheEntriesLeaveTogetherInOneCircuit) {
    const Ref<Unit> a = put_unit(game(), kGermany, Game::destroyer_id, {0, 1});
    const Ref<Unit> b = put_unit(game(), kGermany, Game::cruiser_id, {0, 3});
    const Ref<Unit> french = put_unit(game(), kFrance, Game::destroyer_id, {0, 4});
    auto plan = make_ref<PlanEvent>();
    // The plan lies on the cruiser's cell, 0, 3, so it has to turn up with the second traveller.
    campaign().plan_map->put(plan, 0, 3);
    auto e = loop({{0, 1}, {0, 2}, {0, 3}, {0, 4}});
    window().handle_loop_scripts(0);

    ASSERT_EQ(campaign().loop_list->count(), 1);
    const LoopCircuit& circuit = *campaign().loop_list->first();
    ASSERT_EQ(circuit.unit_list->count(), 2);
    EXPECT_EQ(circuit.unit_list->i_th(1)->unit.get(), a.get());
    EXPECT_EQ(circuit.unit_list->i_th(2)->unit.get(), b.get());
    EXPECT_EQ(circuit.unit_list->i_th(2)->plan.get(), plan.get());
    EXPECT_EQ(circuit.unit_list->i_th(1)->turns_passed, 0);
    EXPECT_FALSE(game().has_unit({0, 1}));
    EXPECT_FALSE(game().has_unit({0, 3}));
    EXPECT_EQ(game().unit_at({0, 4}).get(), french.get()) << "a unit of another controller stays";
    EXPECT_EQ(circuit.start_list.get(), e->list.get()) << "the circuit shares the event's lists";
    EXPECT_EQ(circuit.finish_list.get(), e->finish_list.get());
    // The circuit keeps an event object of its own, yet its start and finish lists are the very
    // lists of the campaign's event: a later change to either list would show in both.
    EXPECT_NE(circuit.loop_event.get(), e.get());
    EXPECT_EQ(circuit.loop_event->country_id, kGermany);
    EXPECT_EQ(circuit.delay, 2);
    EXPECT_EQ(circuit.failed_delay, 4);
    EXPECT_EQ(game().number_of_unit_type(kGermany, Game::destroyer_id), 1) << "a travelling unit still counts";
}

TEST_F(LoopScriptTest, HeldBackEventsStayAndDrawNothing) {
    struct Case {
        const char* what;
        std::function<void(LoopEvent&)> edit;
    };
    // Each case breaks one condition and leaves a unit on the entry, so an empty cell is never the
    // reason that nothing leaves.
    const Case cases[] = {
        {"the other side's loop", [this](LoopEvent& e) {
             e.country_id = kFrance;
             put_unit(game(), kFrance, Game::destroyer_id, {0, 1});
         }},
        {"no unit of the country on the entries",
         [this](LoopEvent&) { put_unit(game(), kFrance, Game::destroyer_id, {0, 1}); }},
        {"the control tile held by the enemy", [this](LoopEvent& e) {
             put_unit(game(), kGermany, Game::destroyer_id, {0, 1});
             e.map_position = MapPosition{7, 2};  // Paris
         }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // A fresh game for each case, since units and events left by the one before would upset
        // the counts below. It has to come before the event is made, and the edits look up the
        // game when they run, so they reach the new one.
        SetUp();
        auto e = loop({{0, 1}});
        e->type = 0;
        k.edit(*e);
        window().handle_loop_scripts(0);
        EXPECT_TRUE(campaign().loop_list->is_empty());
        // The event is still listed, so being held back does not use it up.
        EXPECT_EQ(campaign().loop_event_list->count(), 1);
        EXPECT_EQ(draws(), 0u);
    }
}

// Messages for the computer's turn are switched on and the event has a popup, so the silence
// expected here cannot come from a lack of anything to show.
TEST_F(LoopScriptTest, TheComputersDepartureUnderFogIsNotShown) {
    put_unit(game(), kGermany, Game::destroyer_id, {0, 1});
    window().ai_turn = true;
    window().messages_ai_turn = true;
    game().options->fog_of_war = true;
    loop({{0, 1}})->popup = "Through the straits";
    window().handle_loop_scripts(0);
    // The departure itself must have happened; without this check the empty lists below would also
    // pass if the script had done nothing.
    EXPECT_EQ(campaign().loop_list->count(), 1);
    EXPECT_TRUE(ui().centred_positions.empty());
    EXPECT_TRUE(ui().dialogs.empty());
    EXPECT_EQ(ui().count("draw_unit_selection_highlight_on_map_surface"), 0);
    EXPECT_TRUE(window().activity_summary_list.empty()) << "loops leave no summary line";
}

}  // namespace
}  // namespace qz7::testing
