// The properties sheet's frame: what it shows, its set-up over the game screen, the complete paint
// with the panel of the shown object, its two buttons and the name tables the panels read.
#include "dialogs/properties/properties_dialog.h"

#include "app/main_window.h"
#include "dialogs/frame/dialog_guard.h"
#include "dialogs/kit/frame_copy.h"
#include "dialogs/statistics/honours_dialog.h"
#include "engine/core/failure.h"
#include "engine/game.h"
#include "platform/ui/messages.h"

namespace qz7 {

using plat::gfx::Rect;

namespace {

// This is the fog-of-war map's value for a tile in full view; any other value counts as hidden,
// both for the honours button and for unit_in_view.
constexpr int32_t kInView = 3;

}  // namespace

// The sheet is made on first use and then kept by the main window, so one object serves every
// later opening. Whatever an earlier opening left in its fields is still there, which is why
// activate_dialog and setup_dialog assign their state afresh.
PropertiesDialog& MainWindow::properties_dialog() {
    if (!properties_dialog_) properties_dialog_ = std::make_shared<PropertiesDialog>(*this);
    return *properties_dialog_;
}

PropertiesDialog::PropertiesDialog(MainWindow& main) : GameDialog(main), main_(&main) {}
PropertiesDialog::~PropertiesDialog() = default;

// Before the first activation, or when the parent is not a main window, parent_window is null and
// the window given to the constructor stands in.
MainWindow& PropertiesDialog::guard_window() {
    return parent_window ? *parent_window : *main_;
}

// Being static, the two entries belong to the class and not to one sheet. The bounds 0 and 1 are
// inclusive and match the button numbers; only entry 1 is written and read here.
Array<int32_t>& PropertiesDialog::button_states() {
    static Array<int32_t> states(0, 1);
    return states;
}

// The casts sort the object into at most one of terrain, resource and unit, and everything drawn
// later branches on these three references. The caller must already have stored the object's map
// position in the matching last_..._position_selected field of the main window, since the tile and
// the fog checks are looked up from there.
void PropertiesDialog::activate_dialog(const Ref<Object>& object) try {
    parent_window = dynamic_cast<MainWindow*>(&make_parent());
    MainWindow& main = guard_window();
    execution_path = main.execution_path();
    resource = object.as<Resource>();
    // Resource is tested first and wins: terrain stays empty for a resource, so
    // draw_buffered_contents, which asks for terrain first, cannot take a resource for a terrain
    // piece.
    terrain = resource ? Ref<Terrain>() : object.as<Terrain>();
    unit = object.as<Unit>();
    if (!unit && (terrain || resource)) {
        // A unit's sheet leaves the tile of the last terrain or resource as it was; nothing reads it.
        const MapPosition& at = terrain ? main.last_terrain_position_selected : main.last_resource_position_selected;
        tile = main.game->campaign->tile_map->item(at);
    }
    run();
}
QZ7_DIALOG_GUARD("activate_dialog")

void PropertiesDialog::setup_dialog() try {
    MainWindow& main = guard_window();
    // The fog options and the maps read below all hang off the game, so this check has to come
    // before them.
    if (!main.game) throw RuntimeFailure("The properties sheet opens over a running game only");
    Setup setup;
    setup.over_game = true;
    setup.sets_popped_up = true;
    // The skin has to match the shown object because the two kinds have different buttons: with a
    // unit there are two side by side, otherwise a single centred one.
    setup.skin = unit ? "properties_dialog_1.bmp" : "properties_dialog_2.bmp";
    setup_frame(setup);
    Game& game = *main.game;
    // Testing the unit first keeps the last unit position from being read for a terrain or
    // resource sheet. With fog on and a fog value of 2 at the unit, for example, hidden is true
    // and the honours button gets state 4; with fog off it is always 0.
    const bool hidden = unit && game.options->fog_of_war &&
                        game.campaign->fog_of_war_map->item(main.last_unit_position_selected) != kInView;
    button_states().put(hidden ? kDisabled : 0, 1);
    // Button numbers are 0 and 1, so -1 means none. Without the reset a reused sheet could open
    // with a button still marked from its last run.
    last_button_down = -1;
    last_button_highlighted = -1;
    set_timer(kLostSurfaceTimer, kLostSurfacePeriod);
}
QZ7_DIALOG_GUARD("setup_dialog")

void PropertiesDialog::on_paint() try {
    MainWindow& main = guard_window();
    const Rect cover = main.client_rect();
    // The sheet is fitted over the main window's whole client area before the early return, so its
    // placement follows the main window even when nothing is painted.
    place_over_cover({cover.width(), cover.height()});
    const GameDialog* honours = honours_dialog();
    // Nothing is painted while the honours list is up, because that list shows this sheet as its
    // own backdrop, nor while the surfaces are lost or an error is being raised.
    if (!is_visible() || main.die_error_raised || main.lost_surfaces() ||
        (honours && honours->exists() && honours->is_visible()))
        return;
    if (!main.client_buffer_dc) throw RuntimeFailure("The main window has no back buffer");
    compose_and_show(*main.client_buffer_dc);
    change_cursor_to_default();
}
QZ7_DIALOG_GUARD("on_paint")

void PropertiesDialog::draw_buffered_contents() {
    // Only the disabled look needs drawing here, and only with a unit, since the other sheets have
    // no second button. State 0 leaves the place as it is.
    if (unit && button_states().item(1) == kDisabled) draw_button_to_buffer(1, kDisabled);
    // Each panel draws its picture first and its texts afterwards. If none of the three references
    // is set, the sheet stays bare.
    if (terrain) {
        draw_terrain_to_buffer();
        draw_terrain_text_to_buffer();
        draw_terrain_properties_text_to_buffer();
    } else if (resource) {
        draw_resource_to_buffer();
        draw_resource_text_to_buffer();
        draw_resource_level_text_to_buffer();
        draw_resource_properties_text_to_buffer();
    } else if (unit) {
        draw_unit_to_buffer();
        draw_unit_text_to_buffer();
        draw_unit_level_text_to_buffer();
        draw_unit_properties_text_to_buffer();
    }
}

// A rectangle's position in the list is its button number: 0 closes, 1 opens the honours list.
// Code that adds a button must keep this order in step with return_button_menu_constant and
// on_menu_command.
std::vector<Rect> PropertiesDialog::button_rect_array() {
    if (unit) return button_rects();
    return {close_button_rect()};
}

bool PropertiesDialog::button_disabled(int32_t button) const {
    return button == 1 && button_states().item(1) == kDisabled;
}

// Buttons 0 and 1 become kFirstButtonCommand and kFirstButtonCommand + 1, the values
// on_menu_command tells apart. Any other number, -1 included, gives 0, as does a failure.
int32_t PropertiesDialog::return_button_menu_constant(int32_t button) try {
    return button == 0 || button == 1 ? kFirstButtonCommand + button : 0;
}
catch (...) {
    handle_routine_failure(guard_window(), class_name() + ": return_button_menu_constant", std::current_exception());
    return 0;
}

void PropertiesDialog::on_menu_command(int id) try {
    if (id == plat::ui::IDOK || id == kFirstButtonCommand) {
        close_dialog(1);
    } else if (id == kFirstButtonCommand + 1) {
        // The honours list paints this sheet as its backdrop: the buffer takes what the screen shows.
        plat::gfx::bit_blt(*client_buffer_dc, 0, 0, client_width(), client_height(), client_dc.get(), 0, 0,
                           plat::gfx::SRCCOPY);
        if (!honours_dialog_) honours_dialog_ = std::make_shared<HonoursDialog>(*this);
        // The cast is sound because the line above is the only place that fills honours_dialog_,
        // and it stores a HonoursDialog.
        static_cast<HonoursDialog&>(*honours_dialog_).activate_dialog(guard_window());
    }
}
QZ7_DIALOG_GUARD("on_menu_command")

bool PropertiesDialog::unit_in_view() {
    Game& game = *guard_window().game;
    return !game.options->fog_of_war ||
           game.campaign->fog_of_war_map->item(guard_window().last_unit_position_selected) == kInView;
}

void PropertiesDialog::draw_text(const std::string& text, const Rect& r, plat::gfx::ColorRef color, uint32_t format,
                                 bool restore) {
    DrawingRoutines::draw_outlined_text(*client_buffer_dc, client_buffer_dc.get(), text, r, format,
                                        Fonts::arial_14_semibold_font(), color, black, true, restore, false);
}

void PropertiesDialog::draw_frame(const plat::ddraw::SurfaceRef& sheet, const std::optional<SpriteArray>& sprites,
                                  int32_t frame, int32_t width, int32_t height, int32_t x, int32_t y,
                                  bool transparent) {
    // A sheet or sprite table that is not there skips the block silently, and the rest of the
    // panel is still drawn.
    if (!sheet || !sprites) return;
    if (transparent)
        copy_sheet_frame(guard_window(), *sheet, *sprites, frame, width, height, *client_buffer_dc, x, y);
    else
        copy_sheet_frame_opaque(guard_window(), *sheet, *sprites, frame, width, height, *client_buffer_dc, x, y);
}

// ---- Name tables

Array<std::string> PropertiesDialog::direction_names() const {
    const MainWindow& main = *main_;
    const std::string north = main.localized_text("#NORTH="), east = main.localized_text("#EAST=");
    const std::string south = main.localized_text("#SOUTH="), west = main.localized_text("#WEST=");
    Array<std::string> names(0, 7);
    const std::string entries[8] = {north,         north + " " + east, east, south + " " + east,
                                    south,         south + " " + west, west, north + " " + west};
    for (int32_t i = 0; i < 8; ++i) names.put(entries[i], i);
    return names;
}

// Names follow bit order, not importance. The value 5 has bits 0 and 2 set and gives the north
// name, " + " and the east name; 0 gives an empty text, which the terrain panel uses to drop its
// line. Bits above 7 are ignored.
std::string PropertiesDialog::direction_text(int32_t directions) const {
    const Array<std::string> names = direction_names();
    std::string text;
    for (int32_t i = 0; i <= 7; ++i) {
        if (!((directions >> i) & 1)) continue;
        if (!text.empty()) text += " + ";
        text += names.item(i);
    }
    return text;
}

Array<std::string> PropertiesDialog::target_type_names() const {
    static const char* const keys[8] = {"#SOFT=",  "#TANK=",          "#AIR=",       "#BOMBER=",
                                        "#NAVAL=", "#NAVAL_CARRIER=", "#SUBMARINE=", "#STRATEGIC="};
    Array<std::string> names(0, 7);
    for (int32_t i = 0; i < 8; ++i) names.put(main_->localized_text(keys[i]), i);
    return names;
}

}  // namespace qz7
