// Pins the stored layout of every record class: how many fields it has, that no name repeats, and
// the kind order references, booleans, integers, reals.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/class_registry.h"
#include "engine/core/deep.h"

namespace qz7 {
namespace {

// 0 reference (objects, texts, dates, positions), 1 boolean, 2 integer, 3 real.
class LayoutVisitor final : public FieldVisitor {
public:
    std::vector<std::string> names;
    std::vector<int> groups;
    void field(const char* n, bool&) override { add(n, 1); }
    void field(const char* n, int32_t&) override { add(n, 2); }
    void field(const char* n, float&) override { add(n, 3); }
    void field(const char* n, std::string&) override { add(n, 0); }
    void field(const char* n, Date&) override { add(n, 0); }
    void field(const char* n, std::optional<Date>&) override { add(n, 0); }
    void field(const char* n, MapPosition&) override { add(n, 0); }
    void field(const char* n, std::optional<MapPosition>&) override { add(n, 0); }
    void field(const char* n, RefField&) override { add(n, 0); }
    void length(const char* n, int32_t&) override { add(n, -1); }

private:
    void add(const char* n, int group) {
        names.emplace_back(n);
        groups.push_back(group);
    }
};

struct Layout {
    const char* name;
    size_t fields;
};

const Layout kLayouts[] = {
    {"GAME_OBJECT", 2}, {"MAP_OBJECT", 3}, {"TILE", 6}, {"TERRAIN", 6}, {"RESOURCE", 8}, {"FORTIFICATION", 9},
    {"UNIT", 24}, {"LAND_UNIT", 28}, {"HQ", 31}, {"ARTILLERY", 30}, {"ENGINEERS", 30}, {"PARATROOPS", 29},
    {"AIR_FLEET", 29}, {"CARRIER", 27}, {"SUB", 25}, {"TRANSPORT", 26}, {"KILLS_STRUCT", 16},
    {"COMBAT_TARGET_STRUCT", 31}, {"OPTIONS", 20},
    {"CAMPAIGN", 123}, {"COUNTRY", 44}, {"BELLIGERENCE_STRUCT", 2}, {"MPP_TURNS_STRUCT", 3},
    {"NM_TURNS_STRUCT", 3}, {"LOSSES_STRUCT", 16}, {"UNIT_BUILD_STRUCT", 5}, {"RESEARCH", 19}, {"DIPLOMACY", 12},
    {"WEATHER", 9}, {"ECONOMY", 10}, {"MORALE", 19}, {"TERRAIN_STRUCT", 8}, {"RESOURCE_STRUCT", 3},
    {"DAMAGE_STRUCT", 3}, {"REINFORCE_REFORMATION_STRUCT", 6}, {"MAP_TEXT", 10}, {"FONT", 5},
    {"GAME_EVENT", 12}, {"TERRITORY_EVENT", 15}, {"ANNEXATION_EVENT", 15}, {"WAR_ENTRY_EVENT", 15},
    {"SURRENDER_1_EVENT", 15}, {"MOBILIZATION_1_EVENT", 15}, {"MOBILIZATION_3_EVENT", 15},
    {"VICTORY_EVENT", 15}, {"RESOURCE_EVENT", 16}, {"FREE_UNIT_EVENT", 16}, {"MOBILIZATION_2_EVENT", 16},
    {"POPUP_EVENT", 16}, {"PARTISAN_EVENT", 17}, {"SURRENDER_2_EVENT", 17}, {"LOOP_EVENT", 17},
    {"SUPPLY_EVENT", 18}, {"STRENGTH_EVENT", 18}, {"BELLIGERENCE_EVENT", 18}, {"UNIT_EVENT", 19},
    {"MORALE_EVENT", 20}, {"RESEARCH_EVENT", 20}, {"DIPLOMACY_EVENT", 20}, {"CONVOY_EVENT", 21},
    {"PURCHASE_EVENT", 21}, {"DECISION_EVENT", 26}, {"PLAN_EVENT", 35},
    {"GLOBAL_VARIABLE_STRUCT", 3}, {"LINK_STRUCT", 2}, {"VARIABLE_CONDITION_EVENT_STRUCT", 4},
    {"NATIONAL_MORALE_TRIGGER_STRUCT", 3}, {"MOBILIZATION_2_CONDITION_EVENT_STRUCT", 7},
    {"MOBILIZATION_1_CONDITION_EVENT_STRUCT", 3}, {"MOBILIZATION_EVENT_STRUCT", 3}, {"MORALE_EVENT_STRUCT", 2},
    {"STRENGTH_EVENT_STRUCT", 9}, {"SOURCE_EVENT_STRUCT", 2}, {"TACTICAL_CONDITION_EVENT_STRUCT", 2},
    {"LOOP_CIRCUIT", 6}, {"LOOP_STRUCT", 4}, {"REPLAY_STRUCT", 12}, {"SAVED_GAME", 17}, {"TIME", 3},
};

TEST(RecordLayout, FieldCountsNamesAndKindOrder) {
    const auto& registry = ClassRegistry::instance();
    for (const auto& layout : kLayouts) {
        SCOPED_TRACE(layout.name);
        auto blank = registry.make(layout.name);
        ASSERT_TRUE(blank) << "not registered";
        EXPECT_STREQ(blank->class_name(), layout.name);
        LayoutVisitor v;
        blank->visit_fields(v);
        EXPECT_EQ(v.names.size(), layout.fields);
        EXPECT_EQ(std::set<std::string>(v.names.begin(), v.names.end()).size(), v.names.size()) << "a name repeats";
        EXPECT_TRUE(std::is_sorted(v.groups.begin(), v.groups.end())) << "kinds out of order";
    }
}

TEST(RecordLayout, EveryRecordClassIsPinned) {
    std::set<std::string> pinned;
    for (const auto& layout : kLayouts) pinned.insert(layout.name);
    // Working records of the game object and the searches are pinned by their own tests.
    const std::set<std::string> elsewhere = {"MAP_PATH_POSITION", "MAP_EDGE",   "RAIDER_EDGE",
                                             "PRODUCTION_STRUCT", "HQ_STRUCT",  "NORMALIZATION_STRUCT",
                                             "DATA_MAP_ENTRY",    "CONVOY_ENTRY", "MILITARY_STRENGTH_STRUCT",
                                             "RESOURCE_DATA",     "VERIFICATION", "SPRITE"};
    for (const auto& name : ClassRegistry::instance().names()) {
        const bool container = name.find('[') != std::string::npos;
        if (container || elsewhere.count(name)) continue;
        EXPECT_TRUE(pinned.count(name)) << name << " has no pinned layout";
    }
}

// Reading and writing a field must agree for every class, or copies and stored files drift.
TEST(RecordLayout, EveryRegisteredBlankCopiesToAnEqualObject) {
    for (const auto& name : ClassRegistry::instance().names()) {
        SCOPED_TRACE(name);
        auto blank = ClassRegistry::instance().make(name);
        auto copy = deep_copy_object(*blank);
        EXPECT_STREQ(copy->class_name(), blank->class_name());
        EXPECT_TRUE(deep_equal(*blank, *copy));
    }
}

}  // namespace
}  // namespace qz7
