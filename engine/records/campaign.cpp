#include "engine/records/campaign.h"

namespace qz7 {

int32_t Campaign::season_of(const Date& d) {
    const int32_t m = d.month();
    const int32_t day = d.day();
    auto before_change = [&](int32_t month) { return m < month || (m == month && day <= 20); };
    if (before_change(3)) return kWinter;
    if (before_change(6)) return kSpring;
    if (before_change(9)) return kSummer;
    if (before_change(12)) return kFall;
    return kWinter;
}

void Campaign::visit_fields(FieldVisitor& v) {
#define QZ7_VISIT_REF(Type, f) visit_value(v, #f, f);
#define QZ7_VISIT(f) v.field(#f, f);
    QZ7_CAMPAIGN_REFERENCES(QZ7_VISIT_REF)
    v.field("date", date);
    v.field("start_date", start_date);
    v.field("end_date", end_date);
    QZ7_CAMPAIGN_TEXTS(QZ7_VISIT)
    v.field("center_position", center_position);
    QZ7_CAMPAIGN_RULE_REFERENCES(QZ7_VISIT_REF)
    QZ7_CAMPAIGN_BOOLEANS(QZ7_VISIT)
    QZ7_CAMPAIGN_INTEGERS(QZ7_VISIT)
#undef QZ7_VISIT_REF
#undef QZ7_VISIT
}

void Campaign::correct_mismatch(const MismatchValues&) {
    // Without a tile map there is no map size to give the layer; it stays void and the campaign is
    // as damaged as the file it came from.
    if (trench_map.is_void() && !tile_map.is_void()) {
        trench_map = ObjectLayer::make(tile_map->width(), tile_map->height());
    }
}

}  // namespace qz7
