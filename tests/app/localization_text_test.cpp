/*
 * Checks the table of text keys and the lookup built on it: the fixed order of the keys, the check
 * of a localization file, its loading, and a campaign's file laid over the program's own texts.
 * Each fixture test first writes its own localization.txt below exec() and then reads it through a
 * fresh ApplicationText or the fixture's window. The lookup works by key or by position, and a
 * repeated key has to give the same text at both of its positions.
 */
#include "app/localization_text.h"

#include <gtest/gtest.h>

#include <set>

#include "tests/app/app_fixture.h"

namespace qz7::test {
namespace {

class Localization : public AppTest {
  protected:
    std::string file() { return exec() + "localization.txt"; }
};

// The 730 texts of the program, our own notice of the manual, the 24 button captions, the 5 texts of
// the turn summary's towns, placement and the purchase list, then the 23 texts of saving and loading and
// the 2 of an autosave that failed, then the 6 sentences of a saved game the load list refuses.
TEST(LocalizationKeys, SevenHundredThirtyEntriesWithTwoRepeatedKeysThenOurOwnTexts) {
    const auto& keys = LocalizationText::localization_keys();
    ASSERT_EQ(keys.size(), 791u);
    EXPECT_EQ(std::set<std::string>(keys.begin(), keys.end()).size(), 789u);
    // Positions count from 1 and pin groups all over the list, so a key inserted in the middle
    // shifts the later ones and fails here.
    const std::pair<size_t, const char*> positions[] = {
        {1, "#QZ7_TITLE="},
        {73, "#LOADING="},
        {74, "#CALCULATING_SUPPLY="},
        {375, "#AUTOSAVE="},
        {571, "#DESERT="},
        {651, "#DESERT="},
        {672, "#MAY="},
        {684, "#MAY="},
        {730, "#WEBSITE="},
        {731, "#MANUAL_NOT_OPENED="},
        {732, "#BUTTON_YES="},
        {755, "#BUTTON_MOBILIZATION="},
        {761, "#BUTTON_LOAD="},
        {764, "#SAVE_GAME_NAME_RESERVED="},
        {765, "#SAVE_GAME_NAME_EMPTY="},
        {783, "#LOAD_GAME_FAILED="},
        {785, "#AUTOSAVE_FAILED_NONE="},
        {786, "#LOAD_GAME_DAMAGED="},
        {791, "#LOAD_GAME_NOT_AGAINST_COMPUTER="},
    };
    for (const auto& [position, key] : positions) EXPECT_EQ(keys[position - 1], key) << position;
}

TEST_F(Localization, CheckNamesTheFirstMissingKey) {
    struct Case {
        std::vector<std::string> dropped;
        const char* message;
    };
    // The message follows the order of the key table, not the order of dropping: #QZ7_TITLE= at
    // position 1 is named before #WEBSITE= at 730.
    const Case cases[] = {
        {{}, ""},
        {{"#WEBSITE="}, "localization.txt:  Could not find #WEBSITE="},
        {{"#WEBSITE=", "#QZ7_TITLE="}, "localization.txt:  Could not find #QZ7_TITLE="},
        {{"#UK=", "#OK="}, "localization.txt:  Could not find #OK="},
    };
    for (const Case& c : cases) {
        write("localization.txt", localization_file(c.dropped));
        ApplicationText texts;
        EXPECT_EQ(texts.verify_localization_file(file()), c.dropped.empty()) << c.message;
        EXPECT_EQ(texts.last_localization_text_error_string.value_or(""), c.message);
    }
}

TEST_F(Localization, LoadTrimsTextsAndRepeatedKeysShareTheirText) {
    // The two lines put in front win over the same keys in the full file behind them, because the
    // first line with a key counts.
    write("localization.txt", "#OK=\n#UK= \t Great Britain \t\r\n" + localization_file());
    ApplicationText texts;
    ASSERT_TRUE(texts.verify_localization_file(file()));
    texts.load_localization(file());
    EXPECT_EQ(texts.localized_text("#OK="), "");
    EXPECT_EQ(texts.localized_text("#UK="), "Great Britain");
    EXPECT_EQ(texts.localized_text("#WEBSITE="), "website");
    // Indexes count from 0 here: 570 and 650 are the two places of #DESERT=, 671 and 683 those of
    // #MAY=. Setting a text by key has to reach both places, or a reader by position would get the
    // old one.
    EXPECT_EQ(texts.localized_text_list[570], texts.localized_text_list[650]);
    EXPECT_EQ(texts.localized_text_list[671], texts.localized_text_list[683]);
    texts.set_localized_text("#MAY=", "Mai");
    EXPECT_EQ(texts.localized_text_list[671], "Mai");
    EXPECT_EQ(texts.localized_text_list[683], "Mai");
    EXPECT_THROW(texts.localized_text("#NOT_A_KEY="), RuntimeFailure);
}

TEST_F(Localization, CampaignTextsOverrideAllButThePathTexts) {
    write("localization.txt", localization_file());
    write("Campaigns\\Europe\\localization.txt",
          "#CAMPAIGNS= Feldzuege\n#UK= Britannien\n#SAVE= Spiele\n#AUTOSAVE= auto\n#MAY= Mai\n");
    // This call reloads the program's own texts, so it has to come before the campaign's file is
    // applied; afterwards it would undo the overrides.
    window.initialize_support_file_path_lists();
    window.apply_campaign_localization(exec() + "Campaigns\\Europe\\");
    EXPECT_EQ(window.localized_text("#UK="), "Britannien");
    EXPECT_EQ(window.localized_text_list[683], "Mai");
    for (const char* key : {"#CAMPAIGNS=", "#SAVE=", "#AUTOSAVE="})
        EXPECT_EQ(window.localized_text(key), text_of(key));
    EXPECT_EQ(window.country_names()[1], "Britannien");
    // Returning to the main screen rebuilds the path lists and reloads the program's own texts.
    window.initialize_support_file_path_lists();
    EXPECT_EQ(window.localized_text("#UK="), "uk");
}

TEST_F(Localization, LoadOfAFileMissingAKeyFails) {
    write("localization.txt", localization_file({"#SEA="}));
    ApplicationText texts;
    // Loading fails by itself on a missing key, even when no check ran before it.
    EXPECT_THROW(texts.load_localization(file()), RuntimeFailure);
}

}  // namespace
}  // namespace qz7::test
