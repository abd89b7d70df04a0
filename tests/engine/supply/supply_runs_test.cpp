// The supply map and the unit supply of a side spread the offers of many sources at once; what they
// give every tile and unit must be what the fills of the sources, one after the other, give. Both are
// run on rough maps: mixed costs, impassable terrain, roads, coastlines, water, four countries of both
// sides with and without full mobilization, and a neutral one.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/supply/supply_fill.h"
#include "tests/engine/supply/supply_fixture.h"
#include "tests/fixtures/draws.h"
#include "tests/fixtures/reference_supply_fills.h"

namespace qz7::testing {
namespace {

// Builds rough maps from a seed and turns the resulting units into text. A test can thus run the
// game's own calculation, build the same start again, work it source by source, and compare the
// two.
class SupplyRuns : public SupplyGame {
  public:
    // The same rough map for the same seed.
    void rough_map(uint32_t seed) {
        surface_map(22, 16, 1);
        // Each draw moves the sequence on, so adding, removing or reordering one changes
        // everything placed after it. The minimum counts that the tests below expect were met by
        // these maps and have to be checked again after such a change.
        Draws next(seed);
        ally(1, 1);
        ally(2, 2);
        ally(3, 1, 50);
        ally(4, 2);
        ally(9, 0);
        commands(1, 3, 4);
        commands(3, 2, 6);
        commands(2, 3, 4);
        commands(4, 4, 5);
        // Repeated entries act as weights: countries 1 and 3 together have three chances in seven,
        // 2 and 4 have three, and the neutral 9 has one.
        const int32_t owners[] = {1, 1, 3, 2, 2, 4, 9};
        std::vector<Ref<Terrain>> terrains;
        // The draw that places terrain further down uses next(5) as an index into this list, so
        // the number of costs here and that bound must change together.
        for (int32_t cost : {0, 1, 2, 3, -1}) {
            auto t = make_ref<Terrain>();
            t->movement_cost = cost;
            terrains.push_back(t);
        }
        for (int32_t x = 0; x < game->map_width; ++x) {
            for (int32_t y = 0; y < game->map_height; ++y) {
                Tile& t = tile({x, y});
                const uint32_t kind = next(10);
                // Of ten kinds, one gives water, one coast and the other eight land. Water gets no
                // owner.
                t.type_id = kind == 0 ? 2 : kind == 1 ? 3 : 1;
                t.country_id = t.type_id == 2 ? 0 : owners[next(7)];
                // About one tile in five draws its controller anew, which makes occupied tiles
                // whose owner and controller differ. The draw may also hit the owner again, and it
                // applies to water too.
                t.control_id = next(5) == 0 ? owners[next(7)] : t.country_id;
                t.movement_cost = static_cast<int32_t>(next(3));
                t.edge_id = next(4) == 0 ? static_cast<int32_t>(next(1u << 16)) : 0;
                // The checks run from left to right, so a water tile does not use up the terrain
                // draws. Roads, below, may fall on any tile.
                if (t.type_id != 2 && next(3) == 0) game->campaign->terrain_map->put(terrains[next(5)], {x, y});
                if (next(6) == 0) {
                    auto road = make_ref<Terrain>();
                    road->edge_id = static_cast<int32_t>(next(256));
                    game->campaign->road_map->put(road, {x, y});
                }
                // Nothing is placed on water. The maps therefore hold no ships, and the tests of
                // unit supply can do without the naval fill.
                if (t.type_id == 2) continue;
                // Of fourteen values, 0 places a resource, 1 and 2 a land unit and 3 an HQ; the
                // other ten leave the tile empty.
                const uint32_t what = next(14);
                // A tile held by the neutral country gets a unit of country 1 instead, so no unit
                // here is neutral.
                const int32_t country = t.control_id == 9 ? 1 : t.control_id;
                if (what == 0) {
                    // A coast gets a port, inland tiles a resource of id 4 or 5. The strength runs
                    // from 3 to 11.
                    resource(t.type_id == 3 ? 0 : 4 + static_cast<int32_t>(next(2)), {x, y},
                             3 + static_cast<int32_t>(next(9)));
                } else if (what <= 2) {
                    land_unit(3, country, {x, y}, static_cast<int32_t>(next(4)));
                } else if (what == 3) {
                    hq(country, {x, y}, static_cast<int32_t>(next(11)), 0, 2 + static_cast<int32_t>(next(6)));
                }
            }
        }
    }

    template <class Each>
    void each_cell(Each&& each) {
        // Goes column by column, and from row 0 down within a column. The tests start their single
        // fills in this order, so another order here would also change which HQ fills first.
        for (int32_t x = 0; x < game->map_width; ++x)
            for (int32_t y = 0; y < game->map_height; ++y) each(P{x, y});
    }

    // A port counts here as well as a city, since it feeds the land around it besides the sea.
    bool land_source(const Ref<Resource>& r) { return r->id == Game::port_id || Game::is_city_resource_id(r->id); }

    // What every unit ends with: supply, HQ rating, and an HQ's attached and range lists.
    std::vector<std::string> units() {
        // One string for each unit, with its position in front, lets a single comparison cover
        // supply, ratings and lists, and lets a failure show which unit differs.
        std::vector<std::string> out;
        each_cell([&](P p) {
            const Ref<Unit>& u = game->campaign->unit_map->item(p);
            if (!u) return;
            std::string line = text(std::optional<MapPosition>(p)) + " supply " + std::to_string(u->supply);
            if (const auto* land = dynamic_cast<const LandUnit*>(u.get()))
                line += " rating " + std::to_string(land->hq_rating);
            if (const auto* h = dynamic_cast<const Hq*>(u.get()))
                line += " attached " + text(h->attached_unit_list) + " range " + text(h->attachment_range_list);
            out.push_back(line);
        });
        return out;
    }
};

TEST_F(SupplyRuns, TheSupplyMapIsTheBestOfEveryFill) {
    for (uint32_t seed = 1; seed <= 6; ++seed) {
        for (const bool axis : {true, false}) {
            rough_map(seed);
            // The single fills and friendly_resource take no side as an argument, so the turn is
            // set to agree with the side passed to calculate_map_supply.
            game->campaign->axis_turn = axis;
            game->calculate_map_supply(axis);
            // This holds on to the finished map before the game is given an empty one for the
            // single fills. Units and resources are not rebuilt, so both ways read the same state.
            const Ref<PagedIntegerMap> spread = game->supply_map;

            game->supply_map = PagedIntegerMap::make(game->map_width, game->map_height);
            each_cell([&](P p) {
                const Ref<Resource>& r = game->campaign->resource_map->item(p);
                if (!r || !game->friendly_resource(r, p)) return;
                if (land_source(r)) game->calculate_land_map_supply_from_resources(p);
                // Not an alternative to the land fill above: a port passes both conditions and
                // runs both fills.
                if (r->id == Game::port_id) game->calculate_naval_map_supply_from_resources(p);
            });
            each_cell([&](P p) {
                const Ref<Unit>& u = game->campaign->unit_map->item(p);
                if (u && u->id == Game::hq_id && (axis ? game->axis_unit(u) : game->allied_unit(u)))
                    game->calculate_land_map_supply_from_hqs(p);
            });
            int32_t supplied = 0;
            each_cell([&](P p) {
                EXPECT_EQ(spread->item(p), game->supply_map->item(p)) << "seed " << seed << " at " << p.x << ","
                                                                       << p.y;
                supplied += spread->item(p) > 0;
            });
            // Two empty maps would agree as well, so more than 40 of the 352 tiles must carry
            // supply before the comparison means anything.
            EXPECT_GT(supplied, 40) << "seed " << seed << ": the map should carry supply far";
        }
    }
}

TEST_F(SupplyRuns, UnitSupplyIsWhatTheFillsGiveOneAfterTheOther) {
    for (uint32_t seed = 1; seed <= 6; ++seed) {
        for (const bool axis : {true, false}) {
            rough_map(seed);
            if (axis) {
                game->calculate_axis_supply();
            } else {
                game->calculate_allied_supply();
            }
            // Taken as text because the map is built anew below, after which the units of the
            // first run are gone from the game.
            const std::vector<std::string> spread = units();

            // The same start, worked source by source: the side's land units and HQs start from nothing
            // (every HQ here commands automatically), each resource fills in turn, then each HQ.
            rough_map(seed);
            auto of_side = [&](const Ref<Unit>& u) { return axis ? game->axis_unit(u) : game->allied_unit(u); };
            each_cell([&](P p) {
                const Ref<Unit>& u = game->campaign->unit_map->item(p);
                if (!u || !of_side(u)) return;
                // An HQ loses its two lists but keeps its rating, which comes from the map. Other
                // land units have theirs set to 0, to be given again by the HQ fills.
                if (auto* h = dynamic_cast<Hq*>(u.get())) {
                    h->attached_unit_list->wipe_out();
                    h->attachment_range_list->wipe_out();
                } else if (auto* land = dynamic_cast<LandUnit*>(u.get())) {
                    land->hq_rating = 0;
                }
                u->supply = 0;
            });
            each_cell([&](P p) {
                const Ref<Resource>& r = game->campaign->resource_map->item(p);
                if (!r || !(axis ? game->axis_resource(r, p) : game->allied_resource(r, p))) return;
                if (land_source(r)) game->calculate_land_unit_supply(axis, p);
            });
            // HQs come in a second pass, after all resources have filled, because what an HQ
            // passes on depends on the supply it has received itself.
            each_cell([&](P p) {
                const Ref<Unit>& u = game->campaign->unit_map->item(p);
                if (!u || u->id != Game::hq_id || !of_side(u)) return;
                // The floor applies just before the HQ's own fill: an HQ left at 2 spreads from 5,
                // one at 8 from 8.
                if (u->supply < 5) u->supply = 5;
                game->calculate_land_unit_supply_and_rating_from_hq(axis, p);
            });
            EXPECT_EQ(spread, units()) << "seed " << seed << (axis ? " Axis" : " Allied");
        }
    }
}

TEST_F(SupplyRuns, EveryFillTakesItsTilesInTheFirstFillsOrderAtTheirCosts) {
    // The HQs' lists depend on the order in which their fills meet units, and on every repeated visit.
    int32_t fills = 0;
    int32_t revisits = 0;
    for (uint32_t seed = 1; seed <= 150; ++seed) {
        rough_map(seed);
        each_cell([&](P p) {
            const Ref<Unit> u = game->campaign->unit_map->item(p);
            const Ref<Resource> r = game->campaign->resource_map->item(p);
            if (u && u->id == Game::hq_id) {
                // Each HQ is filled under the rules of both sides, its own and the other, which
                // doubles the fills compared and adds ways through hostile ground.
                for (const bool axis : {true, false}) {
                    reference::Visits got;
                    land_supply_fill(
                        *game, p, SideRule::of_side, axis, "queueable_land_supply_and_hq_rating_tile",
                        [&] { return LandSupplySource::of_hq(*game, u); },
                        [&](const MapPosition& q, int32_t c) { got.emplace_back(q, c); });
                    const reference::Visits expected = reference::hq_fill(*game, axis, p);
                    // Order, costs and repeated visits must all agree. ASSERT_EQ returns from the
                    // lambda only, so after a mismatch the walk goes on with the next cell.
                    ASSERT_EQ(got, expected) << "seed " << seed << ": HQ at " << p.x << "," << p.y;
                    std::set<int32_t> tiles;
                    // Row times width plus column gives each tile its own number, as columns stay
                    // below the width: at width 22, {3, 2} becomes 47. The set drops repeats, so
                    // ten visits to eight tiles add 2 to the revisits.
                    for (const auto& v : expected) tiles.insert(v.first.y * game->map_width + v.first.x);
                    revisits += static_cast<int32_t>(expected.size() - tiles.size());
                    ++fills;
                }
            }
            if (r && land_source(r)) {
                reference::Visits got;
                land_supply_fill(
                    *game, p, SideRule::not_neutral, false, "queueable_land_map_supply_tile",
                    [&] { return LandSupplySource::of_resource(*game, r, p); },
                    [&](const MapPosition& q, int32_t c) { got.emplace_back(q, c); });
                ASSERT_EQ(got, reference::map_fill(*game, p)) << "seed " << seed << ": resource at " << p.x << ","
                                                              << p.y;
                ++fills;
            }
        });
    }
    // Over 150 maps this asks for more than ten fills a map on average.
    EXPECT_GT(fills, 1500);
    EXPECT_GT(revisits, 100) << "the maps should make fills find cheaper ways to tiles they have taken";
}

TEST_F(SupplyRuns, AFailingStepLeavesTheLinesOfTheFillOfItsSource) {
    // The tile north of the source names a country the campaign does not have.
    struct Case {
        const char* what;
        bool hq;
        std::function<void(Game&)> spread;
        std::function<void(Game&)> fill;
        // The names of the outer routines, innermost first, that add their own line after those of
        // the fill when the failure passes through them.
        std::vector<std::string> drivers;
    };
    const Case cases[] = {
        {"supply map from a resource", false, [](Game& g) { g.calculate_map_supply(true); },
         [](Game& g) { g.calculate_land_map_supply_from_resources({6, 6}); }, {"calculate_map_supply"}},
        {"supply map from an HQ", true, [](Game& g) { g.calculate_map_supply(true); },
         [](Game& g) { g.calculate_land_map_supply_from_hqs({6, 6}); }, {"calculate_map_supply"}},
        {"unit supply from a resource", false, [](Game& g) { g.calculate_axis_supply(); },
         [](Game& g) { g.calculate_land_unit_supply(true, {6, 6}); },
         {"calculate_unit_supply", "calculate_axis_supply"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> lines[2];
        // The first pass runs the whole calculation and the second the single fill, each on a map
        // built anew with the same source and the same bad tile.
        for (int32_t alone = 0; alone < 2; ++alone) {
            surface_map(16, 12, 1);
            if (c.hq) {
                hq(1, {6, 6}, 5);
            } else {
                resource(4, {6, 6});
            }
            tile({6, 5}).country_id = tile({6, 5}).control_id = 99;
            EXPECT_ANY_THROW((alone ? c.fill : c.spread)(*game)) << c.what;
            lines[alone] = log();
        }
        // What the fill logs alone must come first and unchanged, followed by the drivers. For
        // unit supply that makes two lines of the fill and two of the drivers.
        std::vector<std::string> expected = lines[1];
        expected.insert(expected.end(), c.drivers.begin(), c.drivers.end());
        EXPECT_EQ(lines[0], expected) << c.what;
        EXPECT_EQ(lines[1].size(), 2u) << c.what << ": the step, then the fill";
    }
}

TEST_F(SupplyRuns, ARunFindsTheHqCommandingAUnitAsTheScanDoes) {
    int32_t commanded = 0;
    for (uint32_t seed = 1; seed <= 6; ++seed) {
        rough_map(seed);
        // Both sides are calculated first, because the HQs' lists of attached units are filled by
        // these runs.
        game->calculate_axis_supply();
        game->calculate_allied_supply();
        each_cell([&](P p) {
            const Ref<Unit>& u = game->campaign->unit_map->item(p);
            if (!u) return;
            // This has to come before the SupplyRun is made. The first answer is found with no run
            // in existence, the second while one is, and the run ends with the lambda, so the next
            // unit starts without one.
            const std::optional<MapPosition> scanned = game->parent_hq_position(p, u->country_id);
            SupplyRun run(*game);
            EXPECT_EQ(game->parent_hq_position(p, u->country_id), scanned)
                << "seed " << seed << " at " << p.x << "," << p.y;
            commanded += scanned.has_value();
        });
    }
    // Without this, a map on which neither search finds an HQ would pass too.
    EXPECT_GT(commanded, 20) << "the HQs should command units";
}

TEST_F(SupplyRuns, AManualHqKeepsTheUnitsItsPotentialListHolds) {
    // The HQs' supply often reaches beyond their command range here, which the check may not reach past.
    int32_t kept = 0;
    for (uint32_t seed = 1; seed <= 6; ++seed) {
        rough_map(seed);
        each_cell([&](P p) {
            const Ref<Unit>& u = game->campaign->unit_map->item(p);
            if (!u || u->id != Game::hq_id) return;
            const bool axis = game->axis_unit(u);
            const Ref<PositionList> listed = game->calculate_potential_hq_attachment_list_from_position(axis, p);
            std::vector<MapPosition> found = potential_hq_attachments(*game, axis, p);
            // The two loops check both directions, so the lists must hold the same tiles, but
            // their order is not compared.
            for (const MapPosition& q : *listed)
                EXPECT_NE(std::find(found.begin(), found.end(), q), found.end())
                    << "seed " << seed << ": HQ at " << p.x << "," << p.y << " misses " << q.x << "," << q.y;
            for (const MapPosition& q : found)
                EXPECT_TRUE(listed->has(q))
                    << "seed " << seed << ": HQ at " << p.x << "," << p.y << " adds " << q.x << "," << q.y;
            // Counts listed tiles over all maps and HQs, so that the test cannot pass on lists
            // that are all empty.
            kept += listed->count();
        });
    }
    EXPECT_GT(kept, 20) << "the HQs should have units to command";
}

}  // namespace
}  // namespace qz7::testing
