#pragma once
// The guard of the turn sequence's window routines:
//     void MainWindow::f() try { ... } QZ7_TURN_GUARD("f")
// A failure leaves its line in the error log under the routine's name and goes on to the caller, so
// one failure leaves one line per routine, innermost first; the window routine that started the turn
// (the timer, a command, the paint) ends the program through the failure handler.
#include <string_view>

namespace qz7 {

class MainWindow;

[[noreturn]] void turn_routine_failure(MainWindow& window, std::string_view routine);

}  // namespace qz7

#define QZ7_TURN_GUARD(routine)                           \
    catch (...) {                                         \
        ::qz7::turn_routine_failure(*this, routine);      \
    }
