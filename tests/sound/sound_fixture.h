#pragma once
// A program folder with every game sound as a short WAV file, a main window that finds them, and
// the null backend's fake clock behind both the sound buffers and the waits.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/main_window.h"
#include "engine/core/ref.h"
#include "engine/records/unit.h"
#include "platform/null/null_backend.h"
#include "sound/sound.h"

namespace qz7::test {

// The program folder of the test run (the working folder, so also the error log's folder).
const std::string& sound_program_folder();
// Writes "Sound\<file>" of the program folder: `milliseconds` of 8-bit mono sound at 11025 Hz.
void write_sound_file(const std::string& file_name, int milliseconds);
std::string read_error_log();

class SoundTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Makes the sound object on the fresh null backend.
    std::shared_ptr<Sound> make_sound();
    // The buffer number the null backend gave the named buffer: buffers are made in the order of
    // the game set when only it was loaded.
    static int game_set_number(std::string_view name);
    // Operations of the sound log of one buffer number.
    std::vector<std::string> ops_of(int buffer);
    // Buffer numbers that got a "play" since the log was last cleared.
    std::vector<int> played();
    uint32_t now() const { return backend->now(); }
    void at_millisecond(int millisecond);

    static Ref<Unit> unit(int32_t id, int32_t level_1 = 0, int32_t strength = 10);

    plat::test::NullBackend* backend = nullptr;
    MainWindow window;
};

// A sound object with the game sounds loaded and the sound log cleared.
class GameSoundTest : public SoundTest {
  protected:
    void SetUp() override {
        SoundTest::SetUp();
        sound = make_sound();
        sound->initialize_game_sounds();
        backend->sound_log.clear();
    }
    std::shared_ptr<Sound> sound;
};

}  // namespace qz7::test
