/*
 * Plays a save, a quit to the main screen, a load and two more turns through the real windows, one
 * small action per tick. The caller's step number is the state: each tick looks at the modal
 * window and the step, acts if the two fit, and otherwise leaves the step alone, so slow windows
 * are simply waited for. start takes over once and steadies the view; the game's text and the
 * screen are kept before the save and compared after the load. A failed check usually clears a
 * flag and lets the run go on, so the verdict comes from ok() at the end.
 */
#include "tests/smoke/save_load_steps.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <typeinfo>

#include "app/main_window.h"
#include "dialogs/messages/message_boxes.h"
#include "dialogs/saved_games/load_game_dialog.h"
#include "dialogs/saved_games/save_game_dialog.h"
#include "dialogs/splash/splash_dialog.h"
#include "engine/core/error_log.h"
#include "engine/game.h"
#include "engine/store/network_autosave.h"
#include "platform/fs.h"
#include "tests/smoke/x_pointer.h"
#include "window/graphics_services.h"

namespace qz7::smoke {

namespace gfx = plat::gfx;

namespace {

void click_middle(const DriverHands& hands, const gfx::Rect& r) {
    hands.click((r.left + r.right) / 2, (r.top + r.bottom) / 2);
}

// Takes null, so the result of a failed dynamic_cast can be passed straight in. A dialog without
// its drawing context or its real width counts as not up yet, and the step waits for a later tick.
bool save_dialog_up(const qz7::GameDialog* d) {
    return d && d->is_visible() && d->client_dc && d->client_width() > 1;
}

// Whether the two pictures hold the same pixels inside r.
bool same_pixels(const gfx::Bitmap& a, const gfx::Bitmap& b, const gfx::Rect& r) {
    // Pictures of different sizes never match, which also keeps the reads of b below inside its
    // bounds.
    if (a.width() != b.width() || a.height() != b.height()) return false;
    // The rectangle is clipped to the picture, and the mask leaves the top byte of each pixel out
    // of the comparison. A rectangle wholly outside compares nothing and gives true.
    for (int y = std::max(r.top, 0); y < std::min(r.bottom, a.height()); ++y)
        for (int x = std::max(r.left, 0); x < std::min(r.right, a.width()); ++x)
            if ((a.pixel(x, y) & 0xFFFFFF) != (b.pixel(x, y) & 0xFFFFFF)) return false;
    return true;
}

// Whether the picture shows text of that colour inside r.
bool shows_colour(const gfx::Bitmap& picture, const gfx::Rect& r, gfx::ColorRef colour) {
    // One exact match is enough. Unlike in same_pixels, a rectangle that clips to nothing gives
    // false here.
    for (int y = std::max(r.top, 0); y < std::min(r.bottom, picture.height()); ++y)
        for (int x = std::max(r.left, 0); x < std::min(r.right, picture.width()); ++x)
            if (gfx::rgb_part(picture.pixel(x, y)) == gfx::rgb_part(colour)) return true;
    return false;
}

// A copy of the save as a later version would have written it: its version's major number 9. Only
// the record's version differs, which the list reads from the file's head.
bool write_newer_copy(const std::string& from, const std::string& to) {
    std::ifstream in(from, std::ios::binary);
    if (!in) return false;
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Only the first occurrence of the version text is changed; a file without it is reported as a
    // failure and no copy is written.
    const size_t at = bytes.find(qz7::kProgramVersion);
    if (at == std::string::npos) return false;
    // One character is replaced in place, the one after the version text's first, so the length of
    // the file and the position of everything behind it stay the same.
    bytes[at + 1] = '9';
    std::ofstream out(to, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

}  // namespace

// Constructor and destructor are defined here because the header only declares XPointer, and the
// unique_ptr member needs the complete type to destroy it.
SaveLoadSteps::SaveLoadSteps() = default;
SaveLoadSteps::~SaveLoadSteps() = default;

// Needs save_name_ and the file behind it, so it can run only after the save has been made. The
// filesystem calls are the throwing overloads: a missing save ends in an exception, not in a
// return value.
void SaveLoadSteps::copy_save(qz7::MainWindow& w) const {
    namespace fs = std::filesystem;
    const fs::path from = plat::fs::native(w.save_path(save_name_));
    const auto when = fs::last_write_time(from);
    for (int n = 1; n <= 20; ++n) {
        const std::string name =
            "Europe 1914 - an older game " + std::string(n < 10 ? "0" : "") + std::to_string(n);
        const fs::path to = plat::fs::native(w.save_path(name));
        fs::copy_file(from, to, fs::copy_options::overwrite_existing);
        // Each copy gets its own time, all more than a day before the save: number 1 is 24 h 1 min
        // older, number 20 is 24 h 20 min older. Without this the copies would be as new as the
        // save.
        fs::last_write_time(to, when - std::chrono::hours(24) - std::chrono::minutes(n));
    }
}

// A small state machine inside one step of drive: place the pointer, roll forward, wait for the
// second page, roll back, wait for the first. False means the tick is free for drive to go on,
// after success and failure alike; only wheel_ok_ tells them apart.
bool SaveLoadSteps::roll_wheel(qz7::LoadGameDialog& list, const DriverHands& hands) {
    // Lies outside the cases below, so once it is set each further call falls to the default and
    // returns false.
    constexpr int kDone = 9;
    auto fail = [&](const char* why) {
        std::fprintf(stderr, "save and load: %s (the list shows from entry %d of %d)\n", why,
                     list.page.offset + 1, list.count());
        wheel_step_ = kDone;
        return false;
    };
    // Counts the ticks since the last notch, as each roll sets it back to 0; the waits below give
    // up at 60.
    ++ticks_;
    switch (wheel_step_) {
        case 0: {
            if (list.count() <= qz7::LoadGameDialog::kRows)
                return fail("the list has no second page for the wheel");
            pointer_ = std::make_unique<XPointer>(window);
            if (!window || !pointer_->ready()) return fail("no pointer of the X server for the wheel");
            const gfx::Rect r = list.row_rect(3);
            pointer_->move((r.left + r.right) / 2, (r.top + r.bottom) / 2, 4);
            // Returning here leaves a tick between the pointer's move and the first notch.
            wheel_step_ = 1;
            return true;
        }
        case 1:
            pointer_->roll(-1);
            ticks_ = 0;
            wheel_step_ = 2;
            return true;
        case 2:
            // The offset counts entries, not pages: the first page has 0 and the second has kRows.
            if (list.page.offset != qz7::LoadGameDialog::kRows)
                return ticks_ < 60 ? true
                                   : fail("a notch of the wheel towards the player did not turn the page");
            // The page turned: its picture once it is on the screen.
            if (ticks_ < 3) return true;
            hands.save_png(wheel_path, hands.screenshot());
            pointer_->roll(1);
            ticks_ = 0;
            wheel_step_ = 3;
            return true;
        case 3:
            if (list.page.offset != 0)
                return ticks_ < 60
                           ? true
                           : fail("a notch of the wheel away from the player did not turn the page back");
            std::fprintf(stderr, "save and load: the wheel turned the list to its second page and back\n");
            wheel_ok_ = true;
            wheel_step_ = kDone;
            return false;
        default:
            return false;
    }
}

std::string SaveLoadSteps::game_state(qz7::MainWindow& w) {
    std::ostringstream s;
    const qz7::Campaign& c = *w.game->campaign;
    s << "date " << c.date.year() << "-" << c.date.month() << "-" << c.date.day() << "\n";
    for (int32_t m = qz7::Game::first_major_country_id; m <= qz7::Game::last_major_country_id; ++m)
        s << "mpp " << m << " " << w.game->country(m)->mpp << "\n";
    // The map is read row by row in a fixed order and empty tiles add nothing, so equal positions
    // give equal text and a plain string comparison is enough.
    for (int32_t y = 0; y < c.unit_map->height(); ++y)
        for (int32_t x = 0; x < c.unit_map->width(); ++x)
            if (const Ref<qz7::Unit> u = c.unit_map->item(x, y))
                s << "unit " << x << "," << y << " " << u->id << " " << u->country_id << " " << u->strength
                  << "\n";
    return s.str();
}

// Takes over at most once: started_ stays set, so a later call returns false and leaves the step
// untouched.
bool SaveLoadSteps::start(int& step, qz7::MainWindow& w, const DriverHands&) {
    if (!wanted() || started_) return false;
    started_ = true;
    std::fprintf(stderr, "save and load: from the player's screen of %d-%d-%d\n",
                 w.game->campaign->date.year(), w.game->campaign->date.month(), w.game->campaign->date.day());
    w.center_map_on_map_position(w.game->campaign->center_position, true);
    // A unit caught in different phases of its flashing would make the pictures before and after
    // the load differ.
    w.stop_active_units_flashing(true);
    ticks_ = 0;
    step = kFirstStep;
    return true;
}

// Must run before the next End turn, which would change both the game and the screen. The date box
// and mini map have to match exactly, the screen as a whole only nearly.
void SaveLoadSteps::compare_screens(qz7::MainWindow& w, const gfx::Bitmap& after) {
    const std::string state_after = game_state(w);
    same_game_ = state_after == state_before_;
    if (!same_game_) std::fprintf(stderr, "save and load: the loaded game is not the one saved\n");
    const bool date_box = same_pixels(screen_before_, after, w.date_text_rect());
    const bool mini_map = same_pixels(screen_before_, after, w.hud_box_rect());
    // Stays 0 when the sizes differ, so the share becomes 0 and the comparison fails.
    int64_t equal = 0;
    const int64_t all = static_cast<int64_t>(after.width()) * after.height();
    if (screen_before_.width() == after.width() && screen_before_.height() == after.height())
        for (int y = 0; y < after.height(); ++y)
            for (int x = 0; x < after.width(); ++x)
                equal += (screen_before_.pixel(x, y) & 0xFFFFFF) == (after.pixel(x, y) & 0xFFFFFF);
    const double share = all > 0 ? static_cast<double>(equal) / static_cast<double>(all) : 0.0;
    std::fprintf(stderr, "save and load: %.2f %% of the screen as before, date box %s, mini map %s\n",
                 100.0 * share, date_box ? "the same" : "changed", mini_map ? "the same" : "changed");
    // On a screen of 1000 by 800 pixels, up to 8,000 of the 800,000 may differ, provided none of
    // them lies in the date box or the mini map.
    same_screen_ = date_box && mini_map && share >= 0.99;
}

// The order of the tests matters: summaries and yes/no questions are dealt with first, whatever
// the step, then a refused save, and only then the step itself. Each of these returns, so a tick
// answers one window at most.
void SaveLoadSteps::drive(qz7::MainWindow& w, plat::ui::Window* modal, int& step, const DriverHands& hands) {
    // The summaries of the ends of turn are clicked away, End turn and Quit answered "yes".
    if (auto* splash = dynamic_cast<qz7::SplashDialog*>(modal);
        splash && splash->is_visible() && splash->client_dc) {
        click_middle(hands, splash->window_rect());
        return;
    }
    if (auto* box = dynamic_cast<qz7::QuestionMessageMainDialog*>(modal); save_dialog_up(box)) {
        click_middle(hands, box->yes_button_rect());
        return;
    }
    // True only when the player could act: the game is drawn, no window is modal, and neither the
    // computer's turn nor the end of a turn is running.
    const bool players_screen =
        w.show_game && w.initialized && !modal && w.logo_drawn_once && !w.ai_turn && !w.run_end_turn;
    auto* prompt = dynamic_cast<qz7::SaveGameDialog*>(modal);
    auto* notice = dynamic_cast<qz7::InformationMessageMainDialog*>(modal);
    auto* list = dynamic_cast<qz7::LoadGameDialog*>(modal);
    // A sign of life every hundred ticks; waited_ is never reset, so a run that hangs shows the
    // step and window it hangs on.
    if (++waited_ % 100 == 0)
        std::fprintf(stderr, "save and load: step %d, %s up\n", step,
                     modal ? typeid(*modal).name() : "nothing");
    // A save the list refuses: the reason is told, and the run leaves for the main screen's Quit.
    if (auto* refusal = dynamic_cast<qz7::InformationMessageDialog*>(modal);
        save_dialog_up(refusal) && step >= kFirstStep + 5 && step <= kFirstStep + 7) {
        std::fprintf(stderr, "save and load: the save was refused: %s / %s\n", refusal->message_1.c_str(),
                     refusal->message_2.c_str());
        click_middle(hands, refusal->okay_button_rect());
        // Skips the comparison and the later turns. loaded_ is still unset at this point, so ok()
        // will fail.
        step = kFirstStep + 9;
        return;
    }
    if (step == kFirstStep + 9 && save_dialog_up(list)) {
        click_middle(hands, list->back_button_rect());
        // A number outside the range that owns() accepts, which hands the run back to the driver.
        step = 13;
        return;
    }
    if (step == kFirstStep && players_screen) {
        if (++ticks_ < 3) return;
        // Both records are taken before the button is pressed, so neither the prompt nor the save
        // can show in them.
        screen_before_ = hands.screenshot();
        state_before_ = game_state(w);
        hands.press_game_button(w, 13);
        ticks_ = 0;
        step = kFirstStep + 1;
    } else if (step == kFirstStep + 1 && save_dialog_up(prompt)) {
        if (++ticks_ < 3) return;
        // The offered name is kept because the file's path, the notice's text and the search in
        // the list are all built from it.
        save_name_ = prompt->edit ? prompt->edit->get_text() : std::string();
        std::fprintf(stderr, "save and load: the name offered is \"%s\"\n", save_name_.c_str());
        hands.save_png(prompt_path, hands.screenshot());
        hands.key(SDLK_RETURN, SDL_SCANCODE_RETURN, nullptr);
        step = kFirstStep + 2;
    } else if (step == kFirstStep + 2 && save_dialog_up(notice)) {
        // The only place where saved_ can become true; later checks only clear it, so one failure
        // anywhere lasts to the end.
        saved_ = notice->title == w.localized_text("#SAVED_GAME_TEXT_21=") &&
                 plat::fs::exists(w.save_path(save_name_));
        if (!saved_)
            std::fprintf(stderr, "save and load: no notice of the save, or no file (%s)\n",
                         notice->title.c_str());
        // The file is named as the player's system writes a path.
        const std::string shown = w.localized_text("#SAVE=") + "/" + save_name_ + ".sav";
        if (notice->message_3 != shown) {
            std::fprintf(stderr, "save and load: the notice names \"%s\", not \"%s\"\n",
                         notice->message_3.c_str(), shown.c_str());
            saved_ = false;
        }
        click_middle(hands, notice->okay_button_rect());
        step = kFirstStep + 3;
    } else if (step == kFirstStep + 3 && players_screen) {
        hands.press_game_button(w, 14);
        // The condition of the next step includes that the game is gone, so what is loaded later
        // cannot be the game still in memory.
        step = kFirstStep + 4;
    } else if (step == kFirstStep + 4 && w.show_main_screen && !modal && !w.game) {
        // The files are made before the click that opens the list. The older copies are dated back
        // while the newer version's copy keeps the time of its writing.
        if (!wheel_path.empty()) copy_save(w);
        if (!write_newer_copy(qz7::host_path(w.save_path(save_name_)),
                              qz7::host_path(w.save_path(kNewerName)))) {
            std::fprintf(stderr, "save and load: no copy of the save as a newer version's\n");
            saved_ = false;
        }
        click_middle(hands, w.main_screen_button_rects()[2]);
        ticks_ = 0;
        step = kFirstStep + 5;
    } else if (step == kFirstStep + 5 && save_dialog_up(list) && list->painted) {
        if (++ticks_ < 3) return;
        // The newer version's save is listed refused at once, with the sentence of its kind under the
        // list once chosen.
        int32_t newer = 0;
        // Entries are numbered from 1 while listings is indexed from 0, which leaves 0 free to
        // mean not found.
        for (int32_t i = 1; i <= list->count(); ++i)
            if (list->listings[static_cast<size_t>(i - 1)].name == kNewerName) newer = i;
        if (newer == 0 || newer > qz7::LoadGameDialog::kRows || list->loadable(newer)) {
            std::fprintf(stderr,
                         "save and load: the newer version's save is not listed refused on the first page\n");
            saved_ = false;
            // newer_row_ is still 0 on this path, so the next step leaves out the check of the
            // sentence but still loads the real save.
            step = kFirstStep + 10;
            return;
        }
        // row_rect wants the row on the visible page, hence the offset is taken off the entry's
        // number.
        click_middle(hands, list->row_rect(newer - list->page.offset));
        newer_row_ = newer;
        ticks_ = 0;
        // The numbers are not in playing order: this step comes between kFirstStep + 5 and
        // kFirstStep + 6.
        step = kFirstStep + 10;
    } else if (step == kFirstStep + 10 && save_dialog_up(list)) {
        // Holds only until the wheel starts, so the picture is taken once and shows the chosen
        // entry. Without a wheel picture the step moves on in the same tick.
        if (wheel_step_ == 0) {
            if (++ticks_ < 3) return;
            const gfx::Bitmap picture = hands.screenshot();
            hands.save_png(list_path, picture);
            if (newer_row_ > 0) {
                const std::vector<std::string> info = list->info_lines(newer_row_);
                const std::string sentence = w.localized_text("#LOAD_GAME_NEWER=");
                const bool told = list->selected == newer_row_ && info.size() == 2 && info[1] == sentence;
                // Its row and the sentence are drawn in red.
                const bool red = shows_colour(picture, list->row_rect(newer_row_ - list->page.offset),
                                              qz7::light_red_font_color) &&
                                 shows_colour(picture, list->info_box_rect(), qz7::light_red_font_color);
                std::fprintf(stderr, "save and load: the newer version's save reads \"%s\"%s\n",
                             info.size() == 2 ? info[1].c_str() : "", red ? ", in red" : ", not in red");
                if (!told || !red) saved_ = false;
            }
        }
        // While the wheel has the tick, the save must not be chosen yet, as the pages are still
        // turning.
        if (!wheel_path.empty() && roll_wheel(*list, hands)) return;
        int32_t index = 0;
        for (int32_t i = 1; i <= list->count(); ++i)
            if (list->listings[static_cast<size_t>(i - 1)].name == save_name_) index = i;
        if (index == 0 || index > qz7::LoadGameDialog::kRows) {
            std::fprintf(stderr, "save and load: the save is not on the list's first page\n");
            click_middle(hands, list->back_button_rect());
            // Nothing was loaded, so loaded_ stays unset and ok() fails although the driver
            // carries on to its quit.
            step = 11;
            return;
        }
        // The detail lines of the save: one blank after the comma, and the time of day it was saved.
        const std::vector<std::string> info = list->info_lines(index);
        // ", 23:11" at its end.
        const bool clocked = info.size() == 3 && info[2].size() > 7 && info[2][info[2].size() - 3] == ':' &&
                             info[2].compare(info[2].size() - 7, 2, ", ") == 0;
        // For a line ending in ", 23:11" the colon is third from the end and the comma and blank
        // start seventh from the end. With ", 9:05" the comma is only sixth from the end, so an
        // hour of one digit fails.
        if (info.empty() || info[0].find(",  ") != std::string::npos || !clocked) {
            std::fprintf(stderr, "save and load: the save's details read \"%s\" / \"%s\"\n",
                         info.empty() ? "" : info[0].c_str(), info.size() == 3 ? info[2].c_str() : "");
            saved_ = false;
        }
        click_middle(hands, list->row_rect(index));
        step = kFirstStep + 6;
    } else if (step == kFirstStep + 6 && save_dialog_up(list)) {
        click_middle(hands, list->load_button_rect());
        // Zero marks the first tick after the load for the step that follows, which does its
        // one-time work on it.
        ticks_ = 0;
        step = kFirstStep + 7;
    } else if (step == kFirstStep + 7 && players_screen && w.game) {
        // The screen as the load leaves it: the view is the one saved, and nothing is moved or
        // scrolled before the picture, which would draw the mini map again and hide a blank one.
        if (ticks_ == 0) {
            loaded_ = true;
            w.stop_active_units_flashing(true);
        }
        if (++ticks_ < 4) return;
        const gfx::Bitmap after = hands.screenshot();
        // The picture was taken on the fourth tick, with the flashing stopped since the first.
        compare_screens(w, after);
        if (!loaded_path.empty()) hands.save_png(loaded_path, after);
        // The end of a turn is recognised by the date moving away from this one, so it is noted
        // before the button is pressed.
        turn_date_ = w.game->campaign->date;
        hands.press_game_button(w, 1);
        step = kFirstStep + 8;
    } else if (step == kFirstStep + 8 && players_screen && w.game->campaign->date != turn_date_) {
        ++turns_after_;
        std::fprintf(stderr, "save and load: turn %d after the load ended\n", turns_after_);
        // After the first turn the date is noted again and End turn pressed once more; after the
        // second, turns_after_ is 2, the count ok() asks for.
        if (turns_after_ < 2) {
            turn_date_ = w.game->campaign->date;
            hands.press_game_button(w, 1);
            return;
        }
        // The driver's own step: the next turn's date, then the quit.
        step = 11;
    }
}

}  // namespace qz7::smoke
