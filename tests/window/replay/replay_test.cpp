// The playback of the replay list: the walk with its progress dots, companions consumed, a playback
// the player ends from a pop-up; and that showing the computer's moves or not changes nothing on the
// map, while hiding them draws nothing.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/deep.h"
#include "tests/window/replay_fixture.h"

namespace qz7::test {
namespace {

using qz7::testing::CampaignBuilder;

// The corps at {4, 4} gives the records a unit to move, and start_replay() leaves the list empty.
// A test appends records, adjusts the window's switches, calls play() and then looks at the map
// and at what is left of the list.
class ReplayLoopTest : public ReplayTest {
  protected:
    void SetUp() override {
        CampaignBuilder b(20, 14);
        b.unit<LandUnit>(Game::corps_id, kAxis, {4, 4});
        start_replay(b);
    }
    // The progress texts written since the recorder was cleared, each once.
    std::vector<std::string> dots() {
        std::vector<std::string> out;
        // An empty text also gives npos, so it has to be ruled out first. Only neighbours are
        // compared: a text drawn twice running counts once, but ".." is listed again when it comes
        // back after ".".
        for (const plat::gfx::TextDrawn& t : nb->texts)
            if (!t.text.empty() && t.text.find_first_not_of('.') == std::string::npos &&
                (out.empty() || out.back() != t.text))
                out.push_back(t.text);
        return out;
    }
};

TEST_F(ReplayLoopTest, AnEmptyListDrawsNothingAndLeavesThePlaybackFlagDown) {
    BlitRecorder recorder;
    expect_wait([&] { play(); }, 0);
    EXPECT_TRUE(recorder.blits().empty());
    EXPECT_FALSE(main().animating_replay);
}

TEST_F(ReplayLoopTest, ProgressDotsRunFromTwoToSixAndBackOnlyInAGameBetweenPeople) {
    const std::string before = map_state();
    struct Case {
        const char* name;
        bool ai;
        std::vector<std::string> shown;
    };
    // Seven records give seven texts in the first case: two dots up to six, then one and two, so
    // the count starts over at one after six. Against the computer the same list draws none.
    const Case cases[] = {
        {"e-mail game", false, {"..", "...", "....", ".....", "......", ".", ".."}},
        {"against the computer", true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game().options->ai = c.ai;
        // Playing leaves these records in the list, so without this the second case would play
        // fourteen and fail the count of 7.
        main().replay_list->wipe_out();
        for (int i = 0; i < 7; ++i) record(18, MapPosition{4, 4}, MapPosition{5, 4}).value_1 = 3;
        nb->texts.clear();
        play();
        EXPECT_EQ(dots(), c.shown);
        EXPECT_EQ(main().replay_list->count(), 7);
        EXPECT_TRUE(main().replay_list->after());
        EXPECT_EQ(map_state(), before) << "an unknown type changes nothing";
    }
}

TEST_F(ReplayLoopTest, ACompanionIsUsedOnceAndAMainRecordLastInTheListPlaysWithoutOne) {
    MainWindow& w = main();
    // An unloading with its companion, then a relocation, then an unloading with none behind it.
    const Ref<Transport> t = place<Transport>(Game::transport_id, kAxis, {3, 6});
    const Ref<LandUnit> corps = qz7::testing::make_unit<LandUnit>(Game::corps_id, kAxis);
    t->unit = corps;
    t->strength = 8;
    record(5, MapPosition{3, 6}, MapPosition{4, 6});
    // A companion has the type of its main record, no positions, and stands directly behind it.
    // Its value_1 is the strength the corps lands with: 6, although the transport is at 8.
    companion(5, 6);
    record(6, MapPosition{4, 4}, MapPosition{6, 4});
    const Ref<Transport> last = place<Transport>(Game::transport_id, kAxis, {3, 8});
    last->unit = qz7::testing::make_unit<LandUnit>(Game::corps_id, kAxis);
    last->strength = 9;
    // Nothing follows this record, so the lookup for a companion must cope with the end of the
    // list; the corps then takes the 9 of its transport.
    record(5, MapPosition{3, 8}, MapPosition{4, 8});
    play();
    EXPECT_EQ(w.replay_list->count(), 3) << "the companion was removed";
    EXPECT_EQ(game().unit_at({4, 6}), corps);
    EXPECT_EQ(corps->strength, 6);
    EXPECT_TRUE(game().has_unit({6, 4}));
    EXPECT_EQ(game().unit_at({4, 8})->strength, 9) << "no companion: the transport's strength";
    EXPECT_FALSE(w.animating_replay);
}

TEST_F(ReplayLoopTest, LeavingTheGameFromAPopUpEndsThePlaybackThere) {
    MainWindow& w = main();
    // start_replay() sets up the computer's turn without its messages. Here it is the player's
    // turn in a game between people, with both message switches on, and the type 11 record opens a
    // splash dialog.
    w.messages_ai_turn = true;
    game().options->ai = false;
    w.ai_turn = false;
    w.messages_popups = true;
    game().country(kAllied)->capitals_list->extend({14, 5});
    record(11).country_id = kAllied;
    w.replay_list->i_th(1)->value_1 = kAxis;
    record(6, MapPosition{4, 4}, MapPosition{6, 4});
    // The flag goes up while the dialog is open, in the middle of the playback, with the
    // relocation still to come.
    nb->script.expect_modal("splash_message_dialog")
        .inspect([&](plat::ui::Window&) { w.user_terminated = true; })
        .idle();
    play();
    expect_script_done();
    EXPECT_FALSE(w.animating_replay);
    EXPECT_TRUE(game().has_unit({4, 4})) << "the record after the pop-up was not played";
    w.user_terminated = false;
}

TEST_F(ReplayLoopTest, APositionTwoColumnsInsideTheViewIsNotNearItsEdge) {
    MainWindow& w = main();
    const int32_t x0 = w.map_offset_x, y0 = w.map_offset_y + 4;
    EXPECT_TRUE(w.position_near_map_edge({x0 + 1, y0}));
    EXPECT_FALSE(w.position_near_map_edge({x0 + 2, y0}));
    // With n visible columns the last is x0 + n - 1. For n = 20 and x0 = 0, columns 1 and 18 are
    // near the edge while 2 and 17 are not, so both sides have the same margin.
    EXPECT_TRUE(w.position_near_map_edge({x0 + w.max_visible_horizontal_tiles() - 2, y0}));
    EXPECT_FALSE(w.position_near_map_edge({x0 + w.max_visible_horizontal_tiles() - 3, y0}));
}

// One list of every type the fixture map can hold, played shown and hidden, quick and slow, from the
// same campaign: the map ends the same, and hidden it draws and waits nothing.
class ReplayInvarianceTest : public ReplayTest {
  protected:
    void SetUp() override {
        CampaignBuilder b(20, 14);
        // Each unit placed here is the source or target of a record in moves_and_fire() or list(),
        // so a position changed here must be changed there as well.
        b.unit<LandUnit>(Game::corps_id, kAxis, {4, 3});
        b.unit<AirFleet>(Game::air_fleet_id, kAxis, {4, 5});
        b.unit<Paratroops>(Game::paratroops_id, kAxis, {3, 7});
        b.unit<LandUnit>(Game::corps_id, kAxis, {6, 8});
        b.unit<LandUnit>(Game::corps_id, kAxis, {9, 4});
        b.unit<LandUnit>(Game::corps_id, kAllied, {10, 4});
        b.unit<AirFleet>(Game::air_fleet_id, kAllied, {11, 6});
        b.unit<AirFleet>(Game::strategic_bombers_id, kAxis, {8, 6});
        b.unit<LandUnit>(Game::corps_id, kAllied, {10, 6});
        b.unit<Artillery>(Game::artillery_id, kAllied, {11, 3});
        b.unit<LandUnit>(Game::corps_id, kAxis, {9, 3});
        b.unit<LandUnit>(Game::corps_id, kAllied, {10, 3});
        b.unit<Transport>(Game::transport_id, kAxis, {0, 5});
        b.unit<Sub>(Game::sub_id, kAllied, {19, 7});
        b.unit<LandUnit>(Game::corps_id, kAxis, {7, 2});
        b.resource(Game::city_id, {10, 6});
        start_replay(b);
        game().options->fog_of_war = true;
        game().calculate_fog_of_war(true);
        game().calculate_ai_fog_of_war(true);
        Ref<Paratroops> para = unit(3, 7).as<Paratroops>();
        para->prepared = true;
        unit(0, 5).as<Transport>()->unit = qz7::testing::make_unit<LandUnit>(Game::corps_id, kAxis);
        unit(0, 5)->strength = 7;
        original_ = deep_copy(game().campaign);
    }
    // The moves (a relocation, a flight, a drop with its landing, a walk) and the fire of the middle
    // of the map: defensive fire and the attack after it, an interception and the bombardment after it.
    void moves_and_fire() {
        record(6, MapPosition{4, 3}, MapPosition{6, 3});
        record(4, MapPosition{4, 5}, MapPosition{6, 5});
        record(4, MapPosition{3, 7}, MapPosition{5, 7});
        // Belongs to the drop above and must directly follow it; the flight and the walk, though
        // of the same type, have none.
        companion(4, 4);
        record(4, MapPosition{6, 8}, MapPosition{7, 8});
        ReplayStruct& fire = record(14, MapPosition{11, 3}, MapPosition{9, 3});
        fire.value_1 = 10, fire.value_2 = 6;
        ReplayStruct& attack = record(0, MapPosition{9, 3}, MapPosition{10, 3});
        // A value_2 of 0 takes the defender off the map: {10, 3} is empty afterwards.
        attack.value_1 = 5, attack.value_2 = 0;
        ReplayStruct& intercept = record(2, MapPosition{11, 6}, MapPosition{8, 6});
        intercept.value_1 = 8, intercept.value_2 = 4;
        ReplayStruct& bomb = record(0, MapPosition{8, 6}, MapPosition{10, 6});
        bomb.value_1 = 4, bomb.value_2 = 6;
        // A bombardment of a held town takes two records of type 0: the one above with the
        // positions, and this one without them, which carries the unit on the town.
        ReplayStruct& hit = record(0);
        hit.value_2 = 7;
        hit.unit = unit(10, 6);
    }
    void list() {
        moves_and_fire();
        ReplayStruct& kill = record(0, MapPosition{9, 4}, MapPosition{10, 4});
        kill.value_1 = 9, kill.value_2 = 0;
        record(5, MapPosition{0, 5}, MapPosition{1, 5});
        companion(5, 5);
        record(8, MapPosition{7, 2}).value_1 = 3;
        ReplayStruct& placed = record(20, std::nullopt, MapPosition{5, 10});
        placed.unit = qz7::testing::make_unit<LandUnit>(Game::corps_id, kAxis);
        ReplayStruct& arrival = record(13, MapPosition{3, 10});
        arrival.unit = qz7::testing::make_unit<LandUnit>(Game::army_id, kAxis);
        // The attack on the submarine, its departure from {19, 7} and its arrival at {18, 9} make
        // up one dive. An arrival gives its tile as the start position, a placement as the end
        // position.
        record(1, MapPosition{8, 6}, MapPosition{19, 7});
        record(7, MapPosition{19, 7});
        ReplayStruct& dived = record(13, MapPosition{18, 9});
        dived.unit = qz7::testing::make_unit<Sub>(Game::sub_id, kAllied);
        dived.unit->strength = 10;
    }
    struct Mode {
        const char* name;
        bool show_moves, quick;
    };
    std::string play_in(const Mode& m) {
        MainWindow& w = main();
        // Copying keeps original_ unplayed for the next run. It must come before list(), whose hit
        // record refers to the unit then standing at {10, 6}; built earlier, that record would
        // hold a unit of the replaced campaign.
        game().campaign = deep_copy(original_);
        w.replay_list->wipe_out();
        list();
        w.show_moves = m.show_moves;
        w.quick_animation = m.quick;
        play();
        return map_state();
    }
    Ref<Campaign> original_;
};

TEST_F(ReplayInvarianceTest, ShownOrHiddenQuickOrNotTheMapEndsTheSame) {
    const Mode modes[] = {{"shown", true, false},
                          {"shown quick", true, true},
                          {"hidden", false, false},
                          {"hidden quick", false, true}};
    game().campaign = deep_copy(original_);
    const std::string before = map_state();
    const std::string shown = play_in(modes[0]);
    // Without this a playback that did nothing would pass, as untouched maps are equal too.
    EXPECT_NE(shown, before);
    // The first mode runs again and is compared with its own earlier result, so a playback that
    // varies from run to run is caught as well.
    for (const Mode& m : modes) {
        SCOPED_TRACE(m.name);
        EXPECT_EQ(play_in(m), shown);
    }
}

TEST_F(ReplayInvarianceTest, HiddenMovesAwayFromTheViewsEdgeDrawNothingAndWaitNothing) {
    MainWindow& w = main();
    for (const bool quick : {true, false}) {
        SCOPED_TRACE(quick ? "quick" : "not quick");
        game().campaign = deep_copy(original_);
        w.replay_list->wipe_out();
        moves_and_fire();
        record(8, MapPosition{7, 2}).value_1 = 3;
        record(20, std::nullopt, MapPosition{6, 6}).unit =
            qz7::testing::make_unit<LandUnit>(Game::corps_id, kAxis);
        record(13, MapPosition{3, 5}).unit = qz7::testing::make_unit<LandUnit>(Game::army_id, kAxis);
        // Checks the premise of the test: every recorded position must be clear of the view's
        // edge. Companions and the hit record have no positions and are passed over.
        for (const Ref<ReplayStruct>& r : *w.replay_list)
            for (const auto& p : {r->start_position, r->end_position})
                if (p) {
                    ASSERT_FALSE(w.position_near_map_edge(*p)) << p->x << "," << p->y;
                }
        hide_moves();
        w.quick_animation = quick;
        BlitRecorder recorder;
        expect_wait([&] { play(); }, 0);
        EXPECT_EQ(recorder.blits().size(), 0u);
        // Drawing nothing must not mean playing nothing, so the results of a relocation, a walk
        // and the attack are looked up.
        EXPECT_EQ(game().unit_at({6, 3})->id, Game::corps_id);
        EXPECT_EQ(game().unit_at({7, 8})->id, Game::corps_id);
        EXPECT_FALSE(game().has_unit({10, 3}));
    }
}

}  // namespace
}  // namespace qz7::test
