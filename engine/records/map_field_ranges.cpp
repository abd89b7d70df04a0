// The ranges of the map's objects: tiles, terrain, resources and fortifications.
#include "engine/records/field_range_table.h"

namespace qz7::field_range_table {

void add_map_object_ranges(const RangeAdder& add) {
    // Map objects. A frame index picks a picture of the layer's sheet; an edge is a bit per side; a
    // cost of -1 marks impassable terrain.
    add("GAME_OBJECT", "", {{"type_id", 0, 3}, {"index", 0, 65535}});
    add("MAP_OBJECT", "GAME_OBJECT", {{"movement_cost", -1, kMostTurns}});
    // A tile's edge also carries its outline, the four bits above the sixteenth.
    add("TILE", "MAP_OBJECT", {country("country_id"), country("control_id"), {"edge_id", 0, 0xFFFFF}});
    add("TERRAIN", "MAP_OBJECT", {{"id", 0, 255}, {"edge_id", 0, kAllSides}});
    add("RESOURCE", "TERRAIN", {{"strength", 0, kMostUnitStrength}, {"level", 0, kMostResearchLevel}});
    add("FORTIFICATION", "RESOURCE", {});
}

}  // namespace qz7::field_range_table
