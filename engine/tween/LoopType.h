#pragma once

namespace engine {

// How a looping tween begins its next round: from the start again, or back from the end towards the start.
enum class LoopType {
    Restart,
    Yoyo,
};

} // namespace engine
