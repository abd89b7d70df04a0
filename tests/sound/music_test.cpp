#include "sound_fixture.h"

namespace qz7::test {
namespace {

using namespace plat::dsound;

class Music : public SoundTest {
  protected:
    void SetUp() override {
        SoundTest::SetUp();
        sound = make_sound();
        sound->initialize_menu_sounds();
        backend->sound_log.clear();
    }
    // Menu set order: button click, click, hover click, intro, theme, load, menu selection.
    static constexpr int intro = 4, theme = 5, load = 6;
    std::vector<int64_t> volumes_of(int buffer) {
        std::vector<int64_t> v;
        for (const auto& op : backend->sound_log)
            if (op.buffer == buffer && op.op == "volume") v.push_back(op.value);
        return v;
    }
    std::shared_ptr<Sound> sound;
};

TEST_F(Music, QueriesTellPlayingFromSilentAndMissing) {
    EXPECT_FALSE(sound->intro_playing());
    EXPECT_FALSE(sound->intro_missing());
    sound->play_intro();
    EXPECT_TRUE(sound->intro_playing());
    // The piece plays once and ends by itself.
    backend->advance(3000);
    EXPECT_FALSE(sound->intro_playing());
    sound->release_intro_buffer();
    EXPECT_TRUE(sound->intro_missing());
    EXPECT_FALSE(sound->intro_playing());
    EXPECT_TRUE(sound->timer_playing() == false);
    backend->sound_buffers_lost = true;
    sound->play_theme();
    EXPECT_FALSE(sound->theme_playing());
}

// The main screen's music timer: once the intro is over the theme is loaded where missing, played,
// and started again each time it ends.
TEST_F(Music, ThemeFollowsTheIntroAndStartsAgainWhenItEnds) {
    sound->play_intro();
    int theme_starts = 0;
    for (int tick = 0; tick < 200; ++tick) {  // 11 s of 55 ms ticks
        if ((sound->intro_missing() || !sound->intro_playing()) && !sound->theme_playing()) {
            if (sound->theme_missing()) sound->initialize_theme_buffer();
            if (sound->load_missing()) sound->initialize_load_buffer();
            sound->play_theme();
            ++theme_starts;
            if (!sound->intro_missing()) sound->release_intro_buffer();
        }
        backend->advance(55);
    }
    // 3 s of intro, then 8 s of theme: three starts of a 3 s piece.
    EXPECT_EQ(theme_starts, 3);
    EXPECT_TRUE(sound->intro_missing());
}

TEST_F(Music, StopRewindsOnlyWhatPlays) {
    sound->stop_intro();
    sound->stop_theme();
    EXPECT_TRUE(backend->sound_log.empty());
    sound->play_theme();
    backend->advance(100);
    sound->stop_theme();
    EXPECT_EQ(ops_of(theme), (std::vector<std::string>{"play", "stop", "position"}));
    EXPECT_EQ(sound->theme_buffer->get_current_position(), 0u);
}

TEST_F(Music, LoadFadesInHundredAndTenStepsOneMillisecondApart) {
    sound->play_load();
    const uint32_t start = now();
    sound->fade_out_load();
    std::vector<int64_t> volumes = volumes_of(load);
    ASSERT_EQ(volumes.size(), 110u);
    EXPECT_EQ(volumes[0], -50);
    EXPECT_EQ(volumes[99], -5000);
    EXPECT_EQ(volumes[100], -5500);
    EXPECT_EQ(volumes[109], -10000);
    EXPECT_EQ(now() - start, 110u);
    EXPECT_FALSE(sound->load_playing());
    EXPECT_EQ(sound->load_buffer->get_current_position(), 0u);
    EXPECT_EQ(sound->load_buffer->get_volume(), DSBVOLUME_MIN);
}

// A load buffer faded before and played again starts below the targets: the fade stays within
// the volume range and still ends stopped and rewound.
TEST_F(Music, FadeOfAnAlreadyLowBufferStaysInRange) {
    struct Case {
        int32_t start;
        size_t steps;
    } cases[] = {{-10000, 0}, {-7777, 5}, {-4990, 11}, {-25, 110}};
    for (const Case& c : cases) {
        sound->load_buffer->set_volume(c.start);
        sound->play_load();
        backend->sound_log.clear();
        sound->fade_out_load();
        std::vector<int64_t> volumes = volumes_of(load);
        EXPECT_EQ(volumes.size(), c.steps) << c.start;
        for (int64_t v : volumes) EXPECT_TRUE(v >= DSBVOLUME_MIN && v <= 0);
        EXPECT_FALSE(sound->load_playing());
        EXPECT_EQ(sound->load_buffer->get_volume(), DSBVOLUME_MIN);
    }
}

TEST_F(Music, StopMusicLeavesASilentLoadBufferAlone) {
    sound->play_intro();
    sound->play_theme();
    sound->stop_music();
    EXPECT_FALSE(sound->intro_playing());
    EXPECT_FALSE(sound->theme_playing());
    EXPECT_TRUE(volumes_of(load).empty());
    EXPECT_TRUE(ops_of(load).empty());
}

TEST_F(Music, ReleaseMediaSoundEmptiesEvenWhilePlaying) {
    sound->release_media_sound();
    EXPECT_TRUE(backend->sound_log.empty());
    sound->initialize_sound_buffer(sound_program_folder() + "Sound\\theme.wav");
    sound->play_media_sound();
    const int media = 8;
    sound->release_media_sound();
    EXPECT_FALSE(sound->sound_buffer);
    EXPECT_EQ(ops_of(media), (std::vector<std::string>{"play", "stop"}));
}

}  // namespace
}  // namespace qz7::test
