// The backquote on the game screen of Europe 1914: the developer's views of the computer's plans in the
// AI information box, and a picked line centring the map and clicking there as the player would.
#include <optional>

#include "dialogs/ai/ai_dialog.h"
#include "engine/game.h"
#include "platform/ui/cursor.h"
#include "platform/ui/messages.h"
#include "platform/ui/window_system.h"
#include "tests/window/game_screen_fixture.h"

namespace qz7::test {
namespace {

constexpr int kBackquote = 96;
constexpr int32_t kFrance = 2;

class AiPlanViewsTest : public GameScreenTest {
  protected:
    void SetUp() override {
        GameScreenTest::SetUp();
        start_europe();
        ASSERT_TRUE(main().game);
        ASSERT_TRUE(find_front());
    }
    // A unit of the player ready to act, an enemy beside it and a free tile of its own beside it.
    bool find_front() {
        MainWindow& w = main();
        Game& g = *w.game;
        for (int32_t x = 0; x < w.map_width; ++x) {
            for (int32_t y = 0; y < w.map_height; ++y) {
                const Ref<Unit> u = g.unit_at({x, y});
                if (!u || u->type_id != Game::land_type_id || u->id == Game::hq_id || !g.friendly_unit(u) ||
                    u->action_points < 2 || u->strikes == 0)
                    continue;
                std::optional<MapPosition> enemy, free;
                for (const MapPosition& q : neighbours({x, y})) {
                    const Ref<Unit> there = g.unit_at(q);
                    if (there && there->type_id == Game::land_type_id && g.enemy_unit(there)) enemy = q;
                    if (!there && g.tile_at(q)->type_id == Game::land_tile_type_id &&
                        g.friendly_tile(g.tile_at(q)))
                        free = q;
                }
                if (enemy && free) {
                    own = {x, y};
                    enemy_at = *enemy;
                    free_at = *free;
                    return true;
                }
            }
        }
        return false;
    }
    // A plan of the computer with the goal and waypoint given, the tile's unit in it.
    void plan_with(const MapPosition& member, const MapPosition& goal, const MapPosition& waypoint) {
        auto goals = make_ref<List<MapPosition>>();
        goals->extend(goal);
        goals->extend(waypoint);
        auto plan = PlanEvent::make(Ref<Object>(), "", "", 0, false, 0, kFrance, 0, Game::transport_plan_id,
                                    0, 0, 0, 0, 0, 0, goals, Date(), 0, false, make_ref<List<MapPosition>>(),
                                    Ref<TacticalConditionList>(), Ref<Mobilization2ConditionList>(),
                                    Ref<Mobilization2ConditionList>(), Ref<GlobalVariableStruct>(),
                                    Ref<LinkStruct>());
        plan->size = 1;
        main().game->campaign->plan_event_list->extend(plan);
        main().game->campaign->plan_map->put(plan, member);
    }
    // The box, looked at while it is up; then the first entry that starts with `line` is picked, or
    // with no line given the box is left with Esc.
    void expect_box(const std::string& line = "") {
        auto& box = nb->script.expect_modal("ai_dialog").inspect([&, line](plat::ui::Window&) {
            AiDialog& d = main().ai_dialog();
            shown = d.message;
            popped_up = main().dialog_popped_up;
            cursor_while_up = nb->cursors.empty() ? 0 : nb->cursors.back();
            if (line.empty()) return;
            plat::ui::ListBox& list = *d.list_box(AiDialog::kList);
            for (int i = 0; i < list.get_count(); ++i) {
                if (list.get_text(i).rfind(line, 0) != 0) continue;
                list.set_cur_sel(i);
                d.notify(list, 1);
                return;
            }
            ADD_FAILURE() << "no line " << line;
        });
        if (line.empty()) box.key(plat::ui::VK_ESCAPE);
    }
    void type_backquote() {
        shown.clear();
        main().on_char(kBackquote, 0);
        pump();
    }
    // The unit clicked, so that it is selected as the player selects it.
    void select_own_unit() {
        main().center_map_on_map_position(own, true);
        click_at(tile_client_point(own.x, own.y));
        ASSERT_TRUE(main().unit_position_selected);
        ASSERT_EQ(main().last_unit_position_selected, own);
    }
    static std::string position_text(const MapPosition& p) {
        return "(" + std::to_string(p.x) + "," + std::to_string(p.y) + ")";
    }

    MapPosition own, enemy_at, free_at;
    std::string shown;
    bool popped_up = false;
    int cursor_while_up = 0;
};

TEST_F(AiPlanViewsTest, TheBackquoteOpensTheViewTheSelectionCallsFor) {
    MainWindow& w = main();
    const struct {
        const char* name;
        std::function<void()> set;
        const char* view;  // the first line of the text, "" for none
    } cases[] = {
        {"nothing selected", [] {}, "AI DEFINITIONS"},
        {"a resource selected", [&] { w.resource_position_selected = true; }, "AI DEFINITIONS"},
        {"a unit selected",
         [&] {
             w.unit_position_selected = true;
             w.last_unit_position_selected = own;
         },
         "PLAN INFORMATION"},
        {"a unit selected to move",
         [&] {
             w.unit_position_selected = w.selected_unit_is_moveable = true;
             w.last_unit_position_selected = own;
         },
         "PLAN INFORMATION"},
        {"a selected tile without a unit",
         [&] {
             w.unit_position_selected = true;
             w.last_unit_position_selected = free_at;
         },
         ""},
        {"the units hidden", [&] { w.temporarily_hiding_units = true; }, ""},
        {"a unit being placed", [&] { w.placing_new_unit = true; }, ""},
        {"a unit on an operational move", [&] { w.operating_unit = true; }, ""},
        {"a unit being unloaded", [&] { w.unloading_unit = true; }, ""},
    };
    const int32_t x = w.map_offset_x, y = w.map_offset_y;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.set();
        const std::string view = c.view;
        if (!view.empty()) expect_box();
        type_backquote();
        expect_script_done();
        EXPECT_EQ(shown.substr(0, view.size()), view);
        if (!view.empty()) {
            EXPECT_TRUE(popped_up);
            EXPECT_EQ(cursor_while_up, plat::ui::IDC_WAIT);
        }
        EXPECT_FALSE(w.dialog_popped_up);
        EXPECT_EQ(w.map_offset_x, x);
        EXPECT_EQ(w.map_offset_y, y);
        w.unit_position_selected = w.selected_unit_is_moveable = w.resource_position_selected = false;
        w.temporarily_hiding_units = w.placing_new_unit = w.operating_unit = w.unloading_unit = false;
    }
    EXPECT_TRUE(error_log().empty()) << error_log().front();
}

TEST_F(AiPlanViewsTest, ASummaryLinePickedCentresTheMapOnItAndSelectsWhatStandsThere) {
    MainWindow& w = main();
    // The plan's goal is the player's unit, far from the first view.
    plan_with(enemy_at, own, free_at);
    w.center_map_on_map_position({0, 0}, true);
    expect_box("[Transport] " + position_text(own));
    type_backquote();
    expect_script_done();
    EXPECT_EQ(MapPosition::make(w.map_offset_x, w.map_offset_y), w.scaled_map_offsets(own));
    EXPECT_TRUE(w.unit_position_selected);
    EXPECT_EQ(w.last_unit_position_selected, own);
    EXPECT_TRUE(w.selected_unit_is_moveable);
    EXPECT_FALSE(w.dialog_popped_up);
    EXPECT_EQ(nb->cursors.back(), plat::ui::IDC_ARROW);
    EXPECT_TRUE(error_log().empty()) << error_log().front();
}

// The right click drops the selection before the left click lands, so the selected unit never moves
// onto the picked tile or strikes what stands there; an open move is committed first.
TEST_F(AiPlanViewsTest, APositionPickedDropsTheSelectionAndNeverMovesOrStrikes) {
    MainWindow& w = main();
    Game& g = *w.game;
    const Ref<Unit> unit = g.unit_at(own);
    const Ref<Unit> enemy = g.unit_at(enemy_at);
    const int32_t enemy_strength = enemy->strength;
    const int32_t strikes = unit->strikes;
    struct Case {
        const char* name;
        bool open_move;
        bool pick_enemy;
    };
    for (const Case& c :
         {Case{"the enemy beside it", false, true}, Case{"a free tile in reach", false, false},
          Case{"the enemy beside it after a move", true, true}}) {
        SCOPED_TRACE(c.name);
        select_own_unit();
        MapPosition at = own;
        if (c.open_move) {
            // Onto the free tile: the move stays open, and the unit is selected where it stands now, as
            // after a strike from its new tile with strikes left.
            click_at(tile_client_point(free_at.x, free_at.y));
            ASSERT_TRUE(w.unit_moved);
            at = w.unit_moved_to_position;
            w.unit_movement_list = g.calculate_unit_movement_range_list(unit, at, make_ref<PositionList>());
            w.last_unit_position_selected = at;
        }
        plan_with(at, enemy_at, free_at);
        const MapPosition picked = c.pick_enemy ? enemy_at : free_at;
        expect_box(c.pick_enemy ? "[Transport] " + position_text(enemy_at)
                                : "[WAYPOINT] " + position_text(free_at));
        type_backquote();
        expect_script_done();
        EXPECT_EQ(shown.substr(0, 16), "PLAN INFORMATION");
        EXPECT_EQ(MapPosition::make(w.map_offset_x, w.map_offset_y), w.scaled_map_offsets(picked));
        EXPECT_EQ(g.unit_at(at), unit);
        EXPECT_EQ(enemy->strength, enemy_strength);
        EXPECT_EQ(g.unit_at(enemy_at), enemy);
        EXPECT_FALSE(w.unit_moved);
        if (!c.open_move) {
            EXPECT_EQ(unit->strikes, strikes);
            EXPECT_FALSE(g.has_unit(free_at));
        }
        // What the left click hit is selected: the enemy to look at, or nothing on the free tile.
        EXPECT_EQ(w.unit_position_selected, c.pick_enemy);
        if (c.pick_enemy) {
            EXPECT_EQ(w.last_unit_position_selected, enemy_at);
            EXPECT_FALSE(w.selected_unit_is_moveable);
        }
        w.unit_position_selected = w.resource_position_selected = false;
    }
    EXPECT_TRUE(error_log().empty()) << error_log().front();
}

// The computer's turn lets the summary open, but its replay closes the map to clicks: the view is
// centred on the pick and nothing is selected.
TEST_F(AiPlanViewsTest, DuringTheComputersTurnAPickOnlyCentresTheMap) {
    MainWindow& w = main();
    plan_with(enemy_at, own, free_at);
    w.center_map_on_map_position({0, 0}, true);
    bool posted = false;
    std::optional<bool> selected_after;
    std::optional<MapPosition> offsets_after;
    w.ai_step_override = [&](std::string_view routine) {
        if (routine == "animate_artificial_intelligence") {
            plat::ui::windows().post(w, plat::ui::WM_CHAR, kBackquote);
            posted = true;
        } else if (!shown.empty() && !selected_after) {
            selected_after = w.unit_position_selected;
            offsets_after = MapPosition::make(w.map_offset_x, w.map_offset_y);
        }
        return false;
    };
    answer_question(true);
    nb->script.expect_modal("splash_convoy_summary_dialog").idle();
    expect_box("[Transport] " + position_text(own));
    click_at(centre_of(w.game_menu_button_rect(1)));
    w.ai_step_override = nullptr;
    expect_script_done();
    ASSERT_TRUE(posted);
    ASSERT_TRUE(selected_after);
    EXPECT_FALSE(*selected_after);
    EXPECT_EQ(*offsets_after, w.scaled_map_offsets(own));
    EXPECT_TRUE(error_log().empty()) << error_log().front();
}

}  // namespace
}  // namespace qz7::test
