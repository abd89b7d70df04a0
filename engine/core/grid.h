#pragma once
// Map<T>: a two-dimensional grid, x from 0 to width - 1 and y from 0 to height - 1, stored row by row.
// Every access is checked: a position off the grid is a failure, never a stray read.
//
// A grid of references to objects other than tiles (the campaign's layers of rivers, resources,
// units and the like) is kept in pages: on most cells of those layers nothing stands, so a page of
// 64 cells is made only when an object is first put into one of its cells, and the cells of a page
// not made read as void. The tiles fill every cell and stay one row-major block.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/list.h"

namespace qz7 {

class Tile;

// What every grid does the same way: the check of its size, and the visit of its size fields.
inline void check_grid_size(int32_t width, int32_t height) {
    if (width < 0 || height < 0) raise_index_failure("Map size", width < 0 ? width : height, 0, 0x7fffffff);
}
// The size fields as the stored layout has them: the size a reader gives, or the same.
inline std::pair<int32_t, int32_t> visit_grid_size(FieldVisitor& v, int32_t width, int32_t height) {
    v.length("width", width);
    v.length("height", height);
    return {width, height};
}

template <class T>
class Map : public Object {
public:
    // These and the field visit are defined below the class, so that the grids the records hold are
    // compiled once (see engine/records/stored_classes.h).
    static const char* static_class_name();
    const char* class_name() const override;
    std::shared_ptr<Object> new_blank() const override;

    Map() = default;
    Map(int32_t width, int32_t height) { resize(width, height); }
    Map(const Map&) = default;
    Map(Map&&) = default;
    Map& operator=(const Map&) = default;
    Map& operator=(Map&&) = default;
    ~Map() override;
    static Ref<Map<T>> make(int32_t width, int32_t height) { return make_ref<Map<T>>(width, height); }

    int32_t width() const { return width_; }
    int32_t height() const { return height_; }
    bool valid(int32_t x, int32_t y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
    bool valid(const MapPosition& p) const { return valid(p.x, p.y); }

    const T& item(int32_t x, int32_t y) const { return cells_[cell(x, y)]; }
    T& item(int32_t x, int32_t y) { return cells_[cell(x, y)]; }
    const T& item(const MapPosition& p) const { return item(p.x, p.y); }
    void put(const T& v, int32_t x, int32_t y) { cells_[cell(x, y)] = v; }
    void put(const T& v, const MapPosition& p) { put(v, p.x, p.y); }
    void fill(const T& v) { std::fill(cells_.begin(), cells_.end(), v); }

    const std::vector<T>& cells() const { return cells_; }
    // The cells row by row, for the inner loops of walks that keep their positions on the grid.
    T* data() { return cells_.data(); }

    void visit_fields(FieldVisitor& v) override;

private:
    void resize(int32_t width, int32_t height) {
        check_grid_size(width, height);
        width_ = width;
        height_ = height;
        cells_.assign(static_cast<size_t>(width) * static_cast<size_t>(height), T{});
    }
    // Taken into every read and write, as the searches and fills read their grids cell by cell.
    [[gnu::always_inline]] size_t cell(int32_t x, int32_t y) const {
        if (x < 0 || x >= width_) raise_index_failure("Map x", x, 0, width_ - 1);
        if (y < 0 || y >= height_) raise_index_failure("Map y", y, 0, height_ - 1);
        return static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x);
    }

    int32_t width_ = 0;
    int32_t height_ = 0;
    std::vector<T> cells_;
};

template <class T>
Map<T>::~Map() {}

template <class T>
const char* Map<T>::static_class_name() {
    static const std::string name = "MAP[" + KindName<T>::get() + "]";
    return name.c_str();
}
template <class T>
const char* Map<T>::class_name() const {
    return static_class_name();
}
template <class T>
std::shared_ptr<Object> Map<T>::new_blank() const {
    return std::make_shared<Map<T>>();
}
template <class T>
void Map<T>::visit_fields(FieldVisitor& v) {
    const auto [w, h] = visit_grid_size(v, width_, height_);
    if (w != width_ || h != height_) resize(w, h);
    visit_values(v, "cell", cells_);
}

// The paged grid of references (see the top of this file). Reads look the cell up through the page
// table, which points every page not made at one shared page of void references, so a read costs no
// test; a write tests only whether its page is made. Every write that changes a cell is counted: the
// count of the map and that of the write's page take the next number, so that a reader that keeps
// something worked out from the map can tell, by the count it saw, whether the map or a page of it was
// written since.
template <class T>
    requires(!std::is_same_v<T, Tile>)
class Map<Ref<T>> : public Object {
public:
    static constexpr size_t kPageCells = 64;
    struct Page {
        Ref<T> cells[kPageCells];
    };
    static_assert(sizeof(Page) == kPageCells * sizeof(Ref<T>));
    // The cells by row-major index, for the inner loops of walks that keep their positions on the grid
    // (as the pointer to a row-major block is for other grids). A default one names no grid.
    class Cells {
    public:
        Cells() = default;
        const Ref<T>& operator[](size_t i) const { return cell_at(bases_, i); }
        explicit operator bool() const { return bases_ != nullptr; }

    private:
        friend class Map;
        explicit Cells(const uintptr_t* bases) : bases_(bases) {}
        const uintptr_t* bases_ = nullptr;
    };

    // These, the destructor and the field visit are defined below the class (see Map<T>).
    static const char* static_class_name();
    const char* class_name() const override;
    std::shared_ptr<Object> new_blank() const override;

    Map() = default;
    Map(int32_t width, int32_t height) { resize(width, height); }
    Map(const Map& other) : width_(other.width_), height_(other.height_), writes_(other.writes_) {
        table(other.pages_.size());
        written_ = other.written_;
        for (size_t k = 0; k < pages_.size(); ++k)
            if (other.page_made(k)) set_page(k, new Page(*other.pages_[k]));
    }
    // Every page counts as written by the assignment, later than any write of either map before it.
    Map& operator=(const Map& other) {
        if (this != &other) {
            const uint64_t count = std::max(writes_, other.writes_) + 1;
            Map copy(other);
            swap(copy);
            writes_ = count;
            written_.assign(pages_.size(), count);
        }
        return *this;
    }
    ~Map() override;
    static Ref<Map<Ref<T>>> make(int32_t width, int32_t height) { return make_ref<Map<Ref<T>>>(width, height); }

    int32_t width() const { return width_; }
    int32_t height() const { return height_; }
    bool valid(int32_t x, int32_t y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
    bool valid(const MapPosition& p) const { return valid(p.x, p.y); }

    // A cell is read only: it changes through put() and fill(), which count the write.
    const Ref<T>& item(int32_t x, int32_t y) const { return at(cell(x, y)); }
    const Ref<T>& item(const MapPosition& p) const { return item(p.x, p.y); }
    void put(const Ref<T>& v, int32_t x, int32_t y) { put_at(cell(x, y), v); }
    void put(const Ref<T>& v, const MapPosition& p) { put(v, p.x, p.y); }
    void fill(const Ref<T>& v) {
        if (v.is_void()) {
            for (size_t k = 0; k < pages_.size(); ++k)
                if (page_made(k)) {
                    delete pages_[k];
                    set_page(k, void_page());
                    written_[k] = ++writes_;
                }
            return;
        }
        ++writes_;
        for (size_t k = 0; k < pages_.size(); ++k) {
            Page& page = made_page(k);
            for (Ref<T>& c : page.cells) c = v;
            written_[k] = writes_;
        }
        trim_last_page();
    }

    Cells data() const { return Cells(bases_.data()); }
    size_t cell_count() const { return static_cast<size_t>(width_) * static_cast<size_t>(height_); }
    // The pages, row by row: page k holds the cells of row-major index k * kPageCells on. A page not
    // made holds void references only; the last page's cells past the grid are void.
    size_t page_count() const { return pages_.size(); }
    bool page_made(size_t k) const { return pages_[k] != void_page(); }
    const Ref<T>* page(size_t k) const { return pages_[k]->cells; }
    // visit(i, cell) for every cell that holds an object, by row-major index in storage order, as a
    // walk over every cell meets them: visit may write the map, and the cells after the one visited are
    // read as they are then.
    template <class Visit>
    void for_each_held(Visit&& visit) const {
        const size_t n = cell_count();
        for (size_t k = 0; k < pages_.size(); ++k) {
            if (!page_made(k)) continue;
            for (size_t i = k * kPageCells; i < std::min(n, (k + 1) * kPageCells); ++i)
                if (const Ref<T>& c = at(i)) visit(i, c);
        }
    }
    // The count of writes of the map, and the count it had at the last write of page k (0: none).
    uint64_t writes() const { return writes_; }
    uint64_t page_written(size_t k) const { return written_[k]; }

    void visit_fields(FieldVisitor& v) override;

private:
    // Taken into every read and write, as the searches and fills read their grids cell by cell.
    [[gnu::always_inline]] size_t cell(int32_t x, int32_t y) const {
        if (x < 0 || x >= width_) raise_index_failure("Map x", x, 0, width_ - 1);
        if (y < 0 || y >= height_) raise_index_failure("Map y", y, 0, height_ - 1);
        return static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x);
    }
    // The page of void references that stands for every page not made. It is never written, and never
    // freed, so that no grid outlives it.
    static Page* void_page() {
        static Page* const page = new Page;
        return page;
    }
    // Page k's base is its address less the bytes of the k * kPageCells cells before it, so that a
    // read by row-major index adds the index's bytes to the one base it loads.
    static const Ref<T>& cell_at(const uintptr_t* bases, size_t i) {
        return *reinterpret_cast<const Ref<T>*>(bases[i / kPageCells] + i * sizeof(Ref<T>));
    }
    const Ref<T>& at(size_t i) const { return cell_at(bases_.data(), i); }
    void set_page(size_t k, Page* page) {
        pages_[k] = page;
        bases_[k] = reinterpret_cast<uintptr_t>(page) - k * sizeof(Page);
    }
    void table(size_t pages) {
        pages_.assign(pages, void_page());
        bases_.resize(pages);
        for (size_t k = 0; k < pages; ++k) set_page(k, void_page());
    }
    // A write of what the cell holds already changes nothing and is not counted.
    void put_at(size_t i, const Ref<T>& v) {
        const size_t k = i / kPageCells;
        if (at(i) == v) return;
        made_page(k).cells[i % kPageCells] = v;
        written_[k] = ++writes_;
    }
    Page& made_page(size_t k) {
        if (!page_made(k)) set_page(k, new Page);
        return *pages_[k];
    }
    // The last page's cells past the grid stay void, as a page made by a write of one cell has them.
    void trim_last_page() {
        const size_t n = cell_count();
        if (pages_.empty() || !page_made(pages_.size() - 1)) return;
        for (size_t i = n; i < pages_.size() * kPageCells; ++i) pages_.back()->cells[i % kPageCells].reset();
    }
    void drop_pages() {
        for (Page*& p : pages_)
            if (p != void_page()) delete p;
        pages_.clear();
        bases_.clear();
    }
    void swap(Map& other) {
        std::swap(width_, other.width_);
        std::swap(height_, other.height_);
        std::swap(writes_, other.writes_);
        pages_.swap(other.pages_);
        bases_.swap(other.bases_);
        written_.swap(other.written_);
    }
    void resize(int32_t width, int32_t height) {
        check_grid_size(width, height);
        drop_pages();
        width_ = width;
        height_ = height;
        const size_t pages = (cell_count() + kPageCells - 1) / kPageCells;
        table(pages);
        ++writes_;
        written_.assign(pages, writes_);
    }

    int32_t width_ = 0;
    int32_t height_ = 0;
    uint64_t writes_ = 0;
    std::vector<Page*> pages_;
    std::vector<uintptr_t> bases_;
    std::vector<uint64_t> written_;
};

template <class T>
    requires(!std::is_same_v<T, Tile>)
Map<Ref<T>>::~Map() {
    drop_pages();
}
template <class T>
    requires(!std::is_same_v<T, Tile>)
const char* Map<Ref<T>>::static_class_name() {
    static const std::string name = "MAP[" + KindName<Ref<T>>::get() + "]";
    return name.c_str();
}
template <class T>
    requires(!std::is_same_v<T, Tile>)
const char* Map<Ref<T>>::class_name() const {
    return static_class_name();
}
template <class T>
    requires(!std::is_same_v<T, Tile>)
std::shared_ptr<Object> Map<Ref<T>>::new_blank() const {
    return std::make_shared<Map<Ref<T>>>();
}
template <class T>
    requires(!std::is_same_v<T, Tile>)
void Map<Ref<T>>::visit_fields(FieldVisitor& v) {
    const auto [w, h] = visit_grid_size(v, width_, height_);
    if (w != width_ || h != height_) resize(w, h);
    // Every cell in order, as the stored layout has them; a visitor that sets a cell writes it. One
    // that changes nothing reads the cells in place (the shared page of void cells too, which it
    // leaves as it is).
    const size_t n = cell_count();
    if (!v.changes_values()) {
        // A page's objects at a time.
        Object* targets[kPageCells];
        for (size_t first = 0; first < n; first += kPageCells) {
            const size_t run = std::min(kPageCells, n - first);
            for (size_t i = 0; i < run; ++i) targets[i] = at(first + i).get();
            v.referenced("cell", T::static_class_name(), std::span<Object* const>(targets, run));
        }
        return;
    }
    for (size_t i = 0; i < n; ++i) {
        Ref<T> c = at(i);
        visit_value(v, "cell", c);
        put_at(i, c);
    }
}

}  // namespace qz7
