#include "platform/process.h"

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

bool spawn_detached(const std::vector<std::string>& argv) {
    // An intermediate child starts the handler and leaves at once, so the handler is never our
    // child and needs no reaping.
    std::vector<char*> args = c_argv(argv);
    pid_t middle = ::fork();
    if (middle < 0) return false;
    if (middle == 0) {
        ::setsid();
        pid_t pid;
        int rc = ::posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ);
        ::_exit(rc == 0 ? 0 : 1);
    }
    int status = 0;
    while (::waitpid(middle, &status, 0) < 0) {
        if (errno != EINTR) return false;
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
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
