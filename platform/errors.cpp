/*
 * Turns result codes and system error numbers into the texts that the two exception types carry. A
 * ComError built from a code alone looks its description up first, then joins both into what(),
 * while a SystemError appends the system's own text for its number.
 */
#include "platform/errors.h"

#include <cstdio>
#include <cstring>

namespace plat {

namespace {

// E_FAIL becomes "0x80004005  Unspecified error". The number takes 10 characters and a terminator,
// so 16 are enough.
std::string com_message(HResult hr, const std::string& description) {
    char head[16];
    std::snprintf(head, sizeof head, "0x%08x", static_cast<uint32_t>(hr));
    return std::string(head) + "  " + description;
}

}  // namespace

std::string describe_hresult(HResult hr) {
    // Compared as unsigned because the failure codes have the top bit set and are negative as
    // HResult.
    switch (static_cast<uint32_t>(hr)) {
        case 0x00000000u: return "The operation completed successfully.";
        case 0x80004001u: return "Not implemented";
        case 0x80004005u: return "Unspecified error";
        case 0x8007000Eu: return "Not enough memory resources are available to complete this operation.";
        case 0x80070057u: return "The parameter is incorrect.";
        case 0x80070005u: return "Access is denied.";
        case 0x8007007Eu: return "The specified module could not be found.";
        case 0x80040154u: return "Class not registered";
        default: break;
    }
    return {};
}

ComError::ComError(HResult hr) : ComError(hr, describe_hresult(hr)) {}

ComError::ComError(HResult hr, const std::string& description)
    : std::runtime_error(com_message(hr, description)), hr_(hr), description_(description) {}

// An error number of 0 means there is no system reason to add, and the message is then what alone.
SystemError::SystemError(const std::string& what, int error_number)
    : std::runtime_error(error_number ? what + ": " + std::strerror(error_number) : what),
      error_number_(error_number) {}

}  // namespace plat
