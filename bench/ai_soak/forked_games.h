#pragma once
// The soak's games in processes of their own: the seeds a run plays, how many at once, and the runner
// that forks one child per seed and reads back what each wrote.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace qz7::bench {

// QZ7_SOAK_SEEDS ("1-20", "3,7,21-40"), or 1 to `count` without it.
inline std::vector<int32_t> soak_seeds(int32_t count) {
    const char* listed = std::getenv("QZ7_SOAK_SEEDS");
    std::vector<int32_t> seeds;
    if (!listed || !*listed) {
        for (int32_t s = 1; s <= count; ++s) seeds.push_back(s);
        return seeds;
    }
    std::istringstream in(listed);
    for (std::string part; std::getline(in, part, ',');) {
        const size_t dash = part.find('-');
        const int32_t first = std::atoi(part.substr(0, dash).c_str());
        const int32_t last = dash == std::string::npos ? first : std::atoi(part.substr(dash + 1).c_str());
        for (int32_t s = first; s <= last; ++s) seeds.push_back(s);
    }
    return seeds;
}

// QZ7_SOAK_JOBS, or `fallback` without it.
inline int32_t soak_jobs(int32_t fallback) {
    const char* jobs = std::getenv("QZ7_SOAK_JOBS");
    return jobs && std::atoi(jobs) > 0 ? std::atoi(jobs) : fallback;
}

// Each seed in a child process of its own, `jobs` at once, in a temporary folder named after `tag`:
// the child writes what play(seed) returns to a file and exits. As each child ends, read(seed, text,
// failure) makes its result: text is what the child wrote, or null when it wrote nothing or failed,
// and failure says why a result is missing ("no process could be started for it", "its process ended
// without a result (status N)"). The results come back in the order of their seeds.
template <class Result, class Play, class Read>
std::vector<Result> play_in_children(const std::vector<int32_t>& seeds, int32_t jobs, const char* tag, Play&& play,
                                     Read&& read) {
    namespace fs = std::filesystem;
    std::string folder = (fs::temp_directory_path() / (std::string(tag) + "_XXXXXX")).string();
    if (!mkdtemp(folder.data())) return {};
    const auto file_of = [&](int32_t seed) { return fs::path(folder) / ("seed_" + std::to_string(seed)); };
    std::map<pid_t, int32_t> running;
    std::map<int32_t, Result> done;
    size_t next = 0;
    while (next < seeds.size() || !running.empty()) {
        while (int32_t(running.size()) < jobs && next < seeds.size()) {
            const int32_t seed = seeds[next++];
            std::fflush(nullptr);
            const pid_t pid = fork();
            if (pid == 0) {
                const std::string text = play(seed);
                std::ofstream(file_of(seed), std::ios::binary) << text;
                std::exit(0);
            }
            if (pid < 0) {
                done[seed] = read(seed, static_cast<const std::string*>(nullptr), "no process could be started for it");
                continue;
            }
            running[pid] = seed;
        }
        if (running.empty()) continue;
        int status = 0;
        const pid_t ended = waitpid(-1, &status, 0);
        if (ended < 0) break;
        const auto it = running.find(ended);
        if (it == running.end()) continue;
        const int32_t seed = it->second;
        running.erase(it);
        std::ifstream in(file_of(seed), std::ios::binary);
        const bool wrote = WIFEXITED(status) && WEXITSTATUS(status) == 0 && in;
        std::string text;
        if (wrote) {
            std::stringstream all;
            all << in.rdbuf();
            text = all.str();
        }
        done[seed] = read(seed, wrote ? &text : nullptr,
                          "its process ended without a result (status " + std::to_string(status) + ")");
    }
    std::error_code ec;
    fs::remove_all(folder, ec);
    std::vector<Result> out;
    for (auto& [seed, r] : done) out.push_back(std::move(r));
    return out;
}

}  // namespace qz7::bench
