/*
 * Checks how text is measured: missing characters, wrapping, line spacing, scale and the reuse of
 * measured sizes. Each test builds blocks, hands them to one renderer and compares the sizes that
 * come back, so nothing has to be drawn to the window. The checks on missing characters read
 * logLines, the lines gathered by the window fixture.
 */
#include "WindowTestFixture.h"

#include "engine/localization/Localization.h"
#include "engine/sdl/TextRenderer.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::TextBlock;
using engine::TextRenderer;

class TextRendererTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        ASSERT_TRUE(text.Open()) << "the CJK font collection is installed";
    }
    // Undoes SetUp in reverse: the renderer closes while the window fixture still stands.
    void TearDown() override {
        text.Close();
        WindowTest::TearDown();
    }

    // A block of one plain run; everything but text and size keeps its default, so a test changes
    // just the field it is about.
    static TextBlock Block(const std::string& s, float size = 32.0f) {
        TextBlock block;
        engine::TextRun run;
        run.text = s;
        block.runs.push_back(run);
        block.fontSize = size;
        return block;
    }

    // Counts lines, not occurrences: a line that holds the fragment twice adds one.
    int Lines(const std::string& fragment) const {
        int n = 0;
        for (const auto& line : logLines)
            n += line.find(fragment) != std::string::npos ? 1 : 0;
        return n;
    }

    TextRenderer text;
};

TEST_F(TextRendererTest, AGlyphMissingFromTheFontIsLoggedOnce) {
    // U+1F600, an emoji: not in the collection. U+D55C (Korean) is.
    const std::string emoji = "\xF0\x9F\x98\x80";
    // The emoji comes up four times in three calls, the last time in bold, and one log line is
    // expected for them all.
    text.Measure(Block("\xED\x95\x9C " + emoji + " " + emoji), 0);
    text.Measure(Block(emoji), 0);
    engine::TextRun bold;
    bold.text = emoji;
    bold.bold = true;
    TextBlock block;
    block.runs.push_back(bold);
    text.Measure(block, 0);
    EXPECT_EQ(Lines("U+1F600"), 1);
    EXPECT_TRUE(TextRenderer::WasReportedMissing(U'\U0001F600'));
    EXPECT_FALSE(TextRenderer::WasReportedMissing(U'\uD55C'));
    // A wider search than the one for the code point: it would also count a report about another
    // character.
    EXPECT_EQ(Lines("no glyph"), 1);
}

TEST_F(TextRendererTest, KoreanAndChineseWrapBetweenCharactersAndLatinBetweenWords) {
    // No spaces at all: the line must still break to stay inside the box.
    const std::string korean = "\xEA\xB5\xAC\xEB\xA7\xA4\xED\x95\x98\xEC\x8B\x9C\xEA\xB2\xA0\xEC\x8A\xB5\xEB\x8B\x88"
                               "\xEA\xB9\x8C\xEA\xB5\xAC\xEB\xA7\xA4\xED\x95\x98\xEC\x8B\x9C\xEA\xB2\xA0\xEC\x8A\xB5"
                               "\xEB\x8B\x88\xEA\xB9\x8C";
    const std::string chinese = "\xE7\xA1\xAE\xE5\xAE\x9A\xE8\xA6\x81\xE8\xB4\xAD\xE4\xB9\xB0\xE5\x90\x97\xE7\xA1\xAE"
                                "\xE5\xAE\x9A\xE8\xA6\x81\xE8\xB4\xAD\xE4\xB9\xB0\xE5\x90\x97";
    for (const std::string& s : {korean, chinese, std::string("one two three four five six seven eight")}) {
        SCOPED_TRACE(s);
        const engine::Vector2 oneLine = text.Measure(Block(s), 0);
        // Width 0 means no limit; 200 is a limit in the same units as the returned size. A text
        // wider than that must come back within it and at least two lines high.
        const engine::Vector2 wrapped = text.Measure(Block(s), 200);
        EXPECT_GT(oneLine.x, 200.0f);
        EXPECT_LE(wrapped.x, 200.0f);
        EXPECT_GE(wrapped.y, oneLine.y * 2.0f);
    }
    // A single word longer than the box is kept whole rather than lost.
    const engine::Vector2 word = text.Measure(Block("Supercalifragilistic"), 50);
    EXPECT_GT(word.x, 50.0f);
}

TEST_F(TextRendererTest, LineBreaksSpacingAndSizesShapeTheBlock) {
    const engine::Vector2 one = text.Measure(Block("Petal"), 0);
    const engine::Vector2 two = text.Measure(Block("Petal\nTown"), 0);
    EXPECT_NEAR(two.y, one.y * 2.0f, 1.0f);
    TextBlock spaced = Block("Petal\nTown");
    spaced.lineSpacing = 1.5f;
    // Spacing multiplies the height of both lines: with a line of 40, two lines at 1.5 come to
    // 120, three times one line.
    EXPECT_NEAR(text.Measure(spaced, 0).y, one.y * 3.0f, 2.0f);
    TextBlock scaled = Block("Petal");
    scaled.pixelScale = 2.0f;
    EXPECT_NEAR(text.Measure(scaled, 0).y, one.y * 2.0f, 3.0f);
    // An empty text takes no height, not that of one line.
    EXPECT_EQ(text.Measure(Block(""), 0).y, 0.0f);
}

// Sizes are kept between calls: a block whose text, size, scale or width changes is measured again.
TEST_F(TextRendererTest, AMeasuredBlockChangedInAnyWayIsMeasuredAgain) {
    const engine::Vector2 petal = text.Measure(Block("Petal"), 0);
    EXPECT_EQ(text.Measure(Block("Petal"), 0).x, petal.x) << "asked again, the same size";
    EXPECT_GT(text.Measure(Block("Petal Town"), 0).x, petal.x) << "longer text";
    EXPECT_GT(text.Measure(Block("Petal", 48.0f), 0).y, petal.y) << "larger size";
    TextBlock scaled = Block("Petal");
    scaled.pixelScale = 2.0f;
    EXPECT_GT(text.Measure(scaled, 0).x, petal.x * 1.5f) << "another scale";
    const engine::Vector2 narrow = text.Measure(Block("Petal Town Petal Town"), 120);
    EXPECT_GT(narrow.y, text.Measure(Block("Petal Town Petal Town"), 0).y) << "a narrower box wraps";
    // Two frames end without the block being measured, which lets its kept size go; the new
    // measurement must give the same width.
    text.EndFrame();
    text.EndFrame();
    EXPECT_EQ(text.Measure(Block("Petal"), 0).x, petal.x) << "measured afresh once let go";
}

} // namespace
