// What the diplomacy dialog shows of the investor and the target: the available MPP and free chits,
// the target's alignment and the price of a chit, the influence of the side's majors in the target,
// the investor's chits there, the flags and the state of the investment arrows.
#include "app/main_window.h"
#include "dialogs/diplomacy/diplomacy_dialog.h"
#include "dialogs/frame/dialog_guard.h"
#include "dialogs/kit/frame_copy.h"
#include "dialogs/kit/number_texts.h"
#include "dialogs/kit/switches.h"
#include "engine/game.h"
#include "engine/records/diplomacy_price.h"

namespace qz7 {

using plat::gfx::Rect;

namespace {

// Vertical step in pixels from one major's influence line to the next; the line for the sum takes
// one more step.
constexpr int32_t kInfluenceLineHeight = 17;

// Shared by the routines below, which pass client_buffer_dc: text goes into the back buffer and
// reaches the screen only when that buffer is copied.
void draw_text(plat::gfx::Dc& target, const std::string& text, const Rect& r, uint32_t format,
               plat::gfx::ColorRef colour) {
    DrawingRoutines::draw_outlined_text(target, nullptr, text, r, format, Fonts::arial_14_semibold_font(), colour, black,
                                        true, false, false);
}

}  // namespace

// Prices a chit for the major last selected in the main window, so the result changes with that
// selection as well as with the target. Both callers below store it in cost before drawing.
int32_t DiplomacyDialog::chit_cost(int32_t target) {
    return diplomatic_chit_price(*guard_window().game, last_major_selected, target);
}

void DiplomacyDialog::draw_available_mpp_text_to_buffer() try {
    MainWindow& main = guard_window();
    draw_text(*client_buffer_dc, main.localized_text("#REINFORCE_UNIT_DIALOG_TEXT_4=") + " =",
              available_mpp_label_rect(), TEXT_RIGHT, gold_font_color);
    draw_text(*client_buffer_dc, integer_text(investor().mpp) + " " + main.localized_text("#MPP="),
              available_mpp_text_rect(), TEXT_LEFT, gold_font_color);
}
QZ7_DIALOG_GUARD("draw_available_mpp_text_to_buffer")

void DiplomacyDialog::draw_status_text_to_buffer() try {
    // With no country in the list there is no target to look up, so the test has to come before
    // target_id().
    if (country_list.is_empty()) return;
    MainWindow& main = guard_window();
    Game& game = *main.game;
    const int32_t t = target_id();
    // Kept in the member as well as drawn; draw_chit_to_buffer refreshes it the same way, so cost
    // follows the target whichever routine runs.
    cost = chit_cost(t);
    const Country& target = *game.country(t);
    const Array<std::string> names = country_names();
    std::string status = " " + political_alignment_names().item(target.alignment);
    // Only a minor that has joined a side gets an arrow and the name of its parent. A major, or a
    // minor of any other alignment, shows the alignment alone. The list of names is indexed by
    // country id.
    if (Game::is_minor_country_id(t) && target.alignment == Game::axis_alignment)
        status += " -> " + names.item(target.axis_parent_id);
    else if (Game::is_minor_country_id(t) && target.alignment == Game::allied_alignment)
        status += " -> " + names.item(target.allied_parent_id);
    draw_text(*client_buffer_dc, status, status_text_rect(), TEXT_LEFT, gold_font_color);
    draw_text(*client_buffer_dc,
              " " + main.localized_text("#GAME_DIPLOMACY_TEXT_5=") + " = " + integer_text(cost) + " " +
                  main.localized_text("#MPP="),
              cost_text_rect(), TEXT_LEFT, gold_font_color);

    // Each major of the side to move: its chits in the target times its influence per chit.
    const int32_t side = game.campaign->axis_turn ? Game::axis_alignment : Game::allied_alignment;
    // r is the current line: it moves down once per major drawn, so after the loop it already lies
    // on the line for the sum.
    Rect r = investment_text_rect();
    int32_t sum = 0;
    for (int32_t m : major_country_list) {
        const Country& major = *game.country(m);
        if (major.alignment != side) continue;
        // The flag is optional: without the surface or its sprites the percentage is still drawn.
        // The country id serves as the frame number.
        if (main.activation_surface && main.activation_sprite_array)
            copy_sheet_frame(main, *main.activation_surface, *main.activation_sprite_array, m, 18, 21,
                             *client_buffer_dc, r.left - 17, r.top - 4);
        // For example, 2 chits at an influence of 5 give 10%, and a second major with 1 chit at 8
        // gives 8%, so the sum line shows 18.
        const int32_t v = major.diplomacy->chit_array->item(t) * major.diplomacy->influence;
        sum += v;
        draw_text(*client_buffer_dc, " " + integer_text(v) + "%", r, TEXT_LEFT, gold_font_color);
        r = moved_down(r, kInfluenceLineHeight);
    }
    // The underscores sit low in their line, so the rule is lifted 13 pixels above the sum. With
    // two majors starting at top T, the sum is at T + 34 and the rule at T + 21.
    const Rect rule{r.left - 20, r.top - 13, r.right, r.bottom - 13};
    draw_text(*client_buffer_dc, " " + std::string(35, '_'), rule, TEXT_LEFT, gold_font_color);
    draw_text(*client_buffer_dc, " " + integer_text(sum) + main.localized_text("#GAME_DIPLOMACY_TEXT_4="), r,
              TEXT_LEFT, gold_font_color);

    const Diplomacy& d = investor_diplomacy();
    const int32_t total = d.total_chits();
    // total counts the investor's chits in all targets, not just this one. Once it reaches
    // max_chits both texts turn grey, as nothing is free to place.
    const plat::gfx::ColorRef colour = total >= d.max_chits ? medium_grey_font_color : gold_font_color;
    draw_text(*client_buffer_dc, main.localized_text("#GAME_DIPLOMACY_TEXT_2=") + " =", total_chits_label_rect(),
              TEXT_RIGHT, colour);
    // Shows what is still free: with a maximum of 5 and 3 placed, the text says 2.
    draw_text(*client_buffer_dc, integer_text(d.max_chits - total) + " " + main.localized_text("#GAME_DIPLOMACY_TEXT_3="),
              total_chits_text_rect(), TEXT_LEFT, colour);
    draw_text(*client_buffer_dc, "@ " + integer_text(d.influence) + " %", arrows_value_text_rect(), TEXT_LEFT,
              gold_font_color);
}
QZ7_DIALOG_GUARD("draw_status_text_to_buffer")

void DiplomacyDialog::draw_chit_to_buffer() try {
    if (country_list.is_empty()) return;
    const int32_t t = target_id();
    cost = chit_cost(t);
    // The investor's own chits in this target only; the other majors of the side appear in the
    // influence lines instead. Zero is drawn in grey.
    const int32_t chits = investor_diplomacy().chit_array->item(t);
    draw_text(*client_buffer_dc, integer_text(chits), chit_rect(), TEXT_RIGHT,
              chits != 0 ? white : medium_grey_font_color);
}
QZ7_DIALOG_GUARD("draw_chit_to_buffer")

void DiplomacyDialog::draw_arrows_to_buffer() try {
    if (country_list.is_empty()) return;
    const Diplomacy& d = investor_diplomacy();
    const plat::gfx::Point at = corner(arrows_rect());
    // At the maximum nothing more can be placed, so the upper arrow is shown idle.
    if (d.total_chits() >= d.max_chits) {
        arrows.draw(*client_buffer_dc, at, ArrowLook::upper_idle);
    } else if (d.chit_array->item(target_id()) <= 0) {
        // Only the upper arrow of this picture: the lower one keeps the skin's idle arrow under it.
        if (!arrows.small_arrowsb) return;
        // A bitmap must be selected into a context before it can be copied; this one lives only
        // until the end of the branch.
        const plat::gfx::DcRef picture = plat::gfx::create_compatible_dc(client_buffer_dc.get());
        picture->select(arrows.small_arrowsb);
        // The full width of the pair but the height of a single arrow, so the copy stops before
        // the lower arrow.
        plat::gfx::bit_blt(*client_buffer_dc, at.x, at.y, arrows_rect().width(), down_arrow_rect().height(),
                           picture.get(), 0, 0, plat::gfx::SRCCOPY);
    } else {
        arrows.draw(*client_buffer_dc, at, ArrowLook::both);
    }
}
QZ7_DIALOG_GUARD("draw_arrows_to_buffer")

}  // namespace qz7
