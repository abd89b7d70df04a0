/*
 * Carries out file operations on game paths by passing each through native(), which changes the
 * encoding and separators and finds names that differ only in case. The predicates and delete_file
 * answer false on failure and list_folder gives an empty list, while the functions that read,
 * write, measure or create throw a SystemError through fail(). Messages quote the caller's path by
 * way of display_path, not the resolved one. Nothing is cached, so each call looks at the disk
 * again.
 */
#include "platform/fs.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "platform/errors.h"
#include "platform/text_encoding.h"

namespace plat::fs {

namespace {

bool native_exists(const std::string& p) {
    struct stat st;
    return ::stat(p.c_str(), &st) == 0;
}

// The entry of `folder` whose name equals `name` ignoring case, or empty.
std::string find_ignoring_case(const std::string& folder, const std::string& name) {
    std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folder.empty() ? "." : folder.c_str()), ::closedir);
    if (!dir) return {};
    // Both names are compared as cp1252, so accented letters also match without regard to case.
    // The entry is returned in its original bytes, ready for the next system call.
    std::string wanted = utf8_to_cp1252(name);
    while (dirent* e = ::readdir(dir.get())) {
        if (equal_ignoring_case(utf8_to_cp1252(e->d_name), wanted)) return e->d_name;
    }
    return {};
}

[[noreturn]] void fail(std::string_view what, std::string_view path, int error) {
    throw SystemError(std::string(what) + " \"" + display_path(path) + "\"", error);
}

}  // namespace

std::string display_path(std::string_view game_path) {
    std::string path(game_path);
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

// Tries the path as written first and walks it only when that fails. With data/foo.txt on disk,
// "Data\Foo.TXT" becomes "Data/Foo.TXT", then "data" is found in the current folder and "foo.txt"
// inside it. A component without a match is kept as given, so the path of a file yet to be created
// comes out usable.
std::string native(std::string_view game_path) {
    std::string path = cp1252_to_utf8(game_path);
    std::replace(path.begin(), path.end(), '\\', '/');
    if (path.empty() || native_exists(path)) return path;
    // Resolve component by component; only missing components are looked up ignoring case.
    std::string resolved;
    size_t pos = 0;
    if (path[0] == '/') {
        resolved = "/";
        pos = 1;
    }
    // The test is <= so that a path ending in "/" makes one last round with an empty part; its
    // separator has been added by then.
    while (pos <= path.size()) {
        size_t end = path.find('/', pos);
        if (end == std::string::npos) end = path.size();
        std::string part = path.substr(pos, end - pos);
        if (!part.empty()) {
            std::string candidate = resolved + part;
            // "." and ".." are never looked up by name; they are passed on as they stand.
            if (!native_exists(candidate) && part != "." && part != "..") {
                std::string match = find_ignoring_case(resolved.empty() ? "." : resolved, part);
                if (!match.empty()) candidate = resolved + match;
            }
            resolved = candidate;
        }
        if (end < path.size()) resolved += '/';
        pos = end + 1;
    }
    return resolved;
}

std::string folder_with_separator(std::string folder) {
    // An empty folder becomes "\" alone.
    if (folder.empty() || folder.back() != '\\') folder += '\\';
    return folder;
}

bool exists(std::string_view path) {
    return native_exists(native(path));
}

bool is_folder(std::string_view path) {
    struct stat st;
    return ::stat(native(path).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool is_readable(std::string_view path) {
    std::string p = native(path);
    struct stat st;
    // Besides asking access(), at least one read bit has to be set, because a privileged user
    // passes access() without any.
    return ::stat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(p.c_str(), R_OK) == 0 &&
           (st.st_mode & 0444) != 0;
}

bool is_writable(std::string_view path) {
    std::string p = native(path);
    struct stat st;
    if (::stat(p.c_str(), &st) == 0) {
        // The write bits stand for the read-only attribute, which even a privileged user respects.
        return S_ISREG(st.st_mode) && (st.st_mode & 0222) != 0 && ::access(p.c_str(), W_OK) == 0;
    }
    // A bare file name has no parent path, so the current folder is tested instead.
    std::string folder = std::filesystem::path(p).parent_path().string();
    return ::access(folder.empty() ? "." : folder.c_str(), W_OK) == 0;
}

void create_folder(std::string_view path) {
    std::error_code ec;
    // A folder that is already there is no error.
    std::filesystem::create_directories(native(path), ec);
    if (ec) fail("cannot create folder", path, ec.value());
}

bool delete_file(std::string_view path) {
    return ::unlink(native(path).c_str()) == 0;
}

std::vector<std::string> list_folder(std::string_view path) {
    std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(native(path).c_str()), ::closedir);
    // An unreadable folder gives no entries at all, whereas an empty one still gives "." and "..",
    // so callers can tell them apart.
    if (!dir) return {};
    std::vector<std::string> names;
    while (dirent* e = ::readdir(dir.get())) {
        std::string name = e->d_name;
        if (name != "." && name != "..") names.push_back(utf8_to_cp1252(name));
    }
    auto upper_less = [](const std::string& a, const std::string& b) {
        return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
            return cp1252_upper(static_cast<unsigned char>(x)) < cp1252_upper(static_cast<unsigned char>(y));
        });
    };
    std::sort(names.begin(), names.end(), [&](const std::string& a, const std::string& b) {
        if (upper_less(a, b)) return true;
        if (upper_less(b, a)) return false;
        return a < b;  // names differing only in case keep a fixed order
    });
    // Added after the sort, as names that begin with "!" would otherwise come before them.
    names.insert(names.begin(), {".", ".."});
    return names;
}

int64_t file_size(std::string_view path) {
    struct stat st;
    if (::stat(native(path).c_str(), &st) != 0) fail("cannot read the size of", path, errno);
    return st.st_size;
}

int64_t modification_time(std::string_view path) {
    struct stat st;
    if (::stat(native(path).c_str(), &st) != 0) fail("cannot read the time of", path, errno);
    return st.st_mtime;
}

std::string read_all(std::string_view path) {
    std::string p = native(path);
    struct stat st;
    // Opening a folder for reading can succeed and fail only at the first read, so it is turned
    // away here with a clear reason.
    if (::stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) fail("cannot read", path, EISDIR);
    std::unique_ptr<FILE, int (*)(FILE*)> f(std::fopen(p.c_str(), "rb"), std::fclose);
    if (!f) fail("cannot open", path, errno);
    std::string bytes;
    char buffer[65536];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f.get())) > 0) bytes.append(buffer, n);
    // fread returns 0 both at the end and on an error; only ferror tells a complete file from a
    // broken read.
    if (std::ferror(f.get())) fail("cannot read", path, errno);
    return bytes;
}

std::vector<std::string> read_lines(std::string_view path) {
    std::string bytes = read_all(path);
    std::vector<std::string> lines;
    size_t start = 0;
    // "a\r\nb" gives "a" and "b". A final line end adds no empty line, while an empty line in the
    // middle is kept.
    while (start < bytes.size()) {
        size_t end = bytes.find('\n', start);
        if (end == std::string::npos) end = bytes.size();
        size_t stop = end;
        if (stop > start && bytes[stop - 1] == '\r') --stop;
        lines.push_back(bytes.substr(start, stop - start));
        start = end + 1;
    }
    return lines;
}

void write_all(std::string_view path, std::string_view bytes) {
    std::unique_ptr<FILE, int (*)(FILE*)> f(std::fopen(native(path).c_str(), "wb"), std::fclose);
    if (!f) fail("cannot write", path, errno);
    if (std::fwrite(bytes.data(), 1, bytes.size(), f.get()) != bytes.size())
        fail("cannot write", path, errno);
    // Buffered bytes may reach the disk only at the close, so its result is checked. release()
    // takes the file from the pointer first, or it would be closed twice.
    if (std::fclose(f.release()) != 0) fail("cannot write", path, errno);
}

void append_line(std::string_view path, std::string_view line) {
    std::unique_ptr<FILE, int (*)(FILE*)> f(std::fopen(native(path).c_str(), "ab"), std::fclose);
    if (!f) fail("cannot append to", path, errno);
    std::string text(line);
    // Joined to the line beforehand so that both go out in one fwrite.
    text += '\n';
    if (std::fwrite(text.data(), 1, text.size(), f.get()) != text.size())
        fail("cannot append to", path, errno);
    if (std::fclose(f.release()) != 0) fail("cannot append to", path, errno);
}

}  // namespace plat::fs
