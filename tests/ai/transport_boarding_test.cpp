// The computer's land units of landing and transport plans going on board beside a strong port, a
// friendly ship moved aside to make room, and commandos boarding from an open coast.
#include <functional>

#include "engine/hex/hex_grid.h"
#include "engine/records/replay_types.h"
#include "tests/ai/sea_lift_fixture.h"

namespace qz7::testing {
namespace {

// Copies the positions into a vector so that two lists can be compared by content and order,
// whichever list object holds them.
std::vector<MapPosition> items(const PositionList& l) {
    return {l.begin(), l.end()};
}

// Beside Kiel, on the southern sea's coast.
inline constexpr MapPosition kBesideKiel{3, 5};

// Shared setup for the boarding tests. A test calls begin() when it needs a fresh game, puts a
// plan in force, places a land unit with soldier() and runs one transport phase. It then reads the
// outcome from the replay log and the campaign's maps.
class TransportBoardingTest : public SeaLiftTest {
  protected:
    // The land unit on `at` serves the plan and is the side's only listed unit.
    Ref<Unit> soldier(const Ref<PlanEvent>& p, MapPosition at, int32_t type = Game::corps_id) {
        const Ref<Unit> u = put(kPlanGermany, type, at);
        mark(at, p);
        // A new list replaces the old one, so a unit from an earlier call stays on the map but is
        // no longer listed.
        auto listed = make_ref<PositionList>();
        listed->extend(at);
        game().sorted_offensive_land_unit_list = listed;
        return u;
    }
};

// Each case starts from a corps that can board and changes one condition, so a refusal can only
// come from that change. The limits are tested in pairs: strength 5 against 6, and the exact price
// against one MPP less.
TEST_F(TransportBoardingTest, WhoBoardsATransport) {
    struct Case {
        const char* name;
        std::function<void(Game&, Campaign&, Unit&)> edit;
        bool boards;
    };
    // The price is worked out when a case's edit runs, not when the table is built. The cost and
    // research must therefore be set before the edit is called.
    const auto price = [](Game& g, Unit& u) { return g.move_price(u, Game::transport_cost_entry); };
    const Case cases[] = {
        {"as it comes", [](Game&, Campaign&, Unit&) {}, true},
        {"transports not played", [](Game&, Campaign& c, Unit&) { c.transports = false; }, false},
        {"strength 5", [](Game&, Campaign&, Unit& u) { u.strength = 5; }, false},
        {"strength 6", [](Game&, Campaign&, Unit& u) { u.strength = 6; }, true},
        {"no action points", [](Game&, Campaign&, Unit& u) { u.set_action_points(0); }, false},
        {"just landed", [](Game&, Campaign&, Unit& u) { static_cast<LandUnit&>(u).set_unloaded(true); },
         false},
        {"exactly the price",
         [&](Game& g, Campaign&, Unit& u) { g.country(kPlanGermany)->set_mpp(price(g, u)); }, true},
        {"one MPP short",
         [&](Game& g, Campaign&, Unit& u) { g.country(kPlanGermany)->set_mpp(price(g, u) - 1); }, false},
        {"sea ice without weather",
         [](Game&, Campaign& c, Unit&) {
             c.weather_zone_list->i_th(c.weather_map->item(kBesideKiel))->sea = Game::ice_sea;
         },
         true},
        {"sea ice with weather",
         [](Game& g, Campaign& c, Unit&) {
             // The zone freezes just as in the case before; only the weather option differs, so
             // ice alone does not stop the boarding.
             c.weather_zone_list->i_th(c.weather_map->item(kBesideKiel))->sea = Game::ice_sea;
             g.options->weather = true;
         },
         false},
    };
    for (const Case& c : cases) {
        // The edits change the campaign, the options and the unit itself, so each case needs a new
        // game.
        begin();
        const Ref<PlanEvent> p = in_force("Build Up Transport");
        const Ref<Unit> u = soldier(p, kBesideKiel);
        // 100% of a cost of 30, less 2 levels of 5% infrastructure research.
        campaign().movement_cost_list->put_i_th(100, Game::transport_cost_entry);
        u->set_cost(30);
        Research& r = *game().country(kPlanGermany)->research;
        r.increment_array->put(5.0f, Game::infrastructure);
        r.level_array->put(2, Game::infrastructure);
        // 100% of 30 is 30, and two levels of 5% take off 10%, or 3, leaving 27. The two price
        // cases thus give the country 27 and 26 MPP.
        ASSERT_EQ(price(game(), *u), 27);
        c.edit(game(), campaign(), *u);
        // Read after the edit, because two cases set it. The balance must be unchanged after the
        // phase even when the corps boards: the price decides who may board, but the phase does
        // not lower this balance.
        const int32_t mpp = game().country(kPlanGermany)->mpp;
        window().animate_sea_transport();
        const std::vector<ReplayEntry> boardings = of_type(replay_type::boarding);
        ASSERT_EQ(boardings.size(), c.boards ? 1u : 0u) << c.name;
        EXPECT_EQ(game().country(kPlanGermany)->mpp, mpp) << c.name;
        EXPECT_TRUE(of_type(replay_type::amphibious_boarding).empty()) << c.name;
        if (!c.boards) {
            EXPECT_EQ(game().unit_at(kBesideKiel), u) << c.name;
            continue;
        }
        // In the free port rather than on the water by it; plan and a copy of its goals go along.
        EXPECT_EQ(boardings[0].start_position, kBesideKiel) << c.name;
        EXPECT_EQ(boardings[0].end_position, kPlanKiel) << c.name;
        EXPECT_EQ(game().unit_at(kPlanKiel)->id, Game::transport_id) << c.name;
        EXPECT_EQ(campaign().plan_map->item(kPlanKiel), p) << c.name;
        // The plan's mark has to leave the old tile, or the plan would still be tied to a place
        // its unit has left.
        EXPECT_FALSE(campaign().plan_map->item(kBesideKiel)) << c.name;
        const Ref<PositionList> waypoints = campaign().waypoint_map->item(kPlanKiel);
        ASSERT_TRUE(waypoints) << c.name;
        // With a shared list, dropping a waypoint on the voyage would also strike a goal from the
        // plan.
        EXPECT_NE(waypoints.get(), p->goal_position_list.get()) << c.name;
        EXPECT_EQ(items(*waypoints), items(*p->goal_position_list)) << c.name;
    }
}

// The same corps first stays put in the sea transport phase and then boards in the amphibious one,
// which shows that the plan's kind held it back and not its position or state.
TEST_F(TransportBoardingTest, EachPhaseTakesOnlyItsOwnPlansAndNeedsAStrongPort) {
    const Ref<PlanEvent> landing = in_force("Build Up Amphibious");
    soldier(landing, kBesideKiel);
    window().animate_sea_transport();
    EXPECT_TRUE(log->entries.empty());
    window().animate_amphibious_transport();
    const std::vector<ReplayEntry> boarded = of_type(replay_type::amphibious_boarding);
    ASSERT_EQ(boarded.size(), 1u);
    EXPECT_EQ(game().unit_at(*boarded[0].end_position)->id, Game::amphibious_transport_id);

    // Beside Hamburg alone, too weak a port, nobody boards.
    begin();
    // The check that this tile touches Hamburg ensures that the empty log is not simply due to a
    // corps too far from the port.
    soldier(in_force("Build Up Transport"), {6, 5});
    ASSERT_TRUE(neighbour_direction({6, 5}, kPlanHamburg).has_value());
    window().animate_sea_transport();
    EXPECT_TRUE(log->entries.empty());
}

TEST_F(TransportBoardingTest, AShipInTheWayStepsAsideAndLeavesItsWaypointsBehindToo) {
    Game& g = game();
    const Ref<PlanEvent> p = in_force("Build Up Transport");
    // Kiel and every water tile by it taken: a transport gathering for a build-up that is over
    // stays, the destroyer on Kiel makes room.
    const Ref<PlanEvent> over = in_force("Build Up Transport");
    over->goal_position_list->put_i_th({4, 6}, 1);
    over->build_length = 0;
    // Taken before the ships are placed, while these tiles are still free, and kept for the final
    // check that none of the transports has left its tile.
    const Ref<PositionList> water =
        g.adjacent_empty_tile_list(kPlanKiel, Game::naval_type_id, Game::naval_type_id, true);
    for (const MapPosition& q : *water) {
        ship(kPlanGermany, Game::transport_id, q);
        mark(q, over);
    }
    put(kPlanGermany, Game::destroyer_id, kPlanKiel);
    const Ref<PlanEvent> fleet = in_force("Build Up Fleet");
    mark(kPlanKiel, fleet);
    // The destroyer gets a plan and a waypoint list of its own, so the test can tell whether both
    // follow it to its new tile.
    auto its_waypoints = make_ref<PositionList>();
    its_waypoints->extend({10, 9});
    campaign().waypoint_map->put(its_waypoints, kPlanKiel);
    soldier(p, kBesideKiel);

    window().animate_sea_transport();
    const std::vector<ReplayEntry> moved = of_type(replay_type::move);
    // Boardings are logged under another type, so this one move is the destroyer's. Both it and
    // the boarding come from the single call above.
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_EQ(moved[0].start_position, kPlanKiel);
    const MapPosition aside = *moved[0].end_position;
    EXPECT_EQ(g.unit_at(aside)->id, Game::destroyer_id);
    EXPECT_EQ(campaign().plan_map->item(aside), fleet);
    EXPECT_EQ(campaign().waypoint_map->item(aside), its_waypoints);
    // The port it left is where the corps boarded, with a list of its own.
    const std::vector<ReplayEntry> boarded = of_type(replay_type::boarding);
    ASSERT_EQ(boarded.size(), 1u);
    EXPECT_EQ(boarded[0].end_position, kPlanKiel);
    EXPECT_EQ(campaign().plan_map->item(kPlanKiel), p);
    // Kiel's entry must now hold the corps's goals and not the destroyer's lone waypoint {10, 9},
    // which would give the new transport the wrong course.
    EXPECT_EQ(items(*campaign().waypoint_map->item(kPlanKiel)), items(*p->goal_position_list));
    for (const MapPosition& q : *water) EXPECT_EQ(g.unit_at(q)->id, Game::transport_id);
}

// The boarding takes place in both cases; only the line shown to the player depends on the fog.
TEST_F(TransportBoardingTest, UnderFogTheLineNamesTheTransportKindAndFoggedEndsShowNone) {
    struct Case {
        const char* name;
        bool fogged_ends;
        bool line;
    };
    const Case cases[] = {{"seen", false, true}, {"both ends out of sight", true, false}};
    for (const Case& c : cases) {
        begin();
        game().options->fog_of_war = true;
        soldier(in_force("Build Up Transport"), kBesideKiel);
        // A name of its own makes it possible to spot the unit's identity in any line, where only
        // the transport kind may appear.
        game().unit_at(kBesideKiel)->name = "Kiel Corps";
        const int32_t fog = c.fogged_ends ? 1 : 0;
        campaign().ai_fog_of_war_map->put(fog, kBesideKiel);
        campaign().ai_fog_of_war_map->put(fog, kPlanKiel);
        game().movement_state_changed();
        window().animate_sea_transport();
        EXPECT_EQ(of_type(replay_type::boarding).size(), 1u) << c.name;
        // The line is compared whole, so extra text after the arrow would count as a different
        // line.
        const std::string line = window().localized_text("#TRANSPORT=") +
                                 "(2): " + window().unit_type_names()[Game::transport_id] + " -> ";
        const auto& texts = ui().working_texts;
        EXPECT_EQ(std::find(texts.begin(), texts.end(), line) != texts.end(), c.line) << c.name;
        for (const std::string& t : texts) EXPECT_EQ(t.find("Kiel Corps"), std::string::npos) << c.name;
    }
}

TEST_F(TransportBoardingTest, ALandUnitOnThePortIsNeverMovedAside) {
    Game& g = game();
    const Ref<PositionList> water =
        g.adjacent_empty_tile_list(kPlanKiel, Game::naval_type_id, Game::naval_type_id, true);
    // Without action points no ship can leave its tile, so no berth beside the port comes free
    // during the phase.
    for (const MapPosition& q : *water) put(kPlanGermany, Game::transport_id, q)->set_action_points(0);
    put(kPlanGermany, Game::corps_id, kPlanKiel);
    // Only this corps is listed for boarding; the one in Kiel is merely in the way. The empty log
    // rules out a move as well as a boarding.
    soldier(in_force("Build Up Transport"), kBesideKiel);
    window().animate_sea_transport();
    EXPECT_TRUE(log->entries.empty());
}

TEST_F(TransportBoardingTest, CommandosBoardFromAnOpenCoastOntoTheGoalsSea) {
    // Far from Kiel, on the coast facing the southern sea where the landing's last goal lies.
    const MapPosition coast{10, 6};
    const Ref<PlanEvent> landing = in_force("Build Up Amphibious");
    soldier(landing, coast, Game::commando_id);
    window().animate_amphibious_transport();
    const std::vector<ReplayEntry> boarded = of_type(replay_type::amphibious_boarding);
    ASSERT_EQ(boarded.size(), 1u);
    const MapPosition embark = *boarded[0].end_position;
    // The exact boarding tile is left open. An equal value in the connection map is enough, as it
    // puts the tile on the same water as the last goal.
    EXPECT_EQ(game().naval_connection_map->item(embark),
              game().naval_connection_map->item(landing->goal_position_list->last()));
    EXPECT_EQ(campaign().plan_map->item(embark), landing);
    bool named = false;
    // Only the tag of a coast boarding is looked for, so the rest of the line may vary.
    for (const std::string& t : ui().working_texts) named = named || t.find("(1a): ") != std::string::npos;
    EXPECT_TRUE(named);

    // A corps there stays: only commandos board from a coast.
    begin();
    // Same tile and same kind of plan as before, with only the unit's kind changed.
    soldier(in_force("Build Up Amphibious"), coast);
    window().animate_amphibious_transport();
    EXPECT_TRUE(log->entries.empty());
}

}  // namespace
}  // namespace qz7::testing
