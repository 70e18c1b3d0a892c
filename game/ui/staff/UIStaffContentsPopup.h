#pragma once

#include "game/ui/UIStaffContentsPopupTypes.h"
#include "game/ui/staff/UIStaffDressScrollerView.h"
#include "game/ui/staff/UIStaffStoryScrollerView.h"

#include "engine/core/Handle.h"
#include "engine/events/Event.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "vantor/Domain/Staff.h"
#include "vantor/Localization/LocalizationData.h"
#include "vantor/UI/UIPanel.h"

#include <string_view>

// A hired staff member's dresses or stories, with a preview of the member as dressed now. A staff member not hired
// gets no popup: the opener's callback runs at once.
class UIStaffContentsPopup : public Vantor::UI::UIPanel, public UIStaffContentsPopupTypes {
public:
    static constexpr std::string_view ClassName = "UIStaffContentsPopup";

    // Asks every shown dress cell to redraw.
    static inline engine::Event<> SetCellConditionEvent;
    // A dress cell changed the dress of (staff id, staff code).
    static inline engine::Event<int, Staff::Code> ChangePreviewImageAction;

    engine::Handle<engine::Image> previewImage;
    engine::Handle<engine::Text> titleText;
    engine::Handle<engine::Text> nameText;
    engine::Handle<engine::Text> descriptionText;
    Vantor::Localization::LocalizationData localStory;
    Vantor::Localization::LocalizationData localDress;
    engine::Handle<UIStaffDressScrollerView> dressScroller;
    engine::Handle<UIStaffStoryScrollerView> storyScroller;

    int StaffID() const { return _staffID; }

    void Awake() override;
    void Preload() override;
    using UIPanel::Open;
    void Open(int staffID, contentsType popupType, CloseCallback cbClose);
    void SetDressCellCondition(int staffID, Staff::Code staffCode);
    void SetPreviewUIs(int staffId, int dressId);

    // The popup under `canvas`, hidden, with its texts in the current language.
    static UIStaffContentsPopup* Build(engine::GameObject* canvas);

private:
    int _staffID = 0;
};
