#include "platform/process.h"

#include <fcntl.h>
#include <malloc.h>
#include <spawn.h>
#include <sys/utsname.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "platform/backend.h"
#include "platform/fs.h"
#include "platform/text_encoding.h"

extern char** environ;

namespace plat {

namespace {

bool is_blank(char c) {
    return c == ' ' || c == '\t';
}

std::vector<char*> c_argv(const std::vector<std::string>& argv) {
    std::vector<char*> out;
    for (const auto& a : argv) out.push_back(const_cast<char*>(a.c_str()));
    out.push_back(nullptr);
    return out;
}

}  // namespace

std::vector<std::string> split_command_line(std::string_view line) {
    std::vector<std::string> args;
    size_t i = 0;
    while (i < line.size() && is_blank(line[i])) ++i;
    if (i == line.size()) return args;
    // The program name takes no escapes.
    std::string program;
    if (line[i] == '"') {
        ++i;
        while (i < line.size() && line[i] != '"') program += line[i++];
        if (i < line.size()) ++i;
    } else {
        while (i < line.size() && !is_blank(line[i])) program += line[i++];
    }
    args.push_back(program);
    for (;;) {
        while (i < line.size() && is_blank(line[i])) ++i;
        if (i >= line.size()) break;
        std::string arg;
        bool quoted = false;
        while (i < line.size() && (quoted || !is_blank(line[i]))) {
            if (line[i] == '\\') {
                size_t backslashes = 0;
                while (i < line.size() && line[i] == '\\') ++backslashes, ++i;
                if (i < line.size() && line[i] == '"') {
                    arg.append(backslashes / 2, '\\');
                    if (backslashes % 2 == 1) {
                        arg += '"';
                        ++i;
                    }
                } else {
                    arg.append(backslashes, '\\');
                }
            } else if (line[i] == '"') {
                if (quoted && i + 1 < line.size() && line[i + 1] == '"') {
                    arg += '"';
                    i += 2;
                } else {
                    quoted = !quoted;
                    ++i;
                }
            } else {
                arg += line[i++];
            }
        }
        args.push_back(arg);
    }
    return args;
}

int run_and_wait(const std::vector<std::string>& argv) {
    if (argv.empty()) return -1;
    return backend().run_and_wait(argv);
}

void open_document(std::string_view game_path) {
    backend().open_with_default(fs::native(game_path));
}

void open_url(std::string_view url) {
    backend().open_with_default(cp1252_to_utf8(url));
}

bool document_handler_failed() {
    return backend().default_handler_failed();
}

std::string os_version_text() {
    return backend().os_version_text();
}

std::string current_directory() {
    std::string buffer(4096, '\0');
    while (::getcwd(buffer.data(), buffer.size()) == nullptr) {
        if (errno != ERANGE) return {};
        buffer.resize(buffer.size() * 2);
    }
    buffer.resize(buffer.find('\0'));
    return utf8_to_cp1252(buffer);
}

void return_free_memory() {
#if defined(__GLIBC__)
    ::malloc_trim(0);
#endif
}

void exit_process(int code) {
    backend().shutdown();
    std::fflush(nullptr);
    std::_Exit(code);
}

namespace detail {

int spawn_and_wait(const std::vector<std::string>& argv) {
    std::vector<char*> args = c_argv(argv);
    pid_t pid;
    if (::posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) return -1;
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) return -1;
    }
    if (WIFEXITED(status)) {
        // posix_spawnp reports a missing program through the child's status 127.
        return WEXITSTATUS(status) == 127 ? -1 : WEXITSTATUS(status);
    }
    return -1;
}

int spawn_watched(const std::vector<std::string>& argv) {
    std::vector<char*> args = c_argv(argv);
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) return -1;
    pid_t middle = ::fork();
    if (middle < 0) {
        ::close(fds[0]);
        ::close(fds[1]);
        return -1;
    }
    if (middle == 0) {
        ::setsid();
        // The watcher outlives the middle child, so neither it nor the program is ever ours to reap.
        pid_t watcher = ::fork();
        if (watcher != 0) ::_exit(watcher < 0 ? 1 : 0);
        // Nothing of the game stays open through the watcher and the program it starts (the display's
        // connection would outlive the game).
        const int keep = fds[1];
        if (keep > 3) ::close_range(3, static_cast<unsigned>(keep - 1), 0);
        ::close_range(static_cast<unsigned>(keep + 1), ~0u, 0);
        pid_t pid;
        bool failed = ::posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0;
        if (!failed) {
            int status = 0;
            while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
            }
            failed = !WIFEXITED(status) || WEXITSTATUS(status) != 0;
        }
        if (failed) {
            const char byte = 1;
            [[maybe_unused]] const ssize_t written = ::write(keep, &byte, 1);
        }
        ::_exit(0);
    }
    ::close(fds[1]);
    int status = 0;
    while (::waitpid(middle, &status, 0) < 0) {
        if (errno != EINTR) break;
    }
    ::fcntl(fds[0], F_SETFL, O_NONBLOCK);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        ::close(fds[0]);
        return -1;
    }
    return fds[0];
}

WatchedState read_watched(int fd) {
    char byte = 0;
    const ssize_t n = ::read(fd, &byte, 1);
    if (n < 0 && (errno == EAGAIN || errno == EINTR)) return WatchedState::running;
    ::close(fd);
    return n == 1 ? WatchedState::failed : WatchedState::ended;
}

std::string system_version_text() {
    struct utsname u;
    if (::uname(&u) != 0) return "0.0";
    std::string text;
    int fields = 0;
    const char* p = u.release;
    while (*p && fields < 3) {
        if (!std::isdigit(static_cast<unsigned char>(*p))) break;
        std::string number;
        while (std::isdigit(static_cast<unsigned char>(*p))) number += *p++;
        text += (fields ? "." : "") + number;
        ++fields;
        if (*p != '.') break;
        ++p;
    }
    return text.empty() ? "0.0" : text;
}

}  // namespace detail

}  // namespace plat
