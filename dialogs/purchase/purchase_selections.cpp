// How the purchase dialog is worked: its three selection lists, the flags and list rows, the level and
// page arrows, and the typed name.
#include "app/main_window.h"
#include "dialogs/frame/dialog_guard.h"
#include "dialogs/production/production_dialog.h"
#include "dialogs/purchase/purchase_unit_dialog.h"
#include "engine/game.h"
#include "platform/ui/window_system.h"

namespace qz7 {

using plat::gfx::Rect;

namespace {

// Highest type id offered. initialize_unit_list counts from 0 up to and including it, so a
// country's limit array must hold at least 21 entries.
constexpr int32_t kLastOfferedType = 20;

// Hands back a reference, so step_level changes the unit itself through it. A line other than 1 or
// 2 means the third level.
int32_t& level_of(Unit& u, int32_t line) {
    return line == 1 ? u.level_1 : line == 2 ? u.level_2 : u.level_3;
}

// The counter picture follows the first level: the lower levels of corps, armies and cavalry and
// every level of tank groups, air fleets and bombers have pictures of their own.
bool first_level_moves_picture(int32_t type, int32_t new_level, int32_t up_to) {
    // new_level is the level after the step. step_level passes 2 as up_to when raising and 1 when
    // lowering, so both directions turn at the same place: for type 2, going from 1 to 2 moves the
    // picture on and 2 to 1 moves it back, while 2 to 3 and 3 to 2 leave it alone.
    if (type == 2 || type == 3 || type == 7) return new_level <= up_to;
    return type >= 12 && type <= 15;
}

std::string without_last(const std::string& text) {
    return text.empty() ? text : text.substr(0, text.size() - 1);
}

}  // namespace

int32_t PurchaseUnitDialog::position_of(const List<int32_t>& list, int32_t value) const {
    return list.index_of(value);
}

void PurchaseUnitDialog::play_selection() {
    MainWindow& main = guard_window();
    if (main.sound_effects && main.sound) main.sound->play_menu_selection();
}

// During play only majors of the side whose turn it is are listed; once the game is over both
// sides are.
void PurchaseUnitDialog::initialize_major_country_list() try {
    major_country_list.wipe_out();
    Game& game = *guard_window().game;
    const Campaign& c = *game.campaign;
    if (!c.game_over) {
        const int32_t side = c.axis_turn ? 1 : 2;
        for (int32_t id = 1; id <= 8; ++id) {
            const Country& major = *game.country(id);
            if (major.alignment != side) continue;
            // A surrendered major stays listed while it still has an active minor, because that
            // minor is reached through its parent's flag.
            if (!major.surrendered || game.has_active_minor(id)) major_country_list.extend(id);
        }
        return;
    }
    // After the game side 2 comes before side 1, with ids rising within each side, and surrender
    // is not looked at.
    for (int32_t side : {2, 1})
        for (int32_t id = 1; id <= 8; ++id)
            if (game.country(id)->alignment == side) major_country_list.extend(id);
}
QZ7_DIALOG_GUARD("initialize_major_country_list")

void PurchaseUnitDialog::initialize_country_list() try {
    // Emptied before the early return, so no row of an earlier major survives.
    country_list.wipe_out();
    // No major listed: nothing to choose from.
    if (last_major_selected == 0) return;
    Game& game = *guard_window().game;
    const Campaign& c = *game.campaign;
    // During play a surrendered major is left out of its own list, so the first row may be a
    // minor.
    if (!game.country(last_major_selected)->surrendered || c.game_over) country_list.extend(last_major_selected);
    const int32_t side = c.axis_turn ? 1 : 2;
    for (int32_t id = 10; id <= 65; ++id) {
        const Country& minor = *game.country(id);
        // A minor qualifies only at a mobilization of exactly 100, on the side to move, not
        // surrendered and with the selected major as its parent.
        if (minor.alignment == side && minor.mobilization == 100 && !minor.surrendered &&
            minor.parent_id == last_major_selected)
            country_list.extend(id);
    }
}
QZ7_DIALOG_GUARD("initialize_country_list")

void PurchaseUnitDialog::initialize_unit_list() try {
    unit_list.wipe_out();
    if (last_country_selected == 0) return;
    const Array<int32_t>& limits = *guard_window().game->country(last_country_selected)->unit_build_info->limit_array;
    // A limit of 0 still lists the type; only a negative one hides it. Limits of 0, -1 and 3 for
    // types 0, 1 and 2 list types 0 and 2.
    for (int32_t t = 0; t <= kLastOfferedType; ++t)
        if (limits.item(t) >= 0) unit_list.extend(t);
}
QZ7_DIALOG_GUARD("initialize_unit_list")

bool PurchaseUnitDialog::purchasing_destroyed_unit(int32_t i) try {
    // i counts from 1 over the whole name list, not over the visible page. An index out of range,
    // or no unit, answers false.
    if (name_data_list.is_empty() || !unit || i < 1 || i > name_data_list.count()) return false;
    return offered_name(name_data_list.i_th(i)).find('*') != std::string::npos;
}
QZ7_DIALOG_GUARD("purchasing_destroyed_unit")

int32_t PurchaseUnitDialog::row_at(const Rect& first_row, int32_t rows, int x, int y) const {
    // Moves the first row's rectangle down by its own height for each row. With a first row from
    // 100 to 120, row 3 is tested from 140 to 160. The answer counts from 1, and 0 means no row
    // was hit.
    for (int32_t i = 1; i <= rows; ++i) {
        Rect r = first_row;
        r.top += (i - 1) * first_row.height();
        r.bottom += (i - 1) * first_row.height();
        if (mouse_on_rect(r, x, y)) return i;
    }
    return 0;
}

// Shared by flag and country clicks. last_country_selected must already be set, since the type
// list is built from it.
void PurchaseUnitDialog::reset_unit_types() {
    initialize_unit_list();
    last_unit_selected = unit_list.is_empty() ? 0 : unit_list.first();
    button_states().put(unit_list.is_empty() ? kDisabled : 0, 0);
    draw_unit_list_text_to_buffer();
    // Unit rows are highlighted counting from 0, country rows from 1.
    draw_unit_highlight_box_to_buffer(0);
    draw_unit_list_to_screen();
    name_list_offset = 0;
    last_name_selected = 1;
    // draw_unit_to_screen builds a new unit only when there is none or the type differs. Dropping
    // it here keeps the former country's unit from being reused when both countries start with the
    // same type.
    unit = Ref<Unit>();
}

// The sections run one after another with no return between them, so each sees the lists and
// selections as the sections before it left them.
void PurchaseUnitDialog::on_left_button_down(int keys, int x, int y) try {
    // 1. Buttons, unless disabled.
    const std::vector<Rect> buttons = button_rect_array();
    for (int32_t n = 0; n < 3; ++n) {
        if (!mouse_on_rect(buttons[static_cast<size_t>(n)], x, y) || button_states().item(n) == kDisabled) continue;
        draw_button_to_screen(n, 3);
        // Kept for on_left_button_up, which runs the command only if the release is on the same
        // button.
        last_button_down = n;
        MainWindow& main = guard_window();
        if (main.sound_effects && main.sound) main.sound->play_button_click();
    }
    // 2. Flags.
    const std::vector<Rect> flags = flag_rect_array();
    for (int32_t i = 1; i <= major_country_list.count() && i <= static_cast<int32_t>(flags.size()); ++i) {
        const int32_t major = major_country_list.i_th(i);
        // A click on the flag already selected is ignored, so it does not throw away the unit and
        // the levels set on it.
        if (!mouse_on_rect(flags[static_cast<size_t>(i - 1)], x, y) || major == last_major_selected) continue;
        // Must come before last_major_selected changes, as the old flag is found through it.
        draw_unhighlight_flag(position_of(major_country_list, last_major_selected));
        draw_highlight_flag(i);
        last_major_selected = major;
        // The order follows the dependencies: the country list needs the new major, and the type
        // list in reset_unit_types needs the new country.
        initialize_country_list();
        last_country_selected = country_list.is_empty() ? 0 : country_list.first();
        draw_country_list_text_to_buffer();
        draw_country_highlight_box_to_buffer(1);
        draw_country_list_to_screen();
        reset_unit_types();
        if (!unit_list.is_empty()) draw_unit_to_screen();
        draw_available_mpp_text_to_screen();
        play_selection();
    }
    // 3. Country rows.
    if (mouse_on_rect(country_list_rect(), x, y)) {
        const int32_t i = row_at(country_row_rect(), country_list.count(), x, y);
        if (i > 0 && country_list.i_th(i) != last_country_selected) {
            // The old highlight is erased while last_country_selected still names its row.
            erase_country_highlight_box_on_buffer(position_of(country_list, last_country_selected));
            draw_country_highlight_box_to_buffer(i);
            draw_country_list_to_screen();
            last_country_selected = country_list.i_th(i);
            reset_unit_types();
            if (!unit_list.is_empty()) draw_unit_to_screen();
            play_selection();
        }
    }
    // 5. Unit type rows.
    if (mouse_on_rect(unit_list_rect(), x, y) && !major_country_list.is_empty()) {
        const int32_t i = row_at(unit_row_rect(), unit_list.count(), x, y);
        if (i > 0 && unit_list.i_th(i) != last_unit_selected) {
            // List positions count from 1 and unit rows from 0, hence the subtraction.
            erase_unit_highlight_box_on_buffer(position_of(unit_list, last_unit_selected) - 1);
            draw_unit_highlight_box_to_buffer(i - 1);
            draw_unit_list_to_screen();
            // The unit's id now differs from the selection, which makes draw_unit_to_screen build
            // the new type from its template.
            last_unit_selected = unit_list.i_th(i);
            name_list_offset = 0;
            last_name_selected = 1;
            draw_unit_to_screen();
            play_selection();
        }
    }
    // 6. Name rows of the visible page.
    if (mouse_on_rect(name_list_rect(), x, y) && !major_country_list.is_empty()) {
        // The last page may be short: with 23 names, 10 to a page and an offset of 20, only 3 rows
        // can be hit.
        const int32_t rows = std::min(max_names_listable, name_data_list.count() - name_list_offset);
        const int32_t i = row_at(name_row_rect(), rows, x, y);
        if (i > 0 && name_list_offset + i != last_name_selected) {
            // The selection is an index into the whole list: row 4 at an offset of 10 is name 14.
            // The type is unchanged, so the unit keeps its levels through the redraw.
            last_name_selected = name_list_offset + i;
            draw_unit_to_screen();
            play_selection();
        }
    }
    // 7. Arrows.
    press_arrows(x, y);
    (void)keys;
}
QZ7_DIALOG_GUARD("on_left_button_down")

void PurchaseUnitDialog::on_left_button_double_click(int keys, int x, int y) try {
    // Windows reports the second press of a fast pair as a double click. Treating it as a plain
    // press lets quick clicks on an arrow all count.
    on_left_button_down(keys, x, y);
}
QZ7_DIALOG_GUARD("on_left_button_double_click")

bool PurchaseUnitDialog::press_arrows(int x, int y) {
    if (!unit || !client_dc) return false;
    const int32_t n = name_data_list.count(), m = max_names_listable;
    // Rounds up: 23 names at 10 a page give 32 / 10 = 3 pages.
    const int32_t pages = m > 0 ? (n + m - 1) / m : 1;
    struct Arrow {
        Rect rect;
        bool acts;
        bool up;
        bool* flag;
    };
    // The page arrows act only if there is a page to go to. With 23 names at 10 a page, offset 10
    // allows both directions, 0 only down and 20 only up.
    const Arrow arrow_list[] = {
        {level_1_up_arrow_rect(), unit->level_1 < max_level_1, true, &up_arrow1_down},
        {level_2_up_arrow_rect(), unit->level_2 < max_level_2, true, &up_arrow2_down},
        {level_3_up_arrow_rect(), unit->level_3 != max_level_3, true, &up_arrow3_down},
        {name_page_up_arrow_rect(), m < n && m <= name_list_offset, true, &up_arrow4_down},
        {level_1_down_arrow_rect(), unit->level_1 > 0, false, &down_arrow1_down},
        {level_2_down_arrow_rect(), unit->level_2 > 0, false, &down_arrow2_down},
        {level_3_down_arrow_rect(), unit->level_3 > 0, false, &down_arrow3_down},
        {name_page_down_arrow_rect(), m < n && name_list_offset / m + 1 < pages, false, &down_arrow4_down},
    };
    bool pressed = false;
    for (const Arrow& a : arrow_list) {
        if (!mouse_on_rect(a.rect, x, y) || !a.acts) continue;
        const plat::gfx::BitmapRef& look = a.up ? arrows.small_down_arrowa : arrows.small_down_arrowb;
        // Without a picture only the drawing is skipped; the flag is still set and the release
        // still works.
        if (look) {
            const plat::gfx::DcRef dc = plat::gfx::create_compatible_dc(client_dc.get());
            dc->select(look);
            plat::gfx::bit_blt(*client_dc, a.rect.left, a.rect.top, look->width(), look->height(), dc.get(), 0, 0,
                               plat::gfx::SRCCOPY);
        }
        *a.flag = true;
        play_selection();
        pressed = true;
    }
    return pressed;
}

std::vector<GameDialog::WheelList> PurchaseUnitDialog::wheel_lists() {
    if (!unit || major_country_list.is_empty()) return {};
    return {{plat::gfx::unite(name_list_rect(), name_page_arrows_rect()),
             PagedList{name_data_list.count(), max_names_listable, name_list_offset}, [this](int32_t offset) {
                 // Turning the wheel selects the first name of the new page, as the page arrows
                 // do.
                 name_list_offset = offset;
                 last_name_selected = name_list_offset + 1;
                 draw_unit_to_screen();
                 draw_arrows_to_screen();
                 play_selection();
             }}};
}

void PurchaseUnitDialog::step_level(int32_t line, int32_t step) {
    int32_t& level = level_of(*unit, line);
    // Raising stops at the maximum found by draw_unit_level_text_to_buffer, lowering at the
    // template's own level. With an initial level of 1 and a maximum of 3, the level moves between
    // 1 and 3.
    const int32_t bound = step > 0 ? (line == 1 ? max_level_1 : line == 2 ? max_level_2 : max_level_3)
                                   : (line == 1 ? initial_level_1 : line == 2 ? initial_level_2 : initial_level_3);
    if (step > 0 ? level >= bound : level <= bound) return;
    level += step;
    if (line == 1 && first_level_moves_picture(unit->id, level, step > 0 ? 2 : 1)) unit->set_index(unit->index + step);
    draw_unit_to_screen();
}

void PurchaseUnitDialog::release_arrows(int x, int y) {
    const int32_t n = name_data_list.count(), m = max_names_listable;
    const int32_t pages = m > 0 ? (n + m - 1) / m : 1;
    // Clears the flag as it answers, so one press gives one step. A release counts only on an
    // arrow whose flag was set by a press.
    auto released = [&](bool& flag, const Rect& r) {
        if (!flag || !mouse_on_rect(r, x, y)) return false;
        flag = false;
        return true;
    };
    if (released(up_arrow1_down, level_1_up_arrow_rect()) && unit) step_level(1, 1);
    if (released(up_arrow2_down, level_2_up_arrow_rect()) && unit) step_level(2, 1);
    if (released(up_arrow3_down, level_3_up_arrow_rect()) && unit) step_level(3, 1);
    if (released(up_arrow4_down, name_page_up_arrow_rect()) && m < n && m <= name_list_offset) {
        name_list_offset -= m;
        last_name_selected = name_list_offset + 1;
        draw_unit_to_screen();
    }
    if (released(down_arrow1_down, level_1_down_arrow_rect()) && unit) step_level(1, -1);
    if (released(down_arrow2_down, level_2_down_arrow_rect()) && unit) step_level(2, -1);
    if (released(down_arrow3_down, level_3_down_arrow_rect()) && unit) step_level(3, -1);
    if (released(down_arrow4_down, name_page_down_arrow_rect()) && m < n && name_list_offset / m + 1 < pages) {
        // From offset 10 with 10 to a page, the offset becomes 20 and name 21 is selected.
        name_list_offset += m;
        last_name_selected = name_list_offset + 1;
        draw_unit_to_screen();
    }
}

void PurchaseUnitDialog::on_left_button_up(int keys, int x, int y) try {
    if (last_button_down != -1) {
        const int32_t pressed = last_button_down;
        draw_button_to_screen(pressed, 1);
        const std::vector<Rect> rects = button_rect_array();
        // Letting go outside the button cancels the command.
        if (mouse_on_rect(rects[static_cast<size_t>(pressed)], x, y))
            on_menu_command(return_button_menu_constant(pressed));
        last_button_down = -1;
        last_button_highlighted = -1;
        // The third button ends the dialog and releases everything drawn on.
        if (!client_dc) return;
    }
    // Until painted is set, a release does nothing further here. It sets the flag once the dialog
    // exists and no production dialog is visible, and the arrows respond from the next release on.
    if (!painted) {
        if (exists() && !(production_dialog() && production_dialog()->exists() && production_dialog()->is_visible()))
            painted = true;
        return;
    }
    release_arrows(x, y);
    // Drawn after the step, so the arrows follow the new level and page.
    if (!major_country_list.is_empty()) draw_arrows_to_screen();
    (void)keys;
}
QZ7_DIALOG_GUARD("on_left_button_up")

void PurchaseUnitDialog::notify(plat::ui::Control& control, int) try {
    const Rect r = window_rect();
    if (r.width() == 1 || r.height() == 1 || !painted || &control != edit) return;
    // A destroyed unit's name keeps its mark and is not edited.
    if (name.find('*') != std::string::npos) return;
    const std::string typed = edit->get_text();
    // The asterisk marks destroyed units, so one typed at the end is taken off again: "Ajax*"
    // becomes "Ajax".
    if (!typed.empty() && typed.back() == '*') edit->set_text(without_last(typed));
    // name carries a trailing underscore that the edit control does not hold: "Hood" is kept as
    // "Hood_".
    name = edit->get_text() + "_";
    const int end = static_cast<int>(edit->get_text().size());
    edit->set_sel(end, end);
    draw_name_entry(" " + name, false);
}
QZ7_DIALOG_GUARD("notify")

}  // namespace qz7
