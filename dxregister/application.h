#pragma once
// dxregister: registers the DirectX automation library "dx7vb.dll" of the working folder with
// regsvr32 and ends. It opens no window and needs no display.
#include <cstdint>
#include <optional>
#include <string>

namespace qz7 {

class Application {
  public:
    // Does all the work: checks that the library is in the working folder, starts regsvr32 on it
    // (directly, never through a command interpreter) and waits for it, and writes one line to
    // standard error saying what happened. Nothing here fails the program.
    void make();

    // The working folder with "\" appended unless it already ends in one; read on first use and
    // kept for the run.
    const std::string& current_folder_text();

    // regsvr32 /s "<current folder text>dx7vb.dll"; set by make.
    std::string command_line;
    // Exit status of regsvr32, -1 when it could not be started; stays 0 when nothing was started.
    int32_t return_code = 0;

  private:
    std::optional<std::string> current_folder_text_;
};

}  // namespace qz7
