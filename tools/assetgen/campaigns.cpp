#include "tools/assetgen/campaigns.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <set>
#include <stdexcept>

#include "engine/core/deep.h"
#include "engine/records/campaign_validator.h"
#include "engine/store/reader.h"
#include "engine/store/writer.h"
#include "tools/assetgen/output.h"
#include "tools/assetgen/text_files.h"
#include "tools/assetgen/victory_picture.h"
#include "tools/assetgen/victory_text.h"
#include "tools/campaign/compiler.h"

namespace qz7::assetgen {

namespace fs = std::filesystem;

namespace {

// What a customisation folder may hold; anything else beside the main file is campaign source.
const std::set<std::string> kCustomisationEntries{"Bitmaps", "Interface", "Sound", "Media", "localization.txt"};

// The campaign's name becomes a file and a folder name: it must name one entry of the campaigns folder.
void check_file_name(const std::string& name, const fs::path& source) {
    const bool plain = !name.empty() && name != "." && name != ".." && name.front() != ' ' && name.back() != ' ' &&
                       std::none_of(name.begin(), name.end(), [](char c) {
                           return c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20 || c == ':' || c == '*' ||
                                  c == '?' || c == '"' || c == '<' || c == '>' || c == '|';
                       });
    if (!plain) throw std::runtime_error(source.string() + ": the campaign name \"" + name + "\" is not a file name");
}

Bytes file_bytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    Bytes b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in.good() && !in.eof()) throw std::runtime_error("cannot read " + p.string());
    return b;
}

// Copies a file or a folder tree in name order, so two runs write the same files.
void copy_tree(const fs::path& from, const fs::path& to) {
    if (fs::is_directory(from)) {
        fs::create_directories(to);
        std::vector<fs::path> children;
        for (const auto& e : fs::directory_iterator(from)) children.push_back(e.path());
        std::sort(children.begin(), children.end());
        for (const fs::path& c : children) copy_tree(c, to / c.filename());
        return;
    }
    if (!fs::is_regular_file(from)) return;
    const Bytes bytes = file_bytes(from);
    fs::create_directories(to.parent_path());
    std::ofstream out(to, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + to.string());
}

void write_customisation(const fs::path& source_dir, const fs::path& folder) {
    // Written afresh: nothing of an earlier run's folder outlives the sources it came from.
    fs::remove_all(folder);
    fs::create_directories(folder);
    std::vector<fs::path> entries;
    for (const auto& e : fs::directory_iterator(source_dir)) entries.push_back(e.path());
    std::sort(entries.begin(), entries.end());
    for (const fs::path& e : entries) {
        const std::string name = e.filename().string();
        if (fs::is_directory(e) && name.size() > 1 && name.front() == '_') {
            for (const auto& inner : fs::directory_iterator(e)) {
                if (kCustomisationEntries.count(inner.path().filename().string()) ||
                    inner.path().filename() == "campaign.ini") {
                    copy_tree(inner.path(), folder / inner.path().filename());
                }
            }
        } else if (kCustomisationEntries.count(name)) {
            copy_tree(e, folder / name);
        }
    }
    const fs::path ini = source_dir / "campaign.ini";
    if (fs::is_regular_file(ini)) copy_tree(ini, folder / "campaign.ini");
    // Without its "campaign.ini" the selection warns at every start of the campaign.
    if (!fs::exists(folder / "campaign.ini")) write_entry(folder, "campaign.ini", text_bytes(campaign_settings_file(false)));
}

// Whether the campaign's sources hold a victory-conditions picture of their own, beside the main file
// or in a "_" sub-folder.
bool brings_victory_picture(const fs::path& source_dir) {
    const fs::path picture = fs::path("Interface") / "victory_conditions.bmp";
    if (fs::exists(source_dir / picture)) return true;
    for (const auto& e : fs::directory_iterator(source_dir)) {
        const std::string name = e.path().filename().string();
        if (e.is_directory() && name.size() > 1 && name.front() == '_' && fs::exists(e.path() / picture))
            return true;
    }
    return false;
}

}  // namespace

std::vector<WrittenCampaign> write_campaigns(const fs::path& out, const std::string& folder,
                                             const fs::path& sources,
                                             const std::vector<std::string>& country_names) {
    const fs::path campaigns = out / folder;
    fs::create_directories(campaigns);
    std::vector<fs::path> mains;
    if (fs::is_directory(sources)) {
        for (const auto& e : fs::directory_iterator(sources)) {
            if (e.is_directory() && fs::is_regular_file(e.path() / "main.toml")) mains.push_back(e.path() / "main.toml");
        }
    }
    std::sort(mains.begin(), mains.end());

    std::vector<WrittenCampaign> written;
    std::set<std::string> names;
    for (const fs::path& main : mains) {
        // A source error names its file, line and column already.
        Ref<Campaign> c = campaign::compile_campaign_file(main);
        if (const auto issues = validate_campaign(*c); !issues.empty()) {
            throw std::runtime_error(main.string() + ": " + issues.front());
        }
        check_file_name(c->name, main);
        if (!names.insert(c->name).second) throw std::runtime_error(main.string() + ": a second campaign named \"" + c->name + "\"");

        const Bytes bytes = write_stored_graph(*c);
        // The game reads the file through the same reader and checks; a campaign it would refuse is a build error.
        auto back = read_stored_graph(bytes);
        if (!deep_equal(*c, *back)) throw std::runtime_error(main.string() + ": the stored campaign does not read back as written");
        const std::string file_name = c->name + ".cgn";
        write_entry(campaigns, file_name, bytes);
        const fs::path customisation = campaigns / ("_" + c->name);
        write_customisation(main.parent_path(), customisation);
        if (!c->victory_event_list->is_empty() && !brings_victory_picture(main.parent_path()))
            write_entry(customisation, "Interface\\victory_conditions.bmp",
                        encode_bmp_file(victory_conditions_picture(*c, country_names)));
        written.push_back({file_name, main, c->name, victory_condition_lines(*c, country_names)});
    }
    return written;
}

}  // namespace qz7::assetgen
