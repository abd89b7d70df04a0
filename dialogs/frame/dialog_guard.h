#pragma once
// The guard of every dialog routine:
//     void SomeDialog::on_paint() try { ... } QZ7_DIALOG_GUARD("on_paint")
// A failure is reported under "<class name>: <routine>" with the dialog's main window, which ends the
// program as every window failure does.
#include <exception>
#include <string>

#include "app/failure_handling.h"

#define QZ7_DIALOG_GUARD(routine)                                                                      \
    catch (...) {                                                                                      \
        ::qz7::handle_routine_failure(this->guard_window(), this->class_name() + ": " + (routine),     \
                                      std::current_exception());                                       \
    }
