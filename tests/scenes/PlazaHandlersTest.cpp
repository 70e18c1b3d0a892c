#include "StoreTestFixture.h"

#include "game/scenes/CumulativeParameters.h"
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
    void Restart() {
        manager->OnApplicationPause(true);
        engine::Object::Destroy(&manager->gameObject());
        engine::Runtime::RunFrames(1);
        auto* root = engine::GameObject::Create("App");
        settings = root->AddComponent<AppSettingContainer>();
        tables = root->AddComponent<TableContainer>();
        storages = root->AddComponent<StorageContainer>();
        manager = root->AddComponent<AppDataManager>();
        manager->settings = settings;
        manager->tables = tables;
        manager->storages = storages;
        ASSERT_TRUE(manager->Initialize());
    }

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
