#pragma once
// The range of every number a campaign holds, declared once per record in one table, and the walk that
// holds a whole campaign to it. A field is named by its stored name; a container's values by the field
// that holds the container, then "count", "lower", "width", "height" or "item" (a container of
// containers adds one "item." for each level: "unit_array.item.count"). A heir takes its bases' ranges.
// A number of a field the table does not declare is refused, so a field added later must be declared
// before any campaign holding it can be read.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.h"

namespace qz7 {

class Campaign;

namespace limits {
inline constexpr int32_t kLastCountry = 65;
inline constexpr int32_t kLastMajor = 8;
// The treasury holds at most 9999, and a script's change of it as much either way.
inline constexpr int32_t kMostMpp = 9999;
inline constexpr int32_t kFullMobilization = 100;
// A unit's strength is 10 at full, one point above for each whole point of experience.
inline constexpr int32_t kMostUnitStrength = 99;
inline constexpr int32_t kLongestTurn = 366;
inline constexpr int32_t kMostPercent = 100;
// The industrial modifier scales a country's income by percent: ten times the normal at most.
inline constexpr int32_t kMostIndustry = 1000;
inline constexpr float kMostExperience = static_cast<float>(kMostUnitStrength - 10);
inline constexpr int32_t kMostMorale = 100000;
inline constexpr int32_t kMostHqRating = 10;
inline constexpr int32_t kMostResearchLevel = 10;
inline constexpr float kMostIncrement = 100.0f;
inline constexpr int32_t kMostResourceValue = 100;
// Counts of turns, of units and distances in hex steps (no stored map is wider).
inline constexpr int32_t kMostTurns = 9999;
inline constexpr int32_t kMostUnits = 999;
inline constexpr int32_t kMostDistance = 4096;
inline constexpr int32_t kAllSides = 255;
inline constexpr int32_t kLastPlanKind = 14;
inline constexpr int32_t kLastUnitType = 23;
inline constexpr int32_t kLastResourceType = 7;
inline constexpr int32_t kGlobalVariables = 10;
inline constexpr int32_t kDecisions = 1000;
// What the rules multiply a cost by stays within 32 bits for any cost up to this (ten times the
// treasury).
inline constexpr int32_t kMostCost = 10 * kMostMpp;
// Nothing bounds a treasury's debt: the rules that charge without asking (restrengthening, a convoy's
// sender, a move by rail) may do it every turn. The floor is the largest charge in every turn of the
// longest war, which keeps a turn's sums far from the end of 32 bits.
inline constexpr int32_t kMostDebt = kMostCost * kMostTurns;
// A quotient of two of the computer's sums of power: any finite real.
inline constexpr double kMostQuotient = std::numeric_limits<float>::max();
// A map side, as the stored files hold it.
inline constexpr int32_t kMostMapSide = 4096;
// Elements of one container, as the stored files hold them.
inline constexpr int32_t kMostEntries = 1 << 22;
// A colour, red + 256 x green + 65536 x blue.
inline constexpr int32_t kWhite = 0xFFFFFF;
}  // namespace limits

struct FieldRange {
    std::string_view field;
    double low;
    double high;
};

struct ClassRanges {
    std::string_view class_name;
    // The class whose ranges this one adds to; empty for none.
    std::string_view base;
    std::vector<FieldRange> fields;
};

// The whole table, one entry per storable record class.
std::span<const ClassRanges> declared_field_ranges();

// The range of a number of an object of the named class, looked up in the class and its bases;
// null when none is declared.
const FieldRange* declared_range(std::string_view class_name, std::string_view field);

// A number of the campaign outside its range (a real also when NaN or infinite), or one that has no
// declared range: the record it belongs to as the campaign's checks name it, the value as written in
// the sentence, and the sentence naming the record, the field and the value.
struct OutOfRange {
    std::string record;
    std::string value;
    std::string message;
};
std::vector<OutOfRange> out_of_range_values(Campaign& campaign);

// The same walk over another root (a saved game), leaving out what other checks hold to the table:
// the objects it never enters (the saved game's campaign) and the containers whose elements it does not
// enter (their own counts are still held to it).
struct RangeWalkBounds {
    std::vector<const Object*> objects;
    std::vector<const Object*> element_holders;
    // When not zero, every position met must lie on a map of this size (the game's rules index their
    // grids with them).
    int32_t map_width = 0;
    int32_t map_height = 0;
};
std::vector<OutOfRange> out_of_range_values(Object& root, const RangeWalkBounds& bounds);

// The same walk over an object that stands for one field of a record (a saved state's kept slot): its
// own numbers are held to the rows of the record class `owner` under the field's name ("replay_list.count",
// "surrender_list.item"), the records it holds to their own classes' rows, and it is named `shown` in
// the sentences.
std::vector<OutOfRange> out_of_range_values_of_field(Object& object, std::string_view owner, std::string_view field,
                                                     const std::string& shown, const RangeWalkBounds& bounds);

// Whether a sentence of the checks is one of the walk's: a value outside its range, or one no range
// is declared for.
bool is_out_of_range_sentence(std::string_view sentence);

// About how many objects the campaign holds, to size the tables of a walk over all of them: the
// Europe map holds four for every cell of its tile map. Only a hint, and a bounded one.
size_t expected_objects(const Campaign& campaign);

}  // namespace qz7
