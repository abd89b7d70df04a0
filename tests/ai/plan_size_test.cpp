// Whether a fortify or build-up plan could gather its size before it starts: which units count for
// each kind, and which marked ones its steal code opens.
#include "tests/ai/scripted_plan_fixture.h"

namespace qz7::testing {
namespace {

using PlanSizeTest = ScriptedPlanTest;

// The test puts no unit down, so a size of 3 would be out of reach if these kinds were counted.
// Fortify is counted, and gets 0 to show that a size of nothing is met by nothing.
TEST_F(PlanSizeTest, KindsWithoutASizeTestAndSizeZeroNeverFail) {
    for (const char* name : {"Garrison", "Offensive", "Defensive", "Fleet", "Fortify"}) {
        SCOPED_TRACE(name);
        const Ref<PlanEvent> t = templates.at(name);
        // The name is a plain character pointer, so it is made a string first; comparing pointers
        // would compare addresses.
        t->size = std::string(name) == "Fortify" ? 0 : 3;
        EXPECT_FALSE(game().plan_size_failure(t));
    }
}

// Two free engineers stand ready in every case and the third varies. At size 3 the answer
// therefore rests on whether that third one counts: 2 + 1 is enough, 2 + 0 is not.
TEST_F(PlanSizeTest, FortifyCountsFreeEngineersOfItsLandArea) {
    struct Case {
        const char* name;
        int32_t size;
        int32_t third;  // 0 none, 1 free, 2 building, 3 on a Fortify mark, 4 on a Garrison mark
        bool failure;
    };
    const Case cases[] = {
        {"two at size 2", 2, 0, false},     {"two at size 3", 3, 0, true},
        {"a free third", 3, 1, false},      {"a building third", 3, 2, true},
        {"a third fortifying", 3, 3, true}, {"a third in a garrison", 3, 4, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starting anew clears the engineers and marks of the case before, which would otherwise
        // be counted too.
        start([](Campaign&) {});
        put(kPlanGermany, Game::engineers_id, {5, 4});
        put(kPlanGermany, Game::engineers_id, {4, 4});
        // Another country's engineers never count.
        put(kPlanFrance, Game::engineers_id, {9, 4});
        if (c.third != 0) {
            const MapPosition at{5, 3};
            const Ref<Unit> e = put(kPlanGermany, Game::engineers_id, at);
            // A start date is what makes engineers busy, even one of the current day.
            if (c.third == 2) e.cast<Engineers>()->fortification_start_date = campaign().date;
            if (c.third == 3) mark(at, in_force("Fortify"));
            // A garrison's engineers can still be had for a fortification, while those marked for
            // another Fortify plan cannot.
            if (c.third == 4) mark(at, in_force("Garrison"));
        }
        const Ref<PlanEvent> t = templates.at("Fortify");
        t->size = c.size;
        EXPECT_EQ(game().plan_size_failure(t), c.failure);
    }
}

// The steal code works like two switches added together: 1 opens units of offensives, 2 those of
// defensives, and 3 both. With 0, a marked corps stays with its plan.
TEST_F(PlanSizeTest, StealCodeOpensOffensiveAndDefensiveUnits) {
    struct Case {
        int32_t steal;
        bool from_offensive;
        bool from_defensive;
    };
    const Case cases[] = {{0, false, false}, {1, true, false}, {2, false, true}, {3, true, true}};
    for (const Case& c : cases) {
        for (const char* holder : {"Offensive", "Defensive"}) {
            SCOPED_TRACE(std::string(holder) + " steal " + std::to_string(c.steal));
            start([](Campaign&) {});
            const MapPosition at{5, 4};
            put(kPlanGermany, Game::corps_id, at);
            mark(at, in_force(holder));
            const Ref<PlanEvent> t = templates.at("Build Up Offensive");
            t->steal = c.steal;
            // The marked corps is the only unit put down, so a size of 1 can be met only by taking
            // it.
            t->size = 1;
            const bool open = std::string(holder) == "Offensive" ? c.from_offensive : c.from_defensive;
            EXPECT_EQ(game().plan_size_failure(t), !open);
        }
    }
}

// With the flag off the cavalry alone meets size 1. With it on the count is 0, because the
// artillery and the HQ beside it do not fill the gap.
TEST_F(PlanSizeTest, CavalryFightsOnlyWithoutTheFlag) {
    for (const bool tuvo : {false, true}) {
        SCOPED_TRACE(tuvo);
        start([&](Campaign& c) { c.tuvo = tuvo; });
        put(kPlanGermany, Game::cavalry_id, {5, 4});
        // Special units never count.
        put(kPlanGermany, Game::artillery_id, {5, 3});
        put(kPlanGermany, Game::hq_id, {4, 4});
        const Ref<PlanEvent> t = templates.at("Build Up Offensive");
        t->size = 1;
        EXPECT_EQ(game().plan_size_failure(t), tuvo);
    }
}

// A build-up's fill leaves garrisons where they stand, so its count must not reckon with them: a plan
// sized to a count that did would be short after its fill and dropped on its first turn.
TEST_F(PlanSizeTest, BuildUpsDoNotCountGarrisons) {
    // Size 1 shows that the corps is counted; size 2 would be met only if the garrison were
    // counted as well.
    for (const int32_t size : {1, 2}) {
        SCOPED_TRACE(size);
        start([](Campaign&) {});
        put(kPlanGermany, Game::corps_id, {5, 4});
        put(kPlanGermany, Game::garrison_id, {5, 3});
        const Ref<PlanEvent> t = templates.at("Build Up Offensive");
        t->size = size;
        EXPECT_EQ(game().plan_size_failure(t), size == 2);
    }
}

// A ship needs a strength of at least 6, and a carrier needs the same of its air group. A unit id
// of 0 accepts any warship, while another id narrows the count to that kind. Transports are no
// part of a fleet whatever their strength.
TEST_F(PlanSizeTest, FleetShipsAboveStrengthFiveOfTheNamedKind) {
    struct Case {
        const char* name;
        int32_t kind;
        int32_t strength;
        int32_t air_group;
        int32_t unit_id;
        bool failure;
    };
    const Case cases[] = {
        {"a battleship", Game::battleship_id, 8, 0, 0, false},
        {"a battleship of strength 5", Game::battleship_id, 5, 0, 0, true},
        {"a battleship where cruisers are wanted", Game::battleship_id, 8, 0, Game::cruiser_id, true},
        {"a cruiser where cruisers are wanted", Game::cruiser_id, 8, 0, Game::cruiser_id, false},
        {"a carrier with air group 5", Game::carrier_id, 8, 5, 0, true},
        {"a carrier with air group 6", Game::carrier_id, 8, 6, 0, false},
        {"a transport", Game::transport_id, 8, 0, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start([](Campaign&) {});
        const Ref<Unit> u = put(kPlanGermany, c.kind, {4, 7}, c.strength);
        // The cast gives nothing for other ships, so the air group column matters only in the
        // carrier rows.
        if (const Ref<Carrier> carrier = u.as<Carrier>()) carrier->carrier_strength = c.air_group;
        const Ref<PlanEvent> t = templates.at("Build Up Fleet");
        t->unit_id = c.unit_id;
        t->size = 1;
        EXPECT_EQ(game().plan_size_failure(t), c.failure);
    }
}

// Ships and troops each add one to the same count: two craft and two corps make 4. Craft of
// strength 5 add nothing, so two of them leave size 2 unmet.
TEST_F(PlanSizeTest, SeaBuildUpsCountShipsFirstThenTroopsThatCanBoard) {
    struct Case {
        const char* name;
        const char* kind;
        int32_t size;
        int32_t ships;
        int32_t ship_strength;
        int32_t corps;
        bool commando;
        bool failure;
    };
    const Case cases[] = {
        {"four landing craft for size 4", "Build Up Amphibious", 4, 4, 6, 0, false, false},
        {"two craft and two corps", "Build Up Amphibious", 4, 2, 6, 2, false, false},
        {"craft of strength 5", "Build Up Amphibious", 2, 2, 5, 0, false, true},
        {"a commando from the coast", "Build Up Amphibious", 2, 1, 6, 0, true, false},
        {"a commando does not board a transport", "Build Up Transport", 2, 1, 6, 0, true, true},
        {"a transport and a corps", "Build Up Transport", 2, 1, 6, 1, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start([](Campaign&) {});
        // The ships always suit the plan, so a failure comes from their strength or from the
        // troops, not from the wrong vessel.
        const int32_t ship_kind =
            std::string(c.kind) == "Build Up Transport" ? Game::transport_id : Game::amphibious_transport_id;
        // The ships lie two columns apart, at x = 2, 4, 6 and 8, so each has a tile to itself.
        for (int32_t i = 0; i < c.ships; ++i) ship(kPlanGermany, ship_kind, {2 + 2 * i, 8}, c.ship_strength);
        // The corps stand beside Kiel; the commando's cases have no strong port to go to, only a coast.
        const MapPosition corps_tiles[] = {{3, 5}, {2, 5}};
        // There are only two tiles for corps, so a case must not ask for more than two.
        for (int32_t i = 0; i < c.corps; ++i) put(kPlanGermany, Game::corps_id, corps_tiles[i]);
        if (c.commando) {
            // Weakening Kiel rules out boarding in port. The commando then counts for the landing,
            // 1 + 1 = 2, but not for the transport, where the count stops at 1.
            game().resource_at(kPlanKiel)->strength = 4;
            put(kPlanGermany, Game::commando_id, {7, 4});
        }
        const Ref<PlanEvent> t = templates.at(c.kind);
        t->size = c.size;
        EXPECT_EQ(game().plan_size_failure(t), c.failure);
    }
}

}  // namespace
}  // namespace qz7::testing
