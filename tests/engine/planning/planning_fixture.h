#pragma once
// Maps for the computer's assessment: the range queries' land map (every cell the Axis major's at
// cost 1, the Axis side moving), with the east columns given to the Allied major, and helpers for
// units with combat values, the power and tactical grids and plans.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "tests/engine/ranges/range_fixture.h"

namespace qz7::testing {

// A minor country, neutral and unmobilized until a test says otherwise.
constexpr int32_t kMinor = 10;
// Resource kinds the assessment tells apart (the port and the city: tests/engine/game/game_fixture.h).
constexpr int32_t kOil = 1;
constexpr int32_t kMine = 2;
constexpr int32_t kFortification = 6;

class PlanningGame : public RangeGame {
  public:
    // Columns from x on are the Allied major's.
    void allied_from(int32_t x) {
        for (int32_t cx = x; cx < game->map_width; ++cx) {
            for (int32_t y = 0; y < game->map_height; ++y) tile({cx, y}).country_id = tile({cx, y}).control_id = 2;
        }
    }
    template <class T = Unit>
    Ref<T> put(int32_t unit_type, int32_t country_id, P at, float o = 0.0f, float d = 0.0f, float sr = 0.0f) {
        auto u = place<T>(unit_type, country_id, at);
        u->combat_target_info->o = o;
        u->combat_target_info->d = d;
        u->combat_target_info->sr = sr;
        return u;
    }
    // Fresh power grids holding the given values, so the tactical maps can be read off them.
    void powers(std::initializer_list<std::pair<P, std::pair<float, float>>> values) {
        game->offensive_power_map = PagedRealMap::make(game->map_width, game->map_height);
        game->defensive_power_map = PagedRealMap::make(game->map_width, game->map_height);
        for (const auto& [p, v] : values) {
            game->offensive_power_map->put(v.first, p);
            game->defensive_power_map->put(v.second, p);
        }
    }
    void grids(Ref<PagedRealMap> Game::*threat, Ref<PagedRealMap> Game::*defence,
               std::initializer_list<std::pair<P, std::pair<float, float>>> values) {
        (*game).*threat = PagedRealMap::make(game->map_width, game->map_height);
        (*game).*defence = PagedRealMap::make(game->map_width, game->map_height);
        for (const auto& [p, v] : values) {
            ((*game).*threat)->put(v.first, p);
            ((*game).*defence)->put(v.second, p);
        }
    }
    static float at(const Ref<PagedRealMap>& map, P p) { return map->item(p); }

    // Every cell of the unit map, to compare a map with itself before and after.
    std::vector<Ref<Unit>> unit_cells() const {
        const Map<Ref<Unit>>& units = *game->campaign->unit_map;
        std::vector<Ref<Unit>> cells;
        for (int32_t y = 0; y < units.height(); ++y)
            for (int32_t x = 0; x < units.width(); ++x) cells.push_back(units.item(x, y));
        return cells;
    }

    static Ref<PlanEvent> plan(int32_t country_id, int32_t id, std::initializer_list<P> goals, int32_t size = 0) {
        auto list = make_ref<List<MapPosition>>();
        for (const P& g : goals) list->extend(g);
        auto p = PlanEvent::make(Ref<Object>(), "", "", 0, false, 0, country_id, 0, id, 0, 0, 0, 0, 0, 0, list,
                                 Date(), 0, false, make_ref<List<MapPosition>>(), Ref<TacticalConditionList>(),
                                 Ref<Mobilization2ConditionList>(), Ref<Mobilization2ConditionList>(),
                                 Ref<GlobalVariableStruct>(), Ref<LinkStruct>());
        p->size = size;
        return p;
    }
    List<Ref<PlanEvent>>& plans() { return *game->campaign->plan_event_list; }
};

}  // namespace qz7::testing
