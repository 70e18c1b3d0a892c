#pragma once

#include <chrono>
#include <string>

// A bare TCP connection to the server on loopback, for what no HTTP client sends on purpose: headers a byte at a
// time, chunked bodies past a limit, floods of header lines. Every wait is bounded.
class RawConnection {
public:
    using Milliseconds = std::chrono::milliseconds;

    RawConnection() = default;
    ~RawConnection();
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;
    RawConnection(RawConnection&& other) noexcept;

    bool Connect(int port);
    // False when the server has closed or reset the connection.
    bool Send(const std::string& bytes);
    // One answer's body: the header read up to its end, then Content-Length bytes. Empty when the connection closed
    // or the time ran out first.
    std::string ReadAnswer(Milliseconds timeout = Milliseconds(5000));
    // True when the server closes the connection (end of stream or reset) within `timeout`; bytes sent before the
    // close are skipped.
    bool ClosedWithin(Milliseconds timeout);
    void Close();

private:
    int _fd = -1;
    std::string _pending;
};
