/*
 * Checks the list of files the program expects in its folder, the checks that report a missing
 * one, and the lookups that turn a bare file name into a path. Positions in the list are 1-based
 * and matter: the first missing entry is the one reported, and a name found in several folders
 * resolves to the earliest. The fixture writes the listed files empty, leaves some out, and lets
 * the window or a campaign check the folder. The lookups need the window's path lists to be
 * initialized first, and initializing them again discards replaced entries.
 */
#include "app/support_files.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/error_log.h"
#include "tests/app/app_fixture.h"

namespace qz7::test {
namespace {

class SupportFiles : public AppTest {
  protected:
    // Names in `missing` must be spelled exactly as in the list, backslashes included. A name that
    // matches no entry leaves nothing out, and a file that is already there is not deleted.
    void write_all_but(const std::vector<std::string>& missing) {
        // The reference outlives the temporary it is taken from. That works because the list is
        // shared between instances, which the list test checks by comparing addresses.
        const auto& list = ApplicationSupportFileInfo().support_file_list();
        for (const std::string& entry : list)
            if (std::find(missing.begin(), missing.end(), entry) == missing.end()) write(entry, "");
    }
};

TEST(SupportFileList, EntriesInDocumentedOrder) {
    const Array<std::string>& list = ApplicationSupportFileInfo().support_file_list();
    // Fatal checks, because the loop below indexes the list up to 442.
    ASSERT_EQ(list.lower(), 1);
    ASSERT_EQ(list.upper(), 442);
    // Most samples sit where one folder's run ends and the next begins, so an entry added or
    // dropped shifts a pair. Folder A has elite_reinforcements before entrench (136, 137) and
    // folder B has them the other way round (209, 210).
    const std::pair<int32_t, const char*> entries[] = {
        {1, "Bitmaps\\activation_sprites.bmp"},
        {60, "Bitmaps\\yellow_tile_outline_zoom.bmp"},
        {61, "Interface\\advanced_dialog.bmp"},
        {67, "Interface\\decision_1_dialog.bmp"},
        {74, "Interface\\decision_8_dialog.bmp"},
        {77, "Interface\\tool_logo.bmp"},
        {124, "Interface\\logo.png"},
        {125, "Interface\\A\\advanced_dialog.bmp"},
        {136, "Interface\\A\\elite_reinforcements_dialog.bmp"},
        {137, "Interface\\A\\entrench_dialog.bmp"},
        {209, "Interface\\B\\entrench_dialog.bmp"},
        {210, "Interface\\B\\elite_reinforcements_dialog.bmp"},
        {270, "Interface\\B\\yes_no_message_dialog_3.bmp"},
        {271, "Snf\\rail.snf"},
        {289, "Inf\\upgrade.inf"},
        {290, "localization.txt"},
        {291, "Templates\\Events\\convoy.txt"},
        {320, "Templates\\AI\\research.txt"},
        {321, "Sound\\air_fleet_attack1.wav"},
        {340, "Sound\\battle10.wav"},
        {436, "Sound\\winter.wav"},
        {437, "qz7.ini"},
        {442, "zlib1.dll"},
    };
    for (const auto& [i, entry] : entries) EXPECT_EQ(list[i], entry) << i;
    // The demo splash is loaded by a fixed path, outside the list, so the check never names it.
    EXPECT_EQ(ApplicationSupportFileInfo::fixed_path_files(), std::vector<std::string>{"Interface\\demo_splash.bmp"});
    for (const std::string& entry : list) EXPECT_NE(entry, "Interface\\demo_splash.bmp");
    EXPECT_EQ(&list, &ApplicationSupportFileInfo().support_file_list());
}

TEST_F(SupportFiles, CheckReportsOnlyTheFirstMissingEntry) {
    // Given out of list order on purpose: the bitmap lies within entries 1 to 60, ahead of the
    // sound and the last entry, 442, so it is the one reported.
    write_all_but({"Sound\\theme.wav", "Bitmaps\\road_sprites.bmp", "zlib1.dll"});
    window.last_support_file_error_string = "earlier";
    EXPECT_FALSE(window.verify_support_files(exec()));
    EXPECT_EQ(*window.last_support_file_error_string, "Could not find Bitmaps\\road_sprites.bmp");
}

TEST_F(SupportFiles, AFolderWithTheEntrysNameCountsAndAFullFolderPassesUnchanged) {
    write_all_but({"qz7.ini"});
    std::filesystem::create_directories(host_path(exec() + "qz7.ini"));
    window.last_support_file_error_string = "earlier";
    EXPECT_TRUE(window.verify_support_files(exec()));
    // Success does not clear the message, so a caller has to go by the returned value and not by
    // the string.
    EXPECT_EQ(*window.last_support_file_error_string, "earlier");
}

TEST_F(SupportFiles, CampaignCheckNamesTheFoldersLastComponent) {
    CampaignSupportFileInfo campaign;
    EXPECT_FALSE(campaign.verify_support_files(exec() + "Campaigns\\Europe 1914\\"));
    // The folder is passed with a trailing backslash, yet the message still starts with its last
    // component.
    EXPECT_EQ(*campaign.last_support_file_error_string, "Could not find Europe 1914\\campaign.ini");
    write("Campaigns\\Europe 1914\\campaign.ini", "");
    EXPECT_TRUE(CampaignSupportFileInfo().verify_support_files(exec() + "Campaigns\\Europe 1914\\"));
}

TEST_F(SupportFiles, PathLookupsByExactNameInListOrder) {
    write("localization.txt", localization_file());
    window.initialize_support_file_path_lists();
    struct Case {
        std::optional<std::string> (MainWindow::*lookup)(std::string_view) const;
        const char* name;
        std::optional<std::string> path;
    };
    // The interface lookup also covers the A and B subfolders. So advanced_dialog.bmp gives the
    // plain copy, entry 61 ahead of 125, while background.bmp resolves to the copy in A. Letter
    // case counts, and a name from another folder gives no path.
    const Case cases[] = {
        {&MainWindow::interface_path, "advanced_dialog.bmp", "Interface\\advanced_dialog.bmp"},
        {&MainWindow::interface_path, "background.bmp", "Interface\\A\\background.bmp"},
        {&MainWindow::interface_a_path, "background.bmp", "Interface\\A\\background.bmp"},
        {&MainWindow::interface_b_path, "entrench_dialog.bmp", "Interface\\B\\entrench_dialog.bmp"},
        {&MainWindow::interface_path, "splash_1.jpg", "Interface\\splash_1.jpg"},
        {&MainWindow::bitmap_path, "flag_sprites.bmp", "Bitmaps\\flag_sprites.bmp"},
        {&MainWindow::bitmap_path, "Flag_Sprites.bmp", std::nullopt},
        {&MainWindow::bitmap_path, "theme.wav", std::nullopt},
        {&MainWindow::sound_path, "explosion1.wav", "Sound\\explosion1.wav"},
        {&MainWindow::sound_path, "localization.txt", std::nullopt},
        {&MainWindow::interface_path, "localization.txt", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ((window.*c.lookup)(c.name), c.path) << c.name;
    // Entries 1 to 60 are the bitmaps, and 321 to 436 are the sounds: 436 - 321 + 1 = 116.
    EXPECT_EQ(window.bitmap_path_list.count(), 60);
    EXPECT_EQ(window.sound_path_list.count(), 116);
    EXPECT_EQ(window.interface_a_path_list.count(), 73);
    // A campaign's replacement holds until the lists are rebuilt.
    window.interface_path_list.put_i_th("Campaigns\\Europe\\Interface\\advanced_dialog.bmp", 1);
    // Position 1 held the plain advanced_dialog.bmp. The lookup goes by the file name at the end
    // of the path, so the replacement answers to the same name.
    EXPECT_EQ(window.interface_path("advanced_dialog.bmp"),
              "Campaigns\\Europe\\Interface\\advanced_dialog.bmp");
    window.initialize_support_file_path_lists();
    EXPECT_EQ(window.interface_path("advanced_dialog.bmp"), "Interface\\advanced_dialog.bmp");
}

}  // namespace
}  // namespace qz7::test
