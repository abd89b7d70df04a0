// The build-up plans of the side to move that have had their time become the operations they build
// up, and the wars they start: an offensive that matures against a country at peace, and landing
// craft come close to the coast of one.
#include <vector>

#include "ai/common/shared_rules.h"
#include "app/main_window.h"
#include "engine/core/numeric.h"
#include "turn/turn_guard.h"

namespace qz7 {

namespace {

constexpr int32_t kDeclarationDelay = 3000;
constexpr int32_t kDeclarationWait = 500;
constexpr float kLandingRangeFactor = 0.5f;

// The operation into which a build-up plan matures.
void mature(PlanEvent& p, int32_t operation) {
    p.id = operation;
    p.steal = 0;
    // An offensive starts from the defence it has gathered; the other operations from nothing.
    p.start_ratio = operation == Game::offensive_plan_id ? p.tactical_defence : 0.0f;
    p.cancel_ratio = 0.0f;
    p.turns_passed = 0;
}

// The declaration shown on the map: the goal brought into view unless it lies well inside it, the
// war sound, the message under the message settings, then the war itself.
void declare_war(MainWindow& w, const PlanEvent& p, int32_t target) {
    TurnUi& ui = w.turn_ui();
    const MapPosition goal = p.goal();
    const int32_t ox = w.map_offset_x;
    const int32_t oy = w.map_offset_y;
    const int32_t columns = ui.max_visible_horizontal_tiles();
    const int32_t rows = ui.max_visible_vertical_tiles();
    const bool well_inside =
        ox + 1 < goal.x && goal.x < ox + columns - 2 && oy + 1 < goal.y && goal.y < oy + rows - 2;
    if (!well_inside) {
        ui.center_map_on_map_position(goal, true);
        ui.wait_milliseconds(kDeclarationWait);
    }
    if (w.sound_effects) ui.play_war();
    if ((!w.ai_turn && w.messages_popups) || (w.ai_turn && w.messages_ai_turn)) {
        const Array<std::string> names = w.country_names();
        ui.splash_message(
            kDeclarationDelay,
            names.item(p.country_id) + " " + w.localized_text("#DECLARES_WAR_ON=") + " " + names.item(target),
            p.country_id, "", "");
        ui.draw_map_to_screen();
        ui.wait_milliseconds(kDeclarationWait);
    }
    ui.change_cursot_to_wait();
    w.handle_declaration_of_war(target, p.country_id, false, false, false, false);
    ui.draw_map_layers_on_background();
    ui.draw_map_to_screen();
    ui.wait_milliseconds(kDeclarationWait);
}

}  // namespace

void MainWindow::handle_plan_declarations_of_war() try {
    Game& g = *game;
    const Campaign& c = *g.campaign;
    const int32_t side = c.axis_turn ? Game::axis_alignment : Game::allied_alignment;
    // A war declared runs the scripts of war entry, which may change the plans: each plan in the list
    // at the start is looked at once, while it is still in force.
    const std::vector<Ref<PlanEvent>> walked(c.plan_event_list->begin(), c.plan_event_list->end());
    for (const Ref<PlanEvent>& plan : walked) {
        const List<Ref<PlanEvent>>& now = *c.plan_event_list;
        const bool still_listed = std::any_of(now.begin(), now.end(),
                                              [&](const Ref<PlanEvent>& q) { return q.get() == plan.get(); });
        if (!still_listed) continue;
        PlanEvent& p = *plan;
        if (g.alignment_of(p.country_id) != side) continue;
        switch (p.id) {
            case Game::build_up_offensive_plan_id: {
                const int32_t target = g.tile_at(p.goal())->country_id;
                const bool war = fully_mobilized(g, target);
                if (war) p.build_length = 0;
                if (p.turns_passed < p.build_length) break;
                mature(p, Game::offensive_plan_id);
                if (!war) declare_war(*this, p, target);
                break;
            }
            case Game::build_up_amphibious_plan_id:
            case Game::build_up_transport_plan_id:
            case Game::build_up_amphibious_minor_plan_id:
            case Game::build_up_transport_minor_plan_id:
            case Game::build_up_fleet_plan_id:
                // 3 to 7 become 10 to 14.
                if (p.turns_passed >= p.build_length)
                    mature(p, p.id + Game::amphibious_plan_id - Game::build_up_amphibious_plan_id);
                break;
            case Game::amphibious_plan_id:
            case Game::amphibious_minor_plan_id: {
                if (!g.plan_has_unit_type(plan, Game::amphibious_transport_id)) break;
                const int32_t target = g.tile_at(p.goal())->country_id;
                if (fully_mobilized(g, target)) break;
                // Half the plan's landing craft, an odd half counting one more.
                const int32_t craft = g.plan_unit_type_count(plan, Game::amphibious_transport_id, false);
                const int32_t required = round_half_away(static_cast<float>(craft) * 0.5f);
                if (g.amphibious_transports_within_range_of_coastal_position(plan, required,
                                                                             kLandingRangeFactor, true))
                    declare_war(*this, p, target);
                break;
            }
            default:
                break;
        }
    }
}
QZ7_TURN_GUARD("handle_plan_declarations_of_war")

}  // namespace qz7
