#pragma once

namespace PetalServer {

// The result codes the game's client understands; every answer carries one of them.
enum class ServerResult : int {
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
    DUPLICATED_SESSION = 12,
    // An update named a revision of a category that another update has since replaced; nothing was stored.
    STALE_REVISION = 13,
    // An update would bring the account's stored documents past their bound; nothing was stored.
    ACCOUNT_DATA_TOO_LARGE = 14,
    // The answers being sent hold all the memory the server gives them; the request may be made again later.
    SERVER_BUSY = 15,
};

} // namespace PetalServer
