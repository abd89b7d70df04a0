#include <gtest/gtest.h>

#include "app/text_file_support.h"

namespace qz7::test {
namespace {

// The index must answer every key exactly as the line-by-line search does: the first line that holds the
// key anywhere, from just after the key (wherever on the line it stands).
TEST(KeyLineIndex, AnswersEveryKeyAsTheLineByLineSearch) {
    const std::vector<std::string> lines = {
        "#TITLE= The Great War",
        "see #OK= below",          // a key in the middle of a line counts, and comes first
        "#OK= Fine",
        "##DOUBLE= twice",         // a key right after another '#'
        "#SCRIPT_#1= first",       // a '#' inside the key
        "#A #B= two starts",       // "#A #B=" and "#B=" both begin here
        "#NO_EQUALS here",
        "#EMPTY=",
        "#TITLE= second title",    // the first line wins
        "PLAIN= no hash",
        "#X=Y= two equals",
        "",
    };
    const KeyLineIndex index(lines);
    const struct {
        const char* key;
        std::optional<std::string> expected;
    } cases[] = {
        {"#TITLE=", " The Great War"},
        {"#OK=", " below"},
        {"#DOUBLE=", " twice"},
        {"#SCRIPT_#1=", " first"},
        {"#1=", " first"},
        {"#B=", " two starts"},
        {"#A=", std::nullopt},
        {"#A #B=", " two starts"},
        {"#EMPTY=", ""},
        {"#NO_EQUALS=", std::nullopt},
        {"#MISSING=", std::nullopt},
        // Keys of other forms fall back to the search line by line.
        {"PLAIN=", " no hash"},
        {"#X=Y=", " two equals"},
        {"#X=", "Y= two equals"},
        {"no hash", ""},
        {"#", "TITLE= The Great War"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(index.value(c.key), key_value_in_lines(lines, c.key));
        EXPECT_EQ(index.value(c.key), c.expected);
    }
}

}  // namespace
}  // namespace qz7::test
