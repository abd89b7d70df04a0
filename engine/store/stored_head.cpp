#include "engine/store/stored_head.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace qz7 {
namespace {

// The head's reading ran out of bytes, or broke the format: which of the two the caller tells by
// whether it had the whole file.
struct HeadCut {};

class HeadParser {
public:
    HeadParser(std::span<const uint8_t> body, const StoreLimits& limits) : in_(body), limits_(limits) {}

    StoredHead read(uint32_t wanted) {
        read_classes();
        StoredHead head;
        head.object_count = in_.varuint();
        if (head.object_count == 0 || head.object_count > limits_.max_objects) bad("bad object count");
        // The table of the objects' classes takes a byte or two an object; the payloads of the head
        // follow it.
        size_t width = 1;
        for (size_t c = classes_.size(); c > 0x7F; c >>= 7) ++width;
        likely_end_ = in_.position() + size_t{head.object_count} * width + kPayloadsRoom;
        const uint32_t kept = std::min(head.object_count, wanted);
        std::vector<uint32_t> class_of;
        class_of.reserve(kept);
        for (uint32_t i = 0; i < kept; ++i) {
            const uint32_t c = in_.varuint();
            if (c >= classes_.size()) bad("object of a missing class");
            class_of.push_back(c);
        }
        // The classes of the objects past the head are the whole reading's to check.
        in_.skip_varuints(head.object_count - kept);
        head.root = in_.varuint();
        if (head.root == 0 || head.root > head.object_count) bad("bad root");
        // The root and the objects it refers to directly, which the writer numbers right after it.
        uint32_t last = kept;
        head.objects.reserve(kept);
        for (uint32_t i = 0; i < last; ++i) {
            farthest_ = 0;
            head.objects.push_back(payload(checked(class_of[i])));
            if (i + 1 == head.root) last = std::min(last, std::max(head.root, farthest_));
        }
        return head;
    }

private:
  // A class as the file gives it, its names in place in the file's bytes. Its layout is checked
  // once an object of the head is of that class.
  struct RawEntry {
      std::string_view name;
      StoredKind kind = StoredKind::integer;
      std::string_view target;
  };
    struct Class {
        std::string_view name;
        size_t first = 0, count = 0;  // of raw_entries_
        bool checked = false;
        std::vector<LayoutEntry> entries;
        size_t lengths = 0;
    };

    [[noreturn]] static void bad(const std::string& why) { throw StoreFormatError(why); }

    void read_classes() {
        const uint32_t n = in_.varuint();
        if (n == 0 || n > limits_.max_classes) bad("bad class count");
        classes_.resize(n);
        for (Class& c : classes_) {
            c.name = in_.text_view(limits_.max_text_bytes);
            const uint32_t fields = in_.varuint();
            if (fields > limits_.max_fields) bad("bad field count");
            c.first = raw_entries_.size();
            c.count = fields;
            for (uint32_t f = 0; f < fields; ++f) {
                RawEntry e;
                e.name = in_.text_view(limits_.max_text_bytes);
                const uint8_t kind = in_.u8();
                if (!valid_stored_kind(kind)) bad("unknown field kind");
                e.kind = static_cast<StoredKind>(kind);
                if (e.kind == StoredKind::reference) e.target = in_.text_view(limits_.max_text_bytes);
                raw_entries_.push_back(e);
            }
        }
    }

    Class& checked(uint32_t index) {
        Class& c = classes_[index];
        if (c.checked) return c;
        c.entries.reserve(c.count);
        for (size_t i = c.first; i < c.first + c.count; ++i)
            c.entries.push_back(LayoutEntry{std::string(raw_entries_[i].name), raw_entries_[i].kind,
                                            std::string(raw_entries_[i].target)});
        if (!well_formed_layout(c.entries, &c.lengths)) bad("malformed layout of " + std::string(c.name));
        c.checked = true;
        return c;
    }

    HeadValue value(StoredKind kind) {
        switch (kind) {
            case StoredKind::boolean: return in_.boolean();
            case StoredKind::integer: return in_.i32();
            case StoredKind::real: return in_.f32();
            case StoredKind::text: return in_.text(limits_.max_text_bytes);
            case StoredKind::date: return date();
            case StoredKind::optional_date:
                if (!in_.boolean()) return std::optional<Date>();
                return std::optional<Date>(date());
            case StoredKind::position: return position();
            case StoredKind::optional_position:
                if (!in_.boolean()) return std::optional<MapPosition>();
                return std::optional<MapPosition>(position());
            case StoredKind::reference: return StoredObjectNumber{reference()};
            case StoredKind::length: break;
        }
        bad("a count outside a container");
    }

    uint32_t reference() {
        const uint32_t number = in_.varuint();
        farthest_ = std::max(farthest_, number);
        return number;
    }

    Date date() {
        const int32_t year = in_.i32();
        const int32_t month = in_.u8();
        const int32_t day = in_.u8();
        if (year < -100000 || year > 100000 || month < 1 || month > 12 || day < 1 ||
            day > Date::days_in_month(year, month))
            bad("invalid date");
        return Date::make(year, month, day);
    }

    MapPosition position() {
        MapPosition p;
        p.x = in_.i32();
        p.y = in_.i32();
        return p;
    }

    HeadObject payload(const Class& c) {
        HeadObject o;
        o.class_name = std::string(c.name);
        const size_t own = c.entries.size() - (c.lengths > 0 ? c.lengths + 1 : 0);
        for (size_t i = 0; i < own; ++i) o.fields.emplace_back(c.entries[i].name, value(c.entries[i].kind));
        if (c.lengths == 0) return o;
        uint64_t elements = 1;
        for (size_t i = own; i < own + c.lengths; ++i) {
            const uint32_t n = in_.varuint();
            elements *= n;
            if (n > limits_.max_elements || elements > limits_.max_elements) bad("container over the limit");
            o.fields.emplace_back(c.entries[i].name, static_cast<int32_t>(n));
        }
        const StoredKind element = c.entries.back().kind;
        if (elements * min_stored_size(element) > in_.remaining()) throw HeadCut{};
        for (uint64_t e = 0; e < elements; ++e) skip(element);
        return o;
    }

    // Passes over one value, as value() reads it, keeping nothing.
    void skip(StoredKind kind) {
        switch (kind) {
            case StoredKind::boolean: in_.boolean(); return;
            case StoredKind::integer:
            case StoredKind::real: in_.u32(); return;
            case StoredKind::reference: reference(); return;
            case StoredKind::position: in_.u32(), in_.u32(); return;
            case StoredKind::optional_position:
                if (in_.boolean()) in_.u32(), in_.u32();
                return;
            case StoredKind::text:
            case StoredKind::date:
            case StoredKind::optional_date:
            case StoredKind::length: value(kind); return;
        }
    }

  public:
    // Where the head most likely ends, in bytes of the body: known once the object count is read; 0
    // before.
    size_t likely_end() const { return likely_end_; }
    // Room for the payloads of the root and its direct objects, which are a few kilobytes in the saves
    // the program writes.
    static constexpr size_t kPayloadsRoom = 16u << 10;

  private:
    ByteSource in_;
    const StoreLimits& limits_;
    std::vector<Class> classes_;
    std::vector<RawEntry> raw_entries_;
    uint32_t farthest_ = 0;  // the highest object number the payload being read refers to
    size_t likely_end_ = 0;
};

}  // namespace

std::optional<StoredHeadRead> read_stored_head(std::span<const uint8_t> prefix, uint64_t file_size,
                                               uint32_t objects, const StoreLimits& limits, uint64_t* more) {
    StoredHeadRead read;
    const bool whole = prefix.size() >= file_size;
    if (file_size < kStoreHeaderSize + kStoreTrailerSize) {
        read.fault = HeadFault::not_stored;
        if (whole && prefix.size() >= kStoreMagic.size() && std::equal(kStoreMagic.begin(), kStoreMagic.end(), prefix.begin()))
            read.fault = HeadFault::incomplete;
        return read;
    }
    if (prefix.size() < kStoreHeaderSize) {
        if (!whole) return std::nullopt;
        read.fault = HeadFault::not_stored;
        return read;
    }
    if (!std::equal(kStoreMagic.begin(), kStoreMagic.end(), prefix.begin())) {
        read.fault = HeadFault::not_stored;
        return read;
    }
    ByteSource header(prefix.subspan(kStoreMagic.size(), kStoreHeaderSize - kStoreMagic.size()));
    const uint16_t version = header.u16();
    const uint16_t flags = header.u16();
    const uint32_t length = header.u32();
    if (file_size != kStoreHeaderSize + uint64_t{length} + kStoreTrailerSize) {
        read.fault = HeadFault::incomplete;
        return read;
    }
    if (version != kStoreFormatVersion || flags != 0) {
        read.fault = HeadFault::malformed;
        read.why = "stored-file version " + std::to_string(version) + ", flags " + std::to_string(flags);
        return read;
    }
    const size_t body_end = static_cast<size_t>(std::min<uint64_t>(prefix.size(), kStoreHeaderSize + uint64_t{length}));
    HeadParser parser(prefix.subspan(kStoreHeaderSize, body_end - kStoreHeaderSize), limits);
    // A prefix that ends before the head: how much of the file the head most likely takes.
    const auto cut = [&]() -> std::optional<StoredHeadRead> {
        if (more) *more = std::min<uint64_t>(file_size, kStoreHeaderSize + uint64_t{parser.likely_end()});
        return std::nullopt;
    };
    try {
        read.head = parser.read(objects);
        return read;
    } catch (const StoreFormatError& e) {
        if (!whole) return cut();
        read.fault = HeadFault::malformed;
        read.why = e.what();
    } catch (const HeadCut&) {
        if (!whole) return cut();
        read.fault = HeadFault::malformed;
        read.why = "count larger than the file";
    }
    return read;
}

StoredHeadRead read_stored_head(const std::string& host_path, uint64_t file_size, uint32_t objects,
                                const StoreLimits& limits) {
    StoredHeadRead failed;
    failed.fault = HeadFault::not_stored;
    const int fd = ::open(host_path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return failed;
    // Only the head is read, and the kernel is told so: on a cold disk its readahead would otherwise
    // pull in many times the head for every file of a list.
    (void)::posix_fadvise(fd, 0, 0, POSIX_FADV_RANDOM);
    // The table of the objects' classes, a byte an object, is most of a head, and the objects of a
    // saved game take some twenty bytes apiece: a first read of the class table's room and a twentieth
    // of the file takes most heads in one. Its object count says how much more a head takes that is
    // longer; a guess that falls short again grows fourfold.
    std::vector<uint8_t> bytes;
    size_t want = static_cast<size_t>(std::min<uint64_t>(file_size, kFirstHeadRead + file_size / 20));
    std::optional<StoredHeadRead> read;
    while (!read) {
        const size_t had = bytes.size();
        bytes.resize(want);
        size_t done = had;
        while (done < want) {
            const ssize_t n = ::pread(fd, bytes.data() + done, want - done, static_cast<off_t>(done));
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            done += static_cast<size_t>(n);
        }
        if (done < want) {
            // Shorter than its size said: it changed under us, or cannot be read.
            ::close(fd);
            failed.fault = HeadFault::incomplete;
            return failed;
        }
        uint64_t likely = 0;
        read = read_stored_head(bytes, file_size, objects, limits, &likely);
        if (!read) {
            const uint64_t grown = likely > want ? likely : uint64_t{want} * 4;
            want = static_cast<size_t>(std::min<uint64_t>(file_size, grown));
        }
    }
    ::close(fd);
    read->bytes_read = bytes.size();
    return *read;
}

}  // namespace qz7
