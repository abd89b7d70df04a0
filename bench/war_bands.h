// The bands of Europe 1914's war shape that the soak bench judges its computer wars by: each band's
// name, what the war itself did, the measure a game must show and how many of the games must show it.
// The record of one war that the bands read is filled, end by end, by the bench's watch.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "engine/game.h"

namespace qz7::soak {

// Dates are day numbers (Date::serial), 0 for never.
inline int32_t serial(int32_t year, int32_t month, int32_t day) { return Date::make(year, month, day).serial(); }
inline std::string date_text(int32_t day) {
    if (day == 0) return "-";
    const Date d = Date::from_serial(day);
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", d.year(), d.month(), d.day());
    return text;
}

// A date with the side of an entry: "1915-10-09 axis".
inline std::string side_date(int32_t day, int32_t side) {
    return date_text(day) + (side == Game::axis_alignment ? " axis" : side == Game::allied_alignment ? " allied" : "");
}

// What one game showed of the war's shape. Dates are day numbers (Date::serial), 0 for never; counts
// -1 where the game ended before they were taken.
struct WarRecord {
    int32_t seed = 0;
    int32_t ends = 0;
    int32_t over = 0;          // the date of the turn that ended the game
    std::string outcome;       // "entente", "central powers" or "stalemate"
    std::string victory;       // the name of the victory that ended it
    std::string broken;        // the majors whose national morale that victory weighed, with the ground they lost
    int32_t broken_least_lost = -1;  // the fewest land tiles one of them had lost from its widest
    bool brussels_by_september = false;
    bool brussels_held = false;  // from the end of September 1914 to 1918 (or the game's end)
    int32_t brussels_lost = 0;   // the first turn after September 1914 and before 1918 it was not German
    int32_t belgium_1914 = -1;   // Belgian land tiles the Axis holds at the end of 1914
    int32_t north_east_france_1914 = -1;
    int32_t germany_lost_1914 = -1;  // German land tiles the Entente holds at the end of 1914
    int32_t west_changes = -1;       // western tiles whose holder changed from end 25 to end 75
    int32_t paris_or_london_fell = 0;  // the first fall before 1918
    bool warsaw_1915 = false;
    int32_t russia_out = 0;
    int32_t bulgaria = 0, romania = 0, italy = 0, ottoman = 0, usa = 0;  // entries into the war
    int32_t bulgaria_side = 0, romania_side = 0;  // the side each joined
    int32_t bucharest_fell = 0;  // its first fall after Romania's entry
    std::string morale;          // the majors' national morale (percent and points) at each new year and at the end
    std::string lost;            // each major's own land tiles in enemy hands at the end
    std::string units;           // the land units each major controls at each new year
    std::string decisions;       // the answer of each decision
    // The other fronts and the small countries.
    int32_t ottoman_in_russia = 0;     // the most Russian land tiles the Ottoman Empire held before 1918
    int32_t ottoman_past_20 = 0;       // the first end it held more than 20
    bool russia_in_ottoman_1916 = false;  // Russia held Ottoman land at some end of 1916
    int32_t bulgaria_broken = 0;       // Bulgaria surrendered or Sofia Allied, before September 1918
    int32_t athens_or_cairo = 0;       // the first end either was held by the Central Powers
    int32_t greece = 0, greece_side = 0;
    int32_t belgrade_fell = 0;         // Belgrade held by the Central Powers before September 1915
    std::string changed_sides;         // the countries that fought on the other side after surrendering
    int32_t luxembourg_lost = 0;       // the first end a tile of Luxembourg was not German
    int32_t belgium_fell = 0;          // Belgium surrendered or kept no land
    int32_t belgium_surrendered = 0;   // the first end Belgium stood surrendered
    int32_t caporetto = -1;            // tiles Italy held on 1 October 1917 the Central Powers took in October-November
    int32_t caporetto_own = -1;        // of them, Italy's own land
    int32_t italy_least_morale = -1;   // Italy's lowest national morale at war, in percent
    int32_t italy_broke = 0;           // the first end Italy's national morale was 0 or less at war
    // Serbia's fall: the first end the Central Powers held Belgrade (and Nis) while she still fought, and
    // the first end she stood surrendered.
    int32_t belgrade_fought = 0, nis_fought = 0, serbia_surrendered = 0;
    // The countries out of the war (by armistice or surrender) that were again treated as fighting:
    // surrendered again or after the armistice, back at war after an armistice, or taking a capital.
    std::string out_of_war;
    int32_t cairo_fell = 0, vienna_fell = 0;  // the first end each was held by the other side
    int32_t portugal = 0;                     // her entry into the war
    int32_t greece_central_end = -1;          // Greek land tiles the Central Powers hold at the end
    std::string greece_holders;               // ... by their holders ("ottoman_empire:3 bulgaria:1")
    std::string cairo_vienna_taker;           // the holder of each when it first fell
    bool brussels_1914 = false;               // Brussels German at the last end of 1914
    int32_t france_broke_lost = -1;           // France's own tiles in enemy hands when a victory broke her
    int32_t france_most_lost = 0;             // the most of them at any end, the first end it was, her morale then
    int32_t france_most_lost_day = 0;
    int32_t france_most_lost_morale = 0;
    std::string side_changes;  // each end a country at war fought on the other side from the last time
    // Tiles that passed to a country out of the war (by armistice or surrender, and still out): how
    // many changes, and the first few ("russia (93,43) 1918-01-12").
    int32_t out_of_war_taken = 0;
    std::string out_of_war_tiles;
    // Serbia's surrenders and liberations in order, with the side whose end freed her; and the
    // surrenders after a liberation that was not the Entente's own in 1918.
    std::string serbia_course;
    int32_t serbia_falls_again = 0;
    int32_t montenegro_surrendered = 0;  // the first end she stood surrendered
    // The changes of hands of Luxembourg's tiles with no land unit of the new holder's side on the
    // tile or beside it, and the first of them.
    int32_t luxembourg_untaken = 0;
    std::string luxembourg_untaken_tiles;

    template <class Io>
    void fields(Io& io) {
        io(seed), io(ends), io(over), io(outcome), io(victory), io(broken), io(broken_least_lost);
        io(brussels_by_september), io(brussels_held), io(brussels_lost), io(belgium_1914), io(north_east_france_1914);
        io(germany_lost_1914), io(west_changes), io(paris_or_london_fell), io(warsaw_1915), io(russia_out);
        io(bulgaria), io(romania), io(italy), io(ottoman), io(usa), io(bulgaria_side), io(romania_side);
        io(bucharest_fell), io(morale), io(lost), io(units), io(decisions);
        io(ottoman_in_russia), io(ottoman_past_20), io(russia_in_ottoman_1916), io(bulgaria_broken), io(athens_or_cairo), io(greece);
        io(greece_side), io(belgrade_fell), io(changed_sides), io(luxembourg_lost), io(belgium_fell), io(belgium_surrendered);
        io(caporetto), io(caporetto_own);
        io(italy_least_morale), io(italy_broke);
        io(belgrade_fought), io(nis_fought), io(serbia_surrendered), io(out_of_war), io(cairo_fell), io(vienna_fell);
        io(portugal), io(greece_central_end), io(brussels_1914), io(france_broke_lost), io(side_changes);
        io(france_most_lost), io(france_most_lost_day), io(france_most_lost_morale);
        io(greece_holders), io(cairo_vienna_taker);
        io(out_of_war_taken), io(out_of_war_tiles), io(serbia_course), io(serbia_falls_again);
        io(montenegro_surrendered), io(luxembourg_untaken), io(luxembourg_untaken_tiles);
    }
};

// One band of the war's shape: its name, what the war did, what each game must show, how many of the
// games asked about must, which are asked.
struct Band {
    std::string name;
    std::string history;                                  // what happened, and when
    std::function<bool(const WarRecord&)> measure;        // the game shows it
    std::function<int32_t(int32_t)> rate;                 // how many must, from the number asked
    std::function<bool(const WarRecord&)> asked;          // none: every game
    std::function<std::string(const WarRecord&)> note;    // printed with a missing seed; none: the seed alone
};

// k of every 20 games, rounded up for fewer seeds.
inline std::function<int32_t(int32_t)> of_twenty(int32_t k) {
    return [k](int32_t n) { return (k * n + 19) / 20; };
}

// Caporetto's tiles taken, with how many of them were Italy's own land.
inline std::string caporetto_text(const WarRecord& r) {
    if (r.caporetto < 0) return "not reached";
    return std::to_string(r.caporetto) + " (" + std::to_string(r.caporetto_own) + " of them Italy's own)";
}

inline std::vector<Band> war_bands() {
    const auto before = [](int32_t day, int32_t y, int32_t m, int32_t d) { return day != 0 && day < serial(y, m, d); };
    const auto within = [](int32_t day, int32_t y0, int32_t m0, int32_t y1, int32_t m1) {
        return day != 0 && day >= serial(y0, m0, 1) && day < serial(y1, m1, 1);
    };
    return {
        {"length: no game over before 1916",
         "the armistice of 11 November 1918",
         [=](const WarRecord& r) { return !before(r.over, 1916, 1, 1); },
         [](int32_t n) { return n; }, {}, [](const WarRecord& r) { return date_text(r.over); }},
        {"length: at most 2 of 20 over before 1917",
         "the armistice of 11 November 1918",
         [=](const WarRecord& r) { return !before(r.over, 1917, 1, 1); },
         [](int32_t n) { return n - (2 * n + 19) / 20; }, {}, [](const WarRecord& r) { return date_text(r.over); }},
        {"length: at least 12 of 20 reach 1918",
         "the armistice of 11 November 1918",
         [=](const WarRecord& r) { return !before(r.over, 1918, 1, 1); },
         of_twenty(12), {}, [](const WarRecord& r) { return date_text(r.over); }},
        {"west 1914: Brussels German by the end of September 1914 and held to 1918, 15 of 20",
         "Brussels taken 20 August 1914, German to November 1918",
         [](const WarRecord& r) { return r.brussels_by_september && r.brussels_held; }, of_twenty(15), {},
         [](const WarRecord& r) {
             return r.brussels_by_september ? "lost " + date_text(r.brussels_lost) : std::string("not taken");
         }},
        {"west 1914: at the end of 1914 the Axis holds 6+ Belgian and 5+ north-east French tiles, 12 of 20",
         "the front from the Yser to the Aisne, December 1914",
         [](const WarRecord& r) { return r.belgium_1914 >= 6 && r.north_east_france_1914 >= 5; }, of_twenty(12), {},
         [](const WarRecord& r) {
             return std::to_string(r.belgium_1914) + "/" + std::to_string(r.north_east_france_1914);
         }},
        {"west 1914: at the end of 1914 the Entente holds 10 German tiles or fewer, 15 of 20",
         "the French in a corner of Upper Alsace only, December 1914",
         [](const WarRecord& r) { return r.germany_lost_1914 >= 0 && r.germany_lost_1914 <= 10; }, of_twenty(15), {},
         [](const WarRecord& r) { return std::to_string(r.germany_lost_1914); }},
        {"west 1915-1917: the western tiles change hands by 15 or fewer from end 25 to end 75, 14 of 20",
         "the trench stalemate, 1915 to 1917",
         [](const WarRecord& r) { return r.west_changes >= 0 && r.west_changes <= 15; }, of_twenty(14), {},
         [](const WarRecord& r) { return r.west_changes < 0 ? std::string("over before") : std::to_string(r.west_changes); }},
        {"west: Paris and London never fall before 1918, 18 of 20",
         "neither fell (the Marne, September 1914)",
         [](const WarRecord& r) { return r.paris_or_london_fell == 0; }, of_twenty(18), {},
         [](const WarRecord& r) { return date_text(r.paris_or_london_fell); }},
        {"east: the Axis holds Warsaw at the end of 1915, 12 of 20",
         "Warsaw taken 5 August 1915",
         [](const WarRecord& r) { return r.warsaw_1915; },
         of_twenty(12), {}, {}},
        {"east: Russia's armistice from September 1917 to June 1918, 16 of 20",
         "Russia's armistice 15 December 1917",
         [=](const WarRecord& r) { return within(r.russia_out, 1917, 9, 1918, 7); }, of_twenty(16), {},
         [](const WarRecord& r) { return date_text(r.russia_out); }},
        {"east: Russia leaves the war, in all but 1 of 20",
         "the revolution of 1917 took her out of the war",
         [](const WarRecord& r) { return r.russia_out != 0; }, [](int32_t n) { return n - (n + 19) / 20; }, {}, {}},
        {"entries: Bulgaria joins the Central Powers September-November 1915, 14 of 20",
         "Bulgaria at war with Serbia 14 October 1915",
         [=](const WarRecord& r) {
             return r.bulgaria_side == Game::axis_alignment && within(r.bulgaria, 1915, 9, 1915, 12);
         },
         of_twenty(14), {}, [](const WarRecord& r) { return side_date(r.bulgaria, r.bulgaria_side); }},
        {"entries: Romania joins the Entente June-October 1916, 14 of 20",
         "Romania at war 27 August 1916",
         [=](const WarRecord& r) {
             return r.romania_side == Game::allied_alignment && within(r.romania, 1916, 6, 1916, 11);
         },
         of_twenty(14), {}, [](const WarRecord& r) { return side_date(r.romania, r.romania_side); }},
        {"Balkans: Bucharest falls within a year of Romania's entry, half the games it enters",
         "Bucharest fell 6 December 1916",
         [](const WarRecord& r) { return r.bucharest_fell != 0 && r.bucharest_fell - r.romania <= 365; },
         [](int32_t n) { return (n + 1) / 2; },
         [](const WarRecord& r) { return r.romania != 0 && r.romania_side == Game::allied_alignment; },
         [](const WarRecord& r) { return date_text(r.bucharest_fell); }},
        {"entries: Italy May-June 1915, 18 of 20",
         "Italy at war 23 May 1915",
         [=](const WarRecord& r) { return within(r.italy, 1915, 5, 1915, 7); },
         of_twenty(18), {}, [](const WarRecord& r) { return date_text(r.italy); }},
        {"entries: the Ottoman Empire October-December 1914, 18 of 20",
         "the Black Sea raid, 29 October 1914",
         [=](const WarRecord& r) { return within(r.ottoman, 1914, 10, 1915, 1); }, of_twenty(18), {},
         [](const WarRecord& r) { return date_text(r.ottoman); }},
        {"entries: the United States March-June 1917, 15 of 20 of the games that reach July 1917",
         "the United States at war 6 April 1917",
         [=](const WarRecord& r) { return within(r.usa, 1917, 3, 1917, 7); }, of_twenty(15),
         [=](const WarRecord& r) { return !before(r.over, 1917, 7, 1) || r.usa != 0; },
         [](const WarRecord& r) { return date_text(r.usa); }},
        {"the end: the Entente wins, 12 of 20",
         "the armistice of 11 November 1918",
         [](const WarRecord& r) { return r.outcome == "entente"; },
         of_twenty(12), {}, [](const WarRecord& r) { return r.outcome.empty() ? "not over" : r.outcome; }},
        {"the end: the Entente's wins mostly in the second half of 1918",
         "the armistices of September to November 1918",
         [=](const WarRecord& r) { return !before(r.over, 1918, 7, 1); }, [](int32_t n) { return n / 2 + 1; },
         [](const WarRecord& r) { return r.outcome == "entente"; }, [](const WarRecord& r) { return date_text(r.over); }},
        {"the end: the Central Powers win some",
         "none (the spring offensives of 1918 came nearest)",
         [](const WarRecord& r) { return r.outcome == "central powers"; },
         [](int32_t n) { return n > 0 ? 1 : 0; }, {}, {}},
        {"Caucasus: the Ottoman Empire holds at most 20 Russian tiles before 1918, 16 of 20",
         "Sarikamish, January 1915",
         [](const WarRecord& r) { return r.ottoman_in_russia <= 20; }, of_twenty(16), {},
         [](const WarRecord& r) { return std::to_string(r.ottoman_in_russia) + " from " + date_text(r.ottoman_past_20); }},
        {"Caucasus: Russia holds Ottoman land in 1916, 10 of 20",
         "Erzurum taken 16 February 1916",
         [](const WarRecord& r) { return r.russia_in_ottoman_1916; }, of_twenty(10), {}, {}},
        {"Balkans: Bulgaria neither surrenders nor loses Sofia before September 1918, 18 of 20",
         "Bulgaria's armistice 29 September 1918",
         [](const WarRecord& r) { return r.bulgaria_broken == 0; }, of_twenty(18), {},
         [](const WarRecord& r) { return date_text(r.bulgaria_broken); }},
        {"Balkans: Athens and Cairo never pass to the Central Powers, 19 of 20",
         "neither fell (the Canal held, February 1915)",
         [](const WarRecord& r) { return r.athens_or_cairo == 0; }, of_twenty(19), {},
         [](const WarRecord& r) { return date_text(r.athens_or_cairo); }},
        {"entries: Greece, where she enters, enters in 1917 for the Entente, 15 of 20 of those",
         "Greece at war 30 June 1917",
         [=](const WarRecord& r) {
             return r.greece_side == Game::allied_alignment && within(r.greece, 1917, 1, 1918, 1);
         },
         of_twenty(15), [](const WarRecord& r) { return r.greece != 0; },
         [](const WarRecord& r) { return side_date(r.greece, r.greece_side); }},
        {"Balkans: Serbia holds Belgrade to September 1915, 16 of 20",
         "Belgrade fell 9 October 1915",
         [](const WarRecord& r) { return r.belgrade_fell == 0; }, of_twenty(16), {},
         [](const WarRecord& r) { return date_text(r.belgrade_fell); }},
        {"Balkans: Bucharest does not fall within six weeks of Romania's entry, 18 of 20 of the games it enters",
         "Bucharest fell fourteen weeks after the entry, 6 December 1916",
         [](const WarRecord& r) { return r.bucharest_fell == 0 || r.bucharest_fell - r.romania > 42; }, of_twenty(18),
         [](const WarRecord& r) { return r.romania != 0 && r.romania_side == Game::allied_alignment; },
         [](const WarRecord& r) { return date_text(r.bucharest_fell); }},
        {"small countries: no country changes sides after an armistice",
         "none while the war lasted",
         [](const WarRecord& r) { return r.changed_sides.empty(); }, [](int32_t n) { return n; }, {},
         [](const WarRecord& r) { return r.changed_sides; }},
        {"small countries: Luxembourg changes hands only where an army takes it",
         "occupied 2 August 1914 to November 1918",
         [](const WarRecord& r) { return r.luxembourg_untaken == 0; }, [](int32_t n) { return n; }, {},
         [](const WarRecord& r) { return std::to_string(r.luxembourg_untaken) + ":" + r.luxembourg_untaken_tiles; }},
        {"small countries: Luxembourg (both its tiles) German from the first end to the end (printed, no target)",
         "occupied 2 August 1914 to November 1918",
         [](const WarRecord& r) { return r.luxembourg_lost == 0; }, [](int32_t) { return 0; }, {},
         [](const WarRecord& r) { return date_text(r.luxembourg_lost); }},
        {"small countries: Belgium keeps a foothold and never surrenders, 14 of 20",
         "the Yser front, October 1914 to 1918",
         [](const WarRecord& r) { return r.belgium_fell == 0; }, of_twenty(14), {},
         [](const WarRecord& r) { return date_text(r.belgium_fell); }},
        {"Italy: Caporetto, the Central Powers take 5+ of the tiles Italy held on 1 October 1917 in October-November 1917, 12 of 20",
         "Caporetto, 24 October to 9 November 1917",
         [](const WarRecord& r) { return r.caporetto >= 5; }, of_twenty(12), {}, caporetto_text},
        {"Italy: her national morale stays above 0 to the war's end, 18 of 20",
         "the Piave held, November 1917",
         [](const WarRecord& r) { return r.italy_broke == 0; }, of_twenty(18), {},
         [](const WarRecord& r) { return date_text(r.italy_broke); }},
        {"Serbia: Belgrade taken by fighting before her surrender (or no surrender), 16 of 20",
         "Belgrade stormed 9 October 1915",
         [](const WarRecord& r) { return r.serbia_surrendered == 0 || r.belgrade_fought != 0; }, of_twenty(16), {},
         [](const WarRecord& r) {
             return "surrendered " + date_text(r.serbia_surrendered) + ", Nis " + date_text(r.nis_fought);
         }},
        {"Serbia: Belgrade taken by fighting October-December 1915, 16 of 20",
         "Belgrade stormed 9 October 1915",
         [=](const WarRecord& r) { return within(r.belgrade_fought, 1915, 10, 1916, 1); }, of_twenty(16), {},
         [](const WarRecord& r) { return date_text(r.belgrade_fought); }},
        {"Serbia: out of the war by the end of January 1916, Belgrade taken by fighting first, 16 of 20",
         "Serbia overrun, the army's retreat to the Adriatic, November 1915 to January 1916",
         [=](const WarRecord& r) { return before(r.serbia_surrendered, 1916, 2, 1) && r.belgrade_fought != 0; },
         of_twenty(16), {},
         [](const WarRecord& r) {
             return "surrendered " + date_text(r.serbia_surrendered) + ", Belgrade " + date_text(r.belgrade_fought);
         }},
        {"Balkans: Montenegro out of the war by June 1916, 14 of 20",
         "Montenegro capitulated after Mount Lovcen, January 1916",
         [=](const WarRecord& r) { return before(r.montenegro_surrendered, 1916, 7, 1); }, of_twenty(14), {},
         [](const WarRecord& r) { return date_text(r.montenegro_surrendered); }},
        {"out of the war: no country surrenders twice, re-enters, or takes a capital after its armistice or surrender",
         "none while the war lasted",
         [](const WarRecord& r) { return r.out_of_war.empty(); }, [](int32_t n) { return n; }, {},
         [](const WarRecord& r) { return r.out_of_war; }},
        {"out of the war: no tile passes to a country out of the war",
         "none while the war lasted",
         [](const WarRecord& r) { return r.out_of_war_taken == 0; }, [](int32_t n) { return n; }, {},
         [](const WarRecord& r) { return std::to_string(r.out_of_war_taken) + ": " + r.out_of_war_tiles; }},
        {"Serbia: surrenders at most once unless the Entente's own offensive of 1918 freed her, 18 of 20",
         "overrun November 1915, freed September-November 1918",
         [](const WarRecord& r) { return r.serbia_falls_again == 0; }, of_twenty(18), {},
         [](const WarRecord& r) { return r.serbia_course; }},
        {"Cairo and Vienna never fall",
         "neither fell",
         [](const WarRecord& r) { return r.cairo_fell == 0 && r.vienna_fell == 0; },
         [](int32_t n) { return n; }, {},
         [](const WarRecord& r) {
             return "Cairo " + date_text(r.cairo_fell) + ", Vienna " + date_text(r.vienna_fell) + ":" + r.cairo_vienna_taker;
         }},
        {"entries: the United States enter in 1917, 18 of 20",
         "the United States at war 6 April 1917",
         [=](const WarRecord& r) { return within(r.usa, 1917, 1, 1918, 1); }, of_twenty(18), {},
         [](const WarRecord& r) { return date_text(r.usa); }},
        {"entries: Portugal enters in 1916, 14 of 20",
         "Portugal at war 9 March 1916",
         [=](const WarRecord& r) { return within(r.portugal, 1916, 1, 1917, 1); }, of_twenty(14), {},
         [](const WarRecord& r) { return date_text(r.portugal); }},
        {"Balkans: at most 3 Greek tiles in Central hands at the end, 16 of 20",
         "the Salonika front, 1915 to 1918",
         [](const WarRecord& r) { return r.greece_central_end >= 0 && r.greece_central_end <= 3; }, of_twenty(16), {},
         [](const WarRecord& r) { return std::to_string(r.greece_central_end) + r.greece_holders; }},
        {"the end: France breaks only with 15 or more of her tiles lost",
         "France held with ten departments occupied",
         [](const WarRecord& r) { return r.france_broke_lost >= 15; }, [](int32_t n) { return n; },
         [](const WarRecord& r) { return r.france_broke_lost >= 0; },
         [](const WarRecord& r) { return date_text(r.over) + " with " + std::to_string(r.france_broke_lost); }},
        {"west 1914: Brussels German by the end of 1914, 18 of 20",
         "Brussels taken 20 August 1914",
         [](const WarRecord& r) { return r.brussels_1914; },
         of_twenty(18), {}, {}},
        // Ground lost: five land tiles or more fewer than it held at its widest.
        {"the end: a great power breaks only after it has lost ground (5 tiles or more)",
         "the armistices of autumn 1918, after the front broke",
         [](const WarRecord& r) { return r.broken_least_lost >= 5; }, [](int32_t n) { return n; },
         [](const WarRecord& r) { return !r.broken.empty(); }, [](const WarRecord& r) { return r.broken; }},
    };
}

}  // namespace qz7::soak
