// Start-up of the main window: the checks in their fixed order, the DirectX automation library with
// its registration, the display rules, the screen-size change and what a started window holds.
#include <cmath>

#include "app/execution_path.h"
#include "app/failure_handling.h"
#include "app/main_window.h"
#include "app/vorn_timer.h"
#include "dialogs/front_end/video_mode_dialog.h"
#include "engine/core/failure.h"
#include "platform/errors.h"
#include "platform/gfx/ddraw.h"
#include "platform/gfx/window_dc.h"
#include "platform/library_registration.h"
#include "platform/process.h"
#include "platform/registry.h"
#include "platform/screen.h"
#include "platform/ui/cursor.h"
#include "platform/ui/message_box.h"
#include "platform/ui/window_system.h"

namespace qz7 {
namespace {

// An InprocServer32 key under a class identifier names the DLL that serves a COM class inside the
// process; its presence is taken as the sign that the library is registered.
constexpr const char* kDirectXClassKey = "CLSID\\{E1211353-8E94-11D1-8808-00C04FC2C602}\\InprocServer32";

// Drops the fraction, so 1024.9 gives 1024. The range is tested first because converting a float
// that does not fit is undefined in C++. The upper bound is exclusive since a float cannot hold
// 2147483647, whose nearest float is 2147483648; the lower bound, -2147483648, is itself a valid
// result.
int32_t truncated(float value) {
    if (!std::isfinite(value) || value >= 2147483648.0f || value < -2147483648.0f)
        throw RuntimeFailure("A setting is outside the integer range");
    return static_cast<int32_t>(value);
}

// The registration tool is started by name, without a command interpreter; a machine without it
// simply goes on.
void run_registration_command() {
    // The result of the run is not looked at; whether the registration worked shows when the
    // DirectX object is created afterwards.
    plat::run_and_wait(plat::registration_command(program_execution_path()).argv);
}

void show_administrator_box(MainWindow& window) {
    window.message_box().show_error(
        "You do not have the proper elevated privileges to run the required DLL registration service for "
        "this application.\n\nPlease log in as an Administrator, or right click the Application icon and "
        "select 'Run As Administrator' in order to proceed.",
        "Administrator Error");
}

// Rethrows the stored exception to sort it by type and takes the result code from either kind of
// COM failure. Other exceptions give 0, which equals none of the codes that make() tests, so they
// go straight to the general failure handling.
int32_t com_result_of(const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const ComFailure& com) {
        return com.hr();
    } catch (const plat::ComError& com) {
        return com.hr();
    } catch (...) {
    }
    return 0;
}

// An empty mode list gives false, so a display that reports no modes fails the rule being tested.
bool has_mode(const std::vector<plat::DisplayMode>& modes, auto matches) {
    for (const plat::DisplayMode& m : modes)
        if (matches(m)) return true;
    return false;
}

}  // namespace

// Gives out a reference to the one shared factory, so that it can be assigned before the start.
// While it is empty, start_window makes no sound object.
SoundFactory& MainWindow::sound_factory() {
    static SoundFactory factory;
    return factory;
}

// The answer rests on the session alone: true on a local session, false on a remote desktop. It is
// found at the first call and kept for the rest of the run.
bool MainWindow::gdi_plus_available() {
    static const bool available = plat::system_metrics(plat::SM_REMOTESESSION) == 0;
    return available;
}

int32_t MainWindow::device_capability(int32_t index) {
    return plat::gfx::get_device_caps(index);
}

// Runs the checks until they return without an exception; a check that ends in a message box also
// counts as a return. A first failure with "module not found" registers the library and tries
// again, and a second one shows the administrator box. Other failures, and that second one, go to
// handle_routine_failure, and if that returns, the loop starts the checks over.
void MainWindow::make() {
    bool retried = false;
    for (;;) {
        try {
            run_start_up_checks();
            return;
        } catch (...) {
            const std::exception_ptr failure = std::current_exception();
            const int32_t hr = com_result_of(failure);
            if (!retried) {
                // Set before the code is looked at, so the registration in this handler runs at
                // most once, and later failures take the other branch whatever the first one was.
                retried = true;
                if (hr == plat::HRESULT_MOD_NOT_FOUND) {
                    run_registration_command();
                    continue;
                }
                // These two codes get the box at the first failure without a registration attempt
                // here.
                if (hr == plat::REGDB_E_CLASSNOTREG || hr == plat::E_ACCESSDENIED) show_administrator_box(*this);
            } else if (hr == plat::HRESULT_MOD_NOT_FOUND) {
                show_administrator_box(*this);
            }
            handle_routine_failure(*this, "make", failure);
        }
    }
}

// Each check runs only while runable is still true, so failed keeps the first failure and the
// switch at the end shows exactly one box or starts the window. Later checks use what earlier ones
// loaded: the display rules read the settings, and their messages need the localization.
void MainWindow::run_start_up_checks() {
    strategy_game_window_make();
    // While this is false, on_set_focus only repaints and leaves DirectDraw and timer 5 alone.
    initialized = false;
    original_screen_width = plat::system_metrics(plat::SM_CXSCREEN);
    original_screen_height = plat::system_metrics(plat::SM_CYSCREEN);

    const std::string& folder = execution_path();
    // The file name is appended directly, so the execution path has to end with a separator.
    const std::string settings_path = folder + "qz7.ini";
    // The callback holds this window's pointer, so the kept file must not be used after the window
    // is gone. Failures it passes on are logged, not thrown.
    kept_settings_file =
        std::make_unique<KeptTextFile>(settings_path, [this](const std::exception_ptr& failure) {
            log_recovered_failure(*this, "replace_line_in_text_file", failure);
        });
    enum class Failed { none, gdi_plus, support_files, localization, settings, rule_1, rule_2, rule_3 };
    Failed failed = Failed::none;

    runable = gdi_plus_available();
    if (!runable) failed = Failed::gdi_plus;
    if (runable) {
        runable = verify_support_files(folder);
        if (!runable) failed = Failed::support_files;
    }
    if (runable) {
        runable = verify_localization_file(folder + "localization.txt");
        if (runable)
            load_localization(folder + "localization.txt");
        else
            failed = Failed::localization;
    }
    if (runable) {
        runable = verify_settings_file(settings_path);
        if (runable)
            load_settings(settings_path);
        else
            failed = Failed::settings;
    }
    const int32_t screen_depth = device_capability(plat::gfx::BITSPIXEL);
    if (runable) {
        // Registration comes before the creation that depends on it. If the key exists but
        // creation still fails with "module not found", the exception reaches make(), which
        // registers and tries again.
        if (!plat::registry::key_exists(plat::registry::Root::classes_root, kDirectXClassKey))
            run_registration_command();
        dx = plat::ddraw::create_directx7();
        dd = dx->direct_draw_create("");
        const std::vector<plat::DisplayMode> modes = dd->get_display_modes();

        // Asks for a mode of at least 1024x768 at exactly the current depth: on a 32-bit desktop
        // 1280x1024x32 is enough, but 1920x1080x16 is not.
        runable = has_mode(modes, [&](const plat::DisplayMode& m) {
            return m.width >= 1024 && m.height >= 768 && m.bits_per_pixel == screen_depth;
        });
        if (!runable) failed = Failed::rule_1;

        if (runable) {
            const int32_t w = truncated(real_setting_value("#ORIGINAL_SCREEN_WIDTH="));
            // The dialog comes up only when both width and height differ from the stored ones.
            // With 1920x1080 stored, a 1280x1024 screen brings it up and a 1920x1200 screen does
            // not.
            if (w != original_screen_width &&
                truncated(real_setting_value("#ORIGINAL_SCREEN_HEIGHT=")) != original_screen_height) {
                video_mode_dialog().activate(*this);
                // The old line is built from settings_list as it stands after the dialog, not from
                // w, because the replacement needs the text that is in the file now. For example,
                // "#ORIGINAL_SCREEN_WIDTH= 1920" becomes "#ORIGINAL_SCREEN_WIDTH= 1280".
                replace_line_in_text_file(
                    "#ORIGINAL_SCREEN_WIDTH= " + std::to_string(truncated(real_setting_value("#ORIGINAL_SCREEN_WIDTH="))),
                    "#ORIGINAL_SCREEN_WIDTH= " + std::to_string(original_screen_width), settings_path);
                replace_line_in_text_file("#ORIGINAL_SCREEN_HEIGHT= " +
                                              std::to_string(truncated(real_setting_value("#ORIGINAL_SCREEN_HEIGHT="))),
                                          "#ORIGINAL_SCREEN_HEIGHT= " + std::to_string(original_screen_height),
                                          settings_path);
                // One load after both replacements brings settings_list in step with the file, and
                // the window size below is read from it.
                load_settings(settings_path);
            }
            main_window_width = truncated(real_setting_value("#WINDOW_WIDTH="));
            main_window_height = truncated(real_setting_value("#WINDOW_HEIGHT="));
            full_screen = truncated(real_setting_value("#FULL_SCREEN=")) == 1;
            bit_depth = truncated(real_setting_value("#BIT_DEPTH="));
            set_game_rect();
            set_map_rect();
            // The profile name is not one of the required keys, so the settings check says nothing
            // about it; without such a line profile_name keeps its value.
            if (text_file_has_key_line("#PROFILE_NAME=", settings_path)) {
                const std::optional<std::string> value = text_file_key_value("#PROFILE_NAME=", settings_path);
                profile_name = trim_white_space(value.value_or(""));
            }
            // The configured size and depth must equal a display mode exactly, even when the game
            // runs in a window.
            runable = has_mode(modes, [&](const plat::DisplayMode& m) {
                return m.width == main_window_width && m.height == main_window_height &&
                       m.bits_per_pixel == bit_depth;
            });
            if (!runable) failed = Failed::rule_2;
        }
        if (runable) {
            // A 16-bit screen passes and a 15-bit one does not.
            runable = screen_depth > 15;
            if (!runable) failed = Failed::rule_3;
        }
    }

    // A failed check returns normally after its box, so make() does not retry and runable stays
    // false for the caller. The first four boxes use built-in or recorded texts with
    // product_title, because the localization may not be loaded yet; the display rules come after
    // it and use localized texts.
    switch (failed) {
        case Failed::none:
            start_window();
            return;
        case Failed::gdi_plus:
            message_box().show_error(
                "GDI+ could not be found on your system.  Please install Microsoft GDI+ in order to continue\t",
                product_title);
            return;
        case Failed::support_files:
            message_box().show_error(last_support_file_error_string.value_or("") + "\t", product_title);
            return;
        case Failed::localization:
            message_box().show_error(last_localization_text_error_string.value_or("") + "\t", product_title);
            return;
        case Failed::settings:
            message_box().show_error(last_settings_text_error_string.value_or("") + "\t", product_title);
            return;
        case Failed::rule_1:
            message_box().show_error(localized_text("#ERROR=") + ":  " +
                                         localized_text("#DISPLAY_RESOLUTION_ERROR_MESSAGE_PART_1=") + " 1024x768x" +
                                         std::to_string(screen_depth) + " (" + localized_text("#DEFAULT=") + ") " +
                                         localized_text("#DISPLAY_RESOLUTION_ERROR_MESSAGE_PART_2=") + "\t",
                                     localized_text("#QZ7_TITLE="));
            return;
        case Failed::rule_2:
            message_box().show_error(localized_text("#DISPLAY_RESOLUTION_ERROR_MESSAGE_PART_1=") + " " +
                                         std::to_string(main_window_width) + "x" + std::to_string(main_window_height) +
                                         "x" + std::to_string(screen_depth) + " " +
                                         localized_text("#DISPLAY_RESOLUTION_ERROR_MESSAGE_PART_2=") + "\t",
                                     localized_text("#QZ7_TITLE="));
            return;
        case Failed::rule_3:
            message_box().show_error(localized_text("#ERROR=") + ":  " + localized_text("#BITS_PER_PIXEL_ERROR_MESSAGE=") +
                                         "\t",
                                     localized_text("#QZ7_TITLE="));
            return;
    }
}

// Runs once all checks have passed, and relies on dd, dx, the settings and the localization being
// in place. The display mode is settled before the window is placed, and the sound object is made
// before the switches that depend on it.
void MainWindow::start_window() {
    change_cursot_to_wait();
    // What saves interrupted in an earlier run left behind. A save folder the texts cannot name is
    // said by the first save instead.
    try {
        remove_unfinished_saves();
    } catch (const RuntimeFailure&) {
    }
    bring_to_top();
    if (!full_screen) {
        dd->set_cooperative_level(this, plat::ddraw::DDSCL_NORMAL);
    } else {
        // DirectDraw must hold the exclusive full-screen level before the display mode is changed,
        // so this call comes first. The two zeros leave the refresh rate and the flags at their
        // defaults.
        dd->set_cooperative_level(this, plat::ddraw::DDSCL_FULLSCREEN | plat::ddraw::DDSCL_ALLOWREBOOT |
                                            plat::ddraw::DDSCL_EXCLUSIVE);
        dd->set_display_mode(main_window_width, main_window_height, bit_depth, 0, 0);
    }
    // Measured again because the mode may just have changed; original_screen_width and
    // original_screen_height keep the size from before. A 1280-wide window on a 1920-wide screen
    // starts at 960 - 640 = 320, and one as wide as the screen at 0.
    const int32_t screen_width = plat::system_metrics(plat::SM_CXSCREEN);
    const int32_t screen_height = plat::system_metrics(plat::SM_CYSCREEN);
    set_pos({screen_width / 2 - main_window_width / 2, screen_height / 2 - main_window_height / 2},
            {main_window_width, main_window_height}, plat::ui::SWP_NOREDRAW);
    set_text(localized_text("#QZ7_TITLE=") + " " + version_text);
    // BLACKNESS fills the target without reading a source, so passing the same device context
    // twice does no harm. The window was placed without a redraw, and this clears what was on the
    // screen there.
    plat::gfx::bit_blt(*client_dc, 0, 0, main_window_width, main_window_height, client_dc.get(), 0, 0,
                       plat::gfx::BLACKNESS);
    initialize_support_file_path_lists();
    video_acceleration = setting_switch_on(real_setting_value("#VIDEO_ACCELERATION="));
    tray_icon = std::make_unique<plat::ui::TrayIcon>();
    tray_icon->add(*this, class_icon);

    // Without a factory there may be no sound object, which is why the lines below test sound
    // before using it. sound_control is a plain pointer that owns nothing and is valid only as
    // long as sound keeps this object.
    if (sound_factory()) sound = sound_factory()(*this, *dx, execution_path());
    sound_control = sound.get();
    // Sound effects and music are on only when the setting asks for them and the sound object is
    // present and enabled; the settings file itself is not changed.
    sound_effects = setting_switch_on(real_setting_value("#SOUND_EFFECTS=")) && sound && sound->enabled();
    music = setting_switch_on(real_setting_value("#MUSIC=")) && sound && sound->enabled();
    tool_tips = setting_switch_on(real_setting_value("#TOOL_TIPS="));
    quick_animation = setting_switch_on(real_setting_value("#QUICK_ANIMATION="));
    quick_logic = setting_switch_on(real_setting_value("#QUICK_LOGIC="));
    map_width = 32;
    map_height = 32;

    initialize_client_buffer_dc();
    recreate_gdip_graphics();
    initialize_main_menu_buttons_dc();
    initialize_main_screen_buttons_dc();
    initialize_debug_list_buffer_dc();
    initialize_credits_buffer_dc();
    initialize_splash_1_image();
    initialize_splash_2_image();
    initialize_main_screen_image();
    initialize_small_popup_message_bitmap();
    initialize_tool_logo_bitmap();
    initialize_credits_image();
    initialize_demo_splash_bitmap();

    // With music off the intro is not played, so its buffer is given back at once.
    if (sound) {
        sound->initialize_menu_sounds();
        if (music)
            sound->play_intro();
        else
            sound->release_intro_buffer();
    }
    VornDelay::wait_milliseconds(250);
    if (music) set_timer(6, 55);
    // The same timer and interval that on_set_focus stops and sets again around its repaint; a
    // change to one needs the other.
    set_timer(5, 55);

    chat_list = std::vector<ChatStruct>();
    show_splash_1 = true;
    plat::ui::show_cursor(false);
    last_button_down = -1;
    last_button_highlighted = -1;
    change_cursor_to_default();
}

}  // namespace qz7
