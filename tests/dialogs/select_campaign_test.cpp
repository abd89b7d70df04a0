/*
 * Drives the campaign selection dialog, the side choice and the start-game menu command over real
 * files in the current folder, with a script in the player's place. A test writes campaign files
 * and customisation folders, queues the dialogs it expects together with steps that inspect and
 * click, then calls the dialog or the menu command, which plays the queue. The steps execute
 * during that call, so a dialog is queued before the call that opens it and whatever a step
 * captures must still be alive then. Dialogs, settings, texts and the game hang on main() and
 * outlive a single run, so a table of cases usually sets its folder or options anew for each row.
 */
#include <gtest/gtest.h>
#include <malloc.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>

#include "dialogs/front_end/choose_side_dialog.h"
#include "dialogs/front_end/select_campaign_dialog.h"
#include "dialogs/front_end/victory_conditions_dialog.h"
#include "dialogs/messages/message_boxes.h"
#include "engine/core/deep.h"
#include "engine/game.h"
#include "engine/store/game_files.h"
#include "engine/store/stored_files.h"
#include "platform/fs.h"
#include "platform/gfx/bitmap.h"
#include "tests/fixtures/address_sanitizer.h"
#include "tests/fixtures/campaign_builder.h"
#include "tests/fixtures/dialogs/dialog_fixture.h"

namespace qz7::test {
namespace {

namespace fs = std::filesystem;
using plat::ui::Window;
using qz7::testing::CampaignBuilder;

// Gives each test an empty campaigns folder and one compiled campaign, base.cgn, kept outside it.
// Nothing is listed until a test writes it, so the expected lists and counts hold just the test's
// own files.
class SelectCampaign : public DialogTest {
  protected:
    // The compiled campaign is moved out before its folder is deleted; the other order would
    // delete the source that write_campaign and the copy_file calls depend on.
    void SetUp() override {
        DialogTest::SetUp();
        // The texts echo their keys, so the campaigns folder is "CAMPAIGNS".
        fs::rename(fs::current_path() / "Campaigns" / "Europe 1914.cgn", fs::current_path() / "base.cgn");
        fs::remove_all(fs::current_path() / "Campaigns");
        // The customisation folder of a campaign file lies in here too, under the file's name with
        // "_" in front: "W.cgn" goes with "_W".
        folder = fs::current_path() / "CAMPAIGNS";
        fs::create_directories(folder);
    }
    // A compiled campaign file named `file` + ".cgn" whose stored name is `name`.
    Ref<Campaign> write_campaign(const std::string& file, const std::function<void(Campaign&)>& shape = {},
                                 const std::string& name = "") {
        // Each file starts from the compiled campaign of the program folder, read once. The fields set
        // below are set for every file, so a file without a shape of its own is stored from that campaign
        // itself; a shape changes a copy.
        if (!base) {
            // Read at the first call and kept in the fixture. The throw ends the test at once,
            // where a void base would otherwise be dereferenced a few lines below.
            base = retrieve_stored_object((fs::current_path() / "base.cgn").string()).as<Campaign>();
            if (!base) throw std::runtime_error("the compiled campaign did not read");
        }
        // Without a shape the returned Ref is base itself, so the next such call changes the name
        // and texts seen through it. A shape gets a deep copy, which keeps a change such as
        // scenario = true out of the files written later.
        Ref<Campaign> c = shape ? deep_copy(base) : base;
        // The stored name follows the file name unless a test passes its own, as it does to tell
        // which of the two the program uses.
        c->name = name.empty() ? file : name;
        c->description = "about " + file;
        c->author = "me";
        c->ai_author = "it";
        c->date = Date::make(1916, 5, 3);
        // Runs after the common fields are set, so a shape can override them, and before the
        // store, so its changes reach the file.
        if (shape) shape(*c);
        general_store(*c, (folder / (file + ".cgn")).string(), main());
        return c;
    }
    // The campaign that files are written from, void until write_campaign is first called.
    Ref<Campaign> base;
    // Without the news and questions the campaign puts at the start of a turn, a started game shows
    // only the start command's own dialogs.
    static void quiet_start(Campaign& c) {
        // Meant to run as a shape or inside one, where it empties the lists of the copy and leaves
        // base with its events.
        c.popup_event_list->wipe_out();
        c.decision_event_list->wipe_out();
    }
    void write_file(const fs::path& path, const std::string& bytes) {
        // An ofstream creates no folders, so the parents come first. This is also how "_K" and its
        // subfolders come into being.
        fs::create_directories(path.parent_path());
        // Binary mode keeps bytes such as "\r\n" as given. The stream is a temporary, closed at
        // the end of the statement, so the file is complete when the dialog reads it.
        std::ofstream(path, std::ios::binary) << bytes;
    }
    // Runs the selection dialog: `act` looks at it and clicks; returns its result.
    int run_selection(const std::function<void(DialogDriver&, SelectCampaignDialog&)>& act) {
        // The script holds the step and plays it inside run() below; act is captured by reference,
        // which works because run() returns before this function does. The step has to click a
        // button that ends the dialog.
        nb->script.expect_modal("select_campaign_dialog").inspect([&](Window& w) {
            DialogDriver d(*nb, w);
            act(d, main().select_campaign_dialog());
        });
        // The tests see 1 after button 0 starts a campaign and 2 after button 2 leaves the dialog.
        return main().select_campaign_dialog().run();
    }
    // Clicks the list's row (from 1) of the selection dialog.
    void click_row(Window& w, int row) {
        // Row 1 starts at the top of the box and row 2 one kRowHeight lower; the 40 and 10 pixels
        // move the click inward from the row's corner.
        const plat::gfx::Rect box = main().select_campaign_dialog().highlight_box_rect();
        DialogDriver(*nb, w).click(box.left + 40, box.top + (row - 1) * SelectCampaignDialog::kRowHeight + 10);
    }
    // Which picture of the page-arrow pair the dialog shows.
    std::string arrows_shown(const DialogDriver& d) {
        // Identifies the picture by one pixel, 2 in from the corner, compared with the colour
        // profile_color gives for each file. The first match wins, so the test pictures need
        // different colours for the answer to mean anything.
        const plat::gfx::Rect r = main().select_campaign_dialog().page_arrows_rect();
        const plat::gfx::ColorRef pixel = d.pixel(r.left + 2, r.top + 2);
        for (const char* name : {"small_arrows.bmp", "small_arrowsa.bmp", "small_arrowsb.bmp"})
            if (pixel == profile_color(InterfaceFolder::plain, name)) return name;
        return "none";
    }
    fs::path folder;
};

// Files are written in alphabetical order, but the expected list is grouped: A and F, then B, D,
// C, E, and the unreadable G at the end. Within the first group the names stay in order.
TEST_F(SelectCampaign, ListsTheGroupsInOrderWithTheirTexts) {
    write_campaign("A plain");
    write_campaign("B scenario", [](Campaign& c) { c.scenario = true; });
    write_campaign("C marked", [](Campaign& c) { c.c = true; });
    // Sets both t and c and is still expected ahead of C, which sets c alone. Its scenario is
    // false, yet the scenario list below expects true at its place, index 3.
    write_campaign("D tutorial", [](Campaign& c) { c.t = true, c.c = true, c.scenario = false; });
    write_campaign("E marked scenario", [](Campaign& c) { c.c = true, c.scenario = true; });
    // These two economy values give the third info line its text, "SELECT_CAMPAIGN_TEXT_11 14",
    // with the turn length at its end.
    write_campaign("F plain", [](Campaign& c) { c.economy->seasonal = false, c.economy->turn_length = 14; });
    write_file(folder / "G broken.cgn", "not a stored campaign");
    write_campaign("H capitals");
    // With the extension in capitals the file is not listed: eight files are written and seven
    // names are expected.
    fs::rename(folder / "H capitals.cgn", folder / "H capitals.CGN");

    const int result = run_selection([&](DialogDriver& d, SelectCampaignDialog& s) {
        // The parallel lists share this display order, so an index below means a place here and
        // not a place in the folder: 1 is F, 4 is C and 6 is G.
        EXPECT_EQ(s.campaign_name_list, (std::vector<std::string>{"A plain", "F plain", "B scenario", "D tutorial",
                                                                   "C marked", "E marked scenario", "G broken"}));
        EXPECT_EQ(s.campaign_scenario_list, (std::vector<bool>{false, false, true, true, false, true, false}));
        EXPECT_EQ(s.campaign_description_list[4], "[SELECT_CAMPAIGN_TEXT_3] - about C marked");
        // An unreadable file keeps its row: the name comes from the file name, the description is
        // the error text and the date stays empty.
        EXPECT_EQ(s.campaign_description_list[6], "FILE_READ_ERROR");
        EXPECT_EQ(s.campaign_date_list[6], "");
        EXPECT_EQ(s.campaign_info_3_list[1], "SELECT_CAMPAIGN_TEXT_11 14");
        EXPECT_EQ(s.campaign_author_list[0], "SELECT_CAMPAIGN_TEXT_12 me");
        // The last file of the display order is unreadable, so the dialog's campaign is void.
        EXPECT_FALSE(s.campaign);
        // State 4 is what button 1 has while the selected entry offers no victory picture; no
        // customisation folder exists in this test.
        EXPECT_EQ(s.button_states[1], 4);
        d.click_button(2);
    });
    EXPECT_EQ(result, 2);
    // Leaving through button 2 must not record a chosen campaign.
    EXPECT_FALSE(main().select_campaign_dialog().verification);
}

#if QZ7_ADDRESS_SANITIZER
// AddressSanitizer's allocator keeps its own count (GCC ships no header for it).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

// The bytes the program holds on the heap now.
size_t heap_bytes_in_use() {
#if QZ7_ADDRESS_SANITIZER
    // Counts the allocations made through the sanitizer's own allocator, which replaces malloc in
    // such a build, so glibc's figures would not describe them.
    return __sanitizer_get_current_allocated_bytes();
#else
    // mallinfo2 comes from glibc; uordblks is its figure for bytes in allocations that are in use.
    return mallinfo2().uordblks;
#endif
}

// A folder of large campaigns costs the open list only its texts: no campaign graph stays behind it.
TEST_F(SelectCampaign, TheOpenListHoldsNoCampaignGraph) {
    const size_t before_read = heap_bytes_in_use();
    // Stays alive to the end of the test. Its bytes are therefore in both the before and the open
    // figure of each later measurement and cancel out.
    const Ref<Campaign> one = retrieve_campaign_file((fs::current_path() / "base.cgn").string());
    ASSERT_TRUE(one);
    // The yardstick for the limit below: what one campaign costs while it is held in memory.
    const size_t graph = heap_bytes_in_use() - before_read;

    // Returns how much more heap is in use with the dialog open than just before it ran. The
    // figures are unsigned and the difference can be negative, hence the signed casts.
    auto held_while_open = [&] {
        size_t before = heap_bytes_in_use();
        size_t open = 0;
        run_selection([&](DialogDriver& d, SelectCampaignDialog&) {
            open = heap_bytes_in_use();
            d.click_button(2);
        });
        return static_cast<int64_t>(open) - static_cast<int64_t>(before);
    };
    held_while_open();  // the dialog's own pictures and buffers, made once
    // Measured on the second run, so what the first run allocated once and kept is not counted as
    // a cost of the open list.
    const int64_t empty = held_while_open();
    for (int i = 1; i <= 4; ++i)
        fs::copy_file(fs::current_path() / "base.cgn", folder / ("Large " + std::to_string(i) + ".cgn"));
    // The same measurement with four files listed; subtracting empty leaves what the four entries
    // add.
    const int64_t listed = held_while_open();
    EXPECT_EQ(main().select_campaign_dialog().count(), 4);
    EXPECT_FALSE(main().select_campaign_dialog().campaign);
    // The four entries together must stay under a quarter of one graph. If a graph took 1,000,000
    // bytes they could add at most 249,999, so a single campaign kept by the list would already
    // fail.
    EXPECT_LT(listed - empty, static_cast<int64_t>(graph / 4))
        << "one campaign graph is " << graph << " bytes";
}

// write_campaign dates its files 3 May 1916. Value 1 puts the day first, while 0 and 2 both give
// the month first.
TEST_F(SelectCampaign, DateTextFollowsTheDateFormatSetting) {
    write_campaign("One");
    for (const auto& [value, expected] : {std::pair{"1", "3. MAY 1916"}, std::pair{"0", "MAY 3, 1916"},
                                          std::pair{"2", "MAY 3, 1916"}}) {
        // settings_list holds values and settings_keys their names at the same positions, so the
        // index of the key is the index of the value. The setting changes before each run because
        // the list carries finished date texts.
        main().settings_list[static_cast<size_t>(
            std::find(main().settings_keys().begin(), main().settings_keys().end(), "#INTERNATIONAL_DATE_FORMAT=") -
            main().settings_keys().begin())] = std::stof(value);
        // The init captures copy the two structured bindings under the same names, which does not
        // rely on the compiler letting a lambda capture a binding directly.
        run_selection([&, value = value, expected = expected](DialogDriver& d, SelectCampaignDialog& s) {
            EXPECT_EQ(s.campaign_date_list.at(0), expected) << value;
            d.click_button(2);
        });
    }
}

// 29 entries make pages of 14, 14 and 1. Offsets count from 0 and selected entries from 1, so the
// first entry of a page is list_offset + 1.
TEST_F(SelectCampaign, PagesOfFourteenRows) {
    // The leading zero keeps the name order equal to the number order: without it C10 would sort
    // before C2.
    for (int i = 1; i <= 29; ++i) write_campaign("C" + std::string(i < 10 ? "0" : "") + std::to_string(i));
    SelectCampaignDialog& s = main().select_campaign_dialog();
    auto click_centre = [](DialogDriver& d, const plat::gfx::Rect& r) {
        d.click(r.left + r.width() / 2, r.top + r.height() / 2);
    };
    // Each click is the last act of its step, and its effect is checked at the start of the next
    // one.
    nb->script.expect_modal("select_campaign_dialog")
        .inspect([&](Window& w) {
            EXPECT_EQ(s.pages(), 3);
            EXPECT_EQ(s.list_offset, 0);
            // The "a" picture belongs to the first page of several; the plain one is expected on a
            // middle page, and the "b" one on the last page in the wheel test.
            EXPECT_EQ(arrows_shown(DialogDriver(*nb, w)), "small_arrowsa.bmp");
            DialogDriver d(*nb, w);
            // Row 14, then one scroll step down: page 2 with entry 15 selected.
            const plat::gfx::Rect row = s.highlight_box_rect();
            // Row 14 lies 13 row heights below the first one.
            d.click(row.left + 40, row.top + 13 * SelectCampaignDialog::kRowHeight + 10);
        })
        .inspect([&](Window& w) {
            EXPECT_EQ(s.last_item_selected, 14);
            DialogDriver d(*nb, w);
            click_centre(d, s.down_arrow_rect());
        })
        .inspect([&](Window& w) {
            // Stepping down from entry 14 leaves the page, so the offset moves by a whole page,
            // from 0 to 14, while the selection moves by one, to 15.
            EXPECT_EQ(s.list_offset, 14);
            EXPECT_EQ(s.last_item_selected, 15);
            EXPECT_EQ(arrows_shown(DialogDriver(*nb, w)), "small_arrows.bmp") << "page 2 of 3";
            DialogDriver d(*nb, w);
            click_centre(d, s.up_arrow_rect());
        })
        .inspect([&](Window& w) {
            EXPECT_EQ(s.list_offset, 0);
            // Going back up selects 14, the last entry of page 1: this arrow steps by one entry,
            // unlike the wheel, which lands on a page's first.
            EXPECT_EQ(s.last_item_selected, 14);
            DialogDriver(*nb, w).click_button(2);
        });
    EXPECT_EQ(s.run(), 2);
}

// The wheel turns the pages as the page arrows do, the page's first entry chosen and the arrows shown
// for the page it comes to; it stops at either end.
TEST_F(SelectCampaign, TheWheelTurnsThePages) {
    for (int i = 1; i <= 29; ++i) write_campaign("C" + std::string(i < 10 ? "0" : "") + std::to_string(i));
    SelectCampaignDialog& s = main().select_campaign_dialog();
    // One wheel movement and the state expected after it. Each row starts from where the row
    // before it ended.
    struct Roll {
        int delta;
        int32_t offset;
        const char* arrows;
    };
    // A notch is 120 and negative turns towards later pages. The offsets go 0, 14, 28; the third
    // roll finds no further page and stays at 28. Then 240 counts as two notches, from 28 back to
    // 0, and the last roll stays at 0.
    const Roll rolls[] = {{-120, 14, "small_arrows.bmp"},
                          {-120, 28, "small_arrowsb.bmp"},
                          {-120, 28, "small_arrowsb.bmp"},
                          {240, 0, "small_arrowsa.bmp"},
                          {120, 0, "small_arrowsa.bmp"}};
    // Bound by reference so that the steps added in the loop join the expectation the script
    // already holds.
    auto& e = nb->script.expect_modal("select_campaign_dialog");
    for (const Roll& r : rolls) {
        // r is copied into the step, because the steps play in s.run(), when the loop is long
        // over. Each roll gets two steps, one to turn the wheel and one to check.
        e.inspect([&, r](Window& w) {
            const plat::gfx::Rect row = s.highlight_box_rect();
            DialogDriver(*nb, w).wheel(row.left + 40, row.top + 10, r.delta);
        });
        e.inspect([&, r](Window& w) {
            EXPECT_EQ(s.list_offset, r.offset) << r.delta;
            // The page's first entry is selected even where the page did not change: entry 29 at
            // offset 28 and entry 1 at offset 0.
            EXPECT_EQ(s.last_item_selected, r.offset + 1) << r.delta;
            EXPECT_EQ(arrows_shown(DialogDriver(*nb, w)), r.arrows) << r.delta;
        });
    }
    e.inspect([&](Window& w) { DialogDriver(*nb, w).click_button(2); });
    EXPECT_EQ(s.run(), 2);
}

// The boundary of the page count: 14 entries must not open an empty second page. With one page the
// arrows show the plain picture, the same one as a middle page.
TEST_F(SelectCampaign, FourteenEntriesFitOnOnePage) {
    for (int i = 1; i <= 14; ++i) write_campaign("C" + std::string(i < 10 ? "0" : "") + std::to_string(i));
    run_selection([&](DialogDriver& d, SelectCampaignDialog& s) {
        EXPECT_EQ(s.pages(), 1);
        EXPECT_EQ(arrows_shown(d), "small_arrows.bmp");
        d.click_button(2);
    });
}

// Button 0 on an unreadable entry opens an error box, and the selection dialog goes on running
// with the same entry selected.
TEST_F(SelectCampaign, StartOnAnUnreadableEntryShowsTheErrorAndStays) {
    write_file(folder / "Broken.cgn", "junk");
    SelectCampaignDialog& s = main().select_campaign_dialog();
    nb->script.expect_modal("select_campaign_dialog")
        .inspect([&](Window& w) { DialogDriver(*nb, w).click_button(0); })
        .inspect([&](Window& w) {
            EXPECT_EQ(s.last_item_selected, 1);
            DialogDriver(*nb, w).click_button(2);
        });
    // This box opens between the two steps queued above: the first step's click brings it up, and
    // the second step plays once Return has closed it.
    nb->script.expect_modal("information_message_dialog")
        .inspect([&](Window&) {
            EXPECT_EQ(s.information_message_dialog().title, "ERROR");
            EXPECT_EQ(s.information_message_dialog().message_3, "CAMPAIGN_COULD_NOT_BE_LOADED");
        })
        .key(plat::ui::VK_RETURN);
    EXPECT_EQ(s.run(), 2);
    // Tells whether the error box appeared at all, which the result 2 would not show.
    EXPECT_TRUE(nb->script.all_expectations_met()) << nb->script.unmet();
}

// Starting a campaign records the stored name, size and time stamp of its file, and the path of
// its customisation folder.
TEST_F(SelectCampaign, StartRecordsTheFileAndItsFolder) {
    // The stored name differs from the file name, so the checks below can tell them apart:
    // verification carries the stored name, last_path the file's.
    write_campaign("Plain file", {}, "Stored name");
    // Set 100 hours back so that a stamp taken from the clock instead of the file could not match.
    fs::last_write_time(folder / "Plain file.cgn", fs::file_time_type::clock::now() - std::chrono::hours(100));
    // A complete ini with all four switches off gives no warning, so no further dialog has to be
    // scripted.
    write_file(folder / "_Plain file" / "campaign.ini",
               "#CUSTOM_BITMAPS= 0\n#CUSTOM_INTERFACE= 0\n#CUSTOM_SOUND= 0\n#CUSTOM_LOCALIZATION= 0\n");
    const int result = run_selection([&](DialogDriver& d, SelectCampaignDialog&) { d.click_button(0); });
    ASSERT_EQ(result, 1);
    const SelectCampaignDialog& s = main().select_campaign_dialog();
    ASSERT_TRUE(s.verification);
    EXPECT_EQ(s.verification->name, "Stored name");
    EXPECT_EQ(s.verification->size, static_cast<int32_t>(fs::file_size(folder / "Plain file.cgn")));
    EXPECT_EQ(s.verification->date_stamp, static_cast<int32_t>(plat::fs::modification_time(
                                               (folder / "Plain file.cgn").string())));
    // Ends in a separator and uses backslashes, the form in which
    // set_custom_paths_and_verify_customizations is given a folder elsewhere in these tests.
    EXPECT_EQ(s.last_path, main().execution_path() + "CAMPAIGNS\\_Plain file\\");
}

TEST_F(SelectCampaign, CustomisationWarningsAndReplacements) {
    // The order matters: character i of the string given to ini below belongs to key i.
    const std::string keys[] = {"#CUSTOM_BITMAPS=", "#CUSTOM_INTERFACE=", "#CUSTOM_SOUND=", "#CUSTOM_LOCALIZATION="};
    // Builds a campaign.ini from four characters: '-' leaves the key out, 'h' writes 1.5, 'l'
    // writes 0.9 and another character stands for itself. "11-1" gives bitmaps 1, interface 1 and
    // localization 1 with no sound line.
    auto ini = [&](const std::string& values) {
        std::string text;
        for (size_t i = 0; i < 4; ++i)
            if (values[i] != '-') text += keys[i] + " " + (values[i] == 'h' ? "1.5" : values[i] == 'l' ? "0.9" : std::string(1, values[i])) + "\n";
        return text;
    };
    struct Row {
        const char* what;
        std::string ini;  // empty: no "campaign.ini"
        std::string warning;
    };
    const Row rows[] = {
        {"no campaign.ini", "", "Could not find _W\\campaign.ini"},
        {"sound key missing", ini("11-1"), "campaign.ini:  Could not find #CUSTOM_SOUND="},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // Starts each row from nothing, so the "_W" folder of one row cannot supply an ini to
        // another.
        fs::remove_all(folder);
        fs::create_directories(folder);
        write_campaign("W");
        // With an empty text neither the ini nor the "_W" folder is created.
        if (!row.ini.empty()) write_file(folder / "_W" / "campaign.ini", row.ini);
        nb->script.expect_modal("select_campaign_dialog").inspect([&](Window& w) { DialogDriver(*nb, w).click_button(0); });
        nb->script.expect_modal("information_message_dialog")
            .inspect([&](Window&) {
                const auto& box = main().select_campaign_dialog().information_message_dialog();
                EXPECT_EQ(box.title, "WARNING");
                EXPECT_NE(box.message_1.find(row.warning), std::string::npos) << box.message_1;
                EXPECT_EQ(box.message_2, "NO_CUSTOMIZATION");
            })
            .key(plat::ui::VK_RETURN);
        // The result is 1: the warning drops the customisation, but the campaign is still started.
        EXPECT_EQ(main().select_campaign_dialog().run(), 1);
    }

    // A customisation with pictures and texts; the interface switch at 1.5 is on, the bitmaps one at 0.9 off.
    fs::remove_all(folder);
    fs::create_directories(folder);
    write_campaign("K");
    const fs::path k = folder / "_K";
    // Bitmaps 0.9, interface 1.5, sound 0, localization 1.
    write_file(k / "campaign.ini", ini("lh01"));
    // Not a picture at all, but it lies in the Bitmaps folder, whose switch is off, so no warning
    // is expected for it.
    write_file(k / "Bitmaps" / "menu_buttons.bmp", "x");
    fs::create_directories(k / "Interface");
    fs::copy_file(fs::current_path() / "Interface" / "menu_buttons.bmp",
                  k / "Interface" / "menu_buttons.bmp");
    // Where file names tell case apart this is a second file beside the copy above. Its junk
    // content must do no harm, and the path expected below is the one with the exact name.
    write_file(k / "Interface" / "Menu_Buttons.bmp", "x");
    // A PNG does not stand in for the BMP of the same stem: interface_a_path is expected to keep
    // the standard file.
    write_file(k / "Interface" / "A" / "menu_buttons.png", "x");
    // Three keys: the first two are ones a campaign cannot change, the third is one it can.
    write_file(k / "localization.txt", "#CAMPAIGNS= Elsewhere\n#WEBSITE= http://x\n#SELECT_CAMPAIGN_MENU= Mine\n");
    // Read before the customisation is applied, to compare with afterwards.
    const std::string website = main().localized_text("#WEBSITE=");
    SelectCampaignDialog& s = main().select_campaign_dialog();
    // The function is called directly here, with no dialog running, so execution_path is set
    // before the arguments are built from it.
    s.execution_path = main().execution_path();
    s.set_custom_paths_and_verify_customizations(s.execution_path + "CAMPAIGNS\\_K\\");
    EXPECT_EQ(main().interface_path("menu_buttons.bmp"), "CAMPAIGNS\\_K\\Interface\\menu_buttons.bmp");
    EXPECT_EQ(main().interface_a_path("menu_buttons.bmp"), "Interface\\A\\menu_buttons.bmp");
    EXPECT_EQ(main().localized_text("#CAMPAIGNS="), "CAMPAIGNS");
    EXPECT_EQ(main().localized_text("#WEBSITE="), website);
    EXPECT_EQ(main().localized_text("#SELECT_CAMPAIGN_MENU="), "Mine");

    // A second campaign starts from the standard files, not from what the first one left.
    fs::create_directories(folder / "_L");
    // All keys are present and switched off, so the second call gives no warning and replaces
    // nothing. What the first campaign changed has to be gone just from making the call.
    write_file(folder / "_L" / "campaign.ini", ini("0000"));
    s.set_custom_paths_and_verify_customizations(s.execution_path + "CAMPAIGNS\\_L\\");
    EXPECT_EQ(main().interface_path("menu_buttons.bmp"), "Interface\\menu_buttons.bmp");
    EXPECT_EQ(main().localized_text("#SELECT_CAMPAIGN_MENU="), "SELECT_CAMPAIGN_MENU");
}

// A broken download leaves damaged pictures in a campaign's folder. Each one the start of a game would
// read refuses the customisation with the warning that names it, and nothing of the folder is used; a
// damaged sound is taken, since only its own sound is left out where it plays.
TEST_F(SelectCampaign, ADamagedPictureRefusesTheCustomisation) {
    // The two ini texts also serve as markers: the checks at the end compare row.ini with all_on
    // to work out what should be in force.
    const std::string all_on =
        "#CUSTOM_BITMAPS= 1\n#CUSTOM_INTERFACE= 1\n#CUSTOM_SOUND= 1\n#CUSTOM_LOCALIZATION= 1\n";
    const std::string all_off =
        "#CUSTOM_BITMAPS= 0\n#CUSTOM_INTERFACE= 0\n#CUSTOM_SOUND= 0\n#CUSTOM_LOCALIZATION= 0\n";
    const struct {
        const char* file;  // within the customisation folder
        // A reference to one of the two strings above, which therefore have to be declared before
        // the table and outlive it.
        const std::string& ini;
        const char* fault;  // empty: the customisation is taken
    } rows[] = {
        {"Bitmaps\\counter_sprites.bmp", all_on, "BMP file is truncated"},
        {"Interface\\menu_buttons.bmp", all_on, "BMP file is truncated"},
        {"Interface\\logo.png", all_on, "cannot read PNG: read beyond end of data"},
        {"Interface\\A\\info_bar_1024x768.bmp", all_on, "BMP file is truncated"},
        {"Interface\\B\\combat_box.bmp", all_on, "BMP file is truncated"},
        // The splash and the map picture are read whatever the switches say.
        {"Interface\\splash.bmp", all_off, "BMP file is truncated"},
        {"Interface\\map.bmp", all_off, "BMP file is truncated"},
        {"Sound\\battle2.wav", all_on, ""},
    };
    SelectCampaignDialog& s = main().select_campaign_dialog();
    // The warning box belongs to the running selection.
    nb->script.expect_modal("select_campaign_dialog").inspect([&](Window& w) {
        // All rows run within one step of the open dialog. Each row deletes "_K" and writes it
        // again, so a damaged file does not carry over to the next.
        for (const auto& row : rows) {
            SCOPED_TRACE(row.file);
            fs::remove_all(folder / "_K");
            write_file(folder / "_K" / "campaign.ini", row.ini);
            // A picture that reads beside the damaged one (of the size of the one it replaces), so that a
            // refusal is seen to take it back too.
            fs::create_directories(folder / "_K" / "Interface");
            fs::copy_file(fs::current_path() / "Interface" / "credits.bmp",
                          folder / "_K" / "Interface" / "credits.bmp");
            // A text the campaign may change, used to see that a refusal takes back the texts as
            // well as the pictures.
            write_file(folder / "_K" / "localization.txt", "#SELECT_CAMPAIGN_MENU= Mine\n");
            std::string file = row.file;
            // The table writes paths with backslashes, as the warning shows them; the file itself
            // is created with forward slashes. row.file stays unchanged for the expected message.
            std::replace(file.begin(), file.end(), '\\', '/');
            // The PNG gets its correct 8-byte signature and then breaks off, so it fails while
            // being read and not on its type. The other files, the sound included, get the damaged
            // BMP bytes.
            write_file(folder / "_K" / file, file.ends_with(".png")
                                                 ? std::string("\x89PNG\r\n\x1a\n", 8) + "cut"
                                                 : damaged_bmp_bytes());
            // Queued just before the call that opens the box. The sound row has no fault text and
            // queues nothing.
            if (*row.fault) {
                nb->script.expect_modal("information_message_dialog")
                    .inspect([&](Window&) {
                        const auto& box = s.information_message_dialog();
                        EXPECT_EQ(box.title, "WARNING");
                        EXPECT_EQ(box.message_1, std::string(row.file) + ":  " + row.fault);
                        EXPECT_EQ(box.message_2, "NO_CUSTOMIZATION");
                    })
                    .key(plat::ui::VK_RETURN);
            }
            s.set_custom_paths_and_verify_customizations(s.execution_path + "CAMPAIGNS\\_K\\");
            const bool taken = !*row.fault;
            // Of the eight rows only the sound one is both taken and all_on, so it alone expects
            // the campaign's credits.bmp and "Mine". The splash and map rows are refused although
            // their switches are off.
            EXPECT_EQ(main().interface_path("credits.bmp"), taken && row.ini == all_on
                                                                ? "CAMPAIGNS\\_K\\Interface\\credits.bmp"
                                                                : "Interface\\credits.bmp");
            EXPECT_EQ(main().localized_text("#SELECT_CAMPAIGN_MENU="),
                      taken && row.ini == all_on ? "Mine" : "SELECT_CAMPAIGN_MENU");
        }
        DialogDriver(*nb, w).click_button(2);
    });
    EXPECT_EQ(s.run(), 2);
}

// A campaign's own texts: a key it leaves out keeps the program's text, and so does a key it holds
// with nothing after it, said in one line of the error log naming the file and the key. Its pictures
// and its other texts are taken all the same, and no caption goes blank.
TEST_F(SelectCampaign, ACampaignTextLeftEmptyKeepsTheStandardTextAndTheRestOfTheCustomisation) {
    // Becomes a localization file that names each key and gives none of them a text.
    std::string all_empty;
    // The key list can name a key more than once, as it does #MAY. The set counts such a key once,
    // which the number of log lines expected below needs.
    std::set<std::string> keys;
    for (const std::string& key : LocalizationText::localization_keys()) {
        all_empty += key + "\n";
        keys.insert(key);
    }
    // An empty text is one with nothing but blanks or a line end after the "=", as in the #JANUARY
    // row. The row with lines ended twice checks the opposite case: the extra "\r" neither makes a
    // text empty nor stays attached to "Mine".
    const struct {
        const char* what;
        std::string texts;
        size_t lines;              // said in the error log
        const char* first;         // the key of the first of them
        const char* own_menu_text;  // what "#SELECT_CAMPAIGN_MENU=" reads afterwards
    } rows[] = {
        {"one key without a text", "#SELECT_CAMPAIGN_MENU= Mine\n#JANUARY=   \r\n", 1, "#JANUARY", "Mine"},
        {"a repeated key without a text", "#SELECT_CAMPAIGN_MENU= Mine\n#MAY=\n#UK= Britannia\n", 1, "#MAY", "Mine"},
        // Every key but the 8 path texts, each once.
        {"every key without a text", all_empty, keys.size() - 8, "#QZ7_TITLE", "SELECT_CAMPAIGN_MENU"},
        {"a key the campaign cannot change left empty", "#SELECT_CAMPAIGN_MENU= Mine\n#WEBSITE=\n", 0, "", "Mine"},
        {"lines ended twice", "#SELECT_CAMPAIGN_MENU= Mine\r\r\n#JANUARY= Jan\r\r\n", 0, "", "Mine"},
    };
    SelectCampaignDialog& s = main().select_campaign_dialog();
    nb->script.expect_modal("select_campaign_dialog").inspect([&](Window& w) {
        for (const auto& row : rows) {
            SCOPED_TRACE(row.what);
            fs::remove_all(folder / "_K");
            write_file(folder / "_K" / "campaign.ini",
                       "#CUSTOM_BITMAPS= 1\n#CUSTOM_INTERFACE= 1\n#CUSTOM_SOUND= 1\n#CUSTOM_LOCALIZATION= 1\n");
            fs::create_directories(folder / "_K" / "Interface");
            fs::copy_file(fs::current_path() / "Interface" / "credits.bmp", folder / "_K" / "Interface" / "credits.bmp");
            write_file(folder / "_K" / "localization.txt", row.texts);
            // The log grows from row to row, so its length is noted before the call and the lines
            // after that point belong to this row.
            const size_t logged_before = error_log().size();
            // No warning box: an unexpected modal fails the test.
            s.set_custom_paths_and_verify_customizations(s.execution_path + "CAMPAIGNS\\_K\\");
            // The valid credits.bmp is in use, which shows that an empty text does not refuse the
            // rest of the folder.
            EXPECT_EQ(main().interface_path("credits.bmp"), "CAMPAIGNS\\_K\\Interface\\credits.bmp");
            EXPECT_EQ(main().localized_text("#SELECT_CAMPAIGN_MENU="), row.own_menu_text);
            // Goes through the whole key list and not just the keys of the row, so a blank caption
            // anywhere is found.
            for (const std::string& key : LocalizationText::localization_keys())
                EXPECT_FALSE(main().localized_text(key).empty()) << key;
            const std::vector<std::string> log = error_log();
            std::vector<std::string> said;
            for (size_t i = logged_before; i < log.size(); ++i) said.push_back(log[i]);
            // Has to stop the step on a mismatch, because said[0] is read next. The message picks
            // back() only if there is a line to show.
            ASSERT_EQ(said.size(), row.lines) << (said.empty() ? "" : said.back());
            if (row.lines > 0) {
                // The log names the key without its "=", which is why the table writes "#JANUARY"
                // and not "#JANUARY=".
                EXPECT_NE(said[0].find("CAMPAIGNS\\_K\\localization.txt:  " + std::string(row.first) +
                                       " has no text; the standard text stays"),
                          std::string::npos)
                    << said[0];
            }
        }
        // A repeated key is said once for its two places, a path text never.
        const std::vector<std::string> log = error_log();
        // Looks at the whole log after all the rows, not at one row's share of it.
        EXPECT_EQ(std::count_if(log.begin(), log.end(),
                                [](const std::string& l) { return l.find("#MAY has no text") != std::string::npos; }),
                  2);  // the repeated-key row and the all-empty row, each once
        // #CAMPAIGNS is one of the 8 path texts. It stood empty in the all-empty row, and still no
        // line may mention it.
        EXPECT_EQ(std::count_if(log.begin(), log.end(),
                                [](const std::string& l) { return l.find("#CAMPAIGNS has no text") != std::string::npos; }),
                  0);
        DialogDriver(*nb, w).click_button(2);
    });
    EXPECT_EQ(s.run(), 2);
}

// The victory picture of a broken download: the button says so in one line, and the list stays.
TEST_F(SelectCampaign, ADamagedVictoryPictureIsSaidInOneLineAndTheListStays) {
    // The selection dialog is left through button 2, so the folder needs no campaign.ini: no
    // customisation is applied here.
    write_campaign("Broken download");
    write_file(folder / "_Broken download" / "Interface" / "victory_conditions.bmp", damaged_bmp_bytes());
    SelectCampaignDialog& s = main().select_campaign_dialog();
    nb->script.expect_modal("select_campaign_dialog")
        .inspect([&](Window& w) {
            // The button is on although the picture is damaged: the damage comes to light when the
            // button is clicked.
            EXPECT_EQ(s.button_states[1], 0);
            DialogDriver(*nb, w).click_button(1);
        })
        .inspect([&](Window& w) {
            EXPECT_EQ(s.last_item_selected, 1);
            DialogDriver(*nb, w).click_button(2);
        });
    // A message box, which the script queues apart from the program's own dialogs. It opens
    // between the two steps above.
    nb->script.expect_message_box("victory_conditions.bmp").key(plat::ui::VK_RETURN);
    EXPECT_EQ(s.run(), 2);
    EXPECT_TRUE(nb->script.all_expectations_met()) << nb->script.unmet();
    // Exactly one box, asserted first because element 0 is read below. The text names the file
    // relative to the program folder, not by its full path.
    ASSERT_EQ(nb->message_boxes.size(), 1u);
    EXPECT_EQ(nb->message_boxes[0].text,
              "CAMPAIGNS\\_Broken download\\Interface\\victory_conditions.bmp:  BMP file is truncated");
    EXPECT_EQ(nb->message_boxes[0].caption, "ERROR");
}

// A stored name of "..\\..\\x" is given to a file called "Safe", and the path handed to the
// victory dialog shows which of the two was used.
TEST_F(SelectCampaign, StoredNamesNeverBecomePaths) {
    // The folder comes from the listed file name; the stored name is only shown.
    write_campaign("Safe", {}, "..\\..\\x");
    fs::create_directories(folder / "_Safe" / "Interface");
    // Any readable picture will do; it takes the name that button 1 looks for.
    fs::copy_file(fs::current_path() / "Interface" / "okay_message_dialog_1.bmp",
                  folder / "_Safe" / "Interface" / "victory_conditions.bmp");
    // On a system whose separator is "/", this is one file with a backslash in its name, not a
    // file in a folder "a".
    write_file(folder / "a\\b.cgn", "junk");
    SelectCampaignDialog& s = main().select_campaign_dialog();
    // Filled while the victory dialog is open and compared after the run.
    std::string shown;
    nb->script.expect_modal("select_campaign_dialog")
        .inspect([&](Window& w) {
            ASSERT_EQ(s.count(), 2);
            EXPECT_EQ(s.campaign_name_list[0], "Safe");
            EXPECT_EQ(s.campaign_name_list[1], "a\\b");
            EXPECT_EQ(s.campaign_description_list[1], "FILE_READ_ERROR");
            EXPECT_EQ(s.button_states[1], 0);
            DialogDriver(*nb, w).click_button(1);
        })
        // The unreadable entry with a separator in its name has no pictures to offer.
        .inspect([&](Window& w) { click_row(w, 2); })
        .inspect([&](Window& w) {
            EXPECT_EQ(s.last_item_selected, 2);
            EXPECT_EQ(s.button_states[1], 4);
            DialogDriver(*nb, w).click_button(2);
        });
    // The first step reads the path and the second closes the dialog, after which the selection
    // goes on with its second step.
    nb->script.expect_modal("victory_conditions_dialog")
        .inspect([&](Window&) { shown = s.victory_conditions_dialog().path; })
        .inspect([&](Window& w) { DialogDriver(*nb, w).click_button(0); });
    EXPECT_EQ(s.run(), 2);
    EXPECT_EQ(shown, main().execution_path() + "CAMPAIGNS\\_Safe\\Interface\\victory_conditions.bmp");
    EXPECT_TRUE(nb->script.all_expectations_met()) << nb->script.unmet();
}

// The list offers a campaign file by the rule its saves are found by: a colon is a character of the
// name, a blank at an end or a hidden file's dot is not, and such a file is listed as unreadable.
TEST_F(SelectCampaign, AFileIsOfferedOnlyUnderAPlainFileName) {
    // All three are complete campaign files written the same way, so a difference in the list can
    // come from the name alone.
    write_campaign("Europe 1914: Alt");
    write_campaign("Trailing ");
    write_campaign(".Hidden");
    SelectCampaignDialog& s = main().select_campaign_dialog();
    nb->script.expect_modal("select_campaign_dialog").inspect([&](Window& w) {
        ASSERT_EQ(s.count(), 3);
        // Matches by name because the order of the three is not what is tested. Each of the two
        // other names must show the read error, and the plain one must not.
        for (size_t i = 0; i < 3; ++i) {
            const bool plain = s.campaign_name_list[i] == "Europe 1914: Alt";
            EXPECT_EQ(s.campaign_description_list[i] == "FILE_READ_ERROR", !plain) << s.campaign_name_list[i];
        }
        DialogDriver(*nb, w).click_button(2);
    });
    EXPECT_EQ(s.run(), 2);
    EXPECT_TRUE(nb->script.all_expectations_met()) << nb->script.unmet();
}

// Whether button 1 is on depends on the selected entry, not on the file the list happened to read
// last.
TEST_F(SelectCampaign, ADamagedFileLeavesTheOthersTheirVictoryPictures) {
    write_campaign("Western Front");
    fs::create_directories(folder / "_Western Front" / "Interface");
    fs::copy_file(fs::current_path() / "Interface" / "okay_message_dialog_1.bmp",
                  folder / "_Western Front" / "Interface" / "victory_conditions.bmp");
    // Listed last, so it is the last file the list read.
    write_file(folder / "Damaged.cgn", "junk");
    SelectCampaignDialog& s = main().select_campaign_dialog();
    nb->script.expect_modal("select_campaign_dialog")
        .inspect([&](Window& w) {
            ASSERT_EQ(s.count(), 2);
            // Index 1 is the second row. "Damaged" would come first by the alphabet, but
            // unreadable files go to the end, so the first row, selected on opening, is the
            // readable campaign.
            EXPECT_EQ(s.campaign_name_list[1], "Damaged");
            EXPECT_EQ(s.last_item_selected, 1);
            EXPECT_EQ(s.button_states[1], 0) << "the selected campaign offers its picture";
            click_row(w, 2);
        })
        .inspect([&](Window& w) {
            EXPECT_EQ(s.last_item_selected, 2);
            // Selecting the damaged entry turns the button off, so the state follows the selection
            // in both directions.
            EXPECT_EQ(s.button_states[1], 4);
            DialogDriver(*nb, w).click_button(2);
        });
    EXPECT_EQ(s.run(), 2);
    EXPECT_TRUE(nb->script.all_expectations_met()) << nb->script.unmet();
}

// Puts a newly built game into main(), since the side dialog reads and changes that game's
// options. No campaign file is involved.
class ChooseSide : public DialogTest {
  protected:
    void SetUp() override {
        DialogTest::SetUp();
        main().game = Game::make_at(CampaignBuilder().build(), make_ref<Options>(), main().execution_path(),
                                    Time{1, 2, 3});
    }
    // A reference into the current game; it must not be kept once main().game is replaced.
    Options& options() { return *main().game->options; }
    // An arrow pair is found by its corner, and up picks the half of it. The click goes to the
    // middle of that half's rectangle.
    void click_half(DialogDriver& d, plat::gfx::Point corner, bool up) {
        const ChooseSideDialog& s = main().choose_side_dialog();
        const plat::gfx::Rect r = up ? s.arrows.up_rect(corner) : s.arrows.down_rect(corner);
        d.click(r.left + r.width() / 2, r.top + r.height() / 2);
    }
};

// Level moves by 1 and stops at 2; the bonus moves by 0.5 and stops at 2.0. The first pair of
// arrows changes the level and the second the bonus.
TEST_F(ChooseSide, ArrowsStepWithinTheirLimitsAndTheButtonsChooseTheSide) {
    struct Row {
        int32_t level;
        float bonus;
        bool first, up;
        int32_t level_after;
        float bonus_after;
    };
    // The pictures of the program folder give the pressed upper arrow the pair's whole height, so only
    // the upper halves can be pressed there.
    const Row rows[] = {{0, 0.0f, true, true, 1, 0.0f},  {-2, 0.0f, true, true, -1, 0.0f},
                        {2, 0.0f, true, true, 2, 0.0f},  {0, 1.5f, false, true, 0, 2.0f},
                        {0, 0.0f, false, true, 0, 0.5f}, {0, 2.0f, false, true, 0, 2.0f}};
    for (const Row& row : rows) {
        for (int side : {0, 1}) {
            SCOPED_TRACE(std::to_string(row.level) + " " + std::to_string(row.bonus) + " side " + std::to_string(side));
            options().set_difficulty(row.level);
            options().set_computer_experience_bonus(row.bonus);
            // Set to the opposite of what the button should leave: for side 0 it starts true and
            // must end false. A dialog that did not write the option would fail.
            options().set_axis_ai(side == 0);
            ChooseSideDialog& s = main().choose_side_dialog();
            nb->script.expect_modal("choose_side_dialog")
                .inspect([&](Window& w) {
                    DialogDriver d(*nb, w);
                    click_half(d, row.first ? s.first_arrows_corner() : s.second_arrows_corner(), row.up);
                })
                .inspect([&](Window& w) {
                    EXPECT_EQ(options().difficulty, row.level_after);
                    // Comparing floats for equality works here because multiples of 0.5 are held
                    // exactly.
                    EXPECT_EQ(options().computer_experience_bonus, row.bonus_after);
                    DialogDriver(*nb, w).click_button(side);
                });
            s.activate_dialog(main(), false);
            EXPECT_EQ(s.result_id(), side + 1);
            EXPECT_EQ(options().axis_ai, side == 1);
        }
    }
}

// With true as the second argument of activate_dialog the first pair of arrows steps the network
// timer, and the value is written to qz7.ini.
TEST_F(ChooseSide, NetworkTimerIsCappedAndStepped) {
    const std::string ini = main().execution_path() + "qz7.ini";
    // Replaces the text from "#TIMER= " up to the line end and keeps the newline, so the other
    // settings stay as they are. The file is loaded again because the dialog works from the loaded
    // settings as well.
    auto set_timer = [&](const std::string& value) {
        std::string text = plat::fs::read_all(ini);
        const size_t at = text.find("#TIMER= ");
        const size_t end = text.find('\n', at);
        text.replace(at, end - at, "#TIMER= " + value);
        plat::fs::write_all(ini, text);
        main().load_settings(ini);
    };
    struct Row {
        const char* stored;
        bool up;
        const char* written;
    };
    // From 75 the timer is cut to 60 and the arrow cannot raise it further. From 0 it goes
    // straight to 5, while from 3 it goes to 4, and 59 reaches the limit of 60.
    const Row rows[] = {{"75", true, "#TIMER= 60"}, {"0", true, "#TIMER= 5"}, {"3", true, "#TIMER= 4"},
                        {"59", true, "#TIMER= 60"}};
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.stored) + (row.up ? " up" : " down"));
        set_timer(row.stored);
        ChooseSideDialog& s = main().choose_side_dialog();
        nb->script.expect_modal("choose_side_dialog")
            .inspect([&](Window& w) {
                // Checked before the arrow is clicked: the cut from 75 to 60 happens on opening
                // and is already in the file.
                if (std::string(row.stored) == "75") {
                    EXPECT_EQ(s.master_play_time.minute, 60);
                    EXPECT_NE(plat::fs::read_all(ini).find("#TIMER= 60"), std::string::npos);
                }
                DialogDriver d(*nb, w);
                click_half(d, s.first_arrows_corner(), row.up);
            })
            .inspect([&](Window& w) { DialogDriver(*nb, w).click_button(0); });
        s.activate_dialog(main(), true);
        EXPECT_NE(plat::fs::read_all(ini).find(row.written), std::string::npos);
    }
}

// Uses the same folder and helpers, but its tests go through the menu command, which links
// selection, side choice, options and the start of the game.
class StartCommand : public SelectCampaign {};

// The whole path without a warning: what the selection dialog recorded has to arrive in main(),
// and the chosen side in the new game's options.
TEST_F(StartCommand, ChosenCampaignSideAndGame) {
    write_campaign("First", [](Campaign& c) {
        c.t = false;
        quiet_start(c);
    }, "First name");
    write_file(folder / "_First" / "campaign.ini",
               "#CUSTOM_BITMAPS= 0\n#CUSTOM_INTERFACE= 0\n#CUSTOM_SOUND= 0\n#CUSTOM_LOCALIZATION= 0\n");
    // Button 0 moves each of the three dialogs forward. They are queued in the order in which the
    // command opens them.
    nb->script.expect_modal("select_campaign_dialog").inspect([&](Window& w) { DialogDriver(*nb, w).click_button(0); });
    nb->script.expect_modal("choose_side_dialog").inspect([&](Window& w) { DialogDriver(*nb, w).click_button(0); });
    nb->script.expect_modal("options_dialog").inspect([&](Window& w) { DialogDriver(*nb, w).click_button(0); });
    main().on_menu_command(8);
    ASSERT_TRUE(main().game);
    EXPECT_EQ(main().game->campaign->name, "First name");
    ASSERT_TRUE(main().verification);
    EXPECT_EQ(main().verification->name, "First name");
    EXPECT_EQ(main().verification->size, static_cast<int32_t>(fs::file_size(folder / "First.cgn")));
    // Button 0 of the side dialog leaves axis_ai false, as in the side test above.
    EXPECT_TRUE(main().game->options->ai);
    EXPECT_FALSE(main().game->options->axis_ai);
    EXPECT_EQ(main().last_path, main().execution_path() + "CAMPAIGNS\\_First\\");
    EXPECT_TRUE(nb->script.all_expectations_met()) << nb->script.unmet();
}

// A campaign downloaded with its pictures damaged: the start warns, and the game starts on the standard
// pictures without the campaign's splash and map picture, each said in the error log.
TEST_F(StartCommand, ADamagedCampaignFolderStartsTheGameOnTheStandardPictures) {
    // quiet_start has the signature of a shape and can be passed as it is.
    write_campaign("Broken", quiet_start);
    write_file(folder / "_Broken" / "campaign.ini",
               "#CUSTOM_BITMAPS= 1\n#CUSTOM_INTERFACE= 1\n#CUSTOM_SOUND= 1\n#CUSTOM_LOCALIZATION= 1\n");
    // The info bar is what a customisation is refused for, and the splash and map pictures are
    // also read on their own when the game starts, which gives the two log lines counted below.
    for (const char* file :
         {"Interface/A/info_bar_1024x768.bmp", "Interface/splash.bmp", "Interface/map.bmp"})
        write_file(folder / "_Broken" / file, damaged_bmp_bytes());
    nb->script.expect_modal("select_campaign_dialog").inspect([&](Window& w) {
        DialogDriver(*nb, w).click_button(0);
    });
    nb->script.expect_modal("information_message_dialog")
        .inspect([&](Window&) {
            // Position 0 means the message starts with the Interface folder. Which of the three
            // damaged files it names is left open.
            EXPECT_EQ(
                main().select_campaign_dialog().information_message_dialog().message_1.find("Interface\\"),
                0u);
        })
        .key(plat::ui::VK_RETURN);
    nb->script.expect_modal("choose_side_dialog").inspect([&](Window& w) {
        DialogDriver(*nb, w).click_button(0);
    });
    nb->script.expect_modal("options_dialog").inspect([&](Window& w) {
        DialogDriver(*nb, w).click_button(0);
    });
    main().on_menu_command(8);
    EXPECT_TRUE(nb->script.all_expectations_met()) << nb->script.unmet();
    ASSERT_TRUE(main().game);
    EXPECT_TRUE(main().show_game);
    EXPECT_EQ(main().interface_a_path("info_bar_1024x768.bmp"), "Interface\\A\\info_bar_1024x768.bmp");
    EXPECT_FALSE(main().splash_image);
    EXPECT_FALSE(main().map_bitmap);
    int splash = 0, map = 0;
    for (const std::string& line : error_log()) {
        // The comparison gives 0 or 1, so each sum counts the matching lines; exactly one of each
        // is expected, so a failure must not be logged twice.
        splash += line.find("FAILED(initialize_splash_image):  ") != std::string::npos;
        map += line.find("FAILED(initialize_map_dc):  ") != std::string::npos;
    }
    EXPECT_EQ(splash, 1);
    EXPECT_EQ(map, 1);
}

// A picture that reads well but is not of the size of the one it replaces (a sheet of one pixel for
// the menu buttons or the tiles) is as damaged as an unreadable one: warned of, and the standard kept.
TEST_F(StartCommand, APictureOfAnotherSizeIsRefusedLikeADamagedOne) {
    // A valid BMP of one pixel: it reads without error, so its size is the one thing that can
    // refuse it.
    const std::vector<uint8_t> pixel = plat::gfx::encode_bmp(plat::gfx::Bitmap(1, 1));
    write_campaign("Small", quiet_start);
    write_file(folder / "_Small" / "campaign.ini",
               "#CUSTOM_BITMAPS= 1\n#CUSTOM_INTERFACE= 1\n#CUSTOM_SOUND= 1\n#CUSTOM_LOCALIZATION= 1\n");
    // Both folders get such a sheet, but one box is expected, and it names the file in A.
    for (const char* file : {"Interface/A/game_menu_buttons.bmp", "Interface/B/game_menu_buttons.bmp"})
        write_file(folder / "_Small" / file, std::string(pixel.begin(), pixel.end()));
    std::string message;
    nb->script.expect_modal("select_campaign_dialog").inspect([&](Window& w) { DialogDriver(*nb, w).click_button(0); });
    nb->script.expect_modal("information_message_dialog")
        .inspect([&](Window&) { message = main().select_campaign_dialog().information_message_dialog().message_1; })
        .key(plat::ui::VK_RETURN);
    nb->script.expect_modal("choose_side_dialog").inspect([&](Window& w) { DialogDriver(*nb, w).click_button(0); });
    nb->script.expect_modal("options_dialog").inspect([&](Window& w) { DialogDriver(*nb, w).click_button(0); });
    main().on_menu_command(8);
    EXPECT_TRUE(nb->script.all_expectations_met()) << nb->script.unmet();
    // Just the start of the message is compared, since the size of the standard picture follows
    // it.
    EXPECT_EQ(message.find("Interface\\A\\game_menu_buttons.bmp:  1 x 1 pixels, where the picture it replaces has "), 0u)
        << message;
    ASSERT_TRUE(main().game);
    EXPECT_EQ(main().interface_a_path("game_menu_buttons.bmp"), "Interface\\A\\game_menu_buttons.bmp");
    EXPECT_EQ(main().interface_b_path("game_menu_buttons.bmp"), "Interface\\B\\game_menu_buttons.bmp");
}

// The command runs twice: first it is cancelled, then it goes through to a game.
TEST_F(StartCommand, TutorialSkipsTheSideChoiceAndCancelChangesNothing) {
    write_campaign("Tutorial", [](Campaign& c) {
        // Set together so that the start has a side to derive: with axis_started true, axis_ai
        // must come out false.
        c.t = true, c.axis_started = true;
        quiet_start(c);
    });
    nb->script.expect_modal("select_campaign_dialog").inspect([&](Window& w) { DialogDriver(*nb, w).click_button(2); });
    main().on_menu_command(8);
    // After the cancel there is no game, no recorded file and no path, so an abandoned choice
    // leaves no trace in main().
    EXPECT_FALSE(main().game);
    EXPECT_FALSE(main().verification);
    EXPECT_TRUE(main().last_path.empty());

    nb->script.expect_modal("select_campaign_dialog").inspect([&](Window& w) { DialogDriver(*nb, w).click_button(0); });
    // The customisation warning: this test writes no "_Tutorial" folder, so there is no
    // campaign.ini to find. No side dialog is queued after it, and the options follow directly.
    nb->script.expect_modal("information_message_dialog").key(plat::ui::VK_RETURN);
    nb->script.expect_modal("options_dialog").inspect([&](Window& w) { DialogDriver(*nb, w).click_button(0); });
    main().on_menu_command(8);
    ASSERT_TRUE(main().game);
    // The player takes the side that moved first, without being asked.
    EXPECT_FALSE(main().game->options->axis_ai);
    EXPECT_TRUE(nb->script.all_expectations_met()) << nb->script.unmet();
}

}  // namespace
}  // namespace qz7::test
