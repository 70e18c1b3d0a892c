/*
 * Clicks through the nickname popup in the play scene while a real server process decides each
 * change, then compares both ends: tickets, stored name and HUD text in the game, and the server's
 * own name check over a separate HTTP request. Every test starts the server, signs the player in
 * and only then gives a ticket, since signing in needs the server's address. ChangeTo carries a
 * change from typing to the logged result, and the checks after it rely on that wait.
 */
#include "PlayServerFixture.h"

#include "game/data/DBHandler.h"
#include "game/ui/UIPlayMainPanel.h"
#include "game/ui/UIUserHUD.h"
#include "game/ui/profile/UIEditUserNicknamePopup.h"

#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "vantor/Managed/ConsumablesCode.h"

#include <string>
#include <vector>

namespace {

constexpr const char* kNickBody = "PlayCanvas/EditUserNicknamePopup/Frame/Body";
constexpr int kTicketId = 810401;

// The nickname popup against the real server: what it answers decides whether a ticket is spent and the HUD changes.
class ProfileServerTest : public PlayServerTest {
protected:
    // The count is the second half of the pair; the tests compare it before and after a change.
    static std::int64_t Tickets() {
        return Data().GetConsumablesData(Managed::ConsumablesCode::NicknameChangeTicket).second;
    }
    static void GiveTicket() { Data().Storages()->Consumables().Increase(kTicketId, 1, Managed::CollectHow::Test); }
    static std::string Hud() { return Hub().main.Get()->user.Get()->txtNickname.Get()->text(); }
    static std::string Result() {
        return FindPath(std::string(kNickBody) + "/Result")->GetComponent<engine::Text>()->text();
    }
    // Expected messages come from the same localization table by key, so the checks do not depend
    // on the wording of a translation.
    static std::string Text(const char* key) {
        return Vantor::Localization::LocalizationData(Vantor::Localization::LocalizationTable::UI, key)
            .GetLocalizedString();
    }
    // Opens the popup through its entry, types `name` and confirms the change by clicks; waits for the answer.
    void ChangeTo(const std::string& name) {
        // The assertions in here end only this helper, not the calling test, so a click that fails
        // also shows up in the caller's later checks.
        Hub().OpenEditUserNicknamePopup({});
        RunTransition();
        ASSERT_TRUE(Click(std::string(kNickBody) + "/InputNickname"));
        auto* field = FindPath(std::string(kNickBody) + "/InputNickname")->GetComponent<engine::InputField>();
        field->InsertText(name);
        field->Submit();
        ASSERT_TRUE(Click(std::string(kNickBody) + "/Submit"));
        RunTransition();
        ASSERT_TRUE(Click("PlayCanvas/Confirm/Box/OK"));
        ASSERT_TRUE(Pump([] { return !Waiting(); }));
        // Any matching line in the collected log satisfies this wait, including one left by an
        // earlier change. A test that calls ChangeTo more than once must clear logLines in
        // between, or the second call would not wait for its own result.
        ASSERT_TRUE(Pump([this] { return Logged("UIEditUserNicknamePopup::TryChangeNickname: result("); }));
        RunTransition();
    }
};

TEST_F(ProfileServerTest, AnAcceptedNameSpendsATicketAndReachesTheHudAndTheServer) {
    StartServer();
    LoadSignedIn("Rose");
    GiveTicket();
    ASSERT_EQ(Tickets(), 1);
    ChangeTo("Petal7");
    EXPECT_EQ(Tickets(), 0);
    EXPECT_EQ(Data().Storages()->User().Nickname(), "Petal7");
    EXPECT_EQ(Hud(), "Petal7");
    EXPECT_FALSE(Hub().editNicknamePopup.Get()->isActiveAndEnabled());
    // Code 7 means taken and code 1 free. RawGet gives -1 without a response and -2 for a body
    // that is no JSON object, so a broken request cannot pass for either.
    EXPECT_EQ(RawGet("/auth/check", {{"nickname", "Petal7"}})["code"], 7) << "taken on the server now";
    EXPECT_EQ(RawGet("/auth/check", {{"nickname", "Rose"}})["code"], 1) << "the old name is free again";
}

TEST_F(ProfileServerTest, RefusalsKeepTheTicketAndTheName) {
    // The server asks for four units at least, where the game allows two: a three-letter name reaches it and is
    // refused with code 8.
    StartServer(Json{{"nicknameMinLength", 4}, {"nicknameMaxLength", 8}});
    LoadSignedIn("Rose");
    // SignUpPlayer puts the scene player's token back into the connector afterwards, so the popup
    // still acts for "Rose" and not for this account.
    const Player taken = SignUpPlayer("Taken");
    ASSERT_NE(taken.id, self.id);
    ASSERT_EQ(RawGet("/auth/check", {{"nickname", "Taken"}})["code"], 7) << "held by the other account";
    struct Case {
        const char* name;
        std::string nickname;
        std::string result;
    };
    for (const Case& c : std::vector<Case>{
             {"taken, code 7", "Taken", Text("Profile/Nickname/Duplicated")},
             {"too short for the server, code 8", "Abc", Text("Profile/Nickname/Invalid")},
         }) {
        SCOPED_TRACE(c.name);
        // Removes the previous round's result line, which ChangeTo would otherwise take for this
        // round's answer.
        logLines.clear();
        // A refused change spends nothing, so tickets add up: one before the first round's change,
        // two before the second's. That is why the count is compared with `before` and not with a
        // fixed number.
        GiveTicket();
        const std::int64_t before = Tickets();
        ChangeTo(c.nickname);
        EXPECT_EQ(Tickets(), before);
        EXPECT_EQ(Data().Storages()->User().Nickname(), "Rose");
        EXPECT_TRUE(Hub().editNicknamePopup.Get()->isActiveAndEnabled());
        EXPECT_EQ(Result(), c.result);
        // A refusal leaves the popup open, and the next round has to open it afresh.
        CloseEverything();
    }
    // Four letters is exactly the configured minimum, so this name passes where the three of "Abc"
    // did not.
    EXPECT_EQ(RawGet("/auth/check", {{"nickname", "Abcd"}})["code"], 1);
}

TEST_F(ProfileServerTest, AnOlderLoginIsToldSoAndSpendsNothing) {
    StartServer();
    LoadSignedIn("Rose");
    GiveTicket();
    // The same account logs in on another device: this session is no longer the live one.
    const Json login{{"uuid", self.id},
                     {"deviceType", "Other Phone"},
                     {"deviceId", "device-other"},
                     {"osType", "Linux"},
                     {"credential", self.credential}};
    // The login goes out beside the connector, which therefore keeps the token of the earlier
    // session and uses it for the change below.
    ASSERT_EQ(RawPost("/auth/login", login)["code"], 1);
    ChangeTo("Petal7");
    EXPECT_EQ(Tickets(), 1);
    EXPECT_EQ(Data().Storages()->User().Nickname(), "Rose");
    EXPECT_TRUE(Data().DBHandler()->IsDuplicated());
    // The name is still free, so the refused change left no trace on the server either.
    EXPECT_EQ(RawGet("/auth/check", {{"nickname", "Petal7"}})["code"], 1);
}

} // namespace
