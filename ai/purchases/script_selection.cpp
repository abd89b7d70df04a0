// Which of the computer's scripted purchases, research and diplomacy fire this turn: the master list
// in order, each event through its side, its own switch, the working list's key, its country, its
// date, its five condition lists, the difficulty and last its chance. What fired is copied into the
// working list; the event's type decides whether it stays in the master list.
#include "app/main_window.h"
#include "engine/core/deep.h"
#include "engine/game.h"
#include "engine/records/events.h"
#include "turn/turn_guard.h"

namespace qz7 {

namespace {

constexpr int32_t kPopupDelay = 5000;
constexpr int32_t kPopupPause = 500;

bool country_buys(const Country& k) {
    return !k.surrendered && !k.annexed;
}

// What tells the three kinds apart: their lists, their key and who may take part.
struct PurchaseScripts {
    using Event = PurchaseEvent;
    static List<Ref<Event>>& master(Campaign& c) { return *c.master_purchase_event_list; }
    static void empty_working_list(Game& g) { g.remove_all_purchase_events(); }
    static List<Ref<Event>>& working(Campaign& c) { return *c.purchase_event_list; }
    static bool listed(Game& g, const Ref<Event>& e) { return g.has_purchase_event(e); }
    static bool countries_take_part(Game& g, const Event& e) {
        return country_buys(*g.country(e.country_id));
    }
    static bool conditions_fail(Game& g, const Ref<Event>& e) {
        return g.purchase_friendly_position_failure(e) || g.purchase_variable_condition_failure(e) ||
               g.purchase_tactical_condition_failure(e) || g.purchase_position_activate_failure(e) ||
               g.purchase_position_cancel_failure(e);
    }
};

struct ResearchScripts {
    using Event = ResearchEvent;
    static List<Ref<Event>>& master(Campaign& c) { return *c.master_research_event_list; }
    static void empty_working_list(Game& g) { g.remove_all_research_events(); }
    static List<Ref<Event>>& working(Campaign& c) { return *c.research_event_list; }
    static bool listed(Game& g, const Ref<Event>& e) { return g.has_research_event(e); }
    static bool countries_take_part(Game& g, const Event& e) {
        return country_buys(*g.country(e.country_id));
    }
    static bool conditions_fail(Game& g, const Ref<Event>& e) {
        return g.research_friendly_position_failure(e) || g.research_variable_condition_failure(e) ||
               g.research_tactical_condition_failure(e) || g.research_position_activate_failure(e) ||
               g.research_position_cancel_failure(e);
    }
};

struct DiplomacyScripts {
    using Event = DiplomacyEvent;
    static List<Ref<Event>>& master(Campaign& c) { return *c.master_diplomacy_event_list; }
    static void empty_working_list(Game& g) { g.remove_all_diplomacy_events(); }
    static List<Ref<Event>>& working(Campaign& c) { return *c.diplomacy_event_list; }
    static bool listed(Game& g, const Ref<Event>& e) { return g.has_diplomacy_event(e); }
    // A mobilized investor courts a country not yet mobilized.
    static bool countries_take_part(Game& g, const Event& e) {
        const Country& investor = *g.country(e.country_id);
        const Country& target = *g.country(e.diplomacy_id);
        return country_buys(investor) && investor.mobilization == Game::full_mobilization &&
               country_buys(target) && target.mobilization != Game::full_mobilization;
    }
    static bool conditions_fail(Game& g, const Ref<Event>& e) {
        return g.diplomacy_friendly_position_failure(e) || g.diplomacy_variable_condition_failure(e) ||
               g.diplomacy_tactical_condition_failure(e) || g.diplomacy_position_activate_failure(e) ||
               g.diplomacy_position_cancel_failure(e);
    }
};

// Every test before the chance, in order, each only while the ones before it held.
template <class Kind>
bool due_event(Game& g, const Ref<typename Kind::Event>& e) {
    const Campaign& c = *g.campaign;
    const int32_t side = c.axis_turn ? Game::axis_alignment : Game::allied_alignment;
    return g.country(e->country_id)->alignment == side && e->flag && !Kind::listed(g, e) &&
           Kind::countries_take_part(g, *e) && c.date >= e->date && !Kind::conditions_fail(g, e) &&
           g.options->difficulty + 2 >= e->level;
}

template <class Kind>
void announce(MainWindow& w, const typename Kind::Event& e) {
    if (e.popup.empty()) return;
    TurnUi& ui = w.turn_ui();
    if ((w.ai_turn && w.messages_ai_turn) || (!w.ai_turn && w.messages_popups)) {
        ui.splash_message(kPopupDelay, e.popup, e.country_id, "", "");
        ui.draw_map_to_screen();
        ui.wait_milliseconds(kPopupPause);
    }
    ui.change_cursot_to_wait();
    w.activity_summary_list.push_back({e.popup, e.country_id});
}

template <class Kind>
void select_scripted_events(MainWindow& w) {
    Game& g = *w.game;
    Campaign& c = *g.campaign;
    Kind::empty_working_list(g);
    List<Ref<typename Kind::Event>>& master = Kind::master(c);
    master.start();
    while (!master.after()) {
        const Ref<typename Kind::Event> e = master.item();
        if (!due_event<Kind>(g, e)) {
            master.forth();
            continue;
        }
        if (g.random_integer(1, 100) <= e->trigger) {
            announce<Kind>(w, *e);
            // The copy was taken up once its activation held; it is not asked again.
            const Ref<typename Kind::Event> copy = deep_copy(e);
            copy->activate_list->wipe_out();
            Kind::working(c).extend(copy);
            if (e->type > 1)
                master.forth();
            else
                master.remove();
        } else if (e->type == 0) {
            master.remove();
        } else {
            master.forth();
        }
    }
}

}  // namespace

void MainWindow::handle_ai_purchases() try { select_scripted_events<PurchaseScripts>(*this); }
QZ7_TURN_GUARD("handle_ai_purchases")

void MainWindow::handle_ai_research() try { select_scripted_events<ResearchScripts>(*this); }
QZ7_TURN_GUARD("handle_ai_research")

void MainWindow::handle_ai_diplomacy() try { select_scripted_events<DiplomacyScripts>(*this); }
QZ7_TURN_GUARD("handle_ai_diplomacy")

}  // namespace qz7
