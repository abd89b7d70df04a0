// The computer playing both sides' turns with a template of every plan kind: its turns are decided by
// the game and its random stream alone, and its plan steps leave the other side's plans as they were.
#include <sstream>

#include "tests/ai/scripted_plan_fixture.h"

namespace qz7::testing {
namespace {

class PlanTurnsTest : public ScriptedPlanTest {
  protected:
    void SetUp() override {}

    // The computer on both sides of the fixture with every template ready and units for each kind of plan.
    void begin(const std::function<void(MainWindow&)>& display = {}) {
        HeadlessStart how;
        how.computer_plays = true;
        how.axis_ai = true;
        how.debug_ai = true;
        start([](Campaign&) {}, how);
        std::vector<std::string> names;
        for (const auto& [name, t] : templates) names.push_back(name);
        for (const std::string& name : names) ready(name);
        for (const MapPosition& at : {MapPosition{2, 4}, {4, 4}, {5, 3}, {5, 4}, {7, 3}, {3, 5}})
            put(kPlanGermany, Game::corps_id, at);
        put(kPlanGermany, Game::engineers_id, {4, 3});
        put(kPlanGermany, Game::commando_id, {7, 4});
        ship(kPlanGermany, Game::transport_id, {4, 8});
        ship(kPlanGermany, Game::amphibious_transport_id, {8, 8});
        put(kPlanGermany, Game::cruiser_id, {6, 8});
        for (const MapPosition& at : {MapPosition{14, 3}, {12, 4}, {11, 2}})
            put(kPlanFrance, Game::corps_id, at);
        put(kPlanFrance, Game::battleship_id, {14, 8});
        if (display) display(window());
    }

    // Every plan, every unit on the map and the random stream, as one text.
    std::string game_state() {
        std::ostringstream out;
        Game& g = game();
        for (const Ref<PlanEvent>& p : *campaign().plan_event_list)
            out << p->name << ' ' << p->id << ' ' << p->size << ' ' << p->initial_size << ';';
        for (int32_t x = 0; x < g.map_width; ++x)
            for (int32_t y = 0; y < g.map_height; ++y)
                if (const Ref<Unit> u = g.unit_at({x, y}))
                    out << x << ',' << y << ' ' << u->id << ' ' << u->country_id << ' ' << u->strength << ';';
        out << g.rnd.steps() << ' ' << g.rnd.item();
        return out.str();
    }

    // The plans of the side not moving, their templates and marks, as one text. The rebuild of the
    // marks walks the whole map and, for either side, drops a Garrison or Fortify mark off its plan's
    // goals (the plan's own side takes such a unit again in its next refill) and the mark of a unit
    // lost in this turn: marks of those kinds, marks on tiles without a unit and the sizes they count
    // are left out.
    std::string waiting_plans() {
        std::ostringstream out;
        Game& g = game();
        const int32_t waiting = campaign().axis_turn ? Game::allied_alignment : Game::axis_alignment;
        for (const Ref<PlanEvent>& p : *campaign().plan_event_list) {
            if (g.alignment_of(p->country_id) != waiting) continue;
            out << p->name << ' ' << p->id << ' ' << p->initial_size << ' ' << p->turns_passed << ';';
        }
        for (const Ref<PlanEvent>& t : *campaign().master_plan_event_list)
            if (g.alignment_of(t->country_id) == waiting) out << t->name << ' ' << t->size << ';';
        for (int32_t x = 0; x < g.map_width; ++x)
            for (int32_t y = 0; y < g.map_height; ++y) {
                const Ref<PlanEvent>& m = campaign().plan_map->item(x, y);
                const bool holds_places =
                    m && (m->id == Game::garrison_plan_id || m->id == Game::fortify_plan_id);
                if (m && g.alignment_of(m->country_id) == waiting && !holds_places && g.has_unit({x, y}))
                    out << x << ',' << y << ';';
            }
        return out.str();
    }
};

TEST_F(PlanTurnsTest, TheSameGameGivesTheSameTurnsWhateverThePlayerSees) {
    begin();
    const auto saved = headless->snapshot();
    ASSERT_EQ(headless->run(6), 6);
    const uint64_t first = headless->digest();
    const std::string state = game_state();
    EXPECT_TRUE(headless->error_log_lines().empty());
    // The computer made plans of the templates.
    EXPECT_FALSE(campaign().plan_event_list->is_empty());

    headless->restore(saved);
    ASSERT_EQ(headless->run(6), 6);
    EXPECT_EQ(headless->digest(), first);

    begin([](MainWindow& w) {
        w.messages_ai_turn = true;
        w.messages_popups = true;
        w.sound_effects = true;
        w.map_offset_x = 6;
    });
    ASSERT_EQ(headless->run(6), 6);
    EXPECT_EQ(game_state(), state);
}

TEST_F(PlanTurnsTest, PlanStepsLeaveTheSideNotMovingAlone) {
    begin();
    std::string before;
    std::string step;
    int32_t checked = 0;
    window().ai_step_override = [&](std::string_view routine) {
        if (!step.empty()) {
            EXPECT_EQ(waiting_plans(), before) << step;
            ++checked;
            step.clear();
        }
        if (routine.starts_with("handle_plan_")) {
            step = std::string(routine);
            before = waiting_plans();
        }
        return false;
    };
    ASSERT_EQ(headless->run(6), 6);
    EXPECT_GT(checked, 0);
    EXPECT_TRUE(headless->error_log_lines().empty());
}

}  // namespace
}  // namespace qz7::testing
