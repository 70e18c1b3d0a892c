/*
 * Checks the product tab of the item panel and the product panel it opens, from the grid of an
 * area's products to learning and upgrading one of them. Clicks go through the screen paths, and
 * the results are read from the panel's texts and state, the coins, the product storage, the log
 * and the stack of open panels. The stack is shared by the item panel, the product panel and the
 * notices, so its count tells which of them closed. Tests that open several in turn clear it in
 * between. Some tests edit product rows in place, and do so before the panel that reads them
 * opens.
 */
#include "ui/ManagementPanelTestFixture.h"

#include "game/tables/SpriteTag.h"
#include "game/tables/shared/UIItemPanelTypes.h"
#include "game/ui/UIManagedItem.h"
#include "game/ui/UIPriceButton.h"
#include "game/ui/product/UIAreaProductPanel.h"
#include "game/ui/product/UIAreaProductScrollerCell.h"
#include "game/ui/product/UIAreaProductScrollerRow.h"
#include "game/ui/product/UIItemProductView.h"
#include "game/ui/reward/UIAcquisitionNotification.h"

#include "engine/localization/Localization.h"
#include "engine/log/Format.h"

#include <string>
#include <vector>

namespace {

constexpr int kDaisy = 200101;
constexpr int kTulip = 200102;
constexpr const char* kView = "PlayCanvas/ItemPanel/Frame/Body/Views/ProductView";
constexpr const char* kProductPanel = "PlayCanvas/AreaProductPanel";
constexpr const char* kPrice = "PlayCanvas/AreaProductPanel/Frame/Body/Price";
constexpr const char* kOK = "PlayCanvas/AreaProductPanel/Frame/Body/OK";

class UIAreaProductPanelTest : public ManagementPanelTest {
protected:
    // The item panel on its product tab at an area, as the item menu opens it.
    UIItemProductView* ShowProductTab(Managed::AreaCode area, int focusID = 0) {
        Hub().OpenItem(static_cast<int>(UIItemPanelTypes::Category::Product), static_cast<int>(area), focusID, nullptr);
        RunTransition();
        engine::GameObject* view = FindPath(kView);
        return view != nullptr ? view->GetComponent<UIItemProductView>() : nullptr;
    }

    // Four cells to a row: index 5 gives Row 1, Cell 1.
    static std::string CellPath(int index) {
        return std::string(kView) + "/Grid/Scroller/Content/Row " + std::to_string(index / 4) + "/Cell " +
               std::to_string(index % 4);
    }
    static UIAreaProductScrollerCell* CellAt(int index) {
        engine::GameObject* object = FindPath(CellPath(index));
        return object != nullptr ? object->GetComponent<UIAreaProductScrollerCell>() : nullptr;
    }

    static UIAreaProductPanel& Panel() { return *Hub().areaProduct.Get(); }
    // A reference into the table, so a change made through it is seen by the panel. The id has to
    // exist, as the pointer is followed unchecked.
    static AreaProductTableUnit& Row(int id) { return *Tables().AreaProduct().GetUnit(id); }

    // Goes straight to the product panel without the item panel below it, so the stack counts are
    // one lower than after a click on a cell.
    void OpenPanel(int id) {
        Hub().OpenAreaProduct(id, nullptr);
        ASSERT_TRUE(RunUntilReachable(std::string(kProductPanel) + "/Frame/Close"));
        RunTransition();
    }

    // The parameter text is built of such lines, a bullet tag, a space and the text, joined by
    // line breaks.
    static std::string Line(const std::string& text) {
        return SpriteTag::GetTag(SpriteTag::Code::BulletPoint) + " " + text;
    }

    // The acquisition notice is on top, with the product's picture and the sentence of `commentKey` naming it.
    static void ExpectAnnounced(const char* commentKey, const AreaProductTableUnit& row) {
        UIAcquisitionNotification* notice = Hub().acquisitionNotification.Get();
        ASSERT_NE(notice, nullptr);
        ASSERT_EQ(Top(), notice);
        const std::string name = row.localName.GetLocalizedString();
        // An empty name would be found in any text, so the search for it further down would prove
        // nothing.
        ASSERT_FALSE(name.empty());
        EXPECT_EQ(notice->txtComment->text(),
                  engine::Format(engine::Localization::GetLocalizedString("UI", commentKey), name));
        EXPECT_NE(notice->txtComment->text().find(name), std::string::npos);
        // The picture is compared with the product panel's icon, which still holds the product's
        // sprite after that panel has closed.
        EXPECT_EQ(notice->image->sprite(), Panel().icon->sprite());
    }
};

TEST_F(UIAreaProductPanelTest, TheGridShowsTheAreasProductsFourToARow) {
    struct Case {
        Managed::AreaCode area;
        int rows;
    };
    // The scroller's cells are whole rows of the grid, so these are row counts: 2 stands for five
    // to eight products and 3 for nine to twelve.
    for (const Case& c : std::vector<Case>{
             {Managed::AreaCode::FlowerShop, 2}, {Managed::AreaCode::Farm, 2}, {Managed::AreaCode::Aquarium, 3}}) {
        SCOPED_TRACE(static_cast<int>(c.area));
        UIItemProductView* view = ShowProductTab(c.area);
        ASSERT_NE(view, nullptr);
        UIAreaProductScrollerController& controller = *view->uiAreaProductScrollerController.Get();
        EXPECT_EQ(view->ShownArea(), c.area);
        EXPECT_EQ(controller.scroller->NumberOfCells(), c.rows);
        const auto& rows = *Tables().AreaProduct().GetList(c.area);
        UIAreaProductScrollerCell* first = CellAt(0);
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->Data()->tbUnit->id, rows.front()->id);
        EXPECT_EQ(first->txtName->text(), rows.front()->localName.GetLocalizedString());
        // The strip highlights the area listed.
        EXPECT_EQ(view->uiAreaScrollController->GetCurrentAreaCode(), c.area);
        ClearStack();
    }
}

TEST_F(UIAreaProductPanelTest, ARowPastTheEndOfItsAreaHidesTheContentOfItsSpareCells) {
    UIItemProductView* view = ShowProductTab(Managed::AreaCode::FlowerShop);
    ASSERT_NE(view, nullptr);
    engine::GameObject* rowObject = FindPath(std::string(kView) + "/Grid/Scroller/Content/Row 1");
    ASSERT_NE(rowObject, nullptr);
    auto* row = rowObject->GetComponent<UIAreaProductScrollerRow>();
    ASSERT_NE(row, nullptr);
    // Six products: the second row gets the fifth and sixth, and its last two cells nothing.
    std::vector<UIAreaProductScrollerData> six(view->uiAreaProductScrollerController->Data().begin(),
                                               view->uiAreaProductScrollerController->Data().begin() + 6);
    // The second argument is the index of the row's first product. Slots 0 and 1 take entries 4
    // and 5, while slots 2 and 3 would need 6 and 7, which a list of six lacks.
    row->SetData(six, 4);
    for (int slot = 0; slot < 4; ++slot) {
        SCOPED_TRACE(slot);
        // Only the inner container is switched off; the cell object stays active, so the filled
        // cells do not shift.
        EXPECT_EQ(row->cells[slot]->goUIContainer->activeSelf(), slot < 2);
        EXPECT_TRUE(row->cells[slot]->gameObject().activeSelf()) << "the cell keeps its place in the row";
    }
}

TEST_F(UIAreaProductPanelTest, SwitchingTabsAndBackWithoutAnAreaShowsTheAreaTheStripHighlights) {
    UIItemProductView* view = ShowProductTab(Managed::AreaCode::Farm);
    // Leaves the product tab and returns to it by clicks alone, so no area is passed in and the
    // view has to fall back on the strip's.
    ASSERT_TRUE(Click("PlayCanvas/ItemPanel/Frame/Body/TabBand/Tabs/Tab 2"));
    ASSERT_TRUE(Click("PlayCanvas/ItemPanel/Frame/Body/TabBand/Tabs/Tab 1"));
    engine::Runtime::Step();
    EXPECT_EQ(view->ShownArea(), Managed::AreaCode::Farm);
    EXPECT_EQ(view->uiAreaScrollController->GetCurrentAreaCode(), Managed::AreaCode::Farm);
    EXPECT_EQ(CellAt(0)->Data()->tbUnit->areaCode, Managed::AreaCode::Farm);
    // A tap in the strip lists that area.
    const auto& strip = view->uiAreaScrollController->Data();
    // Stays at -1 if the strip has no aquarium entry, which the assertion below catches before the
    // index is used. Entries without a table row are passed over.
    int aquarium = -1;
    for (std::size_t i = 0; i < strip.size(); ++i)
        if (strip[i].tbUnit && strip[i].tbUnit->areaCode == Managed::AreaCode::Aquarium)
            aquarium = static_cast<int>(i);
    ASSERT_GE(aquarium, 0);
    view->uiAreaScrollController->OnClickCell(aquarium, 0);
    EXPECT_EQ(CellAt(0)->Data()->tbUnit->areaCode, Managed::AreaCode::Aquarium);
    EXPECT_TRUE(Logged("UIItemProductView::OnUpdateArea: area(5)"));
}

TEST_F(UIAreaProductPanelTest, AProductLearnedElsewhereWhileItsCellIsShownIsOutlinedAtOnce) {
    ShowProductTab(Managed::AreaCode::FlowerShop);
    // Both references are kept through the whole test: the cells have to change in place, without
    // the tab being opened or filled again.
    UIAreaProductScrollerCell& daisy = *CellAt(0);
    UIAreaProductScrollerCell& tulip = *CellAt(1);
    ASSERT_EQ(tulip.Data()->tbUnit->id, kTulip);
    // The start has Daisy learned; Tulip is for sale.
    EXPECT_TRUE(daisy.existMark->enabled());
    EXPECT_FALSE(daisy.uiPrice->gameObject().activeSelf());
    EXPECT_FALSE(tulip.existMark->enabled());
    ASSERT_TRUE(tulip.uiPrice->gameObject().activeSelf());
    // An unlearned product shows the price of grade 0, since learning it is paid as its first
    // grade.
    EXPECT_EQ(tulip.uiPrice->Item(), Row(kTulip).GetGradeData(0)->price);

    // Goes through the game data and not through a click, so the cell can only learn of it by
    // being notified.
    Data().CollectManagedItem(Managed::Code::AreaProduct, kTulip, 1, Managed::CollectHow::None);
    EXPECT_TRUE(tulip.existMark->enabled());
    EXPECT_FALSE(tulip.uiPrice->gameObject().activeSelf());
    EXPECT_FALSE(tulip.goLock->activeSelf());
}

TEST_F(UIAreaProductPanelTest, ALockedCellSaysWhyAndAnOpenOneOpensThePanel) {
    ShowProductTab(Managed::AreaCode::FlowerShop);
    UIAreaProductScrollerCell& tulip = *CellAt(1);
    // The first half needs a locked cell. If the data gives Tulip no gate, the test is skipped
    // rather than failed.
    if (!tulip.IsLock())
        GTEST_SKIP() << "Tulip has no gate at the start";
    ASSERT_TRUE(Click(CellPath(1) + "/Card"));
    EXPECT_EQ(TopName(), "SimpleNotification");
    // The notice has to repeat the cell's own reason, so the test does not depend on which gate
    // applies.
    EXPECT_EQ(TextAt("PlayCanvas/SimpleNotification/Box/Notification"), tulip.LockdownReason());
    ClearStack();
    // Experience and the opened workshop area lift the gates on Tulip. The tab is then shown again
    // and the cell looked up anew, since the lock is read from the new display.
    GiveExp(1000000);
    Storages().World().OpenArea(Managed::AreaCode::FlowerWorkshop);
    ShowProductTab(Managed::AreaCode::FlowerShop);
    ASSERT_FALSE(CellAt(1)->IsLock());
    ASSERT_TRUE(Click(CellPath(1) + "/Card"));
    EXPECT_EQ(TopName(), "AreaProductPanel");
    EXPECT_EQ(Panel().txtName->text(), Row(kTulip).localName.GetLocalizedString());
}

TEST_F(UIAreaProductPanelTest, LearningClosesThePanelAndAnnouncesTheProductAndEveryUpgradeUpToTheLastIsPaid) {
    // Enough of both for the whole run, so neither gates nor coins stop a purchase on the way to
    // the last grade.
    GiveExp(1000000);
    GiveCoins(100000000);
    const AreaProductTableUnit& tulip = Row(kTulip);
    ShowProductTab(Managed::AreaCode::FlowerShop);
    ASSERT_TRUE(Click(CellPath(1) + "/Card"));
    RunTransition();
    ASSERT_EQ(TopName(), "AreaProductPanel");
    ASSERT_EQ(Panel().state(), UIAreaProductPanel::State::NotExist);
    EXPECT_EQ(Panel().txtButtonLabel->text(), Panel().localLearn.GetLocalizedString());
    std::int64_t coins = Coins();
    ASSERT_TRUE(Click(kPrice));
    ASSERT_NE(Storages().AreaProduct().GetItem(kTulip), nullptr);
    EXPECT_EQ(Storages().AreaProduct().GetItemGrade(kTulip), 0);
    // Learning starts at grade 0 and costs that grade's price.
    EXPECT_EQ(Coins(), coins - tulip.GetGradeData(0)->price.amount);
    // Closed first, with the item panel, then announced.
    EXPECT_TRUE(Logged("PlayUIManager::OpenAreaProduct: Closed. stackCount=1"));
    EXPECT_TRUE(Logged("PlayUIManager::OpenItem: Closed. stackCount=0"));
    EXPECT_EQ(Hub().NumberOpenPanels(), 1);
    ExpectAnnounced("Product/Panel/LearnComment", tulip);
    ClearStack();

    // The loop variable is the grade being bought. The product stands at grade - 1 when the panel
    // opens, and the price shown and paid is the one listed under the new grade.
    for (int grade = 1; grade <= tulip.MaxGrade(); ++grade) {
        SCOPED_TRACE(grade);
        ShowProductTab(Managed::AreaCode::FlowerShop);
        ASSERT_TRUE(Click(CellPath(1) + "/Card"));
        RunTransition();
        ASSERT_EQ(Panel().state(), UIAreaProductPanel::State::Upgradable);
        EXPECT_EQ(Panel().txtButtonLabel->text(), Panel().localUpgrade.GetLocalizedString());
        EXPECT_EQ(Panel().btnPrice->Item(), tulip.GetGradeData(grade)->price);
        coins = Coins();
        // Lines from earlier rounds would satisfy the log check below, so they are dropped before
        // the tap.
        logLines.clear();
        ASSERT_TRUE(Click(kPrice));
        EXPECT_EQ(Storages().AreaProduct().GetItemGrade(kTulip), grade);
        EXPECT_EQ(Coins(), coins - tulip.GetGradeData(grade)->price.amount);
        // Announced while the panel was still stacked, then closed; the item panel stays.
        EXPECT_TRUE(Logged("PlayUIManager::OpenAreaProduct: Closed. stackCount=2"));
        ASSERT_EQ(Hub().NumberOpenPanels(), 2);
        EXPECT_EQ(Hub().Opened()[0].Get(), Hub().item.Get());
        ExpectAnnounced("Product/Panel/UpgradeComment", tulip);
        // The panel turned to its new state before it closed.
        EXPECT_EQ(Panel().state(), grade == tulip.MaxGrade() ? UIAreaProductPanel::State::MaxGrade
                                                             : UIAreaProductPanel::State::Upgradable);
        ClearStack();
    }
    OpenPanel(kTulip);
    EXPECT_EQ(Panel().state(), UIAreaProductPanel::State::MaxGrade);
    // With nothing further to buy, the price button and the conditions go, and OK closes the
    // panel.
    EXPECT_FALSE(Panel().btnPrice->gameObject().activeSelf());
    EXPECT_TRUE(Panel().txtConditions->text().empty());
    ASSERT_TRUE(Click(kOK));
    EXPECT_EQ(Hub().NumberOpenPanels(), 0);
}

TEST_F(UIAreaProductPanelTest, AProductWithASingleGradeIsAtItsLastGradeOnceLearned) {
    AreaProductTableUnit& tulip = Row(kTulip);
    // Cuts the table row down to grade 0, so its first grade is also its last. It has to happen
    // before the product is learned and the panel opened.
    tulip.grades.resize(1);
    GiveExp(1000000);
    GiveCoins(100000000);
    Data().CollectManagedItem(Managed::Code::AreaProduct, kTulip, 1, Managed::CollectHow::None);
    OpenPanel(kTulip);
    EXPECT_EQ(Panel().state(), UIAreaProductPanel::State::MaxGrade);
    EXPECT_FALSE(Panel().btnPrice->gameObject().activeSelf());
    EXPECT_TRUE(Reachable(kOK));
}

TEST_F(UIAreaProductPanelTest, TheParameterTextShowsTheSaleAndParametersWithTheNextGradesValues) {
    const AreaProductTableUnit& tulip = Row(kTulip);
    const LocalizationDataTable& texts = Tables().LocalData();
    struct Case {
        int learnedAtGrade; // -1: not learned
        bool withNext;
    };
    // The values of a next grade belong only to a learned product that can still rise. An
    // unlearned one shows grade 0 alone, and one at its last grade has no next.
    for (const Case& c : std::vector<Case>{{-1, false}, {0, true}, {tulip.MaxGrade(), false}}) {
        SCOPED_TRACE(c.learnedAtGrade);
        if (c.learnedAtGrade >= 0) {
            // The storage is not reset between the cases. They run from low to high, so the
            // product is collected once and then only raised.
            if (Storages().AreaProduct().GetItem(kTulip) == nullptr)
                Data().CollectManagedItem(Managed::Code::AreaProduct, kTulip, 1, Managed::CollectHow::None);
            while (Storages().AreaProduct().GetItemGrade(kTulip) < c.learnedAtGrade)
                Storages().AreaProduct().UpgradeItem(kTulip, tulip.MaxGrade());
        }
        OpenPanel(kTulip);
        // An unlearned product has no grade of its own; max(0, -1) gives 0, the grade that
        // learning would bring.
        const int grade = std::max(0, c.learnedAtGrade);
        const AreaProduct::Grade& current = *tulip.GetGradeData(grade);
        const AreaProduct::Grade* next = c.withNext ? tulip.GetGradeData(grade + 1) : nullptr;
        const Managed::Item& income = current.incomes.front();
        // A next amount of 0 stands for no next grade, just as the null parameter does further
        // down.
        std::string expected = Line(texts.AreaProductIncome(Data().GetCurrencyCode(income.id), income.amount,
                                                            next != nullptr ? next->incomes.front().amount : 0));
        for (const AreaProduct::Parameter& parameter : current.parameters)
            expected += "\n" + Line(texts.AreaProductParameter(
                                   &parameter, next != nullptr ? next->GetParameter(parameter.code) : nullptr,
                                   Tables().Currency()));
        EXPECT_EQ(Panel().txtParameter->text(), expected);
        EXPECT_NE(expected.find(SpriteTag::GetTag(Managed::CurrencyCode::Coin)), std::string::npos);
        // The symbol before the next value appears exactly when a next grade is shown, so an
        // expected text that left it out cannot pass unnoticed.
        EXPECT_EQ(expected.find(SpriteTag::GetTag(SpriteTag::Code::NextSymbol)) != std::string::npos, c.withNext);
        ClearStack();
    }
}

TEST_F(UIAreaProductPanelTest, TooFewCoinsNamesTheCoinAndClosesThePanelWhileAnUnmetConditionKeepsItOpen) {
    const LocalizationDataTable& texts = Tables().LocalData();
    // Experience is given so that no condition stands in the way and the missing coins are the
    // only reason for refusal.
    SpendAllCoins();
    GiveExp(1000000);
    OpenPanel(kTulip);
    ASSERT_TRUE(Panel().txtConditions->text().empty());
    const std::int64_t price = Row(kTulip).GetGradeData(0)->price.amount;
    // With no coins at all, the amount missing is the full price.
    EXPECT_EQ(Panel().txtInsufficient->text(), texts.Insufficient(price));
    ASSERT_TRUE(Click(kPrice));
    const ManagedTableUnit* coin = Data().GetManagedTableUnit(Managed::Code::Currency, 1);
    EXPECT_EQ(TextAt("PlayCanvas/SimpleNotification/Box/Notification"),
              texts.NotEnough(coin->localName.GetLocalizedString()));
    EXPECT_EQ(Storages().AreaProduct().GetItem(kTulip), nullptr);
    // Only the notice is left on the stack.
    EXPECT_EQ(Hub().NumberOpenPanels(), 1) << "the panel closed behind the notice";
    ClearStack();

    // Learned at grade 0 with the next grade out of reach: its conditions show, the tap repeats them.
    Data().CollectManagedItem(Managed::Code::AreaProduct, kDaisy + 7, 1, Managed::CollectHow::None);
    // The condition is written into the row before the panel opens. It asks for 100000000
    // experience where the test gave 1000000, so it stays unmet, while the coins suffice and the
    // tap can only fail on the condition.
    AreaProductTableUnit& orchid = Row(kDaisy + 7);
    orchid.grades[1].upgradableConditions.checkMoreExp = true;
    orchid.grades[1].upgradableConditions.moreExp = 100000000;
    GiveCoins(100000000);
    OpenPanel(kDaisy + 7);
    ASSERT_FALSE(Panel().txtConditions->text().empty());
    EXPECT_TRUE(Panel().txtInsufficient->text().empty());
    ASSERT_TRUE(Click(kPrice));
    EXPECT_EQ(Storages().AreaProduct().GetItemGrade(kDaisy + 7), 0);
    // The panel at the bottom and the notice above it: an unmet condition leaves the panel open,
    // unlike missing coins.
    ASSERT_EQ(Hub().NumberOpenPanels(), 2);
    EXPECT_EQ(Hub().Opened()[0].Get(), &Panel());
}

} // namespace
