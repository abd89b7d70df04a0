/*
 * Expands the header's record and container lists into the name definitions and explicit template
 * instantiations that other files, seeing only extern declarations, link against.
 */
#include "engine/records/stored_classes.h"

#include "engine/records/power_struct.h"
#include "engine/records/saved_game.h"

namespace qz7 {

QZ7_STORED_RECORDS(QZ7_OBJECT_DEFINE)

#define QZ7_MAKE_CONTAINER(Kind, T) \
    QZ7_CONTAINER_CODE_##Kind(template, T) QZ7_REF_FIELD_CODE(template, Kind<T>)
QZ7_STORED_CONTAINERS(QZ7_MAKE_CONTAINER)
#undef QZ7_MAKE_CONTAINER

#define QZ7_MAKE_REF_FIELD(C) QZ7_REF_FIELD_CODE(template, C)
QZ7_STORED_RECORDS(QZ7_MAKE_REF_FIELD)
QZ7_MAKE_REF_FIELD(Object)
#undef QZ7_MAKE_REF_FIELD

}  // namespace qz7
