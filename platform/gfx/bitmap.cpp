/*
 * Holds the pixel storage of full-colour and palette bitmaps and moves pictures between files and
 * memory. Drawing calls clip to the bitmap and then report the touched area, and the version count
 * tells key_runs when its kept result is out of date. A Bitmap can also share the pixels of
 * another one, which is how the loaders hand out decoded files they keep. Loading goes from path
 * to bytes to decoder, and failures on the way surface as ImageError.
 */
#include "platform/gfx/bitmap.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <tuple>

#include "platform/fs.h"
#include "platform/gfx/key_runs.h"

namespace plat::gfx {

Bitmap::Bitmap(int width, int height, ColorRef fill, bool monochrome)
    : width_(width > 0 ? width : 0), height_(height > 0 ? height : 0), monochrome_(monochrome) {
    // Multiplied in 64 bits because two large int sizes would overflow, and tested before any
    // memory is taken. Negative sizes have already become 0 and give an empty bitmap.
    if (int64_t{width_} * height_ > max_pixels)
        throw ImageError("bitmap size " + std::to_string(width) + "x" + std::to_string(height) +
                         " out of range");
    pixels_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_), fill);
}

// Makes a bitmap that reads the source's pixels without copying them. When the source is itself
// sharing, its own origin is taken, so chains do not grow. The pointer to the pixels also owns the
// source, which keeps it alive.
Bitmap Bitmap::sharing(std::shared_ptr<const Bitmap> source) {
    Bitmap out;
    out.width_ = source->width_;
    out.height_ = source->height_;
    out.monochrome_ = source->monochrome_;
    out.has_alpha_ = source->has_alpha_;
    out.shared_ = source->shared_ ? source->shared_
                                  : std::shared_ptr<const std::vector<uint32_t>>(source, &source->pixels_);
    out.source_ = source->source_ ? source->source_ : std::move(source);
    return out;
}

void Bitmap::fill(const Rect& r, ColorRef c) {
    // right and bottom are exclusive, so a rectangle wholly outside leaves nothing to fill.
    const Rect clipped = intersect(r, bounds());
    for (int y = clipped.top; y < clipped.bottom; ++y)
        std::fill(row(y) + clipped.left, row(y) + clipped.right, c);
    touch(clipped);
}

// Keeps the top left part of the picture, cuts off what no longer fits and gives new area the fill
// colour.
void Bitmap::resize(int width, int height, ColorRef fill) {
    Bitmap next(width, height, fill, monochrome_);
    next.copy_from(*this, 0, 0);
    // Counts on from the old version, so a version noted before the resize no longer matches.
    next.version_ = version_ + 1;
    next.changed_ = next.bounds();
    *this = std::move(next);
}

void Bitmap::copy_from(const Bitmap& src, int x, int y, const Rect& within) {
    // Clipped in the target's coordinates, then shifted back for the source: with x = -3 the first
    // column written is 0 and the first one read is 3.
    const Rect target = intersect(intersect({x, y, x + src.width_, y + src.height_}, bounds()), within);
    for (int ty = target.top; ty < target.bottom; ++ty)
        std::copy(src.row(ty - y) + (target.left - x), src.row(ty - y) + (target.right - x),
                  row(ty) + target.left);
    touch(target);
}

// Keeps the runs of one key and rebuilds them when the key or the version changes, so a reference
// should not be held across such a change. A sharing bitmap asks its source, and all the sharers
// then use a single result.
const KeyRuns& Bitmap::key_runs(uint32_t key) const {
    if (shared_ && source_) return source_->key_runs(key);
    if (!runs_ || runs_version_ != version_ || runs_->key() != key) {
        runs_ = std::make_shared<const KeyRuns>(*this, key);
        runs_version_ = version_;
    }
    return *runs_;
}

const KeyRuns& IndexedBitmap::key_runs(uint32_t key) const {
    // Only the key is compared here, not a version as in Bitmap.
    if (!runs_ || runs_->key() != key) runs_ = std::make_shared<const KeyRuns>(*this, key);
    return *runs_;
}

const KeyedFrame* IndexedBitmap::keyed_frame(const Rect& part, uint32_t key) const {
    // The store is made at the first request, so bitmaps never asked for a frame do without one.
    if (!frames_) frames_ = std::make_shared<KeyedFrames>();
    return frames_->find(*this, part, key);
}

IndexedBitmap::IndexedBitmap(int width, int height)
    : width_(width > 0 ? width : 0), height_(height > 0 ? height : 0) {
    if (int64_t{width_} * height_ > Bitmap::max_pixels)
        throw ImageError("bitmap size " + std::to_string(width) + "x" + std::to_string(height) +
                         " out of range");
    indices_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_), 0);
}

Bitmap IndexedBitmap::expanded() const {
    Bitmap out(width_, height_);
    std::transform(indices_.begin(), indices_.end(), out.pixels().begin(),
                   [this](uint8_t i) { return palette_[i]; });
    return out;
}

Bitmap IndexedBitmap::expanded(const Rect& part) const {
    Bitmap out(part.width(), part.height());
    auto to = out.pixels().begin();
    // The part is not clipped and has to lie inside the bitmap. The output is exactly as wide as
    // the part, so one running position fills it row after row.
    for (int y = part.top; y < part.bottom; ++y)
        to = std::transform(row(y) + part.left, row(y) + part.right, to, [this](uint8_t i) { return palette_[i]; });
    return out;
}

// Gives nothing when the picture has more than 256 colours. Two passes are needed because
// inserting a colour shifts the places of those after it: pixels 5, 9, 5, 2 give the table 2, 5, 9
// and only then the indices 1, 2, 1, 0.
std::optional<IndexedBitmap> IndexedBitmap::from(const Bitmap& bitmap) {
    // The table in increasing order of colour. Art runs in spans of one colour, so a pixel of the
    // colour before it needs no search: sheets of millions of pixels are converted this way.
    std::vector<ColorRef> table;
    table.reserve(256);
    const auto place_of = [&table](ColorRef c) { return std::lower_bound(table.begin(), table.end(), c); };
    std::optional<ColorRef> last;
    for (ColorRef p : bitmap.pixels()) {
        const ColorRef c = rgb_part(p);
        if (c == last) continue;
        last = c;
        const auto at = place_of(c);
        if (at != table.end() && *at == c) continue;
        // The table is full and this colour is new, so a one-byte index cannot cover the picture.
        if (table.size() == 256) return std::nullopt;
        table.insert(at, c);
    }
    IndexedBitmap out(bitmap.width(), bitmap.height());
    std::copy(table.begin(), table.end(), out.palette_.begin());
    out.colours_ = static_cast<int>(table.size());
    // Without this, a first pixel equal to the last colour of the first pass would skip the search
    // and keep index 0.
    last.reset();
    uint8_t index = 0;
    std::transform(bitmap.pixels().begin(), bitmap.pixels().end(), out.indices_.begin(), [&](ColorRef p) {
        const ColorRef c = rgb_part(p);
        if (c != last) {
            last = c;
            index = static_cast<uint8_t>(place_of(c) - table.begin());
        }
        return index;
    });
    return out;
}

std::vector<uint8_t> read_image_bytes(const std::string& path) {
    std::ifstream in(fs::native(path), std::ios::binary);
    if (!in) throw ImageError("cannot open " + fs::display_path(path));
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    // A failed tellg gives -1, and anything above 1 GiB is refused before memory is taken for it.
    // An empty file passes and gives no bytes.
    if (size < 0 || size > (int64_t{1} << 30)) throw ImageError("cannot read " + fs::display_path(path));
    in.seekg(0);
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    if (size > 0 && !in.read(reinterpret_cast<char*>(bytes.data()), size))
        throw ImageError("cannot read " + fs::display_path(path));
    return bytes;
}

namespace {

// Errors name the file they come from.
// The pictures the loaders keep when asked to, by the identity of the file and the decoder.
struct KeptDecodedFiles {
    using Key = std::tuple<dev_t, ino_t, off_t, int64_t, int64_t, Bitmap (*)(std::span<const uint8_t>)>;
    // While this is off, load_with neither looks for kept pictures nor adds any.
    bool on = false;
    std::map<Key, std::shared_ptr<const Bitmap>> pictures;
};

KeptDecodedFiles& kept_decoded_files() {
    static KeptDecodedFiles kept;
    return kept;
}

// Decodes a file, or shares the kept picture when file and decoder are the same as before. Size
// and modification time are part of the key, so a rewritten file is decoded anew. A decoder that
// throws leaves nothing behind in the map.
Bitmap load_with(const std::string& path, Bitmap (*decode)(std::span<const uint8_t>)) {
    KeptDecodedFiles& kept = kept_decoded_files();
    std::optional<KeptDecodedFiles::Key> key;
    if (struct stat st {}; kept.on && ::stat(fs::native(path).c_str(), &st) == 0) {
        key = KeptDecodedFiles::Key{st.st_dev, st.st_ino, st.st_size, st.st_mtim.tv_sec, st.st_mtim.tv_nsec, decode};
        if (const auto known = kept.pictures.find(*key); known != kept.pictures.end())
            return Bitmap::sharing(known->second);
    }
    const auto bytes = read_image_bytes(path);
    Bitmap picture;
    try {
        picture = decode(bytes);
    } catch (const ImageError& e) {
        throw ImageError(fs::display_path(path) + ": " + e.what());
    }
    // There is no key when keeping is off or stat failed; the picture then belongs to the caller
    // alone.
    if (!key) return picture;
    auto& keep = kept.pictures[*key];
    keep = std::make_shared<const Bitmap>(std::move(picture));
    return Bitmap::sharing(keep);
}

}  // namespace

BmpMeasure measure_bmp_file(const std::string& path) {
    // Mapped, not read: a sheet of several megabytes is measured from its header and one row.
    const int fd = ::open(fs::native(path).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) throw ImageError("cannot open " + fs::display_path(path));
    struct stat st {};
    if (::fstat(fd, &st) != 0 || st.st_size < 0 || st.st_size > (off_t{1} << 30)) {
        ::close(fd);
        throw ImageError("cannot read " + fs::display_path(path));
    }
    const size_t size = static_cast<size_t>(st.st_size);
    // mmap refuses a length of 0, so an empty file is left to measure_bmp without a mapping.
    if (size == 0) {
        ::close(fd);
        return measure_bmp({});
    }
    void* mapped = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
    ::close(fd);
    if (mapped == MAP_FAILED) throw ImageError("cannot read " + fs::display_path(path));
    // Releases the mapping on return and on a throw alike. The descriptor can be closed earlier
    // because a mapping does not depend on it.
    struct Unmap {
        void* at;
        size_t size;
        ~Unmap() { ::munmap(at, size); }
    } unmap{mapped, size};
    try {
        return measure_bmp({static_cast<const uint8_t*>(mapped), size});
    } catch (const ImageError& e) {
        throw ImageError(fs::display_path(path) + ": " + e.what());
    }
}

void keep_decoded_files(bool keep) {
    kept_decoded_files().on = keep;
    // Pictures already handed out stay valid, as each holds its own share of the pixels.
    if (!keep) kept_decoded_files().pictures.clear();
}

int64_t kept_decoded_file_count() {
    return static_cast<int64_t>(kept_decoded_files().pictures.size());
}

Bitmap load_image_file(const std::string& path) {
    return load_with(path, decode_image);
}

Bitmap load_bmp_file(const std::string& path) {
    return load_with(path, decode_bmp);
}

void save_bmp_file(const std::string& path, const Bitmap& bitmap) {
    // Encoded before the file is opened, so a failure in the encoder leaves an existing file
    // untouched.
    const auto bytes = encode_bmp(bitmap);
    std::ofstream out(fs::native(path), std::ios::binary | std::ios::trunc);
    if (!out ||
        !out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size())))
        throw ImageError("cannot write " + fs::display_path(path));
}

}  // namespace plat::gfx
