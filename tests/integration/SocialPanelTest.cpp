/*
 * Drives the friends interface of a loaded play scene with simulated mouse clicks against a
 * running server, then compares what the panels show with what the server keeps. The setup signs
 * four players up, makes one of them the client's session and builds the starting friendships
 * through raw requests that carry each player's own token. A test opens the panel from the main
 * menu, clicks, and waits for answers and animations before it reads rows, texts or notices. Raw
 * requests also stand in for other devices, which lets a test change the server while the panel
 * still shows the older rows.
 */
#include "IntegrationFixture.h"
#include "ui/PlayUIMouse.h"

#include "game/data/storages/UserStorage.h"
#include "game/scenes/PlaySceneBuilder.h"
#include "game/scenes/PlaySceneMain.h"
#include "game/scenes/RunObjects.h"
#include "game/scenes/VisitorManager.h"
#include "game/tables/AppDefines.h"
#include "game/tables/TableContainer.h"
#include "game/ui/PlayUIBuilder.h"
#include "game/ui/PlayUIManager.h"
#include "game/ui/popups/UISpriteConfirmPanel.h"
#include "game/ui/social/UIFriendRequestPopup.h"
#include "game/ui/social/UIFriendRequestScrollerController.h"
#include "game/ui/social/UIFriendScrollerController.h"
#include "game/ui/social/UIRecommendScrollerController.h"
#include "game/ui/social/UISocialPanel.h"

#include "engine/core/SceneManager.h"
#include "engine/localization/Localization.h"
#include "engine/log/Format.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "vantor/UI/CommonUIManager.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

using Mouse = PlayUIMouse;

// Prefixes of object paths: the tests append a child's name, such as "/Search" or "/Amount". The
// lookup happens at run time, so renaming a node in the interface breaks the tests, not the build.
constexpr const char* kBody = "PlayCanvas/SocialPanel/Frame/Body";
constexpr const char* kRequests = "PlayCanvas/FriendRequestPopup/Frame/Body";

// The social panel and the requests popup of a play scene whose player Alice has a session on the real server:
// Bora is her friend, Chul has asked her to be his, Dami knows no one.
class SocialPanelTest : public IntegrationTest {
protected:
    // The order matters. The server address and the builder options are in place before the scene
    // loads, the panels are closed once it plays, and the client becomes Alice after all four
    // players exist.
    void SetUp() override {
        IntegrationTest::SetUp();
        engine::Localization::Initialize();
        // The tests compare whole English sentences, such as "Friend request sent!", so the locale
        // is fixed.
        engine::Localization::SetSelectedLocale("en");
        RunObjects::SetServerForRun(server.BaseUrl());
        PlaySceneBuilder::Options options;
        options.closePanelsAtEndOfFrame = false;
        options.buildInterface = [] { PlayUIBuilder::Build(); };
        PlaySceneBuilder::Register(options);
        ASSERT_TRUE(engine::SceneManager::LoadScene(AppDefines::SCENE_PLAY));
        // A loaded scene is not yet a playing one. The wait ends when the main object exists and
        // reports that it is playing; the bound of 600 turns a scene that never starts into a
        // failed assertion instead of a hang.
        ASSERT_TRUE(engine::Runtime::RunUntil(
            [] { return PlaySceneMain::Instance() != nullptr && PlaySceneMain::Instance()->IsOnPlaying(); }, 600));
        VisitorManager::Instance()->StopAutoCallCoroutine();
        // Starts the tests from an empty panel stack. The later log checks for "stackCount=1" and
        // "stackCount=0" depend on it.
        CloseEverything();

        APIConnector& connector = *APIConnector::Instance();
        bora = SignUpPlayer(connector, "Bora");
        UserStorage::StorageData profile;
        profile.nickname = "Bora";
        profile.exp = 1234;
        profile.userIcon = Managed::Identity(Managed::Code::Visitor, 601002);
        // The upload names no player, so it belongs here, while the connector acts for Bora and
        // before Chul signs up through the same connector. The values come back in the friend
        // list: exp 1234 is shown as "EXP 1234".
        ASSERT_EQ(CodeOf(Await(connector.SetMultipleStorageData({StorageType::User}, {engine::Json::ToJson(profile)}))),
                  Success);
        chul = SignUpPlayer(connector, "Chul");
        dami = SignUpPlayer(connector, "Dami");
        alice = SignUpPlayer(connector, "Alice");
        // All four sign-ups went through this one connector, so Alice's token is put in
        // explicitly. Her id, nickname and login flag are set by hand as well, because no login
        // screen was played.
        connector.SetAccessToken(alice.token);
        Data().SetUserID(alice.id);
        Data().Storages()->User().SetNickName("Alice");
        Data().SetServerLogined(true);
        ASSERT_EQ(As(alice, "/game/friend/request/send", {{"otherUUID", bora.id}}), Success);
        // In a response, otherUUID names the player who asked, so Bora answers with Alice's id.
        // Sending and accepting are both needed before the two are friends.
        ASSERT_EQ(As(bora, "/game/friend/request/response", {{"otherUUID", alice.id}, {"accept", true}}), Success);
        ASSERT_EQ(As(chul, "/game/friend/request/send", {{"otherUUID", alice.id}}), Success);
        // Cleared last, so that a log check in a test cannot be met by a line from the setup.
        logLines.clear();
    }

    void TearDown() override {
        // The address was set through a static call and does not go away with this fixture, so it
        // is emptied before the server it points to is torn down.
        RunObjects::SetServerForRun("");
        IntegrationTest::TearDown();
    }

    // These accessors dereference the instances unchecked, so they can be used only while those
    // instances exist.
    static PlayUIManager& Hub() { return *PlayUIManager::Instance(); }
    static AppDataManager& Data() { return *AppDataManager::Instance(); }
    static bool Waiting() { return CommonUIManager::Instance()->IsWaiting(); }

    // A request another player makes on their own device.
    int As(const Player& player, const std::string& path, const Json& body) const {
        // The request carries the given player's token and bypasses the connector, so the client's
        // session stays Alice's. An answer object without a code gives -1 instead of an exception.
        return RawPost(path, body.dump(), player.token).value("code", -1);
    }
    // The ids the server lists for Alice at a path ("/game/friend/list", with "status" for the requests).
    std::set<std::string> ServerIds(const httplib::Params& params = {}) const {
        // A set, because the order of the server's rows does not matter to the checks. An answer
        // without a data array gives an empty set, and a row without an id adds an empty string.
        std::set<std::string> ids;
        const Json answer = RawGet("/game/friend/list", params, alice.token);
        if (answer.contains("data") && answer["data"].is_array())
            for (const Json& row : answer["data"])
                ids.insert(row.value("id", std::string()));
        return ids;
    }

    void CloseEverything() {
        // One CloseAll need not empty the stack, so it is repeated until no panel is open. The
        // transitions run before it, to end an opening animation, and after it, to end the closing
        // one. Ten rounds are the limit, so a panel that refuses to close fails the assertion
        // below instead of looping forever.
        for (int round = 0; round < 10 && Hub().NumberOpenPanels() > 0; ++round) {
            Mouse::RunTransition();
            Hub().CloseAll();
            Mouse::RunTransition();
        }
        ASSERT_EQ(Hub().NumberOpenPanels(), 0);
    }

    // Lets the answers in flight arrive and the animations end.
    static bool Settle() {
        // Waits twice, because the end of an animation can start another request: closing the
        // requests popup, for instance, reloads the friends. The transition runs even if the first
        // wait fails, but the second wait is then skipped and the result is false.
        const bool settled = Pump([] { return !Waiting(); });
        Mouse::RunTransition();
        return settled && Pump([] { return !Waiting(); });
    }

    // From the main panel's drop-down menu to the social panel, with its introduction played to its end.
    void OpenByClicks() {
        ASSERT_TRUE(Mouse::Click("PlayCanvas/MainPanel/DropdownMenu/Button"));
        // The menu has to finish unfolding before one of its entries can be clicked.
        Mouse::RunTransition();
        ASSERT_TRUE(Mouse::Click("PlayCanvas/MainPanel/DropdownMenu/Content/Social"));
        ASSERT_TRUE(Settle());
        // The introduction lies over the freshly opened panel and is played through before a test
        // clicks on the panel's controls.
        ASSERT_TRUE(Mouse::FinishDialogue());
        Mouse::RunTransition();
        ASSERT_TRUE(Hub().socialPanel.Get()->isActiveAndEnabled());
    }

    // Takes the rows of any of the three lists, since each row type has a nickname. The order of
    // the rows is kept, so a test that does not care about it sorts the result.
    static std::vector<std::string> Nicknames(const auto& rows) {
        std::vector<std::string> names;
        for (const auto& row : rows)
            names.push_back(row.nickname);
        return names;
    }
    // The rows are the controller's data, not the cells on screen, and they are returned by
    // reference. Fetch them again after a reload rather than keeping the reference across it.
    static const std::vector<UIFriendScrollerData>& Friends() {
        return engine::FindObjectOfType<UIFriendScrollerController>()->Rows();
    }
    static const std::vector<UIFriendRequestScrollerData>& Requests() {
        return engine::FindObjectOfType<UIFriendRequestScrollerController>()->Rows();
    }
    static std::string TextAt(const std::string& path) {
        // An absent object or text gives a marker that contains the path, so a failed comparison
        // names the path instead of crashing on a null pointer.
        engine::GameObject* object = UIObjectPath::Find(path);
        const engine::Text* text = object != nullptr ? object->GetComponentInChildren<engine::Text>() : nullptr;
        return text != nullptr ? text->text() : std::string("<none at " + path + ">");
    }
    // The path of the shown cell of a list that holds `nickname`. Recycled cells keep their names while hidden, so
    // hidden ones of the same name are renamed out of the path's way.
    static std::string ShownCell(const std::string& list, const std::string& nickname) {
        // Works in two passes, since the cell's name is known only after the first. A lookup by
        // path goes by name, so with a hidden "Cell 0" and a shown "Cell 0" it could hit the
        // hidden one; the second pass renames that one. If no shown cell holds the nickname the
        // result is empty, which callers must check before they append a button's name.
        engine::GameObject* content = UIObjectPath::Find(list + "/Scroller/Content");
        if (content == nullptr)
            return {};
        std::string name;
        for (engine::GameObject* child : content->Children()) {
            if (!child->activeSelf())
                continue;
            for (engine::GameObject* part : child->Children())
                if (const auto* text = part->GetComponent<engine::Text>();
                    part->Name() == "Nickname" && text != nullptr && text->text() == nickname)
                    name = child->Name();
        }
        for (engine::GameObject* child : content->Children())
            if (!child->activeSelf() && child->Name() == name)
                child->SetName("Recycled");
        return name.empty() ? std::string() : list + "/Scroller/Content/" + name;
    }
    static std::string Local(const char* key) { return engine::Localization::GetLocalizedString("UI", key); }
    // The shown notice's text, after which it is closed by its button.
    static std::string TakeNotice() {
        // An empty result means that no notice is open, so a case that expects "" checks that
        // nothing was shown.
        if (!Hub().notification.Get()->isActiveAndEnabled())
            return {};
        // The text is copied before the click that closes the notice. Closing it also frees the
        // panel below for the next clicks.
        const std::string text = Hub().notification.Get()->txtNotification.Get()->text();
        EXPECT_TRUE(Mouse::Click("PlayCanvas/Notification/Box/OK"));
        Mouse::RunTransition();
        return text;
    }
    static std::string Failed(const std::string& message) {
        // The expected text is built from the same localized pattern as the shown one. The line
        // break fills the first placeholder and the server's message the second, escaped because
        // it is outside text within rich text. An empty message leaves the pattern's own words.
        return engine::Format(engine::Localization::GetLocalizedString("System", "Message/SocialFailed"), "\n",
                              engine::RichText::Escape(message));
    }
    static void Type(const std::string& text) {
        ASSERT_TRUE(Mouse::Click(std::string(kBody) + "/SearchNickname"));
        engine::InputField* field =
            UIObjectPath::Find(std::string(kBody) + "/SearchNickname")->GetComponent<engine::InputField>();
        // The click has to give the field the focus before text is entered.
        ASSERT_TRUE(field->isFocused());
        // InsertText adds to what the field holds, so the nickname of the previous case is removed
        // first; otherwise a search for "Bora" would still contain "Dami".
        field->SetText("");
        field->InsertText(text);
        field->Submit();
    }

    Player alice;
    Player bora;
    Player chul;
    Player dami;
};

TEST_F(SocialPanelTest, FromTheMainMenuTheFriendsAreListedUnderTheProfileLine) {
    OpenByClicks();
    EXPECT_EQ(Nicknames(Friends()), std::vector<std::string>{"Bora"});
    EXPECT_EQ(TextAt(std::string(kBody) + "/FriendsPage/Amount"), "Friends 1/50");
    EXPECT_EQ(TextAt(std::string(kBody) + "/FriendsPage/FriendList/Scroller/Content/Cell 0/Nickname"), "Bora");
    EXPECT_EQ(TextAt(std::string(kBody) + "/FriendsPage/FriendList/Scroller/Content/Cell 0/Exp"), "EXP 1234");
    EXPECT_EQ(TextAt(std::string(kBody) + "/Profile/Nickname"), "Alice");
    EXPECT_EQ(TextAt(std::string(kBody) + "/Profile/UID"), "UID " + alice.id) << "the player's own id";
    EXPECT_FALSE(UIObjectPath::Find(std::string(kBody) + "/FriendsPage/Empty")->activeSelf());

    // No poll ran before the session existed: the badge lights once the requests popup has fetched Chul's request.
    engine::GameObject* badge = Hub().socialPanel.Get()->goNotificationMark.Get();
    EXPECT_FALSE(badge->activeSelf());
    ASSERT_TRUE(Mouse::Click(std::string(kBody) + "/Requests"));
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Nicknames(Requests()), std::vector<std::string>{"Chul"});
    EXPECT_EQ(TextAt(std::string(kRequests) + "/Amount"), "Waiting 1/50");
    EXPECT_TRUE(badge->activeSelf());
    ASSERT_TRUE(Mouse::Click("PlayCanvas/FriendRequestPopup/Frame/Close"));
    ASSERT_TRUE(Settle());
    // The count is what remains after closing. The social panel and the popup make two, so closing
    // the popup leaves 1 and closing the panel, further down, leaves 0.
    EXPECT_TRUE(Logged("PlayUIManager::friendRequestPopup: Closed. stackCount=1"));
    ASSERT_TRUE(Mouse::Click("PlayCanvas/SocialPanel/Frame/Close"));
    Mouse::RunTransition();
    EXPECT_TRUE(Logged("PlayUIManager::socialPanel: Closed. stackCount=0"));
}

TEST_F(SocialPanelTest, ARequestIsAcceptedAfterItsQuestionAndDeniedWithoutOne) {
    // Sent before the panel opens, so that one fetch of the requests brings both Chul's and
    // Dami's.
    ASSERT_EQ(As(dami, "/game/friend/request/send", {{"otherUUID", alice.id}}), Success);
    OpenByClicks();
    ASSERT_TRUE(Mouse::Click(std::string(kBody) + "/Requests"));
    ASSERT_TRUE(Settle());
    ASSERT_EQ(Requests().size(), 2u);

    struct Case {
        const char* nickname;
        const char* button;
        // Whether the button must open a question before anything is sent. When it is false, the
        // click on the button is already the answer.
        bool asked;
        std::string notice;
    };
    const std::vector<Case> cases{{"Chul", "Accept", true, "You and Chul are now friends!"},
                                  {"Dami", "Deny", false, "You declined Dami's friend request."}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nickname);
        // Looked up anew in each round, because the list is fetched again after every answer. With
        // Chul's row gone, Dami's may sit in another cell than before.
        const std::string cell = ShownCell(std::string(kRequests) + "/RequestList", c.nickname);
        ASSERT_FALSE(cell.empty());
        ASSERT_TRUE(Mouse::Click(cell + "/" + c.button));
        Mouse::RunTransition();
        EXPECT_EQ(Hub().spriteConfirm.Get()->isActiveAndEnabled(), c.asked);
        if (c.asked) {
            // Read while the question is open, since the row and its icon leave the list once the
            // answer has gone through.
            const std::string icon = UIObjectPath::Find(cell + "/Icon")->GetComponent<engine::Image>()->sprite();
            EXPECT_FALSE(icon.empty());
            EXPECT_EQ(Hub().spriteConfirm.Get()->image.Get()->sprite(), icon) << "the asking player's icon";
            ASSERT_TRUE(Mouse::Click("PlayCanvas/SpriteConfirm/Box/OK"));
        }
        ASSERT_TRUE(Settle());
        EXPECT_EQ(TakeNotice(), c.notice);
        // Waits again after the notice is closed, so that the next round does not look for its
        // cell in a list that is still being fetched.
        ASSERT_TRUE(Settle());
    }
    EXPECT_TRUE(Requests().empty()) << "the list is fetched again after each answer";
    EXPECT_TRUE(UIObjectPath::Find(std::string(kRequests) + "/Empty")->activeSelf());
    EXPECT_EQ(TextAt(std::string(kRequests) + "/Amount"), "Waiting 0/50");
    // Without a status the server lists friends: Chul has joined Bora and Dami has not. With
    // "proposal" it lists the open requests, and both have been answered by now.
    EXPECT_EQ(ServerIds(), (std::set<std::string>{bora.id, chul.id}));
    EXPECT_TRUE(ServerIds({{"status", "proposal"}}).empty());

    // Closing the popup reloads the friends under it.
    ASSERT_TRUE(Mouse::Click("PlayCanvas/FriendRequestPopup/Frame/Close"));
    ASSERT_TRUE(Settle());
    std::vector<std::string> names = Nicknames(Friends());
    // Sorted because the test is about who is listed, not about the order.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Bora", "Chul"}));
    EXPECT_EQ(TextAt(std::string(kBody) + "/FriendsPage/Amount"), "Friends 2/50");
}

TEST_F(SocialPanelTest, AnAnswerToAWithdrawnRequestIsOnlyLoggedAndTheListIsFetchedAgain) {
    OpenByClicks();
    ASSERT_TRUE(Mouse::Click(std::string(kBody) + "/Requests"));
    ASSERT_TRUE(Settle());
    ASSERT_EQ(Nicknames(Requests()), std::vector<std::string>{"Chul"});
    // Chul and Alice become friends from Alice's other device, so the shown request is gone.
    ASSERT_EQ(As(alice, "/game/friend/request/response", {{"otherUUID", chul.id}, {"accept", true}}), Success);
    // Cell 0 can be named directly, as Chul's is the single row. The popup has not fetched since
    // the request was accepted, so the button still offers an answer that the server must refuse.
    ASSERT_TRUE(Mouse::Click(std::string(kRequests) + "/RequestList/Scroller/Content/Cell 0/Deny"));
    ASSERT_TRUE(Settle());
    EXPECT_FALSE(Hub().notification.Get()->isActiveAndEnabled()) << "a refused answer shows nothing";
    EXPECT_TRUE(Logged("no such friend request"));
    EXPECT_TRUE(Requests().empty());
    // The raw request above reused Alice's token and was no second login, so a refused answer must
    // not be taken for a duplicate session.
    EXPECT_FALSE(Data().DBHandler()->IsDuplicated());
}

TEST_F(SocialPanelTest, SearchByNicknameAsksBeforeARequestAndShowsTheServersRefusals) {
    OpenByClicks();
    struct Case {
        const char* typed;
        bool asked;
        std::string notice;
        // Whether the server must hold an open request from Alice to Dami after the case. It is
        // checked in Dami's list, since the receiver is the one who sees a proposal.
        bool requestOpenAfter;
    };
    const std::string notFound = Failed("");
    // The refusals come from two places. Bora is found but stopped before any question, as she is
    // already a friend, while Chul passes the question and is refused when the request is sent.
    // Nobody fails in the search itself.
    const std::vector<Case> cases{
        {"Dami", true, "Friend request sent!", true},
        {"Bora", false, "You and Bora are already friends.", false},
        {"Nobody", false, notFound, false},
        // Chul has asked Alice already: the server refuses a second request between them.
        {"Chul", true, Failed("a request is already open"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        Type(c.typed);
        ASSERT_TRUE(Mouse::Click(std::string(kBody) + "/Search"));
        // The search has to be answered before it is known whether a question opens.
        ASSERT_TRUE(Settle());
        EXPECT_EQ(Hub().spriteConfirm.Get()->isActiveAndEnabled(), c.asked);
        if (c.asked) {
            EXPECT_EQ(Hub().spriteConfirm.Get()->txtNotification.Get()->text(),
                      std::string("Send a friend request to ") + c.typed + "?");
            ASSERT_TRUE(Mouse::Click("PlayCanvas/SpriteConfirm/Box/OK"));
            ASSERT_TRUE(Settle());
        }
        EXPECT_EQ(TakeNotice(), c.notice);
        if (c.requestOpenAfter) {
            const Json waiting = RawGet("/game/friend/list", {{"status", "proposal"}}, dami.token);
            ASSERT_EQ(waiting["data"].size(), 1u) << waiting.dump();
            EXPECT_EQ(waiting["data"][0]["id"], alice.id);
        }
    }
    // Cancelling the question sends nothing.
    ASSERT_EQ(As(dami, "/game/friend/request/response", {{"otherUUID", alice.id}, {"accept", false}}), Success);
    Type("Dami");
    ASSERT_TRUE(Mouse::Click(std::string(kBody) + "/Search"));
    ASSERT_TRUE(Settle());
    ASSERT_TRUE(Mouse::Click("PlayCanvas/SpriteConfirm/Box/Cancel"));
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(RawGet("/game/friend/list", {{"status", "proposal"}}, dami.token)["data"].empty());
}

TEST_F(SocialPanelTest, AFriendIsRemovedInEditModeOnlyAfterTheQuestion) {
    OpenByClicks();
    const std::string cell = std::string(kBody) + "/FriendsPage/FriendList/Scroller/Content/Cell 0";
    // The button exists all the time, so reachability by the mouse is checked, not existence.
    EXPECT_FALSE(Mouse::Reachable(cell + "/Delete")) << "hidden until edit mode";
    ASSERT_TRUE(Mouse::Click(std::string(kBody) + "/FriendsPage/Edit"));
    ASSERT_TRUE(Mouse::Reachable(cell + "/Delete"));
    ASSERT_TRUE(Mouse::Click(std::string(kBody) + "/FriendsPage/Edit"));
    EXPECT_FALSE(Mouse::Reachable(cell + "/Delete")) << "a second tap leaves edit mode";

    struct Case {
        const char* name;
        // The name of the button that answers the question; it becomes the last part of the
        // clicked path.
        const char* answer;
        bool endedElsewhere;
        std::string notice;
        std::set<std::string> friendsAfter;
    };
    // Neither case removes anyone through the panel, so both must leave Bora's row on screen. In
    // the second the server's list is already empty, yet the panel keeps the old row because a
    // refused removal does not reload it.
    const std::vector<Case> cases{
        {"cancelled", "Cancel", false, "", {bora.id}},
        {"ended on Bora's device first", "OK", true, Failed("not a friend"), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.endedElsewhere) {
            // Sent with Bora's token, so the client learns of it only when its own removal is
            // refused.
            ASSERT_EQ(As(bora, "/game/friend/unfriend", {{"otherUUID", alice.id}}), Success);
        }
        ASSERT_TRUE(Mouse::Click(std::string(kBody) + "/FriendsPage/Edit"));
        ASSERT_TRUE(Mouse::Click(cell + "/Delete"));
        Mouse::RunTransition();
        EXPECT_EQ(Hub().confirm.Get()->txtNotification.Get()->text(), "Remove Bora from your friends?");
        ASSERT_TRUE(Mouse::Click(std::string("PlayCanvas/Confirm/Box/") + c.answer));
        ASSERT_TRUE(Settle());
        EXPECT_EQ(TakeNotice(), c.notice);
        EXPECT_EQ(ServerIds(), c.friendsAfter);
        EXPECT_EQ(Nicknames(Friends()), std::vector<std::string>{"Bora"}) << "no reload without a removal";
        // Edit is a toggle. It is clicked here only if edit mode is still on; a click without the
        // check could switch it on, and the next round's click would then hide the button it
        // needs.
        if (Mouse::Reachable(cell + "/Delete")) {
            ASSERT_TRUE(Mouse::Click(std::string(kBody) + "/FriendsPage/Edit"));
        }
    }

    // Friends again; this time the removal goes through and the list reloads empty.
    ASSERT_EQ(As(alice, "/game/friend/request/send", {{"otherUUID", bora.id}}), Success);
    ASSERT_EQ(As(bora, "/game/friend/request/response", {{"otherUUID", alice.id}, {"accept", true}}), Success);
    ASSERT_TRUE(Mouse::Click(std::string(kBody) + "/FriendsPage/Edit"));
    ASSERT_TRUE(Mouse::Click(cell + "/Delete"));
    Mouse::RunTransition();
    ASSERT_TRUE(Mouse::Click("PlayCanvas/Confirm/Box/OK"));
    ASSERT_TRUE(Settle());
    EXPECT_EQ(TakeNotice(), "Bora is no longer on your friends list.");
    // The removal is followed by a new fetch of the friends, which must arrive before the rows are
    // read.
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(Friends().empty());
    EXPECT_TRUE(ServerIds().empty());
    EXPECT_TRUE(UIObjectPath::Find(std::string(kBody) + "/FriendsPage/Empty")->activeSelf());
    EXPECT_EQ(TextAt(std::string(kBody) + "/FriendsPage/Amount"), "Friends 0/50");
}

TEST_F(SocialPanelTest, ARecommendedPlayerIsAskedFromTheSecondTab) {
    OpenByClicks();
    ASSERT_TRUE(Mouse::Click(std::string(kBody) + "/Tabs/Tab 1"));
    ASSERT_TRUE(Settle());
    const auto& rows = engine::FindObjectOfType<UIRecommendScrollerController>()->Rows();
    std::vector<std::string> names = Nicknames(rows);
    // The list may hold other players too, so the test looks for Dami instead of comparing the
    // whole list.
    ASSERT_NE(std::find(names.begin(), names.end(), "Dami"), names.end());
    EXPECT_EQ(std::find(names.begin(), names.end(), "Bora"), names.end()) << "not a friend";
    // A row's position gives the name of its cell: if Dami is the third row, index is 2 and the
    // path ends in "Cell 2/Add". The find cannot return the end here, as that was asserted above.
    const std::size_t index = static_cast<std::size_t>(std::find(names.begin(), names.end(), "Dami") - names.begin());
    ASSERT_TRUE(Mouse::Click(std::string(kBody) + "/RecommendPage/RecommendList/Scroller/Content/Cell " +
                             std::to_string(index) + "/Add"));
    Mouse::RunTransition();
    EXPECT_EQ(Hub().spriteConfirm.Get()->txtNotification.Get()->text(), "Send a friend request to Dami?");
    ASSERT_TRUE(Mouse::Click("PlayCanvas/SpriteConfirm/Box/OK"));
    ASSERT_TRUE(Settle());
    EXPECT_EQ(TakeNotice(), "Friend request sent!");
    ASSERT_TRUE(Settle());
    EXPECT_EQ(RawGet("/game/friend/list", {{"status", "proposal"}}, dami.token)["data"][0]["id"], alice.id);
    // The second tab replaces the friends page instead of lying over it.
    EXPECT_FALSE(UIObjectPath::Find(std::string(kBody) + "/FriendsPage")->activeSelf());
}

TEST_F(SocialPanelTest, AVisitStartsOnlyAfterTheQuestion) {
    OpenByClicks();
    const std::string visit = std::string(kBody) + "/FriendsPage/FriendList/Scroller/Content/Cell 0/Visit";
    ASSERT_TRUE(Mouse::Click(visit));
    Mouse::RunTransition();
    EXPECT_EQ(Hub().confirm.Get()->txtNotification.Get()->text(), "Visit Bora's town?");
    ASSERT_TRUE(Mouse::Click("PlayCanvas/Confirm/Box/Cancel"));
    Mouse::RunTransition();
    // Checked after the cancelled question and before the confirmed one, so a visit prepared by
    // the mere click on the button would show here.
    EXPECT_FALSE(PlaySceneMain::Instance()->NextVisitMode());

    ASSERT_TRUE(Mouse::Click(visit));
    Mouse::RunTransition();
    ASSERT_TRUE(Mouse::Click("PlayCanvas/Confirm/Box/OK"));
    // The friend's world is fetched first; then the play scene ends into a visit.
    ASSERT_TRUE(Pump([this] { return Data().HostUserID() == bora.id && Data().IsVisitMode(); }));
    // The nickname comes from Bora's fetched data and not from the friend row, which shows that
    // her records were loaded before the visit began.
    EXPECT_EQ(Data().Storages()->HostUser().Nickname(), "Bora");
}

} // namespace
