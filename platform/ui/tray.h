#pragma once
// The notification-area icon. The desktop may have no such area: the backend shows the icon as
// the window icon and flashes the window when it changes.
namespace plat::ui {

class Window;

class TrayIcon {
  public:
    bool add(Window& owner, int icon);
    bool modify(int icon);
    bool remove();
    bool added() const { return added_; }
    int icon() const { return icon_; }

  private:
    Window* owner_ = nullptr;
    bool added_ = false;
    int icon_ = 0;
};

}  // namespace plat::ui
