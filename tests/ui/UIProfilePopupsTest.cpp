/*
 * Checks the two profile popups: the icon grid, whose choice is stored locally, and the nickname
 * form, where a change costs a ticket and depends on the server's answer. Each test starts in the
 * play scene with the start panels closed. The nickname tests can run a loopback HTTP server that
 * answers with a code the test sets, shared under a mutex. Most helpers find widgets by canvas
 * path and use the result directly, so the popup must be open and its row laid out before they are
 * called.
 */
#include "PlayUITestFixture.h"
#include "data/LoopbackHttpServer.h"

#include "game/data/DBHandler.h"
#include "game/scenes/login/ui/UINicknamePanel.h"
#include "game/tables/BannedWordTable.h"
#include "game/tables/TableContainer.h"
#include "game/ui/profile/UIEditIconScrollerCell.h"
#include "game/ui/profile/UIEditIconScrollerController.h"
#include "game/ui/profile/UIEditUserIconPopup.h"
#include "game/ui/profile/UIEditUserNicknamePopup.h"
#include "game/ui/store/UIStorePanel.h"

#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "vantor/Managed/ConsumablesCode.h"
#include "vantor/Network/APIConnector.h"
#include "vantor/UI/CommonUIManager.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace {

constexpr const char* kIconBody = "PlayCanvas/EditUserIconPopup/Frame/Body";
constexpr const char* kNickBody = "PlayCanvas/EditUserNicknamePopup/Frame/Body";
// Used to add and remove tickets in the storage, while Tickets() reads the amount through
// ConsumablesCode::NicknameChangeTicket. Both have to mean the same item, or SetTickets would not
// see what it stored.
constexpr int kTicketId = 810401;

class UIProfilePopupsTest : public PlayUITest {
protected:
    void SetUp() override {
        PlayUITest::SetUp();
        LoadWithHub();
        ASSERT_TRUE(RunUntilPlaying());
        CloseEverything();
        // Cleared after the start panels are closed, so their lines do not reach the tests.
        logLines.clear();
    }
    void TearDown() override {
        // The server's handler uses members of this fixture, so the server goes before the base
        // class takes the scene down.
        server.reset();
        PlayUITest::TearDown();
    }
    void CloseEverything() {
        CloseTheStartsPanels();
        ASSERT_EQ(Hub().NumberOpenPanels(), 0);
    }
    // A scripted server answering every nickname change with `code`.
    void ServeNicknameChanges() {
        // A nickname change gets the scripted code; any other path gets a plain success, so that a
        // save upload in the background does not disturb the test.
        server = std::make_unique<LoopbackHttpServer>([this](const LoopbackHttpServer::Request& request) {
            // The test may change the code while the server is running, so it is read under the
            // lock.
            std::lock_guard<std::mutex> lock(mutex);
            if (request.path == "/api/v1/auth/change_nick")
                return LoopbackHttpServer::Reply{200, R"({"code":)" + std::to_string(code) +
                                                          R"(,"message":"refused","data":null})"};
            return LoopbackHttpServer::Reply{200, R"({"code":1,"message":""})"};
        });
        ASSERT_TRUE(server->IsListening());
        AppSettingContainer* settings = Data().Settings();
        // These settings lead the client to the loopback server: the develop address carries the
        // port the server was given, and clientOnly is off because no change request is sent while
        // it is on. A test that wants clientOnly has to set it after this helper.
        settings->system.developOnly = true;
        settings->system.clientOnly = false;
        settings->system.developServerURL = "http://127.0.0.1:" + std::to_string(server->Port()) + "/api/v1";
        // Token and login flag stand in for a login, which these tests do not go through.
        Vantor::Network::APIConnector::Instance()->SetAccessToken("token-1");
        Data().SetServerLogined(true);
    }
    std::size_t ChangeRequests() const {
        // Counts nickname changes only, since other requests may reach the server too.
        // ServeNicknameChanges must have run before, as the server pointer is null until then.
        std::size_t n = 0;
        for (const auto& request : server->Requests())
            n += request.path == "/api/v1/auth/change_nick" ? 1 : 0;
        return n;
    }
    static bool Waiting() { return CommonUIManager::Instance()->IsWaiting(); }
    static std::int64_t Tickets() {
        return Data().GetConsumablesData(Managed::ConsumablesCode::NicknameChangeTicket).second;
    }
    static void SetTickets(std::int64_t amount) {
        ConsumablesStorage& consumables = Data().Storages()->Consumables();
        // Everything held is removed first and the wanted amount added after it: from 1 to 2 means
        // taking 1 and adding 2. Steps with an amount of zero are skipped.
        const std::int64_t held = Tickets();
        if (held > 0)
            consumables.Decrease(kTicketId, held, Managed::ConsumeWhere::ChangeNickname);
        if (amount > 0)
            consumables.Increase(kTicketId, amount, Managed::CollectHow::Test);
    }
    static UIEditUserIconPopup& IconPopup() { return *Hub().editIconPoup.Get(); }
    static UIEditUserNicknamePopup& NickPopup() { return *Hub().editNicknamePopup.Get(); }
    static UIEditIconScrollerController& Grid() {
        return *FindPath(std::string(kIconBody) + "/IconList")->GetComponent<UIEditIconScrollerController>();
    }
    // The cell of entry `index`, laid out in its row.
    static std::string CellPath(std::size_t index) {
        // Four cells make a row, so index 6 is found at Row 1, Cell 2. The list recycles its rows,
        // so an entry out of view needs a jump to its row before this path can be used.
        return std::string(kIconBody) + "/IconList/Scroller/Content/Row " + std::to_string(index / 4) + "/Cell " +
               std::to_string(index % 4);
    }
    static UIEditIconScrollerCell& CellAt(std::size_t index) {
        return *FindPath(CellPath(index))->GetComponent<UIEditIconScrollerCell>();
    }
    static engine::Color OutlineOf(std::size_t index) {
        // The outline colour is how a cell tells the current icon, the new choice and the rest
        // apart.
        return FindPath(CellPath(index) + "/Card")->GetComponent<engine::Outline>()->effectColor();
    }
    static bool SubmitOn(const char* body) {
        return FindPath(std::string(body) + "/Submit")->GetComponent<engine::Button>()->IsInteractable();
    }
    static std::string Result() {
        return FindPath(std::string(kNickBody) + "/Result")->GetComponent<engine::Text>()->text();
    }
    static engine::InputField& Field() {
        return *FindPath(std::string(kNickBody) + "/InputNickname")->GetComponent<engine::InputField>();
    }
    void OpenIcon() {
        Hub().OpenEditUserIconPopup({});
        RunTransition();
    }
    void OpenNickname() {
        Hub().OpenEditUserNicknamePopup({});
        RunTransition();
    }
    // Types `name` into the field by a click on it and ends the edit.
    void Type(const std::string& name) {
        ASSERT_TRUE(Click(std::string(kNickBody) + "/InputNickname"));
        ASSERT_TRUE(Field().isFocused());
        // Emptied first, or the new name would be added to the one typed before.
        Field().SetText("");
        // Inserted like typed text, so the field applies its length limit; the checks on names
        // that are too long rely on this.
        Field().InsertText(name);
        Field().Submit();
    }
    static std::string Text(const char* key) {
        return Vantor::Localization::LocalizationData(Vantor::Localization::LocalizationTable::UI, key)
            .GetLocalizedString();
    }

    // Guards code, which the test writes and the server's handler reads.
    std::mutex mutex;
    int code = 1;
    // Null in tests that need no server. Declared after mutex and code, so it is destroyed before
    // the members its handler uses.
    std::unique_ptr<LoopbackHttpServer> server;
};

// Every portrait is listed, in table order, four a row; owned or met ones can be chosen, the others are covered.
TEST_F(UIProfilePopupsTest, TheIconGridListsEveryPortraitAndLocksWhatIsNotOwned) {
    const TableContainer& tables = *Data().Tables();
    const std::size_t staff = tables.Staff().GetList().size();
    const std::size_t dresses = tables.StaffDress().GetList().size();
    const std::size_t visitors = tables.Visitor().GetList().size();
    OpenIcon();
    const auto& rows = Grid().Rows();
    // The kinds follow one another: staff, dresses, visitors. With 3 staff members and 2 dresses,
    // rows[3] is the first dress and the visitors begin at 5.
    ASSERT_EQ(rows.size(), staff + dresses + visitors);
    EXPECT_EQ(rows.front().code, Managed::Code::Staff);
    EXPECT_EQ(rows[staff].code, Managed::Code::StaffDress);
    EXPECT_EQ(rows.back().code, Managed::Code::Visitor);
    EXPECT_EQ(rows.back().id, tables.Visitor().GetList().back()->id);

    // One entry of each kind owned, one of each kind not.
    StaffStorage& staffStorage = Data().Storages()->Staff();
    const int hired = tables.Staff().GetList()[0]->id;
    const int notHired = tables.Staff().GetList()[1]->id;
    const int dress = tables.StaffDress().GetList()[0]->id;
    const int visitor = tables.Visitor().GetList()[0]->id;
    staffStorage.AddStaff(hired, Managed::CollectHow::Test);
    staffStorage.AddDress(dress, Managed::CollectHow::Test);
    Data().Storages()->Visitor().AddItem(visitor, Managed::CollectHow::Test);
    // The locked case needs a staff member the save does not own; if the start ever hires the
    // second one, the test stops here.
    ASSERT_FALSE(staffStorage.ExistStaff(notHired));
    // Makes the visitor the current icon, which the last case expects to see in the outline
    // colour.
    Data().Storages()->User().SetUserIcon(Managed::Code::Visitor, visitor);
    // The grid was opened before anything was granted, so it is closed and opened anew to show the
    // new ownership.
    CloseEverything();
    OpenIcon();

    struct Case {
        const char* name;
        std::size_t index;
        bool locked;
        engine::Color outline;
    };
    const std::size_t visitorIndex = staff + dresses;
    for (const Case& c : std::vector<Case>{
             {"a hired staff member", 0, false, UIEditIconScrollerCell::DefaultColor},
             {"a staff member not hired", 1, true, UIEditIconScrollerCell::DefaultColor},
             {"an owned dress", staff, false, UIEditIconScrollerCell::DefaultColor},
             {"the current icon, a visitor met", visitorIndex, false, UIEditIconScrollerCell::CurrentColor}}) {
        SCOPED_TRACE(c.name);
        // Indexes 0 to 3 are in the first row, which is in view after opening. Others need a jump,
        // and the list counts rows: index 9 means row 2.
        if (c.index / 4 > 0)
            FindPath(std::string(kIconBody) + "/IconList/Scroller")
                ->GetComponent<engine::RecyclingScrollList>()
                ->JumpToDataIndex(static_cast<int>(c.index / 4), 0.5f, 0.5f);
        engine::Runtime::Step();
        ASSERT_NE(FindPath(CellPath(c.index)), nullptr);
        UIEditIconScrollerCell& cell = CellAt(c.index);
        ASSERT_TRUE(cell.Data().has_value());
        EXPECT_EQ(cell.Data()->id, rows[c.index].id);
        EXPECT_EQ(cell.IsLocked(), c.locked);
        EXPECT_EQ(FindPath(CellPath(c.index) + "/Card/Lock")->activeSelf(), c.locked);
        // A locked card must also be out of the pointer's reach, not just look covered.
        EXPECT_EQ(static_cast<bool>(Reachable(CellPath(c.index) + "/Card")), !c.locked);
        EXPECT_EQ(OutlineOf(c.index), c.outline);
    }

    // A last row that is not full keeps empty places.
    const std::size_t last = rows.size() - 1;
    // With 10 entries the last row is row 2 and fills cells 0 and 1. Whatever the remainder, cell
    // 3 is empty in a row that is not full, so that is the one looked at.
    if (rows.size() % 4 != 0) {
        FindPath(std::string(kIconBody) + "/IconList/Scroller")
            ->GetComponent<engine::RecyclingScrollList>()
            ->JumpToDataIndex(static_cast<int>(last / 4), 0.5f, 0.5f);
        engine::Runtime::Step();
        EXPECT_FALSE(FindPath(std::string(kIconBody) + "/IconList/Scroller/Content/Row " + std::to_string(last / 4) +
                              "/Cell 3/Card")
                         ->activeSelf());
    }
}

TEST_F(UIProfilePopupsTest, AChosenIconIsStoredLocallyWithoutTheServer) {
    const TableContainer& tables = *Data().Tables();
    const std::size_t staff = tables.Staff().GetList().size();
    const auto& dressRow = tables.StaffDress().GetList()[0];
    Data().Storages()->Staff().AddStaff(tables.Staff().GetList()[0]->id, Managed::CollectHow::Test);
    Data().Storages()->Staff().AddDress(dressRow->id, Managed::CollectHow::Test);
    Data().Storages()->User().SetUserIcon(Managed::Code::Staff, tables.Staff().GetList()[0]->id);
    // The server runs here although no nickname changes, so that any request made by storing an
    // icon is recorded and can be examined.
    ServeNicknameChanges();
    int iconEvents = 0;
    const engine::EventToken token = UserStorage::OnUpdateUserIcon.Subscribe([&] { ++iconEvents; });

    OpenIcon();
    EXPECT_FALSE(SubmitOn(kIconBody)) << "no choice yet";
    auto* preview = FindPath(std::string(kIconBody) + "/Preview")->GetComponent<engine::Image>();
    EXPECT_EQ(preview->sprite(), tables.Staff().GetList()[0]->icon);
    EXPECT_EQ(OutlineOf(0), UIEditIconScrollerCell::CurrentColor);

    // The dress sits in the first row when there are four staff members or fewer; otherwise the list goes to it.
    auto* list = FindPath(std::string(kIconBody) + "/IconList/Scroller")->GetComponent<engine::RecyclingScrollList>();
    // The first dress has the index staff, right after the staff members: with 5 of them it is in
    // row 1, cell 1.
    list->JumpToDataIndex(static_cast<int>(staff / 4), 0.5f, 0.5f);
    engine::Runtime::Step();
    ASSERT_TRUE(Click(CellPath(staff) + "/Card"));
    EXPECT_EQ(OutlineOf(staff), UIEditIconScrollerCell::SelectedColor);
    EXPECT_TRUE(SubmitOn(kIconBody));
    EXPECT_EQ(preview->sprite(), dressRow->icon) << "a dress previews like any other kind";
    EXPECT_EQ(IconPopup().Choice().code, Managed::Code::StaffDress);

    ASSERT_TRUE(Click(std::string(kIconBody) + "/Submit"));
    RunTransition();
    EXPECT_EQ(Data().Storages()->User().UserIcon().code, Managed::Code::StaffDress);
    EXPECT_EQ(Data().Storages()->User().UserIcon().id, dressRow->id);
    // At least one event is asked for; storing the icon may raise it more than once.
    EXPECT_GE(iconEvents, 1);
    EXPECT_FALSE(IconPopup().isActiveAndEnabled());
    EXPECT_TRUE(Hub().notification.Get()->isActiveAndEnabled());
    // No request of its own: at most the save's upload of the player's documents.
    for (const auto& request : server->Requests())
        EXPECT_EQ(request.path.rfind("/api/v1/game/data/", 0), 0u) << request.path;
    // The event is static and outlives the test, while the handler refers to a local counter, so
    // it must be removed before the test returns.
    UserStorage::OnUpdateUserIcon.Unsubscribe(token);

    // The next opening starts without a choice, the new icon marked current.
    CloseEverything();
    OpenIcon();
    EXPECT_FALSE(SubmitOn(kIconBody));
    EXPECT_EQ(IconPopup().Choice().code, Managed::Code::None);
    // The list found during the first opening is used again, which relies on the popup being
    // hidden and not destroyed when it closes.
    list->JumpToDataIndex(static_cast<int>(staff / 4), 0.5f, 0.5f);
    engine::Runtime::Step();
    EXPECT_EQ(OutlineOf(staff), UIEditIconScrollerCell::CurrentColor);
}

// The popup's rules are the login panel's one check: length in UTF-16 units, letters and digits, banned words.
TEST_F(UIProfilePopupsTest, NicknameRulesDecideTheSubmitButtonAndTheResultLine) {
    // With a ticket in hand, only the name can decide whether submitting works.
    SetTickets(1);
    ServeNicknameChanges();
    OpenNickname();
    EXPECT_FALSE(SubmitOn(kNickBody));
    struct Case {
        const char* name;
        std::string typed;
        bool valid;
    };
    const std::string emoji = "\xF0\x9F\x98\x80";
    // The refused names with a space, punctuation or an emoji are all within 2 to 8 units, so
    // their characters are what fails. Only the single letter fails by its length.
    for (const Case& c : std::vector<Case>{
             {"two letters, the shortest", "ab", true},
             {"one letter", "a", false},
             {"eight letters, the longest", "abcdefgh", true},
             {"letters of other scripts and digits", "꽃집花7", true},
             {"a space", "ab cd", false},
             {"punctuation", "ab!", false},
             {"an emoji", "ab" + emoji, false},
         }) {
        SCOPED_TRACE(c.name);
        Type(c.typed);
        // The same check is asked directly with the limits 2 and 8, so the popup and the login
        // panel cannot drift apart unnoticed.
        EXPECT_EQ(UINicknamePanel::IsValidNickname(Field().text(), 2, 8), c.valid) << "the one check agrees";
        EXPECT_EQ(SubmitOn(kNickBody), c.valid);
        EXPECT_EQ(Result(), c.valid ? std::string() : Text("Profile/Nickname/Invalid"));
    }
    // The field takes no more than eight units: a ninth letter and an emoji past the limit are cut.
    Type("abcdefghi");
    EXPECT_EQ(Field().text(), "abcdefgh");
    // The emoji takes two UTF-16 units: 7 + 2 = 9 is over the limit of 8. It is dropped whole, not
    // cut into half a pair.
    Type("abcdefg" + emoji);
    EXPECT_EQ(Field().text(), "abcdefg");
    EXPECT_TRUE(SubmitOn(kNickBody));

    // A banned word inside a longer name passes the field's rules but is refused at submission, with no request.
    ASSERT_TRUE(Data().Tables()->BannedWord().Contains("myadmin"));
    Type("myadmin");
    ASSERT_TRUE(SubmitOn(kNickBody));
    ASSERT_TRUE(Click(std::string(kNickBody) + "/Submit"));
    EXPECT_EQ(Result(), Text("Profile/Nickname/Invalid"));
    // The refusal comes before the confirmation, so the player is not asked to confirm a name that
    // cannot be used.
    EXPECT_FALSE(Hub().confirm.Get()->isActiveAndEnabled());
    EXPECT_EQ(ChangeRequests(), 0u);
}

TEST_F(UIProfilePopupsTest, WithoutATicketTheLineIsRedAndSubmittingOffersTheStore) {
    SetTickets(0);
    OpenNickname();
    auto* ticket = FindPath(std::string(kNickBody) + "/Ticket")->GetComponent<engine::Text>();
    const std::string name = Data().Tables()->Consumables().GetUnit(kTicketId)->localName.GetLocalizedString();
    // The line reads held / needed: one ticket is needed and none is there.
    EXPECT_EQ(ticket->text(), name + " (0 / 1)");
    EXPECT_EQ(ticket->color(), (engine::Color{1.0f, 0.0f, 0.0f, 1.0f}));
    // A valid name, so the missing ticket is the only obstacle left.
    Type("Petal7");
    ASSERT_TRUE(Click(std::string(kNickBody) + "/Submit"));
    RunTransition();
    ASSERT_TRUE(Click("PlayCanvas/Confirm/Box/OK"));
    // Confirming closes the open panels and brings in the store, so two transitions are run before
    // looking.
    RunTransition();
    RunTransition();
    EXPECT_FALSE(NickPopup().isActiveAndEnabled()) << "every panel is closed";
    ASSERT_TRUE(Hub().storePanel.Get()->isActiveAndEnabled());
    EXPECT_EQ(Hub().storePanel.Get()->CurrentCategory(), Store::Category::Game);

    CloseEverything();
    SetTickets(2);
    OpenNickname();
    // Having more than needed is written the same way, 2 / 1, and the colour goes back to black.
    // The text object is the one found at the first opening.
    EXPECT_EQ(ticket->text(), name + " (2 / 1)");
    EXPECT_EQ(ticket->color(), (engine::Color{0.0f, 0.0f, 0.0f, 1.0f}));
}

// Only code 1 spends the ticket and stores the name; every other answer keeps the popup open with its text.
TEST_F(UIProfilePopupsTest, TheServersAnswerDecidesWhetherTheTicketIsSpent) {
    ServeNicknameChanges();
    struct Case {
        const char* name;
        int code;
        std::string result;
        bool changed;
        bool duplicated;
    };
    // Codes 7 and 8 have texts of their own, and an unknown code is put into the general text,
    // here 42. Code 12 marks the login as duplicated and stands last: nothing in this loop clears
    // that mark, and the other rows expect it to be false.
    for (const Case& c : std::vector<Case>{
             {"taken", 7, Text("Profile/Nickname/Duplicated"), false, false},
             {"not allowed", 8, Text("Profile/Nickname/Invalid"), false, false},
             {"unknown", 42, engine::Format(Text("Profile/Nickname/UnknownError"), 42), false, false},
             {"accepted", 1, "", true, false},
             {"older login", 12, "", false, true},
         }) {
        SCOPED_TRACE(c.name);
        {
            // Held only for the assignment. The handler takes the same mutex, so keeping it while
            // waiting for the answer would block that answer.
            std::lock_guard<std::mutex> lock(mutex);
            code = c.code;
        }
        SetTickets(1);
        // Reset in each round, because the accepted case leaves the new name in the storage.
        Data().Storages()->User().SetNickName("Before");
        // The server's record grows over all cases, so a new request shows only as a rise above
        // this count.
        const std::size_t before = ChangeRequests();
        OpenNickname();
        Type("Petal7");
        ASSERT_TRUE(Click(std::string(kNickBody) + "/Submit"));
        RunTransition();
        ASSERT_TRUE(Click("PlayCanvas/Confirm/Box/OK"));
        // Both conditions are needed: the request is recorded before its answer has been handled,
        // and the waiting cover alone may not be up yet when the pump starts.
        ASSERT_TRUE(LoopbackHttpServer::Pump([&] { return ChangeRequests() > before && !Waiting(); }, 600));
        RunTransition();
        EXPECT_EQ(Tickets(), c.changed ? 0 : 1);
        EXPECT_EQ(Data().Storages()->User().Nickname(), c.changed ? "Petal7" : "Before");
        EXPECT_EQ(NickPopup().isActiveAndEnabled(), !c.changed);
        // For a duplicated login the result line is left out of the comparison; the mark on the
        // database handler is the outcome that counts.
        if (!c.changed && !c.duplicated) {
            EXPECT_EQ(Result(), c.result);
        }
        EXPECT_EQ(Data().DBHandler()->IsDuplicated(), c.duplicated);
        EXPECT_FALSE(Waiting());
        CloseEverything();
    }
}

TEST_F(UIProfilePopupsTest, WithTheClientOnlySettingConfirmingSendsNothing) {
    SetTickets(1);
    ServeNicknameChanges();
    // Set after ServeNicknameChanges, which turns it off. The server keeps running, so a request
    // sent in spite of the setting would be counted.
    Data().Settings()->system.clientOnly = true;
    OpenNickname();
    Type("Petal7");
    ASSERT_TRUE(Click(std::string(kNickBody) + "/Submit"));
    RunTransition();
    ASSERT_TRUE(Click("PlayCanvas/Confirm/Box/OK"));
    RunTransition();
    EXPECT_EQ(ChangeRequests(), 0u);
    // With no answer from a server the ticket must stay with the player.
    EXPECT_EQ(Tickets(), 1);
    EXPECT_FALSE(Waiting());
    // The settings object belongs to the data manager and not to this fixture, so the flag is put
    // back.
    Data().Settings()->system.clientOnly = false;
}

} // namespace
