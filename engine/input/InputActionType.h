#pragma once

namespace engine {

// Button: pressed or not, shaped by its interaction (press, tap, hold). Value: a continuous value that starts when
// it leaves its default, is performed at every change and is canceled when it returns to the default; it takes
// the control's current state when enabled. PassThrough: performed at every change, never started or canceled.
enum class InputActionType {
    Button,
    Value,
    PassThrough,
};

} // namespace engine
