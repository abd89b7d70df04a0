#pragma once
// The political status line of a tile in the map-object panels: liberated, surrendered, occupied, or
// the owner's side with its mobilization.
#include <string>

#include "engine/core/array.h"

namespace qz7 {

class MainWindow;
class Tile;

// `side_names` names the alignments 0 to 2. A tile of the sea (owner 0) has no status: "".
std::string tile_status_text(MainWindow& window, const Tile& tile, const Array<std::string>& side_names);

}  // namespace qz7
