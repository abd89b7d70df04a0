// The computer's ships in the defensive stage, on the naval war's map with a second German port,
// Stettin, east of Kiel: transports in port put their troops ashore, damaged ships and idle transports
// make for a safe port, threatened warships leave the open sea and ships leave ports that enemy troops
// stand beside.
#include <functional>

#include "ai/defence/ship_moves.h"
#include "tests/ai/naval_combat_fixture.h"

namespace qz7::testing {
namespace {

// Fixture for the protective pass. Each test sets up ships on a fresh map, runs protect() and
// reads the outcome from the units, the replay entries and the working texts. Tests with several
// cases call TearDown() and SetUp() for every case, so no ship, port or option carries over, and
// references taken before that belong to the discarded game.
class NavalProtection : public NavalCombatTest {
  public:
    static constexpr MapPosition kStettin{7, 7};
    static constexpr MapPosition kAtSea{5, 10};

    // Stettin has to be on the map before the connection map is calculated, and the connection map
    // has to be installed before assess() runs. A test that changes the ports afterwards starts
    // from these values and refreshes what it needs itself.
    void SetUp() override {
        NavalCombatTest::SetUp();
        place(Game::port_id, kStettin, "Stettin");
        game().calculate_naval_connection_map_with_blocking_tiles_and_ports();
        game().set_naval_connection_map(game().naval_connection_map_with_blocking_tiles_and_ports);
        assess();
    }
    // Recalculates the power maps, the tactical maps and the three threatened port lists from the
    // units now on the map. SetUp() runs it before a test has placed anything, so a test in which
    // an enemy army has to count calls it again before protect().
    void assess() {
        Game& g = game();
        g.calculate_offensive_power_map();
        g.calculate_defensive_power_map();
        g.calculate_tactical_land_maps(false);
        g.calculate_tactical_air_maps();
        g.calculate_tactical_naval_maps(false);
        g.calculate_sorted_threatened_port_by_land_list();
        g.calculate_sorted_threatened_port_by_air_list(false);
        g.calculate_sorted_threatened_port_by_naval_list(false);
    }
    void protect() { window().animate_protective_movement_of_naval_units(); }

    // A German transport of the kind carrying a corps.
    Ref<Transport> transport(int32_t kind, MapPosition at, const std::string& name = "") {
        const Ref<Transport> t = german_ship<Transport>(kind, at);
        t->name = name;
        // The cargo is not put on a map tile, so its country and controlling side are set here by
        // hand.
        Ref<Unit> cargo = campaign::make_unit(Game::corps_id);
        cargo->country_id = kOpportunityGermany;
        cargo->control_id = kOpportunityGermany;
        t->unit = cargo;
        return t;
    }
    // Keeps the landings among the played entries, those of type 5, in the order they were played,
    // and cuts each at its first space so that it compares equal to what unload_from() builds.
    std::vector<std::string> unloads() const {
        std::vector<std::string> out;
        for (const std::string& s : played())
            if (s.rfind("5:", 0) == 0) out.push_back(s.substr(0, s.find(' ')));
        return out;
    }
    // Builds the text of a landing in the form unloads() returns: from {7, 7} to {8, 7} it is
    // "5:7,7>8,7".
    std::string unload_from(MapPosition from, MapPosition to) const {
        return "5:" + std::to_string(from.x) + "," + std::to_string(from.y) + ">" + std::to_string(to.x) +
               "," + std::to_string(to.y);
    }
    // Collects the working texts that begin with the localized label of the key. Tests compare
    // against the label too, not a fixed wording, so they hold in whatever language the texts are
    // loaded.
    std::vector<std::string> lines_from(const std::string& key) {
        std::vector<std::string> out;
        const std::string start = window().localized_text(key);
        for (const std::string& t : ui().working_texts)
            if (t.rfind(start, 0) == 0) out.push_back(t);
        return out;
    }
    // Writes threat and defence straight into the tactical maps for one tile. It must come after
    // the last assess(), which calculates those maps anew. The air values default to zero, so a
    // case that gives naval numbers alone has no air threat there.
    void weigh_sea(MapPosition at, float naval_threat, float naval_defence, float air_threat = 0.0f,
                   float air_defence = 0.0f) {
        game().tactical_naval_threat_map->put(naval_threat, at);
        game().tactical_naval_defence_map->put(naval_defence, at);
        game().tactical_air_threat_map->put(air_threat, at);
        game().tactical_air_defence_map->put(air_defence, at);
    }
    // Takes both ports off the map by putting an empty reference on their tiles. The movement
    // state and the connection map depend on the ports, so both are refreshed afterwards; a test
    // that then places a port of its own has to rebuild the connection map once more.
    void without_german_ports() {
        campaign().resource_map->put(Ref<Resource>(), kKiel);
        campaign().resource_map->put(Ref<Resource>(), kStettin);
        game().movement_state_changed();
        game().calculate_naval_connection_map_with_blocking_tiles_and_ports();
        game().set_naval_connection_map(game().naval_connection_map_with_blocking_tiles_and_ports);
    }
    // The empty tiles beside a position, in the order the landing tries them; i_th() counts from
    // 1. Since occupied tiles drop out, a test takes the list before it puts troops on the shore.
    Ref<PositionList> free_beside(MapPosition p) { return game().adjacent_empty_tile_list(p, 2, 1, false); }
    std::string label(const std::string& key) { return window().localized_text(key); }
};

// ---- Transports waiting in port.

TEST_F(NavalProtection, ATransportInPortLandsItsTroopsOnTheFirstFreeNeighbour) {
    // Read before the pass runs: once the troops are ashore this tile is no longer empty and the
    // list would begin with another one.
    const MapPosition first = free_beside(kKiel)->i_th(1);
    transport(Game::transport_id, kKiel, "Hansa");
    protect();
    EXPECT_EQ(unloads(), std::vector<std::string>{unload_from(kKiel, first)});
    EXPECT_EQ(lines_from("#UNLOAD="), std::vector<std::string>{label("#UNLOAD=") + ": Hansa"});
    // The number in brackets tells the kinds of protective movement apart in these tests: 5 for a
    // landing in port, 6 for a voyage to a safe port, 7 for a threatened warship leaving the sea.
    EXPECT_EQ(lines_from("#PROTECTIVE_MOVEMENT="),
              std::vector<std::string>{label("#PROTECTIVE_MOVEMENT=") + "(5): Hansa -> Kiel"});
}

// Every case starts from the same loaded transport in Kiel, which lands its troops, and changes
// one thing, so a case that expects no landing shows that this one condition is enough to prevent
// it.
TEST_F(NavalProtection, WhichTransportsInPortUnload) {
    struct Case {
        const char* what;
        std::function<void(NavalProtection&, const Ref<Transport>&)> set;
        bool unloads;
    };
    const Case cases[] = {
        {"waiting", [](NavalProtection&, const Ref<Transport>&) {}, true},
        {"spent", [](NavalProtection&, const Ref<Transport>& t) { t->action_points = 0; }, false},
        {"moved this turn", [](NavalProtection&, const Ref<Transport>& t) { t->moved = true; }, false},
        {"in a plan",
         [](NavalProtection& f, const Ref<Transport>&) { f.plan_at(Game::transport_plan_id, kKiel); }, false},
        {"iced in",
         [](NavalProtection& f, const Ref<Transport>&) {
             // A sea value of 2 in the weather zone stops the landing while the weather option is
             // on. The next case keeps the 2 with the option off and the troops land, and the
             // storm case shows that a value of 1 does not stop them.
             f.game().options->weather = true;
             f.campaign().weather_zone_list->i_th(1)->sea = 2;
         },
         false},
        {"ice, the weather option off",
         [](NavalProtection& f, const Ref<Transport>&) {
             f.game().options->weather = false;
             f.campaign().weather_zone_list->i_th(1)->sea = 2;
         },
         true},
        {"on a city, not a port",
         [](NavalProtection& f, const Ref<Transport>&) { f.place(Game::city_id, kKiel, "Kiel"); }, false},
        {"storms",
         [](NavalProtection& f, const Ref<Transport>&) {
             f.game().options->weather = true;
             f.campaign().weather_zone_list->i_th(1)->sea = 1;
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        const Ref<Transport> t = transport(Game::transport_id, kKiel);
        // The change is applied after the transport is in place, because some cases alter the
        // transport itself and others put a plan or a city on the tile it occupies.
        c.set(*this, t);
        protect();
        EXPECT_EQ(unloads().size(), c.unloads ? 1u : 0u);
    }
}

TEST_F(NavalProtection, AHeldShoreIsClearedFirst) {
    // Taken while the shore is still empty; after the loop below has filled every tile, the same
    // call would no longer list them.
    const Ref<PositionList> beside = free_beside(kKiel);
    for (const MapPosition& p : *beside) put(kOpportunityGermany, Game::corps_id, p);
    // Without action points this corps cannot make way, so the first tile stays held. The corps on
    // the second tile can still move, which is why the landing is expected there.
    game().unit_at(beside->i_th(1))->action_points = 0;
    transport(Game::transport_id, kKiel);
    protect();
    EXPECT_FALSE(game().has_unit(beside->i_th(2)) && game().unit_at(beside->i_th(2))->id != Game::corps_id);
    EXPECT_EQ(unloads(), std::vector<std::string>{unload_from(kKiel, beside->i_th(2))});
}

TEST_F(NavalProtection, AnEmptyTransportInPortLandsNothing) {
    // Placed with german_ship() and not transport(), so that it has no cargo.
    german_ship(Game::transport_id, kKiel);
    protect();
    EXPECT_TRUE(unloads().empty());
}

// Only the French mobilization varies: at 100 the troops go ashore on French soil, at 99 they stay
// aboard.
TEST_F(NavalProtection, ForeignShoreTakesTheTroopsOnlyWhenBothCountriesAreFullyMobilized) {
    for (const int32_t mobilization : {100, 99}) {
        SCOPED_TRACE(mobilization);
        TearDown();
        SetUp();
        const Ref<PositionList> shore = free_beside(kKiel);
        // All free neighbours become French, so that no German tile is left to take the troops
        // instead.
        for (const MapPosition& p : *shore) game().tile_at(p)->country_id = kOpportunityFrance;
        game().movement_state_changed();
        country(kOpportunityFrance).mobilization = mobilization;
        transport(Game::transport_id, kKiel);
        protect();
        EXPECT_EQ(unloads().size(), mobilization == 100 ? 1u : 0u);
    }
}

TEST_F(NavalProtection, AnAmphibiousTransportLandsOnItsUnloadListAndOnlyFromAPort) {
    const Ref<Transport> t = transport(Game::amphibious_transport_id, kKiel);
    // Asked of the game before the pass, while the transport still lies in Kiel with its cargo.
    // The landing has to go to the first entry of this list, not to the first free neighbour as
    // with a plain transport.
    const MapPosition first = game().calculate_unit_unload_list(kKiel, t, true, false)->first();
    protect();
    EXPECT_EQ(unloads(), std::vector<std::string>{unload_from(kKiel, first)});
}

// Both halves play the landing itself; what differs is the text. With the computer's fog map
// filled with 1 there is no unload line, and with 0 the protective line ends after the arrow,
// without the port.
TEST_F(NavalProtection, UnderFogAWatchedUnloadShowsNoLineAndAShownOneNamesNoPort) {
    game().options->fog_of_war = true;
    campaign().fog_of_war_map->fill(0);
    // A plain position, so it stays valid after the game is rebuilt below, where the same map
    // gives the same first neighbour.
    const MapPosition first = free_beside(kKiel)->i_th(1);
    transport(Game::transport_id, kKiel);
    campaign().ai_fog_of_war_map->fill(1);
    protect();
    EXPECT_EQ(unloads().size(), 1u);
    EXPECT_TRUE(lines_from("#UNLOAD=").empty());

    TearDown();
    SetUp();
    game().options->fog_of_war = true;
    campaign().fog_of_war_map->fill(0);
    campaign().ai_fog_of_war_map->fill(0);
    transport(Game::transport_id, kKiel);
    protect();
    EXPECT_EQ(unloads(), std::vector<std::string>{unload_from(kKiel, first)});
    EXPECT_EQ(lines_from("#PROTECTIVE_MOVEMENT="),
              std::vector<std::string>{label("#PROTECTIVE_MOVEMENT=") +
                                       "(5): " + window().unit_type_names()[Game::transport_id] + " -> "});
}

// ---- Damaged ships and idle transports.

TEST_F(NavalProtection, WhoMakesForASafePort) {
    struct Case {
        const char* what;
        int32_t kind;
        MapPosition at;
        std::function<void(NavalProtection&, const Ref<Unit>&)> set;
        bool sails;
    };
    // Returns a setter for the table below, for the cases where strength is all that changes.
    const auto strength = [](int32_t s) {
        return [s](NavalProtection&, const Ref<Unit>& u) { u->strength = s; };
    };
    const Case cases[] = {
        {"strength 5", Game::cruiser_id, kAtSea, strength(5), true},
        {"strength 6", Game::cruiser_id, kAtSea, strength(6), false},
        {"a damaged cruiser of a plan", Game::cruiser_id, kAtSea,
         [](NavalProtection& f, const Ref<Unit>& u) {
             u->strength = 4;
             f.plan_at(Game::fleet_plan_id, kAtSea);
         },
         true},
        {"a carrier with air group 5", Game::carrier_id, kAtSea,
         [](NavalProtection&, const Ref<Unit>& u) {
             u->strength = 9;
             u.as<Carrier>()->carrier_strength = 5;
         },
         true},
        {"a carrier with air group 6", Game::carrier_id, kAtSea,
         [](NavalProtection&, const Ref<Unit>& u) {
             u->strength = 9;
             u.as<Carrier>()->carrier_strength = 6;
         },
         false},
        {"an idle transport", Game::transport_id, kAtSea, [](NavalProtection&, const Ref<Unit>&) {}, true},
        {"a transport of a plan", Game::transport_id, kAtSea,
         [](NavalProtection& f, const Ref<Unit>&) { f.plan_at(Game::transport_plan_id, kAtSea); }, false},
        {"a transport moved this turn", Game::transport_id, kAtSea,
         [](NavalProtection&, const Ref<Unit>& u) { u.as<Transport>()->moved = true; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        // Transports go through transport() so that they carry troops. The explicit Ref<Unit>
        // gives both branches of the conditional one type.
        const Ref<Unit> u =
            c.kind == Game::transport_id ? Ref<Unit>(transport(c.kind, c.at)) : german_ship(c.kind, c.at);
        c.set(*this, u);
        protect();
        // A transport that came ashore has landed its troops and is gone from the map.
        EXPECT_EQ(game().unit_at(c.at) != u, c.sails);
    }
}

// Strength 3 would send the cruiser to port from the open sea, but here it already lies in one, so
// nothing at all may be played.
TEST_F(NavalProtection, ADamagedCruiserInPortStaysThere) {
    const Ref<Unit> cruiser = german_ship(Game::cruiser_id, kStettin);
    cruiser->strength = 3;
    protect();
    EXPECT_EQ(where(cruiser), kStettin);
    EXPECT_TRUE(played().empty());
}

TEST_F(NavalProtection, ADamagedShipSailsWithItsLineAndKeepsWhatTheVoyageLeftIt) {
    const Ref<Unit> cruiser = german_ship(Game::cruiser_id, kAtSea, 2);
    cruiser->strength = 4;
    cruiser->name = "Emden";
    protect();
    const MapPosition end = where(cruiser);
    EXPECT_NE(end, kAtSea);
    // The two strikes survive this voyage, unlike those of a healthy ship turned out of its berth
    // or of a threatened carrier, which both end with none.
    EXPECT_EQ(cruiser->strikes, 2);
    const std::vector<std::string> lines = lines_from("#PROTECTIVE_MOVEMENT=");
    ASSERT_EQ(lines.size(), 1u);
    // The 13 characters after the label are "(6): Emden ->". The destination that follows is left
    // out of the comparison.
    EXPECT_EQ(lines[0].substr(0, label("#PROTECTIVE_MOVEMENT=").size() + 13),
              label("#PROTECTIVE_MOVEMENT=") + "(6): Emden ->");
}

// The three pairs fit two thirds of the points, rounded down, plus one: 4 gives 2 + 1 = 3, 9 gives
// 6 + 1 = 7, and 1 gives 0 + 1 = 1, so a submarine with a single point keeps it.
TEST_F(NavalProtection, ASubmarineTakenUpDivesAndLosesAThirdOfItsActionPointsEvenWithoutAPort) {
    for (const auto& [before, after] : {std::pair{4, 3}, std::pair{1, 1}, std::pair{9, 7}}) {
        SCOPED_TRACE(before);
        TearDown();
        SetUp();
        // With no port to make for there is no voyage, so the change in action points comes from
        // the dive alone.
        without_german_ports();
        const Ref<Sub> sub = german_ship<Sub>(Game::sub_id, kAtSea);
        sub->strength = 3;
        sub->action_points = before;
        protect();
        EXPECT_EQ(sub->mode, 1);
        EXPECT_EQ(sub->action_points, after);
        EXPECT_EQ(where(sub), kAtSea);
    }
}

// A ship gives up its berth from strength 8. At 7 it stays, although it is above the 5 at which a
// ship at sea seeks a port itself. Transports stay, and so do ships without action points, which
// cannot sail out.
TEST_F(NavalProtection, AHealthyShipInTheSafePortMakesRoomForADamagedOne) {
    struct Case {
        const char* what;
        int32_t kind;
        int32_t strength;
        int32_t action_points;
        bool evicted;
    };
    const Case cases[] = {
        {"a cruiser of strength 8", Game::cruiser_id, 8, 4, true},
        {"a cruiser of strength 7", Game::cruiser_id, 7, 4, false},
        {"a transport", Game::transport_id, 10, 4, false},
        {"a spent cruiser", Game::cruiser_id, 10, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        // Kiel holds the healthy ship, so that Stettin, the other port, is the nearer free one for
        // neither; the damaged ship lies beside Kiel.
        campaign().resource_map->put(Ref<Resource>(), kStettin);
        game().movement_state_changed();
        const Ref<Unit> occupant = c.kind == Game::transport_id ? Ref<Unit>(transport(c.kind, kKiel))
                                                                : put(kOpportunityGermany, c.kind, kKiel);
        occupant->strength = c.strength;
        occupant->action_points = c.action_points;
        // Given a strike so that the check below can tell that making room costs the ship its
        // strikes as well as its action points.
        occupant->strikes = 1;
        // A transport that has moved this turn does not unload in port first.
        if (const Ref<Transport> t = occupant.as<Transport>()) t->moved = true;
        const Ref<Unit> damaged = german_ship(Game::cruiser_id, {3, 8});
        damaged->strength = 3;
        protect();
        EXPECT_EQ(where(occupant) != kKiel, c.evicted);
        if (c.evicted) {
            EXPECT_EQ(occupant->action_points, 0);
            EXPECT_EQ(occupant->strikes, 0);
            EXPECT_EQ(where(damaged), kKiel);
        } else {
            // One step from a held port the damaged ship stays.
            EXPECT_EQ(where(damaged), MapPosition({3, 8}));
        }
    }
}

// One pass does both steps: the transport first sails into port and then lands its troops from
// there, after which it is gone from the map.
TEST_F(NavalProtection, AnIdleTransportAtSeaSailsHomeAndLandsItsTroops) {
    const Ref<Transport> t = transport(Game::transport_id, {3, 9});
    protect();
    EXPECT_FALSE(game().has_unit({3, 9}));
    ASSERT_EQ(unloads().size(), 1u);
    EXPECT_EQ(lines_from("#UNLOAD=").size(), 1u);
    // The voyage's line, and no "(5): " line with the landing.
    const std::vector<std::string> lines = lines_from("#PROTECTIVE_MOVEMENT=");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("(6): "), std::string::npos);
}

// Off the western shore, one step from a held port, a transport's voyage ends on the open sea beside
// the coast: an amphibious transport lands its troops from there on the first tile of its unload list;
// a transport, left without action points and no port under it, keeps them aboard.
TEST_F(NavalProtection, WhereAVoyageEndsOnTheOpenSeaOnlyAnAmphibiousTransportLands) {
    constexpr MapPosition kOffShore{0, 3};
    constexpr MapPosition kWesternPort{1, 3};
    for (const int32_t kind : {Game::amphibious_transport_id, Game::transport_id}) {
        SCOPED_TRACE(kind);
        TearDown();
        SetUp();
        without_german_ports();
        place(Game::port_id, kWesternPort, "Husum");
        // Rebuilt a second time, because without_german_ports() calculated the connection map
        // before Husum was placed.
        game().calculate_naval_connection_map_with_blocking_tiles_and_ports();
        game().set_naval_connection_map(game().naval_connection_map_with_blocking_tiles_and_ports);
        // The corps holds the only port, so the transport cannot berth and its voyage has to end
        // on the water.
        put(kOpportunityGermany, Game::corps_id, kWesternPort)->strength = 7;
        const Ref<Transport> t = transport(kind, kOffShore);
        protect();
        ASSERT_EQ(replays.entries.empty(), false);
        const ReplayEntry& voyage = replays.entries.front();
        ASSERT_EQ(voyage.type, 4);
        // The end is read from the replay because the amphibious transport has left the map by now
        // and can no longer be looked up.
        const MapPosition end = *voyage.end_position;
        EXPECT_FALSE(game().resource_at(end));
        if (kind == Game::amphibious_transport_id) {
            ASSERT_EQ(unloads().size(), 1u);
            // Compares the first six characters, the type and the starting tile, as in "5:0,3>";
            // that length suits single digit coordinates. The second argument of unload_from() is
            // cut off again, so any tile would do there.
            EXPECT_EQ(unloads()[0].substr(0, 6), unload_from(end, end).substr(0, 6));
            EXPECT_FALSE(game().has_unit(end));
        } else {
            EXPECT_TRUE(unloads().empty());
            EXPECT_EQ(where(t), end);
            EXPECT_EQ(t->action_points, 0);
            EXPECT_TRUE(t->unit);
        }
    }
}

// Stettin, the only port, lies beside a French army, so that the way there stops on the safe water
// short of it; a damaged cruiser that can reach the free port sails into it all the same.
TEST_F(NavalProtection, AFreePortInReachIsTakenOverTheTileShortOfIt) {
    campaign().resource_map->put(Ref<Resource>(), kKiel);
    game().movement_state_changed();
    enemy(Game::army_id, free_beside(kStettin)->i_th(1));
    // The army was placed after SetUp() had assessed the map, so without this call the water near
    // Stettin would still count as it did before.
    assess();
    const Ref<Unit> cruiser = german_ship(Game::cruiser_id, {7, 9});
    cruiser->strength = 3;
    window().unit_movement_list =
        game().calculate_unit_movement_range_list(cruiser, {7, 9}, make_ref<PositionList>());
    // These checks establish the situation the test is about: the port is within the cruiser's
    // range, and the tile chosen on the way to it is a different one. If both were the same tile,
    // the final check could not tell which rule had picked it.
    ASSERT_TRUE(game().edge_list_has_map_position(window().unit_movement_list, kStettin));
    const std::optional<MapPosition> short_of_it = tile_towards_port(window(), {7, 9}, kStettin);
    ASSERT_TRUE(short_of_it);
    ASSERT_NE(*short_of_it, kStettin);
    protect();
    ASSERT_GE(moves().size(), 1u);
    EXPECT_EQ(moves()[0].substr(0, 9), "4:7,9>7,7");
}

// ---- Threatened warships at sea, and ports that enemy troops touch.

TEST_F(NavalProtection, WhichWarshipsAtSeaAreThreatened) {
    struct Case {
        const char* what;
        int32_t kind;
        float naval_threat, naval_defence, air_threat, air_defence;
        bool plan;
        bool sails;
    };
    const Case cases[] = {
        {"naval threat above twice", Game::cruiser_id, 10.5f, 5.0f, 0, 0, false, true},
        {"naval threat exactly twice", Game::cruiser_id, 10.0f, 5.0f, 0, 0, false, false},
        {"naval threat twice, air at twice", Game::cruiser_id, 10.0f, 5.0f, 4.0f, 2.0f, false, false},
        {"air threat alone", Game::cruiser_id, 0, 0, 3.0f, 1.0f, false, true},
        {"a submarine", Game::sub_id, 10.5f, 5.0f, 0, 0, false, false},
        {"a transport", Game::transport_id, 10.5f, 5.0f, 0, 0, false, false},
        {"a plan's cruiser", Game::cruiser_id, 10.5f, 5.0f, 0, 0, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        const Ref<Unit> u = german_ship(c.kind, kAtSea);
        if (c.kind == Game::transport_id) u.as<Transport>()->moved = true;  // out of the idle transports' way
        if (c.plan) plan_at(Game::fleet_plan_id, kAtSea);
        // Put in after SetUp() has assessed the map, so that these numbers are the ones the pass
        // reads.
        weigh_sea(kAtSea, c.naval_threat, c.naval_defence, c.air_threat, c.air_defence);
        protect();
        EXPECT_EQ(game().unit_at(kAtSea) != u, c.sails);
    }
}

TEST_F(NavalProtection, AThreatenedCarrierStandsDownAndKeepsItsStrikesAsIntercepts) {
    const Ref<Carrier> carrier = german_ship<Carrier>(Game::carrier_id, kAtSea, 2);
    // A full air group keeps the carrier out of the damaged ships' turn, which takes up carriers
    // whose air group is at 5 or below.
    carrier->carrier_strength = 10;
    carrier->mode = 1;
    weigh_sea(kAtSea, 10.5f, 5.0f);
    protect();
    EXPECT_NE(where(carrier), kAtSea);
    EXPECT_EQ(carrier->mode, 0);
    // The two strikes it had left become two intercepts. In the second half, where no voyage takes
    // place, the mode still drops to 0 but the strikes stay at 2.
    EXPECT_EQ(carrier->intercepts, 2);
    EXPECT_EQ(carrier->strikes, 0);
    EXPECT_EQ(carrier->action_points, 0);
    const std::vector<std::string> lines = lines_from("#PROTECTIVE_MOVEMENT=");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("(7): "), std::string::npos);

    // Without a port to make for it still stands down.
    TearDown();
    SetUp();
    without_german_ports();
    const Ref<Carrier> alone = german_ship<Carrier>(Game::carrier_id, kAtSea, 2);
    alone->carrier_strength = 10;
    alone->mode = 1;
    weigh_sea(kAtSea, 10.5f, 5.0f);
    protect();
    EXPECT_EQ(where(alone), kAtSea);
    EXPECT_EQ(alone->mode, 0);
    EXPECT_EQ(alone->strikes, 2);
}

// A plan does not hold a ship in a threatened port as it does a warship at sea. The enemy has to
// be at war and fully mobilized, so a French army at mobilization 99 moves nobody.
TEST_F(NavalProtection, ShipsLeaveAPortThatEnemyTroopsTouch) {
    struct Case {
        const char* what;
        int32_t kind;
        std::function<void(NavalProtection&, MapPosition)> enemy_beside;
        bool sails;
    };
    const Case cases[] = {
        {"a cruiser beside a French army", Game::cruiser_id,
         [](NavalProtection& f, MapPosition p) { f.enemy(Game::army_id, p); }, true},
        {"a submarine beside a French army", Game::sub_id,
         [](NavalProtection& f, MapPosition p) { f.enemy(Game::army_id, p); }, true},
        {"a French army not at war", Game::cruiser_id,
         [](NavalProtection& f, MapPosition p) {
             f.enemy(Game::army_id, p);
             // War is recorded in the lists of both countries, so it is ended on both sides.
             for (const int32_t id : {kOpportunityGermany, kOpportunityFrance})
                 for (const Ref<BelligerenceStruct>& b : *f.country(id).belligerence_list)
                     b->belligerence = 0;
         },
         false},
        {"a French army not fully mobilized", Game::cruiser_id,
         [](NavalProtection& f, MapPosition p) {
             f.enemy(Game::army_id, p);
             f.country(kOpportunityFrance).mobilization = 99;
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        const Ref<Unit> u = german_ship(c.kind, kStettin);
        const Ref<PlanEvent> plan = plan_at(Game::fleet_plan_id, kStettin);
        // A size of 2 makes the ship's departure visible: the plan shrinks to 1 and its entry on
        // the port's tile is cleared.
        plan->size = 2;
        c.enemy_beside(*this, free_beside(kStettin)->i_th(1));
        // Runs after the case has placed its army and changed war or mobilization, so that the
        // threatened port lists take all of it into account.
        assess();
        protect();
        EXPECT_EQ(game().unit_at(kStettin) != u, c.sails);
        if (c.sails) {
            EXPECT_TRUE(campaign().plan_map->item(kStettin).is_void());
            EXPECT_EQ(plan->size, 1);
            EXPECT_EQ(u->action_points, 0);
        }
    }
}

// Under fog of war a hidden French submarine lies beside the end of a damaged ship's voyage: in its
// attack mode it strikes first at a cruiser, never at a destroyer, and diving never.
TEST_F(NavalProtection, AHiddenSubmarineMetOnTheVoyage) {
    struct Case {
        int32_t kind;
        int32_t sub_mode;
        bool struck_first;
    };
    const Case cases[] = {
        {Game::cruiser_id, 0, true}, {Game::destroyer_id, 0, false}, {Game::cruiser_id, 1, false}};
    // Where the voyage ends without the submarine.
    german_ship(Game::cruiser_id, kAtSea)->strength = 3;
    protect();
    const Ref<PositionList> moved = make_ref<PositionList>();
    for (const ReplayEntry& e : replays.entries)
        if (e.type == 4) moved->extend(*e.end_position);
    // With more than one voyage it would be unclear beside which end the submarine belongs.
    ASSERT_EQ(moved->count(), 1);
    const MapPosition end = moved->first();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.kind) + " mode " + std::to_string(c.sub_mode));
        TearDown();
        SetUp();
        game().options->fog_of_war = true;
        campaign().fog_of_war_map->fill(0);
        const Ref<Unit> ship = german_ship(c.kind, kAtSea);
        ship->strength = 3;
        std::optional<MapPosition> lair;
        // Free water beside the end of the voyage. The ship's starting tile is passed over, and of
        // the others the last one is taken.
        const Ref<PositionList> water = game().adjacent_empty_water_tile_list(end);
        for (const MapPosition& p : *water)
            if (p != kAtSea) lair = p;
        ASSERT_TRUE(lair);
        const Ref<Sub> sub = put<Sub>(kOpportunityFrance, Game::sub_id, *lair);
        sub->mode = c.sub_mode;
        // The fog map is 0 everywhere else, so the submarine's tile is the one that is hidden.
        campaign().fog_of_war_map->put(1, *lair);
        protect();
        // A strike shows as an entry that is not a voyage and starts from the submarine's tile.
        // The single dialog is expected in all three cases, also where the submarine does not
        // strike.
        bool struck = false;
        for (const ReplayEntry& e : replays.entries)
            struck = struck || (e.type != 4 && e.start_position == *lair);
        EXPECT_EQ(struck, c.struck_first);
        EXPECT_EQ(ui().dialogs.size(), 1u);
    }
}

// The weakest ships first: the list runs from the strongest, and the first to sail takes the free
// berth in Stettin.
TEST_F(NavalProtection, TheLastListedShipSailsFirst) {
    campaign().resource_map->put(Ref<Resource>(), kKiel);
    game().movement_state_changed();
    const Ref<Unit> listed_first = german_ship(Game::cruiser_id, {6, 9});
    const Ref<Unit> listed_last = german_ship(Game::cruiser_id, {8, 9});
    // Equal strengths, and tiles one column to either side of Stettin, leave the order in the list
    // to decide who sails first.
    listed_first->strength = 2;
    listed_last->strength = 2;
    protect();
    const std::vector<std::string> voyages = moves();
    ASSERT_GE(voyages.size(), 1u);
    EXPECT_EQ(voyages[0].substr(0, 6), "4:8,9>");
    EXPECT_EQ(where(listed_last), kStettin);
}

// With Kiel gone the only port a ship in Stettin finds is its own: it stays, a submarine dived and a
// third of its action points short.
TEST_F(NavalProtection, AShipWhoseOnlyPortIsItsOwnStaysInIt) {
    campaign().resource_map->put(Ref<Resource>(), kKiel);
    game().movement_state_changed();
    const Ref<Unit> cruiser = german_ship(Game::cruiser_id, kStettin);
    // Kept to show that the cruiser loses no action points by staying, whereas the submarine in
    // the second half goes from 4 to 3 for its dive.
    const int32_t cruiser_points = cruiser->action_points;
    enemy(Game::army_id, free_beside(kStettin)->i_th(1));
    assess();
    protect();
    EXPECT_EQ(where(cruiser), kStettin);
    EXPECT_EQ(cruiser->action_points, cruiser_points);

    TearDown();
    SetUp();
    campaign().resource_map->put(Ref<Resource>(), kKiel);
    game().movement_state_changed();
    const Ref<Sub> sub = german_ship<Sub>(Game::sub_id, kStettin);
    sub->action_points = 4;
    enemy(Game::army_id, free_beside(kStettin)->i_th(1));
    assess();
    protect();
    EXPECT_EQ(where(sub), kStettin);
    EXPECT_EQ(sub->mode, 1);
    EXPECT_EQ(sub->action_points, 3);
    EXPECT_TRUE(moves().empty());
}

}  // namespace
}  // namespace qz7::testing
