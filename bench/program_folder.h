#pragma once
// The program folder of a benchmark run: a copy of the generated one (QZ7_GAME_DIR) in a scratch
// folder, made the working folder at the first use, as the program's own folder is, and removed at
// exit.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace qz7::bench {

inline const std::filesystem::path& program_folder() {
    namespace fs = std::filesystem;
    // Kept for the whole run and never destroyed: the handler that removes the copy at exit runs after
    // the static objects registered later than itself are gone.
    static const fs::path* const folder = [] {
        auto* p = new fs::path(fs::temp_directory_path() / ("qz7_bench_" + std::to_string(::getpid())));
        fs::remove_all(*p);
        fs::copy(QZ7_GAME_DIR, *p, fs::copy_options::recursive);
        fs::current_path(*p);
        std::atexit([] {
            std::error_code ec;
            fs::current_path(fs::temp_directory_path(), ec);
            fs::remove_all(program_folder(), ec);
        });
        return p;
    }();
    return *folder;
}

}  // namespace qz7::bench
