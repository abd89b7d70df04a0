/*
 * Checks how the key and value lines of qz7.ini and campaign.ini are verified, loaded as numbers
 * and rewritten, and how the window's switches follow them. Verifying leaves a message about the
 * first problem, loading fills the values, and a writer replaces lines in the file and loads it
 * again. A key belongs to the first line that holds it anywhere, so the order of lines and free
 * text between them do not matter unless that text quotes a key.
 */
#include "app/settings_text.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/error_log.h"
#include "engine/core/failure.h"
#include "tests/app/app_fixture.h"

namespace qz7::test {
namespace {

class Settings : public AppTest {
  protected:
    std::string ini() { return exec() + "qz7.ini"; }
    // Each test gets a new fixture, so this object starts with nothing loaded.
    ApplicationSettingsText settings;
};

TEST(SettingsKeys, FortyEightKeysInListOrder) {
    const auto& keys = ApplicationSettingsText().settings_keys();
    ASSERT_EQ(keys.size(), 48u);
    EXPECT_EQ(keys[0], "#ORIGINAL_SCREEN_WIDTH=");
    EXPECT_EQ(keys[8], "#GRID=");
    EXPECT_EQ(keys[42], "#IP_0=");
    EXPECT_EQ(keys[47], "#INTERNATIONAL_DATE_FORMAT=");
    EXPECT_EQ(CampaignSettingsText().settings_keys(),
              (std::vector<std::string>{
                  "#CUSTOM_BITMAPS=", "#CUSTOM_INTERFACE=", "#CUSTOM_SOUND=", "#CUSTOM_LOCALIZATION="}));
}

TEST(SettingsNumber, Syntax) {
    struct Case {
        const char* text;
        bool number;
    };
    // Blanks may stand around the number, but a tab may not. A sign has to touch the number, a
    // point needs a digit on at least one side, and an exponent needs digits after the e and its
    // sign. Hexadecimal numbers and decimal commas are refused.
    const Case cases[] = {
        {" 1", true},   {"1", true},    {" -1", true},  {"+2.5", true},    {"1.", true},    {".5", true},
        {"1e3", true},  {"1E+3", true}, {" 7  ", true}, {"2.5e-1 ", true}, {"", false},     {"   ", false},
        {"\t1", false}, {"- 1", false}, {"1 2", false}, {"1,5", false},    {"0x10", false}, {"1e", false},
        {"1e+", false}, {".", false},   {"on", false},  {"1\t", false},    {"+", false},    {"e5", false},
    };
    for (const Case& c : cases) EXPECT_EQ(is_setting_number(c.text), c.number) << '"' << c.text << '"';
}

TEST_F(Settings, CheckMessagesNameTheFirstProblem) {
    struct Case {
        std::string content;
        bool ok;
        std::string message;
    };
    // The presence of all keys is checked before any value, and both passes follow the key list,
    // so #GRID is named before #MUSIC although the case lists it second. A missing key is reported
    // with its equals sign, a bad value without it.
    const Case cases[] = {
        {settings_file(), true, ""},
        {settings_file({}, {"#IP_2="}), false, "qz7.ini:  Could not find #IP_2="},
        // A missing key is reported before an earlier key's bad value.
        {settings_file({{"#WINDOW_WIDTH=", "wide"}}, {"#TIMER="}), false, "qz7.ini:  Could not find #TIMER="},
        {settings_file({}, {"#GRID=", "#IP_2="}), false, "qz7.ini:  Could not find #GRID="},
        {settings_file({{"#GRID=", ""}}), false, "qz7.ini:  #GRID is not a valid number"},
        {settings_file({{"#BORDERS=", "\t1"}}), false, "qz7.ini:  #BORDERS is not a valid number"},
        {settings_file({{"#MUSIC=", "x"}, {"#GRID=", "y"}}), false, "qz7.ini:  #GRID is not a valid number"},
        {settings_file({{"#TIMER=", "60   "}}), true, ""},
        // Beyond any window size, which the start would fail on.
        {settings_file({{"#WINDOW_WIDTH=", " 1e30"}}), false, "qz7.ini:  #WINDOW_WIDTH is not a valid number"},
        {settings_file({{"#WINDOW_WIDTH=", " -3e9"}}), false, "qz7.ini:  #WINDOW_WIDTH is not a valid number"},
        {"", false, "qz7.ini:  Could not find #ORIGINAL_SCREEN_WIDTH="},
    };
    for (const Case& c : cases) {
        write("qz7.ini", c.content);
        // A new object for each case keeps the message of the case before from showing up in this
        // one.
        ApplicationSettingsText s;
        EXPECT_EQ(s.verify_settings_file(ini()), c.ok) << c.message;
        EXPECT_EQ(s.last_settings_text_error_string.value_or(""), c.message);
    }
}

// A key after leading blanks, or on the first line after a byte-order mark, has its value after it.
TEST_F(Settings, AKeyAfterBlanksOrAByteOrderMarkHasItsValue) {
    for (const std::string& before : {std::string("   "), std::string("\t "), std::string("\xEF\xBB\xBF")}) {
        const auto& keys = settings.settings_keys();
        std::string text;
        // Each value is the key's index plus one, so #GRID= at index 8 has to read 9 and the first
        // key 1.
        for (size_t i = 0; i < keys.size(); ++i) text += before + keys[i] + " " + std::to_string(i + 1) + "\n";
        write("qz7.ini", text);
        ApplicationSettingsText s;
        ASSERT_TRUE(s.verify_settings_file(ini())) << s.last_settings_text_error_string.value_or("");
        s.load_settings(ini());
        EXPECT_EQ(s.real_setting_value("#GRID="), 9.0f);
        EXPECT_EQ(s.real_setting_value("#ORIGINAL_SCREEN_WIDTH="), 1.0f);
    }
}

// A file passed through a line-end converter once more than it needed ends its lines in two returns.
TEST_F(Settings, LinesEndedInAnyNumberOfReturnsLoadTheSameValues) {
    for (const std::string end : {"\n", "\r\n", "\r\r\n", "\r\r\r\n"}) {
        SCOPED_TRACE(::testing::PrintToString(end));
        std::string text;
        // Only one key differs from 1, so a value taken from the wrong line would show.
        for (const std::string& key : settings.settings_keys())
            text += key + " " + (key == "#ORIGINAL_SCREEN_WIDTH=" ? "1024" : "1") + end;
        write("qz7.ini", text);
        ApplicationSettingsText s;
        ASSERT_TRUE(s.verify_settings_file(ini())) << s.last_settings_text_error_string.value_or("");
        s.load_settings(ini());
        EXPECT_EQ(s.real_setting_value("#ORIGINAL_SCREEN_WIDTH="), 1024.0f);
        // The two flags are the old state and the new one: the writer looks for the line "#GRID=
        // 1" and puts "#GRID= 0" in its place.
        s.write_switch_setting("#GRID=", true, false, ini());
        EXPECT_NE(read("qz7.ini").find("#GRID= 0" + end), std::string::npos) << "the line keeps its own ends";
    }
}

TEST_F(Settings, LinesInAnyOrderWithFreeTextBetweenLoadTheSameValues) {
    std::string text = "free text first\n\n";
    const auto& keys = settings.settings_keys();
    // The keys are written from last to first, each with its own index as value, so a loader that
    // relied on the order would mix them up. Testing i before the decrement ends the unsigned
    // count cleanly at 0.
    for (size_t i = keys.size(); i-- > 0;) text += keys[i] + " " + std::to_string(i) + "\nnote\n";
    write("qz7.ini", text);
    ASSERT_TRUE(settings.verify_settings_file(ini()));
    settings.load_settings(ini());
    for (size_t i = 0; i < keys.size(); ++i)
        EXPECT_EQ(settings.real_setting_value(keys[i]), static_cast<float>(i));
}

TEST_F(Settings, ValuesAndSwitches) {
    write("qz7.ini", settings_file({{"#GRID=", "1.7"},
                                    {"#BORDERS=", "2"},
                                    {"#MUSIC=", "-1"},
                                    {"#WINDOW_WIDTH=", "1e3"},
                                    {"#TOOL_TIPS=", "0.9"}}) +
                         "#GRID= 0\n");
    settings.load_settings(ini());
    EXPECT_EQ(settings.real_setting_value("#WINDOW_WIDTH="), 1000.0f);
    // 1.7 counts as on while 0.9, 2 and -1 count as off, which fits cutting off the fraction and
    // comparing the rest with 1.
    EXPECT_TRUE(setting_switch_on(settings.real_setting_value("#GRID=")));  // the first line counts
    EXPECT_FALSE(setting_switch_on(settings.real_setting_value("#BORDERS=")));
    EXPECT_FALSE(setting_switch_on(settings.real_setting_value("#MUSIC=")));
    EXPECT_FALSE(setting_switch_on(settings.real_setting_value("#TOOL_TIPS=")));
}

TEST_F(Settings, GridLineWithoutBlankLoadsButCannotBeSwitchedOff) {
    // Loading takes whatever follows the equals sign, but the writer replaces only the exact line
    // with a blank in it. "#GRID=1" is therefore read as 1, yet not found for rewriting, and the
    // file stays the same byte for byte.
    std::string text = settings_file({}, {"#GRID="}) + "#GRID=1\n";
    write("qz7.ini", text);
    ASSERT_TRUE(settings.verify_settings_file(ini()));
    settings.load_settings(ini());
    settings.write_switch_setting("#GRID=", true, false, ini());
    EXPECT_EQ(settings.real_setting_value("#GRID="), 1.0f);
    EXPECT_EQ(read("qz7.ini"), text);
}

TEST_F(Settings, KeyQuotedInAnEarlierFreeTextLineIsTakenAsItsLine) {
    // The first line holding the key is the free text, so the value becomes " below" and the
    // proper line further down is never reached.
    write("qz7.ini", "see #GRID= below\n" + settings_file());
    EXPECT_FALSE(settings.verify_settings_file(ini()));
    EXPECT_EQ(*settings.last_settings_text_error_string, "qz7.ini:  #GRID is not a valid number");
}

TEST_F(Settings, WritersReplaceWholeCanonicalLinesKeepLineEndsAndReload) {
    // The key stands on the very first line, which ends in a bare line feed, and on the very last,
    // which has no line end at all, with lines ending in a return and a line feed between them.
    // The rewrite has to keep each of these ends.
    write("qz7.ini", "#GRID= 0\n" + settings_file({{"#WINDOW_WIDTH=", "1024"}}) + "#GRID= 0");
    settings.load_settings(ini());
    settings.write_switch_setting("#GRID=", false, true, ini());
    // The old value is needed to find the line: 1024.0 must be turned into "1024" to match
    // "#WINDOW_WIDTH= 1024".
    settings.write_integer_setting("#WINDOW_WIDTH=", settings.real_setting_value("#WINDOW_WIDTH="), 1280,
                                   ini());
    const std::string after = read("qz7.ini");
    EXPECT_EQ(after.substr(0, 9), "#GRID= 1\n");
    EXPECT_NE(after.find("#WINDOW_WIDTH= 1280\r\n"), std::string::npos);
    EXPECT_EQ(after.substr(after.size() - 8), "#GRID= 1");  // every occurrence, last line without LF
    // The writer has loaded the file again, so the new value is there without another call.
    EXPECT_EQ(settings.real_setting_value("#WINDOW_WIDTH="), 1280.0f);
    // The new text goes through a temporary file beside the old one, and none may be left over
    // after a success.
    EXPECT_FALSE(exists("qz7.ini.tmp"));
}

TEST_F(Settings, AFailedRewriteLeavesTheOldFileWhole) {
    const std::string text = settings_file();
    write("qz7.ini", text);
    std::filesystem::create_directories(host_path(exec() + "qz7.ini.tmp"));  // the temporary cannot be made
    EXPECT_THROW(settings.write_switch_setting("#GRID=", true, false, ini()), RuntimeFailure);
    // Because the temporary comes first, a failure there reaches the caller before the old file
    // has been touched.
    EXPECT_EQ(read("qz7.ini"), text);
}

TEST_F(Settings, TextHelpers) {
    write("t.txt", "alpha\r\n#NAME=  Mia  \r\n#NAME= second\nlast line");
    const std::string t = exec() + "t.txt";
    // The value keeps its blanks and only the text is trimmed; neither contains the carriage
    // return, and the second #NAME= line is not used.
    EXPECT_EQ(*TextDirectoryFileSupport::text_file_key_value("#NAME=", t), "  Mia  ");
    EXPECT_EQ(*TextDirectoryFileSupport::text_file_key_text("#NAME=", t), "Mia");
    EXPECT_FALSE(TextDirectoryFileSupport::text_file_key_value("#NONE=", t));
    EXPECT_TRUE(TextDirectoryFileSupport::text_file_has_line("last line", t));
    // Whole lines are compared without their line ends, so "alpha" matches although a carriage
    // return follows it in the file, while the beginning "alph" does not.
    EXPECT_TRUE(TextDirectoryFileSupport::text_file_has_line("alpha", t));
    EXPECT_FALSE(TextDirectoryFileSupport::text_file_has_line("alph", t));
    EXPECT_TRUE(TextDirectoryFileSupport::directory_has_entry(exec(), "t.txt"));
    // Names are compared with their case, also where the file system itself would ignore it.
    EXPECT_FALSE(TextDirectoryFileSupport::directory_has_entry(exec(), "T.txt"));
    // A file that can't be read is an error and not the answer that the key is missing.
    EXPECT_THROW(TextDirectoryFileSupport::text_file_has_key_line("#NAME=", exec() + "missing.txt"), Failure);
}

TEST_F(Settings, ReloadOfAFileThatLostAKeyFails) {
    write("qz7.ini", settings_file({}, {"#MUSIC="}));
    EXPECT_THROW(settings.load_settings(ini()), RuntimeFailure);
    // A failed load leaves no values behind, so nobody can go on with a half-filled list.
    EXPECT_TRUE(settings.settings_list.empty());
}

TEST_F(Settings, CampaignIni) {
    write("Europe\\campaign.ini", "#CUSTOM_BITMAPS= 1\n#CUSTOM_INTERFACE= 0\n#CUSTOM_SOUND= 2\n");
    CampaignSettingsText campaign;
    EXPECT_FALSE(campaign.verify_settings_file(exec() + "Europe\\campaign.ini"));
    // The message gives the file name without its folder.
    EXPECT_EQ(*campaign.last_settings_text_error_string,
              "campaign.ini:  Could not find #CUSTOM_LOCALIZATION=");
}

TEST_F(Settings, ChangeQuickAnimationRereadsTheFile) {
    write("qz7.ini", settings_file({{"#MULTIPLAYER_QUICK_ANIMATION=", "1"}}));
    window.change_quick_animation();
    EXPECT_TRUE(window.multiplayer_quick_animation);
    write("qz7.ini", settings_file({{"#MULTIPLAYER_QUICK_ANIMATION=", "0"}}));
    // The flag follows the file and is not simply toggled: the first call reads 1 and the second
    // reads 0.
    window.change_quick_animation();
    EXPECT_FALSE(window.multiplayer_quick_animation);
}

TEST_F(Settings, SoundAndMusicSwitchesNeedADevice) {
    // Stands in for the sound device: device decides what enabled() answers, and the counters show
    // which kind of sound was told to stop.
    struct FakeSound : SoundControl {
        bool enabled() const override { return device; }
        void stop_all_sounds() override { ++sounds_stopped; }
        void stop_music() override { ++music_stopped; }
        bool device = true;
        int sounds_stopped = 0;
        int music_stopped = 0;
    } sound;
    window.sound_control = &sound;
    write("qz7.ini", settings_file({{"#SOUND_EFFECTS=", "1"}, {"#MUSIC=", "0"}}));
    window.change_sound_mode();
    window.change_music_mode();
    EXPECT_TRUE(window.sound_effects);
    EXPECT_FALSE(window.music);
    // With a device present, effects set to 1 stop nothing, while music set to 0 stops the music
    // once.
    EXPECT_EQ(sound.sounds_stopped, 0);
    EXPECT_EQ(sound.music_stopped, 1);
    sound.device = false;  // "#SOUND_EFFECTS= 1" but no device: off, and every sound stops
    window.change_sound_mode();
    EXPECT_FALSE(window.sound_effects);
    EXPECT_EQ(sound.sounds_stopped, 1);
}

TEST_F(Settings, CursorChangesUseTheSystemCursors) {
    window.change_cursor_to_no();
    window.change_cursor_to_hand();
    // These are the system's numbers for the "no" and the hand cursor, in the order of the calls;
    // the window keeps the last one set.
    EXPECT_EQ(fake->cursors, (std::vector<int32_t>{32648, 32649}));
    EXPECT_EQ(window.cursor, 32649);
}

}  // namespace
}  // namespace qz7::test
