/*
 * Bridges the game clock to the live connector, reducing the connector's typed time answer to a
 * code and a timestamp.
 */
#include "vantor/Network/APIServerClock.h"

#include "vantor/Network/APIConnector.h"

#include <exception>

namespace Vantor::Network {

bool APIServerClock::IsServerLogined() const {
    if (!_isServerLogined)
        return false;
    try {
        return _isServerLogined();
    } catch (...) {
        // A callback that throws counts as no session, so its exception stops here.
        return false;
    }
}

engine::Task<std::optional<TimeUtility::IServerClock::TimestampAnswer>> APIServerClock::GetTimestampReq() {
    APIConnector* connector = APIConnector::Instance();
    if (connector == nullptr)
        co_return std::nullopt;
    engine::Task<std::optional<GetTimestampAns>> request = connector->GetTimestampReq();
    std::optional<GetTimestampAns> answer = co_await request;
    if (!answer)
        co_return std::nullopt;
    TimestampAnswer result;
    result.code = answer->code;
    // An answer without data still reaches the caller with its code; timestampMs then keeps its
    // initial value.
    if (answer->data)
        result.timestampMs = answer->data->timestamp;
    co_return result;
}

} // namespace Vantor::Network
