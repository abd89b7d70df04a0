#include "engine/records/combat_target.h"

namespace qz7 {

void CombatTargetStruct::visit_fields(FieldVisitor& v) {
#define QZ7_VISIT(f) v.field(#f, f);
    QZ7_COMBAT_TARGET_INTEGERS(QZ7_VISIT)
    QZ7_COMBAT_TARGET_REALS(QZ7_VISIT)
#undef QZ7_VISIT
}

namespace {
// The stored real under `name` when the reader could not place it; otherwise the field's own value,
// which is the stored real when the reader placed one and 0.0 when the file had none.
float stored_real(const MismatchValues& unplaced, const char* name, float placed) {
    auto it = unplaced.find(name);
    if (it == unplaced.end()) return placed;
    if (const float* r = std::get_if<float>(&it->second)) return *r;
    return 0.0f;
}
}  // namespace

void CombatTargetStruct::correct_mismatch(const MismatchValues& unplaced) {
    set_de(stored_real(unplaced, "de", de));
    set_sr(stored_real(unplaced, "sr", sr));
}

}  // namespace qz7
