/*
 * Generates the member code for each listed container and reference field in this one object file,
 * as the matching definitions of the header's extern declarations.
 */
#include "engine/records/stored_containers.h"

#include "engine/records/power_struct.h"
#include "engine/records/saved_game.h"

namespace qz7 {

// Variadic, so an entry with a comma between its template arguments would stay whole.
#define QZ7_INSTANTIATE_CONTAINER(...) \
    template class __VA_ARGS__;        \
    template class TypedRefField<__VA_ARGS__>;
QZ7_STORED_CONTAINERS(QZ7_INSTANTIATE_CONTAINER)
#undef QZ7_INSTANTIATE_CONTAINER

#define QZ7_INSTANTIATE_REF_FIELD(C) template class TypedRefField<C>;
QZ7_STORED_RECORDS(QZ7_INSTANTIATE_REF_FIELD)
QZ7_INSTANTIATE_REF_FIELD(Object)
#undef QZ7_INSTANTIATE_REF_FIELD

}  // namespace qz7
