// The range table, put together from its entries, and the lookup of a field's range in a class and
// its bases.
#include "engine/records/field_ranges.h"

#include <map>

#include "engine/records/field_range_table.h"

namespace qz7 {
namespace {

std::vector<ClassRanges> make_table() {
    std::vector<ClassRanges> t;
    const field_range_table::RangeAdder add(t);
    field_range_table::add_map_object_ranges(add);
    field_range_table::add_unit_ranges(add);
    field_range_table::add_campaign_and_country_ranges(add);
    field_range_table::add_rule_table_ranges(add);
    field_range_table::add_event_ranges(add);
    field_range_table::add_saved_game_ranges(add);
    return t;
}

const std::vector<ClassRanges>& table() {
    // Built on the first call and not changed afterwards, so the pointers and name views taken
    // from it stay good for the rest of the run.
    static const std::vector<ClassRanges> t = make_table();
    return t;
}

}  // namespace

std::span<const ClassRanges> declared_field_ranges() { return table(); }

const FieldRange* declared_range(std::string_view class_name, std::string_view field) {
    static const std::map<std::string_view, const ClassRanges*> by_name = [] {
        std::map<std::string_view, const ClassRanges*> m;
        // With two entries of one class name, only the later could be found.
        for (const ClassRanges& c : table()) m[c.class_name] = &c;
        return m;
    }();
    // Looks at the class itself and at most seven bases above it, so a ring of bases ends in null
    // instead of looping.
    for (int depth = 0; depth < 8 && !class_name.empty(); ++depth) {
        const auto found = by_name.find(class_name);
        if (found == by_name.end()) return nullptr;
        // A class's own rows are searched before its base's, so declaring a field again replaces
        // the inherited range.
        for (const FieldRange& f : found->second->fields) {
            if (f.field == field) return &f;
        }
        class_name = found->second->base;
    }
    return nullptr;
}

}  // namespace qz7
