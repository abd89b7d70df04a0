#pragma once
// The campaign's own rule values: weather zones, economy, morale rules, terrain defence, resource
// values, storm damage, reinforcement and reformation, map labels. Read from the campaign file and
// never changed by the game, except the current weather codes of a zone.
#include <string>

#include "engine/core/array.h"
#include "engine/core/list.h"
#include "engine/core/values.h"

namespace qz7 {

// One weather zone; the seasonal arrays are indexed by season 1 .. 4, each entry the percentages of
// the codes of that season.
class Weather : public Object {
    QZ7_OBJECT(Weather, "WEATHER")
public:
    std::string name;
    Ref<Array<Ref<Array<int32_t>>>> primary_seasonal_array;
    Ref<Array<Ref<Array<int32_t>>>> secondary_seasonal_array;
    Ref<Array<Ref<Array<int32_t>>>> sea_seasonal_array;
    Ref<List<int32_t>> adjacent_zone_list;
    int32_t zone = 0;
    int32_t primary = 0;    // ground: 0 clear, 1 mud, 2 frozen
    int32_t secondary = 0;  // weather: 0 clear, 1 rain or fog, 2 snow, 3 sandstorms
    int32_t sea = 0;        // sea: 0 calm, 1 storms, 2 ice

    // Rain or fog, snow and sandstorms keep aircraft on the ground.
    bool grounds_aircraft() const { return secondary >= 1 && secondary <= 3; }
    void set_primary(int32_t i) { primary = i; }
    void set_secondary(int32_t i) { secondary = i; }
    void set_sea(int32_t i) { sea = i; }
    void visit_fields(FieldVisitor& v) override;
};

class Economy : public Object {
    QZ7_OBJECT(Economy, "ECONOMY")
public:
    bool seasonal = false;
    bool alternate = false;
    bool collect = false;
    bool normalized = false;
    int32_t turn_length = 0;
    int32_t spring_length = 0;
    int32_t summer_length = 0;
    int32_t fall_length = 0;
    int32_t winter_length = 0;
    int32_t normalization_period = 0;
    void visit_fields(FieldVisitor& v) override;

    // Days of a turn that starts on the date: turn_length, or the length of the date's season (day 21
    // of months 3, 6, 9 and 12 begins spring, summer, fall and winter) in a seasonal economy.
    int32_t turn_length_on(const Date& d) const;
};

class Morale : public Object {
    QZ7_OBJECT(Morale, "MORALE")
public:
#define QZ7_MORALE_FIELDS(X)                                                                                  \
    X(liberation_land_min_bonus) X(liberation_land_max_bonus) X(liberation_land_min_loss)                     \
    X(liberation_land_max_loss) X(surrender_land_min_bonus) X(surrender_land_max_bonus)                       \
    X(surrender_land_min_loss) X(surrender_land_max_loss) X(liberation_naval_min_bonus)                       \
    X(liberation_naval_max_bonus) X(liberation_naval_min_loss) X(liberation_naval_max_loss)                   \
    X(surrender_naval_min_bonus) X(surrender_naval_max_bonus) X(surrender_naval_min_loss)                     \
    X(surrender_naval_max_loss) X(operational_min_loss) X(operational_max_loss) X(initial_morale)
#define QZ7_DECLARE_INT(f) int32_t f = 0;
    QZ7_MORALE_FIELDS(QZ7_DECLARE_INT)
    void visit_fields(FieldVisitor& v) override;
};

// Defence bonus per target type and the most entrenchment on one kind of ground.
class TerrainStruct : public Object {
    QZ7_OBJECT(TerrainStruct, "TERRAIN_STRUCT")
public:
#define QZ7_TERRAIN_STRUCT_FIELDS(X) X(tdb) X(sdb) X(adb) X(bdb) X(ndb) X(cdb) X(udb) X(me)
    QZ7_TERRAIN_STRUCT_FIELDS(QZ7_DECLARE_INT)
    void visit_fields(FieldVisitor& v) override;
};

class ResourceStruct : public Object {
    QZ7_OBJECT(ResourceStruct, "RESOURCE_STRUCT")
public:
    int32_t value = 0;
    int32_t max_strength = 0;
    int32_t national_morale_value = 0;
    void visit_fields(FieldVisitor& v) override;
};

class DamageStruct : public Object {
    QZ7_OBJECT(DamageStruct, "DAMAGE_STRUCT")
public:
    int32_t trigger = 0;
    int32_t min_strength_loss = 0;
    int32_t max_strength_loss = 0;
    void visit_fields(FieldVisitor& v) override;
};

class ReinforceReformationStruct : public Object {
    QZ7_OBJECT(ReinforceReformationStruct, "REINFORCE_REFORMATION_STRUCT")
public:
    bool reformable = false;
    int32_t reinforce_cost = 0;
    int32_t elite_reinforce_cost = 0;
    int32_t min_supply = 0;
    int32_t reformation_cost = 0;
    int32_t reformation_delay = 0;
    void visit_fields(FieldVisitor& v) override;
};
#undef QZ7_DECLARE_INT

class Font : public Object {
    QZ7_OBJECT(Font, "FONT")
public:
    std::string face_name;
    bool italic = false;
    int32_t size = 0;
    int32_t weight = 0;
    int32_t quality = 0;
    void visit_fields(FieldVisitor& v) override;
};

// A map label. Colours are red + 256 * green + 65536 * blue.
class MapText : public Object {
    QZ7_OBJECT(MapText, "MAP_TEXT")
public:
    std::string text;
    Ref<Font> font;
    int32_t color = 0;
    int32_t background = 0;
    bool shade = false;
    bool heavy_shade = false;
    bool center_vertical = false;
    bool center_horizontal = false;
    int32_t vertical = 0;
    int32_t horizontal = 0;
    void visit_fields(FieldVisitor& v) override;
};

}  // namespace qz7
