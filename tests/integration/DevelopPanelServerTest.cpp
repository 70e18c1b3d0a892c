/*
 * Presses the developer panel's server buttons in a loaded play scene and checks what the player
 * and the log are told when the server refuses. SetUp points the settings at the test server,
 * loads the scene and signs up three players over one shared connector, which it leaves in Alice's
 * session. A test then writes the target player into the settings, presses a button by its path
 * and pumps until the waiting indicator or the notice changes. All of it is compiled only when
 * PETALTOWN_DEV_TOOLS is defined.
 */
#ifdef PETALTOWN_DEV_TOOLS

#include "IntegrationFixture.h"

#include "game/data/settings/AppSettingContainer.h"
#include "game/scenes/PlaySceneBuilder.h"
#include "game/scenes/PlaySceneMain.h"
#include "game/tables/AppDefines.h"
#include "game/ui/PlayUIBuilder.h"
#include "game/ui/PlayUIManager.h"
#include "game/ui/UIObjectPath.h"
#include "game/ui/develop/UIDevelopPanel.h"

#include "engine/core/SceneManager.h"
#include "engine/localization/Localization.h"
#include "engine/ui/Button.h"
#include "vantor/UI/CommonUIManager.h"

#include <cstddef>
#include <string>
#include <vector>

namespace {

// The developer panel's server buttons in the play scene with its real hub, logged in to the real server as "Alice",
// with "Bora" as her friend and "Chul" whom she does not know.
class DevelopPanelServerTest : public IntegrationTest {
protected:
    void SetUp() override {
        IntegrationTest::SetUp();
        engine::Localization::Initialize();
        const std::string apiRoot = server.BaseUrl();
        // The settings have to exist before the scene is loaded, so that everything the scene
        // starts already finds the test server's address.
        AppDataManager::CreateFromContent([apiRoot](AppSettingContainer& settings) {
            settings.system.developOnly = true;
            settings.system.developServerURL = apiRoot;
            settings.system.autoSaveInterval = 0.0f;
        });
        PlaySceneBuilder::Options options;
        options.closePanelsAtEndOfFrame = false;
        options.buildInterface = [] { PlayUIBuilder::Build(); };
        PlaySceneBuilder::Register(options);
        ASSERT_TRUE(engine::SceneManager::LoadScene(AppDefines::SCENE_PLAY));
        // Instance() may still be null while the scene loads, so it is tested first. The limit of
        // 600 turns a scene that never starts playing into a failure instead of an endless wait.
        ASSERT_TRUE(engine::Runtime::RunUntil(
            [] { return PlaySceneMain::Instance() != nullptr && PlaySceneMain::Instance()->IsOnPlaying(); }, 600));

        APIConnector& connector = *APIConnector::Instance();
        // Each sign-up leaves its token on the connector. Alice comes last, so the friend request
        // below is sent in her name.
        bora = SignUpPlayer(connector, "Bora");
        chul = SignUpPlayer(connector, "Chul");
        alice = SignUpPlayer(connector, "Alice");
        ASSERT_EQ(CodeOf(Await(connector.SendFriendRequest(bora.id))), Success);
        // Only the receiver can accept, so the session changes to Bora for one request and then
        // back to Alice, as whom the buttons must act.
        connector.SetAccessToken(bora.token);
        ASSERT_EQ(CodeOf(Await(connector.ResponseFriendRequest(alice.id, true))), Success);
        connector.SetAccessToken(alice.token);
        // The sign-ups went straight through the connector, so the app's own data is told
        // separately who is logged in.
        AppDataManager::Instance()->SetUserID(alice.id);
        AppDataManager::Instance()->SetServerLogined(true);
        logLines.clear();
    }

    // Returned by reference, so that a test's assignment reaches the live settings and not a copy.
    static SystemSettings::DevelopTestPlayers& TestPlayers() {
        return AppDataManager::Instance()->Settings()->system.developTestPlayers;
    }
    static void Press(const std::string& button) {
        engine::GameObject* object = UIObjectPath::Find("PlayCanvas/DevelopPanel/" + button);
        // A failed ASSERT leaves only this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE
        // to stop the test as well.
        ASSERT_NE(object, nullptr) << button;
        object->GetComponent<engine::Button>()->onClick.Invoke();
    }
    static bool Waiting() { return CommonUIManager::Instance()->IsWaiting(); }
    // Counts lines, not occurrences: a line that holds the fragment twice adds one.
    std::size_t LinesWith(const std::string& fragment) const {
        std::size_t count = 0;
        for (const std::string& line : logLines)
            count += line.find(fragment) != std::string::npos ? 1 : 0;
        return count;
    }

    // Asks with the player's own token by a raw request, which leaves the connector in Alice's
    // session.
    Json Mailbox(const Player& player) const { return RawGet("/game/mailbox/list", {}, player.token); }

    Player alice;
    Player bora;
    Player chul;
};

// The test mail is a notice carrying currencies, which the server takes from no player: refused with code 6 to a
// stranger and to a friend alike, logged, nothing delivered, and the waiting indicator closes.
TEST_F(DevelopPanelServerTest, TheTestMailIsRefusedByTheServersRules) {
    struct Case {
        const char* name;
        const Player* receiver;
    };
    for (const Case& c : std::vector<Case>{{"a stranger", &chul}, {"a friend", &bora}}) {
        SCOPED_TRACE(c.name);
        // Without clearing here, the second round would count the first round's error line too and
        // find 2 instead of 1.
        logLines.clear();
        TestPlayers().giftReceiverID = c.receiver->id;
        ASSERT_NO_FATAL_FAILURE(Press("Mail"));
        // Checked before pumping, since the wait below would end at once if the press had started
        // no request.
        EXPECT_TRUE(Waiting()) << "while the request runs";
        ASSERT_TRUE(Pump([] { return !Waiting(); }));
        EXPECT_EQ(LinesWith("UIDevelopPanel::SendMail: error code=6, message="), 1u)
            << ::testing::PrintToString(logLines);
        EXPECT_EQ(LinesWith("Success SendMail"), 0u);
        const Json box = Mailbox(*c.receiver);
        ASSERT_EQ(box["code"], Success) << box.dump();
        EXPECT_TRUE(box["data"]["message"].empty()) << box.dump();
        EXPECT_TRUE(box["data"]["gift"].empty()) << box.dump();
    }
}

// A visit to a player who is no friend: the server answers code 6, the player stays home and is told the friend's
// data could not be fetched.
TEST_F(DevelopPanelServerTest, TheTestVisitOfANonFriendGetsCode6AndTheFailedVisitNotice) {
    // The same fetch is made directly first, so that a failure further down points to the panel's
    // handling and not to the server's answer.
    const auto refused = Await(APIConnector::Instance()->GetFriendMultipleStorageData({StorageType::User}, chul.id));
    ASSERT_EQ(CodeOf(refused), Unauthorized) << "the server's answer to this fetch";

    // Kept for the end of the test: a reload of the scene would put another instance in its place.
    PlaySceneMain* home = PlaySceneMain::Instance();
    TestPlayers().visitUserID = chul.id;
    ASSERT_NO_FATAL_FAILURE(Press("Visit"));
    EXPECT_TRUE(Waiting());
    Vantor::UI::UIConfirmPanel& notice = *PlayUIManager::Instance()->notification.Get();
    // Waits for the notice itself, so the next check shows that the indicator has closed by the
    // time the player can read it.
    ASSERT_TRUE(Pump([&notice] { return notice.isActiveAndEnabled(); }));
    EXPECT_FALSE(Waiting());
    // Compared with the scene's localized string, so the check does not depend on the language in
    // use.
    EXPECT_EQ(notice.txtNotification.Get()->text(), home->localVisitDataFailed.GetLocalizedString(true));
    EXPECT_EQ(LinesWith("Host DB 받아오기 실패. hostID(" + chul.id + ")"), 1u) << ::testing::PrintToString(logLines);
    EXPECT_EQ(PlaySceneMain::Instance(), home) << "no reload";
    EXPECT_FALSE(AppDataManager::Instance()->IsVisitMode());
}

} // namespace

#endif
