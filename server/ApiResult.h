#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <utility>

#include "server/ServerResult.h"

namespace PetalServer {

// What a service answers: a result code, its message and, for answers that carry one, the data. The data is either
// a JSON value or JSON text taken over as it stands (stored documents go back byte for byte).
struct ApiResult {
    ServerResult code = ServerResult::SUCCESS;
    std::string message;
    std::optional<nlohmann::ordered_json> data;
    std::optional<std::string> rawData;

    static ApiResult Success(std::string message = "success") {
        return {ServerResult::SUCCESS, std::move(message), {}, {}};
    }
    static ApiResult Success(nlohmann::ordered_json data) {
        return {ServerResult::SUCCESS, "success", std::move(data), {}};
    }
    static ApiResult SuccessRaw(std::string rawJson) {
        return {ServerResult::SUCCESS, "success", {}, std::move(rawJson)};
    }
    static ApiResult Failure(ServerResult code, std::string message) { return {code, std::move(message), {}, {}}; }

    bool Ok() const { return code == ServerResult::SUCCESS; }

    // The answer body: {"code":N,"message":"...","data":...}, with "data" only when there is some.
    std::string ToBody() const {
        std::string body =
            "{\"code\":" + std::to_string(static_cast<int>(code)) + ",\"message\":" +
            nlohmann::ordered_json(message).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        if (rawData) {
            body += ",\"data\":" + *rawData;
        } else if (data) {
            body += ",\"data\":" + data->dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        }
        body += "}";
        return body;
    }
};

} // namespace PetalServer
