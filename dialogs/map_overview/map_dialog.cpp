// The map overview's frame: set-up over the game screen with its pictures and timers, the three
// buttons (two of them only where the campaign shows those maps), the click into the map that picks a
// position, and closing.
#include "dialogs/map_overview/map_dialog.h"

#include "app/main_window.h"
#include "dialogs/convoy_map/convoy_map_dialog.h"
#include "dialogs/frame/dialog_guard.h"
#include "dialogs/kit/war_map_picture.h"
#include "dialogs/war_map/war_map_dialog.h"
#include "engine/core/failure.h"
#include "engine/game.h"
#include "platform/ui/messages.h"

namespace qz7 {

using plat::gfx::Rect;

namespace {

// The ids are consecutive in button order, because return_button_menu_constant adds the button
// number to a single base.
constexpr int kWarMapCommand = 40001;
constexpr int kConvoyMapCommand = 40002;
constexpr int kCloseCommand = 40003;

}  // namespace

MapDialog& MainWindow::map_dialog() {
    // The dialog is made on first use and then reused, so setup_dialog has to reset whatever an
    // earlier opening left behind.
    if (!map_dialog_) map_dialog_ = std::make_shared<MapDialog>(*this);
    return *map_dialog_;
}

MapDialog::MapDialog(MainWindow& main) : GameDialog(main), main_(&main) {}
MapDialog::~MapDialog() = default;

MainWindow& MapDialog::guard_window() {
    // parent_window is null before the first set-up and also when the parent is not a MainWindow;
    // the window given to the constructor then stands in, so failure handlers have one to report
    // to.
    return parent_window ? *parent_window : *main_;
}

Array<int32_t>& MapDialog::button_states() {
    // One array serves every instance and outlives each opening, which is why setup_dialog writes
    // both entries anew from the current campaign.
    static Array<int32_t> states(0, 2);
    return states;
}

void MapDialog::setup_dialog() try {
    parent_window = dynamic_cast<MainWindow*>(&make_parent());
    MainWindow& main = guard_window();
    execution_path = main.execution_path();
    // Checked before anything is loaded; the campaign is read through this pointer further down.
    if (!main.game) throw RuntimeFailure("The map overview opens over a running game only");
    Setup setup;
    setup.over_game = true;
    setup.sets_popped_up = true;
    setup.skin = "map_dialog.bmp";
    setup.button_sheet = "menu_buttons.bmp";
    setup.cell_width = 219;
    setup.cell_height = 40;
    setup_frame(setup);
    // The marker sheet is looked up in the bitmap list, not in the skin lists, so it does not go
    // through load_sheet and needs its own check for a missing name.
    const std::optional<std::string> markers = main.bitmap_path("activation_sprites.bmp");
    if (!markers) throw RuntimeFailure("\"activation_sprites.bmp\" is not in the bitmap list");
    activation_sprite_dc = plat::gfx::create_compatible_dc(client_dc.get());
    activation_sprite_bitmap = load_compatible_bitmap(*client_dc, execution_path + *markers);
    activation_sprite_dc->select(activation_sprite_bitmap);
    activation_sprite_array =
        SpriteArray::make(activation_sprite_bitmap->width(), activation_sprite_bitmap->height(), 18, 21);
    const Campaign& campaign = *main.game->campaign;
    button_states().put(campaign.show_war_map ? 0 : kDisabled, 0);
    button_states().put(campaign.show_convoy_map ? 0 : kDisabled, 1);
    // -1 stands for no button, as 0 is the war map button.
    last_button_down = -1;
    last_button_highlighted = -1;
    flash_timer = VornTimer::make(kFlashStep);
    start_flash_timer();
    set_timer(kFlashTimer, kFlashPeriod);
    set_timer(kLostSurfaceTimer, kLostSurfacePeriod);
    // Emptied at each opening, so that a position picked last time cannot pass for a new one; only
    // a click inside the map fills it.
    center_position.reset();
    painted = false;
}
QZ7_DIALOG_GUARD("setup_dialog")

void MapDialog::start_flash_timer() {
    // Both the set-up and the return from a child map call this; a timer already running is left
    // alone.
    if (!flash_timer.stopped()) return;
    flash_timer.set_delay(kFlashStep);
    flash_timer.start();
}

int32_t MapDialog::return_button_menu_constant(int32_t button) try {
    // Buttons 0 to 2 map to three successive ids. Anything else gives 0, which on_menu_command
    // ignores, and so does a failure.
    return button >= 0 && button <= 2 ? kFirstButtonCommand + button : 0;
} catch (...) {
    handle_routine_failure(guard_window(), class_name() + ": return_button_menu_constant", std::current_exception());
    return 0;
}

bool MapDialog::button_disabled(int32_t button) const {
    // Only the two map buttons can be disabled. The range test also keeps the close button, number
    // 2, and the -1 for no button away from the array.
    return button >= 0 && button <= 1 && button_states().item(button) == kDisabled;
}

void MapDialog::on_menu_command(int id) try {
    if (id == kWarMapCommand || id == kConvoyMapCommand) {
        // The overview's timers and flashing are stopped before another map is activated, and
        // flashing starts again only after activate_dialog has returned.
        kill_timer(kLostSurfaceTimer);
        kill_timer(kFlashTimer);
        stop_flashing();
        // Each map is made at its first opening and kept for the run.
        if (id == kWarMapCommand) {
            if (!war_map_dialog_) war_map_dialog_ = std::make_shared<WarMapDialog>(*this);
            war_map_dialog_->activate_dialog(guard_window());
        } else {
            if (!convoy_map_dialog_) convoy_map_dialog_ = std::make_shared<ConvoyMapDialog>(*this);
            convoy_map_dialog_->activate_dialog(guard_window());
        }
        // Timer 1 comes back with the focus.
        set_timer(kFlashTimer, kFlashPeriod);
        start_flash_timer();
        painted = false;
    } else if (id == kCloseCommand) {
        // The same stops as before a child map, so no timer of this dialog is left running when it
        // closes.
        kill_timer(kLostSurfaceTimer);
        kill_timer(kFlashTimer);
        stop_flashing();
        close_dialog(2);
    }
}
QZ7_DIALOG_GUARD("on_menu_command")

void MapDialog::on_mouse_move(int, int x, int y) try {
    const std::vector<Rect> rects = button_rect_array();
    // Hover waits for the first complete paint, also after a child map has closed.
    for (int32_t n = 0; painted && n < 3 && last_button_highlighted == -1; ++n) {
        if (!mouse_on_rect(rects[static_cast<size_t>(n)], x, y)) continue;
        if (!button_disabled(n)) draw_button_to_screen(n, 2);
        // A disabled button is recorded without being drawn. Since the loop runs only while
        // nothing is recorded, no other button lights up in the meantime.
        last_button_highlighted = n;
    }
    // A disabled button stays recorded until a release clears it.
    const int32_t h = last_button_highlighted;
    // Leaving an enabled button redraws it in state 1 and also forgets a press on it, so a press
    // dragged off the button does not stay recorded.
    if (h >= 0 && h < 3 && !button_disabled(h) && !mouse_on_rect(rects[static_cast<size_t>(h)], x, y)) {
        draw_button_to_screen(h, 1);
        last_button_down = -1;
        last_button_highlighted = -1;
    }
}
QZ7_DIALOG_GUARD("on_mouse_move")

void MapDialog::on_left_button_down(int keys, int x, int y) try {
    GameDialog::on_left_button_down(keys, x, y);
    if (!mouse_on_rect(map_rect(), x, y)) return;
    MainWindow& main = guard_window();
    // The position is stored before the close command runs, so it is already set when the dialog
    // closes.
    center_position = main.scaled_map_mouse_position(map_rect(), x, y);
    if (main.sound_effects && main.sound) main.sound->play_button_click();
    // Going through the command, not straight to close_dialog, stops the timers and the flashing
    // as the close button does.
    on_menu_command(kCloseCommand);
}
QZ7_DIALOG_GUARD("on_left_button_down")

void MapDialog::on_left_button_double_click(int keys, int x, int y) try {
    // Windows sends a double-click message in place of the second button-down, so without this a
    // quick second click would be lost.
    on_left_button_down(keys, x, y);
}
QZ7_DIALOG_GUARD("on_left_button_double_click")

void MapDialog::on_timer(int id) try {
    GameDialog::on_timer(id);
    // The base class sees each timer first; flashing is drawn only while the dialog is visible.
    if (id == kFlashTimer && is_visible()) animate_flashing();
}
QZ7_DIALOG_GUARD("on_timer")

void MapDialog::release_resources() {
    // The context goes before the bitmap that is selected into it.
    activation_sprite_dc.reset();
    activation_sprite_bitmap.reset();
}

void MapDialog::on_destroy() {
    release_resources();
    GameDialog::on_destroy();
}

// ---- Layout

Rect MapDialog::war_map_button_rect() const {
    // bottom is the lower edge of a skin centred in the client area. A client of 1280 x 1024 and a
    // skin 768 high give cx 640 and bottom 384 + 512 = 896, so this button spans x 297 to 516 and
    // y 789 to 829, the 219 x 40 of a sheet cell.
    const int32_t cx = client_width() / 2, bottom = skin_height() / 2 + client_height() / 2;
    return {cx - 343, bottom - 107, cx - 124, bottom - 67};
}

Rect MapDialog::convoy_map_button_rect() const {
    const int32_t cx = client_width() / 2, bottom = skin_height() / 2 + client_height() / 2;
    // One pixel narrower than its neighbours, 218 against 219, which leaves equal gaps of 15
    // pixels on both sides.
    return {cx - 109, bottom - 107, cx + 109, bottom - 67};
}

Rect MapDialog::close_button_rect() const {
    const int32_t cx = client_width() / 2, bottom = skin_height() / 2 + client_height() / 2;
    return {cx + 124, bottom - 107, cx + 343, bottom - 67};
}

Rect MapDialog::map_rect() const {
    // The click test and the conversion to a map position both use this rectangle, so they agree
    // on where the map lies.
    return map_dialog_area(x0(), y0());
}

}  // namespace qz7
