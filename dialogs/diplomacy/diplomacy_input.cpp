// The diplomacy dialog's presses and releases: a flag chooses the investor and a row the target at
// the press; a page arrow turns the page at the press; an investment arrow is only marked at the
// press, and its release on the same arrow places a chit after the player has confirmed, or takes
// one back at once.
#include "app/main_window.h"
#include "dialogs/diplomacy/diplomacy_dialog.h"
#include "dialogs/frame/dialog_guard.h"
#include "dialogs/kit/number_texts.h"
#include "dialogs/kit/switches.h"
#include "engine/game.h"
#include "engine/records/history_steps.h"

namespace qz7 {

using plat::gfx::Rect;

void DiplomacyDialog::on_left_button_down(int keys, int x, int y) try {
    // A new press ends any earlier one whose release never came: only this press can be released.
    up_arrow_down = false;
    down_arrow_down = false;
    GameDialog::on_left_button_down(keys, x, y);
    MainWindow& main = guard_window();
    auto menu_sound = [&main]() {
        if (main.sound_effects && main.sound) main.sound->play_menu_selection();
    };
    for (int32_t i = 1; i <= major_country_list.count(); ++i) {
        const int32_t id = major_country_list.i_th(i);
        if (!mouse_on_rect(flag_rect(i), x, y) || id == last_major_selected) continue;
        draw_unhighlight_flag(major_country_list.index_of(last_major_selected));
        draw_highlight_flag(i);
        last_major_selected = id;
        initialize_country_list();
        last_country_selected = country_list.is_empty() ? 0 : 1;
        list_offset = 0;
        show_selection_in_new_list();
        menu_sound();
    }
    if (mouse_on_rect(country_list_box_rect(), x, y) && !major_country_list.is_empty()) {
        for (int32_t i = 1; i <= kRowsPerPage && list_offset + i <= country_list.count(); ++i) {
            const Rect row = moved_down(country_list_row_rect(), (i - 1) * kRowHeight);
            if (!mouse_on_rect(row, x, y) || list_offset + i == last_country_selected) continue;
            erase_country_highlight_box_on_buffer(last_country_selected);
            draw_country_highlight_box_to_buffer(list_offset + i);
            last_country_selected = list_offset + i;
            draw_country_list_to_screen();
            draw_diplomacy_to_screen();
            menu_sound();
        }
    }
    // Once the game is over the chits can be looked at, not changed; the limits are tested here, at
    // the press, and the release acts only on a press they allowed.
    if (has_selection() && !main.game->campaign->game_over) {
        const Diplomacy& d = investor_diplomacy();
        const plat::gfx::Point pair = corner(arrows_rect());
        const ArrowHalf half = arrows.half_at(pair, x, y);
        const bool accepted = half == ArrowHalf::up   ? d.total_chits() < d.max_chits
                              : half == ArrowHalf::down ? d.chit_array->item(target_id()) > 0
                                                        : false;
        if (accepted) {
            arrows.press(*client_dc, pair, half, up_arrow_down, down_arrow_down);
            menu_sound();
        }
    }
    PagedList paging = pages();
    const plat::gfx::Point page_pair = corner(page_arrows_rect());
    const ArrowHalf page_half = arrows.half_at(page_pair, x, y);
    bool turned = false;
    if (page_half == ArrowHalf::up)
        turned = paging.page_back();
    else if (page_half == ArrowHalf::down)
        turned = paging.page_forward();
    if (turned) {
        // The pressed page arrow is shown; no mark is kept for its release.
        bool unused_up = false, unused_down = false;
        arrows.press(*client_dc, page_pair, page_half, unused_up, unused_down);
        list_offset = paging.offset;
        last_country_selected = list_offset + 1;
        show_selection_in_new_list();
        menu_sound();
    }
}
QZ7_DIALOG_GUARD("on_left_button_down")

std::vector<GameDialog::WheelList> DiplomacyDialog::wheel_lists() {
    return {{{}, pages(), [this](int32_t offset) {
                 list_offset = offset;
                 last_country_selected = list_offset + 1;
                 show_selection_in_new_list();
                 draw_page_arrows_to_screen();
                 MainWindow& main = guard_window();
                 if (main.sound_effects && main.sound) main.sound->play_menu_selection();
             }}};
}

void DiplomacyDialog::on_left_button_up(int keys, int x, int y) try {
    GameDialog::on_left_button_up(keys, x, y);
    // A mark counts for the release of its own press only: whatever this release does, both marks are
    // gone afterwards, so a press that slid off its arrow cannot act later.
    const bool up = up_arrow_down, down = down_arrow_down;
    up_arrow_down = false;
    down_arrow_down = false;
    const bool open = exists() && client_dc != nullptr;
    if (open && painted) {
        if (up && mouse_on_rect(up_arrow_rect(), x, y))
            invest();
        else if (down && mouse_on_rect(down_arrow_rect(), x, y))
            withdraw();
        painted = true;
    }
    if (!open || !painted || major_country_list.is_empty()) return;
    draw_diplomacy_to_screen();
    draw_page_arrows_to_screen();
}
QZ7_DIALOG_GUARD("on_left_button_up")

void DiplomacyDialog::invest() {
    MainWindow& main = guard_window();
    Country& country = investor();
    const int32_t t = target_id();
    painted = false;
    if (cost > country.mpp) {
        boxes.ask(*this, false, main.localized_text("#WARNING="), main.localized_text("#GAME_RESEARCH_WARNING_1="));
        return;
    }
    const std::string question = main.localized_text("#GAME_RESEARCH_TEXT_5=") + " " + integer_text(cost) + " " +
                                 main.localized_text("#GAME_RESEARCH_TEXT_6=");
    if (!boxes.ask(*this, true, main.localized_text("#GAME_DIPLOMACY_TEXT_1="), question)) return;
    Diplomacy& d = *country.diplomacy;
    d.chit_array->put(d.chit_array->item(t) + 1, t);
    country.set_mpp(country.mpp - cost);
    history::add_to_last(*country.losses->mpp_diplomacy_spent_list, cost);
    show_mpp_table_behind();
}

void DiplomacyDialog::withdraw() {
    plat::gfx::bit_blt(*client_buffer_dc, 0, 0, client_width(), client_height(), client_dc.get(), 0, 0,
                       plat::gfx::SRCCOPY);
    // Taken back at once: nothing is asked and no MPP come back.
    Diplomacy& d = investor_diplomacy();
    const int32_t t = target_id();
    d.chit_array->put(d.chit_array->item(t) - 1, t);
}

}  // namespace qz7
