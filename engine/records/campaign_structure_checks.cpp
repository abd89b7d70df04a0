// The structure of a campaign or a saved game that every rule relies on: the records and lists
// present, the countries whole, the rule tables long enough, the weather zones, and every number within
// its declared range.
#include "engine/records/campaign_checker.h"

namespace qz7::campaign_checks {

void Checker::basics() {
    if (!present(c_.tile_map, "tile_map")) return;
    w_ = c_.tile_map->width();
    h_ = c_.tile_map->height();
    if (w_ < 1 || h_ < 1) {
        issue("tile_map is empty");
        return;
    }
#define QZ7_CHECK_LAYER(Type, f) maybe_layer(c_.f, #f);
    QZ7_CAMPAIGN_REFERENCES(QZ7_CHECK_LAYER)
#undef QZ7_CHECK_LAYER
#define QZ7_CHECK_PRESENT(Type, f) present(c_.f, #f);
    QZ7_CAMPAIGN_RULE_REFERENCES(QZ7_CHECK_PRESENT)
#undef QZ7_CHECK_PRESENT
    exact_bounds(c_.country_array, 0, kLastCountry, "country_array");
}

void Checker::countries() {
    for (int32_t id = 0; id <= kLastCountry; ++id) country(id);
}

void Checker::country(int32_t id) {
    const std::string what = "country " + std::to_string(id);
    const Ref<Country>& k = c_.country_array->item(id);
    if (!present(k, what)) return;
    // Every check runs, so that one report names every missing part.
    const bool parts[] = {present(k->belligerence_list, what + " belligerence_list"),
                          present(k->mpp_turns_list, what + " mpp_turns_list"),
                          present(k->nm_turns_list, what + " nm_turns_list"),
                          present(k->initial_units_list, what + " initial_units_list"),
                          present(k->production_list, what + " production_list"),
                          bounds(k->production_date_array, 0, 23, what + " production_date_array"),
                          bounds(k->combat_target_info, 0, 23, what + " combat_target_info")};
    const bool complete = std::all_of(std::begin(parts), std::end(parts), [](bool b) { return b; });
    if (complete) {
        for (int32_t t = 0; t <= 23; ++t)
            present(k->combat_target_info->item(t), [&] { return what + " combat template " + std::to_string(t); });
    }
    positions(k->capitals_list, what + " capital");
    positions(k->industrial_centers_list, what + " industrial centre");
    positions(k->supply_centers_list, what + " supply centre");
    if (present(k->losses, what + " losses")) {
        const LossesStruct& l = *k->losses;
        bounds(l.unit_losses_array, 0, 23, what + " unit_losses_array");
#define QZ7_CHECK_LOSSES(f) present(l.f, what + " " #f);
        QZ7_LOSSES_LISTS(QZ7_CHECK_LOSSES)
#undef QZ7_CHECK_LOSSES
    }
    if (present(k->unit_build_info, what + " unit_build_info")) {
        const UnitBuildStruct& b = *k->unit_build_info;
        bounds(b.limit_array, 0, 23, what + " limit_array");
        bounds(b.cost_array, 0, 23, what + " cost_array");
        bounds(b.delay_array, 0, 23, what + " delay_array");
        if (bounds(b.name_array, 0, 23, what + " name_array")) {
            for (int32_t t = 0; t <= 23; ++t) present(b.name_array->item(t), [&] { return what + " unit names " + std::to_string(t); });
        }
        present(b.hq_list, what + " hq_list");
    }
    if (present(k->research, what + " research")) {
        const Research& r = *k->research;
        const std::string rw = what + " research ";
        bounds(r.cost_array, 0, 19, rw + "cost_array");
        bounds(r.level_array, 0, 19, rw + "level_array");
        const bool maxima = bounds(r.max_level_array, 0, 19, rw + "max_level_array");
        bounds(r.chit_array, 0, 19, rw + "chit_array");
        bounds(r.max_chits_array, 0, 19, rw + "max_chits_array");
        bounds(r.increment_array, 0, 19, rw + "increment_array");
        bounds(r.combat_target_values_increment_array, 0, 19, rw + "combat_target_values_increment_array");
        if (maxima) {
            // Tanks and aircraft pick their picture by these levels among six; a higher level would
            // show the next unit type's.
            for (int32_t category : {1, 2, 3, 9}) {
                if (r.max_level_array->item(category) > 5) {
                    issue(rw + "max_level_array " + std::to_string(category) + " is " +
                          std::to_string(r.max_level_array->item(category)) + "; tank and aircraft levels go up to 5");
                }
            }
            research_levels(r, rw);
        }
        upgrade_table(r.upgrade_list, rw + "upgrade_list");
        upgrade_table(r.upgrade_disable_list, rw + "upgrade_disable_list");
        if (present(r.progression_array, rw + "progression_array") && maxima) {
            int32_t highest = 0;
            for (int32_t m : *r.max_level_array) highest = std::max(highest, m);
            // Entry L + 1 is read for every level L below the maximum, and by the log at it.
            if (r.progression_array->lower() > 1 || r.progression_array->upper() < highest + 1) {
                issue(rw + "progression_array must cover 1.." + std::to_string(highest + 1) + " for level " +
                      std::to_string(highest));
            }
        }
    }
    if (present(k->diplomacy, what + " diplomacy") &&
        bounds(k->diplomacy->chit_array, 1, kLastCountry, what + " diplomatic chit_array") &&
        k->diplomacy->chit_array->item(kNeutralControl) != 0) {
        issue(what + " places diplomatic chits on the neutral control id 9");
    }
    if (id == kNeutralControl && k->mobilization != 0) issue(what + " is the neutral control and cannot mobilize");

    for (auto [value, name] : {std::pair{k->parent_id, "parent_id"}, std::pair{k->axis_parent_id, "axis_parent_id"},
                               std::pair{k->allied_parent_id, "allied_parent_id"}, std::pair{k->occupier_id, "occupier_id"}}) {
        if (!country_id(value)) issue(what + " " + name + " " + std::to_string(value) + " is not a country id");
    }
    if (k->alignment < 0 || k->alignment > 2) issue(what + " alignment " + std::to_string(k->alignment) + " is not 0, 1 or 2");
    if (k->initial_morale <= 0) issue(what + " initial_morale must be above 0");
    else within(k->initial_morale, 1, kMostMorale, what, "initial_morale");
    within(k->morale, 0, kMostMorale, what, "morale");
    // The rules may charge a treasury into debt without asking, every turn (see kMostDebt).
    within(k->mpp, -kMostDebt, kMostMpp, what, "mpp");
    within(k->mobilization, 0, kFullMobilization, what, "mobilization");
    within(k->industrial_modifier, 0, kMostIndustry, what, "industrial_modifier");
    within(k->max_occupational_efficiency, 0, kMostPercent, what, "max_occupational_efficiency");
    if (k->unit_build_info && k->unit_build_info->hq_list) {
        for (const auto& hq : *k->unit_build_info->hq_list) {
            if (hq) within(hq->rating, 0, kMostHqRating, what + " commander \"" + hq->name + "\"", "rating");
        }
    }
    if (complete) {
        for (const auto& b : *k->belligerence_list) {
            if (!b || !country_id(b->id)) issue(what + " has a war entry towards no country");
        }
    }
}

// Each category's level lies between none and its maximum; the increments are percent per level, which
// the income and the combat values multiply by the level.
void Checker::research_levels(const Research& r, const std::string& what) {
    for (int32_t j = 0; j < Research::kCategories; ++j) {
        const auto category = [&] { return what + "category " + std::to_string(j); };
        const int32_t most = r.max_level_array->item(j);
        within(most, 0, kMostResearchLevel, category, "max_level");
        if (r.level_array && r.level_array->valid_index(j))
            within(r.level_array->item(j), 0, std::max(most, 0), category, "level");
        for (auto [increments, field] : {std::pair{&r.increment_array, "increment"},
                                         std::pair{&r.combat_target_values_increment_array, "combat_increment"}}) {
            if (*increments && (*increments)->valid_index(j))
                within_real((*increments)->item(j), 0.0f, kMostIncrement, category, field);
        }
    }
}

void Checker::upgrade_table(const Ref<List<Ref<Array<int32_t>>>>& list, const std::string& what) {
    if (!present(list, what)) return;
    if (list->count() < 29) {
        issue(what + " needs 29 entries (unit types 0..20, resource types 0..7)");
        return;
    }
    // The entry that falls short is named, and only that one.
    for (const auto& a : *list) {
        if (!covers(a, 1, 3)) {
            bounds(a, 1, 3, what + " entry");
            return;
        }
    }
}

template <class T>
void Checker::list_length(const Ref<List<T>>& list, int32_t length, const char* name) {
    if (list->count() < length) issue(std::string(name) + " needs at least " + std::to_string(length) + " entries");
    for (const auto& e : *list) {
        if constexpr (is_ref_v<T>) {
            if (!e) issue(std::string(name) + " has a missing entry");
        }
    }
}

// The movement searches add these costs up step by step and take a position again whenever a
// cheaper way reaches it; a step that costs less than nothing would let a ring of steps cheapen itself
// for ever. Terrain may be marked impassable with -1; a road takes a hundredth off its tile's cost,
// and the searches that add terrain add the -1 as well, so such a tile must cost at least one.
void Checker::movement_costs() {
    constexpr int32_t impassable = MovementCostConstants::impassable_movement_cost;
    const std::string negative = "; a movement cost must not be negative";
    for (int32_t x = 0; x < w_; ++x) {
        for (int32_t y = 0; y < h_; ++y) {
            const Ref<Tile>& t = c_.tile_map->item(x, y);
            if (!t) continue;
            const auto where = [&] { return "cell " + cell({x, y}); };
            const Ref<Terrain>& terrain = c_.terrain_map->item(x, y);
            if (t->movement_cost < 0) {
                issue(where() + " has movement cost " + std::to_string(t->movement_cost) + negative);
            } else if (terrain && terrain->movement_cost < impassable) {
                issue(where() + " has terrain of movement cost " + std::to_string(terrain->movement_cost) +
                      "; only -1, impassable, may be below 0");
            } else if (t->movement_cost == 0 && c_.road_map->item(x, y)) {
                issue(where() + " has movement cost 0 under a road; it must cost at least 1 there");
            } else if (t->movement_cost == 0 && terrain && terrain->movement_cost == impassable) {
                issue(where() + " has movement cost 0 under impassable terrain; it must cost at least 1 there");
            }
        }
    }
    int32_t entry = 0;
    for (int32_t v : *c_.movement_cost_list) {
        ++entry;
        if (v < 0) issue("movement_cost_list entry " + std::to_string(entry) + " is " + std::to_string(v) + negative);
    }
}

void Checker::rule_tables() {
    list_length(c_.movement_cost_list, 25, "movement_cost_list");
    list_length(c_.combat_list, 21, "combat_list");
    list_length(c_.terrain_defence_list, 23, "terrain_defence_list");
    list_length(c_.resource_list, 8, "resource_list");
    list_length(c_.damage_list, 7, "damage_list");
    int32_t row = 0;
    for (const auto& d : *c_.damage_list) {
        ++row;
        // A storm draws a loss between the two bounds, by a chance in percent.
        if (d && (d->min_strength_loss < 0 || d->min_strength_loss > d->max_strength_loss)) {
            issue("damage_list row " + std::to_string(row) + " needs 0 <= min_strength_loss <= max_strength_loss");
        }
        if (d) within(d->trigger, 0, kMostPercent, "damage_list row " + std::to_string(row), "trigger");
    }
    // The combat rules round what they compute from these to whole numbers.
    int32_t entry = 0;
    for (const float v : *c_.combat_list) {
        const std::string what = "combat_list entry " + std::to_string(++entry);
        if (entry == kExperienceCeilingEntry) {
            within_real(v, 0.0f, kMostExperience, what, "(the experience ceiling)");
        } else if (entry >= kFirstPercentEntry) {
            within_real(v, 0.0f, static_cast<float>(kMostPercent), what, "(a percentage)");
        } else if (!std::isfinite(v)) {
            issue(what + " " + real_text(v) + " is not a number");
        }
    }
    row = 0;
    for (const auto& r : *c_.resource_list) {
        const std::string what = "resource_list row " + std::to_string(++row);
        if (!r) continue;
        within(r->value, 0, kMostResourceValue, what, "value");
        within(r->max_strength, 0, kMostUnitStrength, what, "max_strength");
    }
    list_length(c_.reinforce_reformation_list, 24, "reinforce_reformation_list");
    const Economy& e = *c_.economy;
    // A turn of no days never moves the date on, and the count of turns left never ends.
    if (e.seasonal) {
        for (auto [days, name] : {std::pair{e.spring_length, "spring_length"}, std::pair{e.summer_length, "summer_length"},
                                  std::pair{e.fall_length, "fall_length"}, std::pair{e.winter_length, "winter_length"}}) {
            within(days, 1, kLongestTurn, "economy", name);
        }
    } else {
        within(e.turn_length, 1, kLongestTurn, "economy", "turn_length");
    }
    if (e.normalized && e.normalization_period <= 0) issue("economy normalization_period must be above 0");
}

void Checker::seasons(const Ref<Array<Ref<Array<int32_t>>>>& a, int32_t codes, const std::string& what) {
    if (!bounds(a, 1, 4, what)) return;
    for (int32_t s = a->lower(); s <= a->upper(); ++s) {
        if (s == 0) continue;
        const auto& row = a->item(s);
        if (!row || row->lower() > 0 || row->upper() < codes - 1) {
            issue(what + " row " + std::to_string(s) + " needs " + std::to_string(codes) + " percentages from 0");
        }
    }
}

void Checker::weather() {
    const int32_t zones = c_.weather_zone_list->count();
    int32_t n = 0;
    for (const auto& z : *c_.weather_zone_list) {
        const std::string what = "weather zone " + std::to_string(++n);
        if (!present(z, what)) continue;
        seasons(z->primary_seasonal_array, 3, what + " ground");
        seasons(z->secondary_seasonal_array, 4, what + " weather");
        seasons(z->sea_seasonal_array, 3, what + " sea");
        if (z->zone < 0 || z->zone > 2) issue(what + " climate " + std::to_string(z->zone) + " is not 0, 1 or 2");
        if (!present(z->adjacent_zone_list, what + " adjacent_zone_list")) continue;
        std::set<int32_t> seen;
        for (int32_t a : *z->adjacent_zone_list) {
            if (a < 1 || a > zones || a == n || !seen.insert(a).second) {
                issue(what + " lists adjacent zone " + std::to_string(a) + ", not another zone given once");
            }
        }
    }
}

// A country surrenders or is annexed when its capital falls, and the one that took it becomes its
// occupier. A fallen country that holds its own capital with no occupier never fell: the rules would
// hand its land to someone and take it back at the next end of turn.
void Checker::fallen_countries_lost_their_capital() {
    for (int32_t id = 1; id <= kLastCountry; ++id) {
        const Country& k = *c_.country_array->item(id);
        if ((!k.surrendered && !k.annexed) || k.occupier_id != 0 || k.capitals_list->is_empty()) continue;
        const MapPosition p = k.capitals_list->first();
        if (!on_map(p)) continue;
        const Ref<Tile>& t = c_.tile_map->item(p);
        if (t && t->country_id == id && t->control_id == id) {
            issue("country " + std::to_string(id) + " is " + (k.surrendered ? "surrendered" : "annexed") +
                  " but holds its own capital " + cell(p) + " and has no occupier");
        }
    }
}

// The whole table of ranges. A value the checks above already refused, in a sentence of their own
// about the same record, is not named twice.
void Checker::declared_ranges() {
    const size_t earlier = issues_.size();
    for (OutOfRange& o : out_of_range_values(c_)) {
        const bool told = std::any_of(issues_.begin(), issues_.begin() + static_cast<std::ptrdiff_t>(earlier),
                                      [&](const std::string& i) {
                                          if (o.record.empty() || !i.starts_with(o.record + " ")) return false;
                                          // The value as a word of its own.
                                          for (size_t at = i.find(" " + o.value); at != std::string::npos;
                                               at = i.find(" " + o.value, at + 1)) {
                                              const size_t end = at + 1 + o.value.size();
                                              if (end == i.size() || i[end] == ' ' || i[end] == ',' || i[end] == ';' || i.compare(end, 2, "..") == 0)
                                                  return true;
                                          }
                                          return false;
                                      });
        if (!told) issue(o.message);
    }
}

}  // namespace qz7::campaign_checks
