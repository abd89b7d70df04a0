#pragma once
// The frame of the game-menu dialogs that choose a major by its flag (diplomacy, research, reports):
// opened over the game screen with the main window's game, the large buttons, Enter as command 1, and
// a strip of up to eight major flags whose chosen one wears a highlight frame on the screen.
#include <cstdint>
#include <string>
#include <vector>

#include "dialogs/frame/game_dialog.h"
#include "dialogs/kit/flag_strip.h"
#include "engine/core/list.h"

namespace qz7 {

class MajorFlagsDialog : public GameDialog {
  public:
    static constexpr int32_t kFlagPositions = 8;
    static constexpr int32_t kHighlightFrame = 7;

    explicit MajorFlagsDialog(MainWindow& main);
    ~MajorFlagsDialog() override;

    MainWindow& guard_window() override;
    KeyCommands key_commands() const override { return KeyCommands::enter; }

    // The majors' flags into the back buffer; the highlight of flag position p (from 1) onto the
    // screen and off again.
    void draw_flags_to_buffer();
    void draw_highlight_flag(int32_t p);
    void draw_unhighlight_flag(int32_t p);

    // The cell of flag position p (1 to 8), made anew from the current sizes.
    virtual plat::gfx::Rect flag_rect(int32_t p) const = 0;
    std::vector<plat::gfx::Rect> flag_rects() const;

    List<int32_t> major_country_list;
    SkinSheet flag_highlights;
    FlagStrip flag_strip;
    MainWindow* parent_window = nullptr;
    bool painted = false;
    int32_t last_major_selected = 0;

  protected:
    // The common start of setup_dialog: the frame on `skin` over the game screen with the flag
    // highlights, over a running game only (`what` names the dialog in the failure otherwise).
    // Returns the main window.
    MainWindow& setup_flags_frame(const std::string& skin, const std::string& what);
    // Covers the main window's client area.
    void cover_game_screen();
    // The whole picture composed over the main window's back buffer and shown.
    void compose_over_game_screen();
    void release_flag_resources();
};

}  // namespace qz7
