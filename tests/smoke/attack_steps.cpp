/*
 * Plays one attack with the mouse, one step per stage: select the unit (60), hover over the enemy
 * (61), check the hover and click (62), check the fight (63), drop the selection (64). The
 * positions, the strikes and the picture taken in earlier steps are what later ones compare with.
 * ticks starts from zero at each new wait and bounds it, so a missing reaction ends as a failed
 * check.
 */
#include "tests/smoke/attack_steps.h"

#include <cstdio>

#include "engine/game.h"
#include "platform/ui/window_system.h"
#include "tests/smoke/reports_steps.h"

namespace smoke {

namespace {

// The losses box takes the place of the date box between the unit and the defender boxes: wider, it
// would cover the ends of their lines.
bool boxes_apart(qz7::MainWindow& w) {
    // With a date box from 400 to 600, a title from 420 to 580 passes and one from 390 to 580
    // fails.
    const plat::gfx::Rect title = w.combat_box_title_rect();
    const int32_t date_left = w.date_box_left(), date_right = date_left + w.date_mini_map_box_bitmap->width();
    if (title.left >= date_left && title.right <= date_right) return true;
    std::fprintf(stderr, "attack hover: the losses box (%d to %d) reaches past the date box (%d to %d)\n", title.left,
                 title.right, date_left, date_right);
    return false;
}

}  // namespace

// Writes from and target only when a pair is found; the later steps rely on both.
bool AttackSteps::find_attack(qz7::MainWindow& w) {
    const std::optional<qz7::smoke::UnitAndTarget> found = qz7::smoke::unit_beside_seen_enemy(w);
    if (!found) return false;
    from = found->unit;
    target = found->target;
    return true;
}

void AttackSteps::drive(qz7::MainWindow& w, const Hooks& h, int& step) {
    // While a modal window is up no step acts and no tick is counted.
    if (plat::ui::windows().modal()) return;
    if (step == 60) {
        started = true;
        if (!find_attack(w)) {
            std::fprintf(stderr, "attack: no unit of the player with a seen enemy beside it\n");
            // ok() takes a skipped run as passed, since the start of the game offered nothing to
            // attack.
            skipped = true;
            step = qz7::smoke::kPlayersScreenStep;
            return;
        }
        // Kept for step 63, where the attacker must have fewer strikes left than this.
        strikes_before = w.game->unit_at(from)->strikes;
        const plat::gfx::Point c = *w.mouse_map_position(from);
        h.click(c.x, c.y);
        step = 61;
    } else if (step == 61) {
        if (!w.unit_position_selected || w.last_unit_position_selected != from) return;
        // Taken once the selection shows, so the pixels counted in step 62 are those the hover
        // changed and not the selection's.
        before = h.screenshot();
        const plat::gfx::Point t = *w.mouse_map_position(target);
        h.move(t.x, t.y);
        ticks = 0;
        step = 62;
    } else if (step == 62) {
        // Waits up to 19 ticks for the target cursor; at the 20th the checks run anyway and report
        // what is lacking.
        if (!w.target_cursor_set && ++ticks < 20) return;
        const plat::gfx::Bitmap shot = h.screenshot();
        const plat::gfx::Point t = *w.mouse_map_position(target);
        // Counts in a box of 60 by 40 pixels around the target, of which at least 40 must have
        // changed.
        const int cursor = qz7::smoke::changed_pixels(before, shot, {t.x - 30, t.y - 20, t.x + 30, t.y + 20});
        const int box = qz7::smoke::changed_pixels(before, shot, w.combat_box_title_rect());
        hover_ok = w.target_cursor_set && cursor >= 40 && box >= 20 && boxes_apart(w);
        if (!hover_ok)
            std::fprintf(stderr, "attack hover (%d,%d) -> (%d,%d): target cursor %d, %d pixels at the target, %d in "
                                 "the losses title\n",
                         from.x, from.y, target.x, target.y, w.target_cursor_set, cursor, box);
        h.save_png(screenshot_path, shot);
        // This hook may be left empty, and calling an empty std::function would throw.
        if (h.warp) h.warp(t.x, t.y);
        h.click(t.x, t.y);
        ticks = 0;
        step = 63;
    } else if (step == 63) {
        // The click is handled at once: the combat, its waits and its messages are over by the next tick.
        if (w.target_cursor_set && ++ticks < 30) return;
        // The attacker may have fallen in the fight: no unit on its tile counts as a strike made.
        const qz7::Ref<qz7::Unit> attacker = w.game->unit_at(from);
        struck_ok = !w.target_cursor_set && (!attacker || attacker->strikes < strikes_before);
        if (!struck_ok)
            std::fprintf(stderr, "attack click: cursor still set %d, strikes %d before %d\n", w.target_cursor_set,
                         attacker ? attacker->strikes : -1, strikes_before);
        // The outcome stands in the info bar: both sides' strengths before and after.
        const std::string& outcome = w.fight_outcome_text;
        // Differing first and last arrows mean that there are at least two, one for each side: "5
        // -> 3, 7 -> 4" passes, "5 -> 3" does not.
        const bool outcome_ok = outcome.find(" -> ") != std::string::npos &&
                                outcome.find(" -> ") != outcome.rfind(" -> ") && w.fight_outcome_defender == target;
        std::fprintf(stderr, "attack outcome: \"%s\"\n", outcome.c_str());
        if (!outcome_ok) std::fprintf(stderr, "attack click: no outcome of the fight in the info bar\n");
        struck_ok = struck_ok && outcome_ok;
        // The second picture must not overwrite the first: "a.png" becomes "a_outcome.png", and a
        // path without ".png" gets the ending at its end.
        std::string path = screenshot_path;
        const size_t dot = path.rfind(".png");
        h.save_png(dot == std::string::npos ? path + "_outcome" : path.insert(dot, "_outcome"), h.screenshot());
        ticks = 0;
        step = 64;
    } else if (step == 64) {
        // A second move selects the attacker again; a click on an empty tile out of its reach lets go of
        // it before the turn ends.
        if (w.unit_position_selected) {
            // At the 41st tick with the unit still selected the run gives up and fails, but hands
            // the game back all the same.
            if (++ticks > 40) {
                std::fprintf(stderr, "attack: the attacker stays selected\n");
                struck_ok = false;
                step = qz7::smoke::kPlayersScreenStep;
                return;
            }
            qz7::Game& g = *w.game;
            // Goes through the visible tiles column by column and clicks the first that fits, one
            // click per tick; the next tick sees whether it worked.
            for (int32_t x = w.map_offset_x; x < w.map_offset_x + w.max_visible_horizontal_tiles(); ++x)
                for (int32_t y = w.map_offset_y; y < w.map_offset_y + w.max_visible_vertical_tiles(); ++y) {
                    const qz7::MapPosition p{x, y};
                    // A click on a tile with a unit or resource could select that instead, and one
                    // within movement or strike range could give the attacker an order.
                    if (x >= w.map_width || y >= w.map_height || !qz7::smoke::tile_on_inner_view(w, p) ||
                        g.has_unit(p) || g.has_resource(p) ||
                        g.edge_list_has_map_position(w.unit_movement_list, p) ||
                        w.unit_strike_range_list->has(p))
                        continue;
                    const plat::gfx::Point c = *w.mouse_map_position(p);
                    h.click(c.x, c.y);
                    return;
                }
            // No tile fits now; the next tick looks again until the limit above.
            return;
        }
        step = qz7::smoke::kPlayersScreenStep;
    }
}

}  // namespace smoke
