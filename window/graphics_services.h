#pragma once
// The drawing services every window and dialog shares: sprite sheets cut into frames, the fixed fonts
// and text colours, and the sprite, bitmap, fading-image and outlined-text routines.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/array.h"
#include "platform/gfx/dc.h"
#include "platform/gfx/ddraw.h"
#include "platform/gfx/gdip.h"
#include "platform/gfx/text.h"

namespace qz7 {

// One frame of a sprite sheet: its size and its top-left corner in the sheet.
struct SpriteFrame {
    int32_t width = 0;
    int32_t height = 0;
    int32_t source_x = 0;
    int32_t source_y = 0;
};

// A sheet of equal frames, numbered from 1 row by row from the top left. Pixels beyond the last whole
// column or row belong to no frame.
class SpriteArray {
  public:
    static SpriteArray make(int32_t sheet_width, int32_t sheet_height, int32_t frame_width, int32_t frame_height);
    int32_t count() const { return static_cast<int32_t>(frames_.size()); }
    // Throws for an index outside 1 to count.
    const SpriteFrame& item(int32_t i) const;

  private:
    std::vector<SpriteFrame> frames_;
};

// A 1-based array of rectangles: the buttons of a button bar. Throws for an index outside 1 to count.
class RectArray {
  public:
    explicit RectArray(int32_t count) : items_(static_cast<size_t>(count)) {}
    int32_t count() const { return static_cast<int32_t>(items_.size()); }
    const plat::gfx::Rect& operator[](int32_t i) const;
    void put(const plat::gfx::Rect& r, int32_t i);

  private:
    std::vector<plat::gfx::Rect> items_;
};

// The shared interface fonts, each made on first use and kept for the run.
class Fonts {
  public:
    static const plat::gfx::FontRef& arial_12_font();
    static const plat::gfx::FontRef& arial_black_16_font();
    static const plat::gfx::FontRef& times_new_roman_15_font();
    static const plat::gfx::FontRef& arial_16_semibold_font();
    static const plat::gfx::FontRef& arial_15_semibold_font();
    static const plat::gfx::FontRef& arial_14_semibold_font();
    static const plat::gfx::FontRef& arial_14_semibold_italic_font();
    static const plat::gfx::FontRef& arial_15_bold_font();
    static const plat::gfx::FontRef& arial_36_bold_font();
    static const plat::gfx::FontRef& arial_36_font();
    static const plat::gfx::FontRef& courier_new_14_font();
    static const plat::gfx::FontRef& courier_new_16_font();
};

constexpr plat::gfx::ColorRef white = plat::gfx::rgb(255, 255, 255);
constexpr plat::gfx::ColorRef black = plat::gfx::rgb(0, 0, 0);
constexpr plat::gfx::ColorRef grey = plat::gfx::rgb(192, 192, 192);
// The game's own text colours.
constexpr plat::gfx::ColorRef dark_grey_font_color = plat::gfx::rgb(50, 50, 50);
constexpr plat::gfx::ColorRef light_grey_font_color = plat::gfx::rgb(225, 225, 225);
constexpr plat::gfx::ColorRef yellow_font_color = plat::gfx::rgb(255, 255, 50);
constexpr plat::gfx::ColorRef gold_font_color = plat::gfx::rgb(235, 195, 0);
constexpr plat::gfx::ColorRef light_gold_font_color = plat::gfx::rgb(255, 221, 53);
constexpr plat::gfx::ColorRef pale_grey_font_color = plat::gfx::rgb(224, 224, 224);
constexpr plat::gfx::ColorRef grey_font_color = plat::gfx::rgb(204, 204, 204);
constexpr plat::gfx::ColorRef medium_grey_font_color = plat::gfx::rgb(188, 188, 188);
constexpr plat::gfx::ColorRef red_font_color = plat::gfx::rgb(255, 50, 50);
constexpr plat::gfx::ColorRef light_red_font_color = plat::gfx::rgb(245, 113, 113);
constexpr plat::gfx::ColorRef dark_red_font_color = plat::gfx::rgb(204, 0, 0);
constexpr plat::gfx::ColorRef silver_font_color = plat::gfx::rgb(220, 220, 220);
constexpr plat::gfx::ColorRef pale_yellow_font_color = plat::gfx::rgb(255, 255, 128);
// The standard colours besides white, black and grey.
constexpr plat::gfx::ColorRef dark_grey = plat::gfx::rgb(128, 128, 128);
constexpr plat::gfx::ColorRef blue = plat::gfx::rgb(0, 0, 255);
constexpr plat::gfx::ColorRef dark_blue = plat::gfx::rgb(0, 0, 128);
constexpr plat::gfx::ColorRef green = plat::gfx::rgb(0, 255, 0);
constexpr plat::gfx::ColorRef dark_green = plat::gfx::rgb(0, 128, 0);
constexpr plat::gfx::ColorRef yellow = plat::gfx::rgb(255, 255, 0);
constexpr plat::gfx::ColorRef red = plat::gfx::rgb(255, 0, 0);
constexpr plat::gfx::ColorRef dark_red = plat::gfx::rgb(128, 0, 0);

// Text formats of draw_outlined_text.
constexpr uint32_t TEXT_LEFT = 0;
constexpr uint32_t TEXT_CENTRED = 1;
constexpr uint32_t TEXT_RIGHT = 2;
constexpr uint32_t TEXT_CENTRED_ONE_LINE = 0x25;

class DrawingRoutines {
  public:
    // Copies the frame of `source` to (x, y) of `target`: BltFast when fast, else Blt onto the frame's
    // rectangle, with the source key when keyed. A lost target or source draws nothing and answers 0.
    static int32_t draw_sprite_to_surface(plat::ddraw::Surface& target, int32_t x, int32_t y,
                                          plat::ddraw::Surface& source, const SpriteFrame& sprite, bool keyed,
                                          bool fast);
    // Opaque copy of the frame, or transparent on the colour of the source's pixel (0, 0).
    static void draw_sprite_to_dc(plat::gfx::Dc& target, int32_t x, int32_t y, plat::gfx::Dc& source,
                                  const SpriteFrame& sprite, bool transparent);
    // The frame state + 4 x button (or the frame state itself when frame_given) of the sheet, at the
    // top-left corner of the button's rectangle.
    static void draw_button_sprite_to_dc(plat::gfx::Dc& target, const RectArray& rectangles,
                                         plat::gfx::Dc& source, const SpriteArray& sprites, int32_t button,
                                         int32_t state, bool frame_given);
    // Copies the block leaving the target unchanged where the source has transparent_color.
    static void draw_transparent_bitmap(plat::gfx::Dc& target, int32_t x, int32_t y, int32_t width,
                                        int32_t height, plat::gfx::Dc& source, int32_t source_x,
                                        int32_t source_y, plat::gfx::ColorRef transparent_color);
    static void draw_outlined_text(plat::gfx::Dc& target, plat::gfx::Dc* background, std::string_view text,
                                   const plat::gfx::Rect& rectangle, uint32_t format,
                                   const plat::gfx::FontRef& font, plat::gfx::ColorRef text_color,
                                   plat::gfx::ColorRef outline_color, bool shadow, bool restore_background,
                                   bool outline);

    struct Fading {
        bool skippable = false;
        bool fade_in = false;
        bool fade_out = false;
        int32_t fade_in_delay = 0;
        int32_t fade_out_delay = 0;
        int32_t hold_delay = 0;
        int32_t final_delay = 0;
        int32_t fade_in_step = 0;
        int32_t fade_out_step = 0;
    };
    // Shows the image over what target already holds, fading by alpha; with skippable a key or mouse
    // press ends the current wait and skips the rest.
    static void draw_image_fading_in(const plat::gdip::Image& image, plat::gfx::Dc& target, int32_t x, int32_t y,
                                     const Fading& fading);
};

// The device context itself; a failure naming it when it has not been made.
plat::gfx::Dc& existing_dc(const plat::gfx::DcRef& dc, const char* what);

// A bitmap of the picture file (a game path) compatible with the device context.
plat::gfx::BitmapRef load_compatible_bitmap(const plat::gfx::Dc& dc, const std::string& path);

// Why the picture file at a game path cannot be shown, or nothing when it can: a ".bmp" file is read
// as the sheets and dialogs read it (every row in the file), any other by decoding it.
std::optional<std::string> picture_fault(const std::string& path);

class MainWindow;
// Runs `load`, which reads a picture of a campaign's own folder: one that does not read is left out,
// as a missing one is, with its line in the error log under the routine's name. True when it read.
bool load_campaign_picture(MainWindow& window, std::string_view routine, const std::function<void()>& load);

}  // namespace qz7
