// Falling countries: free units, armistices, scripted surrenders and their consequences, governments
// moving or relocated by script, and the end of turn's surrenders with their plunder and honours.
#include "tests/turn/surrender_campaign.h"
#include "turn/surrender/surrender_common.h"

namespace qz7::testing {
namespace {

constexpr int32_t kLuxembourg = 37;

Ref<FreeUnitEvent> free_unit_event(int32_t country_id, int32_t transfer_id, int32_t land, int32_t naval) {
    auto e = new_event<FreeUnitEvent>("escape");
    e->country_id = country_id;
    e->transfer_id = transfer_id;
    e->land_percentage = land;
    e->naval_percentage = naval;
    return e;
}

TEST_F(SurrenderTest, FreeUnitsEscapeByKindPlaceAndSide) {
    struct Case {
        int32_t land, naval;
        bool spare_capital;
        int32_t transfer;
        std::vector<MapPosition> freed;
    };
    const MapPosition abroad_friendly{4, 1}, abroad_enemy{2, 1}, at_home{9, 3}, cruiser{6, 0}, transport{10, 0};
    const std::vector<Case> cases = {
        {0, 0, false, kBritain, {}},
        {100, 0, false, kBritain, {abroad_friendly}},
        {0, 100, false, kBritain, {cruiser, kParis, transport}},
        {0, 100, true, kBritain, {cruiser, transport}},
        {100, 100, false, kGermany, {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(::testing::Message() << k.land << "/" << k.naval << " spare " << k.spare_capital);
        SetUp();
        stand(kFrance, Game::corps_id, abroad_friendly);
        stand(kFrance, Game::corps_id, abroad_enemy);
        stand(kFrance, Game::cruiser_id, cruiser);
        stand(kFrance, Game::destroyer_id, kParis);
        const Ref<Transport> ship = stand(kFrance, Game::transport_id, transport).as<Transport>();
        ASSERT_TRUE(ship);
        Ref<Unit> cargo = campaign::make_unit(Game::corps_id);
        cargo->country_id = cargo->control_id = kFrance;
        ship->unit = cargo;
        campaign().free_unit_event_list->extend(free_unit_event(kFrance, k.transfer, k.land, k.naval));

        const Ref<List<MapPosition>> freed = window().handle_free_unit_scripts(kFrance, 0, k.spare_capital);
        EXPECT_EQ(freed->items(), k.freed);
        for (const MapPosition& p : k.freed) EXPECT_EQ(game().unit_at(p)->control_id, k.transfer);
        EXPECT_EQ(game().unit_at(at_home)->control_id, kFrance);
        EXPECT_EQ(cargo->control_id, ship->control_id);
        // Fired, whatever it freed: a type 1 event is gone.
        EXPECT_TRUE(campaign().free_unit_event_list->is_empty());
    }
}

TEST_F(SurrenderTest, ArmisticeEndsTheWarsHalvesMoraleAndSendsLandUnitsHome) {
    Country& france = country(kFrance);
    france.initial_morale = 101;
    france.morale = 90;
    france.losses->national_morale_list->extend(89);
    ASSERT_EQ(entry(kGermany, kFrance), 100);
    const Ref<Unit> invader = stand(kGermany, Game::corps_id, {7, 2});
    const Ref<Unit> abroad = stand(kFrance, Game::corps_id, {4, 2});
    const Ref<Unit> ship = stand(kFrance, Game::cruiser_id, {6, 0});
    // A British minor below full mobilization stays out of France's wars.
    country(kLuxembourg).parent_id = kFrance;
    country(kLuxembourg).mobilization = 40;

    window().handle_armistice(kFrance, kGermany);

    EXPECT_EQ(entry(kGermany, kFrance), 0);
    EXPECT_EQ(entry(kFrance, kGermany), 0);
    EXPECT_EQ(entry(kBelgium, kGermany), 100);  // Belgium takes up France's war
    EXPECT_EQ(entry(kLuxembourg, kGermany), -1);
    EXPECT_EQ(france.mobilization, 0);
    EXPECT_EQ(france.morale, 50);
    EXPECT_EQ(france.losses->national_morale_list->last(), 49);
    EXPECT_EQ(game().unit_at({6, 0}), ship);
    bool invader_out = false, abroad_home = false;
    for (int32_t x = 0; x < window().map_width; ++x)
        for (int32_t y = 0; y < window().map_height; ++y) {
            const Ref<Unit> u = game().unit_at({x, y});
            if (u == invader) invader_out = game().tile_at({x, y})->country_id != kFrance;
            if (u == abroad) abroad_home = game().tile_at({x, y})->country_id == kFrance;
        }
    EXPECT_TRUE(invader_out);
    EXPECT_TRUE(abroad_home);
    EXPECT_FALSE(france.surrendered);
    EXPECT_EQ(france.alignment, Game::allied_alignment);
}

// A minor's armistice settles its land for the taker. Its army at home, of the side that did not move,
// keeps a tile for the major commanding it while that major fights; a major out of the war by an
// armistice of its own takes no tile by it, its capital least of all.
TEST_F(SurrenderTest, AMinorsArmisticeGivesNoTileToAMajorOutOfTheWar) {
    for (const bool france_out : {false, true}) {
        SCOPED_TRACE(france_out ? "France out of the war" : "France at war");
        SetUp();
        if (france_out) window().handle_armistice(kFrance, kGermany);
        hold(kBrussels, kGermany);
        stand(kBelgium, Game::corps_id, kBrussels);
        ASSERT_EQ(game().unit_at(kBrussels)->control_id, kFrance);

        window().handle_armistice(kBelgium, kGermany);

        EXPECT_EQ(game().tile_at(kBrussels)->control_id, france_out ? kGermany : kFrance);
        EXPECT_EQ(country(kBelgium).mobilization, 0);
    }
}

// A country that signs an armistice leaves the war and keeps none of its land, not even the towns its
// own army stands on at home: they pass to the taker on either side's turn, the army staying put.
TEST_F(SurrenderTest, AnArmisticeHandsOverTheTownsUnderTheSignersOwnArmy) {
    for (const bool axis_turn : {true, false}) {
        SCOPED_TRACE(axis_turn ? "on the taker's turn" : "on the signer's turn");
        SetUp();
        campaign().axis_turn = axis_turn;
        const Ref<Unit> garrison = stand(kFrance, Game::corps_id, kLyon);
        ASSERT_EQ(game().tile_at(kLyon)->control_id, kFrance);

        window().handle_armistice(kFrance, kGermany);

        EXPECT_EQ(game().unit_at(kLyon), garrison);
        EXPECT_EQ(game().tile_at(kLyon)->control_id, kGermany);
        for (int32_t x = 0; x < window().map_width; ++x)
            for (int32_t y = 0; y < window().map_height; ++y)
                if (game().tile_at({x, y})->country_id == kFrance)
                    EXPECT_NE(game().tile_at({x, y})->control_id, kFrance) << x << "," << y;
    }
}

Ref<Surrender2Event> surrender_event(int32_t country_id, int32_t transfer_id, bool armistice) {
    auto e = new_event<Surrender2Event>("capitulation");
    e->popup = "Belgium capitulates";
    e->country_id = country_id;
    e->transfer_id = transfer_id;
    e->armistice = armistice;
    return e;
}

TEST_F(SurrenderTest, ScriptedSurrenderFiresOnTheTakersTurnArmisticeOnEither) {
    struct Case {
        bool armistice;
        bool axis_turn;
        int32_t taker_mobilization;
        bool fires;
    };
    const std::vector<Case> cases = {
        {false, true, 100, true},
        {false, false, 100, false},
        {true, false, 100, true},
        {true, true, 100, true},
        {false, true, 99, false},
        {true, true, 99, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(::testing::Message() << "armistice " << k.armistice << " axis turn " << k.axis_turn);
        SetUp();
        campaign().axis_turn = k.axis_turn;
        country(kGermany).mobilization = k.taker_mobilization;
        campaign().surrender_2_event_list->extend(surrender_event(kBelgium, kGermany, k.armistice));
        window().handle_surrender_2_scripts(0);
        const bool fired = k.armistice ? country(kBelgium).mobilization == 0 : country(kBelgium).surrendered;
        EXPECT_EQ(fired, k.fires);
        EXPECT_EQ(campaign().surrender_2_event_list->is_empty(), k.fires);
    }
}

TEST_F(SurrenderTest, ScriptedSurrenderHandsTheMinorOverWithItsUnits) {
    struct Case {
        int32_t mobilization;      // Belgium's before the event
        int32_t capital_defender;  // the country of the unit on Brussels
        bool defender_surrenders;
        int32_t resource_strength;
    };
    const std::vector<Case> cases = {
        {100, kBritain, true, 10},
        {100, kGermany, false, 10},
        {50, kBritain, true, 5},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(::testing::Message() << "mobilization " << k.mobilization << " defender " << k.capital_defender);
        SetUp();
        Country& belgium = country(kBelgium);
        belgium.mobilization = k.mobilization;
        game().resource_at(kBrussels)->strength = 10;
        const Ref<Unit> belgian = stand(kBelgium, Game::corps_id, {4, 2});
        const Ref<Unit> victor = stand(kGermany, Game::corps_id, {4, 1});
        const Ref<Unit> defender = stand(k.capital_defender, Game::corps_id, kBrussels);
        campaign().surrender_2_event_list->extend(surrender_event(kBelgium, kGermany, false));

        window().handle_surrender_2_scripts(0);

        EXPECT_TRUE(belgium.surrendered);
        EXPECT_TRUE(belgium.surrendered_once);
        EXPECT_EQ(belgium.occupier_id, kGermany);
        EXPECT_EQ(belgium.alignment, Game::allied_alignment);
        EXPECT_EQ(belgium.parent_id, kFrance);
        EXPECT_EQ(belgium.mobilization, 100);
        EXPECT_FALSE(game().has_unit({4, 2}));  // its units went with its command
        EXPECT_EQ(belgian->control_id, kFrance);
        EXPECT_EQ(game().unit_at(kBrussels) == defender, !k.defender_surrenders);
        EXPECT_EQ(game().resource_at(kBrussels)->strength, k.resource_strength);
        ASSERT_EQ(victor->battle_honours->count(), 1);
        EXPECT_EQ(victor->battle_honours->first(), name(kBelgium) + "\t'17");
        ASSERT_EQ(window().surrender_list->items(), std::vector<int32_t>{kBelgium});
        // The message shows the taker's flag, the summary the fallen country's.
        ASSERT_FALSE(ui().dialogs.empty());
        EXPECT_EQ(ui().dialogs.front().country_id, kGermany);
        const SummaryEntry first = window().activity_summary_list.front();
        EXPECT_EQ(first, (SummaryEntry{"Belgium capitulates", kBelgium}));
        const bool defender_line =
            window().activity_summary_list.size() == 2 &&
            window().activity_summary_list.back().text ==
                window().unit_type_names().item(Game::corps_id) + " " + text("#UNIT_SURRENDERED=");
        EXPECT_EQ(defender_line, k.defender_surrenders);
    }
}

class SurrenderScriptsTest : public SurrenderTest {
  protected:
    // France has fallen this end of turn with Paris in German hands; a neutral Luxembourg, without a
    // capital, is handed the listed cells.
    Ref<Surrender1Event> fallen_france(std::vector<MapPosition> cells) {
        hold(kParis, kGermany);
        window().surrender_list = make_ref<List<int32_t>>();
        window().surrender_list->extend(kFrance);
        auto e = new_event<Surrender1Event>("partition");
        e->popup = "France is partitioned";
        e->country_id = kFrance;
        e->transfer_id = kLuxembourg;
        e->surrendered_to = Game::axis_alignment;
        for (const MapPosition& p : cells) e->list.as<List<MapPosition>>()->extend(p);
        campaign().surrender_1_event_list->extend(e);
        return e;
    }
};

TEST_F(SurrenderScriptsTest, HandedCellsFormACapitalChainAndTheirUnitsLeaveOrSurrender) {
    fallen_france({kReims, kLyon, kSedan, kBordeaux});
    const Ref<Unit> german = stand(kGermany, Game::corps_id, kSedan);
    const Ref<Unit> french = stand(kFrance, Game::corps_id, kLyon);
    french->name = "1er Corps";
    stand(kFrance, Game::partisans_id, kBordeaux);
    const int32_t corps_lost = country(kFrance).losses->unit_losses_array->item(Game::corps_id);
    const int32_t partisans_lost = country(kFrance).losses->unit_losses_array->item(Game::partisans_id);
    const int32_t untouched = game().tile_at({8, 3})->control_id;

    window().handle_surrender_1_scripts(0);

    const Country& lux = country(kLuxembourg);
    EXPECT_EQ(lux.capitals_list->items(), (std::vector<MapPosition>{kReims, kLyon}));
    EXPECT_EQ(lux.industrial_centers_list->items(), (std::vector<MapPosition>{kReims, kLyon}));
    EXPECT_EQ(game().resource_at(kReims)->id, Game::capital_id);
    EXPECT_EQ(game().resource_at(kLyon)->id, Game::city_id);
    for (const MapPosition& p : {kReims, kLyon, kSedan, kBordeaux}) {
        EXPECT_EQ(game().tile_at(p)->country_id, kLuxembourg);
        EXPECT_EQ(game().tile_at(p)->control_id, Game::neutral_country_id);
    }
    EXPECT_EQ(game().tile_at({8, 3})->country_id, kFrance);
    EXPECT_EQ(game().tile_at({8, 3})->control_id, untouched);
    // The moving side's corps left the handed cells; the other side's units surrendered.
    EXPECT_FALSE(game().has_unit(kSedan));
    bool german_placed = false;
    for (int32_t x = 0; x < window().map_width; ++x)
        for (int32_t y = 0; y < window().map_height; ++y) german_placed |= game().unit_at({x, y}) == german;
    EXPECT_TRUE(german_placed);
    EXPECT_FALSE(game().has_unit(kLyon));
    EXPECT_FALSE(game().has_unit(kBordeaux));
    EXPECT_EQ(country(kFrance).losses->unit_losses_array->item(Game::corps_id), corps_lost + 1);
    EXPECT_EQ(country(kFrance).losses->unit_losses_array->item(Game::partisans_id), partisans_lost + 1);
    EXPECT_TRUE(game().build_list_has_unit_name(kFrance, Game::corps_id, "1er Corps*"));
    EXPECT_EQ(window().activity_summary_list.front(), (SummaryEntry{"France is partitioned", kLuxembourg}));
    EXPECT_TRUE(campaign().surrender_1_event_list->is_empty());
}

TEST_F(SurrenderScriptsTest, OnlyTheLinkedDecisionRerunFiresAndAFallRaisesMobilization) {
    const Ref<Surrender1Event> e = fallen_france({kReims});
    e->link->decision = 5;
    e->link->flag = 1;
    auto m = new_event<Mobilization1Event>("outrage");
    m->country_id = kLuxembourg;
    m->mobilization = make_ref<MobilizationEventStruct>();
    m->mobilization->min = m->mobilization->max = 100;
    m->mobilization->alignment = Game::allied_alignment;
    m->condition = make_ref<Mobilization1ConditionEventStruct>();
    m->condition->country_id = kFrance;
    m->condition->political_event = 0;
    m->condition->alignment = Game::axis_alignment;
    m->link->decision = 5;
    m->link->flag = 1;
    country(kLuxembourg).capitals_list->extend({10, 1});
    campaign().mobilization_1_event_list->extend(m);
    campaign().decision_variables_array->put(2, 5);

    window().handle_surrender_1_scripts(3);  // another decision: nothing
    EXPECT_EQ(campaign().surrender_1_event_list->count(), 1);
    EXPECT_EQ(country(kLuxembourg).mobilization, 0);

    window().handle_surrender_1_scripts(5);
    EXPECT_TRUE(campaign().surrender_1_event_list->is_empty());
    EXPECT_EQ(game().tile_at(kReims)->country_id, kLuxembourg);
    EXPECT_EQ(country(kLuxembourg).mobilization, 100);
    EXPECT_EQ(country(kLuxembourg).alignment, Game::allied_alignment);
    EXPECT_EQ(window().activity_summary_list.back().text, name(kLuxembourg) + " " + text("#JOINS_THE_ALLIES="));
}

class CountrySurrenderTest : public SurrenderTest {
  protected:
    void surrender(std::vector<int32_t> ids) {
        auto list = make_ref<List<int32_t>>();
        for (int32_t id : ids) list->extend(id);
        window().handle_country_surrender(list);
    }
};

TEST_F(CountrySurrenderTest, EmptyListAndCountriesNotDefendingCostOnlyTheWait) {
    surrender({});
    EXPECT_TRUE(window().surrender_list->is_empty());
    EXPECT_EQ(ui().waited_milliseconds, 0);
    country(kBelgium).alignment = 0;
    surrender({kGermany, kBelgium});
    EXPECT_TRUE(window().surrender_list->is_empty());
    EXPECT_EQ(ui().waited_milliseconds, 1000);
    EXPECT_TRUE(window().activity_summary_list.empty());
    EXPECT_FALSE(country(kGermany).surrendered);
}

// An armistice hands the country's land to the taker, its capital with it; the country has left the
// war, so it does not fall again at a later end of turn: no second surrender, no plunder, its army
// at home stays.
TEST_F(CountrySurrenderTest, ACountryOutOfTheWarByArmisticeDoesNotSurrender) {
    window().handle_armistice(kFrance, kGermany);
    ASSERT_EQ(game().tile_at(kParis)->control_id, kGermany);
    const Ref<List<int32_t>> falling = game().calculate_country_surrender_list();
    ASSERT_TRUE(falling->has(kFrance));
    const int32_t german_mpp = country(kGermany).mpp;
    const size_t lines = window().activity_summary_list.size();

    window().handle_country_surrender(falling);

    EXPECT_FALSE(country(kFrance).surrendered);
    EXPECT_FALSE(country(kFrance).surrendered_once);
    EXPECT_FALSE(window().surrender_list->has(kFrance));
    EXPECT_EQ(country(kGermany).mpp, german_mpp);
    EXPECT_TRUE(game().has_unit({9, 3}));
    EXPECT_EQ(window().activity_summary_list.size(), lines);
}

TEST_F(CountrySurrenderTest, GovernmentMovesToTheFirstAlternateCapitalItsSideHolds) {
    struct Case {
        int32_t lyon_holder, bordeaux_holder;
        std::vector<MapPosition> capitals;
        bool surrenders;
    };
    const std::vector<Case> cases = {
        {kFrance, kFrance, {kLyon, kBordeaux}, false},
        {kGermany, kFrance, {kBordeaux}, false},
        {kGermany, kGermany, {kParis}, true},
    };
    for (const Case& k : cases) {
        SetUp();
        hold(kParis, kGermany);
        hold(kLyon, k.lyon_holder);
        hold(kBordeaux, k.bordeaux_holder);
        surrender({kFrance});
        EXPECT_EQ(country(kFrance).capitals_list->items(), k.capitals);
        EXPECT_EQ(country(kFrance).surrendered, k.surrenders);
        if (!k.surrenders) {
            EXPECT_EQ(game().resource_at(k.capitals.front())->id, Game::capital_id);
            EXPECT_EQ(game().resource_at(kParis)->id, Game::city_id);
            const std::string seat = game().resource_at(k.capitals.front())->name;
            EXPECT_EQ(window().activity_summary_list.front(),
                      (SummaryEntry{name(kFrance) + " " + text("#MOVED_GOVERNMENT_TO=") + " " + seat, kFrance}));
        }
    }
}

TEST_F(CountrySurrenderTest, FightOnChanceGrowsWithTheLandUnitsAtHome) {
    struct Case {
        int32_t country_id;
        int32_t units;
        int32_t percent;  // the roll drawn; 0 when none
    };
    // France already has one corps at home.
    const std::vector<Case> cases = {{kFrance, 0, 0}, {kFrance, 9, 30}, {kBelgium, 10, 60}, {kBelgium, 17, 102}};
    for (const Case& k : cases) {
        SCOPED_TRACE(::testing::Message() << k.country_id << " with " << k.units);
        SetUp();
        if (k.country_id == kBelgium) {
            // Belgium reaches to the coast for room.
            country(kBelgium).capitals_list->wipe_out();
            for (int32_t x = 4; x <= 10; ++x)
                for (int32_t y = 1; y <= 3; ++y) game().tile_at({x, y})->country_id = kBelgium;
        }
        int32_t placed = 0;
        for (int32_t x = 4; x <= 10 && placed < k.units; ++x)
            for (int32_t y = 1; y <= 4 && placed < k.units; ++y) {
                const MapPosition p{x, y};
                if (game().has_unit(p) || game().tile_at(p)->country_id != k.country_id) continue;
                stand(k.country_id, Game::corps_id, p);
                ++placed;
            }
        ASSERT_EQ(placed, k.units);
        if (k.country_id == kFrance) {
            hold(kParis, kGermany);
            country(kFrance).capitals_list->wipe_out();
            country(kFrance).capitals_list->extend(kParis);
        }
        else {
            country(kBelgium).capitals_list->extend(kBrussels);
            hold(kBrussels, kGermany);
        }
        surrender({k.country_id});
        std::vector<int32_t> rolls;
        for (const RandomDraw& d : headless.draws)
            if (d.kind == 'b' && d.a % 3 == 0 && d.a >= 30) rolls.push_back(d.a);
        if (k.percent == 0) {
            EXPECT_TRUE(country(k.country_id).surrendered);
        } else {
            ASSERT_FALSE(rolls.empty());
            EXPECT_EQ(rolls.front(), k.percent);
        }
        if (k.percent > 100) {
            EXPECT_FALSE(country(k.country_id).surrendered);
        }
    }
}

TEST_F(CountrySurrenderTest, SurrenderPaysPlunderOnceCappedAndHonoursTheVictors) {
    hold(kParis, kGermany);
    hold(kLyon, kGermany);
    hold(kBordeaux, kGermany);
    const Ref<Unit> victor = stand(kGermany, Game::corps_id, {7, 3});
    country(kFrance).max_surrender_mpp = 400;
    country(kGermany).mpp = 9900;
    const int32_t booked = country(kGermany).losses->mpp_plunder_list->last();

    surrender({kFrance});

    const Country& france = country(kFrance);
    EXPECT_TRUE(france.surrendered);
    EXPECT_TRUE(france.surrendered_once);
    EXPECT_EQ(france.occupier_id, kGermany);
    EXPECT_EQ(france.mpp, 0);
    EXPECT_EQ(window().surrender_list->items(), std::vector<int32_t>{kFrance});
    EXPECT_FALSE(game().has_unit({9, 3}));  // France's corps left the map
    EXPECT_EQ(country(kGermany).mpp, 9999);
    EXPECT_GT(country(kGermany).losses->mpp_plunder_list->last(), booked);
    ASSERT_EQ(victor->battle_honours->count(), 1);
    EXPECT_EQ(victor->battle_honours->first(), name(kFrance) + "\t'17");
    // One line: the surrender. The plunder has a message but no line.
    EXPECT_EQ(summary_texts(), std::vector<std::string>{name(kFrance) + " " + text("#SURRENDERED=")});
    EXPECT_EQ(ui().dialogs.back().texts.front().find(text("#PLUNDERS=")) != std::string::npos, true);

    // Liberated and conquered again: no plunder the second time.
    country(kFrance).surrendered = false;
    country(kGermany).mpp = 100;
    ui().clear();
    surrender({kFrance});
    EXPECT_TRUE(country(kFrance).surrendered);
    EXPECT_EQ(country(kGermany).mpp, 100);
    for (const auto& d : ui().dialogs) EXPECT_EQ(d.texts.front().find(text("#PLUNDERS=")), std::string::npos);
}

TEST_F(CountrySurrenderTest, TheFallingCountryIsMarkedSurrenderedOnlyWhileItsDecisionsAreAsked) {
    hold(kParis, kGermany);
    hold(kLyon, kGermany);
    hold(kBordeaux, kGermany);
    std::vector<bool> during;
    scripted->on_handler = [&](std::string_view routine) {
        if (routine == "handle_end_of_turn_decision_scripts") during.push_back(country(kFrance).surrendered);
    };
    surrender({kFrance});
    EXPECT_EQ(during, std::vector<bool>{true});

    SetUp();
    hold(kParis, kGermany);
    hold(kLyon, kGermany);
    hold(kBordeaux, kGermany);
    scripted->on_handler = [&](std::string_view routine) {
        if (routine == "handle_end_of_turn_decision_scripts") throw std::runtime_error("decision pass failed");
    };
    EXPECT_THROW(surrender({kFrance}), std::runtime_error);
    EXPECT_FALSE(country(kFrance).surrendered);
}

class RelocationTest : public CountrySurrenderTest {
  protected:
    // France has lost Paris and both alternate capitals; its campaign names Lyon as the new seat.
    Ref<Surrender1Event> seat_at_lyon() {
        hold(kParis, kGermany);
        country(kFrance).capitals_list->wipe_out();
        country(kFrance).capitals_list->extend(kParis);
        auto e = new_event<Surrender1Event>("to Lyon");
        e->popup = "The government leaves for Lyon";
        e->country_id = kFrance;
        e->transfer_id = kFrance;
        e->surrendered_to = Game::axis_alignment;
        for (const MapPosition& p : {kLyon, kBordeaux, kSedan}) e->list.as<List<MapPosition>>()->extend(p);
        campaign().surrender_1_event_list->extend(e);
        return e;
    }
};

TEST_F(RelocationTest, ScriptedSeatTakesTheGovernmentWithItsLinkedAnswer) {
    struct Case {
        int32_t decision;  // the link's; 0 for none
        int32_t answer;    // the decision variable
        bool relocated;
    };
    const std::vector<Case> cases = {{0, 0, true}, {5, 2, true}, {5, 1, false}, {5, 0, false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(::testing::Message() << "decision " << k.decision << " answer " << k.answer);
        SetUp();
        const Ref<Surrender1Event> e = seat_at_lyon();
        e->link->decision = k.decision;
        e->link->flag = 1;
        if (k.decision != 0) campaign().decision_variables_array->put(k.answer, k.decision);
        surrender({kFrance});
        EXPECT_EQ(country(kFrance).surrendered, !k.relocated);
        if (!k.relocated) continue;
        EXPECT_EQ(country(kFrance).capitals_list->items(), (std::vector<MapPosition>{kLyon, kBordeaux}));
        EXPECT_EQ(game().resource_at(kLyon)->id, Game::capital_id);
        EXPECT_EQ(game().resource_at(kParis)->id, Game::city_id);
        EXPECT_EQ(game().resource_at(kSedan)->id, Game::village_id);
        EXPECT_EQ(window().activity_summary_list.front(), (SummaryEntry{"The government leaves for Lyon", kFrance}));
        EXPECT_TRUE(campaign().surrender_1_event_list->is_empty());
    }
}

}  // namespace
}  // namespace qz7::testing

namespace qz7::testing {
namespace {

TEST_F(SurrenderTest, SurrenderedTilesPassToTheTakerUnlessTheOtherSideHoldsThem) {
    const MapPosition empty{8, 3}, held_by_britain{7, 3}, held_by_germany{10, 1}, works{10, 3}, kept_works{10, 4};
    stand(kBritain, Game::corps_id, held_by_britain);
    stand(kGermany, Game::corps_id, held_by_germany);
    for (const MapPosition& p : {works, kept_works}) {
        auto fort = make_ref<Fortification>();
        fort->id = Game::fortress_id;
        fort->destroy_on_overrun = true;
        campaign().resource_map->put(fort, p);
    }
    hold(kept_works, kGermany);  // friendly to the side to move: it stands
    game().resource_at(kReims)->level = 3;
    hold(kReims, kGermany);
    game().resource_at(kLyon)->level = 3;

    window().animate_and_update_control_id_for_a_surrendered_country(kFrance, kGermany);

    struct Expected {
        MapPosition at;
        int32_t control, auxiliary;
    };
    for (const Expected& e : {Expected{empty, kGermany, kGermany}, Expected{held_by_britain, kBritain, kBritain},
                              Expected{held_by_germany, kGermany, kGermany}}) {
        EXPECT_EQ(game().tile_at(e.at)->control_id, e.control);
        EXPECT_EQ(campaign().control_map->item(e.at), e.auxiliary);
    }
    EXPECT_FALSE(game().resource_at(works));
    EXPECT_TRUE(game().resource_at(kept_works));
    EXPECT_EQ(game().resource_at(kReims)->level, 3);
    EXPECT_EQ(game().resource_at(kLyon)->level, 0);
    EXPECT_EQ(game().tile_at({3, 2})->control_id, kGermany);  // not French: untouched
    EXPECT_EQ(ui().count("draw_update_mini_map_dc"), window().map_width * window().map_height);
}

// A fleet of the other side lying in a port, or a unit on the town beside it, keeps the port for the
// country commanding it only while that country fights: one out of the war by an armistice takes no
// land at another's surrender, and the port passes to the taker.
TEST_F(SurrenderTest, AFleetOfACountryOutOfTheWarTakesNoPortAtASurrender) {
    const MapPosition port_cell{10, 1}, beside_reims{8, 1};
    for (const bool britain_out : {false, true}) {
        for (const bool ship : {true, false}) {
            SCOPED_TRACE(::testing::Message() << (britain_out ? "Britain out of the war" : "Britain at war")
                                              << (ship ? ", a cruiser in the port" : ", a corps on Reims"));
            SetUp();
            if (britain_out) window().handle_armistice(kBritain, kGermany);
            auto port = make_ref<Resource>();
            port->id = Game::port_id;
            campaign().resource_map->put(port, ship ? port_cell : beside_reims);
            if (ship) stand(kBritain, Game::cruiser_id, port_cell);
            else stand(kBritain, Game::corps_id, kReims);

            window().animate_and_update_control_id_for_a_surrendered_country(kFrance, kGermany);

            const MapPosition at = ship ? port_cell : beside_reims;
            EXPECT_EQ(game().tile_at(at)->control_id, britain_out ? kGermany : kBritain);
            EXPECT_EQ(campaign().control_map->item(at), britain_out ? kGermany : kBritain);
        }
    }
}

// What the falling country still holds itself is handed back to the owner's side only while the owner
// fights: a major out of the war by an armistice of its own gets none of it back (nor its capital), as
// a minor below full mobilization gets none. London, under a British corps, goes to nobody; the empty
// tile is a pocket and passes to the major in the war beside it.
TEST_F(SurrenderTest, LandTheFallingCountryHeldGoesBackOnlyToAnOwnerInTheWar) {
    const MapPosition british{5, 3}, london{4, 4};
    struct Case {
        bool britain_out;
        int32_t british, london;
    };
    for (const Case& k : {Case{false, kBritain, kBritain}, Case{true, kFrance, Game::neutral_country_id}}) {
        SCOPED_TRACE(k.britain_out ? "Britain out of the war" : "Britain at war");
        SetUp();
        // Britain's armistice leaves its land to Germany; at war, Germany has taken two of its tiles.
        if (k.britain_out) window().handle_armistice(kBritain, kGermany);
        ASSERT_EQ(game().in_the_war(kBritain), !k.britain_out);
        for (const MapPosition& p : {british, london}) hold(p, kGermany);
        stand(kBritain, Game::corps_id, london);

        window().animate_and_update_auxilary_control_id_for_a_surrendered_country(kGermany);

        EXPECT_EQ(game().tile_at(british)->control_id, k.british);
        EXPECT_EQ(game().tile_at(london)->control_id, k.london);
        EXPECT_EQ(game().tile_at(kParis)->control_id, kFrance);
    }
}

// A unit on land the falling country held keeps it for its commander only while that one fights. A
// British corps on a Belgian tile that Germany held, Belgium fallen: at Germany's fall the tile is
// Britain's while she is at war; after her armistice the corps keeps nothing, and the tile goes to
// Belgium's major as an empty one would (it went to Britain, out of the war).
TEST_F(SurrenderTest, AUnitOfACountryOutOfTheWarKeepsNoTileAtAFall) {
    const MapPosition belgian{4, 2};
    for (const bool britain_out : {false, true}) {
        SCOPED_TRACE(britain_out ? "Britain out of the war" : "Britain at war");
        SetUp();
        if (britain_out) window().handle_armistice(kBritain, kGermany);
        country(kBelgium).surrendered = true;
        hold(belgian, kGermany);
        stand(kBritain, Game::corps_id, belgian);

        window().animate_and_update_auxilary_control_id_for_a_surrendered_country(kGermany);

        EXPECT_EQ(game().tile_at(belgian)->control_id, britain_out ? kFrance : kBritain);
    }
}

// Land of a fallen country that an ally of it held goes, at the ally's own armistice, to the fallen
// country's major while that one fights, and else to nobody: a fallen major is its own major, and the
// tile went back to it, out of the war (a Russian fleet's Rhodes to a surrendered Italy).
TEST_F(SurrenderTest, LandOfAFallenCountryAnAllyHeldGoesToNoOneOutOfTheWarAtTheAllysArmistice) {
    struct Case {
        const char* fallen;
        int32_t country;
        MapPosition tile;
        int32_t to;
    };
    for (const Case& k : {Case{"Belgium", kBelgium, {4, 2}, kFrance},
                          Case{"France", kFrance, {10, 3}, Game::neutral_country_id}}) {
        SCOPED_TRACE(k.fallen);
        SetUp();
        ASSERT_EQ(game().tile_at(k.tile)->country_id, k.country);
        country(k.country).surrendered = true;
        hold(k.tile, kBritain);

        window().handle_armistice(kBritain, kGermany);

        EXPECT_EQ(game().tile_at(k.tile)->control_id, k.to);
    }
}

TEST_F(SurrenderTest, AMinorsCapitulationLeavesAMajorItsLand) {
    // A tile that a Belgian corps held when the country owning it fell (so Belgium is its auxiliary
    // controller) and that a treaty has since given to Germany; every other German tile has Germany as
    // its auxiliary controller, as the campaign starts them.
    const MapPosition ceded{3, 3};
    ASSERT_EQ(game().tile_at(ceded)->country_id, kGermany);
    hold(ceded, kFrance);
    game().set_auxilary_control_id(ceded, kBelgium);
    stand(kBelgium, Game::corps_id, ceded);
    campaign().surrender_2_event_list->extend(surrender_event(kBelgium, kGermany, false));

    window().handle_surrender_2_scripts(0);

    ASSERT_TRUE(country(kBelgium).surrendered);
    for (int32_t x = 0; x < window().map_width; ++x) {
        for (int32_t y = 0; y < window().map_height; ++y) {
            if (game().tile_at({x, y})->country_id == kGermany) {
                EXPECT_EQ(game().tile_at({x, y})->control_id, kGermany) << x << "," << y;
            }
        }
    }
    EXPECT_EQ(campaign().control_map->item(ceded), kGermany);
}

TEST_F(SurrenderTest, RemovalTakesOnlyTheUnitsTheCountryStillCommandsAndLeavesTheLoops) {
    const Ref<Unit> kept = stand(kFrance, Game::corps_id, {7, 3});
    const Ref<Unit> freed = stand(kFrance, Game::corps_id, {8, 3});
    freed->control_id = kBritain;
    const Ref<Unit> belgian = stand(kBelgium, Game::corps_id, {4, 1});
    auto circuit = make_ref<LoopCircuit>();
    circuit->unit_list = make_ref<List<Ref<LoopStruct>>>();
    for (const Ref<Unit>& u : {campaign::make_unit(Game::cruiser_id), campaign::make_unit(Game::cruiser_id)}) {
        auto traveller = make_ref<LoopStruct>();
        u->country_id = kFrance;
        traveller->unit = u;
        circuit->unit_list->extend(traveller);
    }
    circuit->unit_list->i_th(1)->unit->control_id = kFrance;
    circuit->unit_list->i_th(2)->unit->control_id = kBelgium;  // Belgium is no parent of its own
    campaign().loop_list->extend(circuit);
    List<MapPosition> spare;
    spare.extend({7, 3});

    window().animate_and_update_unit_map_for_a_country_when_removing_their_units(kFrance, spare);

    EXPECT_EQ(game().unit_at({7, 3}), kept);
    EXPECT_EQ(game().unit_at({8, 3}), freed);
    EXPECT_FALSE(game().has_unit({9, 3}));
    EXPECT_EQ(game().unit_at({4, 1}), belgian);
    ASSERT_EQ(circuit->unit_list->count(), 1);
    EXPECT_EQ(circuit->unit_list->first()->unit->control_id, kBelgium);
}

}  // namespace
}  // namespace qz7::testing

namespace qz7::testing {
namespace {

TEST_F(RelocationTest, AQueueWithALandUnitThatCannotReachTheNewSeatIsLost) {
    struct Case {
        int32_t queued_type;
        bool lost;
    };
    for (const Case& k : {Case{Game::corps_id, true}, Case{Game::cruiser_id, false}}) {
        SCOPED_TRACE(::testing::Message() << "queued type " << k.queued_type);
        SetUp();
        const Ref<Surrender1Event> e = seat_at_lyon();
        e->list.as<List<MapPosition>>()->extend({1, 1});  // far inside Germany: no French unit can be placed there
        Ref<Unit> order = campaign::make_unit(k.queued_type);
        order->country_id = order->control_id = kFrance;
        country(kFrance).production_list->extend(ProductionStruct::make(order, campaign().date, false, std::nullopt));
        surrender({kFrance});
        EXPECT_FALSE(country(kFrance).surrendered);
        EXPECT_EQ(country(kFrance).production_list->is_empty(), k.lost);
        const std::vector<std::string> lines = summary_texts();
        EXPECT_EQ(std::count(lines.begin(), lines.end(), text("#PRODUCTION_LOST=")), k.lost ? 1 : 0);
    }
}

}  // namespace
}  // namespace qz7::testing

namespace qz7::testing {
namespace {

// The owners and holders put back are a change like any other: the distances kept while the tiles
// were handed over must go, or a search after the hand-over measures across the old map.
TEST_F(SurrenderTest, PuttingTheTileOwnersBackIsReported) {
    const MapPosition berlin{2, 2}, far_east{10, 4};
    const auto measure = [&] { return game().calculate_land_distance(berlin, far_east, false, false); };
    const int32_t before = measure();
    const int32_t holder = game().tile_at({5, 2})->control_id;
    const TileOwnership kept(game());
    // Two columns, since a step may pass over one.
    for (int32_t x = 5; x <= 6; ++x)
        for (int32_t y = 1; y <= 4; ++y) game().set_new_tile_control({x, y}, Game::neutral_country_id);
    ASSERT_NE(measure(), before) << "the neutral columns must cut the way the fixture measures";
    kept.restore(game());
    EXPECT_EQ(game().tile_at({5, 2})->control_id, holder);
    EXPECT_EQ(measure(), before);
    EXPECT_TRUE(headless.error_log_lines().empty()) << headless.error_log_lines().front();
}

}  // namespace
}  // namespace qz7::testing
