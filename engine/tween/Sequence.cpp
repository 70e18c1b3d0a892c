/*
 * Passes building calls on a sequence handle to the SequenceCore that its copies share. Create
 * registers the new core with TweenManager, an empty handle skips the work, and the adding calls
 * return the handle for chaining. The bool from the core is dropped, so a refused addition shows
 * only in the log.
 */
#include "engine/tween/Sequence.h"

#include "engine/tween/SequenceCore.h"
#include "engine/tween/TweenManager.h"

namespace engine {
namespace {

// The unchecked cast holds because the constructor that takes a core is private and Create gives
// it a SequenceCore.
SequenceCore* AsSequence(const std::shared_ptr<TweenCore>& core) {
    return static_cast<SequenceCore*>(core.get());
}

} // namespace

Sequence Sequence::Create() {
    auto core = std::make_shared<SequenceCore>();
    TweenManager::Add(core);
    return Sequence(std::move(core));
}

Sequence& Sequence::Append(const Tween& tween) {
    if (_core)
        AsSequence(_core)->Append(tween.Core());
    return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
    if (_core)
        AsSequence(_core)->Join(tween.Core());
    return *this;
}

Sequence& Sequence::Insert(float atSeconds, const Tween& tween) {
    if (_core)
        AsSequence(_core)->Insert(atSeconds, tween.Core());
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (_core)
        AsSequence(_core)->AppendInterval(seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(Callback callback) {
    if (_core)
        AsSequence(_core)->AppendCallback(std::move(callback));
    return *this;
}

Sequence& Sequence::InsertCallback(float atSeconds, Callback callback) {
    if (_core)
        AsSequence(_core)->InsertCallback(atSeconds, std::move(callback));
    return *this;
}

} // namespace engine
