#pragma once
// The frame the map overview's two whole-map dialogs share (the war map and the convoy map): opened
// over the overview with the main window's game, the large menu buttons, a flag for each country in
// sight on the map with a tip of its name, one selected country and a text box whose clean
// background is kept in a buffer of its own.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "dialogs/frame/game_dialog.h"
#include "engine/core/array.h"
#include "platform/ui/tooltip.h"

namespace qz7 {

class Country;

class OverviewMapDialog : public GameDialog {
  public:
    static constexpr int32_t kFlagWidth = 35;
    static constexpr int32_t kFlagHeight = 22;
    static constexpr int32_t kSelectedFrame = 7;
    static constexpr plat::gfx::ColorRef kTipColor = plat::gfx::rgb(225, 222, 208);

    // `parent` is the dialog that opens the map (the map overview).
    explicit OverviewMapDialog(GameDialog& parent);
    ~OverviewMapDialog() override;

    MainWindow& guard_window() override;
    bool watches_lost_surfaces() const override { return true; }

    // Runs the dialog over its parent with the main window's game.
    int activate_dialog(MainWindow& a_main_window);

    // A tip with the country's name over every flag drawn on the map.
    void set_country_tips();
    Array<std::string> country_names();

    plat::gfx::Rect map_rect() const;
    virtual plat::gfx::Rect text_box_rect() const = 0;

    // ---- State
    SkinSheet flag_highlights;
    plat::gfx::DcRef buffer_dc;
    plat::gfx::BitmapRef buffer_bitmap;
    // Index = country id 1 to 65; the empty rectangle for a country without a drawn flag.
    std::vector<plat::gfx::Rect> flag_rect_array;
    std::unique_ptr<plat::ui::ToolTip> country_tip;
    GameDialog* parent_window = nullptr;
    MainWindow* main_window = nullptr;
    int32_t last_flag_highlighted = -1;

  protected:
    // The common start of setup_dialog: the frame on `skin` with the large buttons, over a running
    // game only (`what` names the dialog in the failure otherwise). Returns the main window.
    MainWindow& setup_map_frame(const std::string& skin, const std::string& what);
    // The text box's buffer, made at the box's size (the window itself is still 1 x 1 then).
    void make_box_buffer();
    // The common start of on_paint: covers the map overview and composes the picture over its back
    // buffer. False (nothing drawn) before set-up, while hidden or `held`, and while the main window
    // fails or has lost its surfaces.
    bool compose_over_overview(bool held = false);
    // The common start of draw_buffered_contents: the turn clock kept, the box's clean background
    // saved into its buffer.
    void keep_clock_and_box();
    // The box's clean background put back into the back buffer.
    void restore_box_background();
    // `key`'s text as the hint in `r`, straight onto the screen.
    void draw_hint(const char* key, const plat::gfx::Rect& r);
    // The flag rectangle of country `id`; the empty rectangle for an id without one.
    plat::gfx::Rect flag_rect(int32_t id) const;
    Country& country(int32_t id);
    // The resources of the frame above, released at closing.
    void release_map_resources();

    // The country tips show without the usual delay.
    bool tips_at_once = false;
};

}  // namespace qz7
