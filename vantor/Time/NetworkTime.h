#pragma once

#include "engine/time/DateTime.h"
#include "vantor/Time/NetworkTimeQuery.h"

#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Vantor::TimeUtility {

// A stand-alone SNTP client: asks the listed time servers in turn for the time over UDP. Each request carries a
// random transmit time stamp, and only a server-mode reply (version 3 or 4) of a synchronised server (stratum 1 to
// 15, leap indicator not 3) from the queried address that echoes it as its originate time stamp and carries a
// transmit time stamp is taken. Any other datagram is skipped and the wait for a good reply goes on until the
// request time-out. A query blocks for up to that time-out per server, so the game runs it on its own thread
// (BeginGetDateTime) and polls for the result.
class NetworkTime {
public:
    static constexpr std::string_view TypeName = "Vantor.TimeUtility.NetworkTime";
    // Milliseconds to wait for each server's reply.
    static constexpr int REAUEST_TIMEOUT = 3000;
    static constexpr int timesForEachServer = 1;
    // Byte offset of the transmit time stamp in an SNTP packet.
    static constexpr int offTime = 40;
    static constexpr int DefaultPort = 123;

    // The servers, tried in turn, each "host" or "host:port" (an IPv6 literal with a port as "[addr]:port"); a
    // setting. Change it only while no query runs.
    static std::vector<std::string> srvs;

    // Index into srvs of the server used last.
    unsigned int lastSrv = 0;

    NetworkTime();

    // Blocking queries, for a worker thread: the time in local time (or UTC when utc is true), with false and the
    // clock's EMPTY_TIME when no server answered acceptably. The log lines are written by the calling thread.
    std::pair<bool, engine::DateTime> GetDateTime();
    std::pair<bool, engine::DateTime> GetDateTime(bool utc);

    // Starts the query on its own thread and returns at once.
    NetworkTimeQuery BeginGetDateTime(bool utc = false);
    // The result of a finished query, as GetDateTime gives it; its log lines are written on the first collection.
    // A query still running (or an empty one) gives false and EMPTY_TIME.
    std::pair<bool, engine::DateTime> EndGetDateTime(NetworkTimeQuery& query);

    // The wait for each server's reply, in milliseconds (REAUEST_TIMEOUT unless changed); at least 1.
    void SetRequestTimeout(int milliseconds);
    int RequestTimeout() const { return _requestTimeoutMs; }

private:
    struct Plan {
        std::vector<std::string> servers;
        unsigned int startServer = 0;
        int timeoutMs = REAUEST_TIMEOUT;
    };

    Plan MakePlan();
    static void RunQuery(const Plan& plan, NetworkTimeQuery::State& state);
    std::pair<bool, engine::DateTime> Collect(NetworkTimeQuery::State& state);

    std::mt19937 _random;
    int _requestTimeoutMs = REAUEST_TIMEOUT;
};

} // namespace Vantor::TimeUtility
