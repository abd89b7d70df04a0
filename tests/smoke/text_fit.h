#pragma once
// Every text the real program draws, watched as it is drawn: with the fonts the player has, a text
// must fit the rectangle it is given (one line, or the lines it wraps to), in its width and in the
// height of its lines. And where it stands it must stay readable: a text that something drawn after it
// covers in part (a figure over a map label, a box over the lines of another) is cut as surely as one
// too wide. A text of the campaign's map stands on the tile that holds it, clear of the figures of the
// strength plates drawn before it (a label clear of the whole plates), in letters tall enough to read. The texts that do not fit,
// are covered or stand elsewhere are listed once each.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/gfx/bitmap.h"
#include "platform/gfx/dc.h"
#include "platform/gfx/geometry.h"

namespace qz7 {
class MainWindow;
}

namespace qz7::smoke {

// The width of one line of text in a font, as DrawText measures it.
int text_width(const plat::gfx::FontRef& font, const std::string& text);
// The room a line keeps from the edges of the inner panel of the program's dialog skins (which lies 16
// pixels inside the skin): a line that runs up to the panel's frame reads as cut.
constexpr int kPanelInset = 16, kPanelRoom = 8;

class TextFit {
  public:
    // Watches every DrawText from now on.
    void watch();
    // Looks at each text drawn so far in the picture that holds it: one that later drawing has covered
    // in part is noted; one wholly drawn over (a box redrawn, the map composed again) is let go. The
    // program must be at rest, every paint finished (the driver's picture moments).
    void look();
    // The campaign's map texts written on the full-size map since the last call.
    std::set<std::string> take_written_on_map() { return std::exchange(written_on_map_, {}); }
    // The campaign's map texts written at zoom 2 since the last call.
    std::set<std::string> take_written_zoomed() { return std::exchange(written_zoomed_, {}); }
    // Lists the texts cut off or covered so far on stderr; true when there were none.
    bool report() const;
    // The campaign's map texts are kept with their place in the map's picture as they are written;
    // forgotten here, so that a composition that follows starts the list afresh.
    void forget_map_names() { map_names_.clear(); }
    // Of the campaign's map texts written since they were last forgotten, at the window's zoom, those
    // whose letters the screen does not show whole where the view puts them, each with the share of its
    // letters seen (per cent). Only texts wholly inside the view are looked at.
    std::vector<std::pair<std::string, int>> hidden_on_screen(const qz7::MainWindow& w,
                                                              const plat::gfx::Bitmap& screen) const;
    // The campaign's map texts written at a zoom since they were last forgotten.
    std::set<std::string> map_names_at(int32_t zoom) const;
    // Whether a text drawn stands whole in a picture now, not yet drawn over.
    bool standing(const std::string& text) const;

  private:
    // The pixels a text's letters fill solidly, from its rectangle's corner, and whether any of them
    // falls outside the rectangle. Beside each, the nearest pixel the letters leave untouched (their
    // ground), where a letter still standing differs from its own colour; kNoGround where a stroke is
    // too thick to have one near.
    struct Ink {
        std::vector<plat::gfx::Point> at;
        std::vector<plat::gfx::Point> ground;
        bool outside = false;
    };
    static constexpr plat::gfx::Point kNoGround{-100000, -100000};
    // A text still standing in its picture, in its colour.
    struct Standing {
        std::string text;
        plat::gfx::Rect rect;
        uint32_t solid = 0;
        const Ink* ink = nullptr;
    };
    struct Picture {
        std::weak_ptr<const plat::gfx::Bitmap> bitmap;
        std::vector<Standing> texts;
    };
    // A text of the campaign written onto the full-size map must stand on its own tile, clear of the
    // plates' figures, and be readable.
    void place_on_map(const plat::gfx::Bitmap& target, const std::string& text, const plat::gfx::Rect& rect,
                      uint32_t format, const plat::gfx::FontRef& font, plat::gfx::ColorRef color);
    void stand(const std::shared_ptr<const plat::gfx::Bitmap>& target, const std::string& text,
               const plat::gfx::Rect& rect, uint32_t format, const plat::gfx::FontRef& font,
               plat::gfx::ColorRef color);
    // The ink of a text, drawn once for each text, font, format, size and colour.
    const Ink& ink_of(const std::string& text, const plat::gfx::Rect& rect, uint32_t format,
                      const plat::gfx::FontRef& font, uint32_t solid);

    // text, room given, room needed (width for one line, height for wrapped lines or a line too low)
    std::set<std::tuple<std::string, int, int>> cut_;
    // text, the share of its letters still seen (per cent)
    std::set<std::pair<std::string, int>> covered_;
    // text, where it was written and the left and top of its tile, in the map's pixels
    std::set<std::tuple<std::string, int, int, int, int>> misplaced_;
    std::set<std::string> over_plates_, written_on_map_, written_zoomed_;
    // text, the height of its letters
    std::set<std::pair<std::string, int>> too_small_;
    std::map<const plat::gfx::Bitmap*, Picture> standing_;
    // A campaign's map text in the map's picture at a zoom: where it was written, its colour and ink.
    struct MapName {
        std::string text;
        plat::gfx::Rect rect;
        uint32_t solid = 0;
        const Ink* ink = nullptr;
        int32_t zoom = 0;
    };
    std::vector<MapName> map_names_;
    void keep_map_name(const std::string& text, const plat::gfx::Rect& rect, uint32_t format,
                       const plat::gfx::FontRef& font, plat::gfx::ColorRef color, int32_t zoom);
    std::map<std::tuple<std::string, const plat::gfx::Font*, uint32_t, int, int, uint32_t>, Ink> inks_;
    plat::gfx::DcRef scratch_;
    bool inking_ = false;
};

}  // namespace qz7::smoke
