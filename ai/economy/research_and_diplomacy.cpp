// What the computer's scripted research and diplomacy events buy in its turn. Chits that can do no more
// go first: research finished in its category is half paid back, and courting a country already at
// war is given up. Then each event of the turn's working list buys: research category by category
// at the event's chances, in eleven passes for a country with more than four turns' income in hand;
// diplomacy one chit on its target. A country short of funds may still be given a chit for free, one
// time in seven or so; the price is booked as spent all the same.
#include "ai/economy/economy_display.h"
#include "app/main_window.h"
#include "engine/game.h"
#include "engine/records/diplomacy_price.h"
#include "engine/records/history_steps.h"
#include "turn/turn_guard.h"

namespace qz7 {

namespace {

constexpr int32_t kRichPasses = 11;
constexpr float kRichIncomeTurns = 4.0f;

int32_t moving_side(const Game& g) {
    return g.campaign->axis_turn ? Game::axis_alignment : Game::allied_alignment;
}

// Paid for when the country can pay; otherwise free. Never below 0.
void pay_for_chit(Country& c, int32_t price, List<int32_t>& spent) {
    if (price <= c.mpp) c.set_mpp(c.mpp - price);
    history::add_to_last(spent, price);
}

void pay_back_finished_research(Game& g) {
    const int32_t side = moving_side(g);
    for (int32_t i = Game::first_major_country_id; i <= Game::last_major_country_id; ++i) {
        Country& major = *g.country(i);
        if (major.alignment != side) continue;
        Research& r = *major.research;
        for (int32_t j = 0; j < Research::kCategories; ++j) {
            if (r.level_array->item(j) != r.max_level_array->item(j)) continue;
            major.set_mpp(major.mpp + r.cost_array->item(j) * r.chit_array->item(j) / 2);
            r.chit_array->put(0, j);
        }
    }
}

void buy_research(Game& g, const ResearchEvent& e) {
    Country& c = *g.country(e.country_id);
    Research& r = *c.research;
    const float income = g.calculate_military_production_points_from_country(e.country_id, c.parent_id);
    const int32_t passes = static_cast<float>(c.mpp) > kRichIncomeTurns * income ? kRichPasses : 1;
    for (int32_t pass = 0; pass < passes; ++pass) {
        for (int32_t j = 0; j < Research::kCategories; ++j) {
            const int32_t chance = e.research_array->item(j)->item(0);
            if (chance == 0 || !g.random_boolean(chance)) continue;
            if (r.chit_array->item(j) == r.max_chits_array->item(j)) continue;
            const int32_t price = r.cost_array->item(j);
            const bool free_chit = c.mobilization == Game::full_mobilization && g.random_boolean(kFreeChitPercent);
            const bool funded = price <= c.mpp || e.skip_funds_check;
            if (!(funded || free_chit) || price + r.total_chit_cost() > r.max_mpp) continue;
            r.chit_array->put(r.chit_array->item(j) + 1, j);
            pay_for_chit(c, price, *c.losses->mpp_research_spent_list);
        }
    }
}

void withdraw_from_mobilized_countries(Game& g) {
    const int32_t side = moving_side(g);
    for (int32_t i = Game::first_major_country_id; i <= Game::last_major_country_id; ++i) {
        const Country& major = *g.country(i);
        if (major.alignment != side || major.mobilization != Game::full_mobilization) continue;
        Array<int32_t>& chits = *major.diplomacy->chit_array;
        for (int32_t j = 1; j <= Game::last_minor_country_id; ++j) {
            if (g.country(j)->mobilization == Game::full_mobilization && chits.item(j) != 0) chits.put(0, j);
        }
    }
}

void invest_in_diplomacy(Game& g, const DiplomacyEvent& e) {
    Country& c = *g.country(e.country_id);
    Diplomacy& d = *c.diplomacy;
    if (d.total_chits() == d.max_chits) return;
    const int32_t price = diplomatic_chit_price(g, e.country_id, e.diplomacy_id);
    const bool free_chit = g.random_boolean(kFreeChitPercent);
    if (!(price <= c.mpp || e.skip_funds_check || free_chit)) return;
    d.chit_array->put(d.chit_array->item(e.diplomacy_id) + 1, e.diplomacy_id);
    pay_for_chit(c, price, *c.losses->mpp_diplomacy_spent_list);
}

}  // namespace

void MainWindow::handle_ai_research_assignment() try {
    Game& g = *game;
    show_economy_thinking(*this);
    pay_back_finished_research(g);
    for (const Ref<ResearchEvent>& e : *g.campaign->research_event_list) buy_research(g, *e);
}
QZ7_TURN_GUARD("handle_ai_research_assignment")

void MainWindow::handle_ai_diplomacy_assignment() try {
    Game& g = *game;
    show_economy_thinking(*this);
    withdraw_from_mobilized_countries(g);
    for (const Ref<DiplomacyEvent>& e : *g.campaign->diplomacy_event_list) invest_in_diplomacy(g, *e);
}
QZ7_TURN_GUARD("handle_ai_diplomacy_assignment")

}  // namespace qz7
