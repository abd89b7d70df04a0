#pragma once
// A list shown a page at a time: `offset` entries lie before the page, `page_size` fit on it.
#include <cstdint>
#include <string>

#include "dialogs/kit/arrow_pair.h"

namespace qz7 {

struct PagedList {
    int32_t count = 0;
    int32_t page_size = 1;
    int32_t offset = 0;

    bool several_pages() const { return page_size > 0 && count > page_size; }
    // The ceiling of count / page_size, taken in double precision as the dialogs do.
    int32_t pages() const;
    int32_t current_page() const { return page_size > 0 ? offset / page_size + 1 : 1; }
    bool can_page_back() const { return several_pages() && offset >= page_size; }
    bool can_page_forward() const { return several_pages() && current_page() < pages(); }
    // Turns the page when it can; false (and nothing changes) when it cannot.
    bool page_back();
    bool page_forward();
    // Turns `pages` pages forward (back when negative) as far as the list goes; true when the page
    // changed.
    bool turn_pages(int32_t pages);
    // The first page of several shows the upper arrow idle, the last the lower one.
    ArrowLook arrow_look() const;
    // "<page word> n <of word> m", or empty while everything fits on one page.
    std::string page_text(const std::string& page_word, const std::string& of_word) const;
};

}  // namespace qz7
