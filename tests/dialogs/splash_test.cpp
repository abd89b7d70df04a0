/*
 * Opens the splash, summary, decision and AI dialogs under a scripted window system and a fake
 * clock, and checks how long they stay open, what they return and what they draw. A test first
 * queues an expectation with expect_modal, whose inspect, click and key steps run while the dialog
 * is open, and then calls activate_dialog, which comes back once the dialog has closed. What a
 * step sees has to be carried out of it through captured locals. The dialogs, main(), the script
 * and the recorded nb->texts live on through a test, so loops clear the texts or compare counts
 * taken before and after an opening.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "app/execution_path.h"
#include "dialogs/ai/ai_dialog.h"
#include "dialogs/messages/decision_message_main_dialog.h"
#include "dialogs/splash/splash_message_dialog.h"
#include "dialogs/splash/splash_summaries.h"
#include "dialogs/splash/splash_turn_dialogs.h"
#include "engine/game.h"
#include "platform/clock.h"
#include "platform/ui/messages.h"
#include "platform/ui/window_system.h"
#include "tests/fixtures/campaign_builder.h"
#include "tests/fixtures/dialogs/dialog_fixture.h"
#include "tests/fixtures/shipped_fonts.h"

namespace qz7::test {
namespace {

namespace fs = std::filesystem;
using plat::ui::Window;
using qz7::testing::CampaignBuilder;

// A media sound that plays until a given tick of the fake clock.
class MediaSound : public RecordingSound {
  public:
    void initialize_sound_buffer(const std::string& path) override { loaded.push_back(path); }
    // The end is fixed when the sound starts: with a length of 500 and a start at tick 1000 it
    // counts as playing up to 1499 and as ended at 1500. The default length of 0 gives a sound
    // that has ended at once.
    void play_media_sound() override { playing_until = plat::tick_count() + length; }
    // An end of 0 stops the sound at whatever tick the clock stands, since an unsigned tick count
    // is never below 0.
    void release_media_sound() override { ++releases, playing_until = 0; }
    bool media_sound_playing() const override { return plat::tick_count() < playing_until; }
    void play_game_over() override { ++game_overs; }
    uint32_t length = 0;
    uint32_t playing_until = 0;
    int releases = 0;
    int game_overs = 0;
    // Collects over all openings of a test, so a test can compare the total with the number of
    // openings that should have loaded a sound.
    std::vector<std::string> loaded;
};

class Splash : public DialogTest {
  protected:
    // The base set-up runs first, so the MediaSound put in here is the one main() holds when the
    // test body starts. The fixture keeps its own pointer to it for reading the counters.
    void SetUp() override {
        DialogTest::SetUp();
        media = std::make_shared<MediaSound>();
        main().sound = media;
    }
    // A campaign media folder beside the listed campaign "Test.cgn", holding the given files.
    fs::path make_media(const std::vector<std::string>& files) {
        const fs::path folder = fs::current_path() / "Campaigns" / "_Test" / "Media";
        fs::create_directories(folder);
        // Whatever its extension, a media file is a copy of this one skin bitmap. For a sound that
        // is enough, because MediaSound notes the path and does not read the file.
        const fs::path picture = fs::current_path() / "Interface" / "A" / "splash_message_dialog.bmp";
        for (const std::string& f : files) fs::copy_file(picture, folder / f, fs::copy_options::overwrite_existing);
        // The files lie in the Media subfolder of this path, not in the path itself, and the text
        // ends in a separator.
        main().last_path = program_execution_path() + "Campaigns\\_Test\\";
        return folder;
    }
    // Opens the message splash with the script given and returns the milliseconds it stayed open.
    uint32_t open_message(int32_t delay, const std::string& images = "", const std::string& sounds = "") {
        // Works as a stopwatch because activate_dialog returns only after the splash has closed.
        // The caller has to queue the expect_modal first.
        const uint32_t start = plat::tick_count();
        main().splash_message_dialog().activate_dialog(delay, "Hello", 12, images, sounds);
        return plat::tick_count() - start;
    }
    std::shared_ptr<MediaSound> media;
};

TEST_F(Splash, ClosesAfterTheTickThatPassesItsDelay) {
    // (delay div 55) + 1 ticks of 55 ms.
    const struct {
        // Worked through: 1000 div 55 is 18, so 19 ticks make 1045 ms; 54 div 55 is 0, so a delay
        // shorter than a tick still waits for one tick of 55 ms; exactly 55 already needs two, 110
        // ms.
        int32_t delay;
        uint32_t open_for;
    } rows[] = {{55, 110}, {54, 55}, {1000, 1045}, {3000, 3025}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.delay);
        nb->script.expect_modal("splash_message_dialog");
        EXPECT_EQ(open_message(row.delay), row.open_for);
        // Running out of time gives 1, the same result as a click or a key in the next test, so a
        // caller cannot tell the two apart by it.
        EXPECT_EQ(main().splash_message_dialog().result_id(), 1);
    }
    // Reopening counts from 0 again.
    nb->script.expect_modal("splash_message_dialog");
    // A tick counter left over from the 3000 ms row would close this one after a single tick; 110
    // ms shows that it was reset.
    EXPECT_EQ(open_message(55), 110u);
}

TEST_F(Splash, ClosesOnAnyClickOrKeyButNotOnARightClick) {
    const struct {
        const char* what;
        // Adds the row's input to an expectation that is already queued; nothing happens until
        // open_message runs the dialog.
        std::function<void(plat::test::ModalExpectation&)> act;
        int result;
    } rows[] = {
        {"click", [](auto& e) { e.click(3, 3); }, 1},
        {"double click", [](auto& e) { e.double_click(500, 400); }, 1},
        {"Enter", [](auto& e) { e.key(plat::ui::VK_RETURN); }, 1},
        {"Esc", [](auto& e) { e.key(plat::ui::VK_ESCAPE); }, 1},
        {"letter", [](auto& e) { e.key('Q'); }, 1},
        {"right click, then a key", [](auto& e) { e.right_click(500, 400).advance(500).key('Q'); }, 1},
        {"command 40002", [](auto& e) { e.inspect([](Window& w) { w.on_menu_command(40002); }); }, 2},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        auto& e = nb->script.expect_modal("splash_message_dialog");
        row.act(e);
        // A delay of 0 means no time limit here, not one tick: the right-click row lets 500 ms
        // pass and the splash must still be open to take its key.
        const uint32_t open_for = open_message(0);
        EXPECT_EQ(main().splash_message_dialog().result_id(), row.result);
        // The other rows close without letting time pass on purpose, so this row alone has a lower
        // bound on the time.
        if (std::string(row.what).starts_with("right")) {
            EXPECT_GE(open_for, 500u);
        }
    }
}

TEST_F(Splash, WaitsForItsMediaSoundPastTheDelay) {
    // The running game is needed for its random generator, whose steps are read further down.
    start_game(CampaignBuilder().build(), false);
    make_media({"long.wav"});
    media->length = 500;
    nb->script.expect_modal("splash_message_dialog");
    // The ticks at 55 .. 495 find the sound playing; the one at 550 closes.
    EXPECT_EQ(open_message(55, "", "long.wav"), 550u);
    // A lower bound only, as the dialog may release the sound at more than one point of its life.
    EXPECT_GE(media->releases, 1);
    // A click closes it at once and stops a sound still playing.
    media->length = 100000;
    // With a length of 100000 the sound cannot have run out by itself, so the check that it is
    // silent afterwards can pass only if closing released it. The click comes before the first
    // tick, hence an open time of 0.
    nb->script.expect_modal("splash_message_dialog").click(3, 3);
    EXPECT_EQ(open_message(55, "", "long.wav"), 0u);
    EXPECT_FALSE(media->media_sound_playing());
    // Sound effects off: nothing loaded, no draw, the delay alone.
    main().sound_effects = false;
    // The step count of the random generator tells whether a choice was drawn from the sound list:
    // no change, no draw.
    const int64_t steps = main().game->rnd.steps();
    nb->script.expect_modal("splash_message_dialog");
    EXPECT_EQ(open_message(55, "", "long.wav"), 110u);
    EXPECT_EQ(main().game->rnd.steps(), steps);
    // The two openings with sound effects on loaded one file each; the third added none.
    EXPECT_EQ(media->loaded.size(), 2u);
}

TEST_F(Splash, MediaPicturesMustAllBeInTheFolderExactly) {
    start_game(CampaignBuilder().build(), false);
    const fs::path media = make_media({"a.bmp", "b.bmp", "d.BMP", "e.png"});
    // Has to come after make_media, which creates the folder. The file has a good name and bad
    // contents, so the list of names is accepted and the trouble starts at reading the picture.
    std::ofstream(media / "broken.bmp", std::ios::binary) << damaged_bmp_bytes();
    const struct {
        // One bad name refuses the whole list. Blanks around a name are dropped, but upper and
        // lower case count (A.bmp and d.BMP are refused, though d.BMP is there by that very name),
        // the ending has to be .bmp, and a comma at the end leaves an empty name that matches no
        // file.
        const char* images;
        // Differs from drawn in the broken.bmp row alone: there the draw has been made by the time
        // the picture turns out to be unreadable.
        bool picture;
        bool drawn;  // a picture was drawn from the list
    } rows[] = {{"a.bmp, b.bmp", true, true},
                {" a.bmp ", true, true},
                {"a.bmp, c.bmp", false, false},
                {"A.bmp", false, false},
                {"a.bmp,", false, false},
                {"d.BMP", false, false},
                {"e.png", false, false},
                {"", false, false},
                // A damaged picture leaves the message as it is without one, and says so in the log.
                {"broken.bmp", false, true}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.images);
        // Taken afresh in each round, because the generator runs on from row to row and only the
        // difference tells about this opening.
        const int64_t steps = main().game->rnd.steps();
        bool shown = false;
        int32_t delay = 0;
        // The bitmap and the delay are read inside the step, as they stand while the splash is
        // open, and the key then closes it without waiting for the delay.
        nb->script.expect_modal("splash_message_dialog")
            .inspect([&](Window&) {
                shown = main().splash_message_dialog().image_bitmap != nullptr;
                delay = main().splash_message_dialog().delay;
            })
            .key('Q');
        open_message(3000, row.images);
        EXPECT_EQ(shown, row.picture);
        // A picture raises the delay of 3000 passed in to 18000 ms; a refused or damaged one
        // leaves it at 3000.
        EXPECT_EQ(delay, row.picture ? 18000 : 3000);
        EXPECT_EQ(main().game->rnd.steps() - steps, row.drawn ? 1 : 0);
    }
    // Counted over all nine rows: a list refused for its names leaves no such entry in the log,
    // only the damaged picture does.
    int logged = 0;
    for (const std::string& line : error_log())
        logged += line.find("FAILED(splash_message_dialog: setup_dialog):  ") != std::string::npos;
    EXPECT_EQ(logged, 1);
}

TEST_F(Splash, MediaFolderByNameOnlyForOneListedComponent) {
    make_media({});
    // make_media has set last_path; with it empty the folder has to be found by the campaign's
    // name, which is what the rows vary.
    main().last_path.clear();
    // A Media folder outside Campaigns, in place while the names with separators and dots are
    // tried; none of them may yield a folder.
    fs::create_directories(fs::current_path() / "x" / "Media");
    const struct {
        // The name has to be a single path component and belong to a listed campaign. "Other"
        // passes the first rule and fails the second, while the names with a backslash and the
        // bare ".." fail the first.
        const char* name;
        bool found;
    } rows[] = {{"Test", true}, {"..\\..\\x", false}, {"a\\b", false}, {"..", false}, {"Other", false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Ref<Campaign> c = CampaignBuilder().build();
        c->name = row.name;
        // Starts a new game in each round, since the name is read from the campaign the game was
        // started with.
        start_game(c, false);
        const auto folder = main().campaign_media_folder();
        EXPECT_EQ(folder.has_value(), row.found);
    }
}

TEST_F(Splash, SummaryShowsAtMostFourteenEntriesAndFlagsOnlyForCountries) {
    start_game(CampaignBuilder().build(), false);
    SummaryList list;
    // Five entries with ids in no order, 0 among them, to show that an id without a country does
    // not change the count of lines.
    for (int32_t id : {12, 5, 0, 9, 77}) list.push_back({"entry " + std::to_string(id), id});
    auto& dialog = main().splash_summary_dialog();
    nb->script.expect_modal("splash_summary_dialog").key('Q');
    dialog.activate_dialog(0, list, 1);
    // Entries are set apart by an empty line, so n entries of one line take 2n - 1 lines: 5
    // entries give 9.
    EXPECT_EQ(dialog.line_count, 9);
    while (list.size() < 15) list.push_back({"more", 3});
    const struct {
        size_t entries;
        // 14 entries give 2 * 14 - 1 = 27 lines. The fifteenth is left out, so the count stays at
        // 27 and the panel grows no further.
        int32_t lines;
    } rows[] = {{1, 1}, {14, 27}, {15, 27}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.entries);
        nb->texts.clear();
        nb->script.expect_modal("splash_summary_dialog").key('Q');
        // Takes the first entries of the list of 15, so the rows differ in length and in nothing
        // else.
        dialog.activate_dialog(0, SummaryList(list.begin(), list.begin() + static_cast<long>(row.entries)), 2);
        EXPECT_EQ(dialog.line_count, row.lines);
        // Strips of 22 pixels between a top of 64 and a bottom of 32.
        EXPECT_EQ(dialog.dialog_height, row.lines * 22 + 64 + 32);
    }
}

TEST_F(Splash, SummaryHeaderFlagPicksTheTopImage) {
    start_game(CampaignBuilder().build(), true);
    const struct {
        // Flags 1 and 3 have a top image of their own; 0 and 5 fall back to the plain one.
        int32_t flag;
        const char* top;
    } rows[] = {{1, "splash_summary_dialog_top_alt_1.bmp"}, {3, "splash_summary_dialog_top_alt_3.bmp"},
                {0, "splash_summary_dialog_top.bmp"},       {5, "splash_summary_dialog_top.bmp"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.top);
        auto& dialog = main().splash_summary_dialog();
        nb->script.expect_modal("splash_summary_dialog")
            .inspect([&](Window& w) {
                DialogDriver d(*nb, w);
                // The panel stands in the middle of the client area, so half its size taken from
                // the middle gives its upper left corner. Three pixels further in, the point lies
                // on the top image, whose colour tells which file was used. Both halves are cut to
                // whole numbers separately, as integer division does.
                const int32_t x = dialog.client_width() / 2 - dialog.skin_width() / 2 + 3;
                const int32_t y = dialog.client_height() / 2 - dialog.dialog_height / 2 + 3;
                // Has to be read while the dialog is open, since the driver takes its pixels from
                // that window.
                EXPECT_EQ(d.pixel(x, y), profile_color(skin_folder(), row.top));
            })
            .key('Q');
        dialog.activate_dialog(0, {{"one", 1}}, row.flag);
    }
}

TEST_F(Splash, RaiderSummaryTakesTwoStripsPerReportLessOne) {
    start_game(CampaignBuilder().build(), false);
    for (int n : {1, 3}) {
        auto& dialog = main().splash_raider_summary_dialog();
        nb->script.expect_modal("splash_raider_summary_dialog").key('Q');
        // The texts and the ids are parallel lists and have to be equally long; item k of one
        // belongs to item k of the other.
        dialog.activate_dialog(5000, std::vector<std::string>(static_cast<size_t>(n), "sunk"),
                               std::vector<int32_t>(static_cast<size_t>(n), 2));
        // One report gives 1 line and three give 5: a line for each report and an empty one
        // between two neighbours.
        EXPECT_EQ(dialog.line_count, 2 * n - 1);
    }
}

// In the player's fonts, entries too long for their line between the flags (a raid by a ship of a long
// name on a long route) go on over the next lines of the panel, each line whole in its box: broken after
// the first sentence when that fits, else at a blank. The panel counts the lines; the end-of-turn
// summary keeps to the height of fourteen one-line entries and leaves out an entry that would pass it.
TEST_F(Splash, AnEntryTooLongForItsLineGoesOnOverTheNextLines) {
    const qz7::testing::ShippedFonts fonts;
    // The expected breaks depend on the real widths of the letters, so without these fonts the
    // test has nothing to compare with and is skipped.
    if (!fonts.available()) GTEST_SKIP() << "Liberation fonts are not installed";
    start_game(CampaignBuilder().build(), false);
    // Two blanks after the full stop part the sentences; the break replaces them, so neither drawn
    // line keeps a blank there.
    const std::string raid = "I Flotilla (31,15) sank part of the cargo of the convoy United Kingdom -> Russia at sea.  "
                             "Russia lost 3 MPP";
    // Has no sentence end within it, which forces the break at a blank.
    const std::string unbroken = "Mediterranean Division (31,15) raided the convoy United States -> United Kingdom "
                                 "at sea and Austria-Hungary -> Ottoman Empire";
    struct Drawn {
        std::string text;
        // The number of the strip the text stands on, counted from 0, not a pixel position.
        int32_t top;
    };
    std::vector<Drawn> drawn;
    // Takes the common base type, so that the same check serves the turn summary and the raider
    // summary. It adds to drawn without clearing it, which the caller has to do between openings.
    auto watch = [&](const plat::ui::Window&, const StackedSummaryDialog& dialog) {
        for (const plat::gfx::TextDrawn& t : nb->texts) {
            // Keeps the black texts drawn on the dialog's own client surface; texts of another
            // colour or on another surface would be taken for entry lines.
            if (t.dc != dialog.client_dc.get() || t.color != black) continue;
            EXPECT_LE(qz7::testing::needed_width(t), t.rect.width()) << t.text;
            // The box of a text starts 2 pixels below the top of its strip. With strips of 22, a
            // box 68 pixels below the first line gives (68 - 2) / 22 = 3.
            drawn.push_back({t.text, (t.rect.top - 2 - dialog.first_line_top()) / dialog.strip_height()});
        }
    };
    auto& summary = main().splash_summary_dialog();
    SummaryList list{{"III Corps lands in France.", 2}, {raid, 2}, {unbroken, 3}, {"short", 3}};
    nb->texts.clear();
    nb->script.expect_modal("splash_summary_dialog").inspect([&](Window& w) { watch(w, summary); }).key('Q');
    summary.activate_dialog(0, list, 2);
    const std::vector<std::string> texts = [&] {
        std::vector<std::string> out;
        for (const Drawn& d : drawn) out.push_back(d.text);
        return out;
    }();
    // Stops the test on a wrong count, because the checks below index the lines directly.
    ASSERT_EQ(texts.size(), 6u);
    EXPECT_EQ(texts[1], "I Flotilla (31,15) sank part of the cargo of the convoy United Kingdom -> Russia at sea.");
    EXPECT_EQ(texts[2], "Russia lost 3 MPP");
    // One blank rebuilds the entry: the blank at the break belongs to neither line, and no word is
    // lost. Where exactly the line breaks is left open.
    EXPECT_EQ(texts[3] + " " + texts[4], unbroken);
    EXPECT_EQ(texts[5], "short");
    const std::vector<int32_t> lines = {drawn[0].top, drawn[1].top, drawn[2].top,
                                        drawn[3].top, drawn[4].top, drawn[5].top};
    EXPECT_EQ(lines, (std::vector<int32_t>{0, 2, 3, 5, 6, 8}));
    EXPECT_EQ(summary.line_count, 9);

    // Fourteen entries, two of them long: the fourteenth would pass the 27th line and is left out.
    while (list.size() < 14) list.push_back({"more", 3});
    drawn.clear();
    nb->texts.clear();
    nb->script.expect_modal("splash_summary_dialog").inspect([&](Window& w) { watch(w, summary); }).key('Q');
    summary.activate_dialog(0, list, 2);
    EXPECT_EQ(drawn.size(), 6u + 9u);
    EXPECT_EQ(drawn.back().top, 26);
    EXPECT_EQ(summary.line_count, 27);

    drawn.clear();
    nb->texts.clear();
    auto& raids = main().splash_raider_summary_dialog();
    nb->script.expect_modal("splash_raider_summary_dialog").inspect([&](Window& w) { watch(w, raids); }).key('Q');
    raids.activate_dialog(5000, {unbroken, "short"}, {2, 3});
    ASSERT_EQ(drawn.size(), 3u);
    EXPECT_EQ(drawn[0].text + " " + drawn[1].text, unbroken);
    EXPECT_EQ(drawn[2].top, 3);
    EXPECT_EQ(raids.line_count, 4);
}

// The turn's summary goes on over as many panels as its entries need: the entry a panel of long lines
// leaves out opens the next panel, and no entry is lost.
TEST_F(Splash, ASummaryPanelOfLongEntriesHandsTheRestToTheNext) {
    const qz7::testing::ShippedFonts fonts;
    if (!fonts.available()) GTEST_SKIP() << "Liberation fonts are not installed";
    start_game(CampaignBuilder().build(), false);
    const std::string raid = "I Flotilla (31,15) sank part of the cargo of the convoy United Kingdom -> Russia at sea.  "
                             "Russia lost 3 MPP";
    // A panel takes entries while their lines and the empty ones between them stay within 27. In
    // the last row 9 long entries need 18 + 8 = 26 and a tenth would need 29; then 5 long and 6
    // short need 16 + 10 = 26 and one more would need 28; the 8 short ones left fill the third
    // panel.
    struct Row {
        size_t entries, long_ones;
        std::vector<size_t> panels;  // the entries each panel shows: a long entry takes two lines
    } rows[] = {{14, 0, {14}}, {15, 0, {14, 1}}, {14, 2, {13, 1}}, {16, 2, {13, 3}}, {28, 14, {9, 11, 8}}};
    auto& summary = main().splash_summary_dialog();
    for (const Row& row : rows) {
        SummaryList list;
        for (size_t k = 0; k < row.entries; ++k)
            list.push_back({k < row.long_ones ? raid + " " + std::to_string(k) : "line " + std::to_string(k), 3});
        // The list and both flags are set again for each row, since main() and its state live on
        // through the loop.
        main().activity_summary_list = list;
        main().ai_turn = false;
        main().last_turn_summary = true;
        std::vector<std::string> seen;
        std::vector<size_t> panels;
        // One expectation is queued for each panel the row expects, all of them before the call
        // that opens the panels one after another.
        for (size_t p = 0; p < row.panels.size(); ++p)
            nb->script.expect_modal("splash_summary_dialog")
                .inspect([&](Window&) {
                    // Noted while the panel is open, because the same dialog object serves the
                    // next panel and its figures change with it.
                    panels.push_back(summary.shown_entries);
                    // string_list starts with the first entry of this panel, so its first
                    // shown_entries items are the ones on view; what follows them is not counted
                    // as seen.
                    for (size_t k = 0; k < summary.shown_entries; ++k) seen.push_back(summary.string_list[k].text);
                })
                .key('Q');
        main().handle_splash_summaries();
        EXPECT_EQ(panels, row.panels) << row.entries << " entries, " << row.long_ones << " long";
        std::vector<std::string> all;
        for (const SummaryEntry& e : list) all.push_back(e.text);
        // Comparing the whole sequence catches an entry lost, shown twice or out of order at the
        // change of panels.
        EXPECT_EQ(seen, all) << row.entries << " entries, " << row.long_ones << " long";
    }
}

TEST_F(Splash, MppSummaryCountsItsLinesAndChangesNoList) {
    Ref<Campaign> c = CampaignBuilder().build();
    c->country_array->item(3)->alignment = 2;  // a second Allied major
    c->country_array->item(2)->mpp = 150;
    // An income that runs for a number of turns; it adds the timed line to major 2's block.
    c->country_array->item(2)->mpp_turns_list->extend(MppTurnsStruct::make("war bonds", 20, 0));
    start_game(c, false);
    ConvoyMppSummary s;
    // The arrays of the summary are indexed by country id, not by the position in the list of
    // majors.
    s.old_mpp_array[2] = 100;
    s.old_mpp_array[3] = 50;
    // Major 2 receives one convoy from 3, with losses.
    s.convoy_mpp_array[2] = {30};
    // Runs parallel to the other convoy lists of major 2: item k of each describes the same
    // convoy, so they have to be equally long.
    s.lost_convoy_mpp_array[2] = {10};
    s.convoy_season_decrease_array[2] = {5};
    s.convoy_country_id_array[2] = {3};
    auto& dialog = main().splash_convoy_mpp_summary_dialog();
    // Opens the same summary twice, so that lines left over from the first opening, or an income
    // used up by it, would show in the second.
    for (int paint = 0; paint < 2; ++paint) {
        nb->script.expect_modal("splash_convoy_summary_dialog").key('Q');
        dialog.activate_dialog(0, s);
        // 2: header, received, timed, total (case B); 3: header, sent, total (case A1); one empty
        // line after each block but the last.
        EXPECT_EQ(dialog.major_country_list, (std::vector<int32_t>{2, 3}));
        EXPECT_EQ(dialog.line_count, 4 + 3 + 1);
        // The timed income is read for its line and stays in the campaign's list.
        EXPECT_EQ(c->country_array->item(2)->mpp_turns_list->count(), 1);
    }
}

// Every line of the summary, the convoys' detail lines and totals among them, stands whole on the
// summary's panel: its letters in their box, its box on the panel and within one of the panel's strips.
TEST_F(Splash, MppSummaryLinesStandWholeOnThePanel) {
    Ref<Campaign> c = CampaignBuilder().build();
    c->country_array->item(3)->alignment = 2;
    c->country_array->item(2)->mpp = 400;
    start_game(c, false);
    ConvoyMppSummary s;
    s.old_mpp_array[2] = 150;
    s.old_mpp_array[3] = 50;
    // Major 2 receives three convoys from 3, the last with losses.
    s.convoy_mpp_array[2] = {30, 40, 50};
    // Losses of 0 stand in for the convoys that arrived whole, which keeps the list as long as the
    // others.
    s.lost_convoy_mpp_array[2] = {0, 0, 10};
    s.convoy_season_decrease_array[2] = {100, 100, 100};
    s.convoy_country_id_array[2] = {3, 3, 3};
    auto& dialog = main().splash_convoy_mpp_summary_dialog();
    std::vector<plat::gfx::TextDrawn> drawn;
    // Measures of the open dialog, filled in by the step and used after the dialog has closed.
    int32_t top = 0, bottom = 0, first = 0, strip = 0;
    nb->texts.clear();
    nb->script.expect_modal("splash_convoy_summary_dialog")
        .inspect([&](Window&) {
            first = dialog.first_line_top();
            strip = dialog.strip_height();
            // Black and dark red are the two colours taken as lines of the summary; other texts on
            // the same surface are passed over.
            for (const plat::gfx::TextDrawn& t : nb->texts)
                if (t.dc == dialog.client_dc.get() && (t.color == black || t.color == dark_red_font_color))
                    drawn.push_back(t);
            // The first line starts below the top image, so taking off that image's height gives
            // the upper edge of the panel.
            top = dialog.first_line_top() - dialog.top_height();
            bottom = top + dialog.dialog_height;
        })
        .key('Q');
    dialog.activate_dialog(0, s);
    int lines = 0;
    for (const plat::gfx::TextDrawn& t : drawn) {
        ++lines;
        // The height of the letters is measured with the font the line was drawn in, on a surface
        // of its own, so the dialog is not needed any more.
        const plat::gfx::DcRef scratch = plat::gfx::create_compatible_dc(nullptr);
        scratch->select(t.font);
        EXPECT_LE(plat::gfx::get_text_metrics(*scratch).height, t.rect.height()) << t.text;
        EXPECT_GE(t.rect.top, top) << t.text;
        EXPECT_LE(t.rect.bottom, bottom) << t.text;
        // Guards the division below, should the step not have filled in the strip height.
        ASSERT_GT(strip, 0);
        // The bottom of a box lies one past its last pixel row, hence the 1 taken off. With strips
        // of 22, a box from 22 to 44 gives 22 / 22 = 1 and 43 / 22 = 1, one strip; without it the
        // second figure would be 2.
        EXPECT_EQ((t.rect.top - first) / strip, (t.rect.bottom - 1 - first) / strip)
            << t.text << " from " << t.rect.top << " to " << t.rect.bottom << " over strips of " << strip;
    }
    // An empty list would pass the loop unchecked, so enough lines must have been looked at.
    EXPECT_GE(lines, 12);
}

TEST_F(Splash, MppSummaryNamesTheMinorsOfASurrenderedMajor) {
    Ref<Campaign> c = CampaignBuilder().build();
    for (int32_t id : {3, 4}) c->country_array->item(id)->alignment = 2;
    // Major 3 has surrendered but its minor 20 fights on; major 4 has surrendered alone.
    c->country_array->item(3)->surrendered = true;
    // The stock was 50 before (old_mpp_array) and is 57 now; the difference of 7 is what the
    // minors' line below has to name.
    c->country_array->item(3)->mpp = 57;
    c->country_array->item(4)->surrendered = true;
    // Allied, a child of major 3 and fully mobilized: this is what keeps the surrendered major 3
    // in the summary, while major 4 has no such minor.
    Country& minor = *c->country_array->item(20);
    minor.alignment = 2;
    minor.parent_id = 3;
    minor.mobilization = 100;
    start_game(c, false);
    ConvoyMppSummary s;
    s.old_mpp_array[3] = 50;
    nb->texts.clear();
    auto& dialog = main().splash_convoy_mpp_summary_dialog();
    nb->script.expect_modal("splash_convoy_summary_dialog").key('Q');
    dialog.activate_dialog(0, s);
    // Major 4 drops out and major 3 stays, although both have surrendered.
    EXPECT_EQ(dialog.major_country_list, (std::vector<int32_t>{2, 3}));
    // Two header-only blocks and the empty line between them.
    EXPECT_EQ(dialog.line_count, 3);
    bool minors = false;
    // Looks for the exact text among everything drawn, wherever it stands.
    for (const auto& t : nb->texts) minors = minors || t.text == "MINORS COLLECT 7";
    EXPECT_TRUE(minors);
}

TEST_F(Splash, MessageLinesBreakAtMarksAndBlanks) {
    const std::string spaced = [] {
        // 40 times the five characters of "word " are exactly 200, so the text ends in a blank.
        std::string s;
        while (s.size() < 200) s += "word ";
        return s.substr(0, 200);
    }();
    const struct {
        // A mark %N takes the character before it along, blank or not: "abc %Ndef" gives "abc" and
        // "abc%Ndef" gives "ab". With nothing before it, it gives an empty line. Text without
        // blanks is cut at 95 characters: 200 become 95, 95 and 10.
        std::string message;
        std::vector<std::string> both;   // the lines of both breakers
        // A rest of a single character is where the two breakers differ: "q" alone, or the "y"
        // after the last mark, is a line for the decision box and none for the victory text.
        std::vector<std::string> extra;  // the decision box's further lines
    } rows[] = {
        {"abc %Ndef", {"abc", "def"}, {}},
        {"abc%Ndef", {"ab", "def"}, {}},
        {"x%N%Ny", {"", ""}, {"y"}},
        {"%Nabc", {"", "abc"}, {}},
        {"q", {}, {"q"}},
        {std::string(200, 'z'), {std::string(95, 'z'), std::string(95, 'z'), std::string(10, 'z')}, {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.message);
        std::vector<std::string> victory, decision;
        // The second argument picks the breaker: false for the victory text, true for the decision
        // box.
        for (const MessageLine& l : break_message_lines(row.message, false)) victory.push_back(l.text);
        for (const MessageLine& l : break_message_lines(row.message, true)) decision.push_back(l.text);
        EXPECT_EQ(victory, row.both);
        std::vector<std::string> all = row.both;
        all.insert(all.end(), row.extra.begin(), row.extra.end());
        EXPECT_EQ(decision, all);
    }
    // 200 characters with blanks: each line ends with the last blank of its window.
    const auto lines = break_message_lines(spaced, true);
    ASSERT_EQ(lines.size(), 3u);
    // 19 words of five characters fill the 95 exactly, so the last blank of the window is its last
    // character.
    EXPECT_EQ(lines[0].text.size(), 95u);
    EXPECT_EQ(lines[0].text.back(), ' ');
    // The blanks at the breaks stay at the ends of the lines, so the lengths add up to the whole
    // text.
    EXPECT_EQ(lines[0].text.size() + lines[1].text.size() + lines[2].text.size(), 200u);
}

TEST_F(Splash, DecisionBoxAnswersAndTrimsTheEventTexts) {
    start_game(CampaignBuilder().build(), false);
    const struct {
        const char* what;
        // A button index, a key code or the command 40003, told apart by the key flag and by the
        // value itself.
        int button_or_key;
        bool key;
        int result;
    } answers[] = {{"yes button", 0, false, 6}, {"no button", 1, false, 7}, {"Enter", plat::ui::VK_RETURN, true, 6},
                   {"Esc", plat::ui::VK_ESCAPE, true, 2}, {"command 40003", 40003, false, 2}};
    for (const auto& a : answers) {
        SCOPED_TRACE(a.what);
        // Declared inside the loop, because the call trims both strings in place and each answer
        // has to start from the untrimmed ones.
        std::string image = "  a.bmp , b.bmp \t", sound = " s.wav ";
        auto& e = nb->script.expect_modal("decision_message_dialog");
        if (a.key)
            e.key(a.button_or_key);
        else if (a.button_or_key == 40003)
            e.inspect([](Window& w) { w.on_menu_command(40003); });
        else
            e.inspect([&, b = a.button_or_key](Window& w) { DialogDriver(*nb, w).click_button(b); });
        // Enter answers like the yes button with 6; Esc and the command give 2, which is neither
        // yes nor no.
        const int result = main().decision_message_main_dialog().activate_dialog(main(), "Go?", image, sound, 2,
                                                                                  white, black);
        EXPECT_EQ(result, a.result);
        // Only the ends are trimmed here; the blanks around the comma stay in the string and are
        // dropped when image_list is split from it.
        EXPECT_EQ(image, "a.bmp , b.bmp");
        EXPECT_EQ(sound, "s.wav");
        EXPECT_EQ(main().decision_message_main_dialog().image_list, (std::vector<std::string>{"a.bmp", "b.bmp"}));
    }
}

TEST_F(Splash, AiDialogListsLinesAndHandsBackAChosenPosition) {
    auto& dialog = main().ai_dialog();
    const struct {
        const char* text;
        // An empty line in the middle is an entry of its own, a line break at the end adds none,
        // and an empty text gives an empty list.
        size_t entries;
    } rows[] = {{"a\n\nb", 3}, {"a\nb\n", 2}, {"", 0}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        // A value no row expects, so a step that did not run cannot pass for a right count, not
        // even in the row with 0 entries.
        size_t entries = 99;
        nb->script.expect_modal("ai_dialog")
            .inspect([&](Window&) { entries = static_cast<size_t>(dialog.list_box(AiDialog::kList)->get_count()); })
            .key(plat::ui::VK_ESCAPE);
        dialog.activate_dialog(row.text);
        EXPECT_EQ(entries, row.entries);
        EXPECT_FALSE(dialog.map_position.has_value());
    }
    // A legend line keeps it open; the position line, chosen by the arrow key, closes it.
    nb->script.expect_modal("ai_dialog")
        .inspect([&](Window&) {
            auto* list = dialog.list_box(AiDialog::kList);
            // The test sends the list's notification itself after setting the choice, as if the
            // user had picked the row.
            list->set_cur_sel(0);
            dialog.notify(*list, 1);
            EXPECT_FALSE(dialog.map_position.has_value());
            // The arrow key goes to the window with the focus; from row 0 it moves the choice to
            // row 1, the position line.
            plat::ui::windows().set_focus(list);
        })
        .key(plat::ui::VK_DOWN);
    EXPECT_EQ(dialog.activate_dialog("TP= TURNS PASSED\n[WAYPOINT] (12, 34)"), 1);
    // Checked before the two reads, as an empty optional must not be dereferenced.
    ASSERT_TRUE(dialog.map_position.has_value());
    EXPECT_EQ(dialog.map_position->x, 12);
    EXPECT_EQ(dialog.map_position->y, 34);
    // The first parenthesis with two integers in it is the position; a town's own parentheses are not.
    const struct {
        const char* entry;
        // A parenthesis that does not hold two integers is passed over and the search goes on:
        // "(x,7) (5,6)" gives 5, 6. One left open, one with a number left out, and a number beyond
        // 32 bits give no position.
        std::optional<MapPosition> picked;
    } picks[] = {
        {"[France] Frankfurt (Oder) (12,7)", MapPosition{12, 7}},
        {"[France] Frankfurt (Oder)", std::nullopt},
        {"[Offensive] (3,4) Lille, (Nord)  IS=2", MapPosition{3, 4}},
        {"[A] (x,7) (5,6)", MapPosition{5, 6}},
        {"(1,2", std::nullopt},
        {"(,2) (3,)", std::nullopt},
        {"(99999999999,2)", std::nullopt},
    };
    for (const auto& row : picks) {
        SCOPED_TRACE(row.entry);
        auto& modal = nb->script.expect_modal("ai_dialog").inspect([&](Window&) {
            auto* list = dialog.list_box(AiDialog::kList);
            // Row 1, because the legend line put in front of every entry is row 0.
            list->set_cur_sel(1);
            dialog.notify(*list, 1);
        });
        // A picked position closes the dialog by itself, so a key queued as well would be left
        // over and fail the check of the script; without a pick the dialog needs Esc, and the
        // result is 2.
        if (!row.picked) modal.key(plat::ui::VK_ESCAPE);
        EXPECT_EQ(dialog.activate_dialog(std::string("TP= TURNS PASSED\n") + row.entry), row.picked ? 1 : 2);
        EXPECT_EQ(dialog.map_position, row.picked);
        EXPECT_TRUE(nb->script.all_expectations_met()) << nb->script.unmet();
    }
}

}  // namespace
}  // namespace qz7::test
