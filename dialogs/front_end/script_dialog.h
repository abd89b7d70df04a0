#pragma once
// The campaign's scripted events: the 21 script kinds on the left, the events of the chosen kind on
// the right, 21 to a page, each with a check box that switches the event itself on or off in the
// campaign (a switched-off event never fires in the game played with it).
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "dialogs/front_end/front_end_dialog.h"
#include "dialogs/kit/paged_list.h"
#include "dialogs/kit/switches.h"
#include "engine/core/list.h"
#include "engine/core/ref.h"

namespace qz7 {

class AdvancedDialog;
class Campaign;
class GameEvent;

// One of the campaign's own event lists, whatever the kind of its events.
struct EventListView {
    std::function<int32_t()> count = [] { return 0; };
    std::function<GameEvent&(int32_t)> item;

    // Shares the list object itself, so a change to an event is a change to the campaign's.
    template <class T>
    static EventListView of(const Ref<List<Ref<T>>>& list) {
        return {[list] { return list ? list->count() : 0; },
                [list](int32_t n) -> GameEvent& { return *list->i_th(n); }};
    }
};

class ScriptDialog : public FrontEndDialog {
  public:
    static constexpr int32_t kRows = 21;
    static constexpr int32_t kRowHeight = 20;
    static constexpr int32_t kKinds = 21;

    ScriptDialog(MainWindow& main, plat::ui::Window& parent) : FrontEndDialog(main, parent) {}
    std::string class_name() const override { return "script_dialog"; }

    void activate_dialog(plat::ui::Window& window);
    void setup_dialog() override;
    void on_paint() override;
    void on_mouse_move(int keys, int x, int y) override;
    void on_left_button_down(int keys, int x, int y) override;
    void on_left_button_up(int keys, int x, int y) override;
    void on_menu_command(int id) override;
    void on_destroy() override;

    // The lists.
    void set_script_list();
    // The campaign's list of kind k (1 to 21); any other k keeps the list.
    void set_event_list(int32_t kind);
    void draw_script_list_to_buffer();
    void draw_script_list_to_screen();
    void draw_script_highlight_box_to_buffer(int32_t item);
    void erase_script_highlight_box_on_buffer(int32_t item);
    void draw_event_list_to_buffer();
    void draw_event_list_to_screen();
    void draw_event_highlight_box_to_buffer(int32_t item);
    void erase_event_highlight_box_on_buffer(int32_t item);
    void draw_page_arrows_to_screen();
    void draw_page_info_text_to_screen();
    // The events' list turns under the pointer, over its box and its page arrows.
    std::vector<WheelList> wheel_lists() override;

    plat::gfx::Rect script_item_rect() const;
    plat::gfx::Rect script_highlight_rect() const;
    plat::gfx::Rect script_box_rect() const;
    plat::gfx::Rect event_item_rect() const;
    plat::gfx::Rect event_highlight_rect() const;
    plat::gfx::Rect event_box_rect() const;
    plat::gfx::Rect page_info_text_rect() const;
    plat::gfx::Rect script_up_arrow_rect() const;
    plat::gfx::Rect script_down_arrow_rect() const;
    plat::gfx::Rect event_up_arrow_rect() const;
    plat::gfx::Rect event_down_arrow_rect() const;
    plat::gfx::Rect page_arrows_rect() const;
    plat::gfx::Rect page_up_arrow_rect() const;
    plat::gfx::Rect page_down_arrow_rect() const;
    plat::gfx::Rect close_button_rect() const override;
    // The check box of event row p (from 1).
    plat::gfx::Rect check_box_rect(int32_t row) const;

    int32_t event_count() const { return event_list.count(); }
    int32_t pages() const;
    int32_t current_page() const { return event_list_offset / kRows + 1; }
    // Changes to the events' flags: always on the main screen, in a game as its options allow.
    bool changes_allowed() const;

    Ref<Campaign> campaign;
    plat::gfx::DcRef script_box_buffer_dc, event_box_buffer_dc;
    plat::gfx::BitmapRef down_arrowa_bitmap, down_arrowb_bitmap, small_arrows_bitmap, small_arrowsa_bitmap,
        small_arrowsb_bitmap, small_down_arrowa_bitmap, small_down_arrowb_bitmap, script_box_buffer_bitmap,
        event_box_buffer_bitmap, check_on_bitmap, check_off_bitmap, check_disabled_bitmap;
    List<std::string> script_list;
    EventListView event_list;
    AdvancedDialog* parent_window = nullptr;
    bool script_up_arrow_down = false, script_down_arrow_down = false, event_up_arrow_down = false,
         event_down_arrow_down = false;
    int32_t last_script_item_selected = 1, last_event_item_selected = 1, script_list_offset = 0,
            event_list_offset = 0;

  protected:
    // Saves the two boxes' backgrounds under the fresh skin, then the lists and their outlines.
    void draw_buffered_contents() override;

  private:
    PagedList paging() const { return {event_count(), kRows, event_list_offset}; }
    void draw_script_row(int32_t item);
    void draw_event_row(int32_t item);
    void change_kind(int32_t kind);
    void press_arrow(const plat::gfx::Rect& r, const plat::gfx::BitmapRef& pressed, bool& flag, int x, int y);
    // Shows the arrow at rest again from the buffer and clears its flag.
    void rest_arrow(const plat::gfx::Rect& r, const plat::gfx::BitmapRef& pressed, bool& flag);
    void play_selection();
};

}  // namespace qz7
