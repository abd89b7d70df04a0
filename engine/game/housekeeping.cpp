// Putting the game state into the shape the rules expect, at game start and between turns.
#include "engine/core/error_log.h"
#include "engine/game.h"

namespace qz7 {

void Game::set_unsupplied_naval_units_to_partial_supply() try {
    // Supply must be exactly 0 for a naval unit to be raised; one with any other supply keeps what
    // it has, as do units of other types.
    for (int32_t x = 0; x < map_width; ++x) {
        for (int32_t y = 0; y < map_height; ++y) {
            const Ref<Unit> u = unit_at({x, y});
            if (u && u->type_id == naval_type_id && u->supply == 0) u->set_supply(partial_naval_supply);
        }
    }
} QZ7_ENGINE_GUARD("set_unsupplied_naval_units_to_partial_supply")

void Game::remove_neutral_units_from_unit_map() try {
    // The walk starts at 1 and so passes the major countries too; the test inside the inner loop
    // skips them, together with fully mobilized minors.
    for (int32_t id = 1; id <= last_minor_country_id; ++id) {
        const Ref<Country> owner = country(id);
        for (const Ref<DataMapEntry>& entry : *owner->initial_units_list) {
            if (!is_minor_country_id(id) || owner->mobilization == full_mobilization) continue;
            const MapPosition cell{entry->x, entry->y};
            const Ref<Unit> u = unit_at(cell);
            // The list tells where the country's units began, not what stands there now. The unit
            // found is judged by its own country: that of another minor short of full mobilization
            // goes as well, while a major's unit stays.
            if (u && is_minor_country_id(u->country_id) &&
                country(u->country_id)->mobilization != full_mobilization) {
                remove_unit(cell);
            }
        }
    }
} QZ7_ENGINE_GUARD("remove_neutral_units_from_unit_map")

void Game::remove_inapplicable_activated_decision_events() try {
} QZ7_ENGINE_GUARD("remove_inapplicable_activated_decision_events")

void Game::wipe_out_production_lists_for_surrendered_or_annexed_countries() try {
    for (int32_t id = 1; id <= last_minor_country_id; ++id) {
        const Ref<Country> c = country(id);
        // Either flag is enough, and major countries are covered as well as minors.
        if (c->surrendered || c->annexed) c->production_list->wipe_out();
    }
} QZ7_ENGINE_GUARD("wipe_out_production_lists_for_surrendered_or_annexed_countries")

void Game::set_annexed_countries_to_proper_control() try {
    // Only minors are looked at. Every tile still carrying the annexed country's id passes to its
    // occupier, and the whole map is walked once per annexed minor.
    for (int32_t id = first_minor_country_id; id <= last_minor_country_id; ++id) {
        const Ref<Country> minor = country(id);
        if (!minor->annexed) continue;
        for (int32_t x = 0; x < map_width; ++x) {
            for (int32_t y = 0; y < map_height; ++y) {
                if (tile_at({x, y})->country_id == id) set_new_tile_country_id({x, y}, minor->occupier_id);
            }
        }
    }
} QZ7_ENGINE_GUARD("set_annexed_countries_to_proper_control")

void Game::update_country_unit_morale_status(int32_t country_id, int32_t land_low, int32_t land_high,
                                             int32_t naval_low, int32_t naval_high) try {
    // Row by row: this order decides which unit takes which number of the random stream.
    for (int32_t y = 0; y < map_height; ++y) {
        for (int32_t x = 0; x < map_width; ++x) {
            const Ref<Unit> u = unit_at({x, y});
            if (!u || u->country_id != country_id) continue;
            if (u->type_id == land_type_id || u->type_id == naval_type_id) {
                // The number is drawn before morale is looked at, so a unit whose morale cannot
                // change still uses one up. Moving the draw into the branches below would give
                // later units different numbers.
                const int32_t r = u->type_id == land_type_id ? random_integer(land_low, land_high)
                                                             : random_integer(naval_low, naval_high);
                const float m = u->morale;
                // A gain multiplies morale: with m = 50 and r = 10 the factor is 1.1 and morale
                // becomes 55, subject to the cap below.
                if (r >= 0 && m < morale_ceiling) {
                    const float factor = static_cast<float>(1.0 + r / 100.0);
                    u->set_morale(m * factor);
                } else if (m > morale_loss_floor) {
                    // A loss has a negative r: m = 50 and r = -10 give a change of -5 and morale
                    // 45. Morale at or below the floor is left alone. A gain for a unit already at
                    // the ceiling can also arrive here, and the cap then takes it back.
                    const float change = static_cast<float>(r / 100.0 * m);
                    u->set_morale(m + change);
                }
            }
            // This stands outside the type test, so the country's units of other types are capped
            // too, though they draw no number.
            if (u->morale > morale_ceiling) u->set_morale(morale_ceiling);
        }
    }
} QZ7_ENGINE_GUARD("update_country_unit_morale_status")

void Game::reset_resource_strength_map() try {
    // The grid is replaced, not cleared, so a reference taken earlier goes on showing the old
    // grid.
    resource_strength_map = PagedIntegerMap::make(map_width, map_height);
} QZ7_ENGINE_GUARD("reset_resource_strength_map")

}  // namespace qz7
