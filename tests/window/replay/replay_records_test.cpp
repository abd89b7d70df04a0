// The records of the live actions: what the computer's combat and dive record while they leave the map
// alone, played back, gives the map the same action leaves when the player makes it; and the records
// of the player's unit commands, field by field, written only in games by e-mail or network.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "ai/regrouping/move_kernel.h"
#include "dialogs/purchase/reinforce_unit_dialog.h"
#include "engine/core/deep.h"
#include "tests/window/replay_fixture.h"
#include "tests/window/unit_command_fixture.h"

namespace qz7::test {
namespace {

using qz7::testing::CampaignBuilder;

class ReplayRecordTest : public ReplayTest {
  protected:
    void SetUp() override {
        CampaignBuilder b(20, 14);
        b.unit<LandUnit>(Game::corps_id, kAxis, {9, 4});
        b.unit<LandUnit>(Game::corps_id, kAllied, {10, 4});
        b.unit<AirFleet>(Game::strategic_bombers_id, kAxis, {8, 7});
        b.unit<LandUnit>(Game::corps_id, kAllied, {10, 7});
        b.resource(Game::city_id, {10, 7});
        // The fire before a strike on the city, beside the bombers: a fighter to meet them and one of
        // theirs to escort them.
        b.unit<AirFleet>(Game::air_fleet_id, kAllied, {9, 6});
        b.unit<AirFleet>(Game::air_fleet_id, kAxis, {7, 6});
        b.unit<Sub>(Game::sub_id, kAllied, {0, 6});
        for (const int32_t y : {4, 5, 7}) b.unit<Sub>(Game::sub_id, kAllied, {0, y});
        b.unit<LandUnit>(Game::corps_id, kAxis, {8, 10});
        b.resource(Game::village_id, {10, 10});
        b.resource(Game::village_id, {4, 10});
        // Tactical bombers over their own ground and the gun that will bring them down.
        b.unit<AirFleet>(Game::tactical_bombers_id, kAxis, {6, 12});
        b.unit<LandUnit>(Game::anti_air_id, kAllied, {12, 12});
        // A port on the north coast with a corps beside it to go aboard.
        b.resource(Game::port_id, kPort);
        b.unit<LandUnit>(Game::corps_id, kAxis, kBesidePort);
        start_replay(b);
        hits_hard(*unit(9, 4));
        hits_hard(*unit(8, 7));
        hits_hard(*unit(9, 6));
        hits_hard(*unit(7, 6));
        unit(10, 4)->strength = 2;
        hits_hard(*unit(12, 12));
        unit(6, 12)->strength = 1;
        ready(*unit(8, 10), 1);
        // The price of going aboard, 30 or 40 percent of the unit's cost.
        Campaign& c = campaign();
        c.movement_cost_list->put_i_th(30, Game::transport_cost_entry);
        c.movement_cost_list->put_i_th(40, Game::amphibious_transport_cost_entry);
        unit(kBesidePort.x, kBesidePort.y)->cost = 100;
        // Ships put in at the port: its tile is land and water.
        game().tile_at(kPort)->type_id = Game::land_and_water_tile_type_id;
        game().movement_state_changed_at(kPort);
        game().country(kAxis)->mpp = 500;
        original_ = deep_copy(game().campaign);
    }
    // The action on the original map, in the player's turn or in the computer's.
    std::string act(const std::function<void()>& action, bool computer) {
        MainWindow& w = main();
        game().campaign = deep_copy(original_);
        w.replay_list->wipe_out();
        w.ai_turn = w.playing_replay = computer;
        action();
        return map_state(false);
    }
    // A corps of the Axis major with the village as its capital; queued for today towards it, or only made.
    Ref<Unit> bought_corps(const MapPosition& at, bool queued) {
        Country& axis = *game().country(kAxis);
        axis.capitals_list->wipe_out();
        axis.capitals_list->extend(at);
        Ref<Unit> u = deep_copy(unit(9, 4));
        u->strength = 10;
        if (queued) axis.production_list->extend(ProductionStruct::make(u, game().campaign->date, false, at));
        return u;
    }
    // The corps at (8, 10) down to 6, the campaign's restrengthening on and the MPP to pay for it.
    void damaged_corps() {
        game().campaign->reinforcement = true;
        game().country(kAxis)->mpp = 1000;
        unit(8, 10)->strength = 6;
    }
    // The player's reinforcement of the unit on the tile, every point the dialog offers.
    void reinforce_in_dialog(const MapPosition& at) {
        MainWindow& w = main();
        w.last_unit_position_selected = at;
        nb->script.expect_modal("reinforce_unit_dialog").inspect([this, &w](plat::ui::Window& d) {
            w.reinforce_unit_dialog().reinforce_value = w.reinforce_unit_dialog().max_points;
            DialogDriver(*nb, d).click_button(0);
        });
        w.reinforce_unit_dialog().activate_dialog(w, false, false);
    }
    // The player's operational move of the corps at (8, 10) with the destination offered.
    void operate_in_game(const MapPosition& to) {
        MainWindow& w = main();
        w.last_unit_position_selected = {8, 10};
        w.operating_unit = true;
        w.unit_operate_list = make_ref<PositionList>();
        w.unit_operate_list->extend(to);
        w.operate_click(to);
    }
    // The same move as a computer's phase makes it: the destination is not in its march.
    void operate_as_computer(const MapPosition& to) {
        MainWindow& w = main();
        w.unit_movement_list = make_ref<List<Ref<MapEdge>>>();
        MoveVariant v;
        v.action_key = "#REORGANIZATION=";
        move_computer_unit(w, v, {8, 10}, to, to);
    }
    // A paratroop of the Axis made ready in the west, with the supply its country asks for a drop.
    Ref<Paratroops> ready_paratroop() {
        const Ref<Paratroops> p = place<Paratroops>(Game::paratroops_id, kAxis, kParatroopBase);
        p->prepared = true;
        p->combat_target_info->opr = 12;
        p->action_points = 12;
        game().country(kAxis)->paratroops_supply = p->supply;
        game().movement_state_changed();
        return p;
    }
    // The computer's drop: the paratroop's landing plan names the tile, which its drop range reaches.
    void drop_as_computer(const MapPosition& goal) {
        ready_paratroop();
        auto plan = make_ref<PlanEvent>();
        plan->id = Game::amphibious_plan_id;
        plan->country_id = kAxis;
        plan->goal_position_list = make_ref<List<MapPosition>>();
        plan->goal_position_list->extend(goal);
        plan->size = 1;
        game().campaign->plan_event_list->extend(plan);
        game().campaign->plan_map->put(plan, kParatroopBase);
        game().sorted_offensive_land_unit_list = make_ref<PositionList>();
        game().sorted_offensive_land_unit_list->extend(kParatroopBase);
        main().animate_paratroop_unit_combat();
    }
    static constexpr MapPosition kParatroopBase{4, 5};
    // The player's command that puts the corps beside the port aboard a new transport, the price agreed.
    void board_in_game(bool amphibious) {
        MainWindow& w = main();
        w.last_unit_position_selected = kBesidePort;
        nb->script.expect_modal("question_message_main_dialog").inspect([this](plat::ui::Window& d) {
            DialogDriver(*nb, d).click_button(0);
        });
        w.transport_command(amphibious);
    }
    // A plan of the kind in force, aiming at the port, that the tile serves.
    void serve_plan(int32_t plan_id, const MapPosition& at) {
        const Ref<PlanEvent> p = make_ref<PlanEvent>();
        p->goal_position_list = make_ref<List<MapPosition>>();
        p->goal_position_list->extend(kPort);
        p->friendly_position_list = make_ref<List<MapPosition>>();
        p->country_id = kAxis;
        p->id = plan_id;
        p->size = p->initial_size = 1;
        campaign().plan_event_list->extend(p);
        campaign().plan_map->put(p, at);
    }
    // The same boarding as the computer's phase makes it for a plan of the kind.
    void board_as_computer(int32_t plan_id, bool amphibious) {
        MainWindow& w = main();
        campaign().transports = campaign().amphibious_transports = true;
        serve_plan(plan_id, kBesidePort);
        game().sorted_offensive_land_unit_list = make_ref<PositionList>();
        game().sorted_offensive_land_unit_list->extend(kBesidePort);
        if (amphibious)
            w.animate_amphibious_transport();
        else
            w.animate_sea_transport();
    }
    // A transport with a corps aboard, that has not moved this turn.
    void loaded_transport(const MapPosition& at) {
        const Ref<Transport> t = qz7::testing::make_unit<Transport>(Game::transport_id, kAxis);
        t->type_id = Game::naval_type_id;
        ready(*t);
        t->strength = 8;
        const Ref<LandUnit> corps = qz7::testing::make_unit<LandUnit>(Game::corps_id, kAxis);
        corps->strength = 10;
        t->set_unit(corps);
        main().add_unit_and_update_fog_of_war_map(t, at);
    }
    // The player sails the transport into the port and puts the corps ashore where the computer would:
    // on the first tile it may land on.
    void sail_and_land_in_game() {
        MainWindow& w = main();
        loaded_transport(kOffshore);
        // The question box of an earlier row has long closed.
        w.dialog_popped_up = false;
        click(kOffshore.x, kOffshore.y);
        click(kPort.x, kPort.y);
        w.commit_last_unit_moved();
        w.last_unit_position_selected = kPort;
        w.unload_command();
        const Ref<Unit> t = unit(kPort.x, kPort.y);
        if (t) w.unload_click(game().calculate_unit_unload_list(kPort, t, true, false)->first());
    }
    // The computer's transport of a plan to land at the port.
    void sail_and_land_as_computer() {
        loaded_transport(kOffshore);
        serve_plan(Game::transport_plan_id, kOffshore);
        main().animate_sea_transport_move_and_unload();
    }
    static constexpr MapPosition kOffshore{7, 0};
    static constexpr MapPosition kPort{5, 1};
    static constexpr MapPosition kBesidePort{5, 2};
    Ref<Campaign> original_;
};

TEST_F(ReplayRecordTest, TheComputersRecordsReplayToWhatThePlayersActionLeaves) {
    MainWindow& w = main();
    struct Case {
        const char* name;
        std::function<void()> action;
        std::vector<int32_t> types;
        // The computer's way to the same action when it is not the player's; it plays its records itself.
        std::function<void()> computer = {};
        // What the player pays for the action and the computer does not.
        int32_t unpaid = 0;
    };
    // What a record leaves beside the map: the moving side's MPP.
    const auto state = [&](const std::string& map, int32_t unpaid = 0) {
        return map + "mpp " + std::to_string(game().country(kAxis)->mpp + unpaid) + "\n";
    };
    const Unit& boarder = *unit(kBesidePort.x, kBesidePort.y);
    const int32_t sea_price = game().move_price(boarder, Game::transport_cost_entry);
    const int32_t amphibious_price = game().move_price(boarder, Game::amphibious_transport_cost_entry);
    ASSERT_GT(sea_price, 0);
    ASSERT_GT(amphibious_price, sea_price);
    const Case cases[] = {
        {"a kill",
         [&] {
             w.animate_unit_combat_and_tile_control_update({9, 4}, {10, 4}, false, false, false);
         },
         {0}},
        {"a bombardment of a held town",
         [&] {
             w.animate_unit_combat_and_tile_control_update({8, 7}, {10, 7}, false, false, false);
         },
         {0, 0}},
        {"an interception",
         [&] {
             w.animate_unit_combat_and_tile_control_update({9, 6}, {8, 7}, false, false, false, true);
         },
         {2}},
        {"an escort meeting the interceptor",
         [&] {
             w.animate_unit_combat_and_tile_control_update({7, 6}, {9, 6}, false, false, false, false, true);
         },
         {3}},
        {"defensive anti-air fire bringing down the bombers",
         [&] {
             w.animate_unit_combat_and_tile_control_update({12, 12}, {6, 12}, false, false, true, false,
                                                           false, false, true);
         },
         {15}},
        {"a dive",
         [&] {
             w.animate_submarine_dive_and_move({1, 6}, {0, 6});
         },
         {7, 13}},
        {"a move that takes a village",
         [&] {
             click(8, 10);
             click(10, 10);
             w.commit_last_unit_moved();
         },
         {4},
         [&] {
             game().sorted_offensive_land_unit_list = make_ref<PositionList>();
             game().sorted_offensive_land_unit_list->extend({8, 10});
             w.animate_opportunity_movement(std::nullopt);
         }},
        // A drop onto enemy ground that nobody holds: the flight and its landing record.
        {"a paratroop drop",
         [&] {
             ready_paratroop();
             click(kParatroopBase.x, kParatroopBase.y);
             click(14, 5);
             w.commit_last_unit_moved();
         },
         {4, 4},
         [&] {
             drop_as_computer({14, 5});
         }},
        {"a bought corps arriving at the village it was bought for",
         [&] {
             w.add_unit_and_update_fog_of_war_map(bought_corps({4, 10}, false), {4, 10});
         },
         {13},
         [&] {
             bought_corps({4, 10}, true);
             w.place_due_production();
         }},
        {"a damaged corps brought back to strength",
         [&] {
             damaged_corps();
             reinforce_in_dialog({8, 10});
         },
         {8},
         [&] {
             damaged_corps();
             w.animate_restrengthening_of_unit({8, 10});
         }},
        // Paid by the same country at the same price: the MPP left are part of what is compared.
        {"an operational move",
         [&] {
             operate_in_game({3, 12});
         },
         {6},
         [&] {
             operate_as_computer({3, 12});
         }},
        // The player pays for going aboard; the computer only needs the MPP to be there.
        {"a corps going aboard a transport in port",
         [&] { board_in_game(false); },
         {9},
         [&] { board_as_computer(Game::build_up_transport_plan_id, false); },
         sea_price},
        {"a corps going aboard landing craft in port",
         [&] { board_in_game(true); },
         {10},
         [&] { board_as_computer(Game::build_up_amphibious_plan_id, true); },
         amphibious_price},
        {"a transport sailing into port and putting its corps ashore",
         [&] { sail_and_land_in_game(); },
         {4, 5},
         [&] { sail_and_land_as_computer(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string live = state(act(c.action, false), c.unpaid);
        if (c.computer) {
            std::vector<int32_t> types;
            w.replay_tap = [&](const Ref<ReplayStruct>& r) { types.push_back(r->type); };
            const std::string computed = state(act(c.computer, true));
            w.replay_tap = nullptr;
            EXPECT_EQ(types, c.types);
            EXPECT_TRUE(w.replay_list->is_empty());
            EXPECT_NE(live, state(act([] {}, false))) << "the move was made";
            EXPECT_EQ(computed, live);
            continue;
        }
        const std::string untouched = act([] {}, true);
        EXPECT_NE(live, untouched) << "the action changed the map";
        const std::string recorded = act(c.action, true);
        std::vector<int32_t> types;
        for (const Ref<ReplayStruct>& r : *w.replay_list) types.push_back(r->type);
        EXPECT_EQ(types, c.types);
        if (c.types.front() != 7) {
            EXPECT_EQ(recorded, untouched) << "the computer's action waits for its replay";
        }
        play();
        EXPECT_EQ(state(map_state(false)), live);
    }
}

// Every field of a record in the order `make` takes them; a unit by its kind, country and state.
std::string record_fields(const ReplayStruct& r) {
    std::ostringstream out;
    const auto position = [&](const std::optional<MapPosition>& p) {
        if (p)
            out << '(' << p->x << ',' << p->y << ')';
        else
            out << '-';
    };
    out << "make(";
    position(r.start_position);
    out << ", ";
    position(r.end_position);
    out << ", " << r.value_1 << ", " << r.value_2 << ", " << r.value_3 << ", " << r.value_4 << ", type "
        << r.type << ", country " << r.country_id << ", ";
    if (r.list) {
        out << '[';
        for (const MapPosition& p : *r.list) position(p);
        out << ']';
    } else {
        out << '-';
    }
    out << ", ";
    if (const Ref<Unit>& u = r.unit) {
        out << "unit " << u->id << '/' << u->country_id << " s" << u->strength << " ap" << u->action_points;
        if (const Ref<Sub> sub = u.as<Sub>()) out << " mode " << sub->mode;
        if (const Ref<Carrier> carrier = u.as<Carrier>())
            out << " mode " << carrier->mode << " cap " << carrier->cap_mode;
    } else {
        out << '-';
    }
    out << ", " << r.attacker_suppression << ", " << r.defender_suppression << ')';
    return out.str();
}

// The west coast of the unit command tests, with a unit for each command that records: the corps at
// (3, 4) beside the port at (2, 4), a commando at (2, 8) far from it, a city at (7, 7) to operate to,
// a submarine and a carrier at sea, and Allied ground at (2, 6) to land on from the open sea.
class PlayerRecordTest : public UnloadTest {
  protected:
    void SetUp() override {
        start_coast(10, [](qz7::testing::CampaignBuilder& b) {
            b.unit<LandUnit>(Game::commando_id, kAxis, {2, 8});
            b.resource(Game::city_id, {7, 7});
            b.unit<Sub>(Game::sub_id, kAxis, {1, 2});
            b.unit<Carrier>(Game::carrier_id, kAxis, {1, 12});
            b.owner(kAllied, {2, 6});
        });
        // Landing losses of up to 30 percent.
        campaign().combat_list->put_i_th(30.0f, 21);
        original_ = deep_copy(game().campaign);
    }
    static Ref<ReplayStruct> make(std::optional<MapPosition> start, std::optional<MapPosition> end,
                                  int32_t value_1, int32_t value_2, int32_t value_3, int32_t value_4,
                                  int32_t type, int32_t country_id, const Ref<Unit>& unit = {}) {
        return ReplayStruct::make(start, end, value_1, value_2, value_3, value_4, type, country_id,
                                  Ref<List<MapPosition>>(), unit, false, false);
    }
    Ref<Campaign> original_;
};

TEST_F(PlayerRecordTest, EachUnitCommandRecordsItsFieldsInTheirOrderOnlyInGamesByEmailOrNetwork) {
    MainWindow& w = main();
    // Each command as the player gives it; it answers the records the format asks of it.
    using Records = std::vector<Ref<ReplayStruct>>;
    struct Row {
        const char* name;
        std::function<Records()> command;
    };
    const Row rows[] = {
        {"operational move",
         [&]() -> Records {
             select(3, 4);
             answer(true);
             command(38);
             map_click(7, 7);
             return {make(MapPosition{3, 4}, MapPosition{7, 7}, 0, 0, 0, 0, 6, 0)};
         }},
        {"unloading in port",
         [&]() -> Records {
             w.remove_unit_and_update_fog_of_war_map({3, 4});
             aboard({2, 4}, Game::transport_id, 3);
             select(2, 4);
             command(41);
             map_click(3, 4);
             return {make(MapPosition{2, 4}, MapPosition{3, 4}, 0, 0, 0, 0, 5, 0)};
         }},
        // Supply 0 aboard lands at 1: the loss is certain, and it cannot take all ten points.
        {"landing on enemy ground from the open sea",
         [&]() -> Records {
             aboard({1, 6}, Game::amphibious_transport_id, 0);
             select(1, 6);
             command(41);
             map_click(2, 6);
             const Ref<Unit> landed = unit(2, 6);
             if (!landed) return {};
             return {make(MapPosition{1, 6}, MapPosition{2, 6}, 0, 0, 0, 0, 5, 0),
                     make(std::nullopt, std::nullopt, landed->strength, 0, 0, 0, 5, 0)};
         }},
        {"disbanding",
         [&]() -> Records {
             select(3, 4);
             answer(true);
             command(42);
             return {make(MapPosition{3, 4}, std::nullopt, 0, 0, 0, 0, 7, 0)};
         }},
        {"sea transport",
         [&]() -> Records {
             select(3, 4);
             answer(true);
             command(39);
             return {make(MapPosition{3, 4}, MapPosition{2, 4}, 0, 0, 0, 0, 9, 0)};
         }},
        {"amphibious transport",
         [&]() -> Records {
             const MapPosition water = game().adjacent_empty_water_tile_list({2, 8})->i_th(1);
             select(2, 8);
             answer(true);
             command(40);
             return {make(MapPosition{2, 8}, water, 0, 0, 0, 0, 10, 0)};
         }},
        {"submarine running silent",
         [&]() -> Records {
             select(1, 2);
             command(51);
             return {make(MapPosition{1, 2}, std::nullopt, 1, 0, 0, 0, 19, 0, unit(1, 2))};
         }},
        {"carrier's own mission",
         [&]() -> Records {
             select(1, 12);
             command(64);
             return {make(MapPosition{1, 12}, std::nullopt, -1, 1, 0, 0, 19, 0, unit(1, 12))};
         }},
    };
    struct Kind {
        const char* name;
        bool email, network;
    };
    const Kind kinds[] = {
        {"e-mail", true, false}, {"network", false, true}, {"against the computer", false, false}};
    for (const Row& row : rows) {
        for (const Kind& kind : kinds) {
            SCOPED_TRACE(std::string(row.name) + " in a game " + kind.name);
            game().campaign = deep_copy(original_);
            w.replay_list->wipe_out();
            Options& o = *game().options;
            o.email = kind.email;
            o.network = kind.network;
            o.ai = !kind.email && !kind.network;
            w.network_started = kind.network;
            const Records expected = row.command();
            expect_script_done();
            ASSERT_FALSE(expected.empty()) << "the command did nothing";
            std::vector<std::string> written, format;
            for (const Ref<ReplayStruct>& r : *w.replay_list) {
                written.push_back(record_fields(*r));
                // The recorded unit is a copy: the live one goes on changing.
                if (r->unit) {
                    EXPECT_NE(r->unit.get(), game().unit_at(*r->start_position).get());
                }
            }
            if (kind.email || kind.network)
                for (const Ref<ReplayStruct>& r : expected) format.push_back(record_fields(*r));
            EXPECT_EQ(written, format);
        }
    }
}

}  // namespace
}  // namespace qz7::test
