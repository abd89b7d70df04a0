/*
 * Builds the quoted command text and the separate argument list from one library path.
 */
#include "platform/library_registration.h"

namespace plat {

RegistrationCommand registration_command(std::string_view folder_text) {
    std::string library = std::string(folder_text) + "dx7vb.dll";
    return {"regsvr32 /s \"" + library + "\"", {"regsvr32", "/s", library}};
}

}  // namespace plat
