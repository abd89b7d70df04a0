// Bombardment of a town that a unit holds: the guns hit the town first, with the unit taken off the
// unit grid so that the calculation finds only the town; then a chance, the better for the country's
// research and the gun's level, decides whether the unit is hit as well. Whatever the second exchange
// does to the guns is discarded: the attacker ends with its strength after the town was hit.
#include "app/vorn_timer.h"
#include "engine/core/numeric.h"
#include "engine/records/replay_types.h"
#include "window/combat/combat_steps.h"

namespace qz7 {

namespace {

int32_t bombardment_chance(Game& g, const Unit& attacker) {
    const Research& r = *g.country(attacker.country_id)->research;
    return r.initial_bombardment + round_half_away(r.increment_array->item(3)) * attacker.level_1;
}

}  // namespace

void bombard(MainWindow& w, Fight& f) {
    Game& g = *w.game;
    g.remove_unit(f.dp);
    if (!w.ai_turn) combat_target_cursor(w, f.dp, 250);
    g.calculate_and_update_actual_combat_losses_and_values(f.ap, f.dp, f.option_1, f.option_2, f.option_3, true,
                                                           false, false);
    record_combat(w, f.ap, f.dp, f.attacker->strength, f.resource->strength, 0, replay_type::combat,
                  Ref<Unit>());
    f.a1 = f.attacker->strength;
    f.attacker->set_strength(f.a0);
    g.add_unit(f.defender, f.dp);
    if (!w.ai_turn) {
        combat_attack_sound(w, f, -1, false);
        if (f.resource->strength < f.r0)
            w.animate_explosion(f.dp);
        else
            VornDelay::wait_milliseconds(200);
        w.draw_map_layers_on_background();
        w.draw_map_to_screen();
    }
    if (g.random_boolean(bombardment_chance(g, *f.attacker))) {
        if (!w.ai_turn) {
            VornDelay::wait_milliseconds(500);
            combat_target_cursor(w, f.dp, 200);
        }
        g.calculate_and_update_actual_combat_losses_and_values(f.ap, f.dp, f.option_1, f.option_2, f.option_3,
                                                               false, false, false);
        if (f.defender_carrier) f.carrier_after = f.defender_carrier->carrier_strength;
        record_combat(w, std::nullopt, std::nullopt, f.a1, f.defender->strength,
                      f.defender_carrier ? f.carrier_after : 0, replay_type::combat, f.defender);
        f.attacker->set_strength(f.a0);
        if (!w.ai_turn)
            combat_attack_sound(w, f, f.defender->id == Game::sub_id ? -1 : f.defender->id, false);
        if (destroyed(*f.defender)) defender_destroyed(w, f);
    } else if (w.combat_recorded()) {
        w.replay_list->extend(ReplayStruct::make(std::nullopt, std::nullopt, 0, 0, 0, 0, replay_type::combat,
                                                 0, Ref<List<MapPosition>>(), Ref<Unit>(),
                                                 g.attacker_suppression, g.defender_suppression));
    }
    int32_t strength_after = f.defender->strength;
    if (f.defender_carrier) {
        strength_after = f.defender_carrier->strength;
        f.defender_carrier->set_strength(f.d0);
    }
    if (!w.ai_turn) show_defender_hit(w, f, strength_after);
}

}  // namespace qz7
