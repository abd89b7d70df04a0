#pragma once
// The small campaign of the turn tests and a fixture that starts it headless.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/fixtures/campaign_text.h"
#include "tests/fixtures/turn/headless_game.h"
#include "tools/campaign/campaign_defaults.h"

namespace qz7::testing {

// Country ids as the campaign compiler numbers them.
inline constexpr int32_t kFrance = 2;
inline constexpr int32_t kItaly = 3;
inline constexpr int32_t kGermany = 6;

// Ten columns by six rows: Germany (Axis, moves first) west of France (Allied), at war; a capital
// each, a French city and port, a corps each on the front and one weather zone.
inline const std::string kTurnCampaign =
    campaign_table("Turn Test", {4, 2}, "research = true\ndiplomacy = true\n") + R"(
[economy]
turn_length = 7
collect = true

[[weather_zone]]
name = "Plain"
climate = "temperate"
ground = { spring = [80, 20, 0], summer = [95, 5, 0], fall = [60, 40, 0], winter = [40, 35, 25] }
weather = { spring = [70, 30, 0, 0], summer = [90, 10, 0, 0], fall = [60, 40, 0, 0], winter = [50, 20, 30, 0] }
sea = { spring = [100, 0, 0], summer = [100, 0, 0], fall = [100, 0, 0], winter = [100, 0, 0] }
)" + major_country("germany", "axis", 200, {2, 2}, R"(at_war = ["france"])") +
    major_country("france", "allied", 200, {7, 2}) + R"(
[map.surface]
legend = { "~" = "sea", "." = "land", ":" = "coast" }
grid = '''
~~~~~~~~~~
~........~
~.......:~
~........~
~........~
~~~~~~~~~~
'''

[map.owner]
legend = { "~" = "sea", "G" = "germany", "F" = "france" }
grid = '''
~~~~~~~~~~
~GGGGFFFF~
~GGGGFFFF~
~GGGGFFFF~
~GGGGFFFF~
~~~~~~~~~~
'''

[map.weather]
legend = { "~" = 0, "." = 1 }
grid = '''
~~~~~~~~~~
~........~
~........~
~........~
~........~
~~~~~~~~~~
'''

[[map.resource]]
kind = "capital"
at = [2, 2]
name = "Berlin"

[[map.resource]]
kind = "capital"
at = [7, 2]
name = "Paris"

[[map.resource]]
kind = "city"
at = [6, 3]
name = "Reims"

[[map.resource]]
kind = "port"
at = [8, 2]
name = "Brest"

[[unit]]
country = "germany"
type = "corps"
at = [4, 2]

[[unit]]
country = "france"
type = "corps"
at = [5, 2]
)";

// A recorder that lets a test play a phase whose rules are not written yet.
class ScriptedTurnUi : public RecordingTurnUi {
  public:
    std::function<void(std::string_view)> on_handler;
    void handler_called(std::string_view routine, int32_t decision) override {
        RecordingTurnUi::handler_called(routine, decision);
        if (on_handler) on_handler(routine);
    }
};

// The calls of the trace that name one of the given prefixes, in order.
inline std::vector<std::string> calls_of(const std::vector<std::string>& trace,
                                         const std::vector<std::string>& prefixes) {
    std::vector<std::string> out;
    for (const std::string& t : trace)
        for (const std::string& p : prefixes)
            if (t.rfind(p, 0) == 0) {
                out.push_back(t);
                break;
            }
    return out;
}

class TurnTest : public ::testing::Test {
  protected:
    TurnTest() {
        auto recorder = std::make_unique<ScriptedTurnUi>();
        scripted = recorder.get();
        headless.install_ui(std::move(recorder));
    }

    // The fixture campaign, edited before the start.
    template <class Edit>
    void start_with(Edit edit, HeadlessStart how = {}) {
        Ref<Campaign> c = campaign_from_toml(kTurnCampaign);
        edit(*c);
        headless.start(c, how);
    }
    void start(HeadlessStart how = {}) {
        start_with([](Campaign&) {}, how);
    }
    // The campaign of `toml` started with its draws traced; the start's draws and calls forgotten.
    void start_traced(std::string_view toml) {
        HeadlessStart how;
        how.trace_draws = true;
        headless.start(campaign_from_toml(toml), how);
        headless.draws.clear();
        ui().clear();
    }
    // A unit of the type for the country at the cell, commanded by its parent; named when `name` is
    // given.
    Ref<Unit> stand(int32_t country_id, int32_t type, MapPosition at, const std::string& name = {}) {
        Ref<Unit> u = campaign::make_unit(type);
        u->country_id = country_id;
        u->control_id = country(country_id).parent_id;
        if (!name.empty()) u->name = name;
        game().add_unit(u, at);
        return u;
    }
    Game& game() { return headless.game(); }
    Campaign& campaign() { return headless.campaign(); }
    MainWindow& window() { return headless.window; }
    RecordingTurnUi& ui() { return *headless.ui; }
    Country& country(int32_t id) { return *game().country(id); }

    HeadlessGame headless;
    ScriptedTurnUi* scripted = nullptr;
};

}  // namespace qz7::testing
