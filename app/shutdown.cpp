// The main window's own window: its creation, the restore when it is shown or regains the focus, and
// the releases of the shut-down in their fixed order.
#include "app/execution_path.h"
#include "app/failure_handling.h"
#include "app/main_window.h"
#include "app/platform_bridge.h"
#include "app/vorn_timer.h"
#include "dialogs/ai/ai_dialog.h"
#include "dialogs/front_end/choose_side_dialog.h"
#include "dialogs/front_end/options_dialog.h"
#include "dialogs/front_end/select_campaign_dialog.h"
#include "dialogs/front_end/settings_dialog.h"
#include "dialogs/front_end/video_mode_dialog.h"
#include "dialogs/messages/decision_message_main_dialog.h"
#include "dialogs/messages/message_boxes.h"
#include "dialogs/messages/rename_dialog.h"
#include "dialogs/splash/splash_message_dialog.h"
#include "dialogs/splash/splash_summaries.h"
#include "dialogs/splash/splash_turn_dialogs.h"
#include "platform/gfx/ddraw.h"
#include "platform/gfx/window_dc.h"
#include "platform/screen.h"
#include "platform/ui/cursor.h"
#include "platform/ui/messages.h"
#include "platform/ui/window_system.h"
#include "window/screens/splash_video_window.h"

namespace qz7 {
namespace {

const plat::ui::WindowClass& main_window_class() {
    static const plat::ui::WindowClass window_class{"qz7_main_window", plat::ui::CS_DBLCLKS, MainWindow::class_icon,
                                                    plat::ui::IDC_ARROW};
    return window_class;
}

// The end a close request makes inside long work: the shut-down and the end of the program, as a quit.
[[noreturn]] void end_on_close_request(MainWindow& window) {
    try {
        window.on_destroy();
    } catch (...) {
        handle_routine_failure(window, "on_destroy", std::current_exception());
    }
    exit_program(0);
}

}  // namespace

MainWindow::MainWindow() = default;
MainWindow::~MainWindow() = default;

VideoModeDialog& MainWindow::video_mode_dialog() {
    if (!video_mode_dialog_) video_mode_dialog_ = std::make_unique<VideoModeDialog>(*this);
    return *video_mode_dialog_;
}

WexSplashVideoWindow& MainWindow::splash_video_window() {
    if (!splash_video_window_) {
        splash_video_window_ = std::make_unique<WexSplashVideoWindow>();
        splash_video_window_->make(this);
    }
    return *splash_video_window_;
}

void MainWindow::log_failure(std::string_view routine, std::string_view message) {
    qz7::log_failure(*this, routine, message);
}

void MainWindow::strategy_game_window_make() {
    // A retried start-up keeps the window it already made: destroying it would run the shut-down.
    if (!exists()) {
        const plat::gfx::Rect screen{0, 0, plat::system_metrics(plat::SM_CXSCREEN),
                                     plat::system_metrics(plat::SM_CYSCREEN)};
        if (!create(main_window_class(), "", nullptr, plat::ui::WS_POPUP, 0, screen))
            throw RuntimeFailure("The main window could not be created");
    }
    // Window timers, message boxes and the message loop all belong to this window from now on.
    plat::ui::windows().set_main_window(this);
    catch_escaped_handler_failures();
    client_dc = plat::gfx::get_dc(*this);
    client_gdip = std::make_unique<plat::gdip::Graphics>(*client_dc);
    set_timer(1, 100);
}

void MainWindow::on_show(bool) try {
    invalidate(true);
    update();
}
QZ7_WINDOW_GUARD("on_show")

void MainWindow::on_set_focus() try {
    invalidate(true);
    update();
    if (!initialized || die_error_raised) return;
    kill_timer(5);
    if (dd && dd->test_cooperative_level() == plat::ddraw::DD_OK && lost_surfaces()) restore_and_repaint();
    if (show_game && !dialog_popped_up) {
        draw_reset_buffer_dc();
        if (!operating_unit && !unloading_unit && !placing_new_unit) {
            if (!unit_position_selected) {
                draw_logo_to_buffer_dc();
            } else if (!unit_moved) {
                draw_unit_text_to_buffer_dc(last_unit_position_selected.x, last_unit_position_selected.y);
                draw_resource_box_to_buffer_dc();
            } else {
                draw_unit_text_to_screen(unit_moved_to_position.x, unit_moved_to_position.y);
                draw_resource_box_to_buffer_dc();
            }
            if (resource_position_selected)
                draw_resource_text_to_buffer_dc(last_resource_position_selected.x, last_resource_position_selected.y);
        } else if (!ai_turn) {
            draw_logo_to_buffer_dc();
        }
        draw_client_buffer_to_screen();
        draw_all_game_menu_buttons_to_screen();
    }
    set_timer(5, 55);
    if (!unit_position_selected && !resource_position_selected && !placing_new_unit && !temporarily_hiding_units &&
        !playing_replay)
        start_delay_timer();
}
QZ7_WINDOW_GUARD("on_set_focus")

// Between two messages of the main loop a close request destroys the window, and the shut-down and
// the end of the loop follow. Inside other work (a dialog's modal loop, the messages a long
// computation handles between its steps) destroying the window would pull the resources from under
// that work, so the program shuts down and ends here as a quit ends it.
//
// The window's own message of a quit asked for during the computer's turn comes here too.
bool MainWindow::on_other_message(const plat::ui::Msg& m) {
    if (m.message == quit_after_computer_turn_message) {
        quit_after_computer_turn();
        return true;
    }
    if (m.message != plat::ui::WM_CLOSE) return false;
    const plat::ui::WindowSystem& ws = plat::ui::windows();
    if (ws.dispatch_depth() <= 1 && !ws.modal()) return false;
    end_on_close_request(*this);
}

void MainWindow::answer_close_request() {
    if (plat::ui::windows().close_requested(*this)) end_on_close_request(*this);
}

void MainWindow::on_destroy() {
    if (dd && dd->test_cooperative_level() == plat::ddraw::DD_OK) {
        dd->restore_display_mode();
        dd->set_cooperative_level(this, plat::ddraw::DDSCL_NORMAL);
    }
    client_buffer_gdip.reset();
    client_buffer_dc.reset();
    client_buffer_bitmap.reset();
    release_graphics_resources();
    release_auxiliary_surfaces();
    dd.reset();
    dx.reset();
    if (sound && sound->has_direct_sound()) {
        sound->stop_all_sounds();
        sound->stop_music();
        sound->release_direct_sound();
    }
    if (tray_icon) tray_icon->remove();
    VornDelay::wait_milliseconds(2000);
    kill_timer(1);
    client_gdip.reset();
    client_dc.reset();
}

}  // namespace qz7
