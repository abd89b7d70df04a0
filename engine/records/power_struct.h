#pragma once
// Total power of one major country's units by kind, as the computer opponent weighs them.
#include "engine/core/object.h"

namespace qz7 {

class OffensiveDefensivePowerStruct : public Object {
    QZ7_OBJECT(OffensiveDefensivePowerStruct, "OFFENSIVE_DEFENSIVE_POWER_STRUCT")
public:
    float land = 0.0f;
    float air = 0.0f;
    float naval = 0.0f;

    void set_land(float r) { land = r; }
    void set_air(float r) { air = r; }
    void set_naval(float r) { naval = r; }
    void visit_fields(FieldVisitor& v) override {
        v.field("land", land);
        v.field("air", air);
        v.field("naval", naval);
    }
};

}  // namespace qz7
