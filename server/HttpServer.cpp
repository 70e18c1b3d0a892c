#include "server/HttpServer.h"

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>

#include <dirent.h>
#include <malloc.h>
#include <sched.h>
#include <sys/resource.h>

#include <algorithm>
#include <memory>

#include "server/HttpSession.h"

namespace PetalServer {

namespace asio = boost::asio;
using tcp = asio::ip::tcp;

namespace {

// The kernel caps it at net.core.somaxconn; a burst of connections waits there instead of being dropped.
constexpr int ListenBacklog = 4096;
// A larger machine gains little from more loops than this: the database and the writer bound it first.
constexpr int MaxDefaultNetworkThreads = 16;

// The descriptors this process has open now.
int OpenDescriptors() {
    int count = 0;
    if (DIR* listing = opendir("/proc/self/fd")) {
        while (readdir(listing) != nullptr) {
            ++count;
        }
        closedir(listing);
        // ".", ".." and the listing's own.
        count -= 3;
    }
    return std::max(count, 0);
}

} // namespace

std::size_t HttpServer::RaiseDescriptorLimit() {
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0) {
        return 0;
    }
    if (limit.rlim_cur < limit.rlim_max) {
        rlimit raised = limit;
        raised.rlim_cur = limit.rlim_max;
        if (setrlimit(RLIMIT_NOFILE, &raised) == 0) {
            limit = raised;
        }
    }
    return static_cast<std::size_t>(limit.rlim_cur);
}

void HttpServer::MapLargeAllocations() {
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
}

int HttpServer::NetworkThreadsFor(int wanted) {
    if (wanted > 0) {
        return wanted;
    }
    int cores = 0;
    cpu_set_t allowed;
    if (sched_getaffinity(0, sizeof(allowed), &allowed) == 0) {
        cores = CPU_COUNT(&allowed);
    }
    if (cores <= 0) {
        cores = static_cast<int>(std::thread::hardware_concurrency());
    }
    return std::clamp(cores, 1, MaxDefaultNetworkThreads);
}

HttpServer::HttpServer(Application& application, Limits limits)
    : _application(application), _limits(limits), _answers(limits.answerBytes),
      _workers(std::max(1, limits.workerThreads)) {
    const int loops = NetworkThreadsFor(limits.networkThreads);
    for (int i = 0; i < loops; ++i) {
        // Each loop is run by one thread only, so it may skip the locking a shared loop needs.
        _loops.push_back(std::make_unique<asio::io_context>(1));
    }
}

HttpServer::~HttpServer() {
    Stop();
    _acceptor.reset();
}

int HttpServer::Bind(const std::string& address, int port, std::string& error) {
    boost::system::error_code failure;
    auto ip = asio::ip::make_address(address, failure);
    if (failure) {
        error = "bad bind address " + address;
        return -1;
    }
    tcp::endpoint endpoint(ip, static_cast<unsigned short>(port));
    tcp::acceptor acceptor(*_loops.front());
    acceptor.open(endpoint.protocol(), failure);
    // Address reuse lets a restarted server take its port from connections still closing; it never lets two
    // servers listen on one port (no port sharing is asked for), so a second server is refused.
    if (!failure) {
        acceptor.set_option(asio::socket_base::reuse_address(true), failure);
    }
    if (!failure) {
        acceptor.bind(endpoint, failure);
    }
    if (!failure) {
        acceptor.listen(ListenBacklog, failure);
    }
    if (failure) {
        error = failure == asio::error::address_in_use
                    ? "port " + std::to_string(port) + " on " + address + " is already in use by another process"
                    : failure.message();
        return -1;
    }
    int bound = acceptor.local_endpoint().port();
    _acceptor.emplace(std::move(acceptor));
    if (_limits.maxConnections > 0) {
        _connectionCap = _limits.maxConnections;
    } else {
        rlimit limit{};
        long soft = getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY
                        ? static_cast<long>(std::min<rlim_t>(limit.rlim_cur, 1 << 24))
                        : 1 << 24;
        _connectionCap = static_cast<int>(std::max(16L, soft - OpenDescriptors() - _limits.descriptorReserve));
    }
    return bound;
}

bool HttpServer::TakePeer(const std::string& peer) {
    std::lock_guard lock(_peerMutex);
    int& count = _peerConnections[peer];
    if (count >= _limits.connectionsPerPeer) {
        if (count == 0) {
            _peerConnections.erase(peer);
        }
        return false;
    }
    ++count;
    return true;
}

void HttpServer::ReleasePeer(const std::string& peer) {
    --_open;
    std::lock_guard lock(_peerMutex);
    auto found = _peerConnections.find(peer);
    if (found != _peerConnections.end() && --found->second <= 0) {
        _peerConnections.erase(found);
    }
}

std::uint64_t HttpServer::MarkIdle(const std::shared_ptr<HttpSession>& session) {
    std::lock_guard lock(_idleMutex);
    _idle.emplace(++_nextIdle, session);
    return _nextIdle;
}

void HttpServer::UnmarkIdle(std::uint64_t token) {
    std::lock_guard lock(_idleMutex);
    _idle.erase(token);
}

std::size_t HttpServer::IdleConnections() {
    std::lock_guard lock(_idleMutex);
    return _idle.size();
}

bool HttpServer::ShedOldestIdle() {
    while (true) {
        std::shared_ptr<HttpSession> oldest;
        std::uint64_t token = 0;
        {
            std::lock_guard lock(_idleMutex);
            if (_idle.empty()) {
                return false;
            }
            token = _idle.begin()->first;
            oldest = _idle.begin()->second.lock();
            _idle.erase(_idle.begin());
        }
        if (oldest) {
            oldest->Shed(token);
            return true;
        }
    }
}

void HttpServer::BuildLarge(std::function<void()> build) {
    {
        std::lock_guard lock(_buildMutex);
        // Half the loops' cores at most: builds are bound by the processor, and the loops need theirs.
        if (_buildsRunning >= std::max<std::size_t>(1, _loops.size() / 2)) {
            _buildsWaiting.push_back(std::move(build));
            return;
        }
        ++_buildsRunning;
    }
    RunLargeBuild(std::move(build));
}

void HttpServer::RunLargeBuild(std::function<void()> build) {
    // A build answers its own failures.
    asio::post(_workers, [this, build = std::move(build)] {
        build();
        std::function<void()> next;
        {
            std::lock_guard lock(_buildMutex);
            if (_buildsWaiting.empty()) {
                --_buildsRunning;
                return;
            }
            next = std::move(_buildsWaiting.front());
            _buildsWaiting.pop_front();
        }
        RunLargeBuild(std::move(next));
    });
}

void HttpServer::Accept() {
    asio::io_context& loop = *_loops[_nextLoop++ % _loops.size()];
    _acceptor->async_accept(loop.get_executor(), [this](boost::system::error_code error, tcp::socket socket) {
        if (error == asio::error::operation_aborted || !_acceptor->is_open()) {
            return;
        }
        if (error) {
            // Out of descriptors or the like: make room if an idle connection can give one, and try again shortly
            // instead of spinning on the failure.
            ShedOldestIdle();
            auto pause = std::make_shared<asio::steady_timer>(*_loops.front(), std::chrono::milliseconds(50));
            pause->async_wait([this, pause](boost::system::error_code) { Accept(); });
            return;
        }
        {
            boost::system::error_code ignored;
            std::string peer = socket.remote_endpoint(ignored).address().to_string();
            // Room is made for every newcomer while an idle connection can give it; without one, the newcomer waits
            // for none and is closed.
            bool room = _open.load() < _connectionCap || ShedOldestIdle();
            if (ignored || !room || !TakePeer(peer)) {
                socket.close(ignored);
            } else {
                ++_open;
                // Each answer goes out at once instead of waiting on the client's acknowledgement.
                socket.set_option(tcp::no_delay(true), ignored);
                std::make_shared<HttpSession>(std::move(socket), *this, std::move(peer))->Start();
            }
        }
        Accept();
    });
}

void HttpServer::Run() {
    {
        std::lock_guard lock(_stateMutex);
        if (_stopped || !_acceptor) {
            return;
        }
        Accept();
    }
    // Every loop and the pool run until Stop, also while they have nothing to do.
    std::vector<asio::executor_work_guard<asio::io_context::executor_type>> keep;
    for (auto& loop : _loops) {
        keep.push_back(asio::make_work_guard(*loop));
    }
    keep.push_back(asio::make_work_guard(_workers));
    std::vector<std::thread> threads;
    for (std::size_t i = 1; i < _loops.size(); ++i) {
        threads.emplace_back([loop = _loops[i].get()] { loop->run(); });
    }
    for (int i = 0; i < std::max(1, _limits.workerThreads); ++i) {
        threads.emplace_back([this] { _workers.run(); });
    }
    _loops.front()->run();
    for (auto& thread : threads) {
        thread.join();
    }
}

void HttpServer::Stop() {
    std::lock_guard lock(_stateMutex);
    _stopped = true;
    for (auto& loop : _loops) {
        loop->stop();
    }
    _workers.stop();
}

} // namespace PetalServer
