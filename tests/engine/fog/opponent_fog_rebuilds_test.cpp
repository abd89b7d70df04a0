// The opponent's fog-of-war map rebuilt after each change of the game, against a rebuild that starts
// from nothing kept: the changes here are made in place, unreported, as a damaged writer would leave them,
// so the rebuild has to find each by itself.
#include <functional>
#include <string>
#include <vector>

#include "engine/fog/kept_ai_fog.h"
#include "tests/engine/fog/fog_fixture.h"

namespace qz7::testing {
namespace {

using OpponentFogRebuilds = FogGame;

TEST_F(OpponentFogRebuilds, EveryRebuildLeavesWhatARebuildFromNothingLeaves) {
    auto corps = spotter(2, 2, {6, 3}, 3, 1);  // the opponent's corps
    spotter(2, 2, {12, 8}, 2, 1);              // and another far from it
    auto army = land_unit(3, 1, {6, 10});      // the side to move's army, out of view
    resource(4, {12, 3});
    auto fort = make_ref<Fortification>();
    fort->id = 6;
    struct Change {
        const char* what;
        std::function<void()> make;
    };
    const std::vector<Change> changes = {
        {"nothing", [] {}},
        {"the army comes into view", [&] { move({6, 10}, {6, 6}); }},
        {"the army comes next to the corps", [&] { move({6, 6}, {6, 4}); }},
        {"the corps sees farther", [&] { corps->combat_target_info->sl = 5; }},
        {"the army's cell changes hands", [&] { held_by({6, 4}, 2); }},
        {"a fortification of the moving side beside the corps", [&] {
             move({6, 4}, {6, 9});
             game->campaign->trench_map->put(fort, {6, 5});
         }},
        {"the city is the opponent's and opens a view", [&] { owned_and_held({12, 3}, 2); }},
        {"the army stands in it", [&] { move({6, 9}, {12, 3}); }},
        {"the army changes sides", [&] { army->country_id = army->control_id = 2; }},
        {"the corps leaves the map", [&] { game->campaign->unit_map->put(Ref<Unit>(), {6, 3}); }},
        {"the opponent's major joins the side to move", [&] { ally(2, country(1).alignment); }},
        {"the other side moves", [&] { game->campaign->axis_turn = !game->campaign->axis_turn; }},
    };
    for (const Change& change : changes) {
        change.make();
        game->calculate_ai_fog_of_war(true);
        const std::vector<int32_t> kept = game->campaign->ai_fog_of_war_map->cells();
        game->kept_ai_fog.reset();
        game->calculate_ai_fog_of_war(true);
        EXPECT_EQ(kept, game->campaign->ai_fog_of_war_map->cells()) << change.what;
        if (std::string(change.what) == "the army comes into view") {
            EXPECT_EQ(ai_fog({6, 6}), 2);
        }
        if (std::string(change.what) == "the army comes next to the corps") {
            EXPECT_EQ(ai_fog({6, 4}), 3);
        }
    }
}

// Down a land corridor in the sea the corps's view changes with what stands on the corridor, while the corps
// itself stays where it is.
TEST_F(OpponentFogRebuilds, AViewDownACorridorFollowsWhatHappensOnIt) {
    land_corridor(6);
    spotter(2, 2, {6, 1}, 6, 1);
    land_unit(3, 1, {6, 5});
    auto fort = make_ref<Fortification>();
    fort->id = 6;
    const auto rebuilt = [&](P at) {
        game->calculate_ai_fog_of_war(true);
        const std::vector<int32_t> kept = game->campaign->ai_fog_of_war_map->cells();
        const int32_t value = ai_fog(at);
        game->kept_ai_fog.reset();
        game->calculate_ai_fog_of_war(true);
        EXPECT_EQ(kept, game->campaign->ai_fog_of_war_map->cells());
        return value;
    };
    EXPECT_EQ(rebuilt({6, 5}), 2) << "the army in view";
    game->campaign->trench_map->put(fort, {6, 3});
    EXPECT_EQ(rebuilt({6, 5}), 1) << "behind a fortification";
    game->campaign->unit_map->item({6, 5})->control_id = 2;
    EXPECT_EQ(rebuilt({6, 4}), 3) << "beside the army, gone over to the other side";
    game->campaign->unit_map->item({6, 5})->control_id = 1;
    game->campaign->trench_map->put(Ref<GameObject>(), {6, 3});
    EXPECT_EQ(rebuilt({6, 5}), 2) << "the fortification gone";
}

TEST_F(OpponentFogRebuilds, WithoutAResetTheOldMarksStayUnderTheNewOnes) {
    spotter(2, 2, {6, 3}, 3, 1);
    game->calculate_ai_fog_of_war(true);
    EXPECT_EQ(ai_fog({6, 3}), 3);
    EXPECT_EQ(ai_fog({6, 10}), 1);
    move({6, 3}, {6, 8});
    game->calculate_ai_fog_of_war(false);
    EXPECT_EQ(ai_fog({6, 3}), 3) << "where the corps stood";
    EXPECT_EQ(ai_fog({6, 8}), 3);
    EXPECT_EQ(ai_fog({6, 10}), 2);
    game->calculate_ai_fog_of_war(true);
    EXPECT_EQ(ai_fog({6, 3}), 1) << "out of its range now";
    EXPECT_EQ(ai_fog({6, 8}), 3);
}

}  // namespace
}  // namespace qz7::testing
