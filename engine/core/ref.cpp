/*
 * Throws the RuntimeFailure behind Ref's calls through void and its failed casts.
 */
#include "engine/core/ref.h"

namespace qz7 {

void raise_void_call() { throw RuntimeFailure("Feature call on void target"); }

void raise_bad_cast(const char* wanted) {
    throw RuntimeFailure(std::string("Object is not of the expected class ") + wanted);
}

}  // namespace qz7
