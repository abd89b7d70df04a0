// What the player sees of a target before striking: the target cursor in its forms, and the boxes of
// the defender and of the estimated losses with what the fog hides.
#include <gtest/gtest.h>

#include "tests/window/combat_fixture.h"

namespace qz7::test {
namespace {

using qz7::testing::CampaignBuilder;

// Draws the target cursor and the combat text boxes on a prepared map and compares what was drawn
// with the expected frames and strings. Every test starts from the same setup: a battleship facing
// a corps in a city in row 4, and corps against corps in row 8. The cursor checks record the blits
// of a single call and tell them apart by the name of their sheet. The text checks read a list of
// drawn texts that grows from call to call, so it is cleared before each drawing they examine.
class TargetBoxesTest : public CombatTest {
  protected:
    void SetUp() override {
        CampaignBuilder b(20, 14);
        b.unit<LandUnit>(Game::battleship_id, kAxis, {9, 4});
        b.unit<LandUnit>(Game::corps_id, kAllied, {10, 4});
        b.resource(Game::city_id, {10, 4});
        b.unit<LandUnit>(Game::corps_id, kAxis, {9, 8});
        b.unit<LandUnit>(Game::corps_id, kAllied, {10, 8});
        start_fight(b);
        for (const MapPosition p : {MapPosition{10, 4}, MapPosition{10, 8}}) unit(p.x, p.y)->index = 2;
    }
    // The selection-sheet frames drawn into the map buffer by the buffer twin at zoom 0.
    std::vector<int32_t> cursor_frames(MapPosition source, MapPosition target, bool recon = false) {
        // The recorder is set up before the draw call so that the blits of this call reach it.
        BlitRecorder recorder;
        main().draw_target_cursor_to_buffer(source, target, recon);
        std::vector<int32_t> frames;
        for (const MapBlit& b : blits_into(recorder, main().map_buffer_surface))
            if (b.file.find("selection") != std::string::npos) frames.push_back(b.frame);
        return frames;
    }
    int unit_pictures(MapPosition source, MapPosition target) {
        BlitRecorder recorder;
        main().draw_target_cursor_to_buffer(source, target, false);
        int n = 0;
        for (const MapBlit& b : blits_into(recorder, main().map_buffer_surface))
            if (b.file.find("unit_sprites") != std::string::npos) ++n;
        return n;
    }
    // The texts drawn in a rectangle since the last clear.
    std::vector<std::string> texts_in(const plat::gfx::Rect& r) {
        // Rectangles must match exactly, so a text drawn one pixel off is left out. The order of
        // drawing is kept, hence back() is the text drawn last in that place.
        std::vector<std::string> out;
        for (const auto& t : nb->texts)
            if (t.rect == r) out.push_back(t.text);
        return out;
    }
};

TEST_F(TargetBoxesTest, TheCursorAimsAtTheTownForGunsAndAtTheUnitBehindWorks) {
    // A battleship fires at the city, not at the corps in it: the tile frame, no unit drawn again.
    EXPECT_EQ(cursor_frames({9, 4}, {10, 4}), std::vector<int32_t>{5});
    EXPECT_EQ(unit_pictures({9, 4}, {10, 4}), 0);
    // Behind a fortification the unit is the target.
    const Ref<Resource> works = make_ref<Fortification>();
    works->id = Game::fortification_id;
    // Attacker, target tile and corps stay as they were and only the resource on the tile changes,
    // so the step from frame 5 to 4 and from no unit picture to one comes from the works alone.
    game().campaign->resource_map->put(works, MapPosition{10, 4});
    EXPECT_EQ(cursor_frames({9, 4}, {10, 4}), std::vector<int32_t>{4});
    EXPECT_EQ(unit_pictures({9, 4}, {10, 4}), 1);
    // The recon cursor, and a cursor with no source.
    EXPECT_EQ(cursor_frames({9, 8}, {10, 8}, true), std::vector<int32_t>{8});
    // No unit is placed on (11, 8), so the tile frame 5 is expected here, as for the city above.
    EXPECT_EQ(cursor_frames({9, 8}, {11, 8}), std::vector<int32_t>{5});
}

TEST_F(TargetBoxesTest, AnUnseenUnitGetsTheUnitCursorButIsNeverDrawn) {
    game().options->fog_of_war = true;
    game().campaign->fog_of_war_map->put(Game::hidden_fog, MapPosition{10, 8});
    // The frame is the one a visible unit behind works gets; only the missing unit picture sets
    // the two cases apart.
    EXPECT_EQ(cursor_frames({9, 8}, {10, 8}), std::vector<int32_t>{4});
    EXPECT_EQ(unit_pictures({9, 8}, {10, 8}), 0);
}

TEST_F(TargetBoxesTest, NothingIsDrawnWhileASurfaceIsLost) {
    main().map_buffer_surface->lose();
    BlitRecorder recorder;
    nb->shapes.clear();
    main().draw_target_cursor_to_buffer(MapPosition{9, 8}, {10, 8}, false);
    // Restored before the checks, so that the surface is usable again for whatever runs after the
    // drawing.
    main().map_buffer_surface->restore();
    EXPECT_TRUE(recorder.blits().empty());
    EXPECT_TRUE(nb->shapes.empty());
}

TEST_F(TargetBoxesTest, TheLossesTitleShowsBothNumbersWithoutFogAndQuestionMarksForTheUnseen) {
    MainWindow& w = main();
    const std::string att = w.localized_text("#ATTACKER=") + "=", def = w.localized_text("#DEFENDER=") + "=";
    const plat::gfx::Rect title = w.combat_box_title_rect();
    nb->texts.clear();
    w.draw_estimated_combat_losses_text_to_screen({9, 8}, {10, 8}, false);
    const std::vector<std::string> open = texts_in(title);
    ASSERT_FALSE(open.empty());
    // rfind with position 0 tests for a prefix: the title has to begin with the attacker's label,
    // not merely contain it.
    EXPECT_EQ(open.back().rfind(att, 0), 0u);
    EXPECT_EQ(open.back().find(" ?"), std::string::npos);
    EXPECT_NE(open.back().find("  :  " + def), std::string::npos);
    // With the fog option on, all three map values must hide both numbers. Clearing the texts in
    // every pass keeps a title of the pass before from satisfying the check.
    for (const int32_t fog : {0, 1, 2}) {
        SCOPED_TRACE(fog);
        game().options->fog_of_war = true;
        game().campaign->fog_of_war_map->put(fog, MapPosition{10, 8});
        nb->texts.clear();
        w.draw_estimated_combat_losses_text_to_screen({9, 8}, {10, 8}, false);
        const std::vector<std::string> hidden = texts_in(title);
        ASSERT_FALSE(hidden.empty());
        EXPECT_EQ(hidden.back(), att + " ?  :  " + def + " ?");
    }
}

TEST_F(TargetBoxesTest, TheAttackersEstimateNeverExceedsItsStrength) {
    MainWindow& w = main();
    // The corps would lose everything against this defence; it has 3 left.
    hits_hard(*unit(10, 8));
    // The defence is raised in the corps's own values and in its country's values for the type,
    // the same pair that hits_hard sets, so the two records do not disagree.
    for (CombatTargetStruct* t : {unit(10, 8)->combat_target_info.get(),
                                  game().country(kAllied)->combat_target_info->item(Game::corps_id).get()})
        t->sd = 50.0f;
    unit(9, 8)->strength = 3;
    nb->texts.clear();
    w.draw_estimated_combat_losses_text_to_screen({9, 8}, {10, 8}, false);
    const std::vector<std::string> title = texts_in(w.combat_box_title_rect());
    ASSERT_FALSE(title.empty());
    // The separator belongs to the expected prefix: with strength 3 the title must start with the
    // label and "=3  :  ", so an estimate of 30 would not pass as a 3.
    EXPECT_EQ(title.back().rfind(w.localized_text("#ATTACKER=") + "=3  :  ", 0), 0u) << title.back();
}

TEST_F(TargetBoxesTest, TheDefenderBoxHidesTheValuesOfAUnitSeenFromAfar) {
    MainWindow& w = main();
    const std::string strength = w.localized_text("#STRENGTH=");
    nb->texts.clear();
    w.draw_defender_text_to_screen(10, 8);
    EXPECT_EQ(texts_in(w.defender_text_rect(2)), std::vector<std::string>{" " + strength + " 10"});
    // Named and close by: name, kind and country.
    const std::string country = w.country_names().item(kAllied);
    EXPECT_EQ(texts_in(w.defender_text_rect(1)),
              std::vector<std::string>{" Unit 2 " + w.unit_type_names().item(2) + " (" + country + ")"});
    game().options->fog_of_war = true;
    game().campaign->fog_of_war_map->put(Game::spotted_fog, MapPosition{10, 8});
    // The whole list for a rectangle is compared with a single text, so a line left from the
    // drawing without fog would make it two entries long and fail the check.
    nb->texts.clear();
    w.draw_defender_text_to_screen(10, 8);
    EXPECT_EQ(texts_in(w.defender_text_rect(2)), std::vector<std::string>{" " + strength + " -"});
    EXPECT_EQ(texts_in(w.defender_text_rect(1)),
              std::vector<std::string>{" " + w.unit_type_names().item(2) + " (" + country + ")"});
}

}  // namespace
}  // namespace qz7::test
