#pragma once
// The frame of every skinned dialog: an empty popup on template 104 that covers its owner's client
// area, composes its picture in a back buffer (the picture behind it, its skin centred, its buttons
// and contents) and shows it in one copy. Buttons are frames of a sheet (1 at rest, 2 under the
// mouse, 3 pressed), hit strictly inside their rectangles, and button n gives command 40001 + n.
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "dialogs/frame/modal_dialog.h"
#include "dialogs/kit/paged_list.h"
#include "dialogs/kit/skins.h"
#include "platform/gfx/dc.h"
#include "platform/ui/controls.h"
#include "window/graphics_services.h"

namespace qz7 {

class MainWindow;

class GameDialog : public ModalDialog {
  public:
    static constexpr int kTemplate = 104;
    static constexpr int kFirstButtonCommand = 40001;
    static constexpr int kLostSurfaceTimer = 1;
    static constexpr int kLostSurfacePeriod = 75;

    // What Enter and Esc do while no control has the focus: nothing, Enter as command 1, or Enter as 1
    // and Esc as 2 (which then ends the dialog with 2, as every command 2 does).
    enum class KeyCommands { none, enter, enter_and_escape };

    // make: the dialog for template 104 with `parent` as its owner; no window exists until it runs.
    explicit GameDialog(plat::ui::Window& parent) : parent_(&parent) {}

    // Runs the dialog modally over the window given at make; returns the result (-1 when the window
    // could not be made), which stays in result_id.
    int run();
    plat::ui::Window& make_parent() const { return *parent_; }

    // The main window whose game, lists, sound and failure handler the dialog uses.
    virtual MainWindow& guard_window() = 0;
    // The window the dialog covers and whose back buffer is its background.
    virtual plat::ui::Window& cover_window() { return *parent_; }
    virtual KeyCommands key_commands() const { return KeyCommands::none; }
    // Dialogs of a running game watch the main window's surfaces (focus and timer 1 every 75 ms).
    virtual bool watches_lost_surfaces() const { return false; }

    // The button rectangles, indexed from 0, made anew from the current sizes at every call.
    virtual std::vector<plat::gfx::Rect> button_rect_array() = 0;
    virtual int32_t return_button_menu_constant(int32_t button);
    // A disabled button shows no hover or press and sends nothing; hovering it still records it.
    virtual bool button_disabled(int32_t) const { return false; }
    // The localized text key of the caption on button n; none for a button without a caption. A shared
    // sheet gives every button of a dialog the same face, so the frame writes each one's caption on it.
    virtual const char* button_caption_key(int32_t) const { return nullptr; }
    static const char* nth_key(std::initializer_list<const char*> keys, int32_t n) {
        return n >= 0 && n < static_cast<int32_t>(keys.size()) ? keys.begin()[n] : nullptr;
    }

    // A list the wheel pages as its arrows do: where the pointer must rest for it (an empty area: anywhere
    // on the dialog), how it stands, and what shows it from a new offset (the arrows' own page turn).
    struct WheelList {
        plat::gfx::Rect area;
        PagedList paging;
        std::function<void(int32_t offset)> show_page;
    };
    // The lists of the dialog that a notch of the wheel turns by a page, towards the end as the wheel
    // rolls towards the player. The list under the pointer turns, else one without an area.
    virtual std::vector<WheelList> wheel_lists() { return {}; }

    static bool mouse_on_rect(const plat::gfx::Rect& r, int x, int y) {
        return r.left < x && x < r.right && r.top < y && y < r.bottom;
    }
    void draw_button_to_screen(int32_t button, int32_t frame);
    void draw_button_to_buffer(int32_t button, int32_t frame);
    // A dialog over the whole game screen that has spent or given back production points shows the
    // main window's MPP table around its skin with the figures as they now stand.
    void show_mpp_table_behind();

    // Layout: W and H of the dialog's client area, the skin centred at (x0, y0).
    int32_t client_width() const { return client_rect().width(); }
    int32_t client_height() const { return client_rect().height(); }
    int32_t skin_width() const;
    int32_t skin_height() const;
    int32_t x0() const { return client_width() / 2 - skin_width() / 2; }
    int32_t y0() const { return client_height() / 2 - skin_height() / 2; }

    // Handlers. The button state machine is the frame's; heirs with further areas test them first
    // and then call these.
    void on_mouse_move(int keys, int x, int y) override;
    void on_left_button_down(int keys, int x, int y) override;
    void on_left_button_up(int keys, int x, int y) override;
    void on_left_button_double_click(int keys, int x, int y) override;
    void on_key_down(int vk, int data) override;
    void on_mouse_wheel(int delta, int keys, int x, int y) override;
    void on_set_focus() override;
    void on_timer(int id) override;
    void on_destroy() override;

    plat::gfx::DcRef client_dc;
    plat::gfx::DcRef client_buffer_dc;
    plat::gfx::DcRef buttons_sprite_dc;
    plat::gfx::BitmapRef dialog_bitmap;
    plat::gfx::BitmapRef client_buffer_bitmap;
    plat::gfx::BitmapRef buttons_sprite_bitmap;
    std::optional<SpriteArray> buttons_sprite_array;
    std::string execution_path;
    int32_t last_button_down = -1;
    int32_t last_button_highlighted = -1;

  protected:
    struct Setup {
        bool over_game = false;        // refresh the main window's back buffer from its screen first
        bool sets_popped_up = false;   // the main window's dialog_popped_up
        std::string skin;              // "" for none
        std::string button_sheet = "small_menu_buttons.bmp";
        int32_t cell_width = 100;
        int32_t cell_height = 36;
        SkinList list = SkinList::by_side;
        // A dialog of the game menu over the game screen: its skin by side, the large buttons.
        static Setup over_game_screen(std::string skin) {
            Setup s;
            s.over_game = true;
            s.sets_popped_up = true;
            s.skin = std::move(skin);
            s.button_sheet = "menu_buttons.bmp";
            s.cell_width = 219;
            s.cell_height = 40;
            return s;
        }
    };
    // The set-up every skinned dialog shares: the main window's buffer refreshed when asked, the window
    // shrunk to 1 x 1 over what it covers, its screen and back buffer, skin, button sheet and markers.
    // The heir adds its own resources and timers afterwards.
    void setup_frame(const Setup& setup);
    // The shared start of every paint, over `background` (the covered window's back buffer): cover it,
    // wait cursor, background, skin, buttons at rest and draw_buffered_contents, then the buffer to
    // the screen in one copy. The heir draws its texts afterwards, then change_cursor_to_default.
    void compose_and_show(plat::gfx::Dc& background);
    virtual void draw_buffered_contents() {}
    // Closing after the heir's own work: timers killed, shrunk, released, ended with `result`.
    void close_dialog(int result);
    // The restore of the main window's lost surfaces, when the cooperative level allows it.
    void restore_lost_surfaces_if_needed();
    // Moves the window to the covered window's client origin at `size`, without redraw.
    void place_over_cover(plat::gfx::Size size);
    bool has_skin_resources() const { return client_dc != nullptr; }
    // The edit that takes a typed name, made hidden: the heir draws its text on the skin itself.
    plat::ui::Edit& add_hidden_name_editor();
    // A typed name (with its underscore caret) drawn on the skin in `where`, white edged in black.
    void draw_edited_name(const std::string& name, const plat::gfx::Rect& where);

  private:
    void draw_button(plat::gfx::Dc& target, int32_t button, int32_t frame);
    plat::ui::Window* parent_;
    // What the wheel has rolled short of a whole notch.
    int wheel_rest_ = 0;
};

// While it lives, the dialog's back buffer holds what its screen shows: the picture a message box
// opened over the dialog paints behind itself. At its end the buffer holds the dialog at rest again,
// so that a text later redrawn over its background restored from the buffer covers no older text.
class ScreenInBuffer {
  public:
    explicit ScreenInBuffer(GameDialog& dialog);
    ~ScreenInBuffer();
    ScreenInBuffer(const ScreenInBuffer&) = delete;
    ScreenInBuffer& operator=(const ScreenInBuffer&) = delete;

  private:
    GameDialog& dialog_;
    plat::gfx::DcRef rest_dc_;
    plat::gfx::BitmapRef rest_;
};

}  // namespace qz7
