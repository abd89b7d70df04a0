/*
 * Opens the victory conditions picture from the campaign selection, compares the screen with the
 * image file, closes the picture and checks that it has gone. start clicks the button and sets the
 * step; drive is then called once per tick and moves the step on itself. The loaded image and its
 * place on the screen are kept from the first step for the second, which looks for leftovers of
 * it.
 */
#include "tests/smoke/victory_steps.h"

#include <cstdio>

#include "dialogs/front_end/select_campaign_dialog.h"
#include "dialogs/front_end/victory_conditions_dialog.h"
#include "platform/ui/window_system.h"

namespace qz7::smoke {

namespace gfx = plat::gfx;

bool VictorySteps::start(qz7::SelectCampaignDialog& selection, int& step, const DriverHands& hands) {
    if (screenshot_path.empty() || started_) return false;
    // Set before the button is checked, so a button not offered is reported once and later calls
    // do nothing.
    started_ = true;
    if (selection.button_states[1] != 0) {
        std::fprintf(stderr, "victory conditions: the button is not offered for the chosen campaign\n");
        return false;
    }
    const gfx::Rect b = selection.middle_button_rect();
    hands.click((b.left + b.right) / 2, (b.top + b.bottom) / 2);
    step = kFirstStep;
    return true;
}

void VictorySteps::drive(plat::ui::Window* modal, int& step, int back, const DriverHands& hands) {
    if (step == kFirstStep) {
        auto* d = dynamic_cast<qz7::VictoryConditionsDialog*>(modal);
        // Returning with the step unchanged means trying again next tick; drive has no tick limit
        // of its own.
        if (!d || !d->client_dc || d->client_width() <= 1 || !d->dialog_bitmap) return;
        if (++ticks_ < 3) return;
        const gfx::Bitmap shot = hands.screenshot();
        hands.save_png(screenshot_path, shot);
        // The picture of the campaign's folder, centred, pixel for pixel at places across it but for
        // the close button drawn over it.
        picture_ = gfx::load_image_file(d->path);
        origin_ = {d->x0(), d->y0()};
        const gfx::Rect close = d->close_button_rect();
        int differing = 0, compared = 0;
        // The strides give a sparse grid: a picture of 100x100 is read at rows 10, 47, 84 and
        // columns 10, 51, 92, nine places less those under the button.
        for (int y = 10; y < picture_.height(); y += 37) {
            for (int x = 10; x < picture_.width(); x += 41) {
                if (close.contains({origin_.x + x, origin_.y + y})) continue;
                ++compared;
                if ((shot.pixel(origin_.x + x, origin_.y + y) & 0xFFFFFF) !=
                    (picture_.pixel(x, y) & 0xFFFFFF))
                    ++differing;
            }
        }
        // An image with no place to compare fails instead of passing with zero differences. The
        // checks below can only turn ok off.
        ok = compared > 0 && differing == 0;
        if (!ok)
            std::fprintf(stderr, "victory conditions: %d of %d places differ from %s\n", differing, compared,
                         d->path.c_str());
        // The picture is whole on the screen, and its text ends above the band of the close button:
        // the rows just over the band hold no letter, where a text cut off by the band would run on.
        if (origin_.x < 0 || origin_.y < 0 || origin_.x + picture_.width() > d->client_width() ||
            origin_.y + picture_.height() > d->client_height()) {
            std::fprintf(stderr, "victory conditions: the picture of %dx%d does not fit the window\n",
                         picture_.width(), picture_.height());
            ok = false;
        }
        // With the button's top at 500 the band starts at 482, and rows 474 to 481 are searched.
        const int band_top = close.top - 18;
        int letters = 0;
        for (int y = band_top - 8; y < band_top; ++y)
            for (int x = origin_.x + 8; x < origin_.x + picture_.width() - 8; ++x) {
                const uint32_t p = shot.pixel(x, y);
                // A pixel counts as dark when its three channels add up to less than 400: a grey
                // of 133 each gives 399 and counts, 134 gives 402 and does not.
                letters += (p & 0xFF) + ((p >> 8) & 0xFF) + ((p >> 16) & 0xFF) < 400;
            }
        if (letters > 0) {
            std::fprintf(stderr, "victory conditions: the text runs into the close button's band (%d dark pixels)\n",
                         letters);
            ok = false;
        }
        hands.click((close.left + close.right) / 2, (close.top + close.bottom) / 2);
        step = kFirstStep + 1;
        ticks_ = 0;
    } else if (step == kFirstStep + 1) {
        if (!dynamic_cast<qz7::SelectCampaignDialog*>(modal)) return;
        if (++ticks_ < 3) return;
        // The selection shows again where the picture was.
        const gfx::Bitmap shot = hands.screenshot();
        int still = 0;
        for (int x = 20; x < picture_.width(); x += 20) {
            const int y = picture_.height() / 2;
            still +=
                (shot.pixel(origin_.x + x, origin_.y + y) & 0xFFFFFF) == (picture_.pixel(x, y) & 0xFFFFFF);
        }
        // Some pixels may match by chance, so about half the samples must match to fail: a picture
        // 400 wide has 19 samples, and 11 matches are too many.
        if (still > picture_.width() / 40) {
            std::fprintf(stderr,
                         "victory conditions: the picture stays on the screen after its close button\n");
            ok = false;
        }
        // Set even when a check failed, since it tells only that the selection is back.
        returned_ = true;
        step = back;
    }
}

}  // namespace qz7::smoke
