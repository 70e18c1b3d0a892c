#pragma once

#include <cstdint>
#include <string>

namespace Vantor::Network {

// The server's result codes. Callers compare an answer's code with SUCCESS and DUPLICATED_SESSION and treat every
// other value, 0 included, as a failure.
enum class ServerResult : std::int32_t {
    SUCCESS = 1,
    NOT_EXIST_USER = 3,
    INTERNAL_DB_ERROR = 4,
    PARAMETER_MISSING = 5,
    UNAUTHORIZED_ACCESS = 6,
    ALREADY_EXIST_NICK = 7,
    INVALID_NICKNAME_LEN = 8,
    NOT_EXIST_DATA = 9,
    CANNOT_FIND_USER_BY_NICNAME = 10,
    CANNOT_SEND_FRIEND_REQUEST = 11,
    // The account signed in on another device.
    DUPLICATED_SESSION = 12,
    // An update named a revision of a category that another device has replaced since; nothing was stored.
    STALE_REVISION = 13,
};

// The two codes every caller tests, as the integers an answer carries.
inline constexpr std::int32_t kSuccess = static_cast<std::int32_t>(ServerResult::SUCCESS);
inline constexpr std::int32_t kDuplicatedSession = static_cast<std::int32_t>(ServerResult::DUPLICATED_SESSION);

// The code's name for the log; a code outside the list gives its number.
inline std::string ServerResultName(std::int32_t code) {
    switch (static_cast<ServerResult>(code)) {
    case ServerResult::SUCCESS:
        return "SUCCESS";
    case ServerResult::NOT_EXIST_USER:
        return "NOT_EXIST_USER";
    case ServerResult::INTERNAL_DB_ERROR:
        return "INTERNAL_DB_ERROR";
    case ServerResult::PARAMETER_MISSING:
        return "PARAMETER_MISSING";
    case ServerResult::UNAUTHORIZED_ACCESS:
        return "UNAUTHORIZED_ACCESS";
    case ServerResult::ALREADY_EXIST_NICK:
        return "ALREADY_EXIST_NICK";
    case ServerResult::INVALID_NICKNAME_LEN:
        return "INVALID_NICKNAME_LEN";
    case ServerResult::NOT_EXIST_DATA:
        return "NOT_EXIST_DATA";
    case ServerResult::CANNOT_FIND_USER_BY_NICNAME:
        return "CANNOT_FIND_USER_BY_NICNAME";
    case ServerResult::CANNOT_SEND_FRIEND_REQUEST:
        return "CANNOT_SEND_FRIEND_REQUEST";
    case ServerResult::DUPLICATED_SESSION:
        return "DUPLICATED_SESSION";
    case ServerResult::STALE_REVISION:
        return "STALE_REVISION";
    }
    return std::to_string(code);
}

inline std::string ServerResultName(ServerResult code) {
    return ServerResultName(static_cast<std::int32_t>(code));
}

} // namespace Vantor::Network
