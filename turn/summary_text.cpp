/*
 * Splits a stored summary line into its text and country id, and joins them again by appending the
 * id.
 */
#include "turn/summary_text.h"

#include <cctype>

namespace qz7 {

namespace {

// The cast keeps isdigit defined for characters whose char value is negative.
bool digit(char c) {
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

}  // namespace

SummaryEntry summary_entry_from_text(const std::string& text) {
    const size_t n = text.size();
    SummaryEntry entry{text, 9};
    if (n >= 2 && digit(text[n - 2]) && digit(text[n - 1])) {
        entry = {text.substr(0, n - 2), std::stoi(text.substr(n - 2))};
    } else if (n >= 1 && digit(text[n - 1])) {
        entry = {text.substr(0, n - 1), text[n - 1] - '0'};
    }
    // Covers a trailing 0 and 00 alike.
    if (entry.country_id == 0) entry.country_id = 9;
    return entry;
}

std::string summary_text(const SummaryEntry& entry) {
    return entry.text + std::to_string(entry.country_id);
}

}  // namespace qz7
