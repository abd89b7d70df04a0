// The movement floods keep their working nodes from one flood to the next and learn each tile once.
// Over two hundred random maps every range they give must equal, edge for edge and bit for bit, the
// range of the floods as first written (fresh grids, every step through the game's step tests).
#include <cstring>
#include <exception>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/movement/movement_grids.h"
#include "tests/engine/movement/movement_fixture.h"
#include "tests/fixtures/reference_movement_floods.h"

namespace qz7::testing {
namespace {

// "from>to:weight-bits" per edge: the weight's bits, so that no rounding of a printout hides a change.
std::string exact_text(const Ref<EdgeRecord>& record) {
    std::ostringstream out;
    for (const Ref<MapEdge>& e : *record) {
        uint32_t bits = 0;
        std::memcpy(&bits, &e->weight, sizeof bits);
        out << e->node1.x << ',' << e->node1.y << '>' << e->node2.x << ',' << e->node2.y << ':' << std::hex
            << bits << std::dec << ' ';
    }
    return out.str();
}

// The exact text of a range, or "fails" when the flood fails: a damaged map must fail both ways alike.
template <class Flood>
std::string outcome(Flood&& flood) {
    try {
        return exact_text(flood());
    } catch (const std::exception&) {
        return "fails";
    }
}

class FloodEquivalence : public MovementGame {
  public:
    // A map of every surface, overlay, weather and unit kind the floods tell apart.
    void random_map(uint32_t seed) {
        std::mt19937 rng(seed);
        const auto roll = [&](int32_t n) { return static_cast<int32_t>(rng() % static_cast<uint32_t>(n)); };
        // Now and then a small map of any shape, so that floods meet the frame from every side and
        // the columns of both parities at its edges.
        const bool small = roll(4) == 0;
        surface_map(small ? 3 + roll(14) : 22, small ? 3 + roll(10) : 16, 1);
        Campaign& c = *game->campaign;
        if (roll(3) != 0) at_war(1, 2);
        if (roll(4) == 0) country(3).mobilization = 100;
        if (roll(5) == 0) country(2).mobilization = 50;
        c.tuvo = roll(2) == 0;
        game->options->weather = roll(2) == 0;
        game->options->fog_of_war = roll(2) == 0;
        c.season = 1 + roll(4);
        zone().primary = roll(3);
        zone().secondary = roll(4);
        auto frozen = make_ref<Weather>();
        frozen->zone = Game::frozen_zone;
        frozen->primary = roll(3);
        frozen->secondary = roll(4);
        c.weather_zone_list->extend(frozen);
        for (int32_t entry = 14; entry <= 22; ++entry) cost_entry(entry, roll(4) - (roll(8) == 0 ? 1 : 0));
        for (int32_t x = 0; x < game->map_width; ++x) {
            for (int32_t y = 0; y < game->map_height; ++y) {
                const P at{x, y};
                Tile& t = tile(at);
                const int32_t surface = roll(10);
                t.type_id = surface < 6 ? 1 : surface < 8 ? 2 : 3;
                t.country_id = t.type_id == 2 ? 0 : 1 + roll(3);
                t.control_id = roll(6) == 0 ? 1 + roll(3) : t.country_id;
                t.movement_cost = roll(3);
                t.edge_id = roll(3) == 0 ? roll(256) : 0;
                c.weather_map->put(roll(3), at);
                c.fog_of_war_map->put(roll(4), at);
                c.ai_fog_of_war_map->put(roll(4), at);
                if (roll(6) == 0) terrain(at, roll(8) == 0 ? Game::impassable_movement_cost : roll(3));
                if (roll(5) == 0) road(at, roll(256));
                if (roll(5) == 0) river(at, roll(256));
                if (roll(6) == 0) c.rail_map->put(overlay(0, roll(256)), at);
                if (t.type_id != 1 && roll(8) == 0)
                    resource(roll(2) == 0 ? 0 : 3, at)->strength = roll(2) * 10;
                if (roll(5) == 0) random_unit(rng, at);
                if (roll(2000) == 0) missing_tile(at);
            }
        }
    }

    void random_unit(std::mt19937& rng, P at) {
        const auto roll = [&](int32_t n) { return static_cast<int32_t>(rng() % static_cast<uint32_t>(n)); };
        const int32_t country_id = 1 + roll(2);
        const int32_t points = 1 + roll(7);
        Ref<Unit> u;
        switch (roll(8)) {
            case 0: {
                auto e = place<Engineers>(Game::engineers_id, country_id, at, points);
                if (roll(2) == 0) e->fortification_start_date = Date::make(1914, 8, 1);
                u = e;
                break;
            }
            case 1: {
                auto p = place<Paratroops>(Game::paratroops_id, country_id, at, points);
                p->prepared = roll(2) == 0;
                u = p;
                break;
            }
            case 2:
                u = place<AirFleet>(Game::air_fleet_id, country_id, at, points);
                break;
            case 3:
                u = place(Game::rail_gun_id, country_id, at, points);
                break;
            case 4:
                u = place(Game::airships_id, country_id, at, points);
                break;
            case 5:
                u = place(destroyer, country_id, at, points);
                break;
            default:
                u = place<LandUnit>(army, country_id, at, points);
                break;
        }
        u->combat_target_info->ap = roll(4) == 0 ? 0 : points;
    }

    struct Tally {
        int64_t edges = 0;
        int32_t failures = 0;
    };

    // Every unit's own range, estimate and naval range against the first floods'.
    void every_range_matches(std::mt19937& rng, const std::string& when, Tally& tally) {
        for (const P& at : unit_positions()) {
            const Ref<Unit> u = game->unit_at(at);
            // Now and then a few tiles are kept out of the range, the start among them at times.
            const auto excluded = [&, pick = static_cast<uint32_t>(rng())]() {
                auto list = make_ref<PositionList>();
                if (pick % 3 == 0)
                    list->extend(P{static_cast<int32_t>(pick % static_cast<uint32_t>(game->map_width)),
                                   static_cast<int32_t>(pick % static_cast<uint32_t>(game->map_height))});
                if (pick % 5 == 0) list->extend(at);
                return list;
            };
            const std::string where = when + " unit at " + std::to_string(at.x) + "," + std::to_string(at.y);
            const std::string own =
                outcome([&] { return game->calculate_unit_movement_range_list(u, at, excluded()); });
            ASSERT_EQ(own, outcome([&] { return reference::land_range(*game, u, at, excluded()); })) << where;
            const std::string estimate = outcome([&] {
                return game->calculate_unit_movement_range_list_for_ai_enemy_units(u, at, excluded());
            });
            ASSERT_EQ(estimate, outcome([&] { return reference::estimate_range(*game, u, at, excluded()); }))
                << where;
            const int32_t flags = static_cast<int32_t>(rng() % 8);
            const std::string naval = outcome([&] {
                return game->calculate_unit_movement_range_list_for_ai_naval_units(u, at, flags & 1,
                                                                                   flags & 2, flags & 4);
            });
            ASSERT_EQ(naval, outcome([&] {
                          return reference::naval_range(*game, u, at, flags & 1, flags & 2, flags & 4);
                      }))
                << where;
            tally.failures += (own == "fails") + (estimate == "fails") + (naval == "fails");
            tally.edges += static_cast<int64_t>(own.size() + estimate.size() + naval.size());
        }
    }

    // One change of the kinds play makes, through the game's own routines or reported as they report it.
    void change_the_game(std::mt19937& rng) {
        const auto roll = [&](int32_t n) { return static_cast<int32_t>(rng() % static_cast<uint32_t>(n)); };
        const P p{roll(game->map_width), roll(game->map_height)};
        Campaign& c = *game->campaign;
        switch (roll(8)) {
            case 0: {  // a unit moves
                const std::vector<P> units = unit_positions();
                if (units.empty() || game->has_unit(p)) return;
                const P from = units[static_cast<size_t>(roll(static_cast<int32_t>(units.size())))];
                const Ref<Unit> u = game->unit_at(from);
                game->remove_unit(from);
                game->add_unit(u, p);
                return;
            }
            case 1:  // a unit falls or arrives
                if (game->has_unit(p)) {
                    game->remove_unit(p);
                } else {
                    game->add_unit(make_unit<LandUnit>(army, 1 + roll(2)), p);
                }
                return;
            case 2:
                if (c.tile_map->item(p)) game->set_new_tile_control(p, 1 + roll(3));
                return;
            case 3:  // a unit is spotted or lost from sight
                c.fog_of_war_map->put(roll(4), p);
                game->movement_state_changed_at(p);
                return;
            case 4:
                zone().primary = roll(3);
                zone().secondary = roll(4);
                game->movement_state_changed();
                return;
            case 5:  // the options are part of what the answers are kept by
                game->options->fog_of_war = !game->options->fog_of_war;
                return;
            case 6:
                game->options->weather = !game->options->weather;
                return;
            default:
                country(1 + roll(3)).mobilization = roll(2) == 0 ? 100 : 50;
                game->movement_state_changed();
                return;
        }
    }

    std::vector<P> unit_positions() {
        std::vector<P> found;
        for (int32_t x = 0; x < game->map_width; ++x)
            for (int32_t y = 0; y < game->map_height; ++y)
                if (game->has_unit(P{x, y})) found.push_back(P{x, y});
        return found;
    }
};

TEST_F(FloodEquivalence, EveryRangeEqualsTheFirstFloodsOverRandomMaps) {
    Tally tally;
    for (uint32_t seed = 1; seed <= 200; ++seed) {
        random_map(seed);
        std::mt19937 rng(seed * 7919u);
        ASSERT_NO_FATAL_FAILURE(every_range_matches(rng, "seed " + std::to_string(seed), tally));
    }
    // The maps must give the floods real work, not a few boxed-in units, and meet a missing tile now
    // and then.
    EXPECT_GT(tally.edges, 1000000);
    EXPECT_GT(tally.failures, 0);
}

// The floods keep what they learn of the map from one flood to the next; every change the game makes
// between them, reported where it is made, must show in the next ranges.
TEST_F(FloodEquivalence, RangesFollowEveryReportedChangeOfTheGame) {
    Tally tally;
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        random_map(seed);
        std::mt19937 rng(seed * 104729u);
        for (int32_t round = 0; round < 4; ++round) {
            const std::string where = "seed " + std::to_string(seed) + " round " + std::to_string(round);
            ASSERT_NO_FATAL_FAILURE(every_range_matches(rng, where, tally));
            for (int32_t i = 0; i < 6; ++i) change_the_game(rng);
        }
    }
    EXPECT_GT(tally.edges, 200000);
}

#ifndef NDEBUG
// Debug builds check the kept answers against fresh ones, so a change nobody reported fails the next
// flood that meets it instead of giving a wrong range: a unit, and the tile's own facts, which the
// floods keep with the answers.
TEST_F(FloodEquivalence, AnUnreportedChangeFailsTheNextFloodInDebugBuilds) {
    const P there{8, 6};
    const struct {
        const char* change;
        std::function<void(FloodEquivalence&)> make;
    } changes[] = {
        {"an enemy unit",
         [&](FloodEquivalence& f) { f.game->campaign->unit_map->put(make_unit<LandUnit>(army, 2), there); }},
        // Written past the fixture's helpers, which report what they change.
        {"a road", [&](FloodEquivalence& f) { f.game->campaign->road_map->put(f.overlay(0, 0xff), there); }},
        {"a river", [&](FloodEquivalence& f) { f.game->campaign->river_map->put(f.overlay(0, 0xff), there); }},
        {"terrain", [&](FloodEquivalence& f) { f.game->campaign->terrain_map->put(f.overlay(2), there); }},
        {"the tile's cost", [&](FloodEquivalence& f) { f.tile(there).movement_cost = 3; }},
        {"the tile's surface", [&](FloodEquivalence& f) { f.tile(there).edge_id = 0xff; }},
    };
    for (const auto& c : changes) {
        surface_map(20, 16, 1);
        war();
        const P at{6, 6};
        const Ref<Unit> u = place<LandUnit>(army, 1, at, 4);
        ASSERT_TRUE(reaches(range(u, at), there)) << c.change;
        c.make(*this);
        try {
            range(u, at);
            ADD_FAILURE() << "the flood used an answer " << c.change << " made wrong";
        } catch (const std::exception& e) {
            EXPECT_NE(std::string(e.what()).find("out of date"), std::string::npos)
                << c.change << ": " << e.what();
        }
        game->movement_state_changed_at(there);
        game->movement_state_changed();
        EXPECT_EQ(exact_text(range(u, at)),
                  exact_text(reference::land_range(*game, u, at, make_ref<PositionList>())))
            << c.change;
    }
}
#endif

// While a stretch of play changes the game in many places, every flood works its answers out afresh.
TEST_F(FloodEquivalence, FloodsWithinAStretchOfChangesNeedNoReports) {
    random_map(5);
    const std::vector<P> units = unit_positions();
    ASSERT_GE(units.size(), 2u);
    const Ref<Unit> u = game->unit_at(units.front());
    range(u, units.front());
    {
        const FreshMovementAnswers fresh(*game);
        for (int32_t x = 0; x < game->map_width; ++x) tile(P{x, 8}).control_id = 2;
        game->campaign->unit_map->put(Ref<Unit>(), units.back());
        EXPECT_EQ(exact_text(range(u, units.front())),
                  exact_text(reference::land_range(*game, u, units.front(), make_ref<PositionList>())));
        for (int32_t x = 0; x < game->map_width; ++x) tile(P{x, 9}).control_id = 3;
    }
    EXPECT_EQ(exact_text(range(u, units.front())),
              exact_text(reference::land_range(*game, u, units.front(), make_ref<PositionList>())));
}

// The edges of a range share their allocation; one kept alone must stay whole after its range is gone
// and other ranges are made.
TEST_F(FloodEquivalence, AnEdgeKeptAloneOutlivesItsRange) {
    random_map(7);
    const std::vector<P> units = unit_positions();
    ASSERT_FALSE(units.empty());
    Ref<MapEdge> kept;
    std::string was;
    {
        const Ref<EdgeRecord> record = range(game->unit_at(units.front()), units.front());
        kept = record->last();
        auto alone = make_ref<EdgeRecord>();
        alone->extend(kept);
        was = exact_text(alone);
    }
    for (const P& at : units) range(game->unit_at(at), at);
    auto alone = make_ref<EdgeRecord>();
    alone->extend(kept);
    EXPECT_EQ(exact_text(alone), was);
}

// A flood that fails part way leaves its nodes to the next flood, which must not see its marks.
TEST_F(FloodEquivalence, AFailedFloodLeavesNothingBehind) {
    random_map(11);
    const std::vector<P> units = unit_positions();
    ASSERT_FALSE(units.empty());
    const P at = units.front();
    const Ref<Unit> u = game->unit_at(at);
    auto off_map = make_ref<PositionList>();
    off_map->extend(P{at.x, at.y});
    off_map->extend(P{-1, 3});
    EXPECT_ANY_THROW(game->calculate_unit_movement_range_list(u, at, off_map));
    EXPECT_EQ(exact_text(game->calculate_unit_movement_range_list(u, at, make_ref<PositionList>())),
              exact_text(reference::land_range(*game, u, at, make_ref<PositionList>())));
}

}  // namespace
}  // namespace qz7::testing
