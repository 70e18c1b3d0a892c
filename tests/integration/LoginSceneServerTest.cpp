/*
 * Drives the login scene from the provider panel to the nickname panel and on to the play scene,
 * and checks the states it passes, the popups it shows and what the server answered. A scene test
 * builds its driver in StartScene, clicks the first provider, then alternates waits
 * (RunUntilState, RunUntilOpen, RunUntil) with input, and the checks after a wait count on that
 * wait having succeeded. Two tests replace the real server with a loopback peer whose handler
 * picks its reply by the end of the request path. The last test runs no scene and compares two
 * nickname checks over one table.
 */
#include "IntegrationFixture.h"
#include "data/LoopbackHttpServer.h"
#include "scenes/LoginSceneDriver.h"

#include "game/scenes/RunObjects.h"
#include "game/scenes/login/PlatformLoginService.h"
#include "game/tables/BannedWordTable.h"
#include "game/tables/TableContainer.h"
#include "game/tables/shared/AppStartingInformation.h"
#include "server/NicknameRules.h"

#include "engine/time/Application.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <string>
#include <vector>

namespace {

using State = LoginSceneMain::State;
using Services::PlatformLogin;

// The login scene against the real petaltown-server, and against a scripted peer for the answers the real server
// cannot be made to give.
class LoginSceneServerTest : public IntegrationTest {
protected:
    void TearDown() override {
        // Released before the base class tears down; as a member of the fixture the driver would
        // otherwise live until the fixture's destructor, after the base TearDown has run.
        driver.reset();
        IntegrationTest::TearDown();
    }

    // A fresh login scene logging in to `apiRoot`.
    void StartScene(const std::string& apiRoot, bool freshPreferences = true) {
        // Passing false is for a restart that has to find preferences written just before this
        // call.
        driver = std::make_unique<LoginSceneDriver>(freshPreferences);
        driver->pace = true;
        // The address has to be in place before Load sets the scene going.
        RunObjects::SetServerForRun(apiRoot);
        driver->Load(nullptr);
    }

    // From the provider panel to the nickname panel, open and ready for typing.
    void SignInThroughTheFirstProvider() {
        // The panel opens some time after its state is entered, so both are awaited before the
        // click. A failed ASSERT leaves only this helper, which must return void for it, and the
        // calling test goes on to its own next check. The helper ends with the click; what comes
        // next differs by test, so callers wait for it themselves.
        ASSERT_TRUE(driver->RunUntilState(State::AuthLogin));
        ASSERT_TRUE(driver->RunUntilOpen(&driver->Providers()));
        driver->Providers().btnGoogle.Get()->onClick.Invoke();
    }

    // The states in the order they came, only those listed.
    std::vector<State> Among(const std::vector<State>& wanted) const {
        // Repeats are kept: a scene that passes Login, RetryState and Login again yields three
        // entries. Comparing the result with an exact list therefore catches a state entered
        // twice, while states not in `wanted` may come in between unnoticed.
        std::vector<State> out;
        for (State s : driver->states)
            if (std::find(wanted.begin(), wanted.end(), s) != wanted.end())
                out.push_back(s);
        return out;
    }

    // The last lines logged, for a failure's message.
    std::string Tail() const {
        std::string all;
        // The size is compared before subtracting because it is unsigned and would wrap round
        // below 40. With 45 lines the loop starts at 5, with 10 it starts at 0.
        for (std::size_t i = logLines.size() > 40 ? logLines.size() - 40 : 0; i < logLines.size(); ++i)
            all += logLines[i] + "\n";
        return all;
    }

    std::unique_ptr<LoginSceneDriver> driver;
};

TEST_F(LoginSceneServerTest, AFreshPlayerSignsUpWithATypedNicknameAndComesBackStraightIn) {
    StartScene(server.BaseUrl());
    SignInThroughTheFirstProvider();
    ASSERT_TRUE(driver->RunUntilState(State::MakeNickname)) << "the server does not know the player: code 3";
    // The flag is expected already here, before a nickname has been sent.
    EXPECT_TRUE(LoginSceneDriver::Data().IsServerLogined());
    ASSERT_TRUE(driver->RunUntilOpen(&driver->Nickname()));
    // Taken now for the log search further down. It must not be empty, since an empty string is
    // found at position 0 of each line and the search would tell nothing.
    const std::string credential = PlatformLoginService::Instance()->Account().Credential();
    ASSERT_FALSE(credential.empty());
    driver->TypeNickname("Petal");
    ASSERT_TRUE(driver->RunUntilPlayScene());
    EXPECT_EQ(Among({State::Login, State::MakeNickname, State::SetPreference, State::GetDataFromDB, State::Ending}),
              (std::vector<State>{State::Login, State::MakeNickname, State::SetPreference, State::GetDataFromDB,
                                  State::Ending}));
    EXPECT_EQ(LoginSceneDriver::Data().Storages()->User().Nickname(), "Petal");
    EXPECT_EQ(LoginSceneDriver::Data().PlaySceneRound(), 0);
    EXPECT_TRUE(APIConnector::Instance()->HasAccessToken());
    EXPECT_FALSE(LoginSceneDriver::Data().DBHandler()->IsDuplicated());
    // The user id and the stored account are copied into locals because the restart below discards
    // the driver and resets the runtime.
    const std::string userId = LoginSceneDriver::Data().UserID();
    const std::string account = engine::PlayerPrefs::GetString(std::string(PlatformLogin::PrefsKey));
    // Covers what was logged during the whole sign-up: the credential must not show up in a log
    // line.
    for (const auto& line : logLines)
        EXPECT_EQ(line.find(credential), std::string::npos) << line;

    // The next start on the same device: the kept account signs in without the panel, the server knows the player.
    driver.reset();
    // The order stands for a restart: reset the runtime, switch preferences to memory, then put
    // the account back before StartScene, which is told not to begin with fresh preferences.
    // Without the account the scene would have nothing to sign in with and would need the panel.
    engine::Runtime::ResetAll();
    engine::PlayerPrefs::UseMemory();
    engine::PlayerPrefs::SetString(std::string(PlatformLogin::PrefsKey), account);
    StartScene(server.BaseUrl(), false);
    ASSERT_TRUE(driver->RunUntilPlayScene()) << Tail();
    EXPECT_TRUE(driver->Visited(State::TryAuthLogin));
    EXPECT_FALSE(driver->Visited(State::AuthLogin));
    EXPECT_FALSE(driver->Visited(State::MakeNickname));
    EXPECT_EQ(LoginSceneDriver::Data().UserID(), userId);
    EXPECT_EQ(LoginSceneDriver::Data().Storages()->User().Nickname(), "Petal") << "the server's copy was fetched";
}

TEST_F(LoginSceneServerTest, ASecondDeviceLoggingInBeforeTheFetchEndsInTheDuplicatedNotice) {
    StartScene(server.BaseUrl());
    bool takenOver = false;
    // Set after StartScene, which replaces the driver and would drop an earlier hook.
    // SetPreference comes after the sign-up, so the account exists on the server, and before
    // GetDataFromDB, so the other device's login lands ahead of the fetch. The flag keeps it to a
    // single takeover.
    driver->onState = [this, &takenOver](State state) {
        if (state != State::SetPreference || takenOver)
            return;
        takenOver = true;
        const PlatformLogin& account = PlatformLoginService::Instance()->Account();
        EXPECT_FALSE(RawLogin(account.UserId(), account.Credential(), "device-B").empty());
    };
    SignInThroughTheFirstProvider();
    ASSERT_TRUE(driver->RunUntilState(State::MakeNickname));
    ASSERT_TRUE(driver->RunUntilOpen(&driver->Nickname()));
    driver->TypeNickname("Petal");
    ASSERT_TRUE(driver->RunUntil([] { return LoginSceneDriver::Data().DBHandler()->IsDuplicated(); }));
    ASSERT_TRUE(driver->RunUntilOpen(&driver->Notification()));
    EXPECT_EQ(LoginSceneDriver::NotificationText(), LoginSceneDriver::Data().Tables()->LocalData().DuplicatedUser());
    // The predicate never holds, so the call uses up its limit of 30 and its result is ignored. It
    // gives the scene time to move on wrongly before the checks below.
    driver->RunUntil([] { return false; }, 30);
    EXPECT_NE(engine::SceneManager::ActiveScene().Name(), AppDefines::SCENE_PLAY) << "the game does not go on";
    EXPECT_FALSE(driver->Visited(State::Ending));
    driver->Notification().Close(true);
    EXPECT_TRUE(engine::Application::IsQuitRequested());
}

TEST_F(LoginSceneServerTest, ANicknameTheServerRefusesShowsTheRefusalAndThePanelStays) {
    // A second account takes the name with a plain sign-up request, without a scene, so the name
    // is already in use when the scene's player types it.
    PlatformLogin other;
    other.Login({});
    const Json body{{"uuid", other.UserId()}, {"nickname", "Petal"},     {"deviceType", "Other Phone"},
                    {"deviceId", "other"},     {"osType", "Linux"},      {"credential", other.Credential()}};
    ASSERT_EQ(RawPost("/auth/signup", body.dump())["code"], Success);
    other.Withdraw();

    StartScene(server.BaseUrl());
    SignInThroughTheFirstProvider();
    ASSERT_TRUE(driver->RunUntilState(State::MakeNickname));
    ASSERT_TRUE(driver->RunUntilOpen(&driver->Nickname()));
    driver->TypeNickname("Petal");
    const std::string refusal = driver->Nickname().localDuplicated.GetLocalizedString();
    // The wait is on the text because a refusal brings no new state to wait for: the scene stays
    // in MakeNickname, as checked below.
    ASSERT_TRUE(driver->RunUntil([&] { return driver->Nickname().txtResult.Get()->text() == refusal; }));
    EXPECT_TRUE(Logged("LoginSceneMain::TryMakeNickName 가입 실패. serverCode: 7"));
    EXPECT_EQ(LoginSceneDriver::Main()->GetState(), State::MakeNickname);
    EXPECT_TRUE(driver->Nickname().gameObject().activeSelf());

    // Another name goes through.
    driver->Nickname().inputNickname.Get()->SetText("");
    driver->TypeNickname("Petal2");
    ASSERT_TRUE(driver->RunUntilPlayScene());
    EXPECT_EQ(LoginSceneDriver::Data().Storages()->User().Nickname(), "Petal2");
}

// Scripted answers: the start-up information fails with 5, the login first fails with 4, then knows no such user.
TEST_F(LoginSceneServerTest, FailedAnswersOpenTheRetryPopupAndTheRetryGoesOnWhereItShould) {
    // Atomic because the peer's handler writes it while the test reads it. It is declared before
    // the peer, so it outlives the handler that holds a reference to it.
    std::atomic<int> logins{0};
    LoopbackHttpServer peer([&logins](const LoopbackHttpServer::Request& request) {
        if (request.path.ends_with("/game/data/info/init"))
            return LoopbackHttpServer::Reply{200, R"({"code":5,"message":"missing"})"};
        // The increment comes before the comparison: the first login gets code 4, the second and
        // later ones code 3.
        if (request.path.ends_with("/auth/login"))
            return LoopbackHttpServer::Reply{200, ++logins == 1 ? R"({"code":4,"message":"db"})" : R"({"code":3})"};
        return LoopbackHttpServer::Reply{404, R"({"code":9})"};
    });
    ASSERT_TRUE(peer.IsListening());
    // The handler looks only at the end of the path, so the prefix given here does not affect
    // which reply is chosen.
    StartScene("http://127.0.0.1:" + std::to_string(peer.Port()) + "/api/v1");
    SignInThroughTheFirstProvider();

    ASSERT_TRUE(driver->RunUntilOpen(&driver->Notification())) << Tail();
    EXPECT_EQ(LoginSceneDriver::NotificationText(), "Error: 5");
    EXPECT_EQ(driver->Notification().txtConfirm.Get()->text(),
              LoginSceneDriver::Main()->localRetry.GetLocalizedString());
    // The scene holds at the popup: no login is sent until it is confirmed.
    EXPECT_EQ(logins, 0);
    driver->Notification().Close(true);
    // The retry goes on to the login; the start-up information is not asked again and keeps its defaults.
    ASSERT_TRUE(driver->RunUntil([&logins] { return logins == 1; }));
    ASSERT_TRUE(driver->RunUntilOpen(&driver->Notification()));
    EXPECT_EQ(LoginSceneDriver::NotificationText(), "Error: 4");
    driver->Notification().Close(true);
    ASSERT_TRUE(driver->RunUntilState(State::MakeNickname));
    EXPECT_EQ(logins, 2);
    // Traced through: the information fails with 5 and leads to RetryState, the first Login fails
    // with 4 and leads there again, and the second Login gets code 3, which opens the nickname
    // step.
    EXPECT_EQ(Among({State::GetAppStartingInfo, State::RetryState, State::Login}),
              (std::vector<State>{State::GetAppStartingInfo, State::RetryState, State::Login, State::RetryState,
                                  State::Login}));
    const auto requests = peer.Requests();
    EXPECT_EQ(std::count_if(requests.begin(), requests.end(),
                            [](const auto& r) { return r.path.ends_with("/game/data/info/init"); }),
              1);
    EXPECT_EQ(LoginSceneDriver::Data().AppStartingInfo(), AppStartingInformation{});
}

// A missing answer is handled differently from an answer with a failing code. Here the information
// request is sent again, whereas code 5 in the test above let the scene go on to the login.
TEST_F(LoginSceneServerTest, TheStartUpInformationIsTakenOnlyWhenItHoldsSomethingAndNoAnswerIsRetried) {
    struct Case {
        const char* name;
        const char* data;
        std::vector<std::string> disableGoogleVersions;
    };
    // Only the playstore list is compared, and it is expected in disableGoogleVersions in the
    // order given. An empty object and null must both leave that list empty.
    const std::vector<Case> cases = {
        {"an empty object", "{}", {}},
        {"null", "null", {}},
        {"coupon lists", R"({"coupon":{"playstore":["1.0.0","1.0.1"],"appstore":["2.0"]}})", {"1.0.0", "1.0.1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Three scenes run within one test body, so each case drops the previous driver and resets
        // runtime and preferences itself; SetUp and TearDown do not run between cases.
        driver.reset();
        engine::Runtime::ResetAll();
        engine::PlayerPrefs::UseMemory();
        std::atomic<int> asked{0};
        // For the null case this gives {"code":1,"data":null}: a successful answer that holds
        // nothing.
        const std::string answer = std::string(R"({"code":1,"data":)") + c.data + "}";
        LoopbackHttpServer peer([&asked, &answer](const LoopbackHttpServer::Request& request) {
            if (request.path.ends_with("/game/data/info/init")) {
                // The first ask goes unanswered, as when the server went away.
                if (++asked == 1)
                    return LoopbackHttpServer::Reply{200, "", true};
                return LoopbackHttpServer::Reply{200, answer};
            }
            // Other requests, the login among them, get code 3, which takes the scene to the
            // nickname step where the case ends.
            return LoopbackHttpServer::Reply{200, R"({"code":3})"};
        });
        ASSERT_TRUE(peer.IsListening());
        StartScene("http://127.0.0.1:" + std::to_string(peer.Port()) + "/api/v1");
        SignInThroughTheFirstProvider();
        ASSERT_TRUE(driver->RunUntilOpen(&driver->Notification()));
        EXPECT_EQ(LoginSceneDriver::NotificationText(), LoginSceneDriver::Data().Tables()->LocalData().NetworkFailed());
        driver->Notification().Close(true);
        ASSERT_TRUE(driver->RunUntilState(State::MakeNickname));
        EXPECT_EQ(asked, 2) << "no answer retries the same request";
        EXPECT_EQ(LoginSceneDriver::Data().AppStartingInfo().coupon.disableGoogleVersions, c.disableGoogleVersions);
    }
}

// One table of nicknames judged by the game's check and by the server's: both must answer the same, and as listed.
TEST(NicknameRulesTest, TheGameAndItsServerJudgeEveryNicknameAlike) {
    // This test has no fixture, so it resets the runtime itself before loading the table.
    engine::Runtime::ResetAll();
    BannedWordTable banned;
    ASSERT_TRUE(banned.LoadBannedWordTable());
    // The server's rules get the same limits and the very word list the game's check uses, so a
    // disagreement below comes from the checking code and not from the data.
    const PetalServer::NicknameRules server(2, 8, banned.bannedWords);
    struct Case {
        const char* name;
        std::string text;
        bool allowed;
    };
    // Lengths count UTF-16 units, from 2 to 8. The letter with an emoji makes 3 units, so it is
    // refused for its character and not its length. Look-alike letters are written as byte
    // escapes, and the literal is split after them where a hex digit follows: without the break,
    // the d of "dmin" would be read as part of the escape.
    const std::vector<Case> cases = {
        {"two letters", "ab", true},
        {"one letter", "a", false},
        {"eight letters", "abcdefgh", true},
        {"nine letters", "abcdefghi", false},
        {"letters and digits", "Petal7", true},
        {"digits only", "12", true},
        {"a space", "ab cd", false},
        {"a tab", "ab\tc", false},
        {"punctuation", "ab!", false},
        {"an underscore", "ab_c", false},
        {"two Hangul syllables", "꽃집", true},
        {"eight Hangul syllables", "꽃집꽃집꽃집꽃집", true},
        {"Hiragana", "はなや", true},
        {"Katakana", "カタカナ", true},
        {"Han", "花店", true},
        {"Latin with accents", "Éclair", true},
        {"full-width Latin", "ＡＢ", true},
        {"an emoji: outside the basic plane, no letter", "a😀", false},
        {"an emoji alone counts two units", "😀", false},
        {"a Han letter outside the basic plane", "𠀀a", false},
        {"a symbol of the basic plane", "a★", false},
        {"a banned word inside", "myadmin", false},
        {"a banned word in Han", "官方号", false},
        {"a banned word with a Cyrillic a", "\xD0\xB0" "dmin", false},
        {"a banned word with a Cyrillic capital A", "\xD0\x90" "dmin", false},
        {"a banned word in full-width letters", "\xEF\xBD\x81\xEF\xBD\x84\xEF\xBD\x8D\xEF\xBD\x89\xEF\xBD\x8E",
         false},
        {"a banned word with a Greek omicron", "m\xCE\xBF" "derator", false},
        {"a Cyrillic word that looks like no banned word", "\xD0\xB4\xD0\xBE\xD0\xBC", true},
        {"not UTF-8", std::string("a\xC3"), false},
        {"empty", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The game needs two checks, form and banned words, to match the server's single Check.
        const bool game = UINicknamePanel::IsValidNickname(c.text, 2, 8) && !banned.Contains(c.text);
        const bool ours = server.Check(c.text) == PetalServer::ServerResult::SUCCESS;
        EXPECT_EQ(game, ours);
        // Agreement alone is not enough: both sides could be wrong in the same way, so the listed
        // verdict is compared too.
        EXPECT_EQ(game, c.allowed);
    }
    // The letter is one unit and the emoji a surrogate pair, giving 3. Each Hangul syllable is one
    // unit although it takes three bytes in UTF-8, giving 2.
    EXPECT_EQ(UINicknamePanel::Utf16Length("a😀"), 3);
    EXPECT_EQ(UINicknamePanel::Utf16Length("꽃집"), 2);
}

} // namespace
