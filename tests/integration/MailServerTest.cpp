#include "PlayServerFixture.h"

#include "game/scenes/MailHandler.h"
#include "game/tables/TableContainer.h"
#include "game/ui/UIPlayMainPanel.h"
#include "game/ui/mail/UIGiftScrollerController.h"
#include "game/ui/mail/UIMailPopup.h"
#include "game/ui/mail/UIMessageScrollerController.h"
#include "game/ui/reward/UIRewardPopup.h"
#include "server/Database.h"

#include "engine/ui/Image.h"
#include "services/PublisherSdk.h"

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

namespace {

using MailType = Vantor::Network::APIConnector::MailType;

constexpr const char* kPopup = "PlayCanvas/MailPopup/Frame/Body";
constexpr const char* kMessage = "PlayCanvas/MessagePopup/Frame/Body";

std::int64_t RealNowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// The mailbox through the game's own handler and popups, against the real server, with mail the operator sent.
class MailServerTest : public PlayServerTest {
protected:
    void SetUp() override {
        PlayServerTest::SetUp();
        Services::PublisherSdk::Get().SetVideoDuration(std::chrono::milliseconds(0));
        Services::PublisherSdk::Get().SetAdMode(Services::PublisherSdk::AdMode::Reward);
        StartServer();
        LoadSignedIn("Rose");
        _counts = MailHandler::OnUpdateRecieveMail.Subscribe([this](int gifts, int messages) {
            lastCounts = {gifts, messages};
            ++countEvents;
        });
    }
    void TearDown() override {
        MailHandler::OnUpdateRecieveMail.Unsubscribe(_counts);
        PlayServerTest::TearDown();
    }

    static std::int64_t Coins() { return Data().Storages()->Currency().GetAmount(Managed::CurrencyCode::Coin); }
    static UIGiftScrollerController& Gifts() {
        return *FindPath(std::string(kPopup) + "/GiftList")->GetComponent<UIGiftScrollerController>();
    }
    static UIMessageScrollerController& Messages() {
        return *FindPath(std::string(kPopup) + "/MessageList")->GetComponent<UIMessageScrollerController>();
    }
    // The server's mailbox of the scene's player.
    Json Box() const {
        Json answer = RawGet("/game/mailbox/list", {}, self.token);
        EXPECT_EQ(answer["code"], 1) << answer.dump();
        return answer["data"];
    }
    // Opens the popup through its entry and waits for the gift list.
    void OpenPopup() {
        Hub().OpenMailPopup({});
        RunTransition();
        ASSERT_TRUE(Pump([] { return !Waiting(); }));
        RunTransition();
    }
    // The row of the gift list holding a mail of `type`.
    static int GiftRow(MailType type) {
        const auto& rows = Gifts().Rows();
        const auto found =
            std::find_if(rows.begin(), rows.end(), [type](const auto& row) { return row.mailType == type; });
        return found == rows.end() ? -1 : static_cast<int>(found - rows.begin());
    }
    // Waits for the next count event after a manual refresh.
    void Refresh() {
        const int before = countEvents;
        MailHandler::Instance()->GetMailBoxManualy([](MailHandler::MailInfo) {});
        ASSERT_TRUE(Pump([&] { return countEvents > before; }));
    }
    static bool MailMarkOn() { return Hub().main.Get()->mailMark.Get()->activeSelf(); }

    std::pair<int, int> lastCounts{-1, -1};
    int countEvents = 0;

private:
    engine::EventToken _counts = 0;
};

TEST_F(MailServerTest, ThePollCountsGiftsAndUnreadMessagesAndTheMailButtonsMarkFollows) {
    EXPECT_FALSE(MailMarkOn());
    Operator({"--to", "Rose", "--kind", "gift", "--item", "101:1:100"});
    Operator({"--to", "Rose", "--kind", "adgift", "--item", "101:1:200"});
    Operator({"--to", "Rose", "--kind", "notice", "--message", "Read me"});
    Operator({"--to", "Rose", "--kind", "notice", "--message", "Unread", "--item", "101:1:5"});
    Operator({"--to", "Rose", "--kind", "notice", "--message", "Unread too", "--sender-icon", "401:401001"});
    Json box = Box();
    ASSERT_EQ(box["message"].size(), 3u);
    for (const Json& mail : box["message"]) {
        if (mail["message"] == "Read me") {
            ASSERT_EQ(RawPost("/game/mailbox/read", Json{{"type", 3}, {"mailId", mail["id"]}}, self.token)["code"], 1);
        }
    }

    // A short interval, so that the poll's next round comes after a few frames rather than a minute of them.
    MailHandler::Instance()->refreshInterval = 2;
    Refresh();
    EXPECT_EQ(lastCounts, (std::pair<int, int>{2, 2})) << "every gift, and the messages not read";
    RunTransition();
    EXPECT_TRUE(MailMarkOn());
    // The mail button still asks for the update prompt: the popup stays closed.
    ASSERT_TRUE(Click("PlayCanvas/MainPanel/Mail"));
    EXPECT_FALSE(Hub().mailPopup.Get()->isActiveAndEnabled());

    // Everything is removed behind the game's back; the poll's next round clears the mark.
    const Json all = Box();
    for (const char* list : {"gift", "message"})
        for (const Json& mail : all[list])
            ASSERT_EQ(RawPost("/game/mailbox/delete", Json{{"type", mail["type"]}, {"mailId", mail["id"]}},
                              self.token)["code"],
                      1);
    // An answer still on its way may count the old mailbox once more; a few rounds of the poll settle it.
    for (int round = 0; round < 4 && lastCounts != std::pair<int, int>{0, 0}; ++round) {
        const int before = countEvents;
        engine::Runtime::RunFor(std::chrono::milliseconds(2500));
        ASSERT_TRUE(Pump([&] { return countEvents > before; }));
    }
    EXPECT_EQ(lastCounts, (std::pair<int, int>{0, 0}));
    RunTransition();
    EXPECT_FALSE(MailMarkOn());
}

TEST_F(MailServerTest, AnAdvertGiftIsCollectedAfterTheAdvertAndAnAdvertBoxAtOnce) {
    Operator({"--to", "Rose", "--kind", "gift", "--item", "101:1:100"});
    Operator({"--to", "Rose", "--kind", "adgift", "--item", "101:1:200"});
    OpenPopup();
    ASSERT_EQ(Gifts().Rows().size(), 2u);

    // The box: one click, granted once the server deleted it.
    std::int64_t before = Coins();
    const int box = GiftRow(MailType::AdBox);
    ASSERT_GE(box, 0);
    ASSERT_TRUE(Click(std::string(kPopup) + "/GiftList/Scroller/Content/Cell " + std::to_string(box) + "/Collect"));
    ASSERT_TRUE(Pump([&] { return Coins() != before && !Waiting(); }));
    EXPECT_EQ(Coins() - before, 100);
    RunTransition();
    EXPECT_TRUE(Hub().rewardPopup.Get()->isActiveAndEnabled());
    Hub().CloseLastOpenedPanel();
    RunTransition();
    ASSERT_TRUE(Pump([] { return Gifts().Rows().size() == 1u && !Waiting(); }));

    // The advert gift: asked, the advert plays, then the delete, then the grant.
    before = Coins();
    const int advert = GiftRow(MailType::AdGift);
    ASSERT_EQ(advert, 0);
    // The list keeps a recycled view of the same name hidden beside the one shown: the click aims at the shown one.
    engine::GameObject* collect = nullptr;
    for (engine::GameObject* child : FindPath(std::string(kPopup) + "/GiftList/Scroller/Content")->Children())
        if (child->activeSelf() && child->Name() == "Cell 0")
            for (engine::GameObject* part : child->Children())
                if (part->Name() == "Collect")
                    collect = part;
    ASSERT_NE(collect, nullptr);
    const engine::Vector2 centre = ScreenCentre(*collect->GetComponent<engine::RectTransform>());
    engine::InputSystem::InjectMouseDown(centre);
    engine::Runtime::Step();
    engine::InputSystem::InjectMouseUp(centre);
    engine::Runtime::Step();
    RunTransition();
    EXPECT_EQ(Coins(), before) << "nothing before the advert";
    ASSERT_TRUE(Click("PlayCanvas/Confirm/Box/OK"));
    ASSERT_TRUE(Pump([&] { return Coins() != before && !Waiting(); }));
    EXPECT_EQ(Coins() - before, 200);
    ASSERT_TRUE(Pump([] { return Gifts().Rows().empty() && !Waiting(); }));
    EXPECT_EQ(Box()["gift"], Json::array());
}

TEST_F(MailServerTest, AMessageFromAChosenSenderIsReadOnceAndDeleted) {
    const int staffId = Data().Tables()->Staff().GetList().front()->id;
    // Two days and an hour old: whatever the few seconds between the clocks, four days and some hours are left.
    const std::int64_t twoDaysAgo = RealNowMs() - 2LL * 24 * 60 * 60 * 1000 - 60LL * 60 * 1000;
    Operator({"--to", "Rose", "--kind", "notice", "--message", "[b]Hi[/b]", "--item", "101:1:50", "--sender-icon",
              "401:" + std::to_string(staffId), "--created-at", std::to_string(twoDaysAgo)});
    OpenPopup();
    ASSERT_TRUE(Click(std::string(kPopup) + "/Tabs/Tab 1"));
    ASSERT_TRUE(Pump([] { return !Waiting() && !Messages().Rows().empty(); }));
    RunTransition();
    const UIMessageScrollerData& row = Messages().Rows().front();
    EXPECT_EQ(row.senderIcon, Data().Tables()->Staff().GetUnit(staffId)->icon) << "the sender's chosen icon";
    const std::string days = Data().Tables()->LocalData().Day();
    EXPECT_EQ(row.expirateDate.rfind("4" + days, 0), 0u) << row.expirateDate;

    const std::int64_t before = Coins();
    ASSERT_TRUE(Click(std::string(kPopup) + "/MessageList/Scroller/Content/Cell 0/Open"));
    ASSERT_TRUE(Pump([&] { return Coins() != before && !Waiting(); }));
    EXPECT_EQ(Coins() - before, 50);
    EXPECT_EQ(Box()["message"][0]["isRead"], true);
    RunTransition();
    Hub().CloseLastOpenedPanel(); // the reward popup
    RunTransition();
    ASSERT_TRUE(Click(std::string(kMessage) + "/Delete"));
    ASSERT_TRUE(Pump([] { return !Waiting(); }));
    RunTransition();
    ASSERT_TRUE(Pump([] { return !Waiting() && Messages().Rows().empty(); }));
    EXPECT_EQ(Box()["message"], Json::array());
    EXPECT_EQ(Coins() - before, 50) << "read once, granted once";
}

TEST_F(MailServerTest, AFailedDeleteGrantsNothing) {
    Operator({"--to", "Rose", "--kind", "gift", "--item", "101:1:100"});
    OpenPopup();
    ASSERT_EQ(Gifts().Rows().size(), 1u);
    // The gift leaves the server after it was listed, as when it expires: the delete finds nothing.
    {
        PetalServer::Database db;
        std::string error;
        ASSERT_TRUE(db.Open(dbPath, error)) << error;
        db.Transact([&] { db.Prepare("DELETE FROM mails").Run(); });
    }
    const std::int64_t before = Coins();
    ASSERT_TRUE(Click(std::string(kPopup) + "/GiftList/Scroller/Content/Cell 0/Collect"));
    ASSERT_TRUE(Pump([] { return !Waiting(); }));
    RunTransition();
    ASSERT_TRUE(Pump([] { return !Waiting() && Gifts().Rows().empty(); }));
    EXPECT_EQ(Coins(), before);
    EXPECT_FALSE(Hub().rewardPopup.Get()->isActiveAndEnabled());
    EXPECT_TRUE(Hub().mailPopup.Get()->isActiveAndEnabled());
}

} // namespace
