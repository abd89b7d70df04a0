#pragma once
// Stored object files on disk: campaigns (".cgn"), stored sprite lists (".snf") and saved games
// (".sav"). Retrieval gives the whole graph or nothing and never reports; storing replaces the file
// only once the new content is completely written.
#include <sys/types.h>

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/store/reader.h"

namespace qz7 {

// The shell's report of a failure that the program survives (the error-log line, the error copy of
// the last autosave and the error box). The main window implements it.
class FailureLog {
public:
    virtual ~FailureLog() = default;
    virtual void log_failure(std::string_view routine, std::string_view message) = 0;
};

// Paths are program paths ("\" as separator) or host paths.

// The root of the graph stored in the file, or void for a missing, unreadable, damaged or foreign
// file. The caller tests the root's class.
Ref<Object> retrieve_stored_object(const std::string& path, const ReadOptions& options = {});

// As retrieve_stored_object, for the small read-only files that every new game reads again (the stored
// sprite lists): bytes read before are not decoded again, and every call gets the graph they gave, the
// same graph for the same bytes. It is shared by all who read the file and must never be changed.
Ref<Object> retrieve_stored_object_shared(const std::string& path, const ReadOptions& options = {});

// As retrieve_stored_object_shared, but every call gets a copy of its own.
Ref<Object> retrieve_stored_object_copy(const std::string& path, const ReadOptions& options = {});

// As retrieve_stored_object; when the plain form fails, the file is taken as a zlib stream, inflated
// in memory (no file is made or touched), and that is read.
Ref<Object> retrieve_possibly_compressed_object(const std::string& path, const ReadOptions& options = {});

// Writes the object's whole graph into the file. An existing file that is not writable is left as it
// is and reported through log ("File was not writable"). Any other failure (a missing folder, a write
// error) is thrown, with the previous content of the file still in place.
void general_store(Object& object, const std::string& path, FailureLog& log);

// The same as general_store: the file is not compressed.
void compressed_store(Object& object, const std::string& path, FailureLog& log);

// The bytes of a file of at most max_bytes bytes; throws for a missing, unreadable, irregular
// (a folder, a device, a pipe) or larger file.
std::vector<uint8_t> read_whole_file(const std::string& host_path, size_t max_bytes);

// Replaces the file with bytes through a temporary file in the same folder renamed over it, so that an
// interrupted write never destroys the previous content; the folder is flushed after the rename, so
// that the new file stays in place after a crash. The temporary file is "<file>.unfinished-" and six
// random letters or digits, locked while it is written. Throws on failure.
void replace_file(const std::string& host_path, std::span<const uint8_t> bytes);

// The replacement of replace_file in two steps, for a writer that is a forked copy of the process: made
// here, the temporary file is created, locked and given the permissions of the file it replaces (or
// throws); write then writes the bytes, flushes them, renames the file over the old one and flushes the
// folder with plain system calls alone (it takes no lock and allocates nothing), so that it may run
// after a fork in a process that has other threads. Its outcome goes back to take, in the process that
// made the replacement, which throws for a failure. Until the file has its name, the temporary file is
// removed when the replacement goes.
class FileReplacement {
public:
    // withheld: the bytes were written and flushed, and the go-ahead never came.
    enum class Step : int32_t { none, write, flush, rename, flush_folder, withheld };
    struct Outcome {
        Step step = Step::none;  // the step that failed, none when every step was done
        int error = 0;           // the system's error number of that step
    };

    explicit FileReplacement(const std::string& host_path);
    // The same, with the permissions the file is to have (mode_for's), worked out beforehand.
    FileReplacement(const std::string& host_path, mode_t mode);
    // The permissions a replacement of the file at host_path takes: those of the file it replaces, or a
    // plain new file's. A new file's read the process's file-creation mask, which is set while it is
    // read: run it where no other thread creates files meanwhile.
    static mode_t mode_for(const std::string& host_path);
    ~FileReplacement();
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    // Writes and flushes the bytes, then gives the file its name. With a go_ahead descriptor, the name
    // waits for one byte read from it: 'y' gives it, anything else (or its end) leaves the file
    // unnamed. System calls only, so that a forked copy may run it.
    Outcome write(std::span<const uint8_t> bytes, int go_ahead = -1) const noexcept;
    // The same write by another process that holds the temporary file open as descriptor fd.
    static Outcome write_file(int fd, const char* temporary, const char* path, const char* folder,
                              std::span<const uint8_t> bytes, int go_ahead) noexcept;
    // Takes the outcome of write, here or in a copy: a failure is thrown, naming the file and the reason.
    void take(const Outcome& outcome);
    const std::string& temporary_path() const { return temp_; }
    const std::string& path() const { return path_; }
    const std::string& folder() const { return folder_; }
    int descriptor() const { return fd_; }

private:
    std::string path_, temp_, folder_;
    int fd_ = -1;
    bool renamed_ = false;
};

// Makes the folder (a program path or a host path) when it is missing; its parent must exist. Throws a
// RuntimeFailure naming the folder and the reason (a file of that name, no right to make it).
void make_folder(const std::string& path);

// Removes the temporary files of replace_file in the folder (a host path) that their writers left
// unfinished (a process killed, a machine stopped): those of that name that are plain files of this
// user and that no writer holds locked. Nothing else is touched. Gives how many went.
int32_t remove_unfinished_files(const std::string& host_folder);

}  // namespace qz7
