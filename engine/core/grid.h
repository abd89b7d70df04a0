#pragma once
// Map<T>: a two-dimensional grid, x from 0 to width - 1 and y from 0 to height - 1, stored row by row.
// Every access is checked: a position off the grid is a failure, never a stray read.
#include <string>
#include <vector>

#include "engine/core/list.h"

namespace qz7 {

template <class T>
class Map : public Object {
public:
    static const char* static_class_name() {
        static const std::string name = "MAP[" + KindName<T>::get() + "]";
        return name.c_str();
    }
    const char* class_name() const override { return static_class_name(); }
    std::shared_ptr<Object> new_blank() const override { return std::make_shared<Map<T>>(); }

    Map() = default;
    Map(int32_t width, int32_t height) { resize(width, height); }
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

    void visit_fields(FieldVisitor& v) override {
        int32_t w = width_;
        int32_t h = height_;
        v.length("width", w);
        v.length("height", h);
        if (w != width_ || h != height_) resize(w, h);
        for (T& c : cells_) visit_value(v, "cell", c);
    }

private:
    void resize(int32_t width, int32_t height) {
        if (width < 0 || height < 0) raise_index_failure("Map size", width < 0 ? width : height, 0, 0x7fffffff);
        width_ = width;
        height_ = height;
        cells_.assign(static_cast<size_t>(width) * static_cast<size_t>(height), T{});
    }
    size_t cell(int32_t x, int32_t y) const {
        if (x < 0 || x >= width_) raise_index_failure("Map x", x, 0, width_ - 1);
        if (y < 0 || y >= height_) raise_index_failure("Map y", y, 0, height_ - 1);
        return static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x);
    }

    int32_t width_ = 0;
    int32_t height_ = 0;
    std::vector<T> cells_;
};

}  // namespace qz7
