/*
 * Checks the SNTP client against a responder that runs in the same process on the loopback
 * interface. A test puts the responder's address into the static list NetworkTime::srvs, starts
 * Serve with the kind of reply it wants, runs the query and then compares the result and the log
 * lines. The responder answers from its own thread, so Serve has to come before a blocking
 * GetDateTime, and the request it recorded may be read only after GotRequest has joined that
 * thread. The fixture restores the server list and the time zone afterwards.
 */
#include "engine/EngineTestFixture.h"
#include "engine/ScopedTimeZone.h"

#include "engine/time/DateTime.h"
#include "vantor/Time/NetworkTime.h"
#include "vantor/Time/TimeManager.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <thread>
#include <vector>

using engine::DateTime;
using engine::DateTimeKind;
using Vantor::TimeUtility::NetworkTime;
using Vantor::TimeUtility::NetworkTimeQuery;
using Vantor::TimeUtility::TimeManager;

namespace {

// 1 March 2024 12:00:00.250 UTC as an SNTP time stamp.
constexpr uint32_t MarchSeconds = 1709294400u + 2208988800u;
// The fraction word counts units of 2^-32 second: 0x40000000 / 2^32 = 0.25, the 250 ms the tests
// expect.
constexpr uint32_t QuarterSecond = 0x40000000u;

// Answer starts from a good packet and changes it where a value asks for it, so a value that
// Answer does not test for gives the same reply as Good.
enum class Reply {
    Good,
    GoodWithExtension, // 68 bytes, as with an authenticator
    SpoofedOriginate,
    WrongMode,
    StratumZero,
    StratumSixteen,
    LeapUnsynchronised, // leap indicator 3
    VersionThree,
    VersionTwo,
    VersionFive,
    ZeroTransmit,
    Short,
    RefusedThenGood, // an unsynchronised reply from the server's own address, then a good one
    OtherPortFirst, // a forged reply from another port, then the real one
    OtherPortOnly,
    Silent,
};

// Returns a UDP socket that the caller has to close and writes its port, in host byte order, to
// the argument.
int OpenLoopbackSocket(uint16_t& port) {
    int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel pick a free port, so several responders can exist at once. The number
    // is known only after the bind, which is why getsockname reads it back.
    address.sin_port = 0;
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    port = ntohs(address.sin_port);
    return fd;
}

// Writes network byte order, highest byte first, whatever the byte order of the machine:
// 0x40000000 becomes 40 00 00 00.
void PutUint32(uint8_t* at, uint32_t value) {
    at[0] = static_cast<uint8_t>(value >> 24);
    at[1] = static_cast<uint8_t>(value >> 16);
    at[2] = static_cast<uint8_t>(value >> 8);
    at[3] = static_cast<uint8_t>(value);
}

// An SNTP responder on an ephemeral loopback port that answers one request the way it is told to.
class SntpResponder {
public:
    // Both sockets are bound here, before a thread exists, so that Entry and OtherAddress can be
    // used before Serve.
    SntpResponder() {
        _fd = OpenLoopbackSocket(_port);
        _otherFd = OpenLoopbackSocket(_otherPort);
    }
    // The thread uses both descriptors, so it has to end before they are closed. If no request
    // ever came, the join lasts until the poll in Answer gives up.
    ~SntpResponder() {
        if (_thread.joinable())
            _thread.join();
        ::close(_fd);
        ::close(_otherFd);
    }

    std::string Entry() const { return "127.0.0.1:" + std::to_string(_port); }
    // Entry is the text for the server list, Address the text expected in the log lines; for an
    // entry with a numeric host and a port the two are equal.
    std::string Address() const { return Entry(); }
    std::string OtherAddress() const { return "127.0.0.1:" + std::to_string(_otherPort); }

    // Starts the thread for a single request. Call it once per responder: assigning to _thread
    // while an earlier one is still joinable would terminate the program. The arguments are
    // captured by value because the thread outlives this call.
    void Serve(Reply how, uint32_t seconds = MarchSeconds, uint32_t fraction = QuarterSecond) {
        _thread = std::thread([this, how, seconds, fraction] { Answer(how, seconds, fraction); });
    }
    // Valid once the responder thread has ended.
    bool GotRequest() {
        // The join also orders the memory accesses: after it _gotRequest and _request can be read
        // without a lock.
        if (_thread.joinable())
            _thread.join();
        return _gotRequest;
    }
    // Refers to a member, so call GotRequest first and copy the bytes if they must outlive the
    // responder.
    const std::array<uint8_t, 48>& Request() const { return _request; }

private:
    // Runs on the responder thread: waits for a request, notes it, builds a reply from it and
    // sends that back to the sender.
    void Answer(Reply how, uint32_t seconds, uint32_t fraction) {
        // Five seconds is far beyond the time-outs the tests set, yet it keeps a join from hanging
        // when the client never sends.
        pollfd wait{_fd, POLLIN, 0};
        if (::poll(&wait, 1, 5000) != 1)
            return;
        sockaddr_in client{};
        socklen_t length = sizeof client;
        ssize_t received =
            ::recvfrom(_fd, _request.data(), _request.size(), 0, reinterpret_cast<sockaddr*>(&client), &length);
        _gotRequest = received == 48;
        // Comes after the request has been recorded, so a silent responder still reports that it
        // was asked.
        if (how == Reply::Silent)
            return;

        // 48 bytes is the plain SNTP packet and 68 adds 20 trailing bytes. The zero fill covers
        // the fields that are not set below.
        std::vector<uint8_t> reply(how == Reply::GoodWithExtension ? 68 : 48, 0);
        // Leap indicator, version and mode in the first byte: 0x24 is 0, 4 and 4 (server).
        switch (how) {
        // 0x23 is 00 100 011 in bits: leap 0, version 4, mode 3, which is what a client sends.
        case Reply::WrongMode:
            reply[0] = 0x23;
            break;
        // 0xE4 is 11 100 100: leap 3 with version 4 and mode 4 left intact, so the leap indicator
        // is the one ground for refusal.
        case Reply::LeapUnsynchronised:
        case Reply::RefusedThenGood:
            reply[0] = 0xE4;
            break;
        // This and the next two cases change just the version bits: 0x1C is 00 011 100, 0x14 is 00
        // 010 100 and 0x2C is 00 101 100.
        case Reply::VersionThree:
            reply[0] = 0x1C;
            break;
        case Reply::VersionTwo:
            reply[0] = 0x14;
            break;
        case Reply::VersionFive:
            reply[0] = 0x2C;
            break;
        default:
            reply[0] = 0x24;
        }
        // 0 and 16 lie directly outside the accepted range of 1 to 15; 2 is an ordinary value
        // inside it.
        reply[1] = how == Reply::StratumZero ? 0 : how == Reply::StratumSixteen ? 16 : 2;
        // Echoes the request's transmit stamp, bytes 40 to 47, as the reply's originate stamp,
        // bytes 24 to 31. The client matches replies to its request by it.
        std::copy(_request.begin() + 40, _request.end(), reply.begin() + 24);
        // One flipped bit in the last originate byte is enough, so a comparison of just the
        // seconds would not notice it.
        if (how == Reply::SpoofedOriginate)
            reply[31] ^= 0x01;
        // The transmit stamp is the time the client reports: seconds at byte 40, fraction at byte
        // 44. ZeroTransmit clears both halves.
        PutUint32(reply.data() + 40, how == Reply::ZeroTransmit ? 0 : seconds);
        PutUint32(reply.data() + 44, how == Reply::ZeroTransmit ? 0 : fraction);
        // One byte below the minimum, with the remaining content still good.
        if (how == Reply::Short)
            reply.resize(47);

        auto to = reinterpret_cast<const sockaddr*>(&client);
        // The content is that of a good reply, so the source port is all that gives this datagram
        // away.
        if (how == Reply::OtherPortFirst || how == Reply::OtherPortOnly)
            ::sendto(_otherFd, reply.data(), reply.size(), 0, to, sizeof client);
        // Sends the packet with leap indicator 3 first, then repairs the first byte so that the
        // send below delivers a good one from the same socket.
        if (how == Reply::RefusedThenGood) {
            ::sendto(_fd, reply.data(), reply.size(), 0, to, sizeof client);
            reply[0] = 0x24;
        }
        if (how != Reply::OtherPortOnly)
            ::sendto(_fd, reply.data(), reply.size(), 0, to, sizeof client);
    }

    int _fd = -1;
    int _otherFd = -1;
    uint16_t _port = 0;
    uint16_t _otherPort = 0;
    std::thread _thread;
    std::array<uint8_t, 48> _request{};
    bool _gotRequest = false;
};

// Keeps the process-wide state these tests change, the server list and the time zone, from leaking
// into other tests.
class NetworkTimeTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        _savedServers = NetworkTime::srvs;
        // In POSIX notation the sign is reversed: KST-9 is nine hours ahead of UTC, so a local
        // result differs visibly from a UTC one.
        _zone.emplace("KST-9");
    }
    void TearDown() override {
        NetworkTime::srvs = _savedServers;
        _zone.reset();
        EngineTest::TearDown();
    }

    // Polls like the frame loop would, for at most ten seconds.
    static bool WaitForQuery(const NetworkTimeQuery& query) {
        for (int i = 0; i < 2000 && !query.IsDone(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        // Asks once more after the loop, so a query that finished during the last sleep still
        // counts.
        return query.IsDone();
    }

private:
    std::vector<std::string> _savedServers;
    // Optional so that the zone is set in SetUp and dropped in TearDown before the base class
    // cleans up.
    std::optional<ScopedTimeZone> _zone;
};

TEST_F(NetworkTimeTest, AcceptsOnlyAnEchoingServerReplyFromTheQueriedAddress) {
    struct Case {
        const char* name;
        Reply reply;
        bool ok;
        const char* refusal; // with the responder's address in front; empty: nothing refused
    };
    // The forged reply has an empty refusal because a datagram from a foreign port is ignored, not
    // refused. The last case has both a refusal and success: the client has to keep listening
    // after the bad reply.
    const std::vector<Case> cases = {
        {"good", Reply::Good, true, ""},
        {"good with extension fields", Reply::GoodWithExtension, true, ""},
        {"spoofed originate", Reply::SpoofedOriginate, false,
         " refused: originate time stamp does not match the request"},
        {"wrong mode", Reply::WrongMode, false, " refused: mode 3, not server mode 4"},
        {"kiss of death", Reply::StratumZero, false, " refused: stratum 0 outside 1 to 15"},
        {"stratum 16, unsynchronised", Reply::StratumSixteen, false, " refused: stratum 16 outside 1 to 15"},
        {"leap indicator 3, unsynchronised", Reply::LeapUnsynchronised, false,
         " refused: leap indicator 3, the server is not synchronised"},
        {"version 3", Reply::VersionThree, true, ""},
        {"version 2", Reply::VersionTwo, false, " refused: version 2, not 3 or 4"},
        {"version 5", Reply::VersionFive, false, " refused: version 5, not 3 or 4"},
        {"zero transmit time stamp", Reply::ZeroTransmit, false, " refused: transmit time stamp is zero"},
        {"short", Reply::Short, false, " refused: short reply of 47 bytes, 48 expected"},
        {"forged from another port first", Reply::OtherPortFirst, true, ""},
        {"a refused reply, then a good one", Reply::RefusedThenGood, true,
         " refused: leap indicator 3, the server is not synchronised"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The checks on the first and last log line need a log that holds this case alone.
        logLines.clear();
        SntpResponder responder;
        NetworkTime::srvs = {responder.Entry()};
        NetworkTime client;
        // A refused reply is skipped and the wait goes on until the time-out.
        client.SetRequestTimeout(300);
        responder.Serve(c.reply);

        auto [ok, time] = client.GetDateTime(true);

        ASSERT_TRUE(responder.GotRequest());
        EXPECT_EQ(ok, c.ok);
        // Compared with a bool instead of expected true, so a refusal logged in a case that should
        // have none fails as well.
        EXPECT_EQ(Logged("warning: Vantor.TimeUtility.NetworkTime::GetDateTime - reply from " + responder.Address() +
                         " refused"),
                  *c.refusal != '\0');
        ASSERT_FALSE(logLines.empty());
        EXPECT_EQ(logLines.front(), "info: GetDateTime() called. utc:True.");
        if (c.ok) {
            EXPECT_EQ(time, DateTime(2024, 3, 1, 12, 0, 0, 250));
            EXPECT_EQ(time.Kind(), DateTimeKind::Utc);
        }
        if (*c.refusal != '\0') {
            EXPECT_TRUE(Logged("warning: Vantor.TimeUtility.NetworkTime::GetDateTime - reply from " +
                               responder.Address() + c.refusal));
        }
        // The log says "no acceptable reply" because something did arrive; a server that sent
        // nothing usable from its address is logged as "no reply".
        if (!c.ok) {
            EXPECT_EQ(time, TimeManager::EMPTY_TIME);
            EXPECT_TRUE(Logged("warning: no acceptable reply from " + responder.Address() +
                               " within 300 ms Exception caught."));
            EXPECT_EQ(logLines.back(),
                      "error: Vantor.TimeUtility.NetworkTime::GetDateTime - no working server has been found");
        }
        EXPECT_EQ(Logged("warning: Vantor.TimeUtility.NetworkTime::GetDateTime - datagram from " +
                         responder.OtherAddress() + " ignored: only " + responder.Address() + " was asked"),
                  c.reply == Reply::OtherPortFirst);
    }
}

// Records the packets of two independent clients to check the fixed bytes and to compare the
// varying ones.
TEST_F(NetworkTimeTest, RequestIsAClientPacketWithARandomTransmitStamp) {
    std::vector<std::array<uint8_t, 48>> requests;
    for (int i = 0; i < 2; ++i) {
        SntpResponder responder;
        NetworkTime::srvs = {responder.Entry()};
        NetworkTime client;
        responder.Serve(Reply::Good);
        EXPECT_TRUE(client.GetDateTime(true).first);
        ASSERT_TRUE(responder.GotRequest());
        requests.push_back(responder.Request());
    }
    for (const auto& request : requests) {
        // 0x23 is leap 0, version 4, mode 3 (client). Bytes 1 to 39 have to be zero, so the packet
        // carries nothing else about the machine.
        EXPECT_EQ(request[0], 0x23);
        for (int i = 1; i < 40; ++i)
            EXPECT_EQ(request[i], 0) << "byte " << i;
    }
    // The last eight bytes are what a server must echo. If two clients sent the same ones, a reply
    // could be forged without seeing the request.
    EXPECT_FALSE(std::equal(requests[0].begin() + 40, requests[0].end(), requests[1].begin() + 40));
}

TEST_F(NetworkTimeTest, TimeStampsConvertToLocalAndPastTheEraWrap) {
    SntpResponder responder;
    NetworkTime::srvs = {responder.Entry()};
    NetworkTime client;

    responder.Serve(Reply::Good);
    auto [ok, local] = client.GetDateTime();
    ASSERT_TRUE(ok);
    // 12:00 UTC plus the nine hours of the fixture's zone is 21:00; the 250 ms are kept.
    EXPECT_EQ(local, DateTime(2024, 3, 1, 21, 0, 0, 250));
    EXPECT_EQ(local.Kind(), DateTimeKind::Local);
    EXPECT_TRUE(Logged("info: GetDateTime() called. utc:False."));

    // Seconds with the top bit clear count from 7 February 2036 06:28:16 UTC.
    SntpResponder later;
    NetworkTime::srvs = {later.Entry()};
    // 16 seconds after 06:28:16 is 06:28:32. Read from 1900 instead, the same stamp would land on
    // 1 January 1900.
    later.Serve(Reply::Good, 16, 0);
    auto [laterOk, afterWrap] = client.GetDateTime(true);
    ASSERT_TRUE(laterOk);
    EXPECT_EQ(afterWrap, DateTime(2036, 2, 7, 6, 28, 32));
}

// A good reply from a port that was not asked must count as no reply at all, so both cases expect
// the same log lines.
TEST_F(NetworkTimeTest, UnansweredServerTimesOut) {
    struct Case {
        const char* name;
        Reply reply;
    };
    for (const Case& c :
         {Case{"silent", Reply::Silent}, Case{"answers only from another port", Reply::OtherPortOnly}}) {
        SCOPED_TRACE(c.name);
        logLines.clear();
        SntpResponder responder;
        NetworkTime::srvs = {responder.Entry()};
        NetworkTime client;
        client.SetRequestTimeout(200);
        responder.Serve(c.reply);

        auto [ok, time] = client.GetDateTime(true);

        EXPECT_FALSE(ok);
        EXPECT_EQ(time, TimeManager::EMPTY_TIME);
        EXPECT_TRUE(Logged("warning: no reply from " + responder.Address() + " within 200 ms Exception caught."));
        EXPECT_TRUE(Logged("no working server has been found"));
    }
}

TEST_F(NetworkTimeTest, TriesTheNextServerAndRemembersTheOneUsed) {
    SntpResponder refusing;
    SntpResponder good;
    // One entry that refuses, one that cannot be parsed and one that works: the query has to get
    // past the first two.
    NetworkTime::srvs = {refusing.Entry(), "127.0.0.1:notaport", good.Entry()};
    NetworkTime client;
    client.lastSrv = 2; // the next one asked is the first of the list
    // A refused reply does not end the wait, so the first server uses up its 300 ms before the
    // next one is tried. The good responder waits five seconds and is still there by then.
    client.SetRequestTimeout(300);
    refusing.Serve(Reply::SpoofedOriginate);
    good.Serve(Reply::Good);

    auto [ok, time] = client.GetDateTime(true);

    EXPECT_TRUE(ok);
    EXPECT_EQ(time, DateTime(2024, 3, 1, 12, 0, 0, 250));
    // Index 2 is the good entry, reached after 0 and 1.
    EXPECT_EQ(client.lastSrv, 2u);
    EXPECT_TRUE(Logged("reply from " + refusing.Address() + " refused"));
    EXPECT_TRUE(Logged("\"127.0.0.1:notaport\" is not a server entry (host or host:port)"));
}

// An empty list has to end in the ordinary failure result and error line. TearDown puts the
// cleared list back.
TEST_F(NetworkTimeTest, NoServersMeansNoWorkingServer) {
    NetworkTime::srvs.clear();
    NetworkTime client;

    auto [ok, time] = client.GetDateTime();

    EXPECT_FALSE(ok);
    EXPECT_EQ(time, TimeManager::EMPTY_TIME);
    EXPECT_EQ(logLines.back(), "error: Vantor.TimeUtility.NetworkTime::GetDateTime - no working server has been found");
}

// Begin starts the query, the test polls until it is done, and End hands over the result together
// with the log lines held back so far.
TEST_F(NetworkTimeTest, QueryRunsOffTheCallingThread) {
    SntpResponder responder;
    NetworkTime::srvs = {responder.Entry()};
    NetworkTime client;
    responder.Serve(Reply::Good);

    NetworkTimeQuery query = client.BeginGetDateTime(true);
    ASSERT_TRUE(query.IsValid());
    ASSERT_TRUE(WaitForQuery(query));
    // The query's own lines wait for the collection, which runs on this thread.
    EXPECT_EQ(logLines, std::vector<std::string>{"info: GetDateTime() called. utc:True."});

    auto [ok, time] = client.EndGetDateTime(query);
    EXPECT_TRUE(ok);
    EXPECT_EQ(time, DateTime(2024, 3, 1, 12, 0, 0, 250));

    // A default-constructed query has no work behind it; collecting it reports failure.
    NetworkTimeQuery none;
    EXPECT_FALSE(none.IsValid());
    EXPECT_FALSE(client.EndGetDateTime(none).first);
}

TEST_F(NetworkTimeTest, FailedQueryLogsOnCollection) {
    SntpResponder responder;
    NetworkTime::srvs = {responder.Entry()};
    NetworkTime client;
    client.SetRequestTimeout(300);
    responder.Serve(Reply::WrongMode);

    NetworkTimeQuery query = client.BeginGetDateTime();
    ASSERT_TRUE(WaitForQuery(query));
    // By now the refusal has happened on the other thread, but its line must stay out of the log
    // until EndGetDateTime.
    EXPECT_FALSE(Logged("refused"));

    auto [ok, time] = client.EndGetDateTime(query);
    EXPECT_FALSE(ok);
    EXPECT_EQ(time, TimeManager::EMPTY_TIME);
    EXPECT_TRUE(Logged("reply from " + responder.Address() + " refused: mode 3, not server mode 4"));
    // Collecting the same query a second time must not write its lines again.
    size_t lines = logLines.size();
    client.EndGetDateTime(query);
    EXPECT_EQ(logLines.size(), lines);
}

} // namespace
