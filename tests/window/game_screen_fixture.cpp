/*
 * Starts a campaign through the main window's own menu command, then offers tests small steps of
 * play such as a timer tick, a click or a scripted answer. Answers to dialogs are queued in the
 * null backend's script before the action that opens them. The start command, the tick and the
 * click end with a pump, so that their messages are handled before the test looks at the window.
 */
#include "tests/window/game_screen_fixture.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/game.h"
#include "platform/ui/messages.h"

namespace qz7::test {

namespace fs = std::filesystem;

void GameScreenTest::SetUp() {
    WindowTest::SetUp();
    // The texts echo their keys, so the campaigns' folder is "CAMPAIGNS".
    fs::rename(fs::current_path() / "Campaigns", fs::current_path() / "CAMPAIGNS");
}

void GameScreenTest::start_europe(int32_t side_button) {
    // The news of the campaign's events, and the turn summaries that repeat it, would come up between
    // the dialogs a test scripts: they are off.
    set_setting("#MESSAGES=", "0");
    set_setting("#MESSAGES_AI_TURN=", "0");
    set_setting("#LAST_TURN_SUMMARY=", "0");
    nb->script.expect_modal("select_campaign_dialog").inspect([&](plat::ui::Window& w) {
        DialogDriver(*nb, w).click_button(0);
    });
    nb->script.expect_modal("choose_side_dialog").inspect([&, side_button](plat::ui::Window& w) {
        DialogDriver(*nb, w).click_button(side_button);
    });
    nb->script.expect_modal("options_dialog").inspect([&](plat::ui::Window& w) {
        DialogDriver(*nb, w).click_button(0);
    });
    main().on_menu_command(8);
    pump();
}

std::string GameScreenTest::settings_text() const {
    std::ifstream in(fs::current_path() / "qz7.ini", std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Keys are passed with their equals sign, so that "#MESSAGES=" does not match the line of
// "#MESSAGES_AI_TURN=". A missing key fails the test but returns from this helper alone, leaving
// the file as it was.
void GameScreenTest::set_setting(const std::string& key, const std::string& value) {
    std::string text = settings_text();
    const size_t at = text.find(key);
    ASSERT_NE(at, std::string::npos) << key;
    const size_t end = text.find("\r\n", at);
    text.replace(at, end - at, key + " " + value);
    std::ofstream(fs::current_path() / "qz7.ini", std::ios::binary) << text;
}

void GameScreenTest::tick() {
    nb->advance(60);
    pump();
}

void GameScreenTest::answer_question(bool yes) {
    // The handler runs after this function has returned, so yes is captured by value; a reference
    // would dangle.
    nb->script.expect_modal("question_message_main_dialog").inspect([&, yes](plat::ui::Window& w) {
        DialogDriver(*nb, w).click_button(yes ? 0 : 1);
    });
}

void GameScreenTest::click_at(plat::gfx::Point p) {
    nb->input.click(main(), p.x, p.y);
    pump();
}

// The scanned box is wider than the ring of neighbours; the distance of exactly 1 picks them out
// and drops p itself. From (0, 0) the clamps leave x 0 to 2 and y 0 to 1.
std::vector<MapPosition> GameScreenTest::neighbours(const MapPosition& p) {
    std::vector<MapPosition> out;
    for (int32_t x = std::max(0, p.x - 2); x <= std::min(main().map_width - 1, p.x + 2); ++x)
        for (int32_t y = std::max(0, p.y - 1); y <= std::min(main().map_height - 1, p.y + 1); ++y)
            if (main().game->calculate_distance_between_positions(p, {x, y}) == 1.0f) out.push_back({x, y});
    return out;
}

void GameScreenTest::expect_script_done() {
    EXPECT_TRUE(nb->script.all_expectations_met()) << nb->script.unmet();
}

}  // namespace qz7::test
