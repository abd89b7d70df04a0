// The target chooser around its rules: the weather that grounds flyers, and which rule group an
// attacker gets.
#include "tests/engine/targets/target_fixture.h"

namespace qz7::testing {
namespace {

class WeakestTarget : public TargetGame {};

// The snowed-in tile leaves the caller's own list for a flying attacker, whichever target is chosen.
TEST_F(WeakestTarget, BadWeatherTakesTilesOutOfAFlyersList) {
    const struct {
        int32_t kind;
        bool tuvo;
        bool weather;
        const char* left;
    } cases[] = {
        {13, false, true, "5,3"},        // air fleet
        {14, false, true, "5,3"},        // tactical bombers
        {15, false, true, "5,3"},        // strategic bombers
        {11, false, true, "5,3"},        // airships fly in their own era
        {11, true, true, "4,3 5,3"},     // and are ground troops in the other
        {19, false, true, "5,3"},        // a carrier's planes
        {10, false, true, "4,3 5,3"},    // a rail gun
        {3, false, true, "4,3 5,3"},     // an army
        {13, false, false, "4,3 5,3"},   // weather switched off
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        SetUp();
        game->campaign->tuvo = c.tuvo;
        climate(0, 2);
        game->options->weather = c.weather;
        game->campaign->weather_map->fill(0);
        game->campaign->weather_map->put(1, kNorth);
        place<Unit>(c.kind, 1, kAttacker);
        const Ref<PositionList> list = positions({kNorth, kNorthEast});
        game->calculate_weakest_attackable_enemy_position(kAttacker, list, false);
        EXPECT_EQ(text(list), c.left);
    }
}

TEST_F(WeakestTarget, RainAndSandstormsGroundFlyersTooButStormsAtSeaDoNot) {
    for (const auto& [secondary, sea, left] :
         {std::tuple{1, 0, ""}, std::tuple{3, 0, ""}, std::tuple{0, 1, "4,3"}, std::tuple{0, 2, "4,3"}}) {
        SCOPED_TRACE(secondary);
        SetUp();
        weather(true, secondary, sea);
        game->campaign->weather_map->put(1, kNorth);
        place<AirFleet>(13, 1, kAttacker);
        const Ref<PositionList> list = positions({kNorth});
        game->calculate_weakest_attackable_enemy_position(kAttacker, list, false);
        EXPECT_EQ(text(list), left);
    }
}

// An attacker of no class chooses nothing, even a sure kill.
TEST_F(WeakestTarget, AttackersOfNoClassChooseNothing) {
    for (const auto& [kind, type_id] : {std::pair{3, 0}}) {
        SCOPED_TRACE(kind);
        SetUp();
        enemy(kNorth, 10, 1, 8);
        place<Unit>(kind, 1, kAttacker)->type_id = type_id;
        game->combat_mode = 9;
        EXPECT_EQ(text(choose({kNorth})), "none");
        EXPECT_EQ(game->combat_mode, 0);
        EXPECT_EQ(drawn(), "");
    }
    // Artillery takes the land rules.
    SetUp();
    enemy(kNorth, 10, 1, 8);
    place<Artillery>(9, 1, kAttacker);
    EXPECT_EQ(text(choose({kNorth})), "4,3");
    EXPECT_EQ(game->combat_mode, 13);
}

}  // namespace
}  // namespace qz7::testing
