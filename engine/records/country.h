#pragma once
// Country: the political, economic and military state of one country id (0 the sea, 1 .. 8 the
// majors, 9 neutral, 10 .. 65 the minors), with its sub-records.
#include <algorithm>
#include <cstdint>
#include <string>

#include "engine/core/array.h"
#include "engine/core/list.h"
#include "engine/records/combat_target.h"
#include "engine/records/small_records.h"

namespace qz7 {

// The fixed, not localized, names of the alignments 0 .. 2 ("Neutral", "Axis", "Allied"), made on
// first use and shared for the run.
const Ref<Array<std::string>>& alignment_names();

class BelligerenceStruct : public Object {
    QZ7_OBJECT(BelligerenceStruct, "BELLIGERENCE_STRUCT")
public:
    int32_t id = 0;
    int32_t belligerence = 0;  // 100 means at war

    static Ref<BelligerenceStruct> make(int32_t id, int32_t belligerence);
    void visit_fields(FieldVisitor& v) override;
};

class MppTurnsStruct : public Object {
    QZ7_OBJECT(MppTurnsStruct, "MPP_TURNS_STRUCT")
public:
    std::string string;
    int32_t mpp = 0;
    int32_t turns = 0;

    static Ref<MppTurnsStruct> make(const std::string& string, int32_t mpp, int32_t turns);
    void set_turns(int32_t i) { turns = i; }
    void visit_fields(FieldVisitor& v) override;
};

class NmTurnsStruct : public Object {
    QZ7_OBJECT(NmTurnsStruct, "NM_TURNS_STRUCT")
public:
    std::string string;
    int32_t nm = 0;
    int32_t turns = 0;

    static Ref<NmTurnsStruct> make(const std::string& string, int32_t nm, int32_t turns);
    void set_turns(int32_t i) { turns = i; }
    void visit_fields(FieldVisitor& v) override;
};

// The history of one country: unit losses by type (0 .. 23) and one element per history step of each
// MPP list; the last element is the step still open.
class LossesStruct : public Object {
    QZ7_OBJECT(LossesStruct, "LOSSES_STRUCT")
public:
    Ref<Array<int32_t>> unit_losses_array;
#define QZ7_LOSSES_LISTS(X)                                                                              \
    X(mpp_collected_list) X(mpp_units_spent_list) X(mpp_reinforcements_spent_list) X(mpp_upgrades_spent_list) \
    X(mpp_units_lost_list) X(mpp_convoy_losses_list) X(mpp_convoy_gains_list) X(mpp_naval_losses_list)       \
    X(mpp_sub_losses_list) X(mpp_resource_losses_list) X(mpp_bomber_losses_list) X(mpp_research_spent_list)  \
    X(mpp_diplomacy_spent_list) X(mpp_plunder_list) X(national_morale_list)
#define QZ7_DECLARE_LIST(f) Ref<List<int32_t>> f;
    QZ7_LOSSES_LISTS(QZ7_DECLARE_LIST)
#undef QZ7_DECLARE_LIST

    int32_t land_unit_losses() const;
    int32_t air_unit_losses() const;
    int32_t naval_unit_losses() const;

    void visit_fields(FieldVisitor& v) override;
    // A list the file lacked starts its history with one step: 0, or 100 for national morale.
    void correct_mismatch(const MismatchValues& unplaced) override;
};

// Build tables by unit type (0 .. 23).
class UnitBuildStruct : public Object {
    QZ7_OBJECT(UnitBuildStruct, "UNIT_BUILD_STRUCT")
public:
    Ref<Array<int32_t>> limit_array;
    Ref<Array<int32_t>> cost_array;
    Ref<Array<int32_t>> delay_array;
    Ref<Array<Ref<SortedList<std::string>>>> name_array;
    Ref<SortedList<Ref<HqStruct>>> hq_list;
    void visit_fields(FieldVisitor& v) override;
};

// Research state; every array is indexed by research category 0 .. 19.
class Research : public Object {
    QZ7_OBJECT(Research, "RESEARCH")
public:
    Ref<Array<int32_t>> cost_array;
    Ref<Array<int32_t>> level_array;
    Ref<Array<int32_t>> max_level_array;
    Ref<Array<int32_t>> chit_array;
    Ref<Array<int32_t>> max_chits_array;
    Ref<Array<float>> combat_target_values_increment_array;
    Ref<Array<float>> increment_array;
    Ref<Array<int32_t>> progression_array;
    Ref<List<Ref<Array<int32_t>>>> upgrade_list;
    Ref<List<Ref<Array<int32_t>>>> upgrade_disable_list;
    bool upgradeable_minors = false;
    int32_t max_mpp = 0;
    int32_t initial_dive = 0;
    int32_t raid_multiplier = 0;
    int32_t initial_bombardment = 0;
    int32_t artillery_accuracy_loss = 0;
    int32_t airship_accuracy_loss = 0;
    int32_t rail_gun_accuracy_loss = 0;
    int32_t relative_cost = 0;

    static constexpr int32_t kCategories = 20;
    int32_t total_chit_cost() const;
    void visit_fields(FieldVisitor& v) override;
    // Older files held `increment_array` as integers.
    void correct_mismatch(const MismatchValues& unplaced) override;
};

class Diplomacy : public Object {
    QZ7_OBJECT(Diplomacy, "DIPLOMACY")
public:
    Ref<Array<int32_t>> chit_array;  // 1 .. 65
    int32_t max_chits = 0;
    int32_t minor_friendly_cost = 0;
    int32_t minor_enemy_cost = 0;
    int32_t major_friendly_cost = 0;
    int32_t major_enemy_cost = 0;
    int32_t influence = 0;
    int32_t effect_min = 0;
    int32_t effect_max = 0;
    int32_t bonus = 0;
    int32_t bonus_min = 0;
    int32_t bonus_max = 0;

    int32_t total_chits() const;
    void visit_fields(FieldVisitor& v) override;
};

class Country : public Object {
    QZ7_OBJECT(Country, "COUNTRY")
public:
    static constexpr int32_t kMaxMpp = 9999;
    // National morale is a count of 0 .. 100000 points.
    static constexpr int32_t kMaxMorale = 100000;

    Ref<List<Ref<BelligerenceStruct>>> belligerence_list;
    Ref<List<Ref<MppTurnsStruct>>> mpp_turns_list;
    Ref<List<Ref<NmTurnsStruct>>> nm_turns_list;
    Ref<LossesStruct> losses;
    Ref<UnitBuildStruct> unit_build_info;
    Ref<Research> research;
    Ref<Diplomacy> diplomacy;
    // One template per unit type 0 .. 23; the rules also read 24 + resource type for resources.
    Ref<Array<Ref<CombatTargetStruct>>> combat_target_info;
    Ref<List<MapPosition>> capitals_list;
    Ref<List<MapPosition>> industrial_centers_list;
    Ref<List<MapPosition>> supply_centers_list;
    Ref<List<Ref<DataMapEntry>>> initial_units_list;
    Ref<SortedList<Ref<ProductionStruct>>> production_list;
    Ref<Array<Date>> production_date_array;  // 0 .. 23
#define QZ7_COUNTRY_BOOLEANS(X)                                                                          \
    X(surrendered) X(surrendered_once) X(prepared_for_war) X(annexed) X(cooperative) X(independent)      \
    X(mirrored_units) X(attachable_minors)
#define QZ7_COUNTRY_INTEGERS(X)                                                                          \
    X(id) X(parent_id) X(allied_parent_id) X(axis_parent_id) X(occupier_id) X(alignment) X(build_flag)   \
    X(scorched_earth_flag) X(aircraft_operation_flag) X(cooperative_flag) X(mpp) X(morale) X(initial_morale) \
    X(industrial_modifier) X(mobilization) X(max_occupational_efficiency) X(build_penalty)               \
    X(fortification_delay) X(paratroops_supply) X(max_hq_attachments) X(max_hq_attachment_range)         \
    X(max_surrender_mpp)
#define QZ7_DECLARE_BOOL(f) bool f = false;
#define QZ7_DECLARE_INT(f) int32_t f = 0;
    QZ7_COUNTRY_BOOLEANS(QZ7_DECLARE_BOOL)
    QZ7_COUNTRY_INTEGERS(QZ7_DECLARE_INT)
#undef QZ7_DECLARE_BOOL
#undef QZ7_DECLARE_INT

    // The clamps of the data model: the treasury at most 9999 with no lower bound, national morale
    // within 0 .. 100000 whatever a rule or a campaign adds to it.
    void set_mpp(int32_t v) { mpp = v <= kMaxMpp ? v : kMaxMpp; }
    void set_morale(int64_t v) { morale = static_cast<int32_t>(std::clamp<int64_t>(v, 0, kMaxMorale)); }
    void change_morale(int64_t by) { set_morale(int64_t{morale} + by); }
    void set_mobilization(int32_t v) { mobilization = v; }
    void set_id(int32_t i) { id = i; }
    void set_parent_id(int32_t i) { parent_id = i; }
    void set_occupier_id(int32_t i) { occupier_id = i; }
    void set_alignment(int32_t i) { alignment = i; }
    void set_surrendered(bool b) { surrendered = b; }
    void set_surrendered_once(bool b) { surrendered_once = b; }
    void set_prepared_for_war(bool b) { prepared_for_war = b; }
    void set_annexed(bool b) { annexed = b; }
    void set_mirrored_units(bool b) { mirrored_units = b; }

    void set_max_surrender_mpp(int32_t v) { max_surrender_mpp = v; }

    void visit_fields(FieldVisitor& v) override;
    // Older files lacked the timed-change lists and the production dates.
    void correct_mismatch(const MismatchValues& unplaced) override;
};

// National morale as a whole percentage of the initial morale, rounded down; 0 without an initial morale.
int32_t morale_percentage(int32_t morale, int32_t initial_morale);

}  // namespace qz7
