// The weather of a new turn: every zone draws its ground, the weather over land and the sea from the
// campaign's seasonal chances, with the calendar periods and the first turn taken into account, and the
// ground of neighbouring zones is then made to agree.
#include <string>

#include "app/main_window.h"
#include "engine/game.h"
#include "turn/log_text.h"
#include "turn/turn_guard.h"

namespace qz7 {

namespace {

using ChanceRows = Array<Ref<Array<int32_t>>>;

// Entry k of a row; a row or entry the campaign does not hold reads as 0.
int32_t chance(const Ref<ChanceRows>& rows, int32_t row, int32_t k) {
    if (rows.is_void() || !rows->valid_index(row)) return 0;
    const Ref<Array<int32_t>>& r = rows->item(row);
    if (r.is_void() || !r->valid_index(k)) return 0;
    return r->item(k);
}

// The period row that replaces the season's chances on this date, or 0. A row of zeros is never taken.
int32_t period_row(const Ref<ChanceRows>& rows, const Date& date, int32_t entries) {
    const int32_t m = date.month();
    const int32_t d = date.day();
    const bool in_period[4] = {
        m == 5 || (m == 6 && d <= 20),
        (m == 9 && d >= 21) || (m == 10 && d <= 20),
        m == 12 && d <= 20,
        m == 3 && d <= 20,
    };
    for (int32_t p = 0; p < 4; ++p) {
        if (!in_period[p]) continue;
        for (int32_t k = 0; k < entries; ++k)
            if (chance(rows, p + 5, k) != 0) return p + 5;
    }
    return 0;
}

// The season's chances of entries 1 .. n - 1, or the period row's when one applies.
template <size_t N>
void effective_chances(const Ref<ChanceRows>& rows, int32_t season, const Date& date, int32_t (&out)[N]) {
    const int32_t period = period_row(rows, date, static_cast<int32_t>(N));
    for (size_t k = 0; k < N; ++k) {
        const int32_t row = (k > 0 && period != 0) ? period : season;
        out[k] = chance(rows, row, static_cast<int32_t>(k));
    }
}

}  // namespace

void MainWindow::handle_weather() try {
    turn_ui().handler_called("handle_weather", 0);
    Campaign& c = *game->campaign;
    const List<Ref<Weather>>& zones = *c.weather_zone_list;
    const int32_t n = zones.count();
    const int32_t season = c.season;
    const bool first_turn = c.date == c.start_date;
    std::string log;
    auto write = [&](const std::string& text) {
        if (debug_logs_active()) log += text;
    };
    const bool logging = debug_logs_active();
    if (logging) {
        set_weather_log_header();
        const Array<std::string> seasons = season_names();
        write("\n" + log_date(c.date) + " " + (seasons.valid_index(season) ? seasons.item(season) : "") + "\n");
    }

    write("LAND (PRIMARY)\n");
    for (int32_t i = 1; i <= n; ++i) {
        const int32_t r = game->random_integer(1, 100);
        Weather& z = *zones.i_th(i);
        int32_t ch[3];
        effective_chances(z.primary_seasonal_array, season, c.date, ch);
        int32_t& m = ch[1];
        int32_t& f = ch[2];
        if (first_turn && ch[0] >= m && ch[0] >= f) m = f = 0;
        write("Zone= " + std::to_string(i) + " Clear=" + std::to_string(100 - m - f) + " Mud=" + std::to_string(m) +
              " Frozen=" + std::to_string(f) + " Random(%):  " + std::to_string(r));
        if (r <= m && m != 0) {
            z.set_primary(1);
            write(" MUD\n");
        } else if (m < r && r <= m + f && f != 0) {
            z.set_primary(2);
            write(" FROZEN\n");
        } else if (z.primary == 2 && m != 0) {
            z.set_primary(1);  // frozen ground thaws to mud first
            write(" MUD\n");
        } else {
            z.set_primary(0);
            write(" CLEAR\n");
        }
    }

    write("LAND (SEONDARY)\n");
    for (int32_t i = 1; i <= n; ++i) {
        const int32_t r = game->random_integer(1, 100);
        Weather& z = *zones.i_th(i);
        int32_t ch[4];
        effective_chances(z.secondary_seasonal_array, season, c.date, ch);
        int32_t& w = ch[1];
        int32_t& s = ch[2];
        int32_t& d = ch[3];
        if (first_turn && ch[0] >= w && ch[0] >= s && ch[0] > d) w = s = d = 0;
        write("Zone= " + std::to_string(i) + " Clear=" + std::to_string(100 - w - s - d) +
              " Rain/Fog=" + std::to_string(w) + " Snow=" + std::to_string(s) + " Sandstorms=" + std::to_string(d) +
              " Random(%):  " + std::to_string(r));
        if (r <= w && w != 0 && (z.primary == 0 || z.primary == 1)) {
            z.set_secondary(1);
            write(" RAIN/FOG\n");
        } else if (w < r && r <= w + s && s != 0 && (z.primary == 1 || z.primary == 2)) {
            z.set_secondary(2);
            write(" SNOW\n");
        } else if (w < r && r <= w + d && d != 0 && z.zone == 2) {
            z.set_secondary(3);  // the sandstorm range starts right after rain and fog, like snow
            write(" SANDSTORMS\n");
        } else {
            z.set_secondary(0);
            write(" CLEAR\n");
        }
    }

    write("SEA\n");
    for (int32_t i = 1; i <= n; ++i) {
        const int32_t r = game->random_integer(1, 100);
        Weather& z = *zones.i_th(i);
        int32_t ch[3];
        effective_chances(z.sea_seasonal_array, season, c.date, ch);
        int32_t& t = ch[1];
        int32_t& ice = ch[2];
        if (first_turn && ch[0] >= t && ch[0] >= ice) t = ice = 0;
        write("Zone= " + std::to_string(i) + " Calm=" + std::to_string(100 - t - ice) + " Storms=" +
              std::to_string(t) + " Ice=" + std::to_string(ice) + " Random(%):  " + std::to_string(r));
        // A period gives storms or ice only where the season itself can.
        if (r <= t && chance(z.sea_seasonal_array, season, 1) != 0) {
            z.set_sea(1);
            write(" STORMS\n");
        } else if (t < r && r <= t + ice && chance(z.sea_seasonal_array, season, 2) != 0) {
            z.set_sea(2);
            write(" ICE\n");
        } else {
            z.set_sea(0);
            write(" CALM\n");
        }
    }
    write("\n");

    if (n > 1) {
        auto zone = [&](int32_t j) -> Weather& { return *zones.i_th(j); };
        auto ground = [&](int32_t j, int32_t k) { return chance(zone(j).primary_seasonal_array, season, k); };
        auto neighbours = [&](int32_t i) -> const List<int32_t>& { return *zone(i).adjacent_zone_list; };
        auto valid = [&](int32_t j) { return j >= 1 && j <= n; };
        // Frozen ground spreads to neighbours with a higher frozen chance, first over mud, then over clear.
        for (int32_t from : {1, 0}) {
            for (int32_t i = 1; i <= n; ++i) {
                if (zone(i).primary != 2) continue;
                for (int32_t j : neighbours(i)) {
                    if (!valid(j)) continue;
                    if (zone(j).primary == from && ground(j, 2) > 0 && ground(j, 2) > ground(i, 2))
                        zone(j).set_primary(2);
                }
            }
        }
        // Clear ground beside frozen ground turns to mud where it can.
        for (int32_t i = 1; i <= n; ++i) {
            if (zone(i).primary != 2) continue;
            for (int32_t j : neighbours(i))
                if (valid(j) && zone(j).primary == 0 && ground(j, 1) > 0) zone(j).set_primary(1);
        }
        // Mud next to the desert dries out.
        for (int32_t i = 1; i <= n; ++i) {
            if (zone(i).primary != 1 || ground(i, 0) <= 0) continue;
            const List<int32_t>& list = neighbours(i);
            if (list.count() <= 1) continue;
            for (int32_t j : list) {
                const int32_t next = j + 1;
                if (!valid(j) || next > list.count() || next > n) continue;
                if ((zone(j).primary == 0 && zone(next).zone == 2) || (zone(j).zone == 2 && zone(next).primary == 0))
                    zone(i).set_primary(0);
            }
        }
    }

    if (logging && !log.empty()) append_debug_log("weather.log", log);
} QZ7_TURN_GUARD("handle_weather")

}  // namespace qz7
