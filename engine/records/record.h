#pragma once
// Record: a class of the campaign graph whose stored order is references, then booleans, then
// integers, then reals. An heir adds its own fields at the end of each group, so heirs extend the
// group visitors instead of the whole field list.
#include "engine/core/object.h"

namespace qz7 {

class Record : public Object {
public:
    void visit_fields(FieldVisitor& v) final {
        visit_references(v);
        visit_booleans(v);
        visit_integers(v);
        visit_reals(v);
    }

protected:
    virtual void visit_references(FieldVisitor&) {}
    virtual void visit_booleans(FieldVisitor&) {}
    virtual void visit_integers(FieldVisitor&) {}
    virtual void visit_reals(FieldVisitor&) {}
};

}  // namespace qz7
