#pragma once

#include <functional>

namespace engine {

// Static events, singleton caches and other process-wide state register a reset here, so that tests can start each
// case from a clean process state with one call.
class ProcessReset {
public:
    using Resetter = std::function<void()>;

    // Returns an id for Unregister; the resetter runs on every ResetAll until unregistered.
    static int Register(Resetter resetter);
    static void Unregister(int id);

    // Runs every registered reset, in registration order.
    static void ResetAll();
};

} // namespace engine
