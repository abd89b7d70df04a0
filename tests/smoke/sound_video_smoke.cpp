// Plays a sound through the sound object and the generated trailer through the digital-video
// device, on the real backend. Exits 0 when the sound played and the video drew its frames and
// reported its end, 1 when not, 77 when there is no display.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "platform/clock.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/ui/window_system.h"
#include "sound/mci_devices.h"
#include "sound/sound.h"
#include "tests/fixtures/removed_at_exit.h"
#include "tools/assetgen/output.h"
#include "tools/assetgen/sounds.h"
#include "tools/assetgen/trailer.h"

namespace {

namespace fs = std::filesystem;

int failed(const std::string& why) {
    std::fprintf(stderr, "sound_video_smoke: %s\n", why.c_str());
    return 1;
}

// The splash window of the test: ends the loop at the end notice, or after too long.
class Splash : public plat::ui::Window {
  public:
    bool on_other_message(const plat::ui::Msg& m) override {
        if (m.message != plat::ui::MM_MCINOTIFY) return false;
        notified = true;
        plat::ui::windows().post_quit(0);
        return true;
    }
    void on_timer(int) override { plat::ui::windows().post_quit(1); }
    bool notified = false;
};

}  // namespace

int main() {
    plat::sdl::SdlBackend* backend = plat::sdl::use_sdl_backend();
    if (!backend) return 77;
    const fs::path folder = fs::temp_directory_path() / ("qz7_smoke_" + std::to_string(::getpid()));
    fs::create_directories(folder);
    qz7::testing::remove_at_process_end(folder.string());
    struct Cleanup {
        fs::path path;
        ~Cleanup() { fs::remove_all(path); }
    } cleanup{folder};

    // A sound: the generated click, played through a buffer of the sound object.
    const std::string wav = (folder / "click.wav").string();
    {
        auto samples = qz7::assetgen::synthesize_sound("click.wav");
        if (!samples) return failed("no click to synthesise");
        qz7::assetgen::Bytes bytes = qz7::assetgen::encode_wav_file(*samples);
        std::ofstream(wav, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                   static_cast<std::streamsize>(bytes.size()));
    }
    std::shared_ptr<qz7::Sound> sound = qz7::Sound::make(nullptr, folder.string() + "/");
    if (!sound->enabled()) return failed("the dummy audio device did not open");
    sound->initialize_sound_buffer(wav);
    if (!sound->sound_buffer) return failed("the sound buffer was not made");
    sound->play_media_sound();
    if (sound->sound_buffer->get_status() != plat::dsound::DSBSTATUS_PLAYING)
        return failed("the sound does not play");

    // The video: the program folder's trailer, as the generator writes it.
    const std::string avi = (folder / "trailer.avi").string();
    {
        qz7::assetgen::Bytes bytes = qz7::assetgen::trailer_avi_file();
        std::ofstream(avi, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                   static_cast<std::streamsize>(bytes.size()));
    }
    Splash splash;
    if (!splash.create({"splash_video", 0, 0, 32512}, "", nullptr, plat::ui::WS_POPUP, 0, {100, 100, 101, 101}))
        return failed("no window");
    qz7::WexMciDigitalVideo video;
    video.set_parent(&splash);
    video.open_video(avi);
    if (!video.opened) return failed("the trailer did not open: MCI error " + std::to_string(video.error));
    const plat::gfx::Rect source = video.source_rectangle();
    if (source.width() != qz7::assetgen::trailer_width || source.height() != qz7::assetgen::trailer_height)
        return failed("the trailer has the wrong size");
    splash.set_pos({100, 100}, {source.width(), source.height()}, 0);
    video.set_video_window(&splash);
    splash.backing().fill(splash.backing().bounds(), 0);
    splash.show(1);
    splash.set_timer(1, 15000);
    const uint32_t start = plat::tick_count();
    video.enable_notify();
    video.play_from();
    video.disable_notify();
    if (!video.is_playing()) return failed("the trailer does not play");
    const int status = plat::ui::windows().run_message_loop();
    const uint32_t took = plat::tick_count() - start;
    if (status != 0 || !splash.notified) return failed("no end notice within 15 s");
    if (video.is_playing()) return failed("still playing after the end notice");
    // Three seconds of video; the end comes neither early nor very late.
    if (took < 2500 || took > 12000) return failed("the trailer took " + std::to_string(took) + " ms");
    std::set<uint32_t> colours;
    for (int y = 0; y < splash.backing().height(); y += 4)
        for (int x = 0; x < splash.backing().width(); x += 4) colours.insert(splash.backing().pixel(x, y));
    if (colours.size() < 8) return failed("the last frame was not drawn");
    // The window shows the last frame as drawn, within what the lossy coding changes.
    const plat::gfx::Bitmap last = qz7::assetgen::trailer_frame(qz7::assetgen::trailer_frames - 1);
    int64_t difference = 0, samples = 0;
    for (int y = 0; y < last.height(); ++y)
        for (int x = 0; x < last.width(); ++x)
            for (int shift : {0, 8, 16}) {
                difference += std::abs(static_cast<int>(last.pixel(x, y) >> shift & 0xFF) -
                                       static_cast<int>(splash.backing().pixel(x, y) >> shift & 0xFF));
                ++samples;
            }
    if (difference / samples > 20) return failed("the last frame differs from the trailer's");
    plat::gfx::Bitmap shot = backend->screenshot();
    video.close();
    if (video.opened) return failed("the trailer did not close");
    splash.destroy();
    (void)shot;
    std::printf("sound_video_smoke: sound played, trailer played in %u ms\n", took);
    return 0;
}
