/*
 * Checks the frames and the timing of a fade by looking at the target bitmap at the start of each
 * plain wait. A bridge slipped over the platform bridge calls back into the fixture, which notes
 * the alpha on show and how many frames have been drawn since first_version. The tests then
 * compare that list with the expected one and measure the simulated time spent. A test that
 * repaints the target itself must take first_version again, or its own fill would count as a
 * frame.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>

#include "app/platform_bridge.h"
#include "platform/gfx/gdip.h"
#include "platform/ui/window_system.h"
#include "tests/window/window_fixture.h"
#include "window/graphics_services.h"

namespace qz7::test {
namespace {

// Passes everything to the bridge below it and calls `look` before every plain wait, where a fade
// has just drawn a frame.
class LookingBridge final : public PlatformBridge {
  public:
    // Takes ownership of the bridge below, which therefore lives exactly as long as this one and
    // serves every call that is passed on.
    LookingBridge(std::unique_ptr<PlatformBridge> below, std::function<void()> look)
        : below_(std::move(below)), look_(std::move(look)) {}
    uint32_t tick_count() override { return below_->tick_count(); }
    void busy_wait_until(uint32_t tick) override {
        // The look comes before the wait, so that it sees the frame this wait is meant to hold on
        // show.
        look_();
        below_->busy_wait_until(tick);
    }
    std::optional<uint32_t> dispatch_pending_message() override { return below_->dispatch_pending_message(); }
    void set_window_timer(int32_t id, int32_t ms) override { below_->set_window_timer(id, ms); }
    void kill_window_timer(int32_t id) override { below_->kill_window_timer(id); }
    void set_system_cursor(int32_t id) override { below_->set_system_cursor(id); }
    void message_box(std::string_view text, std::string_view caption, MessageBoxIcon icon) override {
        below_->message_box(text, caption, icon);
    }
    std::string os_version_text() override { return below_->os_version_text(); }
    int32_t screen_bits_per_pixel() override { return below_->screen_bits_per_pixel(); }
    std::string current_directory() override { return below_->current_directory(); }
    [[noreturn]] void exit_process(int32_t status) override {
        below_->exit_process(status);
        // Keeps the promise of [[noreturn]] should the bridge below come back; returning from such
        // a function is undefined behaviour.
        std::abort();
    }
    bool exists(const std::string& path) override { return below_->exists(path); }
    void create_folder(const std::string& path) override { below_->create_folder(path); }
    std::vector<std::string> list_folder(const std::string& path) override { return below_->list_folder(path); }
    std::optional<std::string> read_file(const std::string& path) override { return below_->read_file(path); }
    void replace_file(const std::string& path, std::string_view content) override {
        below_->replace_file(path, content);
    }

  private:
    std::unique_ptr<PlatformBridge> below_;
    std::function<void()> look_;
};

// A white picture faded over black: the red part of a target pixel tells the alpha it was drawn with.
class FadingTest : public WindowTest {
  protected:
    struct Seen {
        int32_t alpha;
        uint64_t frames;  // frames drawn into the target so far
        friend bool operator==(const Seen&, const Seen&) = default;
        friend void PrintTo(const Seen& s, std::ostream* out) { *out << "alpha " << s.alpha << " in frame " << s.frames; }
    };
    void SetUp() override {
        WindowTest::SetUp();
        target = plat::gfx::create_compatible_dc(main().client_dc.get());
        target->select(std::make_shared<plat::gfx::Bitmap>(40, 30, plat::gfx::rgb(0, 0, 0)));
        // Setting a null bridge hands back the current one, which moves into the new
        // LookingBridge, so calls still reach the null backend's clock and files. The target is
        // made first because the callback reads it. The callback captures this and reads
        // first_version at the time of each wait, so later resets take effect.
        set_platform_bridge(std::make_unique<LookingBridge>(set_platform_bridge(nullptr), [this] {
            seen.push_back({alpha_now(), target->target().version() - first_version});
        }));
        first_version = target->target().version();
    }
    int32_t alpha_now() const {
        // Turns red 0 to 255 back into a percentage, rounded so that the blend's own rounding does
        // not matter: for alpha 30, a red of 76 gives 7727 / 255 = 30, and 77 gives 7827 / 255 =
        // 30 too. The probe (15, 12) lies inside the picture, which covers x 10 to 29 and y 10 to
        // 19.
        return static_cast<int32_t>((plat::gfx::red_of(target->get_pixel(15, 12)) * 100 + 127) / 255);
    }
    void fade(const DrawingRoutines::Fading& fading) {
        DrawingRoutines::draw_image_fading_in(image, *target, 10, 10, fading);
    }
    static std::vector<Seen> sequence(std::vector<int32_t> alphas) {
        std::vector<Seen> out;
        // The first wait already finds the second frame, so {50, 100, 100} becomes frames 2, 3 and
        // 4.
        for (size_t i = 0; i < alphas.size(); ++i) out.push_back({alphas[i], i + 2});  // frame 1 is alpha 0
        return out;
    }

    plat::gdip::Image image{plat::gfx::Bitmap(20, 10, plat::gfx::rgb(255, 255, 255))};
    plat::gfx::DcRef target;
    uint64_t first_version = 0;
    std::vector<Seen> seen;
};

TEST_F(FadingTest, FadeInDrawsEveryStepThenTheWholePictureOnceMore) {
    struct Case {
        int32_t step;
        std::vector<int32_t> alphas;  // as each wait begins
    };
    const Case cases[] = {
        {50, {50, 100, 100}},
        {5, {5, 10, 15, 20, 25, 30, 35, 40, 45, 50, 55, 60, 65, 70, 75, 80, 85, 90, 95, 100, 100}},
        {30, {30, 60, 90, 100}},  // the loop stops short of 100; the hold frame draws it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("step " + std::to_string(c.step));
        seen.clear();
        target->target().fill({0, 0, 40, 30}, plat::gfx::rgb(0, 0, 0));
        first_version = target->target().version();
        // The last entry is the hold frame and is not a step. Step 30 has four entries, so three
        // waits of 10 and the hold of 500 make 530; step 5 has twenty steps and makes 700.
        const size_t steps = c.alphas.size() - 1;
        expect_wait(
            [&] { fade({.fade_in = true, .fade_in_delay = 10, .hold_delay = 500, .fade_in_step = c.step}); },
            static_cast<uint32_t>(10 * steps + 500));
        EXPECT_EQ(seen, sequence(c.alphas));
    }
}

TEST_F(FadingTest, FadeOutEndsOnTheBackgroundBeforeTheFinalWait) {
    const DrawingRoutines::Fading fading{.fade_out = true, .fade_out_delay = 20, .hold_delay = 300,
                                         .final_delay = 700, .fade_out_step = 30};
    // Going down from 100 by 30 gives 70, 40 and 10, each held for 20; the next value would be
    // below zero, so the background follows. With no fade in, the hold picture is frame 1.
    expect_wait([&] { fade(fading); }, 300 + 3 * 20 + 700);
    // The hold frame, 70 to 10, then the background once more.
    EXPECT_EQ(seen, (std::vector<Seen>{{100, 1}, {70, 2}, {40, 3}, {10, 4}, {0, 5}}));
    EXPECT_EQ(alpha_now(), 0);
}

TEST_F(FadingTest, APressDuringASkippableWaitEndsTheSequenceAsDrawn) {
    for (const bool right_button : {false, true}) {
        SCOPED_TRACE(right_button ? "right button" : "key");
        // The press is queued before the fade begins, so the first skippable wait already finds
        // it.
        if (right_button)
            nb->input.right_click(main(), 5, 5);
        else
            nb->input.key(0x87);  // a key with no command
        target->target().fill({0, 0, 40, 30}, plat::gfx::rgb(0, 0, 0));
        first_version = target->target().version();
        const uint32_t start = nb->now();
        fade({.skippable = true, .fade_in = true, .fade_out = true, .fade_in_delay = 100, .fade_out_delay = 100,
              .hold_delay = 1000, .final_delay = 1000, .fade_in_step = 10, .fade_out_step = 10});
        EXPECT_EQ(alpha_now(), 10) << "the first step stays";
        EXPECT_EQ(target->target().version() - first_version, 2u) << "alpha 0 and 10, nothing after the press";
        // The first step alone would have waited 100, so less time than that shows the wait was
        // cut short.
        EXPECT_LT(nb->now() - start, 100u);
        // Clears the messages still queued, so that the next round starts with its own press
        // alone.
        pump();
    }
}

}  // namespace
}  // namespace qz7::test
