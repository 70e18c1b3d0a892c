#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/events/Event.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/routine/Task.h"
#include "engine/time/DateTime.h"
#include "engine/time/TimeSpan.h"
#include "vantor/Time/IDuplicatedUserHandler.h"
#include "vantor/Time/IServerClock.h"
#include "vantor/Time/IWaitingIndicator.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

namespace Vantor::TimeUtility {

// The game clock: the device clock corrected by an offset measured against the game's server, so that every
// time-dependent rule reads the server's time in the device's time zone whatever the device clock is set to. Without
// a server session the offset stays zero. One clock lives for the whole run on an object kept across scene loads;
// a later copy removes itself.
class TimeManager : public engine::Component {
public:
    using SyncCallback = std::function<void(engine::DateTime)>;

    static constexpr std::string_view TypeName = "Vantor.TimeUtility.TimeManager";

    // The marker of a missing time: 1 January 1900, 00:00:00, UTC. Static, so the time records can read it while
    // no clock exists.
    static const engine::DateTime EMPTY_TIME;

    // Authored with the scene: initialise on start without being asked, and the seconds between timer events.
    bool autoInit = false;
    float timerInterval = 0.0f;

    // Raised after every synchronisation with the new game time.
    static inline engine::Event<engine::DateTime> OnSyncTime;
    // Raised at every timer tick with the interval.
    static inline engine::Event<float> OnTimer;

    TimeManager() = default;

    static TimeManager* Instance() { return _instance.Get(); }

    // The services of the later layers; none set means no server session, no indicator and nobody to tell about a
    // taken-over session. Cleared by the engine's process reset.
    static void SetServerClock(std::shared_ptr<IServerClock> serverClock);
    static void SetWaitingIndicator(std::shared_ptr<IWaitingIndicator> waitingIndicator);
    static void SetDuplicatedUserHandler(std::shared_ptr<IDuplicatedUserHandler> duplicatedUserHandler);

    void Awake() override;
    void Start() override;
    void OnApplicationPause(bool pauseStatus) override;

    // Once: synchronise, then start the timer with timerInterval.
    void Initialize();
    // Measures the offset against the server; cbFinished (may be empty) receives the new game time.
    void SyncDateTime(SyncCallback cbFinished = {});
    bool IsInitialized() const { return _isInitialized; }

    // The game clock in the device's time zone (local kind).
    engine::DateTime GetDateTime() const;
    // The game clock as Unix seconds.
    int64_t GetTimeStamp_Sec() const;
    // Local midnight of the calendar day on which the stamp falls in the device's time zone.
    engine::DateTime GetDayZeroTime(int64_t targetTimeStamp) const;
    engine::DateTime GetTodayZeroTime() const;
    engine::DateTime GetTomorrowZeroTime() const;
    // True once the game clock has reached midnight of a later local day than the stamp's.
    bool IsPassedDayZeroTime(int64_t targetTimeStamp) const;

    // The same day rule on given Unix seconds, for the player's data, which may be read before the clock object
    // exists. Local midnight of the stamp's calendar day:
    static engine::DateTime DayZeroTimeOf(int64_t targetTimeStamp);
    // True once `nowTimeStamp` lies on a later local day than the stamp:
    static bool IsPassedDayZeroTimeAt(int64_t targetTimeStamp, int64_t nowTimeStamp);
    // The time from `nowTimeStamp` to the local midnight that ends the stamp's day, measured between instants, so
    // that on a day of 23 or 25 hours it still ends exactly at that midnight; negative once it has passed.
    static engine::TimeSpan RemainingToNextDayZeroTimeAt(int64_t targetTimeStamp, int64_t nowTimeStamp);
    // The live clock's Unix seconds, or the device clock's (what the game clock reads before any synchronisation)
    // while there is no clock object.
    static int64_t CurrentTimeStamp_Sec();

    void BeginTimerRoutine(float interval);
    void StopTimerRoutine();

private:
    static engine::Task<engine::DateTime> FetchServerTime();
    engine::Routine SyncRoutine(SyncCallback cbFinished);
    engine::Routine TimerRoutine(float interval);
    void ApplyServerTime(engine::DateTime serverTime, const SyncCallback& cbFinished);
    engine::DateTime GameUtcNow() const;
    bool IsLiveInstance() const;

    static void RegisterReset();

    static inline engine::Handle<TimeManager> _instance;
    static inline std::shared_ptr<IServerClock> _serverClock;
    static inline std::shared_ptr<IWaitingIndicator> _waitingIndicator;
    static inline std::shared_ptr<IDuplicatedUserHandler> _duplicatedUserHandler;

    bool _isInitialized = false;
    engine::RoutineHandle _timerRoutine;
    // Added to the device's clock as an instant, so the game clock stays right across daylight-saving changes.
    engine::TimeSpan _diffTime;
};

} // namespace Vantor::TimeUtility
