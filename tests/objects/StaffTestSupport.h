#pragma once

#include "scenes/PlaySceneFixture.h"

#include "game/data/StorageContainer.h"
#include "game/data/storages/StaffStorage.h"
#include "game/objects/staff/StaffObject.h"
#include "game/scenes/LoadedObjectManager.h"
#include "game/tables/StaffTable.h"
#include "game/tables/TableContainer.h"

#include "engine/time/Runtime.h"
#include "engine/time/Time.h"
#include "engine/time/WallClock.h"

#include <chrono>
#include <cstdint>

// The play scene on the shipped content with a device clock that starts at a fixed instant and runs with game
// time, so the staff's cycle anchors can be set relative to "now". Staff are hired and spawned as the game does.
class StaffSceneTest : public PlaySceneTest {
protected:
    static constexpr std::int64_t kStart = 1'800'000'000;

    void SetUp() override {
        PlaySceneTest::SetUp();
        engine::WallClock::SetSource([] {
            return engine::WallClock::TimePoint(std::chrono::seconds(kStart)) +
                   std::chrono::duration_cast<engine::WallClock::TimePoint::duration>(
                       std::chrono::nanoseconds(engine::Time::TimeNs()));
        });
    }

    void LoadAndPlay() {
        LoadPlayScene(false);
        ASSERT_TRUE(RunUntilPlaying());
    }

    static std::int64_t Now() { return engine::WallClock::NowUnixSeconds(); }
    static StaffStorage& Staffs() { return Data().Storages()->Staff(); }
    static LoadedObjectManager& Spawner() { return *LoadedObjectManager::Instance(); }
    static std::shared_ptr<StaffTableUnit> Row(Staff::Code code) { return Data().Tables()->Staff().GetUnit(code); }

    // Hires the member (anchor `secondsAgo` before now, the given grade) and spawns it; none when it does not spawn.
    template <class T> T* Hire(Staff::Code code, std::int64_t secondsAgo = 0, int grade = 0) {
        const auto row = Row(code);
        if (!row)
            return nullptr;
        Staffs().AddStaff(row->id, Managed::CollectHow::Test);
        for (int i = 0; i < grade; ++i)
            Staffs().UpgradeStaff(row->id, row->MaxGrade());
        Staffs().UpdateStaffTimeStamp(row->id, Now() - secondsAgo);
        Spawner().SpawnStaffMember(code, 0);
        return dynamic_cast<T*>(Spawner().GetStaff(code));
    }

    // Gives every grade of the row the same cycle.
    static void SetCycle(Staff::Code code, int workingTime, int breakTime) {
        for (Staff::Grade& grade : Row(code)->grades)
            grade.cycle = {workingTime, breakTime};
    }

    static void Seconds(double seconds) { engine::Runtime::RunFor(std::chrono::duration<double>(seconds)); }
};
