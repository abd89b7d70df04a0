// What a replay tells and how long it waits: the pop-ups of the records with their texts and flags,
// only where the message settings ask for them, and the pauses of a shown, a quick and a hidden move.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "tests/window/replay_fixture.h"

namespace qz7::test {
namespace {

using qz7::testing::CampaignBuilder;

// Plays records under chosen window settings and checks which pop-ups open, in what order, with
// which text and country, and how long the playback waits. Pop-ups are scripted through
// `expect_popups` before `play()`, and what they showed is read from the returned list afterwards.
// The settings live in the one window that the cases of a table share, so a case that depends on a
// setting has to set it itself.
class ReplayMessageTest : public ReplayTest {
  protected:
    void SetUp() override {
        CampaignBuilder b(20, 14);
        start_replay(b);
        main().messages_ai_turn = true;
    }
    // Copies taken while a pop-up is open, because the window's one dialog object is read again
    // for the next.
    struct Shown {
        std::string text;
        int32_t country_id;
    };
    // The pop-ups the playback opens, while the test lets each close itself.
    std::shared_ptr<std::vector<Shown>> expect_popups(int n) {
        // Shared with the scripted handlers, which run during `play()`, long after this function
        // has returned; the caller sees the entries appear in the same vector. With `n` of 0
        // nothing is scripted and it stays empty.
        auto shown = std::make_shared<std::vector<Shown>>();
        for (int i = 0; i < n; ++i)
            nb->script.expect_modal("splash_message_dialog")
                .inspect([this, shown](plat::ui::Window&) {
                    shown->push_back(
                        {main().splash_message_dialog().message, main().splash_message_dialog().country_id});
                })
                .idle();
        return shown;
    }
    std::string text(const char* key) { return main().localized_text(key); }
};

TEST_F(ReplayMessageTest, EachRecordAnnouncesItselfWithItsTextAndFlag) {
    MainWindow& w = main();
    const std::string kind_name = w.unit_type_names().item(Game::paratroops_id);
    struct Case {
        const char* name;
        std::function<void()> setup;
        std::vector<std::string> texts;
        // Runs parallel to `texts`: entry i of both belongs to the i-th pop-up opened.
        std::vector<int32_t> flags;
    };
    const Case cases[] = {
        {"a drop onto a hidden enemy that shatters the paratroops",
         [&] {
             const Ref<Paratroops> p = place<Paratroops>(Game::paratroops_id, kAxis, {4, 6});
             p->prepared = true;
             // The unit's own name is emptied, and the text expected below carries the name of its
             // type.
             p->name.clear();
             place(Game::corps_id, kAllied, {7, 6});
             record(4, MapPosition{4, 6}, MapPosition{7, 6});
             // With 0 in the companion record the paratroops are reported shattered; the next row
             // passes 6 and expects the casualties text instead. The contact pop-up carries the
             // flag of the enemy found, the second that of the side that dropped.
             companion(4, 0);
         },
         {text("#SURPRISE_ENEMY_CONTACT="), kind_name + " " + text("#SHATTERED=")},
         {kAllied, kAxis}},
        {"a drop with landing casualties",
         [&] {
             place<Paratroops>(Game::paratroops_id, kAxis, {4, 6})->prepared = true;
             record(4, MapPosition{4, 6}, MapPosition{7, 6});
             companion(4, 6);
         },
         {kind_name + " " + text("#SUFFERS_LANDING_CASUALTIES=")},
         {kAxis}},
        {"an escort meets the interceptor",
         [&] {
             place<AirFleet>(Game::air_fleet_id, kAxis, {6, 5});
             place<AirFleet>(Game::air_fleet_id, kAllied, {11, 5});
             // One record opens two pop-ups, and the interceptor's comes first although the record
             // starts at the escort's tile.
             ReplayStruct& r = record(3, MapPosition{6, 5}, MapPosition{11, 5});
             r.value_1 = 10, r.value_2 = 8;
         },
         {text("#INTERCEPTORS="), text("#ESCORTS=")},
         {kAllied, kAxis}},
        {"defensive artillery",
         [&] {
             place<Artillery>(Game::artillery_id, kAllied, {11, 5});
             place(Game::corps_id, kAxis, {9, 5});
             ReplayStruct& r = record(14, MapPosition{11, 5}, MapPosition{9, 5});
             r.value_1 = 10, r.value_2 = 8;
         },
         {text("#DEFENSIVE_ARTILLERY=")},
         {kAllied}},
        {"a submarine dives",
         [&] {
             place(Game::destroyer_id, kAxis, {0, 5});
             place<Sub>(Game::sub_id, kAllied, {0, 7});
             // The flag is that of the submarine at the record's end, not of the destroyer that
             // found it.
             record(1, MapPosition{0, 5}, MapPosition{0, 7});
         },
         {text("#SUBMARINE_DIVES=")},
         {kAllied}},
        {"a declaration of war",
         [&] {
             game().country(12)->capitals_list->extend({13, 5});
             ReplayStruct& r = record(11);
             r.country_id = 12;
             // `value_1` is the country that declares and `country_id` the one attacked. The text
             // names the declarer first, but the flag is that of country 12.
             r.value_1 = kAxis;
         },
         {w.country_names().item(kAxis) + " " + text("#DECLARES_WAR_ON=") + " " + w.country_names().item(12)},
         {12}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        w.replay_list->wipe_out();
        campaign().unit_map->fill(Ref<Unit>());
        game().movement_state_changed();
        // The setup runs here and not while the table is built, so that its units and records land
        // on the map and list just emptied.
        c.setup();
        const auto shown = expect_popups(static_cast<int>(c.texts.size()));
        play();
        expect_script_done();
        // Stops the test on a wrong count, since the loop below indexes `shown` by the expected
        // number.
        ASSERT_EQ(shown->size(), c.texts.size());
        for (size_t i = 0; i < c.texts.size(); ++i) {
            EXPECT_EQ((*shown)[i].text, c.texts[i]);
            EXPECT_EQ((*shown)[i].country_id, c.flags[i]);
        }
    }
}

TEST_F(ReplayMessageTest, PopUpsFollowTheSettingsOfTheTurnTheyAreShownIn) {
    MainWindow& w = main();
    struct Case {
        const char* name;
        bool ai_turn, quick, messages_popups, messages_ai_turn, show_moves;
        bool popup;
    };
    // In the computer's turn a pop-up needs `messages_ai_turn`, shown moves and normal speed
    // together. On the player's side `messages_popups` alone decides, so the fifth row still gets
    // one with quick animation and hidden moves. The rows with messages off switch on the other
    // side's flag, which catches a mix-up of the two.
    const Case cases[] = {
        {"computer's turn", true, false, false, true, true, true},
        {"computer's turn, quick", true, true, false, true, true, false},
        {"computer's turn, its messages off", true, false, true, false, true, false},
        {"computer's turn, moves hidden", true, false, false, true, false, false},
        {"player's side, quick", false, true, true, false, false, true},
        {"player's side, messages off", false, false, false, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        w.replay_list->wipe_out();
        campaign().unit_map->fill(Ref<Unit>());
        game().movement_state_changed();
        // All five settings are written per row, as they would otherwise carry over from the row
        // before; this also overrides the flag set in `SetUp`.
        w.ai_turn = c.ai_turn;
        w.quick_animation = c.quick;
        w.messages_popups = c.messages_popups;
        w.messages_ai_turn = c.messages_ai_turn;
        w.show_moves = c.show_moves;
        place(Game::destroyer_id, kAxis, {0, 5});
        const Ref<Sub> sub = place<Sub>(Game::sub_id, kAllied, {0, 7});
        record(1, MapPosition{0, 5}, MapPosition{0, 7});
        const auto shown = expect_popups(c.popup ? 1 : 0);
        play();
        expect_script_done();
        EXPECT_EQ(shown->size(), c.popup ? 1u : 0u);
        // The dive itself must happen in all rows, including those that open no pop-up.
        EXPECT_EQ(sub->mode, 1);
    }
}

TEST_F(ReplayMessageTest, ARelocationPausesAtItsStartAndEndUnlessQuickOrHidden) {
    MainWindow& w = main();
    struct Case {
        const char* name;
        bool quick, show_moves;
        uint32_t milliseconds;
    };
    // The highlight's short pause at the start, the short pause at the end.
    const Case cases[] = {
        {"shown", false, true, 600}, {"quick", true, true, 100}, {"hidden", false, false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        w.replay_list->wipe_out();
        campaign().unit_map->fill(Ref<Unit>());
        game().movement_state_changed();
        w.quick_animation = c.quick;
        w.show_moves = c.show_moves;
        place(Game::corps_id, kAxis, {4, 4});
        record(6, MapPosition{4, 4}, MapPosition{6, 5});
        // The playback runs inside the measured call; placing the corps and adding the record stay
        // outside it.
        expect_wait([&] { play(); }, c.milliseconds);
        // The corps must arrive even when nothing was shown and no time passed.
        EXPECT_TRUE(game().has_unit({6, 5}));
    }
}

}  // namespace
}  // namespace qz7::test
