// The campaigns folder of the program folder: each source compiled, stored as the game reads it, and
// given the customisation folder the campaign selection expects beside it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "app/settings_text.h"
#include "engine/core/deep.h"
#include "engine/records/campaign.h"
#include "engine/store/reader.h"
#include "engine/store/stored_files.h"
#include "tools/assetgen/campaigns.h"
#include "tools/assetgen/generate.h"
#include "tools/assetgen/victory_picture.h"
#include "tools/campaign/compiler.h"

namespace qz7::assetgen {
namespace {

namespace fs = std::filesystem;

// QZ7_FIXTURES must be a string literal, since it is joined to "/campaigns" by literal
// concatenation.
const fs::path kFixtureCampaigns = QZ7_FIXTURES "/campaigns";

// Gives each test an empty folder of its own under the system's temporary directory. Tests write
// their sources below root_/sources and their output below root_/game, so the shared fixture is
// only ever read.
class CampaignsFolder : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id and the test name together keep tests running at the same time in
        // separate folders. A process id can come round again, so whatever an interrupted run left
        // under the same name is removed before the folder is made.
        root_ = fs::temp_directory_path() /
                ("qz7_campaigns_" + std::to_string(::getpid()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root_);
        fs::create_directories(root_);
    }
    void TearDown() override { fs::remove_all(root_); }

    // A copy of the two-major sources under sources/<dir>, to be changed by the test.
    fs::path copy_fixture(const std::string& dir) {
        const fs::path to = root_ / "sources" / dir;
        // fs::copy makes only the last folder of its target, so "sources" has to exist first. It
        // also throws on a file that is already there, which is why tests that copy in a loop
        // remove "sources" before each pass.
        fs::create_directories(to.parent_path());
        fs::copy(kFixtureCampaigns / "two_majors", to, fs::copy_options::recursive);
        return to;
    }
    static void write(const fs::path& p, const std::string& text) {
        fs::create_directories(p.parent_path());
        // Replaces whatever the file held. Binary mode keeps "\r\n" as written, so later
        // comparisons are byte for byte.
        std::ofstream(p, std::ios::binary) << text;
    }
    static std::string read(const fs::path& p) {
        // A file that cannot be opened reads as an empty string, not as an error.
        std::ifstream in(p, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }

    fs::path root_;
};

TEST_F(CampaignsFolder, TheFixtureCampaignIsStoredUnderItsNameWithItsCustomisationFolder) {
    const auto written = write_campaigns(root_ / "game", "Campaigns", kFixtureCampaigns);
    // Stops here on any other count, because the next line indexes the first entry.
    ASSERT_EQ(written.size(), 1u);
    EXPECT_EQ(written[0].file_name, "Two Majors.cgn");

    const fs::path file = root_ / "game" / "Campaigns" / "Two Majors.cgn";
    auto read = Ref<Object>(read_stored_graph(read_whole_file(file.string(), StoreLimits{}.max_file_bytes))).as<Campaign>();
    ASSERT_TRUE(read);
    // The same source is compiled a second time and compared through the whole object graph, so a
    // field lost or altered in storing and reading back fails the test.
    Ref<Campaign> compiled = campaign::compile_campaign_file(kFixtureCampaigns / "two_majors" / "main.toml");
    EXPECT_TRUE(deep_equal(*compiled, *read));

    // The selection opens "_" + the file name; without a "campaign.ini" it warns at every start.
    const std::string ini = (root_ / "game" / "Campaigns" / "_Two Majors" / "campaign.ini").string();
    CampaignSettingsText settings;
    ASSERT_TRUE(settings.verify_settings_file(ini)) << settings.last_settings_text_error_string.value_or("");
    settings.load_settings(ini);
    EXPECT_FALSE(setting_switch_on(settings.real_setting_value("#CUSTOM_LOCALIZATION=")));
}

TEST_F(CampaignsFolder, VictoryEventsAreDrawnIntoAPictureOfTheConditions) {
    // An earlier run's folder is written afresh.
    write(root_ / "game" / "Campaigns" / "_Two Majors" / "Interface" / "victory_conditions.bmp", "BM");
    // The order matters. The first pass must replace the two-byte "BM" file, which would not
    // decode as a picture; the second, with the events gone, must remove the picture the first one
    // drew.
    for (const bool with_victories : {true, false}) {
        SCOPED_TRACE(with_victories);
        fs::remove_all(root_ / "sources");
        const fs::path src = copy_fixture("two_majors");
        // An empty scripts file leaves the campaign without victory events, and then no picture
        // may exist at all.
        if (!with_victories) write(src / "scripts.toml", "");
        write_campaigns(root_ / "game", "Campaigns", root_ / "sources");
        const fs::path picture =
            root_ / "game" / "Campaigns" / "_Two Majors" / "Interface" / "victory_conditions.bmp";
        ASSERT_EQ(fs::exists(picture), with_victories);
        if (!with_victories) continue;
        const std::string bytes = read(picture);
        const plat::gfx::Bitmap b =
            plat::gfx::decode_bmp({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()});
        EXPECT_EQ(b.width(), victory_picture_width);
        EXPECT_EQ(b.height(), victory_picture_height);
        // Each side's place is marked in its colour where it lies on the map.
        const Ref<Campaign> c = campaign::compile_campaign_file(src / "main.toml");
        const VictoryMapGeometry g = victory_map_geometry(*c);
        // Without this count an empty list would let the loop below pass without checking a single
        // marker.
        ASSERT_EQ(c->victory_event_list->count(), 2);
        for (const Ref<VictoryEvent>& e : *c->victory_event_list) {
            const MapPosition p = e->list.cast<List<MapPosition>>()->first();
            // The centre of the tile in pixels, with odd columns lying half a cell lower. With
            // left and top 0 and a cell of 8, tile (11, 5) gives x = 88 + 4 = 92 and y = 40 + 4 +
            // 4 = 48, while tile (10, 5) gives x = 84 and y = 44.
            const int x = g.left + p.x * g.cell + g.cell / 2;
            const int y = g.top + p.y * g.cell + (p.x % 2 != 0 ? g.cell / 2 : 0) + g.cell / 2;
            // The mask drops the top byte, so only the three colour bytes are compared.
            EXPECT_EQ(b.pixel(x, y) & 0xFFFFFF, victory_marker_color(e->alignment)) << e->name;
        }
    }
}

// Victory events as many as a long war brings, each naming places on neighbouring tiles.
std::string crowded_victories(int events) {
    std::string out;
    // Seven different places. Event i names entries i % 7 and (i + 3) % 7, which are never the
    // same one: event 0 takes [11, 5] and [12, 5], event 6 takes [10, 4] and [10, 5]. From seven
    // events on, every place is named.
    const char* places[] = {"[11, 5]", "[11, 4]", "[10, 5]", "[12, 5]", "[11, 6]", "[9, 6]", "[10, 4]"};
    // Even numbers go to the Axis and odd ones to the Allies, and the number ends each name, so no
    // two names are alike.
    for (int i = 0; i < events; ++i) {
        out += "[[event.victory]]\nname = \"" + std::string(i % 2 ? "Allies" : "Axis") +
               ": a victory whose name runs over more than one line of the column " + std::to_string(i) +
               "\"\npopup = \"Won.\"\nalignment = \"" + (i % 2 ? "allied" : "axis") + "\"\ndate = 1916-01-01\n" +
               "list = [" + places[i % 7] + ", " + places[(i + 3) % 7] + "]\n" +
               "national_morale_trigger_list = [{ country_id = \"france\", above = false, percentage = 25 }, "
               "{ country_id = \"germany\", above = true, percentage = 40 }]\n\n";
    }
    return out;
}

TEST_F(CampaignsFolder, EveryVictoryConditionIsWrittenWholeOnThePicture) {
    const fs::path src = copy_fixture("two_majors");
    write(src / "scripts.toml", crowded_victories(9));
    const Ref<Campaign> c = campaign::compile_campaign_file(src / "main.toml");
    const VictoryPictureLayout layout = victory_picture_layout(*c, {"", "France", "Germany"});
    // Taller than the usual picture, and every line above the close button's band.
    EXPECT_GT(layout.height, victory_picture_height);
    EXPECT_LE(layout.height, victory_picture_max_height);
    // Text has to end above this line and also keep 8 pixels from the left, right and top edges.
    const int bottom = layout.height - victory_picture_button_band;
    int conditions = 0;
    for (const VictoryPictureText& t : layout.lines) {
        EXPECT_TRUE(t.x >= 8 && t.x + t.width <= victory_picture_width - 8 && t.y >= 8 && t.y + t.height <= bottom)
            << t.text << " at " << t.x << "," << t.y;
        // Adds one for each line that holds the phrase unbroken.
        conditions += t.text.find("national morale") != std::string::npos;
    }
    // Each of the nine events carries two morale triggers, so at least 18 lines must speak of
    // them; a condition dropped for lack of room would lower the count.
    EXPECT_GE(conditions, 9 * 2);
    // No line or place name covers another; each place is named once.
    std::vector<VictoryPictureText> all = layout.lines;
    all.insert(all.end(), layout.labels.begin(), layout.labels.end());
    for (size_t i = 0; i < all.size(); ++i)
        for (size_t j = i + 1; j < all.size(); ++j) {
            const VictoryPictureText &a = all[i], &b = all[j];
            // Two boxes overlap only if they do so both across and down. Touching edges are
            // allowed: a box at x = 10 of width 5 and another at x = 15 do not collide.
            EXPECT_FALSE(a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height)
                << "\"" << a.text << "\" over \"" << b.text << "\"";
        }
    // Nine events name 18 places between them, but only seven different ones, so repeats must
    // share a label and a marker.
    EXPECT_EQ(layout.labels.size(), 7u);
    EXPECT_EQ(layout.markers.size(), layout.labels.size());
}

// Two victories of the side listed first and many of the other: the long list would not fit under the map,
// so it takes the column beside it, and each side's list still reads down a column of its own.
TEST_F(CampaignsFolder, EachSidesVictoriesReadDownAColumnOfTheirOwnWhenTheSecondListIsTheLonger) {
    const fs::path src = copy_fixture("two_majors");
    std::string events;
    // Events 0 and 1 are the Axis's and 2 to 7 the Allies', two against six. All name the same
    // tile, so the map adds no difference between them.
    for (int i = 0; i < 8; ++i) {
        const bool axis = i < 2;
        events += "[[event.victory]]\nname = \"" + std::string(axis ? "Axis" : "Allies") +
                  ": a victory whose name runs over more than one line of the column " + std::to_string(i) +
                  "\"\npopup = \"Won.\"\nalignment = \"" + (axis ? "axis" : "allied") +
                  "\"\ndate = 1916-01-01\nlist = [[11, 5]]\n"
                  "national_morale_trigger_list = [{ country_id = \"france\", above = false, percentage = 25 }]\n\n";
    }
    write(src / "scripts.toml", events);
    const Ref<Campaign> c = campaign::compile_campaign_file(src / "main.toml");
    const VictoryPictureLayout layout = victory_picture_layout(*c, {"", "France", "Germany"});
    std::map<std::string, std::set<int>> columns;  // each side's lines by their left edge
    for (const VictoryPictureText& t : layout.lines) {
        // Only the first line of a victory begins with its side's name; rfind with position 0
        // tests for that prefix, and wrapped lines are passed over. The text before the colon
        // becomes the key.
        if (t.text.rfind("Axis:", 0) == 0 || t.text.rfind("Allies:", 0) == 0)
            columns[t.text.substr(0, t.text.find(':'))].insert(t.x);
    }
    // Must come before the lookups below: operator[] would add an empty set for a missing side,
    // and its begin() could not be dereferenced.
    ASSERT_EQ(columns.size(), 2u);
    EXPECT_EQ(columns["Axis"].size(), 1u);
    EXPECT_EQ(columns["Allies"].size(), 1u);
    EXPECT_NE(*columns["Axis"].begin(), *columns["Allies"].begin());
}

TEST_F(CampaignsFolder, VictoryConditionsTooLongForThePictureAreABuildError) {
    const fs::path src = copy_fixture("two_majors");
    // Nine such events still fit within the greatest height, as an earlier test shows; forty must
    // run past it and raise an error instead of being cut short.
    write(src / "scripts.toml", crowded_victories(40));
    try {
        write_campaigns(root_ / "game", "Campaigns", root_ / "sources");
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        // The message is checked because other failures, such as a refusal by the compiler, are
        // runtime errors too.
        EXPECT_NE(std::string(e.what()).find("victory conditions do not fit"), std::string::npos) << e.what();
    }
}

TEST_F(CampaignsFolder, NoSourcesGiveAnEmptyCampaignsFolder) {
    // A missing source folder is no error: nothing is reported as written, yet the output folder
    // is still made.
    EXPECT_TRUE(write_campaigns(root_ / "game", "Campaigns", root_ / "no_such_folder").empty());
    EXPECT_TRUE(fs::is_directory(root_ / "game" / "Campaigns"));
    EXPECT_TRUE(fs::is_empty(root_ / "game" / "Campaigns"));
}

TEST_F(CampaignsFolder, TheCampaignsOwnSwitchesPicturesAndTextsAreCopiedAndItsSourcesAreNot) {
    const fs::path src = copy_fixture("two_majors");
    write(src / "campaign.ini", "#CUSTOM_BITMAPS= 1\r\n#CUSTOM_INTERFACE= 0\r\n#CUSTOM_SOUND= 0\r\n#CUSTOM_LOCALIZATION= 1\r\n");
    write(src / "Bitmaps" / "tile_sprites.bmp", "BM");
    write(src / "localization.txt", "#UK= Britain\r\n");
    // The customisation folder is filled from two places: "Bitmaps" beside main.toml and the
    // contents of the source's own "_Two Majors" folder. This campaign has victory events, so a
    // picture would be drawn if it did not bring one.
    write(src / "_Two Majors" / "Interface" / "victory_conditions.bmp", "BM");
    write(src / "notes.txt", "authoring notes");

    write_campaigns(root_ / "game", "Campaigns", root_ / "sources");
    const fs::path custom = root_ / "game" / "Campaigns" / "_Two Majors";
    EXPECT_EQ(read(custom / "campaign.ini"), read(src / "campaign.ini"));
    EXPECT_TRUE(fs::is_regular_file(custom / "Bitmaps" / "tile_sprites.bmp"));
    EXPECT_EQ(read(custom / "localization.txt"), "#UK= Britain\r\n");
    EXPECT_EQ(read(custom / "Interface" / "victory_conditions.bmp"), "BM")
        << "its own picture, not a drawn one";
    EXPECT_FALSE(fs::exists(custom / "notes.txt"));
    EXPECT_FALSE(fs::exists(custom / "main.toml"));
}

TEST_F(CampaignsFolder, ACampaignNameThatIsNoFileNameIsRefused) {
    // A path leading out of the folder, a backslash, and no name at all. The second reaches the
    // TOML text as two backslashes, which TOML reads as one.
    for (const char* name : {"../Escape", "a\\\\b", ""}) {
        SCOPED_TRACE(name);
        fs::remove_all(root_ / "sources");
        const fs::path src = copy_fixture("two_majors");
        std::string main = read(src / "main.toml");
        // 19 is the length of the text replaced, quotes included. If the fixture no longer held
        // it, find would give npos and replace would throw, so the test cannot pass on an
        // unchanged name.
        main.replace(main.find("name = \"Two Majors\""), 19, std::string("name = \"") + name + "\"");
        write(src / "main.toml", main);
        EXPECT_THROW(write_campaigns(root_ / "game", "Campaigns", root_ / "sources"), std::runtime_error);
        // "../Escape" taken from the Campaigns folder would land here, one level up.
        EXPECT_FALSE(fs::exists(root_ / "game" / "Escape.cgn"));
    }
}

TEST_F(CampaignsFolder, ACampaignTheCompilerRefusesStopsTheFolder) {
    const fs::path src = copy_fixture("two_majors");
    std::string main = read(src / "main.toml");
    // The end date is moved onto the first day of the campaign, showing that equal dates are
    // refused and not only reversed ones.
    main.replace(main.find("end_date = 1915-08-01"), 21, "end_date = 1914-08-01");
    write(src / "main.toml", main);
    try {
        write_campaigns(root_ / "game", "Campaigns", root_ / "sources");
        ADD_FAILURE() << "a campaign ending on its first day was written";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("end_date must come after start_date"), std::string::npos) << e.what();
    }
}

// The national tile sheet holds rows for the first countries only; every controller of a tile in a
// shipped campaign must have its row, so the painter's skip of a missing frame never shows there.
TEST(NationalTileSheet, EveryShippedCampaignsTileControllersHaveARow) {
    std::vector<fs::path> mains;
    // A root that does not exist is skipped, and only folders directly below a root that hold a
    // main.toml count as campaigns. The assertion after the loop keeps the test from passing with
    // none found.
    for (const fs::path& root : {kFixtureCampaigns, fs::path(QZ7_DATA_DIR) / "campaigns"}) {
        if (!fs::is_directory(root)) continue;
        for (const auto& e : fs::directory_iterator(root))
            if (fs::is_regular_file(e.path() / "main.toml")) mains.push_back(e.path() / "main.toml");
    }
    ASSERT_FALSE(mains.empty());
    for (const fs::path& main : mains) {
        SCOPED_TRACE(main.string());
        Ref<Campaign> c = campaign::compile_campaign_file(main);
        // An id equal to the number of rows still has its row, the last one; the next id up fails.
        for (const auto& tile : c->tile_map->cells()) EXPECT_LE(tile->control_id, default_national_tile_rows);
    }
}

}  // namespace
}  // namespace qz7::assetgen
