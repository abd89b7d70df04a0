// Readiness, morale, entrenchment, strikes and intercepts: the per-unit values of a turn start.
#include "tests/engine/paths/path_fixture.h"

namespace qz7::testing {
namespace {

// Each test sets just the values one rule reads, runs the calculation for a unit or a side, and
// reads the unit back. The calculations work on state that persists, so repeated calls build on
// each other and a test resets a value when it wants a new start.
class Attributes : public PathGame {
  public:
    // Takes the index of a record in the defence list, not a terrain id: the tests use 1 for bare
    // ground, 5 for terrain 3, 20 for a city and 22 for fortification 6.
    void me(int32_t record, int32_t value) { game->campaign->terrain_defence_list->i_th(record)->me = value; }
    Ref<Resource> town(int32_t id, P at) {
        auto r = make_ref<Resource>();
        r->id = id;
        r->strength = 10;
        game->campaign->resource_map->put(r, at);
        return r;
    }
    Ref<Fortification> trench(P at, int32_t id = 6) {
        auto f = make_ref<Fortification>();
        f->id = id;
        f->strength = 10;
        game->campaign->trench_map->put(f, at);
        return f;
    }
    Ref<Terrain> ground(P at, int32_t id) {
        auto t = overlay(1);
        t->id = id;
        game->campaign->terrain_map->put(t, at);
        return t;
    }
    void research(int32_t country_id, int32_t category, int32_t level) {
        country(country_id).research->level_array->put(level, category);
    }
    // The entrenchment after each of a number of Axis turn starts.
    std::vector<int32_t> dig(const Ref<LandUnit>& u, int turns) {
        std::vector<int32_t> seen;
        for (int i = 0; i < turns; ++i) {
            game->calculate_axis_entrenchment();
            seen.push_back(u->entrenchment);
        }
        return seen;
    }
    using V = std::vector<int32_t>;
};

TEST_F(Attributes, Readiness) {
    auto hq = place<Hq>(0, 1, {2, 2});
    hq->strength = 10;
    hq->hq_rating = 4;
    hq->morale = 8.0f;
    auto corps = place<LandUnit>(2, 1, {4, 4});
    corps->strength = 8;
    corps->morale = 6.0f;
    auto transport = place<Transport>(22, 1, {6, 4});
    transport->strength = 12;
    transport->morale = 7.0f;
    auto destroyer = place(18, 1, {8, 4});
    destroyer->strength = 6;
    destroyer->morale = 5.0f;

    // Half of strength plus rating, averaged with morale: ((10 + 4) / 2 + 8) / 2.
    EXPECT_FLOAT_EQ(game->calculate_unit_readiness(hq, {2, 2}), 7.5f);
    // Not attached, so no rating is added: (8 / 2 + 6) / 2.
    EXPECT_FLOAT_EQ(game->calculate_unit_readiness(corps, {4, 4}), 5.0f);
    // Strength above 10 counts as 10, which is why 12 and 10 give the same (10 / 2 + 7) / 2.
    EXPECT_FLOAT_EQ(game->calculate_unit_readiness(transport, {6, 4}), 6.0f);
    transport->strength = 10;
    EXPECT_FLOAT_EQ(game->calculate_unit_readiness(transport, {6, 4}), 6.0f);
    transport->strength = 4;
    EXPECT_FLOAT_EQ(game->calculate_unit_readiness(transport, {6, 4}), 4.5f);
    // The ship's strength is not halved: (6 + 5) / 2.
    EXPECT_FLOAT_EQ(game->calculate_unit_readiness(destroyer, {8, 4}), 5.5f);

    // Attached, the corps counts its headquarters' rating and experience, not its own experience.
    hq->hq_rating = 5;
    hq->experience = 2.0f;
    corps->experience = 3.0f;
    // The list holds tile positions, not units, so the corps is found by where it stands.
    hq->attached_unit_list->extend(P{4, 4});
    EXPECT_FLOAT_EQ(game->calculate_unit_readiness(corps, {4, 4}), 7.25f);  // ((8 + 5) / 2 + 6 + 2) / 2
}

TEST_F(Attributes, MoraleOfOneUnit) {
    struct Case {
        int32_t strength, supply;
        float morale;
        int32_t national;  // per mille of the initial national morale
        float expected;
    };
    const Case cases[] = {
        {10, 10, 10.0f, 1000, 10.0f},   // T = 2.5, V = 7.5 + 2.5
        {10, 10, 10.0f, 800, 9.0f},     // below 90 %: 0.9 V
        {10, 10, 10.0f, 1200, 11.0f},   // above 110 %: 1.1 V
        {10, 10, 10.0f, 1050, 10.5f},   // in between: scaled by the ratio
        {10, 10, 10.0f, 900, 9.0f},     // exactly 90 % is scaled
        {10, 0, 8.0f, 1000, 6.0f},      // out of supply: 0.75 m
        {14, 10, 10.0f, 1000, 10.0f},   // strength above 10 counts as 10
        {7, 10, 10.0f, 1000, 7.0f},     // T may be negative
        {10, 10, 20.0f, 1000, 15.0f},   // above the ceiling
        {10, 10, 15.0f, 1200, 15.46875f},  // at the ceiling the value is kept, even above it
        {10, 10, 0.5f, 1000, 1.675f},   // raised to 1.0 first
    };
    // One unit serves all rows. The result is returned and not stored, so a row only has to set
    // the inputs again.
    auto u = place<LandUnit>(2, 1, {4, 4});
    for (const Case& c : cases) {
        u->strength = c.strength;
        u->supply = c.supply;
        u->morale = c.morale;
        // Only the ratio to the initial value matters, and it is limited to the range 0.9 to 1.1.
        country(1).morale = c.national;
        country(1).initial_morale = 1000;
        EXPECT_FLOAT_EQ(game->calculate_individual_unit_morale(u), c.expected)
            << c.strength << " " << c.supply << " " << c.morale << " " << c.national;
    }
    // Left over from the last row, whose 0.5 was raised before the calculation; this check depends
    // on that row staying last.
    EXPECT_FLOAT_EQ(u->morale, 1.0f);  // the raise stays in the unit, the result is the caller's
}

TEST_F(Attributes, MoraleTakesTheControllersNationalMoraleAndTheCarriersAirGroup) {
    auto u = place<LandUnit>(2, 3, {4, 4});
    u->control_id = 1;
    u->morale = 10.0f;
    // The owner's ratio of 0.1 would pull the result down to 9.0, so 10.0 shows that country 1,
    // the controller, was asked.
    country(3).morale = 100;
    country(3).initial_morale = 1000;
    EXPECT_FLOAT_EQ(game->calculate_individual_unit_morale(u), 10.0f);

    auto carrier = place<Carrier>(19, 1, {6, 4});
    carrier->strength = 6;
    // The average of 7.5 is cut to 7, which then acts like the strength 7 row of the table above.
    carrier->carrier_strength = 9;  // (6 + 9) / 2 = 7
    carrier->morale = 10.0f;
    EXPECT_FLOAT_EQ(game->calculate_individual_unit_morale(carrier), 7.0f);
}

TEST_F(Attributes, MoraleOfEveryUnitAndAtGameStart) {
    auto axis = place<LandUnit>(2, 1, {2, 2});
    auto allied = place<LandUnit>(2, 2, {8, 6});
    for (auto& u : {axis, allied}) u->morale = 10.0f;
    game->campaign->axis_turn = false;
    game->calculate_unit_morale();
    EXPECT_FLOAT_EQ(axis->morale, 10.0f);
    EXPECT_FLOAT_EQ(allied->morale, 10.0f);
    axis->morale = 8.0f;
    axis->supply = 0;
    game->calculate_unit_morale();
    // The Axis unit changes although it is the Allied turn: 0.75 x 8. Morale is worked out for
    // both sides on each call.
    EXPECT_FLOAT_EQ(axis->morale, 6.0f);

    axis->supply = 7;
    allied->supply = 0;
    game->campaign->morale->initial_morale = 80;
    game->calculate_initial_unit_morale();
    EXPECT_FLOAT_EQ(axis->morale, 7.0f);
    EXPECT_FLOAT_EQ(allied->morale, 8.0f);
}

TEST_F(Attributes, AZeroInitialNationalMoraleFailsInsteadOfSpoilingEveryMorale) {
    auto u = place<LandUnit>(2, 1, {2, 2});
    u->morale = 10.0f;
    // The initial value is the divisor of the national ratio, and a zero would turn the result
    // into infinity or no number at all.
    country(1).initial_morale = 0;
    EXPECT_THROW(game->calculate_unit_morale(), Failure);
    // The inner calculation logs first and the caller after it, as the failure passes upwards. The
    // unit keeps its morale because nothing was stored before the throw.
    EXPECT_EQ(log(), (std::vector<std::string>{"calculate_individual_unit_morale", "calculate_unit_morale"}));
    EXPECT_FLOAT_EQ(u->morale, 10.0f);
}

TEST_F(Attributes, EntrenchmentGrowsOneStepToTheCeilingOfTheTile) {
    auto u = place<LandUnit>(2, 1, {4, 4});
    me(1, 2);
    EXPECT_EQ(dig(u, 3), (V{1, 2, 2}));
    u->entrenchment = 5;
    EXPECT_EQ(dig(u, 1), (V{5}));  // already above: left alone

    u->entrenchment = 0;
    ground({4, 4}, 3);
    me(5, 1);  // terrain 3 is record 5
    EXPECT_EQ(dig(u, 2), (V{1, 1}));
    town(4, {4, 4});
    me(20, 3);  // a city is record 20 and outranks the terrain
    // The unit still stands at 1 from the previous ground, so the first turn gives 2 and not 1.
    EXPECT_EQ(dig(u, 3), (V{2, 3, 3}));
}

TEST_F(Attributes, FortificationsJumpToHalfTheirCeilingWithTrenchWarfare) {
    auto u = place<LandUnit>(2, 1, {4, 4});
    town(4, {4, 4});
    trench({4, 4});
    // The city's ceiling is set low on purpose: growth beyond 1 shows that the fortification
    // outranks it.
    me(20, 1);
    me(22, 4);  // fortification 6 is record 22
    research(1, 14, 2);
    // The ceiling is the record's 4 plus research level 2, so 6. The first turn jumps to half of
    // that, 3, and later turns add one at a time.
    EXPECT_EQ(dig(u, 5), (V{3, 4, 5, 6, 6}));

    u->entrenchment = 0;
    me(22, 3);
    research(1, 14, 0);
    // Without research the ceiling is the bare 3, and its half, cut to 1, is no more than an
    // ordinary step.
    EXPECT_EQ(dig(u, 4), (V{1, 2, 3, 3}));

    // Something in the trench layer that is no resource hides the city as well.
    game->campaign->trench_map->put(overlay(1), P{4, 4});
    me(1, 2);
    u->entrenchment = 0;
    // Bare ground with its ceiling of 2 applies; had the city counted, growth would have stopped
    // at 1.
    EXPECT_EQ(dig(u, 3), (V{1, 2, 2}));
}

TEST_F(Attributes, EntrenchmentResearchOfMinorsAndTheSides) {
    auto minor = place<LandUnit>(2, 10, {4, 4});
    minor->control_id = 1;
    auto allied = place<AirFleet>(13, 2, {6, 4});
    trench({4, 4});
    trench({6, 4});
    me(22, 4);
    research(1, 14, 4);
    research(10, 14, 2);
    country(10).parent_id = 1;
    EXPECT_EQ(dig(minor, 1), (V{3}));  // its own level: (2 + 4) / 2
    minor->entrenchment = 0;
    // The flag switches the source of the level from the minor itself to its parent, raising the
    // ceiling from 6 to 8 and its half from 3 to 4.
    country(10).research->upgradeable_minors = true;
    EXPECT_EQ(dig(minor, 1), (V{4}));  // its parent's: (4 + 4) / 2
    EXPECT_EQ(allied->entrenchment, 0);
    game->calculate_allied_entrenchment();
    // Country 2 was given no research, yet the jump to half still happens: (4 + 0) / 2.
    EXPECT_EQ(allied->entrenchment, 2);  // air fleets dig in like land units
    EXPECT_EQ(minor->entrenchment, 4);
}

TEST_F(Attributes, StrikesAndInterceptsAreRefilledAtEveryTurnStart) {
    auto fleet = place<AirFleet>(13, 1, {2, 2});
    fleet->combat_target_info->srk = 1;
    fleet->combat_target_info->opr = 2;
    auto carrier = place<Carrier>(19, 2, {4, 2});
    carrier->combat_target_info->srk = 2;
    carrier->combat_target_info->opr = 3;
    auto corps = place<LandUnit>(2, 1, {6, 2});
    corps->combat_target_info->srk = 1;
    corps->combat_target_info->opr = 5;
    corps->intercepts = 7;
    // It is the Allied turn, yet the Axis fleet is refilled too. Aircraft and corps do not wait
    // for their own side, unlike the artillery in the next test.
    game->campaign->axis_turn = false;
    game->calculate_unit_strikes();
    // srk supplies the strikes and opr the intercepts.
    EXPECT_EQ(fleet->strikes, 1);
    EXPECT_EQ(fleet->intercepts, 2);
    EXPECT_EQ(carrier->strikes, 2);
    EXPECT_EQ(carrier->intercepts, 3);
    EXPECT_EQ(corps->strikes, 1);
    EXPECT_EQ(corps->intercepts, 7);  // only air fleets and carriers intercept
}

TEST_F(Attributes, ShellStocksGrowOnlyOnTheirOwnSidesTurn) {
    auto gun = place<Artillery>(9, 1, {2, 2});
    gun->combat_target_info->srk = 1;
    gun->combat_target_info->opr = 3;
    research(1, 15, 1);
    std::vector<int32_t> shells;
    for (int i = 0; i < 3; ++i) {
        game->calculate_unit_strikes();
        shells.push_back(gun->strikes);
    }
    // Each turn adds srk 1 and research level 1: 0 + 2, then 2 + 2 cut to 3, the value in opr,
    // where the stock stays.
    EXPECT_EQ(shells, (V{2, 3, 3}));
    EXPECT_EQ(gun->intercepts, 3);

    gun->strikes = 0;
    gun->reserve_shells = 2;
    game->calculate_unit_strikes();
    EXPECT_EQ(gun->strikes, 3);  // 2 from the reserve, + 1 + 1, cut to 3
    // The reserve is emptied even though only part of it fitted; the shell above the limit is
    // lost.
    EXPECT_EQ(gun->reserve_shells, 0);

    gun->strikes = 0;
    game->campaign->axis_turn = false;
    game->calculate_unit_strikes();
    EXPECT_EQ(gun->strikes, 0);
    // Ignores whose turn it is: the same gun that just got nothing now receives 1 + 1.
    game->calculate_initial_unit_strikes();  // the game start fills every stock
    EXPECT_EQ(gun->strikes, 2);
}

TEST_F(Attributes, NobodyStrikesOnceTheGameIsOver) {
    auto gun = place<Artillery>(10, 2, {2, 2});
    auto fleet = place<AirFleet>(13, 1, {4, 2});
    gun->combat_target_info->opr = 3;
    game->campaign->game_over = true;
    for (bool initial : {false, true}) {
        // Stocks are refilled before each call, so the zeros must come from that call. A finished
        // game clears what is left and does not merely stop the growth.
        gun->strikes = 2;
        fleet->strikes = 2;
        if (initial) {
            game->calculate_initial_unit_strikes();
        } else {
            game->calculate_unit_strikes();
        }
        EXPECT_EQ(gun->strikes, 0);
        EXPECT_EQ(fleet->strikes, 0);
    }
}

}  // namespace
}  // namespace qz7::testing
