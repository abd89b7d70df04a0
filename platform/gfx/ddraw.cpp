#include "platform/gfx/ddraw.h"

#include <algorithm>

#include "platform/fs.h"
#include "platform/gfx/pixel_rows.h"
#include "platform/ui/window.h"

namespace plat::ddraw {
namespace {

bool inside(const Rect& r, const gfx::Bitmap& b) {
    return r.left >= 0 && r.top >= 0 && r.right <= b.width() && r.bottom <= b.height();
}
bool valid(const Rect& r, const gfx::Bitmap& b) {
    return !r.empty() && inside(r, b);
}

// The source words of a blit, copied first when source and destination are one surface.
struct Source {
    const gfx::Bitmap* bitmap;
    gfx::Bitmap copy;
    Source(const gfx::Bitmap& src, const gfx::Bitmap& dst) : bitmap(&src) {
        if (&src == &dst) {
            copy = src;
            bitmap = &copy;
        }
    }
};

bool keyed_out(uint32_t v, const ColorKey& k) {
    return k.low == k.high ? v == k.low : v >= k.low && v <= k.high;
}

void copy_block(gfx::Bitmap& dst, const Rect& d, const gfx::Bitmap& src, const Rect& s, const ColorKey* key) {
    const int dw = d.width(), dh = d.height(), sw = s.width(), sh = s.height();
    const bool same_size = dw == sw && dh == sh;
    for (int y = 0; y < dh; ++y) {
        uint32_t* out = dst.row(d.top + y) + d.left;
        const int sy = s.top + (same_size ? y : static_cast<int>(int64_t{y} * sh / dh));
        const uint32_t* in = src.row(sy) + s.left;
        if (same_size && !key) {
            std::copy(in, in + dw, out);
        } else if (same_size && key->low == key->high) {
            // The hot path of map painting; rows never overlap (Source copies a surface blitted onto itself).
            gfx::copy_row_keyed(out, in, dw, key->low);
        } else if (same_size) {
            for (int x = 0; x < dw; ++x)
                if (!keyed_out(in[x], *key)) out[x] = in[x];
        } else {
            for (int x = 0; x < dw; ++x) {
                const uint32_t v = in[static_cast<int>(int64_t{x} * sw / dw)];
                if (!key || !keyed_out(v, *key)) out[x] = v;
            }
        }
    }
    dst.touch();
}

}  // namespace

Surface::Surface(const SurfaceDesc& desc, gfx::BitmapRef pixels) : desc_(desc), pixels_(std::move(pixels)) {}

HResult Surface::restore() {
    lost_ = false;
    return DD_OK;
}

void Surface::set_color_key(uint32_t flags, const ColorKey& key) {
    if (flags != DDCKEY_SRCBLT) throw ComError(DDERR_INVALIDPARAMS, "");
    if (lost_) throw ComError(DDERR_SURFACELOST, "");
    key_ = key;
}

HResult Surface::check_blit(const Surface& source) const {
    if (lost_ || source.lost_) return DDERR_SURFACELOST;
    if (dc_ || source.dc_) return DDERR_SURFACEBUSY;
    return DD_OK;
}

HResult Surface::blt_fast(int x, int y, Surface& source, const Rect& source_rect, uint32_t flags) {
    if (flags & DDBLTFAST_DESTCOLORKEY) return DDERR_UNSUPPORTED;
    if (HResult hr = check_blit(source); hr != DD_OK) return hr;
    const Rect dest = gfx::rect_from_size(x, y, source_rect.width(), source_rect.height());
    if (!valid(source_rect, source.pixels()) || !valid(dest, *pixels_)) return DDERR_INVALIDRECT;
    const bool keyed = (flags & DDBLTFAST_SRCCOLORKEY) && source.key_;
    const Source src(source.pixels(), *pixels_);
    copy_block(*pixels_, dest, *src.bitmap, source_rect, keyed ? &*source.key_ : nullptr);
    return DD_OK;
}

HResult Surface::blt(const Rect* dest_rect, Surface& source, const Rect* source_rect, uint32_t flags) {
    if (HResult hr = check_blit(source); hr != DD_OK) return hr;
    const Rect d = dest_rect ? *dest_rect : pixels_->bounds();
    const Rect s = source_rect ? *source_rect : source.pixels().bounds();
    if (!valid(s, source.pixels()) || !valid(d, *pixels_)) return DDERR_INVALIDRECT;
    const bool keyed = (flags & DDBLT_KEYSRC) && source.key_;
    const Source src(source.pixels(), *pixels_);
    copy_block(*pixels_, d, *src.bitmap, s, keyed ? &*source.key_ : nullptr);
    return DD_OK;
}

HResult Surface::blt_color_fill(const Rect* dest_rect, uint32_t raw_colour) {
    if (lost_) return DDERR_SURFACELOST;
    if (dc_) return DDERR_SURFACEBUSY;
    const Rect d = dest_rect ? *dest_rect : pixels_->bounds();
    if (!valid(d, *pixels_)) return DDERR_INVALIDRECT;
    pixels_->fill(d, raw_colour);
    return DD_OK;
}

void Surface::blt_to_dc(gfx::Dc& dc, const Rect* source_rect, const Rect& dest_rect) {
    if (lost_) return;
    const Rect s = source_rect ? *source_rect : pixels_->bounds();
    if (!valid(s, *pixels_) || dest_rect.empty()) return;
    const gfx::DcRef mine = gfx::Dc::on_bitmap(pixels_);
    const int mode = dc.set_stretch_blt_mode(gfx::COLORONCOLOR);
    gfx::stretch_blt(dc, dest_rect.left, dest_rect.top, dest_rect.width(), dest_rect.height(), *mine, s.left,
                     s.top, s.width(), s.height(), gfx::SRCCOPY);
    dc.set_stretch_blt_mode(mode);
}

gfx::DcRef Surface::get_dc() {
    if (lost_) throw ComError(DDERR_SURFACELOST, "");
    if (dc_) throw ComError(DDERR_DCALREADYCREATED, "");
    dc_ = gfx::Dc::on_bitmap(pixels_);
    return dc_;
}

void Surface::release_dc(const gfx::DcRef& dc) {
    if (!dc_ || dc != dc_) throw ComError(DDERR_NODC, "");
    dc_.reset();
}

DirectDraw7::DirectDraw7() = default;

SurfaceRef DirectDraw7::make(const SurfaceDesc& desc, const gfx::Bitmap* picture) {
    auto fail = [&](HResult hr) -> SurfaceRef {
        creations_.push_back({desc, hr});
        throw ComError(hr, "");
    };
    if (fail_count_ > 0) {
        --fail_count_;
        return fail(fail_hr_);
    }
    gfx::BitmapRef pixels;
    if (desc.caps & DDSCAPS_PRIMARYSURFACE) {
        if (!primary_.expired()) return fail(DDERR_PRIMARYSURFACEALREADYEXISTS);
        if (primary_target_)
            pixels = primary_target_();
        else if (window_)
            pixels = window_->backing_store();
        if (!pixels) {
            const ScreenInfo screen = screen_metrics();
            if (!own_primary_) own_primary_ = std::make_shared<gfx::Bitmap>(screen.width, screen.height);
            pixels = own_primary_;
        }
    } else {
        const bool sized = (desc.flags & DDSD_WIDTH) && (desc.flags & DDSD_HEIGHT);
        int w = sized ? desc.width : 0, h = sized ? desc.height : 0;
        if (picture && (w <= 0 || h <= 0)) w = picture->width(), h = picture->height();
        if (w <= 0 || h <= 0) return fail(DDERR_INVALIDPARAMS);
        if (int64_t{w} * h > gfx::Bitmap::max_pixels) return fail(DDERR_OUTOFMEMORY);
        pixels = std::make_shared<gfx::Bitmap>(w, h);
        if (picture && picture->width() == w && picture->height() == h) {
            pixels->copy_from(*picture, 0, 0);
        } else if (picture) {
            const Rect s = picture->bounds();
            copy_block(*pixels, pixels->bounds(), *picture, s, nullptr);
        }
    }
    auto surface = std::make_shared<Surface>(desc, std::move(pixels));
    if (desc.caps & DDSCAPS_PRIMARYSURFACE) primary_ = surface;
    std::erase_if(surfaces_, [](const std::weak_ptr<Surface>& s) { return s.expired(); });
    surfaces_.push_back(surface);
    creations_.push_back({desc, DD_OK});
    return surface;
}

SurfaceRef DirectDraw7::create_surface(const SurfaceDesc& desc) {
    return make(desc, nullptr);
}

SurfaceRef DirectDraw7::create_surface_from_file(const std::string& path, const SurfaceDesc& desc) {
    gfx::Bitmap picture;
    try {
        picture = gfx::load_bmp_file(path);
    } catch (const gfx::ImageError&) {
        creations_.push_back({desc, DDERR_NOTFOUND});
        throw ComError(DDERR_NOTFOUND, "");
    }
    for (uint32_t& p : picture.pixels()) p = gfx::rgb_part(p);
    return make(desc, &picture);
}

void DirectDraw7::set_cooperative_level(ui::Window* window, uint32_t flags) {
    window_ = window;
    level_ = flags;
}

void DirectDraw7::set_display_mode(int width, int height, int bits_per_pixel, int, uint32_t) {
    if (width <= 0 || height <= 0) throw ComError(DDERR_INVALIDMODE, "");
    mode_ = DisplayMode{width, height, bits_per_pixel};
    plat::set_full_screen((level_ & DDSCL_FULLSCREEN) != 0, width, height);
}

void DirectDraw7::restore_display_mode() {
    if (!mode_) return;
    mode_.reset();
    plat::set_full_screen(false, 0, 0);
}

std::vector<DisplayMode> DirectDraw7::get_display_modes() const {
    return plat::display_modes();
}

void DirectDraw7::lose_all_surfaces() {
    for (auto& weak : surfaces_)
        if (auto s = weak.lock()) s->lose();
}

bool DirectDraw7::any_surface_lost() const {
    for (const auto& weak : surfaces_)
        if (auto s = weak.lock(); s && s->is_lost() != DD_OK) return true;
    return false;
}

namespace {

struct RootFailure {
    HResult hr = DD_OK;
    int times = 0;
};
RootFailure& root_failure() {
    static RootFailure failure;
    return failure;
}

}  // namespace

std::unique_ptr<DirectDraw7> DirectX7::direct_draw_create(std::string_view driver) {
    if (!driver.empty()) throw ComError(DDERR_INVALIDDIRECTDRAWGUID, "");
    return std::make_unique<DirectDraw7>();
}

std::unique_ptr<DirectX7> create_directx7() {
    RootFailure& failure = root_failure();
    if (failure.times > 0) {
        --failure.times;
        throw ComError(failure.hr);
    }
    return std::make_unique<DirectX7>();
}

void fail_directx_create(HResult hr, int times) {
    root_failure() = {hr, times};
}

}  // namespace plat::ddraw
