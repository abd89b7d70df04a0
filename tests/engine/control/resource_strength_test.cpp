/*
 * Checks how the strength of resources changes when a side is calculated. A flood starts from a
 * major's first capital or an industrial centre, spreads over admitted tiles and marks the
 * resources it reaches in connected_resource_map. That mark decides the rule: connected resources
 * climb towards the maximum of their kind, unconnected ones move towards a lower ceiling.
 * Occupation, active events, rail supply and the side to move alter the result, and the last test
 * checks the flood's admission rule on single pairs of tiles.
 */
#include "tests/engine/control/control_fixture.h"

namespace qz7::testing {
namespace {

// Major 1's capital stands at (1, 1); major 2's at (10, 6).
class ResourceStrength : public ControlMap {
protected:
    void SetUp() override {
        ControlMap::SetUp();
        // The loop variable hides the fixture's kind() in this scope, which is why the entry is
        // fetched through kind_entry().
        for (int32_t kind = 0; kind <= 7; ++kind) kind_entry(kind).max_strength = 10;
    }
    ResourceStruct& kind_entry(int32_t kind) { return this->kind(kind); }
    int32_t connected(MapPosition p) { return game->connected_resource_map->item(p); }
};

TEST_F(ResourceStrength, ConnectedResourceClimbsToTheTypeMaximum) {
    struct Case {
        int32_t before;
        bool axis_turn;
        int32_t after;
    };
    // On the side's own turn a connected resource gains one point, up to 10. Off turn it gains
    // nothing, but the cap still applies, so 12 drops to 10 either way. A negative strength stays
    // as it is, although the tile is still marked as connected.
    for (const Case& c : {Case{9, true, 10}, Case{10, true, 10}, Case{12, true, 10}, Case{-1, true, -1},
                          Case{0, true, 1}, Case{9, false, 9}, Case{12, false, 10}}) {
        Resource& city = place(4, {3, 4}, c.before);
        game->campaign->axis_turn = c.axis_turn;
        game->calculate_axis_resource_strength();
        EXPECT_EQ(city.strength, c.after) << c.before << " " << c.axis_turn;
        EXPECT_EQ(connected({3, 4}), 1);
    }
}

TEST_F(ResourceStrength, OccupiedConnectedResourceHasTheOwnersEfficiencyAsCeiling) {
    struct Case {
        int32_t maximum, efficiency, before, after;
    };
    // The ceiling is maximum * efficiency, with halves rounded up: 5 * 50 % = 2.5 gives 3 and 7 *
    // 50 % = 3.5 gives 4. Strength above it is cut in one step, 9 to 3, while strength below it
    // gains one, 2 to 3. A resource standing exactly at the ceiling also gains one, as 5 to 6
    // shows. With a maximum of 4 the strength does not move at all, neither from 9 nor from 1.
    for (const Case& c : {Case{5, 50, 9, 3}, Case{7, 50, 9, 4}, Case{10, 50, 9, 5}, Case{4, 50, 9, 9},
                          Case{5, 100, 5, 6}, Case{5, 50, 2, 3}, Case{4, 50, 1, 1}}) {
        // An Allied tile that major 1 holds, inside its own territory.
        hold({3, 4}, 2, 1);
        country(2).max_occupational_efficiency = c.efficiency;
        kind_entry(4).max_strength = c.maximum;
        Resource& city = place(4, {3, 4}, c.before);
        game->calculate_axis_resource_strength();
        EXPECT_EQ(city.strength, c.after) << c.maximum << " " << c.efficiency << " " << c.before;
    }
}

TEST_F(ResourceStrength, FortressSharesTheSeventhRuleEntry) {
    // Entry 7 is the one after the fortification's number; entry 8 goes unread here.
    game->campaign->resource_list->i_th(7)->max_strength = 3;
    // Two different maxima show which entry was used: the fortress ends at 3, where entry 8 would
    // have given 8. The fortification keeps its 10 and is not marked, even though it lies on the
    // same side's land.
    game->campaign->resource_list->i_th(8)->max_strength = 8;
    Resource& fortress = place(7, {3, 4}, 10);
    Resource& fortification = place(6, {4, 4}, 10);
    game->calculate_axis_resource_strength();
    EXPECT_EQ(fortress.strength, 3);
    EXPECT_EQ(fortification.strength, 10);
    EXPECT_EQ(connected({4, 4}), 0);
}

TEST_F(ResourceStrength, UnconnectedResourceClimbsToFive) {
    struct Case {
        int32_t owner, efficiency, before, after;
    };
    // Without a capital nothing is connected.
    for (const Case& c : {Case{1, 0, 3, 4}, Case{1, 0, 7, 5}, Case{1, 0, -1, 5}, Case{1, 0, 5, 5},
                          Case{2, 50, 9, 3}, Case{2, 50, 1, 2}, Case{2, 0, 9, 1}, Case{2, 0, -2, 1}}) {
        country(1).capitals_list->wipe_out();
        hold({3, 4}, c.owner, 1);
        country(2).max_occupational_efficiency = c.efficiency;
        Resource& city = place(4, {3, 4}, c.before);
        game->calculate_axis_resource_strength();
        EXPECT_EQ(city.strength, c.after) << c.owner << " " << c.efficiency << " " << c.before;
        EXPECT_EQ(connected({3, 4}), 0);
    }
}

TEST_F(ResourceStrength, NeutralHeldResourceGrowsForTheMajorItsOwnerFollows) {
    minor(30, 1, 3);
    // Both parents are set, so it is the owner's alignment that decides which major's calculation
    // applies.
    country(30).axis_parent_id = 1;
    country(30).allied_parent_id = 2;
    hold({3, 4}, 30, 9);
    Resource& city = place(4, {3, 4}, 2);
    // The growth does not depend on the turn: it is not the Axis turn, and the resource still goes
    // from 2 to 3.
    game->campaign->axis_turn = false;
    game->calculate_axis_resource_strength();
    EXPECT_EQ(city.strength, 3);
    game->calculate_allied_resource_strength();  // the owner is Axis: not the Allied major's
    EXPECT_EQ(city.strength, 3);
    // A minor's own resource that no flood reaches is nobody's business here.
    hold({3, 4}, 30, 30);
    game->calculate_axis_resource_strength();
    EXPECT_EQ(city.strength, 3);
}

TEST_F(ResourceStrength, ResourceNamedByAnActiveEventIsLeftAlone) {
    // Both cities lie within reach of the same flood, so the difference between 7 and 8 comes from
    // the event alone. The named tile is not even marked as connected.
    Resource& city = place(4, {3, 4}, 7);
    Resource& other = place(4, {4, 4}, 7);
    auto event = make_ref<ResourceEvent>();
    auto positions = make_ref<List<MapPosition>>();
    positions->extend({3, 4});
    event->list = positions;
    event->flag = true;
    game->campaign->resource_event_list->extend(event);
    game->calculate_axis_resource_strength();
    EXPECT_EQ(city.strength, 7);
    EXPECT_EQ(connected({3, 4}), 0);
    EXPECT_EQ(other.strength, 8);
    // A switched-off event stays in the list but no longer protects its tiles, so the city gains
    // its point on the next calculation.
    event->flag = false;
    game->calculate_axis_resource_strength();
    EXPECT_EQ(city.strength, 8);
}

TEST_F(ResourceStrength, FloodsStayOnTheirSidesLand) {
    // Major 2's land is not major 1's way; sea owned by nobody neither.
    Resource& allied = place(4, {7, 3}, 7);
    country(2).capitals_list->wipe_out();
    game->calculate_axis_resource_strength();
    EXPECT_EQ(allied.strength, 7);
    EXPECT_EQ(connected({7, 3}), 0);
    // A second capital never starts a flood; an industrial centre does.
    country(1).capitals_list->wipe_out();
    // The order matters: {3, 6} is the first capital, and once the enemy holds it, the still held
    // {1, 1} must not take its place as a start.
    country(1).capitals_list->extend({3, 6});
    country(1).capitals_list->extend({1, 1});
    hold({3, 6}, 1, 2);  // first capital lost to the enemy
    Resource& home = place(4, {2, 2}, 7);
    game->calculate_axis_resource_strength();
    EXPECT_EQ(connected({2, 2}), 0);
    // The same tile that failed as second capital now starts the flood, so the list it stands in
    // makes the difference.
    country(1).industrial_centers_list->extend({1, 1});
    game->calculate_axis_resource_strength();
    EXPECT_EQ(connected({2, 2}), 1);
    EXPECT_EQ(home.strength, 6);  // cut to 5 while unconnected, then one up once connected
}

TEST_F(ResourceStrength, RailSupplyLeavesOnlyStrongCellsAlongRailsBack) {
    struct Case {
        int32_t capital_strength;
        bool rail_back;
        int32_t after;
    };
    // Strength 9 makes the outcome plain: a connected city gains one and reaches 10, an
    // unconnected one is cut to 5. The tile the flood leaves needs strength 4, as 3 is too little,
    // and the rail on the tile entered must point back to it.
    for (const Case& c : {Case{4, true, 10}, Case{3, true, 5}, Case{4, false, 5}}) {
        game->campaign->rail_resource_supply = true;
        place(4, {1, 1}, c.capital_strength);
        Resource& city = place(4, {1, 2}, 9);
        auto rail = make_ref<Terrain>();
        rail->edge_id = c.rail_back ? 1 << 0 : 1 << 4;  // N leads back to the capital
        game->campaign->rail_map->put(rail, 1, 2);
        game->calculate_axis_resource_strength();
        EXPECT_EQ(city.strength, c.after) << c.capital_strength << " " << c.rail_back;
    }
}

TEST_F(ResourceStrength, AdmissionFollowsSurfaceSideAndTerrain) {
    struct Case {
        int32_t from_type, to_type, to_owner, to_controller, to_cost;
        bool admitted;
    };
    minor(20, 1, 1);
    // A movement cost of -1 closes a tile that is open at cost 0. From type 2 the flood may enter
    // type 3, but neither type 1 nor another type 2, even on the major's own ground. Enemy tiles
    // and those of a minor that does not cooperate are refused.
    for (const Case& c : {Case{1, 1, 1, 1, 0, true}, Case{1, 1, 1, 1, -1, false}, Case{1, 2, 0, 0, 0, false},
                          Case{2, 2, 1, 1, 0, false}, Case{2, 1, 1, 1, 0, false}, Case{2, 3, 1, 1, 0, true},
                          Case{1, 1, 2, 2, 0, false}, Case{1, 1, 20, 20, 0, false}}) {
        tile({3, 3}).type_id = c.from_type;
        tile({3, 4}).type_id = c.to_type;
        hold({3, 4}, c.to_owner, c.to_controller);
        auto terrain = make_ref<Terrain>();
        terrain->movement_cost = c.to_cost;
        game->campaign->terrain_map->put(terrain, 3, 4);
        // A new visited map for each check keeps earlier rows from influencing the answer.
        auto visited = IntegerMap::make(12, 8);
        EXPECT_EQ(game->queueable_resource_strength_tile(1, {3, 3}, {3, 4}, visited), c.admitted)
            << c.from_type << c.to_type << " " << c.to_owner << " " << c.to_cost;
    }
    // Tiles of a cooperative ally are open when both cooperate.
    country(20).cooperative = true;
    // The tiles are still as the last row left them: both of type 1, cost 0, the target owned and
    // held by minor 20. Only the cooperative flags change between these two checks, and one flag
    // alone is not enough.
    EXPECT_FALSE(game->queueable_resource_strength_tile(1, {3, 3}, {3, 4}, IntegerMap::make(12, 8)));
    country(1).cooperative = true;
    EXPECT_TRUE(game->queueable_resource_strength_tile(1, {3, 3}, {3, 4}, IntegerMap::make(12, 8)));
}

}  // namespace
}  // namespace qz7::testing
