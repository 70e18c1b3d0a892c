/*
 * Keeps the game's clock as the device's UTC time plus one offset, _diffTime, measured against the
 * server. Start and a return from pause lead to SyncDateTime, whose routine fetches the server
 * time and hands it to ApplyServerTime, which sets the offset and then tells the listeners. A
 * failed fetch arrives there as EMPTY_TIME and falls back to the device time. The instance methods
 * that give the current time read it through GameUtcNow, so they change together when the offset
 * does.
 */
#include "vantor/Time/TimeManager.h"

#include "engine/core/GameObject.h"
#include "engine/events/ProcessReset.h"
#include "engine/log/Format.h"
#include "engine/log/Log.h"
#include "engine/routine/Waits.h"
#include "engine/time/WallClock.h"

#include <exception>
#include <string>
#include <utility>

namespace Vantor::TimeUtility {
namespace {

constexpr int ResultSuccess = 1;
constexpr int ResultDuplicatedSession = 12;

const char* KindName(engine::DateTimeKind kind) {
    switch (kind) {
    case engine::DateTimeKind::Utc:
        return "Utc";
    case engine::DateTimeKind::Local:
        return "Local";
    case engine::DateTimeKind::Unspecified:
        break;
    }
    return "Unspecified";
}

// Keeps the waiting indicator open for as long as the request runs, and closes it also when the routine waiting for
// the answer is stopped, so the indicator never stays up on its own.
class WaitingScope {
public:
    // A null indicator is allowed and makes the whole scope do nothing.
    explicit WaitingScope(std::shared_ptr<IWaitingIndicator> indicator) : _indicator(std::move(indicator)) {
        if (_indicator)
            _indicator->OpenWaiting();
    }
    // A copy would close the same indicator a second time.
    WaitingScope(const WaitingScope&) = delete;
    WaitingScope& operator=(const WaitingScope&) = delete;
    ~WaitingScope() { Close(); }

    void Close() {
        // Taking the pointer out first makes a second call do nothing, so the destructor can
        // follow an explicit Close.
        if (auto indicator = std::exchange(_indicator, nullptr))
            indicator->CloseWaiting();
    }

private:
    std::shared_ptr<IWaitingIndicator> _indicator;
};

} // namespace

// Also the mark for "no server time": FetchServerTime starts from it and ApplyServerTime compares
// against it.
const engine::DateTime TimeManager::EMPTY_TIME(1900, 1, 1, 0, 0, 0, engine::DateTimeKind::Utc);

void TimeManager::RegisterReset() {
    // The flag lets Awake and the setters call this freely while the handler is registered once.
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    engine::ProcessReset::Register([] {
        _serverClock.reset();
        _waitingIndicator.reset();
        _duplicatedUserHandler.reset();
        _instance.Reset();
    });
}

void TimeManager::SetServerClock(std::shared_ptr<IServerClock> serverClock) {
    RegisterReset();
    _serverClock = std::move(serverClock);
}

void TimeManager::SetWaitingIndicator(std::shared_ptr<IWaitingIndicator> waitingIndicator) {
    RegisterReset();
    _waitingIndicator = std::move(waitingIndicator);
}

void TimeManager::SetDuplicatedUserHandler(std::shared_ptr<IDuplicatedUserHandler> duplicatedUserHandler) {
    RegisterReset();
    _duplicatedUserHandler = std::move(duplicatedUserHandler);
}

bool TimeManager::IsLiveInstance() const {
    return _instance.Get() == this && IsAlive();
}

void TimeManager::Awake() {
    TimeManager* current = _instance.Get();
    // The first living clock wins: a later copy destroys its own object before it touches
    // _instance or the offset. An instance that is no longer alive is replaced.
    if (current && current != this && current->IsAlive()) {
        engine::Object::Destroy(&gameObject());
        return;
    }
    RegisterReset();
    _instance = this;
    engine::GameObject::DontDestroyOnLoad(&gameObject());
    _diffTime = engine::TimeSpan::Zero();
}

void TimeManager::Start() {
    // A copy removed in Awake is only gone at the end of the frame; it must not synchronise meanwhile.
    if (!IsLiveInstance())
        return;
    if (autoInit)
        Initialize();
}

void TimeManager::OnApplicationPause(bool pauseStatus) {
    // Only the return from a pause counts. The device clock may have been changed in the meantime,
    // so the offset is measured again.
    if (pauseStatus || !IsLiveInstance())
        return;
    engine::Log::Warning(engine::Format("{0}::{1}: pauseStatus={2}", TypeName, "OnApplicationPause", pauseStatus));
    SyncDateTime();
}

void TimeManager::Initialize() {
    if (_isInitialized)
        return;
    // The callback runs after a failed fetch too, so a clock without a server still gets its timer
    // and counts as initialised.
    SyncDateTime([this](engine::DateTime) {
        BeginTimerRoutine(timerInterval);
        _isInitialized = true;
    });
}

void TimeManager::SyncDateTime(SyncCallback cbFinished) {
    engine::Log::Info(engine::Format("{0}::{1} called", TypeName, "SyncDateTime"));
    if (!IsAlive() || !gameObject().activeInHierarchy()) {
        // No routine can run on an inactive object, and a caller such as Initialize waits for the answer.
        engine::Log::Warning(engine::Format("{0}::{1} - the clock's object is inactive; the device time is used",
                                            TypeName, "SyncDateTime"));
        ApplyServerTime(EMPTY_TIME, cbFinished);
        return;
    }
    StartRoutine(SyncRoutine(std::move(cbFinished)));
}

// The callback is taken by value so that it lives in the routine itself; SyncDateTime may have
// returned long before the answer comes.
engine::Routine TimeManager::SyncRoutine(SyncCallback cbFinished) {
    engine::Task<engine::DateTime> fetch = FetchServerTime();
    engine::DateTime serverTime = co_await fetch;
    ApplyServerTime(serverTime, cbFinished);
}

engine::Task<engine::DateTime> TimeManager::FetchServerTime() {
    engine::DateTime time = EMPTY_TIME;
    // The local copy keeps the service alive across the wait, even if a setter or a reset replaces
    // the shared pointer meanwhile.
    std::shared_ptr<IServerClock> serverClock = _serverClock;
    if (!serverClock || !serverClock->IsServerLogined())
        co_return time;

    WaitingScope waiting(_waitingIndicator);
    std::optional<IServerClock::TimestampAnswer> answer;
    // An exception ends here and leaves the answer empty, so the caller gets EMPTY_TIME and still
    // runs its callback.
    try {
        engine::Task<std::optional<IServerClock::TimestampAnswer>> request = serverClock->GetTimestampReq();
        answer = co_await request;
    } catch (const std::exception& e) {
        engine::Log::Error(engine::Format("{0}::{1} - {2}", TypeName, "SyncDateTime", e.what()));
    } catch (...) {
        engine::Log::Error(engine::Format("{0}::{1} - unknown error", TypeName, "SyncDateTime"));
    }
    // Closed before the answer is handled, so the indicator is already down when SetDuplicatedUser
    // runs.
    waiting.Close();

    if (answer) {
        if (answer->code == ResultSuccess && answer->timestampMs) {
            time = engine::DateTime::FromUnixTimeMilliseconds(*answer->timestampMs);
        } else if (answer->code == ResultDuplicatedSession) {
            if (auto handler = _duplicatedUserHandler)
                handler->SetDuplicatedUser();
        }
    }
    co_return time;
}

void TimeManager::ApplyServerTime(engine::DateTime serverTime, const SyncCallback& cbFinished) {
    engine::DateTime serverUtc;
    if (serverTime == EMPTY_TIME) {
        // Offline play asks no server, so its device time is routine; a session that gave no time is worth a warning.
        const std::string line =
            engine::Format("{0}::{1} - 서버로 부터 시간을 못 받아왔습니다", TypeName, "SyncDateTime");
        if (_serverClock && _serverClock->IsServerLogined())
            engine::Log::Warning(line);
        else
            engine::Log::Info(line);
        // With the device time in place of the server's, the offset below comes out at about zero
        // and replaces one from an earlier synchronisation.
        serverUtc = engine::DateTime::UtcNow();
        serverTime = serverUtc.ToLocalTime();
    } else {
        serverUtc = serverTime.ToUniversalTime();
    }

    engine::DateTime deviceUtc = engine::DateTime::UtcNow();
    engine::DateTime device = deviceUtc.ToLocalTime();

    engine::Log::Info("로컬 시각 :" + device.ToString());
    engine::Log::Info("서버 로컬 시각 :" + serverUtc.ToLocalTime().ToString());
    engine::Log::Info(std::string("서버 시간 Kind:") + KindName(serverTime.Kind()));
    engine::Log::Info("Diff Time:" + _diffTime.ToString());

    // A server at 12:00:05 and a device at 12:00:00 give +5 seconds, which GameUtcNow adds to each
    // later reading.
    _diffTime = serverUtc - deviceUtc;

    // Read after the offset is set, so the listeners, and after them the callback, get the
    // corrected time.
    engine::DateTime now = GetDateTime();
    OnSyncTime.Invoke(now);
    if (cbFinished)
        cbFinished(now);
}

engine::DateTime TimeManager::GameUtcNow() const {
    return engine::DateTime::UtcNow() + _diffTime;
}

engine::DateTime TimeManager::GetDateTime() const {
    return GameUtcNow().ToLocalTime();
}

int64_t TimeManager::GetTimeStamp_Sec() const {
    // Whole seconds truncated toward zero, read from the instant itself rather than from the local wall time,
    // which is ambiguous in the hour repeated when daylight saving ends.
    return (GameUtcNow().Ticks() - engine::DateTime::UnixEpochTicks) / engine::TimeSpan::TicksPerSecond;
}

engine::DateTime TimeManager::GetDayZeroTime(int64_t targetTimeStamp) const {
    return DayZeroTimeOf(targetTimeStamp);
}

engine::DateTime TimeManager::DayZeroTimeOf(int64_t targetTimeStamp) {
    // The date is cut in the device's zone, not in UTC: 20:00 UTC at +09:00 is 05:00 on the next
    // day and gives that day's midnight.
    return engine::DateTime::FromUnixTimeSeconds(targetTimeStamp).ToLocalTime().Date();
}

bool TimeManager::IsPassedDayZeroTimeAt(int64_t targetTimeStamp, int64_t nowTimeStamp) {
    // Counts calendar dates, not spans of 24 hours: from 23:59 to 00:01 a day has passed. A target
    // dated today or later gives false.
    return (DayZeroTimeOf(nowTimeStamp) - DayZeroTimeOf(targetTimeStamp)).Days() > 0;
}

engine::TimeSpan TimeManager::RemainingToNextDayZeroTimeAt(int64_t targetTimeStamp, int64_t nowTimeStamp) {
    // The day is added on the local calendar before the change to UTC, so a daylight-saving day of
    // 23 or 25 hours counts with its real length. The result is negative once nowTimeStamp is past
    // that midnight.
    const int64_t nextZero = DayZeroTimeOf(targetTimeStamp).AddDays(1).ToUniversalTime().ToUnixTimeSeconds();
    return engine::TimeSpan((nextZero - nowTimeStamp) * engine::TimeSpan::TicksPerSecond);
}

int64_t TimeManager::CurrentTimeStamp_Sec() {
    // Usable before a clock exists; the time then comes without the server offset.
    if (const TimeManager* clock = Instance())
        return clock->GetTimeStamp_Sec();
    return engine::WallClock::NowUnixSeconds();
}

engine::DateTime TimeManager::GetTodayZeroTime() const {
    return GetDateTime().Date();
}

engine::DateTime TimeManager::GetTomorrowZeroTime() const {
    return GetTodayZeroTime().AddDays(1);
}

bool TimeManager::IsPassedDayZeroTime(int64_t targetTimeStamp) const {
    // Whole days between the two local calendar dates: local date-times count wall-clock days, so a day of 23 or
    // 25 hours on a daylight-saving night is still one day.
    engine::TimeSpan days = GetTodayZeroTime() - GetDayZeroTime(targetTimeStamp);
    return days.Days() > 0;
}

void TimeManager::BeginTimerRoutine(float interval) {
    // Stopping the old routine first keeps a repeated call from leaving two of them raising
    // OnTimer. An interval of zero or less therefore just turns the timer off.
    StopTimerRoutine();
    if (interval <= 0.0f)
        return;
    _timerRoutine = StartRoutine(TimerRoutine(interval));
}

void TimeManager::StopTimerRoutine() {
    StopRoutine(_timerRoutine);
}

engine::Routine TimeManager::TimerRoutine(float interval) {
    while (true) {
        // The wait comes first, so OnTimer is first raised one full interval after the start. The
        // loop has no exit of its own and runs until the routine is stopped.
        engine::WaitForSeconds wait{interval};
        co_await wait;
        OnTimer.Invoke(interval);
    }
}

} // namespace Vantor::TimeUtility
