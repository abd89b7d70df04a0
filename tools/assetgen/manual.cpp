// The player's manual, set with Pango on cairo's PDF surface: headings, paragraphs, the tables of keys
// and buttons, and pictures of the real window, flowed onto A4 pages with a page number at the foot.
// Text in braces, "{#KEY=}", is the program's own text of that key, so that a renamed button or
// option is renamed here too.
#include "tools/assetgen/manual.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>

#include <cctype>
#include <memory>
#include <stdexcept>
#include <vector>

#include "platform/ui/messages.h"

namespace qz7::assetgen {

namespace {

// Ctrl+letter reaches the window as the letter's control character.
constexpr int ctrl(char letter) {
    // 'E' - 'A' + 1 is 5. 'M' gives 13 and 'I' gives 9, the characters Enter and Tab send as well,
    // which is why those two rows of the table carry both names. The letter must be a capital: 'Z'
    // gives 26, one short of the 27 of Esc, while a small 'e' would give 37.
    return letter - 'A' + 1;
}

// Each row has either a character or a virtual key, with 0 in the place of the other. A row with a
// button number leaves its text empty, because the key table prints the button's name there; a row
// with button 0 must bring its own text. Labels and texts are escaped when printed, so markup or a
// "{#KEY=}" written here would appear letter by letter in the manual.
const ManualKey keys[] = {
    {"Ctrl+E", ctrl('E'), 0, 1, ""},
    {"Ctrl+P", ctrl('P'), 0, 2, ""},
    {"Ctrl+N", ctrl('N'), 0, 3, ""},
    {"Ctrl+M or Enter", ctrl('M'), 0, 4, ""},
    {"Ctrl+R", ctrl('R'), 0, 5, ""},
    {"Ctrl+D", ctrl('D'), 0, 6, ""},
    {"Ctrl+I or Tab", ctrl('I'), 0, 7, ""},
    {"Ctrl+O", ctrl('O'), 0, 12, ""},
    {"Ctrl+S", ctrl('S'), 0, 13, ""},
    {"Ctrl+Q", ctrl('Q'), 0, 14, ""},
    {"G", 'G', 0, 0, "show or hide the hex grid"},
    {"H", 'H', 0, 0, "take the units off the map to see what lies beneath; again to bring them back"},
    {"P", 'P', 0, 0, "show or hide the tiles where partisans may rise"},
    {"S", 'S', 0, 0, "show or hide the supply value of every visible tile"},
    {"N", 'N', 0, 0, "select the next unit that can still act"},
    {"L", 'L', 0, 0, "the summaries of the last turn again"},
    {"+", '+', 0, 0, "zoom out, step by step to the whole map"},
    {"-", '-', 0, 0, "zoom back in"},
    {"Arrow keys", 0, plat::ui::VK_LEFT, 0, "scroll the map; so does the mouse at the screen's edges"},
    {"Shift", 0, plat::ui::VK_SHIFT, 0,
     "held while a unit is selected: artillery, rail guns and airships strike a town within their move, "
     "carriers scout a tile within it"},
    {"Esc", 27, 0, 0, "minimize the window"},
};

// Printed in this order, one row each, so 15 stands after 1: it is the state the first button
// takes after a move. The id picks the name in button_name. Unlike the texts of the keys, these go
// through with_texts and are then read as Pango markup, so "{#KEY=}" and bold tags work here and a
// bare ampersand would be refused.
const ManualButton buttons[] = {
    {1, "ends your turn after asking. The computer then plays its side and the game resolves the turn."},
    {15,
     "takes back the last move while it can be taken back (the first button shows it after a move "
     "when the option {#OPTIONS_TEXT_7=} is on)."},
    {2,
     "opens the purchase dialog: units of every country of your side that can build, with their price "
     "in MPP and the delay before they arrive."},
    {3, "opens the list of units that have arrived; choose one and click a lit tile to place it."},
    {4,
     "shows the whole campaign map, with buttons for the convoy routes and the war map; a click on the "
     "map moves the view there. Pop-up "
     "messages that came while the window was minimized or in the background are shown as it closes."},
    {5, "opens research: put MPP into chits of a field; each chit rolls at every end of turn."},
    {6, "opens diplomacy: put MPP into chits that move a neutral country towards your side."},
    {7, "opens the reports of the war."},
    {8, "shows or hides the hex grid."},
    {9, "takes the units off the map and puts them back."},
    {10, "selects the next unit that can still act and centres the view on it."},
    {11, "opens this manual."},
    {12, "opens the options of the running game."},
    {13, "saves the game under a name of your choice (<b>15. Saving and loading</b>)."},
    {14, "leaves the game for the main screen after asking."},
};

// Selects the branch of Typesetter::block. The key table, the button table and the victory list
// take their contents from elsewhere, the first two from the arrays above and the last from the
// sources, so a block of these kinds is no more than a mark of the place where they are printed.
enum class Kind { title, heading, paragraph, picture, key_table, button_table, legend, victory_list };

// A part of a picture, in its pixels.
struct Crop {
    // The zeros stand for "no part given". Only a legend reads its crop, and legend() refuses a
    // width or height of zero, so a legend entered without one stops the generator instead of
    // printing an empty frame.
    int x = 0, y = 0, w = 0, h = 0;
};

// One entry of the manual, printed in the order of the array. Titles, headings and paragraphs need
// a text and no picture; pictures and legends need both; the tables and the victory list have
// neither. A null text must not reach with_texts, which would build a std::string from it.
struct Block {
    Kind kind;
    const char* text;     // Pango markup with "{#KEY=}" texts; a picture's caption
    const char* picture;  // a file of the screenshots folder
    // For a picture 0.8 means 0.8 * 475 = 380 points on the page, whatever its size in pixels. For
    // a legend 0.45 means points per pixel, so a part 320 pixels wide is drawn 144 points wide.
    double width = 1.0;   // a picture's share of the text width; a legend's picture, its scale
    // The edges must lie inside the picture, and the width times the scale should stay within the
    // 150 points legend() keeps for it: 364 * 0.4 = 145.6 just fits.
    Crop crop = {};       // a legend's part of its picture
};

// clang-format off
const Block manual_text[] = {
    {Kind::title, "Iron Fronts 1914-1918\nThe Player's Manual", nullptr},
    {Kind::paragraph,
     "Iron Fronts is a turn-based strategy game of the First World War. Two sides, the Axis (the Central "
     "Powers) and the Allies (the Entente), fight over a map of hexagonal tiles. You lead one side; the "
     "computer leads the other. Each turn your side collects its production (MPP, military production "
     "points), buys and places units, funds research and diplomacy, and moves and attacks with every unit. "
     "When you end your turn the computer plays its own, and the game resolves supply, weather, morale, "
     "convoys, the campaign's events, surrenders and victory.", nullptr},

    {Kind::heading, "1. Starting a game", nullptr},
    {Kind::paragraph,
     "Start the program from its folder. After the title pictures the main screen shows its buttons: the "
     "first ({#MAIN_MENU_TEXT_1=}) opens the campaign list; the second ({#MAIN_MENU_TEXT_2=}) the list of "
     "saved games; the settings button changes the screen size, the sound effects, the music and the tool "
     "tips; another shows the trailer; the last shows the credits and leaves the program. The two buttons "
     "marked \"(unavailable)\" start nothing in this version.",
     nullptr},
    {Kind::picture, "The campaign list: choose a campaign, look at its options, and start.",
     "select_campaign.png", 0.62},
    {Kind::paragraph,
     "Pick a campaign from the list and start it; the list's {#BUTTON_VICTORY_CONDITIONS=} button shows "
     "what each side must do to win. The game then asks which side you lead (the computer takes the "
     "other one) and shows the campaign's options (see <b>14. The options</b>); close them to begin. The "
     "first turn opens on the campaign's front with the news of the day.", nullptr},
    {Kind::picture, "Choosing the side you lead.", "choose_side.png", 0.62},

    {Kind::heading, "2. The screen", nullptr},
    {Kind::picture, "The game screen of Europe 1914 in its first turn.", "game_screen_europe1914.png", 1.0},
    {Kind::paragraph,
     "The map fills most of the screen. Along its top the <b>national morale bars</b> show how much of the "
     "war each great power at war will still bear. Above them the <b>info bar</b> names what stands on "
     "the tile under the mouse, the tile's place and name, and who holds it. Right of the map is the "
     "<b>game menu</b>, a column of fourteen buttons (<b>3. The game menu and the keys</b>).", nullptr},
    {Kind::paragraph,
     "Below the map are three boxes. On the left the <b>unit box</b> describes the selected unit: its "
     "name, country and experience, strength, supply, action points, strikes, readiness and morale. In "
     "the middle the <b>date box</b> gives the date of the turn above the <b>mini map</b>, where the white "
     "frame marks the part of the map on screen: click or drag in it to move the view. On the right, "
     "with nothing selected, the <b>flag and MPP box</b> lists the great powers with their MPP, their "
     "national morale and their industry; with a town or a resource selected it describes that instead. "
     "Click a flag to move the view to that country's capital; right-click it to see its production "
     "queue (with fog of war on, of your own side only).", nullptr},
    {Kind::paragraph,
     "Move the mouse to the edge of the screen, or use the arrow keys, to scroll the map. The mouse wheel "
     "and the keys + and - zoom out step by step to the whole map and back; a click on the whole map "
     "zooms in on that place. In a dialog the wheel turns the pages of the list under the mouse, as the "
     "list's arrows do.", nullptr},
    {Kind::paragraph, "<b>The marks on the map</b>, as they look in the game:", nullptr},
    {Kind::legend,
     "<b>Strength plates.</b> The number under a unit is its strength. A <b>white</b> plate: the unit's "
     "morale is at least half; a <b>red</b> one: below half. A grey plate with "
     "<b>\"?\"</b>: an enemy unit your side has spotted from afar, its strength unknown. The oval under "
     "the figure is in the colour of the great power it fights with.", "front_december_1914_europe1914.png", 0.45, {340, 300, 320, 200}},
    {Kind::legend,
     "<b>Yellow town boxes.</b> A town, port, mine or oil field, with its strength in a yellow box; the "
     "box's frame differs for the towns the Allies, the Axis and a neutral great power hold.",
     "game_screen_europe1914.png", 0.8, {480, 120, 160, 90}},
    {Kind::legend,
     "<b>Pennants.</b> A unit that can still move or attack this turn flies a small pennant in its "
     "country's colour beside its figure; when the mouse rests a moment, these pennants blink in a yellow "
     "square. {#GAME_MENU_TEXT_10=} (N) selects the units one by one.",
     "front_december_1914_europe1914.png", 1.0, {590, 320, 110, 80}},
    {Kind::legend,
     "<b>Capitals.</b> A country's flag over a black tower marks its capital, and a seat its government "
     "has moved to; its name stands in capitals, which stay written when the map is zoomed out. The "
     "other towns a player needs are named in smaller letters at full size.",
     "front_december_1914_europe1914.png", 1.0, {270, 390, 110, 80}},
    {Kind::legend,
     "<b>Labels.</b> \"National Morale Objective\" in red under a town whose loss or capture strikes a "
     "nation's morale (see <b>11.</b>); \"Alternate Capital\" in orange under a town a government may "
     "move to. Both can be switched off in the advanced options.",
     "front_december_1914_europe1914.png", 0.45, {120, 310, 320, 110}},
    {Kind::legend,
     "<b>Storms.</b> With the weather on, a thundercloud with lightning over a sea tile shows a storm there "
     "this turn: ships in it may be damaged, and a voyage through it costs more. Over land, the rain or "
     "snow drawn on the tiles shows their weather, and gusts of sand a sandstorm.",
     "storm_europe1914.png", 0.55, {6, 40, 260, 180}},
    {Kind::legend,
     "<b>The MPP table.</b> For each great power: <b>MPP</b>, the production points it holds; "
     "<b>%</b>, how far it has mobilized (100 at war); <b>NM</b>, its national morale in per cent of "
     "what it was at the start; the last row, its industry. Your side's figures are white, the other "
     "side's gold; a \"-\" is hidden from you by the fog of war.",
     "game_screen_europe1914.png", 0.4, {660, 668, 364, 98}},

    {Kind::heading, "3. The game menu and the keys", nullptr},
    {Kind::paragraph,
     "The buttons of the game menu, from the top. While a unit is selected to move, or after a move, only "
     "some of them take a click; the others wait until the move is closed. After a move that cannot be "
     "taken back the column stays empty until your next click on the map closes the move; that is meant, "
     "not a fault. Resting the mouse on a button names it when the tool tips are on.", nullptr},
    {Kind::button_table, nullptr, nullptr},
    {Kind::picture, "The game-menu buttons: normal, lit, pressed and disabled.", "game_menu_buttons_allied.png",
     0.16},
    {Kind::paragraph,
     "The keys of a game. The Ctrl keys act as their buttons do and only when their button takes a "
     "click; none of the letter keys acts while a unit is selected to move, except N.", nullptr},
    {Kind::key_table, nullptr, nullptr},

    {Kind::heading, "4. Selecting, moving and attacking", nullptr},
    {Kind::paragraph,
     "Click one of your units to select it. The unit box describes it and the tiles it can reach this "
     "turn light up. Click a lit tile to move "
     "there. Hold Ctrl and click to lay a way through tiles of your choice, one waypoint at a time; each "
     "step is paid for as it is laid. With the option {#OPTIONS_TEXT_7=} on, the first button of the game "
     "menu takes back the last move for as long as the move can still be taken back.", nullptr},
    {Kind::picture, "A selected unit and the tiles it can reach.", "unit_selected_europe1914.png", 1.0},
    {Kind::paragraph,
     "Enemy units and towns that the selected unit can strike are targets: with the mouse over one, a "
     "red line runs from the unit to it, and the boxes below the map compare the two sides. The middle "
     "box gives the <b>losses to expect</b>, \"Attacker=2 : Defender=0\" for example, in strength points, "
     "with the modifiers of terrain, entrenchment, readiness and experience; the right box describes the "
     "defender. Click to attack. The enemy may answer before the blow lands: its artillery fires on an "
     "attacker nearby and its fighters rise to meet aircraft. A defender that loses may retreat when the "
     "option {#OPTIONS_TEXT_8=} is on; a submarine that is attacked may dive away.", nullptr},
    {Kind::picture, "An attack about to be made: the expected losses in the middle box, the defender on the "
     "right.", "attack_europe1914.png", 1.0},
    {Kind::paragraph,
     "Each unit has <b>strength</b> (at most 10 for most units: what it loses in combat), <b>action "
     "points</b> (how far it may still move this turn) and <b>strikes</b> (how often it may still attack). "
     "Terrain, rivers, towns, fortifications and the defender's entrenchment favour the defender. Air units "
     "strike from their base within their range; naval units fight at sea and bombard coasts.", nullptr},

    {Kind::heading, "5. The right button", nullptr},
    {Kind::paragraph,
     "A right click cancels what a left click started: a placement, an operational move, an unloading, a "
     "selection. On one of your units it opens the unit's commands; what the unit cannot do now is greyed "
     "out.", nullptr},
    {Kind::picture, "The commands of a unit.", "context_menu_europe1914.png", 1.0},
    {Kind::paragraph,
     "<b>{#CMD_REINFORCE=}</b> and <b>{#CMD_ELITE_REINFORCEMENTS=}</b> buy back lost strength (elite "
     "reinforcements keep the unit's experience, at a higher price). <b>{#CMD_UPGRADE=}</b> gives the unit "
     "the levels your research has reached. <b>{#CMD_OPERATE=}</b> moves it by rail or road far behind "
     "the front, for MPP. <b>{#CMD_TRANSPORT=}</b> puts it aboard ship from a land tile <i>next to</i> a "
     "friendly port, not from the port's own tile, while it has action points left and its side the MPP "
     "of the passage: walk it to a tile beside the port and embark it the next turn, or embark it where "
     "it stands before it moves. <b>{#CMD_AMPHIBIOUS_TRANSPORT=}</b> embarks it from a coast tile. A "
     "transport sets its unit ashore only in a friendly port: sail it into the port's tile, right-click "
     "it there while it has action points left and choose <b>{#CMD_UNLOAD=}</b>, then click one of the "
     "lit free land tiles beside the port (off the coast, even next to the port, the command is greyed). "
     "An amphibious transport lands its unit from the open sea onto a free coast tile beside it. "
     "<b>{#CMD_DISBAND=}</b> "
     "gives back part of its price, <b>{#CMD_RENAME=}</b> names it and <b>{#CMD_PROPERTIES=}</b> shows "
     "everything about it. <b>{#CMD_ENTRENCH=}</b> digs in a unit that has not moved: the arrows of its "
     "dialog choose how many sides of the tile the trench faces and turn them round, and the picture "
     "marks those sides along the tile's rim. "
     "<b>{#CMD_SLEEP=}</b> leaves it out of the next-unit order and <b>{#CMD_CANCEL=}</b> closes the menu.",
     nullptr},
    {Kind::paragraph,
     "Some units have modes of their own. Submarines: <b>{#CMD_HUNT=}</b>, <b>{#CMD_SILENT=}</b> (harder to "
     "find, but the switch costs a third of the action points it has left) or <b>{#CMD_RAIDER=}</b> on "
     "the convoy routes; artillery: <b>{#CMD_AUTO=}</b> fire at attackers or "
     "<b>{#CMD_SILENT=}</b>; air fleets and carriers: <b>{#CMD_INTERCEPT=}</b>, <b>{#CMD_ESCORT=}</b> or "
     "<b>{#CMD_GROUND=}</b>; bombers: <b>{#CMD_RECON=}</b> or <b>{#CMD_RECON_AND_BOMB=}</b>; paratroops "
     "<b>{#CMD_PREPARE=}</b> a drop and engineers <b>{#CMD_FORTIFY=}</b> a tile. A headquarters is "
     "<b>{#CMD_HQ_AUTO=}</b>, <b>{#CMD_HQ_AUTO_ASSISTED=}</b> or <b>{#CMD_HQ_MANUAL=}</b>: units within "
     "its range are attached to it by itself, or you choose them: with {#CMD_HQ_AUTO_ASSISTED=} or "
     "{#CMD_HQ_MANUAL=} set and {#ADVANCED_MENU_TEXT_2=} on in the advanced options, left-click the "
     "headquarters before it moves, then right-click a unit of its range that can still act: the menu "
     "offers <b>{#CMD_ATTACH=}</b>, or <b>{#CMD_DETACH=}</b> for a unit already attached. "
     "<b>{#CMD_SACK=}</b> replaces its commander.", nullptr},

    {Kind::heading, "6. Supply, weather, readiness and experience", nullptr},
    {Kind::paragraph,
     "<b>Supply</b> flows from your capital, cities, ports and headquarters along land your side holds, "
     "and weakens with distance and rough ground. A unit's supply, 0 to 10, is in the unit box; the key S "
     "shows the supply value of every tile you can see. A unit short of supply loses readiness, and with "
     "it fighting power. On an ally's ground a unit draws on the ally's towns only where both countries "
     "cooperate (a campaign sets which do); elsewhere only on the towns its own country holds and on "
     "headquarters. Headquarters lend their rating to the units attached to them.", nullptr},
    {Kind::paragraph,
     "<b>Weather</b> changes from turn to turn by season and region when the option {#OPTIONS_TEXT_6=} is "
     "on: bad weather costs movement and hampers aircraft, storms at sea are drawn on the map, and in "
     "winter some seas freeze.", nullptr},
    {Kind::paragraph,
     "<b>Readiness</b> is how fit a unit is to fight: it comes from supply, morale, experience and the "
     "headquarters it is attached to, and every attack and move weighs it. <b>Experience</b>, shown by "
     "medals in the unit box and on the map, grows with the battles a unit survives and makes it "
     "stronger; plain reinforcements dilute it. <b>Morale</b> is the unit's will to fight; it falls in "
     "losing battles and when its nation's morale falls.", nullptr},

    {Kind::heading, "7. Purchases and placement", nullptr},
    {Kind::paragraph,
     "Buy units with the button {#GAME_MENU_TEXT_2=} (Ctrl+P). Each country of your side at war builds "
     "from its own table: the price in MPP, how many may be on the map at once, and the months before the "
     "unit arrives when the option of production delay is on. Bought units wait in the production queue; "
     "once they have arrived, {#GAME_MENU_TEXT_3=} (Ctrl+N) lists them, and the tiles where one may be "
     "placed light up: the free towns of its country at half strength or more, and the free tiles beside "
     "them. Click one to place the unit; a click on another tile says so and brings the list back.",
     nullptr},
    {Kind::picture, "The purchase dialog.", "purchase_unit_dialog.png", 0.8},
    {Kind::picture, "Placing a new unit: the tiles that take it are lit.", "placement_europe1914.png", 1.0},

    {Kind::heading, "8. Research and diplomacy", nullptr},
    {Kind::paragraph,
     "<b>Research</b> (Ctrl+R) raises the levels of fields such as infantry and artillery weapons, trench "
     "warfare, aerial warfare, submarines, tanks and industry. You buy chits of a field, up to your "
     "country's ceiling; at every end of turn each chit has a chance to give the next level, and with "
     "this campaign's rules a chit that succeeds is spent. New levels reach a unit when it is upgraded.",
     nullptr},
    {Kind::picture, "The research dialog.", "research_dialog.png", 0.8},
    {Kind::paragraph,
     "<b>Diplomacy</b> (Ctrl+D) spends MPP on chits that move a neutral country towards your side; the "
     "enemy's chits pull the other way. A country pushed far enough mobilizes, and one pushed all the way "
     "joins your side with its units, its land and its production.", nullptr},

    {Kind::heading, "9. Convoys", nullptr},
    {Kind::paragraph,
     "Some countries ship MPP to an ally over the sea along fixed convoy routes, drawn on the map as lines "
     "from port to port. A convoy sails at the end of its side's turn and delivers what the ports of both "
     "ends allow; enemy raiders on the route, and ports lost, cut what arrives. The "
     "{#GAME_MENU_TEXT_4=} button shows the routes over the whole map.", nullptr},

    {Kind::heading, "10. The turn sequence", nullptr},
    {Kind::paragraph,
     "A turn is two halves, the first side's and then the other's; in Europe 1914 the Axis moves first and "
     "a turn is two weeks, four in winter. In your half: collect your MPP (shown at the start with what "
     "each country produced), place arrived units, buy, fund research and diplomacy, move and attack, and "
     "press {#GAME_MENU_TEXT_1=} (Ctrl+E).", nullptr},
    {Kind::paragraph,
     "At every end of turn the game then resolves, in this order: the weather; research; the collection "
     "of MPP; national morale; the convoys; the production queue; diplomacy; arrivals; fortifications; "
     "damage to ships at sea; intelligence reports and the summaries of the turn; with them the "
     "campaign's scripted events (news, war entries, decisions put to you as questions, reinforcements, "
     "surrenders, victory); then supply and the fog of war. "
     "Then the computer plays its half; what of it your side can see is played back on the map (the "
     "options of the computer's turn are under <b>14. The options</b>). The key L shows the summaries of "
     "the last turn again.", nullptr},
    {Kind::picture, "The computer's turn played back on the map.", "computer_turn_europe1914.png", 1.0},

    {Kind::heading, "11. National morale, surrender and victory", nullptr},
    {Kind::paragraph,
     "<b>National morale</b> is the war a nation will bear. Every strength point its units lose takes its "
     "worth in MPP off it, and every town, port, mine and oil field of its land in enemy hands moves a "
     "little of it to the holder at each end of turn; the campaign's events strike blows of their own. "
     "The bars along the top of the map show it; the tiles marked \"National Morale Objective\" are what "
     "weighs most. A nation whose morale is low fights with less morale in every unit, and the campaign "
     "decides when it breaks.", nullptr},
    {Kind::paragraph,
     "A country <b>surrenders</b> when the campaign's conditions for it are met; in Europe 1914 a great "
     "power breaks when its national morale is low and the enemy stands in its land. The game ends when "
     "one side meets a victory condition of the campaign, or at the campaign's last date, which is a "
     "draw; the last turns are counted down on screen.", nullptr},

    {Kind::heading, "12. Europe 1914", nullptr},
    {Kind::paragraph,
     "The Great War from 1 August 1914 to the armistice of 11 November 1918. The <b>Axis</b>: Germany and "
     "Austria-Hungary at war from the start, the Ottoman Empire from about 29 October 1914 and Bulgaria "
     "from about 11 October 1915. The <b>Allies</b>: France, Russia and the United Kingdom with Belgium, "
     "Serbia and Montenegro from the start; Italy from about 23 May 1915, Portugal from about 9 March 1916, "
     "Romania from about 27 August 1916, the United States from about 6 April 1917 (only after Germany "
     "has chosen unrestricted submarine warfare) and Greece from about 29 June 1917. Each enters near its "
     "date with a chance every turn, not on the day. Diplomacy can hasten or delay the entry of the minor "
     "countries, and the full mobilization of a great power already on a side; Italy, the Ottoman Empire "
     "and the United States, while neutral, come only by the campaign's events, so the diplomacy dialog "
     "does not list them.", nullptr},
    {Kind::paragraph,
     "Great decisions come as questions to the side that makes them: Germany's unrestricted submarine "
     "warfare, the British expedition to the Dardanelles, and from September 1917 Russia's armistice. "
     "While the enemy stands near a great power's capital or great cities, its reserves may come to their "
     "defence.", nullptr},
    {Kind::paragraph,
     "<b>Victory</b>, as the campaign sets it: the first side to meet every condition of one of its "
     "victories wins the war (a national morale is a share of the country's own at the start):", nullptr},
    {Kind::victory_list, nullptr, nullptr},
    {Kind::picture,
     "The victory conditions: the campaign list's {#BUTTON_VICTORY_CONDITIONS=} button shows them before a "
     "game, and the same button of the options (Ctrl+O) during one.", "victory_conditions.png", 0.7},

    {Kind::heading, "13. A first turn of Europe 1914", nullptr},
    {Kind::paragraph,
     "<b>As the Axis.</b> The game opens on 1 August 1914 on the Western Front with the news of the day. "
     "Germany has 300 MPP and Austria-Hungary 200 (the MPP row of the table at the lower right). "
     "Look over the fronts first: click the flags of that table, or the mini map, to move the view.", nullptr},
    {Kind::paragraph,
     "- The West. Germany's seven armies stand on the frontier from Aachen to Alsace, Moltke's "
     "headquarters and the Siege Train behind them; Luxembourg is already held. Liege, a fortress, "
     "blocks the road into Belgium, and the Siege Train has it in range from where it stands (the armies "
     "in front fill the tiles nearer): select the Siege Train and put the mouse on Liege, where the red "
     "line and the middle box's losses to expect show, and click to strike; then attack it with the "
     "units beside it (the 2nd and 3rd Armies and the cavalry). Liege does not fall in this turn: the "
     "strike and the attacks take two to four points off its garrison of 5, and the Belgians bring it "
     "back to full strength in the Allies' turn. Strike it and attack it again with all of them in "
     "each turn; it falls in the second turn or the third, as its forts held the Germans for twelve "
     "days in 1914. Then march the right wing through Belgium on Brussels and Antwerp and on into "
     "France towards Lille and Amiens; the left wing holds Metz and Strassburg against the French.\n"
     "- The East. The 8th Army and Prittwitz's headquarters hold East Prussia round Konigsberg against "
     "two Russian armies; stand on the lakes and rivers and strike whichever comes on alone. "
     "Austria-Hungary's 1st, 4th and 3rd Armies stand in Galicia round Lemberg and Przemysl under Conrad, "
     "its 2nd, 5th and 6th on the Serbian border under Potiorek: Belgrade lies across the river.\n"
     "- Production. {#GAME_MENU_TEXT_2=} (Ctrl+P) buys corps and artillery, which come after their "
     "delay; {#GAME_MENU_TEXT_5=} (Ctrl+R) puts MPP into chits of a field, industry and infantry weapons "
     "for a long war; {#GAME_MENU_TEXT_6=} (Ctrl+D) works on the neutral countries.\n"
     "- The end. {#GAME_MENU_TEXT_10=} (N) finds the units that can still act, their pennants blinking. "
     "Press {#GAME_MENU_TEXT_1=} (Ctrl+E) and answer Yes: the MPP collection summary comes at once, with "
     "what each of your countries produced; then the computer plays the Allies, what your side sees of "
     "it played back on the map, the end of turn is resolved with its news and summaries, and your next "
     "turn opens two weeks later.", nullptr},
    {Kind::paragraph,
     "<b>As the Allies.</b> The Axis moves first: your first screen, on the Western Front, comes after "
     "the computer's German and Austro-Hungarian moves, played back on the map, with no MPP collection "
     "before it; your own "
     "comes when you end your turn. The info bar and the unit box tell who stands where, and the oval "
     "under a figure is in its great power's colour; an enemy's strength plate is white like yours (a red "
     "plate means a unit's morale is below half). While the computer plays, the unit box names the step "
     "of its turn it is in.", nullptr},
    {Kind::paragraph,
     "- The West. France's five armies stand from Belfort to the Ardennes with Joffre's headquarters at "
     "their back, the fortresses of Verdun, Toul, Epinal and Belfort on the line; Paris has its garrison "
     "and a corps. Hold the Meuse and the fortresses, and bring the 5e Army and Sordet's cavalry north to "
     "meet the Germans coming through Belgium, where the Belgians hold Liege, Namur and Antwerp. The "
     "British corps wait in England: {#CMD_TRANSPORT=} (right-click the unit) embarks a corps that "
     "stands next to a port such as Dover and has not used its action points, and carries it across "
     "the Channel to Calais or Ostend; a corps standing in the port itself steps out to a tile beside "
     "it first and embarks in the turn after. The transport waits in Dover's port: move it into the "
     "port of Calais, right-click it there and choose {#CMD_UNLOAD=}, then click a lit tile beside the "
     "port, and the corps is ashore (from the sea beside Calais the command is greyed).\n"
     "- The East. Russia's 1st and 2nd Armies under Zhilinsky stand on the borders of East Prussia, the "
     "4th, 5th, 3rd and 8th under Ivanov face Galicia, and the 9th covers Warsaw. Strike the weaker "
     "enemy: Lemberg and Przemysl lie open to the south-west, Konigsberg to the north. Serbia's armies "
     "under Putnik hold the rivers round Belgrade; dig them in (right-click, {#CMD_ENTRENCH=}).\n"
     "- At sea. The Grand Fleet at Scapa Flow and the Channel Fleet guard the North Sea and the "
     "Channel against the German fleet.\n"
     "- Then buy, fund research and diplomacy and press "
     "{#GAME_MENU_TEXT_1=}.", nullptr},

    {Kind::heading, "14. The options", nullptr},
    {Kind::paragraph,
     "The options are set when a game starts, after the side is chosen, and during a game with "
     "{#GAME_MENU_TEXT_12=} (Ctrl+O). <b>{#OPTIONS_TEXT_5=}</b> hides the enemy's units that your side "
     "cannot see; <b>{#OPTIONS_TEXT_6=}</b> lets the weather change; <b>{#OPTIONS_TEXT_7=}</b> lets you "
     "take back a move; <b>{#OPTIONS_TEXT_8=}</b> lets beaten units fall back. <b>{#OPTIONS_TEXT_1=}</b>, "
     "<b>{#OPTIONS_TEXT_2=}</b>, <b>{#OPTIONS_TEXT_13=}</b>, <b>{#OPTIONS_TEXT_14=}</b> and the unit "
     "counters choose how the map looks; <b>{#OPTIONS_TEXT_3=}</b> and <b>{#OPTIONS_TEXT_4=}</b> choose "
     "which summaries and messages pop up.", nullptr},
    {Kind::paragraph,
     "The computer's turn: with <b>{#OPTIONS_TEXT_9=}</b> on (as the program comes) every action of the "
     "computer that your side can see is played back, with a pause at each. <b>{#OPTIONS_TEXT_10=}</b> "
     "leaves out the pauses, the view's moves and most of the computer's messages; "
     "<b>{#OPTIONS_TEXT_11=}</b> has the computer think its turn through in fewer stages, so that it "
     "plays sooner and less thoroughly; and <b>{#OPTIONS_TEXT_12=}</b> chooses whether its pop-ups show. With {#OPTIONS_TEXT_9=} off nothing is "
     "played back and your next turn comes as soon as the computer has finished.", nullptr},
    {Kind::picture, "The options of a campaign.", "options_setup.png", 0.62},
    {Kind::paragraph,
     "The advanced options add <b>{#ADVANCED_MENU_TEXT_11=}</b>, <b>{#ADVANCED_MENU_TEXT_12=}</b>, "
     "<b>{#ADVANCED_MENU_TEXT_13=}</b> and <b>{#ADVANCED_MENU_TEXT_14=}</b>, the highlights of "
     "headquarters' attachments and of interception and escort ranges, the national morale objectives, "
     "experience medals, strength and research values, alternate capitals, and the switch for the "
     "campaign's scripted events.", nullptr},
    {Kind::paragraph,
     "The main screen's settings set the screen size, sound effects, music and tool tips. Settings and "
     "options are kept in the file qz7.ini in the program folder.", nullptr},

    {Kind::heading, "15. Saving and loading", nullptr},
    {Kind::paragraph,
     "A war is long: save it and take it up again another day. In your half of a turn, with no unit in "
     "hand, press the game menu's save button or Ctrl+S. The game offers a name made of the campaign, the "
     "date of the turn and the side you lead, such as \"Europe 1914 - 22 May 1915 - Allies\"; change it "
     "if you like and press Enter or OK. A name may not be empty nor hold a slash, a backslash or a "
     "colon. If a saved game of that name exists the game asks before it replaces it. A saved game "
     "keeps everything as it stood: the map and every unit, the MPP, research, diplomacy, national "
     "morale, the production queue, the convoys, the fog of war, the options and the summaries of the "
     "last turn.", nullptr},
    {Kind::picture, "Saving: the name offered, ready to change.", "save_prompt_europe1914.png", 0.7},
    {Kind::paragraph,
     "The saved games are files ending in \".sav\" in the folder {#SAVE=} of the program folder. Each is "
     "written whole or not at all, so a full disk or a program stopped in the middle never damages an "
     "older save of the same name; if a save fails, the game says which file and why, and your game goes "
     "on. At the start of each of your halves of a turn the game also saves itself as "
     "\"{#AUTOSAVE=}\", replacing the one before.", nullptr},
    {Kind::paragraph,
     "To take a game up again, press the main screen's second button. The list shows the autosave first "
     "and then the saved games, newest first, each with its campaign, the date of the game, the side you "
     "lead and the day it was saved. Choose one and press {#BUTTON_LOAD=}, or double-click it: the game "
     "starts in your half of that turn. A file that cannot be loaded (damaged, cut short, written by a "
     "newer version, or whose campaign file has gone or changed) is listed in red with the reason; "
     "loading it starts nothing, and the file is left as it is.", nullptr},
    {Kind::picture, "The list of saved games.", "load_dialog_europe1914.png", 0.8},

    {Kind::heading, "16. What this version does not do", nullptr},
    {Kind::paragraph,
     "The game is played by one person against the computer.", nullptr},
};
// clang-format on

std::string markup_escaped(const std::string& text) {
    // The input is walked once and the output is not read again, so the ampersand of an entity
    // just written is not escaped a second time. Quotes are left alone: the result is meant for
    // the text between tags, not for the value of an attribute.
    std::string out;
    for (char c : text) {
        if (c == '&')
            out += "&amp;";
        else if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else
            out += c;
    }
    return out;
}

// The program's own texts in place of their keys.
std::string with_texts(const std::string& text, const TextTable& texts) {
    // The text around the keys is copied as it is, because it is already markup; only the
    // looked-up texts are plain and get escaped. A looked-up text is not searched for keys in its
    // turn, so one that held "{#" would keep it.
    std::string out;
    size_t at = 0;
    while (true) {
        // at is the first character not yet copied. Everything from there to the next opening goes
        // out together with the replacement, and what follows the last key is added by the return.
        const size_t open = text.find("{#", at);
        if (open == std::string::npos) break;
        // The end is searched from the opening, not from the start of the text. A key closed with
        // "}" alone therefore runs on to the next "=}": "{#A} and {#B=}" is looked up as "#A} and
        // {#B=", is not found, and stops the run with that text in the message.
        const size_t close = text.find("=}", open);
        if (close == std::string::npos)
            throw std::runtime_error("manual: unclosed text key in \"" + text + "\"");
        // Drops the braces but keeps the "#" and the "=", which are part of the key in the table.
        // For "{#CMD_HUNT=}" open is 0 and close is 10, so ten characters from index 1 are taken:
        // "#CMD_HUNT=".
        const std::string key = text.substr(open + 1, close - open);
        const auto found = texts.find(key);
        // An unknown key is an error and not an empty place, so a text renamed or removed in the
        // program shows up when the manual is generated, not when a player reads it.
        if (found == texts.end()) throw std::runtime_error("manual: no text " + key);
        out += text.substr(at, open - at) + markup_escaped(found->second);
        // Steps over both characters of "=}"; in the example above the search goes on at index 12.
        at = close + 2;
    }
    return out + text.substr(at);
}

// The name of a game-menu button as markup. The key tables and the button tables both use it, so a
// button is called the same in both.
std::string button_name(int32_t id, const TextTable& texts) {
    // Id 15 has no number of its own among the texts: it is the "1a" text of the first button.
    // Other ids go in directly, so 2 becomes "#GAME_MENU_TEXT_2=".
    const std::string key = id == 15 ? "#GAME_MENU_TEXT_1a=" : "#GAME_MENU_TEXT_" + std::to_string(id) + "=";
    // Putting the braces back on lets with_texts do the lookup, so the name is escaped and an
    // absent text is reported in the same way as in the paragraphs.
    return with_texts("{" + key + "}", texts);
}

// Page geometry in points: A4 with margins of two centimetres and a bit.
constexpr double page_width = 595.0;
// y grows downwards from the top of the page, as cairo draws, so "below" means a larger y
// everywhere in this file.
constexpr double page_height = 842.0;
constexpr double margin = 60.0;
// 595 - 2 * 60 = 475 points, the full width of paragraphs, captions and the two columns of a row
// together.
constexpr double text_width = page_width - 2 * margin;
// 842 - 60 = 782. Blocks must end at or above this line; the page number is drawn under it, at
// 802. From the top margin to here there are 722 points, and since no block is split between
// pages, each one has to fit in that height.
constexpr double text_bottom = page_height - margin;

// One deleter for all the C objects used here; the type of the pointer picks the overload, and
// each library's own release function is called. std::unique_ptr does not call it for a null
// pointer, so the overloads need no test.
struct CairoDeleter {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
    void operator()(cairo_t* c) const { cairo_destroy(c); }
    void operator()(PangoLayout* l) const { g_object_unref(l); }
    void operator()(PangoFontDescription* f) const { pango_font_description_free(f); }
    // The shutdown drops the fonts and caches the map holds and needs the map alive, so it has to
    // come before the reference is given up. The map must not be used for layouts after that,
    // which is why the context made from it is declared later in Typesetter and so is released
    // earlier.
    void operator()(PangoFontMap* m) const {
        pango_fc_font_map_shutdown(PANGO_FC_FONT_MAP(m));
        g_object_unref(m);
    }
    void operator()(PangoContext* c) const { g_object_unref(c); }
    // Gives up the reference this file got when it loaded the configuration.
    void operator()(FcConfig* c) const { FcConfigDestroy(c); }
};
// Sole owner of one reference to a C object. It can be moved out of a function, as layout() does,
// but not copied, so no reference is released twice.
template <typename T>
using Owned = std::unique_ptr<T, CairoDeleter>;

// cairo calls this with each piece of the PDF as it is produced, some of them as late as the
// finishing of the surface. The string passed as closure must therefore live at least as long as
// the surface.
cairo_status_t append_to_string(void* closure, const unsigned char* data, unsigned int length) {
    // PDF data may hold zero bytes, so the length given by cairo counts and the data must not be
    // treated as a C string.
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

// Sets blocks one below the other. y_ is the top of the free space on the current page; every
// drawing method measures first, starts a new page if its block does not fit, draws, and then
// moves y_ down. Blocks must come in reading order, as a finished page cannot be returned to, and
// finish() must be the last call.
class Typesetter {
  public:
    // Keeps a reference to the sources and hands the address of out to cairo, so both must outlive
    // this object. The members are built in the order of their declaration, which lets the drawing
    // context start from the surface.
    Typesetter(std::string& out, const ManualSources& sources)
        : sources_(sources),
          surface_(cairo_pdf_surface_create_for_stream(append_to_string, &out, page_width, page_height)),
          cr_(cairo_create(surface_.get())),
          // A font map and configuration of its own, released with it: the shared defaults would live
          // to the end of the process.
          fonts_(FcInitLoadConfigAndFonts()),
          font_map_(pango_cairo_font_map_new_for_font_type(CAIRO_FONT_TYPE_FT)) {
        // A build of Pango without the FreeType backend returns null for the font map, and the
        // fontconfig cast below depends on that backend.
        if (!fonts_ || !font_map_) throw std::runtime_error("manual: no fonts");
        // Has to come before the context is made and any text is measured, so that every font is
        // looked up in this object's own configuration.
        pango_fc_font_map_set_config(PANGO_FC_FONT_MAP(font_map_.get()), fonts_.get());
        context_.reset(pango_font_map_create_context(font_map_.get()));
        // Takes over the resolution and font options of the PDF surface, so that text is measured
        // for the surface it is drawn on. Without it the heights used for the page breaks could
        // differ from what is drawn.
        pango_cairo_update_context(cr_.get(), context_.get());
        // A fixed date keeps the file the same from one build to the next.
        cairo_pdf_surface_set_metadata(surface_.get(), CAIRO_PDF_METADATA_CREATE_DATE,
                                       "2026-01-01T00:00:00Z");
        // The modification date needs the same fixed value as the creation date, or that field
        // could still change the bytes of the file.
        cairo_pdf_surface_set_metadata(surface_.get(), CAIRO_PDF_METADATA_MOD_DATE, "2026-01-01T00:00:00Z");
        cairo_pdf_surface_set_metadata(surface_.get(), CAIRO_PDF_METADATA_TITLE,
                                       "Iron Fronts 1914-1918: The Player's Manual");
        // The first page starts like the ones new_page() opens. text() compares y_ with the margin
        // to tell whether it stands at the top of a page, so the two must be equal here.
        y_ = margin;
    }

    // Prints one block and moves y_ past it. The texts are used without a test, since manual_pdf
    // has refused a null table before. The switch has no default: a new Kind without a case of its
    // own prints nothing.
    void block(const Block& b) {
        const TextTable& texts = *sources_.texts;
        switch (b.kind) {
            case Kind::title:
                // The space of 20 before the title is left out at the top of a page, so on the
                // first page the title starts right at the margin.
                text("<span size='xx-large' weight='bold'>" + with_texts(b.text, texts) + "</span>", 20, 18);
                break;
            case Kind::heading:
                // The last argument asks text() to keep room below the heading.
                text("<span size='large' weight='bold'>" + with_texts(b.text, texts) + "</span>", 10, 6,
                     true);
                break;
            case Kind::paragraph:
                // The text must already be valid markup: layout() throws on a tag left open, and
                // the message quotes the whole paragraph.
                text(with_texts(b.text, texts), 0, 8);
                break;
            case Kind::victory_list: {
                // An empty list means that the conditions were not found; the manual promises them
                // in the paragraph before, so it is not written without them.
                if (sources_.victory_lines.empty())
                    throw std::runtime_error(std::string("manual: no victory conditions of ") +
                                             kManualCampaign);
                std::string list;
                for (const std::string& line : sources_.victory_lines) {
                    // A copy, because the first letter is changed and the sources are constant.
                    std::string item = line;
                    // The cast to unsigned char is needed because std::toupper is undefined for
                    // negative values, which a plain char can hold for letters outside ASCII. The
                    // change is by byte, so an accented first letter in UTF-8 is not made a
                    // capital this way.
                    item[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(item[0])));
                    // The full stop of one item is written with the start of the next, and the
                    // last one is added after the loop: "a" and "b" become "- A.", a line break
                    // and "- B.". The lines must therefore come without a full stop of their own.
                    // They are plain text and so are escaped.
                    list += (list.empty() ? "- " : ".\n- ") + markup_escaped(item);
                }
                // The list is set as a single paragraph, so its items stay together on one page.
                text(list + ".", 0, 8);
                break;
            }
            case Kind::picture:
                picture(b);
                break;
            case Kind::legend:
                legend(b);
                break;
            case Kind::key_table:
                // The rows come from the array at the top and not from the block. Each row decides
                // for itself about a new page, so the table may run over a page end between two
                // rows.
                for (const ManualKey& k : keys) {
                    // A key of a button says what the button says.
                    const std::string what =
                        k.button != 0 ? button_name(k.button, texts) : markup_escaped(k.what);
                    // With 125 points for the key, the explanation gets 475 - 125 = 350 points and
                    // starts at x = 60 + 125 = 185.
                    row("<b>" + markup_escaped(k.label) + "</b>", what, 125);
                }
                // Comes on top of the 3 points each row leaves below itself, so 11 points part the
                // table from the next block.
                y_ += 8;
                break;
            case Kind::button_table:
                // Names of buttons are longer than those of keys, so the left column takes 150
                // points here and leaves 325 for the text.
                for (const ManualButton& button : buttons)
                    row("<b>" + button_name(button.id, texts) + "</b>", with_texts(button.what, texts), 150);
                y_ += 8;
                break;
        }
    }

    // Must be called once, after the last block. The destructor would release the surface too, but
    // it could not report that writing failed.
    void finish() {
        // new_page() numbers a page when it leaves it, so the last page has no number yet at this
        // point.
        foot();
        // Writes out the last page, which needs no cairo_show_page of its own, and the end of the
        // PDF. Until this has run the string does not hold a complete file.
        cairo_surface_finish(surface_.get());
        // cairo does not report errors call by call: the surface keeps the first one and ignores
        // later drawing. One look at the end therefore covers what went wrong with the surface on
        // any page.
        if (cairo_surface_status(surface_.get()) != CAIRO_STATUS_SUCCESS)
            throw std::runtime_error(std::string("manual: ") +
                                     cairo_status_to_string(cairo_surface_status(surface_.get())));
    }

  private:
    // Makes a layout ready to be measured and drawn. The width and the font size are in points;
    // Pango counts in units of 1/1024 point, hence the factor PANGO_SCALE: 9.5 points become 9728
    // units and the text width of 475 becomes 486400.
    Owned<PangoLayout> layout(const std::string& markup, double width, double points) {
        Owned<PangoLayout> l(pango_layout_new(context_.get()));
        // Line breaks, heights and so the page breaks all follow from this font. If it is not
        // installed, fontconfig gives the nearest one it has without an error, and the pages come
        // out differently.
        Owned<PangoFontDescription> font(pango_font_description_from_string("DejaVu Sans"));
        pango_font_description_set_size(font.get(), static_cast<int>(points * PANGO_SCALE));
        // The layout keeps its own copy of the description, so the one made here may be released
        // on return.
        pango_layout_set_font_description(l.get(), font.get());
        // Without a width a layout does not wrap, and a paragraph would run off the page as one
        // long line.
        pango_layout_set_width(l.get(), static_cast<int>(width * PANGO_SCALE));
        // Lines break between words alone, so a single word wider than its column sticks out of
        // it. This matters most for the narrow left column of a row.
        pango_layout_set_wrap(l.get(), PANGO_WRAP_WORD);
        // Extra space between the lines of one layout. It is part of the height Pango reports, so
        // height_of() already counts it.
        pango_layout_set_spacing(l.get(), static_cast<int>(1.5 * PANGO_SCALE));
        GError* error = nullptr;
        // A trial run for the error alone, so the results are not asked for.
        // pango_layout_set_markup would only log a warning on bad markup and leave the text out,
        // and the manual would be written with a hole in it.
        if (!pango_parse_markup(markup.c_str(), -1, 0, nullptr, nullptr, nullptr, &error)) {
            // Copied into a std::string first, because the next line frees the error together with
            // its message.
            const std::string message = error ? error->message : "bad markup";
            if (error) g_error_free(error);
            throw std::runtime_error("manual: " + message + " in \"" + markup + "\"");
        }
        pango_layout_set_markup(l.get(), markup.c_str(), -1);
        return l;
    }

    // The height of the laid-out text in points, converted from Pango's units: 12288 units are 12
    // points. The width is asked for because the call returns both, and is not used.
    static double height_of(PangoLayout* l) {
        int w = 0, h = 0;
        pango_layout_get_size(l, &w, &h);
        return static_cast<double>(h) / PANGO_SCALE;
    }

    // A heading keeps the next few lines with it.
    void text(const std::string& markup, double before, double after, bool heading = false) {
        // Measured at the full width before anything is drawn, since the height decides on which
        // page the text goes.
        Owned<PangoLayout> l = layout(markup, text_width, 9.5);
        const double h = height_of(l.get());
        // At the top of a page the space before is dropped, so that the first block of each page
        // starts at the same height.
        if (y_ > margin) y_ += before;
        // A text moves to the next page whole. A heading asks for 60 points more than it needs:
        // one of 14 points that would start at 710 gives 710 + 14 + 60 = 784, more than 782, and
        // goes to the next page, although it would have fitted by itself. new_page() sets y_ to
        // the margin, so the space before is dropped here too.
        if (y_ + h + (heading ? 60 : 0) > text_bottom) new_page();
        draw(l.get(), margin, y_);
        // The space after may carry y_ past the bottom line; that is harmless, as the next block
        // then starts a new page.
        y_ += h + after;
    }

    // Two texts side by side with their tops at the same height. Both are markup, so plain text
    // has to be escaped by the caller.
    void row(const std::string& left, const std::string& right, double left_width) {
        // The 8 points taken off the left text are the gap between the columns; the right one
        // still starts at the full left_width.
        Owned<PangoLayout> a = layout(left, left_width - 8, 9);
        Owned<PangoLayout> b = layout(right, text_width - left_width, 9);
        // The taller side decides, so a name that wraps to two lines beside a short explanation
        // does not run into the next row.
        const double h = std::max(height_of(a.get()), height_of(b.get()));
        // The test is made for the row as a whole, before either side is drawn, so a name and its
        // explanation are not parted by a page end.
        if (y_ + h > text_bottom) new_page();
        draw(a.get(), margin, y_);
        draw(b.get(), margin + left_width, y_);
        y_ += h + 3;
    }

    // Draws a whole screenshot centred in the text width, with a thin frame and a caption below.
    // Picture and caption are kept on the same page.
    void picture(const Block& b) {
        const std::filesystem::path file = sources_.screenshots / b.picture;
        // cairo returns a surface in an error state instead of null when the file is absent or
        // damaged, so the status has to be asked before the size is used. In that state the width
        // would read as 0, and the scale is a division by it.
        Owned<cairo_surface_t> image(cairo_image_surface_create_from_png(file.string().c_str()));
        if (cairo_surface_status(image.get()) != CAIRO_STATUS_SUCCESS)
            throw std::runtime_error("manual: cannot read the picture " + file.string());
        const double w = cairo_image_surface_get_width(image.get());
        const double h = cairo_image_surface_get_height(image.get());
        const double shown_width = text_width * b.width;
        // Points per pixel, the same for both directions so that the picture keeps its shape. A
        // picture 950 pixels wide at a share of 1.0 gets 475 / 950 = 0.5, and 600 pixels of height
        // become 300 points.
        const double scale = shown_width / w;
        // Set before the picture is drawn, because the height of the caption belongs to the room
        // that is needed.
        Owned<PangoLayout> caption =
            layout("<i>" + with_texts(b.text, *sources_.texts) + "</i>", text_width, 8.5);
        // The 4 is the gap between picture and caption and must match the one added after the
        // frame below, or the page test would be made for another height than the one drawn.
        const double needed = h * scale + 4 + height_of(caption.get());
        // Added before the test, so it counts towards the page break, but a new page starts again
        // at the margin without it.
        y_ += 4;
        if (y_ + needed > text_bottom) new_page();
        // At a share of 0.8 the picture is 380 points wide and starts at 60 + (475 - 380) / 2 =
        // 107.5.
        const double x = margin + (text_width - shown_width) / 2;
        // The move and the scaling hold for the image alone. They are undone before the frame,
        // which is given in page points; otherwise its line and its place would be scaled as well.
        cairo_save(cr_.get());
        // The order matters: moved first and scaled second, the corner lies at x, y_ in points.
        // The other way round the offset would be scaled too.
        cairo_translate(cr_.get(), x, y_);
        cairo_scale(cr_.get(), scale, scale);
        cairo_set_source_surface(cr_.get(), image.get(), 0, 0);
        // The filter belongs to the source set in the line before, so it has to follow it; a new
        // source starts with the default filter again.
        cairo_pattern_set_filter(cairo_get_source(cr_.get()), CAIRO_FILTER_GOOD);
        cairo_paint(cr_.get());
        cairo_restore(cr_.get());
        // Half a point, in page units because the scaling has been undone. The frame parts pale
        // screenshots from the white page.
        cairo_set_line_width(cr_.get(), 0.5);
        cairo_set_source_rgb(cr_.get(), 0.4, 0.4, 0.4);
        cairo_rectangle(cr_.get(), x, y_, shown_width, h * scale);
        cairo_stroke(cr_.get());
        y_ += h * scale + 4;
        // Alignment moves the lines within the layout's width and does not change its height, so
        // the height measured above still holds. The layout is as wide as the text, so it is drawn
        // from the margin and its lines come out centred under the picture.
        pango_layout_set_alignment(caption.get(), PANGO_ALIGN_CENTER);
        draw(caption.get(), margin, y_);
        y_ += height_of(caption.get()) + 10;
    }

    // A line of the legend: a part of a picture at its scale on the left, what it shows on the right.
    void legend(const Block& b) {
        // The same file may serve several legends with different parts; it is read again for each.
        const std::filesystem::path file = sources_.screenshots / b.picture;
        Owned<cairo_surface_t> image(cairo_image_surface_create_from_png(file.string().c_str()));
        if (cairo_surface_status(image.get()) != CAIRO_STATUS_SUCCESS)
            throw std::runtime_error("manual: cannot read the picture " + file.string());
        const Crop& c = b.crop;
        // Checked against the real size of the file, so a screenshot taken at a smaller size is
        // refused instead of leaving part of the frame blank. The part at 660, 668 of 364 by 98
        // pixels needs a picture of at least 1024 by 766.
        if (c.w <= 0 || c.h <= 0 || c.x < 0 || c.y < 0 || c.x + c.w > cairo_image_surface_get_width(image.get()) ||
            c.y + c.h > cairo_image_surface_get_height(image.get()))
            throw std::runtime_error("manual: a legend's part lies outside " + file.string());
        // The column of the pictures, the same for all legends, so that their texts start at one
        // x: 60 + 150 + 10 = 220.
        constexpr double left_width = 150;
        // Here the block's width is a scale and not a share of the page: 320 by 200 pixels at 0.45
        // give 144 by 90 points.
        const double scale = b.width, shown_w = c.w * scale, shown_h = c.h * scale;
        // 475 - 150 - 10 leaves 315 points for the text, with 10 points of air between the
        // columns.
        Owned<PangoLayout> what = layout(with_texts(b.text, *sources_.texts), text_width - left_width - 10, 9);
        // Either side can be the taller one, so the page test and the step to the next block use
        // the larger height.
        const double h = std::max(shown_h, height_of(what.get()));
        if (y_ + h > text_bottom) new_page();
        // Centres the part in its column: 145.6 points wide, it starts at 60 + (150 - 145.6) / 2 =
        // 62.2.
        const double x = margin + (left_width - shown_w) / 2;
        cairo_save(cr_.get());
        cairo_rectangle(cr_.get(), x, y_, shown_w, shown_h);
        // The paint below covers the plane with the whole screenshot, and this limits it to the
        // part wanted. The rectangle is set before the scaling, so it is in page points.
        cairo_clip(cr_.get());
        cairo_translate(cr_.get(), x, y_);
        cairo_scale(cr_.get(), scale, scale);
        // Shifts the picture left and up so that the part's corner falls on x, y_. The scaling is
        // already in force, so the shift is in the picture's own pixels and needs no factor.
        cairo_set_source_surface(cr_.get(), image.get(), -c.x, -c.y);
        cairo_pattern_set_filter(cairo_get_source(cr_.get()), CAIRO_FILTER_GOOD);
        cairo_paint(cr_.get());
        // Also takes the clip away. With it still set, the outer half of the frame's line would be
        // cut off and the text to the right would not appear at all.
        cairo_restore(cr_.get());
        cairo_set_line_width(cr_.get(), 0.5);
        cairo_set_source_rgb(cr_.get(), 0.4, 0.4, 0.4);
        cairo_rectangle(cr_.get(), x, y_, shown_w, shown_h);
        cairo_stroke(cr_.get());
        // A text lower than the picture is centred beside it: 50 points of text next to 90 of
        // picture start 20 points down. For a taller text the difference is negative and becomes
        // 0, so it starts level with the picture and does not climb into the block above.
        draw(what.get(), margin + left_width + 10, y_ + std::max(0.0, (shown_h - height_of(what.get())) / 2));
        y_ += h + 6;
    }

    // Puts the top left corner of the layout at x, y. It does not touch y_, so the caller has to
    // move on itself; that lets row() and legend() place two things at one height.
    void draw(PangoLayout* l, double x, double y) {
        // Set for every text, because the frames of pictures and legends leave their grey as the
        // current colour.
        cairo_set_source_rgb(cr_.get(), 0.1, 0.1, 0.1);
        cairo_move_to(cr_.get(), x, y);
        pango_cairo_show_layout(cr_.get(), l);
    }

    // Draws the number of the current page, centred at 842 - 60 + 20 = 802, inside the bottom
    // margin where no block reaches. y_ stays as it is, so it can be called with a page in any
    // state of filling.
    void foot() {
        Owned<PangoLayout> l = layout(std::to_string(page_), text_width, 8);
        pango_layout_set_alignment(l.get(), PANGO_ALIGN_CENTER);
        draw(l.get(), margin, page_height - margin + 20);
    }

    // Closes the current page and opens the next. Callers measure their block first and draw only
    // after this, with the new y_.
    void new_page() {
        // The number must be drawn before cairo_show_page, which sends the page off, and before
        // page_ is raised, or the page would carry the number of the next.
        foot();
        cairo_show_page(cr_.get());
        ++page_;
        // The full height is free again. Any space a caller had added to y_ before its test is
        // lost here on purpose of the layout: a page starts at the margin.
        y_ = margin;
    }

    // A reference and not a copy: the texts, the victory lines and the screenshot folder are read
    // while the blocks are set, so the caller's object must stay alive until finish() has
    // returned.
    const ManualSources& sources_;
    // The order of these members matters. They are built from top to bottom, so the surface is
    // there for the drawing context, and released from bottom to top: the Pango context before its
    // font map, the map before the configuration it uses, and the surface last.
    Owned<cairo_surface_t> surface_;
    Owned<cairo_t> cr_;
    Owned<FcConfig> fonts_;
    Owned<PangoFontMap> font_map_;
    // Shared by all layouts of the manual, so each of them uses the same font map and resolution.
    // Filled in the constructor's body, after the map has been given its configuration.
    Owned<PangoContext> context_;
    // The top of the next block in points from the top of the page. The constructor sets it to the
    // margin.
    double y_ = 0;
    // The number printed at the foot, counted from 1; the title page is numbered like the others.
    int page_ = 1;
};

}  // namespace

// A view of the constant array, which exists for the whole run, so the span may be kept. It lets
// other code work from the same rows that the manual prints.
std::span<const ManualKey> manual_keys() {
    return keys;
}
// As with the keys, the span points at the constant array and stays valid. The entries are in
// printing order, so the ids run 1, 15, 2 and on, and an id must not be used as an index.
std::span<const ManualButton> manual_buttons() {
    return buttons;
}

// Returns the finished PDF as bytes in a string, or throws; half a manual is not returned. Fonts,
// screenshots, texts and markup are all checked on the way, and the first failure ends the work.
std::string manual_pdf(const ManualSources& sources) {
    // The one place where the table is tested; the methods of Typesetter follow the pointer
    // without asking again.
    if (!sources.texts) throw std::runtime_error("manual: no texts");
    // Declared outside the inner block so that it outlives the typesetter, whose surface writes
    // into it and may still do so while it is being released after an exception.
    std::string pdf;
    {
        // Lives in a block of its own, so that all its cairo and Pango objects are gone before the
        // caches are reset below. cairo expects no object of its own to be in use at that call.
        Typesetter t(pdf, sources);
        // Goes through the array in order; the place of a block there is its place in the manual.
        for (const Block& b : manual_text) t.block(b);
        // Called here and not left to the destructor, so that a failed write becomes an exception
        // and not a damaged file.
        t.finish();
    }
    // cairo keeps the font faces it has made in caches of its own until told to let them go; only the
    // manual draws with cairo, so nothing else holds them.
    cairo_debug_reset_static_data();
    return pdf;
}

}  // namespace qz7::assetgen

// Pango 1.50 (Debian 12) leaves a few hundred bytes of fontconfig's allocations behind each time a
// font map is given a configuration, however both are released afterwards (the shared default
// configuration would leave tens of kilobytes). The leak checker of the sanitized builds, in every
// program that writes the manual, is told that fontconfig's leaks are not ours.
extern "C" const char* __lsan_default_suppressions() {
    // The leak checker looks for a function of exactly this name, hence the C linkage; an ordinary
    // build has no caller for it. The pattern is compared with the frames of a leak's allocation,
    // so it also covers a configuration that this file itself forgot to release: such a slip would
    // not be reported.
    return "leak:libfontconfig.so\n";
}
