// Templates of the campaign's plans becoming plans in force in the plan pass: their tests in order,
// the trigger roll, the message, the size chosen and the first units they gather.
#include "engine/core/query_counters.h"
#include "tests/ai/scripted_plan_fixture.h"

namespace qz7::testing {
namespace {

class PlanActivationTest : public ScriptedPlanTest {
  protected:
    // Being off this list does not prove that a plan was made: a template with trigger 0 of type 0
    // leaves it unused. The tests therefore check the list and the plan as two separate results.
    bool listed(const Ref<PlanEvent>& t) { return campaign().master_plan_event_list->has(t); }
};

// One edit of a ready Offensive template and whether it then becomes a plan.
struct ActivationCase {
    const char* name;
    void (*edit)(Game&, PlanEvent&);
    bool active;
    bool template_kept;
};

// The first case leaves the template as ready() made it and gets a plan, which gives the others
// their meaning: each differs from it by its edit alone, so a refusal can be laid to that edit.
TEST_F(PlanActivationTest, EachTestOfATemplateDecidesWhetherItBecomesAPlan) {
    const ActivationCase cases[] = {
        {"ready", [](Game&, PlanEvent&) {}, true, false},
        {"trigger 0 of type 0 goes unused", [](Game&, PlanEvent& t) { t.trigger = 0, t.type = 0; }, false,
         false},
        {"trigger 0 of type 1 waits", [](Game&, PlanEvent& t) { t.trigger = 0; }, false, true},
        {"type 2 stays after activating", [](Game&, PlanEvent& t) { t.type = 2; }, true, true},
        {"not looked at", [](Game&, PlanEvent& t) { t.flag = false; }, false, true},
        {"min above max", [](Game&, PlanEvent& t) { t.min_size = 3, t.max_size = 2; }, false, true},
        {"level 3 at difficulty 1", [](Game& g, PlanEvent& t) { g.options->difficulty = 1, t.level = 3; },
         true, false},
        {"level 4 at difficulty 1", [](Game& g, PlanEvent& t) { g.options->difficulty = 1, t.level = 4; },
         false, true},
        {"variable at its min",
         [](Game& g, PlanEvent& t) {
             // put takes the value first and the index second: variable 1 now holds 3, and v = 1
             // points the template at it. With bounds of 3 to 5 the value sits on the lower one
             // and passes, as does 5 in the next case, so both ends belong to the range.
             g.campaign->global_variables_array->put(3, 1);
             t.global_variable->v = 1, t.global_variable->min = 3, t.global_variable->max = 5;
         },
         true, false},
        {"variable at its max",
         [](Game& g, PlanEvent& t) {
             g.campaign->global_variables_array->put(5, 1);
             t.global_variable->v = 1, t.global_variable->min = 3, t.global_variable->max = 5;
         },
         true, false},
        {"variable below its min",
         [](Game& g, PlanEvent& t) {
             g.campaign->global_variables_array->put(2, 1);
             t.global_variable->v = 1, t.global_variable->min = 3, t.global_variable->max = 5;
         },
         false, true},
        {"decision 0 is no test",
         [](Game& g, PlanEvent& t) {
             // Variable 1 is set to 9, yet the link names decision 0, so flag 1 has nothing to
             // compare with and does not hold the template back.
             g.campaign->decision_variables_array->put(9, 1);
             t.link->decision = 0, t.link->flag = 1;
         },
         true, false},
        {"flag 1 with the decision at 2",
         [](Game& g, PlanEvent& t) {
             // The link now names variable 1. With flag 1 a value of 2 lets the template through,
             // while the value 1 of the next case holds it back on the same link.
             g.campaign->decision_variables_array->put(2, 1);
             t.link->decision = 1, t.link->flag = 1;
         },
         true, false},
        {"flag 1 with the decision at 1",
         [](Game& g, PlanEvent& t) {
             g.campaign->decision_variables_array->put(1, 1);
             t.link->decision = 1, t.link->flag = 1;
         },
         false, true},
        {"no position condition holds", [](Game&, PlanEvent& t) { t.activate_list->wipe_out(); }, false,
         true},
        {"not yet its date", [](Game& g, PlanEvent& t) { t.date = g.campaign->end_date; }, false, true},
    };
    for (const ActivationCase& c : cases) {
        SCOPED_TRACE(c.name);
        start([](Campaign&) {});
        const Ref<PlanEvent> t = ready("Offensive");
        c.edit(game(), *t);
        // The size search leaves its result in the template's size. The value is kept here, after
        // the edit, to show that no search ran with bounds such as 3 and 2.
        const int32_t size_before = t->size;
        primary_assignment();
        EXPECT_EQ(plan("Offensive") != nullptr, c.active);
        EXPECT_EQ(listed(t), c.template_kept);
        // No size was tried.
        if (t->min_size > t->max_size) {
            EXPECT_EQ(t->size, size_before);
        }
    }
}

// The kind of a plan restricts where its goal may lie: Fortify takes open ground and refuses a
// village, Build Up Offensive does the reverse. The same five units stand in every case and each
// kind has one goal it accepts, so a refusal cannot come from a lack of units.
TEST_F(PlanActivationTest, GoalsTheKindDoesNotServeNeverActivate) {
    struct Case {
        const char* name;
        const char* kind;
        MapPosition goal;
        bool active;
    };
    const Case cases[] = {
        {"Fortify on open ground", "Fortify", {7, 4}, true},
        {"Fortify on a village", "Fortify", kPlanAachen, false},
        {"Build Up Offensive on a village", "Build Up Offensive", kPlanLiege, true},
        {"Build Up Offensive on open ground", "Build Up Offensive", {11, 3}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start([](Campaign&) {});
        put(kPlanGermany, Game::engineers_id, {4, 3});
        put(kPlanGermany, Game::engineers_id, {4, 4});
        put(kPlanGermany, Game::corps_id, {5, 3});
        put(kPlanGermany, Game::corps_id, {5, 4});
        put(kPlanGermany, Game::corps_id, {7, 3});
        const Ref<PlanEvent> t = ready(c.kind);
        t->goal_position_list->put_i_th(c.goal, 1);
        primary_assignment();
        EXPECT_EQ(plan(c.kind) != nullptr, c.active);
    }
}

// A defence of a town the enemy has taken is not put in force: the next plan pass would give it up
// for its lost goal, and the units it gathered would go.
TEST_F(PlanActivationTest, ADefenceOfATownTheEnemyHoldsIsNotPutInForce) {
    for (const bool taken : {false, true}) {
        SCOPED_TRACE(taken ? "Aachen French" : "Aachen German");
        start([](Campaign&) {});
        put(kPlanGermany, Game::corps_id, {5, 3});
        put(kPlanGermany, Game::corps_id, {5, 4});
        if (taken) {
            // The owner is written straight into the tile, so the test itself has to report the
            // change at that position before the pass reads it.
            game().tile_at(kPlanAachen)->control_id = kPlanFrance;
            game().movement_state_changed_at(kPlanAachen);
        }
        const Ref<PlanEvent> t = ready("Defensive");
        t->goal_position_list->put_i_th(kPlanAachen, 1);
        primary_assignment();
        EXPECT_EQ(plan("Defensive") != nullptr, !taken);
        EXPECT_EQ(listed(t), taken) << "a template refused waits for its town to be retaken";
    }
}

TEST_F(PlanActivationTest, LargestSizeTheUnitsAllowIsChosenAndFilled) {
    // Four corps can serve, so of the sizes from 2 to 6 the largest that can be filled is 4.
    // Taking min_size would give 2 and taking max_size blindly 6, and the checks tell these apart.
    for (const MapPosition& at : {MapPosition{4, 3}, {4, 4}, {5, 3}, {5, 4}})
        put(kPlanGermany, Game::corps_id, at);
    const Ref<PlanEvent> t = ready("Build Up Offensive");
    t->min_size = 2;
    t->max_size = 6;
    primary_assignment();
    EXPECT_EQ(t->size, 4);
    const Ref<PlanEvent> p = plan("Build Up Offensive");
    ASSERT_TRUE(p);
    // initial_size is how many units the plan wants and size how many it has, so equal values mean
    // that it was filled in the pass that made it.
    EXPECT_EQ(p->initial_size, 4);
    EXPECT_EQ(p->size, 4);
    // The plan starts with no conditions left. Were the list shared with the template, emptying it
    // here would empty the template's too.
    EXPECT_TRUE(p->activate_list->is_empty());
    // A copy of its own: the template keeps its conditions.
    EXPECT_NE(p.get(), t.get());
    EXPECT_FALSE(t->activate_list->is_empty());
}

// The size search costs one count whatever max_size is: the units found at the largest size are the
// ones every smaller size would find.
TEST_F(PlanActivationTest, ALargeMaxSizeCostsNoMoreThanASmallOne) {
    struct Case {
        int32_t min_size, max_size;
        bool active;
        int32_t size;  // the template's after the search
    };
    // The four corps placed below allow 4, whether the search may go to 6 or to 999. In the last
    // case the minimum of 5 is one more than they can fill: no plan is made and the template is
    // left with 5.
    const Case cases[] = {{2, 6, true, 4}, {2, 999, true, 4}, {5, 999, false, 5}};
    std::vector<int64_t> walks;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.max_size);
        start([](Campaign&) {});
        for (const MapPosition& at : {MapPosition{4, 3}, {4, 4}, {5, 3}, {5, 4}})
            put(kPlanGermany, Game::corps_id, at);
        const Ref<PlanEvent> t = ready("Build Up Offensive");
        t->min_size = c.min_size;
        t->max_size = c.max_size;
        // Reset just before the pass, so that anything counted while the case was set up stays out
        // of the comparison.
        reset_query_counts();
        primary_assignment();
        EXPECT_EQ(t->size, c.size);
        const Ref<PlanEvent> p = plan("Build Up Offensive");
        ASSERT_EQ(p != nullptr, c.active);
        if (p) {
            EXPECT_EQ(p->initial_size, c.size);
        }
        // The two cases with a minimum of 2 are compared. The last makes no plan, so it has no
        // fill whose walks could be set against theirs.
        if (c.min_size == 2) walks.push_back(query_count("sorted_unit_distance_list_from_position"));
    }
    ASSERT_EQ(walks.size(), 2u);
    EXPECT_EQ(walks[1], walks[0]);
}

TEST_F(PlanActivationTest, MessageOfAnActivationFollowsTheMessageSettings) {
    struct Case {
        const char* name;
        const char* popup;
        bool ai_turn;
        bool popups;
        bool ai_messages;
        bool dialog;
        bool summary;
    };
    // Whose turn it is picks the setting that counts: popups in the player's turn, ai_messages in
    // the computer's. The first three cases set the other one the opposite way to prove it. The
    // summary is written even when the dialog is held back, but an empty text yields neither.
    const Case cases[] = {
        {"player's turn with pop-ups", "The drive on Paris", false, true, false, true, true},
        {"computer's turn with its messages", "The drive on Paris", true, false, true, true, true},
        {"computer's turn without its messages", "The drive on Paris", true, true, false, false, true},
        {"an empty pop-up is silent", "", false, true, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start([](Campaign&) {});
        window().ai_turn = c.ai_turn;
        window().messages_popups = c.popups;
        window().messages_ai_turn = c.ai_messages;
        ready("Offensive")->popup = c.popup;
        ui().clear();
        primary_assignment();
        ASSERT_TRUE(plan("Offensive"));
        const auto shown = std::count_if(ui().dialogs.begin(), ui().dialogs.end(), [&](const auto& d) {
            return d.kind == "message" && !d.texts.empty() && d.texts.front() == c.popup;
        });
        EXPECT_EQ(shown, c.dialog ? 1 : 0);
        if (c.dialog) {
            const auto& d = ui().dialogs.back();
            EXPECT_EQ(d.delay, 5000);
            EXPECT_EQ(d.image, "");
            EXPECT_EQ(d.sound, "");
        }
        EXPECT_EQ(window().activity_summary_list.size(), c.summary ? 1u : 0u);
        // The wait cursor goes with the text and not with the dialog: it appears in the third
        // case, where no dialog does, and is absent for the empty pop-up.
        EXPECT_EQ(ui().count("change_cursot_to_wait") > 0, c.summary);
    }
}

TEST_F(PlanActivationTest, FleetBuildUpTakesTheKindItsTemplateNames) {
    // A unit_id of 0 names no kind, so both ships are taken. The cruiser's id leaves the
    // battleship out, and its tile without a mark.
    for (const int32_t unit_id : {Game::cruiser_id, 0}) {
        SCOPED_TRACE(unit_id);
        start([](Campaign&) {});
        const Ref<Unit> battleship = put(kPlanGermany, Game::battleship_id, {3, 7});
        const Ref<Unit> cruiser = put(kPlanGermany, Game::cruiser_id, {4, 7});
        const Ref<PlanEvent> t = ready("Build Up Fleet");
        t->unit_id = unit_id;
        primary_assignment();
        const Ref<PlanEvent> p = plan("Build Up Fleet");
        ASSERT_TRUE(p);
        const Map<Ref<PlanEvent>>& marks = *campaign().plan_map;
        EXPECT_TRUE(marks.item(MapPosition{4, 7}));
        EXPECT_EQ(static_cast<bool>(marks.item(MapPosition{3, 7})), unit_id == 0);
        // Every ship taken sails by its own copy of the plan's goals.
        const Ref<PositionList>& w = campaign().waypoint_map->item(MapPosition{4, 7});
        ASSERT_TRUE(w);
        // The ship's list must match the plan's goals and yet be another object, so that a change
        // to the waypoints of one ship leaves the goals of the plan alone.
        ASSERT_EQ(w->count(), p->goal_position_list->count());
        EXPECT_EQ(w->first(), p->goal());
        EXPECT_NE(w.get(), p->goal_position_list.get());
    }
}

TEST_F(PlanActivationTest, NeutralGoalLeavesTheMapWithoutNeutralTilesInstalled) {
    for (const MapPosition& at : {MapPosition{4, 3}, {5, 3}}) put(kPlanGermany, Game::corps_id, at);
    const Ref<PlanEvent> t = ready("Build Up Offensive");
    t->goal_position_list->put_i_th(kPlanAmsterdam, 1);
    primary_assignment();
    // Compares addresses: the map in use after the pass must be the very one without neutral
    // tiles, not just an equal one, even though the pass had a neutral goal to judge.
    EXPECT_EQ(game().land_connection_map.get(), game().land_connection_map_without_neutral_tiles.get());
}

TEST_F(PlanActivationTest, TwoTemplatesOfOneKindWithOtherGoalsBothActivate) {
    const Ref<PlanEvent> first = ready("Offensive");
    // deep_copy gives the second template a goal list of its own; with a shared one, the new goal
    // set below would move the first template too. The new name lets plan() tell the two apart.
    Ref<PlanEvent> second = deep_copy(first);
    second->name = "Second Offensive";
    second->goal_position_list->put_i_th({12, 3}, 1);
    campaign().master_plan_event_list->extend(second);
    primary_assignment();
    EXPECT_TRUE(plan("Offensive"));
    EXPECT_TRUE(plan("Second Offensive"));
}

// The computer's own Offensive on a build-up's goal holds the template back while it stands. In the
// pass where its time runs out the template is looked at before the computer founds another plan for
// the units set free, so it is made then and takes them: it waits, it is never shut out.
TEST_F(PlanActivationTest, ATemplateWaitsOutTheComputersOwnOffensiveOnItsGoalThenTakesItsUnits) {
    const MapPosition corps{5, 3};
    put(kPlanGermany, Game::corps_id, corps);
    const Ref<PlanEvent> t = ready("Build Up Offensive");
    // As the computer founds it for a unit of the line: no name, no conditions, five turns.
    const Ref<PlanEvent> own = deep_copy(templates.at("Offensive"));
    own->name = "";
    own->goal_position_list->put_i_th(kPlanLiege, 1);
    own->activate_list->wipe_out();
    own->length = 5;
    own->start_ratio = 1.0f;
    campaign().plan_event_list->extend(own);
    // The entry in the plan list alone would leave the corps free; the mark is what makes it serve
    // the computer's plan.
    mark(corps, own);
    // The order matters. Removals come first and set free the units of a plan whose time is up,
    // the templates are served next, and the secondary assignment, where the computer founds plans
    // of its own, gets what is left.
    const auto plan_pass = [&] {
        window().handle_plan_removals();
        primary_assignment();
        window().handle_plan_secondary_assignment();
    };
    const auto offensives_on_liege = [&] {
        int32_t n = 0;
        for (const Ref<PlanEvent>& p : *campaign().plan_event_list)
            if (p->id == Game::offensive_plan_id && p->goal() == kPlanLiege) ++n;
        return n;
    };

    plan_pass();
    EXPECT_FALSE(plan("Build Up Offensive"));
    EXPECT_TRUE(listed(t));
    EXPECT_EQ(campaign().plan_map->item(corps).get(), own.get());

    // turns_passed now equals the length of 5, which is enough for the removal step to end the
    // plan at the start of the second pass.
    own->turns_passed = own->length;
    plan_pass();
    const Ref<PlanEvent> made = plan("Build Up Offensive");
    ASSERT_TRUE(made);
    EXPECT_FALSE(listed(t));
    ASSERT_TRUE(campaign().plan_map->item(corps));
    EXPECT_TRUE(campaign().plan_map->item(corps)->same_plan(*made));
    // Zero rules out two things at once: that the old Offensive outlived its time, and that the
    // computer founded another one on the same goal in this pass.
    EXPECT_EQ(offensives_on_liege(), 0);
}

// A French template that is ready is neither activated nor dropped by the German side's pass.
TEST_F(PlanActivationTest, TheOtherSidesTemplatesWait) {
    const Ref<PlanEvent> t = ready("French Defensive");
    primary_assignment();
    EXPECT_FALSE(plan("French Defensive"));
    EXPECT_TRUE(listed(t));
}

}  // namespace
}  // namespace qz7::testing
