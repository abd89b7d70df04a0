#pragma once
// The test program folder's "qz7.ini" as the settings tests change and read it: lines set by hand
// (also in forms the program never writes) and the file compared as bytes.
#include <string>

#include "app/main_window.h"
#include "platform/fs.h"
#include "platform/gfx/geometry.h"

namespace qz7::test {

class IniFile {
  public:
    explicit IniFile(MainWindow& main) : main_(main), path_(main.execution_path() + "qz7.ini") {}

    std::string text() const { return plat::fs::read_all(path_); }
    // The first line that starts with `key` becomes `line`; the window's settings are reloaded.
    void put(const std::string& key, const std::string& line) {
        std::string all = text();
        const size_t at = all.find(key);
        const size_t end = all.find_first_of("\r\n", at);
        all.replace(at, end - at, line);
        plat::fs::write_all(path_, all);
        main_.load_settings(path_);
    }
    void set(const std::string& key, const std::string& value) { put(key, key + " " + value); }
    bool has(const std::string& line) const {
        const std::string all = text();
        return all.find(line + "\r\n") != std::string::npos || all.find(line + "\n") != std::string::npos;
    }
    // The text with the first line starting with `key` replaced by `line`: what a write must leave.
    std::string with(const std::string& key, const std::string& line) const {
        std::string all = text();
        const size_t at = all.find(key);
        all.replace(at, all.find_first_of("\r\n", at) - at, line);
        return all;
    }

  private:
    MainWindow& main_;
    std::string path_;
};

inline plat::gfx::Point centre_of(const plat::gfx::Rect& r) {
    return {r.left + r.width() / 2, r.top + r.height() / 2};
}

}  // namespace qz7::test
