#include "platform/ui/modal.h"

#include <algorithm>
#include <vector>

#include "platform/backend.h"
#include "platform/ui/window_system.h"

namespace plat::ui {

namespace {

// Undoes the loop's changes however it ends, also when a handler throws.
class ModalScope {
  public:
    ModalScope(Window& modal, Window* owner) : modal_(modal), owner_(owner), focus_before_(windows().focus()) {
        owner_was_enabled_ = owner_ && owner_->is_enabled();
        if (owner_) owner_->enable(false);
        windows().push_modal(&modal_);
    }
    ~ModalScope() {
        WindowSystem& ws = windows();
        ws.pop_modal(&modal_);
        backend().modal_ended(modal_);
        // The owner comes back first, so destroying the modal window never leaves the
        // program without an enabled window.
        if (owner_ && owner_->exists() && owner_was_enabled_) owner_->enable(true);
        modal_.destroy();
        if (owner_ && owner_->exists() && owner_->is_visible() && !owner_->is_minimized())
            ws.set_focus(focus_to_restore());
    }

  private:
    // The owner's control that had the keys before the modal window came, when it still can take them
    // (a dialog's Esc and Enter go through its focused control, a hidden editor's too), else the owner
    // itself.
    Window* focus_to_restore() const {
        const std::vector<Window*>& alive = windows().z_order();
        Window* before = focus_before_;
        // A window destroyed meanwhile is asked nothing.
        if (before && before != owner_ && std::find(alive.begin(), alive.end(), before) != alive.end() &&
            before->owner() == owner_ && before->exists() && before->is_enabled())
            return before;
        return owner_;
    }

    Window& modal_;
    Window* owner_;
    Window* focus_before_;
    bool owner_was_enabled_ = false;
};

}  // namespace

int run_modal_loop(Window& modal, Window* owner, const std::function<bool()>& ended) {
    WindowSystem& ws = windows();
    modal.reset_modal();
    ModalScope scope(modal, owner);
    backend().modal_started(modal);
    modal.show(SW_SHOW);
    ws.set_focus(modal.initial_focus());
    while (modal.exists() && !modal.modal_ended() && !(ended && ended())) {
        Msg m;
        if (ws.peek(m, true)) {
            if (m.message == WM_QUIT) {
                ws.post_quit(static_cast<int>(m.wparam));
                break;
            }
            if (!modal.is_dialog_message(m)) {
                ws.translate(m);
                ws.dispatch(m);
            }
            backend().present();
        } else {
            ws.wait_message();
        }
    }
    return modal.modal_result();
}

}  // namespace plat::ui
