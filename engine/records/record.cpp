/*
 * Calls the group visitors in fixed order; a group not overridden adds nothing.
 */
#include "engine/records/record.h"

namespace qz7 {

void Record::visit_fields(FieldVisitor& v) {
    visit_references(v);
    visit_booleans(v);
    visit_integers(v);
    visit_reals(v);
}

}  // namespace qz7
