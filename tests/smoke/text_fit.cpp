#include "tests/smoke/text_fit.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "app/main_window.h"
#include "engine/game.h"
#include "platform/gfx/dc.h"
#include "platform/gfx/text.h"
#include "platform/ui/window_system.h"
#include "window/map_painting.h"

namespace qz7::smoke {

using namespace plat::gfx;

namespace {

// Of a text's letters, less than this share still seen means the text was drawn over as a whole (its
// box painted again); more than this share lost means something covers part of it.
constexpr int kErasedBelow = 20;
constexpr int kCoveredBelow = 97;
// The height of a map text's tallest letters, in the solid pixels of its ink, below which it is too
// small to read on the full-size map.
constexpr int kMapLettersAtLeast = 8;

// A letter's pixel as drawn, within the rounding of the letters that overlap it.
bool same_ink(uint32_t pixel, uint32_t solid) {
    for (int shift = 0; shift < 24; shift += 8)
        if (std::abs(static_cast<int>((pixel >> shift) & 0xFFu) -
                     static_cast<int>((solid >> shift) & 0xFFu)) > 4)
            return false;
    return true;
}

}  // namespace

int text_width(const FontRef& font, const std::string& text) {
    const DcRef scratch = create_compatible_dc(nullptr);
    scratch->select(font);
    Rect r{0, 0, 32767, 32767};
    draw_text(*scratch, text, r, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
    return r.width();
}

void TextFit::watch() {
    set_draw_text_observer([this](const TextDrawn& t) {
        if (inking_ || t.text.empty() || !t.font) return;
        if (t.format & DT_NOCLIP) return;
        // The room the text takes in its font, measured as DrawText measures it.
        if (!scratch_) scratch_ = create_compatible_dc(nullptr);
        scratch_->select(t.font);
        Rect needed = t.rect;
        draw_text(*scratch_, t.text, needed, t.format | DT_CALCRECT);
        const bool wraps = (t.format & DT_WORDBREAK) && !(t.format & DT_SINGLELINE);
        if (wraps && needed.height() > t.rect.height())
            cut_.emplace(t.text, t.rect.height(), needed.height());
        else if (!wraps && needed.width() > t.rect.width())
            cut_.emplace(t.text, t.rect.width(), needed.width());
        // The view's working copy is the composed map again at each blink, with what is shown over it
        // for a moment: the names written again there are the composed map's, looked at there.
        if (auto* w = dynamic_cast<qz7::MainWindow*>(plat::ui::windows().main_window()); w && w->game && t.dc->bitmap()) {
            const plat::ddraw::SurfaceRef& copy = w->zoom == 0 ? w->map_buffer_surface : w->zoom_buffer_surface;
            if (w->zoom != 4 && copy && t.dc->bitmap().get() == &copy->pixels()) return;
        }
        stand(t.dc->bitmap(), t.text, t.rect, t.format, t.font, t.color);
        if (t.dc->bitmap()) place_on_map(*t.dc->bitmap(), t.text, t.rect, t.format, t.font, t.color);
    });
}

void TextFit::place_on_map(const Bitmap& target, const std::string& text, const Rect& rect, uint32_t format,
                           const FontRef& font, ColorRef color) {
    auto* w = dynamic_cast<qz7::MainWindow*>(plat::ui::windows().main_window());
    if (w && w->game && w->zoom == 2) {
        const qz7::Campaign& c = *w->game->campaign;
        for (int32_t y = w->map_offset_y;
             y < std::min(w->map_offset_y + w->max_visible_vertical_tiles(), c.text_map->height()); ++y)
            for (int32_t x = w->map_offset_x;
                 x < std::min(w->map_offset_x + w->max_visible_horizontal_tiles(), c.text_map->width()); ++x)
                if (const Ref<qz7::MapText>& m = c.text_map->item(x, y); m && m->text == text) {
                    written_zoomed_.insert(text);
                    if (w->map_buffer_surface && target.width() == w->map_buffer_surface->width() &&
                        target.height() == w->map_buffer_surface->height())
                        keep_map_name(text, rect, format, font, color, 2);
                    return;
                }
        return;
    }
    // At full size the map is composed in the one surface of its size (the buffer is not written then).
    if (!w || !w->game || w->zoom != 0 || target.width() != 2 * w->main_window_width + 128) return;
    // The view shows the surface from half a tile in: a text beyond that is shown in part.
    const Rect shown = w->view_source_rect();
    if (rect.left < shown.left - 1 || rect.right > shown.right + 1 || rect.top < shown.top - 1 ||
        rect.bottom > shown.bottom + 1)
        misplaced_.emplace(text, rect.left, rect.top, shown.left, shown.top);
    const qz7::Campaign& c = *w->game->campaign;
    const int32_t ox = w->map_offset_x, oy = w->map_offset_y;
    // The box of the tile (x, y) in the map's pixels: 128 by 64 from its corner, the odd columns half
    // a tile lower.
    const auto tile_box = [&](int32_t x, int32_t y) {
        const int left = 64 * (x - ox), top = 64 * (y - oy) + (x % 2 != 0 ? 32 : 0);
        return Rect{left, top, left + 128, top + 64};
    };
    // A label stands centred on a tile it names, on it or against its lower edge, clear of the plates.
    if (text == w->localized_text("#NATIONAL_MORALE_OBJECTIVE=") || text == w->localized_text("#ALTERNATE_CAPITAL=")) {
        std::vector<qz7::MapPosition> named;
        for (const Ref<qz7::MoraleEvent>& e : *c.morale_event_list)
            if (e->flag) named.push_back(e->objective_text_position);
        for (int32_t id = 1; id <= 65; ++id)
            for (int32_t i = 2; i <= c.country_array->item(id)->capitals_list->count(); ++i)
                named.push_back(c.country_array->item(id)->capitals_list->i_th(i));
        const int centre = (rect.left + rect.right) / 2;
        const bool placed = std::any_of(named.begin(), named.end(), [&](const qz7::MapPosition& p) {
            const Rect t = tile_box(p.x, p.y);
            return std::abs(centre - (t.left + 64)) <= 8 && rect.bottom >= t.top - 1 && rect.top <= t.bottom + 10 + 15;
        });
        if (!placed) misplaced_.emplace(text, rect.left, rect.top, -1, -1);
        for (const Rect& plate : w->strength_plates_on_map_surface)
            if (!intersect(plate, rect).empty()) over_plates_.insert(text);
        return;
    }
    bool campaign_text = false;
    for (int32_t y = oy; y < std::min(oy + w->max_visible_vertical_tiles(), c.text_map->height()); ++y)
        for (int32_t x = ox; x < std::min(ox + w->max_visible_horizontal_tiles(), c.text_map->width()); ++x) {
            const Ref<qz7::MapText>& m = c.text_map->item(x, y);
            if (!m || m->text != text) continue;
            // The text's shadow or outline may stand a pixel beyond the text.
            const int left = tile_box(x, y).left, top = tile_box(x, y).top;
            if (rect.left < left - 1 || rect.right > left + 129 || rect.top < top - 1 ||
                rect.bottom > top + 65)
                misplaced_.emplace(text, rect.left, rect.top, left, top);
            campaign_text = true;
        }
    if (!campaign_text) return;
    written_on_map_.insert(text);
    keep_map_name(text, rect, format, font, color, 0);
    // Nor may it hide the figures of a strength plate of a unit or a town drawn before it (where the
    // plates leave it no room it may lie over their rims), and its letters must be tall enough to read.
    for (const Rect& plate : w->strength_plates_on_map_surface)
        if (!intersect(qz7::strength_figures_of(plate), rect).empty()) over_plates_.insert(text);
    const Ink& ink = ink_of(text, rect, format, font, rgb(red_of(color), green_of(color), blue_of(color)));
    if (!ink.at.empty()) {
        const auto [low, high] = std::minmax_element(ink.at.begin(), ink.at.end(),
                                                     [](const Point& a, const Point& b) { return a.y < b.y; });
        if (const int letters = high->y - low->y + 1; letters < kMapLettersAtLeast) too_small_.emplace(text, letters);
    }
}

void TextFit::keep_map_name(const std::string& text, const Rect& rect, uint32_t format, const FontRef& font,
                            ColorRef color, int32_t zoom) {
    const uint32_t solid = rgb(red_of(color), green_of(color), blue_of(color));
    if (!scratch_) scratch_ = create_compatible_dc(nullptr);
    const Ink& ink = ink_of(text, rect, format, font, solid);
    // Written again in the same place, or a pixel or two beside it (the outline or shadow under its
    // face, which is written last): the last stands.
    std::erase_if(map_names_, [&](const MapName& n) {
        return n.text == text && n.zoom == zoom && std::abs(n.rect.left - rect.left) <= 2 &&
               std::abs(n.rect.top - rect.top) <= 2;
    });
    map_names_.push_back({text, rect, solid, &ink, zoom});
}

std::vector<std::pair<std::string, int>> TextFit::hidden_on_screen(const qz7::MainWindow& w,
                                                                   const Bitmap& screen) const {
    std::vector<std::pair<std::string, int>> hidden;
    const Rect src = w.view_source_rect(), dest = w.view_dest_rect(), view = w.game_rect;
    for (const MapName& n : map_names_) {
        if (n.zoom != w.zoom || !n.ink || n.ink->at.empty()) continue;
        const int dx = dest.left - src.left, dy = dest.top - src.top;
        const Rect on_screen{n.rect.left + dx, n.rect.top + dy, n.rect.right + dx, n.rect.bottom + dy};
        if (on_screen.left < view.left || on_screen.right > view.right || on_screen.top < view.top ||
            on_screen.bottom > view.bottom)
            continue;
        size_t seen = 0;
        for (const Point& p : n.ink->at) {
            const int x = on_screen.left + p.x, y = on_screen.top + p.y;
            seen += screen.contains(x, y) && same_ink(screen.pixel(x, y), n.solid);
        }
        const int share = static_cast<int>(100 * seen / n.ink->at.size());
        if (share < kCoveredBelow) hidden.emplace_back(n.text, share);
    }
    return hidden;
}

std::set<std::string> TextFit::map_names_at(int32_t zoom) const {
    std::set<std::string> names;
    for (const MapName& n : map_names_)
        if (n.zoom == zoom) names.insert(n.text);
    return names;
}

bool TextFit::standing(const std::string& text) const {
    for (const auto& [bitmap, picture] : standing_)
        if (!picture.bitmap.expired())
            for (const Standing& s : picture.texts)
                if (s.text == text) return true;
    return false;
}

void TextFit::stand(const std::shared_ptr<const Bitmap>& target, const std::string& text, const Rect& rect,
                    uint32_t format, const FontRef& font, ColorRef color) {
    if (!target || target->is_monochrome()) return;
    Picture& picture = standing_[target.get()];
    // A picture freed and another made in its memory starts afresh.
    if (picture.bitmap.lock() != target) picture = Picture{target, {}};
    // A text drawn where another stood takes its place: a line written again, or a shadow under its text.
    std::erase_if(picture.texts, [&](const Standing& s) { return !intersect(s.rect, rect).empty(); });
    if (intersect(rect, target->bounds()).empty() || rect.width() > 4096 || rect.height() > 1024) return;
    const uint32_t solid = rgb(red_of(color), green_of(color), blue_of(color));
    const Ink& ink = ink_of(text, rect, format, font, solid);
    if (ink.outside) cut_.emplace(text, rect.height(), -1);
    if (ink.at.size() >= 8) picture.texts.push_back({text, rect, solid, &ink});
}

const TextFit::Ink& TextFit::ink_of(const std::string& text, const Rect& rect, uint32_t format,
                                    const FontRef& font, uint32_t solid) {
    auto [it, fresh] = inks_.try_emplace({text, font.get(), format, rect.width(), rect.height(), solid});
    Ink& ink = it->second;
    if (!fresh) return ink;
    // The letters drawn again alone on a plain ground, with a line's room above and below the rectangle.
    scratch_->select(font);
    const int margin = get_text_metrics(*scratch_).height;
    auto picture = std::make_shared<Bitmap>(rect.width(), rect.height() + 2 * margin, solid ^ 0xFFFFFFu);
    const DcRef dc = Dc::on_bitmap(picture);
    dc->select(font);
    dc->set_text_color(solid);
    dc->set_bk_mode(TRANSPARENT);
    Rect at{0, margin, rect.width(), margin + rect.height()};
    inking_ = true;
    draw_text(*dc, text, at, format | DT_NOCLIP);
    inking_ = false;
    const uint32_t ground = solid ^ 0xFFFFFFu;
    const auto ground_beside = [&](int x, int y) {
        for (int r = 1; r <= 2; ++r)
            for (int dy = -r; dy <= r; ++dy)
                for (int dx = -r; dx <= r; ++dx) {
                    if (std::max(std::abs(dx), std::abs(dy)) != r || !picture->contains(x + dx, y + dy)) continue;
                    if ((picture->pixel(x + dx, y + dy) & 0xFFFFFFu) == ground) return Point{x + dx, y + dy - margin};
                }
        return kNoGround;
    };
    for (int y = 0; y < picture->height(); ++y)
        for (int x = 0; x < picture->width(); ++x) {
            if ((picture->pixel(x, y) & 0xFFFFFFu) != solid) continue;
            if (y < margin || y >= margin + rect.height()) {
                ink.outside = true;
            } else {
                ink.at.push_back({x, y - margin});
                ink.ground.push_back(ground_beside(x, y));
            }
        }
    return ink;
}

void TextFit::look() {
    for (auto it = standing_.begin(); it != standing_.end();) {
        const std::shared_ptr<const Bitmap> target = it->second.bitmap.lock();
        if (!target) {
            it = standing_.erase(it);
            continue;
        }
        std::erase_if(it->second.texts, [&](const Standing& s) {
            size_t seen = 0, inside = 0;
            for (size_t i = 0; i < s.ink->at.size(); ++i) {
                const Point& p = s.ink->at[i];
                const int x = s.rect.left + p.x, y = s.rect.top + p.y;
                if (!target->contains(x, y)) continue;
                ++inside;
                // A letter shows where its colour stands out from the ground beside it: a box painted
                // again over the text, with the text's colour in its picture there (a flag's white
                // stripe under a white line), has erased it, not left it standing.
                const Point g = s.ink->ground[i];
                const int gx = s.rect.left + g.x, gy = s.rect.top + g.y;
                const bool stands_out = g.x == kNoGround.x || !target->contains(gx, gy) ||
                                        !same_ink(target->pixel(gx, gy), s.solid);
                seen += stands_out && same_ink(target->pixel(x, y), s.solid);
            }
            if (inside == 0) return true;
            const int share = static_cast<int>(100 * seen / inside);
            if (share < kErasedBelow) return true;
            if (share >= kCoveredBelow) return false;
            covered_.emplace(s.text, share);
            return true;
        });
        ++it;
    }
}

bool TextFit::report() const {
    for (const auto& [text, room, needed] : cut_)
        if (needed < 0)
            std::fprintf(stderr, "text cut off: \"%s\" reaches out of its %d pixels high box\n", text.c_str(),
                         room);
        else
            std::fprintf(stderr, "text cut off: \"%s\" needs %d pixels where it has %d\n", text.c_str(),
                         needed, room);
    for (const auto& [text, share] : covered_)
        std::fprintf(stderr, "text covered: \"%s\" shows %d%% of its letters\n", text.c_str(), share);
    for (const auto& [text, x, y, left, top] : misplaced_)
        std::fprintf(stderr,
                     "map text off its place: \"%s\" written at (%d, %d), its tile's or the view's corner "
                     "at (%d, %d)\n",
                     text.c_str(), x, y, left, top);
    for (const std::string& text : over_plates_)
        std::fprintf(stderr, "map text over a strength plate (its figures for a name): \"%s\"\n", text.c_str());
    for (const auto& [text, letters] : too_small_)
        std::fprintf(stderr, "map text too small to read: \"%s\" has letters %d pixels high, at least %d wanted\n",
                     text.c_str(), letters, kMapLettersAtLeast);
    return cut_.empty() && covered_.empty() && misplaced_.empty() && over_plates_.empty() && too_small_.empty();
}

}  // namespace qz7::smoke
