// The diplomacy dialog's rectangles: from the skin's corners (x0, y0) and (x1, y1), the client
// area's centre and the sizes of the arrow pictures.
#include "dialogs/diplomacy/diplomacy_dialog.h"
#include "dialogs/kit/switches.h"

namespace qz7 {

using plat::gfx::Rect;

// Positions are worked out from the skin's corners at every call, so they follow a change of
// client size without stored state. Several rectangles are built from others: moving the MPP label
// also moves the chits label and the box around both, and the arrow pair sets the place of its
// value text, the investment text and the bottom of the diplomacy box. Drawing and mouse tests
// share these methods, so a change here moves both.
Rect DiplomacyDialog::available_mpp_label_rect() const {
    return {x1() - 212, y0() + 68, x1() - 82, y0() + 85};
}

Rect DiplomacyDialog::available_mpp_text_rect() const {
    return {x1() - 77, y0() + 68, x1() - 7, y0() + 85};
}

Rect DiplomacyDialog::total_chits_label_rect() const {
    return moved_down(available_mpp_label_rect(), 17);
}

Rect DiplomacyDialog::total_chits_text_rect() const {
    return moved_down(available_mpp_text_rect(), 17);
}

Rect DiplomacyDialog::available_box_rect() const {
    const Rect label = available_mpp_label_rect();
    return {label.left, label.top, available_mpp_text_rect().right, total_chits_label_rect().bottom};
}

Rect DiplomacyDialog::status_text_rect() const {
    return {x0() + 250, y0() + 141, x0() + 550, y0() + 158};
}

Rect DiplomacyDialog::cost_text_rect() const {
    return moved_down(status_text_rect(), 17);
}

Rect DiplomacyDialog::chit_rect() const {
    return {x0() + 253, y0() + 264, x0() + 301, y0() + 281};
}

// The size comes from the loaded pictures, so this and the rectangles built on it need arrows to
// be loaded first.
Rect DiplomacyDialog::arrows_rect() const {
    return arrows.pair_rect({x0() + 310, y0() + 256});
}

Rect DiplomacyDialog::up_arrow_rect() const {
    return arrows.up_rect(corner(arrows_rect()));
}

Rect DiplomacyDialog::down_arrow_rect() const {
    return arrows.down_rect(corner(arrows_rect()));
}

Rect DiplomacyDialog::arrows_value_text_rect() const {
    const int32_t right = arrows_rect().right;
    return {right + 8, y0() + 264, right + 80, y0() + 281};
}

Rect DiplomacyDialog::investment_text_rect() const {
    const int32_t bottom = arrows_rect().bottom;
    return {x0() + 270, bottom + 10, x0() + 550, bottom + 27};
}

// Covers all that is redrawn after an action: what is drawn outside it is neither cleaned nor
// copied to the screen.
Rect DiplomacyDialog::diplomacy_box_rect() const {
    const Rect status = status_text_rect();
    return {status.left, status.top, available_mpp_text_rect().right, investment_text_rect().bottom + 85};
}

Rect DiplomacyDialog::country_list_box_rect() const {
    return {x0() + 27, y0() + 141, x0() + 227, y0() + 1093};
}

Rect DiplomacyDialog::country_list_row_rect() const {
    // The height, 158 - 141 = 17, has to equal kRowHeight: presses step by that constant, the
    // highlight box by this height.
    return {x0() + 27, y0() + 141, x0() + 227, y0() + 158};
}

Rect DiplomacyDialog::row_text_rect(int32_t n) const {
    return {x0() + 27, y0() + 125 + kRowHeight * n, x0() + 226, y0() + 142 + kRowHeight * n};
}

// p must lie on the current page. With list_offset 29, position 31 is the second row: (31 - 29 -
// 1) * 17 = 17 pixels down.
Rect DiplomacyDialog::highlight_box_rect(int32_t p) const {
    return moved_down(country_list_row_rect(), (p - list_offset - 1) * country_list_row_rect().height());
}

Rect DiplomacyDialog::page_arrows_rect() const {
    return arrows.pair_rect({x0() + 205, y0() + 102});
}

Rect DiplomacyDialog::page_up_arrow_rect() const {
    return arrows.up_rect(corner(page_arrows_rect()));
}

Rect DiplomacyDialog::page_down_arrow_rect() const {
    return arrows.down_rect(corner(page_arrows_rect()));
}

// Flags are 35 wide and 54 apart, so flag 3 runs from x0 + 134 to x0 + 169.
Rect DiplomacyDialog::flag_rect(int32_t n) const {
    return {x0() + 26 + 54 * (n - 1), y0() + 72, x0() + 61 + 54 * (n - 1), y0() + 94};
}

Rect DiplomacyDialog::close_button_rect() const {
    const int32_t cx = client_width() / 2;
    return {cx - 109, y1() - 65, cx + 109, y1() - 25};
}

}  // namespace qz7
