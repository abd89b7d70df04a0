// The generated program folder as start-up sees it: every support file present, the texts and settings
// passing their checks, the pictures readable and the bytes the same on every run.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "app/localization_text.h"
#include "app/settings_text.h"
#include "app/support_files.h"
#include "platform/gfx/bitmap.h"
#include "tools/assetgen/generate.h"

namespace qz7::assetgen {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// string.
std::string read_all(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The folder is generated once and shared by the whole suite, so a test must leave it as it found
// it. Tests that remove or rewrite files work on copies and delete them afterwards; a file left
// behind in the shared folder would upset the comparison in TwoRunsWriteIdenticalBytes.
class ProgramFolder : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        root_ = new fs::path(fs::temp_directory_path() / ("qz7_folder_" + std::to_string(::getpid())));
        // Clears what an earlier process with the same id may have left, since extra files would
        // be taken for generated ones.
        fs::remove_all(*root_);
        summary_ = generate_program_folder(options(*root_));
    }
    static void TearDownTestSuite() {
        fs::remove_all(*root_);
        delete root_;
    }
    static GenerateOptions options(const fs::path& out) {
        GenerateOptions o;
        o.out = out;
        o.data_dir = QZ7_DATA_DIR;
        o.national_tile_rows = 4;  // the sheet's grid is tested on its own; a small one keeps this quick
        return o;
    }
    // Ends in a slash because callers append file names by plain concatenation.
    static std::string folder() { return root_->string() + "/"; }

    static fs::path* root_;
    static GenerateSummary summary_;
};
fs::path* ProgramFolder::root_ = nullptr;
GenerateSummary ProgramFolder::summary_;

TEST_F(ProgramFolder, PassesTheSupportFileCheckAndHoldsTheFixedPathFiles) {
    ApplicationSupportFileInfo info;
    EXPECT_TRUE(info.verify_support_files(folder())) << info.last_support_file_error_string.value_or("");
    for (const std::string& entry : ApplicationSupportFileInfo::fixed_path_files())
        EXPECT_TRUE(fs::is_regular_file(native_path(*root_, entry))) << entry;
    EXPECT_TRUE(fs::is_regular_file(*root_ / "Manuals" / "Manual.pdf"));
    EXPECT_TRUE(fs::is_regular_file(*root_ / "Movie" / "trailer.avi"));
    // The total is exact, 445, so adding or dropping a generated file means changing it here.
    EXPECT_EQ(summary_.files, 442 + 1 + 1 + 1);
}

TEST_F(ProgramFolder, RemovingAnEntryMakesTheCheckNameIt) {
    // The suffix is added to the string, not joined as a path, so the copy is a sibling of the
    // shared folder and not a child that the recursive copy would run into.
    const fs::path copy = root_->string() + "_missing";
    fs::remove_all(copy);
    fs::copy(*root_, copy, fs::copy_options::recursive);
    ApplicationSupportFileInfo info;
    for (const char* entry : {"Bitmaps\\activation_sprites.bmp", "localization.txt", "zlib1.dll"}) {
        const fs::path file = native_path(copy, entry);
        // The bytes are kept so the file can be put back after the check. Otherwise the next round
        // would miss two entries and the error could name the earlier one.
        const std::string bytes = read_all(file);
        fs::remove(file);
        EXPECT_FALSE(info.verify_support_files(copy.string() + "/"));
        // The message must hold the entry as listed, backslash included, not the native path.
        EXPECT_EQ(info.last_support_file_error_string, "Could not find " + std::string(entry));
        // The temporary stream closes at the end of the statement, so the file is complete before
        // the next round checks the folder.
        std::ofstream(file, std::ios::binary) << bytes;
    }
    fs::remove_all(copy);
}

TEST_F(ProgramFolder, TextsAndSettingsPassTheirChecks) {
    LocalizationText texts;
    ASSERT_TRUE(texts.verify_localization_file(folder() + "localization.txt"))
        << texts.last_localization_text_error_string.value_or("");
    texts.load_localization(folder() + "localization.txt");
    EXPECT_EQ(texts.localized_text("#QZ7_TITLE="), "Iron Fronts 1914-1918");
    EXPECT_EQ(texts.localized_text("#CAMPAIGNS="), "Campaigns");
    for (const std::string& key : LocalizationText::localization_keys())
        EXPECT_FALSE(texts.localized_text(key).empty()) << key;

    ApplicationSettingsText settings;
    ASSERT_TRUE(settings.verify_settings_file(folder() + "qz7.ini"))
        << settings.last_settings_text_error_string.value_or("");
    settings.load_settings(folder() + "qz7.ini");
    EXPECT_EQ(settings.real_setting_value("#WINDOW_WIDTH="), 1024.0f);
    EXPECT_EQ(settings.real_setting_value("#BIT_DEPTH="), 32.0f);
    EXPECT_EQ(settings.real_setting_value("#FULL_SCREEN="), 0.0f);
}

// The in-game switches replace the canonical line they believe is in the file; a generated line in
// any other form would make them silently do nothing.
TEST_F(ProgramFolder, SettingsWritersFindTheirCanonicalLines) {
    const std::string path = folder() + "qz7_writer_copy.ini";
    // The copy lies inside the shared folder and is removed at the end of the test.
    fs::copy_file(*root_ / "qz7.ini", path, fs::copy_options::overwrite_existing);
    ApplicationSettingsText settings;
    settings.load_settings(path);
    // The value believed to be in the file comes first, then the new one. No load_settings stands
    // between the write and the read below, so the new value must also be visible through the same
    // object.
    settings.write_switch_setting("#GRID=", true, false, path);
    EXPECT_EQ(settings.real_setting_value("#GRID="), 0.0f);
    settings.write_integer_setting("#WINDOW_WIDTH=", 1024, 1280, path);
    EXPECT_EQ(settings.real_setting_value("#WINDOW_WIDTH="), 1280.0f);
    settings.write_text_setting("#PROFILE_NAME=", "Player", "Tester", path);
    // Read from disk, which shows that the line in the file itself was replaced.
    EXPECT_NE(read_all(path).find("#PROFILE_NAME= Tester"), std::string::npos);
    fs::remove(path);
}

TEST_F(ProgramFolder, EveryPictureIsReadableByTheGamesDecoder) {
    int pictures = 0;
    for (const auto& e : fs::recursive_directory_iterator(*root_)) {
        const std::string ext = e.path().extension().string();
        if (ext != ".bmp" && ext != ".png" && ext != ".jpg") continue;
        const plat::gfx::Bitmap b = plat::gfx::load_image_file(e.path().string());
        EXPECT_GT(b.width(), 0) << e.path();
        ++pictures;
    }
    // Without a lower bound the loop would pass on a folder that holds no pictures.
    EXPECT_GT(pictures, 250);
}

TEST_F(ProgramFolder, TwoRunsWriteIdenticalBytes) {
    const fs::path second = root_->string() + "_again";
    fs::remove_all(second);
    // The two runs differ in their output folder alone, so a path or a time written into a file
    // would show up as a difference.
    generate_program_folder(options(second));
    std::map<std::string, fs::path> files;
    for (const auto& e : fs::recursive_directory_iterator(*root_))
        if (e.is_regular_file()) files.emplace(fs::relative(e.path(), *root_).string(), e.path());
    int compared = 0;
    for (const auto& e : fs::recursive_directory_iterator(second)) {
        if (!e.is_regular_file()) continue;
        const std::string rel = fs::relative(e.path(), second).string();
        // This has to stop the test before files[rel] is used: operator[] would insert an empty
        // path for an unknown name and so change the size compared at the end.
        ASSERT_TRUE(files.count(rel)) << rel;
        // Compared inside EXPECT_TRUE so that a failure prints the file's name and not the binary
        // contents of both files.
        EXPECT_TRUE(read_all(files[rel]) == read_all(e.path())) << rel;
        ++compared;
    }
    // The loop finds files that only the second run wrote; equal counts rule out files that only
    // the first one did.
    EXPECT_EQ(compared, static_cast<int>(files.size()));
    fs::remove_all(second);
}

}  // namespace
}  // namespace qz7::assetgen
