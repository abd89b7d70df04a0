#pragma once
// The system message box: a modal window of the layer with a caption, an icon, the text and one OK
// button. The owner's timers and paints go on while it is up.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/ui/window.h"

namespace plat::ui {

// Shows the box and returns when it is closed (IDOK). `type` holds MB_ICONSTOP or
// MB_ICONINFORMATION; the box always has the one OK button.
int message_box(Window* owner, std::string_view text, std::string_view caption, uint32_t type);

class MessageBoxWindow : public Window {
  public:
    MessageBoxWindow(std::string_view text, uint32_t type) : body_(text), type_(type) {}
    const std::string& body() const { return body_; }
    uint32_t type() const { return type_; }
    gfx::Rect ok_button() const;

    void on_paint() override;
    void on_key_down(int vk, int data) override;
    void on_left_button_up(int keys, int x, int y) override;

    // Size the box needs for its text.
    static gfx::Size measure(std::string_view text, std::string_view caption);

  private:
    std::string body_;
    uint32_t type_;
};

}  // namespace plat::ui
