#pragma once
// The splashes over the blackened map viewport: the turns remaining (two large lines) and the
// outcome of the game (a picture with the message over it, line by line).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "dialogs/splash/splash_dialog.h"
#include "platform/gfx/gdip.h"

namespace qz7 {

class SplashTurnSummaryDialog : public SplashDialog {
  public:
    using SplashDialog::SplashDialog;
    std::string class_name() const override { return "splash_turn_summary_dialog"; }

    int activate_dialog(int32_t a_delay, const std::string& a_message_1, const std::string& a_message_2);
    void setup_dialog() override;
    void on_paint() override;

    std::string message_1, message_2;
    plat::gfx::Rect rect_1, rect_2;
};


class SplashVictorySummaryDialog : public SplashDialog {
  public:
    using SplashDialog::SplashDialog;
    std::string class_name() const override { return "splash_victory_summary_dialog"; }

    int activate_dialog(int32_t a_delay, const std::string& a_message, const std::string& image_names,
                        const std::string& sound_names);
    void setup_dialog() override;
    void on_paint() override;
    void on_destroy() override;
    void draw_message_to_screen();
    bool has_image_in_media_folder();
    bool has_sound_in_media_folder();
    plat::gfx::Rect upper_message_rect() const;
    plat::gfx::Rect middle_message_rect() const;

    std::shared_ptr<plat::gdip::Image> image_bitmap;
    std::string message;
    std::vector<std::string> image_list;
    std::vector<std::string> sound_list;
};

}  // namespace qz7
