/*
 * Builds the small map and turn records and exposes their fields by name. Each make() allocates a
 * new record and stores its arguments unchecked; each visit_fields() hands the members to a
 * FieldVisitor in declaration order, with object references going through visit_value() and plain
 * values through field(). Most names are string literals, so renaming a member does not rename
 * what the visitor sees, while the two tally records take theirs from the macro lists in the
 * header.
 */
#include "engine/records/small_records.h"

namespace qz7 {

// distance alone decides the order: an entry at 1.5 compares greater than one at 4.0, so a
// largest-first queue yields it first. Changing distance while the entry is queued would break the
// queue's order.
Ref<MapPathPosition> MapPathPosition::make(int32_t x, int32_t y, float distance) {
    auto p = make_ref<MapPathPosition>();
    p->x = x;
    p->y = y;
    p->distance = distance;
    return p;
}

void MapPathPosition::visit_fields(FieldVisitor& v) {
    v.field("x", x);
    v.field("y", y);
    v.field("distance", distance);
}

// The two ends are kept in the order given, so an edge from A to B is stored differently from one
// from B to A.
Ref<MapEdge> MapEdge::make(const MapPosition& node1, const MapPosition& node2, float weight) {
    auto e = make_ref<MapEdge>();
    e->node1 = node1;
    e->node2 = node2;
    e->weight = weight;
    return e;
}

void MapEdge::visit_fields(FieldVisitor& v) {
    v.field("node1", node1);
    v.field("node2", node2);
    v.field("weight", weight);
}

Ref<RaiderEdge> RaiderEdge::make(const MapPosition& node1, const MapPosition& node2, const MapPosition& node3) {
    auto e = make_ref<RaiderEdge>();
    e->node1 = node1;
    e->node2 = node2;
    e->node3 = node3;
    return e;
}

void RaiderEdge::visit_fields(FieldVisitor& v) {
    v.field("node1", node1);
    v.field("node2", node2);
    v.field("node3", node3);
}

// Six int32_t arguments stand in a row and two bools close the list, so swapped values compile
// without complaint. Check calls against this order, which differs from the order of the members.
// An absent position stays absent.
Ref<ReplayStruct> ReplayStruct::make(const std::optional<MapPosition>& start_position,
                                     const std::optional<MapPosition>& end_position, int32_t value_1,
                                     int32_t value_2, int32_t value_3, int32_t value_4, int32_t type,
                                     int32_t country_id, const Ref<List<MapPosition>>& list,
                                     const Ref<Unit>& unit, bool attacker_suppression,
                                     bool defender_suppression) {
    auto r = make_ref<ReplayStruct>();
    r->start_position = start_position;
    r->end_position = end_position;
    r->value_1 = value_1;
    r->value_2 = value_2;
    r->value_3 = value_3;
    r->value_4 = value_4;
    r->type = type;
    r->country_id = country_id;
    r->list = list;
    r->unit = unit;
    r->attacker_suppression = attacker_suppression;
    r->defender_suppression = defender_suppression;
    return r;
}

void ReplayStruct::visit_fields(FieldVisitor& v) {
    v.field("start_position", start_position);
    v.field("end_position", end_position);
    visit_value(v, "list", list);
    visit_value(v, "unit", unit);
    v.field("attacker_suppression", attacker_suppression);
    v.field("defender_suppression", defender_suppression);
    v.field("value_1", value_1);
    v.field("value_2", value_2);
    v.field("value_3", value_3);
    v.field("value_4", value_4);
    v.field("type", type);
    v.field("country_id", country_id);
}

// date is the key that operator< sorts by, so it must be settled before the entry joins a sorted
// queue. max_research comes before the destination here but after it among the members.
Ref<ProductionStruct> ProductionStruct::make(const Ref<Unit>& unit, const Date& date, bool max_research,
                                             const std::optional<MapPosition>& destination_position) {
    auto p = make_ref<ProductionStruct>();
    p->unit = unit;
    p->date = date;
    p->max_research = max_research;
    p->destination_position = destination_position;
    return p;
}

void ProductionStruct::visit_fields(FieldVisitor& v) {
    visit_value(v, "unit", unit);
    v.field("date", date);
    v.field("destination_position", destination_position);
    v.field("max_research", max_research);
}

// operator< is reversed on rating: 9 sorts ahead of 6, and equal ratings compare as equivalent
// whatever the names.
Ref<HqStruct> HqStruct::make(const std::string& name, int32_t rating) {
    auto h = make_ref<HqStruct>();
    h->name = name;
    h->rating = rating;
    return h;
}

void HqStruct::visit_fields(FieldVisitor& v) {
    v.field("name", name);
    v.field("rating", rating);
}

Ref<NormalizationStruct> NormalizationStruct::make(int32_t level, int32_t intelligence) {
    auto n = make_ref<NormalizationStruct>();
    n->level = level;
    n->intelligence = intelligence;
    return n;
}

void NormalizationStruct::visit_fields(FieldVisitor& v) {
    v.field("level", level);
    v.field("intelligence", intelligence);
}

// object is held through the GameObject base, so one entry type serves any record derived from it.
Ref<DataMapEntry> DataMapEntry::make(const Ref<GameObject>& object, int32_t x, int32_t y) {
    auto d = make_ref<DataMapEntry>();
    d->object = object;
    d->x = x;
    d->y = y;
    return d;
}

void DataMapEntry::visit_fields(FieldVisitor& v) {
    visit_value(v, "object", object);
    v.field("x", x);
    v.field("y", y);
}

Ref<ConvoyEntry> ConvoyEntry::make(int32_t country_id, int32_t transfer_id, int32_t x, int32_t y) {
    auto c = make_ref<ConvoyEntry>();
    c->country_id = country_id;
    c->transfer_id = transfer_id;
    c->x = x;
    c->y = y;
    return c;
}

void ConvoyEntry::visit_fields(FieldVisitor& v) {
    v.field("country_id", country_id);
    v.field("transfer_id", transfer_id);
    v.field("x", x);
    v.field("y", y);
}

// Relies on a parameter called v wherever it is expanded, and turns the member's own name into the
// field name.
#define QZ7_VISIT_COUNTER(name) v.field(#name, name);

// The header list also declares the counters and their setters, so a counter added there is
// visited here without further change. Its position in the list sets its place in the visit.
void MilitaryStrengthStruct::visit_fields(FieldVisitor& v) { QZ7_MILITARY_STRENGTH_FIELDS(QZ7_VISIT_COUNTER) }

void ResourceData::visit_fields(FieldVisitor& v) { QZ7_RESOURCE_DATA_FIELDS(QZ7_VISIT_COUNTER) }

// size and date_stamp are stored as the caller supplies them; nothing is read from a file here.
Ref<Verification> Verification::make(const std::string& name, int32_t size, int32_t date_stamp) {
    auto r = make_ref<Verification>();
    r->name = name;
    r->size = size;
    r->date_stamp = date_stamp;
    return r;
}

void Verification::visit_fields(FieldVisitor& v) {
    v.field("name", name);
    v.field("size", size);
    v.field("date_stamp", date_stamp);
}

void Sprite::visit_fields(FieldVisitor& v) {
    v.field("width", width);
    v.field("height", height);
    v.field("source_x", source_x);
    v.field("source_y", source_y);
}

}  // namespace qz7
