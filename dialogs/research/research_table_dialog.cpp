// The research table: set-up over the research dialog, the complete paint of its flags, names and
// levels, the columns it lists and its closing.
#include "dialogs/research/research_table_dialog.h"

#include <algorithm>

#include "app/main_window.h"
#include "dialogs/frame/dialog_guard.h"
#include "dialogs/kit/number_texts.h"
#include "dialogs/research/research_dialog.h"
#include "engine/core/failure.h"
#include "engine/game.h"

namespace qz7 {

using plat::gfx::Rect;

// The research dialog is itself a GameDialog, so without the cast overload resolution could prefer
// the base's copy constructor to the one that takes the owning window.
ResearchTableDialog::ResearchTableDialog(ResearchDialog& owner) : GameDialog(static_cast<plat::ui::Window&>(owner)) {}

MainWindow& ResearchTableDialog::guard_window() {
    // main_window is set by activate_dialog; before that the question goes to the dialog beneath.
    // The cast holds because the constructor accepts a ResearchDialog as owner and nothing else.
    if (main_window) return *main_window;
    return static_cast<GameDialog&>(make_parent()).guard_window();
}

void ResearchTableDialog::activate_dialog(plat::ui::Window& main) try {
    // The pointer is stored first because the next line already asks guard_window. If the window
    // passed is not a MainWindow the cast gives null, and guard_window falls back on the parent.
    main_window = dynamic_cast<MainWindow*>(&main);
    execution_path = guard_window().execution_path();
    run();
}
QZ7_DIALOG_GUARD("activate_dialog")

void ResearchTableDialog::setup_dialog() try {
    // A failed cast leaves parent_window null; that is not refused here but at the first paint,
    // which cannot do without the parent's buffer.
    parent_window = dynamic_cast<ResearchDialog*>(owner());
    // This must stand before the list is filled, since initialize_major_country_list dereferences
    // the game unchecked.
    if (!guard_window().game) throw RuntimeFailure("The research table opens over a running game only");
    Setup setup;
    setup.skin = "research_table_dialog.bmp";
    setup_frame(setup);
    initialize_major_country_list();
}
QZ7_DIALOG_GUARD("setup_dialog")

void ResearchTableDialog::initialize_major_country_list() try {
    Game& game = *guard_window().game;
    const Campaign& campaign = *game.campaign;
    // The list is a member and add_side only appends, so without emptying it a second set-up would
    // list each major twice.
    major_country_list.wipe_out();
    auto add_side = [&](int32_t side) {
        // The first kFlagPositions country ids are the majors' ids, so one side's majors come out
        // in ascending id order.
        for (int32_t id = 1; id <= ResearchDialog::kFlagPositions; ++id) {
            const Country& c = *game.country(id);
            // With objectives on, a surrendered major has nothing left to compare.
            if (c.alignment == side && !(campaign.objectives && c.surrendered)) major_country_list.extend(id);
        }
    };
    // Under fog of war only the side to move is listed, so the enemy's levels are not shown.
    // Otherwise the Allied majors take the first columns and the Axis ones follow.
    if (game.options->fog_of_war) {
        add_side(campaign.axis_turn ? Game::axis_alignment : Game::allied_alignment);
    } else {
        add_side(Game::allied_alignment);
        add_side(Game::axis_alignment);
    }
}
QZ7_DIALOG_GUARD("initialize_major_country_list")

void ResearchTableDialog::on_paint() try {
    if (!parent_window || !parent_window->client_buffer_dc)
        throw RuntimeFailure("The research table has no research dialog beneath it");
    // The research dialog's finished picture serves as the ground beneath the table, which is why
    // its buffer has to exist by now.
    compose_and_show(*parent_window->client_buffer_dc);
    change_cursor_to_default();
}
QZ7_DIALOG_GUARD("on_paint")

void ResearchTableDialog::draw_buffered_contents() {
    draw_flags_to_buffer();
    // In spite of its name this draws into client_buffer_dc like its two neighbours, so the names
    // reach the screen together with the rest of the picture.
    draw_research_text_to_screen();
    draw_research_level_text_to_buffer();
}

int32_t ResearchTableDialog::return_button_menu_constant(int32_t button) try {
    // The table has one button, numbered 0; any other number gives 0, which on_menu_command
    // ignores.
    return button == 0 ? kFirstButtonCommand : 0;
}
QZ7_DIALOG_GUARD("return_button_menu_constant")

void ResearchTableDialog::on_menu_command(int id) try {
    // IDOK is taken like the button, so confirming by key closes the table with the same result,
    // 1.
    if (id == plat::ui::IDOK || id == kFirstButtonCommand)
        close_dialog(1);
    else if (id == kFirstButtonCommand + 1)
        close_dialog(2);
}
QZ7_DIALOG_GUARD("on_menu_command")

Rect ResearchTableDialog::research_text_rect(int32_t r) const {
    // Row r = 3 starts at y0() + 115 + 56 = y0() + 171. Only the top and bottom are reused for the
    // levels; their left and right come from the flag.
    const int32_t top = y0() + 115 + 28 * (r - 1);
    return {x0() + 26, top, x0() + 226, top + 17};
}

Rect ResearchTableDialog::flag_rect(int32_t p) const {
    // Columns are 65 pixels apart and 35 wide: p = 2 covers x0() + 322 to x0() + 357.
    return {x0() + 257 + 65 * (p - 1), y0() + 79, x0() + 292 + 65 * (p - 1), y0() + 101};
}

std::vector<Rect> ResearchTableDialog::flag_rects() const {
    std::vector<Rect> cells;
    // Every position gets a cell, however few majors are listed, so the cells can outnumber the
    // countries passed along with them.
    for (int32_t p = 1; p <= ResearchDialog::kFlagPositions; ++p) cells.push_back(flag_rect(p));
    return cells;
}

Rect ResearchTableDialog::close_button_rect() {
    const int32_t top = client_height() / 2 + skin_height() / 2 - 66;
    return {client_width() / 2 - 50, top, client_width() / 2 + 50, top + 36};
}

void ResearchTableDialog::draw_flags_to_buffer() try {
    MainWindow& main = guard_window();
    // Without the flag pictures the columns merely lack their heading; names and levels are still
    // drawn.
    if (!main.flag_sprite_dc || !main.flag_sprite_array) return;
    FlagStrip::draw_flags(*client_buffer_dc, flag_rects(), major_country_list.items(), *main.flag_sprite_dc,
                          *main.flag_sprite_array);
}
QZ7_DIALOG_GUARD("draw_flags_to_buffer")

void ResearchTableDialog::draw_research_text_to_screen() try {
    MainWindow& main = guard_window();
    const auto& keys = ResearchDialog::research_category_keys();
    for (int32_t r = 1; r <= ResearchDialog::kCategories; ++r)
        DrawingRoutines::draw_outlined_text(*client_buffer_dc, nullptr, " " + main.localized_text(keys[size_t(r - 1)]),
                                            research_text_rect(r), TEXT_LEFT, Fonts::arial_14_semibold_font(),
                                            gold_font_color, black, true, false, false);
}
QZ7_DIALOG_GUARD("draw_research_text_to_screen")

void ResearchTableDialog::draw_research_level_text_to_buffer() try {
    Game& game = *guard_window().game;
    const int32_t side_to_move = game.campaign->axis_turn ? Game::axis_alignment : Game::allied_alignment;
    // The cap keeps flag_rect within the positions the table has, whatever the length of the list.
    const int32_t columns = std::min(major_country_list.count(), ResearchDialog::kFlagPositions);
    for (int32_t p = 1; p <= columns; ++p) {
        const Country& c = *game.country(major_country_list.i_th(p));
        const Rect column = flag_rect(p);
        for (int32_t r = 1; r <= ResearchDialog::kCategories; ++r) {
            // Levels are stored from index 0. A level below 1 is shown as a dash, so that the
            // columns with real progress stand out.
            const int32_t level = c.research->level_array->item(r - 1);
            const Rect row = research_text_rect(r);
            // The cell is where the flag's column crosses the name's row: p = 2, r = 3 gives x0()
            // + 322 to x0() + 357 and y0() + 171 to y0() + 188. White marks the side to move, gold
            // the other; under fog of war every listed column is therefore white.
            DrawingRoutines::draw_outlined_text(*client_buffer_dc, nullptr, level < 1 ? "-" : integer_text(level),
                                                {column.left, row.top, column.right, row.bottom}, TEXT_CENTRED,
                                                Fonts::arial_14_semibold_font(),
                                                c.alignment == side_to_move ? white : gold_font_color, black, true,
                                                false, false);
        }
    }
}
QZ7_DIALOG_GUARD("draw_research_level_text_to_buffer")

}  // namespace qz7
