#include "game/scenes/QuestManager.h"

#include "engine/core/GameObject.h"
#include "engine/events/ProcessReset.h"
#include "engine/log/Format.h"
#include "engine/log/Log.h"

QuestManager* QuestManager::Instance() {
    static const int resetId = engine::ProcessReset::Register([] { _instance.Reset(); });
    static_cast<void>(resetId);
    return _instance.Get();
}

void QuestManager::Awake() {
    QuestManager* current = Instance();
    if (current != nullptr && current != this) {
        engine::Object::Destroy(&gameObject());
        return;
    }
    _instance = this;
}

void QuestManager::OnDestroy() {
    if (_instance.Get() == this)
        _instance.Reset();
}

bool QuestManager::Load() {
    engine::Log::Info(engine::Format("{0}::{1}", ClassName, "Load"));
    _isLoaded = true;
    return _isLoaded;
}
