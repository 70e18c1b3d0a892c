#pragma once

#include "ui/PlayUITestFixture.h"

#include "game/data/StorageContainer.h"
#include "game/scenes/VisitorManager.h"
#include "game/scenes/world/WorldManager.h"
#include "game/ui/UIPlayMainPanel.h"

#include "engine/time/Time.h"
#include "engine/time/WallClock.h"

#include <chrono>
#include <cstdint>

// A new player's play scene with the real hub, playing, with the notices of the start closed and no automatic
// visitor calls, so that only what a test does moves the world. The clock stands at a fixed instant and moves only
// with the frames.
class MainPanelTest : public PlayUITest {
protected:
    static constexpr std::int64_t kStartUnixSeconds = 1'798'000'000;
    static constexpr const char* kPanel = "PlayCanvas/MainPanel";

    void SetUp() override {
        PlayUITest::SetUp();
        engine::WallClock::SetSource([this] {
            return engine::WallClock::TimePoint(std::chrono::seconds(kStartUnixSeconds + clockSeconds)) +
                   std::chrono::duration_cast<engine::WallClock::TimePoint::duration>(
                       std::chrono::nanoseconds(engine::Time::UnscaledTimeNs()));
        });
    }

    void StartPlay() {
        LoadWithHub();
        ASSERT_TRUE(RunUntilPlaying());
        VisitorManager::Instance()->StopAutoCallCoroutine();
        ClearStack();
        // The scene's fade and loading panel go after a second.
        ASSERT_TRUE(RunUntilReachable(Path("Map")));
        logLines.clear();
    }

    // Closes whatever is stacked (the start's notices), waiting out each closing animation.
    void ClearStack() {
        CloseTheStartsPanels();
        RunTransition();
        ASSERT_EQ(Hub().NumberOpenPanels(), 0);
    }

    static UIPlayMainPanel& Panel() { return *Hub().main.Get(); }
    static StorageContainer& Storages() { return *Data().Storages(); }
    static WorldManager& World() { return *WorldManager::Instance(); }
    static std::int64_t Coins() { return Storages().Currency().GetAmount(Managed::CurrencyCode::Coin); }

    // The camera's animated move has ended in the area.
    static bool RunUntilIn(Managed::AreaCode area) {
        engine::Runtime::RunUntil([area] { return World().CurrentArea() == area; }, kMaxFrames);
        return World().CurrentArea() == area;
    }

    static std::string Path(const std::string& rest) { return std::string(kPanel) + "/" + rest; }

    // Seconds added to the fixed clock.
    std::int64_t clockSeconds = 0;
};
