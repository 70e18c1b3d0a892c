/*
 * Checks toggles, sliders and input fields through real pointer input as well as direct calls. The
 * fixture builds a canvas on a screen of fixed size, Make hangs widgets under it, and Tap sends a
 * press and a release through the input and event systems. The tests then compare the widget's
 * state with the change events it raised. Tap coordinates are screen pixels while widget positions
 * are offsets from the centre, so the two have to be changed together.
 */
#include "engine/EngineTestFixture.h"

#include "engine/camera/Screen.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputSystem.h"
#include "engine/time/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

#include <string>
#include <vector>

using namespace engine;

namespace {

class UIControlsTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // This size puts the centre at (540, 1080), the point that the taps below are worked out
        // from.
        Screen::SetSize(1080, 2160);
        _canvas = GameObject::Create("Canvas");
        _canvas->AddComponent<RectTransform>();
        _canvas->AddComponent<Canvas>();
    }

    // Adds the control last, after its rectangle and image are in place. The position is relative
    // to the canvas centre, so the default puts the widget in the middle.
    template <class T> T* Make(Vector2 size, Vector2 position = {}) {
        GameObject* go = GameObject::Create("Widget", _canvas);
        auto* rt = go->AddComponent<RectTransform>();
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(position);
        go->AddComponent<Image>();
        return go->AddComponent<T>();
    }

    // The press and the release get a frame each, followed by an event pass, so that the controls
    // see them as two separate events.
    static void Tap(Vector2 at) {
        InputSystem::InjectPointerDown(0, at);
        Runtime::Step();
        EventSystem::Process();
        InputSystem::InjectPointerUp(0, at);
        Runtime::Step();
        EventSystem::Process();
    }

    GameObject* _canvas = nullptr;
};

TEST_F(UIControlsTest, AToggleGroupKeepsOneTabOn) {
    auto* group = _canvas->AddComponent<ToggleGroup>();
    std::vector<Toggle*> tabs;
    std::vector<std::string> changes;
    for (int i = 0; i < 3; ++i) {
        // The three tabs sit at -200, 0 and 200 from the centre and are 100 wide, so a tap at the
        // middle of one cannot hit its neighbour.
        Toggle* t = Make<Toggle>({100, 100}, {static_cast<float>(i - 1) * 200.0f, 0});
        t->SetGroup(group);
        t->onValueChanged.Subscribe(
            [&changes, i](bool on) { changes.push_back(std::to_string(i) + (on ? "+" : "-")); });
        tabs.push_back(t);
    }
    // With none on, the group turns its first on as it starts.
    Runtime::Step();
    EXPECT_TRUE(tabs[0]->isOn());
    EXPECT_EQ(changes, (std::vector<std::string>{"0+"}));

    struct Step {
        const char* name;
        int tapped;
        std::vector<bool> expected;
        std::vector<std::string> changes;
    };
    // The tab going off is told first, so a view can hide its page before the next one shows.
    const Step steps[] = {
        {"another tab switches the first off", 2, {false, false, true}, {"0-", "2+"}},
        {"the tab that is on stays on", 2, {false, false, true}, {}},
        {"the middle one", 1, {false, true, false}, {"2-", "1+"}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        changes.clear();
        // Turns the index back into a screen position: tab 2 is at 540 + 200 = 740.
        Tap({540.0f + static_cast<float>(s.tapped - 1) * 200.0f, 1080});
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(tabs[static_cast<size_t>(i)]->isOn(), s.expected[static_cast<size_t>(i)]) << i;
        EXPECT_EQ(changes, s.changes);
    }

    // Setting the state a toggle already has raises nothing; code cannot switch the last one off either.
    changes.clear();
    tabs[1]->SetIsOn(true);
    tabs[1]->SetIsOn(false);
    EXPECT_TRUE(tabs[1]->isOn());
    EXPECT_TRUE(changes.empty());

    // With switching off allowed, a tap on the tab that is on may leave the whole group off.
    group->SetAllowSwitchOff(true);
    Tap({540, 1080});
    EXPECT_FALSE(tabs[1]->isOn());
    EXPECT_FALSE(group->AnyTogglesOn());
}

TEST_F(UIControlsTest, ToggleCheckmarkFollowsTheState) {
    Toggle* toggle = Make<Toggle>({100, 100});
    GameObject* mark = GameObject::Create("Check", &toggle->gameObject());
    mark->AddComponent<RectTransform>();
    auto* check = mark->AddComponent<Image>();
    toggle->SetGraphic(check);
    EXPECT_EQ(check->tint().a, 0.0f);
    // No listener is told, but the checkmark must still follow; its alpha goes from 0 to 1.
    toggle->SetIsOnWithoutNotify(true);
    EXPECT_EQ(check->tint().a, 1.0f);
}

TEST_F(UIControlsTest, SliderValuesStayInRangeAndFollowThePointer) {
    Slider* slider = Make<Slider>({1000, 50});
    GameObject* fill = GameObject::Create("Fill", &slider->gameObject());
    auto* fillRect = fill->AddComponent<RectTransform>();
    slider->SetFillRect(fillRect);
    std::vector<float> values;
    slider->onValueChanged.Subscribe([&](float v) { values.push_back(v); });

    struct Case {
        float set;
        bool whole;
        float expected;
    };
    // Values beyond the range are held at 0 or 1, and with whole numbers 0.6 rounds to 1.
    const Case cases[] = {{0.25f, false, 0.25f}, {2.0f, false, 1.0f}, {-1.0f, false, 0.0f}, {0.6f, true, 1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.set);
        slider->SetWholeNumbers(c.whole);
        slider->SetValue(c.set);
        EXPECT_EQ(slider->value(), c.expected);
    }
    slider->SetWholeNumbers(false);
    values.clear();
    // The last case left the slider at 1, so this sets the value it already has.
    slider->SetValue(1.0f);
    EXPECT_TRUE(values.empty()) << "no change, no event";

    // Pressing at three quarters of its width (the slider spans 40..1040).
    Tap({790, 1080});
    // 750 of 1000 pixels from the left edge at 40 gives 0.75, and the fill's right anchor moves to
    // the same fraction.
    EXPECT_NEAR(slider->value(), 0.75f, 1e-3f);
    EXPECT_NEAR(fillRect->anchorMax().x, 0.75f, 1e-3f);
    // The release at the same point does not change the value again, so the whole tap raises one
    // event.
    ASSERT_EQ(values.size(), 1u);
}

TEST_F(UIControlsTest, InputFieldCountsCharactersAndEndsItsEdit) {
    InputField* field = Make<InputField>({400, 80});
    GameObject* labelObject = GameObject::Create("Label", &field->gameObject());
    labelObject->AddComponent<RectTransform>();
    Text* label = labelObject->AddComponent<Text>();
    field->SetTextComponent(label);
    field->SetCharacterLimit(4);
    std::vector<std::string> ended;
    field->onEndEdit.Subscribe([&](std::string text) { ended.push_back(text); });

    // Not focused: typing does nothing.
    field->InsertText("a");
    EXPECT_EQ(field->text(), "");

    // The field is centred, so this tap lands on it and gives it the focus that InsertText needs.
    Tap({540, 1080});
    ASSERT_TRUE(field->isFocused());
    EXPECT_EQ(EventSystem::FocusedInputField(), field);
    struct Case {
        const char* typed;
        const char* expected;
    };
    const Case cases[] = {
        {"\xEA\xB0\x80\xEB\x82\x98", "\xEA\xB0\x80\xEB\x82\x98"}, // two Korean syllables are two characters
        {"<b", "\xEA\xB0\x80\xEB\x82\x98<b"},
        {"xyz", "\xEA\xB0\x80\xEB\x82\x98<b"}, // the limit of four is reached
    };
    // The cases build on one another: the text is not cleared between them, and the last one finds
    // the field already full.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        field->InsertText(c.typed);
        EXPECT_EQ(field->text(), c.expected);
    }
    EXPECT_EQ(InputField::CharacterCount(field->text()), 4);
    // The label shows markup literally.
    EXPECT_EQ(label->PlainText(), field->text());
    // Removes a whole character, not a byte: three calls take away b, the angle bracket and then a
    // three-byte syllable.
    field->Backspace();
    EXPECT_EQ(field->text(), "\xEA\xB0\x80\xEB\x82\x98<");
    field->Backspace();
    field->Backspace();
    EXPECT_EQ(field->text(), "\xEA\xB0\x80");

    // A press elsewhere ends the edit once.
    Tap({100, 100});
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended, (std::vector<std::string>{"\xEA\xB0\x80"}));

    // Setting a longer text cuts it to the limit; a line break typed submits.
    field->SetText("abcdefg");
    EXPECT_EQ(field->text(), "abcd");
    field->SetText("");
    // Gives the field focus without a tap, which the typed text below depends on.
    field->ActivateInputField();
    // The line break ends the edit at once, so the text after it is not added.
    field->InsertText("hi\nthere");
    EXPECT_EQ(field->text(), "hi");
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended.back(), "hi");
}

// In the UTF-16 mode a character outside the basic plane counts two units, and a cut never splits one: the game's
// nickname rules and its server count that way.
TEST_F(UIControlsTest, InputFieldLimitsInUtf16UnitsWithoutSplittingACharacter) {
    InputField* field = Make<InputField>({400, 80});
    field->SetLimitUnit(InputField::LimitUnit::Utf16Units);
    field->SetCharacterLimit(4);
    const std::string emoji = "\xF0\x9F\x98\x80"; // U+1F600
    const std::string hangul = "\xEA\xB0\x80";    // U+AC00
    struct Case {
        const char* name;
        std::string set;
        std::string kept;
    };
    // An emoji counts two units and a syllable one. After "abc" one unit is left, so the emoji is
    // dropped whole; emoji and two syllables make 2 + 1 + 1 = 4, which leaves no room for the x.
    const Case cases[] = {
        {"four letters fit", "abcd", "abcd"},
        {"a fifth letter is cut", "abcde", "abcd"},
        {"two emoji fill four units", emoji + emoji, emoji + emoji},
        {"an emoji that would take units five and six goes whole", "abc" + emoji, "abc"},
        {"basic-plane syllables count one each", hangul + hangul + hangul + hangul + hangul,
         hangul + hangul + hangul + hangul},
        {"an emoji and two syllables", emoji + hangul + hangul + "x", emoji + hangul + hangul},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        field->SetText(c.set);
        EXPECT_EQ(field->text(), c.kept);
        EXPECT_LE(InputField::CountIn(field->text(), InputField::LimitUnit::Utf16Units), 4);
    }
    // The same text counts differently by unit: 1 + 1 code points against 2 + 1 UTF-16 units.
    EXPECT_EQ(InputField::CountIn(emoji + "a", InputField::LimitUnit::CodePoints), 2);
    EXPECT_EQ(InputField::CountIn(emoji + "a", InputField::LimitUnit::Utf16Units), 3);

    // Typing stops at the limit in units: three letters leave one unit, too few for an emoji.
    field->SetText("abc");
    field->ActivateInputField();
    ASSERT_TRUE(field->isFocused());
    field->InsertText(emoji);
    EXPECT_EQ(field->text(), "abc");
    // The refused emoji did not use up the last unit, so a single letter still fits.
    field->InsertText("d");
    EXPECT_EQ(field->text(), "abcd");

    // Going back to code points keeps what fits.
    field->SetText(emoji + emoji);
    field->SetLimitUnit(InputField::LimitUnit::CodePoints);
    // Five emoji are cut to four by code points, although those four take eight UTF-16 units.
    field->SetText(emoji + emoji + emoji + emoji + emoji);
    EXPECT_EQ(InputField::CharacterCount(field->text()), 4);
}

} // namespace
