// A campaign that breaks what the rules rely on is refused as a whole, like a damaged file.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <tuple>

#include "engine/core/class_registry.h"
#include "engine/core/deep.h"
#include "engine/store/graph_checks.h"
#include "engine/store/reader.h"
#include "engine/store/writer.h"
#include "tests/fixtures/campaign_builder.h"
#include "tools/campaign/campaign_defaults.h"

namespace qz7 {
namespace {

// Each call builds a new campaign, so damage done in one case cannot reach the next. The map is 12
// by 9, with x in 0..11 and y in 0..8. Later cases rely on the land unit at (2, 2), the submarine
// at (0, 4) and the resource at (1, 1).
Ref<Campaign> valid_campaign() {
    return testing::CampaignBuilder(12, 9)
        .unit<LandUnit>(3, 1, {2, 2})
        .unit<Sub>(20, 2, {0, 4})
        .resource(5, {1, 1})
        .resource(7, {10, 7})
        .build();
}

// An event as the compiler makes it: its variable and link present, empty lists of their kinds.
template <class E>
Ref<E> add_event(Ref<List<Ref<E>>>& list) {
    auto e = make_ref<E>();
    // The defaults come first, so the parts created below replace whatever they left in those
    // fields.
    campaign::set_default_event_fields(*e);
    // The class of the list depends on the kind of event, so it is made by name through the
    // registry and held as a plain Object. A caller that needs the elements casts it back, as the
    // territory case does with List<MapPosition>.
    e->list = Ref<Object>(ClassRegistry::instance().make(event_list_class(E::static_class_name())));
    // The requires test drops this statement for event types that have no such field, so one
    // template serves them all.
    if constexpr (requires { e->variable_condition_list; }) e->variable_condition_list = make_ref<VariableConditionList>();
    if constexpr (requires { e->national_morale_trigger_list; })
        e->national_morale_trigger_list = make_ref<NationalMoraleTriggerList>();
    // The list and the caller share the same event, so changes made through the returned reference
    // change the campaign. Problems count events from 1, and the first one added is reported as
    // entry 1.
    list->extend(e);
    return e;
}

// Makes a convoy that passes as it stands, so a case needs to spoil only one value. Its ends lie
// on the first and last columns, 0 and 11, and it goes to country 1.
Ref<ConvoyEvent> add_convoy(Campaign& c) {
    auto e = add_event(c.convoy_event_list);
    e->country_id = 10;
    e->transfer_id = 1;
    e->source_position = {0, 3};
    e->destination_position = {11, 3};
    // The array must cover 1..4. Without it the convoy would be refused for its seasons, whatever
    // else a case had changed.
    e->season_decrease_array = Array<int32_t>::make(1, 4);
    return e;
}

// The returned reference is the record in the array, so a change made through it damages or
// repairs the campaign itself.
Ref<Country> country(Campaign& c, int32_t id) { return c.country_array->item(id); }

TEST(CampaignChecks, TheBuilderCampaignWithEventsInRangePasses) {
    auto c = valid_campaign();
    // Country 8 is the last one accepted as a receiver; the table of broken campaigns shows 9 and
    // 0 being refused.
    add_convoy(*c)->transfer_id = 8;
    auto decision = add_event(c->decision_event_list);
    // 1000 is the upper bound of the decision variables array, so this is the highest decision
    // there is.
    decision->decision = 1000;
    decision->country_id = 1;  // asked in the box of a major
    auto popup = add_event(c->popup_event_list);
    popup->global_variable = make_ref<GlobalVariableStruct>();
    // 10 is the top of the range 1..10 for a global variable; 11 is refused in a later case.
    popup->global_variable->v = 10;
    popup->link = make_ref<LinkStruct>();
    popup->link->decision = 1;
    // A major out of the war needs no capital.
    country(*c, 1)->capitals_list = make_ref<List<MapPosition>>();
    country(*c, 1)->surrendered = true;
    // A fallen major that holds its own capital is read when it has an occupier to hand it to.
    country(*c, 2)->surrendered = true;
    // Without an occupier this same state is refused, because country 2 still holds its capital at
    // (10, 7).
    country(*c, 2)->occupier_id = 1;
    // Records the design shares stay shared: one fortification template in many cells.
    auto trench = make_ref<Fortification>();
    trench->id = 6;
    c->trench_map->put(trench, 4, 4);
    // Sharing is judged by the kind of record: a trench may stand in two cells, but one unit
    // object on two tiles is refused.
    c->trench_map->put(trench, 5, 4);
    // Comparing the whole list with an empty one prints every problem when the test fails, where
    // accepts would give only a yes or no.
    EXPECT_EQ(GraphChecks::instance().problems(*c), std::vector<std::string>{});
}

// What a game in play holds, which a save of it must read back: a plan the computer made for itself
// names no global variable (only a template's is tested, when it is put in force) and is judged by the
// ratio of its defence to its threat, however small that threat, a country in the war lists its
// starting units as the very units that arrived on the map, and a major in the war may have no capital.
TEST(CampaignChecks, WhatAGameInPlayHoldsIsReadBack) {
    auto c = valid_campaign();
    auto own = add_event(c->plan_event_list);
    own->id = 8;
    own->country_id = 1;
    own->goal_position_list = make_ref<List<MapPosition>>();
    own->goal_position_list->extend({6, 3});
    own->friendly_position_list = make_ref<List<MapPosition>>();
    own->activate_list = make_ref<Mobilization2ConditionList>();
    own->cancel_list = make_ref<Mobilization2ConditionList>();
    own->tactical_condition_list = make_ref<TacticalConditionList>();
    // The new record holds variable 0. That passes in this list, while a master plan or a popup
    // event with 0 is refused.
    own->global_variable = make_ref<GlobalVariableStruct>();
    own->tactical_defence = 240.0f;
    own->tactical_threat = 0.05f;
    // 240 / 0.05 gives a ratio of about 4800 and a cancel ratio of about 2400. Both are far above
    // the 999 that limits many other numbers, so a check with that ceiling would refuse a normal
    // saved game.
    own->start_ratio = own->tactical_defence / own->tactical_threat;
    own->cancel_ratio = own->start_ratio / 2.0f;
    // The plan is now reachable both from the event list and from the map, and this sharing must
    // be accepted too.
    c->plan_map->put(own, 2, 2);
    // An offensive that ended, its last unit still under way on a sea loop.
    auto ended = deep_copy(own);
    ended->global_variable = make_ref<GlobalVariableStruct>();
    auto loop = make_ref<LoopCircuit>();
    loop->unit_list = make_ref<List<Ref<LoopStruct>>>();
    loop->start_list = make_ref<List<MapPosition>>();
    loop->finish_list = make_ref<List<MapPosition>>();
    auto under_way = make_ref<LoopStruct>();
    under_way->unit = testing::make_unit<Sub>(20, 1);
    // The ended plan is reachable only through this loop entry; it is in neither the plan list nor
    // the plan map.
    under_way->plan = ended;
    under_way->waypoint_list = make_ref<List<MapPosition>>();
    loop->unit_list->extend(under_way);
    c->loop_list->extend(loop);
    // The entry holds the very unit that stands at (2, 2), and it is listed by that unit's own
    // country. The same unit in the list of country 30 is refused further down.
    country(*c, 1)->initial_units_list->extend(DataMapEntry::make(c->unit_map->item(2, 2), 2, 2));
    // A major on a side with no capital: the computer declared war on a neutral major that held land
    // but no seat, or a transfer took its seat. Play goes on without it.
    country(*c, 2)->capitals_list->wipe_out();
    // This makes sure that country 2 is on a side, so the campaign cannot pass merely because the
    // country without a capital is neutral.
    ASSERT_NE(country(*c, 2)->alignment, 0);
    EXPECT_EQ(GraphChecks::instance().problems(*c), std::vector<std::string>{});
    // The round trip puts the same state through the reader's checks, which must also accept the
    // shared unit and plan after they are rebuilt from the file.
    EXPECT_NO_THROW(read_stored_graph(write_stored_graph(*c)));
    // A script whose variable a rule tests must name one.
    auto popup = add_event(c->popup_event_list);
    // The popup is added only after the clean checks, so its variable 0 is the single problem
    // expected in the list below.
    popup->global_variable = make_ref<GlobalVariableStruct>();
    EXPECT_EQ(GraphChecks::instance().problems(*c),
              std::vector<std::string>{"popup_event_list 1 \"\" global variable 0 is not 1..10"});
}

// Each case pairs a name with a function that breaks one rule. Only the refusal is tested here,
// not its wording, so a new case needs no message.
TEST(CampaignChecks, EachBrokenInvariantRefusesTheCampaign) {
    const std::vector<std::pair<const char*, std::function<void(Campaign&)>>> cases = {
        {"no country array", [](Campaign& c) { c.country_array.reset(); }},
        {"country array short of 65", [](Campaign& c) { c.country_array->resize(0, 64); }},
        {"a country missing", [](Campaign& c) { c.country_array->put(nullptr, 37); }},
        {"a country without research", [](Campaign& c) { country(c, 12)->research.reset(); }},
        {"a country without a capital list", [](Campaign& c) { country(c, 40)->capitals_list.reset(); }},
        {"no tile map", [](Campaign& c) { c.tile_map.reset(); }},
        {"a cell without a tile", [](Campaign& c) { c.tile_map->put(nullptr, 11, 8); }},
        {"a layer of another width", [](Campaign& c) { c.fog_of_war_map = IntLayer::make(11, 9); }},
        {"a layer of another height", [](Campaign& c) { c.waypoint_map = Map<Ref<List<MapPosition>>>::make(12, 10); }},
        {"a layer missing", [](Campaign& c) { c.trench_map.reset(); }},
        {"tile owner out of range", [](Campaign& c) { c.tile_map->item(3, 3)->country_id = 66; }},
        {"tile control negative", [](Campaign& c) { c.tile_map->item(3, 3)->control_id = -1; }},
        {"alignment 3", [](Campaign& c) { country(c, 20)->alignment = 3; }},
        {"parent out of range", [](Campaign& c) { country(c, 20)->parent_id = 70; }},
        {"capital off the map", [](Campaign& c) { country(c, 2)->capitals_list->put_i_th({12, 1}, 1); }},
        {"supply centre off the map", [](Campaign& c) { country(c, 30)->supply_centers_list->extend({-1, 0}); }},
        {"centre of view off the map", [](Campaign& c) { c.center_position = {0, 9}; }},
        {"unit type 24", [](Campaign& c) { c.unit_map->item(2, 2)->id = 24; }},
        {"unit owner out of range", [](Campaign& c) { c.unit_map->item(0, 4)->country_id = 99; }},
        {"resource kind 8", [](Campaign& c) { c.resource_map->item(1, 1)->id = 8; }},
        {"initial morale 0", [](Campaign& c) { country(c, 44)->initial_morale = 0; }},
        {"a surrendered major holding its own capital with no occupier",
         [](Campaign& c) { country(c, 2)->surrendered = true; }},
        {"an annexed major holding its own capital with no occupier", [](Campaign& c) { country(c, 1)->annexed = true; }},
        {"a surrendered minor holding its own capital with no occupier",
         [](Campaign& c) {
             // Both owner and controller become 30, because a country is refused only while it
             // holds its capital. With the tile controlled by another country, the surrender below
             // would be accepted.
             c.tile_map->item(3, 3)->country_id = c.tile_map->item(3, 3)->control_id = 30;
             country(c, 30)->capitals_list->extend({3, 3});
             country(c, 30)->surrendered = true;
         }},
        {"global variables 1..9", [](Campaign& c) { c.global_variables_array = Array<int32_t>::make(1, 9); }},
        {"decision variables 0..999", [](Campaign& c) { c.decision_variables_array = Array<int32_t>::make(0, 999); }},
        {"global variable 11",
         [](Campaign& c) {
             auto e = add_event(c.morale_event_list);
             e->global_variable = make_ref<GlobalVariableStruct>();
             e->global_variable->v = 11;
         }},
        {"global variable 0 in a master plan",
         [](Campaign& c) {
             auto e = add_event(c.master_plan_event_list);
             // The variable keeps its initial 0, which is below the range 1..10.
             e->global_variable = make_ref<GlobalVariableStruct>();
         }},
        {"link to decision 1001",
         [](Campaign& c) {
             auto e = add_event(c.loop_event_list);
             e->link = make_ref<LinkStruct>();
             // One past the last index, 1000, of the decision variables array.
             e->link->decision = 1001;
         }},
        {"decision 0", [](Campaign& c) { add_event(c.decision_event_list); }},
        {"territory without a tile", [](Campaign& c) { add_event(c.territory_event_list); }},
        {"loop exit off the map",
         [](Campaign& c) {
             auto e = add_event(c.loop_event_list);
             e->finish_list = make_ref<List<MapPosition>>();
             // Column 12 is the first one off a map whose columns are 0..11.
             e->finish_list->extend({12, 0});
         }},
        {"convoy to country 9", [](Campaign& c) { add_convoy(c)->transfer_id = 9; }},
        {"convoy to country 0", [](Campaign& c) { add_convoy(c)->transfer_id = 0; }},
        {"convoy from off the map", [](Campaign& c) { add_convoy(c)->source_position = {12, 0}; }},
    };
    for (const auto& [what, damage] : cases) {
        SCOPED_TRACE(what);
        auto c = valid_campaign();
        // The campaign must pass before it is damaged. Otherwise a fault in the fixture would make
        // every refusal below look right.
        ASSERT_TRUE(GraphChecks::instance().accepts(*c));
        damage(*c);
        EXPECT_FALSE(GraphChecks::instance().accepts(*c));
    }
}

// A part missing from one of a country's tables is named by the country and its place in the table.
TEST(CampaignChecks, AMissingTableEntryIsNamedByItsCountryAndPlace) {
    // Each case breaks one table entry and gives the full text of the problem. The places chosen
    // are inside or at the end of a table, such as 23 for the last list of unit names.
    const std::vector<std::tuple<const char*, std::function<void(Campaign&)>, std::string>> cases = {
        {"a combat template", [](Campaign& c) { country(c, 6)->combat_target_info->put(nullptr, 3); },
         "country 6 combat template 3 is missing"},
        {"the last list of unit names", [](Campaign& c) { country(c, 6)->unit_build_info->name_array->put(nullptr, 23); },
         "country 6 unit names 23 is missing"},
        {"an upgrade entry short of level 3",
         [](Campaign& c) { country(c, 6)->research->upgrade_list->put_i_th(Array<int32_t>::make(1, 2), 5); },
         "country 6 research upgrade_list entry must cover 1..3"},
    };
    for (const auto& [what, damage, expected] : cases) {
        SCOPED_TRACE(what);
        auto c = valid_campaign();
        damage(*c);
        // The list must hold exactly this one problem, so the checks have to get past a null entry
        // without failing on it or reporting it a second time.
        EXPECT_EQ(GraphChecks::instance().problems(*c), std::vector<std::string>{expected});
    }
}

TEST(CampaignChecks, ACountryFallenWhileItHoldsItsOwnCapitalIsRefused) {
    struct Case {
        const char* what;
        std::function<void(Campaign&)> fall;
        // The complete list expected after the fall; an empty one means that the campaign is
        // accepted.
        std::vector<std::string> problems;
    };
    const std::vector<Case> cases = {
        {"surrendered", [](Campaign& c) { country(c, 2)->surrendered = true; },
         {"country 2 is surrendered but holds its own capital (10, 7) and has no occupier"}},
        {"annexed", [](Campaign& c) { country(c, 1)->annexed = true; },
         {"country 1 is annexed but holds its own capital (1, 1) and has no occupier"}},
        {"with an occupier",
         [](Campaign& c) {
             country(c, 2)->surrendered = true;
             // Naming an occupier is enough to lift the refusal, although country 2 still holds
             // its capital.
             country(c, 2)->occupier_id = 1;
         },
         {}},
        {"its capital in the enemy's hands",
         [](Campaign& c) {
             country(c, 1)->surrendered = true;
             // Only control passes to country 2, and the tile still belongs to country 1. Holding
             // a capital is therefore judged by who controls it.
             c.tile_map->item(1, 1)->control_id = 2;
         },
         {}},
        {"without a capital",
         [](Campaign& c) {
             country(c, 1)->annexed = true;
             // With no capital listed there is nothing for the annexed country to hold, so no
             // occupier is needed.
             country(c, 1)->capitals_list->wipe_out();
         },
         {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        auto c = valid_campaign();
        k.fall(*c);
        EXPECT_EQ(GraphChecks::instance().problems(*c), k.problems);
    }
}

TEST(CampaignChecks, AReadCampaignIsCheckedBeforeAnyoneSeesIt) {
    auto c = valid_campaign();
    // The reader returns the root as a general object, so it is cast to Campaign before its map
    // can be compared.
    auto read = Ref<Object>(read_stored_graph(write_stored_graph(*c))).cast<Campaign>();
    EXPECT_EQ(read->tile_map->width(), 12);

    country(*c, 5)->initial_morale = 0;
    // The refusal names the problem in the words the campaign compiler uses.
    try {
        read_stored_graph(write_stored_graph(*c));
        // Reached only when the read does not throw; without it a campaign that was accepted by
        // mistake would pass the test unnoticed.
        ADD_FAILURE() << "a campaign with a country of no morale was read";
    } catch (const StoreFormatError& e) {
        EXPECT_NE(std::string(e.what()).find("country 5 initial_morale must be above 0"), std::string::npos) << e.what();
    }
    // Only the root's class is checked: the same broken country as the root of a file is read.
    EXPECT_NO_THROW(read_stored_graph(write_stored_graph(*country(*c, 5))));
}

// A campaign file from any tool: values the computer's turn would fail or hang on refuse the file as
// the compiler refuses its source.
TEST(CampaignChecks, ValuesTheComputerWouldTripOverRefuseTheFile) {
    // Makes a master plan with every list present and a goal on the map, so each case using it is
    // refused for the value it changes. The cases capture this helper by reference and must run
    // while it is in scope.
    const auto add_plan = [](Campaign& c) {
        auto e = add_event(c.master_plan_event_list);
        e->country_id = 1;
        e->goal_position_list = make_ref<List<MapPosition>>();
        e->goal_position_list->extend({1, 1});
        e->friendly_position_list = make_ref<List<MapPosition>>();
        e->activate_list = make_ref<Mobilization2ConditionList>();
        e->cancel_list = make_ref<Mobilization2ConditionList>();
        e->tactical_condition_list = make_ref<TacticalConditionList>();
        e->max_size = 1;
        return e;
    };
    // Each case gives a name, the damage and a piece of the expected message. The piece names the
    // field, the bad value and mostly the allowed range, so a refusal for some other reason does
    // not count.
    const std::vector<std::tuple<const char*, std::function<void(Campaign&)>, std::string>> cases = {
        {"plan kind 99", [&](Campaign& c) { add_plan(c)->id = 99; }, "id 99 is outside 0..14"},
        {"industry of two thousand million percent",
         [](Campaign& c) { country(c, 6)->industrial_modifier = 2000000000; },
         "country 6 industrial_modifier 2000000000 is outside 0..1000"},
        {"experience ceiling far below nothing", [](Campaign& c) { c.combat_list->put_i_th(-1e30f, 12); },
         "combat_list entry 12 (the experience ceiling) -1e+30 is outside 0..89"},
        {"an offensive of a million units",
         [&](Campaign& c) {
             auto e = add_plan(c);
             e->id = 2;
             e->friendly_position_list->extend({1, 1});
             // Both sizes are raised, which keeps min_size below max_size. The expected message is
             // the one for min_size, 100000 against a limit of 999.
             e->min_size = 100000;
             e->max_size = 1000000;
         },
         "min_size 100000 is outside 0..999"},
        // Numbers no one checked field by field before: the reader holds every one to its range.
        {"the season of a fifth of the year", [](Campaign& c) { c.season = 99; }, "season 99 is outside 1..4"},
        {"a combat template's spread not a number",
         [](Campaign& c) { country(c, 6)->combat_target_info->item(3)->sr = std::numeric_limits<float>::quiet_NaN(); },
         "country 6 combat_target_info 3 sr nan is outside 0..999"},
        {"a unit's template attacking soft targets infinitely",
         [](Campaign& c) { c.unit_map->item(2, 2)->combat_target_info->sa = std::numeric_limits<float>::infinity(); },
         "the unit at (2, 2) combat_target_info sa inf is outside 0..999"},
        {"a loss spread of 1e30", [](Campaign& c) { c.combat_list->put_i_th(1e30f, 13); },
         "combat_list entry 13 1e+30 is outside 0..999"},
        {"a loss spread of -3e38", [](Campaign& c) { c.combat_list->put_i_th(-3e38f, 16); },
         "combat_list entry 16 -3e+38 is outside 0..999"},
        {"restrengthening for two thousand million",
         [](Campaign& c) { c.reinforce_reformation_list->i_th(1)->reinforce_cost = 2000000000; },
         "reinforce_reformation_list row 1 reinforce_cost 2000000000 is outside 0..99990"},
        {"a tile of the largest movement cost",
         [](Campaign& c) { c.tile_map->item(3, 3)->movement_cost = 2147483647; },
         "cell (3, 3) movement_cost 2147483647 is outside -1..9999"},
        {"a resource worth two thousand million morale",
         [](Campaign& c) { c.resource_list->i_th(6)->national_morale_value = -2000000000; },
         "resource_list row 6 national_morale_value -2000000000 is outside -100000..100000"},
        {"a convoy losing two thousand million percent",
         [](Campaign& c) { add_convoy(c)->season_decrease_array->put(2000000000, 2); },
         "convoy_event_list 1 \"\" season_decrease_array 2 2000000000 is outside 0..100"},
        {"a convoy without its seasons",
         [](Campaign& c) { add_convoy(c)->season_decrease_array = Array<int32_t>::make(1, 0); },
         "convoy_event_list 1 \"\" season_decrease_array must cover 1..4"},
        {"a war entry towards country 99",
         [](Campaign& c) { add_event(c.belligerence_event_list)->belligerence_id = 99; },
         "belligerence_event_list 1 \"\" belligerence_id 99 is outside 0..65"},
        {"a surrender handing over to country 99",
         [](Campaign& c) { add_event(c.surrender_2_event_list)->transfer_id = 99; },
         "surrender_2_event_list 1 \"\" transfer_id 99 is outside 0..65"},
        {"a territory for country 99", [](Campaign& c) {
             auto e = add_event(c.territory_event_list);
             // A territory event without a tile is refused on its own account, so one is added to
             // leave transfer_id as the fault under test. The cast is needed because the event
             // holds its list as a plain Object.
             e->list.cast<List<MapPosition>>()->extend({3, 3});
             e->transfer_id = 99;
         },
         "territory_event_list 1 \"\" transfer_id 99 is outside 0..65"},
        {"free units for country 99", [](Campaign& c) { add_event(c.free_unit_event_list)->transfer_id = 99; },
         "free_unit_event_list 1 \"\" transfer_id 99 is outside 0..65"},
        {"an annexation by country 99", [](Campaign& c) { add_event(c.annexation_event_list)->transfer_id = 99; },
         "annexation_event_list 1 \"\" transfer_id 99 is outside 0..65"},
        {"one unit on two tiles", [](Campaign& c) { c.unit_map->put(c.unit_map->item(2, 2), 5, 5); },
         "the unit at (5, 5) is the unit object already placed as the unit at (2, 2)"},
        {"a unit of the map arriving again",
         [](Campaign& c) { country(c, 30)->initial_units_list->extend(DataMapEntry::make(c.unit_map->item(2, 2), 3, 3)); },
         "country 30 initial unit 1 is the unit object already placed as the unit at (2, 2)"},
        {"one arrival listed twice",
         [](Campaign& c) {
             // This unit is not on the map, so its first entry counts as its place and the second
             // entry is reported against it.
             auto e = DataMapEntry::make(testing::make_unit<LandUnit>(3, 30), 3, 3);
             country(c, 30)->initial_units_list->extend(e);
             // A new entry with another position wraps the same unit object. What counts is the
             // identity of the unit, not that of the entry or its tile.
             country(c, 30)->initial_units_list->extend(DataMapEntry::make(e->object, 4, 3));
         },
         "country 30 initial unit 2 is the unit object already placed as country 30 initial unit 1"},
        {"an arrival in play listed twice",
         [](Campaign& c) {
             const Ref<Unit> arrived = c.unit_map->item(2, 2);
             // Listing a unit that already stands on the map is allowed once for its own country.
             // The second entry is the fault, so the message says "already listed" and not
             // "already placed".
             country(c, 1)->initial_units_list->extend(DataMapEntry::make(arrived, 2, 2));
             country(c, 1)->initial_units_list->extend(DataMapEntry::make(arrived, 3, 2));
         },
         "country 1 initial unit 2 is the unit object already listed as country 1 initial unit 1"},
    };
    // The undamaged campaign must survive the round trip first; if it did not, none of the
    // refusals below would say anything about the damage.
    ASSERT_NO_THROW(read_stored_graph(write_stored_graph(*valid_campaign())));
    for (const auto& [what, damage, message] : cases) {
        SCOPED_TRACE(what);
        auto c = valid_campaign();
        damage(*c);
        try {
            read_stored_graph(write_stored_graph(*c));
            ADD_FAILURE() << "the damaged campaign was read";
        } catch (const StoreFormatError& e) {
            // The message is searched for as a part of the whole text, because the exception may
            // say more than the problem itself.
            EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace qz7
