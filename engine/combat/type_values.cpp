// Which attack value of the attacker and which defence value of the defender meet in one pairing,
// and the short texts that show the player how each was reached. Upgrade bonuses on both sides
// cancel each other up to the smaller one, so research on one side alone tips a fight.
#include "engine/combat/combat_values.h"
#include "engine/core/error_log.h"
#include "engine/game.h"
#include "engine/records/exact_class.h"

namespace qz7 {

namespace {

using combat::attack_label;
using combat::attack_value;
using combat::defence_label;
using combat::defence_value;
using combat::number_text;

// A chosen value, its upgrade bonus over the country's base value, and its breakdown text.
struct Chosen {
    float value = 0.0f;
    // Kept beside the value so that the two sides' upgrades can be set against each other at the
    // end. Zero takes the value out of that step.
    float bonus = 0.0f;
    std::string text;
};

// A value of 6 over a base of 4 carries a bonus of 2.
Chosen full(const std::string& label, float value, float base) {
    return {value, value - base, label + "=" + number_text(value)};
}

// The base is halved along with the value, so the bonus shrinks too: 6 over a base of 4 gives 3
// with a bonus of 1.
Chosen halved(const std::string& label, float value, float base) {
    const float half = value / 2.0f;
    return {half, half - base / 2.0f, label + "/2=" + number_text(value) + "/2=" + number_text(half)};
}

Chosen zero(const std::string& label) { return {0.0f, 0.0f, label + "=0"}; }

// The carrier's air group fights only when it still has interceptions and its patrol setting lets it.
bool covered(const Carrier& carrier) {
    return (carrier.cap_mode == 0 || carrier.cap_mode == 1) && carrier.intercepts != 0;
}

// Picks the attacker's value against a defender of target type t. An empty answer means there is
// no attack value for t, and the caller then keeps zero and an empty text.
std::optional<Chosen> attack_against_unit(const Unit& a, const CombatTargetStruct& own,
                                          const CombatTargetStruct& base, int32_t t) {
    const auto field = attack_value(own, t);
    if (!field) return std::nullopt;
    // Dereferenced unchecked: the base record must offer a field for the same t as the unit's own
    // record.
    const float base_field = *attack_value(base, t);
    const auto* carrier = exact_class<Carrier>(a);
    const int32_t mode = carrier != nullptr ? carrier->mode : -1;
    if (mode == 0) {
        // Fighters only hit what flies, and a carrier through its air group.
        if (t == 2 || t == 3) return full("AA", own.aa, base.aa);
        // The number is still aa; only the label differs, to show that the blow goes to a carrier.
        if (t == 5) return full("CA", own.aa, base.aa);
        return zero(attack_label(t));
    }
    if (mode == 1) return full(attack_label(t), *field, base_field);
    if (mode == 2) return halved(attack_label(t), *field, base_field);
    // Carriers in modes 0, 1 and 2 have returned by now, so this concerns the other attackers:
    // those whose own target type is 2 meet a target of type 5 with aa instead of the field chosen
    // by t.
    if (t == 5 && own.tt == 2) return full("AA", own.aa, base.aa);
    return full(attack_label(t), *field, base_field);
}

std::string sum_text(float bd, float cd) {
    return "BD+CD=" + number_text(bd) + "+" + number_text(cd) + "=" + number_text(bd + cd);
}

// The bonus is measured over both base values together: bd 3 and cd 5 over bases 2 and 4 give 8
// with a bonus of 2. The halved form below gives 4 with a bonus of 1.
Chosen carrier_sum(const CombatTargetStruct& own, const CombatTargetStruct& base) {
    const float d = own.bd + own.cd;
    return {d, d - (base.bd + base.cd), sum_text(own.bd, own.cd)};
}

Chosen carrier_half_sum(const CombatTargetStruct& own, const CombatTargetStruct& base) {
    const float d = (own.bd + own.cd) / 2.0f;
    return {d, d - (base.bd + base.cd) / 2.0f,
            "(BD+CD)/2=(" + number_text(own.bd) + "+" + number_text(own.cd) + ")/2=" + number_text(d)};
}

// The bonus is zero because upgrades are left out here, so the attacker's bonus is not cancelled
// against this value.
Chosen base_only(const std::string& label, float base) { return {base, 0.0f, label + "=" + number_text(base)}; }

}  // namespace

// Leaves its result in attacker_type_value, defender_type_value and the strings beside them. An
// attacker must stand on its tile. When there is no unit to fight, or resource_attack is set, the
// defender's tile must hold a resource.
void Game::calculate_attacker_and_defender_type_values(const MapPosition& attacker_position,
                                                       const MapPosition& defender_position,
                                                       bool resource_attack) try {
    const Ref<Unit> a = unit_at(attacker_position);
    const Ref<Unit> d = unit_at(defender_position);
    const Ref<Resource> r = resource_at(defender_position);
    const Ref<Tile> tile = tile_at(defender_position);
    // Several paths below fill only some of these texts, so without clearing, a text from an
    // earlier pairing would remain.
    attacker_type_value_string.clear();
    defender_type_value_string.clear();
    defender_type_carrier_value_string.clear();
    defender_bonus_value_string.clear();
    attacker_type_resource_value_string.clear();
    defender_type_resource_value_string.clear();

    if (campaign->tuvo) {
        // This writes to the unit's own record, so the new target type outlasts the call. It has
        // to come before tt is used below, where it selects the value on the other side.
        if (a && a->id == airships_id) a->combat_target_info->set_tt(soft_target);
        if (d && d->id == airships_id) d->combat_target_info->set_tt(soft_target);
    }

    const CombatTargetStruct& a_own = *a->combat_target_info;
    // The country's record for the same unit id is the base that bonuses are measured from.
    const CombatTargetStruct& a_base = *country(a->country_id)->combat_target_info->item(a->id);
    const auto* a_carrier = exact_class<Carrier>(*a);
    const int32_t a_mode = a_carrier != nullptr ? a_carrier->mode : -1;

    float av = 0.0f;
    float ab = 0.0f;
    float dv = 0.0f;
    float db = 0.0f;
    auto take_attack = [&](const std::optional<Chosen>& c) {
        // Without a choice the value and bonus stay zero and the text stays empty.
        if (!c) return;
        av = c->value;
        ab = c->bonus;
        attacker_type_value_string = c->text;
    };
    auto take_defence = [&](const std::optional<Chosen>& c) {
        if (!c) return;
        dv = c->value;
        db = c->bonus;
        defender_type_value_string = c->text;
    };

    if (!resource_attack && d) {
        const CombatTargetStruct& d_own = *d->combat_target_info;
        const CombatTargetStruct& d_base = *country(d->country_id)->combat_target_info->item(d->id);
        take_attack(attack_against_unit(*a, a_own, a_base, d_own.tt));

        const auto* d_carrier = exact_class<Carrier>(*d);
        const bool air_attack = a->id == air_fleet_id || a_mode == 0;
        const bool bomber_attack =
            a->id == tactical_bombers_id || a->id == strategic_bombers_id || a_mode == 1 || a_mode == 2;
        // Against planes a carrier defends by its mode and its air group: upgraded AD in mode 0
        // when covered, half of it in mode 2 when covered, and otherwise the plain base AD.
        if (d->id == carrier_id && d_carrier != nullptr && air_attack) {
            if (d_carrier->mode == 0) {
                take_defence(covered(*d_carrier) ? full("AD", d_own.ad, d_base.ad) : base_only("AD", d_base.ad));
            } else if (d_carrier->mode == 1) {
                take_defence(base_only("AD", d_base.ad));
            } else if (d_carrier->mode == 2) {
                take_defence(covered(*d_carrier) ? halved("AD", d_own.ad, d_base.ad) : base_only("AD", d_base.ad));
            }
            // Shows the carrier's full upgraded AD, whichever value was chosen above.
            defender_type_carrier_value_string = "AD=" + number_text(d_own.ad);
        } else if (d->id == carrier_id && d_carrier != nullptr && bomber_attack) {
            if (d_carrier->mode == 0) {
                if (!covered(*d_carrier))
                    take_defence(base_only("BD", d_base.bd));
                else
                    take_defence(a_mode == 2 ? carrier_half_sum(d_own, d_base) : carrier_sum(d_own, d_base));
            } else if (d_carrier->mode == 1) {
                take_defence(base_only("BD", d_base.bd));
            } else if (d_carrier->mode == 2) {
                take_defence(covered(*d_carrier) ? carrier_half_sum(d_own, d_base) : base_only("BD", d_base.bd));
            }
            defender_type_carrier_value_string = sum_text(d_own.bd, d_own.cd);
        } else if (const auto field = defence_value(d_own, a_own.tt)) {
            take_defence(full(defence_label(a_own.tt), *field, *defence_value(d_base, a_own.tt)));
        }
    } else {
        if (a_mode == 0)
            take_attack(zero("RA"));
        else if (a_mode == 2)
            take_attack(halved("RA", a_own.ra, a_base.ra));
        else
            take_attack(full("RA", a_own.ra, a_base.ra));

        // Resource entries sit in the same list as units, shifted by 24, and are taken from the
        // country that controls the tile.
        const CombatTargetStruct& entry = *country(tile->control_id)->combat_target_info->item(24 + r->id);
        if (const auto field = defence_value(entry, a_own.tt)) {
            take_defence(Chosen{*field, 0.0f, std::string(defence_label(a_own.tt)) + "=" + number_text(*field)});
        }
        // Cities hold anti-aircraft guns that only heavy bombers and airships have to fly through.
        if (a->id == strategic_bombers_id || (a->id == airships_id && !campaign->tuvo)) {
            // The text is built before dv changes, since it shows the old value first. With dv = 2
            // and level 5 it reads as 2 plus 5 giving 7. The level also becomes the bonus, so an
            // attacker's upgrade bonus of 1 brings the 7 down to 6 below.
            defender_type_value_string = "BD+AntiAir=" + number_text(dv) + "+" + std::to_string(r->level) + "=" +
                                         number_text(dv + static_cast<float>(r->level));
            dv = dv + static_cast<float>(r->level);
            db = static_cast<float>(r->level);
        }
    }

    // Filled whenever the tile has a resource, also during a fight against a unit, and kept in
    // strings of its own.
    if (r) {
        if (a_mode == 0)
            attacker_type_resource_value_string = "RA=0";
        else if (a_mode == 2)
            attacker_type_resource_value_string =
                "RA/2=" + number_text(a_own.ra) + "/2=" + number_text(a_own.ra / 2.0f);
        else
            attacker_type_resource_value_string = "RA=" + number_text(a_own.ra);

        const CombatTargetStruct& entry = *country(tile->control_id)->combat_target_info->item(24 + r->id);
        if (a_own.tt == air_target)
            defender_type_resource_value_string = "AD=" + number_text(dv);
        else if (const auto field = defence_value(entry, a_own.tt))
            defender_type_resource_value_string = std::string(defence_label(a_own.tt)) + "=" + number_text(*field);
    }

    // With attack 6 (bonus 2) and defence 5 (bonus 1), the smaller bonus 1 comes off both, leaving
    // 5 and 4. If either bonus is zero, both values stand.
    if (ab != 0.0f && db != 0.0f) {
        const float m = ab < db ? ab : db;
        av = av - m;
        attacker_type_value_string += "-" + number_text(m) + "=" + number_text(av);
        dv = dv - m;
        defender_type_value_string += "-" + number_text(m) + "=" + number_text(dv);
    }
    // Stored last, so the fields hold the values after the bonuses have been cancelled, matching
    // the end of the texts.
    attacker_type_value = av;
    defender_type_value = dv;
} QZ7_ENGINE_GUARD("calculate_attacker_and_defender_type_values")

}  // namespace qz7
