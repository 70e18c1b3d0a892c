/*
 * Drives the two profile popups through the hub that opens panels, then checks the captured
 * picture pixel by pixel. SetUp picks the language, loads the play scene and clears the panels
 * already open, so both tests start from a bare scene. The grid test changes the stored ownership
 * and current icon, reopens the popup, and matches cells back to data rows by code and id before
 * sampling colours. The nickname test types into the input field and reads the resulting labels.
 * Both end by requiring that no missing glyph was logged.
 */
#include "PixelBoxes.h"
#include "WindowTestFixture.h"

#include "game/data/AppDataManager.h"
#include "game/ui/PlayUIBuilder.h"
#include "game/ui/PlayUIManager.h"
#include "game/ui/UIObjectPath.h"
#include "game/ui/profile/UIEditIconScrollerCell.h"
#include "game/ui/profile/UIEditIconScrollerController.h"
#include "game/ui/profile/UIEditUserIconPopup.h"
#include "game/ui/profile/UIEditUserNicknamePopup.h"

#include "game/scenes/PlaySceneBuilder.h"
#include "game/scenes/PlaySceneMain.h"
#include "game/tables/AppDefines.h"

#include "engine/core/ObjectRegistry.h"
#include "engine/core/SceneManager.h"
#include "engine/localization/Localization.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "vantor/Managed/ConsumablesCode.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The profile popups drawn in the play scene in each language: the icon grid with its three outlines (black, the
// current icon green, the choice red) and a locked portrait, and the nickname popup with a refusal and its ticket.
class UIProfileScreenshotTest : public WindowTest, public ::testing::WithParamInterface<const char*> {
protected:
    // The locale is chosen before the interface is built, so the popups are built in the language
    // under test. A fatal assertion here keeps the test body from running, which is why the bodies
    // use the hub and the data manager without checking them for null.
    void SetUp() override {
        WindowTest::SetUp();
        ASSERT_TRUE(engine::Localization::Initialize());
        // A false return is accepted when the wanted locale is the selected one all the same.
        ASSERT_TRUE(engine::Localization::SetSelectedLocale(GetParam()) ||
                    engine::Localization::SelectedLocale() == GetParam());
        OpenWindow();
        PlaySceneBuilder::Options options;
        options.closePanelsAtEndOfFrame = false;
        options.buildInterface = [] { PlayUIBuilder::Build(); };
        PlaySceneBuilder::Register(options);
        ASSERT_TRUE(engine::SceneManager::LoadScene(AppDefines::SCENE_PLAY));
        // The null check comes first because the predicate may run before the scene's main object
        // exists.
        ASSERT_TRUE(engine::Runtime::RunUntil(
            [] { return PlaySceneMain::Instance() != nullptr && PlaySceneMain::Instance()->IsOnPlaying(); }, 600));
        // Closes whatever is open once play begins, since a leftover panel could cover the popup
        // in the picture. Frames run before and after the closing, so panels that open late get
        // caught in a later round. Ten rounds at most, so a panel that keeps coming back cannot
        // hang the test.
        for (int round = 0; round < 10 && Hub().NumberOpenPanels() > 0; ++round) {
            engine::Runtime::RunFrames(40);
            Hub().CloseAll();
            engine::Runtime::RunFrames(40);
        }
    }

    static PlayUIManager& Hub() { return *PlayUIManager::Instance(); }
    static AppDataManager& Data() { return *AppDataManager::Instance(); }

    // Checks that the label is active, has a box of real size, and holds a plausible share of
    // glyph pixels. For a box area of 8000 the count must be above 40, so the text is there, and
    // below 4000, so the box is not simply filled. The assertions return from this helper alone,
    // and the calling test goes on to its next label.
    static void ExpectDrawn(const engine::PixelImage& image, const engine::Text* label) {
        ASSERT_NE(label, nullptr);
        SCOPED_TRACE(label->text());
        ASSERT_TRUE(label->gameObject().activeInHierarchy());
        const PixelBox box = BoxOf(*label->rectTransform(), image.height);
        ASSERT_GT(box.right, box.left);
        ASSERT_GT(box.bottom, box.top);
        const int glyphs = GlyphPixels(image, box);
        EXPECT_GT(glyphs, box.Area() / 200);
        EXPECT_LT(glyphs, box.Area() / 2);
    }

    // Makes the entry owned (hired, bought or met).
    static void Own(const UIEditIconScrollerData& entry) {
        StorageContainer& storages = *Data().Storages();
        switch (entry.code) {
        case Managed::Code::Staff:
            storages.Staff().AddStaff(entry.id, Managed::CollectHow::Test);
            break;
        case Managed::Code::StaffDress:
            storages.Staff().AddDress(entry.id, Managed::CollectHow::Test);
            break;
        // An entry that is neither staff nor a staff dress is stored as a visitor item, so a new
        // kind of portrait would need its own case here.
        default:
            storages.Visitor().AddItem(entry.id, Managed::CollectHow::Test);
            break;
        }
    }
};

// Rows 0 to 3 play fixed parts: 0 is merely owned, 1 is the current icon, 2 is the choice and 3
// stays locked. The ownership calls, the case table and the preview check all depend on that
// numbering.
TEST_P(UIProfileScreenshotTest, TheIconGridShowsItsOutlinesAndLocks) {
    // This first opening serves to fill the grid, so that its rows can be read and made owned.
    Hub().OpenEditUserIconPopup(nullptr);
    engine::Runtime::RunFrames(40);
    auto& grid = *engine::GameObject::Find("IconList")->GetComponent<UIEditIconScrollerController>();
    // A reference, not a copy: it is read again after the popup has been closed and reopened, so
    // the controller must outlive the closing and keep its row order.
    const auto& rows = grid.Rows();
    ASSERT_GE(rows.size(), 4u);
    for (std::size_t index = 0; index < 3; ++index)
        Own(rows[index]);
    ASSERT_FALSE(UIEditIconScrollerCell::IsOwned(rows[3])) << "the fourth portrait stays locked";
    Data().Storages()->User().SetUserIcon(rows[1].code, rows[1].id);
    // Closing and reopening makes the pictured popup one that was opened after the storage
    // changes.
    Hub().CloseAll();
    engine::Runtime::RunFrames(40);
    Hub().OpenEditUserIconPopup(nullptr);
    engine::Runtime::RunFrames(40);
    // Stands in for a press on the third cell. The action takes the id first and the code second,
    // the reverse of SetUserIcon above.
    UIEditUserIconPopup::SelectCellAction.Invoke(rows[2].id, rows[2].code);
    const engine::PixelImage image = Capture(40);

    // Slot n receives the visible cell that shows row n. Matching by code and id avoids relying on
    // the order in which the registry returns cells, and inactive or empty cells are passed over.
    // A row without a cell leaves its slot null, which the loop below reports.
    std::vector<UIEditIconScrollerCell*> firstRow(4, nullptr);
    for (UIEditIconScrollerCell* cell : engine::FindObjectsOfType<UIEditIconScrollerCell>())
        if (cell->gameObject().activeInHierarchy() && cell->Data())
            for (std::size_t index = 0; index < 4; ++index)
                if (cell->Data()->code == rows[index].code && cell->Data()->id == rows[index].id)
                    firstRow[index] = cell;
    struct Case {
        const char* name;
        engine::Color outline;
        bool locked;
    };
    const Case cases[] = {
        {"owned", UIEditIconScrollerCell::DefaultColor, false},
        {"the current icon", UIEditIconScrollerCell::CurrentColor, false},
        {"the choice", UIEditIconScrollerCell::SelectedColor, false},
        {"locked", UIEditIconScrollerCell::DefaultColor, true},
    };
    for (std::size_t index = 0; index < 4; ++index) {
        SCOPED_TRACE(cases[index].name);
        UIEditIconScrollerCell* cell = firstRow[index];
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->_blockImage->activeSelf(), cases[index].locked);
        // The outline shows just under the card, in the gap between two rows.
        const PixelBox card = BoxOf(*cell->goUIContainer->GetComponent<engine::RectTransform>(), image.height);
        // Samples the middle of the card's width, two pixels below its bottom edge: a card from x
        // 100 to 300 is read at x 200.
        const int x = (card.left + card.right) / 2;
        const uint32_t pixel = image.At(x, card.bottom + 2);
        if (cases[index].locked) {
            // A button that cannot be pressed is drawn dimmed, its outline with it: still dark, never a mark.
            EXPECT_TRUE(Red(pixel) < 90 && Green(pixel) < 90 && Blue(pixel) < 90) << std::hex << pixel;
            // The outline colour and the name's glyphs are checked just for the three owned cards.
            continue;
        }
        EXPECT_TRUE(Near(pixel, cases[index].outline, 24)) << std::hex << pixel;
        ExpectDrawn(image, cell->_name.Get());
    }
    UIEditUserIconPopup& popup = *Hub().editIconPoup.Get();
    EXPECT_EQ(popup._image->sprite(), rows[2].icon) << "the preview shows the choice";
    const engine::GameObject* hint = UIObjectPath::Find("PlayCanvas/EditUserIconPopup/Frame/Body/Hint");
    ASSERT_NE(hint, nullptr);
    ExpectDrawn(image, hint->GetComponent<engine::Text>());
    ExpectDrawn(image, popup._submitBtn->gameObject().GetComponentInChildren<engine::Text>());
    // Covers the log since the test began, not merely the last picture.
    EXPECT_FALSE(Logged("has no glyph"));
}

TEST_P(UIProfileScreenshotTest, TheNicknamePopupShowsItsTicketAndARefusal) {
    // The ticket is added before the popup opens, so the amount is in storage when the popup reads
    // it.
    Data().Storages()->Consumables().Increase(810401, 1, Managed::CollectHow::Test);
    Hub().OpenEditUserNicknamePopup(nullptr);
    engine::Runtime::RunFrames(40);
    UIEditUserNicknamePopup& popup = *Hub().editNicknamePopup.Get();
    popup.inputNickname->ActivateInputField();
    // The space inside the name is what should bring the refusal. The field is activated before
    // the text goes in, and Submit then ends the edit.
    popup.inputNickname->InsertText("a b");
    popup.inputNickname->Submit();
    const engine::PixelImage image = Capture(40);
    // After the refusal the button must be blocked, yet its label must still be drawn.
    EXPECT_FALSE(popup.btn->IsInteractable());
    ExpectDrawn(image, popup.ResultText.Get());
    ExpectDrawn(image, popup.ChangeItemAmount.Get());
    ExpectDrawn(image, popup.inputNickname->textComponent());
    ExpectDrawn(image, popup.btn->gameObject().GetComponentInChildren<engine::Text>());
    EXPECT_FALSE(Logged("has no glyph"));
}

INSTANTIATE_TEST_SUITE_P(EveryLanguage, UIProfileScreenshotTest, ::testing::Values("en", "ko", "id-ID", "zh-Hans"),
                         [](const auto& info) {
                             // Test names may not contain a hyphen, so "id-ID" becomes "idID" and
                             // "zh-Hans" becomes "zhHans". The results stay distinct, as the
                             // framework requires.
                             std::string name = info.param;
                             std::erase(name, '-');
                             return name;
                         });

} // namespace
