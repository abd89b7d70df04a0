// The computer's unit move: texts, the move or the operational move, the attacks after it, the plan's
// mark and the spent unit.
#include "ai/regrouping/move_kernel.h"

#include "ai/common/shared_rules.h"
#include "ai/land_combat/attack_sequences.h"
#include "ai/land_combat/land_combat_steps.h"
#include "ai/opportunity/land_unit_actions.h"
#include "app/main_window.h"
#include "engine/game.h"
#include "engine/records/replay_types.h"

namespace qz7 {

namespace {

// Only the tiles, value_1 and the type vary; the other fields stay zero or empty. Both callers run
// play_and_clear straight afterwards, and what they do next counts on the move having been played.
void append_record(MainWindow& w, const MapPosition& from, const MapPosition& to, int32_t value_1,
                   int32_t type) {
    w.replay_list->extend(ReplayStruct::make(from, to, value_1, 0, 0, 0, type, 0, Ref<List<MapPosition>>(),
                                             Ref<Unit>(), false, false));
}

// The works at the tile that a unit arriving there meets: a trench, else (before the era of trenches)
// a fortification standing as the tile's resource.
Ref<Fortification> works_at(Game& g, const MapPosition& p) {
    Campaign& c = *g.campaign;
    // A trench entry settles the matter: when it is not a Fortification the answer is empty, and
    // the resource on the tile is not consulted.
    if (const Ref<GameObject> trench = c.trench_map->item(p)) return trench.as<Fortification>();
    const Ref<Resource> r = c.resource_map->item(p);
    if (!c.tuvo && r && r->id == Game::fortification_id) return r.as<Fortification>();
    return {};
}

// Foot soldiers and horsemen leave works standing; the others overrun those that give way.
void overrun_works(Game& g, const Unit& u, const MapPosition& to) {
    Campaign& c = *g.campaign;
    const Ref<Fortification> f = works_at(g, to);
    if (!f || !f->destroy_on_overrun || (u.id >= Game::corps_id && u.id <= Game::cavalry_id)) return;
    // Comparing identities tells which of the two maps the works came from, so that only that one
    // is cleared.
    if (c.trench_map->item(to).get() == f.get())
        g.put_trench(Ref<GameObject>(), to);
    else
        g.put_resource(Ref<Resource>(), to);
}

// All three ways compute the same loss, for example 5 percent of 80 leaves 76; they can differ
// only in how the result is rounded. Single precision leaves the switch and is handled by the last
// line.
float morale_after_loss(float morale, int32_t percent, MoraleLossArithmetic arithmetic) {
    switch (arithmetic) {
        case MoraleLossArithmetic::loss_rounded_to_single:
            return morale - static_cast<float>(static_cast<double>(percent) / 100.0 * static_cast<double>(morale));
        case MoraleLossArithmetic::double_precision:
            return static_cast<float>(static_cast<double>(morale) -
                                      static_cast<double>(percent) / 100.0 * static_cast<double>(morale));
        case MoraleLossArithmetic::single_precision:
            break;
    }
    return morale - static_cast<float>(percent) / 100.0f * morale;
}

// The caller has already checked that the owner can pay. The journey is played first; payment,
// morale loss and overrun works follow once the unit has arrived.
void operational_move(MainWindow& w, const MoveVariant& v, const Ref<Unit>& u, const MapPosition& from,
                      const MapPosition& to) {
    Game& g = *w.game;
    Campaign& c = *g.campaign;
    append_record(w, from, to, 0, replay_type::relocation);
    play_and_clear(w);
    // The price is asked again: the move itself may have changed what the owner's research allows.
    Country& payer = *g.country(u->control_id);
    payer.set_mpp(payer.mpp - g.move_price(*u, Game::operational_move_cost_entry));
    const int32_t r = g.random_integer(c.morale->operational_min_loss, c.morale->operational_max_loss);
    u->set_morale(morale_after_loss(u->morale, r, v.morale_loss));
    // The attachment list of the old tile is cleared and not carried over to the new one, unlike
    // after a direct move.
    g.clear_hq_attached_unit_list_of_old_unit_position(from, u->country_id);
    overrun_works(g, *u, to);
}

// The last test excludes the whole id range from anti-air to airships, both ends included, so it
// depends on the order of the unit ids. Cavalry attacks only while tuvo is off.
bool attacks_after_regrouping(Game& g, const Unit& u) {
    if (g.country(u.country_id)->mobilization != Game::full_mobilization) return false;
    if (u.id == Game::hq_id) return false;
    if (u.id == Game::cavalry_id && g.campaign->tuvo) return false;
    return u.id < Game::anti_air_id || u.id > Game::airships_id;
}

void attack_from_arrival(MainWindow& w, const MoveVariant& v, const Ref<Unit>& u, const KernelMove& m,
                         const Ref<MapEdge>& planned) {
    Game& g = *w.game;
    if (v.attacks == AttacksAfterMove::none || m.operational || m.struck_first) return;
    // A unit that was lost on the way, or whose tile is now held by another, has nothing to attack
    // with.
    if (g.unit_at(m.end) != u) return;
    // A meeting allows at most one attack and always ends here, so it can never lead into the
    // series below.
    if (m.contact) {
        const bool attacks = v.any_mobilized_kind_attacks_after_contact
                                 ? g.country(u->country_id)->mobilization == Game::full_mobilization
                                 : attacks_after_regrouping(g, *u);
        if (attacks) attack_once_after_contact(w, m.end);
        return;
    }
    if (!attacks_after_regrouping(g, *u)) return;
    if (v.follow_up == FollowUpAttacker::fighting_troops_from_places && !g.campaign->tuvo &&
        u->id >= Game::corps_id && u->id <= Game::cavalry_id && !g.resource_at(m.end))
        return;
    // A planned edge fixes the first target, even if a weaker enemy is in reach. Otherwise the
    // strike range is taken from the tile the unit really reached, which may lie short of its
    // destination.
    const std::optional<MapPosition> target =
        planned ? std::optional<MapPosition>(planned->node2)
                : g.calculate_weakest_attackable_enemy_position(
                      m.end, g.calculate_unit_strike_range_list(m.end), true);
    attack_after_move(w, m.end, target, planned,
                      v.attacks == AttacksAfterMove::single ? AttackRepeat::once : AttackRepeat::while_strikes_last);
}

}  // namespace

QuickLogicOff::QuickLogicOff(MainWindow& w) : w_(w) {
    w_.game->set_quick_logic(false);
}
// The window's setting is read when the phase ends, not saved at its start, so a change made while
// the phase runs takes effect.
QuickLogicOff::~QuickLogicOff() {
    w_.game->set_quick_logic(w_.quick_logic);
}

PhaseProgress::PhaseProgress(MainWindow& w, std::string base) : w_(w), base_(std::move(base)) {
    // The text comes from base_ because base has already been moved from.
    w_.turn_ui().draw_working_text_to_screen(base_ + "...");
}

void PhaseProgress::unit_taken_up() {
    w_.turn_ui().draw_working_text_to_screen(base_ + dots_);
    dots_ += ".";
    // The third unit shows three dots; the string then grows to four and falls back to one for the
    // fourth unit.
    if (dots_.size() > 3) dots_ = ".";
}

void for_each_listed_land_unit(MainWindow& w,
                               const std::function<void(const MapPosition&, const Ref<LandUnit>&)>& take_up) {
    Game& g = *w.game;
    const Ref<PositionList> units = g.sorted_offensive_land_unit_list;
    for (int32_t i = 1; i <= units->count(); ++i) {
        // The entry is only a position, and the unit is looked up when its turn comes. An entry
        // whose tile has emptied is skipped, while a unit that has moved onto a later entry is
        // handed over a second time; the regrouping phases turn it away because its action points
        // are then 0.
        const MapPosition p = units->i_th(i);
        w.turn_ui().process_pending_message();
        if (const Ref<LandUnit> u = g.unit_at(p).as<LandUnit>()) take_up(p, u);
    }
}

std::string phase_line_text(MainWindow& w, const std::string& first_key, const std::string& second_key) {
    return w.localized_text("#THINKING=") + " (" + w.localized_text(first_key) + " " +
           w.localized_text(second_key) + ")";
}

void draw_action_line(MainWindow& w, const MoveVariant& v, const Unit& u, const MapPosition& from,
                      const MapPosition& destination, const MapPosition& named) {
    Game& g = *w.game;
    const bool fog = g.options->fog_of_war;
    const IntLayer& watched = *g.campaign->ai_fog_of_war_map;
    // Under fog the line is dropped only when both tiles hold 1; one end with another value is
    // enough to draw it.
    if (fog && watched.item(from) == 1 && watched.item(destination) == 1) return;
    std::string line = w.localized_text(v.action_key) + v.step_label +
                       (u.name.empty() ? w.unit_type_names()[u.id] : u.name) + " -> ";
    // Under fog the line stops after the arrow, so the goal is not given away.
    if (!fog) {
        if (const Ref<Resource> r = g.resource_at(named))
            line += r->name.empty() ? w.resource_type_names()[r->id] : r->name;
        else
            line += "(" + std::to_string(named.x) + "," + std::to_string(named.y) + ")";
    }
    w.turn_ui().draw_working_text_to_screen(line);
}

bool can_pay_operational_move(MainWindow& w, const Unit& u) {
    Game& g = *w.game;
    // Having exactly the price is enough. The payer is the country in control_id, the same one
    // operational_move charges.
    return g.country(u.control_id)->mpp >= g.move_price(u, Game::operational_move_cost_entry);
}

bool reachable_this_turn(MainWindow& w, const MapPosition& destination) {
    return w.game->edge_list_has_map_position(w.unit_movement_list, destination) ||
           w.unit_operate_list->has(destination);
}

KernelMove move_computer_unit(MainWindow& w, const MoveVariant& v, const MapPosition& from,
                              const MapPosition& destination, const MapPosition& named,
                              const Ref<MapEdge>& planned) {
    Game& g = *w.game;
    // The unit is fetched once and held, since after the move it can no longer be found at its
    // start tile.
    const Ref<Unit> u = g.unit_at(from);
    if (!u) throw RuntimeFailure("no unit stands at the start of the move");
    // A tile in both lists counts as an ordinary move and costs no MPP. A tile in neither would
    // pass as operational, so callers must ask reachable_this_turn first.
    const bool operational = !g.edge_list_has_map_position(w.unit_movement_list, destination);
    // A journey the country cannot pay would leave it in debt.
    if (operational && !can_pay_operational_move(w, *u))
        throw RuntimeFailure("the country cannot pay for the operational move");
    if (v.announced) draw_action_line(w, v, *u, from, destination, named);

    KernelMove m;
    // A move without a way comes down on its destination unless another unit holds it.
    m.end = move_end_of_flight(g, from, destination);
    // This test comes before direct_move, so a flyer bound beyond its movement range also pays and
    // loses morale.
    if (operational) {
        m.operational = true;
        operational_move(w, v, u, from, m.end);
    } else if (v.direct_move) {
        append_record(w, from, m.end, v.range_code, replay_type::move);
        play_and_clear(w);
        // The playback of a flight sets the unit down and no more; where the phase wants the arrival
        // to overrun what gives way, it is the kernel's.
        if (v.direct_move_overruns_works) overrun_works(g, *u, m.end);
        if (u->id != Game::hq_id)
            g.update_hq_attached_unit_list_with_new_unit_position(from, m.end, u->country_id);
    } else {
        ContactRule rule;
        rule.step_back = v.stop_short == StopShort::drawn_step_back;
        if (rule.step_back) rule.step_back_chance = 75;
        // The walk gets the requested destination, not m.end; where it really ended replaces the
        // provisional end set above.
        const LandUnitMove move =
            move_land_unit_with_surprise_contact(w, from, destination, w.unit_movement_list, rule);
        m.end = move.destination;
        m.contact = move.contact.has_value();
        m.struck_first = move.ambushed;
    }

    // The attacks must come before the strikes are set to 0 below, or a series would have none
    // left to use.
    attack_from_arrival(w, v, u, m, planned);
    if (v.plan_upkeep == PlanUpkeep::mark_follows_unit) carry_plan_mark(w, u, from, m.end);
    u->set_action_points(0);
    // Under guns_keep_strikes, artillery and rail guns can still fire after moving; every other
    // unit loses its strikes, as do the guns themselves under all_strikes.
    const bool keeps = v.unit_spent == UnitSpent::guns_keep_strikes &&
                       (u->id == Game::artillery_id || u->id == Game::rail_gun_id);
    if (!keeps) u->set_strikes(0);
    w.turn_ui().draw_mpp_text_to_screen();
    return m;
}

}  // namespace qz7
