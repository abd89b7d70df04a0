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

void use_key_runs(bool on) {
    key_runs_on.store(on, std::memory_order_relaxed);
}

bool key_runs_in_use() {
    return key_runs_on.load(std::memory_order_relaxed);
}

}  // namespace plat::gfx
