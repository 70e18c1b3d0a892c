/*
 * The states an input action passes through as its controls change.
 */
#pragma once

namespace engine {

enum class InputActionPhase {
    Disabled,
    Waiting,
    Started,
    Performed,
    Canceled,
};

} // namespace engine
