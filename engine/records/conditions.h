/*
 * Holds the values that scripted events and scripts compare with the state of the game: positions,
 * ranges, countries and alignments. The records are plain data with defaults, and visit_fields
 * hands their fields to a visitor under the members' own names. Apart from LinkStruct::matches, no
 * condition is decided here; the code that uses a record has to read its fields and do the
 * comparing.
 */
#pragma once
// Condition records of the scripted events and the computer's scripts.
#include <optional>

#include "engine/core/object.h"

namespace qz7 {

// Passes a member under its own identifier, so renaming the member also changes the name the
// visitor sees. It expects the visitor parameter to be called v, and it is undefined at the end of
// the header so that it does not reach the files that include it.
#define QZ7_FIELD(f) v.field(#f, f);

// A condition on a script global variable (position v of the campaign's global_variables_array).
class GlobalVariableStruct final : public Object {
    QZ7_OBJECT(GlobalVariableStruct, "GLOBAL_VARIABLE_STRUCT")
    QZ7_FIXED_FIELDS
public:
    int32_t v = 0;
    int32_t min = 0;
    int32_t max = 0;
    // The parameter is called visitor because this record has a member v. A parameter of that name
    // would hide the member, and QZ7_FIELD(v) would then pass the visitor itself instead of the
    // number, so the fields are written out by hand.
    void visit_fields(FieldVisitor& visitor) override {
        visitor.field("v", v);
        visitor.field("min", min);
        visitor.field("max", max);
    }
};

// The linked event may fire only when decision variable `decision` holds `flag` + 1.
class LinkStruct final : public Object {
    QZ7_OBJECT(LinkStruct, "LINK_STRUCT")
    QZ7_FIXED_FIELDS
public:
    int32_t decision = 0;
    int32_t flag = 0;
    // Flags count from 0 and decision values from 1: flag 0 matches the value 1, and flag 1
    // matches the value 2. A variable that holds 0 therefore matches no link whose flag is 0 or
    // more.
    bool matches(int32_t decision_value) const { return decision_value == flag + 1; }
    void visit_fields(FieldVisitor& v) override { QZ7_FIELD(decision) QZ7_FIELD(flag) }
};

class VariableConditionEventStruct : public Object {
    QZ7_OBJECT(VariableConditionEventStruct, "VARIABLE_CONDITION_EVENT_STRUCT")
    QZ7_FIXED_FIELDS
public:
    bool flag = false;
    int32_t country_id = 0;
    int32_t alignment = 0;
    int32_t mobilization = 0;
    void visit_fields(FieldVisitor& v) override { QZ7_FIELD(flag) QZ7_FIELD(country_id) QZ7_FIELD(alignment) QZ7_FIELD(mobilization) }
};

class NationalMoraleTriggerStruct : public Object {
    QZ7_OBJECT(NationalMoraleTriggerStruct, "NATIONAL_MORALE_TRIGGER_STRUCT")
public:
    bool above = false;
    int32_t country_id = 0;
    int32_t percentage = 0;
    void visit_fields(FieldVisitor& v) override { QZ7_FIELD(above) QZ7_FIELD(country_id) QZ7_FIELD(percentage) }
};

class Mobilization2ConditionEventStruct : public Object {
    QZ7_OBJECT(Mobilization2ConditionEventStruct, "MOBILIZATION_2_CONDITION_EVENT_STRUCT")
    QZ7_FIXED_FIELDS
public:
    MapPosition map_position;
    // Both ranges start as 0 to 0. The record keeps the bounds as they are given and does not put
    // them in order.
    int32_t min_distance = 0;
    int32_t max_distance = 0;
    int32_t min_units = 0;
    int32_t max_units = 0;
    int32_t alignment = 0;
    int32_t country_id = 0;
    void visit_fields(FieldVisitor& v) override {
        QZ7_FIELD(map_position) QZ7_FIELD(min_distance) QZ7_FIELD(max_distance) QZ7_FIELD(min_units)
        QZ7_FIELD(max_units) QZ7_FIELD(alignment) QZ7_FIELD(country_id)
    }
};

class Mobilization1ConditionEventStruct : public Object {
    QZ7_OBJECT(Mobilization1ConditionEventStruct, "MOBILIZATION_1_CONDITION_EVENT_STRUCT")
public:
    int32_t country_id = 0;
    int32_t political_event = 0;
    int32_t alignment = 0;
    void visit_fields(FieldVisitor& v) override { QZ7_FIELD(country_id) QZ7_FIELD(political_event) QZ7_FIELD(alignment) }
};

class MobilizationEventStruct : public Object {
    QZ7_OBJECT(MobilizationEventStruct, "MOBILIZATION_EVENT_STRUCT")
public:
    int32_t min = 0;
    int32_t max = 0;
    int32_t alignment = 0;
    void visit_fields(FieldVisitor& v) override { QZ7_FIELD(min) QZ7_FIELD(max) QZ7_FIELD(alignment) }
};

class MoraleEventStruct : public Object {
    QZ7_OBJECT(MoraleEventStruct, "MORALE_EVENT_STRUCT")
public:
    MapPosition map_position;
    int32_t alignment = 0;
    void visit_fields(FieldVisitor& v) override { QZ7_FIELD(map_position) QZ7_FIELD(alignment) }
};

class StrengthEventStruct : public Object {
    QZ7_OBJECT(StrengthEventStruct, "STRENGTH_EVENT_STRUCT")
public:
    MapPosition map_position;
    int32_t min_distance = 0;
    int32_t max_distance = 0;
    int32_t min_strength_loss = 0;
    int32_t max_strength_loss = 0;
    // The morale bounds are signed like the other numbers, and nothing in the record limits their
    // sign or order.
    int32_t min_morale_adjustment = 0;
    int32_t max_morale_adjustment = 0;
    int32_t alignment = 0;
    int32_t country_id = 0;
    void visit_fields(FieldVisitor& v) override {
        QZ7_FIELD(map_position) QZ7_FIELD(min_distance) QZ7_FIELD(max_distance) QZ7_FIELD(min_strength_loss)
        QZ7_FIELD(max_strength_loss) QZ7_FIELD(min_morale_adjustment) QZ7_FIELD(max_morale_adjustment)
        QZ7_FIELD(alignment) QZ7_FIELD(country_id)
    }
};

// A target of a supply event and the range of strength it loses there.
class SupplyEventStruct : public Object {
    QZ7_OBJECT(SupplyEventStruct, "SUPPLY_EVENT_STRUCT")
public:
    MapPosition map_position;
    int32_t min = 0;
    int32_t max = 0;
    void visit_fields(FieldVisitor& v) override { QZ7_FIELD(map_position) QZ7_FIELD(min) QZ7_FIELD(max) }
};

// A source of a supply event: a unit of a kind at a position, or, without a position, the acting
// country itself at full mobilization.
class SourceEventStruct : public Object {
    QZ7_OBJECT(SourceEventStruct, "SOURCE_EVENT_STRUCT")
public:
    // Empty is a state of its own, different from a default MapPosition, and it is what marks the
    // country as the source. A plain MapPosition would lose that difference. The visitor is given
    // the optional itself, so it also has to deal with the empty case.
    std::optional<MapPosition> map_position;
    int32_t unit_id = 0;
    void visit_fields(FieldVisitor& v) override { QZ7_FIELD(map_position) QZ7_FIELD(unit_id) }
};

class TacticalConditionEventStruct : public Object {
    QZ7_OBJECT(TacticalConditionEventStruct, "TACTICAL_CONDITION_EVENT_STRUCT")
public:
    MapPosition map_position;
    int32_t id = 0;
    void visit_fields(FieldVisitor& v) override { QZ7_FIELD(map_position) QZ7_FIELD(id) }
};

#undef QZ7_FIELD

}  // namespace qz7
