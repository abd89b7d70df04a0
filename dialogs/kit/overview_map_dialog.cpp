// The whole-map dialogs' common frame: the main window they serve, the set-up over the map overview,
// the text box's buffer, the country tips and the release at closing.
#include "dialogs/kit/overview_map_dialog.h"

#include "app/main_window.h"
#include "dialogs/frame/dialog_guard.h"
#include "dialogs/kit/war_map_picture.h"
#include "engine/core/failure.h"
#include "engine/game.h"

namespace qz7 {

using plat::gfx::Rect;

namespace {

constexpr int32_t kTurnTimerStripWidth = 46;

}  // namespace

// The cast to Window passes the parent on as a window; without it the argument would match
// GameDialog's copy constructor.
OverviewMapDialog::OverviewMapDialog(GameDialog& parent) : GameDialog(static_cast<plat::ui::Window&>(parent)) {}
OverviewMapDialog::~OverviewMapDialog() = default;

// Until activate_dialog has set main_window, the question goes on to the parent dialog's own
// guard_window().
MainWindow& OverviewMapDialog::guard_window() {
    if (main_window) return *main_window;
    return static_cast<GameDialog&>(make_parent()).guard_window();
}

int OverviewMapDialog::activate_dialog(MainWindow& a_main_window) {
    // Set before run(), since the dialog's methods reach the game through guard_window().
    main_window = &a_main_window;
    execution_path = a_main_window.execution_path();
    return run();
}

Country& OverviewMapDialog::country(int32_t id) {
    // Needs a running game and the id of an existing country; setup_map_frame checks for the game.
    return *guard_window().game->country(id);
}

Array<std::string> OverviewMapDialog::country_names() {
    return guard_window().country_names();
}

MainWindow& OverviewMapDialog::setup_map_frame(const std::string& skin, const std::string& what) {
    // Stays null when the parent is no GameDialog, and compose_over_overview then draws nothing.
    parent_window = dynamic_cast<GameDialog*>(&make_parent());
    MainWindow& main = guard_window();
    execution_path = main.execution_path();
    if (!main.game) throw RuntimeFailure(what + " opens over a running game only");
    Setup setup;
    setup.skin = skin;
    setup.button_sheet = "menu_buttons.bmp";
    setup.cell_width = 219;
    setup.cell_height = 40;
    setup_frame(setup);
    return main;
}

// Has to run before keep_clock_and_box and restore_box_background, which copy through buffer_dc.
// text_box_rect() must keep its size afterwards, as the bitmap is not made again.
void OverviewMapDialog::make_box_buffer() {
    const Rect box = text_box_rect();
    buffer_dc = plat::gfx::create_compatible_dc(client_dc.get());
    buffer_bitmap = plat::gfx::create_compatible_bitmap(*client_dc, box.width(), box.height());
    buffer_dc->select(buffer_bitmap);
}

bool OverviewMapDialog::compose_over_overview(bool held) {
    if (!parent_window) return false;
    const Rect cover = parent_window->client_rect();
    // Placed before the tests below, so a hidden or held dialog still takes its position and size.
    place_over_cover({cover.width(), cover.height()});
    MainWindow& main = guard_window();
    if (!is_visible() || main.die_error_raised || main.lost_surfaces() || held) return false;
    if (!parent_window->client_buffer_dc) throw RuntimeFailure("The map overview has no back buffer");
    compose_and_show(*parent_window->client_buffer_dc);
    return true;
}

// Must run before any text is written into the box; otherwise restore_box_background would bring
// that text back.
void OverviewMapDialog::keep_clock_and_box() {
    keep_turn_clock(guard_window(), *client_buffer_dc, kTurnTimerStripWidth);
    const Rect box = text_box_rect();
    plat::gfx::bit_blt(*buffer_dc, 0, 0, box.width(), box.height(), client_buffer_dc.get(), box.left, box.top,
                       plat::gfx::SRCCOPY);
}

// The reverse of the copy in keep_clock_and_box. Only the back buffer changes, so the screen keeps
// the old text until the buffer is shown.
void OverviewMapDialog::restore_box_background() {
    const Rect box = text_box_rect();
    plat::gfx::bit_blt(*client_buffer_dc, box.left, box.top, box.width(), box.height(), buffer_dc.get(), 0, 0,
                       plat::gfx::SRCCOPY);
}

void OverviewMapDialog::draw_hint(const char* key, const Rect& r) {
    // The back buffer does not receive the hint, so copying the buffer over `r` wipes it off.
    DrawingRoutines::draw_outlined_text(*client_dc, nullptr, guard_window().localized_text(key), r, TEXT_CENTRED,
                                        Fonts::arial_14_semibold_font(), white, black, true, false, false);
}

Rect OverviewMapDialog::flag_rect(int32_t id) const {
    // Entry 0 is never returned, so 65 countries need 66 entries. While the array is still empty,
    // every id gets the empty rectangle.
    if (id < 1 || id >= static_cast<int32_t>(flag_rect_array.size())) return {};
    return flag_rect_array[static_cast<size_t>(id)];
}

Rect OverviewMapDialog::map_rect() const {
    return map_dialog_area(x0(), y0());
}

void OverviewMapDialog::set_country_tips() try {
    // The old control goes at once, so only the newest tools answer.
    if (country_tip) country_tip->activate(false);
    country_tip.reset();
    // Held locally until all its tools are added, so a failure on the way leaves country_tip null
    // instead of half filled.
    auto tip = std::make_unique<plat::ui::ToolTip>();
    if (!tip->create(*this, 0)) throw RuntimeFailure("The tool tip control could not be made");
    tip->set_tip_bk_color(kTipColor);
    if (tips_at_once) tip->set_delay_time(plat::ui::TTDT_INITIAL, 0);
    const Array<std::string> names = country_names();
    for (int32_t i = 1; i <= 65; ++i) {
        // The tool takes the flag's rectangle as it is now, so this method has to run again after
        // flag_rect_array changes.
        const Rect r = flag_rect(i);
        // With TTF_SUBCLASS the tip control watches the window's mouse messages itself, and the
        // dialog need not relay them.
        if (r.width() != 0 && r.height() != 0) tip->add_tool({plat::ui::TTF_SUBCLASS, this, r, names.item(i)});
    }
    country_tip = std::move(tip);
}
QZ7_DIALOG_GUARD("set_country_tips")

void OverviewMapDialog::release_map_resources() {
    // country_tip is not touched here.
    flag_highlights.release();
    buffer_dc.reset();
    buffer_bitmap.reset();
}

}  // namespace qz7
