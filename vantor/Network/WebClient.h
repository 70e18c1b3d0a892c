#pragma once

#include "engine/core/Component.h"
#include "engine/routine/Task.h"

#include <functional>
#include <string>
#include <string_view>

namespace Vantor::Network {

// One-off HTTP calls to any address, reporting through a callback: no base address, no token, no answer records.
// Each call is a routine of this component: start it with StartRoutine. The callback hears exactly one meaningful
// text: on success an empty error and the answer, on failure (an HTTP error status included) the error and an empty
// answer. Requests end in the web layer's time-out at the latest.
class WebClient : public engine::Component {
public:
    // (error text, answer text)
    using ReceiveCallback = std::function<void(std::string, std::string)>;

    static constexpr std::string_view TypeName = "Vantor.Network.WebClient";

    // With a non-empty headerKey, that one header is sent; its value never reaches the log.
    engine::Routine HttpGet(std::string url, std::string headerKey, std::string headerValue, ReceiveCallback cbReceive);
    // An empty jsonData sends no body. Content-Type is application/json, also over an extra header of that name.
    engine::Routine HttpPost(std::string url, std::string headerKey, std::string headerValue, std::string jsonData,
                             ReceiveCallback cbReceive);
};

} // namespace Vantor::Network
