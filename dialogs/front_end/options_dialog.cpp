// The options dialog: set-up, layout, painting, labels, the help line and the commands.
#include "dialogs/front_end/options_dialog.h"

#include "app/main_window.h"
#include "dialogs/frame/dialog_guard.h"
#include "dialogs/front_end/advanced_dialog.h"
#include "dialogs/front_end/settings_dialog.h"
#include "dialogs/front_end/victory_conditions_dialog.h"
#include "engine/core/failure.h"
#include "engine/game.h"
#include "platform/fs.h"
#include "window/graphics_services.h"

namespace qz7 {

using plat::gfx::Rect;

using plat::gfx::height_of;
using plat::gfx::width_of;

namespace {

// A distance from the top left corner of the dialog's skin, x0() and y0().
struct Offset {
    int32_t dx, dy;
};
// Entry n - 1 places switch n. The first twelve form a grid of four columns 220 apart and three
// rows 89 apart; 13 and 14, the border pair, stand one above the other, 22 apart.
constexpr Offset kSwitchOffsets[14] = {{20, 103},  {240, 103}, {460, 103}, {680, 103}, {20, 192},
                                       {240, 192}, {460, 192}, {680, 192}, {20, 281},  {240, 281},
                                       {460, 281}, {680, 281}, {20, 366},  {20, 388}};
// The pickers share the columns of the second, third and fourth switches of a row.
constexpr int32_t kPickerDx[3] = {240, 460, 680};

}  // namespace

OptionsDialog::OptionsDialog(MainWindow& main) : GameDialog(main), main_(main) {}
// Defined here, where the sub-dialogs' headers are included, because unique_ptr needs their
// complete types to delete them.
OptionsDialog::~OptionsDialog() = default;

// Made on the first call and then kept, so the reference holds as long as this dialog does. The
// other two accessors work the same way.
GameVictoryConditionsDialog& OptionsDialog::game_victory_conditions_dialog() {
    if (!game_victory_conditions_dialog_)
        game_victory_conditions_dialog_ = std::make_unique<GameVictoryConditionsDialog>(*this);
    return *game_victory_conditions_dialog_;
}

AdvancedDialog& OptionsDialog::advanced_dialog() {
    if (!advanced_dialog_) advanced_dialog_ = std::make_unique<AdvancedDialog>(main_, *this);
    return *advanced_dialog_;
}

SettingsDialog& OptionsDialog::settings_dialog() {
    if (!settings_dialog_) settings_dialog_ = std::make_unique<SettingsDialog>(main_, *this);
    return *settings_dialog_;
}

// Asked afresh on each call and not stored. Layout, button count, captions and accepted commands
// all hang on it, so the main window's flag must not change while the dialog is open.
bool OptionsDialog::setup_variant() const {
    return main_.show_main_screen;
}

// Throws when there is no game or no options, so callers can use the reference without a test of
// their own.
const Options& OptionsDialog::options() const {
    if (!main_.game || !main_.game->options) throw RuntimeFailure("The options dialog needs a game");
    return *main_.game->options;
}

const Campaign& OptionsDialog::campaign() const {
    if (!main_.game || !main_.game->campaign) throw RuntimeFailure("The options dialog needs a campaign");
    return *main_.game->campaign;
}

bool OptionsDialog::borders() const {
    return campaign().borders;
}

// The stored number loses its fraction: 1.9 reads as 1. The value is the one the main window
// holds, so code that needs the file's current state calls load_settings first.
int32_t OptionsDialog::setting(const char* key) const {
    return static_cast<int32_t>(main_.real_setting_value(key));
}

// ---- Layout ----

Rect OptionsDialog::close_button_rect() const {
    // `yb` is the bottom edge of the centred skin; the buttons start 88 above it and are 40 high.
    // With a client height of 768 and a skin of 600, yb is 684 and the buttons run from 596 to
    // 636. During set-up two buttons 219 wide leave a gap of 30 around the centre; in a game four
    // of them touch, from cx - 438 to cx + 438.
    const int32_t cx = client_width() / 2, yb = client_height() / 2 + skin_height() / 2;
    return setup_variant() ? Rect{cx - 234, yb - 88, cx - 15, yb - 48} : Rect{cx - 438, yb - 88, cx - 219, yb - 48};
}
Rect OptionsDialog::advanced_button_rect() const {
    const int32_t cx = client_width() / 2, yb = client_height() / 2 + skin_height() / 2;
    return setup_variant() ? Rect{cx + 15, yb - 88, cx + 234, yb - 48} : Rect{cx - 219, yb - 88, cx, yb - 48};
}
Rect OptionsDialog::victory_conditions_button_rect() const {
    const int32_t cx = client_width() / 2, yb = client_height() / 2 + skin_height() / 2;
    return {cx, yb - 88, cx + 219, yb - 48};
}
Rect OptionsDialog::settings_button_rect() const {
    const int32_t cx = client_width() / 2, yb = client_height() / 2 + skin_height() / 2;
    return {cx + 219, yb - 88, cx + 438, yb - 48};
}
// The position in this list is the button's number, used for its state, caption and command alike.
// The mouse handlers index it up to last_button(), so the list must reach that far.
std::vector<Rect> OptionsDialog::button_rect_array() {
    if (setup_variant()) return {close_button_rect(), advanced_button_rect()};
    return {close_button_rect(), advanced_button_rect(), victory_conditions_button_rect(), settings_button_rect()};
}
const char* OptionsDialog::button_caption_key(int32_t n) const {
    // Set up, the first button accepts the options and goes on to the game; in a game it closes them.
    if (n == 0) return setup_variant() ? "#OK=" : "#BUTTON_CLOSE=";
    return nth_key(
        {"#BUTTON_CLOSE=", "#BUTTON_ADVANCED=", "#BUTTON_VICTORY_CONDITIONS=", "#BUTTON_SETTINGS="}, n);
}
// A number outside 0 to 3 gives 0, which on_menu_command ignores.
int32_t OptionsDialog::return_button_menu_constant(int32_t button) try {
    return button >= 0 && button <= 3 ? kFirstButtonCommand + button : 0;
}
QZ7_DIALOG_GUARD("return_button_menu_constant")

Rect OptionsDialog::switch_rect(int32_t n) const {
    const Offset o = kSwitchOffsets[n - 1];
    const int32_t left = x0() + o.dx, top = y0() + o.dy;
    // The size comes from the "on" picture whichever state is shown, so clicks and drawing agree
    // on one area; the bitmaps must be loaded first.
    return {left, top, left + width_of(switch_on_bitmap), top + height_of(switch_on_bitmap)};
}
Rect OptionsDialog::style_arrows_rect(int32_t picker) const {
    const int32_t left = x0() + kPickerDx[picker], top = y0() + 366;
    return {left, top, left + width_of(small_arrows_bitmap), top + height_of(small_arrows_bitmap)};
}
Rect OptionsDialog::style_upper_arrow_rect(int32_t picker) const {
    const int32_t left = x0() + kPickerDx[picker], top = y0() + 366;
    return {left, top, left + width_of(small_down_arrowa_bitmap), top + height_of(small_down_arrowa_bitmap)};
}
Rect OptionsDialog::style_lower_arrow_rect(int32_t picker) const {
    // The lower arrow begins where the upper arrow's picture ends, so the two click areas never
    // overlap.
    const int32_t left = x0() + kPickerDx[picker], top = y0() + 366 + height_of(small_down_arrowa_bitmap);
    return {left, top, left + width_of(small_down_arrowb_bitmap), top + height_of(small_down_arrowb_bitmap)};
}
// Labels 1 to 14 stand to the right of their switch. Labels 15 and 16 are the captions below the
// land and naval counter previews.
Rect OptionsDialog::option_text_rect(int32_t n) const {
    if (n <= 14) {
        const Rect s = switch_rect(n);
        return {s.right + 9, s.top + 1, s.right + 180, s.bottom + 1};
    }
    const Rect a = style_arrows_rect(n == 15 ? 1 : 2);
    return {a.right - 3, a.bottom + 38, a.right + 125, a.bottom + 55};
}

// ---- Set-up and painting ----

std::string OptionsDialog::campaign_folder() const {
    // The running campaign's folder is the one its file was chosen from; a campaign started some
    // other way is found by its name only when that name is one plain folder name the campaigns
    // folder holds.
    if (!main_.last_path.empty()) return main_.last_path;
    const std::string& name = campaign().name;
    const std::string campaigns = main_.localized_text("#CAMPAIGNS=");
    if (name.empty() || name.find_first_of("\\/") != std::string::npos || name == "." || name == "..") return {};
    // The folder must be listed as the name with a leading underscore: a campaign named Alpha
    // needs an entry _Alpha. The path returned ends in a backslash, so callers append to it
    // directly; no match gives an empty string.
    for (const std::string& entry : plat::fs::list_folder(execution_path + campaigns))
        if (entry == "_" + name) return execution_path + campaigns + "\\_" + name + "\\";
    return {};
}

bool OptionsDialog::has_victory_conditions() try {
    const std::string folder = campaign_folder();
    // The empty case is tested first, since otherwise the file would be looked up relative to the
    // current directory.
    return !folder.empty() && plat::fs::exists(folder + "Interface\\victory_conditions.bmp");
}
QZ7_DIALOG_GUARD("has_victory_conditions")

void OptionsDialog::setup_dialog() try {
    parent_window = &main_;
    execution_path = main_.execution_path();
    const bool setup = setup_variant();
    Setup frame;
    // Over a running game the frame is told so and marks the pop-up; during set-up neither
    // applies, and the skin comes from the base list instead of the list by side.
    frame.over_game = !setup && main_.show_game;
    frame.sets_popped_up = frame.over_game;
    frame.skin = setup ? "options_dialog_1.bmp" : "options_dialog_2.bmp";
    frame.button_sheet = "menu_buttons.bmp";
    frame.cell_width = 219;
    frame.cell_height = 40;
    frame.list = setup ? SkinList::base : SkinList::by_side;
    // Comes before the loads below, which all use client_dc.
    setup_frame(frame);
    auto load = [&](const char* name) { return load_skin(main_, execution_path, *client_dc, name, SkinList::base); };
    // Gives a bitmap a device context of its own, which transparent_blt and get_pixel read from.
    auto selected = [&](const plat::gfx::BitmapRef& bitmap) {
        plat::gfx::DcRef dc = plat::gfx::create_compatible_dc(client_dc.get());
        dc->select(bitmap);
        return dc;
    };
    switch_off_bitmap = load("switch_off.bmp");
    switch_on_bitmap = load("switch_on.bmp");
    switch_on_dc = selected(switch_on_bitmap);
    switch_disabled_bitmap = load("switch_disabled.bmp");
    switch_disabled_dc = selected(switch_disabled_bitmap);
    small_arrows_bitmap = load("small_arrows.bmp");
    small_arrowsa_bitmap = load("small_arrowsa.bmp");
    small_arrowsb_bitmap = load("small_arrowsb.bmp");
    small_down_arrowa_bitmap = load("small_down_arrowa.bmp");
    small_down_arrowb_bitmap = load("small_down_arrowb.bmp");
    // Cuts a sheet into cells of `w` by `h`. A name absent from the bitmap list throws here,
    // before a path is built from it.
    auto bitmap_sheet = [&](const char* name, int32_t w, int32_t h) {
        const std::optional<std::string> path = main_.bitmap_path(name);
        if (!path) throw RuntimeFailure(std::string("The bitmap list has no ") + name);
        SkinSheet sheet;
        sheet.bitmap = load_compatible_bitmap(*client_dc, execution_path + *path);
        sheet.dc = selected(sheet.bitmap);
        sheet.sprites = SpriteArray::make(sheet.bitmap->width(), sheet.bitmap->height(), w, h);
        return sheet;
    };
    border_sprites = bitmap_sheet("border_sprites.bmp", 128, 64);
    unit_sprites = load_sheet(main_, execution_path, *client_dc, "unit_sprites.bmp", 77, 71, SkinList::base);
    counter_sprites = bitmap_sheet("counter_sprites.bmp", 128, 64);
    // State 4 disables the victory conditions button when the campaign has no such picture. It is
    // set during set-up too, though the button is not shown there.
    button_states[2] = has_victory_conditions() ? 0 : 4;
    last_button_down = -1;
    last_button_highlighted = -1;
    // `run_once` lets the first paint in a game take its backdrop; `painted` holds back hover
    // drawing until a paint has run to its end.
    run_once = true;
    painted = false;
}
QZ7_DIALOG_GUARD("setup_dialog")

void OptionsDialog::draw_help_text(const std::string& key) {
    // An empty key skips the text lookup and passes an empty string, which on_menu_command uses
    // before it opens the advanced dialog.
    DrawingRoutines::draw_outlined_text(*client_dc, client_buffer_dc.get(), key.empty() ? "" : main_.localized_text(key),
                                        main_.main_menu_help_text_rect(), TEXT_CENTRED, Fonts::courier_new_16_font(),
                                        white, black, true, true, false);
}

void OptionsDialog::on_paint() try {
    if (!has_skin_resources()) return;
    const Rect cover = cover_window().client_rect();
    place_over_cover({cover.width(), cover.height()});
    // While a sub-dialog is visible nothing is repainted beneath it. These accessors also create
    // the sub-dialogs on the first paint.
    if (game_victory_conditions_dialog().is_visible() || advanced_dialog().is_visible() ||
        settings_dialog().is_visible())
        return;
    change_cursor_to_wait();
    // During set-up the backdrop is copied from the main window's buffer at each paint. In a game
    // it is taken from the main window's screen once, and later paints draw over what this
    // dialog's own buffer already holds.
    if (setup_variant()) {
        plat::gfx::bit_blt(*client_buffer_dc, 0, 0, cover.width(), cover.height(), main_.client_buffer_dc.get(), 0, 0,
                           plat::gfx::SRCCOPY);
    } else if (run_once) {
        plat::gfx::bit_blt(*client_buffer_dc, 0, 0, cover.width(), cover.height(), main_.client_dc.get(), 0, 0,
                           plat::gfx::SRCCOPY);
        run_once = false;
    }
    // The zero right and bottom are enough, as draw_bitmap uses the bitmap's own size.
    draw_bitmap(*client_buffer_dc, dialog_bitmap, {x0(), y0(), 0, 0});
    // Also reloads the settings, which the label colours in draw_text_to_buffer depend on, so it
    // has to run before that call.
    draw_switches_to_buffer();
    draw_button_to_buffer(0, 1);
    draw_button_to_buffer(1, 1);
    if (!setup_variant()) {
        draw_button_to_buffer(2, button_states[2] == 4 ? 4 : 1);
        draw_button_to_buffer(3, 1);
    }
    draw_text_to_buffer();
    plat::gfx::bit_blt(*client_dc, 0, 0, client_width(), client_height(), client_buffer_dc.get(), 0, 0,
                       plat::gfx::SRCCOPY);
    painted = true;
    // The previews go straight to the screen, so they must follow the copy of the buffer, which
    // would otherwise cover them.
    if (borders()) draw_border_sprite_to_screen();
    draw_land_counter_sprites_to_screen();
    draw_naval_counter_sprites_to_screen();
    if (setup_variant()) draw_help_text("#OPTIONS_MENU=");
    change_cursor_to_default();
}
QZ7_DIALOG_GUARD("on_paint")

void OptionsDialog::draw_text_to_buffer() try {
    for (int32_t n = 1; n <= 16; ++n) {
        // Labels 13 and 14 count as usable when the campaign has borders. Labels 1 to 4, 15 and 16
        // are gold in any case; the rest turn grey when their switch can't be pressed.
        const bool usable = n <= 12 ? switch_clickable(n) : n <= 14 ? borders() : true;
        const bool gold = n <= 4 || n >= 15 || usable;
        DrawingRoutines::draw_outlined_text(
            *client_buffer_dc, nullptr,
            " " + main_.localized_text("#OPTIONS_TEXT_" + std::to_string(n) + "="), option_text_rect(n),
            n >= 15 ? TEXT_CENTRED : TEXT_LEFT, Fonts::arial_14_semibold_font(),
            gold ? gold_font_color : medium_grey_font_color, black, true, false, false);
    }
}
QZ7_DIALOG_GUARD("draw_text_to_buffer")

void OptionsDialog::draw_label_to_screen(int32_t n, bool usable) {
    // Drawn like the buffer's label but straight to the screen, so flip_switch can recolour one
    // label without a full repaint.
    DrawingRoutines::draw_outlined_text(
        *client_dc, nullptr, " " + main_.localized_text("#OPTIONS_TEXT_" + std::to_string(n) + "="),
        option_text_rect(n), TEXT_LEFT, Fonts::arial_14_semibold_font(),
        usable ? gold_font_color : medium_grey_font_color, black, true, false, false);
}

void OptionsDialog::on_mouse_move(int, int x, int y) try {
    if (!painted) return;
    // Two texts are enough: they are read during set-up only, when there are just two buttons.
    static constexpr const char* help[] = {"#OPTIONS_MENU_TEXT_1=", "#OPTIONS_MENU_TEXT_2="};
    const std::vector<Rect> rects = button_rect_array();
    // Runs only while no button is lit. When the pointer crosses straight from one button to its
    // neighbour, this move puts the old one out below and the next move lights the new one.
    for (int32_t i = 0; i <= last_button() && last_button_highlighted == -1; ++i) {
        if (!mouse_on_rect(rects[static_cast<size_t>(i)], x, y)) continue;
        if (button_states[static_cast<size_t>(i)] != 4) draw_button_to_screen(i, 2);
        // A disabled button is recorded as well, though its picture stays as it is.
        last_button_highlighted = i;
        if (setup_variant()) draw_help_text(help[i]);
    }
    if (last_button_highlighted == -1) return;
    if (!mouse_on_rect(rects[static_cast<size_t>(last_button_highlighted)], x, y)) {
        if (button_states[static_cast<size_t>(last_button_highlighted)] != 4)
            draw_button_to_screen(last_button_highlighted, 1);
        // Leaving the button drops the press, so a later release does not run its command.
        last_button_down = -1;
        last_button_highlighted = -1;
        if (setup_variant()) draw_help_text("#OPTIONS_MENU=");
    }
}
QZ7_DIALOG_GUARD("on_mouse_move")

void OptionsDialog::on_left_button_double_click(int keys, int x, int y) try {
    on_left_button_down(keys, x, y);
}
QZ7_DIALOG_GUARD("on_left_button_double_click")

void OptionsDialog::on_menu_command(int id) try {
    // The standard OK command, which the Enter key usually sends, acts as the first button.
    const int command = id == plat::ui::IDOK ? kFirstButtonCommand : id;
    if (command == 40001) {
        change_cursor_to_wait();
        close_dialog(1);
    } else if (command == 40003 && !setup_variant()) {
        // The file is looked for again at the time of the command, not taken from the button's
        // state.
        if (!has_victory_conditions()) return;
        painted = false;
        game_victory_conditions_dialog().activate_dialog(main_, campaign_folder() + "Interface\\victory_conditions.bmp");
    } else if (command == 40002) {
        // Stops hover drawing while the advanced dialog is up. The invalidate afterwards asks for
        // a repaint, and on_paint sets `painted` again.
        painted = false;
        if (setup_variant()) draw_help_text("");
        advanced_dialog().activate_dialog(*parent_window);
        invalidate(true);
    } else if (command == 40004 && !setup_variant()) {
        settings_sequence();
    }
}
QZ7_DIALOG_GUARD("on_menu_command")

void OptionsDialog::settings_sequence() {
    painted = false;
    static constexpr const char* keys[5] = {"#WINDOW_WIDTH=", "#WINDOW_HEIGHT=", "#FULL_SCREEN=", "#BIT_DEPTH=",
                                            "#VIDEO_ACCELERATION="};
    int32_t before[5];
    // The five display settings are noted before the settings dialog runs and compared after a
    // reload. If the width goes from 1024 to 1280, the first comparison closes the options with
    // result 2, where the first button closes with 1; if all five are equal, the options stay open
    // and repaint.
    for (int i = 0; i < 5; ++i) before[i] = setting(keys[i]);
    change_cursor_to_wait();
    settings_dialog().activate_dialog(*parent_window);
    change_cursor_to_default();
    // Without this reload the comparison could read values from before the settings dialog.
    main_.load_settings(settings_path());
    for (int i = 0; i < 5; ++i) {
        if (setting(keys[i]) == before[i]) continue;
        // The main window sets the display up again once the options are closed.
        close_dialog(2);
        return;
    }
    invalidate(true);
}

// The device contexts go first, since each still has one of the bitmaps selected. A repeated call
// finds empty handles and does nothing.
void OptionsDialog::release_dialog_resources() {
    switch_on_dc.reset();
    switch_disabled_dc.reset();
    border_sprites.dc.reset();
    unit_sprites.dc.reset();
    counter_sprites.dc.reset();
    for (auto* b : {&switch_off_bitmap, &switch_on_bitmap, &switch_disabled_bitmap, &small_arrows_bitmap,
                    &small_arrowsa_bitmap, &small_arrowsb_bitmap, &small_down_arrowa_bitmap, &small_down_arrowb_bitmap,
                    &border_sprites.bitmap, &unit_sprites.bitmap, &counter_sprites.bitmap})
        b->reset();
}

// The dialog's own pictures are let go before the base class tears down the frame.
void OptionsDialog::on_destroy() {
    release_dialog_resources();
    GameDialog::on_destroy();
}

}  // namespace qz7
