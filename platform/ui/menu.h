#pragma once
// Menus: popup menus and submenus of text items with command ids, separators and submenu items,
// their enabled, grayed and checked states by command (searching submenus depth-first) or by
// position, and the tracking of a popup menu, whose choice arrives afterwards as a posted
// WM_COMMAND.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/window.h"

namespace plat::ui {

constexpr uint32_t MF_STRING = 0x0;
constexpr uint32_t MF_ENABLED = 0x0;
constexpr uint32_t MF_GRAYED = 0x1;
constexpr uint32_t MF_DISABLED = 0x2;
constexpr uint32_t MF_UNCHECKED = 0x0;
constexpr uint32_t MF_CHECKED = 0x8;
constexpr uint32_t MF_POPUP = 0x10;
constexpr uint32_t MF_BYCOMMAND = 0x0;
constexpr uint32_t MF_BYPOSITION = 0x400;
constexpr uint32_t MF_SEPARATOR = 0x800;

constexpr uint32_t TPM_LEFTALIGN = 0x0;
constexpr uint32_t TPM_RIGHTBUTTON = 0x2;
constexpr uint32_t TPM_NONOTIFY = 0x80;
constexpr uint32_t TPM_RETURNCMD = 0x100;

class Menu;
using MenuRef = std::shared_ptr<Menu>;

class Menu {
  public:
    struct Item {
        uint32_t flags = 0;  // MF_GRAYED, MF_DISABLED, MF_CHECKED, MF_POPUP, MF_SEPARATOR
        int id = 0;
        std::string text;
        MenuRef submenu;
    };

    // CreatePopupMenu and CreateMenu; both make an empty menu.
    static MenuRef create_popup_menu();
    static MenuRef create_menu();

    // AppendMenu with MF_STRING (text and id) or MF_SEPARATOR, plus any state flags.
    bool append(uint32_t flags, int id, std::string_view text);
    // AppendMenu with MF_POPUP. A menu cannot hold itself, directly or through its submenus.
    bool append_submenu(const MenuRef& submenu, std::string_view title, uint32_t flags = 0);
    // RemoveMenu: the item goes; a submenu is only detached, never destroyed.
    bool remove(uint32_t item, uint32_t flags);
    int item_count() const { return static_cast<int>(items_.size()); }
    const std::vector<Item>& items() const { return items_; }

    // EnableMenuItem: MF_ENABLED, MF_GRAYED or MF_DISABLED, by command or by position. Returns the
    // previous state, -1 when there is no such item.
    int enable_item(uint32_t item, uint32_t flags);
    // CheckMenuItem: MF_CHECKED or MF_UNCHECKED. Returns the previous state, -1 when absent.
    int check_item(uint32_t item, uint32_t flags);
    // GetMenuState: the item's flags (for a submenu item its item count in the high byte), or -1.
    int state(uint32_t item, uint32_t flags) const;

    // The item an id or position names; by command the first match depth-first.
    const Item* find(uint32_t item, uint32_t flags) const;

  private:
    Item* find_mutable(uint32_t item, uint32_t flags);
    bool holds(const Menu* other) const;

    std::vector<Item> items_;
};

// TrackPopupMenu: shows `menu` at screen point (x, y) and runs until an item is chosen or the menu
// is dismissed (a click elsewhere, Esc). The owner's timers go on meanwhile and its focus stays.
// The chosen id is posted to `owner` as WM_COMMAND after the menu is gone, or returned with
// TPM_RETURNCMD. Returns nonzero when it showed the menu (with TPM_RETURNCMD: the id, 0 for none).
int track_popup_menu(const MenuRef& menu, uint32_t flags, int x, int y, Window& owner);

// The window of one level of a tracked menu. Tests reach it through the script's modal matching
// (class name "popup_menu").
class PopupMenuWindow : public Window {
  public:
    PopupMenuWindow(MenuRef menu, PopupMenuWindow* parent) : menu_(std::move(menu)), parent_(parent) {}
    ~PopupMenuWindow() override;
    const Menu& menu() const { return *menu_; }
    int highlighted() const { return highlighted_; }
    // The rectangle of item `index` in client coordinates.
    gfx::Rect item_rect(int index) const;
    static gfx::Size measure(const Menu& menu);

    // Ends the tracking with `id` (0: nothing chosen). A disabled or missing id is refused.
    bool choose(int id);
    void dismiss() { finish(0); }

    void on_paint() override;
    void on_mouse_move(int keys, int x, int y) override;
    void on_left_button_up(int keys, int x, int y) override;
    void on_right_button_up(int keys, int x, int y) override;
    // Keys come from the tracking loop (the owner keeps the focus).
    void menu_key(int vk);
    PopupMenuWindow* open_child() const { return child_.get(); }
    PopupMenuWindow* root();
    PopupMenuWindow* deepest();
    // Whether `w` is this window or one of its open submenus.
    bool is_part(const Window* w) const;

  private:
    int item_at(int x, int y) const;
    void highlight(int index);
    void open_submenu(int index);
    void close_child();
    void step_first();
    void release(int x, int y);
    void finish(int id);

    MenuRef menu_;
    PopupMenuWindow* parent_;
    std::unique_ptr<PopupMenuWindow> child_;
    int highlighted_ = -1;

  public:
    // Set on the root window when the tracking ends.
    bool done = false;
    int chosen = 0;
    bool right_button = false;  // TPM_RIGHTBUTTON: the right button chooses too
};

}  // namespace plat::ui
