// The failed plans of the side to move go before units are given to plans, each with its line in the
// planning log; build-up and fortify plans whose time ran out start their count again.
#include <filesystem>
#include <functional>

#include "engine/core/error_log.h"
#include "tests/ai/own_plans_fixture.h"

namespace qz7::testing {
namespace {

// Plans are built to pass every removal test, spoiled in one respect, and put through one removal
// run; the plan list, the unit's mark and the planning log then show what was dropped and why.
// Most tests are tables of cases handed to check_removal, which renews the fixture, builds the
// plan, edits it, runs and compares. The cases share the campaign, the map and the log file, so
// that renewal has to come first. The later tests build several plans by hand, to look at the
// order of tests, expired build-ups, the other side, the date blocks, the log switches and the
// random draws.
constexpr int32_t kRemovalHq = 0;
constexpr int32_t kRemovalCorps = 2;
constexpr int32_t kRemovalCavalry = 7;
constexpr int32_t kRemovalTransport = 22;
constexpr int32_t kRemovalAmphibious = 23;
constexpr int32_t kRemovalMine = 2;
constexpr int32_t kRemovalCity = 4;

// Paris's stand-in at (12, 3) is the goal of the plans that take a goal, Berlin at (2, 3) of those that
// hold one, (4, 3) (German ground without a resource) of a fortification.
class PlanRemovalsTest : public OwnPlansTest {
  public:
    void SetUp() override {
        OwnPlansTest::SetUp();
        // The log grows from run to run, so a file left by an earlier case would put its lines
        // into this one's comparison. The base set-up comes first because the path is taken from
        // the window.
        std::filesystem::remove(host_path(window().execution_path() + "DEBUGLOGS\\planning.log"));
        // The log is written only with both the computer player and the debug logs switched on;
        // plans are removed without them too, but then there would be no lines to compare.
        game().options->set_ai(true);
        window().debug_logs = true;
        town(kRemovalCity, {12, 3});
        town(kRemovalCity, {2, 3});
    }
    // Kinds that start from or protect own ground get (2, 3), and a fortification gets ground with
    // no resource, since a resource there would itself remove the plan. Every other kind falls to
    // (12, 3), including those whose goal is not tested.
    static MapPosition goal_of(int32_t kind) {
        switch (kind) {
            case Game::defensive_plan_id:
            case Game::build_up_transport_plan_id:
            case Game::build_up_transport_minor_plan_id:
            case Game::transport_plan_id:
            case Game::transport_minor_plan_id:
                return {2, 3};
            case Game::fortify_plan_id:
                return {4, 3};
            default:
                return {12, 3};
        }
    }
    // A plan of the kind that passes every test: its goal as the kind wants it and a corps in it.
    Ref<PlanEvent> passing(int32_t kind, int32_t country_id = kPlansGermany) {
        // The plan is in the list before its corps is placed, so the count includes it: the first
        // plan gets 1 + 1 % 6 = 2 and its corps stands at (5, 2), the tile that check_removal and
        // the edits rely on. Up to six plans get tiles of their own; a seventh would come back to
        // (5, 2).
        const Ref<PlanEvent> p = plan(kind, goal_of(kind), country_id);
        member(p, kRemovalCorps, {5, 1 + campaign().plan_event_list->count() % 6});
        return p;
    }
    // The removal lines the run wrote under the log's header.
    std::string removed() {
        // When the heading is not found the whole text is returned, so unexpected content shows up
        // in the comparison instead of being hidden.
        const std::string log = read_program_file("DEBUGLOGS\\planning.log");
        const std::string heading = "REMOVED PLANS \n=============\n";
        const size_t at = log.find(heading);
        return at == std::string::npos ? log : log.substr(at + heading.size());
    }
    // Builds a whole expected line: the code, the country's name, a colon and two spaces, the plan
    // type's name, and the goal as in "-> 12,3". Both names come from the program's own tables, so
    // a renamed country or plan type does not break these tests.
    std::string line(const std::string& code, int32_t kind, MapPosition goal,
                     int32_t country_id = kPlansGermany) {
        return code + " " + window().country_names().item(country_id) + ":  " +
               MainWindow::plan_type_names().item(kind) + " -> " + std::to_string(goal.x) + "," +
               std::to_string(goal.y) + "\n";
    }
    // Asks for Germany on the allied side; the c cases add it to a German plan and expect the plan
    // to go.
    static Ref<VariableConditionEventStruct> germany_allied() {
        auto c = make_ref<VariableConditionEventStruct>();
        c->country_id = kPlansGermany;
        c->alignment = Game::allied_alignment;
        c->mobilization = 100;
        return c;
    }
    // Met wherever it is asked: no units wanted of no side.
    static Ref<Mobilization2ConditionEventStruct> always_met() {
        // The unit limits are left at their defaults. The last test sets both to -1, a number no
        // count can equal, to turn this into a condition that is looked at but not met.
        auto c = make_ref<Mobilization2ConditionEventStruct>();
        c->map_position = {12, 3};
        return c;
    }
};

// One row of a table: how to spoil a passing plan of the given kind and which code the log must
// then show. The code is only the start of the line; check_removal adds the country, type and
// goal.
struct RemovalCase {
    std::string name;
    int32_t kind;
    // Runs after the plan has its corps and before the removal, and may change the plan, the map
    // or the countries.
    std::function<void(PlanRemovalsTest&, PlanEvent&)> edit;
    std::string code;  // "" when the plan stays
};

// Runs one row from a fresh fixture. A plan that stays must leave the log without lines; a plan
// that goes must leave exactly one dated line and a free unit.
void check_removal(PlanRemovalsTest& t, const RemovalCase& r) {
    SCOPED_TRACE(r.name);
    // The framework has set up the fixture only once for the whole table. Without this call, plans
    // and log lines of earlier rows would remain, and the corps would no longer stand at (5, 2).
    t.SetUp();
    const Ref<PlanEvent> p = t.passing(r.kind);
    r.edit(t, *p);
    // Read after the edit and before the run, so the expected line does not depend on what removal
    // does to the plan.
    const MapPosition goal = p->goal();
    t.remove();
    if (r.code.empty()) {
        EXPECT_EQ(t.campaign().plan_event_list->count(), 1);
        EXPECT_EQ(t.removed(), "");
    } else {
        EXPECT_TRUE(t.campaign().plan_event_list->is_empty());
        EXPECT_EQ(t.removed(), "\n08/01/1914\n" + t.line(r.code, r.kind, goal));
        // Removing the plan must also release its tile, or the unit there could not be given to
        // another plan.
        EXPECT_EQ(t.mark({5, 2}), "free");
    }
}

TEST_F(PlanRemovalsTest, TheBalanceOfAnOffensiveOrADefensive) {
    // An offensive is weighed as defence over threat: 1 / 4 = 0.25 is below 0.5 and removes it,
    // while 2 / 4 = 0.5 just holds. A defensive is weighed the other way round, threat over
    // defence. Where the divisor is 0 the plan stays.
    const auto weighed = [](float threat, float defence, float cancel) {
        // The values are captured by copy because the edit runs long after weighed has returned.
        return [=](PlanRemovalsTest&, PlanEvent& p) {
            p.tactical_threat = threat;
            p.tactical_defence = defence;
            p.cancel_ratio = cancel;
        };
    };
    const RemovalCase cases[] = {
        {"defence too low", Game::offensive_plan_id, weighed(4.0f, 1.0f, 0.5f), "|O|"},
        {"an offensive without threat", Game::offensive_plan_id, weighed(0.0f, 0.0f, 0.5f), ""},
        {"at the cancel ratio", Game::offensive_plan_id, weighed(4.0f, 2.0f, 0.5f), ""},
        {"threat too low", Game::defensive_plan_id, weighed(1.0f, 4.0f, 0.5f), "|D|"},
        {"a defensive without defence", Game::defensive_plan_id, weighed(1.0f, 0.0f, 0.5f), ""},
        {"a defensive at the cancel ratio", Game::defensive_plan_id, weighed(2.0f, 4.0f, 0.5f), ""},
        {"a build-up is not weighed", Game::build_up_offensive_plan_id, weighed(4.0f, 1.0f, 0.5f), ""},
    };
    for (const RemovalCase& r : cases) check_removal(*this, r);
}

TEST_F(PlanRemovalsTest, GoalsTakenOrLost) {
    // Only the holder changes; the tile's country is passed back as it was, so a case does not
    // also alter whose mobilization counts.
    const auto goal_held_by = [](int32_t holder) {
        return [=](PlanRemovalsTest& t, PlanEvent& p) {
            t.hold(p.goal(), t.game().tile_at(p.goal())->country_id, holder);
        };
    };
    // Putting an empty reference clears the town that the set-up placed at the goal.
    const auto no_resource = [](PlanRemovalsTest& t, PlanEvent& p) {
        t.campaign().resource_map->put(Ref<Resource>(), p.goal());
    };
    // Code a covers every goal failure, whatever its cause. Mobilization of 99 already fails, so
    // nothing short of 100 counts as full. A fortification turns the resource test round: there a
    // resource removes the plan.
    const RemovalCase cases[] = {
        {"the goal's country below full mobilization", Game::offensive_plan_id,
         [](auto& t, auto&) { t.country(kPlansFrance).mobilization = 99; }, "|O|a"},
        {"no resource at the goal", Game::offensive_plan_id, no_resource, "|O|a"},
        {"the goal taken", Game::offensive_plan_id, goal_held_by(kPlansGermany), "|O|a"},
        {"the goal lost", Game::defensive_plan_id, goal_held_by(kPlansFrance), "|D|a"},
        {"no resource to defend", Game::defensive_plan_id, no_resource, "|D|a"},
        {"a town of another country's not fully mobilized", Game::defensive_plan_id,
         [](auto& t, auto& p) {
             // Mobilization is asked of the country the town belongs to, not of its holder: a
             // Belgian town in German hands fails at 90, while a German town passes with Germany
             // at the same 90.
             t.hold(p.goal(), kPlansBelgium, kPlansGermany);
             t.country(kPlansBelgium).mobilization = 90;
         },
         "|D|a"},
        {"an own town not fully mobilized", Game::defensive_plan_id,
         [](auto& t, auto&) { t.country(kPlansGermany).mobilization = 90; }, ""},
        {"a resource where the fortification goes", Game::fortify_plan_id,
         [](auto& t, auto& p) { t.town(kRemovalMine, p.goal()); }, "|F|a"},
        {"the fortification's ground lost", Game::fortify_plan_id, goal_held_by(kPlansFrance), "|F|a"},
        {"the build-up's goal taken", Game::build_up_offensive_plan_id, goal_held_by(kPlansGermany), "|BO|a"},
        {"no resource to build up against", Game::build_up_offensive_plan_id, no_resource, "|BO|a"},
        {"the port of embarkation lost", Game::build_up_transport_plan_id, goal_held_by(kPlansFrance),
         "|BS|a"},
        {"the voyage's goal lost", Game::transport_minor_plan_id, goal_held_by(kPlansFrance), "|ST|a"},
        {"a landing has no goal test", Game::build_up_amphibious_plan_id, no_resource, ""},
        {"an amphibious operation neither", Game::amphibious_plan_id, no_resource, ""},
    };
    for (const RemovalCase& r : cases) check_removal(*this, r);
}

// The scripted conditions b to e, by kind: each kind's prefix where it is tested, no removal where not.
TEST_F(PlanRemovalsTest, ScriptedConditionsByKind) {
    // Each edit breaks one condition and leaves the others alone, so the letter in the log names
    // the test that failed. Four letters on fifteen kinds make sixty runs.
    const std::pair<char, std::function<void(PlanRemovalsTest&, PlanEvent&)>> failures[] = {
        {'b',
         [](auto&, auto& p) {
             p.friendly_position_list->extend({13, 3});
         }},
        {'c', [](auto&, auto& p) { p.list.template as<VariableConditionList>()->extend(germany_allied()); }},
        {'d',
         [](auto& t, auto& p) {
             // The condition and the list of threatened cities name the same position, which is
             // what makes the d test fail.
             auto c = make_ref<TacticalConditionEventStruct>();
             c->map_position = {2, 3};
             p.tactical_condition_list->extend(c);
             t.game().sorted_threatened_city_by_land_list->extend({2, 3});
         }},
        {'e', [](auto&, auto& p) { p.cancel_list->extend(always_met()); }},
    };
    // Minor kinds share the prefix of their major kind, and a fleet shares BF with its build-up.
    // The empty prefix of a defensive means that none of the four letters removes it.
    const std::pair<int32_t, std::string> kinds[] = {
        {Game::garrison_plan_id, "G"},
        {Game::fortify_plan_id, "F"},
        {Game::build_up_offensive_plan_id, "BO"},
        {Game::build_up_amphibious_plan_id, "BA"},
        {Game::build_up_transport_plan_id, "BS"},
        {Game::build_up_amphibious_minor_plan_id, "BA"},
        {Game::build_up_transport_minor_plan_id, "BS"},
        {Game::build_up_fleet_plan_id, "BF"},
        {Game::offensive_plan_id, "O"},
        {Game::defensive_plan_id, ""},
        {Game::amphibious_plan_id, "AT"},
        {Game::transport_plan_id, "ST"},
        {Game::amphibious_minor_plan_id, "AT"},
        {Game::transport_minor_plan_id, "ST"},
        {Game::fleet_plan_id, "BF"},
    };
    for (const auto& [kind, prefix] : kinds) {
        for (const auto& [letter, edit] : failures) {
            // Landings and voyages under way are tested for e alone: a transport plan stays with b
            // broken, but goes with "|ST|e" when its cancel condition is met.
            const bool tested = !prefix.empty() && (letter == 'e' || (prefix != "AT" && prefix != "ST"));
            check_removal(*this, {std::to_string(kind) + letter, kind, edit,
                                  tested ? "|" + prefix + "|" + std::string(1, letter) : ""});
        }
    }
}

TEST_F(PlanRemovalsTest, TimeSizeAndUnits) {
    const auto turns = [](int32_t n) { return [=](PlanRemovalsTest&, PlanEvent& p) { p.turns_passed = n; }; };
    // The corps out: the plan keeps its mark-less size of 0.
    const auto emptied = [](PlanRemovalsTest& t, PlanEvent&) { t.game().remove_entry_from_plan({5, 2}); };
    // The corps replaced by a unit of the kind, or by a transport carrying one.
    const auto only = [](int32_t kind, int32_t transport = -1) {
        // The new unit takes the corps's tile, and the cases then expect |U|, not the |S| of an
        // emptied plan: a unit is there, but of no use to the plan.
        return [=](PlanRemovalsTest& t, PlanEvent&) {
            Ref<Unit> u = campaign::make_unit(kind);
            u->country_id = u->control_id = kPlansGermany;
            if (transport >= 0) {
                const Ref<Unit> ship = campaign::make_unit(transport);
                ship->country_id = ship->control_id = kPlansGermany;
                ship.as<Transport>()->unit = u;
                // The ship holds the cargo by now, so the variable can be reused for whichever
                // unit goes on the map.
                u = ship;
            }
            t.game().remove_unit({5, 2});
            t.game().add_unit(u, {5, 2});
        };
    };
    const auto with_tuvo = [](std::function<void(PlanRemovalsTest&, PlanEvent&)> edit) {
        return [=](PlanRemovalsTest& t, PlanEvent& p) {
            // With this flag set, cavalry no longer counts as a fighting unit unless it is aboard
            // the ship that its plan calls for.
            t.campaign().tuvo = true;
            edit(t, p);
        };
    };
    // The vessel must match the plan: cavalry on a transport keeps a voyage but fails a landing,
    // and on a landing craft it is the reverse. Size and usefulness are separate tests, so an
    // empty fortification goes with |S| while one holding only an HQ stays.
    const RemovalCase cases[] = {
        {"an offensive's time up", Game::offensive_plan_id, turns(5), "|TP|"},
        {"a garrison's time up", Game::garrison_plan_id, turns(5), "|TP|"},
        {"a fleet's time up", Game::fleet_plan_id, turns(5), "|TP|"},
        {"a build-up is not timed by its length", Game::build_up_offensive_plan_id, turns(5), ""},
        {"a fortification's time up starts it again", Game::fortify_plan_id, turns(5), ""},
        {"an empty offensive", Game::offensive_plan_id, emptied, "|S|"},
        {"an empty garrison", Game::garrison_plan_id, emptied, ""},
        {"an empty fortification", Game::fortify_plan_id, emptied, "|S|"},
        {"an HQ alone", Game::offensive_plan_id, only(kRemovalHq), "|U|"},
        {"an HQ alone in a fortification", Game::fortify_plan_id, only(kRemovalHq), ""},
        {"an HQ alone in a fleet", Game::build_up_fleet_plan_id, only(kRemovalHq), ""},
        {"cavalry", Game::offensive_plan_id, only(kRemovalCavalry), ""},
        {"cavalry in its era", Game::offensive_plan_id, with_tuvo(only(kRemovalCavalry)), "|U|"},
        {"cavalry in its era on a transport", Game::transport_plan_id,
         with_tuvo(only(kRemovalCavalry, kRemovalTransport)), ""},
        {"cavalry in its era on a landing craft for a voyage", Game::transport_plan_id,
         with_tuvo(only(kRemovalCavalry, kRemovalAmphibious)), "|U|"},
        {"cavalry in its era on a landing craft", Game::amphibious_minor_plan_id,
         with_tuvo(only(kRemovalCavalry, kRemovalAmphibious)), ""},
        {"cavalry in its era on a transport for a landing", Game::build_up_amphibious_plan_id,
         with_tuvo(only(kRemovalCavalry, kRemovalTransport)), "|U|"},
    };
    for (const RemovalCase& r : cases) check_removal(*this, r);
}

// The restart comes before the size test: the plan without a unit has its count set back to 0 and
// is still removed in the same run. The references held here keep it readable afterwards.
TEST_F(PlanRemovalsTest, AnExpiredBuildUpStartsAgainAndMayStillFail) {
    const Ref<PlanEvent> kept = passing(Game::build_up_offensive_plan_id);
    kept->turns_passed = 6;
    const Ref<PlanEvent> empty = plan(Game::build_up_transport_plan_id, {2, 3});
    empty->turns_passed = 6;
    const Ref<PlanEvent> fortify = passing(Game::fortify_plan_id);
    fortify->turns_passed = 5;
    remove();
    // Each entry reads kind, goal and size: "2@12,3:1" is the build-up offensive at (12, 3) with
    // one unit.
    EXPECT_EQ(plans_of(kPlansGermany), (std::vector<std::string>{"2@12,3:1", "1@4,3:1"}));
    for (const Ref<PlanEvent>& p : {kept, empty, fortify}) {
        EXPECT_EQ(p->turns_passed, 0);
        EXPECT_EQ(p->start_ratio, 0.0f);
    }
    EXPECT_EQ(removed(), "\n08/01/1914\n" + line("|S|", Game::build_up_transport_plan_id, {2, 3}));
}

TEST_F(PlanRemovalsTest, TheOtherSidesPlansAreNeitherTestedNorReset) {
    // This plan is empty, expired and has a met cancel condition, so any test applied to it would
    // show. No draws means that its conditions were not even looked at.
    const Ref<PlanEvent> french = plan(Game::build_up_offensive_plan_id, {2, 3}, kPlansFrance);
    french->turns_passed = 6;
    french->cancel_list->extend(always_met());
    remove();
    EXPECT_EQ(plans_of(kPlansFrance), (std::vector<std::string>{"2@2,3:0"}));
    EXPECT_EQ(french->turns_passed, 6);
    EXPECT_EQ(headless.draws.size(), 0u);
    EXPECT_EQ(removed(), "");
}

TEST_F(PlanRemovalsTest, OneDateBlockPerRunAndNoPlanSkipped) {
    // The first two plans both fail and stand next to each other in the list, so a loop that
    // stepped on after a removal would miss the second. The garrison behind them must survive.
    passing(Game::offensive_plan_id)->turns_passed = 5;
    plan(Game::defensive_plan_id, {12, 3});
    passing(Game::garrison_plan_id);
    plan(Game::offensive_plan_id, {2, 3}, kPlansFrance);
    remove();
    EXPECT_EQ(plans_of(kPlansGermany), (std::vector<std::string>{"0@12,3:1"}));
    EXPECT_EQ(removed(), "\n08/01/1914\n" + line("|TP|", Game::offensive_plan_id, {12, 3}) +
                             line("|D|a", Game::defensive_plan_id, {12, 3}));
    // The next run that removes one writes a block of its own.
    campaign().date = Date::make(1914, 8, 15);
    plan(Game::fleet_plan_id, {12, 3});
    remove();
    // The second block follows the first without a new heading, so the earlier lines are expected
    // again.
    EXPECT_EQ(removed(), "\n08/01/1914\n" + line("|TP|", Game::offensive_plan_id, {12, 3}) +
                             line("|D|a", Game::defensive_plan_id, {12, 3}) + "\n08/15/1914\n" +
                             line("|S|", Game::fleet_plan_id, {12, 3}));
}

TEST_F(PlanRemovalsTest, WithoutTheDevelopersLogsOrTheComputerNoFileIsTouched) {
    for (const bool logs_on : {false, true}) {
        SCOPED_TRACE(logs_on);
        SetUp();
        window().debug_logs = logs_on;
        // Exactly one of the two switches is on in each pass, which shows that neither is enough
        // alone.
        game().options->set_ai(!logs_on);
        plan(Game::offensive_plan_id, {12, 3});
        remove();
        EXPECT_TRUE(campaign().plan_event_list->is_empty());
        EXPECT_FALSE(program_file_exists("DEBUGLOGS\\planning.log"));
    }
}

// The cancel conditions draw a range and a count for each condition they look at, and only for a plan
// that passed the tests before them.
TEST_F(PlanRemovalsTest, TheCancelConditionsDrawOnlyAfterTheOtherTestsPassed) {
    // Both d and e would fail here. The log shows d and nothing is drawn, so the random stream
    // does not move for a plan already refused.
    const Ref<PlanEvent> refused = passing(Game::offensive_plan_id);
    refused->cancel_list->extend(always_met());
    refused->tactical_condition_list->extend(make_ref<TacticalConditionEventStruct>());
    refused->tactical_condition_list->first()->map_position = {2, 3};
    game().sorted_threatened_city_by_land_list->extend({2, 3});
    remove();
    EXPECT_EQ(headless.draws.size(), 0u);
    EXPECT_EQ(removed(), "\n08/01/1914\n" + line("|O|d", Game::offensive_plan_id, {12, 3}));

    SetUp();
    const Ref<PlanEvent> drawn = passing(Game::offensive_plan_id);
    const Ref<Mobilization2ConditionEventStruct> never = always_met();
    never->min_units = never->max_units = -1;
    drawn->cancel_list->extend(never);
    remove();
    // One condition costs two draws, a range and a count, even though it is not met and the plan
    // stays.
    EXPECT_EQ(headless.draws.size(), 2u);
    EXPECT_EQ(plans_of(kPlansGermany), (std::vector<std::string>{"8@12,3:1"}));
}

}  // namespace
}  // namespace qz7::testing
