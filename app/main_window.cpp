/*
 * Ties the main window to the platform's timers, cursors and message boxes, to the switches in
 * "qz7.ini" and to the support files. initialize_support_file_path_lists sorts the support files
 * into lists by folder and ending, and the path methods then find a full path by bare file name;
 * until it has run they have nothing to search. Routines with a window guard end the program when
 * an exception reaches them.
 */
#include "app/main_window.h"

#include "app/execution_path.h"
#include "app/failure_handling.h"
#include "app/platform_bridge.h"

namespace qz7 {
namespace {

// The Windows numbers of the system's "no" and hand cursors.
constexpr int32_t IDC_NO = 32648;
constexpr int32_t IDC_HAND = 32649;

// Compares the last path component exactly, case included, and returns the whole entry. When
// several folders hold the same file name, the first in list order wins.
std::optional<std::string> find_by_file_name(const List<std::string>& list, std::string_view name) {
    for (const std::string& entry : list)
        if (last_path_component(entry) == name) return entry;
    return std::nullopt;
}

bool ends_with_one_of(std::string_view path, std::initializer_list<std::string_view> endings) {
    // The size test must come first: for a path shorter than the ending the subtraction would wrap
    // round and substr would throw.
    for (std::string_view ending : endings)
        if (path.size() >= ending.size() && path.substr(path.size() - ending.size()) == ending) return true;
    return false;
}

}  // namespace

void SystemMessageBox::show_error(std::string_view text, std::string_view caption) {
    platform().message_box(text, caption, MessageBoxIcon::stop);
}

void SystemMessageBox::show_information(std::string_view text, std::string_view caption) {
    platform().message_box(text, caption, MessageBoxIcon::information);
}

// The guard's handler never returns, which is why a routine with a result needs no return
// statement after it.
const std::string& MainWindow::execution_path() try { return program_execution_path(); }
QZ7_WINDOW_GUARD("execution_path")

SystemMessageBox& MainWindow::message_box() {
    return message_box_;
}

// Does nothing while the timer runs, so repeated calls do not restart the current interval.
void MainWindow::start_delay_timer() {
    if (unit_flash_timer.stopped()) {
        unit_flash_timer.set_delay(500);
        unit_flash_timer.start();
    }
}

// The first argument identifies the timer: scrolling uses 1, the tray icon 4, music 6 and credits
// 7. Each needs its own number.
void MainWindow::start_scroll_timer() {
    platform().set_window_timer(1, 50);
}
void MainWindow::start_tray_icon_timer() {
    platform().set_window_timer(4, 500);
}
void MainWindow::start_music_timer() {
    platform().set_window_timer(6, 55);
}
// Must name the same number as start_music_timer.
void MainWindow::stop_music_timer() {
    platform().kill_window_timer(6);
}
void MainWindow::start_credits_timer() {
    platform().set_window_timer(7, 55);
}

void MainWindow::process_pending_message() {
    platform().dispatch_pending_message();
}

// Reads the switch from the file, so a changed setting has to be saved there before this call.
void MainWindow::change_sound_mode() try {
    load_settings(execution_path() + "qz7.ini");
    // Sound needs the switch, a sound control and that control being enabled. The pointer is
    // tested before enabled() is called on it.
    sound_effects =
        setting_switch_on(real_setting_value("#SOUND_EFFECTS=")) && sound_control && sound_control->enabled();
    if (!sound_effects && sound_control) sound_control->stop_all_sounds();
}
QZ7_WINDOW_GUARD("change_sound_mode")

void MainWindow::change_music_mode() try {
    load_settings(execution_path() + "qz7.ini");
    // The same three conditions as for sound effects, but switching off stops only the music.
    music = setting_switch_on(real_setting_value("#MUSIC=")) && sound_control && sound_control->enabled();
    if (!music && sound_control) sound_control->stop_music();
}
QZ7_WINDOW_GUARD("change_music_mode")

void MainWindow::change_quick_animation() try {
    load_settings(execution_path() + "qz7.ini");
    // Depends on the setting alone, with no sound control involved.
    multiplayer_quick_animation = setting_switch_on(real_setting_value("#MULTIPLAYER_QUICK_ANIMATION="));
}
QZ7_WINDOW_GUARD("change_quick_animation")

void MainWindow::change_cursor_to_no() try {
    // Stored as well as shown, so the window knows which cursor is current.
    cursor = IDC_NO;
    platform().set_system_cursor(*cursor);
}
QZ7_WINDOW_GUARD("change_cursor_to_no")

void MainWindow::change_cursor_to_hand() try {
    cursor = IDC_HAND;
    platform().set_system_cursor(*cursor);
}
QZ7_WINDOW_GUARD("change_cursor_to_hand")

void MainWindow::initialize_support_file_path_lists() {
    // Emptied first, so that a second call does not enter every file twice.
    bitmap_path_list = List<std::string>();
    interface_path_list = List<std::string>();
    interface_a_path_list = List<std::string>();
    interface_b_path_list = List<std::string>();
    sound_path_list = List<std::string>();
    // A path joins every list whose folder text it holds anywhere and whose ending it has, so the
    // "Interface\A\" pictures are in the plain interface list too, at their place in list order.
    const auto pictures = {std::string_view(".bmp"), std::string_view(".png"), std::string_view(".jpg"),
                           std::string_view(".gif")};
    auto holds = [](const std::string& p, std::string_view folder) {
        return p.find(folder) != std::string::npos;
    };
    // "Interface\A\x.png" joins the interface list and the A list but not the B list. Endings are
    // compared with case, so "x.PNG" joins none.
    for (const std::string& p : support_file_list()) {
        if (holds(p, "Bitmaps\\") && ends_with_one_of(p, {".bmp"})) bitmap_path_list.extend(p);
        if (holds(p, "Interface\\") && ends_with_one_of(p, pictures)) interface_path_list.extend(p);
        if (holds(p, "Interface\\A\\") && ends_with_one_of(p, pictures)) interface_a_path_list.extend(p);
        if (holds(p, "Interface\\B\\") && ends_with_one_of(p, pictures)) interface_b_path_list.extend(p);
        if (holds(p, "Sound\\") && ends_with_one_of(p, {".wav"})) sound_path_list.extend(p);
    }
    // Throws if a key is missing; the path lists are already filled by then.
    load_localization(execution_path() + "localization.txt");
}

std::optional<std::string> MainWindow::bitmap_path(std::string_view name) const {
    return find_by_file_name(bitmap_path_list, name);
}
// Also finds pictures of the A and B folders, whichever comes first in the support file list.
std::optional<std::string> MainWindow::interface_path(std::string_view name) const {
    return find_by_file_name(interface_path_list, name);
}
// Searches the A pictures only, so a plain picture of the same name cannot get in the way.
std::optional<std::string> MainWindow::interface_a_path(std::string_view name) const {
    return find_by_file_name(interface_a_path_list, name);
}
std::optional<std::string> MainWindow::interface_b_path(std::string_view name) const {
    return find_by_file_name(interface_b_path_list, name);
}
std::optional<std::string> MainWindow::sound_path(std::string_view name) const {
    return find_by_file_name(sound_path_list, name);
}

}  // namespace qz7
