/*
 * Keeps one data manager across scene changes: the first to wake takes the shared handle, and a
 * later one destroys its whole object before the base set-up runs.
 */
#include "sample/SampleAppDataManager.h"

#include "engine/core/GameObject.h"
#include "engine/events/ProcessReset.h"

SampleAppDataManager* SampleAppDataManager::Instance() {
    static const int resetId = engine::ProcessReset::Register([] { _instance.Reset(); });
    static_cast<void>(resetId);
    return _instance.Get();
}

void SampleAppDataManager::Awake() {
    SampleAppDataManager* current = Instance();
    if (current != nullptr && current != this) {
        engine::Object::Destroy(&gameObject());
        return;
    }
    _instance = this;
    engine::GameObject::DontDestroyOnLoad(&gameObject());
    BaseAppDataManager::Awake();
}

void SampleAppDataManager::OnDestroy() {
    // A destroyed duplicate must not clear the handle the surviving manager holds.
    if (_instance.Get() == this)
        _instance.Reset();
}
