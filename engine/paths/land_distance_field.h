#pragma once
// Every goal's land distance from one start, as Game::calculate_land_distance gives each: made by one
// flood (Game::calculate_land_distance_field) for the searches that ask the distance of many goals.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <vector>

#include "engine/core/values.h"

namespace qz7 {

class LandDistanceField {
  public:
    LandDistanceField(int32_t width, int32_t height)
        : width_(width),
          height_(height),
          costs_(static_cast<size_t>(width) * static_cast<size_t>(height), kNotTaken) {}

    // The distance to p: the cost p had when the flood first took it; a goal the flood never took gets
    // the cost of the last tile it took, as the search for that goal alone ends.
    int32_t to(const MapPosition& p) const {
        const int32_t cost = costs_[index(p)];
        return cost == kNotTaken ? last_ : cost;
    }
    void take(const MapPosition& p, int32_t cost) {
        int32_t& at = costs_[index(p)];
        if (at == kNotTaken) at = cost;
    }
    void end(int32_t last_cost) { last_ = last_cost; }

  private:
    static constexpr int32_t kNotTaken = -1;
    size_t index(const MapPosition& p) const {
        if (p.x < 0 || p.y < 0 || p.x >= width_ || p.y >= height_)
            throw std::out_of_range("position off the map");
        return static_cast<size_t>(p.y) * static_cast<size_t>(width_) + static_cast<size_t>(p.x);
    }
    int32_t width_, height_;
    std::vector<int32_t> costs_;
    int32_t last_ = 0;
};

}  // namespace qz7
