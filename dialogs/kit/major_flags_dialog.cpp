// The flag-choosing game-menu dialogs' common frame: their main window, the set-up over the game
// screen, the flag strip and its highlight.
#include "dialogs/kit/major_flags_dialog.h"

#include "app/main_window.h"
#include "dialogs/frame/dialog_guard.h"
#include "engine/core/failure.h"

namespace qz7 {

using plat::gfx::Rect;

MajorFlagsDialog::MajorFlagsDialog(MainWindow& main) : GameDialog(main) {}
MajorFlagsDialog::~MajorFlagsDialog() = default;

// Before setup_flags_frame has run, or when the owner is no MainWindow, parent_window is null and
// make_parent() supplies the window, which must then be a MainWindow.
MainWindow& MajorFlagsDialog::guard_window() {
    if (parent_window) return *parent_window;
    return static_cast<MainWindow&>(make_parent());
}

MainWindow& MajorFlagsDialog::setup_flags_frame(const std::string& skin, const std::string& what) {
    parent_window = dynamic_cast<MainWindow*>(owner());
    MainWindow& main = guard_window();
    execution_path = main.execution_path();
    // Tested before the frame and the sheets are made, so a failure leaves only parent_window and
    // execution_path set.
    if (!main.game) throw RuntimeFailure(what + " opens over a running game only");
    setup_frame(Setup::over_game_screen(skin));
    flag_highlights = load_sheet(main, execution_path, *client_dc, "flag_highlight_sprites.bmp",
                                 FlagStrip::kHighlightWidth, FlagStrip::kHighlightHeight, SkinList::base);
    // Made from client_dc, so that has to exist by now.
    flag_strip.make_save_area(*client_dc);
    return main;
}

void MajorFlagsDialog::cover_game_screen() {
    const Rect cover = guard_window().client_rect();
    place_over_cover({cover.width(), cover.height()});
}

void MajorFlagsDialog::compose_over_game_screen() {
    MainWindow& main = guard_window();
    // The picture is composed over this buffer, so without it there is nothing to draw on.
    if (!main.client_buffer_dc) throw RuntimeFailure("The main window has no back buffer");
    compose_and_show(*main.client_buffer_dc);
}

std::vector<Rect> MajorFlagsDialog::flag_rects() const {
    std::vector<Rect> cells;
    // Position p lands at index p - 1, the order FlagStrip expects.
    for (int32_t p = 1; p <= kFlagPositions; ++p) cells.push_back(flag_rect(p));
    return cells;
}

void MajorFlagsDialog::draw_flags_to_buffer() try {
    MainWindow& main = guard_window();
    // Without the main window's flag sheet or its frame array the flags are left out without a
    // failure.
    if (!main.flag_sprite_dc || !main.flag_sprite_array) return;
    FlagStrip::draw_flags(*client_buffer_dc, flag_rects(), major_country_list.items(), *main.flag_sprite_dc,
                          *main.flag_sprite_array);
}
QZ7_DIALOG_GUARD("draw_flags_to_buffer")

void MajorFlagsDialog::draw_highlight_flag(int32_t p) try {
    // Drawn on the screen only, so a picture shown from the back buffer comes without the
    // highlight.
    flag_strip.draw_highlight(*client_dc, flag_rects(), p, flag_highlights, kHighlightFrame);
}
QZ7_DIALOG_GUARD("draw_highlight_flag")

void MajorFlagsDialog::draw_unhighlight_flag(int32_t p) try {
    // p must be the position last highlighted, since the saved pixels belong to that cell.
    flag_strip.draw_unhighlight(*client_dc, flag_rects(), p);
}
QZ7_DIALOG_GUARD("draw_unhighlight_flag")

void MajorFlagsDialog::release_flag_resources() {
    flag_highlights.release();
    flag_strip.release();
}

}  // namespace qz7
