#pragma once

#include "engine/core/Handle.h"
#include "vantor/Framework/BaseUIManager.h"
#include "vantor/UI/UIConfirmPanel.h"

#include <any>
#include <functional>
#include <string>
#include <string_view>

class UIDownloadPanel;

// The interface of the download scene: the download panel, opened directly (not stacked, so the back key during the
// download asks whether to quit), and the stacked confirmation with the back key.
class DownloadUIManager : public Vantor::Framework::BaseUIManager {
public:
    using CloseCallback = std::function<void(const std::any& results)>;

    static constexpr std::string_view ClassName = "DownloadUIManager";

    // Authored.
    engine::Handle<UIDownloadPanel> download;
    engine::Handle<Vantor::UI::UIConfirmPanel> confirm;

    static DownloadUIManager* Instance();

    void Awake() override;
    void OnDestroy() override;

    // Stacked: ignored while the confirmation is open and for an empty text; cbClose hears a UIConfirmPanel::Results.
    void OpenConfirm(const std::string& text, const std::string& title, const std::string& confirmText,
                     const std::string& cancelText, CloseCallback cbClose);
    void OpenDownload();

    void OnAndroidEscape() override;

private:
    static inline engine::Handle<DownloadUIManager> _instance;
};
