#pragma once
// What the error copy of the last autosave needs of the running game and of the stored-object files,
// behind one seam until those are part of the program.
#include <memory>
#include <optional>
#include <string>

namespace qz7 {

class MainWindow;

// The game modes of the running game's options, in the order the error copy tries them.
struct GameModes {
    bool ai = false;
    bool hotseat = false;
    bool email = false;
    bool network = false;
};

class ErrorCopySeam {
  public:
    virtual ~ErrorCopySeam() = default;
    // The options of the window's running game; nothing while no game runs.
    virtual std::optional<GameModes> running_game_modes(MainWindow& window) = 0;
    // Reads the stored object graph at from and, when it is a saved game, stores it compressed at to.
    virtual void copy_saved_game(MainWindow& window, const std::string& from, const std::string& to) = 0;
};

// The program's seam: the running game's options and the stored-object files.
std::unique_ptr<ErrorCopySeam> make_game_error_copy_seam();

ErrorCopySeam& error_copy_seam();
std::unique_ptr<ErrorCopySeam> set_error_copy_seam(std::unique_ptr<ErrorCopySeam> seam);

// The autosave folder of the first mode that is set (the autosave is "#AUTOSAVE=" + ".sav" in it).
// Nothing when no mode is set.
std::optional<std::string> error_copy_autosave_folder(MainWindow& window, const GameModes& modes);

}  // namespace qz7
