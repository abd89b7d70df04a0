// The naval combat group in the computer's turn, with its real phases: a ship that moved in the
// group makes the staging's recheck run the group once more, and only once.
#include "tests/ai/computer_turn_fixture.h"

namespace qz7::testing {
namespace {

class NavalGroupTurns : public ComputerTurnTest {};

TEST_F(NavalGroupTurns, AShipThatFoughtAndSailedInTheGroupRerunsItOnce) {
    start();
    game().options->fog_of_war = false;
    // A German transport beside the French destroyer: it fires where it lies, then makes for port.
    stand(kComputerGermany, Game::transport_id, {10, 4})->strength = 3;
    stand_ins["calculate_sorted_offensive_naval_unit_list"] = [&](int32_t) {
        game().sorted_offensive_naval_unit_list = make_ref<PositionList>();
        game().sorted_offensive_naval_unit_list->extend({8, 4});
    };
    ReplayLog replays;
    replays.attach(window());
    play_computer_turn(false);
    ReplayLog::detach(window());

    EXPECT_EQ(count_of("animate_destroyer_unit_combat"), 2);
    EXPECT_EQ(count_of("animate_carrier_unit_combat"), 2);
    EXPECT_EQ(count_of("animate_naval_combat"), 2);
    expect_naval_rerun_after("animate_fleet_staging");
    // The destroyer's fight, from where it lay, and its way to port.
    ASSERT_GE(replays.entries.size(), 2u);
    EXPECT_EQ(replays.entries[0].type, 0);
    EXPECT_EQ(replays.entries[0].start_position, (MapPosition{8, 4}));
    EXPECT_EQ(replays.entries[1].type, 4);
    EXPECT_EQ(replays.entries[1].start_position, (MapPosition{8, 4}));
    EXPECT_TRUE(headless.error_log_lines().empty());
}

}  // namespace
}  // namespace qz7::testing
