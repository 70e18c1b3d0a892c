/*
 * Runs the login scene from its first state to the play scene and checks the states it passes, the
 * panels and notices it shows and the length of the closing fade. The driver builds the scene and
 * steps the frames; a test waits for a state or a panel, invokes a button's click event or closes
 * a notice, and then reads the data manager, the panels or the log. The first test uses the
 * shipped settings, and the others switch the platform login on while keeping the client offline.
 * Panels open and close over several frames, and one that is moving ignores a close, so tests wait
 * for it to settle before closing it.
 */
#include "scenes/LoginSceneDriver.h"

#include "engine/EngineTestFixture.h"

#include "game/data/StorageContainer.h"
#include "game/scenes/login/AccountWithdrawal.h"
#include "game/scenes/login/PlatformLoginService.h"
#include "game/tables/TableContainer.h"

#include "engine/input/InputSystem.h"
#include "engine/time/Application.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"
#include "services/PlatformLogin.h"
#include "vantor/Localization/LocalizationData.h"
#include "vantor/Network/APIConnector.h"
#include "vantor/UI/Fader.h"

#include <any>
#include <chrono>
#include <string>
#include <string_view>
#include <vector>

namespace {

using LoginState = LoginSceneMain::State;
using Services::PlatformLogin;

// Gives each test its own driver and with it an empty in-memory preferences store, so no account
// or nickname carries over from one test to the next.
class LoginSceneTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        driver = std::make_unique<LoginSceneDriver>();
    }
    void TearDown() override {
        // The driver goes first, while the engine is still up, because destroying it ends its
        // subscription to the scene's state event.
        driver.reset();
        EngineTest::TearDown();
    }

    // Offline with a stored nickname; once the provider panel shows, the device clock moves on by `seconds` and the
    // player picks the first provider. The length of the fade-out at Ending.
    float FadeAfterSignInTaking(std::chrono::seconds seconds) {
        // Sets the minimum login time to 3 seconds, which the two fade tests stay below with 2 and
        // exceed with 4.
        driver->LoadOffline(3);
        EXPECT_TRUE(driver->RunUntilState(LoginState::InitializeSystem));
        EXPECT_TRUE(driver->RunUntil([] {
            return AppDataManager::Instance()->Storages() != nullptr && AppDataManager::Instance()->IsInitialized();
        }));
        // Has to wait for the storages to be loaded and to come before the sign-in. With a
        // nickname stored, the scene goes on to Ending without stopping at MakeNickname.
        AppDataManager::Instance()->Storages()->User().SetNickName("Petal");
        EXPECT_TRUE(driver->RunUntilState(LoginState::AuthLogin));
        // The driver's clock stands still unless a test moves it, so the login takes exactly this
        // long, however many frames have run.
        driver->now += seconds;
        driver->Providers().btnGoogle.Get()->onClick.Invoke();
        EXPECT_TRUE(driver->RunUntilState(LoginState::Ending));
        return LoginSceneDriver::Main()->EndingFadeDuration();
    }

    // Counts matching lines, not matches: a line that holds the fragment twice adds one.
    int Count(std::string_view fragment) const {
        int count = 0;
        for (const std::string& line : logLines)
            count += line.find(fragment) != std::string::npos ? 1 : 0;
        return count;
    }

    std::unique_ptr<LoginSceneDriver> driver;
};

TEST_F(LoginSceneTest, WithThePlatformLoginOffTheSceneGoesStraightToPlayWithAHalfSecondFade) {
    driver->Load(nullptr); // the settings as shipped: the platform login is off
    double endingAt = -1.0;
    driver->onState = [&endingAt](LoginState state) {
        if (state == LoginState::Ending)
            endingAt = engine::Time::TimeSeconds();
    };
    ASSERT_TRUE(driver->RunUntilPlayScene());
    // Compares the whole history, which also proves that no sign-in or nickname state was entered
    // in between.
    EXPECT_EQ(driver->states,
              (std::vector<LoginState>{LoginState::Start, LoginState::InitializeSystem, LoginState::Ending}));
    EXPECT_TRUE(Logged("LoginSceneMain::InitializeSystem_Enter: DisableGamebase(True)"));
    EXPECT_FALSE(Logged("fadeTime"));
    EXPECT_EQ(LoginSceneDriver::Data().PlaySceneRound(), 0);
    // The small tolerance absorbs rounding in the summed frame times, and the upper bound of 0.6
    // leaves room for the frames around the fade.
    EXPECT_GE(engine::Time::TimeSeconds() - endingAt, 0.5 - 1e-6) << "the half-second fade ran before the load";
    EXPECT_LT(engine::Time::TimeSeconds() - endingAt, 0.6);
    EXPECT_FALSE(Logged("/auth/")) << "nothing is sent";
}

TEST_F(LoginSceneTest, AShortLoginFadesOutForAsLongAsItTook) {
    // 2 seconds is below the minimum of 3, so the time taken becomes the length of the fade, and
    // only then is fadeTime logged.
    EXPECT_FLOAT_EQ(FadeAfterSignInTaking(std::chrono::seconds(2)), 2.0f);
    EXPECT_TRUE(Logged("LoginSceneMain::Ending_Enter: fadeTime - 2"));
}

TEST_F(LoginSceneTest, ALoginLongerThanTheMinimumFadesOutInHalfASecond) {
    // 4 seconds is past the minimum of 3, so the fixed half second applies and no fadeTime line is
    // written.
    EXPECT_FLOAT_EQ(FadeAfterSignInTaking(std::chrono::seconds(4)), 0.5f);
    EXPECT_FALSE(Logged("fadeTime"));
    ASSERT_TRUE(driver->RunUntilPlayScene());
}

TEST_F(LoginSceneTest, OfflineWithoutANicknameAValidTypedNameIsKeptLocallyAndNothingIsSent) {
    driver->LoadOffline();
    ASSERT_TRUE(driver->RunUntilState(LoginState::AuthLogin));
    ASSERT_TRUE(driver->RunUntilOpen(&driver->Providers()));
    driver->Providers().btnApple.Get()->onClick.Invoke();
    ASSERT_TRUE(driver->RunUntilState(LoginState::MakeNickname));
    // Closing takes some frames, so a panel that is still active but already moving is accepted as
    // well.
    EXPECT_FALSE(driver->Providers().gameObject().activeSelf() && !driver->Providers().IsOnMoving())
        << "the provider panel closes on leaving AuthLogin";
    ASSERT_TRUE(driver->RunUntilOpen(&driver->Nickname()));
    EXPECT_FALSE(driver->Nickname().btn.Get()->IsInteractable()) << "nothing typed yet";

    // Seven characters but eleven bytes in UTF-8. The input keeps eight, so the name coming back
    // whole below shows that the limit counts characters and not bytes.
    driver->TypeNickname("꽃집Petal");
    ASSERT_TRUE(driver->RunUntilPlayScene());
    EXPECT_EQ(LoginSceneDriver::Data().Storages()->User().Nickname(), "꽃집Petal");
    EXPECT_FALSE(LoginSceneDriver::Data().IsGuestLogin());
    EXPECT_FALSE(LoginSceneDriver::Data().IsServerLogined());
    EXPECT_TRUE(driver->Visited(LoginState::GetAppStartingInfo));
    EXPECT_FALSE(Logged("/game/data/info/init")) << "play without the server sends no request";
    EXPECT_FALSE(Logged("/auth/"));
}

TEST_F(LoginSceneTest, TheGuestButtonAsksFirstAndTheProviderButtonsCallBackAtOnce) {
    driver->LoadOffline();
    ASSERT_TRUE(driver->RunUntilState(LoginState::AuthLogin));
    UIAuthLoginPanel& panel = driver->Providers();
    ASSERT_TRUE(driver->RunUntilOpen(&panel));
    // First provider on top, the second below it, the guest last.
    const float first = engine::RectTransform::Of(panel.btnGoogle.Get()->gameObject())->anchoredPosition().y;
    const float second = engine::RectTransform::Of(panel.btnApple.Get()->gameObject())->anchoredPosition().y;
    const float guest = engine::RectTransform::Of(panel.btnGuest.Get()->gameObject())->anchoredPosition().y;
    EXPECT_GT(first, second);
    EXPECT_GT(second, guest);

    std::vector<std::string> chosen;
    // Declared after chosen, so the subscription ends before the vector it writes to is destroyed.
    engine::Subscription heard(LoginSceneMain::OnSelectProvider,
                               [&chosen](const std::string& provider) { chosen.push_back(provider); });
    panel.btnGuest.Get()->onClick.Invoke();
    EXPECT_TRUE(chosen.empty()) << "the guest button asks first";
    ASSERT_TRUE(driver->RunUntilOpen(&driver->Confirm()));
    // Closing with false is the refusal: no provider is announced and the scene stays at
    // AuthLogin, ready for a second try.
    driver->Confirm().Close(false);
    ASSERT_TRUE(driver->RunUntilClosed(&driver->Confirm()));
    EXPECT_TRUE(chosen.empty()) << "a declined guest warning chooses nothing";
    EXPECT_EQ(LoginSceneDriver::Main()->GetState(), LoginState::AuthLogin);

    panel.btnGuest.Get()->onClick.Invoke();
    ASSERT_TRUE(driver->RunUntilOpen(&driver->Confirm()));
    EXPECT_NE(driver->Confirm().txtNotification.Get()->text().find('\n'), std::string::npos)
        << "the warning's {0} is a line break";
    driver->Confirm().Close(true);
    // Checked without running a frame, as the choice is announced during the close itself. There
    // is one entry, so the declined attempt left nothing queued.
    EXPECT_EQ(chosen, (std::vector<std::string>{std::string(PlatformLogin::ProviderGuest)}));
    ASSERT_TRUE(driver->RunUntilState(LoginState::MakeNickname));
    EXPECT_TRUE(LoginSceneDriver::Data().IsGuestLogin());
    EXPECT_FALSE(LoginSceneDriver::Data().UserID().empty());
}

TEST_F(LoginSceneTest, AnAccountKeptOnTheDeviceSignsInWithoutThePanel) {
    // Stands for an earlier session: it signs in before the scene exists and leaves its account in
    // the preferences store that the driver has already set up.
    PlatformLogin kept;
    std::string userId;
    kept.LoginProvider(PlatformLogin::ProviderTown,
                       [&userId](const PlatformLogin::Result& result) { userId = result.userId; });
    ASSERT_FALSE(userId.empty());

    driver->LoadOffline();
    ASSERT_TRUE(driver->RunUntil(
        [] { return AppDataManager::Instance() != nullptr && AppDataManager::Instance()->IsInitialized(); }));
    // Stored before the sign-in completes, as a missing nickname would hold the scene at
    // MakeNickname and the play scene would not be reached.
    LoginSceneDriver::Data().Storages()->User().SetNickName("Petal");
    ASSERT_TRUE(driver->RunUntilPlayScene());
    EXPECT_TRUE(driver->Visited(LoginState::TryAuthLogin));
    EXPECT_FALSE(driver->Visited(LoginState::AuthLogin));
    // The same id as in the earlier session shows that the kept account was used and no new one
    // was made.
    EXPECT_EQ(LoginSceneDriver::Data().UserID(), userId);
    EXPECT_FALSE(LoginSceneDriver::Data().IsGuestLogin());
}

TEST_F(LoginSceneTest, APlatformLoginThatFailsShowsItsCodeAndQuitsWhenTheNoticeCloses) {
    driver->LoadOffline();
    ASSERT_TRUE(driver->RunUntilState(LoginState::AuthLogin));
    // Calls the scene directly, because no button offers an unknown provider. The resulting code
    // reaches both ErrorCode and the text of the notice.
    LoginSceneDriver::Main()->LoginProvider("NoSuchProvider");
    ASSERT_TRUE(driver->RunUntilState(LoginState::FailedInitialize));
    EXPECT_EQ(LoginSceneDriver::Main()->ErrorCode(), PlatformLogin::UnknownProvider);
    ASSERT_TRUE(driver->RunUntilOpen(&driver->Notification()));
    EXPECT_EQ(LoginSceneDriver::NotificationText(), LoginSceneDriver::Data().Tables()->LocalData().GamebaseUnknownError(
                                                        PlatformLogin::UnknownProvider, "unknown provider"));
    // The failure alone does not quit. The request comes only when the player closes the notice.
    EXPECT_FALSE(engine::Application::IsQuitRequested());
    driver->Notification().Close(true);
    EXPECT_TRUE(engine::Application::IsQuitRequested());
}

TEST_F(LoginSceneTest, TheNicknamePanelRefusesInvalidAndBannedNamesAndStaysOpen) {
    driver->LoadOffline();
    ASSERT_TRUE(driver->RunUntilState(LoginState::AuthLogin));
    ASSERT_TRUE(driver->RunUntilOpen(&driver->Providers()));
    driver->Providers().btnGoogle.Get()->onClick.Invoke();
    ASSERT_TRUE(driver->RunUntilState(LoginState::MakeNickname));
    UINicknamePanel& panel = driver->Nickname();
    ASSERT_TRUE(driver->RunUntilOpen(&panel));
    const std::string invalid = panel.localInvalid.GetLocalizedString();

    // What is typed, whether the button should then be on, and the message expected under the
    // input, which is empty for a valid name.
    struct Case {
        const char* name;
        const char* typed;
        bool buttonOn;
        std::string result;
    };
    const std::vector<Case> cases = {
        {"one letter", "P", false, invalid},
        {"a space inside", "ab cd", false, invalid},
        {"two letters", "Pe", true, ""},
        {"nine letters: the input keeps eight", "Petaltown", true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::InputField* input = panel.inputNickname.Get();
        // Clears the text of the previous case first, because InsertText adds to what is already
        // there.
        input->SetText("");
        input->ActivateInputField();
        input->InsertText(c.typed);
        // Ending the edit is what runs the check, so the button and the message are read only
        // after it.
        input->Submit();
        EXPECT_EQ(panel.btn.Get()->IsInteractable(), c.buttonOn);
        EXPECT_EQ(panel.txtResult.Get()->text(), c.result);
    }
    // Relies on the nine-letter case being the last in the list, since its text is the one left in
    // the input: Petaltown is cut to its first eight letters.
    EXPECT_EQ(panel.inputNickname.Get()->text(), "Petaltow");

    // A banned word inside a valid name is refused on the press.
    panel.inputNickname.Get()->SetText("");
    // Eight plain letters and digits pass the check on typing, so the button is on and
    // TypeNickname presses it. The banned word is found only then, and the name is not stored.
    driver->TypeNickname("myadmin1");
    EXPECT_EQ(panel.txtResult.Get()->text(), invalid);
    EXPECT_EQ(LoginSceneDriver::Main()->GetState(), LoginState::MakeNickname);
    EXPECT_TRUE(panel.gameObject().activeSelf());
    EXPECT_EQ(LoginSceneDriver::Data().Storages()->User().Nickname(), "");

    // The back key over the (unstacked) nickname panel asks whether to quit; declining leaves the panel.
    engine::InputSystem::InjectEscape();
    ASSERT_TRUE(driver->RunUntilOpen(&driver->Confirm()));
    EXPECT_EQ(driver->Confirm().txtNotification.Get()->text(),
              LoginSceneDriver::Data().Tables()->LocalData().AppShutdown());
    driver->Confirm().Close(false);
    ASSERT_TRUE(driver->RunUntilClosed(&driver->Confirm()));
    EXPECT_FALSE(engine::Application::IsQuitRequested());
    EXPECT_TRUE(panel.gameObject().activeSelf());
    // The refused name is still there, so neither the refusal nor the quit question has cleared
    // the input.
    EXPECT_EQ(panel.inputNickname.Get()->text(), "myadmin1");
}

TEST_F(LoginSceneTest, TheMappingPopupAnswersWithItsButtonsAndTheBackKeyCancels) {
    driver->LoadOffline();
    ASSERT_TRUE(driver->RunUntilState(LoginState::AuthLogin));
    UIMappingPopup& popup = *LoginSceneDriver::UI().mapping.Get();
    // A way to close the popup and the answer it should give. The back key and the cancel button
    // must give the same one.
    struct Case {
        const char* name;
        std::function<void()> close;
        UIMappingPopup::MappingType expected;
    };
    const std::vector<Case> cases = {
        {"back key", [] { engine::InputSystem::InjectEscape(); }, UIMappingPopup::MappingType::Cancel},
        {"change login", [&popup] { popup.btnChangeLogin.Get()->onClick.Invoke(); },
         UIMappingPopup::MappingType::ChangeLogin},
        {"map by force", [&popup] { popup.btnMappingForcibly.Get()->onClick.Invoke(); },
         UIMappingPopup::MappingType::MappingForcibly},
        {"cancel", [&popup] { popup.btnCancel.Get()->onClick.Invoke(); }, UIMappingPopup::MappingType::Cancel},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<UIMappingPopup::MappingType> answers;
        auto keep = [&answers](const std::any& results) {
            // The popup hands its answer over as std::any, and the cast throws if it holds any
            // other type.
            answers.push_back(std::any_cast<UIMappingPopup::MappingType>(results));
        };
        LoginSceneDriver::UI().OpenMapingPopup(keep);
        LoginSceneDriver::UI().OpenMapingPopup(keep); // open already: ignored
        EXPECT_EQ(LoginSceneDriver::UI().NumberOpenPanels(), 1);
        ASSERT_TRUE(driver->RunUntilOpen(&popup));
        c.close();
        ASSERT_TRUE(driver->RunUntilClosed(&popup));
        // One answer although the callback was passed twice: the ignored second open does not
        // register it again.
        EXPECT_EQ(answers, (std::vector<UIMappingPopup::MappingType>{c.expected}));
        EXPECT_EQ(LoginSceneDriver::UI().NumberOpenPanels(), 0);
    }
    EXPECT_TRUE(Logged("LoginUIManager::OpenMapingPopup: stackCount=1"));
    EXPECT_TRUE(Logged("LoginUIManager::OpenMapingPopup: Closed. stackCount=0"));
}

TEST_F(LoginSceneTest, WithdrawalLeavesNoTokenAndNoKeptAccountSoTheNextLoginAsksAgain) {
    driver->LoadOffline();
    ASSERT_TRUE(driver->RunUntilState(LoginState::AuthLogin));
    ASSERT_TRUE(driver->RunUntilOpen(&driver->Providers()));
    driver->Providers().btnGoogle.Get()->onClick.Invoke();
    ASSERT_TRUE(driver->RunUntilState(LoginState::MakeNickname));
    const std::string firstUser = LoginSceneDriver::Data().UserID();
    ASSERT_TRUE(engine::PlayerPrefs::HasKey(PlatformLogin::PrefsKey));
    auto* connector = Vantor::Network::APIConnector::Instance();
    ASSERT_NE(connector, nullptr);
    // An offline run gets no token and no server login, so both are set by hand to give the
    // withdrawal something to clear.
    connector->SetAccessToken("session-token");
    LoginSceneDriver::Data().SetServerLogined(true);

    // Read before the withdrawal, to compare with the value after it.
    const std::string device = PlatformLogin::DeviceId();
    AccountWithdrawal::Withdraw();
    EXPECT_FALSE(connector->HasAccessToken());
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(PlatformLogin::PrefsKey));
    EXPECT_FALSE(PlatformLoginService::Instance()->Account().IsLoggedIn());
    EXPECT_FALSE(LoginSceneDriver::Data().IsServerLogined());
    // A newly made object has only the stored preferences to go by, so this checks the store and
    // not just the service's own state.
    EXPECT_FALSE(PlatformLogin().HasKeptAccount());
    EXPECT_EQ(PlatformLogin::DeviceId(), device) << "the device keeps its own identifier";

    // The login scene again: no account to sign in with, so the provider panel shows and a new account is made.
    driver->states.clear();
    ASSERT_TRUE(engine::SceneManager::LoadScene(AppDefines::SCENE_LOGIN));
    ASSERT_TRUE(driver->RunUntil([&] { return driver->Visited(LoginState::AuthLogin); }));
    EXPECT_FALSE(driver->Visited(LoginState::TryAuthLogin));
    ASSERT_TRUE(driver->RunUntilOpen(&driver->Providers()));
    driver->Providers().btnGoogle.Get()->onClick.Invoke();
    ASSERT_TRUE(driver->RunUntilState(LoginState::MakeNickname));
    // The same provider on the same device still gives another user id, so the withdrawn account
    // is not picked up again.
    EXPECT_NE(LoginSceneDriver::Data().UserID(), firstUser);
}

// An entry of the string tables in the current language, its line breaks expanded.
std::string Localised(Vantor::Localization::LocalizationTable table, const char* key) {
    return Vantor::Localization::LocalizationData(table, key).GetLocalizedString(true);
}

TEST_F(LoginSceneTest, AStartWhoseDataFailsShowsWhatFailedOnTheLoginScreenAndRetriesUntilItLoads) {
    using Vantor::Localization::LocalizationTable;
    driver->LoadOffline();
    // A null row makes loading the game data fail. It is added after LoadOffline has created the
    // tables and before any frame has run the start that reads them.
    LoginSceneDriver::Data().Tables()->Currency().list.push_back(nullptr);
    ASSERT_TRUE(driver->RunUntilState(LoginState::InitializeSystem));
    ASSERT_TRUE(driver->RunUntilOpen(&LoginSceneDriver::Confirm()));
    EXPECT_EQ(LoginSceneDriver::Confirm().txtNotification.Get()->text(),
              Localised(LocalizationTable::System, "Message/StartFailed/GameData"));
    EXPECT_EQ(LoginSceneDriver::Confirm().txtConfirm.Get()->text(), Localised(LocalizationTable::UI, "Login/Retry"));
    EXPECT_EQ(LoginSceneDriver::Confirm().txtCancel.Get()->text(), Localised(LocalizationTable::UI, "Popup/Quit"));
    EXPECT_TRUE(Logged("LoginSceneMain::InitializeSystem_Enter: the game's data could not be loaded"));
    // The fader lifts off the login screen that holds the notice.
    ASSERT_TRUE(driver->RunUntil([] { return !Vantor::UI::Fader::Instance()->imgFade.Get()->enabled(); }));

    // A retry that fails again at once asks again.
    LoginSceneDriver::Confirm().Close(true);
    // The first notice may still be closing, so an open panel alone would prove nothing. The
    // second log line shows that the question was asked again.
    ASSERT_TRUE(driver->RunUntil([this] { return Count("LoginUIManager::OpenConfirm: stackCount=1") == 2; }));
    ASSERT_TRUE(driver->RunUntilOpen(&LoginSceneDriver::Confirm()));

    // Once the data loads, the retry goes on with the start.
    LoginSceneDriver::Data().Tables()->Currency().list.pop_back();
    LoginSceneDriver::Confirm().Close(true);
    ASSERT_TRUE(driver->RunUntilState(LoginState::AuthLogin));
    EXPECT_TRUE(LoginSceneDriver::Data().IsInitialized());
    EXPECT_FALSE(engine::Application::IsQuitRequested());
}

TEST_F(LoginSceneTest, DecliningTheRetryOfAFailedStartQuits) {
    driver->LoadOffline();
    LoginSceneDriver::Data().Tables()->Currency().list.push_back(nullptr);
    ASSERT_TRUE(driver->RunUntilState(LoginState::InitializeSystem));
    ASSERT_TRUE(driver->RunUntilOpen(&LoginSceneDriver::Confirm()));
    // Shows that the failed start has not asked to quit by itself, so the request checked below
    // comes from declining.
    EXPECT_FALSE(engine::Application::IsQuitRequested());
    // Declining asks to quit within the close, so no frame has to run before the check.
    LoginSceneDriver::Confirm().Close(false);
    EXPECT_TRUE(engine::Application::IsQuitRequested());
}

} // namespace
