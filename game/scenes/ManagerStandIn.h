#pragma once

#include "game/scenes/VisitMode.h"

#include "engine/log/Format.h"
#include "engine/log/Log.h"
#include "vantor/Framework/Singleton.h"

// The common frame of the play-scene managers that stand in until they are built: a scene singleton whose
// Initialize writes "<class>::Initialize" and, outside a visit to a friend, marks the manager started (a visit starts
// none of them). T names itself with a ClassName constant.
template <class T> class ManagerStandIn : public Vantor::Framework::Singleton<T> {
public:
    void Initialize() {
        engine::Log::Info(engine::Format("{0}::{1}", T::ClassName, "Initialize"));
        _initialized = !VisitMode::IsOn();
    }
    bool IsInitialized() const { return _initialized; }

private:
    bool _initialized = false;
};
