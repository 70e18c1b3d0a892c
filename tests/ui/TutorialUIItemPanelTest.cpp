/*
 * Checks the tutorial's item panel in the play scene, first with recording views put in place of
 * its own, then with the views it ships with. The recorders show how often and with which area and
 * focus a tab is shown, whether through Open or a tap; the shipped views show what is visible,
 * where it lies and what the coin text says. Both fixtures reach playing and close the start's
 * panels before they touch the panel. A last test runs the tutorial button's reaction without a
 * scene.
 */
#include "ui/PlayUITestFixture.h"

#include "game/data/StorageContainer.h"
#include "game/tables/TableContainer.h"
#include "game/ui/UIManagedItem.h"
#include "game/ui/item/UIFacilityCell.h"
#include "game/ui/product/UIAreaProductScrollerCell.h"
#include "game/ui/staff/UIStaffScrollerCell.h"
#include "game/ui/tutorial/TutorialUIButton.h"
#include "game/ui/tutorial/TutorialUIItemPanel.h"

#include "engine/core/SpawnBatch.h"
#include "vantor/UI/WidgetFactory.h"

#include <array>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace {

using Category = TutorialUIItemPanel::Category;

// A tab's view that records how it is shown.
class RecordingItemView : public UIItemBaseView {
public:
    // Only the plain base Show runs, so no rows are needed. Every call appends an entry, which
    // lets a test tell one show from two with the same arguments.
    void Show(Managed::AreaCode areaCode, int focusID) override {
        UIBaseView::Show();
        shows.emplace_back(areaCode, focusID);
    }
    std::vector<std::pair<Managed::AreaCode, int>> shows;
};

class TutorialUIItemPanelTest : public PlayUITest {
protected:
    void SetUp() override {
        PlayUITest::SetUp();
        LoadWithHub();
        ASSERT_TRUE(RunUntilPlaying());
        // The first visitor's notices and the intro out of the way.
        CloseTheStartsPanels();
        engine::GameObject* object = FindPath("PlayCanvas/TutorialItemPanel");
        ASSERT_NE(object, nullptr);
        panel = object->GetComponent<TutorialUIItemPanel>();
        ASSERT_NE(panel, nullptr);
        // Each category's view is replaced after the scene is playing, so whatever the panel did
        // with its own views while loading leaves no entry in the recorders.
        for (TutorialUIItemPanel::CategoryData& entry : panel->categories) {
            engine::GameObject* viewObject = Vantor::UI::WidgetFactory::CreateStretched("View", object);
            auto* view = viewObject->AddComponent<RecordingItemView>();
            // Hidden first, so a recorder found active later was shown by the panel and not left
            // on from its creation.
            view->Hide();
            entry.view = view;
            views.push_back(view);
        }
    }

    // The unchecked cast holds only because SetUp put a RecordingItemView into every category; it
    // must not be used on the shipped views.
    RecordingItemView& ViewOf(Category category) const {
        return *static_cast<RecordingItemView*>(panel->GetCategory(category)->view.Get());
    }

    TutorialUIItemPanel* panel = nullptr;
    std::vector<RecordingItemView*> views;
};

// The facility recorder's list grows through the whole test: (FlowerShop, 300103) from Open,
// (None, 0) from the tap on Tab 0, then (Forest, 7) from the second Open, three entries in all. A
// panel that showed its view both from Open and from the toggle's change would leave a fourth.
TEST_F(TutorialUIItemPanelTest, OpeningOnATabShowsItOnceWithTheFocusAndATabByHandWithout) {
    panel->Open(Category::Facility, Managed::AreaCode::FlowerShop, 300103, nullptr);
    RunTransition();
    using Shown = std::vector<std::pair<Managed::AreaCode, int>>;
    EXPECT_EQ(ViewOf(Category::Facility).shows, (Shown{{Managed::AreaCode::FlowerShop, 300103}}));
    EXPECT_EQ(panel->ShownCategory(), Category::Facility);
    const TableContainer& tables = *Data().Tables();
    // The title takes its two counts from the panel, so they are first checked against the storage
    // and the table; otherwise a wrong count would appear on both sides of the title's comparison
    // and pass.
    EXPECT_EQ(panel->LocalHasCount(), Data().Storages()->Facility().HasCount());
    EXPECT_EQ(panel->LocalTotalCount(), tables.Facility().GetTotalNumUnit());
    EXPECT_EQ(panel->txtTitle.Get()->text(),
              engine::Format(engine::Localization::GetLocalizedString("UI", "Tutorial/Item/Title"),
                             engine::Localization::GetLocalizedString("UI", "Tutorial/Item/Facility"),
                             panel->LocalHasCount(), panel->LocalTotalCount()));

    // The player's own taps on the tabs: no area, no focus.
    ASSERT_TRUE(Click("PlayCanvas/TutorialItemPanel/Frame/Body/Tabs/Tab 2"));
    EXPECT_FALSE(ViewOf(Category::Facility).gameObject().activeSelf());
    EXPECT_EQ(ViewOf(Category::Staff).shows, (Shown{{Managed::AreaCode::None, 0}}));
    // The total follows the tab: after the tap it is the number of staff rows and no longer the
    // facility total.
    EXPECT_EQ(panel->LocalTotalCount(), static_cast<int>(tables.Staff().GetList().size()));
    ASSERT_TRUE(Click("PlayCanvas/TutorialItemPanel/Frame/Body/Tabs/Tab 0"));
    EXPECT_EQ(ViewOf(Category::Facility).shows,
              (Shown{{Managed::AreaCode::FlowerShop, 300103}, {Managed::AreaCode::None, 0}}));

    // Opened again on the tab that is on: shown with the new focus, once.
    panel->Close();
    RunTransition();
    panel->Open(Category::Facility, Managed::AreaCode::Forest, 7, nullptr);
    // No frame runs between Open and this check, so the view has to be shown within the call
    // itself, even though the facility tab was already on and its toggle does not change.
    EXPECT_EQ(ViewOf(Category::Facility).shows.back(), (std::pair{Managed::AreaCode::Forest, 7}));
    EXPECT_EQ(ViewOf(Category::Facility).shows.size(), 3u);
    EXPECT_TRUE(Logged("TutorialUIItemPanel::OnToggleValueChanged: type(3), isOn(True), AnyTogglesOn(True)"));
}

// The panel as shipped: the coins over the tabs, and each tab showing the item panel's own view of its category.
class TutorialUIItemPanelShippedTest : public PlayUITest {
protected:
    void SetUp() override {
        PlayUITest::SetUp();
        LoadWithHub();
        ASSERT_TRUE(RunUntilPlaying());
        CloseTheStartsPanels();
        engine::GameObject* object = FindPath("PlayCanvas/TutorialItemPanel");
        ASSERT_NE(object, nullptr);
        panel = object->GetComponent<TutorialUIItemPanel>();
        ASSERT_NE(panel, nullptr);
    }

    // The text on the HUD and the stored amount are read separately, so comparing them shows
    // whether the display has caught up with the storage.
    std::string CoinText() const { return panel->uiProperty.Get()->mainCurrency.Get()->txtAmount.Get()->text(); }
    std::int64_t Coins() const { return Data().Storages()->Currency().GetAmount(Managed::CurrencyCode::Coin); }

    // One instance for each cell type, all with the same signature, so the case table can hold
    // them as plain function pointers.
    template <class Cell> static std::size_t CellsOf(const engine::GameObject& view) {
        return view.GetComponentsInChildren<Cell>().size();
    }

    // The widget's corners on the screen, bottom left first.
    static std::array<engine::Vector2, 4> Corners(std::string_view path) {
        engine::GameObject* object = FindPath(path);
        EXPECT_NE(object, nullptr) << path;
        return object != nullptr ? object->GetComponent<engine::RectTransform>()->GetScreenCorners()
                                 : std::array<engine::Vector2, 4>{};
    }

    TutorialUIItemPanel* panel = nullptr;
};

// Opened on each tab, that tab's view alone is shown, under the tabs, and the HUD shows the coins and no area
// counter; coins gained while it is open are counted up on it.
TEST_F(TutorialUIItemPanelShippedTest, EachTabShowsItsItemViewUnderTheCoins) {
    ASSERT_NE(panel->uiProperty.Get(), nullptr);
    EXPECT_FALSE(panel->gameObject().activeSelf()) << "preloaded and hidden";
    struct Case {
        Category category;
        const char* view;
        // The cells the view shows: its rows are filled when the hub preloads the panel.
        std::size_t (*cells)(const engine::GameObject& view);
    };
    const Case cases[] = {
        {Category::Product, "ProductView", &CellsOf<UIAreaProductScrollerCell>},
        {Category::Facility, "FacilityView", &CellsOf<UIFacilityCell>},
        {Category::Staff, "StaffView", &CellsOf<UIStaffScrollerCell>},
    };
    // A category added to the panel without a case here fails at once instead of going unchecked.
    ASSERT_EQ(panel->categories.size(), std::size(cases));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.view);
        panel->Open(c.category, Managed::AreaCode::FlowerShop, 0, nullptr);
        RunTransition();
        // Goes over all categories, not just the open one: the view of this case must be active
        // and the other two must not, so a view left on from the previous case is caught.
        for (const TutorialUIItemPanel::CategoryData& entry : panel->categories) {
            ASSERT_NE(entry.view.Get(), nullptr);
            EXPECT_EQ(entry.view.Get()->gameObject().activeInHierarchy(), entry.category == c.category);
        }
        const engine::GameObject& view = panel->GetCategory(c.category)->view.Get()->gameObject();
        EXPECT_EQ(view.Name(), c.view);
        EXPECT_GT(c.cells(view), 0u);
        const auto box = Corners(std::string("PlayCanvas/TutorialItemPanel/Frame/Body/Views/") + c.view);
        const auto frame = Corners("PlayCanvas/TutorialItemPanel/Frame");
        const auto tabs = Corners("PlayCanvas/TutorialItemPanel/Frame/Body/Tabs");
        // Screen y grows upwards, so top minus bottom is the height, and lying under the tabs
        // means that the view's top is no higher than the tabs' bottom. A view from y 300 to 1000
        // is 700 high and fits under tabs that begin at 1000.
        EXPECT_GT(box[2].y - box[0].y, 600.0f) << "the view has room";
        EXPECT_LE(box[2].y, tabs[0].y) << "the view lies under the tabs";
        EXPECT_GE(box[0].y, frame[0].y);
        EXPECT_GE(box[0].x, frame[0].x);
        EXPECT_LE(box[2].x, frame[2].x);
        EXPECT_EQ(CoinText(), UIManagedItem::FormatAmount(Coins()));
        EXPECT_FALSE(panel->uiProperty.Get()->areaCurrency.Get()->gameObject().activeSelf());
        // Closed after each case, so the next Open starts from a closed panel rather than
        // switching tabs on an open one.
        panel->Close();
        RunTransition();
    }

    panel->Open(Category::Facility, Managed::AreaCode::FlowerShop, 0, nullptr);
    RunTransition();
    // The gain goes through the data's own collecting, so storage and HUD both take part. The text
    // counts up over time, so a check right after the gain could meet a value in between; the 1.5
    // seconds let it arrive.
    Data().CollectManagedItem(Managed::Code::Currency, 1, 250, Managed::CollectHow::None);
    engine::Runtime::RunFor(engine::Runtime::Seconds(1.5));
    EXPECT_EQ(CoinText(), UIManagedItem::FormatAmount(Coins()));
}

// The two objects start opposite to what is expected, one switched off and the other left as
// created, so a reaction that did nothing would fail on both.
TEST(TutorialUIButtonTest, ItsReactionShowsSomeObjectsAndHidesOthers) {
    engine::GameObject* shown = engine::GameObject::Create("Shown");
    engine::GameObject* hidden = engine::GameObject::Create("Hidden");
    shown->SetActive(false);
    auto* button = engine::GameObject::Create("Button")->AddComponent<TutorialUIButton>();
    button->objectToActiveTrue = {shown};
    button->objectToActiveFalse = {hidden};
    button->ButtonReaction();
    EXPECT_TRUE(shown->activeSelf());
    EXPECT_FALSE(hidden->activeSelf());
}

} // namespace
