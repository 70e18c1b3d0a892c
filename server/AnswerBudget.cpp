/*
 * Caps the bytes held by answers in flight, counting a shared piece once by its address; a mutex
 * makes each call atomic.
 */
#include "server/AnswerBudget.h"

namespace PetalServer {

bool AnswerBudget::Take(const HttpAnswer& answer) {
    std::lock_guard lock(_mutex);
    // Measures first and changes nothing until the limit is met, so a refusal needs no undo.
    std::size_t added = 0;
    for (const auto& piece : answer.pieces) {
        auto found = _pieces.find(piece.get());
        if (found == _pieces.end()) {
            added += piece->size();
        }
    }
    if (_held + added > _limit) {
        return false;
    }
    for (const auto& piece : answer.pieces) {
        Holding& holding = _pieces[piece.get()];
        if (holding.holders++ == 0) {
            holding.bytes = piece->size();
        }
    }
    _held += added;
    return true;
}

void AnswerBudget::Give(const HttpAnswer& answer) {
    std::lock_guard lock(_mutex);
    for (const auto& piece : answer.pieces) {
        auto found = _pieces.find(piece.get());
        // A 100-byte piece in two answers frees its 100 bytes when the second is given back.
        if (found != _pieces.end() && --found->second.holders == 0) {
            _held -= found->second.bytes;
            _pieces.erase(found);
        }
    }
}

std::size_t AnswerBudget::Held() const {
    std::lock_guard lock(_mutex);
    return _held;
}

} // namespace PetalServer
