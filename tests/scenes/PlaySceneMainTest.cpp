#include "scenes/PlaySceneFixture.h"

#include "game/data/DBHandler.h"
#include "game/data/StorageContainer.h"
#include "game/data/settings/AppSettingContainer.h"
#include "game/scenes/AnimalManager.h"
#include "game/scenes/CumulativeParameters.h"
#include "game/scenes/DialogueManager.h"
#include "game/scenes/MailHandler.h"
#include "game/scenes/PlayCameraController.h"
#include "game/scenes/world/WorldManager.h"
#include "game/scenes/world/area/Area.h"
#include "game/tables/TableContainer.h"

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/time/Application.h"
#include "vantor/Input/InputController.h"
#include "vantor/Localization/LocalizationData.h"
#include "vantor/ObjectPool/ObjectPool.h"
#include "vantor/UI/CommonUIManager.h"
#include "vantor/UI/Fader.h"
#include "vantor/UI/UIConfirmPanel.h"
#include "vantor/UI/UILoadingPanel.h"

#include <any>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

using PlaySceneMainState = PlaySceneMain::State;
using Seconds = engine::Runtime::Seconds;
using Vantor::Localization::LocalizationData;
using Vantor::Localization::LocalizationTable;

// Storages that cannot be brought up, as when the saved records on the device cannot be read.
class UnreadableStorages : public StorageContainer {
public:
    // Only the bringing up is refused. Loading from content is inherited, so MakeDataManager
    // builds these storages in the same way as the real ones.
    bool Initialize() override { return false; }
};

TEST_F(PlaySceneTest, ReachesPlayingThroughItsStatesWithTheNestedChangeRaisedFirst) {
    LoadPlayScene();
    ASSERT_TRUE(RunUntilPlaying());

    // LoadingData_Enter asks for LoadingObjects, which completes inside that call, so its event comes first.
    EXPECT_EQ(states, (std::vector<PlaySceneMainState>{PlaySceneMainState::Start, PlaySceneMainState::LoadingObjects,
                                                       PlaySceneMainState::LoadingData, PlaySceneMainState::Playing}));
    // The log gives the order in which the handlers really ran: LoadingData_Enter begins before
    // LoadingObjects_Enter, although the events above arrive the other way round.
    const std::vector<std::string> handlers =
        LinesWith({"PlaySceneMain::Awake_Enter", "PlaySceneMain::Start_Exit", "PlaySceneMain::LoadingData_Enter",
                   "PlaySceneMain::LoadingObjects_Enter"});
    EXPECT_EQ(handlers,
              (std::vector<std::string>{"PlaySceneMain::Awake_Enter", "PlaySceneMain::Start_Exit",
                                        "PlaySceneMain::LoadingData_Enter", "PlaySceneMain::LoadingObjects_Enter"}));
    EXPECT_EQ(Data().PlaySceneRound(), 1);
    EXPECT_TRUE(Main().IsOnPlaying());
}

TEST_F(PlaySceneTest, StartsTheManagersInTheirFixedOrderAndHandsTheInputItsCameraLast) {
    LoadPlayScene();
    bool ticked = false;
    WorldManager::OnTimeToCheckTask.Subscribe([&ticked] {
        // The tick repeats, so only its first call is logged; a line for each tick would break the
        // exact comparison below.
        if (!ticked)
            engine::Log::Info("first world tick");
        ticked = true;
    });
    // A call stored by an earlier session: the world's first tick must not see it, the visitor manager brings it back.
    PlaySceneMain::OnUpdateSceneState.Subscribe([](PlaySceneMainState state) {
        // At this event the storages are up and the visitor manager has not started, so the added
        // call looks like one read from a save.
        if (state == PlaySceneMainState::LoadingObjects)
            AppDataManager::Instance()->Storages()->World().AddFlowerBuyer({601001, Visitor::CallType::Manual});
    });
    ASSERT_TRUE(RunUntilPlaying());

    // The fragments only select lines; the result keeps the order of the log.
    // LoadedObjectManager::Preload is named fourth here and still comes out first.
    const std::vector<std::string> order = LinesWith(
        {"::Initialize", "QuestManager::Load", "first world tick", "LoadedObjectManager::Preload",
         "PlayUIStandIn::Open: Preload", "PlayUIStandIn::Open: Main", "DialogueManager::PlayPhase: 대화 시작"});
    // The first world tick stands before VisitorManager::Initialize, which is why the tick must
    // not see the stored call. Since every logged line containing "::Initialize" is selected, a
    // manager that is added, moved or logs differently changes this list.
    const std::vector<std::string> expected{
        "LoadedObjectManager::Preload: called.",
        "QuestManager::Load",
        "InGameNotificationManager::Initialize",
        "PlayUIStandIn::Open: Preload: ",
        "AnimalManager::Initialize",
        "StaffItemManager::Initialize",
        "DeliveryManager::Initialize",
        "first world tick",
        "VisitorManager::Initialize",
        "DropItemManager::Initialize",
        "FishingManager::Initialize",
        "SocialHandler::Initialize",
        "MailHandler::Initialize",
        "PlayUIStandIn::Open: Main: ",
        "DialogueManager::PlayPhase: 대화 시작. DialogueID(1), Phase(0))",
    };
    EXPECT_EQ(order, expected);
    // The input, the camera controller and the engine must all name the same camera, or touches
    // would be worked out against another view.
    EXPECT_EQ(InputController::Instance()->CurrentCamera(), PlayCameraController::Instance()->CurrentCamera());
    EXPECT_EQ(PlayCameraController::Instance()->CurrentCamera(), engine::Camera::Main());
    EXPECT_TRUE(AnimalManager::Instance()->IsInitialized());
    EXPECT_TRUE(MailHandler::Instance()->IsInitialized());
    EXPECT_EQ(WorldManager::Instance()->areas.size(), 7u) << "the seven areas of the authored layout";
    EXPECT_EQ(WorldManager::Instance()->CurrentArea(), Managed::AreaCode::FlowerShop);
    const engine::Vector3 shop = PlayCameraController::Instance()->GetTargetAreaPosition(Managed::AreaCode::FlowerShop);
    // Only x and y are compared; the camera's depth is not part of the target.
    const engine::Vector3 at = engine::Camera::Main()->gameObject().transform().Position();
    EXPECT_NEAR(at.x, shop.x, 1e-3f) << "the play starts on the flower shop";
    EXPECT_NEAR(at.y, shop.y, 1e-3f);
    // The one waiting visitor answers the one call added during loading, so the call was neither
    // lost nor brought back twice.
    EXPECT_EQ(WorldManager::Instance()->GetArea(Managed::AreaCode::FlowerShop)->WaitingVisitorCount(), 1);
}

TEST_F(PlaySceneTest, SumsTheParametersFromTheStoragesWhileLoadingTheData) {
    constexpr int kSaleStand1Facility = 300102; // +15 time efficiency for the first sale stand
    constexpr int kSaleStand1Layout = 101;
    LoadPlayScene();
    ASSERT_TRUE(RunUntilPlaying());
    // The first play gives the baseline, read before the facility is owned. The test then needs a
    // second load, because the point is when a starting scene makes its sums.
    const std::int64_t before = CumulativeParameters::Instance()->GetFSSaleStand_TimeEfficiency(kSaleStand1Layout);
    ASSERT_TRUE(Data().CollectManagedItem(Managed::Code::Facility, kSaleStand1Facility, 1, Managed::CollectHow::Test));

    // Stays at -1 if LoadingObjects is never announced, so a missing event cannot pass for a sum.
    std::int64_t atLoadingObjects = -1;
    PlaySceneMain::OnUpdateSceneState.Subscribe([&](PlaySceneMainState state) {
        if (state == PlaySceneMainState::LoadingObjects)
            atLoadingObjects = CumulativeParameters::Instance()->GetFSSaleStand_TimeEfficiency(kSaleStand1Layout);
    });
    // Kept before going home, because the wait needs the old scene main to tell it from the one
    // that replaces it.
    PlaySceneMain* old = &Main();
    old->GoHome();
    ASSERT_TRUE(RunUntilReloadedAndPlaying(old));
    // The facility adds 15, so a baseline of 0 must read 15 and one of 20 must read 35, already at
    // the LoadingObjects event.
    EXPECT_EQ(atLoadingObjects, before + 15) << "the new scene summed the owned facilities before its objects load";
}

TEST_F(PlaySceneTest, WaitsInLoadingObjectsUntilEveryPoolIsLoaded) {
    LoadPlayScene();
    // A pool whose template never arrives holds the scene in its loading.
    PlaySceneMain::OnUpdateSceneState.Subscribe([](PlaySceneMainState state) {
        // The pool is made while LoadingObjects is being announced, which is early enough for the
        // scene's wait on the pools to include it.
        if (state == PlaySceneMainState::LoadingObjects)
            Vantor::ObjectPool::ObjectPool::Instance()->CreateAddressablePool("Waiting", "no/such/template", 1,
                                                                              nullptr);
    });
    // False is the wanted result here: the run uses up its frames without reaching Playing.
    ASSERT_FALSE(RunUntilPlaying());
    EXPECT_EQ(Main().CurrentState(), PlaySceneMainState::LoadingObjects);
    EXPECT_FALSE(AnimalManager::Instance()->IsInitialized()) << "no manager starts before the pools are loaded";
    EXPECT_EQ(InputController::Instance()->CurrentCamera(), nullptr) << "touches wait for the camera";

    // The unfinished pool was the only thing holding the scene, so the same scene goes on from
    // where it waited, without a reload.
    Vantor::ObjectPool::ObjectPool::Instance()->Remove("Waiting");
    ASSERT_TRUE(RunUntilPlaying());
    EXPECT_TRUE(AnimalManager::Instance()->IsInitialized());
    // The panel may still be closing when Playing is reached, so its closing gets frames of its
    // own.
    ASSERT_TRUE(engine::Runtime::RunUntil(
        [] { return !CommonUIManager::Instance()->loading.Get()->gameObject().activeSelf(); }, kMaxFrames))
        << "the loading panel closes once the managers are up";
}

TEST_F(PlaySceneTest, FirstPlayPlaysTheIntroInsteadOfTheDueDailyBonus) {
    LoadPlayScene();
    ASSERT_TRUE(RunUntilPlaying());

    EXPECT_TRUE(UI().IsMainOpened());
    EXPECT_TRUE(UI().IsOpen("Dialogue"));
    EXPECT_TRUE(DialogueManager::Instance()->IsOnDialogue());
    EXPECT_FALSE(UI().IsOpen("DailyBonus")) << "the intro takes the place of the new player's first bonus";
    ASSERT_TRUE(engine::Runtime::RunUntil(
        [] { return !CommonUIManager::Instance()->loading.Get()->gameObject().activeSelf(); }, kMaxFrames))
        << "a load quicker than the loading panel's opening still closes it";
}

TEST_F(PlaySceneTest, InARunTheIntroPlaysThroughItsPhasesToItsEndAndIsSavedAsSeen) {
    // With true the interface closes its panels by itself, so the dialogue advances without help.
    // In the tests that load without it, the intro stays open until they skip it.
    LoadPlayScene(true);
    ASSERT_TRUE(RunUntilPlaying());
    ASSERT_TRUE(DialogueManager::Instance()->IsOnDialogue());
    ASSERT_TRUE(engine::Runtime::RunUntil([] { return !DialogueManager::Instance()->IsOnDialogue(); }, kMaxFrames));

    const auto intro = Data().Tables()->Dialogue().GetUnit(Dialogue::Code::Intro);
    ASSERT_TRUE(intro);
    // The first phase is logged as the start of the dialogue, and only the moves after it as
    // changes: a flow of four phases gives three of these lines.
    EXPECT_EQ(LinesWith({"DialogueManager::PlayPhase: 대화 페이즈 변경. DialogueID(1)"}).size(),
              intro->flow.size() - 1);
    EXPECT_TRUE(Logged("DialogueManager::EndPhase: 대화 종료. DialogueID(1)"));
    EXPECT_FALSE(UI().IsOpen("Dialogue"));
    EXPECT_TRUE(Data().Storages()->Contents().ExistDialogue(intro->id));
    // A separate storage filled from the saved text shows what was written to the preferences, not
    // just what the running game holds in memory.
    ContentsStorage saved;
    saved.Overwrite(engine::PlayerPrefs::GetString("Contents"));
    EXPECT_TRUE(saved.ExistDialogue(intro->id)) << "saved when it started";
}

TEST_F(PlaySceneTest, DuplicatedLoginFoundAtPlayingOpensOnlyTheNoticeWhichQuitsWhenClosed) {
    LoadPlayScene();
    // The report comes while the scene is still loading, so it is already known when Playing
    // begins and the notice takes the place of both the main panel and the intro.
    PlaySceneMain::OnUpdateSceneState.Subscribe([](PlaySceneMainState state) {
        if (state == PlaySceneMainState::LoadingObjects)
            AppDataManager::Instance()->DBHandler()->SetDuplicatedUser();
    });
    ASSERT_TRUE(RunUntilPlaying());

    // Besides the newspaper of the first visitor, unlocked as the managers start.
    const auto panels = PanelsBesidesNewspaper();
    ASSERT_EQ(panels.size(), 1u);
    EXPECT_EQ(panels[0].panel, "Notification");
    EXPECT_EQ(panels[0].detail, Data().Tables()->LocalData().DuplicatedUser());
    EXPECT_FALSE(UI().IsMainOpened());
    // No automatic save: the record written by the quests' first daily reset at load is not written again in a
    // whole interval.
    engine::PlayerPrefs::DeleteKey("Currency");
    // Half-second steps make this 62 frames. The same stretch does write "Currency" in
    // DuplicatedLoginWhilePlayingOpensTheNoticeOnce, so a missing key here means that saving is
    // off.
    engine::Runtime::RunFor(Seconds(31.0), Seconds(0.5));
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("Currency"));

    // Checked before closing as well, to show that the quit comes from closing the notice and not
    // from opening it.
    EXPECT_FALSE(engine::Application::IsQuitRequested());
    ASSERT_TRUE(UI().Close("Notification"));
    EXPECT_TRUE(engine::Application::IsQuitRequested());
}

// A save file found damaged was kept aside and a fresh one started before the game began: the first play tells the
// player in the notice box before the intro, and a reload of the scene does not tell it again.
TEST_F(PlaySceneTest, ADamagedSaveIsToldOnceInTheNoticeBoxAtTheStartOfPlay) {
    // The process ID keeps test processes running at the same time out of each other's directory.
    const std::filesystem::path dir =
        std::filesystem::path(::testing::TempDir()) / ("damaged-save-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::filesystem::path file = dir / "preferences.db";
    // The temporary stream closes the file at the end of this statement, so the bytes are on disk
    // before Open reads them.
    std::ofstream(file) << "these bytes are no database of saved preferences, however long they are";
    // The preferences must be opened before the scene loads, because the start of play is what
    // reports the recovery.
    ASSERT_TRUE(engine::PlayerPrefs::Open(file.string()).recovered);

    LoadPlayScene();
    ASSERT_TRUE(RunUntilPlaying());
    const auto panels = PanelsBesidesNewspaper();
    ASSERT_EQ(panels.size(), 1u);
    EXPECT_EQ(panels[0].panel, "Notification");
    EXPECT_EQ(panels[0].detail,
              LocalizationData(LocalizationTable::System, "Message/SaveDamaged").GetLocalizedString(true));
    EXPECT_FALSE(UI().IsOpen(PlayUIStandIn::DialoguePanel)) << "the intro waits for the notice";

    ASSERT_TRUE(UI().Close("Notification"));
    EXPECT_TRUE(UI().IsOpen(PlayUIStandIn::DialoguePanel)) << "the intro follows the notice";
    ASSERT_TRUE(UI().SkipDialogue());

    PlaySceneMain* old = &Main();
    old->GoHome();
    ASSERT_TRUE(RunUntilReloadedAndPlaying(old));
    // Other panels may open after the reload, and none at all passes too; only the notice must not
    // return.
    for (const auto& opened : PanelsBesidesNewspaper())
        EXPECT_NE(opened.panel, "Notification") << opened.detail;

    // The preferences go back to memory before their directory is deleted, so that later saves do
    // not go to the removed file.
    engine::PlayerPrefs::UseMemory();
    std::filesystem::remove_all(dir);
}

TEST_F(PlaySceneTest, DuplicatedLoginWhilePlayingOpensTheNoticeOnce) {
    LoadPlayScene();
    ASSERT_TRUE(RunUntilPlaying());
    // The intro has to be out of the way, since the later check expects the notice to be the only
    // open panel.
    ASSERT_TRUE(UI().SkipDialogue()) << "the intro";
    engine::Runtime::RunFor(Seconds(31.0), Seconds(0.5));
    EXPECT_TRUE(engine::PlayerPrefs::HasKey("Currency")) << "the automatic save runs while playing";

    Data().DBHandler()->SetDuplicatedUser();
    Data().DBHandler()->SetDuplicatedUser();
    const auto panels = PanelsBesidesNewspaper();
    ASSERT_EQ(panels.size(), 1u) << "the open notice ignores the second report";
    EXPECT_EQ(panels[0].panel, "Notification");
    EXPECT_EQ(Main().CurrentState(), PlaySceneMainState::Playing) << "the scene goes on until the notice is closed";
}

TEST_F(PlaySceneTest, AChangeToTheCurrentStateRunsNoHandlerButIsStillAnnounced) {
    LoadPlayScene();
    ASSERT_TRUE(RunUntilPlaying());
    // Drops the states of the load, so the list holds only what the next call announces.
    states.clear();
    Main().SetState(PlaySceneMainState::Playing);
    EXPECT_EQ(states, std::vector<PlaySceneMainState>{PlaySceneMainState::Playing});
    int mainOpens = 0;
    // An entry is the panel's name, a colon and its detail, and rfind with position 0 tests only
    // the beginning. "Main: " counts, while a detail that merely mentions "Main:" does not.
    for (const std::string& entry : UI().History())
        mainOpens += entry.rfind("Main:", 0) == 0 ? 1 : 0;
    EXPECT_EQ(mainOpens, 1) << "Playing_Enter did not run again";
}

TEST_F(PlaySceneTest, ASecondSceneMainDestroysItself) {
    LoadPlayScene();
    ASSERT_TRUE(RunUntilPlaying());
    PlaySceneMain* first = &Main();
    engine::GameObject* copy = engine::GameObject::Create("Copy");
    copy->AddComponent<PlaySceneMain>();
    // The frame lets the copy's removal take effect before the scene is searched. The first main
    // must remain the instance throughout.
    engine::Runtime::Step();
    EXPECT_EQ(PlaySceneMain::Instance(), first);
    EXPECT_EQ(engine::FindObjectsOfType<PlaySceneMain>().size(), 1u);
}

// The data manager of a run, made before the scene (which then keeps it), with the storages given.
template <class Storages> AppDataManager* MakeDataManager() {
    engine::GameObject* root = engine::GameObject::Create("DataManager");
    auto* settings = root->AddComponent<AppSettingContainer>();
    settings->LoadFromContent();
    auto* tables = root->AddComponent<TableContainer>();
    // The type parameter is the only difference between a working manager and one whose storages
    // fail.
    auto* storages = root->AddComponent<Storages>();
    storages->LoadFromContent();
    auto* manager = root->AddComponent<AppDataManager>();
    // The containers are linked by hand and must be in place before the scene starts and asks the
    // manager for its data.
    manager->settings = settings;
    manager->tables = tables;
    manager->storages = storages;
    return manager;
}

TEST_F(PlaySceneTest, AStartWhoseDataFailsShowsWhatFailedOverTheFaderAndItsButtonQuits) {
    struct Case {
        const char* name;
        std::function<void()> spoil;
        const char* notice;
        const char* logged;
    };
    // One case puts a null row into the currency table of a sound manager, the other swaps in
    // storages that refuse to initialize. Each has its own message and log line, so mixing up the
    // two causes fails the test.
    const std::vector<Case> cases = {
        {"a table fails its checks",
         [] { MakeDataManager<StorageContainer>()->Tables()->Currency().list.push_back(nullptr); },
         "Message/StartFailed/GameData", "PlaySceneMain::Start_Enter: the game's data could not be loaded"},
        {"the saved data cannot be read", [] { MakeDataManager<UnreadableStorages>(); },
         "Message/StartFailed/SavedData", "PlaySceneMain::Start_Enter: the player's saved data could not be loaded"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty engine. The first one ends with a quit requested, which
        // must be gone before the second checks that none is. Preferences and localization are set
        // up again after the reset, and the old log is dropped so that it cannot satisfy the next
        // case.
        engine::Runtime::ResetAll();
        engine::PlayerPrefs::UseMemory();
        engine::Localization::Initialize();
        logLines.clear();
        c.spoil();
        LoadPlayScene();
        ASSERT_TRUE(engine::Runtime::RunUntil(
            [] {
                // In the first frames there may be no scene main yet, so the instance is checked
                // before Main() is used.
                Vantor::UI::UIConfirmPanel* notice =
                    PlaySceneMain::Instance() != nullptr ? Main().startFailedNotice.Get() : nullptr;
                // Waiting for the opening motion to end means the notice is read and pressed in
                // its settled state.
                return notice != nullptr && notice->isActiveAndEnabled() && !notice->IsOnMoving();
            },
            kMaxFrames));
        Vantor::UI::UIConfirmPanel& notice = *Main().startFailedNotice.Get();
        EXPECT_EQ(notice.txtNotification.Get()->text(),
                  LocalizationData(LocalizationTable::System, c.notice).GetLocalizedString(true));
        EXPECT_EQ(notice.txtConfirm.Get()->text(),
                  LocalizationData(LocalizationTable::UI, "Popup/Quit").GetLocalizedString());
        EXPECT_TRUE(Logged(c.logged));

        // The world never loaded, so the fader keeps it covered; the notice is drawn over the fader.
        engine::Runtime::RunFor(Seconds(2.0));
        EXPECT_EQ(Main().CurrentState(), PlaySceneMainState::Start);
        Vantor::UI::Fader* fader = Vantor::UI::Fader::Instance();
        ASSERT_NE(fader, nullptr);
        EXPECT_TRUE(fader->imgFade.Get()->enabled());
        EXPECT_FLOAT_EQ(fader->canvasGroup.Get()->alpha(), 1.0f);
        EXPECT_TRUE(UI().History().empty()) << "nothing of the play interface opens";

        EXPECT_FALSE(engine::Application::IsQuitRequested());
        notice.btnOK.Get()->onClick.Invoke();
        EXPECT_TRUE(engine::Application::IsQuitRequested());
    }
}

} // namespace
