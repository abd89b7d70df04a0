/*
 * Reports failures to the window log and decides whether the program goes on. Exceptions from
 * guarded routines and from window handlers meet in handle_routine_failure, which always ends the
 * program; DirectDraw codes go to log_directx_failure, which ends it only for some of them. Other
 * failures can be logged and survived. The error copy reaches the game through a replaceable seam,
 * and its paths come from the localized texts.
 */
#include "app/failure_handling.h"

#include <csignal>

#include "app/error_copy.h"
#include "app/execution_path.h"
#include "app/main_window.h"
#include "app/platform_bridge.h"
#include "engine/core/error_log.h"
#include "engine/core/failure.h"
#include "platform/errors.h"
#include "platform/ui/window_system.h"

namespace qz7 {

// The setting holds for the whole process. With the signal ignored, the write call itself returns
// an error.
void ignore_file_size_limit_signal() { std::signal(SIGXFSZ, SIG_IGN); }

namespace {

// The same code as "dderr_unsupported" in the name table. As it is named and not fatal,
// log_directx_failure lets it pass with no line and no box.
constexpr int32_t E_NOTIMPL = static_cast<int32_t>(0x80004001);
// Failures whose own box the start-up rescue has already shown.
constexpr int32_t HR_MODULE_NOT_FOUND = static_cast<int32_t>(0x8007007E);
constexpr int32_t REGDB_E_CLASSNOTREG = static_cast<int32_t>(0x80040154);
constexpr int32_t E_ACCESSDENIED = static_cast<int32_t>(0x80070005);

constexpr int32_t fatal_direct_draw_results[] = {
    static_cast<int32_t>(0x88760096),  // dderr_invalidrect
    static_cast<int32_t>(0x8876017C),  // dderr_outofvideomemory
    static_cast<int32_t>(0x88760234),  // dderr_primarysurfacealreadyexists
    static_cast<int32_t>(0x887601C2),  // dderr_surfacelost
    static_cast<int32_t>(0x88760249),  // dderr_cantcreatedc
};

bool is_fatal_direct_draw_result(int32_t code) {
    for (int32_t fatal : fatal_direct_draw_results)
        if (code == fatal) return true;
    return false;
}

// The handler tests only for developer; COM failures are told apart by their hr.
enum class FailureKind { developer, com, other };

struct FailureFacts {
    FailureKind kind = FailureKind::other;
    // Stays 0 for a failure that carries no COM code, which matches none of the start-up codes, so
    // such a failure gets the full report.
    int32_t hr = 0;
};

// An exception_ptr does not show its type, so the failure is thrown again and sorted by the catch
// clauses.
FailureFacts facts_of(const std::exception_ptr& failure) {
    try {
        // Rethrowing a null pointer is undefined, so a null failure skips this and ends up as
        // other with hr 0.
        if (failure) std::rethrow_exception(failure);
    } catch (const DeveloperException&) {
        return {FailureKind::developer, 0};
    } catch (const ComFailure& com) {
        return {FailureKind::com, com.hr()};
    } catch (const plat::ComError& com) {
        return {FailureKind::com, com.hr()};
    } catch (...) {
    }
    return {};
}

// The prefix brings the opening bracket: "FAILED(", "load" and "no file" give "FAILED(load):  no
// file".
std::string failed_text(std::string_view prefix, std::string_view routine, std::string_view message) {
    std::string text(prefix);
    text += routine;
    text += "):  ";
    text += message;
    return text;
}

// The fatal path must end the program even when the log cannot be written.
void try_append_window_log_line(MainWindow& window, std::string_view body) {
    try {
        append_window_log_line(window, body);
    } catch (...) {
    }
}

[[noreturn]] void end_program(MainWindow& window, std::string_view routine) {
    // When on_destroy is itself what failed, running it again would only repeat the failure.
    if (routine != "on_destroy") {
        try {
            window.on_destroy();
        } catch (...) {
            // A failing shut-down is logged and swallowed, so that exit_program below is still
            // reached.
            try_append_window_log_line(
                window, failed_text("FAILED(", "on_destroy", failure_message(std::current_exception())));
        }
    }
    exit_program(1);
}

}  // namespace

// A full-screen window of 1024 by 768 at 32 bits gives "1024x768x32(1); v1.00]" and a tab before
// the body.
std::string window_log_line(MainWindow& window, const LocalDateTime& when, std::string_view body) {
    std::string line = "[" + log_date_time(when) + "; " + platform().os_version_text() + "; ";
    line += std::to_string(window.main_window_width) + "x" + std::to_string(window.main_window_height) + "x";
    line += std::to_string(platform().screen_bits_per_pixel());
    line += window.full_screen ? "(1); " : "(0); ";
    line += "v1.00]\t";
    line += body;
    return line;
}

void append_window_log_line(MainWindow& window, std::string_view body) {
    // Unguarded on purpose: a failure to find the folder must not come back into the failure handler.
    append_error_log_line(program_execution_path(), window_log_line(window, local_now(), body));
}

void handle_routine_failure(MainWindow& window, std::string_view routine, const std::exception_ptr& failure) {
    // Never reset, because every path from here ends the program. It is true on entry only when a
    // failure comes back while the first one is still being handled.
    static bool handling = false;
    const std::string message = failure_message(failure);
    const std::string line = failed_text("FAILED(", routine, message);
    if (handling) {
        // A failure of the shut-down that the fatal path runs: leave its line and end.
        try_append_window_log_line(window, line);
        exit_program(1);
    }
    // Set before the log, the box, the copy and the shut-down, since a failure in any of them may
    // lead back here.
    handling = true;
    const FailureFacts facts = facts_of(failure);
    if (facts.kind == FailureKind::developer || window.user_terminated) {
        // Still logged, so that a fatal end always leaves a trace; no box, no copy.
        try_append_window_log_line(window, line);
        end_program(window, routine);
    }
    // The three start-up codes skip log, box and copy and go straight to the end.
    if (facts.hr != HR_MODULE_NOT_FOUND && facts.hr != REGDB_E_CLASSNOTREG && facts.hr != E_ACCESSDENIED) {
        window.die_error_raised = true;
        // The line is written before the box and the copy, so the trace is there even if one of
        // those fails.
        try_append_window_log_line(window, line);
        window.message_box().show_error(line, "Error");
        // A failed copy must not keep the program from ending.
        try {
            save_error_copy_of_autosave(window);
        } catch (...) {
        }
    }
    end_program(window, routine);
}

// A log that cannot be written is ignored too, so the recovering routine can carry on.
void log_recovered_failure(MainWindow& window, std::string_view routine, const std::exception_ptr& failure) {
    try_append_window_log_line(window, failed_text("FAILED(", routine, failure_message(failure)));
}

void catch_escaped_handler_failures() {
    plat::ui::set_handler_failure_hook([](plat::ui::Window& window, const plat::ui::Msg& m,
                                          const std::exception_ptr& failure) {
        auto* main = dynamic_cast<MainWindow*>(plat::ui::windows().main_window());
        // With no MainWindow to report to, the failure goes on unwinding as if there were no hook.
        if (!main) std::rethrow_exception(failure);
        // The report goes to the main window, but the name is that of the window whose handler
        // failed.
        handle_routine_failure(*main, window.class_name() + ": " + plat::ui::handler_name(m.message), failure);
    });
}

// 0x88760078 is named and not fatal: one line, one box, then return. 0x88760096 is fatal: line,
// box, shut-down and exit. Code 2 has no name: it is reported as "Unspecified Errors" and also
// ends the program.
void log_directx_failure(MainWindow& window, std::string_view routine, int32_t code) {
    // Success, the answer of nearly every drawing call, is a named result and logs nothing.
    if (code == static_cast<int32_t>(plat::ddraw::DD_OK)) return;
    const DirectDrawResultNames& names = direct_draw_result_names();
    // A lost surface is restored by the window's timer; the line stays as a trace, with no box and
    // no end of the program.
    if (code == static_cast<int32_t>(plat::ddraw::DDERR_SURFACELOST)) {
        // Looked up without asking has first, because this code is in the name table.
        append_window_log_line(window, failed_text("DIRECTX FAILED(", routine, names.item(code)));
        return;
    }
    const bool fatal = is_fatal_direct_draw_result(code);
    if (code != 0 && code != E_NOTIMPL) {
        window.die_error_raised = fatal;
        const std::string name = names.has(code) ? names.item(code) : "Unspecified Errors";
        append_window_log_line(window, failed_text("DIRECTX FAILED(", routine, name));
        const std::string shown = names.has(code) ? name : name + "\t";
        window.message_box().show_information("DIRECTX FAILED:  " + shown, routine);
    }
    if (!names.has(code) || fatal) {
        window.on_destroy();
        exit_program(1);
    }
}

// The copy is made before the box, so it does not wait for the player to close it.
void log_failure(MainWindow& window, std::string_view routine, std::string_view message) {
    const std::string line = failed_text("FAILED(", routine, message);
    append_window_log_line(window, line);
    save_error_copy_of_autosave(window);
    window.message_box().show_error(line, "Error");
}

void save_error_copy_of_autosave(MainWindow& window) {
    const std::string error_folder = program_execution_path() + "ERROR";
    // Created before the game is looked at, so the folder appears even when there is nothing to
    // copy.
    platform().create_folder(error_folder);
    const std::optional<GameModes> modes = error_copy_seam().running_game_modes(window);
    if (!modes) return;
    // The last autosave may still be being written.
    window.finish_autosave();
    const std::optional<std::string> folder = error_copy_autosave_folder(window, *modes);
    if (!folder) return;
    const std::string autosave = window.localized_text("#AUTOSAVE=") + ".sav";
    if (!platform().exists(*folder) || !TextDirectoryFileSupport::directory_has_entry(*folder, autosave))
        return;
    // If "#SAVE=" reads "Saves" and "#AUTOSAVE=" reads "Auto", an ai game is copied from
    // "Saves\Auto.sav" under the program folder.
    error_copy_seam().copy_saved_game(window, *folder + "\\" + autosave, error_folder + "\\ERROR.sav");
}

// The order decides when several modes are set: ai wins over all, then hotseat, email and network.
// The folder comes back without a closing separator; the caller adds it.
std::optional<std::string> error_copy_autosave_folder(MainWindow& window, const GameModes& modes) {
    const std::string& root = program_execution_path();
    if (modes.ai) return root + window.localized_text("#SAVE=");
    const char* kind = modes.hotseat   ? "#SAVED_GAME_TEXT_2="
                       : modes.email   ? "#SAVED_GAME_TEXT_3="
                       : modes.network ? "#SAVED_GAME_TEXT_4="
                                       : nullptr;
    if (!kind) return std::nullopt;
    return root + window.localized_text("#MULTIPLAYER=") + "\\" + window.localized_text(kind);
}

namespace {

// Returns the holder itself, so that set_error_copy_seam can swap its content.
std::unique_ptr<ErrorCopySeam>& installed_seam() {
    static std::unique_ptr<ErrorCopySeam> seam = make_game_error_copy_seam();
    return seam;
}

}  // namespace

// Dereferences the holder, so a null seam must never be installed.
ErrorCopySeam& error_copy_seam() {
    return *installed_seam();
}

// Hands the former seam to the caller, who can install it again later; dropping the result
// destroys it.
std::unique_ptr<ErrorCopySeam> set_error_copy_seam(std::unique_ptr<ErrorCopySeam> seam) {
    std::swap(installed_seam(), seam);
    return seam;
}

}  // namespace qz7
