#pragma once
// The look of the layer's own standard windows (message boxes, menus, tool tips, controls): one
// dialog font, a few colours and the drawing helpers they share.
#include <string_view>

#include "platform/gfx/dc.h"
#include "platform/gfx/text.h"

namespace plat::ui::look {

constexpr gfx::ColorRef kFace = gfx::rgb(240, 240, 240);
constexpr gfx::ColorRef kWindow = gfx::rgb(255, 255, 255);
constexpr gfx::ColorRef kCaption = gfx::rgb(0, 0, 128);
constexpr gfx::ColorRef kFrame = gfx::rgb(100, 100, 100);
constexpr gfx::ColorRef kInk = gfx::rgb(0, 0, 0);
constexpr gfx::ColorRef kGrayInk = gfx::rgb(160, 160, 160);
constexpr gfx::ColorRef kHighlight = gfx::rgb(0, 120, 215);
constexpr gfx::ColorRef kHighlightInk = gfx::rgb(255, 255, 255);
// The height of a caption bar.
constexpr int kCaptionHeight = 20;

// One line of text, vertically centred, no prefix processing.
constexpr uint32_t kLineFormat = gfx::DT_SINGLELINE | gfx::DT_VCENTER | gfx::DT_NOPREFIX | gfx::DT_EXPANDTABS;

// The system's dialog font ("MS Shell Dlg", 13 pixels); the caption face is bold.
gfx::FontRef dialog_font(bool bold = false);
int text_width(std::string_view text, bool bold = false, uint32_t format = kLineFormat);
// Draws text in `r` with the dialog font, transparently.
void draw_text(gfx::Dc& dc, gfx::Rect r, std::string_view text, gfx::ColorRef ink, bool bold = false,
               uint32_t format = kLineFormat);
// A one-pixel frame just inside `r`.
void frame(gfx::Bitmap& b, const gfx::Rect& r, gfx::ColorRef c);

}  // namespace plat::ui::look
