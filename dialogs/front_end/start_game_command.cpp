// The front-end dialogs of the main window, each made on first use and kept, and the dialog steps of
// the start command: campaign, game object, side and options, then the game itself.
#include "app/main_window.h"
#include "dialogs/front_end/choose_side_dialog.h"
#include "dialogs/messages/message_boxes.h"
#include "dialogs/front_end/options_dialog.h"
#include "dialogs/front_end/select_campaign_dialog.h"
#include "engine/game.h"
#include "app/vorn_timer.h"

namespace qz7 {

SelectCampaignDialog& MainWindow::select_campaign_dialog() {
    if (!select_campaign_dialog_) select_campaign_dialog_ = std::make_unique<SelectCampaignDialog>(*this);
    return *select_campaign_dialog_;
}

OptionsDialog& MainWindow::options_dialog() {
    if (!options_dialog_) options_dialog_ = std::make_unique<OptionsDialog>(*this);
    return *options_dialog_;
}

ChooseSideDialog& MainWindow::choose_side_dialog() {
    if (!choose_side_dialog_) choose_side_dialog_ = std::make_unique<ChooseSideDialog>(*this);
    return *choose_side_dialog_;
}

void MainWindow::start_game_command() {
    DrawingRoutines::draw_outlined_text(*client_dc, nullptr, "", main_menu_help_text_rect(), TEXT_CENTRED,
                                        Fonts::arial_14_semibold_font(), white, black, false, false, false);
    DrawingRoutines::draw_outlined_text(*client_buffer_dc, nullptr, "", main_menu_help_text_rect(), TEXT_CENTRED,
                                        Fonts::arial_14_semibold_font(), white, black, false, false, false);
    draw_small_message_popup_to_screen(localized_text("#LOADING="), false);
    change_cursot_to_wait();

    SelectCampaignDialog& selection = select_campaign_dialog();
    if (selection.run() != 1) {
        change_cursor_to_default();
        return;
    }
    // The selection may have put the campaign's own pictures into the path lists.
    initialize_main_menu_buttons_dc();
    initialize_main_screen_buttons_dc();
    initialize_main_screen_image();
    initialize_small_popup_message_bitmap();
    invalidate(true);
    update();

    const Ref<Verification> kept_verification = verification;
    const std::string kept_path = last_path;
    const std::string kept_file = start_campaign_file;
    const Ref<Game> kept_game = game;
    verification = selection.verification;
    last_path = selection.last_path;
    start_campaign_file = selection.campaign_file;
    start_game_create(selection.campaign, std::nullopt);
    // A campaign whose stored sprite lists are missing could not be played: it is refused here, as
    // the campaign dialog refuses a file it cannot read, and everything stays as it was.
    if (!game->missing_sprite_data_files().empty()) {
        game = kept_game;
        verification = kept_verification;
        last_path = kept_path;
        start_campaign_file = kept_file;
        information_message_main_dialog().activate_dialog(*this, white, localized_text("#ERROR="), "", "",
                                                          localized_text("#CAMPAIGN_COULD_NOT_BE_LOADED="));
        change_cursor_to_default();
        return;
    }
    if (!game->campaign->t) {
        change_cursot_to_wait();
        choose_side_dialog().activate_dialog(*this, false);
        change_cursot_to_wait();
        invalidate(true);
        update();
    }
    start_game_after_side();

    change_cursot_to_wait();
    VornDelay::wait_milliseconds(250);
    options_dialog().run();
    invalidate(true);
    update();
    VornDelay::wait_milliseconds(250);
    start_game_window_steps();
}

}  // namespace qz7
