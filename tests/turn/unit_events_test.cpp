// Units that scripted events bring: how each is made from the templates and its country's tables,
// where it goes when its tile is taken, and when a taken tile keeps the event waiting.
#include "tests/turn/join_campaign.h"

namespace qz7::testing {
namespace {

// Land units and ships can both be set down here, so the corps and destroyer tests share this
// tile.
const MapPosition kCoast{2, 1};  // German, beside the northern sea

// Makes an entry for an event's unit list: a bare unit with no country and no tile. An empty name
// means that the order asks for no name, which sends the naming rules to the country's own list.
Ref<Unit> order(int32_t type, const std::string& name = "", int32_t strength = 10) {
    Ref<Unit> u = campaign::make_unit(type);
    u->name = name;
    u->strength = strength;
    return u;
}

// Tests run at two depths. make() asks for a single unit and checks its fields, while the
// placement tests enter an event in the campaign's list and let a whole walk handle it.
class UnitEventTest : public JoinTest {
  protected:
    // The event is returned without being entered in the campaign's list, so a test that runs a
    // walk must extend unit_event_list itself. Its one condition is always(); a test of conditions
    // has to wipe that out first.
    Ref<UnitEvent> event(int32_t country_id, MapPosition at, std::vector<Ref<Unit>> orders) {
        auto e = new_event<UnitEvent>();
        e->country_id = country_id;
        e->map_position = at;
        e->unit_list = make_ref<List<Ref<Unit>>>();
        for (const auto& o : orders) e->unit_list->extend(o);
        conditions_of(*e).extend(always());
        return e;
    }
    // Calls make_event_unit directly, so neither the event's conditions nor the search for a tile
    // plays a part. The unit is not set down on the map, which lets a test make several in a row
    // without the earlier ones using up names or build limits.
    Ref<Unit> make(int32_t country_id, const Ref<Unit>& listed, bool full_research = false) {
        auto e = event(country_id, kCoast, {listed});
        e->full_research = full_research;
        return window().make_event_unit(*e, *listed);
    }
    // Hands out the country's own table entry by reference: a value written here is what the next
    // make() for that country and type reads.
    CombatTargetStruct& combat(int32_t country_id, int32_t type) {
        return *country(country_id).combat_target_info->item(type);
    }
    // This is the template itself, not a copy. Writing to it changes the units made from it
    // afterwards, so a test must set it before calling make(). The set is the country id for a
    // major, and 9 or 10 for a minor.
    Unit& prototype(int32_t set, int32_t type) {
        return *game().unit_sprite_data_list->i_th(unit_template_index(set, type)).as<Unit>();
    }
    // Leaves an empty reference on each tile. Land units then have no town to operate to, while
    // ships still find sea tiles, and the waiting tests below rely on that difference.
    void wipe_resources() {
        for (int32_t x = 0; x < window().map_width; ++x)
            for (int32_t y = 0; y < window().map_height; ++y)
                campaign().resource_map->put(Ref<Resource>(), x, y);
    }
    int32_t corps_of(int32_t id) { return game().number_of_unit_type(id, Game::corps_id); }
    // Looks for a draw with bounds 1 and 100 among those recorded so far. It does not clear the
    // record, so a roll made earlier in the same game would count too; callers start afresh with
    // SetUp for each case.
    bool rolled_the_trigger() {
        for (const RandomDraw& d : headless.draws)
            if (d.a == 1 && d.b == 100) return true;
        return false;
    }
};

TEST_F(UnitEventTest, TheTemplatesComeFromTheCountrysSet) {
    struct Case {
        const char* name;
        int32_t country_id;
        int32_t alignment;
        int32_t set;
    };
    // Belgium appears twice with only its side changed: alignment 2 must give set 9 and alignment
    // 1 set 10. The majors use their own ids, 6 for Germany and 2 for France, whatever their side.
    const Case cases[] = {{"Allied minor", kBelgium, 2, 9},
                          {"Axis minor", kBelgium, 1, 10},
                          {"a major", kGermany, 1, 6},
                          {"another major", kFrance, 2, 2}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        country(k.country_id).alignment = k.alignment;
        const Ref<Unit> u = make(k.country_id, order(Game::corps_id));
        EXPECT_EQ(u->index, unit_template_index(k.set, Game::corps_id));
        EXPECT_EQ(u->country_id, k.country_id);
        EXPECT_EQ(u->control_id, country(k.country_id).parent_id);
    }
}

TEST_F(UnitEventTest, NamesComeFromTheOrderOrTheFirstFreeNameOfTheCountry) {
    // German corps names, in their sorted order: "A Corps", "B Corps", "Guard*".
    struct Case {
        const char* listed;
        std::vector<std::string> borne;
        const char* name;
    };
    // A name already borne gives way to the first free one: with "A Corps" on the map, an order
    // for it yields "B Corps". The star is dropped when a unit receives the name, and a unit
    // bearing either "Guard" or "Guard*" uses it up. A starred order whose name is taken ends
    // nameless, although "A Corps" is still free. With no free name left the unit also stays
    // nameless.
    const Case cases[] = {
        {"A Corps", {}, "A Corps"},
        {"A Corps", {"A Corps"}, "B Corps"},
        {"", {}, "A Corps"},
        {"", {"A Corps", "B Corps"}, "Guard"},
        {"", {"A Corps", "B Corps", "Guard"}, ""},
        {"Guard*", {}, "Guard"},
        {"Guard*", {"Guard"}, ""},
        {"", {"A Corps", "B Corps", "Guard*"}, ""},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string("\"") + k.listed + "\" with " + std::to_string(k.borne.size()) +
                     " names borne");
        SetUp();
        int32_t y = 3;
        // The bearers stand in column 1 from row 3 upwards, so the longest list, three names, ends
        // on row 1. They must be on the map, since that is where borne names are looked for.
        for (const std::string& name : k.borne) stand(kGermany, Game::corps_id, {1, y--})->name = name;
        EXPECT_EQ(make(kGermany, order(Game::corps_id, k.listed))->name, k.name);
    }
}

TEST_F(UnitEventTest, AHeadquartersWithoutARatingGetsFiveAndPaysForIt) {
    // Both rounds expect the same name without a SetUp between them. That works because the first
    // headquarters never reaches the map, so "Kluck" is still free for the unnamed order.
    for (const char* listed : {"Kluck", ""}) {
        SCOPED_TRACE(std::string("listed \"") + listed + "\"");
        const Ref<Unit> hq = make(kGermany, order(Game::hq_id, listed));
        EXPECT_EQ(hq->name, "Kluck");
        EXPECT_EQ(hq.as<LandUnit>()->hq_rating, 5);
        EXPECT_EQ(hq->cost, 250);
    }
}

TEST_F(UnitEventTest, StrengthExperienceAndMoraleComeFromTheOrderAndTheCampaign) {
    struct Case {
        int32_t type;
        int32_t strength;
        int32_t made;
    };
    // The garrison rows show a cap, not a scale: 8 is cut to 5, but 3 stays 3. The corps keeps its
    // 8, so the cap depends on the type.
    for (const Case& k :
         {Case{Game::garrison_id, 8, 5}, Case{Game::garrison_id, 3, 3}, Case{Game::corps_id, 8, 8}}) {
        SCOPED_TRACE("type " + std::to_string(k.type) + ", strength " + std::to_string(k.strength));
        Ref<Unit> listed = order(k.type, "", k.strength);
        listed->experience = 1.5f;
        const Ref<Unit> u = make(kGermany, listed);
        EXPECT_EQ(u->strength, k.made);
        EXPECT_FLOAT_EQ(u->experience, 1.5f);
        // Morale is not taken from the order: it is the campaign's initial morale divided by ten.
        // The division is done in floating point so that no fraction is lost.
        EXPECT_FLOAT_EQ(u->morale, static_cast<float>(campaign().morale->initial_morale / 10.0));
    }
}

// Germany is the side to move here and France is not. The same function must therefore work out
// fresh values for the German units and leave the French one as its template has it.
TEST_F(UnitEventTest, TheSideToMoveGetsItsUnitsReadyTheOtherSideKeepsTheTemplates) {
    // Artillery: strikes 1 below srk 2, shells at level 1, capped by 2 intercepts.
    prototype(kGermany, Game::artillery_id).strikes = 1;
    combat(kGermany, Game::artillery_id).srk = 2;
    combat(kGermany, Game::artillery_id).opr = 2;
    country(kGermany).research->level_array->item(Game::shell_production) = 1;
    const Ref<Unit> gun = make(kGermany, order(Game::artillery_id));
    EXPECT_EQ(gun->strikes, 2);
    EXPECT_EQ(gun->intercepts, 2);
    EXPECT_EQ(gun->supply, 5);

    // Action points are not a plain copy of the table's ap: 1 gives 1, but 5 gives 2.
    for (auto [ap, points] : {std::pair{1, 1}, std::pair{5, 2}}) {
        combat(kGermany, Game::corps_id).ap = ap;
        EXPECT_EQ(make(kGermany, order(Game::corps_id))->action_points, points) << "ap " << ap;
    }
    Unit& french = prototype(kFrance, Game::corps_id);
    // The three values are set on the template before the unit is made. Supply 7 differs from the
    // 5 that the German gun received, so a French unit readied by mistake would show.
    french.supply = 7;
    french.action_points = 9;
    french.strikes = 4;
    const Ref<Unit> other = make(kFrance, order(Game::corps_id));
    EXPECT_EQ(other->supply, 7);
    EXPECT_EQ(other->action_points, 9);
    EXPECT_EQ(other->strikes, 4);
}

TEST_F(UnitEventTest, FullResearchPicksTheSpriteOfTheFirstLevel) {
    // Both research levels are 4, yet the corps moves two places on from its base template and the
    // tank group four, so the step depends on the type. Without full research the same level
    // leaves the corps at its base index.
    country(kGermany).research->level_array->item(0) = 4;  // infantry weapons: corps
    country(kGermany).research->level_array->item(1) = 4;  // tanks
    EXPECT_EQ(make(kGermany, order(Game::corps_id), true)->index,
              unit_template_index(kGermany, Game::corps_id) + 2);
    EXPECT_EQ(make(kGermany, order(Game::tank_group_id), true)->index,
              unit_template_index(kGermany, Game::tank_group_id) + 4);
    EXPECT_EQ(make(kGermany, order(Game::corps_id), false)->index,
              unit_template_index(kGermany, Game::corps_id));
}

TEST_F(UnitEventTest, SoftBuildLimitsMarkTheUnitsBeyondTheLimit) {
    game().options->soft_build_limits = true;
    // The new unit counts towards the limit: exceeded_builds is present + 1 - 3, never below zero.
    // With 3 present the new corps is the fourth and gets 1; with 5 it is the sixth and gets 3.
    for (auto [present, exceeded] : {std::pair{2, 0}, std::pair{3, 1}, std::pair{5, 3}}) {
        SCOPED_TRACE(std::to_string(present) + " corps present against a limit of 3");
        SetUp();
        // SetUp starts a new game with its own options, so the option has to be set again after
        // it.
        game().options->soft_build_limits = true;
        // The fixture's own German corps counts as the first, so the loop adds one fewer than
        // `present`: at most four, in rows 1 to 4 of column 1.
        for (int32_t y = 1; corps_of(kGermany) < present; ++y) stand(kGermany, Game::corps_id, {1, y});
        EXPECT_EQ(make(kGermany, order(Game::corps_id))->exceeded_builds, exceeded);
    }
}

TEST_F(UnitEventTest, LandUnitsGoToTheFreeTileThenToTheNearestOperateTile) {
    campaign().unit_event_list->extend(
        event(kGermany, kCoast, {order(Game::corps_id), order(Game::corps_id)}));
    window().handle_unit_scripts(0);
    ASSERT_TRUE(game().unit_at(kCoast));
    // One corps from the fixture and the two the event brought.
    EXPECT_EQ(corps_of(kGermany), 3);
    // The second stands on the first of the nearest tiles the event's operate list offered.
    const PositionList& offered = *window().unit_operate_list;
    std::optional<MapPosition> second;
    for (const MapPosition& p : offered)
        if (game().has_unit(p) && p != kCoast && game().unit_at(p)->country_id == kGermany) second = p;
    ASSERT_TRUE(second);
    const float nearest = game().calculate_distance_between_positions(kCoast, *second);
    for (const MapPosition& p : offered) {
        // Tiles listed before the chosen one must be strictly farther away. An equal distance
        // there would mean that a later tile won the tie, whereas the first of the nearest should.
        if (p == *second) break;
        EXPECT_GT(game().calculate_distance_between_positions(kCoast, p), nearest)
            << "an earlier tile as near";
    }
    EXPECT_EQ(ui().count("draw_unit_selection_highlight_on_map_surface"), 2);
    EXPECT_TRUE(campaign().unit_event_list->is_empty());
}

TEST_F(UnitEventTest, ShipsTakeTheFirstFreeSeaTileWithinFive) {
    // The first ship lies in the harbour of the event's tile, the next in the sea beside it.
    const Ref<PositionList> sea = game().calculate_range_list_from_position(kCoast, 5, 2, true, false);
    ASSERT_GE(sea->count(), 3);
    // A French destroyer blocks i_th(1), so the second German ship has to pass over it and take
    // i_th(2). This shows that ships follow the order of the list and skip taken tiles.
    stand(kFrance, Game::destroyer_id, sea->i_th(1));
    // Placements are recorded for the replay in a network game; without this the list would stay
    // empty and the checks on it below would fail.
    game().options->network = true;
    campaign().unit_event_list->extend(
        event(kGermany, kCoast, {order(Game::destroyer_id), order(Game::destroyer_id)}));
    window().handle_unit_scripts(0);
    EXPECT_EQ(game().unit_at(kCoast)->country_id, kGermany);
    ASSERT_TRUE(game().unit_at(sea->i_th(2)));
    EXPECT_EQ(game().unit_at(sea->i_th(2))->country_id, kGermany);
    ASSERT_EQ(window().replay_list->count(), 2);
    EXPECT_EQ(window().replay_list->last()->type, 13);
    // The entry records the tile the ship really took, not the position named by the event.
    EXPECT_EQ(window().replay_list->last()->start_position, sea->i_th(2));
}

TEST_F(UnitEventTest, AUnitWithoutATileIsDroppedUnrecorded) {
    wipe_resources();  // no village, city or capital to operate to
    for (bool email : {false, true}) {
        SCOPED_TRACE(email ? "e-mail game" : "game against the computer");
        game().options->email = email;
        window().replay_list->wipe_out();
        // The second round reuses the same game, so the corps left on the tile by the first round
        // must go; otherwise the event would find its position taken and wait.
        game().remove_unit(kCoast);
        const int32_t before = corps_of(kGermany);
        campaign().unit_event_list->extend(
            event(kGermany, kCoast, {order(Game::corps_id), order(Game::corps_id)}));
        window().handle_unit_scripts(0);
        // The first corps takes the event's tile and the second has nowhere to go. The event still
        // counts as fired, and the replay of an e-mail game holds one entry, for the corps that
        // was placed.
        EXPECT_EQ(corps_of(kGermany), before + 1);
        EXPECT_EQ(window().replay_list->count(), email ? 1 : 0);
        EXPECT_TRUE(campaign().unit_event_list->is_empty()) << "it fired";
    }
}

// Both walks: a taken position lets the event go on only when its first listed unit finds a tile.
TEST_F(UnitEventTest, ATakenPositionWaitsForRoomForTheFirstListedUnit) {
    struct Walk {
        const char* name;
        std::function<void(MainWindow&)> run;
    };
    const Walk walks[] = {
        {"end of turn", [](MainWindow& w) { w.handle_unit_scripts(0); }},
        {"country join", [](MainWindow& w) { w.handle_unit_script_for_country_join(true); }}};
    struct Case {
        const char* name;
        bool taken;
        bool resources;
        std::vector<int32_t> types;
        bool fires;
        int32_t placed;  // units of the event on the map afterwards
    };
    // The last two rows hold the same two types in opposite order. With no resources a corps is
    // stuck but a destroyer can still put to sea: corps first, the event waits and brings nothing;
    // destroyer first, it fires, places the ship and drops the corps.
    const Case cases[] = {
        {"free position", false, false, {Game::corps_id}, true, 1},
        {"taken, a tile to operate to", true, true, {Game::corps_id}, true, 1},
        {"taken, nowhere to go", true, false, {Game::corps_id}, false, 0},
        {"taken, the first unit stuck although the second has room",
         true,
         false,
         {Game::corps_id, Game::destroyer_id},
         false,
         0},
        {"taken, the first unit has room; the second is dropped",
         true,
         false,
         {Game::destroyer_id, Game::corps_id},
         true,
         1},
    };
    for (const Walk& walk : walks) {
        for (const Case& k : cases) {
            SCOPED_TRACE(std::string(walk.name) + ": " + k.name);
            SetUp();
            if (!k.resources) wipe_resources();
            // The fixture's German corps is removed, and the blocker below is a garrison, so the
            // count of corps and destroyers at the end covers just the units the event brought.
            game().remove_unit({3, 2});
            if (k.taken) stand(kGermany, Game::garrison_id, kCoast);
            std::vector<Ref<Unit>> orders;
            for (int32_t t : k.types) orders.push_back(order(t));
            campaign().unit_event_list->extend(event(kGermany, kCoast, orders));
            walk.run(window());
            EXPECT_EQ(campaign().unit_event_list->count(), k.fires ? 0 : 1);
            // The room for the first unit is checked before the dice: an event that has to wait
            // uses up no trigger roll, which keeps the sequence of random draws unchanged.
            EXPECT_EQ(rolled_the_trigger(), k.fires);
            EXPECT_EQ(corps_of(kGermany) + game().number_of_unit_type(kGermany, Game::destroyer_id),
                      k.placed);
            if (k.taken) {
                EXPECT_EQ(game().unit_at(kCoast)->id, Game::garrison_id) << "the unit standing there stays";
            }
        }
    }
}

TEST_F(UnitEventTest, UnitEventsNeedACountryInTheWarOnTilesOfItsSide) {
    struct Case {
        const char* name;
        int32_t country_id;
        MapPosition at;
        std::function<void()> before;
        bool fires;
    };
    // Two rules are tested apart. The country must be in the war, where a minor at 99 falls one
    // short of the 100 it needs. The tile must be held by its side: a Belgian tile under French
    // control will do for an Allied Belgium, but one under neutral control will not.
    const Case cases[] = {
        {"a major at war on its own tile", kGermany, kCoast, [] {}, true},
        {"on an enemy tile", kGermany, {9, 2}, [] {}, false},
        {"a minor at 99",
         kBelgium,
         {5, 1},
         [this] {
             country(kBelgium).alignment = 2;
             country(kBelgium).mobilization = 99;
         },
         false},
        {"a minor at 100 on its tile held by its side",
         kBelgium,
         {5, 2},
         [this] {
             country(kBelgium).alignment = 2;
             country(kBelgium).mobilization = 100;
             game().tile_at({5, 2})->control_id = kFrance;
         },
         true},
        {"a minor at 100 without a side",
         kBelgium,
         {5, 2},
         [this] {
             country(kBelgium).mobilization = 100;
             game().tile_at({5, 2})->control_id = Game::neutral_country_id;
         },
         false},
        {"a neutral major", kItaly, {5, 4}, [] {}, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        SetUp();
        // The changes must follow SetUp, which would otherwise undo them by starting the campaign
        // again.
        k.before();
        campaign().unit_event_list->extend(event(k.country_id, k.at, {order(Game::corps_id)}));
        window().handle_unit_scripts(0);
        EXPECT_EQ(campaign().unit_event_list->is_empty(), k.fires);
    }
}

TEST_F(UnitEventTest, AJoinAsksOnlyThatNoUnitOfTheSideStandsNear) {
    // A condition that counts no Axis units and names Belgium: at the end of a turn it asks that no
    // unit of an Axis Belgium stands near, at a join that no Axis unit at all does.
    struct Case {
        const char* name;
        MapPosition at;
        int32_t belgium_alignment;
        bool at_end_of_turn;
        bool at_join;
    };
    // The rows are opposites. At {3, 2} the German corps is no Belgian unit, so the end of a turn
    // lets the event fire, but it is an Axis unit, so a join does not. At {7, 2} no Axis unit
    // stands near, which satisfies a join, but Belgium is not Axis, so the end of a turn holds the
    // event back.
    const Case cases[] = {
        {"a German corps there, no Belgian one", {3, 2}, 1, true, false},
        {"no Axis unit there, Belgium on no side", {7, 2}, 0, false, true},
    };
    for (const Case& k : cases) {
        for (const bool join : {false, true}) {
            SCOPED_TRACE(::testing::Message() << k.name << (join ? ", at a join" : ", at the end of a turn"));
            SetUp();
            country(kBelgium).alignment = k.belgium_alignment;
            auto e = event(kGermany, kCoast, {order(Game::corps_id)});
            e->failsafe_date = Date::make(1920, 1, 1);
            // Removes the always() that event() put in, so that the counting condition alone
            // decides.
            conditions_of(*e).wipe_out();
            conditions_of(*e).extend(condition(k.at, 0, Game::axis_alignment, kBelgium));
            campaign().unit_event_list->extend(e);
            if (join)
                window().handle_unit_script_for_country_join(true);
            else
                window().handle_unit_scripts(0);
            EXPECT_EQ(campaign().unit_event_list->is_empty(), join ? k.at_join : k.at_end_of_turn);
        }
    }
}

TEST_F(UnitEventTest, AQuietJoinBringsItsUnitsWithoutAWord) {
    window().messages_popups = true;
    for (bool quiet : {true, false}) {
        SCOPED_TRACE(quiet ? "quiet" : "announced");
        SetUp();
        // Popups are switched on again after SetUp in both rounds, so the silence of the first
        // comes from the `quiet` argument and not from the player's setting.
        window().messages_popups = true;
        auto e = event(kGermany, kCoast, {order(Game::corps_id)});
        e->popup = "Reserves arrive";
        campaign().unit_event_list->extend(e);
        window().handle_unit_script_for_country_join(quiet);
        // The fixture's corps and the new one: a quiet join leaves out the dialog, the summary
        // line and the centring of the map, but not the unit.
        EXPECT_EQ(corps_of(kGermany), 2);
        EXPECT_EQ(ui().dialogs.size(), quiet ? 0u : 1u);
        EXPECT_EQ(window().activity_summary_list.size(), quiet ? 0u : 1u);
        EXPECT_EQ(ui().centred_positions.size(), quiet ? 0u : 1u);
        EXPECT_EQ(ui().count("draw_map_layers_on_background"), 1) << "once, after the walk";
    }
}

}  // namespace
}  // namespace qz7::testing
