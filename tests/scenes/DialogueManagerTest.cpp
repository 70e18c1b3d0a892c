#include "scenes/WorldTestSupport.h"

#include "game/scenes/DialogueManager.h"
#include "game/scenes/PlayUIStandIn.h"
#include "game/scenes/world/WorldManager.h"

#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using DialogueCode = Dialogue::Code;
using Managed::AreaCode;

// Shipped facilities: the farm's positionable one, two positionable forest tables, a flower-shop sale stand in
// slot 104 and a plain flower-shop one in slot 101.
constexpr int kFarmFacility = 300426;
constexpr int kForestTable1 = 310110;
constexpr int kForestTable2 = 310111;
constexpr int kSaleStand4 = 300107;
constexpr int kSaleStand1 = 300102;

class DialogueManagerTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        app.Build();
        ui = engine::GameObject::Create("UI")->AddComponent<PlayUIStandIn>();
        ui->closeAtEndOfFrame = false;
        dialogues = engine::GameObject::Create("DialogueManager")->AddComponent<DialogueManager>();
    }

    int IdOf(DialogueCode code) const { return app.manager->Tables()->Dialogue().GetUnit(code)->id; }
    bool Seen(DialogueCode code) const { return app.storages->Contents().ExistDialogue(IdOf(code)); }
    // CurrentDialogue is null between dialogues, so that is tested before the code.
    bool Playing(DialogueCode code) const {
        return dialogues->CurrentDialogue() != nullptr && dialogues->CurrentDialogue()->code == code;
    }
    // Every phase of the dialogue on show ends in turn.
    void PlayToTheEnd() {
        // Ending returns false once nothing is on show, which stops the loop; the cap of 100 keeps
        // a dialogue that does not finish from hanging the test.
        for (int guard = 0; guard < 100 && ui->EndDialoguePhase(); ++guard) {
        }
    }
    void Collect(int facilityID) {
        // A failing assertion leaves this helper, not the calling test.
        ASSERT_TRUE(
            app.manager->CollectManagedItem(Managed::Code::Facility, facilityID, 1, Managed::CollectHow::BuyFacility));
    }

    WorldTestApp app;
    PlayUIStandIn* ui = nullptr;
    DialogueManager* dialogues = nullptr;
};

TEST_F(DialogueManagerTest, AnEventDialogueStepsThroughItsPhasesOnceAndIsSavedWhenItStarts) {
    const auto row = app.manager->Tables()->Dialogue().GetUnit(DialogueCode::FirstAppearGini);
    // With a single phase the loop below would check nothing. For three phases, the first two
    // endings give index 1 and 2, and the third closes the panel.
    ASSERT_GE(row->flow.size(), 2u);

    ASSERT_TRUE(dialogues->TryDialogue(DialogueCode::FirstAppearGini));
    EXPECT_TRUE(dialogues->IsOnDialogue());
    EXPECT_TRUE(ui->IsOpen(PlayUIStandIn::DialoguePanel));
    EXPECT_TRUE(Seen(DialogueCode::FirstAppearGini)) << "recorded as its first phase starts";
    // A second storage filled from the preferences text, so the check sees what was saved and not
    // what the live one holds.
    ContentsStorage saved;
    saved.Overwrite(engine::PlayerPrefs::GetString("Contents"));
    EXPECT_TRUE(saved.ExistDialogue(row->id)) << "and saved at once";

    for (std::size_t phase = 1; phase < row->flow.size(); ++phase) {
        ASSERT_TRUE(ui->EndDialoguePhase());
        EXPECT_EQ(dialogues->PhaseIndex(), static_cast<int>(phase));
        EXPECT_TRUE(ui->IsOpen(PlayUIStandIn::DialoguePanel)) << "the overlay stays open across its phases";
    }
    ASSERT_TRUE(ui->EndDialoguePhase());
    EXPECT_FALSE(dialogues->IsOnDialogue());
    EXPECT_FALSE(ui->IsOpen(PlayUIStandIn::DialoguePanel));
    EXPECT_TRUE(Logged("DialogueManager::EndPhase: 대화 종료. DialogueID(" + std::to_string(row->id) + ")"));

    EXPECT_FALSE(dialogues->TryDialogue(DialogueCode::FirstAppearGini)) << "an event dialogue plays only once";
    EXPECT_FALSE(dialogues->IsOnDialogue());
}

TEST_F(DialogueManagerTest, SkippingInTheFirstPhaseEndsTheDialogueForGood) {
    ASSERT_TRUE(dialogues->TryDialogue(DialogueCode::FirstDropGarbage));
    // The dialogue was recorded when it started, so cutting it short still counts as seen and
    // rules out a second play.
    ASSERT_TRUE(ui->SkipDialogue());
    EXPECT_FALSE(dialogues->IsOnDialogue());
    EXPECT_FALSE(ui->IsOpen(PlayUIStandIn::DialoguePanel));
    EXPECT_TRUE(Seen(DialogueCode::FirstDropGarbage));
    EXPECT_FALSE(dialogues->TryDialogue(DialogueCode::FirstDropGarbage));
}

TEST_F(DialogueManagerTest, OpeningAnAreaAndArrivingThereEachPlayTheirOwnDialogue) {
    // Opening the area through the storage raises its event, and the manager reacts to that; the
    // test does not ask for the dialogue itself.
    app.storages->World().OpenArea(AreaCode::Farm);
    EXPECT_TRUE(Playing(DialogueCode::OpenFarm));

    // The camera arrives while the opening still plays: the arrival is dropped, not recorded.
    WorldManager::OnUpdateArea.Invoke(AreaCode::Farm);
    EXPECT_TRUE(Playing(DialogueCode::OpenFarm));
    EXPECT_FALSE(Seen(DialogueCode::FirstVisitFarm));

    PlayToTheEnd();
    WorldManager::OnUpdateArea.Invoke(AreaCode::Farm);
    EXPECT_TRUE(Playing(DialogueCode::FirstVisitFarm)) << "a later arrival plays it";
    PlayToTheEnd();
    WorldManager::OnUpdateArea.Invoke(AreaCode::Farm);
    EXPECT_FALSE(dialogues->IsOnDialogue()) << "the first arrival only";

    WorldManager::OnUpdateArea.Invoke(AreaCode::FlowerShop);
    EXPECT_FALSE(dialogues->IsOnDialogue()) << "the flower shop has no arrival dialogue";
}

TEST_F(DialogueManagerTest, BuyingAFacilityPlaysTheDialogueOfItsAreaOrSlot) {
    struct Case {
        int facilityID;
        DialogueCode expected;
    };
    // The order matters, as the cases share one app: the second forest table gets nothing because
    // the first has already played the forest dialogue. Slot 101 has none of its own, while slot
    // 104 does.
    const std::vector<Case> cases{
        {kFarmFacility, DialogueCode::FirstBuyFarmFacility},
        {kForestTable1, DialogueCode::FirstBuyForestFacility},
        {kForestTable2, DialogueCode::None},
        {kSaleStand4, DialogueCode::FirstBuyFlowerShopFS_salestand4},
        {kSaleStand1, DialogueCode::None},
    };
    for (const Case& c : cases) {
        Collect(c.facilityID);
        if (c.expected == DialogueCode::None) {
            EXPECT_FALSE(dialogues->IsOnDialogue()) << c.facilityID;
            continue;
        }
        EXPECT_TRUE(Playing(c.expected)) << c.facilityID;
        // Left unfinished, it would cause the next purchase's dialogue to be dropped.
        PlayToTheEnd();
    }
}

TEST_F(DialogueManagerTest, AReplayPlaysASeenDialogueAgainAndSavesNothing) {
    ASSERT_TRUE(dialogues->TryDialogue(DialogueCode::OpenAquarium));
    PlayToTheEnd();
    // The first play saved this key; with it gone, a save during the replay would bring it back
    // and be noticed.
    engine::PlayerPrefs::DeleteKey("Contents");

    dialogues->PlayDialogue(IdOf(DialogueCode::OpenAquarium));
    EXPECT_TRUE(Playing(DialogueCode::OpenAquarium));
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("Contents")) << "nothing new was recorded";
    dialogues->PlayDialogue(IdOf(DialogueCode::OpenFarm));
    EXPECT_TRUE(Playing(DialogueCode::OpenAquarium)) << "no replay while one plays";
    PlayToTheEnd();

    dialogues->PlayDialogue(987654);
    EXPECT_FALSE(dialogues->IsOnDialogue()) << "an id without a row";
}

TEST_F(DialogueManagerTest, NothingPlaysWhileVisitingAFriend) {
    app.manager->SetVisitMode(true);
    EXPECT_FALSE(dialogues->TryDialogue(DialogueCode::FirstDropGarbage));
    dialogues->PlayDialogue(IdOf(DialogueCode::FirstDropGarbage));
    WorldManager::OnUpdateArea.Invoke(AreaCode::Farm);
    FacilityStorage::OnCollectFacility.Invoke(kFarmFacility, Managed::CollectHow::BuyFacility);
    WorldStorage::OnOpenArea.Invoke(AreaCode::Forest);
    EXPECT_FALSE(dialogues->IsOnDialogue());
    EXPECT_FALSE(ui->IsOpen(PlayUIStandIn::DialoguePanel));
    app.manager->SetVisitMode(false);
    // Looked up after the visit, since a refused start must not turn up as seen once the player is
    // back.
    EXPECT_FALSE(app.storages->Contents().ExistDialogue(IdOf(DialogueCode::FirstDropGarbage)));
}

TEST_F(DialogueManagerTest, ADialogueWithoutPhasesCountsAsSeenAndShowsNothing) {
    auto row = std::make_shared<DialogueTableUnit>();
    row->id = 99;
    row->code = DialogueCode::OpenDesert;
    auto& events = app.manager->Tables()->Dialogue().categoryDataList.front().list;
    // At the front, so a search from the start meets this row before a shipped one with the same
    // code; the record and the log for id 99 confirm it was used.
    events.insert(events.begin(), row);

    // True means the start was accepted, not that something is on show: with an empty flow the
    // dialogue is over within the same call.
    EXPECT_TRUE(dialogues->TryDialogue(DialogueCode::OpenDesert));
    EXPECT_FALSE(dialogues->IsOnDialogue());
    EXPECT_FALSE(ui->IsOpen(PlayUIStandIn::DialoguePanel));
    EXPECT_TRUE(app.storages->Contents().ExistDialogue(99));
    EXPECT_TRUE(Logged("DialogueManager::PlayPhase: 대화 페이즈 내용 없음. DialogueID(99)"));
}

TEST_F(DialogueManagerTest, FocusKeepsTheIdAndAnnouncesIt) {
    std::vector<int> facilities;
    std::vector<int> products;
    const auto a = DialogueManager::OnFocusFacility.Subscribe([&](int id) { facilities.push_back(id); });
    const auto b = DialogueManager::OnFocusAreaProduct.Subscribe([&](int id) { products.push_back(id); });
    dialogues->FocusFacility(300101);
    dialogues->FocusAreaProduct(7);
    EXPECT_EQ(dialogues->FocusedFacilityID(), 300101);
    EXPECT_EQ(dialogues->FocusedAreaProductID(), 7);
    EXPECT_EQ(facilities, std::vector<int>{300101});
    EXPECT_EQ(products, std::vector<int>{7});
    // The events are static and outlive the test, while the handlers write to its local vectors,
    // so both must be removed before it returns.
    DialogueManager::OnFocusFacility.Unsubscribe(a);
    DialogueManager::OnFocusAreaProduct.Unsubscribe(b);
}

} // namespace
