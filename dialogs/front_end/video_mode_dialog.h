#pragma once
// The plain set-up dialog of start-up: the display modes of at least 1024 x 768 at the desktop's depth
// and the profile name. Every choice is written into "qz7.ini" the moment it is made.
#include <string>

#include "engine/core/list.h"
#include "platform/ui/dialog.h"

namespace qz7 {

class MainWindow;

class VideoModeDialog : public plat::ui::Dialog {
  public:
    explicit VideoModeDialog(MainWindow& parent) : parent_window_(&parent) {}

    // Runs the dialog modally over the main window; returns when it is closed.
    void activate(MainWindow& owner);

    std::string class_name() const override { return "video_mode_dialog"; }
    void setup_dialog() override;
    void notify(plat::ui::Control& control, int code) override;
    bool valid_video_setting();

    plat::ui::Button* video_mode_static1() const { return button(1005); }
    plat::ui::Button* video_mode_static2() const { return button(1006); }
    plat::ui::Button* video_mode_check1() const { return button(1004); }
    plat::ui::Edit* video_mode_edit() const { return edit(1007); }
    plat::ui::ListBox* video_mode_selection_list() const { return list_box(1008); }
    plat::ui::Button* id_ok() const { return button(1); }
    const List<std::string>& video_mode_list() const { return video_mode_list_; }
    MainWindow* parent_window() const { return parent_window_; }
    // The window whose failure handler the dialog's routines report to.
    MainWindow& guard_window() const { return *parent_window_; }

  private:
    MainWindow* parent_window_;
    List<std::string> video_mode_list_;
};

}  // namespace qz7
