#pragma once
// The failure reporters of the window and dialog routines. A window routine guards its body with
//     void MainWindow::f() try { ... } QZ7_WINDOW_GUARD("f")
// and the first window routine a failure reaches ends the program through handle_routine_failure.
#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/values.h"

namespace qz7 {

class MainWindow;

// "[" date " " time "; " version "; " width "x" height "x" depth "(" full-screen "); v1.00]" + TAB + body.
std::string window_log_line(MainWindow& window, const LocalDateTime& when, std::string_view body);
void append_window_log_line(MainWindow& window, std::string_view body);

// Logs, shows and ends the program with status 1; never returns.
[[noreturn]] void handle_routine_failure(MainWindow& window, std::string_view routine,
                                         const std::exception_ptr& failure);
// From now on a failure that escapes any window's handler ends the program through
// handle_routine_failure, under "<window class>: <handler>", instead of unwinding through the
// message loop.
void catch_escaped_handler_failures();
// Writes the routine's failure line and returns, for the routines that recover from a failure by
// themselves (the zoomed map falls back to full size, the war map keeps what it painted).
void log_recovered_failure(MainWindow& window, std::string_view routine, const std::exception_ptr& failure);
// Checks a DirectDraw result of a drawing operation; returns for the results that are not fatal.
void log_directx_failure(MainWindow& window, std::string_view routine, int32_t code);
// Logs, makes the error copy and shows the error box; returns.
void log_failure(MainWindow& window, std::string_view routine, std::string_view message);
// A write past a file size limit fails like a write to a full disk, which the logs live with, instead
// of ending the program by its signal.
void ignore_file_size_limit_signal();
// Copies the last autosave of the running game's mode to "ERROR\ERROR.sav"; silent at every stop.
void save_error_copy_of_autosave(MainWindow& window);

// The DirectDraw result names: "dd_ok", "dderr_surfacelost" and the others.
class DirectDrawResultNames {
  public:
    bool has(int32_t code) const;
    const std::string& item(int32_t code) const;
};
const DirectDrawResultNames& direct_draw_result_names();

// The DirectSound result names: "dserr_nodriver", "dserr_bufferlost" and the others.
class DirectSoundResultNames {
  public:
    bool has(int32_t code) const;
    const std::string& item(int32_t code) const;
};
const DirectSoundResultNames& direct_sound_result_names();

}  // namespace qz7

#define QZ7_WINDOW_GUARD(routine)                                                \
    catch (...) {                                                                \
        ::qz7::handle_routine_failure(*this, routine, std::current_exception()); \
    }
