// The readiest supporting unit of a kind among the countries that take part.
#include "tests/engine/ranges/range_fixture.h"

namespace qz7::testing {
namespace {

// The target is (6, 6) in both anti-aircraft and artillery queries here. One step along a row
// changes x by 2, so (8, 6) and (4, 6) are one step away, (10, 6) and (2, 6) two.
class CoveringUnits : public RangeGame {
  public:
    void SetUp() override {
        RangeGame::SetUp();
        for (int32_t id : {1, 2, 4}) cooperative(id);
        ally(4, 2);
    }
    std::optional<MapPosition> anti_air() {
        return game->enemy_anti_air_position_within_range_of_position({6, 6}, 1, 1, true);
    }
};

TEST_F(CoveringUnits, ReadiestUnitLowerCountryFirstOnTies) {
    EXPECT_EQ(text(anti_air()), "none");
    auto a = striker(8, 2, {10, 6}, 3.0f);
    auto b = striker(8, 2, {4, 6}, 3.0f);
    // All three units reach the target with a range of 3, so distance decides nothing and the
    // answers below depend on war, readiness and order.
    auto c = striker(8, 4, {2, 6}, 3.0f);
    EXPECT_EQ(text(anti_air()), "none");  // no war yet
    at_war(1, 2);
    at_war(1, 4);
    EXPECT_EQ(text(anti_air()), "4,6");   // equal readiness: country 2 first, then its lower column
    // One extra point of strength outweighs the scan order that gave (4, 6) before.
    a->strength = 11;
    EXPECT_EQ(text(anti_air()), "10,6");
    // Country 4 is scanned after country 2 but still wins, since order only settles ties.
    c->strength = 12;
    EXPECT_EQ(text(anti_air()), "2,6");
    // Readiness adds morale to strength, so a morale of -12 on strength 12 gives 0.
    for (auto& u : {a, b, c}) u->morale = -u->strength;
    EXPECT_EQ(text(anti_air()), "none");  // readiness 0 never wins
}

TEST_F(CoveringUnits, EnemyMinorsSupportOnlyWhatTheyOwn) {
    ally(10, 2, 0);
    cooperative(10);
    auto gun = striker<Artillery>(9, 10, {8, 6}, 1.0f);
    // The query asks for ready guns, and artillery needs a strike left to be ready.
    gun->strikes = 1;
    const auto artillery = [&] {
        return text(game->enemy_artillery_position_within_range_of_position({6, 6}, 1, 1, true));
    };
    EXPECT_EQ(artillery(), "none");
    // The gun of country 10 has been in range all along; owning the target tile is what lets it
    // support.
    tile({6, 6}).country_id = 10;
    EXPECT_EQ(artillery(), "8,6");
    place(2, 1, {6, 6});
    EXPECT_EQ(artillery(), "none");  // the unit there decides the defender
}

TEST_F(CoveringUnits, AirMembersNeedFullMobilizationOfMajors) {
    auto fleet = striker<AirFleet>(13, 2, {8, 6}, 3.0f);
    fleet->mode = 1;
    at_war(1, 2);
    const auto enemy_air = [&] {
        return text(game->enemy_air_fleet_position_within_range_of_position({6, 6}, 1, true, true, true, false,
                                                                             false));
    };
    EXPECT_EQ(enemy_air(), "8,6");
    // One point short of full mobilization already drops the fleet.
    country(2).mobilization = 99;
    EXPECT_EQ(enemy_air(), "none");
    country(2).mobilization = 100;

    // With the turn flipped, country 2 is on the friendly side, so its fleet is now looked up
    // through the friendly query.
    game->campaign->axis_turn = false;
    const auto friendly_air = [&](int32_t country_id) {
        return text(game->friendly_air_fleet_position_within_range_of_position({6, 6}, country_id, 2, false, true,
                                                                                false, true, false));
    };
    fleet->mode = 2;
    // Country 0 leaves the war condition out, while 3 and 1 below apply it.
    EXPECT_EQ(friendly_air(0), "8,6");
    EXPECT_EQ(friendly_air(3), "none");  // a country no friendly major is at war with
    EXPECT_EQ(friendly_air(1), "8,6");
}

}  // namespace
}  // namespace qz7::testing
