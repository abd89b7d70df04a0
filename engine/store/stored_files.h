#pragma once
// Stored object files on disk: campaigns (".cgn"), stored sprite lists (".snf") and saved games
// (".sav"). Retrieval gives the whole graph or nothing and never reports; storing replaces the file
// only once the new content is completely written.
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

// Removes the temporary files of replace_file in the folder (a host path) that their writers left
// unfinished (a process killed, a machine stopped): those of that name that are plain files of this
// user and that no writer holds locked. Nothing else is touched. Gives how many went.
int32_t remove_unfinished_files(const std::string& host_folder);

}  // namespace qz7
