// The commands of the unit context menu, given as the menu gives them: the right click's selection, then
// the command id posted to the window, with the dialogs answered by their class names. Prices and
// refunds, the moves they start or make, the modes, the headquarters' commanders and how every command
// leaves the window.
#include <gtest/gtest.h>

#include <algorithm>

#include "dialogs/fortify/fortify_dialog.h"
#include "dialogs/messages/message_boxes.h"
#include "engine/core/deep.h"
#include "tests/window/unit_command_fixture.h"
#include "turn/recording_turn_ui.h"
#include "window/units/unit_command_rules.h"

namespace qz7::test {
namespace {

// Three pricing rules, each checked by plain function calls with no window command. Every expected
// value is worked out from the entries the test writes itself, so a change to the game's default
// costs should not disturb it.
TEST_F(UnitCommandTest, PricesAndRefundsKeepTheirRoundings) {
    CampaignBuilder b(20, 14);
    start(b);
    Game& g = game();
    Research& r = *country(kAxis).research;
    // It builds a LandUnit whatever the id, so the battleship rows below are land objects carrying
    // a ship's id. That is enough, because the refund differs only with the id and the type set on
    // them.
    const auto unit = [](int32_t id, int32_t cost, int32_t strength, int32_t supply) {
        auto u = qz7::testing::make_unit<LandUnit>(id, kAxis);
        u->cost = cost;
        u->strength = strength;
        u->supply = supply;
        return u;
    };
    struct PriceCase {
        int32_t percent, cost, level;
        float increment;
        int32_t price;
    };
    // The price is a percentage of the unit's cost, lowered by research level times increment,
    // also in percent. 25% of 100 is 25; at level 2 with an increment of 10 that loses a fifth and
    // becomes 20. 43% of 30 is 12.9, which is cut down to 12, not rounded.
    for (const PriceCase& p : {PriceCase{25, 100, 0, 10.0f, 25}, PriceCase{25, 100, 2, 10.0f, 20},
                               PriceCase{43, 30, 0, 0.0f, 12}}) {
        g.campaign->movement_cost_list->put_i_th(p.percent, 23);
        // Level and increment are set in every round, because the research object is shared by the
        // cases and would otherwise keep the values of the case before.
        r.level_array->put(p.level, 17);
        r.increment_array->put(p.increment, 17);
        EXPECT_EQ(g.move_price(*unit(2, p.cost, 10, 10), Game::operational_move_cost_entry), p.price) << p.percent << " of " << p.cost;
    }
    struct RefundCase {
        int32_t id, cost, strength, supply, refund;
    };
    // Land units give back 20% of their cost and ships 5%, both scaled by strength out of 10. 100
    // at strength 4 gives 8; a battleship at strength 3 comes to 1.5 and is paid as 2, so refunds
    // are rounded where move prices are cut.
    for (const RefundCase& d : {RefundCase{2, 100, 10, 10, 20}, RefundCase{Game::battleship_id, 100, 10, 10, 5},
                                RefundCase{2, 100, 4, 10, 8}, RefundCase{Game::battleship_id, 100, 3, 10, 2}}) {
        auto u = unit(d.id, d.cost, d.strength, d.supply);
        // The type has to follow the id here, since the helper made a land object and the naval
        // rows need type 2.
        u->type_id = d.id >= Game::battleship_id ? 2 : 1;
        EXPECT_EQ(disband_refund(*u), d.refund) << d.id << " " << d.strength;
    }
    // The commander's price depends on the candidate's rating. With the headquarters' cost at 200,
    // each point of rating costs 10, hence 50 for a rating of 5 and 30 for a rating of 3.
    country(kAxis).unit_build_info->cost_array->put(200, Game::hq_id);
    auto hq = qz7::testing::make_unit<Hq>(Game::hq_id, kAxis);
    EXPECT_EQ(commander_price(g, *hq, *HqStruct::make("A", 5)), 50);
    EXPECT_EQ(commander_price(g, *hq, *HqStruct::make("B", 3)), 30);
}

// A corps and a gun at the west, a city to operate them to.
class OperateTest : public UnitCommandTest {
  protected:
    void SetUp() override {
        CampaignBuilder b(20, 14);
        b.unit<LandUnit>(Game::corps_id, kAxis, {4, 4});
        b.unit<Artillery>(Game::artillery_id, kAxis, {4, 8});
        b.resource(4, {7, 7});
        start(b);
    }
};

// Operating takes two steps: command 38 asks for the price and only opens the choice of a
// destination, then a click on the map carries out the move. Both cases run in one campaign, so
// the MPP keep falling from one to the next.
TEST_F(OperateTest, TheDestinationClickMovesTheUnitSpentAndChargesItsController) {
    MainWindow& w = main();
    struct Case {
        MapPosition from;
        int32_t strikes_after;
    };
    // Guns keep their strikes; everything else arrives without.
    for (const Case& k : {Case{{4, 4}, 0}, Case{{4, 8}, 1}}) {
        SCOPED_TRACE(k.from.y);
        // A fresh list for each case, so that the record checks at the end see only the move of
        // this case.
        w.replay_list = make_ref<List<Ref<ReplayStruct>>>();
        const Ref<Unit> u = unit(k.from.x, k.from.y);
        // Given a value other than zero, so that the zero checked after the move shows that moving
        // clears the entrenchment.
        u.as<LandUnit>()->set_entrenchment(2);
        select(k.from.x, k.from.y);
        answer(true);
        command(38);
        expect_script_done();
        EXPECT_EQ(question, text("#OPERATIONAL_MOVEMENT_TEXT_1=") + " 25 " + text("#OPERATIONAL_MOVEMENT_TEXT_2="));
        // Nothing is paid until the destination is chosen; a click off the destinations changes nothing.
        ASSERT_TRUE(w.operating_unit);
        EXPECT_FALSE(w.track_menu_popped_up);
        ASSERT_TRUE(w.unit_operate_list->has({7, 7}));
        // Read anew in each round, because the first case has already paid 25 by the time the
        // second begins.
        const int32_t mpp = country(kAxis).mpp;
        // This tile is not among the destinations. The mode has to survive the click, with the
        // unit still on its old tile and the MPP untouched.
        map_click(2, 12);
        EXPECT_TRUE(w.operating_unit);
        EXPECT_EQ(unit(k.from.x, k.from.y), u);

        EXPECT_EQ(country(kAxis).mpp, mpp);
        map_click(7, 7);
        const Ref<Unit> moved = unit(7, 7);
        ASSERT_TRUE(moved);
        EXPECT_FALSE(unit(k.from.x, k.from.y));
        EXPECT_EQ(country(kAxis).mpp, mpp - 25);
        EXPECT_EQ(moved->action_points, 0);
        EXPECT_EQ(moved->strikes, k.strikes_after);
        EXPECT_EQ(moved.as<LandUnit>()->entrenchment, 0);
        EXPECT_FLOAT_EQ(moved->morale, 90.0f);
        expect_command_ended();
        EXPECT_EQ(record_types(), std::vector<int32_t>{6});
        // The list counts from 1, so this is the first and only record; it keeps the tile the unit
        // left.
        EXPECT_EQ(*w.replay_list->i_th(1)->start_position, k.from);
        // Make room at the city for the next unit.
        w.remove_unit_and_update_fog_of_war_map({7, 7});
    }
}

// A work that can be overrun is placed in the trench layer of the city tile. Whether it survives
// the arrival depends on the unit's id alone, and the city in the resource layer stays in every
// case.
TEST_F(OperateTest, OnlyArmourAndOtherHeavyKindsOverrunAWeakWorkAtTheDestination) {
    MainWindow& w = main();
    struct Case {
        int32_t id;
        bool removed;
    };
    for (const Case& k : {Case{Game::tank_group_id, true}, Case{Game::corps_id, false}, Case{Game::cavalry_id, false}}) {
        SCOPED_TRACE(k.id);
        // Made new for each case: the tank group removes the work, while the other two leave
        // theirs standing to be replaced by the next put.
        auto trench = make_ref<Fortification>();
        trench->id = Game::fortification_id;
        trench->set_destroy_on_overrun(true);
        campaign().trench_map->put(trench, {7, 7});
        // The same corps object serves all three cases and only its id is changed, so its class
        // stays LandUnit throughout.
        unit(4, 4)->id = k.id;
        select(4, 4);
        answer(true);
        command(38);
        map_click(7, 7);
        ASSERT_TRUE(unit(7, 7));
        EXPECT_EQ(campaign().trench_map->item({7, 7}).is_void(), k.removed);
        EXPECT_TRUE(campaign().resource_map->item({7, 7})) << "the city stays";
        // Back to the start tile for the next case. The unit is put there first and taken from the
        // city afterwards, because it is looked up at the city and could no longer be found there
        // once removed.
        w.add_unit_and_update_fog_of_war_map(unit(7, 7), {4, 4});
        w.remove_unit_and_update_fog_of_war_map({7, 7});
    }
}

TEST_F(OperateTest, AnsweringNoEndsTheCommandAndChangesNothing) {
    MainWindow& w = main();
    // The four commands that ask before acting: operate, transport, amphibious transport and
    // disband. One corps is enough for all of them, since a refusal must leave it in place with
    // the full 500 MPP.
    for (int32_t id : {38, 39, 40, 42}) {
        SCOPED_TRACE(id);
        select(4, 4);
        answer(false);
        command(id);
        expect_script_done();
        expect_command_ended();
        EXPECT_EQ(country(kAxis).mpp, 500);
        EXPECT_TRUE(unit(4, 4));
    }
    // Checked once after the loop, which covers all four refusals, as the list is not renewed in
    // between.
    EXPECT_TRUE(w.replay_list->is_empty());
}

// The port is free here, so the transport appears on the port tile itself. Its supply equals the
// port's strength, while its own strength comes from the unit it carries.
TEST_F(TransportTest, AUnitGoesAboardAtTheFreePortAndTheTransportTakesThePortsSupply) {
    struct Case {
        int32_t port_strength, supply, action_points;
    };
    // The kind's full action points are 3: a small port sends the transport out one short.
    for (const Case& k : {Case{5, 5, 2}, Case{10, 10, 3}}) {
        SCOPED_TRACE(k.port_strength);
        // Every case starts a new campaign, which is why the MPP end at 470 both times: 500 less
        // the price of 30.
        start_coast(k.port_strength);
        const Ref<Unit> corps = unit(3, 4);
        corps.as<LandUnit>()->set_entrenchment(3);
        select(3, 4);
        answer(true);
        command(39);
        expect_script_done();
        EXPECT_EQ(question, text("#TRANSPORT_UNIT_TEXT_1=") + " 30 " + text("#TRANSPORT_UNIT_TEXT_2="));
        const Ref<Transport> t = transport_at({2, 4});
        ASSERT_TRUE(t);
        EXPECT_EQ(t->id, Game::transport_id);
        // The transport holds the very same unit object, not a copy; the unit only leaves the map.
        EXPECT_EQ(t->unit, corps);
        EXPECT_FALSE(unit(3, 4));
        EXPECT_EQ(t->supply, k.supply);
        EXPECT_EQ(t->action_points, k.action_points);
        EXPECT_EQ(t->strength, corps->strength);
        EXPECT_EQ(corps.as<LandUnit>()->entrenchment, 0);
        // The transport is named after its cargo: the corps' own name, a space and the name of its
        // kind.
        EXPECT_EQ(t->name, corps->name + " " + main().unit_type_names().item(Game::corps_id));
        EXPECT_EQ(country(kAxis).mpp, 470);
        EXPECT_EQ(record_types(), std::vector<int32_t>{9});
        expect_command_ended();
    }
}

TEST_F(TransportTest, ATakenPortSendsTheUnitToTheFirstFreeWaterBesideIt) {
    // A second corps in the port at (2, 4) blocks the tile where the transport would otherwise
    // appear.
    start_coast(10, [](CampaignBuilder& b) { b.unit<LandUnit>(Game::corps_id, kAxis, {2, 4}); });
    Game& g = game();
    // This must be read before the command. The list holds empty tiles only, so once the transport
    // lies there the tile would drop out and the first entry would be another one.
    const MapPosition first = g.adjacent_empty_tile_list({2, 4}, 2, 2, true)->i_th(1);
    select(3, 4);
    answer(true);
    command(39);
    ASSERT_TRUE(transport_at(first));
    EXPECT_EQ(g.tile_at(first)->type_id, 2);
}

// No port is needed for command 40 when the unit is a commando beside water. The price is 40
// instead of 30, and the transport starts with full supply but no action points, so it cannot sail
// in the same turn.
TEST_F(TransportTest, ACommandoWithoutAPortGoesAmphibiousFromTheWaterBesideIt) {
    start_coast(10, [](CampaignBuilder& b) { b.unit<LandUnit>(Game::commando_id, kAxis, {2, 8}); });
    Game& g = game();
    // Taken before the command for the same reason as above: the new transport fills the tile and
    // takes it off the list of empty water.
    const MapPosition first = g.adjacent_empty_water_tile_list({2, 8})->i_th(1);
    select(2, 8);
    answer(true);
    command(40);
    const Ref<Transport> t = transport_at(first);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->id, Game::amphibious_transport_id);
    EXPECT_EQ(t->supply, 10);
    EXPECT_EQ(t->action_points, 0);
    EXPECT_EQ(country(kAxis).mpp, 460);
    EXPECT_EQ(record_types(), std::vector<int32_t>{10});
}

TEST_F(TransportTest, WithNowhereToGoAboardNothingIsPaidAndTheUnitStays) {
    // A corps far from any port has no place to embark, amphibious or not.
    start_coast(10, [](CampaignBuilder& b) { b.unit<LandUnit>(Game::corps_id, kAxis, {6, 8}); });
    for (int32_t id : {39, 40}) {
        select(6, 8);
        // The price is accepted, so it is the missing place to embark, and not a refusal, that
        // keeps the unit ashore and the MPP at 500.
        answer(true);
        command(id);
        expect_script_done();
        EXPECT_TRUE(unit(6, 8));
        EXPECT_EQ(country(kAxis).mpp, 500);
        expect_command_ended();
    }
    EXPECT_TRUE(main().replay_list->is_empty());
}

// Two enemies are tried on the same spot. Both are revealed and announced by the new transport,
// but only the destroyer opens fire; an enemy transport leaves the newcomer with its strength and
// action points.
TEST_F(TransportTest, AHiddenShipBesideTheNewTransportShowsItselfAndAWarshipFallsOnIt) {
    struct Case {
        int32_t enemy;
        bool attacks;
    };
    for (const Case& k : {Case{Game::destroyer_id, true}, Case{Game::transport_id, false}}) {
        SCOPED_TRACE(k.enemy);
        // A unit in the port sends the transport to the water beside it.
        start_coast(10, [](CampaignBuilder& b) { b.unit<LandUnit>(Game::corps_id, kAxis, {2, 4}); });
        Game& g = game();
        const MapPosition q = g.adjacent_empty_tile_list({2, 4}, 2, 2, true)->i_th(1);
        g.options->fog_of_war = true;
        // The contact is announced in a message popup, and this switch has to be on for the splash
        // expected below.
        main().messages_popups = true;
        // The enemy ship lies on the water beside that tile, hidden from the side to move.
        const MapPosition h = g.adjacent_empty_water_tile_list(q)->i_th(1);
        // The object's class has to match the id: a transport is its own class, while a destroyer
        // is a plain Unit.
        const Ref<Unit> ship = k.enemy == Game::transport_id
                                   ? Ref<Unit>(qz7::testing::make_unit<Transport>(k.enemy, kAllied))
                                   : qz7::testing::make_unit<Unit>(k.enemy, kAllied);
        ready(*ship);
        hits_hard(*ship);
        g.campaign->unit_map->put(ship, h);
        // Marked hidden by hand after the ship is placed, so that the contact comes as a surprise
        // and the check below can tell that the tile was uncovered.
        g.campaign->fog_of_war_map->put(Game::hidden_fog, h);
        select(3, 4);
        answer(true);
        expect_splashes(1);
        command(39);
        expect_script_done();
        EXPECT_EQ(splashes(), std::vector<std::string>{text("#SURPRISE_ENEMY_CONTACT=")});
        EXPECT_NE(g.campaign->fog_of_war_map->item(h), Game::hidden_fog);
        const Ref<Transport> t = transport_at(q);
        if (k.attacks) {
            // Combat does not give one fixed result, so either outcome counts: the transport is
            // sunk and gone from the tile, or it has lost strength.
            EXPECT_TRUE(!t || t->strength < 10) << "the destroyer fired";
        } else {
            ASSERT_TRUE(t);
            EXPECT_EQ(t->strength, 10);
            EXPECT_EQ(t->action_points, 3);
        }
    }
}

// Unloading works like operating: command 41 fills the list of landing tiles and waits, and the
// click on one of them puts the unit ashore. It lands as the same object, with the carrier's
// strength.
TEST_F(UnloadTest, AnOrdinaryTransportLandsItsUnitBesideThePortWithoutLoss) {
    start_coast(10);
    // The coast starts with a corps on (3, 4), which is the tile this landing needs.
    main().remove_unit_and_update_fog_of_war_map({3, 4});
    const Ref<LandUnit> corps = aboard({2, 4}, Game::transport_id, 3);
    MainWindow& w = main();
    select(2, 4);
    command(41);
    ASSERT_TRUE(w.unloading_unit);
    EXPECT_FALSE(w.track_menu_popped_up);
    ASSERT_TRUE(w.unit_unload_list->has({3, 4}));
    // Installed only after command 41, so the trace holds nothing but the drawing caused by the
    // click. The reference is taken before the window becomes the owner of the recorder.
    auto recorder = std::make_unique<RecordingTurnUi>();
    RecordingTurnUi& ui = *recorder;
    w.set_turn_ui(std::move(recorder));
    map_click(3, 4);
    // Nothing is selected afterwards: the boxes show the empty selection's MPP table and logo again.
    const auto last = [&](const char* call) {
        return std::find(ui.trace.rbegin(), ui.trace.rend(), call) - ui.trace.rbegin();
    };
    EXPECT_LT(last("draw_mpp_text_to_screen"), last("draw_unit_box_to_screen"));
    EXPECT_LT(last("draw_logo_to_screen"), last("draw_unit_box_to_screen"));
    EXPECT_EQ(unit(3, 4), corps);
    EXPECT_FALSE(unit(2, 4));
    EXPECT_EQ(corps->supply, 5);
    EXPECT_EQ(corps->strength, 7) << "the carrier's strength";
    EXPECT_EQ(corps->action_points, 1);
    EXPECT_EQ(corps->strikes, 1);
    EXPECT_TRUE(corps->unloaded);
    EXPECT_EQ(record_types(), std::vector<int32_t>{5});
    expect_command_ended();
}

TEST_F(UnloadTest, AnAmphibiousLandingOnEnemyGroundRisksLossesByTheCarriersSupplyAndTheGround) {
    struct Case {
        bool in_port;
        bool city;
        std::vector<int32_t> chances;
    };
    // Supply 9 aboard lands at 10: one chance in ten; a built-on tile adds an even chance.
    for (const Case& k : {Case{false, false, {10}}, Case{false, true, {10, 50}}, Case{true, true, {}}}) {
        SCOPED_TRACE(k.chances.size());
        // Built anew in every round, because the cases differ in the map itself: the port, the
        // city and the sea column.
        CampaignBuilder b(20, 14);
        b.owner(kAllied, {2, 4});
        if (k.in_port) b.resource(Game::port_id, {1, 4});
        if (k.city) b.resource(4, {2, 4});
        start(b);
        Game& g = game();
        g.campaign->combat_list->put_i_th(30.0f, 21);
        // The transport lies at (1, 4) off the Allied-held (2, 4); in port it lies on the port.
        if (!k.in_port) make_sea_column(1);
        const Ref<LandUnit> corps = aboard({1, 4}, Game::amphibious_transport_id, 9);
        select(1, 4);
        command(41);
        ASSERT_TRUE(main().unit_unload_list->has({2, 4}));
        std::vector<RandomDraw> draws;
        // Switched on for the click alone, so only the landing's draws are seen. It has to be
        // switched off again before the vector goes out of scope at the end of the round.
        g.rnd.set_trace(&draws);
        map_click(2, 4);
        g.rnd.set_trace(nullptr);
        ASSERT_EQ(unit(2, 4), corps);
        std::vector<int32_t> chances;
        int32_t lost = 0;
        // Draws of kind 'b' carry their percentage in a, which gives the list of risks taken.
        // Draws of kind 'i' from 0 to 3 are the losses, and their results are added up.
        for (const RandomDraw& d : draws) {
            if (d.kind == 'b') chances.push_back(d.a);
            if (d.kind == 'i' && d.a == 0 && d.b == 3) lost += d.result;
        }
        EXPECT_EQ(chances, k.chances);
        EXPECT_EQ(corps->supply, 10);
        // The losses are random, so the expected strength is worked out from the recorded draws: 7
        // aboard with a total loss of 2 would leave 5.
        EXPECT_EQ(corps->strength, 7 - lost);
    }
}

// One unit of each class with a mode, in the west.
class ModeTest : public UnitCommandTest {
  protected:
    void SetUp() override {
        CampaignBuilder b(20, 14);
        b.unit<Sub>(Game::sub_id, kAxis, {2, 2});
        b.unit<Artillery>(Game::artillery_id, kAxis, {4, 2});
        b.unit<AirFleet>(Game::air_fleet_id, kAxis, {6, 2});
        b.unit<Carrier>(Game::carrier_id, kAxis, {2, 6});
        b.unit<Hq>(Game::hq_id, kAxis, {4, 6});
        b.unit<Paratroops>(Game::paratroops_id, kAxis, {6, 6});
        b.unit<Engineers>(Game::engineers_id, kAxis, {2, 10});
        start(b);
    }
};

// Every row selects a unit, gives one command and compares one field, the action points and the
// replay record. The same id can serve several classes: 51 sets mode 1 on both the submarine and
// the artillery.
TEST_F(ModeTest, EachModeCommandChangesItsClassesModeAndRecordsIt) {
    struct Case {
        MapPosition at;
        int32_t id;
        int32_t action_points_before;
        // The field to compare is chosen per row, since a carrier has two modes and the raider and
        // sleep flags are not modes at all.
        std::function<int32_t(Unit&)> read;
        int32_t expected;
        int32_t action_points_after;
        std::vector<int32_t> record;  // value_1, value_2; empty: no record
    };
    // Tries the classes in turn. The last cast is to a reference, so a unit of a class not listed
    // here throws std::bad_cast instead of giving a wrong number.
    const auto mode = [](Unit& u) -> int32_t {
        if (auto* s = dynamic_cast<Sub*>(&u)) return s->mode;
        if (auto* a = dynamic_cast<Artillery*>(&u)) return a->mode;
        if (auto* f = dynamic_cast<AirFleet*>(&u)) return f->mode;
        if (auto* h = dynamic_cast<Hq*>(&u)) return h->mode;
        return dynamic_cast<Carrier&>(u).mode;
    };
    const auto cap_mode = [](Unit& u) -> int32_t { return dynamic_cast<Carrier&>(u).cap_mode; };
    const auto raider = [](Unit& u) -> int32_t { return u.raider; };
    const auto asleep = [](Unit& u) -> int32_t { return u.asleep; };
    // The order of the rows matters, as the units keep their state. Command 52 is given twice in a
    // row and turns the raider flag on, then off. For running silent, 6 points become 4 + 1 = 5,
    // while 1 and 0 both end at 1. A carrier's record has two values: {2, 0} for its air group,
    // {-1, 1} for the ship.
    const std::vector<Case> cases{
        // Hunting gives the full action points of the kind (supply 10: all 3).
        {{2, 2}, 50, 1, mode, 0, 3, {0, 0}},
        // Running silent keeps two thirds of what is left, plus one.
        {{2, 2}, 51, 6, mode, 1, 5, {1, 0}},
        {{2, 2}, 51, 1, mode, 1, 1, {1, 0}},
        {{2, 2}, 51, 0, mode, 1, 1, {1, 0}},
        {{4, 2}, 51, 2, mode, 1, 2, {1, 0}},
        {{4, 2}, 53, 2, mode, 0, 2, {0, 0}},
        {{6, 2}, 56, 2, mode, 3, 2, {3, 0}},
        {{6, 2}, 54, 2, mode, 1, 2, {1, 0}},
        // On a carrier the air modes set its air group, the carrier modes the ship.
        {{2, 6}, 55, 2, cap_mode, 2, 2, {2, 0}},
        {{2, 6}, 55, 2, mode, 0, 2, {2, 0}},
        {{2, 6}, 64, 2, mode, 1, 2, {-1, 1}},
        {{4, 6}, 58, 2, mode, 2, 2, {2, 0}},
        {{4, 6}, 57, 2, mode, 1, 2, {1, 0}},
        {{4, 6}, 53, 2, mode, 0, 2, {0, 0}},
        {{2, 6}, 52, 2, raider, 1, 2, {}},
        {{2, 6}, 52, 2, raider, 0, 2, {}},
        {{4, 2}, 68, 2, asleep, 1, 2, {}},
    };
    MainWindow& w = main();
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.id) + " at " + std::to_string(k.at.x) + "," + std::to_string(k.at.y));
        w.replay_list = make_ref<List<Ref<ReplayStruct>>>();
        const Ref<Unit> u = unit(k.at.x, k.at.y);
        // Set in every round, because hunting restores action points according to supply and the
        // row expects all 3.
        u->supply = 10;
        u->action_points = k.action_points_before;
        select(k.at.x, k.at.y);
        command(k.id);
        EXPECT_EQ(k.read(*u), k.expected);
        EXPECT_EQ(u->action_points, k.action_points_after);
        expect_command_ended();
        // Raider and sleep commands leave no record, so the checks on the record below are skipped
        // for them.
        if (k.record.empty()) {
            EXPECT_TRUE(w.replay_list->is_empty());
            continue;
        }
        ASSERT_EQ(w.replay_list->count(), 1);
        const ReplayStruct& r = *w.replay_list->i_th(1);
        EXPECT_EQ(r.type, 19);
        EXPECT_EQ((std::vector<int32_t>{r.value_1, r.value_2}), k.record);
        EXPECT_EQ(*r.start_position, k.at);
        ASSERT_TRUE(r.unit);
        EXPECT_NE(r.unit.get(), u.get()) << "a copy of the unit as it now is";
        // The copy is made after the change, so it already shows the new mode.
        EXPECT_EQ(k.read(*r.unit), k.expected);
    }
}

// One command switches both ways. Preparing takes all action points and the strike. Withdrawing
// leaves one of each only if the unit still had points: from 2 it goes to 1, but from 0 it stays
// at 0 and loses the strike as well.
TEST_F(ModeTest, PreparingParatroopsSpendsTheTurnAndWithdrawingGivesBackOneAction) {
    struct Case {
        bool prepared;
        int32_t action_points, after_action_points, after_strikes;
    };
    const Ref<Paratroops> p = unit(6, 6).as<Paratroops>();
    for (const Case& k : {Case{false, 3, 0, 0}, Case{true, 0, 0, 0}, Case{true, 2, 1, 1}}) {
        SCOPED_TRACE(k.action_points);
        p->prepared = k.prepared;
        p->action_points = k.action_points;
        // Reset in every round, since the cases share one unit and the first two leave it without
        // a strike.
        p->strikes = 1;
        select(6, 6);
        command(59);
        EXPECT_EQ(p->prepared, !k.prepared);
        EXPECT_EQ(p->action_points, k.after_action_points);
        EXPECT_EQ(p->strikes, k.after_strikes);
    }
}

TEST_F(ModeTest, EngineersStartAJobInTheFortifyDialogAndASecondOrderCallsItOff) {
    MainWindow& w = main();
    const Ref<Engineers> e = unit(2, 10).as<Engineers>();
    // Cancelled: no job, but the order is still recorded.
    nb->script.expect_modal("fortify_dialog").end_with(2);
    select(2, 10);
    command(60);
    expect_script_done();
    EXPECT_FALSE(e->fortification_start_date);
    EXPECT_EQ(record_types(), std::vector<int32_t>{19});

    int32_t edges = 0;
    // The inspection runs while the dialog is open and notes the edge set it offers; closing with
    // 1 accepts it. The engineers must then hold that same edge set and the campaign's current
    // date.
    nb->script.expect_modal("fortify_dialog")
        .inspect([&](plat::ui::Window&) { edges = w.fortify_dialog().fortification_edge_id; })
        .end_with(1);
    select(2, 10);
    command(60);
    expect_script_done();
    ASSERT_TRUE(e->fortification_start_date);
    EXPECT_EQ(*e->fortification_start_date, campaign().date);
    EXPECT_EQ(e->fortification_edge_id, edges);

    // Called off without a dialog; engineers that could still act keep one action.
    e->action_points = 3;
    select(2, 10);
    command(60);
    EXPECT_FALSE(e->fortification_start_date);
    EXPECT_EQ(e->fortification_edge_id, 0);
    EXPECT_EQ(e->action_points, 1);
    EXPECT_EQ(e->strikes, 1);
    // Three orders were given, cancelled, started and called off, and each left a record of the
    // same type.
    EXPECT_EQ(record_types(), (std::vector<int32_t>{19, 19, 19}));
    expect_command_ended();
}

TEST_F(ModeTest, AttachingTakesTheUnitFromItsOldHeadquartersAndDetachingLetsItGo) {
    MainWindow& w = main();
    auto other = qz7::testing::make_unit<Hq>(Game::hq_id, kAxis);
    ready(*other);
    w.add_unit_and_update_fog_of_war_map(other, {8, 6});
    // A link has two ends, the headquarters' list and the position kept by the unit. Both are set
    // by hand, so that attaching starts from a complete older link that it must undo.
    other->attached_unit_list->extend(MapPosition{6, 6});
    unit(6, 6).as<LandUnit>()->set_hq_position(MapPosition{8, 6});
    const Ref<Hq> hq = unit(4, 6).as<Hq>();
    select(4, 6);
    // Commands 61 and 62 act on the selected headquarters and take the other unit from this
    // position, so it has to be set before the command is posted.
    w.unit_attach_detach_position = {6, 6};
    command(61);
    EXPECT_FALSE(other->attached_unit_list->has({6, 6}));
    EXPECT_TRUE(hq->attached_unit_list->has({6, 6}));
    EXPECT_FALSE(w.track_menu_popped_up);
    EXPECT_TRUE(w.unit_position_selected) << "the headquarters stays selected";

    // Raised by hand, since attaching has just cleared it; only then does the check below show
    // that detaching leaves it alone. The headquarters is still selected, so no new click is
    // needed.
    w.track_menu_popped_up = true;
    command(62);
    EXPECT_FALSE(hq->attached_unit_list->has({6, 6}));
    EXPECT_TRUE(w.track_menu_popped_up) << "detaching leaves the menu flag";
    EXPECT_TRUE(w.replay_list->is_empty());
}

// A headquarters named B of a country that may appoint A (5), B (7) and C (3).
class SackTest : public UnitCommandTest {
  protected:
    void SetUp() override {
        CampaignBuilder b(20, 14);
        b.unit<Hq>(Game::hq_id, kAxis, {4, 4});
        start(b);
        Country& axis = country(kAxis);
        axis.unit_build_info->cost_array->put(200, Game::hq_id);
        axis.unit_build_info->hq_list = make_ref<SortedList<Ref<HqStruct>>>();
        for (auto [name, rating] : {std::pair{"A", 5}, std::pair{"B", 7}, std::pair{"C", 3}})
            axis.unit_build_info->hq_list->extend(HqStruct::make(name, rating));
        hq = unit(4, 4).as<Hq>();
        hq->set_name("B");
        hq->action_points = 3;
    }
    // Names only, in the order of the entries, which is what ties a command to a commander: 70 is
    // the first candidate, 71 the second. The current commander is left out.
    std::vector<std::string> candidate_names() {
        std::vector<std::string> out;
        for (const Ref<HqStruct>& e : sack_candidates(game(), *hq)) out.push_back(e->name);
        return out;
    }
    Ref<Hq> hq;
};

// Candidate A has a rating of 5 and costs 50. The balance must be higher than the price, so 50
// brings up a message and changes nothing, while 51 pays for the change and leaves 1.
TEST_F(SackTest, TheCommanderOfTheChosenEntryTakesOverForHisPriceWhenSomethingIsLeftOver) {
    EXPECT_EQ(candidate_names(), (std::vector<std::string>{"A", "C"}));
    // Exactly the price is not enough.
    country(kAxis).mpp = 50;
    // The message takes the place of the question about the price, so no answer is prepared for
    // this round.
    nb->script.expect_modal("information_message_main_dialog").press_ok();
    select(4, 4);
    command(70);
    expect_script_done();
    EXPECT_EQ(hq->name, "B");
    EXPECT_EQ(country(kAxis).mpp, 50);
    expect_command_ended();

    country(kAxis).mpp = 51;
    answer(true);
    select(4, 4);
    command(70);
    expect_script_done();
    EXPECT_EQ(question, text("#SACK_HQ_TEXT_1=") + " 50 " + text("#SACK_HQ_TEXT_2=") + " B " +
                            text("#SACK_HQ_TEXT_3=") + " A" + text("#SACK_HQ_TEXT_4="));
    EXPECT_EQ(hq->name, "A");
    EXPECT_EQ(hq->hq_rating, 5);
    EXPECT_EQ(hq->action_points, 0);
    EXPECT_EQ(country(kAxis).mpp, 1);
    expect_command_ended();
    // The sacked commander can be appointed again.
    EXPECT_EQ(candidate_names(), (std::vector<std::string>{"B", "C"}));
}

TEST_F(SackTest, TheControllerPaysAndAnIdPastTheCandidatesChangesNothing) {
    // The headquarters still belongs to the Axis but is controlled by country 3. C costs 30, so
    // that country drops from 100 to 70 and the Axis keeps its 500.
    hq->control_id = 3;
    country(3).mpp = 100;
    answer(true);
    select(4, 4);
    command(71);
    expect_script_done();
    EXPECT_EQ(hq->name, "C");
    EXPECT_EQ(country(3).mpp, 70);
    EXPECT_EQ(country(kAxis).mpp, 500);

    // Two candidates are left (A, B): the third entry names no one.
    select(4, 4);
    command(72);
    // Far beyond the end of the list, where 72 is only one past it; both must be ignored without a
    // question or a payment.
    command(109);
    EXPECT_EQ(hq->name, "C");
    EXPECT_EQ(country(3).mpp, 70);
    expect_command_ended();
}

// A corps of the Axis on a city, with the city and the tile's terrain.
class DialogCommandTest : public UnitCommandTest {
  protected:
    void SetUp() override {
        CampaignBuilder b(20, 14);
        b.unit<LandUnit>(Game::corps_id, kAxis, {4, 4});
        b.resource(4, {4, 4});
        start(b);
    }
};

// Each dialog is closed with 2, its cancel result. The redraws that end a command have to come all
// the same, because the menu and the dialog have been drawn over the map.
TEST_F(DialogCommandTest, ADialogClosedWithoutAChoiceStillEndsTheCommandWithTheSameRedraws) {
    struct Case {
        int32_t id;
        const char* dialog;
    };
    const std::vector<Case> cases{{34, "reinforce_unit_dialog"}, {35, "reinforce_unit_dialog"},
                                  {36, "upgrade_dialog"},        {37, "upgrade_dialog"},
                                  {47, "properties_dialog"},     {48, "properties_dialog"},
                                  {49, "fortify_dialog"},        {44, "rename_dialog"}};
    MainWindow& w = main();
    // Searched for as one unbroken run: the four calls must follow each other directly and in this
    // order, though other calls may come before or after the run.
    const std::vector<std::string> ending{"draw_map_layers_on_background", "draw_map_to_screen",
                                          "draw_unit_box_to_screen", "draw_mpp_text_to_screen"};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.id);
        auto recorder = std::make_unique<RecordingTurnUi>();
        RecordingTurnUi& ui = *recorder;
        w.set_turn_ui(std::move(recorder));
        // Flashing is switched on before every command, so that finding it off afterwards is the
        // work of this command and not of an earlier case.
        w.active_units_flashing = true;
        w.unit_flash_timer.start();
        nb->script.expect_modal(k.dialog).end_with(2);
        select(4, 4);
        command(k.id);
        expect_script_done();
        expect_command_ended();
        // An assertion, because the first and last entries are read below and an empty trace has
        // neither.
        ASSERT_FALSE(ui.trace.empty());
        EXPECT_EQ(ui.trace.front(), "draw_client_buffer_to_screen") << "the menu's image goes first";
        auto at = std::search(ui.trace.begin(), ui.trace.end(), ending.begin(), ending.end());
        EXPECT_NE(at, ui.trace.end());
        EXPECT_EQ(ui.trace.back(), "change_cursor_to_default");
        EXPECT_EQ(ui.count("draw_logo_to_screen"), 1);
        // The flashing of the units that can still act stops for a dialog and does not come back.
        if (k.id != 44) {
            EXPECT_FALSE(w.active_units_flashing);
        }
    }
    EXPECT_EQ(unit(4, 4)->action_points, 3) << "a cancelled entrenchment changes nothing";
}

TEST_F(DialogCommandTest, DisbandingRefundsTheOwnerAndTakesTheUnitFromItsHeadquarters) {
    MainWindow& w = main();
    // A minor's corps under the Axis major's command: the minor gets the refund.
    const Ref<Unit> corps = unit(4, 4);
    // Owner and controller are made different on purpose, to show which of them is paid: country
    // 12 goes from 7 to 27 and the Axis stays at 500.
    corps->country_id = 12;
    corps->control_id = kAxis;
    corps->supply = 10;
    auto hq = qz7::testing::make_unit<Hq>(Game::hq_id, kAxis);
    w.add_unit_and_update_fog_of_war_map(hq, {4, 6});
    // The headquarters must not keep the position of a unit that is gone, or a later unit on that
    // tile would appear to be attached to it.
    hq->attached_unit_list->extend(MapPosition{4, 4});
    country(12).mpp = 7;
    country(kAxis).attachable_minors = true;
    select(4, 4);
    answer(true);
    command(42);
    expect_script_done();
    EXPECT_EQ(question, text("#DISBAND_UNIT_TEXT_1=") + " 20 " + text("#MPP=") + text("#DISBAND_UNIT_TEXT_2="));
    EXPECT_FALSE(unit(4, 4));
    EXPECT_EQ(country(12).mpp, 27);
    EXPECT_EQ(country(kAxis).mpp, 500);
    EXPECT_FALSE(hq->attached_unit_list->has({4, 4}));
    EXPECT_EQ(record_types(), std::vector<int32_t>{7});
    expect_command_ended();
}

// The work goes into the trench layer and the city stays in the resource layer, so both share one
// tile. The corps pays with all its action points and its strike and is dug in at once.
TEST_F(DialogCommandTest, EntrenchingBuildsTheChosenWorkUnderTheCityAndDigsInAtOnce) {
    MainWindow& w = main();
    Game& g = game();
    Campaign& c = campaign();
    c.terrain_defence_list->i_th(Game::fortification_id + 16)->me = 4;
    country(kAxis).parent_id = kAxis;
    country(kAxis).research->level_array->put(2, 14);
    const Ref<LandUnit> corps = unit(4, 4).as<LandUnit>();
    // Starts at -1 to tell a value never read from the dialog apart from the 0 that stands for no
    // edges.
    int32_t edges = -1;
    nb->script.expect_modal("fortify_dialog")
        .inspect([&](plat::ui::Window&) { edges = w.fortify_dialog().fortification_edge_id; })
        .end_with(1);
    select(4, 4);
    command(49);
    expect_script_done();
    // The template of that edge set itself stands in the trench layer; the city keeps its place.
    const Ref<Fortification> f = c.trench_map->item({4, 4}).as<Fortification>();
    ASSERT_TRUE(f);
    EXPECT_EQ(f->edge_id, edges);
    EXPECT_TRUE(f->destroy_on_overrun);
    // Compared by address, not by content: the map holds the shared template itself. Changing the
    // work on this tile would therefore change every other tile that uses the same template.
    EXPECT_TRUE(std::any_of(g.resource_sprite_data_list->begin(), g.resource_sprite_data_list->end(),
                            [&](const Ref<GameObject>& o) { return o.get() == f.get(); }));
    EXPECT_EQ(c.resource_map->item({4, 4})->id, 4);
    EXPECT_EQ(corps->action_points, 0);
    EXPECT_EQ(corps->strikes, 0);
    EXPECT_EQ(corps->entrenchment, 3);
    // Dug in deeper already, the unit keeps its entrenchment.
    corps->entrenchment = 5;
    nb->script.expect_modal("fortify_dialog").end_with(1);
    select(4, 4);
    command(49);
    EXPECT_EQ(corps->entrenchment, 5);
    expect_command_ended();
}

// Command 69 needs no dialog and no answer. It ends like the other commands, but the unit stays
// and nothing is recorded.
TEST_F(DialogCommandTest, CancelOnlyClosesTheMenu) {
    MainWindow& w = main();
    select(4, 4);
    command(69);
    expect_command_ended();
    EXPECT_TRUE(unit(4, 4));
    EXPECT_TRUE(w.replay_list->is_empty());
}

}  // namespace
}  // namespace qz7::test
