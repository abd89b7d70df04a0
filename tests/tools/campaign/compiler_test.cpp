/*
 * Compiles a small campaign written as text and checks the object graph that comes out, or the
 * error that is thrown. Most tests start from kSource, some with kWeather appended, and change it
 * by replacing a piece of text before compiling. Successful compiles are read back through the
 * maps, country records and event lists. Faulty ones must throw a SourceError whose text starts
 * with the file, line and column of the offending value and contains the expected message. Some
 * expected places are written as fixed numbers, so adding or removing a line in kSource moves
 * them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "engine/core/deep.h"
#include "engine/hex/coastline.h"
#include "engine/records/unit_kinds.h"
#include "tests/engine/game/game_fixture.h"
#include "engine/store/writer.h"
#include "tools/campaign/compiler.h"
#include "tools/campaign/derive.h"
#include "tools/campaign/source_error.h"
#include "tools/campaign/source_loader.h"
#include "tools/campaign/source_parser.h"

namespace qz7::campaign {
namespace {

// Germany and France at war, Belgium with France, Holland neutral, Luxembourg held by Germany.
const char* const kSource = R"([campaign]
name = "Frontier"
start_date = 1914-06-21
end_date = 1915-06-21
first_side = "allied"

[country.germany]
alignment = "axis"
mobilization = 100
capitals = [[3, 2]]
at_war = ["france", "belgium"]
build.corps = { cost = 90, names = ["II. Korps", "I. Korps"] }
hq = [{ name = "Kluck", rating = 6 }, { name = "Moltke", rating = 8 }]
research.trench_warfare = { level = 1, max_level = 4 }
research.upgrades = { corps = [5, 6, 7], city = [40, 0, 0] }

[country.france]
alignment = "allied"
mobilization = 100
capitals = [[9, 2]]

[country.belgium]
alignment = "allied"
mobilization = 100
parent_id = "france"

[country.holland]
axis_parent_id = "germany"
allied_parent_id = "uk"

[combat_templates.default.corps]
ap = 4
tt = "soft"

[map.surface]
legend = { "~" = "sea", "." = "land" }
grid = '''
~~~~~~~~~~~~
~..........~
~..........~
~..........~
~~~~~~~~~~~~
'''

[map.owner]
legend = { "~" = "sea", "G" = "germany", "F" = "france", "B" = "belgium", "H" = "holland", "L" = "luxembourg" }
grid = '''
~~~~~~~~~~~~
~HHHBBBBFFF~
~GGGLBBBFFF~
~GGGGGGFFFF~
~~~~~~~~~~~~
'''

[map]
roads = [[[1, 3], [2, 3], [3, 3], [5, 3]]]
rivers = [[[6, 2], [7, 2]]]
control = [{ at = [4, 2], country = "germany" }]
resource = [{ kind = "capital", at = [3, 2], name = "Berlin" }, { kind = "city", at = [9, 2], strength = 7 }]

[[unit]]
country = "germany"
type = "corps"
at = [2, 2]
name = "I. Korps"

[[unit]]
country = "belgium"
type = "artillery"
at = [5, 2]

[[unit]]
country = "france"
type = "hq"
at = [9, 3]
hq_rating = 7

[[unit]]
country = "holland"
type = "corps"
at = [2, 1]
initial = true

[[arrival]]
country = "france"
type = "air_fleet"
date = 1914-09-01
at = [9, 2]

[[event.victory]]
name = "Paris falls"
alignment = "axis"
list = [[9, 2]]

[[ai.purchase]]
country_id = "germany"
type = 2
unit_array = [[0, 0], [0, 0], [60, 1]]

[combat_templates.default.fortress]
sd = 4
sl = 3
)";

TEST(CampaignCompiler, DerivesControlFromWhoIsAtWar) {
    Ref<Campaign> c = compile_campaign_text(kSource);
    // x is the column and y the row of the grids, both counted from 0: (5, 1) is the sixth letter
    // of "~HHHBBBBFFF~", a B.
    auto control = [&](int32_t x, int32_t y) { return c->tile_map->item(x, y)->control_id; };
    EXPECT_EQ(control(0, 0), 0);  // sea
    EXPECT_EQ(control(1, 2), 6);  // Germany at war
    EXPECT_EQ(control(9, 2), 2);
    EXPECT_EQ(control(5, 1), 2);  // Belgium serves France
    EXPECT_EQ(control(1, 1), 9);  // Holland is neutral
    EXPECT_EQ(control(4, 2), 6);  // Luxembourg, occupied by the override
    EXPECT_EQ(c->control_map->item(5, 1), 15);  // the owner itself, not its parent
    EXPECT_EQ(c->control_map->item(0, 0), 0);

    // Units follow the same rule as cells: the Belgian artillery keeps its own country 15 but is
    // controlled by 2, the parent.
    EXPECT_EQ(c->unit_map->item(2, 2)->control_id, 6);
    EXPECT_EQ(c->unit_map->item(5, 2)->control_id, 2);
    EXPECT_EQ(c->unit_map->item(5, 2)->country_id, 15);

    // Wars are entered both ways.
    auto at_war = [&](int32_t a, int32_t b) {
        // A missing entry and an entry with a value other than 100 both count as not at war.
        for (const auto& e : *c->country_array->item(a)->belligerence_list) {
            if (e->id == b && e->belligerence == 100) return true;
        }
        return false;
    };
    // The source names the wars in Germany's table alone, so the entries of 2 and 15 against 6
    // must have been added by the compiler.
    EXPECT_TRUE(at_war(6, 2));
    EXPECT_TRUE(at_war(2, 6));
    EXPECT_TRUE(at_war(15, 6));
    EXPECT_FALSE(at_war(6, 29));
}

TEST(CampaignCompiler, RoadsLinkBothCellsAndRiversOneSide) {
    Ref<Campaign> c = compile_campaign_text(kSource);
    auto road = [&](int32_t x, int32_t y) {
        auto piece = c->road_map->item(x, y).as<Terrain>();
        // -1 stands for no road piece at all, which an edge mask of 0 could not be told from.
        return piece ? piece->edge_id : -1;
    };
    // (1,3) odd -> (2,3) is NE; (2,3) even -> (3,3) is SE; (3,3) -> (5,3) is E.
    EXPECT_EQ(road(1, 3), 1 << 1);
    // A cell in the middle of a road carries one bit for each neighbour on it: bit 5 points back
    // southwest to (1, 3) and bit 3 southeast to (3, 3).
    EXPECT_EQ(road(2, 3), (1 << 5) | (1 << 3));
    EXPECT_EQ(road(3, 3), (1 << 7) | (1 << 2));
    EXPECT_EQ(road(5, 3), 1 << 6);
    // An eastward step spans two columns, so the road from (3, 3) to (5, 3) does not touch (4, 3).
    EXPECT_EQ(road(4, 3), -1);
    EXPECT_EQ(c->road_map->item(1, 3).as<Terrain>()->id, 14);

    // (6,2) even -> (7,2) is SE, marked on (6,2) only.
    auto river = c->river_map->item(6, 2).as<Terrain>();
    ASSERT_TRUE(river);
    EXPECT_EQ(river->id, 0);
    EXPECT_EQ(river->edge_id, 1 << 3);
    EXPECT_FALSE(c->river_map->item(7, 2));
}

// A coast drawn in one cell closes the land steps out of it toward the sides named, keeps its other
// sides and its outline, and touches no other cell.
TEST(CampaignCompiler, CoastlinesCloseTheLandStepsNamed) {
    std::string text = kSource;
    // Replacing zero characters is a plain insertion. The new line lands just before the control
    // key and so belongs to the [map] table.
    text.replace(text.find("control = ["), 0, "coastline = [{ at = [5, 2], closes = [\"n\", \"e\"] }]\n");
    Ref<Campaign> c = compile_campaign_text(text);
    const int32_t edges = c->tile_map->item(5, 2)->edge_id;
    // These four bits are what an untouched land cell holds, as the two neighbours below show; the
    // closed sides must be recorded in other bits.
    EXPECT_EQ(edges & 0xF0000, 0xF0000);
    for (int32_t compass = 0; compass < 8; ++compass) {
        SCOPED_TRACE(compass);
        // The two sides named must block, and the other six must stay open, so a drawing that
        // closes too much fails as well.
        const bool closed = compass == kNorth || compass == kEast;
        EXPECT_EQ(coastline_blocks(CoastlineTable::land, direction_of_compass(compass), edges), closed);
    }
    // (7, 2) is the eastern neighbour across a closed side and (6, 2) the northeastern one;
    // neither gets a bit of its own.
    EXPECT_EQ(c->tile_map->item(7, 2)->edge_id, 0xF0000);
    EXPECT_EQ(c->tile_map->item(6, 2)->edge_id, 0xF0000);
}

TEST(CampaignCompiler, BuildsUnitsCountriesAndDefaults) {
    Ref<Campaign> c = compile_campaign_text(kSource);
    EXPECT_EQ(c->date, Date::make(1914, 6, 21));
    EXPECT_EQ(c->season, 2);
    // The side to move first comes from first_side, which is "allied" here.
    EXPECT_FALSE(c->axis_turn);
    EXPECT_FALSE(c->axis_started);

    // Each unit has the class its type calls for and its own copy of its country's template.
    for (auto [x, y, cls] : {std::tuple{2, 2, "LAND_UNIT"}, std::tuple{5, 2, "ARTILLERY"}, std::tuple{9, 3, "HQ"}}) {
        Ref<Unit> u = c->unit_map->item(x, y);
        ASSERT_TRUE(u);
        EXPECT_STREQ(u->class_name(), cls);
        Ref<Country> owner = c->country_array->item(u->country_id);
        EXPECT_NE(u->combat_target_info, owner->combat_target_info->item(u->id));
    }
    Ref<Unit> corps = c->unit_map->item(2, 2);
    EXPECT_EQ(corps->name, "I. Korps");
    EXPECT_EQ(corps->combat_target_info->ap, 4);  // from the default template set
    // The unit's table gives no cost; 90 comes from build.corps of its country.
    EXPECT_EQ(corps->cost, 90);
    EXPECT_EQ(corps->index, unit_template_index(6, 2));
    // The set is not chosen by the country's own id, which is 15 for Belgium.
    EXPECT_EQ(c->unit_map->item(5, 2)->index, unit_template_index(9, 9));  // an Allied minor's set
    EXPECT_EQ(c->unit_map->item(9, 3).cast<Hq>()->hq_rating, 7);

    Ref<Country> germany = c->country_array->item(6);
    // Names and headquarters both come out in another order than written: "I. Korps" stands before
    // "II. Korps", and the headquarters rated 8 before the one rated 6. The name is still listed
    // although the corps at (2, 2) bears it.
    EXPECT_EQ(germany->unit_build_info->name_array->item(2)->first(), "I. Korps");
    EXPECT_EQ(germany->unit_build_info->hq_list->first()->name, "Moltke");
    EXPECT_EQ(germany->research->level_array->item(14), 1);
    // i_th counts from 1 while unit types count from 0, so corps, type 2, is the third row. Item 2
    // of [5, 6, 7] is 6, so the levels inside a row count from 1.
    EXPECT_EQ(germany->research->upgrade_list->i_th(3)->item(2), 6);
    EXPECT_EQ(germany->research->upgrade_list->i_th(4 + 22)->item(1), 40);
    // Resource rows of a template set follow the unit types; rows it does not give keep the
    // compiler's own values.
    const Array<Ref<CombatTargetStruct>>& rows = *germany->combat_target_info;
    // The fortress row is 31 here, while the city upgrade above is row 26 counted from 1: the two
    // tables place their resource rows at different offsets, so an index cannot be carried from
    // one to the other.
    EXPECT_EQ(rows.item(24 + 7)->sd, 4.0f);
    EXPECT_EQ(rows.item(24 + 7)->sl, 3);
    EXPECT_GT(rows.item(24 + 4)->sd, 0.0f);

    Ref<Country> holland = c->country_array->item(29);
    // A unit marked initial waits in its country's list and is not put on the map, so its cell (2,
    // 1) has to be empty.
    ASSERT_EQ(holland->initial_units_list->count(), 1);
    EXPECT_EQ(holland->initial_units_list->first()->x, 2);
    EXPECT_FALSE(c->unit_map->item(2, 1));
    EXPECT_EQ(holland->axis_parent_id, 6);
    // A parent may be a country without a table in the source; "uk" is still resolved to its id.
    EXPECT_EQ(holland->allied_parent_id, 1);
    // An arrival becomes a production entry whose unit is already built with the class of its
    // type.
    ASSERT_EQ(c->country_array->item(2)->production_list->count(), 1);
    EXPECT_STREQ(c->country_array->item(2)->production_list->first()->unit->class_name(), "AIR_FLEET");

    EXPECT_EQ(c->resource_map->item(3, 2)->id, 5);
    // The source gives this capital no strength, so 10 is the default; the city below keeps the 7
    // it was given.
    EXPECT_EQ(c->resource_map->item(3, 2)->strength, 10);
    EXPECT_EQ(c->resource_map->item(9, 2)->strength, 7);

    // Events start with the documented defaults, then take the source's values.
    ASSERT_EQ(c->victory_event_list->count(), 1);
    Ref<VictoryEvent> v = c->victory_event_list->first();
    EXPECT_TRUE(v->flag);
    EXPECT_EQ(v->trigger, 100);
    EXPECT_EQ(v->global_variable->v, 1);
    EXPECT_EQ(v->alignment, 1);
    EXPECT_EQ(v->list.cast<List<MapPosition>>()->first(), (MapPosition{9, 2}));
    // The list exists even though the source does not mention it.
    ASSERT_TRUE(v->national_morale_trigger_list);

    Ref<PurchaseEvent> p = c->master_purchase_event_list->first();
    EXPECT_EQ(p->country_id, 6);
    // These arrays count from 0, unlike the upgrade rows above: item 2 is the third pair, [60, 1],
    // and its item 0 is 60.
    EXPECT_EQ(p->unit_array->lower(), 0);
    EXPECT_EQ(p->unit_array->item(2)->item(0), 60);
    EXPECT_EQ(p->activate_list->count(), 1);  // the condition that always holds
}

// The towns a side's computer leaves out of its own offensives are read from the campaign table.
TEST(CampaignCompiler, ExclusionListsComeFromTheCampaignTable) {
    std::string text = kSource;
    const std::string side = "first_side = \"allied\"";
    // The key is added right after first_side to stay inside the [campaign] table; further down it
    // would belong to some other table.
    text.replace(text.find(side), side.size(), side + "\nallied_exclusion_position_list = [[3, 2], [9, 2]]");
    Ref<Campaign> c = compile_campaign_text(text);
    ASSERT_EQ(c->allied_exclusion_position_list->count(), 2);
    EXPECT_EQ(c->allied_exclusion_position_list->i_th(1), (MapPosition{3, 2}));
    EXPECT_EQ(c->allied_exclusion_position_list->i_th(2), (MapPosition{9, 2}));
    // The side that gives no list gets an empty one, not a null reference.
    EXPECT_TRUE(c->axis_exclusion_position_list->is_empty());
}

TEST(CampaignCompiler, UnitsWithoutATemplateStillFight) {
    // A French corps beside the German one, both with the compiler's own combat rows: each side's
    // fire costs the other strength.
    Ref<Campaign> c = compile_campaign_text(std::string(kSource) + "\n[[unit]]\ncountry = \"france\"\ntype = \"corps\"\nat = [4, 2]\n");
    // (4, 2) is the eastern neighbour of (2, 2), two columns on, so the corps can attack each
    // other. The source gives a corps just ap and tt; its other combat values are filled in by the
    // compiler.
    Ref<Game> game = testing::make_game(c);
    EXPECT_GT(game->calculate_estimated_attacker_losses({2, 2}, {4, 2}, false, false, false), 0);
    EXPECT_GT(game->calculate_estimated_defender_losses({2, 2}, {4, 2}, false, false, false, false), 0);
}

TEST(CampaignCompiler, SourceFaultsNameTheirPlace) {
    struct Case {
        std::string from, to, location, message;
    };
    // Places are counted in the text after the replacement, and for a bad key they point at its
    // value: "mobilisation = " is 15 characters long, so the error stands at column 16. In a list
    // they point at the bad element, so column 41 is where [12, 3] opens. A fault of a whole unit
    // is placed at its [[unit]] header.
    const std::vector<Case> cases = {
        {"mobilization = 100\ncapitals = [[3, 2]]", "mobilisation = 100\ncapitals = [[3, 2]]", "campaign.toml:9:16",
         "country 6 has no attribute 'mobilisation'"},
        {"name = \"Paris falls\"", "name = \"Paris falls\"\npopup = 3", "campaign.toml:92:9", "expected a text"},
        {"roads = [[[1, 3], [2, 3], [3, 3], [5, 3]]]", "roads = [[[1, 3], [4, 3]]]", "campaign.toml:56:10",
         "cells (1, 3) and (4, 3) are not neighbours"},
        {"at = [5, 2]", "at = [2, 2]", "campaign.toml:67:1", "a second unit at (2, 2)"},
        {"at = [9, 3]", "at = [19, 3]", "campaign.toml:72:1", "unit (19, 3) is off the map"},
        {"type = \"hq\"", "type = \"transport\"\ncarries = { type = \"corps\" }\nx = 1", "campaign.toml:76:5",
         "has no attribute 'x'"},
        {"[combat_templates.default.corps]", "[combat_templates.default.corps]\nzz = 1", "campaign.toml:32:6",
         "has no attribute 'zz'"},
        {"first_side = \"allied\"", "first_side = \"allied\"\naxis_exclusion_position_list = [[3, 2], [12, 3]]",
         "campaign.toml:6:41", "cell (12, 3) is off the map"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.to);
        std::string text = kSource;
        // The first match is the one replaced, so a piece that occurs more than once needs enough
        // text around it to pick the right place.
        const size_t at = text.find(k.from);
        // Without this check, a piece no longer found in kSource would make replace throw
        // out_of_range instead of naming the case.
        ASSERT_NE(at, std::string::npos);
        text.replace(at, k.from.size(), k.to);
        try {
            compile_campaign_text(text);
            // This records a failure without leaving the loop, so the remaining cases still run.
            ADD_FAILURE() << "no error";
        } catch (const SourceError& e) {
            // Searching backwards from position 0 can match at the start alone, so this tests for
            // a prefix.
            EXPECT_EQ(std::string(e.what()).rfind(k.location, 0), 0u) << e.what();
            EXPECT_NE(std::string(e.what()).find(k.message), std::string::npos) << e.what();
        }
    }
}

// Two weather zones for kSource, neighbours both ways: the sea and the land.
const char* const kWeather = R"(
[[weather_zone]]
name = "Sea"
adjacent = [2]
sea = { spring = [80, 20, 0], winter = [50, 40, 10] }

[[weather_zone]]
name = "Land"
adjacent = [1]
ground = { spring = [80, 20, 0] }
weather = { summer = [70, 30, 0, 0] }

[map.weather]
legend = { "s" = 1, "l" = 2 }
grid = '''
ssssssssssss
slllllllllls
slllllllllls
slllllllllls
ssssssssssss
'''
)";

// The line a text starts on, as the compiler's places count them.
int line_of(const std::string& text, size_t at) {
    // Lines count from 1. A newline standing at the position itself is not counted, so it still
    // belongs to the line it ends.
    return static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n')) + 1;
}

// Campaigns no map could hold, each refused at the value that makes it so.
TEST(CampaignCompiler, ImpossibleCampaignsAreRefusedAtTheirPlace) {
    const std::string base = std::string(kSource) + kWeather;
    // The unchanged text must compile, or a refusal below could come from the base and not from
    // the change.
    ASSERT_NO_THROW(compile_campaign_text(base));
    // One byte past the longest text a stored campaign may hold, the smallest length that must be
    // refused.
    const std::string long_name(StoreLimits{}.max_text_bytes + 1, 'n');
    const std::string long_key(100000, 'k');
    struct Case {
        std::string from, to;
        std::string mark;  // where in `to` the refusal must stand
        std::string message;
    };
    // In the weather rows the first number takes no part in the limit: [0, 80, 40] is refused
    // because 80 + 40 is 120. In a weather row of four the second and fourth numbers are added, so
    // [0, 60, 10, 50] reaches 110 and the 10 is not in the sum.
    const std::vector<Case> cases = {
        {"at = [9, 2], strength", "at = [9, 4], strength", "[9, 4]", "a city at (9, 4), which is open sea"},
        {"capitals = [[9, 2]]", "capitals = [[9, 2]]\nindustrial_centers = [[9, 2], [11, 2]]", "[[9, 2], [11",
         "country 2 industrial centre (11, 2) is open sea"},
        {"{ kind = \"city\"", "{ kind = \"port\", at = [5, 3] }, { kind = \"city\"", "[5, 3]",
         "a port at (5, 3), which is land without water"},
        {"grid = '''\n~~~~~~~~~~~~\n~HHH", "grid = '''\n~~G~~~~~~~~~\n~HHH", "G~~~~~~~~~\n~HHH",
         "cell (2, 0) is open sea, which no country owns"},
        {"control = [{ at = [4, 2]", "control = [{ at = [0, 2], country = \"germany\" }, { at = [4, 2]", "[0, 2]",
         "cell (0, 2) is open sea, which no country controls"},
        {"[map]\n", "[map.terrain]\nlegend = { \".\" = \"none\", \"f\" = \"forest\" }\ngrid = '''\n"
                    "............\n.f..........\n............\n............\n..........f.\n'''\n\n[map]\n",
         "f.\n'''", "cell (10, 4) is open sea, which has no terrain"},
        {"control = [", "tile = [{ at = [5, 2], edge_id = 256 }]\ncontrol = [", "256", "edge_id 256 is outside 0..255"},
        {"control = [", "tile = [{ at = [0, 1], country_id = \"france\" }]\ncontrol = [", "\"france\" }]",
         "cell (0, 1) is open sea, which no country owns"},
        {"control = [", "tile = [{ at = [11, 3], control_id = 2 }]\ncontrol = [", "2 }]",
         "cell (11, 3) is open sea, which no country controls"},
        {"control = [", "coastline = [{ at = [5, 0], closes = [\"s\"] }]\ncontrol = [", "[5, 0]",
         "a coastline at (5, 0), which is open sea"},
        {"control = [", "coastline = [{ at = [5, 1], closes = [\"n\"] }]\ncontrol = [", "\"n\"",
         "the side 'n' of (5, 1) faces open sea already"},
        {"control = [", "coastline = [{ at = [5, 2], closes = [\"e\", \"up\"] }]\ncontrol = [", "\"up\"",
         "a side is one of n, ne, e, se, s, sw, w, nw"},
        {"control = [", "coastline = [{ at = [5, 2], closes = [\"e\", \"e\"] }]\ncontrol = [", "\"e\"]",
         "the side 'e' is given twice"},
        {"control = [", "coastline = [{ at = [5, 2], closes = [\"e\"] }, { at = [5, 2], closes = [\"w\"] }]\ncontrol = [",
         "[5, 2], closes = [\"w", "a second coastline at (5, 2)"},
        {"control = [", "coastline = [{ at = [5, 2], closes = [] }]\ncontrol = [", "[] }",
         "a coastline closes one side at least"},
        {"control = [", "coastline = [{ at = [5, 2], closes = \"e\" }]\ncontrol = [", "{ at = [5, 2]",
         "a coastline gives 'at' and 'closes', a list of sides"},
        {"control = [", "coastline = [{ at = [5, 2], closes = [\"n\", \"ne\", \"e\", \"se\"] }]\ncontrol = [",
         "[\"n\", \"ne\"", "no coastline drawn in (5, 2) closes these sides and keeps its other land sides open"},
        {"ground = { spring = [80, 20, 0] }", "ground = { spring = [0, 80, 40] }", "[0, 80, 40]",
         "mud 80 and frozen 40 reach 120, past the 100 of a draw: give them 100 at most together"},
        {"weather = { summer = [70, 30, 0, 0] }", "weather = { summer = [0, 60, 10, 50] }", "[0, 60, 10, 50]",
         "rain or fog 60 and sandstorms 50 reach 110"},
        {"sea = { spring = [80, 20, 0]", "sea = { spring = [0, 1, 100]", "[0, 1, 100]",
         "storms 1 and ice 100 reach 101"},
        {"ground = { spring = [80, 20, 0] }\nweather = { summer = [70, 30, 0, 0] }", "ground = {}",
         "[[weather_zone]]\nname = \"Land\"", "weather zone 2 gives no weather: no row of ground, weather or sea"},
        {"name = \"Land\"\nadjacent = [1]", "name = \"Land\"\nadjacent = []", "adjacent = [2]",
         "zone 1 lists zone 2 as adjacent, but zone 2 does not list zone 1"},
        {"name = \"Sea\"", "name = \"" + long_name + "\"", "\"n", "a stored campaign holds texts of at most"},
        {"name = \"Sea\"", "name = \"Sea\"\n" + long_key + " = 1", long_key,
         "unknown key '" + long_key.substr(0, 64) + "... (100000 bytes)'"},
        {"first_side = \"allied\"", "first_side = \"allied\"\n" + long_key + " = 1", long_key,
         "has no attribute '" + long_key.substr(0, 64) + "... (100000 bytes)'"},
        {"\"~\" = \"sea\", \".\" = \"land\"", "\"~\" = \"water\", \".\" = \"land\"", "\"water\"",
         "unknown surface (land, sea or coast) 'water' (one of land sea coast)"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.message.substr(0, 100));
        std::string text = base;
        const size_t at = text.find(k.from);
        ASSERT_NE(at, std::string::npos);
        text.replace(at, k.from.size(), k.to);
        // The mark stands in what was put, or for a refusal elsewhere, at its first place in the text.
        size_t mark = text.find(k.mark, at);
        // A fault can be reported away from the change. When zone 2 drops its neighbour, the error
        // stands at "adjacent = [2]" of zone 1, which lies before the replaced text, so the search
        // starts again from the top.
        if (mark == std::string::npos || mark >= at + k.to.size()) mark = text.find(k.mark);
        ASSERT_NE(mark, std::string::npos);
        try {
            compile_campaign_text(text);
            ADD_FAILURE() << "no error";
        } catch (const SourceError& e) {
            const std::string what = e.what();
            EXPECT_EQ(what.rfind("campaign.toml:" + std::to_string(line_of(text, mark)) + ":", 0), 0u)
                << what.substr(0, 300);
            EXPECT_NE(what.find(k.message), std::string::npos) << what.substr(0, 300);
            // The keys of 100000 characters would break this bound if they were quoted whole; the
            // message shows their first 64 characters and the size.
            EXPECT_LT(what.size(), 400u) << "a refusal quotes no runaway text";
        }
    }
}

// What the rules play as written compiles: a port at sea (the ships' step rule decides who puts in),
// two capital resources of one owner, weather rows that leave clear weather the rest of the draw, and
// a period row written all zero, which reads as one not given.
TEST(CampaignCompiler, WhatTheRulesPlayAsWrittenCompiles) {
    const std::string base = std::string(kSource) + kWeather;
    // Kept as the reference that the all-zero period row is compared with below.
    const Ref<Campaign> plain = compile_campaign_text(base);
    struct Case {
        const char* what;
        std::string from, to;
        std::function<void(Campaign&)> check;
    };
    // Zones count from 1 in the order of the source: 1 is "Sea", 2 is "Land". The reference is
    // good while the campaign holds the zone.
    const auto zone = [](Campaign& c, int32_t n) -> Weather& { return *c.weather_zone_list->i_th(n); };
    const std::vector<Case> cases = {
        {"a port at sea", "{ kind = \"city\"", "{ kind = \"port\", at = [5, 0] }, { kind = \"city\"",
         [](Campaign& c) {
             // The port leaves the cell as it was: it is still a sea tile.
             EXPECT_EQ(c.tile_map->item(5, 0)->type_id, 2);
             ASSERT_TRUE(c.resource_map->item(5, 0));
             EXPECT_EQ(c.resource_map->item(5, 0)->id, 0);
         }},
        {"a second capital of one owner", "{ kind = \"city\"",
         "{ kind = \"capital\", at = [1, 3], name = \"Munich\" }, { kind = \"city\"",
         [](Campaign& c) {
             for (const MapPosition& p : {MapPosition{3, 2}, MapPosition{1, 3}}) {
                 ASSERT_TRUE(c.resource_map->item(p));
                 EXPECT_EQ(c.resource_map->item(p)->id, 5);
             }
             // The country's list comes from its capitals key, which names (3, 2) alone; a second
             // capital resource on the map does not add to it.
             EXPECT_EQ(c.country_array->item(6)->capitals_list->count(), 1);
         }},
        {"a row short of 100", "sea = { spring = [80, 20, 0]", "sea = { spring = [80, 10, 0]",
         [&](Campaign& c) { EXPECT_EQ(zone(c, 1).sea_seasonal_array->item(1)->item(1), 10); }},
        {"a row past 100 whose draw ends by it", "weather = { summer = [70, 30, 0, 0] }",
         "weather = { summer = [70, 30, 0, 1] }",
         [&](Campaign& c) { EXPECT_EQ(zone(c, 2).secondary_seasonal_array->item(2)->item(3), 1); }},
        {"chances that end at 100, snow and sandstorms side by side",
         "ground = { spring = [80, 20, 0] }\nweather = { summer = [70, 30, 0, 0] }",
         "ground = { spring = [0, 60, 40] }\nweather = { summer = [0, 50, 50, 50] }",
         [&](Campaign& c) { EXPECT_EQ(zone(c, 2).secondary_seasonal_array->item(2)->item(3), 50); }},
        {"a period row written all zero", "sea = { spring = [80, 20, 0]", "sea = { may_jun = [0, 0, 0], spring = [80, 20, 0]",
         [&](Campaign& c) {
             // Both zones are compared whole, so a zero row that leaked into any period would show
             // up.
             for (int32_t n : {1, 2})
                 EXPECT_TRUE(deep_equal(zone(c, n), zone(*plain, n))) << "zone " << n;
         }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        std::string text = base;
        const size_t at = text.find(k.from);
        ASSERT_NE(at, std::string::npos);
        text.replace(at, k.from.size(), k.to);
        // Declared outside the macro, which runs its statement in a block of its own; the check
        // below still needs the campaign.
        Ref<Campaign> c;
        ASSERT_NO_THROW(c = compile_campaign_text(text));
        k.check(*c);
    }
}

// The writer's own byte count is held against the limit, and a file over it is refused at the map's
// size (the table whose grid gave it), where the author can make the map smaller.
TEST(CampaignCompiler, ACampaignFileLargerThanTheGameReadsIsRefusedAtTheMap) {
    // Parsing and compiling are separate steps here because the size check needs the parsed source
    // too, to find the place it reports.
    const CampaignSource source = parse_campaign(parse_source_text(kSource, "campaign.toml"));
    Ref<Campaign> c = compile_campaign(source);
    const std::vector<uint8_t> written = write_stored_graph(*c);
    const size_t size = written.size();
    struct Case {
        size_t limit;
        bool refused;
    };
    // The limit is inclusive: a file of exactly the allowed size passes, and one byte less room
    // refuses it.
    const Case cases[] = {
        {StoreLimits{}.max_file_bytes, false}, {size, false}, {size - 1, true}, {size / 2, true}, {0, true}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.limit);
        try {
            // Within the limit the function must return the very bytes the writer gives on its
            // own.
            EXPECT_EQ(stored_campaign_bytes(*c, source, k.limit), written);
            EXPECT_FALSE(k.refused);
        } catch (const SourceError& e) {
            EXPECT_TRUE(k.refused) << e.what();
            // Place 35:1 is the [map.surface] header, the table whose grid sets the 12 x 5 size.
            EXPECT_EQ(std::string(e.what()).rfind("campaign.toml:35:1: ", 0), 0u) << e.what();
            // message() holds the text without its place, so it can be compared whole, while
            // what() starts with the place.
            EXPECT_EQ(e.message(), "the map is 12 x 5 cells, which makes a stored campaign file of " +
                                       std::to_string(size) + " bytes; the game reads files of at most " +
                                       std::to_string(k.limit) + " bytes");
        }
    }
}

}  // namespace
}  // namespace qz7::campaign
