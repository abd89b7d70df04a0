#pragma once
// How the range table is written, shared by the files that declare its entries (by the records they
// declare); only those files and the table's own include it.
#include <cstdint>
#include <deque>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/records/field_ranges.h"

namespace qz7::field_range_table {

using namespace limits;

// Ranges shared by many fields.
inline FieldRange country(std::string_view f) { return {f, 0, kLastCountry}; }
inline FieldRange percent(std::string_view f) { return {f, 0, kMostPercent}; }
inline FieldRange turns(std::string_view f) { return {f, 0, kMostTurns}; }
inline FieldRange units(std::string_view f) { return {f, 0, kMostUnits}; }
inline FieldRange distance(std::string_view f) { return {f, 0, kMostDistance}; }
inline FieldRange mpp(std::string_view f) { return {f, -kMostMpp, kMostMpp}; }
inline FieldRange cost(std::string_view f) { return {f, 0, kMostCost}; }
inline FieldRange entries(std::string_view f) { return {f, 0, kMostEntries}; }
inline FieldRange colour(std::string_view f) { return {f, 0, kWhite}; }
// Which side a condition or record takes: none, the Allies or the Axis.
inline FieldRange alignment(std::string_view f) { return {f, 0, 2}; }
// An array the rules index from `lower` to `upper`: it starts there or below and holds at least as
// many entries (the structure checks see that it covers the whole span; wider ones are harmless).
inline std::vector<FieldRange> indexed(const std::string& f, int32_t lower, int32_t upper) {
    static std::deque<std::string> names;  // the table's field names live as long as the table
    names.push_back(f + ".lower");
    const std::string_view l = names.back();
    names.push_back(f + ".count");
    const std::string_view c = names.back();
    return {{l, 0, static_cast<double>(lower)}, {c, static_cast<double>(upper - lower + 1), kMostEntries}};
}

inline std::vector<FieldRange> joined(std::initializer_list<std::vector<FieldRange>> parts) {
    std::vector<FieldRange> all;
    for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

// A list of records or positions of any length.
inline std::vector<FieldRange> lists(std::initializer_list<std::string_view> names) {
    static std::deque<std::string> keys;
    std::vector<FieldRange> out;
    for (std::string_view n : names) {
        keys.push_back(std::string(n) + ".count");
        out.push_back(entries(keys.back()));
    }
    return out;
}

// Adds a record class's entry to the table: its name, the class it adds to (empty for none) and its
// fields' ranges.
class RangeAdder {
public:
    explicit RangeAdder(std::vector<ClassRanges>& table) : table_(table) {}
    void operator()(std::string_view name, std::string_view base, std::vector<FieldRange> fields) const {
        table_.push_back({name, base, std::move(fields)});
    }

private:
    std::vector<ClassRanges>& table_;
};

// The table's entries, by the records they declare, in the table's order.
void add_map_object_ranges(const RangeAdder& add);
void add_unit_ranges(const RangeAdder& add);
void add_campaign_and_country_ranges(const RangeAdder& add);
void add_rule_table_ranges(const RangeAdder& add);
void add_event_ranges(const RangeAdder& add);
void add_saved_game_ranges(const RangeAdder& add);

}  // namespace qz7::field_range_table
