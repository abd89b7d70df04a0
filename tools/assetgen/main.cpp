// qz7-assetgen: writes the program folder.
//   qz7-assetgen --out DIR [--data DIR] [--screen WxH] [--depth N] [--national-rows N] [--test-profile]
//   qz7-assetgen --preview PICTURE OUT.png [WxH+X+Y]   (a PNG of a generated picture, or a part of it)
//   qz7-assetgen --icons OUT.cpp   (the program's icons as a source to link in; rewritten only on change)
#include <chrono>
#include <cstdio>
#include <cstring>
#include <exception>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/gfx/bitmap.h"
#include "tools/assetgen/generate.h"
#include "tools/assetgen/icons.h"

namespace {
// Runs after main has counted at least four arguments, so argv[2] and argv[3] exist; argv[4], the
// crop, may be left out, and then the whole picture is written.
int preview(int argc, char** argv) {
    using namespace qz7::assetgen;
    const Bitmap picture = plat::gfx::load_image_file(argv[2]);
    int w = picture.width(), h = picture.height(), x = 0, y = 0;
    // All four numbers must be read: "64x32+8+4" gives 4 and passes, while "64x32" alone gives 2
    // and is refused.
    if (argc > 4 && std::sscanf(argv[4], "%dx%d+%d+%d", &w, &h, &x, &y) != 4)
        throw std::runtime_error("crop takes WxH+X+Y");
    Bitmap part(w, h);
    part.copy_from(picture, -x, -y);
    write_entry(".", argv[3], encode_png_file(part));
    return 0;
}

int icons(const char* path) {
    const std::string source = qz7::assetgen::program_icons_source();
    std::ifstream in(path, std::ios::binary);
    // An equal file is left untouched, so its time stamp stays and a build that depends on it has
    // nothing to redo.
    if (in && std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()) == source) return 0;
    in.close();
    std::ofstream out(path, std::ios::binary);
    out << source;
    // Output is buffered, so an error such as a full disk may show only at the flush; without it
    // the program would report success.
    if (!out.flush()) throw std::runtime_error(std::string("cannot write ") + path);
    return 0;
}
}  // namespace

int main(int argc, char** argv) {
    using namespace qz7::assetgen;
    GenerateOptions options;
#ifdef QZ7_DATA_DIR
    // Set before the arguments are read, so that --data replaces it.
    options.data_dir = QZ7_DATA_DIR;
#endif
    // Whatever throws a standard exception below, std::stoi on a word that is no number included,
    // ends as one line on stderr and exit code 1.
    try {
        if (argc >= 4 && std::strcmp(argv[1], "--preview") == 0) return preview(argc, argv);
        if (argc == 3 && std::strcmp(argv[1], "--icons") == 0) return icons(argv[2]);
        for (int i = 1; i < argc; ++i) {
            const std::string arg = argv[i];
            // Takes the next argument and moves i past it, so that the loop does not read the DIR
            // of "--out DIR" as an option.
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
        // Checked after the whole command line and before generating, so a bad value stops the run
        // before the program folder is begun.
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
