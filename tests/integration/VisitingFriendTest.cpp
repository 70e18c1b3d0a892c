#include "ui/LocalizedUIText.h"
#include "IntegrationFixture.h"
#include "engine/ScopedTimeZone.h"
#include "ui/PlayUIMouse.h"

#include "game/scenes/PlaySceneBuilder.h"
#include "game/scenes/PlaySceneMain.h"
#include "game/tables/AppDefines.h"
#include "game/ui/PlayUIBuilder.h"
#include "game/ui/PlayUIManager.h"
#include "game/ui/UIPlayMainPanel.h"
#include "game/ui/visit/UIPlayHostMainPanel.h"

#include "engine/core/SceneManager.h"
#include "engine/localization/Localization.h"
#include "engine/log/Format.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "vantor/Time/TimeManager.h"
#include "vantor/UI/CommonUIManager.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using Mouse = PlayUIMouse;

constexpr int kMaxFrames = 3000;
// The friend's own nickname in her profile, with tags that must be shown as written.
const std::string kBorasName = "<color=#FF0000>Bora</color>[b]";

// Alice plays with the real hub, logged in to the real server, and visits her friend Bora as the friend list's visit
// button does. The server counts its days in UTC, so the game's clock does too.
class VisitingFriendTest : public IntegrationTest {
protected:
    void SetUp() override {
        IntegrationTest::SetUp();
        ASSERT_TRUE(engine::Localization::Initialize());
        engine::Localization::SetSelectedLocale("en");
        game = std::make_unique<Game>(BuildGame());
        bora = SignUpPlayer(*game->connector, "Bora");
        UserStorage::StorageData profile;
        profile.nickname = kBorasName;
        profile.exp = 4'321;
        profile.userIcon = Managed::Identity(static_cast<Managed::Code>(601), 601002);
        ASSERT_EQ(CodeOf(Await(
                      game->connector->SetMultipleStorageData({StorageType::User}, {engine::Json::ToJson(profile)}))),
                  Success);
        ASSERT_TRUE(SignUp(*game, "Alice"));
        ASSERT_EQ(CodeOf(Await(game->connector->SendFriendRequest(bora.id))), Success);
        game->connector->SetAccessToken(bora.token);
        ASSERT_EQ(CodeOf(Await(game->connector->ResponseFriendRequest(AliceId(), true))), Success);
        game->connector->SetAccessToken(game->token);

        PlaySceneBuilder::Options options;
        options.closePanelsAtEndOfFrame = false;
        options.buildInterface = [] { PlayUIBuilder::Build(); };
        PlaySceneBuilder::Register(options);
        ASSERT_TRUE(engine::SceneManager::LoadScene(AppDefines::SCENE_PLAY));
        ASSERT_TRUE(RunUntilPlaying(nullptr));
    }

    std::string AliceId() const { return game->login.UserId(); }
    static PlayUIManager& Hub() { return *PlayUIManager::Instance(); }
    static UIPlayHostMainPanel& Host() { return *Hub().hostMain.Get(); }
    SocialStorage& Social() { return game->storages->Social(); }

    // The scene after a (re)load: a scene main other than `old`, playing.
    static bool RunUntilPlaying(const PlaySceneMain* old) {
        return Pump(
            [old] {
                PlaySceneMain* main = PlaySceneMain::Instance();
                return main != nullptr && main != old && main->IsOnPlaying();
            },
            kMaxFrames);
    }

    // Visits Bora the way the world does, and waits until her town plays with the host panel reachable.
    void VisitBora() {
        PlaySceneMain* home = PlaySceneMain::Instance();
        home->VisitOther(bora.id);
        ASSERT_TRUE(RunUntilPlaying(home));
        ASSERT_TRUE(game->manager->IsVisitMode());
        ASSERT_TRUE(Mouse::RunUntilReachable("PlayCanvas/HostMainPanel/Gift", kMaxFrames));
    }

    static std::string Shown(const char* box) {
        engine::GameObject* text = Mouse::FindPath(std::string("PlayCanvas/") + box + "/Box/Notification");
        engine::Text* label = text != nullptr ? text->GetComponentInChildren<engine::Text>() : nullptr;
        return label != nullptr ? label->text() : std::string("<none>");
    }
    static bool IsShown(Vantor::UI::UIPanel* panel) { return panel != nullptr && panel->isActiveAndEnabled(); }
    static void RunFrames(int frames) {
        for (int i = 0; i < frames; ++i)
            Pump([] { return false; }, 1);
    }

    // The messages in Bora's mailbox, as the server lists them to her.
    Json BorasMessages() const {
        Json answer = RawGet("/game/mailbox/list", {}, bora.token);
        EXPECT_EQ(answer["code"], Success) << answer.dump();
        return answer.value("/data/message"_json_pointer, Json::array());
    }

    ScopedTimeZone utc{"UTC"};
    std::unique_ptr<Game> game;
    Player bora;
};

TEST_F(VisitingFriendTest, AVisitShowsTheHostsPanelWithTheFriendsProfile) {
    ASSERT_TRUE(IsShown(Hub().main.Get()));
    ASSERT_NO_FATAL_FAILURE(VisitBora());
    EXPECT_EQ(game->manager->HostUserID(), bora.id);
    EXPECT_TRUE(IsShown(&Host()));
    EXPECT_FALSE(IsShown(Hub().main.Get()));
    const UIHostUserHUD& hud = *Host().hostUser.Get();
    EXPECT_EQ(hud.txtNickname.Get()->text(),
              engine::Format(UIText("Visit/Host/Nickname"), engine::RichText::Escape(kBorasName)));
    EXPECT_EQ(hud.uiExp.Get()->CurrentValue(), 4'321);
    EXPECT_EQ(hud.icon.Get()->sprite(),
              game->manager->GetManagedTableUnit(static_cast<Managed::Code>(601), 601002)->icon);
    EXPECT_EQ(game->storages->User().Nickname(), "Alice") << "the player's own profile is untouched";
}

// The day's gift by mouse, step by step: sent once and delivered to Bora's mailbox; refused locally the same day; and
// when the game's record says yesterday but the server has today's gift, the server's refusal is only logged, nothing
// is recorded and the friend stays sendable.
TEST_F(VisitingFriendTest, TheVisitingGiftIsSentOnceADayAndArrivesInTheHostsMailbox) {
    ASSERT_NO_FATAL_FAILURE(VisitBora());
    const std::string name = engine::RichText::Escape(kBorasName);
    const std::vector<APIConnector::MailItem> gift = UIPlayHostMainPanel::GiftItems();
    ASSERT_FALSE(gift.empty());
    const std::int64_t now = Vantor::TimeUtility::TimeManager::Instance()->GetTimeStamp_Sec();

    struct Step {
        const char* name;
        std::function<void()> before;
        // The confirmation's text, or empty when the gift is refused before any question.
        std::string question;
        // The notice at the end, or empty for none.
        std::string notice;
        std::string logged;
        std::size_t mails;
        bool sendableAfter;
    };
    const std::vector<Step> steps{
        {"the day's first gift",
         {},
         engine::Format(UIText("Visit/Gift/Send"), name),
         engine::Format(UIText("Visit/Gift/Success"), name),
         "UIPlayHostMainPanel::SendVisitingGift: Success",
         1,
         false},
        {"again the same day", {}, "", UIText("Visit/Gift/Already"), "", 1, false},
        {"a record of yesterday while the server counts today's gift",
         [&] { Social().AddVisitingGiftSent(bora.id, now - 24 * 60 * 60); },
         engine::Format(UIText("Visit/Gift/Send"), name), "", "UIPlayHostMainPanel::SendVisitingGift: error code=6", 1,
         true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        if (step.before)
            step.before();
        logLines.clear();
        ASSERT_TRUE(Mouse::Click("PlayCanvas/HostMainPanel/Gift"));
        if (!step.question.empty()) {
            ASSERT_TRUE(Mouse::RunUntilReachable("PlayCanvas/Confirm/Box/OK", kMaxFrames));
            RunFrames(40);
            EXPECT_EQ(Shown("Confirm"), step.question);
            ASSERT_TRUE(Mouse::Click("PlayCanvas/Confirm/Box/OK"));
            // The send ends with its log line, after the waiting overlay is gone.
            ASSERT_TRUE(Pump([&] { return Logged(step.logged); })) << step.logged;
            EXPECT_FALSE(CommonUIManager::Instance()->IsWaiting());
        }
        if (!step.notice.empty()) {
            ASSERT_TRUE(Mouse::RunUntilReachable("PlayCanvas/Notification/Box/OK", kMaxFrames));
            RunFrames(40);
            EXPECT_EQ(Shown("Notification"), step.notice);
            ASSERT_TRUE(Mouse::Click("PlayCanvas/Notification/Box/OK"));
        } else {
            RunFrames(10);
            EXPECT_FALSE(IsShown(Hub().notification.Get())) << "a refusal by the server shows nothing";
        }
        RunFrames(40);
        EXPECT_EQ(Hub().NumberOpenPanels(), 0);
        EXPECT_EQ(BorasMessages().size(), step.mails);
        EXPECT_EQ(Social().IsSendableVisitingGift(bora.id), step.sendableAfter);
    }

    // What arrived: the visitor's own words and name, from Alice, with the configured gift whole.
    const Json messages = BorasMessages();
    ASSERT_EQ(messages.size(), 1u);
    const Json& mail = messages[0];
    EXPECT_EQ(mail["type"], 3);
    EXPECT_EQ(mail["message"], engine::Format(UIText("Visit/Gift/Receive"), "Alice"));
    EXPECT_EQ(mail["sender"]["id"], AliceId());
    ASSERT_EQ(mail["items"].size(), gift.size());
    for (std::size_t i = 0; i < gift.size(); ++i) {
        EXPECT_EQ(mail["items"][i]["code"], gift[i].code);
        EXPECT_EQ(mail["items"][i]["id"], gift[i].id);
        EXPECT_EQ(mail["items"][i]["amount"], gift[i].amount);
    }
    // The day's record was saved with the gift.
    EXPECT_NE(engine::PlayerPrefs::GetString("Social").find(bora.id), std::string::npos);
}

// A session taken over on another device: the gift's answer marks it, and nothing is recorded.
TEST_F(VisitingFriendTest, AGiftFromATakenOverSessionMarksTheSession) {
    ASSERT_NO_FATAL_FAILURE(VisitBora());
    RawLogin(AliceId(), game->login.Credential(), "device-B");
    ASSERT_TRUE(Mouse::Click("PlayCanvas/HostMainPanel/Gift"));
    ASSERT_TRUE(Mouse::RunUntilReachable("PlayCanvas/Confirm/Box/OK", kMaxFrames));
    RunFrames(40);
    ASSERT_TRUE(Mouse::Click("PlayCanvas/Confirm/Box/OK"));
    ASSERT_TRUE(Pump([&] { return game->Handler().IsDuplicated(); }));
    EXPECT_FALSE(CommonUIManager::Instance()->IsWaiting());
    EXPECT_TRUE(Social().IsSendableVisitingGift(bora.id));
    EXPECT_TRUE(BorasMessages().empty());
}

// Home asks first; a refusal keeps the visit, a yes reloads the player's own world in normal mode.
TEST_F(VisitingFriendTest, GoingHomeReloadsThePlayersOwnWorld) {
    ASSERT_NO_FATAL_FAILURE(VisitBora());
    struct Answer {
        const char* button;
        bool home;
    };
    for (const Answer& answer : {Answer{"Cancel", false}, Answer{"OK", true}}) {
        SCOPED_TRACE(answer.button);
        PlaySceneMain* visit = PlaySceneMain::Instance();
        ASSERT_TRUE(Mouse::Click("PlayCanvas/HostMainPanel/Home"));
        ASSERT_TRUE(Mouse::RunUntilReachable("PlayCanvas/Confirm/Box/OK", kMaxFrames));
        RunFrames(40);
        EXPECT_EQ(Shown("Confirm"), UIText("Visit/GoHome"));
        ASSERT_TRUE(Mouse::Click(std::string("PlayCanvas/Confirm/Box/") + answer.button));
        if (!answer.home) {
            RunFrames(40);
            EXPECT_TRUE(game->manager->IsVisitMode());
            EXPECT_EQ(PlaySceneMain::Instance(), visit);
            continue;
        }
        ASSERT_TRUE(RunUntilPlaying(visit));
        EXPECT_FALSE(game->manager->IsVisitMode());
        EXPECT_EQ(game->manager->HostUserID(), "");
        EXPECT_TRUE(IsShown(Hub().main.Get()));
        EXPECT_FALSE(IsShown(Hub().hostMain.Get()));
    }
}

} // namespace
