#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/ObjectRegistry.h"
#include "engine/events/ProcessReset.h"

#include <type_traits>

namespace Vantor::Framework {

// Base of the managers that exist once in a scene: `class WorldManager : public Singleton<WorldManager>`. The
// instance is found in the loaded scenes on first use and again whenever the remembered one has been destroyed;
// nothing is ever created, so a scene without the manager gets none (and every call searches again). Base is the
// component class the manager builds on, engine::Component unless it shares a base of its own.
template <class T, class Base = engine::Component> class Singleton : public Base {
    static_assert(std::is_base_of_v<engine::Component, Base>, "Base is a component");

public:
    static T* Instance() {
        static_assert(std::is_base_of_v<Singleton<T, Base>, T>, "T derives from Singleton<T, Base>");
        static const int resetId = engine::ProcessReset::Register([] { _instance.Reset(); });
        static_cast<void>(resetId);

        if (T* remembered = _instance.Get())
            return remembered;
        _instance = engine::FindObjectOfType<T>();
        return _instance.Get();
    }

protected:
    Singleton() = default;

private:
    static inline engine::Handle<T> _instance;
};

} // namespace Vantor::Framework
