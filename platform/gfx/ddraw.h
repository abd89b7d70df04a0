#pragma once
// DirectDraw-like surfaces: memory pictures with source colour keys, block transfers that return the
// documented result codes, device-context access and lost surfaces. Surfaces are never lost by
// themselves; tests lose them on purpose. Creation failures raise ComError and can be injected.
#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/errors.h"
#include "platform/gfx/dc.h"
#include "platform/screen.h"

namespace plat::ui {
class Window;
}

namespace plat::ddraw {

using gfx::Rect;

// Result codes.
constexpr HResult DD_OK = 0;
constexpr HResult DDERR_INVALIDPARAMS = 5;
constexpr HResult DDERR_OUTOFMEMORY = 7;
constexpr HResult DDERR_GENERIC = static_cast<HResult>(0x80004005u);
constexpr HResult DDERR_UNSUPPORTED = static_cast<HResult>(0x80004001u);
constexpr HResult DDERR_INVALIDCAPS = static_cast<HResult>(0x88760064u);
constexpr HResult DDERR_INVALIDMODE = static_cast<HResult>(0x88760078u);
constexpr HResult DDERR_INVALIDOBJECT = static_cast<HResult>(0x88760082u);
constexpr HResult DDERR_INVALIDRECT = static_cast<HResult>(0x88760096u);
constexpr HResult DDERR_NOTFOUND = static_cast<HResult>(0x887600FFu);
constexpr HResult DDERR_OUTOFVIDEOMEMORY = static_cast<HResult>(0x8876017Cu);
constexpr HResult DDERR_SURFACEBUSY = static_cast<HResult>(0x887601AEu);
constexpr HResult DDERR_SURFACELOST = static_cast<HResult>(0x887601C2u);
constexpr HResult DDERR_UNSUPPORTEDFORMAT = static_cast<HResult>(0x887601FEu);
constexpr HResult DDERR_PRIMARYSURFACEALREADYEXISTS = static_cast<HResult>(0x88760234u);
constexpr HResult DDERR_NOEXCLUSIVEMODE = static_cast<HResult>(0x887600E1u);
constexpr HResult DDERR_EXCLUSIVEMODEALREADYSET = static_cast<HResult>(0x88760245u);
constexpr HResult DDERR_CANTCREATEDC = static_cast<HResult>(0x88760249u);
constexpr HResult DDERR_NODC = static_cast<HResult>(0x8876024Au);
constexpr HResult DDERR_WRONGMODE = static_cast<HResult>(0x8876024Bu);
constexpr HResult DDERR_DCALREADYCREATED = static_cast<HResult>(0x8876026Cu);
constexpr HResult DDERR_INVALIDDIRECTDRAWGUID = static_cast<HResult>(0x88760231u);

// Surface description flags and capabilities.
constexpr uint32_t DDSD_CAPS = 0x1;
constexpr uint32_t DDSD_HEIGHT = 0x2;
constexpr uint32_t DDSD_WIDTH = 0x4;
constexpr uint32_t DDSD_CKSRCBLT = 0x10000;
constexpr uint32_t DDSCAPS_OFFSCREENPLAIN = 0x40;
constexpr uint32_t DDSCAPS_PRIMARYSURFACE = 0x200;
constexpr uint32_t DDSCAPS_SYSTEMMEMORY = 0x800;
constexpr uint32_t DDSCAPS_VIDEOMEMORY = 0x4000;

// Colour keys.
constexpr uint32_t DDCKEY_DESTBLT = 0x2;
constexpr uint32_t DDCKEY_SRCBLT = 0x8;

// Blit flags.
constexpr uint32_t DDBLTFAST_NOCOLORKEY = 0x0;
constexpr uint32_t DDBLTFAST_SRCCOLORKEY = 0x1;
constexpr uint32_t DDBLTFAST_DESTCOLORKEY = 0x2;
constexpr uint32_t DDBLTFAST_WAIT = 0x10;
constexpr uint32_t DDBLT_COLORFILL = 0x400;
constexpr uint32_t DDBLT_KEYSRC = 0x8000;
constexpr uint32_t DDBLT_WAIT = 0x1000000;

// Cooperative levels.
constexpr uint32_t DDSCL_FULLSCREEN = 0x1;
constexpr uint32_t DDSCL_ALLOWREBOOT = 0x2;
constexpr uint32_t DDSCL_NORMAL = 0x8;
constexpr uint32_t DDSCL_EXCLUSIVE = 0x10;

struct ColorKey {
    uint32_t low = 0;
    uint32_t high = 0;
    friend bool operator==(const ColorKey&, const ColorKey&) = default;
};

struct SurfaceDesc {
    uint32_t flags = 0;
    int height = 0;
    int width = 0;
    uint32_t caps = 0;
    ColorKey ck_src_blt;
};

class DirectDraw7;

class Surface {
  public:
    Surface(const SurfaceDesc& desc, gfx::BitmapRef pixels);
    // A surface of a paletted picture, which other surfaces made from the same file may share. Blits
    // read it through its colour table; the first write into the surface (a blit or fill into it, its
    // device context, pixels()) gives it a picture of its own in the common format.
    Surface(const SurfaceDesc& desc, std::shared_ptr<const gfx::IndexedBitmap> picture);

    int width() const { return pixels_ ? pixels_->width() : paletted_->width(); }
    int height() const { return pixels_ ? pixels_->height() : paletted_->height(); }
    Rect bounds() const { return {0, 0, width(), height()}; }
    // The capabilities asked for at creation (memory placement is only recorded).
    uint32_t caps() const { return desc_.caps; }
    const SurfaceDesc& desc() const { return desc_; }
    // The picture in the common format; a paletted surface is expanded for good first.
    gfx::Bitmap& pixels() { return own_pixels(); }
    const gfx::Bitmap& pixels() const { return own_pixels(); }
    // One pixel, read without expanding a paletted surface; CLR_INVALID outside.
    gfx::ColorRef pixel(int x, int y) const {
        return pixels_ ? pixels_->pixel(x, y) : paletted_->pixel(x, y);
    }
    // The shared paletted picture, or null once the surface holds the common format.
    const gfx::IndexedBitmap* paletted() const { return paletted_.get(); }

    HResult is_lost() const {
        lost_checks_.fetch_add(1, std::memory_order_relaxed);
        return lost_ ? DDERR_SURFACELOST : is_lost_result_;
    }
    // Test controls: what is_lost answers while the surface is not lost (another failure, say), and
    // the number of is_lost calls of all surfaces so far.
    void set_is_lost_result(HResult hr) { is_lost_result_ = hr; }
    static uint64_t is_lost_calls() { return lost_checks_.load(std::memory_order_relaxed); }
    HResult restore();
    // Fault injection: the next is_lost and every blit report DDERR_SURFACELOST until restore().
    void lose() { lost_ = true; }

    // Raises ComError: DDERR_INVALIDPARAMS for a flag other than DDCKEY_SRCBLT, DDERR_SURFACELOST.
    void set_color_key(uint32_t flags, const ColorKey& key);
    std::optional<ColorKey> source_color_key() const { return key_; }

    // BltFast: no clipping and no stretching; rectangles outside either surface are DDERR_INVALIDRECT.
    // A keyed blit from a surface without a key copies everything.
    HResult blt_fast(int x, int y, Surface& source, const Rect& source_rect, uint32_t flags);
    // Blt: null rectangles mean the whole surface; different sizes stretch by the nearest pixel.
    HResult blt(const Rect* dest_rect, Surface& source, const Rect* source_rect, uint32_t flags);
    // Fills with the raw word (0xFFFFFFFF stays 0xFFFFFFFF whatever the picture).
    HResult blt_color_fill(const Rect* dest_rect, uint32_t raw_colour);
    // Copies (stretching) into a device context; reports nothing.
    void blt_to_dc(gfx::Dc& dc, const Rect* source_rect, const Rect& dest_rect);

    // GDI access to the picture; one device context at a time, and no blits while it is out.
    // Raises ComError DDERR_DCALREADYCREATED or DDERR_SURFACELOST.
    gfx::DcRef get_dc();
    void release_dc(const gfx::DcRef& dc);

  private:
    HResult blt_fast_unobserved(int x, int y, Surface& source, const Rect& source_rect, uint32_t flags);
    HResult blt_unobserved(const Rect* dest_rect, Surface& source, const Rect* source_rect, uint32_t flags);
    HResult blt_color_fill_unobserved(const Rect* dest_rect, uint32_t raw_colour);
    void blt_to_dc_unobserved(gfx::Dc& dc, const Rect* source_rect, const Rect& dest_rect);
    HResult check_blit(const Surface& source) const;
    gfx::Bitmap& own_pixels() const;
    // Copies a block of `source` into this surface (which must already hold the common format).
    void copy_from(const Rect& dest, const Surface& source, const Rect& source_rect, bool keyed);

    SurfaceDesc desc_;
    mutable gfx::BitmapRef pixels_;
    mutable std::shared_ptr<const gfx::IndexedBitmap> paletted_;
    std::optional<ColorKey> key_;
    gfx::DcRef dc_;
    bool lost_ = false;
    HResult is_lost_result_ = DD_OK;
    static inline std::atomic<uint64_t> lost_checks_{0};
};

using SurfaceRef = std::shared_ptr<Surface>;

// One block transfer as a test sees it: the target surface (or device context), the source, the
// rectangles, the flags and the result.
struct BlitRecord {
    enum class Kind { blt_fast, blt, color_fill, to_dc };
    Kind kind = Kind::blt;
    const Surface* target = nullptr;  // null for a copy into a device context
    const gfx::Dc* target_dc = nullptr;
    const Surface* source = nullptr;  // null for a colour fill
    Rect dest;
    Rect source_rect;
    uint32_t flags = 0;  // the blit flags, or the raw colour of a fill
    HResult result = DD_OK;
};
// Called for every block transfer of every surface, whatever its result; none by default.
void set_blit_observer(std::function<void(const BlitRecord&)> observer);

// The DirectDraw object of one program: surfaces, cooperative level, display modes.
class DirectDraw7 {
  public:
    DirectDraw7();

    // Raises ComError: an injected failure, DDERR_PRIMARYSURFACEALREADYEXISTS, DDERR_INVALIDPARAMS for a
    // missing or bad size, DDERR_OUTOFMEMORY for a size we refuse to hold.
    SurfaceRef create_surface(const SurfaceDesc& desc);
    // A BMP file (a game path) read into a surface of the described size (the picture's own size when
    // none is given); DDERR_NOTFOUND when the file cannot be opened or read. A paletted file at its own
    // size stays paletted, and surfaces made from the same unchanged file share one picture.
    SurfaceRef create_surface_from_file(const std::string& path, const SurfaceDesc& desc);

    // The window's backing store becomes what the primary surface shows.
    void set_cooperative_level(ui::Window* window, uint32_t flags);
    // Full screen is emulated by the backend: the desktop stays and the picture is scaled onto it.
    uint32_t cooperative_level() const { return level_; }
    ui::Window* cooperative_window() const { return window_; }
    void set_display_mode(int width, int height, int bits_per_pixel, int refresh_rate, uint32_t flags);
    void restore_display_mode();
    std::optional<DisplayMode> display_mode() const { return mode_; }
    HResult test_cooperative_level() const { return cooperative_result_; }
    // The display's modes, in its own order.
    std::vector<DisplayMode> get_display_modes() const;

    // The picture the primary surface shows, instead of the cooperative window's backing store (with no
    // window, a screen-sized picture of its own).
    void set_primary_target(std::function<gfx::BitmapRef()> target) { primary_target_ = std::move(target); }

    // Test controls.
    struct Creation {
        SurfaceDesc desc;
        HResult result;
    };
    const std::vector<Creation>& creations() const { return creations_; }
    void fail_next_creations(HResult hr, int count = 1) { fail_hr_ = hr, fail_count_ = count; }
    void set_test_cooperative_level_result(HResult hr) { cooperative_result_ = hr; }
    // Every surface that is still alive reports DDERR_SURFACELOST until restored.
    void lose_all_surfaces();
    // Whether a surface that is still alive reports DDERR_SURFACELOST.
    bool any_surface_lost() const;
    // Test programs read the same files in every test: with this on, every DirectDraw object of the
    // process keeps the pictures it read, known by the file's device, inode, size and change time, and
    // does not read or decode an unchanged file again. Off by default; turning it off forgets them.
    static void keep_file_pictures(bool keep);

  private:
    // A paletted picture already read from the file at `path` with these bytes, or read now; null when
    // the file is not paletted.
    std::shared_ptr<const gfx::IndexedBitmap> paletted_picture(const std::string& path,
                                                               std::span<const uint8_t> bytes);
    // `kept` is `picture` when it is a kept one, which a surface of the picture's size reads until
    // its first write instead of copying it.
    SurfaceRef make(const SurfaceDesc& desc, const gfx::Bitmap* picture,
                    std::shared_ptr<const gfx::IndexedBitmap> paletted = nullptr,
                    std::shared_ptr<const gfx::Bitmap> kept = nullptr);

    struct FilePicture {
        size_t size = 0;
        size_t hash = 0;
        std::weak_ptr<const gfx::IndexedBitmap> picture;
    };
    std::map<std::string, FilePicture> file_pictures_;
    std::vector<std::weak_ptr<Surface>> surfaces_;
    std::weak_ptr<Surface> primary_;
    std::function<gfx::BitmapRef()> primary_target_;
    gfx::BitmapRef own_primary_;
    std::vector<Creation> creations_;
    HResult fail_hr_ = DD_OK;
    int fail_count_ = 0;
    HResult cooperative_result_ = DD_OK;
    uint32_t level_ = 0;
    ui::Window* window_ = nullptr;
    std::optional<DisplayMode> mode_;
};

// The DirectX 7 root object of the automation library.
class DirectX7 {
  public:
    // The DirectDraw object of a display driver; "" is the default one, the only one there is.
    // Raises ComError DDERR_INVALIDDIRECTDRAWGUID for any other.
    std::unique_ptr<DirectDraw7> direct_draw_create(std::string_view driver);
};

// Makes the root object (the COM creation); raises ComError only when a test injected a failure.
std::unique_ptr<DirectX7> create_directx7();
// Test control: the next `times` creations of the root object fail with `hr` (such as 0x8007007E).
void fail_directx_create(HResult hr, int times = 1);

}  // namespace plat::ddraw
