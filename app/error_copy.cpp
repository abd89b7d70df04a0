/*
 * Connects the error copy to the running game and to the stored-object files. The failure code
 * asks for the game modes first, chooses a folder from them and then has the saved game copied.
 */
#include "app/error_copy.h"

#include "app/failure_handling.h"
#include "app/main_window.h"
#include "engine/game.h"
#include "engine/records/saved_game.h"
#include "engine/store/game_files.h"
#include "engine/store/stored_files.h"

namespace qz7 {
namespace {

// The report of a copy that could not be written. It only logs: the full report would try the same
// error copy again, without end.
class CopyFailureLog final : public FailureLog {
  public:
    // Keeps a reference, so the window must outlive this log.
    explicit CopyFailureLog(MainWindow& window) : window_(window) {}
    void log_failure(std::string_view routine, std::string_view message) override {
        std::string body = "FAILED(";
        body += routine;
        body += "):  ";
        body += message;
        append_window_log_line(window_, body);
    }

  private:
    MainWindow& window_;
};

class GameErrorCopySeam final : public ErrorCopySeam {
  public:
    std::optional<GameModes> running_game_modes(MainWindow& window) override {
        // A game that has no options yet counts as no running game.
        if (!window.game || !window.game->options) return std::nullopt;
        const Options& options = *window.game->options;
        // The braces fill GameModes by position, so this order must stay that of its fields.
        return GameModes{options.ai, options.hotseat, options.email, options.network};
    }
    void copy_saved_game(MainWindow& window, const std::string& from, const std::string& to) override {
        const Ref<SavedGame> saved = retrieve_game_file(from, StoredFileKind::saved_game).as<SavedGame>();
        // Empty when the stored object is not a saved game; nothing is written then.
        if (!saved) return;
        CopyFailureLog log(window);
        compressed_store(*saved, to, log);
    }
};

}  // namespace

std::unique_ptr<ErrorCopySeam> make_game_error_copy_seam() {
    return std::make_unique<GameErrorCopySeam>();
}

}  // namespace qz7
