/*
 * Checks the social panel with rows handed to it directly, so no server has to answer. One test
 * opens it through the hub without a session and expects the network notice instead; the others
 * switch the friends page on by hand, fill its list with SetRows and step a frame before reading
 * the cells. Between them they cover the text helpers, the escaping of nicknames, the fallback
 * icon and the edit mode that shows the delete buttons.
 */
#include "PlayUITestFixture.h"

#include "game/tables/LocalizationDataTable.h"
#include "game/tables/TableContainer.h"
#include "game/ui/social/UIFriendRequestScrollerCell.h"
#include "game/ui/social/UIFriendScrollerCell.h"
#include "game/ui/social/UIFriendScrollerController.h"
#include "game/ui/social/UIRecommendScrollerCell.h"
#include "game/ui/social/UISocialPanel.h"
#include "game/ui/social/UISocialParts.h"

#include "engine/ui/RichText.h"

#include <any>
#include <cstdint>
#include <string>
#include <vector>

namespace {

// Friends() finds the list's controller here, and FriendCell builds its cell paths on it.
constexpr const char* kFriends = "PlayCanvas/SocialPanel/Frame/Body/FriendsPage/FriendList";

// The social panel without a server: what it refuses, and what its cells show of the rows they are given.
class UISocialPanelTest : public PlayUITest {
protected:
    void SetUp() override {
        PlayUITest::SetUp();
        LoadWithHub();
        ASSERT_TRUE(RunUntilPlaying());
        CloseTheStartsPanels();
        ASSERT_EQ(Hub().NumberOpenPanels(), 0);
        logLines.clear();
    }

    static UIFriendScrollerController& Friends() {
        return *FindPath(kFriends)->GetComponent<UIFriendScrollerController>();
    }
    // The panel and its friends page shown without an opening, for rows set directly.
    static void ShowFriendsPage() {
        // The panel and the page inside it both have to be active for the list to be shown. This
        // bypasses the hub, so nothing is put on the panel stack.
        UISocialPanel& panel = *Hub().socialPanel.Get();
        panel.gameObject().SetActive(true);
        panel.categories[0].Tap.Get()->SetActive(true);
    }
    // Gives null when no such cell exists, which lets a test tell a missing cell from a wrong one.
    static UIFriendScrollerCell* FriendCell(int index) {
        engine::GameObject* cell = FindPath(std::string(kFriends) + "/Scroller/Content/Cell " + std::to_string(index));
        return cell != nullptr ? cell->GetComponent<UIFriendScrollerCell>() : nullptr;
    }
};

// The callback must run even though the panel never opens, or an opener waiting for the close
// would wait forever.
TEST_F(UISocialPanelTest, WithoutASessionTheNetworkNoticeShowsAndThePanelDoesNotOpen) {
    Data().SetServerLogined(false);
    int calls = 0;
    Hub().OpenSocialPanel([&calls](const std::any&) { ++calls; });
    EXPECT_EQ(calls, 1) << "the opener hears at once";
    EXPECT_FALSE(Hub().socialPanel.Get()->isActiveAndEnabled());
    ASSERT_TRUE(Hub().notification.Get()->isActiveAndEnabled());
    EXPECT_EQ(Hub().notification.Get()->txtNotification.Get()->text(), Data().Tables()->LocalData().NetworkFailed());
    EXPECT_EQ(Hub().NumberOpenPanels(), 1) << "only the notice is on the stack";
    EXPECT_TRUE(Logged("PlayUIManager::socialPanel: Closed. stackCount="));
}

// The nicknames carry a colour tag, a sprite tag and a format placeholder, and all must appear as
// typed. The numbers cover a whole double without decimals, a fraction that stays, and a large
// double without an exponent. 9007199254740993 is 2^53 + 1, which a double cannot hold, so the
// integer line must not pass through one: it would end in 992.
TEST_F(UISocialPanelTest, CellsShowNicknamesLiterallyAndTheExperienceLine) {
    struct Case {
        std::string nickname;
        double friendExp;
        std::int64_t otherExp;
        std::string friendLine;
        std::string otherLine;
    };
    const std::vector<Case> cases{
        {"<color=red>Bora</color>", 1234.0, 1234, "EXP 1234", "EXP 1234"},
        {"[sprite=coin] Chul", 12.5, 0, "EXP 12.5", "EXP 0"},
        {"Dami{0}", 123456789012345.0, 9007199254740993, "EXP 123456789012345", "EXP 9007199254740993"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nickname);
        EXPECT_EQ(UISocialParts::ExpText(c.friendExp), c.friendLine);
        EXPECT_EQ(UISocialParts::ExpText(c.otherExp), c.otherLine);
        EXPECT_EQ(UISocialParts::WithNickname(UISocialParts::Local("Social/VisitAsk"), c.nickname),
                  "Visit " + engine::RichText::Escape(c.nickname) + "'s town?");
    }
    // The rows are shown as the server gave them, each nickname escaped.
    std::vector<UIFriendScrollerData> rows;
    for (const Case& c : cases)
        rows.push_back(
            {"id-" + std::to_string(rows.size()), c.nickname, c.friendExp, {Managed::Code::Visitor, 601002}});
    // This fourth row has no identity at all; its cell, index 3, is compared with the fallback
    // icon below.
    rows.push_back({"id-x", "Eun", 1.0, {Managed::Code::None, 0}});
    Data().SetServerLogined(true);
    ShowFriendsPage();
    Friends().SetRows(rows);
    // Cells are read only after a frame has run on the new rows.
    engine::Runtime::Step();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        UIFriendScrollerCell* cell = FriendCell(static_cast<int>(i));
        ASSERT_NE(cell, nullptr) << i;
        EXPECT_EQ(cell->nicknameText.Get()->text(), engine::RichText::Escape(rows[i].nickname));
        EXPECT_FALSE(cell->icon.Get()->sprite().empty()) << "an identity naming no row shows the fallback";
    }
    EXPECT_EQ(FriendCell(3)->icon.Get()->sprite(),
              Data().GetManagedTableUnit(UISocialParts::FallbackIconCode, UISocialParts::FallbackIconId)->icon);
}

// The event carries no state, so a cell has to flip what it shows on each raise.
TEST_F(UISocialPanelTest, EachEditRaiseFlipsTheDeleteButtonsAndARefillHidesThem) {
    ShowFriendsPage();
    std::vector<UIFriendScrollerData> rows;
    for (int i = 0; i < 3; ++i)
        rows.push_back({"id-" + std::to_string(i), "Friend" + std::to_string(i), 10.0 * i, {}});
    Friends().SetRows(rows);
    engine::Runtime::Step();
    // Reads the button's own flag, so the result does not depend on whether its parents are
    // active.
    auto deleteShown = [](int i) { return FriendCell(i)->deleteBtn.Get()->gameObject().activeSelf(); };
    for (int i = 0; i < 3; ++i)
        ASSERT_FALSE(deleteShown(i));
    // Three raises give shown, hidden, shown. Ending on shown matters: the refill below then has
    // something to hide.
    for (bool expected : {true, false, true}) {
        UISocialPanel::EditFriendListEvent.Invoke();
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(deleteShown(i), expected) << i;
    }
    // The rows are the same as before, so the buttons must be reset by the filling itself and not
    // by a change in the data.
    Friends().SetRows(rows);
    engine::Runtime::Step();
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(deleteShown(i)) << "a cell filled anew starts without it";
}

} // namespace
