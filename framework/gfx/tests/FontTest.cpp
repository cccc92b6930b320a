#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "framework/gfx/cJXFont.h"
#include "framework/gfx/tests/GfxTestSupport.h"

namespace {

// A font whose glyphs are made by hand: every glyph 10 wide advancing 10, except ' ' (no ink,
// advance 10), 'i' (4 wide, advance 6) and 'W' (14 wide, advance 12). Cells are 12 high; a glyph's
// ink fills its top 10 rows with the pixel value c + 1, except '_' whose ink is its bottom row.
class HandFontTest : public GfxTest {
protected:
    static constexpr int32_t kCell = 12;
    static constexpr uint16_t kKey = 0xF81F;
    static constexpr uint16_t kPaper = 0x1111;

    void SetUp() override {
        GfxTest::SetUp();
        auto* table = new JXGlyph[kJXFontGlyphCount];
        int32_t x = 0;
        for (int c = 0; c < kJXFontGlyphCount; ++c) {
            int32_t width = 10;
            int32_t advance = 10;
            if (c == ' ')
                width = 0;
            if (c == 'i') {
                width = 4;
                advance = 6;
            }
            if (c == 'W') {
                width = 14;
                advance = 12;
            }
            table[c] = JXGlyph{x, 0, x + width, kCell, advance};
            x += width;
        }
        auto* image = new cJXBuffer();
        ASSERT_TRUE(image->Init(x, kCell, JXColorFormat{kJXColorDisplay, 16}, nullptr, JXDepthFormat{}, 0, false));
        ASSERT_TRUE(image->LockColor(kJXLockPixels));
        for (int c = 0; c < kJXFontGlyphCount; ++c) {
            for (int32_t k = table[c].left; k < table[c].right; ++k) {
                for (int32_t r = 0; r < kCell; ++r) {
                    const bool ink = c == '_' ? r == kCell - 1 : r < 10;
                    image->PutPixel(k, r, ink ? static_cast<uint32_t>(c + 1) : kKey);
                }
            }
        }
        ASSERT_TRUE(image->UnlockColor(kJXLockPixels));
        image->SetColorKey(kKey);
        font.AdoptGlyphs(table, image);
    }

    std::unique_ptr<cJXBuffer> Paper(int32_t width, int32_t height) {
        auto paper = Make(width, height);
        paper->FillAllUnclipped(kPaper);
        return paper;
    }

    // The row of a buffer as the characters whose ink lies there ('.' for paper).
    std::string Row(cJXBuffer& buffer, int32_t y, int32_t step = 1) {
        std::string row;
        for (int32_t x = 0; x < buffer.GetWidth(); x += step) {
            const uint16_t p = Pixel(buffer, x, y);
            row.push_back(p == kPaper ? '.' : static_cast<char>(p - 1));
        }
        return row;
    }

    cJXFont font;
};

TEST_F(HandFontTest, FitCharsBreaksLinesAsTheCaseTableSays) {
    struct Case {
        std::string text;
        int32_t width;
        int32_t expected;
    };
    const Case cases[] = {
        {"hello world", 70, 6},             // the break after the space
        {"hello world", 30, 6},             // the first word taken whole, the space after it skipped
        {"hello world", 100, 11},           // the whole text fits exactly
        {"hello world", 99, 6},             //
        {"ab\ncd", 1000, 3},                // through the line feed
        {"ab\n  cd", 1000, 5},              // spaces after the line feed are skipped
        {"abcdefgh", 30, 8},                // a long word ends at the end of the text, never past it
        {"abcdefgh", -1, 8},                // a negative width takes the first word
        {"ab cd", 0, 3},                    //
        {"ab   cd", 20, 5},                 // spaces have no ink and fit at the line's end
        {"well-known fact", 100, 11},       // the space fits: the break after it
        {"well-known fact", 99, 5},         // the break after the hyphen
        {std::string("ab\0cd", 5), 10, 2},  // a long word ends at a NUL
        {"", 50, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(font.FitChars(c.text.data(), static_cast<int32_t>(c.text.size()), c.width), c.expected)
            << "\"" << c.text << "\" at " << c.width;
    }
}

TEST_F(HandFontTest, MeasuresTextWithTheLastGlyphsInk) {
    struct Case {
        std::string text;
        int32_t width;    // MeasureText
        int32_t trimmed;  // MeasureTrimmed
        int32_t kept;     // its count
    };
    const Case cases[] = {
        {"W", 14, 14, 1},
        {"iW", 20, 20, 2},
        {"Wi", 16, 16, 2},
        {"ab  ", 30, 20, 2},
        {std::string("a\0b", 3), 10, 10, 3},  // measuring stops at a character without a glyph
        {"", 0, 0, 0},
        {"   ", 20, 0, 0},
    };
    for (const Case& c : cases) {
        const auto count = static_cast<int32_t>(c.text.size());
        EXPECT_EQ(font.MeasureText(c.text.data(), count), c.width) << c.text;
        int32_t kept = -1;
        EXPECT_EQ(font.MeasureTrimmed(c.text.data(), count, &kept), c.trimmed) << c.text;
        EXPECT_EQ(kept, c.kept) << c.text;
    }
    JXRect rect{};
    font.GetTextRect(&rect, "iW", 2);
    EXPECT_EQ(rect.right, 20);
    EXPECT_EQ(rect.bottom, kCell);
    EXPECT_EQ(font.GetLineHeight(), kCell);

    const struct {
        int32_t x;
        int32_t index;
    } hits[] = {{-1, -1}, {0, 0}, {3, 0}, {4, 1}, {19, 1}, {20, 2}, {500, 2}};
    for (const auto& h : hits)
        EXPECT_EQ(font.CharIndexAtX("iW", 2, h.x), h.index) << h.x;
}

TEST_F(HandFontTest, CountsLinesAndFindsTheWidthForThem) {
    const char* text = "hello world";
    EXPECT_EQ(font.CountLines(text, 11, 70), 2);
    EXPECT_EQ(font.CountLines(text, 11, 100), 1);
    EXPECT_EQ(font.CountLines("a\nb\nc", 5, 100), 3);
    EXPECT_EQ(font.CountLines("", 0, 100), 0);
    EXPECT_EQ(font.WidthForLines("", 0, kCell), 20);
    EXPECT_EQ(font.WidthForLines(text, 11, kCell), 100);
    EXPECT_EQ(font.WidthForLines(text, 11, 2 * kCell), 20);
    EXPECT_EQ(font.WidthForLines(text, 11, kCell - 1), 1);  // no width gives zero lines
}

TEST_F(HandFontTest, DrawsGlyphsThroughTheColourKey) {
    auto paper = Paper(60, 14);
    EXPECT_TRUE(font.DrawText(paper.get(), 2, 1, "a\nb\rc", 5));
    EXPECT_EQ(Row(*paper, 1, 2), ".aaaaabbbbbccccc..............");
    EXPECT_EQ(Row(*paper, 11, 2), "..............................");  // the cells' key rows stay paper
    EXPECT_EQ(paper->GetLockCount(), 0);

    paper = Paper(60, 14);
    EXPECT_TRUE(font.DrawMnemonicString(paper.get(), 0, 0, cQLString("a&bc&&d")));
    EXPECT_EQ(Row(*paper, 0, 10), "abc&d.");
    EXPECT_EQ(Row(*paper, 11, 10), "._....");  // the marked letter is underlined

    paper = Paper(101, 14);
    EXPECT_TRUE(font.DrawTextAligned(paper.get(), JXRect{0, 0, 101, 14}, "a", 1, kJXAlignCentre));
    EXPECT_EQ(Pixel(*paper, 44, 0), kPaper);
    EXPECT_EQ(Pixel(*paper, 45, 0), 'a' + 1);
    paper = Paper(101, 14);
    EXPECT_TRUE(font.DrawTextAligned(paper.get(), JXRect{0, 0, 101, 14}, "ab", 2, kJXAlignRight));
    EXPECT_EQ(Row(*paper, 0, 1).substr(79), "..aaaaaaaaaabbbbbbbbbb");
}

TEST_F(HandFontTest, RectangleTextBreaksIntoLinesWithinTheRectangle) {
    auto paper = Paper(60, 40);
    const char* text = "ab cd ef";
    EXPECT_TRUE(font.DrawTextInRect(paper.get(), JXRect{10, 2, 40, 26}, text, 8));
    EXPECT_EQ(Row(*paper, 2, 10), ".ab...");
    EXPECT_EQ(Row(*paper, 14, 10), ".cd...");
    EXPECT_EQ(Row(*paper, 26, 10), "......");  // the third line starts at the bottom: not drawn

    paper = Paper(60, 40);
    EXPECT_TRUE(font.DrawTextIndented(paper.get(), JXRect{0, 0, 40, 40}, 20, text, 8));
    EXPECT_EQ(Row(*paper, 0, 10), "..ab..");
    EXPECT_EQ(Row(*paper, 12, 10), "cd.ef.");

    paper = Paper(60, 40);
    EXPECT_TRUE(font.DrawTextInRectClipped(paper.get(), JXRect{0, 0, 60, 40}, "abcdef", 6, JXRect{15, 0, 29, 40}));
    EXPECT_EQ(Row(*paper, 0, 5), "..bbcc......");  // glyphs touching the clip are drawn whole

    int32_t x = 30;
    int32_t y = 0;
    JXRect out{};
    paper = Paper(60, 40);
    EXPECT_TRUE(font.DrawTextFlow(paper.get(), &x, &y, JXRect{0, 0, 50, 40}, &out, "ab cd ef"));
    EXPECT_EQ(Row(*paper, 0, 10), "...ab.");
    EXPECT_EQ(Row(*paper, 12, 10), "ef....");  // the first line ran on past the paper's edge
    EXPECT_EQ(x, 20);
    EXPECT_EQ(y, kCell);
    EXPECT_EQ(out.right, 50);
    EXPECT_EQ(out.bottom, 2 * kCell);
}

}  // namespace
