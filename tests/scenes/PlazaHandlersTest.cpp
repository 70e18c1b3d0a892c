#include "QuestTestSupport.h"
#include "StoreTestFixture.h"

#include "game/scenes/CumulativeParameters.h"
#include "game/scenes/InGameNotificationManager.h"
#include "game/scenes/PlazaGambleHandler.h"
#include "game/scenes/PlazaShopHandler.h"
#include "game/scenes/QuestManager.h"

#include "engine/core/Object.h"

#include <algorithm>
#include <ctime>
#include <memory>
#include <vector>

namespace {

using PlazaShop::Category;
using PlazaShop::RefreshState;

class PlazaHandlersTest : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        shop = engine::GameObject::Create("PlazaShopHandler")->AddComponent<PlazaShopHandler>();
        gamble = engine::GameObject::Create("PlazaGambleHandler")->AddComponent<PlazaGambleHandler>();
    }

    // The player's data written, the application's objects replaced by new ones that load it again.
    void Restart() { RestartAppData(true); }

    PlazaShopHandler* shop = nullptr;
    PlazaGambleHandler* gamble = nullptr;
};

TEST_F(PlazaHandlersTest, PricesRoundHalvesToEven) {
    EXPECT_EQ(PlazaShopHandler::ScaledPrice(0.5f, 25), 12);
    EXPECT_EQ(PlazaShopHandler::ScaledPrice(0.5f, 27), 14);
    EXPECT_EQ(PlazaShopHandler::ScaledPrice(0.9f, 120), 108);
}

TEST_F(PlazaHandlersTest, RefreshesGoFreeFreeAdvertThenNoneAndAListKeepsUntilThen) {
    auto [items, state] = shop->GetItemInformation(Category::Buy);
    EXPECT_EQ(items.size(), 4u);
    EXPECT_EQ(state, RefreshState::Free);
    EXPECT_EQ(shop->GetItemInformation(Category::Buy).first, items) << "no new list before midnight";

    std::vector<RefreshState> states;
    std::vector<bool> results;
    for (int i = 0; i < 3; ++i) {
        shop->TryRefresh(Category::Buy, [&](bool ok) { results.push_back(ok); });
        Answer();
        states.push_back(shop->GetRefreshState(Category::Buy));
    }
    EXPECT_EQ(states, (std::vector<RefreshState>{RefreshState::Free, RefreshState::Ads, RefreshState::None}));
    EXPECT_EQ(results, (std::vector<bool>{true, true, true}));
    shop->TryRefresh(Category::Buy, [&](bool ok) { results.push_back(ok); });
    ASSERT_TRUE(ui->Close("Notification", std::any{}));
    EXPECT_EQ(results.back(), false);
}

TEST_F(PlazaHandlersTest, ASoldOutOfferAndTheGamblesCountSurviveARestart) {
    auto [items, state] = shop->GetItemInformation(Category::Buy);
    ASSERT_FALSE(items.empty());
    const int id = items.front().id;
    PlazaShopTable::Row row = tables->PlazaShop().GetUnit(Category::Buy, id);
    ASSERT_TRUE(
        manager->CollectManagedItem(row->price.code, row->price.id, items.front().price, Managed::CollectHow::None));
    const std::int64_t held = manager->GetCollectedAmount(row->product.code, row->product.id);
    std::vector<Managed::Item> reported;
    engine::Subscription quests(QuestManager::OnBuyAtPlazaShop, [&](Managed::Code code, int itemID, std::int64_t n) {
        reported.emplace_back(code, itemID, n);
    });
    EXPECT_EQ(shop->Trade(Category::Buy, id), PlazaShop::Error::None);
    EXPECT_EQ(manager->GetCollectedAmount(row->product.code, row->product.id), held + row->product.amount);
    ASSERT_EQ(reported.size(), 1u) << "the purchase is reported to the quests once";
    EXPECT_EQ(reported[0].id, row->product.id);
    EXPECT_EQ(reported[0].amount, row->product.amount);
    EXPECT_EQ(shop->Trade(Category::Buy, id), PlazaShop::Error::Soldout);
    EXPECT_EQ(reported.size(), 1u);

    const auto& bet = tables->PlazaGamble().GetCategoryData(PlazaGamble::Category::Basic)->bettingItem;
    ASSERT_TRUE(manager->CollectManagedItem(bet.code, bet.id, bet.amount, Managed::CollectHow::None));
    // Without facilities there are no daily chances: two played today leave -2.
    storages->World().SetPlazaGamble(2, static_cast<std::int64_t>(std::time(nullptr)));
    EXPECT_EQ(gamble->GetRemainingNumberToday(), -2);

    Restart();
    EXPECT_EQ(shop->GetItemInformation(Category::Buy).first, [&] {
        items.front().soldOut = true;
        return items;
    }());
    EXPECT_EQ(shop->Trade(Category::Buy, id), PlazaShop::Error::Soldout);
    EXPECT_EQ(gamble->GetRemainingNumberToday(), -2);
}

TEST_F(PlazaHandlersTest, AGambleBeyondTodaysChancesIsRefusedWithoutStaking) {
    const auto& bet = tables->PlazaGamble().GetCategoryData(PlazaGamble::Category::Basic)->bettingItem;
    ASSERT_TRUE(manager->CollectManagedItem(bet.code, bet.id, bet.amount, Managed::CollectHow::None));
    const int remaining = gamble->GetRemainingNumberToday();
    PlazaGambleHandler::Outcome outcome = gamble->TryGamble(remaining + 1);
    EXPECT_EQ(outcome.result, PlazaGamble::GambleResult::InvalidCount);
    EXPECT_EQ(outcome.remaining, remaining);
    EXPECT_TRUE(outcome.rewards.empty());
    EXPECT_EQ(manager->GetCollectedAmount(bet.code, bet.id), bet.amount);
}

} // namespace

namespace {

// The daily chances come from the facilities' bonus sums, and an item piece turns into its replacement once the
// player owns what the pieces make or holds as many pieces as make it.
TEST_F(PlazaHandlersTest, TheDailyChancesFollowTheFacilitiesAndAPieceTurnsIntoItsReplacement) {
    constexpr int kTwoChancesFacility = 300309; // grants two daily chances
    constexpr int kPiece = 800501;              // ten make staff dress 402018; otherwise 200 coins
    ASSERT_TRUE(
        manager->CollectManagedItem(Managed::Code::Facility, kTwoChancesFacility, 1, Managed::CollectHow::None));
    // The sums are made once while the play scene loads, after what the player owns is known.
    auto* sums = engine::GameObject::Create("CumulativeParameters")->AddComponent<CumulativeParameters>();
    sums->Initialize();
    EXPECT_EQ(gamble->GetRemainingNumberToday(), 2);

    // Every draw is the piece.
    auto& list = tables->PlazaGamble().categoryDataList;
    auto basic = std::find_if(list.begin(), list.end(),
                              [](const auto& data) { return data.category == PlazaGamble::Category::Basic; });
    ASSERT_NE(basic, list.end());
    auto onlyPiece = std::make_shared<PlazaGambleTableUnit>();
    onlyPiece->item = Managed::Item(Managed::Code::Consumables, kPiece, 1);
    onlyPiece->weight = 1;
    basic->list = {onlyPiece};
    const Managed::Item bet = basic->bettingItem;
    ASSERT_TRUE(manager->CollectManagedItem(bet.code, bet.id, bet.amount * 2, Managed::CollectHow::None));

    PlazaGambleHandler::Outcome first = gamble->TryGamble(1);
    ASSERT_EQ(first.result, PlazaGamble::GambleResult::Success);
    ASSERT_EQ(first.rewards.size(), 1u);
    EXPECT_EQ(first.rewards[0].id, kPiece) << "a piece while the player has fewer than make the dress";
    EXPECT_EQ(gamble->GetRemainingNumberToday(), 1);

    ASSERT_TRUE(manager->CollectManagedItem(Managed::Code::Consumables, kPiece, 9, Managed::CollectHow::None));
    const std::int64_t coins = manager->GetCollectedAmount(Managed::Code::Currency, 1);
    PlazaGambleHandler::Outcome second = gamble->TryGamble(1);
    ASSERT_EQ(second.result, PlazaGamble::GambleResult::Success);
    ASSERT_EQ(second.rewards.size(), 1u);
    EXPECT_EQ(second.rewards[0].code, Managed::Code::Currency) << "ten pieces held: the replacement instead";
    EXPECT_EQ(manager->GetCollectedAmount(Managed::Code::Currency, 1), coins + second.rewards[0].amount);
    EXPECT_EQ(manager->GetCollectedAmount(Managed::Code::Consumables, kPiece), 10);
    EXPECT_EQ(gamble->GetRemainingNumberToday(), 0);
    EXPECT_EQ(gamble->TryGamble(1).result, PlazaGamble::GambleResult::InvalidCount) << "no chance left today";
}

} // namespace

namespace {

using Quest::Condition;
using QuestCategory = Quest::Category;
using ShopCategory = PlazaShop::Category;
using Tab = UIInventoryPopup::Category;

constexpr int kPlazaHandlersBouquet = 800101;
constexpr int kWheat = 200401;
constexpr int kTwoChancesFacility = 300309; // grants two daily chances

// The plaza on the shipped tables with the game clock on a device clock the test moves, the quests that count gains
// and the badges that mark new inventory items.
class PlazaTest : public QuestTest {
protected:
    void Start() {
        Build([](QuestTable& table) {
            SetRows(table, {Row(QuestCategory::Achievement, 1, Condition::CollectCurrency, 0, 1, 1000000),
                            Row(QuestCategory::Achievement, 2, Condition::CollectConsumables, 0, kPlazaHandlersBouquet,
                                1000000),
                            Row(QuestCategory::Achievement, 3, Condition::CollectAreaProduct, 0, kWheat, 1)});
        });
        ASSERT_TRUE(MakeManager()->Load());
        badges = engine::GameObject::Create("InGameNotificationManager")->AddComponent<InGameNotificationManager>();
        badges->Initialize();
        shop = engine::GameObject::Create("PlazaShopHandler")->AddComponent<PlazaShopHandler>();
        gamble = engine::GameObject::Create("PlazaGambleHandler")->AddComponent<PlazaGambleHandler>();
    }

    static std::int64_t Now() { return Vantor::TimeUtility::TimeManager::CurrentTimeStamp_Sec(); }

    // The category's list as the given listings, drawn now under the table's rules.
    void List(ShopCategory category, std::vector<PlazaShop::Item> items) {
        storages->World().RefreshPlazaShop(category, std::move(items), true, Now(),
                                           PlazaShopHandler::RuleSetOf(category));
    }
    PlazaShopTable::Row ShopRow(ShopCategory category, int id) const {
        return tables->PlazaShop().GetUnit(category, id);
    }
    const WorldStorage::PlazaShopCategoryData& Stored(ShopCategory category) const {
        return *storages->World().GetPlazaShopCategoryData(category);
    }
    bool SoldOut(ShopCategory category, int id) const {
        const PlazaShop::Item* item = storages->World().GetPlazaShopItem(category, id);
        return item != nullptr && item->soldOut;
    }
    std::int64_t Held(const Managed::Item& item) const { return data->GetCollectedAmount(item.code, item.id); }
    // Makes the player hold exactly `amount` of the thing: an area product is unlocked and harvested, as on the farm.
    void Hold(const Managed::Item& item, std::int64_t amount) {
        const std::int64_t held = Held(item);
        if (item.code == Managed::Code::AreaProduct) {
            if (!storages->AreaProduct().IsExist(item.id)) {
                ASSERT_TRUE(data->CollectManagedItem(item.code, item.id, 1, Managed::CollectHow::BuyAreaProduct));
            }
            if (amount > held)
                storages->AreaProduct().IncreaseAmount(item.id, amount - held, Managed::CollectHow::Harvest);
        } else if (amount > held) {
            ASSERT_TRUE(data->CollectManagedItem(item.code, item.id, amount - held, Managed::CollectHow::Test));
        }
        if (amount < held) {
            ASSERT_TRUE(data->ConsumeManagedItem(item.code, item.id, held - amount, Managed::ConsumeWhere::None));
        }
        ASSERT_EQ(Held(item), amount);
    }
    std::int64_t Progress(int questID) const {
        return QuestTest::Stored(QuestCategory::Achievement, questID)->itemValue.amount;
    }
    bool Badged(const Managed::Item& item) const {
        for (Tab tab : {Tab::Harvest, Tab::Fishing, Tab::Etc})
            if (badges->IsInventoryItemExists(tab, item.code, item.id))
                return true;
        return false;
    }
    void ClearBadges(const Managed::Item& item) {
        for (Tab tab : {Tab::Harvest, Tab::Fishing, Tab::Etc})
            badges->RemoveInventoryItem(tab, item.code, item.id);
    }
    void StartSums() {
        engine::GameObject::Create("CumulativeParameters")->AddComponent<CumulativeParameters>()->Initialize();
    }

    InGameNotificationManager* badges = nullptr;
    PlazaShopHandler* shop = nullptr;
    PlazaGambleHandler* gamble = nullptr;
};

// ---- A trade whose second step is refused

struct RefundCase {
    const char* name;
    ShopCategory category;
    int rowID;
    // Makes the row's second step impossible: the product cannot be granted, or the price cannot be paid.
    std::function<void(PlazaShopTableItemUnit&)> spoil;
};

void PrintTo(const RefundCase& c, std::ostream* out) {
    *out << c.name;
}

class PlazaRefundTest : public PlazaTest, public ::testing::WithParamInterface<RefundCase> {};

// What the player gave comes back as it was, and nothing counts it as a gain: no collect event, no quest progress,
// no inventory mark.
TEST_P(PlazaRefundTest, ARefusedTradeGivesBackWhatItTookWithoutAGain) {
    const RefundCase& c = GetParam();
    Start();
    PlazaShopTable::Row row = ShopRow(c.category, c.rowID);
    ASSERT_NE(row, nullptr);
    c.spoil(*row);
    const bool buying = c.category == ShopCategory::Buy;
    const std::int64_t price = row->price.amount;
    const Managed::Item given = buying ? Managed::Item(row->price.code, row->price.id, price) : row->product;
    Hold(given, given.amount);
    ClearBadges(given);
    List(c.category, {PlazaShop::Item(c.rowID, price)});
    const std::vector<std::int64_t> progress{Progress(1), Progress(2), Progress(3)};

    int gains = 0;
    std::vector<engine::Subscription> heard;
    heard.emplace_back(CurrencyStorage::OnCollectCurrency,
                       [&](Managed::CurrencyCode, std::int64_t, std::int64_t) { ++gains; });
    heard.emplace_back(ConsumablesStorage::OnCollectConsumables,
                       [&](std::int32_t, std::int64_t, std::int64_t, Managed::CollectHow) { ++gains; });
    heard.emplace_back(AreaProductStorage::OnCollect, [&](int) { ++gains; });
    heard.emplace_back(AreaProductStorage::OnHarvest, [&](int, std::int64_t, std::int64_t) { ++gains; });
    heard.emplace_back(AreaProductStorage::OnFishing, [&](int, std::int64_t, std::int64_t) { ++gains; });
    heard.emplace_back(QuestManager::OnBuyAtPlazaShop, [&](Managed::Code, int, std::int64_t) { ++gains; });

    EXPECT_EQ(shop->Trade(c.category, c.rowID), PlazaShop::Error::Unknown);
    EXPECT_EQ(Held(given), given.amount) << "what the trade took is back";
    EXPECT_EQ(gains, 0) << "the give-back is no gain";
    EXPECT_EQ((std::vector<std::int64_t>{Progress(1), Progress(2), Progress(3)}), progress) << "no quest counts it";
    EXPECT_FALSE(Badged(given)) << "no inventory mark for it";
    EXPECT_FALSE(SoldOut(c.category, c.rowID));
}

INSTANTIATE_TEST_SUITE_P(BothWays, PlazaRefundTest,
                         ::testing::Values(
                             // The start-up record has the daisy unlocked already, so a second unlock is refused.
                             RefundCase{"BuyingAProductAlreadyOwned", ShopCategory::Buy, 7,
                                        [](PlazaShopTableItemUnit& row) {
                                            row.product = {Managed::Code::AreaProduct, 200101, 1};
                                        }},
                             RefundCase{"SellingABouquetForACurrencyWithoutARow", ShopCategory::Sell, 112,
                                        [](PlazaShopTableItemUnit& row) { row.price.id = 999; }},
                             RefundCase{"SellingWheatForACurrencyWithoutARow", ShopCategory::Sell, 101,
                                        [](PlazaShopTableItemUnit& row) { row.price.id = 999; }}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

namespace {

// ---- The shop's answers

// Every shipped Sell row: a player holding exactly the product's amount sells it for the listed price, once.
TEST_F(PlazaTest, AHeldProductSellsAtEveryShippedSellRow) {
    Start();
    for (const PlazaShopTable::Row& row : *tables->PlazaShop().GetList(ShopCategory::Sell)) {
        SCOPED_TRACE("row " + std::to_string(row->id));
        Hold(row->product, row->product.amount);
        const std::int64_t listed = PlazaShopHandler::ScaledPrice(1.5f, row->price.amount);
        List(ShopCategory::Sell, {PlazaShop::Item(row->id, listed)});
        const Managed::Item pay(row->price.code, row->price.id, listed);
        const std::int64_t money = Held(pay);

        EXPECT_EQ(shop->IsAvaliableSale(row->id), PlazaShop::Error::None);
        EXPECT_EQ(shop->Trade(ShopCategory::Sell, row->id), PlazaShop::Error::None);
        EXPECT_EQ(Held(row->product), 0);
        EXPECT_EQ(Held(pay), money + listed);
        EXPECT_TRUE(SoldOut(ShopCategory::Sell, row->id));
        Hold(row->product, row->product.amount);
        EXPECT_EQ(shop->Trade(ShopCategory::Sell, row->id), PlazaShop::Error::Soldout);
        EXPECT_EQ(Held(row->product), row->product.amount);
    }
}

// One short of the row's amount, or the product still locked: Insufficient, and nothing changes.
TEST_F(PlazaTest, SellingWithLessThanTheRowsAmountIsInsufficientAndChangesNothing) {
    Start();
    constexpr int kWheatRow = 101; // five wheat
    PlazaShopTable::Row row = ShopRow(ShopCategory::Sell, kWheatRow);
    List(ShopCategory::Sell, {PlazaShop::Item(kWheatRow, row->price.amount)});
    const Managed::Item pay(row->price.code, row->price.id, row->price.amount);
    const std::int64_t money = Held(pay);
    EXPECT_FALSE(storages->AreaProduct().IsExist(kWheat));
    EXPECT_EQ(shop->Trade(ShopCategory::Sell, kWheatRow), PlazaShop::Error::Insufficient) << "locked";

    Hold(row->product, row->product.amount - 1);
    EXPECT_EQ(shop->IsAvaliableSale(kWheatRow), PlazaShop::Error::Insufficient);
    EXPECT_EQ(shop->Trade(ShopCategory::Sell, kWheatRow), PlazaShop::Error::Insufficient);
    EXPECT_EQ(Held(row->product), row->product.amount - 1);
    EXPECT_EQ(Held(pay), money);
    EXPECT_FALSE(SoldOut(ShopCategory::Sell, kWheatRow));
    EXPECT_EQ(shop->IsAvaliableSale(999), PlazaShop::Error::InvalidItem);
}

// Holding the row's maxCollections of the product: Overflow and nothing spent; one fewer buys.
TEST_F(PlazaTest, BuyingWhileHoldingMaxCollectionsOverflowsAndSpendsNothing) {
    Start();
    constexpr int kPosyRow = 7; // one posy bouquet for 100 coins, at most 10 held
    PlazaShopTable::Row row = ShopRow(ShopCategory::Buy, kPosyRow);
    ASSERT_EQ(row->maxCollections, 10);
    List(ShopCategory::Buy, {PlazaShop::Item(kPosyRow, row->price.amount)});
    const Managed::Item pay(row->price.code, row->price.id, row->price.amount);
    Hold(pay, row->price.amount);
    Hold(row->product, row->maxCollections);
    EXPECT_EQ(shop->IsBuyable(kPosyRow), PlazaShop::Error::Overflow);
    EXPECT_EQ(shop->Trade(ShopCategory::Buy, kPosyRow), PlazaShop::Error::Overflow);
    EXPECT_EQ(Held(pay), row->price.amount) << "nothing spent";
    EXPECT_EQ(Held(row->product), row->maxCollections);
    EXPECT_FALSE(SoldOut(ShopCategory::Buy, kPosyRow));

    Hold(row->product, row->maxCollections - 1);
    EXPECT_EQ(shop->Trade(ShopCategory::Buy, kPosyRow), PlazaShop::Error::None);
    EXPECT_EQ(Held(pay), 0);
    EXPECT_EQ(Held(row->product), row->maxCollections - 1 + row->product.amount);
}

// A Buy draw leaves out every item whose product the player holds maxCollections of; a Sell draw filters nothing.
TEST_F(PlazaTest, TheBuyDrawLeavesOutWhatThePlayerHoldsEnoughOf) {
    Start();
    const std::vector<PlazaShopTable::Row>& rows = *tables->PlazaShop().GetList(ShopCategory::Buy);
    const std::size_t rules = tables->PlazaShop().GetPriceRules(ShopCategory::Buy)->size();
    ASSERT_GT(rows.size(), rules);
    std::vector<int> offered;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // The first rows' products one short of the limit stay on offer; every other row's is at it.
        const bool stays = i < rules;
        Hold(rows[i]->product, rows[i]->maxCollections - (stays ? 1 : 0));
        if (stays)
            offered.push_back(rows[i]->id);
    }
    for (int draw = 0; draw < 5; ++draw) {
        std::vector<int> ids;
        for (const PlazaShop::Item& item : shop->GenerateItems(ShopCategory::Buy))
            ids.push_back(item.id);
        std::sort(ids.begin(), ids.end());
        EXPECT_EQ(ids, offered);
    }
    EXPECT_EQ(shop->GenerateItems(ShopCategory::Sell).size(),
              tables->PlazaShop().GetPriceRules(ShopCategory::Sell)->size());
}

// ---- Renewal

// The list keeps through the last second of the day and is drawn again at the first look after local midnight,
// which also gives back the free refreshes.
TEST_F(PlazaTest, TheListsRenewAtTheFirstLookAfterMidnight) {
    Start();
    SetNow(LocalStamp(2026, 5, 10, 9, 0, 0));
    for (ShopCategory category : {ShopCategory::Buy, ShopCategory::Sell}) {
        SCOPED_TRACE(static_cast<int>(category));
        const std::vector<PlazaShop::Item> first = shop->GetItemInformation(category).first;
        shop->TryRefresh(category, nullptr);
        shop->TryRefresh(category, nullptr);
        const std::vector<PlazaShop::Item> refreshed = Stored(category).items;
        EXPECT_EQ(Stored(category).refreshCount, 2);
        EXPECT_EQ(shop->GetRefreshState(category), RefreshState::Ads);

        SetNow(LocalStamp(2026, 5, 10, 23, 59, 59));
        auto [late, lateState] = shop->GetItemInformation(category);
        EXPECT_EQ(late, refreshed) << "the same day keeps the list";
        EXPECT_EQ(lateState, RefreshState::Ads);

        SetNow(LocalStamp(2026, 5, 11, 0, 0, 0));
        auto [next, nextState] = shop->GetItemInformation(category);
        EXPECT_EQ(nextState, RefreshState::Free) << "a new day gives the free refreshes back";
        EXPECT_EQ(Stored(category).refreshCount, 0);
        EXPECT_EQ(Stored(category).refreshTimeStamp, LocalStamp(2026, 5, 11, 0, 0, 0));
        EXPECT_EQ(next.size(), first.size());
        SetNow(LocalStamp(2026, 5, 10, 9, 0, 0));
        List(category, first);
    }
}

// A refresh asked for after midnight is the day's renewal, not one of the player's refreshes.
TEST_F(PlazaTest, ARefreshAfterMidnightIsTheDaysRenewal) {
    Start();
    SetNow(LocalStamp(2026, 5, 10, 20, 0, 0));
    shop->GetItemInformation(ShopCategory::Buy);
    // Every refresh of the day used: the two free ones and the advert's.
    for (int i = 0; i < 3; ++i)
        storages->World().RefreshPlazaShop(ShopCategory::Buy, Stored(ShopCategory::Buy).items, false, Now(),
                                           PlazaShopHandler::RuleSetOf(ShopCategory::Buy));
    ASSERT_EQ(shop->GetRefreshState(ShopCategory::Buy), RefreshState::None);

    SetNow(LocalStamp(2026, 5, 11, 0, 0, 1));
    std::vector<bool> results;
    shop->TryRefresh(ShopCategory::Buy, [&](bool ok) { results.push_back(ok); });
    EXPECT_EQ(results, std::vector<bool>{true});
    EXPECT_EQ(Stored(ShopCategory::Buy).refreshCount, 0);
    EXPECT_EQ(shop->GetRefreshState(ShopCategory::Buy), RefreshState::Free);
}

// The rule set a list was drawn under is kept with it: a list of rules asking for two items each keeps through
// every look, its restart and its refresh count; a change of the rules draws it again at the next look.
TEST_F(PlazaTest, TheStoredRuleSetKeepsTheListUntilTheRulesChange) {
    Start();
    auto& categories = tables->PlazaShop().categoryDataList;
    auto buy = std::find_if(categories.begin(), categories.end(),
                            [](const auto& data) { return data.category == ShopCategory::Buy; });
    ASSERT_NE(buy, categories.end());
    buy->priceRules = {{2, 1.0f}, {2, 0.5f}};

    const std::vector<PlazaShop::Item> drawn = shop->GetItemInformation(ShopCategory::Buy).first;
    ASSERT_EQ(drawn.size(), 4u) << "more items than rules";
    shop->TryRefresh(ShopCategory::Buy, nullptr);
    const std::vector<PlazaShop::Item> refreshed = Stored(ShopCategory::Buy).items;
    EXPECT_EQ(shop->GetItemInformation(ShopCategory::Buy).first, refreshed);
    EXPECT_EQ(Stored(ShopCategory::Buy).refreshCount, 1) << "a look is no renewal";
    EXPECT_EQ(Stored(ShopCategory::Buy).ruleSet, PlazaShopHandler::RuleSetOf(ShopCategory::Buy));

    // The world record written and read back: the rule set comes with it.
    storages->World().Save();
    WorldStorage reread;
    ASSERT_TRUE(reread.Load());
    ASSERT_NE(reread.GetPlazaShopCategoryData(ShopCategory::Buy), nullptr);
    EXPECT_EQ(reread.GetPlazaShopCategoryData(ShopCategory::Buy)->ruleSet,
              PlazaShopHandler::RuleSetOf(ShopCategory::Buy));
    EXPECT_EQ(reread.GetPlazaShopCategoryData(ShopCategory::Buy)->items, refreshed);

    buy->priceRules.push_back({1, 0.8f});
    auto [changed, state] = shop->GetItemInformation(ShopCategory::Buy);
    EXPECT_EQ(changed.size(), 5u) << "new rules draw a new list";
    EXPECT_EQ(state, RefreshState::Free);
    EXPECT_EQ(Stored(ShopCategory::Buy).refreshCount, 0);
}

// ---- The gamble

// A stake the player cannot pay: NotEnough with the chances left, nothing spent, nothing drawn, the day's count kept.
TEST_F(PlazaTest, AGambleWhoseStakeIsNotHeldIsNotEnoughAndChangesNothing) {
    Start();
    ASSERT_TRUE(data->CollectManagedItem(Managed::Code::Facility, kTwoChancesFacility, 1, Managed::CollectHow::None));
    StartSums();
    const Managed::Item bet = tables->PlazaGamble().GetCategoryData(PlazaGamble::Category::Basic)->bettingItem;
    Hold(bet, bet.amount);                           // one stake, two asked
    ASSERT_EQ(gamble->GetRemainingNumberToday(), 2); // the first look of the day starts its count
    const WorldStorage::PlazaGambleData before = storages->World().PlazaGamble();
    int gains = 0;
    engine::Subscription consumables(ConsumablesStorage::OnCollectConsumables,
                                     [&](std::int32_t, std::int64_t, std::int64_t, Managed::CollectHow) { ++gains; });
    engine::Subscription currency(CurrencyStorage::OnCollectCurrency,
                                  [&](Managed::CurrencyCode, std::int64_t, std::int64_t) { ++gains; });

    PlazaGambleHandler::Outcome outcome = gamble->TryGamble(2);
    EXPECT_EQ(outcome.result, PlazaGamble::GambleResult::NotEnough);
    EXPECT_EQ(outcome.remaining, 2);
    EXPECT_TRUE(outcome.rewards.empty());
    EXPECT_EQ(Held(bet), bet.amount);
    EXPECT_EQ(gains, 0) << "nothing drawn";
    EXPECT_EQ(storages->World().PlazaGamble().numGambleToday, before.numGambleToday);
    EXPECT_EQ(storages->World().PlazaGamble().timeStamp, before.timeStamp);
    EXPECT_EQ(gamble->GetRemainingNumberToday(), 2);
}

// The day's count holds until the last second of the day and starts again at the first look after local midnight.
TEST_F(PlazaTest, TheGamblesCountStartsAgainAfterMidnight) {
    Start();
    ASSERT_TRUE(data->CollectManagedItem(Managed::Code::Facility, kTwoChancesFacility, 1, Managed::CollectHow::None));
    StartSums();
    const Managed::Item bet = tables->PlazaGamble().GetCategoryData(PlazaGamble::Category::Basic)->bettingItem;
    Hold(bet, bet.amount * 3);
    SetNow(LocalStamp(2026, 5, 10, 22, 0, 0));
    ASSERT_EQ(gamble->TryGamble(2).result, PlazaGamble::GambleResult::Success);
    EXPECT_EQ(storages->World().PlazaGamble().timeStamp, LocalStamp(2026, 5, 10, 22, 0, 0));

    SetNow(LocalStamp(2026, 5, 10, 23, 59, 59));
    EXPECT_EQ(gamble->GetRemainingNumberToday(), 0);
    EXPECT_EQ(gamble->TryGamble(1).result, PlazaGamble::GambleResult::InvalidCount);

    SetNow(LocalStamp(2026, 5, 11, 0, 0, 0));
    EXPECT_EQ(gamble->GetRemainingNumberToday(), 2);
    EXPECT_EQ(storages->World().PlazaGamble().numGambleToday, 0);
    EXPECT_EQ(storages->World().PlazaGamble().timeStamp, LocalStamp(2026, 5, 11, 0, 0, 0));
    PlazaGambleHandler::Outcome outcome = gamble->TryGamble(1);
    EXPECT_EQ(outcome.result, PlazaGamble::GambleResult::Success);
    EXPECT_EQ(outcome.remaining, 2);
    EXPECT_EQ(gamble->GetRemainingNumberToday(), 1);
}

} // namespace
