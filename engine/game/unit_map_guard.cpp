// The unit map guard: the first occupant of each touched tile, put back last touched first.
#include "engine/game/unit_map_guard.h"

#include <exception>

#include "engine/game.h"

namespace qz7 {

UnitMapGuard::UnitMapGuard(Game& game) : game_(game), uncaught_(std::uncaught_exceptions()) {}

UnitMapGuard::~UnitMapGuard() noexcept(false) {
    try {
        restore();
    } catch (...) {
        if (std::uncaught_exceptions() <= uncaught_) throw;
    }
}

void UnitMapGuard::remember(const MapPosition& position) {
    for (const auto& [p, occupant] : first_occupants_) {
        if (p == position) return;
    }
    // unit_at checks the position, so a tile off the map fails before anything changes.
    first_occupants_.emplace_back(position, game_.unit_at(position));
}

void UnitMapGuard::lift(const MapPosition& position) {
    remember(position);
    game_.remove_unit(position);
}

void UnitMapGuard::place(const Ref<Unit>& a_unit, const MapPosition& position) {
    remember(position);
    game_.add_unit(a_unit, position);
}

void UnitMapGuard::restore() {
    // Every tile is tried even when one fails; the first failure goes on.
    std::exception_ptr failure;
    while (!first_occupants_.empty()) {
        const auto [position, occupant] = first_occupants_.back();
        first_occupants_.pop_back();
        try {
            if (game_.unit_at(position) != occupant) {
                if (occupant)
                    game_.add_unit(occupant, position);
                else
                    game_.remove_unit(position);
            }
        } catch (...) {
            if (!failure) failure = std::current_exception();
        }
    }
    if (failure) std::rethrow_exception(failure);
}

}  // namespace qz7
