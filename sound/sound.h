#pragma once
// The sound object of the main window: one static sound buffer per game sound, the players and
// choosers of the effects, and the music control. Every caller tests the main window's switches
// first; the object itself tests none.
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "app/main_window.h"
#include "app/vorn_timer.h"
#include "engine/core/ref.h"
#include "platform/audio/dsound.h"

namespace qz7 {

class Unit;
class Resource;

using SoundBufferRef = std::shared_ptr<plat::dsound::SoundBuffer>;

class Sound : public VornDelay, public SoundControl {
  public:
    // The main window makes one at start-up. Without a sound device the object stays silent: it
    // loads and plays nothing, and `enabled` stays false so that both switches read as off.
    static std::shared_ptr<Sound> make(MainWindow* window, const std::string& execution_path);

    Sound(const Sound&) = delete;
    Sound& operator=(const Sound&) = delete;
    ~Sound() override;

    // ---- Data ----
    std::shared_ptr<plat::dsound::DirectSound> ds;
#define QZ7_SOUND_NAME(name) SoundBufferRef name##_buffer;
#include "sound/sound_names.inc"
#undef QZ7_SOUND_NAME
    SoundBufferRef sound_buffer;
    // The named buffers in declaration order, empty entries included; absent until first built.
    std::optional<std::vector<SoundBufferRef>> buffer_list;
    MainWindow* parent_window = nullptr;
    std::string execution_path;
    bool enabled() const override { return enabled_; }
    bool has_direct_sound() const override { return ds != nullptr; }
    void release_direct_sound() override { ds.reset(); }

    // ---- Loading ----
    // The declarations made from the lists of sounds cannot say which of them SoundControl declares
    // too (the credits, theme and loading music, the menu's sounds, the end of the game).
#if defined(__clang__)
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Winconsistent-missing-override"
#endif
#define QZ7_SOUND_NAME(name) void initialize_##name##_buffer();
#include "sound/sound_names.inc"
#undef QZ7_SOUND_NAME
    void initialize_sound_buffer(const std::string& path) override;
    void initialize_menu_sounds() override;
    void initialize_game_sounds();
    void release_credits_buffer() override;
    void release_intro_buffer() override;
    void release_theme_buffer() override;
    void release_load_buffer() override;
    void build_buffer_list();

    // ---- Effects with a fixed sound ----
#define QZ7_FIXED_SOUND(name, wait, guarded) void play_##name();
#include "sound/fixed_sounds.inc"
#undef QZ7_FIXED_SOUND
#if defined(__clang__)
#pragma clang diagnostic pop
#endif
    void play_media_sound() override;
    bool media_sound_playing() const override { return playing(sound_buffer); }
    // ---- Effects that depend on the acting unit ----
#define QZ7_UNIT_SOUND(name, own_wait, jet, jet_wait) void play_##name(const Ref<Unit>& unit);
#include "sound/unit_sounds.inc"
#undef QZ7_UNIT_SOUND
    void play_carrier_attack(const Ref<Unit>& carrier);
    // Stops and rewinds every playing effect; the intro, theme and loading music go on.
    void stop_all_sounds() override;

    // ---- Choice of sounds ----
    // A draw from the clock's milliseconds; keeps no state and leaves the game's generator alone.
    static int32_t random_integer(int32_t low, int32_t high);
    void play_attack_sound(int32_t attacker_id, int32_t defender_id, const Ref<Unit>& unit);
    void play_movement_sound(const Ref<Unit>& unit, bool motorized);
    void play_resource_sound(const Ref<Resource>& resource, bool occupied);
    void play_explosion(const Ref<Unit>& unit);
    void play_hq_movement();
    void play_air_fleet_attack(const Ref<Unit>& unit);
    void play_air_fleet_movement(const Ref<Unit>& unit);
    void play_bomber_attack(const Ref<Unit>& unit);
    void play_bomber_movement(const Ref<Unit>& unit);
    void play_tactical_bomber_movement(const Ref<Unit>& unit);
    void play_escorts(const Ref<Unit>& unit);
    void play_interceptors(const Ref<Unit>& unit);
    void play_fortification_destroyed();
    void play_landing_casualty();
    void play_storm();
    void play_war();

    // ---- Music control ----
    void stop_intro() override;
    void stop_theme() override;
    void fade_out_load();
    void stop_music() override;
    void release_media_sound() override;
    bool intro_playing() const override;
    bool theme_playing() const override;
    bool load_playing() const;
    bool timer_playing() const;
    bool intro_missing() const override { return !intro_buffer; }
    bool theme_missing() const override { return !theme_buffer; }
    bool load_missing() const override { return !load_buffer; }

    // ---- Loading support ----
    // How each named buffer is made: its file, its buffer flags and whether it is two seconds long.
    struct BufferRow {
        std::string_view name;
        std::string file_name;
        uint32_t flags = plat::dsound::DSBCAPS_STATIC;
        bool two_seconds = false;
    };
    static const std::vector<BufferRow>& buffer_rows();
    // The sound names whose damaged file was skipped (the buffer stays empty and plays nothing).
    const std::set<std::string, std::less<>>& skipped_sounds() const { return skipped_; }

  private:
    Sound() = default;

    // Makes `buffer` from the file at `path`, the steps every loader shares.
    void load_buffer_from(SoundBufferRef& buffer, std::string_view name, const std::string& path, uint32_t flags,
                          bool two_seconds);
    void load_named(SoundBufferRef& buffer, std::string_view name);
    void release_named(SoundBufferRef& buffer);
    // Reports a failure of a guarded routine and fails in turn.
    [[noreturn]] void report_failure(std::string_view routine);
    // The steps of a fixed sound: nothing for a lost buffer, else play and wait.
    void play_fixed(const SoundBufferRef& buffer, std::string_view name, int32_t wait);
    void play_for_unit(const SoundBufferRef& own, std::string_view name, const Ref<Unit>& unit, int32_t own_wait,
                       void (Sound::*jet)(), int32_t jet_wait);
    // True when a missing buffer is one this object chose to go without (no device, damaged file).
    bool silent_for(std::string_view name) const;
    static bool playing(const SoundBufferRef& buffer);

    bool enabled_ = false;
    std::set<std::string, std::less<>> skipped_;
    std::set<std::string, std::less<>> reported_files_;
};

// Runs a sound routine's body; a failure goes to the failure handler under the routine's name.
#define QZ7_SOUND_GUARD(routine) \
    catch (...) {                \
        report_failure(routine); \
    }

}  // namespace qz7
