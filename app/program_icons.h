#pragma once
// The program's icons are drawn by the generator and linked in as data (the qz7_program_icons
// library), so only the program and its smoke runs have them.
namespace qz7 {

// Hands the icons to the platform layer; main() calls it before any window is made.
void add_program_icons();

}  // namespace qz7
