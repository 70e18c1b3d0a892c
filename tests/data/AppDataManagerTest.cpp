/*
 * Runs the application data manager against loaded tables, live storages and a preferences store,
 * and checks what it grants, refuses, saves and reloads. The fixture wires the components on one
 * object, and Initialize must succeed before a gain, a spend or a save has an effect. Most checks
 * act through the manager and then look elsewhere, in the storage, the stored text, the log or the
 * events, so a wrong return value and a wrong side effect show up separately. Table edits, stored
 * records and start-up amounts have to be in place before Initialize, because that is when they
 * are validated or read.
 */
#include "engine/EngineTestFixture.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/localization/Localization.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/time/Application.h"
#include "engine/time/Runtime.h"
#include "game/data/AppDataManager.h"
#include "game/data/StorageContainer.h"
#include "game/data/settings/AppSettingContainer.h"
#include "game/data/settings/StartupData.h"
#include "game/tables/CurrencyTableUnit.h"
#include "game/tables/TableContainer.h"
#include "game/tables/defines/BundleItem.h"
#include "vantor/Conditions/Checker.h"
#include "vantor/Conditions/Data.h"
#include "vantor/Managed/AreaCode.h"
#include "vantor/Managed/Code.h"
#include "vantor/Managed/CodeName.h"
#include "vantor/Managed/CollectHow.h"
#include "vantor/Managed/ConsumablesCode.h"
#include "vantor/Managed/ConsumeWhere.h"
#include "vantor/Managed/CurrencyCode.h"
#include "vantor/Managed/Item.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using Managed::Code;
using Managed::CollectHow;
using Managed::ConsumeWhere;
using Managed::CurrencyCode;
using Seconds = engine::Runtime::Seconds;

// Row ids of the shipped currency table, which happen to equal their currency codes.
constexpr int kCoinRow = 1;
constexpr int kGemRow = 101;

// Borrowed pointers to components that belong to the game object. They dangle once that object is
// destroyed or the runtime is reset, so a test that does either must build a new App or stop using
// the old one.
struct App {
    AppSettingContainer* settings = nullptr;
    TableContainer* tables = nullptr;
    StorageContainer* storages = nullptr;
    AppDataManager* manager = nullptr;
};

// Each test starts with an in-memory store and the same start-up amounts of 1000 coins and 10
// gems, which the expected totals below are counted from.
class AppDataManagerTest : public EngineTest {
protected:
    // The base set-up runs first, then the store is switched to memory so that tests neither read
    // nor leave files. The restart test replaces it with a file of its own.
    void SetUp() override {
        EngineTest::SetUp();
        engine::PlayerPrefs::UseMemory();
        startup.user.nickname = "new";
        startup.currency.currencies = {{CurrencyCode::Coin, 1000}, {CurrencyCode::Gem, 10}};
    }

    // The persistent scene's objects, wired as the application builds them; the tables load the shipped content
    // as they wake.
    App Build(float autoSaveInterval = 30.0f) {
        // The manager's three references are filled in after AddComponent returns, so they are
        // ready for Initialize but not while the component is being added. Tests that need to
        // alter tables or locale first use this method and call Initialize themselves.
        App app;
        auto* root = engine::GameObject::Create("App");
        app.settings = root->AddComponent<AppSettingContainer>();
        app.settings->system.autoSaveInterval = autoSaveInterval;
        app.tables = root->AddComponent<TableContainer>();
        app.storages = root->AddComponent<StorageContainer>();
        // Both start-up fields receive the same copy, so the expected amounts hold whichever of
        // the two is read. Later edits to the fixture's field do not reach an App that is already
        // built.
        app.storages->startupData = startup;
        app.storages->startupDataForSampleBuild = startup;
        app.manager = root->AddComponent<AppDataManager>();
        app.manager->settings = app.settings;
        app.manager->tables = app.tables;
        app.manager->storages = app.storages;
        return app;
    }

    // Uses EXPECT and not ASSERT because a fatal assertion needs a function returning void. A
    // failed Initialize is therefore reported, but the calling test goes on with the App it gets.
    App BuildInitialized(float autoSaveInterval = 30.0f) {
        App app = Build(autoSaveInterval);
        EXPECT_TRUE(app.manager->Initialize());
        EXPECT_TRUE(app.manager->IsInitialized());
        return app;
    }

    // Reads the live amount in memory, while StoredCoins below reads the saved text. Comparing the
    // two tells a change that was only made from one that was also written.
    static std::int64_t Coins(const App& app) { return app.storages->Currency().GetAmount(CurrencyCode::Coin); }
    // Parses the saved currency record anew at each call and bypasses the storage object. The
    // result is -1 when the parsed record holds no coin entry, so a missing entry cannot pass for
    // an amount of 0.
    static std::int64_t StoredCoins() {
        const auto read =
            engine::Json::FromJson<CurrencyStorage::StorageData>(engine::PlayerPrefs::GetString("Currency"));
        for (const auto& entry : read.value.currencies)
            if (entry.code == CurrencyCode::Coin)
                return entry.amount;
        return -1;
    }
    // The player's own storages only: the friend's copies are never saved, so their flag means nothing.
    static bool AnyStorageDirty(const App& app) {
        // Relies on the player's storages standing first in the registered list, so the count cuts
        // off the friend's copies. The size check also covers a list that is still empty before a
        // successful Initialize, for which the answer is false.
        const auto& registered = app.storages->RegisteredStorages();
        for (size_t i = 0; i < registered.size() && i < StorageContainer::PlayerStorageCount; ++i)
            if (registered[i]->IsDirty())
                return true;
        return false;
    }

    // Copied into the storages by Build, so a test that wants other defaults must change it
    // beforehand, as the restart test does between its two runs.
    StartupData startup;
};

// Plays two application runs over one store file: the first creates and changes a player, the
// second must find the same player again although its start-up defaults differ.
TEST_F(AppDataManagerTest, NewPlayerIsCreatedFromTheStartupDefaultsAndRestartsWithWhatWasSaved) {
    // The process id in the name keeps test processes running side by side from sharing a file.
    // The removal that follows matters because a leftover file would make the new player look like
    // a returning one.
    const std::string path = ::testing::TempDir() + std::to_string(::getpid()) + "_AppDataManagerTest_restart.db";
    std::remove(path.c_str());
    engine::PlayerPrefs::Open(path);

    {
        // The inner scope ends the life of this App before the reset below, so its pointers to the
        // first run's components cannot be used by mistake in the second.
        App app = BuildInitialized();
        EXPECT_EQ(app.storages->User().Nickname(), "new");
        EXPECT_EQ(Coins(app), 1000);
        EXPECT_EQ(app.manager->GetCollectedAmount(Code::Currency, kGemRow), 10);
        EXPECT_TRUE(engine::PlayerPrefs::HasKey("Preferences")) << "the preferences write themselves while loading";
        EXPECT_FALSE(engine::PlayerPrefs::HasKey("Currency")) << "a new player's records wait for the first save";

        // One change of each sort: experience rises from 0 to 25, coins from 1000 to 1500 and gems
        // fall from 10 to 6. The second run looks for these same totals.
        EXPECT_TRUE(app.manager->CollectManagedItem({Code::Exp, 0, 25}, CollectHow::Test));
        EXPECT_TRUE(app.manager->CollectManagedItem({Code::Currency, kCoinRow, 500}, CollectHow::Test));
        EXPECT_TRUE(app.manager->ConsumeManagedItem({Code::Currency, kGemRow, 4}, ConsumeWhere::None));
        app.manager->Save(false);
        EXPECT_EQ(StoredCoins(), 1500);

        // A change after the last save reaches the store through the quit notification alone.
        EXPECT_TRUE(app.manager->CollectManagedItem(Code::Currency, kCoinRow, 1, CollectHow::Test));
        // Shutdown has to come before Close, since the last coin is written by the quit
        // notification and needs an open store. That write takes the stored coins from 1500 to
        // 1501.
        engine::Runtime::Shutdown();
        ASSERT_TRUE(engine::PlayerPrefs::Close());
    }

    // A new process: nothing of the first one is left but the file.
    engine::Runtime::ResetAll();
    engine::PlayerPrefs::Open(path);
    // The defaults now differ from the first run in both respects, 5 coins and no gems. Had the
    // second run fallen back on them, it would show 5 and 0 instead of 1501 and 6.
    startup.currency.currencies = {{CurrencyCode::Coin, 5}};
    App app = BuildInitialized();
    // The exact text pins the saved format: numeric currency codes, these field names and this
    // entry order. A change here means existing players' records would be read differently.
    EXPECT_EQ(engine::PlayerPrefs::GetString("Currency"),
              R"({"currencies":[{"code":1,"amount":1501},{"code":101,"amount":6}]})");
    EXPECT_EQ(Coins(app), 1501) << "the stored record wins over the start-up defaults";
    EXPECT_EQ(app.manager->GetCollectedAmount(Code::Currency, kGemRow), 6);
    EXPECT_EQ(app.manager->GetCollectedAmount(Code::Exp, 0), 25);
    EXPECT_EQ(app.storages->User().Nickname(), "new");

    engine::Runtime::Shutdown();
    engine::PlayerPrefs::Close();
    std::remove(path.c_str());
}

TEST_F(AppDataManagerTest, FirstManagerIsTheInstanceForTheRunAndACopyDestroysItself) {
    App first = Build();
    EXPECT_EQ(AppDataManager::Instance(), first.manager);

    auto* copyObject = engine::GameObject::Create("AppCopy");
    // A handle can be asked whether its object still exists, which a raw pointer cannot once the
    // object is gone.
    engine::Handle<engine::GameObject> copy = copyObject;
    copyObject->AddComponent<AppDataManager>();
    // The check waits for one step, so the copy may finish destroying its object during the frame
    // and need not do so inside AddComponent.
    engine::Runtime::Step();
    EXPECT_FALSE(copy) << "the copy destroys its object";
    EXPECT_EQ(AppDataManager::Instance(), first.manager);

    // The scene builds nothing, so whatever is present after the load was carried over from before
    // it.
    engine::SceneManager::Register("Next", [](engine::Scene&) {});
    engine::SceneManager::LoadScene("Next");
    engine::Runtime::Step();
    engine::Handle<AppDataManager> kept = first.manager;
    EXPECT_TRUE(kept) << "the instance survives the scene load";
    EXPECT_EQ(AppDataManager::Instance(), first.manager);
}

TEST_F(AppDataManagerTest, InitializeRunsOnceAndBindsOneLocalHandler) {
    App app = BuildInitialized();
    ::DBHandler* handler = app.manager->DBHandler();
    ASSERT_NE(handler, nullptr);
    EXPECT_EQ(handler->Storages(), app.storages);
    EXPECT_TRUE(app.storages->IsLoaded());
    EXPECT_NE(Conditions::Checker::Context(), nullptr) << "the checker reads the player's data through the manager";

    EXPECT_FALSE(app.manager->Initialize()) << "every later call answers false at once";
    EXPECT_EQ(app.manager->DBHandler(), handler) << "and creates no second handler";
    EXPECT_TRUE(app.manager->IsInitialized());
}

TEST_F(AppDataManagerTest, FailedTablesLeaveEverythingUnloadedUntilALaterCallSucceeds) {
    App app = Build();
    // A null row is enough to make table validation fail. It is added after Build, when the
    // shipped rows are already loaded, and before Initialize, which does the validating.
    app.tables->Currency().list.push_back(nullptr);
    // Set beforehand so that the language step leaves a visible result even though the storages
    // are not loaded.
    engine::Localization::SetSelectedLocale("ko");

    EXPECT_FALSE(app.manager->Initialize()) << "a failed validation is no success";
    EXPECT_FALSE(app.manager->IsInitialized());
    EXPECT_FALSE(app.storages->IsLoaded());
    EXPECT_TRUE(app.storages->RegisteredStorages().empty());
    ASSERT_NE(app.manager->DBHandler(), nullptr);
    EXPECT_EQ(app.manager->DBHandler()->Storages(), nullptr) << "the handler is not bound";
    EXPECT_EQ(Conditions::Checker::Context(), nullptr);
    EXPECT_EQ(app.storages->Preferences().GetLanguageCode(), "ko") << "the language step still runs";

    // Nothing may be gained into, or written from, storages that never loaded.
    EXPECT_FALSE(app.manager->CollectManagedItem({Code::Currency, kCoinRow, 5}, CollectHow::Test));
    EXPECT_TRUE(Logged("AppDataManager::CollectManagedItem: the player's data is not initialised"));
    // Pause, resume and an explicit save are tried in turn. A write from any of them would put
    // empty records into the store, and the next start would take those for a real player.
    engine::Application::NotifyPause(true);
    engine::Application::NotifyPause(false);
    app.manager->Save(false);
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("Currency"));
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("Preferences"));

    // Taking the null row out again repairs the tables in place. The failed call has not used up
    // the single successful run, so the same manager can try again.
    app.tables->Currency().list.pop_back();
    EXPECT_TRUE(app.manager->Initialize()) << "a later call runs it all again";
    EXPECT_TRUE(app.manager->IsInitialized());
    EXPECT_TRUE(app.storages->IsLoaded());
    EXPECT_EQ(app.manager->DBHandler()->Storages(), app.storages);
    EXPECT_NE(Conditions::Checker::Context(), nullptr);
    // Exactly the start-up amount: the 5 coins refused while nothing was loaded were not kept back
    // and added later, which would have given 1005.
    EXPECT_EQ(Coins(app), 1000);
}

TEST_F(AppDataManagerTest, LanguageComesFromThePreferencesOrIsGivenToThem) {
    struct Case {
        const char* name;
        const char* stored; // the stored preferences' language; null for a new player
        const char* expectedPreference;
        const char* expectedLocale;
    };
    const std::vector<Case> cases{
        {"a new player stores the current locale", nullptr, "id-ID", "id-ID"},
        {"a stored language selects its locale", "zh-Hans", "zh-Hans", "zh-Hans"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without the reset, the manager of the previous round would still be the instance and the
        // new one would destroy itself as a copy. Choosing the memory store again then gives the
        // round a store without the last round's preferences.
        engine::Runtime::ResetAll();
        engine::PlayerPrefs::UseMemory();
        if (c.stored) {
            PreferencesStorage::StorageData stored;
            stored.languageCode = c.stored;
            // Has to be written before the App is initialised, because the preferences are read at
            // that point and not later.
            engine::PlayerPrefs::SetString("Preferences", engine::Json::ToJson(stored));
        }
        // Both rounds start from the same locale. The new player's preferences must take it over,
        // while the stored zh-Hans must replace it.
        engine::Localization::SetSelectedLocale("id-ID");
        App app = BuildInitialized();
        EXPECT_EQ(app.storages->Preferences().GetLanguageCode(), c.expectedPreference);
        EXPECT_EQ(engine::Localization::SelectedLocale(), c.expectedLocale);
    }
}

TEST_F(AppDataManagerTest, CurrencyItemsCarryTheTableRowIdNotTheCurrencyCode) {
    App app = Build();
    // A row whose id names no currency code, so a mix-up of id and code cannot pass.
    auto gemRow = std::make_shared<CurrencyTableUnit>();
    gemRow->code = Code::Currency;
    gemRow->id = 900;
    gemRow->currencyCode = CurrencyCode::Gem;
    // Added before Initialize so that the row passes the same validation as the shipped rows. The
    // gem now has two rows, ids 101 and 900, that lead to one amount.
    app.tables->Currency().list.push_back(gemRow);
    ASSERT_TRUE(app.manager->Initialize());

    std::vector<std::int64_t> collected;
    // Keeps just the latest event as code, new total and gain. For the gain of 7 on 10 gems that
    // is 101, 17 and 7, so a row id passed on as a code would show up as 900.
    CurrencyStorage::OnCollectCurrency.Subscribe([&](CurrencyCode code, std::int64_t total, std::int64_t gain) {
        collected = {static_cast<int>(code), total, gain};
    });

    EXPECT_TRUE(app.manager->CollectManagedItem(Code::Currency, 900, 7, CollectHow::Test));
    EXPECT_EQ(app.storages->Currency().GetAmount(CurrencyCode::Gem), 17);
    EXPECT_EQ(collected, (std::vector<std::int64_t>{101, 17, 7}));
    // An entry under 900 would mean that the row id had been stored as if it were a currency code.
    EXPECT_EQ(app.storages->Currency().GetItem(static_cast<CurrencyCode>(900)), nullptr);
    EXPECT_EQ(app.manager->GetCollectedAmount(Code::Currency, 900), 17);
    EXPECT_EQ(app.manager->GetCollectedAmount(Code::Currency, kGemRow), 17) << "both rows name the gem";
    EXPECT_EQ(app.manager->GetCurrencyCode(900), CurrencyCode::Gem);

    EXPECT_TRUE(app.manager->ConsumeManagedItem(Code::Currency, 900, 17, ConsumeWhere::None))
        << "spending exactly what is held succeeds";
    EXPECT_EQ(app.manager->GetCollectedAmount(Code::Currency, 900), 0);

    // A row id without a row would otherwise create an entry of no currency.
    EXPECT_FALSE(app.manager->CollectManagedItem(Code::Currency, 555, 3, CollectHow::Test));
    EXPECT_TRUE(Logged("AppDataManager::CollectManagedItem: the currency table has no row with this id"));
    EXPECT_EQ(app.storages->Currency().GetItem(CurrencyCode::None), nullptr);
    // The two entries are the start-up coin and gem. The gem's entry remains although its amount
    // is now 0, and neither row 900 nor the unknown row 555 has added another.
    EXPECT_EQ(app.storages->Currency().Data().currencies.size(), 2u);
}

// A refusal must leave no trace: no changed amount, no storage marked for saving, and a log line
// only where the request itself was wrong and not merely more than the player holds.
TEST_F(AppDataManagerTest, RefusedGainsAndSpendsChangeNothing) {
    struct Case {
        const char* name;
        std::function<bool(AppDataManager&)> call;
        const char* logged; // null: refused without a log line
    };
    // The coin spend of 1001 is just one above the 1000 held, so it tests the limit itself.
    // Consumable 800101 and product 200101 are not held at all, so there a spend of 1 is already
    // too much.
    const std::vector<Case> cases{
        {"negative experience",
         [](AppDataManager& m) { return m.CollectManagedItem(Code::Exp, 0, -5, CollectHow::Test); },
         "AppDataManager::CollectManagedItem: a negative amount is refused. code=Exp, id=0, amount=-5"},
        {"negative currency gain",
         [](AppDataManager& m) { return m.CollectManagedItem(Code::Currency, kCoinRow, -5, CollectHow::Test); },
         "AppDataManager::CollectManagedItem: a negative amount is refused. code=Currency, id=1, amount=-5"},
        {"negative currency spend",
         [](AppDataManager& m) { return m.ConsumeManagedItem(Code::Currency, kCoinRow, -1, ConsumeWhere::None); },
         "AppDataManager::ConsumeManagedItem: a negative amount is refused. code=Currency, id=1, amount=-1"},
        {"a spend beyond the amount held",
         [](AppDataManager& m) { return m.ConsumeManagedItem(Code::Currency, kCoinRow, 1001, ConsumeWhere::None); },
         nullptr},
        {"an animal is no gain of this door",
         [](AppDataManager& m) {
             return m.CollectManagedItem({Code::Animal, 701001, 1}, CollectHow::Test);
         },
         "AppDataManager::CollectManagedItem: 획득 불가능 아이템. code=Animal, id=701001, amount=1"},
        {"a visitor is no gain of this door",
         [](AppDataManager& m) {
             return m.CollectManagedItem({Code::Visitor, 601001, 1}, CollectHow::Test);
         },
         "AppDataManager::CollectManagedItem: 획득 불가능 아이템. code=Visitor, id=601001, amount=1"},
        {"experience is never spent",
         [](AppDataManager& m) {
             return m.ConsumeManagedItem({Code::Exp, 0, 1}, ConsumeWhere::None);
         },
         "AppDataManager::ConsumeManagedItem: 소모가 불가능한 아이템. code=Exp, id=0"},
        {"a facility without a row has no slot to stand in",
         [](AppDataManager& m) {
             return m.CollectManagedItem({Code::Facility, 399999, 1}, CollectHow::Test);
         },
         "AppDataManager::CollectManagedItem: the facility table has no row with this id; nothing changes. "
         "code=Facility, id=399999, amount=1"},
        {"a consumable spend beyond the amount held",
         [](AppDataManager& m) { return m.ConsumeManagedItem(Code::Consumables, 800101, 1, ConsumeWhere::None); },
         nullptr},
        {"a product spend beyond the amount held",
         [](AppDataManager& m) { return m.ConsumeManagedItem(Code::AreaProduct, 200101, 1, ConsumeWhere::None); },
         nullptr},
    };

    App app = BuildInitialized();
    // Initialising a new player leaves records waiting to be saved. Saving first clears those
    // flags, so a dirty storage seen in the loop can only come from the refused call.
    app.manager->Save(false);
    ASSERT_FALSE(AnyStorageDirty(app));
    // The cases share one App, so the fixed totals of 1000 coins and 0 experience also catch a
    // change left behind by an earlier case.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each case, so the expected line must come from this call, and a silent
        // refusal can be checked as an empty log.
        logLines.clear();
        EXPECT_FALSE(c.call(*app.manager));
        EXPECT_FALSE(AnyStorageDirty(app));
        EXPECT_EQ(Coins(app), 1000);
        EXPECT_EQ(app.storages->User().Exp(), 0);
        if (c.logged)
            EXPECT_TRUE(Logged(c.logged));
        else
            EXPECT_TRUE(logLines.empty());
    }
}

// What a refused exchange took comes back without a gain: the amount and its update, but no collect event.
TEST_F(AppDataManagerTest, AGiveBackRestoresTheAmountWithoutACollectEvent) {
    App app = BuildInitialized();
    // The product has to be unlocked before its amount can rise. Both steps come before the
    // listeners are attached, so the 2 pieces held at the start are not counted as events.
    ASSERT_TRUE(app.storages->AreaProduct().AddItem(200101, CollectHow::Test));
    app.storages->AreaProduct().IncreaseAmount(200101, 2, CollectHow::Harvest);
    int collects = 0;
    int updates = 0;
    // Declared after the two counters and therefore destroyed before them, because the callbacks
    // hold references to both.
    std::vector<engine::Subscription> heard;
    heard.emplace_back(CurrencyStorage::OnCollectCurrency,
                       [&](CurrencyCode, std::int64_t, std::int64_t) { ++collects; });
    heard.emplace_back(ConsumablesStorage::OnCollectConsumables,
                       [&](std::int32_t, std::int64_t, std::int64_t, CollectHow) { ++collects; });
    heard.emplace_back(AreaProductStorage::OnCollect, [&](int) { ++collects; });
    heard.emplace_back(AreaProductStorage::OnHarvest, [&](int, std::int64_t, std::int64_t) { ++collects; });
    heard.emplace_back(CurrencyStorage::OnUpdateCurrency, [&](CurrencyCode, std::int64_t, std::int64_t) { ++updates; });
    heard.emplace_back(ConsumablesStorage::OnUpdateConsumables,
                       [&](std::int32_t, std::int64_t, std::int64_t) { ++updates; });
    heard.emplace_back(AreaProductStorage::OnUpdate, [&](int, std::int64_t, std::int64_t) { ++updates; });

    struct Case {
        Managed::Item item;
        bool accepted;
        std::int64_t heldAfter;
    };
    // Order matters, since the cases share one App. Coins go from 1000 to 1040 in the first case,
    // and the refused -5 later must still find 1040. The product goes from the 2 held to 7, and
    // the consumable from 0 to 3.
    const std::vector<Case> cases{
        {{Code::Currency, kCoinRow, 40}, true, 1040},
        {{Code::Consumables, 800101, 3}, true, 3},
        {{Code::AreaProduct, 200101, 5}, true, 7},
        {{Code::AreaProduct, 200102, 5}, false, 0}, // locked: nothing was taken from it
        {{Code::Currency, 999, 5}, false, 0},       // no such currency row
        {{Code::Currency, kCoinRow, -5}, false, 1040},
        {{Code::Facility, 300101, 1}, false, 0}, // never spent, so never given back
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(Managed::CodeName(c.item.code)) + " " + std::to_string(c.item.id));
        // Updates are compared per case and must rise by exactly one when accepted and not at all
        // when refused, so a doubled notification fails as well as a missing one.
        const int updatesBefore = updates;
        EXPECT_EQ(app.manager->GiveBackManagedItem(c.item, CollectHow::BuyAtPlazaShop), c.accepted);
        EXPECT_EQ(app.manager->GetCollectedAmount(c.item.code, c.item.id), c.heldAfter);
        EXPECT_EQ(updates - updatesBefore, c.accepted ? 1 : 0) << "views hear the amount change";
    }
    // Checked once at the end, over the accepted and the refused cases together.
    EXPECT_EQ(collects, 0);
}

TEST_F(AppDataManagerTest, AmountsHeldAndTableRows) {
    App app = BuildInitialized();
    // The return value is the new total and not the gain: 40 first, then 42 after a further 2. The
    // table below relies on that 42.
    EXPECT_EQ(app.manager->IncreaseExp(40, CollectHow::Test), 40);
    EXPECT_EQ(app.manager->IncreaseExp(2, CollectHow::Test), 42);

    struct Case {
        Code code;
        int id;
        std::int64_t expected;
        const char* logged;
    };
    // An unknown row, None and Area answer 0 in silence. Only a number outside the handled codes,
    // here 999, is logged, and it still answers 0 instead of failing.
    const std::vector<Case> cases{
        {Code::Exp, 0, 42, nullptr},
        {Code::Currency, kCoinRow, 1000, nullptr},
        {Code::Currency, 555, 0, nullptr},
        {Code::None, 0, 0, nullptr},
        {Code::Area, 1, 0, nullptr},
        {static_cast<Code>(999), 1, 0, "GetCollectedAmount:: 999 is Undefined case."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.code));
        logLines.clear();
        EXPECT_EQ(app.manager->GetCollectedAmount(c.code, c.id), c.expected);
        if (c.logged)
            EXPECT_TRUE(Logged(c.logged));
        else
            EXPECT_TRUE(logLines.empty());
    }

    // Experience has a single row held by the table container, so the comparison is by address:
    // the manager must hand out that very object and not a copy.
    EXPECT_EQ(app.manager->GetManagedTableUnit(Code::Exp, 0), &app.tables->ExpTableUnit());
    const ManagedTableUnit* coinRow = app.manager->GetManagedTableUnit(Code::Currency, kCoinRow);
    ASSERT_NE(coinRow, nullptr);
    EXPECT_EQ(coinRow->id, kCoinRow);
    // Both lookups give null, but for different reasons: currency 555 is a missing row of a
    // supported kind, whereas Area is a kind this lookup does not handle, which it also logs.
    EXPECT_EQ(app.manager->GetManagedTableUnit(Code::Currency, 555), nullptr);
    EXPECT_EQ(app.manager->GetManagedTableUnit(Code::Area, 1), nullptr);
    EXPECT_TRUE(Logged("AppDataManager::GetManagedTableUnit: 작업 해야 함. code=Area, id=1"));

    ASSERT_NE(app.manager->GetCurrencyTableUnit(CurrencyCode::Gem), nullptr);
    EXPECT_EQ(app.manager->GetCurrencyTableUnit(CurrencyCode::Gem)->id, kGemRow);
    EXPECT_EQ(app.manager->GetCurrencyCode(3), CurrencyCode::Shell);
    EXPECT_EQ(app.manager->GetCurrencyCode(555), CurrencyCode::None);
    EXPECT_EQ(app.manager->GetConsumablesCode(800201), Managed::ConsumablesCode::FishingLine);

    const auto& staffRows = app.tables->Staff().GetList();
    ASSERT_FALSE(staffRows.empty());
    // Taken from the loaded table so that no staff id is fixed here. The three checks go round in
    // a circle, from code to row, from code to id and from id back to code.
    const auto& staffRow = staffRows.back();
    EXPECT_EQ(app.manager->GetStaffTableUnit(staffRow->staffCode), staffRow);
    EXPECT_EQ(app.manager->GetStaffID(staffRow->staffCode), staffRow->id);
    EXPECT_EQ(app.manager->GetStaffCode(staffRow->id), staffRow->staffCode);

    // Nothing of a kind is held yet: the kind's last row with 0; a kind without rows gives none.
    const auto lines = app.tables->Consumables().GetList(Managed::ConsumablesCode::FishingLine);
    // Both the list and its content are checked before the last row is read, since a kind without
    // rows may give no list or an empty one.
    ASSERT_TRUE(lines && !lines->empty());
    const auto [lineRow, lineAmount] = app.manager->GetConsumablesData(Managed::ConsumablesCode::FishingLine);
    EXPECT_EQ(lineRow, lines->back());
    EXPECT_EQ(lineAmount, 0);
    const auto [noRow, noAmount] = app.manager->GetConsumablesData(Managed::ConsumablesCode::None);
    EXPECT_EQ(noRow, nullptr);
    EXPECT_EQ(noAmount, 0);
}

TEST_F(AppDataManagerTest, OwnedKindsRouteToTheirStoragesAndFollowTheVisit) {
    App app = BuildInitialized();
    struct Case {
        Code code;
        int id;
        std::int64_t amount;
    };
    // One shipped id for each kind. Every kind is asked, gained, asked again and gained a second
    // time, so a kind routed to the wrong storage fails at the second question.
    const std::vector<Case> owned{
        {Code::AreaProduct, 200101, 1}, {Code::Facility, 300101, 1},   {Code::Staff, 401001, 1},
        {Code::StaffDress, 402001, 1},  {Code::StaffStory, 403001, 1}, {Code::VisitorStory, 602001, 1},
    };
    for (const Case& c : owned) {
        SCOPED_TRACE(Managed::CodeName(c.code));
        EXPECT_EQ(app.manager->GetCollectedAmount(c.code, c.id), 0);
        EXPECT_TRUE(app.manager->CollectManagedItem({c.code, c.id, c.amount}, CollectHow::Test));
        EXPECT_EQ(app.manager->GetCollectedAmount(c.code, c.id), c.code == Code::AreaProduct ? 0 : 1)
            << "an unlocked product holds nothing until it is made";
        EXPECT_FALSE(app.manager->CollectManagedItem({c.code, c.id, c.amount}, CollectHow::Test))
            << "what is owned is not gained twice";
    }
    // The gain request carries only the facility's id, so slot 101 can only have come from the
    // facility's table row.
    EXPECT_EQ(app.storages->Facility().GetFacilityState(FacilityLayout::Code(101), 300101), std::make_pair(true, true))
        << "the facility stands in the slot its row names";

    // Consumables count; a gain of 0 on one not held creates it with 0 and reports false.
    EXPECT_FALSE(app.manager->CollectManagedItem({Code::Consumables, 800102, 0}, CollectHow::Test));
    // Uses another id than the gain of 0 above, so the count of 3 starts from a consumable not yet
    // held. Spending the same 3 brings it to exactly 0.
    EXPECT_TRUE(app.manager->CollectManagedItem({Code::Consumables, 800101, 3}, CollectHow::Test));
    EXPECT_EQ(app.manager->GetCollectedAmount(Code::Consumables, 800101), 3);
    EXPECT_TRUE(app.manager->ConsumeManagedItem({Code::Consumables, 800101, 3}, ConsumeWhere::None));
    EXPECT_EQ(app.manager->GetCollectedAmount(Code::Consumables, 800101), 0);

    // The loop above unlocked this product with nothing in stock. The 5 added here are spent in
    // one go, after which a spend of 1 is refused, though the product stays unlocked.
    app.storages->AreaProduct().IncreaseAmount(200101, 5, CollectHow::Test);
    EXPECT_TRUE(app.manager->ConsumeManagedItem({Code::AreaProduct, 200101, 5}, ConsumeWhere::None));
    EXPECT_FALSE(app.manager->ConsumeManagedItem({Code::AreaProduct, 200101, 1}, ConsumeWhere::None));

    // Owned-or-not answers for the kinds that only have their own gain operations.
    app.storages->Visitor().AddItem(601001, CollectHow::Test);
    app.storages->Animal().AddItem(701001, CollectHow::Test);
    EXPECT_EQ(app.manager->GetCollectedAmount(Code::Visitor, 601001), 1);
    EXPECT_EQ(app.manager->GetCollectedAmount(Code::Animal, 701001), 1);
    // This animal was never added, so the answer depends on the id and not on whether some animal
    // is owned.
    EXPECT_EQ(app.manager->GetCollectedAmount(Code::Animal, 701002), 0);

    // While visiting, facilities and staff are the friend's: nothing of the player's shows, and gains land there.
    app.manager->SetVisitMode(true);
    EXPECT_EQ(app.manager->GetCollectedAmount(Code::Facility, 300101), 0);
    EXPECT_EQ(app.manager->GetCollectedAmount(Code::Staff, 401001), 0);
    // A different staff id than the player's own, so the checks after the visit can tell the two
    // sides apart: 401002 must be absent and 401001 still owned.
    EXPECT_TRUE(app.manager->CollectManagedItem({Code::Staff, 401002, 1}, CollectHow::Test));
    app.manager->SetVisitMode(false);
    EXPECT_EQ(app.manager->GetCollectedAmount(Code::Staff, 401002), 0);
    EXPECT_EQ(app.manager->GetCollectedAmount(Code::Staff, 401001), 1);

    // The unlock checker asks the world storage which areas are open.
    Conditions::Data needs;
    // Switches on this one condition; the list of areas is filled in separately.
    needs.checkOpenedArea = true;
    needs.openedAreaCodes = {Managed::AreaCode::FlowerShop};
    // Compared with the world storage and not with a fixed answer, so the check holds whether or
    // not this area is open at the start.
    EXPECT_EQ(Conditions::Checker::CheckConditions(needs).first,
              app.storages->World().IsOpenedArea(Managed::AreaCode::FlowerShop));
    needs.openedAreaCodes = {Managed::AreaCode::Farm};
    EXPECT_FALSE(Conditions::Checker::CheckConditions(needs).first);
    // The same condition data turns from false to true after the area opens, which shows that the
    // checker reads the storage at each call and keeps no earlier answer.
    app.storages->World().OpenArea(Managed::AreaCode::Farm);
    EXPECT_TRUE(Conditions::Checker::CheckConditions(needs).first);
}

TEST_F(AppDataManagerTest, BundlesAndConditionsGoThroughTheManager) {
    App app = BuildInitialized();

    BundleItem bundle;
    // The refused animal stands in the middle on purpose for the coins behind it: they arrive only
    // if the bundle carries on after a refusal.
    bundle.items = {{Code::Exp, 0, 30}, {Code::Animal, 701001, 1}, {Code::Currency, kCoinRow, 500}};
    EXPECT_FALSE(bundle.Apply(CollectHow::BuyAtStore, *app.manager)) << "the animal is refused";
    EXPECT_EQ(app.storages->User().Exp(), 30) << "the rest is granted all the same";
    EXPECT_EQ(Coins(app), 1500);

    ASSERT_NE(Conditions::Checker::Context(), nullptr);
    Conditions::Data needs;
    needs.checkMoreExp = true;
    // Both thresholds lie one above what is held, 31 against 30 experience and 1501 against 1500
    // coins. Gaining one of each reaches them exactly, so equality has to satisfy both conditions.
    needs.moreExp = 31;
    needs.checkItemAmount = true;
    needs.itemAmounts = {{Code::Currency, kCoinRow, 1501}};
    EXPECT_FALSE(Conditions::Checker::CheckConditions(needs).first);
    EXPECT_TRUE(app.manager->CollectManagedItem({Code::Exp, 0, 1}, CollectHow::Test));
    EXPECT_TRUE(app.manager->CollectManagedItem({Code::Currency, kCoinRow, 1}, CollectHow::Test));
    const auto [satisfied, reasons] = Conditions::Checker::CheckConditions(needs);
    EXPECT_TRUE(satisfied) << reasons;

    // Destroys the whole object at once, so no step is needed before the checks. The settings,
    // tables and storages sit on the same object and go with it, which makes the pointers in this
    // App unusable from here on.
    engine::Object::DestroyImmediate(&app.manager->gameObject());
    EXPECT_EQ(Conditions::Checker::Context(), nullptr) << "no checker keeps a destroyed manager's context";
    EXPECT_EQ(AppDataManager::Instance(), nullptr);
}

// Follows the timing of a ten second automatic save across a pause. Each of the three writes is
// told apart by one more coin: 1001 at the pause, 1002 at the automatic save, 1003 at the quit.
TEST_F(AppDataManagerTest, PauseAndQuitWriteLocallyWithoutRestartingTheAutoSave) {
    App app = BuildInitialized(10.0f);
    // The ten seconds are counted from here.
    app.manager->BeginAutoSave();
    const Seconds frame{0.1};

    engine::Runtime::RunFor(Seconds(6.0), frame);
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("Currency"));
    // Gives the pause something new to write; the stored amount then shows that the save included
    // this latest change.
    EXPECT_TRUE(app.manager->CollectManagedItem(Code::Currency, kCoinRow, 1, CollectHow::Test));
    engine::Application::NotifyPause(true);
    EXPECT_EQ(StoredCoins(), 1001) << "written at the pause";
    EXPECT_FALSE(engine::PlayerPrefs::HasPendingChanges()) << "and committed before the process may end";
    EXPECT_TRUE(app.manager->DBHandler()->PendingUploadTypes().HasValue(
        StorageContainer::Bit(StorageContainer::Type::Currency)))
        << "pending even without a session: the next login uploads it";
    EXPECT_FALSE(AnyStorageDirty(app));
    engine::Application::NotifyPause(false);

    EXPECT_TRUE(app.manager->CollectManagedItem(Code::Currency, kCoinRow, 1, CollectHow::Test));
    // Brings the clock to 9.9 seconds, just short of the save, and the next 0.2 to 10.1, just past
    // it. Had the pause restarted the countdown, the save would not be due until about 16 seconds.
    engine::Runtime::RunFor(Seconds(3.9), frame);
    EXPECT_EQ(StoredCoins(), 1001) << "the countdown still runs from its start";
    engine::Runtime::RunFor(Seconds(0.2), frame);
    EXPECT_EQ(StoredCoins(), 1002) << "the automatic save came ten seconds after its start, not after the pause";

    EXPECT_TRUE(
        app.manager->DBHandler()->PendingUploadTypes().HasValue(StorageContainer::Bit(StorageContainer::Type::User)));

    EXPECT_TRUE(app.manager->CollectManagedItem(Code::Currency, kCoinRow, 1, CollectHow::Test));
    engine::Application::NotifyQuitting();
    EXPECT_EQ(StoredCoins(), 1003) << "written at the quit";
}

TEST_F(AppDataManagerTest, SessionFlagsAndServerLoadsWithoutAServer) {
    // Left uninitialised at first, because the session flags must already have usable answers
    // before Initialize, and so must a request to load from the database.
    App app = Build();
    EXPECT_FALSE(app.manager->IsServerLogined());
    EXPECT_TRUE(app.manager->IsGuestLogin());
    EXPECT_FALSE(app.manager->IsVisitMode());
    EXPECT_EQ(app.manager->HostUserID(), "");

    struct Round {
        int round;
        bool first;
    };
    // Rounds 0 and 1 both count as the first play scene; from round 2 on the answer here is false.
    for (const Round r : std::vector<Round>{{0, true}, {1, true}, {2, false}}) {
        SCOPED_TRACE(r.round);
        app.manager->SetPlaySceneRound(r.round);
        EXPECT_EQ(app.manager->IsFirstPlayScene(), r.first);
    }

    DBInitialInfo info;
    info.coupon.playstore = {"1.0.0"};
    app.manager->SetAppStartInformation(info);
    EXPECT_FALSE(app.manager->IsActiveCoupon("playstore"));

    // Collects the answers of three loads: one before Initialize, one for the player and one for a
    // host. They are compared without a step in between, so each callback must have run exactly
    // once before its call returned.
    std::vector<bool> answers;
    app.manager->GetDataFromDB("user-1", [&](bool ok) { answers.push_back(ok); });
    EXPECT_TRUE(Logged("AppDataManager::GetDataFromDB: there is no database handler before Initialize"));
    ASSERT_TRUE(app.manager->Initialize());
    // Moves the coins away from the default, so a failed load that reset the player would show
    // 1000 instead of 1005.
    EXPECT_TRUE(app.manager->CollectManagedItem(Code::Currency, kCoinRow, 5, CollectHow::Test));
    app.manager->GetDataFromDB("user-1", [&](bool ok) { answers.push_back(ok); });
    app.manager->GetHostDataFromDB("friend-1", [&](bool ok) { answers.push_back(ok); });
    EXPECT_EQ(answers, (std::vector<bool>{false, false, false}));
    EXPECT_EQ(Coins(app), 1005) << "a load without a server keeps the local data";
}

} // namespace
