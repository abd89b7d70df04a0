#pragma once
// The computer's position queries on the range maps: land of the Axis major (1), whose side moves, at
// war with the Allied major (2); enemy places are tiles the Allied major holds. Movement ranges are
// written out as edge lists from the unit's own tile.
#include <initializer_list>

#include "engine/records/events.h"
#include "tests/engine/ranges/range_fixture.h"

namespace qz7::testing {

class PositionGame : public RangeGame {
  public:
    static constexpr P kUnit{6, 6};

    void SetUp() override {
        RangeGame::SetUp();
        at_war(1, 2);
    }

    // A resource of the kind on a tile the Allied major (2) holds, or another holder.
    Ref<Resource> place_held(int32_t kind, P at, int32_t holder = 2) {
        held_by(at, holder);
        const Ref<Resource> r = resource(kind, at);
        r->type_id = 1;
        return r;
    }
    // The unit's own tile first, then the tiles reached, as a movement range lists them.
    static Ref<EdgeRecord> range(std::initializer_list<P> reached) {
        auto edges = make_ref<EdgeRecord>();
        edges->extend(MapEdge::make(kUnit, kUnit, 0.0f));
        float w = 1.0f;
        for (const P& p : reached) edges->extend(MapEdge::make(kUnit, p, w++));
        return edges;
    }
    Ref<PlanEvent> plan(int32_t kind, std::initializer_list<P> goals, int32_t country_id = 1) {
        auto p = make_ref<PlanEvent>();
        p->id = kind;
        p->country_id = country_id;
        p->goal_position_list = positions(goals);
        game->campaign->plan_event_list->extend(p);
        return p;
    }
};

}  // namespace qz7::testing
