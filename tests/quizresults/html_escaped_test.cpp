#include <gtest/gtest.h>

#include <string>

#include "quizresults/results_html.h"

namespace {

// Eight bytes are passed at once where none needs a reference: a reference at any place
// within or across those blocks, and beside letters of more than one byte.
TEST(HtmlEscaped, GivesEachReferenceWhereverItFalls) {
    const struct {
        char c;
        const char* reference;
    } cases[] = {{'&', "&amp;"}, {'<', "&lt;"}, {'>', "&gt;"}, {'"', "&quot;"}, {'\'', "&#39;"}};
    for (const auto& [c, reference] : cases)
        for (std::size_t before = 0; before <= 17; ++before) {
            std::string after = "șț" + std::string(before % 9, 'y');
            std::string text = std::string(before, 'x') + c + after + c;
            EXPECT_EQ(html_escaped(text), std::string(before, 'x') + reference + after + reference)
                << "after " << before << " bytes";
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
