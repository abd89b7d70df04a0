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
bool spawn_detached(const std::vector<std::string>& argv);
std::string system_version_text();
}  // namespace detail

}  // namespace plat
