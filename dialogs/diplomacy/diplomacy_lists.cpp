// The diplomacy dialog's two lists: the investors shown as flags and the countries that can receive
// chits, drawn a page of 29 rows at a time with the yellow box on the selected row.
#include "app/main_window.h"
#include "dialogs/diplomacy/diplomacy_dialog.h"
#include "dialogs/frame/dialog_guard.h"
#include "dialogs/kit/frame_copy.h"
#include "dialogs/kit/number_texts.h"
#include "dialogs/kit/switches.h"
#include "engine/game.h"

namespace qz7 {

using plat::gfx::Rect;

namespace {

// Both lists hold country ids, and mobilization decides between them: at 100 a major can be an
// investor, below that a country can be a target, so none is in both. Rows are addressed by their
// position in country_list, counted from 1, and list_offset turns a position into a row of the
// page. Drawing goes to client_buffer_dc and is copied to the screen as a separate step. A caller
// that changes the page or investor sets the offset and selection first, then calls
// show_selection_in_new_list.
constexpr int32_t kFullyMobilized = 100;
constexpr int32_t kRowFlagWidth = 18;
constexpr int32_t kRowFlagHeight = 21;

}  // namespace

void DiplomacyDialog::initialize_major_country_list() try {
    Game& game = *guard_window().game;
    const Campaign& campaign = *game.campaign;
    major_country_list.wipe_out();
    // Ids are added in rising order, and a major's position in the list is also the number of its
    // flag in flag_rect.
    auto add_side = [&](int32_t side, bool with_surrendered) {
        for (int32_t id = Game::first_major_country_id; id <= Game::last_major_country_id; ++id) {
            const Country& c = *game.country(id);
            if (c.alignment == side && c.mobilization == kFullyMobilized && (with_surrendered || !c.surrendered))
                major_country_list.extend(id);
        }
    };
    // After the end both sides can be looked at, the allied flags first, and surrendered majors
    // are kept; during play only majors of the side to move that have not surrendered can invest.
    if (campaign.game_over) {
        add_side(Game::allied_alignment, true);
        add_side(Game::axis_alignment, true);
    } else {
        add_side(campaign.axis_turn ? Game::axis_alignment : Game::allied_alignment, false);
    }
}
QZ7_DIALOG_GUARD("initialize_major_country_list")

void DiplomacyDialog::initialize_country_list() try {
    Game& game = *guard_window().game;
    country_list.wipe_out();
    auto open_to_chits = [&](int32_t id) {
        const Country& c = *game.country(id);
        // A country without a capital left cannot receive chits. The list pointer may be null, so
        // it is tested before is_empty.
        return c.mobilization != kFullyMobilized && c.capitals_list && !c.capitals_list->is_empty();
    };
    // A neutral major is never courted; neutral minors are.
    for (int32_t id = Game::first_major_country_id; id <= Game::last_major_country_id; ++id)
        if (game.country(id)->alignment != 0 && open_to_chits(id)) country_list.extend(id);
    for (int32_t id = Game::first_minor_country_id; id <= Game::last_minor_country_id; ++id)
        if (open_to_chits(id)) country_list.extend(id);
}
QZ7_DIALOG_GUARD("initialize_country_list")

void DiplomacyDialog::draw_row(int32_t p) {
    MainWindow& main = guard_window();
    Game& game = *main.game;
    const int32_t c = country_list.i_th(p);
    const Country& country = *game.country(c);
    // Turns the list position into a row from 1 to 29: with list_offset 29, position 31 is row 2,
    // whose text starts at y0 + 125 + 34 = y0 + 159.
    const Rect text = row_text_rect(p - list_offset);
    // White where the investor has placed chits.
    const plat::gfx::ColorRef colour =
        investor_diplomacy().chit_array->item(c) != 0 ? white : medium_grey_font_color;
    const plat::gfx::FontRef& font = Game::is_major_country_id(c) ? Fonts::arial_14_semibold_italic_font()
                                                                  : Fonts::arial_14_semibold_font();
    auto draw = [&](const std::string& s, uint32_t format) {
        DrawingRoutines::draw_outlined_text(*client_buffer_dc, nullptr, s, text, format, font, colour, black, true,
                                            false, false);
    };
    draw(" " + country_names().item(c), plat::gfx::DT_VCENTER);
    // Shares the rectangle with the name: the name starts at the left, the percentage ends at the
    // right.
    draw(integer_text(country.mobilization) + "%", plat::gfx::DT_RIGHT | plat::gfx::DT_VCENTER);
    // The flag of the major the country belongs to on its side.
    int32_t flag = 0;
    // A neutral country keeps flag 0 and gets no picture. A minor has a separate parent for each
    // side, so its alignment picks which one counts; a major has just one.
    if (country.alignment != 0) {
        if (Game::is_minor_country_id(c))
            flag = country.alignment == Game::axis_alignment     ? country.axis_parent_id
                   : country.alignment == Game::allied_alignment ? country.allied_parent_id
                                                                 : 0;
        else
            flag = country.parent_id;
    }
    // Without the picture sheet the row still shows its texts. The flag is 21 high in a row of 17,
    // so starting 3 above the text, which itself sits 1 below the row's top, lets it reach 2
    // pixels past the row at both ends.
    if (flag != 0 && main.activation_surface && main.activation_sprite_array)
        copy_sheet_frame(main, *main.activation_surface, *main.activation_sprite_array, flag, kRowFlagWidth,
                         kRowFlagHeight, *client_buffer_dc, text.right - 46, text.top - 3);
}

// Wipes the highlight box along with the rows, so the box has to be drawn again afterwards.
void DiplomacyDialog::draw_country_list_to_buffer() try {
    const Rect box = country_list_box_rect();
    plat::gfx::bit_blt(*client_buffer_dc, box.left, box.top, box.width(), box.height(),
                       country_list_box_buffer_dc.get(), 0, 0, plat::gfx::SRCCOPY);
    // The last page may be short: with 35 countries and list_offset 29, positions 30 to 35 are
    // drawn.
    for (int32_t p = list_offset + 1; p <= country_list.count() && p <= list_offset + kRowsPerPage; ++p) draw_row(p);
}
QZ7_DIALOG_GUARD("draw_country_list_to_buffer")

void DiplomacyDialog::draw_country_highlight_box_to_buffer(int32_t p) try {
    // An empty list has no selected row to outline.
    if (country_list.is_empty()) return;
    draw_highlight_outline(*client_buffer_dc, highlight_box_rect(p));
}
QZ7_DIALOG_GUARD("draw_country_highlight_box_to_buffer")

void DiplomacyDialog::erase_country_highlight_box_on_buffer(int32_t p) try {
    // Relies on list_offset still being that of the page on which the box was drawn.
    const Rect box = highlight_box_rect(p);
    // One pixel higher than the box, so its bottom line goes too; the saved list background is plain
    // enough that its top-left piece covers any row.
    plat::gfx::bit_blt(*client_buffer_dc, box.left, box.top, box.width(), box.height() + 1,
                       country_list_box_buffer_dc.get(), 0, 0, plat::gfx::SRCCOPY);
    // The background copied above also removed the row's texts and flag, so the row is drawn anew.
    draw_row(p);
}
QZ7_DIALOG_GUARD("erase_country_highlight_box_on_buffer")

void DiplomacyDialog::draw_page_arrows_to_screen() try {
    // The look follows from list_offset and the list's length at this moment, so a new offset must
    // be stored before the call. The release of the mouse button calls this too, which redraws a
    // page arrow shown as pressed.
    arrows.draw(*client_dc, corner(page_arrows_rect()), pages().arrow_look());
}
QZ7_DIALOG_GUARD("draw_page_arrows_to_screen")

void DiplomacyDialog::show_selection_in_new_list() {
    // The whole list is redrawn even when only the investor changed, because the white rows depend
    // on that investor's chits.
    draw_country_list_to_buffer();
    draw_country_highlight_box_to_buffer(last_country_selected);
    draw_country_list_to_screen();
    // The selected target or the investor has changed, so the status, price and chits shown beside
    // the list must follow.
    draw_diplomacy_to_screen();
}

}  // namespace qz7
