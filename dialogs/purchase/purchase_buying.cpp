// Button 0 of the purchase dialog: the unit shown is bought after the player confirms its price.
#include "app/main_window.h"
#include "dialogs/frame/dialog_guard.h"
#include "dialogs/messages/message_boxes.h"
#include "engine/purchasing/purchased_units.h"
#include "dialogs/purchase/purchase_unit_dialog.h"
#include "engine/game.h"

namespace qz7 {

namespace {

// Buys the unit shown once the player agrees to its price. The order is put together first, a
// purchase that cannot be paid ends in a warning, and after the purchase the unit list, its frame
// and the amounts are drawn again. The underscore that the name entry shows as a caret is cut off
// before the name goes into the order.
std::string without_caret(const std::string& name) {
    if (!name.empty() && name.back() == '_') return name.substr(0, name.size() - 1);
    return name;
}

}  // namespace

void PurchaseUnitDialog::buy_unit() {
    MainWindow& main = guard_window();
    Game& game = *main.game;
    if (!unit || game.campaign->game_over) return;
    PurchaseOrder order{last_country_selected, unit, without_caret(name), purchasing_destroyed_unit(last_name_selected)};
    {
        // Lives through both message boxes and ends with this block, before the purchase and the
        // redrawing below.
        const ScreenInBuffer behind_the_box(*this);
        if (purchase_refusal(game, order) == PurchaseRefusal::short_of_mpp) {
            information_message_dialog().activate_dialog(main, white, main.localized_text("#WARNING="), "",
                                                         "",
                                                         main.localized_text("#GAME_RESEARCH_WARNING_1="));
            return;
        }
        QuestionMessageDialog& question = question_message_dialog();
        question.activate_dialog(main, white, cost_text(), "", "",
                                 main.localized_text("#PURCHASE_UNIT_TEXT_2="));
        if (question.result_id() != plat::ui::IDYES) return;
    }
    buy_ordered_unit(game, order);
    // The name just used is no longer offered: the list starts again at its first name.
    name_list_offset = 0;
    last_name_selected = 1;
    draw_unit_list_text_to_buffer();
    // Writing the list restores the clean pane, so the frame has to come after it. The frame
    // counts rows from 0, hence position 3 becomes 2.
    draw_unit_highlight_box_to_buffer(position_of(unit_list, last_unit_selected) - 1);
    draw_unit_list_to_screen();
    draw_unit_to_screen();
    draw_available_mpp_text_to_screen();
    draw_arrows_to_screen();
}

}  // namespace qz7
