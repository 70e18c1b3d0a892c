#pragma once

#include "game/objects/facility/IReleaseCheckedFacility.h"
#include "game/tables/FacilityTableUnit.h"
#include "game/tables/defines/FacilityLayout.h"

#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "vantor/Localization/LocalizationData.h"
#include "vantor/Managed/Item.h"
#include "vantor/UI/UIPanel.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

class UIPriceButton;

// One facility: where the player buys it (with an advert's help when a few coins are missing), puts an owned one to
// use in its slot, or releases the one in use from a movable slot. Every action that succeeds closes this panel and
// the item panel and points the camera at the slot.
//
// A harvester or food bowl still at work in the slot is released only once the purchase is sure to go ahead: after
// the question was confirmed and, for an advert purchase, after the advert or the ticket.
class UIFacilityPanel : public Vantor::UI::UIPanel {
public:
    static constexpr std::string_view ClassName = "UIFacilityPanel";

    // What stands in the slot now, as far as the replacement question needs it.
    struct Occupant {
        bool isValid = false;
        std::string localName;
        IHarvester* harvester = nullptr;
        IFoodBowl* foodBowl = nullptr;
    };
    using OccupantFinder = std::function<Occupant(FacilityLayout::Code)>;

    // Authored.
    engine::Handle<engine::Image> icon;
    engine::Handle<engine::Text> txtName;
    engine::Handle<engine::Text> txtDescription;
    engine::Handle<engine::Text> txtParameter;
    engine::Handle<engine::Text> txtConditions;
    engine::Handle<engine::Text> txtInsufficient;
    engine::Handle<UIPriceButton> uiBuyButton;
    engine::Handle<engine::Button> btnUse;
    engine::Handle<engine::Button> btnInUse;
    engine::Handle<engine::Button> btnAds;
    engine::Handle<engine::Button> btnRelease;
    Vantor::Localization::LocalizationData localReleaseConfirm;
    // The world's facility in a slot; tests give their own.
    OccupantFinder findOccupant;

    void Awake() override;
    void OnDestroy() override;

    void Open(int id, CloseCallback cbClose);

    void OnClickBuy(bool available, const Managed::Item& price);
    void OnClickUse();
    void OnClickAds();
    void ReleaseFacility();
    void OnUpdateAvailablePrice(bool available);
    void OpenChangeFacilityPopup(std::function<void(bool)> cbResult);
    void BuyProcess(const Managed::Item& price);
    void CloseAndFocusFacility();
    static std::string GetParameterText(const FacilityTableUnit& row);
    void UpdatetxtInsufficientText();

    const FacilityTableUnit* TableUnit() const { return _tbUnit.get(); }
    bool IsExist() const { return _isExist; }

private:
    static Occupant FindWorldOccupant(FacilityLayout::Code layoutCode);
    // Releases the harvester or food bowl the player agreed to replace, if any.
    void ReleaseReplaced();
    FacilityLayout::Code Slot() const;

    std::shared_ptr<FacilityTableUnit> _tbUnit;
    bool _isExist = false;
    bool _releaseBeforeBuy = false;
    engine::EventToken _buyToken = 0;
    engine::EventToken _availableToken = 0;
    engine::EventToken _useToken = 0;
    engine::EventToken _inUseToken = 0;
    engine::EventToken _adsToken = 0;
    engine::EventToken _releaseToken = 0;
};
