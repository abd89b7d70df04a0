// Room ashore for a transport in Kiel whose land neighbours are all held: who steps aside, how it is
// booked in the ships' protective form and in a sea lift's landing, and what it does when it meets a
// hidden enemy where it stops.
#include "ai/defence/landing_tile.h"

#include <functional>

#include "tests/ai/naval_combat_fixture.h"

namespace qz7::testing {
namespace {

class LandingTile : public NavalCombatTest {
  public:
    void SetUp() override {
        NavalCombatTest::SetUp();
        campaign().rebasing = true;
        beside = game().adjacent_empty_tile_list(kKiel, 2, 1, false);
        ASSERT_GE(beside->count(), 2);
    }
    // Every land neighbour of Kiel held by a German corps, in neighbour order.
    std::vector<Ref<Unit>> hold_every_neighbour() {
        std::vector<Ref<Unit>> held;
        for (const MapPosition& p : *beside) held.push_back(put(kOpportunityGermany, Game::corps_id, p));
        return held;
    }
    // The unit on the first neighbour becomes one of the kind.
    Ref<Unit> first_becomes(int32_t kind) {
        const MapPosition p = beside->i_th(1);
        game().remove_unit(p);
        return put(kOpportunityGermany, kind, p);
    }
    std::optional<MapPosition> free(const LandingTileRules& rules = LandingTileRules::protective()) {
        return free_ai_landing_tile(window(), kKiel, rules);
    }
    MapPosition first() const { return beside->i_th(1); }
    MapPosition second() const { return beside->i_th(2); }

    Ref<PositionList> beside;
};

TEST_F(LandingTile, TheFirstNeighbourThatCanStepAsideDoes) {
    struct Case {
        const char* what;
        std::function<void(LandingTile&)> set;
        std::optional<int32_t> freed;  // which neighbour, counted from 1
    };
    const Case cases[] = {
        {"a corps", [](LandingTile&) {}, 1},
        {"spent", [](LandingTile& t) { t.game().unit_at(t.first())->action_points = 0; }, 2},
        {"an air fleet", [](LandingTile& t) { t.first_becomes(Game::air_fleet_id); }, 1},
        {"an air fleet without rebasing",
         [](LandingTile& t) {
             t.first_becomes(Game::air_fleet_id);
             t.campaign().rebasing = false;
         },
         2},
        {"an air fleet in the rain",
         [](LandingTile& t) {
             t.first_becomes(Game::air_fleet_id);
             t.game().options->weather = true;
             t.campaign().weather_zone_list->i_th(1)->secondary = 1;
         },
         2},
        {"rain, the weather option off",
         [](LandingTile& t) {
             t.first_becomes(Game::air_fleet_id);
             t.game().options->weather = false;
             t.campaign().weather_zone_list->i_th(1)->secondary = 1;
         },
         1},
        {"airships without rebasing",
         [](LandingTile& t) {
             t.first_becomes(Game::airships_id);
             t.campaign().rebasing = false;
         },
         2},
        {"airships without rebasing in the era of trenches",
         [](LandingTile& t) {
             t.first_becomes(Game::airships_id);
             t.campaign().rebasing = false;
             t.campaign().tuvo = true;
         },
         1},
        {"an owner short of full mobilization",
         [](LandingTile& t) { t.country(kOpportunityGermany).mobilization = 99; }, std::nullopt},
    };
    for (const LandingTileRules& rules : {LandingTileRules::protective(), LandingTileRules::sea_landing()}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (rules.spend_unit ? " (protective)" : " (landing)"));
            TearDown();
            SetUp();
            hold_every_neighbour();
            c.set(*this);
            const std::vector<Ref<Unit>> before = [&] {
                std::vector<Ref<Unit>> v;
                for (const MapPosition& p : *beside) v.push_back(game().unit_at(p));
                return v;
            }();
            const std::optional<MapPosition> freed = free(rules);
            if (!c.freed) {
                EXPECT_FALSE(freed);
                EXPECT_TRUE(played().empty());
                continue;
            }
            const MapPosition expected = beside->i_th(*c.freed);
            EXPECT_EQ(freed, expected);
            EXPECT_FALSE(game().has_unit(expected));
            for (int32_t i = 1; i <= beside->count(); ++i) {
                if (i == *c.freed) continue;
                EXPECT_EQ(game().unit_at(beside->i_th(i)), before[i - 1]);
            }
            EXPECT_TRUE(ui().working_texts.empty());
        }
    }
}

TEST_F(LandingTile, NoNeighbourWithABumpTileOrActionPointsFreesNothing) {
    for (const Ref<Unit>& u : hold_every_neighbour()) u->action_points = 0;
    EXPECT_FALSE(free());
    EXPECT_TRUE(played().empty());
}

TEST_F(LandingTile, TheProtectiveFormSpendsTheUnitAndTheLandingKeepsItsStrikesAndMark) {
    struct Case {
        int32_t kind;
        bool protective;
        bool strikes_kept;
    };
    const Case cases[] = {{Game::corps_id, true, false},
                          {Game::artillery_id, true, true},
                          {Game::corps_id, false, true},
                          {Game::artillery_id, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.kind) + (c.protective ? " protective" : " landing"));
        TearDown();
        SetUp();
        hold_every_neighbour();
        const Ref<Unit> u = first_becomes(c.kind);
        u->strikes = 2;
        const Ref<PlanEvent> plan = plan_at(Game::offensive_plan_id, first());
        plan->size = 3;
        plan->initial_size = 3;
        ASSERT_TRUE(free(c.protective ? LandingTileRules::protective() : LandingTileRules::sea_landing()));
        const MapPosition end = where(u);
        ASSERT_NE(end, first());
        EXPECT_TRUE(campaign().plan_map->item(first()).is_void());
        EXPECT_EQ(plan->size, 2);
        EXPECT_EQ(plan->initial_size, 3);
        EXPECT_EQ(u->strikes, c.strikes_kept ? 2 : 0);
        EXPECT_EQ(u->action_points, 0);
        // A landing leaves the mark with the unit where it stands.
        EXPECT_EQ(campaign().plan_map->item(end), c.protective ? Ref<PlanEvent>() : plan);
    }
}

// Under fog of war a hidden French unit lies beside the tile the first neighbour steps aside to. A
// headquarters too weak to strike first at a corps is struck once by the corps that stepped aside, in either
// form; a strong corps strikes first.
TEST_F(LandingTile, AHiddenEnemyMetOnTheBumpTile) {
    struct Case {
        int32_t kind;
        bool protective;
        int32_t hidden_strength;
        const char* fights;  // "" none, "u" the unit strikes, "x" the hidden enemy strikes first
        bool unarmed_enemy = false;
        bool trench_era = false;
    };
    const Case cases[] = {
        {Game::corps_id, false, 1, "u"},
        {Game::corps_id, true, 1, "u"},
        {Game::corps_id, true, 10, "x"},
        {Game::corps_id, false, 10, "x"},
        // Headquarters and the kinds that support take the first blow even from this enemy.
        {Game::hq_id, true, 1, "x"},
        // Against a headquarters without guns a gun or horsemen of the trench era outlast the first blow;
        // then only the protective form has them strike.
        {Game::artillery_id, true, 1, "u", true},
        {Game::artillery_id, false, 1, "", true},
        {Game::cavalry_id, true, 1, "u", true, true},
        {Game::cavalry_id, false, 1, "", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.kind) + (c.protective ? " protective" : " landing") + " hidden " +
                     std::to_string(c.hidden_strength) + (c.unarmed_enemy ? " unarmed" : ""));
        TearDown();
        SetUp();
        game().options->fog_of_war = true;
        campaign().fog_of_war_map->fill(0);
        campaign().tuvo = c.trench_era;
        hold_every_neighbour();
        first_becomes(c.kind);
        const MapPosition from = first();
        const std::optional<MapPosition> bump =
            game().calculate_nearest_unit_bump_position(from, range_of(from));
        ASSERT_TRUE(bump);
        const Ref<PositionList> near_start = game().adjacent_empty_tile_list(from, 1, 1, false);
        const Ref<PositionList> near_bump = game().adjacent_empty_tile_list(*bump, 1, 1, false);
        std::optional<MapPosition> lair;
        for (const MapPosition& p : *near_bump)
            if (p != from && !near_start->has(p) && !game().resource_at(p)) lair = p;
        ASSERT_TRUE(lair);
        const Ref<Unit> x =
            enemy(c.hidden_strength < 5 ? Game::hq_id : Game::corps_id, *lair, c.hidden_strength);
        if (c.unarmed_enemy) {
            CombatTargetStruct& values = *x->combat_target_info;
            for (float* attack : {&values.o, &values.sa, &values.ta, &values.aa, &values.ba, &values.na,
                                  &values.ca, &values.ua, &values.ra})
                *attack = 0.0f;
        }
        campaign().fog_of_war_map->put(1, *lair);
        ASSERT_EQ(game().calculate_nearest_unit_bump_position(from, range_of(from)), bump);
        replays.entries.clear();

        ASSERT_TRUE(free(c.protective ? LandingTileRules::protective() : LandingTileRules::sea_landing()));
        std::string fought;
        for (const ReplayEntry& e : replays.entries) {
            if (e.type == 4) continue;
            fought += e.start_position == *bump ? "u" : e.start_position == *lair ? "x" : "?";
        }
        EXPECT_EQ(fought.substr(0, 1), c.fights);
        EXPECT_EQ(ui().dialogs.size(), 1u);
    }
}

}  // namespace
}  // namespace qz7::testing
