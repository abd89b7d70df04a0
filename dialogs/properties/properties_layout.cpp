// Every place on the properties sheet. The left part follows the counter box of the centred sheet;
// the statistics columns follow the centre of the client area and the counter box's top. Nothing is
// kept: each rectangle is made from the current sizes at every call.
#include "dialogs/properties/properties_dialog.h"

namespace qz7 {

using plat::gfx::Rect;

namespace {

// Most upper rows are stepped by exactly this height, so they touch without overlapping. A taller
// row would run into the one below.
constexpr int32_t kRowHeight = 17;

// Row tops of the upper statistics, from the counter box's top: the fifth row of every column but
// the second value column starts one pixel lower than a plain run would put it.
constexpr int32_t kUpperRowTop[8] = {-117, -100, -83, -66, -48, -31, -14, 3};
// Against the other columns, rows 5 to 7 sit one pixel higher here and row 8 one pixel lower: -49
// instead of -48, and 4 instead of 3.
constexpr int32_t kSecondValueRowTop[8] = {-117, -100, -83, -66, -49, -32, -15, 4};
// The first four rows step by 18, then a gap of 36 sets off the last two. Only column 2 uses
// those, as column 1 stops at row 4.
constexpr int32_t kLowerRowTop[6] = {36, 54, 72, 90, 126, 145};

Rect row(int32_t left, int32_t top, int32_t right) {
    return {left, top, right, top + kRowHeight};
}

}  // namespace

// This box, 31 wide and 29 high, is the anchor of the whole sheet: moving it shifts the pictures,
// the left-hand texts and, through its top, every statistics row.
Rect PropertiesDialog::counter_rect() const {
    return {x0() + 29, y0() + 183, x0() + 60, y0() + 212};
}

// Half of the 31-pixel box is 15 in whole numbers, so the text starts 70 pixels right of the box's
// left edge and is 263 wide.
Rect PropertiesDialog::unit_text_rect() const {
    const Rect c = counter_rect();
    const int32_t half = c.width() / 2;
    return {c.left + half + 55, c.top - 117, c.left + half + 318, c.top - 100};
}

// The medals take the line directly under the unit text, starting at its bottom edge and left
// side, so they move with it.
Rect PropertiesDialog::unit_experience_medals_rect() const {
    const Rect t = unit_text_rect();
    return row(t.left, t.bottom, t.left + 300);
}

Rect PropertiesDialog::terrain_text_rect(int32_t line) const {
    const Rect c = counter_rect();
    const int32_t left = c.left + 133;
    switch (line) {
        case 1:
            return {left, c.top - 114, left + 240, c.top - 100};
        case 2:
            return row(left, c.top - 100, left + 300);
        case 3:
            return row(left, c.top - 75, left + 300);
        default:
            return row(left, c.top - 58, left + 300);
    }
}

Rect PropertiesDialog::bottom_text_rect() const {
    const Rect c = counter_rect();
    return row(c.left, c.top + 105, c.left + 750);
}

Rect PropertiesDialog::level_text_rect(int32_t line) const {
    const Rect c = counter_rect();
    return row(c.left, c.top - 26 + 27 * (line - 1), c.left + 300);
}

// Rows count from 1 and index the table without a range check, so r must be 1 to 8. Any column
// other than 1 is treated as column 2. Labels end 8 pixels before their values begin, 112 against
// 120 and 319 against 327 from the centre.
Rect PropertiesDialog::unit_properties_label_rect(int32_t column, int32_t r) const {
    const int32_t cx = client_width() / 2, t = counter_rect().top + kUpperRowTop[r - 1];
    return column == 1 ? row(cx - 45, t, cx + 112) : row(cx + 162, t, cx + 319);
}

Rect PropertiesDialog::unit_properties_value_rect(int32_t column, int32_t r) const {
    const int32_t cx = client_width() / 2, top = counter_rect().top;
    if (column == 1) return row(cx + 120, top + kUpperRowTop[r - 1], cx + 155);
    // The special-attack value is wider than the rest of its column.
    return row(cx + 327, top + kSecondValueRowTop[r - 1], r == 8 ? cx + 397 : cx + 362);
}

Rect PropertiesDialog::unit_properties_lower_label_rect(int32_t column, int32_t r) const {
    const int32_t cx = client_width() / 2, t = counter_rect().top + kLowerRowTop[r - 1];
    return column == 1 ? row(cx - 45, t, cx + 112) : row(cx + 162, t, cx + 319);
}

// Column 1 is valid for rows 1 to 4 and column 2 for rows 1 to 6, the length of both tables.
Rect PropertiesDialog::unit_properties_lower_value_rect(int32_t column, int32_t r) const {
    const int32_t cx = client_width() / 2, t = counter_rect().top + kLowerRowTop[r - 1];
    if (column == 1) return row(cx + 120, t, cx + 165);
    // These are right edges from the centre, not widths: row 1 ends at 392 and so is 65 wide, row
    // 2 is 45 and the others are 70.
    static constexpr int32_t kRight[6] = {392, 372, 397, 397, 397, 397};
    return row(cx + 327, t, cx + kRight[r - 1]);
}

Rect PropertiesDialog::resource_properties_label_rect(int32_t column, int32_t r) const {
    const int32_t cx = client_width() / 2, t = counter_rect().top + kUpperRowTop[r - 1];
    return column == 1 ? row(cx - 45, t, cx + 155) : row(cx + 195, t, cx + 352);
}

// The first value column is only 15 pixels wide, against 45 for the second, which has to hold real
// numbers and the bracketed bomber value.
Rect PropertiesDialog::resource_properties_value_rect(int32_t column, int32_t r) const {
    const int32_t cx = client_width() / 2, t = counter_rect().top + kUpperRowTop[r - 1];
    return column == 1 ? row(cx + 163, t, cx + 178) : row(cx + 360, t, cx + 405);
}

Rect PropertiesDialog::resource_properties_lower_label_rect(int32_t column) const {
    const int32_t cx = client_width() / 2, t = counter_rect().top + 37;
    return column == 1 ? row(cx - 45, t, cx + 155) : row(cx + 195, t, cx + 352);
}

// These values are 65 wide, more than the rows above, since a computer side's bonus in brackets
// may follow the number.
Rect PropertiesDialog::resource_properties_lower_value_rect(int32_t column) const {
    const int32_t cx = client_width() / 2, t = counter_rect().top + 37;
    return column == 1 ? row(cx + 163, t, cx + 228) : row(cx + 360, t, cx + 425);
}

// Terrain has a single statistics column, so it stands between the places of the two columns used
// by the other panels. Rows run from 1 to 7.
Rect PropertiesDialog::terrain_properties_label_rect(int32_t r) const {
    const int32_t cx = client_width() / 2;
    return row(cx + 115, counter_rect().top + kUpperRowTop[r - 1], cx + 315);
}

Rect PropertiesDialog::terrain_properties_value_rect(int32_t r) const {
    const int32_t cx = client_width() / 2;
    return row(cx + 323, counter_rect().top + kUpperRowTop[r - 1], cx + 368);
}

Rect PropertiesDialog::terrain_properties_lower_label_rect() const {
    const int32_t cx = client_width() / 2;
    return row(cx + 115, counter_rect().top + 38, cx + 315);
}

Rect PropertiesDialog::terrain_properties_lower_value_rect() const {
    const int32_t cx = client_width() / 2;
    return row(cx + 323, counter_rect().top + 38, cx + 388);
}

// The top is 58 above the lower edge of the centred skin, which leaves 22 pixels under the
// 36-pixel button. With a unit it moves left of the centre to make room for the honours button;
// otherwise it straddles the centre.
Rect PropertiesDialog::close_button_rect() const {
    const int32_t cx = client_width() / 2, top = client_height() / 2 + skin_height() / 2 - 58;
    return unit ? Rect{cx - 110, top, cx - 10, top + 36} : Rect{cx - 50, top, cx + 50, top + 36};
}

// It mirrors the close button of a unit sheet, with 20 pixels between them. The place is given
// whether or not a unit is shown; button_rect_array decides if it is in play.
Rect PropertiesDialog::honours_button_rect() const {
    const int32_t cx = client_width() / 2, top = client_height() / 2 + skin_height() / 2 - 58;
    return {cx + 10, top, cx + 110, top + 36};
}

}  // namespace qz7
