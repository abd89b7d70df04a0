/*
 * Registers dx7vb.dll from the current folder by running regsvr32 and waiting for it, with the
 * outcome kept in return_code and reported on standard error.
 */
#include "dxregister/application.h"

#include <cstdio>

#include "platform/fs.h"
#include "platform/library_registration.h"
#include "platform/process.h"

namespace qz7 {

const std::string& Application::current_folder_text() {
    if (!current_folder_text_) current_folder_text_ = plat::fs::folder_with_separator(plat::current_directory());
    return *current_folder_text_;
}

void Application::make() {
    const std::string& folder = current_folder_text();
    plat::RegistrationCommand command = plat::registration_command(folder);
    // Stored before the file check, so the command text is available even when the library is
    // missing and nothing is started.
    command_line = command.command_line;
    if (!plat::fs::exists(folder + "dx7vb.dll")) {
        std::fputs("dxregister: dx7vb.dll is missing from the current folder; nothing was registered\n", stderr);
        return;
    }
    return_code = plat::run_and_wait(command.argv);
    if (return_code < 0)
        std::fputs("dxregister: nothing to register on this system: regsvr32 could not be started\n", stderr);
    else
        std::fprintf(stderr, "dxregister: regsvr32 ended with status %d\n", static_cast<int>(return_code));
}

}  // namespace qz7
