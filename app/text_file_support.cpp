/*
 * Reads and rewrites whole text files through the platform and looks up values by key in their
 * lines. Reads go through text_file_content, which prefers a text held in memory to the one on
 * disk. Such a text appears when replace_line_in_text_file fails to write a path that a live
 * KeptTextFile has registered, and goes when a later write succeeds or that object ends. The
 * registry is shared by the whole program and has no lock.
 */
#include "app/text_file_support.h"

#include <algorithm>
#include <map>

#include "app/platform_bridge.h"
#include "engine/core/error_log.h"
#include "engine/core/failure.h"

namespace qz7 {

namespace {

struct KeptText {
    KeptTextFile::Refused refused;
    std::optional<std::string> text;  // set once a rewrite was refused
};

std::map<std::string, KeptText>& kept_texts() {
    static std::map<std::string, KeptText> kept;
    return kept;
}

std::optional<std::string> text_file_content(const std::string& path) {
    // Paths match by exact spelling; the same file under another spelling is read from disk.
    const auto kept = kept_texts().find(path);
    if (kept != kept_texts().end() && kept->second.text) return kept->second.text;
    return platform().read_file(path);
}

}  // namespace

KeptTextFile::KeptTextFile(std::string path, Refused refused) : path_(std::move(path)) {
    // One object per path at a time: a second one for the same path replaces this entry, and
    // whichever ends first erases it for both.
    kept_texts()[path_] = {std::move(refused), std::nullopt};
}

KeptTextFile::~KeptTextFile() {
    kept_texts().erase(path_);
}

std::vector<std::string> read_text_file_lines(const std::string& path) {
    const std::optional<std::string> content = text_file_content(path);
    if (!content) throw RuntimeFailure("Cannot open " + host_path(path) + " for reading");
    std::vector<std::string> lines;
    size_t start = 0;
    // An empty file gives no lines, and a final line feed adds no empty line: "a\r\nb\n" gives "a"
    // and "b".
    while (start < content->size()) {
        size_t end = content->find('\n', start);
        // Returns are dropped only before a line feed, so a last line without one keeps its
        // trailing return.
        const bool has_line_feed = end != std::string::npos;
        if (!has_line_feed) end = content->size();
        std::string line = content->substr(start, end - start);
        // A file that went through a line-end converter twice ends its lines in more than one return.
        while (has_line_feed && !line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
        start = end + 1;
    }
    return lines;
}

// The key may stand anywhere on the line, and what precedes it is dropped with it: key "#A=" on "
// #A=5" gives "5". The value is not trimmed.
std::optional<std::string> key_value_in_lines(const std::vector<std::string>& lines, std::string_view key) {
    for (const std::string& line : lines)
        if (TextDirectoryFileSupport::line_contains_key(line, key)) return line.substr(line.find(key) + key.size());
    return std::nullopt;
}

KeyLineIndex::KeyLineIndex(const std::vector<std::string>& lines) : lines_(lines) {
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string_view line = lines[i];
        // Each "#" starts a key of its own, because a plain search would find the key there too:
        // "#A#B=1" enters both "#A#B=" and "#B=", each with its value at offset 5.
        for (size_t hash = line.find('#'); hash != std::string_view::npos; hash = line.find('#', hash + 1)) {
            const size_t equals = line.find('=', hash + 1);
            // Without a "=" after this "#", no later "#" on the line can have one either.
            if (equals == std::string_view::npos) break;
            // try_emplace keeps the earliest place, as a scan from the top would. The map's keys
            // are views into the lines, so the lines must stay unchanged as well as alive.
            first_line_.try_emplace(line.substr(hash, equals - hash + 1), std::pair{i, equals + 1});
        }
    }
}

std::optional<std::string> KeyLineIndex::value(std::string_view key) const {
    // The index ends each key at its first "=", so a key such as "#A=B=" is never in it and has to
    // be searched for.
    const bool usual_form = key.size() >= 2 && key.front() == '#' && key.find('=') == key.size() - 1;
    if (!usual_form) return key_value_in_lines(lines_, key);
    const auto at = first_line_.find(key);
    if (at == first_line_.end()) return std::nullopt;
    // The value starts after the key wherever the key stands on its line (after leading blanks or a
    // byte-order mark).
    return lines_[at->second.first].substr(at->second.second);
}

std::string trim_white_space(std::string_view text) {
    constexpr std::string_view white = " \t\n\v\f\r";
    const size_t first = text.find_first_not_of(white);
    if (first == std::string_view::npos) return {};
    const size_t last = text.find_last_not_of(white);
    return std::string(text.substr(first, last - first + 1));
}

std::string last_path_component(std::string_view path) {
    const size_t slash = path.rfind('\\');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

bool is_setting_number(std::string_view text) {
    size_t i = 0;
    const size_t n = text.size();
    auto digit = [&](size_t k) { return k < n && text[k] >= '0' && text[k] <= '9'; };
    while (i < n && text[i] == ' ') ++i;
    if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
    size_t digits = 0;
    while (digit(i)) ++i, ++digits;
    if (i < n && text[i] == '.') {
        ++i;
        while (digit(i)) ++i, ++digits;
    }
    // Digits on both sides of the point count together, so "5." and ".5" pass while "." and "+"
    // fail.
    if (digits == 0) return false;
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
        // An exponent needs a digit of its own: "1e3" passes, "1e" and "1e+" do not.
        if (!digit(i)) return false;
        while (digit(i)) ++i;
    }
    while (i < n && text[i] == ' ') ++i;
    return i == n;
}

bool TextDirectoryFileSupport::line_contains_key(std::string_view line, std::string_view key) {
    return line.find(key) != std::string_view::npos;
}

// A file that cannot be read throws here; false means it was read and lacks the key.
bool TextDirectoryFileSupport::text_file_has_key_line(std::string_view key, const std::string& path) {
    return key_value_in_lines(read_text_file_lines(path), key).has_value();
}

std::optional<std::string> TextDirectoryFileSupport::text_file_key_value(std::string_view key,
                                                                         const std::string& path) {
    return key_value_in_lines(read_text_file_lines(path), key);
}

std::optional<std::string> TextDirectoryFileSupport::text_file_key_text(std::string_view key,
                                                                        const std::string& path) {
    std::optional<std::string> value = text_file_key_value(key, path);
    if (value) *value = trim_white_space(*value);
    return value;
}

// Compares whole lines, without their line ends, whereas the key searches accept a match inside a
// line.
bool TextDirectoryFileSupport::text_file_has_line(std::string_view line, const std::string& path) {
    const std::vector<std::string> lines = read_text_file_lines(path);
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// Works on the raw text, not on split lines: every occurrence is replaced, even inside a longer
// line, and line ends stay as they are. Replacing "#A=1" by "#A=2" also turns "#A=10" into
// "#A=20".
void TextDirectoryFileSupport::replace_line_in_text_file(std::string_view old_line, std::string_view new_line,
                                                         const std::string& path) {
    const std::optional<std::string> content = text_file_content(path);
    if (!content) throw RuntimeFailure("Cannot open " + host_path(path) + " for reading");
    std::string text;
    text.reserve(content->size());
    size_t from = 0;
    // An empty old_line would match at the same place forever; the text is then written back
    // unchanged.
    if (!old_line.empty()) {
        for (size_t at = content->find(old_line); at != std::string::npos;
             at = content->find(old_line, from)) {
            text.append(*content, from, at - from);
            text += new_line;
            // The search goes on in the old content, so a new_line that contains old_line is not
            // replaced again.
            from = at + old_line.size();
        }
    }
    text.append(*content, from);
    // Through a temporary file and a rename: a write cut short must never leave a truncated file that
    // would stop the next start-up.
    try {
        platform().replace_file(path, text);
    } catch (...) {
        const auto kept = kept_texts().find(path);
        // Only a registered path survives a failed write; for others the caller gets the
        // exception.
        if (kept == kept_texts().end()) throw;
        // A successful write clears the kept text, so a refusal after it counts as the first again
        // and is reported anew.
        const bool first = !kept->second.text;
        // Stored before refused is called, so a read from within that callback already gets the
        // new text.
        kept->second.text = std::move(text);
        if (first && kept->second.refused) kept->second.refused(std::current_exception());
        return;
    }
    // Written at last: the disk holds the text again.
    if (const auto kept = kept_texts().find(path); kept != kept_texts().end()) kept->second.text.reset();
}

// Names are compared exactly, so a difference in case alone means no match.
bool TextDirectoryFileSupport::directory_has_entry(const std::string& directory, std::string_view name) {
    const std::vector<std::string> names = platform().list_folder(directory);
    return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace qz7
