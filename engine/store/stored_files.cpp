#include "engine/store/stored_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>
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

void write_all(int fd, std::span<const uint8_t> bytes, const std::string& path) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            raise_file_failure("Cannot write", path);
        }
        done += static_cast<size_t>(n);
    }
}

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

void replace_file(const std::string& path, std::span<const uint8_t> bytes) {
    std::string temp = path + ".XXXXXX";
    Descriptor fd(::mkstemp(temp.data()));
    if (fd.get() < 0) raise_file_failure("Cannot create a file beside", path);
    RemovedAtExit cleanup(temp);
    // Keep the permissions of the file being replaced; a new file gets those of a plain new file.
    mode_t mode = 0;
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0) {
        mode = st.st_mode & 07777;
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    if (::fchmod(fd.get(), mode) != 0) raise_file_failure("Cannot set the permissions of", temp);
    write_all(fd.get(), bytes, temp);
    if (::fsync(fd.get()) != 0) raise_file_failure("Cannot write", temp);
    if (::close(fd.release()) != 0) raise_file_failure("Cannot write", temp);
    if (::rename(temp.c_str(), path.c_str()) != 0) raise_file_failure("Cannot replace", path);
    cleanup.keep();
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
        if (path.size() < 4) return Ref<Object>();
        const std::string input_path = host_path(path);
        const std::string temp_path = host_path(path.substr(0, path.size() - 4) + ".tmp");
        ClosedFile input(open_regular_file(input_path));
        if (!input.get()) return Ref<Object>();
        // A fresh file of our own: an earlier one (or anything planted under that name) is removed
        // first, and the exclusive create refuses to follow a link put there meanwhile.
        ::unlink(temp_path.c_str());
        RemovedAtExit cleanup(temp_path);
        Descriptor fd(::open(temp_path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
        if (fd.get() < 0) {
            cleanup.keep();  // not ours
            return Ref<Object>();
        }
        ClosedFile output(::fdopen(fd.get(), "wb"));
        if (!output.get()) return Ref<Object>();
        fd.release();
        Zlib zlib(1024, options.limits.max_file_bytes);
        zlib.inflate_file(input.get(), output.get());
        input.close();
        const bool written = output.close();
        if (zlib.status != 0 || !written) return Ref<Object>();
        return retrieve_stored_object(temp_path, options);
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
