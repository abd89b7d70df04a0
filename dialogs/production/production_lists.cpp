// The production queue's country selector, its six arrival lists with their paging, the layout, and
// the drawing of the queued units with their arrival dates.
#include "app/main_window.h"
#include "dialogs/frame/dialog_guard.h"
#include "dialogs/kit/frame_copy.h"
#include "dialogs/kit/number_texts.h"
#include "dialogs/kit/paged_list.h"
#include "dialogs/kit/unit_counter.h"
#include "dialogs/production/production_dialog.h"
#include "engine/game.h"

namespace qz7 {

using plat::gfx::Rect;

namespace {

// Pixels from one unit to the next and from one list to the next. Seven steps take 644 of the
// panel's 701 pixels, which leaves room for the arrows starting 661 from its left edge.
constexpr int32_t kBoxStep = 92;
constexpr int32_t kRowStep = 86;

}  // namespace

// ---- Layout, from the skin centred in the client area

Rect ProductionQueueDialog::production_lists_rect() const {
    // The panel is 701 by 517, just enough for six rows of 86 (516). The set-up sizes the saved
    // panel bitmap from this, so the two change together.
    return {x0() + 128, y0() + 108, x0() + 829, y0() + 625};
}
Rect ProductionQueueDialog::major_flag_rect(int32_t k) const {
    // Cells are 35 by 22 and start 54 apart: the first at 26 from the skin's left edge, the eighth
    // at 26 + 54 * 7 = 404.
    return {x0() + 26 + 54 * (k - 1), y0() + 70, x0() + 61 + 54 * (k - 1), y0() + 92};
}
std::vector<Rect> ProductionQueueDialog::major_flag_rect_array() const {
    std::vector<Rect> cells;
    // Gives all eight cells however many countries are listed; callers go by major_country_list
    // for how many are in use.
    for (int32_t k = 1; k <= 8; ++k) cells.push_back(major_flag_rect(k));
    return cells;
}
Rect ProductionQueueDialog::list_arrows_rect(int32_t k) const {
    // Uses the same row step as the units, so each pair stays beside its list, 24 pixels below the
    // top of the row.
    return arrows.pair_rect({x0() + 789, y0() + 132 + kRowStep * (k - 1)});
}
Rect ProductionQueueDialog::list_up_arrow_rect(int32_t k) const {
    const Rect a = list_arrows_rect(k);
    return arrows.up_rect({a.left, a.top});
}
Rect ProductionQueueDialog::list_down_arrow_rect(int32_t k) const {
    const Rect a = list_arrows_rect(k);
    return arrows.down_rect({a.left, a.top});
}
Rect ProductionQueueDialog::list_row_rect(int32_t k) const {
    const Rect panel = production_lists_rect();
    // Spans the full panel width, arrows included. Row 1 runs from the panel's top to 86 below it,
    // and row 2 starts where it ends.
    return {panel.left, panel.top + kRowStep * (k - 1), panel.right, panel.top + kRowStep * k};
}
Rect ProductionQueueDialog::close_button_rect() const {
    const int32_t c = client_width() / 2, b = client_height() / 2 + skin_height() / 2;
    return {c - 50, b - 58, c + 50, b - 22};
}

// ---- Selector and lists

void ProductionQueueDialog::initialize_major_country_list() try {
    Game& game = *guard_window().game;
    major_country_list.wipe_out();
    const bool objectives = game.campaign->objectives;
    // Adds the majors of one alignment in number order. A surrendered country is left out only
    // when the campaign has objectives.
    auto add_side = [&](int32_t alignment) {
        for (int32_t i = 1; i <= 8; ++i) {
            const Country& c = *game.country(i);
            if (c.alignment == alignment && !(objectives && c.surrendered)) major_country_list.extend(i);
        }
    };
    // Without fog of war both sides are listed, alignment 2 first. If countries 1 and 3 have
    // alignment 2 and country 2 has alignment 1, the order is 1, 3, 2, so a flag's place need not
    // match its country number.
    if (!game.options->fog_of_war) {
        add_side(2);
        add_side(1);
    } else {
        // Under fog of war only the side whose turn it is can be looked at: alignment 1 on the
        // axis turn, otherwise 2.
        add_side(game.campaign->axis_turn ? 1 : 2);
    }
}
QZ7_DIALOG_GUARD("initialize_major_country_list")

int32_t ProductionQueueDialog::arrival_band(int32_t month) {
    // Tests the upper bounds 3, 5, 7, 9 and 11 in turn. Month 7 fails the first three and passes
    // 9, so it goes to list 4; months 11 and 12 pass none and fall to list 6. The year plays no
    // part.
    for (int32_t k = 1; k < kLists; ++k)
        if (month < 2 * k + 1) return k;
    return kLists;
}

void ProductionQueueDialog::initialize_production_lists() try {
    Game& game = *guard_window().game;
    // The lists are emptied first, because filing only adds to them.
    for (int32_t k = 1; k <= kLists; ++k) production_list[k].wipe_out();
    // Each band keeps arrival order; of two entries due the same day the one filed later stands first.
    auto file = [&](const Country& c) {
        for (const Ref<ProductionStruct>& e : *c.production_list) production_list[arrival_band(e->date.month())].extend(e);
    };
    const Country& selected = *game.country(last_major_selected);
    // A major with alignment 0 files nothing of its own, though its minors are still looked
    // through.
    if (selected.alignment != 0) file(selected);
    for (int32_t i = 10; i <= 65; ++i) {
        const Country& minor = *game.country(i);
        // Only a mobilization of exactly 100 counts, and the minor must belong to the major being
        // shown.
        if (minor.mobilization == 100 && minor.parent_id == last_major_selected) file(minor);
    }
}
QZ7_DIALOG_GUARD("initialize_production_lists")

bool ProductionQueueDialog::page_list(int32_t k, int32_t step) {
    // PagedList works on copies of the count and offset, so the new offset has to be written back.
    // Only the sign of step matters.
    PagedList pages{production_list[k].count(), kPageSize, list_offset[k]};
    const bool turned = step < 0 ? pages.page_back() : pages.page_forward();
    list_offset[k] = pages.offset;
    return turned;
}

std::vector<GameDialog::WheelList> ProductionQueueDialog::wheel_lists() {
    std::vector<WheelList> lists;
    for (int32_t k = 1; k <= kLists; ++k)
        lists.push_back({list_row_rect(k), PagedList{production_list[k].count(), kPageSize, list_offset[k]},
                         [this, k](int32_t offset) {
                             list_offset[k] = offset;
                             draw_unit_to_screen();
                             // Has to follow the units, whose panel copy covers the arrows.
                             draw_arrows_to_screen();
                             MainWindow& main = guard_window();
                             if (main.sound_effects && main.sound) main.sound->play_menu_selection();
                         }});
    return lists;
}

void ProductionQueueDialog::draw_flags_to_buffer() try {
    MainWindow& main = guard_window();
    // Without the flag sheet the selector stays empty and the rest of the dialog is still drawn.
    if (!main.flag_sprite_dc || !main.flag_sprite_array) return;
    FlagStrip::draw_flags(*client_buffer_dc, major_flag_rect_array(), major_country_list.items(), *main.flag_sprite_dc,
                          *main.flag_sprite_array);
}
QZ7_DIALOG_GUARD("draw_flags_to_buffer")

// A selection that is no flag of the list has no frame to draw or take away.
void ProductionQueueDialog::draw_highlight_flag(int32_t n) try {
    // n counts from 1 along the selector; it is not a country number.
    if (n < 1 || n > major_country_list.count()) return;
    flag_strip.draw_highlight(*client_dc, major_flag_rect_array(), n, flag_highlights, 7);
}
QZ7_DIALOG_GUARD("draw_highlight_flag")

void ProductionQueueDialog::draw_unhighlight_flag(int32_t n) try {
    if (n < 1 || n > major_country_list.count()) return;
    flag_strip.draw_unhighlight(*client_dc, major_flag_rect_array(), n);
}
QZ7_DIALOG_GUARD("draw_unhighlight_flag")

void ProductionQueueDialog::draw_arrows_to_screen() try {
    for (int32_t k = 1; k <= kLists; ++k) {
        const PagedList pages{production_list[k].count(), kPageSize, list_offset[k]};
        const Rect r = list_arrows_rect(k);
        arrows.draw(*client_dc, {r.left, r.top}, pages.arrow_look());
    }
}
QZ7_DIALOG_GUARD("draw_arrows_to_screen")

// ---- Queued units

Array<std::string> ProductionQueueDialog::short_month_names() {
    static const char* const keys[12] = {"#JAN=", "#FEB=", "#MAR=", "#APR=", "#MAY=", "#JUN=",
                                         "#JUL=", "#AUG=", "#SEP=", "#OCT=", "#NOV=", "#DEC="};
    // Indexed from 1 so that a date's month fits directly, while the key table counts from 0.
    Array<std::string> names(1, 12);
    for (int32_t m = 1; m <= 12; ++m) names.put(guard_window().localized_text(keys[m - 1]), m);
    return names;
}

std::string ProductionQueueDialog::arrival_text(const ProductionStruct& entry) {
    std::string year = integer_text(entry.date.year());
    // Cut from the text and not computed, so a leading zero survives: 1905 gives "05". A year of
    // one or two digits stays whole.
    if (year.size() > 2) year = year.substr(year.size() - 2);
    return integer_text(entry.date.day()) + " " + short_month_names().item(entry.date.month()) + " '" + year;
}

void ProductionQueueDialog::draw_sheet(plat::ddraw::SurfaceRef sheet, const std::optional<SpriteArray>& sprites,
                                       int32_t frame, int32_t width, int32_t height, int32_t x, int32_t y,
                                       bool transparent) {
    // A missing sheet skips just this picture; the other parts of the unit are still drawn.
    if (!sheet || !sprites || !client_buffer_dc) return;
    if (transparent)
        copy_sheet_frame(guard_window(), *sheet, *sprites, frame, width, height, *client_buffer_dc, x, y);
    else
        copy_sheet_frame_opaque(guard_window(), *sheet, *sprites, frame, width, height, *client_buffer_dc, x, y);
}

void ProductionQueueDialog::draw_unit_to_screen() try {
    MainWindow& main = guard_window();
    Game& game = *main.game;
    const Rect panel = production_lists_rect();
    // Puts back the panel without units, which wipes the page drawn before. Everything is then
    // built in the buffer and copied to the window once, so no half-drawn row is seen.
    plat::gfx::bit_blt(*client_buffer_dc, panel.left, panel.top, panel.width(), panel.height(),
                       unit_box_buffer_dc.get(), 0, 0, plat::gfx::SRCCOPY);
    for (int32_t i = 1; i <= kLists; ++i) {
        SortedList<Ref<ProductionStruct>>& list = production_list[i];
        // The offset counts the entries skipped, while the list counts from 1: offset 7 starts at
        // entry 8. A short last page ends when the list runs off.
        list.go_i_th(list_offset[i] + 1);
        for (int32_t j = 0; j < kPageSize && !list.off(); ++j, list.forth()) {
            const ProductionStruct& entry = *list.item();
            Unit& u = *entry.unit;
            // As i starts at 1, y is the bottom edge of the row, which is why the offsets below
            // are subtracted from it. For the third unit of list 1, x is 184 and y is 86 from the
            // panel's corner.
            const int32_t x = panel.left + kBoxStep * j, y = panel.top + kRowStep * i;
            // The picture follows the unit's first level; the index is stored on the queued unit.
            u.set_index(unit_sprite_index(game, u));
            draw_unit_counter_to_buffer(u, x - 15, y - 68);
            DrawingRoutines::draw_outlined_text(*client_buffer_dc, client_buffer_dc.get(), arrival_text(entry),
                                                {x + 11, y - 17, x + 88, y}, TEXT_CENTRED,
                                                Fonts::arial_14_semibold_font(), black, grey, true, false, false);
            const bool minor_hq = u.id == 0 && Game::is_minor_country_id(u.country_id);
            // With 3D units the flag is drawn before the unit and lies behind it; otherwise it is
            // drawn after the unit and lies on top.
            if (main.three_d_units && minor_hq)
                draw_sheet(main.three_d_flag_zoomless_surface, main.three_d_flag_zoomless_sprite_array, u.country_id,
                           37, 36, x + 15, y - 85, true);
            // A local copy, so the shift below does not change the index stored on the unit.
            int32_t frame = u.index;
            if (!main.three_d_units && Game::is_minor_country_id(u.country_id)) {
                const Country& minor = *game.country(u.country_id);
                // Moves a fully mobilised minor to its parent's block of 53 frames. With index 10
                // and parent 3, alignment 2 gives 10 + 159 = 169 and alignment 1 gives 10 + 159 -
                // 53 = 116. Other minors keep the plain index.
                if (minor.mobilization == 100 && minor.alignment == 2) frame += 53 * minor.parent_id;
                if (minor.mobilization == 100 && minor.alignment == 1) frame += 53 * minor.parent_id - 53;
            }
            draw_sheet(main.unit_zoomless_surface, main.unit_zoomless_sprite_array, frame, 77, 71, x + 9, y - 84, true);
            if (!main.three_d_units && minor_hq)
                draw_sheet(main.military_flag_zoomless_surface, main.military_flag_zoomless_sprite_array,
                           u.country_id, 34, 22, x + 32, y - 70, false);
            // The markers come after the picture so that it does not cover them.
            draw_unit_level_to_buffer(u, x + 29, y - 28);
            draw_unit_secondary_level_to_buffer(u, x + 20, y - 31);
            draw_unit_tertiary_level_to_buffer(u, x + 14, y - 37);
            draw_unit_activation_to_buffer(u, x + 73, y - 43);
        }
    }
    plat::gfx::bit_blt(*client_dc, panel.left, panel.top, panel.width(), panel.height(), client_buffer_dc.get(),
                       panel.left, panel.top, plat::gfx::SRCCOPY);
}
QZ7_DIALOG_GUARD("draw_unit_to_screen")

void ProductionQueueDialog::draw_unit_counter_to_buffer(Unit& u, int32_t x, int32_t y) try {
    // Draws into the buffer only; nothing shows until draw_unit_to_screen makes its closing copy.
    draw_counter_plate(guard_window(), *client_buffer_dc, u, x, y);
}
QZ7_DIALOG_GUARD("draw_unit_counter_to_buffer")

void ProductionQueueDialog::draw_unit_level_to_buffer(Unit& u, int32_t x, int32_t y) try {
    // The number before the position picks the level: 1 here, 2 and 3 in the next two methods.
    draw_level_marker(guard_window(), *client_buffer_dc, u, 1, x, y);
}
QZ7_DIALOG_GUARD("draw_unit_level_to_buffer")

void ProductionQueueDialog::draw_unit_secondary_level_to_buffer(Unit& u, int32_t x, int32_t y) try {
    draw_level_marker(guard_window(), *client_buffer_dc, u, 2, x, y);
}
QZ7_DIALOG_GUARD("draw_unit_secondary_level_to_buffer")

void ProductionQueueDialog::draw_unit_tertiary_level_to_buffer(Unit& u, int32_t x, int32_t y) try {
    draw_level_marker(guard_window(), *client_buffer_dc, u, 3, x, y);
}
QZ7_DIALOG_GUARD("draw_unit_tertiary_level_to_buffer")

void ProductionQueueDialog::draw_unit_activation_to_buffer(Unit& u, int32_t x, int32_t y) try {
    // Also buffer only, so a call made after the closing panel copy would not show until the next
    // one.
    draw_activation_marker(guard_window(), *client_buffer_dc, u, x, y);
}
QZ7_DIALOG_GUARD("draw_unit_activation_to_buffer")

}  // namespace qz7
