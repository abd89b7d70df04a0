#pragma once
// File system helpers. Every path is a game path: 8-bit text with "\" between folders, converted to
// the OS form in one place (`native`). Data authored on case-insensitive systems still resolves: a
// component that does not exist exactly is matched ignoring case.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace plat::fs {

std::string native(std::string_view game_path);
// A game path as messages show it: in the host's form, "/" between folders (no lookup of case), so that
// a line never mixes the program folder's separators with the game's.
std::string display_path(std::string_view game_path);
// folder with "\" appended unless it already ends in one.
std::string folder_with_separator(std::string folder);

bool exists(std::string_view path);  // a file or a folder
bool is_folder(std::string_view path);
bool is_readable(std::string_view path);
// An existing file is writable unless it is read-only; a missing one when its folder is writable.
bool is_writable(std::string_view path);
void create_folder(std::string_view path);  // with missing parents; throws SystemError
bool delete_file(std::string_view path);
// ".", "..", then the names ordered like an NTFS listing (upper-cased bytes); empty when the folder
// cannot be read.
std::vector<std::string> list_folder(std::string_view path);
int64_t file_size(std::string_view path);          // throws SystemError
int64_t modification_time(std::string_view path);  // seconds since 1970; throws SystemError

// Lines end with LF or CRLF; a last line without an end still counts. Throws SystemError.
std::vector<std::string> read_lines(std::string_view path);
std::string read_all(std::string_view path);                     // throws SystemError
void write_all(std::string_view path, std::string_view bytes);   // throws SystemError
void append_line(std::string_view path, std::string_view line);  // line + LF; throws SystemError

}  // namespace plat::fs
