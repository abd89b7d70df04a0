#pragma once
// The land war board for the filling of garrison positions and the cover of towns: German garrison
// plans, German units of the test's choosing, a French threat, purchases on and the texts drawn.
// Bulgaria is Germany's minor ally; it holds no tile until a test gives it one.
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "tests/ai/land_war_fixture.h"

namespace qz7::testing {

inline constexpr int32_t kProtectionBulgaria = 17;

// The recorder that looks at the map after every step a routine shows: each step draws its text,
// each move and purchase ends with the MPP redrawn.
class StepCheckingUi : public RecordingTurnUi {
  public:
    std::function<void()> check;
    void draw_working_text_to_screen(const std::string& text) override {
        RecordingTurnUi::draw_working_text_to_screen(text);
        if (check) check();
    }
    void draw_mpp_text_to_screen() override {
        RecordingTurnUi::draw_mpp_text_to_screen();
        if (check) check();
    }
};

class ProtectionTest : public LandWarTest {
  public:
    static constexpr MapPosition kBerlin{2, 4};

    const char* campaign_source() const override {
        static const std::string source = std::string(kLandWarCampaign) + R"(
[country.bulgaria]
alignment = "axis"
mobilization = 100
mpp = 0
parent_id = "germany"
)";
        return source.c_str();
    }

    void SetUp() override {
        LandWarTest::SetUp();
        campaign().purchases = true;
        game().options->production_delay = false;
        game().options->fog_of_war = false;
        // Room in the build limits for the corps a test buys.
        for (const int32_t id : {kOpportunityGermany, kOpportunityFrance, kProtectionBulgaria})
            country(id).unit_build_info->limit_array->put(10, Game::corps_id);
        auto checking = std::make_unique<StepCheckingUi>();
        checking->visible = ui().visible;
        checking->focused = ui().focused;
        checking->visible_columns = ui().visible_columns;
        checking->visible_rows = ui().visible_rows;
        checking->clock_milliseconds = ui().clock_milliseconds;
        checking->check = [this] { check_step(); };
        headless.install_ui(std::move(checking));
        checked_steps = 0;
    }
    Ref<LandUnit> german(int32_t kind, MapPosition at, int32_t strength = 10) {
        const Ref<LandUnit> u = put<LandUnit>(kOpportunityGermany, kind, at);
        u->strength = strength;
        u->cost = country(kOpportunityGermany).unit_build_info->cost_array->item(kind);
        return u;
    }
    Ref<LandUnit> bulgarian(int32_t kind, MapPosition at) {
        const Ref<LandUnit> u = put<LandUnit>(kProtectionBulgaria, kind, at);
        u->strength = 10;
        u->control_id = kOpportunityGermany;
        return u;
    }
    // A tile of Bulgaria's that Germany holds.
    void bulgarian_tile(MapPosition at) {
        game().tile_at(at)->country_id = kProtectionBulgaria;
        game().tile_at(at)->control_id = kOpportunityGermany;
        game().movement_state_changed_at(at);
    }
    Ref<PlanEvent> garrison_plan(std::initializer_list<MapPosition> positions) {
        auto p = make_ref<PlanEvent>();
        p->id = Game::garrison_plan_id;
        p->country_id = kOpportunityGermany;
        p->goal_position_list = make_ref<List<MapPosition>>();
        for (const MapPosition& at : positions) p->goal_position_list->extend(at);
        campaign().plan_event_list->extend(p);
        return p;
    }
    void no_rail_moves() { campaign().operational_movement_land = false; }
    std::vector<std::string> texts_from(const std::string& start) const {
        std::vector<std::string> out;
        for (const std::string& t : headless.ui->working_texts)
            if (t.rfind(start, 0) == 0) out.push_back(t);
        return out;
    }
    std::string text(const std::string& key) { return window().localized_text(key); }
    size_t land_units() {
        size_t n = 0;
        for (int32_t x = 0; x < game().map_width; ++x)
            for (int32_t y = 0; y < game().map_height; ++y) n += game().unit_at({x, y}) ? 1 : 0;
        return n;
    }
    // After each step: no unit stands on two tiles and no country has spent what it did not have.
    void check_step() {
        ++checked_steps;
        const std::string after = ui().working_texts.empty() ? "" : ui().working_texts.back();
        std::set<const Unit*> seen;
        for (int32_t x = 0; x < game().map_width; ++x)
            for (int32_t y = 0; y < game().map_height; ++y)
                if (const Ref<Unit> u = game().unit_at({x, y})) {
                    EXPECT_TRUE(seen.insert(u.get()).second) << x << "," << y << " after \"" << after << '"';
                }
        for (const int32_t id : {kOpportunityGermany, kOpportunityFrance, kProtectionBulgaria})
            EXPECT_GE(country(id).mpp, 0) << id << " after \"" << after << '"';
    }
    int32_t checked_steps = 0;
    // A routine never makes a unit out of two nor spends what a country does not have, at its end or
    // after any of its steps.
    void expect_sound_map(size_t units_before, size_t bought = 0) {
        EXPECT_GT(checked_steps, 0);
        EXPECT_LE(land_units(), units_before + bought);
        for (const int32_t id : {kOpportunityGermany, kOpportunityFrance, kProtectionBulgaria})
            EXPECT_GE(country(id).mpp, 0);
    }
};

}  // namespace qz7::testing
