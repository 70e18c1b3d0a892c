/*
 * Checks how text with markup is split into runs of one style each, and how text from outside is
 * escaped so that it shows as typed. The parser gets a base colour, size and style, and each tag
 * changes them for the text it encloses; anything that is not valid markup stays in the text. The
 * last test goes through a label, which parses its own text and takes the base style from its
 * settings.
 */
#include "engine/EngineTestFixture.h"

#include "engine/core/GameObject.h"
#include "engine/log/Format.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"

#include <string>
#include <vector>

using namespace engine;

namespace {

const Color kBase{0.2f, 0.2f, 0.2f, 1.0f};
const Color kRed{1, 0, 0, 1};
// The colour named green has a green part of 128 / 255, about 0.502, unlike the hex value 00FF00,
// whose green part is 1.
const Color kGreen{0, 128.0f / 255.0f, 0, 1};

// The defaults match the base style the tests pass to the parser, so a row names only what its
// tags change. Italic is always off here; the one italic row builds its run by hand.
TextRun TextOf(std::string text, Color color = kBase, bool bold = false, int size = 30) {
    return TextRun{std::move(text), color, bold, false, size, {}};
}

// A sprite run has a name and no text. It still carries colour and size, because an enclosing
// colour tag applies to it too.
TextRun SpriteRun(std::string name, Color color = kBase, int size = 30) {
    return TextRun{{}, color, false, false, size, std::move(name)};
}

using UIRichTextTest = EngineTest;

TEST_F(UIRichTextTest, MarkupIsParsedIntoRuns) {
    struct Case {
        const char* name;
        const char* text;
        std::vector<TextRun> runs;
    };
    // Alpha 80 in hex is 128, hence 128 / 255. A relative size adds to the base: 30 + 10 = 40.
    // Where tags cross, the closing b arrives while i is the innermost open tag, so it stays as
    // text and the whole run is bold and italic until i closes.
    const Case cases[] = {
        {"plain text", "Hello", {TextOf("Hello")}},
        {"empty text", "", {}},
        {"a named colour", "a<color=red>b</color>c", {TextOf("a"), TextOf("b", kRed), TextOf("c")}},
        {"a hex colour with alpha", "<color=#00FF0080>x</color>", {TextOf("x", {0, 1, 0, 128.0f / 255.0f})}},
        {"a quoted colour", "<color=\"green\">g</color>", {TextOf("g", kGreen)}},
        {"bold and size nest",
         "<b>1<size=50>2</size></b>3",
         {TextOf("1", kBase, true), TextOf("2", kBase, true, 50), TextOf("3")}},
        {"a relative size", "<size=+10>big</size>", {TextOf("big", kBase, false, 40)}},
        {"an inline sprite",
         "Gold <sprite name=icon_gold> 100",
         {TextOf("Gold "), SpriteRun("icon_gold"), TextOf(" 100")}},
        {"an inline sprite with quotes", "<color=red><sprite name=\"star\"></color>", {SpriteRun("star", kRed)}},
        {"an unclosed tag runs to the end", "<b>bold", {TextOf("bold", kBase, true)}},
        {"an unknown tag is text", "<blink>x</blink>", {TextOf("<blink>x</blink>")}},
        {"a bad colour is text", "<color=nope>x</color>", {TextOf("<color=nope>x</color>")}},
        {"a closing tag of nothing open is text", "a</b>", {TextOf("a</b>")}},
        {"tags across each other: the stray closing tag is text",
         "<b><i>x</b>y</i>",
         {TextRun{"x</b>y", kBase, true, true, 30, {}}, TextOf("", kBase, true)}},
        {"a lone bracket", "1 < 2 > 0", {TextOf("1 < 2 > 0")}},
        {"entities", "&lt;b&gt; &amp; Q&A", {TextOf("<b> & Q&A")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto runs = RichText::Parse(c.text, kBase, 30, FontStyle::Normal);
        // Runs of no text are never produced; drop them from expectations written for readability.
        std::vector<TextRun> expected;
        // A sprite's text is empty as well, so it has to be kept explicitly.
        for (const TextRun& r : c.runs)
            if (!r.text.empty() || r.IsSprite())
                expected.push_back(r);
        // Stops this test on a mismatch, since the loop below indexes both lists by the same
        // position.
        ASSERT_EQ(runs.size(), expected.size());
        for (size_t i = 0; i < runs.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(runs[i].text, expected[i].text);
            EXPECT_EQ(runs[i].spriteName, expected[i].spriteName);
            EXPECT_EQ(runs[i].bold, expected[i].bold);
            EXPECT_EQ(runs[i].italic, expected[i].italic);
            EXPECT_EQ(runs[i].size, expected[i].size);
            // One step of an 8-bit colour is 1 / 255, about 0.004, so this tolerance absorbs
            // rounding but not a wrong value.
            EXPECT_NEAR(runs[i].color.r, expected[i].color.r, 1e-3f);
            EXPECT_NEAR(runs[i].color.g, expected[i].color.g, 1e-3f);
            EXPECT_NEAR(runs[i].color.b, expected[i].color.b, 1e-3f);
            EXPECT_NEAR(runs[i].color.a, expected[i].color.a, 1e-3f);
        }
    }
}

TEST_F(UIRichTextTest, EscapedOutsideTextShowsLiterallyInsideMarkup) {
    // Other players' nicknames and server messages, each put into an authored green message.
    const char* outside[] = {
        "<color=red>x",
        "</color><size=200>HUGE",
        "<sprite name=icon_gem>",
        "&lt;b&gt;",
        "plain \xEB\x8B\x89\xEB\x84\xA4\xEC\x9E\x84",
        "<b",
        "a & b > c",
    };
    for (const char* nickname : outside) {
        SCOPED_TRACE(nickname);
        // Only the nickname is escaped. Escaping the finished message would turn the authored
        // colour tags into visible text as well.
        const std::string message = Format("<color=green>{0}</color> joined", RichText::Escape(nickname));
        const auto runs = RichText::Parse(message, kBase, 30, FontStyle::Normal);
        // Exactly two runs, the green name and the plain rest: a tag that took effect inside the
        // name would split it or change its style.
        ASSERT_EQ(runs.size(), 2u);
        EXPECT_EQ(runs[0].text, nickname);
        EXPECT_EQ(runs[0].color, kGreen);
        EXPECT_EQ(runs[0].size, 30);
        EXPECT_FALSE(runs[0].IsSprite());
        EXPECT_EQ(runs[1].text, " joined");
        EXPECT_EQ(runs[1].color, kBase);
    }
}

TEST_F(UIRichTextTest, ALabelParsesOnlyWithRichTextOn) {
    GameObject* go = GameObject::Create("Label");
    go->AddComponent<RectTransform>();
    auto* label = go->AddComponent<Text>();
    label->SetFontSize(30);
    label->SetColor(kBase);
    label->SetText("<b>Hi</b> " + RichText::Escape("<color=red>x"));
    // The authored bold tag is gone from the plain text, while the escaped part shows its brackets
    // again.
    EXPECT_EQ(label->PlainText(), "Hi <color=red>x");
    ASSERT_EQ(label->Runs().size(), 2u);
    EXPECT_TRUE(label->Runs()[0].bold);
    // A change of colour re-colours the runs.
    label->SetColor(kRed);
    // Run 1 lies outside any colour tag, so it takes the label's colour, and no new text has to be
    // set for that.
    EXPECT_EQ(label->Runs()[1].color, kRed);
    label->SetSupportRichText(false);
    // With markup off, the tags and entities are shown exactly as they were set.
    EXPECT_EQ(label->PlainText(), label->text());
    EXPECT_FALSE(label->raycastTarget());
}

} // namespace
