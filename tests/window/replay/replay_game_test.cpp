// The whole program on Europe 1914: a list of every record type played back in the computer's turn,
// once with its moves shown and once hidden, from the same start; the map ends the same.
#include <gtest/gtest.h>

#include <sstream>

#include "engine/core/deep.h"
#include "engine/game.h"
#include "tests/fixtures/replay_lists.h"
#include "tests/window/game_screen_fixture.h"

namespace qz7::test {
namespace {

using qz7::testing::ReplayListMaker;

class ReplayGameTest : public GameScreenTest {
  protected:
    Game& game() { return *main().game; }
    std::string map_state() {
        Campaign& c = *game().campaign;
        std::ostringstream out;
        for (int32_t x = 0; x < c.tile_map->width(); ++x)
            for (int32_t y = 0; y < c.tile_map->height(); ++y) {
                const MapPosition p{x, y};
                if (const Ref<Unit> u = game().unit_at(p))
                    out << x << ',' << y << " unit " << u->id << '/' << u->country_id << '/' << u->strength
                        << '/' << u->action_points << '\n';
                if (const Ref<Resource> r = game().resource_at(p))
                    out << x << ',' << y << " res " << r->strength << '\n';
                out << c.fog_of_war_map->item(p) << c.ai_fog_of_war_map->item(p)
                    << game().tile_at(p)->country_id << '/' << game().tile_at(p)->control_id << ';';
            }
        for (int32_t id = 1; id <= 65; ++id) {
            const Country& k = *game().country(id);
            out << id << ':' << k.alignment << k.annexed << k.mobilization << ' ';
        }
        return out.str();
    }
    // Neutral minors with a capital, in id order.
    std::vector<int32_t> neutral_minors() {
        std::vector<int32_t> out;
        for (int32_t id = Game::first_minor_country_id; id <= Game::last_minor_country_id; ++id) {
            const Country& k = *game().country(id);
            if (k.alignment == 0 && !k.capitals_list->is_empty() && !k.annexed) out.push_back(id);
        }
        return out;
    }
    void every_type() {
        MainWindow& w = main();
        ReplayListMaker m(w, true);
        m.moves();
        m.fire();
        m.units();
        m.dive();
        // A bombardment of a town with a unit in it, a boarding at a port, an amphibious boarding.
        Game& g = game();
        const MapPosition bomber = m.land();
        m.unit<AirFleet>(Game::strategic_bombers_id, m.mover(), bomber);
        for (int32_t x = w.map_offset_x + 2; x < w.map_offset_x + w.max_visible_horizontal_tiles() - 2; ++x)
            for (int32_t y = w.map_offset_y + 2; y < w.map_offset_y + w.max_visible_vertical_tiles() - 2;
                 ++y) {
                const Ref<Resource> r = g.resource_at({x, y});
                if (!r || r->id != Game::city_id || g.has_unit({x, y})) continue;
                const Ref<LandUnit> held = m.unit(Game::corps_id, m.watcher(), {x, y});
                m.add(0, bomber, MapPosition{x, y}, 9, r->strength - 2);
                m.add(0, std::nullopt, std::nullopt, 9, 7).unit = held;
                x = w.map_width;
                break;
            }
        const auto [shore, water] = m.coast();
        m.unit(Game::corps_id, m.mover(), shore);
        m.add(10, shore, water);
        const MapPosition recon = m.land(), seen = m.land();
        const Ref<Unit> flyer = m.unit<AirFleet>(Game::tactical_bombers_id, m.mover(), recon);
        m.add(21, recon, seen).unit = flyer;
        // The countries: a declaration of war, a join, an annexation and a transfer of tiles.
        const std::vector<int32_t> minors = neutral_minors();
        ASSERT_GE(minors.size(), 4u);
        ReplayStruct& war = m.add(11, std::nullopt, std::nullopt, m.mover());
        war.country_id = minors[0];
        m.add(12, std::nullopt, std::nullopt, 2).country_id = minors[1];
        m.add(16, std::nullopt, std::nullopt, 1).country_id = minors[2];
        ReplayStruct& transfer = m.add(17, std::nullopt, std::nullopt, 2);
        transfer.country_id = minors[3];
        transfer.list = make_ref<List<MapPosition>>();
        transfer.list->extend(g.country(minors[3])->capitals_list->first());
    }
    std::string play_in(const Ref<Campaign>& start, bool show_moves) {
        MainWindow& w = main();
        main().game->campaign = deep_copy(start);
        // The records of the first playing centred the view; the list is made on the same view again.
        w.map_offset_x = offset_x_;
        w.map_offset_y = offset_y_;
        // The scripts a declaration of war runs draw from the random stream: both runs draw the same.
        game().rnd = random_;
        w.replay_list->wipe_out();
        every_type();
        w.ai_turn = w.playing_replay = true;
        w.show_moves = show_moves;
        game().options->ai = true;
        play_count_ = w.replay_list->count();
        w.animate_replay_list();
        w.ai_turn = w.playing_replay = false;
        return map_state();
    }
    int32_t play_count_ = 0;
    int32_t offset_x_ = 0, offset_y_ = 0;
    RandomGenerator random_{1};
};

TEST_F(ReplayGameTest, EveryRecordTypePlaysOnEurope1914AndShowingTheMovesChangesNothing) {
    start_europe();
    MainWindow& w = main();
    w.messages_popups = w.messages_ai_turn = false;
    const size_t log_lines = error_log().size();
    const Ref<Campaign> start = deep_copy(game().campaign);
    offset_x_ = w.map_offset_x;
    offset_y_ = w.map_offset_y;
    random_ = game().rnd;
    const std::string before = map_state();
    const std::string shown = play_in(start, true);
    EXPECT_GE(play_count_, 28);
    EXPECT_NE(shown, before);
    const std::string hidden = play_in(start, false);
    EXPECT_EQ(hidden, shown);
    EXPECT_FALSE(w.animating_replay);
    EXPECT_EQ(error_log().size(), log_lines) << "no record was passed over";
}

}  // namespace
}  // namespace qz7::test
