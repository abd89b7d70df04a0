#pragma once
// The head of a stored object file: the values of its first objects, read from the start of the file
// without the rest of it. The writer numbers objects breadth-first from the root, so the root and the
// objects it refers to directly are the first payloads of the file: a list of files can show what each
// holds at the cost of a few kilobytes apiece. Nothing of the head is trusted beyond what it shows:
// its checksum covers the whole body and is not checked, its classes are not looked up, no object is
// made. A file is only taken as a whole by read_stored_graph.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/values.h"
#include "engine/store/format.h"
#include "engine/store/layout.h"

namespace qz7 {

// A reference of a head's value: the number of the object it names (0 for void).
struct StoredObjectNumber {
    uint32_t number = 0;
    friend bool operator==(const StoredObjectNumber&, const StoredObjectNumber&) = default;
};

using HeadValue = std::variant<std::monostate, bool, int32_t, float, std::string, Date, std::optional<Date>,
                               MapPosition, std::optional<MapPosition>, StoredObjectNumber>;

// One object of the head: its stored class name and its own fields as stored (a container's elements
// are passed over).
struct HeadObject {
    std::string class_name;
    std::vector<std::pair<std::string, HeadValue>> fields;

    // The stored value of the field of that name and kind; nothing when the object has no such field.
    template <class T>
    std::optional<T> get(std::string_view name) const {
        for (const auto& [n, v] : fields)
            if (n == name) {
                if (const T* t = std::get_if<T>(&v)) return std::optional<T>(std::in_place, *t);
                return std::nullopt;
            }
        return std::nullopt;
    }
};

struct StoredHead {
    uint32_t object_count = 0;
    uint32_t root = 0;
    std::vector<HeadObject> objects;  // objects 1 .. objects.size() of the file

    // Object number n when the head holds it.
    const HeadObject* object(uint32_t n) const {
        return n >= 1 && n <= objects.size() ? &objects[n - 1] : nullptr;
    }
};

// Why a file has no head.
enum class HeadFault {
    none,
    not_stored,  // not framed as a stored file (another kind of file, or a compressed one)
    incomplete,  // framed, but its length is not the one its header gives
    malformed,   // the bytes of its head break the format
};

struct StoredHeadRead {
    std::optional<StoredHead> head;
    HeadFault fault = HeadFault::none;
    std::string why;  // for malformed: what broke
    uint64_t bytes_read = 0;  // of the file, by the reading from a file
};

// The least first read of a file's head: the header, the class table and enough of the table of
// the objects' classes to give the object count.
inline constexpr uint64_t kFirstHeadRead = 8u << 10;

// Reads the head of the stored file at host_path, of file_size bytes (as the caller's stat found it):
// the payloads from the first to the root and the last object the root refers to directly, at most
// `objects` of them. Reads only as much of the file as the head takes, without readahead: a first
// block sized by the file, then what its object count says the head takes when that was short. A file that
// cannot be opened or read counts as not_stored.
StoredHeadRead read_stored_head(const std::string& host_path, uint64_t file_size, uint32_t objects,
                                const StoreLimits& limits = {});

// The same over bytes already in memory: `prefix` is the start of a file of file_size bytes. Gives
// nothing (and no fault) when the prefix ends before the head does, and then, in `more` when given,
// how much of the file the head most likely takes (0 when the prefix does not say).
std::optional<StoredHeadRead> read_stored_head(std::span<const uint8_t> prefix, uint64_t file_size,
                                               uint32_t objects, const StoreLimits& limits = {},
                                               uint64_t* more = nullptr);

}  // namespace qz7
