// The computer's purchases in its turn: destroyed headquarters and named units raised again at their
// reformation price, then what the purchase events that fired ask for, then the placing of what is
// due. A price is tested against and charged to the payer, a minor's major; only an event that skips
// the funds check buys what its payer cannot afford, for nothing, though the price is still counted.
#include "ai/purchases/purchase_rules.h"
#include "app/main_window.h"
#include "engine/core/numeric.h"
#include "engine/game.h"
#include "engine/purchasing/purchased_units.h"
#include "engine/records/events.h"
#include "turn/turn_guard.h"

namespace qz7 {

namespace {

// An index into the research arrays, which hold one entry per technology; it has to match the
// order those arrays are filled in.
constexpr int32_t kProductionTechnology = 18;
constexpr int32_t kLastBoughtType = Game::sub_id;
constexpr int32_t kRichPasses = 11;
constexpr float kRichIncomes = 4.0f;
constexpr double kHqSurchargePerRating = 0.05;

// What research in production technology takes off a base cost.
int32_t production_technology_discount(const Country& c, int32_t base_cost) {
    // The increment is a percentage per level, so the discount grows linearly with the level and
    // is 0 at level 0. With an increment of 5, a level of 2 and a base cost of 200 it is 5 * 200 /
    // 100 * 2 = 20. Nothing caps it here.
    const float i = c.research->increment_array->item(kProductionTechnology);
    const float l = static_cast<float>(c.research->level_array->item(kProductionTechnology));
    return round_half_away((i * static_cast<float>(base_cost)) / 100.0f * l);
}

int32_t reformation_price(Game& g, const Country& c, int32_t kind) {
    const int32_t base = c.unit_build_info->cost_array->item(kind);
    // Kinds count from 0 but i_th counts from 1, hence the + 1. The share is a percentage of the
    // base cost: 60 on a base of 250 gives 150.
    const int32_t share = g.campaign->reinforce_reformation_list->i_th(kind + 1)->reformation_cost;
    return round_half_away(static_cast<double>(share) * base / 100.0);
}

// Soft limits let every purchase through; hard ones only while the country is below its limit.
bool within_build_limit(Game& g, int32_t country_id, int32_t kind) {
    if (g.options->soft_build_limits) return true;
    // Strictly greater, so a country at its limit is refused: with a limit of 3 it may buy while
    // it has 2, not once it has 3.
    return g.country(country_id)->unit_build_info->limit_array->item(kind) >
           g.number_of_unit_type(country_id, kind);
}

// Tests nothing itself: callers check funds and build limit first, then build, then charge.
void charge(MainWindow& w, int32_t payer_id, int32_t price) {
    book_unit_purchase(*w.game, payer_id, price);
    w.turn_ui().draw_mpp_text_to_screen();
}

// The position from 1 of the country's last pending event, 0 when it has none.
int32_t last_event_of(const Campaign& c, int32_t country_id) {
    // The loop runs to the end without a break, so a later event of the same country replaces an
    // earlier one. Positions start at 1, which leaves 0 free to mean none.
    int32_t found = 0;
    for (int32_t i = 1; i <= c.purchase_event_list->count(); ++i)
        if (c.purchase_event_list->i_th(i)->country_id == country_id) found = i;
    return found;
}

int32_t event_chance(const PurchaseEvent& e, int32_t kind) {
    // Each kind has its own row: entry 0 is the chance, entry 1 the number of units buy_for_event
    // tries for.
    return e.unit_array->item(kind)->item(0);
}

void rebuild_headquarters(MainWindow& w, int32_t c, int32_t payer_id) {
    Game& g = *w.game;
    const Country& country = *g.country(c);
    const SortedList<Ref<HqStruct>>& hqs = *country.unit_build_info->hq_list;
    for (int32_t i = 1; i <= hqs.count(); ++i) {
        const Ref<HqStruct> h = hqs.i_th(i);
        // An asterisk in the name marks a headquarters to be raised again; the others are passed
        // over.
        if (h->name.find('*') == std::string::npos) continue;
        const int32_t base = country.unit_build_info->cost_array->item(Game::hq_id);
        const int32_t r = reformation_price(g, country, Game::hq_id);
        // Better rated headquarters cost more, while the discount is worked out on the full base
        // cost, not on the reformation price. With a base of 200, a reformation price of 100, a
        // rating of 8 and a discount of 20, the surcharge is 8 * 0.05 * 100 = 40 and the price 100
        // + 40 - 20 = 120.
        const int32_t surcharge = round_half_away(static_cast<double>(h->rating) * kHqSurchargePerRating * r);
        const int32_t price = r + surcharge - production_technology_discount(country, base);
        // The payer's funds are read afresh for each entry, and one that is too dear is only
        // skipped, so a cheaper one further down can still be raised.
        if (price > g.country(payer_id)->mpp || !within_build_limit(g, c, Game::hq_id)) continue;
        w.build_purchased_unit(c, payer_id, Game::hq_id, h, "", Ref<PurchaseEvent>(), r, price);
        charge(w, payer_id, price);
    }
}

// The country's last pending event gates the rebuilds: a type it gives no chance is not raised.
void rebuild_named_units(MainWindow& w, int32_t c, int32_t payer_id) {
    Game& g = *w.game;
    const Country& country = *g.country(c);
    const int32_t e = last_event_of(*g.campaign, c);
    for (int32_t t = Game::garrison_id; t <= kLastBoughtType; ++t) {
        const SortedList<std::string>& names = *country.unit_build_info->name_array->item(t);
        for (int32_t i = 1; i <= names.count(); ++i) {
            const std::string n = names.i_th(i);
            if (n.find('*') == std::string::npos) continue;
            // Only a chance of exactly 0 blocks the type; no random number is drawn, so a chance
            // of 1 serves as well as 100. Without a pending event nothing is blocked.
            if (e != 0 && event_chance(*g.campaign->purchase_event_list->i_th(e), t) == 0) continue;
            const int32_t base = country.unit_build_info->cost_array->item(t);
            const int32_t r = reformation_price(g, country, t);
            const int32_t price = r - production_technology_discount(country, base);
            if (price > g.country(payer_id)->mpp || !within_build_limit(g, c, t)) continue;
            w.build_purchased_unit(c, payer_id, t, Ref<HqStruct>(), n, Ref<PurchaseEvent>(), r, price);
            charge(w, payer_id, price);
        }
    }
}

// Every type 0 to 20 once, in the order the draws first name them.
std::vector<int32_t> drawn_type_order(Game& g) {
    std::vector<int32_t> order;
    std::vector<bool> listed(kLastBoughtType + 1, false);
    while (order.size() < listed.size()) {
        const int32_t t = g.random_integer(0, kLastBoughtType);
        // Repeats are thrown away but still use up the random stream, so a full order takes at
        // least 21 draws. Draws of 4, 4, 0 begin the order with 4, 0. The range test protects the
        // index into the flags.
        if (t < 0 || t > kLastBoughtType || listed[size_t(t)]) continue;
        listed[size_t(t)] = true;
        order.push_back(t);
    }
    return order;
}

void buy_for_event(MainWindow& w, const Ref<PurchaseEvent>& e) {
    Game& g = *w.game;
    const int32_t c = e->country_id;
    const Country& country = *g.country(c);
    // Leaves before any draw, so such a country's event does not advance the random stream.
    if (country.surrendered || country.annexed) return;
    const int32_t payer_id = purchase_payer(g, c);
    const std::vector<int32_t> order = drawn_type_order(g);
    // Wealth is judged once, before the first purchase; spending during the passes does not
    // shorten them. The type order is likewise shared by all passes.
    const int32_t passes = purchase_payer_is_rich(g, payer_id) ? kRichPasses : 1;
    for (int32_t pass = 1; pass <= passes; ++pass) {
        for (const int32_t t : order) {
            const int32_t chance = event_chance(*e, t);
            // One draw per type and pass decides for all its units together. A chance of 0 skips
            // the draw, but a type whose production date is still ahead has already used one when
            // the next line rejects it.
            if (chance == 0 || !g.random_boolean(chance)) continue;
            if (country.production_date_array->item(t) > g.campaign->date) continue;
            // The count is read again before every unit.
            for (int32_t k = 1; k <= e->unit_array->item(t)->item(1); ++k) {
                const int32_t base = country.unit_build_info->cost_array->item(t);
                const int32_t price = base - production_technology_discount(country, base);
                const bool affordable = price <= g.country(payer_id)->mpp || e->skip_funds_check;
                // Skipping the funds check waives the price only; the build limit still holds.
                if (!affordable || !within_build_limit(g, c, t)) continue;
                w.build_purchased_unit(c, payer_id, t, Ref<HqStruct>(), "", e, 0, price);
                charge(w, payer_id, price);
            }
        }
    }
}

}  // namespace

int32_t purchase_payer(Game& g, int32_t country_id) {
    // Goes up one step only: a minor's parent is returned as it stands, without asking whether
    // that country has a parent too.
    return Game::is_major_country_id(country_id) ? country_id : g.country(country_id)->parent_id;
}

bool purchase_payer_is_rich(Game& g, int32_t payer_id) {
    const float income = g.calculate_military_production_points_from_country(payer_id, payer_id);
    // Strict here and in purchase_payer_below_rich, so the two are not opposites: with an income
    // of 50, funds of 201 are rich, 199 are below, and exactly 200 are neither.
    return static_cast<float>(g.country(payer_id)->mpp) > kRichIncomes * income;
}

bool purchase_payer_below_rich(Game& g, int32_t payer_id) {
    const float income = g.calculate_military_production_points_from_country(payer_id, payer_id);
    return static_cast<float>(g.country(payer_id)->mpp) < kRichIncomes * income;
}

void MainWindow::animate_purchases() try {
    const Campaign& c = *game->campaign;
    TurnUi& ui = turn_ui();
    const std::string thinking = localized_text("#THINKING=");
    ui.draw_working_text_to_screen(thinking + ".");
    if (c.purchases) {
        // Rebuilding comes first and so has first call on the funds; the events buy from what is
        // left.
        rebuild_destroyed_named_units();
        ui.draw_working_text_to_screen(thinking + "..");
        purchase_by_purchase_events();
    }
    ui.draw_working_text_to_screen(thinking + "...");
    // Outside the condition, so units already due are placed even when purchases are switched off.
    place_due_production();
}
QZ7_TURN_GUARD("animate_purchases")

void MainWindow::rebuild_destroyed_named_units() try {
    Game& g = *game;
    const int32_t side = g.campaign->axis_turn ? Game::axis_alignment : Game::allied_alignment;
    for (int32_t c = Game::first_major_country_id; c <= Game::last_minor_country_id; ++c) {
        const Country& country = *g.country(c);
        if (country.alignment != side || country.surrendered || country.annexed) continue;
        const int32_t payer_id = purchase_payer(g, c);
        // Headquarters go before the other named units, and countries with lower ids before higher
        // ones, which matters when several share one payer.
        rebuild_headquarters(*this, c, payer_id);
        rebuild_named_units(*this, c, payer_id);
    }
}
QZ7_TURN_GUARD("rebuild_destroyed_named_units")

void MainWindow::purchase_by_purchase_events() try {
    const List<Ref<PurchaseEvent>>& events = *game->campaign->purchase_event_list;
    // Events are served in list order, earlier ones drawing on the payer's funds first. The side
    // to move is not tested here or in buy_for_event, so the list decides who buys.
    for (int32_t i = 1; i <= events.count(); ++i) buy_for_event(*this, events.i_th(i));
}
QZ7_TURN_GUARD("purchase_by_purchase_events")

}  // namespace qz7
