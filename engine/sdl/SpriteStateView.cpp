/*
 * Swaps the Idle part of a sprite's key for a picture that fits what its object is doing. KeyFor
 * compares the position with the one kept under the object's instance id, tries Walk first, then
 * the animator's state, and falls back to the key as given. EndFrame must follow the frame's last
 * KeyFor: it clears the drawn marks, and while a mark is set no new step is noticed.
 */
#include "engine/sdl/SpriteStateView.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/sdl/SpriteTextures.h"
#include "engine/sprite/SpriteRenderer.h"

#include <cmath>

namespace engine {
namespace {

constexpr std::string_view kIdle = "/Idle/";
// Below this a position change is rounding, not a step.
constexpr float kStepEpsilon = 1e-4f;

// With at = 4, "hero/Idle/front" and "Walk" give "hero/Walk/front".
std::string WithCategory(const std::string& key, size_t at, const std::string& category) {
    return key.substr(0, at) + "/" + category + "/" + key.substr(at + kIdle.size());
}

} // namespace

std::string SpriteStateView::KeyFor(const SpriteRenderer& sprite) {
    const std::string& key = sprite.sprite();
    const size_t at = key.rfind(kIdle);
    if (at == std::string::npos)
        return key;

    const GameObject& object = sprite.gameObject();
    const Vector3 position = object.transform().Position();
    auto [it, added] = _seen.try_emplace(object.GetInstanceID());
    Seen& seen = it->second;
    // A sprite drawn twice in a frame (by the main camera and a render view) steps its walk count once.
    if (!added && !seen.drawn) {
        const bool moved = std::fabs(position.x - seen.position.x) > kStepEpsilon ||
                           std::fabs(position.y - seen.position.y) > kStepEpsilon;
        // Four still frames after a step keep Walk; the fifth raises the count to 5 and ends it. A
        // newly seen object starts at 5, so it is shown standing until its first step.
        seen.framesSinceMove = moved ? 0 : seen.framesSinceMove + 1;
    }
    seen.position = position;
    seen.drawn = true;

    if (seen.framesSinceMove <= kWalkHoldFrames) {
        std::string walk = WithCategory(key, at, "Walk");
        if (SpriteTextures::HasPictureEntry(walk))
            return walk;
    }
    if (const Animator* animator = object.GetComponentInParent<Animator>(); animator && animator->HasController()) {
        const std::string state = animator->GetCurrentStateName(0);
        if (!state.empty() && state != "Idle") {
            std::string shown = WithCategory(key, at, state);
            if (SpriteTextures::HasPictureEntry(shown))
                return shown;
        }
    }
    return key;
}

void SpriteStateView::EndFrame() {
    for (auto it = _seen.begin(); it != _seen.end();) {
        if (!it->second.drawn) {
            it = _seen.erase(it);
        } else {
            it->second.drawn = false;
            ++it;
        }
    }
}

} // namespace engine
