// What decides the computer's turn beyond its fixed order: the passive campaign, the start date, the
// ships that moved since a snapshot, and the switches of the economy tail.
#include "tests/ai/computer_turn_fixture.h"

namespace qz7::testing {
namespace {

using DriverConditionsTest = ComputerTurnTest;

TEST_F(DriverConditionsTest, APassiveCampaignSkipsTheWholeTurn) {
    // The switch is set on the campaign before the game starts from it, as start_with edits the
    // parsed copy first.
    start_with([](Campaign& c) { c.t = true; });
    play_computer_turn(false);
    EXPECT_TRUE(steps().empty());
    // Stricter than the check on the steps: no text, cursor change or other call reached the
    // recorder either. The message reads the front only when the check fails, so the trace is not
    // empty then.
    EXPECT_TRUE(ui().trace.empty()) << ui().trace.front();
    // play_computer_turn clears this flag just before the turn, so true here was set by the turn
    // itself, even with every step skipped.
    EXPECT_TRUE(window().run_end_turn);
}

TEST_F(DriverConditionsTest, TheEndOfTurnIsAskedForOnlyOnReturn) {
    start();
    std::vector<bool> during;
    // Two steps sample the flag, one in the middle of the turn and one in its economy tail.
    stand_ins["animate_fortification"] = [&](int32_t) { during.push_back(window().run_end_turn); };
    stand_ins["animate_entrenchment"] = [&](int32_t) { during.push_back(window().run_end_turn); };
    play_computer_turn(false);
    // Comparing the whole list also proves that each of the two steps ran exactly once; a step
    // left out would shorten it.
    EXPECT_EQ(during, (std::vector<bool>{false, false}));
    EXPECT_TRUE(window().run_end_turn);
}

TEST_F(DriverConditionsTest, WeakFrontsWaitForTheFirstDayAfterTheStart) {
    start();
    for (const bool later : {false, true}) {
        // All four turns run on one game without a restart, so the date is moved only once the two
        // start-date turns are over.
        if (later) campaign().date = campaign().start_date.plus_days(1);
        for (const bool quick : {false, true}) {
            SCOPED_TRACE(std::string(later ? "later, " : "start date, ") + (quick ? "quick" : "full"));
            play_computer_turn(quick);
            // The trace and the call counts are cleared before each turn, so the count covers this
            // turn alone.
            EXPECT_EQ(count_of("animate_protection_of_weak_fronts"), later ? 1 : 0);
            // The stage goes on with its upgrades either way.
            EXPECT_EQ(count_of("animate_upgrades_of_naval_units_special"), 1);
        }
    }
}

// The French destroyer and the German cruiser; France's port for a transport.
constexpr MapPosition kDestroyer{8, 4};
// A sea tile one column east of the port at {9, 3}, left free by the campaign's own units.
constexpr MapPosition kTransport{10, 4};

struct Recheck {
    // Becomes the suffix of the test's name, so it must be unique and hold only letters, digits or
    // underscores.
    const char* name;
    // Empty when nothing moves; from and to are then not read.
    const char* mover;  // the stand-in that moves a ship, on its first call
    MapPosition from, to;
    bool transport;
    int32_t naval_groups;     // how often the naval combat group runs in the turn
    const char* rerun_after;  // the step the rerun follows; none when nothing reruns
};

class RecheckTest : public ComputerTurnTest, public ::testing::WithParamInterface<Recheck> {};

TEST_P(RecheckTest, AShipMovedSinceTheSnapshotRerunsTheNavalGroupOnce) {
    const Recheck& r = GetParam();
    start();
    // The ship can be added only after start, which builds the game. It carries a corps, so there
    // is a cargo to land.
    if (r.transport) {
        const Ref<Transport> t = stand(kComputerFrance, Game::transport_id, kTransport).as<Transport>();
        t->unit = campaign::make_unit(Game::corps_id);
    }
    if (r.mover[0] != '\0')
        stand_ins[r.mover] = [&](int32_t earlier) {
            if (earlier == 0) shift(r.from, r.to);
        };
    play_computer_turn(false);
    EXPECT_EQ(count_of("animate_destroyer_unit_combat"), r.naval_groups);
    // Two different steps of the group are counted, so a rerun of only one of them would show.
    EXPECT_EQ(count_of("animate_naval_combat"), r.naval_groups);
    // Without a rerun there is no second destroyer step, which the check below asserts.
    if (r.rerun_after[0] == '\0') return;
    expect_naval_rerun_after(r.rerun_after);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RecheckTest,
    ::testing::Values(
        // Nothing moves: every recheck agrees.
        Recheck{"NoMove", "", {}, {}, false, 1, ""},
        // The destroyer moves in the naval group: stage 5's first recheck (after staging) sees it.
        Recheck{"NavalGroupMove",
                "animate_destroyer_unit_combat",
                kDestroyer,
                {7, 4},
                false,
                2,
                "animate_fleet_staging"},
        // Moved in stage 7's regrouping, seen at stage 8's first recheck though staging moved nothing.
        Recheck{"RegroupingMove",
                "handle_naval_unit_reorganization",
                kDestroyer,
                {7, 4},
                false,
                2,
                "animate_fleet_staging"},
        // A transport landing in stage 5: the transport recheck takes the old naval snapshot again.
        Recheck{"TransportMove",
                "animate_amphibious_transport_move_and_unload",
                kTransport,
                {10, 5},
                true,
                2,
                "animate_sea_transport_move_and_unload"}),
    [](const auto& info) { return std::string(info.param.name); });

// The table's RegroupingMove case proves one rerun and the step before it; this test proves on
// which side of the stage boundary it falls.
TEST_F(DriverConditionsTest, TheRegroupingMoveIsSeenOnlyInStageEight) {
    start();
    stand_ins["handle_naval_unit_reorganization"] = [&](int32_t earlier) {
        if (earlier == 0) shift(kDestroyer, {7, 4});
    };
    play_computer_turn(false);
    const std::vector<std::string> all = steps();
    // Stage 8 is taken to begin at the first offensive power map after the regrouping. The
    // assessment is stood in for but still logged, so it can serve as a marker. If the regrouping
    // is missing, the inner search gives the end and so does the outer one, which the assertion
    // catches.
    const auto stage_8 = std::find(std::find(all.begin(), all.end(), "handle_naval_unit_reorganization"),
                                   all.end(), "calculate_offensive_power_map");
    ASSERT_NE(stage_8, all.end());
    EXPECT_EQ(std::count(all.begin(), stage_8, std::string("animate_destroyer_unit_combat")), 1);
    EXPECT_EQ(std::count(stage_8, all.end(), std::string("animate_destroyer_unit_combat")), 1);
}

// One setting of the three switches and the exact steps expected after the last sea transport
// move.
struct Tail {
    bool purchases, research, diplomacy;
    std::vector<std::string> steps;
};

class EconomyTailTest : public ComputerTurnTest, public ::testing::WithParamInterface<Tail> {};

TEST_P(EconomyTailTest, TheSwitchesSkipTheirRoutines) {
    const Tail& t = GetParam();
    start_with([&](Campaign& c) {
        c.purchases = t.purchases;
        c.research = t.research;
        c.diplomacy = t.diplomacy;
    });
    play_computer_turn(true);
    std::vector<std::string> all = steps();
    // The search runs backwards to the last sea transport move, and base() gives the position just
    // after it, where the tail begins. Were that step missing, base() would give the start of the
    // trace and the comparison would fail on the whole turn.
    const auto tail = std::find(all.rbegin(), all.rend(), "animate_sea_transport_move").base();
    EXPECT_EQ(std::vector<std::string>(tail, all.end()), t.steps);
}

// These seven steps close the turn whatever the switches say. The last belongs to the assessment
// steps, so it is logged but not run.
const std::vector<std::string> kRestOfTheTail = {"animate_restrengthening_of_land_units_special",
                                                 "animate_restrengthening_of_naval_units_special",
                                                 "animate_upgrades_of_land_units",
                                                 "animate_upgrades_of_naval_units",
                                                 "animate_upgrades_of_resources",
                                                 "animate_entrenchment",
                                                 "increment_plans"};

std::vector<std::string> tail_of(std::vector<std::string> head) {
    head.insert(head.end(), kRestOfTheTail.begin(), kRestOfTheTail.end());
    return head;
}

// The purchases switch drops only handle_ai_purchases, while animate_purchases stays in every
// case; research and diplomacy each drop both of their steps. All on gives 6 + 7 = 13 steps, all
// off 1 + 7 = 8.
INSTANTIATE_TEST_SUITE_P(
    Switches, EconomyTailTest,
    ::testing::Values(Tail{true, true, true,
                           tail_of({"handle_ai_purchases", "animate_purchases", "handle_ai_research",
                                    "handle_ai_research_assignment", "handle_ai_diplomacy",
                                    "handle_ai_diplomacy_assignment"})},
                      Tail{
                          false, true, true,
                          tail_of({"animate_purchases", "handle_ai_research", "handle_ai_research_assignment",
                                   "handle_ai_diplomacy", "handle_ai_diplomacy_assignment"})},
                      Tail{true, false, true,
                           tail_of({"handle_ai_purchases", "animate_purchases", "handle_ai_diplomacy",
                                    "handle_ai_diplomacy_assignment"})},
                      Tail{true, true, false,
                           tail_of({"handle_ai_purchases", "animate_purchases", "handle_ai_research",
                                    "handle_ai_research_assignment"})},
                      Tail{false, false, false, tail_of({"animate_purchases"})}));

}  // namespace
}  // namespace qz7::testing
