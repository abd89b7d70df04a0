// Every number a stored record holds has a declared range: a field added to a record without one
// fails here, before a campaign could carry an unchecked value into the rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "engine/core/class_registry.h"
#include "engine/records/field_ranges.h"
#include "engine/records/kept_slots.h"
#include "engine/records/saved_game.h"

namespace qz7 {
namespace {

// Lists the numbers of a record and of the containers it holds, each container taken with one
// element so that its elements' numbers show.
class NumberNames final : public FieldVisitor {
public:
    std::string path;
    std::vector<std::string> names;
    void field(const char*, bool&) override {}
    void field(const char* n, int32_t&) override { names.push_back(path + n); }
    void field(const char* n, float&) override { names.push_back(path + n); }
    void field(const char*, std::string&) override {}
    void field(const char*, Date&) override {}
    void field(const char*, std::optional<Date>&) override {}
    void field(const char*, MapPosition&) override {}
    void field(const char*, std::optional<MapPosition>&) override {}
    void length(const char* n, int32_t& count) override {
        names.push_back(path + n);
        count = 1;
    }
    void field(const char* n, RefField& r) override {
        const std::string target = r.target_class();
        // An untyped slot holds its record's list, whose length has a range like every other.
        if (target == "ANY") names.push_back(path + n + ".count");
        if (target.find('[') == std::string::npos) return;  // a record, which is declared on its own
        const std::shared_ptr<Object> container = ClassRegistry::instance().make(target);
        ASSERT_TRUE(container) << target;
        const std::string outer = path;
        path += std::string(n) + ".";
        container->visit_fields(*this);
        path = outer;
    }
};

TEST(FieldRanges, EveryNumberOfEveryRecordHasADeclaredRange) {
    std::set<std::string> missing;
    size_t records = 0;
    for (const std::string& name : ClassRegistry::instance().names()) {
        if (name.find('[') != std::string::npos) continue;
        ++records;
        NumberNames numbers;
        ClassRegistry::instance().make(name)->visit_fields(numbers);
        for (const std::string& field : numbers.names) {
            if (!declared_range(name, field)) missing.insert(name + " " + field);
        }
    }
    EXPECT_GT(records, 90u);
    std::string list;
    for (const std::string& m : missing) list += m + "\n";
    EXPECT_EQ(list, "");
}

// The saved state's rows for what its kept slots hold are named after the slots ("replay_list.count"):
// a slot of the table, and a row for a slot's numbers only where the slot's class holds numbers.
bool names_a_kept_slot(const ClassRanges& c, std::string_view field) {
    if (c.class_name != SavedGameState::static_class_name()) return false;
    const std::string_view slot = field.substr(0, field.find('.'));
    const std::string_view part = field.substr(std::min(field.size(), slot.size() + 1));
    for (const auto table : {kept_game_slots(), kept_window_slots()})
        for (const KeptSlot& k : table)
            if (k.name == slot) {
                const std::shared_ptr<Object> blank = ClassRegistry::instance().make(k.class_name);
                if (!blank) return false;
                NumberNames numbers;
                blank->visit_fields(numbers);
                return std::find(numbers.names.begin(), numbers.names.end(), part) != numbers.names.end();
            }
    return false;
}

// Each declared range is a range, and names a class that exists and a field it has.
TEST(FieldRanges, TheTableNamesOnlyWhatExists) {
    for (const ClassRanges& c : declared_field_ranges()) {
        SCOPED_TRACE(std::string(c.class_name));
        const std::shared_ptr<Object> blank = ClassRegistry::instance().make(c.class_name);
        ASSERT_TRUE(blank);
        if (!c.base.empty()) {
            EXPECT_TRUE(ClassRegistry::instance().has(c.base));
        }
        NumberNames numbers;
        blank->visit_fields(numbers);
        const std::set<std::string> fields(numbers.names.begin(), numbers.names.end());
        std::set<std::string_view> seen;
        for (const FieldRange& f : c.fields) {
            EXPECT_LE(f.low, f.high) << f.field;
            EXPECT_TRUE(fields.count(std::string(f.field)) || names_a_kept_slot(c, f.field))
                << f.field << " is no number of the class";
            EXPECT_TRUE(seen.insert(f.field).second) << f.field << " is declared twice";
        }
    }
}

}  // namespace
}  // namespace qz7
