// The convoy queries of the computer's hunters on an open sea: enemy convoy ports, raiders next to
// the side's own routes, and enemy routes.
#include "tests/engine/positions/position_fixture.h"

namespace qz7::testing {
namespace {

class ConvoyPositions : public PositionGame {
  public:
    static constexpr P kHunter{10, 8};

    void SetUp() override {
        surface_map(20, 16, 2);
        at_war(1, 2);
        one_region_each();
        game->active_convoy_event_list = make_ref<List<Ref<ConvoyEvent>>>();
        game->active_convoy_event_path_list = make_ref<List<Ref<PositionList>>>();
        hunter = place(18, 1, kHunter);
        hunter->combat_target_info->rm = 1;
    }
    // A convoy from source to destination along the route, sent by `sender` to `receiver`.
    void convoy(int32_t sender, int32_t receiver, P source, P destination, std::initializer_list<P> route) {
        auto c = make_ref<ConvoyEvent>();
        c->country_id = sender;
        c->transfer_id = receiver;
        c->source_position = source;
        c->destination_position = destination;
        game->active_convoy_event_list->extend(c);
        game->active_convoy_event_path_list->extend(positions(route));
    }
    // An Allied ship that raids: in the raider layer when it is a submarine, on the map otherwise.
    Ref<Unit> raider(int32_t kind, P at) {
        Ref<Unit> u;
        if (kind == 20) {
            u = make_unit<Sub>(kind, 2);
            game->campaign->raider_map->put(u, at);
        } else {
            u = place(kind, 2, at);
            u->raider = true;
        }
        u->combat_target_info->rm = 1;
        return u;
    }
    static std::string edge_text(const Ref<RaiderEdge>& e) {
        if (!e) return "none";
        return text(e->node1) + " " + text(e->node2) + ">" + text(e->node3);
    }
    std::string raider_found() { return edge_text(game->calculate_nearest_convoy_raider_position(kHunter)); }

    Ref<Unit> hunter;
};

TEST_F(ConvoyPositions, TheNearestPortOfAnEnemyConvoyInTheSameSea) {
    convoy(1, 1, {10, 5}, {10, 11}, {});   // the side's own
    convoy(2, 2, {13, 8}, {4, 8}, {});     // 3 and 6 away
    convoy(2, 2, {7, 8}, {16, 8}, {});     // 3 away too: the earlier stays
    EXPECT_EQ(text(game->calculate_nearest_convoy_port_position(kHunter, hunter)), "13,8");
    game->naval_connection_map->put(2, {13, 8});  // another sea
    EXPECT_EQ(text(game->calculate_nearest_convoy_port_position(kHunter, hunter)), "7,8");
}

// A surrendered sender's convoy still sails for its receiver; one bound for the hunter's own side
// is no enemy of it whatever sent it.
TEST_F(ConvoyPositions, AConvoySailsForItsReceiversSide) {
    country(3).alignment = 1;
    country(3).surrendered = true;
    convoy(3, 2, {13, 8}, {16, 8}, {});
    EXPECT_EQ(text(game->calculate_nearest_convoy_port_position(kHunter, hunter)), "13,8");
    country(3).surrendered = false;
    EXPECT_EQ(text(game->calculate_nearest_convoy_port_position(kHunter, hunter)), "none");
    convoy(2, 1, {13, 8}, {16, 8}, {});
    EXPECT_EQ(text(game->calculate_nearest_convoy_port_position(kHunter, hunter)), "none");
}

TEST_F(ConvoyPositions, TheRaiderNextToAnOwnRouteNearestTheHunter) {
    convoy(1, 1, {4, 4}, {16, 4}, {{6, 4}, {8, 4}, {10, 4}, {12, 4}});
    raider(20, {6, 3});
    raider(17, {10, 5});
    EXPECT_EQ(raider_found(), "10,5 4,4>16,4");
    game->campaign->unit_map->item(P{10, 5})->raider = false;  // a cruiser on its own business
    EXPECT_EQ(raider_found(), "6,3 4,4>16,4");
}

TEST_F(ConvoyPositions, RaidersOutOfSightDivedOrByTheMapFrameAreNotHunted) {
    convoy(1, 1, {4, 2}, {16, 2}, {{10, 0}, {12, 4}});
    raider(17, {10, 1});  // next to a route tile on the frame only
    EXPECT_EQ(raider_found(), "none");

    raider(17, {12, 5});
    game->options->fog_of_war = true;
    game->campaign->fog_of_war_map->put(1, {12, 5});
    EXPECT_EQ(raider_found(), "none");
    game->campaign->fog_of_war_map->put(2, {12, 5});
    EXPECT_EQ(raider_found(), "12,5 4,2>16,2");

    game->remove_unit({12, 5});
    raider(20, {12, 5}).as<Sub>()->mode = 1;
    EXPECT_EQ(raider_found(), "none");
}

TEST_F(ConvoyPositions, OnlyEnemyRoutesCountForTheRoutePositionTest) {
    convoy(1, 1, {4, 4}, {16, 4}, {{8, 4}, {10, 4}});
    EXPECT_FALSE(game->is_enemy_convoy_path_position({10, 5}, hunter));
    convoy(2, 2, {4, 12}, {16, 12}, {{8, 12}, {10, 12}});
    EXPECT_TRUE(game->is_enemy_convoy_path_position({10, 11}, hunter));
    EXPECT_FALSE(game->is_enemy_convoy_path_position({10, 10}, hunter));
}

TEST_F(ConvoyPositions, TheRaiderSearchNeedsAHunter) {
    EXPECT_THROW(game->calculate_nearest_convoy_raider_position({3, 3}), Failure);
    EXPECT_EQ(log(), std::vector<std::string>{"calculate_nearest_convoy_raider_position"});
}

}  // namespace
}  // namespace qz7::testing
