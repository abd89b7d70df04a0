// The manual is a PDF a viewer can open: every cross-reference entry points at its object.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "tools/assetgen/manual.h"

namespace qz7::assetgen {
namespace {

TEST(Manual, CrossReferenceTablePointsAtEveryObject) {
    const std::string pdf = manual_pdf();
    ASSERT_EQ(pdf.rfind("%PDF-1.4\n", 0), 0u);
    ASSERT_EQ(pdf.substr(pdf.size() - 6), "%%EOF\n");
    const size_t startxref = pdf.rfind("startxref\n");
    ASSERT_NE(startxref, std::string::npos);
    const size_t xref = std::stoul(pdf.substr(startxref + 10));
    ASSERT_EQ(pdf.compare(xref, 5, "xref\n"), 0);
    int first = 0, count = 0;
    ASSERT_EQ(std::sscanf(pdf.c_str() + xref + 5, "%d %d", &first, &count), 2);
    ASSERT_GT(count, 5);
    const size_t entries = pdf.find('\n', xref + 5) + 1;
    for (int n = 1; n < count; ++n) {
        const size_t offset = std::stoul(pdf.substr(entries + static_cast<size_t>(n) * 20, 10));
        EXPECT_EQ(pdf.compare(offset, std::to_string(n).size() + 6, std::to_string(n) + " 0 obj")
                  , 0) << n;
    }
    for (const char* topic : {"Starting a game", "The screen", "Moving and attacking", "The turn sequence",
                              "The options"})
        EXPECT_NE(pdf.find(topic), std::string::npos) << topic;
}

}  // namespace
}  // namespace qz7::assetgen
