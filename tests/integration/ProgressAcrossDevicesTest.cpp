/*
 * Plays the same account through quits, restarts and a second device, and checks which copy of the
 * progress survives a login and load. A device is a preferences file: OpenDevice selects it,
 * BuildGame reads its saves, and QuitDevice commits and closes it before another is opened. The
 * two tests cover the two outcomes of unsent progress: it is uploaded when no other device has
 * written since, and it gives way to the server's copy, with a local copy kept aside, when one
 * has.
 */
#include "IntegrationFixture.h"

#include "engine/time/Application.h"
#include "engine/time/WallClock.h"
#include "game/data/storages/AsideCopy.h"

#include "vantor/Managed/Code.h"
#include "vantor/Managed/CollectHow.h"
#include "vantor/Managed/CurrencyCode.h"

#include <cstdint>
#include <string>
#include <vector>

namespace {

using Managed::Code;
using Managed::CollectHow;
using Managed::CurrencyCode;

constexpr int kCoinCurrency = 1;

// A device whose saves outlive a restart: its preferences live in a file of its own, closed and opened again as the
// game would be quit and started.
class ProgressAcrossDevicesTest : public IntegrationTest {
protected:
    // The runtime is reset before the store is opened, so a device starts from its file and not
    // from the previous one's state. Opening the same name again brings back the same saves.
    void OpenDevice(const std::string& name) {
        engine::Runtime::ResetAll();
        const auto report = engine::PlayerPrefs::Open((folder / (name + ".prefs")).string());
        (void)report;
    }
    // The game ends: everything written is committed and the store closed.
    static void QuitDevice() {
        // The store is closed last, so that whatever is written on the quit notification or during
        // the shutdown still finds it open.
        engine::Application::NotifyQuitting();
        engine::Runtime::Shutdown();
        ASSERT_TRUE(engine::PlayerPrefs::Close());
    }
    // A device that cannot reach the server: every request fails at once.
    static void GoOffline(Game& game) { game.connector->SetSettings(true, "", "http://127.0.0.1:1/api/v1"); }

    static std::int64_t Coins(const Game& game) { return game.storages->Currency().GetAmount(CurrencyCode::Coin); }

    // The copies of a storage's record kept aside for a reason, stamped within [from, to] (Unix seconds).
    static std::vector<std::string> KeptAside(const std::string& key, const char* reason, std::int64_t from,
                                              std::int64_t to) {
        // Finds the copies by trying every key they could have, one stamp per second: a window
        // from 100 to 102 tries three stamps. Further copies within one second carry the suffixes
        // "-2", "-3" and so on, and the search for them stops at the first gap. The work grows
        // with the window, so keep it to the length of a test.
        std::vector<std::string> keys;
        for (std::int64_t second = from; second <= to; ++second) {
            const std::string base = key + "." + reason + "." + AsideCopy::UtcStamp(second);
            if (engine::PlayerPrefs::HasKey(base))
                keys.push_back(base);
            for (int copy = 2; engine::PlayerPrefs::HasKey(base + "-" + std::to_string(copy)); ++copy)
                keys.push_back(base + "-" + std::to_string(copy));
        }
        return keys;
    }

    // A test may end with its device open or already closed, so the result of Close is not checked
    // here, unlike in QuitDevice.
    void TearDown() override {
        engine::Runtime::Shutdown();
        engine::PlayerPrefs::Close();
        IntegrationTest::TearDown();
    }
};

TEST_F(ProgressAcrossDevicesTest, OfflinePlayThenARestartAndALoginKeepsTheOfflineProgress) {
    // Taken before anything is saved, so the search for kept copies at the end spans the whole
    // test.
    const std::int64_t started = engine::WallClock::NowUnixSeconds();
    std::int64_t confirmedCoins = 0;
    OpenDevice("phone");
    {
        // The inner scope destroys this game before the device is opened again; the one built
        // later can only know what was stored.
        Game game = BuildGame();
        ASSERT_TRUE(SignUp(game, "Petal"));
        ASSERT_TRUE(game.manager->CollectManagedItem(Code::Currency, kCoinCurrency, 100, CollectHow::Test));
        SaveAndSettle(game);
        ASSERT_TRUE(game.Handler().PendingUploadTypes().IsClear());
        // Later amounts are measured against this one, so the test does not depend on what a new
        // account starts with.
        confirmedCoins = Coins(game);

        // The server goes away; the player goes on playing and the game saves.
        ASSERT_TRUE(server.Stop());
        // Coins belong to the Currency record and experience to User, so two records change while
        // the server is away.
        ASSERT_TRUE(game.manager->CollectManagedItem(Code::Currency, kCoinCurrency, 500, CollectHow::Test));
        ASSERT_TRUE(game.manager->CollectManagedItem(Code::Exp, 0, 30, CollectHow::Test));
        SaveAndSettle(game);
        EXPECT_TRUE(Logged("DBHandler::SaveDataToDB: DB 쓰기 실패."));
        ASSERT_TRUE(
            game.Handler().PendingUploadTypes().HasValue(StorageContainer::Bit(StorageContainer::Type::Currency)));
        QuitDevice();
    }

    ASSERT_TRUE(server.Start(dbPath)) << server.Error();
    OpenDevice("phone");
    Game game = BuildGame();
    // Read before the login, so these values can only come from the device's own saves.
    const std::int64_t offlineCoins = Coins(game);
    const std::int64_t offlineExp = game.storages->User().Exp();
    const std::string offlineCurrency = game.storages->Currency().ToJson();
    ASSERT_EQ(offlineCoins, confirmedCoins + 500) << "the offline gain was saved on the device";
    ASSERT_TRUE(LogIn(game));
    ASSERT_EQ(Load(game), std::optional<bool>(true));

    // Had the load fetched the server's copy before the pending upload went out, the amount would
    // be back at confirmedCoins, 500 lower.
    EXPECT_EQ(Coins(game), offlineCoins) << "the login's load did not bring back the server's older copy";
    EXPECT_EQ(game.storages->User().Exp(), offlineExp);
    const std::map<std::string, std::string> stored = ServerDocuments(game.token);
    // Parsing and dumping again removes differences in spacing, so only the content is compared
    // with the server's text.
    EXPECT_EQ(stored.at("Currency"), Json::parse(offlineCurrency).dump()) << "uploaded before the load";
    EXPECT_EQ(stored.at("User"), Json::parse(game.storages->User().ToJson()).dump());
    EXPECT_TRUE(game.Handler().PendingUploadTypes().IsClear());
    EXPECT_TRUE(KeptAside("Currency", "conflict", started, engine::WallClock::NowUnixSeconds()).empty())
        << "no other device wrote: nothing to keep aside";
}

// With c confirmed coins, the first device ends at c + 20 unsent and the second uploads c + 300.
// The first must then load c + 300: the records are not merged into c + 320, and the c + 20 copy
// survives only under its aside key.
TEST_F(ProgressAcrossDevicesTest, TwoDevicesTheSecondsNewerProgressWinsAndTheFirstsIsKeptAside) {
    std::string account;
    std::int64_t confirmedCoins = 0;
    std::string firstDevicesCurrency;
    OpenDevice("first");
    {
        Game first = BuildGame();
        ASSERT_TRUE(SignUp(first, "Petal", "device-A"));
        ASSERT_TRUE(first.manager->CollectManagedItem(Code::Currency, kCoinCurrency, 100, CollectHow::Test));
        SaveAndSettle(first);
        confirmedCoins = Coins(first);
        // Offline on the first phone: its next gain stays on it.
        GoOffline(first);
        // Only this game's connector is cut off. The server keeps running, because the second
        // device needs it next.
        ASSERT_TRUE(first.manager->CollectManagedItem(Code::Currency, kCoinCurrency, 20, CollectHow::Test));
        SaveAndSettle(first);
        ASSERT_TRUE(
            first.Handler().PendingUploadTypes().HasValue(StorageContainer::Bit(StorageContainer::Type::Currency)));
        firstDevicesCurrency = first.storages->Currency().ToJson();
        // The stored platform login is what makes the second device the same account; it is
        // carried over as a plain preference.
        account = engine::PlayerPrefs::GetString(std::string(Services::PlatformLogin::PrefsKey));
        QuitDevice();
    }

    // The second phone signs in with the same account, loads what the server has and plays on.
    std::int64_t secondsCoins = 0;
    std::string secondsCurrency;
    OpenDevice("second");
    {
        // Must be in the store before the game logs in, or the login would not be for the first
        // device's account.
        engine::PlayerPrefs::SetString(std::string(Services::PlatformLogin::PrefsKey), account);
        Game second = BuildGame();
        ASSERT_TRUE(LogIn(second, "device-B"));
        ASSERT_EQ(Load(second), std::optional<bool>(true));
        // The second device sees the confirmed amount only; the 20 coins gained offline never
        // reached the server.
        ASSERT_EQ(Coins(second), confirmedCoins);
        ASSERT_TRUE(second.manager->CollectManagedItem(Code::Currency, kCoinCurrency, 300, CollectHow::Test));
        SaveAndSettle(second);
        ASSERT_TRUE(second.Handler().PendingUploadTypes().IsClear());
        secondsCoins = Coins(second);
        secondsCurrency = Json::parse(second.storages->Currency().ToJson()).dump();
        QuitDevice();
    }

    // The first phone comes back: its own gain is older than the second phone's progress.
    OpenDevice("first");
    Game first = BuildGame();
    // Makes sure the unsent gain survived the quit, since without it there would be no conflict to
    // settle.
    ASSERT_EQ(first.storages->Currency().ToJson(), firstDevicesCurrency);
    ASSERT_TRUE(LogIn(first, "device-A"));
    // The window opens after the login and closes right after the load, so the copy found in it is
    // the one the load set aside. Stamps have whole seconds, hence both ends are included.
    const std::int64_t loginAt = engine::WallClock::NowUnixSeconds();
    ASSERT_EQ(Load(first), std::optional<bool>(true));
    const std::int64_t loadedAt = engine::WallClock::NowUnixSeconds();

    EXPECT_EQ(Coins(first), secondsCoins) << "the second phone's newer progress wins";
    EXPECT_EQ(ServerDocuments(first.token).at("Currency"), secondsCurrency) << "and is not overwritten";
    const std::vector<std::string> aside = KeptAside("Currency", "conflict", loginAt, loadedAt);
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(engine::PlayerPrefs::GetString(aside.front()), firstDevicesCurrency) << "the first phone's is kept";
    EXPECT_TRUE(Logged("DBHandler::LoadDataFromDB: Currency was saved on another device since this one last "
                       "uploaded it; the server's copy is loaded and this device's is kept as \"" +
                       aside.front() + "\""));
    // The conflict also settles the pending upload: the older record must not be sent later over
    // the newer one.
    EXPECT_TRUE(first.Handler().PendingUploadTypes().IsClear());

    // From here on the first phone's uploads are current again: its next gain is stored.
    ASSERT_TRUE(first.manager->CollectManagedItem(Code::Currency, kCoinCurrency, 1, CollectHow::Test));
    SaveAndSettle(first);
    EXPECT_TRUE(first.Handler().PendingUploadTypes().IsClear());
    EXPECT_EQ(ServerDocuments(first.token).at("Currency"), Json::parse(first.storages->Currency().ToJson()).dump());
    // Still one copy: the new save was accepted as an ordinary upload and raised no second
    // conflict.
    EXPECT_EQ(KeptAside("Currency", "conflict", loginAt, engine::WallClock::NowUnixSeconds()).size(), 1u);
}

} // namespace
