// Rivers between the two tiles of an attack, the kinds they do not hinder, and fortified sides.
#include "tests/engine/combat/combat_fixture.h"

namespace qz7::testing {
namespace {

class RiverEdges : public CombatGame {
  public:
    struct Answers {
        bool defender_bank;
        bool attacker_bank;
        bool across;
        bool operator==(const Answers&) const = default;
    };
    Answers ask(P from, P to, const Ref<Unit>& u) {
        return {game->is_river_tile_on_defender_position(from, to, u),
                game->is_river_tile_on_attacker_position(from, to, u),
                game->is_attack_across_a_river(from, to, u)};
    }
    Ref<Unit> of_kind(int32_t kind) {
        auto u = make_unit<Unit>(kind, 1);
        return u;
    }
};

TEST_F(RiverEdges, EachBankCountsOnItsOwnFacingSide) {
    auto corps = of_kind(2);
    const P a{4, 5};  // an even column
    // Defender north (k 0), north-east (k 1) and east (k 2) of the attacker.
    const struct {
        P defender;
        int32_t k;
    } sides[] = {{{4, 4}, 0}, {{5, 4}, 1}, {{6, 5}, 2}, {{5, 5}, 3}, {{4, 6}, 4}, {{3, 5}, 5}, {{2, 5}, 6}, {{3, 4}, 7}};
    for (const auto& s : sides) {
        SCOPED_TRACE(s.k);
        reset();
        river(s.defender, 1 << ((s.k + 4) % 8));
        EXPECT_EQ(ask(a, s.defender, corps), (Answers{true, false, true}));
        river(s.defender, 0xff & ~(1 << ((s.k + 4) % 8)));
        EXPECT_EQ(ask(a, s.defender, corps), (Answers{false, false, false}));
        river(a, 1 << s.k);
        EXPECT_EQ(ask(a, s.defender, corps), (Answers{false, true, true}));
    }
}

TEST_F(RiverEdges, OddColumnsTakeTheirOwnDiagonals) {
    auto corps = of_kind(2);
    river(P{6, 5}, 1 << 5);  // NE of (5, 5) is (6, 5); its SW side faces back
    river(P{6, 4}, 1 << 5);  // what NE would be from an even column
    EXPECT_TRUE(game->is_river_tile_on_defender_position({5, 5}, {6, 5}, corps));
    EXPECT_FALSE(game->is_river_tile_on_defender_position({5, 5}, {6, 4}, corps));
}

TEST_F(RiverEdges, FarOrEqualPositionsAndTilesWithoutRiverAnswerNo) {
    auto corps = of_kind(2);
    river(P{4, 3}, 0xff);
    river(P{4, 5}, 0xff);
    EXPECT_EQ(ask({4, 5}, {4, 3}, corps), (Answers{false, false, false}));
    EXPECT_EQ(ask({4, 5}, {4, 5}, corps), (Answers{false, false, false}));
    EXPECT_EQ(ask({6, 6}, {6, 5}, corps), (Answers{false, false, false}));
    // Without a river on either tile the unit is not even looked at.
    EXPECT_EQ(ask({8, 6}, {8, 5}, Ref<Unit>()), (Answers{false, false, false}));
    EXPECT_THROW(game->is_attack_across_a_river({4, 5}, {4, 4}, Ref<Unit>()), Failure);
    EXPECT_EQ(log(), std::vector<std::string>{"is_attack_across_a_river"});
}

TEST_F(RiverEdges, RangedAirAndNavalKindsAreExemptAsDocumented) {
    const P a{4, 5};
    const P d{4, 4};
    river(d, 1 << 4);
    river(a, 1 << 0);
    for (int32_t kind : {9, 10, 11, 13, 14, 15}) {
        SCOPED_TRACE(kind);
        EXPECT_EQ(ask(a, d, of_kind(kind)), (Answers{false, false, false}));
    }
    for (int32_t kind : {16, 17, 18}) {
        SCOPED_TRACE(kind);
        EXPECT_EQ(ask(a, d, of_kind(kind)), (Answers{false, false, true}));
    }
    EXPECT_EQ(ask(a, d, of_kind(19)), (Answers{false, false, true}));
    river(a, 0);
    EXPECT_EQ(ask(a, d, of_kind(19)), (Answers{false, false, false}));  // the defender's bank does not stop planes
    EXPECT_EQ(ask(a, d, of_kind(16)), (Answers{false, false, true}));
}

TEST_F(RiverEdges, AFortifiedSideFacesOnlyItsOwnDirection) {
    auto fort = fortification({4, 4}, 1 << 0);
    EXPECT_TRUE(game->is_attack_against_fortress_edge({4, 3}, {4, 4}, fort));   // from the north
    EXPECT_FALSE(game->is_attack_against_fortress_edge({4, 5}, {4, 4}, fort));  // from the south
    EXPECT_TRUE(game->is_attack_against_fortress_edge({4, 6}, {4, 4}, fort));   // not a neighbour
    EXPECT_TRUE(game->is_attack_against_fortress_edge({4, 5}, {4, 4}, resource(7, {4, 4})));
    EXPECT_TRUE(game->is_attack_against_fortress_edge({4, 5}, {4, 4}, Ref<Object>()));
}

}  // namespace
}  // namespace qz7::testing
