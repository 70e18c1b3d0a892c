#pragma once

#include "game/ui/dialogue/UIDialogueBackground.h"
#include "game/ui/dialogue/UIDialogueBaseView.h"
#include "game/ui/dialogue/UIDialogueWindow.h"

#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "vantor/Domain/Dialogue.h"
#include "vantor/Localization/LocalizationData.h"
#include "vantor/UI/UIPanel.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

// The full-screen panel that plays dialogues over the play scene, one phase at a time: the phase names its view, and
// the view sets the background, the text window and the next and skip buttons. It never decides which phase comes
// next: the end of a phase and a confirmed skip are reported to the callbacks its opener gave.
class UIDialogueOverlayPanel : public Vantor::UI::UIPanel {
public:
    using Callback = std::function<void()>;

    struct BackgroundData {
        std::string name;
        Dialogue::BackgroundType type = Dialogue::BackgroundType::None;
        engine::Handle<UIDialogueBackground> uiBackground;
    };
    struct WindowData {
        std::string name;
        Dialogue::DialogType type = Dialogue::DialogType::None;
        engine::Handle<UIDialogueWindow> uiWindow;
    };
    struct UIViewData {
        std::string name;
        Dialogue::ViewType type = Dialogue::ViewType::None;
        engine::Handle<UIDialogueBaseView> view;
    };

    // Authored.
    std::vector<BackgroundData> backgrounds;
    std::vector<WindowData> windowList;
    std::vector<UIViewData> uiViews;
    engine::Handle<engine::Button> nextButton;
    engine::Handle<engine::Button> skipButton;
    // The text window's frame and the group of the next and skip buttons.
    engine::Handle<engine::RectTransform> windowImageRt;
    engine::Handle<engine::RectTransform> buttonLayoutGroupTr;
    Vantor::Localization::LocalizationData skipDialog;
    // The overlay's fixed texts (button labels), written in the current language whenever it opens.
    struct LabelData {
        engine::Handle<engine::Text> text;
        Vantor::Localization::LocalizationData localData;
    };
    std::vector<LabelData> labels;

    void Awake() override;

    void Open(const Dialogue::Phase& phase, Callback cbEndPhase, Callback cbForEndDialog, CloseCallback cbClose);
    void UpdateView(const Dialogue::Phase& phase, Callback cbEndPhase, Callback cbForEndDialog);
    void Close() override;

    void UpdateBackground(const Dialogue::BackgroundData& data, Callback cbEnd);
    void UpdateDialog(const Dialogue::DialogData& data, Callback cbEnd);
    void UpdateButton(const Dialogue::Phase& phase, Callback cbEnd, Callback cbSkipDialog);
    // The first shown window's next line; false when no window shows or it is on its last line.
    bool TryNextDialogContent();

    // The view entry shown last, or none before the first phase.
    const UIViewData* CurrentView() const { return _currentView ? &*_currentView : nullptr; }
    UIDialogueBaseView* FindView(Dialogue::ViewType type) const;

private:
    using UIPanel::Open;

    void OnClickNext();
    void OnClickSkip();

    std::optional<UIViewData> _currentView;
    Callback _cbNext;
    Callback _cbSkip;
    Callback _cbEndDialog;
};
