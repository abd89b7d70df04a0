// The upkeep of an end of turn: units with their fog entries, the selection, tile control, occupiers,
// national morale, technology levels, and the surrender and liberation lists of the game object.
#include "engine/core/deep.h"
#include "tests/turn/turn_test_support.h"

namespace qz7::testing {
namespace {


// The tests set a small state on the started game, call one upkeep step of the window or the game
// object, and read the figures it leaves. Tests that run a table of cases over the map call
// SetUp() again for each case, since a unit placed or a country put out of the war by one case
// would otherwise decide the next.
class UpkeepTest : public TurnTest {
  protected:
    void SetUp() override { start(); }  // the Axis moves
    // Copies the corps standing on the start map, the German one at 4,2 or the French one at 5,2
    // for any other country, and rewrites owner and commander together. The copy stands on no tile
    // until a test places it, and the corps copied from must still be on its tile when this is
    // called.
    Ref<Unit> corps_of(int32_t country_id) {
        Ref<Unit> u = deep_copy(game().unit_at({country_id == kGermany ? 4 : 5, 2}));
        u->country_id = country_id;
        u->control_id = country_id;
        return u;
    }
    int32_t fog(int32_t x, int32_t y) { return campaign().fog_of_war_map->item(x, y); }
};

// The map is zeroed first, so each figure read afterwards comes from the call before it and not
// from the start of the game.
TEST_F(UpkeepTest, PlacedUnitsGetTheirFogEntryAtOnce) {
    campaign().fog_of_war_map->fill(0);
    window().add_unit_and_update_fog_of_war_map(corps_of(kFrance), {7, 4});  // no German unit near
    EXPECT_EQ(fog(7, 4), 1);
    window().add_unit_and_update_fog_of_war_map(corps_of(kFrance), {4, 3});  // beside the German corps
    EXPECT_EQ(fog(4, 3), 3);
    window().add_unit_and_update_fog_of_war_map(corps_of(kGermany), {1, 4});  // the moving side's own
    EXPECT_EQ(fog(1, 4), 3);
    EXPECT_EQ(fog(2, 4), 0) << "only the unit's own tile";
    // Removal through the window has to clear both records, the fog entry and the unit on the
    // tile.
    window().remove_unit_and_update_fog_of_war_map({4, 3});
    EXPECT_EQ(fog(4, 3), 0);
    EXPECT_FALSE(game().has_unit({4, 3}));
}

// Three resets run on one state. The first has no selection, the second a selected unit that has
// moved, the third one that has not. The movement list filled at the top must survive the first
// two for the third to have something to empty.
TEST_F(UpkeepTest, ResetWithoutSelectionChangesOnlyTheButtonOffsetAndTips) {
    window().unit_movement_list->extend(make_ref<MapEdge>());
    window().last_game_menu_buttons_offset = 7;
    window().game_menu_buttons_offset = 3;
    // Drops the calls traced so far, so that the comparison below sees just those of the reset, in
    // their order.
    ui().clear();
    window().reset_lists_and_flags();
    EXPECT_EQ(window().game_menu_buttons_offset, 7);
    EXPECT_EQ(window().unit_movement_list->count(), 1);
    EXPECT_EQ(ui().trace, (std::vector<std::string>{"set_game_menu_tool_tips", "set_flag_tool_tips"}));

    // A selected unit that has moved keeps its range and path.
    window().unit_position_selected = true;
    window().unit_moved = true;
    window().selected_unit_is_moveable = true;
    window().reset_lists_and_flags();
    EXPECT_FALSE(window().unit_position_selected);
    EXPECT_TRUE(window().selected_unit_is_moveable);
    EXPECT_EQ(window().unit_movement_list->count(), 1);
    // One that has not moved loses them.
    window().unit_position_selected = true;
    window().unit_moved = false;
    window().placing_new_unit = true;
    // Gives the placement list an entry to lose; an empty list would pass the check below without
    // the reset doing anything.
    window().unit_purchase_placement_list->extend({1, 1});
    window().reset_lists_and_flags();
    EXPECT_FALSE(window().selected_unit_is_moveable);
    EXPECT_TRUE(window().unit_movement_list->is_empty());
    EXPECT_FALSE(window().placing_new_unit);
    EXPECT_TRUE(window().unit_purchase_placement_list->is_empty());
}

// A unit whose commander has left the war takes the port for its own country while that one fights,
// and takes nothing when its own country is out too.
TEST_F(UpkeepTest, ALandUnitTakesTheEnemyPortBesideItOnlyAtWarAndUnguarded) {
    constexpr int32_t minor = 20;
    // The port starts under French control at level 3. A port that changes hands drops to level 0,
    // while one left alone for want of full war or because of a guard keeps 3. The last case
    // differs: nobody may take the port, so France keeps it, yet its level still falls to 0.
    struct Case {
        const char* name;
        int32_t belligerence;
        // The threshold is full mobilization: a guard at 100 holds the port, one at 99 does not
        // count.
        int32_t guard_mobilization;  // 0: no guard
        int32_t unit_country;        // commanded by Germany
        bool germany_out;
        bool minor_fights;
        int32_t holder;
        int32_t level;
    };
    const Case cases[] = {
        {"at war", 100, 0, kGermany, false, true, kGermany, 0},
        {"not at full war", 50, 0, kGermany, false, true, kFrance, 3},
        {"guarded", 100, 100, kGermany, false, true, kFrance, 3},
        {"guard not mobilized", 100, 99, kGermany, false, true, kGermany, 0},
        {"a minor's unit under Germany at war", 100, 0, minor, false, true, kGermany, 0},
        {"a minor's unit, Germany out of the war", 100, 0, minor, true, true, minor, 0},
        {"a minor's unit, Germany and the minor out of the war", 100, 0, minor, true, false, kFrance, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        SetUp();
        const MapPosition port{8, 2};
        game().resource_at(port)->set_level(3);
        Country& m = country(minor);
        m.alignment = Game::axis_alignment;
        m.parent_id = kGermany;
        m.mobilization = k.minor_fights ? Game::full_mobilization : 0;
        // Rewrites entries that are already in the two lists, in both directions. It relies on
        // Germany and France having an entry for each other, as a missing one would be passed over
        // silently.
        for (auto [a, b] : {std::pair{kGermany, kFrance}, {kFrance, kGermany}})
            for (const Ref<BelligerenceStruct>& e : *country(a).belligerence_list)
                if (e->id == b) e->belligerence = k.belligerence;
        // The minor gets the same belligerence towards France as Germany has, so in the last two
        // cases its mobilization alone decides whether it can take the port for itself.
        for (auto [a, b] : {std::pair{minor, kFrance}, {kFrance, minor}})
            country(a).belligerence_list->extend(BelligerenceStruct::make(b, k.belligerence));
        Ref<Unit> u = corps_of(k.unit_country);
        // Must follow corps_of(), which made the unit's own country its commander. With the
        // minor's unit this splits owner and commander, which the last three cases turn on.
        u->control_id = kGermany;
        game().add_unit(u, {8, 1});
        if (k.guard_mobilization != 0) {
            Ref<Unit> guard = corps_of(kItaly);
            game().add_unit(guard, {8, 3});
            country(kItaly).mobilization = k.guard_mobilization;
            country(kItaly).alignment = 2;
            // The guard's country is put at full war with Germany in both directions, which leaves
            // its mobilization as the one thing that differs between the two guard cases.
            for (auto [a, b] : {std::pair{kGermany, kItaly}, {kItaly, kGermany}})
                country(a).belligerence_list->extend(BelligerenceStruct::make(b, 100));
        }
        if (k.germany_out) country(kGermany).mobilization = 0;
        window().handle_control_update_of_ports_from_adjacent_friendly_units();
        EXPECT_EQ(game().tile_at(port)->control_id, k.holder);
        EXPECT_EQ(game().resource_at(port)->level, k.level);
    }
}

// A controller out of the war (an armistice) takes nothing back, the port's level reset all the same.
TEST_F(UpkeepTest, TilesBesideAnEnemyHeldResourceGoBackToItsController) {
    // Two places are watched at once: the empty tile 6,2 beside French-held Reims, and a port at
    // 7,3 under German control whose owner varies. In the covered case the unit at 8,3 protects
    // the port alone: the port stays German at level 3 while the empty tile still goes back to
    // France.
    struct Case {
        const char* name;
        int32_t port_owner;
        bool covered;  // a fully mobilized German land unit beside the port
        bool france_out;
        bool france_fallen;  // at full mobilization
        int32_t empty_control;
        int32_t port_control;
        int32_t port_level;
    };
    const Case cases[] = {
        {"the resource's country", kFrance, false, false, false, kFrance, kFrance, 0},
        {"another owner: level reset only", kGermany, false, false, false, kFrance, kGermany, 0},
        {"covered", kFrance, true, false, false, kFrance, kGermany, 3},
        {"the resource's controller out of the war", kFrance, false, true, false, kGermany, kGermany, 0},
        // Fallen, it takes nothing by a move, and nothing back here either.
        {"the resource's controller fallen", kFrance, false, false, true, kGermany, kGermany, 0},
    };
    const MapPosition reims{6, 3};
    const MapPosition port{7, 3};
    const MapPosition empty{6, 2};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        SetUp();
        // A copy, so that setting the level and placing the port at 7,3 leaves the one at 8,2 as
        // it was.
        Ref<Resource> p = deep_copy(game().resource_at({8, 2}));  // Brest
        p->set_level(3);
        campaign().resource_map->put(p, port);
        game().set_new_tile_country_id(port, k.port_owner);
        game().set_new_tile_control(port, kGermany);
        game().set_new_tile_control(empty, kGermany);
        if (k.covered) game().add_unit(corps_of(kGermany), {8, 3});
        if (k.france_out) country(kFrance).mobilization = 0;
        if (k.france_fallen) country(kFrance).surrendered = true;
        window().handle_control_update_of_empty_tiles_around_resources();
        EXPECT_EQ(game().tile_at(empty)->control_id, k.empty_control) << "the empty land tile";
        EXPECT_EQ(game().tile_at(port)->control_id, k.port_control);
        EXPECT_EQ(game().resource_at(port)->level, k.port_level);
        // The resource that draws its surroundings back keeps its own controller in each case,
        // also when that country can take nothing.
        EXPECT_EQ(game().tile_at(reims)->control_id, kFrance);
    }
}

TEST_F(UpkeepTest, EmptyFortificationsThatFallWhenOverrunGo) {
    const auto fortification = [](int32_t id, bool destroy) {
        auto f = make_ref<Fortification>();
        f->set_id(id);
        f->set_destroy_on_overrun(destroy);
        return f;
    };
    // These three tiles are empty of units and show that both conditions are needed: id 6 with the
    // flag goes, id 7 with the flag stays, and id 6 without the flag stays.
    campaign().resource_map->put(fortification(6, true), 1, 1);
    campaign().resource_map->put(fortification(7, true), 1, 3);
    campaign().resource_map->put(fortification(6, false), 1, 4);
    campaign().trench_map->put(fortification(6, true), 4, 2);  // the German corps stands in it
    campaign().trench_map->put(fortification(6, true), 3, 4);
    window().handle_removal_of_empty_fortifications();
    EXPECT_TRUE(game().resource_at({1, 1}).is_void());
    EXPECT_FALSE(game().resource_at({1, 3}).is_void());
    EXPECT_FALSE(game().resource_at({1, 4}).is_void());
    EXPECT_FALSE(campaign().trench_map->item(4, 2).is_void());
    EXPECT_TRUE(campaign().trench_map->item(3, 4).is_void());

    // The earlier era keeps its trenches: the end of turn leaves them.
    campaign().resource_map->put(fortification(6, true), 1, 1);
    campaign().tuvo = true;
    // Plays the whole end of turn instead of the removal alone, so the check holds wherever on
    // that path the setting is read. The fortification had to be put back first, because the
    // direct call above removed it.
    window().handle_end_turn();
    EXPECT_FALSE(game().resource_at({1, 1}).is_void());
}

// France gets a second capital at 6,1, held by Germany, beside Paris at 7,2, held by Italy. Paris
// comes later whether the map is walked by column or by row, so the expected occupier is Italy in
// either order.
TEST_F(UpkeepTest, TheLastCapitalScannedNamesTheOccupier) {
    auto second = make_ref<Resource>();
    second->set_id(Game::capital_id);
    campaign().resource_map->put(second, 6, 1);
    game().set_new_tile_control({6, 1}, kGermany);
    game().set_new_tile_control({7, 2}, kItaly);
    country(kFrance).set_surrendered(true);
    window().handle_surrender_status_update();
    EXPECT_EQ(country(kFrance).occupier_id, kItaly);
}

TEST_F(UpkeepTest, TimedMoraleChangesApplyOnceAnEndOfTurnAndRunOut) {
    // With 20 and a change of -30 the sum is -10, which is held at 0, and the entry stays as it
    // has turns left. An entry with one turn is applied and dropped. Entries with 0 or -2 turns
    // are also applied once before they go.
    struct Case {
        int32_t morale, nm, turns;
        int32_t expected_morale;
        int32_t entries_left;
    };
    const Case cases[] = {{20, -30, 3, 0, 1}, {50, 10, 1, 60, 0}, {50, 10, 0, 60, 0}, {50, 5, -2, 55, 0}};
    for (const Case& k : cases) {
        SCOPED_TRACE(::testing::Message() << k.nm << " for " << k.turns);
        Country& germany = country(kGermany);
        germany.set_morale(k.morale);
        germany.initial_morale = 200;
        // The cases share one game, so entries left by the case before, such as the first one's,
        // have to go or they would be applied again.
        germany.nm_turns_list->wipe_out();
        germany.nm_turns_list->extend(NmTurnsStruct::make("t", k.nm, k.turns));
        window().handle_national_morale_increments();
        EXPECT_EQ(germany.morale, k.expected_morale);
        EXPECT_EQ(germany.nm_turns_list->count(), k.entries_left);
        // The loss record takes morale as a percentage of the initial 200, hence half: 60 is
        // recorded as 30.
        EXPECT_EQ(germany.losses->national_morale_list->last(), k.expected_morale / 2);
    }
    // Two changes in list order, the percentage after each.
    Country& france = country(kFrance);
    france.set_morale(29);
    france.initial_morale = 100;
    france.nm_turns_list->extend(NmTurnsStruct::make("a", -29, 2));
    france.nm_turns_list->extend(NmTurnsStruct::make("b", 29, 2));
    window().handle_national_morale_increments();
    EXPECT_EQ(france.morale, 29);
    // Guards the rounding. In floating point 0.29 * 100 comes to just under 29 and would be cut to
    // 28, so the percentage must be worked out in a way that keeps 29.
    EXPECT_EQ(france.losses->national_morale_list->last(), 29) << "29 of 100 is 29 per cent";
}

TEST_F(UpkeepTest, OccupiedResourcesCarryMoraleFromOwnerToController) {
    const int32_t v = campaign().resource_list->i_th(Game::city_id + 1)->national_morale_value;
    // With a value of 0 the checks below would hold even if nothing were carried over.
    ASSERT_GT(v, 0);
    game().set_new_tile_control({6, 3}, kGermany);  // Reims
    country(kGermany).set_morale(100);
    // One less than the city takes: the owner would end at -1 and is held at 0, while the
    // controller still gains the whole v, not the v - 1 the owner had to give.
    country(kFrance).set_morale(v - 1);
    window().handle_resource_occupation_national_morale_increments();
    EXPECT_EQ(country(kGermany).morale, 100 + v) << "the controller gains in full";
    EXPECT_EQ(country(kFrance).morale, 0) << "never below 0";

    // A fortification moves nothing.
    game().set_new_tile_control({6, 3}, kFrance);
    auto f = make_ref<Fortification>();
    f->set_id(Game::fortification_id);
    campaign().resource_map->put(f, 6, 1);
    game().set_new_tile_control({6, 1}, kGermany);
    country(kFrance).set_morale(50);
    window().handle_resource_occupation_national_morale_increments();
    EXPECT_EQ(country(kFrance).morale, 50);
}

TEST_F(UpkeepTest, TimedMoraleChangesHoldNationalMoraleWithinItsRange) {
    constexpr int32_t most = Country::kMaxMorale;
    struct Case {
        int32_t morale, nm, turns;
        int32_t expected_morale;
    };
    // Many ends of a change at its bound must not carry morale past the bound, nor overflow.
    const Case cases[] = {{most - 5, most, 3, most}, {most, most, 100, most}, {5, -most, 4, 0}, {0, -1, 2, 0}};
    for (const Case& k : cases) {
        SCOPED_TRACE(::testing::Message() << k.nm << " for " << k.turns << " from " << k.morale);
        Country& germany = country(kGermany);
        germany.set_morale(k.morale);
        // With the initial morale at the upper bound, the recorded percentage is 100 at that bound
        // and 0 at the lower one.
        germany.initial_morale = most;
        germany.nm_turns_list->wipe_out();
        germany.nm_turns_list->extend(NmTurnsStruct::make("t", k.nm, k.turns));
        // Plays as many ends as the entry has turns, so the list must be empty afterwards, and a
        // change that already hit the bound in the first end is applied again in the later ones.
        for (int32_t end = 0; end < k.turns; ++end) window().handle_national_morale_increments();
        EXPECT_EQ(germany.morale, k.expected_morale);
        EXPECT_TRUE(germany.nm_turns_list->is_empty());
        EXPECT_EQ(germany.losses->national_morale_list->last(), k.expected_morale * 100 / most);
    }
}

TEST_F(UpkeepTest, OccupiedResourcesHoldBothCountriesMoraleWithinItsRange) {
    constexpr int32_t most = Country::kMaxMorale;
    struct Case {
        int32_t value;  // the city's national morale value
        int32_t occupier, owner;
        int32_t expected_occupier, expected_owner;
    };
    // A positive value moves morale from owner to occupier, a negative one the other way. With
    // -most, an occupier at 50 falls to 0 and an owner at most - 3 stops at most. The three ends
    // played below apply the change again to figures already at their bounds.
    const Case cases[] = {{most, most - 10, 500, most, 0},
                          {most, most, most, most, 0},
                          {-most, 50, most - 3, 0, most},
                          {-1, 0, most, 0, most}};
    game().set_new_tile_control({6, 3}, kGermany);  // Reims
    for (const Case& k : cases) {
        SCOPED_TRACE(::testing::Message() << "value " << k.value);
        campaign().resource_list->i_th(Game::city_id + 1)->national_morale_value = k.value;
        country(kGermany).set_morale(k.occupier);
        country(kFrance).set_morale(k.owner);
        for (int32_t end = 0; end < 3; ++end) window().handle_resource_occupation_national_morale_increments();
        EXPECT_EQ(country(kGermany).morale, k.expected_occupier);
        EXPECT_EQ(country(kFrance).morale, k.expected_owner);
    }
}

TEST_F(UpkeepTest, UnitLevelsFollowTheResearchingCountryAndTheControllersFreeze) {
    Research& german = *country(kGermany).research;
    Research& french = *country(kFrance).research;
    // Each country's levels are one flat number, 1 for Germany and 2 for France, so a unit's level
    // tells whose research it was read from.
    for (int32_t k = 0; k <= 19; ++k) {
        german.level_array->put(1, k);
        french.level_array->put(2, k);
    }
    // A French corps under German control: French research, German freeze on its first level.
    Ref<Unit> u = corps_of(kFrance);
    u->control_id = kGermany;
    // 9 is neither country's level, so finding it afterwards proves that the first level was left
    // alone. The other two become 2, from the French owner's research, though the freeze is read
    // from the German commander.
    u->set_level_1(9);
    german.upgrade_disable_list->i_th(Game::corps_id + 1)->put(1, 1);
    window().set_unit_levels(u);
    EXPECT_EQ(u->level_1, 9);
    EXPECT_EQ(u->level_2, 2);
    EXPECT_EQ(u->level_3, 2);

    // A minor uses its own research below full mobilization, its parent's at 100 with upgradeable minors.
    Country& minor = country(10);
    // A copy, because the levels written next would otherwise overwrite those of France.
    minor.research = deep_copy(country(kFrance).research);
    for (int32_t k = 0; k <= 19; ++k) minor.research->level_array->put(5, k);
    minor.research->upgradeable_minors = true;
    minor.set_parent_id(kGermany);
    Ref<Unit> m = corps_of(10);
    // At 99 the corps takes level 5 from its own country, at 100 level 1 from Germany. The German
    // freeze set above does not hold it, as country 10 commands this corps, not Germany.
    for (const auto& [mobilization, level] : {std::pair{99, 5}, {100, 1}}) {
        minor.mobilization = mobilization;
        window().set_unit_levels(m);
        EXPECT_EQ(m->level_1, level) << mobilization;
    }

    // A garrison keeps its levels.
    Ref<Unit> g = corps_of(kGermany);
    g->id = Game::garrison_id;
    g->set_level_1(7);
    window().set_unit_levels(g);
    EXPECT_EQ(g->level_1, 7);
}

// One capital is taken through its states in turn, and each check builds on the tile and country
// left by the one before, so the steps cannot be reordered freely. Enemy control of a capital
// still owned by France lists it for surrender; once France has surrendered, the capital back in
// French hands lists it for liberation instead.
TEST_F(UpkeepTest, SurrenderAndLiberationListsReadTheCapitals) {
    EXPECT_TRUE(game().calculate_country_surrender_list()->is_empty());
    game().set_new_tile_control({7, 2}, kGermany);  // Paris
    EXPECT_EQ(game().calculate_country_surrender_list()->items(), std::vector<int32_t>{kFrance});
    game().set_new_tile_control({7, 2}, 9);
    EXPECT_TRUE(game().calculate_country_surrender_list()->is_empty()) << "neutral control";
    game().set_new_tile_control({7, 2}, kGermany);
    game().set_new_tile_country_id({7, 2}, kGermany);
    EXPECT_TRUE(game().calculate_country_surrender_list()->is_empty()) << "another country's tile";
    game().set_new_tile_country_id({7, 2}, kFrance);
    game().set_new_tile_control({7, 2}, kFrance);
    country(kFrance).set_surrendered(true);
    EXPECT_TRUE(game().calculate_country_surrender_list()->is_empty());
    EXPECT_EQ(game().calculate_country_liberation_list()->items(), std::vector<int32_t>{kFrance});
    // Held by an ally: freed while the ally fights, not once it has left the war.
    country(kItaly).alignment = Game::allied_alignment;
    country(kItaly).mobilization = Game::full_mobilization;
    game().set_new_tile_control({7, 2}, kItaly);
    EXPECT_EQ(game().calculate_country_liberation_list()->items(), std::vector<int32_t>{kFrance});
    country(kItaly).mobilization = 0;
    EXPECT_TRUE(game().calculate_country_liberation_list()->is_empty()) << "held by an ally out of the war";
}

TEST_F(UpkeepTest, MaximumSurrenderValueCountsUnitsAndResourcesAndNeverFalls) {
    // The maximum never falls, so figures from the start of the game have to be cleared before an
    // exact sum can be expected.
    game().reset_maximum_surrender_mpp();
    game().set_new_tile_country_id({1, 1}, kItaly);
    auto village = make_ref<Resource>();
    village->set_id(Game::village_id);
    campaign().resource_map->put(village, 1, 1);
    campaign().resource_list->i_th(Game::village_id + 1)->value = 2;
    Ref<Unit> u = corps_of(kItaly);
    // Cost and strength are fixed here so that the expected sum does not hang on the figures of
    // the corps copied.
    u->cost = 100;
    u->strength = 10;
    game().add_unit(u, {1, 4});
    game().calculate_maximum_surrender_mpp();
    EXPECT_EQ(country(kItaly).max_surrender_mpp, 15 + 5);
    game().remove_unit({1, 4});
    // The unit is gone, so this count comes out lower, and the earlier 20 must stand.
    game().calculate_maximum_surrender_mpp();
    EXPECT_EQ(country(kItaly).max_surrender_mpp, 20);
}

TEST_F(UpkeepTest, DominantVisibleWeatherCountsTheVisibleLand) {
    auto rain_zone = deep_copy(campaign().weather_zone_list->i_th(1));
    // The list shares this zone with the test: paint() changes its kind later and the game sees
    // it. Being second in the list, it is the zone that a 2 on the weather map refers to.
    campaign().weather_zone_list->extend(rain_zone);
    campaign().weather_zone_list->i_th(1)->secondary = 0;
    // Puts the 32 land tiles in the clear zone 1, then moves the first of them, row by row, to
    // zone 2. Eleven tiles are the whole of row 1 and columns 1 to 3 of row 2.
    const auto paint = [&](int32_t tiles, int32_t kind) {
        campaign().weather_map->fill(0);
        for (int32_t x = 1; x <= 8; ++x)
            for (int32_t y = 1; y <= 4; ++y) campaign().weather_map->put(1, x, y);
        rain_zone->secondary = kind;
        for (int32_t i = 0; i < tiles; ++i) campaign().weather_map->put(2, 1 + i % 8, 1 + i / 8);
    };
    game().options->weather = true;
    struct Case {
        int32_t tiles, kind, expected;
    };
    // 32 land tiles: a kind prevails with more than half as many tiles as the clear ones.
    for (const Case& k : {Case{11, 1, 1}, Case{10, 1, 0}, Case{11, 2, 2}, Case{11, 3, 3}, Case{10, 3, 0}}) {
        paint(k.tiles, k.kind);
        EXPECT_EQ(game().dominant_visible_weather(0, 0, 10, 6), k.expected) << k.tiles << " of kind " << k.kind;
    }
    paint(11, 2);
    game().options->weather = false;
    EXPECT_EQ(game().dominant_visible_weather(0, 0, 10, 6), 0);
    game().options->weather = true;

    // Sea tiles count for nothing, even in a zone.
    paint(0, 1);
    // Row 0 lies outside the painted land. Its ten tiles of zone 2 would prevail if sea counted
    // and the clear land were weighed alone at less than 20, but here they must add nothing.
    for (int32_t x = 0; x < 10; ++x) campaign().weather_map->put(2, x, 0);
    EXPECT_EQ(game().dominant_visible_weather(0, 0, 10, 6), 0);

    // The odd columns of the last row seen are left out: three rain tiles against nine clear ones.
    paint(3, 1);
    for (int32_t x = 1; x <= 7; x += 2) campaign().weather_map->put(2, x, 2);
    EXPECT_EQ(game().dominant_visible_weather(0, 1, 10, 2), 0);
    // Three rows make row 2 count in full: 3 + 4 = 7 rain tiles against 5 + 4 + 4 = 13 clear ones,
    // the odd columns of row 3 now being left out. Twice 7 is 14, just enough for rain. In the
    // view of two rows it was twice 3 against 9.
    EXPECT_EQ(game().dominant_visible_weather(0, 1, 10, 3), 1) << "the same tiles in a taller view count";
}

}  // namespace
}  // namespace qz7::testing
