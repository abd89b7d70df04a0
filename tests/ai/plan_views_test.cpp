// The texts of the developer's views of the computer's plans, on the small game of Germany and France:
// plans of every kind, their units on the map and threatened lists set by hand.
#include "ai/debug_views/plan_texts.h"
#include "tests/ai/computer_turn_fixture.h"

namespace qz7::testing {
namespace {

// This country's one plan is of kind 15, which gets no line in the summary, so the test shows that
// a country's heading is printed even with nothing under it.
constexpr int32_t kItaly = 3;

class PlanViewsTest : public ComputerTurnTest {
  protected:
    void SetUp() override {
        // A town without a name.
        start_with([](Campaign& c) {
            // The blank name shows two different outcomes. A plan aimed at (4,2) is listed with
            // the country's name, "[Offensive] (4,2) germany", while the threatened list prints
            // the empty name as it is, "[germany]  (4,2)".
            const Ref<Resource> town = campaign::make_resource(4, 10);
            town->name.clear();
            c.resource_map->put(town, 4, 2);
        });
    }
    // The first goal gives the position and name on the plan's line. Plans enter the campaign's
    // list in call order, and plans of one country and kind are expected in that order, as Berlin
    // before (1,2).
    Ref<PlanEvent> add_plan(int32_t country_id, int32_t kind, std::initializer_list<MapPosition> goals) {
        auto list = make_ref<List<MapPosition>>();
        for (const MapPosition& g : goals) list->extend(g);
        auto plan = PlanEvent::make(
            Ref<Object>(), "", "", 0, false, 0, country_id, 0, kind, 0, 0, 0, 0, 0, 0, list, Date(), 0, false,
            make_ref<List<MapPosition>>(), Ref<TacticalConditionList>(), Ref<Mobilization2ConditionList>(),
            Ref<Mobilization2ConditionList>(), Ref<GlobalVariableStruct>(), Ref<LinkStruct>());
        campaign().plan_event_list->extend(plan);
        return plan;
    }
    // A unit of the country on the tile, in the plan.
    void enlist(const Ref<PlanEvent>& plan, int32_t type, MapPosition at) {
        // A unit already on the tile is kept, and type is then ignored. Enlisting a tile again
        // changes just the plan recorded for it, which the waypoint test relies on when it uses
        // one ship for all its rows.
        if (!game().has_unit(at)) stand(plan->country_id, type, at);
        campaign().plan_map->put(plan, at);
    }
    // Callers give build_length and length different values, so a view that read the wrong one
    // would print a wrong L.
    static void values(PlanEvent& p, int32_t initial_size, int32_t size, float start, float cancel,
                       float threat, float defence, int32_t build_length, int32_t length,
                       int32_t turns_passed) {
        p.initial_size = initial_size;
        p.size = size;
        p.start_ratio = start;
        p.cancel_ratio = cancel;
        p.tactical_threat = threat;
        p.tactical_defence = defence;
        p.build_length = build_length;
        p.length = length;
        p.turns_passed = turns_passed;
    }
    // France plans first, so its block comes first; Germany's plans are listed out of kind order.
    void plans_of_every_sort() {
        // The defence is 0, yet the expected R is the threat itself, 3, and not the result of
        // dividing by zero. L is the length, 6; the 99 must not appear.
        values(*add_plan(kComputerFrance, 9, {{8, 2}}), 4, 0, 1.5f, 0.25f, 3.0f, 0.0f, 99, 6, 2);
        offensive = add_plan(kComputerGermany, 8, {{6, 2}});
        // With a threat of 0 the expected R is the defence, 2.5. The later offensive plan against
        // (4,2) has both values and gives defence over threat, 3 / 2 = 1.5.
        values(*offensive, 3, 2, 2.0f, 0.5f, 0.0f, 2.5f, 9, 5, 0);
        // Of this corps and the artillery enlisted next, one counts as a special unit, hence S=1
        // beside TS=2.
        enlist(offensive, 2, {4, 1});
        enlist(offensive, 9, {6, 1});
        add_plan(kItaly, 15, {{1, 1}});
        // For this kind L comes from build_length, so 7 is expected and not 1. R is defence over
        // threat, 3 / 4 = 0.75.
        values(*add_plan(kComputerGermany, 2, {{8, 2}}), 6, 0, 1.0f, 0.1f, 4.0f, 3.0f, 7, 1, 0);
        garrison = add_plan(kComputerGermany, 0, {{2, 2}});
        // Threat and defence are both set, yet a garrison's expected R is 0.
        values(*garrison, 3, 3, 0.0f, 0.0f, 5.0f, 1.0f, 8, 3, 1);
        // The units are enlisted at (3,2), (3,1) and (2,2), the reverse of the order the position
        // view must print, so a view that followed the order of enlisting would fail.
        enlist(garrison, 0, {3, 2});
        enlist(garrison, 7, {3, 1});
        enlist(garrison, 2, {2, 2});
        values(*add_plan(kComputerGermany, 8, {{4, 2}}), 1, 0, 0.0f, 0.0f, 2.0f, 3.0f, 0, 4, 3);
        add_plan(kComputerGermany, 15, {{3, 1}});
        // The summary names just the first of the three goals, Brest at (9,3). R is expected as 0
        // although threat and defence are both 1.
        values(*add_plan(kComputerGermany, 10, {{9, 3}, {10, 4}, {11, 4}}), 2, 0, 0.0f, 0.0f, 1.0f, 1.0f, 2,
               8, 0);
        // A garrison of the same country elsewhere: its unit is none of the Berlin garrison's.
        values(*add_plan(kComputerGermany, 0, {{1, 2}}), 1, 1, 0.0f, 0.0f, 0.0f, 0.0f, 0, 1, 0);
        // last() is the garrison plan added by the statement before, so no other plan may be added
        // between the two.
        enlist(campaign().plan_event_list->last(), 2, {1, 1});
    }
    void threatened_lists() {
        Game& g = game();
        // The list is emptied first and refilled in place, so positions it held before do not
        // reach the expected text.
        const auto fill = [](Ref<PositionList>& list, std::initializer_list<MapPosition> at) {
            list->wipe_out();
            for (const MapPosition& p : at) list->extend(p);
        };
        // The sea tile (0, 0) is never listed.
        fill(g.sorted_threatened_city_by_land_list, {{2, 2}, {0, 0}, {8, 2}, {4, 2}});
        fill(g.sorted_threatened_city_by_air_list, {});
        fill(g.sorted_threatened_city_by_naval_list, {{8, 2}});
        fill(g.sorted_threatened_port_by_land_list, {{2, 3}, {9, 3}});
        fill(g.sorted_threatened_port_by_air_list, {{2, 3}});
        fill(g.sorted_threatened_port_by_naval_list, {});
    }

    Ref<PlanEvent> offensive, garrison;
};

// Both whole-summary tests begin with this text, which ends at the heading the country blocks
// follow.
constexpr const char* kLegend =
    "AI DEFINITIONS\n==========\n\nIS= INITIAL SIZE\nS=  TOTAL SIZE - SPECIAL UNITS\nTS= TOTAL SIZE\n"
    "SR= START RATIO\nCR= CANCEL RATIO\nR=  RATIO\nL=  LENGTH\nTP= TURNS PASSED\n\n\nUNIT PLANS\n========\n";

TEST_F(PlanViewsTest, WithoutPlansTheSummaryIsTheLegendAndTheResourceHeadings) {
    threatened_lists();
    // These are the four lists that threatened_lists gives positions to; it leaves the other two
    // empty itself. Every heading must still appear with no line under it.
    for (auto* list :
         {&game().sorted_threatened_city_by_land_list, &game().sorted_threatened_port_by_land_list,
          &game().sorted_threatened_port_by_air_list, &game().sorted_threatened_city_by_naval_list})
        (*list)->wipe_out();
    EXPECT_EQ(unit_plan_info_text(window()),
              std::string(kLegend) +
                  "\n\nRESOURCE INFORMATION\n=================\n"
                  "\n -- Threatened Cities (By Land) -- \n\n -- Threatened Cities (By Air) -- \n"
                  "\n -- Threatened Cities (By Naval) -- \n\n -- Threatened Ports (By Land) -- \n"
                  "\n -- Threatened Ports (By Air) -- \n\n -- Threatened Ports (By Naval) -- \n");
}

TEST_F(PlanViewsTest, TheSummaryListsThePlansByCountryAndKindAndTheThreatenedTownsByCountry) {
    plans_of_every_sort();
    threatened_lists();
    const uint64_t before = headless.digest();
    EXPECT_EQ(unit_plan_info_text(window()),
              std::string(kLegend) +
                  "\n -- france --\n"
                  "[Defensive] (8,2) Paris  IS=4  S=0  TS=0  SR=1.5  CR=0.25  R=3  L=6  TP=2\n"
                  "\n -- germany --\n"
                  "[Garrison] (2,2) Berlin  IS=3  S=2  TS=3  SR=0  CR=0  R=0  L=3  TP=1\n"
                  "[Garrison] (1,2) germany  IS=1  S=1  TS=1  SR=0  CR=0  R=0  L=1  TP=0\n"
                  "[Build Up Offensive] (8,2) Paris  IS=6  S=0  TS=0  SR=1  CR=0.1  R=0.75  L=7  TP=0\n"
                  "[Offensive] (6,2) france  IS=3  S=1  TS=2  SR=2  CR=0.5  R=2.5  L=5  TP=0\n"
                  "[Offensive] (4,2) germany  IS=1  S=0  TS=0  SR=0  CR=0  R=1.5  L=4  TP=3\n"
                  "[Amphibious] (9,3) Brest  IS=2  S=0  TS=0  SR=0  CR=0  R=0  L=8  TP=0\n"
                  "\n -- italy --\n"
                  "\n\nRESOURCE INFORMATION\n=================\n"
                  "\n -- Threatened Cities (By Land) -- \n"
                  "[france] Paris (8,2)\n[germany] Berlin (2,2)\n[germany]  (4,2)\n"
                  "\n -- Threatened Cities (By Air) -- \n"
                  "\n -- Threatened Cities (By Naval) -- \n[france] Paris (8,2)\n"
                  "\n -- Threatened Ports (By Land) -- \n[france] Brest (9,3)\n[germany] Kiel (2,3)\n"
                  "\n -- Threatened Ports (By Air) -- \n[germany] Kiel (2,3)\n"
                  "\n -- Threatened Ports (By Naval) -- \n");
    // Only read: the plans, the maps and the lists are as they were.
    EXPECT_EQ(headless.digest(), before);
}

TEST_F(PlanViewsTest, CavalryIsASpecialUnitOnlyInTheLaterEra) {
    plans_of_every_sort();
    for (const bool tuvo : {false, true}) {
        SCOPED_TRACE(tuvo);
        // The plans and units stay the same in both rounds, so the change from 2 to 1 comes from
        // this flag alone.
        campaign().tuvo = tuvo;
        // Of the headquarters, the cavalry and the corps, the headquarters always counts apart.
        EXPECT_EQ(plan_size_without_special_units(window(), garrison), tuvo ? 1 : 2);
        // The summary must agree with the function above: S moves with the era while TS stays at
        // 3.
        EXPECT_NE(
            unit_plan_info_text(window()).find(tuvo ? "Berlin  IS=3  S=1  TS=3" : "Berlin  IS=3  S=2  TS=3"),
            std::string::npos);
    }
}

TEST_F(PlanViewsTest, ThePositionViewShowsThePlanTheTilesValuesAndThePlansUnitsColumnByColumn) {
    plans_of_every_sort();
    Game& g = game();
    const MapPosition hq{3, 2};
    g.offensive_power_map->put(1.5f, hq);
    g.defensive_power_map->put(2.25f, hq);
    // These values probe number formatting with six significant digits: 0.00001 becomes 1e-05,
    // 100000 is still written in full, and 1234567 is rounded to 1.23457e+06.
    g.tactical_land_threat_map->put(1e-05f, hq);
    g.tactical_air_threat_map->put(100000.0f, hq);
    g.tactical_naval_threat_map->put(1234567.0f, hq);
    g.tactical_land_defence_map->put(0.0f, hq);
    g.tactical_air_defence_map->put(-0.5f, hq);
    g.tactical_naval_defence_map->put(7.0f, hq);
    // SIZE is the count without special units, the summary's S, so it is 2 while TOTAL SIZE is 3.
    EXPECT_EQ(
        position_plan_info_text(window(), hq),
        "PLAN INFORMATION\n=============\n\n"
        "[Garrison] (2,2) Berlin\n\n"
        "INITIAL SIZE= 3\nSIZE= 2\nTOTAL SIZE= 3\nLENGTH= 3\nTURNS PASSED= 1\n\n"
        "OFFENSIVE POWER= 1.5\nDEFENSIVE POWER= 2.25\n\n"
        "TACTICAL LAND THREAT=  1e-05\nTACTICAL AIR THREAT=   100000\nTACTICAL NAVAL THREAT= 1.23457e+06\n\n"
        "TACTICAL LAND DEFENSE=  0\nTACTICAL AIR DEFENSE=   -0.5\nTACTICAL NAVAL DEFENSE= 7\n"
        "\n\nPLAN UNITS\n========\n\n"
        "[corps] (2,2) germany\n[cavalry] (3,1) germany\n[hq] (3,2) germany\n");
    // The unit's tile names the country of the line, not the unit's own.
    EXPECT_NE(
        position_plan_info_text(window(), {4, 1}).find("[corps] (4,1) germany\n[artillery] (6,1) france\n"),
        std::string::npos);
}

TEST_F(PlanViewsTest, AUnitOfNoPlanShowsNoneAndItsTilesValues) {
    // Plans exist elsewhere on the map, so [NONE] is about this tile and not about an empty
    // campaign. The exact comparison also requires that no PLAN UNITS section follows.
    plans_of_every_sort();
    EXPECT_EQ(position_plan_info_text(window(), {5, 2}),
              "PLAN INFORMATION\n=============\n\n[NONE]\n\n"
              "OFFENSIVE POWER= 0\nDEFENSIVE POWER= 0\n\n"
              "TACTICAL LAND THREAT=  0\nTACTICAL AIR THREAT=   0\nTACTICAL NAVAL THREAT= 0\n\n"
              "TACTICAL LAND DEFENSE=  0\nTACTICAL AIR DEFENSE=   0\nTACTICAL NAVAL DEFENSE= 0\n");
}

// Waypoints follow the goal of the transport and fleet kinds; the amphibious kinds end at their coast.
TEST_F(PlanViewsTest, WaypointsAndTheCoastalPositionByKind) {
    // The first goal, (9,3), is already in the heading line, so lines of their own start with the
    // second goal.
    const std::string three = "[WAYPOINT] (10,4)\n[WAYPOINT] (11,4)\n";
    const std::string landing = "[WAYPOINT] (10,4)\n[COASTAL_POSITION] (11,4)\n";
    // The rows with a single goal are the edge cases: kind 14 then prints nothing after its
    // heading, while kind 12 repeats that goal as its coastal position.
    const struct {
        int32_t kind;
        std::vector<MapPosition> goals;
        std::string lines;
    } rows[] = {
        {0, {{9, 3}, {10, 4}, {11, 4}}, ""},
        {1, {{9, 3}, {10, 4}, {11, 4}}, ""},
        {2, {{9, 3}, {10, 4}, {11, 4}}, ""},
        {7, {{9, 3}, {10, 4}, {11, 4}}, ""},
        {8, {{9, 3}, {10, 4}, {11, 4}}, ""},
        {9, {{9, 3}, {10, 4}, {11, 4}}, ""},
        {4, {{9, 3}, {10, 4}, {11, 4}}, three},
        {6, {{9, 3}, {10, 4}, {11, 4}}, three},
        {11, {{9, 3}, {10, 4}, {11, 4}}, three},
        {13, {{9, 3}, {10, 4}, {11, 4}}, three},
        {14, {{9, 3}, {10, 4}, {11, 4}}, three},
        {14, {{9, 3}}, ""},
        {3, {{9, 3}, {10, 4}, {11, 4}}, landing},
        {5, {{9, 3}, {10, 4}, {11, 4}}, landing},
        {10, {{9, 3}, {10, 4}, {11, 4}}, landing},
        {12, {{9, 3}, {10, 4}, {11, 4}}, landing},
        {12, {{9, 3}, {11, 4}}, "[COASTAL_POSITION] (11,4)\n"},
        {12, {{9, 3}}, "[COASTAL_POSITION] (9,3)\n"},
    };
    const MapPosition ship{8, 4};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.kind);
        // Kinds 12 and 14 have several rows, so the number of goals is needed to tell which one
        // failed.
        SCOPED_TRACE(row.goals.size());
        const Ref<PlanEvent> plan = add_plan(kComputerFrance, row.kind, {});
        // A vector cannot be passed as add_plan's initializer_list, so the plan is made without
        // goals and its list filled here, before the text is built.
        for (const MapPosition& g : row.goals) plan->goal_position_list->extend(g);
        enlist(plan, 18, ship);
        const std::string heading = "[" + MainWindow::plan_type_names()[row.kind] + "] (9,3) Brest\n";
        const std::string text = position_plan_info_text(window(), ship);
        const size_t at = text.find(heading);
        // The test must stop here if the heading is missing: npos plus the heading's length wraps
        // round to a small offset, and the comparison below would read unrelated text.
        ASSERT_NE(at, std::string::npos) << text;
        // One character past the expected lines is compared too and must be a newline. For kind 0
        // that newline is the whole expectation, so a stray "[WAYPOINT]" line fails at its
        // bracket.
        EXPECT_EQ(text.substr(at + heading.size(), row.lines.size() + 1), row.lines + "\n");
    }
}

}  // namespace
}  // namespace qz7::testing
