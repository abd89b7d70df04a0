// The game in a real X server: start-up from a copy of a generated program folder, the opening splash
// images skipped by key presses, the main screen checked by its pixels and saved as a PNG, the quit
// button clicked (the credits start), then the credits and the closing splash left by mouse clicks,
// which ends the program. Exits 0 when every step was seen, 1 when not, 77 without a display.
//   --question QUESTION.png: on the main screen the quit question is asked first and answered "no"
//     with the mouse; its skin is checked by its pixels and its picture saved.
//   --first-start DIALOG.png: the screen is not the size the settings recorded, so the set-up dialog
//     comes first: its picture is checked and saved, a mode is chosen with the keyboard, and the game
//     must open in that mode.
//   --full-screen: the settings ask for full screen, and the window must cover the screen.
//   --new-game SELECT.png OPTIONS.png: main-screen button 1 starts a new game: the campaign selection
//     must show its skin and list "Europe 1914", which is started; the Axis side is taken and the
//     options are closed with the mouse. Both dialogs' pictures are saved.
//   --victory VICTORY.png (with --new-game): on the selection, the victory conditions button of "Europe
//     1914" opens its picture, which must be on the screen as its file holds it (saved), and is closed.
//   --choose-side SIDE.png (with --new-game): the side choice's picture is saved before Axis is taken.
//   --allies (with --new-game): the Allies are taken instead; the computer plays the Axis half first,
//     and the player's first screen must hold the campaign's opening position in its view.
//   --settings SETTINGS.png: the main screen's settings button opens the settings dialog over it; its
//     tool tips switch is clicked off and on again, each reaching "qz7.ini" and the window, and the
//     dialog's picture is saved before it is closed.
//   --game GAME.png (with --new-game): the game screen that follows is checked by its pixels and saved;
//     End turn is clicked and answered "yes", the next turn must show its date, and the quit button
//     with "yes" returns to the main screen. The checks below marked "with --game" may be given
//     together: they run one after another on that first turn, each handing the screen back to the next.
//   --mpp MPP.png (with --game): the MPP collection summary at the end of that turn is saved.
//   --purchase PURCHASE.png QUEUE.png (with --game): before ending the turn the game menu's Buy button
//     opens the purchase dialog, a garrison is bought under a name of its list and the dialog saved;
//     its production button opens the production queue on the purchase dialog's major, which must
//     list the unit and is saved; both are closed again. Before the close, the X server's pointer
//     rests on the unit list: the tip that says what the list's "(n)" counts must come up beside it
//     (saved as PURCHASE_tip.png).
//   --overlays (with --game): before that turn ends, the country borders are checked at two border
//     tiles of the first screen, and game-menu button 9 is pressed twice: the units hidden, then shown.
//   --capital-name CAPITAL.png (with --overlays): after the borders, the view is moved onto the player's
//     capital, where its garrison stands: the capital's name must be written there (the text checks
//     want it readable and clear of the garrison's strength plate); the picture is saved and the view
//     moved back.
//   --town-names WEST.png EAST.png BALKANS.png (with --game): before the turn ends, the view is brought
//     over the West (the armies on Luxembourg, Metz and Brussels), the East and the Balkans in turn: at
//     full size and at zoom 2 every capital's and victory condition's town named in the view must have
//     its name written and shown whole, in the picture and after the units' blink (a name left out
//     fails); each view is saved at both sizes (zoom 2 as NAME_zoom2.png), and the view put back.
//   --storm STORM.png (with --overlays): then the seas in view are given a storm (their weather zones'
//     sea condition set to storms, as the weather phase sets it) and the map composed again: the storm
//     frame must show on the open sea tiles where nothing else stands (the picture is saved), and the
//     seas are calmed again.
//   --select-unit SELECTED.png (with --game): before the turn ends, a unit of the player is clicked (its tile
//     must take the selection highlight; the picture is saved with its range lit), then a tile it can
//     reach: the unit must stand there afterwards, drawn at the tile's centre; Undo takes it back.
//   --research RESEARCH.png (with --game): before End turn, Ctrl+R opens the research dialog; one chit
//     is bought with an up arrow and the question's "yes", the dialog's picture is saved after the
//     purchase, its research table button opens the table (saved as RESEARCH_table.png) and both are
//     closed again with their close buttons.
//   --map-overview MAP.png (with --game): before End turn, Ctrl+M opens the map overview; its picture is
//     saved, and a click into the map closes it with that position picked.
//   --war-map WARMAP.png (with --game): before End turn, Ctrl+M opens the map overview and its button the
//     war map; a country of the other side is selected by its flag, the picture saved, both closed.
//   --zoom ZOOM2.png WARMAP.png (with --game): before that turn ends, the wheel zooms out to 2, then to
//     the whole map, and back in to full size; the two zoomed views are checked and saved.
//   --attack ATTACK.png (with --game): before the turn ends, the first unit of the player with a seen enemy
//     beside it is selected and the enemy hovered: the target cursor and the estimated losses must show
//     (the picture is saved); the click strikes and the run waits for the end of the combat.
//   --hud HUD.png (with --game): before the turn ends, the MPP table is checked, a town and then a unit
//     are hovered (the info bar must describe each), and the unit is clicked: its box is checked and saved.
//   --statistics STATS.png (with --game): two ends of turn, then Ctrl+I opens the reports, their losses
//     button the losses dialog and its production button the production statistics, shown with the
//     production graph and saved; all three are closed again before End turn.
//   --save-load PROMPT.png LIST.png LOADED.png (with --statistics): in the third turn the game is saved
//     from the game menu (the name prompt's picture kept), quit, loaded again from the main screen's
//     list of saved games (its picture kept) and its screen compared with the one before the save (the
//     loaded screen kept); then two more turns are ended.
//   --load-wheel WHEEL.png (with --save-load): before the list of saved games opens, the save is copied
//     twenty times under older names; on the list, the X server's wheel rolled a notch towards the
//     player over its rows must show the second page (saved), and a notch away the first again.
//   --towns-taken SUMMARY.png (with --game): over the turns the run plays, the first activity summary
//     that names towns the computer took ("Russia took Lyck") is kept once it has settled (saved); each
//     town it names must be held by that country's side.
//   --towns-lost SUMMARY.png (with --game): as the computer's first turn begins, one town of each kind
//     that the player's side holds (a port, a village, a city, a capital and a fortress) is given to a
//     great power of the computer's side; the summary that opens the player's next turn must name every
//     one of them in that country's line of towns taken (saved).
//   --repeated-blow SUMMARY.png POPUP.png (with --game): a scripted blow of the campaign is brought onto
//     two units of the player behind the front from this turn on; three ends of turn, the first two with
//     message pop-ups on, then with them switched off in the game's options: the blow's pop-up must come
//     up at each end the player makes while they are on and at none after, and the summary that opens
//     each of the player's next turns must show its text (the first pop-up and summary saved).
//   --context-menu MENU.png (with --game): before End turn, a unit of the player is right-clicked: the
//     context menu must open with its commands (the picture is saved); Esc leaves it, and a left click on
//     another unit of the player must select that unit.
//   --reinforce DIALOG.png (with --game): before End turn, a unit of the player short of strength (one is
//     made so when none is) is right-clicked and its menu's Reinforce clicked: the dialog's points line
//     must end inside its frame (the picture is saved); Cancel closes it.
//   --entrench DIALOG.png (with --game): before End turn, a unit of the player that has not moved is
//     right-clicked and its menu's Entrench clicked; the arrow that turns the front is clicked and the
//     preview must change (the picture is saved); Cancel closes the dialog.
//   --unload UNLOADED.png (with --game): before End turn, a land unit of the player beside a port goes
//     aboard a transport from its menu, the transport's Unload is clicked and then a lit coast tile:
//     right after the landing the unit box and the MPP box must be drawn again (the picture is saved).
//   --reports REPORTS.png (with --game): before End turn, Ctrl+I opens the reports dialog; with the
//     pointer on its pie the picture is checked and saved, and its close button returns to the game.
//   --ai-view PICTURE.png (with --game): before End turn, F9 and the backquote open the summary of the
//     computer's plans and threatened towns (saved); a click on a town's line must centre the map on
//     the town and select it.
//   --events FOLDER (with --game): events of the first months come due on the first turn and fog of war
//     is lifted; the first turn's pop-up, a pop-up, a corps' arrival and a war entry are saved in FOLDER.
//   --territory SUMMARY.png, --decision DECISION.png (with --game): a territory event comes due at the
//     Allied end of the first turn and a decision as the next turn begins: the summary that announces
//     the territory over the changed borders and the decision box, answered "yes", are saved.
//   --scroll SCROLLED.png (with --game): before End turn the Right arrow is held for about ten ticks of
//     the scroll timer; the view must move right by even steps and the map's picture change (saved).
//   --minimize RESTORED.png (with --game): before End turn, Esc is pressed three times: with no window
//     manager the game must stay on the screen and take keys; then the driver iconifies the window and
//     maps it again as a window manager would, and the game screen must come back (saved).
//   --farewell CREDITS.png CLOSING.png: the credits, once their names have scrolled into place, and the
//     closing splash are saved before each is left.
//   --hover-after-dialog (with --game): before End turn, a unit of the player beside a seen enemy is
//     selected and the enemy hovered; the selection is let go, each dialog of the game menu opened
//     and closed in turn, and after each the same hover must show the target cursor again.
//   --later-turn-hover HOVER.png (with --game): after the other checks of the first turn, End turn is
//     clicked and answered with the pointer of the X server, and the computer plays; in the next turn a
//     unit of the player beside a seen enemy is clicked and the pointer slid over the enemy: the target
//     cursor and the estimated losses must show (saved). The game is then quit.
//   --figure-click PICTURE.png (with --game): before End turn, the units are hidden and shown again with
//     game-menu button 9, and the X server's pointer clicks the top of a unit's figure, as the two
//     pictures show it: that unit must be selected (saved).
//   --placement PLACE.png (with --game): production has no delay; with the X server's pointer, after the
//     other checks of the first turn, a garrison is bought and placed from the new units dialog: the
//     map must light its tiles (saved); a click on a tile it may not take brings the dialog back, which
//     is closed. End turn and the computer's turn: the dialog must open as the next turn begins, and
//     the first click on End turn then asks its question, answered "no". The game is then quit.
//   --peak-memory MB (with --game): the process's peak resident memory once the first game screen is
//     painted must not pass MB.
//   --computer-turn TURN.png (with --game): the computer's moves are shown, quickly; End turn, and the
//     screen is saved when the computer's second record is handed over to the playback (its first
//     action stands on the map); an attack from a tile of the computer's side, a regrouping move and
//     a garrison replacement move must be among its records. A first computer turn without them is
//     followed by up to two more; the next turn's date must show and the error log stay empty.
//   --computer-buys BUY.png (with --computer-turn): production has no delay; one of the computer's first
//     two turns must place a unit the campaign's purchase scripts bought, with an arrival record, and
//     the map centred on it is saved.
//   --front FRONT.png (with --game): F3 gives both sides to the computer and End turn is pressed; when
//     the computer has played the war to December 1914, F3 gives the Axis back, and on the player's
//     screen the map centred on the Western Front is saved; the error log must stay empty.
//   --front-balkans FRONT.png (with --game): the same to October 1916, the map centred on the Balkans.
//   --front-east FRONT.png (with --game): the same to December 1914, the map centred on Poland and
//     Galicia.
//   --turn-waits TURNS SETTINGS (with --game): a measurement, not a check. The settings the program
//     comes with, but for SETTINGS ("KEY=value,...", e.g. "QUICK_ANIMATION=1"; "-" for none); End turn
//     and "Yes" TURNS times, nothing else clicked but a decision's first button, and each turn's seconds
//     from "Yes" to the End button written out by the pop-up, the computer's turn and the rest.
#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "app/application.h"
#include "app/program_icons.h"
#include "dialogs/front_end/choose_side_dialog.h"
#include "dialogs/front_end/options_dialog.h"
#include "dialogs/front_end/select_campaign_dialog.h"
#include "dialogs/front_end/settings_dialog.h"
#include "dialogs/front_end/video_mode_dialog.h"
#include "dialogs/messages/message_boxes.h"
#include "dialogs/research/research_dialog.h"
#include "dialogs/research/research_table_dialog.h"
#include "dialogs/production/production_dialog.h"
#include "dialogs/purchase/new_units_dialog.h"
#include "dialogs/purchase/purchase_unit_dialog.h"
#include "dialogs/research/research_dialog.h"
#include "dialogs/splash/splash_dialog.h"
#include "dialogs/splash/splash_message_dialog.h"
#include "dialogs/splash/splash_summaries.h"
#include "engine/game.h"
#include "platform/clock.h"
#include "platform/gfx/bitmap.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/ui/dialog.h"
#include "platform/ui/icons.h"
#include "platform/ui/look.h"
#include "platform/ui/window_system.h"
#include "sound/sound.h"
#include "tests/fixtures/removed_at_exit.h"
#include "tests/smoke/ai_view_steps.h"
#include "tests/smoke/attack_steps.h"
#include "tests/smoke/computer_turn_steps.h"
#include "tests/smoke/turn_wait_steps.h"
#include "tests/smoke/front_steps.h"
#include "tests/smoke/town_names_steps.h"
#include "tests/smoke/towns_taken_steps.h"
#include "window/map_painting.h"
#include "tests/smoke/hover_steps.h"
#include "tests/smoke/pointer_steps.h"
#include "tests/smoke/minimize_steps.h"
#include "tests/smoke/context_menu_steps.h"
#include "tests/smoke/entrench_steps.h"
#include "tests/smoke/reinforce_steps.h"
#include "tests/smoke/unload_steps.h"
#include "tests/smoke/hud_steps.h"
#include "tests/smoke/map_overview_steps.h"
#include "tests/smoke/peak_memory.h"
#include "tests/smoke/placement_steps.h"
#include "tests/smoke/text_fit.h"
#include "tests/smoke/reports_steps.h"
#include "tests/smoke/repeated_blow_steps.h"
#include "tests/smoke/scripted_event_steps.h"
#include "tests/smoke/scroll_steps.h"
#include "tests/smoke/save_load_steps.h"
#include "tests/smoke/statistics_steps.h"
#include "tests/smoke/victory_steps.h"
#include "tests/smoke/war_map_steps.h"
#include "tests/smoke/x_pointer.h"
#include "tests/smoke/zoom_steps.h"
#include "tools/assetgen/output.h"
// Last: Xlib's macros would clash with the names above.
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>

namespace {

namespace fs = std::filesystem;
using namespace plat;

void copy_program_folder(const fs::path& from, const fs::path& to) {
    fs::create_directories(to);
    for (const auto& entry : fs::recursive_directory_iterator(from)) {
        const fs::path target = to / fs::relative(entry.path(), from);
        if (entry.is_directory())
            fs::create_directories(target);
        else
            fs::copy_file(entry.path(), target, fs::copy_options::overwrite_existing);
    }
}

std::string read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void write_png(const std::string& path, const gfx::Bitmap& picture) {
    const auto bytes = qz7::assetgen::encode_png_file(picture);
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// The pixels of pure magenta, the colour key of the art, which must never reach the screen; the first
// one's place in `first`.
int key_colour_pixels(const gfx::Bitmap& shot, gfx::Point& first) {
    int n = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            if ((shot.pixel(x, y) & 0xFFFFFF) == 0xFF00FF && n++ == 0) first = {x, y};
    return n;
}

// The pictures kept by the run that show the key colour: every one is looked at as it is saved.
int key_coloured_pictures = 0;

// The texts of the run, looked at in their pictures whenever a picture is kept.
qz7::smoke::TextFit* watched_texts = nullptr;

// Replaces the value of a settings line ("#KEY= value") in the copied program folder.
void set_setting(const fs::path& ini, const std::string& key, const std::string& value) {
    std::string text = read_file(ini);
    const size_t at = text.find(key);
    if (at == std::string::npos) return;
    text.replace(at, text.find('\r', at) - at, key + " " + value);
    std::ofstream(ini, std::ios::binary) << text;
}

// A rectangle of the set-up dialog's template (x, y, width, height in dialog units) in pixels of the
// dialog's picture, below its caption.
gfx::Rect template_rect(int x, int y, int w, int h, int caption) {
    return ui::dialog_units_to_pixels({x, y, x + w, y + h}).offset(0, caption);
}

// Whether the X server holds `want` as the window's icon (_NET_WM_ICON: width, height, then ARGB
// pixels, each in a long).
bool x_window_icon_is(SDL_Window* window, const gfx::Bitmap& want) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
    Display* display = info.info.x11.display;
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, info.info.x11.window, XInternAtom(display, "_NET_WM_ICON", False), 0, 1 << 20,
                           False, XA_CARDINAL, &type, &format, &count, &after, &data) != Success ||
        !data)
        return false;
    const auto* words = reinterpret_cast<const unsigned long*>(data);
    const size_t n = want.pixels().size();
    bool same = format == 32 && count == 2 + n && words[0] == static_cast<unsigned long>(want.width()) &&
                words[1] == static_cast<unsigned long>(want.height());
    for (size_t i = 0; same && i < n; ++i) {
        const uint32_t p = want.pixels()[i];
        const uint32_t argb = (p & 0xFF000000u) | (p & 0xFF) << 16 | (p & 0xFF00) | (p >> 16 & 0xFF);
        same = (words[2 + i] & 0xFFFFFFFFu) == argb;
    }
    XFree(data);
    return same;
}

// Every block of the game's step numbers, the driver's own and each step class's. The timer hands a step
// to the first class that owns it, whether or not its run was asked for, so two blocks that share a
// number starve the later one (two branches once took the same numbers and both runs hung on their
// first step).
struct StepBlock {
    int first, last;
};
constexpr StepBlock kStepBlocks[] = {
    {1, 13},   // the new game's dialogs, the first game screen, End turn, the next turn, the quit
    {20, 29},  // overlays
    {30, 30},  // purchase
    {40, 44},  // unit move
    {50, 53},  // research
    {60, 69},  // attack
    {qz7::smoke::HudSteps::first_step, qz7::smoke::HudSteps::last_step},
    {::smoke::ZoomSteps::first_step, ::smoke::ZoomSteps::last_step},
    {qz7::smoke::MapOverviewSteps::kFirstStep, qz7::smoke::MapOverviewSteps::kLastStep},
    {qz7::smoke::ReportsSteps::kFirstStep, qz7::smoke::ReportsSteps::kLastStep},
    {qz7::smoke::ScriptedEventSteps::kFirstStep, qz7::smoke::ScriptedEventSteps::kLastStep},
    {qz7::smoke::ScrollSteps::first_step, qz7::smoke::ScrollSteps::last_step},
    {qz7::smoke::WarMapSteps::kFirstStep, qz7::smoke::WarMapSteps::kLastStep},
    {qz7::smoke::StatisticsSteps::kFirstStep, qz7::smoke::StatisticsSteps::kLastStep},
    {qz7::smoke::ContextMenuSteps::kFirstStep, qz7::smoke::ContextMenuSteps::kLastStep},
    {qz7::smoke::ReinforceSteps::kFirstStep, qz7::smoke::ReinforceSteps::kLastStep},
    {qz7::smoke::EntrenchSteps::kFirstStep, qz7::smoke::EntrenchSteps::kLastStep},
    {qz7::smoke::ComputerTurnSteps::kFirstStep, qz7::smoke::ComputerTurnSteps::kLastStep},
    {qz7::smoke::TurnWaitSteps::kFirstStep, qz7::smoke::TurnWaitSteps::kLastStep},
    {qz7::smoke::AiViewSteps::kFirstStep, qz7::smoke::AiViewSteps::kLastStep},
    {qz7::smoke::MinimizeSteps::kFirstStep, qz7::smoke::MinimizeSteps::kLastStep},
    {qz7::smoke::HoverSteps::kFirstStep, qz7::smoke::HoverSteps::kLastStep},
    {qz7::smoke::VictorySteps::kFirstStep, qz7::smoke::VictorySteps::kLastStep},
    {qz7::smoke::LaterTurnHoverSteps::kFirstStep, qz7::smoke::LaterTurnHoverSteps::kLastStep},
    {qz7::smoke::FigureClickSteps::kFirstStep, qz7::smoke::FigureClickSteps::kLastStep},
    {qz7::smoke::PlacementSteps::kFirstStep, qz7::smoke::PlacementSteps::kLastStep},
};
constexpr bool step_blocks_apart() {
    for (const StepBlock& a : kStepBlocks)
        for (const StepBlock& b : kStepBlocks)
            if (&a != &b && a.first <= b.last && b.first <= a.last) return false;
    return true;
}
static_assert(step_blocks_apart(), "two step blocks of the smoke driver share a number");

// Drives the program through SDL's own event queue, as a player would, from a hidden window's timer.
class Driver : public ui::Window {
  public:
    sdl::SdlBackend* backend = nullptr;
    std::string screenshot_path;
    std::string question_screenshot_path;
    gfx::Bitmap main_screen_picture;
    // The quit question: opened from here, since no player action opens it over the main screen yet.
    bool question_open = false, question_ok = false;
    int question_step = 0, question_result = 0;
    bool main_screen_checked = false, main_screen_ok = false, credits_seen = false, closing_seen = false;
    // The credits once scrolled and the closing splash, saved when named.
    std::string credits_picture_path, closing_picture_path;
    bool credits_scrolled = false;
    uint32_t started = 0;
    uint32_t shown_at = 0, main_screen_at = 0;
    // The first start at another screen size: the dialog's picture, its checks and the chosen mode.
    std::string dialog_screenshot_path;
    int dialog_step = 0;
    bool dialog_ok = false;
    std::string chosen_mode;
    int main_window_width = 0;
    // Full screen: the window as it was when the main screen showed.
    bool full_screen = false, covers_screen = false;
    // The window shows the window-class icon.
    bool icon_ok = false;
    // A new game: main-screen button 1, "Europe 1914" started, the Axis taken, the options closed.
    std::string select_screenshot_path, options_screenshot_path, side_screenshot_path;
    int new_game_step = 0;
    bool new_game_ok = false, key_colour_seen = false, options_label_cut = false;
    // The game screen: its picture, the date of the first turn and what was seen of the turns after it.
    std::string game_screenshot_path;
    // The map overlays on the first screen of the game: the borders, and the units hidden and shown.
    bool overlays = false, borders_seen = false, units_hidden_seen = false, units_shown_again = false;
    std::string capital_name_path;
    bool capital_name_seen = false, capital_name_ok = false;
    std::string storm_path;
    bool storm_seen = false, storm_ok = false;
    bool game_screen_ok = false, next_turn_seen = false, quit_seen = false;
    qz7::Date first_date;
    bool first_screen_checked = false;
    bool allied_side = false;
    int last_step_reported = 0;
    // The MPP collection summary at the end of the player's first turn, kept once it has been up a while.
    std::string mpp_screenshot_path;
    int mpp_ticks_seen = 0;
    bool mpp_saved = false;

    // The purchase over the game screen: the dialog bought from, then the production queue it opens.
    std::string purchase_screenshot_path, queue_screenshot_path;
    int purchase_step = 0;
    bool purchase_ok = false;

    // A unit selected and moved before the turn ends: where it stood, where it goes, the screen before.
    std::string unit_screenshot_path;
    bool unit_selected_ok = false, unit_moved_ok = false;
    qz7::MapPosition unit_from, unit_to;
    gfx::Bitmap before_selection;
    bool unit_run_done = false;

    // The research dialog: Ctrl+R, one chit bought, its picture, closed again.
    std::string research_screenshot_path;
    bool research_ok = false;
    int research_category = 0, research_chits = 0, research_mpp = 0, research_price = 0, research_ticks = 0;
    bool research_run_done = false;
    smoke::AttackSteps attack;
    // The reports dialog: Ctrl+I, the pointer on the pie, its picture, closed again.
    qz7::smoke::ReportsSteps reports;
    // The victory conditions opened from the campaign selection.
    qz7::smoke::VictorySteps victory;
    // The statistics after two ends of turn: reports, losses, production statistics.
    qz7::smoke::StatisticsSteps statistics;
    // A save in the third turn, the quit, the load from the main screen and two turns more.
    qz7::smoke::SaveLoadSteps save_load;
    // The activity summary's lines of the towns the computer took, kept as they first show.
    qz7::smoke::TownsTakenSteps towns_taken;
    // The player's towns of each kind given to the computer in its turn, named in the next summary.
    qz7::smoke::TownsLostSteps towns_lost;
    // A scripted blow on the player's units at every end, told each time.
    qz7::smoke::RepeatedBlowSteps repeated_blow;
    // F9 and the backquote: the summary of the computer's plans, a town's line picked.
    qz7::smoke::AiViewSteps ai_view;
    // The computer's turn watched, its first action kept as a picture.
    qz7::smoke::ComputerTurnSteps computer_turn;
    qz7::smoke::TurnWaitSteps turn_waits;
    // The computer on both sides to December 1914, and the Western Front kept as a picture.
    qz7::smoke::FrontSteps front;
    // The capitals' and the victory conditions' names in the first turn's West, East and Balkans.
    qz7::smoke::TownNamesSteps town_names;

    // Scripted events: the first turn's pop-up, and the pop-up, corps arrivals and war entry of events
    // brought forward to the first turn, shown at its end; each message is kept once it has been up a
    // while. The prefix picks the message by its text. IV Corps is announced near III Corps, which
    // came just before it.
    struct EventPicture {
        const char* prefix;
        const char* file;
        bool saved = false;
    };
    std::string events_folder;
    std::vector<EventPicture> event_pictures = {
        {"August 1914: the great powers", "europe1914-first-turn.png"},
        {"Christmas truce:", "popup-event.png"},
        {"IV Corps of the British", "unit-event.png"},
        {"Ottoman ships bombard", "war-entry.png"},
    };
    int event_ticks_seen = 0;
    bool events_brought_forward = false;
    bool event_pictures_saved() const {
        for (const EventPicture& p : event_pictures)
            if (!p.saved) return false;
        return true;
    }

    // The map scrolled with the Right arrow held, before the turn ends.
    qz7::smoke::ScrollSteps scroll{[this] { return backend->screenshot(); }, save_png};
    bool scroll_run = false, scroll_run_done = false;
    qz7::smoke::MapOverviewSteps map_overview;
    qz7::smoke::WarMapSteps war_map;
    qz7::smoke::ContextMenuSteps context_menu;
    qz7::smoke::ReinforceSteps reinforce;
    qz7::smoke::EntrenchSteps entrench;
    qz7::smoke::UnloadSteps unload;
    // The wheel's zoom levels on the first screen of the game.
    smoke::ZoomSteps zoom;
    // The HUD of the first game screen: the MPP table, a town and a unit hovered, the unit box.
    qz7::smoke::HudSteps hud;
    qz7::smoke::MinimizeSteps minimize;
    qz7::smoke::HoverSteps hover;
    // The hover over an enemy in the second turn, with the X server's pointer.
    qz7::smoke::LaterTurnHoverSteps later_turn_hover;
    // A click on the top of a unit's figure, with the X server's pointer.
    qz7::smoke::FigureClickSteps figure_click;
    // A bought unit placed from the new units dialog, and the dialog at the next turn's start.
    qz7::smoke::PlacementSteps placement;
    qz7::smoke::PeakMemory peak_memory;

    // The settings: the main screen's settings button, tool tips switched off and on again, closed.
    std::string settings_screenshot_path;
    int settings_step = 0;
    bool settings_ok = false;

    // The territory event and the decision brought forward into the first turns.
    qz7::smoke::ScriptedEventSteps scripted_events{{
        [this](int x, int y) { click(x, y); },
        [this] { return backend->screenshot(); },
        [](const std::string& path, const gfx::Bitmap& shot) { save_png(path, shot); },
        [this](qz7::MainWindow& w, int place) { press_game_button(w, place); },
    }};

    void on_timer(int) override {
        if (!dialog_screenshot_path.empty() && drive_setup_dialog()) return;
        auto* w = dynamic_cast<qz7::MainWindow*>(ui::windows().main_window());
        if (!w || !w->is_visible() || !backend->sdl_window()) return;
        if (!settings_screenshot_path.empty() && drive_settings(*w)) return;
        if (!shown_at) shown_at = tick_count();
        // The computer's autumn of 1914 on both sides takes minutes, two years of its war (with the quick
        // animation) some ten, the four turns around a save and a load four, as the three ends of the
        // repeated blow may; every other run is done in under two.
        const uint32_t most = front.wanted() && front.until.year() > 1914      ? 1800000u
                              : front.wanted() || turn_waits.wanted()          ? 900000u
                              : save_load.wanted() || repeated_blow.wanted()   ? 240000u
                                                                               : 100000u;
        if (tick_count() - started > most) {
            std::fprintf(stderr, "the smoke run did not finish\n");
            if (question_open)
                w->question_message_main_dialog().end_dialog(0);
            else
                w->destroy();
            return;
        }
        // The box runs its own loop inside ask_question; these ticks come from there.
        if (question_open) {
            drive_question(*w);
            return;
        }
        if (qz7::smoke::VictorySteps::owns(new_game_step)) {
            victory.drive(ui::windows().modal(), new_game_step, 1, hands());
            return;
        }
        if (new_game_step >= 1 && new_game_step <= 3) {
            drive_new_game(*w);
            return;
        }
        if (scripted_events.wanted() && new_game_step != 5 && scripted_events.drive(*w, new_game_step)) return;
        if (towns_taken.watch(*w, ui::windows().modal(), hands())) return;
        if (towns_lost.watch(*w, ui::windows().modal(), hands())) return;
        if (save_load.owns(new_game_step)) {
            save_load.window = backend->sdl_window();
            save_load.drive(*w, ui::windows().modal(), new_game_step, hands());
            return;
        }
        if (qz7::smoke::RepeatedBlowSteps::owns(new_game_step)) {
            repeated_blow.drive(*w, ui::windows().modal(), new_game_step, hands());
            return;
        }
        if (qz7::smoke::StatisticsSteps::owns(new_game_step)) {
            statistics.drive(*w, ui::windows().modal(), new_game_step, hands());
            return;
        }
        if (qz7::smoke::HoverSteps::owns(new_game_step)) {
            hover.drive(*w, ui::windows().modal(), new_game_step, hands());
            return;
        }
        if (qz7::smoke::LaterTurnHoverSteps::owns(new_game_step)) {
            later_turn_hover.drive(*w, ui::windows().modal(), new_game_step, hands());
            // The turn has been ended already: on to the quit.
            if (new_game_step == qz7::smoke::kPlayersScreenStep) new_game_step = 11;
            return;
        }
        if (qz7::smoke::PlacementSteps::owns(new_game_step)) {
            placement.drive(*w, ui::windows().modal(), new_game_step, hands());
            // The turn has been ended already: on to the quit.
            if (new_game_step == qz7::smoke::kPlayersScreenStep) new_game_step = 11;
            return;
        }
        if (qz7::smoke::FigureClickSteps::owns(new_game_step)) {
            figure_click.drive(*w, ui::windows().modal(), new_game_step, hands());
            return;
        }
        if (qz7::smoke::MinimizeSteps::owns(new_game_step)) {
            minimize.drive(*w, backend->sdl_window(), new_game_step, hands());
            return;
        }
        if (qz7::smoke::ReportsSteps::owns(new_game_step)) {
            reports.drive(*w, ui::windows().modal(), new_game_step, hands());
            return;
        }
        if (qz7::smoke::AiViewSteps::owns(new_game_step)) {
            ai_view.drive(*w, ui::windows().modal(), new_game_step, hands());
            return;
        }
        if (computer_turn.owns(new_game_step)) {
            computer_turn.drive(*w, ui::windows().modal(), new_game_step, hands());
            return;
        }
        if (turn_waits.owns(new_game_step)) {
            turn_waits.drive(*w, ui::windows().modal(), new_game_step, hands());
            return;
        }
        if (front.owns(new_game_step)) {
            front.drive(*w, ui::windows().modal(), new_game_step, hands());
            return;
        }
        if (town_names.owns(new_game_step)) {
            town_names.drive(*w, ui::windows().modal(), new_game_step, hands());
            return;
        }
        if (new_game_step == 4 || (new_game_step >= 10 && new_game_step <= 13) ||
            (new_game_step >= 20 && new_game_step < 30) || (new_game_step >= 50 && new_game_step <= 55)) {
            drive_game(*w);
            return;
        }
        if (new_game_step >= qz7::smoke::MapOverviewSteps::kFirstStep &&
            new_game_step <= qz7::smoke::MapOverviewSteps::kLastStep) {
            const qz7::smoke::DriverHooks hooks{[this](int x, int y) { click(x, y); },
                                                [this](SDL_Keycode c, SDL_Scancode s) { ctrl_key(c, s); },
                                                [this] { return backend->screenshot(); }, &Driver::save_png,
                                                [this](qz7::MainWindow& mw, int b) { press_game_button(mw, b); }};
            new_game_step = map_overview.step(*w, new_game_step, hooks);
            return;
        }
        if (new_game_step >= qz7::smoke::WarMapSteps::kFirstStep && new_game_step <= qz7::smoke::WarMapSteps::kLastStep) {
            new_game_step = war_map.step(*w, new_game_step,
                                         {[this](int x, int y) { click(x, y); },
                                          [this](SDL_Keycode c, SDL_Scancode s) { ctrl_key(c, s); },
                                          [this] { return backend->screenshot(); }, &Driver::save_png,
                                          [this](qz7::MainWindow& mw, int b) { press_game_button(mw, b); }});
            return;
        }
        if (new_game_step >= qz7::smoke::EntrenchSteps::kFirstStep &&
            new_game_step <= qz7::smoke::EntrenchSteps::kLastStep) {
            new_game_step = entrench.step(*w, new_game_step, menu_hooks());
            return;
        }
        if (new_game_step >= qz7::smoke::UnloadSteps::kFirstStep &&
            new_game_step <= qz7::smoke::UnloadSteps::kLastStep) {
            new_game_step = unload.step(*w, new_game_step, menu_hooks());
            return;
        }
        if (new_game_step >= qz7::smoke::ReinforceSteps::kFirstStep &&
            new_game_step <= qz7::smoke::ReinforceSteps::kLastStep) {
            new_game_step = reinforce.step(*w, new_game_step, menu_hooks());
            return;
        }
        if (new_game_step >= qz7::smoke::ContextMenuSteps::kFirstStep &&
            new_game_step <= qz7::smoke::ContextMenuSteps::kLastStep) {
            new_game_step = context_menu.step(*w, new_game_step, menu_hooks());
            return;
        }
        if (new_game_step >= 40 && new_game_step <= 44) {
            if (new_game_step != last_step_reported) {
                std::fprintf(stderr, "unit step %d after %u ms\n", new_game_step, tick_count() - started);
                last_step_reported = new_game_step;
            }
            drive_unit_move(*w);
            return;
        }
        if (new_game_step == 30) {
            drive_purchase(*w);
            return;
        }
        if (new_game_step >= qz7::smoke::ScrollSteps::first_step && new_game_step <= qz7::smoke::ScrollSteps::last_step) {
            if (scroll.tick(*w, backend->sdl_window(), new_game_step))
                new_game_step = qz7::smoke::kPlayersScreenStep;
            return;
        }
        if (new_game_step >= smoke::ZoomSteps::first_step && new_game_step <= smoke::ZoomSteps::last_step) {
            const bool players_screen = w->show_game && w->initialized && !ui::windows().modal() &&
                                        w->logo_drawn_once && !w->ai_turn && !w->run_end_turn;
            new_game_step = zoom.step(*w, new_game_step, players_screen,
                                      {[this](int notches) { wheel(notches); }, [this] { return backend->screenshot(); },
                                       [](const std::string& path, const gfx::Bitmap& shot) { save_png(path, shot); },
                                       [] { return watched_texts ? watched_texts->take_written_zoomed() : std::set<std::string>{}; },
                                       [] { if (watched_texts) watched_texts->forget_map_names(); },
                                       [w](const gfx::Bitmap& shot) {
                                           return watched_texts ? watched_texts->hidden_on_screen(*w, shot)
                                                                : std::vector<std::pair<std::string, int>>{};
                                       }});
            return;
        }
        if (new_game_step >= 60 && new_game_step <= 69) {
            attack.drive(*w,
                         {[this](int x, int y) { click(x, y); }, [this](int x, int y) { move(x, y); },
                          [this] { return backend->screenshot(); }, &Driver::save_png,
                          [this](qz7::MainWindow& mw, int place) { press_game_button(mw, place); },
                          [this](int x, int y) { warp(x, y); }},
                         new_game_step);
            return;
        }
        if (new_game_step >= qz7::smoke::HudSteps::first_step && new_game_step <= qz7::smoke::HudSteps::last_step) {
            new_game_step = hud.run(*w, new_game_step,
                                    {[this](int x, int y) { click(x, y); }, [this](int x, int y) { move(x, y); },
                                     [this] { return backend->screenshot(); }, &Driver::save_png});
            return;
        }
        if (w->show_splash_1 || w->show_splash_2) {
            key(SDLK_SPACE, SDL_SCANCODE_SPACE);
        } else if (w->show_main_screen && w->main_screen_shown && !main_screen_checked) {
            main_screen_at = tick_count();
            check_main_screen(*w);
            if (!question_screenshot_path.empty()) ask_question(*w);
            const gfx::Rect b = w->main_screen_button_rects()[select_screenshot_path.empty() ? 6 : 1];
            click((b.left + b.right) / 2, (b.top + b.bottom) / 2);
            if (!select_screenshot_path.empty()) new_game_step = 1;
        } else if (w->show_credits && !credits_seen) {
            credits_seen = w->has_timer(7) && w->credits_y > 0;
            // The picture is taken once the names have scrolled into place.
            if (!credits_picture_path.empty()) {
                if (credits_seen) credits_scrolled = true;
                credits_seen = false;
                if (!credits_scrolled || w->has_timer(7)) return;
                save_png(credits_picture_path, backend->screenshot());
                credits_seen = true;
            }
            click(20, 20);
        } else if (w->show_demo_splash && !closing_seen) {
            // A click away from the website link ends the program.
            closing_seen = true;
            if (!closing_picture_path.empty()) save_png(closing_picture_path, backend->screenshot());
            click(20, 20);
        }
    }

  private:
    // True while the settings run takes the tick: from the main screen into the dialog, two clicks on
    // the tool tips switch, a look at the picture, and back to the main screen, whose last button
    // then goes on to the credits as in every run.
    bool drive_settings(qz7::MainWindow& w) {
        if (settings_step == 0) {
            if (!w.show_main_screen || !w.main_screen_shown || main_screen_checked) return false;
            main_screen_at = tick_count();
            check_main_screen(w);
            const gfx::Rect b = w.main_screen_button_rects()[5];
            click((b.left + b.right) / 2, (b.top + b.bottom) / 2);
            settings_step = 1;
            return true;
        }
        if (settings_step >= 5) return false;
        auto* d = dynamic_cast<qz7::SettingsDialog*>(ui::windows().modal());
        if (settings_step == 4) {
            if (d || !w.show_main_screen) return true;
            settings_ok = settings_ok && w.tool_tips && read_file("qz7.ini").find("#TOOL_TIPS= 1\r\n") != std::string::npos;
            if (!settings_ok) std::fprintf(stderr, "settings: tool tips not back on after the dialog\n");
            settings_step = 5;
            const gfx::Rect b = w.main_screen_button_rects()[6];
            click((b.left + b.right) / 2, (b.top + b.bottom) / 2);
            return true;
        }
        if (!d || !d->client_dc || d->client_width() <= 1) return true;
        const gfx::Rect tips = d->switch_rect(qz7::SettingsDialog::tool_tips);
        const bool tips_on = d->checked[qz7::SettingsDialog::tool_tips];
        if (settings_step == 1) {
            const gfx::Bitmap shot = backend->screenshot();
            const gfx::Bitmap skin = gfx::load_image_file("Interface\\settings_dialog.bmp");
            settings_ok = tips_on && w.tool_tips &&
                          (shot.pixel(d->x0() + 4, d->y0() + 4) & 0xFFFFFF) == (skin.pixel(4, 4) & 0xFFFFFF);
            if (!settings_ok) std::fprintf(stderr, "settings: the dialog or its tool tips switch is not as set\n");
            // The game's title over the main screen stays in sight above the dialog.
            const int title_bottom = lowest_title_row(w);
            if (d->y0() <= title_bottom) {
                std::fprintf(stderr, "settings: the dialog (from row %d) covers the title (down to row %d)\n", d->y0(),
                             title_bottom);
                settings_ok = false;
            }
            click((tips.left + tips.right) / 2, (tips.top + tips.bottom) / 2);
            settings_step = 2;
        } else if (settings_step == 2 && !tips_on) {
            settings_ok = settings_ok && !w.tool_tips &&
                          read_file("qz7.ini").find("#TOOL_TIPS= 0\r\n") != std::string::npos;
            if (!settings_ok) std::fprintf(stderr, "settings: switching tool tips off did not reach the window\n");
            click((tips.left + tips.right) / 2, (tips.top + tips.bottom) / 2);
            settings_step = 3;
        } else if (settings_step == 3 && tips_on) {
            save_png(settings_screenshot_path, backend->screenshot());
            const gfx::Rect close = d->close_button_rect();
            click((close.left + close.right) / 2, (close.top + close.bottom) / 2);
            settings_step = 4;
        }
        return true;
    }

    // The lowest row of the main screen that shows the title's letters, in the window's pixels.
    int lowest_title_row(qz7::MainWindow& w) const {
        const int cy = w.client_rect().height() / 2 - main_screen_picture.height() / 2;
        int lowest = -1;
        for (int y = 0; y < main_screen_picture.height() / 2; ++y)
            for (int x = 0; x < main_screen_picture.width(); ++x)
                if ((main_screen_picture.pixel(x, y) & 0xFFFFFF) == (gfx::rgb(240, 226, 190) & 0xFFFFFF))
                    lowest = y;
        return lowest < 0 ? -1 : lowest + cy;
    }

    // True while the set-up dialog is up (or about to come): the steps a player takes in it.
    bool drive_setup_dialog() {
        auto* d = dynamic_cast<qz7::VideoModeDialog*>(ui::windows().modal());
        if (!d) {
            ui::Window* main = ui::windows().main_window();
            if (dialog_step == 0 && main && main->is_visible()) {
                std::fprintf(stderr, "the game started without the set-up dialog\n");
                dialog_step = -1;
            }
            return dialog_step == 0;
        }
        if (!d->is_visible() || !backend->sdl_window() || d->is_invalid()) return true;
        switch (dialog_step) {
            case 0:
                check_setup_dialog(*d);
                key(SDLK_TAB, SDL_SCANCODE_TAB);  // from the profile name to the mode list
                break;
            case 1:
                key(SDLK_DOWN, SDL_SCANCODE_DOWN);  // the next mode
                break;
            case 2: {
                const int n = d->video_mode_selection_list()->get_cur_sel();
                if (n >= 0) chosen_mode = d->video_mode_selection_list()->get_text(n);
                key(SDLK_RETURN, SDL_SCANCODE_RETURN);
                break;
            }
            default:
                return true;
        }
        ++dialog_step;
        return true;
    }

    // The dialog as the player sees it: face and caption, both frames, the mode list with the stored
    // mode lit, the profile name and OK, each where the dialog's template puts it.
    void check_setup_dialog(qz7::VideoModeDialog& d) {
        const gfx::Bitmap shot = backend->screenshot();
        write_png(dialog_screenshot_path, shot);
        const gfx::Rect whole = ui::dialog_units_to_pixels({0, 0, 192, 209});
        const int caption = shot.height() - whole.height();
        dialog_ok = shot.width() == whole.width() && caption > 0 && shot.width() == d.window_rect().width() &&
                    shot.height() == d.window_rect().height();
        if (!dialog_ok) {
            std::fprintf(stderr, "set-up dialog picture %dx%d, the dialog is %dx%d\n", shot.width(), shot.height(),
                         d.window_rect().width(), d.window_rect().height());
            return;
        }
        const gfx::Rect ok = template_rect(72, 186, 50, 14, caption);
        const gfx::Rect modes = template_rect(6, 6, 180, 114, caption);
        const gfx::Rect profile = template_rect(6, 132, 180, 42, caption);
        const gfx::Rect name = template_rect(18, 150, 156, 12, caption);
        const gfx::Rect list = template_rect(18, 24, 156, 72, caption);
        const int row = ui::ListBox::kRowHeight;
        struct Probe {
            const char* what;
            int x, y;
            gfx::ColorRef color;
        };
        const Probe probes[] = {
            {"caption", 4, caption / 2, ui::look::kCaption},
            {"face between the frames", shot.width() / 2, (modes.bottom + profile.top) / 2, ui::look::kFace},
            {"face beside OK", ok.left - 8, (ok.top + ok.bottom) / 2, ui::look::kFace},
            {"mode frame", modes.left, (modes.top + modes.bottom) / 2, ui::look::kGrayInk},
            {"profile frame", profile.right - 1, (profile.top + profile.bottom) / 2, ui::look::kGrayInk},
            {"OK border", ok.left, (ok.top + ok.bottom) / 2, ui::look::kInk},
            {"OK face", ok.left + 3, ok.top + 3, ui::look::kFace},
            {"profile name field", name.right - 3, (name.top + name.bottom) / 2, ui::look::kWindow},
            {"mode list border", list.left, (list.top + list.bottom) / 2, ui::look::kFrame},
            {"stored mode lit", list.right - 4, list.top + 1 + row / 2, ui::look::kHighlight},
            {"mode list", list.right - 4, list.bottom - 4, ui::look::kWindow},
        };
        for (const Probe& p : probes) {
            const gfx::ColorRef got = shot.pixel(p.x, p.y) & 0xFFFFFF;
            if (got != p.color) {
                std::fprintf(stderr, "set-up dialog, %s at (%d,%d): 0x%06x, expected 0x%06x\n", p.what, p.x, p.y, got,
                             p.color);
                dialog_ok = false;
            }
        }
    }

    void check_main_screen(qz7::MainWindow& w) {
        main_screen_checked = true;
        main_window_width = w.client_rect().width();
        const std::optional<gfx::Bitmap> icon = ui::load_icon(qz7::MainWindow::class_icon);
        icon_ok = icon && x_window_icon_is(backend->sdl_window(), *icon);
        if (!icon_ok) std::fprintf(stderr, "the window does not show the window-class icon\n");
        const gfx::Bitmap shot = backend->screenshot();
        if (!screenshot_path.empty()) write_png(screenshot_path, shot);
        if (full_screen) {
            // The picture is scaled onto the whole screen, so its pixels are not compared.
            SDL_DisplayMode desktop;
            int x = -1, y = -1, width = 0, height = 0;
            SDL_GetDesktopDisplayMode(0, &desktop);
            SDL_GetWindowPosition(backend->sdl_window(), &x, &y);
            SDL_GetWindowSize(backend->sdl_window(), &width, &height);
            covers_screen = x == 0 && y == 0 && width == desktop.w && height == desktop.h &&
                            shot.width() == desktop.w && shot.height() == desktop.h;
            if (!covers_screen)
                std::fprintf(stderr, "full screen: the window is %dx%d at (%d,%d) on a %dx%d screen\n", width, height,
                             x, y, desktop.w, desktop.h);
            main_screen_ok = covers_screen;
            return;
        }
        const int cx = w.client_rect().width() / 2 - main_screen_picture.width() / 2;
        const int cy = w.client_rect().height() / 2 - main_screen_picture.height() / 2;
        main_screen_ok = shot.width() == w.client_rect().width();
        for (auto [x, y] : {std::pair{60, 60}, std::pair{900, 200}, std::pair{300, 700}, std::pair{700, 400}}) {
            const gfx::ColorRef want = main_screen_picture.pixel(x, y) & 0xFFFFFF;
            const gfx::ColorRef got = shot.pixel(cx + x, cy + y) & 0xFFFFFF;
            if (want != got) {
                std::fprintf(stderr, "main screen at (%d,%d): 0x%06x, expected 0x%06x\n", x, y, got, want);
                main_screen_ok = false;
            }
        }
    }
    // The game after its dialogs, one step per tick: the first paint of the game screen is checked and
    // saved, End turn is answered "yes" until the next turn shows its date, then the game is quit.
    void drive_game(qz7::MainWindow& w) {
        ui::Window* modal = ui::windows().modal();
        auto* box = dynamic_cast<qz7::QuestionMessageMainDialog*>(modal);
        if (new_game_step != last_step_reported) {
            std::fprintf(stderr, "game step %d after %u ms\n", new_game_step, tick_count() - started);
            last_step_reported = new_game_step;
        }
        // A player clicks the turn's summaries away rather than wait for them.
        if (auto* splash = dynamic_cast<qz7::SplashDialog*>(modal); splash && splash->is_visible() && splash->client_dc) {
            if (!mpp_screenshot_path.empty() && !mpp_saved &&
                dynamic_cast<qz7::SplashConvoyMppSummaryDialog*>(splash)) {
                if (++mpp_ticks_seen < 3) return;
                save_png(mpp_screenshot_path, backend->screenshot());
                mpp_saved = true;
            }
            if (auto* message = dynamic_cast<qz7::SplashMessageDialog*>(splash); message && !keep_event_picture(*message))
                return;
            const gfx::Rect r = splash->window_rect();
            click((r.left + r.right) / 2, (r.top + r.bottom) / 2);
            return;
        }
        const bool players_screen = w.show_game && w.initialized && !modal && w.logo_drawn_once && !w.ai_turn &&
                                    !w.run_end_turn;
        if (new_game_step == 4 && players_screen) {
            // The first game screen is checked once; the runs of checks come back here one after another.
            if (!first_screen_checked) {
                first_screen_checked = true;
                new_game_ok = !key_colour_seen && !options_label_cut && w.game && w.verification &&
                              w.verification->name == "Europe 1914" && w.game->options->ai &&
                              w.game->options->axis_ai == allied_side;
                if (!new_game_ok)
                    std::fprintf(stderr, "the new game is not the %s side of Europe 1914\n",
                                 allied_side ? "Allied" : "Axis");
                if (new_game_ok && allied_side && !opening_position_in_view(w)) new_game_ok = false;
                first_date = w.game->campaign->date;
                check_game_screen(w);
                peak_memory.measure();
            }
            if (!events_folder.empty() && !events_brought_forward) {
                events_brought_forward = true;
                bring_events_forward(*w.game->campaign);
                // The Axis player would not see the British corps behind the Allied lines.
                w.game->options->fog_of_war = false;
            }
            if (scripted_events.wanted()) {
                new_game_step = qz7::smoke::ScriptedEventSteps::kFirstStep;
                return;
            }
            if (hover.wanted()) {
                new_game_step = qz7::smoke::HoverSteps::kFirstStep;
                return;
            }
            if (minimize.wanted()) {
                new_game_step = qz7::smoke::MinimizeSteps::kFirstStep;
                return;
            }
            if (reports.start(new_game_step, hands())) return;
            if (ai_view.start(new_game_step, {[this](SDL_Keycode c, SDL_Scancode sc) { key(c, sc); },
                                              [this](const char* t) { text(t); }}))
                return;
            if (statistics.start(new_game_step, w, hands())) return;
            if (repeated_blow.start(new_game_step, w, hands())) return;
            if (computer_turn.start(new_game_step, w, hands())) return;
            if (turn_waits.start(new_game_step, w, hands())) return;
            if (front.start(new_game_step, w, hands())) return;
            if (!research_screenshot_path.empty() && !research_run_done) {
                research_run_done = true;
                ctrl_key(SDLK_r, SDL_SCANCODE_R);
                new_game_step = 50;
                return;
            }
            if (!attack.screenshot_path.empty() && !attack.started) {
                new_game_step = 60;
                return;
            }
            if (!hud.picture_path.empty() && !hud.started) {
                hud.started = true;
                new_game_step = qz7::smoke::HudSteps::first_step;
                return;
            }
            if (scroll_run && !scroll_run_done) {
                scroll_run_done = true;
                new_game_step = qz7::smoke::ScrollSteps::first_step;
                return;
            }
            if (map_overview.wanted()) {
                new_game_step = qz7::smoke::MapOverviewSteps::kFirstStep;
                return;
            }
            if (war_map.wanted()) {
                new_game_step = qz7::smoke::WarMapSteps::kFirstStep;
                return;
            }
            if (context_menu.wanted()) {
                new_game_step = qz7::smoke::ContextMenuSteps::kFirstStep;
                return;
            }
            if (reinforce.wanted()) {
                new_game_step = qz7::smoke::ReinforceSteps::kFirstStep;
                return;
            }
            if (entrench.wanted()) {
                new_game_step = qz7::smoke::EntrenchSteps::kFirstStep;
                return;
            }
            if (!unit_screenshot_path.empty() && !unit_run_done) {
                unit_run_done = true;
                new_game_step = 40;
                return;
            }
            if (unload.wanted()) {
                new_game_step = qz7::smoke::UnloadSteps::kFirstStep;
                return;
            }
            if (!purchase_screenshot_path.empty() && purchase_step == 0) {
                press_game_button(w, 2);
                new_game_step = 30;
                return;
            }
            town_names.wheel = [this](int notches) { wheel(notches); };
            if (town_names.start(new_game_step, w)) return;
            if (zoom.wanted()) {
                new_game_step = smoke::ZoomSteps::first_step;
                return;
            }
            if (overlays) {
                drive_overlays(w, players_screen);
                return;
            }
            if (figure_click.start(new_game_step, w, backend->sdl_window(), hands())) return;
            if (placement.start(new_game_step, w, backend->sdl_window())) return;
            if (later_turn_hover.start(new_game_step, w, backend->sdl_window())) return;
            press_game_button(w, 1);
            new_game_step = 10;
        } else if (new_game_step >= 50 && new_game_step <= 55) {
            drive_research(w, modal, players_screen);
        } else if (new_game_step >= 20 && new_game_step < 30) {
            drive_overlays(w, players_screen);
        } else if ((new_game_step == 10 || new_game_step == 12) && box && box->client_dc && box->dialog_bitmap &&
                   box->client_width() > 1) {
            const gfx::Rect yes = box->yes_button_rect();
            click((yes.left + yes.right) / 2, (yes.top + yes.bottom) / 2);
            ++new_game_step;
        } else if (new_game_step == 11 && players_screen && w.game->campaign->date != first_date &&
                   save_load.start(new_game_step, w, hands())) {
            return;
        } else if (new_game_step == 11 && players_screen && w.game->campaign->date != first_date) {
            next_turn_seen = check_date_shown(w);
            press_game_button(w, 14);
            new_game_step = 12;
        } else if (new_game_step == 13 && w.show_main_screen && !modal && !w.game) {
            quit_seen = true;
            new_game_step = 5;
            const gfx::Rect b = w.main_screen_button_rects()[6];
            click((b.left + b.right) / 2, (b.top + b.bottom) / 2);
        }
    }
    // One step per tick while the purchase runs: another major's flag, its garrison, Buy and "yes";
    // the purchase dialog is checked against its skin and saved, its production button opens the
    // queue, which must list the bought unit and is saved; both are closed and the game goes on to
    // End turn from the game screen.
    void drive_purchase(qz7::MainWindow& w) {
        ui::Window* modal = ui::windows().modal();
        auto ready = [](qz7::GameDialog* d) { return d && d->is_visible() && d->client_dc && d->client_width() > 1; };
        auto* purchase = dynamic_cast<qz7::PurchaseUnitDialog*>(modal);
        auto* queue = dynamic_cast<qz7::ProductionDialog*>(modal);
        auto* box = dynamic_cast<qz7::QuestionMessageDialog*>(modal);
        auto centre_click = [this](const gfx::Rect& r) { click((r.left + r.right) / 2, (r.top + r.bottom) / 2); };
        // The skin's corner where the dialog puts it, on the screen.
        auto skin_shown = [&](qz7::GameDialog& d, const char* name, const gfx::Bitmap& shot) {
            const gfx::Bitmap skin = gfx::load_image_file(w.side_interface_file(name));
            const bool shown = (shot.pixel(d.x0() + 4, d.y0() + 4) & 0xFFFFFF) == (skin.pixel(4, 4) & 0xFFFFFF);
            if (!shown) std::fprintf(stderr, "%s is not on the screen\n", name);
            return shown;
        };
        constexpr int32_t garrison = 1;
        const bool purchase_up = ready(purchase) && purchase->painted;
        if (purchase_step == 0 && purchase_up) {
            queued_before = queued_units(w);
            if (purchase->major_country_list.count() >= 2)
                centre_click(purchase->flag_rect(2));
            else
                centre_click(moved_rect(purchase->country_row_rect(), purchase->country_row_rect().height()));
            purchase_step = 1;
        } else if (purchase_step == 1 && purchase_up && qz7::PurchaseUnitDialog::button_states().item(0) != 4) {
            const gfx::Rect first = purchase->unit_row_rect();
            centre_click(moved_rect(first, (purchase->unit_list.index_of(garrison) - 1) * first.height()));
            purchase_step = 2;
        } else if (purchase_step == 2 && purchase_up && purchase->last_unit_selected == garrison) {
            centre_click(purchase->button_rect_array()[0]);
            purchase_step = 3;
        } else if (purchase_step == 3 && box && box->client_dc && box->client_width() > 1) {
            centre_click(box->yes_button_rect());
            purchase_step = 4;
        } else if (purchase_step == 4 && purchase_up) {
            const gfx::Bitmap shot = backend->screenshot();
            purchase_ok = skin_shown(*purchase, "purchase_unit_dialog.bmp", shot);
            // The MPP the buyer has left ends clear of the frame of the dialog's panel.
            if (purchase->unit) {
                const std::string available = std::to_string(w.game->country(purchase->unit->control_id)->mpp) +
                                              " " + w.localized_text("#MPP=");
                const int end = purchase->available_mpp_value_rect().left +
                                qz7::smoke::text_width(qz7::Fonts::arial_14_semibold_font(), available);
                const int frame = purchase->x0() + purchase->skin_width() - qz7::smoke::kPanelInset;
                if (end > frame - qz7::smoke::kPanelRoom) {
                    std::fprintf(stderr, "purchase: \"%s\" ends at %d, the panel's frame at %d\n", available.c_str(),
                                 end, frame);
                    purchase_ok = false;
                }
            }
            if (queued_units(w) != queued_before + 1) {
                std::fprintf(stderr, "purchase: no unit was queued\n");
                purchase_ok = false;
            }
            // The garrison takes a name of its country's list: the entry offered one, not the bare caret.
            for (const qz7::Ref<qz7::ProductionStruct>& entry :
                 *w.game->country(purchase->last_country_selected)->production_list)
                if (entry->unit->id == garrison && (entry->unit->name.empty() || entry->unit->name == "_")) {
                    std::fprintf(stderr, "purchase: the garrison was bought with the name \"%s\"\n",
                                 entry->unit->name.c_str());
                    purchase_ok = false;
                }
            save_png(purchase_screenshot_path, shot);
            centre_click(purchase->button_rect_array()[1]);
            purchase_step = 5;
        } else if (purchase_step == 5 && ready(queue)) {
            const gfx::Bitmap shot = backend->screenshot();
            int listed = 0;
            for (int32_t k = 1; k <= qz7::ProductionQueueDialog::kLists; ++k) listed += queue->production_list[k].count();
            if (listed < 1) std::fprintf(stderr, "production queue: the bought unit is not listed\n");
            purchase_ok = skin_shown(*queue, "production_dialog.bmp", shot) && purchase_ok && listed >= 1 &&
                          queue->last_major_selected == queue->parent_window->last_major_selected;
            save_png(queue_screenshot_path, shot);
            centre_click(queue->close_button_rect());
            purchase_step = 6;
        } else if (purchase_step == 6 && purchase_up) {
            // The pointer of the X server comes to rest on the unit list, and the list's tip must come
            // up beside it, saying what the number in parentheses counts.
            if (!purchase_keys) purchase_keys = std::make_unique<qz7::smoke::XPointer>(backend->sdl_window());
            const gfx::Rect r = purchase->unit_row_rect();
            if (purchase_ticks++ == 0) {
                purchase_keys->move((r.left + r.right) / 2 - 20, (r.top + r.bottom) / 2 - 20);
                purchase_keys->move((r.left + r.right) / 2, (r.top + r.bottom) / 2, 4);
                return;
            }
            const ui::ToolTip* tip = purchase->limit_tip.get();
            const bool tip_up = tip && tip->is_visible() && tip->client_rect().width() > 1;
            // Half a second of rest brings the tip; three seconds without it are a fault.
            if (!tip_up && purchase_ticks < 30) return;
            if (!limit_tip_shown(w, *purchase)) purchase_ok = false;
            // After the question and the queue the dialog takes its keys as before: Esc through the
            // X server closes it.
            purchase_keys->tap_key(XK_Escape);
            purchase_step = 7;
            purchase_ticks = 0;
        } else if (purchase_step == 7) {
            // A unit due today comes up in the new units dialog: closed, to be placed another time.
            if (auto* arrivals = dynamic_cast<qz7::NewUnitsDialog*>(modal)) {
                if (ready(arrivals)) centre_click(arrivals->close_button_rect());
                return;
            }
            if (purchase_up && ++purchase_ticks == 60) {
                std::fprintf(stderr, "purchase: Esc does not close the dialog after its question\n");
                purchase_ok = false;
                centre_click(purchase->button_rect_array()[2]);
            }
            if (modal || !w.show_game || w.ai_turn) return;
            purchase_step = 8;
            new_game_step = 4;
        }
    }
    static gfx::Rect moved_rect(gfx::Rect r, int dy) {
        r.top += dy;
        r.bottom += dy;
        return r;
    }
    static int queued_units(qz7::MainWindow& w) {
        int n = 0;
        for (int32_t c = 1; c <= 65; ++c) n += w.game->country(c)->production_list->count();
        return n;
    }
    // The unit list's tip on the screen: its lines are the text of the list's "(n)", in its colours
    // where the tip stands; the picture is saved beside the dialog's.
    bool limit_tip_shown(qz7::MainWindow& w, qz7::PurchaseUnitDialog& purchase) {
        const ui::ToolTip* tip = purchase.limit_tip.get();
        if (!tip || !tip->is_visible() || tip->client_rect().width() <= 1) {
            std::fprintf(stderr, "purchase: the unit list's tip did not come up under the pointer\n");
            return false;
        }
        std::string text;
        for (const std::string& line : tip->lines()) text += (text.empty() ? "" : " ") + line;
        const std::string wanted = w.localized_text("#PURCHASE_LIMIT_TIP=");
        const gfx::Bitmap shot = backend->screenshot();
        const gfx::Rect r = tip->window_rect();
        const bool coloured = (shot.pixel(r.left + 2, r.top + 2) & 0xFFFFFF) == (gfx::rgb(225, 222, 208) & 0xFFFFFF);
        std::string path = purchase_screenshot_path;
        path.insert(path.size() - 4, "_tip");
        save_png(path, shot);
        if (text != wanted || text.rfind("(n)", 0) != 0 || !coloured || tip->lines().size() < 2) {
            std::fprintf(stderr, "purchase: the tip reads \"%s\" in %zu lines, its colour %s on the screen\n",
                         text.c_str(), tip->lines().size(), coloured ? "shown" : "not shown");
            return false;
        }
        return true;
    }
    int queued_before = 0;
    std::unique_ptr<qz7::smoke::XPointer> purchase_keys;
    int purchase_ticks = 0;

    // Step 4 hands over here once the first screen is checked; button 9 hides the units and, in the
    // set the menu then shows, shows them again; then the turn is ended as without overlays.
    void drive_overlays(qz7::MainWindow& w, bool players_screen) {
        if (new_game_step == 4) {
            borders_seen = check_borders(w);
            if (!capital_name_path.empty() && !capital_name_seen) {
                centre_on_capital(w);
                new_game_step = 22;
                return;
            }
            if (!storm_path.empty() && !storm_seen) {
                raise_storms(w);
                new_game_step = 23;
                return;
            }
            press_game_button(w, 9);
            new_game_step = 20;
        } else if (new_game_step == 22 && players_screen) {
            check_capital(w);
            new_game_step = 4;
        } else if (new_game_step == 23 && players_screen) {
            check_storms(w);
            new_game_step = 4;
        } else if (new_game_step == 20 && players_screen && w.temporarily_hiding_units) {
            units_hidden_seen = w.game_menu_buttons_offset == 3;
            press_game_button(w, 9);
            new_game_step = 21;
        } else if (new_game_step == 21 && players_screen && !w.temporarily_hiding_units) {
            units_shown_again = w.game_menu_buttons_offset != 3;
            press_game_button(w, 1);
            new_game_step = 10;
        }
    }
    // The view moved, as the map overview's click moves it, onto the player's capital, where its garrison
    // stands under the capital's name; the text checks look at the name there (it must be written, in
    // letters large enough, clear of the garrison's strength plate).
    qz7::MapPosition capital{-1, -1};
    int32_t offset_before_x = 0, offset_before_y = 0;
    void centre_on_capital(qz7::MainWindow& w) {
        const qz7::Campaign& c = *w.game->campaign;
        for (int32_t y = 0; y < c.text_map->height(); ++y)
            for (int32_t x = 0; x < c.text_map->width(); ++x)
                if (const qz7::Ref<qz7::MapText>& t = c.text_map->item(x, y); t && t->text == "BERLIN") capital = {x, y};
        offset_before_x = w.map_offset_x;
        offset_before_y = w.map_offset_y;
        if (watched_texts) {
            watched_texts->take_written_on_map();
            watched_texts->forget_map_names();
        }
        if (capital.x >= 0) w.center_map_on_map_position(capital, true);
    }
    void check_capital(qz7::MainWindow& w) {
        capital_name_seen = true;
        const gfx::Bitmap shot = backend->screenshot();
        save_png(capital_name_path, shot);
        const qz7::Campaign& c = *w.game->campaign;
        const bool garrison = capital.x >= 0 && c.unit_map->item(capital) && !w.strength_plates_on_map_surface.empty();
        const bool written = watched_texts && watched_texts->take_written_on_map().count("BERLIN") > 0;
        // Every name written in the view shows whole on the screen, the capital's over its garrison too.
        bool shown = true;
        if (watched_texts)
            for (const auto& [name, share] : watched_texts->hidden_on_screen(w, shot)) {
                std::fprintf(stderr, "capital: the name %s shows %d %% of its letters on the screen\n", name.c_str(),
                             share);
                shown = false;
            }
        capital_name_ok = garrison && written && shown;
        if (!capital_name_ok)
            std::fprintf(stderr, "capital: the name %s written, the garrison and its plate %s shown\n",
                         written ? "is" : "is not", garrison ? "are" : "are not");
        w.map_offset_x = offset_before_x;
        w.map_offset_y = offset_before_y;
        w.draw_map_layers_on_background();
        w.draw_map_to_screen();
    }
    // The storm at sea: every weather zone that holds an open sea tile of the view gets storms, its
    // earlier sea condition kept, and the map is composed again.
    std::vector<std::pair<int32_t, int32_t>> calm_seas;  // zone number, its sea condition before
    void raise_storms(qz7::MainWindow& w) {
        qz7::Campaign& c = *w.game->campaign;
        const int x1 = std::min(w.map_offset_x + w.max_visible_horizontal_tiles() - 1, w.map_width - 1);
        const int y1 = std::min(w.map_offset_y + w.max_visible_vertical_tiles() - 1, w.map_height - 1);
        for (int y = w.map_offset_y; y <= y1; ++y)
            for (int x = w.map_offset_x; x <= x1; ++x) {
                const qz7::Ref<qz7::Tile>& t = c.tile_map->item(x, y);
                const int32_t zone = c.weather_map->item(x, y);
                if (!t || t->country_id != 0 || t->edge_id != 0 || zone == 0) continue;
                if (std::any_of(calm_seas.begin(), calm_seas.end(), [&](const auto& z) { return z.first == zone; }))
                    continue;
                qz7::Weather& weather = *c.weather_zone_list->i_th(zone);
                calm_seas.emplace_back(zone, weather.sea);
                weather.sea = 1;
            }
        w.draw_map_layers_on_background();
        w.draw_map_to_screen();
    }
    // Each open sea tile of the view with nothing on it, well inside the view, must show its storm
    // frame's lightning and cloud; at least two such tiles are wanted. The picture is kept, the seas
    // calmed again and the map composed as before.
    void check_storms(qz7::MainWindow& w) {
        storm_seen = true;
        const gfx::Bitmap shot = backend->screenshot();
        save_png(storm_path, shot);
        const gfx::Bitmap sheet = gfx::load_image_file("Bitmaps\\storm_sprites.bmp");
        const qz7::Campaign& c = *w.game->campaign;
        const gfx::ColorRef key = sheet.pixel(0, 0) & 0xFFFFFF;
        int candidates = 0, shown = 0;
        const int x1 = std::min(w.map_offset_x + w.max_visible_horizontal_tiles() - 2, w.map_width - 2);
        const int y1 = std::min(w.map_offset_y + w.max_visible_vertical_tiles() - 2, w.map_height - 2);
        for (int y = w.map_offset_y + 1; y <= y1; ++y)
            for (int x = w.map_offset_x + 1; x <= x1; ++x) {
                const qz7::Ref<qz7::Tile>& t = c.tile_map->item(x, y);
                if (!t || t->country_id != 0 || t->edge_id != 0 || c.weather_map->item(x, y) == 0) continue;
                if (c.unit_map->item(x, y) || c.resource_map->item(x, y) || c.text_map->item(x, y)) continue;
                ++candidates;
                const qz7::SpriteFrame* f = qz7::sheet_frame(w.storm_sprite_array, t->index > 72 ? t->index - 72 : 1);
                if (!f) continue;
                const int left = w.map_rect.left + 64 * (x - w.map_offset_x) - 64;
                const int top = w.map_rect.top + 64 * (y - w.map_offset_y) + (x % 2 ? 32 : 0) - 32;
                int samples = 0, matching = 0;
                for (int fy = 0; fy < 64; ++fy)
                    for (int fx = 0; fx < 128; ++fx) {
                        const gfx::ColorRef want = sheet.pixel(f->source_x + fx, f->source_y + fy) & 0xFFFFFF;
                        if (want == key) continue;
                        ++samples;
                        matching += (shot.pixel(left + fx, top + fy) & 0xFFFFFF) == want;
                    }
                // The grid and the rivers' mouths may cross a frame; most of it must be seen.
                if (samples > 0 && matching * 4 >= samples * 3) ++shown;
            }
        storm_ok = w.game->options->weather && shown >= 2;
        if (!storm_ok)
            std::fprintf(stderr, "storms: %d of %d open sea tiles show the storm frame (weather %s)\n", shown,
                         candidates, w.game->options->weather ? "on" : "off");
        for (const auto& [zone, sea] : calm_seas) c.weather_zone_list->i_th(zone)->sea = sea;
        w.draw_map_layers_on_background();
        w.draw_map_to_screen();
    }
    // The border frame of the chosen style along the NE side of land tiles whose NE neighbour is
    // another country's land, where nothing stands on either tile: at least two such tiles show it.
    bool check_borders(qz7::MainWindow& w) {
        const gfx::Bitmap shot = backend->screenshot();
        const gfx::Bitmap sheet = gfx::load_image_file("Bitmaps\\border_sprites.bmp");
        const qz7::Campaign& c = *w.game->campaign;
        if (!w.borders || !w.border_sprite_array) {
            std::fprintf(stderr, "borders are off\n");
            return false;
        }
        const qz7::SpriteFrame& f = w.border_sprite_array->item(10 * w.border_style + 1);
        const gfx::ColorRef key = sheet.pixel(0, 0) & 0xFFFFFF;
        auto empty = [&](int x, int y) {
            return !c.unit_map->item(x, y) && !c.resource_map->item(x, y) && !c.text_map->item(x, y) &&
                   !c.symbol_map->item(x, y);
        };
        int candidates = 0, shown = 0;
        const int x1 = std::min(w.map_offset_x + w.max_visible_horizontal_tiles() - 2, w.map_width - 2);
        const int y1 = std::min(w.map_offset_y + w.max_visible_vertical_tiles() - 2, w.map_height - 1);
        for (int y = w.map_offset_y + 2; y <= y1 && shown < 2; ++y)
            for (int x = w.map_offset_x + 1; x <= x1 && shown < 2; ++x) {
                const int nx = x + 1, ny = x % 2 == 0 ? y - 1 : y;
                const qz7::Tile& t = *c.tile_map->item(x, y);
                const qz7::Tile& n = *c.tile_map->item(nx, ny);
                if (t.country_id == 0 || n.country_id == 0 || t.country_id == n.country_id) continue;
                if (!(t.edge_id >> 16 & 1) || !(n.edge_id >> 18 & 1) || !empty(x, y) || !empty(nx, ny)) continue;
                ++candidates;
                // Client point of the tile's corner: the view's corner shows the centre of the first tile.
                const int left = w.map_rect.left + 64 * (x - w.map_offset_x) - 64;
                const int top = w.map_rect.top + 64 * (y - w.map_offset_y) + (x % 2 ? 32 : 0) - 32;
                int samples = 0, matching = 0;
                for (int fy = 4; fy < 28; ++fy)
                    for (int fx = 72; fx < 120; ++fx) {
                        const gfx::ColorRef want = sheet.pixel(f.source_x + fx, f.source_y + fy) & 0xFFFFFF;
                        if (want == key) continue;
                        ++samples;
                        matching += (shot.pixel(left + fx, top + fy) & 0xFFFFFF) == want;
                    }
                if (samples > 0 && matching * 2 >= samples) ++shown;
            }
        if (shown < 2)
            std::fprintf(stderr, "borders: %d of %d border tiles show the border frame\n", shown, candidates);
        return shown >= 2;
    }
    // A unit of the player and an empty tile in its range, both well inside the view.
    bool choose_unit_and_tile(qz7::MainWindow& w) {
        qz7::Game& g = *w.game;
        const gfx::Rect view{w.game_rect.left + 40, w.game_rect.top + 40, w.game_rect.right - 40,
                             w.game_rect.bottom - 40};
        const auto on_view = [&](const qz7::MapPosition& p) {
            const std::optional<gfx::Point> c = w.mouse_map_position(p);
            return c && qz7::MainWindow::mouse_on_rect(view, c->x, c->y);
        };
        for (int32_t x = w.map_offset_x; x < w.map_offset_x + w.max_visible_horizontal_tiles(); ++x)
            for (int32_t y = w.map_offset_y; y < w.map_offset_y + w.max_visible_vertical_tiles(); ++y) {
                const qz7::MapPosition p{x, y};
                if (x >= w.map_width || y >= w.map_height || !on_view(p)) continue;
                const qz7::Ref<qz7::Unit> u = g.unit_at(p);
                if (!u || !g.friendly_unit(u) || u->type_id != qz7::Game::land_type_id ||
                    u->action_points < 2 || u->id == qz7::Game::hq_id)
                    continue;
                const auto range =
                    g.calculate_unit_movement_range_list(u, p, qz7::make_ref<qz7::PositionList>());
                for (const auto& e : *range) {
                    const qz7::MapPosition q = e->node2;
                    if (q == p || g.has_unit(q) || g.has_resource(q) || !on_view(q) || e->weight < 1.0f)
                        continue;
                    // Beside an enemy the fog half hides, the move could not be taken back.
                    if (g.options->fog_of_war &&
                        (g.adjacent_hidden_unit(q, u->type_id, 1) || g.adjacent_hidden_unit(q, u->type_id, 2)))
                        continue;
                    unit_from = p;
                    unit_to = q;
                    return true;
                }
            }
        return false;
    }
    // The pixels that differ between two pictures in the box around a tile's centre.
    static int changed_around(const gfx::Bitmap& a, const gfx::Bitmap& b, gfx::Point c) {
        int changed = 0;
        for (int y = c.y - 20; y < c.y + 20; ++y)
            for (int x = c.x - 20; x < c.x + 20; ++x)
                if ((a.pixel(x, y) & 0xFFFFFF) != (b.pixel(x, y) & 0xFFFFFF)) ++changed;
        return changed;
    }
    // Select a unit, check and keep its picture, move it, check it arrived; then the turn ends as before.
    void drive_unit_move(qz7::MainWindow& w) {
        if (ui::windows().modal()) return;
        if (new_game_step == 40) {
            if (!choose_unit_and_tile(w)) {
                std::fprintf(stderr,
                             "select unit: no unit of the player with an empty tile in reach on the view\n");
                new_game_step = qz7::smoke::kPlayersScreenStep;
                return;
            }
            before_selection = backend->screenshot();
            const gfx::Point c = *w.mouse_map_position(unit_from);
            click(c.x, c.y);
            new_game_step = 41;
        } else if (new_game_step == 41) {
            const gfx::Bitmap shot = backend->screenshot();
            const gfx::Point c = *w.mouse_map_position(unit_from);
            const int changed = changed_around(before_selection, shot, c);
            unit_selected_ok = w.unit_position_selected && w.selected_unit_is_moveable &&
                               w.last_unit_position_selected == unit_from && changed >= 40;
            if (!unit_selected_ok)
                std::fprintf(
                    stderr, "select unit (%d,%d): selected %d moveable %d, %d pixels of its tile changed\n",
                    unit_from.x, unit_from.y, w.unit_position_selected, w.selected_unit_is_moveable, changed);
            save_png(unit_screenshot_path, shot);
            before_selection = shot;
            const gfx::Point t = *w.mouse_map_position(unit_to);
            click(t.x, t.y);
            new_game_step = 42;
        } else if (new_game_step == 42) {
            if (!w.unit_moved) return;
            const gfx::Bitmap shot = backend->screenshot();
            const qz7::Ref<qz7::Unit> arrived = w.game->unit_at(unit_to);
            const gfx::Point t = *w.mouse_map_position(unit_to);
            const gfx::ColorRef centre = shot.pixel(t.x, t.y) & 0xFFFFFF;
            const gfx::ColorRef composed = w.client_buffer_dc->target().pixel(t.x, t.y) & 0xFFFFFF;
            unit_moved_ok =
                arrived && !w.game->unit_at(unit_from) && changed_around(before_selection, shot, t) >= 40;
            // The unit box describes the unit as the move leaves it: its action points line is not the
            // one it showed when the unit was selected.
            const gfx::Rect points = w.unit_text_rect(4);
            int box_changed = 0;
            for (int y = points.top; y < points.bottom; ++y)
                for (int x = points.left; x < points.right; ++x)
                    if ((before_selection.pixel(x, y) & 0xFFFFFF) != (shot.pixel(x, y) & 0xFFFFFF)) ++box_changed;
            if (box_changed < 10) {
                std::fprintf(stderr, "move: the unit box's action points line is unchanged after the move (%d pixels)\n",
                             box_changed);
                unit_moved_ok = false;
            }
            if (!unit_moved_ok)
                std::fprintf(stderr, "move (%d,%d) to (%d,%d): arrived %d, centre 0x%06x, buffer 0x%06x\n",
                             unit_from.x, unit_from.y, unit_to.x, unit_to.y, static_cast<bool>(arrived),
                             centre, composed);
            // Undo (the first game-menu button while a move is open) takes the move back; a click on a tile
            // the unit cannot reach then lets go of it, and the game menu shows End turn again.
            press_game_button(w, 1);
            new_game_step = 43;
        } else if (new_game_step == 43) {
            if (w.unit_moved || !w.unit_position_selected) return;
            if (w.game->unit_at(unit_to) || !w.game->unit_at(unit_from)) {
                std::fprintf(stderr, "undo: the unit is not back at (%d,%d)\n", unit_from.x, unit_from.y);
                unit_moved_ok = false;
            }
            const std::optional<qz7::MapPosition> away = tile_out_of_reach(w);
            if (away)
                click_tile(w, *away);
            else
                std::fprintf(stderr, "select unit: no tile out of the unit's reach on the view\n");
            new_game_step = 44;
        } else if (new_game_step == 44) {
            if (w.unit_position_selected) return;
            new_game_step = qz7::smoke::kPlayersScreenStep;
        }
    }
    void click_tile(qz7::MainWindow& w, const qz7::MapPosition& p) {
        const gfx::Point c = *w.mouse_map_position(p);
        click(c.x, c.y);
    }
    // An empty tile of the view outside the selected unit's range.
    std::optional<qz7::MapPosition> tile_out_of_reach(qz7::MainWindow& w) {
        qz7::Game& g = *w.game;
        for (int32_t x = w.map_offset_x + 1; x < w.map_offset_x + w.max_visible_horizontal_tiles() - 1; ++x)
            for (int32_t y = w.map_offset_y + 1; y < w.map_offset_y + w.max_visible_vertical_tiles() - 1;
                 ++y) {
                const qz7::MapPosition p{x, y};
                if (x >= w.map_width || y >= w.map_height || g.has_unit(p) || g.has_resource(p) ||
                    g.edge_list_has_map_position(w.unit_movement_list, p) || !w.mouse_map_position(p))
                    continue;
                return p;
            }
        return std::nullopt;
    }
    // The research dialog over the game: a category the selected major can fund, its up arrow, "yes",
    // the figures after the purchase and the picture, then the close button.
    void drive_research(qz7::MainWindow& w, ui::Window* modal, bool players_screen) {
        auto* d = dynamic_cast<qz7::ResearchDialog*>(modal);
        const bool dialog_up = d && d->painted && d->client_dc && d->client_width() > 1;
        if (new_game_step == 50 && dialog_up) {
            if (d->major_country_list.is_empty()) {
                std::fprintf(stderr, "research: the dialog lists no major\n");
                new_game_step = 52;
                return;
            }
            qz7::Country& c = *w.game->country(d->last_major_selected);
            const qz7::Research& r = *c.research;
            for (int32_t k = 1; k <= 20 && !research_category; ++k) {
                const int32_t i = k - 1, price = r.cost_array->item(i);
                if (r.chit_array->item(i) != r.max_chits_array->item(i) &&
                    r.level_array->item(i) != r.max_level_array->item(i) && price <= c.mpp &&
                    r.total_chit_cost() + price <= r.max_mpp)
                    research_category = k, research_price = price;
            }
            if (!research_category) {
                std::fprintf(stderr, "research: no category can be funded\n");
                new_game_step = 52;
                return;
            }
            research_chits = r.chit_array->item(research_category - 1);
            research_mpp = c.mpp;
            const gfx::Rect up = d->up_arrow_rect(research_category);
            click((up.left + up.right) / 2, (up.top + up.bottom) / 2);
            new_game_step = 51;
        } else if (new_game_step == 51) {
            auto* box = dynamic_cast<qz7::QuestionMessageDialog*>(modal);
            if (!box || !box->client_dc || !box->dialog_bitmap || box->client_width() <= 1) return;
            research_ok = box->title == w.localized_text("#GAME_RESEARCH_TEXT_4=");
            const gfx::Rect yes = box->yes_button_rect();
            click((yes.left + yes.right) / 2, (yes.top + yes.bottom) / 2);
            new_game_step = 52;
        } else if (new_game_step == 52 && dialog_up) {
            // A few ticks for the repaint after the box.
            if (++research_ticks < 3) return;
            if (research_category) {
                const qz7::Country& c = *w.game->country(d->last_major_selected);
                const bool paid = c.research->chit_array->item(research_category - 1) == research_chits + 1 &&
                                  c.mpp == research_mpp - research_price;
                if (!paid) std::fprintf(stderr, "research: the chit was not bought and paid for\n");
                const gfx::Bitmap shot = backend->screenshot();
                const gfx::Bitmap skin = gfx::load_image_file(w.side_interface_file("research_dialog.bmp"));
                const bool skin_shown = (shot.pixel(d->x0() + 4, d->y0() + 4) & 0xFFFFFF) == (skin.pixel(4, 4) & 0xFFFFFF);
                if (!skin_shown) std::fprintf(stderr, "research: the dialog's skin is not on the screen\n");
                research_ok = research_ok && paid && skin_shown;
                save_png(research_screenshot_path, shot);
            }
            // The research table over the dialog, its picture kept beside the dialog's.
            const gfx::Rect table = d->research_table_button_rect();
            click((table.left + table.right) / 2, (table.top + table.bottom) / 2);
            research_ticks = 0;
            new_game_step = 54;
        } else if (new_game_step == 54) {
            auto* t = dynamic_cast<qz7::ResearchTableDialog*>(ui::windows().modal());
            if (!t || !t->client_dc || t->client_width() <= 1 || ++research_ticks < 3) return;
            std::string path = research_screenshot_path;
            path.insert(path.size() - 4, "_table");
            save_png(path, backend->screenshot());
            const gfx::Rect close = t->close_button_rect();
            click((close.left + close.right) / 2, (close.top + close.bottom) / 2);
            new_game_step = 55;
        } else if (new_game_step == 55 && dialog_up) {
            const gfx::Rect close = d->close_button_rect();
            click((close.left + close.right) / 2, (close.top + close.bottom) / 2);
            new_game_step = 53;
        } else if (new_game_step == 53 && players_screen) {
            new_game_step = qz7::smoke::kPlayersScreenStep;
        }
    }
    // The driver's input and pictures, for the steps kept in files of their own.
    // What the runs of a unit's menu are lent.
    qz7::smoke::ContextMenuSteps::Hooks menu_hooks() {
        return {[this](int x, int y) { click(x, y); }, [this] { return backend->sdl_window(); },
                [this] { return backend->screenshot(); }, &Driver::save_png,
                [this](qz7::MainWindow& mw, int b) { press_game_button(mw, b); }};
    }
    qz7::smoke::DriverHands hands() {
        return {[this](SDL_Keycode c, SDL_Scancode s) { ctrl_key(c, s); },
                [this](SDL_Keycode c, SDL_Scancode s, const char* text) { key(c, s, text); },
                [this](int x, int y) { click(x, y); },
                [this](int x, int y) { move(x, y); }, [this]() { return backend->screenshot(); },
                [](const std::string& path, const gfx::Bitmap& shot) { save_png(path, shot); },
                [this](qz7::MainWindow& w, int place) { press_game_button(w, place); }};
    }
    void ctrl_key(SDL_Keycode code, SDL_Scancode scancode) {
        auto send = [&](Uint32 type, SDL_Keycode sym, SDL_Scancode sc) {
            SDL_Event e{};
            e.type = type;
            e.key.windowID = SDL_GetWindowID(backend->sdl_window());
            e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.key.keysym.sym = sym;
            e.key.keysym.scancode = sc;
            e.key.keysym.mod = KMOD_LCTRL;
            SDL_PushEvent(&e);
        };
        send(SDL_KEYDOWN, SDLK_LCTRL, SDL_SCANCODE_LCTRL);
        send(SDL_KEYDOWN, code, scancode);
        send(SDL_KEYUP, code, scancode);
        send(SDL_KEYUP, SDLK_LCTRL, SDL_SCANCODE_LCTRL);
    }
    // False while a message that is to be kept has not been up long enough.
    bool keep_event_picture(const qz7::SplashMessageDialog& message) {
        for (EventPicture& p : event_pictures) {
            if (events_folder.empty() || p.saved || message.message.rfind(p.prefix, 0) != 0) continue;
            if (++event_ticks_seen < 3) return false;
            save_png(events_folder + "/" + p.file, backend->screenshot());
            p.saved = true;
            event_ticks_seen = 0;
        }
        return true;
    }
    // The Christmas truce, III and IV Corps of the BEF and the Ottoman Empire's entry come due on the
    // first turn, certain to fire at its end.
    static void bring_events_forward(qz7::Campaign& c) {
        auto forward = [&c](const auto& list, const std::string& name) {
            for (const auto& e : *list)
                if (e->name == name) {
                    e->date = c.date;
                    e->trigger = 100;
                    return e;
                }
            std::fprintf(stderr, "no event \"%s\" in the campaign\n", name.c_str());
            return std::remove_cvref_t<decltype(list->first())>();
        };
        forward(c.popup_event_list, "The Christmas truce");
        forward(c.war_entry_event_list, "The Ottoman Empire enters the war");
        const auto third = forward(c.unit_event_list, "III Corps of the BEF");
        const auto fourth = forward(c.unit_event_list, "IV Corps of the BEF");
        // III Corps lands two rows south of Ostend, so that the message about IV Corps, over the middle
        // of the map there, leaves III Corps in view below it.
        if (third && fourth) third->map_position = {fourth->map_position.x, fourth->map_position.y + 2};
    }
    void press_game_button(qz7::MainWindow& w, int place) {
        const gfx::Rect b = w.game_menu_button_rect(place);
        click((b.left + b.right) / 2, (b.top + b.bottom) / 2);
    }
    // The date as the screen shows it: white letters in the date line of the date box.
    bool check_date_shown(qz7::MainWindow& w) {
        const gfx::Bitmap shot = backend->screenshot();
        const gfx::Rect r = w.date_text_rect();
        int text_pixels = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                if ((shot.pixel(x, y) & 0xFFFFFF) == 0xFFFFFF) ++text_pixels;
        if (text_pixels < 20) std::fprintf(stderr, "the next turn's date is not shown (%d white pixels)\n", text_pixels);
        return text_pixels >= 20;
    }
    // The map view holds the composed map, the date box and the button column their pictures.
    // The side that moves second starts where the war opens, whatever the computer's half showed last.
    static bool opening_position_in_view(qz7::MainWindow& w) {
        const qz7::MapPosition c = w.game->campaign->center_position;
        const bool seen = c.x >= w.map_offset_x && c.x < w.map_offset_x + w.max_visible_horizontal_tiles() &&
                          c.y >= w.map_offset_y && c.y < w.map_offset_y + w.max_visible_vertical_tiles();
        if (!seen)
            std::fprintf(stderr, "the first Allied screen shows (%d,%d) at its corner, not the opening (%d,%d)\n",
                         w.map_offset_x, w.map_offset_y, c.x, c.y);
        return seen;
    }
    void check_game_screen(qz7::MainWindow& w) {
        const gfx::Bitmap shot = backend->screenshot();
        save_png(game_screenshot_path, shot);
        const gfx::Bitmap& buffer = w.client_buffer_dc->target();
        const gfx::Rect g = w.game_rect;
        game_screen_ok = shot.width() == w.client_rect().width();
        gfx::Point key_at;
        if (const int keyed = key_colour_pixels(shot, key_at); keyed > 0) {
            std::fprintf(stderr, "the game screen shows the key colour at %d pixels, the first at (%d, %d)\n", keyed,
                         key_at.x, key_at.y);
            game_screen_ok = false;
        }
        std::set<gfx::ColorRef> colours;
        for (int y = g.top + 5; y < g.bottom; y += 37)
            for (int x = g.left + 5; x < g.right; x += 41) {
                const gfx::ColorRef got = shot.pixel(x, y) & 0xFFFFFF, want = buffer.pixel(x, y) & 0xFFFFFF;
                colours.insert(got);
                if (got != want) {
                    std::fprintf(stderr, "game screen at (%d,%d): 0x%06x, the composed map 0x%06x\n", x, y, got, want);
                    game_screen_ok = false;
                }
            }
        if (colours.size() < 8) {
            std::fprintf(stderr, "the map view shows only %zu colours\n", colours.size());
            game_screen_ok = false;
        }
        // Each button of the column shows its frame of the button sheet: normal, or disabled.
        const gfx::Bitmap sheet = gfx::load_image_file(w.side_interface_file("game_menu_buttons.bmp"));
        for (int place = 1; place <= 14; ++place) {
            const gfx::Rect b = w.game_menu_button_rect(place);
            const int state = w.game_menu_button_states.item(place) == 4 ? 4 : 1;
            const qz7::SpriteFrame& f = w.game_menu_buttons_sprite_array->item(state + 4 * place);
            for (auto [dx, dy] : {std::pair{10, 10}, std::pair{24, 21}, std::pair{38, 30}}) {
                const gfx::ColorRef got = shot.pixel(b.left + dx, b.top + dy) & 0xFFFFFF;
                const gfx::ColorRef want = sheet.pixel(f.source_x + dx, f.source_y + dy) & 0xFFFFFF;
                if (got != want) {
                    std::fprintf(stderr, "game-menu button %d at (%d,%d): 0x%06x, expected 0x%06x\n", place, dx, dy,
                                 got, want);
                    game_screen_ok = false;
                }
            }
        }
        if (!check_date_shown(w)) game_screen_ok = false;
    }
    // One step per tick while the dialogs of a new game are up: each is looked at once painted.
    void drive_new_game(qz7::MainWindow& w) {
        ui::Window* modal = ui::windows().modal();
        if (new_game_step == 1) {
            auto* d = dynamic_cast<qz7::SelectCampaignDialog*>(modal);
            if (!d || !(d->painted || victory.returned())) return;
            const gfx::Bitmap shot = backend->screenshot();
            save_png(select_screenshot_path, shot);
            const gfx::Bitmap skin = gfx::load_image_file("Interface\\select_campaign_dialog.bmp");
            const bool skin_ok = (shot.pixel(d->x0() + 4, d->y0() + 4) & 0xFFFFFF) == (skin.pixel(4, 4) & 0xFFFFFF);
            int europe = 0;
            for (size_t i = 0; i < d->campaign_name_list.size(); ++i)
                if (d->campaign_name_list[i] == "Europe 1914") europe = static_cast<int>(i) + 1;
            if (!skin_ok || europe == 0) {
                std::fprintf(stderr, "campaign selection: skin %d, \"Europe 1914\" listed at %d\n", skin_ok, europe);
                new_game_step = 6;
                d->end_dialog(2);
                return;
            }
            if (d->last_item_selected == europe && victory.start(*d, new_game_step, hands())) return;
            const gfx::Rect row = d->highlight_box_rect();
            click(row.left + 60, row.top + (europe - 1) * qz7::SelectCampaignDialog::kRowHeight + 10);
            const gfx::Rect start = d->left_button_rect();
            click((start.left + start.right) / 2, (start.top + start.bottom) / 2);
            new_game_step = 2;
        } else if (new_game_step == 2) {
            auto* d = dynamic_cast<qz7::ChooseSideDialog*>(modal);
            if (!d || !d->client_dc || d->client_width() <= 1) return;
            save_png(side_screenshot_path, backend->screenshot());
            const gfx::Rect side = allied_side ? d->allied_button_rect() : d->axis_button_rect();
            click((side.left + side.right) / 2, (side.top + side.bottom) / 2);
            new_game_step = 3;
        } else if (new_game_step == 3) {
            auto* d = dynamic_cast<qz7::OptionsDialog*>(modal);
            if (!d || !d->painted) return;
            const gfx::Bitmap shot = backend->screenshot();
            save_png(options_screenshot_path, shot);
            // The art's key colour is never meant to reach the screen: a switch drawn opaque over the
            // panel must not show a magenta margin.
            for (int y = 0; y < shot.height() && !key_colour_seen; ++y)
                for (int x = 0; x < shot.width() && !key_colour_seen; ++x)
                    if ((shot.pixel(x, y) & 0xFFFFFF) == 0xFF00FF) {
                        std::fprintf(stderr, "options dialog: the key colour shows at (%d, %d)\n", x, y);
                        key_colour_seen = true;
                    }
            // Each option's label ends clear of the frame of the dialog's panel.
            for (int32_t n = 1; n <= 14; ++n) {
                const std::string label = " " + w.localized_text("#OPTIONS_TEXT_" + std::to_string(n) + "=");
                const int end = d->option_text_rect(n).left + qz7::smoke::text_width(qz7::Fonts::arial_14_semibold_font(), label);
                const int frame = d->x0() + d->skin_width() - qz7::smoke::kPanelInset - qz7::smoke::kPanelRoom;
                if (end > frame) {
                    std::fprintf(stderr, "options dialog: \"%s\" ends at %d, the panel's frame at %d\n", label.c_str(),
                                 end, frame + qz7::smoke::kPanelRoom);
                    options_label_cut = true;
                }
            }
            const gfx::Rect close = d->close_button_rect();
            click((close.left + close.right) / 2, (close.top + close.bottom) / 2);
            new_game_step = 4;
        }
        (void)w;
    }
    void ask_question(qz7::MainWindow& w) {
        question_open = true;
        qz7::QuestionMessageMainDialog& box = w.question_message_main_dialog();
        box.activate_dialog(w, qz7::white, w.localized_text("#QUIT_TEXT_1="), "", "", w.localized_text("#QUIT_TEXT_2="));
        question_open = false;
        question_result = box.result_id();
        if (question_result != 7) {
            std::fprintf(stderr, "the quit question ended with %d, expected 7 (no)\n", question_result);
            question_ok = false;
        }
    }
    void drive_question(qz7::MainWindow& w) {
        qz7::QuestionMessageMainDialog& box = w.question_message_main_dialog();
        if (!box.client_dc || box.client_width() <= 1 || !box.dialog_bitmap) return;  // not painted yet
        const gfx::Rect no = box.no_button_rect();
        const int cx = (no.left + no.right) / 2, cy = (no.top + no.bottom) / 2;
        if (question_step == 0) {
            move(cx, cy);
            question_step = 1;
        } else if (question_step == 1 && box.last_button_highlighted == 1) {
            check_question(box);
            click(cx, cy);
            question_step = 2;
        }
    }
    // Three pixels of the skin's frame and the highlighted look of "no", against the program's files.
    void check_question(qz7::QuestionMessageMainDialog& box) {
        const gfx::Bitmap shot = backend->screenshot();
        save_png(question_screenshot_path, shot);
        const gfx::Bitmap skin = gfx::load_image_file("Interface\\yes_no_message_dialog_1.bmp");
        const gfx::Bitmap sheet = gfx::load_image_file("Interface\\small_menu_buttons.bmp");
        question_ok = skin.width() == box.skin_width() && skin.height() == box.skin_height();
        const int w = skin.width(), h = skin.height();
        struct Probe {
            int x, y;
            gfx::ColorRef want;
        } probes[] = {{box.x0() + 4, box.y0() + 4, skin.pixel(4, 4)},
                      {box.x0() + w - 5, box.y0() + 4, skin.pixel(w - 5, 4)},
                      {box.x0() + 4, box.y0() + h - 5, skin.pixel(4, h - 5)},
                      // Frame 2 where the button under the mouse shows its face beside its caption.
                      {box.no_button_rect().left + 4, box.no_button_rect().top + 4, sheet.pixel(100 + 4, 4)}};
        for (const Probe& p : probes) {
            const gfx::ColorRef got = shot.pixel(p.x, p.y) & 0xFFFFFF;
            if (got != (p.want & 0xFFFFFF)) {
                std::fprintf(stderr, "question box at (%d,%d): 0x%06x, expected 0x%06x\n", p.x, p.y, got,
                             p.want & 0xFFFFFF);
                question_ok = false;
            }
        }
        // The question's line keeps clear of the frame of the box's panel.
        const int line = qz7::smoke::text_width(qz7::Fonts::arial_14_semibold_font(), box.message_3);
        const int room = w - 2 * (qz7::smoke::kPanelInset + qz7::smoke::kPanelRoom);
        if (line > room) {
            std::fprintf(stderr, "question box: the question is %d pixels wide, the panel has room for %d\n", line,
                         room);
            question_ok = false;
        }
    }
    static void save_png(const std::string& path, const gfx::Bitmap& shot) {
        if (watched_texts) watched_texts->look();
        if (path.empty()) return;
        gfx::Point key_at;
        if (const int keyed = key_colour_pixels(shot, key_at); keyed > 0) {
            std::fprintf(stderr, "%s: the key colour shows at %d pixels, the first at (%d, %d)\n", path.c_str(), keyed,
                         key_at.x, key_at.y);
            ++key_coloured_pictures;
        }
        const auto bytes = qz7::assetgen::encode_png_file(shot);
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    void move(int x, int y) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.windowID = SDL_GetWindowID(backend->sdl_window());
        e.motion.x = x;
        e.motion.y = y;
        SDL_PushEvent(&e);
    }
    void wheel(int notches) {
        SDL_Event e{};
        e.type = SDL_MOUSEWHEEL;
        e.wheel.windowID = SDL_GetWindowID(backend->sdl_window());
        e.wheel.y = notches;
        e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
        SDL_PushEvent(&e);
    }
    // Typed text, as the keyboard's layout gives it.
    void text(const char* typed) {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        e.text.windowID = SDL_GetWindowID(backend->sdl_window());
        SDL_strlcpy(e.text.text, typed, sizeof e.text.text);
        SDL_PushEvent(&e);
    }
    void key(SDL_Keycode code, SDL_Scancode scancode, const char* text = nullptr) {
        for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
            SDL_Event e{};
            e.type = type;
            e.key.windowID = SDL_GetWindowID(backend->sdl_window());
            e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.key.keysym.sym = code;
            e.key.keysym.scancode = scancode;
            SDL_PushEvent(&e);
            if (type == SDL_KEYDOWN && text) {
                SDL_Event t{};
                t.type = SDL_TEXTINPUT;
                t.text.windowID = SDL_GetWindowID(backend->sdl_window());
                SDL_strlcpy(t.text.text, text, sizeof t.text.text);
                SDL_PushEvent(&t);
            }
        }
    }
    // (x, y) in the program's picture; on a scaled full screen the renderer maps the window back.
    void warp(int x, int y) {
        if (SDL_Renderer* r = SDL_GetRenderer(backend->sdl_window())) {
            int wx = 0, wy = 0;
            SDL_RenderLogicalToWindow(r, static_cast<float>(x), static_cast<float>(y), &wx, &wy);
            x = wx, y = wy;
        }
        SDL_WarpMouseInWindow(backend->sdl_window(), x, y);
    }
    void click(int x, int y) {
        if (SDL_Renderer* r = SDL_GetRenderer(backend->sdl_window())) {
            int wx = 0, wy = 0;
            SDL_RenderLogicalToWindow(r, static_cast<float>(x), static_cast<float>(y), &wx, &wy);
            x = wx, y = wy;
        }
        SDL_Event move{};
        move.type = SDL_MOUSEMOTION;
        move.motion.windowID = SDL_GetWindowID(backend->sdl_window());
        move.motion.x = x;
        move.motion.y = y;
        SDL_PushEvent(&move);
        for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            SDL_Event e{};
            e.type = type;
            e.button.windowID = SDL_GetWindowID(backend->sdl_window());
            e.button.button = SDL_BUTTON_LEFT;
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.button.clicks = 1;
            e.button.x = x;
            e.button.y = y;
            SDL_PushEvent(&e);
        }
    }
};

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(
            stderr,
            "usage: qz7_smoke <program folder> [screenshot.png] [--question QUESTION.png] "
            "[--first-start DIALOG.png] [--full-screen] "
            "[--new-game SELECT.png OPTIONS.png [--allies] [--victory VICTORY.png] [--game GAME.png [--mpp MPP.png] "
            "[--purchase PURCHASE.png QUEUE.png] [--overlays] [--capital-name CAPITAL.png] [--town-names WEST.png EAST.png BALKANS.png] [--storm STORM.png] "
            "[--select-unit SELECTED.png] [--research RESEARCH.png] [--events FOLDER] [--territory "
            "SUMMARY.png] "
            "[--decision DECISION.png] [--map-overview MAP.png] [--war-map WARMAP.png] [--context-menu "
            "MENU.png] [--reinforce DIALOG.png] [--entrench DIALOG.png] [--unload UNLOADED.png] "
            "[--reports REPORTS.png] [--ai-view PICTURE.png] [--statistics STATS.png] [--save-load PROMPT.png LIST.png LOADED.png [--load-wheel WHEEL.png]] [--towns-taken SUMMARY.png] [--towns-lost SUMMARY.png] [--repeated-blow SUMMARY.png POPUP.png] "
            "[--zoom ZOOM2.png WARMAP.png] [--attack ATTACK.png] [--hud HUD.png] [--scroll SCROLLED.png] "
            "[--minimize RESTORED.png] [--hover-after-dialog] [--farewell CREDITS.png CLOSING.png] "
            "[--computer-turn TURN.png [--computer-buys BUY.png]] [--later-turn-hover HOVER.png] [--figure-click PICTURE.png] [--placement PLACE.png] [--front FRONT.png] [--front-balkans FRONT.png] [--front-east FRONT.png] [--peak-memory MB]]] "
            "[--settings SETTINGS.png]\n");
        return 2;
    }
    const fs::path source = fs::absolute(argv[1]);
    bool allied_side = false;
    std::string screenshot, question_screenshot, dialog_screenshot, select_screenshot, options_screenshot, side_screenshot,
        game_screenshot;
    std::string settings_screenshot, mpp_screenshot, purchase_screenshot, queue_screenshot, unit_screenshot,
        research_screenshot, events_folder, territory_screenshot, decision_screenshot, reports_screenshot, statistics_screenshot;
    std::string zoom2_screenshot, war_map_screenshot;
    std::string save_load_prompt, save_load_list, save_load_loaded, towns_taken_screenshot;
    std::string load_wheel_screenshot, towns_lost_screenshot, repeated_blow_summary, repeated_blow_popup;
    std::string hud_screenshot;
    std::string scroll_screenshot;
    std::string minimize_screenshot;
    std::string credits_screenshot, closing_screenshot;
    bool hover_after_dialog = false;
    std::string map_overview_screenshot;
    std::string war_map_dialog_screenshot;
    std::string context_menu_screenshot, reinforce_screenshot, entrench_screenshot, unload_screenshot;
    std::string ai_view_screenshot;
    std::string victory_screenshot;
    bool full_screen = false, overlays = false;
    std::string capital_name_screenshot, storm_screenshot;
    long peak_memory_mb = 0;
    std::string driver_attack_screenshot;
    std::string computer_turn_screenshot;
    int turn_waits = 0;
    std::string turn_wait_settings;
    std::string front_screenshot;
    std::vector<std::string> town_names_screenshots;
    bool front_balkans = false, front_east = false;
    std::string computer_buys_screenshot;
    std::string later_turn_hover_screenshot, figure_click_screenshot, placement_screenshot;
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--question" && i + 1 < argc)
            question_screenshot = fs::absolute(argv[++i]).string();
        else if (arg == "--first-start" && i + 1 < argc)
            dialog_screenshot = fs::absolute(argv[++i]).string();
        else if (arg == "--full-screen")
            full_screen = true;
        else if (arg == "--settings" && i + 1 < argc)
            settings_screenshot = fs::absolute(argv[++i]).string();
        else if (arg == "--game" && i + 1 < argc)
            game_screenshot = fs::absolute(argv[++i]).string();
        else if (arg == "--victory" && i + 1 < argc)
            victory_screenshot = fs::absolute(argv[++i]).string();
        else if (arg == "--mpp" && i + 1 < argc)
            mpp_screenshot = fs::absolute(argv[++i]).string();
        else if (arg == "--purchase" && i + 2 < argc) {
            purchase_screenshot = fs::absolute(argv[++i]).string();
            queue_screenshot = fs::absolute(argv[++i]).string();
        }
        else if (arg == "--select-unit" && i + 1 < argc)
            unit_screenshot = fs::absolute(argv[++i]).string();
        else if (arg == "--research" && i + 1 < argc)
            research_screenshot = fs::absolute(argv[++i]).string();
        else if (arg == "--hud" && i + 1 < argc)
            hud_screenshot = fs::absolute(argv[++i]).string();
        else if (arg == "--scroll" && i + 1 < argc)
            scroll_screenshot = fs::absolute(argv[++i]).string();
        else if (arg == "--hover-after-dialog")
            hover_after_dialog = true;
        else if (arg == "--minimize" && i + 1 < argc)
            minimize_screenshot = fs::absolute(argv[++i]).string();
        else if (arg == "--farewell" && i + 2 < argc) {
            credits_screenshot = fs::absolute(argv[++i]).string();
            closing_screenshot = fs::absolute(argv[++i]).string();
        }
        else if (arg == "--map-overview" && i + 1 < argc)
            map_overview_screenshot = fs::absolute(argv[++i]).string();
        else if (arg == "--war-map" && i + 1 < argc)
            war_map_dialog_screenshot = fs::absolute(argv[++i]).string();
        else if (arg == "--context-menu" && i + 1 < argc)
            context_menu_screenshot = fs::absolute(argv[++i]).string();
        else if (arg == "--reinforce" && i + 1 < argc)
            reinforce_screenshot = fs::absolute(argv[++i]).string();
        else if (arg == "--entrench" && i + 1 < argc)
            entrench_screenshot = fs::absolute(argv[++i]).string();
        else if (arg == "--unload" && i + 1 < argc)
            unload_screenshot = fs::absolute(argv[++i]).string();
        else if (arg == "--reports" && i + 1 < argc)
            reports_screenshot = fs::absolute(argv[++i]).string();
        else if (arg == "--ai-view" && i + 1 < argc)
            ai_view_screenshot = fs::absolute(argv[++i]).string();
        else if (arg == "--statistics" && i + 1 < argc)
            statistics_screenshot = fs::absolute(argv[++i]).string();
        else if (arg == "--towns-taken" && i + 1 < argc)
            towns_taken_screenshot = fs::absolute(argv[++i]).string();
        else if (arg == "--towns-lost" && i + 1 < argc)
            towns_lost_screenshot = fs::absolute(argv[++i]).string();
        else if (arg == "--repeated-blow" && i + 2 < argc) {
            repeated_blow_summary = fs::absolute(argv[++i]).string();
            repeated_blow_popup = fs::absolute(argv[++i]).string();
        }
        else if (arg == "--load-wheel" && i + 1 < argc)
            load_wheel_screenshot = fs::absolute(argv[++i]).string();
        else if (arg == "--save-load" && i + 3 < argc) {
            save_load_prompt = fs::absolute(argv[++i]).string();
            save_load_list = fs::absolute(argv[++i]).string();
            save_load_loaded = fs::absolute(argv[++i]).string();
        }
        else if (arg == "--events" && i + 1 < argc)
            events_folder = fs::absolute(argv[++i]).string();
        else if (arg == "--territory" && i + 1 < argc)
            territory_screenshot = fs::absolute(argv[++i]).string();
        else if (arg == "--decision" && i + 1 < argc)
            decision_screenshot = fs::absolute(argv[++i]).string();
        else if (arg == "--zoom" && i + 2 < argc) {
            zoom2_screenshot = fs::absolute(argv[++i]).string();
            war_map_screenshot = fs::absolute(argv[++i]).string();
        }
        else if (arg == "--attack" && i + 1 < argc)
            driver_attack_screenshot = fs::absolute(argv[++i]).string();
        else if (arg == "--overlays")
            overlays = true;
        else if (arg == "--storm" && i + 1 < argc)
            storm_screenshot = fs::absolute(argv[++i]).string();
        else if (arg == "--capital-name" && i + 1 < argc)
            capital_name_screenshot = fs::absolute(argv[++i]).string();
        else if (arg == "--turn-waits" && i + 2 < argc) {
            turn_waits = std::atoi(argv[++i]);
            turn_wait_settings = argv[++i];
        }
        else if (arg == "--computer-turn" && i + 1 < argc)
            computer_turn_screenshot = fs::absolute(argv[++i]).string();
        else if (arg == "--front" && i + 1 < argc)
            front_screenshot = fs::absolute(argv[++i]).string();
        else if (arg == "--front-balkans" && i + 1 < argc) {
            front_screenshot = fs::absolute(argv[++i]).string();
            front_balkans = true;
        } else if (arg == "--front-east" && i + 1 < argc) {
            front_screenshot = fs::absolute(argv[++i]).string();
            front_east = true;
        } else if (arg == "--town-names" && i + 3 < argc) {
            for (int k = 0; k < 3; ++k) town_names_screenshots.push_back(fs::absolute(argv[++i]).string());
        }
        else if (arg == "--computer-buys" && i + 1 < argc)
            computer_buys_screenshot = fs::absolute(argv[++i]).string();
        else if (arg == "--later-turn-hover" && i + 1 < argc)
            later_turn_hover_screenshot = fs::absolute(argv[++i]).string();
        else if (arg == "--placement" && i + 1 < argc)
            placement_screenshot = fs::absolute(argv[++i]).string();
        else if (arg == "--figure-click" && i + 1 < argc)
            figure_click_screenshot = fs::absolute(argv[++i]).string();
        else if (arg == "--peak-memory" && i + 1 < argc)
            peak_memory_mb = std::atol(argv[++i]);
        else if (arg == "--allies")
            allied_side = true;
        else if (arg == "--new-game" && i + 2 < argc) {
            select_screenshot = fs::absolute(argv[++i]).string();
            options_screenshot = fs::absolute(argv[++i]).string();
        }
        else if (arg == "--choose-side" && i + 1 < argc)
            side_screenshot = fs::absolute(argv[++i]).string();
        else
            screenshot = fs::absolute(arg).string();
    }
    const fs::path folder = fs::temp_directory_path() / ("qz7_smoke_" + std::to_string(::getpid()));
    fs::remove_all(folder);
    // A run the game ends on its fatal path, or a crash, leaves no copy of the program folder.
    qz7::testing::remove_at_process_end(folder.string());
    copy_program_folder(source, folder);
    fs::current_path(folder);
    qz7::add_program_icons();

    sdl::SdlBackend* backend = sdl::use_sdl_backend();
    if (!backend) {
        std::fprintf(stderr, "no display: %s\n", SDL_GetError());
        fs::current_path(fs::temp_directory_path());
        fs::remove_all(folder);
        return 77;
    }
    SDL_DisplayMode desktop;
    SDL_GetDesktopDisplayMode(0, &desktop);
    const fs::path ini = folder / "qz7.ini";
    // Every run that ends a turn watches the computer's turn too: quick, unshown but in the run that
    // looks at it, and without its messages unless the run checks one shown in that turn.
    if (turn_waits > 0) {
        // The settings the program comes with, but for those asked ("KEY=value,...", "-" for none).
        std::string rest = turn_wait_settings == "-" ? "" : turn_wait_settings;
        while (!rest.empty()) {
            const size_t comma = rest.find(',');
            const std::string item = rest.substr(0, comma);
            rest = comma == std::string::npos ? "" : rest.substr(comma + 1);
            const size_t eq = item.find('=');
            if (eq == std::string::npos) continue;
            set_setting(ini, "#" + item.substr(0, eq) + "=", item.substr(eq + 1));
        }
    } else {
        set_setting(ini, "#SHOW_MOVES=", computer_turn_screenshot.empty() ? "0" : "1");
        set_setting(ini, "#QUICK_ANIMATION=", "1");
        set_setting(ini, "#QUICK_LOGIC=", "1");
        set_setting(ini, "#MESSAGES_AI_TURN=", events_folder.empty() ? "0" : "1");
    }
    // The corps the computer buys arrives in the turn it is bought.
    if (!computer_buys_screenshot.empty() || !placement_screenshot.empty()) set_setting(ini, "#PRODUCTION_DELAY=", "0");
    if (full_screen) {
        // The screen the settings recorded, so that no set-up dialog comes first.
        set_setting(ini, "#ORIGINAL_SCREEN_WIDTH=", std::to_string(desktop.w));
        set_setting(ini, "#ORIGINAL_SCREEN_HEIGHT=", std::to_string(desktop.h));
        set_setting(ini, "#FULL_SCREEN=", "1");
    }
    qz7::MainWindow::sound_factory() = [](qz7::MainWindow& window, plat::ddraw::DirectX7&, const std::string& path) {
        return std::static_pointer_cast<qz7::SoundControl>(qz7::Sound::make(&window, path));
    };
    const uint32_t launched = tick_count();
    qz7::smoke::TextFit text_fit;
    text_fit.watch();
    watched_texts = &text_fit;
    Driver driver;
    driver.backend = backend;
    driver.screenshot_path = screenshot;
    driver.question_screenshot_path = question_screenshot;
    driver.dialog_screenshot_path = dialog_screenshot;
    driver.full_screen = full_screen;
    driver.select_screenshot_path = select_screenshot;
    driver.options_screenshot_path = options_screenshot;
    driver.side_screenshot_path = side_screenshot;
    driver.allied_side = allied_side;
    driver.settings_screenshot_path = settings_screenshot;
    driver.game_screenshot_path = game_screenshot;
    driver.mpp_screenshot_path = mpp_screenshot;
    driver.unit_screenshot_path = unit_screenshot;
    driver.research_screenshot_path = research_screenshot;
    driver.hud.picture_path = hud_screenshot;
    driver.map_overview.screenshot_path = map_overview_screenshot;
    driver.war_map.screenshot_path = war_map_dialog_screenshot;
    driver.context_menu.screenshot_path = context_menu_screenshot;
    driver.reinforce.screenshot_path = reinforce_screenshot;
    driver.entrench.screenshot_path = entrench_screenshot;
    driver.unload.screenshot_path = unload_screenshot;
    driver.reports.screenshot_path = reports_screenshot;
    driver.victory.screenshot_path = victory_screenshot;
    driver.statistics.screenshot_path = statistics_screenshot;
    driver.save_load.prompt_path = save_load_prompt;
    driver.save_load.list_path = save_load_list;
    driver.save_load.loaded_path = save_load_loaded;
    driver.save_load.wheel_path = load_wheel_screenshot;
    driver.towns_lost.screenshot_path = towns_lost_screenshot;
    driver.repeated_blow.summary_path = repeated_blow_summary;
    driver.repeated_blow.popup_path = repeated_blow_popup;
    driver.towns_taken.screenshot_path = towns_taken_screenshot;
    driver.ai_view.screenshot_path = ai_view_screenshot;
    driver.events_folder = events_folder;
    driver.scripted_events.territory_path = territory_screenshot;
    driver.scripted_events.decision_path = decision_screenshot;
    driver.attack.screenshot_path = driver_attack_screenshot;
    driver.computer_turn.screenshot_path = computer_turn_screenshot;
    driver.turn_waits.turns = turn_waits;
    driver.front.screenshot_path = front_screenshot;
    driver.front.texts = &text_fit;
    driver.hud.texts = &text_fit;
    if (front_balkans) driver.front.balkans_1916();
    if (front_east) driver.front.east_1914();
    driver.town_names.picture_paths = town_names_screenshots;
    driver.town_names.texts = &text_fit;
    driver.computer_turn.purchase_path = computer_buys_screenshot;
    driver.scroll_run = !scroll_screenshot.empty();
    driver.scroll.picture_path = scroll_screenshot;
    driver.minimize.picture_path = minimize_screenshot;
    driver.hover.run = hover_after_dialog;
    driver.later_turn_hover.screenshot_path = later_turn_hover_screenshot;
    driver.figure_click.screenshot_path = figure_click_screenshot;
    driver.placement.screenshot_path = placement_screenshot;
    driver.credits_picture_path = credits_screenshot;
    driver.closing_picture_path = closing_screenshot;
    if (!events_folder.empty()) fs::create_directories(events_folder);
    driver.purchase_screenshot_path = purchase_screenshot;
    driver.queue_screenshot_path = queue_screenshot;
    driver.overlays = overlays;
    driver.capital_name_path = capital_name_screenshot;
    driver.storm_path = storm_screenshot;
    driver.peak_memory.limit_mb = peak_memory_mb;
    driver.zoom.zoom2_path = zoom2_screenshot;
    driver.zoom.war_map_path = war_map_screenshot;
    driver.started = launched;
    driver.main_screen_picture = gfx::load_image_file("Interface\\main_screen.bmp");
    driver.create({"qz7_smoke_driver", 0, 0, 32512}, "", nullptr, ui::WS_POPUP, 0, {0, 0, 1, 1});
    driver.set_timer(1, 100);
    {
        qz7::Application application;
        application.make();
        std::fprintf(stderr, "start-up checks: %s\n", application.main_window().runable ? "passed" : "failed");
    }
    driver.destroy();
    std::fprintf(stderr, "window shown %u ms after launch, main screen (splash images skipped) after %u ms\n",
                 driver.shown_at - launched, driver.main_screen_at - launched);
    backend->shutdown();
    bool first_start_ok = true;
    if (!dialog_screenshot.empty()) {
        // The mode chosen in the dialog is the game's window, and the new screen size is recorded.
        const std::string settings = read_file(ini);
        const size_t x = driver.chosen_mode.find('x');
        const std::string width = driver.chosen_mode.substr(0, x);
        first_start_ok = driver.dialog_ok && x != std::string::npos &&
                         std::to_string(driver.main_window_width) == width &&
                         settings.find("#WINDOW_WIDTH= " + width + "\r\n") != std::string::npos &&
                         settings.find("#WINDOW_HEIGHT= " + driver.chosen_mode.substr(x + 1) + "\r\n") !=
                             std::string::npos &&
                         settings.find("#ORIGINAL_SCREEN_WIDTH= " + std::to_string(desktop.w) + "\r\n") !=
                             std::string::npos;
        if (!first_start_ok)
            std::fprintf(stderr, "first start: dialog ok %d, mode chosen \"%s\", game window %d wide\n",
                         driver.dialog_ok, driver.chosen_mode.c_str(), driver.main_window_width);
    }
    fs::current_path(fs::temp_directory_path());
    fs::remove_all(folder);
    const bool question_ok = question_screenshot.empty() || (driver.question_ok && driver.question_result == 7);
    const bool new_game_ok = select_screenshot.empty() || (driver.new_game_ok && driver.new_game_step == 5 &&
                                                           driver.game_screen_ok && driver.next_turn_seen &&
                                                           driver.quit_seen &&
                                                           (mpp_screenshot.empty() || driver.mpp_saved) &&
                                                           (research_screenshot.empty() || driver.research_ok) &&
                                                           (hud_screenshot.empty() || driver.hud.ok()) &&
                                                           (map_overview_screenshot.empty() || driver.map_overview.ok) &&
                                                           (war_map_dialog_screenshot.empty() || driver.war_map.ok) &&
                                                           (context_menu_screenshot.empty() || driver.context_menu.ok) &&
                                                           (reinforce_screenshot.empty() || driver.reinforce.ok) &&
                                                           (entrench_screenshot.empty() || driver.entrench.ok) &&
                                                           (unload_screenshot.empty() || driver.unload.ok) &&
                                                           (reports_screenshot.empty() || driver.reports.ok) &&
                                                           (victory_screenshot.empty() || driver.victory.ok) &&
                                                           (statistics_screenshot.empty() || driver.statistics.ok) &&
                                                           driver.save_load.ok() && driver.towns_taken.ok() && driver.towns_lost.ok() &&
                                                           driver.repeated_blow.ok() &&
                                                           (!driver.ai_view.wanted() || driver.ai_view.ok) &&
                                                           driver.computer_turn.ok() && driver.turn_waits.ok() &&
                                                           driver.front.ok() && driver.town_names.ok() &&
                                                           (events_folder.empty() || driver.event_pictures_saved()) &&
                                                           (!driver.scripted_events.wanted() || driver.scripted_events.ok()) &&
                                                           (scroll_screenshot.empty() || driver.scroll.ok) &&
                                                           (minimize_screenshot.empty() || driver.minimize.ok) &&
                                                           (!driver.hover.run || driver.hover.ok) &&
                                                           driver.later_turn_hover.ok() && driver.figure_click.ok() &&
                                                           driver.placement.ok() &&
                                                           driver.peak_memory.ok() &&
                                                           (zoom2_screenshot.empty() || driver.zoom.ok) &&
                                                           (purchase_screenshot.empty() ||
                                                            (driver.purchase_ok && driver.purchase_step == 8)) &&
                                                           (capital_name_screenshot.empty() ||
                                                            (driver.capital_name_seen && driver.capital_name_ok)) &&
                                                           (storm_screenshot.empty() || (driver.storm_seen && driver.storm_ok)) &&
                                                           (!overlays || (driver.borders_seen &&
                                                                          driver.units_hidden_seen &&
                                                                          driver.units_shown_again)));
    if (!purchase_screenshot.empty() && !(driver.purchase_ok && driver.purchase_step == 8))
        std::fprintf(stderr, "purchase ok %d step %d\n", driver.purchase_ok, driver.purchase_step);
    // The unit run's own checks: the selection's highlight, the arrival and the undo.
    const bool unit_ok = unit_screenshot.empty() || (driver.unit_selected_ok && driver.unit_moved_ok);
    const bool settings_ok = settings_screenshot.empty() || (driver.settings_ok && driver.settings_step == 5);
    if (!settings_ok) std::fprintf(stderr, "settings ok %d step %d\n", driver.settings_ok, driver.settings_step);
    watched_texts = nullptr;
    const bool texts_fit = text_fit.report();
    plat::gfx::set_draw_text_observer(nullptr);
    const bool ok = texts_fit && key_coloured_pictures == 0 && unit_ok && driver.attack.ok() && first_start_ok && driver.main_screen_checked && driver.main_screen_ok && driver.icon_ok &&
                    question_ok && new_game_ok && settings_ok && driver.credits_seen && driver.closing_seen;
    if (!ok)
        std::fprintf(stderr,
                     "main screen checked %d ok %d, question ok %d result %d, new game ok %d step %d, game screen "
                     "%d, next turn %d, quit %d, MPP summary %d, credits %d, closing splash %d, borders %d, units "
                     "hidden %d and shown %d\n",
                     driver.main_screen_checked, driver.main_screen_ok, driver.question_ok, driver.question_result,
                     driver.new_game_ok, driver.new_game_step, driver.game_screen_ok, driver.next_turn_seen,
                     driver.quit_seen, driver.mpp_saved, driver.credits_seen, driver.closing_seen, driver.borders_seen,
                     driver.units_hidden_seen, driver.units_shown_again);
    return ok ? 0 : 1;
}
