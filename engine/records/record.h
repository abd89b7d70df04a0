#pragma once
// Record: a class of the campaign graph whose stored order is references, then booleans, then
// integers, then reals. An heir adds its own fields at the end of each group, so heirs extend the
// group visitors instead of the whole field list.
#include "engine/core/object.h"

namespace qz7 {

class Record : public Object {
  public:
    // Defined in record.cpp, where the class's vtable is then compiled.
    void visit_fields(FieldVisitor& v) final;

  protected:
    virtual void visit_references(FieldVisitor&) {}
    virtual void visit_booleans(FieldVisitor&) {}
    virtual void visit_integers(FieldVisitor&) {}
    virtual void visit_reals(FieldVisitor&) {}
};

}  // namespace qz7
