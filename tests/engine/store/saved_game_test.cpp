// The saved game record and the saved game that the network autosave leaves on disk.
#include <gtest/gtest.h>

#include "engine/core/deep.h"
#include "engine/records/saved_game.h"
#include "engine/store/network_autosave.h"
#include "engine/store/reader.h"
#include "engine/store/text_form.h"
#include "engine/store/writer.h"
#include "store_support.h"
#include "tests/fixtures/campaign_builder.h"

namespace qz7 {
namespace {

// Each call makes a list of its own, so two lists with the same lines are still different objects
// to the identity checks below. An empty initializer gives an empty list, not a void reference.
Ref<List<std::string>> texts(std::initializer_list<const char*> lines) {
    auto l = make_ref<List<std::string>>();
    for (const char* line : lines) l->extend(line);
    return l;
}

// The leading newline, the two spaces and the trailing newline tie the match to one whole line at
// the first level of indentation. So "reloads_count: 7" is found neither inside
// "reset_reloads_count: true" nor in "reloads_count: 70", nor on a more deeply indented line.
bool has_line(const std::string& text, const std::string& line) { return text.find("\n  " + line + "\n") != std::string::npos; }

// Several parameters share a type, such as the four text lists and the two stored times, so the
// compiler would accept them swapped. Each argument is therefore a distinct object or value that
// can be recognised in its field afterwards.
TEST(SavedGame, MakeTakesItsArgumentsInItsOwnOrder) {
    auto campaign = testing::CampaignBuilder(6, 5).build();
    auto options = make_ref<Options>();
    auto verification = Verification::make("Europe.cgn", 4096, 20260101);
    auto losses = texts({"losses"});
    auto activity = texts({"activity"});
    auto research = texts({"research"});
    auto victory = texts({"victory"});
    auto replay = make_ref<SavedGame::ReplayList>();
    auto master = StoredTime::make(Time{1, 2, 3});
    auto play = StoredTime::make(Time{0, 4, 5});
    auto s = SavedGame::make(campaign, nullptr, options, Date::make(1916, 2, 29), "v1.00", verification, losses,
                             activity, research, victory, "win.bmp", "win.wav", 7, true, replay, master, play);
    // Comparing two references asks whether they hold the same object, not equal contents, so
    // these checks prove that make keeps the objects it was given.
    EXPECT_TRUE(s->campaign == campaign);
    EXPECT_TRUE(s->last_campaign.is_void());
    EXPECT_TRUE(s->options == options);
    EXPECT_EQ(s->date_stamp, Date::make(1916, 2, 29));
    EXPECT_EQ(s->version, "v1.00");
    EXPECT_TRUE(s->verification == verification);
    EXPECT_TRUE(s->losses_summary_list == losses);
    EXPECT_TRUE(s->activity_summary_list == activity);
    EXPECT_TRUE(s->research_summary_list == research);
    EXPECT_TRUE(s->victory_summary_list == victory);
    EXPECT_EQ(s->victory_event_image, "win.bmp");
    EXPECT_EQ(s->victory_event_sound, "win.wav");
    EXPECT_TRUE(s->replay_list == replay);
    EXPECT_TRUE(s->master_play_time == master);
    EXPECT_TRUE(s->play_time == play);
    // The two reload fields are checked through their lines in the text form of the graph.
    const std::string text = graph_text(*s);
    EXPECT_TRUE(has_line(text, "reset_reloads_count: true"));
    EXPECT_TRUE(has_line(text, "reloads_count: 7"));
    // The setters store what they are given.
    s->set_reloads_count(-3);
    s->set_reset_reloads_count(false);
    EXPECT_TRUE(has_line(graph_text(*s), "reloads_count: -3"));
    EXPECT_TRUE(has_line(graph_text(*s), "reset_reloads_count: false"));
}

// Drops the text and counts the calls, which is enough to assert that an operation reported no
// failure.
struct NullLog final : FailureLog {
    int lines = 0;
    void log_failure(std::string_view, std::string_view) override { ++lines; }
};

TEST(SavedGame, NetworkAutosaveStoresCopiesWithTheReplayListAlreadyHandedOver) {
    test::ScratchFolder folder;
    const std::string program = folder.path().string() + "/";
    const AutosaveNames names{"Multiplayer", "Network", "Autosave"};

    auto replays = make_ref<SavedGame::ReplayList>();
    replays->extend(ReplayStruct::make(MapPosition{1, 2}, MapPosition{2, 2}, 5, 0, 0, 0, 3, 1, nullptr, nullptr,
                                       false, false));
    // A second holder of the list that exists before the call. The call replaces what the variable
    // replays holds, and this reference keeps the old list reachable for comparison.
    const auto handed_over = replays;
    NetworkAutosaveSources window;
    window.campaign = testing::CampaignBuilder(8, 6).unit<LandUnit>(3, 1, {2, 2}).build();
    window.options = make_ref<Options>();
    window.options->network = true;
    window.verification = Verification::make("Test.cgn", 1234, 99);
    window.losses_summary_list = texts({"Lost 2 corps"});
    window.activity_summary_list = texts({"Rail line cut", "Port taken"});
    window.research_summary_list = texts({});
    window.victory_summary_list = texts({});
    window.victory_event_image = "v.bmp";
    window.master_play_time = Time{0, 12, 30};
    window.play_time = Time{0, 2, 15};
    // The window gets the address of the variable, not the list itself, so the autosave can put
    // another list into the caller's variable.
    window.replay_list = &replays;

    NullLog log;
    const Date today = Date::make(2026, 12, 17);
    autosave_after_replay_hand_over(window, today, program, names, log);
    EXPECT_EQ(log.lines, 0);
    // The hand-over leaves a new empty list in the variable, not a void reference, and does not
    // clear the old list, which still has its one entry.
    ASSERT_FALSE(replays.is_void());
    EXPECT_FALSE(replays == handed_over);
    EXPECT_TRUE(replays->is_empty());
    EXPECT_EQ(handed_over->count(), 1);

    auto read = retrieve_possibly_compressed_object(network_autosave_path(program, names)).as<SavedGame>();
    ASSERT_TRUE(read);
    // One replay was waiting when the call began, yet the file holds none, so the hand-over has to
    // come before the record is made and stored.
    EXPECT_TRUE(read->replay_list->is_empty());
    EXPECT_TRUE(deep_equal(*read->campaign, *window.campaign));
    EXPECT_TRUE(read->last_campaign.is_void());
    EXPECT_TRUE(read->options->network);
    EXPECT_EQ(read->date_stamp, today);
    EXPECT_EQ(read->version, kProgramVersion);
    EXPECT_EQ(read->verification->name, "Test.cgn");
    EXPECT_EQ(read->activity_summary_list->count(), 2);
    EXPECT_EQ(read->victory_event_image, "v.bmp");
    EXPECT_EQ(read->master_play_time->value, (Time{0, 12, 30}));
    EXPECT_EQ(read->play_time->value, (Time{0, 2, 15}));
    // The sources set no reload count, and the stored record starts at zero.
    EXPECT_TRUE(has_line(graph_text(*read), "reloads_count: 0"));

    // The record holds copies: the game goes on changing its own objects.
    auto again = make_network_autosave(window, today);
    // Different objects with equal contents are what a copy means here: identity must fail while
    // deep_equal holds.
    EXPECT_FALSE(again->campaign == window.campaign);
    EXPECT_FALSE(again->activity_summary_list == window.activity_summary_list);
    EXPECT_TRUE(deep_equal(*again->activity_summary_list, *window.activity_summary_list));
}

}  // namespace
}  // namespace qz7
