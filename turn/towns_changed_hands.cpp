// The towns that changed hands while the computer played: their holders are kept when its turn begins,
// and the player's turn summary names, for each country whose army took towns of the other side, the
// named towns it took, and the country holding them when that is another. The computer's captures
// leave no line of their own.
#include <algorithm>

#include "app/main_window.h"
#include "engine/game.h"
#include "turn/turn_guard.h"

namespace qz7 {

namespace {

// A named town of any kind: a port, a village, a city, a capital or a fortress. Mines, oil fields and
// field fortifications are no towns.
bool counted_town(const Ref<Resource>& r) {
    if (!r || r->name.empty()) return false;
    return r->id == Game::port_id || Game::is_city_resource_id(r->id);
}

}  // namespace

void MainWindow::keep_town_holders() try {
    Game& g = *game;
    const Campaign& c = *g.campaign;
    town_holders_at_computer_turn.clear();
    for (int32_t y = 0; y < c.resource_map->height(); ++y)
        for (int32_t x = 0; x < c.resource_map->width(); ++x) {
            const MapPosition p{x, y};
            if (counted_town(c.resource_map->item(p)))
                town_holders_at_computer_turn.emplace_back(p, g.tile_at(p)->control_id);
        }
} QZ7_TURN_GUARD("keep_town_holders")

void MainWindow::list_towns_changed_hands() try {
    Game& g = *game;
    const Campaign& c = *g.campaign;
    // One line for each country whose army took towns, listed in map order: the countries of the
    // computer's side first, then those of the player's side that took towns back. A minor's
    // conquests are held by its commander: the line names both ("Serbia took Szeged for Russia").
    struct Taker {
        int32_t army = 0;
        int32_t holder = 0;
        std::string towns;
    };
    std::vector<Taker> takers;
    for (const auto& [p, before] : town_holders_at_computer_turn) {
        const Ref<Resource> r = c.resource_map->item(p);
        if (!counted_town(r)) continue;
        const int32_t now = g.tile_at(p)->control_id;
        if (g.country(now)->alignment == g.country(before)->alignment) continue;
        // A town handed to a country out of the war (a surrender's returns) was taken by no side.
        if (g.country(now)->alignment == Game::neutral_alignment) continue;
        // The army that took the town is the tile's auxiliary holder, when it fights on the holder's side.
        int32_t army = c.control_map->item(p);
        if (army < 1 || army > 65 || army == Game::neutral_country_id ||
            g.country(army)->alignment != g.country(now)->alignment)
            army = now;
        auto it = std::find_if(takers.begin(), takers.end(),
                               [&](const Taker& t) { return t.holder == now && t.army == army; });
        if (it == takers.end())
            takers.push_back({army, now, r->name});
        else
            it->towns += ", " + r->name;
    }
    town_holders_at_computer_turn.clear();
    const int32_t player_side = c.axis_turn ? Game::axis_alignment : Game::allied_alignment;
    std::stable_partition(takers.begin(), takers.end(),
                          [&](const Taker& t) { return g.country(t.holder)->alignment != player_side; });
    const Array<std::string> names = country_names();
    const std::string took = localized_text("#TOOK=");
    const std::string for_holder = localized_text("#TOOK_FOR=");
    for (const Taker& t : takers) {
        std::string line = names.item(t.army) + " " + took + " " + t.towns;
        if (t.army != t.holder) line += " " + for_holder + " " + names.item(t.holder);
        activity_summary_list.push_back({line, t.army});
    }
} QZ7_TURN_GUARD("list_towns_changed_hands")

}  // namespace qz7
