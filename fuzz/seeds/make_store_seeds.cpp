// Writes the seed corpus of the stored-file fuzz target: a blank object of every storable class, a few
// filled graphs and the campaigns compiled from the source folders given and the script-kind variant
// of script_kinds.h with every kind, and a saved game of each of the small ones, each once as a framed
// body (first byte 0) and once as a whole file (first byte 1). The campaigns carry the mutations into
// the campaign checks that every read of a campaign (and of a saved game's) runs; the saved games, made
// as the game makes one and taken by the load's checks, carry them on into those checks. A compiled
// campaign is half a megabyte even on a small map: one with every kind of script runs the checks of
// each, where a seed per kind would only slow the reader's start. A saved game of a large map (Europe
// 1914's is over a megabyte) would grow the corpus past the fuzzer's memory, so there is none.
#include <cstdio>
#include <cstring>
#include <optional>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/class_registry.h"
#include "engine/core/grid.h"
#include "engine/core/paged_grid.h"
#include "engine/records/campaign_validator.h"
#include "engine/records/game_list.h"
#include "engine/records/kept_slots.h"
#include "engine/records/options.h"
#include "engine/records/saved_game.h"
#include "engine/records/small_records.h"
#include "engine/store/format.h"
#include "engine/store/saved_game_checks.h"
#include "engine/store/network_autosave.h"
#include "engine/store/writer.h"
#include "fuzz/seeds/script_kinds.h"
#include "tools/campaign/compiler.h"
#include "tools/campaign/source_error.h"
#include "tools/campaign/source_loader.h"
#include "tools/campaign/source_parser.h"

namespace {

int written = 0;
int saved_games_written = 0;

// The largest map a saved game of which is a seed: the small campaigns of the tests, not Europe 1914.
constexpr int64_t kMostSavedSeedCells = 40 * 40;

void put(const std::filesystem::path& folder, qz7::Object& root) {
    const auto file = qz7::write_stored_graph(root);
    const auto body = std::span<const uint8_t>(file).subspan(qz7::kStoreHeaderSize,
                                                             file.size() - qz7::kStoreHeaderSize - qz7::kStoreTrailerSize);
    for (uint8_t mode : {0, 1}) {
        std::ofstream out(folder / ("seed-" + std::to_string(written++)), std::ios::binary);
        out.put(static_cast<char>(mode));
        const auto& bytes = mode == 0 ? std::vector<uint8_t>(body.begin(), body.end()) : file;
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
}

// A saved game as a whole file, for the target that mutates the decoded record.
void put_saved_game(const std::filesystem::path& folder, qz7::Object& root) {
    const auto file = qz7::write_stored_graph(root);
    std::ofstream out(folder / ("save-" + std::to_string(saved_games_written++)), std::ios::binary);
    out.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
}

// A saved game of the campaign as a game in play writes it: the campaign with options, summaries and
// the kept state, whose references share the campaign's objects, so that mutations reach the checks
// of a saved game's campaign and the classes only saves hold.
qz7::Ref<qz7::SavedGame> saved_game_of(const qz7::Ref<qz7::Campaign>& c) {
    using namespace qz7;
    auto options = make_ref<Options>();
    options->set_ai(true);
    auto texts = make_ref<List<std::string>>();
    texts->extend("Germany lost a corps");
    auto saved = SavedGame::make(c, Ref<Campaign>(), options, Date::make(2026, 12, 30), kProgramVersion,
                                 Verification::make(c->name, 1234, 5678), texts, texts, texts,
                                 make_ref<List<std::string>>(), "", "", 0, false,
                                 make_ref<SavedGame::ReplayList>(), StoredTime::make(Time{}), StoredTime::make(Time{}));
    auto kept = make_ref<SavedGameState>();
    kept->start_campaign_file = c->name;
    kept->random_value = 16807;
    kept->random_steps_low = 40000;
    auto references = make_ref<List<Ref<Object>>>();
    references->extend(Ref<Object>(c));
    references->extend(Ref<Object>(options));
    auto marks = PagedMap<int32_t>::make(c->tile_map->width(), c->tile_map->height());
    marks->put(3, 0, 0);
    references->extend(Ref<Object>(marks));
    references->extend(Ref<Object>(c->convoy_event_list));
    references->extend(Ref<Object>());
    kept->game_references = references;
    // Named as the program names its slots, so that the seed passes the kept state's checks.
    kept->kept_layout = kKeptStateLayout;
    auto names = make_ref<List<std::string>>();
    for (const char* name : {"campaign", "options", "combat_map", "active_convoy_event_list", "sub_to_be_moved_list"})
        names->extend(name);
    kept->game_reference_names = names;
    auto ids = make_ref<List<int32_t>>();
    ids->extend(6);
    kept->losses_summary_countries = ids;
    kept->game_menu_button_states = Array<int32_t>::make(1, 84);
    saved->kept_state = kept;
    return saved;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace qz7;
    if (argc < 2) {
        std::fprintf(stderr, "usage: make_store_seeds FOLDER [--saved-games FOLDER] [SOURCE_FOLDER...] "
                             "[--script-kinds KINDS BASE]\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::filesystem::create_directories(folder);
    // The saved games alone, as whole files, go to a folder of their own as well.
    std::optional<std::filesystem::path> saved_games;
    if (argc >= 4 && std::strcmp(argv[2], "--saved-games") == 0) {
        saved_games = argv[3];
        std::filesystem::create_directories(*saved_games);
        argv[3] = argv[1];
        argv += 2;
        argc -= 2;
    }
    const auto& registry = ClassRegistry::instance();
    for (const auto& name : registry.names()) put(folder, *registry.make(name));

    auto unit = make_ref<Unit>();
    unit->type_id = 1;
    auto path = make_ref<List<MapPosition>>();
    path->extend(MapPosition{1, 2});
    path->extend(MapPosition{2, 2});
    GameList<Ref<ReplayStruct>> replays;
    replays.extend(ReplayStruct::make(MapPosition{1, 2}, MapPosition{2, 2}, 5, 1, 0, 0, 3, 1, path, unit, true, false));
    replays.extend(ReplayStruct::make(std::nullopt, MapPosition{3, 3}, 0, 0, 9, 0, 13, 2, path, unit, false, true));
    put(folder, replays);

    GameList<Ref<GameObject>> sprites;
    sprites.extend(make_ref<GameObject>());
    sprites.extend(unit);
    sprites.extend(unit);
    put(folder, sprites);

    SortedList<Ref<ProductionStruct>> production;
    production.extend(ProductionStruct::make(unit, Date::make(1914, 7, 28), true, MapPosition{4, 5}));
    production.extend(ProductionStruct::make(nullptr, Date::make(1916, 2, 29), false, std::nullopt));
    put(folder, production);

    SortedList<Ref<HqStruct>> commanders;
    commanders.extend(HqStruct::make("Hindenburg", 9));
    commanders.extend(HqStruct::make("", 3));
    put(folder, commanders);

    Map<int32_t> grid(6, 4);
    grid.put(7, 5, 3);
    put(folder, grid);
    Map<float> reals(3, 2);
    reals.put(0.5f, 1, 1);
    put(folder, reals);
    for (const auto& source : fuzzing::sources_of_arguments(argc, argv, false)) {
        const campaign::SourceFileReader read = [&](const std::string& name) -> std::optional<std::string> {
            const auto it = source.files.find(name);
            if (it == source.files.end()) return std::nullopt;
            return it->second;
        };
        // A seed that no longer compiles, or that the game would refuse, would leave its kind of script
        // unfuzzed.
        try {
            const campaign::CampaignSource parsed =
                campaign::parse_campaign(campaign::load_source(fuzzing::kBundleMain, read));
            const Ref<Campaign> c = campaign::compile_campaign(parsed);
            const auto issues = campaign::located_issues(parsed, validate_campaign(*c));
            for (const std::string& issue : issues)
                std::fprintf(stderr, "%s: %s\n", source.name.c_str(), issue.c_str());
            if (!issues.empty()) return 1;
            put(folder, *c);
            if (static_cast<int64_t>(c->tile_map->width()) * c->tile_map->height() > kMostSavedSeedCells) continue;
            const Ref<SavedGame> saved = saved_game_of(c);
            // A seed the load refuses would leave its checks past the first unfuzzed.
            if (const SavedGameVerdict verdict = check_saved_game_graph(*saved); !verdict) {
                std::fprintf(stderr, "%s: the load refuses its saved game: %s\n", source.name.c_str(),
                             verdict.detail.c_str());
                return 1;
            }
            put(folder, *saved);
            if (saved_games) put_saved_game(*saved_games, *saved);
        } catch (const campaign::SourceError& e) {
            std::fprintf(stderr, "%s: %s\n", source.name.c_str(), e.what());
            return 1;
        }
    }
    std::printf("%d seeds in %s\n", written, folder.c_str());
    return 0;
}
