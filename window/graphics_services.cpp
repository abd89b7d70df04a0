// The drawing services every window and dialog shares: frames cut from sprite sheets, the fixed fonts
// and the copies of frames onto device contexts and surfaces.
#include "window/graphics_services.h"

#include <string>

#include "app/failure_handling.h"
#include "app/vorn_timer.h"
#include "engine/core/failure.h"
#include "platform/gfx/bitmap.h"
#include "window/raider_mark.h"

namespace qz7 {

using namespace plat::gfx;

// Cuts sprite sheets into numbered frames, hands out shared fonts and puts sprites, text and
// pictures onto surfaces and device contexts. A frame is only a size and an offset into its sheet,
// so the drawing routines need the sheet as source beside it. Frames and rectangles are counted
// from 1, and a number outside the range throws. Near the end, two picture helpers turn an
// unreadable image into a message or a logged failure, so the caller can go on without it.
SpriteArray SpriteArray::make(int32_t sheet_width, int32_t sheet_height, int32_t frame_width,
                              int32_t frame_height) {
    SpriteArray a;
    // Also keeps the divisions below from a zero divisor. The result is an empty array, on which
    // item throws for every number.
    if (frame_width <= 0 || frame_height <= 0) return a;
    // Part frames are dropped: a sheet 300 wide with frames of 128 has 2 columns, and its last 44
    // pixels are not used.
    const int32_t columns = sheet_width / frame_width;
    const int32_t rows = sheet_height / frame_height;
    if (columns <= 0 || rows <= 0) return a;
    a.frames_.reserve(static_cast<size_t>(columns) * static_cast<size_t>(rows));
    // Goes row by row. With 10 columns of 128 by 64, r = 1 and c = 2 push the 13th frame, at
    // offset 256, 64.
    for (int32_t r = 0; r < rows; ++r)
        for (int32_t c = 0; c < columns; ++c)
            a.frames_.push_back({frame_width, frame_height, c * frame_width, r * frame_height});
    return a;
}

// The reference points into the array, so it must not be kept across a reload of the sheet, which
// puts a new array in its place.
const SpriteFrame& SpriteArray::item(int32_t i) const {
    if (i < 1 || i > count())
        throw RuntimeFailure("Sprite frame " + std::to_string(i) + " outside 1.." + std::to_string(count()));
    return frames_[static_cast<size_t>(i - 1)];
}

const Rect& RectArray::operator[](int32_t i) const {
    if (i < 1 || i > count()) throw RuntimeFailure("Rectangle " + std::to_string(i) + " outside 1.." + std::to_string(count()));
    return items_[static_cast<size_t>(i - 1)];
}

// Replaces a rectangle that is already there; it does not make the array longer.
void RectArray::put(const Rect& r, int32_t i) {
    if (i < 1 || i > count()) throw RuntimeFailure("Rectangle " + std::to_string(i) + " outside 1.." + std::to_string(count()));
    items_[static_cast<size_t>(i - 1)] = r;
}

namespace {

FontRef make_font(const char* face, int height, int weight, bool italic = false) {
    LogFont lf;
    lf.face = face;
    lf.height = height;
    lf.weight = weight;
    lf.italic = italic;
    return create_font(lf);
}

}  // namespace

// Like each font below, made at the first request and kept until the program ends. The callers
// share the one object, so none may dispose of it.
const FontRef& Fonts::arial_12_font() {
    static const FontRef f = make_font("Arial", 12, FW_NORMAL);
    return f;
}
const FontRef& Fonts::arial_black_16_font() {
    static const FontRef f = make_font("Arial Black", 16, FW_NORMAL);
    return f;
}
const FontRef& Fonts::times_new_roman_15_font() {
    static const FontRef f = make_font("Times New Roman", 15, FW_NORMAL);
    return f;
}
const FontRef& Fonts::arial_16_semibold_font() {
    static const FontRef f = make_font("Arial", 16, FW_SEMIBOLD);
    return f;
}
const FontRef& Fonts::arial_15_semibold_font() {
    static const FontRef f = make_font("Arial", 15, FW_SEMIBOLD);
    return f;
}
const FontRef& Fonts::arial_14_semibold_font() {
    static const FontRef f = make_font("Arial", 14, FW_SEMIBOLD);
    return f;
}
const FontRef& Fonts::arial_14_semibold_italic_font() {
    static const FontRef f = make_font("Arial", 14, FW_SEMIBOLD, true);
    return f;
}
const FontRef& Fonts::arial_36_bold_font() {
    static const FontRef f = make_font("Arial", 36, FW_BOLD);
    return f;
}
const FontRef& Fonts::arial_36_font() {
    static const FontRef f = make_font("Arial", 36, FW_NORMAL);
    return f;
}
const FontRef& Fonts::arial_15_bold_font() {
    static const FontRef f = make_font("Arial", 15, FW_BOLD);
    return f;
}
const FontRef& Fonts::courier_new_14_font() {
    static const FontRef f = make_font("Courier New", 14, FW_NORMAL);
    return f;
}
const FontRef& Fonts::courier_new_16_font() {
    static const FontRef f = make_font("Courier New", 16, FW_NORMAL);
    return f;
}

// Gives 0 when either surface is lost, the same value as DirectDraw's success code, so a caller
// has to learn of the loss from the lost-surface test.
int32_t DrawingRoutines::draw_sprite_to_surface(plat::ddraw::Surface& target, int32_t x, int32_t y,
                                                plat::ddraw::Surface& source, const SpriteFrame& sprite, bool keyed,
                                                bool fast) {
    using namespace plat::ddraw;
    const Rect source_rect{sprite.source_x, sprite.source_y, sprite.source_x + sprite.width,
                           sprite.source_y + sprite.height};
    if (target.is_lost() == DDERR_SURFACELOST || source.is_lost() == DDERR_SURFACELOST) return 0;
    // BltFast does no clipping, so the whole frame must lie within the target on this path. A
    // keyed copy needs a source with a colour key set.
    if (fast) return target.blt_fast(x, y, source, source_rect, DDBLTFAST_WAIT | (keyed ? DDBLTFAST_SRCCOLORKEY : 0));
    const Rect dest{x, y, x + sprite.width, y + sprite.height};
    return target.blt(&dest, source, &source_rect, DDBLT_WAIT | (keyed ? DDBLT_KEYSRC : 0));
}

void DrawingRoutines::draw_sprite_to_dc(Dc& target, int32_t x, int32_t y, Dc& source, const SpriteFrame& sprite,
                                        bool transparent) {
    if (!transparent) {
        bit_blt(target, x, y, sprite.width, sprite.height, &source, sprite.source_x, sprite.source_y, SRCCOPY);
        return;
    }
    // The corner of the whole source gives the transparent colour, not the corner of the frame, so
    // one colour must serve all the frames in it.
    draw_transparent_bitmap(target, x, y, sprite.width, sprite.height, source, sprite.source_x, sprite.source_y,
                            source.get_pixel(0, 0));
}

void DrawingRoutines::draw_button_sprite_to_dc(Dc& target, const RectArray& rectangles, Dc& source,
                                               const SpriteArray& sprites, int32_t button, int32_t state,
                                               bool frame_given) {
    const Rect& r = rectangles[button];
    // Four items to a button, unless the state is the item number itself. Buttons count from 1, as
    // the rectangles do, so button 1 with state 0 is item 4 and button 2 with state -1 is item 7.
    const SpriteFrame& frame = sprites.item(frame_given ? state : state + 4 * button);
    bit_blt(target, r.left, r.top, frame.width, frame.height, &source, frame.source_x, frame.source_y, SRCCOPY);
}

void DrawingRoutines::draw_transparent_bitmap(Dc& target, int32_t x, int32_t y, int32_t width, int32_t height,
                                              Dc& source, int32_t source_x, int32_t source_y,
                                              ColorRef transparent_color) {
    transparent_blt(target, x, y, width, height, source, source_x, source_y, transparent_color);
}

Rect raider_mark_box(Dc& dc, Point corner) {
    // The extent depends on the selected font, so the mark's font goes in first. A mark of 10 by
    // 23 at corner 100, 50 gives the box 101, 51, 111, 74.
    const FontRef previous = dc.select(Fonts::arial_black_16_font());
    const Size mark = get_text_extent(dc, "?");
    dc.select(previous);
    return {corner.x + 1, corner.y + 1, corner.x + mark.cx + 1, corner.y + mark.cy + 1};
}

void DrawingRoutines::draw_outlined_text(Dc& target, Dc* background, std::string_view text,
                                         const Rect& rectangle, uint32_t format, const FontRef& font,
                                         ColorRef text_color, ColorRef outline_color, bool shadow,
                                         bool restore_background, bool outline) {
    // Copies from the same coordinates, so the background has to be laid out like the target. This
    // wipes text drawn here earlier, which would otherwise show under the new one.
    if (restore_background && background)
        bit_blt(target, rectangle.left, rectangle.top, rectangle.width(), rectangle.height(), background,
                rectangle.left, rectangle.top, SRCCOPY);
    const FontRef previous = target.select(font);
    const int previous_mode = target.set_bk_mode(TRANSPARENT);
    const ColorRef previous_color = target.text_color();
    auto draw_at = [&](int dx, int dy, ColorRef color) {
        Rect r = rectangle.offset(dx, dy);
        target.set_text_color(color);
        draw_text(target, text, r, format);
    };
    // An outline takes eight passes around the text and wins over a shadow, which takes one. The
    // text itself comes last, to cover the inner parts of either.
    if (outline) {
        static constexpr int offsets[8][2] = {{-1, -1}, {0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}};
        for (const auto& o : offsets) draw_at(o[0], o[1], outline_color);
    } else if (shadow) {
        draw_at(1, 1, outline_color);
    }
    draw_at(0, 0, text_color);
    target.set_text_color(previous_color);
    target.set_bk_mode(previous_mode);
    target.select(previous);
}

// Blocks until the whole sequence is over or input cuts it short. An interruption leaves the frame
// drawn last on the target, possibly half blended, so a caller that needs the full picture has to
// draw it.
void DrawingRoutines::draw_image_fading_in(const plat::gdip::Image& image, Dc& target, int32_t x, int32_t y,
                                           const Fading& fading) {
    if (!fading.fade_in && !fading.fade_out) {
        plat::gdip::Graphics(target).draw_image(image, x, y);
        return;
    }
    const int w = image.width(), h = image.height();
    DcRef saved = create_compatible_dc(&target);
    saved->select(create_compatible_bitmap(target, w, h));
    bit_blt(*saved, 0, 0, w, h, &target, x, y, SRCCOPY);
    DcRef work = create_compatible_dc(&target);
    work->select(create_compatible_bitmap(target, w, h));
    plat::gdip::Graphics graphics(*work);
    plat::gdip::ColorMatrix matrix = plat::gdip::ColorMatrix::identity();
    plat::gdip::ImageAttributes attributes;
    bool interrupted = false;

    // The alpha is in percent. Each frame starts from the saved background, since blending onto
    // the previous frame would add up, and is put together off screen so the target receives it in
    // one copy.
    auto frame = [&](int32_t alpha) {
        matrix.m[3][0] = matrix.m[3][1] = matrix.m[3][2] = matrix.m[3][4] = 0.0f;
        matrix.m[3][3] = static_cast<float>(alpha) / 100.0f;
        attributes.set_color_matrix(matrix);
        bit_blt(*work, 0, 0, w, h, saved.get(), 0, 0, SRCCOPY);
        graphics.draw_image(image, {0, 0, w, h}, 0, 0, w, h, plat::gdip::UnitPixel, &attributes);
        bit_blt(target, x, y, w, h, work.get(), 0, 0, SRCCOPY);
    };
    auto wait = [&](int32_t ms) {
        if (fading.skippable) {
            if (VornDelay::wait_milliseconds_or_input(ms)) interrupted = true;
        } else {
            VornDelay::wait_milliseconds(ms);
        }
    };
    // A step of 0 would never reach the end; it shows the image at once instead.
    const int32_t in_step = fading.fade_in_step > 0 ? fading.fade_in_step : 100;
    const int32_t out_step = fading.fade_out_step > 0 ? fading.fade_out_step : 100;

    // A step of 30 shows 0, 30, 60 and 90; the full picture comes from the hold part below.
    if (fading.fade_in) {
        frame(0);
        for (int32_t a = in_step; a <= 100 && !interrupted; a += in_step) {
            frame(a);
            wait(fading.fade_in_delay);
        }
    }
    if (!interrupted) {
        frame(100);
        wait(fading.hold_delay);
    }
    if (fading.fade_out && !interrupted) {
        // Starts one step down, as 100 has just been shown. A step of 40 gives 60 and 20, then the
        // frame at 0 follows below.
        int32_t a = 100 - out_step;
        for (; a >= 0 && !interrupted; a -= out_step) {
            frame(a);
            wait(fading.fade_out_delay);
        }
        if (a < 0 && !interrupted) {
            frame(0);
            wait(fading.final_delay);
        }
    }
}

BitmapRef load_compatible_bitmap(const Dc& dc, const std::string& path) {
    const Bitmap dib = load_image_file(path);
    return create_di_bitmap(dc, dib);
}

// An empty result means that no fault was found. Only an ImageError becomes a message; other
// exceptions pass through.
std::optional<std::string> picture_fault(const std::string& path) {
    try {
        const std::vector<uint8_t> bytes = read_image_bytes(path);
        // The ending is compared in lower case only, so a name in .BMP goes to decode_image. The
        // length test keeps the subtraction from wrapping.
        if (path.size() >= 4 && path.compare(path.size() - 4, 4, ".bmp") == 0)
            measure_bmp(bytes);
        else
            decode_image(bytes);
    } catch (const ImageError& e) {
        return e.what();
    }
    return std::nullopt;
}

// Gives false after logging a picture that failed to load; other kinds of exception go on to the
// caller. By then load may have done part of its work, so its results must not be relied on after
// false.
bool load_campaign_picture(MainWindow& window, std::string_view routine, const std::function<void()>& load) {
    try {
        load();
        return true;
    } catch (const ImageError&) {
        log_recovered_failure(window, routine, std::current_exception());
    } catch (const plat::gdip::GdiplusError&) {
        log_recovered_failure(window, routine, std::current_exception());
    }
    return false;
}

// Turns an empty reference into a failure that names what is missing, where the plain dereference
// would be undefined.
Dc& existing_dc(const DcRef& dc, const char* what) {
    if (!dc) throw RuntimeFailure(std::string(what) + " does not exist");
    return *dc;
}

}  // namespace qz7
