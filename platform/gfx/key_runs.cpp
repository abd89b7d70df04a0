#include "platform/gfx/key_runs.h"

#include <array>
#include <atomic>

#include "platform/gfx/bitmap.h"

namespace plat::gfx {
namespace {

std::atomic<bool> key_runs_on{true};

// Below this many pixels a span and the gap after it, on average over a row, testing every pixel
// four at a time beats a copy call per span.
constexpr int64_t shortest_worthwhile_run = 6;

}  // namespace

template <class IsKey>
void KeyRuns::build(int width, int height, IsKey is_key) {
    // Calls emit(begin, end) for each span of row y and gives their number.
    auto spans_of = [&](int y, auto emit) {
        int64_t count = 0;
        int x = 0;
        while (x < width) {
            while (x < width && is_key(y, x)) ++x;
            if (x == width) break;
            const int begin = x;
            while (x < width && !is_key(y, x)) ++x;
            emit(begin, x);
            ++count;
        }
        return count;
    };
    // Counted first, then kept: a sheet's spans can take as much memory as the sheet, and a vector
    // grown span by span would hold up to three times that while it grows and shrinks.
    first_.resize(static_cast<size_t>(height) + 1);
    broken_.resize(static_cast<size_t>(height));
    size_t total = 0;
    for (int y = 0; y < height; ++y) {
        first_[static_cast<size_t>(y)] = static_cast<uint32_t>(total);
        const int64_t count = spans_of(y, [](int, int) {});
        broken_[static_cast<size_t>(y)] = count * shortest_worthwhile_run > width ? 1 : 0;
        if (!broken_[static_cast<size_t>(y)]) total += static_cast<size_t>(count);
    }
    first_[static_cast<size_t>(height)] = static_cast<uint32_t>(total);
    spans_.resize(total);
    for (int y = 0; y < height; ++y) {
        if (broken_[static_cast<size_t>(y)]) continue;
        Span* out = spans_.data() + first_[static_cast<size_t>(y)];
        spans_of(y, [&out](int begin, int end) { *out++ = {begin, end}; });
    }
}

KeyRuns::KeyRuns(const Bitmap& picture, uint32_t key) : key_(key) {
    build(picture.width(), picture.height(), [&picture, key](int y, int x) { return picture.row(y)[x] == key; });
}

KeyRuns::KeyRuns(const IndexedBitmap& picture, uint32_t key) : key_(key) {
    std::array<bool, 256> keyed{};
    for (size_t i = 0; i < keyed.size(); ++i) keyed[i] = picture.palette()[i] == key;
    build(picture.width(), picture.height(), [&picture, &keyed](int y, int x) { return keyed[picture.row(y)[x]]; });
}

KeyRuns::KeyRuns(const uint32_t* pixels, int width, int height, uint32_t key) : key_(key) {
    build(width, height, [pixels, width, key](int y, int x) {
        return pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] == key;
    });
}

namespace {

std::vector<uint32_t> expanded_block(const IndexedBitmap& picture, const Rect& part) {
    std::vector<uint32_t> out(static_cast<size_t>(part.width()) * static_cast<size_t>(part.height()));
    const auto& table = picture.palette();
    uint32_t* to = out.data();
    for (int y = part.top; y < part.bottom; ++y)
        for (const uint8_t* in = picture.row(y) + part.left, *end = in + part.width(); in != end; ++in) *to++ = table[*in];
    return out;
}

std::atomic<int64_t> kept_frame_bytes{0};
std::atomic<int64_t> kept_frame_budget{int64_t{32} << 20};

}  // namespace

KeyedFrame::KeyedFrame(const IndexedBitmap& picture, const Rect& part, uint32_t key)
    : width_(part.width()), height_(part.height()), pixels_(expanded_block(picture, part)),
      runs_(pixels_.data(), width_, height_, key) {}

int64_t KeyedFrame::bytes() const {
    return static_cast<int64_t>(pixels_.size() * sizeof(uint32_t) + runs_.span_count() * sizeof(KeyRuns::Span)) +
           int64_t{height_} * static_cast<int64_t>(sizeof(uint32_t) + sizeof(uint8_t));
}

const KeyedFrame* KeyedFrames::find(const IndexedBitmap& picture, const Rect& part, uint32_t key) {
    if (key != key_) {
        clear();
        key_ = key;
    }
    if (const auto it = frames_.find(part); it != frames_.end()) return it->second.get();
    const int64_t pixels = int64_t{part.width()} * part.height();
    if (pixels > KeyedFrame::largest_pixels) return nullptr;
    // The pixels are the most of a frame; its spans may take the budget a little past its end.
    const auto over = [pixels] { return keyed_frame_bytes() + pixels * 4 > keyed_frame_budget(); };
    if (over()) {
        clear();
        if (over()) return nullptr;
    }
    auto frame = std::make_unique<const KeyedFrame>(picture, part, key);
    const int64_t b = frame->bytes();
    bytes_ += b;
    kept_frame_bytes.fetch_add(b, std::memory_order_relaxed);
    return frames_.emplace(part, std::move(frame)).first->second.get();
}

void KeyedFrames::clear() {
    kept_frame_bytes.fetch_sub(bytes_, std::memory_order_relaxed);
    bytes_ = 0;
    frames_.clear();
}

int64_t keyed_frame_bytes() {
    return kept_frame_bytes.load(std::memory_order_relaxed);
}

int64_t keyed_frame_budget() {
    return kept_frame_budget.load(std::memory_order_relaxed);
}

void set_keyed_frame_budget(int64_t bytes) {
    kept_frame_budget.store(bytes, std::memory_order_relaxed);
}

void use_key_runs(bool on) {
    key_runs_on.store(on, std::memory_order_relaxed);
}

bool key_runs_in_use() {
    return key_runs_on.load(std::memory_order_relaxed);
}

}  // namespace plat::gfx
