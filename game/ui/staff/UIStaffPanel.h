#pragma once

#include "game/tables/StaffTableUnit.h"

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "vantor/Localization/LocalizationData.h"
#include "vantor/Managed/Item.h"
#include "vantor/UI/UIPanel.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class UIPriceButton;

// One staff member: name, description, the work cycle and parameters with the next grade's values, and the price
// button that hires it (grade 0) or raises its grade. A hire adds the member, saves, makes it appear in the world,
// closes this panel and the item panel and points the camera at it. The dress and story buttons open the member's
// contents once hired.
class UIStaffPanel : public Vantor::UI::UIPanel {
public:
    static constexpr std::string_view ClassName = "UIStaffPanel";

    enum class State { None = 0, NotExist = 1, Upgradable = 2, MaxGrade = 3 };

    engine::Handle<engine::Image> icon;
    engine::Handle<engine::Button> btnDress;
    engine::Handle<engine::GameObject> goDressNotificationMark;
    engine::Handle<engine::Button> btnStory;
    engine::Handle<engine::GameObject> goStoryNotificationMark;
    engine::Handle<engine::Text> txtName;
    engine::Handle<engine::Text> txtDescription;
    engine::Handle<engine::Text> txtParameter;
    engine::Handle<engine::Text> txtConditions;
    engine::Handle<engine::Text> txtButtonLabel;
    engine::Handle<UIPriceButton> btnPrice;
    engine::Handle<engine::Button> btnOK;
    engine::Handle<engine::Text> txtInsufficient;
    Vantor::Localization::LocalizationData localHire;
    Vantor::Localization::LocalizationData localUpgrade;

    State state() const { return _state; }
    bool IsExist() const { return _isExist; }
    const std::shared_ptr<StaffTableUnit>& TableUnit() const { return _tbUnit; }

    void Awake() override;
    using UIPanel::Open;
    void Open(int id, CloseCallback cbClose);

    void UpdateUIs();
    void UpdateNotExistState();
    void UpdateUpgradableState(int grade);
    void UpdateMaxGradeState(int grade);
    void UpdateNotificationMarks();
    std::string GetParameterText(const Staff::Grade& grade, const Staff::Grade* nextGrade);
    void UpdatetxtInsufficientText();
    void OnClickPrice(bool available, const Managed::Item& price);

    // The keys of the table "UI" that the panel shows and the staff contents popup.
    static std::vector<std::string_view> TextKeys();
    // The panel under `canvas`, hidden, with its texts in the current language.
    static UIStaffPanel* Build(engine::GameObject* canvas);

private:
    // The conditions line for a grade's upgrade conditions, empty when they hold.
    void ShowConditions(const Staff::Grade* grade);
    void ShowPrice(const Staff::Grade* grade, const Vantor::Localization::LocalizationData* label);

    std::shared_ptr<StaffTableUnit> _tbUnit;
    bool _isExist = false;
    State _state = State::None;
    std::string _stringBuilder;
};
