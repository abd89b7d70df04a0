#pragma once
// The engine's error log, "ERROR\errorlog.txt" under the program folder. A failing engine routine
// writes one line naming itself and passes the same failure on, so one failure leaves a chain of lines
// with the innermost routine first.
#include <string>
#include <string_view>

#include "engine/core/file_names.h"
#include "engine/core/values.h"

namespace qz7 {

// "[MM/DD/YYYY H:MM:SS]" + TAB + "FAILED(" + routine + "):  " + message, without the line feed.
std::string engine_log_line(const LocalDateTime& when, std::string_view routine, std::string_view message);

// "MM/DD/YYYY H:MM:SS": the date and 12-hour time of every log bracket.
std::string log_date_time(const LocalDateTime& when);

// Appends text and a line feed to execution_path + "ERROR\errorlog.txt", creating the folder first. A log
// that cannot be written fails nothing: the failure in flight matters more than its line. The first of a
// run of failed writes is told on standard error.
void append_error_log_line(const std::string& execution_path, const std::string& line);

// The engine writer: one engine line at the current local time.
void write_error_log(const std::string& execution_path, std::string_view routine, std::string_view message);

// Call from the catch (...) of a guarded engine routine: logs the failure in flight and rethrows it.
[[noreturn]] void engine_failure(const std::string& execution_path, std::string_view routine);

}  // namespace qz7

// Guards an engine routine's body with a function-try-block:
//     int32_t Game::f(int32_t a) try { ... } QZ7_ENGINE_GUARD("f")
// The member execution_path of the engine names the program folder.
#define QZ7_ENGINE_GUARD(routine) \
    catch (...) {                 \
        ::qz7::engine_failure(this->execution_path, routine); \
    }
