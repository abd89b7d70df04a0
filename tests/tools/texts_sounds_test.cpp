// Text validation rules and the format of the synthesised sounds.
#include <gtest/gtest.h>

#include <cstring>

#include "app/localization_text.h"
#include "app/support_files.h"
#include "tools/assetgen/output.h"
#include "tools/assetgen/sounds.h"
#include "tools/assetgen/text_files.h"

namespace qz7::assetgen {
namespace {

// Checks generated texts, settings and sounds in memory, without writing files. A table with a
// text for every key is the common starting point: the validation test spoils one entry at a time,
// and the file test counts the lines made from it. The sound test walks the application's list of
// support files, synthesises each sound and reads the encoded header back byte by byte.
TextTable complete_table() {
    TextTable t;
    for (const std::string& k : LocalizationText::localization_keys()) t[k] = "Text";
    t["#CAMPAIGNS="] = "Campaigns";
    return t;
}

TEST(TextValidation, TheProjectSourcePassesAndEachRuleCatchesItsFault) {
    // Comparing with an empty list, rather than testing for emptiness, makes a failure print the
    // problems found.
    EXPECT_EQ(text_table_problems(read_text_source(std::string(QZ7_DATA_DIR) + "/text/localization_en.txt")),
              std::vector<std::string>{});
    EXPECT_TRUE(text_table_problems(complete_table()).empty());

    struct Case {
        const char* key;
        const char* text;  // nullptr: remove the key
        const char* problem;
    };
    const Case cases[] = {
        {"#WEBSITE=", nullptr, "no text for #WEBSITE="},
        {"#NOT_A_KEY=", "x", "unknown key #NOT_A_KEY="},
        {"#OK=", "see #UK= here", "#OK= holds the key #UK="},
        {"#OK=", " OK", "#OK= has blanks at an end"},
        {"#OK=", "OK ", "#OK= has blanks at an end"},
        {"#OK=", "Gr\xfc\xdf", "#OK= holds a byte outside printable ASCII"},
        {"#SAVE=", "Save/Games", "#SAVE= is not a plain folder name"},
        {"#AUTOSAVE=", "", "#AUTOSAVE= is not a plain folder name"},
    };
    // Each case spoils a new table, so exactly one problem is expected and faults do not add up. A
    // null text removes the key, whereas the empty text for #AUTOSAVE= keeps the key and breaks
    // the folder-name rule.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.problem);
        TextTable t = complete_table();
        if (c.text) t[c.key] = c.text;
        else t.erase(c.key);
        const auto problems = text_table_problems(t);
        // Fatal, since problems[0] is read next.
        ASSERT_EQ(problems.size(), 1u);
        EXPECT_EQ(problems[0], c.problem);
    }
}

TEST(TextFiles, RepeatedKeysGetOneLineAndEveryLineIsCanonical) {
    const std::string file = localization_file(complete_table());
    size_t lines = 0, pos = 0;
    while ((pos = file.find("\r\n", pos)) != std::string::npos) ++lines, pos += 2;
    EXPECT_EQ(lines, 789u);
    // The first and last match being at the same place rules out a second line for this key.
    EXPECT_EQ(file.find("#DESERT= Text"), file.rfind("#DESERT= Text"));

    SettingsProfile p;
    p.screen_width = 1280;
    p.screen_height = 1024;
    const std::string ini = settings_file(p);
    for (const char* line : {"#ORIGINAL_SCREEN_WIDTH= 1280\r\n", "#WINDOW_HEIGHT= 1024\r\n", "#GRID= 1\r\n",
                             "#FULL_SCREEN= 0\r\n", "#SOUND_EFFECTS= 1\r\n", "#IP_0= 127\r\n"})
        EXPECT_NE(ini.find(line), std::string::npos) << line;
    // The ini text above was made before this flag was set, so it shows the ordinary profile.
    p.test_profile = true;
    EXPECT_NE(settings_file(p).find("#MUSIC= 0\r\n"), std::string::npos);
    EXPECT_EQ(campaign_settings_file(false).find(" 1"), std::string::npos);
}

// Little-endian: bytes 22 56 00 00 in hex give 0x5622, or 22050. The top byte is widened to
// unsigned first, because shifting a promoted int by 24 could reach its sign bit.
uint32_t u32(const Bytes& b, size_t at) { return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | uint32_t{b[at + 3]} << 24; }
uint16_t u16(const Bytes& b, size_t at) { return static_cast<uint16_t>(b[at] | b[at + 1] << 8); }

TEST(Sounds, EverySoundOfTheListIsShortUncompressedPcm) {
    int sounds = 0;
    for (const std::string& entry : ApplicationSupportFileInfo().support_file_list()) {
        // rfind from position 0 can match only at the start, so this is a prefix test; the prefix
        // is 6 characters, which substr then drops.
        if (entry.rfind("Sound\\", 0) != 0) continue;
        const std::string name = entry.substr(6);
        SCOPED_TRACE(name);
        const auto samples = synthesize_sound(name);
        ASSERT_TRUE(samples);
        const Bytes wav = encode_wav_file(*samples);
        // 46 is the 44-byte header plus one 16-bit sample, and it keeps the reads below inside the
        // buffer.
        ASSERT_GE(wav.size(), 46u);
        EXPECT_EQ(std::memcmp(wav.data(), "RIFF", 4), 0);
        EXPECT_EQ(std::memcmp(wav.data() + 8, "WAVEfmt ", 8), 0);
        EXPECT_EQ(u32(wav, 4), wav.size() - 8);
        EXPECT_EQ(u16(wav, 20), 1);  // PCM
        EXPECT_EQ(u16(wav, 22), 1);
        EXPECT_EQ(u32(wav, 24), 22050u);
        // One channel of 2-byte samples at 22050 a second makes 44100 bytes a second.
        EXPECT_EQ(u32(wav, 28), 44100u);
        EXPECT_EQ(u16(wav, 32), 2);
        EXPECT_EQ(u16(wav, 34), 16);
        EXPECT_EQ(u32(wav, 40), wav.size() - 44);
        EXPECT_GT(samples->size(), 0u);
        const double seconds = static_cast<double>(samples->size()) / wav_rate;
        if (!is_music(name)) { EXPECT_LE(seconds, longest_effect_seconds); }
        else { EXPECT_GE(seconds, 4.0); }
        ++sounds;
    }
    // The exact count also fails if the prefix stops matching and the loop checks nothing.
    EXPECT_EQ(sounds, 116);
    EXPECT_FALSE(synthesize_sound("readme.txt"));
}

}  // namespace
}  // namespace qz7::assetgen
