// What an exchange of fire leaves behind: destroyed units taken off and counted, the names that a
// reformed unit may take again, the defender's retreat, overrun works, the production a damaged town
// costs its country, and the lines of the turn's summary with the survivors' battle honours.
#include "app/vorn_timer.h"
#include "engine/core/deep.h"
#include "sound/sound.h"
#include "window/combat/combat_steps.h"
#include "window/sound_effects.h"

namespace qz7 {

namespace {

constexpr int32_t kMoveRecord = 4;

// The loss is charged to the country that controls the unit, which may differ from the unit's own
// country_id.
void count_loss(Game& g, int32_t controller, int32_t kind) {
    Array<int32_t>& losses = *g.country(controller)->losses->unit_losses_array;
    losses.item(kind) += 1;
}

// The name of a destroyed unit is kept, starred, for the unit that may be formed again in its place.
void keep_reformable_name(Game& g, const Unit& u) {
    // Kind ids start at 0 while i_th counts from 1, so kind 3 reads the fourth entry.
    const ReinforceReformationStruct& rule = *g.campaign->reinforce_reformation_list->i_th(u.id + 1);
    // The supply at the moment of destruction decides: a supply equal to min_supply still
    // qualifies, one below it does not.
    const bool reformable = u.supply >= rule.min_supply && rule.reformable;
    if (!reformable) return;
    // A name already in the build list is changed to its starred form instead of being added
    // again, so "1st Army" becomes "1st Army*" and the plain entry does not remain beside it.
    if (g.build_list_has_unit_name(u.country_id, u.id, u.name))
        g.replace_build_list_name(u.country_id, u.id, u.name, u.name + "*");
    else
        g.add_build_list_name(u.country_id, u.id, u.name + "*");
}

bool reformable_kind(int32_t id) {
    return id != Game::partisans_id && id != Game::transport_id && id != Game::amphibious_transport_id;
}

// The loss is counted and the name kept in both turns, but the unit leaves the grid and the map is
// repainted only in the player's turn. The caller's Ref keeps the unit alive after the removal, so
// its strength, id and name can still be read.
void unit_destroyed(MainWindow& w, const Ref<Unit>& unit, const MapPosition& p, bool with_cargo) {
    Game& g = *w.game;
    if (!w.ai_turn) g.remove_unit(p);
    count_loss(g, unit->control_id, unit->id);
    // A transport that goes down takes its cargo with it, which makes two losses: the transport
    // and the unit aboard, both charged to the transport's controller. attacker_destroyed passes
    // false, so there the cargo is not counted.
    if (with_cargo)
        if (const Ref<Transport> t = unit.as<Transport>(); t && t->unit) count_loss(g, unit->control_id, t->unit->id);
    if (reformable_kind(unit->id)) keep_reformable_name(g, *unit);
    if (!w.ai_turn) w.draw_map_layers_on_background();
}

}  // namespace

void defender_destroyed(MainWindow& w, Fight& f) { unit_destroyed(w, f.defender, f.dp, true); }

void attacker_destroyed(MainWindow& w, Fight& f) { unit_destroyed(w, f.attacker, f.ap, false); }

// Runs before the shots. True means that the defender gives way, even if no free tile was found;
// then retreat_target stays empty, the fire is not halved and retreat_move does nothing.
bool decide_retreat(MainWindow& w, Fight& f) {
    Game& g = *w.game;
    Campaign& c = *g.campaign;
    if (!g.options->retreats || !f.defender) return false;
    const int32_t a = f.attacker->id;
    const bool land_attacker = f.attacker->type_id == Game::land_type_id &&
                               ((a >= Game::garrison_id && a <= Game::cavalry_id) || a == Game::tank_group_id ||
                                a == Game::partisans_id);
    const int32_t d = f.defender->id;
    const bool land_defender = f.defender->type_id == Game::land_type_id &&
                               (d <= Game::artillery_id || d == Game::tank_group_id || d == Game::partisans_id);
    const Ref<LandUnit> dug = f.defender.as<LandUnit>();
    // Only a weak land unit without entrenchment gives way: strength 5 still qualifies, strength 6
    // or an entrenchment of 1 holds the tile.
    if (!land_attacker || !land_defender || !dug || dug->entrenchment != 0 || f.defender->strength > 5) return false;

    // The chances by what the tile holds: open ground, a small place, or none behind walls and streets.
    int32_t good = 75, poor = 50;
    if (f.resource) {
        // Cities, capitals and fortresses rule out a retreat before the draw. Other resources
        // lower the chances from 75 and 50 to 25 and 10.
        const int32_t r = f.resource->id;
        if (r == Game::city_id || r == Game::capital_id || r == Game::fortress_id) return false;
        good = 25;
        poor = 10;
    }
    bool retreats = false;
    // Tank groups, and cavalry outside tuvo, get the good chance. Kinds up to engineers, and
    // cavalry in tuvo, get it only with a level_3 above 0. Against a village such a unit at
    // level_3 0 has a chance of 10, at level_3 1 a chance of 25; on open ground it is 50 and 75.
    if (a == Game::cavalry_id && !c.tuvo)
        retreats = g.random_boolean(good);
    else if (a == Game::tank_group_id)
        retreats = g.random_boolean(good);
    else if (a <= Game::engineers_id || a == Game::cavalry_id)
        retreats = g.random_boolean(f.attacker->level_3 > 0 ? good : poor);
    if (!retreats) return false;

    // The search starts from the defender's ground type and looks one tile around. A tile
    // qualifies if it is empty and its controller has the same alignment as the defender's.
    const int32_t ground = f.tile->type_id;
    const int32_t side = g.country(f.defender->control_id)->alignment;
    int32_t fewest = 1000;
    const Ref<PositionList> beside = g.calculate_range_list_from_position(f.dp, 1, ground, true, false);
    for (const MapPosition& p : *beside) {
        if (g.has_unit(p) || g.country(g.tile_at(p)->control_id)->alignment != side) continue;
        const int32_t kind = g.tile_at(p)->type_id;
        const int32_t hostile = g.adjacent_unit_count(p, kind, kind, f.defender->country_id, false, true, true);
        // The strict comparison keeps the first of equal tiles: with counts 2, 1 and 1 in list
        // order, the second tile is chosen.
        if (hostile < fewest) {
            fewest = hostile;
            f.retreat_target = p;
        }
    }
    return true;
}

void retreat_move(MainWindow& w, Fight& f) {
    // The strength test matters in the computer's turn, when a destroyed unit is still on the grid
    // and would otherwise be recorded as retreating.
    if (!f.retreat_target || !f.defender || !w.game->has_unit(f.dp) || f.defender->strength <= 0) return;
    if (w.combat_recorded())
        w.replay_list->extend(ReplayStruct::make(f.dp, *f.retreat_target, 0, 0, 0, 0, kMoveRecord, 0,
                                                 Ref<List<MapPosition>>(), Ref<Unit>(), false, false));
    // In the computer's turn the record alone carries the move; the unit stays on its tile.
    if (w.game->options->ai && w.ai_turn) return;
    const Ref<List<MapPosition>> path = make_ref<List<MapPosition>>();
    path->extend(f.dp);
    path->extend(*f.retreat_target);
    w.animate_unit_movement(path);
}

// Works count as overrun when a unit defended them, its tile is now empty, and the victor is a
// land unit. It therefore has to follow retreat_move and the choice of victor, since a retreat
// empties the tile just as a destruction does.
void overrun_fortification(MainWindow& w, Fight& f) {
    Game& g = *w.game;
    Campaign& c = *g.campaign;
    const Ref<Fortification> works = f.resource.as<Fortification>();
    const int32_t a = f.attacker->id;
    if (!f.defender || g.has_unit(f.dp) || !works || !f.victor) return;
    if (works->id != Game::fortification_id && works->id != Game::fortress_id) return;
    // Airships outside tuvo, and the air units from air fleet to strategic bombers, can clear a
    // tile but do not overrun its works.
    if (a == Game::airships_id && !c.tuvo) return;
    const int32_t v = f.victor->id;
    if (v >= Game::air_fleet_id && v <= Game::strategic_bombers_id) return;

    // An occupied tile shows the flag of its controller, otherwise that of the country it belongs
    // to. damage_summary picks its flag the same way.
    const int32_t flag = g.occupied_tile(f.tile) ? f.tile->control_id : f.tile->country_id;
    const std::string prefix = !works->name.empty()                ? works->name
                               : works->id == Game::fortress_id ? w.localized_text("#FORTRESS=")
                                                                 : w.localized_text("#FORTIFICATION=");
    const auto announce = [&](const std::string& key) {
        if (!w.ai_turn && w.messages_popups)
            w.turn_ui().splash_message(1500, prefix + " " + w.localized_text(key), flag, "", "");
    };
    const auto show = [&] {
        if (w.ai_turn) return;
        if (Sound* s = effects(w)) s->play_fortification_destroyed();
        w.draw_map_to_screen_from_buffer();
        VornDelay::wait_milliseconds(250);
        w.animate_explosion(f.dp);
    };
    // Works marked destroy_on_overrun vanish from the tile if they are a fortress or the campaign
    // is tuvo. In other cases they stay with strength 0, and works already at 0 are passed over
    // without a second message.
    if (works->destroy_on_overrun && (c.tuvo || works->id == Game::fortress_id)) {
        g.put_resource(Ref<Resource>(), f.dp);
        announce("#DESTROYED_BY_COMBAT=");
        // The honour is the name of the works, a tab, an apostrophe and the short year, the same
        // form that losses_summary_and_honours uses.
        f.attacker->battle_honours->extend(prefix + "\t'" + honour_year(g));
        show();
        if (!w.ai_turn) {
            w.animate_adjacent_tile_control_after_land_unit_move_on_map_surface(f.victor->control_id,
                                                                                f.victor->country_id, f.dp);
            VornDelay::wait_milliseconds(200);
        }
    } else if (works->strength != 0) {
        works->set_strength(0);
        announce("#HEAVILY_DAMAGED_FROM_COMBAT=");
        show();
    }
}

void resource_mpp_loss(MainWindow& w, Fight& f) {
    Game& g = *w.game;
    Campaign& c = *g.campaign;
    if (!f.resource || f.resource->id > Game::capital_id) return;
    const int32_t a = f.attacker->id;
    const bool from_afar = a == Game::artillery_id || a == Game::rail_gun_id || a == Game::airships_id ||
                           (a >= Game::air_fleet_id && a <= Game::carrier_id);
    // A unit inside shields the country from the loss unless the attacker hits from afar with
    // guns, air units or ships in the listed id range.
    if (f.defender && !from_afar) return;
    const int32_t payer_id = f.tile->control_id;
    Country& payer = *g.country(payer_id);
    // The loss is the value of the resource kind times the strength it lost: a value of 3 and a
    // drop from 10 to 8 cost 6. A country with 4 mpp would pay 4, because of the limit below.
    int32_t loss = c.resource_list->i_th(f.resource->id + 1)->value * (f.r0 - f.resource->strength);
    // A country cannot lose more than it has.
    if (payer.mpp - loss < 0) loss = payer.mpp;
    if (loss <= 0) return;
    if (!w.ai_turn) {
        const std::string name = w.country_names().item(payer_id);
        const std::string amount = std::to_string(loss) + " " + w.localized_text("#MPP=");
        const std::string message =
            g.has_active_minor(payer_id)
                ? name + " " + w.localized_text("#AND_MINORS=") + " " + w.localized_text("#LOSE=") + " " + amount
                : name + " " + w.localized_text("#LOSES=") + " " + amount;
        // This decides only whether the message appears; the amount is deducted below in either
        // case.
        if (w.messages_popups && (!g.options->fog_of_war || c.resource_fog_of_war_map->item(f.dp) == 3)) {
            w.turn_ui().splash_message(2000, message, payer_id, "", "");
            w.turn_ui().draw_map_to_screen();
        }
    }
    payer.set_mpp(payer.mpp - loss);
    w.turn_ui().draw_mpp_text_to_screen();
}

// Uses the names and naval flags kept by look_up. The honour goes to the unit now found on the
// opposite tile, and if that tile is empty nobody receives it.
void losses_summary_and_honours(MainWindow& w, Fight& f, bool attacker_fell, bool defender_fell) {
    Game& g = *w.game;
    const auto fallen = [&](bool naval) { return " " + w.localized_text(naval ? "#SUNK=" : "#DESTROYED="); };
    const std::string year = honour_year(g);
    if (attacker_fell) {
        w.losses_summary_list.push_back({f.attacker_name + fallen(f.attacker_naval), f.attacker->country_id});
        if (const Ref<Unit> there = g.unit_at(f.dp)) there->battle_honours->extend(f.attacker_name + "\t'" + year);
    }
    if (f.defender && defender_fell) {
        w.losses_summary_list.push_back({f.defender_name + fallen(f.defender_naval), f.defender->country_id});
        if (const Ref<Unit> there = g.unit_at(f.ap)) there->battle_honours->extend(f.defender_name + "\t'" + year);
    }
}

// Only towns and ports that lost strength get a line. Artillery belongs to neither group, so its
// damage leaves none. It must run before the computer's turn puts the resource's strength back.
void damage_summary(MainWindow& w, Fight& f) {
    Game& g = *w.game;
    if (!f.resource) return;
    const int32_t a = f.attacker->id;
    const bool bombing = a == Game::rail_gun_id || a == Game::airships_id ||
                         (a >= Game::air_fleet_id && a <= Game::strategic_bombers_id);
    const bool shelling = a >= Game::battleship_id && a <= Game::destroyer_id;
    const int32_t r = f.resource->id;
    const bool town = r == Game::port_id || r == Game::village_id || r == Game::city_id || r == Game::capital_id;
    if ((!bombing && !shelling) || !town || f.resource->strength >= f.r0) return;
    const std::string wording =
        w.localized_text(bombing ? "#DAMAGED_FROM_BOMBING=" : "#DAMAGED_FROM_SHORE_BOMBARDMENT=");
    const int32_t flag = g.occupied_tile(f.tile) ? f.tile->control_id : f.tile->country_id;
    const SummaryEntry entry{f.resource_name + " " + wording, flag};
    // Several hits on the same town with the same wording and flag leave a single line in the
    // turn's summary.
    if (std::find(w.losses_summary_list.begin(), w.losses_summary_list.end(), entry) == w.losses_summary_list.end())
        w.losses_summary_list.push_back(entry);
}

}  // namespace qz7
