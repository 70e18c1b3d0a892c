#pragma once

#include "vantor/Framework/BehaviourAsset.h"
#include "vantor/Framework/BehaviourProxy.h"
#include "vantor/Framework/ClassName.h"

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/SpawnBatch.h"
#include "engine/events/ProcessReset.h"

#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>

namespace Vantor::Framework {

// A settings asset of which the run has one instance: `class Tuning : public SingletonAsset<Tuning>`. The instance
// is made on first use, and a proxy object kept across scene loads drives its life-cycle hooks; a proxy destroyed
// by someone else is replaced at the next use. The engine's process reset forgets all three.
template <class T> class SingletonAsset : public BehaviourAsset {
public:
    static T* Instance() {
        static_assert(std::is_base_of_v<SingletonAsset<T>, T>, "T derives from SingletonAsset<T>");
        static const int resetId = engine::ProcessReset::Register([] {
            // A proxy that outlives the reset must not call into the instance that goes.
            if (BehaviourProxy* proxy = _proxy.Get()) {
                proxy->Parent = nullptr;
                engine::Object::Destroy(&proxy->gameObject());
            }
            _proxy.Reset();
            _isInstantiated = false;
            _instance.reset();
        });
        static_cast<void>(resetId);

        if (!_isInstantiated) {
            _instance.reset(new T());
            _isInstantiated = true;
            _instance->Created();
        }
        if (!_proxy.Get())
            MakeProxy();
        return _instance.get();
    }

    static bool IsInstantiated() { return _isInstantiated; }
    // The component that drives the instance, or none before the first use.
    static BehaviourProxy* Proxy() { return _proxy.Get(); }

protected:
    SingletonAsset() = default;

private:
    static void MakeProxy() {
        // The parent is set before the proxy wakes, so the instance hears the proxy's creation too.
        engine::SpawnBatch batch;
        engine::GameObject* object = engine::GameObject::Create(ClassName::Of(typeid(T)) + " proxy");
        engine::GameObject::DontDestroyOnLoad(object);
        BehaviourProxy* proxy = object->AddComponent<BehaviourProxy>();
        proxy->Parent = _instance.get();
        _proxy = proxy;
    }

    static inline std::unique_ptr<T> _instance;
    static inline bool _isInstantiated = false;
    static inline engine::Handle<BehaviourProxy> _proxy;
};

} // namespace Vantor::Framework
