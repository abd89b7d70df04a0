#pragma once
// What the filling of garrison positions and the cover of towns ask of a candidate unit, beside the
// rules of the protective move: the order of kinds they try and when a unit may leave its tile.
#include <cstdint>
#include <functional>
#include <optional>

#include "engine/core/ref.h"
#include "engine/records/small_records.h"

namespace qz7 {

class Game;
class LandUnit;
class MainWindow;
class Unit;

// The readiest of the units offered, from a readiness above nothing; the first offered on a tie.
class ReadiestUnit {
  public:
    void offer(Game& g, const MapPosition& position, const Ref<LandUnit>& u);
    const std::optional<MapPosition>& chosen() const { return chosen_; }

  private:
    float best_ = 0.0f;
    std::optional<MapPosition> chosen_;
};

// Each land unit of the side and kind that the range queries find within a march of the target, in
// their order, handed over with its movement range in the window's unit_movement_list.
void for_each_marcher(MainWindow& w, const MapPosition& target, int32_t kind,
                      const std::function<void(const MapPosition&, const Ref<LandUnit>&)>& take);

// The garrisons' order of kinds: garrisons first, then up to tank groups; airships only in the era
// of trenches. The kind after `kind`, past tank groups 13.
int32_t next_garrison_kind(Game& g, int32_t kind);
// The towns' order: tank groups first, then from garrisons up to `last` (airships only in the era of
// trenches). The kind after `kind`, or 13 when the order ends.
int32_t next_town_kind(Game& g, int32_t kind, int32_t last);

// Engineers at work on a fortification and paratroops made ready for a drop stay where they are.
bool busy_where_it_stands(const Unit& u);
// A garrison candidate leaves a village, city or capital only when no enemy ground unit can reach it.
bool leaves_place_for_garrison(Game& g, const Unit& u, const MapPosition& position);
// A town's candidate never leaves a capital, nor a town or stronghold an enemy ground unit can reach.
bool leaves_place_for_town(Game& g, const Unit& u, const MapPosition& position);

}  // namespace qz7
