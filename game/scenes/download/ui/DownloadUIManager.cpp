#include "game/scenes/download/ui/DownloadUIManager.h"

#include "game/data/AppDataManager.h"
#include "game/scenes/download/ui/UIDownloadPanel.h"
#include "game/tables/TableContainer.h"

#include "engine/core/GameObject.h"
#include "engine/events/ProcessReset.h"
#include "vantor/Input/InputController.h"
#include "vantor/Utility/UtilFunctions.h"

#include <utility>

using Vantor::UI::UIConfirmPanel;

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
    BindWhileEnabled(InputController::OnAndroidEscape, [this] { OnAndroidEscape(); });
}

void DownloadUIManager::OnDestroy() {
    if (_instance.Get() == this)
        _instance.Reset();
}

void DownloadUIManager::OpenConfirm(const std::string& text, const std::string& title, const std::string& confirmText,
                                    const std::string& cancelText, CloseCallback cbClose) {
    UIConfirmPanel* panel = confirm.Get();
    if (panel == nullptr || text.empty())
        return;
    OpenStacked(
        panel, ClassName, "OpenConfirm",
        [panel, &text, &title, &confirmText, &cancelText](StackedCloseCallback cb) {
            panel->Open(text, title, confirmText, cancelText, std::move(cb));
        },
        std::move(cbClose));
}

void DownloadUIManager::OpenDownload() {
    if (UIDownloadPanel* panel = download.Get())
        panel->Open(nullptr);
}

void DownloadUIManager::OnAndroidEscape() {
    if (CloseLastOpenedPanel())
        return;
    AppDataManager* data = AppDataManager::Instance();
    if (data == nullptr || data->Tables() == nullptr)
        return;
    OpenConfirm(data->Tables()->LocalData().AppShutdown(), "", "", "", [](const std::any& results) {
        const auto* answer = std::any_cast<UIConfirmPanel::Results>(&results);
        if (answer != nullptr && answer->isConfirm)
            Vantor::Utility::UtilFunctions::Quit();
    });
}
