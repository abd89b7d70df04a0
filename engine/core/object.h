#pragma once
// Object: the base of everything in the stored object graph (records and the containers that records
// refer to). A class names itself and lists its fields through one visitor; storing, reading, deep
// copy and deep equality are all driven by that one list.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "engine/core/ref.h"
#include "engine/core/values.h"

namespace qz7 {

class FieldVisitor;
class Object;

// One value as a stored file holds it, whatever field it was written for.
using StoredValue = std::variant<bool, int32_t, float, std::string, Date, MapPosition, std::optional<MapPosition>,
                                 std::shared_ptr<Object>>;
// Stored values of an older layout that the current fields could not take, by field name: fields the
// class no longer has, and fields whose kind has changed (those keep their default).
using Mismatch = std::map<std::string, StoredValue, std::less<>>;

class Object {
public:
    virtual ~Object() = default;
    virtual const char* class_name() const = 0;
    // A new object of the same class in its default state (every reference void).
    virtual std::shared_ptr<Object> new_blank() const = 0;
    virtual void visit_fields(FieldVisitor& v) = 0;
    // Called once the whole graph is read, only for objects whose class was stored with an older
    // layout: fields the file lacked hold their defaults, and `stored` holds what could not be placed.
    virtual void correct_mismatch(const Mismatch& stored) { (void)stored; }
};

// A reference field seen without its static type. set() refuses an object of the wrong class.
class RefField {
public:
    virtual ~RefField() = default;
    virtual std::shared_ptr<Object> get() const = 0;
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
    virtual void field(const char* name, MapPosition& value) = 0;
    virtual void field(const char* name, std::optional<MapPosition>& value) = 0;
    virtual void field(const char* name, RefField& value) = 0;
    // The element count of a container, or one side of a grid. A reader replaces n with the stored
    // number, after checking it against its limits; the container then resizes to it.
    virtual void length(const char* name, int32_t& n) = 0;
};

template <class T>
class TypedRefField final : public RefField {
public:
    explicit TypedRefField(Ref<T>& slot) : slot_(slot) {}
    std::shared_ptr<Object> get() const override { return std::static_pointer_cast<Object>(slot_.shared()); }
    bool set(const std::shared_ptr<Object>& object) override {
        if (!object) {
            slot_.reset();
            return true;
        }
        auto typed = std::dynamic_pointer_cast<T>(object);
        if (!typed) return false;
        slot_ = Ref<T>(std::move(typed));
        return true;
    }
    const char* target_class() const override { return T::static_class_name(); }

private:
    Ref<T>& slot_;
};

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

// Declares the class name and blank factory of a storable record. Use inside the class body.
#define QZ7_OBJECT(Class, NAME)                                                            \
public:                                                                                    \
    static constexpr const char* kClassName = NAME;                                        \
    static const char* static_class_name() { return NAME; }                                \
    const char* class_name() const override { return kClassName; }                        \
    std::shared_ptr<::qz7::Object> new_blank() const override { return std::make_shared<Class>(); }
