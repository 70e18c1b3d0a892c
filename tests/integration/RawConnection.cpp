/*
 * Sends raw bytes over a loopback socket and reads back HTTP answers framed by their
 * Content-Length. Connect has to succeed before the other calls are of use. ReadAnswer collects
 * input in _pending, where bytes beyond one answer wait for the next call, while ClosedWithin
 * reads past that buffer and discards what it gets. Reads count down to one deadline fixed at the
 * start of the call.
 */
#include "RawConnection.h"

#include "RemainingMs.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

using Clock = std::chrono::steady_clock;

RawConnection::~RawConnection() {
    Close();
}

// The source gives up its descriptor, otherwise its destructor would close the socket now owned
// here.
RawConnection::RawConnection(RawConnection&& other) noexcept : _fd(other._fd), _pending(std::move(other._pending)) {
    other._fd = -1;
}

bool RawConnection::Connect(int port) {
    Close();
    _fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (_fd < 0)
        return false;
    int on = 1;
    // Small writes leave at once instead of being gathered, so a header sent a byte at a time
    // really travels that way.
    setsockopt(_fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(_fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        Close();
        return false;
    }
    return true;
}

bool RawConnection::Send(const std::string& bytes) {
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        // The five seconds apply to each wait for buffer space, not to the whole send.
        pollfd waiting{_fd, POLLOUT, 0};
        if (poll(&waiting, 1, 5000) <= 0 || (waiting.revents & (POLLERR | POLLHUP)))
            return false;
        // MSG_NOSIGNAL turns a write to a closed connection into an error instead of a SIGPIPE
        // that would end the process. MSG_DONTWAIT leaves all waiting to poll, which has the
        // time-out.
        const ssize_t put = send(_fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (put < 0 && (errno == EAGAIN || errno == EINTR))
            continue;
        if (put <= 0)
            return false;
        sent += static_cast<std::size_t>(put);
    }
    return true;
}

std::string RawConnection::ReadAnswer(Milliseconds timeout) {
    const auto deadline = Clock::now() + timeout;
    std::size_t headerEnd = std::string::npos;
    std::size_t length = 0;
    char buffer[4096];
    while (true) {
        // The header is parsed once; later rounds keep its end and the body length and only wait
        // for more bytes.
        if (headerEnd == std::string::npos) {
            headerEnd = _pending.find("\r\n\r\n");
            if (headerEnd != std::string::npos) {
                const std::size_t field = _pending.find("Content-Length: ");
                // A match beyond the header's end lies in the body and does not count. The name is
                // matched in exactly this spelling.
                if (field == std::string::npos || field > headerEnd)
                    return {};
                // 16 is the length of "Content-Length: ", and the number ends at the carriage
                // return.
                length = std::strtoul(_pending.c_str() + field + 16, nullptr, 10);
                headerEnd += 4;
            }
        }
        if (headerEnd != std::string::npos && _pending.size() >= headerEnd + length) {
            // With a header of 100 bytes and a length of 20, the answer is complete at 120 bytes;
            // anything after that stays for the next call.
            std::string body = _pending.substr(headerEnd, length);
            _pending.erase(0, headerEnd + length);
            return body;
        }
        pollfd waiting{_fd, POLLIN, 0};
        // After a time-out the bytes read so far remain in _pending, so another call can go on
        // from there.
        if (poll(&waiting, 1, RemainingMs(deadline)) <= 0)
            return {};
        const ssize_t got = recv(_fd, buffer, sizeof buffer, 0);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return {};
        _pending.append(buffer, static_cast<std::size_t>(got));
    }
}

bool RawConnection::ClosedWithin(Milliseconds timeout) {
    const auto deadline = Clock::now() + timeout;
    char buffer[4096];
    while (true) {
        pollfd waiting{_fd, POLLIN, 0};
        if (poll(&waiting, 1, RemainingMs(deadline)) <= 0)
            return false;
        const ssize_t got = recv(_fd, buffer, sizeof buffer, 0);
        if (got < 0 && errno == EINTR)
            continue;
        // Zero is the end of the stream and a negative result an error such as a reset; both count
        // as closed.
        if (got <= 0)
            return true;
    }
}

void RawConnection::Close() {
    if (_fd >= 0) {
        close(_fd);
        _fd = -1;
    }
}
