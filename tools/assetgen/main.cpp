// qz7-assetgen: writes the program folder.
//   qz7-assetgen --out DIR [--data DIR] [--screen WxH] [--depth N] [--national-rows N] [--test-profile]
#include <chrono>
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>

#include "tools/assetgen/generate.h"

int main(int argc, char** argv) {
    using namespace qz7::assetgen;
    GenerateOptions options;
#ifdef QZ7_DATA_DIR
    options.data_dir = QZ7_DATA_DIR;
#endif
    try {
        for (int i = 1; i < argc; ++i) {
            const std::string arg = argv[i];
            auto value = [&]() -> std::string {
                if (i + 1 >= argc) throw std::runtime_error(arg + " needs a value");
                return argv[++i];
            };
            if (arg == "--out") options.out = value();
            else if (arg == "--data") options.data_dir = value();
            else if (arg == "--screen") {
                const std::string v = value();
                if (std::sscanf(v.c_str(), "%dx%d", &options.settings.screen_width, &options.settings.screen_height) != 2)
                    throw std::runtime_error("--screen takes WIDTHxHEIGHT");
            } else if (arg == "--depth") options.settings.bit_depth = std::stoi(value());
            else if (arg == "--national-rows") options.national_tile_rows = std::stoi(value());
            else if (arg == "--test-profile") options.settings.test_profile = true;
            else throw std::runtime_error("unknown argument " + arg);
        }
        if (options.out.empty()) throw std::runtime_error("--out DIR is required");
        if (options.national_tile_rows < 1 || options.national_tile_rows > 65)
            throw std::runtime_error("--national-rows takes 1 to 65");
        const auto start = std::chrono::steady_clock::now();
        const GenerateSummary s = generate_program_folder(options);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::printf("qz7-assetgen: %d files, %.1f MB in %.1f s -> %s\n", s.files, s.bytes / 1048576.0, seconds,
                    options.out.string().c_str());
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "qz7-assetgen: %s\n", e.what());
        return 1;
    }
}
