/*
 * Holds the single manager instance and switches its waiting object and loading panel on and off.
 * Awake claims the instance and hands the game clock an adapter, which looks the manager up again
 * at every call. The open and close methods do nothing when their handle is empty.
 */
#include "vantor/UI/CommonUIManager.h"

#include "engine/events/ProcessReset.h"
#include "vantor/Time/TimeManager.h"
#include "vantor/UI/UILoadingPanel.h"

namespace {

class InstanceWaitingIndicator final : public Vantor::TimeUtility::IWaitingIndicator {
public:
    void OpenWaiting() override {
        if (CommonUIManager* manager = CommonUIManager::Instance())
            manager->OpenWaiting();
    }
    void CloseWaiting() override {
        if (CommonUIManager* manager = CommonUIManager::Instance())
            manager->CloseWaiting();
    }
};

} // namespace

void CommonUIManager::RegisterReset() {
    // The static local makes the registration happen once per process, however many managers wake.
    static const int resetId = engine::ProcessReset::Register([] { _instance.Reset(); });
    static_cast<void>(resetId);
}

CommonUIManager* CommonUIManager::Instance() {
    return _instance.Get();
}

std::shared_ptr<Vantor::TimeUtility::IWaitingIndicator> CommonUIManager::WaitingIndicator() {
    return std::make_shared<InstanceWaitingIndicator>();
}

void CommonUIManager::Awake() {
    RegisterReset();
    CommonUIManager* current = _instance.Get();
    // A second manager destroys its whole object and returns before the lines below, so the first
    // one stays the instance and the clock's indicator is not set again.
    if (current && current != this && current->IsAlive()) {
        engine::Object::Destroy(&gameObject());
        return;
    }
    _instance = this;
    engine::GameObject::DontDestroyOnLoad(&gameObject());
    Vantor::TimeUtility::TimeManager::SetWaitingIndicator(WaitingIndicator());
}

void CommonUIManager::OpenWaiting() {
    if (engine::GameObject* waiting = goWaiting.Get())
        waiting->SetActive(true);
}

void CommonUIManager::CloseWaiting() {
    if (engine::GameObject* waiting = goWaiting.Get())
        waiting->SetActive(false);
}

void CommonUIManager::OpenLoading() {
    if (UILoadingPanel* panel = loading.Get())
        panel->Open(nullptr);
}

void CommonUIManager::CloseLoading() {
    if (UILoadingPanel* panel = loading.Get())
        panel->Close();
}

bool CommonUIManager::IsWaiting() const {
    const engine::GameObject* waiting = goWaiting.Get();
    // Reads the object's own active switch, the one OpenWaiting and CloseWaiting set, and is false
    // when no indicator is assigned.
    return waiting && waiting->activeSelf();
}
