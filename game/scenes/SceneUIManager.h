#pragma once

#include "engine/core/Handle.h"
#include "engine/routine/Task.h"
#include "vantor/Framework/BaseUIManager.h"
#include "vantor/UI/UIConfirmPanel.h"

#include <any>
#include <functional>
#include <string>
#include <string_view>

// What the interface managers of the login and download scenes share: the stacked confirmation and the back key,
// which closes the top stacked panel or, with none, asks whether to quit and quits on a yes. The back key is heard
// from the touch input's event while the manager is enabled.
class SceneUIManager : public Vantor::Framework::BaseUIManager {
public:
    using CloseCallback = std::function<void(const std::any& results)>;

    // Authored.
    engine::Handle<Vantor::UI::UIConfirmPanel> confirm;

    void Awake() override;

    // Stacked: ignored while the confirmation is open (the callback then never runs) and for an empty text;
    // cbClose hears a UIConfirmPanel::Results.
    void OpenConfirm(const std::string& text, const std::string& title, const std::string& confirmText,
                     const std::string& cancelText, CloseCallback cbClose);

    // The same once the confirmation is closed: a box still open (the quit question) or still closing (after a
    // retry that failed again at once) would make OpenConfirm ignore this one.
    void OpenConfirmWhenClosed(std::string text, std::string title, std::string confirmText, std::string cancelText,
                               CloseCallback cbClose);

    void OnAndroidEscape() override;

protected:
    // The class name the stack's log lines carry.
    virtual std::string_view LogName() const = 0;
    // The stacked open of a confirmation box (the confirmation itself, or another box of the scene).
    void OpenBox(Vantor::UI::UIConfirmPanel* panel, std::string_view operation, const std::string& text,
                 const std::string& title, const std::string& confirmText, const std::string& cancelText,
                 CloseCallback cbClose);

private:
    engine::Routine OpenConfirmWhenClosedRoutine(std::string text, std::string title, std::string confirmText,
                                                 std::string cancelText, CloseCallback cbClose);
};
