/*
 * Reads a campaign source and the files it includes into one Node tree. load_into parses a file
 * with toml++, converts it, merges it into the shared root and only then loads its includes in
 * listed order, so a file's own entries precede those it brings in. The entry points differ in the
 * reader they supply and in whether includes are allowed. LoadState carries the open chain and the
 * names already loaded through the recursion. Values that clash, files named twice and texts the
 * game cannot hold end the load with a SourceError.
 */
#include "tools/campaign/source_loader.h"

#include <algorithm>
#include <cstdio>

#include <fstream>
#include <set>
#include <sstream>
#include <toml++/toml.h>
#include <vector>

#include "engine/core/failure.h"

namespace qz7::campaign {
namespace {

SourceLocation location_of(const toml::source_region& region, const std::string& file) {
    return SourceLocation{file, static_cast<int>(region.begin.line), static_cast<int>(region.begin.column)};
}

// The game's texts are Windows-1252, the sources UTF-8 (which the TOML reader has checked): each
// character goes to its one byte, and a character the code page has no byte for is refused at the text.
std::string windows_1252(std::string_view utf8, const SourceLocation& where) {
    // U+0152 and the others of the bytes 0x80..0x9F; the rest of that range has no character.
    static constexpr std::pair<char32_t, unsigned char> kHigh[] = {
        {0x20AC, 0x80}, {0x201A, 0x82}, {0x0192, 0x83}, {0x201E, 0x84}, {0x2026, 0x85}, {0x2020, 0x86},
        {0x2021, 0x87}, {0x02C6, 0x88}, {0x2030, 0x89}, {0x0160, 0x8A}, {0x2039, 0x8B}, {0x0152, 0x8C},
        {0x017D, 0x8E}, {0x2018, 0x91}, {0x2019, 0x92}, {0x201C, 0x93}, {0x201D, 0x94}, {0x2022, 0x95},
        {0x2013, 0x96}, {0x2014, 0x97}, {0x02DC, 0x98}, {0x2122, 0x99}, {0x0161, 0x9A}, {0x203A, 0x9B},
        {0x0153, 0x9C}, {0x017E, 0x9E}, {0x0178, 0x9F}};
    std::string out;
    out.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        // The lead byte alone gives the length, which relies on valid UTF-8. For the bytes C3 A9,
        // the lead gives length 2 and the bits 0x03, and (0x03 << 6) | 0x29 makes 0xE9, which goes
        // out as that single byte.
        const size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        // Keeps the loop below from reading past the end of the text.
        if (i + length > utf8.size()) throw SourceError(where, "the text is not UTF-8");
        char32_t c = length == 1 ? lead : length == 2 ? lead & 0x1F : length == 3 ? lead & 0x0F : lead & 0x07;
        for (size_t k = 1; k < length; ++k) c = (c << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        i += length;
        // In these two ranges the code page and Unicode agree. U+0080 to U+009F fall through to
        // the table, are not listed there, and so are refused.
        if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
            out += static_cast<char>(c);
            continue;
        }
        // The euro sign, E2 82 AC, decodes to 0x20AC and is written as the byte 0x80.
        const auto found = std::find_if(std::begin(kHigh), std::end(kHigh), [&](const auto& p) { return p.first == c; });
        if (found == std::end(kHigh)) {
            char code[16];
            std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
            throw SourceError(where, std::string("the text holds the character ") + code +
                                         ", which the game's texts (Windows-1252) cannot hold");
        }
        out += static_cast<char>(found->second);
    }
    return out;
}

// Recurses through tables and arrays, giving each node its own place so that later checks can
// point at the exact value.
Node convert(const toml::node& n, const std::string& file) {
    Node out;
    out.where = location_of(n.source(), file);
    if (auto t = n.as_table()) {
        out.kind = Node::Kind::Table;
        for (const auto& [key, value] : *t) {
            out.fields.emplace_back(std::string(key.str()), convert(value, file));
        }
        // toml++ keeps tables in key order; the author's order is the one worth keeping.
        std::stable_sort(out.fields.begin(), out.fields.end(), [](const auto& a, const auto& b) {
            // Node keeps the place of the value, not of the key, so that is what is compared.
            // Sorting happens per file, before merging, so line numbers of different files are
            // never mixed.
            return std::pair(a.second.where.line, a.second.where.column) <
                   std::pair(b.second.where.line, b.second.where.column);
        });
    } else if (auto a = n.as_array()) {
        out.kind = Node::Kind::Array;
        for (const toml::node& item : *a) out.items.push_back(convert(item, file));
    } else if (auto s = n.as_string()) {
        out.kind = Node::Kind::Text;
        out.text = windows_1252(s->get(), out.where);
        out.end_line = static_cast<int>(n.source().end.line);
    } else if (auto i = n.as_integer()) {
        out.kind = Node::Kind::Integer;
        out.integer = i->get();
    } else if (auto f = n.as_floating_point()) {
        out.kind = Node::Kind::Real;
        out.real = f->get();
    } else if (auto b = n.as_boolean()) {
        out.kind = Node::Kind::Boolean;
        out.boolean = b->get();
    } else if (auto d = n.as_date()) {
        out.kind = Node::Kind::Date;
        try {
            // Date reports a bad date as an engine failure, which knows no place; it is turned
            // into a SourceError here so that the message names one.
            out.date = Date::make(d->get().year, d->get().month, d->get().day);
        } catch (const RuntimeFailure&) {
            throw SourceError(out.where, "invalid date");
        }
    } else {
        // What remains are TOML's time and date-time values.
        throw SourceError(out.where, "times of day are not used in campaign sources; write a date");
    }
    return out;
}

Node parse_one(std::string_view text, const std::string& file) {
    try {
        toml::table table = toml::parse(text, file);
        Node root = convert(table, file);
        // Gives the whole file a definite place, its first character, for messages that concern no
        // single value.
        root.where = SourceLocation{file, 1, 1};
        return root;
    } catch (const toml::parse_error& e) {
        // Only toml++ errors are translated; a SourceError thrown by convert already has its place
        // and passes through.
        throw SourceError(location_of(e.source(), file), std::string(e.description()));
    }
}

bool all_tables(const Node& n) {
    // An empty array does not count, so a list given empty in one file and filled in another is a
    // clash and not a join.
    if (!n.is_array() || n.items.empty()) return false;
    for (const Node& i : n.items) {
        if (!i.is_table()) return false;
    }
    return true;
}

// Nothing already in the target is overwritten. If one file gives a table with a = 1 and another
// the same table with b = 2, the result holds both; a second a would be an error at the later
// place that names the earlier one. Arrays made up of tables are joined, with the later file's
// items at the end.
void merge_into(Node& target, Node&& source) {
    for (auto& [key, value] : source.fields) {
        Node* existing = target.find(key);
        if (!existing) {
            target.fields.emplace_back(key, std::move(value));
        } else if (existing->is_table() && value.is_table()) {
            merge_into(*existing, std::move(value));
        } else if (all_tables(*existing) && all_tables(value)) {
            for (Node& item : value.items) existing->items.push_back(std::move(item));
        } else {
            value.fail("'" + shown_text(key) + "' is already given at " + existing->where.text());
        }
    }
}

// Joins an include path to the folder of the including file, refusing anything that could leave
// the main file's folder.
std::string resolve_include(const Node& path_node, const std::string& including_file) {
    const std::string& path = path_node.as_text();
    std::filesystem::path p(path);
    // The root tests are needed beside is_absolute: on Windows "C:x" and "/x" are rooted in part,
    // yet not absolute.
    if (path.empty() || p.is_absolute() || p.has_root_name() || p.has_root_directory()) {
        path_node.fail("include path must be relative to the including file: '" + path + "'");
    }
    for (const auto& part : p) {
        // Refuses ".." in any position, even where a later part would lead back inside.
        if (part == "..") path_node.fail("include path may not leave the campaign folder: '" + path + "'");
    }
    std::filesystem::path folder = std::filesystem::path(including_file).parent_path();
    // Normalizing gives a file one spelling, which the cycle and repeat checks compare as text.
    // From "maps/west.toml", the include "./units.toml" becomes "maps/units.toml".
    return (folder / p).lexically_normal().generic_string();
}

struct LoadState {
    // Held by reference, so the reader must outlive the whole load.
    const SourceFileReader& read_file;
    bool allow_includes;
    std::vector<std::string> chain;  // the files being read, outermost first
    std::set<std::string> loaded;
};

void load_into(Node& root, const std::string& file, const SourceLocation& included_at, LoadState& state) {
    // Must come before the check on loaded: a file in the chain is in that set too, and a cycle
    // would otherwise be reported as a mere repeat.
    for (const std::string& f : state.chain) {
        if (f == file) throw SourceError(included_at, "include cycle through '" + file + "'");
    }
    // A file may be included once in the whole load, even from two different branches, since its
    // values would clash or its list items be doubled.
    if (!state.loaded.insert(file).second) throw SourceError(included_at, "'" + file + "' is already included");
    const SourceFileReader& read_file = state.read_file;
    const bool allow_includes = state.allow_includes;
    auto& chain = state.chain;
    std::optional<std::string> text = read_file(file);
    if (!text) throw SourceError(included_at, "cannot read '" + file + "'");
    Node tree = parse_one(*text, file);

    std::vector<Node> includes;
    for (auto it = tree.fields.begin(); it != tree.fields.end(); ++it) {
        if (it->first == "include") {
            if (!allow_includes) it->second.fail("includes need a campaign folder");
            // Copied out before the erase destroys the node that holds the list. The key is
            // removed so that it does not reach the merged tree, where the include lists of two
            // files would clash.
            includes = it->second.as_array();
            tree.fields.erase(it);
            break;
        }
    }
    // The file's own values go in before its includes, so on a clash the error stands in the
    // included file.
    merge_into(root, std::move(tree));
    chain.push_back(file);
    for (const Node& inc : includes) {
        load_into(root, resolve_include(inc, file), inc.where, state);
    }
    chain.pop_back();
}

}  // namespace

Node load_source(const std::string& name, const SourceFileReader& read_file) {
    Node root;
    root.where = SourceLocation{name, 1, 1};
    LoadState state{read_file, true, {}, {}};
    load_into(root, name, SourceLocation{name, 0, 0}, state);
    return root;
}

Node load_source_file(const std::filesystem::path& main_file) {
    const std::filesystem::path folder = main_file.parent_path();
    // Paths arrive relative to the main file's folder, because load_source is given only the bare
    // file name and resolve_include builds on that.
    auto reader = [&](const std::string& relative) -> std::optional<std::string> {
        std::ifstream in(folder / relative, std::ios::binary);
        if (!in) return std::nullopt;
        std::ostringstream s;
        s << in.rdbuf();
        if (in.bad()) return std::nullopt;
        return s.str();
    };
    return load_source(main_file.filename().string(), reader);
}

Node parse_source_text(std::string_view text, const std::string& name) {
    Node root;
    root.where = SourceLocation{name, 1, 1};
    const std::string owned(text);
    // The reader returns the same text whatever name it is asked for, which is why includes must
    // be off here.
    const SourceFileReader reader = [&](const std::string&) -> std::optional<std::string> { return owned; };
    LoadState state{reader, false, {}, {}};
    load_into(root, name, SourceLocation{name, 0, 0}, state);
    return root;
}

}  // namespace qz7::campaign
