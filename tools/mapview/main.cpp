// qz7-mapview: draws a campaign's map into a PNG overview.
//   qz7-mapview SOURCE.toml|FILE.cgn -o OUT.png [--cell PIXELS] [--no-units] [--cells X0 Y0 X1 Y1]
// --cells draws only the part of the map from cell (X0, Y0) to cell (X1, Y1), for a closer look.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include "engine/store/reader.h"
#include "engine/store/stored_files.h"
#include "tools/campaign/compiler.h"
#include "tools/campaign/source_error.h"
#include "tools/mapview/map_overview.h"

namespace {

// Returns the exit status for a wrong command line, so callers can write "return usage()".
int usage() {
    std::fprintf(stderr,
                 "usage: qz7-mapview SOURCE.toml|FILE.cgn -o OUT.png [--cell PIXELS] [--no-units] [--cells X0 Y0 X1 Y1]\n");
    return 2;
}

// The suffix alone picks the path, and its case matters: "map.TOML" is read as a stored file. The
// length test keeps a bare ".toml" from counting as a source.
qz7::Ref<qz7::Campaign> load(const std::string& path) {
    if (path.size() > 5 && path.ends_with(".toml")) return qz7::campaign::compile_campaign_file(path);
    auto root = qz7::read_stored_graph(qz7::read_whole_file(path, qz7::StoreLimits{}.max_file_bytes));
    // A stored graph may have another kind of root, such as a sprite list; the cast then gives
    // null and the load is refused.
    auto campaign = std::dynamic_pointer_cast<qz7::Campaign>(root);
    if (!campaign) throw std::runtime_error(path + " holds no campaign");
    return qz7::Ref<qz7::Campaign>(campaign);
}

}  // namespace

int main(int argc, char** argv) {
    std::string input, output;
    qz7::mapview::OverviewOptions options;
    int window[4] = {0, 0, 0, 0};
    bool cropped = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // An option without enough values after it fails this bound, falls through to the last
        // branch and ends in usage().
        if (a == "-o" && i + 1 < argc) {
            output = argv[++i];
        } else if (a == "--cell" && i + 1 < argc) {
            options.cell = std::atoi(argv[++i]);
            // atoi turns text that is no number into 0, which this range refuses as well.
            if (options.cell < 4 || options.cell > 64) return usage();
        } else if (a == "--cells" && i + 4 < argc) {
            // The values are taken as they come, negative ones included; crop_cells clamps the
            // window to the image.
            for (int k = 0; k < 4; ++k) window[k] = std::atoi(argv[++i]);
            cropped = true;
        } else if (a == "--no-units") {
            options.units = false;
        } else if (input.empty() && !a.starts_with("-")) {
            input = a;
        } else {
            return usage();
        }
    }
    if (input.empty() || output.empty()) return usage();
    try {
        auto image = qz7::mapview::render_overview(*load(input), options);
        // Cropping works on the finished picture, so cells at the window's rim keep the borders
        // and coasts they have in the full map. It needs the same options, since the cell size
        // locates the window.
        if (cropped) image = qz7::mapview::crop_cells(image, options, window[0], window[1], window[2], window[3]);
        qz7::mapview::write_png(image, output);
    } catch (const qz7::campaign::SourceError& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "qz7-mapview: %s\n", e.what());
        return 1;
    }
    return 0;
}
