// The reinforce unit dialog's modes, its arrows and max button, and the confirmation that pays for
// the points and gives them to the unit.
#include "dialogs/purchase/reinforce_unit_dialog.h"

#include "app/main_window.h"
#include "dialogs/frame/dialog_guard.h"
#include "engine/core/failure.h"
#include "engine/game.h"
#include "engine/records/history_steps.h"

namespace qz7 {

using plat::gfx::Rect;

namespace {

// This code marks the replay entry written by confirm() as a reinforcement.
constexpr int32_t kReinforcementReplay = 8;

}  // namespace

ReinforceUnitDialog::ReinforceUnitDialog(MainWindow& main) : GameDialog(main) {}
ReinforceUnitDialog::~ReinforceUnitDialog() = default;

MainWindow& ReinforceUnitDialog::guard_window() {
    // Until activate_dialog() has set the pointer, and also if its cast gave null, the parent from
    // make_parent() is used. That cast is unchecked, so the parent has to be a MainWindow.
    if (parent_window) return *parent_window;
    return static_cast<MainWindow&>(make_parent());
}

void ReinforceUnitDialog::activate_dialog(MainWindow&, bool elite, bool carrier) try {
    // The dialog works for the main window that made it, whatever window is passed.
    parent_window = dynamic_cast<MainWindow*>(&make_parent());
    execution_path = guard_window().execution_path();
    // Both flags must be set before run(), because setup_dialog() picks the skin and the point
    // limit from them.
    elite_reinforcements = elite;
    carrier_reinforcement = carrier;
    run();
}
QZ7_DIALOG_GUARD("activate_dialog")

float ReinforceUnitDialog::cost_factor() const {
    // Points for a carrier's own strength count at half cost. Points for its carrier_strength, and
    // points for other units, count in full.
    return unit->id == Game::carrier_id && !carrier_reinforcement ? 0.5f : 1.0f;
}

int32_t ReinforceUnitDialog::points_cost(int32_t p) {
    // The text of the cost line and the payment in confirm() both come through here, so the price
    // shown and the price paid follow the same mode and factor.
    Game& game = *guard_window().game;
    return elite_reinforcements ? game.calculate_elite_reinforcement_cost(p, unit, cost_factor())
                                : game.calculate_reinforcement_cost(p, unit, cost_factor());
}

int32_t ReinforceUnitDialog::query_max_points() {
    MainWindow& main = guard_window();
    Game& game = *main.game;
    // The limit is asked for by map position, not by unit. The two mode flags pick one of four
    // rules.
    const MapPosition at = main.last_unit_position_selected;
    if (carrier_reinforcement)
        return elite_reinforcements ? game.calculate_max_carrier_elite_reinforcement_points(at)
                                    : game.calculate_max_carrier_reinforcement_points(at);
    return elite_reinforcements ? game.calculate_max_elite_reinforcement_points(at)
                                : game.calculate_max_reinforcement_points(at);
}

void ReinforceUnitDialog::setup_dialog() try {
    MainWindow& main = guard_window();
    // The game is needed further down to look up the unit and its limit, so a missing one stops
    // the set-up before a frame is made.
    if (!main.game) throw RuntimeFailure("The reinforce dialog opens over a running game only");
    Setup setup;
    setup.over_game = true;
    setup.sets_popped_up = true;
    setup.skin = elite_reinforcements ? "elite_reinforcements_dialog.bmp" : "reinforce_unit_dialog.bmp";
    setup_frame(setup);
    // The loads here and below dereference client_dc, so they have to come after setup_frame().
    max_button_down_bitmap = load_skin(main, execution_path, *client_dc, "max_button_down.bmp");
    arrows = ArrowPair::load(main, execution_path, *client_dc);
    last_button_down = -1;
    last_button_highlighted = -1;
    unit = main.game->unit_at(main.last_unit_position_selected);
    // The later code tests carrier_unit before it uses it, since the selected unit need not be a
    // carrier.
    carrier_unit = unit.as<Carrier>();
    reinforce_value = 0;
    // The limit is fixed for this opening. Together with the reset to 0 above it gives the range 0
    // to max_points that the arrows keep.
    max_points = query_max_points();
    set_timer(kLostSurfaceTimer, kLostSurfacePeriod);
}
QZ7_DIALOG_GUARD("setup_dialog")

void ReinforceUnitDialog::on_paint() try {
    MainWindow& main = guard_window();
    const Rect cover = main.client_rect();
    place_over_cover({cover.width(), cover.height()});
    // Nothing is painted while the dialog is hidden or the main window's surfaces are lost.
    if (!is_visible() || main.die_error_raised || main.lost_surfaces()) return;
    if (!main.client_buffer_dc) throw RuntimeFailure("The main window has no back buffer");
    // The frame has to be on the screen first, because the calls below draw straight over it. What
    // they draw is not in client_buffer_dc, so that buffer can still supply the bare background.
    compose_and_show(*main.client_buffer_dc);
    draw_unit_to_screen();
    draw_unit_text_to_screen();
    draw_unit_experience_medals_to_screen();
    draw_max_points_to_screen();
    draw_experience_loss_to_screen();
    draw_cost_to_screen();
    draw_available_mpp_to_screen();
    draw_arrows_to_screen();
    change_cursor_to_default();
}
QZ7_DIALOG_GUARD("on_paint")

void ReinforceUnitDialog::on_left_button_down(int keys, int x, int y) try {
    GameDialog::on_left_button_down(keys, x, y);
    MainWindow& main = guard_window();
    // A press only shows the pressed picture, sets the flag and plays the sound. The points change
    // on release, in on_left_button_up().
    auto pressed = [&](const Rect& r, const plat::gfx::BitmapRef& look, bool& flag) {
        if (look && client_dc) {
            const plat::gfx::DcRef dc = plat::gfx::create_compatible_dc(client_dc.get());
            dc->select(look);
            plat::gfx::bit_blt(*client_dc, r.left, r.top, look->width(), look->height(), dc.get(), 0, 0,
                               plat::gfx::SRCCOPY);
        }
        flag = true;
        if (main.sound_effects && main.sound) main.sound->play_menu_selection();
    };
    // The limits are tested at the press alone. An arrow at its end never sets its flag, so the
    // release can count by one without leaving 0 to max_points.
    if (mouse_on_rect(up_arrow_rect(), x, y) && reinforce_value < max_points)
        pressed(up_arrow_rect(), arrows.small_down_arrowa, up_arrow_down);
    if (mouse_on_rect(down_arrow_rect(), x, y) && reinforce_value > 0)
        pressed(down_arrow_rect(), arrows.small_down_arrowb, down_arrow_down);
    // The max button can be pressed even at the maximum; the release then finds nothing to change.
    if (mouse_on_rect(max_button_rect(), x, y)) pressed(max_button_rect(), max_button_down_bitmap, max_button_down);
}
QZ7_DIALOG_GUARD("on_left_button_down")

void ReinforceUnitDialog::on_left_button_up(int keys, int x, int y) try {
    GameDialog::on_left_button_up(keys, x, y);
    if (!client_dc) return;
    bool changed = false;
    // An arrow counts only when the mouse is pressed and released on it. Sliding off before the
    // release cancels the step.
    if (up_arrow_down && mouse_on_rect(up_arrow_rect(), x, y)) {
        ++reinforce_value;
        changed = true;
    } else if (down_arrow_down && mouse_on_rect(down_arrow_rect(), x, y)) {
        --reinforce_value;
        changed = true;
    }
    const bool maxed = max_button_down && mouse_on_rect(max_button_rect(), x, y) && reinforce_value != max_points;
    if (maxed) reinforce_value = max_points;
    // The flags are cleared wherever the mouse was released, so an abandoned press cannot act on a
    // later release.
    up_arrow_down = down_arrow_down = max_button_down = false;
    // With no change the loop does not run, and the strength and the lines that depend on the
    // points are left as they are.
    for (int step = 0; step < (changed ? 1 : 0) + (maxed ? 1 : 0); ++step) {
        draw_unit_strength_to_screen();
        draw_unit_experience_medals_to_screen();
        draw_experience_loss_to_screen();
        draw_cost_to_screen();
    }
    // The arrows are drawn even without a change, to remove the pressed look after a cancelled
    // click and to show an arrow as idle once an end is reached.
    draw_arrows_to_screen();
    const Rect m = max_button_rect();
    if (max_button_down_bitmap)
        plat::gfx::bit_blt(*client_dc, m.left, m.top, max_button_down_bitmap->width(), max_button_down_bitmap->height(),
                           client_buffer_dc.get(), m.left, m.top, plat::gfx::SRCCOPY);
}
QZ7_DIALOG_GUARD("on_left_button_up")

void ReinforceUnitDialog::confirm() {
    MainWindow& main = guard_window();
    Game& game = *main.game;
    const int32_t p = reinforce_value;
    // The cost, and the experience loss below, are worked out while the unit still has its old
    // strength, the state for which the dialog showed them.
    const int32_t cost = points_cost(p);
    if (!elite_reinforcements) unit->set_experience(unit->experience - game.calculate_experience_point_loss(unit, p));
    if (carrier_reinforcement && carrier_unit)
        carrier_unit->set_carrier_strength(carrier_unit->carrier_strength + p);
    else
        unit->set_strength(unit->strength + p);
    // Games by email or network also record the move, with position, points and carrier mode, even
    // when 0 points were confirmed.
    if (game.options->email || game.options->network)
        main.replay_list->extend(ReplayStruct::make(main.last_unit_position_selected, std::nullopt, p, 0, 0, 0,
                                                    kReinforcementReplay, 0, Ref<List<MapPosition>>(), Ref<Unit>(),
                                                    false, carrier_reinforcement));
    // Confirming 0 points leaves the unit free to act. Otherwise it loses its action points and,
    // unless it is artillery or a rail gun, its strikes.
    if (p > 0) {
        unit->set_action_points(0);
        if (unit->id != Game::artillery_id && unit->id != Game::rail_gun_id) unit->set_strikes(0);
    }
    // The controlling country pays, not the unit's own country; it is the one whose MPP the dialog
    // shows. The cost is also entered in its spending record.
    Country& payer = *game.country(unit->control_id);
    payer.set_mpp(payer.mpp - cost);
    history::add_to_last(*payer.losses->mpp_units_spent_list, cost);
}

void ReinforceUnitDialog::on_menu_command(int id) try {
    // IDOK acts like the confirm button. The dialog closes with 1 after a confirmation and with 2
    // after a cancel, which leaves unit and stock untouched.
    if (id == plat::ui::IDOK || id == kFirstButtonCommand) {
        confirm();
        close_dialog(1);
    } else if (id == kFirstButtonCommand + 1) {
        close_dialog(2);
    }
}
QZ7_DIALOG_GUARD("on_menu_command")

void ReinforceUnitDialog::release_resources() {
    max_button_down_bitmap.reset();
    arrows.release();
}

void ReinforceUnitDialog::on_destroy() {
    // The pictures are released before the base class takes down the window.
    release_resources();
    GameDialog::on_destroy();
}

}  // namespace qz7
