/*
 * Holds the state of a unit as public fields, with setters that store the value as given; the
 * ranges of the numbers are kept apart, in unit_field_ranges.cpp. Unit carries what the classes
 * share, LandUnit adds attachment and entrenchment, and the classes below them add modes, jobs or
 * cargo. The protected visit methods name a class's own fields after those of its base. A new
 * number therefore needs a member here, a line in the matching visit method and an entry in the
 * range table.
 */
#pragma once
// Units: the land, air and naval units on the map. A unit's class comes from the template it was
// copied from; the rules tell units apart both by class and by `id` (unit type 0 .. 23).
#include <optional>
#include <string>

#include "engine/core/list.h"
#include "engine/records/combat_target.h"
#include "engine/records/game_object.h"

namespace qz7 {

// Overrides visit_fields directly, where the unit classes override one method for each kind of
// field.
class KillsStruct : public Object {
    QZ7_OBJECT(KillsStruct, "KILLS_STRUCT")
    QZ7_FIXED_FIELDS
public:
// The single list of tallies: it is expanded below to declare the members and again in unit.cpp to
// visit them, so it must stay defined after this header. A name added here gets both, but the
// KILLS_STRUCT ranges spell the names out again and need the same addition.
#define QZ7_KILLS_FIELDS(X)                                                                                   \
    X(hq_kills) X(corps_kills) X(army_kills) X(tank_kills) X(engineers_kills) X(paratroops_kills)             \
    X(partisans_kills) X(rocket_detachment_kills) X(air_fleet_kills) X(strategic_bombers_kills)               \
    X(battleship_kills) X(cruiser_kills) X(carrier_kills) X(sub_kills) X(amphibious_transport_kills) X(transport_kills)
#define QZ7_DECLARE_INT(f) int32_t f = 0;
    // Each entry becomes a member that starts at zero, so X(sub_kills) gives int32_t sub_kills =
    // 0;.
    QZ7_KILLS_FIELDS(QZ7_DECLARE_INT)
#undef QZ7_DECLARE_INT
    void visit_fields(FieldVisitor& v) override;
};

class Unit : public GameObject {
    QZ7_OBJECT(Unit, "UNIT")
public:
    Ref<KillsStruct> kills;
    Ref<List<std::string>> battle_honours;
    Ref<CombatTargetStruct> combat_target_info;
    std::string name;
    bool raider = false;
    bool asleep = false;
    int32_t id = 0;  // unit type
    int32_t country_id = 0;
    int32_t control_id = 0;
    int32_t edge_id = 0;
    int32_t strength = 0;
    int32_t action_points = 0;
    int32_t strikes = 0;
    int32_t intercepts = 0;
    int32_t supply = 0;
    int32_t level_1 = 0;
    int32_t level_2 = 0;
    int32_t level_3 = 0;
    int32_t exceeded_builds = 0;
    int32_t cost = 0;
    float experience = 0.0f;
    // Can go below zero: its range is -kMostMorale to kMostMorale, while experience starts at 0.
    float morale = 0.0f;

    void set_name(const std::string& text) { name = text; }
    void set_strength(int32_t i) { strength = i; }
    void set_action_points(int32_t i) { action_points = i; }
    void set_strikes(int32_t i) { strikes = i; }
    void set_intercepts(int32_t i) { intercepts = i; }
    // This getter and the setter after it work on the same field as set_intercepts; no second
    // value is kept.
    int32_t intercepts_value() const { return intercepts; }
    void set_intercepts_value(int32_t i) { intercepts = i; }
    void set_supply(int32_t i) { supply = i; }
    void set_level_1(int32_t i) { level_1 = i; }
    void set_level_2(int32_t i) { level_2 = i; }
    void set_level_3(int32_t i) { level_3 = i; }
    void set_cost(int32_t i) { cost = i; }
    void set_exceeded_builds(int32_t i) { exceeded_builds = i; }
    void set_experience(float r) { experience = r; }
    void set_morale(float r) { morale = r; }
    void set_country_id(int32_t i) { country_id = i; }
    void set_control_id(int32_t i) { control_id = i; }
    void set_edge_id(int32_t i) { edge_id = i; }
    void set_combat_target_info(const Ref<CombatTargetStruct>& record) { combat_target_info = record; }
    void set_raider(bool b) { raider = b; }
    void set_asleep(bool b) { asleep = b; }

protected:
    void visit_references(FieldVisitor& v) override;
    void visit_booleans(FieldVisitor& v) override;
    void visit_integers(FieldVisitor& v) override;
    void visit_reals(FieldVisitor& v) override;
};

// Also the base of AirFleet, so a class test for LandUnit matches aircraft as well as ground
// troops. Ask for the unit type in `id` where the two must be told apart.
class LandUnit : public Unit {
    QZ7_OBJECT(LandUnit, "LAND_UNIT")
public:
    std::optional<MapPosition> hq_position;  // empty when not attached
    bool unloaded = false;
    int32_t entrenchment = 0;
    int32_t hq_rating = 0;

    void set_hq_position(const std::optional<MapPosition>& p) { hq_position = p; }
    void set_unloaded(bool b) { unloaded = b; }
    void set_entrenchment(int32_t i) { entrenchment = i; }
    void set_hq_rating(int32_t i) { hq_rating = i; }

protected:
    void visit_references(FieldVisitor& v) override;
    void visit_booleans(FieldVisitor& v) override;
    void visit_integers(FieldVisitor& v) override;
};

class Hq : public LandUnit {
    QZ7_OBJECT(Hq, "HQ")
public:
    Ref<List<MapPosition>> attached_unit_list;
    Ref<List<MapPosition>> attachment_range_list;
    // Starts at 0, which is neither of the two named modes but lies within the stored range of 0
    // to 2.
    int32_t mode = 0;  // 1 auto-assisted, 2 manual

    void set_mode(int32_t i) { mode = i; }

protected:
    void visit_references(FieldVisitor& v) override;
    void visit_integers(FieldVisitor& v) override;
};

class Artillery : public LandUnit {
    QZ7_OBJECT(Artillery, "ARTILLERY")
public:
    int32_t mode = 0;
    int32_t reserve_shells = 0;

    void set_mode(int32_t i) { mode = i; }
    void set_reserve_shells(int32_t i) { reserve_shells = i; }

protected:
    void visit_integers(FieldVisitor& v) override;
};

class Engineers : public LandUnit {
    QZ7_OBJECT(Engineers, "ENGINEERS")
public:
    std::optional<Date> fortification_start_date;  // empty when no job is under way
    // Zero here does not tell that no job is under way; the empty start date does.
    int32_t fortification_edge_id = 0;

    void set_fortification_start_date(const std::optional<Date>& d) { fortification_start_date = d; }
    void set_fortification_edge_id(int32_t i) { fortification_edge_id = i; }

protected:
    void visit_references(FieldVisitor& v) override;
    void visit_integers(FieldVisitor& v) override;
};

class Paratroops : public LandUnit {
    QZ7_OBJECT(Paratroops, "PARATROOPS")
public:
    bool prepared = false;

    void set_prepared(bool b) { prepared = b; }

protected:
    void visit_booleans(FieldVisitor& v) override;
};

// Covers several unit types: unit_kinds.h gives this class to airships, air fleets, tactical
// bombers and strategic bombers. As a LandUnit it also has an HQ position and an entrenchment
// value.
class AirFleet : public LandUnit {
    QZ7_OBJECT(AirFleet, "AIR_FLEET")
public:
    int32_t mode = 0;  // 1 intercept, 2 escort, anything else ground attack

    void set_mode(int32_t i) { mode = i; }

protected:
    void visit_integers(FieldVisitor& v) override;
};

class Carrier : public Unit {
    QZ7_OBJECT(Carrier, "CARRIER")
public:
    int32_t mode = 0;
    int32_t cap_mode = 0;  // air group: 1 intercept, 2 escort, anything else ground attack
    // Kept apart from the strength inherited from Unit; setting one leaves the other as it was.
    int32_t carrier_strength = 0;

    void set_mode(int32_t i) { mode = i; }
    void set_cap_mode(int32_t i) { cap_mode = i; }
    void set_carrier_strength(int32_t i) { carrier_strength = i; }

protected:
    void visit_integers(FieldVisitor& v) override;
};

class Sub : public Unit {
    QZ7_OBJECT(Sub, "SUB")
public:
    int32_t mode = 0;

    void set_mode(int32_t i) { mode = i; }

protected:
    void visit_integers(FieldVisitor& v) override;
};

// Serves both unit types 22 and 23, so only `id` tells an amphibious transport from an ordinary
// one.
class Transport : public Unit {
    QZ7_OBJECT(Transport, "TRANSPORT")
public:
    // The type admits any Unit, so the compiler does not hold callers to land units. The passenger
    // is a full record with its own strength, supply and kills, separate from those of the
    // transport.
    Ref<Unit> unit;  // the land unit on board, void when empty
    bool moved = false;

    void set_unit(const Ref<Unit>& u) { unit = u; }
    void set_moved(bool b) { moved = b; }

protected:
    void visit_references(FieldVisitor& v) override;
    void visit_booleans(FieldVisitor& v) override;
};

}  // namespace qz7
