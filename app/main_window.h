#pragma once
// The main window: one object whose class chain (strategy game window, drawing, animation, game
// window, initialization, main window) is one class here, in sections. Each section's routines are
// defined by topic in app/, window/, turn/, ai/ and dialogs/; later work adds its attributes and
// routines to the sections below.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "app/localization_text.h"
#include "app/settings_text.h"
#include "app/support_files.h"
#include "app/vorn_timer.h"
#include "engine/core/array.h"
#include "engine/core/list.h"

namespace qz7 {

// The shared system message box of the main window.
class SystemMessageBox {
  public:
    void show_error(std::string_view text, std::string_view caption);
    void show_information(std::string_view text, std::string_view caption);
};

// What the settings switches need of the sound object: the sound object implements it.
class SoundControl {
  public:
    virtual ~SoundControl() = default;
    virtual bool enabled() const = 0;  // a sound device was found
    virtual void stop_all_sounds() = 0;
    virtual void stop_music() = 0;
};

class MainWindow : public ApplicationSupportFileInfo, public ApplicationText, public ApplicationSettingsText {
  public:
    MainWindow() = default;
    MainWindow(const MainWindow&) = delete;
    MainWindow& operator=(const MainWindow&) = delete;
    ~MainWindow() override = default;

    // ---- Program path, timers and message pumping ----
    // The program folder, ending in "\": the working folder at the first use in this run.
    const std::string& execution_path();
    SystemMessageBox& message_box();
    void start_delay_timer();
    void start_scroll_timer();
    void start_tray_icon_timer();
    void start_music_timer();
    void stop_music_timer();
    void start_credits_timer();
    static void process_pending_message();

    VornTimer unit_flash_timer = VornTimer::make(500);

    // ---- Settings switches re-read after the settings dialog ----
    void change_sound_mode();
    void change_music_mode();
    void change_quick_animation();
    void change_cursor_to_no();
    void change_cursor_to_hand();

    std::optional<int32_t> cursor;  // the system cursor id in use
    bool multiplayer_quick_animation = false;
    bool sound_effects = false;
    bool music = false;
    // The sound object; without one there is no device and both switches stay off.
    SoundControl* sound_control = nullptr;

    // ---- Display state read by the failure handler ----
    int32_t main_window_width = 0;
    int32_t main_window_height = 0;
    bool full_screen = false;
    bool die_error_raised = false;
    bool user_terminated = false;

    // ---- Support-file path lists ----
    void initialize_support_file_path_lists();
    std::optional<std::string> bitmap_path(std::string_view name) const;
    std::optional<std::string> interface_path(std::string_view name) const;
    std::optional<std::string> interface_a_path(std::string_view name) const;
    std::optional<std::string> interface_b_path(std::string_view name) const;
    std::optional<std::string> sound_path(std::string_view name) const;

    List<std::string> bitmap_path_list;
    List<std::string> interface_path_list;
    List<std::string> interface_a_path_list;
    List<std::string> interface_b_path_list;
    List<std::string> sound_path_list;

    // ---- Name tables ----
    Array<std::string> country_names() const;
    Array<std::string> terrain_type_names() const;
    Array<std::string> resource_type_names() const;
    Array<std::string> unit_type_names() const;
    Array<std::string> political_alignment_names() const;
    Array<std::string> land_water_names() const;
    Array<std::string> month_names() const;
    Array<std::string> season_names() const;
    Array<std::string> ground_condition_names() const;
    Array<std::string> weather_names() const;
    Array<std::string> sea_condition_names() const;
    Array<std::string> climate_names() const;
    Array<std::string> research_category_names() const;
    static const Array<std::string>& compass_names();
    static std::string direction_text(int32_t directions);
    static const Array<std::string>& plan_type_names();

    // ---- Shut-down ----
    // Releases the display and its resources; the start-up and shut-down work fills it in.
    virtual void on_destroy() {}

  private:
    Array<std::string> localized_table(int32_t lower, std::initializer_list<const char*> keys) const;
    SystemMessageBox message_box_;
};

}  // namespace qz7
