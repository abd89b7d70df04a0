// The tiles that hold a resource, in the order of a scan of the map, kept while the layer is not written.
#include "engine/game/resource_cells.h"

#include <algorithm>

#include "engine/core/shortcuts.h"
#include "engine/game.h"

namespace qz7 {

void KeptResourceCells::cells(Game& game, std::vector<MapPosition>& out) {
    out.clear();
    const Ref<ResourceLayer>& layer = game.campaign->resource_map;
    // The plain way walks every tile, as does a layer of another size than the map.
    if (!shortcuts_on() || layer->width() != game.map_width || layer->height() != game.map_height) {
        layer_ = Ref<ResourceLayer>();
        for (int32_t x = 0; x < game.map_width; ++x)
            for (int32_t y = 0; y < game.map_height; ++y)
                if (game.has_resource({x, y})) out.push_back({x, y});
        return;
    }
    if (game.campaign == campaign_ && layer == layer_ && layer->writes() == writes_) {
        out = cells_;
        return;
    }
    cells_.clear();
    const auto width = static_cast<size_t>(game.map_width);
    layer->for_each_held([&](size_t i, const Ref<Resource>&) {
        cells_.push_back({static_cast<int32_t>(i % width), static_cast<int32_t>(i / width)});
    });
    std::sort(cells_.begin(), cells_.end(), before_in_scan);
    campaign_ = game.campaign;
    layer_ = layer;
    writes_ = layer->writes();
    out = cells_;
}

void resource_cells(Game& game, std::vector<MapPosition>& out) {
    if (!game.kept_resource_cells) game.kept_resource_cells = std::make_shared<KeptResourceCells>();
    game.kept_resource_cells->cells(game, out);
}

}  // namespace qz7
