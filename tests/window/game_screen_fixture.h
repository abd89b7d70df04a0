#pragma once
// A game of Europe 1914 in the main window on the null backend, started as the player starts it: the
// start command with its three dialogs answered by their class names.
#include <string>
#include <vector>

#include "tests/window/window_fixture.h"

namespace qz7::test {

class GameScreenTest : public WindowTest {
  protected:
    void SetUp() override;
    // Scripts the campaign selection (the first campaign), the side (button 0: the Axis, 1: the
    // Allies) and the options (closed), then runs the start command with the messages of the
    // campaign's events and the turn summaries switched off.
    void start_europe(int32_t side_button = 0);
    // Replaces the line of a setting in "qz7.ini".
    void set_setting(const std::string& key, const std::string& value);
    std::string settings_text() const;
    // One tick of the window's timer 1 and the messages it brings.
    void tick();
    // Answers the next question box of the main window: yes or no.
    void answer_question(bool yes);
    plat::gfx::ColorRef screen_pixel(int x, int y) { return main().backing().pixel(x, y) & 0xFFFFFF; }
    // The colour of frame `frame` of an interface picture of the side to move.
    plat::gfx::ColorRef side_colour(const std::string& name, int32_t frame = 1) const {
        return profile_color(skin_folder(), name, frame);
    }
    // Presses and releases the left button at a client point.
    void click_at(plat::gfx::Point p);
    plat::gfx::Point centre_of(const plat::gfx::Rect& r) const { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }
    plat::gfx::ColorRef buffer_pixel(int x, int y) { return main().client_buffer_dc->get_pixel(x, y) & 0xFFFFFF; }
    void expect_script_done();
    // The tiles one hex step from the position, on the map.
    std::vector<MapPosition> neighbours(const MapPosition& p);
};

}  // namespace qz7::test
