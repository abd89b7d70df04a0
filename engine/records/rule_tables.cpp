/*
 * Walks the fields of the campaign's rule records for a FieldVisitor and works out how long a turn
 * is on a given date. Each visit_fields hands over one record's fields in a fixed order, each with
 * the name it goes by; plain values go through the visitor's own methods, references through
 * visit_value.
 */
#include "engine/records/rule_tables.h"

#include "engine/records/campaign.h"

namespace qz7 {

// The name is made from the member itself, so renaming a member in the two field macros also
// changes the name the visitor gets. Where the name is written out below, it stays.
#define QZ7_VISIT(f) v.field(#f, f);

void Weather::visit_fields(FieldVisitor& v) {
    v.field("name", name);
    visit_value(v, "primary_seasonal_array", primary_seasonal_array);
    visit_value(v, "secondary_seasonal_array", secondary_seasonal_array);
    visit_value(v, "sea_seasonal_array", sea_seasonal_array);
    visit_value(v, "adjacent_zone_list", adjacent_zone_list);
    v.field("zone", zone);
    v.field("primary", primary);
    v.field("secondary", secondary);
    v.field("sea", sea);
}

void Economy::visit_fields(FieldVisitor& v) {
    v.field("seasonal", seasonal);
    v.field("alternate", alternate);
    v.field("collect", collect);
    v.field("normalized", normalized);
    v.field("turn_length", turn_length);
    v.field("spring_length", spring_length);
    v.field("summer_length", summer_length);
    v.field("fall_length", fall_length);
    v.field("winter_length", winter_length);
    v.field("normalization_period", normalization_period);
}

void Morale::visit_fields(FieldVisitor& v) { QZ7_MORALE_FIELDS(QZ7_VISIT) }

void TerrainStruct::visit_fields(FieldVisitor& v) { QZ7_TERRAIN_STRUCT_FIELDS(QZ7_VISIT) }

void ResourceStruct::visit_fields(FieldVisitor& v) {
    v.field("value", value);
    v.field("max_strength", max_strength);
    v.field("national_morale_value", national_morale_value);
}

void DamageStruct::visit_fields(FieldVisitor& v) {
    v.field("trigger", trigger);
    v.field("min_strength_loss", min_strength_loss);
    v.field("max_strength_loss", max_strength_loss);
}

void ReinforceReformationStruct::visit_fields(FieldVisitor& v) {
    v.field("reformable", reformable);
    v.field("reinforce_cost", reinforce_cost);
    v.field("elite_reinforce_cost", elite_reinforce_cost);
    v.field("min_supply", min_supply);
    v.field("reformation_cost", reformation_cost);
    v.field("reformation_delay", reformation_delay);
}

void Font::visit_fields(FieldVisitor& v) {
    v.field("face_name", face_name);
    v.field("italic", italic);
    v.field("size", size);
    v.field("weight", weight);
    v.field("quality", quality);
}

void MapText::visit_fields(FieldVisitor& v) {
    v.field("text", text);
    visit_value(v, "font", font);
    // Colours are int32_t like the offsets but go through colour, which lets the visitor tell them
    // from ordinary numbers.
    v.colour("color", color);
    v.colour("background", background);
    v.field("shade", shade);
    v.field("heavy_shade", heavy_shade);
    v.field("center_vertical", center_vertical);
    v.field("center_horizontal", center_horizontal);
    v.field("vertical", vertical);
    v.field("horizontal", horizontal);
}

#undef QZ7_VISIT

// Example with seasonal set, spring_length 14 and winter_length 28: 20 March is still winter and
// gives 28, 21 March gives 14. With seasonal unset the date is not looked at.
int32_t Economy::turn_length_on(const Date& d) const {
    if (!seasonal) return turn_length;
    switch (Campaign::season_of(d)) {
        case Campaign::kSpring: return spring_length;
        case Campaign::kSummer: return summer_length;
        case Campaign::kFall: return fall_length;
        // Winter has no case of its own: default takes it, and with it any other value, so every
        // path returns a length.
        default: return winter_length;
    }
}

}  // namespace qz7
