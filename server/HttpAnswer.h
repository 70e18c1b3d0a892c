#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace PetalServer {

// An answer's status and its body as pieces sent one after another. A piece may be a stored document shared with
// the server's cache, so a large answer is sent from the documents themselves and never copied into one text.
struct HttpAnswer {
    using Piece = std::shared_ptr<const std::string>;

    int status = 200;
    std::vector<Piece> pieces;
    // Not an answer: the handler, run on a network loop, needs to read much to build it, and asks to be run again on
    // the worker pool.
    bool deferred = false;

    static HttpAnswer Deferred() {
        HttpAnswer answer;
        answer.deferred = true;
        return answer;
    }

    static HttpAnswer Of(std::string body, int status = 200) {
        HttpAnswer answer;
        answer.status = status;
        answer.pieces.push_back(std::make_shared<const std::string>(std::move(body)));
        return answer;
    }

    std::size_t Size() const {
        std::size_t size = 0;
        for (const auto& piece : pieces) {
            size += piece->size();
        }
        return size;
    }

    // The body in one text, for callers that need it whole.
    std::string Text() const {
        std::string text;
        text.reserve(Size());
        for (const auto& piece : pieces) {
            text += *piece;
        }
        return text;
    }
};

} // namespace PetalServer
