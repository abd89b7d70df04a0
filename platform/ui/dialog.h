#pragma once
// Modal dialogs made from templates (DialogBoxParam and EndDialog): the window and its controls are
// made, setup_dialog runs (WM_INITDIALOG), and a modal loop runs until end_dialog. Commands follow
// the dialog rules: a control with id 1 to 7 ends the dialog with its id; a command without a
// control goes to on_menu_command and, for 2 (Esc), then ends the dialog with 2.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/ui/controls.h"
#include "platform/ui/window.h"

namespace plat::ui {

constexpr uint32_t DS_MODALFRAME = 0x80;
constexpr uint32_t DS_SETFONT = 0x40;
constexpr uint32_t DS_FIXEDSYS = 0x8;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

struct ControlTemplate {
    int id = 0;
    std::string class_name;  // "button", "edit", "listbox"
    std::string text;
    uint32_t style = 0;
    gfx::Rect dialog_units;  // left, top, right, bottom in dialog units
};

struct DialogTemplate {
    int id = 0;
    uint32_t style = 0;
    uint32_t ex_style = 0;
    gfx::Rect dialog_units;
    std::string caption;
    std::string font_face;
    int font_points = 8;
    std::vector<ControlTemplate> controls;
};

// The program's dialog templates by resource id (103, 104, 106); null for an unknown id.
const DialogTemplate* find_dialog_template(int id);
// Dialog units of the template font in pixels.
gfx::Rect dialog_units_to_pixels(const gfx::Rect& units);

class Dialog : public Window {
  public:
    // DialogBoxParam: runs the dialog modally over `owner`; returns the end_dialog value, or -1
    // when the window cannot be made.
    int run_modal(Window* owner, const DialogTemplate& dialog_template);
    int run_modal(Window* owner, int template_id);
    void end_dialog(int result) { end_modal(result); }
    int result_id() const { return result_id_; }

    // The control with this id (null when there is none); typed views for convenience.
    Control* item(int id) const;
    Edit* edit(int id) const { return dynamic_cast<Edit*>(item(id)); }
    ListBox* list_box(int id) const { return dynamic_cast<ListBox*>(item(id)); }
    Button* button(int id) const { return dynamic_cast<Button*>(item(id)); }
    // Adds a control made at run time (the hidden edit of the skinned dialogs).
    template <typename T>
    T* add_control(const std::string& class_name, int id, std::string_view text, uint32_t style,
                   gfx::Rect r) {
        auto control = std::make_unique<T>();
        T* raw = control.get();
        if (!raw->create_in(*this, class_name, id, text, style, r)) return nullptr;
        controls_.push_back(std::move(control));
        return raw;
    }

    // Handlers of the dialog.
    virtual void setup_dialog() {}
    virtual void notify(Control& control, int code) {
        (void)control;
        (void)code;
    }

    intptr_t window_proc(const Msg& m) override;
    bool is_dialog_message(const Msg& m) override;
    Window* initial_focus() override;
    // Dialogs with a caption are drawn by the layer; skinned dialogs paint everything themselves.
    void on_paint() override;

  private:
    bool owns(const Window* w) const;
    void next_tab_stop();

    std::vector<std::unique_ptr<Control>> controls_;
    Window* focus_after_setup_ = nullptr;
    int result_id_ = 0;
};

}  // namespace plat::ui
