// The map command's missed pop-ups, the three ways back to the main screen, network sending, the
// recentring of the view and the dialogs the window keeps.
#include <filesystem>
#include <fstream>

#include "dialogs/map_overview/map_dialog.h"
#include "dialogs/messages/message_boxes.h"
#include "dialogs/splash/splash_message_dialog.h"
#include "engine/game.h"
#include "platform/fs.h"
#include "tests/window/game_screen_fixture.h"

namespace qz7::test {
namespace {

using plat::gfx::Point;

TEST_F(GameScreenTest, MapCommandShowsEachMissedMessageWithItsFlagThenForgetsThem) {
    start_europe();
    MainWindow& w = main();
    w.messages_popups = true;
    w.missed_splash_list = {{"first", 3}, {"second", 12}};
    std::vector<std::pair<std::string, int32_t>> shown;
    std::vector<int32_t> delays;
    // The overview comes first; closed without a pick, it leaves the map where it was.
    nb->script.expect_modal("map_dialog").end_with(2);
    for (int i = 0; i < 2; ++i)
        nb->script.expect_modal("splash_message_dialog")
            .inspect([&](plat::ui::Window&) {
                shown.emplace_back(w.splash_message_dialog().message, w.splash_message_dialog().country_id);
                delays.push_back(w.splash_message_dialog().delay);
            })
            .idle();
    nb->waits.clear();
    w.on_menu_command(19);
    pump();
    expect_script_done();
    EXPECT_EQ(shown, (std::vector<std::pair<std::string, int32_t>>{{"first", 3}, {"second", 12}}));
    EXPECT_EQ(delays, (std::vector<int32_t>{3000, 3000}));
    EXPECT_EQ(std::count(nb->waits.begin(), nb->waits.end(), 500u), 2);
    EXPECT_TRUE(w.missed_splash_list.empty());

    // Pop-ups off: the list is emptied and nothing is shown.
    w.messages_popups = false;
    w.missed_splash_list = {{"third", 4}};
    nb->script.expect_modal("map_dialog").end_with(2);
    w.on_menu_command(19);
    pump();
    EXPECT_TRUE(w.missed_splash_list.empty());
}

TEST_F(GameScreenTest, MapCommandCentresTheMapOnThePositionPickedInTheOverview) {
    start_europe();
    MainWindow& w = main();
    w.messages_popups = false;
    const MapPosition before = MapPosition::make(w.map_offset_x, w.map_offset_y);
    MapPosition picked;
    nb->script.expect_modal("map_dialog").inspect([&](plat::ui::Window& window) {
        auto& overview = dynamic_cast<MapDialog&>(window);
        const plat::gfx::Rect area = overview.map_rect();
        // A click into the map closes the overview at once.
        overview.on_left_button_down(0, area.left + area.width() * 3 / 4, area.top + area.height() / 2);
        ASSERT_TRUE(overview.center_position);
        picked = *overview.center_position;
    });
    w.on_menu_command(19);
    pump();
    expect_script_done();
    const MapPosition after = MapPosition::make(w.map_offset_x, w.map_offset_y);
    EXPECT_NE(after, before);
    EXPECT_EQ(after, w.scaled_map_offsets(picked));
}

TEST_F(GameScreenTest, QuitMainScreenAndSavedGameNoticeLeaveTheGameEachTheirWay) {
    start_europe();
    MainWindow& w = main();
    // Quit answered no: the game goes on.
    answer_question(false);
    w.on_menu_command(30);
    pump();
    EXPECT_TRUE(w.initialized);
    // Command 31: back to the main screen, the game kept, nothing asked.
    w.playing_replay = true;
    w.on_menu_command(31);
    EXPECT_FALSE(w.initialized);
    EXPECT_FALSE(w.show_game);
    EXPECT_TRUE(w.show_main_screen);
    EXPECT_TRUE(w.game);
    EXPECT_FALSE(w.user_terminated);
    pump();

    // Command 32 after a save that stored nothing: no notice.
    start_europe();
    w.on_menu_command(32);
    EXPECT_TRUE(w.show_main_screen);
    EXPECT_TRUE(w.game);
    pump();
    // After a save that stored the game, the notice.
    start_europe();
    w.game_saved = true;
    std::string title;
    nb->script.expect_modal("information_message_main_dialog")
        .inspect([&](plat::ui::Window&) { title = w.information_message_main_dialog().title; })
        .press_ok();
    w.on_menu_command(32);
    EXPECT_EQ(title, "SAVED_GAME_TEXT_21");
    pump();

    // Quit answered yes during a replay: the replay is told to stop and the game is dropped.
    start_europe();
    w.playing_replay = true;
    answer_question(true);
    w.on_menu_command(30);
    EXPECT_TRUE(w.user_terminated);
    EXPECT_FALSE(w.game);
    EXPECT_TRUE(w.show_main_screen);
    expect_script_done();
}

// A connection that keeps what it is given, or refuses it.
struct KeptConnection : MainWindow::Connection {
    std::vector<std::string> written;
    bool refuse = false;
    void write(const std::string& message) override {
        if (refuse) throw RuntimeFailure("connection refused");
        written.push_back(message);
    }
};

TEST_F(GameScreenTest, ASendThatFailsTellsThePlayerAndGoesBackToTheMainScreen) {
    start_europe();
    MainWindow& w = main();
    auto connection = std::make_shared<KeptConnection>();
    w.connection = connection;
    w.send_network_message("hello", silver_font_color, false);
    EXPECT_EQ(connection->written, std::vector<std::string>{"hello"});
    EXPECT_TRUE(w.initialized);

    for (bool without : {false, true}) {
        SCOPED_TRACE(without ? "no connection" : "refused");
        if (!w.initialized) start_europe();
        connection->refuse = true;
        w.connection = without ? nullptr : connection;
        std::vector<std::string> lines;
        nb->script.expect_modal("information_message_main_dialog")
            .inspect([&](plat::ui::Window&) {
                const auto& box = w.information_message_main_dialog();
                lines = {box.title, box.message_3};
            })
            .press_ok();
        w.send_network_message("x{!TERMINATE!}", silver_font_color, false);
        EXPECT_EQ(lines.at(0), "NETWORK_ERROR_4");
        EXPECT_NE(lines.at(1).find(without ? "no connection" : "connection refused"), std::string::npos) << lines[1];
        EXPECT_FALSE(w.initialized);
        EXPECT_TRUE(w.show_main_screen);
        pump();
    }
    expect_script_done();
}

TEST_F(GameScreenTest, TheManualThatCannotBeShownIsToldWithWhereItIs) {
    start_europe();
    MainWindow& w = main();
    const std::string manual = w.execution_path() + "Manuals\\Manual.pdf";
    struct Case {
        const char* name;
        bool file_there, handler;
        bool told;
    };
    const Case cases[] = {{"shown", true, true, false},
                          {"no program for the document", true, false, true},
                          {"no manual in the program folder", false, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.file_there) {
            plat::fs::create_folder(w.execution_path() + "Manuals");
            // A file of its own: the test's program folder links the generated folder's manual.
            std::filesystem::remove(plat::fs::native(manual));
            std::ofstream(plat::fs::native(manual)) << "%PDF-1.4\n";
        } else {
            std::filesystem::remove(plat::fs::native(manual));
        }
        nb->no_document_handler = !c.handler;
        nb->opened.clear();
        std::vector<std::string> lines;
        if (c.told)
            nb->script.expect_modal("information_message_main_dialog")
                .inspect([&](plat::ui::Window&) {
                    const auto& box = w.information_message_main_dialog();
                    lines = {box.title, box.message_3};
                })
                .press_ok();
        w.on_menu_command(27);
        EXPECT_EQ(nb->opened.size(), c.file_there ? 1u : 0u);
        // The game goes on at once; the desktop's answer comes with a later tick.
        tick();
        tick();
        expect_script_done();
        if (c.told) {
            ASSERT_EQ(lines.size(), 2u);
            EXPECT_EQ(lines[0], "MANUAL_NOT_OPENED");
            EXPECT_EQ(lines[1], plat::fs::native(manual));
        }
    }
}

TEST_F(GameScreenTest, RecentringMovesTheViewAndRedrawsOnlyWhenAsked) {
    start_europe();
    MainWindow& w = main();
    pump();
    const MapPosition p = MapPosition::make(20, 12);
    mark_screen();
    w.center_map_on_map_position(p, false);
    EXPECT_EQ(MapPosition::make(w.map_offset_x, w.map_offset_y), w.scaled_map_offsets(p));
    EXPECT_EQ(changed_pixels(), 0);
    // An odd column of the last row only moves the view.
    const MapPosition odd_last = MapPosition::make(5, w.map_height - 1);
    w.center_map_on_map_position(odd_last, true);
    EXPECT_EQ(MapPosition::make(w.map_offset_x, w.map_offset_y), w.scaled_map_offsets(odd_last));
    EXPECT_EQ(changed_pixels(), 0);
    // An even column of the last row is shown.
    w.center_map_on_map_position(MapPosition::make(4, w.map_height - 1), true);
    EXPECT_GT(changed_pixels(), 0);
}

TEST_F(GameScreenTest, TheWindowKeepsOneOfEachDialogAcrossGames) {
    MainWindow& w = main();
    QuestionMessageMainDialog* question = &w.question_message_main_dialog();
    SplashMessageDialog* splash = &w.splash_message_dialog();
    EXPECT_EQ(&w.question_message_main_dialog(), question);
    start_europe();
    answer_question(true);
    w.on_menu_command(30);
    pump();
    start_europe();
    EXPECT_EQ(&w.question_message_main_dialog(), question);
    EXPECT_EQ(&w.splash_message_dialog(), splash);
    expect_script_done();
}

}  // namespace
}  // namespace qz7::test
