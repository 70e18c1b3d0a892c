#pragma once

#include "game/ui/profile/UIEditIconScrollerData.h"
#include "game/ui/profile/UIEditIconScrollerView.h"

#include "engine/core/Handle.h"
#include "engine/events/Event.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "vantor/Localization/LocalizationData.h"
#include "vantor/Managed/Code.h"
#include "vantor/UI/UIPanel.h"

#include <string_view>

// The profile icon's choice among the portraits of every staff member, staff dress and visitor, of which only those
// owned or met can be taken. The choice is stored in the player's data without asking the server; the next save
// uploads it with the rest when a server session exists.
class UIEditUserIconPopup : public Vantor::UI::UIPanel {
public:
    static constexpr std::string_view ClassName = "UIEditUserIconPopup";

    // Authored.
    engine::Handle<UIEditIconScrollerView> view;
    engine::Handle<engine::Image> _image;
    // The window's own close button, which closes the panel through the panel base.
    engine::Handle<engine::Button> _closeBtn;
    engine::Handle<engine::Button> _submitBtn;
    Vantor::Localization::LocalizationData localChangedNotification{Vantor::Localization::LocalizationTable::UI,
                                                                    "Profile/Icon/Changed"};

    // (id, code) of the chosen portrait; (0, None) clears the choice.
    static inline engine::Event<int, Managed::Code> SelectCellAction;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Preload() override;
    void Open(CloseCallback cbClose) override;

    // The preview shows the current profile icon.
    void SetCurrentNewIcon();
    // The choice: the preview shows its portrait; the submit button takes it unless the code is None.
    void SetCurrentNewIcon(int id, Managed::Code code);
    void OnClickSubmitBtn();

    const UIEditIconScrollerData& Choice() const { return _data; }

private:
    UIEditIconScrollerData _data;
    engine::EventToken _selectToken = 0;
    engine::EventToken _iconToken = 0;
    engine::EventToken _submitToken = 0;
};
