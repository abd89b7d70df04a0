// What the war map tells in words: the selected country's box with its resources, the tips over the
// row of majors, the pointer and the button hover, and the right click that clears the selection.
#include "app/main_window.h"
#include "dialogs/frame/dialog_guard.h"
#include "dialogs/kit/number_texts.h"
#include "dialogs/war_map/war_map_dialog.h"
#include "engine/core/failure.h"
#include "engine/game.h"
#include "window/hud/hud_numbers.h"

namespace qz7 {

using plat::gfx::Rect;
using namespace plat::ui;

Array<std::string> WarMapDialog::political_alignment_names() {
    return guard_window().political_alignment_names();
}

// Needs a selected country, since last_flag_highlighted serves directly as the country id. Nothing
// reaches the screen until draw_text_to_screen copies the box.
void WarMapDialog::draw_text_to_buffer() try {
    MainWindow& main = guard_window();
    Game& game = *main.game;
    const int32_t n = last_flag_highlighted;
    const Country& c = country(n);
    restore_box_background();
    // White marks a country of the moving side, gold one of any other alignment.
    const plat::gfx::ColorRef color = c.alignment == moving_alignment() ? white : gold_font_color;
    const std::string title = country_names().item(n) + " (" + political_alignment_names().item(c.alignment) + ":" +
                              integer_text(c.mobilization) + "%)";
    const plat::gfx::FontRef font = Fonts::arial_14_semibold_font();
    DrawingRoutines::draw_outlined_text(*client_buffer_dc, nullptr, title, country_text_rect(), TEXT_CENTRED, font,
                                        color, black, true, false, false);
    // The counts are calculated for this country just before they are read from
    // resource_info_array.
    game.calculate_number_of_resources(n);
    const ResourceData& r = *game.resource_info_array->item(n);
    // Each row pairs a sprite frame with its count. Capitals count as cities, so three cities and
    // one capital show as "x 4".
    const struct {
        int32_t frame, count;
    } rows[5] = {{5, r.num_city + r.num_capital}, {1, r.num_port}, {2, r.num_oil}, {3, r.num_mine}, {8, r.num_fortress}};
    for (int32_t k = 1; k <= 5; ++k) {
        const Rect icon = resource_icon_rect(k);
        draw_sheet_frame(*client_buffer_dc, icon.left, icon.top, resource_sprites, rows[k - 1].frame, false);
        DrawingRoutines::draw_outlined_text(*client_buffer_dc, nullptr, "x " + integer_text(rows[k - 1].count),
                                            {icon.right + 5, icon.bottom - 17, icon.right + 45, icon.bottom},
                                            TEXT_LEFT, font, color, black, true, false, false);
    }
}
QZ7_DIALOG_GUARD("draw_text_to_buffer")

void WarMapDialog::draw_text_to_screen() try {
    const Rect box = text_box_rect();
    plat::gfx::bit_blt(*client_dc, box.left, box.top, box.width(), box.height(), client_buffer_dc.get(), box.left,
                       box.top, plat::gfx::SRCCOPY);
}
QZ7_DIALOG_GUARD("draw_text_to_screen")

std::string WarMapDialog::major_tip_text(int32_t id) {
    // id is a country id, which set_flag_tips reads from the row's list. Under fog of war the
    // industrial line appears only for the moving side, while mobilization is shown for both.
    MainWindow& main = guard_window();
    Game& game = *main.game;
    const Country& c = country(id);
    std::string text = country_names().item(id) + ": " + integer_text(c.mobilization) + "%";
    if (!game.options->fog_of_war || c.alignment == moving_alignment())
        text += "\r\n" + main.localized_text("#INDUSTRIAL=") + ": " + real_text(industrial_rating(c)) + "%";
    return text + belligerence_tip_lines(main, id);
}

void WarMapDialog::set_flag_tips() try {
    // The old control goes at once, so only the newest tools answer.
    if (flag_tip) flag_tip->activate(false);
    flag_tip.reset();
    // The new control is built locally and stored only when complete, so a failure on the way
    // leaves flag_tip empty.
    auto tip = std::make_unique<NoprefixTooltip>();
    if (!tip->create(*this)) throw RuntimeFailure("The tool tip control could not be made");
    tip->set_tip_bk_color(kTipColor);
    // Delays are in milliseconds: the tip appears at once and stays up to ten seconds.
    tip->set_delay_time(TTDT_AUTOPOP, 10000);
    tip->set_delay_time(TTDT_INITIAL, 0);
    tip->set_max_tip_width(200);
    const std::vector<Rect> slots = major_flag_rect_array();
    // s counts the slots used and advances only for majors that get a tip. If the second of three
    // has alignment 0, the third takes slot 2. The limit keeps the index within the seven
    // rectangles.
    int32_t s = 0;
    for (int32_t i = 1; i <= major_bar.major_country_list.count(); ++i) {
        const int32_t id = major_bar.major_country_list.i_th(i);
        if (country(id).alignment == 0 || s >= kMajorSlots) continue;
        ++s;
        // TTF_SUBCLASS lets the tip control watch this window's mouse messages itself, so no
        // handler has to relay them.
        tip->add_tool({TTF_SUBCLASS, this, slots[static_cast<size_t>(s - 1)], major_tip_text(id)});
    }
    flag_tip = std::move(tip);
}
QZ7_DIALOG_GUARD("set_flag_tips")

void WarMapDialog::on_mouse_move(int keys, int x, int y) try {
    // Mouse moves can arrive while there is no window or no client DC to work with; they are
    // ignored.
    if (!exists() || !client_dc) return;
    set_cursor_for(x, y);
    GameDialog::on_mouse_move(keys, x, y);
}
QZ7_DIALOG_GUARD("on_mouse_move")

void WarMapDialog::on_right_button_down(int, int, int) try {
    if (last_flag_highlighted == -1 || !client_dc) return;
    // The flag is restored while its id is still known. The hint comes after the clearing because
    // it lies inside the cleared box.
    draw_unhighlight_flag(last_flag_highlighted);
    clear_text_box();
    draw_hint_text();
    last_flag_highlighted = -1;
}
QZ7_DIALOG_GUARD("on_right_button_down")

}  // namespace qz7
