#include "engine/store/stored_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/core/deep.h"
#include "engine/core/error_log.h"
#include "engine/core/failure.h"
#include "engine/store/writer.h"
#include "engine/store/zlib_inflate.h"

namespace qz7 {
namespace {

[[noreturn]] void raise_file_failure(const std::string& what, const std::string& path) {
    throw RuntimeFailure(what + " " + path + ": " + std::strerror(errno));
}

class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    int release() { return std::exchange(fd_, -1); }

private:
    int fd_;
};

class ClosedFile {
public:
    explicit ClosedFile(std::FILE* f) : f_(f) {}
    ~ClosedFile() {
        if (f_) std::fclose(f_);
    }
    ClosedFile(const ClosedFile&) = delete;
    ClosedFile& operator=(const ClosedFile&) = delete;
    std::FILE* get() const { return f_; }
    // Closes now; false when buffered output could not be written.
    bool close() { return std::fclose(std::exchange(f_, nullptr)) == 0; }

private:
    std::FILE* f_;
};

// Removes a file when leaving the scope, on every path.
class RemovedAtExit {
public:
    explicit RemovedAtExit(std::string path) : path_(std::move(path)) {}
    ~RemovedAtExit() {
        if (!path_.empty()) ::unlink(path_.c_str());
    }
    RemovedAtExit(const RemovedAtExit&) = delete;
    RemovedAtExit& operator=(const RemovedAtExit&) = delete;
    void keep() { path_.clear(); }

private:
    std::string path_;
};

// A file the program may not replace: no write permission for us, or marked read-only (no write bit
// at all), which also holds for a privileged user who could write it anyway.
bool is_not_writable(const std::string& path, const struct stat& st) {
    return ::access(path.c_str(), W_OK) != 0 || (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

// Opens a regular file for reading without waiting on a pipe or a device; null for anything else.
std::FILE* open_regular_file(const std::string& path) {
    Descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    struct stat st {};
    if (fd.get() < 0 || ::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) return nullptr;
    std::FILE* f = ::fdopen(fd.get(), "rb");
    if (f) fd.release();
    return f;
}

}  // namespace

std::vector<uint8_t> read_whole_file(const std::string& path, size_t max_bytes) {
    Descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (fd.get() < 0) raise_file_failure("Cannot open", path);
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) raise_file_failure("Cannot examine", path);
    if (!S_ISREG(st.st_mode)) throw RuntimeFailure("Not a regular file: " + path);
    if (static_cast<uint64_t>(st.st_size) > max_bytes) throw RuntimeFailure("File too large: " + path);
    std::vector<uint8_t> bytes(static_cast<size_t>(st.st_size));
    size_t done = 0;
    while (true) {
        // One byte more than expected tells a file that grew while being read.
        if (done == bytes.size()) bytes.resize(std::min(bytes.size() + 1, max_bytes + 1));
        if (done == bytes.size()) throw RuntimeFailure("File too large: " + path);
        const ssize_t n = ::read(fd.get(), bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            raise_file_failure("Cannot read", path);
        }
        if (n == 0) break;
        done += static_cast<size_t>(n);
    }
    bytes.resize(done);
    return bytes;
}

namespace {

constexpr std::string_view kUnfinishedMark = ".unfinished-";
constexpr size_t kUnfinishedRandom = 6;  // the characters mkstemp puts in place of its X's

// The folder of a host path ("." for a bare name).
std::string folder_of(const std::string& path) {
    const size_t cut = path.find_last_of('/');
    if (cut == std::string::npos) return ".";
    return cut == 0 ? "/" : path.substr(0, cut);
}

// Whether a name is one of the temporary files replace_file makes: "<file>.unfinished-" and six
// letters or digits.
bool is_unfinished_name(std::string_view name) {
    if (name.size() <= kUnfinishedMark.size() + kUnfinishedRandom) return false;
    const size_t mark = name.size() - kUnfinishedRandom - kUnfinishedMark.size();
    if (name.substr(mark, kUnfinishedMark.size()) != kUnfinishedMark) return false;
    for (const char c : name.substr(name.size() - kUnfinishedRandom))
        if (!std::isalnum(static_cast<unsigned char>(c))) return false;
    return true;
}

// A temporary file of our own, beside path, created exclusively and locked for as long as it is being
// written: a lock that can be taken tells a file whose writer has ended without finishing it.
int create_unfinished_file(const std::string& path, std::string& temp) {
    for (int attempt = 0; attempt < 8; ++attempt) {
        temp = path + std::string(kUnfinishedMark) + std::string(kUnfinishedRandom, 'X');
        Descriptor fd(::mkostemp(temp.data(), O_CLOEXEC));
        if (fd.get() < 0) raise_file_failure("Cannot create a file beside", path);
        struct stat mine {}, named {};
        if (::flock(fd.get(), LOCK_EX) == 0 && ::fstat(fd.get(), &mine) == 0 && ::lstat(temp.c_str(), &named) == 0 &&
            mine.st_dev == named.st_dev && mine.st_ino == named.st_ino)
            return fd.release();
        // Removed as a leftover between its creation and its lock: another name.
    }
    throw RuntimeFailure("Cannot create a file beside " + path + ": its temporary files keep vanishing");
}

}  // namespace

FileReplacement::FileReplacement(const std::string& path) : FileReplacement(path, mode_for(path)) {}

FileReplacement::FileReplacement(const std::string& path, mode_t mode) : path_(path), folder_(folder_of(path)) {
    fd_ = create_unfinished_file(path, temp_);
    if (::fchmod(fd_, mode) != 0) {
        const int error = errno;
        ::unlink(temp_.c_str());
        ::close(fd_);
        errno = error;
        raise_file_failure("Cannot set the permissions of", temp_);
    }
}

mode_t FileReplacement::mode_for(const std::string& path) {
    // Keep the permissions of the file being replaced; a new file gets those of a plain new file.
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0) return st.st_mode & 07777;
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

FileReplacement::~FileReplacement() {
    // Unless it has its name, the temporary file goes; only while it is still the one made here.
    struct stat mine {}, named {};
    if (!renamed_ && ::fstat(fd_, &mine) == 0 && ::lstat(temp_.c_str(), &named) == 0 && mine.st_dev == named.st_dev &&
        mine.st_ino == named.st_ino)
        ::unlink(temp_.c_str());
    ::close(fd_);
}

FileReplacement::Outcome FileReplacement::write(std::span<const uint8_t> bytes, int go_ahead) const noexcept {
    return write_file(fd_, temp_.c_str(), path_.c_str(), folder_.c_str(), bytes, go_ahead);
}

FileReplacement::Outcome FileReplacement::write_file(int fd, const char* temp, const char* path, const char* folder_path,
                                                     std::span<const uint8_t> bytes, int go_ahead) noexcept {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return {Step::write, errno};
        }
        done += static_cast<size_t>(n);
    }
    if (::fsync(fd) != 0) return {Step::flush, errno};
    if (go_ahead >= 0) {
        char word = 0;
        ssize_t n = 0;
        while ((n = ::read(go_ahead, &word, 1)) < 0 && errno == EINTR) {
        }
        if (n != 1 || word != 'y') return {Step::withheld, 0};
    }
    if (::rename(temp, path) != 0) return {Step::rename, errno};
    const int folder = ::open(folder_path, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) return {Step::flush_folder, errno};
    // A file system that cannot flush a folder says so with EINVAL, and keeps its own order.
    const int flushed = ::fsync(folder) == 0 || errno == EINVAL ? 0 : errno;
    ::close(folder);
    if (flushed != 0) return {Step::flush_folder, flushed};
    return {};
}

void FileReplacement::take(const Outcome& outcome) {
    renamed_ = outcome.step == Step::none || outcome.step == Step::flush_folder;
    if (outcome.step == Step::none) return;
    const char* what = "Cannot write";
    const std::string* where = &temp_;
    if (outcome.step == Step::rename) what = "Cannot replace", where = &path_;
    if (outcome.step == Step::flush_folder) what = "Cannot write the folder", where = &folder_;
    if (outcome.step == Step::withheld) throw RuntimeFailure("Not replacing " + path_ + ": the bytes were refused");
    throw RuntimeFailure(std::string(what) + " " + *where + ": " + std::strerror(outcome.error));
}

void replace_file(const std::string& path, std::span<const uint8_t> bytes) {
    FileReplacement file(path);
    file.take(file.write(bytes));
}

void make_folder(const std::string& path) {
    const std::string folder = host_path(path);
    std::error_code ec;
    std::filesystem::create_directory(folder, ec);
    if (ec) throw RuntimeFailure("Cannot make the folder \"" + folder + "\": " + ec.message());
}

int32_t remove_unfinished_files(const std::string& folder) {
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return 0;
    int32_t removed = 0;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (!is_unfinished_name(name)) continue;
        const std::string file = folder + "/" + name;
        struct stat named {}, opened {};
        // Only a plain file of ours: never a link, a folder, or someone else's file.
        if (::lstat(file.c_str(), &named) != 0 || !S_ISREG(named.st_mode) || named.st_uid != ::geteuid()) continue;
        Descriptor fd(::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
        if (fd.get() < 0) continue;
        // A writer still at work holds its lock.
        if (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0) continue;
        if (::fstat(fd.get(), &opened) != 0 || opened.st_dev != named.st_dev || opened.st_ino != named.st_ino) continue;
        if (::unlink(file.c_str()) == 0) ++removed;
    }
    ::closedir(dir);
    return removed;
}

Ref<Object> retrieve_stored_object(const std::string& path, const ReadOptions& options) {
    try {
        const auto bytes = read_whole_file(host_path(path), options.limits.max_file_bytes);
        return Ref<Object>(read_stored_graph(bytes, options));
    } catch (...) {
        return Ref<Object>();
    }
}

Ref<Object> retrieve_stored_object_shared(const std::string& path, const ReadOptions& options) {
    struct Decoded {
        std::vector<uint8_t> bytes;
        Ref<Object> root;
    };
    static std::mutex guard;
    static std::map<std::string, Decoded> decoded;
    try {
        const std::string file = host_path(path);
        auto bytes = read_whole_file(file, options.limits.max_file_bytes);
        const std::lock_guard<std::mutex> lock(guard);
        auto at = decoded.find(file);
        if (at == decoded.end() || at->second.bytes != bytes) {
            decoded.erase(file);
            Ref<Object> root(read_stored_graph(bytes, options));
            at = decoded.emplace(file, Decoded{std::move(bytes), std::move(root)}).first;
        }
        return at->second.root;
    } catch (...) {
        return Ref<Object>();
    }
}

Ref<Object> retrieve_stored_object_copy(const std::string& path, const ReadOptions& options) {
    try {
        return deep_copy(retrieve_stored_object_shared(path, options));
    } catch (...) {
        return Ref<Object>();
    }
}

Ref<Object> retrieve_possibly_compressed_object(const std::string& path, const ReadOptions& options) {
    if (auto plain = retrieve_stored_object(path, options)) return plain;
    try {
        ClosedFile input(open_regular_file(host_path(path)));
        if (!input.get()) return Ref<Object>();
        // Inflated in memory: no file is made, and none beside it is touched.
        char* inflated = nullptr;
        size_t inflated_size = 0;
        std::FILE* sink = ::open_memstream(&inflated, &inflated_size);
        if (!sink) return Ref<Object>();
        ClosedFile output(sink);
        Zlib zlib(1024, options.limits.max_file_bytes);
        zlib.inflate_file(input.get(), output.get());
        const bool written = output.close();
        const std::unique_ptr<char, decltype(&std::free)> bytes(inflated, &std::free);
        if (zlib.status != 0 || !written) return Ref<Object>();
        const std::span<const uint8_t> view(reinterpret_cast<const uint8_t*>(bytes.get()), inflated_size);
        return Ref<Object>(read_stored_graph(view, options));
    } catch (...) {
        return Ref<Object>();
    }
}

void general_store(Object& object, const std::string& path, FailureLog& log) {
    const std::string target = host_path(path);
    struct stat st {};
    if (::stat(target.c_str(), &st) == 0 && is_not_writable(target, st)) {
        log.log_failure("general_store", "File was not writable");
        return;
    }
    const auto bytes = write_stored_graph(object);
    replace_file(target, bytes);
}

void compressed_store(Object& object, const std::string& path, FailureLog& log) { general_store(object, path, log); }

}  // namespace qz7
