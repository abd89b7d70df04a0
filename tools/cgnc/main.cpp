// cgnc: compiles campaign sources into stored campaign files and builds the stored sprite lists.
//   cgnc SOURCE -o FILE.cgn        compile, validate, store, and read the file back to compare
//   cgnc --check SOURCE...         compile and validate only
//   cgnc --sprites SOURCE -o DIR   the stored sprite lists road.snf, rail.snf, resource.snf, unit.snf
//   cgnc --dump FILE               a stored file (campaign, sprite list or saved game) as readable text
// Exit status 0 on success, 1 when a source or file is refused, 2 for a wrong command line.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/deep.h"
#include "engine/records/campaign_validator.h"
#include "engine/store/reader.h"
#include "engine/store/stored_files.h"
#include "engine/store/text_form.h"
#include "engine/store/writer.h"
#include "tools/campaign/compiler.h"
#include "tools/campaign/source_error.h"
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

// Stores the graph and reads the file back as the game will: the result must be the same graph.
void store_and_verify(Object& root, const std::string& path) {
    const std::vector<uint8_t> bytes = write_stored_graph(root);
    replace_file(path, bytes);
    auto back = read_stored_graph(read_whole_file(path, StoreLimits{}.max_file_bytes));
    if (!deep_equal(root, *back)) throw std::runtime_error("the stored file does not read back as written");
}

bool report(const std::string& source, const std::vector<std::string>& issues) {
    for (const std::string& i : issues) std::fprintf(stderr, "%s: %s\n", source.c_str(), i.c_str());
    return issues.empty();
}

Ref<Campaign> compile_checked(const std::string& source) {
    Ref<Campaign> c = campaign::compile_campaign_file(source);
    if (!report(source, validate_campaign(*c))) return Ref<Campaign>();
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
        store_and_verify(*lists.road, (folder / "road.snf").string());
        store_and_verify(*lists.rail, (folder / "rail.snf").string());
        store_and_verify(*lists.resource, (folder / "resource.snf").string());
        store_and_verify(*lists.unit, (folder / "unit.snf").string());
        return 0;
    }
    if (args.size() == 3 && args[1] == "-o") {
        Ref<Campaign> c = compile_checked(args[0]);
        if (!c) return 1;
        store_and_verify(*c, args[2]);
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
