// Events that name places, regions and decisions instead of numbers.
#include <gtest/gtest.h>

#include "tools/campaign/compiler.h"
#include "tools/campaign/source_error.h"

namespace qz7::campaign {
namespace {

// Two named towns, a region of two columns split by a town of another region, and two decisions.
const char* const kNamedEventsSource = R"([campaign]
name = "Names"
start_date = 1914-08-01
end_date = 1915-08-01
center_position = [5, 2]

[decisions]
gas = 7
tanks = 12

[country.germany]
alignment = "axis"
mobilization = 100
capitals = [[2, 2]]

[country.france]
alignment = "allied"
mobilization = 100
capitals = [[9, 2]]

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
legend = { "~" = "sea", "G" = "germany", "F" = "france" }
grid = '''
~~~~~~~~~~~~
~GGGGGFFFFF~
~GGGGGFFFFF~
~GGGGGFFFFF~
~~~~~~~~~~~~
'''

[map.regions]
legend = { "." = "none", "a" = "artois", "c" = "champagne" }
grid = '''
............
......aa....
......ca....
......aa....
............
'''

[[map.resource]]
kind = "capital"
at = [2, 2]
name = "Berlin"

[[map.resource]]
kind = "capital"
at = [9, 2]
name = "Paris"

[[map.resource]]
kind = "city"
at = [6, 2]
name = "Reims"
)";

Ref<Campaign> compile_with(const std::string& events) {
    return compile_campaign_text(std::string(kNamedEventsSource) + events, "names.toml");
}

// Names must give the numbers of the base source: gas is 7, tanks is 12, Berlin is (2, 2), Paris
// (9, 2) and Reims (6, 2). Plain coordinates stay legal beside names, as in the victory list.
TEST(EventNames, PlacesRegionsAndDecisionsBecomeNumbers) {
    Ref<Campaign> c = compile_with(R"(
[[event.territory]]
name = "Artois"
list = { first = "Reims", regions = ["artois", "champagne"] }

[[event.territory]]
name = "Artois alone"
list = { regions = ["artois"] }

[[event.decision]]
name = "Gas"
decision = "gas"
map_position = "Paris"
list = [{ map_position = "Berlin", min_units = 1, max_units = 1, alignment = "axis" }]

[[event.unit]]
name = "Tanks"
link = { decision = "tanks", flag = 1 }
list = [{ map_position = [3, 3] }]

[[event.victory]]
name = "Paris and Berlin"
list = ["Paris", [2, 2]]

[[event.convoy]]
name = "Convoy"
source_position = "Berlin"
destination_position = "Paris"
)");
    // The element type has to be named to read these lists: territory and victory events hold bare
    // positions here, while the decision event holds condition records. The copy keeps the list's
    // order, because the expectations compare order as well as content.
    auto cells = [](const Ref<Object>& list) {
        std::vector<MapPosition> out;
        for (const MapPosition& p : *list.cast<List<MapPosition>>()) out.push_back(p);
        return out;
    };
    // The named place first, then the regions' cells column by column, none twice.
    EXPECT_EQ(cells(c->territory_event_list->first()->list),
              (std::vector<MapPosition>{{6, 2}, {6, 1}, {6, 3}, {7, 1}, {7, 2}, {7, 3}}));
    // Artois alone leaves out (6, 2), the one cell the region grid marks "c" for champagne. In the
    // event before, that cell comes in twice, as Reims and as champagne, and keeps only its first
    // place.
    EXPECT_EQ(cells(c->territory_event_list->last()->list),
              (std::vector<MapPosition>{{6, 1}, {6, 3}, {7, 1}, {7, 2}, {7, 3}}));

    const DecisionEvent& gas = *c->decision_event_list->first();
    EXPECT_EQ(gas.decision, 7);
    EXPECT_EQ(gas.map_position, (MapPosition{9, 2}));
    // Names are resolved inside a nested condition too, not only in the event's own keys.
    EXPECT_EQ(gas.list.cast<List<Ref<Mobilization2ConditionEventStruct>>>()->first()->map_position,
              (MapPosition{2, 2}));
    // The link table's decision key goes by the same [decisions] numbers as the decision key of an
    // event.
    EXPECT_EQ(c->unit_event_list->first()->link->decision, 12);
    // The list keeps the order it was written in; sorted by column, as the cells of a region are,
    // Berlin's (2, 2) would come before Paris.
    EXPECT_EQ(cells(c->victory_event_list->first()->list), (std::vector<MapPosition>{{9, 2}, {2, 2}}));
    EXPECT_EQ(c->convoy_event_list->first()->source_position, (MapPosition{2, 2}));
    EXPECT_EQ(c->convoy_event_list->first()->destination_position, (MapPosition{9, 2}));
}

// A plan script's kind is its plan kind; named cells stand for positions; sides are named.
TEST(EventNames, ScriptKindsNamedCellsAndSides) {
    // Argonne is a map.place: it names a cell that has no resource, and goal lists take it just as
    // they take Berlin or Paris, which are names of resources.
    Ref<Campaign> c = compile_with(R"(
[[map.place]]
name = "Argonne"
at = [7, 3]

[[map.resource]]
kind = "fortification"
at = [4, 1]
edge_id = ["e", "ne", "se"]

[[ai.garrison]]
country_id = "germany"
goal_position_list = ["Berlin"]

[[ai.fortification]]
country_id = "germany"
goal_position_list = ["Argonne"]
friendly_position_list = ["Berlin"]
edge_id = ["w", "nw", "sw"]

[[ai.offensive]]
country_id = "germany"
id = 2
goal_position_list = ["Paris", "Argonne"]

[[ai.amphibious]]
country_id = "germany"
goal_position_list = ["Paris"]

[[ai.transport]]
country_id = "germany"
goal_position_list = ["Paris"]

[[ai.amphibious_minor]]
country_id = "germany"
goal_position_list = ["Paris"]

[[ai.transport_minor]]
country_id = "germany"
goal_position_list = ["Paris"]

[[ai.fleet]]
country_id = "germany"
goal_position_list = ["Paris"]

[[ai.plan]]
country_id = "germany"
id = 9
goal_position_list = ["Reims"]
)");
    // The number is the plan kind expected in the script's id. The garrison script writes no id
    // and must get 0 from its table name; the offensive one writes a 2 that agrees with its name;
    // ai.plan has no kind of its own, so the 9 it writes must come through.
    const std::vector<std::pair<Ref<List<Ref<PlanEvent>>>, int32_t>> kinds = {
        {c->master_garrison_event_list, 0},        {c->master_fortification_event_list, 1},
        {c->master_offensive_event_list, 2},       {c->master_amphibious_event_list, 3},
        {c->master_transport_event_list, 4},       {c->master_amphibious_minor_event_list, 5},
        {c->master_transport_minor_event_list, 6}, {c->master_fleet_event_list, 7},
        {c->master_plan_event_list, 9}};
    for (const auto& [list, kind] : kinds) {
        // Nine scripts go into nine lists, so a count of one also shows that none strayed into
        // another's list. The assertion stops the test before first() is called on an empty list.
        ASSERT_EQ(list->count(), 1);
        EXPECT_EQ(list->first()->id, kind);
    }
    const PlanEvent& fortify = *c->master_fortification_event_list->first();
    EXPECT_EQ(fortify.goal(), (MapPosition{7, 3}));
    // Each side is one bit, so the order of the names does not matter: w, nw and sw together fill
    // bits 5 to 7, 32 + 64 + 128 = 224.
    EXPECT_EQ(fortify.edge_id, (1 << 5) | (1 << 6) | (1 << 7));
    EXPECT_EQ(c->master_offensive_event_list->first()->goal_position_list->last(), (MapPosition{7, 3}));
    // A fortification on the map packs its sides in the same way as a script: e, ne and se fill
    // bits 1 to 3, 2 + 4 + 8 = 14.
    EXPECT_EQ(c->resource_map->item(4, 1)->edge_id, (1 << 1) | (1 << 2) | (1 << 3));
}

// The word takes the place of a whole list. It becomes a single condition at the campaign's
// center_position, [5, 2] in the base source, with side, country, unit counts and distances all
// zero.
TEST(EventNames, AlwaysIsOneConditionThatHoldsEverywhere) {
    Ref<Campaign> c = compile_with(R"(
[[event.popup]]
name = "News"
list = "always"

[[event.strength]]
name = "Winter"
condition_position_list = "always"
)");
    // The popup's list needs a cast, the strength event's already has the record type. Both must
    // end up as the same Ref type, or the braced list has no type to deduce.
    for (const auto& list : {c->popup_event_list->first()->list.cast<List<Ref<Mobilization2ConditionEventStruct>>>(),
                             c->strength_event_list->first()->condition_position_list}) {
        ASSERT_EQ(list->count(), 1);
        const Mobilization2ConditionEventStruct& r = *list->first();
        EXPECT_EQ(r.map_position, (MapPosition{5, 2}));
        EXPECT_EQ(r.alignment, 0);
        EXPECT_EQ(r.country_id, 0);
        EXPECT_EQ(r.min_units, 0);
        EXPECT_EQ(r.max_units, 0);
        EXPECT_EQ(r.min_distance, 0);
        EXPECT_EQ(r.max_distance, 0);
    }
}

TEST(EventNames, WrongNamesAreErrorsAtTheirPlace) {
    struct Case {
        // The source is appended to the base source, the location must open the error text, and
        // the message may stand anywhere in it.
        std::string source, location, message;
    };
    const std::vector<Case> cases = {
        {"[[event.victory]]\nname = \"x\"\nlist = [\"Paris\", \"Lyon\"]", "names.toml:67:18", "no place named 'Lyon'"},
        {"[[event.unit]]\nname = \"x\"\nmap_position = \"Lyon\"", "names.toml:67:16", "no place named 'Lyon'"},
        {"[[map.resource]]\nkind = \"city\"\nat = [4, 1]\nname = \"Reims\"\n[[event.unit]]\nname = \"x\"\n"
         "map_position = \"Reims\"",
         "names.toml:71:16", "more than one place is named 'Reims'"},
        {"[[event.territory]]\nname = \"x\"\nlist = { regions = [\"flanders\"] }", "names.toml:67:21",
         "no region named 'flanders'"},
        {"[[event.territory]]\nname = \"x\"\nlist = { region = [\"artois\"] }", "names.toml:67:8", "missing key 'regions'"},
        {"[[event.decision]]\nname = \"x\"\ndecision = \"mines\"", "names.toml:67:12",
         "no decision named 'mines'"},
        {"[[event.unit]]\nname = \"x\"\nlink = { decision = \"mines\", flag = 1 }", "names.toml:67:21",
         "no decision named 'mines'"},
        {"[[event.territory]]\nname = \"x\"\nlist = \"always\"", "names.toml:67:8", "position conditions"},
        {"[[event.war_entry]]\nname = \"x\"\nlist = \"always\"", "names.toml:67:8", "position conditions"},
        {"[[event.popup]]\nname = \"x\"\nlist = \"sometimes\"", "names.toml:67:8", "\"always\""},
        {"[[map.place]]\nname = \"Ypres\"\nat = [3, 1]\n[[map.place]]\nname = \"Ypres\"\nat = [4, 1]",
         "names.toml:69:8", "the place 'Ypres' is named twice"},
        {"[[map.place]]\nname = \"Reims\"\nat = [3, 1]", "names.toml:65:1", "'Reims' names a resource already"},
        {"[[map.place]]\nname = \"Ypres\"\nat = [30, 1]", "names.toml:65:1", "is off the map"},
        {"[[ai.fortification]]\ncountry_id = 6\nid = 0\ngoal_position_list = [[3, 1]]", "names.toml:67:6",
         "`id` 0 contradicts the script kind 'fortification', plan kind 1"},
        {"[[ai.plan]]\ncountry_id = 6\ngoal_position_list = [[3, 1]]", "names.toml:65:1", "names its kind with `id`"},
        {"[[ai.fortification]]\nid = 1\nedge_id = [\"w\", \"up\"]\ngoal_position_list = [[3, 1]]",
         "names.toml:67:17", "unknown side 'up'"},
        {"[[map.resource]]\nkind = \"fortification\"\nat = [3, 1]\nedge_id = [\"w\", \"sw\", \"w\"]",
         "names.toml:68:23", "the side 'w' is given twice"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.source);
        try {
            // The campaign is not looked at; only the throw counts. An exception of another type
            // is not caught here, and gtest reports it as a failure of the test.
            compile_with(k.source);
            ADD_FAILURE() << "no error";
        } catch (const SourceError& e) {
            // Searching backwards from position 0 can match only at the very start, so this is a
            // test for a prefix.
            EXPECT_EQ(std::string(e.what()).rfind(k.location, 0), 0u) << e.what();
            EXPECT_NE(std::string(e.what()).find(k.message), std::string::npos) << e.what();
        }
    }
}

// These faults lie in the [decisions] table of the base source, so the text is edited in place
// instead of being extended through compile_with.
TEST(EventNames, DecisionNumbersAreNamedOnceAndInRange) {
    // In the first case tanks takes the 7 that gas already has. In the second, 1001 is out of
    // range, and the error need only quote the number.
    for (const auto& [from, to, message] :
         {std::tuple{"tanks = 12", "tanks = 7", "decision 7 is already named 'gas'"},
          std::tuple{"tanks = 12", "tanks = 1001", "1001"}}) {
        std::string text = kNamedEventsSource;
        // The tuple holds plain character pointers, hence the std::string to get the length. The
        // text to replace must occur in the base source, since replace throws on a position that
        // was not found.
        text.replace(text.find(from), std::string(from).size(), to);
        try {
            compile_campaign_text(text, "names.toml");
            ADD_FAILURE() << "no error for " << to;
        } catch (const SourceError& e) {
            EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace qz7::campaign
