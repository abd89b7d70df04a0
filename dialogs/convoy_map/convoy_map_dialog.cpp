// The convoy map's frame: set-up over the map overview with the snapshot of the convoys, the complete
// paint, the flag that selects a country, the share arrows that change the engine's own convoy, and
// closing.
#include "dialogs/convoy_map/convoy_map_dialog.h"

#include "app/main_window.h"
#include "dialogs/frame/dialog_guard.h"
#include "engine/core/deep.h"
#include "engine/core/failure.h"
#include "engine/game.h"

namespace qz7 {

using plat::gfx::Rect;

namespace {

constexpr int kCloseCommand = 40001;

}  // namespace

ConvoyMapDialog::ConvoyMapDialog(GameDialog& parent) : OverviewMapDialog(parent) {}
ConvoyMapDialog::~ConvoyMapDialog() = default;

bool ConvoyMapDialog::axis_turn() {
    return guard_window().game->campaign->axis_turn;
}

Array<std::string> ConvoyMapDialog::season_names() {
    return guard_window().season_names();
}

void ConvoyMapDialog::setup_dialog() try {
    // This comes first because the sheets below are loaded for the window's client_dc.
    MainWindow& main = setup_map_frame("convoy_map_dialog.bmp", "The convoy map");
    arrows = ArrowPair::load(main, execution_path, *client_dc);
    const std::optional<std::string> fleets = main.bitmap_path("activation_sprites.bmp");
    // A sheet missing from the bitmap list ends the set-up with a failure that names the file,
    // before the empty path could be used.
    if (!fleets) throw RuntimeFailure("\"activation_sprites.bmp\" is not in the bitmap list");
    activation_sprites.dc = plat::gfx::create_compatible_dc(client_dc.get());
    activation_sprites.bitmap = load_compatible_bitmap(*client_dc, execution_path + *fleets);
    activation_sprites.dc->select(activation_sprites.bitmap);
    // The sheet is cut into cells of 18 by 21 pixels, and the fleets are later picked from it by
    // country id.
    activation_sprites.sprites =
        SpriteArray::make(activation_sprites.bitmap->width(), activation_sprites.bitmap->height(), 18, 21);
    flag_highlights = load_sheet(main, execution_path, *client_dc, "flag_highlight_sprites.bmp", 47, 34, SkinList::base);
    make_box_buffer();
    last_button_down = -1;
    last_button_highlighted = -1;
    // -1 stands for no selected country. Code that indexes by this value has to test for it first.
    last_flag_highlighted = -1;
    flag_highlighted = false;
    up_arrow_down = false;
    down_arrow_down = false;
    // There are 66 entries so that ids 1 to 65 index directly. This is where the failure marks of
    // an earlier opening are dropped.
    failed_full_convoy_array.assign(66, false);
    flag_rect_array.assign(66, Rect{});
    Game& game = *main.game;
    // The routes compare sea areas in the map that ignores blocking tiles and ports.
    game.set_naval_connection_map(game.naval_connection_map_without_blocking_tiles_and_ports);
    take_convoy_snapshot();
    set_timer(kLostSurfaceTimer, kLostSurfacePeriod);
}
QZ7_DIALOG_GUARD("setup_dialog")

void ConvoyMapDialog::take_convoy_snapshot() {
    Game& game = *guard_window().game;
    // The list is emptied first, or each new snapshot would add the convoys a second time.
    convoy_event_list.wipe_out();
    // Inactive convoys come first, which decides two things: shown_convoy finds a country's
    // waiting convoy before its running one, and the routes of active convoys are drawn over the
    // inactive ones.
    for (const Ref<List<Ref<ConvoyEvent>>>& list : {game.inactive_convoy_event_list, game.active_convoy_event_list}) {
        if (!list) continue;
        // The copies are detached from the game, so a new share set on the engine's convoy is not
        // seen in them until the next snapshot.
        const Ref<List<Ref<ConvoyEvent>>> copy = deep_copy(list);
        for (const Ref<ConvoyEvent>& e : *copy) convoy_event_list.extend(e);
    }
}

// This returns the engine's own object, not a copy, so setting its percentage changes the game.
// Drawing the route and the arrows uses shown_convoy instead.
Ref<ConvoyEvent> ConvoyMapDialog::selected_convoy() {
    Game& game = *guard_window().game;
    if (!game.active_convoy_event_list) return {};
    for (const Ref<ConvoyEvent>& e : *game.active_convoy_event_list)
        if (e && e->country_id == last_flag_highlighted) return e;
    return {};
}

Ref<ConvoyEvent> ConvoyMapDialog::shown_convoy() {
    for (const Ref<ConvoyEvent>& e : convoy_event_list)
        if (e && e->country_id == last_flag_highlighted) return e;
    return {};
}

// The side is tested on the selected country and the mobilization on the convoy, so the caller
// must pass the convoy of that country. Both mouse handlers ask here before they touch a share.
bool ConvoyMapDialog::may_change(const ConvoyEvent& convoy) {
    const Country& selected = country(last_flag_highlighted);
    return selected.alignment == (axis_turn() ? 1 : 2) && Game::is_major_country_id(last_flag_highlighted) &&
           mobilization_condition(convoy);
}

void ConvoyMapDialog::on_paint() try {
    if (!compose_over_overview()) return;
    // The selection frame goes straight to the window and therefore has to follow the composed
    // picture. The hint takes its turn when no country is selected.
    if (last_flag_highlighted != -1)
        draw_highlight_flag();
    else
        draw_hint_text();
    set_country_tips();
    change_cursor_to_default();
}
QZ7_DIALOG_GUARD("on_paint")

void ConvoyMapDialog::draw_buffered_contents() {
    // The order sets the layers: the map at the bottom, then the routes, the yellow route over
    // them, the fleets, and the flags on top, so that a flag stays visible where a route starts at
    // it.
    keep_clock_and_box();
    draw_map_to_buffer();
    draw_convoys_to_buffer();
    if (last_flag_highlighted != -1) {
        draw_convoy_text_to_buffer();
        draw_highlighted_convoy_to_buffer();
    }
    draw_activation_sprites_to_buffer();
    draw_flags_to_buffer();
}

void ConvoyMapDialog::draw_hint_text() {
    draw_hint("#CONVOY_MAP_TEXT_7=", hint_text_rect());
}

void ConvoyMapDialog::show_buffer() {
    plat::gfx::bit_blt(*client_dc, 0, 0, client_width(), client_height(), client_buffer_dc.get(), 0, 0,
                       plat::gfx::SRCCOPY);
}

// Drawing the map again is what removes an earlier yellow route. The whole buffer is then shown,
// so the box must already be up to date in it, and a selected flag has to be framed again
// afterwards.
void ConvoyMapDialog::redraw_map_area(bool highlighted) {
    draw_map_to_buffer();
    draw_convoys_to_buffer();
    if (highlighted) draw_highlighted_convoy_to_buffer();
    draw_activation_sprites_to_buffer();
    draw_flags_to_buffer();
    show_buffer();
}

void ConvoyMapDialog::on_left_button_down(int keys, int x, int y) try {
    GameDialog::on_left_button_down(keys, x, y);
    MainWindow& main = guard_window();
    auto menu_sound = [&main]() {
        if (main.sound_effects && main.sound) main.sound->play_menu_selection();
    };
    if (last_button_down == -1) {
        flag_highlighted = false;
        // The loop stops at the first hit, so where flags overlap the lowest country id is
        // selected.
        for (int32_t i = 1; i <= 65 && !flag_highlighted; ++i) {
            if (!mouse_on_rect(flag_rect(i), x, y)) continue;
            if (last_flag_highlighted != -1) {
                restore_box_background();
                show_buffer();
                last_flag_highlighted = -1;
            }
            // The selection is set before any drawing because the text, the arrows and the yellow
            // route all read it.
            last_flag_highlighted = i;
            draw_convoy_text_to_buffer();
            redraw_map_area(true);
            draw_highlight_flag();
            flag_highlighted = true;
            menu_sound();
        }
        // A click outside the flags and the box drops the selection in the same way as a right
        // click. Clicks inside the box are left alone, since the arrows are there.
        if (!flag_highlighted && !mouse_on_rect(text_box_rect(), x, y)) on_right_button_down(keys, x, y);
    }
    if (last_flag_highlighted == -1) return;
    const Ref<ConvoyEvent> convoy = selected_convoy();
    if (!convoy || !may_change(*convoy)) return;
    const plat::gfx::Point corner{arrows_rect().left, arrows_rect().top};
    // A press only shows the arrow held down and notes it; the share changes on release. At the
    // maximum the upper arrow takes no press, and at 0 the lower one takes none.
    if (mouse_on_rect(up_arrow_rect(), x, y) && convoy->percentage != convoy->max_percentage) {
        // press wants a flag for each half. The throwaway keeps the other arrow's own flag as it
        // was.
        bool unused = false;
        arrows.press(*client_dc, corner, ArrowHalf::up, up_arrow_down, unused);
        menu_sound();
    }
    if (mouse_on_rect(down_arrow_rect(), x, y) && convoy->percentage != 0) {
        bool unused = false;
        arrows.press(*client_dc, corner, ArrowHalf::down, unused, down_arrow_down);
        menu_sound();
    }
}
QZ7_DIALOG_GUARD("on_left_button_down")

void ConvoyMapDialog::on_left_button_up(int keys, int x, int y) try {
    GameDialog::on_left_button_up(keys, x, y);
    // The base handler runs first and may have closed the box, so the window and its drawing
    // surface are tested before going on.
    if (!exists() || !client_dc || last_flag_highlighted == -1) return;
    const Ref<ConvoyEvent> convoy = selected_convoy();
    if (!convoy || !may_change(*convoy)) return;
    // A press flag stays until a release inside its own arrow, wherever that press was made; the
    // bounds are tested again here, so the share never leaves them.
    int32_t step = 0;
    if (up_arrow_down && mouse_on_rect(up_arrow_rect(), x, y)) {
        up_arrow_down = false;
        // If the share already stands at its maximum, the press flag is cleared but step stays 0
        // and nothing changes.
        if (convoy->percentage < convoy->max_percentage) step = 1;
    } else if (down_arrow_down && mouse_on_rect(down_arrow_rect(), x, y)) {
        down_arrow_down = false;
        if (convoy->percentage > 0) step = -1;
    }
    if (step == 0) return;
    // This sets the engine's convoy. The snapshot follows before the drawing, because the text
    // reads the game's list while the arrows read the copies.
    convoy->set_percentage(convoy->percentage + step);
    take_convoy_snapshot();
    draw_convoy_text_to_buffer();
    draw_convoy_text_to_screen();
}
QZ7_DIALOG_GUARD("on_left_button_up")

void ConvoyMapDialog::on_right_button_down(int, int, int) try {
    if (last_flag_highlighted == -1 || !client_dc) return;
    restore_box_background();
    // The false leaves out the yellow route, as the selection is not reset until the drawing is
    // done.
    redraw_map_area(false);
    draw_hint_text();
    last_flag_highlighted = -1;
    flag_highlighted = false;
}
QZ7_DIALOG_GUARD("on_right_button_down")

void ConvoyMapDialog::on_menu_command(int id) try {
    // Both commands close with result 1.
    if (id == 1 || id == kCloseCommand) close_dialog(1);
}
QZ7_DIALOG_GUARD("on_menu_command")

void ConvoyMapDialog::release_resources() {
    activation_sprites.release();
    arrows.release();
    release_map_resources();
}

void ConvoyMapDialog::on_destroy() {
    release_resources();
    country_tip.reset();
    GameDialog::on_destroy();
}

// ---- Layout

Rect ConvoyMapDialog::hint_text_rect() const {
    // The text lines are 17 pixels high and measured up from the skin's lower edge. With a window
    // 1080 high and a skin of 900, bottom() is 540 + 450 = 990 and the hint spans 894 to 911.
    return {x0(), bottom() - 96, center_x(), bottom() - 79};
}

Rect ConvoyMapDialog::convoy_name_rect() const {
    return {x0(), bottom() - 120, center_x(), bottom() - 103};
}

Rect ConvoyMapDialog::convoy_mpp_text_rect() const {
    // The lines hang on each other: moving the name also moves the MPP line, 10 pixels below it,
    // and the share line under that.
    const Rect n = convoy_name_rect();
    return {n.left, n.bottom + 10, n.right, n.bottom + 27};
}

Rect ConvoyMapDialog::convoy_percentage_text_rect() const {
    const Rect m = convoy_mpp_text_rect();
    return {m.left, m.bottom, m.right, m.bottom + 17};
}

Rect ConvoyMapDialog::arrows_rect() const {
    // The same corner is given for the pair and for each half, so all three must change together,
    // or clicks would miss the arrows as drawn.
    return arrows.pair_rect({x0() + 200, bottom() - 87});
}

Rect ConvoyMapDialog::up_arrow_rect() const {
    return arrows.up_rect({x0() + 200, bottom() - 87});
}

Rect ConvoyMapDialog::down_arrow_rect() const {
    return arrows.down_rect({x0() + 200, bottom() - 87});
}

Rect ConvoyMapDialog::percentage_text_rect() const {
    const Rect a = arrows_rect();
    return {a.right + 8, a.top + 7, convoy_name_rect().right, a.top + 24};
}

Rect ConvoyMapDialog::text_box_rect() const {
    // This frames all the lines and the arrows. It is both the part copied to the window after a
    // change of share and the area where a click keeps the selection.
    const Rect n = convoy_name_rect();
    return {n.left - 5, n.top - 25, n.right + 5, arrows_rect().bottom + 25};
}

Rect ConvoyMapDialog::return_button_rect() const {
    return {center_x() + 145, bottom() - 107, center_x() + 364, bottom() - 67};
}

}  // namespace qz7
