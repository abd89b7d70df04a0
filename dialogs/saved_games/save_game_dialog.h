#pragma once
// The name prompt of a save: the offered name in a hidden edit, drawn on the skin with an underscore for
// the caret. OK refuses a name that cannot be one file name of the save folder and the autosave's own
// name, and asks before a save of the same name is replaced; the dialog ends with IDOK and the chosen
// name, or with 2 for Cancel. The editor takes no more bytes than a save's name may have.
#include <memory>
#include <string>
#include <vector>

#include "dialogs/frame/game_dialog.h"
#include "engine/core/file_names.h"
#include "platform/ui/controls.h"

namespace qz7 {

class InformationMessageDialog;
class QuestionMessageDialog;

class SaveGameDialog final : public GameDialog {
  public:
    static constexpr int kNameLimit = static_cast<int>(kMaxPlainFileNameBytes);

    explicit SaveGameDialog(MainWindow& main);
    ~SaveGameDialog() override;

    std::string class_name() const override { return "save_game_dialog"; }
    MainWindow& guard_window() override { return main_; }

    // Runs the prompt with `offered` in the editor; the result is IDOK with chosen_name set, or 2.
    int activate_dialog(const std::string& offered);

    InformationMessageDialog& information_message_dialog();
    QuestionMessageDialog& question_message_dialog();

    plat::gfx::Rect label_rect() const;
    plat::gfx::Rect name_rect() const;
    plat::gfx::Rect okay_button_rect() const;
    plat::gfx::Rect cancel_button_rect() const;
    std::vector<plat::gfx::Rect> button_rect_array() override { return {okay_button_rect(), cancel_button_rect()}; }
    const char* button_caption_key(int32_t n) const override { return nth_key({"#OK=", "#BUTTON_CANCEL="}, n); }
    KeyCommands key_commands() const override { return KeyCommands::enter_and_escape; }

    void setup_dialog() override;
    void on_paint() override;
    void on_timer(int id) override;
    void notify(plat::ui::Control& control, int code) override;
    void on_menu_command(int id) override;
    void on_destroy() override;

    plat::ui::Edit* edit = nullptr;
    std::string offered_name;
    std::string name;  // the editor's text with the caret's underscore
    std::string chosen_name;

  private:
    void draw_name();
    void accept_or_refuse();
    void put_in_editor(const std::string& text);
    bool child_visible() const;

    MainWindow& main_;
    std::unique_ptr<InformationMessageDialog> information_message_dialog_;
    std::unique_ptr<QuestionMessageDialog> question_message_dialog_;
};

}  // namespace qz7
