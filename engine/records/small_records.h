#pragma once
// The small records of the map and the turn: path-search entries, graph edges, recorded actions,
// production queue entries, headquarters names, tallies and the identity of a stored campaign file.
#include <string>

#include "engine/core/list.h"
#include "engine/records/game_object.h"
#include "engine/records/unit.h"

namespace qz7 {

// An entry of a shortest-path search. The order is reversed so that a largest-first queue hands out
// the smallest distance first.
class MapPathPosition : public Object {
    QZ7_OBJECT(MapPathPosition, "MAP_PATH_POSITION")
public:
    int32_t x = 0;
    int32_t y = 0;
    float distance = 0.0f;

    static Ref<MapPathPosition> make(int32_t x, int32_t y, float distance);
    bool operator<(const MapPathPosition& other) const { return distance > other.distance; }
    void visit_fields(FieldVisitor& v) override;
};

class MapEdge : public Object {
    QZ7_OBJECT(MapEdge, "MAP_EDGE")
public:
    MapPosition node1;
    MapPosition node2;
    float weight = 0.0f;

    static Ref<MapEdge> make(const MapPosition& node1, const MapPosition& node2, float weight);
    void set_weight(float r) { weight = r; }
    void visit_fields(FieldVisitor& v) override;
};

class RaiderEdge : public Object {
    QZ7_OBJECT(RaiderEdge, "RAIDER_EDGE")
public:
    MapPosition node1;
    MapPosition node2;
    MapPosition node3;

    static Ref<RaiderEdge> make(const MapPosition& node1, const MapPosition& node2, const MapPosition& node3);
    void visit_fields(FieldVisitor& v) override;
};

// One recorded action of the computer's turn, played back on the map afterwards.
class ReplayStruct : public Object {
    QZ7_OBJECT(ReplayStruct, "REPLAY_STRUCT")
public:
    std::optional<MapPosition> start_position;
    std::optional<MapPosition> end_position;
    Ref<List<MapPosition>> list;
    Ref<Unit> unit;
    bool attacker_suppression = false;
    bool defender_suppression = false;
    int32_t value_1 = 0;
    int32_t value_2 = 0;
    int32_t value_3 = 0;
    int32_t value_4 = 0;
    int32_t type = 0;
    int32_t country_id = 0;

    static Ref<ReplayStruct> make(const std::optional<MapPosition>& start_position,
                                  const std::optional<MapPosition>& end_position, int32_t value_1,
                                  int32_t value_2, int32_t value_3, int32_t value_4, int32_t type,
                                  int32_t country_id, const Ref<List<MapPosition>>& list, const Ref<Unit>& unit,
                                  bool attacker_suppression, bool defender_suppression);
    void visit_fields(FieldVisitor& v) override;
};

// A purchased unit waiting for its arrival date; queues sort by that date.
class ProductionStruct : public Object {
    QZ7_OBJECT(ProductionStruct, "PRODUCTION_STRUCT")
public:
    Ref<Unit> unit;
    Date date;
    std::optional<MapPosition> destination_position;
    bool max_research = false;

    static Ref<ProductionStruct> make(const Ref<Unit>& unit, const Date& date, bool max_research,
                                      const std::optional<MapPosition>& destination_position);
    bool operator<(const ProductionStruct& other) const { return date < other.date; }
    void visit_fields(FieldVisitor& v) override;
};

// A headquarters commander's name and rating; sorted lists start with the highest rating.
class HqStruct : public Object {
    QZ7_OBJECT(HqStruct, "HQ_STRUCT")
public:
    std::string name;
    int32_t rating = 0;

    static Ref<HqStruct> make(const std::string& name, int32_t rating);
    void set_name(const std::string& a_name) { name = a_name; }
    bool operator<(const HqStruct& other) const { return rating > other.rating; }
    void visit_fields(FieldVisitor& v) override;
};

class NormalizationStruct : public Object {
    QZ7_OBJECT(NormalizationStruct, "NORMALIZATION_STRUCT")
public:
    int32_t level = 0;
    int32_t intelligence = 0;

    static Ref<NormalizationStruct> make(int32_t level, int32_t intelligence);
    void visit_fields(FieldVisitor& v) override;
};

// An object placed at a cell (a country's initial units, the computer's transport search).
class DataMapEntry : public Object {
    QZ7_OBJECT(DataMapEntry, "DATA_MAP_ENTRY")
public:
    Ref<GameObject> object;
    int32_t x = 0;
    int32_t y = 0;

    static Ref<DataMapEntry> make(const Ref<GameObject>& object, int32_t x, int32_t y);
    void visit_fields(FieldVisitor& v) override;
};

class ConvoyEntry : public Object {
    QZ7_OBJECT(ConvoyEntry, "CONVOY_ENTRY")
public:
    int32_t country_id = 0;
    int32_t transfer_id = 0;
    int32_t x = 0;
    int32_t y = 0;

    static Ref<ConvoyEntry> make(int32_t country_id, int32_t transfer_id, int32_t x, int32_t y);
    void visit_fields(FieldVisitor& v) override;
};

// Unit counts of one country or side.
class MilitaryStrengthStruct : public Object {
    QZ7_OBJECT(MilitaryStrengthStruct, "MILITARY_STRENGTH_STRUCT")
public:
#define QZ7_MILITARY_STRENGTH_FIELDS(X)                                                                  \
    X(num_land) X(num_air) X(num_naval) X(num_hq) X(num_guard) X(num_corps) X(num_army) X(num_commando)  \
    X(num_engineers) X(num_paratroops) X(num_anti_tank) X(num_anti_air) X(num_artillery) X(num_rockets)  \
    X(num_tank_group) X(num_air_fleet) X(num_tactical_bombers) X(num_strategic_bombers) X(num_battleship) \
    X(num_cruiser) X(num_destroyer) X(num_carrier) X(num_sub) X(num_partisans)                           \
    X(num_amphibious_transport) X(num_transport)
#define QZ7_COUNTER(name) \
    int32_t name = 0;     \
    void set_##name(int32_t i) { name = i; }
    QZ7_MILITARY_STRENGTH_FIELDS(QZ7_COUNTER)

    static Ref<MilitaryStrengthStruct> make() { return make_ref<MilitaryStrengthStruct>(); }
    void visit_fields(FieldVisitor& v) override;
};

// Resource counts of one country or side.
class ResourceData : public Object {
    QZ7_OBJECT(ResourceData, "RESOURCE_DATA")
public:
#define QZ7_RESOURCE_DATA_FIELDS(X) \
    X(num_port) X(num_oil) X(num_mine) X(num_city) X(num_village) X(num_capital) X(num_fortification) X(num_fortress)
    QZ7_RESOURCE_DATA_FIELDS(QZ7_COUNTER)
#undef QZ7_COUNTER

    static Ref<ResourceData> make() { return make_ref<ResourceData>(); }
    void visit_fields(FieldVisitor& v) override;
};

// Identity of a campaign file, kept by a saved game.
class Verification : public Object {
    QZ7_OBJECT(Verification, "VERIFICATION")
public:
    std::string name;
    int32_t size = 0;
    int32_t date_stamp = 0;

    static Ref<Verification> make(const std::string& name, int32_t size, int32_t date_stamp);
    void visit_fields(FieldVisitor& v) override;
};

// One cell of a sprite sheet, in pixels.
class Sprite : public Object {
    QZ7_OBJECT(Sprite, "SPRITE")
public:
    int32_t width = 0;
    int32_t height = 0;
    int32_t source_x = 0;
    int32_t source_y = 0;

    void set_height(int32_t i) { height = i; }
    void set_source_x(int32_t i) { source_x = i; }
    void set_source_y(int32_t i) { source_y = i; }
    void visit_fields(FieldVisitor& v) override;
};

}  // namespace qz7
