/*
 * Keeps the download scene's single UI manager in a handle and opens its download panel on
 * request. Awake claims the handle before running the base Awake, and OnDestroy gives it up.
 */
#include "game/scenes/download/ui/DownloadUIManager.h"

#include "game/scenes/download/ui/UIDownloadPanel.h"

#include "engine/core/GameObject.h"
#include "engine/events/ProcessReset.h"

DownloadUIManager* DownloadUIManager::Instance() {
    static const int resetId = engine::ProcessReset::Register([] { _instance.Reset(); });
    static_cast<void>(resetId);
    return _instance.Get();
}

void DownloadUIManager::Awake() {
    DownloadUIManager* current = Instance();
    if (current != nullptr && current != this) {
        engine::Object::Destroy(&gameObject());
        return;
    }
    _instance = this;
    SceneUIManager::Awake();
}

void DownloadUIManager::OnDestroy() {
    // A duplicate destroyed by Awake must leave the first manager's handle alone.
    if (_instance.Get() == this)
        _instance.Reset();
}

void DownloadUIManager::OpenDownload() {
    if (UIDownloadPanel* panel = download.Get())
        panel->Open(nullptr);
}
