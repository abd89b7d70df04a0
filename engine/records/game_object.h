#pragma once
// GameObject: everything that stands on the map (tiles, terrain pieces, resources, units).
#include "engine/core/object.h"

namespace qz7 {

class GameObject : public Object {
    QZ7_OBJECT(GameObject, "GAME_OBJECT")
public:
    int32_t type_id = 0;
    int32_t index = 0;

    void set_type_id(int32_t i) { type_id = i; }
    void set_index(int32_t i) { index = i; }
    void visit_fields(FieldVisitor& v) override {
        v.field("type_id", type_id);
        v.field("index", index);
    }
};

}  // namespace qz7
