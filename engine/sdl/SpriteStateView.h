#pragma once

#include "engine/core/Vector3.h"

#include <cstdint>
#include <string>
#include <unordered_map>

namespace engine {

class SpriteRenderer;

// Which picture of a character's library the window shows. The world's resolver keeps a character on
// "<library>/Idle/<label>"; the window shows the same label of "Walk" while the object moves, else of the category
// named after its animator's current state (Work, Business, Afterpayment, ...), whenever the catalogue has that
// picture. So walking, working and paying read on screen while the simulation stays the same with or without a
// window. Sprites whose key has no "/Idle/" part (facility growth steps, bowls, drops) are drawn as resolved.
class SpriteStateView {
public:
    // The key to draw for `sprite` this frame; remembers its position to tell a walker from one standing still. A
    // second call in one frame (another camera) gives the same answer.
    std::string KeyFor(const SpriteRenderer& sprite);
    // Forgets the objects not drawn since the last call.
    void EndFrame();

    // A walker keeps its walking picture for this many frames after its last step, so a walk that moves on
    // alternate frames does not flicker.
    static constexpr int kWalkHoldFrames = 4;

private:
    struct Seen {
        Vector3 position{};
        int framesSinceMove = kWalkHoldFrames + 1;
        bool drawn = false;
    };
    std::unordered_map<uint32_t, Seen> _seen;
};

} // namespace engine
