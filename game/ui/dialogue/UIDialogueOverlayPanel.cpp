/*
 * Shows the phases of a dialogue by choosing one view, one background and one text window by type
 * and hiding the rest. UpdateView hands the phase to the view, whose Show calls back into
 * UpdateBackground, UpdateDialog and UpdateButton with its own callbacks. Touches on the next
 * button use up the window's lines before the phase ends, and a skip has to be confirmed first.
 */
#include "game/ui/dialogue/UIDialogueOverlayPanel.h"

#include "game/ui/PlayUIManager.h"

#include "engine/core/GameObject.h"
#include "vantor/UI/UIConfirmPanel.h"

#include <any>

// The buttons are subscribed once, here; later phases only replace the stored callbacks, so
// handlers do not pile up.
void UIDialogueOverlayPanel::Awake() {
    UIPanel::Awake();
    if (engine::Button* next = nextButton.Get())
        next->onClick.Subscribe([this] { OnClickNext(); });
    if (engine::Button* skip = skipButton.Get())
        skip->onClick.Subscribe([this] { OnClickSkip(); });
}

void UIDialogueOverlayPanel::Open(const Dialogue::Phase& phase, Callback cbEndPhase, Callback cbForEndDialog,
                                  CloseCallback cbClose) {
    UIPanel::Open(std::move(cbClose));
    // Read again at each opening to follow the current language; UpdateView alone does not refresh
    // them.
    for (const LabelData& label : labels)
        if (engine::Text* text = label.text.Get())
            text->SetText(label.localData.GetLocalizedString());
    UpdateView(phase, std::move(cbEndPhase), std::move(cbForEndDialog));
}

void UIDialogueOverlayPanel::UpdateView(const Dialogue::Phase& phase, Callback cbEndPhase, Callback cbForEndDialog) {
    // The old views hide first, so a view shown again for the new phase lets go of its old illustration before it
    // loads the new one.
    const UIViewData* shown = nullptr;
    // Only the first entry of the wanted type is spared, and a second one of the same type is
    // hidden. The spared view is not hidden even if it was showing: its own Show releases the
    // former illustration.
    for (const UIViewData& entry : uiViews) {
        if (shown == nullptr && entry.type == phase.view.type) {
            shown = &entry;
            continue;
        }
        if (UIDialogueBaseView* view = entry.view.Get())
            view->Hide();
    }
    // Copied, because the same callback is moved into the view below as its skip callback.
    _cbEndDialog = cbForEndDialog;
    if (shown == nullptr)
        return;
    _currentView = *shown;
    if (UIDialogueBaseView* view = shown->view.Get())
        view->Show(phase, std::move(cbEndPhase), std::move(cbForEndDialog));
}

void UIDialogueOverlayPanel::Close() {
    if (!isActiveAndEnabled() || IsOnMoving())
        return;
    if (_currentView)
        if (UIDialogueBaseView* view = _currentView->view.Get())
            view->Hide();
    // Taken out and cleared before anything else runs, so a callback that closes the panel again
    // cannot end the dialogue twice. The early return above leaves it in place for a later Close.
    Callback endDialog = std::move(_cbEndDialog);
    _cbEndDialog = nullptr;
    UIPanel::Close();
    // Closed by anything but the end of its dialogue (the panels all closing at once), the dialogue ends with it, so
    // nothing waits on phases no one can see. After a normal end the dialogue is over already and this does nothing.
    if (endDialog)
        endDialog();
}

void UIDialogueOverlayPanel::UpdateBackground(const Dialogue::BackgroundData& data, Callback cbEnd) {
    const UIDialogueBackground* shown = nullptr;
    for (const BackgroundData& entry : backgrounds)
        if (shown == nullptr && entry.type == data.type && entry.uiBackground)
            shown = entry.uiBackground.Get();
    for (const BackgroundData& entry : backgrounds)
        if (UIDialogueBackground* background = entry.uiBackground.Get(); background != nullptr && background != shown)
            background->Hide();
    for (const BackgroundData& entry : backgrounds)
        if (entry.uiBackground.Get() == shown && shown != nullptr) {
            // The callback is moved away here, so the loop must stop: a second entry with the same
            // layer would show it again with an empty callback.
            entry.uiBackground.Get()->Show(data, std::move(cbEnd));
            break;
        }
}

void UIDialogueOverlayPanel::UpdateDialog(const Dialogue::DialogData& data, Callback cbEnd) {
    const UIDialogueWindow* shown = nullptr;
    for (const WindowData& entry : windowList)
        if (shown == nullptr && entry.type == data.type && entry.uiWindow)
            shown = entry.uiWindow.Get();
    // The other windows hide first, as TryNextDialogContent takes the first active window for the
    // phase's own.
    for (const WindowData& entry : windowList)
        if (UIDialogueWindow* window = entry.uiWindow.Get(); window != nullptr && window != shown)
            window->Hide();
    for (const WindowData& entry : windowList)
        if (entry.uiWindow.Get() == shown && shown != nullptr) {
            entry.uiWindow.Get()->Show(data, std::move(cbEnd));
            break;
        }
}

void UIDialogueOverlayPanel::UpdateButton(const Dialogue::Phase& phase, Callback cbEnd, Callback cbSkipDialog) {
    // The buttons stand beside the text window: under it at the top of the screen, above it elsewhere.
    if (engine::RectTransform* group = buttonLayoutGroupTr.Get()) {
        const engine::RectTransform* frame = windowImageRt.Get();
        const float frameHeight = frame != nullptr ? frame->Size().y : 0.0f;
        const float half = group->Size().y * 0.5f;
        // The group's pivot is its centre, hence the half height. With the built heights of 460
        // and 150 the offset is -535 from the top edge, 230 + 75 = 305 from the middle and 535
        // from the bottom.
        switch (phase.dialog.position) {
        case Dialogue::DialogPosition::Top:
            group->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
            group->SetAnchoredPosition({0.0f, -frameHeight - half});
            break;
        case Dialogue::DialogPosition::Middle:
            group->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
            group->SetAnchoredPosition({0.0f, frameHeight * 0.5f + half});
            break;
        case Dialogue::DialogPosition::Bottom:
            group->SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
            group->SetAnchoredPosition({0.0f, frameHeight + half});
            break;
        }
    }
    _cbNext = std::move(cbEnd);
    _cbSkip = std::move(cbSkipDialog);
    // The phase's flag alone is not enough: a phase without a text window, or with it at the top,
    // shows no skip button.
    const bool skipOn = phase.button.isSkipButtonOn && phase.dialog.type != Dialogue::DialogType::None &&
                        phase.dialog.position != Dialogue::DialogPosition::Top;
    if (engine::Button* skip = skipButton.Get())
        skip->gameObject().SetActive(skipOn);
    if (engine::Button* next = nextButton.Get())
        next->gameObject().SetActive(phase.button.isNextButtonOn);
}

// False means that no line is left or no window is showing, and the callers then end the phase.
bool UIDialogueOverlayPanel::TryNextDialogContent() {
    for (const WindowData& entry : windowList)
        if (UIDialogueWindow* window = entry.uiWindow.Get(); window != nullptr && window->isActiveAndEnabled())
            return window->TryNextContent();
    return false;
}

UIDialogueBaseView* UIDialogueOverlayPanel::FindView(Dialogue::ViewType type) const {
    for (const UIViewData& entry : uiViews)
        if (entry.type == type)
            return entry.view.Get();
    return nullptr;
}

void UIDialogueOverlayPanel::OnClickNext() {
    if (TryNextDialogContent())
        return;
    Callback callback = _cbNext;
    if (callback)
        callback();
}

void UIDialogueOverlayPanel::OnClickSkip() {
    PlayUIManager* hub = PlayUIManager::Instance();
    if (hub == nullptr)
        return;
    // The answer may come after the overlay is gone, so it is held by handle. `_cbSkip` is read
    // only on a confirmed answer and is thus the callback of the phase shown at that moment.
    engine::Handle<UIDialogueOverlayPanel> self(this);
    hub->OpenConfirm(skipDialog.GetLocalizedString(), "", "", "", [self](const std::any& results) {
        const auto* answer = std::any_cast<Vantor::UI::UIConfirmPanel::Results>(&results);
        UIDialogueOverlayPanel* overlay = self.Get();
        if (overlay == nullptr || answer == nullptr || !answer->isConfirm)
            return;
        Callback callback = overlay->_cbSkip;
        if (callback)
            callback();
    });
}
