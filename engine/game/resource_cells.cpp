// The tiles that hold a resource, in the order of a scan of the map, kept while the layer's bytes stay.
#include "engine/game/resource_cells.h"

#include <algorithm>
#include <cstring>

#include "engine/core/shortcuts.h"
#include "engine/game.h"

namespace qz7 {

void KeptResourceCells::cells(Game& game, std::vector<MapPosition>& out) {
    out.clear();
    const Ref<Map<Ref<Resource>>>& layer = game.campaign->resource_map;
    // The plain way walks every tile, as does a layer of another size than the map.
    if (!shortcuts_on() || layer->width() != game.map_width || layer->height() != game.map_height) {
        layer_ = Ref<Map<Ref<Resource>>>();
        for (int32_t x = 0; x < game.map_width; ++x)
            for (int32_t y = 0; y < game.map_height; ++y)
                if (game.has_resource({x, y})) out.push_back({x, y});
        return;
    }
    const std::vector<Ref<Resource>>& cells = layer->cells();
    const size_t size = cells.size() * sizeof(Ref<Resource>);
    const void* bytes = static_cast<const void*>(cells.data());
    if (game.campaign == campaign_ && layer == layer_ && bytes_.size() == size &&
        (size == 0 || std::memcmp(bytes_.data(), bytes, size) == 0)) {
        out = cells_;
        return;
    }
    cells_.clear();
    const auto width = static_cast<size_t>(game.map_width);
    for (size_t i = 0; i < cells.size(); ++i)
        if (!cells[i].is_void()) cells_.push_back({static_cast<int32_t>(i % width), static_cast<int32_t>(i / width)});
    std::sort(cells_.begin(), cells_.end(),
              before_in_scan);
    campaign_ = game.campaign;
    layer_ = layer;
    bytes_.resize(size);
    if (size != 0) std::memcpy(bytes_.data(), bytes, size);
    out = cells_;
}

void resource_cells(Game& game, std::vector<MapPosition>& out) {
    if (!game.kept_resource_cells) game.kept_resource_cells = std::make_shared<KeptResourceCells>();
    game.kept_resource_cells->cells(game, out);
}

}  // namespace qz7
