// cgnc: compiles campaign sources into stored campaign files and builds the stored sprite lists.
//   cgnc SOURCE -o FILE.cgn        compile, validate, store, and read the file back to compare
//   cgnc --check SOURCE...         compile and validate only (a campaign must also fit a stored file)
//   cgnc --sprites SOURCE -o DIR   the stored sprite lists road.snf, rail.snf, resource.snf, unit.snf
//   cgnc --dump FILE               a stored file (campaign, sprite list or saved game) as readable text
// Exit status 0 on success, 1 when a source or file is refused, 2 for a wrong command line.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/deep.h"
#include "engine/records/campaign_validator.h"
#include "engine/store/game_files.h"
#include "engine/store/reader.h"
#include "engine/store/stored_files.h"
#include "engine/store/text_form.h"
#include "engine/store/writer.h"
#include "tools/campaign/compiler.h"
#include "tools/campaign/source_error.h"
#include "tools/campaign/source_loader.h"
#include "tools/campaign/source_parser.h"
#include "tools/campaign/sprite_lists.h"

namespace {

using namespace qz7;

int usage() {
    std::fputs(
        "usage: cgnc SOURCE -o FILE.cgn\n"
        "       cgnc --check SOURCE...\n"
        "       cgnc --sprites SOURCE -o FOLDER\n"
        "       cgnc --dump FILE\n",
        stderr);
    return 2;
}

// The place a refusal of the whole compiled file is reported at: the main source file.
campaign::SourceLocation whole_source(const std::string& source) {
    return campaign::SourceLocation{source, 1, 1};
}

// The written bytes of the graph, once they read back as the game reads them (every limit of the
// reader and the checks of the root's class) into the same graph. The source's own checks name the
// places of the limits they can see; this names any other limit the graph would pass.
std::vector<uint8_t> readable_bytes(Object& root, std::vector<uint8_t> bytes, const std::string& source) {
    std::shared_ptr<Object> back;
    try {
        back = read_stored_graph(bytes);
    } catch (const StoreFormatError& e) {
        throw campaign::SourceError(whole_source(source),
                                    std::string("the game could not read the stored file: ") + e.what());
    }
    if (!deep_equal(root, *back))
        throw campaign::SourceError(whole_source(source), "the stored file does not read back as written");
    return bytes;
}

std::vector<uint8_t> storable_bytes(Object& root, const std::string& source) {
    return readable_bytes(root, write_stored_graph(root), source);
}

// Removes a file when leaving the scope unless kept.
class Scratch {
  public:
    explicit Scratch(std::string path) : path_(std::move(path)) {}
    ~Scratch() {
        if (!path_.empty()) std::filesystem::remove(path_, ignored_);
    }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;
    void keep() { path_.clear(); }

  private:
    std::string path_;
    std::error_code ignored_;
};

// Writes the file beside the target, reads it back from the disk as the game reads a file of the
// target's kind, and only then puts it in the target's place: a refused compile leaves a good file as
// it was.
void store_and_verify(Object& root, const std::string& path, const std::string& source) {
    const std::vector<uint8_t> bytes = storable_bytes(root, source);
    const std::string written = path + ".new";
    Scratch scratch(written);
    replace_file(written, bytes);
    const std::optional<StoredFileKind> kind = stored_file_kind(path);
    auto back = read_stored_graph(read_whole_file(written, StoreLimits{}.max_file_bytes));
    if (!deep_equal(root, *back) || (kind && !retrieve_game_file(written, *kind)))
        throw std::runtime_error(path + ": the written file does not read back as the game reads it");
    std::filesystem::rename(written, path);
    scratch.keep();
}

bool report(const std::string& source, const std::vector<std::string>& issues) {
    for (const std::string& i : issues) std::fprintf(stderr, "%s: %s\n", source.c_str(), i.c_str());
    return issues.empty();
}

// The campaign of the source when it is valid and fits a stored campaign file.
Ref<Campaign> compile_checked(const std::string& source) {
    const campaign::CampaignSource parsed = campaign::parse_campaign(campaign::load_source_file(source));
    Ref<Campaign> c = campaign::compile_stored_campaign(parsed);
    const std::vector<std::string> issues = campaign::located_issues(parsed, validate_campaign(*c));
    for (const std::string& i : issues) std::fprintf(stderr, "%s\n", i.c_str());
    if (!issues.empty()) return Ref<Campaign>();
    (void)readable_bytes(*c, campaign::stored_campaign_bytes(*c, parsed), source);
    return c;
}

int run(const std::vector<std::string>& args) {
    if (args.size() == 2 && args[0] == "--dump") {
        auto root = read_stored_graph(read_whole_file(args[1], StoreLimits{}.max_file_bytes));
        std::fputs(graph_text(*root).c_str(), stdout);
        return 0;
    }
    if (args.size() >= 2 && args[0] == "--check") {
        int status = 0;
        for (size_t i = 1; i < args.size(); ++i) {
            if (!compile_checked(args[i])) status = 1;
        }
        return status;
    }
    if (args.size() == 4 && args[0] == "--sprites" && args[2] == "-o") {
        campaign::SpriteLists lists = campaign::build_sprite_lists_file(args[1]);
        if (!report(args[1], campaign::validate_sprite_lists(lists))) return 1;
        const std::filesystem::path folder(args[3]);
        std::filesystem::create_directories(folder);
        store_and_verify(*lists.road, (folder / "road.snf").string(), args[1]);
        store_and_verify(*lists.rail, (folder / "rail.snf").string(), args[1]);
        store_and_verify(*lists.resource, (folder / "resource.snf").string(), args[1]);
        store_and_verify(*lists.unit, (folder / "unit.snf").string(), args[1]);
        return 0;
    }
    if (args.size() == 3 && args[1] == "-o") {
        Ref<Campaign> c = compile_checked(args[0]);
        if (!c) return 1;
        store_and_verify(*c, args[2], args[0]);
        return 0;
    }
    return usage();
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    try {
        return run(args);
    } catch (const qz7::campaign::SourceError& e) {
        std::fprintf(stderr, "%s\n", e.what());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "cgnc: %s\n", e.what());
    }
    return 1;
}
