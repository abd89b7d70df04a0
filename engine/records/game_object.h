/*
 * Holds the fields that things on the map store, as a chain of records in which each class adds
 * its own to those of its base. A FieldVisitor reaches them in separate passes for references,
 * integers and booleans, and each pass hands over a member together with its stored name. Below
 * GameObject, an override calls its base's version first, so inherited fields are visited ahead of
 * the class's own.
 */
#pragma once
// GameObject: everything that stands on the map (tiles, terrain pieces, resources, units), and the
// map objects of the static layers.
#include "engine/records/record.h"

namespace qz7 {

class GameObject : public Record {
    QZ7_OBJECT(GameObject, "GAME_OBJECT")
public:
    int32_t type_id = 0;  // 1 land, 2 water, 3 both
    int32_t index = 0;    // frame in the layer's sprite sheet

    void set_type_id(int32_t i) { type_id = i; }
    void set_index(int32_t i) { index = i; }

protected:
    void visit_integers(FieldVisitor& v) override {
        v.field("type_id", type_id);
        v.field("index", index);
    }
};

class MapObject : public GameObject {
    QZ7_OBJECT(MapObject, "MAP_OBJECT")
public:
    int32_t movement_cost = 0;

protected:
    void visit_integers(FieldVisitor& v) override {
        // Without this call type_id and index would drop out of the walk for this class and its
        // heirs, and the compiler would not complain.
        GameObject::visit_integers(v);
        v.field("movement_cost", movement_cost);
    }
};

class Tile : public MapObject {
    QZ7_OBJECT(Tile, "TILE")
    QZ7_FIXED_FIELDS
public:
    int32_t country_id = 0;
    int32_t control_id = 0;
    int32_t edge_id = 0;

    void set_country_id(int32_t i) { country_id = i; }
    void set_control_id(int32_t i) { control_id = i; }

protected:
    void visit_integers(FieldVisitor& v) override {
        MapObject::visit_integers(v);
        v.field("country_id", country_id);
        v.field("control_id", control_id);
        v.field("edge_id", edge_id);
    }
};

class Terrain : public MapObject {
    QZ7_OBJECT(Terrain, "TERRAIN")
    QZ7_FIXED_FIELDS
public:
    std::string name;
    int32_t id = 0;  // terrain type, or resource type for resources
    int32_t edge_id = 0;

    void set_id(int32_t i) { id = i; }

protected:
    void visit_references(FieldVisitor& v) override {
        // The name is text, so it goes through the reference pass, apart from the numbers below.
        MapObject::visit_references(v);
        v.field("name", name);
    }
    void visit_integers(FieldVisitor& v) override {
        MapObject::visit_integers(v);
        v.field("id", id);
        v.field("edge_id", edge_id);
    }
};

// Here the inherited id is the resource type, counted from 0: the fresh campaign checks take 0 for
// a port and 5 for a capital, and look up type 5 as entry 6 of the one-based resource list.
class Resource : public Terrain {
    QZ7_OBJECT(Resource, "RESOURCE")
    QZ7_FIXED_FIELDS
public:
    int32_t strength = 0;
    int32_t level = 0;

    void set_strength(int32_t i) { strength = i; }
    void set_level(int32_t i) { level = i; }

protected:
    void visit_integers(FieldVisitor& v) override {
        Terrain::visit_integers(v);
        v.field("strength", strength);
        v.field("level", level);
    }
};

class Fortification : public Resource {
    QZ7_OBJECT(Fortification, "FORTIFICATION")
    QZ7_FIXED_FIELDS
public:
    bool destroy_on_overrun = false;

    void set_destroy_on_overrun(bool b) { destroy_on_overrun = b; }

protected:
    void visit_booleans(FieldVisitor& v) override {
        Resource::visit_booleans(v);
        v.field("destroy_on_overrun", destroy_on_overrun);
    }
};

}  // namespace qz7
