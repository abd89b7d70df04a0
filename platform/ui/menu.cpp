/*
 * Holds trees of menu items and runs a popup menu in its own message loop. track_popup_menu makes
 * the root window on its stack; each level owns the window of its open submenu and points back to
 * its parent. Keys go to the deepest open level, while mouse messages reach the level they were
 * sent to. Whichever level ends the tracking, the result is written to done and chosen of the
 * root, which the loop tests. Measuring, painting and hit testing must agree on the same item
 * heights.
 */
#include "platform/ui/menu.h"

#include <algorithm>

#include "platform/backend.h"
#include "platform/gfx/window_dc.h"
#include "platform/screen.h"
#include "platform/ui/look.h"
#include "platform/ui/window_system.h"

namespace plat::ui {

namespace {

constexpr int kItemHeight = 20;
constexpr int kSeparatorHeight = 8;
constexpr int kBorder = 2;
constexpr int kCheckArea = 20;
constexpr int kArrowArea = 20;
constexpr uint32_t kStateFlags = MF_GRAYED | MF_DISABLED | MF_CHECKED;
// Menu labels keep their "&" mnemonics: the letter after one is underlined.
constexpr uint32_t kLabelFormat = gfx::DT_SINGLELINE | gfx::DT_VCENTER | gfx::DT_EXPANDTABS;

// Submenu headings and separators have no command to send, so like grayed and disabled items they
// cannot end the tracking with an id.
bool choosable(const Menu::Item& item) {
    return !(item.flags & (MF_GRAYED | MF_DISABLED | MF_SEPARATOR | MF_POPUP));
}

}  // namespace

// --- Menu ----------------------------------------------------------------------------------------

MenuRef Menu::create_popup_menu() {
    return std::make_shared<Menu>();
}

MenuRef Menu::create_menu() {
    return std::make_shared<Menu>();
}

bool Menu::append(uint32_t flags, int id, std::string_view text) {
    // There is no submenu to attach here; append_submenu makes such items.
    if (flags & MF_POPUP) return false;
    Item item;
    // Other bits are dropped, so stored flags hold only state and kind. A separator keeps id 0 and
    // no text.
    item.flags = flags & (kStateFlags | MF_SEPARATOR);
    if (!(flags & MF_SEPARATOR)) {
        item.id = id;
        item.text = text;
    }
    items_.push_back(std::move(item));
    return true;
}

bool Menu::holds(const Menu* other) const {
    if (this == other) return true;
    for (const Item& i : items_)
        if (i.submenu && i.submenu->holds(other)) return true;
    return false;
}

bool Menu::append_submenu(const MenuRef& submenu, std::string_view title, uint32_t flags) {
    // Refusing a submenu that already holds this menu keeps the tree free of cycles. A cycle would
    // make find, remove and holds recurse without end and keep the shared pointers alive forever.
    if (!submenu || submenu->holds(this)) return false;
    Item item;
    item.flags = MF_POPUP | (flags & kStateFlags);
    item.text = title;
    item.submenu = submenu;
    items_.push_back(std::move(item));
    return true;
}

const Menu::Item* Menu::find(uint32_t item, uint32_t flags) const {
    // A position counts separators too and applies to this level only; it is never looked up in
    // submenus.
    if (flags & MF_BYPOSITION) return item < items_.size() ? &items_[item] : nullptr;
    // By command: items in order, descending into each submenu where it stands, so an id that
    // several submenus carry is found in the first of them.
    for (const Item& i : items_) {
        // A heading is never matched by command itself, only the items below it; reach it by
        // position.
        if (i.submenu) {
            if (const Item* found = i.submenu->find(item, flags)) return found;
        } else if (!(i.flags & MF_SEPARATOR) && static_cast<uint32_t>(i.id) == item) {
            return &i;
        }
    }
    return nullptr;
}

Menu::Item* Menu::find_mutable(uint32_t item, uint32_t flags) {
    return const_cast<Item*>(find(item, flags));
}

bool Menu::remove(uint32_t item, uint32_t flags) {
    if (flags & MF_BYPOSITION) {
        if (item >= items_.size()) return false;
        items_.erase(items_.begin() + item);
        return true;
    }
    for (size_t k = 0; k < items_.size(); ++k) {
        Item& i = items_[k];
        if (i.submenu) {
            // The submenu is shared, so an item removed from it disappears from every menu that
            // holds it.
            if (i.submenu->remove(item, flags)) return true;
        } else if (!(i.flags & MF_SEPARATOR) && static_cast<uint32_t>(i.id) == item) {
            items_.erase(items_.begin() + static_cast<long>(k));
            return true;
        }
    }
    return false;
}

int Menu::enable_item(uint32_t item, uint32_t flags) {
    Item* i = find_mutable(item, flags);
    if (!i) return -1;
    // Both bits are replaced together. Enabling a grayed item (flags 0) clears 0x1 and returns 1;
    // an item that was enabled returns 0, which differs from the -1 for a missing one.
    int previous = static_cast<int>(i->flags & (MF_GRAYED | MF_DISABLED));
    i->flags = (i->flags & ~(MF_GRAYED | MF_DISABLED)) | (flags & (MF_GRAYED | MF_DISABLED));
    return previous;
}

int Menu::check_item(uint32_t item, uint32_t flags) {
    Item* i = find_mutable(item, flags);
    if (!i) return -1;
    int previous = static_cast<int>(i->flags & MF_CHECKED);
    i->flags = (i->flags & ~MF_CHECKED) | (flags & MF_CHECKED);
    return previous;
}

int Menu::state(uint32_t item, uint32_t flags) const {
    const Item* i = find(item, flags);
    if (!i) return -1;
    int s = static_cast<int>(i->flags & (kStateFlags | MF_POPUP | MF_SEPARATOR));
    // A submenu of 3 items gives 0x10 | 0x300 = 0x310. The count shares bits with other flags (8
    // items give 0x800, the value of MF_SEPARATOR), so test MF_POPUP first.
    if (i->submenu) s |= i->submenu->item_count() << 8;
    return s;
}

// --- The tracked window ----------------------------------------------------------------------------

PopupMenuWindow::~PopupMenuWindow() {
    // The child holds a raw pointer to this window, so it goes first, while this object is still
    // whole.
    child_.reset();
}

// Two items around a separator give a height of 4 + 20 + 8 + 20 = 52. A widest label of 70 pixels
// gives a width of 70 + 20 + 20 + 4 = 114; narrow menus are widened to 100.
gfx::Size PopupMenuWindow::measure(const Menu& menu) {
    int width = 0, height = 2 * kBorder;
    for (const Menu::Item& i : menu.items()) {
        height += i.flags & MF_SEPARATOR ? kSeparatorHeight : kItemHeight;
        if (!(i.flags & MF_SEPARATOR)) width = std::max(width, look::text_width(i.text, false, kLabelFormat));
    }
    // An empty menu still gets a visible window, 4 + 10 = 14 pixels high.
    if (menu.items().empty()) height += kItemHeight / 2;
    return {std::max(100, width + kCheckArea + kArrowArea + 2 * kBorder), height};
}

// Adds up the heights of the items before `index`: after one text item and a separator, the third
// item starts at 2 + 20 + 8 = 30. An index out of range gives an empty rectangle.
gfx::Rect PopupMenuWindow::item_rect(int index) const {
    int y = kBorder;
    const auto& items = menu_->items();
    for (int k = 0; k < static_cast<int>(items.size()); ++k) {
        int h = items[static_cast<size_t>(k)].flags & MF_SEPARATOR ? kSeparatorHeight : kItemHeight;
        if (k == index) return {kBorder, y, client_rect().right - kBorder, y + h};
        y += h;
    }
    return {};
}

// Separators are found like other items, so callers must check the flags; -1 means the point is on
// no item.
int PopupMenuWindow::item_at(int x, int y) const {
    for (int k = 0; k < menu_->item_count(); ++k)
        if (item_rect(k).contains({x, y})) return k;
    return -1;
}

PopupMenuWindow* PopupMenuWindow::root() {
    PopupMenuWindow* w = this;
    while (w->parent_) w = w->parent_;
    return w;
}

void PopupMenuWindow::on_paint() {
    gfx::Bitmap& b = backing();
    gfx::Rect c = client_rect();
    b.fill(c, look::kFace);
    look::frame(b, c, look::kFrame);
    gfx::DcRef dc = gfx::get_dc(*this);
    const auto& items = menu_->items();
    for (int k = 0; k < static_cast<int>(items.size()); ++k) {
        const Menu::Item& i = items[static_cast<size_t>(k)];
        gfx::Rect r = item_rect(k);
        if (i.flags & MF_SEPARATOR) {
            int mid = (r.top + r.bottom) / 2;
            b.fill({r.left + 2, mid, r.right - 2, mid + 1}, look::kGrayInk);
            continue;
        }
        bool lit = k == highlighted_;
        if (lit) b.fill(r, look::kHighlight);
        // Gray wins over the highlight: an unavailable item under the mouse gets the lit
        // background but keeps its gray ink.
        gfx::ColorRef ink = i.flags & (MF_GRAYED | MF_DISABLED) ? look::kGrayInk
                            : lit                               ? look::kHighlightInk
                                                                : look::kInk;
        if (i.flags & MF_CHECKED) {
            int cy = (r.top + r.bottom) / 2;
            b.fill({r.left + 6, cy - 3, r.left + 13, cy + 4}, ink);
        }
        if (i.flags & MF_POPUP) {
            int cy = (r.top + r.bottom) / 2;
            // Four one-pixel columns of heights 7, 5, 3 and 1 make an arrow pointing right.
            for (int d = 0; d < 4; ++d)
                b.fill({r.right - 12 + d, cy - 3 + d, r.right - 11 + d, cy + 4 - d}, ink);
        }
        look::draw_text(*dc, {r.left + kCheckArea, r.top, r.right - kArrowArea, r.bottom}, i.text, ink, false,
                        kLabelFormat);
    }
    backing_changed();
}

void PopupMenuWindow::highlight(int index) {
    // Mouse moves within one item arrive often; only a change of item repaints.
    if (index == highlighted_) return;
    highlighted_ = index;
    invalidate(false);
    update();
}

void PopupMenuWindow::close_child() {
    if (!child_) return;
    // Deleting the child also deletes the levels below it, so no pointer to any of them may be
    // used afterwards.
    child_->destroy();
    child_.reset();
}

void PopupMenuWindow::open_submenu(int index) {
    const Menu::Item& i = menu_->items()[static_cast<size_t>(index)];
    if (!i.submenu || (i.flags & (MF_GRAYED | MF_DISABLED))) return;
    close_child();
    child_ = std::make_unique<PopupMenuWindow>(i.submenu, this);
    gfx::Size s = measure(*i.submenu);
    gfx::Rect r = item_rect(index);
    // The child overlaps this window by one border and starts one border above the heading, so its
    // first item lines up with it: for r.top = 30 the child starts at 28 and its first item at 28
    // + 2 = 30.
    int left = window_rect().right - kBorder, top = window_rect().top + r.top - kBorder;
    // Without room on the right the child opens on the left, with the same overlap; one too tall
    // for its place moves up, but not above 0.
    if (left + s.cx > system_metrics(SM_CXSCREEN)) left = window_rect().left - s.cx + kBorder;
    if (top + s.cy > system_metrics(SM_CYSCREEN)) top = std::max(0, system_metrics(SM_CYSCREEN) - s.cy);
    if (!child_->create(window_class(), "", this, WS_POPUP, WS_EX_TOPMOST,
                        {left, top, left + s.cx, top + s.cy})) {
        // Dropping the failed window keeps the rule that a set child_ was really created.
        child_.reset();
        return;
    }
    // Shown without activation, because the owner keeps the focus during tracking.
    child_->show(SW_SHOWNA);
    child_->update();
}

void PopupMenuWindow::on_mouse_move(int, int x, int y) {
    int k = item_at(x, y);
    // On the border nothing changes, so an open submenu stays.
    if (k < 0) return;
    const Menu::Item& i = menu_->items()[static_cast<size_t>(k)];
    highlight(i.flags & MF_SEPARATOR ? -1 : k);
    if (i.submenu) {
        // Only a different submenu is opened; otherwise each move over the heading would rebuild
        // the child window.
        if (!child_ || &child_->menu() != i.submenu.get()) open_submenu(k);
    } else {
        close_child();
    }
}

void PopupMenuWindow::release(int x, int y) {
    int k = item_at(x, y);
    if (k < 0) return;
    const Menu::Item& i = menu_->items()[static_cast<size_t>(k)];
    // Letting go on an item that cannot be chosen leaves the menu open.
    if (choosable(i)) finish(i.id);
}

void PopupMenuWindow::on_left_button_up(int, int x, int y) {
    release(x, y);
}

void PopupMenuWindow::on_right_button_up(int, int x, int y) {
    // Only the root carries the flag, so submenu levels must ask it.
    if (root()->right_button) release(x, y);
}

void PopupMenuWindow::menu_key(int vk) {
    int n = menu_->item_count();
    auto step = [&](int dir) {
        for (int tries = 0, k = highlighted_; tries < n; ++tries) {
            // Wraps around at both ends. With n = 3 and nothing highlighted, Down gives (-1 + 1 +
            // 3) % 3 = 0 and Up, counting from 0, gives (0 - 1 + 3) % 3 = 2, the last item. The
            // limit of n tries ends the search when there are only separators.
            k = ((k < 0 && dir < 0 ? 0 : k) + dir + n) % n;
            if (!(menu_->items()[static_cast<size_t>(k)].flags & MF_SEPARATOR)) return highlight(k);
        }
    };
    switch (vk) {
        case VK_ESCAPE:
        case VK_LEFT:
            // In a submenu both keys go back one level; in the root Esc ends the tracking and Left
            // does nothing.
            if (parent_) {
                parent_->close_child();  // this window is gone after this line
                return;
            }
            if (vk == VK_ESCAPE) dismiss();
            return;
        case VK_DOWN:
            if (n) step(1);
            return;
        case VK_UP:
            if (n) step(-1);
            return;
        case VK_RIGHT:
        case VK_RETURN:
            if (highlighted_ < 0) return;
            if (menu_->items()[static_cast<size_t>(highlighted_)].submenu) {
                open_submenu(highlighted_);
                // The loop sends keys to the deepest level, which has no child yet, so child_ is
                // set here only if the submenu really opened.
                if (child_ && child_->menu_->item_count()) child_->step_first();
            } else if (vk == VK_RETURN && choosable(menu_->items()[static_cast<size_t>(highlighted_)])) {
                finish(menu_->items()[static_cast<size_t>(highlighted_)].id);
            }
            return;
        default:
            return;
    }
}

void PopupMenuWindow::step_first() {
    for (int k = 0; k < menu_->item_count(); ++k)
        if (!(menu_->items()[static_cast<size_t>(k)].flags & MF_SEPARATOR)) return highlight(k);
}

bool PopupMenuWindow::choose(int id) {
    if (id == 0) {
        dismiss();
        return true;
    }
    // Searching from the root lets any level choose any id. Only the first match counts: if it is
    // disabled, a later item with the same id is not tried.
    const Menu::Item* i = root()->menu_->find(static_cast<uint32_t>(id), MF_BYCOMMAND);
    if (!i || !choosable(*i)) return false;
    finish(id);
    return true;
}

// Only records the result. The windows stay alive until the loop sees `done`, so a handler may
// still return through them.
void PopupMenuWindow::finish(int id) {
    PopupMenuWindow* r = root();
    r->done = true;
    r->chosen = id;
}

PopupMenuWindow* PopupMenuWindow::deepest() {
    PopupMenuWindow* w = this;
    while (w->child_) w = w->child_.get();
    return w;
}

// Looks downwards only; called on the root it covers every open level.
bool PopupMenuWindow::is_part(const Window* w) const {
    for (const PopupMenuWindow* p = this; p; p = p->child_.get())
        if (p == w) return true;
    return false;
}

// --- Tracking --------------------------------------------------------------------------------------

namespace {

bool is_mouse(uint32_t message) {
    return message >= WM_MOUSEMOVE && message <= WM_MOUSEWHEEL;
}

bool is_key(uint32_t message) {
    // The range also takes in key releases and character messages, so the loop swallows those as
    // well.
    return message >= WM_KEYDOWN && message <= WM_SYSCHAR;
}

bool is_press(uint32_t message) {
    switch (message) {
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
        case WM_RBUTTONDOWN:
        case WM_RBUTTONDBLCLK:
        case WM_MBUTTONDOWN:
        case WM_MBUTTONDBLCLK:
            return true;
        default:
            return false;
    }
}

// Undoes the tracking's changes however it ends.
class TrackingScope {
  public:
    explicit TrackingScope(PopupMenuWindow& root) : root_(root) {
        windows().push_modal(&root_);
        backend().modal_started(root_);
    }
    ~TrackingScope() {
        // Runs while root_ still exists, since the scope is declared after the window and so ends
        // before it.
        windows().pop_modal(&root_);
        backend().modal_ended(root_);
        root_.destroy();
    }

  private:
    PopupMenuWindow& root_;
};

}  // namespace

int track_popup_menu(const MenuRef& menu, uint32_t flags, int x, int y, Window& owner) {
    if (!menu || !owner.exists()) return 0;
    WindowSystem& ws = windows();
    PopupMenuWindow root(menu, nullptr);
    root.right_button = (flags & TPM_RIGHTBUTTON) != 0;
    gfx::Size s = PopupMenuWindow::measure(*menu);
    // A menu that would leave the screen opens on the other side of the point.
    if (x + s.cx > system_metrics(SM_CXSCREEN)) x = std::max(0, x - s.cx);
    // On a screen 1080 high, a menu of 52 at y = 1050 would end at 1102, so it opens at 998.
    if (y + s.cy > system_metrics(SM_CYSCREEN)) y = std::max(0, y - s.cy);
    if (!root.create({"popup_menu", 0, 0, 32512}, "", &owner, WS_POPUP, WS_EX_TOPMOST,
                     {x, y, x + s.cx, y + s.cy}))
        return 0;
    {
        // The block ends the modal state and destroys the menu window before the choice is posted
        // below.
        TrackingScope scope(root);
        root.show(SW_SHOWNA);
        root.update();
        // A window destroyed by some handler also ends the loop, with nothing chosen unless finish
        // had run.
        while (!root.done && root.exists()) {
            Msg m;
            if (!ws.peek(m, true)) {
                ws.wait_message();
                continue;
            }
            if (m.message == WM_QUIT) {
                // The quit message was taken from the queue here, so it is posted again for the
                // outer loop to end too.
                ws.post_quit(static_cast<int>(m.wparam));
                break;
            }
            if (is_key(m.message)) {
                // The owner keeps the focus; its keys drive the menu instead.
                if (m.message == WM_KEYDOWN || m.message == WM_SYSKEYDOWN)
                    root.deepest()->menu_key(static_cast<int>(m.wparam));
                continue;
            }
            if (is_mouse(m.message) && !root.is_part(m.window)) {
                // The menu holds the mouse: a press elsewhere closes it and goes no further.
                if (is_press(m.message)) root.dismiss();
                continue;
            }
            ws.dispatch(m);
            backend().present();
        }
    }
    int chosen = root.chosen;
    if (flags & TPM_RETURNCMD) return chosen;
    // Handlers ran during the loop, so the owner's window may be gone by now. The Window object
    // itself must still be alive.
    if (chosen && !(flags & TPM_NONOTIFY) && owner.exists())
        ws.post(owner, WM_COMMAND, static_cast<uintptr_t>(chosen), 0);
    return 1;
}

}  // namespace plat::ui
