#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <utility>

#include "server/ServerResult.h"

namespace PetalServer {

// What a service answers: a result code, its message and, for answers that carry one, the data. The data is either
// a JSON value or JSON text taken over as it stands (stored documents go back byte for byte). The player-data answers
// also carry the revision of each category they name.
struct ApiResult {
    ServerResult code = ServerResult::SUCCESS;
    std::string message;
    std::optional<nlohmann::ordered_json> data;
    std::optional<std::string> rawData;
    // {"category": revision, ...}, written as the answer's "revisions".
    std::optional<nlohmann::ordered_json> revisions;

    static ApiResult Success(std::string message = "success") {
        return {ServerResult::SUCCESS, std::move(message), {}, {}, {}};
    }
    static ApiResult Success(nlohmann::ordered_json data) {
        return {ServerResult::SUCCESS, "success", std::move(data), {}, {}};
    }
    static ApiResult SuccessRaw(std::string rawJson) {
        return {ServerResult::SUCCESS, "success", {}, std::move(rawJson), {}};
    }
    static ApiResult Failure(ServerResult code, std::string message) { return {code, std::move(message), {}, {}, {}}; }

    ApiResult WithRevisions(nlohmann::ordered_json categoryRevisions) && {
        revisions = std::move(categoryRevisions);
        return std::move(*this);
    }

    bool Ok() const { return code == ServerResult::SUCCESS; }

    // The answer body: {"code":N,"message":"...","data":...,"revisions":{...}}, with "data" and "revisions" only when
    // there are some.
    std::string ToBody() const {
        std::string body =
            "{\"code\":" + std::to_string(static_cast<int>(code)) + ",\"message\":" +
            nlohmann::ordered_json(message).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        if (rawData) {
            body += ",\"data\":" + *rawData;
        } else if (data) {
            body += ",\"data\":" + data->dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        }
        if (revisions) {
            body += ",\"revisions\":" + revisions->dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        }
        body += "}";
        return body;
    }
};

} // namespace PetalServer
