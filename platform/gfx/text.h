#pragma once
// Logical fonts, text metrics and DrawText. Texts are 8-bit strings in the Windows-1252 code page.
// Glyphs come from the current font engine: the box font (deterministic, for tests) unless the real
// backend installs the FreeType engine.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/gfx/dc.h"

namespace plat::gfx {

constexpr int FW_NORMAL = 400;
constexpr int FW_SEMIBOLD = 600;
constexpr int FW_BOLD = 700;
constexpr int DEFAULT_CHARSET = 1;
constexpr int DEFAULT_QUALITY = 0;
constexpr int CLEARTYPE_QUALITY = 5;

// DrawText formats.
constexpr uint32_t DT_LEFT = 0x0;
constexpr uint32_t DT_TOP = 0x0;
constexpr uint32_t DT_CENTER = 0x1;
constexpr uint32_t DT_RIGHT = 0x2;
constexpr uint32_t DT_VCENTER = 0x4;
constexpr uint32_t DT_BOTTOM = 0x8;
constexpr uint32_t DT_WORDBREAK = 0x10;
constexpr uint32_t DT_SINGLELINE = 0x20;
constexpr uint32_t DT_EXPANDTABS = 0x40;
constexpr uint32_t DT_NOCLIP = 0x100;
constexpr uint32_t DT_EXTERNALLEADING = 0x200;
constexpr uint32_t DT_CALCRECT = 0x400;
constexpr uint32_t DT_NOPREFIX = 0x800;

// The LOGFONT fields the game sets; the rest keep their defaults.
struct LogFont {
    int height = 0;  // > 0: cell height in pixels; < 0: character (em) height; 0: default
    int width = 0;
    int weight = FW_NORMAL;
    bool italic = false;
    bool underline = false;
    int charset = DEFAULT_CHARSET;
    int quality = DEFAULT_QUALITY;
    std::string face;
};

struct TextMetrics {
    int height = 0;
    int ascent = 0;
    int descent = 0;
    int internal_leading = 0;
    int external_leading = 0;
    int ave_char_width = 0;
    int max_char_width = 0;
    int weight = FW_NORMAL;
    bool italic = false;
};

// A font realised by an engine at one size.
class FontFace {
  public:
    virtual ~FontFace() = default;
    virtual TextMetrics metrics() const = 0;
    virtual int advance(uint8_t ch) const = 0;
    // Draws one character whose cell has its top-left corner at (x, y), only inside clip.
    virtual void draw(Bitmap& target, int x, int y, uint8_t ch, ColorRef color, const Rect& clip) const = 0;
    // The family and style actually used, for logs and tests.
    virtual std::string description() const = 0;
};

class FontEngine {
  public:
    virtual ~FontEngine() = default;
    virtual std::shared_ptr<const FontFace> realize(const LogFont& font) = 0;
};

// Each glyph of the box font is a filled box: advance height/2, ink one pixel narrower and as tall as the
// ascent, so placement, clipping and prefix underlines are exact in tests.
std::shared_ptr<FontEngine> box_font_engine();
void set_font_engine(std::shared_ptr<FontEngine> engine);
const std::shared_ptr<FontEngine>& font_engine();

class Font {
  public:
    explicit Font(LogFont lf) : log_font_(std::move(lf)) {}
    const LogFont& log_font() const { return log_font_; }
    // The face of the current engine, realised on first use and again after an engine change.
    const FontFace& face() const;

  private:
    LogFont log_font_;
    mutable std::shared_ptr<const FontEngine> engine_;
    mutable std::shared_ptr<const FontFace> face_;
};

// CreateFontIndirect.
FontRef create_font(const LogFont& lf);
// The font of a device context before any font is selected.
FontRef system_font();

// DrawText: returns the text height (with DT_VCENTER or DT_BOTTOM, the offset from the rectangle's top
// to the bottom of the text). DT_CALCRECT sets the rectangle's right and bottom and draws nothing.
int draw_text(Dc& dc, std::string_view text, Rect& rect, uint32_t format);
// What a DrawText call asked for, as the test backend records it.
struct TextDrawn {
    const Dc* dc = nullptr;
    std::string text;
    Rect rect;
    uint32_t format = 0;
    ColorRef color = 0;
    FontRef font;
};
// Called for every DrawText that draws (not for DT_CALCRECT); none by default.
void set_draw_text_observer(std::function<void(const TextDrawn&)> observer);

// GetTextExtentPoint32: no prefix or tab handling.
Size get_text_extent(const Dc& dc, std::string_view text);
TextMetrics get_text_metrics(const Dc& dc);

// The Unicode code point of a Windows-1252 byte.
char32_t cp1252_to_unicode(uint8_t ch);

}  // namespace plat::gfx
