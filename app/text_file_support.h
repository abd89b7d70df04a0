#pragma once
// Text-file and folder helpers shared by the settings file, the localized texts and "campaign.ini".
// Every call reads the file afresh; nothing is cached between calls.
#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace qz7 {

class TextDirectoryFileSupport {
  public:
    static bool line_contains_key(std::string_view line, std::string_view key);
    static bool text_file_has_key_line(std::string_view key, const std::string& path);
    static std::optional<std::string> text_file_key_value(std::string_view key, const std::string& path);
    static std::optional<std::string> text_file_key_text(std::string_view key, const std::string& path);
    static bool text_file_has_line(std::string_view line, const std::string& path);
    static void replace_line_in_text_file(std::string_view old_line, std::string_view new_line,
                                          const std::string& path);
    static bool directory_has_entry(const std::string& directory, std::string_view name);
};

// A text file that the program must not stop on when the disk refuses to rewrite it (the settings of a
// read-only program folder). From the first refused rewrite on, and while this object lives, the file
// reads as the text the program meant it to hold, and `refused` hears of the refusal (once).
class KeptTextFile {
  public:
    using Refused = std::function<void(const std::exception_ptr& failure)>;
    KeptTextFile(std::string path, Refused refused);
    ~KeptTextFile();
    KeptTextFile(const KeptTextFile&) = delete;
    KeptTextFile& operator=(const KeptTextFile&) = delete;

  private:
    std::string path_;
};

// The lines of a text file: each ends at a line feed, the carriage returns before it are dropped, and a
// last line without a line feed still counts. A file that cannot be opened is a failure.
std::vector<std::string> read_text_file_lines(const std::string& path);
// The first line holding key, without the key's length of leading characters.
std::optional<std::string> key_value_in_lines(const std::vector<std::string>& lines, std::string_view key);
// The answers of key_value_in_lines for many keys over one set of lines, without a scan of every line
// per key: a key of the usual "#NAME=" form (one "=", at its end) starts at a "#" of a line and ends at
// the first "=" after it, so one pass over the lines finds where each such key first stands. Keys of
// another form are searched line by line. The lines must outlive the index.
class KeyLineIndex {
  public:
    explicit KeyLineIndex(const std::vector<std::string>& lines);
    std::optional<std::string> value(std::string_view key) const;

  private:
    const std::vector<std::string>& lines_;
    // Each key's first line, and where its value starts on it.
    std::unordered_map<std::string_view, std::pair<size_t, size_t>> first_line_;
};
// White space (blank, tab, line feed, vertical tab, form feed, carriage return) removed from both ends.
std::string trim_white_space(std::string_view text);
// The part of a game path after its last "\" (the whole path when it has none).
std::string last_path_component(std::string_view path);
// The settings number syntax: blanks, sign, digits with an optional point, optional exponent, blanks.
bool is_setting_number(std::string_view text);

}  // namespace qz7
