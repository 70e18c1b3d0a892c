/*
 * Confirmation boxes go through OpenBox, which hands them to the panel stack, and the back key
 * takes from that same stack before it asks anything. OpenConfirm tries at once, while
 * OpenConfirmWhenClosed starts a routine that waits for the box to be free and then takes the same
 * path.
 */
#include "game/scenes/SceneUIManager.h"

#include "game/data/AppDataManager.h"
#include "game/tables/TableContainer.h"

#include "engine/core/GameObject.h"
#include "engine/routine/Waits.h"
#include "vantor/Input/InputController.h"
#include "vantor/Utility/UtilFunctions.h"

#include <utility>

using Vantor::UI::UIConfirmPanel;

void SceneUIManager::Awake() {
    BindWhileEnabled(InputController::OnAndroidEscape, [this] { OnAndroidEscape(); });
}

void SceneUIManager::OpenConfirm(const std::string& text, const std::string& title, const std::string& confirmText,
                                 const std::string& cancelText, CloseCallback cbClose) {
    OpenBox(confirm.Get(), "OpenConfirm", text, title, confirmText, cancelText, std::move(cbClose));
}

void SceneUIManager::OpenConfirmWhenClosed(std::string text, std::string title, std::string confirmText,
                                           std::string cancelText, CloseCallback cbClose) {
    StartRoutine(OpenConfirmWhenClosedRoutine(std::move(text), std::move(title), std::move(confirmText),
                                              std::move(cancelText), std::move(cbClose)));
}

// The texts are taken by value because the routine outlives the call that started it; references
// could dangle during the wait.
engine::Routine SceneUIManager::OpenConfirmWhenClosedRoutine(std::string text, std::string title,
                                                             std::string confirmText, std::string cancelText,
                                                             CloseCallback cbClose) {
    engine::Handle<UIConfirmPanel> panel = confirm;
    // A destroyed panel also ends the wait, since it would never become inactive. If the confirm
    // handle is empty by then, OpenBox returns and the callback does not run.
    engine::WaitUntil closed{[panel] { return panel.Get() == nullptr || !panel.Get()->gameObject().activeSelf(); }};
    co_await closed;
    OpenConfirm(text, title, confirmText, cancelText, std::move(cbClose));
}

void SceneUIManager::OpenBox(UIConfirmPanel* panel, std::string_view operation, const std::string& text,
                             const std::string& title, const std::string& confirmText, const std::string& cancelText,
                             CloseCallback cbClose) {
    if (panel == nullptr || text.empty())
        return;
    // The opener borrows the four strings by reference, so it is valid only during this call and
    // must not be kept for later.
    OpenStacked(
        panel, LogName(), operation,
        [panel, &text, &title, &confirmText, &cancelText](StackedCloseCallback cb) {
            panel->Open(text, title, confirmText, cancelText, std::move(cb));
        },
        std::move(cbClose));
}

void SceneUIManager::OnAndroidEscape() {
    // One press does one thing: if a panel was closed, the quit question is not asked until a
    // further press.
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
