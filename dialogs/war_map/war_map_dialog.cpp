// The war map's frame: set-up over the map overview, the complete paint, the presses and releases
// (buttons, map flags, the zoom, the row of majors), the commands with the declaration of war, and
// closing.
#include "dialogs/war_map/war_map_dialog.h"

#include "app/main_window.h"
#include "dialogs/frame/dialog_guard.h"
#include "engine/core/failure.h"
#include "engine/game.h"

namespace qz7 {

using plat::gfx::Rect;

namespace {

constexpr int kDeclareWarCommand = 40001;
constexpr int kActivationsCommand = 40002;
constexpr int kCloseCommand = 40003;
constexpr int32_t kDeclarationReplay = 11;

}  // namespace

WarMapDialog::WarMapDialog(GameDialog& parent) : OverviewMapDialog(parent) {
    tips_at_once = true;
}
WarMapDialog::~WarMapDialog() = default;

// One array shared by all war map dialogs, so setup_dialog writes entry 0 again at each opening
// instead of relying on what an earlier dialog left there.
Array<int32_t>& WarMapDialog::button_states() {
    static Array<int32_t> states(0, 2);
    return states;
}

// Returns 1 on the Axis turn and 2 otherwise, the same numbers Country::alignment holds, so
// callers compare the two directly.
int32_t WarMapDialog::moving_alignment() {
    return guard_window().game->campaign->axis_turn ? 1 : 2;
}

// Makes the drawing resources first, then puts the selection, the zoom and the row of majors into
// their starting state, so nothing from an earlier opening carries over.
void WarMapDialog::setup_dialog() try {
    MainWindow& main = setup_map_frame("war_map_dialog.bmp", "The war map");
    flag_highlights = load_sheet(main, execution_path, *client_dc, "flag_highlight_sprites.bmp",
                                 FlagStrip::kHighlightWidth, FlagStrip::kHighlightHeight, SkinList::base);
    resource_sprites = load_sheet(main, execution_path, *client_dc, "resource_sprites.bmp", 31, 31, SkinList::base);
    // This buffer is the size of one highlight frame and keeps the picture beneath the selected
    // flag's frame. It can therefore serve only one selected flag at a time.
    highlight_buffer_dc = plat::gfx::create_compatible_dc(client_dc.get());
    highlight_buffer_bitmap =
        plat::gfx::create_compatible_bitmap(*client_dc, FlagStrip::kHighlightWidth, FlagStrip::kHighlightHeight);
    highlight_buffer_dc->select(highlight_buffer_bitmap);
    major_bar.load(main, execution_path, *client_dc);
    make_box_buffer();
    // -1 means none here, because 0 is a real button number.
    last_button_down = -1;
    last_button_highlighted = -1;
    last_flag_highlighted = -1;
    show_activations = false;
    // The value comes first and the index second: this puts kDisabled or 0 into entry 0.
    button_states().put(main.game->campaign->game_over ? kDisabled : 0, 0);
    set_timer(kLostSurfaceTimer, kLostSurfacePeriod);
    initialize_major_country_list();
    major_bar.choose_first(*main.game);
    zoom_scale = 1;
    zoom_offset = {0, 0};
    map_position = {0, 0};
    // Sized 66 so that country ids 1 to 65 index it directly. The rectangles stay empty until
    // draw_map_flags_to_buffer places the flags.
    flag_rect_array.assign(66, Rect{});
}
QZ7_DIALOG_GUARD("setup_dialog")

bool WarMapDialog::button_disabled(int32_t button) const {
    return button == 0 && button_states().item(0) == kDisabled;
}

// The chosen major's frame and the selected flag's frame exist only on the screen, not in the
// client buffer, so they are drawn again after each composition. The tips are rebuilt too, because
// their texts and places depend on the current state.
void WarMapDialog::on_paint() try {
    if (!compose_over_overview(boxes_.shown())) return;
    if (!major_bar.major_country_list.is_empty()) draw_highlight_major_flag(major_bar.chosen_position());
    if (last_flag_highlighted == -1) {
        draw_hint_text();
    } else {
        draw_highlight_flag(last_flag_highlighted);
        draw_text_to_buffer();
        draw_text_to_screen();
    }
    set_flag_tips();
    set_country_tips();
    change_cursor_to_default();
}
QZ7_DIALOG_GUARD("on_paint")

void WarMapDialog::draw_buffered_contents() {
    // The flags go on after the map picture, which would otherwise cover them in the same buffer.
    // Only button 0 has a disabled look to draw.
    keep_clock_and_box();
    draw_map_to_buffer();
    draw_map_flags_to_buffer();
    draw_flags_to_buffer();
    if (button_disabled(0)) draw_button_to_buffer(0, kDisabled);
}

void WarMapDialog::draw_hint_text() {
    draw_hint("#WAR_MAP_DIALOG_TEXT_7=", hint_text_rect());
}

// Text drawn by draw_text_to_buffer stays in the client buffer, so the background has to be
// restored there before the copy. The box is left blank, and the caller draws the hint or the next
// country's text.
void WarMapDialog::clear_text_box() {
    const Rect box = text_box_rect();
    restore_box_background();
    plat::gfx::bit_blt(*client_dc, box.left, box.top, client_width(), client_height(), client_buffer_dc.get(),
                       box.left, box.top, plat::gfx::SRCCOPY);
}

// Drawing the flags also recomputes their rectangles for the current zoom. The selected flag's
// frame must come last: the copy to the screen wipes it, and draw_highlight_flag needs the new
// rectangle.
void WarMapDialog::redraw_map_area() {
    draw_map_to_buffer();
    draw_map_flags_to_buffer();
    const Rect area = map_rect();
    plat::gfx::bit_blt(*client_dc, area.left, area.top, area.width(), area.height(), client_buffer_dc.get(),
                       area.left, area.top, plat::gfx::SRCCOPY);
    if (last_flag_highlighted != -1) draw_highlight_flag(last_flag_highlighted);
}

void WarMapDialog::on_left_button_down(int keys, int x, int y) try {
    GameDialog::on_left_button_down(keys, x, y);
    MainWindow& main = guard_window();
    auto menu_sound = [&main]() {
        if (main.sound_effects && main.sound) main.sound->play_menu_selection();
    };
    const Rect area = map_rect();
    bool flag_click = false;
    if (mouse_on_rect(area, x, y) && last_button_down == -1) {
        // The loop doesn't stop at the first hit. Where flags overlap, each hit replaces the one
        // before, so the highest id stays selected, which is also the flag painted last and so on
        // top.
        for (int32_t id = 1; id <= 65; ++id) {
            if (!mouse_on_rect(flag_rect(id), x, y)) continue;
            // The old frame goes before the new one is drawn, because highlight_buffer_dc holds
            // the pixels of one flag only and draw_highlight_flag overwrites them.
            if (last_flag_highlighted != -1) {
                draw_unhighlight_flag(last_flag_highlighted);
                clear_text_box();
            }
            draw_highlight_flag(id);
            last_flag_highlighted = id;
            draw_text_to_buffer();
            draw_text_to_screen();
            menu_sound();
            flag_click = true;
        }
    }
    // A press on the map that hits no flag zooms; a press on a flag only selects.
    if (mouse_on_rect(area, x, y) && !flag_click) switch_zoom(x, y);
    if (major_bar.choose_at(*client_dc, major_flag_rect_array(), x, y)) {
        // The frames on the map follow the chosen major.
        redraw_map_area();
        menu_sound();
    }
}
QZ7_DIALOG_GUARD("on_left_button_down")

void WarMapDialog::on_left_button_up(int keys, int x, int y) try {
    GameDialog::on_left_button_up(keys, x, y);
    // A command may have closed the dialog.
    if (exists() && client_dc) set_cursor_for(x, y);
}
QZ7_DIALOG_GUARD("on_left_button_up")

void WarMapDialog::on_right_button_up(int keys, int x, int y) try {
    on_left_button_up(keys, x, y);
}
QZ7_DIALOG_GUARD("on_right_button_up")

void WarMapDialog::on_menu_command(int id) try {
    if (id == kDeclareWarCommand) {
        declare_war();
    } else if (id == kActivationsCommand) {
        // Switches between flags and mobilization figures. The whole client area is copied from
        // the buffer, which removes both screen-only frames, so they are drawn again afterwards.
        show_activations = !show_activations;
        draw_map_to_buffer();
        draw_map_flags_to_buffer();
        plat::gfx::bit_blt(*client_dc, 0, 0, client_width(), client_height(), client_buffer_dc.get(), 0, 0,
                           plat::gfx::SRCCOPY);
        if (!major_bar.major_country_list.is_empty()) draw_highlight_major_flag(major_bar.chosen_position());
        if (last_flag_highlighted != -1) draw_highlight_flag(last_flag_highlighted);
    } else if (id == kCloseCommand) {
        close_dialog(2);
    }
}
QZ7_DIALOG_GUARD("on_menu_command")

void WarMapDialog::declare_war() {
    // Each refusal shows a message and returns with the selection kept. The order matters: both s
    // and m are checked before they are used to look up a country or a name.
    MainWindow& main = guard_window();
    Game& game = *main.game;
    const int32_t s = last_flag_highlighted, m = major_bar.last_major_selected;
    const std::string warning = main.localized_text("#WARNING=");
    auto refuse = [&](const std::string& text) { boxes_.ask(*this, false, warning, text); };
    if (s == -1) {
        refuse(main.localized_text("#WAR_MAP_DIALOG_TEXT_9="));
        return;
    }
    Country& target = country(s);
    // On the moving side itself, majors and fully mobilized countries are refused as targets. A
    // minor of that side below full mobilization passes this test.
    if ((Game::is_major_country_id(s) || target.mobilization == Game::full_mobilization) &&
        target.alignment == moving_alignment()) {
        refuse(main.localized_text("#WAR_MAP_DIALOG_TEXT_1="));
        return;
    }
    // With every major of the moving side surrendered the row is empty and nobody can declare.
    if (!Game::is_major_country_id(m)) {
        refuse(main.localized_text("#WAR_MAP_DIALOG_TEXT_9="));
        return;
    }
    const Array<std::string> names = country_names();
    if (game.at_full_belligerence(m, s)) {
        refuse(main.localized_text("#WAR_MAP_DIALOG_TEXT_2=") + " " + names.item(m));
        return;
    }
    // The declaring major must be fully mobilized, whatever the state of the target.
    if (country(m).mobilization != Game::full_mobilization) {
        refuse(names.item(m) + " " + main.localized_text("#WAR_MAP_DIALOG_TEXT_8="));
        return;
    }
    const std::string question = main.localized_text("#WAR_MAP_DIALOG_TEXT_4=") + " " + names.item(m) + " " +
                                 main.localized_text("#WAR_MAP_DIALOG_TEXT_5=") + " " + names.item(s) +
                                 main.localized_text("#WAR_MAP_DIALOG_TEXT_6=");
    const bool yes = boxes_.ask(*this, true, main.localized_text("#WAR_MAP_DIALOG_TEXT_3="), question);
    change_cursor_to_wait();
    if (yes) {
        // Only e-mail and network games record the declaration for replay. The record takes the
        // declaring major before the target, while handle_declaration_of_war takes the target
        // first.
        if (game.options->email || game.options->network)
            main.replay_list->extend(
                ReplayStruct::make(std::nullopt, std::nullopt, m, 0, 0, 0, kDeclarationReplay, s, {}, {}, false, false));
        main.handle_declaration_of_war(s, m, false, false, false, false);
        set_flag_tips();
    }
    // Either answer drops the selection, so the repaint shows the hint text instead of the
    // country's box.
    last_flag_highlighted = -1;
    change_cursor_to_default();
    invalidate(false);
}

// The highlight DC is released before the bitmap that was selected into it.
void WarMapDialog::release_resources() {
    resource_sprites.release();
    highlight_buffer_dc.reset();
    major_bar.release();
    highlight_buffer_bitmap.reset();
    release_map_resources();
}

void WarMapDialog::on_destroy() {
    release_resources();
    // The tips die with the window they watch.
    flag_tip.reset();
    country_tip.reset();
    GameDialog::on_destroy();
}

// ---- Layout

Rect WarMapDialog::hint_text_rect() const {
    return {x0(), bottom() - 81, center_x(), bottom() - 64};
}

Rect WarMapDialog::country_text_rect() const {
    return {x0(), bottom() - 105, center_x(), bottom() - 88};
}

// k counts from 1 in steps of 75 pixels: the third icon starts at x0() + 80 + 150 = x0() + 230. An
// icon is 31 wide, like its sprite, which leaves 44 pixels for the count beside it.
Rect WarMapDialog::resource_icon_rect(int32_t k) const {
    const int32_t left = x0() + 80 + 75 * (k - 1);
    return {left, bottom() - 78, left + 31, bottom() - 47};
}

// Reaches from bottom() - 110 to bottom() - 47 + 25 = bottom() - 22, so it encloses the title, the
// icons and also the hint line. Clearing the box therefore removes whichever of them is showing.
Rect WarMapDialog::text_box_rect() const {
    const Rect c = country_text_rect();
    return {c.left - 5, c.top - 5, c.right + 5, resource_icon_rect(1).bottom + 25};
}

Rect WarMapDialog::major_flag_rect(int32_t k) const {
    // The seventh slot, reached only by seven majors on one side, follows the others at the same step.
    const int32_t left = x0() + 70 + 65 * (k - 1);
    return {left, y0() + 621, left + kFlagWidth, y0() + 643};
}

// Slot k lands at index k - 1 of the result.
std::vector<Rect> WarMapDialog::major_flag_rect_array() const {
    std::vector<Rect> slots;
    for (int32_t k = 1; k <= kMajorSlots; ++k) slots.push_back(major_flag_rect(k));
    return slots;
}

// The three buttons share their left and right edges and are 40 high, with tops 47 pixels apart,
// which leaves a gap of 7. Move them together to keep the column even.
Rect WarMapDialog::declare_war_button_rect() const {
    return {center_x() + 142, bottom() - 154, center_x() + 361, bottom() - 114};
}

Rect WarMapDialog::activations_button_rect() const {
    return {center_x() + 142, bottom() - 107, center_x() + 361, bottom() - 67};
}

Rect WarMapDialog::close_button_rect() const {
    return {center_x() + 142, bottom() - 60, center_x() + 361, bottom() - 20};
}

}  // namespace qz7
