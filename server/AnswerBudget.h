#pragma once

#include <cstddef>
#include <mutex>
#include <unordered_map>

#include "server/HttpAnswer.h"

namespace PetalServer {

// What the answers being sent may hold in memory, all connections together. A piece shared by several answers (a
// document of the cache sent to many connections) is counted once, as it is held once.
class AnswerBudget {
public:
    explicit AnswerBudget(std::size_t limit) : _limit(limit) {}
    AnswerBudget(const AnswerBudget&) = delete;
    AnswerBudget& operator=(const AnswerBudget&) = delete;

    // Counts `answer` as held; false, counting nothing, when it would pass the limit.
    bool Take(const HttpAnswer& answer);
    // Ends the count of an answer taken before.
    void Give(const HttpAnswer& answer);
    std::size_t Held() const;
    std::size_t Limit() const { return _limit; }

private:
    struct Holding {
        std::size_t holders = 0;
        std::size_t bytes = 0;
    };

    const std::size_t _limit;
    mutable std::mutex _mutex;
    std::size_t _held = 0;
    std::unordered_map<const std::string*, Holding> _pieces;
};

} // namespace PetalServer
