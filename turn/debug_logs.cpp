// The debug logs in "DEBUGLOGS" for tuning the computer opponent and the random phases: the headers of
// the logs that have a legend, and the one writer every log line goes through.
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "app/failure_handling.h"
#include "app/main_window.h"
#include "engine/core/error_log.h"
#include "engine/core/failure.h"
#include "engine/game.h"
#include "turn/turn_guard.h"

namespace qz7 {

namespace {

namespace fs = std::filesystem;

// A log grows across games and runs; past this size its older half goes.
constexpr std::uintmax_t kDebugLogCap = 8u * 1024u * 1024u;

const char* const planning_legend[] = {
    "PLANNING DEFINITIONS",
    "====================",
    "|O|  = TACTICAL_DEFENCE / TACTICAL_THREAT < CANCEL_RATIO ",
    "|O|a = #GOAL_POSITION ACHIEVED ",
    "|O|b = #FRIENDLY_POSITION FAILURE ",
    "|O|c = #VARIABLE_CONDITION FAILURE ",
    "|O|d = #TACTICAL_CONDITION FAILURE ",
    "|O|e = #CANCEL_CONDITION MET ",
    "",
    "|D|  = TACTICAL_THREAT / TACTICAL_DEFENCE < CANCEL_RATIO ",
    "|D|a = #GOAL_POSITION LOST ",
    "",
    "|G|b = #FRIENDLY_POSITION FAILURE ",
    "|G|c = #VARIABLE_CONDITION FAILURE ",
    "|G|d = #TACTICAL_CONDITION FAILURE ",
    "|G|e = #CANCEL_CONDITION MET ",
    "",
    "|F|a = #GOAL_POSITION LOST/ACHIEVED ",
    "|F|b = #FRIENDLY_POSITION FAILURE ",
    "|F|c = #VARIABLE_CONDITION FAILURE ",
    "|F|d = #TACTICAL_CONDITION FAILURE ",
    "|F|e = #CANCEL_CONDITION MET ",
    "",
    "|BO|a = #GOAL_POSITION ACHIEVED ",
    "|BO|b = #FRIENDLY_POSITION FAILURE ",
    "|BO|c = #VARIABLE_CONDITION FAILURE ",
    "|BO|d = #TACTICAL_CONDITION FAILURE ",
    "|BO|e = #CANCEL_CONDITION MET ",
    "",
    "|BA|b = #FRIENDLY_POSITION FAILURE ",
    "|BA|c = #VARIABLE_CONDITION FAILURE ",
    "|BA|d = #TACTICAL_CONDITION FAILURE ",
    "|BA|e = #CANCEL_CONDITION MET ",
    "",
    "|BS|a = #GOAL_POSITION LOST ",
    "|BS|b = #FRIENDLY_POSITION FAILURE ",
    "|BS|c = #VARIABLE_CONDITION FAILURE ",
    "|BS|d = #TACTICAL_CONDITION FAILURE ",
    "|BS|e = #CANCEL_CONDITION MET ",
    "",
    "|BF|b = #FRIENDLY_POSITION FAILURE ",
    "|BF|c = #VARIABLE_CONDITION FAILURE ",
    "|BF|d = #TACTICAL_CONDITION FAILURE ",
    "|BF|e = #CANCEL_CONDITION MET ",
    "",
    "|AT|e = #CANCEL_CONDITION MET ",
    "",
    "|ST|a = #GOAL_POSITION LOST ",
    "|ST|e = #CANCEL_CONDITION MET ",
    "",
    "|TP| = TURNS_PASSED > PLAN_LENGTH (FLEET PLAN ONLY) ",
    "",
    "|S| = PLAN SIZE FAILURE ",
    "",
    "|U| = UNIT FAILURE (MISSING AT LEAST ONE: GUARD, CORPS, ARMY, ENGINEERS, PARATROOPS OR TANK GROUP) ",
    "",
    "",
};

// "title", its underline, one line per entry from first to last, and an empty line.
template <class Name>
std::string numbered_header(const char* title, const char* underline, int32_t first, int32_t last, Name name) {
    std::string text = std::string(title) + "\n" + underline + "\n";
    for (int32_t i = first; i <= last; ++i) text += std::to_string(i) + " = " + name(i) + "\n";
    return text + "\n";
}

}  // namespace

bool MainWindow::debug_logs_active() {
    return debug_logs && !game.is_void() && game->options->ai;
}

namespace {

// Made again for every line: the folder may vanish between two turns.
fs::path debug_log_folder(MainWindow& w) {
    const fs::path folder = host_path(w.execution_path() + "DEBUGLOGS");
    fs::create_directories(folder);
    return folder;
}

void write_debug_log(const fs::path& file, const std::string& text) {
    std::error_code ec;
    const std::uintmax_t size = fs::exists(file, ec) ? fs::file_size(file, ec) : 0;
    if (!ec && size + text.size() > kDebugLogCap) {
        std::string old;
        {
            std::ifstream in(file, std::ios::binary);
            old.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
        // Keep the newer half, from the start of a line.
        size_t cut = old.size() / 2;
        if (cut > 0 && old[cut - 1] != '\n') {
            const size_t line = old.find('\n', cut);
            cut = line == std::string::npos ? old.size() : line + 1;
        }
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(old.data() + cut, static_cast<std::streamsize>(old.size() - cut));
    }
    std::ofstream out(file, std::ios::binary | std::ios::app);
    out << text;
    // A full disk shows only once the buffer goes out.
    out.flush();
    if (!out) throw RuntimeFailure(std::strerror(errno));
}

// A debug log is a developer's aid: a disk that refuses it must not end the game. The first failure of
// each log leaves its line in the error log; its later failures pass in silence.
void skip_debug_log(MainWindow& w, const std::string& name) {
    const std::string reason = failure_message(std::current_exception());
    auto& skipped = w.unwritable_debug_logs;
    if (std::find(skipped.begin(), skipped.end(), name) != skipped.end()) return;
    skipped.push_back(name);
    try {
        append_window_log_line(w, "FAILED(append_debug_log):  Cannot write the debug log " +
                                      host_path(w.execution_path() + "DEBUGLOGS\\" + name) + ":  " + reason);
    } catch (...) {
        // A log that cannot be reported either is still only a debug log.
    }
}

// The common frame of the header routines: the folder is made when missing, and a log that exists
// (whatever it holds) gets no second header.
void write_header(MainWindow& w, const std::string& name, const std::string& header) {
    bool exists = false;
    try {
        exists = fs::exists(debug_log_folder(w) / name);
    } catch (...) {
        return skip_debug_log(w, name);
    }
    if (!exists) w.append_debug_log(name, header);
}

}  // namespace

void MainWindow::append_debug_log(const std::string& name, const std::string& text) {
    try {
        write_debug_log(debug_log_folder(*this) / name, text);
    } catch (...) {
        skip_debug_log(*this, name);
    }
}

void MainWindow::set_weather_log_header() try {
    const List<Ref<Weather>>& zones = *game->campaign->weather_zone_list;
    write_header(*this, "weather.log",
                 numbered_header("WEATHER ZONES", "=============", 1, zones.count(),
                                 [&](int32_t i) { return zones.i_th(i)->name; }));
} QZ7_TURN_GUARD("set_weather_log_header")

void MainWindow::set_diplomacy_log_header() try {
    const Array<std::string> names = country_names();
    write_header(*this, "diplomacy.log",
                 numbered_header("COUNTRY IDS", "===========", 1, 65, [&](int32_t i) { return names.item(i); }));
} QZ7_TURN_GUARD("set_diplomacy_log_header")

void MainWindow::set_research_log_header() try {
    const Array<std::string> names = research_category_names();
    write_header(*this, "research.log",
                 numbered_header("RESEARCH CONSTANTS", "==================", 0, 19,
                                 [&](int32_t i) { return names.item(i); }));
} QZ7_TURN_GUARD("set_research_log_header")

void MainWindow::set_planning_log_header() try {
    std::string text;
    for (const char* line : planning_legend) text += std::string(line) + "\n";
    text += "GLOBAL VARIABLES \n================\n";
    const Array<int32_t>& globals = *game->campaign->global_variables_array;
    for (int32_t i = 1; i <= 10; ++i) text += "GV|" + std::to_string(i) + "| = " + std::to_string(globals.item(i)) + "\n";
    text += "\n\nREMOVED PLANS \n=============\n";
    write_header(*this, "planning.log", text);
} QZ7_TURN_GUARD("set_planning_log_header")

void MainWindow::set_decision_log_header() try {
    write_header(*this, "decision.log", "DECISIONS \n=========\n");
} QZ7_TURN_GUARD("set_decision_log_header")

}  // namespace qz7
