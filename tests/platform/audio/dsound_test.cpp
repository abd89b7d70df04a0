/*
 * Checks sound buffers made from freshly written WAV files against the null backend, whose clock
 * the tests move with advance(), so positions and end times are checked to the byte and the
 * millisecond. make() writes a file, fills a descriptor and asks the shared device for a buffer.
 * Failures arrive as ComError and are told apart by hr(). Device trouble is simulated by setting
 * fields of the backend, and the backend's sound log gives the operations back in order.
 */
#include "platform/audio/dsound.h"

#include <gtest/gtest.h>

#include "../fixture.h"
#include "platform/ui/window_system.h"
#include "wav_fixture.h"

namespace plat::testing_support {
namespace {

using namespace plat::dsound;

class DirectSoundTest : public PlatformTest {
  protected:
    // With bytes at 0 the buffer takes its size from the file; another value fixes the size,
    // whatever the file holds. The flags decide which of volume, pan and frequency may be changed
    // later. The counter gives each call a new file name, so a second buffer in a test doesn't
    // overwrite the first one's file.
    std::shared_ptr<SoundBuffer> make(const WavFormat& shape, uint32_t flags = DSBCAPS_STATIC,
                                      uint32_t bytes = 0) {
        std::string path =
            write_file(folder.path / ("s" + std::to_string(++files) + ".wav"), wav_bytes(shape));
        DsBufferDesc desc;
        desc.l_flags = flags;
        desc.l_buffer_bytes = bytes;
        return ds->create_sound_buffer_from_file(path, desc, WaveFormatEx{});
    }
    TempFolder folder;
    int files = 0;
    // Base classes are constructed before members, so PlatformTest has already installed the null
    // backend when this initialiser opens the device.
    std::shared_ptr<DirectSound> ds = direct_sound_create("");
};

// One second of 8-bit mono at 11025 Hz: 11025 bytes.
TEST_F(DirectSoundTest, PlaysForTheSoundsLengthThenStopsAtTheStart) {
    auto b = make({});
    EXPECT_EQ(b->size_bytes(), 11025u);
    EXPECT_EQ(b->get_status(), 0u);
    b->play(0);
    backend.advance(500);
    EXPECT_EQ(b->get_status(), DSBSTATUS_PLAYING);
    // Half of 11025 bytes is 5512.5, reported rounded down.
    EXPECT_EQ(b->get_current_position(), 5512u);
    // A play request on a playing buffer goes on where it is.
    b->play(0);
    // This makes 999 ms since the first play. Had the second play started over, the sound would
    // not stop one millisecond later.
    backend.advance(499);
    EXPECT_EQ(b->get_status(), DSBSTATUS_PLAYING);
    backend.advance(1);
    EXPECT_EQ(b->get_status(), 0u);
    EXPECT_EQ(b->get_current_position(), 0u);
}

TEST_F(DirectSoundTest, StopKeepsThePositionAndPlayResumesFromIt) {
    auto b = make({});
    b->play(0);
    backend.advance(200);
    b->stop();
    uint32_t at = b->get_current_position();
    // 200 ms at 11025 bytes a second is 2205 bytes.
    EXPECT_EQ(at, 2205u);
    backend.advance(5000);
    EXPECT_EQ(b->get_current_position(), at);
    b->play(0);
    // 800 ms of the sound are left after the first 200, so it still plays after 799 and ends on
    // the next one.
    backend.advance(799);
    EXPECT_EQ(b->get_status(), DSBSTATUS_PLAYING);
    backend.advance(1);
    EXPECT_EQ(b->get_status(), 0u);
    // Stopped and rewound, it plays its whole length again.
    b->play(0);
    backend.advance(300);
    b->stop();
    b->set_current_position(0);
    b->play(0);
    // Without the rewind only 700 ms would be left and the buffer would have stopped by now.
    backend.advance(999);
    EXPECT_EQ(b->get_status(), DSBSTATUS_PLAYING);
}

TEST_F(DirectSoundTest, LoopingRunsOnAndReportsItself) {
    auto b = make({});
    b->play(DSBPLAY_LOOPING);
    backend.advance(2500);
    EXPECT_EQ(b->get_status(), DSBSTATUS_PLAYING | DSBSTATUS_LOOPING);
    // 2500 ms is two whole passes and a half: 27562 bytes less 2 * 11025 leaves 5512.
    EXPECT_EQ(b->get_current_position(), 5512u);
}

TEST_F(DirectSoundTest, VolumePanAndFrequencyNeedTheirControlsAndStayInRange) {
    auto plain = make({});
    EXPECT_THROW(plain->set_volume(-100), ComError);
    try {
        plain->get_volume();
    } catch (const ComError& e) {
        EXPECT_EQ(e.hr(), DSERR_CONTROLUNAVAIL);
    }
    auto b = make({}, DSBCAPS_STATIC | DSBCAPS_CTRLVOLUME | DSBCAPS_CTRLPAN | DSBCAPS_CTRLFREQUENCY);
    EXPECT_EQ(b->get_volume(), 0);
    // The load music's fade: 100 steps of -50, then 10 of -500.
    while (b->get_volume() != -5000) b->set_volume(b->get_volume() - 50);
    while (b->get_volume() != -10000) b->set_volume(b->get_volume() - 500);
    // Both loops end only on exact equality, so getting here also shows that the volumes come back
    // just as they were set, without rounding.
    EXPECT_EQ(b->get_volume(), DSBVOLUME_MIN);
    // One step beyond each end of the range -10000 to 0.
    for (int32_t bad : {-10001, 1}) {
        try {
            b->set_volume(bad);
            ADD_FAILURE() << bad;
        } catch (const ComError& e) {
            EXPECT_EQ(e.hr(), DSERR_INVALIDPARAM);
        }
    }
    // A refused value leaves the last good one in place; the pan below keeps to the same rule.
    EXPECT_EQ(b->get_volume(), DSBVOLUME_MIN);
    b->set_pan(DSBPAN_RIGHT);
    EXPECT_THROW(b->set_pan(10001), ComError);
    EXPECT_EQ(b->get_pan(), DSBPAN_RIGHT);
    // Double speed: the one-second sound ends after half a second.
    b->set_frequency(22050);
    b->play(0);
    backend.advance(500);
    EXPECT_EQ(b->get_status(), 0u);
    // This constant stands for the file's own rate, so the caller needn't remember it.
    b->set_frequency(DSBFREQUENCY_ORIGINAL);
    EXPECT_EQ(b->get_frequency(), 11025u);
}

TEST_F(DirectSoundTest, FixedSizeCutsOrPadsTheSound) {
    // The explosion buffers: two seconds of the format whatever the file's length.
    WavFormat stereo{2, 22050, 16, 22050 / 2};
    // A second of this format is 22050 frames of 4 bytes, 88200 bytes. The file holds 11025
    // frames, 44100 bytes, so the other 132300 bytes are padding.
    auto padded = make(stereo, DSBCAPS_STATIC, 2 * 88200);
    EXPECT_EQ(padded->size_bytes(), 176400u);
    padded->play(0);
    // The padding counts as playing time: the buffer runs for 2000 ms although the file's sound
    // lasts 500.
    backend.advance(1999);
    EXPECT_EQ(padded->get_status(), DSBSTATUS_PLAYING);
    auto cut = make({}, DSBCAPS_STATIC, 1103);  // rounded down to whole frames
    EXPECT_EQ(cut->size_bytes(), 1103u);
    auto cut16 = make(stereo, DSBCAPS_STATIC, 1001);
    // Frames are 4 bytes here, so 1001 drops to 250 whole frames.
    EXPECT_EQ(cut16->size_bytes(), 1000u);
}

TEST_F(DirectSoundTest, BadFilesAndMissingDevicesThrowTheirCodes) {
    DsBufferDesc desc;
    auto code_of = [&](const std::string& path) {
        try {
            ds->create_sound_buffer_from_file(path, desc, WaveFormatEx{});
        } catch (const ComError& e) {
            return e.hr();
        }
        return DS_OK;
    };
    EXPECT_EQ(code_of((folder.path / "missing.wav").string()), DSERR_GENERIC);
    // The last initialiser is the coding: 2 is ADPCM and is refused. The extensible header below
    // carries PCM and loads.
    EXPECT_EQ(code_of(write_file(folder.path / "adpcm.wav", wav_bytes({1, 11025, 4, 100, false, 2}))),
              DSERR_BADFORMAT);
    EXPECT_EQ(code_of(write_file(folder.path / "ext.wav", wav_bytes({2, 44100, 16, 100, true, 1}))), DS_OK);
    // Set only now because the fixture's own device had to open first; the new device created
    // below meets the error.
    backend.audio_result = DSERR_NODRIVER;
    try {
        direct_sound_create("");
        ADD_FAILURE();
    } catch (const ComError& e) {
        EXPECT_EQ(e.hr(), DSERR_NODRIVER);
    }
}

TEST_F(DirectSoundTest, LostBuffersReportExactlyTwoAndRefuseToPlay) {
    auto b = make({});
    b->play(0);
    backend.sound_buffers_lost = true;
    // Equality, not a bit test: the buffer was playing when it was lost, yet the playing bit must
    // be gone.
    EXPECT_EQ(b->get_status(), DSBSTATUS_BUFFERLOST);
    try {
        b->play(0);
        ADD_FAILURE();
    } catch (const ComError& e) {
        EXPECT_EQ(e.hr(), DSERR_BUFFERLOST);
    }
}

TEST_F(DirectSoundTest, TheLogRecordsEachOperationWithItsTime) {
    auto a = make({}, DSBCAPS_STATIC | DSBCAPS_CTRLVOLUME);
    auto b = make({});
    uint32_t t0 = backend.now();
    a->play(0);
    backend.advance(10);
    b->play(DSBPLAY_LOOPING);
    a->set_volume(-50);
    b->stop();
    b->set_current_position(0);
    // An entry holds the time, the buffer's number in order of creation, the operation and its
    // value: the size for a create, the new level for a volume. A looping play is logged as
    // "loop". No time is advanced before t0 is read, so the creates carry t0 too.
    std::vector<test::SoundOperation> expected = {{t0, 1, "create", 11025},    {t0, 2, "create", 11025},
                                                  {t0, 1, "play", 0},          {t0 + 10, 2, "loop", 0},
                                                  {t0 + 10, 1, "volume", -50}, {t0 + 10, 2, "stop", 0},
                                                  {t0 + 10, 2, "position", 0}};
    EXPECT_EQ(backend.sound_log, expected);
}

}  // namespace
}  // namespace plat::testing_support
