/*
 * Turns failures into message text, both for COM result codes and for exceptions held by pointer.
 */
#include "engine/core/failure.h"

#include <cstdio>

namespace qz7 {

std::string com_failure_message(int32_t hr, const std::string& description) {
    char code[16];
    // Unsigned, as %x expects: -1 gives 0xffffffff.
    std::snprintf(code, sizeof code, "0x%08x", static_cast<uint32_t>(hr));
    std::string text = code;
    text += "  ";
    text += description;
    return text;
}

ComFailure::ComFailure(int32_t hr, const std::string& description)
    : Failure(com_failure_message(hr, description)), hr_(hr) {}

std::string failure_message(const std::exception_ptr& e) {
    if (!e) return "no failure";
    try {
        // An exception_ptr gives access to its object only by rethrowing, so it is thrown and
        // caught again here.
        std::rethrow_exception(e);
    } catch (const std::exception& x) {
        return x.what();
    } catch (...) {
        return "unknown failure";
    }
}

}  // namespace qz7
