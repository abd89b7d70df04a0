#include <gtest/gtest.h>

#include "tests/window/map_painting_fixture.h"

namespace qz7::test {
namespace {

using plat::ddraw::BlitRecord;
using plat::gfx::Rect;
using qz7::testing::CampaignBuilder;
using qz7::testing::make_unit;

// The war map of a 1024 x 768 window: pieces of the full-size view (16 columns, 11 rows at zoom 0)
// shrunk into a 1024 x 768 picture.
class WarMapTest : public MapPaintingTest {
  protected:
    // The shrunk pieces copied into the war map.
    std::vector<BlitRecord> pieces(const BlitRecorder& r) {
        std::vector<BlitRecord> out;
        for (const BlitRecord& b : r.into(main().war_map_buffer_surface))
            if (b.source == main().map_surface.get()) out.push_back(b);
        return out;
    }
};

TEST_F(WarMapTest, TheWholeMapIsShrunkPieceByPieceAndTheViewIsPutBack) {
    struct Case {
        const char* name;
        int32_t width, height;
        size_t pieces;
        int32_t undrawable_width;
    };
    const Case cases[] = {
        // Three columns of pieces (0, 15, 30) over two rows of them (0, 10).
        {"larger than the view", 33, 18, 6, 0},
        {"fits the view", 10, 6, 1, 0},
        // In each row of pieces the fourth starts on the last column: nothing of the map is left for
        // its one pixel.
        {"last piece on the last column", 46, 12, 6, 1},
        {"one row", 9, 1, 0, 0},
        {"one column", 1, 9, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start_painting(CampaignBuilder(c.width, c.height));
        MainWindow& w = main();
        w.map_offset_x = c.width > 4 ? 2 : 0;
        w.map_offset_y = c.height > 4 ? 1 : 0;
        BlitRecorder recorder;
        w.reset_war_map_surface();
        EXPECT_EQ(w.map_offset_x, c.width > 4 ? 2 : 0);
        EXPECT_EQ(w.map_offset_y, c.height > 4 ? 1 : 0);
        const std::vector<BlitRecord> drawn = pieces(recorder);
        EXPECT_EQ(drawn.size(), c.pieces);
        EXPECT_EQ(w.war_map_undrawable_width, c.undrawable_width);
        for (const BlitRecord& b : drawn) {
            EXPECT_EQ(b.result, plat::ddraw::DD_OK);
            EXPECT_TRUE(b.dest.left >= 0 && b.dest.top >= 0 && b.dest.right <= 1024 && b.dest.bottom <= 768);
            EXPECT_TRUE(b.source_rect.left == 64 && b.source_rect.top == 32);
        }
        // The pieces meet: each starts where the one before it ended.
        for (size_t i = 1; i < drawn.size(); ++i) {
            if (drawn[i].dest.top == drawn[i - 1].dest.top) {
                EXPECT_EQ(drawn[i].dest.left, drawn[i - 1].dest.right);
            }
        }
        if (!drawn.empty()) {
            EXPECT_EQ(drawn.back().dest.right, 1024 - c.undrawable_width);
            EXPECT_EQ(drawn.back().dest.bottom, 768);
        }
        EXPECT_TRUE(error_log().empty());
    }
}

TEST_F(WarMapTest, OnlyTheTilesAndTheBordersArePaintedAndAMapPictureOrALostSurfaceStopsTheRepaint) {
    // Every edge of every tile may carry a border, so the halves of the two sides meet in one.
    start_painting(CampaignBuilder(20, 14).unit<LandUnit>(2, 1, {5, 5}), [](Campaign& c) {
        for (int32_t x = 0; x < 20; ++x)
            for (int32_t y = 0; y < 14; ++y) c.tile_map->item(x, y)->edge_id = 0xFFFFF;
    });
    MainWindow& w = main();
    for (const bool borders : {false, true}) {
        w.borders = borders;
        BlitRecorder recorder;
        w.reset_war_map_surface();
        std::set<std::string> files;
        for (const MapBlit& b : map_blits(recorder))
            if (!b.file.empty()) files.insert(b.file);
        std::set<std::string> expected{"tile_sprites.bmp"};
        if (borders) expected.insert("border_sprites.bmp");
        EXPECT_EQ(files, expected);
    }
    w.map_surface->lose();
    BlitRecorder while_lost;
    w.reset_war_map_surface();
    EXPECT_TRUE(while_lost.blits().empty());
    w.map_surface->restore();
    w.map_bitmap = std::make_shared<plat::gfx::Bitmap>(8, 8);
    BlitRecorder with_picture;
    w.reset_war_map_surface();
    EXPECT_TRUE(with_picture.blits().empty());
}

TEST_F(WarMapTest, AFailureStopsThePaintingWithOneLineAndTheViewWhereItWas) {
    start_painting(CampaignBuilder(33, 18));
    MainWindow& w = main();
    w.map_offset_x = 4;
    w.map_offset_y = 2;
    w.tile_sprite_array.reset();
    w.reset_war_map_surface();
    EXPECT_EQ(w.map_offset_x, 4);
    EXPECT_EQ(w.map_offset_y, 2);
    const std::vector<std::string> log = error_log();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("FAILED(draw_war_map_to_war_map_buffer)"), std::string::npos) << log[0];
}

TEST_F(WarMapTest, MarksShowTheSideNotToMoveFirstAndFlashOnlyTheUnitsThatCanStillAct) {
    start_painting(CampaignBuilder(24, 14), [](Campaign& c) {
        auto put = [&](int32_t country, MapPosition at, bool asleep) {
            const Ref<Unit> u = make_unit<LandUnit>(2, country);
            u->action_points = 2;
            u->asleep = asleep;
            c.unit_map->put(u, at);
            return u;
        };
        put(1, {4, 4}, false);   // the Axis, to move, can act
        put(1, {6, 4}, true);    // asleep
        put(2, {16, 4}, false);  // the Allies
        put(2, {18, 6}, false);  // the Allies, out of sight
        c.fog_of_war_map->fill(3);
        c.fog_of_war_map->put(1, 18, 6);
        c.raider_map->put(make_unit<Artillery>(9, 2), 10, 10);
    });
    MainWindow& w = main();
    w.game->options->fog_of_war = true;
    set_zoom(4);
    for (const bool flash : {false, true}) {
        SCOPED_TRACE(flash ? "flashing" : "still");
        nb->texts.clear();
        BlitRecorder recorder;
        w.draw_activation_sprites_to_buffer(flash);
        std::vector<int32_t> frames;
        for (const MapBlit& b : blits_into(recorder, w.map_buffer_surface)) {
            EXPECT_EQ(b.file, "activation_sprites.bmp");
            EXPECT_TRUE(b.dest.left >= 0 && b.dest.right <= w.game_rect.width() + 18);
            frames.push_back(b.frame);
        }
        const std::vector<int32_t> expected = flash ? std::vector<int32_t>{2, 1 + 65, 1} : std::vector<int32_t>{2, 1, 1};
        EXPECT_EQ(frames, expected);
        int32_t marks = 0;
        for (const auto& t : nb->texts) marks += t.text == "?";
        // Written in both passes, each time as its outline of eight and the mark itself.
        EXPECT_EQ(marks, 2 * 9) << "the raider's mark is written in both passes";
    }
    EXPECT_TRUE(error_log().empty());
}

}  // namespace
}  // namespace qz7::test
