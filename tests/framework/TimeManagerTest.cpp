/*
 * Checks the game clock, which is the device's local time plus an offset measured against the
 * server, and the day boundaries and repeating timer built on it. The fixture installs a settable
 * device clock, a fake server and counting handlers; a test adjusts these, creates a clock, then
 * calls SyncDateTime or Initialize. An answer that is not held arrives inside that call, while a
 * held one waits until `released` is set and frames are run. Results are read from the finished
 * callback, from `syncs` and `timers`, which the two events fill, and from the captured log.
 */
#include "engine/EngineTestFixture.h"
#include "engine/ScopedTimeZone.h"

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneManager.h"
#include "engine/log/Format.h"
#include "engine/routine/Waits.h"
#include "engine/time/Application.h"
#include "engine/time/DateTime.h"
#include "engine/time/Time.h"
#include "engine/time/WallClock.h"
#include "vantor/Time/TimeManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

using engine::DateTime;
using engine::DateTimeKind;
using engine::Runtime;
using engine::TimeSpan;
using Vantor::TimeUtility::IDuplicatedUserHandler;
using Vantor::TimeUtility::IServerClock;
using Vantor::TimeUtility::IWaitingIndicator;
using Vantor::TimeUtility::TimeManager;

namespace {

// US Eastern rules written out (EST -5, EDT -4 from the second Sunday of March to the first Sunday of November,
// both at 02:00), and Korea at +9 without daylight saving; neither needs the zone database.
constexpr const char* Eastern = "EST5EDT,M3.2.0,M11.1.0";
// In this notation the number is what must be added to local time to reach UTC, so -9 means nine
// hours ahead of it.
constexpr const char* Seoul = "KST-9";

// The Utc kind matters: stamps and device times are taken from these values, and a Local kind
// would shift them by the zone in force.
DateTime Utc(int year, int month, int day, int hour, int minute, int second = 0) {
    return DateTime(year, month, day, hour, minute, second, DateTimeKind::Utc);
}

// The test and the manager share one object, so a field edited between calls counts from the next
// request on. A held request reads `answer` only after its wait, so the answer may still be
// changed while it is pending.
class FakeServerClock : public IServerClock {
public:
    // When false, the manager sends no request and opens no indicator; it falls back to the device
    // time.
    bool logined = true;
    // While set, the request waits until `released`.
    bool hold = false;
    bool released = false;
    // Left empty, the request completes but brings nothing back, which the manager treats as a
    // failed measurement.
    std::optional<TimestampAnswer> answer;
    int requests = 0;

    bool IsServerLogined() const override { return logined; }
    // The count goes up in this plain function, before the coroutine is entered, so a request that
    // is still held is counted too.
    engine::Task<std::optional<TimestampAnswer>> GetTimestampReq() override {
        ++requests;
        return Answer(this);
    }

    // Code 1 together with a time is the pair that the manager accepts. The stamp is in
    // milliseconds, unlike the seconds used by the day functions.
    static TimestampAnswer Success(DateTime utc) { return TimestampAnswer{1, utc.ToUnixTimeMilliseconds()}; }

private:
    // The coroutine frame keeps only the raw pointer, so the fake must outlive a held request; the
    // fixture's shared pointer sees to that.
    static engine::Task<std::optional<TimestampAnswer>> Answer(FakeServerClock* self) {
        if (self->hold) {
            // The condition is a lambda over the object, not a copied flag, so a later change to
            // `released` is noticed once frames run again.
            engine::WaitUntil wait{[self] { return self->released; }};
            co_await wait;
        }
        co_return self->answer;
    }
};

// Counts both calls instead of keeping a flag, so a second opening or closing within one request
// shows up in the numbers.
class FakeWaiting : public IWaitingIndicator {
public:
    int opened = 0;
    int closed = 0;
    bool IsOpen() const { return opened > closed; }
    void OpenWaiting() override { ++opened; }
    void CloseWaiting() override { ++closed; }
};

class FakeDuplicatedUser : public IDuplicatedUserHandler {
public:
    int calls = 0;
    void SetDuplicatedUser() override { ++calls; }
};

// A fixed device clock and time zone for each case, the engine reset around it, the zone of the process restored
// afterwards.
class TimeManagerTest : public EngineTest {
protected:
    // The base set-up comes first and the handlers after it. Every test therefore starts with a
    // session open, no answer prepared and nothing recorded.
    void SetUp() override {
        EngineTest::SetUp();
        _zone.emplace(Eastern);
        // 17:00 UTC is 12:00 in the Eastern winter, the local time that the tests expect unless
        // they move the device.
        SetDevice(Utc(2024, 1, 15, 17, 0));
        // The source reads `_device` at each call, so SetDevice moves the clock even after the
        // manager has been created.
        engine::WallClock::SetSource([this] { return _device; });
        TimeManager::SetServerClock(server);
        TimeManager::SetWaitingIndicator(waiting);
        TimeManager::SetDuplicatedUserHandler(duplicated);
        TimeManager::OnSyncTime.Subscribe([this](DateTime now) { syncs.push_back(now); });
        TimeManager::OnTimer.Subscribe([this](float interval) { timers.push_back(interval); });
    }
    // The reverse order of SetUp: the engine is taken down while the test's zone still holds, and
    // only then is the process's zone put back.
    void TearDown() override {
        EngineTest::TearDown();
        _zone.reset();
    }

    void UseZone(const char* tz) { _zone->Set(tz); }
    // Takes a UTC value and stores an absolute point in time, so the order of UseZone and
    // SetDevice does not matter.
    void SetDevice(DateTime utc) { _device = utc.ToTimePoint(); }

    // The interval is set after the component is added, so it must be in place before Initialize,
    // which starts the timer from it. The default of 0 leaves the clock without a timer. The
    // returned pointer is borrowed and ends with the object.
    TimeManager* CreateClock(float timerInterval = 0.0f) {
        auto* object = engine::GameObject::Create("TimeManager");
        auto* clock = object->AddComponent<TimeManager>();
        clock->timerInterval = timerInterval;
        return clock;
    }

    // Returns the matching lines in log order, for tests that must know how often something was
    // logged and not just whether it was.
    std::vector<std::string> Lines(std::string_view fragment) const {
        std::vector<std::string> found;
        for (auto& line : logLines)
            if (line.find(fragment) != std::string::npos)
                found.push_back(line);
        return found;
    }

    std::shared_ptr<FakeServerClock> server = std::make_shared<FakeServerClock>();
    std::shared_ptr<FakeWaiting> waiting = std::make_shared<FakeWaiting>();
    std::shared_ptr<FakeDuplicatedUser> duplicated = std::make_shared<FakeDuplicatedUser>();
    // One entry for each completed measurement, including those that fell back to the device time.
    std::vector<DateTime> syncs;
    // Each tick adds the interval it was started with, so the contents tell which timer fired as
    // well as how often.
    std::vector<float> timers;

private:
    engine::WallClock::TimePoint _device;
    // Optional so that the zone is changed in SetUp and restored in TearDown, not when the fixture
    // is built and destroyed.
    std::optional<ScopedTimeZone> _zone;
};

TEST_F(TimeManagerTest, WithoutServerSessionTheGameClockIsTheDeviceClock) {
    server->logined = false;
    TimeManager* clock = CreateClock();

    clock->Initialize();

    EXPECT_TRUE(clock->IsInitialized());
    EXPECT_EQ(server->requests, 0);
    EXPECT_EQ(waiting->opened, 0);
    // The event is raised even though no request was made, so listeners need no separate path for
    // play without a session.
    ASSERT_EQ(syncs.size(), 1u);
    EXPECT_EQ(syncs[0], DateTime(2024, 1, 15, 12, 0, 0));
    // Comparing two times ignores their kind, as the line above shows, so the kind needs a check
    // of its own.
    EXPECT_EQ(syncs[0].Kind(), DateTimeKind::Local);
    // Exact equality holds because the device clock stands still between the two reads.
    EXPECT_EQ(clock->GetDateTime(), DateTime::Now());
    EXPECT_EQ(clock->GetDateTime().Kind(), DateTimeKind::Local);
    EXPECT_EQ(clock->GetTimeStamp_Sec(), engine::WallClock::NowUnixSeconds());
    // The whole log is compared, so both the wording and the order of these six lines are fixed.
    // Without a session the failure is an info line; with one it is a warning.
    std::vector<std::string> expected = {
        "info: Vantor.TimeUtility.TimeManager::SyncDateTime called",
        "info: Vantor.TimeUtility.TimeManager::SyncDateTime - 서버로 부터 시간을 못 받아왔습니다",
        "info: 로컬 시각 :1/15/2024 12:00:00 PM",
        "info: 서버 로컬 시각 :1/15/2024 12:00:00 PM",
        "info: 서버 시간 Kind:Local",
        "info: Diff Time:00:00:00",
    };
    EXPECT_EQ(logLines, expected);

    // Initialised once: a later call does nothing.
    clock->Initialize();
    EXPECT_EQ(syncs.size(), 1u);
}

TEST_F(TimeManagerTest, NoServerClockAtAllCountsAsNoSession) {
    // Replaces the fake installed in SetUp. The manager must test for null before it asks whether
    // a session is open.
    TimeManager::SetServerClock(nullptr);
    TimeManager* clock = CreateClock();
    std::optional<DateTime> finished;

    clock->SyncDateTime([&](DateTime now) { finished = now; });

    ASSERT_TRUE(finished);
    EXPECT_EQ(*finished, DateTime::Now());
    EXPECT_TRUE(Logged("서버로 부터 시간을 못 받아왔습니다"));
}

// A clock whose object is inactive cannot run its request: it answers at once with the device time and says why,
// so that Initialize still completes.
TEST_F(TimeManagerTest, AClockOnAnInactiveObjectAnswersAtOnceWithTheDeviceTime) {
    // The answer lies two hours ahead on purpose: if it were used, the result would be 14:00 and
    // not 12:00.
    server->answer = FakeServerClock::Success(Utc(2024, 1, 15, 19, 0));
    TimeManager* clock = CreateClock();
    clock->gameObject().SetActive(false);
    std::optional<DateTime> finished;

    clock->SyncDateTime([&](DateTime now) { finished = now; });

    ASSERT_TRUE(finished);
    EXPECT_EQ(*finished, DateTime(2024, 1, 15, 12, 0, 0));
    EXPECT_EQ(server->requests, 0);
    EXPECT_EQ(waiting->opened, 0);
    EXPECT_EQ(syncs.size(), 1u);
    EXPECT_TRUE(Logged("warning: Vantor.TimeUtility.TimeManager::SyncDateTime - the clock's object is inactive; "
                       "the device time is used"));
    // The scheduler must not have logged either: the manager checks the object before it tries to
    // start a routine.
    EXPECT_FALSE(Logged("RoutineScheduler::Start"));

    clock->Initialize();
    EXPECT_TRUE(clock->IsInitialized());
    // Initialize takes its own measurement, again answered at once, which makes the second entry.
    EXPECT_EQ(syncs.size(), 2u);
}

struct AnswerCase {
    // Becomes part of the test's name, so it may hold only letters, digits and underscores and
    // must be unique in the list.
    const char* name;
    std::optional<IServerClock::TimestampAnswer> answer;
    // Server time minus device time, or zero when the answer is not usable.
    TimeSpan expectedOffset;
    int duplicatedCalls;
    // True when the device time stands in. It decides the warning as well as the kind and the time
    // expected in the log.
    bool fallsBack;
};

class TimeManagerAnswerTest : public TimeManagerTest, public ::testing::WithParamInterface<AnswerCase> {};

// The device is in Seoul at 09:00 local (00:00 UTC); the server's UTC time is turned to local before the offset is
// taken.
TEST_P(TimeManagerAnswerTest, OffsetFollowsTheAnswer) {
    const AnswerCase& c = GetParam();
    UseZone(Seoul);
    SetDevice(Utc(2024, 3, 1, 0, 0));
    server->answer = c.answer;
    TimeManager* clock = CreateClock();
    std::optional<DateTime> finished;

    clock->SyncDateTime([&](DateTime now) { finished = now; });

    // One request and one opening and closing of the indicator are expected for every answer, so a
    // failed one must not leave the indicator open.
    EXPECT_EQ(server->requests, 1);
    EXPECT_EQ(waiting->opened, 1);
    EXPECT_EQ(waiting->closed, 1);
    EXPECT_EQ(duplicated->calls, c.duplicatedCalls);
    EXPECT_EQ(Logged("warning: Vantor.TimeUtility.TimeManager::SyncDateTime - 서버로 부터 시간을 못 받아왔습니다"),
              c.fallsBack)
        << "a session that gave no time is a warning";
    // Two hours ahead gives 11:00 and ninety minutes behind gives 07:30; a rejected answer leaves
    // 09:00.
    DateTime expected = DateTime(2024, 3, 1, 9, 0, 0) + c.expectedOffset;
    EXPECT_EQ(clock->GetDateTime(), expected);
    // The stamp moves with the same offset as the clock: minus ninety minutes in ticks, divided by
    // the ticks of a second, is -5400.
    EXPECT_EQ(clock->GetTimeStamp_Sec(),
              Utc(2024, 3, 1, 0, 0).ToUnixTimeSeconds() + c.expectedOffset.Ticks() / TimeSpan::TicksPerSecond);
    ASSERT_TRUE(finished);
    EXPECT_EQ(*finished, expected);
    ASSERT_EQ(syncs.size(), 1u);
    EXPECT_EQ(syncs[0], expected);
    // The logged kind tells where the time came from: Utc for a server answer, Local for the
    // device.
    EXPECT_TRUE(Logged(c.fallsBack ? "info: 서버 시간 Kind:Local" : "info: 서버 시간 Kind:Utc"));
    EXPECT_TRUE(Logged(c.fallsBack ? "info: 서버 로컬 시각 :3/1/2024 9:00:00 AM"
                                   : engine::Format("info: 서버 로컬 시각 :{0}", expected)));
}

// The rejected codes carry a time two hours ahead, so accepting one by mistake would show as an
// offset of two hours instead of zero. In the case behind the device, 22:30 UTC on 29 February is
// 07:30 on 1 March in Seoul; both parts of the TimeSpan are negative, since -1 hour with +30
// minutes would be only half an hour behind.
INSTANTIATE_TEST_SUITE_P(
    Answers, TimeManagerAnswerTest,
    ::testing::Values(
        AnswerCase{"TwoHoursAhead", FakeServerClock::Success(Utc(2024, 3, 1, 2, 0)), TimeSpan(2, 0, 0), 0, false},
        AnswerCase{"NinetyMinutesBehind", FakeServerClock::Success(Utc(2024, 2, 29, 22, 30)), TimeSpan(-1, -30, 0), 0,
                   false},
        AnswerCase{"DuplicatedSession",
                   IServerClock::TimestampAnswer{12, Utc(2024, 3, 1, 2, 0).ToUnixTimeMilliseconds()}, TimeSpan::Zero(),
                   1, true},
        AnswerCase{"OtherCode", IServerClock::TimestampAnswer{5, Utc(2024, 3, 1, 2, 0).ToUnixTimeMilliseconds()},
                   TimeSpan::Zero(), 0, true},
        AnswerCase{"NoAnswer", std::nullopt, TimeSpan::Zero(), 0, true},
        AnswerCase{"SuccessWithoutData", IServerClock::TimestampAnswer{1, std::nullopt}, TimeSpan::Zero(), 0, true}),
    [](const ::testing::TestParamInfo<AnswerCase>& info) { return std::string(info.param.name); });

TEST_F(TimeManagerTest, TheClockShowsThePreviousOffsetWhileTheRequestRuns) {
    server->hold = true;
    server->answer = FakeServerClock::Success(Utc(2024, 1, 15, 19, 0));
    TimeManager* clock = CreateClock();
    int finished = 0;

    clock->SyncDateTime([&](DateTime) { ++finished; });
    // Several frames are run to show that the request stays pending over time and not just at the
    // moment of the call.
    Runtime::RunFrames(3);

    EXPECT_TRUE(waiting->IsOpen());
    EXPECT_EQ(finished, 0);
    EXPECT_EQ(clock->GetDateTime(), DateTime(2024, 1, 15, 12, 0, 0));

    server->released = true;
    // The bound of 10 makes a request that never completes fail the test instead of hanging it.
    ASSERT_TRUE(Runtime::RunUntil([&] { return finished == 1; }, 10));
    EXPECT_FALSE(waiting->IsOpen());
    // 19:00 UTC is 14:00 Eastern, two hours ahead of the device.
    EXPECT_EQ(clock->GetDateTime(), DateTime(2024, 1, 15, 14, 0, 0));

    // A second measurement: the old offset holds until the new answer is in, and is the one logged.
    server->released = false;
    // `hold` is still set, so clearing `released` makes the second request wait as well. 20:00 UTC
    // is 15:00 Eastern, an offset of three hours.
    server->answer = FakeServerClock::Success(Utc(2024, 1, 15, 20, 0));
    clock->SyncDateTime([&](DateTime) { ++finished; });
    Runtime::RunFrames(2);
    EXPECT_EQ(clock->GetDateTime(), DateTime(2024, 1, 15, 14, 0, 0));
    server->released = true;
    ASSERT_TRUE(Runtime::RunUntil([&] { return finished == 2; }, 10));
    EXPECT_EQ(clock->GetDateTime(), DateTime(2024, 1, 15, 15, 0, 0));
    // The offset in force before the measurement is printed: the first one logged zero, this one
    // logs two hours although three are now in use.
    EXPECT_TRUE(Logged("info: Diff Time:02:00:00"));
}

TEST_F(TimeManagerTest, DestroyingTheClockDuringTheRequestClosesTheIndicator) {
    server->hold = true;
    server->answer = FakeServerClock::Success(Utc(2024, 1, 15, 19, 0));
    TimeManager* clock = CreateClock();
    // The handle turns empty once the object is gone, whereas `clock` must not be used after the
    // step below.
    engine::Handle<engine::GameObject> object(&clock->gameObject());

    clock->SyncDateTime();
    ASSERT_TRUE(waiting->IsOpen());
    engine::Object::Destroy(object.Get());
    Runtime::Step();

    EXPECT_FALSE(object);
    // The request never got its answer, so the closing has to come from the teardown of the
    // pending routine or its owner. No sync event may follow.
    EXPECT_FALSE(waiting->IsOpen());
    EXPECT_TRUE(syncs.empty());
    EXPECT_EQ(TimeManager::Instance(), nullptr);
}

TEST_F(TimeManagerTest, ResumeMeasuresAgain) {
    server->logined = false;
    TimeManager* clock = CreateClock();
    clock->Initialize();
    // Drops what Initialize produced, so that the checks below see the effects of pausing and
    // resuming alone.
    logLines.clear();
    syncs.clear();

    engine::Application::NotifyPause(true);
    // Going into pause has no effect at all; the measurement belongs to the return from it.
    EXPECT_TRUE(logLines.empty());
    EXPECT_TRUE(syncs.empty());

    engine::Application::NotifyPause(false);
    EXPECT_EQ(waiting->opened, 0);
    ASSERT_FALSE(logLines.empty());
    EXPECT_EQ(logLines[0], "warning: Vantor.TimeUtility.TimeManager::OnApplicationPause: pauseStatus=False");
    EXPECT_TRUE(Logged("info: Vantor.TimeUtility.TimeManager::SyncDateTime called"));
    EXPECT_TRUE(Logged("info: Diff Time:00:00:00"));
    ASSERT_EQ(syncs.size(), 1u);
    EXPECT_EQ(clock->GetDateTime(), DateTime::Now());

    // With a session now open, the resume takes the server's offset.
    server->logined = true;
    // 18:00 UTC is 13:00 Eastern, one hour ahead of the device.
    server->answer = FakeServerClock::Success(Utc(2024, 1, 15, 18, 0));
    engine::Application::NotifyPause(true);
    engine::Application::NotifyPause(false);
    EXPECT_EQ(waiting->opened, 1);
    EXPECT_EQ(clock->GetDateTime(), DateTime(2024, 1, 15, 13, 0, 0));
}

// `passed` is true when the local calendar day of `now` is later than that of `stamp`, however
// many hours lie between them.
struct DayCase {
    const char* name;
    DateTime stamp; // UTC
    DateTime now;   // UTC
    bool passed;
};

// Eastern time; the comments give the local times.
TEST_F(TimeManagerTest, DayBoundaryCountsLocalCalendarDays) {
    // The clock-change days rule out counting 24 hours from midnight. On 10 March, midnight is
    // 05:00 UTC and the next one 04:00 UTC, so 04:30 UTC on the 11th has passed it although 24
    // hours have not gone by. On 3 November, midnight is 04:00 UTC and the next one 05:00 UTC, so
    // 04:50 UTC on the 4th is still the same day. In the last case the wall clock runs backwards,
    // from 01:30 to 01:10, without leaving the day.
    const std::vector<DayCase> cases = {
        {"23:59 tested 23:59:30", Utc(2024, 1, 16, 4, 59), Utc(2024, 1, 16, 4, 59, 30), false},
        {"23:59 tested at the next midnight", Utc(2024, 1, 16, 4, 59), Utc(2024, 1, 16, 5, 0), true},
        {"yesterday 23:00 tested today 00:30", Utc(2024, 1, 16, 4, 0), Utc(2024, 1, 16, 5, 30), true},
        {"today 00:10 tested today 23:50", Utc(2024, 1, 15, 5, 10), Utc(2024, 1, 16, 4, 50), false},
        {"a stamp of tomorrow", Utc(2024, 1, 16, 15, 0), Utc(2024, 1, 15, 15, 0), false},
        // 10 March 2024 has 23 hours.
        {"spring-forward eve 23:00 tested 00:30", Utc(2024, 3, 10, 4, 0), Utc(2024, 3, 10, 5, 30), true},
        {"spring-forward day 01:00 tested next 00:30", Utc(2024, 3, 10, 6, 0), Utc(2024, 3, 11, 4, 30), true},
        {"spring-forward day 00:10 tested 23:50", Utc(2024, 3, 10, 5, 10), Utc(2024, 3, 11, 3, 50), false},
        // 3 November 2024 has 25 hours, 01:00 to 02:00 twice.
        {"fall-back eve 23:00 tested 00:30", Utc(2024, 11, 3, 3, 0), Utc(2024, 11, 3, 4, 30), true},
        {"fall-back day 00:10 tested 23:50", Utc(2024, 11, 3, 4, 10), Utc(2024, 11, 4, 4, 50), false},
        {"01:30 EDT tested 01:10 EST", Utc(2024, 11, 3, 5, 30), Utc(2024, 11, 3, 6, 10), false},
    };
    server->logined = false;
    TimeManager* clock = CreateClock();
    for (const DayCase& c : cases) {
        SCOPED_TRACE(c.name);
        // No measurement is taken in this test, so the offset stays zero and the device time alone
        // is the game time.
        SetDevice(c.now);
        EXPECT_EQ(clock->IsPassedDayZeroTime(c.stamp.ToUnixTimeSeconds()), c.passed);
    }
}

TEST_F(TimeManagerTest, MidnightsOnADaylightSavingDay) {
    server->logined = false;
    TimeManager* clock = CreateClock();
    SetDevice(Utc(2024, 3, 10, 16, 0)); // 12:00 EDT

    // The stamp is 15:00 local, and the result is the midnight that opened the stamp's own day.
    DateTime dayZero = clock->GetDayZeroTime(Utc(2024, 3, 10, 19, 0).ToUnixTimeSeconds());
    EXPECT_EQ(dayZero, DateTime(2024, 3, 10, 0, 0, 0));
    EXPECT_EQ(dayZero.Kind(), DateTimeKind::Local);
    EXPECT_EQ(clock->GetTodayZeroTime(), DateTime(2024, 3, 10, 0, 0, 0));
    // This midnight is 04:00 UTC in summer time, while that of 10 March is 05:00 UTC in winter
    // time. Adding 24 hours to the latter would give 01:00.
    DateTime tomorrow = clock->GetTomorrowZeroTime();
    EXPECT_EQ(tomorrow, DateTime(2024, 3, 11, 0, 0, 0));
    // The next midnight comes 23 hours after this one.
    EXPECT_EQ(tomorrow.ToUnixTimeSeconds() - clock->GetTodayZeroTime().ToUnixTimeSeconds(), 23 * 3600);
}

TEST_F(TimeManagerTest, DayBoundaryReadsTheGameClock) {
    SetDevice(Utc(2024, 1, 16, 3, 30)); // 22:30 on the device, 00:30 on the server's clock
    server->answer = FakeServerClock::Success(Utc(2024, 1, 16, 5, 30));
    TimeManager* clock = CreateClock();
    clock->SyncDateTime();
    int64_t stampOfTheEvening = Utc(2024, 1, 16, 2, 0).ToUnixTimeSeconds(); // 21:00

    // On the device it is still the evening of the 15th, the same day as the stamp. Only the
    // server's two hours bring the clock past midnight.
    EXPECT_TRUE(clock->IsPassedDayZeroTime(stampOfTheEvening));
    EXPECT_EQ(clock->GetTodayZeroTime(), DateTime(2024, 1, 16, 0, 0, 0));
}

TEST_F(TimeManagerTest, TimerTicksEveryIntervalOfGameTime) {
    // A quarter is exact in binary, so four steps add up to exactly 1.0 and the tick falls on a
    // known frame.
    constexpr Runtime::Seconds quarter{0.25};
    server->logined = false;
    TimeManager* clock = CreateClock(1.0f);
    clock->Initialize();

    // Three steps reach 0.75, short of the interval; the fourth completes it.
    Runtime::RunFor(Runtime::Seconds(0.75), quarter);
    EXPECT_TRUE(timers.empty());
    Runtime::RunFor(quarter, quarter);
    EXPECT_EQ(timers, std::vector<float>{1.0f});
    Runtime::RunFor(Runtime::Seconds(2.0), quarter);
    EXPECT_EQ(timers.size(), 3u);

    // Frozen game time holds the timer.
    engine::Time::SetTimeScale(0.0f);
    Runtime::RunFor(Runtime::Seconds(3.0), quarter);
    EXPECT_EQ(timers.size(), 3u);
    engine::Time::SetTimeScale(1.0f);

    // A restart replaces the running timer rather than adding one.
    timers.clear();
    clock->BeginTimerRoutine(0.5f);
    clock->BeginTimerRoutine(0.5f);
    // One timer ticks at 0.5 and 1.0. If the two starts had left two timers running, four entries
    // would be found.
    Runtime::RunFor(Runtime::Seconds(1.0), quarter);
    EXPECT_EQ(timers, (std::vector<float>{0.5f, 0.5f}));

    // An interval of 0 or less stops it and starts nothing; so does StopTimerRoutine.
    timers.clear();
    clock->BeginTimerRoutine(0.0f);
    Runtime::RunFor(Runtime::Seconds(2.0), quarter);
    EXPECT_TRUE(timers.empty());
    clock->BeginTimerRoutine(1.0f);
    clock->StopTimerRoutine();
    Runtime::RunFor(Runtime::Seconds(2.0), quarter);
    EXPECT_TRUE(timers.empty());
}

TEST_F(TimeManagerTest, ZeroIntervalInitialisesWithoutTimer) {
    server->logined = false;
    TimeManager* clock = CreateClock(0.0f);

    clock->Initialize();
    Runtime::RunFor(Runtime::Seconds(5.0), Runtime::Seconds(0.25));

    EXPECT_TRUE(clock->IsInitialized());
    EXPECT_TRUE(timers.empty());
}

TEST_F(TimeManagerTest, TwoInitialisationsInFlightLeaveOneTimer) {
    constexpr Runtime::Seconds quarter{0.25};
    server->hold = true;
    server->answer = FakeServerClock::Success(Utc(2024, 1, 15, 17, 0));
    TimeManager* clock = CreateClock(1.0f);

    clock->Initialize();
    // The first call is still waiting, so the clock does not count as initialised yet and the
    // second call sends a request of its own.
    clock->Initialize();
    EXPECT_EQ(server->requests, 2);
    server->released = true;
    ASSERT_TRUE(Runtime::RunUntil([&] { return syncs.size() == 2; }, 10, quarter));
    EXPECT_TRUE(clock->IsInitialized());
    // Drops any tick that came while the answers were being taken in, so the count below covers
    // exactly two seconds.
    timers.clear();
    Runtime::RunFor(Runtime::Seconds(2.0), quarter);

    // Both completions start the timer, and the later start replaces the earlier; two timers would
    // have given four ticks.
    EXPECT_EQ(timers.size(), 2u);
}

TEST_F(TimeManagerTest, OneClockForTheRun) {
    server->logined = false;
    TimeManager* first = CreateClock();
    // Set after the component was added, yet still in time: the initialisation happens in the step
    // below.
    first->autoInit = true;
    engine::Handle<TimeManager> firstHandle(first);

    auto* secondObject = engine::GameObject::Create("TimeManager (copy)");
    engine::Handle<engine::GameObject> second(secondObject);
    secondObject->AddComponent<TimeManager>()->autoInit = true;
    EXPECT_EQ(TimeManager::Instance(), first);
    Runtime::Step();

    // The later clock gives way and its whole object is destroyed, not just the component. The
    // single sync line shows that it never took a measurement.
    EXPECT_FALSE(second);
    EXPECT_EQ(Lines("SyncDateTime called").size(), 1u);
    EXPECT_TRUE(first->IsInitialized());

    // Kept across a scene load.
    engine::SceneManager::Register("Next", [](engine::Scene&) {});
    // The handle is checked after the load because `first` alone could not tell whether the object
    // survived it.
    ASSERT_TRUE(engine::SceneManager::LoadScene("Next"));
    Runtime::Step();
    ASSERT_TRUE(firstHandle);
    EXPECT_EQ(TimeManager::Instance(), first);
}

} // namespace
