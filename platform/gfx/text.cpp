/*
 * Measures and draws 8-bit text on the bitmap of a device context. One engine slot for the whole
 * program turns logical fonts into faces, and a font keeps its face until the slot holds another
 * engine. Drawing goes in two passes: the text is split into lines with their pixel widths, then
 * each line is placed, clipped and painted glyph by glyph. Both passes take advances and tab stops
 * from the same face, so a line lands exactly where its measured width put it.
 */
#include "platform/gfx/text.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace plat::gfx {
namespace {

class BoxFace final : public FontFace {
  public:
    explicit BoxFace(const LogFont& lf) {
        // Both signs of the height give the same cell. Height 16 makes descent 4, ascent 12 and
        // advance 8, so the ink is 7 by 12 pixels.
        const int h = lf.height == 0 ? 16 : std::abs(lf.height);
        m_.height = h;
        m_.descent = h / 4;
        m_.ascent = h - m_.descent;
        m_.ave_char_width = m_.max_char_width = std::max(1, h / 2);
        m_.weight = lf.weight;
        m_.italic = lf.italic;
    }
    TextMetrics metrics() const override { return m_; }
    int advance(uint8_t) const override { return m_.ave_char_width; }
    void draw(Bitmap& target, int x, int y, uint8_t ch, ColorRef color, const Rect& clip) const override {
        if (ch <= 0x20 || ch == 0x7F || ch == 0xA0) return;  // blanks and control characters leave no ink
        const Rect box = intersect(Rect{x, y, x + m_.ave_char_width - 1, y + m_.ascent}, clip);
        for (int yy = box.top; yy < box.bottom; ++yy)
            std::fill(target.row(yy) + box.left, target.row(yy) + box.right, color);
    }
    std::string description() const override { return "box"; }

  private:
    TextMetrics m_;
};

class BoxEngine final : public FontEngine {
  public:
    std::shared_ptr<const FontFace> realize(const LogFont& lf) override {
        return std::make_shared<BoxFace>(lf);
    }
};

// The slot is filled on first use, so no start-up order matters. Callers get a reference, through
// which the engine is also replaced.
std::shared_ptr<FontEngine>& engine_slot() {
    static std::shared_ptr<FontEngine> engine = box_font_engine();
    return engine;
}

// The two containers stay equally long, one flag per character. An expanded tab keeps its own
// entry, because drawing has to work out its jump again.
struct Line {
    std::string chars;
    std::vector<bool> underlined;
    int width = 0;
};

// Splits into lines (unless single-line), removes prefix marks and expands tabs into positions.
std::vector<Line> lay_out(const FontFace& face, std::string_view text, uint32_t format) {
    // There is at least one line, and each break opens another, so "a\n" counts as two lines.
    std::vector<Line> lines(1);
    const bool prefix = !(format & DT_NOPREFIX);
    const bool single = format & DT_SINGLELINE;
    const int tab = 8 * face.metrics().ave_char_width;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (!single && (c == '\r' || c == '\n')) {
            // A CR LF pair is one break; either character alone is one too.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            lines.emplace_back();
            continue;
        }
        Line& line = lines.back();
        bool underline = false;
        if (prefix && c == '&') {
            if (i + 1 >= text.size()) break;  // a trailing mark shows nothing
            // "&File" gives an underlined F, while "&&" gives a single plain ampersand.
            c = text[++i];
            underline = c != '&';
        }
        if (c == '\t' && (format & DT_EXPANDTABS)) {
            // The tab moves on to the next stop even from a stop. With stops 64 apart, width 10
            // becomes 64 and width 64 becomes 128.
            const int next = tab > 0 ? (line.width / tab + 1) * tab : line.width;
            line.chars.push_back('\t');
            line.underlined.push_back(false);
            line.width = next;
            continue;
        }
        line.chars.push_back(c);
        line.underlined.push_back(underline);
        line.width += face.advance(static_cast<uint8_t>(c));
    }
    return lines;
}

}  // namespace

std::shared_ptr<FontEngine> box_font_engine() {
    // One engine is shared by all callers, so restoring the box font gives the same pointer again
    // and faces made by it still match.
    static const std::shared_ptr<FontEngine> engine = std::make_shared<BoxEngine>();
    return engine;
}
void set_font_engine(std::shared_ptr<FontEngine> engine) {
    engine_slot() = engine ? engine : box_font_engine();
}
const std::shared_ptr<FontEngine>& font_engine() {
    return engine_slot();
}

const FontFace& Font::face() const {
    const auto& engine = font_engine();
    // Holding the engine, not just its address, keeps a new engine from appearing at the old one's
    // address and passing for it. The returned face lasts until a call after an engine change
    // replaces it.
    if (!face_ || engine_ != engine) {
        face_ = engine->realize(log_font_);
        engine_ = engine;
    }
    return *face_;
}

FontRef create_font(const LogFont& lf) {
    return std::make_shared<const Font>(lf);
}

FontRef system_font() {
    static const FontRef font =
        create_font(LogFont{16, 0, FW_BOLD, false, false, DEFAULT_CHARSET, DEFAULT_QUALITY, "System"});
    return font;
}

TextMetrics get_text_metrics(const Dc& dc) {
    return dc.font()->face().metrics();
}

// Line breaks are measured like other characters, so the height is one cell, even for empty text.
Size get_text_extent(const Dc& dc, std::string_view text) {
    const FontFace& face = dc.font()->face();
    int w = 0;
    for (char c : text) w += face.advance(static_cast<uint8_t>(c));
    return {w, face.metrics().height};
}

namespace {

std::function<void(const TextDrawn&)>& draw_text_observer() {
    static std::function<void(const TextDrawn&)> observer;
    return observer;
}

}  // namespace

void set_draw_text_observer(std::function<void(const TextDrawn&)> observer) {
    draw_text_observer() = std::move(observer);
}

int draw_text(Dc& dc, std::string_view text, Rect& rect, uint32_t format) {
    // The observer runs before anything else, so it is told of empty texts as well and gets the
    // rectangle as the caller passed it.
    if (draw_text_observer() && !(format & DT_CALCRECT))
        draw_text_observer()({&dc, std::string(text), rect, format, dc.text_color(), dc.font()});
    // This reference keeps the font, and with it the face used below, alive until drawing ends.
    const FontRef font = dc.font();
    const FontFace& face = font->face();
    const TextMetrics m = face.metrics();
    const int line_height = m.height + ((format & DT_EXTERNALLEADING) ? m.external_leading : 0);
    if (text.empty()) {
        // Empty text collapses the rectangle onto its top-left corner.
        if (format & DT_CALCRECT) rect.right = rect.left, rect.bottom = rect.top;
        return 0;
    }
    const std::vector<Line> lines = lay_out(face, text, format);
    const int total = line_height * static_cast<int>(lines.size());
    if (format & DT_CALCRECT) {
        int widest = 0;
        for (const Line& l : lines) widest = std::max(widest, l.width);
        rect.right = rect.left + widest;
        rect.bottom = rect.top + total;
        return total;
    }
    int y = rect.top;
    if (format & DT_SINGLELINE) {
        if (format & DT_VCENTER)
            y = (rect.top + rect.bottom - line_height) / 2;
        else if (format & DT_BOTTOM)
            y = rect.bottom - line_height;
    }
    Bitmap& target = dc.target();
    // Even without clipping the bitmap's bounds still apply, since the fills below write straight
    // into its rows.
    const Rect clip = (format & DT_NOCLIP) ? target.bounds() : intersect(rect, target.bounds());
    const ColorRef color = dc.text_color();
    const int tab = 8 * m.ave_char_width;
    // One row below the first descent row, but kept inside the cell: ascent 12 and height 16 give
    // row 13.
    const int underline_row = std::min(m.ascent + 1, m.height - 1);
    for (const Line& line : lines) {
        int x = rect.left;
        if (format & DT_CENTER)
            x = (rect.left + rect.right - line.width) / 2;
        else if (format & DT_RIGHT)
            x = rect.right - line.width;
        // The background goes down before the line's glyphs, or it would cover them.
        if (dc.bk_mode() == OPAQUE) {
            const Rect box = intersect(Rect{x, y, x + line.width, y + line_height}, clip);
            for (int yy = box.top; yy < box.bottom; ++yy)
                std::fill(target.row(yy) + box.left, target.row(yy) + box.right, dc.bk_color());
        }
        const int start = x;
        for (size_t i = 0; i < line.chars.size(); ++i) {
            const uint8_t c = static_cast<uint8_t>(line.chars[i]);
            if (c == '\t' && (format & DT_EXPANDTABS)) {
                // Stops count from the start of the line, not from the rectangle, to agree with
                // the measured width. A line starting at 100 with x at 110 and stops of 64
                // continues at 164.
                x = tab > 0 ? start + ((x - start) / tab + 1) * tab : x;
                continue;
            }
            face.draw(target, x, y, c, color, clip);
            const int adv = face.advance(c);
            if (line.underlined[i] || font->log_font().underline) {
                const int uy = y + underline_row;
                if (uy >= clip.top && uy < clip.bottom) {
                    // The underline covers the full advance, not just the ink, so neighbouring
                    // underlined characters join up.
                    const int l = std::max(x, clip.left), r = std::min(x + adv, clip.right);
                    if (l < r) std::fill(target.row(uy) + l, target.row(uy) + r, color);
                }
            }
            x += adv;
        }
        y += line_height;
    }
    target.touch(clip);
    // By now y lies below the only line. A 40-pixel rectangle with a centred 16-pixel line starts
    // it at 12 and returns 28.
    if ((format & DT_SINGLELINE) && (format & (DT_VCENTER | DT_BOTTOM))) return y - rect.top;
    return total;
}

// Only bytes 0x80 to 0x9F differ from their code points: 0x80 becomes U+20AC, while 0xE9 stays
// U+00E9. The five bytes without a character in that range map to themselves.
char32_t cp1252_to_unicode(uint8_t ch) {
    static constexpr char16_t high[32] = {0x20AC, 0x81,   0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                          0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x8D,   0x017D, 0x8F,
                                          0x90,   0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                          0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x9D,   0x017E, 0x0178};
    if (ch >= 0x80 && ch < 0xA0) return high[ch - 0x80];
    return ch;
}

}  // namespace plat::gfx
