// Sums and tests over the countries, the production queues, the side to move and the weather.
#include <algorithm>

#include "engine/core/error_log.h"
#include "engine/game.h"

namespace qz7 {

namespace {

// Works out totals and yes-or-no answers by walking fixed ranges of country ids, map cells or
// dates, reading the campaign without changing it. Questions about majors of the side to move go
// through major_on, which turns a camp into an alignment by campaign->axis_turn, so the same call
// answers for the other side after the turn passes. The diplomatic results are arrays indexed 1 to
// 65 by target.
enum class Camp { friendly, enemy };

bool major_on(Game& game, int32_t id, Camp side) {
    const int32_t alignment = game.country(id)->alignment;
    const bool axis_moves = game.campaign->axis_turn;
    const int32_t friendly = axis_moves ? Game::axis_alignment : Game::allied_alignment;
    const int32_t enemy = axis_moves ? Game::allied_alignment : Game::axis_alignment;
    // A major of neither alignment belongs to neither camp, so the tallies of both camps leave it
    // out.
    return alignment == (side == Camp::friendly ? friendly : enemy);
}

// Adds chits times influence over the camp's majors, per target. Two majors with 2 chits at
// influence 3 and 1 chit at influence 5 give 2*3 + 1*5 = 11. The sums rely on the new array
// starting at zero.
Ref<Array<int32_t>> diplomatic_activity(Game& game, Camp side) {
    auto result = Array<int32_t>::make(1, 65);
    for (int32_t i = Game::first_major_country_id; i <= Game::last_major_country_id; ++i) {
        if (!major_on(game, i, side)) continue;
        const Diplomacy& diplomacy = *game.country(i)->diplomacy;
        for (int32_t j = 1; j <= 65; ++j) {
            result->put(result->item(j) + diplomacy.chit_array->item(j) * diplomacy.influence, j);
        }
    }
    return result;
}

}  // namespace

Ref<Array<int32_t>> Game::calculate_enemy_diplomatic_activity() try {
    return diplomatic_activity(*this, Camp::enemy);
} QZ7_ENGINE_GUARD("calculate_enemy_diplomatic_activity")

Ref<Array<int32_t>> Game::calculate_friendly_diplomatic_activity() try {
    return diplomatic_activity(*this, Camp::friendly);
} QZ7_ENGINE_GUARD("calculate_friendly_diplomatic_activity")

Ref<Array<int32_t>> Game::calculate_highest_friendly_diplomatic_activity() try {
    // Holds the id of the leading major for each target, not its amount; the amounts stay in best.
    auto result = Array<int32_t>::make(1, 65);
    Array<int32_t> best(1, 65);
    for (int32_t i = first_major_country_id; i <= last_major_country_id; ++i) {
        if (!major_on(*this, i, Camp::friendly)) continue;
        const Diplomacy& diplomacy = *country(i)->diplomacy;
        for (int32_t j = 1; j <= 65; ++j) {
            const int32_t v = diplomacy.chit_array->item(j) * diplomacy.influence;
            // Strictly greater, so on a tie the lower id, met first, keeps the lead.
            if (v > best.item(j)) {
                result->put(i, j);
                best.put(v, j);
            }
        }
    }
    return result;
} QZ7_ENGINE_GUARD("calculate_highest_friendly_diplomatic_activity")

int32_t Game::turns_remaining() try {
    const Economy& economy = *campaign->economy;
    Date d = campaign->date;
    int32_t n = 0;
    // The end date itself still counts as a turn. With turns of 7 days and the end 14 days off,
    // the passes start at days 0, 7 and 14, so n is 3 and the result is 2.
    while (d <= campaign->end_date) {
        // A turn of no days would never reach the end date; a turn lasts at least one day.
        d.add_days(std::max(1, economy.turn_length_on(d)));
        // With alternate set, one pass covers two turn lengths, the second looked up for the date
        // the first one reached.
        if (economy.alternate) d.add_days(std::max(1, economy.turn_length_on(d)));
        ++n;
    }
    // The turn being played is taken off; a date already past the end leaves n at 0, which must
    // not become -1.
    return n > 0 ? n - 1 : n;
} QZ7_ENGINE_GUARD("turns_remaining")

int32_t Game::prevailing_weather_in_area(int32_t x, int32_t y, int32_t width, int32_t height) try {
    if (!options->weather) return 0;
    // Only the far edges are cut here, so x and y must not be negative; dominant_visible_weather
    // sees to that for a view.
    const int32_t x_last = std::min(x + width - 1, map_width - 1);
    const int32_t y_last = std::min(y + height - 1, map_height - 1);
    int32_t counts[4] = {0, 0, 0, 0};
    for (int32_t r = y; r <= y_last; ++r) {
        for (int32_t c = x; c <= x_last; ++c) {
            // On the last row only the even columns count: the odd ones are half off the area.
            if (!(c % 2 == 0 || r != y_last)) continue;
            if (tile_at({c, r})->type_id == water_tile_type_id) continue;
            const int32_t zone = campaign->weather_map->item(c, r);
            // Zone 0 means the cell has no zone, so it is passed over before the list is indexed.
            if (zone == 0) continue;
            const int32_t k = campaign->weather_zone_list->i_th(zone)->secondary;
            if (k >= 0 && k <= 3) ++counts[k];
        }
    }
    // Kinds 1 to 3 need only beat half of kind 0, but must beat each other outright. Counts 5, 3,
    // 2, 0 give half 2 and return 1, though kind 0 has more tiles; counts 0, 2, 2, 0 are a tie and
    // return 0.
    const int32_t half = counts[0] / 2;
    if (counts[1] > half && counts[1] > counts[2] && counts[1] > counts[3]) return 1;
    if (counts[2] > half && counts[2] > counts[1] && counts[2] > counts[3]) return 2;
    if (counts[3] > half && counts[3] > counts[1] && counts[3] > counts[2]) return 3;
    return 0;
} QZ7_ENGINE_GUARD("prevailing_weather_in_area")

int32_t Game::dominant_visible_weather(int32_t x0, int32_t y0, int32_t columns, int32_t rows) try {
    // A view that starts left of or above the map is cut at its edge as it is at the far edge.
    const int32_t x = std::max(x0, 0);
    const int32_t y = std::max(y0, 0);
    // The width shrinks by what was cut off, keeping the far edge in place: x0 = -3 with 10
    // columns becomes x = 0 with 7, ending at column 6 either way.
    return prevailing_weather_in_area(x, y, columns - (x - x0), rows - (y - y0));
} QZ7_ENGINE_GUARD("dominant_visible_weather")

int32_t Game::major_country_list_count() try {
    int32_t total = 0;
    for (const int32_t alignment : {allied_alignment, axis_alignment}) {
        for (int32_t id = first_major_country_id; id <= last_major_country_id; ++id) {
            const Ref<Country> c = country(id);
            // A surrendered major drops out only when the campaign has objectives set; otherwise
            // it still counts.
            if (c->alignment == alignment && !(campaign->objectives && c->surrendered)) ++total;
        }
    }
    return total;
} QZ7_ENGINE_GUARD("major_country_list_count")

bool Game::new_units_available() try {
    auto has_arrival = [&](int32_t id) {
        for (const Ref<ProductionStruct>& entry : *country(id)->production_list) {
            // Overdue entries count as well as those due today.
            if (entry->date <= campaign->date) return true;
        }
        return false;
    };
    for (int32_t id = first_major_country_id; id <= last_major_country_id; ++id) {
        if (major_on(*this, id, Camp::friendly) && has_arrival(id)) return true;
    }
    for (int32_t id = first_minor_country_id; id <= last_minor_country_id; ++id) {
        const Ref<Country> c = country(id);
        // Minors must also be fully mobilized, a condition the majors above do not have.
        if (friendly_country(id) && c->mobilization == full_mobilization && has_arrival(id)) return true;
    }
    return false;
} QZ7_ENGINE_GUARD("new_units_available")

bool Game::active_units() try {
    for (int32_t x = 0; x < map_width; ++x) {
        for (int32_t y = 0; y < map_height; ++y) {
            if (!has_unit({x, y})) continue;
            const Ref<Unit> u = unit_at({x, y});
            // Either action points or strikes left is enough, and the first such friendly unit
            // ends the search.
            if ((u->action_points != 0 || u->strikes != 0) && friendly_unit(u)) return true;
        }
    }
    return false;
} QZ7_ENGINE_GUARD("active_units")

bool Game::has_active_minor(int32_t country_id) try {
    const int32_t alignment = country(country_id)->alignment;
    for (int32_t j = first_minor_country_id; j <= last_minor_country_id; ++j) {
        const Ref<Country> c = country(j);
        // The minor must name this country as parent and also share its present alignment, so one
        // that stands on another side does not count.
        if (c->alignment == alignment && c->mobilization == full_mobilization && c->parent_id == country_id &&
            !c->surrendered && !c->annexed)
            return true;
    }
    return false;
} QZ7_ENGINE_GUARD("has_active_minor")

}  // namespace qz7
