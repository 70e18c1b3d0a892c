#pragma once

#include "scenes/FirstLoopLog.h"
#include "scenes/PlaySceneFixture.h"

#include "game/data/settings/AppSettingContainer.h"
#include "game/objects/drop/DropItemObject.h"
#include "game/scenes/DropItemManager.h"
#include "game/scenes/VisitorManager.h"
#include "game/tables/defines/Placement.h"

#include "engine/camera/Camera.h"
#include "engine/input/InputSystem.h"
#include "engine/random/Random.h"
#include "engine/time/WallClock.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <utility>

// The first playable loop as a player meets it: the real play scene on the shipped content, its data in a real
// preferences file named by the process, so a test can end the process state and start again over the same file.
// The clock starts at a fixed instant and moves only with the frames; frames are 50 ms, coarse but below every
// wait of the loop.
class FirstLoopTest : public PlaySceneTest {
protected:
    static constexpr engine::Runtime::Seconds kDelta{0.05};
    // Fifteen seconds of game time for a step of the loop, two minutes for the whole sale.
    static constexpr int kStepFrames = 300;
    static constexpr int kSaleFrames = 2400;
    static constexpr std::int64_t kStartUnixSeconds = 1'798'000'000; // a fixed Monday noon, UTC
    static constexpr int kBuyer = 601001;                            // the first flower buyer of the tables
    static constexpr int kSaleStandLayout = 101;

    void SetUp() override {
        PlaySceneTest::SetUp();
        _path = ::testing::TempDir() + std::to_string(::getpid()) + "_FirstLoopTest.db";
        std::remove(_path.c_str());
        OpenProcess();
    }

    void TearDown() override {
        log.Detach();
        engine::Runtime::Shutdown();
        engine::PlayerPrefs::Close();
        std::remove(_path.c_str());
        PlaySceneTest::TearDown();
    }

    // Starts the play scene of a fresh process: the sample build's start-up or the shipped one for a new player.
    void StartPlay(bool sampleBuild) {
        _sampleBuild = sampleBuild;
        AppDataManager::CreateFromContent(
            [sampleBuild](AppSettingContainer& settings) { settings.system.sampleBuild = sampleBuild; });
        LoadPlayScene();
        log.Attach();
        ASSERT_TRUE(RunLogged([] { return PlaySceneMain::Instance() != nullptr && Main().IsOnPlaying(); }, kMaxFrames));
    }

    // Ends this process's state (the application quits and its preferences are committed) and starts the play
    // scene again over the same preferences file, as the next launch of the game does.
    void Restart() {
        _clockOffsetNs += engine::Time::UnscaledTimeNs();
        log.Detach();
        engine::Runtime::Shutdown();
        ASSERT_TRUE(engine::PlayerPrefs::Close());
        engine::Runtime::ResetAll();
        OpenProcess();
        log.Note("restart");
        StartPlay(_sampleBuild);
    }

    bool RunLogged(const std::function<bool()>& predicate, int maxFrames) {
        return log.RunUntil(predicate, maxFrames, kDelta);
    }
    void RunLoggedFor(double seconds) { log.Run(static_cast<int>(seconds / kDelta.count()), kDelta); }

    // The intro and every other dialogue shown is read to its end, the daily bonus closed; the newspaper of a
    // newly met visitor is left open, so the only buyer called is the test's.
    void ReadDialoguesAndCloseTheBonus() {
        for (int guard = 0; guard < 100 && UI().EndDialoguePhase(); ++guard) {
        }
        UI().Close("DailyBonus");
        log.Observe();
    }

    // Two coins of an earlier sale: one beside the stand's drop point, within a tap's reach of the coins a sale
    // drops there, and one further off, beyond it. They hop in place and lie there.
    static std::pair<DropItemObject*, DropItemObject*> LayEarlierCoins() {
        const engine::Vector2 spots[] = {StandDropPoint() + engine::Vector2{0.5f, 0.0f},
                                         StandDropPoint() + engine::Vector2{0.0f, -3.0f}};
        const std::int64_t amounts[] = {5, 7};
        DropItemObject* coins[2] = {nullptr, nullptr};
        for (int i = 0; i < 2; ++i) {
            const Managed::Item coin{Managed::Code::Currency, static_cast<int>(Managed::CurrencyCode::Coin),
                                     amounts[i]};
            coins[i] = DropItemObject::Spawn(DropItem::Kind::Payment, coin, {spots[i].x, spots[i].y, 0.0f});
            if (coins[i] != nullptr)
                coins[i]->Drop(spots[i], spots[i], nullptr);
        }
        return {coins[0], coins[1]};
    }

    // The manual call of one buyer, as the call menu makes it.
    static void CallBuyer() { VisitorManager::Instance()->CallVisitorByID(Managed::AreaCode::FlowerShop, kBuyer); }

    // One manually called buyer from its call until it has gone and every payment on the field has landed.
    bool CallBuyerAndServe() {
        CallBuyer();
        return RunLogged([] { return ActiveBuyer() != nullptr; }, kStepFrames) &&
               RunLogged([] { return ActiveBuyer() == nullptr; }, kSaleFrames) &&
               RunLogged(AllDropsLanded, kStepFrames);
    }

    static bool AllDropsLanded() {
        for (DropItemObject* drop : engine::FindObjectsOfType<DropItemObject>())
            if (!drop->IsTouchableState())
                return false;
        return true;
    }

    static FlowerBuyer* ActiveBuyer() {
        for (FlowerBuyer* buyer : engine::FindObjectsOfType<FlowerBuyer>())
            if (buyer->CurrentState() != FlowerBuyer::State::None)
                return buyer;
        return nullptr;
    }

    static StorageContainer& Storages() { return *Data().Storages(); }
    static std::int64_t Coins() { return Storages().Currency().GetAmount(Managed::CurrencyCode::Coin); }
    static bool StoredCall(int visitorID) {
        for (const Visitor::Call& call : Storages().World().Data().calledFlowerBuyers)
            if (call.id == visitorID)
                return true;
        return false;
    }

    // The payments lying on the field, the flying ones included.
    static std::vector<WorldStorage::DroppedIemData> Payments() {
        return Storages().World().GetDroppedItems(DropItem::Kind::Payment);
    }

    // Where the stand's coins fall: its placement's drop point.
    static engine::Vector2 StandDropPoint() {
        const Placement::Code drop =
            Placement::GetDropCodeWithFacilityLayout(static_cast<FacilityLayout::Code>(kSaleStandLayout));
        return WorldManager::Instance()->GetPlacementPosition(static_cast<int>(drop));
    }

    // A press and release on that world point through the touch input, as a player's tap.
    bool TapAt(engine::Vector2 spot) {
        const engine::Vector3 screen = engine::Camera::Main()->WorldToScreenPoint({spot.x, spot.y, 0.0f});
        engine::InputSystem::InjectMouseMove({screen.x, screen.y});
        if (!RunLogged([] { return !engine::InputSystem::IsPointerOverUI(); }, kMaxFrames))
            return false;
        engine::InputSystem::InjectMouseDown({screen.x, screen.y});
        log.Run(2, kDelta);
        engine::InputSystem::InjectMouseUp({screen.x, screen.y});
        log.Run(2, kDelta);
        return true;
    }

    // The automatic save comes every interval of the system settings; one interval and a frame more.
    void RunUntilAutoSaved() { RunLoggedFor(Data().Settings()->System().AutoSaveInterval() + 1.0); }

    FirstLoopLog log;

private:
    void OpenProcess() {
        engine::PlayerPrefs::Open(_path);
        engine::Localization::Initialize();
        engine::Random::InitState(20260101u);
        const std::int64_t offset = _clockOffsetNs;
        engine::WallClock::SetSource([offset] {
            return engine::WallClock::TimePoint(std::chrono::seconds(kStartUnixSeconds)) +
                   std::chrono::duration_cast<engine::WallClock::TimePoint::duration>(
                       std::chrono::nanoseconds(offset + engine::Time::UnscaledTimeNs()));
        });
        _states = PlaySceneMain::OnUpdateSceneState.Subscribe([this](PlaySceneMain::State state) {
            log.Note("play scene state " + std::to_string(static_cast<int>(state)));
        });
    }

    std::string _path;
    bool _sampleBuild = false;
    std::int64_t _clockOffsetNs = 0;
    engine::EventToken _states = 0;
};
