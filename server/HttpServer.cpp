#include "server/HttpServer.h"

#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/strand.hpp>

#include <memory>

#include "server/HttpSession.h"

namespace PetalServer {

namespace asio = boost::asio;
using tcp = asio::ip::tcp;

namespace {

// The kernel caps it at net.core.somaxconn; a burst of connections waits there instead of being dropped.
constexpr int ListenBacklog = 4096;

} // namespace

HttpServer::HttpServer(Application& application, Limits limits)
    : _application(application), _limits(limits),
      _io(std::max(1, limits.networkThreads) + std::max(1, limits.workerThreads)) {}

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
    tcp::acceptor acceptor(_io);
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
    std::lock_guard lock(_peerMutex);
    auto found = _peerConnections.find(peer);
    if (found != _peerConnections.end() && --found->second <= 0) {
        _peerConnections.erase(found);
    }
}

void HttpServer::Accept() {
    _acceptor->async_accept(asio::make_strand(_io), [this](boost::system::error_code error, tcp::socket socket) {
        if (error == asio::error::operation_aborted || !_acceptor->is_open()) {
            return;
        }
        if (error) {
            // Out of descriptors or the like: try again shortly instead of spinning on the failure.
            auto pause = std::make_shared<asio::steady_timer>(_io, std::chrono::milliseconds(50));
            pause->async_wait([this, pause](boost::system::error_code) { Accept(); });
            return;
        }
        {
            boost::system::error_code ignored;
            std::string peer = socket.remote_endpoint(ignored).address().to_string();
            if (ignored || !TakePeer(peer)) {
                socket.close(ignored);
            } else {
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
    std::vector<std::thread> loops;
    for (int i = 1; i < std::max(1, _limits.networkThreads) + std::max(1, _limits.workerThreads); ++i) {
        loops.emplace_back([this] { _io.run(); });
    }
    _io.run();
    for (auto& loop : loops) {
        loop.join();
    }
}

void HttpServer::Stop() {
    std::lock_guard lock(_stateMutex);
    _stopped = true;
    _io.stop();
}

} // namespace PetalServer
