// Fights of "Europe 1914" as they stand at the start: the campaign's combat table must make every front
// bleed on both sides, fortresses must hold their fortified sides and cavalry must not storm trenches.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/hex/hex_grid.h"
#include "tests/tools/campaign/europe1914_fixture.h"
#include "tools/campaign/campaign_defaults.h"

namespace qz7::testing {
namespace {

constexpr int32_t kSeeds = 12;

struct Outcome {
    int32_t attacker_loss = 0;
    int32_t defender_loss = 0;
};

class Europe1914Combat : public Europe1914 {
protected:
    void SetUp() override {
        Europe1914::SetUp();
        // The start of the first turn: supply and headquarters ratings as the units will fight with them.
        game->calculate_axis_supply();
        game->calculate_allied_supply();
    }

    Ref<Unit> unit(const MapPosition& p) const { return campaign().unit_map->item(p); }
    bool enemies(const Unit& a, const Unit& b) {
        const int32_t sa = game->alignment_of(a.control_id);
        const int32_t sb = game->alignment_of(b.control_id);
        return sa != 0 && sb != 0 && sa != sb;
    }

    // Every unit next to an enemy unit, as attacker, with that enemy as target.
    std::vector<std::pair<MapPosition, MapPosition>> adjacent_enemy_pairs() {
        std::vector<std::pair<MapPosition, MapPosition>> pairs;
        for (int32_t x = 0; x < game->map_width; ++x) {
            for (int32_t y = 0; y < game->map_height; ++y) {
                const Ref<Unit> a = unit({x, y});
                if (!a) continue;
                for (Direction d : walk_order) {
                    const MapPosition q = neighbour({x, y}, d);
                    if (q.x < 0 || q.y < 0 || q.x >= game->map_width || q.y >= game->map_height) continue;
                    const Ref<Unit> b = unit(q);
                    if (b && enemies(*a, *b)) pairs.emplace_back(MapPosition{x, y}, q);
                }
            }
        }
        return pairs;
    }

    // One real combat from a fixed random stream: neither unit loses more than it has. Afterwards both
    // units and every headquarters are as they were, so each combat starts from the opening position.
    Outcome resolve(const MapPosition& from, const MapPosition& to, int32_t seed) {
        std::vector<std::pair<MapPosition, Ref<Unit>>> kept{{from, deep_copy(unit(from))}, {to, deep_copy(unit(to))}};
        for (int32_t x = 0; x < game->map_width; ++x) {
            for (int32_t y = 0; y < game->map_height; ++y) {
                const Ref<Unit> u = unit({x, y});
                if (u && u->id == Game::hq_id) kept.emplace_back(MapPosition{x, y}, deep_copy(u));
            }
        }
        const int32_t attacker_before = unit(from)->strength;
        const int32_t defender_before = unit(to)->strength;
        game->rnd = RandomGenerator(seed);
        game->calculate_and_update_actual_combat_losses_and_values(from, to, false, false, false, false, false,
                                                                   false);
        const Outcome o{attacker_before - unit(from)->strength, defender_before - unit(to)->strength};
        EXPECT_GE(unit(from)->strength, 0);
        EXPECT_GE(unit(to)->strength, 0);
        for (const auto& [p, u] : kept) {
            campaign().unit_map->put(u, p);
            game->movement_state_changed_at(p);
        }
        return o;
    }

    Outcome resolve_over_seeds(const MapPosition& from, const MapPosition& to) {
        Outcome total;
        for (int32_t seed = 1; seed <= kSeeds; ++seed) {
            const Outcome o = resolve(from, to, seed * 7919);
            total.attacker_loss += o.attacker_loss;
            total.defender_loss += o.defender_loss;
        }
        return total;
    }

    Ref<Unit> place(int32_t country, int32_t type, const MapPosition& at) {
        Ref<Unit> u = campaign::make_unit(type);
        u->country_id = country;
        u->control_id = country;
        u->combat_target_info = deep_copy(campaign().country_array->item(country)->combat_target_info->item(type));
        campaign().unit_map->put(u, at);
        game->movement_state_changed_at(at);
        return u;
    }
};

TEST_F(Europe1914Combat, EveryOpeningFightCostsBothSidesAndNoMoreThanTheyHave) {
    const auto pairs = adjacent_enemy_pairs();
    ASSERT_GE(pairs.size(), 20u);
    size_t both_estimated = 0;
    size_t both_resolved = 0;
    for (const auto& [from, to] : pairs) {
        const Unit& a = *unit(from);
        const Unit& d = *unit(to);
        SCOPED_TRACE(a.name + " attacks " + d.name);
        const int32_t estimated_a = game->calculate_estimated_attacker_losses(from, to, false, false, false);
        const int32_t estimated_d = game->calculate_estimated_defender_losses(from, to, false, false, false, false);
        // No single attack is worth a whole fresh unit.
        EXPECT_LT(estimated_a, a.strength);
        EXPECT_LT(estimated_d, d.strength);
        if (estimated_a > 0 && estimated_d > 0) ++both_estimated;

        const Outcome total = resolve_over_seeds(from, to);
        if (total.attacker_loss > 0 && total.defender_loss > 0) ++both_resolved;
    }
    // Most fights cost both sides something; a few (ships against troops ashore, an attack on a
    // fortress) may spare one of them.
    EXPECT_GE(both_estimated * 3, pairs.size() * 2) << both_estimated << " of " << pairs.size();
    EXPECT_GE(both_resolved * 10, pairs.size() * 9) << both_resolved << " of " << pairs.size();
    EXPECT_EQ(error_log_routines(*game), std::vector<std::string>{});
}

TEST_F(Europe1914Combat, FortressesHoldTheSidesThatFaceTheEnemy) {
    struct Case {
        std::string fortress;
        int32_t owner, attacker;
        Direction fortified, open;
    };
    for (const Case& k : {Case{"Verdun", 2, 6, Direction::e, Direction::w},
                          Case{"Liege", 15, 6, Direction::e, Direction::w},
                          Case{"Metz", 6, 2, Direction::w, Direction::e},
                          Case{"Przemysl", 7, 4, Direction::n, Direction::s},
                          Case{"Kovno", 4, 6, Direction::w, Direction::e}}) {
        SCOPED_TRACE(k.fortress);
        const MapPosition at = resource_named(k.fortress);
        place(k.owner, 2, at);  // a corps holds it
        const MapPosition fortified_side = neighbour(at, k.fortified);
        const MapPosition open_side = neighbour(at, k.open);
        place(k.attacker, 3, fortified_side);
        place(k.attacker, 3, open_side);

        const int32_t through_works = game->calculate_estimated_defender_losses(fortified_side, at, false, false, false, false);
        const std::string works_text = game->defender_bonus_value_string;
        game->calculate_estimated_defender_losses(open_side, at, false, false, false, false);
        const std::string open_text = game->defender_bonus_value_string;

        // The fortress's own bonus shows only for the attack across its works.
        const float fortress_bonus = static_cast<float>(campaign().terrain_defence_list->i_th(7 + 16)->sdb);
        ASSERT_GT(fortress_bonus, 0.0f);
        ASSERT_EQ(works_text.rfind(" (+", 0), 0u) << works_text;
        const float shown = std::stof(works_text.substr(3));
        const float shown_open = open_text.empty() ? 0.0f : std::stof(open_text.substr(3));
        EXPECT_EQ(shown - shown_open, fortress_bonus) << works_text << " / " << open_text;
        // The same attack on the fortress with its works razed costs the garrison more.
        const Ref<Fortification> works = campaign().resource_map->item(at).as<Fortification>();
        ASSERT_TRUE(works);
        works->edge_id = 0;
        EXPECT_LT(through_works, game->calculate_estimated_defender_losses(fortified_side, at, false, false, false, false));
    }
}

TEST_F(Europe1914Combat, CavalryChargingTrenchesBleedsMoreThanTheTrenches) {
    // The Russian 1st Army, dug in on the East Prussian frontier, and a German cavalry division on an
    // empty cell beside it.
    MapPosition army_at{-1, -1};
    for (int32_t x = 0; x < game->map_width && army_at.x < 0; ++x) {
        for (int32_t y = 0; y < game->map_height; ++y) {
            const Ref<Unit> u = unit({x, y});
            if (u && u->country_id == 4 && u->name == "1st") army_at = {x, y};
        }
    }
    ASSERT_GE(army_at.x, 0);
    std::optional<MapPosition> charge_from;
    for (Direction d : walk_order) {
        const MapPosition q = neighbour(army_at, d);
        if (!unit(q) && tile(q).type_id != 2) {
            charge_from = q;
            break;
        }
    }
    ASSERT_TRUE(charge_from);
    unit(army_at).as<LandUnit>()->set_entrenchment(2);
    place(6, 7, *charge_from);

    EXPECT_GT(game->calculate_estimated_attacker_losses(*charge_from, army_at, false, false, false),
              game->calculate_estimated_defender_losses(*charge_from, army_at, false, false, false, false));
    const Outcome total = resolve_over_seeds(*charge_from, army_at);
    EXPECT_GT(total.attacker_loss, total.defender_loss);
    EXPECT_GT(total.attacker_loss, kSeeds);  // more than a point a charge
}

}  // namespace
}  // namespace qz7::testing
