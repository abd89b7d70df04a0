/*
 * Checks how sound files become buffers: the menu and game sets, single loaders, releases, and
 * what happens with no device or a damaged file. make_sound gives an object with nothing loaded;
 * the set loaders then fill its named buffer members and rebuild buffer_list from them, with one
 * place for each row of buffer_rows. The tests compare the members, the list and the backend's
 * log, whose buffer numbers follow the order in which the buffers were made.
 */
#include <algorithm>

#include "../platform/audio/wav_fixture.h"
#include "sound_fixture.h"

namespace qz7::test {
namespace {

using namespace plat::dsound;

int loaded(const std::vector<SoundBufferRef>& list) {
    return static_cast<int>(std::count_if(list.begin(), list.end(), [](const SoundBufferRef& b) { return !!b; }));
}

TEST_F(SoundTest, MakeLeavesEverythingUnloadedAndTheListAbsent) {
    auto sound = make_sound();
    EXPECT_TRUE(sound->enabled());
    EXPECT_TRUE(sound->ds);
    EXPECT_EQ(sound->ds->cooperative_level(), DSSCL_PRIORITY);
    EXPECT_EQ(sound->parent_window, &window);
    // The list is absent here, not empty, so it may be dereferenced only after it has been built.
    EXPECT_FALSE(sound->buffer_list);
    EXPECT_FALSE(sound->battle1_buffer);
    EXPECT_EQ(Sound::buffer_rows().size(), 117u);
}

TEST_F(SoundTest, MenuSetLoadsSevenBuffersAndListsAllNamesInOrder) {
    auto sound = make_sound();
    sound->initialize_menu_sounds();
    ASSERT_TRUE(sound->buffer_list);
    const auto& list = *sound->buffer_list;
    ASSERT_EQ(list.size(), 117u);
    // The list keeps all 117 places in table order even with 110 of them empty, which is why a
    // sound can be looked up by a fixed index such as 24 or 65.
    EXPECT_EQ(loaded(list), 7);
    // Entry k belongs to the k-th name.
    EXPECT_EQ(list[24], sound->button_click_buffer);
    EXPECT_EQ(list[65], sound->intro_buffer);
    EXPECT_EQ(list[75], sound->menu_selection_buffer);
    EXPECT_TRUE(sound->intro_buffer && sound->theme_buffer && sound->load_buffer);
}

TEST_F(SoundTest, GameSetRemakesEveryBufferButCreditsIntroAndLoad) {
    auto sound = make_sound();
    sound->initialize_menu_sounds();
    // Copies are taken now because the game set overwrites members; the comparisons below need the
    // menu's buffers.
    SoundBufferRef intro = sound->intro_buffer, load = sound->load_buffer, click = sound->click_buffer;
    sound->initialize_game_sounds();
    EXPECT_EQ(loaded(*sound->buffer_list), 116);  // all but the credits
    EXPECT_FALSE(sound->credits_buffer);
    EXPECT_EQ(sound->intro_buffer, intro);
    EXPECT_EQ(sound->load_buffer, load);
    EXPECT_NE(sound->click_buffer, click);
}

TEST_F(SoundTest, BuffersGetTheirRowsFlagsAndExplosionsTwoSeconds) {
    auto sound = make_sound();
    sound->initialize_game_sounds();
    // The game set leaves the intro out, so its buffer has to be loaded separately before its
    // flags can be read.
    sound->initialize_intro_buffer();
    // DSBCAPS_CTRLVOLUME is needed for a buffer whose volume is changed, and DSBCAPS_GLOBALFOCUS
    // keeps chat and notify audible while another program has the focus.
    struct Case {
        SoundBufferRef buffer;
        uint32_t flags;
    } cases[] = {
        {sound->battle1_buffer, DSBCAPS_STATIC},
        {sound->intro_buffer, DSBCAPS_STATIC | DSBCAPS_CTRLVOLUME},
        {sound->theme_buffer, DSBCAPS_STATIC | DSBCAPS_CTRLVOLUME},
        {sound->timer_buffer, DSBCAPS_STATIC | DSBCAPS_CTRLVOLUME},
        {sound->chat_buffer, DSBCAPS_STATIC | DSBCAPS_GLOBALFOCUS},
        {sound->notify_buffer, DSBCAPS_STATIC | DSBCAPS_GLOBALFOCUS},
    };
    for (const Case& c : cases) EXPECT_EQ(c.buffer->flags(), c.flags);
    // 11025 bytes a second: two seconds whatever the file's length, 100 ms for the others.
    EXPECT_EQ(sound->explosion1_buffer->size_bytes(), 22050u);
    EXPECT_EQ(sound->explosion2_buffer->size_bytes(), 22050u);
    EXPECT_EQ(sound->explosion3_buffer->size_bytes(), 22050u);
    // 100 ms at 11025 bytes a second is 1102.5, cut to 1102.
    EXPECT_EQ(sound->battle1_buffer->size_bytes(), 1102u);
    // The third explosion sounds the first file in a buffer of its own.
    EXPECT_NE(sound->explosion3_buffer, sound->explosion1_buffer);
}

TEST_F(SoundTest, SingleLoaderLeavesTheListAsTheLastRebuild) {
    auto sound = make_sound();
    sound->initialize_menu_sounds();
    sound->initialize_credits_buffer();
    EXPECT_TRUE(sound->credits_buffer);
    // A single loader sets its member without rebuilding the list, so place 50, the credits, stays
    // empty until something rebuilds it.
    EXPECT_FALSE((*sound->buffer_list)[50]);
}

TEST_F(SoundTest, ReleaseStopsAPlayingBufferAndRebuildsOnlyWhenThereWasOne) {
    auto sound = make_sound();
    sound->initialize_menu_sounds();
    const int theme = 5;  // button click, click, hover click, intro, theme
    sound->play_theme();
    sound->release_theme_buffer();
    EXPECT_FALSE(sound->theme_buffer);
    EXPECT_FALSE((*sound->buffer_list)[103]);
    // A release logs no position operation: the buffer is given up, so there is nothing to rewind.
    EXPECT_EQ(ops_of(theme), (std::vector<std::string>{"play", "stop"}));
    // Not playing: released without a stop.
    sound->release_load_buffer();
    EXPECT_TRUE(ops_of(6).empty());
    // Nothing held: nothing happens, not even a rebuild.
    sound->buffer_list->at(0).reset();
    // The menu set does not load the credits, so this release finds no buffer.
    sound->release_credits_buffer();
    EXPECT_FALSE(sound->buffer_list->at(0));
}

TEST_F(SoundTest, MediaSoundUsesThePathAsGivenAndStaysOutOfTheList) {
    write_sound_file("media.wav", 200);
    auto sound = make_sound();
    sound->initialize_menu_sounds();
    sound->initialize_sound_buffer(sound_program_folder() + "Sound\\media.wav");
    ASSERT_TRUE(sound->sound_buffer);
    // 200 ms at 11025 bytes a second is 2205.
    EXPECT_EQ(sound->sound_buffer->size_bytes(), 2205u);
    SoundBufferRef first = sound->sound_buffer;
    sound->initialize_sound_buffer(sound_program_folder() + "Sound\\battle1.wav");
    EXPECT_NE(sound->sound_buffer, first);
    EXPECT_EQ(std::count(sound->buffer_list->begin(), sound->buffer_list->end(), sound->sound_buffer), 0);
}

// No sound device: the object stays silent, every switch reads as off, and nothing fails.
TEST_F(SoundTest, WithoutADeviceTheObjectRunsSilent) {
    // The failure has to be set before make_sound, which is where the device is opened.
    backend->audio_result = DSERR_NODRIVER;
    auto sound = make_sound();
    EXPECT_FALSE(sound->enabled());
    EXPECT_FALSE(sound->ds);
    sound->initialize_menu_sounds();
    sound->initialize_game_sounds();
    sound->initialize_sound_buffer(sound_program_folder() + "Sound\\battle1.wav");
    EXPECT_EQ(loaded(*sound->buffer_list), 0);
    // play_battle2 alone normally holds the game for 400 ms; with nothing to hear, none of these
    // calls may let time pass.
    const uint32_t before = now();
    sound->play_battle2();
    sound->play_intro();
    sound->play_media_sound();
    sound->play_air_fleet_attack1(unit(13, 7));
    sound->play_carrier_attack(unit(19));
    sound->play_attack_sound(9, 2, unit(9));
    sound->stop_all_sounds();
    sound->stop_music();
    EXPECT_EQ(now(), before);
    EXPECT_TRUE(backend->sound_log.empty());
    EXPECT_FALSE(sound->theme_playing());
    EXPECT_TRUE(sound->theme_missing());
    // What the settings switches read: no device, so both stay off whatever the settings say.
    SoundControl& control = *sound;
    EXPECT_FALSE(control.enabled());
}

// A damaged file leaves its sound out, says so once in the error log, and the game goes on.
TEST_F(SoundTest, DamagedFileIsSkippedAndLoggedOnce) {
    plat::testing_support::WavFormat format;
    std::string good = plat::testing_support::wav_bytes(format);
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"cut short", good.substr(0, good.size() / 2)},
        {"not a wave file", "RIFX" + good.substr(4)},
        {"empty", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::ofstream(sound_program_folder() + "Sound/battle2.wav", std::ios::binary) << c.bytes;
        // The old log is removed so that the count below sees only this case's entry.
        std::filesystem::remove_all(sound_program_folder() + "ERROR");
        auto sound = make_sound();
        sound->initialize_game_sounds();
        sound->initialize_game_sounds();  // a second game start reads the file again
        EXPECT_FALSE(sound->battle2_buffer);
        EXPECT_TRUE(sound->battle3_buffer);
        EXPECT_EQ(sound->skipped_sounds().count("battle2"), 1u);
        const std::string log = read_error_log();
        EXPECT_NE(log.find("FAILED(sound: initialize_battle2_buffer):  "), std::string::npos);
        // The first and last place of FAILED being the same means one entry, although the file was
        // read at both game starts.
        EXPECT_EQ(log.find("FAILED"), log.rfind("FAILED")) << log;
        // The skipped sound plays nothing and holds nothing; the others still sound.
        const uint32_t before = now();
        sound->play_battle2();
        EXPECT_EQ(now(), before);
        sound->play_battle3();
        EXPECT_EQ(now(), before + 300);
    }
    // A good file of 100 ms is put back, as this test wrote over the one in the sound folder.
    write_sound_file("battle2.wav", 100);
}

TEST_F(SoundTest, FortyFourKilohertzStereoFileKeepsItsFormat) {
    // Two channels of 16 bits at 44100 Hz make 176400 bytes a second, so the two seconds an
    // explosion gets are 352800 bytes, although the file holds only 4410 samples a channel, or 100
    // ms.
    plat::testing_support::WavFormat format{2, 44100, 16, 4410};
    std::ofstream(sound_program_folder() + "Sound/explosion2.wav", std::ios::binary)
        << plat::testing_support::wav_bytes(format);
    auto sound = make_sound();
    sound->initialize_explosion2_buffer();
    EXPECT_EQ(sound->explosion2_buffer->format().samples_per_sec, 44100u);
    EXPECT_EQ(sound->explosion2_buffer->size_bytes(), 2u * 176400u);
    write_sound_file("explosion2.wav", 100);
}

}  // namespace
}  // namespace qz7::test
