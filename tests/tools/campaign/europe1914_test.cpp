// The shipped campaign "Europe 1914": it compiles, validates and carries a game, with the capitals,
// sides and forces of August 1914 where they belong.
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>

#include "engine/hex/coastline.h"
#include "engine/hex/hex_grid.h"
#include "engine/records/campaign_validator.h"
#include "tests/tools/campaign/europe1914_fixture.h"
#include "tools/campaign/campaign_defaults.h"

namespace qz7::testing {
namespace {

TEST_F(Europe1914, ValidatesAndStartsAGame) {
    EXPECT_EQ(validate_campaign(*game->campaign), std::vector<std::string>{});
    EXPECT_EQ(game->map_width, 120);
    EXPECT_EQ(game->map_height, 60);
    EXPECT_EQ(campaign().name, "Europe 1914");
    EXPECT_EQ(campaign().start_date, Date::make(1914, 8, 1));
    EXPECT_EQ(campaign().season, 2);  // summer
    EXPECT_TRUE(campaign().axis_turn);
    const Economy& e = *campaign().economy;
    EXPECT_TRUE(e.seasonal);
    EXPECT_EQ(e.summer_length, 14);
    EXPECT_EQ(e.winter_length, 28);
    EXPECT_EQ(error_log_routines(*game), std::vector<std::string>{});
}

TEST_F(Europe1914, CapitalsOfTheMajorsAndWhoHoldsThem) {
    struct Case {
        int32_t country;
        std::string name;
        int32_t control;  // the neutral majors' tiles are held by neutral control
    };
    for (const Case& k : {Case{1, "London", 1}, Case{2, "Paris", 2}, Case{3, "Rome", 9}, Case{4, "Petrograd", 4},
                          Case{5, "Washington", 9}, Case{6, "Berlin", 6}, Case{7, "Vienna", 7},
                          Case{8, "Constantinople", 9}, Case{15, "Brussels", 2}, Case{51, "Belgrade", 4},
                          Case{53, "Stockholm", 9}}) {
        SCOPED_TRACE(k.name);
        const MapPosition at = capital(k.country);
        const Ref<Resource> r = campaign().resource_map->item(at);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->id, 5);
        EXPECT_EQ(r->name, k.name);
        EXPECT_EQ(tile(at).country_id, k.country);
        EXPECT_EQ(tile(at).control_id, k.control);
    }
    // Luxembourg is occupied from the first turn, both its cells, and is no party to the war or its
    // diplomacy: no capital of its own, so no side can court it (the city keeps its seat on the map).
    EXPECT_TRUE(game->country(37)->capitals_list->is_empty());
    int32_t cells = 0;
    for (int32_t x = 0; x < game->map_width; ++x)
        for (int32_t y = 0; y < game->map_height; ++y)
            if (tile({x, y}).country_id == 37) {
                ++cells;
                EXPECT_EQ(tile({x, y}).control_id, 6) << x << "," << y;
            }
    EXPECT_EQ(cells, 2);
    const MapPosition city = resource_named("Luxembourg");
    EXPECT_EQ(tile(city).country_id, 37);
    EXPECT_EQ(campaign().resource_map->item(city)->id, 5);
}

TEST_F(Europe1914, ForcesStandWithTheirSides) {
    game->calculate_axis_military_strength();
    game->calculate_allied_military_strength();
    struct Case {
        int32_t major, armies, hqs, naval;
    };
    // At least the armies, headquarters and fleets of August 1914 (Serbia and Montenegro count for
    // Russia, Belgium, whose six divisions make a corps, for France).
    for (const Case& k : {Case{6, 8, 2, 5}, Case{7, 6, 2, 3}, Case{2, 5, 2, 3}, Case{4, 12, 3, 4},
                          Case{1, 0, 1, 8}}) {
        SCOPED_TRACE(k.major);
        const MilitaryStrengthStruct& s = *game->military_strength_info_array->item(k.major);
        EXPECT_GE(s.num_army, k.armies);
        EXPECT_GE(s.num_hq, k.hqs);
        EXPECT_GE(s.num_naval, k.naval);
    }
    // The neutral majors' forces wait in their initial units until they join.
    for (int32_t neutral : {3, 5, 8}) {
        SCOPED_TRACE(neutral);
        EXPECT_EQ(campaign().country_array->item(neutral)->alignment, 0);
        EXPECT_GE(campaign().country_array->item(neutral)->initial_units_list->count(), 4);
        EXPECT_EQ(game->calculate_number_of_land_units(neutral, false), 0);
    }
    // Every unit on the map stands on its own surface, and a minor at war serves its major.
    for (int32_t x = 0; x < game->map_width; ++x) {
        for (int32_t y = 0; y < game->map_height; ++y) {
            const Ref<Unit> u = campaign().unit_map->item(x, y);
            if (!u) continue;
            const int32_t surface = tile({x, y}).type_id;
            EXPECT_TRUE(u->type_id == 2 ? surface == 2 : surface != 2) << u->name;
            if (u->country_id == 51) {
                EXPECT_EQ(u->control_id, 4) << u->name;
            }
        }
    }
}

// Each major's capital starts with a garrison of its own (the computer's scripts hold every capital
// with one), on the map or, for a major still neutral, among its initial units; the Ottoman engineers
// of Gallipoli wait with the Empire's initial units.
TEST_F(Europe1914, EveryCapitalStartsWithItsGarrison) {
    for (int32_t major = 1; major <= 8; ++major) {
        SCOPED_TRACE(major);
        const MapPosition at = capital(major);
        const Country& k = *campaign().country_array->item(major);
        Ref<Unit> u = campaign().unit_map->item(at);
        for (const auto& e : *k.initial_units_list) {
            if (e->x == at.x && e->y == at.y) u = e->object.as<Unit>();
        }
        ASSERT_TRUE(u);
        EXPECT_EQ(u->id, 1) << u->name;
        EXPECT_EQ(u->country_id, major);
    }
    int32_t engineers = 0;
    for (const auto& e : *campaign().country_array->item(8)->initial_units_list) engineers += e->object.as<Unit>()->id == 5;
    EXPECT_EQ(engineers, 1);
}

// Units cut off from supply on purpose at the start, by name. None is: a unit out of supply in the
// first turn would be a placing fault.
const std::set<std::string> kCutOffAtStart{};

TEST_F(Europe1914, UnitsStartOnTheirOwnSideAndInSupply) {
    game->calculate_axis_supply();
    game->calculate_allied_supply();
    int32_t placed = 0;
    for (int32_t x = 0; x < game->map_width; ++x) {
        for (int32_t y = 0; y < game->map_height; ++y) {
            const Ref<Unit> u = campaign().unit_map->item(x, y);
            if (!u) continue;
            ++placed;
            SCOPED_TRACE(u->name + " of " + std::to_string(u->country_id));
            const Tile& t = tile({x, y});
            if (u->type_id == 2) {
                EXPECT_EQ(t.country_id, 0) << "a ship starts in port or ashore";
            } else {
                // Its own country's land, an ally's, or land its side holds; never neutral or enemy.
                ASSERT_NE(t.control_id, 0);
                EXPECT_NE(game->alignment_of(t.control_id), 0) << "on neutral land";
                EXPECT_EQ(game->alignment_of(t.control_id), game->alignment_of(u->control_id)) << "on enemy land";
            }
            if (!kCutOffAtStart.contains(u->name)) {
                EXPECT_GT(u->supply, 0);
            }
        }
    }
    EXPECT_GT(placed, 90);
    // The forces of countries still neutral wait on their own country's land.
    for (int32_t c = 0; c < campaign().country_array->count(); ++c) {
        const List<Ref<DataMapEntry>>& initial = *campaign().country_array->item(c)->initial_units_list;
        for (int32_t i = 1; i <= initial.count(); ++i) {
            const DataMapEntry& e = *initial.i_th(i);
            const Ref<Unit> u = e.object.as<Unit>();
            ASSERT_TRUE(u);
            if (u->type_id == 2) continue;
            EXPECT_EQ(tile({e.x, e.y}).country_id, c) << u->name;
        }
    }
}

// The allies' armies lived on each other's railways and depots: the Army of the Orient and the
// rebuilt Serbian army on Salonika's, the French divisions on the Piave and the Italian corps at
// Bligny in 1918 on each other's. A corps set down on a town of an ally, far from any town of its own
// country, draws its supply there. Countries are named by their capitals; Greece and Italy are
// brought into the war first, their ground passing to whoever takes it over on their entry.
TEST_F(Europe1914, CorpsOnAnAllysTownDrawSupplyFromIt) {
    struct Case {
        const char* corps_of;
        const char* town;
        const char* entering;
    };
    const Case cases[] = {
        {"Paris", "Nis", nullptr},             // Serbia's ground, which Russia holds
        {"Paris", "Salonika", "Athens"},       // Greece's, which the United Kingdom holds
        {"Belgrade", "Larissa", "Athens"},     // the Serbians, far from their own towns
        {"Paris", "Verona", "Rome"},
        {"Rome", "Reims", "Rome"},
    };
    const auto country_of = [&](const char* capital) { return tile(resource_named(capital)).country_id; };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.corps_of) + " at " + c.town);
        SetUp();
        if (c.entering != nullptr) {
            const int32_t id = country_of(c.entering);
            Country& entering = *campaign().country_array->item(id);
            entering.alignment = Game::allied_alignment;
            entering.mobilization = Game::full_mobilization;
            for (int32_t x = 0; x < game->map_width; ++x)
                for (int32_t y = 0; y < game->map_height; ++y)
                    if (tile({x, y}).country_id == id) game->set_new_tile_control({x, y}, entering.allied_parent_id);
        }
        const int32_t country = country_of(c.corps_of);
        const int32_t controller = campaign().country_array->item(country)->parent_id;
        const MapPosition at = resource_named(c.town);
        const Ref<Resource> town = campaign().resource_map->item(at);
        ASSERT_NE(tile(at).control_id, controller);
        ASSERT_EQ(game->alignment_of(tile(at).control_id), Game::allied_alignment);
        ASSERT_GE(town->strength, 5);
        Ref<Unit> corps = campaign::make_unit(Game::corps_id);
        corps->country_id = country;
        corps->control_id = controller;
        campaign().unit_map->put(corps, at);
        game->movement_state_changed_at(at);
        game->calculate_allied_supply();
        EXPECT_GE(corps->supply, town->strength);
    }
}

TEST_F(Europe1914, ResourcesOfBothSides) {
    game->calculate_number_of_axis_resources();
    game->calculate_number_of_allied_resources();
    const ResourceData& germany = *game->resource_info_array->item(6);
    const ResourceData& russia = *game->resource_info_array->item(4);
    EXPECT_EQ(germany.num_capital, 2);  // Berlin, and occupied Luxembourg
    EXPECT_GE(germany.num_mine, 4);     // the Ruhr, the Saar, Upper Silesia
    EXPECT_GE(russia.num_oil, 3);       // Baku, Grozny, Maikop
    EXPECT_GE(game->resource_info_array->item(1)->num_port, 10);
}

// Lesbos and Chios touch the Anatolian shore on this map, but no army walks across to them: each is a
// land region of its own, and the shore beside them stays one region with Chanak and Smyrna.
TEST_F(Europe1914, TheAegeanIslandsAreNoWalkFromAnatolia) {
    const MapPosition chanak = resource_named("Chanak");
    const MapPosition smyrna = resource_named("Smyrna");
    const MapPosition lesbos{67, 46}, chios{67, 47}, ayvalik{68, 46}, foca{68, 47};
    for (const MapPosition& p : {lesbos, chios}) EXPECT_EQ(tile(p).country_id, 28);  // Greece
    for (const MapPosition& p : {ayvalik, foca}) EXPECT_EQ(tile(p).country_id, 8);   // the Ottoman Empire
    game->calculate_land_connection_map_with_neutral_tiles();
    const IntegerMap& regions = *game->land_connection_map_with_neutral_tiles;
    auto region = [&](const MapPosition& p) { return regions.item(p.x, p.y); };
    EXPECT_NE(region(lesbos), 0);
    EXPECT_NE(region(chios), 0);
    EXPECT_NE(region(lesbos), region(chios));
    for (const MapPosition& shore : {chanak, smyrna, ayvalik, foca}) {
        EXPECT_EQ(region(shore), region(chanak));
        EXPECT_NE(region(shore), region(lesbos));
        EXPECT_NE(region(shore), region(chios));
    }
}

// Venice and Pola face each other over the Gulf of Venice, and on this grid a straight step east
// from Venice reaches Pola two columns on, over two cells of sea: no army walks that step either
// way, while Istria is reached by land from Trieste as it was.
TEST_F(Europe1914, NoArmyWalksOverTheGulfOfVenice) {
    const MapPosition venice = resource_named("Venice");
    const MapPosition pola = resource_named("Pola");
    const MapPosition trieste = resource_named("Trieste");
    const MapPosition udine = resource_named("Udine");
    auto land_step = [&](const MapPosition& from, const MapPosition& to) {
        const std::optional<Direction> d = neighbour_direction(from, to);
        EXPECT_TRUE(d.has_value());
        return step_allowed(d, 1, 1, campaign().tile_map->item(from), campaign().tile_map->item(to));
    };
    EXPECT_FALSE(land_step(venice, pola));
    EXPECT_FALSE(land_step(pola, venice));
    EXPECT_TRUE(land_step(trieste, pola));
    EXPECT_TRUE(land_step(pola, trieste));
    EXPECT_TRUE(land_step(udine, trieste));
}

// The Bocche di Cattaro were Austro-Hungarian in 1914, the fleet's southern base below Mount Lovcen:
// Cattaro starts in the Monarchy's hands, with its fortress troops on it, beside Cetinje, whose cell
// the corps of January 1916 climbed into from the gulf, and Montenegro keeps her capital and her port
// of Antivari.
TEST_F(Europe1914, TheBoccheDiCattaroAreAustroHungarianBelowCetinje) {
    const MapPosition cattaro = resource_named("Cattaro");
    const MapPosition cetinje = resource_named("Cetinje");
    const MapPosition antivari = resource_named("Antivari");
    EXPECT_EQ(tile(cattaro).country_id, 7);
    EXPECT_EQ(tile(cattaro).control_id, 7);
    const Ref<Unit> garrison = campaign().unit_map->item(cattaro);
    ASSERT_TRUE(garrison);
    EXPECT_EQ(garrison->country_id, 7);
    EXPECT_TRUE(neighbour_direction(cattaro, cetinje).has_value());
    const int32_t montenegro = tile(cetinje).country_id;
    EXPECT_NE(montenegro, 7);
    EXPECT_EQ(campaign().country_array->item(montenegro)->capitals_list->first(), cetinje);
    EXPECT_EQ(tile(antivari).country_id, montenegro);
    EXPECT_EQ(tile(antivari).control_id, tile(cetinje).control_id);
}

// Where towns crowd, one pushed out of a taken cell stands on its own side of the town that took it:
// Chalons on the Marne below Reims, not north of it towards the Aisne; Reval on the Estonian shore of
// the Gulf of Finland below Helsingfors; Newcastle, Leeds and Sheffield north to south; Durazzo above
// Valona on the Albanian coast. Heights are in half cells, as the columns are staggered.
TEST_F(Europe1914, CrowdedTownsStandOnTheirOwnSideOfEachOther) {
    struct Case {
        const char* north;
        const char* south;
    };
    const Case cases[] = {{"Reims", "Chalons"},   {"Helsingfors", "Reval"}, {"Newcastle", "Leeds"},
                          {"Leeds", "Sheffield"}, {"Scutari", "Durazzo"},   {"Durazzo", "Valona"}};
    auto height = [](const MapPosition& p) { return 2 * p.y + p.x % 2; };
    for (const Case& c : cases) {
        EXPECT_LT(height(resource_named(c.north)), height(resource_named(c.south)))
            << c.north << " / " << c.south;
    }
}

// Messina stands on the strait, whose width is less than a cell: the town keeps a Sicilian cell, in
// one land region with Palermo and apart from the Calabrian shore across the water.
TEST_F(Europe1914, MessinaIsOnSicily) {
    game->calculate_land_connection_map_with_neutral_tiles();
    const IntegerMap& regions = *game->land_connection_map_with_neutral_tiles;
    auto region = [&](const MapPosition& p) { return regions.item(p.x, p.y); };
    const MapPosition messina = resource_named("Messina");
    EXPECT_NE(region(messina), 0);
    EXPECT_EQ(region(messina), region(resource_named("Palermo")));
    EXPECT_NE(region(messina), region(resource_named("Naples")));
}

}  // namespace
}  // namespace qz7::testing
