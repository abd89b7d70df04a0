#pragma once
// The game's pop-up message: one line in a small panel, the country's flag in both upper corners,
// and, when the campaign supplies them, a picture and a sound drawn from its media folder.
#include <cstdint>
#include <string>
#include <vector>

#include "dialogs/splash/splash_dialog.h"

namespace qz7 {

class SplashMessageDialog : public SplashDialog {
  public:
    // A media picture keeps the message this much longer.
    static constexpr int32_t kPictureDelay = 15000;

    using SplashDialog::SplashDialog;
    std::string class_name() const override { return "splash_message_dialog"; }

    // Shows the message; returns when it has closed (result_id 1, or 2 after command 40002).
    int activate_dialog(int32_t a_delay, const std::string& a_message, int32_t a_country_id,
                        const std::string& image_names, const std::string& sound_names);

    void setup_dialog() override;
    void on_paint() override;
    void on_destroy() override;
    void draw_splash_message_text();
    bool has_image_in_media_folder();
    bool has_sound_in_media_folder();

    plat::gfx::BitmapRef dialog_media_bitmap;
    plat::gfx::BitmapRef image_bitmap;
    std::string message;
    std::vector<std::string> image_list;
    std::vector<std::string> sound_list;
    int32_t country_id = 0;

    // The panel as painted: the text rectangle and the flags' corners.
    plat::gfx::Rect panel_rect() const;

  protected:
    bool may_close_after_delay() override;
};

}  // namespace qz7
