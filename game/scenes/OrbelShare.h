#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"

#include <string_view>

// A share button with a first-time mark: the mark shows until the player has shared once.
class OrbelShare : public engine::Component {
public:
    static constexpr std::string_view ClassName = "OrbelShare";
    // Present (written empty) once the player has shared.
    static constexpr std::string_view SharedKey = "OrbelOnClickShare";

    engine::Handle<engine::Button> shareBtn;
    engine::Handle<engine::GameObject> redObj;

    void Start() override;
    void OnClickShare();
};
