#pragma once
// The campaign selection dialog: the paged list of the campaign files of the campaigns folder, the
// information box of the selected one, its victory conditions, and the start command, which applies
// the campaign's customisation, reads the file and records its identity for the main window.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "dialogs/frame/game_dialog.h"
#include "engine/core/file_names.h"
#include "engine/core/ref.h"
#include "engine/records/campaign.h"
#include "engine/records/small_records.h"

namespace qz7 {

class InformationMessageDialog;
class VictoryConditionsDialog;

class SelectCampaignDialog : public GameDialog {
  public:
    static constexpr int32_t kRows = 14;
    static constexpr int32_t kRowHeight = 20;

    explicit SelectCampaignDialog(MainWindow& main);
    ~SelectCampaignDialog() override;
    std::string class_name() const override { return "select_campaign_dialog"; }
    MainWindow& guard_window() override;

    // ---- Frame, paint and commands ----
    void setup_dialog() override;
    void on_paint() override;
    void on_menu_command(int id) override;
    void on_destroy() override;
    void draw_campaign_info_text_to_buffer(int32_t index);
    void draw_campaign_info_text_to_screen(int32_t index);

    // ---- The campaign list ----
    void set_campaign_lists();
    // ---- Customisation ----
    // The folder's customisation over the standard files, or the warning over the campaign list that
    // refuses it (then nothing of the folder is used).
    void set_custom_paths_and_verify_customizations(const std::string& path);
    // The same with no box: what refused the customisation, if anything, for the caller to say.
    std::optional<std::string> apply_customizations(const std::string& path);
    bool has_victory_conditions();

    // ---- The list box ----
    void on_mouse_move(int keys, int x, int y) override;
    void on_left_button_down(int keys, int x, int y) override;
    void on_left_button_up(int keys, int x, int y) override;
    void on_left_button_double_click(int keys, int x, int y) override;
    std::vector<plat::gfx::Rect> button_rect_array() override;
    const char* button_caption_key(int32_t n) const override {
        return nth_key({"#BUTTON_START=", "#BUTTON_VICTORY_CONDITIONS=", "#BUTTON_BACK="}, n);
    }
    std::vector<WheelList> wheel_lists() override;
    void draw_campaign_lists_to_buffer();
    void draw_campaign_lists_to_screen();
    void draw_highlight_box_to_buffer(int32_t item);
    void erase_highlight_box_on_buffer(int32_t item);
    void draw_page_arrows_to_screen();
    void draw_page_info_text_to_screen();
    void release_resources();

    plat::gfx::Rect campaign_name_rect() const;
    plat::gfx::Rect campaign_date_rect() const;
    plat::gfx::Rect campaign_description_rect() const;
    plat::gfx::Rect highlight_box_rect() const;
    plat::gfx::Rect list_box_rect() const;
    plat::gfx::Rect page_info_text_rect() const;
    plat::gfx::Rect up_arrow_rect() const;
    plat::gfx::Rect down_arrow_rect() const;
    plat::gfx::Rect page_arrows_rect() const;
    plat::gfx::Rect page_up_arrow_rect() const;
    plat::gfx::Rect page_down_arrow_rect() const;
    plat::gfx::Rect campaign_info_text_rect(int32_t line) const;  // lines 1 to 5
    plat::gfx::Rect campaign_info_value_rect() const;
    plat::gfx::Rect campaign_info_box_rect() const;
    plat::gfx::Rect left_button_rect() const;
    plat::gfx::Rect middle_button_rect() const;
    plat::gfx::Rect right_button_rect() const;

    InformationMessageDialog& information_message_dialog();
    VictoryConditionsDialog& victory_conditions_dialog();
    int32_t count() const { return static_cast<int32_t>(campaign_name_list.size()); }
    int32_t pages() const;
    int32_t current_page() const { return list_offset / kRows + 1; }

    Ref<Campaign> campaign;
    Ref<Verification> verification;
    std::string last_path;
    // The chosen campaign's file name in the campaigns folder, without ".cgn".
    std::string campaign_file;
    plat::gfx::DcRef list_box_buffer_dc, info_box_buffer_dc;
    plat::gfx::BitmapRef list_box_buffer_bitmap, info_box_buffer_bitmap;
    plat::gfx::BitmapRef down_arrowa_bitmap, down_arrowb_bitmap, small_arrows_bitmap, small_arrowsa_bitmap,
        small_arrowsb_bitmap, small_down_arrowa_bitmap, small_down_arrowb_bitmap;
    std::vector<bool> campaign_scenario_list;
    std::vector<std::string> campaign_name_list, campaign_date_list, campaign_description_list,
        campaign_author_list, campaign_ai_author_list, campaign_info_1_list, campaign_info_2_list,
        campaign_info_3_list, campaign_info_4_list;
    MainWindow* parent_window = nullptr;
    std::string directory;
    bool up_arrow_down = false;
    bool down_arrow_down = false;
    bool painted = false;
    int32_t last_item_selected = 1;
    int32_t list_offset = 0;
    std::array<int32_t, 3> button_states{0, 0, 0};

  protected:
    void draw_buffered_contents() override;

  private:
    // The localized text of a key.
    const std::string& text(std::string_view key) const;
    std::string campaigns_folder_text() const;
    // The customisation folder of listed entry `index` (from 1), with its final "\".
    std::string customisation_folder(int32_t index) const;
    std::string side_to_move_text(const std::string& file_name, bool axis_turn);
    void draw_row(int32_t item);
    void draw_help_text(const std::string& text);
    void select_entry(int32_t item);
    void turn_page();
    void update_victory_conditions_button();
    void blit_bitmap(plat::gfx::Dc& target, const plat::gfx::BitmapRef& bitmap, int32_t x, int32_t y) const;
    void restore_from_buffer(const plat::gfx::Rect& at, const plat::gfx::BitmapRef& size_of);
    bool child_visible() const;
    void start_selected();

    MainWindow& main_;
    std::unique_ptr<InformationMessageDialog> information_message_dialog_;
    std::unique_ptr<VictoryConditionsDialog> victory_conditions_dialog_;
};

}  // namespace qz7
