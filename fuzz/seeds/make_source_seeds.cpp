// Writes the seed corpus of the campaign source fuzz target: each campaign source folder given (its
// main.toml and the other .toml files beside it) as one bundle, and the script-kind variants of
// script_kinds.h: each kind alone, small and quick to run, and all of them together.
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "fuzz/seeds/script_kinds.h"

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    if (argc < 3) {
        std::fprintf(stderr,
                     "usage: make_source_seeds FOLDER [SOURCE_FOLDER...] [--script-kinds KINDS BASE]\n");
        return 2;
    }
    const fs::path out = argv[1];
    fs::create_directories(out);
    int written = 0;
    for (const auto& source : qz7::fuzzing::sources_of_arguments(argc, argv, true)) {
        std::ofstream(out / ("source-" + source.name), std::ios::binary)
            << qz7::fuzzing::bundle_of(source.files);
        ++written;
    }
    std::printf("%d seeds in %s\n", written, out.c_str());
    return 0;
}
