#pragma once
// Replays on the small map at war of the combat tests: the Axis major (the side to move, played by
// the computer) west of column 10, the Allies (the watching player) east of it. Records are built by
// hand in the documented format and played through the window's playback.
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "tests/window/combat_fixture.h"

namespace qz7::test {

class ReplayTest : public CombatTest {
  protected:
    // The computer's turn of a game against the computer, its moves shown, no pop-ups.
    void start_replay(qz7::testing::CampaignBuilder& b) {
        start_fight(b);
        MainWindow& w = main();
        game().options->ai = true;
        w.ai_turn = true;
        w.playing_replay = true;
        w.show_moves = true;
        w.messages_ai_turn = false;
        w.quick_animation = false;
        w.replay_list->wipe_out();
    }
    void TearDown() override {
        main().ai_turn = main().playing_replay = false;
        CombatTest::TearDown();
    }
    // A record appended to the replay list; its values are set on the returned record.
    ReplayStruct& record(int32_t type, std::optional<MapPosition> start = std::nullopt,
                         std::optional<MapPosition> end = std::nullopt) {
        const Ref<ReplayStruct> r = ReplayStruct::make(start, end, 0, 0, 0, 0, type, 0,
                                                       Ref<List<MapPosition>>(), Ref<Unit>(), false, false);
        main().replay_list->extend(r);
        return *r;
    }
    ReplayStruct& companion(int32_t type, int32_t value_1) {
        ReplayStruct& r = record(type);
        r.value_1 = value_1;
        return r;
    }
    void play() { main().animate_replay_list(); }
    // The computer's moves hidden from the player.
    void hide_moves() { main().show_moves = false; }
    template <class T = LandUnit>
    Ref<T> place(int32_t id, int32_t country, MapPosition at) {
        const Ref<T> u = qz7::testing::make_unit<T>(id, country);
        ready(*u);
        u->strength = 10;
        game().add_unit(u, at);
        return u;
    }
    // The positions whose unit passes the test.
    template <class Test>
    std::vector<MapPosition> positions_of(Test test) {
        std::vector<MapPosition> out;
        for (int32_t x = 0; x < campaign().unit_map->width(); ++x)
            for (int32_t y = 0; y < campaign().unit_map->height(); ++y)
                if (const Ref<Unit> u = game().unit_at({x, y}); u && test(u)) out.push_back({x, y});
        return out;
    }
    // Everything a replay may change, tile by tile, as text: units with their strengths and modes,
    // the two fog views, owner and controller, resources.
    std::string map_state(bool with_fog = true) {
        Campaign& c = campaign();
        std::ostringstream out;
        for (int32_t x = 0; x < c.tile_map->width(); ++x)
            for (int32_t y = 0; y < c.tile_map->height(); ++y) {
                const MapPosition p{x, y};
                out << x << ',' << y << ':';
                if (const Ref<Unit> u = game().unit_at(p)) {
                    out << " unit " << u->id << '/' << u->country_id << " s" << u->strength << " ap"
                        << u->action_points;
                    if (const Ref<Carrier> carrier = u.as<Carrier>())
                        out << " c" << carrier->carrier_strength;
                    if (const Ref<Sub> sub = u.as<Sub>()) out << " m" << sub->mode;
                }
                if (with_fog)
                    out << " fog " << c.fog_of_war_map->item(p) << '/' << c.ai_fog_of_war_map->item(p);
                const Ref<Tile> t = game().tile_at(p);
                out << " tile " << t->country_id << '/' << t->control_id;
                if (const Ref<Resource> r = game().resource_at(p))
                    out << " res " << r->id << '/' << r->strength;
                out << '\n';
            }
        return out.str();
    }
};

}  // namespace qz7::test
