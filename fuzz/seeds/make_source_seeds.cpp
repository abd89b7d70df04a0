// Writes the seed corpus of the campaign source fuzz target: each campaign source folder given (its
// main.toml and the other .toml files beside it) as one bundle.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "fuzz/source_bundle.h"

namespace {

std::string read_text(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    if (argc < 3) {
        std::fprintf(stderr, "usage: make_source_seeds FOLDER SOURCE_FOLDER...\n");
        return 2;
    }
    const fs::path out = argv[1];
    fs::create_directories(out);
    int written = 0;
    for (int i = 2; i < argc; ++i) {
        const fs::path source = argv[i];
        std::string bundle = read_text(source / qz7::fuzzing::kBundleMain);
        std::vector<fs::path> others;
        for (const auto& entry : fs::directory_iterator(source))
            if (entry.path().extension() == ".toml" && entry.path().filename() != qz7::fuzzing::kBundleMain)
                others.push_back(entry.path());
        std::sort(others.begin(), others.end());
        for (const fs::path& f : others)
            bundle += std::string(qz7::fuzzing::kBundleMarker) + f.filename().string() + "\n" + read_text(f);
        std::ofstream(out / ("source-" + source.filename().string()), std::ios::binary) << bundle;
        ++written;
    }
    std::printf("%d seeds in %s\n", written, out.c_str());
    return 0;
}
