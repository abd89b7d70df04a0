// The research dialog's presses and releases: a flag chooses the major at once; an arrow is only
// marked at the press, and its release on the same arrow buys or sells one chit after the player has
// confirmed, within the funding ceiling and the MPP at hand.
#include "app/main_window.h"
#include "dialogs/frame/dialog_guard.h"
#include "dialogs/kit/number_texts.h"
#include "dialogs/messages/message_boxes.h"
#include "dialogs/research/research_dialog.h"
#include "engine/game.h"
#include "engine/records/history_steps.h"

namespace qz7 {

using plat::gfx::Rect;

void ResearchDialog::on_left_button_down(int keys, int x, int y) try {
    GameDialog::on_left_button_down(keys, x, y);
    MainWindow& main = guard_window();
    const bool sounds = main.sound_effects && main.sound;
    for (int32_t p = 1; p <= major_country_list.count(); ++p) {
        const int32_t id = major_country_list.i_th(p);
        if (!mouse_on_rect(flag_rect(p), x, y) || id == last_major_selected) continue;
        draw_unhighlight_flag(major_country_list.index_of(last_major_selected));
        draw_highlight_flag(p);
        last_major_selected = id;
        draw_available_mpp_text_to_screen();
        draw_research_funding_mpp_text_to_screen();
        draw_research_to_screen();
        if (sounds) main.sound->play_menu_selection();
    }
    // Once the game is over the research can be looked at, not changed.
    if (main.game->campaign->game_over || major_country_list.is_empty()) return;
    for (int32_t k = 1; k <= kCategories; ++k) {
        const Research& r = selected_research();
        const size_t i = static_cast<size_t>(k - 1);
        const int32_t c = r.chit_array->item(k - 1), m = r.max_chits_array->item(k - 1);
        const int32_t l = r.level_array->item(k - 1), top = r.max_level_array->item(k - 1);
        const Rect pair = arrows_rect(k);
        const ArrowHalf half = arrows.half_at({pair.left, pair.top}, x, y);
        if (half == ArrowHalf::none) continue;
        const bool accepted = half == ArrowHalf::up ? c != m && l != top : c != 0;
        if (!accepted) continue;
        arrows.press(*client_dc, {pair.left, pair.top}, half, up_arrow_down[i], down_arrow_down[i]);
        if (sounds) main.sound->play_menu_selection();
    }
}
QZ7_DIALOG_GUARD("on_left_button_down")

void ResearchDialog::draw_arrows_to_buffer() try {
    for (int32_t k = 1; k <= kCategories; ++k) {
        const Research& r = selected_research();
        const int32_t c = r.chit_array->item(k - 1);
        ArrowLook look = ArrowLook::both;
        if (c == 0)
            look = ArrowLook::lower_idle;
        else if (c == r.max_chits_array->item(k - 1) || r.level_array->item(k - 1) >= r.max_level_array->item(k - 1))
            look = ArrowLook::upper_idle;
        const Rect pair = arrows_rect(k);
        arrows.draw(*client_buffer_dc, {pair.left, pair.top}, look);
    }
}
QZ7_DIALOG_GUARD("draw_arrows_to_buffer")

void ResearchDialog::on_left_button_up(int keys, int x, int y) try {
    GameDialog::on_left_button_up(keys, x, y);
    // A mark counts for the release of its own press only: whatever this release does, every mark
    // is gone afterwards, so a press that slid off its arrow cannot fund anything later.
    const std::array<bool, kCategories> up = up_arrow_down, down = down_arrow_down;
    clear_arrow_marks();
    const bool open = exists() && client_dc != nullptr;
    if (open && painted) {
        for (int32_t k = 1; k <= kCategories; ++k)
            if (up[static_cast<size_t>(k - 1)]) invest(k, x, y);
        for (int32_t k = 1; k <= kCategories; ++k)
            if (down[static_cast<size_t>(k - 1)]) withdraw(k, x, y);
        painted = true;
    }
    if (!open || !painted || major_country_list.is_empty()) return;
    if (dialog_bitmap) {
        const plat::gfx::DcRef skin = plat::gfx::create_compatible_dc(client_dc.get());
        skin->select(dialog_bitmap);
        plat::gfx::bit_blt(*client_buffer_dc, x0(), y0(), skin_width(), skin_height(), skin.get(), 0, 0,
                           plat::gfx::SRCCOPY);
    }
    draw_available_mpp_text_to_screen();
    draw_research_funding_mpp_text_to_screen();
    draw_research_to_screen();
}
QZ7_DIALOG_GUARD("on_left_button_up")

bool ResearchDialog::open_box(bool question, const std::string& title, const std::string& message) {
    painted = false;
    return boxes.ask(*this, question, title, message);
}

bool ResearchDialog::invest(int32_t k, int x, int y) {
    if (!mouse_on_rect(up_arrow_rect(k), x, y)) return false;
    MainWindow& main = guard_window();
    Country& country = selected_country();
    Research& r = *country.research;
    const int32_t price = r.cost_array->item(k - 1);
    const int32_t total = r.total_chit_cost();
    // Reaching the ceiling exactly is allowed; a ceiling already reached refuses even a free chit.
    if (total >= r.max_mpp || total + price > r.max_mpp) {
        // The refusal names the ceiling it met.
        open_box(false, main.localized_text("#WARNING="),
                 main.localized_text("#GAME_RESEARCH_TEXT_7=") + " = " + integer_text(r.max_mpp) + " " +
                     main.localized_text("#MPP=") + ". " + main.localized_text("#GAME_RESEARCH_WARNING_2="));
    } else if (price > country.mpp) {
        open_box(false, main.localized_text("#WARNING="), main.localized_text("#GAME_RESEARCH_WARNING_1="));
    } else if (open_box(true, main.localized_text("#GAME_RESEARCH_TEXT_4="),
                        main.localized_text("#GAME_RESEARCH_TEXT_5=") + " " + integer_text(price) + " " +
                            main.localized_text("#GAME_RESEARCH_TEXT_6="))) {
        r.chit_array->put(r.chit_array->item(k - 1) + 1, k - 1);
        country.set_mpp(country.mpp - price);
        history::add_to_last(*country.losses->mpp_research_spent_list, price);
        show_mpp_table_behind();
    }
    draw_research_to_screen();
    return true;
}

bool ResearchDialog::withdraw(int32_t k, int x, int y) {
    if (!mouse_on_rect(down_arrow_rect(k), x, y)) return false;
    MainWindow& main = guard_window();
    Country& country = selected_country();
    Research& r = *country.research;
    if (open_box(true, main.localized_text("#GAME_RESEARCH_TEXT_2="), main.localized_text("#GAME_RESEARCH_TEXT_3="))) {
        // Half the price comes back; what was spent stays spent in the period's record.
        r.chit_array->put(r.chit_array->item(k - 1) - 1, k - 1);
        country.set_mpp(country.mpp + r.cost_array->item(k - 1) / 2);
        show_mpp_table_behind();
    }
    draw_research_to_screen();
    return true;
}

}  // namespace qz7
