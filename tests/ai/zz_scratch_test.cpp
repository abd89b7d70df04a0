/*
 * Prints the game that the ScriptedPlanTest fixture builds: connection maps, tile grids, plan
 * templates, one country's state and the friendly ports. It has no expectations, so its result is
 * the text on standard output, to be read by eye.
 */
#include "tests/ai/scripted_plan_fixture.h"
#include <cstdio>
namespace qz7::testing {
namespace {
TEST_F(ScriptedPlanTest, ZzScratch) {
    Game& g = game();
    // One printed line per y with x running across, so a value's row and column give its tile.
    auto dump = [&](const char* name, const Ref<IntegerMap>& m) {
        std::printf("%s\n", name);
        for (int y = 0; y < g.map_height; ++y) { for (int x = 0; x < g.map_width; ++x) std::printf("%3d", m->item(x, y)); std::printf("\n"); }
    };
    dump("land without neutral", g.land_connection_map_without_neutral_tiles);
    dump("land with neutral", g.land_connection_map_with_neutral_tiles);
    dump("naval", g.naval_connection_map);
    std::printf("control\n");
    for (int y = 0; y < g.map_height; ++y) { for (int x = 0; x < g.map_width; ++x) std::printf("%3d", g.tile_at({x,y})->control_id); std::printf("\n"); }
    std::printf("type\n");
    for (int y = 0; y < g.map_height; ++y) { for (int x = 0; x < g.map_width; ++x) std::printf("%3d", g.tile_at({x,y})->type_id); std::printf("\n"); }
    std::printf("edge\n");
    // Wider than the other grids because edge ids can have three digits: at width 3, two
    // neighbours of 240 would print as 240240.
    for (int y = 0; y < g.map_height; ++y) { for (int x = 0; x < g.map_width; ++x) std::printf("%6d", g.tile_at({x,y})->edge_id); std::printf("\n"); }
    for (auto& [n, t] : templates) std::printf("%s id %d type %d trigger %d flag %d\n", n.c_str(), t->id, t->type, t->trigger, t->flag);
    std::printf("mob holland %d align %d\n", g.country(29)->mobilization, g.country(29)->alignment);
    for (auto& p : *g.friendly_port_position_list()) std::printf("port %d %d strength %d\n", p.x, p.y, g.resource_at(p)->strength);
}
}
}
