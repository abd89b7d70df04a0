#pragma once
// A stretch in which a routine changes the unit map for a moment: a unit tried on another tile to
// see what it would cover, units lifted off tiles a search must see empty. Every change goes
// through add_unit and remove_unit, so the kept movement answers hear of it, and every tile touched
// gets back the unit it held when the guard first touched it, however the stretch ends.
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/ref.h"
#include "engine/records/small_records.h"

namespace qz7 {

class Game;
class Unit;

class UnitMapGuard {
  public:
    explicit UnitMapGuard(Game& game);
    // Puts every touched tile back. A failure there goes on to the caller unless another one is on
    // its way out already.
    ~UnitMapGuard() noexcept(false);
    UnitMapGuard(const UnitMapGuard&) = delete;
    UnitMapGuard& operator=(const UnitMapGuard&) = delete;

    // The tile stands empty until the guard ends.
    void lift(const MapPosition& position);
    // The unit stands on the tile until the guard ends, in place of whatever stood there.
    void place(const Ref<Unit>& a_unit, const MapPosition& position);
    // Puts every touched tile back now; the guard may be used again afterwards.
    void restore();

  private:
    void remember(const MapPosition& position);

    Game& game_;
    std::vector<std::pair<MapPosition, Ref<Unit>>> first_occupants_;
    int uncaught_;
};

}  // namespace qz7
