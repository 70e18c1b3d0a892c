/*
 * Opens the picture confirmation, the newspaper and the staff story through the hub in a running
 * play scene and checks their widgets, log lines and the answer handed to the opener. The setup
 * first closes the panels a fresh save brings up, so the stack counts in the log start from zero.
 * Answers travel as std::any: the confirmation carries a result object, the newspaper an empty
 * value. Panels are closed by a click or the escape key, and the transition is run before the next
 * one opens.
 */
#include "ui/PlayUITestFixture.h"

#include "game/tables/TableContainer.h"
#include "game/ui/popups/UINewspaperPopup.h"
#include "game/ui/popups/UISpriteConfirmPanel.h"
#include "game/ui/popups/UIStaffStoryPopup.h"

#include "engine/audio/AudioSource.h"
#include "engine/localization/Localization.h"
#include "vantor/Sound/MusicBox.h"
#include "vantor/UI/UIConfirmPanel.h"

#include <any>
#include <optional>
#include <string>
#include <vector>

namespace {

using Vantor::UI::UIConfirmPanel;

class UIPopupsTest : public PlayUITest {
protected:
    void SetUp() override {
        PlayUITest::SetUp();
        LoadWithHub();
        ASSERT_TRUE(RunUntilPlaying());
        // The first visitor's newspaper and card come first on a fresh save.
        for (int round = 0; round < 10 && Hub().NumberOpenPanels() > 0; ++round) {
            // Closing one panel can bring up the next, hence the rounds. Ten of them bound the
            // loop, and the assertion after it fails if a panel is still open.
            RunTransition();
            Hub().CloseAll();
        }
        RunTransition();
        ASSERT_EQ(Hub().NumberOpenPanels(), 0);
        // Emptied last, so that lines written by the start panels cannot satisfy a Logged check in
        // a test.
        logLines.clear();
    }

    static UISpriteConfirmPanel& SpriteConfirm() { return *Hub().spriteConfirm.Get(); }
};

TEST_F(UIPopupsTest, PictureConfirmationShowsItsNumberNameAndButtonsAsAsked) {
    struct Case {
        std::int64_t number;
        const char* name;
        const char* cancel;
        const char* shownNumber;
        bool cancelShown;
        // The button pressed and the answer the opener hears.
        const char* press;
        bool isConfirm;
    };
    // The positive numbers 1 and 25 are expected as plain digits, while 0 and -4 are not printed.
    // The cancel button is expected only in the two rows that give it the text "No thanks". The
    // last row leaves by the escape key, which has to count as a refusal.
    const std::vector<Case> cases = {
        {0, "Daisy", "No thanks", "", true, "OK", true},
        {1, "Daisy", "No thanks", "1", true, "Cancel", false},
        {-4, "", "", "", false, "OK", true},
        {25, "Lily", "", "25", false, "Close", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.number) + " " + c.press);
        // Starts empty, so an opener that heard nothing differs from one that heard false.
        std::optional<bool> heard;
        int calls = 0;
        Hub().OpenSpriteConfirm("icon/visitor/1", c.number, c.name, "Call a buyer?", "", c.cancel,
                                [&](const std::any& results) {
                                    ++calls;
                                    // The pointer form of any_cast yields null for another type
                                    // instead of throwing. In that case heard stays empty and the
                                    // comparison below fails with a readable message.
                                    if (const auto* answer = std::any_cast<UIConfirmPanel::Results>(&results))
                                        heard = answer->isConfirm;
                                });
        EXPECT_TRUE(Logged("PlayUIManager::OpenSpriteConfirm: stackCount=1"));
        RunTransition();
        EXPECT_EQ(SpriteConfirm().txtNumberInSprite.Get()->text(), c.shownNumber);
        EXPECT_EQ(SpriteConfirm().txtSpriteName.Get()->text(), c.name);
        EXPECT_EQ(SpriteConfirm().image.Get()->sprite(), "icon/visitor/1");
        EXPECT_EQ(SpriteConfirm().txtTitle.Get()->text(),
                  engine::Localization::GetLocalizedString("UI", "Popup/Title"));
        EXPECT_EQ(Reachable("PlayCanvas/SpriteConfirm/Box/Cancel"), c.cancelShown);
        if (std::string_view(c.press) == "Close") {
            // The back key is the player's other way out.
            engine::InputSystem::InjectEscape();
            engine::Runtime::Step();
        } else {
            ASSERT_TRUE(Click(std::string("PlayCanvas/SpriteConfirm/Box/") + c.press));
        }
        // Read before the transition is run: the answer has to arrive with the press itself, and
        // only once.
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(heard, std::optional<bool>(c.isConfirm));
        EXPECT_TRUE(Logged("PlayUIManager::OpenSpriteConfirm: Closed. stackCount=0"));
        RunTransition();
        // The next case looks for the same two log lines, so those of this case must be gone.
        logLines.clear();
    }
}

TEST_F(UIPopupsTest, PictureConfirmationWithoutATextIsNotPushed) {
    std::optional<bool> heard;
    Hub().OpenSpriteConfirm("icon/visitor/1", 2, "Daisy", "", "", "", [&heard](const std::any& results) {
        heard = std::any_cast<UIConfirmPanel::Results>(results).isConfirm;
    });
    EXPECT_EQ(Hub().NumberOpenPanels(), 0);
    // The opener is answered before the call returns, with a refusal, although no panel was
    // pushed. Code that waits for the callback is therefore not left without an answer.
    EXPECT_EQ(heard, std::optional<bool>(false));
    EXPECT_TRUE(Logged("error: PlayUIManager::OpenSpriteConfirm: no text to show"));
}

TEST_F(UIPopupsTest, EveryNewspaperPlaysItsSoundAndSpinsInAfresh) {
    const auto& visitors = Data().Tables()->Visitor().GetList();
    // The loop below opens the paper for the first two visitors of the table.
    ASSERT_GE(visitors.size(), 2u);
    UINewspaperPopup& paper = *Hub().newspaper.Get();
    // The sound is not there from the start. Opening the paper before it is loaded would leave
    // nothing to play and nothing to compare the clip with.
    ASSERT_TRUE(engine::Runtime::RunUntil([&paper] { return paper.sfxOpen != nullptr; }, 30))
        << "the opening sound is loaded";
    auto* musicBox = Vantor::Sound::MusicBox::Instance();
    ASSERT_NE(musicBox, nullptr);
    // The play scene's sound box has no effect sources of its own yet: one for the paper.
    musicBox->SfxAudioSources().emplace_back(
        engine::GameObject::Create("SfxSource")->AddComponent<engine::AudioSource>());
    // Counts the sources that are playing exactly this clip; empty entries in the list are
    // skipped.
    const auto playingTheSound = [&] {
        int playing = 0;
        for (const auto& source : musicBox->SfxAudioSources())
            if (source.Get() != nullptr && source.Get()->clip() == paper.sfxOpen && source.Get()->isPlaying())
                ++playing;
        return playing;
    };

    for (std::size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const auto& visitor = visitors[i];
        int calls = 0;
        Hub().OpenNewspaper(visitor->id, [&calls](const std::any& results) {
            ++calls;
            EXPECT_FALSE(results.has_value()) << "the newspaper has no result";
        });
        // Looked at right after the opening, before any frame runs. One is also the right number
        // in the second round, where the sound has to play again without being doubled.
        EXPECT_EQ(playingTheSound(), 1);
        engine::Transform& transform = paper._newspaper.Get()->transform();
        EXPECT_FLOAT_EQ(transform.LocalScale().x, 0.1f) << "the paper starts small";
        // The spin is picked from a half-open range: the minimum may occur, the maximum may not.
        EXPECT_GE(paper.SpinDegrees(), UINewspaperPopup::SpinMinDegrees);
        EXPECT_LT(paper.SpinDegrees(), UINewspaperPopup::SpinMaxDegrees);
        EXPECT_LT(transform.LocalRotationZ(), 360.0f) << "every opening turns the whole way again";
        // The extra 0.1 seconds carry the run past the end of the spin, so the final scale and
        // angle are reached whatever the frame length.
        engine::Runtime::RunFor(engine::Runtime::Seconds(UINewspaperPopup::SpinSeconds + 0.1));
        EXPECT_FLOAT_EQ(transform.LocalScale().x, 1.0f);
        // The end angle is compared with the chosen degrees directly, with neither of them reduced
        // to a single turn.
        EXPECT_FLOAT_EQ(transform.LocalRotationZ(), static_cast<float>(paper.SpinDegrees()));

        EXPECT_EQ(paper._icon.Get()->sprite(), visitor->icon);
        // The visitor's name is one part of a longer text, so it is searched for and not compared
        // as a whole.
        EXPECT_NE(paper._newsText.Get()->text().find(visitor->localName.GetLocalizedString()), std::string::npos);
        ASSERT_TRUE(Click("PlayCanvas/Newspaper/Frame/Close"));
        EXPECT_EQ(calls, 1);
        EXPECT_TRUE(Logged("PlayUIManager::OpenNewspaper: Closed. stackCount=0"));
        RunTransition();
    }
}

TEST_F(UIPopupsTest, StaffStoryIsReadInTheLanguageSelectedAtEachOpening) {
    const auto& stories = Data().Tables()->StaffStory().GetList();
    ASSERT_FALSE(stories.empty());
    const auto& story = stories.front();
    UIStaffStoryPopup& page = *Hub().staffStory.Get();
    std::vector<std::string> shownNames;
    for (const char* locale : {"en", "ko"}) {
        SCOPED_TRACE(locale);
        // A false return is accepted when the wanted locale is already the selected one, as it can
        // be in the first round.
        ASSERT_TRUE(engine::Localization::SetSelectedLocale(locale) ||
                    engine::Localization::SelectedLocale() == locale);
        // The locale has to be set before this call, since the page reads its texts when it opens.
        Hub().OpenStaffStoryPopup(story->id, nullptr);
        EXPECT_FALSE(Logged("PlayUIManager::OpenStaffStoryPopup: stackCount")) << "this entry writes no open line";
        EXPECT_EQ(page.storyName.Get()->text(), story->localName.GetLocalizedString());
        shownNames.push_back(page.storyName.Get()->text());
        EXPECT_EQ(page.storyContent.Get()->text(), story->localDescription.GetLocalizedString());
        EXPECT_EQ(page.storyImage.Get()->sprite(), story->icon);
        RunTransition();
        ASSERT_TRUE(Click("PlayCanvas/StaffStory/Frame/Close"));
        EXPECT_TRUE(Logged("PlayUIManager::OpenStaffStoryPopup: Closed. stackCount=0"));
        RunTransition();
    }
    ASSERT_EQ(shownNames.size(), 2u);
    // The comparisons in the loop resolve both sides in the same locale and would also agree if
    // the language had no effect. Two different names show that it has one.
    EXPECT_NE(shownNames[0], shownNames[1]) << "the name was read again in the new language";
    // The selected locale is not part of the fixture, so it is put back for the tests that run
    // afterwards.
    engine::Localization::SetSelectedLocale("en");
}

} // namespace
