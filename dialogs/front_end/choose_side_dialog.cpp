/*
 * Lets the player take the axis or the allied side and set a few values before the game starts. A
 * local game shows the difficulty and the computer's experience bonus, both kept in the options of
 * the current game; a network game shows only a timer in minutes, kept in master_play_time and in
 * "qz7.ini". activate_dialog fixes which of the two it is before the dialog runs, and layout,
 * skin, drawing and mouse handling all branch on that. Pressing an arrow only marks it; the
 * release changes the value and draws texts and arrows again. Choosing a side stores who plays the
 * axis and closes the dialog.
 */
#include "dialogs/front_end/choose_side_dialog.h"

#include <algorithm>
#include <iterator>

#include "app/main_window.h"
#include "dialogs/frame/dialog_guard.h"
#include "dialogs/kit/number_texts.h"
#include "engine/core/failure.h"
#include "engine/game.h"
#include "window/graphics_services.h"

namespace qz7 {

using plat::gfx::Rect;

namespace {

// In minutes. The arrows stop here, and a larger value from the settings is cut down to it.
constexpr int32_t kLongestTimer = 60;

}  // namespace

ChooseSideDialog::ChooseSideDialog(MainWindow& main) : GameDialog(main), main_(main) {}

// A game with options must exist before a side is chosen, in a network game too, since
// on_menu_command stores the choice here. Without one this throws instead of following a null
// pointer.
Options& ChooseSideDialog::options() const {
    if (!main_.game || !main_.game->options) throw RuntimeFailure("There is no game whose side to choose");
    return *main_.game->options;
}

void ChooseSideDialog::activate_dialog(plat::ui::Window& parent, bool network) try {
    parent_window = dynamic_cast<MainWindow*>(&parent);
    execution_path = main_.execution_path();
    network_game = network;
    master_play_time = Time{};
    const float stored = main_.real_setting_value("#TIMER=");
    // The fraction is cut off and a negative value counts as 0: 7.9 gives 7 and -3 gives 0. Only a
    // value over the limit is also corrected in the file, so 90 becomes 60 in both places.
    master_play_time.minute = std::max(0, static_cast<int32_t>(stored));
    const std::string settings = execution_path + "qz7.ini";
    if (master_play_time.minute > kLongestTimer) {
        master_play_time.minute = kLongestTimer;
        main_.write_integer_setting("#TIMER=", stored, kLongestTimer, settings);
    }
    main_.load_settings(settings);
    run();
}
QZ7_DIALOG_GUARD("activate_dialog")

Rect ChooseSideDialog::axis_button_rect() const {
    return {x0() + 80, y0() + 152, x0() + 180, y0() + 188};
}
Rect ChooseSideDialog::allied_button_rect() const {
    return {x0() + 313, y0() + 152, x0() + 413, y0() + 188};
}
std::vector<Rect> ChooseSideDialog::button_rect_array() {
    return {axis_button_rect(), allied_button_rect()};
}
// A network game has a single pair of arrows, which sits further to the right. The second pair is
// drawn and pressed in a local game only.
plat::gfx::Point ChooseSideDialog::first_arrows_corner() const {
    return {x0() + (network_game ? 163 : 53), y0() + 271};
}
plat::gfx::Point ChooseSideDialog::second_arrows_corner() const {
    return {x0() + 330, y0() + 271};
}
Rect ChooseSideDialog::first_value_text_rect() const {
    const Rect a = first_arrows_rect();
    return {a.right + 8, a.top + 7, a.right + 130, a.bottom};
}
Rect ChooseSideDialog::second_value_text_rect() const {
    const Rect a = second_arrows_rect();
    return {a.right + 8, a.top + 7, a.right + 50, a.bottom};
}

void ChooseSideDialog::setup_dialog() try {
    Setup setup;
    setup.skin = network_game ? "network_choose_side_dialog.bmp" : "choose_side_dialog.bmp";
    setup.list = SkinList::base;
    setup_frame(setup);
    arrows = ArrowPair::load(main_, execution_path, *client_dc, SkinList::base);
    // Cleared at each setup, so a press left over from an earlier showing cannot change a value on
    // the next release.
    up_arrow_down = down_arrow_down = false;
}
QZ7_DIALOG_GUARD("setup_dialog")

void ChooseSideDialog::draw_help_text(const std::string& key) {
    DrawingRoutines::draw_outlined_text(*client_dc, client_buffer_dc.get(), main_.localized_text(key),
                                        main_.main_menu_help_text_rect(), TEXT_CENTRED, Fonts::courier_new_16_font(),
                                        white, black, true, true, false);
}

void ChooseSideDialog::on_paint() try {
    if (!has_skin_resources()) return;
    // The frame goes first, as the values and arrows are drawn over it.
    compose_and_show(*main_.client_buffer_dc);
    draw_text_to_screen();
    draw_arrows_to_screen();
    draw_help_text("#CHOOSE_SIDE_MENU=");
    change_cursor_to_default();
}
QZ7_DIALOG_GUARD("on_paint")

void ChooseSideDialog::draw_text_to_screen() try {
    auto write = [&](const std::string& text, const Rect& r) {
        DrawingRoutines::draw_outlined_text(*client_dc, client_buffer_dc.get(), text, r, TEXT_LEFT,
                                            Fonts::arial_14_semibold_font(), gold_font_color, black, true,
                                            true, false);
    };
    if (network_game) {
        // A timer of 0 has a text of its own; any other value is written as a number followed by
        // its unit text.
        write(timer() == 0 ? " " + main_.localized_text("#CHOOSE_SIDE_MENU_TEXT_8=")
                           : " " + std::to_string(timer()) + " " + main_.localized_text("#CHOOSE_SIDE_MENU_TEXT_9="),
              first_value_text_rect());
        return;
    }
    static constexpr const char* keys[] = {"#CHOOSE_SIDE_MENU_TEXT_3=", "#CHOOSE_SIDE_MENU_TEXT_4=",
                                           "#CHOOSE_SIDE_MENU_TEXT_5=", "#CHOOSE_SIDE_MENU_TEXT_6=",
                                           "#CHOOSE_SIDE_MENU_TEXT_7="};
    static constexpr const char* percents[] = {" (-100%)", " (-50%)", " (0%)", " (+50%)", " (+100%)"};
    // Ties the number of texts to the range of levels. The percents are indexed by the same row
    // and have to grow with them.
    static_assert(std::size(keys) == Options::kHighestDifficulty - Options::kLowestDifficulty + 1);
    const int32_t level = options().difficulty;
    // The lowest level is row 0 and reads " (-100%)", two levels above it is row 2 with " (0%)". A
    // level outside the range writes an empty text, and the arrays are not indexed at all.
    const int32_t row = level - Options::kLowestDifficulty;
    write(level >= Options::kLowestDifficulty && level <= Options::kHighestDifficulty
              ? " " + main_.localized_text(keys[row]) + percents[row]
              : std::string(),
          first_value_text_rect());
    write(" + " + real_text(options().computer_experience_bonus), second_value_text_rect());
}
QZ7_DIALOG_GUARD("draw_text_to_screen")

void ChooseSideDialog::draw_arrows_to_screen() try {
    // At a limit the arrow that can go no further is shown idle: a timer of 60 idles the upper
    // one, a timer of 0 the lower one.
    auto look = [](bool at_top, bool at_bottom) {
        return at_top ? ArrowLook::upper_idle : at_bottom ? ArrowLook::lower_idle : ArrowLook::both;
    };
    if (network_game) {
        arrows.draw(*client_dc, first_arrows_corner(), look(timer() == kLongestTimer, timer() == 0));
        return;
    }
    const Options& o = options();
    arrows.draw(*client_dc, first_arrows_corner(),
                look(o.difficulty == Options::kHighestDifficulty, o.difficulty == Options::kLowestDifficulty));
    arrows.draw(*client_dc, second_arrows_corner(),
                look(o.computer_experience_bonus == Options::kMostComputerExperienceBonus,
                     o.computer_experience_bonus == 0.0f));
}
QZ7_DIALOG_GUARD("draw_arrows_to_screen")

void ChooseSideDialog::on_mouse_move(int, int x, int y) try {
    const std::vector<Rect> rects = button_rect_array();
    for (int32_t i = 0; i < 2 && last_button_highlighted == -1; ++i) {
        if (!mouse_on_rect(rects[static_cast<size_t>(i)], x, y)) continue;
        draw_button_to_screen(i, 2);
        last_button_highlighted = i;
        draw_help_text(i == 0 ? "#CHOOSE_SIDE_MENU_TEXT_1=" : "#CHOOSE_SIDE_MENU_TEXT_2=");
    }
    if (last_button_highlighted != -1 && !mouse_on_rect(rects[static_cast<size_t>(last_button_highlighted)], x, y)) {
        draw_button_to_screen(last_button_highlighted, 1);
        last_button_down = -1;
        last_button_highlighted = -1;
        draw_help_text("#CHOOSE_SIDE_MENU=");
    }
}
QZ7_DIALOG_GUARD("on_mouse_move")

void ChooseSideDialog::on_left_button_down(int keys, int x, int y) try {
    GameDialog::on_left_button_down(keys, x, y);
    const plat::gfx::Point first = first_arrows_corner(), second = second_arrows_corner();
    // An arrow at its limit takes no press and makes no sound. Both pairs share the two flags,
    // which tell the direction only; which value changes is decided by where the mouse button is
    // let go.
    auto press = [&](plat::gfx::Point corner, ArrowHalf half, bool allowed) {
        if (!allowed || arrows.half_at(corner, x, y) != half) return;
        arrows.press(*client_dc, corner, half, up_arrow_down, down_arrow_down);
        if (main_.sound_effects && main_.sound) main_.sound->play_menu_selection();
    };
    if (network_game) {
        press(first, ArrowHalf::up, timer() < kLongestTimer);
        press(first, ArrowHalf::down, timer() > 0);
        return;
    }
    const Options& o = options();
    press(first, ArrowHalf::up, o.difficulty < Options::kHighestDifficulty);
    press(second, ArrowHalf::up, o.computer_experience_bonus < Options::kMostComputerExperienceBonus);
    press(first, ArrowHalf::down, o.difficulty > Options::kLowestDifficulty);
    press(second, ArrowHalf::down, o.computer_experience_bonus > 0.0f);
}
QZ7_DIALOG_GUARD("on_left_button_down")

void ChooseSideDialog::on_left_button_double_click(int keys, int x, int y) try {
    on_left_button_down(keys, x, y);
}
QZ7_DIALOG_GUARD("on_left_button_double_click")

void ChooseSideDialog::on_left_button_up(int keys, int x, int y) try {
    GameDialog::on_left_button_up(keys, x, y);
    // The base class may have run the command of a button and closed the dialog. Nothing below may
    // draw then.
    if (!has_skin_resources()) return;  // a side was chosen
    const plat::gfx::Point first = first_arrows_corner(), second = second_arrows_corner();
    if (network_game) {
        int32_t minutes = timer();
        bool stepped = false;
        if (up_arrow_down && arrows.half_at(first, x, y) == ArrowHalf::up) {
            up_arrow_down = false;
            // Up from 0 goes straight to 5 and from there by single minutes to 60. Down from 6
            // gives 5, and from 5 or less gives 0, so the arrows do not enter 1 to 4 from either
            // side; a stored 3 still steps up to 4.
            minutes = std::min(kLongestTimer, minutes == 0 ? 5 : minutes + 1);
            stepped = true;
        } else if (down_arrow_down && arrows.half_at(first, x, y) == ArrowHalf::down) {
            down_arrow_down = false;
            minutes = minutes <= 5 ? 0 : minutes - 1;
            stepped = true;
        }
        const std::string settings = execution_path + "qz7.ini";
        if (stepped) {
            master_play_time.minute = minutes;
            // The write is given the value the main window still holds as the old one. The reload
            // below brings that up to date, which the next step relies on.
            main_.write_integer_setting("#TIMER=", main_.real_setting_value("#TIMER="), minutes, settings);
        }
        main_.load_settings(settings);
    } else {
        Options& o = options();
        // The limits are tested again before each change, and the chain lets one release change
        // one value at most.
        if (up_arrow_down && arrows.half_at(first, x, y) == ArrowHalf::up && o.difficulty < Options::kHighestDifficulty) {
            up_arrow_down = false;
            o.set_difficulty(o.difficulty + 1);
        } else if (up_arrow_down && arrows.half_at(second, x, y) == ArrowHalf::up &&
                   o.computer_experience_bonus < Options::kMostComputerExperienceBonus) {
            up_arrow_down = false;
            o.set_computer_experience_bonus(o.computer_experience_bonus + Options::kComputerExperienceBonusStep);
        } else if (down_arrow_down && arrows.half_at(first, x, y) == ArrowHalf::down &&
                   o.difficulty > Options::kLowestDifficulty) {
            down_arrow_down = false;
            o.set_difficulty(o.difficulty - 1);
        } else if (down_arrow_down && arrows.half_at(second, x, y) == ArrowHalf::down &&
                   o.computer_experience_bonus > 0.0f) {
            down_arrow_down = false;
            o.set_computer_experience_bonus(o.computer_experience_bonus - Options::kComputerExperienceBonusStep);
        }
    }
    // Drawn even when nothing changed, so that a pressed arrow gets its normal look back.
    draw_text_to_screen();
    draw_arrows_to_screen();
}
QZ7_DIALOG_GUARD("on_left_button_up")

void ChooseSideDialog::on_menu_command(int id) try {
    if (id != 40001 && id != 40002) return;
    // Command 40002 gives the axis to the computer, 40001 leaves it to the player. It is stored
    // before closing, and the dialog's result is 1 or 2 to match. Other commands are ignored.
    options().set_axis_ai(id == 40002);
    close_dialog(id == 40001 ? 1 : 2);
}
QZ7_DIALOG_GUARD("on_menu_command")

void ChooseSideDialog::on_destroy() {
    // The arrow pictures belong to this class and are let go before the base class takes down the
    // rest.
    arrows.release();
    GameDialog::on_destroy();
}

}  // namespace qz7
