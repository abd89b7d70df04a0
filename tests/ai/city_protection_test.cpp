// The computer covers its threatened towns that no land unit holds: capitals first by march, rail or
// a bought corps, then villages and cities with their own country's units before anyone else's.
#include <algorithm>
#include <optional>

#include "engine/core/query_counters.h"
#include "tests/ai/protection_fixture.h"

namespace qz7::testing {
namespace {

class CityProtection : public ProtectionTest {
  public:
    static constexpr MapPosition kTown{5, 4};

    void cover() { window().animate_protection_of_cities(); }
    std::string base() { return text("#THINKING=") + " " + text("#PROTECT_CITIES="); }
    std::vector<std::string> lines(const std::string& label) {
        return texts_from(text("#PROTECT_CITIES=") + label);
    }
    // A French corps east of Berlin that can reach it.
    void threaten_berlin() { enemy(Game::corps_id, {4, 4}); }
    // A French corps that can reach the town, and Berlin held.
    void threaten_town() {
        enemy(Game::corps_id, {7, 4});
        german(Game::garrison_id, kBerlin);
    }
};

TEST_F(CityProtection, OnlyThreatenedEmptyTownsAreCovered) {
    struct Case {
        const char* what;
        std::function<void()> set;
        bool covered;
    };
    const Case cases[] = {
        {"threatened", [&] { threaten_berlin(); }, true},
        {"not threatened", [] {}, false},
        {"held",
         [&] {
             threaten_berlin();
             german(Game::garrison_id, kBerlin);
         },
         false},
        {"cavalry before trenches",
         [&] {
             enemy(Game::cavalry_id, {4, 4});
         },
         true},
        {"cavalry in the era of trenches",
         [&] {
             campaign().tuvo = true;
             enemy(Game::cavalry_id, {4, 4});
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        campaign().purchases = false;
        const Ref<LandUnit> u = german(Game::corps_id, {2, 2});
        c.set();
        cover();
        EXPECT_EQ(game().unit_at(kBerlin) == u, c.covered);
        // The line of the phase with "...", twice; a town taken up draws its dots.
        const std::vector<std::string> texts = texts_from(base());
        EXPECT_EQ(std::count(texts.begin(), texts.end(), base() + "..."), c.covered ? 3 : 2);
    }
}

// Capitals: a tank group before a garrison whatever their readiness, named in the line by the
// capital's name, out of its old plan and into none.
TEST_F(CityProtection, ATankGroupCoversTheCapitalBeforeAGarrison) {
    threaten_berlin();
    const Ref<LandUnit> garrison = german(Game::garrison_id, {2, 3});
    const Ref<LandUnit> tanks = german(Game::tank_group_id, {3, 6}, 6);
    const Ref<PlanEvent> attack = offensive({3, 6}, {15, 4});
    attack->initial_size = 3;
    const size_t units = land_units();
    cover();
    EXPECT_EQ(game().unit_at(kBerlin), tanks);
    EXPECT_EQ(game().unit_at({2, 3}), garrison);
    EXPECT_EQ(attack->initial_size, 2);
    EXPECT_FALSE(campaign().plan_map->item(kBerlin));
    EXPECT_EQ(tanks->action_points, 0);
    EXPECT_EQ(lines("(A): "),
              std::vector<std::string>{text("#PROTECT_CITIES=") + "(A): " +
                                       window().unit_type_names()[Game::tank_group_id] + " -> Berlin"});
    expect_sound_map(units);
}

// A garrison unit on its post goes only when nobody else can; a unit on another capital never.
TEST_F(CityProtection, GarrisonUnitsComeLastAndCapitalsKeepTheirUnits) {
    for (const bool other_capital : {false, true}) {
        SCOPED_TRACE(other_capital);
        TearDown();
        SetUp();
        campaign().purchases = false;
        no_rail_moves();
        threaten_berlin();
        const Ref<LandUnit> u = german(Game::corps_id, {2, 2});
        if (other_capital)
            place(Game::capital_id, {2, 2});
        else
            plan_at(Game::garrison_plan_id, {2, 2});
        cover();
        EXPECT_EQ(game().unit_at(kBerlin) == u, !other_capital);
    }
}

// Out of reach by march: the first in map order that may go by rail, though another is readier; the
// country pays exactly the price.
TEST_F(CityProtection, TheFirstUnitInMapOrderComesByRail) {
    rail_moves_allowed();
    threaten_berlin();
    const Ref<LandUnit> first = german(Game::corps_id, {8, 1});
    const Ref<LandUnit> readier = german(Game::corps_id, {8, 6});
    first->morale = 60.0f;
    for (const Ref<LandUnit>& u : {first, readier}) {
        u->supply = 10;
        u->combat_target_info->ap = 1;
        u->action_points = 1;
    }
    const int32_t price = game().move_price(*first, Game::operational_move_cost_entry);
    const int32_t mpp = country(kOpportunityGermany).mpp;
    cover();
    EXPECT_EQ(game().unit_at(kBerlin), first);
    EXPECT_EQ(country(kOpportunityGermany).mpp, mpp - price);
    EXPECT_EQ(lines("(B): ").size(), 1u);
    EXPECT_NE(std::find(played().begin(), played().end(), "6:8,1>2,4 0/0"), played().end());
}

// Nobody comes: a corps bought on the spot, paid by the capital's holder.
TEST_F(CityProtection, NobodyComesAndACorpsIsBought) {
    no_rail_moves();
    threaten_berlin();
    const int32_t mpp = country(kOpportunityGermany).mpp;
    cover();
    const Ref<Unit> corps = game().unit_at(kBerlin);
    ASSERT_TRUE(corps);
    EXPECT_EQ(corps->id, Game::corps_id);
    EXPECT_LT(country(kOpportunityGermany).mpp, mpp);
    EXPECT_EQ(lines("(E): ").size(), 1u);
    ASSERT_EQ(ui().dialogs.size(), 1u);
    EXPECT_EQ(ui().dialogs[0].kind, "message");
    EXPECT_EQ(ui().dialogs[0].texts, std::vector<std::string>{text("#PURCHASING=") + "..."});
}

// Villages and cities come after the capitals, and only they: never a fortress, fortification, port,
// oil field or mine.
TEST_F(CityProtection, OnlyVillagesAndCitiesAreTownsToCover) {
    for (const int32_t kind : {Game::village_id, Game::city_id, Game::port_id, Game::oil_id, Game::mine_id,
                               Game::fortification_id, Game::fortress_id}) {
        SCOPED_TRACE(kind);
        TearDown();
        SetUp();
        campaign().purchases = false;
        place(kind, kTown, "Town");
        threaten_town();
        const Ref<LandUnit> u = german(Game::corps_id, {4, 4});
        cover();
        const bool town = kind == Game::village_id || kind == Game::city_id;
        EXPECT_EQ(game().unit_at(kTown) == u, town);
        EXPECT_EQ(lines("(A1): ").size(), town ? 1u : 0u);
    }
}

// The first pass sends only the town's own country's units; the second anyone of the side; a
// garrison holding its post never goes.
TEST_F(CityProtection, TheTownsOwnUnitsFirstThenAnyoneButHeldGarrisons) {
    struct Case {
        const char* what;
        bool own, garrison, hold;
        int32_t passes_choosing;  // lines "(A1): "
    };
    const Case cases[] = {
        {"own unit", true, false, false, 1},
        {"ally's unit, second pass", false, false, false, 1},
        {"garrison off hold", true, true, false, 1},
        {"garrison on hold", true, true, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        campaign().purchases = false;
        no_rail_moves();
        place(Game::village_id, kTown, "Posen");
        threaten_town();
        const Ref<LandUnit> u = german(Game::corps_id, {4, 4});
        // The town belongs to France's ally in the test: held by Germany, owned by nobody's units.
        if (!c.own) game().tile_at(kTown)->country_id = kOpportunityFrance;
        if (c.garrison) plan_at(Game::garrison_plan_id, {4, 4})->hold = c.hold;
        cover();
        EXPECT_EQ(lines("(A1): ").size(), static_cast<size_t>(c.passes_choosing));
        EXPECT_EQ(game().unit_at(kTown) == u, c.passes_choosing == 1);
    }
}

// An occupied town's first pass takes its occupier's units: the German corps before the Bulgarian
// tank group, which would come first in the kinds' order.
TEST_F(CityProtection, AnOccupiedTownFirstTakesItsOccupiersUnits) {
    campaign().purchases = false;
    no_rail_moves();
    place(Game::village_id, kTown, "Sedan");
    game().tile_at(kTown)->country_id = kOpportunityFrance;
    country(kOpportunityFrance).occupier_id = kOpportunityGermany;
    game().movement_state_changed_at(kTown);
    ASSERT_TRUE(game().occupied_tile(game().tile_at(kTown)));
    threaten_town();
    const Ref<LandUnit> corps = german(Game::corps_id, {4, 4});
    const Ref<LandUnit> tanks = bulgarian(Game::tank_group_id, {5, 3});
    cover();
    EXPECT_EQ(game().unit_at(kTown), corps);
    EXPECT_EQ(game().unit_at({5, 3}), tanks);
}

// By rail the town's own units go in the first pass and an ally's in the second, both under "(B1): ";
// nobody at all: a corps bought under "(E1): ".
TEST_F(CityProtection, TownsTakeRailedUnitsThenABoughtCorps) {
    struct Case {
        const char* what;
        std::optional<int32_t> country;
        const char* label;
    };
    const Case cases[] = {
        {"own", kOpportunityGermany, "(B1): "},
        {"ally", kProtectionBulgaria, "(B1): "},
        {"nobody", std::nullopt, "(E1): "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        rail_moves_allowed();
        place(Game::village_id, kTown, "Posen");
        threaten_town();
        Ref<LandUnit> u;
        if (c.country) {
            u = c.country == kOpportunityGermany ? german(Game::corps_id, {8, 1})
                                                 : bulgarian(Game::corps_id, {8, 1});
            u->supply = 10;
            u->combat_target_info->ap = 1;
            u->action_points = 1;
        }
        const int32_t mpp = country(kOpportunityGermany).mpp;
        cover();
        const Ref<Unit> there = game().unit_at(kTown);
        ASSERT_TRUE(there);
        if (u) {
            EXPECT_EQ(there, u);
            EXPECT_EQ(country(kOpportunityGermany).mpp,
                      mpp - game().move_price(*u, Game::operational_move_cost_entry));
        }
        const std::string name = u ? window().unit_type_names()[Game::corps_id] : there->name;
        EXPECT_EQ(lines(c.label),
                  std::vector<std::string>{text("#PROTECT_CITIES=") + c.label + name + " -> Posen"});
        const std::vector<std::string> others = lines("(");
        EXPECT_EQ(others.size(), 1u);
    }
}

// A march cut short by a hidden enemy leaves the town empty: the second pass searches again and buys
// when nobody comes, but buys nothing after a march of its own was cut short.
TEST_F(CityProtection, AMarchCutShortLeavesTheSearchToTheSecondPass) {
    struct Case {
        const char* what;
        bool german_cut_short, bulgarian_near, bulgarian_cut_short;
        bool bulgarian_arrives, bought;
        std::vector<std::string> moves;
    };
    const Case cases[] = {
        {"first pass cut short, an ally near", true, true, false, true, false, {"4:4,4>8,4", "4:9,2>10,4"}},
        {"first pass cut short, nobody else", true, false, false, false, true, {"4:4,4>8,4"}},
        {"second pass cut short", false, false, true, false, false, {"4:4,4>8,4"}},
    };
    constexpr MapPosition town{10, 4};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        no_rail_moves();
        game().options->fog_of_war = true;
        campaign().fog_of_war_map->fill(0);
        german(Game::garrison_id, kBerlin);
        held_by(kOpportunityGermany, town);
        place(Game::village_id, town, "Posen");
        enemy(Game::corps_id, {12, 4});
        enemy(Game::corps_id, {8, 5});
        campaign().fog_of_war_map->put(1, {8, 5});
        if (c.german_cut_short) german(Game::corps_id, {4, 4});
        Ref<LandUnit> ally;
        if (c.bulgarian_near) ally = bulgarian(Game::corps_id, {9, 2});
        if (c.bulgarian_cut_short) ally = bulgarian(Game::corps_id, {4, 4});
        const int32_t mpp = country(kOpportunityGermany).mpp;
        cover();
        const Ref<Unit> there = game().unit_at(town);
        EXPECT_EQ(moves(), c.moves);
        EXPECT_EQ(there && there == ally, c.bulgarian_arrives);
        EXPECT_EQ(lines("(E1): ").size(), c.bought ? 1u : 0u);
        EXPECT_EQ(country(kOpportunityGermany).mpp < mpp, c.bought);
        if (!c.bulgarian_arrives && !c.bought) {
            EXPECT_FALSE(there);
        }
    }
}

TEST_F(CityProtection, AnEmptyMapStillDrawsBothHalvesAndGivesQuickLogicBack) {
    window().quick_logic = true;
    game().set_quick_logic(true);
    threaten_berlin();
    window().map_width = 0;
    cover();
    EXPECT_EQ(texts_from(base()), std::vector<std::string>(2, base() + "..."));
    EXPECT_TRUE(game().quick_logic);
}

// A failing query ends the phase; the game's quick logic comes back all the same.
TEST_F(CityProtection, AFailureGivesQuickLogicBack) {
    window().quick_logic = true;
    game().set_quick_logic(true);
    threaten_berlin();
    german(Game::corps_id, {2, 2});
    QueryFailureInjection failure("calculate_unit_movement_range_list", 1);
    EXPECT_ANY_THROW(cover());
    EXPECT_TRUE(failure.fired());
    EXPECT_TRUE(game().quick_logic);
}

// A rail move costs its unit a share of its morale drawn from the campaign's range, one draw a move:
// a post by rail, a capital's and a town's cover by rail. Each game starts from the same seed, so the
// draws are the stream's own.
TEST_F(CityProtection, ARailMoveDrawsItsMoraleLossFromTheRange) {
    struct Case {
        const char* what;
        MapPosition to;
        int32_t low, high;
        std::vector<RandomDraw> draws;
    };
    const Case cases[] = {
        {"post", {3, 4}, 5, 15, {{'i', 5, 15, 6}}},
        {"capital", kBerlin, 20, 40, {{'i', 20, 40, 22}}},
        {"town", kTown, 1, 99, {{'i', 1, 99, 9}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        rail_moves_allowed();
        campaign().morale->operational_min_loss = c.low;
        campaign().morale->operational_max_loss = c.high;
        if (c.to == kTown) {
            place(Game::village_id, kTown, "Posen");
            threaten_town();
        } else if (c.to == kBerlin) {
            threaten_berlin();
        } else {
            garrison_plan({c.to});
        }
        const Ref<LandUnit> u = german(c.to == kBerlin ? Game::corps_id : Game::garrison_id, {8, 1});
        u->supply = 10;
        u->combat_target_info->ap = 1;
        u->action_points = 1;
        u->morale = 80.0f;
        headless.draws.clear();
        if (c.to == MapPosition{3, 4})
            window().animate_protection_of_land_garrison_positions();
        else
            cover();
        ASSERT_EQ(game().unit_at(c.to), u);
        EXPECT_EQ(headless.draws, c.draws);
        ASSERT_EQ(headless.draws.size(), 1u);
        const int32_t loss = headless.draws[0].result;
        EXPECT_FLOAT_EQ(u->morale, 80.0f - static_cast<float>(loss) / 100.0f * 80.0f);
        expect_sound_map(land_units());
    }
}

// The protective moves reckon a rail move's morale loss in double precision, and round the morale
// left to single once.
TEST_F(CityProtection, ARailMovesMoraleLossIsReckonedInDoublePrecision) {
    rail_moves_allowed();
    campaign().morale->operational_min_loss = 12;
    campaign().morale->operational_max_loss = 12;
    threaten_berlin();
    const Ref<LandUnit> u = german(Game::corps_id, {8, 1});
    u->supply = 10;
    u->combat_target_info->ap = 1;
    u->action_points = 1;
    u->morale = 13.0f;
    cover();
    ASSERT_EQ(game().unit_at(kBerlin), u);
    EXPECT_EQ(u->morale, 11.4399996f);
}

// The kinds' order of the capital's march: an army before engineers however ready; anti-air and
// artillery only once the garrison posts are opened, after a corps from its post; an HQ never.
TEST_F(CityProtection, TheCapitalTakesTheKindsInTheirOrder) {
    struct Case {
        const char* what;
        int32_t first;
        std::optional<int32_t> second, arrives;
    };
    const Case cases[] = {
        {"army before engineers", Game::engineers_id, Game::army_id, Game::army_id},
        {"anti-air after a posted corps", Game::anti_air_id, Game::corps_id, Game::corps_id},
        {"artillery after a posted corps", Game::artillery_id, Game::corps_id, Game::corps_id},
        {"anti-air alone", Game::anti_air_id, std::nullopt, Game::anti_air_id},
        {"an HQ never", Game::hq_id, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        campaign().purchases = false;
        no_rail_moves();
        threaten_berlin();
        // The readier unit is the one that must wait for its kind's turn.
        german(c.first, {2, 3}, 10);
        if (c.second) {
            german(*c.second, {2, 2}, 4);
            if (c.second == Game::corps_id) plan_at(Game::garrison_plan_id, {2, 2});
        }
        cover();
        const Ref<Unit> there = game().unit_at(kBerlin);
        EXPECT_EQ(there ? std::optional<int32_t>(there->id) : std::nullopt, c.arrives);
    }
}

// A unit may leave a port, oil field or mine under threat, never a threatened village.
TEST_F(CityProtection, AUnitLeavesAThreatenedResourceButNotAThreatenedTown) {
    for (const std::optional<int32_t> kind : std::initializer_list<std::optional<int32_t>>{
             std::nullopt, Game::port_id, Game::oil_id, Game::mine_id, Game::village_id}) {
        SCOPED_TRACE(kind.value_or(-1));
        TearDown();
        SetUp();
        campaign().purchases = false;
        no_rail_moves();
        place(Game::village_id, kTown, "Posen");
        threaten_town();
        const MapPosition from{6, 4};
        if (kind) place(*kind, from, "Place");
        const Ref<LandUnit> u = german(Game::corps_id, from);
        ASSERT_TRUE(game().enemy_units_within_range_of_position(1, from, kOpportunityGermany, Game::corps_id,
                                                                1.0f, true, false));
        cover();
        EXPECT_EQ(game().unit_at(kTown) == u, kind != Game::village_id);
    }
}

// Building engineers and prepared paratroops stay where they are, by march and by rail alike.
TEST_F(CityProtection, BusyUnitsNeverCoverATown) {
    for (const bool by_rail : {false, true}) {
        for (const int32_t kind : {Game::engineers_id, Game::paratroops_id}) {
            for (const bool busy : {false, true}) {
                SCOPED_TRACE(::testing::Message()
                             << (by_rail ? "rail " : "march ") << kind << (busy ? " busy" : ""));
                TearDown();
                SetUp();
                campaign().purchases = false;
                place(Game::village_id, kTown, "Posen");
                threaten_town();
                const MapPosition from = by_rail ? MapPosition{8, 1} : MapPosition{4, 4};
                if (by_rail)
                    rail_moves_allowed();
                else
                    no_rail_moves();
                const Ref<LandUnit> u = german(kind, from);
                if (by_rail) {
                    u->supply = 10;
                    u->combat_target_info->ap = 1;
                    u->action_points = 1;
                }
                if (busy && kind == Game::engineers_id)
                    u.as<Engineers>()->fortification_start_date = campaign().date;
                else if (busy)
                    u.as<Paratroops>()->prepared = true;
                cover();
                EXPECT_EQ(game().unit_at(kTown) == u, !busy);
                EXPECT_EQ(game().unit_at(from) == u, busy);
            }
        }
    }
}

}  // namespace
}  // namespace qz7::testing
