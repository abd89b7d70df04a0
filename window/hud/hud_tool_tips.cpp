// The tool tips of the game screen: the names of the game-menu buttons of the current set, what a
// major's flag in the MPP box tells of it (mobilization, national morale, industry and, once fully
// mobilized, whom it is at war with), and the national morale behind each bar along the top of the map.
// Each rebuild replaces the control of the last one.
#include <utility>

#include "app/failure_handling.h"
#include "app/main_window.h"
#include "dialogs/frame/noprefix_tooltip.h"
#include "engine/game.h"
#include "turn/turn_guard.h"
#include "window/hud/hud_numbers.h"

namespace qz7 {
namespace {

using namespace plat::ui;

// The buttons of each game-menu set that name themselves, with the text each names itself by.
const std::vector<std::pair<int32_t, const char*>>& game_menu_tools(int32_t set) {
    static const std::vector<std::pair<int32_t, const char*>> sets[6] = {
        {{1, "#GAME_MENU_TEXT_1="},
         {2, "#GAME_MENU_TEXT_2="},
         {3, "#GAME_MENU_TEXT_3="},
         {4, "#GAME_MENU_TEXT_4="},
         {5, "#GAME_MENU_TEXT_5="},
         {6, "#GAME_MENU_TEXT_6="},
         {7, "#GAME_MENU_TEXT_7="},
         {8, "#GAME_MENU_TEXT_8="},
         {9, "#GAME_MENU_TEXT_9="},
         {10, "#GAME_MENU_TEXT_10="},
         {11, "#GAME_MENU_TEXT_11="},
         {12, "#GAME_MENU_TEXT_12="},
         {13, "#GAME_MENU_TEXT_13="},
         {14, "#GAME_MENU_TEXT_14="}},
        {{1, "#GAME_MENU_TEXT_1a="}, {10, "#GAME_MENU_TEXT_10="}},
        {{10, "#GAME_MENU_TEXT_10="}},
        {{9, "#GAME_MENU_TEXT_9="}},
        {{11, "#GAME_MENU_TEXT_11="}, {14, "#GAME_MENU_TEXT_14="}},
        {{14, "#GAME_MENU_TEXT_14="}}};
    static const std::vector<std::pair<int32_t, const char*>> none;
    return set >= 0 && set <= 5 ? sets[set] : none;
}

// The flag and morale tips stay up ten seconds, show at once and break their lines at 200 pixels.
void set_flag_tip_look(ToolTip& tip) {
    tip.set_tip_bk_color(plat::gfx::rgb(225, 222, 208));
    tip.set_delay_time(TTDT_AUTOPOP, 10000);
    tip.set_delay_time(TTDT_INITIAL, 0);
    tip.set_max_tip_width(200);
}

}  // namespace

std::string belligerence_tip_lines(MainWindow& window, int32_t id) {
    Game& g = *window.game;
    const Country& major = *g.country(id);
    if (major.mobilization != 100) return {};
    const Array<std::string> names = window.country_names();
    std::string text = "\r\n\r\n" + window.localized_text("#BELLIGERENCE=") + ": ";
    bool listed_any = false;
    if (g.full_belligerence_entry_count(id) > 0) {
        listed_any = true;
        for (const Ref<BelligerenceStruct>& entry : *major.belligerence_list) {
            if (entry->belligerence != 100) continue;
            text += "\r\n" + names[entry->id];
            if (g.has_active_minor(entry->id)) text += " & " + window.localized_text("#MINORS=");
        }
    }
    // Minors at war on their own, their parent not yet mobilized, count too.
    for (int32_t m = 10; m <= 65; ++m) {
        const Country& minor = *g.country(m);
        if (minor.mobilization != 100 || g.country(minor.parent_id)->mobilization == 100) continue;
        for (const Ref<BelligerenceStruct>& entry : *minor.belligerence_list) {
            if (entry->id != id || entry->belligerence != 100) continue;
            listed_any = true;
            text += "\r\n" + names[m];
        }
    }
    if (!listed_any) text += "\r\n" + window.localized_text("#CHOOSE_SIDE_MENU_TEXT_8=");
    return text;
}

ToolTip& MainWindow::replace_tool_tip(std::unique_ptr<ToolTip>& control, uint32_t style) {
    if (control) {
        control->activate(false);
        control->destroy();
        control.reset();
    }
    auto fresh = std::make_unique<NoprefixTooltip>();
    if (!fresh->ToolTip::create(*this, style)) throw RuntimeFailure("The tool tip control could not be made");
    control = std::move(fresh);
    return *control;
}

void MainWindow::set_game_menu_tool_tips() try {
    load_settings(execution_path() + "qz7.ini");
    tool_tips = setting_switch_on(real_setting_value("#TOOL_TIPS="));
    ToolTip& tip = replace_tool_tip(tool_tip, TTS_ALWAYSTIP);
    if (!tool_tips) return;
    for (const auto& [button, key] : game_menu_tools(game_menu_buttons_offset))
        tip.add_tool({TTF_SUBCLASS, this, game_menu_button_rect(button), localized_text(key)});
}
QZ7_WINDOW_GUARD("set_game_menu_tool_tips")

void MainWindow::set_flag_tool_tips() {
    Game& g = *game;
    ToolTip& tip = replace_tool_tip(flag_tip, NoprefixTooltip::default_style);
    set_flag_tip_look(tip);
    if (!unit_position_selected && !resource_position_selected) {
        const Array<std::string> names = country_names();
        const std::vector<plat::gfx::Rect> places = flag_rect_array();
        const std::vector<int32_t> listed = major_country_list();
        for (size_t k = 0; k < listed.size(); ++k) {
            const int32_t id = listed[k];
            const Country& major = *g.country(id);
            std::string text = names[id] + ": " + std::to_string(major.mobilization) + "%";
            text += "\r\n" + localized_text("#NATIONAL_MORALE=") + ": " +
                    morale_share_text(major.morale, major.initial_morale);
            const bool to_move = major.alignment == (g.campaign->axis_turn ? 1 : 2);
            if (!g.options->fog_of_war || to_move)
                text += "\r\n" + localized_text("#INDUSTRIAL=") + ": " +
                        general_number_text(industrial_rating(major)) + "%";
            text += belligerence_tip_lines(*this, id);
            tip.add_tool({TTF_SUBCLASS, this, places[k + 1], text});
        }
    }
    set_national_morale_tip();
}

void MainWindow::set_national_morale_tip() try {
    Game& g = *game;
    ToolTip& tip = replace_tool_tip(morale_tip, NoprefixTooltip::default_style);
    set_flag_tip_look(tip);
    const Array<std::string> names = country_names();
    const RectArray places = morale_flag_rect_array();
    const std::vector<int32_t> listed = major_country_list();
    for (size_t k = 0; k < listed.size(); ++k) {
        const Country& major = *g.country(listed[k]);
        tip.add_tool({TTF_SUBCLASS, this, places[static_cast<int32_t>(k) + 1],
                      names[listed[k]] + " " + localized_text("#NATIONAL_MORALE=") + ": " +
                          morale_share_text(major.morale, major.initial_morale)});
    }
}
QZ7_TURN_GUARD("set_national_morale_tip")

}  // namespace qz7
