// The towns that changed hands while the computer played: their holders are kept when its turn begins,
// and the player's turn summary names, for each country that holds towns of the other side now, the
// named towns it took. The computer's captures leave no line of their own.
#include <algorithm>

#include "app/main_window.h"
#include "engine/game.h"
#include "turn/turn_guard.h"

namespace qz7 {

namespace {

bool counted_town(const Ref<Resource>& r) {
    if (!r || r->name.empty()) return false;
    return r->id == Game::port_id || r->id == Game::village_id || r->id == Game::city_id ||
           r->id == Game::capital_id;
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
    // One line for each country that took towns, listed in map order: the countries of the computer's
    // side first, then those of the player's side that took towns back.
    std::vector<std::pair<int32_t, std::string>> takers;
    for (const auto& [p, before] : town_holders_at_computer_turn) {
        const Ref<Resource> r = c.resource_map->item(p);
        if (!counted_town(r)) continue;
        const int32_t now = g.tile_at(p)->control_id;
        if (g.country(now)->alignment == g.country(before)->alignment) continue;
        auto it = std::find_if(takers.begin(), takers.end(), [&](const auto& t) { return t.first == now; });
        if (it == takers.end())
            takers.emplace_back(now, r->name);
        else
            it->second += ", " + r->name;
    }
    town_holders_at_computer_turn.clear();
    const int32_t player_side = c.axis_turn ? Game::axis_alignment : Game::allied_alignment;
    std::stable_partition(takers.begin(), takers.end(),
                          [&](const auto& t) { return g.country(t.first)->alignment != player_side; });
    const Array<std::string> names = country_names();
    const std::string took = localized_text("#TOOK=");
    for (const auto& [id, towns] : takers) activity_summary_list.push_back({names.item(id) + " " + took + " " + towns, id});
} QZ7_TURN_GUARD("list_towns_changed_hands")

}  // namespace qz7
