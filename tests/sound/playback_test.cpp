/*
 * Checks which buffer a play call starts and how long the call holds the game, also when buffers
 * are lost, stopped or not loaded. Play methods mostly run inside held(), which measures how far
 * the fake clock moved; played() then gives the numbers of the buffers started. Sound and wait are
 * separate results, and one may come without the other. Buffers marked with lose() stay lost until
 * a test clears or replaces the backend's set.
 */
#include "sound_fixture.h"

namespace qz7::test {
namespace {

class Playback : public GameSoundTest {
  protected:
    void lose(std::string_view name) { backend->lost_sound_buffers.insert(game_set_number(name)); }
    // How long a call held the game.
    template <class F>
    uint32_t held(F f) {
        const uint32_t before = now();
        f();
        return now() - before;
    }
};

// A wait of 0 means the call starts the sound and returns at once, while it still plays.
TEST_F(Playback, FixedSoundsPlayOnceAndHoldTheirTime) {
    struct Case {
        void (Sound::*play)();
        const char* name;
        uint32_t wait;
    } cases[] = {
        {&Sound::play_battle1, "battle1", 300},
        {&Sound::play_battle2, "battle2", 400},
        {&Sound::play_battle10, "battle10", 200},
        {&Sound::play_naval_attack, "naval_attack", 800},
        {&Sound::play_torpedo_attack, "torpedo_attack", 1000},
        {&Sound::play_fortification_destroyed1, "fortification_destroyed1", 1400},
        {&Sound::play_fortification_destroyed2, "fortification_destroyed2", 1250},
        {&Sound::play_storm2, "storm2", 600},
        {&Sound::play_paratroops_transport, "paratroops_transport", 200},
        {&Sound::play_button_click, "button_click", 200},
        {&Sound::play_rail_gun_attack, "rail_gun_attack", 0},
        {&Sound::play_click, "click", 0},
        {&Sound::play_theme, "theme", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        backend->sound_log.clear();
        EXPECT_EQ(held([&] { (sound.get()->*c.play)(); }), c.wait);
        EXPECT_EQ(played(), std::vector<int>{game_set_number(c.name)});
    }
}

TEST_F(Playback, LostBufferIsSkippedWithoutWaitButAPlayingOneStillHolds) {
    lose("battle2");
    EXPECT_EQ(held([&] { sound->play_battle2(); }), 0u);
    EXPECT_TRUE(played().empty());
    backend->lost_sound_buffers.clear();
    // The theme is long; asked again while it plays it goes on, with the play request logged.
    sound->play_theme();
    EXPECT_TRUE(sound->theme_playing());
    sound->play_theme();
    // The second request neither stops nor rewinds the buffer, so no stop or position appears
    // between the two plays.
    EXPECT_EQ(ops_of(game_set_number("theme")), (std::vector<std::string>{"play", "play"}));
    EXPECT_FALSE(sound->theme_buffer->get_status() & plat::dsound::DSBSTATUS_LOOPING);
}

// The level decides between the own sound and the jet: 4 keeps air_fleet_attack1 with 800 ms, 5
// gives jet_attack with 1000. The unit is of kind 13 even for the bomber methods, since the method
// called and not the kind selects the sound.
TEST_F(Playback, AircraftSoundLikeJetsFromLevelFive) {
    struct Case {
        void (Sound::*play)(const Ref<Unit>&);
        int32_t level;
        const char* sounding;
        uint32_t wait;
    } cases[] = {
        {&Sound::play_air_fleet_attack1, 4, "air_fleet_attack1", 800},
        {&Sound::play_air_fleet_attack1, 5, "jet_attack", 1000},
        {&Sound::play_bomber_attack2, 3, "bomber_attack2", 600},
        {&Sound::play_bomber_attack2, 7, "jet_bomber", 1000},
        {&Sound::play_tactical_bomber_attack1, 6, "jet_bomber", 1000},
        // Bomber movements use the jet bomber, not the jet movement.
        {&Sound::play_bomber_movement1, 5, "jet_bomber", 0},
        {&Sound::play_tactical_bomber_movement2, 5, "jet_bomber", 0},
        {&Sound::play_air_fleet_movement2, 9, "jet_movement", 0},
        {&Sound::play_escorts1, 5, "jet_escorts", 0},
        {&Sound::play_interceptors2, 1, "interceptors2", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sounding);
        backend->sound_log.clear();
        EXPECT_EQ(held([&] { (sound.get()->*c.play)(unit(13, c.level)); }), c.wait);
        EXPECT_EQ(played(), std::vector<int>{game_set_number(c.sounding)});
    }
}

TEST_F(Playback, LostOwnBufferSilencesTheJetButALostJetStillHolds) {
    // The method's own buffer is looked at first, so its loss ends the call even at level 7, where
    // jet_bomber would have sounded.
    lose("bomber_attack2");
    EXPECT_EQ(held([&] { sound->play_bomber_attack2(unit(15, 7)); }), 0u);
    EXPECT_TRUE(played().empty());
    // The assignment replaces the whole set, so bomber_attack2 is usable again and the call gets
    // as far as the jet, whose 1000 ms pass in silence.
    backend->lost_sound_buffers = {game_set_number("jet_bomber")};
    EXPECT_EQ(held([&] { sound->play_bomber_attack2(unit(15, 7)); }), 1000u);
    EXPECT_TRUE(played().empty());
}

// Mode 0 gives carrier_attack or, from level 5, jet_attack; modes 1 and 2 use the bomber sounds
// instead.
TEST_F(Playback, CarrierAttackByModeAndLevel) {
    struct Case {
        int32_t mode, level;
        const char* sounding;
        uint32_t wait;
    } cases[] = {
        {1, 3, "tactical_bomber_attack1", 600},
        {2, 6, "jet_bomber", 1000},
        {0, 4, "carrier_attack", 800},
        {0, 5, "jet_attack", 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sounding);
        backend->sound_log.clear();
        Ref<Unit> carrier = unit(19, c.level);
        carrier.cast<Carrier>()->mode = c.mode;
        EXPECT_EQ(held([&] { sound->play_carrier_attack(carrier); }), c.wait);
        EXPECT_EQ(played(), std::vector<int>{game_set_number(c.sounding)});
    }
    lose("carrier_attack");
    backend->sound_log.clear();
    // Mode 1 would play tactical_bomber_attack1, which is not lost, yet the loss of carrier_attack
    // silences it as well.
    for (int32_t mode : {0, 1}) {
        Ref<Unit> carrier = unit(19, 2);
        carrier.cast<Carrier>()->mode = mode;
        EXPECT_EQ(held([&] { sound->play_carrier_attack(carrier); }), 0u);
    }
    EXPECT_TRUE(played().empty());
}

TEST_F(Playback, StopAllSoundsSparesTheMusicAndRewindsTheRest) {
    // battle1 lasts 100 ms and play_battle1 holds the game for 300, so it would be over before
    // stop_all_sounds; starting the buffers directly avoids the wait.
    sound->theme_buffer->play(0);
    sound->timer_buffer->play(0);
    sound->battle1_buffer->play(0);
    backend->sound_log.clear();
    sound->stop_all_sounds();
    const std::vector<std::string> stopped{"stop", "position"};
    EXPECT_EQ(ops_of(game_set_number("timer")), stopped);
    EXPECT_EQ(ops_of(game_set_number("battle1")), stopped);
    EXPECT_TRUE(ops_of(game_set_number("theme")).empty());
    EXPECT_TRUE(sound->theme_playing());
    EXPECT_FALSE(sound->timer_playing());
}

TEST_F(Playback, ArtilleryFirstSilencesTheEffectsEvenWhenItsOwnBufferIsLost) {
    sound->theme_buffer->play(0);
    sound->chat_buffer->play(0);
    lose("artillery_attack1");
    backend->sound_log.clear();
    // The other effects are stopped before the own buffer is checked, so chat falls silent
    // although nothing new is played.
    EXPECT_EQ(held([&] { sound->play_artillery_attack1(); }), 0u);
    EXPECT_EQ(ops_of(game_set_number("chat")), (std::vector<std::string>{"stop", "position"}));
    EXPECT_TRUE(played().empty());
    EXPECT_TRUE(sound->theme_playing());
    backend->lost_sound_buffers.clear();
    EXPECT_EQ(held([&] { sound->play_artillery_attack2(); }), 800u);
    EXPECT_EQ(played(), std::vector<int>{game_set_number("artillery_attack2")});
}

// A sound that is not loaded although the device works is a fault of the caller: the failure
// handler ends the program under the routine's name.
TEST_F(Playback, PlayingAnUnloadedSoundIsReportedAsAFailure) {
    // EXPECT_EXIT runs the block in a child process, so the exit does not end the test run; the
    // error log is a file, which is why the entry can be read here afterwards.
    EXPECT_EXIT(
        {
            auto fresh = make_sound();
            fresh->play_click();
        },
        ::testing::ExitedWithCode(1), "");
    // A sound skipped for a damaged file is treated differently: it is on record in
    // skipped_sounds, and its play call returns without failing.
    EXPECT_NE(read_error_log().find("FAILED(play_sound):  "), std::string::npos);
}

}  // namespace
}  // namespace qz7::test
