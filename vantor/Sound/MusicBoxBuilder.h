#pragma once

#include "engine/core/GameObject.h"
#include "vantor/Sound/MusicBox.h"

#include <string>
#include <vector>

namespace Vantor::Sound {

// Builds a scene's music box whole: the music source on its object and a pool of effect sources on a child, so the
// scene's music and sound effects have sources to play on.
class MusicBoxBuilder {
public:
    static constexpr int SfxSources = 4;

    static MusicBox* Build(const std::vector<std::string>& musicKeys, engine::GameObject* parent = nullptr);
};

} // namespace Vantor::Sound
