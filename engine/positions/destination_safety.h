#pragma once
// What the search for the tile nearest a desired destination asks of a candidate tile before it
// lets a unit of the side to move stop there: the threats around the tile and the rules of each
// kind of unit that combine them. The tests are pure queries; the cheap ones come first, and each
// flood runs only when the tests before it in its rule have passed.
#include <cstdint>

#include "engine/core/ref.h"
#include "engine/records/small_records.h"

namespace qz7 {

class Game;
class Unit;

// The kinds of unit that the search treats alike.
enum class DestinationGroup {
    headquarters,
    support,
    air_fleet,
    other_air,
    capital_ship,
    submarine,
    transport,
    amphibious_transport,
    ground,
};

DestinationGroup destination_group(const Game& game, const Unit& unit);
bool flying_group(DestinationGroup group);

class DestinationSafety {
  public:
    DestinationSafety(Game& game, const Ref<Unit>& unit, bool require_air_supply);

    // The rules of the path and movement passes, and of the operate pass (land units only).
    bool fit_for_move(const MapPosition& q, bool avoid_threats);
    bool fit_for_operate(const MapPosition& q, bool avoid_threats);

    DestinationGroup group() const { return group_; }

  private:
    // How an enemy air fleet in reach may be borne: which second test confirms it and whether the
    // friendly cover must reach by its strike range.
    enum class AirCover { capital_ship, transport, ground_move, ground_operate };

    bool exposed(const MapPosition& q);
    bool stronghold(const MapPosition& q);
    bool supplied(const MapPosition& q);
    bool weak_coast(const MapPosition& q);
    bool land_threat(const MapPosition& q);
    bool covered_stronghold(const MapPosition& q);
    bool land_safe(const MapPosition& q);
    bool shore_threat(const MapPosition& q);
    bool own_kind_neighbour(const MapPosition& q);
    bool enemy_air_fleet_in_reach(const MapPosition& q);
    bool enemy_bomber_in_reach(const MapPosition& q);
    bool friendly_air_cover(const MapPosition& q, bool strike_range_only);
    bool air_check(const MapPosition& q, AirCover cover);
    bool bomber_check(const MapPosition& q);
    bool hostile_port(const MapPosition& q);
    bool safe_ground(const MapPosition& q) { return !exposed(q) || stronghold(q); }

    Game& game_;
    Ref<Unit> unit_;
    DestinationGroup group_;
    bool require_air_supply_;
};

}  // namespace qz7
