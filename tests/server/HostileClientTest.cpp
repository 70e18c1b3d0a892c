#include "AddressSanitized.h"
#include "ServerTestFixture.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "server/Database.h"
#include "server/DatabaseFileCheck.h"
#include "server/HttpServer.h"

namespace {

using Json = nlohmann::json;

// A client socket that says and reads exactly what a test wants, also what no well-behaved client would.
class RawConnection {
public:
    // `receiveBuffer` > 0 keeps the kernel's window small, so a client that does not read holds the server back.
    explicit RawConnection(int port, int receiveBuffer = 0) {
        _fd = socket(AF_INET, SOCK_STREAM, 0);
        if (receiveBuffer > 0) {
            setsockopt(_fd, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof(receiveBuffer));
        }
        timeval timeout{5, 0};
        setsockopt(_fd, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof(timeout));
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<std::uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        _connected = connect(_fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
    }
    ~RawConnection() {
        if (_fd >= 0) {
            close(_fd);
        }
    }
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    bool Connected() const { return _connected; }

    bool Send(std::string_view data) {
        while (!data.empty()) {
            ssize_t sent = send(_fd, data.data(), data.size(), MSG_NOSIGNAL);
            if (sent <= 0) {
                return false;
            }
            data.remove_prefix(static_cast<std::size_t>(sent));
        }
        return true;
    }

    // Sends `filler` over and over, at most `most` bytes; the bytes the server took before it ended the connection.
    std::size_t SendUntilRefused(std::size_t most, char filler) {
        std::string block(64 * 1024, filler);
        std::size_t taken = 0;
        while (taken < most && Send(block)) {
            taken += block.size();
        }
        return taken;
    }

    // Appends what arrives within `waitMs`; false (marking a time-out or the end) when nothing more can come.
    bool ReceiveSome(std::string& out, int waitMs) {
        char chunk[65536];
        pollfd ready{_fd, POLLIN, 0};
        if (poll(&ready, 1, waitMs) <= 0) {
            _timedOut = true;
            return false;
        }
        ssize_t got = recv(_fd, chunk, sizeof(chunk), 0);
        if (got <= 0) {
            _closed = true;
            return false;
        }
        out.append(chunk, static_cast<std::size_t>(got));
        return true;
    }

    // Everything that comes until the server closes, or until `waitMs` pass with nothing new.
    std::string ReadAll(int waitMs = 5000) {
        std::string out;
        while (ReceiveSome(out, waitMs)) {
        }
        return out;
    }

    // One answer: the status line and header, then as many body bytes as its length says.
    std::string ReadAnswer(int waitMs = 5000) {
        std::string out;
        while (true) {
            std::size_t end = out.find("\r\n\r\n");
            if (end != std::string::npos) {
                std::size_t at = out.find("Content-Length: ");
                std::size_t length = at == std::string::npos ? 0 : std::stoul(out.substr(at + 16));
                if (out.size() >= end + 4 + length) {
                    return out;
                }
            }
            if (!ReceiveSome(out, waitMs)) {
                return out;
            }
        }
    }

    // Whether the first byte of an answer has come (within `waitMs`), leaving it unread.
    bool AnswerStarted(int waitMs = 20000) {
        char byte;
        pollfd ready{_fd, POLLIN, 0};
        return poll(&ready, 1, waitMs) > 0 && recv(_fd, &byte, 1, MSG_PEEK) == 1;
    }

    // Whether the server has closed the connection (within `waitMs`).
    bool ClosedByServer(int waitMs = 3000) {
        char byte;
        pollfd ready{_fd, POLLIN, 0};
        if (poll(&ready, 1, waitMs) <= 0) {
            return false;
        }
        return recv(_fd, &byte, 1, MSG_PEEK) <= 0;
    }

    bool Closed() const { return _closed; }
    bool TimedOut() const { return _timedOut; }

private:
    int _fd = -1;
    bool _connected = false;
    bool _closed = false;
    bool _timedOut = false;
};

// The code of the JSON body of a raw answer, or -1.
int CodeOf(const std::string& answer) {
    std::size_t body = answer.find("\r\n\r\n");
    if (body == std::string::npos) {
        return -1;
    }
    Json parsed = Json::parse(answer.substr(body + 4), nullptr, false);
    return parsed.is_object() ? parsed.value("code", -1) : -1;
}

std::string MessageOf(const std::string& answer) {
    std::size_t body = answer.find("\r\n\r\n");
    Json parsed = body == std::string::npos ? Json() : Json::parse(answer.substr(body + 4), nullptr, false);
    return parsed.is_object() ? parsed.value("message", std::string()) : std::string();
}

// The resident memory of this process (the server runs in it), in bytes.
std::size_t ResidentBytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) {
            return std::stoul(line.substr(6)) * 1024;
        }
    }
    return 0;
}

class HostileClientTest : public ServerTest {
protected:
    // Restarts the server with these settings, read from a settings file as an operator gives them.
    void Settle(const Json& settings) {
        std::string path = (folder / "settings.json").string();
        std::ofstream(path) << settings.dump();
        std::string error;
        ASSERT_TRUE(config.LoadSettings(path, error)) << error;
        RestartServer();
    }

    std::string Request(const std::string& method, const std::string& target, const std::string& token,
                        const std::string& body = {}) {
        std::string text = method + " /api/v1" + target + " HTTP/1.1\r\nHost: x\r\n";
        if (!token.empty()) {
            text += "Authorization: Bearer " + token + "\r\n";
        }
        if (!body.empty()) {
            text += "Content-Type: application/json\r\nContent-Length: " + std::to_string(body.size()) + "\r\n";
        }
        return text + "\r\n" + body;
    }

    // Fourteen documents of about `bytes` each for `player`; the size of the full fetch's answer.
    std::size_t StoreEveryCategory(const Player& player, std::size_t bytes) {
        std::vector<std::pair<std::string, std::string>> documents;
        for (const auto& category : PetalServer::StorageService::Categories()) {
            documents.emplace_back(category, R"({"fill":")" + std::string(bytes, 'f') + R"("})");
        }
        EXPECT_EQ(Upload(player, documents)["code"], 1);
        auto fetched = client->Get("/api/v1" + FullFetch(), Bearer(player.token));
        return fetched ? fetched->body.size() : 0;
    }

    // Waits until `condition` holds, at most `waitMs`; whether it held.
    template <class Condition> static bool Eventually(Condition condition, int waitMs = 20000) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
        while (!condition()) {
            if (std::chrono::steady_clock::now() >= end) {
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return true;
    }

    static std::string FullFetch() {
        std::string names;
        for (const auto& category : PetalServer::StorageService::Categories()) {
            names += (names.empty() ? "" : ",") + category;
        }
        return "/game/data/multiple/fetch?categories=" + names;
    }
};

TEST_F(HostileClientTest, AnswersNobodyReadsHoldTheServersMemoryWithinItsBudget) {
    constexpr std::size_t Budget = 24 * 1024 * 1024;
    // As the server's executable does.
    PetalServer::HttpServer::MapLargeAllocations();
    // One answer per two network threads may be being built besides those the budget counts.
    Settle({{"maxAnswerBytes", Budget}, {"networkThreads", 2}});
    Player player = SignUp("player-1", "Rose");
    const std::size_t answer = StoreEveryCategory(player, 420 * 1024);
    ASSERT_GT(answer, 5u * 1024 * 1024);

    const std::size_t before = ResidentBytes();
    std::vector<std::unique_ptr<RawConnection>> readers;
    for (int i = 0; i < 24; ++i) {
        readers.push_back(std::make_unique<RawConnection>(port, 16 * 1024));
        ASSERT_TRUE(readers.back()->Send(Request("GET", FullFetch(), player.token)));
    }
    // Each answer has been built, and counted or refused, once its first byte is out.
    for (std::size_t i = 0; i < readers.size(); ++i) {
        ASSERT_TRUE(readers[i]->AnswerStarted()) << "reader " << i << " was never answered";
    }
    if (AddressSanitized) {
        GTEST_SKIP() << "the sanitizer keeps freed memory aside, so the resident memory says nothing of the budget";
    }
    const std::size_t during = ResidentBytes();
    EXPECT_LT(during - std::min(during, before), Budget + 4 * answer)
        << "24 unread answers of " << answer << " bytes each";
}

TEST_F(HostileClientTest, AnAnswerPastTheBudgetIsRefusedWithItsOwnCode) {
    Settle({{"maxAnswerBytes", 8 * 1024 * 1024}});
    Player player = SignUp("player-1", "Rose");
    // More than the kernel's buffers take in, so the stalled answer stays held; too large for the kept documents,
    // so no two answers share their pieces.
    const std::size_t answer = StoreEveryCategory(player, 520 * 1024);
    ASSERT_GT(answer, 7u * 1024 * 1024);
    RawConnection stalled(port, 16 * 1024);
    ASSERT_TRUE(stalled.Send(Request("GET", FullFetch(), player.token)));
    // Its connection may be served by another loop than the next request's: that answer must be counted first.
    ASSERT_TRUE(Eventually([&] { return server->AnswerBytesHeld() >= answer; })) << server->AnswerBytesHeld();

    Json refused = Parse(client->Get("/api/v1" + FullFetch(), Bearer(player.token)));
    EXPECT_EQ(refused["code"], 15) << refused.dump().substr(0, 200);
    EXPECT_EQ(Get("/game/data/World/info", {}, player.token)["code"], 1) << "a small answer is still sent";
}

TEST_F(HostileClientTest, AConnectionThatReadsSlowerThanTheFloorIsEndedAndFreesItsAnswer) {
    Settle({{"maxAnswerBytes", 8 * 1024 * 1024}, {"minSendBytesPerSecond", 1024 * 1024}});
    Player player = SignUp("player-1", "Rose");
    const std::size_t answer = StoreEveryCategory(player, 520 * 1024);
    ASSERT_GT(answer, 7u * 1024 * 1024);
    RawConnection stalled(port, 16 * 1024);
    ASSERT_TRUE(stalled.Send(Request("GET", FullFetch(), player.token)));
    // The client reads nothing until the server has given up on it: its answer was counted once it began, and is
    // freed when the connection is ended.
    ASSERT_TRUE(stalled.AnswerStarted());
    ASSERT_TRUE(Eventually([&] { return server->AnswerBytesHeld() == 0; })) << server->AnswerBytesHeld();
    std::string got = stalled.ReadAll();
    EXPECT_TRUE(stalled.Closed());
    EXPECT_LT(got.size(), answer) << "the whole answer reached a client that read nothing";
    EXPECT_EQ(Parse(client->Get("/api/v1" + FullFetch(), Bearer(player.token)))["code"], 1)
        << "the budget it held is free again";
}

TEST_F(HostileClientTest, ChunkFramingIsBoundedAndCountedInTheBodysLimit) {
    struct Case {
        const char* name;
        std::string start;
        char filler;
    };
    std::vector<Case> cases = {
        {"a chunk-size line that never ends", "1;", 'a'},
        {"a chunk extension that never ends", "1;name=", 'v'},
        {"a trailer line that never ends", "1\r\nx\r\n0\r\nX-Trailer: ", 't'},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        RawConnection hostile(port);
        ASSERT_TRUE(hostile.Send("POST /api/v1/auth/login HTTP/1.1\r\nHost: x\r\nContent-Type: application/json\r\n"
                                 "Transfer-Encoding: chunked\r\n\r\n" +
                                 each.start));
        constexpr std::size_t Most = 64 * 1024 * 1024;
        EXPECT_LT(hostile.SendUntilRefused(Most, each.filler), Most) << "the server took all of it";
    }

    // Many small chunks, each with a long extension: the payload is small, the framing is not.
    RawConnection framed(port);
    std::string request = "POST /api/v1/auth/login HTTP/1.1\r\nHost: x\r\nContent-Type: application/json\r\n"
                          "Transfer-Encoding: chunked\r\n\r\n";
    for (int i = 0; i < 40; ++i) {
        request += "1;pad=" + std::string(1000, 'p') + "\r\n{\r\n";
    }
    ASSERT_TRUE(framed.Send(request));
    std::string answer = framed.ReadAnswer();
    EXPECT_EQ(MessageOf(answer), "the body is too large") << answer;
    EXPECT_EQ(Get("/auth/timestamp")["code"], 6) << "the server serves on";
}

TEST_F(HostileClientTest, AnUnknownTransferCodingIsABadRequestAndEndsTheConnection) {
    Player player = SignUp("player-1", "Rose");
    for (const char* coding : {"gzip", "chunked, identity", "identity", "gzip, chunked", "chunked, chunked"}) {
        SCOPED_TRACE(coding);
        RawConnection hostile(port);
        // What follows the header would be read as a second request if the coding were taken for no body.
        ASSERT_TRUE(hostile.Send(std::string("POST /api/v1/auth/login HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: ") +
                                 coding + "\r\n\r\n" + Request("GET", "/auth/timestamp", player.token)));
        std::string answer = hostile.ReadAll();
        EXPECT_EQ(answer.rfind("HTTP/1.1 400 ", 0), 0u) << answer;
        EXPECT_EQ(CodeOf(answer), 5) << answer;
        EXPECT_EQ(answer.find("HTTP/1.1", 1), std::string::npos) << "only one answer: " << answer;
        EXPECT_TRUE(hostile.Closed());
    }
    RawConnection plain(port);
    ASSERT_TRUE(plain.Send("POST /api/v1/auth/login HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: Chunked\r\n\r\n"
                           "2\r\n{}\r\n0\r\n\r\n"));
    std::string answer = plain.ReadAnswer();
    EXPECT_EQ(answer.rfind("HTTP/1.1 200 ", 0), 0u) << answer;
    EXPECT_EQ(CodeOf(answer), 5) << "a chunked body is read as before";
}

TEST_F(HostileClientTest, TheOldestIdleConnectionsAreShedWhenTheDescriptorsRunLow) {
    // Signed up before the restart: a connection of the sign-up whose end the server has not yet read would be older
    // than the first kept one, and be shed in its place.
    Player player = SignUp("player-1", "Rose");
    Settle({{"maxConnections", 16}});
    client.reset();
    std::vector<std::unique_ptr<RawConnection>> kept;
    for (int i = 0; i < 16; ++i) {
        kept.push_back(std::make_unique<RawConnection>(port));
        ASSERT_TRUE(kept.back()->Send(Request("GET", "/auth/timestamp", player.token)));
        ASSERT_EQ(CodeOf(kept.back()->ReadAnswer()), 1) << i;
        // The server counts a connection idle once its answer is written, which may come after the client has it:
        // the next is opened only then, so the first is the oldest idle.
        ASSERT_TRUE(Eventually([&] { return server->IdleConnections() == kept.size(); }))
            << server->IdleConnections() << " idle of " << kept.size();
    }
    for (int i = 0; i < 4; ++i) {
        RawConnection newcomer(port);
        ASSERT_TRUE(newcomer.Send(Request("GET", "/auth/timestamp", player.token)));
        EXPECT_EQ(CodeOf(newcomer.ReadAnswer(3000)), 1) << "newcomer " << i;
    }
    EXPECT_TRUE(kept.front()->ClosedByServer()) << "the oldest idle connection is shed";
    ASSERT_TRUE(kept.back()->Send(Request("GET", "/auth/timestamp", player.token)));
    EXPECT_EQ(CodeOf(kept.back()->ReadAnswer()), 1) << "the newest kept connection is still served";
}

TEST(DescriptorLimitTest, TheSoftLimitIsRaisedToTheHardOne) {
    rlimit original{};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &original), 0);
    rlimit lowered = original;
    lowered.rlim_cur = std::min<rlim_t>(original.rlim_max, 512);
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &lowered), 0);
    const std::size_t raised = PetalServer::HttpServer::RaiseDescriptorLimit();
    rlimit now{};
    getrlimit(RLIMIT_NOFILE, &now);
    EXPECT_EQ(now.rlim_cur, original.rlim_max);
    EXPECT_EQ(raised, static_cast<std::size_t>(original.rlim_max));
    setrlimit(RLIMIT_NOFILE, &original);
}

TEST_F(HostileClientTest, TerminalAndLayoutControlsNeverReachTheLog) {
    config.logRequests = true;
    RestartServer();
    testing::internal::CaptureStderr();
    for (const char* path : {"/x%9By", "/x%C2%9By", "/x%E2%80%AEy", "/x%C2%85y", "/x%E2%80%A8y", "/x%E2%80%A9y",
                             "/x%E2%81%A6y", "/x%1B[31my"}) {
        Parse(client->Get((std::string("/api/v1") + path).c_str()));
    }
    Parse(client->Get("/api/v1/%EA%BD%83"));
    std::string log = testing::internal::GetCapturedStderr();
    for (std::string_view raw :
         {"\x9b", "\x85", "\xe2\x80\xae", "\xe2\x80\xa8", "\xe2\x80\xa9", "\xe2\x81\xa6", "\x1b"}) {
        EXPECT_EQ(log.find(raw), std::string::npos) << log;
    }
    EXPECT_NE(log.find("/api/v1/\xea\xbd\x83"), std::string::npos) << "a letter is written as it is: " << log;
}

TEST(DatabaseFileCheckTest, ASharedMemoryFileThatCannotBeWrittenIsRefusedAtStart) {
    char pattern[] = "/tmp/petaltown-shm-test-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string db = std::string(pattern) + "/server.db";
    std::string error;
    EXPECT_TRUE(PetalServer::DatabaseFileCheck::SharedMemoryWritable(db, error)) << "none yet: SQLite makes it";
    std::ofstream(db + "-shm") << std::string(32768, '\0');
    EXPECT_TRUE(PetalServer::DatabaseFileCheck::SharedMemoryWritable(db, error)) << error;

    // Unwritable also for the superuser the tests may run as.
    bool immutable = std::system(("chattr +i " + db + "-shm 2>/dev/null").c_str()) == 0;
    if (immutable) {
        EXPECT_FALSE(PetalServer::DatabaseFileCheck::SharedMemoryWritable(db, error));
        EXPECT_NE(error.find(db + "-shm cannot be written"), std::string::npos) << error;
        std::system(("chattr -i " + db + "-shm").c_str());
    }
    std::filesystem::remove(db + "-shm");
    std::filesystem::create_directory(db + "-shm");
    error.clear();
    EXPECT_FALSE(PetalServer::DatabaseFileCheck::SharedMemoryWritable(db, error));
    EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
    std::filesystem::remove_all(pattern);
    if (!immutable) {
        GTEST_SKIP() << "chattr cannot make a file immutable here";
    }
}

// A filesystem of its own, 1 MiB large, that a test may fill; unmounted and removed at the end.
class SmallFilesystem {
public:
    SmallFilesystem() {
        char pattern[] = "/tmp/petaltown-small-fs-XXXXXX";
        if (mkdtemp(pattern) == nullptr) {
            return;
        }
        _folder = pattern;
        _mounted = mount("tmpfs", pattern, "tmpfs", MS_NOSUID | MS_NODEV, "size=1m") == 0;
    }
    ~SmallFilesystem() {
        if (_mounted) {
            umount2(_folder.c_str(), MNT_DETACH);
        }
        if (!_folder.empty()) {
            rmdir(_folder.c_str());
        }
    }
    SmallFilesystem(const SmallFilesystem&) = delete;
    SmallFilesystem& operator=(const SmallFilesystem&) = delete;

    bool Mounted() const { return _mounted; }
    const std::string& Folder() const { return _folder; }

    // Writes `path` until the filesystem has no room left.
    static void Fill(const std::string& path) {
        int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
        std::string block(64 * 1024, 'x');
        while (fd >= 0 && write(fd, block.data(), block.size()) > 0) {
        }
        // What is left is smaller than a block.
        while (fd >= 0 && write(fd, block.data(), 1) > 0) {
        }
        close(fd);
    }

private:
    std::string _folder;
    bool _mounted = false;
};

// Another process that keeps the database open (an operator's shell, a backup), as it holds the shared-memory file:
// a server opening the database beside it maps that file as it is, without making it afresh.
class OtherReader {
public:
    explicit OtherReader(const std::string& dbPath) {
        int ready[2];
        if (pipe(ready) != 0 || pipe(_stop) != 0) {
            return;
        }
        _pid = fork();
        if (_pid == 0) {
            // The test's ends closed, so the end of the test reads as the end of the pipe.
            close(ready[0]);
            close(_stop[1]);
            sqlite3* db = nullptr;
            char byte = 0;
            bool opened =
                sqlite3_open_v2(dbPath.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK &&
                sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr) == SQLITE_OK;
            if (opened && write(ready[1], "r", 1) == 1) {
                // Holds the file until the test ends; its own pages of it are never touched again.
                (void)read(_stop[0], &byte, 1);
            }
            _exit(0);
        }
        close(ready[1]);
        char byte = 0;
        _ready = _pid > 0 && read(ready[0], &byte, 1) == 1;
        close(ready[0]);
        close(_stop[0]);
    }
    ~OtherReader() {
        close(_stop[1]);
        if (_pid > 0) {
            waitpid(_pid, nullptr, 0);
        }
    }
    OtherReader(const OtherReader&) = delete;
    OtherReader& operator=(const OtherReader&) = delete;

    bool Ready() const { return _ready; }

private:
    int _stop[2] = {-1, -1};
    pid_t _pid = -1;
    bool _ready = false;
};

TEST(DatabaseFileCheckTest, ASharedMemoryFileWhosePagesHaveNoRoomIsRefusedInsteadOfEndingTheServer) {
    SmallFilesystem filesystem;
    if (!filesystem.Mounted()) {
        GTEST_SKIP() << "no filesystem of its own can be mounted here";
    }
    const std::string db = filesystem.Folder() + "/server.db";
    std::string error;
    {
        PetalServer::Database made;
        ASSERT_TRUE(made.Open(db, error)) << error;
    }
    OtherReader reader(db);
    ASSERT_TRUE(reader.Ready());
    // Pages of the file without storage, as a copy that kept its zeros as holes has them; the disk then fills up.
    int shm = open((db + "-shm").c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(shm, 0);
    struct stat status {};
    fstat(shm, &status);
    ASSERT_EQ(fallocate(shm, FALLOC_FL_PUNCH_HOLE | FALLOC_FL_KEEP_SIZE, 0, status.st_size), 0);
    close(shm);
    const std::string filler = filesystem.Folder() + "/filler";
    SmallFilesystem::Fill(filler);

    EXPECT_FALSE(PetalServer::DatabaseFileCheck::SharedMemoryWritable(db, error));
    EXPECT_NE(error.find(db + "-shm cannot be written"), std::string::npos) << error;
    // What the check spares the server: SQLite writes to a page with no storage, and the kernel ends the process
    // (the address sanitizer, when there, takes the signal and reports it).
    auto endedByBusError = [](int status) {
        return AddressSanitized ? WIFEXITED(status) && WEXITSTATUS(status) != 0
                                : WIFSIGNALED(status) && WTERMSIG(status) == SIGBUS;
    };
    auto openDatabase = [&db] {
        PetalServer::Database database;
        std::string ignored;
        std::_Exit(database.Open(db, ignored) ? 0 : 1);
    };
    EXPECT_EXIT(openDatabase(), endedByBusError, AddressSanitized ? "AddressSanitizer: BUS" : "");

    // With room again the check gives every page its storage, and the database opens beside the other reader, on a
    // full disk too (in a child as well: this process must live on to unmount the filesystem).
    std::filesystem::remove(filler);
    error.clear();
    EXPECT_TRUE(PetalServer::DatabaseFileCheck::SharedMemoryWritable(db, error)) << error;
    SmallFilesystem::Fill(filler);
    EXPECT_EXIT(openDatabase(), testing::ExitedWithCode(0), "");
}

} // namespace
