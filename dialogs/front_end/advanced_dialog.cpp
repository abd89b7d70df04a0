// The advanced options: layout, the fourteen switches and their rules, painting, the buttons and the
// way to the event scripts.
#include "dialogs/front_end/advanced_dialog.h"

#include "app/main_window.h"
#include "dialogs/frame/dialog_guard.h"
#include "dialogs/front_end/options_dialog.h"
#include "dialogs/front_end/script_dialog.h"
#include "engine/core/failure.h"
#include "engine/game.h"
#include "platform/ui/messages.h"

namespace qz7 {

using plat::gfx::Rect;

namespace {

// Offset in pixels of a switch's top left corner from that of the skin. Switch n uses entry n - 1,
// so the table must keep the order of the keys in switch_key.
struct Place {
    int32_t dx, dy;
};
// Two columns of five display switches, then the rules two by two.
constexpr Place kPlaces[AdvancedDialog::kSwitches] = {
    {40, 103},  {40, 128},  {40, 153},  {40, 178}, {40, 203}, {305, 103}, {305, 128},
    {305, 153}, {305, 178}, {305, 203}, {40, 296}, {305, 296}, {40, 321}, {305, 321}};

// Throws when no game or campaign is loaded, so the callers below can use the reference without a
// test.
const Campaign& campaign_of(const MainWindow& main) {
    if (!main.game || !main.game->campaign) throw RuntimeFailure("The advanced options need a campaign");
    return *main.game->campaign;
}

}  // namespace

AdvancedDialog::AdvancedDialog(MainWindow& main, plat::ui::Window& parent) : GameDialog(parent), main_(main) {}
// Defined here because the unique_ptr needs the complete ScriptDialog, which the header only
// declares.
AdvancedDialog::~AdvancedDialog() = default;

ScriptDialog& AdvancedDialog::script_dialog() {
    // Made at the first call and kept. on_paint asks for it too, so it can exist before the player
    // opens it.
    if (!script_dialog_) script_dialog_ = std::make_unique<ScriptDialog>(main_, *this);
    return *script_dialog_;
}

const char* AdvancedDialog::switch_key(int32_t n) {
    static constexpr const char* keys[kSwitches] = {
        "#BORDERS=",          "#HQ_ATTACHMENT_HIGHLIGHTS=", "#INTERCEPT_RANGE_HIGHLIGHTS=",
        "#ESCORT_RANGE_HIGHLIGHTS=", "#NATIONAL_MORALE_OBJECTIVES=", "#UNIT_EXPERIENCE_MEDALS=",
        "#UNIT_STRENGTH_VALUES=", "#RESOURCE_STRENGTH_VALUES=", "#RESEARCH_VALUES=",
        "#ALTERNATE_CAPITALS=", "#PRODUCTION_DELAY=", "#SOFT_BUILD_LIMITS=",
        "#RESEARCH=",         "#DIPLOMACY="};
    // n must lie between 1 and 14; the index is not checked.
    return keys[n - 1];
}

void AdvancedDialog::activate_dialog(plat::ui::Window& window) try {
    // Null when the window given is not the main window; on_menu_command then falls back on the
    // parent.
    main_window = dynamic_cast<MainWindow*>(&window);
    // Must be set before run(), since setup_dialog loads the switch pictures from this path and
    // settings_path() is built on it.
    execution_path = main_.execution_path();
    run();
}
QZ7_DIALOG_GUARD("activate_dialog")

// ---- Layout ----

Rect AdvancedDialog::close_button_rect() const {
    // yb is the skin's bottom edge. With a client area of 1024 x 768 and a skin of 600 x 400, cx
    // is 512 and yb 584, so this button spans 283 to 502 across and 499 to 539 down, the 219 x 40
    // of a sheet cell.
    const int32_t cx = client_width() / 2, yb = client_height() / 2 + skin_height() / 2;
    return {cx - 229, yb - 85, cx - 10, yb - 45};
}
Rect AdvancedDialog::event_scripts_button_rect() const {
    const int32_t cx = client_width() / 2, yb = client_height() / 2 + skin_height() / 2;
    return {cx + 10, yb - 85, cx + 229, yb - 45};
}
std::vector<Rect> AdvancedDialog::button_rect_array() {
    return {close_button_rect(), event_scripts_button_rect()};
}
int32_t AdvancedDialog::return_button_menu_constant(int32_t button) try {
    return button == 0 || button == 1 ? kFirstButtonCommand + button : 0;
}
QZ7_DIALOG_GUARD("return_button_menu_constant")

Rect AdvancedDialog::switch_rect(int32_t n) const {
    const Place p = kPlaces[n - 1];
    // With the same sizes x0() is 212 and y0() 184, so switch 11 at {40, 296} starts at (252,
    // 480). Width and height come from the pictures that setup_dialog loads.
    const int32_t left = x0() + p.dx, top = y0() + p.dy;
    return {left, top, left + switches.width(), top + switches.height()};
}
Rect AdvancedDialog::advanced_text_rect(int32_t n) const {
    const Rect s = switch_rect(n);
    // The label is 211 wide and sits one pixel lower than its switch. Labels of the left column
    // stay clear of the right one while the pictures are at most 45 wide.
    return {s.right + 9, s.top + 1, s.right + 220, s.bottom + 1};
}

// ---- The switches' rules ----

bool AdvancedDialog::switch_on(int32_t n) const {
    // Answers from the settings last loaded, so callers run load_settings first when the file may
    // have changed.
    return setting_switch_on(main_.real_setting_value(switch_key(n)));
}

bool AdvancedDialog::campaign_has(int32_t n) const {
    // Fetched before the case is chosen, so a missing campaign throws for the display switches as
    // well.
    const Campaign& c = campaign_of(main_);
    switch (n) {
        case 1:
            return c.borders;
        case 11:
        case 12:
            return c.purchases;
        case 13:
            return c.research;
        case 14:
            return c.diplomacy;
        default:
            return true;
    }
}

bool AdvancedDialog::switch_enabled(int32_t n) const {
    if (n <= 10) return campaign_has(n);
    // Rules can change from the main screen, or in a game whose options allow it; a game without
    // options counts as fixed.
    const bool changes = main_.show_main_screen || (main_.game && main_.game->options && main_.game->options->allow_changes);
    return changes && campaign_has(n);
}

SwitchLook AdvancedDialog::switch_look(int32_t n) const {
    if (!switch_on(n)) return SwitchLook::off;
    // Example: switch 13 is on in the file and the campaign has research. From the main screen it
    // shows on; in a running game with fixed options it shows disabled.
    if (switch_enabled(n)) return SwitchLook::on;
    // A rule in force in a game whose options are fixed.
    if (n >= 11 && main_.show_game && campaign_has(n)) return SwitchLook::disabled;
    // The file says on, but the switch has no effect to show here, for example when the campaign
    // lacks the feature. The file keeps its value.
    return SwitchLook::off;
}

// ---- Set-up and painting ----

void AdvancedDialog::setup_dialog() try {
    parent_window = dynamic_cast<OptionsDialog*>(&make_parent());
    Setup frame;
    frame.skin = "advanced_dialog.bmp";
    frame.button_sheet = "menu_buttons.bmp";
    frame.cell_width = 219;
    frame.cell_height = 40;
    frame.list = main_.show_main_screen ? SkinList::base : SkinList::by_side;
    setup_frame(frame);
    // Comes after setup_frame, which makes the client_dc passed here.
    switches = SwitchPictures::load(main_, execution_path, *client_dc);
}
QZ7_DIALOG_GUARD("setup_dialog")

void AdvancedDialog::draw_help_text(const std::string& key) {
    // An empty key draws an empty text, which is how on_menu_command clears the help line.
    DrawingRoutines::draw_outlined_text(*client_dc, client_buffer_dc.get(), key.empty() ? "" : main_.localized_text(key),
                                        main_.main_menu_help_text_rect(), TEXT_CENTRED, Fonts::courier_new_16_font(),
                                        white, black, true, true, false);
}

void AdvancedDialog::on_paint() try {
    if (!has_skin_resources()) return;
    const Rect cover = cover_window().client_rect();
    // setup_frame leaves the window at 1 x 1, and the layout is reckoned from the client size, so
    // the window must be grown before anything is placed.
    place_over_cover({cover.width(), cover.height()});
    // While the script dialog is up this one draws nothing; on_menu_command asks for a full
    // repaint afterwards.
    if (script_dialog().is_visible()) return;
    const plat::gfx::DcRef& background = parent_window ? parent_window->client_buffer_dc : main_.client_buffer_dc;
    compose_and_show(*background);
    // The texts go straight to the screen, so they must follow the copy of the buffer, which would
    // cover them.
    draw_text_to_screen();
    if (main_.show_main_screen) draw_help_text("#ADVANCED_MENU=");
    change_cursor_to_default();
}
QZ7_DIALOG_GUARD("on_paint")

void AdvancedDialog::draw_switches_to_buffer() try {
    for (int32_t n = 1; n <= kSwitches; ++n) switches.draw(*client_buffer_dc, corner(switch_rect(n)), SwitchLook::off);
    // Loaded before the second pass, so that switch_look judges by the file as it now stands.
    main_.load_settings(settings_path());
    for (int32_t n = 1; n <= kSwitches; ++n) {
        const SwitchLook look = switch_look(n);
        if (look != SwitchLook::off) switches.draw(*client_buffer_dc, corner(switch_rect(n)), look);
    }
}
QZ7_DIALOG_GUARD("draw_switches_to_buffer")

void AdvancedDialog::draw_text_to_screen() try {
    // A grey label marks a switch that a click will not change, whatever its picture shows.
    for (int32_t n = 1; n <= kSwitches; ++n)
        DrawingRoutines::draw_outlined_text(
            *client_dc, client_buffer_dc.get(),
            " " + main_.localized_text("#ADVANCED_MENU_TEXT_" + std::to_string(n) + "="), advanced_text_rect(n),
            TEXT_LEFT, Fonts::arial_14_semibold_font(), switch_enabled(n) ? gold_font_color : medium_grey_font_color,
            black, true, true, false);
}
QZ7_DIALOG_GUARD("draw_text_to_screen")

// ---- Mouse and commands ----

void AdvancedDialog::on_mouse_move(int, int x, int y) try {
    if (!has_skin_resources()) return;
    static constexpr const char* help[2] = {"#ADVANCED_BUTTON_TEXT_1=", "#ADVANCED_BUTTON_TEXT_2="};
    const std::vector<Rect> rects = button_rect_array();
    // Skipped while a button is highlighted. A move straight from one button to the other
    // therefore first clears the old one, and the next move lights the new one.
    for (int32_t i = 0; i < 2 && last_button_highlighted == -1; ++i) {
        if (!mouse_on_rect(rects[static_cast<size_t>(i)], x, y)) continue;
        draw_button_to_screen(i, 2);
        last_button_highlighted = i;
        if (main_.show_main_screen) draw_help_text(help[i]);
    }
    if (last_button_highlighted == -1) return;
    if (!mouse_on_rect(rects[static_cast<size_t>(last_button_highlighted)], x, y)) {
        draw_button_to_screen(last_button_highlighted, 1);
        // Leaving the button also forgets a press begun on it.
        last_button_down = -1;
        last_button_highlighted = -1;
        if (main_.show_main_screen) draw_help_text("#ADVANCED_MENU=");
    }
}
QZ7_DIALOG_GUARD("on_mouse_move")

void AdvancedDialog::on_left_button_down(int keys, int x, int y) try {
    if (!has_skin_resources()) return;
    GameDialog::on_left_button_down(keys, x, y);
    // Read again before the test, so the flip starts from the file's present value.
    main_.load_settings(settings_path());
    for (int32_t n = 1; n <= kSwitches; ++n) {
        if (!mouse_on_rect(switch_rect(n), x, y)) continue;
        // A disabled switch takes the click without a change or a sound.
        if (switch_enabled(n)) flip_switch(n);
        return;
    }
}
QZ7_DIALOG_GUARD("on_left_button_down")

void AdvancedDialog::flip_switch(int32_t n) {
    // Only the screen shows the flip; the next paint draws every switch from the file again.
    const bool was_on = switch_on(n);
    main_.write_switch_setting(switch_key(n), was_on, !was_on, settings_path());
    // Only enabled switches get here, and for those switch_look gives on or off, so the disabled
    // picture is not needed.
    switches.draw(*client_dc, corner(switch_rect(n)), was_on ? SwitchLook::off : SwitchLook::on);
    if (main_.sound_effects && main_.sound) main_.sound->play_menu_selection();
}

void AdvancedDialog::on_left_button_double_click(int keys, int x, int y) try {
    // The second press of a quick pair arrives as a double click; treated as a press, it flips the
    // switch back.
    on_left_button_down(keys, x, y);
}
QZ7_DIALOG_GUARD("on_left_button_double_click")

void AdvancedDialog::on_left_button_up(int keys, int x, int y) try {
    GameDialog::on_left_button_up(keys, x, y);
}
QZ7_DIALOG_GUARD("on_left_button_up")

void AdvancedDialog::on_menu_command(int id) try {
    // IDOK counts as the close button.
    const int command = id == plat::ui::IDOK ? kFirstButtonCommand : id;
    if (command == 40001) {
        close_dialog(1);
    } else if (command == 40002) {
        // The script dialog takes this buffer as its background: the dialog as the player sees it,
        // flipped switches included, without the help text.
        if (main_.show_main_screen) draw_help_text("");
        // Must follow the clearing of the help text, or the copy would carry that line into the
        // script dialog's background.
        plat::gfx::bit_blt(*client_buffer_dc, 0, 0, client_width(), client_height(), client_dc.get(), 0, 0,
                           plat::gfx::SRCCOPY);
        script_dialog().activate_dialog(main_window ? static_cast<plat::ui::Window&>(*main_window) : make_parent());
        invalidate(true);
    }
}
QZ7_DIALOG_GUARD("on_menu_command")

void AdvancedDialog::release_dialog_resources() {
    switches.release();
}

void AdvancedDialog::on_destroy() {
    release_dialog_resources();
    GameDialog::on_destroy();
}

}  // namespace qz7
