#pragma once

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "server/HttpAnswer.h"
#include "server/ServerResult.h"

namespace PetalServer {

// What a service answers: a result code, its message and, for answers that carry one, the data. The data is either
// a JSON value or JSON text taken over as it stands (stored documents go back byte for byte), whole or in pieces that
// are sent one after another without being joined (a large fetch). The player-data answers
// also carry the revision of each category they name.
struct ApiResult {
    ServerResult code = ServerResult::SUCCESS;
    std::string message;
    std::optional<nlohmann::ordered_json> data;
    std::optional<std::string> rawData;
    // {"category": revision, ...}, written as the answer's "revisions".
    std::optional<nlohmann::ordered_json> revisions;
    std::vector<HttpAnswer::Piece> rawPieces;
    // No answer yet: what it needs is not in memory, and the request is to be handled again where it may read the
    // database at length (off the network loop).
    bool readNeeded = false;

    static ApiResult Success(std::string message = "success") {
        return {ServerResult::SUCCESS, std::move(message), {}, {}, {}, {}};
    }
    static ApiResult Success(nlohmann::ordered_json data) {
        return {ServerResult::SUCCESS, "success", std::move(data), {}, {}, {}};
    }
    static ApiResult SuccessRaw(std::string rawJson) {
        return {ServerResult::SUCCESS, "success", {}, std::move(rawJson), {}, {}};
    }
    static ApiResult SuccessPieces(std::vector<HttpAnswer::Piece> pieces) {
        ApiResult result = Success();
        result.rawPieces = std::move(pieces);
        return result;
    }
    static ApiResult Failure(ServerResult code, std::string message) {
        return {code, std::move(message), {}, {}, {}, {}};
    }
    // The answer to a request whose parameters are missing or malformed.
    static ApiResult Missing() { return Failure(ServerResult::PARAMETER_MISSING, "missing or malformed parameters"); }
    static ApiResult ReadNeeded() {
        ApiResult result;
        result.readNeeded = true;
        return result;
    }

    ApiResult WithRevisions(nlohmann::ordered_json categoryRevisions) && {
        revisions = std::move(categoryRevisions);
        return std::move(*this);
    }

    bool Ok() const { return code == ServerResult::SUCCESS; }

    // The answer body: {"code":N,"message":"...","data":...,"revisions":{...}}, with "data" and "revisions" only when
    // there are some.
    std::string ToBody() const { return ToAnswer().Text(); }

    // The same body as pieces: the pieces of the data are shared, never copied.
    HttpAnswer ToAnswer() const {
        std::string head =
            "{\"code\":" + std::to_string(static_cast<int>(code)) + ",\"message\":" +
            nlohmann::ordered_json(message).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        HttpAnswer answer;
        if (rawData) {
            head += ",\"data\":";
            head += *rawData;
        } else if (data) {
            head += ",\"data\":" + data->dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        } else if (!rawPieces.empty()) {
            head += ",\"data\":";
            answer.pieces.push_back(std::make_shared<const std::string>(std::move(head)));
            answer.pieces.insert(answer.pieces.end(), rawPieces.begin(), rawPieces.end());
            head.clear();
        }
        if (revisions) {
            head += ",\"revisions\":" + revisions->dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        }
        head += "}";
        answer.pieces.push_back(std::make_shared<const std::string>(std::move(head)));
        return answer;
    }
};

} // namespace PetalServer
