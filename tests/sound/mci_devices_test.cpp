/*
 * Checks the wave and video devices against the fake backend: opening, status queries, play, stop,
 * close and the notices sent when a command ends. NoticeWindow collects those notices, and run_for
 * moves the clock and handles messages, so a notice is seen only after time has been run. The
 * tests give each device its parent window before opening it. Failure shows in the device's error
 * member, and queries on a device that is not open answer zero or an empty rectangle.
 */
#include "sound/mci_devices.h"

#include "../platform/audio/wav_fixture.h"
#include "platform/ui/window_system.h"
#include "sound_fixture.h"

namespace qz7::test {
namespace {

using namespace plat::mci;
using plat::ui::Msg;

// A window that keeps the end notices it is sent.
class NoticeWindow : public plat::ui::Window {
  public:
    bool on_other_message(const Msg& m) override {
        if (m.message != plat::ui::MM_MCINOTIFY) return false;
        notices.push_back(static_cast<uint32_t>(m.wparam));
        return true;
    }
    std::vector<uint32_t> notices;
};

class MciDevices : public SoundTest {
  protected:
    void SetUp() override {
        SoundTest::SetUp();
        ASSERT_TRUE(owner.create({"notice", 0, 0, 32512}, "", nullptr, plat::ui::WS_POPUP, 0, {0, 0, 160, 120}));
        owner.show(1);
        trailer = sound_program_folder() + "trailer.avi";
        std::ofstream(trailer) << "RIFF";
        // Ten pictures of 160 by 120 shown for 100 ms each, so the trailer lasts one second; the
        // file itself holds only four letters, and what plays comes from this entry.
        backend->videos[trailer] = {{160, 120}, 10, 100};
    }
    void TearDown() override {
        owner.destroy();
        SoundTest::TearDown();
    }
    // Lets the fake clock run, handling messages as the main loop would.
    void run_for(uint32_t milliseconds) {
        const uint32_t end = now() + milliseconds;
        // The signed difference keeps the loop right when the 32-bit clock wraps: from 0xFFFFFFF0,
        // 32 ms end at 0x10, a smaller number, yet end - now() is still 32.
        while (static_cast<int32_t>(end - now()) > 0) {
            // Steps of at most 10 ms let messages be handled in between; 25 ms run as 10, 10 and
            // 5.
            backend->advance(std::min<uint32_t>(10, end - now()));
            while (plat::ui::windows().process_pending_message()) {
            }
        }
    }
    NoticeWindow owner;
    std::string trailer;
};

TEST_F(MciDevices, WaveDeviceAnswersTheFormatAndClosesItself) {
    plat::testing_support::WavFormat format{2, 22050, 16, 100};
    const std::string path = sound_program_folder() + "Sound\\stereo.wav";
    std::ofstream(sound_program_folder() + "Sound/stereo.wav", std::ios::binary)
        << plat::testing_support::wav_bytes(format);
    {
        WexMciWaveAudio device;
        device.set_parent(&owner);
        device.open_file(path);
        EXPECT_TRUE(device.opened);
        EXPECT_NE(device.item, 0u);
        EXPECT_FALSE(device.wait_enabled());
        EXPECT_EQ(device.channels(), 2u);
        EXPECT_EQ(device.samples_per_second(), 22050u);
        EXPECT_EQ(device.bits_per_sample(), 16u);
        // Two channels of 2 bytes give 4 bytes a block, and 4 times 22050 gives 88200 a second.
        EXPECT_EQ(device.block_alignment(), 4u);
        EXPECT_EQ(device.average_bytes_per_second(), 88200u);
        EXPECT_EQ(device.error, 0u);
        EXPECT_EQ(open_device_count(), 1);
    }
    // Destroyed while open: closed without being asked.
    EXPECT_EQ(open_device_count(), 0);
}

TEST_F(MciDevices, FailedOpenAnswersZeroAndCloseFailsButStaysClosed) {
    for (const std::string& path : {sound_program_folder() + "Sound\\missing.wav", trailer}) {
        WexMciWaveAudio device;
        device.set_parent(&owner);
        device.enable_wait();
        device.open_file(path);
        EXPECT_NE(device.error, 0u);
        EXPECT_FALSE(device.opened);
        EXPECT_EQ(device.item, 0u);
        // enable_wait was called before the open, but the flag does not outlive it, even when the
        // open fails.
        EXPECT_FALSE(device.wait_enabled());
        EXPECT_EQ(device.channels(), 0u);
        EXPECT_NE(device.error, 0u);
        EXPECT_FALSE(device.is_playing());
        device.close();
        EXPECT_NE(device.error, 0u);
        EXPECT_FALSE(device.opened);
    }
}

// The standing notify flag goes with the open, never with a status query, and is back afterwards.
TEST_F(MciDevices, NotifyAccompaniesCommandsButNeverStatus) {
    WexMciWaveAudio device;
    device.set_parent(&owner);
    device.enable_notify();
    device.open_file(sound_program_folder() + "Sound\\battle1.wav");
    ASSERT_TRUE(device.opened);
    // The notice is a message, so it arrives only when run_for handles the queue.
    run_for(1);
    EXPECT_EQ(owner.notices, std::vector<uint32_t>{MCI_NOTIFY_SUCCESSFUL});
    EXPECT_EQ(device.channels(), 1u);
    EXPECT_TRUE(device.notify_enabled());
    run_for(1);
    // A status query sent with the notify flag would have brought a second notice.
    EXPECT_EQ(owner.notices.size(), 1u);
    device.disable_notify();
    // With the flag off, a query must not leave it on when it puts the old state back.
    device.channels();
    EXPECT_FALSE(device.notify_enabled());
    device.close();
    EXPECT_FALSE(device.opened);
    EXPECT_FALSE(device.wait_enabled());
}

TEST_F(MciDevices, VideoPlaysIntoItsWindowAndNoticesTheEnd) {
    WexMciDigitalVideo video;
    video.set_parent(&owner);
    video.open_video(trailer);
    ASSERT_TRUE(video.opened) << video.error;
    EXPECT_EQ(video.source_rectangle(), (plat::gfx::Rect{0, 0, 160, 120}));
    video.set_video_window(&owner);
    EXPECT_EQ(video.current_window, &owner);
    video.realize_in_background();
    EXPECT_EQ(video.error, 0u);
    EXPECT_FALSE(video.is_playing());

    // The flag is on for play alone, so the one notice expected later comes from the end of play.
    video.enable_notify();
    video.play_from();
    video.disable_notify();
    EXPECT_TRUE(video.is_playing());
    EXPECT_EQ(owner.backing().pixel(5, 5), plat::test::NullBackend::fake_video_color(0));
    run_for(450);
    EXPECT_TRUE(video.is_playing());
    // 450 ms fall in the picture shown from 400 to 500 ms, number 4 counting from 0.
    EXPECT_EQ(owner.backing().pixel(80, 60), plat::test::NullBackend::fake_video_color(4));
    EXPECT_TRUE(owner.notices.empty());
    run_for(600);
    // 1050 ms in all are past the end at 1000; the last picture, number 9, stays in the window.
    EXPECT_FALSE(video.is_playing());
    EXPECT_EQ(owner.backing().pixel(159, 119), plat::test::NullBackend::fake_video_color(9));
    EXPECT_EQ(owner.notices, std::vector<uint32_t>{MCI_NOTIFY_SUCCESSFUL});
    video.close();
    EXPECT_FALSE(video.opened);
    EXPECT_EQ(open_device_count(), 0);
}

TEST_F(MciDevices, StoppedVideoHoldsItsPictureAndSendsNoNotice) {
    WexMciDigitalVideo video;
    video.set_parent(&owner);
    video.open_video(trailer);
    video.set_video_window(&owner);
    video.enable_notify();
    video.play_from();
    video.disable_notify();
    run_for(250);
    video.stop();
    run_for(2000);
    EXPECT_FALSE(video.is_playing());
    EXPECT_EQ(owner.backing().pixel(0, 0), plat::test::NullBackend::fake_video_color(2));
    EXPECT_TRUE(owner.notices.empty());
    // Played again it goes on from where it stopped, without notice this time.
    video.play_from();
    // Stopped at 250 ms, the video has 750 left and 900 are enough; from the start it would need
    // 1000 and still be playing.
    run_for(900);
    EXPECT_FALSE(video.is_playing());
    EXPECT_TRUE(owner.notices.empty());
}

TEST_F(MciDevices, UnplayableVideoCannotBeOpened) {
    const std::string other = sound_program_folder() + "other.avi";
    std::ofstream(other) << "RIFF";
    // other.avi exists but has no entry in backend->videos; missing.avi has no file at all.
    for (const std::string& path : {other, sound_program_folder() + "missing.avi"}) {
        WexMciDigitalVideo video;
        video.set_parent(&owner);
        video.open_video(path);
        EXPECT_FALSE(video.opened);
        EXPECT_NE(video.error, 0u);
        EXPECT_EQ(video.source_rectangle(), plat::gfx::Rect{});
        EXPECT_FALSE(video.is_playing());
    }
}

}  // namespace
}  // namespace qz7::test
