/*
 * Turns a panel into a question with one answer. Open shows the texts and hands the callback to
 * the base; the two buttons and the base's own close paths all end in Close(bool), which records
 * the answer and lets UIPanel::Close deliver it.
 */
#include "vantor/UI/UIConfirmPanel.h"

#include "vantor/Sound/MusicBox.h"

namespace Vantor::UI {

void UIConfirmPanel::Awake() {
    UIPanel::Awake();
    // The handlers keep a handle instead of this, so a click that outlives the panel finds null
    // and does nothing.
    engine::Handle<UIConfirmPanel> self(this);
    if (engine::Button* ok = btnOK.Get())
        ok->onClick.Subscribe([self] {
            if (UIConfirmPanel* panel = self.Get())
                panel->OnClickOK();
        });
    if (engine::Button* cancel = btnCancel.Get())
        cancel->onClick.Subscribe([self] {
            if (UIConfirmPanel* panel = self.Get())
                panel->OnClickCancel();
        });
}

void UIConfirmPanel::Close() {
    Close(false);
}

void UIConfirmPanel::Open(const std::string& strNotification, const std::string& strTitle,
                          const std::string& strConfirm, const std::string& strCancel, CloseCallback cbClose) {
    if (strNotification.empty())
        return;

    UIPanel::Open(std::move(cbClose));

    if (auto* musicBox = Sound::MusicBox::Instance())
        musicBox->PlaySFX(sfxOpen);

    SetText(txtTitle.Get(), strTitle, defaultTitle);
    SetText(txtConfirm.Get(), strConfirm, defaultConfirm);
    SetText(txtCancel.Get(), strCancel, defaultCancel);
    if (engine::Text* notification = txtNotification.Get())
        notification->SetText(strNotification);
}

void UIConfirmPanel::Close(bool isOK) {
    // Set before the base call, because UIPanel::Close passes _results to the callback while it
    // runs.
    _results = Results{isOK};
    UIPanel::Close();
}

void UIConfirmPanel::OnClickOK() {
    Close(true);
}

void UIConfirmPanel::OnClickCancel() {
    Close(false);
}

void UIConfirmPanel::SetText(engine::Text* uiText, const std::string& strText,
                             const Localization::LocalizationData& defaultData) {
    if (!uiText)
        return;
    uiText->SetText(strText.empty() ? defaultData.GetLocalizedString() : strText);
}

} // namespace Vantor::UI
