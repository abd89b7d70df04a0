/*
 * Hands the fields of the unit classes to a FieldVisitor by name, split by kind into references,
 * booleans, integers and reals. Each override in the Unit family calls its base first, so a
 * visitor meets inherited fields before the class's own: for an Hq, visit_integers runs through
 * GameObject, Unit and LandUnit and then gives mode. A class without fields of some kind has no
 * override for it and uses the inherited one. A field left out here stays unseen by visitors that
 * come through these methods.
 */
#include "engine/records/unit.h"

namespace qz7 {

// The name is made from the member itself, so hq_kills becomes v.field("hq_kills", hq_kills).
// Renaming a tally therefore changes the name visitors see, and reordering the list changes the
// order of the calls.
void KillsStruct::visit_fields(FieldVisitor& v) {
#define QZ7_VISIT(f) v.field(#f, f);
    QZ7_KILLS_FIELDS(QZ7_VISIT)
#undef QZ7_VISIT
}

void Unit::visit_references(FieldVisitor& v) {
    GameObject::visit_references(v);
    visit_value(v, "kills", kills);
    visit_value(v, "battle_honours", battle_honours);
    visit_value(v, "combat_target_info", combat_target_info);
    v.field("name", name);
}

void Unit::visit_booleans(FieldVisitor& v) {
    GameObject::visit_booleans(v);
    v.field("raider", raider);
    v.field("asleep", asleep);
}

void Unit::visit_integers(FieldVisitor& v) {
    GameObject::visit_integers(v);
    v.field("id", id);
    v.field("country_id", country_id);
    v.field("control_id", control_id);
    v.field("edge_id", edge_id);
    v.field("strength", strength);
    v.field("action_points", action_points);
    v.field("strikes", strikes);
    v.field("intercepts", intercepts);
    v.field("supply", supply);
    v.field("level_1", level_1);
    v.field("level_2", level_2);
    v.field("level_3", level_3);
    v.field("exceeded_builds", exceeded_builds);
    v.field("cost", cost);
}

void Unit::visit_reals(FieldVisitor& v) {
    GameObject::visit_reals(v);
    v.field("experience", experience);
    v.field("morale", morale);
}

// Strings, optional positions and optional dates are visited with the references, not with the
// numbers.
void LandUnit::visit_references(FieldVisitor& v) {
    Unit::visit_references(v);
    v.field("hq_position", hq_position);
}

void LandUnit::visit_booleans(FieldVisitor& v) {
    Unit::visit_booleans(v);
    v.field("unloaded", unloaded);
}

void LandUnit::visit_integers(FieldVisitor& v) {
    Unit::visit_integers(v);
    v.field("entrenchment", entrenchment);
    v.field("hq_rating", hq_rating);
}

void Hq::visit_references(FieldVisitor& v) {
    LandUnit::visit_references(v);
    visit_value(v, "attached_unit_list", attached_unit_list);
    visit_value(v, "attachment_range_list", attachment_range_list);
}

void Hq::visit_integers(FieldVisitor& v) {
    LandUnit::visit_integers(v);
    v.field("mode", mode);
}

void Artillery::visit_integers(FieldVisitor& v) {
    LandUnit::visit_integers(v);
    v.field("mode", mode);
    v.field("reserve_shells", reserve_shells);
}

void Engineers::visit_references(FieldVisitor& v) {
    LandUnit::visit_references(v);
    v.field("fortification_start_date", fortification_start_date);
}

void Engineers::visit_integers(FieldVisitor& v) {
    LandUnit::visit_integers(v);
    v.field("fortification_edge_id", fortification_edge_id);
}

void Paratroops::visit_booleans(FieldVisitor& v) {
    LandUnit::visit_booleans(v);
    v.field("prepared", prepared);
}

void AirFleet::visit_integers(FieldVisitor& v) {
    LandUnit::visit_integers(v);
    v.field("mode", mode);
}

// Continues from Unit, not LandUnit, so a carrier gives no entrenchment or hq_rating, while an
// AirFleet does.
void Carrier::visit_integers(FieldVisitor& v) {
    Unit::visit_integers(v);
    v.field("mode", mode);
    v.field("cap_mode", cap_mode);
    v.field("carrier_strength", carrier_strength);
}

void Sub::visit_integers(FieldVisitor& v) {
    Unit::visit_integers(v);
    v.field("mode", mode);
}

void Transport::visit_references(FieldVisitor& v) {
    Unit::visit_references(v);
    visit_value(v, "unit", unit);
}

void Transport::visit_booleans(FieldVisitor& v) {
    Unit::visit_booleans(v);
    v.field("moved", moved);
}

}  // namespace qz7
