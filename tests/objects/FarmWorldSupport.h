#pragma once

#include "objects/FacilityWorldFixture.h"

#include "engine/prefs/PlayerPrefs.h"
#include "engine/time/Runtime.h"
#include "engine/time/WallClock.h"
#include "vantor/UI/UIConfirmPanel.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>

#include <unistd.h>

// The shipped world with the farm's animals over a preferences file. Start() builds it; Restart() ends the process
// state and builds everything again from the file alone, the way a new start of the game finds it. Before each
// start `prepare` may change the player's data.
class FarmWorldTest : public FacilityWorldBase {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        path = ::testing::TempDir() + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
               "_" + std::to_string(::getpid()) + "_farm.db";
        std::remove(path.c_str());
        ASSERT_TRUE(engine::PlayerPrefs::Open(path).ok);
    }

    void TearDown() override {
        engine::WallClock::ResetSource();
        engine::Runtime::Shutdown();
        engine::PlayerPrefs::Close();
        std::remove(path.c_str());
        EngineTest::TearDown();
    }

    void Start() { BuildWorld(false, true); }

    // Saves as the auto-save would, then quits and starts again from the file.
    void Restart(bool saveFirst = true) {
        if (saveFirst)
            app.manager->Save(false);
        engine::Runtime::Shutdown();
        ASSERT_TRUE(engine::PlayerPrefs::Close());
        engine::Runtime::ResetAll();
        ASSERT_TRUE(engine::PlayerPrefs::Open(path).ok);
        Start();
    }

    static void RunSeconds(double seconds) { engine::Runtime::RunFor(engine::Runtime::Seconds{seconds}); }
    // The wall clock stands at `unixSeconds` until moved again.
    static void SetWallClock(std::int64_t unixSeconds) {
        engine::WallClock::SetSource(
            [unixSeconds] { return std::chrono::system_clock::time_point{std::chrono::seconds{unixSeconds}}; });
    }

    // Buys the facility into its slot and lets its flow settle.
    template <class T> T* Place(FacilityLayout::Code code, int facilityID) {
        EXPECT_TRUE(Facilities().CollectFacility(code, facilityID, Managed::CollectHow::Test));
        Settle();
        T* facility = FacilityAs<T>(code);
        EXPECT_NE(facility, nullptr);
        EXPECT_TRUE(facility && facility->IsValid());
        return facility;
    }
    bool Confirm(std::string_view panel, bool yes = true) {
        return ui->Close(panel, Vantor::UI::UIConfirmPanel::Results{yes});
    }

    std::string path;
};
