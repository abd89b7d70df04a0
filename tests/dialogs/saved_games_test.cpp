#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <regex>
#include <sstream>
#include <thread>

#include "dialogs/messages/message_boxes.h"
#include "dialogs/saved_games/load_game_dialog.h"
#include "dialogs/saved_games/save_game_dialog.h"
#include "engine/core/failure.h"
#include "engine/game.h"
#include "platform/null/script.h"
#include "platform/ui/messages.h"
#include "tests/fixtures/campaign_builder.h"
#include "tests/fixtures/campaign_file.h"
#include "tests/fixtures/dialogs/dialog_fixture.h"

namespace qz7::test {
namespace {

namespace fs = std::filesystem;
using plat::ui::Window;
using qz7::testing::CampaignBuilder;
using qz7::testing::CampaignFile;
using qz7::testing::put_campaign_file;

constexpr int32_t kSaveCommand = 29;
constexpr int32_t kLoadCommand = 9;

std::string save_file_bytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void write_save_bytes(const fs::path& p, const std::string& bytes) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << bytes;
}

void erase_typed(DialogDriver& d, int n) {
    for (int i = 0; i < n; ++i) d.key(plat::ui::VK_BACK);
}

// A game of a small campaign in the Axis half of its turn, corps "Alpha" at (2, 2). The texts echo
// their keys, so the save folder is "SAVE" and the autosave "AUTOSAVE.sav".
class SavedGames : public DialogTest {
  protected:
    void SetUp() override {
        DialogTest::SetUp();
        start_small_game();
    }
    void start_small_game() {
        CampaignBuilder b(10, 8);
        b.unit<LandUnit>(2, 1, {2, 2});
        const Ref<Campaign> campaign = b.build();
        // Started from its file in the campaigns folder, which its saves name; it has no customisation
        // folder, so a load takes the standard files as its new game did.
        const CampaignFile file = put_campaign_file(
            *campaign, main().execution_path() + main().localized_text("#CAMPAIGNS=") + "\\");
        start_game(campaign, true);
        main().verification = file.verification;
        main().start_campaign_file = file.name;
        campaign_name = file.name;
        // A game against the computer, which leads the Allies.
        main().game->options->set_ai(true);
        // The connection maps and lists a started game holds, which a save keeps.
        main().start_game_connections_and_settings(main().game_start_settings_from_file());
        main().unit_movement_list = make_ref<List<Ref<MapEdge>>>();
        main().unit_controlled_movement_list = make_ref<List<MapPosition>>();
        main().unit_unload_list = make_ref<List<MapPosition>>();
        main().unit_operate_list = make_ref<List<MapPosition>>();
        main().replay_list = make_ref<List<Ref<ReplayStruct>>>();
        main().game->unit_at({2, 2})->set_name("Alpha");
    }
    std::string campaign_name;  // the campaign's file, without its ending
    fs::path save_folder() const { return fs::current_path() / "SAVE"; }
    fs::path save_file(const std::string& name) const { return save_folder() / (name + ".sav"); }
    SaveGameDialog& prompt() { return main().save_game_dialog(); }
    LoadGameDialog& list() { return main().load_game_dialog(); }
    // Back to the main screen with no game, as quitting leaves it.
    void leave_game() {
        main().game = Ref<Game>();
        main().show_game = false;
        main().show_main_screen = true;
    }
    // The warning of a refused name, answered with Enter.
    void expect_name_warning(const std::string& says = "SAVE_GAME_NAME_REFUSED") {
        nb->script.expect_modal("information_message_dialog")
            .inspect([this, says](Window&) {
                const InformationMessageDialog& box = prompt().information_message_dialog();
                EXPECT_EQ(box.title, "WARNING");
                EXPECT_EQ(box.message_3, says);
            })
            .key(plat::ui::VK_RETURN);
    }
};

struct PromptRow {
    const char* what;
    std::function<void(DialogDriver&)> edit;
    bool exists;            // a save of the typed name is there before
    int warnings;           // refused names before the end
    int question;           // 0: none, else the answer to the replace question
    int result;
    std::string chosen;
    const char* warning = "SAVE_GAME_NAME_REFUSED";  // what a refusal says
};

TEST_F(SavedGames, ThePromptOffersTheNameAndGivesTheOneChosen) {
    const std::string offered = "Small - 1 August 1914 - Axis";
    const auto esc = [](DialogDriver& d) { d.key(plat::ui::VK_ESCAPE); };
    const std::vector<PromptRow> rows = {
        {"the offered name", [](DialogDriver&) {}, false, 0, 0, plat::ui::IDOK, offered},
        {"a changed name", [](DialogDriver& d) { erase_typed(d, 4), d.type("Allied front"); }, false, 0, 0, plat::ui::IDOK,
         "Small - 1 August 1914 - Allied front"},
        {"a separator in it", [](DialogDriver& d) { d.type("/x"); }, false, 1, 0, 2, ""},
        {"an emptied name", [&](DialogDriver& d) { erase_typed(d, static_cast<int>(offered.size())); }, false, 1, 0, 2, "",
         "SAVE_GAME_NAME_EMPTY"},
        {"blanks only", [&](DialogDriver& d) { erase_typed(d, static_cast<int>(offered.size())), d.type("  "); }, false, 1,
         0, 2, "", "SAVE_GAME_NAME_EMPTY"},
        {"a blank at the end", [](DialogDriver& d) { d.type(" "); }, false, 1, 0, 2, ""},
        {"a save of that name, replaced", [](DialogDriver&) {}, true, 0, plat::ui::IDYES, plat::ui::IDOK, offered},
        {"a save of that name, kept", [](DialogDriver&) {}, true, 0, plat::ui::IDNO, 2, ""},
    };
    for (const PromptRow& row : rows) {
        SCOPED_TRACE(row.what);
        TearDown();
        SetUp();
        if (row.exists) write_save_bytes(save_file(offered), "older save");
        auto& e = nb->script.expect_modal("save_game_dialog");
        e.inspect([&](Window& w) {
            DialogDriver d(*nb, w);
            EXPECT_EQ(prompt().edit->get_text(), offered);
            EXPECT_EQ(prompt().name, offered + "_");
            row.edit(d);
        });
        e.key(plat::ui::VK_RETURN);
        for (int i = 0; i < row.warnings; ++i) expect_name_warning(row.warning);
        if (row.question != 0)
            nb->script.expect_modal("question_message_dialog")
                .inspect([&](Window&) {
                    const QuestionMessageDialog& box = prompt().question_message_dialog();
                    EXPECT_EQ(box.title, "SAVE_GAME_REPLACE");
                    EXPECT_EQ(box.message_1, offered);
                })
                .end_with(row.question);
        // A refused name or a save kept leaves the prompt open with the typed name, for Esc.
        if (row.warnings > 0 || row.question == plat::ui::IDNO)
            e.inspect([&](Window& w) {
                  DialogDriver d(*nb, w);
                  EXPECT_EQ(prompt().name.back(), '_');
                  esc(d);
              });
        EXPECT_EQ(prompt().activate_dialog(offered), row.result);
        EXPECT_EQ(prompt().chosen_name, row.chosen);
        EXPECT_TRUE(nb->script.all_expectations_met()) << nb->script.unmet();
        // Nothing was written by the prompt itself.
        if (row.exists) {
            EXPECT_EQ(save_file_bytes(save_file(offered)), "older save");
        }
    }
}

TEST_F(SavedGames, TheAutosavesNameIsRefusedWithAWord) {
    auto& e = nb->script.expect_modal("save_game_dialog");
    e.inspect([&](Window& w) {
        DialogDriver d(*nb, w);
        erase_typed(d, static_cast<int>(prompt().edit->get_text().size()));
        d.type("AUTOSAVE");
    });
    e.key(plat::ui::VK_RETURN);
    nb->script.expect_modal("information_message_dialog")
        .inspect([this](Window&) { EXPECT_EQ(prompt().information_message_dialog().message_3, "SAVE_GAME_NAME_RESERVED"); })
        .key(plat::ui::VK_RETURN);
    e.inspect([&](Window& w) {
        EXPECT_EQ(prompt().edit->get_text(), "AUTOSAVE");
        DialogDriver(*nb, w).key(plat::ui::VK_ESCAPE);
    });
    EXPECT_EQ(prompt().activate_dialog("Small"), 2);
    EXPECT_TRUE(nb->script.all_expectations_met()) << nb->script.unmet();
}

// The editor stops where a save's name must: what it takes, the save takes, counted in bytes, typed or
// pasted, of characters of one byte or of two.
TEST_F(SavedGames, TheEditorTakesNoNameLongerThanASaveTakes) {
    std::string two_byte;
    for (int i = 0; i < 61; ++i) two_byte += "\xc3\xa9";
    for (const std::string& typed : {std::string(130, 'x'), two_byte}) {
        TearDown();
        SetUp();
        auto& e = nb->script.expect_modal("save_game_dialog");
        e.inspect([&](Window& w) {
            DialogDriver d(*nb, w);
            // The test's keyboard has no key of two bytes: that name comes pasted over the offered one.
            if (typed == two_byte) {
                prompt().edit->set_sel(0, -1);
                prompt().edit->replace_sel(typed);
            } else {
                erase_typed(d, static_cast<int>(prompt().edit->get_text().size()));
                d.type(typed);
            }
        });
        e.inspect([&](Window&) { EXPECT_EQ(prompt().edit->get_text(), typed.substr(0, kMaxPlainFileNameBytes)); });
        e.key(plat::ui::VK_RETURN);
        ASSERT_EQ(prompt().activate_dialog("Small"), plat::ui::IDOK);
        EXPECT_EQ(prompt().chosen_name, typed.substr(0, kMaxPlainFileNameBytes));
        EXPECT_NO_THROW(main().save_game_as(prompt().chosen_name));
        EXPECT_TRUE(fs::exists(save_file(prompt().chosen_name)));
    }
}

TEST_F(SavedGames, SaveWritesTheGameUnderTheChosenNameAndSaysSo) {
    const std::string name = main().default_save_name();
    nb->script.expect_modal("save_game_dialog").key(plat::ui::VK_RETURN);
    nb->script.expect_modal("information_message_main_dialog")
        .inspect([&](Window&) {
            const InformationMessageMainDialog& box = main().information_message_main_dialog();
            EXPECT_EQ(box.title, "SAVED_GAME_TEXT_21");
            // The folder as the player's system writes it.
            EXPECT_EQ(box.message_3, "SAVE/" + name + ".sav");
        })
        .key(plat::ui::VK_RETURN);
    main().on_menu_command(kSaveCommand);
    EXPECT_TRUE(nb->script.all_expectations_met()) << nb->script.unmet();
    EXPECT_TRUE(main().game_saved);
    ASSERT_TRUE(fs::exists(save_file(name)));
    const SavedGameRead read = main().read_saved_game_for_loading(save_file(name).string());
    ASSERT_TRUE(read) << read.message;
    EXPECT_EQ(read.saved->campaign->unit_map->item({2, 2})->name, "Alpha");
    // The game goes on as it stood.
    ASSERT_TRUE(main().game);
    EXPECT_EQ(main().game->unit_at({2, 2})->name, "Alpha");
}

TEST_F(SavedGames, AFailedSaveNamesTheFileAndTheReasonAndTheGameGoesOn) {
    // A file where the folder should be: the folder cannot be made.
    write_save_bytes(fs::current_path() / "SAVE", "not a folder");
    const Ref<Game> running = main().game;
    nb->script.expect_modal("save_game_dialog").key(plat::ui::VK_RETURN);
    nb->script.expect_modal("information_message_main_dialog")
        .inspect([&](Window&) {
            const InformationMessageMainDialog& box = main().information_message_main_dialog();
            EXPECT_EQ(box.title, "SAVE_GAME_FAILED");
            EXPECT_EQ(box.message_1, "SAVE/" + main().default_save_name() + ".sav");
            EXPECT_FALSE(box.message_2.empty());
        })
        .key(plat::ui::VK_RETURN);
    main().on_menu_command(kSaveCommand);
    EXPECT_TRUE(nb->script.all_expectations_met()) << nb->script.unmet();
    EXPECT_FALSE(main().game_saved);
    EXPECT_EQ(main().game, running);
    EXPECT_TRUE(main().show_game);
    EXPECT_EQ(save_file_bytes(fs::current_path() / "SAVE"), "not a folder");
}

// A state outside what the game allows would be refused at its load: it is not written, and the
// player reads why.
TEST_F(SavedGames, ASaveTheLoadWouldRefuseIsNotWrittenAndSaysWhy) {
    main().game->options->set_difficulty(-1000);
    nb->script.expect_modal("save_game_dialog").key(plat::ui::VK_RETURN);
    nb->script.expect_modal("information_message_main_dialog")
        .inspect([&](Window&) {
            const InformationMessageMainDialog& box = main().information_message_main_dialog();
            EXPECT_EQ(box.title, "SAVE_GAME_FAILED");
            EXPECT_NE(box.message_2.find("options difficulty -1000 is outside -2..2"), std::string::npos)
                << box.message_2;
        })
        .key(plat::ui::VK_RETURN);
    main().on_menu_command(kSaveCommand);
    EXPECT_TRUE(nb->script.all_expectations_met()) << nb->script.unmet();
    EXPECT_FALSE(main().game_saved);
    EXPECT_FALSE(fs::exists(save_file(main().default_save_name())));
    const std::vector<std::string> log = error_log();
    ASSERT_FALSE(log.empty());
    EXPECT_NE(log.back().find("FAILED(save_game_as):  "), std::string::npos) << log.back();
}

TEST_F(SavedGames, ASaveTellsOnceOfAnAutosaveThatFailedMeanwhile) {
    write_save_bytes(save_file("AUTOSAVE"), "the older autosave");
    main().autosave_writer.start_in_copy([] { return 1; });  // a writer that fails
    for (int i = 0; i < 1000 && !main().autosave_writer.done(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(main().autosave_writer.done());
    nb->script.expect_modal("save_game_dialog").key(plat::ui::VK_RETURN);
    nb->script.expect_modal("information_message_main_dialog")
        .inspect([&](Window&) {
            const InformationMessageMainDialog& box = main().information_message_main_dialog();
            EXPECT_EQ(box.title, "SAVED_GAME_TEXT_21");
            EXPECT_EQ(box.message_1, "AUTOSAVE_FAILED");
        })
        .key(plat::ui::VK_RETURN);
    main().on_menu_command(kSaveCommand);
    EXPECT_TRUE(nb->script.all_expectations_met()) << nb->script.unmet();
    EXPECT_TRUE(main().game_saved);
    EXPECT_EQ(save_file_bytes(save_file("AUTOSAVE")), "the older autosave");
    EXPECT_EQ(main().take_autosave_failure_notice(), "") << "told once";
}

TEST_F(SavedGames, SaveAsksNothingOutsideThePlayersHalfOfTheTurn) {
    struct Row {
        const char* what;
        std::function<void(MainWindow&)> set;
    };
    const Row rows[] = {
        {"the computer's turn", [](MainWindow& w) { w.ai_turn = true; }},
        {"its turn running", [](MainWindow& w) { w.ai_turn_running = true; }},
        {"a replay", [](MainWindow& w) { w.playing_replay = true; }},
        {"the end of turn", [](MainWindow& w) { w.run_end_turn = true; }},
        {"a network game", [](MainWindow& w) { w.game->options->network = true; }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        TearDown();
        SetUp();
        row.set(main());
        // An unexpected modal fails the test: none may open.
        main().on_menu_command(kSaveCommand);
        EXPECT_FALSE(main().game_saved);
        EXPECT_FALSE(fs::exists(save_folder()));
    }
}

// Saves of the small game in the save folder, written by the game itself, with their files' times
// apart: the autosave the oldest, a damaged file between the two others.
class LoadList : public SavedGames {
  protected:
    void SetUp() override {
        SavedGames::SetUp();
        const auto now = fs::file_time_type::clock::now();
        main().save_game_as("Older");
        main().save_game_as("Newer");
        main().autosave_game();
        main().finish_autosave();
        write_save_bytes(save_file("Broken"), "QZ7 this is no saved game");
        fs::last_write_time(save_file("AUTOSAVE"), now - std::chrono::hours(300));
        fs::last_write_time(save_file("Older"), now - std::chrono::hours(200));
        fs::last_write_time(save_file("Broken"), now - std::chrono::hours(100));
        fs::last_write_time(save_file("Newer"), now);
        leave_game();
    }
    std::vector<std::string> listed_names() const {
        std::vector<std::string> v;
        for (const SavedGameListing& l : window->load_game_dialog().listings) v.push_back(l.name);
        return v;
    }
    int32_t index_of(const std::string& name) const {
        const auto names = listed_names();
        for (size_t i = 0; i < names.size(); ++i)
            if (names[i] == name) return static_cast<int32_t>(i) + 1;
        return 0;
    }
    void click_row(DialogDriver& d, int32_t index) {
        const plat::gfx::Rect r = list().row_rect(index);
        d.click((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    }
};

TEST_F(LoadList, TheMainScreensSecondButtonListsTheAutosaveFirstThenTheNewest) {
    EXPECT_EQ(MainWindow::main_screen_button_modes()[2], 0);
    nb->script.expect_modal("load_game_dialog")
        .inspect([this](Window& w) {
            DialogDriver d(*nb, w);
            EXPECT_EQ(listed_names(), (std::vector<std::string>{"AUTOSAVE", "Newer", "Broken", "Older"}));
            const std::vector<std::string> newer = list().row_texts(2);
            ASSERT_EQ(newer.size(), 5u);
            EXPECT_EQ(newer[0], "Newer");
            EXPECT_EQ(newer[3], "AXIS");  // the player leads the Axis
            EXPECT_FALSE(newer[2].empty());
            // The day saved with its time of day: two saves of one day are told apart.
            EXPECT_TRUE(std::regex_search(newer[4], std::regex(", [0-2][0-9]:[0-5][0-9]$"))) << newer[4];
            EXPECT_EQ(list().info_lines(2).at(2), "LOAD_GAME_TEXT_3 " + newer[4]);
            EXPECT_EQ(list().info_lines(2).at(0).find(",  "), std::string::npos) << list().info_lines(2).at(0);
            EXPECT_EQ(list().row_texts(3), (std::vector<std::string>{"Broken", "LOAD_GAME_REFUSED"}));
            EXPECT_FALSE(list().button_disabled(0));
            EXPECT_EQ(list().selected, 1);
            click_row(d, 3);
        })
        .inspect([this](Window& w) {
            DialogDriver d(*nb, w);
            EXPECT_EQ(list().selected, 3);
            const std::vector<std::string> info = list().info_lines(3);
            ASSERT_EQ(info.size(), 2u);
            EXPECT_EQ(info[0], "LOAD_GAME_FAILED");
            // The player reads the sentence of its kind; the log names the file and what is wrong.
            EXPECT_EQ(info[1], "LOAD_GAME_DAMAGED");
            const std::vector<std::string> log = error_log();
            EXPECT_EQ(std::count_if(log.begin(), log.end(),
                                    [](const std::string& l) { return l.find("\"Broken.sav\": the file is damaged") != std::string::npos; }),
                      1)
                << ::testing::PrintToString(log);
            d.key(plat::ui::VK_ESCAPE);
        });
    main().on_menu_command(kLoadCommand);
    EXPECT_TRUE(nb->script.all_expectations_met()) << nb->script.unmet();
    EXPECT_FALSE(main().game);
}

// Thirty saves, three pages: each notch towards the player turns a page on, away from the player a page
// back, both as far as the list goes; a notch in pieces turns the page once they make a whole one.
TEST_F(LoadList, TheWheelTurnsTheListsPages) {
    for (int32_t i = 1; i <= 26; ++i) write_save_bytes(save_file("Extra " + std::to_string(i)), "QZ7 no game");
    struct Roll {
        int delta;
        int32_t offset;  // of the page shown after the roll
    };
    const Roll rolls[] = {{-120, 14}, {-120, 28}, {-120, 28}, {120, 14}, {360, 0}, {-60, 0}, {-60, 14}, {-240, 28}};
    auto& e = nb->script.expect_modal("load_game_dialog");
    e.inspect([this](Window&) {
        EXPECT_EQ(list().count(), 30);
        EXPECT_EQ(list().page.offset, 0);
    });
    for (const Roll& r : rolls) {
        e.inspect([this, r](Window& w) {
            const plat::gfx::Rect row = list().row_rect(3);
            DialogDriver(*nb, w).wheel(row.left + 20, row.top + 5, r.delta);
        });
        e.inspect([this, r](Window&) {
            EXPECT_EQ(list().page.offset, r.offset) << "after a roll of " << r.delta;
            EXPECT_EQ(list().selected, r.offset + 1) << "after a roll of " << r.delta;
        });
    }
    e.inspect([this](Window& w) { DialogDriver(*nb, w).key(plat::ui::VK_ESCAPE); });
    main().on_menu_command(kLoadCommand);
    EXPECT_TRUE(nb->script.all_expectations_met()) << nb->script.unmet();
}

TEST_F(LoadList, ABadFileShowsItsReasonStartsNothingAndIsKept) {
    struct Row {
        const char* what;
        const char* name;
        std::string damage;  // written over the file after the list was made; empty for none
    };
    const Row rows[] = {
        {"listed as damaged", "Broken", ""},
        {"emptied after the list was made", "Older", std::string()},
        {"cut short after the list was made", "Newer", "half"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        TearDown();
        SetUp();
        const bool later = std::string(row.name) != "Broken";
        std::string before;
        auto& e = nb->script.expect_modal("load_game_dialog");
        e.inspect([&](Window& w) {
            DialogDriver d(*nb, w);
            click_row(d, index_of(row.name));
            if (later) {
                const std::string whole = save_file_bytes(save_file(row.name));
                write_save_bytes(save_file(row.name), row.damage == "half" ? whole.substr(0, whole.size() / 2) : "");
            }
            before = save_file_bytes(save_file(row.name));
        });
        e.inspect([&](Window& w) { DialogDriver(*nb, w).click_button(0); });
        nb->script.expect_modal("information_message_dialog")
            .inspect([&](Window&) {
                const InformationMessageDialog& box = list().information_message_dialog();
                EXPECT_EQ(box.title, "LOAD_GAME_FAILED");
                EXPECT_EQ(box.message_1, row.name);
                EXPECT_EQ(box.message_2, "LOAD_GAME_DAMAGED");
                const std::vector<std::string> log = error_log();
                ASSERT_FALSE(log.empty());
                EXPECT_NE(log.back().find(std::string("\"") + row.name + ".sav\": the file"), std::string::npos) << log.back();
            })
            .key(plat::ui::VK_RETURN);
        // The list stays, with the file now shown as refused.
        e.inspect([&](Window& w) {
            EXPECT_EQ(list().row_texts(index_of(row.name)),
                      (std::vector<std::string>{row.name, "LOAD_GAME_REFUSED"}));
            DialogDriver(*nb, w).key(plat::ui::VK_ESCAPE);
        });
        main().on_menu_command(kLoadCommand);
        EXPECT_FALSE(main().game);
        EXPECT_EQ(save_file_bytes(save_file(row.name)), before);
    }
}

TEST_F(LoadList, ChoosingASaveStartsTheGameFromIt) {
    nb->script.expect_modal("load_game_dialog")
        .inspect([this](Window& w) {
            DialogDriver d(*nb, w);
            click_row(d, index_of("Newer"));
        })
        .inspect([this](Window& w) { DialogDriver(*nb, w).double_click(list().row_rect(index_of("Newer")).left + 40,
                                                                   list().row_rect(index_of("Newer")).top + 10); });
    // The start of a loaded game may put up its own boxes; they are let be.
    main().on_menu_command(kLoadCommand);
    ASSERT_TRUE(main().game);
    EXPECT_EQ(main().game->unit_at({2, 2})->name, "Alpha");
    EXPECT_TRUE(main().show_game);
    EXPECT_FALSE(main().show_main_screen);
    EXPECT_TRUE(fs::exists(save_file("Newer")));
    // The mini map shows the land and the sea as soon as the game is up, not a black box until the view moves.
    std::set<plat::gfx::ColorRef> mini_map;
    const plat::gfx::Rect r = main().hud_box_rect();
    for (int32_t y = r.top + 1; y < r.bottom - 1; y += 2)
        for (int32_t x = r.left + 1; x < r.right - 1; x += 3) mini_map.insert(main().backing().pixel(x, y) & 0xFFFFFF);
    EXPECT_GE(mini_map.size(), 3u);
}

// A campaign whose customisation folder was damaged after its game was saved: the load says so over
// the main window, as the campaign list says it at a new game, and the game plays with the standard
// files. (The campaign list's own box has no list to stand on at a load.)
TEST_F(LoadList, ADamagedCustomisationFolderIsSaidAndTheGamePlaysWithTheStandardFiles) {
    const fs::path folder = fs::current_path() / "CAMPAIGNS" / ("_" + campaign_name);
    fs::create_directories(folder);
    std::ofstream(folder / "campaign.ini") << "#CUSTOM_BITMAPS= what\n";
    nb->script.expect_modal("load_game_dialog")
        .inspect([this](Window& w) { DialogDriver(*nb, w).click_button(0); });
    nb->script.expect_modal("information_message_main_dialog")
        .inspect([this](Window&) {
            const InformationMessageMainDialog& box = main().information_message_main_dialog();
            EXPECT_EQ(box.title, "WARNING");
            EXPECT_FALSE(box.message_1.empty());
            EXPECT_EQ(box.message_2, "NO_CUSTOMIZATION");
        })
        .key(plat::ui::VK_RETURN);
    main().on_menu_command(kLoadCommand);
    EXPECT_TRUE(nb->script.all_expectations_met()) << nb->script.unmet();
    ASSERT_TRUE(main().game);
    EXPECT_EQ(main().game->unit_at({2, 2})->name, "Alpha");
    EXPECT_EQ(main().interface_path("menu_buttons.bmp"), "Interface\\menu_buttons.bmp");
}

TEST_F(SavedGames, AnEmptyFolderListsNothingAndLoadsNothing) {
    leave_game();
    nb->script.expect_modal("load_game_dialog")
        .inspect([this](Window& w) {
            DialogDriver d(*nb, w);
            EXPECT_EQ(list().count(), 0);
            EXPECT_TRUE(list().button_disabled(0));
            EXPECT_EQ(list().info_lines(1), (std::vector<std::string>{"LOAD_GAME_NONE", "LOAD_GAME_NONE_2 SAVE/."}));
            d.key(plat::ui::VK_RETURN);
        })
        .inspect([this](Window& w) {
            EXPECT_TRUE(w.is_visible());
            DialogDriver(*nb, w).key(plat::ui::VK_ESCAPE);
        });
    main().on_menu_command(kLoadCommand);
    EXPECT_TRUE(nb->script.all_expectations_met()) << nb->script.unmet();
    EXPECT_FALSE(main().game);
    EXPECT_TRUE(main().show_main_screen);
}

}  // namespace
}  // namespace qz7::test
