// The campaign selection dialog: set-up, painting, the information box and the three commands.
#include "dialogs/front_end/select_campaign_dialog.h"

#include "app/main_window.h"
#include "dialogs/frame/dialog_guard.h"
#include "dialogs/front_end/victory_conditions_dialog.h"
#include "dialogs/messages/message_boxes.h"
#include "engine/store/game_files.h"
#include "platform/fs.h"

namespace qz7 {

using plat::gfx::Rect;

// The base class gets the window by reference and main_ keeps the same reference, so the main
// window must outlive this dialog.
SelectCampaignDialog::SelectCampaignDialog(MainWindow& main) : GameDialog(main), main_(main) {}
// Defined here because the header only forward-declares the two child dialogs, and their
// unique_ptr members need the complete types to delete them.
SelectCampaignDialog::~SelectCampaignDialog() = default;

MainWindow& SelectCampaignDialog::guard_window() {
    return main_;
}

// Created on the first call and reused afterwards, so the reference stays valid as long as this
// dialog lives.
InformationMessageDialog& SelectCampaignDialog::information_message_dialog() {
    if (!information_message_dialog_) information_message_dialog_ = std::make_unique<InformationMessageDialog>(*this);
    return *information_message_dialog_;
}

VictoryConditionsDialog& SelectCampaignDialog::victory_conditions_dialog() {
    if (!victory_conditions_dialog_) victory_conditions_dialog_ = std::make_unique<VictoryConditionsDialog>(*this);
    return *victory_conditions_dialog_;
}

// Tests the pointers directly and not through the accessors, which would create a child just to
// ask about it. A child that was never opened counts as not visible.
bool SelectCampaignDialog::child_visible() const {
    return (information_message_dialog_ && information_message_dialog_->is_visible()) ||
           (victory_conditions_dialog_ && victory_conditions_dialog_->is_visible());
}

// The source context is made for this one copy and let go on return. It is modelled on client_dc,
// which must therefore exist; an empty bitmap draws nothing.
void SelectCampaignDialog::blit_bitmap(plat::gfx::Dc& target, const plat::gfx::BitmapRef& bitmap, int32_t x,
                                       int32_t y) const {
    if (!bitmap) return;
    const plat::gfx::DcRef dc = plat::gfx::create_compatible_dc(client_dc.get());
    dc->select(bitmap);
    plat::gfx::bit_blt(target, x, y, bitmap->width(), bitmap->height(), dc.get(), 0, 0, plat::gfx::SRCCOPY);
}

void SelectCampaignDialog::setup_dialog() try {
    parent_window = &main_;
    execution_path = main_.execution_path();
    Setup setup;
    setup.skin = "select_campaign_dialog.bmp";
    setup.button_sheet = "menu_buttons.bmp";
    setup.cell_width = 219;
    setup.cell_height = 40;
    setup.list = SkinList::base;
    setup_frame(setup);
    auto load = [&](const char* name) { return load_skin(main_, execution_path, *client_dc, name, SkinList::base); };
    down_arrowa_bitmap = load("down_arrowa.bmp");
    down_arrowb_bitmap = load("down_arrowb.bmp");
    small_arrows_bitmap = load("small_arrows.bmp");
    small_arrowsa_bitmap = load("small_arrowsa.bmp");
    small_arrowsb_bitmap = load("small_arrowsb.bmp");
    small_down_arrowa_bitmap = load("small_down_arrowa.bmp");
    small_down_arrowb_bitmap = load("small_down_arrowb.bmp");
    // The bitmap is made compatible with client_dc and not with the new memory context: as in GDI,
    // a fresh memory context holds a monochrome bitmap, and a bitmap modelled on it would lose its
    // colours.
    auto buffer = [&](const Rect& r, plat::gfx::DcRef& dc, plat::gfx::BitmapRef& bitmap) {
        dc = plat::gfx::create_compatible_dc(client_dc.get());
        bitmap = plat::gfx::create_compatible_bitmap(*client_dc, r.width(), r.height());
        dc->select(bitmap);
    };
    buffer(list_box_rect(), list_box_buffer_dc, list_box_buffer_bitmap);
    buffer(campaign_info_box_rect(), info_box_buffer_dc, info_box_buffer_bitmap);
    directory = execution_path + main_.localized_text("#CAMPAIGNS=");
    // Entries count from 1 and offsets from 0: item 1 is element 0 of the lists, and offset 0 is
    // page 0 / 14 + 1 = 1, while offset 14 gives page 2.
    last_item_selected = 1;
    list_offset = 0;
    up_arrow_down = down_arrow_down = false;
    set_campaign_lists();
    // State 4 on the middle button stands for a campaign without victory conditions;
    // draw_buffered_contents reads it to paint the button that way.
    button_states = {0, has_victory_conditions() ? 0 : 4, 0};
    // Buttons are numbered from 0, so -1 means none.
    last_button_down = -1;
    last_button_highlighted = -1;
    painted = false;
}
QZ7_DIALOG_GUARD("setup_dialog")

void SelectCampaignDialog::on_paint() try {
    if (!has_skin_resources()) return;
    // With a child open the dialog only takes its place again; it composes nothing and leaves
    // painted as it was.
    if (child_visible()) {
        place_over_cover({cover_window().client_rect().width(), cover_window().client_rect().height()});
        return;
    }
    compose_and_show(*main_.client_buffer_dc);
    // The arrows, page text and help text go straight to the screen, so they must follow the
    // composed picture, which would otherwise cover them.
    draw_page_arrows_to_screen();
    painted = true;
    draw_page_info_text_to_screen();
    draw_help_text(main_.localized_text("#SELECT_CAMPAIGN_MENU="));
    change_cursor_to_default();
}
QZ7_DIALOG_GUARD("on_paint")

void SelectCampaignDialog::draw_buffered_contents() {
    // Keeps the bare background of a box before any text is drawn on it. The info text drawing
    // copies it back to wipe the previous entry; saved any later, it would already contain text.
    auto save = [&](const Rect& r, plat::gfx::DcRef& dc) {
        plat::gfx::bit_blt(*dc, 0, 0, r.width(), r.height(), client_buffer_dc.get(), r.left, r.top, plat::gfx::SRCCOPY);
    };
    save(list_box_rect(), list_box_buffer_dc);
    save(campaign_info_box_rect(), info_box_buffer_dc);
    if (button_states[1] == 4) draw_button_to_buffer(1, 4);
    draw_campaign_lists_to_buffer();
    draw_highlight_box_to_buffer(last_item_selected);
    draw_campaign_info_text_to_buffer(last_item_selected);
}

// Takes finished text and not a key: on_paint looks the text up first, and the victory conditions
// command passes an empty string.
void SelectCampaignDialog::draw_help_text(const std::string& help) {
    DrawingRoutines::draw_outlined_text(*client_dc, client_buffer_dc.get(), help, main_.main_menu_help_text_rect(),
                                        TEXT_CENTRED, Fonts::courier_new_16_font(), white, black, true, true, false);
}

// Needs a non-empty list, which on_menu_command checks. A refusal returns before any result member
// is assigned, so the dialog stays open with its earlier campaign, path and verification.
void SelectCampaignDialog::start_selected() {
    const std::string name = campaign_name_list[static_cast<size_t>(last_item_selected - 1)];
    auto refuse = [&] {
        information_message_dialog().activate_dialog(main_, white, main_.localized_text("#ERROR="), "", "",
                                                     main_.localized_text("#CAMPAIGN_COULD_NOT_BE_LOADED="));
    };
    // The description doubles as an error mark: an entry that holds the localized read error
    // anywhere in its text is refused. The name is tested here because it is joined into two paths
    // below.
    if (campaign_description_list[static_cast<size_t>(last_item_selected - 1)].find(
            main_.localized_text("#FILE_READ_ERROR=")) != std::string::npos ||
        !is_plain_file_name(name))
        return refuse();
    const std::string campaigns = main_.localized_text("#CAMPAIGNS=");
    // For the name "Alpha" the file is "\Alpha.cgn" under the campaigns folder, and the
    // customisation folder beside it is "\_Alpha\".
    const std::string file = execution_path + campaigns + "\\" + name + ".cgn";
    // The file is read before the customisation is applied, so a file that fails leaves nothing of it.
    const Ref<Campaign> read = retrieve_campaign_file(file);
    if (!read) return refuse();
    const std::string folder = execution_path + campaigns + "\\_" + name + "\\";
    set_custom_paths_and_verify_customizations(folder);
    campaign = read;
    campaign_file = name;
    last_path = folder;
    // Combines the name stored inside the campaign with the size and time of its file;
    // campaign_file above keeps the file name, which may differ from it.
    verification = Verification::make(read->name, static_cast<int32_t>(plat::fs::file_size(file)),
                                      static_cast<int32_t>(plat::fs::modification_time(file)));
    // Result 1 reports a started campaign and 2 the back button. The result members are filled
    // before this call.
    close_dialog(1);
}

void SelectCampaignDialog::on_menu_command(int id) try {
    // IDOK, which the Enter key sends in a Windows dialog, is handled as the first button.
    const int command = id == plat::ui::IDOK ? kFirstButtonCommand : id;
    if (command == 40001) {
        change_cursor_to_wait();
        if (campaign_name_list.empty()) return;
        start_selected();
    } else if (command == 40002) {
        // Checked again here, so the command does not depend on how the button was drawn.
        if (!has_victory_conditions()) return;
        painted = false;
        draw_help_text("");
        // Brings the buffer level with the screen, which also carries the arrows and page text
        // that on_paint never draws to the buffer.
        plat::gfx::bit_blt(*client_buffer_dc, 0, 0, client_width(), client_height(), client_dc.get(), 0, 0,
                           plat::gfx::SRCCOPY);
        victory_conditions_dialog().activate_dialog(
            main_, customisation_folder(last_item_selected) + "Interface\\victory_conditions.bmp");
    } else if (command == 40003) {
        close_dialog(2);
    }
}
QZ7_DIALOG_GUARD("on_menu_command")

void SelectCampaignDialog::draw_campaign_info_text_to_buffer(int32_t index) try {
    // Valid entries run from 1 to count(), so an empty list draws nothing and leaves the box
    // untouched.
    if (index < 1 || index > count()) return;
    const Rect box = campaign_info_box_rect();
    // Wipes the previous entry's text; without this copy the new lines would be drawn over the old
    // ones.
    plat::gfx::bit_blt(*client_buffer_dc, box.left, box.top, box.width(), box.height(), info_box_buffer_dc.get(), 0, 0,
                       plat::gfx::SRCCOPY);
    const size_t i = static_cast<size_t>(index - 1);
    const struct {
        const std::string& text;
        Rect rect;
        uint32_t format;
    } lines[] = {{campaign_info_1_list[i], campaign_info_text_rect(1), TEXT_LEFT},
                 {campaign_info_2_list[i], campaign_info_text_rect(2), TEXT_LEFT},
                 {campaign_info_3_list[i], campaign_info_text_rect(3), TEXT_LEFT},
                 {campaign_info_4_list[i], campaign_info_value_rect(), TEXT_RIGHT},
                 {campaign_author_list[i], campaign_info_text_rect(4), TEXT_LEFT},
                 {campaign_ai_author_list[i], campaign_info_text_rect(5), TEXT_LEFT}};
    for (const auto& line : lines)
        DrawingRoutines::draw_outlined_text(*client_buffer_dc, nullptr, line.text, line.rect, line.format,
                                            Fonts::arial_14_semibold_font(), white, black, true, false, false);
}
QZ7_DIALOG_GUARD("draw_campaign_info_text_to_buffer")

void SelectCampaignDialog::draw_campaign_info_text_to_screen(int32_t index) try {
    draw_campaign_info_text_to_buffer(index);
    const Rect box = campaign_info_box_rect();
    // Copies only the box, at the same coordinates in buffer and window, so the wiped background
    // is never seen without its text.
    plat::gfx::bit_blt(*client_dc, box.left, box.top, box.width(), box.height(), client_buffer_dc.get(), box.left,
                       box.top, plat::gfx::SRCCOPY);
}
QZ7_DIALOG_GUARD("draw_campaign_info_text_to_screen")

void SelectCampaignDialog::on_destroy() {
    release_resources();
    GameDialog::on_destroy();
}

void SelectCampaignDialog::release_resources() {
    // The contexts go before the bitmaps selected into them, since GDI does not delete a bitmap
    // that a context still holds.
    list_box_buffer_dc.reset();
    info_box_buffer_dc.reset();
    // Walks over pointers so that reset() empties the members themselves and not copies of the
    // references.
    for (auto* b : {&down_arrowa_bitmap, &down_arrowb_bitmap, &small_arrows_bitmap, &small_arrowsa_bitmap,
                    &small_arrowsb_bitmap, &small_down_arrowa_bitmap, &small_down_arrowb_bitmap,
                    &list_box_buffer_bitmap, &info_box_buffer_bitmap})
        b->reset();
}

}  // namespace qz7
