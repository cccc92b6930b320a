#include "framework/platform/CodePageTables.h"

#include <gtest/gtest.h>

namespace {

TEST(CodePageTablesTest, CasePairsGoBothWaysAndClassesAgreeWithCase) {
    for (uint32_t codePage : {1252u, 1251u, 1255u, 932u}) {
        const CodePageTable& table = GetCodePageTable(codePage);
        int letters = 0;
        for (int b = 0; b < 256; ++b) {
            const uint8_t classes = table.classes[b];
            if ((classes & kCharUpper) != 0 && table.lower[b] != b) {
                EXPECT_EQ(table.upper[table.lower[b]], b) << codePage << " byte " << b;
                EXPECT_NE(table.classes[table.lower[b]] & kCharLower, 0) << codePage << " byte " << b;
            }
            if ((classes & (kCharUpper | kCharLower)) != 0) {
                EXPECT_NE(classes & kCharAlpha, 0) << codePage << " byte " << b;
            }
            // Nothing is both a letter or digit and punctuation, and everything classed prints.
            EXPECT_FALSE((classes & kCharPunct) != 0 && (classes & (kCharAlpha | kCharDigit)) != 0) << b;
            if ((classes & (kCharAlpha | kCharDigit | kCharPunct)) != 0) {
                EXPECT_NE(classes & kCharPrint, 0) << codePage << " byte " << b;
            }
            letters += (classes & kCharAlpha) != 0 ? 1 : 0;
        }
        // The 52 ASCII letters and those of each upper half as Unicode classes them: Latin-1 letters
        // and the extra Latin ones of 0x80 to 0x9F; Cyrillic; the Hebrew letters and ligatures.
        const int expected = codePage == 1252 ? 52 + 74 : codePage == 1251 ? 52 + 95 : codePage == 1255 ? 52 + 33 : 52;
        EXPECT_EQ(letters, expected) << codePage;
    }
}

}  // namespace
