/*
 * Sends MCI commands to wave and video devices and checks the error codes, device ids and status
 * answers. open_wave() and status() wrap the parameter blocks; the id that an open hands back goes
 * into the queries and the close that follow. Bad files are made by cutting or altering the bytes
 * of a good one. The count of open devices shows that neither closed devices nor failed opens
 * leave anything behind.
 */
#include "platform/audio/mci.h"

#include <gtest/gtest.h>

#include "../fixture.h"
#include "wav_fixture.h"

namespace plat::testing_support {
namespace {

using namespace plat::mci;

class Mci : public PlatformTest {
  protected:
    // Opens like the program's wave device: type and element, waiting.
    uint32_t open_wave(const std::string& path, uint32_t& id, uint32_t extra_flags = 0) {
        // Copies each byte into one UTF-16 unit, which suits plain ASCII paths. The parameter
        // block keeps only a pointer, so this string has to live until send_command() returns.
        std::u16string element(path.begin(), path.end());
        MCI_WAVE_OPEN_PARMS parms;
        parms.lpstrDeviceType = u"waveaudio";
        parms.lpstrElementName = element.c_str();
        uint32_t error =
            send_command(0, MCI_OPEN, MCI_OPEN_TYPE | MCI_OPEN_ELEMENT | MCI_WAIT | extra_flags, &parms);
        // Read even when the open failed: the tests of bad files rely on the id being 0 then.
        id = parms.wDeviceID;
        return error;
    }
    // Hands back dwReturn whatever the error, so a test can check that a failed query also answers
    // 0.
    uint32_t status(uint32_t id, uint32_t item, uint32_t& error) {
        MCI_STATUS_PARMS parms;
        parms.dwItem = item;
        error = send_command(id, MCI_STATUS, MCI_STATUS_ITEM, &parms);
        return static_cast<uint32_t>(parms.dwReturn);
    }
    TempFolder folder;
};

TEST_F(Mci, WaveDeviceAnswersTheFiveFormatValues) {
    // avg and align follow from the shape: stereo at 16 bits gives 2 * 16 / 8 = 4 bytes a frame,
    // and 44100 * 4 = 176400 bytes a second. The third shape has the extensible header and must
    // answer like a plain one.
    struct Case {
        WavFormat shape;
        uint32_t channels, rate, avg, align, bits;
    } cases[] = {
        {{1, 11025, 8, 100}, 1, 11025, 11025, 1, 8},
        {{2, 44100, 16, 100}, 2, 44100, 176400, 4, 16},
        {{2, 22050, 16, 10, true}, 2, 22050, 88200, 4, 16},
    };
    for (const Case& c : cases) {
        std::string path = write_file(folder.path / "a.wav", wav_bytes(c.shape));
        uint32_t id = 0, error = 0;
        ASSERT_EQ(open_wave(path, id), 0u);
        EXPECT_NE(id, 0u);
        EXPECT_EQ(status(id, MCI_WAVE_STATUS_CHANNELS, error), c.channels);
        EXPECT_EQ(status(id, MCI_WAVE_STATUS_SAMPLESPERSEC, error), c.rate);
        EXPECT_EQ(status(id, MCI_WAVE_STATUS_AVGBYTESPERSEC, error), c.avg);
        EXPECT_EQ(status(id, MCI_WAVE_STATUS_BLOCKALIGN, error), c.align);
        EXPECT_EQ(status(id, MCI_WAVE_STATUS_BITSPERSAMPLE, error), c.bits);
        EXPECT_EQ(error, 0u);
        EXPECT_EQ(send_command(id, MCI_CLOSE, MCI_WAIT, nullptr), 0u);
    }
    EXPECT_EQ(open_device_count(), 0);
}

TEST_F(Mci, BadFilesFailTheOpenAndQueriesOnDeviceZeroAnswerZero) {
    std::string good = wav_bytes({});
    // These 48 bytes end just before the data chunk, so the walk over the chunks finds no sound at
    // all.
    std::string no_data = good.substr(0, 12 + 8 + 16 + 12);  // RIFF header, fmt and the LIST chunk
    // Cutting 100 bytes leaves 10925 of the 11025 that the data chunk's header promises. Cutting
    // at 30 leaves 10 of the format chunk's 16 bytes, which start at byte 20.
    struct Case {
        std::string bytes;
        uint32_t error;
    } cases[] = {
        {good.substr(0, good.size() - 100), MCIERR_INVALID_FILE},  // data chunk cut short
        {good.substr(0, 30), MCIERR_INVALID_FILE},                 // cut inside the format chunk
        {no_data, MCIERR_INVALID_FILE},
        {"RIFX" + good.substr(4), MCIERR_INVALID_FILE},
    };
    for (const Case& c : cases) {
        std::string path = write_file(folder.path / "bad.wav", c.bytes);
        uint32_t id = 0, error = 0;
        EXPECT_EQ(open_wave(path, id), c.error);
        EXPECT_EQ(id, 0u);
        // The item constants are consecutive, so this loop covers the five format values.
        for (uint32_t item = MCI_WAVE_STATUS_CHANNELS; item <= MCI_WAVE_STATUS_BITSPERSAMPLE; ++item) {
            EXPECT_EQ(status(id, item, error), 0u);
            EXPECT_EQ(error, MCIERR_INVALID_DEVICE_ID);
        }
        EXPECT_NE(send_command(id, MCI_CLOSE, MCI_WAIT, nullptr), 0u);
    }
    uint32_t id = 0;
    EXPECT_EQ(open_wave((folder.path / "missing.wav").string(), id), MCIERR_FILE_NOT_FOUND);
}

TEST_F(Mci, VideoCannotBeOpenedAndNothingStaysOpen) {
    std::string path = write_file(folder.path / "trailer.avi", "RIFF....AVI ");
    std::u16string element(path.begin(), path.end());
    MCI_DGV_OPEN_PARMS parms;
    parms.lpstrElementName = element.c_str();
    // The error is the same whether the device type is left out, as here, or named, as below.
    EXPECT_EQ(send_command(0, MCI_OPEN, MCI_OPEN_ELEMENT | MCI_WAIT, &parms), MCIERR_INVALID_DEVICE_NAME);
    EXPECT_EQ(parms.wDeviceID, 0u);
    parms.lpstrDeviceType = u"digitalvideo";
    EXPECT_EQ(send_command(0, MCI_OPEN, MCI_OPEN_TYPE | MCI_OPEN_ELEMENT | MCI_WAIT, &parms),
              MCIERR_INVALID_DEVICE_NAME);
    MCI_STATUS_PARMS mode;
    mode.dwItem = MCI_STATUS_MODE;
    EXPECT_NE(send_command(0, MCI_STATUS, MCI_STATUS_ITEM, &mode), 0u);
    // A caller that polls the mode without looking at the error must not take the failed query for
    // a playing video.
    EXPECT_NE(mode.dwReturn, MCI_MODE_PLAY);
    EXPECT_EQ(open_device_count(), 0);
}

TEST_F(Mci, NotifyPostsToTheCallbackWindowAndStatusNeedsItsItemFlag) {
    std::vector<std::string> log;
    LoggingWindow w(log);
    open(w, 0, 0, 10, 10);
    // Empties the queue of what opening the window posted, so that the peek below finds the
    // notification first.
    drain();
    std::string path = write_file(folder.path / "a.wav", wav_bytes({}));
    std::u16string element(path.begin(), path.end());
    MCI_WAVE_OPEN_PARMS parms;
    parms.dwCallback = &w;
    // Spelt with capitals here and without them in open_wave(): the name matches in either case.
    parms.lpstrDeviceType = u"WaveAudio";
    parms.lpstrElementName = element.c_str();
    ASSERT_EQ(send_command(0, MCI_OPEN, MCI_OPEN_TYPE | MCI_OPEN_ELEMENT | MCI_NOTIFY | MCI_WAIT, &parms),
              0u);
    Msg m;
    // Reads the queue directly instead of dispatching, since the notification is posted to the
    // window, not sent.
    ASSERT_TRUE(windows().peek(m, true));
    EXPECT_EQ(m.message, MM_MCINOTIFY);
    EXPECT_EQ(m.wparam, MCI_NOTIFY_SUCCESSFUL);
    EXPECT_EQ(static_cast<uint32_t>(m.lparam), parms.wDeviceID);
    MCI_STATUS_PARMS status;
    status.dwItem = MCI_WAVE_STATUS_CHANNELS;
    // The item is filled in, but without MCI_STATUS_ITEM in the flags it doesn't count as given.
    EXPECT_EQ(send_command(parms.wDeviceID, MCI_STATUS, 0, &status), MCIERR_MISSING_PARAMETER);
    EXPECT_EQ(send_command(parms.wDeviceID, MCI_CLOSE, MCI_WAIT, nullptr), 0u);
}

}  // namespace
}  // namespace plat::testing_support
