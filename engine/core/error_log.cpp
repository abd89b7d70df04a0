#include "engine/core/error_log.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>

#include "engine/core/failure.h"

namespace qz7 {

std::string log_date_time(const LocalDateTime& when) {
    int hour = when.time.hour % 12;
    if (hour == 0) hour = 12;
    char text[48];
    std::snprintf(text, sizeof text, "%02d/%02d/%04d %d:%02d:%02d", when.date.month(), when.date.day(),
                  when.date.year(), hour, when.time.minute, when.time.second);
    return text;
}

std::string engine_log_line(const LocalDateTime& when, std::string_view routine, std::string_view message) {
    std::string line = "[" + log_date_time(when) + "]\tFAILED(";
    line += routine;
    line += "):  ";
    line += message;
    return line;
}

namespace {

// Whether the last write of the error log failed: the first failure of a run of them is told on
// standard error, the rest pass in silence until a write succeeds again.
std::atomic<bool> error_log_failing{false};

void report_error_log_write(bool written, const std::filesystem::path& file, int error) {
    if (written) {
        error_log_failing = false;
        return;
    }
    if (error_log_failing.exchange(true)) return;
    std::fprintf(stderr,
                 "qz7: cannot write the error log %s: %s; its lines are lost until it can be written\n",
                 file.string().c_str(), error != 0 ? std::strerror(error) : "write failed");
}

}  // namespace

void append_error_log_line(const std::string& execution_path, const std::string& line) {
    const std::filesystem::path folder = host_path(execution_path + "ERROR");
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    const std::filesystem::path file = folder / "errorlog.txt";
    errno = 0;
    std::ofstream out(file, std::ios::app | std::ios::binary);
    out << line << '\n';
    // The line reaches the disk here, so a full disk shows now and not when the stream goes.
    out.close();
    report_error_log_write(!out.fail(), file, errno);
}

void write_error_log(const std::string& execution_path, std::string_view routine, std::string_view message) {
    append_error_log_line(execution_path, engine_log_line(local_now(), routine, message));
}

void engine_failure(const std::string& execution_path, std::string_view routine) {
    const std::exception_ptr in_flight = std::current_exception();
    write_error_log(execution_path, routine, failure_message(in_flight));
    std::rethrow_exception(in_flight);
}

}  // namespace qz7
