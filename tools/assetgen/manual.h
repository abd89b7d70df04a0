#pragma once
// "Manuals\Manual.pdf": the player's manual, laid out as plain text pages in the standard PDF fonts.
#include <string>

namespace qz7::assetgen {

std::string manual_pdf();

}  // namespace qz7::assetgen
