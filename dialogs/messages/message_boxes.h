/*
 * Combines two independent choices into four boxes. The base class settles what lies behind the
 * box and how the main window is found, while the template around it settles the buttons, their
 * results and the skin. MessageDialog does the work and asks for these through virtual functions,
 * so the final classes add little more than a name.
 */
#pragma once
// The four message boxes: information (OK) and question (yes 6, no 7), each over the main window
// ("main") or over another skinned dialog.
#include "dialogs/messages/message_dialog.h"

namespace qz7 {

// Over the main window: its back buffer is the background.
class MainMessageDialog : public MessageDialog {
  public:
    explicit MainMessageDialog(MainWindow& main);
    MainWindow& guard_window() override;
    // Null until activate_dialog hands over a window; guard_window falls back on the maker
    // meanwhile.
    MainWindow* parent_window = nullptr;

  protected:
    // Makes the set-up mark the box as popped up and, while the game is showing, as lying over it.
    bool is_main_box() const override { return true; }
    plat::gfx::Dc& background_dc() override;
    void keep_main_window(MainWindow* window) override { parent_window = window; }
};

// Over the skinned dialog that made it: that dialog's back buffer is the background.
class OwnedMessageDialog : public MessageDialog {
  public:
    explicit OwnedMessageDialog(GameDialog& owner) : MessageDialog(owner) {}
    MainWindow& guard_window() override;
    void setup_dialog() override;
    // Here the owning dialog, not the main window; setup_dialog fills it, whereas main_window is
    // filled earlier, by activate_dialog.
    GameDialog* parent_window = nullptr;
    MainWindow* main_window = nullptr;

  protected:
    bool is_main_box() const override { return false; }
    plat::gfx::Dc& background_dc() override;
    void keep_main_window(MainWindow* window) override { main_window = window; }
};

// Base is a template parameter, so inherited members are reached through this->; a bare name would
// not be looked up in Base.
template <class Base>
class InformationBox : public Base {
  public:
    using Base::Base;
    std::vector<plat::gfx::Rect> button_rect_array() override { return {okay_button_rect()}; }
    const char* button_caption_key(int32_t n) const override { return this->nth_key({"#OK="}, n); }
    std::vector<plat::gfx::Rect> buttons_rect_array() { return button_rect_array(); }
    plat::gfx::Rect okay_button_rect() const { return okay_button_rects(this->client_width(), this->y0())[0]; }

  protected:
    // The skin size and the extension are appended, as in okay_message_dialog_2.bmp.
    std::string skin_prefix() const override { return "okay_message_dialog_"; }
    // With a single button the index makes no difference.
    int button_result(int32_t) const override { return plat::ui::IDOK; }
};

// Rectangles, captions and results all count yes as 0 and no as 1, so a change of order has to be
// made in all three.
template <class Base>
class QuestionBox : public Base {
  public:
    using Base::Base;
    std::vector<plat::gfx::Rect> button_rect_array() override { return {yes_button_rect(), no_button_rect()}; }
    const char* button_caption_key(int32_t n) const override {
        return this->nth_key({"#BUTTON_YES=", "#BUTTON_NO="}, n);
    }
    std::vector<plat::gfx::Rect> buttons_rect_array() { return button_rect_array(); }
    plat::gfx::Rect yes_button_rect() const { return yes_no_button_rects(this->client_width(), this->y0())[0]; }
    plat::gfx::Rect no_button_rect() const { return yes_no_button_rects(this->client_width(), this->y0())[1]; }

  protected:
    std::string skin_prefix() const override { return "yes_no_message_dialog_"; }
    // Anything but 0 would count as no, but on_menu_command lets only indexes with a rectangle
    // through.
    int button_result(int32_t button) const override { return button == 0 ? plat::ui::IDYES : plat::ui::IDNO; }
};

class InformationMessageMainDialog final : public InformationBox<MainMessageDialog> {
  public:
    using InformationBox::InformationBox;
    std::string class_name() const override { return "information_message_main_dialog"; }
};

class InformationMessageDialog final : public InformationBox<OwnedMessageDialog> {
  public:
    using InformationBox::InformationBox;
    std::string class_name() const override { return "information_message_dialog"; }
};

class QuestionMessageMainDialog final : public QuestionBox<MainMessageDialog> {
  public:
    using QuestionBox::QuestionBox;
    std::string class_name() const override { return "question_message_main_dialog"; }
};

class QuestionMessageDialog final : public QuestionBox<OwnedMessageDialog> {
  public:
    using QuestionBox::QuestionBox;
    std::string class_name() const override { return "question_message_dialog"; }
};

}  // namespace qz7
