#include "ui/ManagementPanelTestFixture.h"

#include "game/objects/SpriteComponentSet.h"
#include "game/objects/staff/StaffObject.h"
#include "game/scenes/InGameNotificationManager.h"
#include "game/scenes/LoadedObjectManager.h"
#include "game/ui/staff/UIStaffContentsPopup.h"
#include "game/ui/staff/UIStaffDressScrollerCell.h"
#include "game/ui/staff/UIStaffPanel.h"
#include "game/ui/staff/UIStaffStoryScrollerCell.h"

#include "engine/sprite/SpriteLibrary.h"
#include "engine/sprite/SpriteLibraryAsset.h"

#include <any>
#include <string>
#include <vector>

namespace {

constexpr int kStaffContentsPopupLily = 401006;
constexpr Staff::Code kLilyCode = Staff::Code::FW_Workbench1;
constexpr const char* kStaffContentsPopupPopup = "PlayCanvas/StaffContentsPopup";
using Type = UIStaffContentsPopup::contentsType;

class UIStaffContentsPopupTest : public ManagementPanelTest {
protected:
    static UIStaffContentsPopup& Popup() { return *Hub().staffContents.Get(); }

    // Lily hired and standing in the world, as the staff panel leaves her.
    void HireLily() {
        Storages().World().OpenArea(Managed::AreaCode::FlowerWorkshop);
        Data().CollectManagedItem(Managed::Code::Staff, kStaffContentsPopupLily, 1, Managed::CollectHow::None);
        LoadedObjectManager::Instance()->SpawnStaffMember(kLilyCode, 0);
        RunTransition();
    }

    std::vector<int> LilysDresses() const {
        std::vector<int> ids;
        for (const auto& row : Tables().StaffDress().GetList(kLilyCode))
            ids.push_back(row->id);
        return ids;
    }

    void OpenPopup(Type type) {
        Hub().OpenStaffContents(kStaffContentsPopupLily, type, nullptr);
        ASSERT_TRUE(RunUntilReachable(std::string(kStaffContentsPopupPopup) + "/Frame/Close"));
        RunTransition();
    }

    static std::string DressCellPath(int index) {
        return std::string(kStaffContentsPopupPopup) + "/Frame/Body/Lists/Dresses/Scroller/Content/Row " +
               std::to_string(index / 3) + "/Cell " + std::to_string(index % 3);
    }
    static std::string StoryCellPath(int index) {
        return std::string(kStaffContentsPopupPopup) + "/Frame/Body/Lists/Stories/Scroller/Content/Row " +
               std::to_string(index / 3) + "/Cell " + std::to_string(index % 3);
    }
    template <class Cell> static Cell* CellAt(const std::string& path) {
        engine::GameObject* object = FindPath(path);
        return object != nullptr ? object->GetComponent<Cell>() : nullptr;
    }

    // The sprite the world draws Lily with, once her library has loaded.
    static std::string LilysLook() {
        engine::Runtime::RunFrames(10);
        auto* lily = dynamic_cast<StaffObject*>(LoadedObjectManager::Instance()->GetStaff(kLilyCode));
        if (lily == nullptr || lily->MainSpriteSet() == nullptr || lily->MainSpriteSet()->Library() == nullptr)
            return "<no Lily>";
        const auto& asset = lily->MainSpriteSet()->Library()->spriteLibraryAsset();
        return asset != nullptr ? asset->name : "<no library>";
    }
};

TEST_F(UIStaffContentsPopupTest, AMemberNotHiredGetsNoPopupAndTheCallerHearsAtOnce) {
    int heard = 0;
    Hub().OpenStaffContents(kStaffContentsPopupLily, Type::Dress, [&heard](const std::any&) { ++heard; });
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(Hub().NumberOpenPanels(), 0);
    EXPECT_FALSE(Popup().gameObject().activeSelf());
    EXPECT_TRUE(Logged("PlayUIManager::OpenStaffContents: Closed. stackCount=0"));
}

TEST_F(UIStaffContentsPopupTest, TheStaffPanelsButtonsOpenThePopupOnItsDressesOrItsStories) {
    HireLily();
    struct Case {
        const char* button;
        Type type;
        bool dresses;
    };
    for (const Case& c : std::vector<Case>{{"Dress", Type::Dress, true}, {"Story", Type::Story, false}}) {
        SCOPED_TRACE(c.button);
        Hub().OpenStaff(kStaffContentsPopupLily, nullptr);
        RunTransition();
        ASSERT_TRUE(Click(std::string("PlayCanvas/StaffPanel/Frame/Body/") + c.button));
        RunTransition();
        EXPECT_EQ(TopName(), "StaffContentsPopup");
        EXPECT_EQ(Popup().titleText->text(),
                  (c.dresses ? Popup().localDress : Popup().localStory).GetLocalizedString());
        EXPECT_EQ(Popup().dressScroller->gameObject().activeSelf(), c.dresses);
        EXPECT_EQ(Popup().storyScroller->gameObject().activeSelf(), !c.dresses);
        ClearStack();
    }
}

TEST_F(UIStaffContentsPopupTest, WithNoOwnedDressTheListIsEmptyAndSaysSo) {
    HireLily();
    OpenPopup(Type::Dress);
    const auto& controller = *Popup().dressScroller->uiStaffContentsScrollerController.Get();
    EXPECT_TRUE(controller.CurrentStaffData().empty());
    EXPECT_EQ(controller.guideText->text(), controller.dontHaveDresstext.GetLocalizedString());
    // The preview shows Lily herself.
    const StaffTableUnit& lily = *Tables().Staff().GetUnit(kStaffContentsPopupLily);
    EXPECT_EQ(Popup().previewImage->sprite(), lily.icon);
    EXPECT_EQ(Popup().nameText->text(), lily.localName.GetLocalizedString());
}

TEST_F(UIStaffContentsPopupTest, WearingADressChangesTheStoreThePreviewAndTheWorldAndTappingItAgainTakesItOff) {
    HireLily();
    const std::vector<int> dresses = LilysDresses();
    ASSERT_GE(dresses.size(), 2u);
    for (int id : dresses)
        Storages().Staff().AddDress(id, Managed::CollectHow::None);
    const std::string ownLook = LilysLook();
    OpenPopup(Type::Dress);
    ASSERT_EQ(Popup().dressScroller->uiStaffContentsScrollerController->CurrentStaffData().size(), dresses.size());
    EXPECT_TRUE(Popup().dressScroller->uiStaffContentsScrollerController->guideText->text().empty());

    const auto inUse = [&] {
        std::vector<int> marked;
        for (std::size_t i = 0; i < dresses.size(); ++i)
            if (CellAt<UIStaffDressScrollerCell>(DressCellPath(static_cast<int>(i)))->useMark->enabled())
                marked.push_back(static_cast<int>(i));
        return marked;
    };
    EXPECT_TRUE(inUse().empty());

    struct Step {
        int tap;
        int worn; // the dress index worn afterwards, -1 for none
    };
    for (const Step& step : std::vector<Step>{{0, 0}, {1, 1}, {1, -1}}) {
        SCOPED_TRACE(step.tap);
        ASSERT_TRUE(Click(DressCellPath(step.tap) + "/Card"));
        const int wornID = step.worn >= 0 ? dresses[step.worn] : 0;
        EXPECT_EQ(Storages().Staff().GetStaff(kStaffContentsPopupLily)->dressID, wornID);
        EXPECT_EQ(inUse(), step.worn >= 0 ? std::vector<int>{step.worn} : std::vector<int>{});
        const ManagedTableUnit* previewed =
            wornID > 0 ? static_cast<const ManagedTableUnit*>(Tables().StaffDress().GetUnit(wornID).get())
                       : Tables().Staff().GetUnit(kStaffContentsPopupLily).get();
        EXPECT_EQ(Popup().previewImage->sprite(), previewed->icon);
        EXPECT_EQ(Popup().nameText->text(), previewed->localName.GetLocalizedString());
        if (step.worn >= 0) {
            EXPECT_NE(LilysLook(), ownLook);
            UIStaffDressScrollerCell& cell = *CellAt<UIStaffDressScrollerCell>(DressCellPath(step.worn));
            EXPECT_EQ(cell.useText->text(), cell.equipText.GetLocalizedString());
        } else {
            EXPECT_EQ(LilysLook(), ownLook);
        }
    }
}

TEST_F(UIStaffContentsPopupTest, AnUnseenDressLosesItsBadgeWhenTapped) {
    HireLily();
    const int dress = LilysDresses().front();
    // Collecting the dress marks it unseen.
    Storages().Staff().AddDress(dress, Managed::CollectHow::None);
    InGameNotificationManager& marks = *InGameNotificationManager::Instance();
    ASSERT_TRUE(marks.IsStaffDressExists(kStaffContentsPopupLily, dress));
    OpenPopup(Type::Dress);
    UIStaffDressScrollerCell& cell = *CellAt<UIStaffDressScrollerCell>(DressCellPath(0));
    EXPECT_TRUE(cell.goNotificationMark->activeSelf());
    ASSERT_TRUE(Click(DressCellPath(0) + "/Card"));
    EXPECT_FALSE(marks.IsStaffDressExists(kStaffContentsPopupLily, dress));
    EXPECT_FALSE(cell.goNotificationMark->activeSelf());
}

TEST_F(UIStaffContentsPopupTest, AStoryNotOwnedIsLockedAndAnOwnedOneOpensTheStoryPopup) {
    HireLily();
    const auto stories = Tables().StaffStory().GetList(kLilyCode);
    ASSERT_FALSE(stories.empty());
    const int story = stories.front()->id;
    InGameNotificationManager& marks = *InGameNotificationManager::Instance();
    marks.AddStaffContents(kStaffContentsPopupLily, story, 0);
    OpenPopup(Type::Story);
    ASSERT_EQ(Popup().storyScroller->uiStaffStoryScrollerController->CurrentStaffData().size(), stories.size());
    UIStaffStoryScrollerCell& cell = *CellAt<UIStaffStoryScrollerCell>(StoryCellPath(0));
    EXPECT_TRUE(cell.LockImage->activeSelf());
    EXPECT_FALSE(cell.btn->IsInteractable());
    // A locked story keeps its badge and cannot be tapped.
    EXPECT_TRUE(cell.goNotificationMark->activeSelf());
    EXPECT_FALSE(Click(StoryCellPath(0) + "/Card"));
    ClearStack();

    // Collecting the story marks it unseen again.
    marks.RemoveStaffContents(kStaffContentsPopupLily, story, 0);
    Storages().Staff().AddStory(story, Managed::CollectHow::None);
    ASSERT_TRUE(marks.IsStaffStoryExists(kStaffContentsPopupLily, story));
    OpenPopup(Type::Story);
    EXPECT_FALSE(cell.LockImage->activeSelf());
    EXPECT_TRUE(cell.btn->IsInteractable());
    ASSERT_TRUE(Click(StoryCellPath(0) + "/Card"));
    EXPECT_EQ(Hub().NumberOpenPanels(), 2) << "the story popup over the contents";
    EXPECT_FALSE(marks.IsStaffStoryExists(kStaffContentsPopupLily, story));
    EXPECT_FALSE(cell.goNotificationMark->activeSelf());
}

TEST_F(UIStaffContentsPopupTest, AfterShowingHidingAndShowingAgainEachDressCellRedrawsOncePerChange) {
    HireLily();
    const std::vector<int> dresses = LilysDresses();
    for (int id : dresses)
        Storages().Staff().AddDress(id, Managed::CollectHow::None);
    for (int opening = 0; opening < 5; ++opening) {
        OpenPopup(Type::Dress);
        ClearStack();
    }
    OpenPopup(Type::Dress);
    std::vector<UIStaffDressScrollerCell*> cells;
    std::vector<int> before;
    for (std::size_t i = 0; i < dresses.size(); ++i) {
        cells.push_back(CellAt<UIStaffDressScrollerCell>(DressCellPath(static_cast<int>(i))));
        before.push_back(cells.back()->RedrawCount());
    }
    ASSERT_TRUE(Click(DressCellPath(0) + "/Card"));
    for (std::size_t i = 0; i < cells.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(cells[i]->RedrawCount(), before[i] + 1);
    }
}

} // namespace
