#pragma once
// A skinned dialog of two buttons over the main window, for the frame's own behaviour: button 0 logs
// its command and stays open, button 1 logs it and closes with 7. It watches the main window's
// surfaces like the dialogs of a running game.
#include <string>
#include <vector>

#include "app/main_window.h"
#include "dialogs/frame/dialog_guard.h"
#include "dialogs/frame/game_dialog.h"
#include "dialogs/messages/message_boxes.h"

namespace qz7::test {

class TwoButtonDialog final : public GameDialog {
  public:
    explicit TwoButtonDialog(MainWindow& main) : GameDialog(main), main_(main) {}

    std::string class_name() const override { return "two_button_dialog"; }
    MainWindow& guard_window() override { return main_; }
    bool watches_lost_surfaces() const override { return true; }
    std::vector<plat::gfx::Rect> button_rect_array() override {
        return yes_no_button_rects(client_width(), y0());
    }

    void setup_dialog() override {
        execution_path = main_.execution_path();
        Setup setup;
        setup.sets_popped_up = true;
        setup.skin = "yes_no_message_dialog_1.bmp";
        setup_frame(setup);
    }
    void on_paint() override {
        ++paints;
        compose_and_show(*main_.client_buffer_dc);
        change_cursor_to_default();
    }
    void on_menu_command(int id) override {
        commands.push_back(id);
        if (id == kFirstButtonCommand + 1) close_dialog(7);
    }
    void on_right_button_down(int, int x, int y) override { right_clicks.push_back({x, y}); }

    // The box this dialog opens over itself.
    QuestionMessageDialog& question() {
        if (!question_) question_ = std::make_unique<QuestionMessageDialog>(*this);
        return *question_;
    }

    std::vector<int> commands;
    std::vector<plat::gfx::Point> right_clicks;
    int paints = 0;

  private:
    MainWindow& main_;
    std::unique_ptr<QuestionMessageDialog> question_;
};

}  // namespace qz7::test
