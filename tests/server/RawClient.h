#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>

// One bare connection to the server from a chosen loopback source address (any of 127.0.0.0/8), for requests sent
// in pieces and for clients that must look as if they came from different addresses.
class RawClient {
public:
    RawClient(int port, const std::string& source = "127.0.0.1") {
        _socket = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in from{};
        from.sin_family = AF_INET;
        ::inet_pton(AF_INET, source.c_str(), &from.sin_addr);
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_port = htons(static_cast<std::uint16_t>(port));
        ::inet_pton(AF_INET, "127.0.0.1", &to.sin_addr);
        _connected = _socket >= 0 && ::bind(_socket, reinterpret_cast<sockaddr*>(&from), sizeof from) == 0 &&
                     ::connect(_socket, reinterpret_cast<sockaddr*>(&to), sizeof to) == 0;
    }
    ~RawClient() {
        if (_socket >= 0) {
            ::close(_socket);
        }
    }
    RawClient(const RawClient&) = delete;
    RawClient& operator=(const RawClient&) = delete;

    bool Connected() const { return _connected; }

    bool Send(std::string_view bytes) {
        while (_connected && !bytes.empty()) {
            ssize_t sent = ::send(_socket, bytes.data(), bytes.size(), MSG_NOSIGNAL);
            if (sent <= 0) {
                return false;
            }
            bytes.remove_prefix(static_cast<std::size_t>(sent));
        }
        return _connected;
    }

    // Reads until `marker` has come (and answers what came), or until the connection ends or 10 s pass.
    std::string ReadUntil(std::string_view marker) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (_received.find(marker) == std::string::npos && std::chrono::steady_clock::now() < deadline) {
            if (!ReceiveSome()) {
                break;
            }
        }
        std::size_t end = _received.find(marker);
        if (end == std::string::npos) {
            return std::exchange(_received, {});
        }
        std::string taken = _received.substr(0, end + marker.size());
        _received.erase(0, end + marker.size());
        return taken;
    }

    // The JSON of the next whole answer, or {"code":-1} when none comes.
    nlohmann::json ReadAnswer() {
        std::string head = ReadUntil("\r\n\r\n");
        std::size_t length = head.find("Content-Length: ");
        if (head.rfind("HTTP/1.1 200", 0) != 0 || length == std::string::npos) {
            return nlohmann::json{{"code", -1}, {"head", head}};
        }
        const std::size_t size = std::strtoul(head.c_str() + length + 16, nullptr, 10);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (_received.size() < size && std::chrono::steady_clock::now() < deadline) {
            if (!ReceiveSome()) {
                break;
            }
        }
        auto parsed = nlohmann::json::parse(_received.substr(0, size), nullptr, false);
        _received.erase(0, std::min(size, _received.size()));
        return parsed.is_object() ? parsed : nlohmann::json{{"code", -1}};
    }

    // The header of a POST with a fixed length; `expectContinue` asks the server to say when it will read the body.
    static std::string PostHeader(const std::string& target, std::size_t length, const std::string& token,
                                  bool expectContinue = false) {
        std::string head =
            "POST /api/v1" + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n";
        if (!token.empty()) {
            head += "Authorization: Bearer " + token + "\r\n";
        }
        if (expectContinue) {
            head += "Expect: 100-continue\r\n";
        }
        return head + "Content-Length: " + std::to_string(length) + "\r\n\r\n";
    }

    // One whole POST from `source`, answered.
    static nlohmann::json Post(int port, const std::string& source, const std::string& target, const std::string& body,
                               const std::string& token = {}) {
        RawClient client(port, source);
        if (!client.Send(PostHeader(target, body.size(), token) + body)) {
            return nlohmann::json{{"code", -1}};
        }
        return client.ReadAnswer();
    }

private:
    // Appends what arrives within a tenth of a second (nothing is no failure); false once the connection ended.
    bool ReceiveSome() {
        pollfd wait{_socket, POLLIN, 0};
        if (::poll(&wait, 1, 100) <= 0) {
            return true;
        }
        char buffer[4096];
        ssize_t got = ::recv(_socket, buffer, sizeof buffer, 0);
        if (got <= 0) {
            return false;
        }
        _received.append(buffer, static_cast<std::size_t>(got));
        return true;
    }

    int _socket = -1;
    bool _connected = false;
    std::string _received;
};
