/*
 * Carries window events as one small record plus two integer parameters, and gives the codes and
 * bit flags that senders and handlers must agree on. A sender fills a Msg, and Window::window_proc
 * switches on its message number and unpacks the parameters with the helpers at the end. Position
 * and wheel values travel as 16-bit halves, so negative ones survive only when read back through
 * the signed getters. Keys, mouse flags, styles and show commands are separate number ranges that
 * overlap, so a value has meaning only together with its group.
 */
#pragma once
// Messages, their parameters and the constants the program uses, with their documented values.
#include <cstdint>

#include "platform/gfx/geometry.h"

namespace plat::ui {

class Window;

// What wparam and lparam hold depends on message: a timer's id is in wparam, while a mouse message
// has its key flags in the low half of wparam and its position in lparam. A default-made record is
// a WM_NULL for no window.
struct Msg {
    Window* window = nullptr;
    uint32_t message = 0;
    uintptr_t wparam = 0;
    intptr_t lparam = 0;
    // Taken from tick_count(), the clock that timer due times use. The 32 bits wrap, so which of
    // two times is earlier has to come from their difference.
    uint32_t time = 0;
    gfx::Point pt;  // cursor position in screen coordinates when the message was made
    // Character the keyboard layout gives this key, for translation (-1: none).
    int layout_char = -1;
};

// Window messages.
constexpr uint32_t WM_NULL = 0x0000;
constexpr uint32_t WM_CREATE = 0x0001;
constexpr uint32_t WM_DESTROY = 0x0002;
constexpr uint32_t WM_MOVE = 0x0003;
constexpr uint32_t WM_SIZE = 0x0005;
constexpr uint32_t WM_ACTIVATE = 0x0006;
constexpr uint32_t WM_SETFOCUS = 0x0007;
constexpr uint32_t WM_KILLFOCUS = 0x0008;
constexpr uint32_t WM_ENABLE = 0x000A;
constexpr uint32_t WM_SETTEXT = 0x000C;
constexpr uint32_t WM_GETTEXT = 0x000D;
constexpr uint32_t WM_PAINT = 0x000F;
constexpr uint32_t WM_CLOSE = 0x0010;
// wparam is the exit code; run_modal_loop posts it again so that the outer loop ends with the same
// code.
constexpr uint32_t WM_QUIT = 0x0012;
constexpr uint32_t WM_ERASEBKGND = 0x0014;
constexpr uint32_t WM_SHOWWINDOW = 0x0018;
constexpr uint32_t WM_ACTIVATEAPP = 0x001C;
constexpr uint32_t WM_SETCURSOR = 0x0020;
constexpr uint32_t WM_GETDLGCODE = 0x0087;
constexpr uint32_t WM_KEYDOWN = 0x0100;
constexpr uint32_t WM_KEYUP = 0x0101;
constexpr uint32_t WM_CHAR = 0x0102;
constexpr uint32_t WM_SYSKEYDOWN = 0x0104;
constexpr uint32_t WM_SYSKEYUP = 0x0105;
constexpr uint32_t WM_SYSCHAR = 0x0106;
constexpr uint32_t WM_INITDIALOG = 0x0110;
// An lparam of 0 marks a menu command, with its id in the low word of wparam; window_proc passes
// other commands to on_other_message.
constexpr uint32_t WM_COMMAND = 0x0111;
constexpr uint32_t WM_SYSCOMMAND = 0x0112;
constexpr uint32_t WM_TIMER = 0x0113;
constexpr uint32_t WM_MOUSEMOVE = 0x0200;
constexpr uint32_t WM_LBUTTONDOWN = 0x0201;
constexpr uint32_t WM_LBUTTONUP = 0x0202;
constexpr uint32_t WM_LBUTTONDBLCLK = 0x0203;
constexpr uint32_t WM_RBUTTONDOWN = 0x0204;
constexpr uint32_t WM_RBUTTONUP = 0x0205;
constexpr uint32_t WM_RBUTTONDBLCLK = 0x0206;
constexpr uint32_t WM_MBUTTONDOWN = 0x0207;
constexpr uint32_t WM_MBUTTONUP = 0x0208;
constexpr uint32_t WM_MBUTTONDBLCLK = 0x0209;
// Unlike the other mouse messages, lparam holds screen coordinates here, and the high half of
// wparam holds the signed turn.
constexpr uint32_t WM_MOUSEWHEEL = 0x020A;
constexpr uint32_t WM_QUERYNEWPALETTE = 0x030F;
constexpr uint32_t MM_MCINOTIFY = 0x03B9;
constexpr uint32_t WM_USER = 0x0400;

// Virtual keys.
constexpr int VK_LBUTTON = 0x01;
constexpr int VK_RBUTTON = 0x02;
constexpr int VK_MBUTTON = 0x04;
constexpr int VK_BACK = 0x08;
constexpr int VK_TAB = 0x09;
constexpr int VK_RETURN = 0x0D;
constexpr int VK_SHIFT = 0x10;
constexpr int VK_CONTROL = 0x11;
// The Alt key.
constexpr int VK_MENU = 0x12;
constexpr int VK_PAUSE = 0x13;
constexpr int VK_CAPITAL = 0x14;
constexpr int VK_ESCAPE = 0x1B;
constexpr int VK_SPACE = 0x20;
constexpr int VK_PRIOR = 0x21;
constexpr int VK_NEXT = 0x22;
constexpr int VK_END = 0x23;
constexpr int VK_HOME = 0x24;
constexpr int VK_LEFT = 0x25;
constexpr int VK_UP = 0x26;
constexpr int VK_RIGHT = 0x27;
constexpr int VK_DOWN = 0x28;
constexpr int VK_INSERT = 0x2D;
constexpr int VK_DELETE = 0x2E;
// The digits follow in order, so digit n is VK_NUMPAD0 + n; 9 is 0x69, just before VK_MULTIPLY.
constexpr int VK_NUMPAD0 = 0x60;
constexpr int VK_MULTIPLY = 0x6A;
constexpr int VK_ADD = 0x6B;
constexpr int VK_SUBTRACT = 0x6D;
constexpr int VK_DECIMAL = 0x6E;
constexpr int VK_DIVIDE = 0x6F;
// Function key n is VK_F1 + n - 1, which gives 0x7B for F12.
constexpr int VK_F1 = 0x70;
constexpr int VK_F12 = 0x7B;
constexpr int VK_OEM_1 = 0xBA;
constexpr int VK_OEM_PLUS = 0xBB;
constexpr int VK_OEM_COMMA = 0xBC;
constexpr int VK_OEM_MINUS = 0xBD;
constexpr int VK_OEM_PERIOD = 0xBE;
constexpr int VK_OEM_2 = 0xBF;
constexpr int VK_OEM_3 = 0xC0;
constexpr int VK_OEM_4 = 0xDB;
constexpr int VK_OEM_5 = 0xDC;
constexpr int VK_OEM_6 = 0xDD;
constexpr int VK_OEM_7 = 0xDE;

// Mouse key flags in wparam.
constexpr int MK_LBUTTON = 0x01;
// These are bits to be combined, not virtual keys: the left button with Ctrl held is 0x09, and
// MK_SHIFT has the same number as VK_MBUTTON.
constexpr int MK_RBUTTON = 0x02;
constexpr int MK_SHIFT = 0x04;
constexpr int MK_CONTROL = 0x08;
constexpr int MK_MBUTTON = 0x10;
constexpr int WHEEL_DELTA = 120;

// Show commands.
constexpr int SW_HIDE = 0;
constexpr int SW_SHOWNORMAL = 1;
constexpr int SW_SHOWMINIMIZED = 2;
constexpr int SW_SHOWMAXIMIZED = 3;
constexpr int SW_SHOWNOACTIVATE = 4;
constexpr int SW_SHOW = 5;
constexpr int SW_MINIMIZE = 6;
constexpr int SW_SHOWMINNOACTIVE = 7;
constexpr int SW_SHOWNA = 8;
constexpr int SW_RESTORE = 9;
constexpr int SW_SHOWDEFAULT = 10;

// Window styles.
constexpr uint32_t WS_POPUP = 0x80000000u;
constexpr uint32_t WS_CHILD = 0x40000000u;
// Window::create takes this bit out of the stored style and calls show instead; ask is_visible()
// for the current state.
constexpr uint32_t WS_VISIBLE = 0x10000000u;
constexpr uint32_t WS_DISABLED = 0x08000000u;
// Contains the WS_BORDER bit, so a test for a caption must compare both bits, not just check for a
// nonzero result.
constexpr uint32_t WS_CAPTION = 0x00C00000u;
constexpr uint32_t WS_BORDER = 0x00800000u;
constexpr uint32_t WS_SYSMENU = 0x00080000u;
constexpr uint32_t WS_TABSTOP = 0x00010000u;
constexpr uint32_t WS_EX_TOPMOST = 0x00000008u;
constexpr uint32_t WS_EX_TRANSPARENT = 0x00000020u;
constexpr uint32_t WS_EX_TOOLWINDOW = 0x00000080u;
constexpr uint32_t CS_DBLCLKS = 0x0008;

// SetWindowPos flags.
constexpr uint32_t SWP_NOSIZE = 0x0001;
// The SWP_NO flags switch steps off: with flags of 0, set_pos moves, sizes and raises the window.
constexpr uint32_t SWP_NOMOVE = 0x0002;
constexpr uint32_t SWP_NOZORDER = 0x0004;
constexpr uint32_t SWP_NOREDRAW = 0x0008;
constexpr uint32_t SWP_NOACTIVATE = 0x0010;
constexpr uint32_t SWP_SHOWWINDOW = 0x0040;
constexpr uint32_t SWP_HIDEWINDOW = 0x0080;

constexpr int HTCLIENT = 1;
constexpr int DLGC_WANTALLKEYS = 0x0004;

// Message box types and results.
constexpr uint32_t MB_OK = 0x00000000;
constexpr uint32_t MB_ICONSTOP = 0x00000010;
constexpr uint32_t MB_ICONINFORMATION = 0x00000040;
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;

// Notification-area icon operations.
constexpr int NIM_ADD = 0;
constexpr int NIM_MODIFY = 1;
constexpr int NIM_DELETE = 2;

// Parameter packing.
constexpr intptr_t make_lparam(int low, int high) {
    // The halves are cut to 16 bits, and the cast through uint32_t keeps a set top bit from
    // spreading into a 64-bit result. For (-5, 10) the value is 0x000AFFFB, from which the signed
    // getters read -5 and 10 again.
    return static_cast<intptr_t>(static_cast<uint32_t>((low & 0xFFFF) | (high & 0xFFFF) << 16));
}
constexpr int low_word(uintptr_t v) {
    // Unsigned, 0 to 65535: a packed -1 comes back as 65535, so use the signed getters for
    // coordinates.
    return static_cast<int>(v & 0xFFFF);
}
constexpr int high_word(uintptr_t v) {
    return static_cast<int>((v >> 16) & 0xFFFF);
}
// Signed coordinates of a mouse lparam.
constexpr int get_x_lparam(intptr_t l) {
    return static_cast<int16_t>(l & 0xFFFF);
}
constexpr int get_y_lparam(intptr_t l) {
    return static_cast<int16_t>((l >> 16) & 0xFFFF);
}
constexpr int get_wheel_delta_wparam(uintptr_t w) {
    // The cast to int16_t restores the sign: a wparam of 0xFF880000 gives -120, one WHEEL_DELTA
    // backwards.
    return static_cast<int16_t>((w >> 16) & 0xFFFF);
}

// Key presses and mouse-button presses: what lets a timed wait stop early.
bool is_user_input(const Msg& m);

}  // namespace plat::ui
