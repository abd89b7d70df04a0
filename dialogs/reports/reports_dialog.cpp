// The reports dialog's frame: set-up with the tallies made afresh, the complete paint, the flags and
// their highlight, the buttons, the figures under the pointer and the closing.
#include "dialogs/reports/reports_dialog.h"

#include "app/main_window.h"
#include "dialogs/frame/dialog_guard.h"
#include "dialogs/kit/area_buffer.h"
#include "dialogs/kit/number_texts.h"
#include "dialogs/kit/share_graphs.h"
#include "dialogs/statistics/losses_dialog.h"
#include "engine/core/failure.h"
#include "engine/game.h"

namespace qz7 {

using plat::gfx::Rect;

namespace {

// These two match the alignment values of Country, against which they are compared.
constexpr int32_t kAxis = 1;
constexpr int32_t kAllied = 2;
constexpr int32_t kResourceIconSize = 31;

}  // namespace

ReportsDialog::ReportsDialog(MainWindow& main) : MajorFlagsDialog(main) {
    // -1 stands for no major selected; show_resource_label() tests for it before it looks up any
    // figures.
    last_major_selected = -1;
}
ReportsDialog::~ReportsDialog() = default;

LossesDialog& ReportsDialog::losses_dialog() {
    // The losses dialog is made on first use and kept for later openings, so on_paint() has to ask
    // whether it exists and is visible, not just whether the pointer is set.
    if (!losses_dialog_) losses_dialog_ = std::make_unique<LossesDialog>(*this);
    return *losses_dialog_;
}

Array<std::string> ReportsDialog::country_names() {
    return guard_window().country_names();
}

plat::gfx::ColorRef ReportsDialog::country_color(int32_t id) const {
    // The colour is read from the counter sheet in dc, so setup_dialog() must have loaded the
    // sheet before. show_strength_label() uses the same colours backwards, to find the major under
    // the pointer.
    return share_graphs::counter_color(dc, id);
}

ResourceData& ReportsDialog::resources_of(int32_t id) {
    // The id must be that of a real country; the -1 of an empty selection must not reach this
    // point.
    return *guard_window().game->resource_info_array->item(id);
}

MilitaryStrengthStruct& ReportsDialog::strength_of(int32_t id) {
    return *guard_window().game->military_strength_info_array->item(id);
}

void ReportsDialog::setup_dialog() try {
    // The frame comes first, because the sheet and the area buffers below are made from client_dc.
    MainWindow& main = setup_flags_frame("reports_dialog.bmp", "The reports dialog");
    resource_sprites = load_sheet(main, execution_path, *client_dc, "resource_sprites.bmp", kResourceIconSize,
                                  kResourceIconSize, SkinList::base);
    make_area_buffer(*client_dc, resource_graph_rect(), resource_buffer_dc, resource_buffer_bitmap);
    make_area_buffer(*client_dc, strength_bars_rect(), strength_buffer_dc, strength_buffer_bitmap);
    make_area_buffer(*client_dc, strength_pie_area_rect(), strength_pie_buffer_dc, strength_pie_buffer_bitmap);
    share_graphs::load_counter_sheet(main, execution_path, *client_dc, dc, bitmap);
    // The list has to be filled before the loop below can choose a major from it.
    initialize_major_country_list();
    // The first listed major of the side to move; none when that side has none listed.
    last_major_selected = -1;
    Game& game = *main.game;
    for (int32_t id : major_country_list) {
        // On the Axis turn the search goes on to the first Axis major. Otherwise the first entry
        // is taken at once, which relies on the list putting Allied majors before Axis ones.
        const bool first_of_side = !game.campaign->axis_turn || game.country(id)->alignment == kAxis;
        if (first_of_side) {
            last_major_selected = id;
            break;
        }
    }
    // The figures as they are at this opening; nothing else of the game changes here.
    game.calculate_number_of_axis_resources();
    game.calculate_number_of_allied_resources();
    game.calculate_axis_military_strength();
    game.calculate_allied_military_strength();
    // From here on on_mouse_move() may show strength labels, since the tallies they read have been
    // made.
    painted = true;
}
QZ7_DIALOG_GUARD("setup_dialog")

void ReportsDialog::initialize_major_country_list() try {
    Game& game = *guard_window().game;
    // The list is emptied first, so that filling it again does not enter a country twice.
    major_country_list.wipe_out();
    // The outer loop puts the Allied majors first and the Axis ones after them, each side in order
    // of id. A major's place in this list is also the number of its flag.
    for (int32_t side : {kAllied, kAxis})
        for (int32_t id = Game::first_major_country_id; id <= Game::last_major_country_id; ++id) {
            const Country& c = *game.country(id);
            // A surrendered major is left out only when the campaign has objectives set; without
            // them it stays listed. Majors of neither side do not appear.
            if (c.alignment == side && !(c.surrendered && game.campaign->objectives)) major_country_list.extend(id);
        }
}
QZ7_DIALOG_GUARD("initialize_major_country_list")

void ReportsDialog::on_paint() try {
    // The losses report covers this dialog and keeps its picture; it is drawn again when it closes.
    if (losses_dialog_ && losses_dialog_->exists() && losses_dialog_->is_visible()) return;
    // The game screen and the composed dialog come first, so that the highlight lands on flags
    // already drawn.
    cover_game_screen();
    compose_over_game_screen();
    draw_highlight_flag(major_country_list.index_of(last_major_selected));
    painted = true;
    change_cursor_to_default();
}
QZ7_DIALOG_GUARD("on_paint")

void ReportsDialog::draw_buffered_contents() {
    const Rect graph = resource_graph_rect();
    // The background is saved before the flags and graphs are drawn into client_buffer_dc. If this
    // copy came later, resource_buffer_dc would hold old bars as part of its background.
    plat::gfx::bit_blt(*resource_buffer_dc, 0, 0, graph.width(), graph.height(), client_buffer_dc.get(), graph.left,
                       graph.top, plat::gfx::SRCCOPY);
    draw_flags_to_buffer();
    draw_resource_graphs_to_buffer();
    draw_strength_graphs_to_buffer();
    restore_strength_graphs_to_buffer();
}

void ReportsDialog::on_left_button_down(int keys, int x, int y) try {
    GameDialog::on_left_button_down(keys, x, y);
    MainWindow& main = guard_window();
    // The list counts from 1, and flag_rect() takes the same number.
    for (int32_t i = 1; i <= major_country_list.count(); ++i) {
        const int32_t id = major_country_list.i_th(i);
        // A click on the flag already chosen does nothing, which also spares the redraw and the
        // sound.
        if (!mouse_on_rect(flag_rect(i), x, y) || id == last_major_selected) continue;
        // The old flag is found through last_major_selected, so its highlight has to go before
        // that field takes the new id.
        draw_unhighlight_flag(major_country_list.index_of(last_major_selected));
        draw_highlight_flag(i);
        last_major_selected = id;
        // Only the resources follow the choice; the strength graphs show every listed major.
        draw_resource_graphs_to_buffer();
        draw_resource_graphs_to_screen();
        if (main.sound_effects && main.sound) main.sound->play_menu_selection();
    }
}
QZ7_DIALOG_GUARD("on_left_button_down")

void ReportsDialog::on_left_button_up(int keys, int x, int y) try {
    GameDialog::on_left_button_up(keys, x, y);
}
QZ7_DIALOG_GUARD("on_left_button_up")

void ReportsDialog::on_mouse_move(int keys, int x, int y) try {
    GameDialog::on_mouse_move(keys, x, y);
    // The pointer's position decides which graph is asked for a figure; outside the three areas
    // the last label stays as it is.
    if (mouse_on_rect(resource_graph_rect(), x, y)) show_resource_label(x, y);
    if (!painted) return;
    // The pie shows a major's total strength, the bars one branch at a time; the last argument
    // tells the two apart.
    if (mouse_on_rect(strength_pie_area_rect(), x, y))
        show_strength_label(x, y, true);
    else if (mouse_on_rect(strength_bars_rect(), x, y))
        show_strength_label(x, y, false);
}
QZ7_DIALOG_GUARD("on_mouse_move")

void ReportsDialog::draw_label(int x, int y, int32_t figure, bool outline) {
    // The figure stands right-aligned just left of the pointer: at x 200, y 100 its box is 150 to
    // 198 by 99 to 117. It therefore keeps clear of the pixel under the pointer, whose colour
    // picks the figure. It goes into the buffer, so the caller must copy that to the screen.
    DrawingRoutines::draw_outlined_text(*client_buffer_dc, nullptr, integer_text(figure), Rect{x - 50, y - 1, x - 2, y + 17},
                                        TEXT_RIGHT, Fonts::arial_14_semibold_font(), white, black, true, false,
                                        outline);
}

void ReportsDialog::show_resource_label(int x, int y) {
    // No major selected: no graph and nothing to tell.
    std::optional<int32_t> figure;
    if (last_major_selected != -1) {
        const ResourceData& r = resources_of(last_major_selected);
        // The bar is recognised by the colour on the screen, so these four colours must match
        // those the graph is drawn in. Any other colour leaves the figure empty.
        const plat::gfx::ColorRef under = client_dc->get_pixel(x, y);
        // Cities and capitals share one bar, so their counts are added.
        if (under == dark_grey)
            figure = r.num_city + r.num_capital;
        else if (under == dark_blue)
            figure = r.num_port;
        else if (under == dark_grey_font_color)
            figure = r.num_oil;
        else if (under == dark_red)
            figure = r.num_mine;
    }
    // Drawing the graph anew in the buffer removes the previous label. The new one is added there
    // too, and the screen is changed in a single step afterwards, even if there is no figure to
    // show.
    draw_resource_graphs_to_buffer();
    if (figure) draw_label(x, y, *figure, false);
    draw_resource_graphs_to_screen();
}

void ReportsDialog::show_strength_label(int x, int y, bool pie) {
    // The pixel is read before anything is redrawn, so it belongs to the picture the player is
    // pointing at.
    const plat::gfx::ColorRef under = client_dc->get_pixel(x, y);
    // The first listed major of that colour: two majors of one colour read as the earlier one.
    int32_t i = 0;
    // The loop stops at the first match, and i = 0 afterwards means that the colour belongs to no
    // listed major.
    for (int32_t k = 1; k <= major_country_list.count() && i == 0; ++k)
        if (country_color(major_country_list.i_th(k)) == under) i = k;
    std::optional<int32_t> figure;
    if (i != 0) {
        const MilitaryStrengthStruct& s = strength_of(major_country_list.i_th(i));
        const int32_t base = strength_graph_origin_y(), top = base - strength_graph_height;
        // y grows downwards, so the top of the graph is the smaller value. Both ends are excluded:
        // with a base of 400 and a height of 100, y counts from 301 to 399.
        const bool in_height = top < y && y < base;
        // The bars are told apart by x. With land at 100, air at 200 and naval at 300, x = 150
        // reads land, 250 air and 300 naval, because the air band has been tested before the naval
        // one. Exactly 200 falls in no band and returns.
        if (pie)
            figure = s.num_land + s.num_air + s.num_naval;
        else if (land_bars_x() < x && x < air_bars_x() && in_height)
            figure = s.num_land;
        else if (air_bars_x() < x && x < naval_bars_x() && in_height)
            figure = s.num_air;
        else if (x > air_bars_x() && in_height)
            figure = s.num_naval;
        else
            return;  // a bar's colour outside the bands leaves the label as it is
    }
    // The graphs are restored without a label first. Over a colour of no major nothing is added,
    // so the old label disappears.
    restore_strength_graphs_to_buffer();
    if (figure) draw_label(x, y, *figure, true);
    draw_strength_graphs_to_screen();
}

void ReportsDialog::on_menu_command(int id) try {
    // The default command is treated as the first button and closes the dialog.
    if (id == plat::ui::IDOK) id = kFirstButtonCommand;
    if (id == kFirstButtonCommand) {
        close_dialog(1);
    } else if (id == kFirstButtonCommand + 1) {
        // The losses report lies over this dialog as it stands on the screen.
        plat::gfx::bit_blt(*client_buffer_dc, 0, 0, client_width(), client_height(), client_dc.get(), 0, 0,
                           plat::gfx::SRCCOPY);
        // The screen has just been copied into client_buffer_dc, so the buffer now includes what
        // was drawn on the screen alone, such as the flag highlight. That copy has to be made
        // before the losses dialog covers the screen.
        losses_dialog().activate_dialog(guard_window());
    }
}
QZ7_DIALOG_GUARD("on_menu_command")

void ReportsDialog::release_resources() {
    release_flag_resources();
    resource_sprites.release();
    // The device contexts are let go before the bitmaps that were made with them.
    resource_buffer_dc.reset();
    strength_buffer_dc.reset();
    strength_pie_buffer_dc.reset();
    dc.reset();
    resource_buffer_bitmap.reset();
    strength_buffer_bitmap.reset();
    strength_pie_buffer_bitmap.reset();
    bitmap.reset();
}

void ReportsDialog::on_destroy() {
    // The dialog's own drawing resources go before the base class ends the window.
    release_resources();
    GameDialog::on_destroy();
}

}  // namespace qz7
