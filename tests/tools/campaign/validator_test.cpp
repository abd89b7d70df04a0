/*
 * Damages valid campaigns in one place at a time and checks that the validator reports that
 * problem in its exact words. Early tests edit compiled records directly, which reaches states a
 * source may not be able to express; later ones add text to a small source and compile it, so that
 * an issue can also be traced back to its line. The tables expect exactly one issue per case, so a
 * new rule that also objects to an edit makes that case fail. Checks at the Structure level apply
 * fewer rules than the default level, and several tests depend on that difference.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "engine/core/class_registry.h"
#include "engine/records/campaign_validator.h"
#include "engine/records/events.h"
#include "tools/campaign/campaign_defaults.h"
#include "tests/fixtures/campaign_sources.h"
#include "tools/campaign/compiler.h"
#include "tools/campaign/source_loader.h"
#include "tools/campaign/source_parser.h"

namespace qz7::campaign {
namespace {

// The messages expected below quote this campaign: its map of 16 x 10 cells, the event names
// "Paris taken" and "Hold Berlin", the transport at (14, 6). A change to the fixture can therefore
// change the expected texts.
const char* const kFixture = QZ7_FIXTURES "/campaigns/two_majors/main.toml";

// Puts each issue on a line of its own and gives an empty string for none. Comparing the result
// with "" makes a failing test print the issues themselves instead of a bare count.
std::string joined(const std::vector<std::string>& issues) {
    std::string s;
    for (const auto& i : issues) s += i + "\n";
    return s;
}

TEST(CampaignValidator, TheFixtureCampaignIsValid) {
    Ref<Campaign> c = testing::two_majors_campaign();
    EXPECT_EQ(joined(validate_campaign(*c)), "");
}

// Makes a terrain record with just its movement cost set, for placing on the terrain or road map.
// The cases use -3, which is refused by itself, and -1 and 0, which are refused only through the
// tile of cost 0 beneath them.
Ref<Terrain> terrain_of_cost(int32_t movement_cost) {
    auto t = make_ref<Terrain>();
    t->movement_cost = movement_cost;
    return t;
}

// Each rule broken once in the valid fixture: the report names exactly that problem.
TEST(CampaignValidator, EachRuleNamesWhatIsBroken) {
    using Edit = std::function<void(Campaign&)>;
    // The edit works on the compiled records, and the message is compared whole, not searched for,
    // so wording, numbers and quoting are all part of the check.
    struct Case {
        const char* rule;
        Edit edit;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"missing country", [](Campaign& c) { c.country_array->put(Ref<Country>(), 30); },
         "country 30 is missing"},
        {"missing sub-record", [](Campaign& c) { c.country_array->item(6)->research.reset(); },
         "country 6 research is missing"},
        {"array bounds",
         [](Campaign& c) {
             // The array starts at 0 as it should but ends before index 23, so the lookups of the
             // last unit types would have no entry.
             c.country_array->item(2)->unit_build_info->cost_array = Array<int32_t>::make(0, 20);
         },
         "country 2 cost_array must cover 0..23"},
        {"layer size", [](Campaign& c) { c.weather_map = Map<int32_t>::make(3, 3); },
         "weather_map is 3 x 3, the tile map 16 x 10"},
        {"missing layer", [](Campaign& c) { c.trench_map.reset(); }, "trench_map is missing"},
        {"missing tile", [](Campaign& c) { c.tile_map->put(Ref<Tile>(), 4, 4); }, "cell (4, 4) has no tile"},
        {"missing list", [](Campaign& c) { c.popup_event_list.reset(); }, "popup_event_list is missing"},
        {"parent id", [](Campaign& c) { c.country_array->item(15)->parent_id = 70; },
         "country 15 parent_id 70 is not a country id"},
        {"initial morale", [](Campaign& c) { c.country_array->item(40)->initial_morale = 0; },
         "country 40 initial_morale must be above 0"},
        {"turn length", [](Campaign& c) { c.economy->turn_length = 0; },
         "economy turn_length 0 is outside 1..366"},
        {"turn of years", [](Campaign& c) { c.economy->turn_length = 2147483647; },
         "economy turn_length 2147483647 is outside 1..366"},
        {"seasonal turn",
         [](Campaign& c) {
             // The comma operators make this one statement. The other three seasons get a length
             // of 7, well inside 1..366, so that winter with 400 is the only one to be reported.
             c.economy->seasonal = true,
             c.economy->spring_length = c.economy->summer_length = c.economy->fall_length = 7,
             c.economy->winter_length = 400;
         },
         "economy winter_length 400 is outside 1..366"},
        {"rule table", [](Campaign& c) { c.resource_list->remove_i_th(8); },
         "resource_list needs at least 8 entries"},
        {"storm damage bounds",
         [](Campaign& c) {
             // Neither number is negative, so the row breaks the rule only by its order: a least
             // loss of 4 above a greatest loss of 2.
             c.damage_list->i_th(3)->min_strength_loss = 4;
             c.damage_list->i_th(3)->max_strength_loss = 2;
         },
         "damage_list row 3 needs 0 <= min_strength_loss <= max_strength_loss"},
        {"weather value", [](Campaign& c) { c.weather_map->put(3, 5, 5); },
         "cell (5, 5) is in weather zone 3, which is not defined"},
        {"weather rows",
         [](Campaign& c) {
             // The assignment goes through the reference that item returns and replaces the whole
             // row with one too short for the four percentages. Rows count from the index used
             // here, so the message names row 2.
             c.weather_zone_list->first()->secondary_seasonal_array->item(2) = Array<int32_t>::make(0, 2);
         },
         "weather zone 1 weather row 2 needs 4 percentages from 0"},
        {"adjacent zones", [](Campaign& c) { c.weather_zone_list->first()->adjacent_zone_list->extend(1); },
         "weather zone 1 lists adjacent zone 1, not another zone given once"},
        {"unit class",
         [](Campaign& c) {
             // The unit is built as type 2, which makes a LAND_UNIT, and only afterwards gets the
             // id of an artillery. Building it with type 9 from the start would give the matching
             // class and nothing to report.
             c.unit_map->put(make_unit(2).as<Unit>(), 9, 4);
             c.unit_map->item(9, 4)->id = 9;
         },
         "the unit at (9, 4) is a LAND_UNIT; a artillery is a ARTILLERY"},
        {"global variable", [](Campaign& c) { c.victory_event_list->first()->global_variable->v = 11; },
         "victory_event_list 1 \"Paris taken\" global variable 11 is not 1..10"},
        {"decision link", [](Campaign& c) { c.popup_event_list->first()->link->decision = 1001; },
         "popup_event_list 1 \"Mobilisation\" links decision 1001, not 0..1000"},
        {"event cell",
         [](Campaign& c) {
             // Columns run from 0 to 15 on a map 16 cells wide, so 16 is the first column off the
             // map while row 2 is valid.
             c.victory_event_list->first()->list.cast<List<MapPosition>>()->extend({16, 2});
         },
         "victory_event_list 1 \"Paris taken\" cell (16, 2) is off the map"},
        {"plan goal", [](Campaign& c) { c.master_plan_event_list->first()->goal_position_list->wipe_out(); },
         "master_plan_event_list 1 \"Hold Berlin\" has no goal"},
        {"plan friendly position",
         [](Campaign& c) {
             // The kind is changed together with the list because the need for a friendly position
             // is reported here for a plan of kind 2. The goals stay in place, or the missing goal
             // would be an issue too.
             Ref<PlanEvent> p = c.master_plan_event_list->first();
             p->id = 2;
             p->friendly_position_list->wipe_out();
         },
         "master_plan_event_list 1 \"Hold Berlin\" of kind 2 has no friendly position"},
        {"plan friendly position off the map",
         [](Campaign& c) { c.master_plan_event_list->first()->friendly_position_list->extend({16, 3}); },
         "master_plan_event_list 1 \"Hold Berlin\" friendly position (16, 3) is off the map"},
        {"plan sizes", [](Campaign& c) { c.master_plan_event_list->first()->min_size = 3; },
         "master_plan_event_list 1 \"Hold Berlin\" min_size is above max_size"},
        {"capital off map",
         [](Campaign& c) {
             // The value comes first and the place in the list second, counted from 1. Row 10 is
             // the first one below a map of 10 rows, which end at 9.
             c.country_array->item(6)->capitals_list->put_i_th({3, 10}, 1);
         },
         "country 6 capital (3, 10) is off the map"},
        {"mpp", [](Campaign& c) { c.country_array->item(6)->mpp = 10000; },
         "country 6 mpp 10000 is outside -999800010..9999"},
        {"mpp far below nothing", [](Campaign& c) { c.country_array->item(6)->mpp = -2147483647 - 1; },
         "country 6 mpp -2147483648 is outside -999800010..9999"},
        {"mobilization above full", [](Campaign& c) { c.country_array->item(15)->mobilization = 100000; },
         "country 15 mobilization 100000 is outside 0..100"},
        {"mobilization below none", [](Campaign& c) { c.country_array->item(15)->mobilization = -100000; },
         "country 15 mobilization -100000 is outside 0..100"},
        {"unit strength", [](Campaign& c) { c.unit_map->item(14, 6)->strength = -3; },
         "the unit at (14, 6) strength -3 is outside 0..99"},
        {"mobilization shift",
         [](Campaign& c) {
             // The event is given its default fields, condition list, name and country before the
             // bad number, so that the mobilization maximum is the only thing left to refuse. It
             // is reported as number 1, the first entry of its list.
             auto e = make_ref<Mobilization1Event>();
             set_default_event_fields(*e);
             // The condition list has a class that depends on the kind of event, so its name is
             // looked up from the event's class name and the registry creates the object.
             e->list = Ref<Object>(
                 ClassRegistry::instance().make(event_list_class(Mobilization1Event::static_class_name())));
             e->name = "Shift";
             e->country_id = 15;
             e->mobilization = make_ref<MobilizationEventStruct>();
             e->mobilization->max = 100000;
             c.mobilization_1_event_list->extend(e);
         },
         "mobilization_1_event_list 1 \"Shift\" mobilization max 100000 is outside -100..100"},
        {"chits on the neutral control",
         [](Campaign& c) { c.country_array->item(2)->diplomacy->chit_array->put(1, 9); },
         "country 2 places diplomatic chits on the neutral control id 9"},
        {"neutral control mobilized", [](Campaign& c) { c.country_array->item(9)->mobilization = 40; },
         "country 9 is the neutral control and cannot mobilize"},
        {"tank picture levels",
         [](Campaign& c) { c.country_array->item(6)->research->max_level_array->put(6, 1); },
         "country 6 research max_level_array 1 is 6; tank and aircraft levels go up to 5"},
        {"tile movement cost", [](Campaign& c) { c.tile_map->item(3, 6)->movement_cost = -2; },
         "cell (3, 6) has movement cost -2; a movement cost must not be negative"},
        {"terrain movement cost", [](Campaign& c) { c.terrain_map->put(terrain_of_cost(-3), 3, 6); },
         "cell (3, 6) has terrain of movement cost -3; only -1, impassable, may be below 0"},
        {"free tile under a road",
         [](Campaign& c) {
             // The two zero costs are reported once, as a fault of the cell: the message asks the
             // tile to cost at least 1 under a road and says nothing against the road's own cost
             // of 0.
             c.tile_map->item(3, 6)->movement_cost = 0;
             c.road_map->put(terrain_of_cost(0), 3, 6);
         },
         "cell (3, 6) has movement cost 0 under a road; it must cost at least 1 there"},
        {"free tile under impassable terrain",
         [](Campaign& c) {
             // A terrain cost of -1 is the permitted mark for impassable ground. It is the pair
             // with a tile cost of 0 that is refused, so both have to be set.
             c.tile_map->item(3, 6)->movement_cost = 0;
             c.terrain_map->put(terrain_of_cost(-1), 3, 6);
         },
         "cell (3, 6) has movement cost 0 under impassable terrain; it must cost at least 1 there"},
        {"movement cost entry", [](Campaign& c) { c.movement_cost_list->put_i_th(-5, 22); },
         "movement_cost_list entry 22 is -5; a movement cost must not be negative"},
        // Authoring rules.
        {"fresh date", [](Campaign& c) { c.date = Date::make(1914, 8, 8); },
         "date must equal start_date in a fresh campaign"},
        {"end date", [](Campaign& c) { c.end_date = c.start_date; }, "end_date must come after start_date"},
        {"season", [](Campaign& c) { c.season = 4; }, "season does not match date"},
        {"flag t", [](Campaign& c) { c.t = true; },
         "flag t is set: the computer side would never end its turn"},
        {"major parent", [](Campaign& c) { c.country_array->item(2)->parent_id = 1; },
         "country 2 is a major; its parent_id must be itself"},
        {"major without a capital", [](Campaign& c) { c.country_array->item(2)->capitals_list->wipe_out(); },
         "country 2 is a major in the war without a capital"},
        {"capital resource", [](Campaign& c) { c.resource_map->put(Ref<Resource>(), 11, 5); },
         "country 2 capital (11, 5) holds no capital resource"},
        {"frame land", [](Campaign& c) { c.tile_map->item(0, 4)->type_id = 1; },
         "cell (0, 4) is in the map frame and must be plain sea"},
        {"frame unit", [](Campaign& c) { c.unit_map->put(make_unit(17), 6, 0); },
         "cell (6, 0) is in the map frame and must be plain sea"},
        {"wrong surface", [](Campaign& c) { c.unit_map->put(make_unit(2), 10, 1); },
         "the unit at (10, 1) stands on the wrong surface"},
        {"empty transport", [](Campaign& c) { c.unit_map->item(14, 6).cast<Transport>()->unit.reset(); },
         "the transport at (14, 6) carries no unit"},
        {"resource strength", [](Campaign& c) { c.resource_map->item(5, 4)->strength = 11; },
         "the resource at (5, 4) is stronger than its type allows"},
        {"any-of list",
         [](Campaign& c) { c.unit_event_list->first()->list.cast<Mobilization2ConditionList>()->wipe_out(); },
         "unit_event_list 1 \"Reserve corps\" has an empty condition list and can never fire"},
        {"activation", [](Campaign& c) { c.master_purchase_event_list->first()->activate_list->wipe_out(); },
         "master_purchase_event_list 1 \"German corps\" has no activation condition and can never fire"},
        {"losses history",
         [](Campaign& c) { c.country_array->item(6)->losses->mpp_collected_list->extend(0); },
         "country 6 mpp_collected_list must hold the one entry of the open turn"},
        {"progression",
         [](Campaign& c) {
             // For level 5 the array must reach index 6, one beyond the level. This one starts
             // correctly at 1 but is too short.
             c.country_array->item(6)->research->progression_array = Array<int32_t>::make(1, 3);
         },
         "country 6 research progression_array must cover 1..6 for level 5"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.rule);
        // Compiled anew for each case, because the edits change the campaign in place and would
        // otherwise pile up from one case to the next.
        Ref<Campaign> c = compile_campaign_file(kFixture);
        k.edit(*c);
        // No level is passed, so the authoring rules in the second half of the table are applied
        // along with the structural ones.
        const std::vector<std::string> issues = validate_campaign(*c);
        // Stops the test when the count is wrong, since reading the first issue of an empty list
        // would be invalid. The text of all issues is printed to show what else was reported.
        ASSERT_EQ(issues.size(), 1u) << joined(issues);
        EXPECT_EQ(issues[0], k.message);
    }
}

// The decision box wears the skin of the asking country's major, so only majors' countries may ask.
TEST(CampaignValidator, DecisionEventsBelongToACountryOfAMajor) {
    // The rows sit on both sides of the allowed range 1..8: 0 and 9 lie just outside it, 8 is its
    // upper end, and 2 is an ordinary major.
    const struct {
        int32_t parent;
        bool refused;
    } rows[] = {{0, true}, {9, true}, {2, false}, {8, false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.parent);
        Ref<Campaign> c = compile_campaign_file(kFixture);
        auto e = make_ref<DecisionEvent>();
        set_default_event_fields(*e);
        e->name = "Join the war";
        // As with the other hand-built events, the missing lists are supplied so that the parent
        // of the asking country is the only thing that can decide the outcome.
        e->list = Ref<Object>(ClassRegistry::instance().make(event_list_class(DecisionEvent::static_class_name())));
        e->variable_condition_list = make_ref<VariableConditionList>();
        e->national_morale_trigger_list = make_ref<NationalMoraleTriggerList>();
        e->decision = 1;
        // Country 20 itself is no major. What counts is its parent, which the next line sets per
        // row, so the same event is accepted or refused without being changed.
        e->country_id = 20;
        c->country_array->item(20)->parent_id = row.parent;
        c->decision_event_list->extend(e);
        // The Structure level is enough to refuse the event, so the rule also holds for saved
        // games, and the authoring rules cannot add issues of their own.
        const std::vector<std::string> issues = validate_campaign(*c, CampaignCheckLevel::Structure);
        if (row.refused) {
            ASSERT_EQ(issues.size(), 1u) << joined(issues);
            EXPECT_EQ(issues[0], "decision_event_list 1 \"Join the war\" asks country 20, whose parent_id " +
                                     std::to_string(row.parent) + " is no major 1..8 with a decision box");
        } else {
            EXPECT_EQ(joined(issues), "");
        }
    }
}

// Shows that a state normal in a game under way, such as a date past the start, is accepted at the
// Structure level but not in a fresh campaign. The source has no countries or events, which keeps
// the full report down to the edits made here.
TEST(CampaignValidator, StructureLevelLeavesSavedStatesAlone) {
    Ref<Campaign> c = testing::campaign_from_text(R"(
[campaign]
name = "t"
start_date = 1914-08-01
end_date = 1915-08-01
[map.surface]
legend = { "~" = "sea", "." = "land" }
grid = '''
~~~~~~
~....~
~~~~~~
'''
)");
    EXPECT_TRUE(validate_campaign(*c).empty());
    c->date = Date::make(1915, 1, 1);
    // Column 0 belongs to the frame around the map, which a fresh campaign must keep as plain sea.
    c->tile_map->item(0, 1)->type_id = 1;
    EXPECT_TRUE(validate_campaign(*c, CampaignCheckLevel::Structure).empty());
    // Two edits give three issues: the date no longer equals start_date, January does not match
    // the season of an August start, and the frame cell is land.
    EXPECT_EQ(validate_campaign(*c).size(), 3u) << joined(validate_campaign(*c));
}

// A plan the computer founds for itself in play carries the variable condition 0, which nothing reads:
// its running plans are a saved game's state and pass; the same 0 on a campaign's plan is refused.
TEST(CampaignValidator, TheComputersOwnRunningPlansNeedNoVariable) {
    // Builds a new plan on each call, so the two lists below never share one object. The plan has
    // one goal, an empty name and a default variable condition, whose variable number is 0.
    const auto own_plan = [] {
        auto goals = make_ref<List<MapPosition>>();
        goals->extend(MapPosition{1, 1});
        const Ref<Object> conditions(ClassRegistry::instance().make(event_list_class(PlanEvent::static_class_name())));
        return PlanEvent::make(conditions, "", "", 0, false, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, goals, Date(), 0, false,
                               make_ref<List<MapPosition>>(), make_ref<TacticalConditionList>(),
                               make_ref<Mobilization2ConditionList>(), make_ref<Mobilization2ConditionList>(),
                               make_ref<GlobalVariableStruct>(), make_ref<LinkStruct>());
    };
    Ref<Campaign> c = testing::two_majors_campaign();
    c->plan_event_list->extend(own_plan());
    EXPECT_EQ(joined(validate_campaign(*c, CampaignCheckLevel::Structure)), "");
    // Emptied before the second check, so that what is reported then comes from the campaign's own
    // list of plans and not from the running ones.
    c->plan_event_list->wipe_out();
    c->master_plan_event_list->extend(own_plan());
    const std::string refused = joined(validate_campaign(*c, CampaignCheckLevel::Structure));
    // The plan was appended, so its number, counted from 1, equals the length of the list. Taking
    // it from the list keeps the test independent of how many plans the fixture has.
    const std::string number = std::to_string(c->master_plan_event_list->count());
    // Searches for the one issue instead of comparing the whole report, because a plan with so
    // many zero fields may be refused for other reasons as well. The empty quotes are the plan's
    // empty name.
    EXPECT_NE(refused.find("master_plan_event_list " + number + " \"\" global variable 0 is not 1..10"),
              std::string::npos)
        << refused;
}

// Germany and France on one strip of land with a port, for the computer's scripts.
const char* const kScriptsSource = R"([campaign]
name = "Scripts"
start_date = 1914-08-01
end_date = 1915-08-01
center_position = [5, 2]

[country.germany]
alignment = "axis"
mobilization = 100
capitals = [[2, 2]]
industrial_centers = [[2, 2], [3, 2]]

[country.france]
alignment = "allied"
mobilization = 100
capitals = [[9, 2]]

[map.surface]
legend = { "~" = "sea", "." = "land", ":" = "coast" }
grid = '''
~~~~~~~~~~~~
~.........:~
~..........~
~..........~
~~~~~~~~~~~~
'''

[[map.resource]]
kind = "capital"
at = [2, 2]
name = "Berlin"

[[map.resource]]
kind = "capital"
at = [9, 2]
name = "Paris"
)";

// Each way a computer script can be accepted by the rules and still never do its work, once: the
// report names exactly that script and why.
TEST(CampaignValidator, ComputerScriptsThatCannotWorkAreRefused) {
    // The lines shared by most scripts. The length is left out here because the first two cases
    // are about a length of 0, once by default and once written out; held adds a valid one for the
    // rest.
    const std::string plan = "country_id = \"germany\"\nfriendly_position_list = [[2, 2]]\n";
    const std::string held = plan + "length = 8\n";
    struct Case {
        std::string script, message;
    };
    // Cells refer to the strip above: (5, 0) is sea, (9, 2) and (4, 2) are land, and (10, 1) is
    // the only coast cell. Where a script has several goals, the place of the bad one matters: an
    // amphibious plan is judged by its last goal, so [9, 2] followed by [8, 2] is refused for (8,
    // 2).
    const std::vector<Case> cases = {
        {"[[ai.garrison]]\nname = \"G\"\ngoal_position_list = [[2, 2]]\n" + plan,
         "master_garrison_event_list 1 \"G\" of kind 0 has length 0: below 1 the plan is removed in the first plan "
         "pass after it starts"},
        {"[[ai.offensive]]\nname = \"O\"\ngoal_position_list = [[9, 2]]\nlength = 0\n" + plan,
         "master_offensive_event_list 1 \"O\" of kind 2 has length 0: below 1 the plan is removed in the first "
         "plan pass after it starts"},
        {"[[ai.offensive]]\nname = \"O\"\ngoal_position_list = [[5, 0]]\n" + held,
         "master_offensive_event_list 1 \"O\" of kind 2 has its goal (5, 0) at sea: an offensive takes a place on "
         "land"},
        {"[[ai.fleet]]\nname = \"B\"\ngoal_position_list = [[5, 0], [4, 2]]\n" + held,
         "master_fleet_event_list 1 \"B\" of kind 7 sails to (4, 2), which is not on water: a fleet keeps to the "
         "sea"},
        {"[[ai.transport]]\nname = \"T\"\ngoal_position_list = [[9, 2]]\n" + held,
         "master_transport_event_list 1 \"T\" of kind 4 sails to (9, 2), which is no coast: a transport puts its "
         "troops ashore at a cell of land and water"},
        {"[[ai.purchase]]\nname = \"P\"\ncountry_id = \"germany\"\nmap_position = [2, 2]\n"
         "activate_list = [{ map_position = [2, 2] }, { map_position = [2, 2], min_units = 1, max_units = 1 }]",
         "master_purchase_event_list 1 \"P\" activation condition 2 can never be met: it counts units of "
         "alignment 0, and only the Axis (1) and the Allies (2) have units"},
        {"[[ai.garrison]]\nname = \"G\"\ngoal_position_list = [[2, 2]]\nlength = 8\nhold = true\n"
         "country_id = \"germany\"\nfriendly_position_list = [[5, 0]]",
         "master_garrison_event_list 1 \"G\" friendly position (5, 0) is at sea: a sea cell is never held, so "
         "the script would never pass its test"},
        {"[[ai.amphibious]]\nname = \"A\"\ngoal_position_list = [[9, 2], [8, 2]]\n" + held,
         "master_amphibious_event_list 1 \"A\" of kind 3 lands at (8, 2), which is not on water: an amphibious "
         "plan's last goal is where its ships put the troops ashore"},
        {"[[ai.plan]]\nname = \"A\"\nid = 12\ngoal_position_list = [[9, 2], [9, 3]]\n" + held,
         "master_plan_event_list 1 \"A\" of kind 12 lands at (9, 3), which is not on water: an amphibious "
         "plan's last goal is where its ships put the troops ashore"},
        {"[[ai.fortification]]\nname = \"F\"\ngoal_position_list = [[4, 2]]\n" + plan,
         "master_fortification_event_list 1 \"F\" fortifies no side (edge_id 0): its engineers would finish a "
         "fortification that faces nothing"},
        {"[[ai.offensive]]\nname = \"O\"\ngoal_position_list = [[9, 2]]\nsteal = 4\n" + held,
         "master_offensive_event_list 1 \"O\" steal 4 is outside 0..3 (none, offensive units, defensive units, "
         "both)"},
        {"[[ai.fleet]]\nname = \"B\"\ngoal_position_list = [[5, 0]]\nunit_id = \"transport\"\n" + held,
         "master_fleet_event_list 1 \"B\" unit_id 22 is neither 0 (any warship) nor a warship type 16..20: a "
         "fleet plan gathers warships"},
        {"[[ai.garrison]]\nname = \"G\"\ngoal_position_list = [[2, 2]]\nlength = 9\ncountry_id = \"neutral\"",
         "master_garrison_event_list 1 \"G\" country_id 9 is not a major 1..8 or a minor 10..65: a script acts "
         "for a country"},
        {"[[ai.research]]\nname = \"R\"\nresearch_array = { trench_warfare = 50 }",
         "master_research_event_list 1 \"R\" country_id 0 is not a major 1..8 or a minor 10..65: a script acts "
         "for a country"},
        {"[country.russia]\nresearch.max_mpp = 40\n[[ai.research]]\nname = \"R\"\ncountry_id = \"russia\"\n"
         "research_array = { trench_warfare = 50 }",
         "master_research_event_list 1 \"R\" studies category 14, whose chit of 50 MPP is above the funding "
         "ceiling max_mpp 40 of country 4: it is never bought"},
        {"[[ai.diplomacy]]\nname = \"D\"\ncountry_id = \"germany\"\ndiplomacy_id = \"germany\"",
         "master_diplomacy_event_list 1 \"D\" diplomacy_id 6 is the investing country itself"},
        {"[[ai.diplomacy]]\nname = \"D\"\ncountry_id = \"germany\"",
         "master_diplomacy_event_list 1 \"D\" courts country 0, not 1..65 but 9"},
        {"[[ai.purchase]]\nname = \"P\"\ncountry_id = \"germany\"\nmap_position = [4, 2]",
         "master_purchase_event_list 1 \"P\" delivers to (4, 2), neither the capital nor an industrial centre of "
         "country 6: the purchase would arrive without that destination"},
    };
    // The source must be free of issues before any script is added, otherwise a count of one below
    // would not prove that the script caused it.
    ASSERT_EQ(joined(validate_campaign(*testing::campaign_from_text(kScriptsSource))), "");
    for (const Case& k : cases) {
        SCOPED_TRACE(k.script);
        // The script goes at the end of the text, where it opens tables of its own. One case first
        // adds a table for Russia, a country the base source does not define, to give it a funding
        // ceiling of 40 below the chit's price of 50.
        Ref<Campaign> c = testing::campaign_from_text(std::string(kScriptsSource) + k.script);
        const std::vector<std::string> issues = validate_campaign(*c);
        ASSERT_EQ(issues.size(), 1u) << joined(issues);
        EXPECT_EQ(issues[0], k.message);
    }
    // What the rules let through: a length of 1, a threat that comes and goes, a fortification facing
    // one side, landings at sea and at a port, a named warship type, a purchase for an industrial centre.
    const std::string fine =
        "[[ai.garrison]]\nname = \"G\"\ngoal_position_list = [[2, 2]]\nlength = 1\n" + plan +
        "activate_list = [{ map_position = [2, 2], max_distance = 5, min_units = 1, max_units = 1, alignment = "
        "\"allied\" }, { map_position = [2, 2], max_distance = 9 }]\n"
        "[[ai.fortification]]\nname = \"F\"\ngoal_position_list = [[4, 2]]\nedge_id = [\"e\"]\n" + plan +
        "[[ai.amphibious]]\nname = \"A\"\ngoal_position_list = [[9, 2], [5, 0]]\nsteal = 3\n" + held +
        "[[ai.amphibious_minor]]\nname = \"A\"\ngoal_position_list = [[9, 2], [10, 1]]\n" + held +
        "[[ai.fleet]]\nname = \"B\"\ngoal_position_list = [[5, 0]]\nunit_id = \"sub\"\n" + held +
        "[[ai.transport]]\nname = \"T\"\ngoal_position_list = [[10, 1]]\n" + held +
        "[[ai.purchase]]\nname = \"P\"\ncountry_id = \"germany\"\nmap_position = [3, 2]\n"
        "[[ai.research]]\nname = \"R\"\ncountry_id = \"germany\"\nresearch_array = { trench_warfare = 50 }\n"
        "[[ai.diplomacy]]\nname = \"D\"\ncountry_id = \"germany\"\ndiplomacy_id = \"holland\"\n";
    // All accepted scripts are compiled into one campaign. They are near twins of the refused
    // ones: a length of 1 instead of 0, steal at its upper end of 3, a purchase for (3, 2), an
    // industrial centre, instead of (4, 2), and landings whose last goal is sea or coast.
    EXPECT_EQ(joined(validate_campaign(*testing::campaign_from_text(std::string(kScriptsSource) + fine))), "");
}

// A research script read from a damaged file may lack the chance of a category; the computer's research
// reads one for every category, so the campaign is refused.
TEST(CampaignValidator, AResearchScriptWithoutAChanceOfACategoryIsRefused) {
    Ref<Campaign> c = testing::campaign_from_text(
        std::string(kScriptsSource) +
        "[[ai.research]]\nname = \"R\"\ncountry_id = \"germany\"\nresearch_array = { trench_warfare = 50 }\n");
    // Confirms that a script naming a single category compiles to a complete record, so the issues
    // below come from the damage alone.
    ASSERT_EQ(joined(validate_campaign(*c)), "");
    // Category 3 is not named in the script, yet its row is still required. The replacement row
    // starts at index 1, so it exists but has nothing at index 0, where the chance is read.
    c->master_research_event_list->first()->research_array->item(3) = Array<int32_t>::make(1, 2);
    EXPECT_EQ(joined(validate_campaign(*c)), "master_research_event_list 1 \"R\" research_array 3 holds no chance at 0\n");
    // Now the row is gone altogether. The message is the same as for a row without index 0, so the
    // check has to handle an absent row before looking inside it.
    c->master_research_event_list->first()->research_array->item(3).reset();
    EXPECT_EQ(joined(validate_campaign(*c)), "master_research_event_list 1 \"R\" research_array 3 holds no chance at 0\n");
}

// cgnc reports an issue of a script at the table that wrote it.
TEST(CampaignValidator, ScriptIssuesAreReportedAtTheirSource) {
    const std::string text = std::string(kScriptsSource) +
                             "[[ai.purchase]]\nname = \"P\"\ncountry_id = \"germany\"\nmap_position = [2, 2]\n"
                             "[[ai.purchase]]\nname = \"Q\"\ncountry_id = \"germany\"\nmap_position = [5, 2]\n";
    // The parsed source is kept because it holds the positions. The validator sees only compiled
    // records and reports plain text, which located_issues then matches to the source.
    const CampaignSource source = parse_campaign(parse_source_text(text, "scripts.toml"));
    const std::vector<std::string> located = located_issues(source, validate_campaign(*compile_campaign(source)));
    ASSERT_EQ(located.size(), 1u);
    EXPECT_EQ(located[0].rfind("scripts.toml:44:16: master_purchase_event_list 2 \"Q\" delivers to (5, 2)", 0), 0u)
        << located[0];
    // An issue about a record the source wrote but no value of it: the table that wrote it.
    EXPECT_EQ(located_issues(source, {"country 6 research is missing"}),
              std::vector<std::string>{"scripts.toml:7:1: country 6 research is missing"});
    // About nothing the source wrote: the [campaign] table.
    EXPECT_EQ(located_issues(source, {"country_array must run from 0 to 65"}),
              std::vector<std::string>{"scripts.toml:1:1: country_array must run from 0 to 65"});
}

// Values the computer or the turn would trip over, or that make no sense where they stand, each once:
// the source is refused with the field at its place (the line of the damaged value).
TEST(CampaignValidator, AbsurdValuesAreRefusedAtTheirPlace) {
    // In each case the damaged value stands on the last line of the inserted text, and that text
    // ends with a newline. The calculation of the expected line below relies on both.
    struct Case {
        const char* name;
        std::string after;  // the damage goes after this text of the source ("" appends it)
        std::string damage;
        std::string message;
    };
    // Unlike the lines of the same name in the script test, these include a valid length, so a
    // plan is refused only for the value a case damages.
    const std::string plan = "country_id = \"germany\"\nfriendly_position_list = [[2, 2]]\nlength = 8\n";
    // This is the last line of Germany's table. Keys inserted right after it still belong to that
    // table, whereas at the end of the text they would fall into the last resource.
    const std::string germany = "industrial_centers = [[2, 2], [3, 2]]\n";
    // Values lie just outside a range, like 15 for a plan kind up to 14, or far outside it, like
    // 2147483647. The experience ceiling is also tried with nan, which compares false with both 0
    // and 89: a test for "below or above" would let it pass, so the check must ask whether the
    // value is inside.
    const std::vector<Case> cases = {
        {"plan kind 15", "", "[[ai.plan]]\nname = \"P\"\ngoal_position_list = [[9, 2]]\n" + plan + "id = 15\n",
         "master_plan_event_list 1 \"P\" id 15 is outside 0..14"},
        {"plan kind -1", "", "[[ai.plan]]\nname = \"P\"\ngoal_position_list = [[9, 2]]\n" + plan + "id = -1\n",
         "master_plan_event_list 1 \"P\" id -1 is outside 0..14"},
        {"industry beyond any income", germany, "industrial_modifier = 2000000000\n",
         "country 6 industrial_modifier 2000000000 is outside 0..1000"},
        {"industry below nothing", germany, "industrial_modifier = -100000\n",
         "country 6 industrial_modifier -100000 is outside 0..1000"},
        {"experience ceiling far below nothing", "", "[rules.combat]\nexperience_ceiling = -1e30\n",
         "combat_list entry 12 (the experience ceiling) -1e+30 is outside 0..89"},
        {"experience ceiling not a number", "", "[rules.combat]\nexperience_ceiling = nan\n",
         "combat_list entry 12 (the experience ceiling) nan is outside 0..89"},
        {"experience ceiling infinite", "", "[rules.combat]\nexperience_ceiling = inf\n",
         "combat_list entry 12 (the experience ceiling) inf is outside 0..89"},
        {"a percentage of the combat rules", "", "[rules.combat]\nriver_loss = 250.0\n",
         "combat_list entry 19 (a percentage) 250 is outside 0..100"},
        {"offensive of a million units", "",
         "[[ai.offensive]]\nname = \"O\"\ngoal_position_list = [[9, 2]]\n" + plan + "max_size = 1000000\n",
         "master_offensive_event_list 1 \"O\" max_size 1000000 is outside 0..999"},
        {"offensive of fewer than no units", "",
         "[[ai.offensive]]\nname = \"O\"\ngoal_position_list = [[9, 2]]\n" + plan + "min_size = -3\n",
         "master_offensive_event_list 1 \"O\" min_size -3 is outside 0..999"},
        {"chance below nothing", "",
         "[[event.popup]]\nname = \"E\"\npopup = \"War\"\nlist = \"always\"\ntrigger = -100\n",
         "popup_event_list 1 \"E\" trigger -100 is outside 0..100"},
        {"chance beyond certainty", "",
         "[[event.popup]]\nname = \"E\"\npopup = \"War\"\nlist = \"always\"\ntrigger = 2147483647\n",
         "popup_event_list 1 \"E\" trigger 2147483647 is outside 0..100"},
        {"plan for ever and ever", "",
         "[[ai.garrison]]\nname = \"G\"\ngoal_position_list = [[2, 2]]\ncountry_id = \"germany\"\n"
         "length = 2147483647\n",
         "master_garrison_event_list 1 \"G\" length 2147483647 is outside 0..9999"},
        {"a ninth side", "",
         "[[ai.fortification]]\nname = \"F\"\ngoal_position_list = [[4, 2]]\n" + plan + "edge_id = 300\n",
         "master_fortification_event_list 1 \"F\" edge_id 300 is outside 0..255"},
        {"a distance below nothing", "",
         "[[ai.garrison]]\nname = \"G\"\ngoal_position_list = [[2, 2]]\n" + plan +
             "activate_list = [{ map_position = [2, 2], min_distance = -1, max_distance = 3 }]\n",
         "master_garrison_event_list 1 \"G\" activate_list 1 min_distance -1 is outside 0..4096"},
        {"fewer than no units", "",
         "[[ai.garrison]]\nname = \"G\"\ngoal_position_list = [[2, 2]]\n" + plan +
             "activate_list = [{ map_position = [2, 2], min_units = -5 }]\n",
         "master_garrison_event_list 1 \"G\" activate_list 1 min_units -5 is outside 0..999"},
        {"a variable range upside down", "",
         "[[event.popup]]\nname = \"E\"\npopup = \"War\"\nlist = \"always\"\n"
         "global_variable = { v = 1, min = 5, max = 2 }\n",
         "popup_event_list 1 \"E\" global_variable min is above max"},
        {"a commander of 1000", germany, "hq = [{ name = \"Moltke\", rating = 1000 }]\n",
         "country 6 commander \"Moltke\" rating 1000 is outside 0..10"},
        {"research beyond its highest level", germany, "research.trench_warfare = { level = 1000 }\n",
         "country 6 research category 14 level 1000 is outside 0..5"},
        {"morale below nothing", germany, "morale = -1500\n", "country 6 morale -1500 is outside 0..100000"},
        {"a purse in debt at the start", germany, "mpp = -9999\n",
         "country 6 mpp -9999 is below 0: a campaign starts with 0..9999"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        std::string text = kScriptsSource;
        // The offset where the damage begins: the end of the text when no place is given,
        // otherwise the first character after the given passage.
        const size_t at = k.after.empty() ? text.size() : text.find(k.after) + k.after.size();
        ASSERT_LE(at, text.size());
        text.insert(at, k.damage);
        // The damaged value's line: the damage's last line.
        const size_t last = at + k.damage.rfind('\n', k.damage.size() - 2) + 1;
        const int line = static_cast<int>(std::count(text.begin(), text.begin() + static_cast<long>(last), '\n')) + 1;
        const CampaignSource source = parse_campaign(parse_source_text(text, "scripts.toml"));
        const std::vector<std::string> issues = located_issues(source, validate_campaign(*compile_campaign(source)));
        ASSERT_EQ(issues.size(), 1u) << joined(issues);
        // The column is left open, because it differs with the length of each key; file and line
        // must match at the start of the issue.
        const std::string place = "scripts.toml:" + std::to_string(line) + ":";
        EXPECT_EQ(issues[0].rfind(place, 0), 0u) << issues[0];
        // The colon and space end the location, so the validator's message has to begin directly
        // behind it.
        EXPECT_NE(issues[0].find(": " + k.message), std::string::npos) << issues[0];
    }
}

}  // namespace
}  // namespace qz7::campaign
