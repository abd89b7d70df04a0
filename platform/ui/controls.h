#pragma once
// The standard controls the program uses, as child windows of a dialog: a single-line edit, a
// single-selection list box, push buttons, check boxes and group boxes. Each tells its parent about
// changes with WM_COMMAND (its id and a notification code in wparam, itself in lparam).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/window.h"

namespace plat::ui {

constexpr uint32_t WS_GROUP = 0x00020000u;
constexpr uint32_t WS_VSCROLL = 0x00200000u;
constexpr uint32_t ES_AUTOHSCROLL = 0x0080;
constexpr uint32_t BS_PUSHBUTTON = 0x0;
constexpr uint32_t BS_DEFPUSHBUTTON = 0x1;
constexpr uint32_t BS_AUTOCHECKBOX = 0x3;
constexpr uint32_t BS_GROUPBOX = 0x7;
constexpr uint32_t BS_TYPEMASK = 0xF;
constexpr uint32_t LBS_NOTIFY = 0x0001;
constexpr uint32_t LBS_SORT = 0x0002;
constexpr uint32_t LBS_NOINTEGRALHEIGHT = 0x0100;

// Notification codes.
constexpr int BN_CLICKED = 0;
constexpr int EN_SETFOCUS = 0x0100;
constexpr int EN_KILLFOCUS = 0x0200;
constexpr int EN_CHANGE = 0x0300;
constexpr int EN_MAXTEXT = 0x0501;
constexpr int LBN_SELCHANGE = 1;
constexpr int LBN_DBLCLK = 2;
constexpr int LBN_SETFOCUS = 4;
constexpr int LBN_KILLFOCUS = 5;
constexpr int LB_ERR = -1;
constexpr int BST_UNCHECKED = 0;
constexpr int BST_CHECKED = 1;

class Control : public Window {
  public:
    // Makes the control a child of `parent` at `client_rect` of the parent.
    bool create_in(Window& parent, const std::string& class_name, int id, std::string_view text,
                   uint32_t style, gfx::Rect client_rect);
    int id() const { return id_; }
    Window* parent() const { return owner(); }
    // The keys a dialog leaves to this control (WM_GETDLGCODE).
    virtual bool wants_dialog_keys() const { return false; }
    // A control that does not scroll passes the wheel on to its parent, as the default window
    // procedure does.
    void on_mouse_wheel(int delta, int keys, int x, int y) override;

  protected:
    // Sends WM_COMMAND to the parent now.
    void notify_parent(int code);

  private:
    int id_ = 0;
};

class Edit : public Control {
  public:
    // WM_SETTEXT: replaces the text whatever the limit, caret to the start; notifies EN_CHANGE.
    void set_text(std::string_view text);
    const std::string& get_text() const { return Window::text(); }
    // EM_LIMITTEXT; 0 is the largest limit.
    void limit_text(int characters);
    int limit() const { return limit_; }
    // EM_SETSEL: end -1 means the end of the text; start -1 removes the selection.
    void set_sel(int start, int end);
    // EM_GETSEL: the selection's start and end; the caret is at the end.
    std::pair<int, int> get_sel() const { return {sel_start_, sel_end_}; }
    // EM_REPLACESEL: the text replaces the selection as a paste would, within the limit; one
    // notification for the whole text.
    void replace_sel(std::string_view text) { replace_selection(text); }

    void on_char(int ch, int data) override;
    void on_key_down(int vk, int data) override;
    void on_left_button_down(int keys, int x, int y) override;
    void on_set_focus() override;
    void on_kill_focus() override;
    void on_paint() override;

  private:
    void replace_selection(std::string_view with);
    void changed();
    int limit_ = 30000;
    int sel_start_ = 0, sel_end_ = 0;
};

class ListBox : public Control {
  public:
    // LB_ADDSTRING: at the end, or in order with LBS_SORT. Returns the index.
    int add_string(std::string_view text);
    // LB_INSERTSTRING: at `index` (-1: the end) without sorting. Returns the index or LB_ERR.
    int insert_string(int index, std::string_view text);
    int get_count() const { return static_cast<int>(items_.size()); }
    // LB_SETCURSEL: -1 selects nothing; no notification. Returns LB_ERR for -1 or a bad index.
    int set_cur_sel(int index);
    int get_cur_sel() const { return selected_; }
    std::string get_text(int index) const;
    void reset_content();
    int top_index() const { return top_; }
    int visible_rows() const;

    void on_left_button_down(int keys, int x, int y) override;
    void on_left_button_double_click(int keys, int x, int y) override;
    void on_key_down(int vk, int data) override;
    // Three rows a notch, the selection kept; a list that fits passes the wheel on.
    void on_mouse_wheel(int delta, int keys, int x, int y) override;
    void on_set_focus() override;
    void on_kill_focus() override;
    void on_paint() override;
    bool wants_dialog_keys() const override { return true; }

    static constexpr int kRowHeight = 16;
    static constexpr int kWheelRows = 3;

  private:
    void select_by_user(int index);
    void notify_if(int code);
    std::vector<std::string> items_;
    int selected_ = -1;
    int top_ = 0;
    int wheel_rest_ = 0;
};

class Button : public Control {
  public:
    uint32_t kind() const { return style() & BS_TYPEMASK; }
    int get_check() const { return checked_; }
    void set_check(int state);
    // BM_CLICK: as if the user clicked it.
    void click();

    void on_left_button_down(int keys, int x, int y) override;
    void on_left_button_up(int keys, int x, int y) override;
    void on_key_down(int vk, int data) override;
    void on_paint() override;

  private:
    int checked_ = BST_UNCHECKED;
    bool pressed_ = false;
};

}  // namespace plat::ui
