// The one conversion between the screen's code page and UTF-8 text: every byte there and
// back, and the Romanian s and t in the form each side needs.
#include <gtest/gtest.h>

#include <string>

#include "console/code_page.h"

namespace {

TEST(CodePage, EveryPrintableByteGoesToUtf8AndBackAsItWas) {
    std::string bytes;
    for (int byte = 32; byte < 256; ++byte) bytes += static_cast<char>(byte);
    for (RomanianLetters letters : {RomanianLetters::CEDILLA, RomanianLetters::COMMA_BELOW}) {
        std::string back;
        ASSERT_TRUE(code_page_of_utf8(utf8_of_code_page(bytes, letters), back));
        EXPECT_EQ(back, bytes);
    }
}

// A byte reads as the glyph the screen shows for it wherever it stands: alone, after a
// plain run long enough to be scanned in blocks, and before one.
TEST(CodePage, EveryByteGoesToTheUtf8OfItsGlyphWhereverItStands) {
    const std::string plain = "o intrebare de test, destul de lunga";
    for (int byte = 0; byte < 256; ++byte) {
        std::string glyph;
        append_utf8(glyph, glyph_of(static_cast<uint8_t>(byte)));
        const std::string one(1, static_cast<char>(byte));
        EXPECT_EQ(utf8_of_code_page(one), glyph) << byte;
        EXPECT_EQ(utf8_of_code_page(plain + one), plain + glyph) << byte;
        EXPECT_EQ(utf8_of_code_page(one + plain), glyph + plain) << byte;
        EXPECT_EQ(utf8_of_code_page(plain + one + plain), plain + glyph + plain) << byte;
    }
}

TEST(CodePage, TheCedillaLettersGoOutInTheFormAskedForAndBothFormsComeBackAsOneByte) {
    const std::string bytes = "\xAD\xEE\xB8\xDD";  // ş ţ Ş Ţ
    EXPECT_EQ(utf8_of_code_page(bytes), "şţŞŢ");
    EXPECT_EQ(utf8_of_code_page(bytes, RomanianLetters::COMMA_BELOW), "șțȘȚ");
    std::string back;
    ASSERT_TRUE(code_page_of_utf8("șțȘȚ şţŞŢ ăâî", back));
    EXPECT_EQ(back, bytes + " " + bytes + " \xC7\x83\x8C");
}

TEST(CodePage, ACharacterTheCodePageLacksOrABrokenByteStopsTheWayBack) {
    std::string back;
    EXPECT_FALSE(code_page_of_utf8("ab€c", back));
    EXPECT_EQ(back, "ab");
    EXPECT_FALSE(code_page_of_utf8("a\xC3", back));
    EXPECT_EQ(back, "a");
}

}  // namespace
