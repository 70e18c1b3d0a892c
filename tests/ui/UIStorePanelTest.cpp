#include "ui/StorePanelFixture.h"

#include "game/ui/UIManagedItem.h"
#include "game/ui/UIReactedItem.h"
#include "game/ui/UIStyle.h"
#include "game/ui/store/UIStoreConfirmPopup.h"
#include "game/ui/store/UIStoreLimitText.h"
#include "game/ui/store/UIStoreLinkScrollerController.h"
#include "game/ui/store/UIStorePackageController.h"
#include "game/ui/store/UIStorePackageScrollerCell.h"
#include "game/ui/store/UIStorePanelBuilder.h"
#include "game/ui/store/UIStorePriceButton.h"
#include "game/ui/store/UIStoreScrollerCell.h"
#include "game/ui/store/UIStoreScrollerLayoutController.h"
#include "game/ui/store/UIStoreView.h"

#include "game/data/AppDataManager.h"
#include "game/data/StorageContainer.h"
#include "game/data/storages/FacilityStorage.h"
#include "game/scenes/PurchaseHandler.h"
#include "game/tables/TableContainer.h"
#include "game/tables/defines/FacilityLayout.h"
#include "services/PublisherSdk.h"

#include "engine/assets/ObjectTemplates.h"
#include "engine/core/Paths.h"
#include "engine/localization/Localization.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/RecyclingScrollList.h"

#include <fstream>
#include <regex>
#include <sstream>

namespace {

// A missing or inactive text reads as "<hidden>", so it cannot be mistaken for a shown but empty
// one. Only the object's own active flag counts, not that of its parents.
std::string Text(const engine::Handle<engine::Text>& text) {
    return text.Get() != nullptr && text->gameObject().activeSelf() ? text->text() : std::string("<hidden>");
}

// The text comes in whichever locale is selected at the time, so expected strings follow the
// running language.
std::string En(const char* key) {
    return engine::Localization::GetLocalizedString("UI", key);
}

class UIStorePanelTest : public StorePanelTest {
protected:
    // These accessors follow the handles from the store panel without null checks, so the panel
    // must already have been built.
    static UIStoreView& View() { return *Store().view.Get(); }
    static UIStoreScrollerLayoutController& Sections() { return *View().uiStoreScrollerLayoutController.Get(); }
    static UIStorePackageController& Packages() { return *View().uiStorePackageController.Get(); }
    static UIStoreLinkScrollerController& Links() { return *View().uiStoreLinkScrollerController.Get(); }
    // The item is dereferenced unchecked, so the id must exist in the store table. The row is
    // const; tests that need a variation copy it first.
    static std::shared_ptr<const StoreTableItemUnit> Row(int id) {
        return Data().Tables()->Store().GetItemWithID(id)->TableUnit();
    }
    // An item that was never bought has no record and counts as 0, so callers need no null check.
    static int Purchased(int id) {
        const auto* record = Storages().Store().GetPurchasedItem(id);
        return record != nullptr ? record->count : 0;
    }
    // Lets the stand-in's advert play out, then closes what the purchase shows over the store (its rewards).
    static void WatchAdvert() {
        engine::Runtime::RunFrames(5);
        // Each round closes one panel lying over the store and stops when the store is on top or
        // nothing is open. The limit of five keeps a panel that refuses to close from hanging the
        // test.
        for (int round = 0; round < 5; ++round) {
            RunTransition();
            const auto& opened = Hub().Opened();
            if (opened.empty() || opened.back().Get() == Hub().storePanel.Get())
                break;
            Hub().CloseLastOpenedPanel();
        }
        // The loop can end right after a close, so one more transition lets the store settle
        // before it is clicked again.
        RunTransition();
    }
};

// The columns are the whole cells that fit the width, and the rows are the units divided by them,
// rounded up. At 900 three cells fit, so 10 units take 4 rows; at 899 only two fit and they take
// 5.
TEST(UIStoreScrollerLayoutControllerRows, ColumnsFitTheWidthAndRowsRoundUp) {
    struct Case {
        float width;
        int units;
        int rows;
        float size;
    };
    // Cells 300 wide and 200 high with an 80 high title.
    const Case cases[] = {
        {1000.0f, 10, 4, 880.0f}, {900.0f, 10, 4, 880.0f}, {899.0f, 10, 5, 1080.0f},
        {1000.0f, 3, 1, 280.0f},  {1000.0f, 0, 0, 80.0f},  {250.0f, 10, 0, 80.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        // Despite its name, the function returns the number of rows. A width of 250 holds no cell
        // of 300, and the result is then 0 instead of a division by zero.
        const int rows = UIStoreScrollerLayoutController::GetColumn(c.width, 300.0f, c.units);
        EXPECT_EQ(rows, c.rows) << c.units;
        EXPECT_FLOAT_EQ(80.0f + 200.0f * static_cast<float>(rows), c.size);
    }
}

TEST(UIStoreLimitTextRows, PeriodAndRemainTextsByLimit) {
    using Kind = Store::LimitedKind;
    struct Case {
        Kind kind;
        int days;
        int count;
        int purchased;
        const char* remain;
        const char* period;
    };
    // The number of days picks the word: 30 gives the month word, 1 the daily word, 0 none, which
    // leaves a leading space, and 7 gives "7 day". The number left is the limit minus the
    // purchases, so 20 with 5 bought leaves 15. The repeat text appears only beside a season:
    // Period alone yields nothing.
    const Case cases[] = {
        {Kind::PurchaseCount, 30, 3, 1, "month left : 2", ""},
        {Kind::PurchaseCount, 7, 3, 0, "7 day left : 3", ""},
        {Kind::PurchaseCount, 1, 20, 5, "daily left : 15", ""},
        {Kind::PurchaseCount, 0, 3, 0, " left : 3", ""},
        {Kind::PurchaseCount | Kind::Season, 0, 1, 0, " left : 1", "3/20 ~ 4/30"},
        {Kind::PurchaseCount | Kind::Season | Kind::Period, 7, 1, 0, "7 day left : 1", "3/20 ~ 4/30 \n every 7"},
        {Kind::Period, 7, 1, 0, "", ""},
        {Kind::None, 0, 0, 0, "", ""},
    };
    for (const Case& c : cases) {
        StoreTableItemUnit row;
        // The limit takes the count before the days, the other way round from the Case fields,
        // followed by the start month and day and the end month and day.
        row.limit = {c.kind, c.count, c.days, 3, 20, 4, 30};
        SCOPED_TRACE(static_cast<int>(c.kind));
        EXPECT_EQ(UIStoreLimitText::Remain(row, c.purchased, "left", "daily", "month", "day"), c.remain);
        // The placeholder receives the number of days, so 7 turns "every {0}" into "every 7".
        EXPECT_EQ(UIStoreLimitText::Period(row, "every {0}"), c.period);
    }
}

TEST_F(UIStorePanelTest, SectionsFollowTheTableOrderPerLayoutAndLeaveOutHiddenRowsAndTheTicketWithoutStatue) {
    OpenStore(Store::Category::Currency);
    using Layout = Store::Layout;
    // By id the layouts first turn up at 101, 102, 113, 121 and 131, which is the order of the
    // sections. Row 103 joins the Currency01 section that 101 began, although 102 lies between
    // them.
    const std::vector<std::pair<Layout, std::vector<int>>> currency = {
        {Layout::Currency01, {101, 103, 111, 112}},
        {Layout::Cash, {102}},
        {Layout::Currency04, {113}},
        {Layout::Currency02, {121, 122}},
        {Layout::Currency03, {131, 132}},
    };
    // The lambda reads the controller each time it is called, so it serves the second tab as well
    // after the click.
    const auto sections = [] {
        std::vector<std::pair<Layout, std::vector<int>>> shown;
        // The height check rounds the rows up with (n + 2) / 3: four items give 2 rows and 90 +
        // 800 = 890, a single item gives 490.
        for (const UIStoreScrollerLayoutData& section : Sections().Sections()) {
            shown.emplace_back(section.layout, std::vector<int>{});
            for (const auto& row : section.tbUnits)
                shown.back().second.push_back(row->id);
            // The list is 920 wide: three cells of 300 to a row under the 90 high title.
            EXPECT_FLOAT_EQ(section.Size, 90.0f + 400.0f * static_cast<float>((section.tbUnits.size() + 2) / 3));
        }
        return shown;
    };
    EXPECT_EQ(sections(), currency);

    ASSERT_TRUE(Click(std::string(kStore) + "/Frame/Body/Tabs/Tab 2"));
    EXPECT_EQ(Store().CurrentCategory(), Store::Category::Game);
    // The sections are flattened into one list of ids, so the check covers their order as well as
    // the rows inside them.
    std::vector<int> ids;
    for (const auto& [layout, rows] : sections()) {
        // Row 344 is the ticket, as the next test shows. It is missing from the expected ids
        // because no statue stands in this world.
        EXPECT_NE(layout, Layout::PlazaGambleTicket) << "no statue in a new world";
        ids.insert(ids.end(), rows.begin(), rows.end());
    }
    EXPECT_EQ(ids, (std::vector<int>{301, 302, 303, 311, 312, 313, 314, 321, 341, 343, 351, 361, 362, 363}))
        << "the hidden pass rows 1001 and 1002 never show";
}

TEST_F(UIStorePanelTest, TheGameTabShowsThePlazaTicketOnceTheStatueStands) {
    constexpr int kStatue = 300308;
    // The statue is granted before the store opens, because the sections are chosen when the tab
    // loads.
    ASSERT_TRUE(
        Storages().Facility().CollectFacility(FacilityLayout::Code::PL_Statue, kStatue, Managed::CollectHow::Test));
    // Two frames give the world time to place the facility that the storage has just received.
    engine::Runtime::RunFrames(2);
    // The lookup uses the controller's own layout code, so a mismatch between that code and the
    // granted slot fails here and not later as a missing ticket.
    ASSERT_NE(World().GetFacility(UIStoreScrollerLayoutController::PlazaStatueLayoutCode), nullptr);
    OpenStore(Store::Category::Game);
    std::vector<int> tickets;
    for (const UIStoreScrollerLayoutData& section : Sections().Sections())
        if (section.layout == Store::Layout::PlazaGambleTicket)
            for (const auto& row : section.tbUnits)
                tickets.push_back(row->id);
    EXPECT_EQ(tickets, std::vector<int>{344});
}

TEST_F(UIStorePanelTest, PackagesListTheDisplayedRowsLockingThoseOutOfSeasonAndDroppingSoldOutSinglePurchases) {
    OpenStore(Store::Category::Package);
    std::vector<int> listed;
    for (const UIStorePackageScrollerData& data : Packages().Rows())
        listed.push_back(data.tbUnit->id);
    // Being out of season does not remove a package: row 3 is listed here and only its card is
    // locked.
    EXPECT_EQ(listed, (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
    // 23 December: the winter package is on sale, the spring one is not.
    struct Case {
        int id;
        bool purchasable;
    };
    for (const Case c : {Case{3, false}, Case{4, true}, Case{5, true}}) {
        SCOPED_TRACE(c.id);
        // The list builds cards only for rows near the viewport, so a row that is not shown gives
        // null and is skipped.
        auto* card = Shown<UIStorePackageScrollerCell>(c.id);
        if (card == nullptr)
            continue;
        EXPECT_EQ(card->IsPurchasable(), c.purchasable);
        // The dark overlay must be the exact opposite of purchasable, so a card cannot look open
        // while it refuses the tap.
        EXPECT_EQ(card->lockBlackImage.front()->activeSelf(), !c.purchasable);
    }
    // The welcome package (an advert, bought once) with four items on a card of five widgets.
    auto* welcome = Shown<UIStorePackageScrollerCell>(1);
    ASSERT_NE(welcome, nullptr);
    int shownItems = 0;
    // The widgets are reused between rows, so the fifth one must be switched off and not left
    // showing an earlier item.
    for (const auto& item : welcome->managedItems)
        shownItems += item->gameObject().activeSelf() ? 1 : 0;
    EXPECT_EQ(shownItems, 4);
    // The leading space is the empty period word in front of the remaining count: this limit has
    // no daily or monthly reset.
    EXPECT_EQ(Text(welcome->limitRemainText), " " + En("Store/Remain") + " : 1");

    ASSERT_TRUE(Click(PathOf(&welcome->priceButton->gameObject())));
    WatchAdvert();
    ASSERT_EQ(Purchased(1), 1);
    // The card is fetched again, because the purchase may have made the list bind its cells anew.
    welcome = Shown<UIStorePackageScrollerCell>(1);
    ASSERT_NE(welcome, nullptr);
    EXPECT_FALSE(welcome->IsPurchasable()) << "locked at once";
    EXPECT_TRUE(welcome->lockBlackImage.front()->activeSelf());

    // A locked card answers with the not-available notice and buys nothing.
    ASSERT_TRUE(Click(PathOf(&welcome->priceButton->gameObject())));
    RunTransition();
    // The notice is read from the hub's shared notification panel, whose text is set only after
    // the tap.
    EXPECT_EQ(Hub().notification.Get()->txtNotification.Get()->text(),
              Data().Tables()->LocalData().NotAvailablePurchase());
    // The notice has to be gone before the wait, so that the store is the top panel when its timed
    // refresh is due.
    Hub().CloseLastOpenedPanel();
    RunTransition();

    // The automatic refresh comes once a minute, so 61 seconds takes in one pass. Until then the
    // sold-out package stays listed, locked.
    engine::Runtime::RunFor(engine::Runtime::Seconds(61.0));
    listed.clear();
    for (const UIStorePackageScrollerData& data : Packages().Rows())
        listed.push_back(data.tbUnit->id);
    EXPECT_EQ(listed, (std::vector<int>{2, 3, 4, 5, 6, 7})) << "gone after the next refresh pass";
}

TEST_F(UIStorePanelTest, TheAdvertCoinRowIsBoughtAfterTheAdvertAndTheCoinCounterRises) {
    OpenStore(Store::Category::Currency);
    auto* cell = Shown<UIStoreScrollerCell>(101);
    ASSERT_NE(cell, nullptr);
    // A limit that resets each day puts the daily word in front, and the count starts at the full
    // 20.
    EXPECT_EQ(Text(cell->limitRemainText), En("Store/Daily") + " " + En("Store/Remain") + " : 20");
    const std::int64_t before = Coins();
    ASSERT_TRUE(Click(PathOf(&cell->uiPrice->gameObject())));
    // The reward arrives only after the advert has played, so the coins are not read before this
    // returns.
    WatchAdvert();
    EXPECT_EQ(Coins(), before + 500);
    EXPECT_EQ(Purchased(101), 1);
    // The counter needs time to run up to the new amount; the balance itself was already right two
    // checks earlier.
    engine::Runtime::RunFor(engine::Runtime::Seconds(1.5));
    EXPECT_EQ(Store().currencyUICoin->txtAmount->text(), UIManagedItem::FormatAmount(before + 500));
    cell = Shown<UIStoreScrollerCell>(101);
    ASSERT_NE(cell, nullptr);
    // One of the 20 daily purchases is used up, so 20 - 1 leaves 19.
    EXPECT_EQ(Text(cell->limitRemainText), En("Store/Daily") + " " + En("Store/Remain") + " : 19");

    // With the advert declined nothing is granted.
    Services::PublisherSdk::Get().SetAdMode(Services::PublisherSdk::AdMode::Decline);
    ASSERT_TRUE(Click(PathOf(&cell->uiPrice->gameObject())));
    WatchAdvert();
    // The SDK object is shared, so the mode goes back to Reward before any check can end the
    // test's work with adverts still declined.
    Services::PublisherSdk::Get().SetAdMode(Services::PublisherSdk::AdMode::Reward);
    EXPECT_EQ(Coins(), before + 500);
    // The count must not move either, or a declined advert would use up one of the daily
    // purchases.
    EXPECT_EQ(Purchased(101), 1);
}

TEST_F(UIStorePanelTest, AutomaticPassesKeepThePositionAndATabChangeGoesToTheTop) {
    OpenStore(Store::Category::Game);
    engine::RecyclingScrollList& list = *Sections().scroller.Get();
    // The list has to scroll further than 300, or the position set below would be limited and the
    // comparison would mean nothing.
    ASSERT_GT(list.ScrollSize(), 300.0f);
    const int passes = Store().RefreshPasses();
    list.SetScrollPosition(300.0f);
    // After 59 seconds no pass has happened, and 2 more take the total to 61, so exactly one falls
    // in between.
    engine::Runtime::RunFor(engine::Runtime::Seconds(59.0));
    EXPECT_EQ(Store().RefreshPasses(), passes);
    engine::Runtime::RunFor(engine::Runtime::Seconds(2.0));
    EXPECT_EQ(Store().RefreshPasses(), passes + 1);
    // The pass rebuilds the rows but must give the position back, with a tolerance of one unit for
    // rounding.
    EXPECT_NEAR(list.ScrollPosition(), 300.0f, 1.0f);
    EXPECT_TRUE(Logged("새로고침!"));

    ASSERT_TRUE(Click(std::string(kStore) + "/Frame/Body/Tabs/Tab 1"));
    ASSERT_TRUE(Click(std::string(kStore) + "/Frame/Body/Tabs/Tab 2"));
    // Tab 2 was already shown, so the test goes by way of Tab 1; only a real change of tab resets
    // the scroll.
    EXPECT_FLOAT_EQ(list.ScrollPosition(), 0.0f);
}

TEST_F(UIStorePanelTest, OpeningOnTheShownTabReloadsOnceAndOnAnotherTabTwice) {
    // The first open and close leave Currency as the tab last shown, which the two counts below
    // build on.
    OpenStore(Store::Category::Currency);
    Store().Close();
    RunTransition();
    int passes = Store().RefreshPasses();
    OpenStore(Store::Category::Currency);
    // The tab already matches, so opening causes a single reload.
    EXPECT_EQ(Store().RefreshPasses(), passes + 1);
    Store().Close();
    RunTransition();
    passes = Store().RefreshPasses();
    OpenStore(Store::Category::Game);
    // Opening reloads once and the switch from Currency to Game reloads again, which makes two.
    EXPECT_EQ(Store().RefreshPasses(), passes + 2);
}

TEST_F(UIStorePanelTest, PriceButtonsShowThePriceByPaymentMethodAndTheTwoViewCounter) {
    // The card is built on its own, outside the store's list, so no refresh can bind its price
    // button to another row in the middle of the test.
    engine::GameObject* holder = engine::GameObject::Create("Holder", Hub().storeConfirm->gameObject().Parent());
    UIStorePriceButton* price = UIStorePanelBuilder::BuildPackageCard(*holder)->priceButton.Get();
    // The three flags stand for the price text, the item amount and the advert icon, in that
    // order.
    const auto shown = [price] {
        return std::vector<bool>{price->txtInAppPrice->gameObject().activeSelf(),
                                 price->uiManagedItem->gameObject().activeSelf(),
                                 price->adsIcon->gameObject().activeSelf()};
    };
    // Row 111 is copied because table rows are shared and const. Changing the copy to the in-app
    // method leaves it without a price to show, so all three parts must be off.
    auto inApp = std::make_shared<StoreTableItemUnit>(*Row(111));
    inApp->paymentMethod = Store::PaymentMethod::InApp;
    price->SetPrice(inApp);
    EXPECT_EQ(shown(), (std::vector<bool>{false, false, false})) << "no price at all";
    // Row 103 costs nothing, so the price text is used for the word for free.
    price->SetPrice(Row(103));
    EXPECT_EQ(shown(), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(price->txtInAppPrice->text(), Data().Tables()->LocalData().Free());
    price->SetPrice(Row(111));
    EXPECT_EQ(shown(), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(price->uiManagedItem->txtAmount->text(), "10");
    price->SetPrice(Row(101));
    EXPECT_EQ(shown(), (std::vector<bool>{false, false, true}));

    // A row that needs two adverts shows the icon and the text together. The spaces before "0/2"
    // are part of the compared string.
    price->SetPrice(Row(2));
    EXPECT_EQ(shown(), (std::vector<bool>{true, false, true}));
    EXPECT_EQ(price->txtInAppPrice->text(), "      0/2");
    // The purchase starts at the handler, so the button can learn of the new count only by
    // listening for it.
    PurchaseHandler::Instance()->ProcessPurchase(2);
    WatchAdvert();
    EXPECT_EQ(price->txtInAppPrice->text(), "      1/2") << "redrawn by the advert count at once";
    // One advert of two raises the count but buys nothing; the second completes the purchase.
    EXPECT_EQ(Purchased(2), 0);
    PurchaseHandler::Instance()->ProcessPurchase(2);
    WatchAdvert();
    EXPECT_EQ(Purchased(2), 1);
    price->SetPrice(Row(2));
    // With the purchase done, the advert count starts over, so the button reads 0/2 and not 2/2.
    EXPECT_EQ(price->txtInAppPrice->text(), "      0/2");
}

TEST_F(UIStorePanelTest, TheConfirmPopupReportsWhetherThePriceWasTapped) {
    struct Case {
        const char* button;
        bool confirmed;
    };
    for (const Case c : {Case{"Price", true}, Case{"Cancel", false}, Case{"Close", false}}) {
        SCOPED_TRACE(c.button);
        // An empty optional means that the callback never came. It equals neither true nor false,
        // so a popup that closes in silence fails the check.
        std::optional<bool> heard;
        Hub().OpenStoreConfirmPopup(111, [&heard](const std::any& results) {
            // The cast throws if the popup hands over another type, so the result type is checked
            // along with its value.
            heard = std::any_cast<UIStoreConfirmPopup::Results>(results).isConfirm;
        });
        RunTransition();
        UIStoreConfirmPopup& popup = *Hub().storeConfirm.Get();
        EXPECT_EQ(popup.nameText->text(), Row(111)->localTitle.GetLocalizedString());
        EXPECT_EQ(popup.btnPrice->uiManagedItem->txtAmount->text(), "10");
        // The close button sits on the frame itself, while the other two are in its body.
        const std::string path = std::string(c.button) == "Close"
                                     ? "PlayCanvas/StoreConfirmPopup/Frame/Close"
                                     : "PlayCanvas/StoreConfirmPopup/Frame/Body/" + std::string(c.button);
        ASSERT_TRUE(Click(path));
        RunTransition();
        EXPECT_EQ(heard, c.confirmed);
    }
}

TEST_F(UIStorePanelTest, TheLinkStripPagesItsLinksAndLeavesOutSoldOutSinglePurchasesWhenBuilt) {
    OpenStore(Store::Category::Package);
    ASSERT_EQ(Links().Links().size(), 4u);
    EXPECT_EQ(Links().flickSnap->MaxDataElements(), 4);
    ASSERT_TRUE(Click(std::string(kStore) + "/Frame/Body/Right"));
    // The strip slides to the next link, so the index is read only after the movement has ended.
    RunTransition();
    EXPECT_EQ(Links().scroller->StartDataIndex(), 1);
    ASSERT_TRUE(Click(std::string(kStore) + "/Frame/Body/Left"));
    RunTransition();
    EXPECT_EQ(Links().scroller->StartDataIndex(), 0);

    // Row 1 is the welcome package, which can be bought once, so it is the one that drops out of
    // the strip later.
    PurchaseHandler::Instance()->ProcessPurchase(1);
    WatchAdvert();
    ASSERT_EQ(Purchased(1), 1);
    EXPECT_EQ(Links().Links().size(), 4u) << "kept, locked, until the next play scene";
    // Loading again stands in for building the strip anew: the sold-out link is left out, so 4
    // become 3, and the page count has to follow.
    Links().LoadData();
    EXPECT_EQ(Links().Links().size(), 3u);
    EXPECT_EQ(Links().flickSnap->MaxDataElements(), 3);
}

TEST_F(UIStorePanelTest, EveryPackageTemplateOfTheCatalogueNamesARegisteredBuilder) {
    std::ifstream file(engine::Paths::ContentDir() + "/engine/catalogue.json");
    ASSERT_TRUE(file.good());
    std::stringstream text;
    text << file.rdbuf();
    const std::string catalogue = text.str();
    // The first group is the template key and the second its builder. Both must stand on one line,
    // key first and with this exact spacing, or the entry is not counted and the total below is
    // wrong.
    const std::regex entry(R"re("key": "(ui/store/package/[^"]+)"[^\n]*"builder": "([^"]+)")re");
    int templates = 0;
    for (auto it = std::sregex_iterator(catalogue.begin(), catalogue.end(), entry); it != std::sregex_iterator();
         ++it) {
        ++templates;
        // A failure prints the template key, which points to the catalogue entry whose builder is
        // not registered.
        EXPECT_TRUE(engine::ObjectTemplates::HasBuilder((*it)[2].str())) << (*it)[1].str();
    }
    // The exact count guards the loop above: if the pattern matched nothing, the loop would pass
    // without checking a single entry.
    EXPECT_EQ(templates, 7);
    // This is the opposite direction, from table to catalogue. The closing quote is part of the
    // search, so a key that merely begins with the template's name does not count.
    for (const auto& row : *Data().Tables()->Store().GetList(Store::Category::Package))
        EXPECT_NE(catalogue.find("\"key\": \"" + row->packageTemplate + "\""), std::string::npos) << row->id;
}

TEST_F(UIStorePanelTest, PackageCardsTakeTheBackgroundOfTheirRowsCardTemplate) {
    OpenStore(Store::Category::Package);
    // A background as "r g b a sprite", so that a mismatch reads plainly.
    using Background = std::string;
    const auto describe = [](engine::Color color, const std::string& sprite) {
        std::ostringstream text;
        text << color.r << ' ' << color.g << ' ' << color.b << ' ' << color.a << ' ' << sprite;
        return text.str();
    };
    const UIStyle& style = UIStyle::Shipped();
    // This is the plain card of the shipped style, the look a card falls back to when its row
    // names no template.
    const Background kit = describe(style.colors.card, style.sprites.card);
    const auto shownBackground = [&describe](const UIStorePackageScrollerCell& card) {
        return describe(card.backgroundImage->color(), card.backgroundImage->sprite());
    };
    std::vector<Background> shown;
    for (const UIStorePackageScrollerData& data : Packages().Rows()) {
        const UIStorePackageScrollerCell* card = Shown<UIStorePackageScrollerCell>(data.tbUnit->id);
        // Cards outside the viewport do not exist, so only the visible ones are compared.
        if (card == nullptr)
            continue;
        SCOPED_TRACE(data.tbUnit->packageTemplate);
        // The card a template builds on its own, as the catalogue describes it.
        const std::optional<engine::ObjectTemplate> objectTemplate =
            engine::ObjectTemplates::FromCatalogue(data.tbUnit->packageTemplate);
        ASSERT_TRUE(objectTemplate.has_value());
        engine::GameObject* holder = engine::GameObject::Create("Holder");
        // The holder is switched off before the card is built under it, so the reference card
        // never becomes active in the scene.
        holder->SetActive(false);
        engine::GameObject* built = engine::ObjectTemplates::Instantiate(*objectTemplate, holder);
        ASSERT_NE(built, nullptr);
        const Background own = shownBackground(*built->GetComponent<UIStorePackageScrollerCell>());
        // The background was already copied into a string, so the reference card can go at once
        // and does not pile up over the loop.
        engine::Object::DestroyImmediate(holder);
        EXPECT_EQ(shownBackground(*card), own);
        // Without this check, a template that failed to tint its card would still pass, since both
        // sides would show the kit's background.
        EXPECT_NE(own, kit) << "each package tints its card";
        shown.push_back(own);
    }
    // The comparisons below index two entries, so at least two cards must have been visible.
    ASSERT_GE(shown.size(), 2u);
    EXPECT_NE(shown[0], shown[1]) << "two packages, two looks";

    // A recycled card given a row without a template goes back to the kit's card.
    UIStorePackageScrollerCell* card = Shown<UIStorePackageScrollerCell>(Packages().Rows().front().tbUnit->id);
    // The row is kept because the next SetData replaces it on the card, and it is needed again to
    // restore the look.
    const std::shared_ptr<const StoreTableItemUnit> row = card->Row();
    // The template name is cleared on a copy, since the table's row is const and shared with the
    // list.
    auto bare = std::make_shared<StoreTableItemUnit>(*row);
    bare->packageTemplate.clear();
    card->SetData({bare});
    EXPECT_EQ(shownBackground(*card), kit);
    card->SetData({row});
    // Entry 0 belongs to the first row, the same one this card shows, so tint and fallback must
    // work in both directions on one reused card.
    EXPECT_EQ(shownBackground(*card), shown[0]);
}

} // namespace
