#pragma once
// Where a picture is not its colour key, row by row: the spans of solid pixels. Sprite sheets are
// mostly key around solid shapes, so a keyed copy that takes whole spans at once (a memory copy, or
// a colour-table loop for a paletted sheet) does a fraction of the work of testing every pixel. A
// picture makes its spans on the first keyed copy and again after it was written.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <span>
#include <unordered_map>
#include <vector>

#include "platform/gfx/geometry.h"

namespace plat::gfx {

class Bitmap;
class IndexedBitmap;

class KeyRuns {
  public:
    struct Span {
        int32_t begin = 0, end = 0;
    };

    // Keyed pixels are those whose whole 32-bit word (a paletted picture: its table entry) is `key`.
    KeyRuns(const Bitmap& picture, uint32_t key);
    KeyRuns(const IndexedBitmap& picture, uint32_t key);
    // Of `height` rows of `width` pixels in the common format, one after the other.
    KeyRuns(const uint32_t* pixels, int width, int height, uint32_t key);

    uint32_t key() const { return key_; }
    // The spans of row y, left to right, none empty and none touching the next; none for a broken row.
    std::span<const Span> row(int y) const {
        return {spans_.data() + first_[static_cast<size_t>(y)], spans_.data() + first_[static_cast<size_t>(y) + 1]};
    }
    // A row of many short spans (dithered art), which the pixel-by-pixel copy does quicker: its spans
    // are not kept.
    bool broken(int y) const { return broken_[static_cast<size_t>(y)] != 0; }
    size_t span_count() const { return spans_.size(); }

  private:
    template <class IsKey>
    void build(int width, int height, IsKey is_key);

    uint32_t key_ = 0;
    std::vector<uint32_t> first_;
    std::vector<Span> spans_;
    std::vector<uint8_t> broken_;
};

// One block of a paletted picture (a sprite frame) in the common format, with the spans of its own
// rows: a keyed copy of it moves whole spans of 32-bit pixels instead of looking every pixel up in the
// colour table, and finds its spans without searching the rows of the whole sheet.
class KeyedFrame {
  public:
    KeyedFrame(const IndexedBitmap& picture, const Rect& part, uint32_t key);
    int width() const { return width_; }
    int height() const { return height_; }
    const uint32_t* row(int y) const { return pixels_.data() + static_cast<size_t>(y) * static_cast<size_t>(width_); }
    const KeyRuns& runs() const { return runs_; }
    // What the frame holds in memory, its pixels and spans.
    int64_t bytes() const;
    // Frames larger than this are not kept: a keyed copy of a larger block reads the sheet itself.
    static constexpr int64_t largest_pixels = 256 * 256;

  private:
    int width_, height_;
    std::vector<uint32_t> pixels_;
    KeyRuns runs_;
};

// The frames a paletted picture keeps, by block, for one key colour.
class KeyedFrames {
  public:
    KeyedFrames() = default;
    KeyedFrames(const KeyedFrames&) = delete;
    KeyedFrames& operator=(const KeyedFrames&) = delete;
    ~KeyedFrames() { clear(); }
    // The frame of `part`, kept or made now; null where IndexedBitmap::keyed_frame says.
    const KeyedFrame* find(const IndexedBitmap& picture, const Rect& part, uint32_t key);

  private:
    struct BlockHash {
        size_t operator()(const Rect& r) const {
            uint64_t h = static_cast<uint32_t>(r.left);
            h = h * 0x9E3779B97F4A7C15ull ^ static_cast<uint32_t>(r.top);
            h = h * 0x9E3779B97F4A7C15ull ^ static_cast<uint32_t>(r.right);
            h = h * 0x9E3779B97F4A7C15ull ^ static_cast<uint32_t>(r.bottom);
            return static_cast<size_t>(h ^ (h >> 29));
        }
    };
    void clear();
    uint32_t key_ = 0;
    std::unordered_map<Rect, std::unique_ptr<const KeyedFrame>, BlockHash> frames_;
    int64_t bytes_ = 0;
};

// The memory the kept frames of every picture hold together, and the most they may hold (a frame's
// spans may pass it a little): a picture asked for a frame past it lets its own frames go, and reads
// its sheet directly while the others keep too much. The budget is 32 MB, several times what the
// largest view draws; tests set less.
int64_t keyed_frame_bytes();
int64_t keyed_frame_budget();
void set_keyed_frame_budget(int64_t bytes);

// Copies columns [left, right) of one source row (`in` is the row's start) to `out` (which receives
// column `left` at out[0]), leaving out keyed pixels: `copy(out, in, n)` copies each clipped span.
template <class CopySpan>
inline void copy_row_runs(uint32_t* out, std::span<const KeyRuns::Span> spans, int left, int right,
                          CopySpan copy) {
    if (spans.empty()) return;
    // The first span ending past `left`, by a search without branches: a row of a sheet holds a span
    // or a few per frame, and the branches of an ordinary search mispredict half the time.
    const KeyRuns::Span* it = spans.data();
    for (size_t n = spans.size(); n > 1;) {
        const size_t half = n / 2;
        it = it[half - 1].end <= left ? it + half : it;
        n -= half;
    }
    it += it->end <= left;
    for (const KeyRuns::Span* end = spans.data() + spans.size(); it != end && it->begin < right; ++it) {
        const int b = std::max<int>(it->begin, left), e = std::min<int>(it->end, right);
        copy(out + (b - left), b, e - b);
    }
}

inline void copy_row_runs(uint32_t* __restrict out, const uint32_t* __restrict in,
                          std::span<const KeyRuns::Span> spans, int left, int right) {
    copy_row_runs(out, spans, left, right, [in](uint32_t* to, int from, int n) {
        std::memcpy(to, in + from, static_cast<size_t>(n) * sizeof(uint32_t));
    });
}

inline void copy_row_runs(uint32_t* __restrict out, const uint8_t* __restrict in, const uint32_t* __restrict palette,
                          std::span<const KeyRuns::Span> spans, int left, int right) {
    copy_row_runs(out, spans, left, right, [in, palette](uint32_t* to, int from, int n) {
        const uint8_t* p = in + from;
        for (int i = 0; i < n; ++i) to[i] = palette[p[i]];
    });
}

// Test and benchmark control: off, keyed copies test every pixel, the copy the spans (and the kept
// frames) are checked and timed against. On by default.
void use_key_runs(bool on);
bool key_runs_in_use();

}  // namespace plat::gfx
