// The developer REST test scene against a running petaltown-server: the scene as its builder makes it, its test
// accounts signed up with the credentials of the shipped settings, and each button's handler checked by what it
// writes to the log and by what reached the server.
#include "IntegrationFixture.h"

#ifdef PETALTOWN_DEV_TOOLS

#include "game/dev/TestScene.h"
#include "game/dev/TestSceneBuilder.h"
#include "game/dev/TestSceneLogView.h"
#include "game/dev/TestSceneSettings.h"

#include "engine/core/ObjectRegistry.h"
#include "engine/core/SceneManager.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace {

using Handler = void (TestScene::*)();

// Calls most handlers directly through member pointers, so those tests need no layout or pointer
// input; one test taps the buttons themselves. The scene and connector pointers are borrowed from
// the loaded scene and are not freed here.
class TestSceneTest : public IntegrationTest {
protected:
    static constexpr const char* SecondNickname = "꽃잎둘";

    void SetUp() override {
        IntegrationTest::SetUp();
        // A fatal failure in the base SetUp leaves only that function, so it is checked here
        // before anything uses the server.
        if (HasFatalFailure())
            return;
        auto [ok, loaded] = TestSceneSettings::LoadFromContent();
        ASSERT_TRUE(ok) << "the shipped settings of the test scene have problems";
        // Kept apart from the scene's own settings, so a test can change those and still put the
        // shipped values back.
        shipped = loaded;
        // The accounts the scene's buttons use, made with the scene's own credentials, as a developer sets up a
        // fresh test server.
        ASSERT_EQ(RawSignUp(shipped.firstAccount, shipped.searchNickname), Success);
        ASSERT_EQ(RawSignUp(shipped.secondAccount, SecondNickname), Success);

        TestSceneBuilder::Register(server.BaseUrl());
        ASSERT_TRUE(engine::SceneManager::LoadScene(TestSceneBuilder::SceneName));
        engine::Runtime::Step();
        scene = engine::FindObjectOfType<TestScene>();
        ASSERT_NE(scene, nullptr);
        connector = APIConnector::Instance();
        ASSERT_NE(connector, nullptr);
    }

    int RawSignUp(const TestSceneSettings::Account& account, const std::string& nickname) const {
        Json body{{"uuid", account.userId}, {"nickname", nickname}, {"deviceType", "Test Phone"},
                  {"deviceId", "setup"},    {"osType", "Linux"},    {"credential", account.credential}};
        Json answer = RawPost("/auth/signup", body.dump());
        return answer.value("code", -1);
    }

    // Runs one button to its end and gives the information lines it wrote, without the transport's own lines
    // (the address of each request).
    std::vector<std::string> Press(Handler handler) {
        // Cleared for each press, so the returned lines, and a log check made right after, belong
        // to this button alone.
        logLines.clear();
        (scene->*handler)();
        // An EXPECT, because a fatal assertion cannot be used in a function that returns a value.
        EXPECT_TRUE(Pump([this] { return !scene->HasRunningRequests(); })) << "the handler never finished";
        std::vector<std::string> lines;
        const std::string info = "info: ";
        for (const std::string& line : logLines) {
            // Keeps the lines that begin with "info: " and strips that prefix, so "info: Login
            // Failed" is returned as "Login Failed". Error lines are dropped from the result but
            // stay in the log for separate checks.
            if (line.rfind(info, 0) != 0)
                continue;
            std::string text = line.substr(info.size());
            if (text.rfind("URL ", 0) == 0 || text.rfind(server.Address(), 0) == 0)
                continue;
            lines.push_back(text);
        }
        return lines;
    }

    // The lines of a button that logs a code and then the data: the code, and the data parsed.
    static std::pair<std::string, Json> CodeAndData(const std::vector<std::string>& lines) {
        // Anything but two lines is reported with its contents and gives an empty code, so the
        // caller's comparison fails without reading past the end.
        EXPECT_EQ(lines.size(), 2u) << ::testing::PrintToString(lines);
        if (lines.size() != 2)
            return {"", Json()};
        // Parsing without exceptions: text that is not JSON gives a discarded value, which is
        // neither null nor an object and so fails the callers' checks.
        return {lines[0], Json::parse(lines[1], nullptr, false)};
    }
    static Json OnlyData(const std::vector<std::string>& lines) {
        EXPECT_EQ(lines.size(), 1u) << ::testing::PrintToString(lines);
        return lines.size() == 1 ? Json::parse(lines[0], nullptr, false) : Json();
    }

    AppDataManager* SceneDataManager() const {
        engine::GameObject* object = engine::GameObject::Find("DataManager");
        return object != nullptr ? object->GetComponent<AppDataManager>() : nullptr;
    }

    // Keeps order and duplicates, so an animal added twice would show up as a longer list.
    static std::vector<int> AnimalIds(StorageContainer& storages) {
        std::vector<int> ids;
        for (const auto& animal : storages.Animal().Data().animals)
            ids.push_back(animal.id);
        return ids;
    }

    TestSceneSettings shipped;
    TestScene* scene = nullptr;
    APIConnector* connector = nullptr;
};

TEST_F(TestSceneTest, BeforeAnyLoginRequestsCarryNoTokenAndTheLoginButtonGivesTheConnectorOne) {
    EXPECT_FALSE(connector->HasAccessToken());
    // Has to run before any login. The refusal is still an answer, so the handler logs its code
    // and null data, unlike the case where the server is gone.
    auto [refusedCode, refusedData] = CodeAndData(Press(&TestScene::OnBtnSearchFriendList));
    EXPECT_EQ(refusedCode, std::to_string(Unauthorized));
    EXPECT_TRUE(refusedData.is_null()) << refusedData.dump();

    // The space at the end is part of the logged line, and the comparison is exact.
    EXPECT_EQ(Press(&TestScene::OnBtnLoginReq), std::vector<std::string>{"로그인 성공 "});
    EXPECT_TRUE(connector->HasAccessToken());

    // The same button now goes out as the second account and finds the first one by its nickname.
    auto [code, data] = CodeAndData(Press(&TestScene::OnBtnSearchFriendList));
    EXPECT_EQ(code, std::to_string(Success));
    ASSERT_TRUE(data.is_object()) << data.dump();
    EXPECT_EQ(data.value("id", std::string()), shipped.firstAccount.userId);
    EXPECT_EQ(data.value("nickname", std::string()), shipped.searchNickname);
    EXPECT_FALSE(Logged(shipped.secondAccount.credential)) << "the credential never reaches the log";
}

TEST_F(TestSceneTest, TheLoginButtonReportsEveryFailureAndKeepsTheConnectorWithoutAToken) {
    struct Case {
        const char* what;
        std::string userId;
        std::string credential;
    };
    // The first case keeps the id and swaps the credential, the second does the reverse, and the
    // third sends an empty credential. The handler reports all of them with the same line.
    const std::vector<Case> cases{
        {"a credential the account was not signed up with", shipped.secondAccount.userId, std::string(64, 'a')},
        {"an account the server does not know", "devtest-nobody", shipped.secondAccount.credential},
        {"no credential at all", shipped.secondAccount.userId, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Changes the live settings of the scene, which the handler uses on the next press.
        scene->settings.secondAccount = {c.userId, c.credential};
        EXPECT_EQ(Press(&TestScene::OnBtnLoginReq), std::vector<std::string>{"Login Failed"});
        EXPECT_FALSE(connector->HasAccessToken());
    }

    SCOPED_TRACE("no answer: the server is gone");
    // The valid account is put back first, so the stopped server is the one remaining reason for
    // the failure.
    scene->settings.secondAccount = shipped.secondAccount;
    server.Kill();
    EXPECT_EQ(Press(&TestScene::OnBtnLoginReq), std::vector<std::string>{"Login Failed"});
    EXPECT_FALSE(connector->HasAccessToken());
}

TEST_F(TestSceneTest, WithoutAnAnswerTheOtherButtonsLogNothing) {
    // Logged in while the server still runs, so the silence afterwards comes from the absent
    // answer and not from an absent token.
    ASSERT_EQ(Press(&TestScene::OnBtnLoginReq), std::vector<std::string>{"로그인 성공 "});
    server.Kill();
    const std::vector<std::pair<const char*, Handler>> handlers{
        {"OnBtnMultipleFetchTest", &TestScene::OnBtnMultipleFetchTest},
        {"OnBtnGetMailBox", &TestScene::OnBtnGetMailBox},
        {"OnBtnGetFriendList", &TestScene::OnBtnGetFriendList},
        {"OnBtnGetReceiveFriendRequestList", &TestScene::OnBtnGetReceiveFriendRequestList},
        {"OnBtnSearchFriendList", &TestScene::OnBtnSearchFriendList},
        {"OnBtnSendFriendRequest", &TestScene::OnBtnSendFriendRequest},
    };
    for (const auto& [name, handler] : handlers) {
        SCOPED_TRACE(name);
        // No information line at all, not even a code: a refusal by a running server would have
        // given one.
        EXPECT_EQ(Press(handler), std::vector<std::string>{});
        EXPECT_TRUE(Logged("error: Failed: ")) << "the transport still says the request failed";
    }
}

TEST_F(TestSceneTest, TheDataButtonTwiceAddsAnimalsOnceButExperienceTwiceAndUploadsTheLocalRecords) {
    AppDataManager* manager = SceneDataManager();
    ASSERT_NE(manager, nullptr);
    StorageContainer& storages = *manager->Storages();
    // Taken from the startup data, because the player's own data is not loaded until the first
    // press. The expected values are this start plus 222, then plus 444.
    const std::int64_t startExp = storages.StartupData().User().exp;

    for (int press = 1; press <= 2; ++press) {
        SCOPED_TRACE("press " + std::to_string(press));
        Press(&TestScene::OnBtnTest);
        ASSERT_TRUE(manager->IsInitialized()) << "the button loads the player's data before changing it";
        // The same after both presses: the second one finds animals 1 and 2 present and adds
        // neither again, while the experience below grows each time.
        EXPECT_EQ(AnimalIds(storages), (std::vector<int>{1, 2}));
        EXPECT_EQ(storages.User().Exp(), startExp + 222 * press);
        EXPECT_EQ(storages.User().Nickname(), "바꿨다");

        // What the server keeps for the first account is what the two storages keep locally. Looking makes a new
        // session on another device; the next press logs in again before it uploads.
        const std::string token =
            RawLogin(shipped.firstAccount.userId, shipped.firstAccount.credential, "another-device");
        std::map<std::string, std::string> documents = ServerDocuments(token);
        // Both sides are parsed before they are compared, so spacing and the order of keys do not
        // matter. A category the server did not return reads as an empty string and parses to a
        // discarded value, which fails the comparison.
        EXPECT_EQ(Json::parse(documents["Animal"], nullptr, false), Json::parse(storages.Animal().ToJson()));
        EXPECT_EQ(Json::parse(documents["User"], nullptr, false), Json::parse(storages.User().ToJson()));
    }
    // The second account was never touched.
    const std::string other =
        RawLogin(shipped.secondAccount.userId, shipped.secondAccount.credential, "another-device");
    // An empty object is what the server gives for a category that was never stored.
    EXPECT_EQ(ServerDocuments(other)["Animal"], "{}");
}

TEST_F(TestSceneTest, TheFetchButtonLogsTheCodeThenTheWorldData) {
    // Pressed before the login on purpose: the code comes first in the log even when the request
    // is refused.
    auto [refusedCode, refusedData] = CodeAndData(Press(&TestScene::OnBtnMultipleFetchTest));
    EXPECT_EQ(refusedCode, std::to_string(Unauthorized));

    ASSERT_EQ(Press(&TestScene::OnBtnLoginReq), std::vector<std::string>{"로그인 성공 "});
    auto [code, data] = CodeAndData(Press(&TestScene::OnBtnMultipleFetchTest));
    EXPECT_EQ(code, std::to_string(Success));
    EXPECT_EQ(data, Json::parse(R"([{"World":{}}])")) << "one element, for the one category asked, never stored";
}

TEST_F(TestSceneTest, TheMailButtonMarksTheFixedMailReadAsAnAdvertGift) {
    ASSERT_EQ(Press(&TestScene::OnBtnLoginReq), std::vector<std::string>{"로그인 성공 "});
    // Run before the mail exists, so the success further down can be put down to the created mail.
    EXPECT_EQ(Press(&TestScene::OnBtnGetMailBox), std::vector<std::string>{std::to_string(NotExistData)})
        << "the shipped mail id names no mail on a fresh server";

    std::string printed;
    // Creates the mail by running the server program once as a command on the same database file,
    // then requires exit code 0. The new id is known only from its output, which is why that is
    // captured.
    ASSERT_EQ(ServerProcess::RunOnce(PETALTOWN_SERVER_EXE,
                                     {"mail", "--db", dbPath, "--to", shipped.secondAccount.userId, "--kind", "adgift",
                                      "--item", "1:1:10"},
                                     &printed),
              0)
        << printed;
    const std::string marker = "mail ";
    const std::size_t at = printed.find(marker);
    ASSERT_NE(at, std::string::npos) << printed;
    const std::size_t start = at + marker.size();
    // The id is the text between "mail " and the next space. In an output like "mail 17 sent", the
    // marker is at 0, start is 5 and the space is at 7, so two characters are taken: "17".
    scene->settings.mailId = printed.substr(start, printed.find(' ', start) - start);

    EXPECT_EQ(Press(&TestScene::OnBtnGetMailBox), std::vector<std::string>{std::to_string(Success)});
    // The button logs no more than a code, so the mailbox is fetched separately to see the effect.
    // The connector is still logged in as the second account, the mail's receiver.
    auto box = Await(connector->GetMailBox());
    ASSERT_EQ(CodeOf(box), Success);
    ASSERT_TRUE(box->data.contains("gift") && box->data["gift"].size() == 1) << box->data.dump();
    EXPECT_EQ(box->data["gift"][0].value("id", std::string()), scene->settings.mailId);
    EXPECT_TRUE(box->data["gift"][0].value("isRead", false));
}

TEST_F(TestSceneTest, TheFriendRequestButtonReachesTheFixedUserAndShowsInTheirLists) {
    ASSERT_EQ(Press(&TestScene::OnBtnLoginReq), std::vector<std::string>{"로그인 성공 "});
    EXPECT_EQ(Press(&TestScene::OnBtnSendFriendRequest), std::vector<std::string>{std::to_string(Success)});
    // The sender's own friend list stays empty, since the request has not been answered.
    EXPECT_EQ(OnlyData(Press(&TestScene::OnBtnGetFriendList)), Json::array());

    // The data button logs in as the first account, the request's addressee.
    Press(&TestScene::OnBtnTest);
    // The connector now acts for the first account, so the same handlers show the other side of
    // the request.
    const Json received = OnlyData(Press(&TestScene::OnBtnGetReceiveFriendRequestList));
    ASSERT_TRUE(received.is_array() && received.size() == 1) << received.dump();
    EXPECT_EQ(received[0].value("id", std::string()), shipped.secondAccount.userId);
    EXPECT_EQ(received[0].value("nickname", std::string()), SecondNickname);
    EXPECT_EQ(OnlyData(Press(&TestScene::OnBtnGetFriendList)), Json::array()) << "a request is no friendship yet";
}

TEST_F(TestSceneTest, ATapOnAButtonSendsItsRequestAndTheAnswerShowsInTheLogArea) {
    engine::Runtime::Step(); // the layout pass places the column
    auto* view = engine::FindObjectOfType<TestSceneLogView>();
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->text.Get(), nullptr);

    auto tap = [](const char* handler) {
        engine::GameObject* button = engine::GameObject::Find(handler);
        ASSERT_NE(button, nullptr) << handler;
        // Corners 0 and 2 lie opposite each other, so their average is the centre: (100, 40) and
        // (300, 100) give (200, 70).
        const auto corners = button->GetComponent<engine::RectTransform>()->GetScreenCorners();
        const engine::Vector2 centre{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
        engine::InputSystem::InjectPointerDown(0, centre);
        // Press and release get a step each, so the input system sees them as two separate events
        // at the same point.
        engine::Runtime::Step();
        engine::InputSystem::InjectPointerUp(0, centre);
        engine::Runtime::Step();
    };

    tap("OnBtnLoginReq");
    // Checked before pumping, while the request is still under way; a tap that missed the button
    // would leave nothing running.
    ASSERT_TRUE(scene->HasRunningRequests()) << "the tap started the handler";
    ASSERT_TRUE(Pump([this] { return !scene->HasRunningRequests(); }));
    EXPECT_TRUE(connector->HasAccessToken()) << "the server answered the login";
    engine::Runtime::Step();
    // A reference to the view's own lines, so the checks after the second tap read the new lines
    // through it.
    const auto& lines = view->Lines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "info: 로그인 성공 ");
    EXPECT_NE(view->text->text().find("로그인 성공"), std::string::npos);

    // The search answer is the server's text: its code, then its data, shown exactly as logged.
    tap("OnBtnSearchFriendList");
    ASSERT_TRUE(Pump([this] { return !scene->HasRunningRequests(); }));
    // One more step after the answer, so that the view shows the lines before they are read.
    engine::Runtime::Step();
    // Guards the index below: with fewer than two lines, size() - 2 would wrap round to a huge
    // number.
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[lines.size() - 2], "info: " + std::to_string(Success));
    EXPECT_EQ(lines.back().rfind("info: {", 0), 0u) << lines.back();
    // The shown text is markup with escaped characters, so it is turned back into plain text
    // before the logged line is looked for.
    EXPECT_NE(engine::RichText::PlainText(view->text->text()).find(lines.back()), std::string::npos);
}

// Needs no fixture and no server, as both functions under test are static and work on the given
// text alone.
TEST(TestSceneLogViewTest, OutsideTextIsEscapedAndLongLinesAreCutWhole) {
    const std::deque<std::string> lines{"info: <b>bold</b> & <color=red>", "error: Failed: 500"};
    const std::string markup = TestSceneLogView::Markup(lines);
    EXPECT_EQ(engine::RichText::PlainText(markup), lines[0] + "\n" + lines[1]) << "shown exactly as logged";
    EXPECT_EQ(markup.find("<b>"), std::string::npos);
    EXPECT_NE(markup.find("<color=#FF8080>error: Failed: 500</color>"), std::string::npos) << "errors stand out";

    std::string korean;
    // Grows to at least twice the limit, so the text must be cut whatever the limit is.
    while (korean.size() < 2 * TestSceneLogView::MaxLineBytes)
        korean += "꽃";
    const std::string cut = TestSceneLogView::Clip(korean);
    EXPECT_LE(cut.size(), TestSceneLogView::MaxLineBytes);
    EXPECT_EQ(cut.substr(cut.size() - 3), "...");
    // The syllable takes three bytes in UTF-8, so what stands before the dots must be a multiple
    // of three. With a limit of 100, for example, 97 bytes remain beside the dots and 96 of them
    // can be used, which is 32 whole syllables.
    EXPECT_EQ((cut.size() - 3) % std::string("꽃").size(), 0u) << "no syllable is split";
    EXPECT_EQ(TestSceneLogView::Clip("short"), "short");
}

} // namespace

#endif
