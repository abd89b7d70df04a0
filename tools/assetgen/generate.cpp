/*
 * Builds the program folder in one pass: the text source is checked first, then a list of entry
 * names is gathered and a single lambda turns each name into bytes by its folder prefix. Map
 * sheets are started ahead of that as shared futures, which the lambda waits on when a bitmap
 * entry needs one. The campaigns follow the listed files, then the trailer and last the manual,
 * which needs the victory lines that writing the campaigns returns. A failure at any stage throws
 * and ends the run, leaving what was already written in place.
 */
#include "tools/assetgen/generate.h"

#include <algorithm>
#include <future>
#include <map>
#include <stdexcept>
#include <vector>

#include "app/localization_text.h"
#include "app/support_files.h"
#include "tools/assetgen/campaigns.h"
#include "tools/assetgen/interface_art.h"
#include "tools/assetgen/manual.h"
#include "tools/assetgen/map_sheets.h"
#include "tools/assetgen/sounds.h"
#include "tools/assetgen/trailer.h"
#include "tools/assetgen/victory_text.h"

namespace qz7::assetgen {

namespace {

bool starts_with(std::string_view s, std::string_view p) { return s.substr(0, p.size()) == p; }
// The size test comes first because the subtraction would otherwise wrap around for a short string
// and make substr throw.
bool ends_with(std::string_view s, std::string_view p) {
    return s.size() >= p.size() && s.substr(s.size() - p.size()) == p;
}
// Cuts at the last backslash, so "Interface\A\switch_on.bmp" gives "switch_on.bmp". The result is
// a view into entry and must not outlive it.
std::string_view file_name(std::string_view entry) {
    const size_t slash = entry.rfind('\\');
    return slash == std::string_view::npos ? entry : entry.substr(slash + 1);
}

}  // namespace

GenerateSummary generate_program_folder(const GenerateOptions& options) {
    const TextTable texts = read_text_source((options.data_dir / "text" / "localization_en.txt").string());
    const auto problems = text_table_problems(texts);
    if (!problems.empty()) throw std::runtime_error("localization texts: " + problems.front());

    std::vector<std::string> entries;
    for (const std::string& e : ApplicationSupportFileInfo().support_file_list()) entries.push_back(e);
    for (const std::string& e : ApplicationSupportFileInfo::fixed_path_files()) entries.push_back(e);

    // The sheets are the bulk of the work; they are painted in parallel, each from its own description.
    std::map<std::string, std::shared_future<Bitmap>> sheets;
    {
        const auto specs = map_sheets(options.national_tile_rows);
        std::map<std::string, SheetSpec> by_name;
        for (const SheetSpec& s : specs) by_name.emplace(s.name, s);
        std::map<std::string, std::shared_future<Bitmap>> painted;
        // Each task copies its spec, since specs goes out of scope at the end of this block while
        // painting may still be running.
        for (const SheetSpec& s : specs)
            if (s.paint)
                painted.emplace(s.name, std::async(std::launch::async, [s] { return build_sheet(s); }).share());
        // A second loop, so that a twin may stand anywhere in the list. The twin must itself have
        // a painter: painted.at throws for one that is only derived.
        for (const SheetSpec& s : specs) {
            std::shared_future<Bitmap> source = s.paint ? painted.at(s.name) : painted.at(s.twin);
            // Deferred, so the derivation runs in the thread that first asks for the sheet, and
            // not at all if no entry does. It works on a copy because several sheets can share one
            // source.
            sheets.emplace(s.name, std::async(std::launch::deferred, [source, d = s.derivation] {
                                       Bitmap b = source.get();
                                       if (d == Derivation::light) return lightened(b, 35);
                                       if (d == Derivation::mirrored) return mirrored(b);
                                       // Key-coloured pixels stay as they are, which keeps the
                                       // outline; all others become one dark grey.
                                       if (d == Derivation::silhouette)
                                           for (uint32_t& p : b.pixels())
                                               if (p != key_color) p = rgb(30, 30, 30);
                                       return b;
                                   }).share());
        }
    }

    // Runs on several threads at once, so it may only read what it captures by reference.
    auto produce = [&](const std::string& entry) -> Bytes {
        const std::string_view name = file_name(entry);
        if (starts_with(entry, "Bitmaps\\")) {
            const auto it = sheets.find(std::string(name));
            if (it == sheets.end()) throw std::runtime_error("no sheet for " + entry);
            return encode_bmp_file(it->second.get());
        }
        if (starts_with(entry, "Interface\\")) {
            // The set has to come from the full entry, because name has already lost the A or B
            // folder.
            const SkinSet set = starts_with(entry, "Interface\\A\\")   ? SkinSet::allied
                                : starts_with(entry, "Interface\\B\\") ? SkinSet::axis
                                                                       : SkinSet::plain;
            if (auto bytes = interface_file(name, set)) return *bytes;
            throw std::runtime_error("no picture for " + entry);
        }
        if (starts_with(entry, "Sound\\")) {
            if (auto samples = synthesize_sound(name)) return encode_wav_file(*samples);
            throw std::runtime_error("no sound for " + entry);
        }
        if (starts_with(entry, "Snf\\")) return stored_sprite_list_file(entry, options.data_dir);
        if (starts_with(entry, "Inf\\") || starts_with(entry, "Templates\\")) return text_bytes(info_file(entry));
        if (entry == "localization.txt") return text_bytes(localization_file(texts));
        if (entry == "qz7.ini") return text_bytes(settings_file(options.settings));
        // The runtime-library names are only checked for presence.
        if (ends_with(entry, ".dll")) return {};
        throw std::runtime_error("no producer for support file " + entry);
    };

    GenerateSummary summary;
    // Files are written in parallel batches; each file's bytes depend only on its own entry.
    const size_t batch = 16;
    for (size_t i = 0; i < entries.size(); i += batch) {
        std::vector<std::future<Bytes>> jobs;
        for (size_t j = i; j < std::min(entries.size(), i + batch); ++j)
            jobs.push_back(std::async(std::launch::async, produce, entries[j]));
        // Results are collected in entry order on this thread, so the writes and the totals need
        // no lock. With 40 entries the batches hold 16, 16 and 8. A producer's exception
        // resurfaces at get().
        for (size_t j = 0; j < jobs.size(); ++j) {
            const Bytes bytes = jobs[j].get();
            write_entry(options.out, entries[i + j], bytes);
            ++summary.files;
            summary.bytes += bytes.size();
        }
    }
    const std::vector<std::string> country_names = country_names_of(texts);
    const auto campaigns = write_campaigns(
        options.out, texts.at("#CAMPAIGNS="),
        options.campaigns_dir.empty() ? options.data_dir / "campaigns" : options.campaigns_dir,
        country_names);
    // Campaign files are counted here only, not in files or bytes.
    summary.campaigns = static_cast<int>(campaigns.size());
    const Bytes trailer = trailer_avi_file();
    write_entry(options.out, "Movie\\trailer.avi", trailer);
    ++summary.files;
    summary.bytes += trailer.size();
    // The manual's campaign chapter tells the victories of the campaign it describes.
    const auto described = std::find_if(campaigns.begin(), campaigns.end(),
                                        [](const WrittenCampaign& c) { return c.name == kManualCampaign; });
    if (described == campaigns.end())
        throw std::runtime_error(std::string("the manual's campaign ") + kManualCampaign +
                                 " is not among the campaigns");
    // With data_dir "proj/data" the default picture folder is "proj/docs/screenshots".
    const std::string manual =
        manual_pdf({&texts,
                    options.screenshots_dir.empty() ? options.data_dir.parent_path() / "docs" / "screenshots"
                                                    : options.screenshots_dir,
                    described->victory_lines});
    write_entry(options.out, "Manuals\\Manual.pdf", text_bytes(manual));
    ++summary.files;
    summary.bytes += manual.size();
    return summary;
}

}  // namespace qz7::assetgen
