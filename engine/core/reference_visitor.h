#pragma once
// A field visitor that looks only at references (numbering, unlinking and walking a graph).
#include "engine/core/object.h"

namespace qz7 {

class ReferenceVisitor : public FieldVisitor {
public:
    void field(const char*, bool&) override {}
    void field(const char*, int32_t&) override {}
    void field(const char*, float&) override {}
    void field(const char*, std::string&) override {}
    void field(const char*, Date&) override {}
    void field(const char*, std::optional<Date>&) override {}
    void field(const char*, MapPosition&) override {}
    void field(const char*, std::optional<MapPosition>&) override {}
    void length(const char*, int32_t&) override {}
    void field(const char*, RefField& value) final { reference(value); }

protected:
    virtual void reference(RefField& value) = 0;
};

}  // namespace qz7
