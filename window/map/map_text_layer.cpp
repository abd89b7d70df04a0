// The campaign's map texts, each in its own font, colours and placement, with the labels under the
// national morale objectives and the alternate capitals, and the notice written over a tile when a
// combat's damage was evaded. At full size onto the map surface, and into the map buffer with the tile
// sizes of the zoomed-out views. A text that does not fit wholly inside the part of the map the view
// shows is not written. Texts and labels give way to the strength plates of the units and towns drawn
// before them: each moves up or down a little rather than hide a plate. A label that finds no such
// place is left out; a town's name is not: it stands where it leaves the plates' figures in sight, or
// else where it hides the least of them (but under the morale bars), so that a town held by troops
// keeps its name. A text keeps to its tile and a label to the tile it names (on it or against its lower
// edge), clear of each other.
#include <algorithm>
#include <map>
#include <optional>
#include <tuple>
#include <utility>
#include <vector>

#include "app/failure_handling.h"
#include "platform/gfx/text.h"
#include "window/map_painting.h"

namespace qz7 {

namespace {

using plat::gfx::Rect;

// A font made once per face, height, weight and slant for the run.
const plat::gfx::FontRef& font_for(const plat::gfx::LogFont& lf) {
    static std::map<std::tuple<std::string, int32_t, int32_t, bool>, plat::gfx::FontRef> fonts;
    plat::gfx::FontRef& font = fonts[{lf.face, lf.height, lf.weight, lf.italic}];
    if (!font) font = plat::gfx::create_font(lf);
    return font;
}

plat::gfx::LogFont text_log_font(const Font& f) {
    plat::gfx::LogFont lf;
    lf.height = f.size;
    lf.weight = f.weight;
    lf.italic = f.italic;
    lf.charset = plat::gfx::DEFAULT_CHARSET;
    lf.quality = f.italic ? plat::gfx::CLEARTYPE_QUALITY : plat::gfx::DEFAULT_QUALITY;
    lf.face = f.face_name;
    return lf;
}

plat::gfx::LogFont label_log_font() {
    plat::gfx::LogFont lf;
    lf.height = 16;
    lf.weight = 600;
    lf.charset = plat::gfx::DEFAULT_CHARSET;
    lf.face = "Tahoma";
    return lf;
}

int32_t pixel_height(const plat::gfx::LogFont& lf) { return lf.height < 0 ? -lf.height : lf.height; }

// Zoom 2 writes 6 pixels smaller, when anything is left of the font.
plat::gfx::LogFont reduced_at(int32_t zoom, plat::gfx::LogFont lf) {
    if (zoom == 2 && pixel_height(lf) - 6 > 0) lf.height = -(pixel_height(lf) - 6);
    return lf;
}

plat::gfx::Size text_extent(plat::gfx::Dc& dc, const std::string& text, const plat::gfx::FontRef& font) {
    if (text.empty()) return {0, 0};
    const plat::gfx::FontRef previous = dc.select(font);
    Rect r{0, 0, 32767, 32767};
    plat::gfx::draw_text(dc, text, r, plat::gfx::DT_CALCRECT | plat::gfx::DT_EXPANDTABS | plat::gfx::DT_NOPREFIX);
    dc.select(previous);
    return {r.width(), r.height()};
}

constexpr plat::gfx::ColorRef objective_label_color = plat::gfx::rgb(247, 83, 83);
constexpr plat::gfx::ColorRef alternate_capital_label_color = plat::gfx::rgb(255, 128, 0);

// Where the layers of one target put their texts: the full-size map surface or the map buffer.
class TextTarget {
  public:
    TextTarget(MainWindow& w, bool buffer)
        : w_(w), buffer_(buffer), tw_(buffer ? w.tile_width() : 128), th_(buffer ? w.tile_height() : 64),
          htw_(buffer ? w.half_tile_width() : 64), hth_(buffer ? w.half_tile_height() : 32),
          bars_(w.national_morale_bars_rect()) {}

    plat::ddraw::Surface& surface() const { return buffer_ ? *w_.map_buffer_surface : *w_.map_surface; }
    bool drawable() const {
        return !w_.lost_surfaces() && surface().is_lost() != plat::ddraw::DDERR_SURFACELOST;
    }
    plat::gfx::Point origin(int32_t x, int32_t y) const {
        const int32_t left = (tw_ - htw_) * (x - w_.map_offset_x);
        const int32_t top = x % 2 == 0 ? th_ * (y - w_.map_offset_y) : th_ * (y - w_.map_offset_y + 1) - hth_;
        return {left, top};
    }
    // Writes the text at (left, top) when its whole rectangle lies in the part of the surface that the
    // view shows (the first column and row of tiles are half out of it): no text is shown in part.
    // A name or label is kept, to be written again over what is drawn on the view later; a notice
    // that stands for a moment is not.
    void write(const std::string& text, int32_t left, int32_t top, const plat::gfx::FontRef& font,
               plat::gfx::ColorRef color, plat::gfx::ColorRef shade, bool shadow, bool outline,
               bool kept = true) const {
        SurfaceDc surface(this->surface());
        const plat::gfx::Size extent = text_extent(surface.dc(), text, font);
        const Rect box{left, top, left + extent.cx, top + extent.cy};
        if (!shown_whole(w_, box)) return;
        DrawingRoutines::draw_outlined_text(surface.dc(), &surface.dc(), text, box, TEXT_CENTRED, font, color, shade,
                                            shadow, false, outline);
        if (kept) w_.map_texts_written.push_back({text, box, font, color, shade, shadow, outline});
    }
    int32_t text_width(const std::string& text, const plat::gfx::FontRef& font) const {
        SurfaceDc surface(this->surface());
        return text_extent(surface.dc(), text, font).cx;
    }

    // The label at position p, one row below the tile it names, moved down when it shares its place
    // with an objective label.
    void write_label(const MapPosition& p, const std::string& key, plat::gfx::ColorRef color, bool below_objective) {
        Campaign& c = campaign_of(w_);
        const plat::gfx::FontRef& font = font_for(buffer_ ? reduced_at(w_.zoom, label_log_font()) : label_log_font());
        const std::string& label = w_.localized_text(key);
        const int32_t wl = text_width(label, font);
        const plat::gfx::Point o = origin(p.x, p.y);
        const MapText* t = c.text_map->item(p.x, p.y - 1).get();
        int32_t left, top;
        if (!buffer_) {
            if (t) {
                // Centred under the text, measured in the text's own font as it is written.
                left = o.x + t->horizontal + text_width(t->text, font_for(text_log_font(*t->font))) / 2 - 128 - wl / 2;
                top = o.y + t->vertical - 113;
            } else {
                left = o.x + 64 - wl / 2;
                top = o.y + 9;
            }
            if (below_objective) top += 15;
        } else {
            const plat::gfx::LogFont text_font = t ? text_log_font(*t->font) : plat::gfx::LogFont{};
            if (t)
                left = o.x + (tw_ * (text_width(t->text, font_for(text_font)) / 2)) / 128 + (t->horizontal * tw_) / 128 -
                       tw_ - wl / 2;
            else
                left = o.x + htw_ - wl / 2;
            // Under a small text the label keeps the height it has under no text.
            if (t && pixel_height(text_font) - 6 > 10)
                top = (th_ * (t->vertical - 49)) / 64 - th_ + o.y + 2;
            else
                top = (th_ * 73) / 64 - th_ + o.y;
            if (below_objective) top += (th_ * 15) / 64 + 2;
        }
        // A name nudged aside to leave the plates in sight takes its label along.
        const MapPosition named{p.x, p.y - 1};
        for (const auto& [at, dx] : nudges_)
            if (at == named) left += dx;
        // Labels of neighbouring tiles reach into each other: the first written stands, and a label that
        // would lie over it is left out rather than written into it (the same label again included). A
        // label moved down under its own tile's objective label keeps that place.
        const plat::gfx::Size extent = [&] {
            SurfaceDc surface(this->surface());
            return text_extent(surface.dc(), label, font);
        }();
        // Nor does a label lie over a unit's or a town's strength plate or another tile's name: it moves
        // up or down to the nearest place that leaves them and the labels before it in sight while it
        // still stands on or against the tile it names, or is left out.
        const auto over_a_label = [&](const Rect& box) {
            return !below_objective &&
                   std::any_of(labels_.begin(), labels_.end(), [&](const Rect& r) { return overlaps(box, r); });
        };
        // Its own town's name included: a label moved up to leave a plate must not come over the name
        // it stands under.
        const auto refused = [&](const Rect& box) { return over_a_label(box) || over_a_text(box, std::nullopt); };
        const Rect box{left, top, left + extent.cx, top + extent.cy};
        // Once written, or left out, a label stays so for the rest of the layer: the layer's own label
        // pass does not write a second copy where the first gave way.
        const std::pair<MapPosition, std::string> which{p, key};
        if (std::find(tried_.begin(), tried_.end(), which) != tried_.end()) return;
        tried_.push_back(which);
        if (over_a_label(box)) return;
        const std::optional<int32_t> dy = clear_shift(box, label_room(box, o.y - th_), refused, 1);
        if (!dy) return;
        labels_.push_back({left, top + *dy, left + extent.cx, top + *dy + extent.cy});
        write(label, left, top + *dy, font, color, black, true, true);
    }

    // The map text of tile (x, y), where the campaign places it, or moved within its tile as far as it
    // must go to leave the strength plates in sight (see name_place); left out only where other names,
    // labels or the morale bars take every place in reach.
    void write_map_text(int32_t x, int32_t y, const MapText& t, int32_t left, int32_t top,
                        const plat::gfx::FontRef& font) {
        const plat::gfx::Size extent = [&] {
            SurfaceDc surface(this->surface());
            return text_extent(surface.dc(), t.text, font);
        }();
        const Rect box{left, top, left + extent.cx, top + extent.cy};
        const plat::gfx::Point o = origin(x, y);
        const Rect room{std::min(box.left, o.x), std::min(box.top, o.y), std::max(box.right, o.x + tw_),
                        std::max(box.bottom, o.y + th_)};
        const MapPosition at{x, y};
        const auto refused = [&](const Rect& r) {
            return over_a_text(r, at) ||
                   std::any_of(labels_.begin(), labels_.end(), [&](const Rect& l) { return overlaps(r, l); });
        };
        const std::optional<plat::gfx::Point> d = name_place(box, room, refused, t.shade || t.heavy_shade ? 1 : 0);
        if (!d) return;
        texts_.push_back({at, {box.left + d->x, box.top + d->y, box.right + d->x, box.bottom + d->y}});
        if (d->x != 0) nudges_.emplace_back(at, d->x);
        write(t.text, left + d->x, top + d->y, font, static_cast<plat::gfx::ColorRef>(t.color),
              static_cast<plat::gfx::ColorRef>(t.background), t.shade, t.heavy_shade);
    }

    bool in_view(const MapPosition& p) const {
        return p.x >= w_.map_offset_x && p.x <= w_.map_offset_x + w_.max_visible_horizontal_tiles() - 1 &&
               p.y >= w_.map_offset_y && p.y <= w_.map_offset_y + w_.max_visible_vertical_tiles() - 1;
    }

  private:
    // The room of a label of the tile whose top is at named_top: from its own height above the tile
    // to just below the tile's lower edge (where a label under no text stands).
    Rect label_room(const Rect& box, int32_t named_top) const {
        const int32_t below = buffer_ ? (th_ * 9) / 64 + 2 : 9;
        return {box.left, named_top - box.height(), box.right, named_top + th_ + below + box.height()};
    }
    // Whether the box would lie over the text of a tile other than `own` (of any tile without one).
    bool over_a_text(const Rect& box, const std::optional<MapPosition>& own) const {
        return std::any_of(texts_.begin(), texts_.end(),
                           [&](const auto& t) { return !(own && t.first == *own) && overlaps(box, t.second); });
    }
    static bool overlaps(const Rect& a, const Rect& b) {
        return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
    }
    // How far to move the box down (positive) or up, a few pixels at a time within a tile's height,
    // nearest first, so that it covers no strength plate of this composition nor what `refused`
    // refuses, and stays within the room when one is given; none when no place in reach does. The
    // shadow or outline of a text, `ink` pixels around its box, keeps off the plates too.
    template <class Refused>
    std::optional<int32_t> clear_shift(const Rect& box, const std::optional<Rect>& room, Refused&& refused,
                                       int32_t ink) const {
        const std::vector<Rect>& plates = buffer_ ? w_.strength_plates_in_buffer : w_.strength_plates_on_map_surface;
        const int32_t step = std::max(2, box.height() / 4), reach = th_;
        for (int32_t shift = 0; shift <= reach; shift += step)
            for (const int32_t dy : {shift, -shift}) {
                if (shift == 0 && dy < 0) continue;
                const Rect moved{box.left, box.top + dy, box.right, box.bottom + dy};
                if (room && (moved.top < room->top || moved.bottom > room->bottom)) continue;
                if (refused(moved)) continue;
                const Rect inked{moved.left - ink, moved.top - ink, moved.right + ink, moved.bottom + ink};
                if (std::any_of(plates.begin(), plates.end(), [&](const Rect& r) { return overlaps(inked, r); }))
                    continue;
                // Nor under the national morale bars, drawn over the map's top after the texts.
                if (overlaps(inked, bars_)) continue;
                return dy;
            }
        return std::nullopt;
    }

    // Where a name goes, as an offset from the campaign's place: within the room, refused nowhere by
    // `refused` nor under the morale bars, nearest first (up or down a few pixels at a time, each height
    // nudged left and right), the first place clear of the strength plates; failing that, the first
    // that leaves every plate's figures in sight (over a rim); failing that, the one that hides the
    // fewest of their pixels, unless the room reaches under the morale bars. None when every place is
    // refused. `ink` as in clear_shift.
    template <class Refused>
    std::optional<plat::gfx::Point> name_place(const Rect& box, const Rect& room, Refused&& refused,
                                               int32_t ink) const {
        const std::vector<Rect>& plates = buffer_ ? w_.strength_plates_in_buffer : w_.strength_plates_on_map_surface;
        const int32_t step = std::max(2, box.height() / 4), reach = th_, nudge = std::max(2, tw_ / 32);
        std::optional<plat::gfx::Point> over_rims, least;
        long least_hidden = 0;
        for (int32_t shift = 0; shift <= reach; shift += step)
            for (const int32_t dy : {shift, -shift}) {
                if (shift == 0 && dy < 0) continue;
                for (int32_t side = 0; side <= 4 * nudge; side += nudge)
                    for (const int32_t dx : {side, -side}) {
                        if (side == 0 && dx < 0) continue;
                        const Rect moved{box.left + dx, box.top + dy, box.right + dx, box.bottom + dy};
                        if (moved.left < room.left || moved.right > room.right || moved.top < room.top ||
                            moved.bottom > room.bottom)
                            continue;
                        const Rect inked{moved.left - ink, moved.top - ink, moved.right + ink, moved.bottom + ink};
                        if (refused(moved) || overlaps(inked, bars_)) continue;
                        bool on_a_plate = false;
                        long hidden = 0;
                        for (const Rect& plate : plates) {
                            on_a_plate = on_a_plate || overlaps(inked, plate);
                            const Rect figures = plat::gfx::intersect(inked, strength_figures_of(plate));
                            if (!figures.empty()) hidden += static_cast<long>(figures.width()) * figures.height();
                        }
                        if (!on_a_plate) return plat::gfx::Point{dx, dy};
                        if (hidden == 0 && !over_rims) over_rims = plat::gfx::Point{dx, dy};
                        if (!least || hidden < least_hidden) {
                            least = plat::gfx::Point{dx, dy};
                            least_hidden = hidden;
                        }
                    }
            }
        // A name whose tile reaches under the morale bars waits for the view to move rather than hide
        // figures: the bars would cover it there in part.
        if (!over_rims && overlaps(room, bars_)) return std::nullopt;
        return over_rims ? over_rims : least;
    }

    MainWindow& w_;
    const bool buffer_;
    const int32_t tw_, th_, htw_, hth_;
    const Rect bars_;  // the national morale bars' band
    std::vector<Rect> labels_;  // the labels written so far, in surface pixels
    std::vector<std::pair<MapPosition, std::string>> tried_;  // the labels placed so far, by position and key
    std::vector<std::pair<MapPosition, Rect>> texts_;  // the map texts written so far and their tiles
    std::vector<std::pair<MapPosition, int32_t>> nudges_;  // the names written aside of their place, by how far
};

// The label positions, each one row below the tile it names.
std::vector<MapPosition> objective_label_positions(Campaign& c) {
    std::vector<MapPosition> out;
    for (const Ref<MoraleEvent>& e : *c.morale_event_list)
        if (e->flag) out.push_back({e->objective_text_position.x, e->objective_text_position.y + 1});
    return out;
}

std::vector<MapPosition> alternate_capital_label_positions(Campaign& c) {
    std::vector<MapPosition> out;
    for (int32_t id = 1; id <= 65; ++id) {
        const List<MapPosition>& capitals = *c.country_array->item(id)->capitals_list;
        for (int32_t i = 2; i <= capitals.count(); ++i) out.push_back({capitals.i_th(i).x, capitals.i_th(i).y + 1});
    }
    return out;
}

bool contains(const std::vector<MapPosition>& list, const MapPosition& p) {
    return std::find(list.begin(), list.end(), p) != list.end();
}

// The texts of the visible tiles through write_text, then every label over them all.
template <class WriteText>
void draw_text_layer(MainWindow& w, TextTarget& target, WriteText&& write_text) {
    Campaign& c = campaign_of(w);
    const VisibleTiles v = visible_tiles(w);
    for (int32_t y = v.y0; y <= v.y1; ++y)
        for (int32_t x = v.x0; x <= v.x1; ++x)
            if (v.painted(x, y) && c.text_map->item(x, y)) write_text(x, y);
    std::vector<MapPosition> objectives;
    if (w.national_morale_objectives) {
        objectives = objective_label_positions(c);
        for (const MapPosition& p : objectives)
            if (target.drawable() && target.in_view(p))
                target.write_label(p, "#NATIONAL_MORALE_OBJECTIVE=", objective_label_color, false);
    }
    if (w.alternate_capitals)
        for (const MapPosition& p : alternate_capital_label_positions(c))
            if (target.drawable() && target.in_view(p))
                target.write_label(p, "#ALTERNATE_CAPITAL=", alternate_capital_label_color, contains(objectives, p));
}

void write_damage_evaded_text(MainWindow& w, bool buffer, int32_t x, int32_t y) {
    const int32_t ox = w.map_offset_x, oy = w.map_offset_y;
    const int32_t last_row = oy + w.max_visible_vertical_tiles() - 1;
    if (x < ox || x > ox + w.max_visible_horizontal_tiles() - 1 || y < oy || y > last_row) return;
    if (x % 2 != 0 && y == last_row) return;
    const TextTarget target(w, buffer);
    const std::string& text = w.localized_text("#DAMAGE_EVADED=");
    const plat::gfx::FontRef& font = Fonts::times_new_roman_15_font();
    const int32_t width = target.text_width(text, font);
    const plat::gfx::Point o = target.origin(x, y);
    const int32_t tw = buffer ? w.tile_width() : 128;
    const int32_t left = buffer ? o.x + tw - tw / 2 - width / 2 : o.x + 64 - width / 2;
    target.write(text, left, o.y + w.three_d_unit_y_offset(), font, pale_yellow_font_color, black, false, true, false);
}

// The map text of tile (x, y) in the map buffer, when its letters stay legible at the zoom.
void write_buffer_text(MainWindow& w, TextTarget& target, int32_t x, int32_t y) {
    if (!target.drawable()) return;
    const MapText& t = *campaign_of(w).text_map->item(x, y);
    const plat::gfx::LogFont lf = reduced_at(w.zoom, text_log_font(*t.font));
    if (pixel_height(lf) <= 10) return;
    const plat::gfx::Point o = target.origin(x, y);
    const int32_t tw = w.tile_width(), th = w.tile_height();
    target.write_map_text(x, y, t, (tw * t.horizontal) / 128 + o.x - tw, (th * t.vertical) / 64 + o.y - th,
                          font_for(lf));
}

// The map text of tile (x, y) at full size and the labels that belong under it.
void write_tile_text_and_labels(MainWindow& w, TextTarget& target, int32_t x, int32_t y) {
    Campaign& c = campaign_of(w);
    if (!w.lost_surfaces()) {
        const MapText& t = *c.text_map->item(x, y);
        const plat::gfx::Point o = target.origin(x, y);
        target.write_map_text(x, y, t, o.x + t.horizontal - 128, o.y + t.vertical - 64,
                              font_for(text_log_font(*t.font)));
    }
    // The labels that belong under this tile.
    const MapPosition named{x, y}, below{x, y + 1};
    bool objective = false;
    if (w.national_morale_objectives) {
        for (const Ref<MoraleEvent>& e : *c.morale_event_list)
            if (e->flag && e->objective_text_position == named) {
                objective = true;
                break;
            }
        if (objective && target.drawable())
            target.write_label(below, "#NATIONAL_MORALE_OBJECTIVE=", objective_label_color, false);
    }
    if (w.alternate_capitals) {
        bool alternate = false;
        for (int32_t id = 1; id <= 65 && !alternate; ++id) {
            const List<MapPosition>& capitals = *c.country_array->item(id)->capitals_list;
            for (int32_t i = 2; i <= capitals.count() && !alternate; ++i) alternate = capitals.i_th(i) == named;
        }
        if (alternate && target.drawable())
            target.write_label(below, "#ALTERNATE_CAPITAL=", alternate_capital_label_color, objective);
    }
}

}  // namespace

void MainWindow::draw_text_on_map_surface(int32_t x, int32_t y) try {
    TextTarget target(*this, false);
    write_tile_text_and_labels(*this, target, x, y);
}
QZ7_WINDOW_GUARD("draw_text_on_map_surface")

void MainWindow::draw_text_to_buffer(int32_t x, int32_t y) try {
    TextTarget target(*this, true);
    write_buffer_text(*this, target, x, y);
}
QZ7_WINDOW_GUARD("draw_text_to_buffer")

void MainWindow::draw_text_layer_on_map_surface() try {
    TextTarget target(*this, false);
    draw_text_layer(*this, target, [&](int32_t x, int32_t y) { write_tile_text_and_labels(*this, target, x, y); });
}
QZ7_WINDOW_GUARD("draw_text_layer_on_map_surface")

void MainWindow::draw_text_layer_to_buffer() try {
    // One target for the layer, so that its names and labels keep clear of each other as at full size.
    TextTarget target(*this, true);
    draw_text_layer(*this, target, [&](int32_t x, int32_t y) { write_buffer_text(*this, target, x, y); });
}
QZ7_WINDOW_GUARD("draw_text_layer_to_buffer")

void MainWindow::draw_map_texts_again(plat::ddraw::Surface& target, const std::optional<Rect>& area) {
    if (lost_surfaces() || target.is_lost() == plat::ddraw::DDERR_SURFACELOST) return;
    for (const WrittenMapText& t : map_texts_written) {
        if (area && !(t.box.left < area->right && area->left < t.box.right && t.box.top < area->bottom &&
                      area->top < t.box.bottom))
            continue;
        SurfaceDc surface(target);
        DrawingRoutines::draw_outlined_text(surface.dc(), &surface.dc(), t.text, t.box, TEXT_CENTRED, t.font, t.color,
                                            t.shade, t.shadow, false, t.outline);
    }
}

void MainWindow::restore_map_texts(plat::ddraw::Surface& composed, plat::ddraw::Surface& copy) {
    if (lost_surfaces() || composed.is_lost() == plat::ddraw::DDERR_SURFACELOST ||
        copy.is_lost() == plat::ddraw::DDERR_SURFACELOST)
        return;
    const Rect bounds{0, 0, std::min(composed.width(), copy.width()), std::min(composed.height(), copy.height())};
    for (const WrittenMapText& t : map_texts_written) {
        // The outline or shadow reaches a pixel past the letters' box.
        const Rect r = plat::gfx::intersect(Rect{t.box.left - 1, t.box.top - 1, t.box.right + 1, t.box.bottom + 1}, bounds);
        if (r.empty()) continue;
        log_directx_failure(*this, "restore_map_texts", copy.blt(&r, composed, &r, plat::ddraw::DDBLT_WAIT));
    }
}

void MainWindow::draw_damage_evaded_text_on_map_surface(int32_t x, int32_t y) try {
    if (lost_surfaces()) return;
    if (zoom != 0) {
        draw_damage_evaded_text_to_buffer(x, y);
        return;
    }
    write_damage_evaded_text(*this, false, x, y);
}
QZ7_WINDOW_GUARD("draw_damage_evaded_text_on_map_surface")

void MainWindow::draw_damage_evaded_text_to_buffer(int32_t x, int32_t y) try {
    if (lost_surfaces()) return;
    write_damage_evaded_text(*this, true, x, y);
}
QZ7_WINDOW_GUARD("draw_damage_evaded_text_to_buffer")

}  // namespace qz7
