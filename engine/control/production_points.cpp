// MPP income from the map, its collection at the end of a turn, and the plunder of a surrender.
// Amounts are floats, rounded after every step as the income tables were balanced on.
#include <vector>

#include "engine/core/error_log.h"
#include "engine/core/numeric.h"
#include "engine/game.h"
#include "engine/game/resource_cells.h"
#include "engine/records/history_steps.h"

namespace qz7 {

namespace {

bool yields_mpp(int32_t resource_id) {
    return (resource_id >= Game::port_id && resource_id <= Game::capital_id) || resource_id == Game::fortress_id;
}

// The income of one resource for the country that holds its tile.
float tile_yield(Game& game, const Ref<Tile>& t, const Resource& r) {
    if (!yields_mpp(r.id)) return 0.0f;
    const Country& holder = *game.country(t->control_id);
    const int32_t v = game.campaign->resource_list->i_th(r.id + 1)->value;
    const int32_t s = r.strength;
    const int32_t m = holder.mobilization;
    const int32_t product = m * v * s;
    if (Game::is_major_country_id(t->country_id) && !game.occupied_tile(t)) {
        // A major's home industry, worked by its own side, profits from industrial modifier and research.
        const Research& research = *holder.research;
        const float increment =
            static_cast<float>(static_cast<double>(research.increment_array->item(Game::industrial_technology)) / 100.0);
        const double q = static_cast<double>(increment) * research.level_array->item(Game::industrial_technology);
        return static_cast<float>(product / 100.0 * (holder.industrial_modifier / 100.0 + q));
    }
    if (m == 100 || t->control_id == Game::neutral_country_id) return static_cast<float>(v * s);
    return static_cast<float>(product / 100.0);
}

int32_t normalization_length(const Campaign& campaign) {
    return campaign.economy->turn_length_on(campaign.date);
}

// Scales a turn's income to the campaign's turn length. A period of 0 would make the income infinite
// and stop the collection, so such an economy is left unscaled.
float normalized(const Campaign& campaign, float total) {
    const Economy& economy = *campaign.economy;
    if (!economy.normalized || economy.normalization_period == 0) return total;
    const float scaled = static_cast<float>(normalization_length(campaign)) * total;
    return scaled / static_cast<float>(economy.normalization_period);
}

template <class Counts>
float map_income(Game& game, Counts&& counts) {
    float total = 0.0f;
    std::vector<MapPosition> places;
    resource_cells(game, places);
    for (const MapPosition& p : places) {
        const Ref<Resource> r = game.resource_at(p);
        const Ref<Tile> t = game.tile_at(p);
        if (counts(*t)) total = total + tile_yield(game, t, *r);
    }
    return normalized(*game.campaign, total);
}

// Whether a convoy of the event carries goods that the country's land income must not count twice.
bool deducts(Game& game, const ConvoyEvent& e, int32_t country_id) {
    if (!e.flag) return false;
    const Ref<Country> carrier = game.country(e.country_id);
    if (!Game::is_minor_country_id(e.country_id) && !carrier->surrendered) return false;
    if (carrier->mobilization != 100) return false;
    const Ref<Country> receiver = game.country(country_id);
    if (e.transfer_id != country_id && receiver->alignment != game.alignment_of(e.transfer_id)) return false;
    return !receiver->surrendered || game.has_active_minor(country_id);
}

void collect_side(Game& game, int32_t alignment) {
    const Options& options = *game.options;
    const bool computer_side = options.ai && (alignment == Game::axis_alignment ? options.axis_ai : !options.axis_ai);
    for (int32_t i = Game::first_major_country_id; i <= Game::last_major_country_id; ++i) {
        const Ref<Country> c = game.country(i);
        if (c->alignment != alignment) continue;
        float m = game.calculate_military_production_points(i);
        if (computer_side) {
            const float scaled = static_cast<float>(options.difficulty) * m;
            m = m + scaled * 0.1f;
        }
        const int32_t n = round_half_away(m);
        c->set_mpp(c->mpp + n);
        history::set_last(*c->losses->mpp_collected_list, n);
    }
}

}  // namespace

float Game::calculate_military_production_points(int32_t country_id) try {
    float total = map_income(*this, [&](const Tile& t) { return t.control_id == country_id; });
    // The lists are walked through a merged copy so that no deduction can disturb the game's own.
    List<Ref<ConvoyEvent>> convoys;
    convoys.append(*active_convoy_event_list);
    convoys.append(*inactive_convoy_event_list);
    convoys.append(*inactive_special_convoy_event_list);
    for (const Ref<ConvoyEvent>& e : convoys) {
        if (!deducts(*this, *e, country_id)) continue;
        const float carried = calculate_military_production_points_from_country(e->country_id, country_id);
        total = static_cast<float>(static_cast<double>(total) - static_cast<double>(carried));
    }
    return total;
} QZ7_ENGINE_GUARD("calculate_military_production_points")

float Game::calculate_military_production_points_from_country(int32_t owner_id, int32_t controller_id) try {
    return map_income(*this,
                      [&](const Tile& t) { return t.country_id == owner_id && t.control_id == controller_id; });
} QZ7_ENGINE_GUARD("calculate_military_production_points_from_country")

void Game::calculate_axis_military_production_points() try {
    collect_side(*this, axis_alignment);
} QZ7_ENGINE_GUARD("calculate_axis_military_production_points")

void Game::calculate_allied_military_production_points() try {
    collect_side(*this, allied_alignment);
} QZ7_ENGINE_GUARD("calculate_allied_military_production_points")

int32_t Game::calculate_random_plundering_amount(int32_t country_id) try {
    const int32_t r = random_integer(150, 200);
    // The highest surrender value the country has had (kept up at every end of turn), so the plunder
    // grows with what the fallen country was worth.
    const int32_t maximum_surrender_mpp = country(country_id)->max_surrender_mpp;
    int32_t a = checked_to_int(static_cast<double>(int64_t{r} * maximum_surrender_mpp / 100));
    if (options->ai) {
        const int32_t change = round_half_away(static_cast<double>(a) * 0.25 * options->difficulty);
        a = options->axis_ai == campaign->axis_turn ? a + change : a - change;
    }
    return a;
} QZ7_ENGINE_GUARD("calculate_random_plundering_amount")

}  // namespace qz7
