// The computer's restrengthening: what the player is told, which damaged units each pass repairs and
// by which draws, elite points at full strength, ports and carriers, and what it is charged.
#include "tests/ai/economy_fixture.h"

namespace qz7::testing {
namespace {

// Expected prices come from the game's own cost calculation, so the tests pin down how many points
// are charged and at what factor, not the tables' figures. Tests that loop over cases call SetUp
// and TearDown by hand to give each case a fresh game; gtest still makes its own calls around the
// whole test, so both must bear being run repeatedly.
class RestrengtheningTest : public EconomyTest {
  protected:
    // The label tells which call spoke: "(S): " for the single-unit call, "(4): " for the special
    // land pass, and "(4E): " where that pass adds an elite point.
    std::string line(const char* label, const std::string& name) {
        return text("#RESTRENGTHENING=") + label + name;
    }
    // A factor of 1.0 is the full price; the port test uses 0.5 for a carrier's hull.
    int32_t unit_cost_of(const Ref<Unit>& u, int32_t points, float factor) {
        return game().calculate_reinforcement_cost(points, u, factor);
    }
};

TEST_F(RestrengtheningTest, TheLineShowsOnlyWhereThePlayerSeesTheTileUpClose) {
    struct Case {
        const char* name;
        std::function<void()> view;
        std::string unit_name;
        bool shown;
    };
    // The views are functions because each must act on the game that SetUp has just built, not on
    // the one alive when the table is made.
    const Case cases[] = {
        {"fog of war off", [] {}, "Guard", true},
        {"an unnamed unit by its kind", [] {}, "", true},
        {"fogged, unseen",
         [this] {
             fogged({4, 2}, Game::hidden_fog);
         },
         "Guard", false},
        {"fogged, seen from afar",
         [this] {
             fogged({4, 2}, Game::spotted_fog);
         },
         "Guard", false},
        {"fogged, seen up close",
         [this] {
             fogged({4, 2}, Game::own_fog);
         },
         "Guard", true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        SetUp();
        const Ref<Unit> corps = put(kEconomyGermany, Game::corps_id, {4, 2}, 6, k.unit_name);
        k.view();
        window().animate_restrengthening_of_unit({4, 2});
        const std::string name =
            k.unit_name.empty() ? window().unit_type_names()[Game::corps_id] : k.unit_name;
        EXPECT_EQ(ui().working_texts,
                  k.shown ? std::vector<std::string>{line("(S): ", name)} : std::vector<std::string>{});
        // The record is made whether or not the line is shown: type 8, tile 4,2 and 4 points,
        // which is 10 less the starting 6. Fog hides the text and must not stop the repair.
        EXPECT_EQ(played(), (std::vector<std::string>{"8:4,2 4"}));
        EXPECT_EQ(corps->strength, 10) << "the playback raises the strength";
        // Restrengthening uses up the unit's turn, so neither action points nor strikes may be
        // left.
        EXPECT_EQ(corps->action_points, 0);
        EXPECT_EQ(corps->strikes, 0);
        TearDown();
    }
}

// The draws are checked along with the outcome, since an extra or missing draw would shift every
// later result of the generator.
TEST_F(RestrengtheningTest, TheListPassRepairsBadDamageSurelyAndLightDamageByChance) {
    struct Case {
        const char* name;
        int32_t kind;
        int32_t strength;
        std::vector<RandomDraw> draws;
        const char* drawn;
        bool repaired;
    };
    // The cases fit one rule: the damage must reach the number drawn. A corps at 7 has lost 3,
    // enough for a 3 but not for a 4; at 8 it has lost 2, below even the lowest draw. At 5 the
    // loss equals the highest draw, and nothing is drawn. A headquarters first gets an easier draw
    // from 2 to 4, and on failing it the ordinary one as well.
    const Case cases[] = {
        {"a corps at 5", Game::corps_id, 5, {}, "", true},
        {"a corps at 9 never", Game::corps_id, 9, {{'i', 3, 5, 3}}, "i3,5", false},
        {"a corps at 8 never", Game::corps_id, 8, {{'i', 3, 5, 3}}, "i3,5", false},
        {"a corps at 7 on a 3", Game::corps_id, 7, {{'i', 3, 5, 3}}, "i3,5", true},
        {"a corps at 7 on a 4", Game::corps_id, 7, {{'i', 3, 5, 4}}, "i3,5", false},
        {"a headquarters at 8 on a first 2", Game::hq_id, 8, {{'i', 2, 4, 2}}, "i2,4", true},
        {"a headquarters at 8 on a first 3",
         Game::hq_id,
         8,
         {{'i', 2, 4, 3}, {'i', 3, 5, 3}},
         "i2,4 i3,5",
         false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        SetUp();
        const Ref<Unit> u = put(kEconomyGermany, k.kind, {4, 2}, k.strength);
        // Experience enough for an elite point: a unit that fails the threshold gets none.
        u->experience = 3.0f;
        // The pass walks this list, which SetUp leaves empty, so a unit that is not listed would
        // never be considered.
        listed({{4, 2}});
        // This comes after the unit is set up because it replaces the generator and clears the
        // trace; drawn() then holds the pass's own draws alone. With no draws wanted, the first
        // seed is taken.
        next_draws(k.draws);
        window().animate_restrengthening_of_land_units();
        EXPECT_EQ(drawn(), k.drawn);
        EXPECT_EQ(u->strength, k.repaired ? 10 : k.strength);
        EXPECT_EQ(replays.entries.size(), k.repaired ? 1u : 0u);
        TearDown();
    }
}

TEST_F(RestrengtheningTest, AUnitRepairedInItsCapitalIsDoneForTheTurn) {
    const Ref<Unit> corps = put(kEconomyGermany, Game::corps_id, kEconomyBerlin, 4);
    listed({kEconomyBerlin});
    window().animate_restrengthening_of_units_in_capitals();
    ASSERT_EQ(played(), (std::vector<std::string>{"8:2,2 6"}));
    // Knocking the strength back by hand gives the later passes damage to find, so a second record
    // would mean that a unit already handled this turn was repaired again.
    corps->strength = 4;
    window().animate_restrengthening_of_units_in_cities_and_fortifications();
    window().animate_restrengthening_of_land_units();
    window().animate_restrengthening_of_land_units_special();
    window().animate_restrengthening_of_naval_units_special();
    window().animate_restrengthening_of_unit(kEconomyBerlin);
    EXPECT_EQ(played().size(), 1u);
    EXPECT_EQ(corps->strength, 4);
}

TEST_F(RestrengtheningTest, TheSpecialPassGivesAnElitePointOnlyAtFullStrengthAndBooksOnlyThat) {
    const Ref<Unit> veteran = put(kEconomyGermany, Game::corps_id, {4, 1}, 10, "Guard");
    veteran->experience = 2.0f;
    const Ref<Unit> damaged = put(kEconomyGermany, Game::corps_id, {4, 3}, 5, "Line");
    damaged->experience = 2.0f;
    listed({{4, 1}, {4, 3}});
    // Both prices are taken before the pass, which changes the strength and experience of the
    // units they are calculated from.
    const int32_t elite_cost = game().calculate_elite_reinforcement_cost(1, veteran, 1.0f);
    const int32_t normal_cost = unit_cost_of(damaged, 5, 1.0f);
    window().animate_restrengthening_of_land_units_special();
    EXPECT_EQ(played(), (std::vector<std::string>{"8:4,1 1", "8:4,3 5"}));
    EXPECT_EQ(lines(), (std::vector<std::string>{line("(4E): ", "Guard"), line("(4): ", "Line")}));
    EXPECT_EQ(veteran->strength, 11);
    // The elite point leaves experience alone, while the 5 ordinary points below take the other
    // corps from 2.0 to 1.0.
    EXPECT_FLOAT_EQ(veteran->experience, 2.0f);
    EXPECT_EQ(damaged->strength, 10);
    EXPECT_FLOAT_EQ(damaged->experience, 1.0f);
    // The purse pays for both units, but the spending list records the elite point alone, so the
    // two figures differ by the ordinary repair.
    EXPECT_EQ(country(kEconomyGermany).mpp, 5000 - elite_cost - normal_cost);
    EXPECT_EQ(spent_on_units(kEconomyGermany), elite_cost);
    EXPECT_EQ(drawn(), "") << "the special pass takes no chances";
}

TEST_F(RestrengtheningTest, TownsAreRepairedOnlyUnderThreat) {
    // Being static, the position can be used in the lambdas below without a capture. It lies on
    // the coast row, so both a land tile and a sea tile adjoin it.
    static constexpr MapPosition town{6, 5};
    struct Case {
        const char* name;
        std::function<void()> threat;
        bool repaired;
    };
    // Either an enemy next to the town or an entry in one of the three lists is enough by itself.
    // The list cases place no enemy at all, which shows that the pass takes the lists as it finds
    // them.
    const Case cases[] = {
        {"no threat", [] {}, false},
        {"an enemy army beside it",
         [this] {
             put(kEconomyFrance, Game::army_id, {7, 5});
         },
         true},
        {"an enemy ship beside it",
         [this] {
             put(kEconomyFrance, Game::destroyer_id, {6, 6});
         },
         true},
        {"listed as threatened by land", [this] { game().sorted_threatened_city_by_land_list->extend(town); },
         true},
        {"listed as threatened from the air",
         [this] { game().sorted_threatened_city_by_air_list->extend(town); }, true},
        {"listed as threatened by sea", [this] { game().sorted_threatened_city_by_naval_list->extend(town); },
         true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        SetUp();
        place(Game::city_id, town, "Stettin");
        const Ref<Unit> corps = put(kEconomyGermany, Game::corps_id, town, 6);
        k.threat();
        window().animate_restrengthening_of_units_in_cities_and_fortifications();
        EXPECT_EQ(corps->strength, k.repaired ? 10 : 6);
        TearDown();
    }
}

TEST_F(RestrengtheningTest, PortsRepairWarshipsAndCarriersAircraftButNoTransports) {
    struct Case {
        const char* name;
        std::function<Ref<Unit>()> unit;
        std::function<void()> before;
        std::vector<std::string> records;
        float factor;
    };
    // The hull is always at 6, so the number of aircraft alone decides which part of the carrier
    // is repaired.
    const auto carrier = [this](int32_t aircraft) {
        const Ref<Carrier> c = put<Carrier>(kEconomyGermany, Game::carrier_id, kEconomyKiel, 6);
        c->carrier_strength = aircraft;
        return Ref<Unit>(c);
    };
    // Aircraft come first while they are at 6; at 7 the hull's turn comes, at half price. The last
    // two cases repeat the battleship that was repaired in the first, so the missing or threatened
    // capital is the only thing that can hold the repair back.
    const Case cases[] = {
        {"a battleship",
         [this] { return put(kEconomyGermany, Game::battleship_id, kEconomyKiel, 6); },
         [] {},
         {"8:3,5 4"},
         1.0f},
        {"a carrier with 6 aircraft: the aircraft", [&] { return carrier(6); }, [] {}, {"8:3,5 4+air"}, 1.0f},
        {"a carrier with 7 aircraft: the hull at half price",
         [&] { return carrier(7); },
         [] {},
         {"8:3,5 4"},
         0.5f},
        {"a transport never",
         [this] { return put(kEconomyGermany, Game::transport_id, kEconomyKiel, 6); },
         [] {},
         {},
         1.0f},
        {"a corps on the port",
         [this] { return put(kEconomyGermany, Game::corps_id, kEconomyKiel, 6); },
         [] {},
         {"8:3,5 4"},
         1.0f},
        {"no capital",
         [this] { return put(kEconomyGermany, Game::battleship_id, kEconomyKiel, 6); },
         [this] { country(kEconomyGermany).capitals_list->wipe_out(); },
         {},
         1.0f},
        {"the capital threatened",
         [this] { return put(kEconomyGermany, Game::battleship_id, kEconomyKiel, 6); },
         [this] { game().sorted_threatened_city_by_air_list->extend(kEconomyBerlin); },
         {},
         1.0f},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        SetUp();
        const Ref<Unit> u = k.unit();
        k.before();
        const bool aircraft = !k.records.empty() && k.records.front().ends_with("+air");
        // Each repaired case gains 4 points, from 6 to 10, whether in hull or aircraft. Where no
        // record is expected the charge must be 0, and the factor of that case is not used.
        const int32_t cost = k.records.empty() ? 0 : unit_cost_of(u, 4, k.factor);
        window().animate_restrengthening_of_naval_units_special();
        EXPECT_EQ(played(), k.records);
        EXPECT_EQ(country(kEconomyGermany).mpp, 5000 - cost);
        // A carrier whose aircraft were repaired must keep its hull at 6, because one visit mends
        // only one of the two. The carrier with 7 aircraft goes to the other branch, where the
        // hull is checked.
        if (const Ref<Carrier> c = u.as<Carrier>(); c && aircraft) {
            EXPECT_EQ(c->carrier_strength, 10);
            EXPECT_EQ(c->strength, 6);
        } else if (!k.records.empty()) {
            EXPECT_EQ(u->strength, 10);
        }
        TearDown();
    }
}

TEST_F(RestrengtheningTest, TheOrdinaryPortPassRepairsByChance) {
    for (const bool lucky : {true, false}) {
        SCOPED_TRACE(lucky ? "the draw came up" : "it did not");
        SetUp();
        const Ref<Unit> ship = put(kEconomyGermany, Game::battleship_id, kEconomyKiel, 6);
        // The same ship in the same port goes both ways; the single draw at 50 percent is all that
        // differs.
        next_draws({{'b', 50, 0, lucky}});
        window().animate_restrengthening_of_naval_units();
        EXPECT_EQ(drawn(), "b50");
        EXPECT_EQ(ship->strength, lucky ? 10 : 6);
        TearDown();
    }
}

TEST_F(RestrengtheningTest, TheChargeNeverExceedsTheMpp) {
    for (const int32_t mpp : {0, 99, 150, 260, 1000}) {
        SCOPED_TRACE(mpp);
        SetUp();
        const Ref<Unit> corps = put(kEconomyGermany, Game::corps_id, {4, 2}, 4);
        country(kEconomyGermany).mpp = mpp;
        // This is the divisor below, so the price of one point must not be 0. It is taken while
        // the corps is still at 4.
        const int32_t per_point = unit_cost_of(corps, 1, 1.0f);
        window().animate_restrengthening_of_unit({4, 2});
        const int32_t gained = corps->strength - 4;
        // The corps lacks 6 points, and the division drops what does not pay for a whole one. Were
        // a point to cost 25, 99 MPP would buy 3 points and 150 all 6.
        EXPECT_EQ(gained, std::min(6, mpp / per_point));
        EXPECT_GE(country(kEconomyGermany).mpp, 0);
        // With no MPP nothing is gained, and the price of 0 points must then be 0 too.
        EXPECT_EQ(country(kEconomyGermany).mpp, mpp - unit_cost_of(corps, gained, 1.0f));
        TearDown();
    }
}

}  // namespace
}  // namespace qz7::testing
