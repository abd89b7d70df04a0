// The convoy map's background and flags (framed by the state of their convoy, failed convoys marked
// for the rest of the opening), and the box of the selected country: its running convoy's MPP and
// share, or what its convoy still waits for, and the share arrows.
#include <cctype>

#include "app/main_window.h"
#include "dialogs/convoy_map/convoy_map_dialog.h"
#include "dialogs/frame/dialog_guard.h"
#include "dialogs/kit/number_texts.h"
#include "dialogs/kit/switches.h"
#include "dialogs/kit/war_map_picture.h"
#include "engine/core/failure.h"
#include "engine/core/numeric.h"
#include "engine/game.h"

namespace qz7 {

using plat::gfx::Rect;

namespace {

// The distance the frame starts left of and above the flag when it is drawn, both here and for the
// selected flag. The flag rectangles hold the flag alone, so a frame drawn from them has to
// subtract it.
constexpr int32_t kMargin = 6;
// The frame's width and height must match the cells of 47 by 34 into which setup_dialog cuts the
// highlight sheet. The edge clamping of the flags is worked out from them.
constexpr int32_t kFrameWidth = 47;
constexpr int32_t kFrameHeight = 34;

// A name of nothing but white space gives an empty string, since substr accepts a start equal to
// the length.
std::string without_leading_space(const std::string& s) {
    // The cast matters because isspace is undefined for a negative char, which an accented letter
    // can be where char is signed.
    size_t i = 0;
    while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
    return s.substr(i);
}

}  // namespace

// The war map covers the map area, so this has to come before the routes, fleets and flags that
// are drawn over it.
void ConvoyMapDialog::draw_map_to_buffer() try {
    draw_war_map_picture(guard_window(), *client_buffer_dc, map_rect());
}
QZ7_DIALOG_GUARD("draw_map_to_buffer")

void ConvoyMapDialog::draw_flags_to_buffer() try {
    MainWindow& main = guard_window();
    Game& game = *main.game;
    // Index 0 stays unused so that country ids 1 to 65 index directly. Emptying the rectangles
    // first means that a country whose flag is not drawn this time keeps a width of 0, which
    // draw_highlight_flag takes as nothing to draw.
    flag_rect_array.assign(66, Rect{});
    const Rect area = map_rect();
    const int32_t d = (kFrameWidth - kFlagWidth) / 2, e = (kFrameHeight - kFlagHeight) / 2;
    for (const Ref<ConvoyEvent>& c : convoy_event_list) {
        if (!c->flag || !side_filter(*c)) continue;
        const Country& s = country(c->country_id);
        const Country& r = country(c->transfer_id);
        // A sending country without a capital has nowhere to show its flag.
        if (s.capitals_list->is_empty() || c->country_id < 1 || c->country_id > 65) continue;
        // The flag stands at the sender's first capital, so several convoys of one country share
        // one place and one rectangle.
        const MapPosition p = s.capitals_list->first();
        // Multiplying before dividing keeps the integer result exact to the pixel: column 50 of
        // 200 in an area 800 wide gives 800 * 50 / 200 = 200 from the left edge, less 11. The max
        // keeps a map size of 0 from dividing by zero.
        int32_t x = area.width() * p.x / std::max(1, game.map_width) + area.left - 11;
        int32_t y = area.height() * p.y / std::max(1, game.map_height) + area.top;
        // The four tests push the flag inward so that its frame, d and e pixels wider on each
        // side, stays inside the map area. With d = 6 and the area starting at 0, an x of 8 or
        // less becomes 8.
        if (x - 2 - d <= area.left) x = area.left + d + 2;
        if (x + d + 37 >= area.right) x = area.right - 37 - d;
        if (y - 2 - e <= area.top) y = area.top + e + 2;
        if (y + e + 24 >= area.bottom) y = area.bottom - 24 - e;
        const size_t id = static_cast<size_t>(c->country_id);
        flag_rect_array[id] = {x, y, x + kFlagWidth, y + kFlagHeight};
        if (main.flag_sprite_dc && main.flag_sprite_array)
            draw_sheet_frame(*client_buffer_dc, x, y, *main.flag_sprite_dc, *main.flag_sprite_array, c->country_id,
                             false);
        // The mark is set when the countries are mobilized but a port fails. Nothing here takes it
        // back, so it lasts until setup_dialog clears the array, even if a later drawing finds the
        // ports in order.
        if (!port_condition(*c) && mobilization_condition(*c)) failed_full_convoy_array[id] = true;
        const bool failed = failed_full_convoy_array[id];
        // The occupier is looked up only for a surrendered sender, because the && stops before it
        // otherwise.
        const bool surrendered_to_receiver = s.surrendered && country(s.occupier_id).alignment == r.alignment;
        // The first matching case wins: a failed convoy first, then a sender that surrendered to
        // the receiver's side, then the sender's own alignment and mobilization. A standing sender
        // of alignment 1 short of full mobilization, with no failure, gets frame 4. Frame 0 means
        // no frame.
        int32_t frame = 0;
        if (failed && r.alignment == 2)
            frame = 5;
        else if (failed && r.alignment == 1)
            frame = 6;
        else if (surrendered_to_receiver && r.alignment == 2)
            frame = 1;
        else if (surrendered_to_receiver && r.alignment == 1)
            frame = 2;
        else if (s.alignment == 2)
            frame = s.mobilization == Game::full_mobilization ? 1 : 3;
        else if (s.alignment == 1)
            frame = s.mobilization == Game::full_mobilization ? 2 : 4;
        if (frame != 0) draw_sheet_frame(*client_buffer_dc, x - kMargin, y - kMargin, flag_highlights, frame, true);
    }
}
QZ7_DIALOG_GUARD("draw_flags_to_buffer")

void ConvoyMapDialog::draw_highlight_flag() try {
    MainWindow& main = guard_window();
    // This draws straight to the window and not to the buffer, so callers show the buffer first; a
    // later copy of the buffer would wipe the selection frame away.
    const Rect r = flag_rect(last_flag_highlighted);
    if (r.width() == 0 || !main.flag_sprite_dc || !main.flag_sprite_array) return;
    draw_sheet_frame(*client_dc, r.left, r.top, *main.flag_sprite_dc, *main.flag_sprite_array, last_flag_highlighted,
                     false);
    draw_sheet_frame(*client_dc, r.left - kMargin, r.top - kMargin, flag_highlights, kSelectedFrame, true);
}
QZ7_DIALOG_GUARD("draw_highlight_flag")

// ---- The box

bool ConvoyMapDialog::own_side(const Country& c) {
    // Alignment 1 is the Axis and 2 its enemy. A country counts for the side to move when it
    // stands in that alignment, or when it belonged to the other one and surrendered to an
    // occupier of the side to move. On an Axis turn, a surrendered country of alignment 2 with an
    // occupier of alignment 1 is therefore own.
    const int32_t mine = axis_turn() ? 1 : 2, theirs = axis_turn() ? 2 : 1;
    if (c.alignment == mine && !c.surrendered) return true;
    return c.alignment == theirs && c.surrendered && country(c.occupier_id).alignment == mine;
}

// The result is the convoy's share of the sender's production, reduced by the season. For a
// standing major, what it received from other convoys counts as production too, so `received` must
// cover the ids of the majors.
int32_t ConvoyMapDialog::convoy_mpp(const ConvoyEvent& convoy, const Array<int32_t>& received) {
    Game& game = *guard_window().game;
    const int32_t s = convoy.country_id;
    const Country& sender = country(s);
    // k is the second id handed to the engine's calculation for a minor or a surrendered country.
    // Surrender overrides the first choice with the occupier, and a standing major does not use k
    // at all.
    int32_t k = Game::is_major_country_id(s)                                                 ? s
                : Game::is_minor_country_id(s) && sender.mobilization != Game::full_mobilization ? 9
                                                                                             : sender.parent_id;
    if (sender.surrendered) k = sender.occupier_id;
    int32_t base = 0;
    if (Game::is_major_country_id(s) && !sender.surrendered)
        base = round_half_away(game.calculate_military_production_points(s)) + received.item(s);
    else
        base = round_half_away(game.calculate_military_production_points_from_country(s, k));
    const int32_t f = convoy.season_decrease_array->item(game.campaign->season);
    // Both divisions drop the fraction, one after the other: 15% of 90 is 1350 / 100 = 13, and at
    // a season value of 50 this becomes 650 / 100 = 6.
    return convoy.percentage * base / 100 * f / 100;
}

// A country must be selected, as its id indexes the failure marks; the callers make sure of it.
// The old text is cleared first because the new lines may fall elsewhere in the box.
void ConvoyMapDialog::draw_convoy_text_to_buffer() try {
    MainWindow& main = guard_window();
    Game& game = *main.game;
    const int32_t n = last_flag_highlighted;
    const Country& selected = country(n);
    restore_box_background();
    const bool own = own_side(selected);
    const bool failed = failed_full_convoy_array[static_cast<size_t>(n)];
    const plat::gfx::ColorRef header = !own ? gold_font_color : failed ? grey : white;
    // Under fog of war a foreign country's convoy shows its name alone, without MPP, share or
    // mobilization.
    const bool open = !game.options->fog_of_war || own;
    const plat::gfx::FontRef font = Fonts::arial_14_semibold_font();
    auto line = [&](const std::string& text, const Rect& r, plat::gfx::ColorRef color, uint32_t format) {
        DrawingRoutines::draw_outlined_text(*client_buffer_dc, nullptr, text, r, format, font, color, black, true,
                                            false, false);
    };
    const Array<std::string> names = country_names();
    const std::string mpp = main.localized_text("#MPP=");
    Ref<ConvoyEvent> running;
    for (const Ref<ConvoyEvent>& e : *game.active_convoy_event_list)
        if (e->country_id == n) {
            running = e;
            break;
        }
    if (running) {
        // What each major received so far: a major passes part of it on through its own convoy.
        Array<int32_t> received(1, 8);
        // The list order counts here: a major's convoy passes on what arrived from convoys earlier
        // in the list. If 10 MPP reach a major producing 100, its own later convoy at 50% carries
        // (100 + 10) * 50 / 100 = 55 in a season of 100%. The figure shown in the box is worked
        // out after the loop, from the complete totals.
        for (const Ref<ConvoyEvent>& e : *game.active_convoy_event_list)
            if (Game::is_major_country_id(e->transfer_id))
                received.put(received.item(e->transfer_id) + convoy_mpp(*e, received), e->transfer_id);
        const ConvoyEvent& e = *running;
        const int32_t f = e.season_decrease_array->item(game.campaign->season);
        const std::string name = without_leading_space(e.name);
        const std::string mpp_line = main.localized_text("#CONVOY_MAP_TEXT_3=") + ":  " +
                                     integer_text(convoy_mpp(e, received)) + " " + mpp + " @ " + integer_text(f) +
                                     "% (" + season_names().item(game.campaign->season) + ")";
        const std::string share_line = integer_text(e.percentage) + "% " + main.localized_text("#CONVOY_MAP_TEXT_6=") +
                                       " " + names.item(e.country_id) + " " + mpp + " (" +
                                       main.localized_text("#CONVOY_MAP_TEXT_4=") + " " +
                                       integer_text(e.max_percentage) + "%)";
        const bool standing_major = Game::is_major_country_id(n) && !selected.surrendered;
        if (!open) {
            line(name, hint_text_rect(), header, TEXT_CENTRED);
        } else if (standing_major && own && !failed) {
            line(name, convoy_name_rect(), header, TEXT_CENTRED);
            // The line moves up by 13 to leave the row of the arrows free: it then ends at
            // bottom() - 89, while the arrows are placed at bottom() - 87. The share stands to
            // their right.
            line(mpp_line, moved_down(convoy_mpp_text_rect(), -13), header, TEXT_CENTRED);
            line(share_line, percentage_text_rect(), header, TEXT_LEFT);
        } else if (standing_major) {
            line(name, convoy_name_rect(), header, TEXT_CENTRED);
            // Without arrows the share becomes a third centred line directly below the MPP.
            line(mpp_line, convoy_mpp_text_rect(), header, TEXT_CENTRED);
            line(share_line, convoy_percentage_text_rect(), header, TEXT_CENTRED);
        } else {
            // A minor or surrendered country has no share line, so its two lines sit 10 pixels
            // lower.
            line(name, moved_down(convoy_name_rect(), 10), header, TEXT_CENTRED);
            line(mpp_line, moved_down(convoy_mpp_text_rect(), 10), header, TEXT_CENTRED);
        }
    }
    Ref<ConvoyEvent> waiting;
    for (const Ref<ConvoyEvent>& e : *game.inactive_convoy_event_list)
        if (e->country_id == n) {
            waiting = e;
            break;
        }
    if (waiting) {
        const ConvoyEvent& g = *waiting;
        const std::string name = without_leading_space(g.name);
        if (!open) {
            line(name, hint_text_rect(), header, TEXT_CENTRED);
        } else {
            line(name, convoy_name_rect(), header, TEXT_CENTRED);
            // The colour tells whether the trigger is reached, equality included: a mobilization
            // of 70 against a trigger of 80 is grey, 80 against 80 is white.
            auto need = [&](int32_t id, int32_t trigger, const Rect& r) {
                const int32_t mobilization = country(id).mobilization;
                line(main.localized_text("#CONVOY_MAP_TEXT_1=") + ":  " + names.item(id) + " " +
                         main.localized_text("#CONVOY_MAP_TEXT_5=") + " = " + integer_text(mobilization) +
                         "%  (>= " + integer_text(trigger) + "%)",
                     r, mobilization >= trigger ? white : medium_grey_font_color, TEXT_CENTRED);
            };
            need(g.country_id, g.country_id_trigger, convoy_mpp_text_rect());
            need(g.transfer_id, g.transfer_id_trigger, convoy_percentage_text_rect());
        }
    }
    draw_arrows_to_buffer();
}
QZ7_DIALOG_GUARD("draw_convoy_text_to_buffer")

void ConvoyMapDialog::draw_arrows_to_buffer() try {
    const int32_t n = last_flag_highlighted;
    if (failed_full_convoy_array[static_cast<size_t>(n)]) return;
    if (country(n).alignment != (axis_turn() ? 1 : 2)) return;
    // The share comes from the snapshot, so after a change the snapshot has to be taken again
    // before the arrows are drawn.
    const Ref<ConvoyEvent> convoy = shown_convoy();
    if (!convoy || !Game::is_major_country_id(convoy->country_id) || !mobilization_condition(*convoy)) return;
    const int32_t p = convoy->percentage, m = convoy->max_percentage;
    const Rect up = up_arrow_rect();
    // With a maximum of 50, a share of 20 shows both arrows live, 50 idles the upper one and 0 the
    // lower one. When share and maximum are both 0, the second case applies.
    if (p > 0 && p < m)
        arrows.draw(*client_buffer_dc, {up.left, up.top}, ArrowLook::both);
    else if (p == m)
        arrows.draw(*client_buffer_dc, {up.left, up.top}, ArrowLook::upper_idle);
    else if (p == 0 && m != 0)
        arrows.draw(*client_buffer_dc, {up.left, up.top}, ArrowLook::lower_idle);
}
QZ7_DIALOG_GUARD("draw_arrows_to_buffer")

void ConvoyMapDialog::draw_convoy_text_to_screen() try {
    // Copying the box alone is enough after a change of share, as neither routes nor flags depend
    // on the percentage.
    const Rect box = text_box_rect();
    plat::gfx::bit_blt(*client_dc, box.left, box.top, box.width(), box.height(), client_buffer_dc.get(), box.left,
                       box.top, plat::gfx::SRCCOPY);
}
QZ7_DIALOG_GUARD("draw_convoy_text_to_screen")

}  // namespace qz7
