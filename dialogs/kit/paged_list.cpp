/*
 * Counts pages and moves the offset by whole pages, so an offset that starts on a page boundary
 * stays on one.
 */
#include "dialogs/kit/paged_list.h"

#include <cmath>

namespace qz7 {

int32_t PagedList::pages() const {
    if (page_size <= 0) return 1;
    // 25 entries at 10 a page make 3 pages; an empty list makes 0, though current_page() is 1.
    return static_cast<int32_t>(std::ceil(static_cast<double>(count) / static_cast<double>(page_size)));
}

bool PagedList::page_back() {
    if (!can_page_back()) return false;
    offset -= page_size;
    return true;
}

bool PagedList::page_forward() {
    if (!can_page_forward()) return false;
    offset += page_size;
    return true;
}

bool PagedList::turn_pages(int32_t pages) {
    const int32_t before = offset;
    // Each loop ends at the first refused turn: from page 1 of 3, turn_pages(5) moves two pages
    // and returns true.
    for (; pages < 0 && page_back(); ++pages) {
    }
    for (; pages > 0 && page_forward(); --pages) {
    }
    return offset != before;
}

ArrowLook PagedList::arrow_look() const {
    // A list that fits on one page falls through to `both`.
    if (several_pages() && offset < page_size) return ArrowLook::upper_idle;
    if (several_pages() && current_page() == pages()) return ArrowLook::lower_idle;
    return ArrowLook::both;
}

std::string PagedList::page_text(const std::string& page_word, const std::string& of_word) const {
    if (!several_pages()) return {};
    return page_word + " " + std::to_string(current_page()) + " " + of_word + " " + std::to_string(pages());
}

}  // namespace qz7
