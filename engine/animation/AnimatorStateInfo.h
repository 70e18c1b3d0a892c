#pragma once

#include <string>
#include <string_view>

namespace engine {

// What an animator layer is playing now. The normalised time counts passes of the state: 0.5 is half way through the
// first pass, 1 its end, and it goes on past 1 (a looping state at 2.25 is a quarter into its third pass; a state
// that does not loop holds its last pose while the time keeps counting).
struct AnimatorStateInfo {
    std::string name;
    std::string fullPath;
    int shortNameHash = 0;
    int fullPathHash = 0;
    float normalizedTime = 0.0f;
    float length = 0.0f; // seconds of one pass at speed 1
    float speed = 1.0f;  // the state's own speed
    bool loop = false;

    // By the state's short name or its full path ("Base Layer.Idle"); false for an empty info.
    bool IsName(std::string_view stateName) const {
        return !name.empty() && (stateName == name || stateName == fullPath);
    }
};

} // namespace engine
