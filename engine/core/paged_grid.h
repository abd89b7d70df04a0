#pragma once
// PagedMap<T>: a grid of numbers that stay blank (T{}, all bits zero) but on a few cells, such as the
// computer's grids of power and threat and the grids of where the ships are. Its cells are kept in
// pages of 64 by row-major index, a page made only when a cell of it is first written with anything
// but blank; a page not made reads as blank. It reads as Map<T> does (every access checked, the same
// size fields and cells to a visitor), so a grid of either kind holds the same values by cell.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/grid.h"

namespace qz7 {

template <class T>
class PagedMap : public Object {
    static_assert(std::is_trivially_copyable_v<T>);

  public:
    static constexpr size_t kPageCells = 64;

    // These, the destructor and the field visit are defined below the class, so that the grids the
    // records hold are compiled once (see engine/records/stored_classes.h).
    static const char* static_class_name();
    const char* class_name() const override;
    std::shared_ptr<Object> new_blank() const override;

    PagedMap() = default;
    PagedMap(int32_t width, int32_t height) { resize(width, height); }
    PagedMap(const PagedMap& other) : Object(other), width_(other.width_), height_(other.height_) {
        pages_.assign(other.pages_.size(), blank_page());
        for (size_t k = 0; k < pages_.size(); ++k)
            if (other.page_made(k)) std::copy_n(other.pages_[k], kPageCells, made_page(k));
    }
    PagedMap& operator=(const PagedMap& other) {
        if (this != &other) {
            PagedMap copy(other);
            std::swap(width_, copy.width_);
            std::swap(height_, copy.height_);
            pages_.swap(copy.pages_);
        }
        return *this;
    }
    ~PagedMap() override;
    static Ref<PagedMap<T>> make(int32_t width, int32_t height) { return make_ref<PagedMap<T>>(width, height); }

    int32_t width() const { return width_; }
    int32_t height() const { return height_; }
    bool valid(int32_t x, int32_t y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
    bool valid(const MapPosition& p) const { return valid(p.x, p.y); }

    T item(int32_t x, int32_t y) const { return at(cell(x, y)); }
    T item(const MapPosition& p) const { return item(p.x, p.y); }
    void put(const T& v, int32_t x, int32_t y) { put_at(cell(x, y), v); }
    void put(const T& v, const MapPosition& p) { put(v, p.x, p.y); }
    void fill(const T& v) {
        drop_pages();
        pages_.assign((cell_count() + kPageCells - 1) / kPageCells, blank_page());
        if (blank(v)) return;
        // The last page's cells past the grid stay blank, as a page made by a write of one cell has them.
        const size_t n = cell_count();
        for (size_t k = 0; k < pages_.size(); ++k)
            std::fill_n(made_page(k), std::min(kPageCells, n - k * kPageCells), v);
    }

    size_t cell_count() const { return static_cast<size_t>(width_) * static_cast<size_t>(height_); }
    // Whether every cell reads blank.
    bool all_blank() const {
        for (size_t k = 0; k < pages_.size(); ++k)
            if (page_made(k) && !std::all_of(pages_[k], pages_[k] + kPageCells, [](const T& v) { return blank(v); }))
                return false;
        return true;
    }
    // Whether other holds the same size and the same value on every cell.
    bool same_cells(const PagedMap& other) const {
        if (width_ != other.width_ || height_ != other.height_) return false;
        for (size_t k = 0; k < pages_.size(); ++k)
            if ((page_made(k) || other.page_made(k)) &&
                !std::equal(pages_[k], pages_[k] + kPageCells, other.pages_[k]))
                return false;
        return true;
    }
    size_t pages_made() const {
        return static_cast<size_t>(std::count_if(pages_.begin(), pages_.end(), [](const T* p) { return p != blank_page(); }));
    }

    void visit_fields(FieldVisitor& v) override;

  private:
    static bool blank(const T& v) {
        static constexpr T kBlank{};
        return std::memcmp(&v, &kBlank, sizeof(T)) == 0;
    }
    // The page of blank cells that stands for every page not made; never written.
    static const T* blank_page() {
        static constexpr std::array<T, kPageCells> kPage{};
        return kPage.data();
    }
    bool page_made(size_t k) const { return pages_[k] != blank_page(); }
    // Taken into every read and write, as the passes read their grids cell by cell.
    [[gnu::always_inline]] size_t cell(int32_t x, int32_t y) const {
        if (x < 0 || x >= width_) raise_index_failure("Map x", x, 0, width_ - 1);
        if (y < 0 || y >= height_) raise_index_failure("Map y", y, 0, height_ - 1);
        return static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x);
    }
    T at(size_t i) const { return pages_[i / kPageCells][i % kPageCells]; }
    // A blank written into a page not made leaves it so.
    void put_at(size_t i, const T& v) {
        const size_t k = i / kPageCells;
        if (!page_made(k)) {
            if (blank(v)) return;
            made_page(k);
        }
        owned(k)[i % kPageCells] = v;
    }
    T* made_page(size_t k) {
        if (!page_made(k)) pages_[k] = new T[kPageCells]();
        return owned(k);
    }
    // A page made is one this grid allocated, so it may be written.
    T* owned(size_t k) { return const_cast<T*>(pages_[k]); }
    void drop_pages() {
        for (size_t k = 0; k < pages_.size(); ++k)
            if (page_made(k)) delete[] owned(k);
        pages_.clear();
    }
    void resize(int32_t width, int32_t height) {
        check_grid_size(width, height);
        drop_pages();
        width_ = width;
        height_ = height;
        pages_.assign((cell_count() + kPageCells - 1) / kPageCells, blank_page());
    }

    int32_t width_ = 0;
    int32_t height_ = 0;
    // Each page a made one of kPageCells cells or the blank page.
    std::vector<const T*> pages_;
};

template <class T>
PagedMap<T>::~PagedMap() {
    drop_pages();
}
template <class T>
const char* PagedMap<T>::static_class_name() {
    static const std::string name = "PAGED_MAP[" + KindName<T>::get() + "]";
    return name.c_str();
}
template <class T>
const char* PagedMap<T>::class_name() const {
    return static_class_name();
}
template <class T>
std::shared_ptr<Object> PagedMap<T>::new_blank() const {
    return std::make_shared<PagedMap<T>>();
}
template <class T>
void PagedMap<T>::visit_fields(FieldVisitor& v) {
    const auto [w, h] = visit_grid_size(v, width_, height_);
    if (w != width_ || h != height_) resize(w, h);
    // Every cell in order, as a grid of the whole map gives them; a visitor that sets a cell writes it.
    // One that changes nothing takes each page's cells in place (the shared page of blank cells too,
    // which it leaves as it is).
    const size_t n = cell_count();
    if constexpr (std::is_same_v<T, int32_t> || std::is_same_v<T, float>) {
        if (!v.changes_values()) {
            for (size_t first = 0; first < n; first += kPageCells) {
                T* page = const_cast<T*>(pages_[first / kPageCells]);
                v.values("cell", std::span<T>(page, std::min<size_t>(kPageCells, n - first)));
            }
            return;
        }
    }
    for (size_t i = 0; i < n; ++i) {
        T c = at(i);
        visit_value(v, "cell", c);
        put_at(i, c);
    }
}

}  // namespace qz7
