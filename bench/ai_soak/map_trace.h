#pragma once
// What the soaks' traces share: the land test, the dates that bound a trace (QZ7_SOAK_TRACE_FROM and
// QZ7_SOAK_TRACE_TO), the squares QZ7_SOAK_TRACE names ("x,y,cells;...") and the text of a cell.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "engine/game.h"

namespace qz7::bench {

inline bool land(Game& g, const MapPosition& p) {
    const Ref<Tile> t = g.tile_at(p);
    return t && (t->type_id == TypeIdConstants::land_tile_type_id ||
                 t->type_id == TypeIdConstants::land_and_water_tile_type_id);
}

// The day a variable names (1915-06-01), or `unset` without it or for a text that is no date.
inline int32_t trace_day_of(const char* variable, int32_t unset) {
    const char* text = std::getenv(variable);
    int year = 0, month = 0, day = 0;
    if (!text) return unset;
    if (std::sscanf(text, "%d-%d-%d", &year, &month, &day) != 3) {
        std::fprintf(stderr, "%s: \"%s\" is no date (1915-06-01); left out\n", variable, text);
        return unset;
    }
    return Date::make(year, month, day).serial();
}

// A cell and how many cells about it a trace prints.
struct TraceSquare {
    int32_t x = 0, y = 0, reach = 0;
};

// The squares QZ7_SOAK_TRACE names, none without it.
inline std::vector<TraceSquare> trace_squares() {
    std::vector<TraceSquare> squares;
    const char* listed = std::getenv("QZ7_SOAK_TRACE");
    if (!listed) return squares;
    std::istringstream in(listed);
    for (std::string square; std::getline(in, square, ';');) {
        TraceSquare q;
        if (std::sscanf(square.c_str(), "%d,%d,%d", &q.x, &q.y, &q.reach) == 3 && q.reach >= 0)
            squares.push_back(q);
        else
            std::fprintf(stderr, "QZ7_SOAK_TRACE: \"%s\" is no \"x,y,cells\"; left out\n", square.c_str());
    }
    return squares;
}

// A cell: its holder and town, and the unit on it with its strength, trench, supply and plan.
inline std::string trace_cell_text(Game& g, MainWindow& window, const MapPosition& p) {
    std::string text = std::to_string(p.x) + "," + std::to_string(p.y);
    if (p.x < 0 || p.y < 0 || p.x >= g.map_width || p.y >= g.map_height) return text + " off the map";
    if (!land(g, p)) return text + " sea";
    text += " " + window.country_names().item(g.tile_at(p)->control_id);
    if (const Ref<Resource> r = g.resource_at(p); r && !r->name.empty()) text += " (" + r->name + ")";
    if (const Ref<Unit> u = g.unit_at(p); u && u->type_id == TypeIdConstants::land_type_id) {
        text += " " + window.country_names().item(u->country_id) + " " + (u->name.empty() ? "-" : u->name) + " " +
                std::to_string(u->strength);
        // How deep it is dug in, which every attack on it is weighed against.
        if (const auto* l = dynamic_cast<const LandUnit*>(u.get()); l && l->entrenchment > 0)
            text += " dug " + std::to_string(l->entrenchment);
        // Its supply, which caps how far it can be brought back to strength where it stands.
        text += " sup " + std::to_string(u->supply);
        // The plan that has the unit, by its script's name or, for the computer's own, its kind and goal.
        if (const Ref<PlanEvent> plan = g.campaign->plan_map->item(p); plan)
            text += " {" + (plan->name.empty() ? "kind " + std::to_string(plan->id) : plan->name) + " > " +
                    std::to_string(plan->goal().x) + "," + std::to_string(plan->goal().y) + "}";
    } else if (u) {
        // A ship in port holds the cell too: no land unit can be placed there.
        text += " ship " + window.country_names().item(u->country_id) + " " + (u->name.empty() ? "-" : u->name);
    }
    return text;
}

}  // namespace qz7::bench
