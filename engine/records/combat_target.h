#pragma once
// CombatTargetStruct: the combat values of one unit type (every unit has one; a country has one per
// unit type as the template of its new units).
#include "engine/core/object.h"

namespace qz7 {

class CombatTargetStruct : public Object {
    QZ7_OBJECT(CombatTargetStruct, "COMBAT_TARGET_STRUCT")
    QZ7_FIXED_FIELDS
public:
// Integers: target type (0 soft .. 6 submarine; the rules also read 7), spotting ranges, raid value,
// action points, strikes and the loss factors.
#define QZ7_COMBAT_TARGET_INTEGERS(X) X(tt) X(sl) X(sn) X(rm) X(ap) X(srk) X(opr) X(dm) X(spla) X(spld) X(spna) X(spnd)
// Reals: overall attack and defence, attack and defence per target type, range and a loss factor.
#define QZ7_COMBAT_TARGET_REALS(X) \
    X(o) X(d) X(sa) X(ta) X(aa) X(ba) X(na) X(ca) X(ua) X(ra) X(sd) X(td) X(ad) X(bd) X(nd) X(cd) X(ud) X(sr) X(de)
#define QZ7_DECLARE_INT(f) int32_t f = 0;
#define QZ7_DECLARE_REAL(f) float f = 0.0f;
    QZ7_COMBAT_TARGET_INTEGERS(QZ7_DECLARE_INT)
    QZ7_COMBAT_TARGET_REALS(QZ7_DECLARE_REAL)
#undef QZ7_DECLARE_INT
#undef QZ7_DECLARE_REAL

    // rm, srk, spld, spna and spnd keep the stored values: they have no setter.
#define QZ7_SETTER(f, T) \
    void set_##f(T value) { f = value; }
    QZ7_SETTER(tt, int32_t) QZ7_SETTER(sl, int32_t) QZ7_SETTER(sn, int32_t) QZ7_SETTER(ap, int32_t)
    QZ7_SETTER(opr, int32_t) QZ7_SETTER(dm, int32_t) QZ7_SETTER(spla, int32_t)
    QZ7_SETTER(o, float) QZ7_SETTER(d, float) QZ7_SETTER(sa, float) QZ7_SETTER(ta, float) QZ7_SETTER(aa, float)
    QZ7_SETTER(ba, float) QZ7_SETTER(na, float) QZ7_SETTER(ca, float) QZ7_SETTER(ua, float) QZ7_SETTER(ra, float)
    QZ7_SETTER(sd, float) QZ7_SETTER(td, float) QZ7_SETTER(ad, float) QZ7_SETTER(bd, float) QZ7_SETTER(nd, float)
    QZ7_SETTER(cd, float) QZ7_SETTER(ud, float) QZ7_SETTER(sr, float) QZ7_SETTER(de, float)
#undef QZ7_SETTER

    void visit_fields(FieldVisitor& v) override;
    // Older files kept `de` and `sr` as plain reals: take a stored real, otherwise 0.0.
    void correct_mismatch(const MismatchValues& unplaced) override;
};

}  // namespace qz7
