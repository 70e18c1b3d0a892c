#include "vantor/Framework/BaseUIManager.h"

#include "engine/log/Format.h"
#include "engine/log/Log.h"
#include "vantor/Framework/ClassName.h"
#include "vantor/UI/UIPanel.h"

#include <algorithm>
#include <string>
#include <typeinfo>

namespace Vantor::Framework {

void BaseUIManager::DropDestroyedPanels() {
    std::erase_if(_opened, [](const engine::Handle<UI::UIPanel>& entry) { return entry.Get() == nullptr; });
}

void BaseUIManager::AddPanel(UI::UIPanel* panel) {
    DropDestroyedPanels();
    _opened.emplace_back(panel);
}

void BaseUIManager::RemovePanel(UI::UIPanel* panel) {
    DropDestroyedPanels();
    // A destroyed panel's entry reads as none, so looking for none would drop an unrelated dead entry.
    auto it = panel ? std::find_if(_opened.begin(), _opened.end(),
                                   [panel](const engine::Handle<UI::UIPanel>& entry) { return entry.Get() == panel; })
                    : _opened.end();
    if (it == _opened.end()) {
        engine::Log::Warning(engine::Format("{0}::{1}: not enough pop", ClassName::Of(typeid(*this)), "RemovePanel"));
        return;
    }
    _opened.erase(it);
}

bool BaseUIManager::OpenStacked(UI::UIPanel* panel, std::string_view typeName, std::string_view operation,
                                const std::function<void(StackedCloseCallback)>& open, StackedCloseCallback cbClose) {
    if (panel == nullptr || panel->isActiveAndEnabled())
        return false;
    AddPanel(panel);
    engine::Handle<BaseUIManager> self(this);
    engine::Handle<UI::UIPanel> opened(panel);
    const std::string type(typeName);
    const std::string name(operation);
    open([self, opened, type, name, cbClose](const std::any& results) {
        BaseUIManager* manager = self.Get();
        if (manager != nullptr)
            manager->RemovePanel(opened.Get());
        if (cbClose)
            cbClose(results);
        if (manager != nullptr && self.Get() != nullptr)
            engine::Log::Info(engine::Format("{0}::{1}: Closed. stackCount={2}", type, name,
                                             manager->NumberOpenPanels()));
    });
    engine::Log::Info(engine::Format("{0}::{1}: stackCount={2}", type, name, NumberOpenPanels()));
    return true;
}

bool BaseUIManager::CloseLastOpenedPanel() {
    // A destroyed panel can never close and take itself off: left on top it would hold the back key for good.
    DropDestroyedPanels();
    if (_opened.empty())
        return false;
    if (UI::UIPanel* top = _opened.back().Get())
        top->Close();
    return true;
}

void BaseUIManager::CloseAll() {
    DropDestroyedPanels();
    for (int i = static_cast<int>(_opened.size()) - 1; i >= 0; --i) {
        // A close callback may take several panels off the list (or open new ones): stay inside it.
        if (i >= static_cast<int>(_opened.size()))
            continue;
        if (UI::UIPanel* panel = _opened[static_cast<size_t>(i)].Get())
            panel->Close();
    }
}

void BaseUIManager::CloseAll(const std::function<void()>& callback) {
    CloseAll();
    if (callback)
        callback();
}

} // namespace Vantor::Framework
