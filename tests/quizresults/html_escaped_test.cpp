#include <gtest/gtest.h>

#include <string>

#include "quizresults/results_html.h"

namespace {

// Eight bytes are passed at once where none needs a reference, the last eight perhaps
// over some already passed: a reference at any place within or across those blocks,
// at the end or before it, and beside letters of more than one byte.
TEST(HtmlEscaped, GivesEachReferenceWhereverItFalls) {
    const struct {
        char c;
        const char* reference;
    } cases[] = {{'&', "&amp;"}, {'<', "&lt;"}, {'>', "&gt;"}, {'"', "&quot;"}, {'\'', "&#39;"}};
    for (const auto& [c, reference] : cases)
        for (std::size_t before = 0; before <= 17; ++before) {
            std::string head(before, 'x'), after = "șț" + std::string(before % 9, 'y');
            EXPECT_EQ(html_escaped(head + c + after), head + reference + after) << "after " << before << " bytes";
            EXPECT_EQ(html_escaped(head + c + after + c), head + reference + after + reference)
                << "after " << before << " bytes, and last";
        }
}

TEST(HtmlEscaped, PassesEveryOtherByteAsItIs) {
    std::string others;
    for (int b = 0; b < 256; ++b)
        if (std::string("&<>\"'").find(static_cast<char>(b)) == std::string::npos) others += static_cast<char>(b);
    EXPECT_EQ(html_escaped(others), others);
    EXPECT_EQ(html_escaped(others + "&" + others), others + "&amp;" + others);
}

}  // namespace
