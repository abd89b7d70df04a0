#pragma once
// The registration of the DirectX automation library of a folder with the system's regsvr32. The
// game and dxregister both build it here, so the command they document and the one they start never
// differ.
#include <string>
#include <string_view>
#include <vector>

namespace plat {

struct RegistrationCommand {
    // As the command reads: regsvr32 /s "<folder text>dx7vb.dll".
    std::string command_line;
    // What is started: the same arguments, unquoted; no character of the folder can add, split or
    // change one of them.
    std::vector<std::string> argv;
};

// folder_text is a game path that ends with "\".
RegistrationCommand registration_command(std::string_view folder_text);

}  // namespace plat
