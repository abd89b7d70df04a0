#pragma once
// Object: the base of everything in the stored object graph (records and the containers that records
// refer to). A class names itself and lists its fields through one visitor; storing, reading, deep
// copy and deep equality are all driven by that one list.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/values.h"

namespace qz7 {

class FieldVisitor;
class Object;

// A stored value the reader of an older layout could not put into any field: a field the class no
// longer has, or one whose stored kind differs from the current one. Keyed by the stored field name.
using StoredValue = std::variant<bool, int32_t, float, std::string, Date, std::optional<Date>, MapPosition,
                                 std::optional<MapPosition>, std::shared_ptr<Object>>;
using MismatchValues = std::map<std::string, StoredValue, std::less<>>;

class Object {
public:
    Object() = default;
    // A copy is a new object: the file writer's mark stays with the object it was given to.
    Object(const Object&) noexcept {}
    Object& operator=(const Object&) noexcept { return *this; }
    virtual ~Object() = default;
    // Slots that may hold an object of any class name this as their target class.
    static const char* static_class_name() { return "ANY"; }
    virtual const char* class_name() const = 0;
    // A new object of the same class in its default state (every reference void).
    virtual std::shared_ptr<Object> new_blank() const = 0;
    virtual void visit_fields(FieldVisitor& v) = 0;
    // Called by the reader once the whole graph is resolved, only for an object stored with an older
    // layout of its class. Fields the file lacked hold their kind's default (void, false, 0, 0.0);
    // `unplaced` holds the stored values that fit no current field.
    virtual void correct_mismatch(const MismatchValues& unplaced) { (void)unplaced; }
    // Field-wise equality: plain values by value, references by identity. Classes with an identity
    // of their own redefine it.
    virtual bool is_equal(Object& other);
    // The name of the class that declares (QZ7_FIXED_FIELDS) that its field visit always visits the same
    // members of the object, plain values and texts only; null for every other class. An heir that does
    // not declare it for itself answers its parent's name, not its own, and is walked field by field.
    virtual const char* fixed_fields_class() const { return nullptr; }

private:
    friend class StoreNumbering;
    // The number the file's writer gave the object in its last walk over it, with that walk's own
    // number in the high half (engine/store/writer.cpp).
    mutable uint64_t store_mark_ = 0;
};

// A reference field seen without its static type. set() refuses an object of the wrong class.
class RefField {
public:
    virtual ~RefField() = default;
    virtual std::shared_ptr<Object> get() const = 0;
    // The object referred to, without taking a share of it (null when void); for walks that only look.
    virtual Object* object() const { return get().get(); }
    virtual bool set(const std::shared_ptr<Object>& object) = 0;
    virtual const char* target_class() const = 0;
};

class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;
    virtual void field(const char* name, bool& value) = 0;
    virtual void field(const char* name, int32_t& value) = 0;
    virtual void field(const char* name, float& value) = 0;
    virtual void field(const char* name, std::string& value) = 0;
    virtual void field(const char* name, Date& value) = 0;
    virtual void field(const char* name, std::optional<Date>& value) = 0;
    virtual void field(const char* name, MapPosition& value) = 0;
    virtual void field(const char* name, std::optional<MapPosition>& value) = 0;
    virtual void field(const char* name, RefField& value) = 0;
    // A colour, red + 256 x green + 65536 x blue. It is stored and copied as an integer, but the
    // documented field order places colours with the reference-like fields, ahead of the booleans.
    virtual void colour(const char* name, int32_t& value) { field(name, value); }
    // The element count of a container, or one side of a grid. A reader replaces n with the stored
    // number, after checking it against its limits; the container then resizes to it.
    virtual void length(const char* name, int32_t& n) = 0;
    // A run of values of one field (the items of an array, the cells of a grid), each as field()
    // takes it; a visitor that only reads them may take the run in one step.
    virtual void values(const char* name, std::span<int32_t> run) {
        for (int32_t& value : run) field(name, value);
    }
    virtual void values(const char* name, std::span<float> run) {
        for (float& value : run) field(name, value);
    }
    // False for a visitor that never changes what it visits (the file's writer): a container may then
    // hand over its references in place, without the copy a setter would need, and its plain values
    // from where they lie.
    virtual bool changes_values() const { return true; }
    // A run of references of one field (the cells of a grid), given to a visitor that changes nothing
    // as the objects they name (null for a void one), each of a class target_class accepts; by default
    // each as field() takes a reference, one that cannot be set.
    virtual void referenced(const char* name, const char* target_class, std::span<Object* const> targets);
};

// A reference of a run handed to FieldVisitor::referenced: only looked at.
class SeenRefField final : public RefField {
public:
    SeenRefField(Object* target, const char* target_class) : target_(target), target_class_(target_class) {}
    // No share of the object comes with it (the run names the objects, it does not own them).
    std::shared_ptr<Object> get() const override {
        throw std::logic_error("A reference handed over in a run is only to be looked at");
    }
    Object* object() const override { return target_; }
    bool set(const std::shared_ptr<Object>&) override {
        throw std::logic_error("A reference handed over in a run cannot be set");
    }
    const char* target_class() const override { return target_class_; }

private:
    Object* target_;
    const char* target_class_;
};

inline void FieldVisitor::referenced(const char* name, const char* target_class, std::span<Object* const> targets) {
    for (Object* target : targets) {
        SeenRefField seen(target, target_class);
        field(name, seen);
    }
}

template <class T>
class TypedRefField final : public RefField {
public:
    explicit TypedRefField(Ref<T>& slot) : slot_(slot) {}
    // Defined below the class, so that the reference fields of the stored classes are compiled once
    // (see engine/records/stored_classes.h).
    std::shared_ptr<Object> get() const override;
    Object* object() const override;
    bool set(const std::shared_ptr<Object>& object) override;
    const char* target_class() const override;

private:
    Ref<T>& slot_;
};

template <class T>
std::shared_ptr<Object> TypedRefField<T>::get() const {
    return std::static_pointer_cast<Object>(slot_.shared());
}
template <class T>
Object* TypedRefField<T>::object() const {
    return slot_.get();
}
template <class T>
bool TypedRefField<T>::set(const std::shared_ptr<Object>& object) {
    if (!object) {
        slot_.reset();
        return true;
    }
    auto typed = std::dynamic_pointer_cast<T>(object);
    if (!typed) return false;
    slot_ = Ref<T>(std::move(typed));
    return true;
}
template <class T>
const char* TypedRefField<T>::target_class() const {
    return T::static_class_name();
}

// One field of any storable kind: plain values go straight to the visitor, references through the
// type-checked adapter.
template <class T>
void visit_value(FieldVisitor& v, const char* name, T& value) {
    if constexpr (is_ref_v<T>) {
        TypedRefField<typename T::element_type> field(value);
        v.field(name, field);
    } else {
        v.field(name, value);
    }
}

// The values of a row of items or cells of one field, in one step where the visitor takes them so (a
// visitor that changes nothing takes references as the objects they name, a few dozen at a time).
template <class T>
void visit_values(FieldVisitor& v, const char* name, std::vector<T>& values) {
    if constexpr (std::is_same_v<T, int32_t> || std::is_same_v<T, float>) {
        v.values(name, std::span<T>(values));
    } else if constexpr (is_ref_v<T>) {
        if (v.changes_values()) {
            for (T& value : values) visit_value(v, name, value);
            return;
        }
        constexpr size_t kRun = 64;
        Object* targets[kRun];
        for (size_t first = 0; first < values.size(); first += kRun) {
            const size_t run = std::min(kRun, values.size() - first);
            for (size_t i = 0; i < run; ++i) targets[i] = values[first + i].get();
            v.referenced(name, T::element_type::static_class_name(), std::span<Object* const>(targets, run));
        }
    } else {
        for (T& value : values) visit_value(v, name, value);
    }
}

// Name of a field or element kind, as the stored layout writes it.
template <class T>
struct KindName;
template <>
struct KindName<bool> {
    static std::string get() { return "BOOLEAN"; }
};
template <>
struct KindName<int32_t> {
    static std::string get() { return "INTEGER"; }
};
template <>
struct KindName<float> {
    static std::string get() { return "REAL"; }
};
template <>
struct KindName<std::string> {
    static std::string get() { return "STRING"; }
};
template <>
struct KindName<Date> {
    static std::string get() { return "DATE"; }
};
template <>
struct KindName<MapPosition> {
    static std::string get() { return "MAP_POSITION"; }
};
template <class T>
struct KindName<Ref<T>> {
    static std::string get() { return T::static_class_name(); }
};

}  // namespace qz7

// Declares the class name and blank factory of a storable record. Use inside the class body; one source
// file defines them with QZ7_OBJECT_DEFINE(Class). The class name is then the first virtual member the
// class defines outside its body, so its vtable and its inline virtual members are compiled in that one
// file, not in every file that makes or destroys a record of the class.
#define QZ7_OBJECT(Class, NAME)                                \
public:                                                        \
    static constexpr const char* kClassName = NAME;            \
    static const char* static_class_name() { return NAME; }    \
    const char* class_name() const override;                   \
    std::shared_ptr<::qz7::Object> new_blank() const override;

// Declares, inside the class body after QZ7_OBJECT, that the class's field visit is fixed: it visits
// the same members of the object itself in the same order every time (no value made for the visit,
// nothing visited or left out by the object's state), each a plain value or a text, with no reference,
// length or run of values. A walk that only reads (the file's writer) then learns where they lie from
// the first object of exactly this class and reads every other one so, without the visit; builds with
// assertions hold every object to what the first one showed.
#define QZ7_FIXED_FIELDS \
public:                  \
    const char* fixed_fields_class() const override { return kClassName; }

#define QZ7_OBJECT_DEFINE(Class)                                   \
    const char* Class::class_name() const { return kClassName; } \
    std::shared_ptr<::qz7::Object> Class::new_blank() const { return std::make_shared<Class>(); }
