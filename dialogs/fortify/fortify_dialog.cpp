// The fortify dialog's frame: opening for a unit, set-up with the starting run of edges, the two
// arrow pairs that change the run, the two buttons and the layout.
#include "dialogs/fortify/fortify_dialog.h"

#include "app/main_window.h"
#include "dialogs/frame/dialog_guard.h"
#include "engine/core/failure.h"
#include "engine/game.h"
#include "platform/ui/messages.h"

namespace qz7 {

using plat::gfx::Rect;

namespace {

// Edges are numbered 0 to 7 around the position, and edge n is bit n of fortification_edge_id.
constexpr int32_t kEdges = 8;
constexpr int32_t kAllEdges = 0xFF;
// The facing bit that turns an entrenched unit's front to the south.
constexpr int32_t kSouthFacing = 32;

// The double remainder also brings negative edges into 0 to 7, since % keeps the sign in C++: -2
// gives -2, then 6, so bit 64. Edge 10 gives 2, so bit 4.
int32_t edge_bit(int32_t edge) {
    return 1 << (((edge % kEdges) + kEdges) % kEdges);
}

// Every set edge i moved to edge i + steps around the ring.
int32_t turned(int32_t edges, int32_t steps) {
    // Built in a fresh value so that a moved edge is not moved again. Edges 0, 1, 2 (7) turned by
    // 2 become 2, 3, 4 (28); turned by -2 they become 6, 7, 0 (193).
    int32_t out = 0;
    for (int32_t i = 0; i < kEdges; ++i)
        if (edges & (1 << i)) out |= edge_bit(i + steps);
    return out & kAllEdges;
}

}  // namespace

// Made on first use and then kept, so members that setup_dialog does not reset carry over to the
// next opening.
FortifyDialog& MainWindow::fortify_dialog() {
    if (!fortify_dialog_) fortify_dialog_ = std::make_shared<FortifyDialog>(*this);
    return *fortify_dialog_;
}

FortifyDialog::FortifyDialog(MainWindow& main) : GameDialog(main), main_(&main) {}
FortifyDialog::~FortifyDialog() = default;

// main_ from the constructor stands in until setup_dialog has found the parent, so the failure
// guards have a window to report to at any time.
MainWindow& FortifyDialog::guard_window() {
    return parent_window ? *parent_window : *main_;
}

void FortifyDialog::activate_dialog(const Ref<Object>& for_unit, bool entrench_mode) try {
    // Unit and mode must be set before run(), because setup_dialog picks the skin and the starting
    // run from them and refuses an empty unit.
    unit = for_unit.as<Unit>();
    entrench = entrench_mode;
    run();
}
QZ7_DIALOG_GUARD("activate_dialog")

void FortifyDialog::setup_dialog() try {
    parent_window = dynamic_cast<MainWindow*>(&make_parent());
    MainWindow& main = guard_window();
    execution_path = main.execution_path();
    if (!main.game) throw RuntimeFailure("The fortify dialog opens over a running game only");
    if (!unit) throw RuntimeFailure("The fortify dialog opens for a unit only");
    Setup setup;
    setup.over_game = true;
    setup.sets_popped_up = true;
    setup.skin = entrench ? "entrench_dialog.bmp" : "fortify_dialog.bmp";
    // Creates client_dc, which the arrows and the preview buffer below are made from.
    setup_frame(setup);
    arrows = ArrowPair::load(main, execution_path, *client_dc);
    // The preview lies between the two arrow pairs, so it can be measured only after the arrows
    // are loaded.
    const Rect f = fortification_rect();
    fortification_buffer_dc = plat::gfx::create_compatible_dc(client_dc.get());
    fortification_buffer_bitmap = plat::gfx::create_compatible_bitmap(*client_dc, f.width(), f.height());
    fortification_buffer_dc->select(fortification_buffer_bitmap);
    last_button_down = -1;
    last_button_highlighted = -1;
    // The mask, the count and the offset describe the same run and must change together. Here it
    // is edge 0 alone.
    fortification_edge_id = 1;
    sides = 1;
    offset = 0;
    // Entrenching needs at least 3 edges, so the run grows to edges 0, 1, 2 (mask 7). For a
    // south-facing unit two turns make it 4, 5, 6 (mask 112) with offset 4.
    if (entrench) {
        add_sides();
        if (unit->edge_id & kSouthFacing) {
            turn_forward();
            turn_forward();
        }
    }
    set_timer(kLostSurfaceTimer, kLostSurfacePeriod);
}
QZ7_DIALOG_GUARD("setup_dialog")

// ---- Edge set

void FortifyDialog::add_sides() {
    // Refuses the whole step rather than adding one edge. Going from 1, by twos, the count stays
    // odd and can land exactly on the limit.
    if (sides + 2 > max_sides()) return;
    for (int32_t n = 0; n < 2; ++n) {
        // The next free edge is offset + sides, so the count has to rise inside the loop. With
        // offset 6 and one edge, edges 7 and 0 are added and the mask goes from 64 to 193.
        fortification_edge_id |= edge_bit(offset + sides);
        ++sides;
    }
}

void FortifyDialog::remove_sides() {
    if (sides - 2 < min_sides()) return;
    for (int32_t n = 0; n < 2; ++n) {
        // Lowered first, because the last edge of the run is offset + sides - 1. The edge at
        // offset itself is never removed, as the minimum is at least 1.
        --sides;
        fortification_edge_id &= ~edge_bit(offset + sides);
    }
}

void FortifyDialog::turn_forward() {
    // The offset turns with the mask; otherwise the next add_sides or remove_sides would work on
    // the wrong edges.
    offset = (offset + 2) % kEdges;
    fortification_edge_id = turned(fortification_edge_id, 2);
}

void FortifyDialog::turn_back() {
    // Written as a case because (0 - 2) % 8 would be -2; the offset stays one of 0, 2, 4, 6.
    offset = offset == 0 ? 6 : offset - 2;
    fortification_edge_id = turned(fortification_edge_id, -2);
}

// ---- Input

int32_t FortifyDialog::return_button_menu_constant(int32_t button) try {
    return button == 0 || button == 1 ? kFirstButtonCommand + button : 0;
} catch (...) {
    handle_routine_failure(guard_window(), class_name() + ": return_button_menu_constant", std::current_exception());
    return 0;
}

void FortifyDialog::on_menu_command(int id) try {
    if (id == plat::ui::IDOK || id == kFirstButtonCommand)
        close_dialog(1);
    else if (id == kFirstButtonCommand + 1)
        close_dialog(2);
}
QZ7_DIALOG_GUARD("on_menu_command")

void FortifyDialog::on_left_button_down(int keys, int x, int y) try {
    GameDialog::on_left_button_down(keys, x, y);
    MainWindow& main = guard_window();
    // Even entries are upper arrows and odd ones lower. halves is the area to hit, pairs the
    // corner of the whole picture that press draws from.
    const Rect pairs[4] = {arrows_rect_1(), arrows_rect_1(), arrows_rect_2(), arrows_rect_2()};
    const Rect halves[4] = {up_arrow_1_rect(), down_arrow_1_rect(), up_arrow_2_rect(), down_arrow_2_rect()};
    for (int32_t n = 0; n < 4; ++n) {
        if (!mouse_on_rect(halves[n], x, y)) continue;
        arrows.press(*client_dc, {pairs[n].left, pairs[n].top}, n % 2 == 0 ? ArrowHalf::up : ArrowHalf::down,
                     up_arrow_down, down_arrow_down);
        if (main.sound_effects && main.sound) main.sound->play_menu_selection();
    }
}
QZ7_DIALOG_GUARD("on_left_button_down")

void FortifyDialog::on_left_button_double_click(int keys, int x, int y) try {
    // Windows reports the second of two quick presses as a double click; without this, fast
    // clicking on an arrow would lose every other step.
    on_left_button_down(keys, x, y);
}
QZ7_DIALOG_GUARD("on_left_button_double_click")

void FortifyDialog::on_left_button_up(int keys, int x, int y) try {
    GameDialog::on_left_button_up(keys, x, y);
    // The base handler may have run close_dialog, whose on_destroy empties client_dc; the drawing
    // below would then have nothing to draw on.
    if (!exists() || !client_dc) return;  // the command closed the dialog
    // A press stays armed until a release lands on an arrow of its kind, wherever it was pressed.
    if (up_arrow_down && mouse_on_rect(up_arrow_1_rect(), x, y)) {
        up_arrow_down = false;
        add_sides();
    } else if (down_arrow_down && mouse_on_rect(down_arrow_1_rect(), x, y)) {
        down_arrow_down = false;
        remove_sides();
    }
    // Both pairs share the two flags, so the place of the release decides between changing the
    // length and turning.
    if (up_arrow_down && mouse_on_rect(up_arrow_2_rect(), x, y)) {
        up_arrow_down = false;
        turn_forward();
    } else if (down_arrow_down && mouse_on_rect(down_arrow_2_rect(), x, y)) {
        down_arrow_down = false;
        turn_back();
    }
    // Runs on every release, even one that changed nothing, so that a pressed arrow is drawn
    // raised again.
    draw_fortification_to_screen();
    draw_arrows_to_screen();
}
QZ7_DIALOG_GUARD("on_left_button_up")

void FortifyDialog::release_resources() {
    // The context goes before the bitmap selected into it, since GDI does not delete a bitmap that
    // a context still holds.
    fortification_buffer_dc.reset();
    arrows.release();
    fortification_buffer_bitmap.reset();
}

void FortifyDialog::on_destroy() {
    release_resources();
    GameDialog::on_destroy();
}

// ---- Layout

Rect FortifyDialog::arrows_rect_1() const {
    // The corner (29, 105) of the first pair is repeated in its two halves below, and (222, 105)
    // likewise for the second; picture and hit areas match only while these agree.
    return arrows.pair_rect({x0() + 29, y0() + 105});
}

Rect FortifyDialog::arrows_rect_2() const {
    return arrows.pair_rect({x0() + 222, y0() + 105});
}

Rect FortifyDialog::up_arrow_1_rect() const {
    return arrows.up_rect({x0() + 29, y0() + 105});
}

Rect FortifyDialog::down_arrow_1_rect() const {
    return arrows.down_rect({x0() + 29, y0() + 105});
}

Rect FortifyDialog::up_arrow_2_rect() const {
    return arrows.up_rect({x0() + 222, y0() + 105});
}

Rect FortifyDialog::down_arrow_2_rect() const {
    return arrows.down_rect({x0() + 222, y0() + 105});
}

Rect FortifyDialog::fortification_rect() const {
    const Rect r1 = arrows_rect_1(), r2 = arrows_rect_2();
    // setup_dialog sizes the preview buffer from this rectangle, and the drawing copies the same
    // area back and forth.
    return {r1.right, r1.top - 38, r2.left, r2.bottom + 38};
}

Rect FortifyDialog::arrows_1_label_rect() const {
    const Rect r1 = arrows_rect_1();
    return {r1.left - 5, r1.top - 37, r1.left + 150, r1.top - 20};
}

Rect FortifyDialog::arrows_2_label_rect() const {
    const Rect r2 = arrows_rect_2();
    return {r2.left - 5, r2.top - 37, r2.left + 150, r2.top - 20};
}

Rect FortifyDialog::arrows_1_value_rect() const {
    const Rect r1 = arrows_rect_1();
    // Starts 10 pixels below the preview, which ends 38 under the arrows, so redrawing the preview
    // does not touch this text.
    return {r1.left - 5, r1.bottom + 48, r1.left + 300, r1.bottom + 65};
}

Rect FortifyDialog::ok_button_rect() const {
    // The skin is centred, so this is 20 pixels inside its right edge: a client width of 1024 and
    // a skin of 600 give 512 + 300 - 20 = 792.
    const int32_t right = client_width() / 2 + skin_width() / 2 - 20;
    return {right - 100, y0() + 85, right, y0() + 121};
}

Rect FortifyDialog::cancel_button_rect() const {
    const int32_t right = client_width() / 2 + skin_width() / 2 - 20;
    return {right - 100, y0() + 154, right, y0() + 190};
}

}  // namespace qz7
