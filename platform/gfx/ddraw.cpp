/*
 * Keeps drawing surfaces in memory and copies pixels between them, to device contexts and from BMP
 * files. The public blit methods of Surface hand the work to an _unobserved twin, which checks
 * state and rectangles, gives the target its own pixels and goes through copy_from to copy_block;
 * the outcome is then reported to one process-wide observer. DirectDraw7::make is the single place
 * where surfaces are built, whether blank, on the primary picture or from a decoded file, and it
 * logs successes and refusals in creations_. The object refers to its surfaces weakly, so callers
 * decide how long they live.
 */
#include "platform/gfx/ddraw.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <tuple>
#include <string_view>
#include <type_traits>

#include "platform/fs.h"
#include "platform/gfx/key_runs.h"
#include "platform/gfx/pixel_rows.h"
#include "platform/ui/window.h"

namespace plat::ddraw {
namespace {

// Right and bottom are exclusive, so {0, 0, 640, 480} fits bounds of 640 by 480. The left and top
// of bounds are not read: bounds must start at the origin. Empty rectangles are refused, which
// also keeps zero sizes out of the divisions in copy_block.
bool valid(const Rect& r, const Rect& bounds) {
    return !r.empty() && r.left >= 0 && r.top >= 0 && r.right <= bounds.right && r.bottom <= bounds.bottom;
}

// The range is inclusive and compares the packed value as one number, not channel by channel: with
// low 0x10 and high 0x20, 0x20 is left out and 0x21 is copied. A range whose low is above its high
// matches nothing.
bool keyed_out(uint32_t v, const ColorKey& k) {
    return k.low == k.high ? v == k.low : v >= k.low && v <= k.high;
}

// Copies rectangle s of a picture in the common format or a paletted one to rectangle d of dst,
// stretching by the nearest pixel when the sizes differ and leaving out keyed colours.
template <class Picture>
void copy_block(gfx::Bitmap& dst, const Rect& d, const Picture& src, const Rect& s, const ColorKey* key) {
    constexpr bool paletted = std::is_same_v<Picture, gfx::IndexedBitmap>;
    // Turns a stored element into a colour, so a key is compared with palette colours and not with
    // palette indices.
    const auto colour = [&](auto v) -> uint32_t {
        if constexpr (paletted)
            return src.palette()[v];
        else
            return v;
    };
    const int dw = d.width(), dh = d.height(), sw = s.width(), sh = s.height();
    const bool same_size = dw == sw && dh == sh;
    // Rows of the target, one stride apart (one call that may copy shared pixels, not one a row).
    uint32_t* const first_out = dst.row(d.top) + d.left;
    const size_t stride = static_cast<size_t>(dst.width());
    const auto out_row = [first_out, stride](int y) { return first_out + static_cast<size_t>(y) * stride; };
    // Spans serve only an unstretched copy with a single key colour. A key range, or a change of
    // size, falls through to the loops at the end.
    if (same_size && key && key->low == key->high && gfx::key_runs_in_use()) {
        if constexpr (paletted) {
            // The hot path of map painting: a sprite frame kept in the common format with its own spans.
            if (const gfx::KeyedFrame* frame = src.keyed_frame(s, key->low)) {
                // The frame's rows and spans count from the frame's own corner, so neither s.top
                // nor s.left is added here.
                const gfx::KeyRuns& runs = frame->runs();
                for (int y = 0; y < dh; ++y) {
                    uint32_t* out = out_row(y);
                    const uint32_t* in = frame->row(y);
                    // A row marked broken is copied by the key itself, not by its spans.
                    if (runs.broken(y)) {
                        gfx::copy_row_keyed(out, in, dw, key->low);
                        continue;
                    }
                    for (const gfx::KeyRuns::Span& span : runs.row(y))
                        std::memcpy(out + span.begin, in + span.begin,
                                    static_cast<size_t>(span.end - span.begin) * sizeof(uint32_t));
                }
                // The rows were written through raw pointers, so each way out of this function
                // reports the changed rectangle with touch.
                dst.touch(d);
                return;
            }
        }
        // Whole spans of solid pixels at a time.
        const gfx::KeyRuns& runs = src.key_runs(key->low);
        for (int y = 0; y < dh; ++y) {
            uint32_t* out = out_row(y);
            // These runs describe full rows of the picture, so they are looked up by source row
            // and cut to s.left and s.right.
            const int sy = s.top + y;
            if constexpr (paletted) {
                if (runs.broken(sy))
                    gfx::copy_row_keyed(out, src.row(sy) + s.left, dw, src.palette().data(), key->low);
                else
                    gfx::copy_row_runs(out, src.row(sy), src.palette().data(), runs.row(sy), s.left, s.right);
            } else {
                if (runs.broken(sy))
                    gfx::copy_row_keyed(out, src.row(sy) + s.left, dw, key->low);
                else
                    gfx::copy_row_runs(out, src.row(sy), runs.row(sy), s.left, s.right);
            }
        }
        dst.touch(d);
        return;
    }
    for (int y = 0; y < dh; ++y) {
        uint32_t* out = out_row(y);
        // Scales with the division rounded down: 3 source rows over 6 target rows are read as 0,
        // 0, 1, 1, 2, 2. As y stays below dh, the result stays below sh. The 64-bit product keeps
        // large sizes from overflowing.
        const int sy = s.top + (same_size ? y : static_cast<int>(int64_t{y} * sh / dh));
        const auto* in = src.row(sy) + s.left;
        if (same_size && key && key->low == key->high) {
            // Rows never overlap (a surface blitted onto itself is copied first).
            if constexpr (paletted)
                gfx::copy_row_keyed(out, in, dw, src.palette().data(), key->low);
            else
                gfx::copy_row_keyed(out, in, dw, key->low);
        } else if (same_size && !key) {
            std::transform(in, in + dw, out, colour);
        } else {
            for (int x = 0; x < dw; ++x) {
                // Reached for stretched copies and for key ranges. The key is tested after the
                // colour lookup, and a keyed pixel leaves the target as it was.
                const uint32_t v = colour(in[same_size ? x : static_cast<int>(int64_t{x} * sw / dw)]);
                if (!key || !keyed_out(v, *key)) out[x] = v;
            }
        }
    }
    dst.touch(d);
}

}  // namespace

// Each constructor sets just one of pixels_ and paletted_; width(), height() and pixel() choose by
// whether pixels_ is set.
Surface::Surface(const SurfaceDesc& desc, gfx::BitmapRef pixels) : desc_(desc), pixels_(std::move(pixels)) {}

Surface::Surface(const SurfaceDesc& desc, std::shared_ptr<const gfx::IndexedBitmap> picture)
    : desc_(desc), paletted_(std::move(picture)) {}

// Converts once and for good. It is const and works on mutable members because reading through the
// const pixels() converts too. Dropping paletted_ gives up only this surface's share; other
// surfaces on the same picture keep theirs.
gfx::Bitmap& Surface::own_pixels() const {
    if (!pixels_) {
        pixels_ = std::make_shared<gfx::Bitmap>(paletted_->expanded());
        paletted_.reset();
    }
    return *pixels_;
}

// Callers run own_pixels() first, since pixels_ is dereferenced here unchecked. The key comes from
// the source surface, and without one a keyed copy becomes a plain copy.
void Surface::copy_from(const Rect& dest, const Surface& source, const Rect& source_rect, bool keyed) {
    const ColorKey* key = keyed && source.key_ ? &*source.key_ : nullptr;
    if (source.paletted_) {
        copy_block(*pixels_, dest, *source.paletted_, source_rect, key);
    } else if (&source == this) {
        // Rows are copied from top to bottom, so moving a block down by one row would otherwise
        // read rows that had just been overwritten.
        const gfx::Bitmap copy = *pixels_;
        copy_block(*pixels_, dest, copy, source_rect, key);
    } else {
        copy_block(*pixels_, dest, *source.pixels_, source_rect, key);
    }
}

// Only the flag is cleared; the pixels and the colour key are still what they were before the
// loss.
HResult Surface::restore() {
    lost_ = false;
    return DD_OK;
}

void Surface::set_color_key(uint32_t flags, const ColorKey& key) {
    // Tests for equality, not for a bit, so DDCKEY_SRCBLT combined with DDCKEY_DESTBLT (0xA) is
    // refused as well.
    if (flags != DDCKEY_SRCBLT) throw ComError(DDERR_INVALIDPARAMS, "");
    if (lost_) throw ComError(DDERR_SURFACELOST, "");
    key_ = key;
}

// Either surface can stop the blit. Loss is tested first, so a surface that is both lost and
// holding a device context reports DDERR_SURFACELOST.
HResult Surface::check_blit(const Surface& source) const {
    if (lost_ || source.lost_) return DDERR_SURFACELOST;
    if (dc_ || source.dc_) return DDERR_SURFACEBUSY;
    return DD_OK;
}

namespace {
// A function-local static, built at first use and shared by all surfaces of the process.
std::function<void(const BlitRecord&)>& blit_observer() {
    static std::function<void(const BlitRecord&)> observer;
    return observer;
}
// Hands the result back so that callers can report and return in one statement. The braces fill
// BlitRecord by position, so their order must follow its fields.
HResult observed(BlitRecord::Kind kind, const Surface* target, const gfx::Dc* target_dc, const Surface* source,
                 const Rect& dest, const Rect& source_rect, uint32_t flags, HResult result) {
    if (blit_observer()) blit_observer()({kind, target, target_dc, source, dest, source_rect, flags, result});
    return result;
}
}  // namespace

void set_blit_observer(std::function<void(const BlitRecord&)> observer) { blit_observer() = std::move(observer); }

// The blit runs before the report, so the observer finds the pixels already written, and refused
// blits are reported too. Testing for an observer first avoids building the record's rectangles
// for nothing.
HResult Surface::blt_fast(int x, int y, Surface& source, const Rect& source_rect, uint32_t flags) {
    const HResult hr = blt_fast_unobserved(x, y, source, source_rect, flags);
    if (!blit_observer()) return hr;
    return observed(BlitRecord::Kind::blt_fast, this, nullptr, &source,
                    gfx::rect_from_size(x, y, source_rect.width(), source_rect.height()), source_rect, flags, hr);
}

HResult Surface::blt(const Rect* dest_rect, Surface& source, const Rect* source_rect, uint32_t flags) {
    const HResult hr = blt_unobserved(dest_rect, source, source_rect, flags);
    if (!blit_observer()) return hr;
    // Null rectangles are recorded as the whole surface, the same reading the worker gives them.
    return observed(BlitRecord::Kind::blt, this, nullptr, &source, dest_rect ? *dest_rect : bounds(),
                    source_rect ? *source_rect : source.bounds(), flags, hr);
}

HResult Surface::blt_color_fill(const Rect* dest_rect, uint32_t raw_colour) {
    const HResult hr = blt_color_fill_unobserved(dest_rect, raw_colour);
    if (!blit_observer()) return hr;
    // The record has no colour field, so the fill colour travels in flags.
    return observed(BlitRecord::Kind::color_fill, this, nullptr, nullptr, dest_rect ? *dest_rect : bounds(), {},
                    raw_colour, hr);
}

// The worker returns no code, so the result in the record is worked out from lost_ alone.
void Surface::blt_to_dc(gfx::Dc& dc, const Rect* source_rect, const Rect& dest_rect) {
    blt_to_dc_unobserved(dc, source_rect, dest_rect);
    if (blit_observer())
        observed(BlitRecord::Kind::to_dc, nullptr, &dc, this, dest_rect, source_rect ? *source_rect : bounds(), 0,
                 lost_ ? DDERR_SURFACELOST : DD_OK);
}

HResult Surface::blt_fast_unobserved(int x, int y, Surface& source, const Rect& source_rect, uint32_t flags) {
    // Destination keys are refused before anything else, even when a surface is lost.
    if (flags & DDBLTFAST_DESTCOLORKEY) return DDERR_UNSUPPORTED;
    if (HResult hr = check_blit(source); hr != DD_OK) return hr;
    // The target rectangle takes the source's size, so this path never stretches.
    const Rect dest = gfx::rect_from_size(x, y, source_rect.width(), source_rect.height());
    if (!valid(source_rect, source.bounds()) || !valid(dest, bounds())) return DDERR_INVALIDRECT;
    // Comes after the checks, so a refused blit leaves a paletted target sharing its picture, and
    // before copy_from, which needs pixels_. When a paletted surface is its own source, this also
    // turns the source into common pixels, so copy_from takes its self-copy branch.
    own_pixels();
    copy_from(dest, source, source_rect, flags & DDBLTFAST_SRCCOLORKEY);
    return DD_OK;
}

HResult Surface::blt_unobserved(const Rect* dest_rect, Surface& source, const Rect* source_rect, uint32_t flags) {
    if (HResult hr = check_blit(source); hr != DD_OK) return hr;
    const Rect d = dest_rect ? *dest_rect : bounds();
    const Rect s = source_rect ? *source_rect : source.bounds();
    // Both rectangles must lie wholly inside their surfaces; nothing is clipped to fit.
    if (!valid(s, source.bounds()) || !valid(d, bounds())) return DDERR_INVALIDRECT;
    own_pixels();
    copy_from(d, source, s, flags & DDBLT_KEYSRC);
    return DD_OK;
}

HResult Surface::blt_color_fill_unobserved(const Rect* dest_rect, uint32_t raw_colour) {
    if (lost_) return DDERR_SURFACELOST;
    if (dc_) return DDERR_SURFACEBUSY;
    const Rect d = dest_rect ? *dest_rect : bounds();
    if (!valid(d, bounds())) return DDERR_INVALIDRECT;
    own_pixels().fill(d, raw_colour);
    return DD_OK;
}

void Surface::blt_to_dc_unobserved(gfx::Dc& dc, const Rect* source_rect, const Rect& dest_rect) {
    if (lost_) return;
    const Rect s = source_rect ? *source_rect : bounds();
    // Only the source rectangle is held to the surface's bounds; the destination just must not be
    // empty.
    if (!valid(s, bounds()) || dest_rect.empty()) return;
    // A paletted surface is read through a copy of the part read, in the common format, and stays
    // paletted: a frame of a large sheet costs its own pixels only.
    const gfx::DcRef mine =
        gfx::Dc::on_bitmap(pixels_ ? pixels_ : std::make_shared<gfx::Bitmap>(paletted_->expanded(s)));
    // The expanded copy holds only the part read, so its rectangle moves to the origin: {64, 0,
    // 96, 32} becomes {0, 0, 32, 32}.
    const Rect from = pixels_ ? s : Rect{0, 0, s.width(), s.height()};
    // The context belongs to the caller, so its stretch mode is kept and put back after the copy.
    const int mode = dc.set_stretch_blt_mode(gfx::COLORONCOLOR);
    gfx::stretch_blt(dc, dest_rect.left, dest_rect.top, dest_rect.width(), dest_rect.height(), *mine, from.left,
                     from.top, from.width(), from.height(), gfx::SRCCOPY);
    dc.set_stretch_blt_mode(mode);
}

// The pixels are made the surface's own first, because the context draws straight on pixels_.
// While dc_ is set, check_blit and fills answer DDERR_SURFACEBUSY; release_dc ends that.
gfx::DcRef Surface::get_dc() {
    if (lost_) throw ComError(DDERR_SURFACELOST, "");
    if (dc_) throw ComError(DDERR_DCALREADYCREATED, "");
    own_pixels();
    dc_ = gfx::Dc::on_bitmap(pixels_);
    return dc_;
}

void Surface::release_dc(const gfx::DcRef& dc) {
    // Only the very context handed out by get_dc is accepted, so a second release raises
    // DDERR_NODC.
    if (!dc_ || dc != dc_) throw ComError(DDERR_NODC, "");
    dc_.reset();
}

DirectDraw7::DirectDraw7() = default;

SurfaceRef DirectDraw7::make(const SurfaceDesc& desc, const gfx::Bitmap* picture,
                             std::shared_ptr<const gfx::IndexedBitmap> paletted,
                             std::shared_ptr<const gfx::Bitmap> kept) {
    // Logs the refusal and throws. The return type exists only so that callers can write it as a
    // return statement.
    auto fail = [&](HResult hr) -> SurfaceRef {
        creations_.push_back({desc, hr});
        throw ComError(hr, "");
    };
    // Injected failures come before the real checks and are used up one per call: with a count of
    // 2, two creations fail and the third goes on. A file that cannot be read never gets this far
    // and uses none.
    if (fail_count_ > 0) {
        --fail_count_;
        return fail(fail_hr_);
    }
    gfx::BitmapRef pixels;
    SurfaceRef surface;
    if (desc.caps & DDSCAPS_PRIMARYSURFACE) {
        // primary_ is weak, so a new primary surface is allowed once the last reference to the old
        // one is gone.
        if (!primary_.expired()) return fail(DDERR_PRIMARYSURFACEALREADYEXISTS);
        if (primary_target_)
            pixels = primary_target_();
        else if (window_)
            pixels = window_->backing_store();
        // Catches a target function that gave null as well as the absence of both target and
        // window. The fallback picture is made once and reused, so it keeps its first size and its
        // contents across primary surfaces.
        if (!pixels) {
            const ScreenInfo screen = screen_metrics();
            if (!own_primary_) own_primary_ = std::make_shared<gfx::Bitmap>(screen.width, screen.height);
            pixels = own_primary_;
        }
    } else {
        // Width and height count only when both flags are set; one alone is treated as no size.
        const bool sized = (desc.flags & DDSD_WIDTH) && (desc.flags & DDSD_HEIGHT);
        int w = sized ? desc.width : 0, h = sized ? desc.height : 0;
        const Rect own = paletted ? paletted->bounds() : picture ? picture->bounds() : Rect{};
        // If either side is missing or not positive, both are taken from the picture, so its
        // proportions hold.
        if ((paletted || picture) && (w <= 0 || h <= 0)) w = own.right, h = own.bottom;
        if (w <= 0 || h <= 0) return fail(DDERR_INVALIDPARAMS);
        // Multiplied in 64 bits, because 65536 by 65536 would not fit an int.
        if (int64_t{w} * h > gfx::Bitmap::max_pixels) return fail(DDERR_OUTOFMEMORY);
        if (paletted && own.right == w && own.bottom == h) {
            surface = std::make_shared<Surface>(desc, std::move(paletted));
        } else if (!paletted && picture && picture->width() == w && picture->height() == h &&
                   !picture->has_alpha() && !picture->is_monochrome()) {
            // Copied whole, not cleared first; a kept picture is copied only when the surface is written.
            pixels = kept ? std::make_shared<gfx::Bitmap>(gfx::Bitmap::sharing(std::move(kept)))
                          : std::make_shared<gfx::Bitmap>(*picture);
        } else {
            // A picture that needs stretching, or has alpha or is monochrome, is drawn into a new
            // bitmap. With no picture the bitmap stays as it was made.
            pixels = std::make_shared<gfx::Bitmap>(w, h);
            if (paletted)
                copy_block(*pixels, pixels->bounds(), *paletted, own, nullptr);
            else if (picture && picture->width() == w && picture->height() == h)
                pixels->copy_from(*picture, 0, 0);
            else if (picture)
                copy_block(*pixels, pixels->bounds(), *picture, own, nullptr);
        }
    }
    if (!surface) surface = std::make_shared<Surface>(desc, std::move(pixels));
    if (desc.caps & DDSCAPS_PRIMARYSURFACE) primary_ = surface;
    // Dead entries are dropped at each creation, so the list does not grow with surfaces long
    // gone.
    std::erase_if(surfaces_, [](const std::weak_ptr<Surface>& s) { return s.expired(); });
    surfaces_.push_back(surface);
    creations_.push_back({desc, DD_OK});
    return surface;
}

SurfaceRef DirectDraw7::create_surface(const SurfaceDesc& desc) {
    return make(desc, nullptr);
}

std::shared_ptr<const gfx::IndexedBitmap> DirectDraw7::paletted_picture(const std::string& path,
                                                                        std::span<const uint8_t> bytes) {
    // The bytes are read anew for each call; size and hash together tell whether the file still
    // matches the remembered picture.
    const size_t hash =
        std::hash<std::string_view>{}({reinterpret_cast<const char*>(bytes.data()), bytes.size()});
    FilePicture& known = file_pictures_[path];
    // The reference is weak, so the picture lives only as long as something uses it; after that
    // the same bytes are decoded again.
    if (known.size == bytes.size() && known.hash == hash)
        if (auto picture = known.picture.lock()) return picture;
    auto decoded = gfx::decode_bmp_indexed(bytes);
    if (!decoded) {
        // Removes the entry that the lookup above may have just added. The reference known is dead
        // from here on.
        file_pictures_.erase(path);
        return nullptr;
    }
    auto picture = std::make_shared<const gfx::IndexedBitmap>(std::move(*decoded));
    known = {bytes.size(), hash, picture};
    return picture;
}

namespace {

// The pictures a process keeps when asked to, by the identity of the file they were read from.
struct KeptPictures {
    using FileKey = std::tuple<dev_t, ino_t, off_t, int64_t, int64_t>;
    // One of the two is set: paletted for a paletted file, picture for any other.
    struct Picture {
        std::shared_ptr<const gfx::IndexedBitmap> paletted;
        std::shared_ptr<const gfx::Bitmap> picture;
    };
    bool on = false;
    std::map<FileKey, Picture> pictures;

    // With no key the caller reads the file in the ordinary way and keeps nothing. A rewritten
    // file gets a new key through its size or change time, and its old entry stays until keeping
    // is turned off.
    static std::optional<FileKey> key_of(const std::string& path) {
        struct stat st {};
        if (::stat(fs::native(path).c_str(), &st) != 0) return std::nullopt;
        return FileKey{st.st_dev, st.st_ino, st.st_size, st.st_mtim.tv_sec, st.st_mtim.tv_nsec};
    }
};

KeptPictures& kept_pictures() {
    static KeptPictures kept;
    return kept;
}

}  // namespace

void DirectDraw7::keep_file_pictures(bool keep) {
    kept_pictures().on = keep;
    // Clears only the table's own references; surfaces still using a picture hold it themselves.
    if (!keep) kept_pictures().pictures.clear();
}

SurfaceRef DirectDraw7::create_surface_from_file(const std::string& path, const SurfaceDesc& desc) {
    KeptPictures& kept = kept_pictures();
    const std::optional<KeptPictures::FileKey> key = kept.on ? KeptPictures::key_of(path) : std::nullopt;
    if (key)
        if (const auto known = kept.pictures.find(*key); known != kept.pictures.end())
            return make(desc, known->second.picture.get(), known->second.paletted, known->second.picture);
    std::shared_ptr<const gfx::IndexedBitmap> paletted;
    gfx::Bitmap picture;
    try {
        const std::vector<uint8_t> bytes = gfx::read_image_bytes(path);
        paletted = paletted_picture(path, bytes);
        if (!paletted) picture = gfx::decode_bmp(bytes);
    } catch (const gfx::ImageError&) {
        // The failure happened before make could log it, so it is logged here. An ImageError from
        // decoding ends as DDERR_NOTFOUND too.
        creations_.push_back({desc, DDERR_NOTFOUND});
        throw ComError(DDERR_NOTFOUND, "");
    }
    // Key tests compare whole words, so each pixel is reduced to its colour part before a surface
    // is made of it.
    for (uint32_t& p : picture.pixels()) p = gfx::rgb_part(p);
    if (key) {
        auto& keep = kept.pictures[*key];
        keep.paletted = paletted;
        if (!paletted) keep.picture = std::make_shared<const gfx::Bitmap>(std::move(picture));
        return make(desc, keep.picture.get(), std::move(paletted), keep.picture);
    }
    // For a paletted file picture is still a default bitmap, which does no harm because make looks
    // at paletted first.
    return make(desc, &picture, std::move(paletted));
}

// The window is not owned. It is consulted when a primary surface is made, so an existing one
// keeps its picture. Call this before set_display_mode, which reads DDSCL_FULLSCREEN from the
// stored level.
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
    // Without a mode set earlier, full screen is left alone.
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
    // Asks through is_lost(), so each surface looked at adds to is_lost_calls(); the search stops
    // at the first answer other than DD_OK.
    for (const auto& weak : surfaces_)
        if (auto s = weak.lock(); s && s->is_lost() != DD_OK) return true;
    return false;
}

namespace {

struct RootFailure {
    HResult hr = DD_OK;
    int times = 0;
};
// Kept outside any object, because the failure must be set up before the root object exists.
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

// Replaces whatever was still pending, so a count of 0 cancels an earlier injection.
void fail_directx_create(HResult hr, int times) {
    root_failure() = {hr, times};
}

}  // namespace plat::ddraw
