#include <gtest/gtest.h>

#include "tests/window/overlay_fixture.h"
#include "window/map_painting.h"

namespace qz7::test {
namespace {

using plat::gfx::Rect;
using qz7::testing::CampaignBuilder;

constexpr plat::gfx::ColorRef objective_red = plat::gfx::rgb(247, 83, 83);
constexpr plat::gfx::ColorRef capital_orange = plat::gfx::rgb(255, 128, 0);

class MapTextsTest : public OverlayTest {
  protected:
    void start_texts() {
        start_painting(CampaignBuilder(20, 14));
        nb->texts.clear();
    }
    // The boxes of the texts written in a colour (their shadows and outlines are black).
    std::vector<Rect> boxes_in(plat::gfx::ColorRef colour) const {
        std::vector<Rect> out;
        for (const auto& t : nb->texts)
            if (t.color == colour) out.push_back(t.rect);
        return out;
    }
    void add_objective(MapPosition at, bool flag = true) {
        const Ref<MoraleEvent> e = make_ref<MoraleEvent>();
        e->flag = flag;
        e->objective_text_position = at;
        campaign().morale_event_list->extend(e);
    }
    // The map composed at the window's zoom: the pixels of its strength plates (of their figures
    // alone when asked), the boxes of the names written in their green and how many of their letters
    // the map shows.
    struct Composed {
        std::vector<plat::gfx::ColorRef> plate;
        std::vector<Rect> names;
        int letters = 0;
    };
    Composed compose(bool figures_only = false) {
        MainWindow& w = main();
        nb->texts.clear();
        w.draw_map_layers_on_background();
        const plat::ddraw::Surface& map = w.zoom == 0 ? *w.map_surface : *w.map_buffer_surface;
        Composed out;
        for (const Rect& plate : w.zoom == 0 ? w.strength_plates_on_map_surface : w.strength_plates_in_buffer) {
            const Rect r = figures_only ? strength_figures_of(plate) : plate;
            for (int32_t y = r.top; y < r.bottom; ++y)
                for (int32_t x = r.left; x < r.right; ++x) out.plate.push_back(surface_pixel_at(map, x, y));
        }
        out.names = boxes_in(0x00FF00);
        for (const Rect& r : out.names)
            for (int32_t y = r.top; y < r.bottom; ++y)
                for (int32_t x = r.left; x < r.right; ++x) out.letters += surface_pixel_at(map, x, y) == 0x00FF00;
        return out;
    }
    void add_text(MapPosition at, int32_t size, const std::string& text = "Verdun") {
        const Ref<MapText> t = make_ref<MapText>();
        t->text = text;
        t->font = make_ref<Font>();
        t->font->face_name = "Arial";
        t->font->size = size;
        t->horizontal = 128;
        t->vertical = 64;
        t->color = 0x00FF00;
        campaign().text_map->put(t, at);
    }
};

TEST_F(MapTextsTest, LabelsStandUnderTheObjectivesAndAlternateCapitalsWhileTheirSwitchesAreOn) {
    start_texts();
    MainWindow& w = main();
    add_objective({6, 4});
    add_objective({8, 4}, false);
    w.game->country(1)->capitals_list->extend({6, 4});
    w.game->country(2)->capitals_list->extend({10, 6});
    struct Case {
        const char* name;
        bool objectives, capitals;
        size_t red, orange;
    };
    for (const Case& c : {Case{"both", true, true, 1, 2}, Case{"objectives", true, false, 1, 0},
                          Case{"capitals", false, true, 0, 2}, Case{"neither", false, false, 0, 0}}) {
        SCOPED_TRACE(c.name);
        w.national_morale_objectives = c.objectives;
        w.alternate_capitals = c.capitals;
        nb->texts.clear();
        w.draw_text_layer_on_map_surface();
        EXPECT_EQ(boxes_in(objective_red).size(), c.red);
        EXPECT_EQ(boxes_in(capital_orange).size(), c.orange);
    }
    // Under an empty tile the label is centred one row below, 9 pixels into that tile; an alternate
    // capital that is also an objective stands 15 pixels lower.
    w.national_morale_objectives = w.alternate_capitals = true;
    nb->texts.clear();
    w.draw_text_layer_on_map_surface();
    const Rect objective = boxes_in(objective_red).at(0);
    EXPECT_EQ(objective.top, 64 * 5 + 9);
    EXPECT_EQ((objective.left + objective.right) / 2, 64 * 6 + 64);
    for (const Rect& r : boxes_in(capital_orange))
        if (r.left == objective.left) {
            EXPECT_EQ(r.top, objective.top + 15);
        }
    for (const auto& t : nb->texts)
        if (t.color == objective_red) {
            EXPECT_EQ(t.text, w.localized_text("#NATIONAL_MORALE_OBJECTIVE="));
        }
}

// Objectives on neighbouring tiles: their labels, each wider than a tile, would be written into each
// other. The first stands whole and the one over it is left out, at full size and in the zoomed buffer;
// an objective named by two events gets one label.
TEST_F(MapTextsTest, ALabelThatWouldLieOverAnotherIsLeftOut) {
    start_texts();
    MainWindow& w = main();
    w.national_morale_objectives = true;
    add_objective({6, 4});
    add_objective({8, 4});  // the same row of the view, one column pair on: the labels overlap
    add_objective({8, 4});
    add_objective({6, 8});  // far from both
    for (const int32_t zoom : {0, 2}) {
        SCOPED_TRACE(zoom);
        set_zoom(zoom);
        nb->texts.clear();
        if (zoom == 0)
            w.draw_text_layer_on_map_surface();
        else
            w.draw_text_layer_to_buffer();
        const std::vector<Rect> labels = boxes_in(objective_red);
        ASSERT_EQ(labels.size(), 2u);
        const Rect& a = labels[0];
        const Rect& b = labels[1];
        EXPECT_FALSE(a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom);
    }
}

TEST_F(MapTextsTest, ALabelUnderATextInTheLastRowIsWrittenWithTheText) {
    start_texts();
    MainWindow& w = main();
    w.national_morale_objectives = true;
    add_objective({4, 10});
    add_text({4, 10}, -14);
    w.draw_text_layer_on_map_surface();
    // The layer's own label pass skips a position below the view; the text's tile writes it.
    const std::vector<Rect> labels = boxes_in(objective_red);
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(labels[0].top, 64 * 11 + 64 - 113);
    EXPECT_EQ(boxes_in(0x00FF00).size(), 1u);
}

// A label lies one row below its tile, where the units of that row stand: the composed map keeps every
// letter of it and every strength plate of the units in sight, at full size and in the zoomed buffer.
TEST_F(MapTextsTest, TheUnitsAroundALabelLeaveEveryLetterOfItInSight) {
    start_texts();
    MainWindow& w = main();
    w.national_morale_objectives = true;
    add_objective({6, 4});
    for (const int32_t zoom : {0, 2}) {
        SCOPED_TRACE(zoom);
        set_zoom(zoom);
        const plat::ddraw::Surface& map = zoom == 0 ? *w.map_surface : *w.map_buffer_surface;
        // The label's letters in the composed map: its pixels in its own colour.
        const auto letters = [&] {
            nb->texts.clear();
            w.draw_map_layers_on_background();
            const std::vector<Rect> boxes = boxes_in(objective_red);
            EXPECT_EQ(boxes.size(), 1u);
            int n = 0;
            for (const Rect& r : boxes)
                for (int32_t y = r.top; y < r.bottom; ++y)
                    for (int32_t x = r.left; x < r.right; ++x) n += surface_pixel_at(map, x, y) == objective_red;
            return n;
        };
        campaign().unit_map->fill(nullptr);
        const int alone = letters();
        for (const MapPosition p : {MapPosition{5, 4}, {7, 4}, {5, 5}, {6, 5}, {7, 5}, {6, 6}})
            put_unit<LandUnit>(3, 1, p);
        EXPECT_GT(alone, 0);
        EXPECT_EQ(letters(), alone);
        // Nor does the label cover any of their strength plates: the plates look the same with it and
        // without it.
        w.unit_strength_values = true;
        const auto plates = [&] {
            nb->texts.clear();
            w.draw_map_layers_on_background();
            std::vector<plat::gfx::ColorRef> pixels;
            for (const Rect& r : zoom == 0 ? w.strength_plates_on_map_surface : w.strength_plates_in_buffer)
                for (int32_t y = r.top; y < r.bottom; ++y)
                    for (int32_t x = r.left; x < r.right; ++x) pixels.push_back(surface_pixel_at(map, x, y));
            return pixels;
        };
        w.national_morale_objectives = false;
        const std::vector<plat::gfx::ColorRef> bare = plates();
        w.national_morale_objectives = true;
        EXPECT_GE(bare.size(), 6u);
        EXPECT_TRUE(plates() == bare);
        EXPECT_EQ(boxes_in(objective_red).size(), 1u);
    }
}

// A town's name stands low on its tile, where the strength plate of a unit on the town lies: the name
// gives way within its tile, so that the plate and every letter of the name stay in sight.
TEST_F(MapTextsTest, ANameOnAUnitsTileLeavesItsStrengthPlateInSight) {
    start_texts();
    MainWindow& w = main();
    w.unit_strength_values = true;
    const MapPosition town{6, 4};
    put_unit<LandUnit>(3, 1, town);
    w.draw_map_layers_on_background();
    ASSERT_EQ(w.strength_plates_on_map_surface.size(), 1u);
    // The name's top on the plate's top at full size, as a campaign might set it.
    const int32_t plate_top = w.strength_plates_on_map_surface[0].top - 64 * (town.y - w.map_offset_y);
    for (const int32_t zoom : {0, 2}) {
        SCOPED_TRACE(zoom);
        set_zoom(zoom);
        const std::vector<Rect>& plates = zoom == 0 ? w.strength_plates_on_map_surface : w.strength_plates_in_buffer;
        campaign().text_map->fill(nullptr);
        const Composed bare = compose();
        ASSERT_EQ(plates.size(), 1u);
        add_text(town, -17, "PARIS");
        campaign().text_map->item(town)->vertical = plate_top + 64;
        campaign().text_map->item(town)->horizontal = 160;
        const Composed named = compose();
        EXPECT_TRUE(named.plate == bare.plate);
        ASSERT_EQ(named.names.size(), 1u);
        EXPECT_TRUE(intersect(named.names[0], plates[0]).empty());
        const int32_t th = zoom == 0 ? 64 : w.tile_height();
        EXPECT_GE(named.names[0].top, th * (town.y - w.map_offset_y));
        EXPECT_LE(named.names[0].bottom, th * (town.y - w.map_offset_y + 1));
        // Every letter drawn: as many as where nothing stands on the town.
        EXPECT_GT(named.letters, 20);
        campaign().unit_map->fill(nullptr);
        EXPECT_EQ(compose().letters, named.letters);
        put_unit<LandUnit>(3, 1, town);
    }
}

// A capital held by an army with armies all round it, as Luxembourg in August 1914: no place on its
// tile leaves every strength plate whole, yet the name is written, every letter of it in sight, and the
// figures of every plate stay as they are without it; the name keeps to its tile.
TEST_F(MapTextsTest, ANameAmongArmiesOnAndAroundItsTownIsWrittenAndLeavesThePlatesFiguresInSight) {
    start_texts();
    MainWindow& w = main();
    w.unit_strength_values = true;
    const MapPosition town{6, 4};
    for (const int32_t zoom : {0, 2}) {
        SCOPED_TRACE(zoom);
        set_zoom(zoom);
        const std::vector<Rect>& plates = zoom == 0 ? w.strength_plates_on_map_surface : w.strength_plates_in_buffer;
        // The name low on its tile and centred on the town, in bold capitals, as the campaign has it.
        const auto name_town = [&] {
            add_text(town, 17, "LUXEMBOURG");
            MapText& t = *campaign().text_map->item(town);
            t.font->weight = 700;
            t.horizontal = 137;
            t.vertical = 108;
            t.heavy_shade = true;
        };
        campaign().unit_map->fill(nullptr);
        campaign().text_map->fill(nullptr);
        name_town();
        const Composed alone = compose(true);
        ASSERT_EQ(alone.names.size(), 1u);
        for (const MapPosition p : {town, MapPosition{5, 3}, {7, 3}, {5, 4}, {7, 4}, {6, 3}, {6, 5}})
            put_unit<LandUnit>(3, 1, p);
        campaign().text_map->fill(nullptr);
        const Composed bare = compose(true);
        ASSERT_EQ(plates.size(), 7u);
        name_town();
        const Composed named = compose(true);
        ASSERT_EQ(named.names.size(), 1u) << "the name is left out";
        EXPECT_EQ(named.letters, alone.letters);
        EXPECT_TRUE(named.plate == bare.plate) << "the name hides a plate's figures";
        const int32_t th = zoom == 0 ? 64 : w.tile_height(), step = zoom == 0 ? 64 : w.tile_width() - w.half_tile_width();
        const int32_t tile_left = step * (town.x - w.map_offset_x), tile_top = th * (town.y - w.map_offset_y);
        EXPECT_GE(named.names[0].top, tile_top);
        EXPECT_LE(named.names[0].bottom, tile_top + th);
        EXPECT_GE(named.names[0].left, tile_left);
        EXPECT_LE(named.names[0].right, tile_left + 2 * th);
    }
}

// An objective label stands centred under its town's name, on the town's tile or against its lower
// edge, however the units around crowd it: it gives way there to their strength plates and to the
// names of other towns, or is left out, but never stands off by a tile where it names another town.
TEST_F(MapTextsTest, AnObjectiveLabelKeepsToItsOwnTownAndLeavesPlatesAndNamesInSight) {
    start_texts();
    MainWindow& w = main();
    w.national_morale_objectives = true;
    w.unit_strength_values = true;
    const MapPosition town{6, 4}, neighbour{7, 5};
    add_objective(town);
    add_text(town, 13, "Verdun");
    campaign().text_map->item(town)->horizontal = 160;
    campaign().text_map->item(town)->vertical = 108;
    add_text(neighbour, 13, "Toul");
    campaign().text_map->item(neighbour)->horizontal = 170;
    campaign().text_map->item(neighbour)->vertical = 76;
    struct Case {
        const char* name;
        std::vector<MapPosition> units;
    };
    const Case cases[] = {
        {"alone", {}},
        {"units below", {{6, 5}, {5, 5}, {7, 5}}},
        {"units all round", {{6, 4}, {5, 4}, {7, 4}, {5, 5}, {6, 5}, {7, 5}, {6, 6}, {5, 6}, {7, 6}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        campaign().unit_map->fill(nullptr);
        for (const MapPosition& p : c.units) put_unit<LandUnit>(3, 1, p);
        nb->texts.clear();
        w.draw_map_layers_on_background();
        const std::vector<Rect> names = boxes_in(0x00FF00);
        const std::vector<Rect> labels = boxes_in(objective_red);
        ASSERT_LE(labels.size(), 1u);
        if (c.units.empty()) {
            ASSERT_EQ(labels.size(), 1u);
        }
        const int32_t top = 64 * (town.y - w.map_offset_y);
        for (const Rect& l : labels) {
            EXPECT_GE(l.bottom, top);
            EXPECT_LE(l.top, top + 64 + 9);
            for (const Rect& plate : w.strength_plates_on_map_surface) EXPECT_TRUE(intersect(l, plate).empty());
            // Centred under the town's own name, and clear of it and of the other's.
            int own = 0;
            for (const Rect& n : names) {
                // Its own town's name, nudged a few pixels aside at most.
                if (std::abs(n.left - (64 * (town.x - w.map_offset_x) + 32)) <= 16) {
                    ++own;
                    EXPECT_LE(std::abs((l.left + l.right) / 2 - (n.left + n.right) / 2), 1);
                }
                EXPECT_TRUE(intersect(l, n).empty()) << "a label over a name";
            }
            EXPECT_EQ(own, 1);
        }
    }
}

TEST_F(MapTextsTest, TheBufferWritesOnlyTextsThatStayLegibleAtItsScale) {
    start_texts();
    MainWindow& w = main();
    struct Case {
        int32_t zoom, size;
        std::optional<int32_t> height;  // of the font written with, none when nothing is written
    };
    for (const Case& c : {Case{1, -10, std::nullopt}, Case{1, -11, -11}, Case{3, -10, std::nullopt},
                          Case{2, -16, std::nullopt}, Case{2, -17, -11}}) {
        SCOPED_TRACE(std::to_string(c.zoom) + " " + std::to_string(c.size));
        set_zoom(c.zoom);
        campaign().text_map->fill(nullptr);
        add_text({4, 4}, c.size);
        nb->texts.clear();
        w.draw_text_layer_to_buffer();
        const auto written = boxes_in(0x00FF00);
        ASSERT_EQ(written.size(), c.height ? 1u : 0u);
        if (c.height) {
            EXPECT_EQ(nb->texts.back().font->log_font().height, *c.height);
            // The text's place scales with the tile: its left edge on the tile's.
            EXPECT_EQ(written[0].left, (w.tile_width() - w.half_tile_width()) * 4);
        }
    }
    // At zoom 2 the label font becomes 10 pixels high.
    set_zoom(2);
    w.national_morale_objectives = true;
    add_objective({6, 4});
    nb->texts.clear();
    w.draw_text_layer_to_buffer();
    bool label = false;
    for (const auto& t : nb->texts)
        if (t.color == objective_red) {
            label = true;
            EXPECT_EQ(t.font->log_font().height, -10);
        }
    EXPECT_TRUE(label);
}

TEST_F(MapTextsTest, TheDamageEvadedNoticeStandsOverTheTileWhereAUnitStands) {
    start_texts();
    MainWindow& w = main();
    const std::string notice = w.localized_text("#DAMAGE_EVADED=");
    w.draw_damage_evaded_text_on_map_surface(4, 4);
    std::vector<Rect> written = boxes_in(pale_yellow_font_color);
    ASSERT_EQ(written.size(), 1u);
    EXPECT_EQ(nb->texts.back().text, notice);
    EXPECT_EQ(written[0].top, 64 * 4 - 17);
    EXPECT_EQ((written[0].left + written[0].right) / 2, 64 * 4 + 64);

    for (const auto& [at, shown] : {std::pair{MapPosition{5, 10}, false}, {MapPosition{4, 10}, true},
                                    {MapPosition{16, 4}, false}}) {
        SCOPED_TRACE(std::to_string(at.x) + "," + std::to_string(at.y));
        nb->texts.clear();
        w.draw_damage_evaded_text_on_map_surface(at.x, at.y);
        EXPECT_EQ(boxes_in(pale_yellow_font_color).size(), shown ? 1u : 0u);
    }

    // At the zoomed-out views the notice goes into the buffer, over the tile's place there.
    set_zoom(2);
    nb->texts.clear();
    w.draw_damage_evaded_text_on_map_surface(4, 4);
    written = boxes_in(pale_yellow_font_color);
    ASSERT_EQ(written.size(), 1u);
    EXPECT_EQ((written[0].left + written[0].right) / 2, 48 * 4 + 48);
}

}  // namespace
}  // namespace qz7::test
