// The kept state of a saved game against what the rules index with it: a save whose kept slots break
// it is refused as damaged, with the reason, before anything of it reaches a game; a slot the file does
// not hold is made as a new game's start makes it.
#include <filesystem>

#include "engine/core/deep.h"
#include "engine/core/paged_grid.h"
#include "engine/records/kept_slots.h"
#include "engine/store/writer.h"
#include "tests/fixtures/turn/unit_ledger.h"
#include "turn/kept_game_state.h"
#include "tests/turn/turn_test_support.h"

namespace qz7::testing {
namespace {

namespace fs = std::filesystem;

// The slot of that name in one of the kept lists of a record of this program's layout.
struct Slot {
    List<Ref<Object>>* objects;
    int32_t i;
    template <class T>
    Ref<T> as() const {
        return objects->i_th(i).as<T>();
    }
    Slot& operator=(const Ref<Object>& o) {
        objects->put_i_th(o, i);
        return *this;
    }
    Slot& operator=(const Slot& other) { return *this = other.objects->i_th(other.i); }
};

Slot slot(SavedGameState& k, std::string_view name) {
    for (auto [names, objects] : {std::pair{k.game_reference_names, k.game_references},
                                  std::pair{k.window_reference_names, k.window_references}})
        for (int32_t i = 1; i <= names->count(); ++i)
            if (names->i_th(i) == name) return Slot{objects.get(), i};
    throw std::runtime_error("no kept slot " + std::string(name));
}

void drop_slot(Ref<List<Ref<Object>>>& objects, Ref<List<std::string>>& names, std::string_view name) {
    for (int32_t i = 1; i <= names->count(); ++i)
        if (names->i_th(i) == name) {
            names->remove_i_th(i);
            objects->remove_i_th(i);
            return;
        }
    throw std::runtime_error("no kept slot " + std::string(name));
}

Ref<List<MapPosition>> positions(std::initializer_list<MapPosition> ps) {
    auto l = make_ref<List<MapPosition>>();
    for (const MapPosition& p : ps) l->extend(p);
    return l;
}

// A convoy under way between two countries that exist.
Ref<ConvoyEvent> convoy() {
    const Ref<ConvoyEvent> e = make_ref<ConvoyEvent>();
    e->country_id = kFrance;
    e->transfer_id = kFrance;
    return e;
}

Ref<ReplayStruct> step(std::optional<MapPosition> from, int32_t country) {
    return ReplayStruct::make(from, MapPosition{2, 2}, 0, 0, 0, 0, 1, country, positions({{2, 2}}), Ref<Unit>(), false,
                              false);
}

struct KeptCase {
    const char* what;
    std::function<void(SavedGame&)> edit;
    // What the refusal says in its brackets.
    const char* reason;
};

class KeptStateCheckTest : public TurnTest, public ::testing::WithParamInterface<KeptCase> {};

TEST_P(KeptStateCheckTest, IsRefusedAsDamagedWithItsReason) {
    start();
    headless.run(2);
    const Ref<SavedGame> saved = window().make_saved_game();
    GetParam().edit(*saved);
    const std::string path = window().save_path("bad");
    fs::create_directories(fs::path(host_path(path)).parent_path());
    replace_file(host_path(path), write_stored_graph(*saved));
    const SavedGameRead read = window().read_saved_game_for_loading(path);
    EXPECT_EQ(read.refusal, SaveRefusal::damaged) << read.message;
    EXPECT_EQ(read.message, std::string("\"bad.sav\": the file is damaged or incomplete (") + GetParam().reason + ")");
    // The load of such a record, read by other means, refuses it too and leaves the game in play.
    const uint64_t before = turn_digest(window());
    HeadlessGame other;
    EXPECT_THROW(other.load(saved), std::exception);
    EXPECT_EQ(turn_digest(window()), before);
}

const KeptCase kKeptCases[] = {
    {"a replay step off the map",
     [](SavedGame& s) {
         slot(*s.kept_state, "replay_list").as<List<Ref<ReplayStruct>>>()->extend(step(MapPosition{123, 0}, kFrance));
     },
     "the kept slot \"replay_list\" holds a replay step at (123, 0) off the map"},
    {"a replay step of a country that does not exist",
     [](SavedGame& s) { slot(*s.kept_state, "replay_list").as<List<Ref<ReplayStruct>>>()->extend(step(std::nullopt, 999)); },
     "the kept slot \"replay_list\" holds a replay step of country 999, which does not exist"},
    {"a replay path off the map",
     [](SavedGame& s) {
         auto r = step(std::nullopt, kFrance);
         r->list = positions({{2, 2}, {2, -1}});
         slot(*s.kept_state, "replay_list").as<List<Ref<ReplayStruct>>>()->extend(r);
     },
     "the kept slot \"replay_list\" holds a replay step with a position (2, -1) off the map"},
    {"two slots holding one object",
     [](SavedGame& s) {
         slot(*s.kept_state, "inactive_convoy_event_path_list") = slot(*s.kept_state, "active_convoy_event_path_list");
     },
     "the kept slot \"active_convoy_event_path_list\" and the kept slot \"inactive_convoy_event_path_list\" hold one "
     "object"},
    {"a grid of another size",
     [](SavedGame& s) { slot(*s.kept_state, "combat_map") = Ref<Object>(PagedMap<int32_t>::make(3, 3)); },
     "the kept slot \"combat_map\" holds a grid of 3 by 3 for a map of 10 by 6"},
    {"a connection map missing",
     [](SavedGame& s) { slot(*s.kept_state, "naval_connection_map") = Ref<Object>(); },
     "the kept slot \"naval_connection_map\" is empty"},
    {"a list of another class",
     [](SavedGame& s) { slot(*s.kept_state, "unit_movement_list") = Ref<Object>(make_ref<List<int32_t>>()); },
     "the kept slot \"unit_movement_list\" holds a LIST[INTEGER], not a LIST[MAP_EDGE]"},
    {"an array over other countries",
     [](SavedGame& s) {
         slot(*s.kept_state, "total_offensive_power_info_array") =
             Ref<Object>(Array<Ref<OffensiveDefensivePowerStruct>>::make(1, 3));
     },
     "the kept slot \"total_offensive_power_info_array\" holds an array of 1 .. 3, not 1 .. 8"},
    {"a placement off the map",
     [](SavedGame& s) { slot(*s.kept_state, "unit_purchase_placement_list") = Ref<Object>(positions({{10, 0}})); },
     "the kept slot \"unit_purchase_placement_list\" holds a position (10, 0) off the map"},
    {"a move shown off the map",
     [](SavedGame& s) {
         slot(*s.kept_state, "unit_movement_list").as<List<Ref<MapEdge>>>()->extend(
             MapEdge::make(MapPosition{1, 1}, MapPosition{1, 6}, 1.0f));
     },
     "the kept slot \"unit_movement_list\" holds an edge (1, 1) - (1, 6) off the map"},
    {"a convoy path off the map",
     [](SavedGame& s) {
         slot(*s.kept_state, "active_convoy_event_path_list").as<List<Ref<List<MapPosition>>>>()->extend(
             positions({{0, 0}, {40, 0}}));
         slot(*s.kept_state, "active_convoy_event_list").as<List<Ref<ConvoyEvent>>>()->extend(make_ref<ConvoyEvent>());
     },
     "the kept slot \"active_convoy_event_path_list\" holds a position (40, 0) off the map"},
    {"a convoy without its path",
     [](SavedGame& s) {
         slot(*s.kept_state, "active_convoy_event_list").as<List<Ref<ConvoyEvent>>>()->extend(convoy());
     },
     "the kept slot \"active_convoy_event_list\" and the kept slot \"active_convoy_event_path_list\" do not go in "
     "pairs"},
    {"a landing plan without its size",
     [](SavedGame& s) {
         auto plans = make_ref<List<Ref<PlanEvent>>>();
         plans->extend(make_ref<PlanEvent>());
         slot(*s.kept_state, "plan_list") = Ref<Object>(plans);
     },
     "the kept slot \"plan_list\" and the kept slot \"plan_size_list\" do not go in pairs"},
    {"a surrender of a country that does not exist",
     [](SavedGame& s) {
         auto ids = make_ref<List<int32_t>>();
         ids->extend(66);
         slot(*s.kept_state, "surrender_list") = Ref<Object>(ids);
     },
     "the kept slot \"surrender_list\" holds country 66, which does not exist"},
    {"another campaign in the game's slot",
     [](SavedGame& s) { slot(*s.kept_state, "campaign") = Ref<Object>(deep_copy(s.campaign)); },
     "the kept slot \"campaign\" is not the saved game's campaign"},
    {"a view off the map", [](SavedGame& s) { s.kept_state->map_offset_x = 10; }, "a view at (10, 0) off the map"},
    {"a slot this version does not know",
     [](SavedGame& s) {
         s.kept_state->window_reference_names->extend("unit_rename_list");
         s.kept_state->window_references->extend(Ref<Object>(make_ref<List<int32_t>>()));
     },
     "a kept window slot \"unit_rename_list\" this version does not know"},
    {"a slot twice",
     [](SavedGame& s) {
         s.kept_state->game_reference_names->put_i_th("supply_map", 22);
     },
     "the kept game slot \"supply_map\" twice"},
    {"names that do not match the slots",
     [](SavedGame& s) { s.kept_state->game_reference_names->remove_i_th(1); },
     "the names of the kept game state do not match its slots"},
    {"a file of the first layout with a slot less",
     [](SavedGame& s) {
         s.kept_state->kept_layout = 0;
         s.kept_state->game_reference_names = Ref<List<std::string>>();
         s.kept_state->window_reference_names = Ref<List<std::string>>();
         s.kept_state->game_references->remove_i_th(53);
     },
     "the kept game state holds 52 slots, not 53"},
};

INSTANTIATE_TEST_SUITE_P(EachFault, KeptStateCheckTest, ::testing::ValuesIn(kKeptCases),
                         [](const ::testing::TestParamInfo<KeptCase>& info) {
                             std::string name;
                             for (const char ch : std::string(info.param.what))
                                 name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                             return name;
                         });

// A file of this layout without some slots (one a later version no longer writes, say): they are made
// as a new game's start makes them, and the game plays on.
TEST_F(TurnTest, ASlotTheFileDoesNotHoldIsMadeAsANewGameMakesIt) {
    start();
    headless.run(2);
    const Ref<SavedGame> saved = window().make_saved_game();
    SavedGameState& k = *saved->kept_state;
    for (const char* name : {"land_connection_map", "supply_map", "sorted_naval_fleet_list"})
        drop_slot(k.game_references, k.game_reference_names, name);
    for (const char* name : {"unit_purchase_placement_list", "plan_list", "plan_size_list"})
        drop_slot(k.window_references, k.window_reference_names, name);
    const Ref<IntegerMap> connections = game().land_connection_map;

    HeadlessGame loaded;
    loaded.load_bytes(write_stored_graph(*saved));
    Game& g = loaded.game();
    ASSERT_TRUE(g.land_connection_map);
    EXPECT_EQ(g.land_connection_map->width(), connections->width());
    for (int32_t y = 0; y < connections->height(); ++y)
        for (int32_t x = 0; x < connections->width(); ++x)
            EXPECT_EQ(g.land_connection_map->item(x, y), connections->item(x, y)) << x << ", " << y;
    ASSERT_TRUE(g.supply_map);
    EXPECT_EQ(g.supply_map->width(), 10);
    ASSERT_TRUE(g.sorted_naval_fleet_list);
    ASSERT_TRUE(loaded.window.unit_purchase_placement_list);
    EXPECT_TRUE(loaded.window.unit_purchase_placement_list->is_empty());
    EXPECT_TRUE(loaded.window.plan_list.is_void());
    EXPECT_EQ(loaded.run(6), 6);
    EXPECT_TRUE(loaded.error_log_lines().empty()) << loaded.error_log_lines().front();
}


// Every slot, each left out of a save of a game the computer plays against the player: the load makes
// it (and its partners) as a new game's start does, the game saves at once, and its next ends play as
// those of the unedited save.
struct MissingSlot {
    std::string name;
    bool window;
};

std::vector<MissingSlot> every_slot() {
    std::vector<MissingSlot> out;
    for (const KeptSlot& s : kept_game_slots()) out.push_back({std::string(s.name), false});
    for (const KeptSlot& s : kept_window_slots()) out.push_back({std::string(s.name), true});
    return out;
}

constexpr int32_t kEndsWithoutTheSlot = 2;

// The save of a game a few ends on, in the player's half, and the digests of the unedited save's next
// ends and of the whole game after them.
struct PlayedSave {
    Ref<SavedGame> saved;
    std::vector<uint64_t> ends;
};

const PlayedSave& played_save() {
    static const PlayedSave played = [] {
        PlayedSave p;
        HeadlessGame g;
        g.ui->keep_trace = false;
        g.start(europe_1914_campaign(), computer_against_player());
        g.run(2);
        if (g.window.ai_turn) g.run(1);
        p.saved = g.window.make_saved_game();
        // The next game's start sets up the test platform afresh: this one's autosave (whose thread
        // starts the next writer through the platform) is finished first.
        g.window.finish_autosave();
        HeadlessGame unedited;
        unedited.ui->keep_trace = false;
        unedited.load_bytes(write_stored_graph(*p.saved), computer_against_player());
        for (int32_t e = 0; e < kEndsWithoutTheSlot; ++e) {
            unedited.run(1);
            p.ends.push_back(unedited.end_digest());
        }
        p.ends.push_back(unedited.digest());
        return p;
    }();
    return played;
}

class MissingSlotTest : public ::testing::TestWithParam<MissingSlot> {};

TEST_P(MissingSlotTest, IsMadeAsTheStartMakesItAndTheGamePlaysOn) {
    const MissingSlot& m = GetParam();
    const PlayedSave& played = played_save();
    ASSERT_EQ(played.saved->kept_state->kept_layout, kKeptStateLayout);
    const Ref<SavedGame> saved = deep_copy(played.saved);
    SavedGameState& k = *saved->kept_state;
    if (m.window) drop_slot(k.window_references, k.window_reference_names, m.name);
    else drop_slot(k.game_references, k.game_reference_names, m.name);

    HeadlessGame loaded;
    loaded.ui->keep_trace = false;
    loaded.load_bytes(write_stored_graph(*saved), computer_against_player());
    EXPECT_EQ(unreadable_state(loaded.window), std::vector<std::string>{}) << "the game saves at once";
    // What the start calculates from the map the load calculates from the saved one: the supply map the
    // player is shown and the connection maps in use, as they were saved.
    if (m.name == "land_connection_map" || m.name == "naval_connection_map" || m.name == "supply_map") {
        const auto names = kept_game_slot_names();
        const auto references = kept_game_references(loaded.game());
        for (int32_t i = 1; i <= names->count(); ++i)
            if (names->i_th(i) == m.name)
                EXPECT_TRUE(deep_equal(*references->i_th(i), *slot(*played.saved->kept_state, m.name).as<Object>()))
                    << "the slot is not the saved game's";
    }
    EXPECT_NO_THROW(loaded.window.save_game_as("at once"));
    for (int32_t e = 0; e < kEndsWithoutTheSlot; ++e) {
        ASSERT_EQ(loaded.run(1), 1);
        EXPECT_EQ(loaded.end_digest(), played.ends[static_cast<size_t>(e)]) << "end " << e + 1 << " after the load";
    }
    // The resource list's objects are the map's trenches and fortifications themselves; a fresh one
    // read from the program's file holds copies of them, which play alike but are other objects.
    if (m.name != "resource_sprite_data_list")
        EXPECT_EQ(loaded.digest(), played.ends.back()) << "the whole game after the ends";
    EXPECT_EQ(loaded.error_log_lines(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(EverySlot, MissingSlotTest, ::testing::ValuesIn(every_slot()),
                         [](const ::testing::TestParamInfo<MissingSlot>& info) { return info.param.name; });

}  // namespace
}  // namespace qz7::testing
