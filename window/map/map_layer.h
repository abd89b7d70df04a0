#pragma once
// A map grid of the campaign as one layer of the map painter: it reads the object of a cell and keeps
// the grid's identity, which tells the painter which layer it paints (a copy with equal contents is a
// different layer).
#include "app/main_window.h"
#include "engine/core/grid.h"
#include "engine/records/game_object.h"

namespace qz7 {

class MainWindow::MapLayer {
  public:
    template <class T>
        requires std::is_base_of_v<GameObject, T>
    MapLayer(const Ref<Map<Ref<T>>>& grid)  // NOLINT: every grid of objects is a layer
        : grid_(grid.get()), width_(grid->width()), height_(grid->height()), read_(&read_cell<T>) {}

    const void* identity() const { return grid_; }
    template <class T>
    bool is(const Ref<T>& grid) const {
        return grid_ == static_cast<const void*>(grid.get());
    }
    int32_t width() const { return width_; }
    int32_t height() const { return height_; }
    // The object of the cell, null for an empty cell; a cell off the grid is a failure.
    GameObject* cell(int32_t x, int32_t y) const { return read_(grid_, x, y); }

  private:
    template <class T>
    static GameObject* read_cell(const void* grid, int32_t x, int32_t y) {
        return static_cast<const Map<Ref<T>>*>(grid)->item(x, y).get();
    }
    const void* grid_;
    int32_t width_, height_;
    GameObject* (*read_)(const void*, int32_t, int32_t);
};

}  // namespace qz7
