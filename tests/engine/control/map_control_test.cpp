#include <random>

#include "tests/engine/control/control_fixture.h"
#include "tests/fixtures/reference_map_control.h"
#include "tools/campaign/campaign_defaults.h"

namespace qz7::testing {
namespace {

class MapControl : public ControlMap {
protected:
    int32_t value(MapPosition p) { return game->control_values_map->item(p); }
    int32_t auxiliary(MapPosition p) { return game->campaign->control_map->item(p); }
};

TEST_F(MapControl, UnanchoredTerritoryGoesBackExceptUnitsAndResources) {
    place(4, {2, 2});
    place(4, {8, 2});
    // Two tiles that major 2 took inside major 1's land, one with a unit on it.
    hold({2, 4}, 1, 2);
    hold({3, 4}, 1, 2);
    game->add_unit(make_unit<LandUnit>(2, 2), {3, 4});
    // A piece held only through a port is no anchor either; the port tile keeps its holder.
    hold({1, 5}, 1, 2);
    hold({1, 6}, 1, 2);
    place(0, {1, 6});

    game->calculate_and_clean_map_control();

    EXPECT_EQ(value({2, 2}), 1);
    EXPECT_EQ(value({5, 6}), 1);
    EXPECT_EQ(value({8, 2}), 2);
    EXPECT_EQ(value({0, 0}), 0);
    for (MapPosition p : {MapPosition{2, 4}, {3, 4}, {1, 5}, {1, 6}}) EXPECT_EQ(value(p), -1) << p.x << "," << p.y;
    for (MapPosition p : {MapPosition{2, 4}, {1, 5}}) {
        EXPECT_EQ(tile(p).control_id, 1);
        EXPECT_EQ(auxiliary(p), 1);
    }
    for (MapPosition p : {MapPosition{3, 4}, {1, 6}}) {
        EXPECT_EQ(tile(p).control_id, 2);
        EXPECT_EQ(auxiliary(p), 0);
    }
}

TEST_F(MapControl, APocketHandedBackJoinsAnAnchoredBodyThatNoLaterPocketTakes) {
    place(4, {2, 2});
    place(4, {8, 2});
    // Major 1 holds column 6 of major 2's land too, so that its body borders major 2's.
    for (int32_t y = 1; y <= 6; ++y) hold({6, y}, 2, 1);
    // A lone tile of major 1 at (2, 4) in a ring that major 2 holds inside major 1's land: neither
    // is anchored. The ring comes first in the scan and goes back to major 1, which joins the lone
    // tile to major 1's body; the lone tile's piece is then anchored through the ring, no pocket.
    const MapPosition lone{2, 4};
    const std::vector<MapPosition> ring = {{2, 3}, {4, 4}, {2, 5}, {3, 3}, {3, 4}, {1, 4}, {1, 3}};
    for (const MapPosition& p : ring) hold(p, 1, 2);

    game->calculate_and_clean_map_control();

    // The lone tile's piece, the ring with it, is marked as the anchored territory it joined.
    for (const MapPosition& p : ring) EXPECT_EQ(value(p), 1) << p.x << "," << p.y;
    EXPECT_EQ(value(lone), 1);
    for (int32_t x = 1; x <= 6; ++x)
        for (int32_t y = 1; y <= 6; ++y) EXPECT_EQ(tile({x, y}).control_id, 1) << x << "," << y;
    EXPECT_EQ(tile({7, 4}).control_id, 2);
}

TEST_F(MapControl, SurrenderedCountryAnchorsNothing) {
    place(4, {2, 2});
    place(4, {8, 2});
    game->add_unit(make_unit<LandUnit>(2, 2), {9, 5});
    country(2).surrendered = true;

    game->calculate_and_clean_map_control();

    // The whole east half borders major 1 only and passes to it, but for the city and the unit.
    EXPECT_EQ(value({8, 3}), -1);
    EXPECT_EQ(tile({8, 3}).control_id, 1);
    EXPECT_EQ(tile({10, 6}).control_id, 1);
    EXPECT_EQ(tile({8, 2}).control_id, 2);
    EXPECT_EQ(tile({9, 5}).control_id, 2);
}

// A pocket won by a minor's side while the minor's major is out of the war (an armistice) goes to the
// winner, not back to that major.
TEST_F(MapControl, PocketGoesToTheMajorWithTheLongestBorder) {
    // Pocket (4, 3) held by Allied major 3. Around it: N, NE, SE held by Axis major 1; W, SW, NW by
    // Axis major 4 (anchored by a city on W); S and E neutral.
    struct Case {
        int32_t owner;
        bool owner_surrendered;
        bool ne_neutral;
        int32_t out_of_war;  // a major below full mobilization, 0 for none
        int32_t controller;
    };
    for (const Case& c : {Case{20, false, false, 0, 1},  // 3 against 3: the lower id wins
                          Case{20, false, true, 0, 4},
                          Case{21, false, true, 0, 6},  // won by the owner's side: back to its parent
                          Case{21, true, true, 0, 4},
                          Case{21, false, true, 6, 4}}) {  // the parent out of the war: to the winner
        SetUp();
        country(3).alignment = 2;
        country(4).alignment = 1;
        declare_war(3, 1);
        declare_war(3, 4);
        minor(20, 2, 3);
        minor(21, 1, 6);
        country(c.owner).surrendered = c.owner_surrendered;
        place(4, {1, 1});
        place(4, {8, 2});
        place(4, {2, 3});
        for (MapPosition p : {MapPosition{2, 3}, {3, 3}, {3, 2}}) hold(p, 4, 4);
        for (MapPosition p : {MapPosition{4, 4}, {6, 3}}) hold(p, 9, 9);
        if (c.ne_neutral) hold({5, 2}, 9, 9);
        hold({4, 3}, c.owner, 3);
        if (c.out_of_war != 0) country(c.out_of_war).mobilization = 0;

        game->calculate_and_clean_map_control();

        const auto what = ::testing::Message() << c.owner << c.owner_surrendered << c.ne_neutral << c.out_of_war;
        EXPECT_EQ(tile({4, 3}).control_id, c.controller) << what;
        EXPECT_EQ(auxiliary({4, 3}), c.controller) << what;
        EXPECT_EQ(value({2, 3}), 4) << what;
        EXPECT_EQ(tile({3, 3}).control_id, 4) << what;
    }
}

TEST_F(MapControl, PocketsStartOnlyOnMobilizedOwnedTilesWithCoastlineBits) {
    place(4, {2, 2});
    place(4, {8, 2});
    struct Case {
        int32_t edge_id;
        int32_t owner_mobilization;
        int32_t controller;
    };
    for (const Case& c : {Case{1, 100, 1}, Case{0, 100, 2}, Case{1, 50, 2}}) {
        hold({2, 4}, 20, 2);
        minor(20, 1, 1);
        country(20).mobilization = c.owner_mobilization;
        tile({2, 4}).edge_id = c.edge_id;
        game->calculate_and_clean_map_control();
        EXPECT_EQ(tile({2, 4}).control_id, c.controller) << c.edge_id << " " << c.owner_mobilization;
    }
}

TEST_F(MapControl, ByCountryCleansTheSurrenderedCountrysPockets) {
    country(5).surrendered = true;
    // Two tiles that country 5 had taken inside major 1's land, now held by major 2.
    place(4, {3, 4});
    for (MapPosition p : {MapPosition{3, 4}, {4, 4}}) {
        game->set_auxilary_control_id(p, 5);
        hold(p, 1, 2);
    }
    // Beside them a tile of major 2's own conquest: its auxiliary control is the owner's, as every tile
    // starts, so it is no part of what country 5 held.
    game->set_auxilary_control_id({3, 5}, 1);
    hold({3, 5}, 1, 2);
    // A unit keeps its tile out of the cleaning.
    game->set_auxilary_control_id({8, 4}, 5);
    hold({8, 4}, 1, 2);
    game->add_unit(make_unit<LandUnit>(2, 2), {8, 4});

    game->calculate_and_clean_map_control_by_country_id(5);

    for (MapPosition p : {MapPosition{3, 4}, {4, 4}}) {  // resources change hands here
        EXPECT_EQ(tile(p).control_id, 1) << p.x << "," << p.y;
        EXPECT_EQ(auxiliary(p), 1);
        EXPECT_EQ(value(p), -1);
    }
    EXPECT_EQ(tile({3, 5}).control_id, 2);
    EXPECT_EQ(value({3, 5}), 0);
    EXPECT_EQ(tile({8, 4}).control_id, 2);
    EXPECT_EQ(value({8, 4}), 0);
    EXPECT_EQ(value({2, 2}), 0);
}

TEST_F(MapControl, ResourcePositionListLeavesOutPortsAndFortifications) {
    for (int32_t kind = 0; kind <= 7; ++kind) place(kind, {1 + kind, kind % 2 == 0 ? 5 : 2});
    std::vector<MapPosition> got;
    const Ref<PositionList> list = game->resource_position_list();
    for (const MapPosition& p : *list) got.push_back(p);
    EXPECT_EQ(got, (std::vector<MapPosition>{{2, 2}, {4, 2}, {6, 2}, {8, 2}, {3, 5}, {5, 5}}));
}

// A map of many small pieces: four majors and three minors on two sides at war, random owners and
// holders (neutral among them), coastline bits, resources, units, auxiliary control, and countries
// that are not mobilized, surrendered or annexed.
Ref<Campaign> patchwork_campaign(uint32_t seed) {
    std::mt19937 random(seed);
    auto pick = [&](int32_t low, int32_t high) { return std::uniform_int_distribution<int32_t>(low, high)(random); };
    const int32_t w = pick(6, 40);
    const int32_t h = pick(5, 30);
    Ref<Campaign> c = CampaignBuilder(w, h).build();
    const int32_t ids[] = {1, 2, 3, 4, 10, 11, 20};
    for (int32_t id : ids) {
        Country& k = *c->country_array->item(id);
        k.alignment = id <= 4 ? (id % 2 == 1 ? 1 : 2) : pick(1, 2);
        k.parent_id = id <= 4 ? id : (k.alignment == 1 ? 1 : 2);
        k.mobilization = pick(0, 3) == 0 ? 50 : 100;
        k.surrendered = pick(0, 5) == 0;
        k.annexed = pick(0, 7) == 0;
    }
    for (int32_t a : ids) {
        for (int32_t e : ids) {
            const Country& ka = *c->country_array->item(a);
            if (ka.alignment != c->country_array->item(e)->alignment)
                c->country_array->item(a)->belligerence_list->extend(BelligerenceStruct::make(e, 100));
        }
    }
    for (int32_t x = 1; x < w - 1; ++x) {
        for (int32_t y = 1; y < h - 1; ++y) {
            Tile& t = *c->tile_map->item(x, y);
            t.country_id = ids[pick(0, 6)];
            const int32_t roll = pick(0, 9);
            t.control_id = roll < 5 ? t.country_id : roll == 9 ? 9 : ids[pick(0, 3)];
            t.edge_id = pick(0, 9) == 0 ? 0 : 1;
            c->control_map->put(pick(0, 2) == 0 ? 0 : ids[pick(0, 6)], x, y);
            if (pick(0, 9) == 0) c->resource_map->put(campaign::make_resource(pick(0, 7), 10), x, y);
            if (pick(0, 11) == 0) c->unit_map->put(make_unit<LandUnit>(2, t.control_id == 9 ? 1 : t.control_id), x, y);
        }
    }
    return c;
}

// What the recalculations write: tile control, auxiliary control and the working grid.
struct ControlState {
    std::vector<int32_t> control;
    std::vector<int32_t> auxiliary;
    std::vector<int32_t> working;

    static ControlState of(const Game& g) {
        ControlState s;
        for (const Ref<Tile>& t : g.campaign->tile_map->cells()) s.control.push_back(t->control_id);
        s.auxiliary = g.campaign->control_map->cells();
        if (g.control_values_map) s.working = g.control_values_map->cells();
        return s;
    }
    void restore(Game& g) const {
        for (size_t i = 0; i < control.size(); ++i) g.campaign->tile_map->cells()[i]->control_id = control[i];
        for (int32_t i = 0; i < static_cast<int32_t>(auxiliary.size()); ++i)
            g.campaign->control_map->put(auxiliary[static_cast<size_t>(i)], i % g.map_width, i / g.map_width);
    }
    bool operator==(const ControlState&) const = default;
};

TEST(MapControlGrids, RecalculationsMatchTheFirstWrittenOnRandomMaps) {
    size_t handed_over = 0;
    for (uint32_t seed = 1; seed <= 30; ++seed) {
        SCOPED_TRACE(seed);
        Ref<Game> game = make_game(patchwork_campaign(seed));
        const ControlState before = ControlState::of(*game);
        game->calculate_and_clean_map_control();
        const ControlState mine = ControlState::of(*game);
        before.restore(*game);
        reference::calculate_and_clean_map_control(*game);
        ASSERT_TRUE(ControlState::of(*game) == mine);
        for (size_t i = 0; i < mine.control.size(); ++i) handed_over += mine.control[i] != before.control[i];

        const int32_t surrendered = 10 + static_cast<int32_t>(seed % 2);
        before.restore(*game);
        game->calculate_and_clean_map_control_by_country_id(surrendered);
        const ControlState mine_by_country = ControlState::of(*game);
        before.restore(*game);
        reference::calculate_and_clean_map_control_by_country_id(*game, surrendered);
        ASSERT_TRUE(ControlState::of(*game) == mine_by_country);
    }
    // The maps must give the recalculation pockets to hand over, or the comparison shows nothing.
    EXPECT_GT(handed_over, 200u);
}

TEST_F(MapControl, AMissingTileFailsTheRunWithOneLinePerRoutine) {
    place(4, {2, 2});
    game->campaign->tile_map->put(Ref<Tile>(), 3, 3);
    EXPECT_ANY_THROW(game->calculate_and_clean_map_control());
    EXPECT_EQ(error_log_routines(*game),
              (std::vector<std::string>{"queueable_map_control_tile", "calculate_and_clean_map_control"}));
}

}  // namespace
}  // namespace qz7::testing
