// The research dialog's frame: set-up, the complete paint, the flags and their highlight, the
// buttons under the mouse, the commands and the closing.
#include "dialogs/research/research_dialog.h"

#include "app/main_window.h"
#include "dialogs/frame/dialog_guard.h"
#include "dialogs/messages/message_boxes.h"
#include "dialogs/research/research_table_dialog.h"
#include "engine/core/failure.h"
#include "engine/game.h"

namespace qz7 {

using plat::gfx::Rect;

// Runs the dialog from set-up to release. setup_dialog makes the buffers, lists the majors on
// offer and selects the first; on_paint then composes the picture, adds the highlight and MPP
// lines, and sets painted, which lets mouse moves through. draw_buffered_contents keeps a copy of
// the research box without figures, and draw_research_to_screen starts from that copy to refresh
// the box alone, so a full paint has to come first. Opening the table clears painted until the
// next complete paint.
ResearchDialog::ResearchDialog(MainWindow& main) : MajorFlagsDialog(main) {}
ResearchDialog::~ResearchDialog() = default;

const std::array<const char*, ResearchDialog::kCategories>& ResearchDialog::research_category_keys() {
    // The position decides the category number, so the order matters. A list shorter than
    // kCategories would still compile and leave null keys at the end.
    static const std::array<const char*, kCategories> keys = {
        "#INFANTRY_WEAPONS=",      "#ARMORED_WARFARE=",       "#AERIAL_WARFARE=",       "#HEAVY_BOMBERS=",
        "#NAVAL_WARFARE=",         "#LONG_RANGE_AIRCRAFT=",   "#ADVANCED_SUBS=",        "#ARTILLERY_WEAPONS=",
        "#AIRSHIP_IMPROVEMENTS=",  "#GROUND_ATTACK_WEAPONS=", "#MOTORIZATION=",         "#ANTI_SUBMARINE_WARFARE=",
        "#ANTI_AIRCRAFT_RADAR=",   "#AMPHIBIOUS_WARFARE=",    "#TRENCH_WARFARE=",       "#SHELL_PRODUCTION=",
        "#INTELLIGENCE=",          "#INFRASTRUCTURE=",        "#PRODUCTION_TECHNOLOGY=", "#INDUSTRIAL_TECHNOLOGY="};
    return keys;
}

std::vector<std::string> ResearchDialog::research_category_names() {
    std::vector<std::string> names;
    for (const char* key : research_category_keys()) names.push_back(guard_window().localized_text(key));
    return names;
}

ResearchTableDialog& ResearchDialog::research_table_dialog() {
    if (!research_table_dialog_) research_table_dialog_ = std::make_unique<ResearchTableDialog>(*this);
    return *research_table_dialog_;
}

// Needs a real selection: with an empty list last_major_selected is 0, which is why on_paint and
// draw_buffered_contents leave out the figures in that case.
Country& ResearchDialog::selected_country() {
    return *guard_window().game->country(last_major_selected);
}

Research& ResearchDialog::selected_research() {
    return *selected_country().research;
}

void ResearchDialog::clear_arrow_marks() {
    up_arrow_down.fill(false);
    down_arrow_down.fill(false);
}

void ResearchDialog::setup_dialog() try {
    MainWindow& main = setup_flags_frame("research_dialog.bmp", "The research dialog");
    arrows = ArrowPair::load(main, execution_path, *client_dc);
    const Rect box = research_box_rect();
    research_box_buffer_dc = plat::gfx::create_compatible_dc(client_dc.get());
    // The bitmap is made to match the client DC, not the new memory DC, whose initial bitmap is
    // monochrome and would give a monochrome copy.
    research_box_buffer_bitmap = plat::gfx::create_compatible_bitmap(*client_dc, box.width(), box.height());
    research_box_buffer_dc->select(research_box_buffer_bitmap);
    initialize_major_country_list();
    last_major_selected = major_country_list.is_empty() ? 0 : major_country_list.first();
    // A press whose release never came (it fell outside the dialog, or the dialog closed first) must
    // not fund anything at this opening.
    clear_arrow_marks();
    painted = false;
}
QZ7_DIALOG_GUARD("setup_dialog")

void ResearchDialog::initialize_major_country_list() try {
    Game& game = *guard_window().game;
    const Campaign& campaign = *game.campaign;
    // The dialog is kept between openings, so the list is emptied before it is filled again.
    major_country_list.wipe_out();
    auto add_side = [&](int32_t side, bool with_surrendered) {
        for (int32_t id = 1; id <= kFlagPositions; ++id) {
            const Country& c = *game.country(id);
            // During play only the side to move is offered, without its surrendered majors: if 2
            // and 5 belong to it and 5 has surrendered, the list is just 2. After the game both
            // sides appear, surrendered majors included, Allies first.
            if (c.alignment == side && (with_surrendered || !c.surrendered)) major_country_list.extend(id);
        }
    };
    if (campaign.game_over) {
        add_side(Game::allied_alignment, true);
        add_side(Game::axis_alignment, true);
    } else {
        add_side(campaign.axis_turn ? Game::axis_alignment : Game::allied_alignment, false);
    }
}
QZ7_DIALOG_GUARD("initialize_major_country_list")

bool ResearchDialog::child_dialog_shown() const {
    // The pointer is tested directly, because research_table_dialog() would create the table just
    // to ask whether it is visible.
    const bool table = research_table_dialog_ && research_table_dialog_->exists() && research_table_dialog_->is_visible();
    return table || boxes.shown();
}

void ResearchDialog::on_paint() try {
    cover_game_screen();
    // While the table or a box is up, this dialog is not composed again and painted keeps its
    // value.
    if (child_dialog_shown()) return;
    compose_over_game_screen();
    if (!major_country_list.is_empty()) {
        // The highlight and the MPP lines go on top of the composed picture and are not part of
        // draw_buffered_contents, so each complete paint must add them again.
        draw_highlight_flag(major_country_list.index_of(last_major_selected));
        draw_available_mpp_text_to_screen();
        draw_research_funding_mpp_text_to_screen();
    }
    painted = true;
    change_cursor_to_default();
}
QZ7_DIALOG_GUARD("on_paint")

void ResearchDialog::draw_buffered_contents() {
    draw_research_text_to_buffer();
    // The clean research box: the skin and the names, before any figure is drawn over them.
    const Rect box = research_box_rect();
    plat::gfx::bit_blt(*research_box_buffer_dc, 0, 0, box.width(), box.height(), client_buffer_dc.get(), box.left,
                       box.top, plat::gfx::SRCCOPY);
    // The box copy above is made even without majors; only what depends on a selected major is
    // skipped.
    if (major_country_list.is_empty()) return;
    draw_flags_to_buffer();
    draw_maximum_funding_mpp_text_to_buffer();
    draw_research_chits_text_to_buffer();
    draw_research_levels_text_to_buffer();
    draw_arrows_to_buffer();
}

void ResearchDialog::draw_research_to_screen() try {
    const Rect box = research_box_rect();
    // Putting back the box without figures erases the old chits, levels and arrows, which would
    // otherwise show through the new text. The screen gets the box in one copy at the end, so the
    // steps between are not seen.
    plat::gfx::bit_blt(*client_buffer_dc, box.left, box.top, box.width(), box.height(), research_box_buffer_dc.get(),
                       0, 0, plat::gfx::SRCCOPY);
    draw_research_chits_text_to_buffer();
    draw_research_levels_text_to_buffer();
    draw_arrows_to_buffer();
    draw_maximum_funding_mpp_text_to_buffer();
    plat::gfx::bit_blt(*client_dc, box.left, box.top, box.width(), box.height(), client_buffer_dc.get(), box.left,
                       box.top, plat::gfx::SRCCOPY);
}
QZ7_DIALOG_GUARD("draw_research_to_screen")

void ResearchDialog::on_mouse_move(int keys, int x, int y) try {
    if (painted) GameDialog::on_mouse_move(keys, x, y);
}
QZ7_DIALOG_GUARD("on_mouse_move")

void ResearchDialog::on_menu_command(int id) try {
    if (id == plat::ui::IDOK) {
        on_menu_command(kFirstButtonCommand);
    } else if (id == kFirstButtonCommand) {
        close_dialog(1);
    } else if (id == kFirstButtonCommand + 1) {
        // The table shows this dialog as it stands on the screen, highlight and MPP lines included.
        painted = false;
        plat::gfx::bit_blt(*client_buffer_dc, 0, 0, client_width(), client_height(), client_dc.get(), 0, 0,
                           plat::gfx::SRCCOPY);
        research_table_dialog().activate_dialog(guard_window());
        // The repaint asked for here leads to on_paint, which sets painted again; until then mouse
        // moves are ignored.
        invalidate(true);
    }
}
QZ7_DIALOG_GUARD("on_menu_command")

void ResearchDialog::release_research_resources() {
    release_flag_resources();
    // The DC goes before its bitmap, since GDI does not delete a bitmap that is still selected
    // into a DC.
    research_box_buffer_dc.reset();
    arrows.release();
    research_box_buffer_bitmap.reset();
}

void ResearchDialog::on_destroy() {
    release_research_resources();
    GameDialog::on_destroy();
}

}  // namespace qz7
