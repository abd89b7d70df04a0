#pragma once
// Starting programs, opening documents and addresses, the OS version text and leaving the process.
// No command interpreter is ever involved: programs are started directly from their argument vector.
#include <string>
#include <string_view>
#include <vector>

namespace plat {

// Splits a Windows-style command line: the program name ends at the first blank (or closing quote
// when quoted); in the arguments, quotes group blanks, 2n backslashes before a quote give n and the
// quote acts, 2n+1 give n and a literal quote, and "" inside quotes is a literal quote.
std::vector<std::string> split_command_line(std::string_view command_line);

// Starts argv[0] (found on PATH) with exactly these arguments and waits for it. Returns its exit
// status, or -1 when it could not be started; absence of the program is not an error here.
int run_and_wait(const std::vector<std::string>& argv);

// Hands a game path or an address to the desktop's default handler without waiting for it.
void open_document(std::string_view game_path);
void open_url(std::string_view url);
// True once for every handler of an earlier opening that could not be started or gave up (a
// desktop with no program for the document); never waits. Ask it from time to time.
bool document_handler_failed();

// "major.minor.patch" of the running system.
std::string os_version_text();

// The working folder as a game path (8-bit text, "/" kept as the OS gives it).
std::string current_directory();

// Hands the heap's free pages back to the system, which the C library keeps otherwise, after work that
// held much memory for a while.
void return_free_memory();

// Ends the process at once with this status (the backend is shut down first).
[[noreturn]] void exit_process(int code);

namespace detail {
int spawn_and_wait(const std::vector<std::string>& argv);
// Starts a program detached with a watcher of its own, which writes one byte into the returned
// descriptor (non-blocking) when the program cannot be started or ends with a failure status, and
// closes it when the program has ended well. -1 when nothing could be started at all.
int spawn_watched(const std::vector<std::string>& argv);
// Whether a descriptor of spawn_watched has told a failure; closes it once it has told anything.
enum class WatchedState { running, ended, failed };
WatchedState read_watched(int fd);
std::string system_version_text();
}  // namespace detail

}  // namespace plat
