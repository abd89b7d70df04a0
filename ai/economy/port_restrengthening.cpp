// The computer repairs what lies in its ports while its main capital is safe: warships (a carrier's
// hull at half price, and only while its aircraft number 7 or more; else the aircraft themselves),
// and any land unit that stands on a port. Transports are never repaired. In the ordinary pass each
// repair is a chance; in the special pass of the turn's tail every one that qualifies is made.
#include "ai/economy/economy_display.h"
#include "ai/economy/restrengthening_step.h"
#include "app/main_window.h"
#include "engine/game.h"
#include "engine/game/unit_index.h"
#include "turn/turn_guard.h"

namespace qz7 {

namespace {

constexpr int32_t kPortRepairChance = 50;
constexpr int32_t kPortEliteChance = 10;
constexpr int32_t kFullAirComponent = 7;

class PortRepairs {
  public:
    PortRepairs(MainWindow& w, bool chances, std::string_view normal, std::string_view elite)
        : w_(w), g_(*w.game), chances_(chances), normal_(normal), elite_(elite) {}

    void at(const MapPosition& p) {
        const Ref<Unit> u = g_.unit_at(p);
        if (!u) return;
        const Ref<Resource> r = g_.resource_at(p);
        const Ref<Carrier> carrier = u.as<Carrier>();
        if (u->id != Game::carrier_id || (carrier && carrier->carrier_strength >= kFullAirComponent)) {
            const float factor = u->id == Game::carrier_id ? 0.5f : 1.0f;
            if (hull(p, r, u))
                reinforce_unit(w_, p, u, {.label = normal_, .factor = factor});
            else if (elite_hull(p, r, u))
                reinforce_unit(w_, p, u, {.label = elite_, .elite = true, .factor = factor});
        } else if (carrier) {
            if (aircraft(p, r, u))
                reinforce_unit(w_, p, u, {.label = normal_, .air_component = true});
            else if (elite_aircraft(p, r, carrier))
                reinforce_unit(w_, p, u, {.label = elite_, .elite = true, .air_component = true});
        }
    }

  private:
    bool chance(int32_t percent) { return !chances_ || g_.random_boolean(percent); }
    // What every chain asks first after its switch: a port, a unit of the side to move that can act.
    bool ready_in_port(const Ref<Resource>& r, const Ref<Unit>& u) {
        return r && r->id == Game::port_id && g_.friendly_unit(u) && u->action_points != 0;
    }
    static bool transport(const Unit& u) { return u.id == Game::transport_id || u.id == Game::amphibious_transport_id; }

    bool hull(const MapPosition& p, const Ref<Resource>& r, const Ref<Unit>& u) {
        return g_.campaign->reinforcement && ready_in_port(r, u) && !transport(*u) &&
               g_.calculate_max_reinforcement_points(p) != 0 && restrengthening_capital_safe(w_, *u) &&
               chance(kPortRepairChance);
    }
    bool elite_hull(const MapPosition& p, const Ref<Resource>& r, const Ref<Unit>& u) {
        return g_.campaign->elite_reinforcement && ready_in_port(r, u) && !transport(*u) &&
               g_.calculate_max_elite_reinforcement_points(p) != 0 &&
               g_.calculate_max_elite_reinforcement_value(u) != 0 && chance(kPortEliteChance) &&
               restrengthening_capital_safe(w_, *u) && chance(kPortRepairChance);
    }
    bool aircraft(const MapPosition& p, const Ref<Resource>& r, const Ref<Unit>& u) {
        return g_.campaign->reinforcement && ready_in_port(r, u) &&
               g_.calculate_max_carrier_reinforcement_points(p) != 0 && restrengthening_capital_safe(w_, *u) &&
               chance(kPortRepairChance);
    }
    bool elite_aircraft(const MapPosition& p, const Ref<Resource>& r, const Ref<Carrier>& c) {
        return g_.campaign->elite_reinforcement && ready_in_port(r, c) &&
               g_.calculate_max_carrier_elite_reinforcement_points(p) != 0 &&
               g_.calculate_max_carrier_elite_reinforcement_value(c) != 0 && chance(kPortEliteChance) &&
               restrengthening_capital_safe(w_, *c) && chance(kPortRepairChance);
    }

    MainWindow& w_;
    Game& g_;
    bool chances_;
    std::string_view normal_;
    std::string_view elite_;
};

void repair_in_ports(MainWindow& w, bool chances, std::string_view normal, std::string_view elite) {
    show_economy_thinking(w);
    PortRepairs repairs(w, chances, normal, elite);
    // Only a tile with a unit is looked at: the held tiles as the walk meets them.
    walk_held_tiles(*w.game, [&](const MapPosition& p) {
        if (p.x < w.map_width && p.y < w.map_height) repairs.at(p);  // the window's map, as the walk
    });
}

}  // namespace

void MainWindow::animate_restrengthening_of_naval_units() try { repair_in_ports(*this, true, "(5): ", "(5E): "); }
QZ7_TURN_GUARD("animate_restrengthening_of_naval_units")

void MainWindow::animate_restrengthening_of_naval_units_special() try {
    repair_in_ports(*this, false, "(6): ", "(6E): ");
}
QZ7_TURN_GUARD("animate_restrengthening_of_naval_units_special")

}  // namespace qz7
