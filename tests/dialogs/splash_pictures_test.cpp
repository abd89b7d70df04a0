// What the splashes and the decision box put on the screen: the viewport, the pictures, the skins by
// major, the texts; and the pictures of the documentation, written when QZ7_SCREENSHOT_DIR is set.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "app/execution_path.h"
#include "dialogs/kit/skins.h"
#include "dialogs/messages/decision_message_main_dialog.h"
#include "dialogs/splash/splash_message_dialog.h"
#include "dialogs/splash/splash_summaries.h"
#include "dialogs/splash/splash_turn_dialogs.h"
#include "engine/game.h"
#include "platform/gfx/text.h"
#include "platform/gfx/window_dc.h"
#include "tests/fixtures/campaign_builder.h"
#include "tests/fixtures/dialogs/dialog_fixture.h"
#include "tools/assetgen/interface_art.h"
#include "tools/assetgen/output.h"
#include "tools/assetgen/paint.h"

namespace qz7::test {
namespace {

namespace fs = std::filesystem;
using plat::ui::Window;
using qz7::testing::CampaignBuilder;

// Shares the files and sprites that the pictures need. Each test starts a game, calls make_media
// if the dialog is to find campaign pictures, queues a modal script, and only then activates the
// dialog, because the script's steps and closing key run inside that call.
class SplashPictures : public DialogTest {
  protected:
    // The campaign media folder of the listed campaign "Test.cgn" with one picture of each kind.
    void make_media() {
        // The files are written below the current directory, while last_path at the end is built
        // from program_execution_path(). Both must name the same folder, or the dialogs would look
        // for the media elsewhere.
        const fs::path folder = fs::current_path() / "Campaigns" / "_Test" / "Media";
        fs::create_directories(folder);
        plat::gfx::Bitmap picture(550, 330);
        assetgen::fill_rect(picture, 0, 0, 550, 330, plat::gfx::rgb(90, 110, 70));
        assetgen::draw_line(picture, 0, 330, 275, 90, plat::gfx::rgb(230, 220, 180), 4);
        assetgen::draw_line(picture, 275, 90, 550, 330, plat::gfx::rgb(230, 220, 180), 4);
        // The same drawing in two formats, so tests can tell how the file name and format are
        // handled without the content making a difference. The sound is a hundred zero samples,
        // valid but silent.
        assetgen::write_entry(folder, "front.bmp", assetgen::encode_bmp_file(picture));
        assetgen::write_entry(folder, "front.png", assetgen::encode_png_file(picture));
        assetgen::write_entry(folder, "shout.wav", assetgen::encode_wav_file(std::vector<int16_t>(100, 0)));
        // Both broken files hold the same damaged bytes, so a dialog finds the name but cannot get
        // a picture from it.
        std::ofstream(folder / "broken.bmp", std::ios::binary) << damaged_bmp_bytes();
        std::ofstream(folder / "broken.png", std::ios::binary) << damaged_bmp_bytes();
        main().last_path = program_execution_path() + "Campaigns\\_Test\\";
    }
    // The flag sheet of the program folder, as the game screen loads it.
    void load_flags() {
        const SkinSheet sheet = load_sheet(main(), program_execution_path(), *main().client_buffer_dc,
                                           "flag_sprites.bmp", 35, 22, SkinList::base);
        flags = sheet;
        main().flag_sprite_dc = sheet.dc;
        main().flag_sprite_array = sheet.sprites;
    }
    std::vector<std::string> texts_drawn() const {
        std::vector<std::string> t;
        for (const auto& d : nb->texts) t.push_back(d.text);
        return t;
    }
    SkinSheet flags;
};

TEST_F(SplashPictures, TurnSummaryBlackensOnlyTheViewport) {
    start_game(CampaignBuilder().build(), false);
    // The viewport starts at 100, 50, which leaves a margin outside it: point 110, 60 must be
    // black, whereas point 5, 5 must still match the main window's buffer.
    main().game_rect = {100, 50, 900, 650};
    nb->texts.clear();
    nb->script.expect_modal("splash_turn_summary_dialog")
        .inspect([&](Window& w) {
            DialogDriver d(*nb, w);
            EXPECT_EQ(d.pixel(110, 60), black);
            EXPECT_EQ(d.pixel(5, 5), plat::gfx::rgb_part(main().client_buffer_dc->get_pixel(5, 5)));
        })
        .key('Q');
    main().splash_turn_summary_dialog().activate_dialog(0, "5 turns remain", "");
    const auto& r1 = main().splash_turn_summary_dialog().rect_1;
    // The viewport runs from 50 to 650, so the upper text area ends 50 above its bottom edge and
    // the lower one begins 50 below its top edge.
    EXPECT_EQ(r1.bottom, 600);
    EXPECT_EQ(main().splash_turn_summary_dialog().rect_2.top, 100);
    bool upper = false;
    // Text, colour and both vertical edges have to match in one drawn entry, so the same words
    // drawn in another place or colour do not count.
    for (const auto& t : nb->texts) upper = upper || (t.text == "5 turns remain" && t.color == white && t.rect.top == r1.top && t.rect.bottom == r1.bottom);
    EXPECT_TRUE(upper);
}

TEST_F(SplashPictures, VictoryPictureSoundAndStalemate) {
    Ref<Campaign> c = CampaignBuilder().build();
    start_game(c, false);
    make_media();
    auto sound = std::make_shared<RecordingSound>();
    const std::string stalemate = main().localized_text("#STALEMATE=");
    // The draws column counts steps of the game's random generator. A campaign picture costs one
    // and a sound another, so "front.png" with "shout.wav" makes 2. The stalemate picture without
    // a campaign file costs none. "front.PNG" is turned down before any draw, while "broken.png"
    // takes its draw first and then fails to load, leaving no picture.
    const struct {
        const char* what;
        std::string message, images, sounds;
        bool picture;
        int64_t draws;
    } rows[] = {
        {"stalemate, no campaign pictures", stalemate, "", "", true, 0},
        {"stalemate, campaign picture", stalemate, "front.bmp", "", true, 1},
        {"png picture and sound", "Allies win", "front.png", "shout.wav", true, 2},
        {"capital extension", "Allies win", "front.PNG", "", false, 0},
        {"no picture", "Allies win", "", "", false, 0},
        {"damaged picture", "Allies win", "broken.png", "", false, 1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // The generator keeps counting from row to row, so each row compares against its own
        // starting value.
        const int64_t steps = main().game->rnd.steps();
        bool shown = false;
        nb->script.expect_modal("splash_victory_summary_dialog")
            .inspect([&](Window&) { shown = main().splash_victory_summary_dialog().image_bitmap != nullptr; })
            .key('Q');
        main().splash_victory_summary_dialog().activate_dialog(0, row.message, row.images, row.sounds);
        EXPECT_EQ(shown, row.picture);
        EXPECT_EQ(main().game->rnd.steps() - steps, row.draws);
    }
}

TEST_F(SplashPictures, VictoryMessageLinesAndRectangles) {
    start_game(CampaignBuilder().build(), false);
    // A viewport of 1000 by 600 puts the middle at 300. The message is split at %N, and the two
    // lines start at 220 and 260, 40 apart and above the middle.
    main().game_rect = {0, 0, 1000, 600};
    nb->texts.clear();
    nb->script.expect_modal("splash_victory_summary_dialog").key('Q');
    main().splash_victory_summary_dialog().activate_dialog(0, "Victory! %NThe war is over.", "", "");
    std::vector<plat::gfx::TextDrawn> lines;
    // White text spanning the full width of the viewport picks out the message lines and leaves
    // other drawn texts aside.
    for (const auto& t : nb->texts)
        if (t.color == white && t.rect.left == 0 && t.rect.right == 1000) lines.push_back(t);
    // Has to be fatal, since the checks below index both lines.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].text, "Victory!");
    EXPECT_EQ(lines[0].rect.top, 300 - 80);
    EXPECT_EQ(lines[1].text, "The war is over.");
    EXPECT_EQ(lines[1].rect.top, 300 - 40);
}

TEST_F(SplashPictures, DecisionSkinFollowsTheParentAndAPictureHidesTheText) {
    Ref<Campaign> c = CampaignBuilder().build();
    // Country 14 belongs to parent 2, which is why the box must wear the decision_2 skin. The
    // change is made before start_game receives the campaign.
    c->country_array->item(14)->parent_id = 2;
    start_game(c, false);
    make_media();
    const struct {
        const char* images;
        bool text;
    } rows[] = {{"", true}, {"front.bmp", false}, {"front.bmp, missing.bmp", true}, {"broken.bmp", true}};
    // The text gives way only when every named picture can be shown: "front.bmp" alone hides it,
    // but adding "missing.bmp" or naming the damaged file brings it back.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.images);
        std::string images = row.images, sounds;
        // Cleared for each row, otherwise a question drawn by an earlier row would satisfy the
        // search below.
        nb->texts.clear();
        auto& box = main().decision_message_main_dialog();
        nb->script.expect_modal("decision_message_dialog")
            .inspect([&](Window& w) {
                DialogDriver d(*nb, w);
                EXPECT_EQ(d.pixel(box.x0() + 3, box.y0() + 3),
                          profile_color(InterfaceFolder::plain, "decision_2_dialog.bmp"));
            })
            .key(plat::ui::VK_ESCAPE);
        box.activate_dialog(main(), "Join the war?", images, sounds, 14, white, black);
        bool drawn = false;
        for (const auto& t : nb->texts) drawn = drawn || t.text == "Join the war?";
        EXPECT_EQ(drawn, row.text);
    }
}

TEST_F(SplashPictures, DecisionSkinOfAnUnskinnedParentFallsBackToTheSidesFirstMajor) {
    Ref<Campaign> c = CampaignBuilder().build();
    // There is no skin for parent 9, so the choice falls to the country's side. Alignment 2 leads
    // to the decision_2 skin, the same picture that a parent of 2 would give.
    c->country_array->item(20)->parent_id = 9;
    c->country_array->item(20)->alignment = 2;
    start_game(c, false);
    std::string images, sounds;
    auto& box = main().decision_message_main_dialog();
    nb->script.expect_modal("decision_message_dialog")
        .inspect([&](Window& w) {
            DialogDriver d(*nb, w);
            EXPECT_EQ(d.pixel(box.x0() + 3, box.y0() + 3),
                      profile_color(InterfaceFolder::plain, "decision_2_dialog.bmp"));
        })
        .key(plat::ui::VK_RETURN);
    // Enter closes the box with the answer 6.
    EXPECT_EQ(box.activate_dialog(main(), "?", images, sounds, 20, white, black), 6);
}

// The pictures of the documentation, over the real interface pictures.
TEST_F(SplashPictures, Screenshots) {
    const char* out = std::getenv("QZ7_SCREENSHOT_DIR");
    if (!out) GTEST_SKIP() << "QZ7_SCREENSHOT_DIR is not set";
    // Painted into the interface folder before any dialog is activated, so that the splashes load
    // these skins. A name without a skin ends the test, as the pointer is dereferenced right
    // after.
    for (const char* name : {"splash_message_dialog.bmp", "splash_media_dialog.bmp", "splash_summary_dialog_top.bmp",
                             "splash_summary_dialog_middle.bmp", "splash_summary_dialog_bottom.bmp",
                             "splash_summary_dialog_spacer.bmp"}) {
        const assetgen::SkinSpec* skin = assetgen::find_skin(name);
        ASSERT_NE(skin, nullptr) << name;
        assetgen::write_entry(fs::current_path(), std::string("Interface\\A\\") + name,
                              assetgen::encode_bmp_file(assetgen::paint_skin(*skin, assetgen::SkinSet::allied)));
    }
    Ref<Campaign> c = CampaignBuilder().build();
    c->country_array->item(3)->alignment = 2;
    c->country_array->item(2)->mpp = 180;
    c->country_array->item(3)->mpp = 75;
    c->country_array->item(2)->mpp_turns_list->extend(MppTurnsStruct::make("War bonds", 20, 2));
    start_game(c, false);
    make_media();
    load_flags();
    // Stores the whole screen, not just the dialog, so it has to be called from an inspect step
    // while the dialog is still showing. Nothing compares the result; the files themselves are the
    // product.
    auto save = [&](const std::string& file) {
        assetgen::write_entry(fs::path(out), file, assetgen::encode_png_file(nb->screen_pixels()));
    };
    nb->script.expect_modal("splash_message_dialog").inspect([&](Window&) { save("splash_message_media.png"); }).key('Q');
    main().splash_message_dialog().activate_dialog(3000, "The fleet sails from its harbour", 2, "front.bmp", "");

    ConvoyMppSummary s;
    s.old_mpp_array[2] = 100;
    s.old_mpp_array[3] = 60;
    s.new_mpp_array[2] = 170;
    // The entries for country 2 line up by position: the first convoy brings 30 with 10 lost and 5
    // taken off for the season, the second brings 20 with no deductions, and both carry country id
    // 3.
    s.convoy_mpp_array[2] = {30, 20};
    s.lost_convoy_mpp_array[2] = {10, 0};
    s.convoy_season_decrease_array[2] = {5, 0};
    s.convoy_country_id_array[2] = {3, 3};
    nb->script.expect_modal("splash_convoy_summary_dialog")
        .inspect([&](Window&) { save("splash_mpp_collection_summary.png"); })
        .key('Q');
    main().splash_convoy_mpp_summary_dialog().activate_dialog(15000, s);
}

}  // namespace
}  // namespace qz7::test
