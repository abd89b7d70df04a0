#pragma once
// A block of pixels in the common format, row after row from the top. Window backing stores,
// device-context bitmaps and surfaces are bitmaps. A monochrome bitmap (the masks of transparent
// blits) holds black or white words; decoded pictures keep their straight alpha in the top byte.
#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/gfx/color.h"
#include "platform/gfx/geometry.h"

namespace plat::gfx {

class KeyRuns;
class KeyedFrame;
class KeyedFrames;

// Counts the live objects of one kind (copies included), so tests can tell that what a window or a
// dialog made was released again.
template <class Kind>
class LiveCount {
  public:
    LiveCount() { ++count_; }
    LiveCount(const LiveCount&) { ++count_; }
    LiveCount& operator=(const LiveCount&) = default;
    ~LiveCount() { --count_; }
    static int64_t live() { return count_; }

  private:
    static inline std::atomic<int64_t> count_{0};
};

// A picture file that cannot be read or decoded, or a picture too large to hold.
class ImageError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class Bitmap {
  public:
    // Larger pictures than this are refused rather than allocated.
    static constexpr int64_t max_pixels = int64_t{1} << 26;

    Bitmap() = default;
    Bitmap(int width, int height, ColorRef fill = 0, bool monochrome = false);
    // A bitmap that reads the pixels of `source` until its first write, which copies them first: for
    // pictures that are kept unchanged while many surfaces start from them. `source` must not change.
    static Bitmap sharing(std::shared_ptr<const Bitmap> source);

    int width() const { return width_; }
    int height() const { return height_; }
    Rect bounds() const { return {0, 0, width_, height_}; }
    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
    bool is_monochrome() const { return monochrome_; }
    int bits_per_pixel() const { return monochrome_ ? 1 : 32; }
    // True for decoded pictures whose top byte is a straight alpha value.
    bool has_alpha() const { return has_alpha_; }
    void set_has_alpha(bool a) { has_alpha_ = a; }

    ColorRef pixel(int x, int y) const { return contains(x, y) ? data()[index(x, y)] : CLR_INVALID; }
    void set_pixel(int x, int y, ColorRef c) {
        forget_runs();
        if (contains(x, y)) own()[index(x, y)] = c;
    }
    void fill(const Rect& r, ColorRef c);
    // Changes the size, keeping the pixels of the common top-left part.
    void resize(int width, int height, ColorRef fill = 0);
    // Copies src over this bitmap at (x, y), clipped to both.
    void copy_from(const Bitmap& src, int x, int y) { copy_from(src, x, y, bounds()); }
    // The same, writing only inside `within`.
    void copy_from(const Bitmap& src, int x, int y, const Rect& within);

    // Write access (these three and the non-const row and pixels) drops the spans of key_runs.
    uint32_t* row(int y) {
        forget_runs();
        return own().data() + static_cast<size_t>(y) * static_cast<size_t>(width_);
    }
    const uint32_t* row(int y) const {
        return data().data() + static_cast<size_t>(y) * static_cast<size_t>(width_);
    }
    const std::vector<uint32_t>& pixels() const { return data(); }
    std::vector<uint32_t>& pixels() {
        forget_runs();
        return own();
    }
    // The spans of pixels that are not `key`, made on the first call and again after any write; the
    // reference holds until the next write.
    const KeyRuns& key_runs(uint32_t key) const;

    // Counts writes through device contexts and surfaces, so a presenter can tell whether the
    // picture changed since it last looked.
    uint64_t version() const { return version_; }
    // A write anywhere in the bitmap.
    void touch() {
        ++version_;
        changed_ = bounds();
    }
    // A write inside `r` only.
    void touch(const Rect& r) {
        ++version_;
        changed_ = unite(changed_, intersect(r, bounds()));
    }
    // The box round every write since the last call (empty when nothing was written); the one
    // presenter of a window's picture takes it to redraw only that part.
    Rect take_changed() {
        const Rect r = changed_;
        changed_ = {};
        return r;
    }

  private:
    size_t index(int x, int y) const { return static_cast<size_t>(y) * static_cast<size_t>(width_) + x; }
    void forget_runs() {
        if (runs_) runs_.reset();
    }
    const std::vector<uint32_t>& data() const { return shared_ ? *shared_ : pixels_; }
    std::vector<uint32_t>& own() {
        if (shared_) {
            pixels_ = *shared_;
            shared_.reset();
            source_.reset();
        }
        return pixels_;
    }
    int width_ = 0, height_ = 0;
    bool monochrome_ = false;
    bool has_alpha_ = false;
    uint64_t version_ = 0;
    Rect changed_;
    std::vector<uint32_t> pixels_;
    // The pixels of a shared source until the first write; pixels_ is empty while this is set.
    std::shared_ptr<const std::vector<uint32_t>> shared_;
    // The unchanging picture those pixels belong to: until the first write its spans serve this
    // bitmap too, so that they are found once for every surface made from it.
    std::shared_ptr<const Bitmap> source_;
    mutable std::shared_ptr<const KeyRuns> runs_;
    mutable uint64_t runs_version_ = 0;
    LiveCount<Bitmap> live_;
};

// Bitmaps alive now (window backing stores, device-context bitmaps and decoded pictures alike), but
// for the decoded pictures a test program keeps (keep_decoded_files).
int64_t kept_decoded_file_count();
inline int64_t live_bitmap_count() {
    return LiveCount<Bitmap>::live() - kept_decoded_file_count();
}

using BitmapRef = std::shared_ptr<Bitmap>;

// A picture's size; 0 for none.
inline int32_t width_of(const BitmapRef& b) {
    return b ? b->width() : 0;
}
inline int32_t height_of(const BitmapRef& b) {
    return b ? b->height() : 0;
}

// A paletted picture: one byte per pixel indexing a table of up to 256 colours. Sprite sheets of
// paletted art stay in this form in memory, a quarter of the common format, and the blits that read
// them look their colours up as they copy.
class IndexedBitmap {
  public:
    IndexedBitmap() = default;
    // All pixels index 0; the table is black.
    IndexedBitmap(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    Rect bounds() const { return {0, 0, width_, height_}; }
    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
    ColorRef pixel(int x, int y) const { return contains(x, y) ? palette_[row(y)[x]] : CLR_INVALID; }

    uint8_t* row(int y) {
        forget_runs();
        return indices_.data() + static_cast<size_t>(y) * static_cast<size_t>(width_);
    }
    const uint8_t* row(int y) const {
        return indices_.data() + static_cast<size_t>(y) * static_cast<size_t>(width_);
    }
    // Entries past `colours` are black and unused by a file's pixels.
    std::array<ColorRef, 256>& palette() {
        forget_runs();
        return palette_;
    }
    const std::array<ColorRef, 256>& palette() const { return palette_; }
    // As Bitmap::key_runs: the spans whose table colour is not `key`.
    const KeyRuns& key_runs(uint32_t key) const;
    // Block `part` (inside the picture) in the common format with its spans of colours other than
    // `key`, made on the first call and kept until the next write; null for a block too large to keep
    // or while the kept frames of all pictures take their whole budget (see KeyedFrame).
    const KeyedFrame* keyed_frame(const Rect& part, uint32_t key) const;
    int colours() const { return colours_; }
    void set_colours(int n) { colours_ = n; }

    // The picture in the common format.
    Bitmap expanded() const;
    // One part of it (inside the picture) in the common format.
    Bitmap expanded(const Rect& part) const;
    // The picture of a bitmap with at most 256 colours (the top byte left out), its table sorted by
    // colour value; none for more.
    static std::optional<IndexedBitmap> from(const Bitmap& bitmap);

  private:
    int width_ = 0, height_ = 0;
    int colours_ = 256;
    std::array<ColorRef, 256> palette_{};
    void forget_runs() {
        runs_.reset();
        frames_.reset();
    }
    std::vector<uint8_t> indices_;
    mutable std::shared_ptr<const KeyRuns> runs_;
    mutable std::shared_ptr<KeyedFrames> frames_;
};

// Windows BMP files: 1/4/8/16/24/32 bits, uncompressed, bit fields, RLE4 and RLE8, bottom-up or top-down.
// Damaged or hostile files raise ImageError; nothing is read outside the buffer.
Bitmap decode_bmp(std::span<const uint8_t> bytes);
// A 24-bit bottom-up file of the bitmap's colours.
std::vector<uint8_t> encode_bmp(const Bitmap& bitmap);
// The indices of an uncompressed file with a colour table (1, 4 or 8 bits); no value for any other
// kind, which decode_bmp reads in the common format. Damaged files raise ImageError as there.
std::optional<IndexedBitmap> decode_bmp_indexed(std::span<const uint8_t> bytes);
// The size and the colour of pixel (0, 0) as decode_bmp would give them, from the header and that
// pixel alone (compressed files are decoded). Damaged files raise ImageError as there.
struct BmpMeasure {
    int width = 0, height = 0;
    ColorRef corner = 0;
};
BmpMeasure measure_bmp(std::span<const uint8_t> bytes);
// An 8-bit bottom-up file with the picture's `colours` table entries.
std::vector<uint8_t> encode_bmp(const IndexedBitmap& bitmap);

// BMP by our reader; PNG, JPEG and GIF (first frame) by stb_image, PNG alpha kept in the top byte.
Bitmap decode_image(std::span<const uint8_t> bytes);
// Game paths ("\" between folders, converted by fs::native).
std::vector<uint8_t> read_image_bytes(const std::string& path);
Bitmap load_image_file(const std::string& path);
Bitmap load_bmp_file(const std::string& path);
// Test programs read the same picture files in every test: with this on, the two loaders above keep
// what they decoded, known by the file's device, inode, size and change time, and hand out bitmaps
// that share the kept pixels until their first write instead of reading an unchanged file again.
// Off by default; turning it off forgets them.
void keep_decoded_files(bool keep);
// measure_bmp of a file, reading only the pages it touches; ImageError when it cannot be opened.
BmpMeasure measure_bmp_file(const std::string& path);
void save_bmp_file(const std::string& path, const Bitmap& bitmap);

}  // namespace plat::gfx
