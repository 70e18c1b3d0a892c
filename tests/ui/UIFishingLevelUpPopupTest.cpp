/*
 * Drives the fishing level-up popup as a player would, with clicks and timed presses, and compares
 * its texts, bars and cells with the user's experience and the fish in storage. The helpers turn a
 * fish id into its cell in the three-column grid, so the tests name fish and not positions. A
 * typical test sets what is owned, opens the popup, selects by tap or hold, and reads the preview
 * before a submit turns it into experience. The expected experience texts come from the live user
 * and level table, so they follow a level gained during a test.
 */
#include "ui/ProducePanelTestFixture.h"

#include "game/data/storages/UserStorage.h"
#include "game/tables/FishingLevelTable.h"
#include "game/ui/UIGridList.h"
#include "game/ui/fishing/UIFishingLevelUpPopup.h"
#include "game/ui/fishing/UIFishingLevelUpScrollerCell.h"
#include "game/ui/fishing/UIFishingLevelUpScrollerController.h"
#include "game/ui/fishing/UIFishingLevelUpScrollerView.h"

#include "engine/input/InputSystem.h"

#include <string>
#include <vector>

namespace {

// The trailing slash lets a widget's name be appended; the other paths here are complete.
constexpr const char* kBody = "PlayCanvas/FishingLevelUpPopup/Frame/Body/";
constexpr const char* kGrid = "PlayCanvas/FishingLevelUpPopup/Frame/Body/List/Scroller/Content";
constexpr const char* kClose = "PlayCanvas/FishingLevelUpPopup/Frame/Close";
constexpr const char* kFishingLevelUpPopupSubmit = "PlayCanvas/FishingLevelUpPopup/Frame/Body/Submit";
constexpr const char* kReset = "PlayCanvas/FishingLevelUpPopup/Frame/Body/Reset";
// FishSoupExp: the goldfish gives 2, the golden arowana 30.
constexpr int kFishingLevelUpPopupGoldfish = 200501;
constexpr int kFishingLevelUpPopupGuppy = 200502;
constexpr int kArowana = 200512;

class UIFishingLevelUpPopupTest : public ProducePanelTest {
protected:
    static UIFishingLevelUpPopup& Popup() { return *Hub().fishingLevelUpPopup.Get(); }
    static UIFishingLevelUpScrollerController& Grid() {
        return *Popup().view->uiFishingLevelUpScrollerController.Get();
    }
    static UserStorage& User() { return Storages().User(); }

    // Returns void because ASSERT_TRUE leaves the function with a plain return. That ends this
    // helper alone: after a failure here the calling test still goes on with its next line.
    void OpenPopup() {
        Popup().Open(nullptr);
        ASSERT_TRUE(Opened(kClose));
    }

    // Works from the list the grid shows now: index 4 is "Row 1/Cell 1", since 4 / 3 = 1 and 4 % 3
    // = 1. A changed list can move a fish, so paths are built anew for each use. An id that is not
    // listed gives a text that names it in the failure message.
    static std::string CellPath(int id) {
        const auto& shown = Grid().CurrentData();
        for (std::size_t i = 0; i < shown.size(); ++i)
            if (shown[i].tbUnit->id == id)
                return std::string(kGrid) + "/Row " + std::to_string(i / 3) + "/Cell " + std::to_string(i % 3);
        return std::string("<") + std::to_string(id) + " is not listed>";
    }
    // Gives nullptr when no cell is found or the cell lacks the component. The tests use the
    // result without a check, so they may ask only for fish that the grid shows.
    static UIFishingLevelUpScrollerCell* CellOf(int id) {
        engine::GameObject* cell = FindPath(CellPath(id));
        return cell != nullptr ? cell->GetComponent<UIFishingLevelUpScrollerCell>() : nullptr;
    }
    static std::string HoldArea(int id) { return CellPath(id) + "/Card/Hold"; }

    // The mouse held on the cell for `seconds`, then let go, as a player's press.
    static ::testing::AssertionResult Hold(int id, double seconds) {
        // Reachable also fills in the point to press, so a cell that cannot be pressed is reported
        // before any input is sent.
        engine::Vector2 centre;
        if (::testing::AssertionResult reachable = Reachable(HoldArea(id), &centre); !reachable)
            return reachable;
        engine::InputSystem::InjectMouseDown(centre);
        engine::Runtime::Step();
        engine::Runtime::RunFor(engine::Runtime::Seconds(seconds));
        engine::InputSystem::InjectMouseUp(centre);
        engine::Runtime::Step();
        return ::testing::AssertionSuccess();
    }

    // Looked up by the level at the time of the call: 30 at level 1 and 60 at level 2, so the
    // value moves on after a submit that gains a level.
    static std::int64_t Requirement() { return Tables().FishingLevel().GetLevelTableUnit(User().FishingLevel())->exp; }
    static std::string ExpText(std::int64_t added) {
        return std::to_string(User().GetFishingExp() + added) + " / " + std::to_string(Requirement());
    }
    // Sets the goldfish's soup value for a case; the next test loads the tables again.
    static void SetSoupValue(int id, float value) {
        // Writes into the shared table row, in its first grade, so the preview and the grant see
        // the same new value. A row without this parameter stays as it is.
        auto row = Tables().AreaProduct().GetUnit(Managed::AreaCode::Aquarium, id);
        for (AreaProduct::Parameter& parameter : row->grades[0].parameters)
            if (parameter.code == AreaProduct::Parameter::Code::FishSoupExp)
                parameter.value = value;
    }
};

// With two goldfish worth 2 each, the third tap finds none left: it must add nothing, keep the
// count at 0 and leave the outline on.
TEST_F(UIFishingLevelUpPopupTest, TapsSelectOneFishEachUpToWhatIsOwned) {
    HoldProduct(kFishingLevelUpPopupGoldfish, 2);
    OpenPopup();
    EXPECT_FALSE(Reachable(kFishingLevelUpPopupSubmit)) << "nothing is selected yet";
    EXPECT_EQ(TextAt(std::string(kBody) + "Exp"), ExpText(0));
    EXPECT_EQ(TextAt(std::string(kBody) + "CurrentLevel"), "1");
    EXPECT_EQ(TextAt(std::string(kBody) + "NextLevel"), "2");
    EXPECT_EQ(Popup().UIImage->sprite(), Tables().FishingLevel().GetLevelTableUnit(1)->levelUpSprite);
    struct Tap {
        std::string remain;
        std::int64_t added;
    };
    for (const Tap& tap : {Tap{"1", 2}, Tap{"0", 4}, Tap{"0", 4}}) {
        SCOPED_TRACE(tap.added);
        ASSERT_TRUE(Click(HoldArea(kFishingLevelUpPopupGoldfish)));
        EXPECT_EQ(CellOf(kFishingLevelUpPopupGoldfish)->_amount->text(), tap.remain);
        EXPECT_TRUE(CellOf(kFishingLevelUpPopupGoldfish)->IsOutlined());
        EXPECT_EQ(Popup().AddedExp(), tap.added);
        EXPECT_EQ(TextAt(std::string(kBody) + "Exp"), ExpText(tap.added));
        // The preview bar stands at owned plus selected experience. The cast keeps the fraction: 2
        // of 30 would be 0 in whole numbers.
        EXPECT_FLOAT_EQ(Popup().levelupExpSlider->value(),
                        static_cast<float>(User().GetFishingExp() + tap.added) / Requirement());
        EXPECT_TRUE(Reachable(kFishingLevelUpPopupSubmit));
    }
    EXPECT_FLOAT_EQ(Popup().currentExpSlider->value(), static_cast<float>(User().GetFishingExp()) / Requirement())
        << "the current bar waits for the submit";
}

TEST_F(UIFishingLevelUpPopupTest, FractionalValuesAreCountedPerKindForThePreviewAndTheGrant) {
    struct Case {
        float value;
        std::int64_t owned;
        std::vector<std::int64_t> afterTaps; // the preview after each tap
        int tapsBeforeHold;
        std::int64_t afterHold; // every fish of the kind
    };
    // The count is multiplied first and the fraction dropped from the product: three fish at 2.5
    // give 7.5, so 7, where dropping it per fish would give 6. At 0.5 the first tap adds 0 and the
    // second brings the sum to 1.
    const std::vector<Case> cases = {
        {2.5f, 3, {2, 5, 7}, 2, 7},
        {0.5f, 3, {0, 1, 1}, 1, 1},
        {1.3f, 4, {1, 2, 3, 5}, 3, 5},
        {2.0f, 2, {2, 4}, 0, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        SetSoupValue(kFishingLevelUpPopupGoldfish, c.value);
        HoldProduct(kFishingLevelUpPopupGoldfish, c.owned);
        // Read again for each case, as the user keeps what earlier cases gave. The four grants
        // make 7 + 1 + 5 + 4 = 17, below the 30 of level 1; gaining a level would take its cost
        // off and upset the sum checked after the submit.
        const std::int64_t expBefore = User().GetFishingExp();
        OpenPopup();
        for (std::size_t i = 0; i < c.afterTaps.size(); ++i) {
            ASSERT_TRUE(Click(HoldArea(kFishingLevelUpPopupGoldfish)));
            EXPECT_EQ(Popup().AddedExp(), c.afterTaps[i]) << "after tap " << i + 1;
        }
        // Empties the selection, so the hold below has to replace just the taps made after this.
        // The last case makes none and holds from an empty selection.
        ASSERT_TRUE(Click(kReset));
        for (int i = 0; i < c.tapsBeforeHold; ++i)
            ASSERT_TRUE(Click(HoldArea(kFishingLevelUpPopupGoldfish)));
        logLines.clear();
        ASSERT_TRUE(Hold(kFishingLevelUpPopupGoldfish, 0.8));
        EXPECT_TRUE(Logged("LongClick"));
        EXPECT_EQ(Popup().AddedExp(), c.afterHold) << "holding takes every fish, replacing the taps";
        EXPECT_EQ(CellOf(kFishingLevelUpPopupGoldfish)->_amount->text(), "0")
            << "the click after the release does nothing";
        ASSERT_EQ(Popup().SelectedFish().size(), 1u);
        EXPECT_EQ(Popup().SelectedFish()[0].second, c.owned);

        ASSERT_TRUE(Click(kFishingLevelUpPopupSubmit));
        EXPECT_EQ(User().GetFishingExp(), expBefore + c.afterHold) << "the grant is what the preview showed";
        EXPECT_EQ(Storages().AreaProduct().GetItemAmount(kFishingLevelUpPopupGoldfish), 0);
        EXPECT_TRUE(Grid().CurrentData().empty());
        EXPECT_TRUE(Grid().noAmoText->gameObject().activeSelf());
        EXPECT_FALSE(Reachable(kFishingLevelUpPopupSubmit));
        ASSERT_TRUE(Click(kClose));
        RunTransition();
    }
}

TEST_F(UIFishingLevelUpPopupTest, ReleasingEarlyCountsAsOneTap) {
    HoldProduct(kFishingLevelUpPopupGoldfish, 3);
    OpenPopup();
    logLines.clear();
    ASSERT_TRUE(Hold(kFishingLevelUpPopupGoldfish, 0.4));
    EXPECT_FALSE(Logged("LongClick"));
    EXPECT_EQ(Popup().AddedExp(), 2);
    EXPECT_EQ(CellOf(kFishingLevelUpPopupGoldfish)->_amount->text(), "2");
    // This runs well past the 0.8 s that counts as a hold elsewhere. A wait that outlived the
    // release would take all three fish and raise the sum from 2 to 6.
    engine::Runtime::RunFor(engine::Runtime::Seconds(1.0));
    EXPECT_EQ(Popup().AddedExp(), 2) << "the stopped wait does not select the rest later";
}

TEST_F(UIFishingLevelUpPopupTest, ResetAndReloadKeepCellsAndBarsInStepWithTheSelection) {
    HoldProduct(kFishingLevelUpPopupGoldfish, 3);
    HoldProduct(kFishingLevelUpPopupGuppy, 2);
    OpenPopup();
    ASSERT_TRUE(Click(HoldArea(kFishingLevelUpPopupGoldfish)));
    ASSERT_TRUE(Click(HoldArea(kFishingLevelUpPopupGuppy)));
    ASSERT_TRUE(Click(HoldArea(kFishingLevelUpPopupGuppy)));
    EXPECT_EQ(Popup().AddedExp(), 2 + 3 * 2);

    // Cells filled again (a scroll, a reload) take their counts from the popup.
    Popup().view->Show(Managed::AreaCode::Aquarium, 0);
    EXPECT_EQ(CellOf(kFishingLevelUpPopupGoldfish)->_amount->text(), "2");
    EXPECT_EQ(CellOf(kFishingLevelUpPopupGuppy)->_amount->text(), "0");
    EXPECT_TRUE(CellOf(kFishingLevelUpPopupGuppy)->IsOutlined());

    ASSERT_TRUE(Click(kReset));
    EXPECT_EQ(CellOf(kFishingLevelUpPopupGoldfish)->_amount->text(), "3");
    EXPECT_EQ(CellOf(kFishingLevelUpPopupGuppy)->_amount->text(), "2");
    EXPECT_FALSE(CellOf(kFishingLevelUpPopupGoldfish)->IsOutlined());
    EXPECT_FALSE(CellOf(kFishingLevelUpPopupGuppy)->IsOutlined());
    EXPECT_EQ(Popup().AddedExp(), 0);
    EXPECT_FLOAT_EQ(Popup().levelupExpSlider->value(), Popup().currentExpSlider->value());
    EXPECT_EQ(TextAt(std::string(kBody) + "Exp"), ExpText(0));
    EXPECT_FALSE(Reachable(kFishingLevelUpPopupSubmit));

    // Shown, hidden and shown again: one reset handler per cell of the shown rows.
    const std::size_t cells = static_cast<std::size_t>(UIGridList::RowCount(Grid().CurrentData().size(), 3) * 3);
    // The count covers whole rows, so the unfilled cell beside the two kinds has a handler too.
    // Closing has to take the handlers off, or the second opening would add a second set.
    ASSERT_TRUE(Click(kClose));
    RunTransition();
    OpenPopup();
    EXPECT_EQ(UIFishingLevelUpPopup::ResetSelectedEvent.Count(), cells);
    EXPECT_EQ(CellOf(kFishingLevelUpPopupGoldfish)->_amount->text(), "3") << "opening again clears the selection";
}

// Each arowana gives 30. Of the 60 from two, 30 pay for level 1 and 30 stay, which is half of what
// level 2 asks for: hence "30 / 60" and a bar at 0.5.
TEST_F(UIFishingLevelUpPopupTest, ASubmitAcrossTheThresholdShowsTheNewLevelForASecondAndAHalf) {
    ASSERT_EQ(User().FishingLevel(), 1);
    ASSERT_EQ(Requirement(), 30);
    HoldProduct(kArowana, 3);
    HoldProduct(kFishingLevelUpPopupGoldfish, 1);
    OpenPopup();
    ASSERT_TRUE(Click(HoldArea(kArowana)));
    ASSERT_TRUE(Click(HoldArea(kArowana)));
    EXPECT_EQ(TextAt(std::string(kBody) + "Exp"), "60 / 30");
    EXPECT_FLOAT_EQ(Popup().levelupExpSlider->value(), 1.0f) << "the preview bar is full past the threshold";
    ASSERT_TRUE(Click(kFishingLevelUpPopupSubmit));
    EXPECT_EQ(User().FishingLevel(), 2);
    EXPECT_EQ(User().GetFishingExp(), 30);
    EXPECT_EQ(Storages().AreaProduct().GetItemAmount(kArowana), 1);
    EXPECT_EQ(Popup().UIImage->sprite(), Tables().FishingLevel().GetLevelTableUnit(2)->levelUpSprite);
    EXPECT_TRUE(Popup().IsEffectShown());
    EXPECT_EQ(TextAt(std::string(kBody) + "CurrentLevel"), "2");
    EXPECT_EQ(TextAt(std::string(kBody) + "NextLevel"), "3");
    EXPECT_EQ(TextAt(std::string(kBody) + "Exp"), "30 / 60");
    EXPECT_FLOAT_EQ(Popup().currentExpSlider->value(), 0.5f);
    EXPECT_EQ(CellOf(kArowana)->_amount->text(), "1");
    // The two runs stop at 1.4 s and 1.6 s, a tenth of a second to either side of the effect's
    // end, so the length of a single frame does not decide the result.
    engine::Runtime::RunFor(engine::Runtime::Seconds(1.4));
    EXPECT_TRUE(Popup().IsEffectShown());
    engine::Runtime::RunFor(engine::Runtime::Seconds(0.2));
    EXPECT_FALSE(Popup().IsEffectShown());

    // Hiding the popup stops an effect under way.
    ASSERT_TRUE(Click(HoldArea(kArowana)));
    // The arowana alone would bring 30 + 30 = 60, just the threshold. The goldfish makes it 62, so
    // the step to level 3 does not rest on how an exact match is treated.
    ASSERT_TRUE(Click(HoldArea(kFishingLevelUpPopupGoldfish)));
    ASSERT_TRUE(Click(kFishingLevelUpPopupSubmit));
    ASSERT_EQ(User().FishingLevel(), 3);
    ASSERT_TRUE(Popup().IsEffectShown());
    ASSERT_TRUE(Click(kClose));
    RunTransition();
    EXPECT_FALSE(Popup().IsEffectShown());
}

TEST_F(UIFishingLevelUpPopupTest, AtTheLastLevelTheSubmitIsRefusedWithANotice) {
    // The constant is 64 bits wide before the shift, because shifting a 32-bit int by 40 places is
    // undefined. The assertion below confirms that the sum reaches the last level.
    User().GainFishingExp(std::int64_t{1} << 40);
    const int last = Tables().FishingLevel().GetMaxLevel();
    ASSERT_EQ(User().FishingLevel(), last);
    HoldProduct(kFishingLevelUpPopupGoldfish, 2);
    const std::int64_t exp = User().GetFishingExp();
    OpenPopup();
    EXPECT_TRUE(FindPath(std::string(kBody) + "MaxLevel")->activeInHierarchy());
    EXPECT_EQ(TextAt(std::string(kBody) + "NextLevel"),
              Vantor::Localization::LocalizationData(Vantor::Localization::LocalizationTable::UI, "Fishing/LevelUp/Max")
                  .GetLocalizedString());
    ASSERT_TRUE(Click(HoldArea(kFishingLevelUpPopupGoldfish)));
    EXPECT_FALSE(Reachable(kFishingLevelUpPopupSubmit)) << "nothing can be paid for at the last level";
    // Called directly because the button cannot be pressed here: the handler must refuse by itself
    // and not lean on the button's state.
    Popup().OnClickSubmitBtn();
    EXPECT_EQ(Storages().AreaProduct().GetItemAmount(kFishingLevelUpPopupGoldfish), 2)
        << "no fish is spent for nothing";
    EXPECT_EQ(User().GetFishingExp(), exp);
}

TEST_F(UIFishingLevelUpPopupTest, WithNoFishTheGridExplainsItself) {
    OpenPopup();
    EXPECT_TRUE(Grid().CurrentData().empty());
    EXPECT_TRUE(Grid().noAmoText->gameObject().activeSelf());
    EXPECT_EQ(Grid().noAmoText->text(), Vantor::Localization::LocalizationData(
                                            Vantor::Localization::LocalizationTable::UI, "Fishing/LevelUp/Empty")
                                            .GetLocalizedString());
    EXPECT_FALSE(Reachable(kFishingLevelUpPopupSubmit));
}

} // namespace
