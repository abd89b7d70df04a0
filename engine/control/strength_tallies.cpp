// Unit and resource counts by country and side, for the reports, the war map and surrender.
#include <array>

#include "engine/core/error_log.h"
#include "engine/game.h"

namespace qz7 {

namespace {

using StrengthCounter = int32_t MilitaryStrengthStruct::*;
using ResourceCounter = int32_t ResourceData::*;

// The counter of each unit type. Several carry another type's name (cavalry counts as anti-tank,
// airships as rockets, garrisons as guards, rail guns with artillery); the reports read them so.
constexpr std::array<StrengthCounter, 24> type_counters = {
    &MilitaryStrengthStruct::num_hq,           &MilitaryStrengthStruct::num_guard,
    &MilitaryStrengthStruct::num_corps,        &MilitaryStrengthStruct::num_army,
    &MilitaryStrengthStruct::num_commando,     &MilitaryStrengthStruct::num_engineers,
    &MilitaryStrengthStruct::num_paratroops,   &MilitaryStrengthStruct::num_anti_tank,
    &MilitaryStrengthStruct::num_anti_air,     &MilitaryStrengthStruct::num_artillery,
    &MilitaryStrengthStruct::num_artillery,    &MilitaryStrengthStruct::num_rockets,
    &MilitaryStrengthStruct::num_tank_group,   &MilitaryStrengthStruct::num_air_fleet,
    &MilitaryStrengthStruct::num_tactical_bombers, &MilitaryStrengthStruct::num_strategic_bombers,
    &MilitaryStrengthStruct::num_battleship,   &MilitaryStrengthStruct::num_cruiser,
    &MilitaryStrengthStruct::num_destroyer,    &MilitaryStrengthStruct::num_carrier,
    &MilitaryStrengthStruct::num_sub,          &MilitaryStrengthStruct::num_partisans,
    &MilitaryStrengthStruct::num_transport,    &MilitaryStrengthStruct::num_amphibious_transport,
};

// Indexed directly by a resource's id, so the order here must follow the ids: id 0 raises num_port
// and id 5 raises num_capital. A new resource kind needs its entry at the place of its id.
constexpr std::array<ResourceCounter, 8> resource_counters = {
    &ResourceData::num_port,    &ResourceData::num_oil,     &ResourceData::num_mine,
    &ResourceData::num_village, &ResourceData::num_city,    &ResourceData::num_capital,
    &ResourceData::num_fortification, &ResourceData::num_fortress,
};

bool is_air_id(int32_t id) {
    return id == Game::airships_id || id == Game::air_fleet_id || id == Game::tactical_bombers_id ||
           id == Game::strategic_bombers_id;
}

// Tests an inclusive range, so it relies on the warship ids running on without a gap from
// battleship to sub; the matching counters fill places 16 to 20 of type_counters.
bool is_naval_id(int32_t id) { return id >= Game::battleship_id && id <= Game::sub_id; }

// Only the counter of a type that the unit's class can be: a naval unit of a land type, or a land
// unit of a warship type, raises its class total alone. Transports count as land either way.
void count_unit(MilitaryStrengthStruct& record, const Unit& u) {
    // The id is used as an index only when the condition passed in holds, so each caller must pass
    // a condition that keeps it inside type_counters.
    const auto type_counter = [&](bool applies) {
        if (applies) ++(record.*type_counters[static_cast<size_t>(u.id)]);
    };
    // The order of the branches matters: the unit's class is settled before its id is looked at,
    // so a naval unit with an air id raises num_naval and never num_air.
    if (u.type_id == Game::naval_type_id && !Game::is_transport_id(u.id)) {
        ++record.num_naval;
        type_counter(is_naval_id(u.id));
    } else if (u.type_id == Game::naval_type_id) {
        ++record.num_land;
        type_counter(true);
    } else if (dynamic_cast<const LandUnit*>(&u) == nullptr) {
        // A unit that is neither of the naval type nor a LandUnit object is left out of the class
        // totals too.
        return;
    } else if (is_air_id(u.id)) {
        ++record.num_air;
        type_counter(true);
    } else {
        ++record.num_land;
        // An id outside the range still counts in num_land but never reaches the table. For
        // example, id 2 raises num_land and num_corps.
        type_counter(u.id >= 0 && u.id < Game::unit_type_count && !is_naval_id(u.id));
    }
}

// Chooses which country an occupied tile's resource counts for: the one that owns the territory or
// the one that holds it now.
enum class TileField { owner, controller };

// Adds to the record already in the array and never clears it, so a second run without a fresh
// record doubles the figures. The reference is shared with the array, so nothing has to be put
// back.
void count_resources(Game& game, int32_t id, TileField field) {
    const Ref<ResourceData> record = game.resource_info_array->item(id);
    for (int32_t x = 0; x < game.map_width; ++x) {
        for (int32_t y = 0; y < game.map_height; ++y) {
            const Ref<Resource> r = game.resource_at({x, y});
            if (r.is_void()) continue;
            const Ref<Tile> t = game.tile_at({x, y});
            if ((field == TileField::owner ? t->country_id : t->control_id) != id) continue;
            if (r->id >= 0 && r->id < Game::resource_type_count) ++((*record).*resource_counters[static_cast<size_t>(r->id)]);
        }
    }
}

// Gives the side's majors new records before counting, because the count only adds. Records of
// countries outside that side or range stay as they were.
void side_military_strength(Game& game, int32_t alignment) {
    for (int32_t i = Game::first_major_country_id; i <= Game::last_major_country_id; ++i) {
        if (game.alignment_of(i) == alignment) game.military_strength_info_array->put(MilitaryStrengthStruct::make(), i);
    }
    for (int32_t i = Game::first_major_country_id; i <= Game::last_major_country_id; ++i) {
        if (game.alignment_of(i) == alignment) game.calculate_military_strength_by_control(i);
    }
}

// Counts by controller, so a resource on a tile owned by country 3 but held by major 5 goes to 5.
void side_resources(Game& game, int32_t alignment) {
    for (int32_t i = Game::first_major_country_id; i <= Game::last_major_country_id; ++i) {
        if (game.alignment_of(i) == alignment) game.resource_info_array->put(ResourceData::make(), i);
    }
    for (int32_t i = Game::first_major_country_id; i <= Game::last_major_country_id; ++i) {
        if (game.alignment_of(i) == alignment) game.calculate_number_of_resources_by_control(i);
    }
}

}  // namespace

// Counts by the unit's own country, not by who controls it, and returns the number without
// touching the stored records.
int32_t Game::calculate_number_of_land_units(int32_t country_id, bool home_only) try {
    int32_t n = 0;
    for (int32_t x = 0; x < map_width; ++x) {
        for (int32_t y = 0; y < map_height; ++y) {
            const Ref<Unit> u = unit_at({x, y});
            // Only the type decides here, not the id, so a transport of the naval type is left out
            // although count_unit adds it to num_land.
            if (u.is_void() || u->country_id != country_id || u->type_id != land_type_id) continue;
            // Home means territory the country owns; a tile of its own that another country
            // controls still qualifies.
            if (home_only && tile_at({x, y})->country_id != u->country_id) continue;
            ++n;
        }
    }
    return n;
} QZ7_ENGINE_GUARD("calculate_number_of_land_units")

void Game::calculate_military_strength_by_control(int32_t control_id) try {
    // The counts are added to whatever this record holds, so it must be fresh beforehand, as
    // side_military_strength makes it.
    const Ref<MilitaryStrengthStruct> record = military_strength_info_array->item(control_id);
    for (int32_t x = 0; x < map_width; ++x) {
        for (int32_t y = 0; y < map_height; ++y) {
            const Ref<Unit> u = unit_at({x, y});
            if (!u.is_void() && u->control_id == control_id) count_unit(*record, *u);
        }
    }
} QZ7_ENGINE_GUARD("calculate_military_strength_by_control")

void Game::calculate_axis_military_strength() try {
    side_military_strength(*this, axis_alignment);
} QZ7_ENGINE_GUARD("calculate_axis_military_strength")

void Game::calculate_allied_military_strength() try {
    side_military_strength(*this, allied_alignment);
} QZ7_ENGINE_GUARD("calculate_allied_military_strength")

void Game::calculate_number_of_resources_by_country(int32_t country_id) try {
    count_resources(*this, country_id, TileField::owner);
} QZ7_ENGINE_GUARD("calculate_number_of_resources_by_country")

void Game::calculate_number_of_resources_by_control(int32_t control_id) try {
    count_resources(*this, control_id, TileField::controller);
} QZ7_ENGINE_GUARD("calculate_number_of_resources_by_control")

void Game::calculate_number_of_resources(int32_t country_id) try {
    // Replaces the record first, so this can be repeated without doubling. It counts by owner,
    // while the side totals fill the same array by controller, so what a major's entry means
    // depends on which ran last.
    resource_info_array->put(ResourceData::make(), country_id);
    calculate_number_of_resources_by_country(country_id);
} QZ7_ENGINE_GUARD("calculate_number_of_resources")

void Game::calculate_number_of_axis_resources() try {
    side_resources(*this, axis_alignment);
} QZ7_ENGINE_GUARD("calculate_number_of_axis_resources")

void Game::calculate_number_of_allied_resources() try {
    side_resources(*this, allied_alignment);
} QZ7_ENGINE_GUARD("calculate_number_of_allied_resources")

}  // namespace qz7
