// The losses dialog: set-up over the reports dialog, the paint of its bars, pie and legend, the
// figure under the pointer, its two children and the closing.
#include "dialogs/statistics/losses_dialog.h"

#include "app/main_window.h"
#include "dialogs/frame/dialog_guard.h"
#include "dialogs/kit/area_buffer.h"
#include "dialogs/kit/number_texts.h"
#include "dialogs/kit/share_graphs.h"
#include "dialogs/reports/reports_dialog.h"
#include "dialogs/statistics/mpps_dialog.h"
#include "dialogs/statistics/units_dialog.h"
#include "engine/core/failure.h"
#include "engine/game.h"

namespace qz7 {

using plat::gfx::Rect;

// Construction hands the owner to the base and nothing more; the working state comes later.
// activate_dialog keeps the main window, setup_dialog makes the device contexts and the list of
// majors, and the paint fills them. The pointer code then reads the same list, colours and side
// buffers, so it depends on a paint having gone before. on_destroy lets the contexts and bitmaps
// go again.
LossesDialog::LossesDialog(plat::ui::Window& owner) : GameDialog(owner) {}
// Defined here, where both children are complete types; the header merely declares them, and a
// unique_ptr cannot delete an incomplete type.
LossesDialog::~LossesDialog() = default;

// Before activate_dialog has stored the main window, the question goes up to the parent, which
// must itself be a GameDialog because the cast is unchecked.
MainWindow& LossesDialog::guard_window() {
    if (main_window) return *main_window;
    return static_cast<GameDialog&>(make_parent()).guard_window();
}

// Made at the first request and kept as long as this dialog lives, so a second opening meets the
// same object with its members as they were left.
UnitsDialog& LossesDialog::units_dialog() {
    if (!units_dialog_) units_dialog_ = std::make_unique<UnitsDialog>(*this);
    return *units_dialog_;
}

MppsDialog& LossesDialog::mpps_dialog() {
    if (!mpps_dialog_) mpps_dialog_ = std::make_unique<MppsDialog>(*this);
    return *mpps_dialog_;
}

Array<std::string> LossesDialog::country_names() {
    return guard_window().country_names();
}

// Reads the counter sheet in dc, so it works from setup_dialog until release_resources resets that
// context.
plat::gfx::ColorRef LossesDialog::country_color(int32_t id) const {
    return share_graphs::counter_color(dc, id);
}

// The colours stand in the order of major_country_list(). Totals, bar values and legend names are
// gathered in that order too, and the pointer code turns a colour's position back into a major, so
// the orders must stay the same.
std::vector<plat::gfx::ColorRef> LossesDialog::country_colors() {
    std::vector<plat::gfx::ColorRef> colours;
    for (int32_t id : major_country_list()) colours.push_back(country_color(id));
    return colours;
}

// Gives the game's own record, not a copy. It needs a running game and the id of a country that
// has a losses record, as nothing is checked here.
LossesStruct& LossesDialog::losses_of(int32_t id) {
    return *guard_window().game->country(id)->losses;
}

// The cast yields null for a window that is no MainWindow; guard_window() then falls back on the
// parent. The window is stored before the path is read because the path is fetched through it.
void LossesDialog::activate_dialog(plat::ui::Window& a_main_window) try {
    main_window = dynamic_cast<MainWindow*>(&a_main_window);
    execution_path = guard_window().execution_path();
    run();
}
QZ7_DIALOG_GUARD("activate_dialog")

void LossesDialog::setup_dialog() try {
    // Null when the owner is no reports dialog; on_paint tests for that before it uses the
    // parent's buffer.
    parent_window = dynamic_cast<ReportsDialog*>(owner());
    MainWindow& main = guard_window();
    if (!main.game) throw RuntimeFailure("The losses dialog opens over a running game only");
    Setup setup;
    setup.skin = "losses_dialog.bmp";
    setup.button_sheet = "menu_buttons.bmp";
    // Cells of 219 by 40 match the three button rectangles of the layout below, for example 969 -
    // 750 = 219 and 564 - 524 = 40. Change both together.
    setup.cell_width = 219;
    setup.cell_height = 40;
    setup_frame(setup);
    // The side buffers take their sizes from graph_rect() and pie_rect() and are made against
    // client_dc, so they follow setup_frame.
    make_area_buffer(*client_dc, graph_rect(), losses_buffer_dc, losses_buffer_bitmap);
    make_area_buffer(*client_dc, pie_rect(), losses_pie_buffer_dc, losses_pie_buffer_bitmap);
    share_graphs::load_counter_sheet(main, execution_path, *client_dc, dc, bitmap);
    initialize_major_country_list();
}
QZ7_DIALOG_GUARD("setup_dialog")

void LossesDialog::initialize_major_country_list() try {
    flag_bar.initialize_major_country_list(*guard_window().game);
}
QZ7_DIALOG_GUARD("initialize_major_country_list")

bool LossesDialog::child_showing() const {
    const auto showing = [](const GameDialog* d) { return d && d->exists() && d->is_visible(); };
    return showing(units_dialog_.get()) || showing(mpps_dialog_.get());
}

void LossesDialog::on_paint() try {
    // A child lies over this dialog and shows its last picture; it is drawn again when the child goes.
    if (child_showing()) return;
    // The parent's back buffer serves as the background, so it must still exist whenever this
    // dialog paints.
    if (!parent_window || !parent_window->client_buffer_dc)
        throw RuntimeFailure("The losses dialog has no reports dialog beneath it");
    compose_and_show(*parent_window->client_buffer_dc);
    change_cursor_to_default();
}
QZ7_DIALOG_GUARD("on_paint")

void LossesDialog::draw_buffered_contents() {
    draw_losses_graphs_to_buffer();
    copy_losses_graphs_to_buffer();
}

// Draws into the back buffer from the live game records and then keeps the finished graph and pie
// areas in the side buffers. Nothing reaches the screen from here.
void LossesDialog::draw_losses_graphs_to_buffer() try {
    MainWindow& main = guard_window();
    plat::gfx::Dc& b = *client_buffer_dc;
    std::vector<int32_t> totals;
    const std::vector<plat::gfx::ColorRef> colours = country_colors();
    for (int32_t id : major_country_list()) {
        const LossesStruct& l = losses_of(id);
        // A slice stands for the sum of the three kinds: 12 land, 5 air and 3 naval losses give
        // 20.
        totals.push_back(l.land_unit_losses() + l.air_unit_losses() + l.naval_unit_losses());
    }
    const Rect pie = pie_rect();
    share_graphs::draw_pie(b, pie, totals, colours, true);
    const Rect first_row = legend_rect(1);
    DrawingRoutines::draw_outlined_text(b, nullptr, main.localized_text("#REPORTS_TEXT_1="),
                                        {pie.left - 113, first_row.top, pie.left + 8, first_row.bottom}, TEXT_RIGHT,
                                        Fonts::arial_14_semibold_font(), white, black, true, false, false);
    const Array<std::string> names = country_names();
    std::vector<std::string> listed_names;
    for (int32_t id : major_country_list()) listed_names.push_back(names.item(id));
    share_graphs::draw_legend(b, legend_rect_array(), listed_names, colours);

    const int32_t ox = graph_origin_x(), oy = graph_origin_y();
    // The first three numbers multiply to the height of the graph: 10 * 15 * 3 = 450, which is
    // graph_height(). A change of scale has to keep them in step.
    share_graphs::draw_scale(b, ox, oy, graph_height(), {10, kScale / 10, 3, 466, -27, black, grey});
    struct Group {
        const char* key;
        int32_t x;
        int32_t (LossesStruct::*count)() const;
    };
    // Each group pairs its label and left edge with the method that counts its losses, so one loop
    // serves all three. on_mouse_move uses the same left edges to tell the groups apart.
    const Group groups[3] = {{"#LAND=", land_bars_x(), &LossesStruct::land_unit_losses},
                             {"#AIR=", air_bars_x(), &LossesStruct::air_unit_losses},
                             {"#NAVAL=", naval_bars_x(), &LossesStruct::naval_unit_losses}};
    for (const Group& g : groups) {
        std::vector<int32_t> values;
        for (int32_t id : major_country_list()) values.push_back((losses_of(id).*g.count)());
        share_graphs::draw_bar_group(b, main.localized_text(g.key), {g.x, bar_labels_y(), g.x + 108, y0() + 94}, g.x,
                                     oy, values, colours, kScale);
    }

    // Kept while no pointer figure lies on the picture. on_mouse_move restores these copies before
    // each new figure; without them the figures would pile up over one another.
    const Rect graph = graph_rect();
    plat::gfx::bit_blt(*losses_buffer_dc, 0, 0, graph.width(), graph.height(), &b, graph.left, graph.top,
                       plat::gfx::SRCCOPY);
    plat::gfx::bit_blt(*losses_pie_buffer_dc, 0, 0, pie.width(), pie.height(), &b, pie.left, pie.top,
                       plat::gfx::SRCCOPY);
}
QZ7_DIALOG_GUARD("draw_losses_graphs_to_buffer")

void LossesDialog::copy_losses_graphs_to_buffer() try {
    const Rect graph = graph_rect(), pie = pie_rect();
    plat::gfx::bit_blt(*client_buffer_dc, graph.left, graph.top, graph.width(), graph.height(),
                       losses_buffer_dc.get(), 0, 0, plat::gfx::SRCCOPY);
    plat::gfx::bit_blt(*client_buffer_dc, pie.left, pie.top, pie.width(), pie.height(), losses_pie_buffer_dc.get(), 0,
                       0, plat::gfx::SRCCOPY);
}
QZ7_DIALOG_GUARD("copy_losses_graphs_to_buffer")

void LossesDialog::draw_losses_graphs_to_screen() try {
    for (const Rect& r : {graph_rect(), pie_rect()})
        plat::gfx::bit_blt(*client_dc, r.left, r.top, r.width(), r.height(), client_buffer_dc.get(), r.left, r.top,
                           plat::gfx::SRCCOPY);
}
QZ7_DIALOG_GUARD("draw_losses_graphs_to_screen")

void LossesDialog::on_mouse_move(int keys, int x, int y) try {
    GameDialog::on_mouse_move(keys, x, y);
    // The graph area takes precedence, so in_pie also tells the code below which of the two areas
    // was hit.
    const bool in_pie = !mouse_on_rect(graph_rect(), x, y) && mouse_on_rect(pie_rect(), x, y);
    if (!in_pie && !mouse_on_rect(graph_rect(), x, y)) return;
    const std::vector<plat::gfx::ColorRef> colours = country_colors();
    // The pixel comes from the screen, and its position in the colour list, counted from 1, names
    // the major. Zero means background, text or a line, and then any figure shown before is wiped.
    const int32_t i = share_graphs::position_of_colour(colours, client_dc->get_pixel(x, y));
    if (i == 0) {
        copy_losses_graphs_to_buffer();
        draw_losses_graphs_to_screen();
        return;
    }
    const LossesStruct& l = losses_of(major_country_list().i_th(i));
    const int32_t oy = graph_origin_y();
    // In the pie the figure is the major's total. In the graph the height must lie strictly
    // between the top and the base line, which shuts out the 10 pixels of graph_rect() below it,
    // and then x picks the group: x0() + 300 lies between 235 and 395 and gives the air losses.
    int32_t value = 0;
    if (in_pie)
        value = l.land_unit_losses() + l.air_unit_losses() + l.naval_unit_losses();
    else if (!(oy - graph_height() < y && y < oy))
        return;
    else if (land_bars_x() < x && x < air_bars_x())
        value = l.land_unit_losses();
    else if (air_bars_x() < x && x < naval_bars_x())
        value = l.air_unit_losses();
    else if (x >= naval_bars_x())
        value = l.naval_unit_losses();
    else
        return;
    // Restore, write, show: the old figure has to go before the new one is written. The text box
    // ends 2 pixels left of the pointer, so the pixel under the pointer keeps the colour that the
    // next look-up needs.
    copy_losses_graphs_to_buffer();
    DrawingRoutines::draw_outlined_text(*client_buffer_dc, nullptr, integer_text(value), {x - 50, y - 1, x - 2, y + 17},
                                        TEXT_RIGHT, Fonts::arial_14_semibold_font(), white, black, false, false, true);
    draw_losses_graphs_to_screen();
}
QZ7_DIALOG_GUARD("on_mouse_move")

int32_t LossesDialog::return_button_menu_constant(int32_t button) try {
    return button >= 0 && button <= 2 ? kFirstButtonCommand + button : 0;
}
QZ7_DIALOG_GUARD("return_button_menu_constant")

void LossesDialog::open_child(GameDialog& child) {
    // The child's background is this dialog as it stands on the screen.
    plat::gfx::bit_blt(*client_buffer_dc, 0, 0, client_width(), client_height(), client_dc.get(), 0, 0,
                       plat::gfx::SRCCOPY);
    // activate_dialog belongs to each child class and not to GameDialog, so the address decides
    // which child is run.
    if (&child == units_dialog_.get())
        units_dialog_->activate_dialog(guard_window());
    else
        mpps_dialog_->activate_dialog(guard_window());
}

void LossesDialog::on_menu_command(int id) try {
    // The standard OK command counts as the first button and closes the dialog.
    if (id == plat::ui::IDOK) id = kFirstButtonCommand;
    if (id == kFirstButtonCommand)
        close_dialog(1);
    else if (id == kFirstButtonCommand + 1)
        open_child(units_dialog());
    else if (id == kFirstButtonCommand + 2)
        open_child(mpps_dialog());
}
QZ7_DIALOG_GUARD("on_menu_command")

void LossesDialog::release_resources() {
    losses_buffer_dc.reset();
    losses_pie_buffer_dc.reset();
    dc.reset();
    losses_buffer_bitmap.reset();
    losses_pie_buffer_bitmap.reset();
    bitmap.reset();
}

void LossesDialog::on_destroy() {
    release_resources();
    GameDialog::on_destroy();
}

// ---- Layout

Rect LossesDialog::graph_rect() const {
    const int32_t ox = graph_origin_x(), oy = graph_origin_y();
    return {ox - 20, oy - graph_height(), ox + 466, oy + 10};
}

Rect LossesDialog::pie_rect() const {
    return {x0() + 798, y0() + 99, x0() + 942, y0() + 243};
}

// k counts from 1. Boxes are 15 high at steps of 25, so k = 3 starts at y0() + 149 and 10 pixels
// stay free between rows.
Rect LossesDialog::legend_rect(int32_t k) const {
    const int32_t top = y0() + 99 + 25 * (k - 1);
    return {x0() + 560, top, x0() + 580, top + 15};
}

// Gives kLegendRows boxes however many majors are listed.
std::vector<Rect> LossesDialog::legend_rect_array() const {
    std::vector<Rect> boxes;
    for (int32_t k = 1; k <= kLegendRows; ++k) boxes.push_back(legend_rect(k));
    return boxes;
}

Rect LossesDialog::return_button_rect() const {
    return {x0() + 750, y0() + 524, x0() + 969, y0() + 564};
}

Rect LossesDialog::units_button_rect() const {
    return {x0() + 750, y0() + 370, x0() + 969, y0() + 410};
}

Rect LossesDialog::mpps_button_rect() const {
    return {x0() + 750, y0() + 448, x0() + 969, y0() + 488};
}

}  // namespace qz7
