#pragma once

#include "game/tables/defines/Navigation.h"

#include "engine/core/Handle.h"
#include "vantor/Framework/Singleton.h"

#include <string_view>

// Carries out a quest's or a guide notice's hint: points at a call button, opens panels, starts a store purchase
// and moves the camera to an area, each step whose switch is set, always in the same order.
class NavigationHandler : public Vantor::Framework::Singleton<NavigationHandler> {
public:
    static constexpr std::string_view ClassName = "NavigationHandler";

    // Nothing for a missing record.
    void Play(const Navigation* navigation);
    void Play(const Navigation& navigation) { Play(&navigation); }

};
