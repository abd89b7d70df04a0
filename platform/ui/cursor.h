#pragma once
// System cursors and the show counter: the cursor shows while the counter is not negative.
namespace plat::ui {

constexpr int IDC_ARROW = 32512;
constexpr int IDC_WAIT = 32514;
constexpr int IDC_NO = 32648;
constexpr int IDC_HAND = 32649;

// Makes `id` the current cursor; returns the previous one.
int set_cursor(int id);
int current_cursor();
// Adds one to (show) or takes one from the counter; returns the new value.
int show_cursor(bool show);

}  // namespace plat::ui
