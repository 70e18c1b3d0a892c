#pragma once

#include "engine/events/ProcessReset.h"
#include "vantor/Managed/CollectHow.h"
#include "vantor/Managed/ConsumeWhere.h"
#include "vantor/Managed/CurrencyCode.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

// The small reports that tell the game's server about each currency or experience gain and each currency spend as
// it happens, and about the chosen language. The full records reach the server with the next upload; these only
// keep its running view current. The server layer installs the one reporter; until then, and after a process reset,
// there is none and nothing is reported.
//
// Every report returns at once: the request runs on by itself, its answer is dropped, and a failure is only logged by
// the transport. An implementation never throws into its caller.
class IServerReport {
public:
    virtual ~IServerReport() = default;

    // Whether a server session exists now; without one nothing is reported.
    virtual bool HasServerSession() const = 0;

    virtual void CurrencyCollect(Managed::CollectHow collectHow, Managed::CurrencyCode currency,
                                 std::int64_t delta) = 0;
    // The server tells an experience gain from a currency gain by its currency number 0.
    virtual void ExpCollect(Managed::CollectHow collectHow, std::int64_t delta) = 0;
    virtual void CurrencyConsume(Managed::ConsumeWhere consumeWhere, Managed::CurrencyCode currency,
                                 std::int64_t delta) = 0;
    virtual void UpdatePreference(const std::string& langCode) = 0;

    static void SetReporter(std::shared_ptr<IServerReport> reporter) {
        RegisterReset();
        _reporter = std::move(reporter);
    }
    static const std::shared_ptr<IServerReport>& Reporter() { return _reporter; }

    // The reporter to use now: the installed one while a server session exists, otherwise none.
    static std::shared_ptr<IServerReport> SessionReporter() {
        if (_reporter && _reporter->HasServerSession())
            return _reporter;
        return nullptr;
    }

protected:
    IServerReport() = default;
    IServerReport(const IServerReport&) = default;
    IServerReport& operator=(const IServerReport&) = default;

private:
    static void RegisterReset() {
        static const int resetId = engine::ProcessReset::Register([] { _reporter.reset(); });
        (void)resetId;
    }

    static inline std::shared_ptr<IServerReport> _reporter;
};
