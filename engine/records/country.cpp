/*
 * Fills, totals and repairs the records that make up a country. The visit_fields methods pass the
 * members to a visitor by name, and the correct_mismatch methods then supply what an older file
 * did not hold or held in another type. That order matters, because the repairs look for
 * references that are still void or for values the reader could not place. The totals read their
 * arrays directly by index and so need them present and long enough.
 */
#include "engine/records/country.h"

#include <string_view>

namespace qz7 {

#define QZ7_VISIT(f) v.field(#f, f);
// References go through visit_value, plain values through v.field. Both macros use the member's
// identifier as the stored name, so renaming a member changes the name under which it is looked
// up.
#define QZ7_VISIT_REF(f) visit_value(v, #f, f);

const Ref<Array<std::string>>& alignment_names() {
    // Built once and shared: a caller that wrote to the array would change the names for all the
    // others. The alignment number is the index itself, 0 to 2.
    static const Ref<Array<std::string>> names = [] {
        auto a = Array<std::string>::make(0, 2);
        a->put("Neutral", 0);
        a->put("Axis", 1);
        a->put("Allied", 2);
        return a;
    }();
    return names;
}

Ref<BelligerenceStruct> BelligerenceStruct::make(int32_t id, int32_t belligerence) {
    auto b = make_ref<BelligerenceStruct>();
    b->id = id;
    b->belligerence = belligerence;
    return b;
}

void BelligerenceStruct::visit_fields(FieldVisitor& v) {
    v.field("id", id);
    v.field("belligerence", belligerence);
}

Ref<MppTurnsStruct> MppTurnsStruct::make(const std::string& string, int32_t mpp, int32_t turns) {
    auto m = make_ref<MppTurnsStruct>();
    m->string = string;
    m->mpp = mpp;
    m->turns = turns;
    return m;
}

void MppTurnsStruct::visit_fields(FieldVisitor& v) {
    v.field("string", string);
    v.field("mpp", mpp);
    v.field("turns", turns);
}

Ref<NmTurnsStruct> NmTurnsStruct::make(const std::string& string, int32_t nm, int32_t turns) {
    auto m = make_ref<NmTurnsStruct>();
    m->string = string;
    m->nm = nm;
    m->turns = turns;
    return m;
}

void NmTurnsStruct::visit_fields(FieldVisitor& v) {
    v.field("string", string);
    v.field("nm", nm);
    v.field("turns", turns);
}

namespace {
// Adds the entries for the given unit type ids. The array must exist and cover each id, as neither
// is tested here.
int32_t sum_losses(const Ref<Array<int32_t>>& losses, std::initializer_list<int32_t> ids) {
    int32_t total = 0;
    for (int32_t id : ids) total += losses->item(id);
    return total;
}
}  // namespace

// The land, air and naval lists share out the ids 0 to 23 with no id in two lists: 15 land, 4 air
// and 5 naval. Id 11 counts as air although its neighbours 10 and 12 are land. A new unit type has
// to be added to one of the three lists, or its losses appear in no total.
int32_t LossesStruct::land_unit_losses() const {
    return sum_losses(unit_losses_array, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 21, 22, 23});
}
int32_t LossesStruct::air_unit_losses() const { return sum_losses(unit_losses_array, {11, 13, 14, 15}); }
int32_t LossesStruct::naval_unit_losses() const { return sum_losses(unit_losses_array, {16, 17, 18, 19, 20}); }

void LossesStruct::visit_fields(FieldVisitor& v) {
    visit_value(v, "unit_losses_array", unit_losses_array);
    QZ7_LOSSES_LISTS(QZ7_VISIT_REF)
}

void LossesStruct::correct_mismatch(const MismatchValues&) {
    // A stored list, even an empty one, is history and stays as it is.
    auto open = [](Ref<List<int32_t>>& list, const char* name) {
        // Only a void list is opened, with a single entry for the turn in progress.
        if (!list.is_void()) return;
        list = make_ref<List<int32_t>>();
        // Morale starts at 100 and the other lists at 0. The string_view makes this a comparison
        // of text; two char pointers would be compared by address. The choice hangs on the
        // member's name, so renaming national_morale_list would make it start at 0.
        list->extend(std::string_view(name) == "national_morale_list" ? 100 : 0);
    };
#define QZ7_OPEN(f) open(f, #f);
    QZ7_LOSSES_LISTS(QZ7_OPEN)
#undef QZ7_OPEN
}

void UnitBuildStruct::visit_fields(FieldVisitor& v) {
    visit_value(v, "limit_array", limit_array);
    visit_value(v, "cost_array", cost_array);
    visit_value(v, "delay_array", delay_array);
    visit_value(v, "name_array", name_array);
    visit_value(v, "hq_list", hq_list);
}

int32_t Research::total_chit_cost() const {
    int32_t total = 0;
    // Chits are priced at the present cost of their category, so a change in cost_array also
    // changes the total for chits already held. With 2 chits at 100 and 1 at 50 the total is 250.
    for (int32_t i = 0; i < kCategories; ++i) total += cost_array->item(i) * chit_array->item(i);
    return total;
}

void Research::visit_fields(FieldVisitor& v) {
    visit_value(v, "cost_array", cost_array);
    visit_value(v, "level_array", level_array);
    visit_value(v, "max_level_array", max_level_array);
    visit_value(v, "chit_array", chit_array);
    visit_value(v, "max_chits_array", max_chits_array);
    visit_value(v, "combat_target_values_increment_array", combat_target_values_increment_array);
    visit_value(v, "increment_array", increment_array);
    visit_value(v, "progression_array", progression_array);
    visit_value(v, "upgrade_list", upgrade_list);
    visit_value(v, "upgrade_disable_list", upgrade_disable_list);
    v.field("upgradeable_minors", upgradeable_minors);
    v.field("max_mpp", max_mpp);
    v.field("initial_dive", initial_dive);
    v.field("raid_multiplier", raid_multiplier);
    v.field("initial_bombardment", initial_bombardment);
    v.field("artillery_accuracy_loss", artillery_accuracy_loss);
    v.field("airship_accuracy_loss", airship_accuracy_loss);
    v.field("rail_gun_accuracy_loss", rail_gun_accuracy_loss);
    v.field("relative_cost", relative_cost);
}

void Research::correct_mismatch(const MismatchValues& unplaced) {
    auto it = unplaced.find("increment_array");
    // Nothing to convert when the reader placed the array itself or the file had none.
    if (it == unplaced.end()) return;
    const auto* stored = std::get_if<std::shared_ptr<Object>>(&it->second);
    // Anything but an integer array gives null here, and increment_array then stays as the reader
    // left it.
    auto integers = stored ? std::dynamic_pointer_cast<Array<int32_t>>(*stored) : nullptr;
    if (!integers) return;
    // The new array always spans every category, whatever the length of the stored one. Stored
    // integers 1, 2, 3 at 0 to 2 become 1.0, 2.0, 3.0, and entries beyond the last category are
    // dropped.
    auto reals = Array<float>::make(0, kCategories - 1);
    for (int32_t i = 0; i < kCategories; ++i) {
        // A short older array leaves the remaining categories at 0.0.
        if (integers->valid_index(i)) reals->put(static_cast<float>(integers->item(i)), i);
    }
    increment_array = reals;
}

int32_t Diplomacy::total_chits() const {
    int32_t total = 0;
    // Index 0 is left out of the sum, and the array has to reach 65. The bound is written out, so
    // it must change together with the number of countries.
    for (int32_t i = 1; i <= 65; ++i) total += chit_array->item(i);
    return total;
}

void Diplomacy::visit_fields(FieldVisitor& v) {
    visit_value(v, "chit_array", chit_array);
    v.field("max_chits", max_chits);
    v.field("minor_friendly_cost", minor_friendly_cost);
    v.field("minor_enemy_cost", minor_enemy_cost);
    v.field("major_friendly_cost", major_friendly_cost);
    v.field("major_enemy_cost", major_enemy_cost);
    v.field("influence", influence);
    v.field("effect_min", effect_min);
    v.field("effect_max", effect_max);
    v.field("bonus", bonus);
    v.field("bonus_min", bonus_min);
    v.field("bonus_max", bonus_max);
}

void Country::visit_fields(FieldVisitor& v) {
    visit_value(v, "belligerence_list", belligerence_list);
    visit_value(v, "mpp_turns_list", mpp_turns_list);
    visit_value(v, "nm_turns_list", nm_turns_list);
    visit_value(v, "losses", losses);
    visit_value(v, "unit_build_info", unit_build_info);
    visit_value(v, "research", research);
    visit_value(v, "diplomacy", diplomacy);
    visit_value(v, "combat_target_info", combat_target_info);
    visit_value(v, "capitals_list", capitals_list);
    visit_value(v, "industrial_centers_list", industrial_centers_list);
    visit_value(v, "supply_centers_list", supply_centers_list);
    visit_value(v, "initial_units_list", initial_units_list);
    visit_value(v, "production_list", production_list);
    visit_value(v, "production_date_array", production_date_array);
    QZ7_COUNTRY_BOOLEANS(QZ7_VISIT)
    QZ7_COUNTRY_INTEGERS(QZ7_VISIT)
}

// Only these three members are filled in. Other references, such as losses or research, stay void
// if the file had none. The lists start empty, while the date array gets the same date in all of
// its 24 entries, 0 to 23.
void Country::correct_mismatch(const MismatchValues&) {
    if (mpp_turns_list.is_void()) mpp_turns_list = make_ref<List<Ref<MppTurnsStruct>>>();
    if (nm_turns_list.is_void()) nm_turns_list = make_ref<List<Ref<NmTurnsStruct>>>();
    if (production_date_array.is_void()) {
        production_date_array = Array<Date>::make(0, 23);
        production_date_array->fill(Date::make(1914, 7, 28));
    }
}

#undef QZ7_VISIT
#undef QZ7_VISIT_REF

// Gives morale as a whole percentage of its initial value, rounded down. An initial value of zero
// or less yields 0, which also keeps the division from dividing by zero.
int32_t morale_percentage(int32_t morale, int32_t initial_morale) {
    if (initial_morale <= 0) return 0;
    // The product is formed in 64 bits because 100 times a morale above 21474836 would overflow 32
    // bits.
    const int64_t scaled = int64_t{100} * morale;
    int64_t q = scaled / initial_morale;
    // Integer division rounds toward zero, so a negative result with a remainder needs one more
    // step down: -1 of 3 gives -100 / 3 = -33 and then -34. A positive result is already rounded
    // down, as with 1 of 3, which gives 33.
    if (scaled % initial_morale != 0 && scaled < 0) --q;
    return static_cast<int32_t>(q);
}

}  // namespace qz7
