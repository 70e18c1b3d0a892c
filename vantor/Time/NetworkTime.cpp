/*
 * Gets the current time from public NTP servers over UDP, either blocking the caller or on a
 * detached thread. Both ways copy the settings into a Plan, let RunQuery try the servers in turn
 * and fill a State, and end in Collect, which writes the gathered log lines and stores the last
 * server used. RunQuery itself neither logs nor touches the object, which is what lets it run on
 * another thread. In the threaded way EndGetDateTime yields the result once the query reports that
 * it is done.
 */
#include "vantor/Time/NetworkTime.h"

#include "engine/log/Format.h"
#include "vantor/Time/NoServerFoundException.h"
#include "vantor/Time/TimeManager.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <system_error>
#include <thread>

namespace Vantor::TimeUtility {

std::vector<std::string> NetworkTime::srvs = {
    "0.pool.ntp.org:123",      "1.pool.ntp.org:123",        "2.pool.ntp.org:123",
    "3.pool.ntp.org:123",      "kr.pool.ntp.org:123",       "0.asia.pool.ntp.org:123",
    "1.asia.pool.ntp.org:123", "0.europe.pool.ntp.org:123", "0.north-america.pool.ntp.org:123",
    "time.nist.gov:123",
};

namespace {

constexpr size_t PacketSize = 48;
// Where a reply carries the originate time stamp, the server's copy of the transmit time stamp in
// the request.
constexpr size_t OriginateOffset = 24;
constexpr uint8_t ClientRequestHeader = 0x23; // leap indicator 0, version 4, mode 3 (client)
constexpr int ServerMode = 4;

struct ServerEntry {
    std::string host;
    std::string port;
};

struct Endpoint {
    sockaddr_storage address{};
    socklen_t length = 0;
    std::string text;
};

// Closes the socket however the exchange ends.
class UdpSocket {
public:
    explicit UdpSocket(int fd) : _fd(fd) {}
    // Copying is ruled out because two owners would close the same descriptor twice.
    UdpSocket(const UdpSocket&) = delete;
    UdpSocket& operator=(const UdpSocket&) = delete;
    ~UdpSocket() {
        if (_fd >= 0)
            ::close(_fd);
    }
    int Fd() const { return _fd; }

private:
    int _fd;
};

// Accepts 1 to 65535 in plain digits. The limit of five characters keeps the sum at 99999 or less,
// so `value` cannot overflow.
bool IsPort(std::string_view text) {
    if (text.empty() || text.size() > 5)
        return false;
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + (c - '0');
    }
    return value >= 1 && value <= 65535;
}

// "host", "host:port", "[v6]" or "[v6]:port"; a bare IPv6 literal has no port.
std::optional<ServerEntry> SplitEntry(std::string_view entry) {
    ServerEntry result;
    std::string_view port;
    if (!entry.empty() && entry.front() == '[') {
        size_t close = entry.find(']');
        if (close == std::string_view::npos)
            return std::nullopt;
        result.host = std::string(entry.substr(1, close - 1));
        std::string_view rest = entry.substr(close + 1);
        if (!rest.empty()) {
            if (rest.front() != ':')
                return std::nullopt;
            port = rest.substr(1);
            if (port.empty())
                return std::nullopt;
        }
    } else {
        size_t colon = entry.find(':');
        // Exactly one colon separates host and port, as in "time.nist.gov:123". With none or
        // several, as in "::1", the whole entry is the host and the default port applies.
        if (colon != std::string_view::npos && entry.find(':', colon + 1) == std::string_view::npos) {
            result.host = std::string(entry.substr(0, colon));
            port = entry.substr(colon + 1);
            // A colon with nothing after it is refused here; otherwise the empty port would pass
            // below for one that was not given.
            if (port.empty())
                return std::nullopt;
        } else {
            result.host = std::string(entry);
        }
    }
    if (result.host.empty())
        return std::nullopt;
    if (port.empty())
        result.port = std::to_string(NetworkTime::DefaultPort);
    else if (IsPort(port))
        result.port = std::string(port);
    else
        return std::nullopt;
    return result;
}

std::string AddressText(const sockaddr_storage& address) {
    char host[INET6_ADDRSTRLEN] = {};
    if (address.ss_family == AF_INET) {
        const auto& v4 = reinterpret_cast<const sockaddr_in&>(address);
        inet_ntop(AF_INET, &v4.sin_addr, host, sizeof host);
        return std::string(host) + ":" + std::to_string(ntohs(v4.sin_port));
    }
    if (address.ss_family == AF_INET6) {
        const auto& v6 = reinterpret_cast<const sockaddr_in6&>(address);
        inet_ntop(AF_INET6, &v6.sin6_addr, host, sizeof host);
        return "[" + std::string(host) + "]:" + std::to_string(ntohs(v6.sin6_port));
    }
    return "(unknown address family)";
}

// Compares only family, port and address, because the rest of the storage may differ for the same
// peer. Both ports are in network byte order, so neither needs converting.
bool SameAddress(const sockaddr_storage& a, const sockaddr_storage& b) {
    if (a.ss_family != b.ss_family)
        return false;
    if (a.ss_family == AF_INET) {
        const auto& x = reinterpret_cast<const sockaddr_in&>(a);
        const auto& y = reinterpret_cast<const sockaddr_in&>(b);
        return x.sin_port == y.sin_port && x.sin_addr.s_addr == y.sin_addr.s_addr;
    }
    if (a.ss_family == AF_INET6) {
        const auto& x = reinterpret_cast<const sockaddr_in6&>(a);
        const auto& y = reinterpret_cast<const sockaddr_in6&>(b);
        return x.sin6_port == y.sin6_port && std::memcmp(&x.sin6_addr, &y.sin6_addr, sizeof x.sin6_addr) == 0;
    }
    return false;
}

// The first address of the name; none raises NoServerFoundException.
Endpoint Resolve(const ServerEntry& entry) {
    addrinfo hints{};
    // Either IP version will do; AskServer opens its socket with the family found here.
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_DGRAM;
    hints.ai_protocol = IPPROTO_UDP;
    addrinfo* found = nullptr;
    int rc = ::getaddrinfo(entry.host.c_str(), entry.port.c_str(), &hints, &found);
    // The list is owned only when the lookup succeeded, and it is then freed on the throwing path
    // as well.
    std::unique_ptr<addrinfo, decltype(&::freeaddrinfo)> list(rc == 0 ? found : nullptr, &::freeaddrinfo);
    // The length test keeps the copy below within the endpoint's storage.
    if (rc != 0 || !list || list->ai_addrlen > sizeof(sockaddr_storage))
        throw NoServerFoundException("no ip found");
    Endpoint endpoint;
    std::memcpy(&endpoint.address, list->ai_addr, list->ai_addrlen);
    endpoint.length = list->ai_addrlen;
    endpoint.text = AddressText(endpoint.address);
    return endpoint;
}

// Writes the value in network byte order, lowest byte last: 0x0102 ends in the bytes 01 02.
// GetUint64 reads it back the same way.
void PutUint64(uint8_t* at, uint64_t value) {
    for (int i = 7; i >= 0; --i) {
        at[i] = static_cast<uint8_t>(value & 0xFF);
        value >>= 8;
    }
}

uint32_t GetUint32(const uint8_t* at) {
    // Each byte is widened to unsigned 32 bits first, since shifting a promoted int by 24 could
    // reach its sign bit.
    return (uint32_t{at[0]} << 24) | (uint32_t{at[1]} << 16) | (uint32_t{at[2]} << 8) | uint32_t{at[3]};
}

uint64_t GetUint64(const uint8_t* at) {
    return (uint64_t{GetUint32(at)} << 32) | GetUint32(at + 4);
}

uint64_t RandomNonce() {
    std::random_device device;
    // One draw gives an unsigned int, so two are joined to fill the 64 bits of the time stamp
    // field.
    return (uint64_t{device()} << 32) ^ device();
}

// Why a reply from the queried server is refused; empty when it is acceptable.
std::string RefusalReason(const uint8_t* reply, size_t length, uint64_t nonce) {
    // The length has to be tested first, because the checks below read fields throughout the 48
    // bytes.
    if (length < PacketSize)
        return engine::Format("short reply of {0} bytes, {1} expected", length, PacketSize);
    // The first byte packs three fields: 0x24 is leap 0, version 4, mode 4 and passes, while 0xE4
    // differs only in leap 3 and is refused.
    const int leap = reply[0] >> 6;
    const int version = (reply[0] >> 3) & 0x07;
    const int mode = reply[0] & 0x07;
    if (mode != ServerMode)
        return engine::Format("mode {0}, not server mode {1}", mode, ServerMode);
    if (version != 3 && version != 4)
        return engine::Format("version {0}, not 3 or 4", version);
    if (leap == 3)
        return "leap indicator 3, the server is not synchronised";
    int stratum = reply[1];
    if (stratum < 1 || stratum > 15)
        return engine::Format("stratum {0} outside 1 to 15", stratum);
    // The server echoes the request's transmit field here, so a mismatch means the reply answers
    // some other request.
    if (GetUint64(reply + OriginateOffset) != nonce)
        return "originate time stamp does not match the request";
    if (GetUint64(reply + NetworkTime::offTime) == 0)
        return "transmit time stamp is zero";
    return {};
}

// The transmit time stamp as a UTC date-time, to the millisecond. Seconds with the top bit clear belong to the era
// that began on 7 February 2036, so the count keeps working past its wrap.
engine::DateTime DecodeTransmitTime(const uint8_t* reply) {
    uint32_t seconds = GetUint32(reply + NetworkTime::offTime);
    uint32_t fraction = GetUint32(reply + NetworkTime::offTime + 4);
    // The fraction counts in units of 1/2^32 second: 0x80000000 times 1000, shifted down by 32, is
    // 500 ms. The product needs 64 bits.
    int64_t milliseconds = static_cast<int64_t>((uint64_t{fraction} * 1000) >> 32);
    int64_t totalSeconds = seconds;
    // A count of 0 is therefore read as 2^32 seconds after EMPTY_TIME, the first second of the
    // later era.
    if ((seconds & 0x80000000u) == 0)
        totalSeconds += int64_t{1} << 32;
    int64_t ticks = TimeManager::EMPTY_TIME.Ticks() + totalSeconds * engine::TimeSpan::TicksPerSecond +
                    milliseconds * engine::TimeSpan::TicksPerMillisecond;
    return engine::DateTime(ticks, engine::DateTimeKind::Utc);
}

// One exchange with one server. A refused reply and a datagram from any other address are skipped and the wait
// goes on until the time-out, so one stray or forged datagram cannot cost the server its turn. Transport failures
// and the time-out raise.
std::optional<engine::DateTime> AskServer(const std::string& entryText, int timeoutMs,
                                          std::vector<NetworkTimeQuery::Line>& lines) {
    std::optional<ServerEntry> entry = SplitEntry(entryText);
    if (!entry) {
        // Messages are collected in `lines` instead of being logged, since this may run on the
        // query thread; Collect writes them later. An unusable entry is the one case that returns
        // no time without throwing.
        lines.push_back(
            {engine::LogLevel::Warning, engine::Format("{0}::{1} - \"{2}\" is not a server entry (host or host:port)",
                                                       NetworkTime::TypeName, "GetDateTime", entryText)});
        return std::nullopt;
    }
    Endpoint server = Resolve(*entry);

    // The socket takes the family of the resolved address, so IPv4 and IPv6 servers both work.
    UdpSocket socket(::socket(server.address.ss_family, SOCK_DGRAM | SOCK_CLOEXEC, IPPROTO_UDP));
    if (socket.Fd() < 0)
        throw std::system_error(errno, std::generic_category(), "socket");

    uint64_t nonce = RandomNonce();
    uint8_t request[PacketSize] = {};
    request[0] = ClientRequestHeader;
    // The transmit field carries the nonce in place of the local time. The server does not need
    // the client's clock, and its echo ties the reply to this request.
    PutUint64(request + NetworkTime::offTime, nonce);
    ssize_t sent = ::sendto(socket.Fd(), request, sizeof request, 0, reinterpret_cast<const sockaddr*>(&server.address),
                            server.length);
    if (sent != static_cast<ssize_t>(sizeof request))
        throw std::system_error(errno, std::generic_category(), "sendto " + server.text);

    using Clock = std::chrono::steady_clock;
    // The time-out starts after the lookup and the send, so it covers only the wait for a reply. A
    // steady clock keeps changes of the system time from stretching or cutting it.
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    uint8_t reply[512];
    bool refused = false;
    while (true) {
        // Rounded up so that a remainder of 0.4 ms waits 1 ms; rounded down it would be 0 and end
        // the wait early.
        auto remaining = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (remaining <= 0)
            throw std::runtime_error(engine::Format(refused ? "no acceptable reply from {0} within {1} ms"
                                                            : "no reply from {0} within {1} ms",
                                                    server.text, timeoutMs));
        pollfd wait{socket.Fd(), POLLIN, 0};
        int ready = ::poll(&wait, 1, static_cast<int>(remaining));
        if (ready < 0 && errno != EINTR)
            throw std::system_error(errno, std::generic_category(), "poll");
        // Both a time-out and an interrupted poll go back to the top, where the deadline decides
        // whether to wait again.
        if (ready <= 0)
            continue;

        sockaddr_storage from{};
        socklen_t fromLength = sizeof from;
        // MSG_DONTWAIT matters because poll can report a datagram that is then dropped; a blocking
        // read could wait past the deadline.
        ssize_t received =
            ::recvfrom(socket.Fd(), reply, sizeof reply, MSG_DONTWAIT, reinterpret_cast<sockaddr*>(&from), &fromLength);
        if (received < 0) {
            if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)
                continue;
            throw std::system_error(errno, std::generic_category(), "recvfrom " + server.text);
        }
        // Checked before the contents, so a datagram from another address does not set `refused`
        // and the final message still says that no reply came.
        if (!SameAddress(from, server.address)) {
            lines.push_back({engine::LogLevel::Warning,
                             engine::Format("{0}::{1} - datagram from {2} ignored: only {3} was asked",
                                            NetworkTime::TypeName, "GetDateTime", AddressText(from), server.text)});
            continue;
        }
        std::string refusal = RefusalReason(reply, static_cast<size_t>(received), nonce);
        if (!refusal.empty()) {
            lines.push_back({engine::LogLevel::Warning,
                             engine::Format("{0}::{1} - reply from {2} refused: {3}", NetworkTime::TypeName,
                                            "GetDateTime", server.text, refusal)});
            // Only changes the wording of the time-out error; the loop goes on listening for a
            // better reply.
            refused = true;
            continue;
        }
        return DecodeTransmitTime(reply);
    }
}

// Puts the type's name before the message for NoServerFoundException, whose text alone would not
// tell what was raised.
std::string Describe(const std::exception& e) {
    if (dynamic_cast<const NoServerFoundException*>(&e))
        return std::string("Vantor.TimeUtility.NoServerFoundException: ") + e.what();
    return e.what();
}

} // namespace

NetworkTime::NetworkTime() : _random(static_cast<std::mt19937::result_type>(engine::DateTime::Now().Millisecond())) {
    // With an empty list `size() - 1` would wrap to a huge index, so no server is picked then.
    if (!srvs.empty()) {
        std::uniform_int_distribution<size_t> pick(0, srvs.size() - 1);
        lastSrv = static_cast<unsigned int>(pick(_random));
    }
}

void NetworkTime::SetRequestTimeout(int milliseconds) {
    // Zero and negative values become 1 ms. A query already begun keeps the value copied into its
    // plan.
    _requestTimeoutMs = milliseconds < 1 ? 1 : milliseconds;
}

NetworkTime::Plan NetworkTime::MakePlan() {
    Plan plan;
    // The list is copied, so later changes to `srvs` do not reach a query that is running.
    plan.servers = srvs;
    plan.startServer = lastSrv;
    plan.timeoutMs = _requestTimeoutMs;
    return plan;
}

void NetworkTime::RunQuery(const Plan& plan, NetworkTimeQuery::State& state) {
    const size_t count = plan.servers.size();
    // The modulo brings a stored index back into range if the list has shrunk since; an empty list
    // must skip it, as it would divide by zero.
    size_t index = count == 0 ? 0 : plan.startServer % count;
    const size_t attempts = count * timesForEachServer;
    for (size_t attempt = 0; attempt < attempts; ++attempt) {
        // Advancing before asking starts each query at the server after the last one used: with
        // ten servers and a start of 9, the first asked is 0. An empty list makes no attempts and
        // never gets here.
        index = (index + 1) % count;
        try {
            std::optional<engine::DateTime> time = AskServer(plan.servers[index], plan.timeoutMs, state.lines);
            if (time) {
                state.ok = true;
                state.utcTime = *time;
                state.lastServer = static_cast<unsigned int>(index);
                return;
            }
        } catch (const std::exception& e) {
            // A failure costs only this attempt: it is noted and the loop moves on to the next
            // server.
            state.lines.push_back({engine::LogLevel::Warning, engine::Format("{0} Exception caught.", Describe(e))});
        } catch (...) {
            state.lines.push_back({engine::LogLevel::Warning, "unknown error Exception caught."});
        }
    }
    state.lastServer = static_cast<unsigned int>(index);
    state.lines.push_back({engine::LogLevel::Error,
                           engine::Format("{0}::{1} - no working server has been found", TypeName, "GetDateTime")});
}

// Finishes a query on the caller's side. The log lines and `lastSrv` are handled the first time
// only, so collecting again returns the same result without logging twice or moving the rotation
// back.
std::pair<bool, engine::DateTime> NetworkTime::Collect(NetworkTimeQuery::State& state) {
    if (!state.collected) {
        state.collected = true;
        for (const auto& line : state.lines)
            engine::Log::Write(line.level, line.text);
        state.lines.clear();
        lastSrv = state.lastServer;
    }
    if (!state.ok)
        return {false, TimeManager::EMPTY_TIME};
    return {true, state.utc ? state.utcTime : state.utcTime.ToLocalTime()};
}

std::pair<bool, engine::DateTime> NetworkTime::GetDateTime() {
    return GetDateTime(false);
}

// Blocks through the lookups and waits, in the worst case for the full time-out at every attempt.
// BeginGetDateTime does the same work without holding up the caller.
std::pair<bool, engine::DateTime> NetworkTime::GetDateTime(bool utc) {
    engine::Log::Info(engine::Format("GetDateTime() called. utc:{0}.", utc));
    NetworkTimeQuery::State state;
    state.utc = utc;
    state.lastServer = lastSrv;
    RunQuery(MakePlan(), state);
    return Collect(state);
}

NetworkTimeQuery NetworkTime::BeginGetDateTime(bool utc) {
    engine::Log::Info(engine::Format("GetDateTime() called. utc:{0}.", utc));
    auto state = std::make_shared<NetworkTimeQuery::State>();
    state->utc = utc;
    state->lastServer = lastSrv;
    try {
        // The plan is made on the calling thread, and the worker holds only that copy and a share
        // of the state. Either the query or this object may therefore go away while it runs.
        std::thread worker([plan = MakePlan(), state] {
            RunQuery(plan, *state);
            // Stored last and with release order, so a reader that sees `done` with acquire order
            // also sees the results written before it.
            state->done.store(true, std::memory_order_release);
        });
        worker.detach();
    } catch (const std::exception& e) {
        state->lines.push_back(
            {engine::LogLevel::Error,
             engine::Format("{0}::{1} - the query thread did not start: {2}", TypeName, "BeginGetDateTime", e.what())});
        // Marked done even though no thread ran; otherwise a caller waiting for the query would
        // wait forever.
        state->done.store(true, std::memory_order_release);
    }
    return NetworkTimeQuery(state);
}

std::pair<bool, engine::DateTime> NetworkTime::EndGetDateTime(NetworkTimeQuery& query) {
    // Until the worker has finished, the rest of the state belongs to it and must not be read. The
    // caller gets the failure pair and can ask again later.
    if (!query.IsDone())
        return {false, TimeManager::EMPTY_TIME};
    return Collect(*query._state);
}

} // namespace Vantor::TimeUtility
