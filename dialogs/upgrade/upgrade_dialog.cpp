// The upgrade dialog's frame: the copy it works on, set-up, the complete paint, the level arrows and
// the commit that puts the upgraded copy on the map and charges the payer.
#include "dialogs/upgrade/upgrade_dialog.h"

#include "app/main_window.h"
#include "dialogs/frame/dialog_guard.h"
#include "engine/core/deep.h"
#include "engine/core/failure.h"
#include "engine/game.h"
#include "engine/records/history_steps.h"
#include "platform/ui/messages.h"

namespace qz7 {

using plat::gfx::Rect;

namespace {

// These are unit types, numbered as in the unit's id. The commit treats both apart from the rest
// when it takes away the strikes.
constexpr int32_t kArtillery = 9;
constexpr int32_t kRailGun = 10;

// The bitmap is made from the screen's context, since a fresh memory context is still monochrome
// and would give a bitmap without colour. It goes out through the parameter so that the dialog
// holds it beside the context it is selected into.
plat::gfx::DcRef make_box_buffer(const plat::gfx::Dc& screen, const Rect& r, plat::gfx::BitmapRef& bitmap) {
    plat::gfx::DcRef dc = plat::gfx::create_compatible_dc(&screen);
    bitmap = plat::gfx::create_compatible_bitmap(screen, r.width(), r.height());
    dc->select(bitmap);
    return dc;
}

// The first level of some kinds shows in the unit's picture: corps, armies and cavalry up to their
// second level, tanks and aircraft at every level.
bool picture_follows_level(int32_t type, int32_t level) {
    if (type == 2 || type == 3 || type == 7) return level <= 2;
    return type >= 12 && type <= 15;
}


}  // namespace

UpgradeDialog::UpgradeDialog(MainWindow& main) : GameDialog(main) {}
UpgradeDialog::~UpgradeDialog() = default;

// The parent of this dialog is the main window itself, so the fallback needs no further step. The
// cast is unchecked and relies on that.
MainWindow& UpgradeDialog::guard_window() {
    if (parent_window) return *parent_window;
    return static_cast<MainWindow&>(make_parent());
}

// The array is static: it is shared by every dialog of this class and outlives each of them, so a
// state set for one opening still holds at the next. Item 0 is the upgrade button, item 1 the
// cancel button.
Array<int32_t>& UpgradeDialog::button_states() {
    static Array<int32_t> states(0, 1);
    return states;
}

// The dialog works on a deep copy, so stepping levels up and down leaves the map's object alone
// until the commit, and cancelling needs no undo. One of resource and unit is set, and the other
// methods tell the cases apart by testing resource. The result is 1 after a commit, 2 after a
// cancel and 0 after a failure.
int UpgradeDialog::activate_dialog(const Ref<Object>& object) try {
    parent_window = dynamic_cast<MainWindow*>(&make_parent());
    MainWindow& main = guard_window();
    execution_path = main.execution_path();
    resource = object.as<Resource>() ? deep_copy(object.as<Resource>()) : Ref<Resource>();
    unit = object.as<Unit>() ? deep_copy(object.as<Unit>()) : Ref<Unit>();
    if (!resource && !unit) throw RuntimeFailure("The upgrade dialog takes a unit or a resource");
    // The tile is needed for a resource because commit_resource finds the payer through it.
    if (resource) tile = main.game->tile_at(main.last_resource_position_selected);
    return run();
} catch (...) {
    handle_routine_failure(guard_window(), class_name() + ": activate_dialog", std::current_exception());
    return 0;
}

// For units only. The price list is that of the unit's country_id, while the commit charges its
// control_id; the two can be different countries.
int32_t UpgradeDialog::base_cost() {
    Game& game = *guard_window().game;
    return game.country(unit->country_id)->unit_build_info->cost_array->item(unit->id);
}

void UpgradeDialog::setup_dialog() try {
    MainWindow& main = guard_window();
    if (!main.game) throw RuntimeFailure("The upgrade dialog opens over a running game only");
    Setup setup;
    setup.over_game = true;
    setup.sets_popped_up = true;
    setup.skin = "upgrade_dialog.bmp";
    setup_frame(setup);
    // The box rectangles are worked out from the arrow pair's rectangle, so the arrows are loaded
    // before the buffers are sized.
    arrows = ArrowPair::load(main, execution_path, *client_dc);
    properties_box_buffer_dc = make_box_buffer(*client_dc, properties_box_rect(), properties_box_buffer_bitmap);
    object_box_buffer_dc = make_box_buffer(*client_dc, object_box_rect(), object_box_buffer_bitmap);
    last_button_down = -1;
    last_button_highlighted = -1;
    if (resource) {
        // initial_level is the floor for the down arrows: levels the object already had cannot be
        // given back. A resource has one level, so rows 2 and 3 stay at 0.
        initial_level[1] = resource->level;
        initial_level[2] = initial_level[3] = 0;
        original_cost = 0;
    } else {
        initial_level[1] = unit->level_1, initial_level[2] = unit->level_2, initial_level[3] = unit->level_3;
        main.game->set_updated_unit_research_values(unit, false, false, base_cost());
        // The cost is read after the recalculation above, so that both ends of the later
        // subtraction come from the same reckoning. Read before it, the charge could include a
        // difference that no upgrade caused.
        original_cost = unit->cost;
    }
    // The ceilings stay at 0 until the level texts of the first paint set them.
    max_level[1] = max_level[2] = max_level[3] = 0;
    set_timer(kLostSurfaceTimer, kLostSurfacePeriod);
}
QZ7_DIALOG_GUARD("setup_dialog")

void UpgradeDialog::on_paint() try {
    MainWindow& main = guard_window();
    const Rect cover = main.client_rect();
    place_over_cover({cover.width(), cover.height()});
    // A hidden dialog, a raised error or lost surfaces end the paint before anything is drawn; the
    // window has already been placed by then.
    if (!is_visible() || main.die_error_raised || main.lost_surfaces()) return;
    if (!main.client_buffer_dc) throw RuntimeFailure("The main window has no back buffer");
    change_cursor_to_wait();
    const int32_t w = client_width(), h = client_height();
    // The picture is built from the back: the main window's buffer, then the skin, then buttons,
    // object and texts.
    plat::gfx::bit_blt(*client_buffer_dc, 0, 0, w, h, main.client_buffer_dc.get(), 0, 0, plat::gfx::SRCCOPY);
    if (dialog_bitmap) {
        const plat::gfx::DcRef skin = plat::gfx::create_compatible_dc(client_dc.get());
        skin->select(dialog_bitmap);
        plat::gfx::bit_blt(*client_buffer_dc, x0(), y0(), skin_width(), skin_height(), skin.get(), 0, 0,
                           plat::gfx::SRCCOPY);
    }
    // Both box buffers take their background at this point, with the skin in place but no object
    // or text on it. Taken later, they would hold the old picture and texts, and nothing clean
    // would be left to redraw a changed level on.
    for (auto [dc, r] : {std::pair{properties_box_buffer_dc.get(), properties_box_rect()},
                         std::pair{object_box_buffer_dc.get(), object_box_rect()}})
        plat::gfx::bit_blt(*dc, 0, 0, r.width(), r.height(), client_buffer_dc.get(), r.left, r.top,
                           plat::gfx::SRCCOPY);
    draw_button_to_buffer(0, button_states().item(0) == kUnavailable ? kUnavailable : 1);
    draw_button_to_buffer(1, 1);
    if (resource) {
        draw_resource_to_buffer();
        draw_resource_properties_text_to_buffer();
    } else {
        draw_unit_to_buffer();
        draw_unit_properties_text_to_buffer();
    }
    // The finished buffer goes to the screen in one copy. Level texts, cost, MPP and arrows are
    // drawn straight to the screen, so they must follow it or the copy would cover them.
    plat::gfx::bit_blt(*client_dc, 0, 0, w, h, client_buffer_dc.get(), 0, 0, plat::gfx::SRCCOPY);
    // The level texts set the ceilings that the cost and the arrows read.
    if (resource)
        draw_resource_level_text_to_screen();
    else
        draw_unit_level_text_to_screen();
    draw_cost_to_screen();
    draw_available_mpp_to_screen();
    draw_arrows_to_screen();
    change_cursor_to_default();
}
QZ7_DIALOG_GUARD("on_paint")

int32_t UpgradeDialog::level_of(int32_t row) const {
    // Rows 2 and 3 do not exist for a resource and read 0. For a unit, a row other than 1 or 2
    // gives the third level.
    if (resource) return row == 1 ? resource->level : 0;
    return row == 1 ? unit->level_1 : row == 2 ? unit->level_2 : unit->level_3;
}

void UpgradeDialog::draw_arrows_to_screen() try {
    if (!client_dc) return;
    for (int32_t row = 1; row <= 3; ++row) {
        const int32_t l = level_of(row), m = max_level[row], i = initial_level[row];
        const Rect r = level_arrows_rect(row);
        // With an initial level of 1 and a ceiling of 3, level 1 gets lower_idle, level 2 gets
        // both and level 3 gets upper_idle. A row whose floor and ceiling are equal also gets
        // both, although its arrows do not react.
        if ((l == m && l == i) || (i < l && l < m))
            arrows.draw(*client_dc, {r.left, r.top}, ArrowLook::both);
        else if (l == m)
            arrows.draw(*client_dc, {r.left, r.top}, ArrowLook::upper_idle);
        else if (l == i)
            arrows.draw(*client_dc, {r.left, r.top}, ArrowLook::lower_idle);
    }
}
QZ7_DIALOG_GUARD("draw_arrows_to_screen")

void UpgradeDialog::on_mouse_move(int, int x, int y) try {
    const std::vector<Rect> rects = button_rect_array();
    // The loop runs only while no button is highlighted, so moving about inside a button does not
    // redraw it again and again. An unavailable button is remembered too, but keeps its look.
    for (int32_t n = 0; n < 2 && last_button_highlighted == -1; ++n) {
        if (!mouse_on_rect(rects[static_cast<size_t>(n)], x, y)) continue;
        if (button_states().item(n) != kUnavailable) draw_button_to_screen(n, 2);
        last_button_highlighted = n;
    }
    if (last_button_highlighted != -1 && !mouse_on_rect(rects[static_cast<size_t>(last_button_highlighted)], x, y)) {
        if (button_states().item(last_button_highlighted) != kUnavailable)
            draw_button_to_screen(last_button_highlighted, 1);
        // Leaving the button also forgets the press, so dragging off it and coming back before the
        // release triggers nothing.
        last_button_down = -1;
        last_button_highlighted = -1;
    }
}
QZ7_DIALOG_GUARD("on_mouse_move")

void UpgradeDialog::on_left_button_down(int, int x, int y) try {
    MainWindow& main = guard_window();
    const std::vector<Rect> rects = button_rect_array();
    for (int32_t n = 0; n < 2; ++n) {
        // An unavailable button takes no press, and so the release finds nothing to carry out.
        if (!mouse_on_rect(rects[static_cast<size_t>(n)], x, y) || button_states().item(n) == kUnavailable) continue;
        draw_button_to_screen(n, 3);
        last_button_down = n;
        if (main.sound_effects && main.sound) main.sound->play_button_click();
    }
    // Ups of rows 1 to 3, then downs; a row that cannot move at all ignores its arrows.
    for (int32_t half = 0; half < 2; ++half)
        for (int32_t row = 1; row <= 3; ++row) {
            const Rect r = half == 0 ? level_up_arrow_rect(row) : level_down_arrow_rect(row);
            if (!mouse_on_rect(r, x, y) || initial_level[row] == max_level[row]) continue;
            const Rect pair = level_arrows_rect(row);
            // The press is recorded in the row's flag, and the level changes only at the release,
            // in on_left_button_up. Both routines must walk the same rectangles.
            arrows.press(*client_dc, {pair.left, pair.top}, half == 0 ? ArrowHalf::up : ArrowHalf::down,
                         up_arrow_down[row], down_arrow_down[row]);
            if (main.sound_effects && main.sound) main.sound->play_menu_selection();
        }
}
QZ7_DIALOG_GUARD("on_left_button_down")

void UpgradeDialog::on_left_button_double_click(int keys, int x, int y) try {
    // Windows sends a double click in place of the second press, so without this every other press
    // of a quick series would be lost.
    on_left_button_down(keys, x, y);
}
QZ7_DIALOG_GUARD("on_left_button_double_click")

void UpgradeDialog::on_left_button_up(int, int x, int y) try {
    if (last_button_down != -1) {
        // The number is kept aside because the two fields are cleared before the command runs; the
        // command may close the dialog.
        const int32_t pressed = last_button_down;
        draw_button_to_screen(pressed, 1);
        last_button_down = -1;
        last_button_highlighted = -1;
        // The command runs only if the mouse is released over the button that was pressed.
        if (mouse_on_rect(button_rect_array()[static_cast<size_t>(pressed)], x, y))
            on_menu_command(return_button_menu_constant(pressed));
    }
    if (!client_dc) return;  // the command closed the dialog
    for (int32_t half = 0; half < 2; ++half)
        for (int32_t row = 1; row <= 3; ++row) {
            bool& flag = half == 0 ? up_arrow_down[row] : down_arrow_down[row];
            if (!flag || !mouse_on_rect(half == 0 ? level_up_arrow_rect(row) : level_down_arrow_rect(row), x, y))
                continue;
            flag = false;
            step_level(row, half == 0 ? 1 : -1);
        }
    // The arrows are redrawn after the steps, since a new level can reach the floor or the ceiling
    // and call for another look.
    draw_arrows_to_screen();
}
QZ7_DIALOG_GUARD("on_left_button_up")

void UpgradeDialog::step_level(int32_t row, int32_t step) {
    const int32_t level = level_of(row);
    if (step > 0 && level >= max_level[row]) return;
    if (step < 0 && level <= initial_level[row]) return;
    const int32_t next = level + step;
    if (resource) {
        resource->set_level(next);
        draw_resource_to_buffer();
        draw_object_to_screen();
        draw_resource_level_text_to_screen();
        draw_resource_properties_text_to_buffer();
        draw_properties_to_screen();
        draw_cost_to_screen();
        return;
    }
    if (row == 1) {
        unit->set_level_1(next);
        // Both directions judge the same border between levels: going up, the level reached; going
        // down, the level left, which is next + 1. Corps going from 1 to 2 gain one index and lose
        // it again on the way back, while 2 to 3 changes nothing either way. Testing next in both
        // cases would leave the picture out of step.
        if (picture_follows_level(unit->id, step > 0 ? next : next + 1)) unit->set_index(unit->index + step);
    } else if (row == 2) {
        unit->set_level_2(next);
    } else {
        unit->set_level_3(next);
    }
    draw_unit_to_buffer();
    draw_object_to_screen();
    draw_unit_level_text_to_screen();
    // The values are recalculated after the new level is set and before the properties and the
    // cost are drawn, which would otherwise still show the former level.
    guard_window().game->set_updated_unit_research_values(unit, false, false, base_cost());
    draw_unit_properties_text_to_buffer();
    draw_properties_to_screen();
    draw_cost_to_screen();
}

int32_t UpgradeDialog::return_button_menu_constant(int32_t button) try {
    return button == 0 ? kFirstButtonCommand : button == 1 ? kFirstButtonCommand + 1 : 0;
}
QZ7_DIALOG_GUARD("return_button_menu_constant")

void UpgradeDialog::on_menu_command(int id) try {
    // IDOK does the same as the upgrade button. Which commit runs depends on whether the copy is a
    // resource.
    if (id == plat::ui::IDOK || id == kFirstButtonCommand) {
        if (resource)
            commit_resource();
        else
            commit_unit();
    } else if (id == kFirstButtonCommand + 1) {
        // Closing with 2 drops the edited copy; neither the map nor the payer's MPP has been
        // touched.
        close_dialog(2);
    }
}
QZ7_DIALOG_GUARD("on_menu_command")

void UpgradeDialog::commit_unit() {
    MainWindow& main = guard_window();
    Game& game = *main.game;
    // The charge is the growth in cost since set-up: 260 now against 200 then makes 60.
    const int32_t charge = unit->cost - original_cost;
    Country& payer = *game.country(unit->control_id);
    // Not enough MPP refuses quietly; the dialog stays.
    if (payer.mpp < charge) return;
    const Ref<Unit> current = game.unit_at(main.last_unit_position_selected);
    // A copy equal to the unit on the map is neither placed nor charged, and the unit keeps its
    // action points; the dialog still closes with 1.
    if (!current || !deep_equal(*current, *unit)) {
        // The action points are cleared only after the comparison, since doing it earlier could
        // make an unchanged unit look changed. An upgraded unit thus cannot act further with its
        // points, and only artillery and rail guns keep their strikes.
        unit->set_action_points(0);
        if (unit->id != kArtillery && unit->id != kRailGun) unit->set_strikes(0);
        main.add_unit_and_update_fog_of_war_map(unit, main.last_unit_position_selected);
        // This equals taking off the charge: 300 MPP with costs of 200 and 260 leaves 240. The
        // same 60 is added to the last entry of the upgrade history, so balance and statistics
        // stay in step.
        payer.set_mpp(payer.mpp + original_cost - unit->cost);
        history::add_to_last(*payer.losses->mpp_upgrades_spent_list, charge);
    }
    close_dialog(1);
}

void UpgradeDialog::commit_resource() {
    MainWindow& main = guard_window();
    Game& game = *main.game;
    // The price the cost line showed: the controller's, who pays.
    const int32_t charge = (resource->level - initial_level[1]) * resource_level_price();
    Country& payer = *game.country(tile->control_id);
    if (payer.mpp < charge) return;
    const Ref<Resource> current = game.resource_at(main.last_resource_position_selected);
    // As with units, an unchanged resource is neither put back nor charged, and the dialog closes
    // with 1 all the same.
    if (!current || !deep_equal(*current, *resource)) {
        const MapPosition& p = main.last_resource_position_selected;
        game.put_resource(resource, p);
        payer.set_mpp(payer.mpp - charge);
        history::add_to_last(*payer.losses->mpp_upgrades_spent_list, charge);
    }
    close_dialog(1);
}

// The contexts go before their bitmaps, because Windows does not delete a bitmap that is still
// selected into a context.
void UpgradeDialog::release_resources() {
    properties_box_buffer_dc.reset();
    object_box_buffer_dc.reset();
    arrows.release();
    properties_box_buffer_bitmap.reset();
    object_box_buffer_bitmap.reset();
}

void UpgradeDialog::on_destroy() {
    // The dialog's own buffers and arrows are freed before the base class takes down the rest.
    release_resources();
    GameDialog::on_destroy();
}

// ---- Layout: every rectangle from the skin centred in the client area.

Rect UpgradeDialog::level_arrows_rect(int32_t row) const {
    // Entry 0 is a filler so that rows can count from 1; they lie 37 pixels apart. A row outside 1
    // to 3 is treated as row 1. Most of the layout below hangs on these rectangles, so moving a
    // top also moves texts, boxes and cost lines.
    static constexpr int32_t tops[4] = {0, 159, 196, 233};
    return arrows.pair_rect({x0() + 29, y0() + tops[row < 1 || row > 3 ? 1 : row]});
}
Rect UpgradeDialog::level_up_arrow_rect(int32_t row) const {
    const Rect a = level_arrows_rect(row);
    return arrows.up_rect({a.left, a.top});
}
Rect UpgradeDialog::level_down_arrow_rect(int32_t row) const {
    const Rect a = level_arrows_rect(row);
    return arrows.down_rect({a.left, a.top});
}
Rect UpgradeDialog::level_text_rect(int32_t row) const {
    const Rect a = level_arrows_rect(row);
    return {a.right + 5, a.top + 7, a.right + 305, a.top + 24};
}
Rect UpgradeDialog::upgrade_button_rect() const {
    // The two buttons mirror each other about the centre, each 100 pixels wide, with 10 between
    // them.
    const int32_t c = client_width() / 2, b = client_height() / 2 + skin_height() / 2;
    return {c - 105, b - 58, c - 5, b - 22};
}
Rect UpgradeDialog::cancel_button_rect() const {
    const int32_t c = client_width() / 2, b = client_height() / 2 + skin_height() / 2;
    return {c + 5, b - 58, c + 105, b - 22};
}
Rect UpgradeDialog::object_box_rect() const {
    const Rect a = level_arrows_rect(1);
    // The size is fixed at 319 by 81 wherever the dialog lies, so the buffer made at set-up keeps
    // fitting.
    return {a.left - 5, a.top - 98, a.left + 314, a.top - 17};
}
Rect UpgradeDialog::properties_box_rect() const {
    const Rect a = level_arrows_rect(1);
    // This box, too, has a fixed size, 442 by 279. Its sides follow the client area's centre,
    // while its top follows the first arrow row.
    return {client_width() / 2 - 30, a.top - 94, client_width() / 2 + 412, a.top + 185};
}
int32_t UpgradeDialog::unit_x() const {
    const Rect a = level_arrows_rect(1);
    return a.left + a.width() / 2;
}
Rect UpgradeDialog::unit_text_rect() const {
    const Rect a = level_arrows_rect(1);
    return {unit_x() + 58, a.top - 93, unit_x() + 318, a.top - 76};
}
Rect UpgradeDialog::unit_experience_medals_rect() const {
    const Rect t = unit_text_rect();
    return {t.left, t.bottom, t.left + 300, t.bottom + 17};
}
Rect UpgradeDialog::cost_rect() const {
    const Rect c = level_arrows_rect(3);
    return {c.left, c.bottom + 22, c.left + 300, c.bottom + 39};
}
Rect UpgradeDialog::available_mpp_rect() const {
    const Rect c = cost_rect();
    return {c.left, c.bottom + 2, c.left + 300, c.bottom + 19};
}
Rect UpgradeDialog::resource_text_rect(int32_t line) const {
    const int32_t l = x0() + 162, t = y0() + 69;
    if (line == 1) return {l, t, l + 240, t + 17};
    if (line == 2) return {l, t + 17, l + 300, t + 34};
    // Any line other than 1 or 2 is the third, set off from the second by a gap of 8 pixels.
    return {l, t + 42, l + 300, t + 59};
}

// The sheet's cells run down each column from a first cell; a few rows leave a gap above them.
Rect UpgradeDialog::properties_label_rect(int32_t column, int32_t row) const {
    const int32_t c = client_width() / 2, top = level_arrows_rect(1).top - 94;
    const int32_t left = column == 1 ? c - 30 : c + 177, right = column == 1 ? c + 127 : c + 334;
    // Rows are 17 pixels high and count from 1, with one extra pixel from row 5 on: row 4 starts
    // at 51, row 5 at 69.
    const int32_t y = top + 17 * (row - 1) + (row >= 5 ? 1 : 0);
    return {left, y, right, y + 17};
}
Rect UpgradeDialog::properties_value_rect(int32_t column, int32_t row) const {
    const int32_t c = client_width() / 2, top = level_arrows_rect(1).top - 94;
    const int32_t left = column == 1 ? c + 135 : c + 342, right = column == 1 ? c + 170 : c + 377;
    // The second value column has no gap: its lower rows sit one pixel above their labels.
    const int32_t y = top + 17 * (row - 1) + (row >= 5 && column == 1 ? 1 : 0);
    return {left, y, right, y + 17};
}
Rect UpgradeDialog::properties_lower_label_rect(int32_t column, int32_t row) const {
    const int32_t c = client_width() / 2, top = level_arrows_rect(1).top + 59;
    // Entry 0 is a filler, and the row must lie within 1 to 6, as it is not checked. Row 5 starts
    // 36 pixels below row 4, twice the usual step, which leaves an empty line between them.
    static constexpr int32_t tops[7] = {0, 0, 18, 36, 54, 90, 109};
    const int32_t left = column == 1 ? c - 30 : c + 177, right = column == 1 ? c + 127 : c + 334;
    return {left, top + tops[row], right, top + tops[row] + 17};
}
Rect UpgradeDialog::properties_lower_value_rect(int32_t column, int32_t row) const {
    const Rect label = properties_lower_label_rect(column, row);
    const int32_t c = client_width() / 2;
    int32_t left = c + 135, right = c + 180;
    // Values take their height from the label, so the two stay level. In the second column the
    // width depends on the row: 65 pixels for row 1, 45 for row 2 and 70 for the others.
    if (column == 2) left = c + 342, right = row == 1 ? c + 407 : row == 2 ? c + 387 : c + 412;
    return {left, label.top, right, label.bottom};
}

}  // namespace qz7
