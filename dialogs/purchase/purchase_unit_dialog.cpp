// The purchase dialog's frame: set-up, the complete paint, the commands, the timers and the closing.
#include "dialogs/purchase/purchase_unit_dialog.h"

#include "app/main_window.h"
#include "dialogs/frame/dialog_guard.h"
#include "dialogs/messages/message_boxes.h"
#include "dialogs/production/production_dialog.h"
#include "engine/core/failure.h"
#include "engine/game.h"
#include "platform/ui/window_system.h"

namespace qz7 {

using plat::gfx::Rect;

namespace {

// Builds the purchase dialog over a running game, paints it whole, routes its commands and takes
// its resources down again. setup_dialog must run first: it makes the device contexts, the
// selection lists and the hidden name editor that the other methods use. on_paint composes
// backdrop, skin, lists and buttons in client_buffer_dc, shows them with one copy, then draws the
// remaining pieces straight to the screen. The painted flag links paint, commands and mouse: while
// it is false, mouse moves draw nothing. on_destroy frees what setup_dialog made, so the same
// object can be opened again.
constexpr int kCaretTimer = 2;
constexpr int kCaretPeriod = 55;
constexpr int kNameLimit = 20;

// The bitmap goes out through the reference so that a member can hold it as long as the context it
// is selected into. It is made compatible with the screen, not with the new context: in GDI a
// fresh memory context holds a monochrome bitmap, and a match for that would lose the colours.
plat::gfx::DcRef make_box_buffer(const plat::gfx::Dc& screen, const Rect& r, plat::gfx::BitmapRef& bitmap) {
    plat::gfx::DcRef dc = plat::gfx::create_compatible_dc(&screen);
    bitmap = plat::gfx::create_compatible_bitmap(screen, r.width(), r.height());
    dc->select(bitmap);
    return dc;
}

// Copies pane r of the buffer to the origin of its box, so box coordinates are client coordinates
// less r.left and r.top. For a pane at (100, 50), client point (110, 60) is found at (10, 10).
void save_box(plat::gfx::Dc& box, plat::gfx::Dc& buffer, const Rect& r) {
    plat::gfx::bit_blt(box, 0, 0, r.width(), r.height(), &buffer, r.left, r.top, plat::gfx::SRCCOPY);
}

}  // namespace

PurchaseUnitDialog::PurchaseUnitDialog(MainWindow& main) : GameDialog(main) {}
// Defined here because the unique_ptr members need the message box and production dialog types
// complete, and the header only declares them.
PurchaseUnitDialog::~PurchaseUnitDialog() = default;

// parent_window is null until setup_dialog has run, and also when the owner is no MainWindow;
// make_parent() then supplies the window. The cast is unchecked, so that parent must be a
// MainWindow.
MainWindow& PurchaseUnitDialog::guard_window() {
    if (parent_window) return *parent_window;
    return static_cast<MainWindow&>(make_parent());
}

Array<int32_t>& PurchaseUnitDialog::button_states() {
    // The first button stays disabled until a flag or country click finds a unit to buy; the states
    // carry over from one opening to the next.
    static Array<int32_t> states = [] {
        Array<int32_t> a(0, 2);
        // put takes the value first and the index second.
        a.put(kDisabled, 0);
        return a;
    }();
    return states;
}

// Creates the box on first call. on_paint therefore looks at the pointer itself, so that a mere
// paint makes no box.
InformationMessageDialog& PurchaseUnitDialog::information_message_dialog() {
    if (!information_message_dialog_) information_message_dialog_ = std::make_unique<InformationMessageDialog>(*this);
    return *information_message_dialog_;
}

QuestionMessageDialog& PurchaseUnitDialog::question_message_dialog() {
    if (!question_message_dialog_) question_message_dialog_ = std::make_unique<QuestionMessageDialog>(*this);
    return *question_message_dialog_;
}

int32_t PurchaseUnitDialog::return_button_menu_constant(int32_t button) try {
    // Button 2 gives kFirstButtonCommand + 2, the id on which on_menu_command closes the dialog;
    // -1 or 3 gives 0.
    return button >= 0 && button <= 2 ? kFirstButtonCommand + button : 0;
}
QZ7_DIALOG_GUARD("return_button_menu_constant")

void PurchaseUnitDialog::setup_dialog() try {
    parent_window = dynamic_cast<MainWindow*>(owner());
    MainWindow& main = guard_window();
    execution_path = main.execution_path();
    if (!main.game) throw RuntimeFailure("The purchase dialog opens over a running game only");
    Setup setup;
    setup.over_game = true;
    setup.sets_popped_up = true;
    setup.skin = "purchase_unit_dialog.bmp";
    setup.button_sheet = "menu_buttons.bmp";
    setup.cell_width = 219;
    setup.cell_height = 40;
    setup_frame(setup);
    arrows = ArrowPair::load(main, execution_path, *client_dc);
    flag_highlights = load_sheet(main, execution_path, *client_dc, "flag_highlight_sprites.bmp",
                                 FlagStrip::kHighlightWidth, FlagStrip::kHighlightHeight, SkinList::base);
    flag_strip.make_save_area(*client_dc);
    // The boxes are sized from the rectangles, which need the skin's size already.
    level_box_buffer_dc = make_box_buffer(*client_dc, level_text_box_rect(), level_box_buffer_bitmap);
    properties_box_buffer_dc = make_box_buffer(*client_dc, properties_box_rect(), properties_box_buffer_bitmap);
    country_list_box_buffer_dc = make_box_buffer(*client_dc, country_list_rect(), country_list_box_buffer_bitmap);
    unit_list_box_buffer_dc = make_box_buffer(*client_dc, unit_list_rect(), unit_list_box_buffer_bitmap);
    name_list_box_buffer_dc = make_box_buffer(*client_dc, name_list_rect(), name_list_box_buffer_bitmap);
    unit_box_buffer_dc = make_box_buffer(*client_dc, unit_box_rect(), unit_box_buffer_bitmap);
    max_names_listable = 12;
    set_timer(kLostSurfaceTimer, kLostSurfacePeriod);
    set_timer(kCaretTimer, kCaretPeriod);

    // Each list depends on the choice before it: the countries on the selected major, the unit
    // types on the selected country. So each selection is set before the next list is filled, and
    // 0 stands for no selection when a list is empty.
    initialize_major_country_list();
    last_major_selected = major_country_list.is_empty() ? 0 : major_country_list.first();
    initialize_country_list();
    last_country_selected = country_list.is_empty() ? 0 : country_list.first();
    initialize_unit_list();
    last_unit_selected = unit_list.is_empty() ? 0 : unit_list.first();
    // The main window keeps one dialog object for all openings, so names, scroll offset and unit
    // of the last opening are cleared here.
    name_data_list.wipe_out();
    last_name_selected = 1;
    name_list_offset = 0;
    unit = Ref<Unit>();

    edit = &add_hidden_name_editor();
    name = "_";
    edit->set_text("");
    edit->limit_text(kNameLimit);
    edit->set_sel(0, 0);
    // Typed keys reach only the focused control, so the editor needs the focus although it is
    // hidden.
    plat::ui::windows().set_focus(edit);
    // The first country of the first major is as chosen as one clicked: buying needs no click on it.
    button_states().put(major_country_list.is_empty() || unit_list.is_empty() ? kDisabled : 0, 0);
    // Stays false until the first complete paint, which keeps mouse moves from drawing buttons on
    // an empty dialog.
    painted = false;
}
QZ7_DIALOG_GUARD("setup_dialog")

void PurchaseUnitDialog::on_paint() try {
    MainWindow& main = guard_window();
    const Rect cover = main.client_rect();
    place_over_cover({cover.width(), cover.height()});
    if (!is_visible() || main.die_error_raised || main.lost_surfaces()) return;
    // The tip over the unit list follows the list where the dialog now stands.
    if (!limit_tip || limit_tip->tools().empty() || limit_tip->tools().front().rect != unit_list_rect()) {
        limit_tip = std::make_unique<NoprefixTooltip>();
        if (limit_tip->create(*this)) {
            limit_tip->set_tip_bk_color(plat::gfx::rgb(225, 222, 208));
            limit_tip->set_delay_time(plat::ui::TTDT_AUTOPOP, 10000);
            // In Win32 tooltips, setting a maximum width also allows the text to break into
            // several lines.
            limit_tip->set_max_tip_width(260);
            limit_tip->add_tool(
                {plat::ui::TTF_SUBCLASS, this, unit_list_rect(), main.localized_text("#PURCHASE_LIMIT_TIP=")});
        } else {
            // Without a tip the test above holds again, so the next paint makes another attempt.
            limit_tip.reset();
        }
    }
    change_cursor_to_wait();
    const bool box_up = information_message_dialog_ && information_message_dialog_->exists() &&
                        information_message_dialog_->is_visible();
    const bool question_up = question_message_dialog_ && question_message_dialog_->exists() &&
                             question_message_dialog_->is_visible();
    const bool production_up = production_dialog_ && production_dialog_->exists() && production_dialog_->is_visible();
    if (!box_up && !question_up && !production_up) {
        if (!main.client_buffer_dc) throw RuntimeFailure("The main window has no back buffer");
        const int32_t w = client_width(), h = client_height();
        // The main window's picture is the backdrop around the skin.
        plat::gfx::bit_blt(*client_buffer_dc, 0, 0, w, h, main.client_buffer_dc.get(), 0, 0, plat::gfx::SRCCOPY);
        if (dialog_bitmap) {
            const plat::gfx::DcRef skin = plat::gfx::create_compatible_dc(client_dc.get());
            skin->select(dialog_bitmap);
            plat::gfx::bit_blt(*client_buffer_dc, x0(), y0(), skin_width(), skin_height(), skin.get(), 0, 0,
                               plat::gfx::SRCCOPY);
        }
        // The panes are saved after the skin is drawn and before any text or highlight. Saved
        // later, they would hold old rows, and erasing a highlight from them would bring those
        // back.
        save_box(*level_box_buffer_dc, *client_buffer_dc, level_text_box_rect());
        save_box(*properties_box_buffer_dc, *client_buffer_dc, properties_box_rect());
        save_box(*country_list_box_buffer_dc, *client_buffer_dc, country_list_rect());
        save_box(*unit_list_box_buffer_dc, *client_buffer_dc, unit_list_rect());
        save_box(*name_list_box_buffer_dc, *client_buffer_dc, name_list_rect());
        save_box(*unit_box_buffer_dc, *client_buffer_dc, unit_box_rect());
        draw_button_to_buffer(0, button_states().item(0) == kDisabled ? 4 : 1);
        draw_button_to_buffer(1, 1);
        draw_button_to_buffer(2, 1);
        const bool majors = !major_country_list.is_empty();
        if (majors) {
            draw_country_list_text_to_buffer();
            draw_country_highlight_box_to_buffer(position_of(country_list, last_country_selected));
            draw_unit_list_text_to_buffer();
            // The unit box takes a number one below the list position, while the country box above
            // takes the position itself: position 3 is passed here as 2.
            draw_unit_highlight_box_to_buffer(position_of(unit_list, last_unit_selected) - 1);
            draw_flags_to_buffer();
        }
        plat::gfx::bit_blt(*client_dc, 0, 0, w, h, client_buffer_dc.get(), 0, 0, plat::gfx::SRCCOPY);
        painted = true;
        if (majors) {
            // These pieces go straight to the screen and so must follow the full copy, which would
            // wipe them out.
            draw_highlight_flag(position_of(major_country_list, last_major_selected));
            // A country that builds nothing has no unit to show.
            if (!unit_list.is_empty()) draw_unit_to_screen();
            draw_available_mpp_text_to_screen();
            draw_arrows_to_screen();
        }
    }
    change_cursor_to_default();
}
QZ7_DIALOG_GUARD("on_paint")

void PurchaseUnitDialog::on_menu_command(int id) try {
    if (id == plat::ui::IDOK) {
        // Enter acts as the first button, but only while that button is enabled.
        if (button_states().item(0) != kDisabled) on_menu_command(kFirstButtonCommand);
    } else if (id == kFirstButtonCommand) {
        buy_unit();
    } else if (id == kFirstButtonCommand + 1) {
        painted = false;
        // Copies from screen to buffer, the reverse of on_paint, so the buffer also gains the
        // pieces that were drawn on the screen alone, such as the unit and the highlighted flag.
        plat::gfx::bit_blt(*client_buffer_dc, 0, 0, client_width(), client_height(), client_dc.get(), 0, 0,
                           plat::gfx::SRCCOPY);
        if (!production_dialog_) production_dialog_ = std::make_unique<ProductionDialog>(*this);
        production_dialog_->activate_dialog(guard_window());
        // The queue covered this dialog; the next paint shows it again.
        invalidate(true);
    } else if (id == kFirstButtonCommand + 2) {
        // purchase_unit_command reads this flag once run() has returned and then opens the new
        // units dialog.
        guard_window().new_units_dialog_popup = true;
        close_dialog(2);
    }
}
QZ7_DIALOG_GUARD("on_menu_command")

void PurchaseUnitDialog::on_mouse_move(int keys, int x, int y) try {
    if (!painted) return;
    // A disabled first button neither lights up nor goes back to rest under the mouse.
    const std::vector<Rect> rects = button_rect_array();
    const bool first_disabled = button_states().item(0) == kDisabled;
    // At most one button is lit. If the pointer jumps from button 0 to button 1 in one move, this
    // loop is skipped, the step below puts button 0 to rest, and the next move lights button 1.
    for (int32_t n = 0; n < 3 && last_button_highlighted == -1; ++n) {
        if (n == 0 && first_disabled) continue;
        if (mouse_on_rect(rects[static_cast<size_t>(n)], x, y)) {
            draw_button_to_screen(n, 2);
            last_button_highlighted = n;
        }
    }
    if (last_button_highlighted >= 0 && !mouse_on_rect(rects[static_cast<size_t>(last_button_highlighted)], x, y)) {
        draw_button_to_screen(last_button_highlighted, 1);
        // Leaving the button also forgets a press begun on it.
        last_button_down = -1;
        last_button_highlighted = -1;
    }
    (void)keys;
}
QZ7_DIALOG_GUARD("on_mouse_move")

void PurchaseUnitDialog::on_set_focus() try {
    if (guard_window().die_error_raised) return;
    // The timer is stopped during the restoring and then started afresh, so a full period passes
    // before its next check.
    kill_timer(kLostSurfaceTimer);
    restore_lost_surfaces_if_needed();
    set_timer(kLostSurfaceTimer, kLostSurfacePeriod);
}
QZ7_DIALOG_GUARD("on_set_focus")

void PurchaseUnitDialog::on_timer(int id) try {
    if (!is_visible() || guard_window().die_error_raised) return;
    if (id == kLostSurfaceTimer) {
        restore_lost_surfaces_if_needed();
    } else if (id == kCaretTimer && edit) {
        // Holding Left keeps the caret away from the end for one tick at most.
        if (plat::ui::windows().key_state(plat::ui::VK_LEFT) >= 0) return;
        // Reached only while Left is held, since key_state is negative for a key that is down.
        // With "Tiger" typed, end is 5; Left moves the caret to 4 and this tick puts it back to 5.
        const int end = static_cast<int>(edit->get_text().size());
        if (edit->get_sel().second != end) edit->set_sel(end, end);
    }
}
QZ7_DIALOG_GUARD("on_timer")

void PurchaseUnitDialog::release_dialog_resources() {
    flag_highlights.release();
    flag_strip.release();
    for (plat::gfx::DcRef* dc : {&properties_box_buffer_dc, &level_box_buffer_dc, &country_list_box_buffer_dc,
                                 &unit_list_box_buffer_dc, &name_list_box_buffer_dc, &unit_box_buffer_dc})
        dc->reset();
    arrows.release();
    // The bitmaps go after their contexts, because GDI does not delete a bitmap that is still
    // selected into one.
    for (plat::gfx::BitmapRef* b : {&properties_box_buffer_bitmap, &level_box_buffer_bitmap,
                                    &country_list_box_buffer_bitmap, &unit_list_box_buffer_bitmap,
                                    &name_list_box_buffer_bitmap, &unit_box_buffer_bitmap})
        b->reset();
}

void PurchaseUnitDialog::on_destroy() {
    // The tip's tool points at this dialog, so it goes before the window does.
    limit_tip.reset();
    release_dialog_resources();
    GameDialog::on_destroy();
    // The pointer does not own the editor; on_timer tests it for null before touching the caret.
    edit = nullptr;
}

}  // namespace qz7
