// The manual is a PDF of many pages with the window's pictures in it, and its sources are checked: a
// text key or a picture it cannot find stops the program folder from being written.
#include "tools/assetgen/manual.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace qz7::assetgen {
namespace {

namespace fs = std::filesystem;

// Counts overlapping matches too, because the search resumes one character after the last hit:
// "aa" is found twice in "aaa".
size_t occurrences(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// QZ7_DATA_DIR must not end in a slash: parent_path of "a/data/" is "a/data", not "a".
fs::path screenshots() {
    return fs::path(QZ7_DATA_DIR).parent_path() / "docs" / "screenshots";
}

const std::vector<std::string> victories{"the Axis, a victory: hold Paris",
                                         "otherwise the war ends on 11 November 1918 in a stalemate"};

TEST(Manual, IsAPdfOfManyPagesWithThePictures) {
    const TextTable texts = read_text_source(QZ7_DATA_DIR "/text/localization_en.txt");
    const std::string pdf = manual_pdf({&texts, screenshots(), victories});
    ASSERT_EQ(pdf.rfind("%PDF-", 0), 0u);
    EXPECT_NE(pdf.find("%%EOF", pdf.size() - 8), std::string::npos);
    // The newline or space after the word keeps the "/Type /Pages" nodes of the page tree out of
    // the count.
    EXPECT_GE(occurrences(pdf, "/Type /Page\n") + occurrences(pdf, "/Type /Page "), 10u);
    EXPECT_GE(occurrences(pdf, "/Subtype /Image"), 10u);
    // The fixed date, whatever the cairo version's way of writing it.
    const size_t date = pdf.find("/CreationDate (");
    ASSERT_NE(date, std::string::npos);
    // The opening "/CreationDate (" takes 15 of the 40 characters, which leaves 25 for a prefix
    // such as "D:" and the 14 digits.
    EXPECT_NE(pdf.substr(date, 40).find("20260101000000"), std::string::npos) << pdf.substr(date, 40);
}

TEST(Manual, AMissingTextOrPictureIsAnErrorThatNamesIt) {
    const TextTable texts = read_text_source(QZ7_DATA_DIR "/text/localization_en.txt");
    TextTable without_button = texts;
    without_button.erase("#GAME_MENU_TEXT_5=");
    TextTable without_command = texts;
    without_command.erase("#CMD_OPERATE=");
    // The process id keeps test runs going on at the same time apart. The folder exists but holds
    // nothing, so what fails is the search for a picture.
    const fs::path empty = fs::temp_directory_path() / ("qz7_manual_" + std::to_string(::getpid()));
    fs::create_directories(empty);
    struct Case {
        const TextTable* texts;
        fs::path pictures;
        std::vector<std::string> victories;
        const char* named;
    };
    // Each case spoils one input and keeps the others good, so the error can come from that input
    // alone. The cases point at the tables above, which must outlive them.
    const Case cases[] = {
        {&without_button, screenshots(), victories, "#GAME_MENU_TEXT_5="},
        {&without_command, screenshots(), victories, "#CMD_OPERATE="},
        {&texts, empty, victories, ".png"},
        {&texts, screenshots(), {}, "no victory conditions"},
    };
    // An exception of another type is not caught here and fails the test through gtest.
    for (const Case& c : cases) {
        try {
            manual_pdf({c.texts, c.pictures, c.victories});
            ADD_FAILURE() << c.named << " was not missed";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.named), std::string::npos) << e.what();
        }
    }
    fs::remove_all(empty);
}

}  // namespace
}  // namespace qz7::assetgen
