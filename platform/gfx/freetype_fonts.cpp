/*
 * Finds a font file for a requested font, rasterises its characters with FreeType and blends them
 * into bitmaps. FtEngine maps the face name to a family, lets Fontconfig choose the file and wraps
 * the opened face in an FtFace, which it caches by the requested values. FtFace works out its
 * metrics once, in the constructor, and renders each character at first use; measuring and drawing
 * share those stored glyphs. The engine and its faces share ownership of the Library, so FreeType
 * outlives each open face.
 */
#include "platform/gfx/freetype_fonts.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstring>
#include <map>
#include <optional>
#include <tuple>
#include <vector>

namespace plat::gfx {
namespace {

// force_bold asks for a bold file, while embolden also thickens the outlines after loading; a face
// may need both.
struct FaceChoice {
    std::string family;
    bool force_bold = false;
    bool embolden = false;
};

FaceChoice choose_family(std::string face) {
    // Names are matched without regard to case. The unsigned char parameter matters: std::tolower
    // is undefined for negative values, which bytes above 127 could otherwise be.
    std::transform(face.begin(), face.end(), face.begin(), [](unsigned char c) { return std::tolower(c); });
    if (face == "arial") return {"Liberation Sans"};
    if (face == "arial black") return {"Liberation Sans", true, true};
    if (face == "times new roman") return {"Liberation Serif"};
    if (face == "courier new") return {"Liberation Mono"};
    if (face.empty() || face == "system" || face == "ms shell dlg" || face == "ms sans serif")
        return {"DejaVu Sans"};
    // An unlisted name goes on in lower case, which is harmless because Fontconfig ignores case in
    // family names.
    return {face};
}

// Owns both library handles. Either may be null after a failed start, so ok() must be asked before
// using them.
class Library {
  public:
    Library() {
        if (FT_Init_FreeType(&lib_) != 0) lib_ = nullptr;
        config_ = FcInitLoadConfigAndFonts();
    }
    ~Library() {
        if (config_) FcConfigDestroy(config_);
        if (lib_) FT_Done_FreeType(lib_);
    }
    Library(const Library&) = delete;
    Library& operator=(const Library&) = delete;
    bool ok() const { return lib_ && config_; }
    FT_Library lib() const { return lib_; }
    FcConfig* config() const { return config_; }

  private:
    FT_Library lib_ = nullptr;
    FcConfig* config_ = nullptr;
};

// coverage holds width * rows bytes without padding, 0 for untouched and 255 for fully covered.
// top counts upwards from the baseline to the first row.
struct Glyph {
    int advance = 0;
    int left = 0, top = 0, width = 0, rows = 0;
    std::vector<uint8_t> coverage;
};

class FtFace final : public FontFace {
  public:
    FtFace(std::shared_ptr<Library> library, FT_Face face, const LogFont& lf, bool embolden, bool oblique)
        : library_(std::move(library)), face_(face), embolden_(embolden), oblique_(oblique) {
        const int upem = face->units_per_EM > 0 ? face->units_per_EM : 2048;
        const TT_OS2* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
        // usWinDescent is positive below the baseline while the face's descender is negative
        // there, hence the minus sign.
        double win_ascent = os2 ? os2->usWinAscent : face->ascender;
        double win_descent = os2 ? os2->usWinDescent : -face->descender;
        if (win_ascent + win_descent <= 0) win_ascent = upem * 0.9, win_descent = upem * 0.2;
        // A positive height is that of the whole cell, a negative one that of the em square alone,
        // and 0 stands for a cell of 16.
        const int cell = lf.height == 0 ? 16 : lf.height;
        double ppem;
        if (cell > 0) {
            // With 2048 units per em, ascent 1854 and descent 434, a cell of 16 gives 16 * 2048 /
            // 2288 = 14.32 pixels per em and an ascent of 13. The descent is the remainder, 3, so
            // the two always add up to the cell.
            ppem = cell * upem / (win_ascent + win_descent);
            m_.ascent = static_cast<int>(std::lround(cell * win_ascent / (win_ascent + win_descent)));
            m_.descent = cell - m_.ascent;
        } else {
            // With the same font, a height of -13 gives 13 pixels per em, ascent 12 and descent 3:
            // a cell of 15 with internal leading 2.
            ppem = -cell;
            m_.ascent = static_cast<int>(std::lround(ppem * win_ascent / upem));
            m_.descent = static_cast<int>(std::lround(ppem * win_descent / upem));
        }
        // FreeType takes the size in 64ths of a point, and at 72 dpi a point is a pixel: 14.32
        // pixels become 917.
        FT_Set_Char_Size(face_, 0, static_cast<FT_F26Dot6>(std::lround(ppem * 64)), 72, 72);
        m_.height = m_.ascent + m_.descent;
        m_.internal_leading = std::max(0, m_.height - static_cast<int>(std::lround(ppem)));
        m_.weight = lf.weight;
        m_.italic = lf.italic;
        const double avg = os2 && os2->xAvgCharWidth > 0 ? os2->xAvgCharWidth : upem / 2.0;
        m_.ave_char_width = std::max(1, static_cast<int>(std::lround(avg * ppem / upem)));
        m_.max_char_width =
            std::max(m_.ave_char_width, static_cast<int>(std::lround(face->max_advance_width * ppem / upem)));
        description_ = std::string(face->family_name ? face->family_name : "?") + " " +
                       (face->style_name ? face->style_name : "") + (embolden ? " emboldened" : "") +
                       (oblique ? " oblique" : "");
    }
    // Runs before library_ is released, so the face is closed while FreeType is still up.
    ~FtFace() override { FT_Done_Face(face_); }
    FtFace(const FtFace&) = delete;
    FtFace& operator=(const FtFace&) = delete;

    TextMetrics metrics() const override { return m_; }
    int advance(uint8_t ch) const override { return glyph(ch).advance; }
    std::string description() const override { return description_; }

    void draw(Bitmap& target, int x, int y, uint8_t ch, ColorRef color, const Rect& clip) const override {
        const Glyph& g = glyph(ch);
        // The point (x, y) is the top left corner of the cell; the baseline lies m_.ascent below
        // it.
        const int ox = x + g.left, oy = y + m_.ascent - g.top;
        // Once clipped to glyph, clip and target, the loops need no bounds tests. A glyph without
        // pixels, such as a space, leaves here.
        const Rect box = intersect(rect_from_size(ox, oy, g.width, g.rows), intersect(clip, target.bounds()));
        if (box.empty()) return;
        const bool mono = target.is_monochrome();
        const uint32_t solid = rgb(red_of(color), green_of(color), blue_of(color));
        // Monochrome targets get white or black by the channel sum: 128 + 128 + 128 = 384 is
        // white, 383 is black.
        const uint32_t mono_ink = red_of(color) + green_of(color) + blue_of(color) >= 384 ? 0xFFFFFFu : 0u;
        const uint64_t ink = spread(solid);
        for (int yy = box.top; yy < box.bottom; ++yy) {
            uint32_t* out = target.row(yy);
            const uint8_t* cov =
                g.coverage.data() + static_cast<size_t>(yy - oy) * static_cast<size_t>(g.width) - ox;
            // The coverage pointer is shifted by ox, so target columns index it directly: with ox
            // 10, column 12 reads glyph column 2.
            int xx = box.left;
            if (!mono)
                for (; xx + 4 <= box.right; xx += 4) blend4(out + xx, cov + xx, solid);
            // Finishes the up to three pixels left over from the groups of four, or the whole row
            // on a monochrome target.
            for (; xx < box.right; ++xx) {
                const uint32_t a = cov[xx];
                if (a == 0) continue;
                if (mono) {
                    if (a >= 128) out[xx] = mono_ink;
                } else if (a == 255) {
                    out[xx] = solid;
                } else {
                    out[xx] = blend(ink, out[xx], a);
                }
            }
        }
    }

  private:
    // The three colour channels of a pixel, each in its own 16-bit lane, so that one multiply weighs all
    // three: channel * 255 + 127 still fits a lane.
    static uint64_t spread(uint32_t c) {
        // 0x112233 becomes 0x001100220033.
        return (c & 0xFFu) | (uint64_t{c} & 0xFF00u) << 8 | (uint64_t{c} & 0xFF0000u) << 16;
    }
    // (ink * a + under * (255 - a) + 127) / 255 in each channel, rounded as the per-channel sum is;
    // (v + 1 + (v >> 8)) >> 8 is v / 255 for every v a lane can hold here.
    static uint32_t blend(uint64_t ink, uint32_t under, uint32_t a) {
        constexpr uint64_t low_bytes = 0x00FF00FF00FFull;
        // With ink 200, under 100 and a 128, a channel gives 25600 + 12700 + 127 = 38427, and the
        // next step makes 150 of it. The largest sum, 65152, does not carry into the next lane.
        const uint64_t v = ink * a + spread(under) * (255 - a) + 0x007F007F007Full;
        // The mask after the first shift removes bits that slid down from the neighbouring lane.
        const uint64_t q = ((v + 0x000100010001ull + ((v >> 8) & low_bytes)) >> 8) & low_bytes;
        return static_cast<uint32_t>((q & 0xFFu) | (q >> 8 & 0xFF00u) | (q >> 16 & 0xFF0000u));
    }

    // The same for four pixels at once, a pixel of no coverage left as it is (its top byte too).
    static void blend4(uint32_t* out, const uint8_t* coverage, uint32_t solid) {
        using Bytes8 = uint8_t __attribute__((vector_size(8)));
        using Bytes16 = uint8_t __attribute__((vector_size(16)));
        using Lanes8 = uint16_t __attribute__((vector_size(16)));
        using Words4 = uint32_t __attribute__((vector_size(16)));
        // Copied with memcpy because neither pointer need be aligned for a wider read. The first
        // pixel's coverage is then the low byte, which relies on little-endian order.
        uint32_t a4;
        std::memcpy(&a4, coverage, sizeof a4);
        if (a4 == 0) return;
        const uint16_t a0 = a4 & 0xFF, a1 = a4 >> 8 & 0xFF, a2 = a4 >> 16 & 0xFF, a3 = a4 >> 24;
        const uint16_t r = solid & 0xFF, g = solid >> 8 & 0xFF, b = solid >> 16 & 0xFF;
        const Lanes8 ink = {r, g, b, 0, r, g, b, 0};
        Words4 under;
        std::memcpy(&under, out, sizeof under);
        const Bytes16 bytes = reinterpret_cast<Bytes16>(under);
        auto mix = [&ink](Bytes8 half, Lanes8 a) {
            // The lanes stay 16 bits wide throughout, with the same largest sum of 65152 as in
            // blend.
            const Lanes8 v = ink * a + __builtin_convertvector(half, Lanes8) * (255 - a) + 127;
            return __builtin_convertvector((v + 1 + (v >> 8)) >> 8, Bytes8);
        };
        const Bytes8 low = mix(__builtin_shufflevector(bytes, bytes, 0, 1, 2, 3, 4, 5, 6, 7),
                               Lanes8{a0, a0, a0, a0, a1, a1, a1, a1});
        const Bytes8 high = mix(__builtin_shufflevector(bytes, bytes, 8, 9, 10, 11, 12, 13, 14, 15),
                                Lanes8{a2, a2, a2, a2, a3, a3, a3, a3});
        const Words4 mixed = reinterpret_cast<Words4>(__builtin_shufflevector(
                                 low, high, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15)) &
                             0x00FFFFFFu;
        // The comparison sets all bits of a pixel whose coverage is 0, so the next line takes that
        // pixel whole from under.
        const Words4 bare = Words4{a0, a1, a2, a3} == 0;
        const Words4 result = (under & bare) | (mixed & ~bare);
        std::memcpy(out, &result, sizeof result);
    }

    // Fills the slot at first use, also when loading or rendering fails: an empty glyph is then
    // stored and not tried again. Codes below 0x20 are never loaded and have no advance.
    const Glyph& glyph(uint8_t ch) const {
        std::optional<Glyph>& slot = glyphs_[ch];
        if (slot) return *slot;
        Glyph g;
        const char32_t code = cp1252_to_unicode(ch);
        // Embedded bitmaps are excluded because they may pack several pixels into a byte, while
        // the copy below reads one byte per pixel.
        if (code >= 0x20 && FT_Load_Char(face_, code, FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP) == 0) {
            FT_GlyphSlot s = face_->glyph;
            // Both effects must precede rendering, as they change the outline. Emboldening widens
            // the advance too, so the advance is read afterwards.
            if (embolden_) FT_GlyphSlot_Embolden(s);
            if (oblique_) FT_GlyphSlot_Oblique(s);
            // Rounds 64ths of a pixel to whole pixels: 480, or 7.5, becomes 512 >> 6 = 8.
            g.advance = static_cast<int>((s->advance.x + 32) >> 6);
            if (FT_Render_Glyph(s, FT_RENDER_MODE_NORMAL) == 0) {
                const FT_Bitmap& b = s->bitmap;
                g.left = s->bitmap_left;
                g.top = s->bitmap_top;
                g.width = static_cast<int>(b.width);
                g.rows = static_cast<int>(b.rows);
                g.coverage.resize(static_cast<size_t>(g.width) * static_cast<size_t>(g.rows));
                // The slot is overwritten by the next load, so the pixels are copied out. Source
                // rows are pitch bytes apart, which can differ from the width.
                for (int r = 0; r < g.rows; ++r)
                    for (int c = 0; c < g.width; ++c)
                        g.coverage[static_cast<size_t>(r * g.width + c)] = b.buffer[r * b.pitch + c];
            }
        }
        slot = std::move(g);
        return *slot;
    }

    std::shared_ptr<Library> library_;
    FT_Face face_;
    bool embolden_, oblique_;
    TextMetrics m_;
    std::string description_;
    // Mutable because advance() and draw() are const yet fill it. A uint8_t index cannot leave the
    // 256 slots.
    mutable std::array<std::optional<Glyph>, 256> glyphs_;
};

class FtEngine final : public FontEngine {
  public:
    explicit FtEngine(std::shared_ptr<Library> library) : library_(std::move(library)) {}

    // The key holds the values as asked for, so two spellings of a face name get separate entries.
    // Box font fallbacks are cached as well, and entries stay as long as the engine.
    std::shared_ptr<const FontFace> realize(const LogFont& lf) override {
        const auto key = std::make_tuple(lf.face, lf.height, lf.weight, lf.italic);
        if (auto it = cache_.find(key); it != cache_.end()) return it->second;
        auto face = open(lf);
        cache_[key] = face;
        return face;
    }

  private:
    std::shared_ptr<const FontFace> open(const LogFont& lf) {
        const FaceChoice choice = choose_family(lf.face);
        const bool bold = choice.force_bold || lf.weight >= 550;
        FcPattern* pattern = FcPatternCreate();
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(choice.family.c_str()));
        FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
        FcPatternAddInteger(pattern, FC_SLANT, lf.italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
        // Fontconfig expects both substitutions to be applied to a pattern before it is matched.
        FcConfigSubstitute(library_->config(), pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result = FcResultNoMatch;
        FcPattern* match = FcFontMatch(library_->config(), pattern, &result);
        FcPatternDestroy(pattern);
        FT_Face face = nullptr;
        bool embolden = choice.embolden, oblique = false;
        if (match) {
            FcChar8* file = nullptr;
            // These defaults stand when the matched font lacks a property.
            int index = 0, weight = FC_WEIGHT_REGULAR, slant = FC_SLANT_ROMAN;
            FcPatternGetInteger(match, FC_INDEX, 0, &index);
            FcPatternGetInteger(match, FC_WEIGHT, 0, &weight);
            FcPatternGetInteger(match, FC_SLANT, 0, &slant);
            // The file name belongs to match, so the face is opened before match is destroyed.
            if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch &&
                FT_New_Face(library_->lib(), reinterpret_cast<const char*>(file), index, &face) != 0)
                face = nullptr;
            // Fontconfig returns the nearest font it has, which may be neither bold nor slanted;
            // what is missing is then imitated on the outlines.
            if (bold && weight < FC_WEIGHT_DEMIBOLD) embolden = true;
            if (lf.italic && slant == FC_SLANT_ROMAN) oblique = true;
            FcPatternDestroy(match);
        }
        if (!face) return box_font_engine()->realize(lf);  // no usable font file: text still lays out
        // From here the FtFace owns the open face and closes it.
        return std::make_shared<FtFace>(library_, face, lf, embolden, oblique);
    }

    std::shared_ptr<Library> library_;
    std::map<std::tuple<std::string, int, int, bool>, std::shared_ptr<const FontFace>> cache_;
};

}  // namespace

std::shared_ptr<FontEngine> make_freetype_font_engine() {
    auto library = std::make_shared<Library>();
    // Null tells the caller that FreeType or Fontconfig did not start; whichever did is closed
    // again with library.
    if (!library->ok()) return nullptr;
    return std::make_shared<FtEngine>(std::move(library));
}

}  // namespace plat::gfx
