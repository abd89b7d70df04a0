// A unit's combat values and cost follow from its country's template, its three technology levels
// and its country's research. Every rebuild starts again from the template, so nothing accumulates.
#include <exception>

#include "engine/core/error_log.h"
#include "engine/core/numeric.h"
#include "engine/game.h"

namespace qz7 {

namespace {

using Field = float CombatTargetStruct::*;
using IntField = int32_t CombatTargetStruct::*;

// The value formulas of the research effects, all in single precision as the stored values are.
struct Rebuild {
    // Every formula writes a field of unit as the template's field plus a gain, never as its own
    // old value plus a gain. Repeating a rebuild is therefore harmless, but two effects on one
    // field do not add up: the one that runs last decides.
    CombatTargetStruct& unit;
    const CombatTargetStruct& templ;
    const Array<float>& value_increments;  // per research category, for the combat values
    const Array<float>& increments;        // per research category, for ranges, points and discounts

    void r(int32_t c, int32_t level, std::initializer_list<Field> fields) {
        // The gain grows evenly with the level and is not rounded: an increment of 0.5 at level 3
        // adds 1.5.
        const float gain = value_increments[c] * static_cast<float>(level);
        for (Field f : fields) unit.*f = templ.*f + gain;
    }
    // Half the gain of r: an increment of 0.5 at level 3 adds 0.75.
    void h(int32_t c, int32_t level, std::initializer_list<Field> fields) {
        const float product = value_increments[c] * static_cast<float>(level);
        const float gain = product / 2.0f;
        for (Field f : fields) unit.*f = templ.*f + gain;
    }
    void n(int32_t c, int32_t level, IntField f, int32_t factor) {
        // The increment is rounded before it is multiplied: 1.4 at level 2 with factor 5 gives 5 *
        // (1 * 2) = 10, not 14.
        unit.*f = templ.*f + factor * (round_half_away(value_increments[c]) * level);
    }
    void m(int32_t c, int32_t level, std::initializer_list<IntField> fields) {
        // This reads increments, not value_increments, and rounds per level: 1.6 at level 2 adds 2
        // * 2 = 4, where rounding the product would add 3.
        for (IntField f : fields) unit.*f = templ.*f + round_half_away(increments[c]) * level;
    }
    // s1 keeps the fraction and s2 rounds the increment first: 0.4 at level 3 adds 1.2 here but
    // nothing there.
    void s1(int32_t c, int32_t level) { unit.sr = templ.sr + increments[c] * static_cast<float>(level); }
    void s2(int32_t c, int32_t level) {
        unit.sr = templ.sr + static_cast<float>(round_half_away(increments[c]) * level);
    }
};

using CT = CombatTargetStruct;

bool in(int32_t id, std::initializer_list<int32_t> ids) {
    for (int32_t i : ids) {
        if (i == id) return true;
    }
    return false;
}

// The level-1 effects; false when the type has none.
bool level_1_effects(Rebuild& b, int32_t type, int32_t l1, int32_t amphibious_level) {
    // The category numbers repeat the first column of level_categories, so a change belongs in
    // both places. Type 23 has no entry there, and the last call for type 10 takes category 9.
    if (type == 0) {
        b.r(12, l1, {&CT::ad, &CT::bd, &CT::cd});
    } else if (type >= 2 && type <= 7) {
        b.r(0, l1, {&CT::sa, &CT::sd, &CT::ta, &CT::td});
    } else if (type == 8) {
        b.r(12, l1, {&CT::aa, &CT::ba, &CT::ca, &CT::ad, &CT::bd, &CT::cd});
    } else if (type == 9 || type == 10) {
        b.r(7, l1, {&CT::sa, &CT::ta, &CT::aa, &CT::ba, &CT::na, &CT::ca, &CT::ua, &CT::ra});
        b.h(7, l1, {&CT::de});
        b.n(7, l1, &CT::dm, 5);
        b.s1(type == 9 ? 7 : 9, l1);  // the rail gun's reach grows with ground attack research
    } else if (type == 11) {
        b.r(8, l1, {&CT::ra});
        b.n(8, l1, &CT::spla, 10);
        // The cap is applied to the finished sum, template value included: 80 plus a gain of 30
        // ends at 100.
        if (b.unit.spla > 100) b.unit.spla = 100;
        b.s1(8, l1);
    } else if (type == 12) {
        b.r(1, l1, {&CT::ta, &CT::td, &CT::sa, &CT::sd});
    } else if (type == 13) {
        b.r(2, l1, {&CT::aa, &CT::ad, &CT::ba, &CT::bd, &CT::cd});
    } else if (type == 14) {
        b.r(9, l1, {&CT::sa, &CT::ta, &CT::aa, &CT::ba});
        b.h(9, l1, {&CT::ad, &CT::de});
    } else if (type == 15) {
        b.r(3, l1, {&CT::ra});
        b.h(3, l1, {&CT::ad});
    } else if (type >= 16 && type <= 19) {
        b.r(4, l1, {&CT::na, &CT::ca, &CT::nd});
    } else if (type == 20) {
        b.r(6, l1, {&CT::na, &CT::ca});
    } else if (type == 23) {
        // This type follows the country's amphibious level instead of the unit's own first level,
        // which is why that level is passed in separately.
        b.r(13, amphibious_level, {&CT::sa, &CT::ta, &CT::aa, &CT::ba});
    } else {
        return false;
    }
    return true;
}

// Must agree with the branches of level_1_effects: the caller asks here first and ignores the
// result of the other function.
bool has_level_1_effects(int32_t type) {
    return type != 1 && type != 21 && type != 22 && type >= 0 && type <= 23;
}

// Types 1, 11 and 20 to 23 are absent. A type added here without a branch in level_2_effects would
// be charged for the level and gain nothing from it.
bool has_level_2_effects(int32_t type) {
    return in(type, {0, 8, 2, 3, 4, 5, 6, 7, 9, 10, 12, 16, 17, 18, 13, 14, 15, 19});
}

void level_2_effects(Rebuild& b, int32_t type, int32_t l2, bool tuvo) {
    if (type == 0 || type == 8) {
        b.m(10, l2, {&CT::ap});
    } else if (in(type, {2, 3, 4, 5, 6, 7, 9, 10, 12, 16, 17, 18})) {
        b.r(12, l2, {&CT::ad, &CT::bd, &CT::cd});
    } else if (in(type, {13, 14, 15})) {
        // The campaign's tuvo switch decides only about these two fields; the effects that follow
        // apply either way.
        if (tuvo) b.m(5, l2, {&CT::sl, &CT::sn});
        b.m(5, l2, {&CT::ap});
        b.s2(5, l2);
    } else if (type == 19) {
        b.r(2, l2, {&CT::aa});
    }
}

// Types 0, 1, 8, 11, 13, 15 and 20 to 23 are absent, in step with the -1 entries in the third
// column of level_categories.
bool has_level_3_effects(int32_t type) {
    return in(type, {2, 3, 4, 5, 7, 9, 12, 6, 10, 14, 16, 17, 18, 19});
}

void level_3_effects(Rebuild& b, int32_t type, int32_t l3, bool tuvo) {
    if (in(type, {2, 3, 4, 5, 7, 9, 12})) {
        b.m(10, l3, {&CT::ap});
    } else if (type == 6) {
        b.m(5, l3, {&CT::opr});
    } else if (type == 10) {
        b.r(0, l3, {&CT::sa, &CT::sd, &CT::ta, &CT::td});
    } else if (type == 14) {
        b.r(4, l3, {&CT::na, &CT::ca, &CT::ua});
    } else if (in(type, {16, 17, 18})) {
        b.r(11, l3, {&CT::ua, &CT::ud});
    } else if (type == 19) {
        if (tuvo) b.m(5, l3, {&CT::sl, &CT::sn});
        b.s2(5, l3);
    }
}

}  // namespace

// Names the country whose upgrade prices a unit pays. A fully mobilized minor pays its parent's
// prices if its own research has upgradeable_minors set; majors and other minors pay their own.
int32_t Game::research_country_id(const Ref<Unit>& a_unit) try {
    const int32_t id = a_unit->country_id;
    const Ref<Country> own = country(id);
    if (!is_major_country_id(id) && own->mobilization == full_mobilization &&
        own->research->upgradeable_minors) {
        return own->parent_id;
    }
    return id;
} QZ7_ENGINE_GUARD("research_country_id")

// A failed rebuild is logged and the unit keeps what was written so far; callers go on (the
// game-start walk over the map moves on to the next unit).
void Game::set_updated_unit_research_values(const Ref<Unit>& a_unit, bool with_build_penalty,
                                            bool with_production_discount, int32_t base_cost) {
    try {
        Unit& u = *a_unit;
        const int32_t pricing_id = research_country_id(a_unit);
        // The cost starts from the base before anything else can fail.
        u.set_cost(base_cost);
        const int32_t type = u.id;
        const Ref<Country> own = country(u.country_id);
        // Three countries can take part: the unit's own supplies increments, levels and relative
        // cost, the pricing country the upgrade prices, and the controlling country decides which
        // levels are disabled.
        const Research& research = *own->research;
        const Research& pricing = *country(pricing_id)->research;
        const Research& control = *country(u.control_id)->research;
        Rebuild b{*u.combat_target_info, *own->combat_target_info->item(type),
                  *research.combat_target_values_increment_array, *research.increment_array};
        const double relative_cost = research.relative_cost;
        auto enabled = [&](int32_t level) {
            // Types count from 0 and the entries of this list from 1, hence the + 1; the price
            // list below is read the same way.
            return control.upgrade_disable_list->i_th(type + 1)->item(level) == 0;
        };
        auto price = [&](int32_t level) { return pricing.upgrade_list->i_th(type + 1)->item(level); };

        if (has_level_1_effects(type) && enabled(1)) {
            level_1_effects(b, type, u.level_1, research.level_array->item(amphibious_warfare));
            // The amphibious transport gets its level 1 values free of charge.
            if (type != amphibious_transport_id) {
                const double p1 = price(1);
                // With base 200, price 10, level 2 and relative cost 100 this is 200 * (1 + 0.1 *
                // 2) = 240; a relative cost of 50 gives 220. It sets the cost outright, so it must
                // run before the parts that add to it.
                u.set_cost(
                    round_half_away(base_cost * (1.0 + (p1 / 100.0) * u.level_1 * relative_cost / 100.0)));
            }
        }
        if (has_level_2_effects(type) && enabled(2)) {
            level_2_effects(b, type, u.level_2, campaign->tuvo);
            // The surcharge is taken from the base, not from the cost reached so far, so levels
            // don't compound: base 200, price 10, level 1 and relative cost 100 add 20 whatever
            // level 1 cost. Each surcharge is rounded by itself.
            const double priced = static_cast<double>(price(2) * base_cost) / 100.0;
            u.set_cost(u.cost + round_half_away(priced * u.level_2 * relative_cost / 100.0));
        }
        if (has_level_3_effects(type) && enabled(3)) {
            level_3_effects(b, type, u.level_3, campaign->tuvo);
            const double priced = static_cast<double>(price(3) * base_cost) / 100.0;
            u.set_cost(u.cost + round_half_away(priced * u.level_3 * relative_cost / 100.0));
        }

        // The o and d averages read fields that the level effects have just written, so this block
        // has to stay after all three levels. For example, ta = 4 and sa = 7 give o = 5.5.
        CombatTargetStruct& v = *u.combat_target_info;
        if (u.type_id == land_type_id && !in(type, {8, 11, 13, 14, 15})) {
            v.o = (v.ta + v.sa) / 2.0f;
            v.d = (v.td + v.sd) / 2.0f;
        } else if (u.type_id == land_type_id) {
            v.o = (v.ba + v.aa) / 2.0f;
            v.d = (v.bd + v.ad) / 2.0f;
        } else {
            v.o = (v.ca + v.na + v.ua) / 3.0f;
            v.d = (v.cd + v.nd + v.ud) / 3.0f;
        }

        if (with_build_penalty) {
            // The penalty counts once per exceeded build: 10 percent of a base of 200 with 3
            // exceeded builds adds 60.
            const double penalty = static_cast<double>(own->build_penalty * base_cost) / 100.0;
            u.set_cost(u.cost + round_half_away(penalty * u.exceeded_builds));
        }
        if (with_production_discount) {
            // The increment is rounded to whole percent first: 4.6 becomes 5, which at base 200
            // and level 2 takes 10 * 2 = 20 off the cost.
            const int32_t step = round_half_away(research.increment_array->item(production_technology));
            const double discount = static_cast<double>(step * base_cost) / 100.0;
            u.set_cost(u.cost -
                       round_half_away(discount * research.level_array->item(production_technology)));
        }
    } catch (...) {
        write_error_log(execution_path, "set_updated_unit_research_values",
                        failure_message(std::current_exception()));
    }
}

// Prices every unit on the map afresh. Both flags are off in the calls below, so the results hold
// neither build penalty nor production discount. A failed rebuild is caught inside the call and
// the walk goes on, but a failure in this function's own lookups ends it.
void Game::verify_integrity_of_unit_cost_values() {
    try {
        for (int32_t y = 0; y < map_height; ++y) {
            for (int32_t x = 0; x < map_width; ++x) {
                const Ref<Unit> u = unit_at({x, y});
                if (!u) continue;
                const auto& costs = *country(u->country_id)->unit_build_info->cost_array;
                if (u->id == hq_id) {
                    const int32_t cost = costs.item(hq_id);
                    // Every land unit carries a rating, whatever class it was stored as.
                    const int32_t rating = u.cast<LandUnit>()->hq_rating;
                    // Each rating point adds 5 percent: cost 200 with rating 4 becomes 240. An HQ
                    // skips the research rebuild, so its combat values are untouched here.
                    u->set_cost(cost + round_half_away(static_cast<double>(cost * rating) * 0.05));
                } else if (is_transport_id(u->id)) {
                    // An empty transport has nothing on board to price; it must not end the walk.
                    const Ref<Unit> carried = u.cast<Transport>()->unit;
                    // The cargo is priced by its own type, but from the cost array of the
                    // transport's country.
                    if (carried)
                        set_updated_unit_research_values(carried, false, false, costs.item(carried->id));
                    // With a base of 0 every surcharge is 0 too, so the transport ends at cost 0
                    // while its combat values are still rebuilt.
                    set_updated_unit_research_values(u, false, false, 0);
                } else {
                    set_updated_unit_research_values(u, false, false, costs.item(u->id));
                }
            }
        }
    } catch (...) {
        write_error_log(execution_path, "verify_integrity_of_unit_cost_values",
                        failure_message(std::current_exception()));
    }
}

}  // namespace qz7
