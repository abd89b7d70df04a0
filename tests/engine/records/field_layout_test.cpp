// Pins the stored layout of every registered class: how many fields a record has, that no name
// repeats, and the kind order references (with texts, dates, positions and colours), booleans,
// integers, reals; a container has the container shape.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/class_registry.h"
#include "engine/core/deep.h"
#include "engine/store/layout.h"

namespace qz7 {
namespace {

// 0 reference (objects, texts, dates, positions), 1 boolean, 2 integer, 3 real.
class LayoutVisitor final : public FieldVisitor {
public:
    // names and groups grow in step, so the same index in both describes one visited field.
    // Nothing clears them, which is why each record gets a fresh visitor.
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
    // A colour is an int32_t like a plain integer but belongs to group 0, so a record has to visit
    // its colours before its first boolean.
    void colour(const char* n, int32_t&) override { add(n, 0); }
    // The group -1 sorts below all the others, so a length passes the order check only when no
    // field of another kind comes before it.
    void length(const char* n, int32_t&) override { add(n, -1); }

private:
    void add(const char* n, int group) {
        names.emplace_back(n);
        groups.push_back(group);
    }
};

// One pinned record: the registered class name and the number of fields its visit_fields reports,
// which is not necessarily the number of members the C++ class declares.
struct Layout {
    const char* name;
    size_t fields;
};

// Adding or removing a visited field means changing the count here, and a newly registered record
// needs its own row or EveryClassIsPinnedOrAContainer fails. Container classes, whose names hold a
// '[', stay out of the table.
const Layout kLayouts[] = {
    {"GAME_OBJECT", 2}, {"MAP_OBJECT", 3}, {"TILE", 6}, {"TERRAIN", 6}, {"RESOURCE", 8}, {"FORTIFICATION", 9},
    {"UNIT", 24}, {"LAND_UNIT", 28}, {"HQ", 31}, {"ARTILLERY", 30}, {"ENGINEERS", 30}, {"PARATROOPS", 29},
    {"AIR_FLEET", 29}, {"CARRIER", 27}, {"SUB", 25}, {"TRANSPORT", 26}, {"KILLS_STRUCT", 16},
    {"COMBAT_TARGET_STRUCT", 31}, {"OPTIONS", 20},
    {"CAMPAIGN", 123}, {"COUNTRY", 44}, {"BELLIGERENCE_STRUCT", 2}, {"MPP_TURNS_STRUCT", 3},
    {"NM_TURNS_STRUCT", 3}, {"LOSSES_STRUCT", 16}, {"UNIT_BUILD_STRUCT", 5}, {"RESEARCH", 19}, {"DIPLOMACY", 12},
    {"WEATHER", 9}, {"ECONOMY", 10}, {"MORALE", 19}, {"TERRAIN_STRUCT", 8}, {"RESOURCE_STRUCT", 3},
    {"DAMAGE_STRUCT", 3}, {"REINFORCE_REFORMATION_STRUCT", 6}, {"MAP_TEXT", 10}, {"FONT", 5},
    {"GAME_EVENT", 12}, {"TERRITORY_EVENT", 16}, {"ANNEXATION_EVENT", 15}, {"WAR_ENTRY_EVENT", 15},
    {"SURRENDER_1_EVENT", 15}, {"MOBILIZATION_1_EVENT", 15}, {"MOBILIZATION_3_EVENT", 15},
    {"VICTORY_EVENT", 15}, {"RESOURCE_EVENT", 16}, {"FREE_UNIT_EVENT", 16}, {"MOBILIZATION_2_EVENT", 16},
    {"POPUP_EVENT", 16}, {"PARTISAN_EVENT", 17}, {"SURRENDER_2_EVENT", 17}, {"LOOP_EVENT", 17},
    {"SUPPLY_EVENT", 18}, {"STRENGTH_EVENT", 18}, {"BELLIGERENCE_EVENT", 18}, {"UNIT_EVENT", 19},
    {"MORALE_EVENT", 20}, {"RESEARCH_EVENT", 20}, {"DIPLOMACY_EVENT", 20}, {"CONVOY_EVENT", 21},
    {"PURCHASE_EVENT", 21}, {"DECISION_EVENT", 26}, {"PLAN_EVENT", 35},
    {"GLOBAL_VARIABLE_STRUCT", 3}, {"LINK_STRUCT", 2}, {"VARIABLE_CONDITION_EVENT_STRUCT", 4},
    {"NATIONAL_MORALE_TRIGGER_STRUCT", 3}, {"MOBILIZATION_2_CONDITION_EVENT_STRUCT", 7},
    {"MOBILIZATION_1_CONDITION_EVENT_STRUCT", 3}, {"MOBILIZATION_EVENT_STRUCT", 3}, {"MORALE_EVENT_STRUCT", 2},
    {"STRENGTH_EVENT_STRUCT", 9}, {"SUPPLY_EVENT_STRUCT", 3}, {"SOURCE_EVENT_STRUCT", 2}, {"TACTICAL_CONDITION_EVENT_STRUCT", 2},
    {"LOOP_CIRCUIT", 6}, {"LOOP_STRUCT", 4}, {"REPLAY_STRUCT", 12}, {"SAVED_GAME", 18}, {"SAVED_GAME_STATE", 40}, {"TIME", 3},
    {"MAP_PATH_POSITION", 3}, {"MAP_EDGE", 3}, {"RAIDER_EDGE", 3}, {"PRODUCTION_STRUCT", 4}, {"HQ_STRUCT", 2},
    {"NORMALIZATION_STRUCT", 2}, {"DATA_MAP_ENTRY", 3}, {"CONVOY_ENTRY", 4}, {"MILITARY_STRENGTH_STRUCT", 26},
    {"RESOURCE_DATA", 8}, {"VERIFICATION", 3}, {"SPRITE", 4}, {"OFFENSIVE_DEFENSIVE_POWER_STRUCT", 3},
};

// Returns the names in visiting order, which is the order the expectations below compare. The
// class must be registered, because the blank is used without a check.
std::vector<std::string> field_names(const char* class_name) {
    auto blank = ClassRegistry::instance().make(class_name);
    LayoutVisitor v;
    blank->visit_fields(v);
    return v.names;
}

TEST(RecordLayout, FieldCountsNamesAndKindOrder) {
    const auto& registry = ClassRegistry::instance();
    for (const auto& layout : kLayouts) {
        SCOPED_TRACE(layout.name);
        auto blank = registry.make(layout.name);
        // This has to be an ASSERT, since the next lines dereference the blank. It ends the whole
        // test, so rows after an unregistered name are not looked at in that run.
        ASSERT_TRUE(blank) << "not registered";
        // Catches a class registered under one name that reports another, for instance a derived
        // record that still answers with the name of its base.
        EXPECT_STREQ(blank->class_name(), layout.name);
        LayoutVisitor v;
        blank->visit_fields(v);
        EXPECT_EQ(v.names.size(), layout.fields);
        // The set drops duplicates, so a repeated name makes it smaller than the vector: five
        // visits with one name used twice give 4 against 5.
        EXPECT_EQ(std::set<std::string>(v.names.begin(), v.names.end()).size(), v.names.size()) << "a name repeats";
        // Equal neighbours are allowed, so groups 0, 0, 1, 2, 2, 3 pass, while 0, 2, 1 fails
        // because a boolean follows an integer.
        EXPECT_TRUE(std::is_sorted(v.groups.begin(), v.groups.end())) << "kinds out of order";
    }
}

// Works in the opposite direction to the test above: that one goes from the table to the registry,
// this one from the registry to the table, so neither can hold a class the other lacks.
TEST(RecordLayout, EveryClassIsPinnedOrAContainer) {
    std::set<std::string> pinned;
    for (const auto& layout : kLayouts) pinned.insert(layout.name);
    for (const auto& name : ClassRegistry::instance().names()) {
        SCOPED_TRACE(name);
        // The blank is a temporary that is gone after this statement, so the layout is kept by
        // value.
        const ClassLayout layout = layout_of(*ClassRegistry::instance().make(name));
        if (name.find('[') != std::string::npos) {
            EXPECT_TRUE(layout.is_container());
        } else {
            EXPECT_FALSE(layout.is_container());
            EXPECT_TRUE(pinned.count(name)) << name << " has no pinned layout";
        }
    }
}

// Records whose own fields mix kinds, in the order they are documented in.
TEST(RecordLayout, MixedRecordsKeepTheDocumentedOrder) {
    using Names = std::vector<std::string>;
    // Swapping "unit" and "date" would pass the count, uniqueness and kind checks, since both are
    // in group 0; only a comparison by name sees it. The parentheses around Names{...} keep the
    // macro from splitting its arguments at the commas in the braces.
    EXPECT_EQ(field_names("PRODUCTION_STRUCT"), (Names{"unit", "date", "destination_position", "max_research"}));
    EXPECT_EQ(field_names("MAP_TEXT"), (Names{"text", "font", "color", "background", "shade", "heavy_shade",
                                              "center_vertical", "center_horizontal", "vertical", "horizontal"}));
    // These 26 names go with the count of 26 in kLayouts, so a change to the fields of this record
    // has to be made in both places.
    EXPECT_EQ(field_names("DECISION_EVENT"),
              (Names{"list", "name", "popup", "image", "sound", "global_variable", "link", "ai_response_popup",
                     "mpp_text", "date", "map_position", "national_morale_trigger_list", "variable_condition_list",
                     "text_rgb", "shadow_rgb", "flag", "display_first", "trigger", "type", "ai", "level",
                     "country_id", "ai_response", "decision", "mpp", "mpp_turns"}));
}

// Reading and writing a field must agree for every class, or copies and stored files drift.
TEST(RecordLayout, EveryRegisteredBlankCopiesToAnEqualObject) {
    // Containers are not skipped here, so their copying and comparing is covered along with the
    // records.
    for (const auto& name : ClassRegistry::instance().names()) {
        SCOPED_TRACE(name);
        auto blank = ClassRegistry::instance().make(name);
        // The blank is known only as an Object at this point, so the copy has to find the concrete
        // class at run time; the class name comparison below shows that it did.
        auto copy = deep_copy_object(*blank);
        EXPECT_STREQ(copy->class_name(), blank->class_name());
        EXPECT_TRUE(deep_equal(*blank, *copy));
    }
}

}  // namespace
}  // namespace qz7
