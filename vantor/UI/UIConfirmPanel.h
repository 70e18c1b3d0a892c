#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "vantor/Localization/LocalizationData.h"
#include "vantor/UI/UIPanel.h"

#include <memory>
#include <string>

namespace Vantor::UI {

// The base of every yes/no box and message box: a notification, a title and an OK and a cancel button. Only OK
// closes it as confirmed; every other close (a close button, the back key, Preload, Close) is a refusal.
class UIConfirmPanel : public UIPanel {
public:
    struct Results {
        bool isConfirm = false;
    };

    // Authored. The buttons and the title, OK and cancel labels may be absent.
    engine::Handle<engine::Button> btnOK;
    engine::Handle<engine::Button> btnCancel;
    engine::Handle<engine::Text> txtTitle;
    engine::Handle<engine::Text> txtConfirm;
    engine::Handle<engine::Text> txtCancel;
    engine::Handle<engine::Text> txtNotification;
    // The texts shown when the opener gives none.
    Localization::LocalizationData defaultTitle;
    Localization::LocalizationData defaultConfirm;
    Localization::LocalizationData defaultCancel;
    // Played on every open.
    std::shared_ptr<engine::AudioClip> sfxOpen;

    UIConfirmPanel() = default;

    void Awake() override;
    void Close() override;

    // Empty texts stand for "none": an empty notification opens nothing (and the callback never runs); an empty
    // title, OK or cancel text shows its default.
    void Open(const std::string& strNotification, const std::string& strTitle, const std::string& strConfirm,
              const std::string& strCancel, CloseCallback cbClose);
    using UIPanel::Open;

    // Closes with the result {isConfirm = isOK}.
    void Close(bool isOK);
    virtual void OnClickOK();
    virtual void OnClickCancel();

    // With a label: shows `strText`, or the localised `defaultData` when `strText` is empty.
    static void SetText(engine::Text* uiText, const std::string& strText,
                        const Localization::LocalizationData& defaultData);
};

} // namespace Vantor::UI
