// A land unit's move with surprise contact and its attacks: the hidden enemy met without a draw, the
// defensive fire of artillery, and what the sequences charge in strikes and action points.
#include <functional>

#include "ai/land_combat/attack_sequences.h"
#include "engine/hex/hex_grid.h"
#include "tests/ai/land_war_fixture.h"

namespace qz7::testing {
namespace {

class LandUnitAttack : public LandWarTest {
  public:
    static constexpr MapPosition kStart{6, 4};
    static constexpr MapPosition kTo{8, 4};
    static constexpr MapPosition kBeyond{10, 4};

    Ref<LandUnit> german(int32_t kind, MapPosition at = kStart) {
        const Ref<LandUnit> u = put<LandUnit>(kOpportunityGermany, kind, at);
        u->combat_target_info->sa = 4.0f;
        return u;
    }
    Ref<Unit> hidden(int32_t kind, MapPosition at) {
        const Ref<Unit> u = enemy(kind, at);
        campaign().fog_of_war_map->put(1, at);
        return u;
    }
    // A French army that holds out and hits back little.
    Ref<Unit> army(MapPosition at) {
        const Ref<Unit> a = enemy(Game::army_id, at, 12);
        a->combat_target_info->sa = 1.0f;
        a->combat_target_info->sd = 1.0f;
        return a;
    }
    MainWindow::LandUnitMoveResult move(bool attack_after_contact = true) {
        range_of(kStart);
        return window().animate_land_unit_move(kStart, kTo, attack_after_contact);
    }
    void fog() {
        game().options->fog_of_war = true;
        campaign().fog_of_war_map->fill(0);
    }
    bool drew_a_boolean() const { return drawn().find('b') != std::string::npos; }
};

TEST_F(LandUnitAttack, WithoutFogOfWarThereIsNoContact) {
    hidden(Game::army_id, kBeyond);
    german(Game::corps_id);
    const MainWindow::LandUnitMoveResult m = move();
    EXPECT_EQ(m.destination, kTo);
    EXPECT_FALSE(m.contact);
    EXPECT_EQ(played(), std::vector<std::string>{"4:6,4>8,4"});
    EXPECT_EQ(ui().count("draw_unit_selection_highlight_on_map_surface"), 0);
}

// The hidden army gains by striking first: it does, and the moved unit makes no attack. The meeting
// needs no draw.
TEST_F(LandUnitAttack, AHiddenEnemyThatGainsStrikesFirstWithoutADraw) {
    fog();
    hidden(Game::army_id, kBeyond);
    const Ref<LandUnit> u = german(Game::corps_id);
    u->strikes = 2;
    for (const bool messages : {true, false}) {
        SCOPED_TRACE(messages);
        if (!messages) {
            TearDown();
            SetUp();
            fog();
            hidden(Game::army_id, kBeyond);
            german(Game::corps_id)->strikes = 2;
        }
        window().messages_ai_turn = messages;
        const MainWindow::LandUnitMoveResult m = move();
        EXPECT_TRUE(m.contact);
        EXPECT_EQ(m.current_target, std::optional<MapPosition>(kBeyond));
        const std::vector<std::string> records = played();
        ASSERT_EQ(records.size(), 2u);
        EXPECT_EQ(records[0], "4:6,4>8,4");
        EXPECT_EQ(records[1].substr(0, 10), "0:10,4>8,4");
        EXPECT_EQ(ui().dialogs.size(), messages ? 1u : 0u);
        EXPECT_EQ(ui().count("draw_unit_selection_highlight_on_map_surface"), 1);
        EXPECT_FALSE(drew_a_boolean());
    }
}

// A hidden garrison would lose more than it inflicts: it holds still, and the unit that moved to
// attack attacks once, without the covering guns firing and without spending a strike.
TEST_F(LandUnitAttack, AHiddenEnemyThatWouldLoseLetsTheMovedUnitAttackOnce) {
    fog();
    hidden(Game::garrison_id, kBeyond);
    const Ref<Unit> guns = enemy(Game::artillery_id, {12, 4});
    guns->strikes = 1;
    dynamic_cast<Artillery&>(*guns).set_mode(Game::covering_artillery_mode);
    const Ref<LandUnit> u = german(Game::corps_id);
    u->strikes = 2;
    const MainWindow::LandUnitMoveResult m = move();
    EXPECT_TRUE(m.contact);
    EXPECT_EQ(fights(), std::vector<std::string>{"0:8,4>10,4"});
    EXPECT_EQ(m.current_target, std::optional<MapPosition>(kBeyond));
    EXPECT_EQ(u->strikes, 2);
    EXPECT_EQ(guns->strikes, 1);
    // After an advance the unit makes no attack of its own.
    TearDown();
    SetUp();
    fog();
    hidden(Game::garrison_id, kBeyond);
    german(Game::corps_id);
    EXPECT_TRUE(move(false).contact);
    EXPECT_TRUE(fights().empty());
}

// An artillery target fires on its attacker by itself only when it is fit to: strength above 4,
// action points and a strike; each fire costs it a strike, and its last one its action points.
TEST_F(LandUnitAttack, AnArtilleryTargetFiresOnlyWhenFitTo) {
    struct Case {
        const char* name;
        int32_t strength, action_points, strikes;
        bool fires;
    };
    for (const Case& c : {Case{"strength 4", 4, 3, 2, false}, Case{"strength 5", 5, 3, 2, true},
                          Case{"strength 5, its last strike", 5, 3, 1, true},
                          Case{"no action points", 5, 0, 2, false}, Case{"no strikes", 5, 3, 0, false}}) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        const Ref<Unit> guns = enemy(Game::artillery_id, {7, 4}, c.strength);
        guns->action_points = c.action_points;
        guns->strikes = c.strikes;
        german(Game::corps_id);
        window().animate_land_unit_attack(kStart, {7, 4}, Ref<MapEdge>(), false);
        const std::vector<std::string> f = fights();
        ASSERT_FALSE(f.empty());
        EXPECT_EQ(f.front() == "14:7,4>6,4", c.fires) << f.front();
        if (c.fires) {
            EXPECT_EQ(guns->strikes, c.strikes - 1);
            EXPECT_EQ(guns->action_points, c.strikes == 1 ? 0 : c.action_points);
        }
    }
}

TEST_F(LandUnitAttack, FireThatDestroysTheAttackerEndsTheSequence) {
    const Ref<Unit> guns = enemy(Game::artillery_id, {7, 4}, 5);
    guns->combat_target_info->sa = 20.0f;
    guns->strikes = 1;
    const Ref<LandUnit> u = german(Game::corps_id);
    u->strength = 6;
    u->strikes = 3;
    const std::optional<MapPosition> current =
        attack_from_own_tile(window(), kStart, MapPosition{7, 4}, Ref<MapEdge>(), AttackRepeat::while_strikes_last);
    EXPECT_EQ(fights(), std::vector<std::string>{"14:7,4>6,4"});
    EXPECT_FALSE(game().has_unit(kStart));
    EXPECT_EQ(u->strikes, 0);
    EXPECT_EQ(current, std::optional<MapPosition>({7, 4}));
}

// Against an army that holds out, three strikes are spent one by one, or all at once.
TEST_F(LandUnitAttack, StrikesAreSpentOneByOneOrAllAtOnce) {
    for (const AttackRepeat repeat : {AttackRepeat::while_strikes_last, AttackRepeat::once}) {
        SCOPED_TRACE(repeat == AttackRepeat::once ? "once" : "repeated");
        TearDown();
        SetUp();
        army({7, 4});
        const Ref<LandUnit> u = german(Game::corps_id);
        u->strikes = 3;
        std::vector<int32_t> seen;
        window().replay_tap = [&](const Ref<ReplayStruct>& r) {
            if (r->type != 4) seen.push_back(u->strikes);
        };
        attack_after_move(window(), kStart, MapPosition{7, 4}, Ref<MapEdge>(), repeat);
        EXPECT_EQ(seen, (repeat == AttackRepeat::once ? std::vector<int32_t>{3} : std::vector<int32_t>{3, 2, 1}));
        EXPECT_EQ(u->strikes, 0);
        window().replay_tap = nullptr;
    }
}

// Once its target has fallen, a unit that moved to attack searches for the next one once; the land
// combat pass asks the search a second time and takes its second answer. In this scene a search draws
// twice (the value floors of the sure kill and of the weakest enemy, both "i2,3"), so the draws the
// searches make tell how often they were asked; the combats' own draws are left out.
TEST_F(LandUnitAttack, TheNextTargetIsSearchedForOnceOrAskedTwice) {
    struct Case {
        const char* name;
        std::function<void(LandUnitAttack&)> attack;
        int64_t searches;
    };
    const Case cases[] = {
        {"after a move, outside the land combat pass",
         [](LandUnitAttack& t) {
             attack_after_move(t.window(), kStart, MapPosition{7, 4}, Ref<MapEdge>(),
                               AttackRepeat::while_strikes_last);
         },
         1},
        {"after a move, in the land combat pass",
         [](LandUnitAttack& t) {
             attack_after_move(t.window(), kStart, MapPosition{7, 4}, Ref<MapEdge>(),
                               AttackRepeat::while_strikes_last, NextTargetSearch::asked_twice);
         },
         2},
        {"from the unit's own tile, in the land combat pass",
         [](LandUnitAttack& t) {
             attack_from_own_tile(t.window(), kStart, MapPosition{7, 4}, Ref<MapEdge>(),
                                  AttackRepeat::while_strikes_last);
         },
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        enemy(Game::garrison_id, {7, 4}, 1);
        const MapPosition beside = neighbour(kStart, Direction::n);
        army(beside);
        const Ref<LandUnit> u = german(Game::corps_id);
        u->strikes = 2;
        reset_query_counts();
        headless.draws.clear();
        c.attack(*this);
        const std::string second = "0:6,4>" + std::to_string(beside.x) + "," + std::to_string(beside.y);
        EXPECT_EQ(fights(), (std::vector<std::string>{"0:6,4>7,4", second}));
        EXPECT_EQ(query_count("calculate_weakest_attackable_enemy_position"), c.searches);
        std::vector<RandomDraw> floors;
        for (const RandomDraw& d : headless.draws)
            if (d.a >= 0 && d.b == d.a + 1) floors.push_back(d);
        ASSERT_EQ(floors.size(), static_cast<size_t>(2 * c.searches)) << drawn();
        for (const RandomDraw& d : floors) EXPECT_EQ(std::make_pair(d.a, d.b), std::make_pair(2, 3));
    }
}

// An attack from the unit's own tile: guns and anti-air spend every action point, and so does
// cavalry where it supports; the others the movement cost list's entry 16 (2 here), never below 0.
TEST_F(LandUnitAttack, AnAttackFromTheOwnTileCostsActionPoints) {
    struct Case {
        const char* name;
        int32_t kind;
        bool tuvo;
        int32_t before, after;
    };
    const Case cases[] = {
        {"corps", Game::corps_id, false, 5, 3},          {"corps with one left", Game::corps_id, false, 1, 0},
        {"anti-air", Game::anti_air_id, false, 5, 0},    {"artillery", Game::artillery_id, false, 5, 0},
        {"rail gun", Game::rail_gun_id, false, 5, 0},    {"cavalry", Game::cavalry_id, false, 5, 3},
        {"cavalry in the other era", Game::cavalry_id, true, 5, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        campaign().movement_cost_list->put_i_th(2, Game::attack_cost_entry);
        campaign().tuvo = c.tuvo;
        army({7, 4});
        const Ref<LandUnit> u = german(c.kind);
        u->action_points = c.before;
        u->strikes = 1;
        attack_from_own_tile(window(), kStart, MapPosition{7, 4}, Ref<MapEdge>(), AttackRepeat::once);
        EXPECT_FALSE(fights().empty());
        EXPECT_EQ(u->action_points, c.after);
        EXPECT_EQ(u->strikes, 0);
    }
}

}  // namespace
}  // namespace qz7::testing
