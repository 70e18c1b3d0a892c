#pragma once

#include "engine/core/Component.h"

#include <string_view>

namespace engine {
class GameObject;
}

// The publisher's logo in a scene: the scene sets the logo object, and whatever shows the publisher's mark calls Show.
class OrbelLogo : public engine::Component {
public:
    static constexpr std::string_view ClassName = "OrbelLogo";

    engine::GameObject* logo = nullptr;

    // Activates the logo object; logs when the scene set none.
    void Show();
};
