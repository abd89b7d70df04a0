#pragma once
// A summary line written as one text: the text followed at once by the decimal id of its country, as
// the summary log and the text lists of a saved game keep it.
#include <string>

#include "turn/turn_ui.h"

namespace qz7 {

// Two trailing digits are the country, else one, else none (country 9); a country 0 reads as 9.
SummaryEntry summary_entry_from_text(const std::string& text);
std::string summary_text(const SummaryEntry& entry);

}  // namespace qz7
