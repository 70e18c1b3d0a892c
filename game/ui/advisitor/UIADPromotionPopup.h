#pragma once

#include "game/tables/ConsumablesTable.h"

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Vector2.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "vantor/Localization/LocalizationData.h"
#include "vantor/UI/UIPanel.h"

#include <cstdint>
#include <string_view>
#include <utility>

class UIManagedItem;
struct ConsumablesTableUnit;

// The call menu's promotion: the settings' crowd of advert visitors is called into the flower shop, paid for by an
// advert promotion ticket, a skip-advert ticket or a watched advert, offered in that order.
class UIADPromotionPopup : public Vantor::UI::UIPanel {
public:
    static constexpr std::string_view ClassName = "UIADPromotionPopup";

    enum class ConfirmContent : std::int32_t {
        None = 0,
        ADPromote = 1,
        PromotionTicket = 2,
        Pass = 3,
    };
    // A consumables row the player may hold, with the amount held (0 without one).
    using ConsumablesData = std::pair<ConsumablesTable::Row, std::int64_t>;

    // Authored.
    engine::Handle<engine::Button> btnNo;
    engine::Handle<engine::Button> btnYes;
    engine::Handle<UIManagedItem> managedItem;
    // Optional: the card the ticket lies on, shown and hidden with it.
    engine::Handle<engine::GameObject> goItemCard;
    engine::Handle<engine::Text> confirmText;
    engine::Handle<engine::Text> noBtnText;
    engine::Handle<engine::Text> yesBtnText;
    // "{0}" is the number of visitors called.
    Vantor::Localization::LocalizationData localPopup;
    Vantor::Localization::LocalizationData localNo;
    Vantor::Localization::LocalizationData localJustWatch;
    // "{0}" is the ticket's name.
    Vantor::Localization::LocalizationData localUseItem;
    // The yes button's words: watch the advert, or use the ticket.
    Vantor::Localization::LocalizationData localWatch;
    Vantor::Localization::LocalizationData localYes;

    void Awake() override;
    void Open(CloseCallback cbClose) override;
    void SetUI();
    void OnClickYesBtn();
    void OnClickNoBtn();
    void CallVisitorWatchAD();
    void CallVisitorUseItem(const ConsumablesTableUnit& itemTableUnit);

    ConfirmContent Content() const { return _confirmContent; }

private:
    bool IsAnswerable() const;
    const ConsumablesData& ShownData() const;
    void PlaceYes(bool alone);

    ConfirmContent _confirmContent = ConfirmContent::None;
    ConsumablesData _ticketData;
    ConsumablesData _passData;
    engine::Vector2 _yesPosition{};
};
