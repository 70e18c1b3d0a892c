#pragma once

#include "game/tables/AreaProductTableUnit.h"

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

// One area product: name, description, its sale and parameters with the next grade's values, and the price button
// that learns it (grade 0) or raises its grade up to the last. Learning closes this panel and the item panel and
// announces the product; an upgrade closes only this panel.
class UIAreaProductPanel : public Vantor::UI::UIPanel {
public:
    static constexpr std::string_view ClassName = "UIAreaProductPanel";

    enum class State { None = 0, NotExist = 1, Upgradable = 2, MaxGrade = 3 };

    engine::Handle<engine::Image> icon;
    engine::Handle<engine::Text> txtName;
    engine::Handle<engine::Text> txtDescription;
    engine::Handle<engine::Text> txtParameter;
    engine::Handle<engine::Text> txtConditions;
    engine::Handle<engine::Text> txtButtonLabel;
    engine::Handle<UIPriceButton> btnPrice;
    engine::Handle<engine::Button> btnOK;
    engine::Handle<engine::Text> txtInsufficient;
    Vantor::Localization::LocalizationData localLearn;
    Vantor::Localization::LocalizationData localUpgrade;
    // Formats with the product's name.
    Vantor::Localization::LocalizationData localAquisitionComment;
    Vantor::Localization::LocalizationData localUpgradeComment;

    State state() const { return _state; }
    bool IsExist() const { return _isExist; }
    const std::shared_ptr<AreaProductTableUnit>& TableUnit() const { return _tbUnit; }

    void Awake() override;
    using UIPanel::Open;
    void Open(int id, CloseCallback cbClose);

    void UpdateUIs();
    void UpdateNotExistState();
    void UpdateUpgradableState(int grade);
    void UpdateMaxGradeState(int grade);
    std::string GetParameterText(const AreaProduct::Grade& grade, const AreaProduct::Grade* nextGrade);
    void UpdatetxtInsufficientText();
    void OnClickPrice(bool available, const Managed::Item& price);

    // The keys of the table "UI" that the panel shows.
    static std::vector<std::string_view> TextKeys();
    // The panel under `canvas`, hidden, with its texts in the current language.
    static UIAreaProductPanel* Build(engine::GameObject* canvas);

private:
    void ShowConditions(const AreaProduct::Grade* grade);
    void ShowPrice(const AreaProduct::Grade* grade, const Vantor::Localization::LocalizationData* label);

    std::shared_ptr<AreaProductTableUnit> _tbUnit;
    bool _isExist = false;
    State _state = State::None;
    std::string _stringBuilder;
};
