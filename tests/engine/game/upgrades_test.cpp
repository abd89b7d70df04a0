#include "tests/engine/game/research_test_support.h"

namespace qz7::testing {
namespace {

class Upgrades : public ::testing::Test {
protected:
    void SetUp() override {
        game = make_game(CampaignBuilder(10, 8).build());
        for (int32_t id : {1, 2, 20}) set_upgrade_tables(country_of(*game, id), 10, 20, 30, 40);
        country_of(*game, 1).research->level_array->fill(1);
        country_of(*game, 1).mpp = 100;
    }
    Ref<Unit> corps(int32_t country, int32_t l1, int32_t l2, int32_t l3) {
        auto u = make_unit<Unit>(2, country);
        u->level_1 = l1;
        u->level_2 = l2;
        u->level_3 = l3;
        u->cost = 77;
        return u;
    }
    Ref<Game> game;
};

TEST_F(Upgrades, ResourcePermissionLevelAndPrice) {
    auto city = make_ref<Resource>();
    city->id = 4;
    struct Case {
        int32_t owner, holder, level, mpp;
        bool minors_flag, answer;
    };
    country_of(*game, 20).alignment = 2;
    for (const Case& c : {
             Case{2, 1, 0, 100, false, true},    // a major's tile: permitted, priced by the holder
             Case{2, 1, 1, 100, false, false},   // level already at the holder's radar level
             Case{2, 1, 0, 39, false, false},    // too few MPP for the price of 40
             Case{20, 2, 0, 100, false, false},  // a minor's tile in its own side's hands needs the flag
             Case{20, 2, 0, 100, true, false},   // ... and the holder (2) has radar level 0
             Case{20, 1, 0, 100, false, true},   // the same tile occupied by the other side
         }) {
        country_of(*game, 20).research->upgradeable_minors = c.minors_flag;
        country_of(*game, 1).mpp = c.mpp;
        country_of(*game, 2).mpp = c.mpp;
        city->level = c.level;
        EXPECT_EQ(game->upgradeable_resource(city, loose_tile(c.owner, c.holder)), c.answer)
            << c.owner << " " << c.holder << " " << c.level << " " << c.mpp;
    }
}

TEST_F(Upgrades, AFreeResourceLevelStillCostsOne) {
    set_upgrade_tables(country_of(*game, 1), 10, 20, 30, 0);
    auto city = make_ref<Resource>();
    city->id = 4;
    country_of(*game, 1).mpp = 0;
    EXPECT_FALSE(game->upgradeable_resource(city, loose_tile(1, 1)));
    country_of(*game, 1).mpp = 1;
    EXPECT_TRUE(game->upgradeable_resource(city, loose_tile(1, 1)));
}

TEST_F(Upgrades, UnitSlots) {
    struct Case {
        int32_t l1, l2, l3, mpp;
        bool ignore_mpp, answer;
    };
    for (const Case& c : {Case{1, 1, 1, 100, false, false},  // every level at the research level
                          Case{0, 1, 1, 100, false, true},   // level 1 behind
                          Case{1, 1, 2, 100, false, true},   // a level above the research level counts too
                          Case{0, 1, 1, 9, false, false},    // level 1 costs 10
                          Case{0, 1, 1, 0, true, true}}) {   // unless MPP are ignored
        country_of(*game, 1).mpp = c.mpp;
        auto u = corps(1, c.l1, c.l2, c.l3);
        EXPECT_EQ(game->upgradeable_unit(u, loose_tile(1, 1), c.ignore_mpp), c.answer)
            << c.l1 << c.l2 << c.l3 << c.mpp;
        EXPECT_EQ(u->cost, 77);
        EXPECT_EQ(u->level_1, c.l1);
    }
}

TEST_F(Upgrades, AFreeFirstLevelDoesNotCountButFreeLaterLevelsDo) {
    set_upgrade_tables(country_of(*game, 1), 0, 0, 0);
    EXPECT_FALSE(game->upgradeable_unit(corps(1, 0, 1, 1), loose_tile(1, 1), false));
    EXPECT_TRUE(game->upgradeable_unit(corps(1, 1, 0, 1), loose_tile(1, 1), false));
}

TEST_F(Upgrades, DisabledSlotsAndUnitsWithoutSlots) {
    disable_level(country_of(*game, 1), 2, 1);
    EXPECT_FALSE(game->upgradeable_unit(corps(1, 0, 1, 1), loose_tile(1, 1), false));
    for (int32_t type : {1, 21, 22, 23}) {
        auto u = make_unit<Unit>(type, 1);
        EXPECT_FALSE(game->upgradeable_unit(u, loose_tile(1, 1), true)) << type;
    }
}

TEST_F(Upgrades, MinorsUseTheirParentsResearchWhenMobilized) {
    Country& minor = country_of(*game, 20);
    minor.parent_id = 1;
    minor.alignment = 1;
    minor.research->upgradeable_minors = true;
    minor.research->level_array->fill(0);
    minor.mpp = 0;
    auto u = corps(20, 1, 1, 1);  // matches the parent's levels, not its own
    minor.mobilization = 100;
    EXPECT_FALSE(game->upgradeable_unit(u, loose_tile(0, 0), false));
    minor.mobilization = 50;
    EXPECT_FALSE(game->upgradeable_unit(u, loose_tile(0, 0), false));  // own levels 0 differ, but 0 MPP
    minor.mpp = 100;
    EXPECT_TRUE(game->upgradeable_unit(u, loose_tile(0, 0), false));
    minor.research->upgradeable_minors = false;
    EXPECT_FALSE(game->upgradeable_unit(u, loose_tile(0, 0), true));
}

TEST_F(Upgrades, TileRestriction) {
    auto u = corps(1, 0, 1, 1);
    EXPECT_TRUE(game->upgradeable_unit(u, loose_tile(0, 0), false));   // at sea
    EXPECT_TRUE(game->upgradeable_unit(u, loose_tile(2, 1), false));   // held by its own controller
    EXPECT_FALSE(game->upgradeable_unit(u, loose_tile(3, 3), false));  // someone else's land
    country_of(*game, 3).mobilization = 100;
    country_of(*game, 3).cooperative = true;
    country_of(*game, 1).cooperative = true;
    EXPECT_TRUE(game->upgradeable_unit(u, loose_tile(3, 3), false));
}

}  // namespace
}  // namespace qz7::testing
