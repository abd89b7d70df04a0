/*
 * Shows what each major country of the side to move collected, with the convoys and timed changes
 * that make up the amount. Set-up of the height picks the countries, stores them in
 * major_country_list and counts their lines; drawing then walks that list block by block, so the
 * height has to be set first. Both passes rest on the same layout: a header, one line per detail,
 * a total line where there are details, and a spacer between blocks. A change to the lines of
 * draw_block therefore needs the same change in set_dialog_height.
 */
#include "app/main_window.h"
#include "dialogs/frame/dialog_guard.h"
#include "dialogs/splash/splash_summaries.h"
#include "engine/game.h"
#include "platform/gfx/text.h"

namespace qz7 {

using plat::gfx::Rect;

namespace {

std::string plus(int32_t v) {
    return "+" + std::to_string(v);
}

}  // namespace

// The summary is stored before the dialog opens, because both the height and the text are worked
// out from it.
int SplashConvoyMppSummaryDialog::activate_dialog(int32_t a_delay, const ConvoyMppSummary& a_summary) try {
    summary = a_summary;
    open(a_delay);
    return result_id();
}
QZ7_DIALOG_GUARD("activate_dialog")

bool SplashConvoyMppSummaryDialog::is_shown(int32_t c) {
    Game& game = *guard_window().game;
    const Country& country = *game.campaign->country_array->item(c);
    const int32_t side = game.campaign->axis_turn ? 1 : 2;
    // A surrendered country keeps its block as long as it has an active minor, since those minors
    // still collect.
    return country.alignment == side && (!country.surrendered || game.has_active_minor(c));
}

void SplashConvoyMppSummaryDialog::set_dialog_height() try {
    Game& game = *guard_window().game;
    // Country numbers run from 1 to 8 and index the array directly, so slot 0 stays unused. A mark
    // of 1 stands for the total line of a country with at least one detail.
    int32_t marks[9] = {};
    for (int32_t c = 1; c <= 8; ++c) {
        if (!is_shown(c)) continue;
        line_count += 1;
        const int32_t n = static_cast<int32_t>(summary.convoy_mpp_array[static_cast<size_t>(c)].size());
        if (n > 0) line_count += n, marks[c] = 1;
        major_country_list.push_back(c);
    }
    // A convoy is stored under its receiver but also takes a line in its sender's block, so the
    // lists of all receivers are searched for senders. The range test keeps x within marks.
    for (int32_t i = 1; i <= 8; ++i)
        for (int32_t x : summary.convoy_country_id_array[static_cast<size_t>(i)])
            if (x >= 1 && x <= 8) line_count += 1, marks[x] = 1;
    for (int32_t c = 1; c <= 8; ++c) {
        if (!is_shown(c)) continue;
        const int32_t t = game.campaign->country_array->item(c)->mpp_turns_list->count();
        if (t > 0) line_count += t, marks[c] = 1;
    }
    // One convoy received and one sent make four lines: the header, two details and the total. A
    // country without details has its header alone.
    for (int32_t c = 1; c <= 8; ++c) line_count += marks[c];
    // Spacers stand only between blocks, so three countries need two.
    line_count += static_cast<int32_t>(major_country_list.size()) - 1;
    set_height_from_lines();
}
QZ7_DIALOG_GUARD("set_dialog_height")

void SplashConvoyMppSummaryDialog::draw_summary_text() try {
    int32_t line = 0;
    for (size_t k = 0; k < major_country_list.size(); ++k) {
        // The returned line already lies past the spacer, so it is where the next block starts.
        line = draw_block(major_country_list[k], line);
        if (k + 1 < major_country_list.size()) draw_spacer(line);
    }
}
QZ7_DIALOG_GUARD("draw_summary_text")

int32_t SplashConvoyMppSummaryDialog::draw_block(int32_t c, int32_t line) {
    MainWindow& main = guard_window();
    Game& game = *main.game;
    const Country& country = *game.campaign->country_array->item(c);
    const Array<std::string> names = main.country_names();
    const std::string season = main.season_names().item(game.campaign->season);
    auto text = [&](const char* key) { return main.localized_text(key); };
    const size_t ci = static_cast<size_t>(c);

    const int32_t w = main_width(), xl = flag_left(), xr = flag_right();
    int32_t y = first_line_top() + strip_height() * line;
    draw_flag(*client_dc, c, xl, y);
    draw_flag(*client_dc, c, xr, y);

    const int32_t n = static_cast<int32_t>(summary.convoy_mpp_array[ci].size());
    int32_t sent_total = 0;
    for (int32_t i = 1; i <= 8; ++i) {
        const auto& senders = summary.convoy_country_id_array[static_cast<size_t>(i)];
        // Entry j of the sender list and entry j of the amounts describe the same convoy, so the
        // two arrays must stay parallel.
        for (size_t j = 0; j < senders.size(); ++j)
            if (senders[j] == c) sent_total += summary.convoy_mpp_array[static_cast<size_t>(i)][j];
    }
    int32_t timed_total = 0;
    for (const Ref<MppTurnsStruct>& r : *country.mpp_turns_list) timed_total += r->mpp;
    const bool minors = game.has_active_minor(c);
    const std::string phrase =
        minors ? text("#AND_MINORS=") + " " + text("#COLLECT=") : text("#COLLECTS=");
    const int32_t old_mpp = summary.old_mpp_array[ci], collected = country.mpp - old_mpp;
    // The sums are tested here, not the number of entries: timed changes of +5 and -5 cancel out
    // and leave case_a1 false, though both still get their lines and a total.
    const bool case_b = n >= 1, case_a1 = n == 0 && (sent_total != 0 || timed_total != 0);

    Rect word;  // the last word rectangle drawn, which the rule lines up with
    // Draws at the current y, which it captures by reference, so next_line has to run before each
    // detail. Amounts are aligned right, ending at w / 2 + 20, and the words start just beyond
    // them.
    auto draw_line = [&](const std::string& amount, bool amount_italic, plat::gfx::ColorRef amount_color,
                         const std::string& words, int32_t word_left, bool word_italic,
                         plat::gfx::ColorRef word_color, int32_t amount_left) {
        draw_text(amount, {amount_left, y + 2, w / 2 + 20, y + 19}, plat::gfx::DT_RIGHT, amount_italic, amount_color);
        word = {word_left, y + 2, xr, y + 19};
        draw_text(words, word, plat::gfx::DT_LEFT, word_italic, word_color);
    };

    // Header.
    std::string header;
    if (case_b)
        header = names.item(c) + " " + phrase + " " + std::to_string(summary.new_mpp_array[ci] - old_mpp);
    else if (case_a1)
        header = names.item(c) + " " + phrase + " " + std::to_string(collected - timed_total + sent_total);
    else if (country.surrendered && minors)
        header = text("#MINORS=") + " " + text("#COLLECT=") + " " + std::to_string(collected);
    else
        header = names.item(c) + " " + phrase + " " + std::to_string(collected);
    draw_line(header, false, black, text("#MPP="), case_b ? w / 2 + 23 : w / 2 + 25, case_b, black, xl + 35);

    int32_t details = 0;
    auto next_line = [&] { y += 22, ++details; };
    // Convoys received.
    for (int32_t k = 0; k < n; ++k) {
        next_line();
        const size_t kk = static_cast<size_t>(k);
        const int32_t sent = summary.convoy_mpp_array[ci][kk], lost = summary.lost_convoy_mpp_array[ci][kk];
        const std::string route = names.item(summary.convoy_country_id_array[ci][kk]) + " @ " +
                                  std::to_string(summary.convoy_season_decrease_array[ci][kk]) + "%" + " (" +
                                  season + ")";
        // The amount is what arrived. Of 30 sent with 10 lost, the line shows "+20" in red and
        // puts "(30)" before the route; without losses the bracket is left out.
        if (lost == 0)
            draw_line(plus(sent - lost), false, black, route, w / 2 + 23, true, black, xl + 35);
        else
            draw_line(plus(sent - lost), false, dark_red_font_color, "(" + std::to_string(sent) + ") " + route,
                      w / 2 + 20, true, dark_red_font_color, xl + 35);
    }
    // Convoys sent.
    for (int32_t i = 1; i <= 8; ++i) {
        const auto& senders = summary.convoy_country_id_array[static_cast<size_t>(i)];
        for (size_t j = 0; j < senders.size(); ++j) {
            if (senders[j] != c) continue;
            next_line();
            draw_line("-" + std::to_string(summary.convoy_mpp_array[static_cast<size_t>(i)][j]), true, black,
                      names.item(i), w / 2 + 23, true, black, xl + 35);
        }
    }
    // Timed changes; the collection phase drops the expired ones, the summary only shows them.
    for (const Ref<MppTurnsStruct>& r : *country.mpp_turns_list) {
        next_line();
        // A negative number brings its own minus sign, so only zero and above go through plus.
        draw_line(r->mpp < 0 ? std::to_string(r->mpp) : plus(r->mpp), true, black, r->string, w / 2 + 23, true,
                  black, xl + 35);
    }
    // The count of timed changes is asked as well, for those whose sum is zero.
    const bool total = case_b || case_a1 || country.mpp_turns_list->count() > 0;
    if (total) {
        const plat::gfx::PenRef pen = plat::gfx::create_pen(0, 1, black);
        // The old pen is kept and selected again after the rule, so that the device context does
        // not hold on to this one.
        const plat::gfx::PenRef old = client_dc->select(pen);
        client_dc->move_to(word.left - 25, word.bottom + 3);
        client_dc->line_to(xr - 100, word.bottom + 3);
        client_dc->select(old);
        // The rule lies 22 below the last detail's y, and this step brings the total just under
        // it.
        y += 25;
        draw_line(std::to_string(collected), false, black, text("#MPP="), w / 2 + 25, false, black,
                  w / 2 - skin_width() / 2);
    }
    if (case_b || case_a1) return line + details + 3;
    return line + details + 2 + (total ? 1 : 0);
}

}  // namespace qz7
