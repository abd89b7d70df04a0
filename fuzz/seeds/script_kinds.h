#pragma once
// Campaign source folders as the seed makers take them, and the variants of a small campaign that
// carry one script of every kind (script_kinds.toml): the validator has rules for each kind, which a
// fuzz target reaches only from a seed that has a script of that kind.
//
// usage of both seed makers: FOLDER [SOURCE_FOLDER...] [--script-kinds KINDS_FILE BASE_FOLDER]
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "fuzz/source_bundle.h"

namespace qz7::fuzzing {

using SourceFiles = std::map<std::string, std::string>;

inline std::string read_text(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "cannot read %s\n", path.c_str());
        std::exit(1);
    }
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The main file and every other .toml file of a source folder.
inline SourceFiles read_source_folder(const std::filesystem::path& folder) {
    SourceFiles files;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().extension() == ".toml")
            files[entry.path().filename().string()] = read_text(entry.path());
    return files;
}

// The files as one bundle: the main file, then the others in name order.
inline std::string bundle_of(const SourceFiles& files) {
    std::string bundle = files.count(kBundleMain) ? files.at(kBundleMain) : "";
    for (const auto& [name, text] : files)
        if (name != kBundleMain) bundle += std::string(kBundleMarker) + name + "\n" + text;
    return bundle;
}

struct NamedSource {
    std::string name;
    SourceFiles files;
};

// The base folder once with every script of the kinds file added to the base's "scripts.toml", and,
// when `each` is set, once for each of them alone.
inline std::vector<NamedSource> script_kind_variants(const std::filesystem::path& kinds_file,
                                                     const std::filesystem::path& base_folder, bool each) {
    const SourceFiles base = read_source_folder(base_folder);
    if (!base.count("scripts.toml")) {
        std::fprintf(stderr, "%s has no scripts.toml\n", base_folder.c_str());
        std::exit(1);
    }
    std::map<std::string, std::string> kinds = split_source_bundle(read_text(kinds_file));
    kinds.erase(kBundleMain);  // the comment above the first script
    std::vector<NamedSource> out;
    NamedSource every{"every-kind", base};
    for (const auto& [kind, script] : kinds) {
        NamedSource one{"kind-" + kind, base};
        one.files["scripts.toml"] += "\n" + script;
        every.files["scripts.toml"] += "\n" + script;
        if (each) out.push_back(std::move(one));
    }
    out.push_back(std::move(every));
    return out;
}

// The campaign sources the arguments after the output folder name, under their folder names; the
// script kinds each alone too when `each_kind` is set.
inline std::vector<NamedSource> sources_of_arguments(int argc, char** argv, bool each_kind) {
    std::vector<NamedSource> out;
    for (int i = 2; i < argc; ++i) {
        if (std::strcmp(argv[i], "--script-kinds") == 0) {
            if (i + 2 >= argc) {
                std::fprintf(stderr, "--script-kinds needs the kinds file and the base folder\n");
                std::exit(2);
            }
            for (NamedSource& v : script_kind_variants(argv[i + 1], argv[i + 2], each_kind))
                out.push_back(std::move(v));
            i += 2;
            continue;
        }
        out.push_back({std::filesystem::path(argv[i]).filename().string(), read_source_folder(argv[i])});
    }
    return out;
}

}  // namespace qz7::fuzzing
