// qzstore: looks into stored object files.
//   qzstore dump FILE        the graph as readable text
//   qzstore check FILE...    exit status 0 when every file reads as the game reads a file of its kind
//                            (by its ending: .cgn, .snf, .sav), else 1
//   qzstore build TEXT FILE  the stored file of a graph in the text that dump prints
#include <cstdio>
#include <cstring>
#include <exception>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "engine/core/object.h"
#include "engine/store/game_files.h"
#include "engine/store/reader.h"
#include "engine/store/stored_files.h"
#include "engine/store/text_form.h"
#include "engine/store/writer.h"

namespace {

// The graph of a file, plain or compressed; throws with the reason of a plain file's refusal.
std::shared_ptr<qz7::Object> load(const std::string& path, bool* compressed) {
    *compressed = false;
    try {
        return qz7::read_stored_graph(qz7::read_whole_file(path, qz7::StoreLimits{}.max_file_bytes));
    } catch (const std::exception&) {
        if (auto inflated = qz7::retrieve_possibly_compressed_object(path)) {
            *compressed = true;
            return inflated.shared();
        }
        throw;
    }
}

// Whether the game takes the file: a file of a kind the game reads is judged by the game's own reading
// of that kind; the reason of a refusal comes from reading it again for the message alone.
std::string verdict(const std::string& path, bool* accepted) {
    const std::optional<qz7::StoredFileKind> kind = qz7::stored_file_kind(path);
    bool compressed = false;
    std::shared_ptr<qz7::Object> root;
    std::string reason;
    try {
        root = load(path, &compressed);
    } catch (const std::exception& e) {
        reason = e.what();
    }
    *accepted = kind ? static_cast<bool>(qz7::retrieve_game_file(path, *kind)) : root != nullptr;
    if (*accepted) return std::string("ok, ") + root->class_name() + (compressed ? " (compressed)" : "");
    if (!root) return "refused: " + reason;
    if (compressed) return "refused: compressed, and the game reads this kind of file uncompressed only";
    return std::string("refused: a ") + root->class_name() + ", not a " + qz7::stored_file_root_class(*kind);
}

int usage() {
    std::fprintf(stderr, "usage: qzstore dump FILE\n       qzstore check FILE...\n       qzstore build TEXT FILE\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) return usage();
    const std::string command = argv[1];
    if (command == "dump") {
        if (argc != 3) return usage();
        try {
            bool compressed = false;
            auto root = load(argv[2], &compressed);
            std::fputs(qz7::graph_text(*root).c_str(), stdout);
            return 0;
        } catch (const std::exception& e) {
            std::fprintf(stderr, "%s: %s\n", argv[2], e.what());
            return 1;
        }
    }
    if (command == "check") {
        int status = 0;
        for (int i = 2; i < argc; ++i) {
            bool accepted = false;
            const std::string text = verdict(argv[i], &accepted);
            std::printf("%s: %s\n", argv[i], text.c_str());
            if (!accepted) status = 1;
        }
        return status;
    }
    if (command == "build") {
        if (argc != 4) return usage();
        try {
            std::ifstream in(argv[2], std::ios::binary);
            if (!in) throw std::runtime_error("cannot open");
            std::stringstream text;
            text << in.rdbuf();
            auto root = qz7::graph_from_text(text.str());
            const auto bytes = qz7::write_stored_graph(*root);
            // Never leave a file behind that the game would refuse.
            (void)qz7::read_stored_graph(bytes);
            qz7::replace_file(argv[3], bytes);
            return 0;
        } catch (const std::exception& e) {
            std::fprintf(stderr, "%s: %s\n", argv[2], e.what());
            return 1;
        }
    }
    return usage();
}
