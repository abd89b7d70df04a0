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
    first_.reserve(static_cast<size_t>(height) + 1);
    broken_.reserve(static_cast<size_t>(height));
    first_.push_back(0);
    for (int y = 0; y < height; ++y) {
        const size_t before = spans_.size();
        int x = 0;
        while (x < width) {
            while (x < width && is_key(y, x)) ++x;
            if (x == width) break;
            const int begin = x;
            while (x < width && !is_key(y, x)) ++x;
            spans_.push_back({begin, x});
        }
        const int64_t count = static_cast<int64_t>(spans_.size() - before);
        broken_.push_back(count * shortest_worthwhile_run > width ? 1 : 0);
        first_.push_back(static_cast<uint32_t>(spans_.size()));
    }
    spans_.shrink_to_fit();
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
